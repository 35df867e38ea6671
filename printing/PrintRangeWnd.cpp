/*
 * Asks whether to print all pages or a range between two page numbers. The radio buttons hold the
 * choice, the spin boxes hold the numbers and their limits, and no copy is kept beside them. A
 * caller sets the limits, shows the window modally and, after mrOk, reads PrintRange before using
 * the page numbers.
 */
#include "printing/PrintRangeWnd.h"

#include "foundation/GuiTalvero.h"
#include "foundation/MessageBoxes.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

TPrintRangeWnd* PrintRangeWnd = nullptr;

TPrintRangeWnd::TPrintRangeWnd(QWidget* parent)
  : TAsksBeforeDropping(parent)
{
  CreateComponents();
  ConnectEvents();
  // No toggle has reached RBClick yet, so this call disables the number fields to match the choice
  // of all pages.
  RBClick();
  InitForm();
}

void TPrintRangeWnd::CreateComponents()
{
  setWindowTitle(QStringLiteral("PrintRangeWnd"));
  RBAllPages = MakeComponent<QRadioButton>(this, "RBAllPages");
  RBAllPages->setText(QStringLiteral("RBAllPages"));
  RBAllPages->setChecked(true);
  RBPageNums = MakeComponent<QRadioButton>(this, "RBPageNums");
  RBPageNums->setText(QStringLiteral("RBPageNums"));
  LFrom = MakeComponent<QLabel>(this, "LFrom");
  LFrom->setText(QStringLiteral("LFrom"));
  LTo = MakeComponent<QLabel>(this, "LTo");
  LTo->setText(QStringLiteral("LTo"));
  // The loop goes over the addresses of the members, so that it can fill them in. Both boxes
  // accept only 1 until the caller sets the limits.
  for (QSpinBox** edit : {&EFrom, &ETo}) {
    *edit = MakeComponent<QSpinBox>(this, edit == &EFrom ? "EFrom" : "ETo");
    (*edit)->setRange(1, 1);
    (*edit)->setValue(1);
    (*edit)->setMinimumWidth(70);
  }
  LFrom->setBuddy(EFrom);
  LTo->setBuddy(ETo);
  BOK = MakeComponent<QPushButton>(this, "BOK");
  BOK->setText(QStringLiteral("BOK"));
  BOK->setDefault(true);
  BCancel = MakeComponent<QPushButton>(this, "BCancel");
  BCancel->setText(QStringLiteral("BCancel"));

  auto* numbers = new QHBoxLayout;
  numbers->addSpacing(20);
  numbers->addWidget(LFrom);
  numbers->addWidget(EFrom);
  numbers->addSpacing(8);
  numbers->addWidget(LTo);
  numbers->addWidget(ETo);
  numbers->addStretch();
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(BOK);
  buttons->addWidget(BCancel);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(RBAllPages);
  layout->addWidget(RBPageNums);
  layout->addLayout(numbers);
  layout->addSpacing(6);
  layout->addLayout(buttons);
  setTabOrder(RBAllPages, RBPageNums);
  setTabOrder(RBPageNums, EFrom);
  setTabOrder(EFrom, ETo);
  setTabOrder(ETo, BOK);
  setTabOrder(BOK, BCancel);
}

void TPrintRangeWnd::ConnectEvents()
{
  // A change of choice toggles both buttons and runs RBClick twice, which does no harm because it
  // only derives the enabled state from the buttons.
  connect(RBAllPages, &QRadioButton::toggled, this, &TPrintRangeWnd::RBClick);
  connect(RBPageNums, &QRadioButton::toggled, this, &TPrintRangeWnd::RBClick);
  connect(BOK, &QPushButton::clicked, this, &TPrintRangeWnd::BOKClick);
  connect(BCancel, &QPushButton::clicked, this, &TPrintRangeWnd::BCancelClick);
}

int TPrintRangeWnd::PrintRange() const { return RBPageNums->isChecked() ? prPageNums : prAllPages; }

// Any value other than prPageNums selects all pages. RBClick is called directly because checking a
// button that is already checked sends no signal.
void TPrintRangeWnd::SetPrintRange(int value)
{
  (value == prPageNums ? RBPageNums : RBAllPages)->setChecked(true);
  RBClick();
}

// Reading one box is enough, since the setters give both the same limits.
int TPrintRangeWnd::MinPage() const { return EFrom->minimum(); }
int TPrintRangeWnd::MaxPage() const { return EFrom->maximum(); }

void TPrintRangeWnd::SetMinPage(int value)
{
  EFrom->setMinimum(value);
  ETo->setMinimum(value);
}

// A number above the new limit is pulled down by the spin box: 8 becomes 5 when the maximum is set
// to 5.
void TPrintRangeWnd::SetMaxPage(int value)
{
  EFrom->setMaximum(value);
  ETo->setMaximum(value);
}

int TPrintRangeWnd::PageFrom() const { return EFrom->value(); }
void TPrintRangeWnd::SetPageFrom(int value) { EFrom->setValue(value); }
int TPrintRangeWnd::PageTo() const { return ETo->value(); }
void TPrintRangeWnd::SetPageTo(int value) { ETo->setValue(value); }

void TPrintRangeWnd::RBClick()
{
  const bool numbers = RBPageNums->isChecked();
  for (QWidget* control : {static_cast<QWidget*>(LFrom), static_cast<QWidget*>(EFrom), static_cast<QWidget*>(LTo),
                           static_cast<QWidget*>(ETo)})
    control->setEnabled(numbers);
}

void TPrintRangeWnd::BOKClick()
{
  // Equal numbers pass, so 3 to 3 prints one page. The order matters only when the range is in
  // use; on an error the window stays open with the focus on the first number.
  if (RBPageNums->isChecked() && EFrom->value() > ETo->value()) {
    ErrorMsg(VRT_LngStrW("PRINTING", "PrintRangeError"));
    EFrom->setFocus();
    return;
  }
  SetModalResult(mrOk);
}

void TPrintRangeWnd::BCancelClick()
{
  SetModalResult(mrCancel);
}
