#pragma once
// What the swung items (the bat, the beam sword) do alike. Their spawn
// functions: a spawn descriptor for the kind at the caller's position with its third component
// 0.0, facing -1.0, no velocity and no owner, filled in the function's frame;
// the item created, then put to rest by the kind's Rest function. The bat
// zeroes the third component in the caller's vector, the sword only in its
// descriptor; the beam launcher and the worn accessory, spawned the same
// way, keep it. Their Spawned callbacks start them moving at the attribute
// block's vertical velocity; their resting state stops them. Their collision
// callbacks: one item-core collision step handed the kind's state entries,
// r3 = 0 after it.
#include "game/guest_data.h"
#include "game/records/item.h"
#include "game/shared/guest_calls.h"
#include "game/shared/item_spawn_desc_fill.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/joint_child.h"
#include "game/shared/word_copy.h"
#include "rt/frame.h"

namespace korv::game::swung_item {

namespace at {
constexpr u32 Item_80268B5C = 0x80268B5C;
constexpr u32 Item_80268E5C = 0x80268E5C;
constexpr u32 it_8026B390 = 0x8026B390;
}  // namespace at

// The vertical velocity at creation, in the kind's attribute block.
inline constexpr u32 kSpawnVelY = 0x0C;

enum class DepthZeroed { in_caller_vector, in_descriptor, nowhere };

inline constexpr u32 kSpawnFrame = 96;
inline constexpr u32 kDescInFrame = 12;

// r3 = the address of the position; r3 back = the new GObj or 0.
template <u32 Rest>
void spawn(rt::Cpu& cpu, u32 kind, DepthZeroed where) {
  namespace d = item_spawn_desc;
  const rt::Frame frame = rt::frame_enter(cpu, kSpawnFrame);
  const u32 position = cpu.regs.gpr[3];
  const u32 desc = cpu.regs.gpr[1] + kDescInFrame;
  if (where == DepthZeroed::in_caller_vector) store_f32(cpu, position + 8, 0.0);
  rt::write32(cpu, desc + d::kind, kind);
  copy_words(cpu, desc + d::pos, position, 12);
  if (where == DepthZeroed::in_descriptor) store_f32(cpu, desc + d::pos + 8, 0.0);
  copy_words(cpu, desc + d::x14, desc + d::pos, 12);
  fill_spawn_desc_tail(cpu, desc, -1.0, 0.0);
  const u32 gobj = call_from<kBody, at::Item_80268B5C>(cpu, {desc});
  if (gobj != 0) call_from<kBody, Rest>(cpu, {gobj});
  cpu.regs.gpr[3] = gobj;
}

// On the floor (the item flag), then velocity (0, attribute +0x0C, 0).
inline void start_spawned(rt::Cpu& cpu, u32 gobj) {
  const u32 ip = gobj_user_data(cpu, gobj);
  const u32 attrs = rt::read32(cpu, rt::read32(cpu, ip + item::item_data) + 4);
  call_from<kBody, at::it_8026B390>(cpu, {gobj});
  store_f32(cpu, ip + item::vel, 0.0);
  store_f32(cpu, ip + item::vel + 4, f32_at(cpu, attrs + kSpawnVelY));
  store_f32(cpu, ip + item::vel + 8, 0.0);
}

// Velocity z, y, x zeroed, no bounces counted, the resting state (0).
inline void come_to_rest(rt::Cpu& cpu, u32 gobj) {
  const u32 ip = gobj_user_data(cpu, gobj);
  for (const u32 off : {8u, 4u, 0u}) store_f32(cpu, ip + item::vel + off, 0.0);
  rt::write32(cpu, ip + item::floor_hits, 0);
  call_from<kBody, at::Item_80268E5C>(cpu, {gobj, 0, 2});
}

// The first child of the GObj's root joint (the blade or handle the kinds
// hide and show), 0 without a root joint.
inline u32 first_child_joint(rt::Cpu& cpu, u32 gobj) { return nth_child(cpu, gobj_object(cpu, gobj), 0); }

}  // namespace korv::game::swung_item
