/*
 * Turns two date frames and a toggle button into an ordered pair of database date texts for the
 * list's filter. An edit in either frame runs DateChanged, which passes the change on only while
 * the button is down and both frames hold a valid date. A click on the button passes it on in
 * either direction. The values are read from the frames at each call, so no copy of the range has
 * to be kept in step.
 */
#include "gui/filters/ListDateRangeFilterWnd.h"

#include "gui/filters/internal/FilterControls.h"
#include "gui/framework/frames/TDateFrame.h"
#include "foundation/BaseForm.h"
#include "foundation/Clock.h"
#include "foundation/StorageTexts.h"
#include "foundation/StrUtils.h"

#include <QGridLayout>
#include <QLabel>
#include <QToolButton>

#include <algorithm>
#include <vector>

TListDateRangeFilterWnd::TListDateRangeFilterWnd(QWidget* parent)
  : TListFilterBaseFrame(parent)
{
  setObjectName(QStringLiteral("ListDateRangeFilterWnd"));
  FAllowExclusionTest = false;
  LDescription = FilterControls::MakeDescription(this, "LISTDATERANGEFILTERWND");
  StartDate = MakeComponent<TTDateFrame>(this, "StartDate");
  Label1 = MakeComponent<QLabel>(this, "Label1");
  Label1->setText(QStringLiteral("::"));
  EndDate = MakeComponent<TTDateFrame>(this, "EndDate");
  SBCheck = FilterControls::MakeCheckButton(this);
  LDescription->setBuddy(StartDate);
  // Read once, so that both frames start on the same day even when midnight passes between them.
  const TDateTime today = Date();
  for (TTDateFrame* frame : {StartDate, EndDate}) {
    frame->SetEditable(true);
    frame->SetDate(today);
    // Hooked up after SetDate, so the first fill of a frame cannot reach DateChanged.
    frame->OnChange = [this](TTDateFrame*) { DateChanged(); };
  }

  auto* layout = new QGridLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setHorizontalSpacing(2);
  layout->setVerticalSpacing(1);
  layout->addWidget(LDescription, 0, 0, 1, 4);
  layout->addWidget(StartDate, 1, 0);
  layout->addWidget(Label1, 1, 1);
  layout->addWidget(EndDate, 1, 2);
  layout->addWidget(SBCheck, 1, 3);
  layout->setColumnStretch(0, 1);
  layout->setColumnStretch(2, 1);
  setFocusProxy(StartDate);
  connect(SBCheck, &QToolButton::clicked, this, &TListDateRangeFilterWnd::SBCheckClick);
}

bool TListDateRangeFilterWnd::IsFilterOn() const { return SBCheck->isChecked(); }

// Qt sends clicked for the user's click but not for setChecked, so SBCheckClick does not run from
// here.
void TListDateRangeFilterWnd::SetFilterOn(bool on) { SBCheck->setChecked(on); }

// The dates are ordered on reading and the frames stay as filled: with 2024-03-31 in StartDate and
// 2024-03-01 in EndDate, index 0 gives "2024-03-01" and index 1 "2024-03-31".
QString TListDateRangeFilterWnd::GetValue(int index) const
{
  const TDateTime start = StartDate->GetDate();
  const TDateTime end = EndDate->GetDate();
  if (index == 0) return QString::fromLatin1(DateToDbStr(std::min(start, end)));
  if (index == 1) return QString::fromLatin1(DateToDbStr(std::max(start, end)));
  return {};
}

void TListDateRangeFilterWnd::SetReadOnly(bool readOnly)
{
  FReadOnly = readOnly;
  LDescription->setEnabled(!readOnly);
  StartDate->SetEnabled(!readOnly);
  EndDate->SetEnabled(!readOnly);
  SBCheck->setEnabled(!readOnly);
}

QString TListDateRangeFilterWnd::GetDescription() const { return LDescription->text(); }

void TListDateRangeFilterWnd::SetDescription(const QString& text) { LDescription->setText(text); }

void TListDateRangeFilterWnd::SetValue(const QString& text)
{
  std::vector<QString> parts;
  if (SplitString(u';', text, parts) < 2) return;
  StartDate->SetDate(DbStrToDate(parts[0]));
  EndDate->SetDate(DbStrToDate(parts[1]));
  DoChange();
}

void TListDateRangeFilterWnd::DateChanged()
{
  // A date being typed filters once it reads as a date.
  if (IsFilterOn() && StartDate->IsDateValid() && EndDate->IsDateValid()) DoChange();
}

void TListDateRangeFilterWnd::SBCheckClick() { DoChange(); }
