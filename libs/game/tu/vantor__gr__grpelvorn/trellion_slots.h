#pragma once
// Code the guest compiler copied into several functions of the trellion
// slots: the class of a slot's group, the check of a spawn position against
// the scrolling background objects, and the binding of a slot object to its
// companion object.
#include "game/tu/vantor__gr__grpelvorn/pelvorn_steps.h"

namespace korv::game::tu::u_vantor_gr_grpelvorn {

// 1 for group 4, 0 for groups 1 to 3, -1 for any other group.
inline i32 trellion_group_class(Cpu& cpu, u32 gobj) {
  const u32 slot = rt::read32(cpu, user_data(cpu, gobj) + 0xC8);
  const u32 group = slot_word(cpu, at::trellion_groups, slot);
  if (group == 4) return 1;
  if (group >= 1 && group <= 3) return 0;
  return -1;
}

// Whether the position at p is clear of objects 9 and 4; over one of them it
// is moved 300 units towards -X (kept in memory) and tested once more. K is
// the first of the caller's two sites of the lookup.
template <u32 K>
inline bool trellion_spawn_position_ok(Cpu& cpu, u32 p) {
  const auto over_blocker = [&](u32 site) {
    const i32 k = i32(call_at_site(cpu, at::grPelvorn_801E0A74, site, {p}));
    return k == 9 || k == 4;
  };
  if (!over_blocker(K)) return true;
  store_f32(cpu, p, ppc::fsubs(f32_at(cpu, p), 300.0));
  return !over_blocker(K + 1);
}

// The companion object o recorded at Ground +0xDC of record g; it learns
// the slot when it has a record.
inline void bind_companion_object(Cpu& cpu, u32 g, u32 o) {
  rt::write32(cpu, g + 0xDC, o);
  if (o == 0) return;
  const u32 u = user_data(cpu, rt::read32(cpu, g + 0xDC));
  if (u == 0) return;
  rt::write32(cpu, u + 0xC8, rt::read32(cpu, g + 0xC8));
}

// Where a trellion stands against the mother ship: its joint 4's world
// position into v, then with the offset T of the trellion's type, out.x =
// mothvane offset x + (-v.z + T.x), out.y = v.y + T.y, out.z = v.x + T.z.
// The K arguments number the look-up, joint and position calls.
template <u32 KMap, u32 KJoint, u32 KPosition>
inline void trellion_relative_position(Cpu& cpu, u32 trellion, u32 v, u32 out) {
  const u32 trellion_rec = user_data(cpu, trellion);
  const u32 m = user_data(cpu, call_args<kBody, at::Ground_GetMapGObj, KMap>(cpu, 3));
  const u32 joint = call_args<kBody, at::Ground_801C3FA4, KJoint>(cpu, trellion, 4);
  call_args<kBody, at::lb_8000B1CC, KPosition>(cpu, joint, 0, v);
  const u32 type = slot_word(cpu, at::trellion_types, rt::read32(cpu, trellion_rec + 0xC8));
  const u32 t = at::lbl_803E2068 + 12 * type;
  store_f32(cpu, out, ppc::fadds(f32_at(cpu, m + 0xDC), ppc::fadds(ppc::fneg(f32_at(cpu, v + 8)), f32_at(cpu, t))));
  store_f32(cpu, out + 4, ppc::fadds(f32_at(cpu, v + 4), f32_at(cpu, t + 4)));
  store_f32(cpu, out + 8, ppc::fadds(f32_at(cpu, v), f32_at(cpu, t + 8)));
}

// The position of a missing trellion, z first.
inline void zero_position(Cpu& cpu, u32 out) {
  store_f32(cpu, out + 8, 0.0);
  store_f32(cpu, out + 4, 0.0);
  store_f32(cpu, out, 0.0);
}

// A relative position never lies below 100 (a NaN height stays).
inline void raise_to_min_height(Cpu& cpu, u32 out) {
  if (f32_at(cpu, out + 4) <= 100.0) store_f32(cpu, out + 4, 100.0);
}

}  // namespace korv::game::tu::u_vantor_gr_grpelvorn
