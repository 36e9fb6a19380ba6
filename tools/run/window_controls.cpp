/*
 * Starts the controller adapter, polls the window's pads and stops the rumble, all through the
 * adapter slot of the shared window state. The slot may be empty, in which case polling gets a
 * null adapter.
 */
#include "run/window_controls.h"

#include <chrono>
#include <memory>

#include "adapter/adapter_shared.h"
#include "adapter/adapter_thread.h"
#include "run/environment.h"
#include "window/window_pads.h"
#include "window/window_shared.h"
#include "window/window_slot.h"

namespace korv::run {

void start_window_adapter(window::WindowShared& shared) {
  if (!switch_setting("KORV_NO_ADAPTER")) shared.adapter.set(adapter::spawn_adapter_thread());
}

WindowPadSource window_pad_source() {
  // Copied into the mutable lambda below, so any state polling keeps in it lasts from one call to
  // the next.
  window::PadSource source;
  source.trace = switch_setting("KORV_TRACE_PADS");
  return [source](window::WindowShared& shared, const std::array<u32, 4>& rumble) mutable {
    const std::shared_ptr<adapter::AdapterShared>* adapter = shared.adapter.get();
    return window::poll_window_pads(source, shared.pad, adapter ? adapter->get() : nullptr, rumble,
                                    std::chrono::steady_clock::now());
  };
}

void stop_window_rumble() {
  const std::shared_ptr<window::WindowShared> shared = window::find_window_shared();
  // A process without a window has no rumble to stop.
  if (!shared) return;
  if (const std::shared_ptr<adapter::AdapterShared>* adapter = shared->adapter.get()) adapter::stop_rumble(**adapter);
}

}  // namespace korv::run
