// The copying kind's copy of Fennow's rolling charge: the curl and charge on
// the spot, the roll on the ground and through the air with its power, time,
// spin and squash, the turns, the wall and hit bounces, the ends, and the
// callbacks the move installs in the fighter.
#include "game/port.h"
#include "game/records/fighter.h"
#include "game/records/tul_jobj.h"
#include "game/shared/angle_wrap.h"
#include "game/shared/body_entries.h"
#include "game/shared/call_thunks.h"
#include "game/shared/conversion_slots.h"
#include "game/shared/float_compare.h"
#include "game/shared/fpr_value.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"
#include "game/shared/inline_joint_steps.h"
#include "game/shared/one_call_state_callbacks.h"
#include "game/shared/saved_registers.h"
#include "game/shared/state_callbacks.h"
#include "game/shared/state_hook_words.h"
#include "game/shared/word_copy.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftPuvel_ftpuvelspecialfennow {
namespace {

namespace at {
constexpr u32 fn_80100E0C = 0x80100E0C;
constexpr u32 fn_80100F60 = 0x80100F60;
constexpr u32 ftPv_SpecialNFw_80100F94 = 0x80100F94;
constexpr u32 ftPv_SpecialNFw_801010D4 = 0x801010D4;
constexpr u32 ftPv_SpecialNFw_8010131C = 0x8010131C;
constexpr u32 ftPv_SpecialNFw_8010140C = 0x8010140C;
constexpr u32 ftPv_SpecialNFw_80101560 = 0x80101560;
constexpr u32 ftPv_SpecialNFw_80101618 = 0x80101618;
constexpr u32 ftPv_FwSpecialNStart_Anim = 0x801016CC;
constexpr u32 ftPv_FwSpecialNLoop_Anim = 0x801017B0;
constexpr u32 ftPv_FwSpecialNFull_Anim = 0x80101960;
constexpr u32 ftPv_FwSpecialN1_Anim = 0x80101AD0;
constexpr u32 ftPv_FwSpecialNTurn_Anim = 0x80101EA0;
constexpr u32 ftPv_FwSpecialNEnd_Anim = 0x80102198;
constexpr u32 ftPv_FwSpecialAirNStart_Anim = 0x80102470;
constexpr u32 ftPv_FwSpecialAirNLoop_Anim = 0x8010254C;
constexpr u32 ftPv_FwSpecialAirNFull_Anim = 0x801026FC;
constexpr u32 ftPv_FwSpecialAirN_Anim = 0x8010286C;
constexpr u32 ftPv_FwSpecialN_Anim = 0x80102DD0;
constexpr u32 ftPv_FwSpecialAirNEndR_Anim = 0x80103088;
constexpr u32 ftPv_FwSpecialNHit_Anim = 0x80103374;
constexpr u32 ftPv_FwSpecialNStart_IASA = 0x801035C8;
constexpr u32 ftPv_FwSpecialNLoop_IASA = 0x801035CC;
constexpr u32 ftPv_FwSpecialNFull_IASA = 0x80103734;
constexpr u32 ftPv_FwSpecialN1_IASA = 0x8010389C;
constexpr u32 ftPv_FwSpecialNTurn_IASA = 0x80103A24;
constexpr u32 ftPv_FwSpecialNEnd_IASA = 0x80103A28;
constexpr u32 ftPv_FwSpecialAirNStart_IASA = 0x80103A2C;
constexpr u32 ftPv_FwSpecialAirNLoop_IASA = 0x80103A30;
constexpr u32 ftPv_FwSpecialAirNFull_IASA = 0x80103B98;
constexpr u32 ftPv_FwSpecialAirN_IASA = 0x80103D00;
constexpr u32 ftPv_FwSpecialN_IASA = 0x80103D04;
constexpr u32 ftPv_FwSpecialAirNEndR_IASA = 0x80103D08;
constexpr u32 ftPv_FwSpecialNHit_IASA = 0x80103D0C;
constexpr u32 ftPv_FwSpecialNStart_Phys = 0x80103D10;
constexpr u32 ftPv_FwSpecialNLoop_Phys = 0x80103D40;
constexpr u32 ftPv_FwSpecialNFull_Phys = 0x80103D70;
constexpr u32 ftPv_FwSpecialN1_Phys = 0x80103DA0;
constexpr u32 ftPv_FwSpecialNTurn_Phys = 0x80103FA8;
constexpr u32 ftPv_FwSpecialNEnd_Phys = 0x801042AC;
constexpr u32 ftPv_FwSpecialAirNStart_Phys = 0x801042E8;
constexpr u32 ftPv_FwSpecialAirNLoop_Phys = 0x80104318;
constexpr u32 ftPv_FwSpecialAirNFull_Phys = 0x80104348;
constexpr u32 ftPv_FwSpecialAirN_Phys = 0x80104378;
constexpr u32 ftPv_FwSpecialN_Phys = 0x801044F8;
constexpr u32 ftPv_FwSpecialAirNEndR_Phys = 0x80104610;
constexpr u32 ftPv_FwSpecialNHit_Phys = 0x80104640;
constexpr u32 ftPv_FwSpecialNStart_Coll = 0x801046A4;
constexpr u32 ftPv_FwSpecialNLoop_Coll = 0x8010475C;
constexpr u32 ftPv_FwSpecialNFull_Coll = 0x80104864;
constexpr u32 ftPv_FwSpecialN1_Coll = 0x8010496C;
constexpr u32 ftPv_FwSpecialNTurn_Coll = 0x80104D14;
constexpr u32 ftPv_FwSpecialNEnd_Coll = 0x80104DF8;
constexpr u32 ftPv_FwSpecialAirNStart_Coll = 0x80104E58;
constexpr u32 ftPv_FwSpecialAirNLoop_Coll = 0x80104F10;
constexpr u32 ftPv_FwSpecialAirNFull_Coll = 0x80105018;
constexpr u32 ftPv_FwSpecialAirN_Coll = 0x80105120;
constexpr u32 ftPv_FwSpecialN_Coll = 0x801056FC;
constexpr u32 ftPv_FwSpecialAirNEndR_Coll = 0x801057BC;
constexpr u32 ftPv_FwSpecialNHit_Coll = 0x8010581C;
constexpr u32 fn_80105978 = 0x80105978;

constexpr u32 atan2f = 0x80022C30;
constexpr u32 Camera_RequestQuake = 0x80030E44;
constexpr u32 mpLib_800569EC = 0x800569EC;
constexpr u32 efSync_Spawn = 0x8005FDDC;
constexpr u32 Fighter_ChangeMotionState = 0x800693AC;
constexpr u32 ftAnim_8006EBA4 = 0x8006EBA4;
constexpr u32 ftAnim_SetAnimRate = 0x8006F190;
constexpr u32 ftAnim_IsFramesRemaining = 0x8006F238;
constexpr u32 ftPartSetRotX = 0x8007592C;
constexpr u32 ftPartSetRotY = 0x80075AF0;
constexpr u32 ftColl_8007ABD0 = 0x8007ABD0;
constexpr u32 ftColl_8007AFF8 = 0x8007AFF8;
constexpr u32 ftCommon_CalcGroundAccel_Deaccel = 0x8007C930;
constexpr u32 ftCommon_SetSelfMovementFromGroundedMovement = 0x8007CB74;
constexpr u32 ftCommon_CalcSelfAccel_Drift = 0x8007D268;
constexpr u32 ftCommon_Fall = 0x8007D494;
constexpr u32 ftCommon_8007D5D4 = 0x8007D5D4;
constexpr u32 ftCommon_8007D7FC = 0x8007D7FC;
constexpr u32 ftCommon_8007EBAC = 0x8007EBAC;
constexpr u32 ftCliffCommon_80081298 = 0x80081298;
constexpr u32 ftCliffCommon_80081370 = 0x80081370;
constexpr u32 ft_80081D0C = 0x80081D0C;
constexpr u32 ft_8008239C = 0x8008239C;
constexpr u32 ft_800824A0 = 0x800824A0;
constexpr u32 ft_80082708 = 0x80082708;
constexpr u32 ft_80082888 = 0x80082888;
constexpr u32 ft_80082978 = 0x80082978;
constexpr u32 ft_PlaySFX = 0x80088148;
constexpr u32 ft_80088510 = 0x80088510;
constexpr u32 ft_8008A2BC = 0x8008A2BC;
constexpr u32 ftCo_80096900 = 0x80096900;
constexpr u32 ftCo_800BFFAC = 0x800BFFAC;
constexpr u32 ftCo_800BFFD0 = 0x800BFFD0;
constexpr u32 ftCo_Fall_Enter = 0x800CC730;
constexpr u32 ftCo_LandingFallSpecial_Enter = 0x800D5CB0;
constexpr u32 ftPv_Init_800EE74C = 0x800EE74C;
constexpr u32 ftPv_Init_800EE7B8 = 0x800EE7B8;

constexpr u32 squash_y = 0x803CB710;            // f32[4], the y factors of the squash steps
constexpr u32 squash_z = 0x803CB720;            // f32[4], the z factors
constexpr u32 rot_y_text = 0x803CB730;          // the joint's quaternion assert
constexpr u32 ftPv_Init_803CB758 = 0x803CB758;  // the roll's collision parameters
constexpr u32 assert_file = 0x804D3DD0;
constexpr u32 null_joint_text = 0x804D3DD8;
constexpr u32 null_vector_text = 0x804D3DE0;
// The turn's constants in the unit's pool: the spin scale, 2pi and the
// floor of the wrap (doubles), the start frame of the end and part 0's turn.
constexpr u32 turn_spin_scale = 0x804D94D0;
constexpr u32 turn_full_turn = 0x804D94B0;
constexpr u32 turn_floor = 0x804D94A0;
constexpr u32 turn_rot_y = 0x804D94A4;
}  // namespace at

namespace f = fighter;
namespace sc = state_callbacks;
namespace be = body_entry;

// The move's attributes in the copying kind's special attribute block.
constexpr u32 a_roll_time = 0x2B4;      // s32
constexpr u32 a_hit_time_cost = 0x2B8;  // s32
constexpr u32 a_gravity = 0x2BC;
constexpr u32 a_fall_speed = 0x2C0;
constexpr u32 a_ground_speed_step = 0x2C4;
constexpr u32 a_speed_limit_1 = 0x2CC;
constexpr u32 a_speed_limit_2 = 0x2D0;
constexpr u32 a_air_speed_step = 0x2D4;
constexpr u32 a_air_friction = 0x2D8;
constexpr u32 a_air_min_speed = 0x2DC;
constexpr u32 a_turn_stick = 0x2E8;
constexpr u32 a_back_spin = 0x2EC;
constexpr u32 a_turn_effect_period = 0x2F0;  // s32
constexpr u32 a_turn_fast_speed = 0x2F4;
constexpr u32 a_bounce_factor = 0x2F8;
constexpr u32 a_landing_speed = 0x2FC;
constexpr u32 a_damage_base = 0x300;
constexpr u32 a_damage_per_speed = 0x304;
constexpr u32 a_hit_speed_factor = 0x308;
constexpr u32 a_hit_rise = 0x30C;
constexpr u32 a_end_speed_x = 0x310;
constexpr u32 a_end_speed_y = 0x314;
constexpr u32 a_roll_spin = 0x318;
constexpr u32 a_hit_refresh = 0x31C;  // s32
constexpr u32 a_min_charge = 0x320;
constexpr u32 a_max_charge = 0x324;
constexpr u32 a_charge_step = 0x328;
constexpr u32 a_charge_spin = 0x32C;
constexpr u32 a_power_decay = 0x334;
constexpr u32 a_power_floor = 0x338;
constexpr u32 a_spin_scale = 0x33C;
constexpr u32 a_speed_per_power = 0x340;
constexpr u32 a_turn_surface = 0x344;
constexpr u32 a_slope = 0x348;
constexpr u32 a_hitbox_min_speed = 0x34C;
constexpr u32 a_turn_resume = 0x350;
constexpr u32 a_wall_factor = 0x354;
constexpr u32 a_landing_lag = 0x358;

// The move's words in the fighter record.
constexpr u32 saved_scale = 0x22B8;  // Vec3
constexpr u32 time_left = 0x2340;    // s32
constexpr u32 word_2344 = 0x2344;
constexpr u32 squash_step = 0x2348;  // idle above 3, unsigned
constexpr u32 rehit_timer = 0x234C;  // s32
constexpr u32 turn_speed = 0x2350;
constexpr u32 spin_angle = 0x2354;
constexpr u32 roll_speed = 0x2358;
constexpr u32 speed_step = 0x235C;
constexpr u32 pending_facing = 0x2360;
constexpr u32 turn_frames = 0x2364;  // s32
constexpr u32 word_2368 = 0x2368;
constexpr u32 power = 0x236C;  // s32, the charge
constexpr u32 flash_done = 0x2370;
constexpr u32 direction = 0x2374;
constexpr u32 prev_spin_angle = 0x2378;

constexpr u32 self_vel_x = f::self_vel, self_vel_y = f::self_vel + 4, self_vel_z = f::self_vel + 8;
constexpr u32 self_vel_delta_x = f::self_vel_delta, self_vel_delta_y = f::self_vel_delta + 4;
constexpr u32 position = 0xB0;
constexpr u32 ground_decel = 0x128;  // the fighter attributes' ground deceleration
constexpr u32 hitbox_refresh = f::hitboxes + 4;
constexpr u32 floor_flags = 0x840, floor_normal_x = 0x844, floor_normal_y = 0x848;
constexpr u32 wall_normal_x = 0x858, wall_normal_y = 0x85C;
constexpr u32 box_bottom = 0x798, box_top = 0x7A0, box_right = 0x7A4, box_left = 0x7AC;
constexpr u32 script_var2 = 0x2208, script_var3 = 0x220C;

constexpr u32 kGroundStartR = 475, kGroundStartL = 476, kGroundLoop = 477, kGroundFull = 478, kRoll = 479;
constexpr u32 kTurn = 480, kEndR = 481, kEndL = 482, kAirStartR = 483, kAirStartL = 484, kAirLoop = 485;
constexpr u32 kAirFull = 486, kAirRoll = 487, kAirTurn = 488, kAirEndR = 489, kAirEndL = 490, kHitBounce = 491;

constexpr u32 kStartToCharge = 0x00040012, kToFull = 0x0C4C0292, kRelease = 0x00041092;
constexpr u32 kKeepFrame = 0x0C4C5092, kRollToAir = 0x0C4C509A;
constexpr u32 kWallEffect = 1030, kTurnEffect = 1023;
constexpr u32 kHitSound = 250070, kTurnSound = 250073, kRollSoundGround = 250064, kRollSoundAir = 250067;

constexpr f64 kPi = 3.141592653589793;
constexpr f64 kHalfPi = kPi / 2.0;
constexpr f64 kHalfPiSingle = 1.5707963705062866;  // pi/2 rounded to single
constexpr f64 kDegree = 0.01745329238474369;       // pi/180 as a single
constexpr f64 kCreep = 9.999999747378752e-05;      // 0.0001 as a single
constexpr f64 kTurnSkid = -0.05000000074505806;    // -0.05 as a single

constexpr JointHeaderTexts kTexts{at::assert_file, at::null_joint_text, at::rot_y_text};

u32 attrs(Cpu& cpu, u32 fp) { return rt::read32(cpu, fp + f::special_attrs); }
f64 attr(Cpu& cpu, u32 sa, u32 offset) { return f32_at(cpu, sa + offset); }
i32 s32_at(Cpu& cpu, u32 addr) { return i32(rt::read32(cpu, addr)); }
bool is_right(Cpu& cpu, u32 fp) { return fcmp_equal(cpu.regs, f32_at(cpu, fp + direction), 1.0); }
u32 by_direction(Cpu& cpu, u32 fp, u32 right, u32 left) { return is_right(cpu, fp) ? right : left; }
void zero(Cpu& cpu, u32 addr) { store_f32(cpu, addr, 0.0); }
void copy_f32(Cpu& cpu, u32 to, u32 from) { store_f32(cpu, to, f32_at(cpu, from)); }

// |v| as the roll's code takes it: the field read again and negated when
// below zero.
f64 magnitude_at(Cpu& cpu, u32 addr) {
  const f64 v = f32_at(cpu, addr);
  return fcmp_less(cpu.regs, v, 0.0) ? ppc::fneg(f32_at(cpu, addr)) : v;
}
f64 magnitude(Cpu& cpu, f64 v) { return fcmp_less(cpu.regs, v, 0.0) ? ppc::fneg(v) : v; }

// fmuls of the singles at a and b, loaded in that order.
f64 fmuls_at(Cpu& cpu, u32 a, u32 b) {
  const f64 x = f32_at(cpu, a);
  return ppc::fmuls(x, f32_at(cpu, b));
}

// The charge or power as a single.
template <u32 Self>
f64 power_single(Cpu& cpu, u32 k, u32 fp) {
  return ppc::frsp(int_to_float<Self>(cpu, k, rt::read32(cpu, fp + power), true));
}

// The copying kind's clean-up hooks, then the move's hit and reversal
// callbacks: stored after each state change of the move.
void store_move_callbacks(Cpu& cpu, u32 fp) {
  state_hooks::install_copy_clean_up_ko_first(cpu, fp);
  rt::write32(cpu, fp + f::cb_attack_hit, at::fn_80100E0C);
  rt::write32(cpu, fp + f::x21F8, at::fn_80105978);
}

template <u32 Self, u32 K = rt::kSoleSite>
void rot_y(Cpu& cpu, u32 fp, f64 value) {
  set_fpr(cpu.regs, 1, value);
  call_from<Self, at::ftPartSetRotY, K>(cpu, {fp, 0});
}

template <u32 Self, u32 K = rt::kSoleSite>
void change_state(Cpu& cpu, u32 gobj, u32 state, u32 flags, f64 frame, f64 rate = 0.0) {
  sc::change_motion_state<Self, K>(cpu, gobj, state, flags, frame, rate, 0.0);
}

f64 current_frame(Cpu& cpu, u32 fp) { return ppc::frsp(f32_at(cpu, fp + f::anim_frame)); }

// The spin angle into [0, 2pi], then part 3 turned to it.
template <u32 Self, u32 K = rt::kSoleSite>
void apply_spin(Cpu& cpu, u32 gobj) {
  const u32 fp = gobj_user_data(cpu, gobj);
  wrap_angle_slot_positive(cpu, fp + spin_angle);
  set_fpr(cpu.regs, 1, f32_at(cpu, fp + spin_angle));
  call_from<Self, at::ftPartSetRotX, K>(cpu, {fp, 3});
}

// K: the site of the dirty marking, A: of the first of the two asserts.
template <u32 Self, u32 K, u32 A>
void jobj_set_scale(Cpu& cpu, u32 joint, u32 vector) {
  set_joint_vector3<Self, K, A>(cpu, kTexts, joint, tul_jobj::scale, vector, 760, 761, at::null_vector_text);
}

// One squash-and-stretch step of the ball's root joint (the saved scale
// once the four steps are done); the vector lies in the caller's frame.
template <u32 Self, u32 K = 0, u32 A = 0>
void squash(Cpu& cpu, u32 gobj, u32 vector) {
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 joint = gobj_object(cpu, gobj);
  const u32 step = rt::read32(cpu, fp + squash_step);
  if (step > 3) {
    jobj_set_scale<Self, K, A>(cpu, joint, fp + saved_scale);
    return;
  }
  copy_f32(cpu, vector, fp + saved_scale);
  store_f32(cpu, vector + 4, fmuls_at(cpu, fp + saved_scale + 4, at::squash_y + 4 * step));
  store_f32(cpu, vector + 8, fmuls_at(cpu, fp + saved_scale + 8, at::squash_z + 4 * step));
  jobj_set_scale<Self, K + 1, A + 2>(cpu, joint, vector);
  rt::write32(cpu, fp + squash_step, rt::read32(cpu, fp + squash_step) + 1);
}

// The ball uncurls: the saved scale back, part 0 turned to the facing, and
// a pending facing taken.
template <u32 Self, u32 ScaleK, u32 A, u32 RotK = rt::kSoleSite>
void restore_pose(Cpu& cpu, u32 gobj) {
  const u32 fp = gobj_user_data(cpu, gobj);
  jobj_set_scale<Self, ScaleK, A>(cpu, gobj_object(cpu, gobj), fp + saved_scale);
  rot_y<Self, RotK>(cpu, fp, ppc::frsp(ppc::fmul(kHalfPi, f32_at(cpu, fp + f::facing_dir))));
  if (!fcmp_equal(cpu.regs, f32_at(cpu, fp + pending_facing), 0.0))
    copy_f32(cpu, fp + f::facing_dir, fp + pending_facing);
  zero(cpu, fp + pending_facing);
}

// Every so many frames the rolling hitbox is armed again, so that it may hit
// the same fighter once more.
void refresh_hitbox(Cpu& cpu, u32 gobj) {
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 sa = attrs(cpu, fp);
  rt::write32(cpu, fp + rehit_timer, rt::read32(cpu, fp + rehit_timer) + 1);
  const i32 frames = s32_at(cpu, fp + rehit_timer);
  if (frames < s32_at(cpu, sa + a_hit_refresh)) return;
  if (rt::read32(cpu, fp + f::hitboxes) == 0) return;
  rt::write32(cpu, fp + hitbox_refresh, (rt::read32(cpu, fp + hitbox_refresh) & 1) == 0 ? 1 : 0);
  rt::write32(cpu, fp + rehit_timer, 0);
}

template <u32 Self, u32 K>
void play_roll_sound(Cpu& cpu, u32 gobj) {
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 id = rt::read32(cpu, fp + f::ground_or_air) == 1 ? kRollSoundAir : kRollSoundGround;
  call_from<Self, at::ft_80088510, K>(cpu, {fp, id, 127, 64});
}

// The effect, shake, rumble and sound of the ball meeting a wall on the
// side `dir`, at the box's edge on that side.
template <u32 Self, u32 K>
void wall_hit_effect(Cpu& cpu, u32 gobj, u32 fp, f64 dir, u32 pos, u32 angle) {
  rt::Regs& r = cpu.regs;
  copy_words(cpu, pos, fp + position, 12);
  set_fpr(r, 1, ppc::fmuls(ppc::fneg(f32_at(cpu, fp + wall_normal_x)), dir));
  set_fpr(r, 2, f32_at(cpu, fp + wall_normal_y));
  call_from<Self, at::atan2f, K>(cpu);
  store_f32(cpu, angle, r.fpr[1].ps0);
  if (fcmp_greater(r, dir, 0.0)) {
    const f64 w = magnitude(cpu, f32_at(cpu, fp + box_right));
    store_f32(cpu, pos, ppc::fadds(f32_at(cpu, pos), w));
  } else {
    const f64 w = magnitude(cpu, f32_at(cpu, fp + box_left));
    store_f32(cpu, pos, ppc::fsubs(f32_at(cpu, pos), w));
  }
  const auto box_height = [&] {
    const f64 bottom = f32_at(cpu, fp + box_bottom);
    return ppc::fadds(bottom, f32_at(cpu, fp + box_top));
  };
  f64 s = box_height();
  if (fcmp_less(r, s, 0.0)) s = ppc::fneg(box_height());
  store_f32(cpu, pos + 4, ppc::fmadds(0.5, s, f32_at(cpu, pos + 4)));
  clear_float_args_flag(cpu);
  call_from<Self, at::efSync_Spawn, K>(cpu, {kWallEffect, gobj, pos, angle});
  call_from<Self, at::Camera_RequestQuake, K>(cpu, {3, pos});
  call_from<Self, at::ftCommon_8007EBAC, K>(cpu, {fp, 12, 10});
  call_from<Self, at::ft_PlaySFX, K>(cpu, {fp, kHitSound, 127, 64});
}

// The power times the wall factor, loaded in that order.
template <u32 Self>
f64 scaled_power(Cpu& cpu, u32 fp, u32 sa) {
  const f64 p = power_single<Self>(cpu, 0, fp);
  return ppc::fmuls(p, attr(cpu, sa, a_wall_factor));
}

// -v times the wall factor, loaded in that order.
f64 reversed_speed(Cpu& cpu, u32 v, u32 sa) {
  const f64 x = ppc::fneg(f32_at(cpu, v));
  return ppc::fmuls(x, attr(cpu, sa, a_wall_factor));
}

// The wall bounce of the rolls: power and speeds scaled back, the direction
// reversed. The right-hand wall is tested when rolling right, the left one
// otherwise.
template <u32 Self>
bool wall_bounce(Cpu& cpu, u32 gobj, u32 fp, u32 sa, u32 right_pos, u32 right_angle, u32 left_pos, u32 left_angle) {
  if (is_right(cpu, fp)) {
    if ((rt::read32(cpu, fp + f::coll_contact_flags) & 0x3F) == 0) return false;
    wall_hit_effect<Self, 0>(cpu, gobj, fp, 1.0, right_pos, right_angle);
  } else {
    if ((rt::read32(cpu, fp + f::coll_contact_flags) & 0xFC0) == 0) return false;
    wall_hit_effect<Self, 1>(cpu, gobj, fp, -1.0, left_pos, left_angle);
  }
  rt::write32(cpu, fp + power, u32(float_to_int<Self>(cpu, 0, scaled_power<Self>(cpu, fp, sa))));
  if (s32_at(cpu, fp + power) < 0) rt::write32(cpu, fp + power, 0);
  store_f32(cpu, fp + roll_speed, fmuls_at(cpu, fp + roll_speed, sa + a_wall_factor));
  return true;
}

// --- The callbacks the move installs ---

// A hit while rolling or turning cuts the roll time and throws the ball up
// into the bounce; the callback takes itself out.
void fn_80100E0C(Cpu& cpu, u32 gobj) {
  constexpr u32 self = at::fn_80100E0C;
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 sa = attrs(cpu, fp);
  rt::write32(cpu, fp + rehit_timer, 0);
  if (((rt::read32(cpu, fp + f::motion_state_id) - kRoll) & ~9u) != 0) return;
  const u32 left = rt::read32(cpu, fp + time_left);
  rt::write32(cpu, fp + time_left, left - rt::read32(cpu, sa + a_hit_time_cost));
  copy_f32(cpu, fp + f::facing_dir, fp + direction);
  call_from<self, at::ftColl_8007AFF8>(cpu, {gobj});
  change_state<self>(cpu, gobj, kHitBounce, kToFull, f32_at(cpu, fp + f::anim_frame));
  state_hooks::install_copy_clean_up_ko_first(cpu, fp);
  rt::write32(cpu, fp + f::cb_attack_hit, 0);
  if (rt::read32(cpu, fp + f::ground_or_air) != 0) {
    store_f32(cpu, fp + self_vel_x, fmuls_at(cpu, fp + self_vel_x, sa + a_hit_speed_factor));
  } else {
    store_f32(cpu, fp + self_vel_x, fmuls_at(cpu, fp + f::ground_vel, sa + a_hit_speed_factor));
    call_from<self, at::ftCommon_8007D5D4>(cpu, {fp});
  }
  copy_f32(cpu, fp + self_vel_y, sa + a_hit_rise);
  for (const u32 off : {self_vel_delta_y, self_vel_delta_x, f::ground_vel_add_a, f::ground_vel, pending_facing})
    zero(cpu, fp + off);
  rot_y<self>(cpu, fp, kHalfPiSingle);
  call_from<self, at::ft_PlaySFX>(cpu, {fp, kHitSound, 127, 64});
}

// The rolling hitbox: off below the minimum speed, else on with a damage
// that grows with the speed.
f64 rolling_speed(Cpu& cpu, u32 fp) {
  return magnitude_at(cpu, fp + (rt::read32(cpu, fp + f::ground_or_air) == 1 ? self_vel_x : f::ground_vel));
}

void ftPv_SpecialNFw_80100F94(Cpu& cpu, u32 gobj) {
  constexpr u32 self = at::ftPv_SpecialNFw_80100F94;
  rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 sa = attrs(cpu, fp);
  const u32 w = rt::read32(cpu, fp + f::hitboxes);
  const f64 u = rolling_speed(cpu, fp);
  if (fcmp_less(cpu.regs, u, attr(cpu, sa, a_hitbox_min_speed))) {
    rt::write32(cpu, fp + f::hitboxes, 0);
    call_from<self, at::ftCo_800BFFAC>(cpu, {fp});
  } else if (w == 0) {
    rt::write32(cpu, fp + f::hitboxes, 1);
  }
  if (rt::read32(cpu, fp + f::hitboxes) == 0) return;
  const f64 speed = rolling_speed(cpu, fp);
  const f64 per = attr(cpu, sa, a_damage_per_speed);
  const f64 d = ppc::fmuls(per, ppc::fadds(attr(cpu, sa, a_damage_base), speed));
  const i32 n = float_to_int<self>(cpu, 0, d);
  call_from<self, at::ftColl_8007ABD0>(cpu, {fp + f::hitboxes, n >= 2 ? u32(n) : 1u, gobj});
}

// The end of the roll: the end state on the ground (air 0) or in the air,
// the speed scaled down, the pose restored.
void ftPv_SpecialNFw_801010D4(Cpu& cpu) {
  constexpr u32 self = at::ftPv_SpecialNFw_801010D4;
  const u32 gobj = cpu.regs.gpr[3], air = cpu.regs.gpr[4], flags = cpu.regs.gpr[5];
  const f64 start = cpu.regs.fpr[1].ps0;
  rt::Frame frame = rt::frame_enter(cpu, 80);
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 sa = attrs(cpu, fp);
  copy_f32(cpu, fp + f::facing_dir, fp + direction);
  call_from<self, at::ftColl_8007AFF8>(cpu, {gobj});
  const f64 at_frame = ppc::frsp(start);
  const bool right = fcmp_equal(cpu.regs, f32_at(cpu, fp + f::facing_dir), 1.0);
  if (air != 0) {
    change_state<self, 0>(cpu, gobj, right ? kAirEndR : kAirEndL, flags, at_frame, 1.0);
    store_f32(cpu, fp + self_vel_x, fmuls_at(cpu, fp + self_vel_x, sa + a_end_speed_x));
    store_f32(cpu, fp + self_vel_y, fmuls_at(cpu, fp + self_vel_y, sa + a_end_speed_y));
    zero(cpu, fp + f::ground_vel_add_a);
    zero(cpu, fp + f::ground_vel);
  } else {
    change_state<self, 1>(cpu, gobj, right ? kEndR : kEndL, flags, at_frame, 1.0);
    store_f32(cpu, fp + f::ground_vel, fmuls_at(cpu, fp + f::ground_vel, sa + a_end_speed_x));
    zero(cpu, fp + self_vel_delta_y);
    zero(cpu, fp + self_vel_y);
  }
  store_move_callbacks(cpu, fp);
  restore_pose<self, 0, 0, 0>(cpu, gobj);
  zero(cpu, fp + pending_facing);
  rot_y<self, 1>(cpu, fp, ppc::frsp(ppc::fmul(kHalfPi, f32_at(cpu, fp + f::facing_dir))));
}

// The move's words at its start; the saved scale is the root joint's.
void ftPv_SpecialNFw_8010131C(Cpu& cpu, u32 gobj) {
  constexpr u32 self = at::ftPv_SpecialNFw_8010131C;
  rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 joint = gobj_object(cpu, gobj);
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 sa = attrs(cpu, fp);
  if (joint == 0) call_from<kBody, joint_step_calls::__assert, 0>(cpu, {at::assert_file, 823, at::null_joint_text});
  if (fp + saved_scale == 0)
    call_from<kBody, joint_step_calls::__assert, 1>(cpu, {at::assert_file, 824, at::null_vector_text});
  copy_words(cpu, fp + saved_scale, joint + tul_jobj::scale, 12);
  zero(cpu, fp + f::ground_vel);
  rt::write32(cpu, fp + time_left, rt::read32(cpu, sa + a_roll_time));
  rt::write32(cpu, fp + word_2344, u32(-1));
  rt::write32(cpu, fp + squash_step, u32(-1));
  rt::write32(cpu, fp + rehit_timer, 0);
  zero(cpu, fp + spin_angle);
  zero(cpu, fp + prev_spin_angle);
  zero(cpu, fp + pending_facing);
  rt::write32(cpu, fp + turn_frames, 0);
  rt::write32(cpu, fp + word_2368, 0);
  rt::write32(cpu, fp + power, u32(float_to_int<self>(cpu, 0, attr(cpu, sa, a_min_charge))));
  rt::write32(cpu, fp + flash_done, 0);
  rt::write32(cpu, fp + f::cb_attack_hit, at::fn_80100E0C);
  rt::write32(cpu, fp + f::x21F8, at::fn_80105978);
}

// The spin angle kept in range, and the roll sound once per turn of the
// ball (sense nonzero: the spin runs against the roll).
void ftPv_SpecialNFw_8010140C(Cpu& cpu, u32 gobj, u32 sense) {
  constexpr u32 self = at::ftPv_SpecialNFw_8010140C;
  rt::Frame frame = rt::frame_enter(cpu, 40);
  rt::Regs& r = cpu.regs;
  const u32 fp = gobj_user_data(cpu, gobj);
  wrap_angle_slot_positive(cpu, fp + spin_angle);
  const f64 prev = f32_at(cpu, fp + prev_spin_angle);
  if (fcmp_equal(r, prev, 0.0)) {
    play_roll_sound<self, 0>(cpu, gobj);
  } else {
    const f64 ref = sense != 0 ? -1.0 : 1.0;
    if (fcmp_equal(r, f32_at(cpu, fp + direction), ref)) {
      if (fcmp_less(r, f32_at(cpu, fp + spin_angle), prev)) play_roll_sound<self, 1>(cpu, gobj);
    } else if (fcmp_greater(r, f32_at(cpu, fp + spin_angle), prev)) {
      play_roll_sound<self, 2>(cpu, gobj);
    }
  }
  copy_f32(cpu, fp + prev_spin_angle, fp + spin_angle);
}

// The entries: the roll's direction from the facing, the start state, the
// set-up, and the speed step of the situation.
template <u32 Self, bool Ground>
void entry(Cpu& cpu, u32 gobj) {
  rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 sa = attrs(cpu, fp);
  copy_f32(cpu, fp + direction, fp + f::facing_dir);
  const u32 state =
      Ground ? by_direction(cpu, fp, kGroundStartR, kGroundStartL) : by_direction(cpu, fp, kAirStartR, kAirStartL);
  change_state<Self>(cpu, gobj, state, 0, 0.0, 1.0);
  for (const u32 v : {script_var3, script_var2, f::script_var1, f::script_var0}) rt::write32(cpu, fp + v, 0);
  call_from<Self, at::ftAnim_8006EBA4>(cpu, {gobj});
  call_from<Self, at::ftPv_SpecialNFw_8010131C>(cpu, {gobj});
  if constexpr (Ground) {
    zero(cpu, fp + self_vel_delta_y);
    zero(cpu, fp + self_vel_y);
    copy_f32(cpu, fp + speed_step, sa + a_ground_speed_step);
  } else {
    copy_f32(cpu, fp + self_vel_delta_y, sa + a_gravity);
    copy_f32(cpu, fp + speed_step, sa + a_air_speed_step);
  }
}

// --- Start, charge, full charge ---

template <u32 Self, bool Ground>
void start_anim(Cpu& cpu, u32 gobj) {
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 fp = gobj_user_data(cpu, gobj);
  zero(cpu, fp + pending_facing);
  if (!sc::animation_ended<Self>(cpu, gobj)) return;
  change_state<Self>(cpu, gobj, Ground ? kGroundLoop : kAirLoop, kStartToCharge, 0.0);
  store_move_callbacks(cpu, fp);
  zero(cpu, fp + f::anim_frame);
  set_fpr(cpu.regs, 1, 0.0);
  call_from<Self, at::ftAnim_SetAnimRate>(cpu, {gobj});
  const f64 v = ppc::fmuls(kCreep, f32_at(cpu, fp + f::facing_dir));
  store_f32(cpu, fp + self_vel_x, v);
  if constexpr (Ground) store_f32(cpu, fp + f::ground_vel, v);
  zero(cpu, fp + self_vel_delta_x);
  if constexpr (Ground) zero(cpu, fp + f::ground_vel_add_a);
  rot_y<Self>(cpu, fp, kHalfPiSingle);
}

// The charge grows each frame up to the maximum (Full: the full-charge
// state, which only holds it there); the ball spins by the charge.
template <u32 Self, u32 FullState, bool Full>
void charge_anim(Cpu& cpu, u32 gobj) {
  rt::Frame frame = rt::frame_enter(cpu, 64);
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 sa = attrs(cpu, fp);
  call_from<Self, at::ftPv_SpecialNFw_8010140C>(cpu, {gobj, 0});
  zero(cpu, fp + pending_facing);
  const f64 charge = power_single<Self>(cpu, 0, fp);
  rt::write32(cpu, fp + power, u32(float_to_int<Self>(cpu, 0, ppc::fadds(charge, attr(cpu, sa, a_charge_step)))));
  const f64 grown = power_single<Self>(cpu, 1, fp);
  if (fcmp_greater_or_equal(cpu.regs, grown, attr(cpu, sa, a_max_charge))) {
    rt::write32(cpu, fp + power, u32(float_to_int<Self>(cpu, 1, attr(cpu, sa, a_max_charge))));
    if constexpr (!Full)
      if (rt::read32(cpu, fp + flash_done) == 0) call_from<Self, at::ftCo_800BFFD0>(cpu, {fp, 5, 0});
    rt::write32(cpu, fp + flash_done, 1);
    if constexpr (!Full) change_state<Self>(cpu, gobj, FullState, kToFull, current_frame(cpu, fp));
  }
  const f64 per_charge = ppc::fmuls(kDegree, attr(cpu, sa, a_charge_spin));
  const f64 k = ppc::fmuls(power_single<Self>(cpu, 2, fp), per_charge);
  const f64 dir = f32_at(cpu, fp + direction);
  store_f32(cpu, fp + spin_angle, ppc::fmadds(dir, k, f32_at(cpu, fp + spin_angle)));
  apply_spin<Self>(cpu, gobj);
  rot_y<Self>(cpu, fp, kHalfPiSingle);
}

// --- The ground roll ---

// The spin per frame: 0.2 times the attribute, times the roll's direction
// (backwards: against it), in double and rounded.
f64 spin_factor(Cpu& cpu, u32 fp, u32 sa, u32 factor, bool backwards) {
  const f64 k1 = ppc::fmul(0.2, attr(cpu, sa, factor));
  const f64 d = f32_at(cpu, fp + direction);
  return ppc::frsp(ppc::fmul(k1, backwards ? ppc::fneg(d) : d));
}

void ftPv_FwSpecialN1_Anim(Cpu& cpu, u32 gobj) {
  constexpr u32 self = at::ftPv_FwSpecialN1_Anim;
  rt::Frame frame = rt::frame_enter(cpu, 112);
  rt::Regs& r = cpu.regs;
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 sa = attrs(cpu, fp);
  call_from<self, at::ftPv_SpecialNFw_8010140C>(cpu, {gobj, 0});
  zero(cpu, fp + pending_facing);
  squash<self>(cpu, gobj, r.gpr[1] + 0x30);
  refresh_hitbox(cpu, gobj);
  call_from<self, at::ftPv_SpecialNFw_80100F94>(cpu, {gobj});
  const f64 a0 = f32_at(cpu, fp + spin_angle);
  const f64 s = ppc::fmuls(kDegree, power_single<self>(cpu, 0, fp));
  const f64 m = spin_factor(cpu, fp, sa, a_roll_spin, false);
  const f64 d = ppc::fmuls(s, m);
  store_f32(cpu, fp + spin_angle, ppc::fadds(a0, d));
  apply_spin<self>(cpu, gobj);
  rt::write32(cpu, fp + time_left, rt::read32(cpu, fp + time_left) - 1);
  if (s32_at(cpu, fp + time_left) < 1) {
    const f64 a1 = f32_at(cpu, fp + spin_angle);
    if (fcmp_greater(r, a1, kHalfPi) && fcmp_less(r, a1, ppc::fmul(kHalfPi, 3.0))) {
      const bool crossed = fcmp_greater(r, d, 0.0) ? fcmp_less(r, a0, kPi) && fcmp_greater(r, a1, kPi)
                                                   : fcmp_greater(r, a0, kPi) && fcmp_less(r, a1, kPi);
      if (crossed) {
        rt::write32(cpu, fp + time_left, 0);
        set_fpr(r, 1, 0.0);
        call_from<self, at::ftPv_SpecialNFw_801010D4>(cpu, {gobj, 0, kStartToCharge});
        return;
      }
    }
  }
  rot_y<self>(cpu, fp, kHalfPiSingle);
}

// --- The ground turn ---

// The pool constants of the turn.
f64 turn_full_turn(Cpu& cpu) { return sda2_f64(cpu, at::turn_full_turn); }
f64 turn_floor(Cpu& cpu) { return sda2_f32(cpu, at::turn_floor); }

void ftPv_FwSpecialNTurn_Anim(Cpu& cpu, u32 gobj) {
  constexpr u32 self = at::ftPv_FwSpecialNTurn_Anim;
  rt::Frame frame = rt::frame_enter(cpu, 80);
  KeptGprs kept(cpu, 27, 0x3C);
  rt::Regs& r = cpu.regs;
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 sa = attrs(cpu, fp);
  call_from<self, at::ftPv_SpecialNFw_8010140C>(cpu, {gobj, 1});
  squash<self>(cpu, gobj, r.gpr[1] + 0x24);
  const f64 scale = sda2_f64(cpu, at::turn_spin_scale);
  const f64 k = ppc::fmul(scale, attr(cpu, sa, a_back_spin));
  const f64 d = f32_at(cpu, fp + direction);
  store_f32(cpu, fp + spin_angle, ppc::frsp(ppc::fmadd(k, ppc::fneg(d), f32_at(cpu, fp + spin_angle))));
  step_angle_slot(
      cpu, fp + spin_angle, [&](f64 v) { return fcmp_less(r, v, turn_floor(cpu)); },
      [&](f64 v) { return ppc::fadd(v, turn_full_turn(cpu)); });
  step_angle_slot(
      cpu, fp + spin_angle, [&](f64 v) { return fcmp_greater(r, v, turn_full_turn(cpu)); },
      [&](f64 v) { return ppc::fsub(v, turn_full_turn(cpu)); });
  set_fpr(r, 1, f32_at(cpu, fp + spin_angle));
  call_from<self, at::ftPartSetRotX>(cpu, {fp, 3});
  rt::write32(cpu, fp + time_left, rt::read32(cpu, fp + time_left) - 1);
  if (s32_at(cpu, fp + time_left) <= 0) {
    rt::write32(cpu, fp + time_left, 0);
    store_f32(cpu, fp + direction, ppc::fneg(f32_at(cpu, fp + direction)));
    set_fpr(r, 1, turn_floor(cpu));
    call_from<self, at::ftPv_SpecialNFw_801010D4>(cpu, {gobj, 0, kStartToCharge});
    return;
  }
  const u32 frames = rt::read32(cpu, fp + turn_frames);
  const u32 period = rt::read32(cpu, sa + a_turn_effect_period);
  if (frames - ppc::divw(frames, period) * period == 0) {
    const u32 angle = r.gpr[1] + 0x30;
    set_fpr(r, 1, ppc::fneg(f32_at(cpu, fp + floor_normal_x)));
    set_fpr(r, 2, f32_at(cpu, fp + floor_normal_y));
    call_from<self, at::atan2f>(cpu);
    store_f32(cpu, angle, r.fpr[1].ps0);
    clear_float_args_flag(cpu);
    call_from<self, at::efSync_Spawn>(cpu, {kTurnEffect, gobj, fp + position, fp + f::facing_dir, angle});
  }
  rt::write32(cpu, fp + turn_frames, rt::read32(cpu, fp + turn_frames) + 1);
  rot_y<self>(cpu, fp, sda2_f32(cpu, at::turn_rot_y));
}

// --- The ground end ---

void ftPv_FwSpecialNEnd_Anim(Cpu& cpu, u32 gobj) {
  constexpr u32 self = at::ftPv_FwSpecialNEnd_Anim;
  rt::Frame frame = rt::frame_enter(cpu, 64);
  const u32 fp = gobj_user_data(cpu, gobj);
  zero(cpu, fp + pending_facing);
  squash<self>(cpu, gobj, cpu.regs.gpr[1] + 0x20);
  if (!sc::animation_ended<self>(cpu, gobj)) return;
  restore_pose<self, 2, 4>(cpu, gobj);
  call_from<self, at::ft_8008A2BC>(cpu, {gobj});
}

// --- The air roll ---

void ftPv_FwSpecialAirN_Anim(Cpu& cpu, u32 gobj) {
  constexpr u32 self = at::ftPv_FwSpecialAirN_Anim;
  rt::Frame frame = rt::frame_enter(cpu, 112);
  rt::Regs& r = cpu.regs;
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 sa = attrs(cpu, fp);
  call_from<self, at::ftPv_SpecialNFw_8010140C>(cpu, {gobj, 0});
  zero(cpu, fp + pending_facing);
  squash<self>(cpu, gobj, r.gpr[1] + 0x30);
  refresh_hitbox(cpu, gobj);
  call_from<self, at::ftPv_SpecialNFw_80100F94>(cpu, {gobj});
  const f64 old = f32_at(cpu, fp + spin_angle);
  const f64 k = spin_factor(cpu, fp, sa, a_roll_spin, false);
  f64 q = ppc::fmuls(kDegree, power_single<self>(cpu, 0, fp));
  q = ppc::fmuls(q, attr(cpu, sa, a_spin_scale));
  const f64 step = ppc::fmuls(k, q);
  store_f32(cpu, fp + spin_angle, ppc::fadds(old, step));
  apply_spin<self>(cpu, gobj);
  rt::write32(cpu, fp + time_left, rt::read32(cpu, fp + time_left) - 1);
  if (s32_at(cpu, fp + time_left) > 0) {
    rot_y<self>(cpu, fp, kHalfPiSingle);
    return;
  }
  if (fcmp_greater(r, f32_at(cpu, fp + spin_angle), kHalfPi) &&
      fcmp_less(r, f32_at(cpu, fp + spin_angle), ppc::fmul(kHalfPi, 3.0))) {
    const f64 now = f32_at(cpu, fp + spin_angle);
    const bool crossed = fcmp_greater(r, step, 0.0) ? fcmp_less(r, old, kPi) && fcmp_greater(r, now, kPi)
                                                    : fcmp_greater(r, old, kPi) && fcmp_less(r, now, kPi);
    if (crossed) {
      rt::write32(cpu, fp + time_left, 0);
      set_fpr(r, 1, 0.0);
      call_from<self, at::ftPv_SpecialNFw_801010D4>(cpu, {gobj, 1, kStartToCharge});
      return;
    }
  }
  const u32 joint = rt::read32(cpu, rt::read32(cpu, fp + f::parts));
  set_joint_euler<self, 2, 4>(cpu, kTexts, joint, 1, kHalfPiSingle, 660);
}

// --- The air turn ---

void ftPv_FwSpecialN_Anim(Cpu& cpu, u32 gobj) {
  constexpr u32 self = at::ftPv_FwSpecialN_Anim;
  rt::Frame frame = rt::frame_enter(cpu, 72);
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 sa = attrs(cpu, fp);
  call_from<self, at::ftPv_SpecialNFw_8010140C>(cpu, {gobj, 1});
  squash<self>(cpu, gobj, cpu.regs.gpr[1] + 0x20);
  const f64 c = attr(cpu, sa, a_spin_scale);
  const f64 m = spin_factor(cpu, fp, sa, a_back_spin, true);
  store_f32(cpu, fp + spin_angle, ppc::fmadds(c, m, f32_at(cpu, fp + spin_angle)));
  apply_spin<self>(cpu, gobj);
  rt::write32(cpu, fp + time_left, rt::read32(cpu, fp + time_left) - 1);
  if (s32_at(cpu, fp + time_left) < 1) {
    rt::write32(cpu, fp + time_left, 0);
    store_f32(cpu, fp + direction, ppc::fneg(f32_at(cpu, fp + direction)));
    set_fpr(cpu.regs, 1, 0.0);
    call_from<self, at::ftPv_SpecialNFw_801010D4>(cpu, {gobj, 0, kStartToCharge});
    return;
  }
  rt::write32(cpu, fp + turn_frames, rt::read32(cpu, fp + turn_frames) + 1);
  rot_y<self>(cpu, fp, kHalfPiSingle);
}

// --- The air end ---

void ftPv_FwSpecialAirNEndR_Anim(Cpu& cpu, u32 gobj) {
  constexpr u32 self = at::ftPv_FwSpecialAirNEndR_Anim;
  rt::Frame frame = rt::frame_enter(cpu, 88);
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 sa = attrs(cpu, fp);
  zero(cpu, fp + pending_facing);
  squash<self>(cpu, gobj, cpu.regs.gpr[1] + 0x24);
  if (!sc::animation_ended<self>(cpu, gobj)) return;
  restore_pose<self, 2, 4>(cpu, gobj);
  if (fcmp_equal(cpu.regs, attr(cpu, sa, a_landing_lag), 0.0)) {
    call_from<self, at::ftCo_Fall_Enter>(cpu, {gobj});
    return;
  }
  set_fpr(cpu.regs, 1, 1.0);
  set_fpr(cpu.regs, 2, ppc::frsp(attr(cpu, sa, a_landing_lag)));
  call_from<self, at::ftCo_80096900>(cpu, {gobj, 1, 0, 1});
}

// --- The hit bounce ---

void ftPv_FwSpecialNHit_Anim(Cpu& cpu, u32 gobj) {
  constexpr u32 self = at::ftPv_FwSpecialNHit_Anim;
  rt::Frame frame = rt::frame_enter(cpu, 80);
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 sa = attrs(cpu, fp);
  squash<self>(cpu, gobj, cpu.regs.gpr[1] + 0x20);
  const f64 s = attr(cpu, sa, a_spin_scale);
  const f64 k = spin_factor(cpu, fp, sa, a_back_spin, true);
  store_f32(cpu, fp + spin_angle, ppc::fmadds(s, k, f32_at(cpu, fp + spin_angle)));
  apply_spin<self>(cpu, gobj);
  rot_y<self>(cpu, fp, kHalfPiSingle);
}

// --- Interrupts ---

// Letting go of the button launches the roll with a speed from the charge
// above the minimum.
template <u32 Self, bool Ground>
void release_input(Cpu& cpu, u32 gobj) {
  rt::Frame frame = rt::frame_enter(cpu, 56);
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 sa = attrs(cpu, fp);
  if ((rt::read32(cpu, fp + f::buttons) & 0x200) != 0) return;
  change_state<Self>(cpu, gobj, Ground ? kRoll : kAirRoll, kRelease, current_frame(cpu, fp));
  store_move_callbacks(cpu, fp);
  call_from<Self, at::ftAnim_8006EBA4>(cpu, {gobj});
  const f64 dir = f32_at(cpu, fp + direction);
  const f64 per = attr(cpu, sa, a_speed_per_power);
  const f64 charge = power_single<Self>(cpu, 0, fp);
  const f64 v = ppc::fmuls(dir, ppc::fmuls(per, ppc::fsubs(charge, attr(cpu, sa, a_min_charge))));
  store_f32(cpu, fp + (Ground ? f::ground_vel : self_vel_x), v);
  rot_y<Self>(cpu, fp, kHalfPiSingle);
  apply_spin<Self>(cpu, gobj);
  call_from<Self, at::ft_PlaySFX>(cpu, {fp, kTurnSound, 127, 64});
}

// The stick pushed against the roll starts the turn.
void ftPv_FwSpecialN1_IASA(Cpu& cpu, u32 gobj) {
  constexpr u32 self = at::ftPv_FwSpecialN1_IASA;
  rt::Frame frame = rt::frame_enter(cpu, 48);
  rt::Regs& r = cpu.regs;
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 sa = attrs(cpu, fp);
  const f64 x = f32_at(cpu, fp + f::lstick_x);
  const f64 push = magnitude(cpu, x);
  if (!fcmp_greater(r, push, attr(cpu, sa, a_turn_stick))) return;
  const f64 w = fcmp_greater(r, x, 0.0) ? 1.0 : -1.0;
  if (fcmp_equal(r, w, f32_at(cpu, fp + direction))) return;
  call_from<self, at::ftColl_8007AFF8>(cpu, {gobj});
  store_f32(cpu, fp + pending_facing, w);
  store_f32(cpu, fp + direction, ppc::fneg(w));
  change_state<self>(cpu, gobj, kTurn, kToFull, f32_at(cpu, fp + f::anim_frame));
  store_move_callbacks(cpu, fp);
  copy_f32(cpu, fp + turn_speed, fp + f::ground_vel);
  store_f32(cpu, fp + speed_step, ppc::fmuls(kTurnSkid, f32_at(cpu, fp + f::ground_vel)));
  rt::write32(cpu, fp + turn_frames, 0);
  apply_spin<self>(cpu, gobj);
  call_from<self, at::ft_PlaySFX>(cpu, {fp, kTurnSound, 127, 64});
}

// --- Physics ---

// The ball creeps in its facing while it curls and charges on the ground.
void charge_phys(Cpu& cpu) {
  const u32 fp = gobj_user_data(cpu, cpu.regs.gpr[3]);
  zero(cpu, fp + f::ground_vel_add_a);
  zero(cpu, fp + f::ground_vel);
  store_f32(cpu, fp + self_vel_x, ppc::fmuls(kCreep, f32_at(cpu, fp + f::facing_dir)));
  zero(cpu, fp + self_vel_y);
  zero(cpu, fp + self_vel_delta_y);
  zero(cpu, fp + self_vel_delta_x);
}

// The ball's own gravity in the air.
template <u32 Self>
void ball_fall(Cpu& cpu, u32 fp, u32 sa) {
  set_fpr(cpu.regs, 1, attr(cpu, sa, a_gravity));
  set_fpr(cpu.regs, 2, attr(cpu, sa, a_fall_speed));
  call_from<Self, at::ftCommon_Fall>(cpu, {fp});
}

template <u32 Self>
void air_fall_phys(Cpu& cpu, u32 gobj) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 fp = gobj_user_data(cpu, gobj);
  ball_fall<Self>(cpu, fp, attrs(cpu, fp));
}

// The power decays; below the baseline the roll ends.
template <u32 Self>
void decay_power(Cpu& cpu, u32 gobj, u32 fp, u32 sa, u32 k, u32 air) {
  const f64 p = power_single<Self>(cpu, k, fp);
  rt::write32(cpu, fp + power, u32(float_to_int<Self>(cpu, 0, ppc::fsubs(p, attr(cpu, sa, a_power_decay)))));
  const f64 decayed = power_single<Self>(cpu, k + 1, fp);
  if (!fcmp_greater(cpu.regs, attr(cpu, sa, a_power_floor), decayed)) return;
  set_fpr(cpu.regs, 1, 0.0);
  call_from<Self, at::ftPv_SpecialNFw_801010D4>(cpu, {gobj, air, kStartToCharge});
}

// The ground roll's speed follows its power and the slope, within two
// limits.
void ftPv_FwSpecialN1_Phys(Cpu& cpu, u32 gobj) {
  constexpr u32 self = at::ftPv_FwSpecialN1_Phys;
  rt::Frame frame = rt::frame_enter(cpu, 64);
  rt::Regs& r = cpu.regs;
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 sa = attrs(cpu, fp);
  const f64 n = f32_at(cpu, fp + floor_normal_x);
  const f64 dir = f32_at(cpu, fp + direction);
  const f64 per = attr(cpu, sa, a_speed_per_power);
  const f64 p = power_single<self>(cpu, 0, fp);
  const f64 v = ppc::fmuls(dir, ppc::fmuls(per, ppc::fsubs(p, attr(cpu, sa, a_power_floor))));
  const f64 slope = ppc::fmuls(v, magnitude(cpu, n));
  const f64 s = ppc::fmuls(attr(cpu, sa, a_slope), slope);
  store_f32(cpu, fp + f::ground_vel, fcmp_greater(r, n, 0.0) ? ppc::fadds(v, s) : ppc::fsubs(v, s));
  for (const u32 limit : {a_speed_limit_1, a_speed_limit_2}) {
    const f64 speed = magnitude_at(cpu, fp + f::ground_vel);
    if (!fcmp_greater(r, speed, attr(cpu, sa, limit))) continue;
    const f64 l = attr(cpu, sa, limit);
    store_f32(cpu, fp + f::ground_vel, fcmp_less(r, f32_at(cpu, fp + f::ground_vel), 0.0) ? ppc::fneg(l) : l);
  }
  store_f32(cpu, fp + roll_speed, magnitude_at(cpu, fp + f::ground_vel));
  zero(cpu, fp + self_vel_delta_y);
  zero(cpu, fp + self_vel_y);
  call_from<self, at::ftCommon_SetSelfMovementFromGroundedMovement>(cpu, {gobj});
  decay_power<self>(cpu, gobj, fp, sa, 1, 0);
}

// The turn's skid: the ground speed changes by the speed step (corrected on
// slopes) until it has reversed far enough to roll on.
void ftPv_FwSpecialNTurn_Phys(Cpu& cpu, u32 gobj) {
  constexpr u32 self = at::ftPv_FwSpecialNTurn_Phys;
  rt::Frame frame = rt::frame_enter(cpu, 48);
  rt::Regs& r = cpu.regs;
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 sa = attrs(cpu, fp);
  call_from<self, at::mpLib_800569EC>(cpu, {rt::read32(cpu, fp + floor_flags)});
  const f64 k = ppc::fmuls(attr(cpu, sa, a_turn_surface), r.fpr[1].ps0);
  const f64 n = f32_at(cpu, fp + floor_normal_x);
  const f64 m = fcmp_less(r, n, 0.0) ? ppc::fneg(f32_at(cpu, fp + floor_normal_x)) : n;
  const f64 t = f32_at(cpu, fp + speed_step);
  const f64 d = ppc::fmuls(attr(cpu, sa, a_slope), ppc::fmuls(t, m));
  const f64 a = fcmp_greater(r, n, 0.0) ? ppc::fadds(t, d) : ppc::fsubs(t, d);
  store_f32(cpu, fp + f::ground_vel, ppc::fmadds(k, a, f32_at(cpu, fp + f::ground_vel)));
  zero(cpu, fp + self_vel_delta_y);
  zero(cpu, fp + self_vel_y);
  call_from<self, at::ftCommon_SetSelfMovementFromGroundedMovement>(cpu, {gobj});
  const f64 ts = f32_at(cpu, fp + turn_speed);
  const f64 v = f32_at(cpu, fp + f::ground_vel);
  const bool was_right = fcmp_greater(r, ts, 0.0);
  const bool reversed = was_right ? fcmp_less(r, v, 0.0) : fcmp_greater(r, v, 0.0);
  if (reversed) {
    const f64 th = magnitude(cpu, ppc::fmuls(ts, attr(cpu, sa, a_turn_resume)));
    if (fcmp_greater_or_equal(r, magnitude(cpu, v), th)) {
      rt::write32(cpu, fp + f::cb_leave_state, at::fn_80100F60);
      change_state<self>(cpu, gobj, kRoll, was_right ? 0x02040010 : 0x02040012, current_frame(cpu, fp));
      store_move_callbacks(cpu, fp);
      const f64 p = f32_at(cpu, fp + pending_facing);
      if (!fcmp_equal(r, p, 0.0)) {
        store_f32(cpu, fp + f::facing_dir, ppc::frsp(p));
        store_f32(cpu, fp + direction, ppc::frsp(p));
      }
      zero(cpu, fp + pending_facing);
      rt::write32(cpu, fp + rehit_timer, 0);
    }
  }
  rot_y<self>(cpu, fp, kHalfPiSingle);
  apply_spin<self>(cpu, gobj);
}

void ftPv_FwSpecialNEnd_Phys(Cpu& cpu, u32 gobj) {
  constexpr u32 self = at::ftPv_FwSpecialNEnd_Phys;
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 fp = gobj_user_data(cpu, gobj);
  set_fpr(cpu.regs, 1, f32_at(cpu, fp + ground_decel));
  call_from<self, at::ftCommon_CalcGroundAccel_Deaccel>(cpu, {fp});
  call_from<self, at::ftCommon_SetSelfMovementFromGroundedMovement>(cpu, {gobj});
}

// The air roll's speed from its power, with friction down to a floor speed,
// under the ball's gravity.
void ftPv_FwSpecialAirN_Phys(Cpu& cpu, u32 gobj) {
  constexpr u32 self = at::ftPv_FwSpecialAirN_Phys;
  rt::Frame frame = rt::frame_enter(cpu, 72);
  rt::Regs& r = cpu.regs;
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 sa = attrs(cpu, fp);
  const f64 d = f32_at(cpu, fp + direction);
  const f64 per = attr(cpu, sa, a_speed_per_power);
  const f64 p = power_single<self>(cpu, 0, fp);
  store_f32(cpu, fp + self_vel_x, ppc::fmuls(d, ppc::fmuls(per, ppc::fsubs(p, attr(cpu, sa, a_power_floor)))));
  const bool moving_right = fcmp_greater(r, f32_at(cpu, fp + self_vel_x), 0.0);
  const f64 friction = moving_right ? attr(cpu, sa, a_air_friction) : ppc::fneg(attr(cpu, sa, a_air_friction));
  store_f32(cpu, fp + self_vel_x, ppc::fsubs(f32_at(cpu, fp + self_vel_x), friction));
  const f64 m = magnitude_at(cpu, fp + self_vel_x);
  const f64 floor = attr(cpu, sa, a_air_min_speed);
  if (fcmp_less(r, m, floor))
    store_f32(cpu, fp + self_vel_x, fcmp_less(r, f32_at(cpu, fp + self_vel_x), 0.0) ? ppc::fneg(floor) : floor);
  store_f32(cpu, fp + roll_speed, magnitude_at(cpu, fp + self_vel_x));
  ball_fall<self>(cpu, fp, sa);
  decay_power<self>(cpu, gobj, fp, sa, 1, 1);
}

// The air turn slows to a floor speed and falls.
void ftPv_FwSpecialN_Phys(Cpu& cpu, u32 gobj) {
  constexpr u32 self = at::ftPv_FwSpecialN_Phys;
  rt::Frame frame = rt::frame_enter(cpu, 32);
  rt::Regs& r = cpu.regs;
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 sa = attrs(cpu, fp);
  const f64 decel = fcmp_greater(r, f32_at(cpu, fp + self_vel_x), 0.0) ? attr(cpu, sa, a_air_friction)
                                                                       : ppc::fneg(attr(cpu, sa, a_air_friction));
  store_f32(cpu, fp + self_vel_x, ppc::fsubs(f32_at(cpu, fp + self_vel_x), decel));
  const f64 speed = magnitude_at(cpu, fp + self_vel_x);
  if (fcmp_less(r, speed, attr(cpu, sa, a_air_min_speed))) {
    const f64 floor = attr(cpu, sa, a_air_min_speed);
    store_f32(cpu, fp + self_vel_x, fcmp_less(r, f32_at(cpu, fp + self_vel_x), 0.0) ? ppc::fneg(floor) : floor);
  }
  ball_fall<self>(cpu, fp, sa);
  rot_y<self>(cpu, fp, kHalfPiSingle);
  apply_spin<self>(cpu, gobj);
}

void ftPv_FwSpecialNHit_Phys(Cpu& cpu, u32 gobj) {
  constexpr u32 self = at::ftPv_FwSpecialNHit_Phys;
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 sa = attrs(cpu, fp);
  const f64 v = f32_at(cpu, fp + self_vel_y);
  if (fcmp_less_or_equal(cpu.regs, v, ppc::fneg(attr(cpu, sa, a_fall_speed))))
    call_from<self, at::ftCommon_CalcSelfAccel_Drift>(cpu, {fp});
  ball_fall<self>(cpu, fp, sa);
}

// --- Collision ---

// The start states switch between ground and air keeping the frame, the
// pair member by the roll's direction.
template <u32 Self, bool Ground>
void start_collision(Cpu& cpu, u32 gobj) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 fp = gobj_user_data(cpu, gobj);
  if constexpr (Ground) {
    if (call_from<Self, at::ft_80082708>(cpu, {gobj}) != 0) return;
    call_from<Self, at::ftCommon_8007D5D4>(cpu, {fp});
  } else {
    if (call_from<Self, at::ft_80081D0C>(cpu, {gobj}) == 0) return;
    call_from<Self, at::ftCommon_8007D7FC>(cpu, {fp});
  }
  const u32 state =
      Ground ? by_direction(cpu, fp, kAirStartR, kAirStartL) : by_direction(cpu, fp, kGroundStartR, kGroundStartL);
  change_state<Self>(cpu, gobj, state, kKeepFrame, current_frame(cpu, fp), 1.0);
  store_move_callbacks(cpu, fp);
}

template <u32 Self, bool Ground, u32 Twin>
void charge_collision(Cpu& cpu, u32 gobj) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 fp = gobj_user_data(cpu, gobj);
  if constexpr (Ground) {
    if (call_from<Self, at::ft_80082708>(cpu, {gobj}) != 0) return;
    call_from<Self, at::ftCommon_8007D5D4>(cpu, {fp});
  } else {
    if (call_from<Self, at::ft_80081D0C>(cpu, {gobj}) == 0) return;
    call_from<Self, at::ftCommon_8007D7FC>(cpu, {fp});
  }
  change_state<Self>(cpu, gobj, Twin, kRelease, current_frame(cpu, fp));
  store_move_callbacks(cpu, fp);
  apply_spin<Self>(cpu, gobj);
  rot_y<Self>(cpu, fp, kHalfPiSingle);
}

// The ground roll: a wall bounce, then the air roll once the floor is gone.
void ftPv_FwSpecialN1_Coll(Cpu& cpu, u32 gobj) {
  constexpr u32 self = at::ftPv_FwSpecialN1_Coll;
  rt::Frame frame = rt::frame_enter(cpu, 120);
  rt::Regs& r = cpu.regs;
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 sa = attrs(cpu, fp);
  const u32 on_floor = call_from<self, at::ft_80082888>(cpu, {gobj, at::ftPv_Init_803CB758});
  const u32 sp = r.gpr[1];
  if (wall_bounce<self>(cpu, gobj, fp, sa, sp + 0x40, sp + 0x3C, sp + 0x30, sp + 0x2C)) {
    const f64 w = attr(cpu, sa, a_wall_factor);
    store_f32(cpu, fp + f::ground_vel, ppc::fmuls(ppc::fneg(f32_at(cpu, fp + f::ground_vel)), w));
    store_f32(cpu, fp + self_vel_x, reversed_speed(cpu, fp + self_vel_x, sa));
    store_f32(cpu, fp + direction, fcmp_greater(r, f32_at(cpu, fp + f::ground_vel), 0.0) ? 1.0 : -1.0);
    rot_y<self, 0>(cpu, fp, kHalfPiSingle);
  }
  if (on_floor != 0) return;
  call_from<self, at::ftCommon_8007D5D4>(cpu, {fp});
  change_state<self>(cpu, gobj, kAirRoll, kRollToAir, f32_at(cpu, fp + f::anim_frame));
  store_move_callbacks(cpu, fp);
  apply_spin<self>(cpu, gobj);
  rot_y<self, 1>(cpu, fp, kHalfPiSingle);
  copy_f32(cpu, fp + speed_step, sa + a_air_speed_step);
}

// The turn takes the ground step of fast rolls above a speed, and goes on
// as the air turn once the floor is gone.
void ftPv_FwSpecialNTurn_Coll(Cpu& cpu, u32 gobj) {
  constexpr u32 self = at::ftPv_FwSpecialNTurn_Coll;
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 sa = attrs(cpu, fp);
  const f64 speed = magnitude_at(cpu, fp + f::ground_vel);
  const bool fast = fcmp_greater(cpu.regs, speed, attr(cpu, sa, a_turn_fast_speed));
  const u32 c = fast ? call_from<self, at::ft_80082888>(cpu, {gobj, at::ftPv_Init_803CB758})
                     : call_from<self, at::ft_80082978>(cpu, {gobj, at::ftPv_Init_803CB758});
  if (c != 0) return;
  call_from<self, at::ftCommon_8007D5D4>(cpu, {fp});
  change_state<self>(cpu, gobj, kAirTurn, kKeepFrame, current_frame(cpu, fp));
  store_move_callbacks(cpu, fp);
}

void ftPv_FwSpecialNEnd_Coll(Cpu& cpu, u32 gobj) {
  constexpr u32 self = at::ftPv_FwSpecialNEnd_Coll;
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 fp = gobj_user_data(cpu, gobj);
  if (call_from<self, at::ft_80082708>(cpu, {gobj}) != 0) return;
  call_from<self, at::ftCommon_8007D5D4>(cpu, {fp});
  set_fpr(cpu.regs, 1, f32_at(cpu, fp + f::anim_frame));
  call_from<self, at::ftPv_SpecialNFw_801010D4>(cpu, {gobj, 1, kKeepFrame});
}

// The air roll: a wall bounce; on the floor a landing into the ground roll
// when slow, else a bounce that may take the stick's direction; off the
// floor, the ledge.
void ftPv_FwSpecialAirN_Coll(Cpu& cpu, u32 gobj) {
  constexpr u32 self = at::ftPv_FwSpecialAirN_Coll;
  rt::Frame frame = rt::frame_enter(cpu, 136);
  rt::Regs& r = cpu.regs;
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 sa = attrs(cpu, fp);
  const u32 side = is_right(cpu, fp) ? 1u : u32(-1);
  const u32 touched = call_from<self, at::ft_8008239C>(cpu, {gobj, side, at::ftPv_Init_803CB758});
  const u32 sp = r.gpr[1];
  if (wall_bounce<self>(cpu, gobj, fp, sa, sp + 0x50, sp + 0x4C, sp + 0x40, sp + 0x3C)) {
    store_f32(cpu, fp + self_vel_x, reversed_speed(cpu, fp + self_vel_x, sa));
    store_f32(cpu, fp + direction, ppc::fneg(f32_at(cpu, fp + direction)));
  }
  if (touched != 0) {
    const f64 y = fmuls_at(cpu, fp + self_vel_y, sa + a_bounce_factor);
    const f64 rebound = fmuls_at(cpu, fp + self_vel_y, sa + a_bounce_factor);
    const f64 v = fcmp_less(r, y, 0.0) ? ppc::fneg(rebound) : rebound;
    store_f32(cpu, fp + self_vel_y, v);
    if (fcmp_less(r, v, attr(cpu, sa, a_landing_speed))) {
      call_from<self, at::ftCommon_8007D7FC>(cpu, {fp});
      change_state<self>(cpu, gobj, kRoll, kRollToAir, f32_at(cpu, fp + f::anim_frame));
      const u32 rp = gobj_user_data(cpu, gobj);
      store_move_callbacks(cpu, rp);
      const f64 speed = fmuls_at(cpu, rp + roll_speed, rp + direction);
      store_f32(cpu, rp + f::ground_vel, speed);
      store_f32(cpu, rp + self_vel_x, speed);
      zero(cpu, rp + self_vel_z);
      zero(cpu, rp + self_vel_y);
      apply_spin<self, 0>(cpu, gobj);
      rot_y<self, 1>(cpu, rp, kHalfPiSingle);
      set_fpr(r, 1, ppc::frsp(ppc::fneg(f32_at(cpu, rp + floor_normal_x))));
      set_fpr(r, 2, f32_at(cpu, rp + floor_normal_y));
      call_from<self, at::atan2f, 2>(cpu);
      clear_float_args_flag(cpu);
      call_from<self, at::efSync_Spawn, 2>(cpu, {kTurnEffect, gobj, rp + position, rp + direction, rp + spin_angle});
      copy_f32(cpu, rp + speed_step, sa + a_ground_speed_step);
      rt::write32(cpu, rp + squash_step, 0);
      return;
    }
    const f64 s = magnitude_at(cpu, fp + f::lstick_x);
    if (fcmp_greater(r, s, attr(cpu, sa, a_turn_stick))) {
      store_f32(cpu, fp + direction, fcmp_greater(r, f32_at(cpu, fp + f::lstick_x), 0.0) ? 1.0 : -1.0);
      const f64 speed = fmuls_at(cpu, fp + roll_speed, fp + direction);
      store_f32(cpu, fp + f::ground_vel, speed);
      store_f32(cpu, fp + self_vel_x, speed);
      rot_y<self, 0>(cpu, fp, kHalfPiSingle);
    }
    apply_spin<self, 1>(cpu, gobj);
    rt::write32(cpu, fp + squash_step, 0);
    return;
  }
  if (call_from<self, at::ftCliffCommon_80081298>(cpu, {gobj}) == 0) return;
  restore_pose<self, 0, 0, 2>(cpu, gobj);
  call_from<self, at::ftCliffCommon_80081370>(cpu, {gobj});
}

// The air turn lands into the ground turn.
void ftPv_FwSpecialN_Coll(Cpu& cpu, u32 gobj) {
  constexpr u32 self = at::ftPv_FwSpecialN_Coll;
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 fp = gobj_user_data(cpu, gobj);
  if (call_from<self, at::ft_800824A0>(cpu, {gobj, at::ftPv_Init_803CB758}) == 0) return;
  call_from<self, at::ftCommon_8007D7FC>(cpu, {fp});
  change_state<self>(cpu, gobj, kTurn, kKeepFrame, f32_at(cpu, fp + f::anim_frame));
  store_move_callbacks(cpu, fp);
  copy_f32(cpu, fp + f::ground_vel, fp + self_vel_x);
  zero(cpu, fp + self_vel_z);
  zero(cpu, fp + self_vel_y);
}

void ftPv_FwSpecialAirNEndR_Coll(Cpu& cpu, u32 gobj) {
  constexpr u32 self = at::ftPv_FwSpecialAirNEndR_Coll;
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 fp = gobj_user_data(cpu, gobj);
  if (call_from<self, at::ft_80081D0C>(cpu, {gobj}) == 0) return;
  call_from<self, at::ftCommon_8007D7FC>(cpu, {fp});
  set_fpr(cpu.regs, 1, current_frame(cpu, fp));
  call_from<self, at::ftPv_SpecialNFw_801010D4>(cpu, {gobj, 0, kKeepFrame});
}

// The hit bounce lands: the pose back, then the stand or the special
// landing.
void ftPv_FwSpecialNHit_Coll(Cpu& cpu, u32 gobj) {
  constexpr u32 self = at::ftPv_FwSpecialNHit_Coll;
  rt::Frame frame = rt::frame_enter(cpu, 56);
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 sa = attrs(cpu, fp);
  if (call_from<self, at::ft_800824A0>(cpu, {gobj, at::ftPv_Init_803CB758}) == 0) return;
  restore_pose<self, 0, 0>(cpu, gobj);
  call_from<self, at::ftCommon_8007D7FC>(cpu, {fp});
  if (fcmp_equal(cpu.regs, attr(cpu, sa, a_landing_lag), 0.0)) {
    call_from<self, at::ft_8008A2BC>(cpu, {gobj});
    return;
  }
  set_fpr(cpu.regs, 1, attr(cpu, sa, a_landing_lag));
  call_from<self, at::ftCo_LandingFallSpecial_Enter>(cpu, {gobj, 0});
}

// The roll reversed whole: part 0 turned to the facing, every speed, angle
// and direction of the roll negated.
void fn_80105978(Cpu& cpu, u32 gobj) {
  constexpr u32 self = at::fn_80105978;
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 fp = gobj_user_data(cpu, gobj);
  rot_y<self>(cpu, fp, ppc::frsp(ppc::fmul(kHalfPi, f32_at(cpu, fp + f::facing_dir))));
  for (const u32 off : {self_vel_x, f::ground_vel, f::ground_vel_add_a, turn_speed, spin_angle, roll_speed, speed_step,
                        pending_facing, direction, prev_spin_angle})
    store_f32(cpu, fp + off, ppc::fneg(f32_at(cpu, fp + off)));
}

namespace rk = rt::return_kind;

constexpr Port kPorts[] = {
    {at::fn_80100E0C, be::r3<fn_80100E0C>, rk::none},
    {at::fn_80100F60, one_call::attack_bookkeeping, rk::none},
    {at::ftPv_SpecialNFw_80100F94, be::r3<ftPv_SpecialNFw_80100F94>, rk::none},
    {at::ftPv_SpecialNFw_801010D4, ftPv_SpecialNFw_801010D4, rk::none},
    {at::ftPv_SpecialNFw_8010131C, be::r3<ftPv_SpecialNFw_8010131C>, rk::none},
    {at::ftPv_SpecialNFw_8010140C, be::r3_r4<ftPv_SpecialNFw_8010140C>, rk::none},
    {at::ftPv_SpecialNFw_80101560, be::r3<entry<at::ftPv_SpecialNFw_80101560, true>>, rk::none},
    {at::ftPv_SpecialNFw_80101618, be::r3<entry<at::ftPv_SpecialNFw_80101618, false>>, rk::none},
    {at::ftPv_FwSpecialNStart_Anim, be::r3<start_anim<at::ftPv_FwSpecialNStart_Anim, true>>, rk::none},
    {at::ftPv_FwSpecialNLoop_Anim, be::r3<charge_anim<at::ftPv_FwSpecialNLoop_Anim, kGroundFull, false>>, rk::none},
    {at::ftPv_FwSpecialNFull_Anim, be::r3<charge_anim<at::ftPv_FwSpecialNFull_Anim, kGroundFull, true>>, rk::none},
    {at::ftPv_FwSpecialN1_Anim, be::r3<ftPv_FwSpecialN1_Anim>, rk::none},
    {at::ftPv_FwSpecialNTurn_Anim, be::r3<ftPv_FwSpecialNTurn_Anim>, rk::none},
    {at::ftPv_FwSpecialNEnd_Anim, be::r3<ftPv_FwSpecialNEnd_Anim>, rk::none},
    {at::ftPv_FwSpecialAirNStart_Anim, be::r3<start_anim<at::ftPv_FwSpecialAirNStart_Anim, false>>, rk::none},
    {at::ftPv_FwSpecialAirNLoop_Anim, be::r3<charge_anim<at::ftPv_FwSpecialAirNLoop_Anim, kAirFull, false>>, rk::none},
    {at::ftPv_FwSpecialAirNFull_Anim, be::r3<charge_anim<at::ftPv_FwSpecialAirNFull_Anim, kAirFull, true>>, rk::none},
    {at::ftPv_FwSpecialAirN_Anim, be::r3<ftPv_FwSpecialAirN_Anim>, rk::none},
    {at::ftPv_FwSpecialN_Anim, be::r3<ftPv_FwSpecialN_Anim>, rk::none},
    {at::ftPv_FwSpecialAirNEndR_Anim, be::r3<ftPv_FwSpecialAirNEndR_Anim>, rk::none},
    {at::ftPv_FwSpecialNHit_Anim, be::r3<ftPv_FwSpecialNHit_Anim>, rk::none},
    {at::ftPv_FwSpecialNStart_IASA, rt::empty_port, rk::none},
    {at::ftPv_FwSpecialNLoop_IASA, be::r3<release_input<at::ftPv_FwSpecialNLoop_IASA, true>>, rk::none},
    {at::ftPv_FwSpecialNFull_IASA, be::r3<release_input<at::ftPv_FwSpecialNFull_IASA, true>>, rk::none},
    {at::ftPv_FwSpecialN1_IASA, be::r3<ftPv_FwSpecialN1_IASA>, rk::none},
    {at::ftPv_FwSpecialNTurn_IASA, rt::empty_port, rk::none},
    {at::ftPv_FwSpecialNEnd_IASA, rt::empty_port, rk::none},
    {at::ftPv_FwSpecialAirNStart_IASA, rt::empty_port, rk::none},
    {at::ftPv_FwSpecialAirNLoop_IASA, be::r3<release_input<at::ftPv_FwSpecialAirNLoop_IASA, false>>, rk::none},
    {at::ftPv_FwSpecialAirNFull_IASA, be::r3<release_input<at::ftPv_FwSpecialAirNFull_IASA, false>>, rk::none},
    {at::ftPv_FwSpecialAirN_IASA, rt::empty_port, rk::none},
    {at::ftPv_FwSpecialN_IASA, rt::empty_port, rk::none},
    {at::ftPv_FwSpecialAirNEndR_IASA, rt::empty_port, rk::none},
    {at::ftPv_FwSpecialNHit_IASA, rt::empty_port, rk::none},
    {at::ftPv_FwSpecialNStart_Phys, charge_phys, rk::none},
    {at::ftPv_FwSpecialNLoop_Phys, charge_phys, rk::none},
    {at::ftPv_FwSpecialNFull_Phys, charge_phys, rk::none},
    {at::ftPv_FwSpecialN1_Phys, be::r3<ftPv_FwSpecialN1_Phys>, rk::none},
    {at::ftPv_FwSpecialNTurn_Phys, be::r3<ftPv_FwSpecialNTurn_Phys>, rk::none},
    {at::ftPv_FwSpecialNEnd_Phys, be::r3<ftPv_FwSpecialNEnd_Phys>, rk::none},
    {at::ftPv_FwSpecialAirNStart_Phys, be::r3<air_fall_phys<at::ftPv_FwSpecialAirNStart_Phys>>, rk::none},
    {at::ftPv_FwSpecialAirNLoop_Phys, be::r3<air_fall_phys<at::ftPv_FwSpecialAirNLoop_Phys>>, rk::none},
    {at::ftPv_FwSpecialAirNFull_Phys, be::r3<air_fall_phys<at::ftPv_FwSpecialAirNFull_Phys>>, rk::none},
    {at::ftPv_FwSpecialAirN_Phys, be::r3<ftPv_FwSpecialAirN_Phys>, rk::none},
    {at::ftPv_FwSpecialN_Phys, be::r3<ftPv_FwSpecialN_Phys>, rk::none},
    {at::ftPv_FwSpecialAirNEndR_Phys, be::r3<air_fall_phys<at::ftPv_FwSpecialAirNEndR_Phys>>, rk::none},
    {at::ftPv_FwSpecialNHit_Phys, be::r3<ftPv_FwSpecialNHit_Phys>, rk::none},
    {at::ftPv_FwSpecialNStart_Coll, be::r3<start_collision<at::ftPv_FwSpecialNStart_Coll, true>>, rk::none},
    {at::ftPv_FwSpecialNLoop_Coll, be::r3<charge_collision<at::ftPv_FwSpecialNLoop_Coll, true, kAirLoop>>, rk::none},
    {at::ftPv_FwSpecialNFull_Coll, be::r3<charge_collision<at::ftPv_FwSpecialNFull_Coll, true, kAirFull>>, rk::none},
    {at::ftPv_FwSpecialN1_Coll, be::r3<ftPv_FwSpecialN1_Coll>, rk::none},
    {at::ftPv_FwSpecialNTurn_Coll, be::r3<ftPv_FwSpecialNTurn_Coll>, rk::none},
    {at::ftPv_FwSpecialNEnd_Coll, be::r3<ftPv_FwSpecialNEnd_Coll>, rk::none},
    {at::ftPv_FwSpecialAirNStart_Coll, be::r3<start_collision<at::ftPv_FwSpecialAirNStart_Coll, false>>, rk::none},
    {at::ftPv_FwSpecialAirNLoop_Coll, be::r3<charge_collision<at::ftPv_FwSpecialAirNLoop_Coll, false, kGroundLoop>>,
     rk::none},
    {at::ftPv_FwSpecialAirNFull_Coll, be::r3<charge_collision<at::ftPv_FwSpecialAirNFull_Coll, false, kGroundFull>>,
     rk::none},
    {at::ftPv_FwSpecialAirN_Coll, be::r3<ftPv_FwSpecialAirN_Coll>, rk::none},
    {at::ftPv_FwSpecialN_Coll, be::r3<ftPv_FwSpecialN_Coll>, rk::none},
    {at::ftPv_FwSpecialAirNEndR_Coll, be::r3<ftPv_FwSpecialAirNEndR_Coll>, rk::none},
    {at::ftPv_FwSpecialNHit_Coll, be::r3<ftPv_FwSpecialNHit_Coll>, rk::none},
    {at::fn_80105978, be::r3<fn_80105978>, rk::none},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftPuvel_ftpuvelspecialfennow
