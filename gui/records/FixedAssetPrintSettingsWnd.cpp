/*
 * Lets the user choose between a printout with the depreciation plan of one year and one without a
 * plan. The two radio buttons hold the choice, UpdateControls enables the year box to match, and
 * GetScheduleYear turns both into a single number. The owner calls SetYears before running the
 * dialog and reads the result after mrOk.
 */
#include "gui/records/FixedAssetPrintSettingsWnd.h"

#include "foundation/Clock.h"
#include "gui/framework/dialogs/YearBox.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

TFixedAssetPrintSettingsWnd::TFixedAssetPrintSettingsWnd(QWidget* parent)
  : TAsksBeforeDropping(parent)
{
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                 Qt::MSWindowsFixedSizeDialogHint);
  RBIncludeSchedule = MakeComponent<QRadioButton>(this, "RBIncludeSchedule");
  // Set before the first UpdateControls call, which reads it.
  RBIncludeSchedule->setChecked(true);
  RBNoSchedule = MakeComponent<QRadioButton>(this, "RBNoSchedule");
  LYear = MakeComponent<QLabel>(this, "LYear");
  UDYear = MakeComponent<TYearBox>(this, "UDYear");
  UDYear->SetYears(YearOf(Date()), YearOf(Date()), YearOf(Date()));
  UDYear->setMinimumWidth(90);
  EYear = UDYear->findChild<QLineEdit*>();
  EYear->setObjectName(QStringLiteral("EYear"));
  LYear->setBuddy(UDYear);
  BNext = MakeComponent<QPushButton>(this, "BNext");
  BNext->setDefault(true);
  BCancel = MakeComponent<QPushButton>(this, "BCancel");

  auto* schedule = new QHBoxLayout();
  schedule->addWidget(RBIncludeSchedule);
  schedule->addWidget(LYear);
  schedule->addWidget(UDYear);
  schedule->addStretch(1);
  auto* buttons = new QHBoxLayout();
  buttons->addStretch(1);
  buttons->addWidget(BNext);
  buttons->addWidget(BCancel);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(schedule);
  layout->addWidget(RBNoSchedule);
  layout->addSpacing(8);
  layout->addLayout(buttons);
  layout->setSizeConstraint(QLayout::SetFixedSize);
  // Puts the year between the two radio buttons, as the layout shows it, although it was created
  // after both.
  setTabOrder(RBIncludeSchedule, UDYear);
  setTabOrder(UDYear, RBNoSchedule);
  setTabOrder(RBNoSchedule, BNext);
  setTabOrder(BNext, BCancel);

  // Both buttons share one handler, since UpdateControls reads the state itself. A change made by
  // setChecked emits no clicked signal, so code doing that has to call UpdateControls too.
  connect(RBIncludeSchedule, &QRadioButton::clicked, this, &TFixedAssetPrintSettingsWnd::RBIncludeScheduleClick);
  connect(RBNoSchedule, &QRadioButton::clicked, this, &TFixedAssetPrintSettingsWnd::RBIncludeScheduleClick);
  connect(BNext, &QPushButton::clicked, this, [this] {
    if (DialogControls::CheckYearBoxes(this)) SetModalResult(mrOk);
  });
  connect(BCancel, &QPushButton::clicked, this, [this] { SetModalResult(mrCancel); });
  // No click has happened yet, so the first state is set here.
  UpdateControls();
  InitForm();
}

std::uint32_t TFixedAssetPrintSettingsWnd::GetScheduleYear() const
{
  // The disabled year box keeps its value, so the radio button decides whether that value counts.
  return RBIncludeSchedule->isChecked() ? static_cast<std::uint32_t>(UDYear->value()) : 0u;
}

void TFixedAssetPrintSettingsWnd::UpdateControls()
{
  const bool schedule = RBIncludeSchedule->isChecked();
  LYear->setEnabled(schedule);
  UDYear->setEnabled(schedule);
}

void TFixedAssetPrintSettingsWnd::SetYears(int first, int last, int proposed)
{
  UDYear->SetYears(first, last, proposed);
}

void TFixedAssetPrintSettingsWnd::RBIncludeScheduleClick()
{
  UpdateControls();
}

void TFixedAssetPrintSettingsWnd::FormShow()
{
  // The choice lasts from one showing to the next, so the focus below goes to whichever button is
  // checked.
  CenterOnDesktop();
  (RBIncludeSchedule->isChecked() ? RBIncludeSchedule : RBNoSchedule)->setFocus();
}
