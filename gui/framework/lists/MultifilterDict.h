#pragma once
// TMultifilterDict: the values of one column with a tick each, the choice of
// a multi-value filter window. A reload keeps the user's ticks: a value the
// user ticked or unticked keeps its state, a value new to the column is
// ticked when at least half of the values were ticked, a value that left the
// column is forgotten.
#include <QString>
#include <QStringList>

#include <vector>

class TMultifilterDict {
public:
  struct TItem {
    QString Value;
    // What the picker shows: the value, or the text for the empty value.
    QString Caption;
    bool Checked = true;
  };

  // The caption of a value: the value itself, or "(pusty)" from the language
  // texts for the empty value.
  static QString CaptionOf(const QString& value);

  // Replaces the items by the values, keeping the ticks as above; an empty
  // dictionary takes `defaultChecked` for every value.
  void SetItems(const QStringList& values, bool defaultChecked);
  // Applies a saved state: `values` were the ticked values (positive) or the
  // unticked ones, out of `rows` values. Nothing when rows is smaller than the
  // number of values. Values are compared ignoring letter case.
  void RestoreState(const QStringList& values, int rows, bool positive, bool defaultChecked);
  // The first item whose value equals the value ignoring letter case; null
  // when none does.
  TItem* FindItem(const QString& value);
  // The first ticked item in list order; null when none is ticked.
  const TItem* GetFirstChecked() const;
  // Ticks the value's item, appending a ticked item when the dictionary
  // lacks it; returns the item.
  TItem* CheckValue(const QString& value);
  void UncheckAll();
  void CheckAll();

  int GetCheckedCount() const;
  int GetUncheckedCount() const;
  // The n-th ticked (unticked) value; empty past the last.
  QString GetChecked(int n) const;
  QString GetUnchecked(int n) const;
  std::vector<TItem>& Items() { return FItems; }
  const std::vector<TItem>& Items() const { return FItems; }

  // Rebuilds the lists of ticked and unticked values after the items changed.
  void RebuildViews();

private:
  std::vector<TItem> FItems;
  QStringList FChecked;
  QStringList FUnchecked;
};
