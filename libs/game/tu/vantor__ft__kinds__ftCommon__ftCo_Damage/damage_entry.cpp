// The damage entry on the guest registers: a resolved hit turned into
// hit-stun, a damage level, the launch (in the air, sliding along the ground
// or bounced off it), the damage state from the unit's tables or a forced
// one, and what accompanies a hit: the hit-lag callbacks, colour, flash,
// sounds, camera quake and, for the freezing element, the frozen state.
// r24 the GObj, r25 the forced state, r27 "sounds allowed", r28 the table
// row, r29 the fighter, r30 the level, r31 the state; f27 the facing asked
// for, f28 the knockback, f29 the angle, f30 the stun, f31 the speed, f25 and
// f26 the launch velocity before facing.
#include "game/shared/float_saved_frame.h"
#include "game/tu/vantor__ft__kinds__ftCommon__ftCo_Damage/damage_unit.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_Damage {
namespace {

// The caller address that the helpers below pass to call_from. They act as inlined parts of
// ftCo_8008DCE0, so their site numbers are shared: a new call to the same target needs a number
// not yet used.
constexpr u32 F = at::ftCo_8008DCE0;

// The frame layout: seven doubles from f31 at 0xC0 down to f25 at 0x90, eight words for r24 to r31
// from 0x70 up to 0x90, and the scratch slots below 0x70. The slots must not overlap, as the
// launch vector takes 12 bytes from 0x44.
constexpr u32 kFrameSize = 200;
constexpr u32 kSavedF31 = 0xC0;
constexpr u32 kSavedGprs = 0x70;
constexpr u32 kDamageSlot = 0x68;
constexpr u32 kStunSlot = 0x60;
constexpr u32 kConversionSlot = 0x58;
constexpr u32 kLaunchVector = 0x44;
constexpr u32 kBounceAngle = 0x40;

// Byte offset of the airborne half of the state table: four rows of three words, 4 x 12 = 48
// bytes, come first for the ground.
constexpr u32 kAirTable = 0x30;
constexpr u32 kLaunchState = 90;
constexpr u32 kBounceEffect = 1030;
constexpr u32 kHitSoundLarge = 79;
constexpr u32 kHitSoundSmall = 80;

// fctiwz through a frame slot: the double stored, its low word read back.
u32 truncated(Cpu& cpu, f64 x, u32 slot) {
  const u32 ea = cpu.regs.gpr[1] + slot;
  rt::write64(cpu, ea, ppc::bits_of(ppc::fctiwz(x)));
  return rt::read32(cpu, ea + 4);
}

// Signed integer to single. Flipping the sign bit maps the signed range onto the unsigned one in
// order (-1 becomes 0x7FFFFFFF, 0 becomes 0x80000000), and subtracting the bias takes the shift
// out again.
f64 int_to_single(Cpu& cpu, u32 v) {
  const f64 d = magic_double(cpu, cpu.regs.gpr[1] + kConversionSlot, v ^ 0x80000000u, WordOrder::low_first);
  return ppc::fsubs(d, sda2_f64(cpu, data::kIntBias));
}

// Needs r28 set to a row of 0 to 3 and a column of 0 to 2, since nothing is range-checked. Row 2,
// column 1 lies 2 x 12 + 4 = 28 bytes into the ground half, or 76 with the air offset.
u32 table_state(Cpu& cpu, u32 fp, u32 table) {
  const u32 row = cpu.regs.gpr[28];
  return rt::read32(cpu, data::ftCo_803C5520 + table + 12 * row + 4 * field_word(cpu, fp, f::hit_state_column));
}

template <u32 K>
void calc_vel(Cpu& cpu, u32 fp, f64 x, f64 y) {
  set_fpr(cpu.regs, 1, x);
  set_fpr(cpu.regs, 2, y);
  call_from<F, at::ftCo_Damage_CalcVel, K>(cpu, {fp});
}

// cosf or sinf of an angle, the K-th call of it.
template <u32 Target, u32 K>
f64 trig(Cpu& cpu, f64 angle) {
  set_fpr(cpu.regs, 1, angle);
  call_from<F, Target, K>(cpu);
  return cpu.regs.fpr[1].ps0;
}

// The launch velocity from speed and angle (cosine first).
template <u32 K>
void launch_velocity(Cpu& cpu) {
  // Reads f31 and f29 and leaves the components in f25 and f26, so it must run again whenever
  // speed or angle changes.
  rt::Regs& r = cpu.regs;
  set_fpr(r, 25, ppc::fmuls(r.fpr[31].ps0, trig<at::cosf, K>(cpu, r.fpr[29].ps0)));
  set_fpr(r, 26, ppc::fmuls(r.fpr[31].ps0, trig<at::sinf, K>(cpu, r.fpr[29].ps0)));
}

// A freezing hit's angle is averaged with the fixed angle; a sum too short
// for a direction gives zero.
void average_freezing_angle(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const f64 fixed = sda2_f32(cpu, data::kAngleA);
  const f64 cos_fixed = trig<at::cosf, 0>(cpu, fixed);
  const f64 cos_angle = trig<at::cosf, 1>(cpu, r.fpr[29].ps0);
  const f64 sin_fixed = trig<at::sinf, 0>(cpu, fixed);
  const f64 sin_angle = trig<at::sinf, 1>(cpu, r.fpr[29].ps0);
  // The two directions are added as unit vectors and the angle of the sum is taken, which avoids
  // the wrap-around of averaging raw angles: 0 and a quarter turn give (1, 1), an eighth of a
  // turn. Opposite directions cancel, hence the length test.
  const f64 c = ppc::fadds(cos_angle, cos_fixed);
  const f64 s = ppc::fadds(sin_angle, sin_fixed);
  const f64 q = ppc::fmadds(c, c, ppc::fmuls(s, s));
  if (fcmp_less_or_equal(r, q, sda2_f32(cpu, data::kLengthB))) {
    set_fpr(r, 29, zero(cpu));
    return;
  }
  set_fpr(r, 1, s);
  set_fpr(r, 2, c);
  call_from<F, at::atan2f, 0>(cpu);
  set_fpr(r, 29, r.fpr[1].ps0);
}

void launch_in_the_air(Cpu& cpu, u32 fp) {
  rt::Regs& r = cpu.regs;
  r.gpr[31] = table_state(cpu, fp, kAirTable);
  if (call_from<F, at::ftCo_Damage_CheckAirMotion>(cpu, {fp}) != 0) {
    // The scaled speed stays in f31, so the rumble test at the end of the entry sees it too. The
    // components were computed from the unscaled speed and have to be rebuilt.
    set_fpr(r, 31, ppc::fmuls(r.fpr[31].ps0, ft_common_f32(cpu, cd::air_motion_speed_scale)));
    launch_velocity<3>(cpu);
  }
  // A positive cosine part pushes the fighter against its facing: 2 with facing 1 gives -2. This
  // relies on the facing having been set from the damage direction beforehand.
  calc_vel<0>(cpu, fp, ppc::fmuls(ppc::fneg(r.fpr[25].ps0), field_f32(cpu, fp, f::facing_dir)), r.fpr[26].ps0);
  store_f32(cpu, fp + f::ground_kb_vel, zero(cpu));
}

void bounce_effect(Cpu& cpu, u32 gobj, u32 fp) {
  rt::Regs& r = cpu.regs;
  // The floor's tilt as an angle: a flat floor with normal (0, 1) gives zero. It is stored in the
  // frame because the spawn call receives its address.
  set_fpr(r, 1, ppc::fneg(field_f32(cpu, fp, f::coll_floor_normal)));
  set_fpr(r, 2, field_f32(cpu, fp, f::coll_floor_normal + 4));
  call_from<F, at::atan2f, 1>(cpu);
  const u32 angle = r.gpr[1] + kBounceAngle;
  store_f32(cpu, angle, r.fpr[1].ps0);
  const u32 joint = rt::read32(cpu, field_word(cpu, fp, f::parts));
  clear_float_args_flag(cpu);
  call_from<F, at::efAsync_Spawn>(cpu, {gobj, fp + f::effect_queue, 4, kBounceEffect, joint, angle, fp});
}

// Compares the launch with the floor normal and takes one of three ways. An angle below the fixed
// one launches off the ground; otherwise row 3 launches or bounces, and lower rows slide. All
// three take the state from the ground half of the table, even when the fighter leaves the floor.
void launch_on_the_ground(Cpu& cpu, u32 gobj, u32 fp) {
  rt::Regs& r = cpu.regs;
  const u32 normal = fp + f::coll_floor_normal;
  const u32 vector = r.gpr[1] + kLaunchVector;
  store_f32(cpu, vector, ppc::fmuls(ppc::fneg(r.fpr[25].ps0), field_f32(cpu, fp, f::facing_dir)));
  store_f32(cpu, vector + 4, r.fpr[26].ps0);
  store_f32(cpu, vector + 8, zero(cpu));
  call_from<F, at::lbVector_Angle>(cpu, {normal, vector});
  const f64 theta = r.fpr[1].ps0;
  if (fcmp_less(r, theta, sda2_f32(cpu, data::kAngleA))) {
    r.gpr[31] = table_state(cpu, fp, 0);
    call_from<F, at::ftCommon_8007D5D4, 0>(cpu, {fp});
    calc_vel<1>(cpu, fp, f32_at(cpu, vector), f32_at(cpu, vector + 4));
    store_f32(cpu, fp + f::ground_kb_vel, zero(cpu));
    return;
  }
  if (r.gpr[28] == 3) {
    call_from<F, at::ftCommon_8007D5D4, 1>(cpu, {fp});
    r.gpr[31] = table_state(cpu, fp, 0);
    const f64 limit = ppc::fadd(sda2_f64(cpu, data::kAngleD), ft_common_f32(cpu, cd::ground_bounce_margin));
    // Past the limit the launch points far enough into the floor to bounce: the vertical part
    // changes sign and is scaled, so -4 with a factor of 0.5 would become 2.
    if (fcmp_greater(r, theta, limit)) {
      calc_vel<2>(cpu, fp, f32_at(cpu, vector),
                  ppc::fmuls(ppc::fneg(f32_at(cpu, vector + 4)), ft_common_f32(cpu, cd::ground_bounce_factor)));
      // Stops queue_hit_sound from being called for a bounce.
      r.gpr[27] = 0;
      store_f32(cpu, fp + f::ground_kb_vel, zero(cpu));
      bounce_effect(cpu, gobj, fp);
    } else {
      calc_vel<3>(cpu, fp, f32_at(cpu, vector), f32_at(cpu, vector + 4));
      store_f32(cpu, fp + f::ground_kb_vel, zero(cpu));
    }
    return;
  }
  r.gpr[31] = table_state(cpu, fp, 0);
  // Only the horizontal part survives as slide speed. It is laid along the floor as (ny, -nx)
  // times g: with normal (0.6, 0.8) and g = 10 the velocity is (8, -6), and on a flat floor (10,
  // 0).
  store_f32(cpu, fp + f::ground_kb_vel, f32_at(cpu, vector));
  const f64 g = field_f32(cpu, fp, f::ground_kb_vel);
  calc_vel<4>(cpu, fp, ppc::fmuls(f32_at(cpu, normal + 4), g), ppc::fmuls(ppc::fneg(f32_at(cpu, normal)), g));
}

// A level-3 launch in the air: the launch state inside the angle window,
// else by chance the spinning one at high percent.
void choose_launch_state(Cpu& cpu, u32 fp) {
  rt::Regs& r = cpu.regs;
  const f64 angle = r.fpr[29].ps0;
  // Both ends of the window are exclusive. Inside it the percent and the random draw are skipped.
  if (fcmp_less(r, ft_common_f32(cpu, cd::launch_state_angle_low), angle) &&
      fcmp_less(r, angle, ft_common_f32(cpu, cd::launch_state_angle_high))) {
    r.gpr[31] = kLaunchState;
    return;
  }
  const f64 percent = int_to_single(cpu, ft_common_word(cpu, cd::spin_state_percent));
  // Below the percent the state from the table stands. The random number is drawn only after this
  // test; drawing it earlier would use one up on hits that now take none.
  if (!fcmp_greater_or_equal(r, field_f32(cpu, fp, f::percent), percent)) return;
  call_from<F, at::TUL_Randf>(cpu);
  if (fcmp_less(r, r.fpr[1].ps0, ft_common_f32(cpu, cd::spin_state_chance))) r.gpr[31] = kSpinState;
}

// The stores that mark the fighter as hit: the hit-lag callbacks, the stick
// counters, the knockback reeled from, the hit-stun flag.
void mark_hit(Cpu& cpu, u32 fp) {
  rt::Regs& r = cpu.regs;
  rt::write32(cpu, fp + state::exit_request,
              fcmp_greater(r, r.fpr[28].ps0, ft_common_f32(cpu, cd::hitlag_exit_request_kb)) ? 1 : 0);
  rt::write8(cpu, fp + state::x2359, 0);
  rt::write32(cpu, fp + f::cb_update_post, at::ftCo_Damage_OnEveryHitlag);
  rt::write8(cpu, fp + f::lstick_x_push_frames, 254);
  rt::write8(cpu, fp + f::lstick_y_push_frames, 254);
  rt::write32(cpu, fp + f::cb_hitlag_end, at::ftCo_Damage_OnExitHitlag);
  // This is what absorbs() compares later hits with: with 50 stored and a margin of 10, and both
  // hold flags set, a knockback of 59 is absorbed and one of 60 is not.
  store_f32(cpu, fp + f::x18A8, field_f32(cpu, fp, f::hit_knockback));
  // Stays set until damage_hitstun_step finds no frames left; the interrupt and physics callbacks
  // branch on it.
  set_flag(cpu, fp, f::in_hitstun, true);
  rt::write32(cpu, fp + f::frame_counter_i, 0);
}

// Works on the unrounded stun in f30. Below the small threshold nothing is written, so the sound
// fields keep their earlier values.
void queue_hit_sound(Cpu& cpu, u32 fp) {
  rt::Regs& r = cpu.regs;
  const f64 stun = r.fpr[30].ps0;
  const u32 sounds = rt::read32(cpu, field_word(cpu, fp, f::kind_data) + 0x4C);
  if (fcmp_greater_or_equal(r, stun, ft_common_f32(cpu, cd::hit_sound_stun_large))) {
    rt::write32(cpu, fp + f::x1908, kHitSoundLarge);
    rt::write32(cpu, fp + f::x190C, rt::read32(cpu, sounds + 0x20));
  } else if (fcmp_greater_or_equal(r, stun, ft_common_f32(cpu, cd::hit_sound_stun_small))) {
    rt::write32(cpu, fp + f::x1908, kHitSoundSmall);
    rt::write32(cpu, fp + f::x190C, rt::read32(cpu, sounds + 0x1C));
  }
}

void request_quake(Cpu& cpu, u32 fp) {
  rt::Regs& r = cpu.regs;
  const f64 stun = r.fpr[30].ps0;
  // Kind 2 is the floor: a stun below the medium threshold still asks for a quake.
  u32 kind = 2;
  if (fcmp_greater_or_equal(r, stun, ft_common_f32(cpu, cd::quake_stun_large)))
    kind = 4;
  else if (fcmp_greater_or_equal(r, stun, ft_common_f32(cpu, cd::quake_stun_medium)))
    kind = 3;
  call_from<F, at::Camera_RequestQuake>(cpu, {kind, fp + f::cur_pos});
}

bool freezing(Cpu& cpu, u32 fp) {
  // Tests the true level in r30, not the row in r28. A forced state makes the row 3, but a
  // freezing hit of level 1 still does not freeze.
  return cpu.regs.gpr[30] >= 2 && field_word(cpu, fp, f::hit_attribute) == kElementFreeze;
}

}  // namespace

// Flashes the background when the knockback in f1 is strictly above the threshold for the element
// in r4. Each listed element has a threshold and flash kind of its own, and the rest share one
// pair. A hit without damage never flashes.
void ftCo_8008DB10(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const u32 gobj = r.gpr[3], element = r.gpr[4];
  const f64 kb = r.fpr[1].ps0;
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 fp = gobj_user_data(cpu, gobj);
  if (fcmp_equal(r, field_f32(cpu, fp, f::hit_damage), zero(cpu))) return;
  u32 threshold = cd::flash_kb_other, kind = 2;
  switch (element) {
    case 1: threshold = cd::flash_kb_element_1, kind = 3; break;
    case 2: threshold = cd::flash_kb_element_2, kind = 4; break;
    case 5: threshold = cd::flash_kb_element_5, kind = 5; break;
    case 13: threshold = cd::flash_kb_element_13, kind = 6; break;
    default: break;
  }
  if (fcmp_greater(r, kb, ft_common_f32(cpu, threshold)))
    call_from<at::ftCo_8008DB10, at::lbBgFlash_80021C48>(cpu, {kind, 0});
}

// Takes the GObj in r3, a forced state in r4 (-1 for none) and a facing in f1 (zero for none).
// Stun and level come first, then angle and speed, the launch, the final choice of state, the
// state change and last the effects that depend on it. The helpers pass values through the saved
// registers, so this order is binding.
void ftCo_8008DCE0(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const u32 forced_arg = r.gpr[4];
  const f64 facing_arg = r.fpr[1].ps0;
  const u32 gobj_arg = r.gpr[3];
  // The arguments are copied out first, and the frame is entered before r24 to r31 and f25 to f31
  // are written, so that the caller's values are the ones saved.
  const FloatSavedFrame frame = enter_float_saved_frame(cpu, kFrameSize, 25, kSavedF31, 24, kSavedGprs);
  r.gpr[24] = gobj_arg;
  r.gpr[25] = forced_arg;
  r.fpr[27].ps0 = facing_arg;
  r.gpr[31] = data::ftCo_803C5520;
  r.gpr[27] = 1;
  const u32 gobj = r.gpr[24];
  const u32 fp = r.gpr[29] = gobj_user_data(cpu, gobj);

  const f64 damage = field_f32(cpu, fp, f::hit_damage);
  set_fpr(r, 28, field_f32(cpu, fp, f::hit_knockback));
  call_from<F, at::Fighter_8006CDA4>(cpu, {fp, truncated(cpu, damage, kDamageSlot)});
  store_f32(cpu, fp + f::last_knockback, r.fpr[28].ps0);
  set_fpr(r, 1, r.fpr[28].ps0);
  call_from<F, at::pl_80040270>(cpu, {rt::read8(cpu, fp + f::player_slot), bit_word(cpu, fp, f::is_sub_fighter)});

  set_fpr(r, 30, ppc::fmuls(r.fpr[28].ps0, ft_common_f32(cpu, cd::hitstun_per_kb)));
  // Stored as whole frames, while f30 keeps the fraction for the level and the later thresholds.
  // With a factor of 0.4, a knockback of 82 gives 32.8 and 32 frames; one of 2 gives 0.8, cut to 0
  // and then raised to one.
  store_f32(cpu, fp + state::hitstun_frames, int_to_single(cpu, truncated(cpu, r.fpr[30].ps0, kStunSlot)));
  if (fcmp_equal(r, field_f32(cpu, fp, state::hitstun_frames), zero(cpu)))
    store_f32(cpu, fp + state::hitstun_frames, sda2_f32(cpu, data::kOne));
  r.gpr[30] = damage_level(cpu, r.fpr[30].ps0);
  // A forced state is treated as the strongest row whatever the hit's level; r30 keeps the real
  // level for the freezing test.
  r.gpr[28] = i32(r.gpr[25]) == -1 ? r.gpr[30] : 3;

  set_fpr(r, 31, ppc::fmuls(r.fpr[28].ps0, ft_common_f32(cpu, cd::launch_speed_per_kb)));
  rt::write8(cpu, fp + state::angle_range_flag, 0);
  // Zero means no jump-out is pending, as jump_out_due reads it.
  store_f32(cpu, fp + state::jump_out, zero(cpu));
  set_fpr(r, 1, r.fpr[28].ps0);
  call_from<F, at::ftCo_Damage_CalcAngle>(cpu, {fp});
  set_fpr(r, 29, r.fpr[1].ps0);
  if (freezing(cpu, fp)) average_freezing_angle(cpu);
  launch_velocity<2>(cpu);
  // Must precede the launch, which multiplies by this facing to get the horizontal direction.
  store_f32(cpu, fp + f::facing_dir, field_f32(cpu, fp, f::damage_direction));

  if (airborne(cpu, fp))
    launch_in_the_air(cpu, fp);
  else
    launch_on_the_ground(cpu, gobj, fp);
  // The fighter's own movement is dropped, so the tilt computed from own plus knockback velocity
  // starts from the knockback alone.
  for (const u32 field : {f::self_vel + 8, f::self_vel + 4, f::self_vel, f::ground_vel})
    store_f32(cpu, fp + field, zero(cpu));

  // The air state is read afresh, because the ground launch may have lifted the fighter since the
  // first test.
  if (r.gpr[28] == 3 && airborne(cpu, fp)) choose_launch_state(cpu, fp);
  // Later lines win: the forced state replaces the chosen one, and a freezing hit replaces even
  // that with state 90, unless the frozen state itself was forced.
  if (i32(r.gpr[25]) != -1) r.gpr[31] = r.gpr[25];
  if (r.gpr[31] != kFrozenState && freezing(cpu, fp)) r.gpr[31] = kLaunchState;

  set_fpr(r, 1, r.fpr[28].ps0);
  set_fpr(r, 2, r.fpr[29].ps0);
  call_from<F, at::un_803222EC>(cpu);
  store_f32(cpu, fp + f::crowd_knockback, r.fpr[1].ps0);
  call_from<F, at::un_8032233C>(cpu, {field_word(cpu, fp, f::x18C0), field_word(cpu, fp, f::spawn_num)});
  // Applied after the launch, so a requested facing turns the fighter without changing the
  // direction it flies in.
  if (!fcmp_equal(r, r.fpr[27].ps0, zero(cpu))) store_f32(cpu, fp + f::facing_dir, r.fpr[27].ps0);

  const u32 element = field_word(cpu, fp, f::hit_attribute);
  // The colour goes by row, not level: element 1 with a forced state uses id 3 + 11 = 14.
  if (!fcmp_equal(r, field_f32(cpu, fp, f::hit_damage), zero(cpu))) start_hit_colour<F>(cpu, fp, element, r.gpr[28]);
  set_fpr(r, 1, r.fpr[28].ps0);
  call_from<F, at::ftCo_8008DB10>(cpu, {gobj, field_word(cpu, fp, f::hit_attribute)});
  set_fpr(r, 1, zero(cpu));
  set_fpr(r, 2, sda2_f32(cpu, data::kOne));
  set_fpr(r, 3, zero(cpu));
  call_from<F, at::Fighter_ChangeMotionState>(cpu, {gobj, r.gpr[31], 0x40, 0});
  call_from<F, at::ftAnim_8006EBA4>(cpu, {gobj});
  if (call_from<F, at::gm_8016B014>(cpu) != 0) {
    call_from<F, at::ftColl_8007B6A0>(cpu, {gobj});
    set_flag(cpu, fp, f::coll_state_active, true);
  }
  mark_hit(cpu, fp);
  if (r.gpr[31] == kSpinState) {
    r.gpr[25] = gobj_user_data(cpu, gobj);
    // Site number 2, since the freezing average and the bounce effect hold atan2f sites 0 and 1.
    // It needs the launch velocity and the final facing.
    ft_part_rot_x_from_velocity<F, 2>(cpu, gobj);
  }
  rt::write8(cpu, fp + f::trigger_press_age, 255);
  call_from<F, at::ftCo_Damage_SetMv8FromKbThreshold>(cpu, {fp});
  // Any nonzero band is reduced to 1, so a 3 becomes 1 and a 0 stays 0.
  if (field_word(cpu, fp, state::launch_band) != 0) rt::write32(cpu, fp + state::launch_band, 1);
  if (r.gpr[28] == 3 && fcmp_greater_or_equal(r, r.fpr[31].ps0, ft_common_f32(cpu, cd::launch_rumble_speed)))
    call_from<F, at::ftCommon_8007EFC0>(cpu, {fp, ft_common_word(cpu, cd::launch_rumble_argument)});
  if (r.gpr[27] == 1) queue_hit_sound(cpu, fp);
  if (r.gpr[28] == 3 && airborne(cpu, fp)) request_quake(cpu, fp);
  call_from<F, at::ftCommon_8007F824>(cpu, {gobj});
  // Asks for the state the fighter is in now, not the one requested in r31, so it has to follow
  // the state change. A fighter already frozen is not set up again.
  if (field_word(cpu, fp, f::motion_state_id) != kFrozenState && freezing(cpu, fp))
    call_from<F, at::ftCo_DamageIce_Init>(cpu, {gobj});
  leave_float_saved_frame(cpu, frame);
}

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_Damage
