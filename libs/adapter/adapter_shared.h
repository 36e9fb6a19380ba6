#pragma once
// What the controller-adapter thread and the game thread share, under one
// lock: the newest adapter report, each port's calibration and the rumble
// state. Neither side holds the lock while it waits for anything.
#include <array>
#include <chrono>
#include <mutex>
#include <optional>

#include "base/ints.h"

namespace korv::adapter {

inline constexpr u32 kAdapterPorts = 4;
inline constexpr u32 kReportSize = 37;
inline constexpr u8 kReportTag = 0x21;

using Report = std::array<u8, kReportSize>;
using MonotonicTime = std::chrono::steady_clock::time_point;

// A controller's rest values, taken when it appeared in its port.
struct PortCalibration {
  std::optional<MonotonicTime> recentre_since;  // the re-centring combination held since then
  u8 stick_x = 0, stick_y = 0, substick_x = 0, substick_y = 0;
  u8 trigger_l = 0, trigger_r = 0;
  bool calibrated = false;
  bool wireless = false;
};

struct AdapterShared {
  std::mutex lock;
  std::array<PortCalibration, kAdapterPorts> calibration{};
  u32 rumble_request = 0;        // byte i for port i + 1; bit 0 of each byte counts
  u32 rumble_sent = 0;           // the effective state last sent (0 after a failure)
  std::optional<Report> report;  // the newest valid report; none before the first and after a failure
};

// The game's rumble request (byte i = 1 rumbles port i + 1); the adapter
// thread sends a change with its next report.
void set_adapter_rumble(AdapterShared& shared, u32 request);

// Requests rumble off and waits at most 100 ms until that has been sent (or
// until no adapter is there to send it to).
void stop_rumble(AdapterShared& shared);

// The rumble the adapter should have: a port's request only while a wired
// controller is calibrated in it. The caller holds the lock.
u32 effective_rumble(const AdapterShared& shared);

}  // namespace korv::adapter
