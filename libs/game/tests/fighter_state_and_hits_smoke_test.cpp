// The fighter's damage, hit resolution and action-state change end to end on
// a small fighter: a capped damage, a knockback hit turned into hitlag, a
// sleeping fighter left alone, and state changes with and without animation.
#include <gtest/gtest.h>

#include <bit>
#include <vector>

#include "engine_smoke.h"
#include "game/records/fighter.h"
#include "game/testing/port_fixture.h"
#include "rt/access.h"
#include "rt/cpu.h"

namespace korv::game::fighter_state_and_hits_smoke_test {
namespace {

using engine_smoke::plant_bl_calls;

// Runs the damage, hit resolution and state change functions against a fighter laid out by hand in
// guest memory, with most of their callees stubbed so that the call log shows order, arguments and
// return addresses. FighterFixture links the GObj, fighter record and common block, and
// StateChange adds the state and animation tables on top. Hit resolution runs the real damage
// function inside it, so that function's three stubs appear in its log too. The damage functions
// take the fighter record in r3, while hit resolution and state change take the GObj.
constexpr u32 kFighter = 0x80800000, kGObj = 0x80810000, kRoot = 0x80820000, kCommon = 0x80830000;
constexpr u32 kNone = 0x804D8254, kUnit = 0x804D8250, kUnset = 0x804D8258;

constexpr u32 kChangeMotionState = 0x800693AC, kUnkTakeDamage = 0x8006CC30, kTakeDamage = 0x8006CC7C,
              kCollResolve = 0x8006D1EC;
constexpr u32 kSetHP = 0x80034418, kReportDamage = 0x8003EC9C, kDamageNotice = 0x800C8C84, kRumbleBook = 0x8007EA90;

f32 f32_word(rt::Cpu& cpu, u32 addr) { return std::bit_cast<f32>(rt::read32(cpu, addr)); }

struct FighterFixture : ::testing::Test {
  testing::PortFixture f;
  FighterFixture() {
    f.register_unit("vantor/ft/fighter");
    f.set_u32(kGObj + 0x28, kRoot);
    f.set_u32(kGObj + 0x2C, kFighter);
    // The back pointer matters because kTakeDamage is given only the record, yet must pass the
    // GObj on to kDamageNotice.
    f.set_u32(kFighter + fighter::gobj, kGObj);
    f.set_u32(0x804D6554, kCommon);
    f.set_f32(kNone, 0.0f);
    f.set_f32(kUnit, 1.0f);
    f.set_f32(kUnset, -1.0f);
    plant_bl_calls(f, kTakeDamage, {kSetHP, kReportDamage, kDamageNotice});
    // kTakeDamage itself is not stubbed, so tests that reach it through another function still see
    // percent change. kRumbleBook is not one of its callees; it serves the two functions that wrap
    // it.
    for (const u32 callee : {kSetHP, kReportDamage, kDamageNotice, kRumbleBook}) f.stub(callee);
  }
  rt::Cpu& cpu() { return f.cpu(); }
  f32 field(u32 offset) { return f32_word(cpu(), kFighter + offset); }
};

// 998 + 2.5 would be 1000.5, so percent stops at 999. The countdown still pays for the full hit:
// 10 - 2.5 = 7.5, kept as the integer 7, where the 1 point really added would have left 9.
TEST_F(FighterFixture, DamagePastTheCapStopsAt999AndCountsDownItsBudget) {
  f.set_f32(kFighter + fighter::percent, 998.0f);
  f.set_u8(kFighter + fighter::player_slot, 2);
  f.set_u32(kFighter + fighter::dmg_countdown_a_on, 1);
  f.set_u32(kFighter + fighter::dmg_countdown_a, 10);
  cpu().regs.gpr[3] = kFighter;
  cpu().regs.fpr[1].ps0 = 2.5;
  f.call(kTakeDamage);
  EXPECT_EQ(field(fighter::percent), 999.0f);
  EXPECT_EQ(rt::read32(cpu(), kFighter + fighter::dmg_countdown_a), 7u);
  ASSERT_EQ(f.calls().size(), 3u);
  EXPECT_EQ(f.calls()[0].target, kSetHP);
  EXPECT_EQ(f.calls()[0].arg(3), 2u);
  EXPECT_EQ(f.calls()[0].arg(5), 999u);
  // The report gets the damage as dealt, before the cap cuts it down.
  EXPECT_EQ(f.calls()[1].farg(2), 2.5);
  EXPECT_EQ(f.calls()[2].arg(3), kGObj);
}

TEST_F(FighterFixture, ImmuneFighterTakesNoDamageUnlessTheGateIsOpen) {
  for (const bool gate_open : {false, true}) {
    f.set_f32(kFighter + fighter::percent, 10.0f);
    // In this byte 0x08 makes the fighter immune and 0x10 opens the gate, so 0x18 lets the 4
    // points through despite the immunity, and 0x08 alone blocks both the damage and the three
    // calls.
    f.set_u8(kFighter + 0x2226, gate_open ? 0x18 : 0x08);
    cpu().regs.gpr[3] = kFighter;
    cpu().regs.fpr[1].ps0 = 4.0;
    // The call log keeps growing over both passes, so the test counts only what this pass adds.
    const size_t before = f.calls().size();
    f.call(kTakeDamage);
    EXPECT_EQ(field(fighter::percent), gate_open ? 14.0f : 10.0f);
    EXPECT_EQ(f.calls().size() - before, gate_open ? 3u : 0u);
  }
}

TEST_F(FighterFixture, DamageWithBookkeepingPassesTheTruncatedDamage) {
  plant_bl_calls(f, kUnkTakeDamage, {kTakeDamage, kRumbleBook});
  cpu().regs.gpr[3] = kFighter;
  cpu().regs.fpr[1].ps0 = f64(12.9f);
  f.call(kUnkTakeDamage);
  const auto book = f.calls_to(kRumbleBook);
  ASSERT_EQ(book.size(), 1u);
  EXPECT_EQ(book[0].arg(3), kFighter);
  // The bookkeeping takes whole points, 12.9 cut to 12 and not rounded to 13, while percent keeps
  // the fraction.
  EXPECT_EQ(book[0].arg(4), 12u);
  EXPECT_EQ(field(fighter::percent), 12.9f);
}

// ---- hit resolution ---------------------------------------------------------------

constexpr u32 kShieldBreak = 0x8003E058, kDelayedHit = 0x8007BE3C, kCalcKnockback = 0x8008D930, kSpecialN = 0x800F5BA4,
              kDamageFlinch = 0x8007DB58, kReaction1 = 0x8008E908, kReactionSetUp = 0x80090594, kHitRumble = 0x8007ED50,
              kNoticeHit = 0x800C8D00, kCalcHitlag = 0x8007DA74, kClosingA = 0x800C2FD8, kClosingB = 0x800A0DA4,
              kNoHitlag = 0x80090718;

TEST_F(FighterFixture, KnockbackHitAppliesDamageReactsAndEntersClampedHitlag) {
  // The row names every callee, but kShieldBreak, kDelayedHit and kNoHitlag get no stub because
  // this hit must not reach them; the order check below has no place for them either.
  plant_bl_calls(f, kCollResolve,
              {kShieldBreak, kDelayedHit, kTakeDamage, kRumbleBook, kCalcKnockback, kSpecialN, kDamageFlinch,
               kReaction1, kReactionSetUp, kHitRumble, kNoticeHit, kNoHitlag, kCalcHitlag, kClosingA, kClosingB});
  for (const u32 callee : {kCalcKnockback, kSpecialN, kDamageFlinch, kReaction1, kReactionSetUp, kHitRumble, kNoticeHit,
                           kClosingA, kClosingB})
    f.stub(callee);
  // The answer of 40 is above the limit of 30 planted at common + 0x194, so the frames held must
  // come out as 30.
  f.stub(kCalcHitlag, [](rt::Cpu& c) { c.regs.fpr[1] = {40.0, 40.0}; });
  // State 75, attribute 3 and lag damage 12 are all different, so arguments swapped between
  // registers would fail the checks on the set-up call.
  f.set_u32(kFighter + fighter::motion_state_id, 75);
  f.set_u32(kFighter + fighter::ground_or_air, 1);
  f.set_f32(kFighter + fighter::hit_knockback, 5.0f);
  f.set_f32(kFighter + fighter::hit_damage, 7.9f);
  f.set_u32(kFighter + fighter::hit_reaction_kind, 1);
  f.set_u32(kFighter + fighter::hit_lag_damage, 12);
  f.set_u32(kFighter + fighter::hit_attribute, 3);
  f.set_f32(kFighter + fighter::hitlag_mult, 1.5f);
  f.set_f32(kFighter + fighter::delayed_hit_timer, 4.0f);
  f.set_f32(kFighter + fighter::shield_health, 60.0f);
  f.set_f32(kCommon + 0x260, 60.0f);
  f.set_f32(kCommon + 0x194, 30.0f);
  cpu().regs.gpr[3] = kGObj;
  f.call(kCollResolve);

  std::vector<u32> order;
  for (const auto& c : f.calls()) order.push_back(c.target);
  // kTakeDamage is missing from the list because it runs for real; its three callees stand in its
  // place at the front.
  EXPECT_EQ(order, (std::vector<u32>{kSetHP, kReportDamage, kDamageNotice, kRumbleBook, kCalcKnockback, kSpecialN,
                                     kDamageFlinch, kReaction1, kReactionSetUp, kHitRumble, kNoticeHit, kCalcHitlag,
                                     kClosingA, kClosingB}));
  const auto setup = f.calls_to(kReactionSetUp)[0];
  EXPECT_EQ(setup.arg(3), kFighter);
  EXPECT_EQ(setup.arg(4), 3u);
  EXPECT_EQ(setup.arg(5), 12u);
  EXPECT_EQ(setup.arg(6), 75u);
  EXPECT_EQ(setup.arg(7), 1u);
  EXPECT_EQ(setup.farg(1), 1.5);
  EXPECT_EQ(f.calls_to(kRumbleBook)[0].arg(4), 7u);
  EXPECT_EQ(f.calls_to(kCalcHitlag)[0].arg(4), 75u);
  EXPECT_EQ(field(fighter::hitlag_hold_frames), 30.0f);
  EXPECT_EQ(field(fighter::delayed_hit_timer), 0.0f);
  EXPECT_EQ(rt::read8(cpu(), kFighter + 0x221A) & 0x30, 0x30);
  // Bit 0x04 marks hitlag as active.
  EXPECT_NE(rt::read8(cpu(), kFighter + 0x2219) & 0x04, 0);
  EXPECT_EQ(field(fighter::percent), 7.9f);
  // The pending hit is used up: knockback and lag damage return to 0 and the multiplier to 1,
  // after the set-up call has already received 1.5.
  EXPECT_EQ(field(fighter::hit_knockback), 0.0f);
  EXPECT_EQ(rt::read32(cpu(), kFighter + fighter::hit_lag_damage), 0u);
  EXPECT_EQ(field(fighter::hitlag_mult), 1.0f);
  EXPECT_EQ(cpu().regs.gpr[1], testing::kStackTop);
}

TEST_F(FighterFixture, SleepingFighterIsLeftAlone) {
  f.set_u8(kFighter + 0x221F, 0x10);
  f.set_f32(kFighter + fighter::hit_knockback, 5.0f);
  cpu().regs.gpr[3] = kGObj;
  f.call(kCollResolve);
  EXPECT_TRUE(f.calls().empty());
  // The knockback stays pending, as the function leaves before it consumes the hit.
  EXPECT_EQ(field(fighter::hit_knockback), 5.0f);
}

// ---- action-state change ------------------------------------------------------------

constexpr u32 kCommonTable = 0x80840000, kKindTable = 0x80850000, kAnimEntries = 0x80860000, kBlendEntries = 0x80870000;

struct StateChange : FighterFixture {
  StateChange() {
    for (const u32 callee :
         {0x80067624u, 0x8007E994u, 0x8007E83Cu, 0x80070F28u, 0x80070E74u, 0x8007ECD4u, 0x8007E2F4u, 0x8004CBF4u,
          0x800DEEA8u, 0x800C0134u, 0x80040330u, 0x80088884u, 0x800888E0u, 0x800887CCu, 0x8007592Cu, 0x80075AF0u,
          0x80075CB4u, 0x800890D0u, 0x800895E0u, 0x80037C60u, 0x803732E8u, 0x80070758u, 0x8007CC78u, 0x8009E7B4u,
          0x80085CD8u, 0x8006EBE8u, 0x8006E9B4u, 0x80073354u, 0x800C0408u, 0x80073240u})
      f.stub(callee);
    // Replaces the plain stub from the loop above, so it has to come after it; this callee answers
    // -1 in r3.
    f.stub(0x8007E994, [](rt::Cpu& c) { c.regs.gpr[3] = 0xFFFFFFFF; });
    // Ids below 341 index the common table and the rest index the kind table from 0, so 343 is
    // kind entry 2, at 2 * 32 = 64 bytes.
    f.set_u32(kFighter + fighter::common_state_count, 341);
    f.set_u32(kFighter + fighter::common_state_table, kCommonTable);
    f.set_u32(kFighter + fighter::kind_state_table, kKindTable);
    f.set_u32(kFighter + fighter::kind_data_0c, kAnimEntries);
    f.set_u32(kFighter + fighter::kind_data_10, kBlendEntries);
    f.set_f32(kFighter + fighter::facing_dir, -1.0f);
    f.set_u32(kFighter + fighter::ground_or_air, 1);
    // A leftover callback, nonzero so that the test can see the state change clear it.
    f.set_u32(kFighter + fighter::cb_attack_hit, 0x80123450);
    // Kind state 341 + 2: animation 3, callbacks 0x80100010 ...
    const u32 entry = kKindTable + 2 * 32;
    f.set_u32(entry, 3);
    for (u32 i = 0; i < 5; ++i) f.set_u32(entry + 0x0C + 4 * i, 0x80100010 + 0x10 * i);
    // Animation entries are 24 bytes, so animation 3 starts at 72; its word at 0x0C is the script
    // pointer the fighter should receive.
    f.set_u32(kAnimEntries + 3 * 24 + 0x0C, 0x80990000);
    f.set_u32(kAnimEntries + 3 * 24 + 0x10, 0x00000000);
    // Common state 5: no animation.
    f.set_u32(kCommonTable + 5 * 32, 0xFFFFFFFF);
  }
  void change(u32 id, u32 keep, f64 start) {
    cpu().regs.gpr[3] = kGObj;
    cpu().regs.gpr[4] = id;
    cpu().regs.gpr[5] = keep;
    cpu().regs.gpr[6] = 0;
    cpu().regs.fpr[1].ps0 = start;
    cpu().regs.fpr[2].ps0 = 1.0;
    cpu().regs.fpr[3].ps0 = 0.0;
    f.call(kChangeMotionState);
  }
};

TEST_F(StateChange, KindStateInstallsItsEntryAnimationAndCallbacks) {
  change(343, 0, 0.0);
  EXPECT_EQ(rt::read32(cpu(), kFighter + fighter::motion_state_id), 343u);
  EXPECT_EQ(rt::read32(cpu(), kFighter + fighter::anim_id), 3u);
  EXPECT_EQ(rt::read32(cpu(), kFighter + fighter::script_ptr), 0x80990000u);
  EXPECT_EQ(rt::read32(cpu(), kFighter + fighter::cb_anim), 0x80100010u);
  EXPECT_EQ(rt::read32(cpu(), kFighter + fighter::cb_input), 0x80100020u);
  // The entry's five callbacks run from 0x80100010 in steps of 0x10, which makes the camera
  // callback the fifth and last.
  EXPECT_EQ(rt::read32(cpu(), kFighter + fighter::cb_camera), 0x80100050u);
  EXPECT_EQ(rt::read32(cpu(), kFighter + fighter::cb_attack_hit), 0u);
  EXPECT_EQ(field(fighter::spawn_facing_dir), -1.0f);
  // From the start: the script starts through the two start calls, not the resume.
  EXPECT_EQ(f.calls_to(0x800C0408).size(), 1u);
  EXPECT_EQ(f.calls_to(0x80073240).size(), 1u);
  EXPECT_TRUE(f.calls_to(0x80073354).empty());
  EXPECT_EQ(f.calls_to(0x8007E994).size(), 1u);
  // The return address tells which call site was used: the bl just before it, at 0x80069584.
  EXPECT_EQ(f.calls_to(0x8007E994)[0].lr, 0x80069588u);
  EXPECT_EQ(cpu().regs.gpr[1], testing::kStackTop);
}

TEST_F(StateChange, StateWithoutAnimationStopsTheAnimation) {
  change(5, 0x20000000, 2.0);
  EXPECT_EQ(rt::read32(cpu(), kFighter + fighter::anim_id), 0xFFFFFFFFu);
  EXPECT_EQ(rt::read32(cpu(), kFighter + fighter::anim_flags), 0u);
  const auto stops = f.calls_to(0x80070758);
  // Fatal on a mismatch, so the indexing below never touches an empty list.
  ASSERT_EQ(stops.size(), 2u);
  EXPECT_EQ(stops[0].arg(3), kRoot);
  EXPECT_EQ(stops[0].lr, 0x8006A0FCu);
  // Matches the start frame less the 1.0 passed in f2: 2.0 - 1.0 = 1.0.
  EXPECT_EQ(field(fighter::anim_frame), 1.0f);
  EXPECT_EQ(field(fighter::x0100), -1.0f);
}

}  // namespace
}  // namespace korv::game::fighter_state_and_hits_smoke_test
