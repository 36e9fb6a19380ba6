// Brisko's up charge attack, and the yo-yo that it and the down charge
// attack swing: the item made, paused in hitlag and removed on a per-frame
// timeline, its position from the skeleton (turned back by the floor's
// slope) driving hitbox 0, the stage checks that decide whether it may be
// held out, the charge that scales its spin and damage, and its re-hits.
#include <bit>

#include "game/port.h"
#include "game/records/fighter.h"
#include "game/records/ft_brisko.h"
#include "game/shared/attack_state_callbacks.h"
#include "game/shared/body_entries.h"
#include "game/shared/call_blocks.h"
#include "game/shared/conversion_slots.h"
#include "game/shared/float_compare.h"
#include "game/shared/fpr_value.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"
#include "game/shared/guest_prologue.h"
#include "game/shared/kind_item_pass.h"
#include "game/shared/state_callbacks.h"
#include "game/shared/yoyo_attack_states.h"
#include "ppc/fp_fused.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftBrisko_ftbriskoattackhi4 {
namespace {

namespace at {
// The ports call one another through these addresses as well as being registered under them, so a
// call inside this unit takes the same route as a call from outside.
constexpr u32 ftBk_AttackHi4_YoyoUpdateHitPos = 0x80114EB8;
constexpr u32 ftBk_AttackHi4_YoyoCheckTimedRehit = 0x80114F0C;
constexpr u32 ftBk_AttackHi4_YoyoApplyDamage = 0x80114F70;
constexpr u32 ftBk_AttackHi4_YoyoCheckEnvColl = 0x80114FF8;
constexpr u32 ftBk_AttackHi4_YoyoSetUnkPos = 0x80115114;
constexpr u32 ftBk_AttackHi4_YoyoSetHitPos = 0x801151EC;
constexpr u32 ftBk_AttackHi4_YoyoSetHitPosUnk = 0x801152D0;
constexpr u32 ftBk_AttackHi4_YoyoCheckNoObstruct = 0x80115404;
constexpr u32 ftBk_AttackHi4_YoyoSetVarAll = 0x80115534;
constexpr u32 ftBk_AttackHi4_YoyoApplyVorsh = 0x8011556C;
constexpr u32 ftBk_AttackHi4_YoyoSetChargeDamage = 0x80115680;
constexpr u32 ftBk_AttackHi4_YoyoThink_IsRemove = 0x80115784;
constexpr u32 ftBk_AttackHi4_YoyoSetUnkRate = 0x8011599C;
constexpr u32 ftBk_AttackHi4_YoyoCreateItem = 0x80115A08;
constexpr u32 ftBk_AttackHi4_YoyoItemSetFlag = 0x80115AC4;
constexpr u32 ftBk_AttackHi4_YoyoItemDespawn = 0x80115AF8;
constexpr u32 ftBk_AttackHi4_YoyoItemSetUnk = 0x80115B50;
constexpr u32 ftBk_AttackHi4_YoyoItemSetUnk2 = 0x80115B80;
constexpr u32 ftBk_AttackHi4_Enter = 0x80115BB0;
constexpr u32 ftBk_AttackHi4_YoyoStartTimedRehit = 0x80115C74;
constexpr u32 ftBk_AttackHi4_Anim = 0x80115C9C;
constexpr u32 ftBk_AttackHi4_IASA = 0x80115E74;
constexpr u32 ftBk_AttackHi4_Phys = 0x80115EB8;
constexpr u32 ftBk_AttackHi4_Coll = 0x80115F14;
constexpr u32 ftBk_AttackHi4Charge_Anim = 0x80115F88;
constexpr u32 ftBk_AttackHi4Charge_IASA = 0x801160B4;
constexpr u32 ftBk_AttackHi4Charge_Phys = 0x801160E4;
constexpr u32 ftBk_AttackHi4Charge_Coll = 0x80116104;
constexpr u32 ftBk_AttackHi4Charge_Enter = 0x80116178;
constexpr u32 ftBk_AttackHi4Release_Anim = 0x8011620C;
constexpr u32 ftBk_AttackHi4Release_IASA = 0x801162B0;
constexpr u32 ftBk_AttackHi4Release_Phys = 0x801162E0;
constexpr u32 ftBk_AttackHi4Release_Coll = 0x80116420;
constexpr u32 ftBk_AttackHi4Release_Enter = 0x80116494;

constexpr u32 lbColl_80008434 = 0x80008434;
constexpr u32 lbColl_80008440 = 0x80008440;
constexpr u32 lb_8000B1CC = 0x8000B1CC;
constexpr u32 lbVector_Add = 0x8000D46C;
constexpr u32 lbVector_Sub = 0x8000D4C4;
constexpr u32 lbVector_Rotate = 0x8000DB00;
constexpr u32 atan2f = 0x80022C30;
constexpr u32 mpColl_80041EE4 = 0x80041EE4;
constexpr u32 mpColl_8004730C = 0x8004730C;
constexpr u32 ftAnim_8006EBA4 = 0x8006EBA4;
constexpr u32 ftAnim_IsFramesRemaining = 0x8006F238;
constexpr u32 ftColl_8007ABD0 = 0x8007ABD0;
constexpr u32 ftColl_8007B8A8 = 0x8007B8A8;
constexpr u32 ftCommon_8007EBAC = 0x8007EBAC;
constexpr u32 ft_80084104 = 0x80084104;
constexpr u32 ft_80084F3C = 0x80084F3C;
constexpr u32 ft_80088510 = 0x80088510;
constexpr u32 ft_8008A2BC = 0x8008A2BC;
constexpr u32 ftCo_800BFFD0 = 0x800BFFD0;
constexpr u32 it_802BE598 = 0x802BE598;
constexpr u32 it_802BE5B8 = 0x802BE5B8;
constexpr u32 it_802BE5D8 = 0x802BE5D8;
constexpr u32 it_802BE958 = 0x802BE958;
constexpr u32 it_802BE9D8 = 0x802BE9D8;
constexpr u32 it_802BFE5C = 0x802BFE5C;
constexpr u32 it_802BFEC4 = 0x802BFEC4;
constexpr u32 it_802C0010 = 0x802C0010;
constexpr u32 __cvt_fp2unsigned = 0x803228C0;

// Three constant vectors in a row, 12 bytes apart. The ports copy them into their own frames and
// pass the copy's address.
constexpr u32 AttackHi4Pos = 0x803B7598;
constexpr u32 YoyoChargePos = 0x803B75A4;
constexpr u32 YoyoThinkPos = 0x803B75B0;
constexpr u32 Fighter_VorshChargeShakeTable = 0x804D6528;
}  // namespace at

// The f32 constants of the unit's pool that the block-dispatched ports read.
namespace data {
// These are addresses, not values: the constants are read from guest memory at the moment of use,
// while the other ports carry them as literals.
constexpr u32 kZero = 0x804D96C0;
constexpr u32 kFullWeight = 0x804D96C4;  // also the restart frame of the yo-yo's animation
constexpr u32 kHalf = 0x804D96CC;
constexpr u32 kMinusOne = 0x804D96D0;
constexpr u32 kOneAndHalf = 0x804D96D4;
}  // namespace data

namespace bk = ft_brisko;
namespace cb = call_blocks;
namespace f = fighter;
namespace sc = state_callbacks;
namespace yv = ft_brisko::yoyo;
namespace ya_st = yoyo_attack;

// Consecutive on purpose: up_attack_state recognises the whole attack by the range 342 to 344.
constexpr u32 kAttackHi4 = 342, kAttackHi4Charge = 343, kAttackHi4Release = 344;
constexpr u32 kHitbox0 = f::hitboxes;
constexpr u32 kHitboxDamage = 0xC;  // f32 of the HitCapsule
// Byte offsets into the fighter's parts table, whose entries are 16 bytes long: part 42 is at 672,
// part 61 at 976 and part 2 at 32.
constexpr u32 kSpawnJoint = 16 * 42, kYoyoJoint = 16 * 61, kPivotJoint = 16 * 2;
constexpr u32 kRotateAboutZ = 4;
constexpr u32 kChargeColour = 119, kChargeRumble = 36;
constexpr u32 kChargeSound = 210087, kReleaseSound = 210090, kStopSound = 210096;
constexpr u32 kUpEventSound = 210099, kDownEventSound = 210093;
constexpr u32 kVolume = 127, kPan = 64;
// Counter values of the timeline. The charge decision is at 13, and a release puts the counter at
// 14, just past it.
constexpr i32 kChargeDecisionFrame = 13, kReleaseFrame = 14, kCreateFrame = 2;
// The end frames belong to the up and the down attack. The blend ends ten frames after the release
// value: 14 + 10 = 24.
constexpr i32 kUpEndFrame = 49, kDownEndFrame = 60, kReleaseBlendEnd = 24;

// Bits of the sweep's contacts and of its answer.
constexpr u32 kLeftWalls = 0x3F, kRightWalls = 0xFC0, kCeilings = 0x6000, kFloors = 0x18000;
// Each answer bit is the lowest bit of the group above it, so a contact with any left wall in 0x3F
// is reported as 0x1, and one with any floor in 0x18000 as 0x8000.
constexpr u32 kLeftWall = 0x1, kRightWall = 0x40, kCeiling = 0x2000, kFloor = 0x8000;
// The sweep's CollData (0x19C bytes) and box in its frame.
constexpr u32 kSweepBox = 0x20, kSweepColl = 0x38;
// Field offsets within the collision record, which here lives in the port's frame and not in the
// fighter.
constexpr u32 kCollPos = 0x4, kCollSavedPos = 0x1C, kCollFlags = 0x34, kCollContacts = 0x134;

// Yo-yo item attribute fields.
namespace ya {
constexpr u32 release_spin = 0x18;
constexpr u32 full_charge_spin = 0x1C;
constexpr u32 start_charge_spin = 0x20;
constexpr u32 hold_x = 0x24;
constexpr u32 hold_y = 0x30;
// Frame numbers stored as integers and compared with the counter, unlike the spin and hold fields,
// which are floats.
constexpr u32 up_event1 = 0x40, up_event2 = 0x44, down_event1 = 0x48, down_event2 = 0x4C;
}  // namespace ya

i32 s32_at(Cpu& cpu, u32 addr) { return i32(rt::read32(cpu, addr)); }
u32 attrs_of(Cpu& cpu, u32 fp) { return rt::read32(cpu, fp + f::special_attrs); }
u32 yoyo_of(Cpu& cpu, u32 fp) { return rt::read32(cpu, fp + bk::yoyo_gobj); }
// Two reads: the parts table's address from the fighter, then the first word of the entry. `entry`
// is a byte offset, already multiplied by 16.
u32 part_joint(Cpu& cpu, u32 fp, u32 entry) { return rt::read32(cpu, rt::read32(cpu, fp + f::parts) + entry); }
// The yo-yo item kind's attributes, through its Item record.
u32 yoyo_attrs(Cpu& cpu, u32 yoyo) { return rt::read32(cpu, rt::read32(cpu, gobj_user_data(cpu, yoyo) + 0xC4) + 4); }
// Copies three words as bits, with no conversion through a float register.
void copy_vec3(Cpu& cpu, u32 to, u32 from) {
  for (u32 w = 0; w < 12; w += 4) rt::write32(cpu, to + w, rt::read32(cpu, from + w));
}
// A false answer is taken to mean the down attack, which shares the yo-yo functions, so they must
// be called in one of the two attacks' states.
bool up_attack_state(Cpu& cpu, u32 fp) {
  const u32 state = rt::read32(cpu, fp + f::motion_state_id);
  return state >= kAttackHi4 && state <= kAttackHi4Release;
}

// --- Steps several ports share ---

// The start values of the yo-yo variables; the hit position z first.
void set_var_all(Cpu& cpu, u32 fp) {
  rt::write32(cpu, fp + f::script_var1, 0);
  rt::write32(cpu, fp + f::script_var0, 0);
  // Starts at 1 because the animation step counts up before it looks: its first run sees 2, the
  // frame on which the yo-yo is made.
  rt::write32(cpu, fp + yv::frame, 1);
  rt::write32(cpu, fp + yv::rehit_timer, 0);
  // The correction stays on until the script sets its first variable, at which point the timeline
  // turns it off.
  rt::write32(cpu, fp + yv::slope_correction, 1);
  // An x and y of exactly 0.0 also mean "no position yet" to YoyoUpdateHitPos.
  for (const u32 o : {8u, 4u, 0u}) store_f32(cpu, fp + bk::yoyo_hit_pos + o, 0.0);
  store_f32(cpu, fp + bk::yoyo_rate, 0.0);
}

// The re-hit countdown: held while the script's first variable is set; at
// 0 hitbox 0 forgets what it hit and is live again.
template <u32 Self>
void rehit_countdown(Cpu& cpu, u32 fp) {
  if (rt::read32(cpu, fp + f::script_var0) != 0) return;
  // Read as signed, so that 0 or less means that no countdown is running. A timer of 3 goes to 2,
  // 1 and 0; the hitbox is refreshed on the third call, and after that nothing happens until a new
  // interval is started.
  const i32 left = s32_at(cpu, fp + yv::rehit_timer);
  if (left <= 0) return;
  rt::write32(cpu, fp + yv::rehit_timer, u32(left - 1));
  if (left - 1 != 0) return;
  // Both calls are needed in this order: the first clears the record of what was hit, the second
  // makes the hitbox live.
  call_from<Self, at::lbColl_80008440>(cpu, {fp + kHitbox0});
  call_from<Self, at::lbColl_80008434>(cpu, {fp + kHitbox0});
}

// The spin while charging: from the start spin at frame 0 in a straight
// line to the full-charge spin at the charge's length (not clamped).
template <u32 Self>
void spin_from_charge(Cpu& cpu, u32 fp) {
  // The yo-yo may be gone, and its attributes are reached through its own object, so it has to be
  // tested before anything is read.
  const u32 yoyo = yoyo_of(cpu, fp);
  if (yoyo == 0) return;
  const u32 a = yoyo_attrs(cpu, yoyo);
  const f64 start = f32_at(cpu, a + ya::start_charge_spin);
  const f64 span = ppc::fsubs(start, f32_at(cpu, a + ya::full_charge_spin));
  // The counter is converted as a signed integer and then rounded to single, as are the steps
  // below. The 0 numbers this conversion within the port, so a second conversion in the same port
  // needs another number.
  const f64 n = ppc::frsp(int_to_float<Self>(cpu, 0, rt::read32(cpu, fp + yv::frame), true));
  const f64 part = ppc::fdivs(n, f32_at(cpu, attrs_of(cpu, fp) + bk::sa::yoyo_charge_frames));
  // With a start spin of 2.0, a full spin of 10.0 and 20 charge frames, the span is -8.0; at frame
  // 10 the part is 0.5 and the rate becomes 2.0 + 4.0 = 6.0.
  store_f32(cpu, fp + bk::yoyo_rate, ppc::fsubs(start, ppc::fmuls(span, part)));
}

// Hitbox 0's damage scaled by the charge frames x (none for x = 0.0 or an
// inactive hitbox).
template <u32 Self>
void scale_damage(Cpu& cpu, u32 gobj, u32 fp, f64 x) {
  constexpr f64 kByteScale = std::bit_cast<f32>(0x3B7FFBCEu);  // about 1/256
  // A release without any charge leaves the damage as the script set it, with no trip through the
  // integer conversion below.
  if (fcmp_equal(cpu.regs, x, 0.0)) return;
  const u32 hitbox = fp + kHitbox0;
  // The first word of the hitbox is its state. Just the value 1 is accepted here, a narrower test
  // than the "not 0" of YoyoUpdateHitPos.
  if (rt::read32(cpu, hitbox) != 1) return;
  const u32 attrs = attrs_of(cpu, fp);
  const f64 q = ppc::fdivs(x, f32_at(cpu, attrs + bk::sa::yoyo_charge_frames));
  // The multiplier is stored in units of about 1/256, and this is the excess over 1. A multiplier
  // of 320 gives about 1.25, so m is about 0.25; at half the charge length the factor is about
  // 1.125, and at the full length about 1.25.
  const f64 m = ppc::fmsubs(f32_at(cpu, attrs + bk::sa::yoyo_charge_damage_multiplier), kByteScale, 1.0);
  // x is not limited here, so a count beyond the charge length raises the factor past the full
  // multiplier.
  const f64 factor = ppc::fmadds(m, q, 1.0);
  set_fpr(cpu.regs, 1, ppc::fmuls(f32_at(cpu, hitbox + kHitboxDamage), factor));
  // The conversion takes its argument in f1, set just above, and the hitbox call then receives the
  // damage as an unsigned integer.
  const u32 damage = call_from<Self, at::__cvt_fp2unsigned>(cpu);
  call_from<Self, at::ftColl_8007ABD0>(cpu, {hitbox, damage, gobj});
}

// The charge released: the yo-yo sent on from YoyoChargePos (copied to
// `local`) with its release spin, and the release sound.
template <u32 Self>
void release_yoyo(Cpu& cpu, u32 fp, u32 local) {
  // The counter measured the charge until now. Putting it at 14 returns it to the swing's
  // timeline, so the events and the end frame come at the same distance after a short or a long
  // charge.
  rt::write32(cpu, fp + yv::frame, u32(kReleaseFrame));
  // Without a yo-yo the counter still moves on and the sound still plays.
  if (const u32 yoyo = yoyo_of(cpu, fp); yoyo != 0) {
    copy_vec3(cpu, local, at::YoyoChargePos);
    call_from<Self, at::it_802C0010>(cpu, {yoyo, local});
    // The rate is copied as raw bits. It replaces the spin that spin_from_charge worked out during
    // the charge.
    rt::write32(cpu, fp + bk::yoyo_rate, rt::read32(cpu, yoyo_attrs(cpu, yoyo) + ya::release_spin));
  }
  call_from<Self, at::ft_80088510>(cpu, {fp, kReleaseSound, kVolume, kPan});
}

// The four constants of the charge test: 0.0, 0.5, -1.0 and 1.5.
struct ObstructConstants {
  // Passed in because the two users get them differently: YoyoCheckNoObstruct has literals, and
  // the swing reads the guest's pool.
  f64 zero, half, minus_one, one_and_half;
};

// Whether the yo-yo may be held out: the path from the body's centre to it
// touches nothing, and a floor lies within one scale unit under it. The two
// points at r1+0x18 and r1+0x24.
template <u32 Self>
bool path_clear_and_floored(Cpu& cpu, u32 gobj, u32 fp, const ObstructConstants& c) {
  // The points lie in the caller's frame and take the bytes from 0x18 up to 0x30, so each port
  // that uses this test must keep that range free.
  const u32 p = cpu.regs.gpr[1] + 0x18, q = cpu.regs.gpr[1] + 0x24;
  // Half of this sum, added to the fighter's y, is the start height. With the two values at 12.0
  // and 2.0 the sweep starts 7.0 above the fighter's position.
  const f64 height = ppc::fadds(f32_at(cpu, fp + f::coll_data + 0xA8), f32_at(cpu, fp + f::coll_data + 0xB0));
  store_f32(cpu, p, ppc::fadds(c.zero, f32_at(cpu, fp + f::cur_pos)));
  store_f32(cpu, p + 4, ppc::fadds(ppc::fmuls(c.half, height), f32_at(cpu, fp + f::cur_pos + 4)));
  store_f32(cpu, p + 8, ppc::fadds(c.zero, f32_at(cpu, fp + f::cur_pos + 8)));
  copy_vec3(cpu, q, fp + bk::yoyo_hit_pos);
  // The first sweep uses a box of half the fighter's scale, and a contact of any kind, floors
  // included, ends the test.
  set_fpr(cpu.regs, 1, c.half);
  if (call_from<Self, at::ftBk_AttackHi4_YoyoCheckEnvColl, 0>(cpu, {gobj, p, q}) != 0) return false;
  // The hit position is read afresh for the second sweep, which runs straight down: with the yo-yo
  // at y = 10.0 and a scale of 1.0 it goes from 11.0 to 9.0.
  copy_vec3(cpu, q, fp + bk::yoyo_hit_pos);
  copy_vec3(cpu, p, q);
  const f64 scale = f32_at(cpu, fp + f::scale);
  store_f32(cpu, p + 4, ppc::fadds(f32_at(cpu, p + 4), scale));
  store_f32(cpu, q + 4, ppc::fmadds(c.minus_one, scale, f32_at(cpu, q + 4)));
  // The box is now 1.5 times the scale. It may well touch walls or ceilings, so the answer is
  // masked down to the floor bit.
  set_fpr(cpu.regs, 1, c.one_and_half);
  return (call_from<Self, at::ftBk_AttackHi4_YoyoCheckEnvColl, 1>(cpu, {gobj, p, q}) & kFloor) != 0;
}

// The yo-yo's position (part 61), with the slope correction turned back by
// the floor's angle about part 2 (at `pivot`), into `out`: the blocks of
// Self up to the last call of the computation.
template <u32 Self>
void yoyo_position(Cpu& cpu, const char* name, u32 fp, u32 out, u32 pivot) {
  // Read once at the start, so the choice between the plain and the corrected position holds for
  // the whole computation.
  const u32 correct = rt::read32(cpu, fp + yv::slope_correction);
  // pc names the block to run next. Each step makes its call and gets back an address, which is
  // compared with the address after that call; Self stands for the entry block. Steps therefore
  // have to compare against the same callee and site number that they called with.
  u32 pc = Self;
  for (;;) {
    if (pc == Self) {
      if (correct == 0) {
        // With the correction off, the joint's position is the answer, and neither the pivot nor
        // the floor is looked at.
        call_from<Self, at::lb_8000B1CC, 0>(cpu, {part_joint(cpu, fp, kYoyoJoint), 0, out});
        return;
      }
      pc = cb::call_then<Self, at::lb_8000B1CC, 1>(cpu, {part_joint(cpu, fp, kYoyoJoint), 0, out});
    } else if (pc == cb::after<Self, at::lb_8000B1CC, 1>(cpu)) {
      pc = cb::call_then<Self, at::lb_8000B1CC, 2>(cpu, {part_joint(cpu, fp, kPivotJoint), 0, pivot});
    } else if (pc == cb::after<Self, at::lb_8000B1CC, 2>(cpu)) {
      // Makes the position relative to the pivot, since the rotation below turns about the origin;
      // the last step adds the pivot back.
      pc = cb::call_then<Self, at::lbVector_Sub>(cpu, {out, pivot});
    } else if (pc == cb::after<Self, at::lbVector_Sub>(cpu)) {
      // The arguments are x and then y of the floor's normal, which gives the tilt from straight
      // up: the normal (0, 1) of a flat floor gives 0, and (0.5, 0.866) gives about 30 degrees.
      set_fpr(cpu.regs, 1, f32_at(cpu, fp + f::coll_floor_normal));
      set_fpr(cpu.regs, 2, f32_at(cpu, fp + f::coll_floor_normal + 4));
      pc = cb::call_then<Self, at::atan2f>(cpu, {});
    } else if (pc == cb::after<Self, at::atan2f>(cpu)) {
      // The negated angle turns the slope back out of the skeleton's position: a tilt of 30
      // degrees becomes a turn of -30 degrees about z.
      set_fpr(cpu.regs, 1, ppc::fneg(cpu.regs.fpr[1].ps0));
      pc = cb::call_then<Self, at::lbVector_Rotate>(cpu, {out, kRotateAboutZ});
    } else if (pc == cb::after<Self, at::lbVector_Rotate>(cpu)) {
      call_from<Self, at::lbVector_Add>(cpu, {out, pivot});
      return;
    } else {
      no_block(name, pc);
    }
  }
}

// --- The yo-yo functions ---

// Hitbox 0 onto the hit position, unless the hitbox is off or the position
// is still the zero the move started with (x and y; z is not looked at).
void ftBk_AttackHi4_YoyoUpdateHitPos(Cpu& cpu, u32 gobj) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 fp = gobj_user_data(cpu, gobj);
  // A state of 0 means that the hitbox is off, and moving it would have no purpose.
  if (rt::read32(cpu, fp + kHitbox0) == 0) return;
  // While the position is still unset, the hitbox stays where it is instead of jumping to the
  // stage's origin.
  if (fcmp_equal(cpu.regs, f32_at(cpu, fp + bk::yoyo_hit_pos), 0.0) &&
      fcmp_equal(cpu.regs, f32_at(cpu, fp + bk::yoyo_hit_pos + 4), 0.0))
    return;
  call_from<at::ftBk_AttackHi4_YoyoUpdateHitPos, at::ftColl_8007B8A8>(cpu, {fp + kHitbox0, fp + bk::yoyo_hit_pos});
}

void ftBk_AttackHi4_YoyoCheckTimedRehit(Cpu& cpu, u32 gobj) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  rehit_countdown<at::ftBk_AttackHi4_YoyoCheckTimedRehit>(cpu, gobj_user_data(cpu, gobj));
}

// x counts charge frames, in the same unit as the attribute it is divided by.
void ftBk_AttackHi4_YoyoApplyDamage(Cpu& cpu, u32 gobj, f64 x) {
  rt::Frame frame = rt::frame_enter(cpu, 40);
  scale_damage<at::ftBk_AttackHi4_YoyoApplyDamage>(cpu, gobj, gobj_user_data(cpu, gobj), x);
}

// A box of `size` times the fighter's scale swept from `start` to `end`
// through a collision record of its own: which kinds of surface it touched.
u32 ftBk_AttackHi4_YoyoCheckEnvColl(Cpu& cpu, u32 gobj, u32 start, u32 end, f64 size) {
  constexpr u32 self = at::ftBk_AttackHi4_YoyoCheckEnvColl;
  // The frame is this large because the collision record lives in it: 0x38 + 0x19C = 0x1D4, which
  // is 468 of the 480 bytes. The six floats of the box fill the 24 bytes just before it.
  rt::Frame frame = rt::frame_enter(cpu, 480);
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 box = cpu.regs.gpr[1] + kSweepBox;
  const u32 coll = cpu.regs.gpr[1] + kSweepColl;
  // The box grows with the fighter, so size 0.5 at a scale of 2.0 reaches 1.0 in each direction.
  const f64 u = ppc::fmuls(size, f32_at(cpu, fp + f::scale));
  const f64 minus_u = ppc::fneg(u);
  // Six floats: the vertical reach up and down, then the left and the right point as x and y. With
  // u = 0.5 they are 0.5, -0.5, -0.5, 0.0, 0.5, 0.0.
  const f64 words[] = {u, minus_u, minus_u, 0.0, u, 0.0};
  for (u32 i = 0; i < 6; ++i) store_f32(cpu, box + 4 * i, words[i]);
  // The record is raw frame memory until this call sets it up, so the positions and flags have to
  // be written after it.
  call_from<self, at::mpColl_80041EE4>(cpu, {coll});
  // After the four copies the saved position holds `start` and the current one `end`; the sweep
  // runs between these two.
  copy_vec3(cpu, coll + kCollSavedPos, coll + kCollPos);
  copy_vec3(cpu, coll + kCollPos, start);
  copy_vec3(cpu, coll + kCollSavedPos, coll + kCollPos);
  copy_vec3(cpu, coll + kCollPos, end);
  // Replaces the four bits under 0x78 with the value 5 and keeps the other bits of the byte: 0x80
  // becomes 0xA8.
  rt::write8(cpu, coll + kCollFlags, u8((rt::read8(cpu, coll + kCollFlags) & ~0x78) | (5 << 3)));
  call_from<self, at::mpColl_8004730C>(cpu, {coll, box});
  // Several contacts of one sort collapse into one bit, and different sorts are combined, so a
  // caller may test the answer against 0 or against a single sort.
  const u32 w = rt::read32(cpu, coll + kCollContacts);
  return ((w & kLeftWalls) != 0 ? kLeftWall : 0) | ((w & kRightWalls) != 0 ? kRightWall : 0) |
         ((w & kCeilings) != 0 ? kCeiling : 0) | ((w & kFloors) != 0 ? kFloor : 0);
}

// Bridges the guest's registers and the typed function: r3 to r5 and f1 go in, and the answer
// comes back in r3.
void ftBk_AttackHi4_YoyoCheckEnvColl_entry(Cpu& cpu) {
  cpu.regs.gpr[3] =
      ftBk_AttackHi4_YoyoCheckEnvColl(cpu, cpu.regs.gpr[3], cpu.regs.gpr[4], cpu.regs.gpr[5], cpu.regs.fpr[1].ps0);
}

void ftBk_AttackHi4_YoyoSetUnkPos(Cpu& cpu) {
  constexpr u32 self = at::ftBk_AttackHi4_YoyoSetUnkPos;
  // The arguments are taken out of the registers before the prologue and the later calls can
  // change them.
  const u32 gobj = cpu.regs.gpr[3], out = cpu.regs.gpr[4];
  const SavedFrame saved = enter_prologue_of_size<self>(cpu, 64);
  // Writes straight to the caller's vector; the pivot is scratch space in this port's own frame.
  yoyo_position<self>(cpu, "ftBk_AttackHi4_YoyoSetUnkPos", gobj_user_data(cpu, gobj), out, cpu.regs.gpr[1] + 0x14);
  leave_saved_frame(cpu, saved);
}

void ftBk_AttackHi4_YoyoSetHitPos(Cpu& cpu) {
  constexpr u32 self = at::ftBk_AttackHi4_YoyoSetHitPos;
  const u32 gobj = cpu.regs.gpr[3];
  const SavedFrame saved = enter_prologue_of_size<self>(cpu, 64);
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 y = cpu.regs.gpr[1] + 0x20;
  yoyo_position<self>(cpu, "ftBk_AttackHi4_YoyoSetHitPos", fp, y, cpu.regs.gpr[1] + 0x14);
  // The position is worked out in the frame and copied over when complete, so the fighter never
  // holds a half-corrected one.
  copy_vec3(cpu, fp + bk::yoyo_hit_pos, y);
  leave_saved_frame(cpu, saved);
}

// The hit position moved the fraction t of the way to the yo-yo.
void ftBk_AttackHi4_YoyoSetHitPosUnk(Cpu& cpu) {
  constexpr u32 self = at::ftBk_AttackHi4_YoyoSetHitPosUnk;
  const u32 gobj = cpu.regs.gpr[3];
  // f1 has to be saved here, because the position's computation uses it for the angle.
  const f64 t = cpu.regs.fpr[1].ps0;
  const SavedFrame saved = enter_prologue_of_size<self>(cpu, 88);
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 y = cpu.regs.gpr[1] + 0x2C, old = cpu.regs.gpr[1] + 0x20;
  yoyo_position<self>(cpu, "ftBk_AttackHi4_YoyoSetHitPosUnk", fp, y, cpu.regs.gpr[1] + 0x14);
  // The old position is set aside first, since the loop below overwrites the field one component
  // at a time.
  copy_vec3(cpu, old, fp + bk::yoyo_hit_pos);
  const f64 w = ppc::fsubs(f32_at(cpu, data::kFullWeight), t);
  // Each component is the fresh value times t plus the old one times w. The result becomes the old
  // value of the next call, so repeated calls draw the hit position closer step by step.
  for (u32 c = 0; c < 12; c += 4)
    store_f32(cpu, fp + bk::yoyo_hit_pos + c, ppc::fmadds(f32_at(cpu, y + c), t, ppc::fmuls(f32_at(cpu, old + c), w)));
  leave_saved_frame(cpu, saved);
}

// The charge test offered to other callers as 1 or 0. The swing animation runs the same test
// inline and does not call this port.
u32 ftBk_AttackHi4_YoyoCheckNoObstruct(Cpu& cpu, u32 gobj) {
  rt::Frame frame = rt::frame_enter(cpu, 56);
  constexpr ObstructConstants kLiterals{0.0, 0.5, -1.0, 1.5};
  return path_clear_and_floored<at::ftBk_AttackHi4_YoyoCheckNoObstruct>(cpu, gobj, gobj_user_data(cpu, gobj), kLiterals)
             ? 1
             : 0;
}

void ftBk_AttackHi4_YoyoSetVarAll(Cpu& cpu, u32 gobj) { set_var_all(cpu, gobj_user_data(cpu, gobj)); }

// The charge starts: the yo-yo held out at its offset, the common charge
// fields, the charge's colour, rumble and sound.
void ftBk_AttackHi4_YoyoApplyVorsh(Cpu& cpu, u32 gobj) {
  constexpr u32 self = at::ftBk_AttackHi4_YoyoApplyVorsh;
  rt::Frame frame = rt::frame_enter(cpu, 56);
  const u32 fp = gobj_user_data(cpu, gobj);
  // From here the counter measures the charge and not the swing. release_yoyo later sets it to 14
  // to take the timeline up again.
  rt::write32(cpu, fp + yv::frame, 0);
  if (const u32 yoyo = yoyo_of(cpu, fp); yoyo != 0) {
    const u32 v = cpu.regs.gpr[1] + 0x24;
    // Gives the vector its z; x and y are replaced below by the item's hold offset.
    copy_vec3(cpu, v, at::AttackHi4Pos);
    const u32 a = yoyo_attrs(cpu, yoyo);
    // Mirrors the offset with the facing: a hold of 8.0 becomes -8.0 for a fighter facing -1.0.
    // The height next to it is copied unchanged.
    store_f32(cpu, v, ppc::fmuls(f32_at(cpu, a + ya::hold_x), f32_at(cpu, fp + f::facing_dir)));
    rt::write32(cpu, v + 4, rt::read32(cpu, a + ya::hold_y));
    call_from<self, at::it_802BFE5C>(cpu, {yoyo, v});
  }
  rt::write32(cpu, fp + f::vorsh_charge_phase, 4);
  // Keeps the value the fighter had before the charge in a field of its own.
  rt::write32(cpu, fp + f::charge_saved_rate, rt::read32(cpu, fp + f::pulse_value));
  store_f32(cpu, fp + f::charge_frames, 0.0);
  // This limit of 60.0 is a common charge field. The yo-yo's release is timed by the
  // yoyo_charge_frames attribute instead, in AttackHi4Charge_Anim.
  store_f32(cpu, fp + f::charge_limit, 60.0);
  rt::write8(cpu, fp + f::charge_shake_index, 0);
  const u32 shake = rt::read32(cpu, at::Fighter_VorshChargeShakeTable);
  // Takes the word at offset 4 of the table and keeps its low byte.
  rt::write8(cpu, fp + f::charge_shake_count, u8(rt::read32(cpu, shake + 4)));
  rt::write32(cpu, fp + f::charge_colour_anim, kChargeColour);
  call_from<self, at::ftCo_800BFFD0>(cpu, {fp, kChargeColour, 0});
  call_from<self, at::ftCommon_8007EBAC>(cpu, {fp, kChargeRumble, 0});
  call_from<self, at::ft_80088510>(cpu, {fp, kChargeSound, kVolume, kPan});
}

void ftBk_AttackHi4_YoyoSetChargeDamage(Cpu& cpu, u32 gobj) {
  constexpr u32 self = at::ftBk_AttackHi4_YoyoSetChargeDamage;
  rt::Frame frame = rt::frame_enter(cpu, 88);
  const u32 fp = gobj_user_data(cpu, gobj);
  // The release comes before the damage here too, matching AttackHi4Release_Enter; this port does
  // both without changing the fighter's state.
  release_yoyo<self>(cpu, fp, cpu.regs.gpr[1] + 0x3C);
  scale_damage<self>(cpu, gobj, fp, f32_at(cpu, fp + f::charge_frames));
}

// The yo-yo's timeline by its frame counter: made at frame 2 (or the move
// ended when it cannot be), the script's restart and stop commands, the
// item's two timed events, removed at the end frame. r3 = 1 when the move
// was ended.
void ftBk_AttackHi4_YoyoThink_IsRemove(Cpu& cpu) {
  constexpr u32 self = at::ftBk_AttackHi4_YoyoThink_IsRemove;
  const u32 gobj = cpu.regs.gpr[3];
  const SavedFrame saved = enter_prologue_of_size<self>(cpu, 56);
  const u32 fp = gobj_user_data(cpu, gobj);
  const bool up = up_attack_state(cpu, fp);
  // Read once, after the caller has already counted up, and used for all comparisons of this run.
  const i32 frame = s32_at(cpu, fp + yv::frame);
  const i32 end = up ? kUpEndFrame : kDownEndFrame;
  u32 yoyo = 0;
  // Each step names the block that follows its call, or 0 when the frame's
  // work is done.
  const auto end_step = [&]() -> u32 {
    // Tests for equality, so the item is asked to go on one frame, 49 for the up attack or 60 for
    // the down attack, and not again on later ones.
    if (frame != end) return 0;
    return cb::call_then<self, at::it_802BE958>(cpu, {yoyo_of(cpu, fp)});
  };
  const auto events = [&]() -> u32 {
    const u32 a = yoyo_attrs(cpu, yoyo);
    // The events are tested in turn and the first match wins: if both attributes named the same
    // frame, only the first event would run. Either way the end test still follows, by way of the
    // block after the call.
    if (frame == s32_at(cpu, a + (up ? ya::up_event1 : ya::down_event1))) {
      // Clear of the registers the prologue keeps at the frame's top, which
      // the epilogue loads back.
      const u32 v = cpu.regs.gpr[1] + 0x14;
      copy_vec3(cpu, v, at::YoyoThinkPos);
      return cb::call_then<self, at::it_802C0010>(cpu, {yoyo, v});
    }
    if (frame == s32_at(cpu, a + (up ? ya::up_event2 : ya::down_event2)))
      return cb::call_then<self, at::it_802BFEC4>(cpu, {yoyo});
    return end_step();
  };
  const auto stop_command = [&]() -> u32 {
    // The command is cleared as it is taken, so one 2 from the script stops the spin once.
    if (rt::read32(cpu, fp + f::script_var1) != 2) return events();
    rt::write32(cpu, fp + f::script_var1, 0);
    // The stop uses the same call as the restart and differs in the frame passed in f1.
    set_fpr(cpu.regs, 1, f32_at(cpu, data::kZero));
    return cb::call_then<self, at::it_802BE5D8, 1>(cpu, {yoyo});
  };
  u32 result = 0;
  // Control starts at the entry block and follows the addresses returned by the calls; 0 leaves
  // the loop. An address that matches no block ends in no_block.
  u32 pc = self;
  while (pc != 0) {
    if (pc == self) {
      // Runs before the frame range is tested, and nothing here turns the correction on again;
      // that is left to set_var_all at the next attack.
      if (rt::read32(cpu, fp + f::script_var0) != 0) rt::write32(cpu, fp + yv::slope_correction, 0);
      // Outside frames 3 to `end` there is nothing to do except make the item on frame 2. The
      // range test also keeps the code below from using the yo-yo's word before the item exists or
      // after its end frame.
      if (frame <= kCreateFrame || frame > end) {
        pc = frame == kCreateFrame ? cb::call_then<self, at::ftBk_AttackHi4_YoyoCreateItem>(cpu, {gobj}) : 0;
        continue;
      }
      yoyo = yoyo_of(cpu, fp);
      if (rt::read32(cpu, fp + f::script_var1) == 1) {
        // Cleared before the call, so that the test for 2 in stop_command, which follows it, sees
        // whatever the word holds by then.
        rt::write32(cpu, fp + f::script_var1, 0);
        set_fpr(cpu.regs, 1, f32_at(cpu, data::kFullWeight));
        pc = cb::call_then<self, at::it_802BE5D8, 0>(cpu, {yoyo});
      } else {
        pc = stop_command();
      }
    } else if (pc == cb::after<self, at::ftBk_AttackHi4_YoyoCreateItem>(cpu)) {
      // CreateItem leaves 0 in the yo-yo's word when no item could be made. The attack cannot go
      // on without one, so the fighter's state is ended.
      pc = yoyo_of(cpu, fp) == 0 ? cb::call_then<self, at::ft_8008A2BC>(cpu, {gobj}) : 0;
    } else if (pc == cb::after<self, at::ft_8008A2BC>(cpu)) {
      // The one path that answers 1. It tells the animation step that the state has changed and
      // that it must stop there.
      result = 1;
      pc = 0;
    } else if (pc == cb::after<self, at::it_802BE5D8, 0>(cpu)) {
      // The restart also brings back the release spin, which a stop had set to zero.
      rt::write32(cpu, fp + bk::yoyo_rate, rt::read32(cpu, yoyo_attrs(cpu, yoyo) + ya::release_spin));
      pc = stop_command();
    } else if (pc == cb::after<self, at::it_802BE5D8, 1>(cpu)) {
      // The rate is zeroed after the item has been put on its frame, and then the stop sound
      // plays.
      rt::write32(cpu, fp + bk::yoyo_rate, rt::read32(cpu, data::kZero));
      pc = cb::call_then<self, at::ft_80088510, 0>(cpu, {fp, kStopSound, kVolume, kPan});
    } else if (pc == cb::after<self, at::ft_80088510, 0>(cpu)) {
      pc = events();
    } else if (pc == cb::after<self, at::it_802C0010>(cpu)) {
      // Both attacks reach this point by their own event frame and differ here only in the sound.
      // The two calls have separate site numbers, and both return to the end test.
      pc = up ? cb::call_then<self, at::ft_80088510, 1>(cpu, {fp, kUpEventSound, kVolume, kPan})
              : cb::call_then<self, at::ft_80088510, 2>(cpu, {fp, kDownEventSound, kVolume, kPan});
    } else if (pc == cb::after<self, at::ft_80088510, 1>(cpu) || pc == cb::after<self, at::ft_80088510, 2>(cpu) ||
               pc == cb::after<self, at::it_802BFEC4>(cpu)) {
      pc = end_step();
    } else if (pc == cb::after<self, at::it_802BE958>(cpu)) {
      pc = 0;
    } else {
      no_block("ftBk_AttackHi4_YoyoThink_IsRemove", pc);
    }
  }
  cpu.regs.gpr[3] = result;
  leave_saved_frame(cpu, saved);
}

void ftBk_AttackHi4_YoyoSetUnkRate(Cpu& cpu, u32 gobj) {
  rt::Frame frame = rt::frame_enter(cpu, 40);
  spin_from_charge<at::ftBk_AttackHi4_YoyoSetUnkRate>(cpu, gobj_user_data(cpu, gobj));
}

// The yo-yo made at part 42 for the current state; the kind's clean-up
// goes into the damage and KO words that are still empty, and the hitlag
// words pause and release it.
void ftBk_AttackHi4_YoyoCreateItem(Cpu& cpu) {
  constexpr u32 self = at::ftBk_AttackHi4_YoyoCreateItem;
  const u32 gobj = cpu.regs.gpr[3];
  const SavedFrame saved = enter_prologue_of_size<self>(cpu, 40);
  const u32 fp = gobj_user_data(cpu, gobj);
  // A slot for the spawn position, low in the frame and clear of the saved registers.
  const u32 pos = cpu.regs.gpr[1] + 0x14;
  u32 pc = self;
  for (;;) {
    if (pc == self) {
      pc = cb::call_then<self, at::lb_8000B1CC>(cpu, {part_joint(cpu, fp, kSpawnJoint), 0, pos});
    } else if (pc == cb::after<self, at::lb_8000B1CC>(cpu)) {
      // Loaded in this block, after the position call, which could have changed f1.
      set_fpr(cpu.regs, 1, f32_at(cpu, fp + f::facing_dir));
      // The motion state goes along so that the item can be made for the attack in progress, up or
      // down.
      pc = cb::call_then<self, at::it_802BE9D8>(cpu, {gobj, pos, rt::read32(cpu, fp + f::motion_state_id)});
    } else if (pc == cb::after<self, at::it_802BE9D8>(cpu)) {
      // Stored even when it is 0, because that is how the timeline learns that the item was not
      // made.
      rt::write32(cpu, fp + bk::yoyo_gobj, cpu.regs.gpr[3]);
      rt::write32(cpu, fp + f::held_special_item, yoyo_of(cpu, fp));
      if (yoyo_of(cpu, fp) != 0) {
        // Filled only if empty, so a clean-up already installed is kept. The kind's damage hook
        // removes the yo-yo along with the other items, so it does not matter which move put it
        // there.
        if (rt::read32(cpu, fp + f::x21E4) == 0) rt::write32(cpu, fp + f::x21E4, bk::ftBk_Init_OnDamage);
        if (rt::read32(cpu, fp + f::x21DC) == 0) rt::write32(cpu, fp + f::x21DC, bk::ftBk_Init_OnDamage);
      }
      // Written without a test, unlike the two words above: hitlag now pauses and releases the
      // yo-yo.
      rt::write32(cpu, fp + f::cb_enter_hitlag, at::ftBk_AttackHi4_YoyoItemSetUnk);
      rt::write32(cpu, fp + f::cb_hitlag_end, at::ftBk_AttackHi4_YoyoItemSetUnk2);
      leave_saved_frame(cpu, saved);
      return;
    } else {
      no_block("ftBk_AttackHi4_YoyoCreateItem", pc);
    }
  }
}

// The yo-yo forgotten (released from hitlag first); the item goes on.
void ftBk_AttackHi4_YoyoItemSetFlag(Cpu& cpu, u32 gobj) {
  constexpr u32 self = at::ftBk_AttackHi4_YoyoItemSetFlag;
  rt::Frame frame = rt::frame_enter(cpu, 24);
  // Comes first because the release from hitlag reaches the item through the word that is cleared
  // next.
  call_from<self, at::ftBk_AttackHi4_YoyoItemSetUnk2>(cpu, {gobj});
  rt::write32(cpu, gobj_user_data(cpu, gobj) + bk::yoyo_gobj, 0);
}

void ftBk_AttackHi4_YoyoItemDespawn(Cpu& cpu, u32 gobj) {
  constexpr u32 self = at::ftBk_AttackHi4_YoyoItemDespawn;
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 yoyo = yoyo_of(cpu, fp);
  // A second call finds 0 and does nothing, which matters because the damage hook runs this
  // clean-up whether or not a yo-yo is out.
  if (yoyo == 0) return;
  // The order is remove, release, forget: the release reads the fighter's yo-yo word again, so the
  // word has to be cleared last.
  call_from<self, at::it_802BE958>(cpu, {yoyo});
  call_from<self, at::ftBk_AttackHi4_YoyoItemSetUnk2>(cpu, {gobj});
  rt::write32(cpu, fp + bk::yoyo_gobj, 0);
}

// --- The up charge attack's states ---

void ftBk_AttackHi4_Enter(Cpu& cpu, u32 gobj) {
  constexpr u32 self = at::ftBk_AttackHi4_Enter;
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 fp = gobj_user_data(cpu, gobj);
  set_flag(cpu, fp, f::interrupt_allowed, false);
  // Cleared for the new attack. If it is set by frame 13, the charge decision is skipped and the
  // swing runs straight through.
  rt::write32(cpu, fp + yv::attack_released, 0);
  // The variables are reset before the state change, so nothing of the last attack's counter or
  // hit position is left when the new state starts.
  set_var_all(cpu, fp);
  sc::change_motion_state<self>(cpu, gobj, kAttackHi4, 0);
  call_from<self, at::ftAnim_8006EBA4>(cpu, {gobj});
  // Comes after the state change, as it does on release, so the callbacks belong to the new state.
  ya_st::install_callbacks(cpu, fp);
}

void ftBk_AttackHi4_YoyoStartTimedRehit(Cpu& cpu, u32 gobj) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 fp = gobj_user_data(cpu, gobj);
  // The attribute is a float and the timer an integer: an interval of 4.0 makes the hitbox live
  // again on the fourth countdown.
  const f64 interval = f32_at(cpu, attrs_of(cpu, fp) + bk::sa::yoyo_rehit_interval);
  rt::write32(cpu, fp + yv::rehit_timer, u32(float_to_int<at::ftBk_AttackHi4_YoyoStartTimedRehit>(cpu, 0, interval)));
}

// The swing and the release frame by frame: the counter, the yo-yo's
// timeline (which may end the move), the re-hit countdown, in the swing the
// charge decision at frame 13 (the test of YoyoCheckNoObstruct on the
// pool's constants), and the end of the animation.
template <u32 Self, bool Swing>
void swing_anim(Cpu& cpu, const char* name, u32 frame_size) {
  const u32 gobj = cpu.regs.gpr[3];
  const SavedFrame saved = enter_prologue_of_size<Self>(cpu, frame_size);
  const u32 fp = gobj_user_data(cpu, gobj);
  // Counts before the timeline is consulted, so the first frame after Enter is frame 2.
  rt::write32(cpu, fp + yv::frame, rt::read32(cpu, fp + yv::frame) + 1);
  u32 pc = cb::call_then<Self, at::ftBk_AttackHi4_YoyoThink_IsRemove>(cpu, {gobj});
  for (;;) {
    if (pc == cb::after<Self, at::ftBk_AttackHi4_YoyoThink_IsRemove>(cpu)) {
      // The timeline has already ended the attack's state; the countdown, the charge and the
      // animation test would act on the wrong one.
      if (cpu.regs.gpr[3] != 0) break;
      rehit_countdown<Self>(cpu, fp);
      if constexpr (Swing) {
        // Equality gives the attack one chance to charge, when the counter goes from 12 to 13. If
        // the button was let go or the yo-yo is blocked then, the swing simply continues.
        if (s32_at(cpu, fp + yv::frame) == kChargeDecisionFrame && rt::read32(cpu, fp + yv::attack_released) == 0) {
          const ObstructConstants pool{f32_at(cpu, data::kZero), f32_at(cpu, data::kHalf), f32_at(cpu, data::kMinusOne),
                                       f32_at(cpu, data::kOneAndHalf)};
          if (path_clear_and_floored<Self>(cpu, gobj, fp, pool)) {
            pc = cb::call_then<Self, at::ftBk_AttackHi4Charge_Enter>(cpu, {gobj});
            continue;
          }
        }
      }
      pc = cb::call_then<Self, at::ftAnim_IsFramesRemaining>(cpu, {gobj});
    } else if (Swing && pc == cb::after<Self, at::ftBk_AttackHi4Charge_Enter>(cpu)) {
      // same guest site: the end test follows the charge decision either way
      pc = cb::call_then<Self, at::ftAnim_IsFramesRemaining>(cpu, {gobj});
    } else if (pc == cb::after<Self, at::ftAnim_IsFramesRemaining>(cpu)) {
      // An answer of 0 means that no animation frames are left, which ends the attack.
      if (cpu.regs.gpr[3] == 0) call_from<Self, at::ft_8008A2BC>(cpu, {gobj});
      break;
    } else {
      no_block(name, pc);
    }
  }
  leave_saved_frame(cpu, saved);
}

// The swing needs the 64-byte frame for the two sweep points at 0x18 and 0x24. The release makes
// no charge test and gets by with 32 bytes.
void ftBk_AttackHi4_Anim(Cpu& cpu) { swing_anim<at::ftBk_AttackHi4_Anim, true>(cpu, "ftBk_AttackHi4_Anim", 64); }

void ftBk_AttackHi4_Phys(Cpu& cpu, u32 gobj) {
  constexpr u32 self = at::ftBk_AttackHi4_Phys;
  rt::Frame frame = rt::frame_enter(cpu, 40);
  call_from<self, at::ft_80084F3C>(cpu, {gobj});
  // The position is worked out after the ground physics and in a local slot; the hit position then
  // receives the finished vector.
  const u32 local = cpu.regs.gpr[1] + 0x10;
  call_from<self, at::ftBk_AttackHi4_YoyoSetUnkPos>(cpu, {gobj, local});
  copy_vec3(cpu, gobj_user_data(cpu, gobj) + bk::yoyo_hit_pos, local);
}

// The ground step; a fighter in the air afterwards loses the yo-yo.
template <u32 Self>
void yoyo_ground_coll(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 gobj = cpu.regs.gpr[3];
  call_from<Self, at::ft_80084104>(cpu, {gobj});
  const u32 fp = gobj_user_data(cpu, gobj);
  // The value 1 means in the air. A fighter still on the ground, or one without a yo-yo, needs
  // nothing more.
  if (rt::read32(cpu, fp + f::ground_or_air) != 1 || yoyo_of(cpu, fp) == 0) return;
  call_from<Self, at::it_802BE958>(cpu, {yoyo_of(cpu, fp)});
  // The word is read again, since the removal may have changed it; the item is released from
  // hitlag only if the word still names one.
  if (const u32 yoyo = yoyo_of(cpu, fp); yoyo != 0) call_from<Self, at::it_802BE5B8>(cpu, {yoyo});
  rt::write32(cpu, fp + bk::yoyo_gobj, 0);
}

// The charge frame by frame: the spin follows the charge; released at the
// charge's length.
void ftBk_AttackHi4Charge_Anim(Cpu& cpu, u32 gobj) {
  constexpr u32 self = at::ftBk_AttackHi4Charge_Anim;
  rt::Frame frame = rt::frame_enter(cpu, 80);
  const u32 fp = gobj_user_data(cpu, gobj);
  // The counter started at 0 in YoyoApplyVorsh, so after this line it equals the number of charge
  // frames run.
  rt::write32(cpu, fp + yv::frame, rt::read32(cpu, fp + yv::frame) + 1);
  spin_from_charge<self>(cpu, fp);
  // Re-hits go on during the charge, since the countdown runs here as it does in the swing.
  rehit_countdown<self>(cpu, fp);
  // Site 1, because spin_from_charge already uses conversion 0 within this port.
  const f64 n = ppc::frsp(int_to_float<self>(cpu, 1, rt::read32(cpu, fp + yv::frame), true));
  // Tested after counting, so with a charge length of 20.0 the release comes on the twentieth
  // frame. It does not depend on a yo-yo being there.
  if (fcmp_greater_or_equal(cpu.regs, n, f32_at(cpu, attrs_of(cpu, fp) + bk::sa::yoyo_charge_frames)))
    call_from<self, at::ftBk_AttackHi4Release_Enter>(cpu, {gobj});
}

void ftBk_AttackHi4Release_Anim(Cpu& cpu) {
  swing_anim<at::ftBk_AttackHi4Release_Anim, false>(cpu, "ftBk_AttackHi4Release_Anim", 32);
}

// The yo-yo eased from where it was held back onto its path over the ten
// frames after the release.
void ftBk_AttackHi4Release_Phys(Cpu& cpu, u32 gobj) {
  constexpr u32 self = at::ftBk_AttackHi4Release_Phys;
  constexpr f64 kTenth = std::bit_cast<f32>(0x3DCCCCCDu);
  rt::Frame frame = rt::frame_enter(cpu, 88);
  call_from<self, at::ft_80084F3C>(cpu, {gobj});
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 sp = cpu.regs.gpr[1];
  const u32 counter = rt::read32(cpu, fp + yv::frame);
  // From counter 24 on, the fresh position is taken as it is, without weights.
  if (i32(counter) >= kReleaseBlendEnd) {
    call_from<self, at::ftBk_AttackHi4_YoyoSetUnkPos, 0>(cpu, {gobj, sp + 0x20});
    copy_vec3(cpu, fp + bk::yoyo_hit_pos, sp + 0x20);
    return;
  }
  const f64 n = ppc::frsp(int_to_float<self>(cpu, 0, counter, true));
  // The weight grows by a tenth per frame from the release value 14: 15 gives 0.1, 19 gives 0.5.
  // The clamp below keeps it between 0.0 and 1.0, so a counter under 14 leaves the position
  // unmoved.
  f64 w = ppc::fmuls(kTenth, ppc::fsubs(n, 14.0));
  if (fcmp_greater_or_equal(cpu.regs, w, 1.0))
    w = 1.0;
  else if (fcmp_less_or_equal(cpu.regs, w, 0.0))
    w = 0.0;
  // The two vectors are packed end to end: 0x08 to 0x14 and 0x14 to 0x20.
  const u32 fresh = sp + 0x08, old = sp + 0x14;
  call_from<self, at::ftBk_AttackHi4_YoyoSetUnkPos, 1>(cpu, {gobj, fresh});
  copy_vec3(cpu, old, fp + bk::yoyo_hit_pos);
  const f64 z = ppc::fsubs(1.0, w);
  // The old value is last frame's blended result, not the held position, so the easing is quicker
  // than a straight line. For a target at rest, frame 15 leaves 0.9 of the distance and frame 16
  // leaves 0.8 of that, or 0.72.
  for (u32 c = 0; c < 12; c += 4)
    store_f32(cpu, fp + bk::yoyo_hit_pos + c,
              ppc::fmadds(f32_at(cpu, fresh + c), w, ppc::fmuls(f32_at(cpu, old + c), z)));
}

// The release: the animation on from frame 13, the yo-yo sent on with the
// charge's damage.
void ftBk_AttackHi4Release_Enter(Cpu& cpu, u32 gobj) {
  constexpr u32 self = at::ftBk_AttackHi4Release_Enter;
  rt::Frame frame = rt::frame_enter(cpu, 80);
  // The animation starts at 13.0 while release_yoyo sets the yo-yo's counter to 14; the two
  // numbers are separate and are both needed.
  sc::change_motion_state<self>(cpu, gobj, kAttackHi4Release, ya_st::kChargeFlags, 13.0);
  call_from<self, at::ftAnim_8006EBA4>(cpu, {gobj});
  const u32 fp = gobj_user_data(cpu, gobj);
  release_yoyo<self>(cpu, fp, cpu.regs.gpr[1] + 0x34);
  // f1 is loaded after the release, whose calls may overwrite it, and carries the charge frames to
  // ApplyDamage.
  set_fpr(cpu.regs, 1, f32_at(cpu, fp + f::charge_frames));
  call_from<self, at::ftBk_AttackHi4_YoyoApplyDamage>(cpu, {gobj});
  ya_st::install_callbacks(cpu, fp);
}

namespace be = body_entry;
namespace rk = rt::return_kind;

// Ports with a plain signature go through body_entry wrappers, while those that save registers or
// run by blocks take the Cpu directly. The charge state's physics entry is the ground physics
// alone, so the hit position stays put while charging, and that is where the release starts easing
// from. All three states share one collision body, which drops the yo-yo when the fighter leaves
// the ground.
constexpr Port kPorts[] = {
    {at::ftBk_AttackHi4_YoyoUpdateHitPos, be::r3<ftBk_AttackHi4_YoyoUpdateHitPos>, rk::none},
    {at::ftBk_AttackHi4_YoyoCheckTimedRehit, be::r3<ftBk_AttackHi4_YoyoCheckTimedRehit>, rk::none},
    {at::ftBk_AttackHi4_YoyoApplyDamage, be::r3_f1<ftBk_AttackHi4_YoyoApplyDamage>, rk::none},
    {at::ftBk_AttackHi4_YoyoCheckEnvColl, ftBk_AttackHi4_YoyoCheckEnvColl_entry, rk::r3},
    {at::ftBk_AttackHi4_YoyoSetUnkPos, ftBk_AttackHi4_YoyoSetUnkPos, rk::none},
    {at::ftBk_AttackHi4_YoyoSetHitPos, ftBk_AttackHi4_YoyoSetHitPos, rk::none},
    {at::ftBk_AttackHi4_YoyoSetHitPosUnk, ftBk_AttackHi4_YoyoSetHitPosUnk, rk::none},
    {at::ftBk_AttackHi4_YoyoCheckNoObstruct, be::r3_to_r3<ftBk_AttackHi4_YoyoCheckNoObstruct>, rk::r3},
    {at::ftBk_AttackHi4_YoyoSetVarAll, be::r3<ftBk_AttackHi4_YoyoSetVarAll>, rk::none},
    {at::ftBk_AttackHi4_YoyoApplyVorsh, be::r3<ftBk_AttackHi4_YoyoApplyVorsh>, rk::none},
    {at::ftBk_AttackHi4_YoyoSetChargeDamage, be::r3<ftBk_AttackHi4_YoyoSetChargeDamage>, rk::none},
    {at::ftBk_AttackHi4_YoyoThink_IsRemove, ftBk_AttackHi4_YoyoThink_IsRemove, rk::r3},
    {at::ftBk_AttackHi4_YoyoSetUnkRate, be::r3<ftBk_AttackHi4_YoyoSetUnkRate>, rk::none},
    {at::ftBk_AttackHi4_YoyoCreateItem, ftBk_AttackHi4_YoyoCreateItem, rk::none},
    {at::ftBk_AttackHi4_YoyoItemSetFlag, be::r3<ftBk_AttackHi4_YoyoItemSetFlag>, rk::none},
    {at::ftBk_AttackHi4_YoyoItemDespawn, be::r3<ftBk_AttackHi4_YoyoItemDespawn>, rk::none},
    {at::ftBk_AttackHi4_YoyoItemSetUnk,
     pass_to_kind_item<at::ftBk_AttackHi4_YoyoItemSetUnk, at::it_802BE598, bk::yoyo_gobj>, rk::none},
    {at::ftBk_AttackHi4_YoyoItemSetUnk2,
     pass_to_kind_item<at::ftBk_AttackHi4_YoyoItemSetUnk2, at::it_802BE5B8, bk::yoyo_gobj>, rk::none},
    {at::ftBk_AttackHi4_Enter, be::r3<ftBk_AttackHi4_Enter>, rk::none},
    {at::ftBk_AttackHi4_YoyoStartTimedRehit, be::r3<ftBk_AttackHi4_YoyoStartTimedRehit>, rk::none},
    {at::ftBk_AttackHi4_Anim, ftBk_AttackHi4_Anim, rk::none},
    {at::ftBk_AttackHi4_IASA, ya_st::note_release_then_interrupt<kBody>, rk::none},
    {at::ftBk_AttackHi4_Phys, be::r3<ftBk_AttackHi4_Phys>, rk::none},
    {at::ftBk_AttackHi4_Coll, yoyo_ground_coll<at::ftBk_AttackHi4_Coll>, rk::none},
    {at::ftBk_AttackHi4Charge_Anim, be::r3<ftBk_AttackHi4Charge_Anim>, rk::none},
    {at::ftBk_AttackHi4Charge_IASA,
     ya_st::release_when_a_up<at::ftBk_AttackHi4Charge_IASA, at::ftBk_AttackHi4Release_Enter>, rk::none},
    {at::ftBk_AttackHi4Charge_Phys, sc::forward<kBody, at::ft_80084F3C>, rk::none},
    {at::ftBk_AttackHi4Charge_Coll, yoyo_ground_coll<kBody>, rk::none},
    {at::ftBk_AttackHi4Charge_Enter, ya_st::charge_enter<at::ftBk_AttackHi4Charge_Enter, kAttackHi4Charge>, rk::none},
    {at::ftBk_AttackHi4Release_Anim, ftBk_AttackHi4Release_Anim, rk::none},
    {at::ftBk_AttackHi4Release_IASA, sc::when_interruptible<kBody>, rk::none},
    {at::ftBk_AttackHi4Release_Phys, be::r3<ftBk_AttackHi4Release_Phys>, rk::none},
    {at::ftBk_AttackHi4Release_Coll, yoyo_ground_coll<kBody>, rk::none},
    {at::ftBk_AttackHi4Release_Enter, be::r3<ftBk_AttackHi4Release_Enter>, rk::none},
};
// Keeps the entries in ascending address order; a misplaced one fails to compile.
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftBrisko_ftbriskoattackhi4
