#pragma once
// The root-motion step of the creatures whose act their animation drives:
// the motion joint (the first child of the root joint, 0 without a root
// joint; or a bone of the joint table) handed with the item record to the
// creature item core, which turns the joint's animated translation into this
// frame's motion and clears it from the joint. Inside the caller's frame.
#include "game/guest_data.h"
#include "game/records/item.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"
#include "game/shared/jobj_accessors.h"

namespace korv::game::creature {

namespace root_motion_calls {
constexpr u32 it_8027A160 = 0x8027A160;
}  // namespace root_motion_calls

inline void root_motion_step(rt::Cpu& cpu, u32 gobj, u32 ip) {
  call_from<kBody, root_motion_calls::it_8027A160>(cpu, {jobj_child_or_null(cpu, gobj_object(cpu, gobj)), ip});
}

// The same step for the creatures whose motion joint is bone 1 of the item's
// joint table.
inline void bone_motion_step(rt::Cpu& cpu, u32 ip) {
  call_from<kBody, root_motion_calls::it_8027A160>(cpu, {word(cpu, word(cpu, ip + item::joint_table) + 4), ip});
}

}  // namespace korv::game::creature
