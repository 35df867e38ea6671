/*
 * Shows a date and time as text in a label beside a button that opens a picker window. SetDate
 * stores the value, rewrites the label through Format and then raises OnDateChange. The button
 * hands the same field and label to the picker and raises the event itself when the pick succeeds.
 */
#include "gui/framework/grid/SmartListDateTimeFrame.h"

#include "foundation/BaseForm.h"
#include "foundation/Clock.h"
#include "foundation/DateTimeText.h"
#include "foundation/FormatSettings.h"
#include "gui/framework/grid/SmartListTimeCalendarWnd.h"
#include "gui/framework/grid/internal/GridGlyphs.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>

TSmartListDateTimeFrame::TSmartListDateTimeFrame(QWidget* parent)
  : QFrame(parent), FDate(Now())
{
  setObjectName(QStringLiteral("SmartListDateTimeFrame"));
  setAutoFillBackground(true);
  DatePanel = MakeComponent<QLabel>(this, "DatePanel");
  QFont font(QStringLiteral("Arial"));
  font.setPointSize(8);
  DatePanel->setFont(font);
  QPalette palette = DatePanel->palette();
  palette.setColor(QPalette::WindowText, QColor(0, 0, 128));
  DatePanel->setPalette(palette);
  SBDate = MakeDateFrameButton(this, "SBDate", true);
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(1);
  layout->addWidget(DatePanel, 1);
  layout->addWidget(SBDate);
  const int side = ButtonSide(this);
  resize(145, side);
  connect(SBDate, &QToolButton::clicked, this, &TSmartListDateTimeFrame::SBDateClick);
}

QString TSmartListDateTimeFrame::Format(TDateTime value) const
{
  // Zero counts as no date and gives a wholly empty text, without the blanks added below.
  if (value == 0) return QString();
  return u' ' + FormatDateTime(TFormatSettings::Current().ShortDateFormat, value) + u' '
         + FormatDateTime(QStringLiteral("hh:nn"), value);
}

void TSmartListDateTimeFrame::SetDate(TDateTime value)
{
  FDate = value;
  DatePanel->setText(Format(value));
  if (OnDateChange) OnDateChange(this, value);
}

void TSmartListDateTimeFrame::SetAlignment(Qt::Alignment value)
{
  // The field keeps the value as given; vertical centring is added for the label only.
  FAlignment = value;
  DatePanel->setAlignment(value | Qt::AlignVCenter);
}

void TSmartListDateTimeFrame::Enable(bool AEnable)
{
  DatePanel->setEnabled(AEnable);
  SBDate->setEnabled(AEnable);
}

void TSmartListDateTimeFrame::SBDateClick()
{
  // The pick comes first in the condition, so the window opens even when no handler is set.
  if (GetSmartListTimeCalendarWnd()->PickDateTimeToEditField(FDate, DatePanel) && OnDateChange)
    OnDateChange(this, FDate);
  update();
}
