/*
 * Asks for one year of a depreciation plan in a small dialog of fixed size. The owner sets the
 * range with SetYears, runs the dialog and reads GetYear after mrOk. OK closes it only when the
 * year box check and then ConfirmYear agree; the base dialog agrees to any year, and the derived
 * one asks when years would be skipped.
 */
#include "gui/records/FirstDepreciationYearWnd.h"

#include "foundation/Clock.h"
#include "foundation/GuiTalvero.h"
#include "foundation/MessageBoxes.h"
#include "gui/framework/dialogs/YearBox.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TFirstDepreciationYearWnd::TFirstDepreciationYearWnd(QWidget* parent)
  : TAsksBeforeDropping(parent)
{
  CreateComponents();
  InitForm();
}

void TFirstDepreciationYearWnd::CreateComponents()
{
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                 Qt::MSWindowsFixedSizeDialogHint);
  LInfo = MakeComponent<QLabel>(this, "LInfo");
  UDYear = MakeComponent<TYearBox>(this, "UDYear");
  // Only the current year is offered until the owner calls SetYears.
  UDYear->SetYears(YearOf(Date()), YearOf(Date()), YearOf(Date()));
  UDYear->setMinimumWidth(90);
  // This is the year box's own edit, so the box has to exist first.
  EYear = UDYear->findChild<QLineEdit*>();
  EYear->setObjectName(QStringLiteral("EYear"));
  LInfo->setBuddy(UDYear);
  BOK = MakeComponent<QPushButton>(this, "BOK");
  BOK->setDefault(true);
  BCancel = MakeComponent<QPushButton>(this, "BCancel");

  auto* year = new QHBoxLayout();
  year->addStretch(1);
  year->addWidget(UDYear);
  year->addStretch(1);
  auto* buttons = new QHBoxLayout();
  buttons->addStretch(1);
  buttons->addWidget(BOK);
  buttons->addWidget(BCancel);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(LInfo);
  layout->addLayout(year);
  layout->addSpacing(8);
  layout->addLayout(buttons);
  layout->setSizeConstraint(QLayout::SetFixedSize);
  setTabOrder(UDYear, BOK);
  setTabOrder(BOK, BCancel);

  connect(BOK, &QPushButton::clicked, this, [this] {
    // The order matters: ConfirmYear reads the year, so it is skipped when the check fails.
    if (DialogControls::CheckYearBoxes(this) && ConfirmYear()) SetModalResult(mrOk);
  });
  connect(BCancel, &QPushButton::clicked, this, [this] { SetModalResult(mrCancel); });
}

int TFirstDepreciationYearWnd::GetYear() const
{
  return UDYear->value();
}

int TFirstDepreciationYearWnd::GetMinYear() const
{
  return UDYear->minimum();
}

void TFirstDepreciationYearWnd::SetYears(int first, int last, int proposed)
{
  UDYear->SetYears(first, last, proposed);
}

bool TFirstDepreciationYearWnd::ConfirmYear()
{
  return true;
}

void TFirstDepreciationYearWnd::FormShow()
{
  CenterOnDesktop();
  UDYear->setFocus();
}

TNextDepreciationYearWnd::TNextDepreciationYearWnd(QWidget* parent)
  : TFirstDepreciationYearWnd(parent)
{
  // The base constructor's InitForm ran while the object was still of the base type; this call
  // runs as the derived one.
  InitForm();
}

bool TNextDepreciationYearWnd::ConfirmYear()
{
  // The years offered start with the one after the plan's last.
  const int next = GetMinYear();
  const int year = GetYear();
  if (year <= next) return true;
  // With 2025 offered first, choosing 2026 names 2025 alone, and choosing 2028 names 2025–2027.
  const QString skipped = year - 1 == next ? QString::number(next)
                                           : QString::number(next) + QChar(0x2013) + QString::number(year - 1);
  const QString chosen = QString::number(year);
  // For that last case the arguments are 2024, 2028, 2025–2027 and 2028.
  return CautiousConfirmMsg(LngTextWithArgs("FIXEDASSETWNDMESSAGES",
                                            year - 1 == next ? "SkippedYearPrompt" : "SkippedYearsPrompt",
                                            {QString::number(next - 1), chosen, skipped, chosen}));
}
