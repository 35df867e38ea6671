#pragma once
// Stock-taking tables: the stock-taking entries of one book with the opening
// total, built from the book on demand and never stored; the stock a year
// closes with (YearEndOf, the one rule of the year's end); and the kind a
// stock-taking's date calls for.
//
// TStockTakingTable (type 59) owns its lines in a TStockTakingInfoItemsList
// linked by the lines' property 1102, made with it unless it is made bare
// (then null); the list has no stored query. TStockTakingInfoItem (type 58)
// is one line. Nothing here throws except the Currency range errors
// (ECurrencyOverflow) of the sums.
#include "datacore/BasicDataObject.h"
#include "datacore/DateTimeProperties.h"
#include "datacore/ItemsListBase.h"
#include "datacore/TypedProperties.h"
#include "foundation/Currency.h"
#include "foundation/DateTime.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Zkdataspace {

class TBook;
class TBookItem;

// Stock-taking type of a ledger entry (property 249) and of a table line.
namespace StockTakingType {
constexpr std::uint32_t Beginning = 1;  // beginning of the year or of the activity
constexpr std::uint32_t MidYear = 2;    // during the year
constexpr std::uint32_t End = 3;        // end of the year or of the activity
}  // namespace StockTakingType

// The days of a book's year on which its business is carried on: from
// 1 January, or from the first day of the book's first month when the
// ledger is kept from the start of the business in that year (it continues
// no earlier record), to 31 December (a book records no end of the
// business before the year's end).
struct TActivityPeriod {
  TDateTime First = ZeroDate;
  TDateTime Last = ZeroDate;
};
TActivityPeriod ActivityPeriodOf(const TBook& book);

// The kind a stock-taking dated on the day is proposed: Beginning on
// 1 January or the first day of the activity (or before it), End on
// 31 December or its last day (or after it), MidYear on any other day.
std::uint32_t ProposedStockTakingType(TDateTime date, const TActivityPeriod& activity);
// Whether the kind says the opposite of the day: a beginning one dated on a
// day that proposes the end, or an end one on a day that proposes the
// beginning.
bool StockTakingTypeContradictsDate(std::uint32_t type, TDateTime date, const TActivityPeriod& activity);

// Why a stock-taking of a book is proposed its kind.
enum class TStockTakingReason {
  // The day alone (ProposedStockTakingType).
  Date,
  // The business began in the book's first month (a book kept from the
  // start of the business): the first entry dated in that month opens it,
  // whatever its day, so it is proposed the beginning. The book stores the
  // month, not the day the business began.
  OpensActivity,
  // In that first month, but another entry (a stock-taking too) is dated on
  // an earlier day of the month: the business was going on, so the day
  // alone decides.
  EntryBefore,
};

struct TStockTakingProposal {
  std::uint32_t Type = StockTakingType::MidYear;
  TStockTakingReason Reason = TStockTakingReason::Date;
  // With EntryBefore: the earliest entry dated before it in that month.
  const TBookItem* EntryBefore = nullptr;
  // With OpensActivity: another entry dated on the same day, which does not
  // come before it (a stock-taking first: a further line of the same
  // stock-taking); null without one.
  const TBookItem* SameDay = nullptr;
  // Whether the book itself shows that the business began in its first
  // month: a first month after January. A book kept from January looks the
  // same for a business begun in January as for one going on from an
  // earlier year, so there only the entries tell (ProposeStockTaking).
  bool StartShownByTheBook = false;
};

// The kind proposed for a stock-taking of the book dated on the day. An end
// day (ProposedStockTakingType) stays the end. In the first month of a book
// that continues no earlier record (January included) a day with no other
// entry of the book dated before it in that month is the beginning
// (OpensActivity); one with such an entry is what the day proposes
// (EntryBefore). In a book kept from January the day alone decides also when
// the book already holds an opening stock-taking dated on another day: the
// business going on opened its year with it (one of the same day is a
// further line of the same stock-taking). Every other day is what the day
// proposes. Entries and months marked deleted, entries dated before the
// first month, and the entry given, are left out; entries of the same day
// come before nothing.
TStockTakingProposal ProposeStockTaking(const TBook& book, TDateTime date, const TBookItem* except);
// The book's stock-taking entries of the kind, in the order of its months
// and their entries: entries and months marked deleted, and the entry
// given, left out.
std::vector<const TBookItem*> StockTakingsOfType(const TBook& book, std::uint32_t type, const TBookItem* except);

// One stock-taking line as the year's end reads it: its day, kind and value.
struct TStockTakingLine {
  TDateTime Date = ZeroDate;
  std::uint32_t Type = 0;
  Currency Value;
};

// The stock a tax year closes with, which the book's summary takes off the
// year's costs, the year's return and JPK_PKPIR's P_2 count and the next
// year opens with: the end-of-year lines of every day (one made before
// 31 December closes the business or the year taken before its last day),
// else the lines during the year of the latest day, else no stock (Type 0,
// a stock of 0). The one rule every output of the year's end reads.
struct TYearEnd {
  std::uint32_t Type = 0;          // StockTakingType::End, MidYear, or 0 without either
  TDateTime Date = ZeroDate;       // the latest day of the lines taken
  Currency Value;                  // their values summed
  std::vector<std::size_t> Lines;  // the positions of the lines taken, in their order
  // Whether the year closes with something other than an end-of-year
  // stock-taking: one made during the year, or none at all.
  bool NoClosingStockTaking() const { return Type != StockTakingType::End; }
};
// The lines dated after `by` (by their date alone) are left out: a period
// that ends before the year's end knows only what was taken by its last day.
TYearEnd YearEndOf(const std::vector<TStockTakingLine>& lines, TDateTime by = EncodeDate(9999, 12, 31));

class TStockTakingInfoItem : public TBasicDataObject {
public:
  // The sort key of the lines by date.
  static constexpr int DateSortKey = 1105;

  explicit TStockTakingInfoItem(TBasicDataObject* parent = nullptr, std::uint16_t linkColumn = 0, bool bare = false);

  // Under DateSortKey the earlier date comes first; every other key (and a
  // line compared with another kind of object) leaves the order as it is.
  int CompareTo(const TBasicDataObject* other, int key) const override;

  TUnsignedIntegerProperty TableId;     // 1102: the owning table (link of its list)
  TUnsignedIntegerProperty BookId;      // 1103
  TUnsignedIntegerProperty BookItemId;  // 1104
  TDateProperty EntryDate;              // 1105: the entry's event date
  TVarcharProperty Description;         // 1106: the entry's description
  TCurrencyProperty Value;              // 1107
  TUnsignedIntegerProperty Type;        // 1108: StockTakingType
};

// The lines of a table. The questions below count the lines that are not
// marked deleted.
class TStockTakingInfoItemsList : public TItemsListBase<TStockTakingInfoItem, 58, 0> {
public:
  explicit TStockTakingInfoItemsList(TBasicDataObject* parent = nullptr, std::uint16_t linkColumn = 0);

  virtual bool HasBeginningStockTaking() const;
  virtual bool HasMidYearStockTaking() const;
  virtual bool HasEndStockTaking() const;
  // Orders the lines by date; lines of one date keep their order.
  virtual void SortByDate();
  // The value of the latest stock-taking during the year: the sum of the
  // mid-year lines dated on the latest mid-year date; 0 without such a line.
  virtual Currency GetLatestMidYearValue() const;

  // A line of the type that is not marked deleted.
  bool HasType(std::uint32_t type) const;
  // The latest date of the lines of the type that are not marked deleted;
  // ZeroDate without such a line.
  TDateTime GetLatestDate(std::uint32_t type) const;
};

class TStockTakingTable : public TBasicDataObject {
public:
  explicit TStockTakingTable(TBasicDataObject* parent = nullptr, std::uint16_t linkColumn = 0, bool bare = false);

  // Rebuilds the lines and the opening total from the book: one line (new, marked
  // Inserted) per stock-taking entry that is not deleted, in a month that is
  // not deleted, in the order of the months and of their entries; its value
  // is the entry's amount plus its free-column amount. While the months
  // count closed months only (TBookMonthsList::SetClosedMonthsOnly), the
  // stock-takings of the months left out are left out too, as their entries
  // are from every sum. A table made bare gets the opening total alone.
  virtual void BuildFromBook(const TBook& book);

  // The stock the year closes with (YearEndOf) by the table's lines not
  // marked deleted; for a bare table no stock. GetYearEndBy leaves out the
  // lines dated after the day.
  TYearEnd GetYearEnd() const;
  TYearEnd GetYearEndBy(TDateTime last) const;
  // The table's lines not marked deleted, in its order, as YearEndOf reads
  // them; their positions are those of TYearEnd::Lines.
  std::vector<const TStockTakingInfoItem*> GetLiveLines() const;

  TCurrencyProperty OpeningTotal;  // 1122: the type-1 lines

  TStockTakingInfoItemsList* Items = nullptr;  // owned as sub-object; null when bare
};

}  // namespace Zkdataspace
