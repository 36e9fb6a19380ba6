// The segments' breakable blocks (a model hung under each anchor joint and
// made a stage item), the block's break callback, the collapsing-floor
// set-up and the joint index of a map object's joint.
#include "game/shared/fpr_value.h"
#include "game/shared/jobj_accessors.h"
#include "game/shared/stage_unit_steps.h"
#include "game/tu/vantor__gr__grkrossik/krossik_steps.h"
#include "game/tu/vantor__gr__grkrossik/ports.h"

namespace korv::game::tu::u_vantor_gr_grkrossik {

namespace {

// Hangs a copy of one block model under each listed anchor joint, registers the anchor as a stage
// item and hands it the break callback, which hides the block and plays effect, sound and quake at
// its position. The set-up of a collapsing floor is separate: it fills a small record and
// registers a collision callback. The last function turns a joint pointer into its index by
// walking the joint tree. The functions share no state beyond the map object's own data.
constexpr u32 kMaxAnchors = 20;
constexpr u32 kAnchorJoints = 0x1C;
constexpr u32 kBlockModel = 0x16C;  // in the stage file's record chain
constexpr u32 kBreakEffect = 1093, kBreakSound = 310, kQuakeKind = 2;

}  // namespace

void fn_801F8C64(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 56);
  const u32 gobj = cpu.regs.gpr[3], item = gobj_user_data(cpu, gobj);
  const u32 position = cpu.regs.gpr[1] + 0x20;
  call_from<kBody, at::grMaterial_801C8E28>(cpu, {gobj});
  call_from<kBody, at::TUL_JObjSetFlagsAll>(cpu, {rt::read32(cpu, item + 0xDD8), tul_jobj::JObjFlagHidden});
  // This call fills the position in the frame, so it has to come before the effect and the quake,
  // which both take that address.
  call_from<kBody, at::it_8026B294>(cpu, {gobj, position});
  set_args(cpu, {kBreakEffect, gobj, position});
  clear_float_args_flag(cpu);
  call_from<kBody, at::efSync_Spawn>(cpu);
  call_from<kBody, at::Ground_801C53EC>(cpu, {kBreakSound});
  call_from<kBody, at::Camera_RequestQuake>(cpu, {kQuakeKind, position});
}

void grKrossik_801F8CDC(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const u32 gobj = r.gpr[3], anchors = r.gpr[4], count = r.gpr[5], out = r.gpr[6];
  rt::Frame frame = rt::frame_enter(cpu, 176);
  const u32 gp = gobj_user_data(cpu, gobj);
  const u32 archive = call_from<kBody, at::grDatFiles_GetArchive>(cpu);
  const u32 desc = rt::read32(cpu, rt::read32(cpu, rt::read32(cpu, archive + 4) + 8) + kBlockModel);
  // The joint pointers lie in this frame from offset 0x1C, and 20 of them end at 0x6C. Raising the
  // limit means checking the 176-byte frame as well. A count of zero or less creates nothing.
  if (i32(count) > i32(kMaxAnchors)) call_from<kBody, at::__assert, 0>(cpu, {at::lbl_803E46F8, 2004, at::lbl_803E4858});
  const u32 joints = r.gpr[1] + kAnchorJoints;
  // All anchors are looked up before the first block is attached, so no lookup by index runs on a
  // tree that this function has already extended.
  for (i32 i = 0; i < i32(count); ++i)
    rt::write32(cpu, joints + 4 * u32(i),
                call_from<kBody, at::Ground_801C3FA4>(cpu, {gobj, u32(s16_at(cpu, anchors + 2 * u32(i)))}));
  for (i32 i = 0; i < i32(count); ++i) {
    const u32 anchor = rt::read32(cpu, joints + 4 * u32(i));
    if (anchor == 0) call_from<kBody, at::__assert, 1>(cpu, {at::lbl_803E46F8, 2019, at::lbl_803E4878});
    const u32 block = call_from<kBody, at::TUL_JObjLoadJoint>(cpu, {desc});
    if (block == 0) call_from<kBody, at::__assert, 2>(cpu, {at::lbl_803E46F8, 2022, at::lbl_803E4884});
    call_from<kBody, at::TUL_JObjAddChild>(cpu, {anchor, block});
    const u32 item = call_from<kBody, at::grMaterial_801C8CFC>(cpu, {8, 0, gp, anchor, 0, at::fn_801F8C64, 0});
    if (item != 0) {
      constexpr f64 kValues[7] = {0.0, -1.0, 0.0, 0.0, 1.0, 0.0, 6.0};
      for (u32 n = 0; n < 7; ++n) set_fpr(r, n + 1, kValues[n]);
      call_from<kBody, at::grMaterial_801C8DE0>(cpu, {item});
      call_from<kBody, at::grMaterial_801C8E08>(cpu, {item});
      call_from<kBody, at::grMaterial_801C8E68>(cpu, {item, 0});
    }
    // The result is stored even when it is zero, so out[i] keeps matching anchors[i] and a reader
    // can tell which anchor got no item.
    rt::write32(cpu, out + 4 * u32(i), item);
  }
}

void grKrossik_801F91EC(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const u32 gobj = r.gpr[3], floor = r.gpr[4], anim_joint = r.gpr[5], anim_joint2 = r.gpr[6];
  const u32 coll_joint = r.gpr[7], off_frame = r.gpr[8], on_frame = r.gpr[9], callback = r.gpr[10];
  rt::Frame frame = rt::frame_enter(cpu, 72);
  const u32 gp = gobj_user_data(cpu, gobj);
  namespace cf = collapse_floor;
  rt::write16(cpu, floor + cf::state, 0);
  rt::write16(cpu, floor + cf::timer, 0);
  rt::write16(cpu, floor + cf::anim_joint, u16(anim_joint));
  rt::write16(cpu, floor + cf::anim_joint2, u16(anim_joint2));
  rt::write16(cpu, floor + cf::coll_joint, u16(coll_joint));
  rt::write16(cpu, floor + cf::coll_off_frame, u16(off_frame));
  rt::write16(cpu, floor + cf::coll_on_frame, u16(on_frame));
  set_fpr(r, 1, 0.0);
  call_from<kBody, at::grAnime_801C7A04, 0>(cpu, {gobj, anim_joint, 7});
  // The value for "no second joint" is tested on the full 32-bit argument. The record holds only
  // the low half, 0xFFFF, which reads as -1 when taken as a signed 16-bit value.
  if (anim_joint2 != 0xFFFFFFFF) {
    // f1 is loaded again because a call may overwrite it under the platform's calling convention.
    set_fpr(r, 1, 0.0);
    call_from<kBody, at::grAnime_801C7A04, 1>(cpu, {gobj, anim_joint2, 7});
  }
  call_from<kBody, at::mpJointSetCb1>(cpu, {coll_joint, gp, callback});
}

// The joint's place in the depth-first walk from the root's first child
// (joints with flag 0x1000 keep their children out); -1 when the walk ends
// first. Every tree word is read again when it is taken.
void grKrossik_801FA500(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const u32 gobj = r.gpr[3], target = r.gpr[4];
  u32 result = 0;
  {
    rt::Frame frame = rt::frame_enter(cpu, 32);
    const u32 root = gobj_object(cpu, gobj);
    if (root == 0) call_from<kBody, at::__assert, 0>(cpu, {at::lbl_803E46F8, 2993, at::lbl_804D4718});
    u32 cur = jobj_child_or_null(cpu, root);
    if (cur == 0) call_from<kBody, at::__assert, 1>(cpu, {at::lbl_803E46F8, 2994, at::lbl_804D4718});
    u32 count = 0;
    // The first child has index 0 and each step adds one. If A has the children B and C and the
    // sibling D, the indices are A 0, B 1, C 2 and D 3.
    while (cur != 0 && cur != target) {
      u32 next = 0;
      if ((rt::read32(cpu, cur + tul_jobj::flags) & tul_jobj::JObjFlagInstance) == 0 && jobj_child_or_null(cpu, cur) != 0) {
        next = jobj_child_or_null(cpu, cur);
      } else if (next_or_null(cpu, cur) != 0) {
        next = next_or_null(cpu, cur);
      } else {
        // A joint with nothing below or beside it climbs until some ancestor has a sibling.
        // Reaching a joint without a parent ends the whole walk.
        for (;;) {
          if (cur == 0 || jobj_parent_or_null(cpu, cur) == 0) {
            next = 0;
            break;
          }
          if (next_or_null(cpu, jobj_parent_or_null(cpu, cur)) != 0) {
            next = next_or_null(cpu, jobj_parent_or_null(cpu, cur));
            break;
          }
          cur = jobj_parent_or_null(cpu, cur);
        }
      }
      cur = next;
      ++count;
    }
    // A null target also gives -1, because running off the tree is tested before the count is
    // used.
    result = cur == 0 ? 0xFFFFFFFF : count;
  }
  r.gpr[3] = result;
}

}  // namespace korv::game::tu::u_vantor_gr_grkrossik
