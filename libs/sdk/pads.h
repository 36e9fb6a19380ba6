#pragma once
// Controllers as the console services keep them: four host pad slots that
// the shell fills, the hook that may transform a copy of them at every
// controller read, and the replaced controller-read and motor functions that
// write the game's status records and keep its rumble commands.
#include <array>
#include <cstdint>
#include <functional>

namespace korv::rt {
struct Cpu;
}

namespace korv::sdk {

struct Sdk;

inline constexpr std::uint32_t kPadPorts = 4;
inline constexpr std::uint32_t kPadStatusSize = 12;  // one guest status record

// One controller; buttons in the console's bit order.
struct Pad {
  std::uint16_t buttons = 0;
  std::int8_t stick_x = 0;
  std::int8_t stick_y = 0;
  std::int8_t substick_x = 0;
  std::int8_t substick_y = 0;
  std::uint8_t trigger_l = 0;
  std::uint8_t trigger_r = 0;
  std::uint8_t analog_a = 0;
  std::uint8_t analog_b = 0;
  bool connected = true;
};

using Pads = std::array<Pad, kPadPorts>;

// Sees a copy of the four pads at every controller read; what it leaves in
// the copy is what the game receives.
using PadHook = std::function<void(rt::Cpu&, Pads&)>;

// Replaces the installed hook (an empty one removes it).
void set_pad_hook(Sdk& sdk, PadHook hook);

// The guest status record of one pad.
std::array<std::uint8_t, kPadStatusSize> pad_status_record(const Pad& pad);

// The replaced controller read: r3 = guest address of the four status
// records, result r3 = 0.
void hle_pad_read(rt::Cpu& cpu);
// The replaced motor command: r3 = port, r4 = command; no result.
void hle_pad_control_motor(rt::Cpu& cpu);

}  // namespace korv::sdk
