/*
 * Runs the window's work as a chain of events: schedule_field_tick queues window_field_tick, which
 * does field n's work, raises n and queues the next, so a single FieldTickState is handed along.
 */
#include "run/field_tick.h"

#include <utility>

#include "rt/cpu.h"
#include "run/exit_process.h"
#include "sdk/events.h"
#include "sdk/sdk.h"

namespace korv::run {

void window_field_tick(rt::Cpu& cpu, FieldTickState state) {
  const std::shared_ptr<sdk::Sdk> sdk = sdk::get_sdk(cpu);
  // Comes first, so that a closing window gets no further field counted or paced.
  if (state.shared->closing.load()) exit_process(0);
  if (state.pads) {
    const sdk::Pads pads = state.pads(*state.shared, sdk->rumble);
    *sdk->pads.borrow_mut() = pads;
  }
  state.shared->fields.fetch_add(1);
  state.base = pace_field(state.base, state.n, *state.clock);
  ++state.n;
  schedule_field_tick(*sdk, std::move(state));
}

void schedule_field_tick(sdk::Sdk& sdk, FieldTickState state) {
  const u64 due = state.n * sdk::kFieldTicks;
  sdk::schedule_event(sdk, due, [state = std::move(state)](rt::Cpu& cpu) mutable {
    window_field_tick(cpu, std::move(state));
  });
}

}  // namespace korv::run
