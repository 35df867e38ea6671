#pragma once
// A ledger entry: one line of a book month of the revenue-and-expense ledger,
// with its date, document number, description, one amount booked into the
// ledger column of its book account, its customer and its VAT part.
//
// TBookItem (type 18) owns its TCustomer (linked at 242) and its TVatRecord
// (linked at 244), made empty with the entry unless it is made bare, when
// both stay null. The entries of a month are a TBookItemsList owned by the
// month (TBookMonth), which sums them by column.
//
// Column values: the amount goes to the one column of the book account
// (BookAccount); every other column of the entry is 0, and an account outside
// the table puts the amount nowhere. Columns 9 (total revenues) and 14 (total
// expenses) are derived. An entry kept for VAT only (investment, 247) is no
// ledger entry: it gets no position and counts in no sum; a stock-taking entry
// (248) gets a position but counts in no sum either.
//
// Running totals ("to date") sum the column values of the book's months before
// the entry's month and the entries of its own list up to its position; an
// entry outside a list has only its own value. Inside a TToDateTotalsScope of
// its book they are read from totals computed once for the whole pass.
//
// Nothing here throws except the Currency range errors (ECurrencyOverflow,
// EConvertError) of sums and of a partner's share beyond the Currency range.
#include "datacore/BasicDataObject.h"
#include "datacore/ItemsListBase.h"
#include "datacore/TypedProperties.h"
#include "foundation/Currency.h"
#include "ledger/DepreciationEntries.h"

#include <array>
#include <cstdint>
#include <vector>

namespace Zkdataspace {

class TBasicDocumentData;
class TBook;
class TBookItemTemplate;
class TBookMonth;
class TCostUpdateReceipt;
class TCustomer;
class TInternalReceipt;
class TPartner;
class TVatRecord;

// The kinds of an entry's and a month's column values and running totals.
namespace ColumnKind {
constexpr unsigned Sales = 1;              // column 7
constexpr unsigned OtherRevenues = 2;      // column 8
constexpr unsigned GoodsPurchase = 3;      // column 10
constexpr unsigned PurchaseSideCosts = 4;  // column 11
constexpr unsigned Wages = 5;              // column 12
constexpr unsigned OtherExpenses = 6;      // column 13
constexpr unsigned TotalRevenues = 7;      // column 9 = 7 + 8
constexpr unsigned TotalExpenses = 8;      // column 14 = 12 + 13
constexpr unsigned ResearchCosts = 9;      // column 16
constexpr unsigned Count = 9;
}  // namespace ColumnKind

// The values of the nine column kinds, by kind - 1.
using TColumnValues = std::array<Currency, ColumnKind::Count>;

// What an entry's row shows in the ledger's columns 7-16, wherever a row of
// the book is shown, printed or exported. A stock-taking entry counts in no
// column (it is neither revenue nor cost of its month): its row shows no
// amount in them and StockTaking is set; its value is shown apart, with its
// kind (TBookItem::GetStockTakingValue).
struct TBookRowAmounts {
  TColumnValues Columns{};  // by ColumnKind - 1
  Currency FreeColumn;      // column 15
  bool StockTaking = false;
};

// A partner's parts of the column values, given the values of the whole
// partnership (shared: the entries that concern no partner alone, or the
// carried-in values) and of the partner alone (own). The partner's revenue
// (column 9) and costs (columns 10, 11 and 14) are each the partner's part of
// the partnership's (PartnerPart: rounded once, the last partner taking what
// is left) plus the partner's own. Sales, goods, side costs, wages and
// research costs take their own parts; other revenues and other expenses
// take what the revenue and the costs leave, so the columns add up to them.
TColumnValues PartnerColumnValues(const TColumnValues& shared, const TColumnValues& own, const TPartner& partner);

class TBookItem : public TBasicDataObject {
public:
  explicit TBookItem(TBasicDataObject* parent = nullptr, std::uint16_t linkColumn = 0, bool bare = false);

  // The entry's value in one ledger column.
  virtual Currency GetSales() const;
  virtual Currency GetOtherRevenues() const;
  virtual Currency GetTotalRevenues() const;
  virtual Currency GetGoodsPurchase() const;
  virtual Currency GetPurchaseSideCosts() const;
  virtual Currency GetWages() const;
  virtual Currency GetOtherExpenses() const;
  virtual Currency GetTotalExpenses() const;
  virtual Currency GetResearchCosts() const;
  // The running totals of the columns: GetColumnTotalToDate of their kinds.
  virtual Currency GetSalesToDate() const;
  virtual Currency GetOtherRevenuesToDate() const;
  virtual Currency GetTotalRevenuesToDate() const;
  virtual Currency GetGoodsPurchaseToDate() const;
  virtual Currency GetPurchaseSideCostsToDate() const;
  virtual Currency GetWagesToDate() const;
  virtual Currency GetOtherExpensesToDate() const;
  virtual Currency GetTotalExpensesToDate() const;
  virtual Currency GetResearchCostsToDate() const;
  // The column of the kind (ColumnKind) summed over the months of the book
  // before the entry's month (their column values, carried-in values
  // included) and the entries of its own month that are not deleted, count
  // in totals and stand at a position not above this entry's. 0 for a kind
  // outside 1 .. 9.
  virtual Currency GetColumnTotalToDate(unsigned kind) const;
  // The month that owns the entry's list; null outside a month.
  virtual TBookMonth* GetBookMonth() const;
  // The book of that month; null outside a book.
  virtual TBook* GetBook() const;
  // Not an entry kept for VAT only.
  virtual bool IsLedgerEntry() const;
  // A ledger entry that is no stock-taking entry: it counts in the sums.
  virtual bool CountsInTotals() const;
  // Takes the template's description, amount, account, research description,
  // remarks, customer values, undefined-customer flag, VAT items (as new) and
  // VAT qualifications and sales type. Dates, number, free column, partner
  // fields and flags stay. Nothing happens for a template without its entry.
  virtual void AssignFromTemplate(const TBookItemTemplate& source);
  // What a template carries from one entry to another, as AssignFromTemplate
  // describes it; the template takes it from an entry with this too.
  void AssignTemplateFields(const TBookItem& entry);
  // Books a receipt: its number, issue date, title, amount and remarks, the
  // sales column for a sales receipt and other expenses otherwise, no
  // customer, and a VAT part that is not settled. Nothing happens for a
  // receipt made bare.
  virtual void AssignFromInternalReceipt(const TInternalReceipt& receipt);
  // Books a cost-update receipt into other expenses: a decrease (art. 24d or
  // 22p) as a negative amount, an increase as it stands, with the
  // description of its kind. Nothing happens for a receipt made bare.
  virtual void AssignFromCostUpdateReceipt(const TCostUpdateReceipt& receipt);

  // The value of the column kind (ColumnKind) through the getters above; 0
  // for a kind outside 1 .. 9.
  Currency GetColumnValue(unsigned kind) const;
  TColumnValues GetColumnValues() const;
  // The amounts of the entry's row in the ledger's columns 7-16: its column
  // values and free column, none for a stock-taking entry.
  TBookRowAmounts GetRowAmounts() const;
  // The value of a stock-taking: the amount plus the free-column amount.
  Currency GetStockTakingValue() const;

  TUnsignedIntegerProperty BookMonthId;        // 232: the owning month (link of its entries list)
  TIntegerProperty ItemPos;                    // 233: L.p.; 0 for an entry kept for VAT only
  TDateProperty EventDate;                     // 234
  TVarcharProperty EventDescription;           // 235
  TVarcharProperty DocumentSeqNo;              // 236
  TCurrencyProperty Amount;                    // 237
  TUnsignedIntegerProperty Account;            // 238: BookAccount, the ledger column of the amount
  TVarcharProperty ResearchDescription;        // 239: ledger column 16
  TVarcharProperty Remarks;                    // 240: ledger column 17
  TCurrencyProperty FreeColumn;                // 241: ledger column 15
  TUnsignedIntegerProperty CustomerId;         // 242: the owned customer
  TBooleanProperty UndefinedCustomer;          // 243
  TUnsignedIntegerProperty VatRecordId;        // 244: the owned VAT record
  TBooleanProperty SelectedPartnerOnly;        // 245: concerns one partner only
  TUnsignedIntegerProperty PartnerId;          // 246: that partner
  TBooleanProperty Investment;                 // 247: kept out of the ledger, VAT only
  TBooleanProperty StockTaking;                // 248
  TUnsignedIntegerProperty StockTakingType;    // 249: 1 beginning, 2 during, 3 end of year
  // 1008: the title the payroll booking gave the entry it wrote (the title
  // typed in its window, its own or an employee's); empty for every other
  // entry. It shows the booking wrote the entry, whatever the user typed
  // into its title, date or amount since (ledger/PayrollEntries.h).
  TVarcharProperty PayrollTitle;
  // 1035: what the payroll booking booked on the entry it wrote: the kind,
  // the payroll month and, of one employee's salary, her entry of the
  // payroll's list (PayrollBookedFact); empty for every other entry and for
  // one written before it was kept.
  TVarcharProperty PayrollBooked;

  TCustomer* Customer = nullptr;    // owned as sub-object; null when bare
  TVatRecord* VatRecord = nullptr;  // owned as sub-object; null when bare

private:
  // The amount when the entry is booked to the account, else 0.
  Currency AmountIn(std::uint32_t account) const;
  // What the receipts' bookings share: no customer, no free column, remarks of
  // the document, and a VAT part that is not settled, dated on the issue date.
  void TakeReceiptCommons(const TBasicDocumentData& document, std::uint32_t qualification);
};

// Adds the entry's column values to the sums when it counts in a month's
// sums: not deleted, and CountsInTotals.
void AddCountedValues(TColumnValues& sums, const TBookItem& entry);

// The entries of one book month, owned by the month. Sums count the entries
// that are not deleted and count in totals (TBookItem::CountsInTotals).
class TBookItemsList : public TItemsListBase<TBookItem, 18, 20> {
public:
  explicit TBookItemsList(TBasicDataObject* parent = nullptr, std::uint16_t linkColumn = 0);

  // Stores as the base does, except that the entries marked deleted leave
  // the store first, all in one delete request: what they held of their
  // month's booked depreciation is decided for all of them at once
  // (ledger/DepreciationEntries.h), and the answer's decisions are kept
  // until the next Update.
  void Update(bool dismiss, const TDuplicationParams* duplication) override;
  // The decisions on depreciation marks of the last Update's deletion, taken
  // out of the list.
  std::vector<TMarksDecision> TakeLeavingDecisions();

  virtual Currency SumSales() const;
  virtual Currency SumOtherRevenues() const;
  virtual Currency SumTotalRevenues() const;
  virtual Currency SumGoodsPurchase() const;
  virtual Currency SumPurchaseSideCosts() const;
  virtual Currency SumWages() const;
  virtual Currency SumOtherExpenses() const;
  virtual Currency SumTotalExpenses() const;
  virtual Currency SumResearchCosts() const;
  // The owning month; null for a free list.
  virtual TBookMonth* GetBookMonth() const;
  // The entries that are not deleted and are ledger entries.
  virtual int CountLedgerEntries() const;
  // Appends, marked Inserted, a new copy of every entry of the other list that
  // is not deleted (the other list may be this one), then renumbers the
  // positions of the whole book (of this list alone outside a book).
  virtual void AppendCopiesOf(const TBookItemsList& other);
  // Numbers the ledger entries in list order, deleted entries skipped: the
  // first gets the book's starting number (1 unless the book continues an
  // earlier record) plus the ledger entries of the book's earlier months that
  // are not deleted and not before the book's first month (status 1); an
  // entry kept for VAT only gets 0. This replaces the generic numbering of
  // the items' Position: an entry's position is its property 233.
  void RenumberPositions() override;
  // A partner's part of a column: the whole value of the entries that concern
  // that partner only, no part of the entries of other partners, and the
  // partner's share (419) of all the others, as PartnerColumnValues gives it.
  virtual Currency SumPartnerSales(const TPartner& partner) const;
  virtual Currency SumPartnerOtherRevenues(const TPartner& partner) const;
  virtual Currency SumPartnerTotalRevenues(const TPartner& partner) const;
  virtual Currency SumPartnerGoodsPurchase(const TPartner& partner) const;
  virtual Currency SumPartnerPurchaseSideCosts(const TPartner& partner) const;
  virtual Currency SumPartnerWages(const TPartner& partner) const;
  virtual Currency SumPartnerOtherExpenses(const TPartner& partner) const;
  virtual Currency SumPartnerTotalExpenses(const TPartner& partner) const;
  virtual Currency SumPartnerResearchCosts(const TPartner& partner) const;

  // The sum of a column kind (ColumnKind); 0 for a kind outside 1 .. 9.
  Currency SumColumn(unsigned kind) const;
  // The sums of all nine kinds, in one walk over the entries.
  TColumnValues SumColumns() const;
  // The partner's part of a column kind; 0 for a kind outside 1 .. 9.
  Currency SumPartnerColumn(unsigned kind, const TPartner& partner) const;

private:
  std::vector<TMarksDecision> FLeavingDecisions;
};

}  // namespace Zkdataspace
