#include "gui/framework/frames/TDateFrame.h"

#include "foundation/BaseForm.h"
#include "foundation/CalendarWnd.h"
#include "foundation/Clock.h"
#include "foundation/DateTimeText.h"
#include "foundation/FormatSettings.h"
#include "foundation/GuiTalvero.h"
#include "foundation/MessageBoxes.h"
#include "gui/framework/dialogs/DialogControls.h"
#include "gui/framework/edit/NumberEdit.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPalette>
#include <QStyle>
#include <QToolButton>

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

// Resets a flag however the block is left.
struct TFlagGuard {
  explicit TFlagGuard(bool& flag) : Flag(flag) { Flag = true; }
  ~TFlagGuard() { Flag = false; }
  bool& Flag;
};

} // namespace

TTDateFrame::TTDateFrame(QWidget* parent)
  : QFrame(parent),
    FDate(Now())
{
  setObjectName(QStringLiteral("TDateFrame"));
  EDate = MakeComponent<QLineEdit>(this, "EDate");
  EDate->setMinimumWidth(79);
  BChange = DialogControls::MakeToolButton(this, "BChange", "x-office-calendar", QStyle::SP_FileDialogDetailedView);
  BChange->setFocusPolicy(Qt::TabFocus);
  BClear = DialogControls::MakeToolButton(this, "BClear", "edit-clear", QStyle::SP_DialogResetButton);
  BClear->setFocusPolicy(Qt::TabFocus);
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(1);
  layout->addWidget(EDate, 1);
  layout->addWidget(BChange);
  layout->addWidget(BClear);
  setFocusProxy(EDate);
  connect(EDate, &QLineEdit::textChanged, this, &TTDateFrame::EDateChange);
  connect(BChange, &QToolButton::clicked, this, &TTDateFrame::BChangeClick);
  connect(BClear, &QToolButton::clicked, this, &TTDateFrame::BClearClick);
  ArrangeControls();
}

void TTDateFrame::SetDate(TDateTime date)
{
  {
    TFlagGuard setting(FSettingDate);
    FDate = date;
    FDateValid = true;
    FOutOfRange = false;
    EDate->setText(date == 0 ? QString() : FormatDateTime(TFormatSettings::Current().ShortDateFormat, date));
  }
  ArrangeControls();
}

void TTDateFrame::SetEditable(bool value)
{
  if (value == FEditable) return;
  FEditable = value;
  ArrangeControls();
}

void TTDateFrame::ArrangeControls()
{
  // The layout keeps the clear button at the right edge and the calendar
  // button directly left of it, or at the edge when the clear button is hidden.
  BClear->setVisible(FShowClear);
  EDate->setReadOnly(!FEditable);
  ShowValidity();
}

void TTDateFrame::SetShowClear(bool value)
{
  FShowClear = value;
  ArrangeControls();
}

void TTDateFrame::SetRange(TDateTime first, TDateTime last)
{
  FRanged = true;
  FFirst = std::floor(first);
  FLast = std::floor(last);
}

TDateTime TTDateFrame::LastInRange() const
{
  return FLast == 0 ? std::floor(Now()) : FLast;
}

bool TTDateFrame::InRange(TDateTime date) const
{
  if (!FRanged || date == 0) return true;
  const TDateTime day = std::floor(date);
  return day >= FFirst && day <= LastInRange();
}

void TTDateFrame::SetEnabled(bool value)
{
  setEnabled(value);
  EDate->setEnabled(value);
  BChange->setEnabled(value);
  BClear->setEnabled(value);
}

void TTDateFrame::resizeEvent(QResizeEvent* event)
{
  QFrame::resizeEvent(event);
  ArrangeControls();
}

void TTDateFrame::EDateChange()
{
  if (!FEditable || FSettingDate) return;
  const QString text = EDate->text().trimmed();
  TDateTime typed = 0;
  FOutOfRange = false;
  if (text.isEmpty()) {
    FDate = 0;
    FDateValid = true;
  } else if (TryStrToDate(text, typed) && InRange(typed)) {
    FDate = typed;
    FDateValid = true;
  } else {
    // A date outside the range is no more taken than text that is no date.
    FOutOfRange = TryStrToDate(text, typed);
    FDateValid = false;
  }
  ShowValidity();
  if (OnChange) OnChange(this);
}

QString TTDateFrame::ErrorText() const
{
  if (FDateValid) return {};
  if (FOutOfRange) {
    const QString format = TFormatSettings::Current().ShortDateFormat;
    return LngTextWithArgs("DATEFRAME", "DateOutOfRange",
                           {FieldLabelText(*this, {EDate}), EDate->text().trimmed(), FormatDateTime(format, FFirst),
                            FormatDateTime(format, LastInRange())});
  }
  const QString example = FormatDateTime(TFormatSettings::Current().ShortDateFormat, Now());
  return VRT_LngStrW("DATEFRAME", "InvalidDate",
                     VRT_StrArgsW(FieldLabelText(*this, {EDate}), EDate->text().trimmed(), example), 3);
}

TDateTime TTDateFrame::CalendarStart() const
{
  // The typed date moved into the range, when that keeps it in its month.
  const TDateTime today = std::floor(Now());
  TDateTime typed = 0;
  if (!TryStrToDate(EDate->text().trimmed(), typed)) return today;
  const TDateTime day = std::floor(typed);
  const TDateTime start = FRanged ? std::clamp(day, FFirst, std::max(FFirst, LastInRange())) : day;
  const QDate shown = DateTimeToQDate(start);
  const QDate asTyped = DateTimeToQDate(day);
  const bool sameMonth = shown.year() == asTyped.year() && shown.month() == asTyped.month();
  return sameMonth && InRange(start) ? start : today;
}

void LimitToBirthDates(TTDateFrame& frame)
{
  frame.SetRange(EncodeDate(1900, 1, 1), 0);
}

bool CheckDateFrames(QWidget* owner)
{
  if (owner == nullptr) return true;
  for (TTDateFrame* frame : owner->findChildren<TTDateFrame*>()) {
    if (!frame->isEnabled() || !frame->IsEditable() || frame->IsDateValid()) continue;
    ShowFieldPage(owner, frame);
    ErrorMsg(frame->ErrorText());
    frame->EDate->setFocus();
    frame->EDate->selectAll();
    return false;
  }
  return true;
}

void TTDateFrame::ShowValidity()
{
  // Only the enabled look is the frame's own: a read-only field on the
  // button colour, an invalid date in red. The disabled look stays the
  // style's, so the field greys with its label whatever state it was in
  // when its date was set.
  const QPalette own = palette();
  QPalette look = own;
  for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
    look.setColor(group, QPalette::Base, FEditable ? QColor(Qt::white) : own.color(group, QPalette::Button));
    if (!FDateValid) look.setColor(group, QPalette::Text, QColor(Qt::red));
  }
  EDate->setPalette(look);
}

void TTDateFrame::BChangeClick()
{
  TFlagGuard setting(FSettingDate);
  std::unique_ptr<TCalendarWnd> own;
  TCalendarWnd* calendar = CalendarWnd;
  if (calendar == nullptr) {
    own = std::make_unique<TCalendarWnd>(window());
    calendar = own.get();
  }
  TDateTime date = FDate == 0 ? Now() : FDate;
  // Text the field does not take (no date, or a date outside the range) is
  // no day to offer: the last date the field took stands behind it, and
  // writing that back would put in a day nobody typed or picked.
  const bool held = FDateValid && InRange(FDate);
  if (!(held ? calendar->PickDateToEditField(date, EDate)
             : calendar->PickNewDateToEditField(CalendarStart(), date, EDate)))
    return;
  FOutOfRange = !InRange(date);
  FDateValid = !FOutOfRange;
  if (FDateValid) FDate = date;
  ShowValidity();
  if (OnChange) OnChange(this);
}

void TTDateFrame::BClearClick()
{
  SetDate(0);
}
