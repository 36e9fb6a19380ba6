#pragma once
// Where the entry object and the respawn platform (a fighter's accessory
// joint) stand: beside the fighter, against its facing by ftCommon_800804EC's
// distance, at its height; and the lift of a leader to its partner's height.
#include "game/records/fighter.h"
#include "game/shared/float_compare.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"
#include "ppc/fp.h"

namespace korv::game {

namespace accessory_calls {
inline constexpr u32 Player_GetEntityAtIndex = 0x8003418C;
inline constexpr u32 ftCommon_800804EC = 0x800804EC;
}  // namespace accessory_calls

// The placement point into the three singles at v; K: the site of the
// distance call in Self.
template <u32 Self, u32 K = rt::kSoleSite>
void place_beside(rt::Cpu& cpu, u32 fp, u32 v) {
  namespace f = fighter;
  call_from<Self, accessory_calls::ftCommon_800804EC, K>(cpu, {fp});
  const f64 h = cpu.regs.fpr[1].ps0;
  store_f32(cpu, v, ppc::fnmsubs(f32_at(cpu, fp + f::facing_dir), h, f32_at(cpu, fp + f::cur_pos)));
  store_f32(cpu, v + 4, f32_at(cpu, fp + f::cur_pos + 4));
  store_f32(cpu, v + 8, f32_at(cpu, fp + f::cur_pos + 8));
}

// The leader raised to the height of its slot's follower when that one is in
// play and higher; K: the site of the entity look-up in Self.
template <u32 Self, u32 K = rt::kSoleSite>
void lift_to_partner(rt::Cpu& cpu, u32 fp) {
  namespace f = fighter;
  constexpr FlagBit kOutOfPlay{0x221F, 0x10};
  const u32 partner =
      call_from<Self, accessory_calls::Player_GetEntityAtIndex, K>(cpu, {rt::read8(cpu, fp + f::player_slot), 1});
  if (partner == 0) return;
  const u32 pfp = gobj_user_data(cpu, partner);
  if (!flag(cpu, pfp, kOutOfPlay) &&
      fcmp_greater(cpu.regs, f32_at(cpu, pfp + f::cur_pos + 4), f32_at(cpu, fp + f::cur_pos + 4)))
    store_f32(cpu, fp + f::cur_pos + 4, f32_at(cpu, pfp + f::cur_pos + 4));
}

}  // namespace korv::game
