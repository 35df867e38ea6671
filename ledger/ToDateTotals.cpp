/*
 * Answers running-total questions from figures taken once. The constructor stores the column
 * values of the months, while the prefix sums of an entries list are built when EntryToDate first
 * asks for that list and are then kept in FPrefixes. An entry's total joins both: the sums of the
 * earlier months plus one prefix row. The scope only tells the months list when to begin and end
 * such totals.
 */
#include "ledger/ToDateTotals.h"

#include "ledger/BookItem.h"
#include "ledger/BookMonth.h"

#include <algorithm>

namespace Zkdataspace {

TToDateTotals::TToDateTotals(const TBookMonthsList& months, const TEntrySums& entrySums) {
  FMonths.reserve(static_cast<std::size_t>(months.GetCount()));
  for (int i = 0; i < months.GetCount(); ++i) {
    const TBookMonth* month = months.GetItem(i);
    if (month == nullptr || month->Deleted) {
      continue;
    }
    FMonths.push_back(
        {month->MonthNo, entrySums ? month->GetColumnValuesWith(entrySums(*month)) : month->GetColumnValues()});
  }
}

Currency TToDateTotals::AllMonths(unsigned kind) const {
  Currency total;
  if (kind < 1 || kind > ColumnKind::Count) {
    return total;
  }
  for (const TMonthValues& month : FMonths) {
    total += month.Values[kind - 1];
  }
  return total;
}

Currency TToDateTotals::MonthsBefore(std::int32_t monthNo, unsigned kind) const {
  return SumMonths(monthNo, kind, false);
}

Currency TToDateTotals::MonthsUpTo(std::int32_t monthNo, unsigned kind) const { return SumMonths(monthNo, kind, true); }

// Months are chosen by their number, not their place in the list, so the list's order does not
// affect the sum. Kinds count from 1 and the values from index 0; a kind out of range gives 0.
Currency TToDateTotals::SumMonths(std::int32_t monthNo, unsigned kind, bool including) const {
  Currency total;
  if (kind < 1 || kind > ColumnKind::Count) {
    return total;
  }
  for (const TMonthValues& month : FMonths) {
    if (month.Number < monthNo || (including && month.Number == monthNo)) {
      total += month.Values[kind - 1];
    }
  }
  return total;
}

Currency TToDateTotals::EntryToDate(const TBookItemsList& entries, std::int32_t position, std::int32_t monthNo,
                                    unsigned kind) const {
  if (kind < 1 || kind > ColumnKind::Count) {
    return Currency();
  }
  const TEntryPrefix& prefix = PrefixOf(entries);
  // Counts the entries at or before the position, those sharing it included: with positions 1, 2,
  // 2, 5 and position 2 the count is 3, so row 2 is read. A count of 0 leaves just the earlier
  // months.
  const auto end = std::upper_bound(prefix.Positions.begin(), prefix.Positions.end(), position);
  const auto count = end - prefix.Positions.begin();
  Currency total = MonthsBefore(monthNo, kind);
  if (count > 0) {
    total += prefix.Sums[static_cast<std::size_t>(count - 1)][kind - 1];
  }
  return total;
}

const TToDateTotals::TEntryPrefix& TToDateTotals::PrefixOf(const TBookItemsList& entries) const {
  const auto found = FPrefixes.find(&entries);
  if (found != FPrefixes.end()) {
    return found->second;
  }
  std::vector<const TBookItem*> counted;
  counted.reserve(static_cast<std::size_t>(entries.GetCount()));
  for (int i = 0; i < entries.GetCount(); ++i) {
    const TBookItem* entry = entries.GetItem(i);
    if (entry != nullptr && !entry->Deleted && entry->CountsInTotals()) {
      counted.push_back(entry);
    }
  }
  // Sorted by the same signed value that EntryToDate searches on, since the binary search needs
  // ascending positions.
  std::stable_sort(counted.begin(), counted.end(), [](const TBookItem* a, const TBookItem* b) {
    return static_cast<std::int32_t>(a->ItemPos) < static_cast<std::int32_t>(b->ItemPos);
  });
  TEntryPrefix prefix;
  prefix.Positions.reserve(counted.size());
  prefix.Sums.reserve(counted.size());
  TColumnValues running{};
  // Each row holds the sums so far: amounts 10, 5 and 20 of one kind give rows 10, 15 and 35.
  for (const TBookItem* entry : counted) {
    const TColumnValues values = entry->GetColumnValues();
    for (std::size_t k = 0; k < running.size(); ++k) {
      running[k] += values[k];
    }
    prefix.Positions.push_back(entry->ItemPos);
    prefix.Sums.push_back(running);
  }
  return FPrefixes.emplace(&entries, std::move(prefix)).first->second;
}

// --- TToDateTotalsScope

TToDateTotalsScope::TToDateTotalsScope(TBookMonthsList& months) : FMonths(months) { FMonths.BeginToDateTotals(); }

TToDateTotalsScope::TToDateTotalsScope(TBookMonthsList& months, TToDateTotals::TEntrySums entrySums)
    : FMonths(months) {
  FMonths.BeginToDateTotals(std::move(entrySums));
}

TToDateTotalsScope::~TToDateTotalsScope() { FMonths.EndToDateTotals(); }

}  // namespace Zkdataspace
