#pragma once
// TListFilterWnd: the everyday single-value column filter of the list
// windows: a description line, a drop-down list of the values the column
// holds in the current result, and the on/off button SBCheck. Picking a
// value (or typing its first letters) switches the filter on and filters by
// it; in the editable mode the user types a text that rows must contain
// instead, the list re-filtered at every keystroke, and an emptied text
// switches the filter off. A filter that is off shows no value: switching it
// off clears the value, switching it on with none chosen takes the first.
// Values are kept as Unicode text.
//
// TListFilterFrame holds one such window on a list's filter panel: the frame
// owns its window, which fills it. Nothing here throws.
#include "gui/framework/lists/ListFilter.h"

#include <QFrame>

class QComboBox;
class QLabel;
class QToolButton;

class TListFilterWnd : public TListFilterBaseFrame {
  Q_OBJECT
public:
  explicit TListFilterWnd(QWidget* parent = nullptr);

  // On while SBCheck is down.
  bool IsFilterOn() const override;
  // Puts SBCheck down or up; fires nothing.
  void SetFilterOn(bool on) override;
  int GetValueCount() const override { return 1; }
  // Index 0: the typed text (editable), else the selected item's text, empty
  // when none is selected. Other indexes: empty.
  QString GetValue(int index) const override;
  int GetExcludedValueCount() const override { return 0; }
  QString GetExcludedValue(int) const override { return {}; }
  void SetReadOnly(bool readOnly) override;
  QString GetDescription() const override;
  void SetDescription(const QString& text) override;
  // The column's distinct values become the items (SetItems).
  void LoadColumnValues(const TSelectResult& result, std::int32_t columnId) override;
  // Selects the first item equal to the text (letter case counts), appending
  // it when none is; fires FOnChange.
  void SetValue(const QString& text) override;
  // Nothing selected; fires nothing.
  void ClearValue() override;

  // Replaces the items. A value chosen while the filter is on stays chosen
  // (appended when the new items lack it) without re-filtering the list;
  // otherwise a pick-only list shows no value.
  virtual void SetItems(QStringList& items);
  // True: the user types a text that rows must contain; false: the user picks
  // a value that rows must equal.
  virtual void SetEditable(bool editable);
  virtual bool IsEditable() const;
  // The typed text, lower-cased, is not empty and occurs in an item.
  virtual bool HasMatchingItem() const;

  QLabel* LDescription = nullptr;
  QComboBox* CBDictionary = nullptr;
  QToolButton* SBCheck = nullptr;

protected:
  // Set while the window changes the combo itself, so that its change
  // events are not taken for the user's.
  bool FUpdating = false;

private:
  void SBCheckClick();
  void CBDictionarySelect();
  void CBDictionaryChange();
};

class TListFilterFrame : public QFrame {
  Q_OBJECT
public:
  explicit TListFilterFrame(QWidget* parent = nullptr);
  TListFilterWnd* GetFilterWnd() const { return FFilterWnd; }

private:
  TListFilterWnd* FFilterWnd = nullptr;
};
