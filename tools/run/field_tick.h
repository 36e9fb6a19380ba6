#pragma once
// The window's event of every video field, on the game thread: it ends the
// process once the window was closed, moves the window's controllers into
// the console services, counts the field and paces it to real time.
#include <array>
#include <functional>
#include <memory>

#include "base/ints.h"
#include "run/pacing.h"
#include "sdk/pads.h"
#include "window/window_shared.h"

namespace korv::rt {
struct Cpu;
}
namespace korv::sdk {
struct Sdk;
}

namespace korv::run {

// The window's four controllers for this field, given the game's rumble
// words; it keeps what it needs from field to field itself.
using WindowPadSource = std::function<sdk::Pads(window::WindowShared& shared, const std::array<u32, 4>& rumble)>;

// Moved from each field's event into the next one's.
struct FieldTickState {
  PacingInstant base;  // the real time of field 0
  std::shared_ptr<window::WindowShared> shared;
  u64 n = 0;  // this field
  WindowPadSource pads;  // none when the window supplies no pads: the Sdk's pads stay as they are
  PacingClock* clock = nullptr;
};

// One field: exit_process(0) when the window is closing, the pads, one more
// in `fields`, the pacing, then the next field's event.
void window_field_tick(rt::Cpu& cpu, FieldTickState state);

// Schedules window_field_tick at field state.n's tick (n x 675,675).
void schedule_field_tick(sdk::Sdk& sdk, FieldTickState state);

}  // namespace korv::run
