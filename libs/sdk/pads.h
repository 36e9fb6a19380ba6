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

// Bits of Pad::buttons: the console's controller layout.
namespace pad_button {
inline constexpr std::uint16_t kDpadLeft = 0x0001;
inline constexpr std::uint16_t kDpadRight = 0x0002;
inline constexpr std::uint16_t kDpadDown = 0x0004;
inline constexpr std::uint16_t kDpadUp = 0x0008;
inline constexpr std::uint16_t kZ = 0x0010;
inline constexpr std::uint16_t kR = 0x0020;
inline constexpr std::uint16_t kL = 0x0040;
inline constexpr std::uint16_t kA = 0x0100;
inline constexpr std::uint16_t kB = 0x0200;
inline constexpr std::uint16_t kX = 0x0400;
inline constexpr std::uint16_t kY = 0x0800;
inline constexpr std::uint16_t kStart = 0x1000;
}  // namespace pad_button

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
