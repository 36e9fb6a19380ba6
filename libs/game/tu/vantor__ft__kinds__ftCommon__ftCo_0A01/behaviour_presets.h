#pragma once
// Steps that the behaviours chosen by CPU type write out in place: the flag
// presets of a behaviour and the mode check that decides whether it moves.
#include <array>

#include "game/port.h"
#include "game/records/fighter_cpu.h"
#include "game/shared/byte_bit_fields.h"
#include "rt/access.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_0A01 {

// The values of a preset in the order the guest writes them: flags_f8 0x80,
// then flags_f9 0x20, 0x08, 0x10, 0x04, 0x02, 0x01, 0x40.
using FlagPreset = std::array<bool, 8>;
inline constexpr FlagPreset kClearPreset{false, false, false, false, false, false, false, false};
inline constexpr FlagPreset kMovePreset{false, true, true, false, false, false, false, false};
inline constexpr FlagPreset kEngagePreset{true, false, false, false, false, false, false, true};
inline constexpr FlagPreset kSeekNearPreset{false, true, true, true, true, true, false, false};
inline constexpr FlagPreset kSeekItemPreset{false, true, true, true, true, true, true, false};

// Each bit by its own read-change-store of its byte.
inline void write_flag_preset(rt::Cpu& cpu, u32 fp, const FlagPreset& preset) {
  constexpr FlagBit kBits[] = {{fighter_cpu::flags_f8, 0x80}, {fighter_cpu::flags_f9, 0x20},
                               {fighter_cpu::flags_f9, 0x08}, {fighter_cpu::flags_f9, 0x10},
                               {fighter_cpu::flags_f9, 0x04}, {fighter_cpu::flags_f9, 0x02},
                               {fighter_cpu::flags_f9, 0x01}, {fighter_cpu::flags_f9, 0x40}};
  for (u32 n = 0; n < preset.size(); ++n) set_flag(cpu, fp, kBits[n], preset[n]);
}

inline constexpr u32 kStillMode = 4;  // the mode in which behaviours do not move

// A mode that is neither recorded mode ends a waypoint detour; outside the
// still mode the island-end search may run again and the behaviour moves.
inline bool behaviour_moves(rt::Cpu& cpu, u32 fp) {
  namespace cpu_ = fighter_cpu;
  const u32 mode = rt::read32(cpu, fp + cpu_::mode);
  if (rt::read32(cpu, fp + cpu_::alt_mode) != mode && rt::read32(cpu, fp + cpu_::resume_mode) != mode)
    rt::write32(cpu, fp + cpu_::waypoint_frames, 0);
  if (rt::read32(cpu, fp + cpu_::mode) == kStillMode) return false;
  clear_byte_bits(cpu, fp + cpu_::flags_fa, cpu_::edge_search_done.mask);
  return true;
}

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_0A01
