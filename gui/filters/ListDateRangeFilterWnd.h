#pragma once
// TListDateRangeFilterWnd: a column filter of two dates, from and to, both
// included (attached with the date-range kind): the description line above,
// two date frames separated by "::" and the on/off button SBCheck. A new
// window covers today alone. Its values are the earlier and the later date
// as "yyyy-mm-dd", whichever frame holds which. Nothing here throws.
#include "gui/framework/lists/ListFilter.h"

class QLabel;
class QToolButton;
class TTDateFrame;

class TListDateRangeFilterWnd : public TListFilterBaseFrame {
  Q_OBJECT
public:
  explicit TListDateRangeFilterWnd(QWidget* parent = nullptr);

  bool IsFilterOn() const override;
  void SetFilterOn(bool on) override;
  int GetValueCount() const override { return 2; }
  QString GetValue(int index) const override;
  int GetExcludedValueCount() const override { return 0; }
  QString GetExcludedValue(int) const override { return {}; }
  void SetReadOnly(bool readOnly) override;
  QString GetDescription() const override;
  void SetDescription(const QString& text) override;
  void LoadColumnValues(const TSelectResult&, std::int32_t) override {}
  // "from;to": both dates set and FOnChange fired; a text without ";"
  // changes nothing.
  void SetValue(const QString& text) override;
  void ClearValue() override {}

  // The change handler of both date frames: re-filters while on.
  virtual void DateChanged();

  QLabel* LDescription = nullptr;
  TTDateFrame* StartDate = nullptr;
  QLabel* Label1 = nullptr;
  TTDateFrame* EndDate = nullptr;
  QToolButton* SBCheck = nullptr;

private:
  void SBCheckClick();
};
