#pragma once
// TAsksBeforeDropping: a dialog that takes typing and acts on it only when
// its own confirming button closes it with OK (OK, "Dalej", "Utwórz",
// "Zapisz"). Every other way out (Anuluj or Zamknij, Escape, the close box,
// closing the application: all of them close with Cancel) drops what was
// typed, so it first asks (EDITORMESSAGES "DiscardPrompt" unless the window
// words it its own way) with No the default when the window holds something
// else than at its start; No keeps the window and what was typed. Closing
// with OK, and closing a window left as it was shown, asks nothing. Once the
// user agrees to drop, the window's AfterDropAgreed undoes what the typing
// did outside its controls (gives the company back, restores templates).
// While it asks and then closes, its fields' own handlers stay silent:
// leaving a field that way is no end of its editing.
// TForm is TBaseForm or a window class derived from it (the VAT-7 window
// bases, the editor bases); the question comes before TForm's close query,
// so a window's own query runs only once leaving is agreed.
//
// The start is what the window's data controls show (TEditStart::TakeShown)
// right after its show handler ran, so whatever the caller and FormShow put
// into the controls is the start; a window brought back from the task bar
// (a spontaneous show) keeps its start. A window that keeps what was typed
// without closing (a printout made, a backup written) or fills its controls
// anew itself takes the start again; one whose work lies partly outside its
// controls, or only in some of them, says so through WorkChanged.
//
// One opening of a dialog may show it several times: a road whose dialog's
// OK it refuses (a file that may not be written, a report sent back to the
// parameters) shows it again through ShowUntilAccepted, and nowhere else.
// Shown again, the window keeps the start of the opening, so what was typed
// before the refusal still asks, and its show handler leaves every field as
// the user left it (ShownAgain).
//
// This is a template so that it can stand on any window base; it has no
// Q_OBJECT of its own (moc does not take templates), and the classes derived
// from it keep theirs. Nothing here throws.
#include "foundation/BaseForm.h"
#include "gui/framework/edit/EditChanges.h"

#include <QShowEvent>
#include <QString>

#include <functional>


// Shows `form` (through `show`, by default its modal run, true for OK) until
// `accepted` takes what its OK closed it with, or until it is closed another
// way (false). Each refusal shows it again in the same opening. `accepted`
// may itself end the road as done (true) when its work failed and was told.
bool ShowUntilAccepted(TBaseForm& form, const std::function<bool()>& accepted);
bool ShowUntilAccepted(TBaseForm& form, const std::function<bool()>& show, const std::function<bool()>& accepted);

// The part of every asking window ShowUntilAccepted reaches without knowing
// its class: whether the window is within an opening and was shown in it.
class TDiscardStart {
public:
  virtual ~TDiscardStart() = default;

protected:
  // True while the window is shown again in one opening: its show handler
  // leaves the fields as they are.
  bool ShownAgain() const { return FShowingAgain; }
  // A showing begins: whether it takes a new start (not when shown again).
  bool BeginShowing()
  {
    FShowingAgain = FOpening && FShownInOpening;
    FShownInOpening = FOpening;
    return !FShowingAgain;
  }

private:
  friend class TDiscardOpening;
  bool FOpening = false;
  bool FShownInOpening = false;
  bool FShowingAgain = false;
};

template <class TForm>
class TAsksBeforeDropping : public TForm, public TDiscardStart {
public:
  using TForm::TForm;

  // Asks before a closing other than with OK drops a change; once the user
  // agrees, AfterDropAgreed. From the question to the closing no control of
  // the window hears of the focus it loses (TDroppingScope): the question
  // taking the focus, or the window going, ends no edit, so nothing typed
  // is written back after the drop and no field speaks.
  void done(int result) override
  {
    if (result == mrOk) {
      TForm::done(result);
      return;
    }
    const TBaseForm::TDroppingScope dropping(*this);
    if (!MayDropChanges(WorkChanged(), DropQuestion())) return;
    AfterDropAgreed();
    TForm::done(ResultAfterDrop(result));
  }

protected:
  // Whether the window holds something else than at the start: by default
  // whether its data controls show something else. A window that edits an
  // object tree may write its controls into the tree to compare.
  virtual bool WorkChanged() { return FStart.ShownChanged(this); }
  // The question asked before dropping; empty: EDITORMESSAGES "DiscardPrompt".
  virtual QString DropQuestion() const { return QString(); }
  // What the window does once the user agreed to drop (also when there was
  // nothing to drop), before the close goes on; nothing here.
  virtual void AfterDropAgreed() {}
  // The result the window then closes with: the one asked for, unless the
  // window stored its work before (a printed receipt tells its caller OK).
  virtual int ResultAfterDrop(int result) { return result; }
  // What the controls show now is the start.
  void TakeStart() { FStart.TakeShown(this); }
  const TEditStart& Start() const { return FStart; }

  // Shown again within one opening, the window stays as the user left it.
  bool KeepsFocusOfLastShowing() const override { return ShownAgain(); }

  void showEvent(QShowEvent* event) override
  {
    if (event->spontaneous()) {
      TForm::showEvent(event);
      return;
    }
    // Known before the base runs FormShow, which asks ShownAgain.
    const bool takes = BeginShowing();
    TForm::showEvent(event);
    if (takes) TakeStart();
  }

private:
  TEditStart FStart;
};
