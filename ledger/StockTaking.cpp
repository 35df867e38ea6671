/*
 * Works out from a book's live entries which kind a new stock-taking should be, what table of
 * lines its stock-takings make, and what stock the year closes with. The kind starts from the
 * calendar day and the activity period, and ProposeStockTaking may then turn it into the opening
 * one after looking at the book's other entries. BuildFromBook copies the stock-takings into table
 * lines and the year's end is read from those lines, so the table has to be built before
 * GetYearEnd or GetYearEndBy is asked. The entry pointers handed out still belong to the book.
 */
#include "ledger/StockTaking.h"

#include "datacore/DateTimeProperties.h"
#include "foundation/DateTime.h"
#include "ledger/Book.h"
#include "ledger/BookItem.h"
#include "ledger/BookMonth.h"
#include "ledger/ZkObjectTypes.h"

#include <algorithm>

namespace Zkdataspace {

namespace {

// The book's entries in the order of its months and their entries; entries
// and months marked deleted left out, and with countedOnly the months a
// closed-months-only computation leaves out too.
std::vector<const TBookItem*> ActiveEntries(const TBook& book, bool countedOnly = false) {
  std::vector<const TBookItem*> entries;
  const TBookMonthsList* months = book.Months;
  // A book without a month list gives an empty result, so callers need no check of their own.
  for (int m = 0; months != nullptr && m < months->GetCount(); ++m) {
    const TBookMonth* month = months->GetItem(m);
    if (month == nullptr || month->Deleted || month->Items == nullptr || (countedOnly && month->IsSilenced())) {
      continue;
    }
    for (int e = 0; e < month->Items->GetCount(); ++e) {
      const TBookItem* entry = month->Items->GetItem(e);
      if (entry != nullptr && !entry->Deleted) {
        entries.push_back(entry);
      }
    }
  }
  return entries;
}

// The stock-taking entries among them, in that order.
std::vector<const TBookItem*> StockTakingEntries(const TBook& book, bool countedOnly = false) {
  // With countedOnly false the silenced months stay in, which is what the proposals need; the
  // table passes true so that its lines match the sums.
  std::vector<const TBookItem*> entries = ActiveEntries(book, countedOnly);
  std::erase_if(entries, [](const TBookItem* entry) { return !entry->StockTaking; });
  return entries;
}

// Whether the book is kept from the start of the business in its year
// (ActivityPeriodOf); the business then began in the book's first month.
bool KeptFromTheStart(const TBook& book) {
  // January does not count here, because a first month of 1 does not tell a new business from one
  // going on. A month outside 1-12 gives false.
  const int firstMonth = book.FirstMonth;
  return !book.ContinuesRecord && firstMonth > 1 && firstMonth <= 12;
}

// Whether the book continues no earlier record kept elsewhere in its year:
// kept from the start of the business, or from January, where the business
// may have begun on any day of the month or go on from an earlier year.
bool ContinuesNoRecord(const TBook& book) {
  const int firstMonth = book.FirstMonth;
  return !book.ContinuesRecord && firstMonth >= 1 && firstMonth <= 12;
}

}  // namespace

TYearEnd YearEndOf(const std::vector<TStockTakingLine>& lines, TDateTime by) {
  TYearEnd end;
  const TDateTime lastDay = DateOf(by);
  // The end-of-year lines of every day; without one, the latest day's
  // during the year.
  for (const std::uint32_t type : {StockTakingType::End, StockTakingType::MidYear}) {
    // A second round runs when the first found no end-of-year line up to the last day. With a
    // mid-year line of 100 on 30 June and end lines of 40 on 30 November and 60 on 31 December,
    // the result is 100 from positions 1 and 2, dated 31 December. Asked by 30 September, it is
    // the 100 of position 0, dated 30 June.
    TDateTime latest = ZeroDate;
    for (const TStockTakingLine& line : lines) {
      if (line.Type == type && DateOf(line.Date) <= lastDay) {
        latest = std::max(latest, DateOf(line.Date));
        end.Type = type;
      }
    }
    if (end.Type == 0) {
      continue;
    }
    // The latest day must be known before any value is added, since mid-year lines of earlier days
    // are dropped; hence the second pass.
    for (std::size_t i = 0; i < lines.size(); ++i) {
      const TStockTakingLine& line = lines[i];
      const bool taken = type == StockTakingType::End || DateOf(line.Date) == latest;
      if (line.Type == type && DateOf(line.Date) <= lastDay && taken) {
        end.Lines.push_back(i);
        end.Value += line.Value;
      }
    }
    end.Date = latest;
    return end;
  }
  return end;
}

TStockTakingInfoItem::TStockTakingInfoItem(TBasicDataObject* parent, std::uint16_t linkColumn, bool bare)
    : TBasicDataObject(ZkType::StockTakingInfoItem, parent, linkColumn, false, bare),
      TableId(this, 0, 1102),
      BookId(this, 0, 1103),
      BookItemId(this, 0, 1104),
      EntryDate(this, ZeroDate, 1105),
      Description(this, QString(), 1106),
      Value(this, Currency(), 1107),
      Type(this, 0, 1108) {}

int TStockTakingInfoItem::CompareTo(const TBasicDataObject* other, int key) const {
  const auto* line = dynamic_cast<const TStockTakingInfoItem*>(other);
  // A zero means "equal" to the sort, and a null object ends here too because the cast gives null.
  if (key != DateSortKey || line == nullptr) {
    return 0;
  }
  const TDateTime mine = EntryDate;
  const TDateTime theirs = line->EntryDate;
  return mine < theirs ? -1 : (theirs < mine ? 1 : 0);
}

// --- TStockTakingInfoItemsList

TStockTakingInfoItemsList::TStockTakingInfoItemsList(TBasicDataObject* parent, std::uint16_t linkColumn)
    : TItemsListBase<TStockTakingInfoItem, 58, 0>(parent, linkColumn, 0) {}

bool TStockTakingInfoItemsList::HasType(std::uint32_t type) const {
  for (int i = 0; i < GetCount(); ++i) {
    const TStockTakingInfoItem* line = GetItem(i);
    if (line != nullptr && !line->Deleted && line->Type == type) {
      return true;
    }
  }
  return false;
}

bool TStockTakingInfoItemsList::HasBeginningStockTaking() const { return HasType(StockTakingType::Beginning); }
bool TStockTakingInfoItemsList::HasMidYearStockTaking() const { return HasType(StockTakingType::MidYear); }
bool TStockTakingInfoItemsList::HasEndStockTaking() const { return HasType(StockTakingType::End); }

void TStockTakingInfoItemsList::SortByDate() { Sort(TStockTakingInfoItem::DateSortKey); }

TDateTime TStockTakingInfoItemsList::GetLatestDate(std::uint32_t type) const {
  TDateTime latest = ZeroDate;
  for (int i = 0; i < GetCount(); ++i) {
    const TStockTakingInfoItem* line = GetItem(i);
    if (line != nullptr && !line->Deleted && line->Type == type && line->EntryDate > latest) {
      latest = line->EntryDate;
    }
  }
  return latest;
}

Currency TStockTakingInfoItemsList::GetLatestMidYearValue() const {
  // Several lines may share the latest day as parts of one stock-taking, so they are summed: 50 on
  // 31 May with 30 and 20 on 31 August gives 50, the two August lines.
  const TDateTime latest = GetLatestDate(StockTakingType::MidYear);
  Currency value;
  for (int i = 0; i < GetCount(); ++i) {
    const TStockTakingInfoItem* line = GetItem(i);
    if (line != nullptr && !line->Deleted && line->Type == StockTakingType::MidYear && line->EntryDate == latest) {
      value += line->Value;
    }
  }
  return value;
}

// --- The kind of a stock-taking

TActivityPeriod ActivityPeriodOf(const TBook& book) {
  const int year = book.Year;
  const int firstMonth = book.FirstMonth;
  TActivityPeriod activity;
  // A year that cannot be encoded gives an empty period, both days ZeroDate, even if one of them
  // was set already. A book starting in April runs from 1 April; one that continues a record runs
  // from 1 January.
  if (!TryEncodeDate(year, KeptFromTheStart(book) ? firstMonth : 1, 1, activity.First) ||
      !TryEncodeDate(year, 12, 31, activity.Last)) {
    return {};
  }
  return activity;
}

std::uint32_t ProposedStockTakingType(TDateTime date, const TActivityPeriod& activity) {
  const TDateTime day = DateOf(date);
  const int month = MonthOf(day);
  const int dayOfMonth = DayOf(day);
  // The beginning is tested before the end, so 31 December of the year before the activity counts
  // as a beginning. The ZeroDate checks let an empty period fall back on the two calendar days
  // alone.
  if ((month == 1 && dayOfMonth == 1) || (activity.First != ZeroDate && day <= activity.First)) {
    return StockTakingType::Beginning;
  }
  if ((month == 12 && dayOfMonth == 31) || (activity.Last != ZeroDate && day >= activity.Last)) {
    return StockTakingType::End;
  }
  return StockTakingType::MidYear;
}

bool StockTakingTypeContradictsDate(std::uint32_t type, TDateTime date, const TActivityPeriod& activity) {
  // A mid-year kind contradicts no day, and a day that proposes mid-year contradicts no kind.
  const std::uint32_t proposed = ProposedStockTakingType(date, activity);
  return (type == StockTakingType::Beginning && proposed == StockTakingType::End) ||
         (type == StockTakingType::End && proposed == StockTakingType::Beginning);
}

namespace {

// The earliest entry of the book dated from `first` to the day before
// `day`; entries and months marked deleted, and `except`, left out.
const TBookItem* EarliestEntryBetween(const TBook& book, TDateTime first, TDateTime day, const TBookItem* except) {
  const TBookItem* earliest = nullptr;
  for (const TBookItem* entry : ActiveEntries(book)) {
    const TDateTime dated = DateOf(entry->EventDate);
    // The first day is included and the given day is not, so entries of the same day are not
    // "before". Of several entries on the earliest day, the first in book order is kept.
    if (entry != except && dated >= first && dated < day &&
        (earliest == nullptr || dated < DateOf(earliest->EventDate))) {
      earliest = entry;
    }
  }
  return earliest;
}

// Another entry of the book dated on the day, a stock-taking before any
// other; entries and months marked deleted, and `except`, left out.
const TBookItem* EntryOfTheSameDay(const TBook& book, TDateTime day, const TBookItem* except) {
  const TBookItem* found = nullptr;
  for (const TBookItem* entry : ActiveEntries(book)) {
    if (entry == except || DateOf(entry->EventDate) != day) continue;
    // A stock-taking ends the search at once, while another entry is held back in case a
    // stock-taking follows it.
    if (entry->StockTaking) return entry;
    if (found == nullptr) found = entry;
  }
  return found;
}

}  // namespace

TStockTakingProposal ProposeStockTaking(const TBook& book, TDateTime date, const TBookItem* except) {
  const TActivityPeriod activity = ActivityPeriodOf(book);
  TStockTakingProposal proposal;
  proposal.Type = ProposedStockTakingType(date, activity);
  proposal.StartShownByTheBook = KeptFromTheStart(book);
  const TDateTime day = DateOf(date);
  // These cases keep the day's own kind with the reason Date. The end is tested first, so in a
  // book starting in December a stock-taking on 31 December stays the end.
  if (proposal.Type == StockTakingType::End || !ContinuesNoRecord(book) || activity.First == ZeroDate ||
      day < activity.First || day > LastDayOfMonth(activity.First)) {
    return proposal;
  }
  // In a book starting in April, an entry on 3 April leaves a stock-taking of 10 April as
  // mid-year; without an earlier April entry it becomes the beginning.
  proposal.EntryBefore = EarliestEntryBetween(book, activity.First, day, except);
  if (proposal.EntryBefore != nullptr) {
    proposal.Reason = TStockTakingReason::EntryBefore;
    return proposal;
  }
  // An opening earlier in January was already caught as an entry before, so this finds one dated
  // later or outside the month. With an opening on 31 January, a stock-taking of 10 January stays
  // mid-year.
  if (!proposal.StartShownByTheBook) {
    for (const TBookItem* opening : StockTakingsOfType(book, StockTakingType::Beginning, except)) {
      if (DateOf(opening->EventDate) != day) {
        return proposal;
      }
    }
  }
  proposal.Type = StockTakingType::Beginning;
  proposal.Reason = TStockTakingReason::OpensActivity;
  proposal.SameDay = EntryOfTheSameDay(book, day, except);
  return proposal;
}

std::vector<const TBookItem*> StockTakingsOfType(const TBook& book, std::uint32_t type, const TBookItem* except) {
  std::vector<const TBookItem*> entries;
  for (const TBookItem* entry : StockTakingEntries(book)) {
    if (entry != except && entry->StockTakingType == type) {
      entries.push_back(entry);
    }
  }
  return entries;
}

// --- TStockTakingTable

TStockTakingTable::TStockTakingTable(TBasicDataObject* parent, std::uint16_t linkColumn, bool bare)
    : TBasicDataObject(ZkType::StockTakingTable, parent, linkColumn, false, bare),
      OpeningTotal(this, Currency(), 1122) {
  if (!bare) {
    Items = new TStockTakingInfoItemsList(this, 1102);
  }
}

// Clearing first lets the table be built again without doubling its lines. The total is summed
// apart from the lines, so a bare table gets it too: beginning entries of 500 and 200 and a
// mid-year one of 300 give an opening total of 700.
void TStockTakingTable::BuildFromBook(const TBook& book) {
  Currency opening;
  if (Items != nullptr) {
    Items->Clear();
  }
  for (const TBookItem* entry : StockTakingEntries(book, true)) {
    const Currency value = entry->GetStockTakingValue();
    const std::uint32_t type = entry->StockTakingType;
    if (Items != nullptr) {
      // Made here rather than through the factory registry: the table is
      // built whichever factory is the default at the moment.
      auto* line = new TStockTakingInfoItem();
      // The entry's id is the way back from a line to the ledger entry it was copied from.
      line->BookItemId = entry->Id;
      line->BookId = book.Id;
      line->Type = type;
      line->EntryDate = static_cast<TDateTime>(entry->EventDate);
      line->Description = static_cast<QString>(entry->EventDescription);
      line->Value = value;
      line->Inserted = true;
      Items->AddItem(line);
    }
    if (type == StockTakingType::Beginning) {
      opening += value;
    }
  }
  OpeningTotal = opening;
}

std::vector<const TStockTakingInfoItem*> TStockTakingTable::GetLiveLines() const {
  std::vector<const TStockTakingInfoItem*> lines;
  for (int i = 0; Items != nullptr && i < Items->GetCount(); ++i) {
    // Skipping deleted lines shifts the positions: with A, a deleted B and C in the list, C is at
    // position 1 here but at 2 in Items. Positions from a year's end must therefore index this
    // result.
    const TStockTakingInfoItem* line = Items->GetItem(i);
    if (line != nullptr && !line->Deleted) {
      lines.push_back(line);
    }
  }
  return lines;
}

TYearEnd TStockTakingTable::GetYearEndBy(TDateTime last) const {
  std::vector<TStockTakingLine> lines;
  // The lines are copied one for one and in order, which keeps the positions in the result valid
  // for GetLiveLines.
  for (const TStockTakingInfoItem* line : GetLiveLines()) {
    lines.push_back({line->EntryDate, line->Type, line->Value});
  }
  return YearEndOf(lines, last);
}

TYearEnd TStockTakingTable::GetYearEnd() const { return GetYearEndBy(EncodeDate(9999, 12, 31)); }

}  // namespace Zkdataspace
