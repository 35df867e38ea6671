#pragma once
// One calendar month of a ledger book: its status, its entries and the
// ledger's column values of the month, to date and per partner.
//
// TBookMonth (type 20) owns its entries in a TBookItemsList linked by the
// entries' property 232, made empty with the month unless it is made bare
// (Items null). A book holds its twelve months in a TBookMonthsList, which
// adds the annual sums.
//
// Column values of a month:
//   - a month before the book's first month (status 1) shows the values
//     carried in from the record kept before (book properties 306-312) when
//     it is the opening month (IsOpeningMonth), and 0 otherwise;
//   - with the closed-months-only flag set, a month that is not closed
//     (status 4) shows 0;
//   - any other month shows the sums of its entries.
// A partner's columns follow the same rules with the partner's part: the
// carried-in values times the partner's share, rounded to 2 decimals, and the
// entries' partner sums. Research costs (column 16) are no costs of the
// month's income.
//
// Values to date sum the months of the book that are not deleted and whose
// number is not above this month's; inside a TToDateTotalsScope of the book
// they are read from totals computed once.
//
// Nothing here throws except the Currency range errors (ECurrencyOverflow,
// EConvertError) of sums and of a partner's share beyond the Currency range.
#include "datacore/BasicDataObject.h"
#include "datacore/ItemsListBase.h"
#include "datacore/TypedProperties.h"
#include "foundation/Currency.h"
#include "ledger/BookItem.h"

#include <cstdint>
#include <memory>

namespace Zkdataspace {

class TBook;
class TBookMonthsList;
class TPartner;
class TToDateTotals;

// Month status (property 284).
namespace MonthStatus {
constexpr std::uint32_t NotApplicable = 1;  // before the book's first month
constexpr std::uint32_t Empty = 2;
constexpr std::uint32_t Open = 3;
constexpr std::uint32_t Closed = 4;
}  // namespace MonthStatus

class TBookMonth : public TBasicDataObject {
public:
  explicit TBookMonth(TBasicDataObject* parent = nullptr, std::uint16_t linkColumn = 0, bool bare = false);

  // The month's ledger columns 7, 8, 9, 10, 11, 12, 13 and 14.
  virtual Currency GetSales() const;
  virtual Currency GetOtherRevenues() const;
  virtual Currency GetTotalRevenues() const;
  virtual Currency GetGoodsPurchase() const;
  virtual Currency GetPurchaseSideCosts() const;
  virtual Currency GetWages() const;
  virtual Currency GetOtherExpenses() const;
  virtual Currency GetTotalExpenses() const;
  // Total expenses, goods purchase and side costs (not research costs).
  virtual Currency GetTotalCosts() const;
  // Total revenues less total costs.
  virtual Currency GetIncome() const;
  // Column 16.
  virtual Currency GetResearchCosts() const;
  // The values above summed over the months up to this one.
  virtual Currency GetSalesToDate() const;
  virtual Currency GetOtherRevenuesToDate() const;
  virtual Currency GetTotalRevenuesToDate() const;
  virtual Currency GetGoodsPurchaseToDate() const;
  virtual Currency GetPurchaseSideCostsToDate() const;
  virtual Currency GetWagesToDate() const;
  virtual Currency GetOtherExpensesToDate() const;
  virtual Currency GetTotalExpensesToDate() const;
  virtual Currency GetTotalCostsToDate() const;
  virtual Currency GetIncomeToDate() const;
  virtual Currency GetResearchCostsToDate() const;
  // The owning book (owner of the months list); null outside a book.
  virtual TBook* GetBook() const;
  // The month numbered first month - 1 of a book that continues an earlier
  // record: it shows the values carried in from that record.
  virtual bool IsOpeningMonth() const;
  // The months numbered one below and one above, from the months list; null
  // for month 1 and month 12 and outside a list.
  virtual TBookMonth* GetPreviousMonth() const;
  virtual TBookMonth* GetNextMonth() const;
  // The ledger's layout: 1 for a book year before 2016, else 2.
  virtual int GetRulesVersion() const;
  // The partner's part of the columns 7 to 14; the totals are sums of the
  // parts.
  virtual Currency GetPartnerSales(const TPartner& partner) const;
  virtual Currency GetPartnerOtherRevenues(const TPartner& partner) const;
  virtual Currency GetPartnerTotalRevenues(const TPartner& partner) const;
  virtual Currency GetPartnerGoodsPurchase(const TPartner& partner) const;
  virtual Currency GetPartnerPurchaseSideCosts(const TPartner& partner) const;
  virtual Currency GetPartnerWages(const TPartner& partner) const;
  virtual Currency GetPartnerOtherExpenses(const TPartner& partner) const;
  virtual Currency GetPartnerTotalExpenses(const TPartner& partner) const;
  virtual Currency GetPartnerTotalCosts(const TPartner& partner) const;
  virtual Currency GetPartnerIncome(const TPartner& partner) const;
  // Marks every entry deleted (entries never stored are dropped), sets the
  // status to empty and renumbers the entries of the whole book.
  virtual void Reset();

  // The column value of a kind (ColumnKind) by the rules above;
  // 0 for a kind outside 1 .. 9.
  Currency GetColumnValue(unsigned kind) const;
  // The values of all nine kinds, in one walk over the entries.
  TColumnValues GetColumnValues() const;
  // The kind summed over the months up to this one.
  Currency GetColumnValueToDate(unsigned kind) const;
  // The partner's part of a kind; 0 for a kind outside 1 .. 9.
  Currency GetPartnerColumnValue(unsigned kind, const TPartner& partner) const;
  // The list that holds the month; null for a month outside a list.
  TBookMonthsList* GetMonthsList() const;
  // While set, a month that is not closed shows 0 in every column. Set for a
  // computation over closed months (TBookMonthsList::SetClosedMonthsOnly);
  // it stays until set again.
  bool GetClosedMonthsOnly() const { return FClosedMonthsOnly; }
  void SetClosedMonthsOnly(bool closedOnly);

  TUnsignedIntegerProperty BookId;   // 282: the owning book (link of its months list)
  TIntegerProperty MonthNo;          // 283: 1-12
  TUnsignedIntegerProperty Status;   // 284: MonthStatus
  TIntegerProperty Property285;      // stored, never read

  TBookItemsList* Items = nullptr;  // owned as sub-object; null when bare

private:
  // Where the month's columns come from, by the rules above.
  enum class TColumnSource { CarriedIn, Nothing, Entries };
  TColumnSource GetColumnSource() const;
  // The book's carried-in value of the kind (the totals as sums of parts).
  Currency CarriedIn(unsigned kind) const;

  bool FClosedMonthsOnly = false;
};

// The twelve months of one book. A new list holds the months 1 to 12, each
// new (Inserted) and empty. Annual sums count the months that are not
// deleted.
class TBookMonthsList : public TItemsListBase<TBookMonth, 20, 22> {
public:
  explicit TBookMonthsList(TBasicDataObject* parent = nullptr, std::uint16_t linkColumn = 0);
  ~TBookMonthsList() override;

  virtual Currency GetAnnualSales() const;
  virtual Currency GetAnnualOtherRevenues() const;
  virtual Currency GetAnnualTotalRevenues() const;
  virtual Currency GetAnnualGoodsPurchase() const;
  virtual Currency GetAnnualPurchaseSideCosts() const;
  virtual Currency GetAnnualWages() const;
  virtual Currency GetAnnualOtherExpenses() const;
  virtual Currency GetAnnualTotalExpenses() const;
  virtual Currency GetAnnualTotalCosts() const;
  // Annual total revenues less annual total costs.
  virtual Currency GetAnnualIncome() const;
  // The owning book; null for a list outside a book.
  virtual TBook* GetBook() const;
  // The entries that are not deleted in the months that are not deleted.
  virtual int CountEntries() const;
  // Renumbers the entries of every month that is not deleted, in list order.
  virtual void RenumberAllPositions();
  // Sets the closed-months-only flag of every month that is not deleted.
  virtual void SetClosedMonthsOnly(bool closedOnly);
  // The first month that is not deleted with the number; null when none.
  virtual TBookMonth* FindMonth(std::int32_t number) const;
  // A partner's annual parts of the columns; the totals are sums of the
  // parts.
  virtual Currency GetAnnualPartnerSales(const TPartner& partner) const;
  virtual Currency GetAnnualPartnerOtherRevenues(const TPartner& partner) const;
  virtual Currency GetAnnualPartnerTotalRevenues(const TPartner& partner) const;
  virtual Currency GetAnnualPartnerGoodsPurchase(const TPartner& partner) const;
  virtual Currency GetAnnualPartnerPurchaseSideCosts(const TPartner& partner) const;
  virtual Currency GetAnnualPartnerWages(const TPartner& partner) const;
  virtual Currency GetAnnualPartnerOtherExpenses(const TPartner& partner) const;
  virtual Currency GetAnnualPartnerTotalExpenses(const TPartner& partner) const;
  virtual Currency GetAnnualPartnerTotalCosts(const TPartner& partner) const;
  virtual Currency GetAnnualPartnerIncome(const TPartner& partner) const;
  // Deletes every month (months never stored are dropped, stored ones marked
  // deleted) and adds the new months 1 to 12, each marked Inserted.
  virtual void ResetMonths();

  // The column kind summed over the months that are not deleted.
  Currency SumColumn(unsigned kind) const;
  Currency SumPartnerColumn(unsigned kind, const TPartner& partner) const;

  // The snapshot of the book's running totals (ToDateTotals.h): null unless
  // a TToDateTotalsScope is open on the list; computed at the first question.
  const TToDateTotals* GetToDateTotals() const;
  // Drops the snapshot; an open scope computes it again when asked.
  void InvalidateToDateTotals() const;
  // Opened and closed by TToDateTotalsScope; scopes nest.
  void BeginToDateTotals();
  void EndToDateTotals();

private:
  int FToDateScopes = 0;
  mutable std::unique_ptr<TToDateTotals> FToDateTotals;
};

}  // namespace Zkdataspace
