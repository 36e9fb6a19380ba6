#pragma once
// The root-motion step of the creatures whose act their animation drives:
// the first child of the root joint (0 without a root joint) handed with
// the item record to the creature item core, which turns the child's
// animated translation into this frame's motion and clears it from the
// joint. Inside the caller's frame.
#include "game/guest_data.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"

namespace korv::game::creature {

namespace root_motion_calls {
constexpr u32 it_8027A160 = 0x8027A160;
}  // namespace root_motion_calls

inline constexpr u32 kRootJointChild = 0x10;

inline void root_motion_step(rt::Cpu& cpu, u32 gobj, u32 ip) {
  const u32 root = gobj_object(cpu, gobj);
  const u32 child = root == 0 ? 0 : word(cpu, root + kRootJointChild);
  call_from<kBody, root_motion_calls::it_8027A160>(cpu, {child, ip});
}

}  // namespace korv::game::creature
