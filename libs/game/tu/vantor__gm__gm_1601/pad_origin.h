#pragma once
// Which controller ports are players' own.
#include "game/port.h"

namespace korv::game::tu::u_vantor_gm_gm_1601 {

// Byte +0x41 of a port's pad status, nonzero for a port that is not a
// player's own controller.
inline bool pad_origin_set(Cpu& cpu, u32 port) {
  constexpr u32 kPadMasterStatus = 0x804C1FAC;
  constexpr u32 kPadStatusSize = 68;
  constexpr u32 kOrigin = 0x41;
  return rt::read8(cpu, kPadMasterStatus + kPadStatusSize * port + kOrigin) != 0;
}

}  // namespace korv::game::tu::u_vantor_gm_gm_1601
