#pragma once
// The small fighter accessors that the fighter library and the kind units
// (and one stage unit) compiled each for themselves: the facing direction as
// an f1 result, the special-move attribute block, the facing sign, and the
// player-slot query through the guest call.
#include "game/guest_data.h"
#include "game/records/fighter.h"
#include "game/shared/fpr_value.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"

namespace korv::game {

// f1 = facing_dir of the fighter entity in r3, as lfs loads it.
inline void return_facing_dir(rt::Cpu& cpu) {
  set_fpr(cpu.regs, 1, f32_at(cpu, gobj_user_data(cpu, cpu.regs.gpr[3]) + fighter::facing_dir));
}

inline u32 ft_special_attrs(rt::Cpu& cpu, u32 fp) { return rt::read32(cpu, fp + fighter::special_attrs); }

// -1 when facing left; +1 otherwise (-0.0 and a NaN too).
inline i32 ft_facing_sign(rt::Cpu& cpu, u32 fp) { return f32_at(cpu, fp + fighter::facing_dir) < 0.0 ? -1 : 1; }

// The player slot through the guest function, from Caller's K-th call of it.
template <u32 Caller, u32 K = 0>
inline u8 call_ftLib_GetPlayerIndex(rt::Cpu& cpu, u32 gobj) {
  constexpr u32 ftLib_GetPlayerIndex = 0x80086BE0;
  return u8(call_from<Caller, ftLib_GetPlayerIndex, K>(cpu, {gobj}));
}

}  // namespace korv::game
