#pragma once
// TPayrollRebookWnd: the question about a payroll month the book holds
// already. It says what the book holds and what each answer does, in the
// caller's words, and lists the entries "Zastąp" may take out, each with a
// tick box: the caller ticks at first the entries the program can show it
// wrote, and the user ticks or unticks any of them; an entry that cannot be
// deleted (in a closed month) shows its box greyed.
//
// Under the question, above the buttons, a note says what "Zastąp" would
// do with the ticks as they stand (SetReplaceNote), following each tick.
//
// Calling order: AddText and AddEntry in the order the question reads,
// SetReplaceNote, Prepare; show modally; read the answer from the modal result (RebookReplace,
// mrYes, mrNo) and, for "Zastąp", the ticks. "Zastąp" is offered only
// while some entry is ticked. "Nie" (or "Tak", SetYesDefault) has the
// focus at first; Return presses the focused button, Escape and the close
// box answer "Nie" (mrCancel).
// The window fits the small screen: a long question scrolls in its box.
#include "foundation/BaseForm.h"

#include <QString>

#include <functional>
#include <vector>

class QCheckBox;
class QLabel;
class QPushButton;
class QScrollArea;
class QVBoxLayout;

// The modal result of "Zastąp".
inline constexpr int RebookReplace = 100;

class TPayrollRebookWnd : public TBaseForm {
  Q_OBJECT
public:
  explicit TPayrollRebookWnd(QWidget* parent = nullptr);

  // A paragraph of the question; its lines stay as they are.
  void AddText(const QString& text);
  // An entry's line with its tick box, ticked at first or not; one that
  // cannot be ticked is shown unticked and greyed.
  void AddEntry(const QString& line, bool ticked, bool tickable = true);
  // What "Zastąp" does with the entries ticked (in the order added), shown
  // under the question and written anew whenever a tick changes.
  void SetReplaceNote(std::function<QString(const std::vector<bool>&)> note);
  // "Tak" is the default answer (Return at first) instead of "Nie": where
  // booking the month is what keeps the book whole.
  void SetYesDefault();
  // Sizes the window to its question, within the small screen.
  void Prepare();

  // The tick of each entry, in the order they were added.
  std::vector<bool> Ticks() const;
  // The entries' tick boxes, in that order.
  const std::vector<QCheckBox*>& EntryBoxes() const { return FBoxes; }
  // The question as it reads: its paragraphs and entry lines, one a line.
  QString Text() const;
  // The note on "Zastąp" as it reads now; empty without one.
  QString ReplaceNote() const;

  void FormShow() override;

  QScrollArea* SBQuestion = nullptr;
  QPushButton* BReplace = nullptr;
  QPushButton* BYes = nullptr;
  QPushButton* BNo = nullptr;

private:
  void UpdateReplace();

  QVBoxLayout* FBody = nullptr;
  QLabel* FNote = nullptr;
  std::function<QString(const std::vector<bool>&)> FNoteText;
  std::vector<QCheckBox*> FBoxes;
  QStringList FLines;
};
