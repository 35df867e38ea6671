#pragma once
// Parts every list and pick window of the program shares: the menu entry
// that mirrors a list action, the navy list with the id column hidden, the
// pick window's set-up (tool window, Wybierz and Anuluj only) and running a
// pick window for the id of the row chosen, the search panel, the buttons of
// the bottom row, the counts caption and the delete question.
#include <QByteArray>
#include <QStringList>

#include <cstdint>
#include <initializer_list>

class QAction;
class QLineEdit;
class QMenu;
class QPushButton;
class QVBoxLayout;
class QWidget;
class TListSearchFrame;
class TObjectListBaseWndEx;

// A menu entry that triggers the action and follows its caption and state.
QAction* AddMirroredMenuItem(QMenu& menu, const char* name, QAction* action);

// The result frame shows the list in navy with the id column hidden and
// without a header filter, sorted locally by a column click.
void SetUpObjectList(TObjectListBaseWndEx& window, std::int32_t idColumn);

// Turns the window into a pick window: a tool window without the tool bar,
// whose bottom row holds the returned Wybierz button (the pick action,
// default) and Anuluj.
QPushButton* SetUpPickWindow(TObjectListBaseWndEx& window);

// Typing in the window's rows (a letter, a digit, Backspace) goes on in the
// first of the boxes that is shown, with the keys: the filter of that box
// narrows the rows as the user types. Arrows and Return bring the keys back.
void TypeIntoFilterBoxes(TObjectListBaseWndEx& window, std::initializer_list<QLineEdit*> boxes);

// Shows a pick window whose query has run modally; the id of the first row
// chosen, 0 when the user cancelled.
std::uint32_t RunPickWindow(TObjectListBaseWndEx& window);

// The search panel under the filters, hidden until asked for, bound to the
// result frame (the window's FSearchPanel).
TListSearchFrame* AddSearchPanel(TObjectListBaseWndEx& window, QVBoxLayout& content);

// Puts the buttons at the left of the window's bottom row.
void AddBottomButtons(TObjectListBaseWndEx& window, std::initializer_list<QPushButton*> buttons);

// The caption "Caption" of the section with the number of rows of the query
// result and the number of rows the filters leave.
void ShowCountsCaption(TObjectListBaseWndEx& window, const char* section);

// The delete question `key` of `section`, a language text whose one "%s"
// takes what goes: the name of the one record (`names`, as the list shows
// them), or how many records go when they are several or the one shows no
// name.
QString NamedDeleteQuestion(const QByteArray& section, const QByteArray& key, const QStringList& names);
