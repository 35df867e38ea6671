/*
 * Keeps the ticks of one column's values and a rule behind them, a default tick plus a set of
 * exceptions, which can be applied to whatever values come later. SetItems and RestoreState go
 * from the rule to the ticks, while RebuildViews goes from ticks the caller changed back to the
 * rule. Both ways end in Applied, whose snapshot lets the next RebuildViews tell whether something
 * changed. Code that writes ticks through Items has to call RebuildViews afterwards, or the counts
 * and the rule stay as they were.
 */
#include "gui/framework/lists/MultifilterDict.h"

#include "foundation/GuiTalvero.h"

#include <algorithm>

QString TMultifilterDict::CaptionOf(const QString& value)
{
  return value.isEmpty() ? VRT_LngStrW("LISTMULTIFILTERPICKERWND", "EmptyValue") : value;
}

bool TMultifilterDict::ChoiceFor(const QString& value) const
{
  if (FExceptions.isEmpty()) return FOthersChecked;
  // An exception gets the opposite of the default: with FOthersChecked true, a contained value
  // gives true != true, so unticked, and a missing one false != true, so ticked.
  return FExceptions.contains(value.toLower()) != FOthersChecked;
}

void TMultifilterDict::SetItems(const QStringList& values, bool defaultChecked)
{
  // Once the dictionary holds items or a choice, a different default from the caller has no
  // effect.
  if (!FChosen && FItems.empty()) FOthersChecked = defaultChecked;
  FItems.clear();
  FItems.reserve(static_cast<std::size_t>(values.size()));
  for (const QString& value : values) FItems.push_back({value, CaptionOf(value), ChoiceFor(value)});
  Applied();
}

void TMultifilterDict::RestoreState(const QStringList& values, int rows, bool positive, bool defaultChecked)
{
  if (rows < values.size()) return;
  const int k = positive ? static_cast<int>(values.size()) : rows - static_cast<int>(values.size());
  bool others = defaultChecked;
  // k counts the ticked values. With 10 rows and 3 values saved as unticked, k is 7 and 7 > 3
  // ticks the others, so the three become exceptions. A tie, 5 of 10, leaves the others unticked.
  if (rows != 0) others = k == rows || (k != 0 && k > rows - k);
  FChosen = true;
  FOthersChecked = others;
  FExceptions.clear();
  if (positive != others)
    for (const QString& value : values) FExceptions.insert(value.toLower());
  for (TItem& item : FItems) item.Checked = ChoiceFor(item.Value);
  Applied();
}

void TMultifilterDict::TakeChoice()
{
  int checked = 0;
  for (const TItem& item : FItems) checked += item.Checked ? 1 : 0;
  const int unchecked = static_cast<int>(FItems.size()) - checked;
  FChosen = true;
  if (unchecked == 0) {
    // Every value ticked: no filter, in any result.
    FOthersChecked = true;
    FExceptions.clear();
    return;
  }
  const bool others = checked > unchecked;
  // Values out of this result keep their ticks; when the meaning turned,
  // those that differed from the old rule now follow the new one.
  if (others != FOthersChecked) FExceptions.clear();
  FOthersChecked = others;
  // An entry goes when its tick agrees with the default again, so the set holds real differences
  // only.
  for (const TItem& item : FItems) {
    const QString value = item.Value.toLower();
    if (item.Checked == others)
      FExceptions.remove(value);
    else
      FExceptions.insert(value);
  }
}

void TMultifilterDict::Applied()
{
  FApplied.assign(FItems.size(), false);
  for (std::size_t i = 0; i < FItems.size(); ++i) FApplied[i] = FItems[i].Checked;
  FChecked.clear();
  FUnchecked.clear();
  for (const TItem& item : FItems) (item.Checked ? FChecked : FUnchecked).append(item.Value);
}

bool TMultifilterDict::LeavesOutNothing() const
{
  return FOthersChecked && FExceptions.isEmpty();
}

TMultifilterDict::TItem* TMultifilterDict::FindItem(const QString& value)
{
  const QString lower = value.toLower();
  for (TItem& item : FItems)
    if (item.Value.toLower() == lower) return &item;
  return nullptr;
}

const TMultifilterDict::TItem* TMultifilterDict::GetFirstChecked() const
{
  for (const TItem& item : FItems)
    if (item.Checked) return &item;
  return nullptr;
}

TMultifilterDict::TItem* TMultifilterDict::CheckValue(const QString& value)
{
  TItem* item = FindItem(value);
  if (item != nullptr) {
    item->Checked = true;
  } else {
    // Appending can move the items, so pointers handed out earlier by FindItem or CheckValue may
    // no longer hold.
    FItems.push_back({value, CaptionOf(value), true});
    item = &FItems.back();
  }
  RebuildViews();
  return item;
}

void TMultifilterDict::UncheckAll()
{
  for (TItem& item : FItems) item.Checked = false;
  RebuildViews();
}

void TMultifilterDict::CheckAll()
{
  for (TItem& item : FItems) item.Checked = true;
  RebuildViews();
}

void TMultifilterDict::RebuildViews()
{
  // Every value ticked is taken even unchanged: it is how the user drops a
  // choice whose left-out values this result lacks.
  const bool allTicked =
      !FItems.empty() && std::all_of(FItems.begin(), FItems.end(), [](const TItem& item) { return item.Checked; });
  // The sizes differ after CheckValue appended an item; the loop is then skipped, which also keeps
  // its index inside FApplied.
  bool changed = FApplied.size() != FItems.size() || allTicked;
  for (std::size_t i = 0; !changed && i < FItems.size(); ++i) changed = FApplied[i] != FItems[i].Checked;
  if (changed) TakeChoice();
  Applied();
}

int TMultifilterDict::GetCheckedCount() const
{
  return static_cast<int>(FChecked.size());
}

int TMultifilterDict::GetUncheckedCount() const
{
  return static_cast<int>(FUnchecked.size());
}

QString TMultifilterDict::GetChecked(int n) const
{
  return n >= 0 && n < FChecked.size() ? FChecked[n] : QString();
}

QString TMultifilterDict::GetUnchecked(int n) const
{
  return n >= 0 && n < FUnchecked.size() ? FUnchecked[n] : QString();
}
