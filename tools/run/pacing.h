#pragma once
// Real time for the window's fields: the deadline of field n is n / 59.94
// seconds after a base instant; a field sleeps until its deadline, and a
// field found more than 100 ms late moves the base instead of being caught
// up in a burst. The clock is a parameter, so that tests drive it.
#include <chrono>

#include "base/ints.h"

namespace korv::run {

using PacingInstant = std::chrono::steady_clock::time_point;

// Fields per second of real time: 40,500,000 ticks per second over 675,675
// ticks per field.
inline constexpr double kFieldRate = 40'500'000.0 / 675'675.0;
inline constexpr std::chrono::milliseconds kRebaseDelay{100};
// Sleeps end this much early; the rest of the wait only yields, whatever
// the sleep granularity of the system.
inline constexpr std::chrono::milliseconds kSleepMargin{18};
inline constexpr std::chrono::milliseconds kSpinWindow{20};

class PacingClock {
 public:
  virtual ~PacingClock() = default;
  // Monotonic.
  virtual PacingInstant now() = 0;
  virtual void sleep_for(std::chrono::nanoseconds duration) = 0;
  virtual void yield() = 0;
};

// The host's monotonic clock and the game thread's sleeps.
PacingClock& host_clock();

// Field n's deadline after `base`; fatal when it lies beyond the clock.
PacingInstant field_deadline(PacingInstant base, u64 n);

// Returns once the deadline has passed: sleeps while more than 20 ms
// remain (18 ms short), then yields. At once when KORV_UNPACED is set.
void pace_to_deadline(PacingInstant deadline, PacingClock& clock);

// Paces field n of the fields based at `base` and gives the base of the
// fields after it: unchanged, or moved so that now is field n's deadline
// when it was found more than 100 ms late.
PacingInstant pace_field(PacingInstant base, u64 n, PacingClock& clock);

}  // namespace korv::run
