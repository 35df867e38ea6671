/*
 * Puts translated texts into live windows and their components. UpdateWindow and UpdateAllWindows
 * find the section by the window's name and call the hooks; ApplySection walks the object tree and
 * looks up a line for each named component; ApplyText reduces percent signs and splits off hints;
 * ApplyByKind picks the setter. ApplyTagTexts is a second way in, which takes numbered strings
 * instead of a section and joins the same path at ApplyText.
 */
#include "translation/WindowTranslation.h"

#include "foundation/ComboBoxWidth.h"
#include "translation/AnsiText.h"
#include "translation/LanguageSection.h"
#include "translation/LanguageShell.h"
#include "translation/LibrarySettings.h"
#include "translation/Utypes.h"
#include "translation/ValueNotation.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTabWidget>
#include <QTextEdit>

namespace Guitalvero {

namespace {

// A window of its own inside another's component tree (a window inside the
// main window, a dialog parented to a window): it has its own section.
bool IsSeparateWindow(const QObject* object)
{
  return IsOfType(object, "TBaseForm") || qobject_cast<const QDialog*>(object) != nullptr ||
         qobject_cast<const QMainWindow*>(object) != nullptr;
}

// The direct connection runs the hook before this call returns, so the texts are applied strictly
// between the two hooks. The result is ignored: a window without such an invokable method is still
// translated.
void CallHook(QObject* window, const char* hook)
{
  QMetaObject::invokeMethod(window, hook, Qt::DirectConnection);
}

const Section* WindowSection(const LanguageShell& shell, const QObject* window)
{
  return shell.Sections().Find(ToAnsi(window->objectName()));
}

// Hands the ";"-ended pieces of a list value to `apply` as pieces 0, 1, ...
// while there are fewer than `count`; a last piece without ";" is no piece.
template <class TApply>
void ApplyPieces(QString text, int count, TApply apply)
{
  // With "A;B;C" and a count of 5, piece 0 is "A" and piece 1 is "B"; "C" has no ";" and is
  // dropped, so the remaining items keep their old texts.
  for (int k = 0; k < count; ++k) {
    const qsizetype end = text.indexOf(u';');
    if (end < 0) return;
    apply(k, text.left(end));
    text.remove(0, end + 1);
  }
}

// The platform's window text of a control.
void SetWindowText(QWidget* widget, const QString& text)
{
  if (auto* button = qobject_cast<QAbstractButton*>(widget))
    button->setText(text);
  else if (auto* edit = qobject_cast<QLineEdit*>(widget))
    edit->setText(text);
  else if (auto* plain = qobject_cast<QPlainTextEdit*>(widget))
    plain->setPlainText(text);
  else if (auto* rich = qobject_cast<QTextEdit*>(widget))
    rich->setPlainText(text);
  else
    widget->setWindowTitle(text);
}

// Climbs from the page over the inner stack to the tab widget, as IsTabPage does. An object known
// as a TTabSheet only by its class name may have no such parents, and then nothing happens.
void SetTabText(QObject* component, const QString& text)
{
  auto* page = qobject_cast<QWidget*>(component);
  QWidget* stack = page != nullptr ? page->parentWidget() : nullptr;
  auto* tabs = stack != nullptr ? qobject_cast<QTabWidget*>(stack->parentWidget()) : nullptr;
  if (tabs != nullptr && tabs->indexOf(page) >= 0) tabs->setTabText(tabs->indexOf(page), text);
}

// The order of the tests matters. Combo boxes, views, labels, buttons, group boxes, menus and tab
// pages are all QWidgets, so the TWinControl branch would take them if it came earlier. A
// QFileDialog is a widget too and gets its title there; the TOpenDialog branch serves dialog
// components that are not widgets.
void ApplyByKind(QObject* component, const QString& text)
{
  if (IsOfType(component, "TComboBox")) {
    if (auto* combo = qobject_cast<QComboBox*>(component)) {
      const int selected = combo->currentIndex();
      ApplyPieces(text, combo->count(), [combo](int k, const QString& piece) { combo->setItemText(k, piece); });
      combo->setCurrentIndex(selected);
      // Translated items may be longer or shorter than the old ones, so the width is fitted again,
      // but only where the box is set to follow its contents.
      if (combo->sizeAdjustPolicy() == QComboBox::AdjustToContents) FitComboBoxToItems(*combo);
    }
  } else if (IsOfType(component, "TListView")) {
    if (auto* view = qobject_cast<QAbstractItemView*>(component); view != nullptr && view->model() != nullptr) {
      // Captions belong to the model, not the view, so other views on the same model show them as
      // well.
      QAbstractItemModel* model = view->model();
      ApplyPieces(text, model->columnCount(), [model](int k, const QString& piece) {
        model->setHeaderData(k, Qt::Horizontal, piece);
      });
    }
  } else if (IsOfType(component, "TLabel")) {
    if (auto* label = qobject_cast<QLabel*>(component)) label->setText(text);
  } else if (IsOfType(component, "TButton")) {
    if (auto* button = qobject_cast<QAbstractButton*>(component)) button->setText(text);
  } else if (IsOfType(component, "TGroupBox")) {
    if (auto* group = qobject_cast<QGroupBox*>(component)) group->setTitle(text);
  } else if (IsOfType(component, "TMenuItem")) {
    if (auto* menu = qobject_cast<QMenu*>(component))
      menu->setTitle(text);
    else if (auto* action = qobject_cast<QAction*>(component))
      action->setText(text);
  } else if (IsOfType(component, "TTabSheet")) {
    SetTabText(component, text);
  } else if (IsOfType(component, "TWinControl")) {
    if (auto* widget = qobject_cast<QWidget*>(component)) SetWindowText(widget, text);
  } else if (IsOfType(component, "TOpenDialog")) {
    component->setProperty("Title", text);
  }
}

} // namespace

QObjectList OwnedComponents(const QObject* owner)
{
  if (owner == nullptr) return {};
  QObjectList owned = owner->children();
  // Top-level widgets include dialogs parented to another window. ApplySection does not enter
  // those, so this list is how UpdateAllWindows reaches them. The contains test keeps a window
  // from being listed, and translated, twice.
  if (owner == QCoreApplication::instance() && qobject_cast<const QApplication*>(owner) != nullptr) {
    for (QWidget* window : QApplication::topLevelWidgets())
      if (!owned.contains(window)) owned.append(window);
  }
  return owned;
}

bool UpdateWindow(const LanguageShell& shell, QObject* window)
{
  if (window == nullptr || !IsOfType(window, "TBaseForm")) return false;
  const Section* section = WindowSection(shell, window);
  if (section == nullptr) return false;
  CallHook(window, "OnBeforeShellLoad");
  ApplySection(window, *section);
  CallHook(window, "OnShellLoaded");
  return true;
}

void UpdateAllWindows(const LanguageShell& shell)
{
  // Guarded: translating one window may close and destroy another.
  QList<QPointer<QObject>> owned;
  for (QObject* component : OwnedComponents(AppObject())) owned.append(component);
  for (const QPointer<QObject>& component : owned) {
    if (component.isNull()) continue;
    const Section* section = WindowSection(shell, component);
    if (section == nullptr) continue;
    if (IsOfType(component, "TEditMenu")) {
      ApplySection(component, *section);
    } else if (IsOfType(component, "TBaseForm")) {
      CallHook(component, "OnBeforeShellLoad");
      ApplySection(component, *section);
      CallHook(component, "OnShellLoaded");
    }
  }
}

// A component without a name or a matching line is passed over, but its children are still
// visited, so unnamed containers do not hide the named components inside them. The recursion uses
// the same section throughout.
void ApplySection(QObject* component, const Section& section)
{
  const QString name = component->objectName();
  if (!name.isEmpty()) {
    if (const Line* line = section.FindLine(ToAnsi(name), true)) ApplyText(component, line->Value());
  }
  const QObjectList children = component->children();
  for (QObject* child : children) {
    if (!IsSeparateWindow(child)) ApplySection(child, section);
  }
}

void ApplyText(QObject* component, const QString& value)
{
  if (component == nullptr) return;
  QString text = value;
  // Each turn removes one sign and searches again from the front, so "100%%" shows as "100%" and a
  // longer run such as "%%%%" also shrinks to a single "%". A "%s" is left as it is.
  for (qsizetype at = text.indexOf(QLatin1String("%%")); at >= 0; at = text.indexOf(QLatin1String("%%")))
    text.remove(at, 1);
  if (text.startsWith(u'@')) {
    // A hint for something that is not a widget, such as a QAction, is dropped rather than shown
    // as a caption with its "@".
    if (auto* widget = qobject_cast<QWidget*>(component)) widget->setToolTip(text.mid(1));
    return;
  }
  ApplyByKind(component, text);
}

void ApplyTagTexts(const LanguageShell& shell, QObject* component)
{
  if (component == nullptr) return;
  // A missing property, or one that does not convert to a number, reads as 0 and so counts as no
  // tag.
  const int tag = component->property("Tag").toInt();
  if (tag != 0) {
    // Decoding doubles a plain percent sign and ApplyText reduces it again: "5%" becomes "5%%" and
    // is shown as "5%". Section values go to ApplyText without this step.
    const QString text = DecodeValue(shell.LoadResString(tag));
    if (!text.isEmpty()) ApplyText(component, text);
  }
  const QObjectList children = component->children();
  for (QObject* child : children) {
    if (!IsSeparateWindow(child)) ApplyTagTexts(shell, child);
  }
}

} // namespace Guitalvero
