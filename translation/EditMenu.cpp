/*
 * Runs edit commands on whichever text-entry control has the keyboard focus. Each click handler
 * looks that control up afresh through FocusedControl, and WithEditor passes the matching Qt
 * editor to a generic lambda. One shared menu, held in GEditMenu, is made on demand by
 * GetEditMenu.
 */
#include "translation/EditMenu.h"

#include "translation/LibrarySettings.h"
#include "translation/Utypes.h"
#include "translation/WindowTranslation.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

#include <type_traits>

namespace Guitalvero {

namespace {

TEditMenu* GEditMenu = nullptr;

void FreeEditMenu()
{
  delete GEditMenu;
  GEditMenu = nullptr;
}

bool IsTextEntry(const QObject* object)
{
  return IsOfType(object, "TCustomEdit") || IsOfType(object, "TComboBox");
}

// The edit box of a text-entry control (a combo box's own edit field), or null.
QLineEdit* LineEditOf(QWidget* control)
{
  if (auto* edit = qobject_cast<QLineEdit*>(control)) return edit;
  // lineEdit() is null for a combo box that is not editable. WithEditor then finds no matching
  // editor, and the command does nothing.
  if (auto* combo = qobject_cast<QComboBox*>(control)) return combo->lineEdit();
  return nullptr;
}

// Runs the operation on the editor of a text-entry control; nothing for none.
template <class TOperation>
void WithEditor(QWidget* control, TOperation operation)
{
  if (QLineEdit* edit = LineEditOf(control))
    operation(edit);
  else if (auto* plain = qobject_cast<QPlainTextEdit*>(control))
    operation(plain);
  else if (auto* rich = qobject_cast<QTextEdit*>(control))
    operation(rich);
}

// Searches depth first, testing a child before its own children, and stops at the first match. The
// component must not be null; FindFocusedControl checks that before calling.
QWidget* FindFocused(const QObject* component)
{
  for (QObject* child : component->children()) {
    auto* widget = qobject_cast<QWidget*>(child);
    if (widget != nullptr && IsTextEntry(widget) && widget->hasFocus()) return widget;
    if (QWidget* found = FindFocused(child)) return found;
  }
  return nullptr;
}

} // namespace

TEditMenu::TEditMenu(QWidget* owner)
  : QMenu(owner)
{
  setObjectName(QStringLiteral("EditMenu"));
}

bool TEditMenu::IsWindows7()
{
  return true;
}

// The controls keep the system's own edit menus (IsWindows7 is true here).
void TEditMenu::AttachToControls(QObject* container) {}

QWidget* TEditMenu::FindFocusedControl(const QObject* component) const
{
  return component != nullptr ? FindFocused(component) : nullptr;
}

QWidget* TEditMenu::FocusedControl() const
{
  for (QObject* owned : OwnedComponents(AppObject())) {
    auto* widget = qobject_cast<QWidget*>(owned);
    if (widget != nullptr && IsTextEntry(widget) && widget->hasFocus()) return widget;
    // FindFocused looks only below its argument, so the owned component itself has to be tested
    // first.
    if (QWidget* found = FindFocused(owned)) return found;
  }
  return nullptr;
}

void TEditMenu::SelectAllClick()
{
  WithEditor(FocusedControl(), [](auto* editor) { editor->selectAll(); });
}

void TEditMenu::CopyClick()
{
  WithEditor(FocusedControl(), [](auto* editor) { editor->copy(); });
}

void TEditMenu::CutClick()
{
  WithEditor(FocusedControl(), [](auto* editor) { editor->cut(); });
}

void TEditMenu::PasteClick()
{
  WithEditor(FocusedControl(), [](auto* editor) { editor->paste(); });
}

void TEditMenu::DeleteClick()
{
  WithEditor(FocusedControl(), [](auto* editor) {
    // QLineEdit has no textCursor(), so the choice must be made at compile time. With nothing
    // selected, del() removes the character after the cursor, while removeSelectedText() changes
    // nothing. The cursor is a copy, but its edits reach the document.
    if constexpr (std::is_same_v<decltype(editor), QLineEdit*>)
      editor->del();
    else
      editor->textCursor().removeSelectedText();
  });
}

TEditMenu* GetEditMenu()
{
  if (GEditMenu == nullptr) {
    GEditMenu = new TEditMenu;
    // Windows must go before the application object does.
    qAddPostRoutine(FreeEditMenu);
  }
  return GEditMenu;
}

} // namespace Guitalvero
