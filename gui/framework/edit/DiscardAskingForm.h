#pragma once
// TDiscardAskingForm: the base of the dialogs that take typing and drop it
// when they close without confirming (value, save-file, remarks dialogs,
// the option windows of the list outputs, the companies' name windows, ...).
// Closing other than with OK (Anuluj, Escape, the close box all close with
// Cancel) asks EDITORMESSAGES "DiscardPrompt" with No the default when the
// window holds something else than when it was shown; No keeps the window
// and what was typed. Closing with OK, and closing a window left as it was
// shown, asks nothing.
//
// The start is what the window's data controls show (TEditStart::TakeShown)
// right after its show handler ran, so whatever the caller and FormShow put
// into the controls is the start. A window that keeps what was typed without
// closing (a backup made, a file written) takes the start again; one whose
// work lies partly outside its controls, or only in some of them, says so
// through WorkChanged. Derived FormCloseQuery handlers call this one's.
// Nothing here throws.
#include "foundation/BaseForm.h"
#include "gui/framework/edit/EditChanges.h"

class TDiscardAskingForm : public TBaseForm {
  Q_OBJECT
public:
  explicit TDiscardAskingForm(QWidget* parent = nullptr);

  // Remembers the result the window is closed with while it closes.
  void done(int result) override;

protected:
  // Whether the window holds something else than at the start: by default
  // whether its data controls show something else.
  virtual bool WorkChanged() const;
  // What the controls show now is the start.
  void TakeStart();
  const TEditStart& Start() const { return FStart; }
  // The result the window is being closed with (mrNone while not closing).
  int ClosingResult() const { return FClosingResult; }

  void FormCloseQuery(bool& canClose) override;
  void showEvent(QShowEvent* event) override;

private:
  TEditStart FStart;
  int FClosingResult = mrNone;
};
