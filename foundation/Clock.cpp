/*
 * Supplies the current local moment, or a pinned one kept in one function-local static that all
 * calls share.
 */
#include "foundation/Clock.h"

#include <QDateTime>

namespace {

std::optional<TDateTime>& PinnedMoment() {
  static std::optional<TDateTime> moment;
  return moment;
}

}  // namespace

TDateTime TClock::Now() {
  if (PinnedMoment()) return *PinnedMoment();
  return QDateTimeToDateTime(QDateTime::currentDateTime());
}

void TClock::Pin(TDateTime moment) { PinnedMoment() = moment; }

void TClock::Unpin() { PinnedMoment().reset(); }

std::optional<TDateTime> TClock::Pinned() { return PinnedMoment(); }

TDateTime Now() { return TClock::Now(); }

TDateTime Date() { return DateOf(TClock::Now()); }

TDateTime Time() { return TimeOf(TClock::Now()); }

// FPrevious is copied before Pin overwrites the shared moment, so nested pins, destroyed in
// reverse order, each bring back the outer one.
TPinnedClock::TPinnedClock(TDateTime moment) : FPrevious(TClock::Pinned()) { TClock::Pin(moment); }

TPinnedClock::~TPinnedClock() {
  if (FPrevious)
    TClock::Pin(*FPrevious);
  else
    TClock::Unpin();
}
