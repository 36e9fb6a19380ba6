// Zorvik's up special: a short start (hovering in the air), then a straight
// dash (a leg) in the stick's direction with the body turned along the path,
// scaled and trailed by an effect, ended by its count or by the stage; from
// the end state one redirect into a second leg; then standing, the special
// fall or the special landing.
#include "game/port.h"
#include "game/records/fighter.h"
#include "game/records/tul_jobj.h"
#include "game/shared/conversion_slots.h"
#include "game/shared/fighter_accessors.h"
#include "game/shared/fighter_part_joint.h"
#include "game/shared/float_compare.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/inline_joint_steps.h"
#include "game/shared/keep_frame_switch_port.h"
#include "game/shared/kind_special_move_steps.h"
#include "game/shared/square_root.h"
#include "game/shared/state_callbacks.h"
#include "game/shared/state_effect_once.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftZorvik_ftzorvikspecialhi {
namespace {

namespace at {
// Drives a six-state move, three states on the ground and three in the air, through callbacks that
// keep their progress in the fighter record. A start state's animation runs out into a leg set-up,
// which picks direction and speed; the leg's count or a contact then calls end_leg, and the end
// state may go back to a set-up once. The functions mostly reach each other by guest address
// through call_from, with arguments in guest registers, so a call target must be an address and
// not a C++ name. enter has to run first, because it resets the counters and flags that the later
// states test.
constexpr u32 ftZv_SpecialHi_UpdateVel = 0x80125D80;
constexpr u32 ftZv_SpecialHi_Enter = 0x80125DE8;
constexpr u32 ftZv_SpecialAirHi_Enter = 0x80125E60;
constexpr u32 ftZv_SpecialHiStart0_Anim = 0x80125ED8;
constexpr u32 ftZv_SpecialAirHiStart0_Anim = 0x80125F14;
constexpr u32 ftZv_SpecialHiStart0_IASA = 0x80125F50;
constexpr u32 ftZv_SpecialAirHiStart0_IASA = 0x80125F54;
constexpr u32 ftZv_SpecialHiStart0_Phys = 0x80125F58;
constexpr u32 ftZv_SpecialAirHiStart0_Phys = 0x80125F78;
constexpr u32 ftZv_SpecialHiStart0_Coll = 0x80125FD8;
constexpr u32 ftZv_SpecialAirHiStart0_Coll = 0x80126014;
constexpr u32 ftZv_SpecialHi_ChangeMotion_Unk00 = 0x80126084;
constexpr u32 ftZv_SpecialHi_ChangeMotion_Unk01 = 0x801260E4;
constexpr u32 ftZv_SpecialHiStart1_Anim = 0x80126144;
constexpr u32 ftZv_SpecialAirHiStart1_Anim = 0x801262B4;
constexpr u32 ftZv_SpecialHiStart1_IASA = 0x80126424;
constexpr u32 ftZv_SpecialAirHiStart1_IASA = 0x80126428;
constexpr u32 ftZv_SpecialHi_8012642C = 0x8012642C;
constexpr u32 ftZv_SpecialHiStart1_Phys = 0x801265D4;
constexpr u32 ftZv_SpecialAirHiStart1_Phys = 0x801265F4;
constexpr u32 ftZv_SpecialHiStart1_Coll = 0x80126614;
constexpr u32 ftZv_SpecialAirHiStart1_Coll = 0x801267C8;
constexpr u32 ftZv_SpecialHi_ChangeMotion_Unk02 = 0x80126A2C;
constexpr u32 ftZv_SpecialHi_ChangeMotion_Unk03 = 0x80126AA4;
constexpr u32 ftZv_SpecialHi_80126C0C = 0x80126C0C;
constexpr u32 ftZv_SpecialHi_80126E1C = 0x80126E1C;
constexpr u32 ftZv_SpecialHi_80127064 = 0x80127064;
constexpr u32 ftZv_SpecialHiEnd_Anim = 0x80127198;
constexpr u32 ftZv_SpecialAirHiEnd_Anim = 0x80127228;
constexpr u32 ftZv_SpecialHiEnd_IASA = 0x801272D8;
constexpr u32 ftZv_SpecialAirHiEnd_IASA = 0x801272DC;
constexpr u32 ftZv_SpecialHiEnd_Phys = 0x801272E0;
constexpr u32 ftZv_SpecialAirHiEnd_Phys = 0x80127310;
constexpr u32 ftZv_SpecialHiEnd_Coll = 0x8012738C;
constexpr u32 ftZv_SpecialAirHiEnd_Coll = 0x801273D4;
constexpr u32 ftZv_SpecialHi_ChangeMotion_Unk04 = 0x8012744C;
constexpr u32 ftZv_SpecialHi_MotionChangeUpdateVel_Unk0 = 0x801274AC;
constexpr u32 ftZv_SpecialHi_MotionChangeUpdateVel_Unk1 = 0x80127534;

// Callees with no row in kPorts; they are reached by address just like the unit's own functions.
constexpr u32 lb_8000B1CC = 0x8000B1CC;
constexpr u32 lbVector_AngleXY = 0x8000D790;
constexpr u32 atan2f = 0x80022C30;
constexpr u32 ftAnim_SetAnimRate = 0x8006F190;
constexpr u32 ftParts_GetBoneIndex = 0x8007500C;
constexpr u32 ftPartSetRotX = 0x8007592C;
constexpr u32 ftCommon_SetSelfMovementFromGroundedMovement = 0x8007CB74;
constexpr u32 ftCommon_CalcSelfAccel_DeaccelAir = 0x8007CEF4;
constexpr u32 ftCommon_CalcSelfAccel_DeaccelQuickAir = 0x8007CF58;
constexpr u32 ftCommon_ClampSelfVelX = 0x8007D440;
constexpr u32 ftCommon_Fall = 0x8007D494;
constexpr u32 ftCommon_FallBasic = 0x8007D4B8;
constexpr u32 ftCommon_8007D60C = 0x8007D60C;
constexpr u32 ftCommon_8007D7FC = 0x8007D7FC;
constexpr u32 ftCommon_UpdateFacing = 0x8007D9FC;
constexpr u32 ftCommon_8007DA24 = 0x8007DA24;
constexpr u32 ftCommon_8007E2FC = 0x8007E2FC;
constexpr u32 ftCliffCommon_80081298 = 0x80081298;
constexpr u32 ft_CheckGroundAndLedge = 0x800822A4;
constexpr u32 ft_80082708 = 0x80082708;
constexpr u32 ft_8008239C = 0x8008239C;
constexpr u32 ft_80082888 = 0x80082888;
constexpr u32 ftCo_8009A134 = 0x8009A134;
constexpr u32 cosf = 0x80326240;
constexpr u32 sinf = 0x803263D4;
constexpr u32 TUL_Randf = 0x80380528;
}  // namespace at

namespace f = fighter;
namespace c = ft_callees;
namespace sc = state_callbacks;
namespace se = state_effect;
namespace sm = special_move;
namespace kfs = keep_frame_switch_port;
namespace rk = rt::return_kind;

// The move's states.
constexpr u32 kStart = 353, kLeg = 354, kEnd = 355, kAirStart = 356, kAirLeg = 357, kAirEnd = 358;
// kLegSwitch also serves the ground end state's change to the air end state, so altering it
// affects more than the legs.
constexpr u32 kStartSwitch = 0x0C4C5084, kLegSwitch = 0x0C4C508A;
constexpr u32 kEndFlags = 2, kSecondLegFlags = 2, kLegFlags = 0xA;

// State variables.
constexpr u32 hover_count = 0x2340;     // s32
// Frames left in the current leg: leg_tail fills it and leg_anim counts it down. The test is
// signed and comes after the decrement, so a duration of 0 or 1 ends the leg on its first count.
constexpr u32 leg_frames = 0x2344;      // s32
// Stays 0 until a redirect is granted, then 1 until the next enter. It selects the second leg's
// speed factor in leg_tail and makes the redirect test refuse a third leg.
constexpr u32 second_leg = 0x2348;      // s32
// The stick as read when the leg began, neither normalised nor clamped; a leg that defaults to
// straight up stores (0, 0.999). The redirect test measures the new stick against it.
constexpr u32 leg_dir = 0x2350;         // f32 x, y
// Counts up in the air leg's collision callback. The leg set-ups do not clear it, so a second leg
// carries on from the first leg's count.
constexpr u32 air_leg_frames = 0x2358;  // s32
constexpr u32 saved_vel = 0x235C;       // f32 self x, self y, ground speed

// Special attributes.
constexpr u32 hover_frames = 0x5C, leg_duration = 0x60, start_gravity = 0x64;
// Each scale is three consecutive words. ground_scale therefore fills 0x6C to 0x77, right up to
// air_rotation, and air_scale fills 0x7C to 0x87, right up to platform_frames.
constexpr u32 ground_rotation = 0x68, ground_scale = 0x6C, air_rotation = 0x78, air_scale = 0x7C;
// platform_frames is a single although it is compared with an integer count, which is why that
// count goes through single_of first.
constexpr u32 platform_frames = 0x88, min_stick = 0x8C, speed_per_stick = 0x90, base_speed = 0x94;
// contact_tolerance is a signed whole number of degrees, unlike the singles beside it;
// redirect_angle is stored the same way.
constexpr u32 second_leg_factor = 0x98, end_speed_limit = 0x9C, contact_tolerance = 0xA0;
constexpr u32 end_velocity_factor = 0xA4, redirect_angle = 0xA8;
// coll_params is passed on as an address rather than read. It names the six words that the
// attribute reload scales by the model scale, so these collision tests follow the model's size.
constexpr u32 fall_drift = 0xAC, landing_lag = 0xB0, coll_params = 0xE0;

constexpr u32 kBodyBone = 2;
constexpr u32 kTrailEffect = 1012;
// For this kind leg_anim still counts and ends the leg, but returns before spawning the trail.
constexpr u32 kNoTrailKind = 23;
// leg_tail sets this for ground legs as well as air legs, and the change from ground leg to air
// leg sets it again.
constexpr FlagBit air_coll_off{0x2223, 0x08};
// The floor and ceiling masks cover two bits each and the wall masks six each; one set bit is
// enough to count as contact.
constexpr u32 kFloor = 0x18000, kWallPlus = 0x3F, kWallMinus = 0xFC0, kCeiling = 0x6000;
constexpr u32 kWallPlusNormal = 0x858, kWallMinusNormal = 0x86C, kCeilingNormal = 0x880;

// The plain double is about 4.4e-8 smaller, which would shift comparisons against angles that are
// held as singles.
constexpr f64 kQuarterTurn = 1.57079637050628662109375;  // the double quotient rounded to single
constexpr f64 kDegree = 0.01745329238474369049072265625;
constexpr f64 kMaxStick = 0.999000012874603271484375;
constexpr f64 kUpright = 0.001000000047497451305389404296875;
constexpr f64 kRightAngle = 90.0;

// The unit's copy of the joint header's scale step.
constexpr JointHeaderTexts kJointTexts{0x804D3E20, 0x804D3E28, 0};
constexpr u32 kVectorText = 0x804D3E2C;
constexpr u32 kScaleLine = 760, kScaleVectorLine = 761;

u32 attributes(Cpu& cpu, u32 fp) { return rt::read32(cpu, fp + f::special_attrs); }
// A signed word as a single, through Self's K-th conversion slot.
template <u32 Self, u32 K>
f64 single_of(Cpu& cpu, u32 word) {
  // The rounding matters for large words, since a single holds 24 significant bits: 16777217
  // becomes 16777216.
  return ppc::frsp(int_to_float<Self>(cpu, K, word, true));
}
// Float results come back in f1, so read it straight after the call, before another call or
// set_fpr overwrites it.
f64 fpr1(Cpu& cpu) { return cpu.regs.fpr[1].ps0; }

template <u32 Self, u32 K = rt::kSoleSite>
f64 call_atan2f(Cpu& cpu, f64 y, f64 x) {
  set_fpr(cpu.regs, 1, y);
  set_fpr(cpu.regs, 2, x);
  call_from<Self, at::atan2f, K>(cpu);
  return fpr1(cpu);
}
// Both arguments are guest addresses of vectors, so a vector put together here must first be
// written into the frame. The result is in radians.
template <u32 Self, u32 K = rt::kSoleSite>
f64 angle_between(Cpu& cpu, u32 a, u32 b) {
  call_from<Self, at::lbVector_AngleXY, K>(cpu, {a, b});
  return fpr1(cpu);
}
template <u32 Self, u32 K>
void turn_body(Cpu& cpu, u32 fp, f64 rotation) {
  const u32 index = call_from<Self, at::ftParts_GetBoneIndex, K>(cpu, {fp, kBodyBone});
  // Set after the bone lookup, because f1 is a volatile register that the lookup may overwrite.
  set_fpr(cpu.regs, 1, rotation);
  call_from<Self, at::ftPartSetRotX>(cpu, {fp, index});
}
// The scale from the three attributes at `from`, kept at `vector` in the
// frame, onto the body bone's joint.
template <u32 Self, u32 K>
void scale_body(Cpu& cpu, u32 fp, u32 sa, u32 from, u32 vector) {
  // The words move as raw bits. The caller must have 12 free bytes at `vector` in its own frame,
  // since this helper opens none.
  for (u32 i = 0; i < 12; i += 4) rt::write32(cpu, vector + i, rt::read32(cpu, sa + from + i));
  const u32 joint = ft_part_joint<Self, K>(cpu, fp, kBodyBone);
  set_joint_vector3<Self, 0, 0>(cpu, kJointTexts, joint, tul_jobj::scale, vector, kScaleLine, kScaleVectorLine,
                                kVectorText);
}
// On a floor the body leans with it; then the ground leg's scale.
template <u32 Self>
void tilt_and_scale_on_floor(Cpu& cpu, u32 fp, u32 sa, u32 vector) {
  // Off a floor the body keeps the rotation it had, but the scale below is still applied.
  if (rt::read32(cpu, fp + f::coll_contact_flags) & kFloor) {
    // The normal's x is passed as y and its y as x, which gives the lean from vertical: (0, 1)
    // gives 0 and (0.5, 0.866) gives about 0.524, or 30 degrees.
    const f64 a =
        call_atan2f<Self>(cpu, f32_at(cpu, fp + f::coll_floor_normal), f32_at(cpu, fp + f::coll_floor_normal + 4));
    // Multiplying by the facing mirrors the lean: a slope of 0.2 adds 0.2 to the attribute's
    // rotation when facing 1 and takes 0.2 off when facing -1.
    turn_body<Self, 0>(cpu, fp, ppc::fmadds(f32_at(cpu, fp + f::facing_dir), a, f32_at(cpu, sa + ground_rotation)));
  }
  scale_body<Self, 1>(cpu, fp, sa, ground_scale, vector);
}
// Any contact bit on either side counts, whatever the angle. The ground leg uses this test, while
// the air leg compares angles instead.
bool wall_contact(Cpu& cpu, u32 fp) {
  const u32 contacts = rt::read32(cpu, fp + f::coll_contact_flags);
  return (contacts & kWallPlus) != 0 || (contacts & kWallMinus) != 0;
}

// The facing hook: each of the leg's horizontal values takes the facing's
// sign and keeps its size.
void ftZv_SpecialHi_UpdateVel(Cpu& cpu) {
  const u32 fp = gobj_user_data(cpu, cpu.regs.gpr[3]);
  // leg_dir's x turns along with the speeds, so a later redirect test still compares the stick
  // with the way the fighter is really heading. The y components are left alone.
  for (const u32 field : {f::ground_vel, f::self_vel, leg_dir}) {
    f64 v = f32_at(cpu, fp + field);
    if (fcmp_less(cpu.regs, v, 0.0)) v = -v;
    store_f32(cpu, fp + field, ppc::fmuls(f32_at(cpu, fp + f::facing_dir), v));
  }
}

// Both starts fill hover_count, the ground one too, and the ground physics does not count it down,
// so a start that loses its floor still has its hover left.
template <u32 Self, u32 State>
void enter(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 sa = attributes(cpu, fp);
  // The end states read 1 here as an open redirect window, so a value left by an earlier move must
  // not survive.
  rt::write32(cpu, fp + f::script_var0, 0);
  rt::write32(cpu, fp + hover_count, rt::read32(cpu, sa + hover_frames));
  rt::write32(cpu, fp + second_leg, 0);
  rt::write32(cpu, fp + air_leg_frames, 0);
  for (const u32 v : {f::ground_vel, f::self_vel + 4, f::self_vel}) store_f32(cpu, fp + v, 0.0);
  sc::change_motion_state<Self>(cpu, gobj, State, 0);
  call_from<Self, c::ftAnim_8006EBA4>(cpu, {gobj});
}

// The hover: no gravity until the count is out, the air drag throughout.
void ftZv_SpecialAirHiStart0_Phys(Cpu& cpu) {
  constexpr u32 self = at::ftZv_SpecialAirHiStart0_Phys;
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 fp = gobj_user_data(cpu, cpu.regs.gpr[3]);
  const u32 sa = attributes(cpu, fp);
  // With a count of 3, three calls skip gravity and the fourth is the first to fall.
  if (const u32 left = rt::read32(cpu, fp + hover_count); left != 0) {
    rt::write32(cpu, fp + hover_count, left - 1);
  } else {
    // Gravity goes in f1 and the fall-speed limit in f2; float arguments are set apart from the
    // integer list given to call_from.
    set_fpr(cpu.regs, 1, f32_at(cpu, sa + start_gravity));
    set_fpr(cpu.regs, 2, f32_at(cpu, fp + f::attr_terminal_fall_speed));
    call_from<self, at::ftCommon_Fall>(cpu, {fp});
  }
  call_from<self, at::ftCommon_CalcSelfAccel_DeaccelQuickAir>(cpu, {fp});
}

void ftZv_SpecialAirHiStart0_Coll(Cpu& cpu) {
  constexpr u32 self = at::ftZv_SpecialAirHiStart0_Coll;
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3];
  // Landing does not end the start: the callback changes to the ground start state, from which the
  // ground leg can follow.
  sm::land_or_catch_ledge<self>(cpu, gobj, ft_facing_sign(cpu, gobj_user_data(cpu, gobj)),
                                [&] { call_from<self, at::ftZv_SpecialHi_ChangeMotion_Unk01>(cpu, {gobj}); });
}

// The leg's count, its end, and the trail at the body bone (spread by
// Spread x r - Half on x and y while the leg goes on).
template <u32 Self, u32 End, u32 Spread, u32 Half>
void leg_anim(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 64);
  const u32 gobj = cpu.regs.gpr[3];
  // Read after frame_enter, so the offsets below fall inside this function's 64-byte frame and not
  // in the caller's.
  const u32 sp = cpu.regs.gpr[1];
  u32 fp = gobj_user_data(cpu, gobj);
  rt::write32(cpu, fp + leg_frames, rt::read32(cpu, fp + leg_frames) - 1);
  u32 at_point = 0;
  if (i32(rt::read32(cpu, fp + leg_frames)) < 1) {
    // The end state is entered before the last trail is spawned. That trail sits exactly at the
    // bone, as the random spread belongs to the other branch.
    call_from<Self, End>(cpu, {gobj});
    fp = gobj_user_data(cpu, gobj);
    if (rt::read32(cpu, fp + f::kind) == kNoTrailKind) return;
    at_point = sp + 0x2C;
    call_from<Self, at::lb_8000B1CC, 0>(cpu, {ft_part_joint<Self, 0>(cpu, fp, kBodyBone), 0, at_point});
  } else {
    fp = gobj_user_data(cpu, gobj);
    if (rt::read32(cpu, fp + f::kind) == kNoTrailKind) return;
    at_point = sp + 0x20;
    call_from<Self, at::lb_8000B1CC, 1>(cpu, {ft_part_joint<Self, 1>(cpu, fp, kBodyBone), 0, at_point});
    // k is both the component index and the call-site number; z gets no spread.
    for (u32 k = 0; k < 2; ++k) {
      call_at_site(cpu, at::TUL_Randf, k);
      // For r from 0 to 1 the ground leg's 6 and 3 give offsets from -3 to 3, and the air leg's 10
      // and 5 give -5 to 5. An r of 0.25 on the ground gives -1.5.
      const f64 offset = ppc::fmsubs(f64(Spread), fpr1(cpu), f64(Half));
      store_f32(cpu, at_point + 4 * k, ppc::fadds(f32_at(cpu, at_point + 4 * k), offset));
    }
  }
  se::spawn<Self>(cpu, {kTrailEffect, gobj, at_point});
  se::mark_attached(cpu, fp);
  se::pause_in_hitlag(cpu, fp);
}

// The air leg's body: turned along the path, the air scale, and of all the
// velocities only the self velocity kept; the animation moves nothing.
void ftZv_SpecialHi_8012642C(Cpu& cpu) {
  constexpr u32 self = at::ftZv_SpecialHi_8012642C;
  rt::Frame frame = rt::frame_enter(cpu, 72);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 sp = cpu.regs.gpr[1];
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 sa = attributes(cpu, fp);
  // With x passed first the angle is measured from straight up: 0 for a rising leg, a quarter turn
  // for one going right.
  const f64 a = call_atan2f<self>(cpu, f32_at(cpu, fp + f::self_vel), f32_at(cpu, fp + f::self_vel + 4));
  // Taking off a quarter turn makes air_rotation the pose for level flight. Going right with
  // facing 1, or left with facing -1, the product is a quarter turn and the result is air_rotation
  // itself; going straight up gives air_rotation less a quarter turn.
  turn_body<self, 0>(
      cpu, fp,
      ppc::fmadds(f32_at(cpu, fp + f::facing_dir), a, ppc::fsubs(f32_at(cpu, sa + air_rotation), kQuarterTurn)));
  scale_body<self, 1>(cpu, fp, sa, air_scale, sp + 0x20);
  // Parked across the next call and written back after it, so whatever that call does to the self
  // velocity is undone. These 12 bytes end at sp+0x20, exactly where the scale vector begins.
  for (u32 i = 0; i < 12; i += 4) rt::write32(cpu, sp + 0x14 + i, rt::read32(cpu, fp + f::self_vel + i));
  call_from<self, at::ftCommon_8007E2FC>(cpu, {gobj});
  for (u32 i = 0; i < 12; i += 4) rt::write32(cpu, fp + f::self_vel + i, rt::read32(cpu, sp + 0x14 + i));
  // Cleared once the call above is done, so nothing it leaves in these fields lasts. As the air
  // leg's physics callback forwards here, the clearing repeats with each physics call of that leg.
  for (const u32 off :
       {0x694u, 0x690u, 0x68Cu, 0x6ACu, 0x6A8u, 0x6A4u, 0x6BCu, 0x6C8u, 0x6C4u, 0x6C0u, 0x6E0u, 0x6DCu, 0x6D8u})
    store_f32(cpu, fp + off, 0.0);
}

// The ground leg: on the floor the body leans and scales and a wall ends the
// leg; off it, the leg goes on in the air unless a wall ends it.
void ftZv_SpecialHiStart1_Coll(Cpu& cpu) {
  constexpr u32 self = at::ftZv_SpecialHiStart1_Coll;
  rt::Frame frame = rt::frame_enter(cpu, 80);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  // A nonzero result means the floor still holds.
  if (call_from<self, at::ft_80082888>(cpu, {gobj, attributes(cpu, fp) + coll_params}) != 0) {
    tilt_and_scale_on_floor<self>(cpu, fp, attributes(cpu, fp), cpu.regs.gpr[1] + 0x28);
    // A wall met on the floor leads to the ground end state; the same contact off the floor leads
    // to the air end state below.
    if (wall_contact(cpu, fp)) call_from<self, at::ftZv_SpecialHi_MotionChangeUpdateVel_Unk0>(cpu, {gobj});
    return;
  }
  if (!wall_contact(cpu, fp)) {
    call_from<self, at::ftZv_SpecialHi_ChangeMotion_Unk02>(cpu, {gobj});
    return;
  }
  // end_leg does not make the change to airborne itself, so it has to happen here first. The other
  // ways from ground to air in this unit make the same call.
  call_from<self, at::ftCommon_8007D60C>(cpu, {fp});
  call_from<self, at::ftZv_SpecialHi_MotionChangeUpdateVel_Unk1>(cpu, {gobj});
}

// 90 degrees and the attribute's whole degrees, in radians.
template <u32 K>
f64 contact_tolerance_of(Cpu& cpu, u32 sa) {
  constexpr u32 self = at::ftZv_SpecialAirHiStart1_Coll;
  // The angle compared with this lies between the surface normal and the velocity: 90 degrees is
  // travel along the surface and 180 is head-on. An attribute of 30 gives 120 degrees, about
  // 2.094, so a leg ends when it runs into the surface at more than 30 degrees.
  return ppc::fmuls(kDegree, ppc::fadds(kRightAngle, single_of<self, K>(cpu, rt::read32(cpu, sa + contact_tolerance))));
}

// The air leg: a landing (unless an early one drops through a platform)
// ends the leg or slides it on along the floor; else the ledge catch; else
// each steep ceiling or wall contact ends it, one after the other.
void ftZv_SpecialAirHiStart1_Coll(Cpu& cpu) {
  constexpr u32 self = at::ftZv_SpecialAirHiStart1_Coll;
  constexpr u32 end = at::ftZv_SpecialHi_MotionChangeUpdateVel_Unk1;
  rt::Frame frame = rt::frame_enter(cpu, 64);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 sa = attributes(cpu, fp);
  // Raised before the test below, so the first call already counts as 1.
  rt::write32(cpu, fp + air_leg_frames, rt::read32(cpu, fp + air_leg_frames) + 1);
  const i32 side = ft_facing_sign(cpu, fp);
  if (call_from<self, at::ft_CheckGroundAndLedge>(cpu, {gobj, u32(side)}) != 0) {
    // With platform_frames at 5, counts 1 to 4 are early and 5 is not.
    const bool early = !fcmp_greater_or_equal(cpu.regs, single_of<self, 0>(cpu, rt::read32(cpu, fp + air_leg_frames)),
                                              f32_at(cpu, sa + platform_frames));
    // The platform question is asked only while early. A drop through the platform does not
    // return, so the ledge and contact tests below still run.
    if (!early || call_from<self, at::ftCo_8009A134>(cpu, {gobj}) == 0) {
      const f64 angle = angle_between<self, 0>(cpu, fp + f::coll_floor_normal, fp + f::self_vel);
      // A steep hit stops the leg in the ground end state; a shallow one carries on as a ground
      // leg.
      if (fcmp_greater(cpu.regs, angle, contact_tolerance_of<1>(cpu, sa))) {
        // Needed on this branch because end_leg does not ground the fighter itself;
        // ChangeMotion_Unk03 on the other branch makes this call on its own.
        call_from<self, at::ftCommon_8007D7FC>(cpu, {fp});
        call_from<self, at::ftZv_SpecialHi_MotionChangeUpdateVel_Unk0>(cpu, {gobj});
      } else {
        call_from<self, at::ftZv_SpecialHi_ChangeMotion_Unk03>(cpu, {gobj});
      }
      return;
    }
  }
  if (call_from<self, at::ftCliffCommon_80081298>(cpu, {gobj}) != 0) return;
  // Each steep contact ends the leg, the ceiling's first.
  if (rt::read32(cpu, fp + f::coll_contact_flags) & kCeiling) {
    const f64 angle = angle_between<self, 1>(cpu, fp + kCeilingNormal, fp + f::self_vel);
    if (fcmp_greater(cpu.regs, angle, contact_tolerance_of<2>(cpu, sa))) call_from<self, end, 0>(cpu, {gobj});
  }
  // Tested even if the ceiling has just ended the leg. Flags and velocity are read again, and by
  // then end_leg has already scaled the self velocity.
  if (rt::read32(cpu, fp + f::coll_contact_flags) & kWallPlus) {
    const f64 angle = angle_between<self, 2>(cpu, fp + kWallPlusNormal, fp + f::self_vel);
    if (fcmp_greater(cpu.regs, angle, contact_tolerance_of<3>(cpu, sa))) call_from<self, end, 1>(cpu, {gobj});
  }
  if (rt::read32(cpu, fp + f::coll_contact_flags) & kWallMinus) {
    const f64 angle = angle_between<self, 3>(cpu, fp + kWallMinusNormal, fp + f::self_vel);
    if (fcmp_greater(cpu.regs, angle, contact_tolerance_of<4>(cpu, sa))) call_from<self, end, 2>(cpu, {gobj});
  }
}

// Leg states keep the leg pose: rate 0.0 across the switch.
void ftZv_SpecialHi_ChangeMotion_Unk02(Cpu& cpu) {
  constexpr u32 self = at::ftZv_SpecialHi_ChangeMotion_Unk02;
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  call_from<self, at::ftCommon_8007D60C>(cpu, {fp});
  // Passing the current animation frame makes the air state pick up where the ground state stood.
  sc::change_motion_state<self>(cpu, gobj, kAirLeg, kLegSwitch, f32_at(cpu, fp + f::anim_frame), 0.0, 0.0);
  set_flag(cpu, fp, air_coll_off, true);
  // Turns and scales the body at once, rather than leaving the ground pose until the air leg's
  // physics next runs.
  call_from<self, at::ftZv_SpecialHi_8012642C>(cpu, {gobj});
}

void ftZv_SpecialHi_ChangeMotion_Unk03(Cpu& cpu) {
  constexpr u32 self = at::ftZv_SpecialHi_ChangeMotion_Unk03;
  rt::Frame frame = rt::frame_enter(cpu, 64);
  const u32 gobj = cpu.regs.gpr[3];
  u32 fp = gobj_user_data(cpu, gobj);
  call_from<self, at::ftCommon_8007D7FC>(cpu, {fp});
  sc::change_motion_state<self>(cpu, gobj, kLeg, kLegSwitch, f32_at(cpu, fp + f::anim_frame), 0.0, 0.0);
  fp = gobj_user_data(cpu, gobj);
  // Comes after the state change, so the change cannot overwrite the lean and the scale.
  tilt_and_scale_on_floor<self>(cpu, fp, attributes(cpu, fp), cpu.regs.gpr[1] + 0x24);
}

// The stick's length (the guest's inline root); the set-ups hold it to
// 0.999, leaving that single at sp+8.
f64 stick_magnitude(Cpu& cpu, u32 fp) {
  const f64 sx = f32_at(cpu, fp + f::lstick_x), sy = f32_at(cpu, fp + f::lstick_y);
  return guest_sqrtf(ppc::fadds(ppc::fmuls(sx, sx), ppc::fmuls(sy, sy)));
}
f64 clamped_stick_magnitude(Cpu& cpu, u32 fp) {
  // A stick at (0.6, 0.8) has length 1.0 and comes back as 0.999, while (0.3, 0.4) comes back as
  // 0.5 and leaves sp+8 untouched.
  const f64 m = stick_magnitude(cpu, fp);
  if (!fcmp_greater(cpu.regs, m, kMaxStick)) return m;
  // This helper opens no frame, so sp is the caller's; a caller must keep sp+8 free.
  store_f32(cpu, cpu.regs.gpr[1] + 8, kMaxStick);
  return kMaxStick;
}

// A leg's start after its direction: its count, no air jump left, its
// speed (the second leg's scaled), the dash state (twice for the second
// leg) holding its pose, the facing hook.
template <u32 Self, bool Air, u32 State>
void leg_tail(Cpu& cpu, u32 gobj, u32 sa, f64 m, f64 a) {
  const u32 fp = gobj_user_data(cpu, gobj);
  rt::write32(cpu, fp + leg_frames, rt::read32(cpu, sa + leg_duration));
  rt::write8(cpu, fp + f::x1968, u8(rt::read32(cpu, fp + f::attr_jump_count)));
  // With 2 per unit of stick and a base of 3, a half-pushed stick gives 4 and a full one 4.998.
  const f64 s = ppc::fmadds(f32_at(cpu, sa + speed_per_stick), m, f32_at(cpu, sa + base_speed));
  const bool second = rt::read32(cpu, fp + second_leg) != 0;
  if constexpr (Air) {
    // The angle goes into f1 again before sinf, because cosf has left its own result there.
    set_fpr(cpu.regs, 1, ppc::frsp(a));
    call_from<Self, at::cosf>(cpu);
    // The angle was measured with x mirrored by the facing, so the facing is multiplied back in
    // here. y needs no such step.
    store_f32(cpu, fp + f::self_vel, ppc::fmuls(f32_at(cpu, fp + f::facing_dir), ppc::fmuls(s, fpr1(cpu))));
    set_fpr(cpu.regs, 1, ppc::frsp(a));
    call_from<Self, at::sinf>(cpu);
    store_f32(cpu, fp + f::self_vel + 4,
              ppc::fmuls(ppc::fmadds(f32_at(cpu, sa + speed_per_stick), m, f32_at(cpu, sa + base_speed)), fpr1(cpu)));
    // Both components take the same factor, so the second leg changes speed but not direction.
    if (second)
      for (const u32 v : {f::self_vel, f::self_vel + 4})
        store_f32(cpu, fp + v, ppc::fmuls(f32_at(cpu, fp + v), f32_at(cpu, sa + second_leg_factor)));
  } else {
    store_f32(cpu, fp + f::ground_vel, s);
    // s carries no direction along the ground, so the facing supplies the sign; the set-up must
    // have updated the facing before it gets here.
    store_f32(cpu, fp + f::ground_vel, ppc::fmuls(f32_at(cpu, fp + f::ground_vel), f32_at(cpu, fp + f::facing_dir)));
    if (second)
      store_f32(cpu, fp + f::ground_vel,
                ppc::fmuls(f32_at(cpu, fp + f::ground_vel), f32_at(cpu, sa + second_leg_factor)));
  }
  // A second leg enters the state once with its own flags and then falls through to the entry that
  // every leg makes, so both legs finish with the same flags and the same frozen pose.
  if (second) {
    sc::change_motion_state<Self, 0>(cpu, gobj, State, kSecondLegFlags, 12.0);
    call_from<Self, c::ftAnim_8006EBA4, 0>(cpu, {gobj});
  }
  sc::change_motion_state<Self, 1>(cpu, gobj, State, kLegFlags, 13.0);
  call_from<Self, c::ftAnim_8006EBA4, 1>(cpu, {gobj});
  // Zeroed after the last state change so that the pose holds. The leg's length therefore comes
  // from leg_frames and not from the animation.
  set_fpr(cpu.regs, 1, 0.0);
  call_from<Self, at::ftAnim_SetAnimRate>(cpu, {gobj});
  set_flag(cpu, fp, air_coll_off, true);
  // A guest address and not a C++ pointer, since it is stored in guest memory; it is the address
  // under which the port table lists the hook.
  rt::write32(cpu, fp + f::x21F8, at::ftZv_SpecialHi_UpdateVel);
}

// The ground leg along the floor when the stick points into it (and the
// floor is not a platform dropped through); else the air leg.
void ftZv_SpecialHi_80126C0C(Cpu& cpu) {
  constexpr u32 self = at::ftZv_SpecialHi_80126C0C;
  rt::Frame frame = rt::frame_enter(cpu, 96);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 sp = cpu.regs.gpr[1];
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 sa = attributes(cpu, fp);
  const f64 m = clamped_stick_magnitude(cpu, fp);
  // A stick exactly at min_stick passes here but not in the air set-up, which needs more. If such
  // a stick is sent on to the air leg, it goes straight up.
  if (!fcmp_less(cpu.regs, m, f32_at(cpu, sa + min_stick))) {
    const u32 stick = sp + 0x3C;
    // The unclamped stick is enough here, because an angle does not depend on length.
    rt::write32(cpu, stick, rt::read32(cpu, fp + f::lstick_x));
    rt::write32(cpu, stick + 4, rt::read32(cpu, fp + f::lstick_y));
    store_f32(cpu, stick + 8, 0.0);
    const f64 angle = angle_between<self>(cpu, fp + f::coll_floor_normal, stick);
    // On a flat floor the normal is (0, 1): a level stick is at a quarter turn and one pointing
    // lower is past it, so both stay on the ground. A stick at (0.7, 0.7) is at 45 degrees and
    // takes the air leg.
    if (!fcmp_greater(cpu.regs, kQuarterTurn, angle) && call_from<self, at::ftCo_8009A134>(cpu, {gobj}) == 0) {
      // Must come before leg_tail, which gives the ground speed its sign from the facing.
      call_from<self, at::ftCommon_UpdateFacing>(cpu, {fp});
      rt::write32(cpu, fp + leg_dir, rt::read32(cpu, stick));
      rt::write32(cpu, fp + leg_dir + 4, rt::read32(cpu, stick + 4));
      leg_tail<self, false, kLeg>(cpu, gobj, sa, m, 0.0);
      return;
    }
  }
  call_from<self, at::ftCommon_8007D60C>(cpu, {fp});
  // The air set-up reads the stick again for itself, so nothing worked out here is handed over.
  call_from<self, at::ftZv_SpecialHi_80126E1C>(cpu, {gobj});
}

// The air leg in the stick's direction (the fighter turned toward it first
// unless the stick is nearly upright), or straight up.
void ftZv_SpecialHi_80126E1C(Cpu& cpu) {
  constexpr u32 self = at::ftZv_SpecialHi_80126E1C;
  rt::Frame frame = rt::frame_enter(cpu, 96);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 sa = attributes(cpu, fp);
  f64 m = clamped_stick_magnitude(cpu, fp);
  f64 a = 0.0;
  if (fcmp_greater(cpu.regs, m, f32_at(cpu, sa + min_stick))) {
    const f64 sx = f32_at(cpu, fp + f::lstick_x);
    if (fcmp_less(cpu.regs, sx, 0.0)) {
      // A sideways lean of 0.001 or less leaves the facing alone, so an almost upright stick at x
      // = -0.0005 does not turn the fighter round.
      if (fcmp_greater(cpu.regs, -sx, kUpright)) call_from<self, at::ftCommon_UpdateFacing, 0>(cpu, {fp});
    } else if (fcmp_greater(cpu.regs, sx, kUpright)) {
      call_from<self, at::ftCommon_UpdateFacing, 1>(cpu, {fp});
    }
    // x is taken relative to the facing: a stick at (-0.6, 0.6) with facing -1 gives 45 degrees,
    // and leg_tail's multiplication by the facing sends the leg left again.
    a = call_atan2f<self>(cpu, f32_at(cpu, fp + f::lstick_y),
                          ppc::fmuls(f32_at(cpu, fp + f::lstick_x), f32_at(cpu, fp + f::facing_dir)));
    rt::write32(cpu, fp + leg_dir, rt::read32(cpu, fp + f::lstick_x));
    rt::write32(cpu, fp + leg_dir + 4, rt::read32(cpu, fp + f::lstick_y));
  } else {
    call_from<self, at::ftCommon_8007DA24>(cpu, {fp});
    a = kQuarterTurn;
    store_f32(cpu, fp + leg_dir, 0.0);
    store_f32(cpu, fp + leg_dir + 4, kMaxStick);
    // A stick too weak to give a direction still gets the speed of a full push, not the lowest
    // speed.
    m = kMaxStick;
  }
  leg_tail<self, true, kAirLeg>(cpu, gobj, sa, m, a);
}

// r3 = 1 when the stick, far enough from the first leg's direction, may
// start the second leg now.
void ftZv_SpecialHi_80127064(Cpu& cpu) {
  constexpr u32 self = at::ftZv_SpecialHi_80127064;
  rt::Frame frame = rt::frame_enter(cpu, 72);
  const u32 sp = cpu.regs.gpr[1];
  const u32 fp = gobj_user_data(cpu, cpu.regs.gpr[3]);
  const u32 sa = attributes(cpu, fp);
  // A compare against the minimum needs no clamp, so the plain length is used. A stick exactly at
  // the minimum goes on to the tests below.
  if (fcmp_less(cpu.regs, stick_magnitude(cpu, fp), f32_at(cpu, sa + min_stick))) {
    store_f32(cpu, sp + 8, kMaxStick);
    cpu.regs.gpr[3] = 0;
    return;
  }
  // The move's one redirect is already spent.
  if (rt::read32(cpu, fp + second_leg) != 0) {
    cpu.regs.gpr[3] = 0;
    return;
  }
  const u32 stick = sp + 0x28, first = sp + 0x1C;
  rt::write32(cpu, stick, rt::read32(cpu, fp + f::lstick_x));
  rt::write32(cpu, stick + 4, rt::read32(cpu, fp + f::lstick_y));
  store_f32(cpu, stick + 8, 0.0);
  rt::write32(cpu, first, rt::read32(cpu, fp + leg_dir));
  rt::write32(cpu, first + 4, rt::read32(cpu, fp + leg_dir + 4));
  store_f32(cpu, first + 8, 0.0);
  // The first leg's stored stick is compared, not the current velocity, which end_leg has already
  // scaled down.
  const f64 angle = angle_between<self>(cpu, first, stick);
  // An attribute of 60 gives about 1.047. The stick must differ by more than that; an equal angle
  // is refused.
  const f64 t = ppc::fmuls(kDegree, single_of<self, 0>(cpu, rt::read32(cpu, sa + redirect_angle)));
  cpu.regs.gpr[3] = fcmp_greater(cpu.regs, angle, t) ? 1 : 0;
}

// The redirect window, asked once: the second leg, or the window closed;
// otherwise the end when the animation is over.
template <u32 Self, u32 Frame, u32 SetUp, bool Air>
void end_anim(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, Frame);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 sa = attributes(cpu, fp);
  // script_var0 is 0 before the window, 1 while the question is open and 2 once it has been
  // refused.
  if (rt::read32(cpu, fp + f::script_var0) == 1) {
    if (call_from<Self, at::ftZv_SpecialHi_80127064>(cpu, {gobj}) != 0) {
      // Both writes must come before the set-up: leg_tail reads second_leg for its speed and state
      // changes, and the cleared variable lets the second leg's end state begin ahead of its own
      // window.
      rt::write32(cpu, fp + f::script_var0, 0);
      rt::write32(cpu, fp + second_leg, 1);
      call_from<Self, SetUp>(cpu, {gobj});
    } else {
      // 2 and not 0, because the end states' physics test for nonzero and must keep treating the
      // window as passed.
      rt::write32(cpu, fp + f::script_var0, 2);
    }
    // The animation-end test waits for the next call, even when the redirect was refused.
    return;
  }
  if (!sc::animation_ended<Self>(cpu, gobj)) return;
  if constexpr (Air)
    sm::special_fall<Self>(cpu, gobj, 1, 0, 1, f32_at(cpu, sa + fall_drift), f32_at(cpu, sa + landing_lag));
  else
    call_from<Self, c::ft_8008A2BC>(cpu, {gobj});
}

void ftZv_SpecialHiEnd_Phys(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 gobj = cpu.regs.gpr[3];
  // While script_var0 is still 0 this callback leaves the ground speed from end_leg as it is.
  if (rt::read32(cpu, gobj_user_data(cpu, gobj) + f::script_var0) != 0)
    call_from<at::ftZv_SpecialHiEnd_Phys, c::ft_80084F3C>(cpu, {gobj});
}

// Before the window the glide loses a ninth of its vertical speed a frame;
// from it on, gravity with the horizontal speed held.
void ftZv_SpecialAirHiEnd_Phys(Cpu& cpu) {
  constexpr u32 self = at::ftZv_SpecialAirHiEnd_Phys;
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 fp = gobj_user_data(cpu, cpu.regs.gpr[3]);
  const u32 sa = attributes(cpu, fp);
  if (rt::read32(cpu, fp + f::script_var0) == 0) {
    const f64 vy = f32_at(cpu, fp + f::self_vel + 4);
    // A speed of 9 becomes 8 and then about 7.11; after six frames just under half is left.
    store_f32(cpu, fp + f::self_vel + 4, ppc::fsubs(vy, ppc::fdivs(vy, 9.0)));
    call_from<self, at::ftCommon_CalcSelfAccel_DeaccelAir>(cpu, {fp});
    return;
  }
  call_from<self, at::ftCommon_FallBasic>(cpu, {fp});
  // end_speed_limit is a multiple of the fighter's own top air speed, not a speed in itself; the
  // product goes to the clamp in f1.
  set_fpr(cpu.regs, 1, ppc::fmuls(f32_at(cpu, sa + end_speed_limit), f32_at(cpu, fp + f::attr_air_speed_max)));
  call_from<self, at::ftCommon_ClampSelfVelX>(cpu, {fp});
}

void ftZv_SpecialHiEnd_Coll(Cpu& cpu) {
  constexpr u32 self = at::ftZv_SpecialHiEnd_Coll;
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  // Zero means the floor is gone, and the move goes on in the air end state.
  if (call_from<self, at::ft_80082888>(cpu, {gobj, attributes(cpu, fp) + coll_params}) == 0)
    call_from<self, at::ftZv_SpecialHi_ChangeMotion_Unk04>(cpu, {gobj});
}

void ftZv_SpecialAirHiEnd_Coll(Cpu& cpu) {
  constexpr u32 self = at::ftZv_SpecialAirHiEnd_Coll;
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 sa = attributes(cpu, fp);
  // The facing is a single of 1.0 or -1.0; as a register word, -1 is passed as 0xFFFFFFFF.
  const u32 side = u32(float_to_int<self>(cpu, 0, f32_at(cpu, fp + f::facing_dir)));
  // Landing here goes straight to the special landing, not to the ground end state, with the same
  // lag that the special fall is given. The ledge is tried only when there was no landing.
  if (call_from<self, at::ft_8008239C>(cpu, {gobj, side, sa + coll_params}) != 0)
    sm::special_landing<self>(cpu, gobj, f32_at(cpu, sa + landing_lag));
  else
    call_from<self, at::ftCliffCommon_80081298>(cpu, {gobj});
}

// A leg's end: the velocity saved, all of it stopped, the part the end
// state keeps (the ground speed, or the self velocity) scaled back in.
template <u32 Self, bool Air, u32 State>
void end_leg(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 sa = attributes(cpu, fp);
  // Saved first, because the zeroing below would otherwise wipe the values that the scaling reads
  // back.
  rt::write32(cpu, fp + saved_vel, rt::read32(cpu, fp + f::self_vel));
  rt::write32(cpu, fp + saved_vel + 4, rt::read32(cpu, fp + f::self_vel + 4));
  rt::write32(cpu, fp + saved_vel + 8, rt::read32(cpu, fp + f::ground_vel));
  // All three are cleared, so the one the end state does not use cannot linger: a ground end keeps
  // no self velocity and an air end no ground speed. With a factor of 0.5, a ground speed of 4
  // goes on as 2.
  for (const u32 v : {f::self_vel + 4, f::self_vel, f::ground_vel}) store_f32(cpu, fp + v, 0.0);
  const f64 factor = f32_at(cpu, sa + end_velocity_factor);
  if constexpr (Air) {
    store_f32(cpu, fp + f::self_vel, ppc::fmuls(f32_at(cpu, fp + saved_vel), factor));
    store_f32(cpu, fp + f::self_vel + 4,
              ppc::fmuls(f32_at(cpu, fp + saved_vel + 4), f32_at(cpu, sa + end_velocity_factor)));
  } else {
    store_f32(cpu, fp + f::ground_vel, ppc::fmuls(f32_at(cpu, fp + saved_vel + 8), factor));
  }
  sc::change_motion_state<Self>(cpu, gobj, State, kEndFlags);
  // Set again after the state change, so a turn during the end state also flips what is left of
  // the speed.
  rt::write32(cpu, fp + f::x21F8, at::ftZv_SpecialHi_UpdateVel);
}

// Then runs when the animation is over, so the start's length comes from its animation and not
// from hover_count.
template <u32 Self, u32 Then>
constexpr auto kAnimEnd = sc::on_animation_end<Self, Then>;

// Where a template takes the port's own address as Self, it must repeat the address of its row; a
// mismatch would still compile. The redirect test is the one row that returns a value, hence its
// r3 kind.
constexpr game::Port kPorts[] = {
    {at::ftZv_SpecialHi_UpdateVel, ftZv_SpecialHi_UpdateVel, rk::none},
    {at::ftZv_SpecialHi_Enter, enter<at::ftZv_SpecialHi_Enter, kStart>, rk::none},
    {at::ftZv_SpecialAirHi_Enter, enter<at::ftZv_SpecialAirHi_Enter, kAirStart>, rk::none},
    {at::ftZv_SpecialHiStart0_Anim, kAnimEnd<at::ftZv_SpecialHiStart0_Anim, at::ftZv_SpecialHi_80126C0C>, rk::none},
    {at::ftZv_SpecialAirHiStart0_Anim, kAnimEnd<at::ftZv_SpecialAirHiStart0_Anim, at::ftZv_SpecialHi_80126E1C>,
     rk::none},
    {at::ftZv_SpecialHiStart0_IASA, rt::empty_port, rk::none},
    {at::ftZv_SpecialAirHiStart0_IASA, rt::empty_port, rk::none},
    {at::ftZv_SpecialHiStart0_Phys, sc::forward<kBody, c::ft_80084F3C>, rk::none},
    {at::ftZv_SpecialAirHiStart0_Phys, ftZv_SpecialAirHiStart0_Phys, rk::none},
    {at::ftZv_SpecialHiStart0_Coll,
     sm::when_ground_lost<at::ftZv_SpecialHiStart0_Coll, at::ft_80082708, at::ftZv_SpecialHi_ChangeMotion_Unk00>,
     rk::none},
    {at::ftZv_SpecialAirHiStart0_Coll, ftZv_SpecialAirHiStart0_Coll, rk::none},
    {at::ftZv_SpecialHi_ChangeMotion_Unk00,
     kfs::port<at::ftZv_SpecialHi_ChangeMotion_Unk00, kfs::ftCommon_8007D60C, kAirStart, kStartSwitch>, rk::none},
    {at::ftZv_SpecialHi_ChangeMotion_Unk01,
     kfs::port<at::ftZv_SpecialHi_ChangeMotion_Unk01, kfs::ftCommon_8007D7FC, kStart, kStartSwitch>, rk::none},
    {at::ftZv_SpecialHiStart1_Anim,
     leg_anim<at::ftZv_SpecialHiStart1_Anim, at::ftZv_SpecialHi_MotionChangeUpdateVel_Unk0, 6, 3>, rk::none},
    {at::ftZv_SpecialAirHiStart1_Anim,
     leg_anim<at::ftZv_SpecialAirHiStart1_Anim, at::ftZv_SpecialHi_MotionChangeUpdateVel_Unk1, 10, 5>, rk::none},
    {at::ftZv_SpecialHiStart1_IASA, rt::empty_port, rk::none},
    {at::ftZv_SpecialAirHiStart1_IASA, rt::empty_port, rk::none},
    {at::ftZv_SpecialHi_8012642C, ftZv_SpecialHi_8012642C, rk::none},
    {at::ftZv_SpecialHiStart1_Phys, sc::forward<kBody, at::ftCommon_SetSelfMovementFromGroundedMovement>, rk::none},
    {at::ftZv_SpecialAirHiStart1_Phys, sc::forward<at::ftZv_SpecialAirHiStart1_Phys, at::ftZv_SpecialHi_8012642C>,
     rk::none},
    {at::ftZv_SpecialHiStart1_Coll, ftZv_SpecialHiStart1_Coll, rk::none},
    {at::ftZv_SpecialAirHiStart1_Coll, ftZv_SpecialAirHiStart1_Coll, rk::none},
    {at::ftZv_SpecialHi_ChangeMotion_Unk02, ftZv_SpecialHi_ChangeMotion_Unk02, rk::none},
    {at::ftZv_SpecialHi_ChangeMotion_Unk03, ftZv_SpecialHi_ChangeMotion_Unk03, rk::none},
    {at::ftZv_SpecialHi_80126C0C, ftZv_SpecialHi_80126C0C, rk::none},
    {at::ftZv_SpecialHi_80126E1C, ftZv_SpecialHi_80126E1C, rk::none},
    {at::ftZv_SpecialHi_80127064, ftZv_SpecialHi_80127064, rk::r3},
    {at::ftZv_SpecialHiEnd_Anim, end_anim<at::ftZv_SpecialHiEnd_Anim, 24, at::ftZv_SpecialHi_80126C0C, false>,
     rk::none},
    {at::ftZv_SpecialAirHiEnd_Anim, end_anim<at::ftZv_SpecialAirHiEnd_Anim, 40, at::ftZv_SpecialHi_80126E1C, true>,
     rk::none},
    {at::ftZv_SpecialHiEnd_IASA, rt::empty_port, rk::none},
    {at::ftZv_SpecialAirHiEnd_IASA, rt::empty_port, rk::none},
    {at::ftZv_SpecialHiEnd_Phys, ftZv_SpecialHiEnd_Phys, rk::none},
    {at::ftZv_SpecialAirHiEnd_Phys, ftZv_SpecialAirHiEnd_Phys, rk::none},
    {at::ftZv_SpecialHiEnd_Coll, ftZv_SpecialHiEnd_Coll, rk::none},
    {at::ftZv_SpecialAirHiEnd_Coll, ftZv_SpecialAirHiEnd_Coll, rk::none},
    {at::ftZv_SpecialHi_ChangeMotion_Unk04, kfs::port<kBody, kfs::ftCommon_8007D60C, kAirEnd, kLegSwitch>, rk::none},
    {at::ftZv_SpecialHi_MotionChangeUpdateVel_Unk0, end_leg<at::ftZv_SpecialHi_MotionChangeUpdateVel_Unk0, false, kEnd>,
     rk::none},
    {at::ftZv_SpecialHi_MotionChangeUpdateVel_Unk1,
     end_leg<at::ftZv_SpecialHi_MotionChangeUpdateVel_Unk1, true, kAirEnd>, rk::none},
};
// A new port must go in at its address's place, or the build fails here.
static_assert(ascending(kPorts));

}  // namespace

// The functions above have internal linkage, so this table is how code elsewhere gets to them, by
// guest address.
void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftZorvik_ftzorvikspecialhi
