#include "gui/ledger/BookingWndParts.h"

#include "foundation/BaseForm.h"
#include "foundation/MySettings.h"
#include "gui/framework/dialogs/DialogControls.h"

#include <QBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace BookingWndParts {

TAmountAndTitle MakeAmountAndTitle(QWidget* owner)
{
  TAmountAndTitle parts;
  parts.LAmount = MakeComponent<QLabel>(owner, "LAmount");
  parts.EAmount = MakeComponent<QLineEdit>(owner, "EAmount");
  parts.EAmount->setReadOnly(true);
  parts.EAmount->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  parts.EAmount->setFocusPolicy(Qt::ClickFocus);
  parts.LAmount->setBuddy(parts.EAmount);
  parts.LTitle = MakeComponent<QLabel>(owner, "LTitle");
  parts.ETitle = MakeComponent<QLineEdit>(owner, "ETitle");
  parts.ETitle->setMinimumWidth(320);
  parts.LTitle->setBuddy(parts.ETitle);
  return parts;
}

void AddBookButtons(QWidget* owner, QBoxLayout* layout, QPushButton*& book, QPushButton*& cancel)
{
  QHBoxLayout* buttons = DialogControls::MakeButtonRow(owner, book, "BBook", cancel, DialogControls::TRowEnter::Standard);
  layout->addStretch(1);
  layout->addLayout(buttons);
}

bool IsAutoNumbering()
{
  return Settings()->SeqNoMode() == 2;
}

}  // namespace BookingWndParts
