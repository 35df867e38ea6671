#pragma once
// TListBoolFilterWnd: a yes/no column filter for a column of yes/no values
// given as numbers (any non-zero number is yes): the description line above,
// the choice NIE or TAK and the on/off button SBCheck. Its value is "1" for
// TAK and "0" for NIE; the other answer is its one excluded value. A filter
// that is off shows no answer: switching it off clears the answer, switching
// it on with none chosen takes TAK, and choosing an answer switches it on.
// Nothing here throws.
#include "gui/framework/lists/ListFilter.h"

class QComboBox;
class QLabel;
class QToolButton;

class TListBoolFilterWnd : public TListFilterBaseFrame {
  Q_OBJECT
public:
  explicit TListBoolFilterWnd(QWidget* parent = nullptr);

  bool IsFilterOn() const override;
  void SetFilterOn(bool on) override;
  int GetValueCount() const override { return 1; }
  QString GetValue(int index) const override;
  int GetExcludedValueCount() const override { return 1; }
  QString GetExcludedValue(int index) const override;
  void SetReadOnly(bool readOnly) override;
  QString GetDescription() const override;
  void SetDescription(const QString& text) override;
  void LoadColumnValues(const TSelectResult&, std::int32_t) override {}
  // TAK for a text reading as a non-zero number, else NIE; fires FOnChange.
  // The filter stays on or off as it was.
  void SetValue(const QString& text) override;
  void ClearValue() override {}

  QLabel* LDescription = nullptr;
  QComboBox* CBOptions = nullptr;
  QToolButton* SBCheck = nullptr;

private:
  void CBOptionsSelect();
  void SBCheckClick();
};
