#pragma once
// Reads and calls that the race-track stage's ports all make: the parameter
// block (its address loaded anew at each use), the stage scale, asked for
// anew at each use, and other calls' f1 results.
#include "game/guest_data.h"
#include "game/port.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/ground_accessors.h"
#include "game/shared/guest_calls.h"
#include "game/tu/vantor__gr__grtremlow/addresses.h"

namespace korv::game::tu::u_vantor_gr_grtremlow {

// The parameter block (its address loaded anew from yakumono_param) and its
// field at `offset`.
inline u32 param_block(Cpu& cpu) { return rt::read32(cpu, at::yakumono_param); }
inline u32 param_word(Cpu& cpu, u32 offset) { return rt::read32(cpu, param_block(cpu) + offset); }
inline i32 param_s32(Cpu& cpu, u32 offset) { return i32(param_word(cpu, offset)); }
inline f64 param_single(Cpu& cpu, u32 offset) { return f32_at(cpu, param_block(cpu) + offset); }

// Target's f1 result, from Caller's K-th call of it.
template <u32 Target, u32 K = rt::kSoleSite, u32 Caller = kBody>
inline f64 float_result(Cpu& cpu) {
  call_from<Caller, Target, K>(cpu);
  return cpu.regs.fpr[1].ps0;
}
// Ground_801C0498's f1, from Caller's K-th call of it.
template <u32 K = rt::kSoleSite, u32 Caller = kBody>
inline f64 stage_scale(Cpu& cpu) {
  return float_result<at::Ground_801C0498, K, Caller>(cpu);
}

// The Ground record of map object `index`, not tested.
template <u32 K = rt::kSoleSite>
inline u32 map_object_ground(Cpu& cpu, u32 index) {
  return gobj_user_data(cpu, call_from<kBody, at::Ground_GetMapGObj, K>(cpu, {index}));
}

}  // namespace korv::game::tu::u_vantor_gr_grtremlow
