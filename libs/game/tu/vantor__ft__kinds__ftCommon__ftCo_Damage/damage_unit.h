#pragma once
// What the damage unit's files share: the guest addresses of its functions
// and of their callees, its constants in the game's data, the damage states'
// own variables, the steps several of its functions run inline, and the ports
// by topic for the unit's registration table.
#include "game/port.h"
#include "game/records/fighter.h"
#include "game/shared/float_compare.h"
#include "game/shared/fpr_value.h"
#include "game/shared/ft_common_data_access.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_Damage {

namespace at {
constexpr u32 ftCo_Damage_CalcAngle = 0x8008D7F0;
constexpr u32 ftCo_ScaleBy154 = 0x8008D8D8;
constexpr u32 ftCo_8008D8E8 = 0x8008D8E8;
constexpr u32 ftCo_Damage_CalcKnockback = 0x8008D930;
constexpr u32 ftCo_8008DA4C = 0x8008DA4C;
constexpr u32 ftCo_8008DB10 = 0x8008DB10;
constexpr u32 ftCo_Damage_CalcVel = 0x8008DC0C;
constexpr u32 ftCo_8008DCE0 = 0x8008DCE0;
constexpr u32 ftCo_Damage_CheckAirMotion = 0x8008E498;
constexpr u32 ftCo_Damage_OnEveryHitlag = 0x8008E4F0;
constexpr u32 ftCo_8008E5A4 = 0x8008E5A4;
constexpr u32 ftCo_Damage_OnExitHitlag = 0x8008E714;
constexpr u32 ftCo_8008E908 = 0x8008E908;
constexpr u32 ftCo_8008E984 = 0x8008E984;
constexpr u32 ftCo_8008E9D0 = 0x8008E9D0;
constexpr u32 ftCo_8008EB58 = 0x8008EB58;
constexpr u32 ftCo_8008EC90 = 0x8008EC90;
constexpr u32 ftCo_8008F744 = 0x8008F744;
constexpr u32 ftCo_Damage_Anim = 0x8008F7F0;
constexpr u32 doIasa = 0x8008F938;
constexpr u32 ftCo_Damage_IASA = 0x8008FA44;
constexpr u32 ftCo_Damage_Phys = 0x8008FB18;
constexpr u32 ftCo_Damage_Coll = 0x8008FB64;
constexpr u32 ftCo_8008FC94 = 0x8008FC94;
constexpr u32 ftCo_Damage_SetMv8FromKbThreshold = 0x8008FCB8;
constexpr u32 ftCo_DamageFly_Anim = 0x8008FD98;
constexpr u32 ftCo_DamageFly_IASA = 0x8008FF48;
constexpr u32 ftCo_DamageFly_Phys = 0x8008FF84;
constexpr u32 ftCo_DamageFly_Coll = 0x800900EC;
constexpr u32 ftCo_80090184 = 0x80090184;
constexpr u32 ftCo_DamageFlyRoll_Anim = 0x800901D0;
constexpr u32 ftCo_DamageFlyRoll_IASA = 0x80090324;
constexpr u32 ftCo_DamageFlyRoll_Phys = 0x8009035C;
constexpr u32 ftCo_DamageFlyRoll_Coll = 0x800904C0;

constexpr u32 sqrtf__Ff = 0x8000D5BC;
constexpr u32 lbVector_Angle = 0x8000D620;
constexpr u32 lbBgFlash_80021C48 = 0x80021C48;
constexpr u32 atan2f = 0x80022C30;
constexpr u32 Camera_RequestQuake = 0x80030E44;
constexpr u32 pl_800401F0 = 0x800401F0;
constexpr u32 pl_80040270 = 0x80040270;
constexpr u32 efAsync_Spawn = 0x800676F0;
constexpr u32 Fighter_ChangeMotionState = 0x800693AC;
constexpr u32 Fighter_8006CDA4 = 0x8006CDA4;
constexpr u32 ftAnim_8006EBA4 = 0x8006EBA4;
constexpr u32 ftAnim_IsFramesRemaining = 0x8006F238;
constexpr u32 ftParts_GetBoneIndex = 0x8007500C;
constexpr u32 ftPartSetRotX = 0x8007592C;
constexpr u32 ftColl_8007AC68 = 0x8007AC68;
constexpr u32 ftColl_8007AFF8 = 0x8007AFF8;
constexpr u32 ftColl_8007B6A0 = 0x8007B6A0;
constexpr u32 ftColl_8007B7A4 = 0x8007B7A4;
constexpr u32 ftCommon_8007D5D4 = 0x8007D5D4;
constexpr u32 ftCommon_8007D7FC = 0x8007D7FC;
constexpr u32 ftCommon_CalcHitlag = 0x8007DA74;
constexpr u32 ftCommon_8007DB58 = 0x8007DB58;
constexpr u32 ftCommon_8007EBAC = 0x8007EBAC;
constexpr u32 ftCommon_8007EFC0 = 0x8007EFC0;
constexpr u32 ftCommon_8007F824 = 0x8007F824;
constexpr u32 ftCommon_8007F86C = 0x8007F86C;
constexpr u32 ftCommon_800804FC = 0x800804FC;
constexpr u32 ft_80081DD4 = 0x80081DD4;
constexpr u32 ft_800848DC = 0x800848DC;
constexpr u32 ft_80084DB0 = 0x80084DB0;
constexpr u32 ft_80084EEC = 0x80084EEC;
constexpr u32 ft_80084F3C = 0x80084F3C;
constexpr u32 ft_8008A2BC = 0x8008A2BC;
constexpr u32 ftCo_Wait_IASA = 0x8008A4D4;
constexpr u32 ftCo_80090780 = 0x80090780;
constexpr u32 ftCo_DamageFall_IASA = 0x80090828;
constexpr u32 ftCo_DamageIce_Init = 0x80090B60;
constexpr u32 ftCo_DamageIce_HitWhileFrozen = 0x80091030;
constexpr u32 ftCo_80097D40 = 0x80097D40;
constexpr u32 ftCo_8009872C = 0x8009872C;
constexpr u32 ftCo_80098928 = 0x80098928;
constexpr u32 ftCo_8009F0F0 = 0x8009F0F0;
constexpr u32 ftCo_800BFFD0 = 0x800BFFD0;
constexpr u32 ftCo_800C0408 = 0x800C0408;
constexpr u32 ftCo_800C0CB8 = 0x800C0CB8;
constexpr u32 ftCo_800C17CC = 0x800C17CC;
constexpr u32 ftCo_800C1D38 = 0x800C1D38;
constexpr u32 ftCo_800C23A0 = 0x800C23A0;
constexpr u32 ftCo_800C318C = 0x800C318C;
constexpr u32 ftCo_800C3538 = 0x800C3538;
constexpr u32 ftCo_800C3598 = 0x800C3598;
constexpr u32 ftCo_800C44CC = 0x800C44CC;
constexpr u32 ftCo_HammerWait_IASA = 0x800C5074;
constexpr u32 ftCo_800C5240 = 0x800C5240;
constexpr u32 ftCo_800C554C = 0x800C554C;
constexpr u32 ftCo_HammerFall_IASA = 0x800C5E94;
constexpr u32 ftCo_800C74F4 = 0x800C74F4;
constexpr u32 ftCo_800C8D00 = 0x800C8D00;
constexpr u32 ftCo_Jump_GetInput = 0x800CAE80;
constexpr u32 ftCo_800CB870 = 0x800CB870;
constexpr u32 ftCo_800CB8E0 = 0x800CB8E0;
constexpr u32 ftCo_Fall_Enter = 0x800CC730;
constexpr u32 ftCo_Fall_IASA_Inner = 0x800CCAAC;
constexpr u32 ftCo_CalcYScaledKnockback = 0x800CF594;
constexpr u32 ftCo_800D2FA4 = 0x800D2FA4;
constexpr u32 ftCo_Landing_Enter_Basic = 0x800D5BF8;
constexpr u32 ftCo_800D69C4 = 0x800D69C4;
constexpr u32 ftCo_800DC284 = 0x800DC284;
constexpr u32 ftCo_800DC3A4 = 0x800DC3A4;
constexpr u32 ftCo_800DCE34 = 0x800DCE34;
constexpr u32 ftCo_800DCFD4 = 0x800DCFD4;
constexpr u32 ftCo_800DE2F0 = 0x800DE2F0;
constexpr u32 ftCo_800DE854 = 0x800DE854;
constexpr u32 ftCo_800DF608 = 0x800DF608;
constexpr u32 ftGu_MS_349_800E06D8 = 0x800E06D8;
constexpr u32 gm_8016B014 = 0x8016B014;
constexpr u32 it_8026B2D8 = 0x8026B2D8;
constexpr u32 un_803222EC = 0x803222EC;
constexpr u32 un_8032233C = 0x8032233C;
constexpr u32 cosf = 0x80326240;
constexpr u32 sinf = 0x803263D4;
constexpr u32 PSVECCrossProduct = 0x80342E58;
constexpr u32 TUL_Randf = 0x80380528;
}  // namespace at

namespace f = fighter;
namespace cd = ft_common_data;

// The unit's constants in the read-only small data: zero, one, the
// integer-to-float bias, an angle in radians, a squared length and a
// double-precision angle (of the ground-bounce limit).
namespace data {
constexpr u32 kZero = 0x804D84D4;
constexpr u32 kOne = 0x804D84D8;
constexpr u32 kIntBias = 0x804D84E0;
constexpr u32 kAngleA = 0x804D84E8;
constexpr u32 kLengthB = 0x804D84EC;
constexpr u32 kAngleD = 0x804D84F0;
// The damage states by row (damage level) and column: ground, then air.
constexpr u32 ftCo_803C5520 = 0x803C5520;
// The f32 whose value is the last argument of the scaled-knockback call.
constexpr u32 Fighter_804D6524 = 0x804D6524;
}  // namespace data

// The damage states' own variables (state variables 0 to 6 and three bytes).
namespace state {
constexpr u32 hitstun_frames = 0x2340;    // f32
constexpr u32 exit_request = 0x2344;      // s32
constexpr u32 launch_band = 0x2348;       // s32, also the trail countdown
constexpr u32 jump_out = 0x2354;          // f32
constexpr u32 x2359 = 0x2359;             // u8
constexpr u32 angle_range_flag = 0x235A;  // u8
constexpr u32 angle_range_value = 0x235B; // u8
}  // namespace state

// Hit elements with colour animations of their own; 5 freezes, 6 and 7 put
// to sleep.
constexpr u32 kElementFreeze = 5;
constexpr u32 kFrozenState = 325;
constexpr u32 kSpinState = 91;

inline f64 zero(Cpu& cpu) { return sda2_f32(cpu, data::kZero); }
inline f64 field_f32(Cpu& cpu, u32 fp, u32 offset) { return f32_at(cpu, fp + offset); }
inline u32 field_word(Cpu& cpu, u32 fp, u32 offset) { return rt::read32(cpu, fp + offset); }
inline bool airborne(Cpu& cpu, u32 fp) { return field_word(cpu, fp, f::ground_or_air) == 1; }
inline bool in_hitstun(Cpu& cpu, u32 fp) { return flag(cpu, fp, f::in_hitstun); }
inline u32 bit_word(Cpu& cpu, u32 fp, FlagBit bit) { return flag(cpu, fp, bit) ? 1 : 0; }

// The damage level 0 to 3 of a hit-stun value against the three thresholds
// (a value on a threshold takes the level above; a NaN takes 3).
inline u32 damage_level(Cpu& cpu, f64 stun) {
  rt::Regs& r = cpu.regs;
  if (fcmp_less(r, stun, ft_common_f32(cpu, cd::damage_level_1))) return 0;
  if (fcmp_less(r, stun, ft_common_f32(cpu, cd::damage_level_2))) return 1;
  if (fcmp_less(r, stun, ft_common_f32(cpu, cd::damage_level_3))) return 2;
  return 3;
}
inline u32 knockback_level(Cpu& cpu, u32 fp) {
  return damage_level(cpu, ppc::fmuls(field_f32(cpu, fp, f::hit_knockback), ft_common_f32(cpu, cd::hitstun_per_kb)));
}

// The knockback is absorbed: none at all (equal to `none`), or both absorb
// flags set and below the knockback still being reeled from plus the margin.
inline bool absorbs(Cpu& cpu, u32 fp, f64 none) {
  rt::Regs& r = cpu.regs;
  const f64 kb = field_f32(cpu, fp, f::hit_knockback);
  if (fcmp_equal(r, kb, none)) return true;
  const u8 flags = rt::read8(cpu, fp + f::hitlag_hold.offset);
  if (!(flags & f::hitlag_hold.mask) || !(flags & f::hitlag_hold_callback.mask)) return false;
  return fcmp_less(r, kb, ppc::fadds(field_f32(cpu, fp, f::x18A8), ft_common_f32(cpu, cd::absorb_margin)));
}

// The colour-animation id and its call for a hit of an element at a level:
// elements 1, 2, 5 and 13 by level, any other the plain flash.
template <u32 Self, u32 K = rt::kSoleSite>
u32 start_hit_colour(Cpu& cpu, u32 fp, u32 element, u32 level) {
  u32 id = 4;
  switch (element) {
    case 1: id = level + 11; break;
    case 2: id = level + 15; break;
    case 5: id = level + 31; break;
    case 13: id = level + 35; break;
    default: break;
  }
  return call_from<Self, at::ftCo_800BFFD0, K>(cpu, {fp, id, 0});
}

// The knockback velocity set from a length and an angle: speed x cosf, then
// speed x sinf (each product single).
template <u32 Self>
void set_knockback_polar(Cpu& cpu, u32 fp, f64 speed, f64 angle) {
  rt::Regs& r = cpu.regs;
  set_fpr(r, 1, angle);
  call_from<Self, at::cosf>(cpu);
  store_f32(cpu, fp + f::kb_vel, ppc::fmuls(speed, r.fpr[1].ps0));
  set_fpr(r, 1, angle);
  call_from<Self, at::sinf>(cpu);
  store_f32(cpu, fp + f::kb_vel + 4, ppc::fmuls(speed, r.fpr[1].ps0));
}

// The start of the reaction to a hit without knockback: a pending collapse
// finished, then the capture states moved on (K numbers the copy among Self's).
template <u32 Self, u32 K = rt::kSoleSite>
void finish_collapse_and_capture(Cpu& cpu, u32 gobj, u32 fp) {
  call_from<Self, at::ftCo_800C8D00, K>(cpu, {gobj});
  const u32 held = field_word(cpu, fp, f::motion_state_id);
  if (held == 224 || held == 225) call_from<Self, at::ftCo_800DC284, K>(cpu, {gobj});
  const u32 carried = field_word(cpu, fp, f::motion_state_id);
  if (carried == 227 || carried == 228) call_from<Self, at::ftCo_800DC3A4, K>(cpu, {gobj});
}

// The whole reaction: the hit's colour started again through the refresher.
template <u32 Self, u32 K = rt::kSoleSite>
void no_knockback_reaction(Cpu& cpu, u32 gobj, u32 fp) {
  finish_collapse_and_capture<Self, K>(cpu, gobj, fp);
  const u32 level = knockback_level(cpu, fp);
  if (call_from<Self, at::ftCo_8008DA4C, K>(cpu, {gobj, field_word(cpu, fp, f::hit_attribute), level}) != 0)
    call_from<Self, at::ftCo_800C0408, K>(cpu, {gobj});
  call_from<Self, at::ftCommon_800804FC, K>(cpu, {fp});
}

// The steps that several of the damage states' callbacks compile inline.
// The hit-stun countdown: one frame off while frames are left; the flag
// cleared and the stun ended once none are left.
template <u32 Self>
void damage_hitstun_step(Cpu& cpu, u32 gobj, u32 fp) {
  rt::Regs& r = cpu.regs;
  const f64 h = field_f32(cpu, fp, state::hitstun_frames);
  if (fcmp_greater(r, h, 0.0)) store_f32(cpu, fp + state::hitstun_frames, ppc::fsubs(h, 1.0));
  if (!in_hitstun(cpu, fp)) return;
  if (!fcmp_less_or_equal(r, field_f32(cpu, fp, state::hitstun_frames), 0.0)) return;
  set_flag(cpu, fp, f::in_hitstun, false);
  rt::write16(cpu, fp + f::x2098, u16(ft_common_word(cpu, cd::hitstun_end_count)));
  call_from<Self, at::ftCommon_8007F86C>(cpu, {gobj});
  if (call_from<Self, at::ftCo_800C5240>(cpu, {gobj}) != 0) call_from<Self, at::ftCo_800C554C>(cpu, {fp});
}

// The jump-out test: a stored jump-out value at or below the limit presses
// the jump bits and lets the aerial-jump check act; its result, else 0.
inline bool jump_out_due(Cpu& cpu, u32 fp) {
  rt::Regs& r = cpu.regs;
  const f64 j = field_f32(cpu, fp, state::jump_out);
  if (fcmp_equal(r, j, 0.0)) return false;
  return fcmp_less_or_equal(r, j, ft_common_f32(cpu, cd::jump_out_limit));
}
inline void press_jump_bits(Cpu& cpu, u32 fp) {
  rt::write32(cpu, fp + f::buttons_pressed, field_word(cpu, fp, f::buttons_pressed) | 0x0C00);
}
template <u32 Self>
u32 damage_force_aerial_jump(Cpu& cpu, u32 gobj) {
  const u32 fp = gobj_user_data(cpu, gobj);
  if (!jump_out_due(cpu, fp)) return 0;
  press_jump_bits(cpu, fp);
  return call_from<Self, at::ftCo_800CB870>(cpu, {gobj});
}

// The flight tilt: bone 2 turned about x along the flight direction, by facing.
// AtanK numbers its atan2f call among Self's, PartK its two part calls.
template <u32 Self, u32 AtanK = rt::kSoleSite, u32 PartK = rt::kSoleSite>
void ft_part_rot_x_from_velocity(Cpu& cpu, u32 gobj) {
  rt::Regs& r = cpu.regs;
  const u32 fp = gobj_user_data(cpu, gobj);
  set_fpr(r, 1, ppc::fadds(field_f32(cpu, fp, f::self_vel), field_f32(cpu, fp, f::kb_vel)));
  set_fpr(r, 2, ppc::fadds(field_f32(cpu, fp, f::self_vel + 4), field_f32(cpu, fp, f::kb_vel + 4)));
  call_from<Self, at::atan2f, AtanK>(cpu);
  const f64 tilt = ppc::fmuls(field_f32(cpu, fp, f::facing_dir), r.fpr[1].ps0);
  const u32 bone = call_from<Self, at::ftParts_GetBoneIndex, PartK>(cpu, {fp, 2});
  set_fpr(r, 1, tilt);
  call_from<Self, at::ftPartSetRotX, PartK>(cpu, {fp, bone});
}

// The damage physics: in the air without drift during hit-stun and with it
// afterwards, on the ground with friction.
template <u32 Self>
void damage_physics(Cpu& cpu, u32 gobj, u32 fp) {
  if (!airborne(cpu, fp))
    call_from<Self, at::ft_80084F3C>(cpu, {gobj});
  else if (in_hitstun(cpu, fp))
    call_from<Self, at::ft_80084EEC>(cpu, {gobj});
  else
    call_from<Self, at::ft_80084DB0>(cpu, {gobj});
}

// Knockback, launch angle and velocity.
void ftCo_Damage_CalcAngle(Cpu& cpu);
void ftCo_ScaleBy154(Cpu& cpu);
void ftCo_8008D8E8(Cpu& cpu);
void ftCo_Damage_CalcKnockback(Cpu& cpu);
void ftCo_Damage_CalcVel(Cpu& cpu);
void ftCo_Damage_CheckAirMotion(Cpu& cpu);
void ftCo_Damage_SetMv8FromKbThreshold(Cpu& cpu);

// The damage entry and its background flash.
void ftCo_8008DB10(Cpu& cpu);
void ftCo_8008DCE0(Cpu& cpu);

// The hit-lag handlers.
void ftCo_Damage_OnEveryHitlag(Cpu& cpu);
void ftCo_Damage_OnExitHitlag(Cpu& cpu);

// Support: the colour refreshers, the stick turn, the hit entry, the absorb test.
void ftCo_8008DA4C(Cpu& cpu);
void ftCo_8008E5A4(Cpu& cpu);
void ftCo_8008E908(Cpu& cpu);
void ftCo_8008E984(Cpu& cpu);
void ftCo_8008E9D0(Cpu& cpu);
void ftCo_8008EB58(Cpu& cpu);

// The reaction to a hit.
void ftCo_8008EC90(Cpu& cpu);

// The ordinary damage states.
void ftCo_8008F744(Cpu& cpu);
void ftCo_Damage_Anim(Cpu& cpu);
void ftCo_Damage_IASA(Cpu& cpu);
void ftCo_Damage_Phys(Cpu& cpu);
void ftCo_Damage_Coll(Cpu& cpu);
void ftCo_8008FC94(Cpu& cpu);

// The tumble flight states.
void doIasa(Cpu& cpu);
void ftCo_DamageFly_Anim(Cpu& cpu);
void ftCo_DamageFly_IASA(Cpu& cpu);
void ftCo_DamageFly_Phys(Cpu& cpu);
void ftCo_DamageFly_Coll(Cpu& cpu);
void ftCo_DamageFlyRoll_Anim(Cpu& cpu);
void ftCo_DamageFlyRoll_Phys(Cpu& cpu);
void ftCo_DamageFlyRoll_Coll(Cpu& cpu);

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_Damage
