// The rurovi route controller's per-frame process: the goal of the stage
// camera (the player-1 fighter inside the route's limits, or the encounter
// area), the encounter that stops the route once per stage, the section
// count, then the camera's easing or trailing towards the goal and the
// refresh of the stage collision.
#include "game/records/stage_info.h"
#include "game/records/tul_jobj.h"
#include "game/shared/byte_bit_fields.h"
#include "game/shared/float_call.h"
#include "game/shared/float_compare.h"
#include "game/shared/square_root.h"
#include "game/shared/word_copy.h"
#include "game/tu/vantor__gr__grruroviroute/fields.h"
#include "game/tu/vantor__gr__grruroviroute/ports.h"
#include "rt/bytes.h"

namespace korv::game::tu::u_vantor_gr_grruroviroute {

namespace {

namespace co = controller;

// The process's guest frame.
namespace slot {
constexpr u32 kFrame = 160;
// Each slot is a vector of three singles, and the slots lie 12 bytes apart with no gap from 32
// upwards. Writing more than 12 bytes through one of them would overwrite the next.
constexpr u32 difference = 20, raised = 32, limit = 44, area = 56, camera = 72, goal = 84, section_end = 96;
constexpr u32 target = 108;
}  // namespace slot

constexpr u32 kAnchor = 4, kAbove = 189, kLeftEnd = 0, kRightEnd = 189, kFirstSectionEnd = 5;
constexpr u32 kEncounterLine = 617, kHomeLine = 654, kGetLine = 979, kGetVectorLine = 980;
constexpr u32 kSetLine = 916, kSetVectorLine = 917;
constexpr u32 kEaseFrames = 60;
// This is both the ceiling of the section count and the value the encounter sets at once when it
// starts.
constexpr u32 kLastSection = 2;
constexpr u16 kNoArea = 0xFFFF;
constexpr f64 kAreaRaise = 30.0, kAnchorRaise = 50.0;
constexpr f64 kLowLimit = 20.0, kHighLimit = 250.0;
constexpr f64 kZoomNear = 30.0, kZoomFar = 10000.0, kTriggerWidth = 60.0, kTriggerHeight = 10000.0;
constexpr f64 kTrail = 10.0;
// The last value is a negative number in two's complement: 0xFFFFFFB3 is -77.
constexpr u32 kEventId = 17, kEventArg = 10, kEventKind = 3, kEventOffset = 0xFFFFFFB3;

// One frame's working context. The methods are const because they change guest memory and
// registers, not these members. Since sp addresses the caller's guest frame, a Process must not
// outlive grRuroviRoute_80207C88.
struct Process {
  Cpu& cpu;
  u32 gobj, gp, sp;
  f64 scale;

  // The sign extension matters for area_id, where the stored 0xFFFF has to compare equal to -1.
  i32 field(u32 offset) const { return i16(rt::read16(cpu, gp + offset)); }
  void set(u32 offset, u32 value) const { rt::write16(cpu, gp + offset, u16(value)); }
  f64 single(u32 at) const { return f32_at(cpu, sp + at); }
  void put(u32 at, f64 v) const { store_f32(cpu, sp + at, v); }
  u32 local(u32 at) const { return sp + at; }

  // Map objects 0 and 2 removed, then made anew in the order given.
  template <u32 K, u32 First, u32 Second>
  void remake_objects() const {
    // Both old objects go before either new one is made, and an absent one is skipped. Object 3,
    // the controller running this code, is left alone. K and K + 1 number the call sites, so each
    // use of the template needs its own pair.
    if (const u32 g = call_from<kBody, at::Ground_GetMapGObj, K>(cpu, {0}); g != 0)
      call_from<kBody, at::Ground_801C4A08, K>(cpu, {g});
    if (const u32 g = call_from<kBody, at::Ground_GetMapGObj, K + 1>(cpu, {2}); g != 0)
      call_from<kBody, at::Ground_801C4A08, K + 1>(cpu, {g});
    call_from<kBody, at::grRuroviRoute_8020754C, K>(cpu, {First});
    call_from<kBody, at::grRuroviRoute_8020754C, K + 1>(cpu, {Second});
  }

  template <u32 K>
  void camera_to(f64 x, f64 y) const {
    call_with_floats(cpu, at::Ground_801C38BC, {}, {x, y}, K);
  }

  void encounter() const {
    // The fighter's position in target is replaced by the area's, so during the encounter the
    // camera heads for a point 30 above the area whatever the fighter does.
    call_from<kBody, at::Ground_801C2D24, 0>(cpu, {u32(field(co::area_id)), local(slot::target)});
    put(slot::target + 4, ppc::fadds(single(slot::target + 4), kAreaRaise));
    rt::guest_memmove(cpu, local(slot::goal), local(slot::target), 12);
    call_from<kBody, at::Camera_80030AE0, 0>(cpu, {0});
    // The shared progress reads 0 during the encounter, while the controller's own section stays
    // at 2 and is published again once roaming resumes.
    rt::write16(cpu, stage_info::kAddress + stage_info::route_progress, 0);
    const u32 anchor = call_from<kBody, at::Ground_801C2CF4, 0>(cpu, {kAnchor});
    const u32 above = call_from<kBody, at::Ground_801C2CF4, 1>(cpu, {kAbove});
    if (anchor == 0 || above == 0) {
      call_from<kBody, at::__assert, 0>(cpu, {at::lbl_803E58A4, kEncounterLine, at::lbl_803E58CC});
      if (above == 0) call_from<kBody, at::__assert, 1>(cpu, {at::lbl_804D47F8, kGetLine, at::lbl_804D4800});
    }
    if (local(slot::raised) == 0)
      call_from<kBody, at::__assert, 2>(cpu, {at::lbl_804D47F8, kGetVectorLine, at::lbl_803E58B4});
    // Joint 4 is placed 50 above joint 189 on every encounter frame. The sum is made in the local
    // copy, so joint 189 itself does not move.
    rt::guest_memmove(cpu, local(slot::raised), above + tul_jobj::translate, 12);
    put(slot::raised + 4, ppc::fadds(single(slot::raised + 4), kAnchorRaise));
    set_joint_vector3<kBody, 0, 3>(cpu, kJointTexts, anchor, tul_jobj::translate, local(slot::raised), kSetLine,
                                   kSetVectorLine, at::lbl_803E58B4);
    // The barrier is switched off once the camera has finished easing. The starting frame sets 60
    // and move_camera lowers it to 59 at once, so if the process runs fully each frame, this test
    // first passes 60 frames after the start. The call then repeats each frame until the encounter
    // ends.
    if (field(co::cam_ease) == 0) call_from<kBody, at::grRuroviRoute_8020836C, 0>(cpu, {gobj, 0});
    // Any answer but 1 keeps the encounter going. The lines below therefore run once, since they
    // move the state on to encounter_over.
    if (call_from<kBody, at::Ground_801C5764>(cpu) != 1) return;
    set(co::route_state, route::encounter_over);
    set(co::cam_ease, kEaseFrames);
    call_from<kBody, at::grRuroviRoute_8020836C, 1>(cpu, {gobj, 1});
    call_from<kBody, at::grYelkGenerator_801CAEF0>(cpu, {1});
    const u32 home = call_from<kBody, at::Ground_801C2CF4, 2>(cpu, {kAnchor});
    if (home == 0) call_from<kBody, at::__assert, 5>(cpu, {at::lbl_803E58A4, kHomeLine, at::lbl_803E58C0});
    // Joint 4 returns to the translation that the controller's set-up saved, undoing the raise
    // made on each encounter frame.
    set_joint_vector3<kBody, 1, 6>(cpu, kJointTexts, home, tul_jobj::translate, gp + co::joint4_home, kSetLine,
                                   kSetVectorLine, at::lbl_803E58B4);
    // The objects are made in the opposite order to the encounter's start: 2 then 0 here, 0 then 2
    // there.
    remake_objects<0, 2, 0>();
    camera_to<0>(single(slot::goal), single(slot::goal + 4));
  }

  // The fighter's position held inside the route's limits.
  void clamp_target() const {
    const u32 y = slot::target + 4;
    // The height limits grow with the stage scale: at scale 2 the target is held between 40 and
    // 500.
    if (fcmp_greater(cpu.regs, ppc::fmuls(kLowLimit, scale), single(y))) {
      put(y, ppc::fmuls(kLowLimit, scale));
    } else if (fcmp_greater(cpu.regs, single(y), ppc::fmuls(kHighLimit, scale))) {
      put(y, ppc::fmuls(kHighLimit, scale));
    }
    // Before the encounter area_id is -1 and both ends of the route bound x. The encounter leaves
    // its area id in place, so afterwards the area's x is the left limit and no right limit is
    // applied here.
    if (field(co::area_id) == -1) {
      call_from<kBody, at::Ground_801C2D24, 1>(cpu, {kLeftEnd, local(slot::limit)});
      if (fcmp_greater(cpu.regs, single(slot::limit), single(slot::target))) put(slot::target, single(slot::limit));
      call_from<kBody, at::Ground_801C2D24, 2>(cpu, {kRightEnd, local(slot::limit)});
      if (fcmp_greater(cpu.regs, single(slot::target), single(slot::limit))) put(slot::target, single(slot::limit));
    } else {
      call_from<kBody, at::Ground_801C2D24, 3>(cpu, {u32(field(co::area_id)), local(slot::area)});
      if (fcmp_less(cpu.regs, single(slot::target), single(slot::area))) put(slot::target, single(slot::area));
    }
    // The goal is copied after the clamping, so the camera aims at the limited position and not at
    // the fighter's raw one.
    rt::guest_memmove(cpu, local(slot::goal), local(slot::target), 12);
    call_from<kBody, at::Camera_80030AE0, 1>(cpu, {1});
  }

  // Moving the state to 2 stops the area test in roaming, and the later state 3 also fails its
  // test for 1 or less, so an encounter cannot start again unless the set-up resets the state.
  void start_encounter() const {
    set(co::route_state, route::encounter);
    set(co::cam_ease, kEaseFrames);
    call_from<kBody, at::Ground_801C5750>(cpu);
    call_from<kBody, at::gm_801674C4>(cpu, {kEventId, kEventArg, kEventKind, kEventOffset, at::grRuroviRoute_80208480});
    set(co::section, kLastSection);
    remake_objects<2, 0, 2>();
    camera_to<1>(single(slot::goal), single(slot::goal + 4));
    call_from<kBody, at::grYelkGenerator_801CAF08>(cpu);
    set(co::cam_ease, kEaseFrames);
  }

  void roaming(u32 fighter) const {
    if (call_from<kBody, at::ftLib_IsInHitstun>(cpu, {fighter}) != 0) {
      // The camera's own offset becomes the goal, so it stands still during hitstun. The ease
      // count is renewed each frame, so on recovery the camera glides back over 60 frames instead
      // of jumping into trailing range.
      call_from<kBody, at::Stage_UnkSetVec3TCam_Offset, 0>(cpu, {local(slot::goal)});
      set(co::cam_ease, kEaseFrames);
    } else if (call_from<kBody, at::ftLib_IsDead>(cpu, {fighter}) != 0) {
      // The camera also stands still for a dead fighter, but with no ease count: move_camera takes
      // the trailing branch, finds a distance of zero and leaves the camera where it is.
      call_from<kBody, at::Stage_UnkSetVec3TCam_Offset, 1>(cpu, {local(slot::goal)});
      set(co::cam_ease, 0);
    } else {
      clamp_target();
    }
    call_with_floats(cpu, at::Ground_801C3D44, {0}, {kZoomNear, kZoomFar});
    if (field(co::route_state) <= 1) {
      call_with_floats(cpu, at::Ground_801C3DB4, {0}, {kTriggerWidth, kTriggerHeight});
      // The found area comes back in guest r3 and must be stored before another call replaces it.
      // Its low 16 bits are kept, and 0xFFFF means no area.
      rt::write16(cpu, gp + co::area_id, u16(cpu.regs.gpr[3]));
      if (rt::read16(cpu, gp + co::area_id) != kNoArea) start_encounter();
    }
    // The count is read after a possible start_encounter, which sets it to 2 and so skips this
    // step. Otherwise section 0 ends at joint 5 and section 1 at joint 6, and one frame passes one
    // section at most.
    const i32 passed = field(co::section);
    if (passed < i32(kLastSection) &&
        call_from<kBody, at::Ground_801C2D24, 4>(cpu, {u32(passed) + kFirstSectionEnd, local(slot::section_end)}) != 0 &&
        fcmp_greater(cpu.regs, single(slot::target), single(slot::section_end)))
      set(co::section, u32(field(co::section) + 1));
    rt::write16(cpu, stage_info::kAddress + stage_info::route_progress, rt::read16(cpu, gp + co::section));
  }

  // The camera offset eased over the frames left, or trailing the goal by at
  // most ten units.
  void move_camera() const {
    const u32 c = slot::camera, w = slot::goal, d = slot::difference;
    call_from<kBody, at::Stage_UnkSetVec3TCam_Offset, 2>(cpu, {local(c)});
    if (const i32 n = field(co::cam_ease); n != 0) {
      // Each frame covers 1/n of the distance left, which gives even steps towards a still goal.
      // With 100 units and 4 frames left it moves 25, then a third of 75, and at n = 1 it lands on
      // the goal.
      const f64 k = ppc::fdivs(1.0, f64(n));
      // The subtraction is done in place, so from here the goal slot holds the step and no longer
      // the goal.
      call_from<kBody, at::lbVector_Sub>(cpu, {local(w), local(c)});
      for (u32 i = 0; i < 3; ++i) put(w + 4 * i, ppc::fmuls(single(w + 4 * i), k));
      call_from<kBody, at::lbVector_Add>(cpu, {local(c), local(w)});
      camera_to<2>(single(c), single(c + 4));
      set(co::cam_ease, u32(field(co::cam_ease) - 1));
    } else {
      call_from<kBody, at::lbVector_Diff>(cpu, {local(c), local(w), local(d)});
      const f64 dx = single(d), dy = single(d + 4), dz = single(d + 8);
      const f64 q = ppc::fadds(ppc::fmuls(dz, dz), ppc::fadds(ppc::fmuls(dx, dx), ppc::fmuls(dy, dy)));
      // The root is taken for positive sums, and a zero sum passes through as the length, which
      // also keeps the normalising below away from a zero vector.
      const f64 length = fcmp_greater(cpu.regs, q, 0.0) ? guest_sqrtf(q) : q;
      if (fcmp_greater(cpu.regs, length, kTrail)) {
        call_from<kBody, at::lbVector_Normalize>(cpu, {local(d)});
        for (u32 i = 0; i < 3; ++i) put(d + 4 * i, ppc::fmuls(single(d + 4 * i), kTrail));
        // The difference runs from goal to camera, so goal plus ten units of it lies on the
        // camera's side. With the camera at x 70 and the goal at 100, -30 is cut to -10 and the
        // camera goes to 90.
        camera_to<3>(ppc::fadds(single(w), single(d)), ppc::fadds(single(w + 4), single(d + 4)));
      }
    }
    call_from<kBody, at::lb_800115F4>(cpu);
    call_from<kBody, at::Ground_UpdateMapColl>(cpu, {gobj});
    // Broken blocks and the controller's set-up raise this bit. Clearing it after the refresh
    // limits the work to frames that follow such a change.
    if (read_byte_bits(cpu, gp + co::flags, co::kCollRefresh) == 1) {
      call_from<kBody, at::mpLib_80058560>(cpu);
      clear_byte_bits(cpu, gp + co::flags, co::kCollRefresh);
    }
  }
};

}  // namespace

void grRuroviRoute_80207C88(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, slot::kFrame);
  const u32 gobj = cpu.regs.gpr[3], gp = gobj_user_data(cpu, gobj), sp = cpu.regs.gpr[1];
  rt::guest_memmove(cpu, sp + slot::target, at::grNSp_803B82E8, 12);
  call_from<kBody, at::Ground_801C0498>(cpu);
  // The scale is the float result of the call just above, so it must be taken from f1 before
  // another call can overwrite it.
  const Process process{cpu, gobj, gp, sp, cpu.regs.fpr[1].ps0};
  const u32 fighter = call_from<kBody, at::Ground_GetP1Fighter>(cpu);
  // Without a player-1 fighter the rest of the frame is skipped, including the ease count and the
  // collision refresh. A pending refresh bit stays set for a later frame.
  if (fighter == 0) return;
  call_from<kBody, at::ftLib_GetPos>(cpu, {fighter, sp + slot::target});
  if (process.field(co::route_state) == route::encounter)
    process.encounter();
  else
    process.roaming(fighter);
  // Both branches must have left a goal in the frame by now, since move_camera reads it.
  process.move_camera();
}

}  // namespace korv::game::tu::u_vantor_gr_grruroviroute
