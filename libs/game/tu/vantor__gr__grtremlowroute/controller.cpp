// The tremlow route's scenery models and its route controller: the
// controller takes three stage joints along with the player-1 fighter, keeps
// the camera on it and counts the route sections the fighter has passed.
#include "game/records/ground.h"
#include "game/records/stage_info.h"
#include "game/records/tul_jobj.h"
#include "game/shared/byte_bit_fields.h"
#include "game/shared/float_call.h"
#include "game/shared/float_compare.h"
#include "game/shared/route_followers.h"
#include "game/shared/stage_map_object_steps.h"
#include "game/shared/word_copy.h"
#include "game/tu/vantor__gr__grtremlowroute/fields.h"
#include "game/tu/vantor__gr__grtremlowroute/ports.h"

namespace korv::game::tu::u_vantor_gr_grtremlowroute {

namespace {

namespace co = controller;

// Numbers of stage points and joints: the followers' base point, the anchor joint, and the point
// that ends section 0. Later sections use the numbers that follow.
constexpr u32 kFollowerBase = 148, kAnchor = 4, kFirstSectionEnd = 5;
constexpr u32 kGetLine = 979, kGetVectorLine = 980, kSetXLine = 932, kSetYLine = 947, kNoAnchorLine = 452;
// The shared follower helpers walk these records with their own layout, so a size, joint offset or
// count that differs must stop the build.
static_assert(co::kFollowerSize == route_follower::kEntrySize && co::kFollowerJoint == route_follower::kJoint &&
              co::kFollowers == route_follower::kCount);
constexpr u8 kOwnCollision = 0x04;
constexpr f64 kZoomNear = 30.0, kZoomFar = 4000.0;

// The model's animations, joint 0 and below, all three kinds.
void animate_whole_model(Cpu& cpu, u32 gobj) {
  const u32 gp = gobj_user_data(cpu, gobj);
  call_from<kBody, at::grAnime_801C8138>(cpu, {gobj, rt::read32(cpu, gp + ground::map_index), 0});
  call_from<kBody, at::grAnime_801C77FC>(cpu, {gobj, 0, 7});
}

// Each entry begins with its x and y offsets from the fighter, followed further on by its joint.
u32 follower(u32 gp, u32 k) { return gp + co::followers + co::kFollowerSize * k; }

}  // namespace

void grTremlowRoute_8020BB10(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  animate_whole_model(cpu, cpu.regs.gpr[3]);
}

// Six joints of the model to the stage core, in the order it takes them.
void grTremlowRoute_8020BB68(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 gobj = cpu.regs.gpr[3];
  animate_whole_model(cpu, gobj);
  mark_reference_joints(cpu, gobj, {7, 8, 4, 5, 3, 6});
}

// Runs as a callback that the setup below registers, not as part of the setup itself.
void grTremlowRoute_8020BC34(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gp = gobj_user_data(cpu, cpu.regs.gpr[3]);
  rt::write32(cpu, gp + co::map4_gobj, call_from<kBody, at::grTremlowRoute_8020B9D4>(cpu, {4}));
}

void grTremlowRoute_8020BC68(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 gobj = cpu.regs.gpr[3], gp = gobj_user_data(cpu, gobj);
  // Room for one vector inside the 48-byte guest frame.
  const u32 base = cpu.regs.gpr[1] + 16;
  call_from<kBody, at::grAnime_801C8138>(cpu, {gobj, rt::read32(cpu, gp + ground::map_index), 0});
  rt::write32(cpu, gp + ground::update_cb, 0);
  rt::write32(cpu, gp + ground::late_update_cb, 0);
  set_byte_bits(cpu, gp + ground::draw_flags, kOwnCollision);
  // The count starts at zero, so the first end point looked up is number 5.
  rt::write16(cpu, gp + co::section, 0);
  // With the base point, each follower keeps its offset from it. Without it, the follower joints
  // are cleared, and the frame step passes over followers that have no joint.
  if (call_from<kBody, at::Ground_801C2D24>(cpu, {kFollowerBase, base}) != 0) {
    keep_follower_offsets<0, 0>(cpu, kJointTexts, at::lbl_803E61E8, gp + co::followers, base);
  } else {
    clear_follower_joints(cpu, gp + co::followers);
  }
  const u32 anchor = call_from<kBody, at::Ground_801C2CF4, 1>(cpu, {kAnchor});
  if (anchor == 0) {
    call_from<kBody, at::__assert, 2>(cpu, {at::lbl_803E61D4, kNoAnchorLine, at::lbl_803E61F4});
    call_from<kBody, at::__assert, 3>(cpu, {at::lbl_804D4850, kGetLine, at::lbl_804D4858});
  }
  if (gp + co::anchor4 == 0)
    call_from<kBody, at::__assert, 4>(cpu, {at::lbl_804D4850, kGetVectorLine, at::lbl_803E61E8});
  // Keeps the anchor's starting translation, three words, as a copy that does not change if the
  // joint moves later.
  copy_words(cpu, gp + co::anchor4, anchor + tul_jobj::translate, 12);
  call_from<kBody, at::Ground_801C10B8>(cpu, {gobj, at::grTremlowRoute_8020BC34});
}

// The camera and the followers hold still while the fighter is in hit-stun;
// the section count goes on all the same.
void grTremlowRoute_8020BF38(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 64);
  const u32 gp = gobj_user_data(cpu, cpu.regs.gpr[3]);
  // The fighter's position takes the 12 bytes from 16 to 27, so the section's end point begins at
  // 28.
  const u32 fighter_at = cpu.regs.gpr[1] + 16, section_end = cpu.regs.gpr[1] + 28;
  const u32 fighter = call_from<kBody, at::Ground_GetP1Fighter>(cpu);
  // Done before the fighter is tested, so the camera range is set even in frames without one.
  call_with_floats(cpu, at::Ground_801C3D44, {0}, {kZoomNear, kZoomFar});
  if (fighter != 0) {
    call_from<kBody, at::ftLib_GetPos>(cpu, {fighter, fighter_at});
    if (call_from<kBody, at::ftLib_IsInHitstun>(cpu, {fighter}) == 0) {
      call_from<kBody, at::grTremlowRoute_8020DED4>(cpu, {fighter_at});
      // Only the first kMovedFollowers entries are moved, though the setup prepares the whole
      // list.
      for (u32 k = 0; k < co::kMovedFollowers; ++k) {
        const u32 e = follower(gp, k);
        if (rt::read32(cpu, e + co::kFollowerJoint) == 0) continue;
        // An offset of 12 and a fighter at x = 100 put the joint at 112. y is set the same way
        // below, and z is left as it is.
        const f64 x = ppc::fadds(f32_at(cpu, e), f32_at(cpu, fighter_at));
        set_joint_single<kBody, 0, 0>(cpu, kJointTexts, rt::read32(cpu, e + co::kFollowerJoint), tul_jobj::translate,
                                      x, kSetXLine);
        const f64 y = ppc::fadds(f32_at(cpu, e + 4), f32_at(cpu, fighter_at + 4));
        set_joint_single<kBody, 1, 1>(cpu, kJointTexts, rt::read32(cpu, e + co::kFollowerJoint),
                                      tul_jobj::translate + 4, y, kSetYLine);
      }
      call_from<kBody, at::Camera_80030AE0>(cpu, {1});
    }
    // With 2 sections passed, point 7 is looked up, and the count becomes 3 once the fighter's x
    // is strictly greater than that point's. At most one section is added per frame, so a long
    // jump ahead is caught up over several frames. The count never goes down here, and at
    // kLastSection the lookup is skipped.
    const i32 passed = i16(rt::read16(cpu, gp + co::section));
    if (i16(rt::read16(cpu, gp + co::section)) < i32(co::kLastSection) &&
        call_from<kBody, at::Ground_801C2D24>(cpu, {u32(passed) + kFirstSectionEnd, section_end}) != 0 &&
        fcmp_greater(cpu.regs, f32_at(cpu, fighter_at), f32_at(cpu, section_end)))
      rt::write16(cpu, gp + co::section, u16(rt::read16(cpu, gp + co::section) + 1));
    // Written in every frame with a fighter, changed or not, so the stage record follows the
    // controller's count.
    rt::write16(cpu, stage_info::kAddress + stage_info::route_progress, rt::read16(cpu, gp + co::section));
  }
  call_from<kBody, at::lb_800115F4>(cpu);
}

}  // namespace korv::game::tu::u_vantor_gr_grtremlowroute
