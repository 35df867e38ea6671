#include "gui/records/EmployeeContributionYearWnd.h"
#include "gui/framework/dialogs/YearBox.h"
#include "gui/ledger/LawPeriodTexts.h"
#include "ledger/LawPeriod.h"
#include "ledger/PayrollRates.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <cstdint>

TEmployeeContributionYearWnd::TEmployeeContributionYearWnd(QWidget* parent)
  : TAsksBeforeDropping(parent)
{
  setWindowFlag(Qt::Tool);
  Label1 = MakeComponent<QLabel>(this, "Label1");
  UDYear = MakeComponent<TYearBox>(this, "UDYear");
  EYear = UDYear->findChild<QLineEdit*>();
  EYear->setObjectName(QStringLiteral("EYear"));
  Label1->setBuddy(UDYear);
  BOK = MakeComponent<QPushButton>(this, "BOK");
  BOK->setDefault(true);
  BCancel = MakeComponent<QPushButton>(this, "BCancel");

  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(BOK);
  buttons->addWidget(BCancel);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Label1);
  layout->addWidget(UDYear, 0, Qt::AlignHCenter);
  layout->addLayout(buttons);
  setTabOrder(UDYear, BOK);
  // Wide enough for the caption in the window's title bar.
  setMinimumWidth(380);
  setTabOrder(BOK, BCancel);

  connect(BOK, &QPushButton::clicked, this, &TEmployeeContributionYearWnd::BOKClick);
  connect(BCancel, &QPushButton::clicked, this, &TEmployeeContributionYearWnd::BCancelClick);
  InitForm();
}

int TEmployeeContributionYearWnd::GetYear() const
{
  return UDYear->value();
}

int TEmployeeContributionYearWnd::GetMinYear() const
{
  return UDYear->minimum();
}

void TEmployeeContributionYearWnd::SetYears(int first, int last, int proposed)
{
  UDYear->SetYears(first, last, proposed);
}

void TEmployeeContributionYearWnd::FormShow()
{
  // The dialog is used again and again: a button that had the focus the
  // last time must not take the digits typed now.
  UDYear->setFocus();
}

bool TEmployeeContributionYearWnd::CheckPayrollRules(int year) const
{
  if (Zkdataspace::HasPayrollRulesForYear(static_cast<std::uint32_t>(year))) return true;
  ShowOutsideLaw(Zkdataspace::PayrollRulesPeriod(), "PAYROLLMESSAGES", "NoPayrollRulesYear", QString::number(year));
  return false;
}

void TEmployeeContributionYearWnd::BOKClick()
{
  if (!DialogControls::CheckYearBoxes(this)) return;
  if (!CheckPayrollRules(GetYear()) || (OnCheckYear && !OnCheckYear(GetYear()))) {
    UDYear->setFocus();
    UDYear->selectAll();
    return;
  }
  SetModalResult(mrOk);
}

void TEmployeeContributionYearWnd::BCancelClick()
{
  SetModalResult(mrCancel);
}
