/*
 * Passes rumble from the game to the adapter thread through the shared state, filtering out ports
 * that can't take it.
 */
#include "adapter/adapter_shared.h"

#include <thread>

namespace korv::adapter {

void set_adapter_rumble(AdapterShared& shared, u32 request) {
  std::lock_guard held(shared.lock);
  shared.rumble_request = request;
}

void stop_rumble(AdapterShared& shared) {
  using namespace std::chrono_literals;
  const auto since = std::chrono::steady_clock::now();
  set_adapter_rumble(shared, 0);
  while (std::chrono::steady_clock::now() - since < 100ms) {
    {
      std::lock_guard held(shared.lock);
      // The lock is released before each sleep, so the adapter thread can get in to send the
      // change and clear rumble_sent.
      if (!shared.report || shared.rumble_sent == 0) return;
    }
    std::this_thread::sleep_for(2ms);
  }
}

u32 effective_rumble(const AdapterShared& shared) {
  u32 rumble = 0;
  for (u32 port = 0; port < kAdapterPorts; ++port) {
    const PortCalibration& c = shared.calibration[port];
    // Port 2's request, for example, is bit 16.
    const bool on = (shared.rumble_request >> (8 * port)) & 1;
    if (on && c.calibrated && !c.wireless) rumble |= 1u << (8 * port);
  }
  return rumble;
}

}  // namespace korv::adapter
