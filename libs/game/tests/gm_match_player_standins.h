#pragma once
// Host stand-ins of the player-slot and stage queries for the match flow's
// lockstep tests. Their state lives in guest memory, in tables of one word
// per slot or spawn point, so that both runs of a check see the same.
#include <bit>

#include "rt/access.h"
#include "rt/cpu.h"

namespace korv::game::gm_match_player_standins {

inline constexpr u32 kSlotTypeFn = 0x8003241C, kSpawnFn = 0x80224E64, kGetFacingFn = 0x80033024,
                     kGetTeamFn = 0x80033370, kSetFacingFn = 0x80033094;
inline constexpr u32 kTypes = 0x80A00000, kXs = 0x80A00100, kFacingTable = 0x80A00200, kTeams = 0x80A00300;

inline u32 word(rt::Cpu& c, u32 table) { return rt::read32(c, table + 4 * (c.regs.gpr[3] & 7)); }
inline void slot_type(rt::Cpu& c) { c.regs.gpr[3] = word(c, kTypes); }
inline void team(rt::Cpu& c) { c.regs.gpr[3] = word(c, kTeams); }
// The point's x from its table; y and z fixed.
inline void spawn(rt::Cpu& c) {
  const u32 v = c.regs.gpr[4];
  rt::write32(c, v, word(c, kXs));
  rt::write32(c, v + 4, std::bit_cast<u32>(7.0f));
  rt::write32(c, v + 8, std::bit_cast<u32>(-2.0f));
}
inline void get_facing(rt::Cpu& c) {
  const f64 f = std::bit_cast<f32>(word(c, kFacingTable));
  c.regs.fpr[1] = {f, f};
}
inline void set_facing(rt::Cpu& c) {
  rt::write32(c, kFacingTable + 4 * (c.regs.gpr[3] & 7), std::bit_cast<u32>(f32(c.regs.fpr[1].ps0)));
}

}  // namespace korv::game::gm_match_player_standins
