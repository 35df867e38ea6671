/*
 * Builds the confirm and cancel row and the small picture buttons. A tool button gets its picture
 * from ToolButtonIcon, which asks the icon theme first and only then the cache of style pictures.
 * The bool form of MakeButtonRow just turns its flag into a TRowEnter and forwards.
 */
#include "gui/framework/dialogs/DialogControls.h"

#include "foundation/BaseForm.h"

#include <QHBoxLayout>
#include <QHash>
#include <QPair>
#include <QPushButton>
#include <QToolButton>

namespace DialogControls {

namespace {

// The style's own pictures are read from image files each time they are
// asked for; the many small buttons of the editors share one of each.
QIcon StandardIconOnce(QWidget* owner, QStyle::StandardPixmap picture)
{
  // Lives until the program ends. The style is part of the key, so two styles never share an entry
  // for the same picture.
  static QHash<QPair<const QStyle*, int>, QIcon> made;
  const QPair<const QStyle*, int> key(owner->style(), int(picture));
  auto found = made.constFind(key);
  // insert returns an iterator to the new entry, so found is valid on both paths.
  if (found == made.constEnd()) found = made.insert(key, owner->style()->standardIcon(picture));
  return *found;
}

}  // namespace

QIcon ToolButtonIcon(QWidget* owner, const char* icon, QStyle::StandardPixmap fallback)
{
  const QString name = QLatin1String(icon);
  // The theme is asked at each call and its icon is not cached here, so a button made after a
  // theme change gets the new picture.
  if (QIcon::hasThemeIcon(name)) return QIcon::fromTheme(name);
  return StandardIconOnce(owner, fallback);
}

QHBoxLayout* MakeButtonRow(QWidget* owner, QPushButton*& confirm, const char* confirmName, QPushButton*& cancel,
                           TRowEnter enter)
{
  confirm = MakeComponent<QPushButton>(owner, confirmName);
  confirm->setText(QLatin1String(confirmName));
  cancel = MakeComponent<QPushButton>(owner, "BCancel");
  cancel->setText(QStringLiteral("BCancel"));
  if (enter == TRowEnter::Nothing) {
    confirm->setAutoDefault(false);
    cancel->setAutoDefault(false);
  }
  // For Nothing this passes false, which together with the cleared auto-default leaves Return in a
  // field to the dialog.
  confirm->setDefault(enter == TRowEnter::Standard);
  auto* row = new QHBoxLayout;
  row->addStretch();
  row->addWidget(confirm);
  row->addWidget(cancel);
  return row;
}

QHBoxLayout* MakeButtonRow(QWidget* owner, QPushButton*& confirm, const char* confirmName, QPushButton*& cancel,
                           bool confirmIsDefault)
{
  return MakeButtonRow(owner, confirm, confirmName, cancel, confirmIsDefault ? TRowEnter::Standard : TRowEnter::Nothing);
}

QToolButton* MakeToolButton(QWidget* owner, const char* name, const char* icon, QStyle::StandardPixmap fallback)
{
  auto* button = MakeComponent<QToolButton>(owner, name);
  button->setIcon(ToolButtonIcon(owner, icon, fallback));
  button->setFixedSize(22, 22);
  return button;
}

} // namespace DialogControls
