#pragma once
// Whether a flying item has met the stage in the direction it moves: its
// stage step for the frame, then the contact bits of the collision record
// that face its motion (ceiling or floor by the sign of velocity y, the
// walls ahead of it by the sign of velocity x). One host routine for the
// kinds whose guest code does just that.
#include "game/guest_data.h"
#include "game/records/item.h"
#include "game/shared/float_compare.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"
#include "rt/frame.h"

namespace korv::game::item_kind {

namespace motion_contact_calls {
constexpr u32 it_8026DA08 = 0x8026DA08;
}  // namespace motion_contact_calls

inline constexpr u32 kMotionContactFrame = 40;
inline constexpr u32 kCollContactBits = 0x134;  // u32 of the CollData
inline constexpr u32 kCeilingBits = 0x6000, kFloorBits = 0x18000, kRightWallBits = 0x3F, kLeftWallBits = 0xFC0;

// r3 the item's GObj, r4 its CollData; r3 = 1 for a contact ahead, else 0.
inline void contact_ahead(rt::Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kMotionContactFrame);
  const u32 gobj = cpu.regs.gpr[3], coll = cpu.regs.gpr[4];
  call_from<kBody, motion_contact_calls::it_8026DA08>(cpu, {gobj});
  const u32 ip = gobj_user_data(cpu, gobj);
  const u32 bits = rt::read32(cpu, coll + kCollContactBits);
  const u32 vertical =
      bits & (fcmp_greater(cpu.regs, f32_at(cpu, ip + item::vel + 4), 0.0) ? kCeilingBits : kFloorBits);
  const u32 sideways =
      bits & (fcmp_greater(cpu.regs, f32_at(cpu, ip + item::vel), 0.0) ? kRightWallBits : kLeftWallBits);
  cpu.regs.gpr[3] = (vertical | sideways) != 0 ? 1 : 0;
}

}  // namespace korv::game::item_kind
