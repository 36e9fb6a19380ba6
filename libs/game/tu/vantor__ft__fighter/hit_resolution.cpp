// Fighter_procCollResolve on the guest registers: r31 the GObj, r30 the
// fighter, r28 the state at entry, r29 the hitlag base, r27 "knockback
// applied", r26 the shield-break flag (then ground_or_air), r25 "delayed hit
// chose the base", f30 the knockback seen and f31 the damage applied.
#include "game/tu/vantor__ft__fighter/hit_resolution.h"

#include "game/flag_bit.h"
#include "game/port.h"
#include "game/records/fighter.h"
#include "game/records/ft_common_data.h"
#include "game/shared/ft_common_data_access.h"
#include "game/records/gobj.h"
#include "game/shared/float_compare.h"
#include "game/shared/float_saved_frame.h"
#include "game/shared/fpr_value.h"

namespace korv::game::tu::u_vantor_ft_fighter {
namespace {

namespace at {
constexpr u32 pl_8003E058 = 0x8003E058;
constexpr u32 Fighter_TakeDamage_8006CC7C = 0x8006CC7C;
constexpr u32 Fighter_UnkRecursiveFunc_8006D044 = 0x8006D044;
constexpr u32 Fighter_procCollResolve = 0x8006D1EC;
constexpr u32 ftCommon_CalcHitlag = 0x8007DA74;
constexpr u32 ftCommon_8007DB58 = 0x8007DB58;
constexpr u32 ftCommon_8007E2A4 = 0x8007E2A4;
constexpr u32 ftCommon_8007EA90 = 0x8007EA90;
constexpr u32 ftCommon_8007EBAC = 0x8007EBAC;
constexpr u32 ftCommon_8007ED50 = 0x8007ED50;
constexpr u32 ftCommon_8007EE0C = 0x8007EE0C;
constexpr u32 ftColl_8007BE3C = 0x8007BE3C;
constexpr u32 ftCommon_800804FC = 0x800804FC;
constexpr u32 ft_PlaySFX = 0x80088148;
constexpr u32 ftCo_Damage_CalcKnockback = 0x8008D930;
constexpr u32 ftCo_8008E908 = 0x8008E908;
constexpr u32 ftCo_8008E9D0 = 0x8008E9D0;
constexpr u32 ftCo_8008EB58 = 0x8008EB58;
constexpr u32 ftCo_8008EC90 = 0x8008EC90;
constexpr u32 ftCo_80090594 = 0x80090594;
constexpr u32 ftCo_80090718 = 0x80090718;
constexpr u32 ftCo_80098B20 = 0x80098B20;
constexpr u32 ftCo_80098C9C = 0x80098C9C;
constexpr u32 ftCo_80099D9C = 0x80099D9C;
constexpr u32 ftCo_800A0DA4 = 0x800A0DA4;
constexpr u32 ftCo_800C2FD8 = 0x800C2FD8;
constexpr u32 ftCo_800C8D00 = 0x800C8D00;
constexpr u32 ftPv_SpecialN_800F5BA4 = 0x800F5BA4;
constexpr u32 ftPv_SpecialN_800F5C34 = 0x800F5C34;
constexpr u32 ftVt_MS_341_8014FE58 = 0x8014FE58;
constexpr u32 ftSr_Init_80156014 = 0x80156014;
constexpr u32 OSReport = 0x803456A8;
constexpr u32 __assert = 0x80388220;
constexpr u32 ftData_OnAbsorb = 0x803C1808;
}  // namespace at

// The helpers below split up the body of one guest function, so each of them names this address as
// the caller when a return address is worked out.
constexpr u32 F = at::Fighter_procCollResolve;

// Guest data of the boss branch's stop.
constexpr u32 kBossReportFormat = 0x803C0610;
constexpr u32 kAssertFile = 0x803C057C;
constexpr u32 kAssertText = 0x804D3A10;
constexpr u32 kBossAssertLine = 3085;

// The game's float constants: "none" for every float record, the unit step.
constexpr u32 kNone = 0x804D8254;
constexpr u32 kUnit = 0x804D8250;
constexpr u32 kIntBias = 0x804D8260;

// The frame: 96 bytes, r25-r31 at +52, f31 and f30 at +88 and +80, the
// conversion scratch at +40.
constexpr u32 kFrameSize = 96;
// Seven registers from r25 to r31 take 28 bytes, +52 to +80, which is where f30 begins; f31 then
// fills +88 to the frame's end at 96.
constexpr u32 kSavedGprs = 52;
constexpr u32 kSavedF31 = 88;
constexpr u32 kScratch = 40;

// The calls through a record's callback word (or the absorb table), in the
// order the guest code holds them.
enum IndirectCall : u32 {
  // The position in this list is the K given to return_after_indirect_call, so inserting or
  // reordering entries changes the return address of the calls after it.
  kTakeDamageCb,
  kShieldHitCb,
  kAttackHitCb,
  kReflectCb,
  kAbsorbCb,
  kDetectCb,
  // This entry and the next call the same callback word, cb_enter_hitlag, from two different
  // places, so each needs its own number.
  kEnterHitlagCb,
  kRequestHitlagCb,
};

f64 none(Cpu& cpu) { return sda2_f32(cpu, kNone); }
// Record and entity are looked up in the guest registers each time, so r30 and r31 must be loaded
// before any helper runs and must survive every call.
u32 fighter_reg(Cpu& cpu) { return cpu.regs.gpr[30]; }
u32 gobj_reg(Cpu& cpu) { return cpu.regs.gpr[31]; }
u32 word_of(Cpu& cpu, u32 field) { return rt::read32(cpu, fighter_reg(cpu) + field); }
f64 float_of(Cpu& cpu, u32 field) { return f32_at(cpu, fighter_reg(cpu) + field); }

template <u32 Target, u32 K = 0>
void call_r3(Cpu& cpu, u32 r3) {
  // Only r3 is set here; callers place the remaining arguments in r4 and up or in f1 beforehand. K
  // separates several calls to the same target.
  cpu.regs.gpr[3] = r3;
  call_guest_at_bl_or_last<F, Target, K>(cpu);
}

// A callback word of the record (or table): called at its value, low bits
// cleared, with r3 = the GObj; a 0 is skipped.
template <u32 K>
void call_callback(Cpu& cpu, u32 word) {
  rt::Regs& r = cpu.regs;
  // r12 receives the word even when it is 0, because the load comes before the test for a missing
  // callback.
  r.gpr[12] = word;
  if (word == 0) return;
  r.lr = word;
  r.gpr[3] = gobj_reg(cpu);
  // A branch through the link register ignores the two low bits, so a word ending in 7 is called
  // at the address ending in 4.
  rt::call_guest(cpu, word & ~3u, return_after_indirect_call<F, K>(cpu));
}

// fctiwz through the frame scratch: stfd at +40, the integer from +44.
u32 truncated(Cpu& cpu, f64 x) {
  const u32 slot = cpu.regs.gpr[1] + kScratch;
  // fctiwz rounds toward zero and leaves the integer in the low half of the 64-bit value, which is
  // at +4 in big-endian memory: 12.9 gives 12 and -1.9 gives -1.
  rt::write64(cpu, slot, ppc::bits_of(ppc::fctiwz(x)));
  return rt::read32(cpu, slot + 4);
}

// The damage kept in fN added to the percent, then the common bookkeeping
// with the damage truncated; the K-th such pair of calls.
template <u32 K>
void take_damage(Cpu& cpu, u32 n) {
  rt::Regs& r = cpu.regs;
  // n must name a register that calls preserve, here 30 or 31, because it is read again after the
  // first call to form the integer argument.
  r.fpr[1] = r.fpr[n];
  call_r3<at::Fighter_TakeDamage_8006CC7C, K>(cpu, fighter_reg(cpu));
  r.gpr[4] = truncated(cpu, r.fpr[n].ps0);
  call_r3<at::ftCommon_8007EA90, K>(cpu, fighter_reg(cpu));
}

void shield_upkeep(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const u32 fp = fighter_reg(cpu);
  // An inactive shield regenerates and an active one drains, never both in one run. The sum is
  // clamped after the addition: with a limit of 60 and a regen of 0.1, 59.95 goes to 60.05 and is
  // stored as 60.
  if (!flag(cpu, fp, fighter::shield_active)) {
    if (fcmp_less(r, float_of(cpu, fighter::shield_health), ft_common_f32(cpu, ft_common_data::shield_health_init))) {
      store_f32(cpu, fp + fighter::shield_health,
                ppc::fadds(float_of(cpu, fighter::shield_health), ft_common_f32(cpu, ft_common_data::shield_regen)));
      const f64 max = ft_common_f32(cpu, ft_common_data::shield_health_init);
      if (fcmp_greater(r, float_of(cpu, fighter::shield_health), max)) store_f32(cpu, fp + fighter::shield_health, max);
    }
  }
  if (!flag(cpu, fp, fighter::shield_active)) return;
  const f64 low = ft_common_f32(cpu, ft_common_data::shield_scale_low);
  // Linear blend between the two tuning values: an input of 0 gives the low scale and an input of
  // 1 the high one.
  const f64 scale = ppc::fmadds(float_of(cpu, fighter::shield_input),
                                ppc::fsubs(ft_common_f32(cpu, ft_common_data::shield_scale_high), low), low);
  // Signed integer to float by the usual PowerPC route: the sign bit is flipped, the word becomes
  // the low half of a double in the scratch slot, and subtracting the bias leaves the signed
  // value.
  const f64 n = ppc::fsubs(magic_double(cpu, r.gpr[1] + kScratch,
                                        word_of(cpu, fighter::shield_hit_damage) ^ 0x80000000u, WordOrder::high_first),
                           sda2_f64(cpu, kIntBias));
  const f64 scaled = ppc::fmuls(n, ppc::fsubs(sda2_f32(cpu, kUnit), scale));
  // The per-frame part is lost even without a hit. For example, damage 10 at scale 0.25 gives 7.5;
  // with a factor of 0.5 and 0.25 per frame the drain is 3.75 + 0.25 = 4.
  const f64 drain = ppc::fmadds(ft_common_f32(cpu, ft_common_data::shield_drain_factor), scaled,
                                ft_common_f32(cpu, ft_common_data::shield_drain_per_frame));
  const f64 health = ppc::fsubs(float_of(cpu, fighter::shield_health), drain);
  store_f32(cpu, fp + fighter::shield_health, health);
  // The test is strict, so a shield that lands exactly on the limit holds for this frame.
  if (!fcmp_less(r, health, none(cpu))) return;
  // outcome_chain reads this as the break flag. On a knockback hit it goes unused, because
  // knockback_hit loads r26 with ground_or_air; the health reset and the report below still
  // happen.
  r.gpr[26] = 1;
  store_f32(cpu, fp + fighter::shield_health, ft_common_f32(cpu, ft_common_data::shield_after_break));
  // Two pairs go out: the source of the shield hit with its sub-fighter bit, then this fighter's
  // slot with its own bit.
  r.gpr[3] = word_of(cpu, fighter::shield_hit_source);
  r.gpr[4] = flag(cpu, fp, fighter::shield_hit_source_is_sub) ? 1 : 0;
  r.gpr[5] = rt::read8(cpu, fp + fighter::player_slot);
  r.gpr[6] = flag(cpu, fp, fighter::is_sub_fighter) ? 1 : 0;
  call_guest_at_bl_or_last<F, at::pl_8003E058>(cpu);
}

void delayed_hit_countdown(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const u32 fp = fighter_reg(cpu);
  // No delayed hit is pending unless the timer is above none.
  if (!fcmp_greater(r, float_of(cpu, fighter::delayed_hit_timer), none(cpu))) return;
  const f64 left = ppc::fsubs(float_of(cpu, fighter::delayed_hit_timer), sda2_f32(cpu, kUnit));
  store_f32(cpu, fp + fighter::delayed_hit_timer, left);
  // The hit falls due on the step that uses up the timer: 2 becomes 1 and waits, 1 becomes 0 and
  // goes on.
  if (!fcmp_less_or_equal(r, left, none(cpu))) return;
  // A knockback already recorded this frame takes the place of the delayed hit; knockback_hit then
  // clears the timer.
  if (!fcmp_equal(r, float_of(cpu, fighter::hit_knockback), none(cpu))) return;
  // Stored again because a fractional timer can end below none, as 0.5 does at -0.5.
  store_f32(cpu, fp + fighter::delayed_hit_timer, none(cpu));
  call_r3<at::ftColl_8007BE3C>(cpu, gobj_reg(cpu));
}

void knockback_hit(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const u32 fp = fighter_reg(cpu);
  const u32 gobj = gobj_reg(cpu);
  // Saved before the calls below can change it; ftCo_80090594 is given this value from before the
  // reaction in r7.
  r.gpr[26] = word_of(cpu, fighter::ground_or_air);
  // A direct knockback hit cancels a delayed one that is still pending.
  store_f32(cpu, fp + fighter::delayed_hit_timer, none(cpu));
  set_fpr(r, 31, float_of(cpu, fighter::hit_damage));
  // The damage goes on before the knockback calculation and the callback, so both run with the
  // percent already raised.
  take_damage<0>(cpu, 31);
  call_r3<at::ftCo_Damage_CalcKnockback>(cpu, fp);
  call_r3<at::ftPv_SpecialN_800F5BA4>(cpu, fp);
  call_callback<kTakeDamageCb>(cpu, word_of(cpu, fighter::cb_take_damage));

  // This branch returns with r29 and r27 still 0, so a boss reaction brings no computed hitlag and
  // hitlag_and_push takes its zero-base path.
  if (flag(cpu, fp, fighter::boss_reaction)) {
    const i32 kind = i32(word_of(cpu, fighter::kind));
    if (kind == 27) {
      call_r3<at::ftVt_MS_341_8014FE58>(cpu, gobj);
    } else if (kind == 28) {
      call_r3<at::ftSr_Init_80156014>(cpu, gobj);
    } else {
      // Clears the condition bit that tells a variadic callee that float registers hold arguments.
      r.cr &= ~rt::cr_bit(6);
      call_r3<at::OSReport>(cpu, kBossReportFormat);
      r.gpr[4] = kBossAssertLine;
      r.gpr[5] = kAssertText;
      call_r3<at::__assert>(cpu, kAssertFile);
    }
    call_r3<at::ftCo_8008E9D0, 0>(cpu, gobj);
    return;
  }

  // Kinds 1 to 3 call ftCommon_8007DB58 before their reaction and kind 0 does not. Any other value
  // starts no reaction, yet the hitlag setup after the switch still runs.
  switch (i32(word_of(cpu, fighter::hit_reaction_kind))) {
    case 0: call_r3<at::ftCo_8008EC90>(cpu, gobj); break;
    case 1:
      call_r3<at::ftCommon_8007DB58, 0>(cpu, gobj);
      set_fpr(r, 1, none(cpu));
      call_r3<at::ftCo_8008E908>(cpu, gobj);
      break;
    case 2:
      call_r3<at::ftCommon_8007DB58, 1>(cpu, gobj);
      call_r3<at::ftCo_8008E9D0, 1>(cpu, gobj);
      break;
    case 3:
      call_r3<at::ftCommon_8007DB58, 2>(cpu, gobj);
      call_r3<at::ftCo_8008EB58>(cpu, gobj);
      break;
    default: break;
  }
  // A base other than 0 makes hitlag_and_push compute hitlag, and r27 then makes it set
  // hitlag_hold_callback too.
  r.gpr[29] = word_of(cpu, fighter::hit_lag_damage);
  r.gpr[27] = 1;
  r.gpr[4] = word_of(cpu, fighter::hit_attribute);
  r.gpr[5] = r.gpr[29];
  // The state at entry is passed, not the current one, since the reaction calls above may have
  // changed the state.
  r.gpr[6] = r.gpr[28];
  r.gpr[7] = r.gpr[26];
  set_fpr(r, 1, float_of(cpu, fighter::hitlag_mult));
  call_r3<at::ftCo_80090594>(cpu, fp);
  r.gpr[4] = truncated(cpu, float_of(cpu, fighter::hit_damage));
  call_r3<at::ftCommon_8007ED50>(cpu, fp);
}

// The one outcome of a frame without a knockback hit, first in precedence.
void outcome_chain(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const u32 fp = fighter_reg(cpu);
  const u32 gobj = gobj_reg(cpu);
  // Earlier branches hide later ones, and clear_records wipes the hidden records too, so they do
  // not wait for the next frame. The first five branches set the hitlag base in r29; the last four
  // leave it 0.
  if (!fcmp_equal(r, float_of(cpu, fighter::delayed_hit), none(cpu))) {
    r.gpr[29] = word_of(cpu, fighter::delayed_hit_lag_damage);
    // Makes hitlag_and_push start the delayed-hit timer with the final hitlag length, which
    // delayed_hit_countdown then runs down.
    r.gpr[25] = 1;
  } else if (word_of(cpu, fighter::shield_hit_lag_damage) != 0) {
    // A broken shield gets the break reaction and its sound in place of the shield-hit callback;
    // the hitlag base is the same either way.
    if (r.gpr[26] != 0) {
      call_r3<at::ftCo_80098B20>(cpu, gobj);
      r.gpr[4] = 130;
      r.gpr[5] = 127;
      r.gpr[6] = 64;
      call_r3<at::ft_PlaySFX>(cpu, fp);
    } else {
      call_callback<kShieldHitCb>(cpu, word_of(cpu, fighter::cb_shield_hit));
    }
    r.gpr[29] = word_of(cpu, fighter::shield_hit_lag_damage);
  } else if (word_of(cpu, fighter::recoil_lag_damage) != 0) {
    // The recoil reaction is left out when either holder word is set, but the hitlag below applies
    // regardless.
    if (!fcmp_equal(r, float_of(cpu, fighter::recoil_amount), none(cpu)) && word_of(cpu, fighter::grab_holder) == 0 &&
        word_of(cpu, fighter::eat_holder) == 0) {
      call_r3<at::ftCommon_8007DB58, 3>(cpu, gobj);
      call_r3<at::ftCo_80099D9C>(cpu, gobj);
    }
    r.gpr[29] = word_of(cpu, fighter::recoil_lag_damage);
  } else if (word_of(cpu, fighter::attack_hit_lag_damage) != 0) {
    call_callback<kAttackHitCb>(cpu, word_of(cpu, fighter::cb_attack_hit));
    const u32 attack = rt::read8(cpu, fp + fighter::state_attack_byte);
    // Loaded after the callback, so a change the callback makes to this record counts.
    r.gpr[29] = word_of(cpu, fighter::attack_hit_lag_damage);
    // Attack byte 70 passes a fixed 14 and 0 to its own callee; the others pass the lag damage.
    if (attack == 70) {
      r.gpr[4] = 14;
      r.gpr[5] = 0;
      call_r3<at::ftCommon_8007EBAC>(cpu, fp);
    } else {
      r.gpr[4] = r.gpr[29];
      call_r3<at::ftCommon_8007EE0C>(cpu, fp);
    }
  } else if (word_of(cpu, fighter::shield_contact_lag_damage) != 0) {
    r.gpr[29] = word_of(cpu, fighter::shield_contact_lag_damage);
  } else if (word_of(cpu, fighter::guard_reflect_hit) != 0) {
    call_r3<at::ftCo_80098C9C>(cpu, gobj);
  } else if (!fcmp_equal(r, float_of(cpu, fighter::reflect_hit), none(cpu))) {
    call_callback<kReflectCb>(cpu, word_of(cpu, fighter::cb_reflect));
  } else if (!fcmp_equal(r, float_of(cpu, fighter::absorb_hit), none(cpu))) {
    r.gpr[4] = word_of(cpu, fighter::kind);
    // This hook comes from a table with one word per kind, not from the fighter record: kind 4
    // reads the word at +16, and 0 means no hook.
    const u32 hook = rt::read32(cpu, at::ftData_OnAbsorb + 4 * r.gpr[4]);
    call_callback<kAbsorbCb>(cpu, hook);
  } else if (word_of(cpu, fighter::detect_hit) != 0) {
    call_callback<kDetectCb>(cpu, word_of(cpu, fighter::cb_detect));
  }
}

// Into hitlag, and the partner with it unless this fighter waits for it.
template <u32 K>
void enter_hitlag(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const u32 fp = fighter_reg(cpu);
  call_callback<K == 0 ? kEnterHitlagCb : kRequestHitlagCb>(cpu, word_of(cpu, fighter::cb_enter_hitlag));
  // Set after the callback, which therefore still finds the fighter outside hitlag.
  set_flag(cpu, fp, fighter::hitlag_active, true);
  const u32 partner = word_of(cpu, fighter::hitlag_partner);
  if (partner == 0 || flag(cpu, fp, fighter::hitlag_wait_partner)) return;
  // The partner field holds an entity, so its record is reached through the user data. Its wait
  // flag is set before the call below; a fighter with that flag does not pull in its own partner
  // in the test above.
  const u32 partner_fp = rt::read32(cpu, partner + tul_gobj::user_data);
  set_flag(cpu, partner_fp, fighter::hitlag_wait_partner, true);
  r.gpr[4] = partner_fp;
  r.gpr[5] = 1;
  call_r3<at::Fighter_UnkRecursiveFunc_8006D044, K>(cpu, partner);
}

void hitlag_and_push(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const u32 fp = fighter_reg(cpu);
  const u32 gobj = gobj_reg(cpu);
  // Handles damage without knockback. knockback_hit has already applied the damage when f30 holds
  // a knockback, so this test keeps it from counting twice; f30 is then reused for the damage.
  if (fcmp_equal(r, r.fpr[30].ps0, none(cpu))) {
    set_fpr(r, 30, float_of(cpu, fighter::hit_damage));
    if (!fcmp_equal(r, r.fpr[30].ps0, none(cpu))) {
      take_damage<1>(cpu, 30);
      call_r3<at::ftPv_SpecialN_800F5C34>(cpu, fp);
      call_r3<at::ftCommon_800804FC>(cpu, fp);
    }
  }
  call_r3<at::ftCo_800C8D00>(cpu, gobj);

  if (r.gpr[29] == 0) {
    call_r3<at::ftCo_80090718>(cpu, fp);
  } else {
    r.gpr[4] = r.gpr[28];
    // The multiplier is read here and reset later by clear_records, so it affects a single run of
    // this process.
    set_fpr(r, 1, float_of(cpu, fighter::hitlag_mult));
    call_r3<at::ftCommon_CalcHitlag>(cpu, r.gpr[29]);
    store_f32(cpu, fp + fighter::hitlag_hold_frames, r.fpr[1].ps0);
    const f64 min = float_of(cpu, fighter::hitlag_min);
    // The minimum is applied first and the maximum second, so the maximum wins if they conflict: 3
    // frames with a minimum of 25 and a maximum of 20 become 25, then 20.
    if (fcmp_less(r, float_of(cpu, fighter::hitlag_hold_frames), min))
      store_f32(cpu, fp + fighter::hitlag_hold_frames, min);
    // A length of none or less starts no hitlag, and the maximum is not consulted.
    if (fcmp_greater(r, float_of(cpu, fighter::hitlag_hold_frames), none(cpu))) {
      const f64 max = ft_common_f32(cpu, ft_common_data::hitlag_max);
      if (fcmp_greater(r, float_of(cpu, fighter::hitlag_hold_frames), max))
        store_f32(cpu, fp + fighter::hitlag_hold_frames, max);
      set_flag(cpu, fp, fighter::hitlag_hold, true);
      if (r.gpr[27] == 1) set_flag(cpu, fp, fighter::hitlag_hold_callback, true);
      // Uses the clamped length. The countdown has already run this frame, so a length of 4 falls
      // due on the fourth run after this one.
      if (r.gpr[25] == 1) store_f32(cpu, fp + fighter::delayed_hit_timer, float_of(cpu, fighter::hitlag_hold_frames));
      // A fighter already in hitlag gets the new length, but its enter callback is not run again.
      if (!flag(cpu, fp, fighter::hitlag_active)) enter_hitlag<0>(cpu);
    }
  }

  // Can follow the computed hitlag in the same run; the active flag set there keeps the callback
  // and the partner step from being repeated.
  if (flag(cpu, fp, fighter::hitlag_join_request) ||
      !fcmp_equal(r, float_of(cpu, fighter::hitlag_request), none(cpu))) {
    if (!flag(cpu, fp, fighter::hitlag_active)) enter_hitlag<1>(cpu);
    // A join goes first and leaves a numeric request stored, because clear_records does not touch
    // that field; the request is handled in a later run.
    if (flag(cpu, fp, fighter::hitlag_join_request)) {
      // Set only after enter_hitlag, which would otherwise skip this fighter's own partner.
      set_flag(cpu, fp, fighter::hitlag_wait_partner, true);
      set_flag(cpu, fp, fighter::hitlag_join_request, false);
    } else {
      const f64 request = float_of(cpu, fighter::hitlag_request);
      // A request can lengthen hitlag but not shorten it: 5 against 8 running frames leaves 8. It
      // is used up in both cases.
      if (fcmp_greater(r, request, float_of(cpu, fighter::hitlag_frames)))
        store_f32(cpu, fp + fighter::hitlag_frames, request);
      store_f32(cpu, fp + fighter::hitlag_request, none(cpu));
    }
  }

  const f64 push = float_of(cpu, fighter::shield_contact_push);
  if (fcmp_equal(r, push, none(cpu))) return;
  // Push times factor plus base, with the sign taken from the contact direction: push 4, factor
  // 0.5 and base 1 give 3, stored as 3 for a negative direction and as -3 otherwise.
  const f64 v = ppc::fmadds(push, ft_common_f32(cpu, ft_common_data::hit_push_factor),
                            ft_common_f32(cpu, ft_common_data::hit_push_base));
  const bool toward = fcmp_less(r, float_of(cpu, fighter::shield_contact_dir), none(cpu));
  store_f32(cpu, fp + fighter::ground_shield_kb_vel, toward ? v : ppc::fneg(v));
  call_r3<at::ftCommon_8007E2A4>(cpu, gobj);
}

// Every hit record back to "nothing" for the next frame, in the guest's order.
void clear_records(Cpu& cpu) {
  // Runs after the steps that read these records. The delayed-hit timer, the hitlag lengths and
  // the shield health are left alone because they carry over between frames.
  const u32 fp = fighter_reg(cpu);
  const auto zero_word = [&](u32 field) { rt::write32(cpu, fp + field, 0); };
  const auto none_float = [&](u32 field) { store_f32(cpu, fp + field, none(cpu)); };
  none_float(fighter::hit_damage);
  zero_word(fighter::hit_lag_damage);
  zero_word(fighter::hit_reaction_kind);
  none_float(fighter::hit_knockback);
  none_float(fighter::delayed_hit);
  zero_word(fighter::delayed_hit_lag_damage);
  zero_word(fighter::attack_hit_lag_damage);
  zero_word(fighter::recoil_lag_damage);
  none_float(fighter::recoil_amount);
  zero_word(fighter::detect_hit);
  set_flag(cpu, fp, fighter::hit_marker, false);
  zero_word(fighter::shield_contact_lag_damage);
  none_float(fighter::shield_contact_push);
  zero_word(fighter::shield_hit_damage);
  zero_word(fighter::shield_hit_lag_damage);
  zero_word(fighter::shield_hit_aux);
  zero_word(fighter::guard_reflect_hit);
  none_float(fighter::reflect_hit);
  none_float(fighter::absorb_hit);
  zero_word(fighter::absorb_aux_a);
  zero_word(fighter::absorb_aux_b);
  // Goes back to the unit and not to none, because it is a multiplier and the next hit must start
  // from an unscaled value.
  store_f32(cpu, fp + fighter::hitlag_mult, sda2_f32(cpu, kUnit));
  none_float(fighter::hitlag_min);
  zero_word(fighter::hit_misc);
}

}  // namespace

void Fighter_procCollResolve(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  // Registers r25 to r31 and f30 to f31 carry state between the helpers, so the caller's values
  // are saved here. Each path has to reach leave_float_saved_frame at the end; do not add an early
  // return.
  const FloatSavedFrame frame = enter_float_saved_frame(cpu, kFrameSize, 30, kSavedF31, 25, kSavedGprs);
  r.gpr[31] = r.gpr[3];
  r.gpr[25] = 0;
  r.gpr[26] = 0;
  r.gpr[27] = 0;
  r.gpr[29] = 0;
  r.gpr[30] = rt::read32(cpu, r.gpr[31] + tul_gobj::user_data);
  // Captured before any helper can change the state; word_of needs r30, so the record is loaded
  // first.
  r.gpr[28] = word_of(cpu, fighter::motion_state_id);
  const u32 fp = fighter_reg(cpu);
  // A sleeping fighter skips the clearing as well, so its hit records stay as they are.
  if (!flag(cpu, fp, fighter::is_sleeping)) {
    shield_upkeep(cpu);
    delayed_hit_countdown(cpu);
    // Read after the countdown, so a knockback recorded by its collision call is resolved in this
    // same run.
    set_fpr(r, 30, float_of(cpu, fighter::hit_knockback));
    if (fcmp_equal(r, r.fpr[30].ps0, none(cpu)))
      outcome_chain(cpu);
    else
      knockback_hit(cpu);
    hitlag_and_push(cpu);
    clear_records(cpu);
    // The call is left out only when the previous hitlag flag is set and the item guard word is 0.
    if (!(flag(cpu, fp, fighter::hitlag_active_prev) && word_of(cpu, fighter::item_guard_word) == 0))
      call_r3<at::ftCo_800C2FD8>(cpu, gobj_reg(cpu));
    call_r3<at::ftCo_800A0DA4>(cpu, fp);
  }
  leave_float_saved_frame(cpu, frame);
}

}  // namespace korv::game::tu::u_vantor_ft_fighter
