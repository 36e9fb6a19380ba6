#pragma once
// The game thread's half of the window's controllers: once per video field
// the adapter's controllers take their own ports, the keyboard and gamepad
// controller the first port left over, and the game's rumble goes back to
// the adapter. Which port is what is told whenever it changes.
#include <array>
#include <string>
#include <vector>

#include "adapter/adapter_shared.h"
#include "sdk/pads.h"
#include "window/locked.h"
#include "window/window_pad.h"

namespace korv::window {

enum class PortKind : u8 { none = 0, keyboard = 1, adapter = 2 };
using PortKinds = std::array<PortKind, sdk::kPadPorts>;

// The pad part of the field event's state.
struct PadSource {
  sdk::Pads previous = kNoPads;  // the last field's result, to tell changes
  u32 last_mask = 0;             // the port kinds last told, one byte per port, port 1 lowest
  bool trace = false;            // print every port that changes (KORV_TRACE_PADS)

  static constexpr sdk::Pad kNoPad{0, 0, 0, 0, 0, 0, 0, 0, 0, false};
  static constexpr sdk::Pads kNoPads{kNoPad, kNoPad, kNoPad, kNoPad};
};

// "port {n} the gamepad and keyboard" or "port {n} the Ovrix controller on
// the adapter" for each port with a controller.
std::vector<std::string> describe_ports(const PortKinds& kinds);

// The four pads for the console this field. `adapter` is null while the
// window has no adapter thread; `rumble` holds the game's last motor command
// per port.
sdk::Pads poll_window_pads(PadSource& source, Locked<WindowPad>& pad, adapter::AdapterShared* adapter,
                           const std::array<u32, sdk::kPadPorts>& rumble, adapter::MonotonicTime now);

}  // namespace korv::window
