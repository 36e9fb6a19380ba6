/*
 * Builds the four pads of one field in two passes. Connected adapter controllers claim their ports
 * first, then the keyboard pad takes the lowest port still free, or none when all are taken.
 * PadSource carries the last port mask and the last pads from call to call, so the next call can
 * tell what changed.
 */
#include "window/window_pads.h"

#include <fmt/format.h>

#include <cstdio>
#include <utility>

#include "adapter/adapter_pads.h"

namespace korv::window {
namespace {

// One byte per port: the keyboard on port 1 and an adapter controller on port 2 give 1 | 2 << 8 =
// 0x0201.
u32 port_mask(const PortKinds& kinds) {
  u32 mask = 0;
  for (u32 port = 0; port < kinds.size(); ++port) mask |= u32(kinds[port]) << (8 * port);
  return mask;
}

bool same_pad(const sdk::Pad& a, const sdk::Pad& b) {
  return a.connected == b.connected && a.buttons == b.buttons && a.stick_x == b.stick_x && a.stick_y == b.stick_y &&
         a.substick_x == b.substick_x && a.substick_y == b.substick_y && a.trigger_l == b.trigger_l &&
         a.trigger_r == b.trigger_r && a.analog_a == b.analog_a && a.analog_b == b.analog_b;
}

void trace_pad(u32 port, const sdk::Pad& p) {
  fmt::print(stderr, "pad {}: buttons {:04x}, stick {} {}, c-stick {} {}, triggers {} {}{}\n", port + 1, p.buttons,
             int(p.stick_x), int(p.stick_y), int(p.substick_x), int(p.substick_y), int(p.trigger_l), int(p.trigger_r),
             p.connected ? "" : " (none)");
}

}  // namespace

std::vector<std::string> describe_ports(const PortKinds& kinds) {
  std::vector<std::string> texts;
  for (u32 port = 0; port < kinds.size(); ++port) {
    if (kinds[port] == PortKind::keyboard) texts.push_back(fmt::format("port {} the gamepad and keyboard", port + 1));
    if (kinds[port] == PortKind::adapter)
      texts.push_back(fmt::format("port {} the Ovrix controller on the adapter", port + 1));
  }
  return texts;
}

sdk::Pads poll_window_pads(PadSource& source, Locked<WindowPad>& pad, adapter::AdapterShared* adapter,
                           const std::array<u32, sdk::kPadPorts>& rumble, adapter::MonotonicTime now) {
  const adapter::AdapterPads adapter_pads =
      adapter ? adapter::decode_adapter_pads(*adapter, now) : adapter::AdapterPads{};
  PortKinds kinds{};
  sdk::Pads pads = PadSource::kNoPads;
  for (u32 port = 0; port < sdk::kPadPorts; ++port) {
    if (!adapter_pads[port]) continue;
    kinds[port] = PortKind::adapter;
    pads[port] = *adapter_pads[port];
  }
  for (u32 port = 0; port < sdk::kPadPorts; ++port) {
    if (kinds[port] != PortKind::none) continue;
    kinds[port] = PortKind::keyboard;
    pads[port] = pad.with([](WindowPad& shared) {
      sdk::Pad taken = shared.pad;
      // Taking and clearing the latched presses in one locked step lets a button pressed and
      // released between two fields still read as down for one field.
      taken.buttons |= std::exchange(shared.pressed, 0);
      return taken;
    });
    break;
  }

  // The mask is nonzero whenever a port has a controller, so with last_mask starting at 0 the
  // first call prints the ports too.
  if (const u32 mask = port_mask(kinds); mask != source.last_mask) {
    fmt::print(stderr, "window: {}\n", fmt::join(describe_ports(kinds), ", "));
    source.last_mask = mask;
  }
  if (adapter) {
    u32 request = 0;
    // Just the command 1 turns a motor on: commands 1, 0, 1, 2 give 0x00010001. A request of 0 is
    // sent as well, which ends an earlier rumble.
    for (u32 port = 0; port < sdk::kPadPorts; ++port)
      if (rumble[port] == 1) request |= 1u << (8 * port);
    adapter::set_adapter_rumble(*adapter, request);
  }
  if (source.trace) {
    for (u32 port = 0; port < sdk::kPadPorts; ++port)
      if (!same_pad(pads[port], source.previous[port])) trace_pad(port, pads[port]);
  }
  source.previous = pads;
  return pads;
}

}  // namespace korv::window
