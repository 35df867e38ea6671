#pragma once
// TSmartListDateFrame: the editor of the grid's date cells: the date as text
// beside a calendar button, and optionally a toggle that shows the date as a
// month and year ("continuous"). Setting Date reports the date every time,
// changed or not; a date picked in the calendar window reports it too.
#include "foundation/DateTime.h"

#include <QFrame>

#include <functional>

class QLabel;
class QToolButton;
class TSmartListDateFrame;

using TOnDateChange = std::function<void(TSmartListDateFrame* ASender, TDateTime ADate)>;

class TSmartListDateFrame : public QFrame {
  Q_OBJECT
public:
  explicit TSmartListDateFrame(QWidget* parent = nullptr);

  virtual void SetDate(TDateTime value);
  virtual void SetContinuous(bool value);
  // Empty for the empty date; month and year when continuous; else the
  // short date.
  virtual QString FormatDate(TDateTime value) const;
  virtual void SetAlignment(Qt::Alignment value);
  void SetShowContinuous(bool value);
  void Enable(bool AEnable);
  void SBDateOfSaleClick();
  void SBContinuousClick();

  TDateTime Date() const { return FDate; }
  bool Continuous() const { return FContinuous; }
  Qt::Alignment Alignment() const { return FAlignment; }
  bool ShowContinuous() const { return FShowContinuous; }
  TOnDateChange OnDateChange;

  QLabel* DatePanel = nullptr;
  QToolButton* SBDateOfSale = nullptr;
  QToolButton* SBContinuous = nullptr;

protected:
  void resizeEvent(QResizeEvent* event) override;

private:
  void UpdateInterface();

  TDateTime FDate;
  bool FContinuous = false;
  Qt::Alignment FAlignment = Qt::AlignLeft;
  bool FShowContinuous = false;
  bool FClearing = false;
};
