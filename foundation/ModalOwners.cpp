#include "foundation/ModalOwners.h"

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

namespace ModalOwners {

namespace {

// The X protocol's codes, in the first byte of every event the system
// delivers (its top bit marks an event another client sent): a button
// press, and an extension's event, whose own type (the input extension's
// button press for the pointer the program listens to) follows at byte 8.
constexpr std::uint8_t XButtonPress = 4;
constexpr std::uint8_t XGenericEvent = 35;
constexpr std::uint16_t XIButtonPress = 4;

bool IsButtonPress(const void* message)
{
  const auto* bytes = static_cast<const std::uint8_t*>(message);
  const std::uint8_t kind = bytes[0] & 0x7f;
  if (kind == XButtonPress) return true;
  if (kind != XGenericEvent) return false;
  std::uint16_t type = 0;
  std::memcpy(&type, bytes + 8, sizeof type);
  return type == XIButtonPress;
}

bool IsShownModal(const QWidget* window)
{
  return window != nullptr && window->isWindow() && window->isVisible() && window->isModal();
}

class TClicksOnOwners : public QAbstractNativeEventFilter {
public:
  bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override
  {
    if (eventType != "xcb_generic_event_t" || message == nullptr) return false;
    if (IsButtonPress(message) && QApplication::activeModalWidget() != nullptr)
      QTimer::singleShot(0, QCoreApplication::instance(), [] { BringBackModalWindows(); });
    return false;
  }
};

}  // namespace

void BringBackModalWindows(QWidget* owner)
{
  QWidget* top = QApplication::activeModalWidget();
  if (top == nullptr || top == owner || (owner != nullptr && (!owner->isVisible() || owner->isMinimized()))) return;
  // The shown modal windows other than the owner: each was opened over the
  // ones before it, the active one last.
  std::vector<QWidget*> shown;
  bool minimised = false;
  for (QWidget* window : QApplication::topLevelWidgets()) {
    if (!IsShownModal(window) || window == owner) continue;
    shown.push_back(window);
    minimised = minimised || window->isMinimized();
  }
  if (!minimised) return;
  for (QWidget* modal : shown) {
    if (modal == top) continue;
    if (modal->isMinimized()) modal->setWindowState(modal->windowState() & ~Qt::WindowMinimized);
    modal->raise();
  }
  if (top->isMinimized()) top->setWindowState(top->windowState() & ~Qt::WindowMinimized);
  top->raise();
  top->activateWindow();
}

void WatchClicksOnOwners()
{
  // Goes with the application; a later application gets one of its own.
  static QPointer<QCoreApplication> watched;
  static std::unique_ptr<TClicksOnOwners> filter;
  QCoreApplication* application = QCoreApplication::instance();
  if (application == nullptr || watched == application) return;
  if (!filter) filter = std::make_unique<TClicksOnOwners>();
  application->installNativeEventFilter(filter.get());
  watched = application;
}

}  // namespace ModalOwners
