#pragma once
// The program's clock: the local date and time as TDateTime values.
//
// Everything that stamps or defaults a date asks Now() or Date() instead of
// the system directly, so that a test can pin the clock to a fixed moment
// (TPinnedClock) and get the same answer on every run.
#include "foundation/DateTime.h"

#include <optional>

class TClock {
public:
  // The pinned moment when one is set, else the system's local time.
  static TDateTime Now();
  static void Pin(TDateTime moment);
  static void Unpin();
  static std::optional<TDateTime> Pinned();
};

TDateTime Now();   // local date and time
TDateTime Date();  // today, at midnight
TDateTime Time();  // the time of day alone

// Pins the clock for its lifetime, then restores the earlier state.
class TPinnedClock {
public:
  explicit TPinnedClock(TDateTime moment);
  ~TPinnedClock();
  TPinnedClock(const TPinnedClock&) = delete;
  TPinnedClock& operator=(const TPinnedClock&) = delete;

private:
  std::optional<TDateTime> FPrevious;
};
