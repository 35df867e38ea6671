#include "gui/ledger/BookingWndParts.h"

#include "foundation/BaseForm.h"
#include "foundation/MySettings.h"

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
  book = MakeComponent<QPushButton>(owner, "BBook");
  book->setDefault(true);
  cancel = MakeComponent<QPushButton>(owner, "BCancel");
  auto* buttons = new QHBoxLayout();
  buttons->addStretch(1);
  buttons->addWidget(book);
  buttons->addWidget(cancel);
  layout->addStretch(1);
  layout->addLayout(buttons);
}

bool IsAutoNumbering()
{
  return Settings()->SeqNoMode() == 2;
}

}  // namespace BookingWndParts
