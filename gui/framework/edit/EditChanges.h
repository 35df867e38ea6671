#pragma once
// Leaving an editor without saving. Every editor that drops the user's work
// on Cancel, Escape or the close box asks first, with No as the default
// button (Enter keeps the window and what was typed), and asks nothing when
// nothing was changed since editing began.
//
// TEditStart keeps what the editor held when editing began, in one of two
// ways:
// - an editor whose controls hold everything it edits remembers what its
//   data controls show (TakeShown): the texts of line, text and spin edits,
//   the choice of combo boxes, check boxes and radio buttons, the cells of
//   item views and the ticks of a grid's rows. Dialogs owned by the editor
//   are not part of it.
// - an editor that edits an object tree in place, also through commands
//   that change the tree itself (VAT lines, years of a plan), remembers the
//   tree's content (TakeContent, see TContentMark). It writes its controls
//   into the tree (without checks) before taking the start and again before
//   comparing, so both sides went through the same writing and a value the
//   writing merely normalises is no change.
// A control that only chooses what is shown (the year whose months a grid
// shows) is no data: MarkNotData leaves it out of the shown values.
//
// Nothing here throws.
#include "gui/framework/edit/ContentMark.h"

#include <QString>
#include <QStringList>

class QWidget;
class TBasicDataObject;

class TEditStart {
public:
  // What the data controls of `window` show now becomes the start.
  void TakeShown(const QWidget* window);
  // True when they show something else than at the start (or no start was
  // taken).
  bool ShownChanged(const QWidget* window) const;
  // The content of the object tree now becomes the start.
  void TakeContent(const TBasicDataObject* object);
  // True when the tree holds something else than at the start (or no start
  // was taken).
  bool ContentChanged(const TBasicDataObject* object) const;

private:
  // The values TakeShown compares, in a fixed order.
  static QStringList ShownValues(const QWidget* window);

  QStringList FShown;
  bool FShownTaken = false;
  TContentMark FContent;
};

// Leaves a control (and what it holds) out of the shown values.
void MarkNotData(QWidget* control);

// Asks before an editor drops its changes: true at once when nothing
// `changed`, else the question (EDITORMESSAGES "DiscardPrompt" when
// `question` is empty) with No as the default button, true on Yes.
bool MayDropChanges(bool changed, const QString& question = QString());
