#include "gui/records/RecalculateDepreciationWnd.h"

#include "foundation/GuiTalvero.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TRecalculateDepreciationWnd::TRecalculateDepreciationWnd(QWidget* parent)
  : TAsksBeforeDropping(parent)
{
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                 Qt::MSWindowsFixedSizeDialogHint);
  LMonth = MakeComponent<QLabel>(this, "LMonth");
  CBMonth = MakeComponent<QComboBox>(this, "CBMonth");
  // The month names come with the language texts; numbers until then.
  for (int month = 1; month <= 12; ++month) CBMonth->addItem(QString::number(month));
  CBMonth->setCurrentIndex(0);
  CBMonth->setMinimumWidth(140);
  LMonth->setBuddy(CBMonth);
  LImprovement = MakeComponent<QLabel>(this, "LImprovement");
  LImprovement->setWordWrap(true);
  LImprovement->setFixedWidth(380);
  BNext = MakeComponent<QPushButton>(this, "BNext");
  BNext->setDefault(true);
  BCancel = MakeComponent<QPushButton>(this, "BCancel");

  auto* month = new QHBoxLayout();
  month->addWidget(LMonth);
  month->addWidget(CBMonth, 1);
  auto* buttons = new QHBoxLayout();
  buttons->addStretch(1);
  buttons->addWidget(BNext);
  buttons->addWidget(BCancel);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(month);
  layout->addWidget(LImprovement);
  layout->addSpacing(8);
  layout->addLayout(buttons);
  layout->setSizeConstraint(QLayout::SetFixedSize);
  setTabOrder(CBMonth, BNext);
  setTabOrder(BNext, BCancel);

  connect(BNext, &QPushButton::clicked, this, [this] { SetModalResult(mrOk); });
  connect(BCancel, &QPushButton::clicked, this, [this] { SetModalResult(mrCancel); });
  InitForm();
}

int TRecalculateDepreciationWnd::GetFirstMonth() const
{
  return CBMonth->currentIndex() + 1;
}

void TRecalculateDepreciationWnd::SetFirstMonth(int month)
{
  if (month >= 1 && month <= 12) CBMonth->setCurrentIndex(month - 1);
}

void TRecalculateDepreciationWnd::SetImprovementNoteShown(bool shown)
{
  LImprovement->setVisible(shown);
}

void TRecalculateDepreciationWnd::FormShow()
{
  // The note's lines, as its text came with the language texts: a fixed
  // size dialog does not ask a wrapped label for its height.
  LImprovement->setMinimumHeight(LImprovement->heightForWidth(LImprovement->maximumWidth()));
  CenterOnDesktop();
  CBMonth->setFocus();
}
