// The fighter's hit resolution: shield upkeep and break, the delayed hit,
// the knockback hit and its reactions, the outcome chain, the hitlag from
// damage and from requests, the shield-contact push, and the closing clear.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include <fmt/format.h>

#include "sub24_fighter.h"

namespace korv::game::sub24 {
namespace {

constexpr u32 kCollResolve = 0x8006D1EC;
constexpr u32 kShieldBreak = 0x8003E058, kDelayedHit = 0x8007BE3C, kTakeDamage = 0x8006CC7C, kBook = 0x8007EA90,
              kCalcKnockback = 0x8008D930, kSpecialN = 0x800F5BA4, kBossA = 0x8014FE58, kBossB = 0x80156014,
              kBossReaction = 0x8008E9D0, kReaction0 = 0x8008EC90, kFlinch = 0x8007DB58, kReaction1 = 0x8008E908,
              kReaction3 = 0x8008EB58, kReactionSetUp = 0x80090594, kHitRumble = 0x8007ED50,
              kShieldBroken = 0x80098B20, kPlaySfx = 0x80088148, kRecoil = 0x80099D9C, kFixedRumble = 0x8007EBAC,
              kAttackRumble = 0x8007EE0C, kGuardReflect = 0x80098C9C, kSpecialN2 = 0x800F5C34,
              kAfterDamage = 0x800804FC, kNoticeHit = 0x800C8D00, kNoHitlag = 0x80090718, kCalcHitlag = 0x8007DA74,
              kEnterHitlag = 0x8006D044, kPush = 0x8007E2A4, kClosingA = 0x800C2FD8, kClosingB = 0x800A0DA4;
// Called from inside kTakeDamage. In an expected call list these three in a row mean that damage
// was applied.
constexpr u32 kSetHP = 0x80034418, kReportDamage = 0x8003EC9C, kDamageNotice = 0x800C8C84;
// Targets for calls through pointers. The tests store them in callback fields, in the absorb table
// or in the partner's record, and recognise such a call by its target.
constexpr u32 kCbTakeDamage = 0x80123400, kCbShieldHit = 0x80123500, kCbAttackHit = 0x80123600,
              kCbReflect = 0x80123700, kCbDetect = 0x80123800, kCbEnterHitlag = 0x80123900, kOnAbsorb = 0x80123A00,
              kPartnerEnter = 0x80123B00;
// One 4-byte function pointer per fighter kind; zero means the kind has no absorb handler.
constexpr u32 kOnAbsorbTable = 0x803C1808;

struct CollResolve : FighterFixture, ::testing::Test {
  CollResolve() {
    // Position in this list is the site number used by site(): entry 0 returns to function + 4,
    // entry 19 to function + 80. Inserting or moving an entry shifts every later number in the
    // tests. A callee listed more than once, such as kFlinch at 13, 15, 17 and 24, is told apart
    // only by its return address.
    plant_sites(kCollResolve,
                {kShieldBreak, kDelayedHit,
                 // knockback hit
                 kTakeDamage, kBook, kCalcKnockback, kSpecialN, kPointerCall, kBossA, kBossB, kOSReport, kAssert, kBossReaction,
                 kReaction0, kFlinch, kReaction1, kFlinch, kBossReaction, kFlinch, kReaction3, kReactionSetUp,
                 kHitRumble,
                 // outcome chain
                 kShieldBroken, kPlaySfx, kPointerCall, kFlinch, kRecoil, kPointerCall, kFixedRumble, kAttackRumble,
                 kGuardReflect, kPointerCall, kPointerCall, kPointerCall,
                 // hitlag and push
                 kTakeDamage, kBook, kSpecialN2, kAfterDamage, kNoticeHit, kNoHitlag, kCalcHitlag, kPointerCall,
                 kEnterHitlag, kPointerCall, kEnterHitlag, kPush, kClosingA, kClosingB});
    // Needed because kTakeDamage really runs here and its calls also need return addresses.
    plant_sites(kTakeDamage, {kSetHP, kReportDamage, kDamageNotice});
    stub_all({kShieldBreak, kDelayedHit, kBook, kCalcKnockback, kSpecialN, kBossA, kBossB, kOSReport, kAssert,
              kBossReaction, kReaction0, kFlinch, kReaction1, kReaction3, kReactionSetUp, kHitRumble, kShieldBroken,
              kPlaySfx, kRecoil, kFixedRumble, kAttackRumble, kGuardReflect, kSpecialN2, kAfterDamage, kNoticeHit,
              kNoHitlag, kPush, kClosingA, kClosingB, kSetHP, kReportDamage, kDamageNotice, kCbTakeDamage,
              kCbShieldHit, kCbAttackHit, kCbReflect, kCbDetect, kCbEnterHitlag, kOnAbsorb, kPartnerEnter});
    // Returns the hitlag in the first float register. It reads the member at call time, so a test
    // can change computed_hitlag between runs without stubbing again.
    f.stub(kCalcHitlag, [this](rt::Cpu& c) { c.regs.fpr[1].ps0 = computed_hitlag; });
    // Kind 9 takes the ordinary path through a knockback hit, and motion state 75 is recognisable
    // when it comes back as a call argument.
    set_word(fighter::kind, 9);
    set_word(fighter::motion_state_id, 75);
    set_field(fighter::shield_health, 50.0f);
    // Shield values: at most 60, and 0.25 regained per run while the shield is not draining.
    f.set_f32(kCommon + 0x260, 60.0f);
    f.set_f32(kCommon + 0x27C, 0.25f);
    // Upper bound of hitlag in frames, then the factor and the offset that turn a shield-contact
    // push into a velocity.
    f.set_f32(kCommon + 0x194, 30.0f);
    f.set_f32(kCommon + 0x3E0, 2.0f);
    f.set_f32(kCommon + 0x3E4, 0.5f);
  }
  // The function takes the GObj, not the fighter record. The returned log holds the stores in
  // order, which the closing test compares.
  mem::WriteLog run() {
    cpu().regs.gpr[3] = kGObj;
    return f.call(kCollResolve);
  }
  // The calls made, leaving out those every frame makes.
  std::vector<u32> outcome_calls(size_t from = 0) const {
    // Pass the list size noted before a run as the start, or the calls of earlier cases are
    // counted too. The filtered hitlag calls are counted separately where they matter.
    std::vector<u32> out;
    for (size_t i = from; i < f.calls().size(); ++i) {
      const u32 t = f.calls()[i].target;
      if (t != kNoticeHit && t != kClosingA && t != kClosingB && t != kNoHitlag && t != kCalcHitlag) out.push_back(t);
    }
    return out;
  }
  // Double, because the float registers hold doubles. At 0.0 no hitlag is entered, which keeps
  // entry callbacks out of tests that do not set it.
  f64 computed_hitlag = 0.0;
};

TEST_F(CollResolve, ShieldRegeneratesUpToItsMaximum) {
  struct Case {
    f32 health;
    u8 f221a;
    f32 want;
  };
  // 59.9 + 0.25 would be 60.15 and stops at 60. With bit 0x01 of 0x221A the shield drains instead,
  // losing the 0.5 of common 0x288 and regaining nothing.
  const Case cases[] = {{50.0f, 0, 50.25f}, {59.9f, 0, 60.0f}, {60.0f, 0, 60.0f}, {10.0f, 0x01, 10.0f - 0.5f}};
  f.set_f32(kCommon + 0x288, 0.5f);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.health);
    set_field(fighter::shield_health, c.health);
    set_byte(0x221A, c.f221a);
    run();
    EXPECT_EQ(field(fighter::shield_health), c.want);
  }
  EXPECT_TRUE(f.calls_to(kShieldBreak).empty());
}

TEST_F(CollResolve, ShieldDrainsByScaledDamageAndBreaks) {
  // scale = 0.5 x (0.75 - 0.25) + 0.25 = 0.5; drain = 0.125 x (20 x (1 - 0.5)) + 0.5 = 1.5
  f.set_f32(kCommon + 0x2DC, 0.25f);
  f.set_f32(kCommon + 0x2E0, 0.75f);
  f.set_f32(kCommon + 0x284, 0.125f);
  f.set_f32(kCommon + 0x288, 0.5f);
  f.set_f32(kCommon + 0x280, 33.0f);
  set_field(fighter::shield_input, 0.5f);
  set_byte(0x221A, 0x01);
  struct Case {
    f32 health;
    bool breaks;
    f32 want;
  };
  // The hit costs 0.125 x 10 = 1.25 and the upkeep 0.5, together 1.75. So 10 falls to 8.25, 1.75
  // falls to exactly 0 without breaking, and 1.5 falls below 0, which breaks the shield and sets
  // its health to the 33 of common 0x280. All these numbers are exact in binary, so the comparison
  // at zero is not blurred by rounding.
  for (const Case& c : {Case{10.0f, false, 10.0f - 1.75f}, Case{1.75f, false, 0.0f}, Case{1.5f, true, 33.0f}}) {
    SCOPED_TRACE(c.health);
    set_field(fighter::shield_health, c.health);
    // Set in each pass because the closing clear zeroes shield_hit_damage; without it the later
    // cases would lose only the upkeep.
    set_word(fighter::shield_hit_damage, 20);
    set_word(fighter::shield_hit_source, 2);
    // Both flags are on, so the break call has to receive 1 as its arguments 4 and 6.
    set_byte(0x221F, 0x02 | 0x08);
    set_byte(fighter::player_slot, 4);
    const size_t before = f.calls_to(kShieldBreak).size();
    run();
    EXPECT_EQ(field(fighter::shield_health), c.want);
    ASSERT_EQ(f.calls_to(kShieldBreak).size() - before, c.breaks ? 1u : 0u);
    if (!c.breaks) continue;
    const auto brk = f.calls_to(kShieldBreak).back();
    EXPECT_EQ(brk.arg(3), 2u);
    EXPECT_EQ(brk.arg(4), 1u);
    EXPECT_EQ(brk.arg(5), 4u);
    EXPECT_EQ(brk.arg(6), 1u);
    EXPECT_EQ(brk.lr, site(kCollResolve, 0));
    // The integer-to-float scratch of the frame.
    EXPECT_EQ(rt::read32(cpu(), brk.sp + 40), 0x43300000u);
    // The damage 20 is 0x14, stored with its sign bit flipped under the high word 0x43300000.
    // Subtracting the bias 0x4330000080000000 as a double then gives 20.0.
    EXPECT_EQ(rt::read32(cpu(), brk.sp + 44), 0x80000014u);
  }
}

TEST_F(CollResolve, DelayedHitCountsDownUnlessAKnockbackHitCame) {
  // The timer goes from 1 to 0 in both passes, but the delayed hit is delivered only when no
  // knockback hit landed in the same run.
  for (const f32 knockback : {0.0f, 5.0f}) {
    SCOPED_TRACE(knockback);
    set_field(fighter::delayed_hit_timer, 1.0f);
    set_field(fighter::hit_knockback, knockback);
    const size_t before = f.calls_to(kDelayedHit).size();
    run();
    EXPECT_EQ(f.calls_to(kDelayedHit).size() - before, knockback == 0.0f ? 1u : 0u);
    EXPECT_EQ(field(fighter::delayed_hit_timer), 0.0f);
    if (knockback == 0.0f) {
      EXPECT_EQ(f.calls_to(kDelayedHit).back().arg(3), kGObj);
      EXPECT_EQ(f.calls_to(kDelayedHit).back().lr, site(kCollResolve, 1));
    }
  }
  // The knockback of the last pass was cleared at the end of its run, so this is a plain countdown
  // with frames left over.
  set_field(fighter::delayed_hit_timer, 3.0f);
  run();
  EXPECT_EQ(field(fighter::delayed_hit_timer), 2.0f);
}

TEST_F(CollResolve, KnockbackHitReactions) {
  struct Case {
    const char* what;
    i32 reaction;
    u8 boss;
    u32 kind;
    std::vector<u32> want;
  };
  // Start of every knockback hit, boss or not: damage application, bookkeeping, knockback
  // calculation, then the take-damage callback. The cases add only what follows.
  const std::vector<u32> head = {kSetHP, kReportDamage, kDamageNotice, kBook, kCalcKnockback, kSpecialN, kCbTakeDamage};
  const auto with = [&](std::initializer_list<u32> tail) {
    std::vector<u32> v = head;
    v.insert(v.end(), tail);
    return v;
  };
  const Case cases[] = {
      {"reaction 0", 0, 0, 9, with({kReaction0, kReactionSetUp, kHitRumble})},
      {"reaction 1", 1, 0, 9, with({kFlinch, kReaction1, kReactionSetUp, kHitRumble})},
      {"reaction 2", 2, 0, 9, with({kFlinch, kBossReaction, kReactionSetUp, kHitRumble})},
      {"reaction 3", 3, 0, 9, with({kFlinch, kReaction3, kReactionSetUp, kHitRumble})},
      {"reaction 4", 4, 0, 9, with({kReactionSetUp, kHitRumble})},
      {"reaction -1", -1, 0, 9, with({kReactionSetUp, kHitRumble})},
      {"boss 27", 1, 0x01, 27, with({kBossA, kBossReaction})},
      {"boss 28", 1, 0x01, 28, with({kBossB, kBossReaction})},
      {"boss flag on another kind", 1, 0x01, 9, with({kOSReport, kAssert, kBossReaction})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const size_t before = f.calls().size();
    set_field(fighter::hit_knockback, 5.0f);
    // The fraction shows the conversion: 7.9 is cut to 7 for bookkeeping and rumble, where
    // rounding would give 8.
    set_field(fighter::hit_damage, 7.9f);
    set_word(fighter::hit_reaction_kind, u32(c.reaction));
    set_word(fighter::hit_lag_damage, 12);
    set_word(fighter::hit_attribute, 3);
    set_word(fighter::ground_or_air, 1);
    set_word(fighter::cb_take_damage, kCbTakeDamage);
    set_byte(0x2229, c.boss);
    set_word(fighter::kind, c.kind);
    // Has to be set in each case, since the closing clear puts the multiplier back to the unit
    // constant.
    set_field(fighter::hitlag_mult, 1.5f);
    computed_hitlag = 4.0;
    run();
    EXPECT_EQ(outcome_calls(before), c.want);
    const bool boss = c.boss != 0;
    // A boss hit computes no hitlag; any other computes it from hit_lag_damage.
    const auto made = [&](u32 target) {
      return std::count_if(f.calls().begin() + std::ptrdiff_t(before), f.calls().end(),
                           [&](const testing::StubCall& s) { return s.target == target; });
    };
    EXPECT_EQ(made(kNoHitlag), boss ? 1 : 0);
    EXPECT_EQ(made(kCalcHitlag), boss ? 0 : 1);
    for (size_t i = before; i < f.calls().size(); ++i) {
      const auto& call = f.calls()[i];
      if (call.target == kBook) {
        EXPECT_EQ(call.arg(4), 7u);
      }
      if (call.target == kHitRumble) {
        EXPECT_EQ(call.arg(4), 7u);
      }
      if (call.target == kCalcHitlag) {
        EXPECT_FALSE(boss);
        EXPECT_EQ(call.arg(3), 12u);
        EXPECT_EQ(call.arg(4), 75u);
        EXPECT_EQ(call.farg(1), 1.5);
      }
      if (call.target == kReactionSetUp) {
        EXPECT_EQ(call.arg(3), kFighter);
        EXPECT_EQ(call.arg(4), 3u);
        EXPECT_EQ(call.arg(5), 12u);
        EXPECT_EQ(call.arg(6), 75u);
        EXPECT_EQ(call.arg(7), 1u);
        EXPECT_EQ(call.farg(1), 1.5);
        // The arguments above are the attribute, the hitlag damage, the motion state, the
        // ground-or-air word and the multiplier, each with its own value so that swapped arguments
        // would show.
        EXPECT_EQ(call.lr, site(kCollResolve, 19));
      }
      if (call.target == kAssert) {
        EXPECT_EQ(call.arg(3), 0x803C057Cu);
        EXPECT_EQ(call.arg(4), 3085u);
        EXPECT_EQ(call.arg(5), 0x804D3A10u);
        EXPECT_EQ(call.lr, site(kCollResolve, 10));
      }
      if (call.target == kOSReport) {
        EXPECT_EQ(call.arg(3), 0x803C0610u);
        // OSReport takes variable arguments, and on PowerPC the caller marks whether floats are
        // among them; none are here.
        EXPECT_FALSE(call.float_args());
      }
      // The kinds with a flinch each have their own call site, so the return address proves which
      // branch ran, not just that a flinch happened.
      if (call.target == kFlinch && c.reaction == 3) {
        EXPECT_EQ(call.lr, site(kCollResolve, 17));
      }
      if (call.target == kFlinch && c.reaction == 1) {
        EXPECT_EQ(call.lr, site(kCollResolve, 13));
      }
      // kBossReaction is also called for boss hits, from site 11, hence the test for a non-boss
      // hit.
      if (call.target == kBossReaction && c.reaction == 2 && !boss) {
        EXPECT_EQ(call.lr, site(kCollResolve, 16));
      }
      if (call.target == kTakeDamage) {
        EXPECT_EQ(call.lr, site(kCollResolve, 2));
      }
    }
    // The first recorded call comes from within kTakeDamage, which shows that damage is applied
    // before anything else in the hit.
    EXPECT_EQ(f.calls()[before].lr, site(kTakeDamage, 0));
    // hitlag_hold follows a non-boss hit, with its callback flag.
    EXPECT_EQ(byte(0x221A) & 0x30, boss ? 0 : 0x30);
    // Hitlag was entered in the non-boss cases. Left set, these bytes would make the next case
    // start with the fighter already in hitlag.
    set_byte(0x221A, 0);
    set_byte(0x2219, 0);
  }
}

TEST_F(CollResolve, HitRumbleTakesTheDamageReadAgain) {
  set_field(fighter::hit_knockback, 5.0f);
  set_field(fighter::hit_damage, 7.9f);
  set_word(fighter::hit_reaction_kind, 0);
  // Changes the damage between its two uses. Bookkeeping runs first and gets 7 from 7.9; the
  // rumble runs after the reaction and must get 21 from 21.5. A port that kept the first value in
  // a local would pass 7 twice.
  f.stub(kReaction0, [](rt::Cpu& c) { rt::write32(c, kFighter + fighter::hit_damage, std::bit_cast<u32>(21.5f)); });
  run();
  EXPECT_EQ(f.calls_to(kBook).at(0).arg(4), 7u);
  EXPECT_EQ(f.calls_to(kHitRumble).at(0).arg(4), 21u);
  EXPECT_EQ(f.calls_to(kHitRumble).at(0).lr, site(kCollResolve, 20));
}

TEST_F(CollResolve, OutcomeChainTakesTheFirstOutcome) {
  struct Case {
    const char* what;
    std::function<void(CollResolve&)> set;
    std::vector<u32> want;
    u32 lag;  // 0: no hitlag computed
  };
  // The first two cases set two outcomes at once to prove precedence; the others set one each. The
  // lag column names the record the hitlag is computed from, so in the first case it must be 6 and
  // not 9.
  const Case cases[] = {
      {"delayed hit wins over a shield hit",
       [](CollResolve& t) {
         t.set_field(fighter::delayed_hit, 1.0f);
         t.set_word(fighter::delayed_hit_lag_damage, 6);
         t.set_word(fighter::shield_hit_lag_damage, 9);
       },
       {}, 6},
      {"shield hit wins over an attack hit",
       [](CollResolve& t) {
         t.set_word(fighter::shield_hit_lag_damage, 9);
         t.set_word(fighter::attack_hit_lag_damage, 4);
       },
       {kCbShieldHit}, 9},
      {"recoil while held: no reaction",
       [](CollResolve& t) {
         t.set_word(fighter::recoil_lag_damage, 8);
         t.set_field(fighter::recoil_amount, 2.0f);
         // Being nonzero is enough to count as held: the recoil reaction is skipped, yet its
         // hitlag is still computed.
         t.set_word(fighter::grab_holder, 0x80999999);
       },
       {}, 8},
      {"recoil", [](CollResolve& t) {
         t.set_word(fighter::recoil_lag_damage, 8);
         t.set_field(fighter::recoil_amount, 2.0f);
       },
       {kFlinch, kRecoil}, 8},
      {"recoil amount at the bound", [](CollResolve& t) { t.set_word(fighter::recoil_lag_damage, 8); }, {}, 8},
      {"attack hit, scaled rumble", [](CollResolve& t) { t.set_word(fighter::attack_hit_lag_damage, 4); },
       {kCbAttackHit, kAttackRumble}, 4},
      {"attack hit, fixed rumble",
       [](CollResolve& t) {
         t.set_word(fighter::attack_hit_lag_damage, 4);
         // With this value the rumble is the fixed one with arguments 14 and 0, instead of the one
         // that receives the hit's damage.
         t.set_byte(fighter::state_attack_byte, 70);
       },
       {kCbAttackHit, kFixedRumble}, 4},
      {"shield contact", [](CollResolve& t) { t.set_word(fighter::shield_contact_lag_damage, 3); }, {}, 3},
      {"guard reflect", [](CollResolve& t) { t.set_word(fighter::guard_reflect_hit, 1); }, {kGuardReflect}, 0},
      {"reflect", [](CollResolve& t) { t.set_field(fighter::reflect_hit, 1.0f); }, {kCbReflect}, 0},
      {"absorb", [](CollResolve& t) { t.set_field(fighter::absorb_hit, 1.0f); }, {kOnAbsorb}, 0},
      {"absorb without an entry",
       [](CollResolve& t) {
         t.set_field(fighter::absorb_hit, 1.0f);
         // The table slot of kind 10 is zero, so the absorb is consumed without a call.
         t.set_word(fighter::kind, 10);
       },
       {}, 0},
      {"detection", [](CollResolve& t) { t.set_word(fighter::detect_hit, 1); }, {kCbDetect}, 0},
      {"nothing", [](CollResolve&) {}, {}, 0},
  };
  // Slot of kind 9, at 0x803C1808 + 36.
  f.set_u32(kOnAbsorbTable + 4 * 9, kOnAbsorb);
  f.set_u32(kOnAbsorbTable + 4 * 10, 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The kind, the attack byte and the grab holder are not part of the closing clear, so the
    // values of an earlier case would leak into this one.
    set_word(fighter::kind, 9);
    set_byte(fighter::state_attack_byte, 0);
    set_word(fighter::grab_holder, 0);
    for (const u32 cb : {fighter::cb_shield_hit, fighter::cb_attack_hit, fighter::cb_reflect, fighter::cb_detect})
      set_word(cb, 0);
    set_word(fighter::cb_shield_hit, kCbShieldHit);
    set_word(fighter::cb_attack_hit, kCbAttackHit);
    set_word(fighter::cb_reflect, kCbReflect);
    set_word(fighter::cb_detect, kCbDetect);
    set_byte(0x2219, 0x04);  // already in hitlag: no entry calls
    c.set(*this);
    computed_hitlag = 0.0;
    const size_t before = f.calls().size();
    run();
    EXPECT_EQ(outcome_calls(before), c.want);
    const auto hitlag = f.calls_to(kCalcHitlag);
    const auto computed = std::count_if(f.calls().begin() + std::ptrdiff_t(before), f.calls().end(),
                                          [](const testing::StubCall& s) { return s.target == kCalcHitlag; });
    // Hitlag is computed at most once per run, even when two records ask for it.
    EXPECT_EQ(computed, c.lag ? 1 : 0);
    if (c.lag) {
      EXPECT_EQ(hitlag.back().arg(3), c.lag);
    }
    for (size_t i = before; i < f.calls().size(); ++i) {
      const auto& call = f.calls()[i];
      if (call.target == kAttackRumble) {
        EXPECT_EQ(call.arg(4), 4u);
      }
      if (call.target == kFixedRumble) {
        EXPECT_EQ(call.arg(4), 14u);
        EXPECT_EQ(call.arg(5), 0u);
      }
      if (call.target == kOnAbsorb) {
        EXPECT_EQ(call.arg(4), 9u);
      }
      // Site 24 belongs to the recoil branch, apart from the flinches of the knockback reactions.
      if (call.target == kFlinch) {
        EXPECT_EQ(call.lr, site(kCollResolve, 24));
      }
    }
  }
}

TEST_F(CollResolve, ShieldHitInTheFrameOfTheBreak) {
  // An upkeep of 100 against a health of 50 breaks the shield without any shield damage. The
  // shield hit recorded in the same run then takes the broken-shield path with its sound, and
  // neither its usual callback nor the attack hit is handled.
  f.set_f32(kCommon + 0x288, 100.0f);
  set_byte(0x221A, 0x01);
  set_word(fighter::shield_hit_lag_damage, 9);
  set_word(fighter::cb_shield_hit, kCbShieldHit);
  set_word(fighter::attack_hit_lag_damage, 4);
  run();
  EXPECT_EQ(outcome_calls(), (std::vector<u32>{kShieldBreak, kShieldBroken, kPlaySfx}));
  const auto sfx = f.calls_to(kPlaySfx).at(0);
  EXPECT_EQ(sfx.arg(3), kFighter);
  EXPECT_EQ(sfx.arg(4), 130u);
  EXPECT_EQ(sfx.arg(5), 127u);
  EXPECT_EQ(sfx.arg(6), 64u);
  EXPECT_EQ(sfx.lr, site(kCollResolve, 22));
}

TEST_F(CollResolve, HitlagFromDamage) {
  struct Case {
    const char* what;
    f64 computed;
    f32 min;
    bool delayed;
    f32 want_hold;
    bool enters;
  };
  // The minimum is applied before the maximum: 2 is raised to 40 and then cut to 30. Hitlag starts
  // only above the bound, so a result of 0 sets no hold frames and no flags.
  const Case cases[] = {
      {"plain", 6.0, 0.0f, false, 6.0f, true},
      {"clamped to the common maximum", 45.0, 0.0f, true, 30.0f, true},
      {"raised to the minimum", 2.0, 8.0f, false, 8.0f, true},
      {"minimum above the maximum", 2.0, 40.0f, false, 30.0f, true},
      {"exactly the bound: nothing", 0.0, 0.0f, false, 0.0f, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A fighter already in hitlag would not enter it again, and the callback count would stay at
    // zero after the first case.
    set_byte(0x2219, 0);
    set_byte(0x221A, 0);
    set_field(fighter::delayed_hit_timer, 0.0f);
    set_field(fighter::hitlag_min, c.min);
    // A delayed hit also starts its timer with the hold frames. It does so after this run's
    // countdown, so the timer reads 30 and not 29.
    if (c.delayed) {
      set_field(fighter::delayed_hit, 1.0f);
      set_word(fighter::delayed_hit_lag_damage, 5);
    } else {
      set_word(fighter::shield_contact_lag_damage, 5);
    }
    set_word(fighter::cb_enter_hitlag, kCbEnterHitlag);
    set_word(fighter::hitlag_partner, 0);
    computed_hitlag = c.computed;
    const size_t before = f.calls_to(kCbEnterHitlag).size();
    run();
    EXPECT_EQ(field(fighter::hitlag_hold_frames), c.want_hold);
    // Only 0x20 here; 0x10 comes with it after a knockback hit.
    EXPECT_EQ(byte(0x221A) & 0x30, c.enters ? 0x20 : 0);
    EXPECT_EQ(byte(0x2219) & 0x04, c.enters ? 0x04 : 0);
    EXPECT_EQ(f.calls_to(kCbEnterHitlag).size() - before, c.enters ? 1u : 0u);
    EXPECT_EQ(field(fighter::delayed_hit_timer), c.delayed ? c.want_hold : 0.0f);
    // the closing reset
    EXPECT_EQ(field(fighter::hitlag_min), 0.0f);
  }
}

TEST_F(CollResolve, HitlagEntryTakesThePartner) {
  // Bit 0x01 on the fighter itself means that it already waits on another's hitlag, and then it
  // does not pull its partner in.
  for (const u8 own_wait : {u8(0), u8(1)}) {
    SCOPED_TRACE(int(own_wait));
    set_byte(0x2219, own_wait);
    set_word(fighter::shield_contact_lag_damage, 5);
    set_word(fighter::hitlag_partner, kPartnerGObj);
    // An unrelated bit that has to survive: 0x40 becomes 0x45 as the partner gains 0x04 for hitlag
    // and 0x01 for waiting.
    f.set_u8(kPartnerFighter + 0x2219, 0x40);
    f.set_u32(kPartnerFighter + fighter::cb_enter_hitlag, kPartnerEnter);
    computed_hitlag = 6.0;
    const size_t before = f.calls_to(kPartnerEnter).size();
    run();
    EXPECT_EQ(byte(0x2219), own_wait | 0x04);
    EXPECT_EQ(rt::read8(cpu(), kPartnerFighter + 0x2219), own_wait ? 0x40 : 0x45);
    EXPECT_EQ(f.calls_to(kPartnerEnter).size() - before, own_wait ? 0u : 1u);
  }
}

TEST_F(CollResolve, HitlagRequests) {
  struct Case {
    const char* what;
    u8 f221a;
    f32 request, frames;
    u8 want_2219, want_221a;
    f32 want_request, want_frames;
  };
  // A request of 9 replaces 4 frames, while 3 leaves them alone; both are used up. The join flag
  // 0x80 is cleared and enters hitlag with 0x01 as well, but leaves both the request and the
  // frames as they were.
  const Case cases[] = {
      {"request raises the frames", 0, 9.0f, 4.0f, 0x04, 0, 0.0f, 9.0f},
      {"lower request: frames kept", 0, 3.0f, 4.0f, 0x04, 0, 0.0f, 4.0f},
      {"join request", 0x80, 9.0f, 4.0f, 0x05, 0, 9.0f, 4.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    set_byte(0x2219, 0);
    set_byte(0x221A, c.f221a);
    set_field(fighter::hitlag_request, c.request);
    set_field(fighter::hitlag_frames, c.frames);
    set_word(fighter::cb_enter_hitlag, kCbEnterHitlag);
    const size_t before = f.calls_to(kCbEnterHitlag).size();
    run();
    EXPECT_EQ(byte(0x2219), c.want_2219);
    EXPECT_EQ(byte(0x221A), c.want_221a);
    EXPECT_EQ(field(fighter::hitlag_request), c.want_request);
    EXPECT_EQ(field(fighter::hitlag_frames), c.want_frames);
    EXPECT_EQ(f.calls_to(kCbEnterHitlag).size() - before, 1u);
  }
}

TEST_F(CollResolve, ShieldContactPushBecomesAGroundVelocity) {
  for (const f32 dir : {-1.0f, 0.0f, 1.0f}) {
    SCOPED_TRACE(dir);
    set_field(fighter::shield_contact_push, 3.0f);
    set_field(fighter::shield_contact_dir, dir);
    const size_t before = f.calls_to(kPush).size();
    run();
    // The size is 3 x 2 + 0.5 = 6.5 and the sign is opposite to the direction; a direction of zero
    // counts as positive.
    EXPECT_EQ(field(fighter::ground_shield_kb_vel), dir < 0.0f ? 6.5f : -6.5f);
    ASSERT_EQ(f.calls_to(kPush).size() - before, 1u);
    EXPECT_EQ(f.calls_to(kPush).back().arg(3), kGObj);
    EXPECT_EQ(f.calls_to(kPush).back().lr, site(kCollResolve, 44));
    // The push is used up by the run, but the direction stays.
    EXPECT_EQ(field(fighter::shield_contact_push), 0.0f);
    EXPECT_EQ(field(fighter::shield_contact_dir), dir);
  }
}

TEST_F(CollResolve, DamageWithoutKnockback) {
  // Damage above the bound with knockback left at it takes the second damage route, from site 33
  // on: no reaction, no callback and no hitlag.
  set_field(fighter::hit_damage, 4.5f);
  run();
  EXPECT_EQ(outcome_calls(),
            (std::vector<u32>{kSetHP, kReportDamage, kDamageNotice, kBook, kSpecialN2, kAfterDamage}));
  EXPECT_EQ(field(fighter::percent), 4.5f);
  EXPECT_EQ(f.calls_to(kBook).at(0).arg(4), 4u);
  EXPECT_EQ(f.calls_to(kBook).at(0).lr, site(kCollResolve, 34));
  EXPECT_EQ(f.calls_to(kSpecialN2).at(0).lr, site(kCollResolve, 35));
  EXPECT_EQ(f.calls_to(kNoHitlag).at(0).arg(3), kFighter);
  EXPECT_EQ(f.calls_to(kNoticeHit).at(0).arg(3), kGObj);
}

TEST_F(CollResolve, ClosingClearsTheRecordsInOrderWithTheConstants) {
  // Constants no port could fold.
  f.set_f32(kNone, -5.0f);
  f.set_f32(kUnit, 3.0f);
  set_field(fighter::shield_health, 100.0f);
  set_field(fighter::hit_knockback, -5.0f);
  set_field(fighter::delayed_hit, -5.0f);
  set_field(fighter::recoil_amount, -5.0f);
  set_field(fighter::shield_contact_push, -5.0f);
  set_field(fighter::reflect_hit, -5.0f);
  set_field(fighter::absorb_hit, -5.0f);
  set_field(fighter::hit_damage, -5.0f);
  set_field(fighter::hitlag_request, -5.0f);
  set_field(fighter::delayed_hit_timer, -5.0f);
  // Only bit 0x04 is cleared; the neighbouring 0x02 has to remain.
  set_byte(0x221C, 0x06);
  set_byte(0x2219, 0x02);
  set_word(fighter::item_guard_word, 0);
  const auto texts = testing::store_texts(run());
  // Bit patterns of -5.0, 3.0 and zero.
  const std::string none = "C0A00000", unit = "40400000", zero = "00000000";
  // Order matters: these are the last stores of the run, in the sequence the function makes them.
  const std::vector<std::pair<u32, std::string>> want = {
      {fighter::hit_damage, none}, {fighter::hit_lag_damage, zero}, {fighter::hit_reaction_kind, zero},
      {fighter::hit_knockback, none}, {fighter::delayed_hit, none}, {fighter::delayed_hit_lag_damage, zero},
      {fighter::attack_hit_lag_damage, zero}, {fighter::recoil_lag_damage, zero}, {fighter::recoil_amount, none},
      {fighter::detect_hit, zero}, {0x221C, "02"}, {fighter::shield_contact_lag_damage, zero},
      {fighter::shield_contact_push, none}, {fighter::shield_hit_damage, zero},
      {fighter::shield_hit_lag_damage, zero}, {fighter::shield_hit_aux, zero}, {fighter::guard_reflect_hit, zero},
      {fighter::reflect_hit, none}, {fighter::absorb_hit, none}, {fighter::absorb_aux_a, zero},
      {fighter::absorb_aux_b, zero}, {fighter::hitlag_mult, unit}, {fighter::hitlag_min, none},
      {fighter::hit_misc, zero}};
  // Guards the iterator arithmetic below, which would step before the beginning of a shorter log.
  ASSERT_GE(texts.size(), want.size());
  std::vector<std::string> expected, got(texts.end() - std::ptrdiff_t(want.size()), texts.end());
  for (const auto& [offset, bytes] : want) expected.push_back(fmt::format("{:08X}: {}", kFighter + offset, bytes));
  EXPECT_EQ(got, expected);
  // Shield at its maximum regenerates nothing (strictly less).
  EXPECT_EQ(field(fighter::shield_health), 100.0f);
  // hitlag_active_prev set with no item guard: only the second closing call.
  EXPECT_TRUE(f.calls_to(kClosingA).empty());
  ASSERT_EQ(f.calls_to(kClosingB).size(), 1u);
  EXPECT_EQ(f.calls_to(kClosingB)[0].arg(3), kFighter);
  EXPECT_EQ(f.calls_to(kClosingB)[0].lr, site(kCollResolve, 46));
  // Timer and request sit exactly at the bound, so they are neither counted down nor consumed.
  EXPECT_EQ(field(fighter::delayed_hit_timer), -5.0f);
  EXPECT_EQ(field(fighter::hitlag_request), -5.0f);
  EXPECT_EQ(cpu().regs.gpr[1], testing::kStackTop);
}

TEST_F(CollResolve, SleepingFighterKeepsItsRecords) {
  // Bit 0x10 makes the function return before its first step. Even the shield stays at 50 instead
  // of 50.25, and the closing clear does not run.
  set_byte(0x221F, 0x10);
  set_field(fighter::hit_knockback, 5.0f);
  set_word(fighter::attack_hit_lag_damage, 4);
  run();
  EXPECT_TRUE(f.calls().empty());
  EXPECT_EQ(field(fighter::hit_knockback), 5.0f);
  EXPECT_EQ(word(fighter::attack_hit_lag_damage), 4u);
  EXPECT_EQ(field(fighter::shield_health), 50.0f);
}

}  // namespace
}  // namespace korv::game::sub24
