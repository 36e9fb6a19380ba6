// The tubbin, a walking enemy that stage code creates in groups: it waits out
// a start delay, walks carrying a food item, turns at walls, is made
// removable once it walks out of the blast zone, drops its food when hit and
// is either flung out or stunned and then runs from the camera's offset point.
#include "game/port.h"
#include "game/records/item.h"
#include "game/records/tul_jobj.h"
#include "game/shared/code_address.h"
#include "game/shared/creature_callbacks.h"
#include "game/shared/float_call.h"
#include "game/shared/float_compare.h"
#include "game/shared/float_result_call.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"
#include "game/shared/inline_joint_steps.h"
#include "game/shared/item_kind_attrs.h"
#include "game/shared/item_kind_steps.h"
#include "game/shared/jobj_accessors.h"
#include "game/shared/jobj_matrix_calls.h"
#include "game/shared/stop_into_state0.h"
#include "ppc/fp_convert.h"
#include "rt/bytes.h"

namespace korv::game::tu::u_vantor_it_kinds_ittubbin {
namespace {

namespace at {
constexpr u32 Stage_GetBlastZoneRightOffset = 0x80224B38;
constexpr u32 Stage_GetBlastZoneLeftOffset = 0x80224B50;
constexpr u32 Stage_GetBlastZoneTopOffset = 0x80224B68;
constexpr u32 Stage_GetBlastZoneBottomOffset = 0x80224B80;
constexpr u32 Stage_UnkSetVec3TCam_Offset = 0x80224BF8;
constexpr u32 Item_80268E5C = 0x80268E5C;
constexpr u32 it_8026DA70 = 0x8026DA70;
constexpr u32 it_80272860 = 0x80272860;
constexpr u32 it_80272C6C = 0x80272C6C;
constexpr u32 it_80274A64 = 0x80274A64;
constexpr u32 it_802762BC = 0x802762BC;
constexpr u32 it_80276308 = 0x80276308;
constexpr u32 it_8027B5B0 = 0x8027B5B0;
constexpr u32 it_8027B730 = 0x8027B730;
constexpr u32 it_8027B798 = 0x8027B798;
constexpr u32 it_8027CE44 = 0x8027CE44;
constexpr u32 it_8028F8E4 = 0x8028F8E4;
constexpr u32 it_8028F968 = 0x8028F968;
constexpr u32 it_8028F9B8 = 0x8028F9B8;
constexpr u32 it_8028F9D8 = 0x8028F9D8;
constexpr u32 it_8028FAF4 = 0x8028FAF4;
constexpr u32 it_8028FC5C = 0x8028FC5C;
constexpr u32 itFoods_Logic18_PickedUp = 0x8028FD7C;
constexpr u32 it_802D8618 = 0x802D8618;
constexpr u32 it_802D8688 = 0x802D8688;
constexpr u32 it_802D8894 = 0x802D8894;
constexpr u32 itTubbin_UnkMotion0_Anim = 0x802D88CC;
constexpr u32 itTubbin_UnkMotion0_Phys = 0x802D88D4;
constexpr u32 itTubbin_UnkMotion0_Coll = 0x802D8910;
constexpr u32 it_802D8918 = 0x802D8918;
constexpr u32 itTubbin_UnkMotion1_Anim = 0x802D8984;
constexpr u32 itTubbin_UnkMotion1_Phys = 0x802D8A54;
constexpr u32 itTubbin_UnkMotion1_Coll = 0x802D8CC8;
constexpr u32 itTubbin_UnkMotion2_Anim = 0x802D8DB4;
constexpr u32 itTubbin_UnkMotion2_Phys = 0x802D8DBC;
constexpr u32 itTubbin_UnkMotion2_Coll = 0x802D8E44;
constexpr u32 itTubbin_UnkMotion3_Anim = 0x802D8E4C;
constexpr u32 itTubbin_UnkMotion3_Phys = 0x802D8E54;
constexpr u32 itTubbin_UnkMotion3_Coll = 0x802D8EA4;
constexpr u32 it_802D8EC8 = 0x802D8EC8;
constexpr u32 it_802D9168 = 0x802D9168;
constexpr u32 itTubbin_UnkMotion4_Anim = 0x802D9274;
constexpr u32 itTubbin_UnkMotion4_Phys = 0x802D9384;
constexpr u32 itTubbin_UnkMotion4_Coll = 0x802D95F4;
constexpr u32 it_802D96B0 = 0x802D96B0;
constexpr u32 it_802D9714 = 0x802D9714;
constexpr u32 it_802D98AC = 0x802D98AC;
constexpr u32 it_802D98C4 = 0x802D98C4;
constexpr u32 it_802D9A0C = 0x802D9A0C;
constexpr u32 TUL_AObjSetFlags = 0x8036401C;
constexpr u32 TUL_AObjSetRate = 0x8036530C;
constexpr u32 TUL_Randf = 0x80380528;
constexpr u32 TUL_Randi = 0x80380580;
}  // namespace at

namespace it = item;
namespace jo = tul_jobj;

// The kind's attribute block (kind data +4).
namespace attr {
// Two reads are needed to reach the value: the attribute block holds a guest pointer, and the s32
// stands at the address it gives.
constexpr u32 hit_points = 0x00;  // ptr, its first word the s32 hit-point value
constexpr u32 speeds = 0x04;      // f32 x3, by speed class
constexpr u32 scatter = 0x14;     // f32, the defeat launch's horizontal scatter
}  // namespace attr

// The tubbin's variables.
constexpr u32 kGroupIndex = 0xDF4;   // u8
// Read back as a signed byte and used unchecked as an index into the three speeds, so it has to
// lie in 0 to 2.
constexpr u32 kSpeedClass = 0xDF5;   // s8
// A latch: zero until the tubbin has come well inside the left and right edges, then 1 for the
// rest of its life. The removal test in it_802D9714 runs only while it is set.
constexpr u32 kWasInside = 0xDF6;    // u8
// One word serves three uses, so each state has to clear or load it on entry; a value left over
// from a stun would otherwise be taken for turn frames and spin the model.
constexpr u32 kCounter = 0xDF8;      // s32: start delay, stun or turn frames
constexpr u32 kRiseCounter = 0xE00;  // s32, compared with kRiseAbove
// Holds the translation in the joint's own axis order; it_802D98C4 takes the frame's movement as
// the difference from it. It has to be zeroed through it_802D98AC before a state starts fresh.
constexpr u32 kLastMotion = 0xE10;   // Vec3, the motion joint's translation seen last
// Zero is the mark that nothing is carried. Whatever drops or destroys the food must clear this
// word too, or the carry hook would go on moving an object the tubbin no longer holds.
constexpr u32 kFood = 0xE28;         // GObj of the carried food, 0 for none
// Cleared at setup, then set either by a hit or by walking out past the blast zone.
constexpr FlagBit kBlastRemoval{0xDCC, 0x10};
constexpr u32 kMotionJoint = 0x4;  // joint-table byte offset

constexpr u32 kKind = 210;
constexpr i32 kRiseAbove = 960;
constexpr u32 kTurnFrames = 20, kStunFrames = 12;
constexpr u32 kAnimStopFlag = 0x10000000;
constexpr f64 kPi = 3.1415927410125732;            // the single nearest pi
constexpr f64 kTurnStep = 0.15707963705062866;     // the single nearest pi / 20
constexpr f64 kRise = -0.03999999910593033;        // the single -0.04
constexpr f64 kHitPointShare = 0.800000011920929;  // the single 0.8
constexpr f64 kDegree = 0.01745329238474369;       // the single pi / 180
// Added to or taken from a blast zone edge, outward when testing for leaving and inward when
// testing for having entered.
constexpr f64 kEdgeMargin = 20.0;
constexpr f64 kFleeFactor = 1.5, kFastRate = 2.0;

// The unit's texts of its copy of the joint header, and that header's lines
// of the steps it expands.
constexpr JointHeaderTexts kTexts{0x804D5640, 0x804D5648, 0x803F8440};
constexpr u32 kVectorText = 0x803F8400;
constexpr u32 kGetTranslationLine = 980, kGetRotationYLine = 730, kAddRotationYLine = 1041;

// Byte offset 4 selects the second word of the joint table. The result may be 0, which it_802D98C4
// accepts by doing nothing.
u32 motion_joint(Cpu& cpu, u32 ip) { return word(cpu, word(cpu, ip + it::joint_table) + kMotionJoint); }

f64 walk_speed(Cpu& cpu, u32 ip) {
  const i32 speed_class = i8(rt::read8(cpu, ip + kSpeedClass));
  // The class scales by the size of an f32: class 2 reads attribute offset 0x04 + 8 = 0x0C, the
  // last of the three speeds.
  return f32_at(cpu, item::kind_attrs(cpu, ip) + attr::speeds + u32(4 * speed_class));
}

// The test is for exactly -1.0, and any other facing gives 0, so facing must be kept at plus or
// minus 1 and never scaled.
f64 facing_rotation(Cpu& cpu, u32 ip) { return fcmp_equal(cpu.regs, f32_at(cpu, ip + it::facing), -1.0) ? kPi : 0.0; }

// The rotation-Y turn of the joint by pi / 20, the caller's first assert
// site; K numbers the marking's call.
template <u32 K>
void turn_rotation_y(Cpu& cpu, u32 joint) {
  // The null check comes before the joint is touched, as the yaw address below is computed from
  // it.
  if (joint == 0) joint_step_assert<kBody, 0>(cpu, kTexts.file, kAddRotationYLine, kTexts.null_joint);
  const u32 yaw = joint + jo::rotate + 4;
  // The step is always added, whichever way the tubbin turns. Twenty steps make pi: a turn from 0
  // ends near pi, and one from pi ends near two pi, which turn_step then sets back to 0.
  store_f32(cpu, yaw, ppc::fadds(f32_at(cpu, yaw), kTurnStep));
  // The rotation was written straight into the joint, so its matrix has to be marked for
  // rebuilding or the model would keep the old yaw.
  jobj_mark_mtx_dirty_if_clean<kBody, K>(cpu, joint);
}

// A frame of a turn, else the model set to the facing's rotation.
void turn_step(Cpu& cpu, u32 gobj, u32 ip) {
  const u32 root = gobj_object(cpu, gobj);
  // With the counter at 20, twenty calls each add a step and count down, and the twenty-first
  // takes the path below and writes the exact rotation.
  if (word(cpu, ip + kCounter) != 0) {
    turn_rotation_y<0>(cpu, root);
    set_word(cpu, ip + kCounter, word(cpu, ip + kCounter) - 1);
    return;
  }
  // Writing the exact angle on each frame without a turn removes the rounding of the added steps
  // and keeps the yaw from growing over repeated turns. It also finishes at once a turn whose
  // counter was cleared early.
  jobj_set_rotation_y<kBody, 1, 1>(cpu, kTexts, root, facing_rotation(cpu, ip));
}

// While the rise counter is past its bound, velocity y gains a share of the
// horizontal speed.
void rise_step(Cpu& cpu, u32 ip) {
  // The comparison is signed and strict: at 960 the tubbin still walks level, at 961 it starts to
  // rise.
  if (i32(word(cpu, ip + kRiseCounter)) <= kRiseAbove) return;
  const f64 vx = f32_at(cpu, ip + it::vel);
  const f64 speed = fcmp_less(cpu.regs, vx, 0.0) ? ppc::fneg(vx) : vx;
  // fnmsubs gives b - a * c, and the factor is negative, so the share is added: with velocity x at
  // -2 the speed is 2 and velocity y grows by 0.08. The x velocity must therefore be final before
  // this runs.
  store_f32(cpu, ip + it::vel + 4, ppc::fnmsubs(kRise, speed, f32_at(cpu, ip + it::vel + 4)));
}

// The root-motion step of the motion joint; `site` numbers the caller's call.
void root_motion(Cpu& cpu, u32 ip, u32 site = rt::kSoleSite) {
  call_at_site(cpu, at::it_802D98C4, site, {motion_joint(cpu, ip), ip});
}

// The state entered again, inside the caller's frame, its saved motion kept.
void restart_state(Cpu& cpu, u32 gobj, u32 ip, u32 state, u32 motion_site = rt::kSoleSite) {
  // Clearing the counter also ends a turn in progress; the next turn_step sets the model straight
  // to its facing. The hook is set again after the state change, as at the other entries into the
  // walking states.
  set_word(cpu, ip + kCounter, 0);
  call_from<kBody, at::Item_80268E5C>(cpu, {gobj, state, 2});
  root_motion(cpu, ip, motion_site);
  set_word(cpu, ip + it::state_hooks, at::it_802D96B0);
}

// Creates one tubbin from r3 = group index, r4 = the argument handed to the creation call, r5 =
// speed class and r6 = start delay. The registers are copied first because the creation call may
// overwrite them.
void it_802D8618(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 index = cpu.regs.gpr[3], speed_class = cpu.regs.gpr[5], delay = cpu.regs.gpr[6];
  const u32 gobj = call_from<kBody, at::it_8027B5B0>(cpu, {kKind, cpu.regs.gpr[4], 0, 0, 1});
  // No item could be made: nothing to set up (the guest would read the
  // user data of GObj 0).
  if (gobj == 0) return;
  const u32 ip = gobj_user_data(cpu, gobj);
  rt::write8(cpu, ip + kGroupIndex, u8(index));
  rt::write8(cpu, ip + kSpeedClass, u8(speed_class));
  // it_802D8688 writes neither the speed class nor this delay, so both have to be stored here,
  // before state 0 begins counting the delay down.
  set_word(cpu, ip + kCounter, delay);
  call_from<kBody, at::it_802D8894>(cpu, {gobj});
}

// Sets a tubbin up: gives it a food item, clears the latch and the rise counter, turns it toward
// the middle of the stage and puts it into state 0.
void it_802D8688(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj);
  call_from<kBody, at::it_8027B730>(cpu, {gobj});
  set_word(cpu, ip + it::landing_guard, 0);
  set_flag(cpu, ip, kBlastRemoval, false);
  // The creation may answer 0. The tubbin then simply walks without food, and each later use of
  // this word tests it first.
  set_word(cpu, ip + kFood, call_from<kBody, at::it_8028FAF4>(cpu, {0, ip + it::pos}));
  if (word(cpu, ip + kFood) != 0) {
    call_from<kBody, at::it_8028F968>(cpu, {word(cpu, ip + kFood)});
    // The food is placed with a fixed 1.0 here, because the tubbin's own facing is chosen only
    // further down; it_802D96B0 passes the real facing once the tubbin walks.
    call_with_floats(cpu, at::it_8028F9D8, {word(cpu, ip + kFood), ip + it::pos}, {1.0});
    call_from<kBody, at::itFoods_Logic18_PickedUp>(cpu, {word(cpu, ip + kFood)});
  }
  set_word(cpu, ip + kRiseCounter, 0);
  rt::write8(cpu, ip + kWasInside, 0);
  store_f32(cpu, ip + it::pos + 8, 2.0);
  call_from<kBody, at::it_802762BC>(cpu, {ip});
  const u32 root = gobj_object(cpu, gobj);
  // Left of the origin it faces right with yaw 0, otherwise left with yaw pi. An x of exactly 0
  // counts as the right side. Facing and yaw are set as a pair so that turn_step finds them in
  // agreement.
  if (fcmp_less(cpu.regs, f32_at(cpu, ip + it::pos), 0.0)) {
    store_f32(cpu, ip + it::facing, 1.0);
    jobj_set_rotation_y<kBody, 0, 0>(cpu, kTexts, root, 0.0);
  } else {
    store_f32(cpu, ip + it::facing, -1.0);
    jobj_set_rotation_y<kBody, 1, 2>(cpu, kTexts, root, kPi);
  }
  store_f32(cpu, ip + it::facing_initial, 1.0);
  call_from<kBody, at::it_802D8894>(cpu, {gobj});
}

void itTubbin_UnkMotion0_Phys(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj);
  // A delay of 3 is counted down over three calls and the fourth starts the walk; a delay of 0
  // starts it on the first call.
  const u32 left = word(cpu, ip + kCounter);
  if (left != 0)
    set_word(cpu, ip + kCounter, left - 1);
  else
    call_from<kBody, at::it_802D8918>(cpu, {gobj});
}

void it_802D8918(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj);
  // The counter has to be 0 before walking, since the walk reads it as turn frames. The saved
  // translation is zeroed before root_motion so that the first difference is not taken against an
  // older animation.
  set_word(cpu, ip + kCounter, 0);
  call_from<kBody, at::it_802D98AC>(cpu, {gobj});
  call_from<kBody, at::Item_80268E5C>(cpu, {gobj, 1, 2});
  root_motion(cpu, ip);
  set_word(cpu, ip + it::state_hooks, at::it_802D96B0);
}

void itTubbin_UnkMotion1_Anim(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj);
  const u32 child = jobj_child_or_null(cpu, gobj_object(cpu, gobj));
  // This sets all three velocity components from the joint, but the walk keeps only y and z of
  // them: itTubbin_UnkMotion1_Phys writes x from the speed class.
  root_motion(cpu, ip, 0);
  // An answer of 0 enters state 1 again, which repeats the walk animation and takes the root
  // motion a second time in the same call.
  if (call_from<kBody, at::it_80272C6C>(cpu, {gobj}) == 0) restart_state(cpu, gobj, ip, 1, 1);
  if (i32(word(cpu, ip + kRiseCounter)) > kRiseAbove)
    call_from<kBody, at::TUL_AObjSetFlags>(cpu, {word(cpu, child + jo::aobj), kAnimStopFlag});
  cpu.regs.gpr[3] = 0;
}

void itTubbin_UnkMotion1_Phys(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj);
  store_f32(cpu, ip + it::vel, ppc::fmuls(f32_at(cpu, ip + it::facing), walk_speed(cpu, ip)));
  rise_step(cpu, ip);
  // Only this state tests the blast zone. The states after a hit need no test, because the hit
  // itself sets the removal flag and lets the food go.
  call_from<kBody, at::it_802D9714>(cpu, {gobj});
  turn_step(cpu, gobj, ip);
}

// The walking states' collision: a wall turns the tubbin unless it is
// turning already, else a result of 1 from the stage step runs `on_one`; the
// turn's velocity is the plain walking speed.
template <class OnOne>
void walk_collision(Cpu& cpu, OnOne on_one) {
  const rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj);
  // The stage step runs on every call and its result is kept, as the wall test that follows is
  // skipped during a turn.
  const u32 stage = call_from<kBody, at::it_8026DA70>(cpu, {gobj});
  // The counter is tested first, so a tubbin still touching the wall it is turning from does not
  // flip back again. A new turn takes precedence over a stage result of 1, but during a turn that
  // result still runs on_one.
  if (word(cpu, ip + kCounter) == 0 && call_from<kBody, at::it_80276308>(cpu, {gobj}) != 0) {
    // Facing and velocity reverse at once while the model needs twenty frames to follow, so the
    // tubbin already moves away from the wall as it turns.
    store_f32(cpu, ip + it::facing, ppc::fneg(f32_at(cpu, ip + it::facing)));
    store_f32(cpu, ip + it::vel, ppc::fmuls(f32_at(cpu, ip + it::facing), walk_speed(cpu, ip)));
    set_word(cpu, ip + kCounter, kTurnFrames);
  } else if (stage == 1) {
    on_one(gobj, ip);
  }
  cpu.regs.gpr[3] = 0;
}

void itTubbin_UnkMotion1_Coll(Cpu& cpu) {
  walk_collision(cpu, [&cpu](u32 gobj, u32 ip) { restart_state(cpu, gobj, ip, 1); });
}

void itTubbin_UnkMotion2_Phys(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj);
  const u32 common = word(cpu, ip + it::attrs);
  call_with_floats(cpu, at::it_80272860, {gobj},
                   {f32_at(cpu, common + item_attrs::gravity), f32_at(cpu, common + item_attrs::fall_speed_limit)});
  // A new number is drawn on each call, so the spin changes from frame to frame. A draw of 2 gives
  // 8 * 2 + 1 = 17 degrees, converted to radians.
  const f64 drawn = ppc::frsp(f64(i32(call_from<kBody, at::TUL_Randi>(cpu, {3}))));
  store_f32(cpu, ip + it::spin_speed, ppc::fmuls(kDegree, ppc::fmadds(8.0, drawn, 1.0)));
  call_from<kBody, at::it_80274A64>(cpu, {gobj});
}

void itTubbin_UnkMotion3_Phys(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj);
  // Gravity is taken off directly here, with no fall speed limit applied in this step, unlike in
  // state 2.
  store_f32(cpu, ip + it::vel + 4,
            ppc::fsubs(f32_at(cpu, ip + it::vel + 4), f32_at(cpu, word(cpu, ip + it::attrs) + item_attrs::gravity)));
  // The stun count loaded by it_802D8EC8 is 12: twelve calls count it down and the thirteenth
  // starts the flight.
  const u32 left = word(cpu, ip + kCounter);
  if (left != 0)
    set_word(cpu, ip + kCounter, left - 1);
  else
    call_from<kBody, at::it_802D9168>(cpu, {gobj});
}

// The reaction to a hit: the food is let go in either case, then the damage total decides between
// the launch of state 2 and the stun of state 3.
void it_802D8EC8(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 80);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj), attrs = item::kind_attrs(cpu, ip);
  // The word is cleared after the drop, so a second hit does not drop the same food again.
  if (word(cpu, ip + kFood) != 0) {
    call_from<kBody, at::it_8028F8E4>(cpu, {word(cpu, ip + kFood)});
    call_from<kBody, at::it_8028FC5C>(cpu, {word(cpu, ip + kFood)});
    set_word(cpu, ip + kFood, 0);
  }
  set_flag(cpu, ip, kBlastRemoval, true);
  const i32 damage = i32(word(cpu, ip + it::damage_total));
  const i32 hit_points = i32(word(cpu, word(cpu, attrs + attr::hit_points)));
  // The share is cut toward zero and the test is strict. With 7 hit points the product is about
  // 5.6 and the bound 5, so a total of 5 stuns and 6 launches.
  const i32 bound = ppc::truncate_to_i32(ppc::fmuls(kHitPointShare, ppc::frsp(f64(hit_points))));
  u32 next;
  if (damage > bound) {
    call_from<kBody, at::it_8027CE44>(cpu, {gobj});
    const f64 r = call_float_function(cpu, at::TUL_Randf, {});
    // Maps the random value around zero: 0.25 gives -0.5 and 0.75 gives 0.5. That part of the
    // scatter is added to the x velocity as it stands after it_8027CE44, so this must follow that
    // call.
    const f64 k = ppc::fmuls(2.0, ppc::fsubs(r, 0.5));
    store_f32(cpu, ip + it::vel, ppc::fmadds(f32_at(cpu, attrs + attr::scatter), k, f32_at(cpu, ip + it::vel)));
    store_f32(cpu, ip + it::vel + 4, 2.0);
    store_f32(cpu, ip + it::vel + 8, 1.5);
    // State 2 does not run turn_step, so a turn cut short by the hit is finished here by setting
    // the full rotation.
    jobj_set_rotation_y<kBody, 0, 0>(cpu, kTexts, gobj_object(cpu, gobj), facing_rotation(cpu, ip));
    next = 2;
  } else {
    if (call_from<kBody, at::it_8027B798>(cpu, {gobj, ip + it::vel}) != 0) call_from<kBody, at::it_802762BC>(cpu, {ip});
    // This overwrites turn frames that may be left from the walk; state 3 reads the word as its
    // stun count.
    set_word(cpu, ip + kCounter, kStunFrames);
    next = 3;
  }
  call_from<kBody, at::it_802D98AC>(cpu, {gobj});
  call_from<kBody, at::Item_80268E5C>(cpu, {gobj, next, 2});
  cpu.regs.gpr[3] = 0;
}

// Picks the side to run to by comparing x with the camera's offset point, then enters state 4. It
// is also run again from state 4's collision, so the direction can change in mid flight.
void it_802D9168(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 56);
  // The point is a slot inside this function's own stack frame, so its address may only be taken
  // after the frame has been entered.
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj), point = cpu.regs.gpr[1] + 0x14;
  set_word(cpu, ip + kCounter, 0);
  call_from<kBody, at::Stage_UnkSetVec3TCam_Offset>(cpu, {point});
  const f64 x = f32_at(cpu, ip + it::pos);
  // The point lies to the right, so the tubbin goes left. Turn frames are loaded only if the model
  // still has yaw 0; with another yaw turn_step goes straight to pi. If x equals the point,
  // neither branch runs and the old facing stays.
  if (fcmp_less(cpu.regs, x, f32_at(cpu, point))) {
    const f64 yaw = get_joint_single<kBody, 0>(cpu, kTexts, gobj_object(cpu, gobj), jo::rotate + 4, kGetRotationYLine);
    if (fcmp_equal(cpu.regs, yaw, 0.0)) set_word(cpu, ip + kCounter, kTurnFrames);
    store_f32(cpu, ip + it::facing, -1.0);
  } else if (fcmp_greater(cpu.regs, x, f32_at(cpu, point))) {
    const f64 yaw = get_joint_single<kBody, 1>(cpu, kTexts, gobj_object(cpu, gobj), jo::rotate + 4, kGetRotationYLine);
    // Any yaw other than exactly 0 loads a full turn, even one left halfway; turn_step sets the
    // exact rotation once the twenty frames are over.
    if (!fcmp_equal(cpu.regs, yaw, 0.0)) set_word(cpu, ip + kCounter, kTurnFrames);
    store_f32(cpu, ip + it::facing, 1.0);
  }
  call_from<kBody, at::it_802D98AC>(cpu, {gobj});
  call_from<kBody, at::Item_80268E5C>(cpu, {gobj, 4, 2});
  root_motion(cpu, ip);
  set_word(cpu, ip + it::state_hooks, at::it_802D96B0);
}

void itTubbin_UnkMotion4_Anim(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj);
  root_motion(cpu, ip, 0);
  if (call_from<kBody, at::it_80272C6C>(cpu, {gobj}) == 0) restart_state(cpu, gobj, ip, 4, 1);
  // The child is looked up after a possible restart, and the stop flag or the rate below is
  // applied on every call, so both also hold for an animation that was just entered again.
  const u32 child = jobj_child_or_null(cpu, gobj_object(cpu, gobj));
  if (i32(word(cpu, ip + kRiseCounter)) > kRiseAbove)
    call_from<kBody, at::TUL_AObjSetFlags, 0>(cpu, {word(cpu, child + jo::aobj), kAnimStopFlag});
  if (i32(word(cpu, ip + kRiseCounter)) <= kRiseAbove)
    call_with_floats(cpu, at::TUL_AObjSetRate, {word(cpu, child + jo::aobj)}, {kFastRate}, 0);
  else
    call_from<kBody, at::TUL_AObjSetFlags, 1>(cpu, {word(cpu, child + jo::aobj), kAnimStopFlag});
  // The animation of the first texture of the first material of the child's
  // first display object.
  const u32 texture_anim = word(cpu, word(cpu, word(cpu, word(cpu, child + jo::payload) + 8) + 8) + 0x64);
  // The texture animation runs at the fast rate even while the rise counter is past its bound and
  // the child's own animation is stopped.
  call_with_floats(cpu, at::TUL_AObjSetRate, {texture_anim}, {kFastRate}, 1);
  cpu.regs.gpr[3] = 0;
}

void itTubbin_UnkMotion4_Phys(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj);
  // With facing -1 and a class speed of 2 this gives -3. It is written on each call, so the plain
  // walking speed that walk_collision stores at a wall lasts only until the next one.
  store_f32(cpu, ip + it::vel, ppc::fmuls(kFleeFactor, ppc::fmuls(f32_at(cpu, ip + it::facing), walk_speed(cpu, ip))));
  rise_step(cpu, ip);
  turn_step(cpu, gobj, ip);
}

void itTubbin_UnkMotion4_Coll(Cpu& cpu) {
  walk_collision(cpu, [&cpu](u32 gobj, u32) { call_from<kBody, at::it_802D9168>(cpu, {gobj}); });
}

void it_802D96B0(Cpu& cpu) {
  constexpr u32 self = at::it_802D96B0;
  const rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 ip = gobj_user_data(cpu, cpu.regs.gpr[3]);
  // Once the food is dropped or destroyed the hook may stay set; it then does nothing.
  if (word(cpu, ip + kFood) == 0) return;
  // The carry point's slot in the frame is the one the guest code names.
  const u32 ret = return_after_bl_or_last<self, at::it_8028F9D8>(cpu);
  const u32 carry = gpr_before_call(cpu, self, ret, 4);
  rt::guest_memmove(cpu, carry, ip + it::pos, 12);
  // Only x and y of the copied position are kept. The depth becomes -2 for a tubbin facing right
  // and 2 for one facing left.
  store_f32(cpu, carry + 8, ppc::fmuls(-2.0, f32_at(cpu, ip + it::facing)));
  const f64 facing = f32_at(cpu, ip + it::facing);
  set_args(cpu, {word(cpu, ip + kFood), carry});
  // The guest's first float argument is the facing, written to both halves of the paired register
  // as a single load would leave it.
  cpu.regs.fpr[1] = {facing, facing};
  // same guest site: the one whose argument slot was read above
  rt::call_guest(cpu, at::it_8028F9D8, ret);
}

// The tubbin made removable at the blast zone, its food destroyed.
void leave_blast_zone(Cpu& cpu, u32 ip) {
  // Set again on each frame spent outside, which changes nothing; the food word, cleared below,
  // makes sure the food is destroyed once.
  set_flag(cpu, ip, kBlastRemoval, true);
  if (word(cpu, ip + kFood) == 0) return;
  call_from<kBody, at::it_8028F9B8>(cpu, {word(cpu, ip + kFood)});
  set_word(cpu, ip + kFood, 0);
}

// Whether the edge's value, moved by the margin, lies below (`below`) or
// above the item's coordinate at `coord`: the edge is asked for first, then
// the coordinate read. `site` numbers the caller's call of the edge.
bool edge_test(Cpu& cpu, u32 edge, bool outward_up, bool below, u32 coord, u32 site = rt::kSoleSite) {
  const f64 value = call_float_function(cpu, edge, {}, site);
  // The flag only chooses the sign of the margin. With an edge at 200 it gives 220 when true and
  // 180 when false, so the same helper serves both the leaving and the entering tests.
  const f64 moved = outward_up ? ppc::fadds(kEdgeMargin, value) : ppc::fsubs(value, kEdgeMargin);
  const f64 at_item = f32_at(cpu, coord);
  return below ? fcmp_less(cpu.regs, moved, at_item) : fcmp_greater(cpu.regs, moved, at_item);
}

void it_802D9714(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 ip = gobj_user_data(cpu, cpu.regs.gpr[3]);
  const u32 x = ip + it::pos, y = ip + it::pos + 4;
  if (rt::read8(cpu, ip + kWasInside) != 0) {
    // Beyond one edge is enough, and the remaining edges are then not asked for. With the right
    // edge at 200 the tubbin has to pass 220.
    if (edge_test(cpu, at::Stage_GetBlastZoneRightOffset, true, true, x, 0) ||
        edge_test(cpu, at::Stage_GetBlastZoneLeftOffset, false, false, x, 0) ||
        edge_test(cpu, at::Stage_GetBlastZoneTopOffset, true, true, y) ||
        edge_test(cpu, at::Stage_GetBlastZoneBottomOffset, false, false, y))
      leave_blast_zone(cpu, ip);
    return;
  }
  // Entering is judged on x alone and needs the margin inside both side edges: with edges at -200
  // and 200, x must lie between -180 and 180. A tubbin created outside is thus not made removable
  // before it has walked in.
  if (!edge_test(cpu, at::Stage_GetBlastZoneLeftOffset, true, true, x, 1)) return;
  if (edge_test(cpu, at::Stage_GetBlastZoneRightOffset, false, false, x, 1)) rt::write8(cpu, ip + kWasInside, 1);
}

void it_802D98AC(Cpu& cpu) {
  const u32 ip = gobj_user_data(cpu, cpu.regs.gpr[3]);
  for (const u32 off : {0u, 4u, 8u}) store_f32(cpu, ip + kLastMotion + off, 0.0);
}

// Turns the animation's movement of the joint into item velocity. r3 is the joint and r4 the item
// data, not its GObj; a null joint leaves velocity and saved translation untouched.
void it_802D98C4(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 joint = cpu.regs.gpr[3], ip = cpu.regs.gpr[4];
  if (joint == 0) return;
  const u32 moved = cpu.regs.gpr[1] + 0x08, origin = cpu.regs.gpr[1] + 0x14;
  for (const u32 off : {8u, 4u, 0u}) store_f32(cpu, origin + off, 0.0);
  get_joint_vector3<kBody, 0>(cpu, kTexts, joint, jo::translate, moved, kGetTranslationLine, kGetTranslationLine,
                              kVectorText);
  // The joint's z is the walking direction and its x the depth, so the two are swapped. With z
  // going from 1.0 to 1.5 and facing -1, velocity x becomes -0.5.
  store_f32(
      cpu, ip + it::vel,
      ppc::fmuls(f32_at(cpu, ip + it::facing), ppc::fsubs(f32_at(cpu, moved + 8), f32_at(cpu, ip + kLastMotion + 8))));
  store_f32(cpu, ip + it::vel + 4, ppc::fsubs(f32_at(cpu, moved + 4), f32_at(cpu, ip + kLastMotion + 4)));
  store_f32(cpu, ip + it::vel + 8, ppc::fsubs(f32_at(cpu, moved), f32_at(cpu, ip + kLastMotion)));
  // The translation has to be saved before the joint is zeroed below. The zeroing keeps the model
  // from being shifted by the joint as well as by the velocity.
  rt::guest_memmove(cpu, ip + kLastMotion, moved, 12);
  set_joint_vector3<kBody, 0, 2>(cpu, kTexts, joint, jo::translate, origin, joint_header_line::set_translation,
                                 joint_header_line::set_translation, kVectorText);
}

namespace rk = rt::return_kind;

// Binds each guest address to its handler and to the kind of result it leaves. Entries must stand
// in ascending address order, which the assertion after the table checks at compile time, so a new
// one goes in by address and not by topic.
constexpr Port kPorts[] = {
    {at::it_802D8618, it_802D8618, rk::none},
    {at::it_802D8688, it_802D8688, rk::none},
    {at::it_802D8894, item_stop::stop_into_state0, rk::none},
    {at::itTubbin_UnkMotion0_Anim, creature::returns_zero, rk::r3},
    {at::itTubbin_UnkMotion0_Phys, itTubbin_UnkMotion0_Phys, rk::none},
    {at::itTubbin_UnkMotion0_Coll, creature::returns_zero, rk::r3},
    {at::it_802D8918, it_802D8918, rk::none},
    {at::itTubbin_UnkMotion1_Anim, itTubbin_UnkMotion1_Anim, rk::r3},
    {at::itTubbin_UnkMotion1_Phys, itTubbin_UnkMotion1_Phys, rk::none},
    {at::itTubbin_UnkMotion1_Coll, itTubbin_UnkMotion1_Coll, rk::r3},
    {at::itTubbin_UnkMotion2_Anim, creature::returns_zero, rk::r3},
    {at::itTubbin_UnkMotion2_Phys, itTubbin_UnkMotion2_Phys, rk::none},
    {at::itTubbin_UnkMotion2_Coll, creature::returns_zero, rk::r3},
    {at::itTubbin_UnkMotion3_Anim, creature::returns_zero, rk::r3},
    {at::itTubbin_UnkMotion3_Phys, itTubbin_UnkMotion3_Phys, rk::none},
    {at::itTubbin_UnkMotion3_Coll, item_kind::step_then<at::it_8026DA70>, rk::r3},
    {at::it_802D8EC8, it_802D8EC8, rk::r3},
    {at::it_802D9168, it_802D9168, rk::none},
    {at::itTubbin_UnkMotion4_Anim, itTubbin_UnkMotion4_Anim, rk::r3},
    {at::itTubbin_UnkMotion4_Phys, itTubbin_UnkMotion4_Phys, rk::none},
    {at::itTubbin_UnkMotion4_Coll, itTubbin_UnkMotion4_Coll, rk::r3},
    {at::it_802D96B0, it_802D96B0, rk::none},
    {at::it_802D9714, it_802D9714, rk::none},
    {at::it_802D98AC, it_802D98AC, rk::none},
    {at::it_802D98C4, it_802D98C4, rk::none},
    {at::it_802D9A0C, creature::forget_departing, rk::none},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_it_kinds_ittubbin
