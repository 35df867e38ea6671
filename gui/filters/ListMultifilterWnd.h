#pragma once
// TListMultifilterWnd: the multi-value column filter of a list's filter
// panel: the description line above, a read-only summary of the ticked
// values (it takes no focus and no typing: a click on it opens the picker,
// as the button beside it does), a button that opens the value picker and
// the on/off button SBCheck, down exactly while the filter is on. Choosing
// values in the picker (or SetValue) switches the filter on; while it is off
// the summary is empty and the ticks are kept for when it is switched on
// again. A filter with no value ticked filters nothing and is off: the values
// of a fresh window start unticked, and switching it on then opens the
// picker first. The ticks survive reloads by the rule of TMultifilterDict
// (the choice means the same rows in every result).
//
// TListMultifilterFrame holds one on a list's panel (the frame owns its
// window, which fills it). Nothing here throws.
#include "gui/framework/lists/ListFilter.h"
#include "gui/framework/lists/MultifilterDict.h"

#include <QFrame>

class QLabel;
class QLineEdit;
class QToolButton;

class TListMultifilterWnd : public TListFilterBaseFrame {
  Q_OBJECT
public:
  explicit TListMultifilterWnd(QWidget* parent = nullptr);

  bool IsFilterOn() const override;
  void SetFilterOn(bool on) override;
  // The ticked values.
  int GetValueCount() const override;
  QString GetValue(int index) const override;
  // The unticked values.
  int GetExcludedValueCount() const override;
  QString GetExcludedValue(int index) const override;
  void SetReadOnly(bool readOnly) override;
  QString GetDescription() const override;
  void SetDescription(const QString& text) override;
  void LoadColumnValues(const TSelectResult& result, std::int32_t columnId) override;
  // Ticks the value (adding it when the column lacks it) and switches the
  // filter on; fires FOnChange.
  void SetValue(const QString& text) override;
  // Unticks every value, which leaves the filter off; fires nothing.
  void ClearValue() override;

  // Replaces the values, keeping the ticks; fires nothing.
  virtual void SetItems(const QStringList& values);

  // Opens the picker below SBSelect; on OK the list is filtered again.
  void SBSelectClick();

  TMultifilterDict& Dict() { return FDict; }

  QLabel* LDescription = nullptr;
  QLineEdit* EValues = nullptr;
  QToolButton* SBSelect = nullptr;
  QToolButton* SBCheck = nullptr;

protected:
  // A click on the summary opens the picker.
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  // While on, the first ticked value's caption followed by " ...";
  // otherwise nothing.
  void UpdateSummary();
  void SBCheckClick();

  TMultifilterDict FDict;
};

class TListMultifilterFrame : public QFrame {
  Q_OBJECT
public:
  explicit TListMultifilterFrame(QWidget* parent = nullptr);
  TListMultifilterWnd* GetFilterWnd() const { return FFilterWnd; }

private:
  TListMultifilterWnd* FFilterWnd = nullptr;
};
