#pragma once
// A held item let go from a fighter's state with a velocity vector on the
// guest stack: the still vector written z, y, x as the guest code stores it,
// and the release call Item_8026ABD8 (item, vector, f1). Caller and K name
// the call site as for call_from.
#include "game/guest_data.h"
#include "game/shared/fpr_value.h"
#include "game/shared/guest_calls.h"

namespace korv::game {

namespace held_item_calls {
inline constexpr u32 Item_8026ABD8 = 0x8026ABD8;
}  // namespace held_item_calls

inline void store_still_vector(rt::Cpu& cpu, u32 vector) {
  store_f32(cpu, vector + 8, 0.0);
  store_f32(cpu, vector + 4, 0.0);
  store_f32(cpu, vector, 0.0);
}

template <u32 Caller, u32 K = rt::kSoleSite>
inline void release_item(rt::Cpu& cpu, u32 item, u32 vector, f64 f1) {
  set_fpr(cpu.regs, 1, f1);
  call_from<Caller, held_item_calls::Item_8026ABD8, K>(cpu, {item, vector});
}

template <u32 Caller, u32 K = rt::kSoleSite>
inline void release_item_still(rt::Cpu& cpu, u32 item, u32 vector, f64 f1) {
  store_still_vector(cpu, vector);
  release_item<Caller, K>(cpu, item, vector, f1);
}

}  // namespace korv::game
