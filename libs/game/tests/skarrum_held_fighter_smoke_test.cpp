// The fighter the second boss holds, on the port fixture: the capture entry
// and its calls in order, the capture-damage, capture-wait and thrown
// entries with the order of their flag stores around the grab-mask call,
// the mash-out at zero (never at a NaN), and the release.
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "fighter_state_fixture.h"
#include "game/testing/port_fixture.h"
#include "rt/access.h"

namespace korv::game::skarrum_held_fighter_smoke {
namespace {

using ft_state_test::bits;
using ft_state_test::kChangeMotionState;
using ft_state_test::kCommonData;
using ft_state_test::kFighter;
using ft_state_test::kGObj;

// The GObj is the handle the entries are given and the record is what its word at 0x2C points to.
// The assertions keep the two apart, because some callees take the handle and others the record.
constexpr u32 kBossGObj = 0x80640000, kBoss = 0x80650000;

constexpr u32 ftCommon_8007DB58 = 0x8007DB58, ftCo_8009750C = 0x8009750C, ftCo_800DD168 = 0x800DD168;
constexpr u32 ftCo_800DA824 = 0x800DA824, ftCommon_InitGrab = 0x8007DBCC, ftCo_800DB368 = 0x800DB368;
constexpr u32 ftCommon_8007D5D4 = 0x8007D5D4, ftCommon_8007E2F4 = 0x8007E2F4, ftAnim_8006EBA4 = 0x8006EBA4;
constexpr u32 ftCommon_8007E2FC = 0x8007E2FC, ftCommon_GrabMash = 0x8007DC08, ftSr_Init_80159098 = 0x80159098;
constexpr u32 ftCo_CaptureCut_Enter = 0x800DC750;

constexpr u32 kCapture = 0x8015B548, kCaptureDamage = 0x8015B670, kDamageAnim = 0x8015B704;
constexpr u32 kCaptureWait = 0x8015B778, kRelease = 0x8015B800, kThrown = 0x8015B850;

// The holder's record faces -1.0 for every test here, so a test that starts the fighter at 1.0 can
// tell a copied facing from an untouched one.
struct HeldBySkarrum : ft_state_test::FighterStateFixture {
  HeldBySkarrum() {
    for (const char* unit :
         {"vantor/ft/kinds/ftSkarrum/ftskarrumcaptureskarrum", "vantor/ft/kinds/ftSkarrum/ftskarrumcapturedamageskarrum",
          "vantor/ft/kinds/ftSkarrum/ftskarrumcapturewaitskarrum", "vantor/ft/kinds/ftSkarrum/ftskarrumthrownskarrum"})
      f.register_unit(unit);
    // Offset 0x2C means two things: on the GObj it holds the pointer to the record, on the record
    // it holds the facing as a float.
    f.set_u32(kBossGObj + 0x2C, kBoss);
    f.set_f32(kBoss + 0x2C, -1.0f);
    // The flag bytes as the grab-mask call sees them.
    stand_in(ftCommon_8007E2F4, [this](rt::Cpu& c) {
      // Both bytes are sampled in the middle of an entry, since their final values alone could not
      // show which side of the mask call a store falls on.
      held_at_mask = rt::read8(c, kFighter + 0x221E);
      mark_at_mask = rt::read8(c, kFighter + 0x2220);
    });
  }
  // Zero is also the value expected of the mark, so it is the nonzero hold byte that shows the
  // hook ran.
  u8 held_at_mask = 0, mark_at_mask = 0;
};

// Capture is the one entry here that receives the holder as an argument. It records that handle in
// the fighter, and the mash-out and thrown entries later read it back from 0x1A58.
TEST_F(HeldBySkarrum, CaptureTiesTheFighterToTheBossWithTheBossesHoldTime) {
  plant(kCapture, {ftCommon_8007DB58, ftCo_8009750C, ftCo_800DD168, ftCo_800DA824, ftCommon_InitGrab, ftCo_800DB368,
                   ftCommon_8007D5D4, kChangeMotionState, ftCommon_8007E2F4, ftAnim_8006EBA4, ftCommon_8007E2FC});
  // The hold time comes back in f1, and 95.5 is exact in single precision, so it reaches the grab
  // call unchanged.
  stand_in(ftCo_800DA824, [](rt::Cpu& c) { c.regs.fpr[1] = {95.5, 95.5}; });
  // All bits start set so that the cleared ones stand out: 0xFF becomes 0xFA, which drops 0x04 and
  // 0x01 and keeps the rest.
  f.set_u8(kFighter + 0x221B, 0xFF);
  f.set_u8(kFighter + 0x221E, 0x01);
  f.set_u8(kFighter + 0x2220, 0x00);
  // The second integer argument travels in r4, and capture expects the holder's GObj there, not
  // its record.
  f.cpu().regs.gpr[4] = kBossGObj;
  run(kCapture);
  const std::vector<u32> expected{ftCommon_8007DB58, ftCo_8009750C,      ftCo_800DD168,     ftCo_800DA824,
                                  ftCommon_InitGrab, ftCo_800DB368,      ftCommon_8007D5D4, kChangeMotionState,
                                  ftCommon_8007E2F4, ftAnim_8006EBA4,    ftCommon_8007E2FC};
  // Comparing the whole list fails on a missing, extra or swapped call alike.
  EXPECT_EQ(order(), expected);
  EXPECT_EQ(f.calls_to(ftCo_800DA824)[0].arg(3), kBoss);
  const auto grab = f.calls_to(ftCommon_InitGrab)[0];
  EXPECT_EQ(grab.arg(3), kFighter);
  EXPECT_EQ(grab.arg(4), 0u);
  EXPECT_EQ(grab.farg(1), 95.5);
  EXPECT_EQ(f.calls_to(ftCo_800DB368)[0].arg(3), kBoss);
  EXPECT_EQ(f.calls_to(ftCo_800DB368)[0].arg(4), kFighter);
  EXPECT_EQ(f.calls_to(ftCommon_8007D5D4)[0].arg(3), kFighter);
  EXPECT_EQ(f.calls_to(ftCommon_8007E2F4)[0].arg(4), 511u);
  EXPECT_EQ(f.calls_to(ftCommon_8007E2FC)[0].arg(3), kGObj);
  EXPECT_EQ(state_changes().at(0).state, 336u);
  // Both words take the GObj, not the record, so a later reader must go through 0x2C again to
  // reach the facing.
  EXPECT_EQ(word(0x1A58), kBossGObj);
  EXPECT_EQ(word(0x1A5C), kBossGObj);
  EXPECT_EQ(byte(0x221B), 0xFAu);
  EXPECT_EQ(field(0x2C), -1.0f);
  // This is a code address, stored as the fighter's follow callback.
  EXPECT_EQ(word(0x21B0), 0x800DB464u);
  // The hold bit before the grab-mask call, the mark after it.
  EXPECT_EQ(held_at_mask, 0x81u);
  // The mark is bit 0x10 of 0x2220. It is still clear during the mask call and set by the time the
  // entry returns.
  EXPECT_EQ(mark_at_mask, 0x00u);
  EXPECT_EQ(byte(0x2220), 0x10u);
}

TEST_F(HeldBySkarrum, CaptureDamageAndCaptureWaitEntries) {
  plant(kCaptureDamage, {kChangeMotionState, ftCommon_8007E2F4, ftAnim_8006EBA4});
  plant(kCaptureWait, {kChangeMotionState, ftCommon_8007E2F4, ftAnim_8006EBA4});
  // A made-up callback word shows which entry writes it: capture damage replaces it, while capture
  // wait must leave it alone.
  f.set_u32(kFighter + 0x21B0, 0x80001234);
  set_field(0x2C, 1.0f);
  run(kCaptureDamage);
  EXPECT_EQ(state_changes().back().state, 337u);
  EXPECT_EQ(word(0x21B0), 0x800DB464u);
  EXPECT_EQ(held_at_mask, 0x80u);
  EXPECT_EQ(mark_at_mask, 0x00u);
  EXPECT_EQ(byte(0x2220), 0x10u);
  // The flag bytes go back to zero so that capture wait has to set the hold bit and the mark
  // itself, not inherit them from the run before.
  f.set_u8(kFighter + 0x221E, 0);
  f.set_u8(kFighter + 0x2220, 0);
  f.set_u32(kFighter + 0x21B0, 0x80001234);
  run(kCaptureWait);
  EXPECT_EQ(state_changes().back().state, 338u);
  EXPECT_EQ(word(0x21B0), 0x80001234u);
  EXPECT_EQ(field(0x2C), 1.0f);
  EXPECT_EQ(held_at_mask, 0x80u);
  EXPECT_EQ(mark_at_mask, 0x00u);
  EXPECT_EQ(byte(0x2220), 0x10u);
  // The call log was not cleared between the two runs, so one animation call from each adds up to
  // two.
  EXPECT_EQ(f.calls_to(ftAnim_8006EBA4).size(), 2u);
}

TEST_F(HeldBySkarrum, MashingOutAtZeroFreesTheFighterAndSendsTheBossOn) {
  // The test needs the capture wait's own body to run, because the state change counted below is
  // made there and not in the mash-out.
  plant(kDamageAnim, {ftCommon_GrabMash, kCaptureWait, ftSr_Init_80159098}, {kCaptureWait});
  plant(kCaptureWait, {kChangeMotionState, ftCommon_8007E2F4, ftAnim_8006EBA4});
  common(0x3A8, 2.75f);
  f.set_u32(kFighter + 0x1A58, kBossGObj);
  struct Case {
    f32 counter;
    bool frees;
  };
  // The fighter goes free when the counter is at or below zero. Negative zero compares equal to
  // zero and frees; a NaN is unordered and does not; 1e-40 is a positive subnormal and must not be
  // flushed to zero.
  for (const Case c : {Case{1.0f, false}, Case{0.0f, true}, Case{-0.0f, true}, Case{-3.0f, true},
                       Case{std::numeric_limits<f32>::quiet_NaN(), false}, Case{1e-40f, false}}) {
    f.clear_calls();
    set_field(0x1A4C, c.counter);
    run(kDamageAnim);
    const auto mash = f.calls_to(ftCommon_GrabMash);
    ASSERT_EQ(mash.size(), 1u);
    EXPECT_EQ(mash[0].arg(3), kFighter);
    EXPECT_EQ(mash[0].farg(1), 2.75);
    EXPECT_EQ(f.calls_to(kChangeMotionState).size(), c.frees ? 1u : 0u) << c.counter;
    const auto boss = f.calls_to(ftSr_Init_80159098);
    ASSERT_EQ(boss.size(), c.frees ? 1u : 0u) << c.counter;
    if (c.frees) {
      // The boss is found through the handle stored at 0x1A58 in the fighter.
      EXPECT_EQ(boss[0].arg(3), kBossGObj);
    }
  }
  // No holder left to tell: the fighter still goes to its wait.
  f.set_u32(kFighter + 0x1A58, 0);
  set_field(0x1A4C, 0.0f);
  f.clear_calls();
  run(kDamageAnim);
  EXPECT_EQ(f.calls_to(kChangeMotionState).size(), 1u);
  EXPECT_TRUE(f.calls_to(ftSr_Init_80159098).empty());
}

TEST_F(HeldBySkarrum, ThrownEntryFacesAsTheBossWithItsFirstStateWordCleared) {
  plant(kThrown, {kChangeMotionState, ftCommon_8007E2F4, ftAnim_8006EBA4});
  u32 word_at_change = 0;
  // The word is read during the state change, so the nonzero seed below would show up here if the
  // entry cleared it afterwards.
  stand_in(kChangeMotionState, [&word_at_change](rt::Cpu& c) { word_at_change = rt::read32(c, kFighter + 0x2340); });
  f.set_u32(kFighter + 0x1A58, kBossGObj);
  f.set_u32(kFighter + 0x2340, 0x12345678);
  f.set_u8(kFighter + 0x221E, 0xFF);
  set_field(0x2C, 1.0f);
  run(kThrown);
  EXPECT_EQ(field(0x2C), -1.0f);
  EXPECT_EQ(word_at_change, 0u);
  EXPECT_EQ(state_changes().back().state, 339u);
  // Thrown drops the hold bit that the capture entries set: 0xFF becomes 0x7F, with the other
  // seven bits kept.
  EXPECT_EQ(byte(0x221E), 0x7Fu);
  // The thrown state gets a different callback from the 0x800DB464 that capture and capture damage
  // store.
  EXPECT_EQ(word(0x21B0), 0x800DE508u);
  EXPECT_EQ(f.calls_to(ftCommon_8007E2F4)[0].arg(4), 511u);
  // Without a holder the facing stays.
  f.set_u32(kFighter + 0x1A58, 0);
  // A zero handle must skip the copy, so the facing stays at 1.0 and does not turn to the boss's
  // -1.0.
  set_field(0x2C, 1.0f);
  run(kThrown);
  EXPECT_EQ(field(0x2C), 1.0f);
}

TEST_F(HeldBySkarrum, ReleaseTurnsTheFighterAboutAndCutsItLoose) {
  plant(kRelease, {ftCo_CaptureCut_Enter});
  f32 facing_at_cut = 0;
  stand_in(ftCo_CaptureCut_Enter, [&facing_at_cut](rt::Cpu& c) {
    // Sampling the facing inside the cut call shows that the turn comes first, so the cut already
    // sees 1.0.
    facing_at_cut = std::bit_cast<f32>(rt::read32(c, kFighter + 0x2C));
  });
  f.set_u8(kFighter + 0x221E, 0xC1);
  set_field(0x2C, -1.0f);
  run(kRelease);
  // Release clears just the hold bit: 0xC1 loses 0x80 and leaves 0x41.
  EXPECT_EQ(byte(0x221E), 0x41u);
  EXPECT_EQ(facing_at_cut, 1.0f);
  EXPECT_EQ(f.calls_to(ftCo_CaptureCut_Enter)[0].arg(3), kGObj);
}

}  // namespace
}  // namespace korv::game::skarrum_held_fighter_smoke
