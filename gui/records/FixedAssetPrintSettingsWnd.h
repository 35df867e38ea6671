#pragma once
// TFixedAssetPrintSettingsWnd: asks whether the card of a fixed asset is
// printed with the depreciation plan of a year (one of the plan's years,
// which the owner sets with the year it proposes; typed or stepped) or
// without a plan. Made once, it keeps the choice between uses. "Dalej >>"
// refuses a typed text that is no such year, naming the field and staying
// open, and otherwise only closes the dialog; the owner reads
// GetScheduleYear after it.
// Escape, its cancel button and the close box ask before they drop what
// was changed in it since it was shown (TAsksBeforeDropping).
#include "foundation/BaseForm.h"
#include "gui/framework/edit/DiscardAskingForm.h"

#include <cstdint>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class TYearBox;

class TFixedAssetPrintSettingsWnd : public TAsksBeforeDropping<TBaseForm> {
  Q_OBJECT
public:
  explicit TFixedAssetPrintSettingsWnd(QWidget* parent = nullptr);

  // --- in slot order
  // The year of the plan to print; 0 for a card without a plan.
  virtual std::uint32_t GetScheduleYear() const;
  // The year takes input only while the plan is printed.
  virtual void UpdateControls();
  // The plan's years and the one proposed (the nearer end of the years for
  // one outside them).
  void SetYears(int first, int last, int proposed);

  QRadioButton* RBIncludeSchedule = nullptr;
  QRadioButton* RBNoSchedule = nullptr;
  QLabel* LYear = nullptr;
  TYearBox* UDYear = nullptr;  // with its edit EYear
  QLineEdit* EYear = nullptr;
  QPushButton* BNext = nullptr;
  QPushButton* BCancel = nullptr;

protected:
  void FormShow() override;

private:
  void RBIncludeScheduleClick();
};
