#pragma once
// TSmartListDateTimeFrame: the editor of the grid's date-time cells: the date
// and time as text beside a button that opens the date and time window.
// Setting Date reports it every time, changed or not.
#include "foundation/DateTime.h"

#include <QFrame>

#include <functional>

class QLabel;
class QToolButton;
class TSmartListDateTimeFrame;

using TOnDateTimeChange = std::function<void(TSmartListDateTimeFrame* ASender, TDateTime ADateTime)>;

class TSmartListDateTimeFrame : public QFrame {
  Q_OBJECT
public:
  explicit TSmartListDateTimeFrame(QWidget* parent = nullptr);

  virtual void SetDate(TDateTime value);
  // Empty for 0; else a blank, the short date, a blank and "hh:nn".
  virtual QString Format(TDateTime value) const;
  virtual void SetAlignment(Qt::Alignment value);
  void Enable(bool AEnable);
  void SBDateClick();

  TDateTime Date() const { return FDate; }
  Qt::Alignment Alignment() const { return FAlignment; }
  TOnDateTimeChange OnDateChange;

  QLabel* DatePanel = nullptr;
  QToolButton* SBDate = nullptr;

private:
  TDateTime FDate;
  Qt::Alignment FAlignment = Qt::AlignLeft;
};
