#include "ledger/BookItemsDateSort.h"

#include "datacore/BasicObjectList.h"
#include "ledger/BookItem.h"
#include "ledger/EquipmentRecord.h"
#include "ledger/ItemLists.h"

#include <algorithm>
#include <numeric>
#include <unordered_map>
#include <utility>

namespace Zkdataspace {

bool BreaksDateOrder(const TBookItemsList& list, const TBookItem& entry)
{
  if (entry.Deleted || !entry.IsLedgerEntry()) return false;
  const TDateTime date = entry.EventDate;
  bool above = true;
  bool found = false;
  bool broken = false;
  for (const TBookItem* other : ActiveItems<TBookItem>(list)) {
    if (other == &entry) {
      above = false;
      found = true;
      continue;
    }
    if (!other->IsLedgerEntry()) continue;
    const TDateTime otherDate = other->EventDate;
    if (above ? date < otherDate : otherDate < date) broken = true;
  }
  return found && broken;
}

TDateSortPlan PlanDateSort(const std::vector<TDateTime>& dates, const std::vector<std::int32_t>& positions)
{
  const std::size_t count = dates.size();
  TDateSortPlan plan;
  plan.Origin.resize(count);
  std::iota(plan.Origin.begin(), plan.Origin.end(), std::size_t{0});
  plan.Positions = positions;
  plan.RefMoved.assign(count, false);
  plan.RefPlace = plan.Origin;
  plan.RefPosition = positions;
  std::vector<TDateTime> at = dates;
  // The references first made to each place now point at refsAt[place].
  std::vector<std::size_t> refsAt = plan.Origin;
  for (std::size_t i = 0; i < count; ++i) {
    for (std::size_t j = i + 1; j < count; ++j) {
      if (!(at[j] < at[i])) continue;
      ++plan.Exchanges;
      std::swap(at[i], at[j]);
      std::swap(plan.Origin[i], plan.Origin[j]);
      // A number of 0 goes with its entry's values; two others stay put.
      if (plan.Positions[i] == 0 || plan.Positions[j] == 0) std::swap(plan.Positions[i], plan.Positions[j]);
      std::swap(refsAt[i], refsAt[j]);
      for (const std::size_t place : {i, j}) {
        const std::size_t group = refsAt[place];
        plan.RefMoved[group] = true;
        plan.RefPlace[group] = place;
      }
    }
  }
  // The exchanges keep two numbers in place but move a 0 with its values,
  // so a number can end below an earlier place's. The book's numbers run on
  // in place order: the month's numbers are handed out again from the top.
  std::vector<std::int32_t> numbers;
  for (const std::int32_t position : plan.Positions)
    if (position != 0) numbers.push_back(position);
  std::sort(numbers.begin(), numbers.end());
  auto next = numbers.begin();
  for (std::size_t place = 0; place < count; ++place) {
    std::int32_t& position = plan.Positions[place];
    if (position != 0) position = *next++;
    if (position != positions[place]) ++plan.Renumbered;
  }
  for (std::size_t group = 0; group < count; ++group) plan.RefPosition[group] = plan.Positions[plan.RefPlace[group]];
  return plan;
}

TDateSortPlan PlanDateSort(const std::vector<TBookItem*>& entries)
{
  std::vector<TDateTime> dates;
  std::vector<std::int32_t> positions;
  dates.reserve(entries.size());
  positions.reserve(entries.size());
  for (const TBookItem* entry : entries) {
    dates.push_back(entry->EventDate);
    positions.push_back(entry->ItemPos);
  }
  return PlanDateSort(dates, positions);
}

void ApplyDateSort(const TDateSortPlan& plan, TBasicObjectList& list, const std::vector<TBookItem*>& entries,
                   TEquipmentRecord* record)
{
  const std::size_t count = entries.size();
  if (!plan.ChangesAnything() || plan.Origin.size() != count) return;
  // The references are rewritten by the ids the entries have before their
  // values move; the ids themselves never move.
  std::unordered_map<std::uint32_t, std::size_t> movedRefs;
  for (std::size_t place = 0; place < count; ++place) {
    const bool renumbered = plan.RefPosition[place] != static_cast<std::int32_t>(entries[place]->ItemPos);
    if ((plan.RefMoved[place] || renumbered) && entries[place]->Id != 0) movedRefs.emplace(entries[place]->Id, place);
  }

  // Where the values first at each place sit now, and whose values each
  // place holds now.
  std::vector<std::size_t> location(count);
  std::iota(location.begin(), location.end(), std::size_t{0});
  std::vector<std::size_t> holds = location;
  for (std::size_t place = 0; place < count; ++place) {
    const std::size_t wanted = plan.Origin[place];
    const std::size_t from = location[wanted];
    if (from == place) continue;
    TBookItem* here = entries[place];
    TBookItem* there = entries[from];
    list.SwapItemValues(here, there);
    const std::size_t displaced = holds[place];
    holds[from] = displaced;
    location[displaced] = from;
    holds[place] = wanted;
    location[wanted] = place;
  }
  for (std::size_t place = 0; place < count; ++place) entries[place]->ItemPos = plan.Positions[place];

  if (record == nullptr || record->Items == nullptr || movedRefs.empty()) return;
  for (int k = 0; k < record->Items->GetCount(); ++k) {
    TEquipmentRecordItem* item = record->Items->GetItem(k);
    const auto found = movedRefs.find(static_cast<std::uint32_t>(item->BookItemId));
    if (found == movedRefs.end()) continue;
    const std::size_t group = found->second;
    item->BookItemId = entries[plan.RefPlace[group]]->Id;
    item->BookItemPos = static_cast<std::uint32_t>(plan.RefPosition[group]);
  }
}

}  // namespace Zkdataspace
