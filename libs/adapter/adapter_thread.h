#pragma once
// The "ov-adapter" thread: finds the controller adapter, starts it, keeps
// its newest report for the game thread and sends the rumble the game asks
// for; while no adapter is usable it tries again every second. Each failure
// is told once: a connection that ends, or the first of a run of identical
// failures to read an adapter that is there.
#include <functional>
#include <memory>
#include <stop_token>

#include "adapter/adapter_link.h"
#include "adapter/adapter_shared.h"

namespace korv::adapter {

inline constexpr u8 kStartCommand = 0x13;
inline constexpr u8 kRumbleCommand = 0x11;

// Starts the thread on the USB library's bus; it is never joined. Fatal
// "the adapter thread: {error}" when it cannot start.
std::shared_ptr<AdapterShared> spawn_adapter_thread();

// The thread's body: never returns.
void adapter_thread_main(std::shared_ptr<AdapterShared> shared);

// The thread's loop over `bus`, with `pause` between tries, until `stop` is
// requested (the thread's own token never is).
void run_adapter(AdapterShared& shared, AdapterBus& bus, std::stop_token stop, const std::function<void()>& pause);

}  // namespace korv::adapter
