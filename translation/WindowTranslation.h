#pragma once
// Window translation: applying a language section to a window and to every
// component it owns. The section of a window is the one named like the
// window's objectName (ignoring case); each component takes the value whose
// key is its objectName, following "$include" lines, the window itself first
// (its key sets its title). How a value is applied depends on the component's
// kind (Utypes.h), tried in this order:
//
//   value "@text"      the hint (tool tip) of a widget; nothing else changes
//   combo box          items k below the item count from the ";"-ended
//                      pieces; no item is added and the selection is kept
//   list view          column captions k below the column count, likewise
//   label, button, group box, menu item, tab page    the caption
//   any other widget   its text: a window's title, the text of a check box,
//                      radio button or edit box
//   file dialog        the title (the property "Title" of the program's
//                      dialog components)
//
// "%%" in a value shows a single "%". The walk follows the component tree
// (QObject children) but does not enter separate windows that sit in it, as
// a window inside the main window: each is translated from its own section.
//
// Windows are translated only when they are of class TBaseForm (by name,
// Utypes.h); the two hooks OnBeforeShellLoad and OnShellLoaded are called
// around the application by name through the meta-object system. Nothing
// here throws or keeps state about windows; each call reads names afresh.
#include <QObject>
#include <QObjectList>
#include <QString>

namespace Guitalvero {

class LanguageShell;
class Section;

// The components an object owns, in order. The application object (the
// library setting AppObject, LibrarySettings.h) owns its children and its
// top-level windows; any other object its children.
QObjectList OwnedComponents(const QObject* owner);

// Translates a TBaseForm from its section of the shell: hooks, texts, hooks.
// False, with nothing changed and no hook called, for a null window, one of
// another class or one without a section.
bool UpdateWindow(const LanguageShell& shell, QObject* window);
// Every component owned by the application object (none while it is null)
// that has a section: an
// edit menu gets its texts, a TBaseForm is translated as by UpdateWindow,
// anything else is left alone.
void UpdateAllWindows(const LanguageShell& shell);

void ApplySection(QObject* component, const Section& section);
void ApplyText(QObject* component, const QString& text);
// For the component and every one it owns with a Tag (the dynamic property
// "Tag") other than 0: the string-table text of that number, decoded from the
// text notation, applied as by ApplyText when it is not empty. No section,
// class check or hook is involved.
void ApplyTagTexts(const LanguageShell& shell, QObject* component);

} // namespace Guitalvero
