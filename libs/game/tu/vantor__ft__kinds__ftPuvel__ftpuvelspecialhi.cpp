// The copying kind's up special: the ground and air starts with their one
// turn-around, the rise (landing and ledge checks only after its first 21
// frames), the descent, and the landing end that throws the wave item and
// carries on in the air when the floor runs out; with the straightening of
// the body that the kind's clean-up hooks call.
#include "game/port.h"
#include "game/records/fighter.h"
#include "game/shared/body_entries.h"
#include "game/shared/float_compare.h"
#include "game/shared/fpr_value.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"
#include "game/shared/keep_frame_switch.h"
#include "game/shared/one_call_state_callbacks.h"
#include "game/shared/root_part_tilt.h"
#include "game/shared/state_callbacks.h"
#include "game/shared/state_hook_words.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftPuvel_ftpuvelspecialhi {
namespace {

namespace at {
constexpr u32 fn_800F21E8 = 0x800F21E8;
constexpr u32 ftPv_AttackDashAir_800F22D4 = 0x800F22D4;
constexpr u32 ftPv_SpecialHi_Enter = 0x800F2300;
constexpr u32 ftPv_SpecialAirHi_Enter = 0x800F23B8;
constexpr u32 ftPv_SpecialHi1_Anim = 0x800F2470;
constexpr u32 ftPv_SpecialHi2_Anim = 0x800F24F8;
constexpr u32 ftPv_SpecialHi3_Anim = 0x800F2578;
constexpr u32 ftPv_SpecialHi4_Anim = 0x800F257C;
constexpr u32 ftPv_SpecialAirHi1_Anim = 0x800F25EC;
constexpr u32 ftPv_SpecialAirHi2_Anim = 0x800F266C;
constexpr u32 ftPv_SpecialAirHi3_Anim = 0x800F26E4;
constexpr u32 ftPv_SpecialAirHiEnd_Anim = 0x800F26E8;
constexpr u32 ftPv_SpecialHi1_IASA = 0x800F2758;
constexpr u32 ftPv_SpecialHi2_IASA = 0x800F2828;
constexpr u32 ftPv_SpecialHi3_IASA = 0x800F282C;
constexpr u32 ftPv_SpecialHi4_IASA = 0x800F2830;
constexpr u32 ftPv_SpecialAirHi1_IASA = 0x800F2834;
constexpr u32 ftPv_SpecialAirHi2_IASA = 0x800F2904;
constexpr u32 ftPv_SpecialAirHi3_IASA = 0x800F2908;
constexpr u32 ftPv_SpecialAirHiEnd_IASA = 0x800F290C;
constexpr u32 ftPv_SpecialHi1_Phys = 0x800F2910;
constexpr u32 ftPv_SpecialHi2_Phys = 0x800F2984;
constexpr u32 ftPv_SpecialHi3_Phys = 0x800F29F8;
constexpr u32 ftPv_SpecialHi4_Phys = 0x800F2A48;
constexpr u32 ftPv_SpecialAirHi1_Phys = 0x800F2A68;
constexpr u32 ftPv_SpecialAirHi2_Phys = 0x800F2AE4;
constexpr u32 ftPv_SpecialAirHi3_Phys = 0x800F2B60;
constexpr u32 ftPv_SpecialAirHiEnd_Phys = 0x800F2B9C;
constexpr u32 ftPv_SpecialHi1_Coll = 0x800F2BBC;
constexpr u32 ftPv_SpecialHi2_Coll = 0x800F2C5C;
constexpr u32 ftPv_SpecialHi3_Coll = 0x800F2D98;
constexpr u32 ftPv_SpecialHi4_Coll = 0x800F2EA0;
constexpr u32 ftPv_SpecialAirHi1_Coll = 0x800F2F70;
constexpr u32 ftPv_SpecialAirHi2_Coll = 0x800F3004;
constexpr u32 ftPv_SpecialAirHi3_Coll = 0x800F3140;
constexpr u32 ftPv_SpecialAirHiEnd_Coll = 0x800F3248;

constexpr u32 lb_8000B1CC = 0x8000B1CC;
constexpr u32 atan2f = 0x80022C30;
constexpr u32 efLib_SetFlags = 0x8005B704;
constexpr u32 efSync_Spawn = 0x8005FDDC;
constexpr u32 Fighter_ChangeMotionState = 0x800693AC;
constexpr u32 ftAnim_8006EBA4 = 0x8006EBA4;
constexpr u32 ftAnim_IsFramesRemaining = 0x8006F238;
constexpr u32 ftPartSetRotY = 0x80075AF0;
constexpr u32 ftCommon_CalcGroundAccel_AccelToLStickX = 0x8007CADC;
constexpr u32 ftCommon_SetSelfMovementFromGroundedMovement = 0x8007CB74;
constexpr u32 ftCommon_CalcSelfAccel_DriftSimple_NoFriction = 0x8007D3A8;
constexpr u32 ftCommon_8007D5D4 = 0x8007D5D4;
constexpr u32 ftCommon_8007D60C = 0x8007D60C;
constexpr u32 ftCommon_8007D7FC = 0x8007D7FC;
constexpr u32 ftCommon_UpdateFacing = 0x8007D9FC;
constexpr u32 ftCliffCommon_80081298 = 0x80081298;
constexpr u32 ftCliffCommon_80081370 = 0x80081370;
constexpr u32 ft_80081D0C = 0x80081D0C;
constexpr u32 ft_CheckGroundAndLedge = 0x800822A4;
constexpr u32 ft_80082578 = 0x80082578;
constexpr u32 ft_80082708 = 0x80082708;
constexpr u32 ft_80084FA8 = 0x80084FA8;
constexpr u32 ft_80085134 = 0x80085134;
constexpr u32 ft_8008A2BC = 0x8008A2BC;
constexpr u32 ftCo_Fall_Enter = 0x800CC730;
constexpr u32 it_8029BAB8 = 0x8029BAB8;
}  // namespace at

namespace f = fighter;
namespace sc = state_callbacks;
namespace sh = state_hooks;

// The up special's attributes (the copying kind's special attribute block).
constexpr u32 lift_damping = 0xD4;  // f32, on an upward velocity in the air start and the rise
constexpr u32 drift_accel = 0xD8;   // f32, factor of FighterAttributes +0x64
constexpr u32 wave_ahead = 0xDC;    // f32, from body part 0 towards the facing side
constexpr u32 wave_above = 0xE0;    // f32, above body part 0 (1.0 comes off again)
constexpr u32 turn_stick = 0xE4;    // f32, the stick x to exceed for the turn-around

// The script's requests (action-script variables 2 and 3) and the state's words.
constexpr u32 wave_request = 0x2208;  // nonzero: throw the wave now
constexpr u32 turn_closed = 0x220C;   // nonzero: the start state's turn-around window is shut
constexpr u32 rise_frames = 0x2340;   // s32
constexpr u32 turned = 0x2344;        // 1 once turned in this use
constexpr u32 wave_thrown = 0x234C;   // 1 once the wave is out in this use

constexpr u32 kGroundStart = 385;
constexpr u32 kLandingEnd = 388;
constexpr u32 kAirStart = 389;
constexpr u32 kRise = 390;
constexpr u32 kDescent = 391;
constexpr u32 kAirEnd = 392;

constexpr u32 kSwitchFlags = 0xC1082;
constexpr u32 kRiseBlindFrames = 21;  // without landing or ledge checks
constexpr u32 kStartEffect = 1172;
constexpr u32 kWaveLocal = 0x1C;  // the wave's spawn point in its frame

u32 special_attrs(Cpu& cpu, u32 fp) { return rt::read32(cpu, fp + f::special_attrs); }
f64 facing(Cpu& cpu, u32 fp) { return f32_at(cpu, fp + f::facing_dir); }

// facing x atan2f(floor normal x, floor normal y), the facing read after the call.
template <u32 Self>
f64 floor_tilt(Cpu& cpu, u32 fp) {
  set_fpr(cpu.regs, 1, f32_at(cpu, fp + f::coll_floor_normal));
  set_fpr(cpu.regs, 2, f32_at(cpu, fp + f::coll_floor_normal + 4));
  call_from<Self, at::atan2f>(cpu);
  const f64 a = cpu.regs.fpr[1].ps0;
  return ppc::fmuls(facing(cpu, fp), a);
}

void stop_vertical(Cpu& cpu, u32 fp) {
  store_f32(cpu, fp + f::self_vel + 8, 0.0);
  store_f32(cpu, fp + f::self_vel + 4, 0.0);
}

// The landing hooks: KO and interruption clean-up, then the wave spawner.
void install_landing_hooks(Cpu& cpu, u32 fp) {
  sh::install_copy_clean_up_ko_first(cpu, fp);
  rt::write32(cpu, fp + f::cb_coll_pos, at::fn_800F21E8);
}

void fn_800F21E8(Cpu& cpu, u32 gobj) {
  constexpr u32 self = at::fn_800F21E8;
  rt::Frame frame = rt::frame_enter(cpu, 56);
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 pa = special_attrs(cpu, fp);
  if (rt::read32(cpu, fp + wave_thrown) != 0) return;
  if (rt::read32(cpu, fp + wave_request) == 0) return;
  rt::write32(cpu, fp + wave_request, 0);
  rt::write32(cpu, fp + wave_thrown, 1);
  const u32 p = cpu.regs.gpr[1] + kWaveLocal;
  const u32 joint = rt::read32(cpu, rt::read32(cpu, fp + f::parts));
  call_from<self, at::lb_8000B1CC>(cpu, {joint, 0, p});
  const f64 ahead = f32_at(cpu, pa + wave_ahead);
  const bool facing_right = fcmp_equal(cpu.regs, facing(cpu, fp), 1.0);
  store_f32(cpu, p, ppc::fadds(f32_at(cpu, p), facing_right ? ahead : ppc::fneg(ahead)));
  store_f32(cpu, p + 4, ppc::fadds(f32_at(cpu, p + 4), f32_at(cpu, pa + wave_above)));
  store_f32(cpu, p + 8, 0.0);
  call_from<self, at::efLib_SetFlags>(cpu, {gobj, 1});
  store_f32(cpu, p + 4, ppc::fsubs(f32_at(cpu, p + 4), 1.0));
  set_fpr(cpu.regs, 1, facing(cpu, fp));
  call_from<self, at::it_8029BAB8>(cpu, {gobj, p});
}

void ftPv_AttackDashAir_800F22D4(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  tilt_root_part<at::ftPv_AttackDashAir_800F22D4>(cpu, gobj_user_data(cpu, cpu.regs.gpr[3]));
}

template <u32 Self, u32 State>
void enter(Cpu& cpu, u32 gobj) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 fp = gobj_user_data(cpu, gobj);
  for (const u32 var : {turn_closed, wave_request, f::script_var1, f::script_var0}) rt::write32(cpu, fp + var, 0);
  for (u32 i = 0; i < 4; ++i) rt::write32(cpu, fp + rise_frames + 4 * i, 0);
  sc::change_motion_state<Self>(cpu, gobj, State, 0);
  call_from<Self, at::ftAnim_8006EBA4>(cpu, {gobj});
  clear_float_args_flag(cpu);
  call_from<Self, at::efSync_Spawn>(cpu, {kStartEffect, gobj});
  set_flag(cpu, fp, f::state_effects_active, true);
  sh::install_effect_pause(cpu, fp);
}

// The end of a start or rise animation: into State (flags 10), the ground
// forms making the fighter airborne first.
template <u32 Self, u32 State, bool FromGround, bool ResetRise>
void next_rise_state(Cpu& cpu, u32 gobj) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  if (!sc::animation_ended<Self>(cpu, gobj)) return;
  const u32 fp = gobj_user_data(cpu, gobj);
  if constexpr (FromGround) call_from<Self, at::ftCommon_8007D5D4>(cpu, {fp});
  sc::change_motion_state<Self>(cpu, gobj, State, 10);
  sh::install_effect_pause(cpu, fp);
  if constexpr (ResetRise) rt::write32(cpu, fp + rise_frames, 0);
}

// ftPv_SpecialHi4_Anim and ftPv_SpecialAirHiEnd_Anim.
void end_of_move(Cpu& cpu, u32 gobj) {
  rt::Frame frame = rt::frame_enter(cpu, 40);
  if (!sc::animation_ended<kBody>(cpu, gobj)) return;
  const u32 fp = gobj_user_data(cpu, gobj);
  tilt_root_part<kBody>(cpu, fp);
  if (rt::read32(cpu, fp + f::ground_or_air) != 0)
    call_from<kBody, at::ftCo_Fall_Enter>(cpu, {gobj});
  else
    call_from<kBody, at::ft_8008A2BC>(cpu, {gobj});
}

// The start states' turn-around: once per use, while the script keeps the
// window open, when the stick points away from the facing by more than the
// attribute.
template <u32 Self>
void turn_around(Cpu& cpu, u32 gobj) {
  rt::Regs& r = cpu.regs;
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 fp = gobj_user_data(cpu, gobj);
  if (rt::read32(cpu, fp + turn_closed) != 0) return;
  if (rt::read32(cpu, fp + turned) != 0) return;
  const f64 x = f32_at(cpu, fp + f::lstick_x);
  if (!fcmp_greater(r, ppc::fabs(x), f32_at(cpu, special_attrs(cpu, fp) + turn_stick))) return;
  const f64 d = facing(cpu, fp);
  const bool away =
      (fcmp_less(r, x, 0.0) && fcmp_equal(r, d, 1.0)) || (fcmp_greater(r, x, 0.0) && fcmp_equal(r, d, -1.0));
  if (!away) return;
  rt::write32(cpu, fp + turn_closed, 1);
  rt::write32(cpu, fp + turned, 1);
  call_from<Self, at::ftCommon_UpdateFacing>(cpu, {fp});
  constexpr f64 kPi = 3.141592653589793;
  set_fpr(r, 1, ppc::frsp(ppc::fmul(ppc::fdiv(kPi, 2.0), facing(cpu, fp))));
  call_from<Self, at::ftPartSetRotY>(cpu, {fp, 0});
}

// f1 = 0.0, f2 = FighterAttributes +0x64 x the drift factor, f3 = the air
// speed limit, read after the state's first call.
void set_drift_arguments(Cpu& cpu, u32 fp) {
  set_fpr(cpu.regs, 1, 0.0);
  set_fpr(cpu.regs, 2,
          ppc::fmuls(f32_at(cpu, fp + f::attr_air_accel_per_stick), f32_at(cpu, special_attrs(cpu, fp) + drift_accel)));
  set_fpr(cpu.regs, 3, f32_at(cpu, fp + f::attr_air_speed_max));
}

// The ground states' physics: a first step (none for the descent), then the
// stick's ground acceleration and the movement along the floor.
template <u32 Self, u32 First, u32 Frame>
void ground_drift(Cpu& cpu, u32 gobj) {
  rt::Frame frame = rt::frame_enter(cpu, Frame);
  if constexpr (First != 0) call_from<Self, First>(cpu, {gobj});
  const u32 fp = gobj_user_data(cpu, gobj);
  set_drift_arguments(cpu, fp);
  call_from<Self, at::ftCommon_CalcGroundAccel_AccelToLStickX>(cpu, {fp});
  call_from<Self, at::ftCommon_SetSelfMovementFromGroundedMovement>(cpu, {gobj});
}

// ftPv_SpecialAirHi1_Phys and ftPv_SpecialAirHi2_Phys: the animation's own
// movement, an upward speed damped, then the air drift.
void rising_drift(Cpu& cpu, u32 gobj) {
  rt::Frame frame = rt::frame_enter(cpu, 40);
  call_from<kBody, at::ft_80085134>(cpu, {gobj});
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 vy = fp + f::self_vel + 4;
  if (fcmp_greater(cpu.regs, f32_at(cpu, vy), 0.0))
    store_f32(cpu, vy, ppc::fmuls(f32_at(cpu, vy), f32_at(cpu, special_attrs(cpu, fp) + lift_damping)));
  set_drift_arguments(cpu, fp);
  call_from<kBody, at::ftCommon_CalcSelfAccel_DriftSimple_NoFriction>(cpu, {fp});
}

void ftPv_SpecialAirHi3_Phys(Cpu& cpu, u32 gobj) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 fp = gobj_user_data(cpu, gobj);
  set_drift_arguments(cpu, fp);
  call_from<at::ftPv_SpecialAirHi3_Phys, at::ftCommon_CalcSelfAccel_DriftSimple_NoFriction>(cpu, {fp});
}

// The start states' collisions: losing the floor (ground start) or landing
// (air start) switches to the other start at the same frame.
void ftPv_SpecialHi1_Coll(Cpu& cpu, u32 gobj) {
  constexpr u32 self = at::ftPv_SpecialHi1_Coll;
  rt::Frame frame = rt::frame_enter(cpu, 32);
  if (call_from<self, at::ft_80082708>(cpu, {gobj}) != 0) return;
  const u32 fp = gobj_user_data(cpu, gobj);
  ft_enter_air_keep_frame(cpu, gobj, fp, kAirStart, kSwitchFlags);
  sh::install_copy_clean_up_ko_first(cpu, fp);
  stop_vertical(cpu, fp);
  tilt_root_part<self>(cpu, fp);
}

void ftPv_SpecialAirHi1_Coll(Cpu& cpu, u32 gobj) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  if (call_from<at::ftPv_SpecialAirHi1_Coll, at::ft_80081D0C>(cpu, {gobj}) == 0) return;
  const u32 fp = gobj_user_data(cpu, gobj);
  ft_enter_ground_keep_frame(cpu, gobj, fp, kGroundStart, kSwitchFlags);
  sh::install_copy_clean_up_ko_first(cpu, fp);
  stop_vertical(cpu, fp);
}

// The rise's and the descent's landing check with the ledge catch in the
// facing direction; a landing enters Target from frame 0 (after MakeSituation),
// still, tilted with the floor, with the wave spawner installed.
template <u32 Self, u32 MakeSituation, u32 Target, bool Counted>
void land_or_catch_ledge(Cpu& cpu, u32 gobj, u32 fp) {
  const u32 direction = fcmp_equal(cpu.regs, facing(cpu, fp), 1.0) ? 1 : u32(-1);
  if (call_from<Self, at::ft_CheckGroundAndLedge>(cpu, {gobj, direction}) == 0) {
    if (call_from<Self, at::ftCliffCommon_80081298>(cpu, {gobj}) != 0)
      call_from<Self, at::ftCliffCommon_80081370>(cpu, {gobj});
    return;
  }
  if constexpr (Counted) rt::write32(cpu, fp + rise_frames, rt::read32(cpu, fp + rise_frames) + 1);
  call_from<Self, MakeSituation>(cpu, {fp});
  sc::change_motion_state<Self>(cpu, gobj, Target, kSwitchFlags);
  install_landing_hooks(cpu, fp);
  stop_vertical(cpu, fp);
  store_f32(cpu, fp + f::self_vel, 0.0);
  store_f32(cpu, fp + f::ground_vel, 0.0);
  tilt_root_part<Self>(cpu, fp, floor_tilt<Self>(cpu, fp));
}

// The rise: its first frames are counted with the situation kept airborne
// and no landing or ledge check.
template <u32 Self, u32 MakeSituation, u32 Target>
void rise_collision(Cpu& cpu, u32 gobj) {
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 fp = gobj_user_data(cpu, gobj);
  const i32 n = i32(rt::read32(cpu, fp + rise_frames));
  if (n < i32(kRiseBlindFrames)) {
    rt::write32(cpu, fp + rise_frames, u32(n) + 1);
    call_from<Self, at::ftCommon_8007D60C>(cpu, {fp});
    call_from<Self, at::ft_80082578>(cpu, {gobj});
    return;
  }
  land_or_catch_ledge<Self, MakeSituation, Target, true>(cpu, gobj, fp);
}

template <u32 Self, u32 MakeSituation, u32 Target>
void descent_collision(Cpu& cpu, u32 gobj) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  land_or_catch_ledge<Self, MakeSituation, Target, false>(cpu, gobj, gobj_user_data(cpu, gobj));
}

// The landing end follows the floor's slope; off a ledge it carries on as
// the air end at the same frame, upright.
void ftPv_SpecialHi4_Coll(Cpu& cpu, u32 gobj) {
  constexpr u32 self = at::ftPv_SpecialHi4_Coll;
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 fp = gobj_user_data(cpu, gobj);
  f64 angle = 0.0;
  if (call_from<self, at::ft_80082708>(cpu, {gobj}) != 0) {
    angle = floor_tilt<self>(cpu, fp);
  } else {
    ft_enter_air_keep_frame(cpu, gobj, fp, kAirEnd, kSwitchFlags);
    install_landing_hooks(cpu, fp);
    stop_vertical(cpu, fp);
  }
  tilt_root_part<self>(cpu, fp, angle);
}

void ftPv_SpecialAirHiEnd_Coll(Cpu& cpu, u32 gobj) {
  constexpr u32 self = at::ftPv_SpecialAirHiEnd_Coll;
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 fp = gobj_user_data(cpu, gobj);
  f64 angle = 0.0;
  if (call_from<self, at::ft_80081D0C>(cpu, {gobj}) != 0) {
    ft_enter_ground_keep_frame(cpu, gobj, fp, kLandingEnd, kSwitchFlags);
    install_landing_hooks(cpu, fp);
    stop_vertical(cpu, fp);
    angle = floor_tilt<self>(cpu, fp);
  }
  tilt_root_part<self>(cpu, fp, angle);
}

namespace be = body_entry;
namespace rk = rt::return_kind;

constexpr Port kPorts[] = {
    {at::fn_800F21E8, be::r3<fn_800F21E8>, rk::none},
    {at::ftPv_AttackDashAir_800F22D4, ftPv_AttackDashAir_800F22D4, rk::none},
    {at::ftPv_SpecialHi_Enter, be::r3<enter<at::ftPv_SpecialHi_Enter, kGroundStart>>, rk::none},
    {at::ftPv_SpecialAirHi_Enter, be::r3<enter<at::ftPv_SpecialAirHi_Enter, kAirStart>>, rk::none},
    {at::ftPv_SpecialHi1_Anim, be::r3<next_rise_state<at::ftPv_SpecialHi1_Anim, kRise, true, true>>, rk::none},
    {at::ftPv_SpecialHi2_Anim, be::r3<next_rise_state<at::ftPv_SpecialHi2_Anim, kDescent, true, false>>, rk::none},
    {at::ftPv_SpecialHi3_Anim, rt::empty_port, rk::none},
    {at::ftPv_SpecialHi4_Anim, be::r3<end_of_move>, rk::none},
    {at::ftPv_SpecialAirHi1_Anim, be::r3<next_rise_state<at::ftPv_SpecialAirHi1_Anim, kRise, false, true>>, rk::none},
    {at::ftPv_SpecialAirHi2_Anim, be::r3<next_rise_state<at::ftPv_SpecialAirHi2_Anim, kDescent, false, false>>,
     rk::none},
    {at::ftPv_SpecialAirHi3_Anim, rt::empty_port, rk::none},
    {at::ftPv_SpecialAirHiEnd_Anim, be::r3<end_of_move>, rk::none},
    {at::ftPv_SpecialHi1_IASA, be::r3<turn_around<at::ftPv_SpecialHi1_IASA>>, rk::none},
    {at::ftPv_SpecialHi2_IASA, rt::empty_port, rk::none},
    {at::ftPv_SpecialHi3_IASA, rt::empty_port, rk::none},
    {at::ftPv_SpecialHi4_IASA, rt::empty_port, rk::none},
    {at::ftPv_SpecialAirHi1_IASA, be::r3<turn_around<at::ftPv_SpecialAirHi1_IASA>>, rk::none},
    {at::ftPv_SpecialAirHi2_IASA, rt::empty_port, rk::none},
    {at::ftPv_SpecialAirHi3_IASA, rt::empty_port, rk::none},
    {at::ftPv_SpecialAirHiEnd_IASA, rt::empty_port, rk::none},
    {at::ftPv_SpecialHi1_Phys, be::r3<ground_drift<at::ftPv_SpecialHi1_Phys, at::ft_80084FA8, 40>>, rk::none},
    {at::ftPv_SpecialHi2_Phys, be::r3<ground_drift<at::ftPv_SpecialHi2_Phys, at::ft_80085134, 40>>, rk::none},
    {at::ftPv_SpecialHi3_Phys, be::r3<ground_drift<at::ftPv_SpecialHi3_Phys, 0, 32>>, rk::none},
    {at::ftPv_SpecialHi4_Phys, sc::forward<kBody, at::ft_80084FA8>, rk::none},
    {at::ftPv_SpecialAirHi1_Phys, be::r3<rising_drift>, rk::none},
    {at::ftPv_SpecialAirHi2_Phys, be::r3<rising_drift>, rk::none},
    {at::ftPv_SpecialAirHi3_Phys, be::r3<ftPv_SpecialAirHi3_Phys>, rk::none},
    {at::ftPv_SpecialAirHiEnd_Phys, one_call::velocity_from_animation, rk::none},
    {at::ftPv_SpecialHi1_Coll, be::r3<ftPv_SpecialHi1_Coll>, rk::none},
    {at::ftPv_SpecialHi2_Coll, be::r3<rise_collision<at::ftPv_SpecialHi2_Coll, at::ftCommon_8007D5D4, kAirEnd>>,
     rk::none},
    {at::ftPv_SpecialHi3_Coll, be::r3<descent_collision<at::ftPv_SpecialHi3_Coll, at::ftCommon_8007D5D4, kAirEnd>>,
     rk::none},
    {at::ftPv_SpecialHi4_Coll, be::r3<ftPv_SpecialHi4_Coll>, rk::none},
    {at::ftPv_SpecialAirHi1_Coll, be::r3<ftPv_SpecialAirHi1_Coll>, rk::none},
    {at::ftPv_SpecialAirHi2_Coll,
     be::r3<rise_collision<at::ftPv_SpecialAirHi2_Coll, at::ftCommon_8007D7FC, kLandingEnd>>, rk::none},
    {at::ftPv_SpecialAirHi3_Coll,
     be::r3<descent_collision<at::ftPv_SpecialAirHi3_Coll, at::ftCommon_8007D7FC, kLandingEnd>>, rk::none},
    {at::ftPv_SpecialAirHiEnd_Coll, be::r3<ftPv_SpecialAirHiEnd_Coll>, rk::none},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftPuvel_ftpuvelspecialhi
