#include "gui/framework/dialogs/DialogControls.h"

#include "foundation/BaseForm.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QToolButton>

namespace DialogControls {

QHBoxLayout* MakeButtonRow(QWidget* owner, QPushButton*& confirm, const char* confirmName, QPushButton*& cancel,
                           TRowEnter enter)
{
  confirm = MakeComponent<QPushButton>(owner, confirmName);
  confirm->setText(QLatin1String(confirmName));
  cancel = MakeComponent<QPushButton>(owner, "BCancel");
  cancel->setText(QStringLiteral("BCancel"));
  if (enter != TRowEnter::Standard) {
    confirm->setAutoDefault(false);
    cancel->setAutoDefault(false);
  }
  confirm->setDefault(enter != TRowEnter::Nothing);
  auto* row = new QHBoxLayout;
  row->addStretch();
  row->addWidget(confirm);
  row->addWidget(cancel);
  return row;
}

QHBoxLayout* MakeButtonRow(QWidget* owner, QPushButton*& confirm, const char* confirmName, QPushButton*& cancel,
                           bool confirmIsDefault)
{
  return MakeButtonRow(owner, confirm, confirmName, cancel, confirmIsDefault ? TRowEnter::Confirm : TRowEnter::Nothing);
}

QToolButton* MakeToolButton(QWidget* owner, const char* name, const char* icon, QStyle::StandardPixmap fallback)
{
  auto* button = MakeComponent<QToolButton>(owner, name);
  button->setIcon(QIcon::fromTheme(QLatin1String(icon), owner->style()->standardIcon(fallback)));
  button->setFixedSize(22, 22);
  return button;
}

} // namespace DialogControls
