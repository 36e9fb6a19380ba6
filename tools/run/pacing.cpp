/*
 * Holds each field back until its time on a steady clock. Deadlines are computed from a base
 * instant and the field number, not from the previous field, so rounding and late wake-ups do not
 * add up. The caller must pass the base returned by pace_field to the next call, since a long
 * delay moves it.
 */
#include "run/pacing.h"

#include <limits>
#include <thread>

#include "base/payloads.h"
#include "run/environment.h"

namespace korv::run {
namespace {

using std::chrono::nanoseconds;

class HostClock final : public PacingClock {
 public:
  PacingInstant now() override { return std::chrono::steady_clock::now(); }
  void sleep_for(nanoseconds duration) override { std::this_thread::sleep_for(duration); }
  void yield() override { std::this_thread::yield(); }
};

[[noreturn]] void beyond_the_clock() { vozaz("the field's deadline lies beyond the clock"); }

// n / 59.94 seconds.
nanoseconds field_offset(u64 n) {
  const double offset = double(n) / kFieldRate * 1e9;
  // Written as a negation so that NaN is refused too; converting an out-of-range double to an
  // integer would be undefined. At 59.94 fields a second, field 600 gives about 10.01 seconds.
  if (!(offset < double(std::numeric_limits<nanoseconds::rep>::max()))) beyond_the_clock();
  return nanoseconds(nanoseconds::rep(offset));
}

}  // namespace

PacingClock& host_clock() {
  static HostClock clock;
  return clock;
}

PacingInstant field_deadline(PacingInstant base, u64 n) {
  const nanoseconds offset = field_offset(n);
  // The offset is taken from the maximum because adding first could itself overflow.
  if (base.time_since_epoch() > PacingInstant::duration::max() - offset) beyond_the_clock();
  return base + offset;
}

void pace_to_deadline(PacingInstant deadline, PacingClock& clock) {
  if (switch_setting("KORV_UNPACED")) return;
  for (PacingInstant now = clock.now(); now < deadline; now = clock.now()) {
    const nanoseconds remaining = deadline - now;
    if (remaining > kSpinWindow) {
      // A sleep may overrun, so it aims short of the deadline and the loop yields through the
      // rest.
      clock.sleep_for(remaining - kSleepMargin);
    } else {
      clock.yield();
    }
  }
}

PacingInstant pace_field(PacingInstant base, u64 n, PacingClock& clock) {
  const PacingInstant deadline = field_deadline(base, n);
  const PacingInstant now = clock.now();
  if (now < deadline) {
    pace_to_deadline(deadline, clock);
    return base;
  }
  if (now - deadline <= kRebaseDelay) return base;  // later fields catch up by not sleeping
  const nanoseconds offset = field_offset(n);
  if (now.time_since_epoch() < PacingInstant::duration::min() + offset) beyond_the_clock();
  // The new base makes field n due exactly now, so field n + 1 comes one field later and the lost
  // time is dropped.
  return now - offset;
}

}  // namespace korv::run
