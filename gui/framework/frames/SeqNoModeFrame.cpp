/*
 * Offers modes 0, 1 and 2 in a combo box where an item's row is the mode itself, so the row order
 * must not change. A user's pick is passed to OnChange, while SetMode stays silent because it only
 * moves the current index.
 */
#include "gui/framework/frames/SeqNoModeFrame.h"

#include "foundation/BaseForm.h"

#include <QComboBox>
#include <QVBoxLayout>

TSeqNoModeFrame::TSeqNoModeFrame(QWidget* parent)
  : QFrame(parent)
{
  setObjectName(QStringLiteral("SeqNoModeFrame"));
  CBSeqNoMode = MakeComponent<QComboBox>(this, "CBSeqNoMode");
  CBSeqNoMode->addItems({QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2")});
  CBSeqNoMode->setSizeAdjustPolicy(QComboBox::AdjustToContents);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(CBSeqNoMode);
  setFocusPolicy(Qt::NoFocus);
  connect(CBSeqNoMode, &QComboBox::activated, this, &TSeqNoModeFrame::CBSeqNoModeSelect);
}

int TSeqNoModeFrame::GetMode() const
{
  const int index = CBSeqNoMode->currentIndex();
  // Row -1, when nothing is chosen, reads as mode 0.
  return index == 1 || index == 2 ? index : 0;
}

void TSeqNoModeFrame::SetMode(int mode)
{
  if (mode >= 0 && mode <= 2) CBSeqNoMode->setCurrentIndex(mode);
}

void TSeqNoModeFrame::CBSeqNoModeSelect()
{
  if (OnChange) OnChange(this);
}

void TSeqNoModeFrame::focusInEvent(QFocusEvent* event)
{
  QFrame::focusInEvent(event);
  FrameEnter();
}

void TSeqNoModeFrame::FrameEnter()
{
  if (isEnabled() && CBSeqNoMode->isEnabled()) CBSeqNoMode->setFocus();
}
