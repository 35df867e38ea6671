#pragma once
// Message boxes: every part of the program reports errors, warnings and
// notices and asks yes/no questions through these functions. A box is
// captioned with the application title and shows the arrow cursor while it is
// open; the cursor that was there before (the hourglass of a running
// operation, say) comes back when it closes.
//
// The box itself is shown by the installed message-box service, so the engine
// never opens a window and tests script the answers instead of blocking. The
// standard service shows a modal Qt message box over the active window, with
// the button captions of the language section "MSGBOX". Nothing here throws.
#include <QString>

#include <memory>
#include <vector>

class QWidget;

// Flags: one button set plus one icon (plus a default button), as the
// platform's message box takes them.
inline constexpr int MB_OK = 0;
inline constexpr int MB_OKCANCEL = 1;
inline constexpr int MB_ABORTRETRYIGNORE = 2;
inline constexpr int MB_YESNOCANCEL = 3;
inline constexpr int MB_YESNO = 4;
inline constexpr int MB_RETRYCANCEL = 5;
inline constexpr int MB_ICONERROR = 16;
inline constexpr int MB_ICONQUESTION = 32;
inline constexpr int MB_ICONWARNING = 48;
inline constexpr int MB_ICONINFORMATION = 64;
// Which button is the default one (Enter): the first unless one of these
// names another; a question whose Yes cannot be undone makes No the default.
inline constexpr int MB_DEFBUTTON1 = 0x000;
inline constexpr int MB_DEFBUTTON2 = 0x100;
inline constexpr int MB_DEFBUTTON3 = 0x200;
inline constexpr int MB_BUTTONMASK = 0x0F;
inline constexpr int MB_ICONMASK = 0xF0;
inline constexpr int MB_DEFMASK = 0xF00;

// Ids of the button pressed.
inline constexpr int IDOK = 1;
inline constexpr int IDCANCEL = 2;
inline constexpr int IDABORT = 3;
inline constexpr int IDRETRY = 4;
inline constexpr int IDIGNORE = 5;
inline constexpr int IDYES = 6;
inline constexpr int IDNO = 7;

// A button of a question that names its own buttons: the answer it gives
// and its caption.
struct TMsgButton {
  int Id = 0;
  QString Caption;
};

class TMessageBoxService {
public:
  virtual ~TMessageBoxService() = default;
  // Shows a modal box and returns the id of the button pressed.
  virtual int Show(QWidget* owner, const QString& text, const QString& caption, int flags) = 0;
  // Shows a modal question with the caller's buttons, in order; the flags
  // give the icon and the default button (MB_DEFBUTTONn counts the buttons
  // given). Returns the id of the button pressed, escapeId for Escape or
  // the close box. Here the question goes to Show, its buttons standing for
  // Yes, No and Cancel in that order, for services that know no others.
  virtual int ShowButtons(QWidget* owner, const QString& text, const QString& caption,
                          const std::vector<TMsgButton>& buttons, int escapeId, int flags);
};

// Installs the process-wide service and returns the one it replaces; null
// goes back to the standard service.
std::unique_ptr<TMessageBoxService> SetMessageBoxService(std::unique_ptr<TMessageBoxService> service);
TMessageBoxService& MessageBoxService();

// Shows the box over the active window and returns the id of the button pressed.
int MsgBox(const QString& text, int flags);
void ErrorMsg(const QString& text);
void WarnMsg(const QString& text);
void NotifyMsg(const QString& text);
// True when the user answered Yes.
bool ConfirmMsg(const QString& text);
// The same question with No as the default button, so that Enter keeps the
// data: for questions whose Yes deletes or overwrites the company's data, or
// keeps a value that cannot be right.
bool CautiousConfirmMsg(const QString& text);
// A warning asking whether to store data the program itself calls
// incomplete (no description, no name, no document): No is the default, so
// that Enter pressed once too often stores nothing.
bool KeepIncompleteMsg(const QString& text);
// A question whose buttons (two or three) say what each does, for a choice
// that Yes and No cannot name; the answer is the id of the button pressed,
// escapeId for Escape. The default button is named by the flags.
int ButtonsMsg(const QString& text, const std::vector<TMsgButton>& buttons, int escapeId, int flags);
