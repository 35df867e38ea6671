#include "gui/framework/lists/MultifilterDict.h"

#include "foundation/GuiTalvero.h"

#include <QSet>

QString TMultifilterDict::CaptionOf(const QString& value)
{
  return value.isEmpty() ? VRT_LngStrW("LISTMULTIFILTERPICKERWND", "EmptyValue") : value;
}

void TMultifilterDict::SetItems(const QStringList& values, bool defaultChecked)
{
  enum { None, RememberChecked, RememberUnchecked } remember = None;
  QSet<QString> remembered;
  if (!FItems.empty()) {
    const int checked = GetCheckedCount();
    const int unchecked = GetUncheckedCount();
    if (unchecked == 0) {
      defaultChecked = true;
    } else if (checked == 0) {
      defaultChecked = false;
    } else if (checked < unchecked) {
      remember = RememberChecked;
      defaultChecked = false;
    } else {
      remember = RememberUnchecked;
      defaultChecked = true;
    }
    for (const TItem& item : FItems)
      if ((remember == RememberChecked && item.Checked) || (remember == RememberUnchecked && !item.Checked))
        remembered.insert(item.Value.toLower());
  }
  FItems.clear();
  FItems.reserve(static_cast<std::size_t>(values.size()));
  for (const QString& value : values) {
    bool checked = defaultChecked;
    if (remember != None) checked = remembered.contains(value.toLower()) == (remember == RememberChecked);
    FItems.push_back({value, CaptionOf(value), checked});
  }
  RebuildViews();
}

void TMultifilterDict::RestoreState(const QStringList& values, int rows, bool positive, bool defaultChecked)
{
  if (rows < values.size()) return;
  const int k = positive ? static_cast<int>(values.size()) : rows - static_cast<int>(values.size());
  bool others = defaultChecked;
  if (rows != 0) others = k == rows || (k != 0 && k > rows - k);
  QSet<QString> listed;
  for (const QString& value : values) listed.insert(value.toLower());
  for (TItem& item : FItems) item.Checked = listed.contains(item.Value.toLower()) ? positive : others;
  RebuildViews();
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
  FChecked.clear();
  FUnchecked.clear();
  for (const TItem& item : FItems) (item.Checked ? FChecked : FUnchecked).append(item.Value);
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
