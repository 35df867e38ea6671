#pragma once
// TFixedAssetPrintSettingsWnd: asks whether the card of a fixed asset is
// printed with the depreciation plan of a year (1900 to 2100, the current
// year when the dialog is made, typed or stepped) or without a plan. Made
// once, it keeps the choice between uses. "Dalej >>" refuses a typed text
// that is no such year, naming the field, and otherwise only closes the
// dialog; the owner reads GetScheduleYear after it.
#include "foundation/BaseForm.h"

#include <cstdint>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;

class TFixedAssetPrintSettingsWnd : public TBaseForm {
  Q_OBJECT
public:
  explicit TFixedAssetPrintSettingsWnd(QWidget* parent = nullptr);

  // --- in slot order
  // The year of the plan to print; 0 for a card without a plan.
  virtual std::uint32_t GetScheduleYear() const;
  // The year takes input only while the plan is printed.
  virtual void UpdateControls();

  QRadioButton* RBIncludeSchedule = nullptr;
  QRadioButton* RBNoSchedule = nullptr;
  QLabel* LYear = nullptr;
  QSpinBox* UDYear = nullptr;  // with its edit EYear
  QLineEdit* EYear = nullptr;
  QPushButton* BNext = nullptr;
  QPushButton* BCancel = nullptr;

protected:
  void FormShow() override;

private:
  void RBIncludeScheduleClick();
};
