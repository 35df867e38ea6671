#include "foundation/BaseForm.h"

#include "foundation/ModalOwners.h"
#include "foundation/WindowTitle.h"

#include <QAction>
#include <QGuiApplication>
#include <QHideEvent>
#include <QKeyEvent>
#include <QLayout>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QShortcutEvent>
#include <QSignalBlocker>
#include <QToolButton>
#include <QWindow>
#include <QWindowStateChangeEvent>

#include <algorithm>
#include <utility>
#include <vector>

namespace {

// The whole virtual screen of all monitors.
QRect DesktopRect()
{
  const QScreen* screen = QGuiApplication::primaryScreen();
  return screen != nullptr ? screen->virtualGeometry() : QRect();
}

bool IsForm(const QWidget* widget)
{
  return widget->isWindow() || qobject_cast<const QDialog*>(widget) != nullptr ||
         qobject_cast<const QMainWindow*>(widget) != nullptr;
}

// Focus that moves to another window or a popup is no exit from a control,
// and its return no entry.
bool IsWithinWindow(Qt::FocusReason reason)
{
  return reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason;
}

bool PlainKey(const QKeyEvent& key)
{
  return (key.modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

// The window of the program a control sits in, when it is the control's
// own window (a popup or message box over it is a window of its own and
// keeps its keys).
TBaseForm* OwnWindowOf(QWidget* control)
{
  if (qobject_cast<TBaseForm*>(control) != nullptr) return nullptr;
  TBaseForm* form = TBaseForm::FindParentBaseForm(control);
  if (form == nullptr || form->window() != control->window()) return nullptr;
  return form;
}

// A button that Return presses: a push button, or a tool button that is no
// switch (a ticked tool button is a box, whose Return is the window's).
QAbstractButton* ButtonPressedByReturn(QWidget* control)
{
  if (auto* push = qobject_cast<QPushButton*>(control)) return push;
  auto* tool = qobject_cast<QToolButton*>(control);
  return tool != nullptr && !tool->isCheckable() ? tool : nullptr;
}

// True when another push button of the window is its default one.
bool HasOtherDefault(const TBaseForm& form, const QPushButton& button)
{
  const QList<QPushButton*> buttons = form.findChildren<QPushButton*>();
  return std::any_of(buttons.begin(), buttons.end(), [&](const QPushButton* other) {
    return other != &button && other->window() == form.window() && other->isDefault();
  });
}

// The keys of every window of the program, whatever its controls do with
// keys otherwise.
//
// Escape goes from every control to the nearest window of the program the
// control sits in, which closes with Cancel (and asks first when that drops
// what was typed). A control that takes Escape for itself (a cell being
// edited, which gets back its value) claims it the way Qt asks before a
// shortcut: by accepting the shortcut override.
//
// Return and Enter on a focused button press that button, as its click
// does; elsewhere they stay the control's and then the window's (its
// default button). Qt's own rule lets Return on a button that is not
// auto-default press the window's default button instead, and windows
// turn auto-default off to keep Return in a field from pressing a button
// Qt would make the default (the first auto-default one, in a window with
// none) - so the rule of the focused button is kept here, for every window
// at once. The default frame follows the focus as well: a button that gets
// the focus in a window with a default button becomes auto-default, which
// Qt draws as the default while it has the focus and gives back after.
//
// A button's Alt letter (or a shortcut of its own) clicks it at once, as
// Return does, in every window of the program and in the boxes over them.
// Qt would show the button pressed and click it a tenth of a second later,
// and a key or a click in that moment (Escape, another letter) could close
// the window first: the late click then ran the button's work on a window
// whose work had ended, over objects its caller had already let go. Clicked
// at once, a button acts before the next key or click is even read, so the
// keys act in the order they were pressed; the mouse clicks as the button
// is released, and the system gives no mouse to a window that is hidden or
// under a modal one. A button with a menu keeps Qt's way (its menu opens
// as it is pressed), and so does a letter two buttons share (it moves the
// focus between them).
class TWindowKeys : public QObject {
public:
  bool eventFilter(QObject* watched, QEvent* event) override
  {
    if (event->type() == QEvent::Shortcut) return ClickAtOnce(qobject_cast<QAbstractButton*>(watched), event);
    if (event->type() == QEvent::FocusIn) {
      FollowFocus(qobject_cast<QPushButton*>(watched), static_cast<QFocusEvent*>(event));
      return false;
    }
    if (event->type() != QEvent::KeyPress) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    auto* control = qobject_cast<QWidget*>(watched);
    if (control == nullptr || !PlainKey(*key)) return false;
    if (key->key() == Qt::Key_Escape) return EscapeToWindow(control, key);
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) return PressButton(control, key);
    return false;
  }

private:
  static bool EscapeToWindow(QWidget* control, QKeyEvent* key)
  {
    TBaseForm* form = OwnWindowOf(control);
    if (form == nullptr) return false;
    QKeyEvent claim(QEvent::ShortcutOverride, key->key(), key->modifiers());
    claim.ignore();
    QCoreApplication::sendEvent(control, &claim);
    if (claim.isAccepted()) return false;
    QCoreApplication::sendEvent(form, key);
    key->accept();
    return true;
  }

  static bool ClickAtOnce(QAbstractButton* button, QEvent* event)
  {
    if (button == nullptr || static_cast<QShortcutEvent*>(event)->isAmbiguous() || HasMenu(*button)) return false;
    event->accept();
    if (!button->isEnabled()) return true;
    // A box or a switch takes the focus as Qt gives it to one clicked by its letter.
    if (button->isCheckable() && (button->focusPolicy() & Qt::ClickFocus) != 0)
      button->setFocus(Qt::ShortcutFocusReason);
    button->click();
    return true;
  }

  static bool HasMenu(const QAbstractButton& button)
  {
    if (const auto* push = qobject_cast<const QPushButton*>(&button)) return push->menu() != nullptr;
    const auto* tool = qobject_cast<const QToolButton*>(&button);
    if (tool == nullptr) return false;
    return tool->menu() != nullptr || (tool->defaultAction() != nullptr && tool->defaultAction()->menu() != nullptr);
  }

  static bool PressButton(QWidget* control, QKeyEvent* key)
  {
    QAbstractButton* button = ButtonPressedByReturn(control);
    if (button == nullptr || OwnWindowOf(control) == nullptr) return false;
    key->accept();
    if (button->isEnabled()) button->click();
    return true;
  }

  static void FollowFocus(QPushButton* button, const QFocusEvent* focus)
  {
    if (button == nullptr || button->autoDefault() || focus->reason() == Qt::PopupFocusReason) return;
    const TBaseForm* form = OwnWindowOf(button);
    if (form == nullptr || !form->isWindow() || !HasOtherDefault(*form, *button)) return;
    button->setAutoDefault(true);
  }
};

void WatchWindowKeys()
{
  // Goes with the application; a later application gets one of its own.
  static QPointer<TWindowKeys> filter;
  if (filter != nullptr || QCoreApplication::instance() == nullptr) return;
  filter = new TWindowKeys();
  filter->setParent(QCoreApplication::instance());
  QCoreApplication::instance()->installEventFilter(filter);
}

} // namespace

// Holds back the focus-outs by which the window's controls learn that
// another window took the focus (a question over the window): each gets the
// focus back when the window is active again, or loses it for good when the
// window closes (LetGoOfTheFocus, whose focus-out goes through). Installed on
// the application, it sees them before the controls and their filters do.
class TBaseForm::TFocusOutHold : public QObject {
public:
  explicit TFocusOutHold(QWidget& window) : FWindow(window) { QCoreApplication::instance()->installEventFilter(this); }
  ~TFocusOutHold() override
  {
    if (QCoreApplication* application = QCoreApplication::instance()) application->removeEventFilter(this);
  }
  TFocusOutHold(const TFocusOutHold&) = delete;
  TFocusOutHold& operator=(const TFocusOutHold&) = delete;

  // Runs `step` with the focus-outs let through.
  void LetThrough(const std::function<void()>& step)
  {
    const bool outer = std::exchange(FLetThrough, true);
    step();
    FLetThrough = outer;
  }

  bool eventFilter(QObject* watched, QEvent* event) override
  {
    if (FLetThrough || event->type() != QEvent::FocusOut || !watched->isWidgetType()) return false;
    if (IsWithinWindow(static_cast<QFocusEvent*>(event)->reason())) return false;
    return FWindow.isAncestorOf(static_cast<QWidget*>(watched));
  }

private:
  QWidget& FWindow;
  bool FLetThrough = false;
};

TBaseForm::TBaseForm(QWidget* parent)
  : QDialog(parent)
{
  WatchWindowKeys();
  ModalOwners::WatchClicksOnOwners();
  InitForm();
}

// The components go after this part of the window: they must not report
// their end to a map that is already gone.
TBaseForm::~TBaseForm()
{
  for (const auto& entry : FControlEvents) disconnect(entry.second.Destroyed);
}

void TBaseForm::OnBeforeShellLoad() {}
void TBaseForm::OnShellLoaded() {}
void TBaseForm::OnBeforeXDIChange() {}
void TBaseForm::OnXDIChanged() {}

void TBaseForm::MakeActive()
{
  QWidget* frame = Frame();
  if (frame->isMinimized() || frame->isMaximized()) frame->showNormal();
  if (QMdiSubWindow* sub = MdiSubWindow()) {
    if (QMdiArea* area = sub->mdiArea()) area->setActiveSubWindow(sub);
    sub->raise();
    return;
  }
  raise();
  activateWindow();
}

void TBaseForm::CenterOnDesktop()
{
  const QRect desktop = DesktopRect();
  QWidget* frame = Frame();
  const QSize size = frame->frameGeometry().size();
  int left = 0;
  int top = 0;
  if (QMdiSubWindow* sub = MdiSubWindow()) {
    const QMdiArea* area = sub->mdiArea();
    const QSize client = area != nullptr ? area->viewport()->size() : sub->parentWidget()->size();
    left = (client.width() - size.width()) / 2;
    top = (client.height() - size.height()) / 2;
  } else {
    left = desktop.left() + desktop.width() / 2 - size.width() / 2;
    top = desktop.top() + desktop.height() / 2 - size.height() / 2;
  }
  frame->move(std::max(left, desktop.left()), std::max(top, desktop.top()));
}

QWidget* TBaseForm::FindParentForm(const QObject* control)
{
  for (QObject* parent = control != nullptr ? control->parent() : nullptr; parent != nullptr; parent = parent->parent()) {
    if (auto* widget = qobject_cast<QWidget*>(parent); widget != nullptr && IsForm(widget)) return widget;
  }
  return nullptr;
}

TBaseForm* TBaseForm::FindParentBaseForm(const QObject* control)
{
  for (QObject* parent = control != nullptr ? control->parent() : nullptr; parent != nullptr; parent = parent->parent()) {
    if (auto* form = qobject_cast<TBaseForm*>(parent)) return form;
  }
  return nullptr;
}

int TBaseForm::ShowModal()
{
  return exec();
}

void TBaseForm::SetModalResult(int value)
{
  if (value != mrNone) done(value);
}

QWidget* TBaseForm::Frame()
{
  if (QMdiSubWindow* sub = MdiSubWindow()) return sub;
  return this;
}

QMdiSubWindow* TBaseForm::MdiSubWindow() const
{
  return qobject_cast<QMdiSubWindow*>(parentWidget());
}

void TBaseForm::done(int result)
{
  // done may be reached again while the window closes (another close request
  // from inside a question): the outer closing's result comes back after it.
  const int outer = std::exchange(FClosingResult, result);
  CloseWith(result);
  FClosingResult = outer;
}

void TBaseForm::CloseWith(int result)
{
  bool canClose = true;
  FormCloseQuery(canClose);
  if (!canClose) return;
  TCloseAction action = MdiSubWindow() != nullptr ? TCloseAction::caMinimize : TCloseAction::caHide;
  FormClose(action);
  if (FDropping > 0 && action != TCloseAction::caNone) LetGoOfTheFocus();
  switch (action) {
  case TCloseAction::caNone:
    return;
  case TCloseAction::caMinimize:
    Frame()->showMinimized();
    return;
  case TCloseAction::caHide:
    QDialog::done(result);
    return;
  case TCloseAction::caFree:
    QDialog::done(result);
    Frame()->deleteLater();
    return;
  }
}

// The control keeps no focus the platform could take from it later (when it
// moves the active window, at once or after the window went), and loses it
// now with its signals blocked and the window's exit handlers skipped, so it
// ends no edit; the one a question took the focus from gets the focus-out
// held back then.
void TBaseForm::LetGoOfTheFocus()
{
  QWidget* control = focusWidget();
  if (control == nullptr || !isAncestorOf(control) || !FFocusOutHold) return;
  std::vector<QSignalBlocker> quiet;
  quiet.emplace_back(control);
  for (QObject* part : control->findChildren<QObject*>()) quiet.emplace_back(part);
  FFocusOutHold->LetThrough([control] {
    if (!control->hasFocus()) {
      QFocusEvent lost(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
      QCoreApplication::sendEvent(control, &lost);
    }
    control->clearFocus();
  });
}

TBaseForm::TDroppingScope::TDroppingScope(TBaseForm& form)
  : FForm(form)
{
  if (FForm.FDropping++ == 0 && QCoreApplication::instance() != nullptr)
    FForm.FFocusOutHold = std::make_unique<TFocusOutHold>(FForm);
}

TBaseForm::TDroppingScope::~TDroppingScope()
{
  if (--FForm.FDropping == 0) FForm.FFocusOutHold.reset();
}

void TBaseForm::accept()
{
  done(mrOk);
}

void TBaseForm::reject()
{
  done(mrCancel);
}

void TBaseForm::InitForm()
{
  QString name = QString::fromLatin1(metaObject()->className());
  const qsizetype scope = name.lastIndexOf(QLatin1String("::"));
  if (scope >= 0) name = name.mid(scope + 2);
  if (name.startsWith(u'T')) name.remove(0, 1);
  setObjectName(name);
}

void TBaseForm::FormShow() {}
void TBaseForm::FormActivate() {}
void TBaseForm::FormCloseQuery(bool& canClose) {}
void TBaseForm::FormClose(TCloseAction& action) {}

template <class THandler>
void TBaseForm::SetControlEvent(QObject* control, THandler TControlEvents::*event, THandler handler)
{
  ControlEvents(control).*event = std::move(handler);
  DropControlEvents(control);
}

void TBaseForm::SetOnKeyDown(QObject* control, TKeyEvent handler)
{
  SetControlEvent(control, &TControlEvents::KeyDown, std::move(handler));
}

void TBaseForm::SetOnKeyPress(QObject* control, TKeyPressEvent handler)
{
  SetControlEvent(control, &TControlEvents::KeyPress, std::move(handler));
}

void TBaseForm::SetOnEnter(QObject* control, TNotifyEvent handler)
{
  SetControlEvent(control, &TControlEvents::Enter, std::move(handler));
}

void TBaseForm::SetOnExit(QObject* control, TNotifyEvent handler)
{
  SetControlEvent(control, &TControlEvents::Exit, std::move(handler));
}

void TBaseForm::SetOnClick(QObject* control, TNotifyEvent handler)
{
  SetControlEvent(control, &TControlEvents::Click, std::move(handler));
}

namespace {

// A dialog whose size cannot change offers no maximise button (window
// managers offer one unless the title bar's buttons are named): before it is
// first shown (it is polished then, before the system window exists) its
// title bar is asked for the title, the system menu and Close only. Tool
// windows, frameless ones and those that name their buttons keep their set.
void DropMaximiseOfFixedDialog(QWidget& window)
{
  if (!window.isWindow()) return;
  const Qt::WindowFlags flags = window.windowFlags();
  if (window.windowType() != Qt::Dialog || flags.testAnyFlags(Qt::FramelessWindowHint | Qt::CustomizeWindowHint))
    return;
  if (QLayout* layout = window.layout()) layout->activate();
  if (window.minimumSize() != window.maximumSize()) return;
  window.setWindowFlags((flags & ~(Qt::WindowMaximizeButtonHint | Qt::WindowMinimizeButtonHint)) |
                        Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                        Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
}

// The room the window manager's frame takes around a window: the title bar
// above, the borders on the other sides. The window has no frame before it
// is first shown, so the frame of a shown window of the program stands for
// it; it is never taken as less than a title bar one line of text high and
// borders of 4 pixels at 96 dpi, which also holds where no window has a frame
// (a window manager that has not answered yet, or no window manager).
QMargins WindowFrameRoom(const QWidget& window)
{
  const int border = qRound(4 * window.logicalDpiY() / 96.0);
  QMargins room(border, window.fontMetrics().height() + 2 * border, border, border);
  auto widen = [&room](const QMargins& frame) {
    room = QMargins(std::max(room.left(), frame.left()), std::max(room.top(), frame.top()),
                    std::max(room.right(), frame.right()), std::max(room.bottom(), frame.bottom()));
  };
  const QWidget* parent = window.parentWidget();
  const QWindow* own = parent != nullptr ? parent->window()->windowHandle() : nullptr;
  if (own != nullptr && own->isVisible() && !own->frameMargins().isNull()) {
    widen(own->frameMargins());
    return room;
  }
  for (const QWindow* shown : QGuiApplication::topLevelWindows())
    if (shown->isVisible() && shown->type() != Qt::Popup && !shown->frameMargins().isNull()) {
      widen(shown->frameMargins());
      break;
    }
  return room;
}

// The size a window was given in code is its design size at 96 dpi: on a
// screen of another dpi it is scaled before the window is first shown, so
// texts drawn larger keep their room, and kept within the screen's free area
// with room left for the frame, so the whole window, its bottom buttons
// too, stays on the screen once the title bar is added. A window
// whose layout fixes its size, or that was given no size, is left alone.
// Where the system scales the whole screen instead (its pixels counted at
// 96 dpi, fewer of them), the size is only kept within the free area.
// The design size is taken before the layout is first activated: the
// layout's minimum is in the screen's pixels already, and a window grown to
// it would otherwise be scaled a second time.
void ScaleDesignSize(QWidget& window, QSize designSize)
{
  const int dpi = window.logicalDpiX();
  const bool scaledScreen = window.devicePixelRatioF() != 1.0;
  if ((dpi == 96 && !scaledScreen) || dpi <= 0 || !window.testAttribute(Qt::WA_Resized)) return;
  if (window.minimumSize() == window.maximumSize()) return;
  QSize size = designSize * (dpi / 96.0);
  if (const QScreen* screen = window.screen(); screen != nullptr && window.isWindow())
    size = size.boundedTo(screen->availableGeometry().marginsRemoved(WindowFrameRoom(window)).size());
  window.resize(size.expandedTo(window.minimumSize()));
}

// A window too narrow for its title is widened to it: one whose layout fixes
// its size keeps the height the layout gives it.
void FitTitle(QWidget& window)
{
  if (!window.isWindow() || window.windowTitle().isEmpty()) return;
  const int need = TitleBarWidth(window);
  QLayout* layout = window.layout();
  if (layout != nullptr) layout->activate();
  const bool fixed = window.minimumSize() == window.maximumSize();
  const int width = fixed || window.testAttribute(Qt::WA_Resized) ? window.width() : window.sizeHint().width();
  if (width >= need) return;
  if (layout != nullptr && layout->sizeConstraint() == QLayout::SetFixedSize) {
    layout->setSizeConstraint(QLayout::SetMinimumSize);
    window.setFixedSize(need, layout->totalSizeHint().height());
  } else if (fixed) {
    window.setFixedWidth(need);
  } else {
    window.setMinimumWidth(need);
    if (window.testAttribute(Qt::WA_Resized)) window.resize(need, window.height());
  }
}

}  // namespace

bool TBaseForm::event(QEvent* event)
{
  // Qt polishes a widget once, before it is first shown.
  if (event->type() == QEvent::Polish) {
    const QSize designSize = size();
    DropMaximiseOfFixedDialog(*this);
    ScaleDesignSize(*this, designSize);
    FitTitle(*this);
  }
  // A title given after that (the language texts, a window naming its state).
  if (event->type() == QEvent::WindowTitleChange && testAttribute(Qt::WA_WState_Polished)) FitTitle(*this);
  const bool handled = QDialog::event(event);
  if (event->type() == QEvent::WindowActivate) {
    ModalOwners::BringBackModalWindows(this);
    FormActivate();
  }
  // Back from being minimised, the window brings back the modal ones over it.
  if (event->type() == QEvent::WindowStateChange &&
      (static_cast<QWindowStateChangeEvent*>(event)->oldState() & Qt::WindowMinimized) != 0 && !isMinimized())
    ModalOwners::BringBackModalWindows(this);
  return handled;
}

void TBaseForm::showEvent(QShowEvent* event)
{
  QDialog::showEvent(event);
  if (event->spontaneous()) return;
  FocusAsFirstShown();
  FormShow();
}

void TBaseForm::hideEvent(QHideEvent* event)
{
  QDialog::hideEvent(event);
  if (!event->spontaneous()) FLeftFocus = focusWidget();
}

void TBaseForm::FocusAsFirstShown()
{
  if (!FShownBefore) {
    FShownBefore = true;
    FFirstFocus = focusWidget();
    return;
  }
  // Inside the main window the sub-window keeps its own focus.
  if (!isWindow() || KeepsFocusOfLastShowing()) return;
  QWidget* left = focusWidget();
  if (left == nullptr || left != FLeftFocus || left == FFirstFocus) return;
  {
    // The control ended its work with the last showing: no handler of it
    // hears of the focus it loses now.
    const TDroppingScope quiet(*this);
    const QSignalBlocker blocked(left);
    left->clearFocus();
  }
  // Otherwise Qt gives the focus to the first control in tab order when the
  // window becomes active, as it did at the first showing.
  if (FFirstFocus != nullptr) FFirstFocus->setFocus();
}

bool TBaseForm::eventFilter(QObject* watched, QEvent* event)
{
  const auto found = FControlEvents.find(watched);
  if (found == FControlEvents.end()) return QDialog::eventFilter(watched, event);
  // Handlers are copied before the call: one may replace or drop its own entry.
  const TControlEvents events = found->second;
  switch (event->type()) {
  case QEvent::KeyPress: {
    const auto* keyEvent = static_cast<QKeyEvent*>(event);
    if (events.KeyDown) {
      int key = keyEvent->key();
      events.KeyDown(key, keyEvent->modifiers());
      if (key == 0) return true;
    }
    if (events.KeyPress && !keyEvent->text().isEmpty()) {
      QChar key = keyEvent->text().at(0);
      events.KeyPress(key);
      if (key.isNull()) return true;
    }
    break;
  }
  case QEvent::FocusIn:
    if (events.Enter && IsWithinWindow(static_cast<QFocusEvent*>(event)->reason())) events.Enter();
    break;
  case QEvent::FocusOut:
    if (events.Exit && FDropping == 0 && IsWithinWindow(static_cast<QFocusEvent*>(event)->reason())) events.Exit();
    break;
  case QEvent::MouseButtonRelease: {
    const auto* mouse = static_cast<QMouseEvent*>(event);
    const auto* widget = qobject_cast<QWidget*>(watched);
    if (events.Click && mouse->button() == Qt::LeftButton &&
        (widget == nullptr || widget->rect().contains(mouse->position().toPoint())))
      events.Click();
    break;
  }
  default:
    break;
  }
  return QDialog::eventFilter(watched, event);
}

TBaseForm::TControlEvents& TBaseForm::ControlEvents(QObject* control)
{
  const auto found = FControlEvents.find(control);
  if (found != FControlEvents.end()) return found->second;
  control->installEventFilter(this);
  TControlEvents& events = FControlEvents[control];
  events.Destroyed = connect(control, &QObject::destroyed, this, [this](QObject* gone) { FControlEvents.erase(gone); });
  return events;
}

// Forgets a control whose handlers are all gone.
void TBaseForm::DropControlEvents(QObject* control)
{
  const auto found = FControlEvents.find(control);
  if (found == FControlEvents.end()) return;
  const TControlEvents& events = found->second;
  if (events.KeyDown || events.KeyPress || events.Enter || events.Exit || events.Click) return;
  control->removeEventFilter(this);
  disconnect(events.Destroyed);
  FControlEvents.erase(found);
}

int ComponentTag(const QObject* component)
{
  return component != nullptr ? component->property("Tag").toInt() : 0;
}

void SetComponentTag(QObject* component, int tag)
{
  component->setProperty("Tag", tag);
}
