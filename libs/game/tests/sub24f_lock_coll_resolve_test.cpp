// Lockstep of the fighter's hit resolution process against guest code written
// from its steps, in both floating-point modes: shield upkeep and break, the
// delayed hit, the knockback hit and its reactions, the outcome chain, the
// damage without knockback, hitlag from damage and from requests, the
// shield-contact push and the closing clear. Every callee is a stand-in that
// logs its arguments and return address.
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <vector>

#include "game/records/fighter.h"
#include "sub24f_lock.h"
#include "testing/guest_code.h"

// Drives one guest routine through a table of fighter states and says, for each, which callees
// must be logged and in what order. set_up builds a baseline fighter in guest memory, a case's
// poke changes a few fields of it, and run hands both to run_cases together with
// expect_outcome_calls, which compares the log with the case's list. Fields and constants sit at
// fixed guest addresses, so the baseline has to be in place before the poke. The lists name the
// calls that tell one outcome from another; the per-frame calls are filtered out before the
// comparison.
const korv::testing::GuestCode& guest_code_sub24f_lock_coll_resolve();
const korv::testing::GuestCode& guest_code_sub24f_lock_damage();

namespace korv::game::sub24f {
namespace {

constexpr u32 kCollResolve = 0x8006D1EC;
constexpr u32 kShieldBreak = 0x8003E058, kDelayedHit = 0x8007BE3C, kBook = 0x8007EA90, kCalcKnockback = 0x8008D930,
              kSpecialN = 0x800F5BA4, kBossA = 0x8014FE58, kBossB = 0x80156014, kOSReport = 0x803456A8,
              kAssert = 0x80388220, kBossReaction = 0x8008E9D0, kReaction0 = 0x8008EC90, kFlinch = 0x8007DB58,
              kReaction1 = 0x8008E908, kReaction3 = 0x8008EB58, kReactionSetUp = 0x80090594, kHitRumble = 0x8007ED50,
              kShieldBroken = 0x80098B20, kPlaySfx = 0x80088148, kRecoil = 0x80099D9C, kFixedRumble = 0x8007EBAC,
              kAttackRumble = 0x8007EE0C, kGuardReflect = 0x80098C9C, kSpecialN2 = 0x800F5C34,
              kAfterDamage = 0x800804FC, kNoticeHit = 0x800C8D00, kNoHitlag = 0x80090718, kCalcHitlag = 0x8007DA74,
              kEnterHitlag = 0x8006D044, kPush = 0x8007E2A4, kClosingA = 0x800C2FD8, kClosingB = 0x800A0DA4;
// Callees of the damage entry point. Its guest code is loaded rather than stubbed, so these calls
// land in the same log as those of the routine under test.
constexpr u32 kSetHP = 0x80034418, kReportDamage = 0x8003EC9C, kDamageNotice = 0x800C8C84;
// Targets for the fighter's callback fields and the absorb table. Each address is different, so
// the log shows which pointer was called through.
constexpr u32 kCbTakeDamage = 0x80123400, kCbShieldHit = 0x80123500, kCbAttackHit = 0x80123600,
              kCbReflect = 0x80123700, kCbDetect = 0x80123800, kCbEnterHitlag = 0x80123900, kOnAbsorb = 0x80123A00;
constexpr u32 kOnAbsorbTable = 0x803C1808;
constexpr u32 kFighter = 0x80800000, kGObj = 0x80810000, kCommon = 0x80830000;
constexpr u32 kPartner = 0x80840000, kPartnerGObj = 0x80850000;
// Addresses of two floats, not their values. set_up stores 0.0 and 1.0 there; the last case stores
// 0.5 and 0.75, which catches a comparison against a built-in zero.
constexpr u32 kNone = 0x804D8254, kUnit = 0x804D8250;
// Differs from 27 and 28, the kinds that have a boss call of their own, so a case for either must
// overwrite the kind.
constexpr u32 kKind = 9;
constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

namespace f = fighter;

void common(Poke& fr, u32 off, f32 v) { fr.f32_at(kCommon + off, v); }
// Sets what the kCalcHitlag stub returns in f1. The parameter is a double, so a case can return a
// value that no single holds exactly, such as 1.0 / 3.0.
void hitlag(Poke& fr, f64 frames) { fr.f1(kCalcHitlag, {frames}); }

// The calls of a case other than the per-frame ones and those of the damage
// entry point; {kNothing}: none.
void expect_outcome_calls(const std::vector<u32>& calls, const std::vector<u32>& want) {
  std::vector<u32> got;
  // The filter keeps the order of the remaining calls, so a swapped pair fails as well as a
  // missing one. Because kClosingA and kClosingB are dropped here, the cases about skipped closing
  // calls cannot be told apart by their lists and rest on the lockstep comparison.
  for (const u32 t : calls)
    if (t != kNoticeHit && t != kNoHitlag && t != kCalcHitlag && t != kClosingA && t != kClosingB && t != kSetHP &&
        t != kReportDamage && t != kDamageNotice)
      got.push_back(t);
  // {kNothing} is turned into an empty list before comparing. An empty want would compare the same
  // way here, so a different meaning for {} has to be handled before this function is called.
  EXPECT_EQ(got, want == std::vector<u32>{kNothing} ? std::vector<u32>{} : want);
}

// Owns no bench: set_up fills the one it is given, and run passes set_up on to run_cases as an
// argument.
struct CollResolveLockstep : FpModes {
  static void set_up(testing::LockstepBench& b) {
    b.load(guest_code_sub24f_lock_coll_resolve());
    b.load(guest_code_sub24f_lock_damage());
    b.register_unit("vantor/ft/fighter");
    stub<kShieldBreak, 4>(b);
    stub<kDelayedHit, 1>(b);
    stub<kBook, 2>(b);
    stub<kCalcKnockback, 1>(b);
    stub<kSpecialN, 1>(b);
    stub<kBossA, 1>(b);
    stub<kBossB, 1>(b);
    stub<kOSReport, 1, 0, true>(b);
    stub<kAssert, 3>(b);
    stub<kBossReaction, 1>(b);
    stub<kReaction0, 1>(b);
    stub<kFlinch, 1>(b);
    stub<kReaction1, 1, 1>(b);
    stub<kReaction3, 1>(b);
    stub<kReactionSetUp, 5, 1>(b);
    stub<kHitRumble, 2>(b);
    stub<kShieldBroken, 1>(b);
    stub<kPlaySfx, 4>(b);
    stub<kRecoil, 1>(b);
    stub<kFixedRumble, 3>(b);
    stub<kAttackRumble, 2>(b);
    stub<kGuardReflect, 1>(b);
    stub<kSpecialN2, 1>(b);
    stub<kAfterDamage, 1>(b);
    stub<kNoticeHit, 1>(b);
    stub<kNoHitlag, 1>(b);
    // The answer of this stub is read from f1, where hitlag() puts it.
    stub<kCalcHitlag, 2, 1>(b, rt::return_kind::f1);
    stub<kEnterHitlag, 3>(b);
    stub<kPush, 1>(b);
    stub<kClosingA, 1>(b);
    stub<kClosingB, 1>(b);
    stub<kSetHP, 3>(b);
    stub<kReportDamage, 2, 2>(b);
    stub<kDamageNotice, 1>(b, rt::return_kind::r3);
    stub<kCbTakeDamage, 1>(b);
    stub<kCbShieldHit, 1>(b);
    stub<kCbAttackHit, 1>(b);
    stub<kCbReflect, 1>(b);
    stub<kCbDetect, 1>(b);
    stub<kCbEnterHitlag, 1>(b);
    stub<kOnAbsorb, 2>(b);
    rt::Cpu& c = b.cpu();
    set_f32(c, kNone, 0.0f);
    set_f32(c, kUnit, 1.0f);
    set_f64(c, 0x804D8260, std::bit_cast<f64>(0x4330000080000000ull));
    set_f64(c, 0x804D8268, 999.0);
    rt::write32(c, 0x804D6554, kCommon);
    // The word at 0x2C of an object leads to its fighter. The partner is given the same link, so a
    // case only has to store kPartnerGObj in hitlag_partner.
    rt::write32(c, kGObj + 0x2C, kFighter);
    rt::write32(c, kPartnerGObj + 0x2C, kPartner);
    // Includes bit 0x04, the one the "already in hitlag" case sets on the fighter itself.
    rt::write8(c, kPartner + 0x2219, 0x44);
    // The baseline sets no hit, recoil, reflect or absorb amount, so a case that pokes nothing is
    // a quiet frame. Callbacks are all present, and a case that needs one absent stores 0 over it.
    Poke fr{c, kFighter};
    fr.word(f::gobj, kGObj);
    fr.word(f::kind, kKind);
    fr.word(f::motion_state_id, 75);
    fr.byte(f::player_slot, 2);
    fr.word(f::ground_or_air, 1);
    fr.field(f::shield_health, 50.0f);
    fr.field(f::shield_input, 0.5f);
    fr.field(f::hitlag_mult, 1.5f);
    // Reference for the request cases: a request of 9 is above these 4 frames and is expected to
    // enter hitlag, a request of 2 is below them and is not.
    fr.field(f::hitlag_frames, 4.0f);
    fr.word(f::hit_attribute, 0x1234);
    fr.word(f::cb_take_damage, kCbTakeDamage);
    fr.word(f::cb_shield_hit, kCbShieldHit);
    fr.word(f::cb_attack_hit, kCbAttackHit);
    // PowerPC branches through a register ignore the two lowest address bits. The "reflect" case
    // therefore expects the call logged as plain kCbReflect, and a native call that used the raw
    // word would not match.
    fr.word(f::cb_reflect, kCbReflect | 2);
    fr.word(f::cb_detect, kCbDetect);
    fr.word(f::cb_enter_hitlag, kCbEnterHitlag);
    // The table holds one 4-byte pointer per kind: kind 9 is at 0x803C1808 + 36 = 0x803C182C. One
    // case stores 0 here and expects no call.
    rt::write32(c, kOnAbsorbTable + 4 * kKind, kOnAbsorb);
    // These constants are exact in binary, so a difference in rounding has to come from the values
    // a case pokes, such as 59.9 or -3.3.
    common(fr, 0x260, 60.0f);
    common(fr, 0x27C, 0.25f);
    common(fr, 0x280, 33.0f);
    common(fr, 0x284, 0.125f);
    common(fr, 0x288, 0.5f);
    common(fr, 0x2DC, 0.25f);
    common(fr, 0x2E0, 0.75f);
    common(fr, 0x194, 30.0f);
    common(fr, 0x3E0, 2.0f);
    common(fr, 0x3E4, 0.5f);
    // Answer for the cases that do not choose their own. It is above zero, so a case with any lag
    // damage enters hitlag unless it says otherwise.
    hitlag(fr, 6.0);
    rt::write32(c, kTrace, 0);
  }

  static void run(const std::vector<LockCase>& cases) {
    run_cases(kCollResolve, kFighter, kGObj, set_up, cases, expect_outcome_calls);
  }
};

// Bit 0x01 of byte 0x221A selects draining instead of regeneration. The first case shows that bit
// 0x10 of 0x221F stops everything, even with a knockback hit pending. The NaN cases matter because
// each ordered comparison with NaN is false, so the way a test is written decides its branch.
TEST_P(CollResolveLockstep, ShieldAndDelayedHit) {
  run({
      {"asleep", [](Poke& fr) { fr.byte(0x221F, 0x10); fr.word(f::hit_lag_damage, 5); fr.field(f::hit_knockback, 3.0f); }, {kNothing}},
      {"quiet frame regenerates", [](Poke&) {}, {kNothing}},
      {"regeneration clamps", [](Poke& fr) { fr.field(f::shield_health, 59.9f); }, {kNothing}},
      {"at the maximum", [](Poke& fr) { fr.field(f::shield_health, 60.0f); }, {kNothing}},
      {"NaN health", [](Poke& fr) { fr.field(f::shield_health, kNaN); }, {kNothing}},
      {"drains without damage", [](Poke& fr) { fr.byte(0x221A, 0x01); }, {kNothing}},
      {"drains by the scaled damage",
       [](Poke& fr) { fr.byte(0x221A, 0x01); fr.word(f::shield_hit_damage, 20); fr.field(f::shield_health, 10.0f); },
       {}},
      {"drains exactly to the bound",
       [](Poke& fr) { fr.byte(0x221A, 0x01); fr.word(f::shield_hit_damage, 20); fr.field(f::shield_health, 1.75f); },
       {}},
      {"breaks",
       [](Poke& fr) {
         // Same damage and input as the case before, with health 0.25 lower: 1.75 just reaches the
         // bound, while 1.5 falls below it and calls kShieldBreak.
         fr.byte(0x221A, 0x01);
         fr.word(f::shield_hit_damage, 20);
         fr.field(f::shield_health, 1.5f);
         fr.word(f::shield_hit_source, 0x80870000);
         fr.byte(0x221F, 0x0A);
       },
       {kShieldBreak}},
      {"negative shield damage and odd input",
       [](Poke& fr) {
         fr.byte(0x221A, 0x01);
         // Stored as the word 0xFFFFFED4, which has to be read back as a signed -300 and not as a
         // large unsigned damage.
         fr.word(f::shield_hit_damage, u32(-300));
         fr.field(f::shield_input, -3.3f);
         fr.field(f::shield_health, 0.1f);
       },
       {}},
      {"NaN input breaks nothing",
       [](Poke& fr) { fr.byte(0x221A, 0x01); fr.field(f::shield_input, kNaN); fr.field(f::shield_health, 0.1f); },
       {}},
      {"delayed hit runs out", [](Poke& fr) { fr.field(f::delayed_hit_timer, 1.0f); }, {kDelayedHit}},
      {"delayed hit counts down", [](Poke& fr) { fr.field(f::delayed_hit_timer, 2.5f); }, {kNothing}},
      {"delayed hit runs out with a knockback hit",
       [](Poke& fr) {
         // The timer would run out this frame, as 1.0 does two cases earlier, yet kDelayedHit is
         // not expected: the knockback hit takes its place. Reaction 4 adds no call of its own,
         // and without hit_lag_damage no hitlag callback follows.
         fr.field(f::delayed_hit_timer, 0.5f);
         fr.field(f::hit_knockback, 2.0f);
         fr.word(f::hit_reaction_kind, 4);
       },
       {kBook, kCalcKnockback, kSpecialN, kCbTakeDamage, kReactionSetUp, kHitRumble}},
  });
}

TEST_P(CollResolveLockstep, KnockbackHit) {
  // Returns a poke, so a case can apply it first and then change single fields on top. The lag
  // damage of 13 is what brings kCbEnterHitlag at the end of the lists.
  const auto hit = [](i32 reaction, f32 damage) {
    return [=](Poke& fr) {
      fr.field(f::hit_knockback, 40.0f);
      fr.field(f::hit_damage, damage);
      fr.word(f::hit_lag_damage, 13);
      fr.word(f::hit_reaction_kind, u32(reaction));
      fr.field(f::delayed_hit_timer, 3.0f);
    };
  };
  // Calls made before the reaction is chosen.
  const std::vector<u32> head = {kBook, kCalcKnockback, kSpecialN, kCbTakeDamage};
  // Puts the calls of one reaction between the shared head and tail: with({kFlinch, kReaction1})
  // is 4 + 2 + 3 = 9 calls. The boss cases write their lists out because they end at
  // kBossReaction, without the tail.
  const auto with = [&](std::vector<u32> mid) {
    std::vector<u32> out = head;
    out.insert(out.end(), mid.begin(), mid.end());
    out.push_back(kReactionSetUp);
    out.push_back(kHitRumble);
    out.push_back(kCbEnterHitlag);
    return out;
  };
  // The damages also cover conversion to an integer: 7.9 has a fraction, -0.5 truncates to zero,
  // 3e9 is beyond the signed 32-bit range and NaN has no integer value. Reactions 4 and -1 select
  // no reaction call but still run the tail.
  run({
      {"reaction 0", hit(0, 12.5f), with({kReaction0})},
      {"reaction 1", hit(1, 7.9f), with({kFlinch, kReaction1})},
      {"reaction 2", hit(2, -0.5f), with({kFlinch, kBossReaction})},
      {"reaction 3", hit(3, 3e9f), with({kFlinch, kReaction3})},
      {"reaction 4", hit(4, 1.0f), with({})},
      {"reaction -1", hit(-1, kNaN), with({})},
      {"no take-damage callback",
       [&](Poke& fr) { hit(0, 2.0f)(fr); fr.word(f::cb_take_damage, 0); },
       {kBook, kCalcKnockback, kSpecialN, kReaction0, kReactionSetUp, kHitRumble, kCbEnterHitlag}},
      {"with a shield break",
       [&](Poke& fr) {
         // A shield hit is pending as well, but neither kCbShieldHit nor kShieldBroken is
         // expected: the knockback hit outranks it. Only the break itself is still handled, and
         // before the hit.
         hit(2, 5.0f)(fr);
         fr.byte(0x221A, 0x01);
         fr.field(f::shield_health, 0.0f);
         fr.word(f::ground_or_air, 0);
         fr.word(f::shield_hit_lag_damage, 9);
       },
       [&] {
         std::vector<u32> out = {kShieldBreak};
         for (const u32 t : with({kFlinch, kBossReaction})) out.push_back(t);
         return out;
       }()},
      {"boss kind 27",
       [&](Poke& fr) { hit(1, 5.0f)(fr); fr.byte(0x2229, 0x01); fr.word(f::kind, 27); },
       {kBook, kCalcKnockback, kSpecialN, kCbTakeDamage, kBossA, kBossReaction}},
      {"boss kind 28",
       [&](Poke& fr) { hit(1, 5.0f)(fr); fr.byte(0x2229, 0xFF); fr.word(f::kind, 28); },
       {kBook, kCalcKnockback, kSpecialN, kCbTakeDamage, kBossB, kBossReaction}},
      {"boss flag on another kind",
       [&](Poke& fr) { hit(1, 5.0f)(fr); fr.byte(0x2229, 0x01); },
       {kBook, kCalcKnockback, kSpecialN, kCbTakeDamage, kOSReport, kAssert, kBossReaction}},
      {"hitlag follows the hit",
       [&](Poke& fr) { hit(0, 6.0f)(fr); hitlag(fr, 8.0); fr.word(f::hitlag_partner, kPartnerGObj); },
       [&] {
         // With a partner set, kEnterHitlag follows the fighter's own callback, so it goes after
         // the whole tail.
         std::vector<u32> out = with({kReaction0});
         out.push_back(kEnterHitlag);
         return out;
       }()},
      {"NaN knockback", [&](Poke& fr) { hit(0, 1.0f)(fr); fr.field(f::hit_knockback, kNaN); }, with({kReaction0})},
  });
}

// At most one outcome is handled per frame, and several cases set a lower one as well to prove the
// order: delayed hit before shield hit, shield hit before attack hit, guard reflect before
// reflect, reflect before detection.
TEST_P(CollResolveLockstep, OutcomeChain) {
  // Amounts count when they differ from the none value, not when they are positive: a shield
  // contact of -3, an absorb of -2.0 and a NaN reflect all take their branch. The detection value
  // 0x100 has an empty low byte, so testing only that byte would miss it.
  run({
      {"delayed hit wins over a shield hit",
       [](Poke& fr) {
         fr.field(f::delayed_hit, 1.0f);
         fr.word(f::delayed_hit_lag_damage, 7);
         fr.word(f::shield_hit_lag_damage, 9);
         // The timer runs out on its own account and calls kDelayedHit; the callback at the end
         // comes from the lag damage of 7.
         fr.field(f::delayed_hit_timer, 0.25f);
       },
       {kDelayedHit, kCbEnterHitlag}},
      {"shield hit, shield intact",
       [](Poke& fr) { fr.word(f::shield_hit_lag_damage, 9); fr.word(f::attack_hit_lag_damage, 4); },
       {kCbShieldHit, kCbEnterHitlag}},
      {"shield hit without a callback",
       [](Poke& fr) { fr.word(f::shield_hit_lag_damage, 9); fr.word(f::cb_shield_hit, 0); },
       {kCbEnterHitlag}},
      {"shield hit as the shield breaks",
       [](Poke& fr) {
         // On the frame of the break, kShieldBroken and a sound replace kCbShieldHit, although
         // that callback is set.
         fr.word(f::shield_hit_lag_damage, 9);
         fr.byte(0x221A, 0x01);
         fr.field(f::shield_health, -1.0f);
       },
       {kShieldBreak, kShieldBroken, kPlaySfx, kCbEnterHitlag}},
      {"recoil", [](Poke& fr) { fr.word(f::recoil_lag_damage, 5); fr.field(f::recoil_amount, 2.0f); },
       {kFlinch, kRecoil, kCbEnterHitlag}},
      {"recoil while held",
       [](Poke& fr) {
         fr.word(f::recoil_lag_damage, 5);
         fr.field(f::recoil_amount, 2.0f);
         // A holder suppresses kFlinch and kRecoil but not the hitlag, which depends on the lag
         // damage alone.
         fr.word(f::grab_holder, 0x80860000);
       },
       {kCbEnterHitlag}},
      {"recoil while swallowed",
       [](Poke& fr) {
         fr.word(f::recoil_lag_damage, 5);
         fr.field(f::recoil_amount, kNaN);
         fr.word(f::eat_holder, 0x80860000);
       },
       {kCbEnterHitlag}},
      {"recoil without an amount", [](Poke& fr) { fr.word(f::recoil_lag_damage, 5); }, {kCbEnterHitlag}},
      {"attack hit", [](Poke& fr) { fr.word(f::attack_hit_lag_damage, 11); fr.byte(f::state_attack_byte, 71); },
       {kCbAttackHit, kAttackRumble, kCbEnterHitlag}},
      {"attack hit of attack byte 70",
       [](Poke& fr) {
         fr.word(f::attack_hit_lag_damage, 11);
         // Byte 70 takes the fixed rumble where 71 takes kAttackRumble. The callback is cleared
         // too, showing that the rumble does not depend on it.
         fr.byte(f::state_attack_byte, 70);
         fr.word(f::cb_attack_hit, 0);
       },
       {kFixedRumble, kCbEnterHitlag}},
      {"shield contact", [](Poke& fr) { fr.word(f::shield_contact_lag_damage, u32(-3)); }, {kCbEnterHitlag}},
      {"guard reflect", [](Poke& fr) { fr.word(f::guard_reflect_hit, 1); fr.field(f::reflect_hit, 1.0f); },
       {kGuardReflect}},
      {"reflect", [](Poke& fr) { fr.field(f::reflect_hit, kNaN); fr.word(f::detect_hit, 1); }, {kCbReflect}},
      {"absorb", [](Poke& fr) { fr.field(f::absorb_hit, -2.0f); }, {kOnAbsorb}},
      {"absorb of a kind without a handler",
       [](Poke& fr) { fr.field(f::absorb_hit, 2.0f); rt::write32(fr.c, kOnAbsorbTable + 4 * kKind, 0); }, {kNothing}},
      {"detection", [](Poke& fr) { fr.word(f::detect_hit, 0x100); }, {kCbDetect}},
      {"detection without a callback", [](Poke& fr) { fr.word(f::detect_hit, 1); fr.word(f::cb_detect, 0); }, {kNothing}},
  });
}

TEST_P(CollResolveLockstep, DamageHitlagAndPush) {
  // Hitlag must be strictly above the none value: an answer of 0.0 and a NaN both leave
  // kCbEnterHitlag out, while the attack rumble still plays. A push calls kPush whatever the sign
  // of its direction; the direction cases differ only in the values handed on.
  run({
      {"damage without knockback",
       [](Poke& fr) { fr.field(f::hit_damage, 12.75f); },
       {kBook, kSpecialN2, kAfterDamage}},
      {"NaN damage without knockback", [](Poke& fr) { fr.field(f::hit_damage, kNaN); },
       {kBook, kSpecialN2, kAfterDamage}},
      {"hitlag exactly at the bound",
       [](Poke& fr) { fr.word(f::attack_hit_lag_damage, 3); fr.word(f::cb_attack_hit, 0); hitlag(fr, 0.0); },
       {kAttackRumble}},
      {"NaN hitlag", [](Poke& fr) { fr.word(f::shield_contact_lag_damage, 3); hitlag(fr, std::numeric_limits<f64>::quiet_NaN()); }, {kNothing}},
      {"hitlag above the cap",
       [](Poke& fr) {
         fr.field(f::delayed_hit, 1.0f);
         fr.word(f::delayed_hit_lag_damage, 30);
         hitlag(fr, 45.0);
       },
       {kCbEnterHitlag}},
      {"hitlag raised to the minimum",
       [](Poke& fr) {
         fr.word(f::shield_contact_lag_damage, 3);
         // Far above the answer of 2, so the minimum decides the result.
         fr.field(f::hitlag_min, 35.0f);
         hitlag(fr, 2.0);
       },
       {kCbEnterHitlag}},
      {"hitlag with a partner",
       [](Poke& fr) {
         fr.word(f::shield_contact_lag_damage, 3);
         fr.word(f::hitlag_partner, kPartnerGObj);
         fr.word(f::cb_enter_hitlag, 0);
         // The callback is cleared, so the partner's call stands alone, and the repeating fraction
         // exposes a missing or extra rounding to single.
         hitlag(fr, 1.0 / 3.0);
       },
       {kEnterHitlag}},
      {"hitlag while waiting for the partner",
       [](Poke& fr) {
         fr.word(f::shield_contact_lag_damage, 3);
         fr.word(f::hitlag_partner, kPartnerGObj);
         // With this bit set the partner is not put into hitlag, though hitlag_partner is still
         // filled in.
         fr.byte(0x2219, 0x01);
       },
       {kCbEnterHitlag}},
      {"already in hitlag",
       [](Poke& fr) { fr.word(f::shield_contact_lag_damage, 3); fr.byte(0x2219, 0x04); fr.field(f::hitlag_request, 9.0f); },
       {}},
      {"join request",
       [](Poke& fr) {
         // No lag damage is set, so this hitlag comes from the request alone and still reaches the
         // partner.
         fr.byte(0x221A, 0x80 | 0x40);
         fr.field(f::hitlag_request, 9.0f);
         fr.word(f::hitlag_partner, kPartnerGObj);
       },
       {kCbEnterHitlag, kEnterHitlag}},
      {"request above the hitlag", [](Poke& fr) { fr.field(f::hitlag_request, 9.0f); }, {kCbEnterHitlag}},
      {"request below the hitlag",
       [](Poke& fr) { fr.field(f::hitlag_request, 2.0f); fr.byte(0x2219, 0x04); }, {kNothing}},
      {"NaN request", [](Poke& fr) { fr.field(f::hitlag_request, kNaN); fr.word(f::cb_enter_hitlag, 0); }, {kNothing}},
      {"hitlag from damage and a request",
       [](Poke& fr) {
         fr.word(f::recoil_lag_damage, 5);
         // Both sources apply in one frame, 12 frames from the damage and 20 from the request, yet
         // the callback is expected once.
         fr.field(f::hitlag_request, 20.0f);
         hitlag(fr, 12.0);
       },
       {kCbEnterHitlag}},
      {"push against a negative direction",
       [](Poke& fr) { fr.field(f::shield_contact_push, 3.0f); fr.field(f::shield_contact_dir, -1.0f); }, {kPush}},
      {"push against the bound direction",
       [](Poke& fr) { fr.field(f::shield_contact_push, 3.0f); fr.field(f::shield_contact_dir, 0.0f); }, {kPush}},
      {"push against a NaN direction",
       [](Poke& fr) { fr.field(f::shield_contact_push, -7.25f); fr.field(f::shield_contact_dir, kNaN); },
       {kPush}},
      {"NaN push", [](Poke& fr) { fr.field(f::shield_contact_push, kNaN); fr.field(f::shield_contact_dir, -1.0f); },
       {kPush}},
      {"closing calls skipped while guarded hitlag ends",
       [](Poke& fr) { fr.byte(0x2219, 0x02); }, {kNothing}},
      {"closing calls with an item guard",
       [](Poke& fr) { fr.byte(0x2219, 0x02); fr.word(f::item_guard_word, 1); }, {kNothing}},
      {"every record cleared",
       [](Poke& fr) {
         // Zeroes 138 words, and has to run before the pokes below or it would wipe those that
         // fall in the range.
         for (u32 off = 0x1828; off < 0x1A50; off += 4) fr.word(off, 0);
         fr.field(f::hit_damage, 2.0f);
         fr.field(f::reflect_hit, 0.0f);
         fr.field(f::absorb_hit, 0.0f);
         fr.field(f::hitlag_mult, 1.5f);
         fr.field(f::hitlag_frames, 4.0f);
         // Small distinct values, so a field that the closing clear misses or mixes up shows in
         // the comparison.
         fr.word(f::shield_hit_aux, 5);
         fr.word(f::absorb_aux_a, 6);
         fr.word(f::absorb_aux_b, 7);
         fr.word(f::hit_misc, 8);
         // With all bits set, each bit that the routine clears becomes visible, as does one it
         // should leave.
         fr.byte(0x221C, 0xFF);
       },
       {kBook, kSpecialN2, kAfterDamage}},
      {"unusual constants",
       [](Poke& fr) {
         // With none at 0.5, each amount of 0.5 below counts as absent, so no hit, reflect,
         // absorb, recoil or push call is expected. Code comparing with a literal zero would take
         // those branches. The lag damage of 5 is an integer test and still brings the hitlag
         // callback.
         set_f32(fr.c, kNone, 0.5f);
         set_f32(fr.c, kUnit, 0.75f);
         fr.byte(0x221A, 0x01);
         fr.field(f::hit_damage, 0.5f);
         fr.field(f::hit_knockback, 0.5f);
         fr.field(f::delayed_hit, 0.5f);
         fr.field(f::reflect_hit, 0.5f);
         fr.field(f::absorb_hit, 0.5f);
         fr.field(f::recoil_amount, 0.5f);
         fr.field(f::shield_contact_push, 0.5f);
         fr.field(f::hitlag_request, 0.5f);
         fr.field(f::delayed_hit_timer, 1.0f);
         fr.word(f::recoil_lag_damage, 5);
       },
       {kDelayedHit, kCbEnterHitlag}},
  });
}

INSTANTIATE_TEST_SUITE_P(FpModes, CollResolveLockstep,
                         ::testing::Values(ppc::kConsoleSemantics, ppc::kHostSemantics));

}  // namespace
}  // namespace korv::game::sub24f
