#pragma once
// TAsksBeforeDropping: a dialog that takes typing and acts on it only when
// its own confirming button closes it with OK (OK, "Dalej", "Utwórz",
// "Zapisz"). Every other way out (Anuluj or Zamknij, Escape, the close box,
// closing the application: all of them close with Cancel) drops what was
// typed, so it first asks EDITORMESSAGES "DiscardPrompt" with No the default
// when the window holds something else than when it was shown; No keeps the
// window and what was typed. Closing with OK, and closing a window left as
// it was shown, asks nothing. TForm is TBaseForm or a window class derived
// from it (the VAT-7 window bases); the question comes before TForm's close
// query, so a window's own query runs only once leaving is agreed.
//
// The start is what the window's data controls show (TEditStart::TakeShown)
// right after its show handler ran, so whatever the caller and FormShow put
// into the controls is the start; a window brought back from the task bar
// (a spontaneous show) keeps its start. A window that keeps what was typed
// without closing (a printout made, a backup written) or fills its controls
// anew itself takes the start again; one whose work lies partly outside its
// controls, or only in some of them, says so through WorkChanged.
//
// A road that shows the window again after refusing its OK (a file that
// may not be written, a report sent back to the parameters) keeps the start
// of the first showing (KeepDiscardStart), so what was typed before the
// refusal still asks.
//
// This is a template so that it can stand on any window base; it has no
// Q_OBJECT of its own (moc does not take templates), and the classes derived
// from it keep theirs. Nothing here throws.
#include "foundation/BaseForm.h"
#include "gui/framework/edit/EditChanges.h"

#include <QShowEvent>

// The part of every asking window a road reaches without knowing its class.
class TDiscardStart {
public:
  virtual ~TDiscardStart() = default;
  // The next showing keeps the start the window has.
  void KeepStartAtNextShow() { FKeepStart = true; }

protected:
  bool FKeepStart = false;
};

// Marks `form`, shown again by its road, to keep the start of its first
// showing; nothing for a window that does not ask.
inline void KeepDiscardStart(TBaseForm& form)
{
  if (auto* asking = dynamic_cast<TDiscardStart*>(&form)) asking->KeepStartAtNextShow();
}

template <class TForm>
class TAsksBeforeDropping : public TForm, public TDiscardStart {
public:
  using TForm::TForm;

  // Asks before a closing other than with OK drops a change; remembers the
  // result the window is closed with while it closes.
  void done(int result) override
  {
    // done may be reached again from inside the question (another close
    // request while it is open): the outer closing's result is kept.
    const int outer = FClosingResult;
    FClosingResult = result;
    if (result == mrOk || MayDropChanges(WorkChanged())) TForm::done(result);
    FClosingResult = outer;
  }

protected:
  // Whether the window holds something else than at the start: by default
  // whether its data controls show something else.
  virtual bool WorkChanged() const { return FStart.ShownChanged(this); }
  // What the controls show now is the start.
  void TakeStart() { FStart.TakeShown(this); }
  // The result the window is being closed with (mrNone while not closing).
  int ClosingResult() const { return FClosingResult; }

  void showEvent(QShowEvent* event) override
  {
    // The base runs FormShow.
    TForm::showEvent(event);
    if (event->spontaneous()) return;
    if (FKeepStart) FKeepStart = false;
    else TakeStart();
  }

private:
  TEditStart FStart;
  int FClosingResult = mrNone;
};
