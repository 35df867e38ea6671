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
// A partner's columns follow the same rules with the partner's parts
// (PartnerColumnValues) of the carried-in values and of the entries: the
// revenue and the costs each rounded once from the partnership's, the last
// partner taking what is left. Research costs (column 16) are no costs of
// the month's income.
//
// Values to date sum the months of the book that are not deleted and whose
// number is not above this month's; inside a TToDateTotalsScope of the book
// they are read from totals computed once.
//
// The income-tax settlement of the month (its own file, BookMonthSettlement)
// gives, for the owner of a company without partners and for each partner of
// a partnership, the social and health contributions, the taxation basis,
// the tax, the tax due and the month's advance (installment), and the same
// quantities for the whole year on the months list. The bases read the
// working values that SyncPartnerValues caches on each month, so a caller
// first sets the closed-months-only flag of the months, then runs
// SyncAllPartnerValues, and only then asks. The settlement's rules:
//   - a basis sums, over the months up to this one, the cached income less
//     the social contributions paid, takes off a loss of earlier years when
//     the taxpayer's rules deduct one and this month's stock-taking
//     adjustment, counts a negative result as 0 and rounds to whole złoty;
//   - the tax is the progressive scale of the month or the flat rate on the
//     basis (2 decimals); the tax due is the tax less the health
//     contributions up to this month, at least 0, in whole złoty;
//   - the advance is the tax due less the advances of the earlier months, at
//     least 0; a month before the start of a book that continues an earlier
//     record takes the advance entered for it. Each month's advance is
//     computed once per question, so asking costs the square of the months,
//     not a power of two.
// A partnership settles each partner separately and shows 0 in every owner
// figure; a company without partners shows 0 in the partner bases and
// advances.
//
// Nothing here throws except the Currency range errors (ECurrencyOverflow,
// EConvertError) of sums and of a partner's share beyond the Currency range.
#include "datacore/BasicDataObject.h"
#include "datacore/ItemsListBase.h"
#include "datacore/TypedProperties.h"
#include "foundation/Currency.h"
#include "ledger/BookItem.h"
#include "ledger/ToDateTotals.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Zkdataspace {

class TBook;
class TBookMonthsList;
class TPartner;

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
  // The stock-taking difference the income to date counts by this month
  // (PeriodStockTaking of the book's table for the period ending with it):
  // only with a stock-taking made on this month's last day (or a closing
  // one by then), else 0, in December too: the year's return takes the
  // year's difference (GetAnnualStockTakingDifference). 0 for a month
  // before the book's first month or silenced.
  virtual Currency GetStockTakingAdjustment() const;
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
  // The owner's social and health contributions paid in the month (0 in a
  // partnership and in a silenced month); the opening month of a continued
  // book gathers those of the months before the book's start.
  virtual Currency GetSocialContributions() const;
  virtual Currency GetHealthContribution() const;
  // The month values summed over the months numbered up to this one.
  virtual Currency GetSocialContributionsToDate() const;
  virtual Currency GetHealthContributionToDate() const;
  // The owner's taxation basis to date, in whole złoty.
  virtual Currency GetTaxationBasis() const;
  // The tax on the basis of the partner, or of the owner for null, by that
  // taxpayer's rules; 2 decimals.
  virtual Currency MonthlyAdvanceTax(const TPartner* partner) const;
  // That tax less the taxpayer's health contributions up to this month; at
  // least 0, in whole złoty. A month before the start of a book continuing
  // an earlier record: the advance entered for it (paid in that record).
  virtual Currency GetTaxDue(const TPartner* partner) const;
  virtual Currency GetOwnerTax() const;
  virtual Currency GetOwnerTaxDue() const;
  // The owner's advance of the month: the tax due less the advances of the
  // earlier months, at least 0.
  virtual Currency GetInstallment() const;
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
  // The partner's own contributions of the month: counted unless the month
  // is silenced, a month before the start of a continued book always.
  virtual Currency GetPartnerSocialContributions(const TPartner& partner) const;
  virtual Currency GetPartnerHealthContribution(const TPartner& partner) const;
  virtual Currency GetPartnerSocialContributionsToDate(const TPartner& partner) const;
  virtual Currency GetPartnerHealthContributionToDate(const TPartner& partner) const;
  virtual Currency GetPartnerIncome(const TPartner& partner) const;
  // The stock-taking adjustment times the partner's share, 2 decimals.
  virtual Currency GetPartnerStockTakingAdjustment(const TPartner& partner) const;
  // The partner's taxation basis to date from the partner values cached on
  // the months; 0 outside a partnership and for a partner the month holds no
  // values of.
  virtual Currency GetPartnerTaxationBasis(const TPartner& partner) const;
  virtual Currency GetPartnerTax(const TPartner& partner) const;
  virtual Currency GetPartnerTaxDue(const TPartner& partner) const;
  // The partner's advance of the month, as the owner's.
  virtual Currency GetPartnerInstallment(const TPartner& partner) const;
  // Marks every entry deleted (entries never stored are dropped), sets the
  // status to empty and renumbers the entries of the whole book.
  virtual void Reset();
  // Caches the month's working values for the settlement: in a partnership
  // one record per partner not marked deleted, in the partners list's order,
  // and 0 for the owner; otherwise the owner's income and adjustment and no
  // partner records. The adjustments are 0 unless includeStockTakings.
  virtual void SyncPartnerValues(bool includeStockTakings);

  // The column value of a kind (ColumnKind) by the rules above;
  // 0 for a kind outside 1 .. 9.
  Currency GetColumnValue(unsigned kind) const;
  // The values of all nine kinds, in one walk over the entries.
  TColumnValues GetColumnValues() const;
  // The same values for entries that sum to entrySums by kind, whatever the
  // month's list holds: for a month whose entries were not built.
  TColumnValues GetColumnValuesWith(const TColumnValues& entrySums) const;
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
  // The flag is set and the month is not closed: it counts in no sum.
  bool IsSilenced() const;

  // A partner's working values of the month. The partner is not owned; it
  // identifies the partner to the settlement and is never read through.
  struct TPartnerTaxationCoreValue {
    const TPartner* Partner = nullptr;
    Currency Income;
    Currency StockTakingAdjustment;
  };
  // The working values of the last SyncPartnerValues.
  Currency GetCachedIncome() const { return FCachedIncome; }
  Currency GetCachedStockTakingAdjustment() const { return FCachedStockTakingAdjustment; }
  const std::vector<TPartnerTaxationCoreValue>& GetPartnerValues() const { return FPartnerValues; }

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
  // The settlement's working values (SyncPartnerValues).
  Currency FCachedIncome;
  Currency FCachedStockTakingAdjustment;
  std::vector<TPartnerTaxationCoreValue> FPartnerValues;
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
  // The opening stock less the stock the year closes with (without a
  // closing stock-taking, the latest one during the year); the opening stock
  // is 0 without an opening stock-taking (YearStockTaking). The same
  // difference as the book summary's; December's advance counts a
  // difference only with a stock-taking at December's end. While the months
  // count closed months only, of the stock-takings of the closed months
  // alone.
  virtual Currency GetAnnualStockTakingDifference() const;
  // The owner's contributions of the months (0 in a partnership).
  virtual Currency GetAnnualSocialContributions() const;
  virtual Currency GetAnnualHealthContribution() const;
  // Annual total revenues less annual total costs.
  virtual Currency GetAnnualIncome() const;
  // The owner's annual settlement (0 in a partnership): the year's income
  // (after the stock-taking difference, as the book summary has it) less the
  // social contributions and a deducted loss, at least 0, in whole złoty; the
  // tax on it by the scale of the year's return (YearReturnScaleTax: the
  // year's reducing amount for that basis, not the advances' one) or the
  // flat rate; the tax less the health contributions, at least 0, in whole
  // złoty.
  virtual Currency GetAnnualTaxationBasis() const;
  virtual Currency GetAnnualTax() const;
  virtual Currency GetAnnualTaxDue() const;
  // The owning book; null for a list outside a book.
  virtual TBook* GetBook() const;
  // The entries that are not deleted in the months that are not deleted.
  virtual int CountEntries() const;
  // Renumbers the entries of every month that is not deleted, in list order.
  virtual void RenumberAllPositions();
  // SyncPartnerValues on every month that is not deleted.
  virtual void SyncAllPartnerValues(bool includeStockTakings);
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
  // The annual stock-taking difference times the partner's share, 2 decimals.
  virtual Currency GetAnnualPartnerStockTakingDifference(const TPartner& partner) const;
  virtual Currency GetAnnualPartnerSocialContributions(const TPartner& partner) const;
  virtual Currency GetAnnualPartnerHealthContribution(const TPartner& partner) const;
  virtual Currency GetAnnualPartnerIncome(const TPartner& partner) const;
  // The partner's annual settlement, as the owner's with the partner's
  // income, share of the stock-taking difference, contributions and rules.
  virtual Currency GetAnnualPartnerTaxationBasis(const TPartner& partner) const;
  virtual Currency GetAnnualPartnerTax(const TPartner& partner) const;
  virtual Currency GetAnnualPartnerTaxDue(const TPartner& partner) const;
  // Deletes every month (months never stored are dropped, stored ones marked
  // deleted) and adds the new months 1 to 12, each marked Inserted.
  virtual void ResetMonths();

  // The column kind summed over the months that are not deleted; read from
  // the snapshot while a TToDateTotalsScope is open.
  Currency SumColumn(unsigned kind) const;
  Currency SumPartnerColumn(unsigned kind, const TPartner& partner) const;

  // The snapshot of the book's running totals (ToDateTotals.h): null unless
  // a TToDateTotalsScope is open on the list; computed at the first question.
  const TToDateTotals* GetToDateTotals() const;
  // Drops the snapshot; an open scope computes it again when asked.
  void InvalidateToDateTotals() const;
  // Opened and closed by TToDateTotalsScope; scopes nest. Entry sums given
  // to a scope serve the snapshot until the outermost scope closes.
  void BeginToDateTotals(TToDateTotals::TEntrySums entrySums = {});
  void EndToDateTotals();

private:
  int FToDateScopes = 0;
  TToDateTotals::TEntrySums FEntrySums;
  mutable std::unique_ptr<TToDateTotals> FToDateTotals;
};

}  // namespace Zkdataspace
