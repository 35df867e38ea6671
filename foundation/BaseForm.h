#pragma once
// TBaseForm: the base of every window of the program.
//
// The translation library applies language texts only to windows of this
// class, which it recognises by the class name "TBaseForm" along the window's
// meta-object chain, and calls the two language hooks around every
// application of texts; the window manager calls the two view-mode hooks
// around a switch between separate windows and windows inside the main
// window. The library reaches the hooks by name through the meta-object
// system (it is a separate module that knows no class of the program), so
// they are invokable.
//
// A window's name (its objectName, which names its language section) is its
// class name without the leading "T": TValueWnd is "ValueWnd" and takes
// section [VALUEWND]. Every window class ends its constructor with InitForm(),
// which sets that name from the class being constructed, so the most derived
// class's name wins. The constructor body is the window's create event: a
// base class cannot call a derived class's code while it is being built.
//
// The VCL form events are mapped from Qt's events once here: FormShow when
// the window is shown, FormActivate when it becomes the active window,
// FormCloseQuery and FormClose whenever it is closed, whether by its own
// buttons (SetModalResult, accept, reject), by Escape or by the window's close
// button. Modal results are the VCL ones (mrOk 1, mrCancel 2, ...): closing a
// window without a result gives mrCancel. Escape reaches the window from
// every control in it, unless the control claims it for itself by accepting
// Qt's shortcut override for it (a cell being edited). Return and Enter on a
// focused button press that button, as its click does, whatever the button's
// auto-default setting; in any other control they stay the control's (a
// cell, a list, a multi-line edit) and then go to the window's default
// button. Per-control events that Qt has no
// signal for (key down, key press, enter, exit, a click on a label) reach the
// handler a window registers through one event filter of the base.
//
// A window made once and shown again opens as on its first showing: the
// focus goes where the first showing put it (a control chosen before it,
// else the first one in tab order), not to the button that closed it last
// time, unless the window's show handler, or its caller while it was
// hidden, chose another. A window shown again within one of its openings
// (KeepsFocusOfLastShowing) stays as the user left it.
//
// Every window is an owner of the modal windows over it (ModalOwners.h): a
// click on it, its activation or its coming back from being minimised
// brings back a modal window that was minimised, so the program is never
// left on the screen deaf under a modal window out of sight.
//
// A window left without its work (TDroppingScope: from the question whether
// to drop it to the closing) lets no handler of its controls end an edit as
// they lose the focus, so none writes what is dropped or speaks.
//
// Components are named children: MakeComponent creates one and sets its
// objectName, which is the key of its text in the window's section. A
// component's Tag (the number of a string-table text) is its dynamic property
// "Tag". Nothing here throws.
#include <QDialog>
#include <QPointer>

#include <functional>
#include <map>
#include <memory>

class QMdiSubWindow;

// Results of a modal window and of the message boxes' buttons.
enum TModalResult : int {
  mrNone = 0,
  mrOk = 1,
  mrCancel = 2,
  mrAbort = 3,
  mrRetry = 4,
  mrIgnore = 5,
  mrYes = 6,
  mrNo = 7,
};

// What closing a window does, as FormClose may change it: nothing, hide it,
// hide and destroy it, or minimise it (the default of a window inside the
// main window).
enum class TCloseAction { caNone, caHide, caFree, caMinimize };

class TBaseForm : public QDialog {
  Q_OBJECT
public:
  using TKeyEvent = std::function<void(int& key, Qt::KeyboardModifiers shift)>;
  using TKeyPressEvent = std::function<void(QChar& key)>;
  using TNotifyEvent = std::function<void()>;

  explicit TBaseForm(QWidget* parent = nullptr);
  ~TBaseForm() override;

  // Called before language texts are applied to the window; empty here.
  Q_INVOKABLE virtual void OnBeforeShellLoad();
  // Called after they were applied, for the texts a window sets in code.
  Q_INVOKABLE virtual void OnShellLoaded();
  // Called before and after the window manager changes the view mode.
  Q_INVOKABLE virtual void OnBeforeXDIChange();
  Q_INVOKABLE virtual void OnXDIChanged();
  // Restores the window when it is minimised or maximised and brings it to
  // the front (inside the main window: makes it the active child).
  virtual void MakeActive();
  // Centres the window on the desktop (inside the main window: on the main
  // window's client area); a left or top edge above the desktop's left or top
  // edge is moved to it. Width and height stay.
  virtual void CenterOnDesktop();

  // The nearest enclosing window of a control, respectively the nearest
  // enclosing TBaseForm, starting with the control's parent; null when the
  // chain ends. A window asked about itself looks at its parent.
  static QWidget* FindParentForm(const QObject* control);
  static TBaseForm* FindParentBaseForm(const QObject* control);

  // Shows the window modally and returns its modal result.
  int ShowModal();
  int ModalResult() const { return result(); }
  // A result other than mrNone closes the window (through FormCloseQuery and
  // FormClose) with that result.
  void SetModalResult(int value);
  // The frame that moves and sizes the window: the sub-window when the window
  // sits inside the main window, else the window itself.
  QWidget* Frame();
  QMdiSubWindow* MdiSubWindow() const;

  void done(int result) override;
  void accept() override;  // mrOk
  void reject() override;  // mrCancel

protected:
  // Names the window after the class being constructed; the last statement
  // of every window class's constructor.
  void InitForm();
  // True while the window is being closed with OK (its close query and close
  // handler run then); the one way a window tells closing with OK from
  // every other way out.
  bool ClosingWithOk() const { return FClosingResult == mrOk; }

  // While one lives, the window is being left without its work (asked
  // whether to drop it, then closed), and neither the question nor the
  // closing ends an edit. A question over the window takes the focus from
  // the control being typed into, as any window made active does: the
  // control is not told (it gets the focus back with the window, as the
  // user left it). A closing within the scope takes the focus from the
  // control for good before the window goes, with the control's signals
  // blocked and the window's exit handlers skipped, so no later change of
  // the active window reaches it. Either way no handler of the control (the
  // end of an edit, an exit, a value written out neatly) writes the
  // controls into an object or shows a message. Scopes nest.
  class TDroppingScope {
  public:
    explicit TDroppingScope(TBaseForm& form);
    ~TDroppingScope();
    TDroppingScope(const TDroppingScope&) = delete;
    TDroppingScope& operator=(const TDroppingScope&) = delete;

  private:
    TBaseForm& FForm;
  };

  virtual void FormShow();
  virtual void FormActivate();
  // Whether this showing continues the last one, the focus where the user
  // left it; no window's does by default.
  virtual bool KeepsFocusOfLastShowing() const { return false; }
  virtual void FormCloseQuery(bool& canClose);
  virtual void FormClose(TCloseAction& action);

  // Registers a handler for an event of a control; a null handler removes it.
  // A key handler that sets the key to 0 consumes the key.
  void SetOnKeyDown(QObject* control, TKeyEvent handler);
  void SetOnKeyPress(QObject* control, TKeyPressEvent handler);
  void SetOnEnter(QObject* control, TNotifyEvent handler);
  void SetOnExit(QObject* control, TNotifyEvent handler);
  void SetOnClick(QObject* control, TNotifyEvent handler);

  bool event(QEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  struct TControlEvents {
    TKeyEvent KeyDown;
    TKeyPressEvent KeyPress;
    TNotifyEvent Enter;
    TNotifyEvent Exit;
    TNotifyEvent Click;
    QMetaObject::Connection Destroyed;
  };
  template <class THandler>
  void SetControlEvent(QObject* control, THandler TControlEvents::*event, THandler handler);
  TControlEvents& ControlEvents(QObject* control);
  void DropControlEvents(QObject* control);
  // The close query, the close handler and the closing itself.
  void CloseWith(int result);
  // A showing after the first one puts the focus back where the first one
  // put it, unless someone chose a focus since the last hiding.
  void FocusAsFirstShown();

  std::map<const QObject*, TControlEvents> FControlEvents;
  int FClosingResult = mrNone;
  // The control given the focus before the first showing (null: none), and
  // the one holding it when the window was last hidden.
  bool FShownBefore = false;
  QPointer<QWidget> FFirstFocus;
  QPointer<QWidget> FLeftFocus;
  // The control with the focus loses it for good as a closing within a
  // TDroppingScope lets the window go.
  void LetGoOfTheFocus();

  class TFocusOutHold;
  // Scopes of TDroppingScope living, and while any does the hold of the
  // controls' focus-outs.
  int FDropping = 0;
  std::unique_ptr<TFocusOutHold> FFocusOutHold;
};

// Creates a component of a window or frame with its name.
template <class T, class TParent>
T* MakeComponent(TParent* parent, const char* name)
{
  T* component = new T(parent);
  component->setObjectName(QLatin1String(name));
  return component;
}

// The Tag of a component: the dynamic property "Tag", 0 when unset.
int ComponentTag(const QObject* component);
void SetComponentTag(QObject* component, int tag);
