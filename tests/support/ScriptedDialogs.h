#pragma once
// Scripted answers for the message-box and file-dialog services: a test makes
// one of these objects, which installs itself for its lifetime, queues the
// answers, and reads back what was asked. Nothing is shown and nothing blocks.
#include "foundation/FileDialogs.h"
#include "foundation/MessageBoxes.h"
#include "foundation/ScreenCursor.h"

#include <QApplication>
#include <QFocusEvent>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <deque>
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

namespace TestSupport {

struct TMessageBoxCall {
  QString Text;
  QString Caption;
  int Flags = 0;
  Qt::CursorShape Cursor = Qt::ArrowCursor;  // the screen cursor while the box was open
  // The captions of a question that names its own buttons (ButtonsMsg);
  // empty for the platform's buttons.
  QStringList Buttons;
  // The answer Escape gives such a question.
  int EscapeId = 0;
};

class TScriptedMessageBoxes {
public:
  TScriptedMessageBoxes()
  {
    FPrevious = SetMessageBoxService(std::make_unique<TService>(*this));
  }
  ~TScriptedMessageBoxes() { SetMessageBoxService(std::move(FPrevious)); }
  TScriptedMessageBoxes(const TScriptedMessageBoxes&) = delete;
  TScriptedMessageBoxes& operator=(const TScriptedMessageBoxes&) = delete;

  // Answers in order; when they run out, DefaultAnswer, or with PressReturn
  // the box's default button, as Enter would choose it.
  std::deque<int> Answers;
  int DefaultAnswer = IDOK;
  bool PressReturn = false;
  // A question that names its own buttons answers as Escape would, once
  // the queued answers ran out.
  bool PressEscape = false;
  // The next box throws instead of answering.
  bool ThrowNext = false;
  // Each box takes the focus while it is up, as a real one does when it
  // becomes the active window: the control with the focus is told it lost
  // it to another window, and that it has it back once the box is answered.
  bool TakeFocus = false;
  std::vector<TMessageBoxCall> Calls;

  // The id of the button Enter presses in a box with these flags.
  static int DefaultButton(int flags)
  {
    static const std::vector<int> buttons[] = {{IDOK},          {IDOK, IDCANCEL},  {IDABORT, IDRETRY, IDIGNORE},
                                               {IDYES, IDNO, IDCANCEL}, {IDYES, IDNO}, {IDRETRY, IDCANCEL}};
    const int set = flags & MB_BUTTONMASK;
    if (set < 0 || set > 5) return IDOK;
    const std::vector<int>& row = buttons[set];
    const auto index = static_cast<std::size_t>((flags & MB_DEFMASK) >> 8);
    return index < row.size() ? row[index] : row.front();
  }

private:
  class TService : public TMessageBoxService {
  public:
    explicit TService(TScriptedMessageBoxes& owner) : FOwner(owner) {}
    int Show(QWidget*, const QString& text, const QString& caption, int flags) override
    {
      FOwner.Calls.push_back({text, caption, flags, ScreenCursor(), {}});
      if (FOwner.ThrowNext) {
        FOwner.ThrowNext = false;
        throw std::runtime_error("message box failed");
      }
      // A box over a box takes the focus from the first one, not from the
      // control.
      QPointer<QWidget> control = FOwner.TakeFocus && !FTaking ? QApplication::focusWidget() : nullptr;
      const bool taking = control != nullptr;
      if (taking) {
        FTaking = true;
        QFocusEvent out(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
        QCoreApplication::sendEvent(control, &out);
      }
      const int answer = Answer(flags);
      if (taking) {
        FTaking = false;
        if (control != nullptr && QApplication::focusWidget() == control) {
          QFocusEvent in(QEvent::FocusIn, Qt::ActiveWindowFocusReason);
          QCoreApplication::sendEvent(control, &in);
        }
      }
      return answer;
    }

  private:
    int Answer(int flags)
    {
      if (FOwner.Answers.empty()) return FOwner.PressReturn ? DefaultButton(flags) : FOwner.DefaultAnswer;
      const int answer = FOwner.Answers.front();
      FOwner.Answers.pop_front();
      return answer;
    }
    // Answers by the buttons' ids; Enter presses the default one.
    int ShowButtons(QWidget*, const QString& text, const QString& caption, const std::vector<TMsgButton>& buttons,
                    int escapeId, int flags) override
    {
      QStringList captions;
      for (const TMsgButton& button : buttons) captions << button.Caption;
      FOwner.Calls.push_back({text, caption, flags, ScreenCursor(), captions, escapeId});
      if (!FOwner.Answers.empty()) {
        const int answer = FOwner.Answers.front();
        FOwner.Answers.pop_front();
        return answer;
      }
      if (FOwner.PressEscape) return escapeId;
      const auto index = static_cast<std::size_t>((flags & MB_DEFMASK) >> 8);
      if (FOwner.PressReturn && !buttons.empty()) return buttons[index < buttons.size() ? index : 0].Id;
      return FOwner.DefaultAnswer;
    }

    TScriptedMessageBoxes& FOwner;
    bool FTaking = false;
  };

  std::unique_ptr<TMessageBoxService> FPrevious;
};

struct TFileDialogCall {
  QString Title;
  QString Filter;
  bool Save = false;
  QString FileName;  // the name the dialog proposed
  QString InitialDir;
  TOpenDialog::TOptions Options;
};

class TScriptedFileDialogs {
public:
  TScriptedFileDialogs()
  {
    FPrevious = SetFileDialogService(std::make_unique<TService>(*this));
  }
  ~TScriptedFileDialogs() { SetFileDialogService(std::move(FPrevious)); }
  TScriptedFileDialogs(const TScriptedFileDialogs&) = delete;
  TScriptedFileDialogs& operator=(const TScriptedFileDialogs&) = delete;

  // Answers in order; nothing (or none left) cancels.
  std::deque<std::optional<TFileDialogAnswer>> Answers;
  std::vector<TFileDialogCall> Calls;

private:
  class TService : public TFileDialogService {
  public:
    explicit TService(TScriptedFileDialogs& owner) : FOwner(owner) {}
    bool Execute(const TOpenDialog& dialog, QWidget*, TFileDialogAnswer& answer) override
    {
      FOwner.Calls.push_back(
          {dialog.Title(), dialog.Filter, dialog.IsSaveDialog(), dialog.FileName, dialog.InitialDir, dialog.Options});
      if (FOwner.Answers.empty()) return false;
      const std::optional<TFileDialogAnswer> next = FOwner.Answers.front();
      FOwner.Answers.pop_front();
      if (!next) return false;
      answer = *next;
      return true;
    }

  private:
    TScriptedFileDialogs& FOwner;
  };

  std::unique_ptr<TFileDialogService> FPrevious;
};

} // namespace TestSupport
