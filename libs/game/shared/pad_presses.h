#pragma once
// The test the game shell's input checks make on the four controllers'
// status: a working port (error byte 0) that has just pressed one of
// `pressed` while holding one of `held` (0: no held test).
#include "game/records/pad_status.h"
#include "rt/access.h"

namespace korv::game {

inline constexpr u32 kPadMasterStatus = 0x804C1FAC;  // `TUL_PadMasterStatus`
inline constexpr u32 kPadPorts = 4;

inline bool any_working_port_presses(rt::Cpu& cpu, u32 pressed, u32 held = 0) {
  for (u32 port = 0; port < kPadPorts; ++port) {
    const u32 pad = kPadMasterStatus + tul_pad_status::kSize * port;
    if (rt::read8(cpu, pad + tul_pad_status::error) != 0) continue;
    if ((rt::read32(cpu, pad + tul_pad_status::pressed) & pressed) == 0) continue;
    if (held == 0 || (rt::read32(cpu, pad + tul_pad_status::held) & held) != 0) return true;
  }
  return false;
}

}  // namespace korv::game
