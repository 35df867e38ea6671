/*
 * Shows a date as text in a label and lets the user change it through a calendar window or switch
 * the text to month and year. FDate, FContinuous and FShowContinuous hold the state; the setters
 * and the toggle change them and then call UpdateInterface, which rebuilds the label and toggle
 * from those fields. OnDateChange is raised by SetDate and by a successful pick, but not when only
 * the display mode changes.
 */
#include "gui/framework/grid/SmartListDateFrame.h"

#include "foundation/BaseForm.h"
#include "foundation/Clock.h"
#include "foundation/DateTimeText.h"
#include "foundation/DesignFont.h"
#include "foundation/DisplayTexts.h"
#include "foundation/FormatSettings.h"
#include "gui/framework/grid/SmartListCalendarWnd.h"
#include "gui/framework/grid/internal/GridGlyphs.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>

namespace {

// The look both date frames share: a navy text panel and flat square buttons.
QLabel* MakeDatePanel(QFrame* frame)
{
  auto* panel = MakeComponent<QLabel>(frame, "DatePanel");
  panel->setFont(DesignPixelFont(QStringLiteral("Arial"), 11));
  QPalette palette = panel->palette();
  palette.setColor(QPalette::WindowText, QColor(0, 0, 128));
  panel->setPalette(palette);
  panel->setAutoFillBackground(true);
  return panel;
}

}  // namespace

TSmartListDateFrame::TSmartListDateFrame(QWidget* parent)
  : QFrame(parent), FDate(Now())
{
  setObjectName(QStringLiteral("SmartListDateFrame"));
  setAutoFillBackground(true);
  DatePanel = MakeDatePanel(this);
  SBDateOfSale = MakeDateFrameButton(this, "SBDateOfSale", true);
  SBContinuous = MakeDateFrameButton(this, "SBContinuous", false);
  SBContinuous->setCheckable(true);
  SBContinuous->setText(QStringLiteral("M"));
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(DatePanel, 1);
  layout->addWidget(SBDateOfSale);
  layout->addWidget(SBContinuous);
  resize(145, SBDateOfSale->height());
  connect(SBDateOfSale, &QToolButton::clicked, this, &TSmartListDateFrame::SBDateOfSaleClick);
  connect(SBContinuous, &QToolButton::clicked, this, &TSmartListDateFrame::SBContinuousClick);
  // Comes last because it dereferences the label and the toggle. The virtual FormatDate call
  // inside it resolves to this class's version while the constructor runs.
  UpdateInterface();
}

void TSmartListDateFrame::SetDate(TDateTime value)
{
  FDate = value;
  UpdateInterface();
  // The handler runs after the field and the label are updated, so it can read the new date back
  // from the frame.
  if (OnDateChange) OnDateChange(this, value);
}

void TSmartListDateFrame::SetContinuous(bool value)
{
  if (value == FContinuous) return;
  FContinuous = value;
  UpdateInterface();
}

void TSmartListDateFrame::SetShowContinuous(bool value)
{
  if (value == FShowContinuous) return;
  FShowContinuous = value;
  UpdateInterface();
}

QString TSmartListDateFrame::FormatDate(TDateTime value) const
{
  if (value == 0) return QString();
  if (FContinuous) return DateToDisplayStr(value, true);
  return FormatDateTime(TFormatSettings::Current().ShortDateFormat, value);
}

void TSmartListDateFrame::SetAlignment(Qt::Alignment value)
{
  FAlignment = value;
  DatePanel->setAlignment(value | Qt::AlignVCenter);
}

void TSmartListDateFrame::Enable(bool AEnable)
{
  DatePanel->setEnabled(AEnable);
  SBDateOfSale->setEnabled(AEnable);
  SBContinuous->setEnabled(AEnable);
}

void TSmartListDateFrame::resizeEvent(QResizeEvent* event)
{
  UpdateInterface();
  QFrame::resizeEvent(event);
}

void TSmartListDateFrame::UpdateInterface()
{
  FClearing = true;
  SBContinuous->setVisible(FShowContinuous);
  SBContinuous->setChecked(FContinuous);
  DatePanel->setText(FormatDate(FDate));
  FClearing = false;
}

void TSmartListDateFrame::SBContinuousClick()
{
  if (FClearing) return;
  // A checkable button has already flipped itself when clicked arrives, so the field is flipped to
  // match and UpdateInterface then sets the button from it.
  FContinuous = !FContinuous;
  UpdateInterface();
}

void TSmartListDateFrame::SBDateOfSaleClick()
{
  // A successful pick is reported with FDate directly, so an override of SetDate is not called
  // from here.
  if (GetSmartListCalendarWnd()->PickDateToEditField(FDate, DatePanel) && OnDateChange) OnDateChange(this, FDate);
  update();
}
