// The rurovi route's breakable blocks, fifty-one stage items on joints of the
// route controller's model, and its barrier: a joint and six collision
// joints switched together with the blocks' items.
#include "game/records/tul_jobj.h"
#include "game/shared/byte_bit_fields.h"
#include "game/shared/float_call.h"
#include "game/tu/vantor__gr__grruroviroute/fields.h"
#include "game/tu/vantor__gr__grruroviroute/ports.h"
#include "rt/bytes.h"

namespace korv::game::tu::u_vantor_gr_grruroviroute {

namespace {

// The table holds one signed halfword per block, so 51 blocks take 102 bytes. Its copy fills bytes
// 16 to 117 of the 144-byte frame in grRuroviRoute_80208564, so a larger block count also needs a
// larger frame there.
constexpr u32 kBlocks = 51, kBlockTableBytes = 2 * kBlocks, kBlockTableCopy = 16;
constexpr u32 kBlockItemKind = 160;
constexpr u32 kBlockJoint = 0xDD8;  // the item record's joint
constexpr u32 kController = 3;
constexpr u32 kBreakEffect = 1090;
constexpr u32 kBarrierJoint = 83;
constexpr u32 kItemList = 0x24, kNextGObj = 0x08;
constexpr u32 kHidden = tul_jobj::JObjFlagHidden;

// The barrier's collision joints switched on (mpJointListAdd) or off, and
// every block item with them: the first two joints, the items, then the
// rest, the items' calls from the switch's own sites.
template <u32 Joints, u32 Items, u32 KindK>
void switch_barrier(Cpu& cpu) {
  call_from<kBody, Joints, 0>(cpu, {60});
  call_from<kBody, Joints, 1>(cpu, {51});
  // The next pointer is read after the call on g, so the item function passed as Items must leave
  // g linked and readable.
  for (u32 g = rt::read32(cpu, rt::read32(cpu, at::TUL_GObjPLinkHead) + kItemList); g != 0;
       g = rt::read32(cpu, g + kNextGObj)) {
    // The kind test keeps the switch from touching other items that share this list.
    if (call_from<kBody, at::itGetKind, KindK>(cpu, {g}) == kBlockItemKind) call_from<kBody, Items>(cpu, {g});
  }
  call_from<kBody, Joints, 2>(cpu, {12});
  call_from<kBody, Joints, 3>(cpu, {13});
  call_from<kBody, Joints, 4>(cpu, {14});
  call_from<kBody, Joints, 5>(cpu, {15});
}

}  // namespace

void grRuroviRoute_8020836C(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 40);
  // The switch argument is saved before the first call, because calls pass their arguments in the
  // same registers.
  const u32 on = cpu.regs.gpr[4];
  const u32 joint = call_from<kBody, at::Ground_801C3FA4>(cpu, {cpu.regs.gpr[3], kBarrierJoint});
  // Without joint 83 nothing is switched, neither the collision joints nor the blocks.
  if (joint == 0) return;
  if (on != 0) {
    // Clearing the hidden flag goes with adding the collision joints, and setting it goes with the
    // other switch function, so the barrier's look and its collision change together. The last
    // template argument numbers the itGetKind call site of each direction.
    call_from<kBody, at::TUL_JObjClearFlagsAll>(cpu, {joint, kHidden});
    switch_barrier<at::mpJointListAdd, at::grMaterial_801C8E08, 0>(cpu);
  } else {
    call_from<kBody, at::TUL_JObjSetFlagsAll>(cpu, {joint, kHidden});
    switch_barrier<at::mpLib_80057BC0, at::grMaterial_801C8E28, 1>(cpu);
  }
}

void grRuroviRoute_802084B4(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 56);
  const u32 gobj = cpu.regs.gpr[3], item = gobj_user_data(cpu, gobj);
  const u32 world = cpu.regs.gpr[1] + 32;
  call_from<kBody, at::TUL_JObjSetFlagsAll>(cpu, {rt::read32(cpu, item + kBlockJoint), kHidden});
  // The break does not refresh the stage collision itself. It raises kCollRefresh on the
  // controller, whose per-frame process does the refresh and clears the bit, so several blocks
  // broken before that process runs share one refresh.
  if (const u32 controller = call_from<kBody, at::Ground_GetMapGObj>(cpu, {kController}); controller != 0) {
    if (const u32 gp = gobj_user_data(cpu, controller); gp != 0)
      set_byte_bits(cpu, gp + controller::flags, controller::kCollRefresh);
  }
  // The joint's position goes into the frame at world, which the effect below takes as its place,
  // so this call has to come first.
  call_from<kBody, at::lb_8000B1CC>(cpu, {rt::read32(cpu, item + kBlockJoint), 0, world});
  clear_float_args_flag(cpu);
  call_from<kBody, at::efSync_Spawn>(cpu, {kBreakEffect, gobj, world});
  call_from<kBody, at::Camera_RequestQuake>(cpu, {2, 0});
  call_from<kBody, at::Ground_801C5414>(cpu, {310, 186});
  call_from<kBody, at::grMaterial_801C8CDC>(cpu, {gobj});
}

void grRuroviRoute_80208564(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 144);
  const u32 gobj = cpu.regs.gpr[3], gp = gobj_user_data(cpu, gobj);
  const u32 table = cpu.regs.gpr[1] + kBlockTableCopy;
  // The indices are read from this copy in the frame for the whole loop, not from the source
  // table.
  rt::guest_memmove(cpu, table, at::grNSp_803B82F4, kBlockTableBytes);
  for (u32 i = 0; i < kBlocks; ++i) {
    // The halfword is sign-extended before it is passed on, so 0xFFFF would become 0xFFFFFFFF and
    // not 65535.
    const u32 index = u32(i32(i16(rt::read16(cpu, table + 2 * i))));
    const u32 joint = call_from<kBody, at::Ground_801C3FA4>(cpu, {gobj, index});
    // Each item is tied to its joint and given grRuroviRoute_802084B4 as a callback, which is how
    // a broken block hides its own joint.
    const u32 block =
        call_from<kBody, at::grMaterial_801C8CFC>(cpu, {8, 0, gp, joint, 0, at::grRuroviRoute_802084B4, 0});
    // A block that could not be made is skipped, and the remaining table entries are still
    // handled.
    if (block == 0) continue;
    call_with_floats(cpu, at::grMaterial_801C8DE0, {block}, {0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 7.0});
    // This is the function the barrier's switch-on uses, so a new block starts in the same state
    // that switching the barrier on gives it.
    call_from<kBody, at::grMaterial_801C8E08>(cpu, {block});
    call_from<kBody, at::grMaterial_801C8E68>(cpu, {block, 0});
  }
}

}  // namespace korv::game::tu::u_vantor_gr_grruroviroute
