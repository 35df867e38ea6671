#pragma once
// TMultifilterDict: the values of one column with a tick each, the choice of
// a multi-value filter window.
//
// The user's choice outlives the values of one result, so that it means the
// same rows whatever result the list shows (a list of another period holds
// other values): a value the user ticked or unticked keeps its tick, also
// while a result lacks it and when it comes back; a value the user never
// decided on is ticked when the choice was "all values except those left
// out" and unticked when it was "only the values chosen". Which of the two
// the user meant is read from each change of the ticks: more values ticked
// than unticked is the first, otherwise the second; ticking every value
// drops the choice. Until the first change every value takes the default
// that SetItems gives an empty dictionary.
#include <QSet>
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

  // Replaces the items by the values, ticked by the user's choice; before
  // any choice an empty dictionary gives every value `defaultChecked`.
  void SetItems(const QStringList& values, bool defaultChecked);
  // Applies a saved state as the user's choice: `values` were the ticked
  // values (positive) or the unticked ones, out of `rows` values; values not
  // listed follow the majority of the saved ticks. Nothing when rows is
  // smaller than the number of values. Values are compared ignoring letter
  // case.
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

  // Rebuilds the lists of ticked and unticked values after the user changed
  // the items' ticks, and takes the ticks as the user's choice when they
  // changed since the items were filled, or when every value is ticked.
  void RebuildViews();
  // True while the choice lets every value through, in this result and any
  // other.
  bool LeavesOutNothing() const;

private:
  // The tick the choice gives a value.
  bool ChoiceFor(const QString& value) const;
  // Takes the items' ticks as the user's choice.
  void TakeChoice();
  // Notes the ticks as the choice gave them, and rebuilds the views.
  void Applied();

  std::vector<TItem> FItems;
  QStringList FChecked;
  QStringList FUnchecked;
  // The user's choice: the tick of a value never decided on, and the values
  // (lower-cased) whose tick is the other one. FChosen: the user has chosen.
  bool FChosen = false;
  bool FOthersChecked = true;
  QSet<QString> FExceptions;
  // The ticks as the items were filled or last taken.
  std::vector<bool> FApplied;
};
