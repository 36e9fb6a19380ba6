/*
 * Runs a charge-and-roll move on a fighter record in guest memory, with separate animation, input,
 * physics and collision steps for its states. The entry sets the direction and the start state and
 * has the move's words initialised; charging then raises the power, and releasing the button turns
 * it into a roll. From there the power drives both speed and spin and decays in the physics steps,
 * while a timer counts down in the animation steps; either can end the roll through the one end
 * routine. Direction, the way the ball rolls, is kept apart from the facing, which is brought in
 * line with it when a turn or the roll ends. Collision steps swap ground states for their air
 * twins and back without initialising again, so power, time and spin carry over.
 */
#pragma once
// The rolling charge that two fighter kinds share as one guest shape (the
// roller's own neutral special and the copying kind's copy of it): the curl
// and charge on the spot, the roll on the ground and through the air with
// its power, time, spin and squash, the turns, the wall and hit bounces, the
// ends, and the callbacks the move installs in the fighter. Each kind's unit
// gives a layout L: where the move's attributes and saved scale lie, its
// first state id, the addresses of its own guest functions and data, the
// stack places of its locals, the numbers of the call sites its inline copies
// take and the clean-up hooks it installs. Self is the
// guest function a step runs for, for the return addresses of its calls.
#include "game/guest_data.h"
#include "game/records/fighter.h"
#include "game/records/tul_jobj.h"
#include "game/shared/angle_wrap.h"
#include "game/shared/call_blocks.h"
#include "game/shared/conversion_slots.h"
#include "game/shared/float_compare.h"
#include "game/shared/fpr_value.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"
#include "game/shared/inline_joint_steps.h"
#include "game/shared/saved_registers.h"
#include "game/shared/state_callbacks.h"
#include "game/shared/word_copy.h"
#include "ppc/fp.h"
#include "rt/frame.h"

namespace korv::game::rolling_charge {

namespace at {
inline constexpr u32 atan2f = 0x80022C30;
inline constexpr u32 Camera_RequestQuake = 0x80030E44;
inline constexpr u32 mpLib_800569EC = 0x800569EC;
inline constexpr u32 efSync_Spawn = 0x8005FDDC;
inline constexpr u32 ftAnim_8006EBA4 = 0x8006EBA4;
inline constexpr u32 ftAnim_SetAnimRate = 0x8006F190;
inline constexpr u32 ftPartSetRotX = 0x8007592C;
inline constexpr u32 ftPartSetRotY = 0x80075AF0;
inline constexpr u32 ftColl_8007ABD0 = 0x8007ABD0;
inline constexpr u32 ftColl_8007AFF8 = 0x8007AFF8;
inline constexpr u32 ftCommon_SetSelfMovementFromGroundedMovement = 0x8007CB74;
inline constexpr u32 ftCommon_CalcSelfAccel_Drift = 0x8007D268;
inline constexpr u32 ftCommon_Fall = 0x8007D494;
inline constexpr u32 ftCommon_8007D5D4 = 0x8007D5D4;
inline constexpr u32 ftCommon_8007D7FC = 0x8007D7FC;
inline constexpr u32 ftCommon_8007EBAC = 0x8007EBAC;
inline constexpr u32 ftCliffCommon_80081298 = 0x80081298;
inline constexpr u32 ftCliffCommon_80081370 = 0x80081370;
inline constexpr u32 ft_80081D0C = 0x80081D0C;
inline constexpr u32 ft_8008239C = 0x8008239C;
inline constexpr u32 ft_800824A0 = 0x800824A0;
inline constexpr u32 ft_80082708 = 0x80082708;
inline constexpr u32 ft_80082888 = 0x80082888;
inline constexpr u32 ft_80082978 = 0x80082978;
inline constexpr u32 ft_PlaySFX = 0x80088148;
inline constexpr u32 ft_80088510 = 0x80088510;
inline constexpr u32 ft_8008A2BC = 0x8008A2BC;
inline constexpr u32 ftCo_80096900 = 0x80096900;
inline constexpr u32 ftCo_800BFFAC = 0x800BFFAC;
inline constexpr u32 ftCo_800BFFD0 = 0x800BFFD0;
inline constexpr u32 ftCo_Fall_Enter = 0x800CC730;
inline constexpr u32 ftCo_LandingFallSpecial_Enter = 0x800D5CB0;
}  // namespace at

// A stack place pair of the wall impact: the contact point and the angle.
struct WallLocals {
  // Both are offsets from r1 into the frame of the collision step that is running. The position
  // takes 12 bytes and the angle one single.
  u32 position;
  u32 angle;
};

// The move's state ids, from the layout's first.
enum State : u32 {
  // The order is part of the guest's numbering. Each ground state from kGroundStartR to kEndL has
  // its air twin eight places on, and hit_hook's mask test depends on that distance between kRoll,
  // kTurn and their twins.
  kGroundStartR,
  kGroundStartL,
  kGroundLoop,
  kGroundFull,
  kRoll,
  kTurn,
  kEndR,
  kEndL,
  kAirStartR,
  kAirStartL,
  kAirLoop,
  kAirFull,
  kAirRoll,
  kAirTurn,
  kAirEndR,
  kAirEndL,
  kHitBounce,
};

// Flag words for the state changes, each named after one use only. kStartToCharge also goes with
// the end of a roll, kToFull with the turn and the hit bounce, kRelease with a charge that moves
// between ground and air, and kRollToAir with the landing back into the ground roll. A changed
// value reaches all of those.
inline constexpr u32 kStartToCharge = 0x00040012, kToFull = 0x0C4C0292, kRelease = 0x00041092;
inline constexpr u32 kKeepFrame = 0x0C4C5092, kRollToAir = 0x0C4C509A;
inline constexpr u32 kWallEffect = 1030, kDustEffect = 1023;
inline constexpr u32 kHitSound = 250070, kTurnSound = 250073, kRollSoundGround = 250064, kRollSoundAir = 250067;

inline constexpr f64 kPi = 3.141592653589793;
// The two forms of pi/2 are not interchangeable. This one enters double products that are rounded
// afterwards, and the window test of spin_passes_pi; the single form below is handed on as an
// argument as it is.
inline constexpr f64 kHalfPi = kPi / 2.0;
inline constexpr f64 kHalfPiSingle = 1.5707963705062866;  // pi/2 rounded to single
inline constexpr f64 kDegree = 0.01745329238474369;       // pi/180 as a single
inline constexpr f64 kCreep = 9.999999747378752e-05;      // 0.0001 as a single
inline constexpr f64 kTurnSkid = -0.05000000074505806;    // -0.05 as a single

// Holds nothing itself: the members are static and work on guest memory. Offsets named a_... are
// added to sa, the attribute block returned by attrs, and the others to fp, the fighter record.
// Both bases are plain u32, so the compiler does not notice when they are mixed up.
template <class L>
struct Move {
  // The move's attributes, from the layout's block.
  static constexpr u32 a_roll_time = L::attrs_base + 0x34;      // s32
  static constexpr u32 a_hit_time_cost = L::attrs_base + 0x38;  // s32
  static constexpr u32 a_gravity = L::attrs_base + 0x3C;
  static constexpr u32 a_fall_speed = L::attrs_base + 0x40;
  static constexpr u32 a_ground_speed_step = L::attrs_base + 0x44;
  // The ground roll applies both limits one after the other, so the lower one decides.
  static constexpr u32 a_speed_limit_1 = L::attrs_base + 0x4C;
  static constexpr u32 a_speed_limit_2 = L::attrs_base + 0x50;
  static constexpr u32 a_air_speed_step = L::attrs_base + 0x54;
  static constexpr u32 a_air_friction = L::attrs_base + 0x58;
  static constexpr u32 a_air_min_speed = L::attrs_base + 0x5C;
  // The smallest stick push that counts, for starting the ground turn as well as for picking a
  // direction when the ball bounces off the floor.
  static constexpr u32 a_turn_stick = L::attrs_base + 0x68;
  // The spin attribute of the turns and the hit bounce, where the ball spins against its
  // direction; a_roll_spin serves the two rolls.
  static constexpr u32 a_back_spin = L::attrs_base + 0x6C;
  static constexpr u32 a_turn_effect_period = L::attrs_base + 0x70;  // s32
  static constexpr u32 a_turn_fast_speed = L::attrs_base + 0x74;
  static constexpr u32 a_bounce_factor = L::attrs_base + 0x78;
  static constexpr u32 a_landing_speed = L::attrs_base + 0x7C;
  static constexpr u32 a_damage_base = L::attrs_base + 0x80;
  static constexpr u32 a_damage_per_speed = L::attrs_base + 0x84;
  static constexpr u32 a_hit_speed_factor = L::attrs_base + 0x88;
  static constexpr u32 a_hit_rise = L::attrs_base + 0x8C;
  static constexpr u32 a_end_speed_x = L::attrs_base + 0x90;
  static constexpr u32 a_end_speed_y = L::attrs_base + 0x94;
  static constexpr u32 a_roll_spin = L::attrs_base + 0x98;
  static constexpr u32 a_hit_refresh = L::attrs_base + 0x9C;  // s32
  // The power that init starts from, and also the amount taken off the charge when the launch
  // speed is worked out.
  static constexpr u32 a_min_charge = L::attrs_base + 0xA0;
  static constexpr u32 a_max_charge = L::attrs_base + 0xA4;
  static constexpr u32 a_charge_step = L::attrs_base + 0xA8;
  static constexpr u32 a_charge_spin = L::attrs_base + 0xAC;
  static constexpr u32 a_power_decay = L::attrs_base + 0xB4;
  // Has two uses that belong together: the rolls subtract it from the power to get their speed,
  // and decay_power ends the roll once the power is below it. The speed taken from the power is
  // therefore close to 0 when the roll ends this way.
  static constexpr u32 a_power_floor = L::attrs_base + 0xB8;
  // An extra spin factor in the air roll, the air turn and the hit bounce. The ground roll and the
  // ground turn do not read it.
  static constexpr u32 a_spin_scale = L::attrs_base + 0xBC;
  static constexpr u32 a_speed_per_power = L::attrs_base + 0xC0;
  static constexpr u32 a_turn_surface = L::attrs_base + 0xC4;
  static constexpr u32 a_slope = L::attrs_base + 0xC8;
  static constexpr u32 a_hitbox_min_speed = L::attrs_base + 0xCC;
  static constexpr u32 a_turn_resume = L::attrs_base + 0xD0;
  static constexpr u32 a_wall_factor = L::attrs_base + 0xD4;
  // A value of 0 selects the plain fall or the stand; other values go with the special fall or the
  // special landing.
  static constexpr u32 a_landing_lag = L::attrs_base + 0xD8;

  // The move's words in the fighter record.
  static constexpr u32 saved_scale = L::saved_scale;  // Vec3
  // Counted down by the roll and turn animations alike, and reduced in one go by hit_hook. It may
  // run below 0 in a roll, which waits for the right spin angle before it ends.
  static constexpr u32 time_left = 0x2340;            // s32
  static constexpr u32 word_2344 = 0x2344;
  // Values 0 to 3 pick a row of the squash tables and 4 is where the count comes to rest. Storing
  // 0 starts a new squash, and the -1 from init reads as a huge unsigned number and so is idle
  // too.
  static constexpr u32 squash_step = 0x2348;  // idle above 3, unsigned
  static constexpr u32 rehit_timer = 0x234C;  // s32
  // The ground speed at the moment the turn began. turn_phys compares with it to see whether the
  // speed has reversed far enough.
  static constexpr u32 turn_speed = 0x2350;
  static constexpr u32 spin_angle = 0x2354;
  // Stored by the roll physics as a speed without sign. The landing and the floor bounce multiply
  // it by the direction to get a velocity again.
  static constexpr u32 roll_speed = 0x2358;
  // In the turn this is the change of ground speed per physics step, before the surface and slope
  // corrections. The entries, the landing and the drop into the air store an attribute here
  // instead.
  static constexpr u32 speed_step = 0x235C;
  // The way a turn will face once it is done, 1.0 or -1.0, with 0.0 for none. Whoever takes it
  // over also clears it.
  static constexpr u32 pending_facing = 0x2360;
  static constexpr u32 turn_frames = 0x2364;  // s32
  static constexpr u32 word_2368 = 0x2368;
  // Kept as a whole number while its steps are computed as singles, so the fraction of each step
  // is lost and does not add up over the frames.
  static constexpr u32 power = 0x236C;  // s32, the charge
  // Set when the charge first reaches its maximum and cleared only by init, so the flash comes
  // once per move even when a full charge changes between ground and air.
  static constexpr u32 flash_done = 0x2370;
  // 1.0 for right and -1.0 for left. It can differ from the facing during a turn, and the speeds
  // of the roll take their sign from it.
  static constexpr u32 direction = 0x2374;
  // The angle at the last sound check. 0.0 means that there was none yet.
  static constexpr u32 prev_spin_angle = 0x2378;

  static constexpr u32 self_vel_x = fighter::self_vel, self_vel_y = fighter::self_vel + 4;
  static constexpr u32 self_vel_z = fighter::self_vel + 8;
  static constexpr u32 self_vel_delta_x = fighter::self_vel_delta, self_vel_delta_y = fighter::self_vel_delta + 4;
  static constexpr u32 position = 0xB0;
  static constexpr u32 hitbox_refresh = fighter::hitboxes + 4;
  static constexpr u32 floor_flags = 0x840, floor_normal_x = 0x844, floor_normal_y = 0x848;
  static constexpr u32 wall_normal_x = 0x858, wall_normal_y = 0x85C;
  static constexpr u32 box_bottom = 0x798, box_top = 0x7A0, box_right = 0x7A4, box_left = 0x7AC;
  static constexpr u32 script_var2 = 0x2208, script_var3 = 0x220C;

  static constexpr u32 state(State s) { return L::first_state + s; }

  static u32 attrs(rt::Cpu& cpu, u32 fp) { return rt::read32(cpu, fp + fighter::special_attrs); }
  static f64 attr(rt::Cpu& cpu, u32 sa, u32 offset) { return f32_at(cpu, sa + offset); }
  static i32 s32_at(rt::Cpu& cpu, u32 addr) { return i32(rt::read32(cpu, addr)); }
  // An exact comparison: whatever is not 1.0 counts as left. Code that stores the direction must
  // therefore keep it at exactly 1.0 or -1.0.
  static bool is_right(rt::Cpu& cpu, u32 fp) { return fcmp_equal(cpu.regs, f32_at(cpu, fp + direction), 1.0); }
  static u32 by_direction(rt::Cpu& cpu, u32 fp, State right, State left) {
    return state(is_right(cpu, fp) ? right : left);
  }
  static void zero(rt::Cpu& cpu, u32 addr) { store_f32(cpu, addr, 0.0); }
  static void copy_f32(rt::Cpu& cpu, u32 to, u32 from) { store_f32(cpu, to, f32_at(cpu, from)); }

  // |v| as the roll's code takes it: the field read again and negated when
  // below zero.
  static f64 magnitude_at(rt::Cpu& cpu, u32 addr) {
    const f64 v = f32_at(cpu, addr);
    return fcmp_less(cpu.regs, v, 0.0) ? ppc::fneg(f32_at(cpu, addr)) : v;
  }
  static f64 magnitude(rt::Cpu& cpu, f64 v) { return fcmp_less(cpu.regs, v, 0.0) ? ppc::fneg(v) : v; }

  // fmuls of the singles at a and b, loaded in that order.
  static f64 fmuls_at(rt::Cpu& cpu, u32 a, u32 b) {
    const f64 x = f32_at(cpu, a);
    return ppc::fmuls(x, f32_at(cpu, b));
  }

  // The charge or power as a single.
  template <u32 Self>
  static f64 power_single(rt::Cpu& cpu, u32 k, u32 fp) {
    return ppc::frsp(int_to_float<Self>(cpu, k, rt::read32(cpu, fp + power), true));
  }

  // The kind's clean-up hooks, then the move's hit and reversal callbacks:
  // stored after each state change of the move.
  static void store_move_callbacks(rt::Cpu& cpu, u32 fp) {
    // hit_hook leaves this function out on purpose of its own state: it needs the clean-up hooks
    // without the hit callback.
    L::install_clean_up(cpu, fp);
    rt::write32(cpu, fp + fighter::cb_attack_hit, L::hit_hook);
    rt::write32(cpu, fp + fighter::x21F8, L::reversal_hook);
  }

  // K tells apart calls of one guest function to the same callee. A function that makes two of
  // them has to number them differently, as end_roll does with 0 and 1.
  template <u32 Self, u32 K = rt::kSoleSite>
  static void rot_y(rt::Cpu& cpu, u32 fp, f64 value) {
    set_fpr(cpu.regs, 1, value);
    call_from<Self, at::ftPartSetRotY, K>(cpu, {fp, 0});
  }

  // With the default rate of 0.0 the new state's animation stands still. The start and end states
  // pass 1.0, since they wait for their animation to end.
  template <u32 Self, u32 K = rt::kSoleSite>
  static void change_state(rt::Cpu& cpu, u32 gobj, u32 id, u32 flags, f64 frame, f64 rate = 0.0) {
    state_callbacks::change_motion_state<Self, K>(cpu, gobj, id, flags, frame, rate, 0.0);
  }

  static f64 current_frame(rt::Cpu& cpu, u32 fp) { return ppc::frsp(f32_at(cpu, fp + fighter::anim_frame)); }

  // The spin angle into [0, 2pi], then part 3 turned to it.
  template <u32 Self, u32 K = rt::kSoleSite>
  static void apply_spin(rt::Cpu& cpu, u32 gobj) {
    // The wrapped angle goes back into the record before it is used, so later comparisons of the
    // spin with pi, or with the previous angle, work within one turn. Part 3 carries the spin,
    // while rot_y turns part 0.
    const u32 fp = gobj_user_data(cpu, gobj);
    wrap_angle_slot_positive(cpu, fp + spin_angle);
    set_fpr(cpu.regs, 1, f32_at(cpu, fp + spin_angle));
    call_from<Self, at::ftPartSetRotX, K>(cpu, {fp, 3});
  }

  // K: the site of the dirty marking, A: of the first of the two asserts.
  template <u32 Self, u32 K, u32 A>
  static void jobj_set_scale(rt::Cpu& cpu, u32 joint, u32 vector) {
    set_joint_vector3<Self, K, A>(cpu, L::texts, joint, tul_jobj::scale, vector, 760, 761, L::null_vector_text);
  }

  // One squash-and-stretch step of the ball's root joint (the saved scale
  // once the four steps are done); the vector lies in the caller's frame.
  template <u32 Self, u32 K = 0, u32 A = 0>
  static void squash(rt::Cpu& cpu, u32 gobj, u32 vector) {
    const u32 fp = gobj_user_data(cpu, gobj);
    const u32 joint = gobj_object(cpu, gobj);
    const u32 step = rt::read32(cpu, fp + squash_step);
    // The steps use rows 0, 1, 2 and 3, and the count then stays at 4. From there on each call
    // writes the saved scale again, which also undoes the last squashed scale.
    if (step > 3) {
      jobj_set_scale<Self, K, A>(cpu, joint, fp + saved_scale);
      return;
    }
    // x keeps the saved scale; only y and z take a factor. The factors apply to the saved scale
    // and not to the joint's present one, so the steps do not multiply up. The vector needs 12
    // bytes in the caller's frame.
    copy_f32(cpu, vector, fp + saved_scale);
    store_f32(cpu, vector + 4, fmuls_at(cpu, fp + saved_scale + 4, L::squash_y + 4 * step));
    store_f32(cpu, vector + 8, fmuls_at(cpu, fp + saved_scale + 8, L::squash_z + 4 * step));
    jobj_set_scale<Self, K + 1, A + 2>(cpu, joint, vector);
    rt::write32(cpu, fp + squash_step, rt::read32(cpu, fp + squash_step) + 1);
  }

  // The ball uncurls: the saved scale back, part 0 turned to the facing, and
  // a pending facing taken.
  template <u32 Self, u32 ScaleK, u32 A, u32 RotK = rt::kSoleSite>
  static void restore_pose(rt::Cpu& cpu, u32 gobj) {
    const u32 fp = gobj_user_data(cpu, gobj);
    jobj_set_scale<Self, ScaleK, A>(cpu, gobj_object(cpu, gobj), fp + saved_scale);
    // A facing of 1.0 gives pi/2 and -1.0 gives -pi/2. This runs before the pending facing is
    // taken, so a caller that may have one pending has to turn part 0 again afterwards, as
    // end_roll does.
    rot_y<Self, RotK>(cpu, fp, ppc::frsp(ppc::fmul(kHalfPi, f32_at(cpu, fp + fighter::facing_dir))));
    if (!fcmp_equal(cpu.regs, f32_at(cpu, fp + pending_facing), 0.0))
      copy_f32(cpu, fp + fighter::facing_dir, fp + pending_facing);
    zero(cpu, fp + pending_facing);
  }

  // Every so many frames the rolling hitbox is armed again, so that it may
  // hit the same fighter once more.
  static void refresh_hitbox(rt::Cpu& cpu, u32 gobj) {
    const u32 fp = gobj_user_data(cpu, gobj);
    const u32 sa = attrs(cpu, fp);
    rt::write32(cpu, fp + rehit_timer, rt::read32(cpu, fp + rehit_timer) + 1);
    const i32 frames = s32_at(cpu, fp + rehit_timer);
    if (frames < s32_at(cpu, sa + a_hit_refresh)) return;
    // While the hitbox is off the timer keeps counting past the limit, so the first call that
    // finds it on again refreshes at once.
    if (rt::read32(cpu, fp + fighter::hitboxes) == 0) return;
    // The word changes between 0 and 1 from one refresh to the next. It is replaced as a whole, so
    // higher bits do not survive.
    rt::write32(cpu, fp + hitbox_refresh, (rt::read32(cpu, fp + hitbox_refresh) & 1) == 0 ? 1 : 0);
    rt::write32(cpu, fp + rehit_timer, 0);
  }

  template <u32 Self, u32 K>
  static void play_roll_sound(rt::Cpu& cpu, u32 gobj) {
    const u32 fp = gobj_user_data(cpu, gobj);
    const u32 id = rt::read32(cpu, fp + fighter::ground_or_air) == 1 ? kRollSoundAir : kRollSoundGround;
    call_from<Self, at::ft_80088510, K>(cpu, {fp, id, 127, 64});
  }

  // The effect, shake, rumble and sound of the ball meeting a wall on the
  // side `dir`, at the box's edge on that side.
  template <u32 Self, u32 K>
  static void wall_hit_effect(rt::Cpu& cpu, u32 gobj, u32 fp, f64 dir, WallLocals locals) {
    rt::Regs& r = cpu.regs;
    // No frame is opened here, so r1 still belongs to the collision step that called, and the two
    // locals must fit inside its frame.
    const u32 pos = r.gpr[1] + locals.position;
    const u32 angle = r.gpr[1] + locals.angle;
    // Starts from the fighter's position; x is then moved to the box edge and y to half height,
    // while z stays as copied.
    copy_words(cpu, pos, fp + position, 12);
    set_fpr(r, 1, ppc::fmuls(ppc::fneg(f32_at(cpu, fp + wall_normal_x)), dir));
    set_fpr(r, 2, f32_at(cpu, fp + wall_normal_y));
    call_from<Self, at::atan2f, K>(cpu);
    store_f32(cpu, angle, r.fpr[1].ps0);
    // The edge is taken without its sign and then added or subtracted by side. With x = 10 and a
    // left edge of -4, the contact point lies at 6.
    if (fcmp_greater(r, dir, 0.0)) {
      const f64 w = magnitude(cpu, f32_at(cpu, fp + box_right));
      store_f32(cpu, pos, ppc::fadds(f32_at(cpu, pos), w));
    } else {
      const f64 w = magnitude(cpu, f32_at(cpu, fp + box_left));
      store_f32(cpu, pos, ppc::fsubs(f32_at(cpu, pos), w));
    }
    // This is the sum of bottom and top, not their difference, because half of the sum is the
    // middle of the box. With bottom 2 and top 10 the point moves up by 6.
    const auto box_height = [&] {
      const f64 bottom = f32_at(cpu, fp + box_bottom);
      return ppc::fadds(bottom, f32_at(cpu, fp + box_top));
    };
    f64 s = box_height();
    if (fcmp_less(r, s, 0.0)) s = ppc::fneg(box_height());
    store_f32(cpu, pos + 4, ppc::fmadds(0.5, s, f32_at(cpu, pos + 4)));
    // The angle goes by address and not in a float register, so the flag that announces float
    // arguments to a variable-argument function is cleared before the call.
    clear_float_args_flag(cpu);
    call_from<Self, at::efSync_Spawn, K>(cpu, {kWallEffect, gobj, pos, angle});
    call_from<Self, at::Camera_RequestQuake, K>(cpu, {3, pos});
    call_from<Self, at::ftCommon_8007EBAC, K>(cpu, {fp, 12, 10});
    call_from<Self, at::ft_PlaySFX, K>(cpu, {fp, kHitSound, 127, 64});
  }

  // -v times the wall factor, loaded in that order.
  static f64 reversed_speed(rt::Cpu& cpu, u32 v, u32 sa) {
    const f64 x = ppc::fneg(f32_at(cpu, v));
    return ppc::fmuls(x, attr(cpu, sa, a_wall_factor));
  }

  // The wall bounce of the rolls: power and roll speed scaled back. The
  // right-hand wall is tested when rolling right, the left one otherwise;
  // RightSite and LeftSite number the two inline copies of the impact.
  template <u32 Self, u32 RightSite, u32 LeftSite>
  static bool wall_bounce(rt::Cpu& cpu, u32 gobj, u32 fp, u32 sa, WallLocals right, WallLocals left) {
    // Only the wall on the side the ball is rolling towards counts; contact on the other side
    // gives false. The direction must therefore not be changed before this test.
    if (is_right(cpu, fp)) {
      if ((rt::read32(cpu, fp + fighter::coll_contact_flags) & 0x3F) == 0) return false;
      wall_hit_effect<Self, RightSite>(cpu, gobj, fp, 1.0, right);
    } else {
      if ((rt::read32(cpu, fp + fighter::coll_contact_flags) & 0xFC0) == 0) return false;
      wall_hit_effect<Self, LeftSite>(cpu, gobj, fp, -1.0, left);
    }
    // Only the power and the stored roll speed change here: a power of 40 with a factor of 0.5
    // becomes 20. The velocities and the direction are left to the caller, which has to reverse
    // them when the result is true.
    const f64 p = power_single<Self>(cpu, 0, fp);
    rt::write32(cpu, fp + power, u32(float_to_int<Self>(cpu, 0, ppc::fmuls(p, attr(cpu, sa, a_wall_factor)))));
    if (s32_at(cpu, fp + power) < 0) rt::write32(cpu, fp + power, 0);
    store_f32(cpu, fp + roll_speed, fmuls_at(cpu, fp + roll_speed, sa + a_wall_factor));
    return true;
  }

  // --- The callbacks the move installs ---

  // A hit while rolling or turning cuts the roll time and throws the ball up
  // into the bounce; the callback takes itself out.
  static void hit_hook(rt::Cpu& cpu, u32 gobj) {
    constexpr u32 self = L::hit_hook;
    rt::Frame frame = rt::frame_enter(cpu, 40);
    const u32 fp = gobj_user_data(cpu, gobj);
    const u32 sa = attrs(cpu, fp);
    // Comes before the state test, so a hit in any state of the move restarts the refresh timer,
    // even when no bounce follows.
    rt::write32(cpu, fp + rehit_timer, 0);
    // Lets through exactly the offsets 0, 1, 8 and 9 from kRoll: the ground roll and turn and
    // their air twins. Offset 9 is binary 1001, the two bits that the mask ignores, while kEndR at
    // offset 2 leaves a bit over and returns. States before kRoll wrap to large unsigned values
    // and return as well.
    if (((rt::read32(cpu, fp + fighter::motion_state_id) - state(kRoll)) & ~9u) != 0) return;
    const u32 left = rt::read32(cpu, fp + time_left);
    rt::write32(cpu, fp + time_left, left - rt::read32(cpu, sa + a_hit_time_cost));
    copy_f32(cpu, fp + fighter::facing_dir, fp + direction);
    call_from<self, at::ftColl_8007AFF8>(cpu, {gobj});
    change_state<self>(cpu, gobj, state(kHitBounce), kToFull, f32_at(cpu, fp + fighter::anim_frame));
    // Not store_move_callbacks, which would put this very callback back. The bounce runs with the
    // hit callback at 0, so a further hit does not start it again.
    L::install_clean_up(cpu, fp);
    rt::write32(cpu, fp + fighter::cb_attack_hit, 0);
    // In the air the horizontal speed is scaled where it is. On the ground it is taken from the
    // ground speed before the fighter is switched to the air, and the ground speed must be read
    // before the loop below clears it.
    if (rt::read32(cpu, fp + fighter::ground_or_air) != 0) {
      store_f32(cpu, fp + self_vel_x, fmuls_at(cpu, fp + self_vel_x, sa + a_hit_speed_factor));
    } else {
      store_f32(cpu, fp + self_vel_x, fmuls_at(cpu, fp + fighter::ground_vel, sa + a_hit_speed_factor));
      call_from<self, at::ftCommon_8007D5D4>(cpu, {fp});
    }
    copy_f32(cpu, fp + self_vel_y, sa + a_hit_rise);
    for (const u32 off :
         {self_vel_delta_y, self_vel_delta_x, fighter::ground_vel_add_a, fighter::ground_vel, pending_facing})
      zero(cpu, fp + off);
    rot_y<self>(cpu, fp, kHalfPiSingle);
    call_from<self, at::ft_PlaySFX>(cpu, {fp, kHitSound, 127, 64});
  }

  // The rolling hitbox: off below the minimum speed, else on with a damage
  // that grows with the speed.
  static f64 rolling_speed(rt::Cpu& cpu, u32 fp) {
    return magnitude_at(cpu,
                        fp + (rt::read32(cpu, fp + fighter::ground_or_air) == 1 ? self_vel_x : fighter::ground_vel));
  }

  // The hitbox word follows the speed on each call: below the minimum it is cleared, and at or
  // above it an off hitbox is switched on while one that is on keeps its value. Only then is the
  // damage set, and only if the hitbox is on.
  static void hit_capsule(rt::Cpu& cpu, u32 gobj) {
    constexpr u32 self = L::hit_capsule;
    rt::Frame frame = rt::frame_enter(cpu, 48);
    const u32 fp = gobj_user_data(cpu, gobj);
    const u32 sa = attrs(cpu, fp);
    const u32 w = rt::read32(cpu, fp + fighter::hitboxes);
    const f64 u = rolling_speed(cpu, fp);
    if (fcmp_less(cpu.regs, u, attr(cpu, sa, a_hitbox_min_speed))) {
      rt::write32(cpu, fp + fighter::hitboxes, 0);
      call_from<self, at::ftCo_800BFFAC>(cpu, {fp});
    } else if (w == 0) {
      rt::write32(cpu, fp + fighter::hitboxes, 1);
    }
    if (rt::read32(cpu, fp + fighter::hitboxes) == 0) return;
    const f64 speed = rolling_speed(cpu, fp);
    const f64 per = attr(cpu, sa, a_damage_per_speed);
    // The factor multiplies the base as well as the speed: base 2, speed 3 and factor 2 give 10.
    // Results below 2 are handed on as 1, so a live hitbox does at least 1.
    const f64 d = ppc::fmuls(per, ppc::fadds(attr(cpu, sa, a_damage_base), speed));
    const i32 n = float_to_int<self>(cpu, 0, d);
    call_from<self, at::ftColl_8007ABD0>(cpu, {fp + fighter::hitboxes, n >= 2 ? u32(n) : 1u, gobj});
  }

  // The end of the roll (r4 air, r5 flags, f1 start frame): the end state on
  // the ground (air 0) or in the air, the speed scaled down, the pose
  // restored.
  static void end_roll(rt::Cpu& cpu) {
    constexpr u32 self = L::end_entry;
    // The arguments arrive in registers that later calls reuse, so all four are read before
    // anything else runs.
    const u32 gobj = cpu.regs.gpr[3], air = cpu.regs.gpr[4], flags = cpu.regs.gpr[5];
    const f64 start = cpu.regs.fpr[1].ps0;
    rt::Frame frame = rt::frame_enter(cpu, 80);
    const u32 fp = gobj_user_data(cpu, gobj);
    const u32 sa = attrs(cpu, fp);
    // The facing follows the direction before the left or right end state is picked from it. A
    // caller that ends a turn has to reverse the direction first, or the end would face the old
    // way.
    copy_f32(cpu, fp + fighter::facing_dir, fp + direction);
    call_from<self, at::ftColl_8007AFF8>(cpu, {gobj});
    const f64 at_frame = ppc::frsp(start);
    const bool right = fcmp_equal(cpu.regs, f32_at(cpu, fp + fighter::facing_dir), 1.0);
    // Each side scales its own speed and clears the speeds that only the other one uses: ground
    // speeds in the air, vertical speeds on the ground.
    if (air != 0) {
      change_state<self, 0>(cpu, gobj, state(right ? kAirEndR : kAirEndL), flags, at_frame, 1.0);
      store_f32(cpu, fp + self_vel_x, fmuls_at(cpu, fp + self_vel_x, sa + a_end_speed_x));
      store_f32(cpu, fp + self_vel_y, fmuls_at(cpu, fp + self_vel_y, sa + a_end_speed_y));
      zero(cpu, fp + fighter::ground_vel_add_a);
      zero(cpu, fp + fighter::ground_vel);
    } else {
      change_state<self, 1>(cpu, gobj, state(right ? kEndR : kEndL), flags, at_frame, 1.0);
      store_f32(cpu, fp + fighter::ground_vel, fmuls_at(cpu, fp + fighter::ground_vel, sa + a_end_speed_x));
      zero(cpu, fp + self_vel_delta_y);
      zero(cpu, fp + self_vel_y);
    }
    store_move_callbacks(cpu, fp);
    restore_pose<self, 0, 0, 0>(cpu, gobj);
    zero(cpu, fp + pending_facing);
    // restore_pose turned part 0 before it took a pending facing, so the turn is repeated with the
    // facing that holds now.
    rot_y<self, 1>(cpu, fp, ppc::frsp(ppc::fmul(kHalfPi, f32_at(cpu, fp + fighter::facing_dir))));
  }

  // The move's words at its start; the saved scale is the root joint's.
  static void init(rt::Cpu& cpu, u32 gobj) {
    constexpr u32 self = L::init;
    rt::Frame frame = rt::frame_enter(cpu, 48);
    const u32 joint = gobj_object(cpu, gobj);
    const u32 fp = gobj_user_data(cpu, gobj);
    const u32 sa = attrs(cpu, fp);
    if (joint == 0) call_from<kBody, joint_step_calls::__assert, 0>(cpu, {L::texts.file, 823, L::texts.null_joint});
    if (fp + saved_scale == 0)
      call_from<kBody, joint_step_calls::__assert, 1>(cpu, {L::texts.file, 824, L::null_vector_text});
    // Has to happen while the joint still has its normal scale. squash and restore_pose both work
    // from this copy, so a copy taken in the middle of a squash would become the lasting size.
    copy_words(cpu, fp + saved_scale, joint + tul_jobj::scale, 12);
    // The direction is already set by now and is not touched here, and the speed step is stored by
    // the entry afterwards. The power starts at the minimum charge and not at 0.
    zero(cpu, fp + fighter::ground_vel);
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
    rt::write32(cpu, fp + fighter::cb_attack_hit, L::hit_hook);
    rt::write32(cpu, fp + fighter::x21F8, L::reversal_hook);
  }

  // The spin angle kept in range, and the roll sound once per turn of the
  // ball (sense nonzero: the spin runs against the roll).
  static void spin_sound(rt::Cpu& cpu, u32 gobj, u32 sense) {
    constexpr u32 self = L::sound;
    rt::Frame frame = rt::frame_enter(cpu, 40);
    rt::Regs& r = cpu.regs;
    const u32 fp = gobj_user_data(cpu, gobj);
    wrap_angle_slot_positive(cpu, fp + spin_angle);
    const f64 prev = f32_at(cpu, fp + prev_spin_angle);
    // The first check after init finds 0.0 and plays the sound at once. An angle of exactly 0.0
    // left by a later check has the same effect.
    if (fcmp_equal(r, prev, 0.0)) {
      play_roll_sound<self, 0>(cpu, gobj);
    } else {
      const f64 ref = sense != 0 ? -1.0 : 1.0;
      // Tells a completed turn by the jump of the wrapped angle. When the direction equals ref the
      // angle grows, so a fall such as from 6.2 to 0.3 means it went past 2pi; otherwise it
      // shrinks, and a rise such as from 0.1 to 6.1 means it went past 0. With sense nonzero the
      // spin is reversed, and so is the value to compare with.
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
  static void enter_rolling_charge(rt::Cpu& cpu, u32 gobj) {
    rt::Frame frame = rt::frame_enter(cpu, 48);
    const u32 fp = gobj_user_data(cpu, gobj);
    const u32 sa = attrs(cpu, fp);
    // Must come first, since by_direction picks the left or right start state from it.
    copy_f32(cpu, fp + direction, fp + fighter::facing_dir);
    const u32 id =
        Ground ? by_direction(cpu, fp, kGroundStartR, kGroundStartL) : by_direction(cpu, fp, kAirStartR, kAirStartL);
    change_state<Self>(cpu, gobj, id, 0, 0.0, 1.0);
    for (const u32 v : {script_var3, script_var2, fighter::script_var1, fighter::script_var0})
      rt::write32(cpu, fp + v, 0);
    call_from<Self, at::ftAnim_8006EBA4>(cpu, {gobj});
    // Runs after the state change and before the speed step is stored. It is a call to the guest
    // address, so its arguments and result go through the registers.
    call_from<Self, L::init>(cpu, {gobj});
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
  static void start_anim(rt::Cpu& cpu, u32 gobj) {
    rt::Frame frame = rt::frame_enter(cpu, 40);
    const u32 fp = gobj_user_data(cpu, gobj);
    zero(cpu, fp + pending_facing);
    if (!state_callbacks::animation_ended<Self>(cpu, gobj)) return;
    change_state<Self>(cpu, gobj, state(Ground ? kGroundLoop : kAirLoop), kStartToCharge, 0.0);
    store_move_callbacks(cpu, fp);
    // The animation is held at frame 0 with rate 0; from here on the visible motion of the ball
    // comes from the spin angle and not from the animation.
    zero(cpu, fp + fighter::anim_frame);
    set_fpr(cpu.regs, 1, 0.0);
    call_from<Self, at::ftAnim_SetAnimRate>(cpu, {gobj});
    const f64 v = ppc::fmuls(kCreep, f32_at(cpu, fp + fighter::facing_dir));
    store_f32(cpu, fp + self_vel_x, v);
    if constexpr (Ground) store_f32(cpu, fp + fighter::ground_vel, v);
    zero(cpu, fp + self_vel_delta_x);
    if constexpr (Ground) zero(cpu, fp + fighter::ground_vel_add_a);
    rot_y<Self>(cpu, fp, kHalfPiSingle);
  }

  // The charge grows each frame up to the maximum (Full: the full-charge
  // state, which only holds it there); the ball spins by the charge.
  template <u32 Self, State FullState, bool Full>
  static void charge_anim(rt::Cpu& cpu, u32 gobj) {
    rt::Frame frame = rt::frame_enter(cpu, 64);
    const u32 fp = gobj_user_data(cpu, gobj);
    const u32 sa = attrs(cpu, fp);
    // Called before this frame's spin is added, so the sound check compares the angles that the
    // two frames before left behind.
    call_from<Self, L::sound>(cpu, {gobj, 0});
    zero(cpu, fp + pending_facing);
    const f64 charge = power_single<Self>(cpu, 0, fp);
    rt::write32(cpu, fp + power, u32(float_to_int<Self>(cpu, 0, ppc::fadds(charge, attr(cpu, sa, a_charge_step)))));
    const f64 grown = power_single<Self>(cpu, 1, fp);
    // Growing by 2 from 44 with a maximum of 45 gives 46, which is set back to 45. In the
    // full-charge state the step is added and cut off again on each call, so the power stays at
    // the maximum.
    if (fcmp_greater_or_equal(cpu.regs, grown, attr(cpu, sa, a_max_charge))) {
      rt::write32(cpu, fp + power, u32(float_to_int<Self>(cpu, 1, attr(cpu, sa, a_max_charge))));
      if constexpr (!Full)
        if (rt::read32(cpu, fp + flash_done) == 0) call_from<Self, at::ftCo_800BFFD0>(cpu, {fp, 5, 0});
      rt::write32(cpu, fp + flash_done, 1);
      if constexpr (!Full) change_state<Self>(cpu, gobj, state(FullState), kToFull, current_frame(cpu, fp));
    }
    // The attribute is in degrees per unit of charge. A charge of 30 and an attribute of 0.5 turn
    // the ball by 15 degrees a frame, about 0.26 radians, with the sign of the direction.
    const f64 per_charge = ppc::fmuls(kDegree, attr(cpu, sa, a_charge_spin));
    const f64 k = ppc::fmuls(power_single<Self>(cpu, 2, fp), per_charge);
    const f64 dir = f32_at(cpu, fp + direction);
    store_f32(cpu, fp + spin_angle, ppc::fmadds(dir, k, f32_at(cpu, fp + spin_angle)));
    apply_spin<Self>(cpu, gobj);
    rot_y<Self>(cpu, fp, kHalfPiSingle);
  }

  // --- The rolls ---

  // The spin per frame: 0.2 times the attribute, times the roll's direction
  // (backwards: against it), in double and rounded.
  static f64 spin_factor(rt::Cpu& cpu, u32 fp, u32 sa, u32 factor, bool backwards) {
    // Both products are in double and rounded once at the end, unlike the fmuls steps around the
    // calls, which round each time. An attribute of 1 with direction -1 gives -0.2, or 0.2 when
    // backwards.
    const f64 k1 = ppc::fmul(0.2, attr(cpu, sa, factor));
    const f64 d = f32_at(cpu, fp + direction);
    return ppc::frsp(ppc::fmul(k1, backwards ? ppc::fneg(d) : d));
  }

  // Once the roll time is out, the roll ends in the frame its spin passes pi
  // between pi/2 and 3pi/2 (from a0 by the step d).
  static bool spin_passes_pi(rt::Cpu& cpu, u32 fp, f64 a0, f64 d) {
    rt::Regs& r = cpu.regs;
    // The window reads the angle after wrapping, which keeps the jump between 2pi and 0 from
    // passing for a crossing. Going from 3.0 to 3.3 counts. Going from 3.0 to 5.0 does not, since
    // 5.0 lies beyond 3pi/2 (about 4.71), and the roll then goes on until a later turn meets the
    // test.
    if (!fcmp_greater(r, f32_at(cpu, fp + spin_angle), kHalfPi) ||
        !fcmp_less(r, f32_at(cpu, fp + spin_angle), ppc::fmul(kHalfPi, 3.0)))
      return false;
    const f64 a1 = f32_at(cpu, fp + spin_angle);
    return fcmp_greater(r, d, 0.0) ? fcmp_less(r, a0, kPi) && fcmp_greater(r, a1, kPi)
                                   : fcmp_greater(r, a0, kPi) && fcmp_less(r, a1, kPi);
  }

  template <u32 Self>
  static void ground_roll_anim(rt::Cpu& cpu, u32 gobj) {
    rt::Frame frame = rt::frame_enter(cpu, 112);
    rt::Regs& r = cpu.regs;
    const u32 fp = gobj_user_data(cpu, gobj);
    const u32 sa = attrs(cpu, fp);
    call_from<Self, L::sound>(cpu, {gobj, 0});
    zero(cpu, fp + pending_facing);
    squash<Self>(cpu, gobj, r.gpr[1] + L::roll_squash_scratch);
    refresh_hitbox(cpu, gobj);
    call_from<Self, L::hit_capsule>(cpu, {gobj});
    // The angle before the step is needed again by spin_passes_pi, after the record holds the new
    // one.
    const f64 a0 = f32_at(cpu, fp + spin_angle);
    const f64 s = ppc::fmuls(kDegree, power_single<Self>(cpu, 0, fp));
    const f64 m = spin_factor(cpu, fp, sa, a_roll_spin, false);
    // Power times one degree, times 0.2 and the attribute. A power of 100 with an attribute of 1
    // gives 20 degrees a frame, about 0.35 radians.
    const f64 d = ppc::fmuls(s, m);
    store_f32(cpu, fp + spin_angle, ppc::fadds(a0, d));
    apply_spin<Self>(cpu, gobj);
    rt::write32(cpu, fp + time_left, rt::read32(cpu, fp + time_left) - 1);
    // Running out of time does not end the roll by itself. The timer goes on below 0 until the
    // spin passes pi, so the ball uncurls from about the same angle each time.
    if (s32_at(cpu, fp + time_left) < 1 && spin_passes_pi(cpu, fp, a0, d)) {
      rt::write32(cpu, fp + time_left, 0);
      set_fpr(r, 1, 0.0);
      // f1 is the start frame of the end state. The end routine turns part 0 to the facing, so the
      // rot_y below must not follow it.
      call_from<Self, L::end_entry>(cpu, {gobj, 0, kStartToCharge});
      return;
    }
    rot_y<Self>(cpu, fp, kHalfPiSingle);
  }

  template <u32 Self>
  static void air_roll_anim(rt::Cpu& cpu, u32 gobj) {
    rt::Frame frame = rt::frame_enter(cpu, 112);
    rt::Regs& r = cpu.regs;
    const u32 fp = gobj_user_data(cpu, gobj);
    const u32 sa = attrs(cpu, fp);
    call_from<Self, L::sound>(cpu, {gobj, 0});
    zero(cpu, fp + pending_facing);
    squash<Self>(cpu, gobj, r.gpr[1] + L::roll_squash_scratch);
    refresh_hitbox(cpu, gobj);
    call_from<Self, L::hit_capsule>(cpu, {gobj});
    const f64 old = f32_at(cpu, fp + spin_angle);
    const f64 k = spin_factor(cpu, fp, sa, a_roll_spin, false);
    // As in the ground roll, but with a_spin_scale as a further factor, rounded to single at each
    // step.
    f64 q = ppc::fmuls(kDegree, power_single<Self>(cpu, 0, fp));
    q = ppc::fmuls(q, attr(cpu, sa, a_spin_scale));
    const f64 step = ppc::fmuls(k, q);
    store_f32(cpu, fp + spin_angle, ppc::fadds(old, step));
    apply_spin<Self>(cpu, gobj);
    rt::write32(cpu, fp + time_left, rt::read32(cpu, fp + time_left) - 1);
    if (s32_at(cpu, fp + time_left) > 0) {
      rot_y<Self>(cpu, fp, kHalfPiSingle);
      return;
    }
    // Reached only with the time used up. As long as the spin has not passed pi the air roll goes
    // on.
    if (spin_passes_pi(cpu, fp, old, step)) {
      rt::write32(cpu, fp + time_left, 0);
      set_fpr(r, 1, 0.0);
      call_from<Self, L::end_entry>(cpu, {gobj, 1, kStartToCharge});
      return;
    }
    // In the frames of waiting for the spin, the first joint of the part table is turned directly
    // instead of through ftPartSetRotY.
    const u32 joint = rt::read32(cpu, rt::read32(cpu, fp + fighter::parts));
    set_joint_euler<Self, 2, 4>(cpu, L::texts, joint, 1, kHalfPiSingle, 660);
  }

  // --- The ground turn ---

  // The turn's Anim, block by block after each of its calls (with the
  // guest's own frame, r27-r31 kept): the reversed spin with the squash,
  // the roll time that may end the move, and the dust that follows the
  // floor's slope every so many frames.
  template <u32 Self>
  static void ground_turn_anim(rt::Cpu& cpu, u32 gobj, const char* name) {
    namespace cb = call_blocks;
    rt::Frame frame = rt::frame_enter(cpu, 80);
    KeptGprs kept(cpu, 27, 0x3C);
    rt::Regs& r = cpu.regs;
    const u32 fp = gobj_user_data(cpu, gobj);
    const u32 sa = attrs(cpu, fp);
    const auto full_turn = [&] { return sda2_f64(cpu, L::turn_full_turn); };
    const auto floor = [&] { return sda2_f32(cpu, L::turn_floor); };
    // pc holds the address at which the guest would go on after the last call. Each branch below
    // is the code that follows one such call, and it ends by making the next call or by setting pc
    // to 0, which leaves the loop.
    u32 pc = cb::call_then<Self, L::sound>(cpu, {gobj, 1});
    while (pc != 0) {
      if (pc == cb::after<Self, L::sound>(cpu)) {
        squash<Self>(cpu, gobj, r.gpr[1] + 0x24);
        const f64 k = ppc::fmul(sda2_f64(cpu, L::turn_spin_scale), attr(cpu, sa, a_back_spin));
        const f64 d = f32_at(cpu, fp + direction);
        // The direction is negated, so the ball spins against its roll. The product and sum are
        // made in double and rounded once before the store.
        store_f32(cpu, fp + spin_angle, ppc::frsp(ppc::fmadd(k, ppc::fneg(d), f32_at(cpu, fp + spin_angle))));
        // Brings the angle back into one turn, first from below and then from above; -0.3 becomes
        // about 5.98.
        step_angle_slot(
            cpu, fp + spin_angle, [&](f64 v) { return fcmp_less(r, v, floor()); },
            [&](f64 v) { return ppc::fadd(v, full_turn()); });
        step_angle_slot(
            cpu, fp + spin_angle, [&](f64 v) { return fcmp_greater(r, v, full_turn()); },
            [&](f64 v) { return ppc::fsub(v, full_turn()); });
        set_fpr(r, 1, f32_at(cpu, fp + spin_angle));
        pc = cb::call_then<Self, at::ftPartSetRotX>(cpu, {fp, 3});
      } else if (pc == cb::after<Self, at::ftPartSetRotX>(cpu)) {
        rt::write32(cpu, fp + time_left, rt::read32(cpu, fp + time_left) - 1);
        if (s32_at(cpu, fp + time_left) <= 0) {
          rt::write32(cpu, fp + time_left, 0);
          // During the turn the direction still names the old way. It is reversed before the end
          // routine copies it into the facing, so the fighter ends up facing the way it was
          // turning to.
          store_f32(cpu, fp + direction, ppc::fneg(f32_at(cpu, fp + direction)));
          set_fpr(r, 1, floor());
          pc = cb::call_then<Self, L::end_entry>(cpu, {gobj, 0, kStartToCharge});
          continue;
        }
        const u32 frames = rt::read32(cpu, fp + turn_frames);
        const u32 period = rt::read32(cpu, sa + a_turn_effect_period);
        // The remainder of frames by period, built from a division as the guest does it. With a
        // period of 5, frame 13 leaves 3 and makes no dust; frames 0, 5 and 10 leave 0 and do.
        if (frames - ppc::divw(frames, period) * period == 0) {
          set_fpr(r, 1, ppc::fneg(f32_at(cpu, fp + floor_normal_x)));
          set_fpr(r, 2, f32_at(cpu, fp + floor_normal_y));
          pc = cb::call_then<Self, at::atan2f>(cpu, {});
        } else {
          // Goes to the step after the dust without making that call, so the frame count and the
          // rotation happen either way.
          pc = cb::after<Self, at::efSync_Spawn>(cpu);
        }
      } else if (pc == cb::after<Self, at::atan2f>(cpu)) {
        // A slot in the frame opened above; the effect takes the angle by address.
        const u32 angle = r.gpr[1] + 0x30;
        store_f32(cpu, angle, r.fpr[1].ps0);
        clear_float_args_flag(cpu);
        pc = cb::call_then<Self, at::efSync_Spawn>(cpu,
                                                   {kDustEffect, gobj, fp + position, fp + fighter::facing_dir, angle});
      } else if (pc == cb::after<Self, at::efSync_Spawn>(cpu)) {
        rt::write32(cpu, fp + turn_frames, rt::read32(cpu, fp + turn_frames) + 1);
        set_fpr(r, 1, sda2_f32(cpu, L::turn_rot_y));
        pc = cb::call_then<Self, at::ftPartSetRotY>(cpu, {fp, 0});
      } else if (pc == cb::after<Self, at::ftPartSetRotY>(cpu) || pc == cb::after<Self, L::end_entry>(cpu)) {
        // After the end routine the turn is over, so that path stops here without turning part 0
        // once more.
        pc = 0;
      } else {
        no_block(name, pc);
      }
    }
  }

  // --- The ends and the hit bounce ---

  template <u32 Self>
  static void ground_end_anim(rt::Cpu& cpu, u32 gobj) {
    rt::Frame frame = rt::frame_enter(cpu, 64);
    const u32 fp = gobj_user_data(cpu, gobj);
    zero(cpu, fp + pending_facing);
    squash<Self>(cpu, gobj, cpu.regs.gpr[1] + 0x20);
    if (!state_callbacks::animation_ended<Self>(cpu, gobj)) return;
    // The pose goes back before the next state is entered, so the squashed scale and a pending
    // facing do not stay behind.
    restore_pose<Self, 2, 4>(cpu, gobj);
    call_from<Self, at::ft_8008A2BC>(cpu, {gobj});
  }

  template <u32 Self>
  static void air_turn_anim(rt::Cpu& cpu, u32 gobj) {
    rt::Frame frame = rt::frame_enter(cpu, 72);
    const u32 fp = gobj_user_data(cpu, gobj);
    const u32 sa = attrs(cpu, fp);
    call_from<Self, L::sound>(cpu, {gobj, 1});
    squash<Self>(cpu, gobj, cpu.regs.gpr[1] + 0x20);
    const f64 c = attr(cpu, sa, a_spin_scale);
    const f64 m = spin_factor(cpu, fp, sa, a_back_spin, true);
    // Unlike the rolls, the turn does not use the power: the spin per frame depends only on the
    // two attributes and the direction.
    store_f32(cpu, fp + spin_angle, ppc::fmadds(c, m, f32_at(cpu, fp + spin_angle)));
    apply_spin<Self>(cpu, gobj);
    rt::write32(cpu, fp + time_left, rt::read32(cpu, fp + time_left) - 1);
    if (s32_at(cpu, fp + time_left) < 1) {
      rt::write32(cpu, fp + time_left, 0);
      // Reversed before the end routine, which takes the facing from it, as in the ground turn.
      store_f32(cpu, fp + direction, ppc::fneg(f32_at(cpu, fp + direction)));
      set_fpr(cpu.regs, 1, 0.0);
      call_from<Self, L::end_entry>(cpu, {gobj, 0, kStartToCharge});
      return;
    }
    rt::write32(cpu, fp + turn_frames, rt::read32(cpu, fp + turn_frames) + 1);
    rot_y<Self>(cpu, fp, kHalfPiSingle);
  }

  template <u32 Self>
  static void air_end_anim(rt::Cpu& cpu, u32 gobj) {
    rt::Frame frame = rt::frame_enter(cpu, 88);
    const u32 fp = gobj_user_data(cpu, gobj);
    const u32 sa = attrs(cpu, fp);
    zero(cpu, fp + pending_facing);
    squash<Self>(cpu, gobj, cpu.regs.gpr[1] + 0x24);
    if (!state_callbacks::animation_ended<Self>(cpu, gobj)) return;
    restore_pose<Self, 2, 4>(cpu, gobj);
    // A lag of 0 leads to the plain fall. Otherwise the special fall gets 1.0 in f1 and the lag in
    // f2.
    if (fcmp_equal(cpu.regs, attr(cpu, sa, a_landing_lag), 0.0)) {
      call_from<Self, at::ftCo_Fall_Enter>(cpu, {gobj});
      return;
    }
    set_fpr(cpu.regs, 1, 1.0);
    set_fpr(cpu.regs, 2, ppc::frsp(attr(cpu, sa, a_landing_lag)));
    call_from<Self, at::ftCo_80096900>(cpu, {gobj, 1, 0, 1});
  }

  template <u32 Self>
  static void hit_anim(rt::Cpu& cpu, u32 gobj) {
    rt::Frame frame = rt::frame_enter(cpu, 80);
    const u32 fp = gobj_user_data(cpu, gobj);
    const u32 sa = attrs(cpu, fp);
    squash<Self>(cpu, gobj, cpu.regs.gpr[1] + 0x20);
    const f64 s = attr(cpu, sa, a_spin_scale);
    const f64 k = spin_factor(cpu, fp, sa, a_back_spin, true);
    // The same spin as in the air turn, independent of the power. There is no timer here: this
    // step does not leave the bounce, which hit_coll ends on landing.
    store_f32(cpu, fp + spin_angle, ppc::fmadds(s, k, f32_at(cpu, fp + spin_angle)));
    apply_spin<Self>(cpu, gobj);
    rot_y<Self>(cpu, fp, kHalfPiSingle);
  }

  // --- Interrupts ---

  // Letting go of the button launches the roll with a speed from the charge
  // above the minimum.
  template <u32 Self, bool Ground>
  static void release_input(rt::Cpu& cpu, u32 gobj) {
    rt::Frame frame = rt::frame_enter(cpu, 56);
    const u32 fp = gobj_user_data(cpu, gobj);
    const u32 sa = attrs(cpu, fp);
    // The button is still held, so the charge goes on.
    if ((rt::read32(cpu, fp + fighter::buttons) & 0x200) != 0) return;
    change_state<Self>(cpu, gobj, state(Ground ? kRoll : kAirRoll), kRelease, current_frame(cpu, fp));
    store_move_callbacks(cpu, fp);
    call_from<Self, at::ftAnim_8006EBA4>(cpu, {gobj});
    const f64 dir = f32_at(cpu, fp + direction);
    const f64 per = attr(cpu, sa, a_speed_per_power);
    const f64 charge = power_single<Self>(cpu, 0, fp);
    // The launch speed counts only the charge above the minimum: 0.05 per unit, a charge of 60 and
    // a minimum of 20 give 2.0, and letting go at the minimum gives 0. The roll's physics then
    // work the speed out anew at each step, with a_power_floor in place of the minimum.
    const f64 v = ppc::fmuls(dir, ppc::fmuls(per, ppc::fsubs(charge, attr(cpu, sa, a_min_charge))));
    store_f32(cpu, fp + (Ground ? fighter::ground_vel : self_vel_x), v);
    rot_y<Self>(cpu, fp, kHalfPiSingle);
    apply_spin<Self>(cpu, gobj);
    call_from<Self, at::ft_PlaySFX>(cpu, {fp, kTurnSound, 127, 64});
  }

  // The stick pushed against the roll starts the turn.
  template <u32 Self>
  static void roll_turn_input(rt::Cpu& cpu, u32 gobj) {
    rt::Frame frame = rt::frame_enter(cpu, 48);
    rt::Regs& r = cpu.regs;
    const u32 fp = gobj_user_data(cpu, gobj);
    const u32 sa = attrs(cpu, fp);
    const f64 x = f32_at(cpu, fp + fighter::lstick_x);
    const f64 push = magnitude(cpu, x);
    if (!fcmp_greater(r, push, attr(cpu, sa, a_turn_stick))) return;
    // w is the side the stick points to. Pushing the way the ball already rolls changes nothing.
    const f64 w = fcmp_greater(r, x, 0.0) ? 1.0 : -1.0;
    if (fcmp_equal(r, w, f32_at(cpu, fp + direction))) return;
    call_from<Self, at::ftColl_8007AFF8>(cpu, {gobj});
    store_f32(cpu, fp + pending_facing, w);
    // As w is the opposite of the direction, -w is the way the ball is still rolling. The new way
    // waits in pending_facing until turn_phys takes it over.
    store_f32(cpu, fp + direction, ppc::fneg(w));
    change_state<Self>(cpu, gobj, state(kTurn), kToFull, f32_at(cpu, fp + fighter::anim_frame));
    store_move_callbacks(cpu, fp);
    copy_f32(cpu, fp + turn_speed, fp + fighter::ground_vel);
    // A twentieth of the speed, against it: from 2.0 the step is -0.1, so on flat floor with a
    // surface factor of 1 the ball stands still after about 20 steps and then gains speed the
    // other way.
    store_f32(cpu, fp + speed_step, ppc::fmuls(kTurnSkid, f32_at(cpu, fp + fighter::ground_vel)));
    rt::write32(cpu, fp + turn_frames, 0);
    apply_spin<Self>(cpu, gobj);
    call_from<Self, at::ft_PlaySFX>(cpu, {fp, kTurnSound, 127, 64});
  }

  // --- Physics ---

  // The ball creeps in its facing while it curls and charges on the ground.
  static void charge_phys(rt::Cpu& cpu) {
    const u32 fp = gobj_user_data(cpu, cpu.regs.gpr[3]);
    zero(cpu, fp + fighter::ground_vel_add_a);
    zero(cpu, fp + fighter::ground_vel);
    // The ground speed is 0 while the horizontal speed stays at 0.0001 in the facing, so this
    // velocity still has a sign.
    store_f32(cpu, fp + self_vel_x, ppc::fmuls(kCreep, f32_at(cpu, fp + fighter::facing_dir)));
    zero(cpu, fp + self_vel_y);
    zero(cpu, fp + self_vel_delta_y);
    zero(cpu, fp + self_vel_delta_x);
  }

  // The ball's own gravity in the air.
  template <u32 Self>
  static void ball_fall(rt::Cpu& cpu, u32 fp, u32 sa) {
    set_fpr(cpu.regs, 1, attr(cpu, sa, a_gravity));
    set_fpr(cpu.regs, 2, attr(cpu, sa, a_fall_speed));
    call_from<Self, at::ftCommon_Fall>(cpu, {fp});
  }

  template <u32 Self>
  static void air_fall_phys(rt::Cpu& cpu, u32 gobj) {
    rt::Frame frame = rt::frame_enter(cpu, 8);
    const u32 fp = gobj_user_data(cpu, gobj);
    ball_fall<Self>(cpu, fp, attrs(cpu, fp));
  }

  // The power decays; below the baseline the roll ends.
  template <u32 Self>
  static void decay_power(rt::Cpu& cpu, u32 gobj, u32 fp, u32 sa, u32 k, u32 air) {
    const f64 p = power_single<Self>(cpu, k, fp);
    // The difference is stored as a whole number, and the test below uses the stored value, not
    // the exact one.
    rt::write32(cpu, fp + power, u32(float_to_int<Self>(cpu, 0, ppc::fsubs(p, attr(cpu, sa, a_power_decay)))));
    const f64 decayed = power_single<Self>(cpu, k + 1, fp);
    // A power equal to the floor still rolls on. Ending changes the state and the speeds, so both
    // callers make this their last step.
    if (!fcmp_greater(cpu.regs, attr(cpu, sa, a_power_floor), decayed)) return;
    set_fpr(cpu.regs, 1, 0.0);
    call_from<Self, L::end_entry>(cpu, {gobj, air, kStartToCharge});
  }

  // The ground roll's speed follows its power and the slope, within two
  // limits.
  template <u32 Self>
  static void ground_roll_phys(rt::Cpu& cpu, u32 gobj) {
    rt::Frame frame = rt::frame_enter(cpu, 64);
    rt::Regs& r = cpu.regs;
    const u32 fp = gobj_user_data(cpu, gobj);
    const u32 sa = attrs(cpu, fp);
    const f64 n = f32_at(cpu, fp + floor_normal_x);
    const f64 dir = f32_at(cpu, fp + direction);
    const f64 per = attr(cpu, sa, a_speed_per_power);
    const f64 p = power_single<Self>(cpu, 0, fp);
    // The speed is worked out from the power at each step and not carried over: direction 1, 0.05
    // per unit, a power of 60 and a floor of 20 give 2.0.
    const f64 v = ppc::fmuls(dir, ppc::fmuls(per, ppc::fsubs(p, attr(cpu, sa, a_power_floor))));
    const f64 slope = ppc::fmuls(v, magnitude(cpu, n));
    // The correction grows with the speed and the tilt. With v = 2, a slope attribute of 0.4 and a
    // normal x of 0.5, s is 0.4 and the speed 2.4; with a normal x of -0.5 it is 1.6. A level
    // floor leaves v as it is.
    const f64 s = ppc::fmuls(attr(cpu, sa, a_slope), slope);
    store_f32(cpu, fp + fighter::ground_vel, fcmp_greater(r, n, 0.0) ? ppc::fadds(v, s) : ppc::fsubs(v, s));
    // Works on the stored speed, so the second limit sees what the first one left, and the sign is
    // kept: -4 with limits of 3 and 2.5 becomes -3 and then -2.5.
    for (const u32 limit : {a_speed_limit_1, a_speed_limit_2}) {
      const f64 speed = magnitude_at(cpu, fp + fighter::ground_vel);
      if (!fcmp_greater(r, speed, attr(cpu, sa, limit))) continue;
      const f64 l = attr(cpu, sa, limit);
      store_f32(cpu, fp + fighter::ground_vel,
                fcmp_less(r, f32_at(cpu, fp + fighter::ground_vel), 0.0) ? ppc::fneg(l) : l);
    }
    store_f32(cpu, fp + roll_speed, magnitude_at(cpu, fp + fighter::ground_vel));
    zero(cpu, fp + self_vel_delta_y);
    zero(cpu, fp + self_vel_y);
    // The velocity is derived from the ground speed, so this has to follow the limits.
    call_from<Self, at::ftCommon_SetSelfMovementFromGroundedMovement>(cpu, {gobj});
    decay_power<Self>(cpu, gobj, fp, sa, 1, 0);
  }

  // The turn's skid: the ground speed changes by the speed step (corrected
  // on slopes) until it has reversed far enough to roll on.
  template <u32 Self>
  static void turn_phys(rt::Cpu& cpu, u32 gobj) {
    rt::Frame frame = rt::frame_enter(cpu, 48);
    rt::Regs& r = cpu.regs;
    const u32 fp = gobj_user_data(cpu, gobj);
    const u32 sa = attrs(cpu, fp);
    call_from<Self, at::mpLib_800569EC>(cpu, {rt::read32(cpu, fp + floor_flags)});
    // The floor call leaves its result in f1, which is read before anything else can overwrite it.
    const f64 k = ppc::fmuls(attr(cpu, sa, a_turn_surface), r.fpr[1].ps0);
    const f64 n = f32_at(cpu, fp + floor_normal_x);
    const f64 m = fcmp_less(r, n, 0.0) ? ppc::fneg(f32_at(cpu, fp + floor_normal_x)) : n;
    const f64 t = f32_at(cpu, fp + speed_step);
    const f64 d = ppc::fmuls(attr(cpu, sa, a_slope), ppc::fmuls(t, m));
    // The same slope correction as in the ground roll, here on the speed step instead of the
    // speed.
    const f64 a = fcmp_greater(r, n, 0.0) ? ppc::fadds(t, d) : ppc::fsubs(t, d);
    store_f32(cpu, fp + fighter::ground_vel, ppc::fmadds(k, a, f32_at(cpu, fp + fighter::ground_vel)));
    zero(cpu, fp + self_vel_delta_y);
    zero(cpu, fp + self_vel_y);
    call_from<Self, at::ftCommon_SetSelfMovementFromGroundedMovement>(cpu, {gobj});
    const f64 ts = f32_at(cpu, fp + turn_speed);
    const f64 v = f32_at(cpu, fp + fighter::ground_vel);
    const bool was_right = fcmp_greater(r, ts, 0.0);
    // Tests whether the ground speed now has the other sign than the one the turn started with.
    const bool reversed = was_right ? fcmp_less(r, v, 0.0) : fcmp_greater(r, v, 0.0);
    if (reversed) {
      // Having changed sign is not enough. With a start speed of 2.0 and a factor of 0.5, the roll
      // resumes when the speed reaches -1.0.
      const f64 th = magnitude(cpu, ppc::fmuls(ts, attr(cpu, sa, a_turn_resume)));
      if (fcmp_greater_or_equal(r, magnitude(cpu, v), th)) {
        rt::write32(cpu, fp + fighter::cb_leave_state, L::turn_resume_hook);
        change_state<Self>(cpu, gobj, state(kRoll), was_right ? 0x02040010 : 0x02040012, current_frame(cpu, fp));
        store_move_callbacks(cpu, fp);
        const f64 p = f32_at(cpu, fp + pending_facing);
        // Facing and direction take the pending value together, so they agree again when the roll
        // goes on. Without one, both stay as they are.
        if (!fcmp_equal(r, p, 0.0)) {
          store_f32(cpu, fp + fighter::facing_dir, ppc::frsp(p));
          store_f32(cpu, fp + direction, ppc::frsp(p));
        }
        zero(cpu, fp + pending_facing);
        rt::write32(cpu, fp + rehit_timer, 0);
      }
    }
    // Also runs in the frame in which the roll resumes, after the state change.
    rot_y<Self>(cpu, fp, kHalfPiSingle);
    apply_spin<Self>(cpu, gobj);
  }

  // The air roll's speed from its power, with friction down to a floor
  // speed, under the ball's gravity.
  template <u32 Self>
  static void air_roll_phys(rt::Cpu& cpu, u32 gobj) {
    rt::Frame frame = rt::frame_enter(cpu, 72);
    const u32 fp = gobj_user_data(cpu, gobj);
    const u32 sa = attrs(cpu, fp);
    const f64 d = f32_at(cpu, fp + direction);
    const f64 per = attr(cpu, sa, a_speed_per_power);
    const f64 p = power_single<Self>(cpu, 0, fp);
    // Replaces the horizontal speed at each step, so the friction below is taken off a fresh value
    // and does not add up: a speed of 2.0 with a friction of 0.1 gives 1.9, less only as the power
    // decays.
    store_f32(cpu, fp + self_vel_x, ppc::fmuls(d, ppc::fmuls(per, ppc::fsubs(p, attr(cpu, sa, a_power_floor)))));
    slow_to_floor_speed(cpu, fp, sa);
    store_f32(cpu, fp + roll_speed, magnitude_at(cpu, fp + self_vel_x));
    ball_fall<Self>(cpu, fp, sa);
    decay_power<Self>(cpu, gobj, fp, sa, 1, 1);
  }

  // The horizontal speed of the air states slowed by the air friction, then
  // held at the floor speed (its sign kept, +x for zero).
  static void slow_to_floor_speed(rt::Cpu& cpu, u32 fp, u32 sa) {
    rt::Regs& r = cpu.regs;
    // The friction gets the sign of the speed, so subtracting it slows both ways. At -0.55 with a
    // friction of 0.1 the result is -0.45, and a floor speed of 0.5 then holds it at -0.5.
    const f64 decel = fcmp_greater(r, f32_at(cpu, fp + self_vel_x), 0.0) ? attr(cpu, sa, a_air_friction)
                                                                         : ppc::fneg(attr(cpu, sa, a_air_friction));
    store_f32(cpu, fp + self_vel_x, ppc::fsubs(f32_at(cpu, fp + self_vel_x), decel));
    const f64 speed = magnitude_at(cpu, fp + self_vel_x);
    if (fcmp_less(r, speed, attr(cpu, sa, a_air_min_speed))) {
      const f64 floor = attr(cpu, sa, a_air_min_speed);
      store_f32(cpu, fp + self_vel_x, fcmp_less(r, f32_at(cpu, fp + self_vel_x), 0.0) ? ppc::fneg(floor) : floor);
    }
  }

  // The air turn slows to the floor speed and falls, part 0 held turned.
  template <u32 Self>
  static void air_turn_slow_and_fall(rt::Cpu& cpu, u32 fp) {
    // The speed is not set from the power here, so in the air turn the friction does add up from
    // step to step, until the floor speed is reached.
    const u32 sa = attrs(cpu, fp);
    slow_to_floor_speed(cpu, fp, sa);
    ball_fall<Self>(cpu, fp, sa);
    rot_y<Self>(cpu, fp, kHalfPiSingle);
  }

  template <u32 Self>
  static void hit_phys(rt::Cpu& cpu, u32 gobj) {
    rt::Frame frame = rt::frame_enter(cpu, 32);
    const u32 fp = gobj_user_data(cpu, gobj);
    const u32 sa = attrs(cpu, fp);
    const f64 v = f32_at(cpu, fp + self_vel_y);
    // The drift step is called only once the ball falls at its full speed: with a limit of 2.5,
    // from -2.5 downwards. The test uses the vertical speed from before this frame's gravity.
    if (fcmp_less_or_equal(cpu.regs, v, ppc::fneg(attr(cpu, sa, a_fall_speed))))
      call_from<Self, at::ftCommon_CalcSelfAccel_Drift>(cpu, {fp});
    ball_fall<Self>(cpu, fp, sa);
  }

  // --- Collision ---

  // The ground test (Ground) or the landing test of the charging and
  // starting states, and the situation switched when it reports a change.
  template <u32 Self, bool Ground>
  static bool situation_changed(rt::Cpu& cpu, u32 gobj, u32 fp) {
    // The two tests answer the opposite way: on the ground a nonzero result means the floor is
    // still there, in the air it means the floor was reached. On a change the fighter is switched
    // here, before the caller picks the new state.
    if constexpr (Ground) {
      if (call_from<Self, at::ft_80082708>(cpu, {gobj}) != 0) return false;
      call_from<Self, at::ftCommon_8007D5D4>(cpu, {fp});
    } else {
      if (call_from<Self, at::ft_80081D0C>(cpu, {gobj}) == 0) return false;
      call_from<Self, at::ftCommon_8007D7FC>(cpu, {fp});
    }
    return true;
  }

  // The start states switch between ground and air keeping the frame, the
  // pair member by the roll's direction.
  template <u32 Self, bool Ground>
  static void start_collision(rt::Cpu& cpu, u32 gobj) {
    rt::Frame frame = rt::frame_enter(cpu, 32);
    const u32 fp = gobj_user_data(cpu, gobj);
    if (!situation_changed<Self, Ground>(cpu, gobj, fp)) return;
    const u32 id =
        Ground ? by_direction(cpu, fp, kAirStartR, kAirStartL) : by_direction(cpu, fp, kGroundStartR, kGroundStartL);
    // Goes on at the same frame with rate 1.0, so the start animation does not begin again after
    // landing or leaving the floor.
    change_state<Self>(cpu, gobj, id, kKeepFrame, current_frame(cpu, fp), 1.0);
    store_move_callbacks(cpu, fp);
  }

  // The charge states' switch to their twin keeping the charge; false when
  // the situation stays.
  template <u32 Self, bool Ground, State Twin>
  static bool charge_switch(rt::Cpu& cpu, u32 gobj, u32 fp) {
    if (!situation_changed<Self, Ground>(cpu, gobj, fp)) return false;
    // The rate stays at 0.0, since the charge states hold their animation still. init is not
    // called again, which is why the power survives the switch.
    change_state<Self>(cpu, gobj, state(Twin), kRelease, current_frame(cpu, fp));
    store_move_callbacks(cpu, fp);
    return true;
  }

  // The ground roll: a wall bounce, then the air roll once the floor is
  // gone.
  template <u32 Self>
  static void ground_roll_coll(rt::Cpu& cpu, u32 gobj) {
    rt::Frame frame = rt::frame_enter(cpu, 120);
    rt::Regs& r = cpu.regs;
    const u32 fp = gobj_user_data(cpu, gobj);
    const u32 sa = attrs(cpu, fp);
    // The answer is kept for later: a wall bounce and the loss of the floor can fall into the same
    // frame, and the bounce is handled first.
    const u32 on_floor = call_from<Self, at::ft_80082888>(cpu, {gobj, L::roll_box});
    // The layout says which of the two impact copies comes first in its guest function, and the
    // call sites are numbered accordingly.
    constexpr u32 right_site = L::ground_wall_right_first ? 0 : 1;
    if (wall_bounce<Self, right_site, 1 - right_site>(cpu, gobj, fp, sa, L::ground_wall_right, L::ground_wall_left)) {
      const f64 w = attr(cpu, sa, a_wall_factor);
      store_f32(cpu, fp + fighter::ground_vel, ppc::fmuls(ppc::fneg(f32_at(cpu, fp + fighter::ground_vel)), w));
      store_f32(cpu, fp + self_vel_x, reversed_speed(cpu, fp + self_vel_x, sa));
      // Taken from the reversed ground speed, so the direction and the speed agree. A speed of 0
      // counts as left.
      store_f32(cpu, fp + direction, fcmp_greater(r, f32_at(cpu, fp + fighter::ground_vel), 0.0) ? 1.0 : -1.0);
      rot_y<Self, 0>(cpu, fp, kHalfPiSingle);
    }
    if (on_floor != 0) return;
    call_from<Self, at::ftCommon_8007D5D4>(cpu, {fp});
    // The horizontal speed is not touched, so the ball leaves the edge with the velocity it had.
    change_state<Self>(cpu, gobj, state(kAirRoll), kRollToAir, f32_at(cpu, fp + fighter::anim_frame));
    store_move_callbacks(cpu, fp);
    apply_spin<Self>(cpu, gobj);
    rot_y<Self, 1>(cpu, fp, kHalfPiSingle);
    copy_f32(cpu, fp + speed_step, sa + a_air_speed_step);
  }

  // The turn takes the ground step of fast rolls above a speed, and goes on
  // as the air turn once the floor is gone.
  template <u32 Self>
  static void turn_coll(rt::Cpu& cpu, u32 gobj) {
    rt::Frame frame = rt::frame_enter(cpu, 40);
    const u32 fp = gobj_user_data(cpu, gobj);
    const u32 sa = attrs(cpu, fp);
    const f64 speed = magnitude_at(cpu, fp + fighter::ground_vel);
    const bool fast = fcmp_greater(cpu.regs, speed, attr(cpu, sa, a_turn_fast_speed));
    // The speed only decides which floor test is asked. Either one answers 0 when the floor is
    // gone.
    const u32 c = fast ? call_from<Self, at::ft_80082888>(cpu, {gobj, L::roll_box})
                       : call_from<Self, at::ft_80082978>(cpu, {gobj, L::roll_box});
    if (c != 0) return;
    call_from<Self, at::ftCommon_8007D5D4>(cpu, {fp});
    // The time, the starting speed and the pending facing stay in the record, so the turn goes on
    // where it was.
    change_state<Self>(cpu, gobj, state(kAirTurn), kKeepFrame, current_frame(cpu, fp));
    store_move_callbacks(cpu, fp);
  }

  template <u32 Self>
  static void ground_end_coll(rt::Cpu& cpu, u32 gobj) {
    rt::Frame frame = rt::frame_enter(cpu, 24);
    const u32 fp = gobj_user_data(cpu, gobj);
    if (call_from<Self, at::ft_80082708>(cpu, {gobj}) != 0) return;
    call_from<Self, at::ftCommon_8007D5D4>(cpu, {fp});
    set_fpr(cpu.regs, 1, f32_at(cpu, fp + fighter::anim_frame));
    // Passing through the end routine means that the speeds are scaled by the end attributes at
    // this switch as well. The present frame in f1 keeps the animation going.
    call_from<Self, L::end_entry>(cpu, {gobj, 1, kKeepFrame});
  }

  // The air roll: a wall bounce; on the floor a landing into the ground
  // roll when slow, else a bounce that may take the stick's direction; off
  // the floor, the ledge.
  template <u32 Self>
  static void air_roll_coll(rt::Cpu& cpu, u32 gobj) {
    rt::Frame frame = rt::frame_enter(cpu, 136);
    rt::Regs& r = cpu.regs;
    const u32 fp = gobj_user_data(cpu, gobj);
    const u32 sa = attrs(cpu, fp);
    const u32 side = is_right(cpu, fp) ? 1u : u32(-1);
    // The side goes along as 1 or -1. The answer is used only after the wall has been dealt with.
    const u32 touched = call_from<Self, at::ft_8008239C>(cpu, {gobj, side, L::roll_box});
    if (wall_bounce<Self, 0, 1>(cpu, gobj, fp, sa, L::air_wall_right, L::air_wall_left)) {
      store_f32(cpu, fp + self_vel_x, reversed_speed(cpu, fp + self_vel_x, sa));
      // Only after wall_bounce, which chooses the wall to test by the old direction.
      store_f32(cpu, fp + direction, ppc::fneg(f32_at(cpu, fp + direction)));
    }
    if (touched != 0) {
      const f64 y = fmuls_at(cpu, fp + self_vel_y, sa + a_bounce_factor);
      const f64 rebound = fmuls_at(cpu, fp + self_vel_y, sa + a_bounce_factor);
      // The rebound is upward whatever the sign of the fall: -3.0 with a factor of 0.6 gives 1.8.
      // Against a landing speed of 1.0 that is another bounce, while -1.5 gives 0.9 and lands.
      const f64 v = fcmp_less(r, y, 0.0) ? ppc::fneg(rebound) : rebound;
      store_f32(cpu, fp + self_vel_y, v);
      if (fcmp_less(r, v, attr(cpu, sa, a_landing_speed))) {
        call_from<Self, at::ftCommon_8007D7FC>(cpu, {fp});
        change_state<Self>(cpu, gobj, state(kRoll), kRollToAir, f32_at(cpu, fp + fighter::anim_frame));
        const u32 rp = gobj_user_data(cpu, gobj);
        store_move_callbacks(cpu, rp);
        // The horizontal speed comes from the stored roll speed and the direction, so a wall
        // bounce earlier in this frame is already included. Ground and air speed are set alike.
        const f64 speed = fmuls_at(cpu, rp + roll_speed, rp + direction);
        store_f32(cpu, rp + fighter::ground_vel, speed);
        store_f32(cpu, rp + self_vel_x, speed);
        zero(cpu, rp + self_vel_z);
        zero(cpu, rp + self_vel_y);
        apply_spin<Self, 0>(cpu, gobj);
        rot_y<Self, L::air_landing_turn_site>(cpu, rp, kHalfPiSingle);
        set_fpr(r, 1, ppc::frsp(ppc::fneg(f32_at(cpu, rp + floor_normal_x))));
        set_fpr(r, 2, f32_at(cpu, rp + floor_normal_y));
        // The result is not read here; it is still in f1 when landing_effect starts, so these two
        // calls should stay next to each other.
        call_from<Self, at::atan2f, 2>(cpu);
        L::template landing_effect<Self>(cpu, gobj, rp);
        copy_f32(cpu, rp + speed_step, sa + a_ground_speed_step);
        // Starts the four squash steps, which the roll animation then plays; the bounce below does
        // the same.
        rt::write32(cpu, rp + squash_step, 0);
        return;
      }
      const f64 s = magnitude_at(cpu, fp + fighter::lstick_x);
      // While bouncing, a firm push sets the direction at once, with no turn state and at the full
      // roll speed. A weaker push leaves direction and speed alone.
      if (fcmp_greater(r, s, attr(cpu, sa, a_turn_stick))) {
        store_f32(cpu, fp + direction, fcmp_greater(r, f32_at(cpu, fp + fighter::lstick_x), 0.0) ? 1.0 : -1.0);
        const f64 speed = fmuls_at(cpu, fp + roll_speed, fp + direction);
        store_f32(cpu, fp + fighter::ground_vel, speed);
        store_f32(cpu, fp + self_vel_x, speed);
        rot_y<Self, 1 - L::air_landing_turn_site>(cpu, fp, kHalfPiSingle);
      }
      apply_spin<Self, 1>(cpu, gobj);
      rt::write32(cpu, fp + squash_step, 0);
      return;
    }
    // The ledge is tried only when the floor was not touched. If it is caught, the pose goes back
    // before the ledge state is entered.
    if (call_from<Self, at::ftCliffCommon_80081298>(cpu, {gobj}) == 0) return;
    restore_pose<Self, 0, 0, 2>(cpu, gobj);
    call_from<Self, at::ftCliffCommon_80081370>(cpu, {gobj});
  }

  // The air turn lands into the ground turn.
  template <u32 Self>
  static void air_turn_coll(rt::Cpu& cpu, u32 gobj) {
    rt::Frame frame = rt::frame_enter(cpu, 40);
    const u32 fp = gobj_user_data(cpu, gobj);
    if (call_from<Self, at::ft_800824A0>(cpu, {gobj, L::roll_box}) == 0) return;
    call_from<Self, at::ftCommon_8007D7FC>(cpu, {fp});
    change_state<Self>(cpu, gobj, state(kTurn), kKeepFrame, f32_at(cpu, fp + fighter::anim_frame));
    store_move_callbacks(cpu, fp);
    // The turn's physics work on the ground speed, so it takes over the air speed here. turn_speed
    // stays as it was, and the resume test still measures against the speed at the start of the
    // turn.
    copy_f32(cpu, fp + fighter::ground_vel, fp + self_vel_x);
    zero(cpu, fp + self_vel_z);
    zero(cpu, fp + self_vel_y);
  }

  template <u32 Self>
  static void air_end_coll(rt::Cpu& cpu, u32 gobj) {
    rt::Frame frame = rt::frame_enter(cpu, 24);
    const u32 fp = gobj_user_data(cpu, gobj);
    if (call_from<Self, at::ft_80081D0C>(cpu, {gobj}) == 0) return;
    call_from<Self, at::ftCommon_8007D7FC>(cpu, {fp});
    // As in ground_end_coll, the frame is kept and the end routine applies its speed factors at
    // the switch.
    set_fpr(cpu.regs, 1, current_frame(cpu, fp));
    call_from<Self, L::end_entry>(cpu, {gobj, 0, kKeepFrame});
  }

  // The hit bounce lands: the pose back, then the stand or the special
  // landing.
  template <u32 Self>
  static void hit_coll(rt::Cpu& cpu, u32 gobj) {
    rt::Frame frame = rt::frame_enter(cpu, 56);
    const u32 fp = gobj_user_data(cpu, gobj);
    const u32 sa = attrs(cpu, fp);
    if (call_from<Self, at::ft_800824A0>(cpu, {gobj, L::roll_box}) == 0) return;
    // The scale and the facing are put back first, so whichever state follows starts with the
    // normal pose.
    restore_pose<Self, 0, 0>(cpu, gobj);
    call_from<Self, at::ftCommon_8007D7FC>(cpu, {fp});
    if (fcmp_equal(cpu.regs, attr(cpu, sa, a_landing_lag), 0.0)) {
      call_from<Self, at::ft_8008A2BC>(cpu, {gobj});
      return;
    }
    set_fpr(cpu.regs, 1, attr(cpu, sa, a_landing_lag));
    call_from<Self, at::ftCo_LandingFallSpecial_Enter>(cpu, {gobj, 0});
  }

  // The roll reversed whole: part 0 turned to the facing, every speed,
  // angle and direction of the roll negated.
  static void reversal_hook(rt::Cpu& cpu, u32 gobj) {
    constexpr u32 self = L::reversal_hook;
    rt::Frame frame = rt::frame_enter(cpu, 32);
    const u32 fp = gobj_user_data(cpu, gobj);
    // The facing is used as it stands and is not negated below.
    rot_y<self>(cpu, fp, ppc::frsp(ppc::fmul(kHalfPi, f32_at(cpu, fp + fighter::facing_dir))));
    // The power is left out, because its sign comes from the direction. The negated spin angle
    // stays below 0 until apply_spin or the sound check wraps it again.
    for (const u32 off : {self_vel_x, fighter::ground_vel, fighter::ground_vel_add_a, turn_speed, spin_angle,
                          roll_speed, speed_step, pending_facing, direction, prev_spin_angle})
      store_f32(cpu, fp + off, ppc::fneg(f32_at(cpu, fp + off)));
  }
};

}  // namespace korv::game::rolling_charge
