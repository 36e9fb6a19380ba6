// What every walking state shares: the walk type from the ground speed, the
// walk's entry, its animation rate, the switch between walk types at the same
// phase of the cycle, and the walk physics.
#include "game/port.h"
#include "game/records/fighter.h"
#include "game/shared/float_call.h"
#include "game/shared/float_compare.h"
#include "game/shared/float_saved_frame.h"
#include "game/shared/fpr_value.h"
#include "game/shared/ft_common_data_access.h"
#include "game/shared/gobj_accessors.h"

namespace korv::game::tu::u_vantor_ft_ftwalkcommon {
namespace {

namespace at {
constexpr u32 Fighter_ChangeMotionState = 0x800693AC;
constexpr u32 ftAnim_8006EBA4 = 0x8006EBA4;
constexpr u32 ftAnim_SetAnimRate = 0x8006F190;
constexpr u32 ftAnim_8006F484 = 0x8006F484;
constexpr u32 ftCommon_CalcGroundAccel_DashRun = 0x8007C98C;
constexpr u32 ftCommon_SetSelfMovementFromGroundedMovement = 0x8007CB74;
constexpr u32 ft_GetGroundFrictionMultiplier = 0x80084A40;
constexpr u32 ftWalkCommon_GetWalkType = 0x800DFBF8;
constexpr u32 ftWalkCommon_800DFC70 = 0x800DFC70;
constexpr u32 ftWalkCommon_800DFCA4 = 0x800DFCA4;
constexpr u32 ftWalkCommon_800DFDDC = 0x800DFDDC;
constexpr u32 ftWalkCommon_800DFEC8 = 0x800DFEC8;
constexpr u32 ftWalkCommon_800E0060 = 0x800E0060;
}  // namespace at

// Kind attributes of the walk (fighter offsets; the attribute block is at +0x110).
constexpr u32 kWalkAccelPerStick = 0x110;
// The constant part of the acceleration; it takes the sign of the stick, while the part at 0x110
// grows with the stick.
constexpr u32 kWalkAccelBase = 0x114;
constexpr u32 kWalkSpeedPerStick = 0x118;

// The walk block of the fighter record, written only by these functions.
constexpr u32 kSpeedReference = 0x2340;
// State id of walk type 0. The three walk states are consecutive from here, so a state id minus
// this gives the walk type.
constexpr u32 kBaseState = 0x2344;
constexpr u32 kCycleLengths = 0x2348;  // three f32, walk types 0 to 2
// The ground speed at which each type's animation plays at rate 1.0. The animation rate divides by
// it, so an entry must not be zero.
constexpr u32 kRateOneSpeeds = 0x2354;  // three f32
constexpr u32 kMultiplier = 0x2360;

// ftCommonData fields.
constexpr u32 kWalkStick = 0x24;
constexpr u32 kMiddleFraction = 0x28;
constexpr u32 kFastFraction = 0x2C;
constexpr u32 kAccelFalloff = 0x30;
constexpr u32 kReferenceFactor = 0x440;

// The unit's read-only constants: the slowest animation rate and the friction
// below which the speed reference stands in for the ground velocity.
constexpr u32 kMinRate = 0x804D9150;
constexpr u32 kFrictionThreshold = 0x804D9154;

f64 field(Cpu& cpu, u32 fp, u32 offset) { return f32_at(cpu, fp + offset); }
void put(Cpu& cpu, u32 fp, u32 offset, f64 value) { store_f32(cpu, fp + offset, value); }

// Tests the fast threshold first, since a speed above it passes the middle one too. With a
// multiplier of 1, a speed of 1.6 per stick and fractions of 0.25 and 0.75, the limits are 0.4 and
// 1.2: a velocity of -0.5 gives type 1 and one of 1.3 gives type 2.
u32 walk_type(Cpu& cpu, u32 fp) {
  auto& r = cpu.regs;
  const f64 v = field(cpu, fp, fighter::ground_vel);
  const f64 s = v < 0.0 ? -v : v;
  const auto threshold = [&](u32 fraction) {
    // Each product rounds to single, so regrouping these factors could move a threshold by a last
    // bit.
    return ppc::fmuls(field(cpu, fp, kMultiplier), ppc::fmuls(ft_common_f32(cpu, fraction), field(cpu, fp, kWalkSpeedPerStick)));
  };
  if (fcmp_greater_or_equal(r, s, threshold(kFastFraction))) return 2;
  if (fcmp_greater_or_equal(r, s, threshold(kMiddleFraction))) return 1;
  return 0;
}

// The truncation to an integer and back to single of the guest's fctiwz pair.
f64 whole(f64 x) { return ppc::to_single(f64(ppc::truncate_to_i32(x))); }

void ftWalkCommon_GetWalkType(Cpu& cpu) { cpu.regs.gpr[3] = walk_type(cpu, gobj_user_data(cpu, cpu.regs.gpr[3])); }

void ftWalkCommon_800DFC70(Cpu& cpu) {
  const u32 fp = gobj_user_data(cpu, cpu.regs.gpr[3]);
  // The product is positive when the stick points the way the fighter faces: facing -1 with the
  // stick at -0.5 gives 0.5.
  const f64 forward = ppc::fmuls(field(cpu, fp, fighter::lstick_x), field(cpu, fp, fighter::facing_dir));
  cpu.regs.gpr[3] = fcmp_greater_or_equal(cpu.regs, forward, ft_common_f32(cpu, kWalkStick)) ? 1 : 0;
}

// Takes the start frame in f1, three cycle lengths in f2 to f4, three rate-one speeds in f5 to f7
// and the multiplier in f8. They are read before any call, because a call may overwrite these
// registers.
void ftWalkCommon_800DFCA4(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 152);
  auto& r = cpu.regs;
  const u32 gobj = r.gpr[3], base = r.gpr[4], flags = r.gpr[5];
  const u32 fp = gobj_user_data(cpu, gobj);
  const f64 start = r.fpr[1].ps0;
  f64 block[6];
  for (u32 i = 0; i < 6; ++i) block[i] = r.fpr[2 + i].ps0;
  // walk_type reads the multiplier from the record, so it has to be stored before the type is
  // chosen.
  put(cpu, fp, kMultiplier, r.fpr[8].ps0);
  const u32 type = walk_type(cpu, fp);
  call_with_floats(cpu, at::Fighter_ChangeMotionState, {gobj, base + type, flags, 0}, {start, 1.0, 0.0});
  call_from<kBody, at::ftAnim_8006EBA4>(cpu, {gobj});
  rt::write32(cpu, fp + kSpeedReference, rt::read32(cpu, fp + fighter::ground_vel));
  rt::write32(cpu, fp + kBaseState, base);
  // One run of six words fills both arrays: index 3 lands at 0x2348 + 12 = 0x2354, the first
  // rate-one speed.
  for (u32 i = 0; i < 6; ++i) put(cpu, fp, kCycleLengths + 4 * i, block[i]);
}

// Sets the animation rate to the ground speed over the current type's rate-one speed: 0.9 against
// 0.6 gives a rate of 1.5.
void ftWalkCommon_800DFDDC(Cpu& cpu) {
  const FloatSavedFrame frame = enter_float_saved_frame(cpu, 32, 31, 24, 30, 16);
  auto& r = cpu.regs;
  r.gpr[30] = r.gpr[3];
  r.gpr[31] = gobj_user_data(cpu, r.gpr[30]);
  const u32 fp = r.gpr[31];
  call_from<kBody, at::ft_GetGroundFrictionMultiplier>(cpu, {fp});
  const f64 v = fcmp_less(r, r.fpr[1].ps0, sda2_f32(cpu, kFrictionThreshold)) ? field(cpu, fp, kSpeedReference)
                                                                             : field(cpu, fp, fighter::ground_vel);
  const f64 min_rate = sda2_f32(cpu, kMinRate);
  // Standing still or sliding against the facing direction gives a product at or below the
  // minimum, so the walk then plays at its slowest rate.
  if (fcmp_less_or_equal(r, ppc::fmuls(v, field(cpu, fp, fighter::facing_dir)), min_rate)) {
    set_fpr(r, 31, min_rate);
  } else {
    const f64 speed = fcmp_less(r, v, min_rate) ? -v : v;
    // The subtraction is unsigned: a state below the base wraps to a huge value and fails the
    // range test, just as one past the third state does.
    const u32 d = rt::read32(cpu, fp + fighter::motion_state_id) - rt::read32(cpu, fp + kBaseState);
    if (d <= 2) set_fpr(r, 31, ppc::fdivs(speed, field(cpu, fp, kRateOneSpeeds + 4 * d)));
    else rt::check_unset_register(cpu);  // not in one of its walk's states: the rate register was never set
  }
  r.fpr[1] = r.fpr[31];
  r.gpr[3] = r.gpr[30];
  call_from<kBody, at::ftAnim_SetAnimRate>(cpu, {r.gpr[30]});
  leave_float_saved_frame(cpu, frame);
}

void ftWalkCommon_800DFEC8(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 104);
  auto& r = cpu.regs;
  const u32 gobj = r.gpr[3], callback = r.gpr[4];
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 type = walk_type(cpu, fp);
  if (rt::read32(cpu, fp + kBaseState) + type == rt::read32(cpu, fp + fighter::motion_state_id)) return;
  const f64 length = field(cpu, fp, kCycleLengths + 4 * type);
  call_from<kBody, at::ftAnim_8006F484>(cpu, {gobj});
  const f64 e = r.fpr[1].ps0;
  // Carries the phase over: at frame 50 of a 40-frame cycle one whole cycle is dropped, the
  // remaining 10 frames are a quarter, and a new length of 30 gives 7.5, cut to frame 7.
  const f64 n = whole(ppc::fdivs(field(cpu, fp, fighter::anim_frame), e));
  const f64 rem = ppc::fnmsubs(e, n, field(cpu, fp, fighter::anim_frame));
  const f64 frac = ppc::fdivs(rem, e);
  set_fpr(r, 1, whole(ppc::fmuls(length, frac)));
  r.gpr[3] = gobj;
  // The state is not changed here. The callback gets the object in r3 and the new start frame in
  // f1, and the switch is left to it.
  call_pointer_from<at::ftWalkCommon_800DFEC8>(cpu, callback);
}

void ftWalkCommon_800E0060(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 48);
  auto& r = cpu.regs;
  const u32 gobj = r.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  const f64 s = field(cpu, fp, fighter::lstick_x);
  const f64 q = fcmp_greater(r, s, 0.0) ? field(cpu, fp, kWalkAccelBase) : -field(cpu, fp, kWalkAccelBase);
  f64 a = ppc::fadds(ppc::fmuls(field(cpu, fp, kMultiplier), ppc::fmuls(s, field(cpu, fp, kWalkAccelPerStick))),
                     ppc::fmuls(field(cpu, fp, kMultiplier), q));
  const f64 t = ppc::fmuls(field(cpu, fp, kMultiplier), ppc::fmuls(s, field(cpu, fp, kWalkSpeedPerStick)));
  // A centred stick gives a target speed of zero, which must not become the divisor.
  if (!fcmp_equal(r, t, 0.0)) {
    const f64 e = ppc::fdivs(field(cpu, fp, fighter::ground_vel), t);
    // Between standstill and the target speed the acceleration tapers off: at 0.75 of the target
    // with a falloff of 2 it is scaled by (1 - 0.75) × 2, one half. Moving against the stick or
    // faster than the target leaves it whole.
    if (fcmp_greater(r, e, 0.0) && fcmp_greater(r, 1.0, e))
      a = ppc::fmuls(a, ppc::fmuls(ppc::fsubs(1.0, e), ft_common_f32(cpu, kAccelFalloff)));
  }
  // Refreshed at each physics step, so that the animation rate on low-friction ground follows the
  // stick instead of the slide.
  put(cpu, fp, kSpeedReference, ppc::fmuls(t, ft_common_f32(cpu, kReferenceFactor)));
  call_with_floats(cpu, at::ftCommon_CalcGroundAccel_DashRun, {fp}, {a, t, field(cpu, fp, fighter::attr_friction)});
  call_from<kBody, at::ftCommon_SetSelfMovementFromGroundedMovement>(cpu, {gobj});
}

constexpr game::Port kPorts[] = {
    {at::ftWalkCommon_GetWalkType, ftWalkCommon_GetWalkType, rt::return_kind::r3},
    {at::ftWalkCommon_800DFC70, ftWalkCommon_800DFC70, rt::return_kind::r3},
    {at::ftWalkCommon_800DFCA4, ftWalkCommon_800DFCA4, rt::return_kind::none},
    {at::ftWalkCommon_800DFDDC, ftWalkCommon_800DFDDC, rt::return_kind::none},
    {at::ftWalkCommon_800DFEC8, ftWalkCommon_800DFEC8, rt::return_kind::none},
    {at::ftWalkCommon_800E0060, ftWalkCommon_800E0060, rt::return_kind::none},
};
static_assert(game::ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_ftwalkcommon
