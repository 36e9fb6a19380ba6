// The copying kind's down special, the stone: the change of look between
// the body and a random stone look, the damage it absorbs while held, the
// fall at a fixed speed, the landing's shake, the slide down slopes from a
// four-frame history of the floor, the release on the timer or on B, and
// the undo that the kind's clean-up hooks run when the stone is interrupted.
#include "game/port.h"
#include "game/records/fighter.h"
#include "game/shared/body_entries.h"
#include "game/shared/conversion_slots.h"
#include "game/shared/float_compare.h"
#include "game/shared/fpr_value.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"
#include "game/shared/one_call_state_callbacks.h"
#include "game/shared/root_part_tilt.h"
#include "game/shared/state_callbacks.h"
#include "game/shared/state_hook_words.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftPuvel_ftpuvelspeciallw {
namespace {

namespace at {
constexpr u32 ftPv_SpecialHi_800F331C = 0x800F331C;
constexpr u32 ftPv_SpecialHi_800F346C = 0x800F346C;
constexpr u32 ftPv_SpecialHi_800F3570 = 0x800F3570;
constexpr u32 ftPv_SpecialHi_800F36DC = 0x800F36DC;
constexpr u32 ftPv_SpecialHi_800F37EC = 0x800F37EC;
constexpr u32 ftPv_SpecialHi_800F3B28 = 0x800F3B28;
constexpr u32 ftPv_SpecialLw_Enter = 0x800F3D50;
constexpr u32 ftPv_SpecialAirLw_Enter = 0x800F3E68;
constexpr u32 ftPv_SpecialLw1_Anim = 0x800F3F80;
constexpr u32 ftPv_SpecialLw_Anim = 0x800F402C;
constexpr u32 ftPv_SpecialLwEnd_Anim = 0x800F4074;
constexpr u32 ftPv_SpecialAirLwStart_Anim = 0x800F412C;
constexpr u32 ftPv_SpecialAirLw_Anim = 0x800F41D8;
constexpr u32 ftPv_SpecialAirLwEnd_Anim = 0x800F4220;
constexpr u32 ftPv_SpecialLw1_IASA = 0x800F42D8;
constexpr u32 ftPv_SpecialLw_IASA = 0x800F42DC;
constexpr u32 ftPv_SpecialLwEnd_IASA = 0x800F43FC;
constexpr u32 ftPv_SpecialAirLwStart_IASA = 0x800F4400;
constexpr u32 ftPv_SpecialAirLw_IASA = 0x800F4404;
constexpr u32 ftPv_SpecialAirLwEnd_IASA = 0x800F4518;
constexpr u32 ftPv_SpecialLw1_Phys = 0x800F451C;
constexpr u32 ftPv_SpecialLw_Phys = 0x800F453C;
constexpr u32 ftPv_SpecialLwEnd_Phys = 0x800F4584;
constexpr u32 ftPv_SpecialAirLwStart_Phys = 0x800F45A4;
constexpr u32 ftPv_SpecialAirLw_Phys = 0x800F45C4;
constexpr u32 ftPv_SpecialAirLwEnd_Phys = 0x800F4608;
constexpr u32 ftPv_SpecialLw1_Coll = 0x800F4628;
constexpr u32 ftPv_SpecialLw_Coll = 0x800F4800;
constexpr u32 ftPv_SpecialLwEnd_Coll = 0x800F49E4;
constexpr u32 ftPv_SpecialAirLwStart_Coll = 0x800F4B3C;
constexpr u32 ftPv_SpecialAirLw_Coll = 0x800F4E78;
constexpr u32 ftPv_SpecialAirLwEnd_Coll = 0x800F51C0;
constexpr u32 ftPv_SpecialAirLw_800F5318 = 0x800F5318;

constexpr u32 lbVector_Normalize = 0x8000D2EC;
constexpr u32 atan2f = 0x80022C30;
constexpr u32 Camera_RequestQuake = 0x80030E44;
constexpr u32 mpCheckAllRemap = 0x800524DC;
constexpr u32 efLib_DestroyAll = 0x8005B880;
constexpr u32 efSync_Spawn = 0x8005FDDC;
constexpr u32 Fighter_ChangeMotionState = 0x800693AC;
constexpr u32 ftAnim_8006EBA4 = 0x8006EBA4;
constexpr u32 ftAnim_SetAnimRate = 0x8006F190;
constexpr u32 ftAnim_IsFramesRemaining = 0x8006F238;
constexpr u32 ftParts_80074B0C = 0x80074B0C;
constexpr u32 ftCommon_8007D5D4 = 0x8007D5D4;
constexpr u32 ftCommon_8007D7FC = 0x8007D7FC;
constexpr u32 ftCommon_8007EBAC = 0x8007EBAC;
constexpr u32 ftCommon_8007F5CC = 0x8007F5CC;
constexpr u32 ft_80081D0C = 0x80081D0C;
constexpr u32 ft_80082708 = 0x80082708;
constexpr u32 ft_GetGroundFrictionMultiplier = 0x80084A40;
constexpr u32 ft_80084FA8 = 0x80084FA8;
constexpr u32 ft_80085134 = 0x80085134;
constexpr u32 ft_PlaySFX = 0x80088148;
constexpr u32 ftCo_80096900 = 0x80096900;
constexpr u32 ftCo_Fall_Enter = 0x800CC730;
constexpr u32 TUL_Randi = 0x80380580;

constexpr u32 look_pattern = 0x803CB490;    // u32[22]: nonzero shows the stone look at that step
constexpr u32 look_variants = 0x803CB4EC;   // u32[6]: the body group's variant of each look
constexpr u32 default_normal = 0x803CB504;  // Vec3
}  // namespace at

namespace f = fighter;
namespace sc = state_callbacks;
namespace sh = state_hooks;

// The stone's attributes (the copying kind's special attribute block).
constexpr u32 hold_frames = 0xEC;       // s32
constexpr u32 min_hold_frames = 0xF0;   // s32, before B may end it
constexpr u32 tilt_threshold = 0xF4;    // f32, radians
constexpr u32 tilt_bound = 0xF8;        // f32, radians
constexpr u32 slide_accel = 0xFC;       // f32
constexpr u32 slope_reach = 0x100;      // f32: the probe's length, and the largest slide speed
constexpr u32 fall_speed = 0x104;       // f32
constexpr u32 absorbed_damage = 0x108;  // s32
constexpr u32 landing_lag = 0x114;      // f32, 0.0 for a plain fall

constexpr u32 previous_look = 0x2230;  // s32, a kind variable kept from the last use

// The script's variables 2 and 3, cleared at entry.
constexpr u32 script_var2 = 0x2208;
constexpr u32 script_var3 = 0x220C;

// The stone's state variables.
constexpr u32 hold_timer = 0x2340;             // s16
constexpr u32 min_hold_copy = 0x2342;          // u16, not read again
constexpr u32 unread_halves = 0x2344;          // two u16, 0 at entry
constexpr u32 look_direction = 0x2348;         // s32: 0 none, 1 to the stone, 2 back
constexpr u32 formed = 0x234C;                 // s32
constexpr u32 look = 0x2350;                   // s32, 1..5
constexpr u32 look_step = 0x2354;              // s32
constexpr u32 normal = 0x2358;                 // Vec3, the floor's this frame
constexpr u32 normal_history = 0x2364;         // Vec3[4], [0] this frame
constexpr u32 average_history = 0x2394;        // Vec3[4], [0] the averaged normal
constexpr u32 angle = 0x23C4;                  // f32, signed by the facing
constexpr u32 angle_history = 0x23C8;          // f32[4]
constexpr u32 average_angle_history = 0x23D8;  // f32[4]
constexpr u32 damping = 0x23E8;                // f32

constexpr FlagBit absorbing = f::state_flag_j;          // +0x221C 0x08: hits come off the pool at +0x1834
constexpr FlagBit item_may_show = f::show_other_items;  // +0x221E 0x08
constexpr FlagBit hat_drawn = f::state_flag_v;          // +0x2225 0x20

constexpr u32 kGroundStart = 393, kGroundHold = 394, kGroundRelease = 395;
constexpr u32 kAirStart = 396, kAirHold = 397, kAirRelease = 398;
constexpr u32 kFrozenFlags = 0x04440012;
constexpr u32 kKeepFrameFlags = 0x0C4C5092;
constexpr u32 kFrozenFallFlags = 0x0C4C1092;
constexpr u32 kFormEffect = 1179, kReleaseEffect = 1180;
constexpr u32 kLandingSound = 0x222E7;
constexpr u32 kLandingQuake = 4;
constexpr u32 kLookSteps = 22;
constexpr u32 kBackStartStep = 22;
constexpr u32 kDampingShallow = 0x3F666666;  // 0.9f
constexpr u32 kFlatAngle = 0x3C8EFA35;       // one degree

u32 special_attrs(Cpu& cpu, u32 fp) { return rt::read32(cpu, fp + f::special_attrs); }
i32 at_s32(Cpu& cpu, u32 addr) { return i32(rt::read32(cpu, addr)); }
u32 effect_joint(Cpu& cpu, u32 fp) { return rt::read32(cpu, rt::read32(cpu, fp + f::parts) + 0x30); }

// |v| as the stone's code takes it: a negative value negated.
f64 magnitude(rt::Regs& r, f64 v) { return fcmp_less(r, v, 0.0) ? ppc::fneg(v) : v; }

void copy_vec3(Cpu& cpu, u32 to, u32 from) {
  for (u32 i = 0; i < 12; i += 4) rt::write32(cpu, to + i, rt::read32(cpu, from + i));
}

// The slope data back to a flat floor: the histories, then the normal and
// the angle.
void reset_slope(Cpu& cpu, u32 fp) {
  for (u32 i = 0; i < 4; ++i) {
    copy_vec3(cpu, fp + normal_history + 12 * i, at::default_normal);
    copy_vec3(cpu, fp + average_history + 12 * i, fp + normal_history + 12 * i);
    store_f32(cpu, fp + angle_history + 4 * i, 0.0);
    store_f32(cpu, fp + average_angle_history + 4 * i, 0.0);
  }
  copy_vec3(cpu, fp + normal, at::default_normal);
  store_f32(cpu, fp + angle, 0.0);
}

template <u32 Self>
void freeze_animation(Cpu& cpu, u32 gobj) {
  set_fpr(cpu.regs, 1, 0.0);
  call_from<Self, at::ftAnim_SetAnimRate>(cpu, {gobj});
}

// A state change that leaves the absorption bit as it was just before it.
template <u32 Self>
void change_state_keeping_absorption(Cpu& cpu, u32 gobj, u32 fp, u32 state, u32 flags, f64 start, f64 rate) {
  const bool absorbs = flag(cpu, fp, absorbing);
  sc::change_motion_state<Self>(cpu, gobj, state, flags, start, rate, 0.0);
  set_flag(cpu, fp, absorbing, absorbs);
}

template <u32 Self>
void spawn_effect(Cpu& cpu, u32 id, u32 gobj, u32 joint) {
  clear_float_args_flag(cpu);
  call_from<Self, at::efSync_Spawn>(cpu, {id, gobj, joint});
}

void ftPv_SpecialHi_800F331C(Cpu& cpu, u32 gobj) {
  constexpr u32 self = at::ftPv_SpecialHi_800F331C;
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 fp = gobj_user_data(cpu, gobj);
  const i32 direction = at_s32(cpu, fp + look_direction);
  if (direction == 2)
    rt::write32(cpu, fp + look_step, rt::read32(cpu, fp + look_step) - 1);
  else if (direction == 1)
    rt::write32(cpu, fp + look_step, rt::read32(cpu, fp + look_step) + 1);
  const i32 step = at_s32(cpu, fp + look_step);
  if (step < 0 || step > i32(kLookSteps - 1)) {
    rt::write32(cpu, fp + look_direction, 0);
    return;
  }
  const bool stone = rt::read32(cpu, at::look_pattern + 4 * u32(step)) != 0;
  if (stone) {
    const u32 variant = rt::read32(cpu, at::look_variants + 4 * rt::read32(cpu, fp + look));
    call_from<self, at::ftParts_80074B0C, 0>(cpu, {gobj, 0, variant});
    call_from<self, at::ftParts_80074B0C, 1>(cpu, {gobj, 1, u32(-1)});
    call_from<self, at::ftCommon_8007F5CC, 0>(cpu, {gobj, 0});
  } else {
    call_from<self, at::ftParts_80074B0C, 2>(cpu, {gobj, 0, 0});
    call_from<self, at::ftParts_80074B0C, 3>(cpu, {gobj, 1, 0});
    call_from<self, at::ftCommon_8007F5CC, 1>(cpu, {gobj, 1});
  }
  set_flag(cpu, fp, item_may_show, !stone);
  set_flag(cpu, fp, hat_drawn, !stone);
}

// The script's word 0 starts a change of look: 1 forms the stone (once per
// use), 2 turns it back; it is cleared whatever it held.
void ftPv_SpecialHi_800F346C(Cpu& cpu, u32 gobj) {
  constexpr u32 self = at::ftPv_SpecialHi_800F346C;
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 request = rt::read32(cpu, fp + f::script_var0);
  const bool idle = rt::read32(cpu, fp + look_direction) == 0;
  if (request == 2) {
    if (idle && at_s32(cpu, fp + formed) == 1) {
      rt::write32(cpu, fp + look_direction, rt::read32(cpu, fp + f::script_var0));
      rt::write32(cpu, fp + look_step, kBackStartStep);
    }
  } else if (request == 1 && idle && at_s32(cpu, fp + formed) == 0) {
    rt::write32(cpu, fp + look_direction, rt::read32(cpu, fp + f::script_var0));
    const u32 pool = rt::read32(cpu, special_attrs(cpu, fp) + absorbed_damage);
    store_f32(cpu, fp + f::x1834, ppc::frsp(int_to_float<self>(cpu, 0, pool, true)));
    const u32 r = call_from<self, at::TUL_Randi>(cpu, {4});
    const i32 next = i32(r + rt::read32(cpu, fp + previous_look)) % 5 + 1;
    rt::write32(cpu, fp + look, u32(next));
    rt::write32(cpu, fp + previous_look, u32(next));
    rt::write32(cpu, fp + look_step, 0);
    rt::write32(cpu, fp + formed, 1);
  }
  rt::write32(cpu, fp + f::script_var0, 0);
}

// The floor's normal and tilt of this frame; on a slope, a probe ahead
// downhill: a floor that tilts the other way there resets the slope.
void ftPv_SpecialHi_800F3570(Cpu& cpu, u32 gobj) {
  constexpr u32 self = at::ftPv_SpecialHi_800F3570;
  rt::Regs& r = cpu.regs;
  rt::Frame frame = rt::frame_enter(cpu, 80);
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 probed = r.gpr[1] + 0x14;
  copy_vec3(cpu, fp + normal, fp + f::coll_floor_normal);
  const f64 ny = f32_at(cpu, fp + normal + 4);
  set_fpr(r, 1, f32_at(cpu, fp + normal));
  set_fpr(r, 2, ny);
  call_from<self, at::atan2f>(cpu);
  const f64 a = r.fpr[1].ps0;
  store_f32(cpu, fp + angle, ppc::fmuls(f32_at(cpu, fp + f::facing_dir), a));
  const f64 nx = f32_at(cpu, fp + normal);
  if (fcmp_equal(r, nx, 0.0)) return;
  const f64 y = f32_at(cpu, fp + f::cur_pos + 4);
  const f64 k = f32_at(cpu, special_attrs(cpu, fp) + slope_reach);
  const f64 x = f32_at(cpu, fp + f::cur_pos);
  const bool downhill_right = fcmp_greater(r, nx, 0.0);
  const f64 s = downhill_right ? 1.0 : -1.0;
  set_fpr(r, 1, x);
  set_fpr(r, 2, ppc::fadds(y, k));
  set_fpr(r, 3, ppc::fmadds(ppc::fmuls(ny, k), s, x));
  set_fpr(r, 4, ppc::fsubs(y, k));
  if (call_from<self, at::mpCheckAllRemap>(cpu, {0, 0, 0, probed, u32(-1), u32(-1)}) == 0)
    copy_vec3(cpu, probed, at::default_normal);
  const f64 ahead = f32_at(cpu, probed);
  const bool reverse = downhill_right ? fcmp_less(r, ahead, 0.0) : fcmp_greater(r, ahead, 0.0);
  if (!reverse) return;
  copy_vec3(cpu, fp + normal, at::default_normal);
  store_f32(cpu, fp + angle, 0.0);
  store_f32(cpu, fp + f::ground_vel_add_a, 0.0);
  store_f32(cpu, fp + f::ground_vel, 0.0);
}

void ftPv_SpecialHi_800F36DC(Cpu& cpu, u32 gobj) { reset_slope(cpu, gobj_user_data(cpu, gobj)); }

// One damping step of the rocking test: a quarter off, never below 0.0.
void damp_quarter(Cpu& cpu, u32 fp) {
  store_f32(cpu, fp + damping, ppc::fsubs(f32_at(cpu, fp + damping), 0.25));
  if (fcmp_less(cpu.regs, f32_at(cpu, fp + damping), 0.0)) store_f32(cpu, fp + damping, 0.0);
}

// The histories moved on by a frame, their averages, and the damping of a
// floor that rocks: a steep angle among the last four frames slows the
// slide for each angle of the other sign before it, unless a shallow angle
// comes first.
void ftPv_SpecialHi_800F37EC(Cpu& cpu, u32 gobj) {
  rt::Regs& r = cpu.regs;
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 fp = gobj_user_data(cpu, gobj);
  for (u32 n = 3; n >= 1; --n) {
    copy_vec3(cpu, fp + normal_history + 12 * n, fp + normal_history + 12 * (n - 1));
    copy_vec3(cpu, fp + average_history + 12 * n, fp + average_history + 12 * (n - 1));
    rt::write32(cpu, fp + angle_history + 4 * n, rt::read32(cpu, fp + angle_history + 4 * (n - 1)));
    rt::write32(cpu, fp + average_angle_history + 4 * n, rt::read32(cpu, fp + average_angle_history + 4 * (n - 1)));
  }
  copy_vec3(cpu, fp + normal_history, fp + normal);
  rt::write32(cpu, fp + angle_history, rt::read32(cpu, fp + angle));
  for (const u32 i : {8u, 4u, 0u}) store_f32(cpu, fp + average_history + i, 0.0);
  store_f32(cpu, fp + average_angle_history, 0.0);
  for (u32 i = 0; i < 4; ++i) {
    for (u32 c = 0; c < 12; c += 4) {
      const u32 sum = fp + average_history + c;
      store_f32(cpu, sum, ppc::fadds(f32_at(cpu, sum), f32_at(cpu, fp + normal_history + 12 * i + c)));
    }
    const u32 sum = fp + average_angle_history;
    store_f32(cpu, sum, ppc::fadds(f32_at(cpu, sum), f32_at(cpu, fp + angle_history + 4 * i)));
  }
  call_from<at::ftPv_SpecialHi_800F37EC, at::lbVector_Normalize>(cpu, {fp + average_history});
  store_f32(cpu, fp + average_angle_history, ppc::fmuls(f32_at(cpu, fp + average_angle_history), 0.25));
  store_f32(cpu, fp + damping, 1.0);
  const u32 threshold = special_attrs(cpu, fp) + tilt_threshold;
  for (u32 i = 3; i >= 1; --i) {
    const f64 steep = f32_at(cpu, fp + angle_history + 4 * i);
    if (!fcmp_greater(r, magnitude(r, steep), f32_at(cpu, threshold))) continue;
    for (u32 j = i + 1; j-- > 0;) {
      const f64 other = f32_at(cpu, fp + angle_history + 4 * j);
      if (fcmp_greater_or_equal(r, f32_at(cpu, threshold), magnitude(r, other))) {
        rt::write32(cpu, fp + damping, kDampingShallow);
        return;
      }
      const bool steep_positive = fcmp_greater(r, f32_at(cpu, fp + angle_history + 4 * i), 0.0);
      const bool opposite = steep_positive ? fcmp_less(r, other, 0.0) : fcmp_greater(r, other, 0.0);
      if (opposite) damp_quarter(cpu, fp);
    }
  }
}

// The grounded stone's slide: the model leans with the averaged slope; a
// slope beyond the threshold accelerates along the floor (more on a
// slippery one), a flat floor brakes by friction; both damped and held to
// the largest speed, the velocity then running along the floor's tangent.
void ftPv_SpecialHi_800F3B28(Cpu& cpu, u32 gobj) {
  constexpr u32 self = at::ftPv_SpecialHi_800F3B28;
  rt::Regs& r = cpu.regs;
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 pa = special_attrs(cpu, fp);
  const f64 u = f32_at(cpu, fp + average_angle_history);
  tilt_root_part<self>(cpu, fp, u);
  f64 v = fcmp_less(r, ppc::fabs(u), f32_at(cpu, pa + tilt_threshold)) ? 0.0 : u;
  const f64 bound = f32_at(cpu, pa + tilt_bound);
  if (fcmp_greater(r, v, bound)) v = bound;
  if (fcmp_less(r, v, ppc::fneg(f32_at(cpu, pa + tilt_bound)))) v = ppc::fneg(f32_at(cpu, pa + tilt_bound));
  call_from<self, at::ft_GetGroundFrictionMultiplier>(cpu, {fp});
  const f64 m = r.fpr[1].ps0;
  f64 e = 0.0;
  f64 c = 0.0;
  if (fcmp_less(r, ppc::fabs(v), ppc::single_to_double(kFlatAngle))) {
    const f64 w = f32_at(cpu, fp + f::ground_vel);
    const f64 friction =
        ppc::fmuls(m, ppc::fmuls(f32_at(cpu, fp + average_history + 4), f32_at(cpu, fp + f::attr_friction)));
    if (fcmp_less(r, ppc::fabs(w), ppc::fabs(friction)))
      c = ppc::fneg(w);
    else
      c = fcmp_greater(r, w, 0.0) ? ppc::fneg(friction) : friction;
  } else {
    const f64 g = ppc::fadds(1.0, ppc::fsubs(1.0, m));
    e = ppc::fmuls(g, ppc::fmuls(f32_at(cpu, fp + average_history), f32_at(cpu, pa + slide_accel)));
  }
  const u32 accel = fp + f::ground_vel_add_a;
  const u32 speed = fp + f::ground_vel;
  store_f32(cpu, accel, ppc::fmuls(f32_at(cpu, fp + damping), ppc::fadds(e, c)));
  store_f32(cpu, speed, ppc::fmuls(f32_at(cpu, speed), f32_at(cpu, fp + damping)));
  const f64 vmax = f32_at(cpu, pa + slope_reach);
  if (fcmp_less(r, f32_at(cpu, speed), ppc::fneg(vmax)))
    store_f32(cpu, speed, ppc::fneg(vmax));
  else if (fcmp_greater(r, f32_at(cpu, speed), vmax))
    store_f32(cpu, speed, vmax);
  if (fcmp_less(r, ppc::fadds(f32_at(cpu, speed), f32_at(cpu, accel)), ppc::fneg(vmax)))
    store_f32(cpu, accel, ppc::fsubs(ppc::fneg(vmax), f32_at(cpu, speed)));
  else if (fcmp_greater(r, ppc::fadds(f32_at(cpu, speed), f32_at(cpu, accel)), vmax))
    store_f32(cpu, accel, ppc::fsubs(vmax, f32_at(cpu, speed)));
  const f64 tx = f32_at(cpu, fp + average_history + 4);
  const f64 ty = ppc::fneg(f32_at(cpu, fp + average_history));
  const f64 a = f32_at(cpu, accel);
  const f64 w = f32_at(cpu, speed);
  store_f32(cpu, fp + f::self_vel_delta, ppc::fmuls(tx, a));
  store_f32(cpu, fp + f::self_vel_delta + 4, ppc::fmuls(ty, a));
  store_f32(cpu, fp + f::self_vel_delta + 8, 0.0);
  store_f32(cpu, fp + f::self_vel, ppc::fmuls(tx, w));
  store_f32(cpu, fp + f::self_vel + 4, ppc::fmuls(ty, w));
  store_f32(cpu, fp + f::self_vel + 8, 0.0);
}

// The entries: the timers from the attributes, the look unset, the slope
// flat, no damage pool, the absorption bit clear across the state change.
template <u32 Self, u32 State>
void enter(Cpu& cpu, u32 gobj) {
  rt::Frame frame = rt::frame_enter(cpu, 64);
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 pa = special_attrs(cpu, fp);
  const u32 joint = effect_joint(cpu, fp);
  for (const u32 var : {script_var3, script_var2, f::script_var1, f::script_var0}) rt::write32(cpu, fp + var, 0);
  rt::write16(cpu, fp + hold_timer, u16(rt::read32(cpu, pa + hold_frames)));
  rt::write16(cpu, fp + min_hold_copy, u16(rt::read32(cpu, pa + min_hold_frames)));
  rt::write16(cpu, fp + unread_halves, 0);
  rt::write16(cpu, fp + unread_halves + 2, 0);
  rt::write32(cpu, fp + look_direction, 0);
  rt::write32(cpu, fp + formed, 0);
  rt::write32(cpu, fp + look, u32(-1));
  rt::write32(cpu, fp + look_step, u32(-1));
  call_from<Self, at::ftPv_SpecialHi_800F36DC>(cpu, {gobj});
  store_f32(cpu, fp + f::x1834, 0.0);
  set_flag(cpu, fp, absorbing, false);
  change_state_keeping_absorption<Self>(cpu, gobj, fp, State, 0, 0.0, 1.0);
  sh::install_copy_clean_up_interrupt_first(cpu, fp);
  call_from<Self, at::ftAnim_8006EBA4>(cpu, {gobj});
  spawn_effect<Self>(cpu, kFormEffect, gobj, joint);
}

template <u32 Self>
void step_look(Cpu& cpu, u32 gobj) {
  call_from<Self, at::ftPv_SpecialHi_800F346C>(cpu, {gobj});
  call_from<Self, at::ftPv_SpecialHi_800F331C>(cpu, {gobj});
}

// The change into the stone; at its end the held stone, its animation
// frozen.
template <u32 Self, u32 Hold>
void forming(Cpu& cpu, u32 gobj) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 fp = gobj_user_data(cpu, gobj);
  set_flag(cpu, fp, absorbing, false);
  step_look<Self>(cpu, gobj);
  if (!sc::animation_ended<Self>(cpu, gobj)) return;
  change_state_keeping_absorption<Self>(cpu, gobj, fp, Hold, kFrozenFlags, 0.0, 0.0);
  freeze_animation<Self>(cpu, gobj);
}

// ftPv_SpecialLw_Anim and ftPv_SpecialAirLw_Anim: absorbing, every frame.
void holding(Cpu& cpu, u32 gobj) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  set_flag(cpu, gobj_user_data(cpu, gobj), absorbing, true);
  step_look<kBody>(cpu, gobj);
}

// ftPv_SpecialLwEnd_Anim and ftPv_SpecialAirLwEnd_Anim: after the release,
// a fall, helpless with the landing lag when the attribute gives one.
void releasing(Cpu& cpu, u32 gobj) {
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 pa = special_attrs(cpu, fp);
  set_flag(cpu, fp, absorbing, false);
  step_look<kBody>(cpu, gobj);
  if (!sc::animation_ended<kBody>(cpu, gobj)) return;
  store_f32(cpu, fp + f::x1834, 0.0);
  set_flag(cpu, fp, absorbing, false);
  const f64 lag = f32_at(cpu, pa + landing_lag);
  if (fcmp_equal(cpu.regs, lag, 0.0)) {
    call_from<kBody, at::ftCo_Fall_Enter>(cpu, {gobj});
    return;
  }
  set_fpr(cpu.regs, 1, 1.0);
  set_fpr(cpu.regs, 2, lag);
  call_from<kBody, at::ftCo_80096900>(cpu, {gobj, 1, 0, 1});
}

// The hold: out on the timer, or on a new B press once the minimum has
// passed; otherwise a frame off the timer.
template <u32 Self, u32 Release, bool FromGround>
void hold_input(Cpu& cpu, u32 gobj) {
  rt::Frame frame = rt::frame_enter(cpu, 56);
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 joint = effect_joint(cpu, fp);
  const i32 t = i16(rt::read16(cpu, fp + hold_timer));
  bool release = t <= 0;
  if (!release) {
    const u32 pa = special_attrs(cpu, fp);
    const i32 held_enough = i32(rt::read32(cpu, pa + hold_frames) - rt::read32(cpu, pa + min_hold_frames));
    release = held_enough >= t && (rt::read32(cpu, fp + f::buttons_pressed) & 0x200) != 0;
  }
  if (!release) {
    rt::write16(cpu, fp + hold_timer, u16(t - 1));
    return;
  }
  if constexpr (FromGround) call_from<Self, at::ftCommon_8007D5D4>(cpu, {fp});
  change_state_keeping_absorption<Self>(cpu, gobj, fp, Release, kFrozenFlags, 0.0, 1.0);
  sh::install_copy_clean_up_interrupt_first(cpu, fp);
  spawn_effect<Self>(cpu, kReleaseEffect, gobj, joint);
}

void ftPv_SpecialLw_Phys(Cpu& cpu, u32 gobj) {
  constexpr u32 self = at::ftPv_SpecialLw_Phys;
  rt::Frame frame = rt::frame_enter(cpu, 24);
  call_from<self, at::ft_80084FA8>(cpu, {gobj});
  store_f32(cpu, gobj_user_data(cpu, gobj) + f::self_vel + 4, 0.0);
  call_from<self, at::ftPv_SpecialHi_800F3B28>(cpu, {gobj});
}

void ftPv_SpecialAirLw_Phys(Cpu& cpu, u32 gobj) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 pa = special_attrs(cpu, fp);
  call_from<at::ftPv_SpecialAirLw_Phys, at::ft_80085134>(cpu, {gobj});
  store_f32(cpu, fp + f::self_vel + 4, ppc::fneg(f32_at(cpu, pa + fall_speed)));
}

// The other situation's twin of a start or hold state: a start at its
// frame, a held stone frozen; then the hooks.
template <u32 Self, bool Holding>
void enter_twin(Cpu& cpu, u32 gobj, u32 fp, u32 state, u32 flags) {
  if constexpr (Holding) {
    change_state_keeping_absorption<Self>(cpu, gobj, fp, state, flags, 0.0, 0.0);
    freeze_animation<Self>(cpu, gobj);
  } else {
    change_state_keeping_absorption<Self>(cpu, gobj, fp, state, flags, f32_at(cpu, fp + f::anim_frame), 1.0);
  }
  sh::install_copy_clean_up_interrupt_first(cpu, fp);
}

template <u32 Self>
void follow_floor(Cpu& cpu, u32 gobj) {
  call_from<Self, at::ftPv_SpecialHi_800F3570>(cpu, {gobj});
  call_from<Self, at::ftPv_SpecialHi_800F37EC>(cpu, {gobj});
}

// On the ground the stone follows the floor; off it, it goes on in the air
// (the change at the same frame, the held stone still frozen), upright.
template <u32 Self, bool Holding>
void ground_collision(Cpu& cpu, u32 gobj) {
  rt::Frame frame = rt::frame_enter(cpu, 56);
  const u32 fp = gobj_user_data(cpu, gobj);
  if (call_from<Self, at::ft_80082708>(cpu, {gobj}) != 0) {
    follow_floor<Self>(cpu, gobj);
    return;
  }
  reset_slope(cpu, fp);
  store_f32(cpu, fp + f::self_vel, 0.0);
  call_from<Self, at::ftCommon_8007D5D4>(cpu, {fp});
  enter_twin<Self, Holding>(cpu, gobj, fp, Holding ? kAirHold : kAirStart,
                            Holding ? kFrozenFallFlags : kKeepFrameFlags);
  tilt_root_part<Self>(cpu, fp);
}

// Landing shakes the camera and the controller and hands the slope it found
// to the whole history, a slope beyond the threshold starting the slide.
template <u32 Self>
void seed_landing_slope(Cpu& cpu, u32 fp, u32 pa) {
  const u32 a = rt::read32(cpu, fp + angle);
  const u32 n[3] = {rt::read32(cpu, fp + normal), rt::read32(cpu, fp + normal + 4), rt::read32(cpu, fp + normal + 8)};
  for (u32 i = 0; i < 4; ++i) {
    for (u32 c = 0; c < 3; ++c) {
      rt::write32(cpu, fp + normal_history + 12 * i + 4 * c, n[c]);
      rt::write32(cpu, fp + average_history + 12 * i + 4 * c, n[c]);
    }
    rt::write32(cpu, fp + angle_history + 4 * i, a);
    rt::write32(cpu, fp + average_angle_history + 4 * i, a);
  }
  for (u32 c = 0; c < 3; ++c) rt::write32(cpu, fp + normal + 4 * c, n[c]);
  rt::write32(cpu, fp + angle, a);
  if (fcmp_greater_or_equal(cpu.regs, ppc::fabs(ppc::single_to_double(a)), f32_at(cpu, pa + tilt_threshold)))
    store_f32(cpu, fp + f::ground_vel, ppc::fmuls(ppc::single_to_double(n[0]), f32_at(cpu, pa + slope_reach)));
}

template <u32 Self, bool Holding>
void air_collision(Cpu& cpu, u32 gobj) {
  rt::Frame frame = rt::frame_enter(cpu, 64);
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 pa = special_attrs(cpu, fp);
  if (call_from<Self, at::ft_80081D0C>(cpu, {gobj}) != 1) {
    reset_slope(cpu, fp);
    tilt_root_part<Self>(cpu, fp);
    return;
  }
  follow_floor<Self>(cpu, gobj);
  store_f32(cpu, fp + f::self_vel + 4, 0.0);
  call_from<Self, at::ftCommon_8007D7FC>(cpu, {fp});
  enter_twin<Self, Holding>(cpu, gobj, fp, Holding ? kGroundHold : kGroundStart, kKeepFrameFlags);
  call_from<Self, at::ft_PlaySFX>(cpu, {fp, kLandingSound, 127, 64});
  call_from<Self, at::Camera_RequestQuake>(cpu, {kLandingQuake, fp + f::cur_pos});
  call_from<Self, at::ftCommon_8007EBAC>(cpu, {fp, 14, 20});
  seed_landing_slope<Self>(cpu, fp, pa);
}

// ftPv_SpecialLwEnd_Coll and ftPv_SpecialAirLwEnd_Coll: the floor changes
// nothing after the release.
void release_collision(Cpu& cpu, u32 gobj) {
  rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 fp = gobj_user_data(cpu, gobj);
  call_from<kBody, at::ft_80081D0C>(cpu, {gobj});
  reset_slope(cpu, fp);
  tilt_root_part<kBody>(cpu, fp);
}

// The undo of an interrupted stone: item and hat shown, no pool, upright,
// its effects gone (the body's look is left as it is).
void ftPv_SpecialAirLw_800F5318(Cpu& cpu, u32 gobj) {
  constexpr u32 self = at::ftPv_SpecialAirLw_800F5318;
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 fp = gobj_user_data(cpu, gobj);
  call_from<self, at::ftCommon_8007F5CC>(cpu, {gobj, 1});
  set_flag(cpu, fp, item_may_show, true);
  set_flag(cpu, fp, hat_drawn, true);
  store_f32(cpu, fp + f::x1834, 0.0);
  set_flag(cpu, fp, absorbing, false);
  tilt_root_part<self>(cpu, fp);
  call_from<self, at::efLib_DestroyAll>(cpu, {gobj});
}

namespace be = body_entry;
namespace rk = rt::return_kind;

constexpr Port kPorts[] = {
    {at::ftPv_SpecialHi_800F331C, be::r3<ftPv_SpecialHi_800F331C>, rk::none},
    {at::ftPv_SpecialHi_800F346C, be::r3<ftPv_SpecialHi_800F346C>, rk::none},
    {at::ftPv_SpecialHi_800F3570, be::r3<ftPv_SpecialHi_800F3570>, rk::none},
    {at::ftPv_SpecialHi_800F36DC, be::r3<ftPv_SpecialHi_800F36DC>, rk::none},
    {at::ftPv_SpecialHi_800F37EC, be::r3<ftPv_SpecialHi_800F37EC>, rk::none},
    {at::ftPv_SpecialHi_800F3B28, be::r3<ftPv_SpecialHi_800F3B28>, rk::none},
    {at::ftPv_SpecialLw_Enter, be::r3<enter<at::ftPv_SpecialLw_Enter, kGroundStart>>, rk::none},
    {at::ftPv_SpecialAirLw_Enter, be::r3<enter<at::ftPv_SpecialAirLw_Enter, kAirStart>>, rk::none},
    {at::ftPv_SpecialLw1_Anim, be::r3<forming<at::ftPv_SpecialLw1_Anim, kGroundHold>>, rk::none},
    {at::ftPv_SpecialLw_Anim, be::r3<holding>, rk::none},
    {at::ftPv_SpecialLwEnd_Anim, be::r3<releasing>, rk::none},
    {at::ftPv_SpecialAirLwStart_Anim, be::r3<forming<at::ftPv_SpecialAirLwStart_Anim, kAirHold>>, rk::none},
    {at::ftPv_SpecialAirLw_Anim, be::r3<holding>, rk::none},
    {at::ftPv_SpecialAirLwEnd_Anim, be::r3<releasing>, rk::none},
    {at::ftPv_SpecialLw1_IASA, rt::empty_port, rk::none},
    {at::ftPv_SpecialLw_IASA, be::r3<hold_input<at::ftPv_SpecialLw_IASA, kGroundRelease, true>>, rk::none},
    {at::ftPv_SpecialLwEnd_IASA, rt::empty_port, rk::none},
    {at::ftPv_SpecialAirLwStart_IASA, rt::empty_port, rk::none},
    {at::ftPv_SpecialAirLw_IASA, be::r3<hold_input<at::ftPv_SpecialAirLw_IASA, kAirRelease, false>>, rk::none},
    {at::ftPv_SpecialAirLwEnd_IASA, rt::empty_port, rk::none},
    {at::ftPv_SpecialLw1_Phys, sc::forward<kBody, at::ft_80084FA8>, rk::none},
    {at::ftPv_SpecialLw_Phys, be::r3<ftPv_SpecialLw_Phys>, rk::none},
    {at::ftPv_SpecialLwEnd_Phys, one_call::velocity_from_animation, rk::none},
    {at::ftPv_SpecialAirLwStart_Phys, one_call::velocity_from_animation, rk::none},
    {at::ftPv_SpecialAirLw_Phys, be::r3<ftPv_SpecialAirLw_Phys>, rk::none},
    {at::ftPv_SpecialAirLwEnd_Phys, one_call::velocity_from_animation, rk::none},
    {at::ftPv_SpecialLw1_Coll, be::r3<ground_collision<at::ftPv_SpecialLw1_Coll, false>>, rk::none},
    {at::ftPv_SpecialLw_Coll, be::r3<ground_collision<at::ftPv_SpecialLw_Coll, true>>, rk::none},
    {at::ftPv_SpecialLwEnd_Coll, be::r3<release_collision>, rk::none},
    {at::ftPv_SpecialAirLwStart_Coll, be::r3<air_collision<at::ftPv_SpecialAirLwStart_Coll, false>>, rk::none},
    {at::ftPv_SpecialAirLw_Coll, be::r3<air_collision<at::ftPv_SpecialAirLw_Coll, true>>, rk::none},
    {at::ftPv_SpecialAirLwEnd_Coll, be::r3<release_collision>, rk::none},
    {at::ftPv_SpecialAirLw_800F5318, be::r3<ftPv_SpecialAirLw_800F5318>, rk::none},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftPuvel_ftpuvelspeciallw
