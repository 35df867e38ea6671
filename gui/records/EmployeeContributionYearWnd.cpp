#include "gui/records/EmployeeContributionYearWnd.h"
#include "gui/framework/dialogs/YearBox.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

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

void TEmployeeContributionYearWnd::BOKClick()
{
  if (!DialogControls::CheckYearBoxes(this)) return;
  if (OnCheckYear && !OnCheckYear(GetYear())) {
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
