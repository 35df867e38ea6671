#pragma once
// A mouse press as the system delivers it to a window of the program, to
// the application's native event filters, which see it even where the
// program then blocks it for a modal window; followed by the program's own
// handling of it. On X the press comes as the input extension's event (the
// pointer the program listens to), or as the core protocol's.
#include <QAbstractEventDispatcher>
#include <QCoreApplication>

#include <array>
#include <cstdint>
#include <cstring>

namespace TestSupport {

enum class TPressKind { InputExtension, Core };

inline void PressAMouseButtonOnTheProgram(TPressKind kind = TPressKind::InputExtension)
{
  std::array<std::uint8_t, 32> press{};
  if (kind == TPressKind::Core) {
    press[0] = 4;  // ButtonPress
  } else {
    press[0] = 35;  // GenericEvent, of the input extension
    const std::uint16_t type = 4;  // XI_ButtonPress
    std::memcpy(press.data() + 8, &type, sizeof type);
  }
  qintptr result = 0;
  QAbstractEventDispatcher::instance()->filterNativeEvent("xcb_generic_event_t", press.data(), &result);
  QCoreApplication::processEvents();
}

}  // namespace TestSupport
