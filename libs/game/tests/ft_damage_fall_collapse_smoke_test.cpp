// The damage fall and the collapse on the port fixture: the hit shake armed
// (or not, for the elements without one) and its offset, the queued hit
// sounds, the damage fall's entry and its sideways-flick exit, the HP check
// on a hit, the collapse finished once with its hold released, and the
// player-slot option at spawn.
#include "fighter_state_fixture.h"

namespace korv::game::ft_state_test::fall_collapse_smoke {
namespace {

constexpr u32 kPartnerGObj = 0x80630000;
// Guest address of the pattern table, made of 8-byte records: a pointer to the pattern's steps at
// +0 and a word at +4 whose low byte is the step count.
constexpr u32 kShakeTable = 0x80650000;
constexpr u32 kShakeTablePointer = 0x804D6530;

constexpr u32 kStartShake = 0x80090594;
constexpr u32 kShakeOffset = 0x80090690;
constexpr u32 kHitSounds = 0x80090718;
constexpr u32 kEnterDamageFall = 0x80090780;
constexpr u32 kDamageFallIasa = 0x80090828;
constexpr u32 kHpCheck = 0x800C8C84;
constexpr u32 kFinishCollapse = 0x800C8D00;
constexpr u32 kCollapseSound = 0x800C8E40;
constexpr u32 kStartCollapse = 0x800C8E74;
constexpr u32 kSlotOption = 0x800C8FC4;

constexpr u32 kChangeState = 0x800693AC;
constexpr u32 kCalcHitlag = 0x8007DA74;
constexpr u32 kAirborne = 0x8007D5D4;
constexpr u32 kClampDrift = 0x8007D468;
constexpr u32 kParasol = 0x8007E994;
constexpr u32 kRumble = 0x8007EBAC;
constexpr u32 kPlaySfx = 0x80088148;
constexpr u32 kPlaySfxSet = 0x800889F4;
constexpr u32 kFallEnter = 0x800CC730;
constexpr u32 kHammer = 0x800C5240;
constexpr u32 kHammerFall = 0x800C5DDC;
constexpr u32 kHammerWait = 0x800C5CD4;
constexpr u32 kRemainingHp = 0x80034C04;
constexpr u32 kMoreFlags = 0x80035C1C;
constexpr u32 kReport = 0x80167470;
constexpr u32 kResetInput = 0x80068854;
constexpr u32 kColour = 0x800BFFD0;
constexpr u32 kBgFlash = 0x80021C48;
constexpr u32 kCommonEnd = 0x8007DB58;
constexpr u32 kDropHeavy = 0x8009750C;
constexpr u32 kCaptureCut = 0x800DC750;
constexpr u32 kReleaseHeld = 0x800DA698;
// The same address as kEnterDamageFall. Under that name it is the function being run; here it is a
// callee of the collapse's finish.
constexpr u32 kDamageFall = 0x80090780;
constexpr u32 kDownSpot = 0x800C8B74;

struct FallAndCollapse : FighterStateFixture {
  // The shake code finds its table through this pointer cell, so the cell is filled before a test
  // body runs.
  FallAndCollapse() { f.set_u32(kShakeTablePointer, kShakeTable); }
};

struct DamageFallUnit : FallAndCollapse {
  DamageFallUnit() { f.register_unit("vantor/ft/kinds/ftCommon/ftCo_DamageFall"); }
};

TEST_F(DamageFallUnit, HitShakeIsArmedByElementAndPattern) {
  plant(kStartShake, {kCalcHitlag});
  // The shake's frame count is the returned hit-lag times +0x168 plus +0x16C.
  f.set_u32(kCommonData + 0x168, bits(2.0f));
  f.set_u32(kCommonData + 0x16C, bits(0.5f));
  // Records 1 and 2 carry 6 and 4 in their low bytes, and the byte above must not reach +0x18FD.
  // Record 0 is left alone, so the case with pattern 0 expects 0 steps.
  f.set_u32(kShakeTable + 8 * 1 + 4, 0x1206);
  f.set_u32(kShakeTable + 8 * 2 + 4, 0x0304);
  f.set_u32(kFighter + 0x844, 0x11111111);
  f.set_u32(kFighter + 0x848, 0x22222222);
  // Elements 6, 7, 10 and 12 and the frozen state arm nothing.
  for (const u32 element : {6u, 7u, 10u, 12u}) {
    f.cpu().regs.gpr[4] = element;
    run(kStartShake, kFighter);
    EXPECT_TRUE(fighter_stores().empty()) << element;
  }
  // Element 0 does arm a shake further down, so here the state number 325 has to be what stops it.
  // The empty call list also shows that the port leaves before it asks for the hit-lag.
  f.set_u32(kFighter + 0x10, 325);
  f.cpu().regs.gpr[4] = 0;
  run(kStartShake, kFighter);
  EXPECT_TRUE(fighter_stores().empty());
  EXPECT_TRUE(f.calls().empty());

  f.set_u32(kFighter + 0x10, 0);
  struct Case {
    u32 element, force_plain;
    u8 pattern, steps;
    bool direction;
  };
  // Element 2 gets pattern 2 even though force_plain is set. Element 0 gets pattern 0 when forced
  // and pattern 1 when not, and pattern 1 is the one that also copies the direction from +0x844
  // and +0x848.
  for (const Case c : {Case{2, 1, 2, 4, false}, Case{0, 1, 0, 0, false}, Case{0, 0, 1, 6, true}}) {
    // Cleared for each case, so that a zero read back afterwards means no direction was stored and
    // not that an older one was kept.
    f.set_u32(kFighter + 0x1900, 0);
    f.set_u32(kFighter + 0x1904, 0);
    f.cpu().regs.gpr[4] = c.element;
    f.cpu().regs.gpr[5] = 30;
    f.cpu().regs.gpr[6] = 14;
    f.cpu().regs.gpr[7] = c.force_plain;
    f.cpu().regs.fpr[1] = {4.25, 4.25};  // the returned hit-lag: 2 x 4.25 + 0.5 = 9
    run(kStartShake, kFighter);
    // The callee's first two arguments are what the shake received in r5 and r6, moved down to r3
    // and r4.
    EXPECT_EQ(f.calls().back().arg(3), 30u);
    EXPECT_EQ(f.calls().back().arg(4), 14u);
    EXPECT_EQ(rt::read16(f.cpu(), kFighter + 0x18FA), 9u);
    EXPECT_EQ(byte(0x18F8), c.pattern);
    EXPECT_EQ(byte(0x18FD), c.steps);
    EXPECT_EQ(rt::read32(f.cpu(), kFighter + 0x1900), c.direction ? 0x11111111u : 0u);
    EXPECT_EQ(rt::read32(f.cpu(), kFighter + 0x1904), c.direction ? 0x22222222u : 0u);
  }
}

TEST_F(DamageFallUnit, ShakeOffsetFollowsFacingAndTheDirectionOfPatternOne) {
  constexpr u32 kSteps = 0x80660000, kOut = 0x80670000;
  f.set_u32(kShakeTable + 8, kSteps);
  f.set_u32(kSteps + 8 * 2, bits(2.0f));
  f.set_u32(kSteps + 8 * 2 + 4, bits(0.5f));
  // Index 2 selects the pair at kSteps + 8 x 2, which is (2.0, 0.5). Facing -1 turns the pair's x
  // into -2 before the direction is applied to it.
  f.set_u8(kFighter + 0x18FC, 2);
  f.set_u32(kFighter + 0x2C, bits(-1.0f));
  f.set_u32(kFighter + 0x1900, bits(0.25f));
  f.set_u32(kFighter + 0x1904, bits(3.0f));
  f.cpu().regs.gpr[4] = kOut;
  // The frame count at +0x18FA is still zero in this run. The answer is null and the output is
  // left unwritten, so a caller has to test the result before it reads the offset.
  run(kShakeOffset, kFighter);
  EXPECT_EQ(f.cpu().regs.gpr[3], 0u);  // no shake running
  EXPECT_TRUE(testing::store_texts(log).empty());
  f.set_u16(kFighter + 0x18FA, 3);
  f.set_u8(kFighter + 0x18F8, 1);
  // r4 is a volatile register in the PowerPC calling convention, so the argument is set again and
  // not assumed to have survived the first run.
  f.cpu().regs.gpr[4] = kOut;
  run(kShakeOffset, kFighter);
  EXPECT_EQ(f.cpu().regs.gpr[3], kOut);
  EXPECT_EQ(single(kOut), -6.0f);     // 3 x (2 x -1)
  EXPECT_EQ(single(kOut + 4), 1.0f);  // -0.25 x -2 + 0.5
}

TEST_F(DamageFallUnit, QueuedHitSoundsArePlayedOnceAndCleared) {
  plant(kHitSounds, {kPlaySfx, kPlaySfxSet});
  // -1 marks an empty sound number at +0x1908, and a null pointer an empty set at +0x190C. With
  // both empty there is neither a call nor a store.
  f.set_u32(kFighter + 0x1908, u32(-1));
  run(kHitSounds, kFighter);
  EXPECT_TRUE(f.calls().empty());
  EXPECT_TRUE(fighter_stores().empty());
  f.set_u32(kFighter + 0x1908, 80);
  f.set_u32(kFighter + 0x190C, 0x80680000);
  run(kHitSounds, kFighter);
  ASSERT_EQ(f.calls().size(), 2u);
  EXPECT_EQ(f.calls()[0].arg(4), 80u);
  EXPECT_EQ(f.calls()[0].arg(5), 0x7Fu);
  EXPECT_EQ(f.calls()[0].arg(6), 0x40u);
  EXPECT_EQ(f.calls()[1].arg(4), 0x80680000u);
  // Both fields go back to their empty marks, which is what keeps the next run from playing the
  // same sounds again.
  EXPECT_EQ(fighter_stores(), (std::vector<std::string>{"80611908: FFFFFFFF", "8061190C: 00000000"}));
}

TEST_F(DamageFallUnit, EntryMakesAGroundedFighterAirborneOrTakesTheParasolFall) {
  plant(kEnterDamageFall, {kAirborne, kParasol, 0x800CF4DC, kChangeState, kClampDrift, kRumble});
  // -1 is the answer for no parasol, so the parasol fall at 0x800CF4DC is planted but must not
  // show up in the order.
  answer(kParasol, u32(-1));
  f.set_u32(0x804D8510, bits(3.0f));
  f.set_u32(0x804D8514, bits(0.5f));
  run(kEnterDamageFall);
  EXPECT_EQ(order(), (std::vector<u32>{kAirborne, kParasol, kChangeState, kClampDrift, kRumble}));
  const auto change = f.calls_to(kChangeState)[0];
  EXPECT_EQ(change.arg(4), 38u);
  EXPECT_EQ(change.arg(5), 0x18001u);
  // The first and third float arguments both come from the constant at 0x804D8510, the second from
  // 0x804D8514.
  EXPECT_EQ(change.farg(1), 3.0);
  EXPECT_EQ(change.farg(2), 0.5);
  EXPECT_EQ(change.farg(3), 3.0);
  EXPECT_EQ(f.calls_to(kRumble)[0].arg(4), 8u);
}

TEST_F(DamageFallUnit, SidewaysFlickEntersTheFallAtTheThresholdAndBelowTheLimit) {
  plant(kDamageFallIasa, {kHammer, 0x8009665C, 0x80095328, 0x800D7100, 0x800C3B10, 0x8008CD68, 0x800D705C,
                          0x800CB870, kFallEnter, kHammerFall, kHammerWait});
  f.set_u32(kCommonData + 0x210, bits(0.5f));
  f.set_u32(kCommonData + 0x214, 3);
  struct Case {
    f32 x;
    u8 counter;
    bool falls;
  };
  // Eight checks run in every case. A fall adds kFallEnter, which makes 9 calls; otherwise
  // kHammerFall and kHammerWait follow, which makes 10. -0.5 reaches the threshold by its
  // magnitude, while a counter of 3 is already at the limit and blocks the fall.
  for (const Case c : {Case{-0.5f, 2, true}, Case{0.6f, 3, false}, Case{0.4f, 0, false}}) {
    f.set_u32(kFighter + 0x620, bits(c.x));
    f.set_u8(kFighter + 0x670, c.counter);
    const size_t before = f.calls().size();
    run(kDamageFallIasa);
    const std::vector<u32> all = order();
    // The call log grows over the cases, so this keeps the part that belongs to the current run.
    const std::vector<u32> calls(all.begin() + long(before), all.end());
    EXPECT_EQ(calls.size(), c.falls ? 9u : 10u) << c.x;
    EXPECT_EQ(calls.back(), c.falls ? kFallEnter : kHammerWait) << c.x;
  }
  EXPECT_EQ(f.calls_to(0x80095328)[0].arg(4), 0u);
}

struct CollapseUnit : FallAndCollapse {
  CollapseUnit() {
    f.register_unit("vantor/ft/ft_0C8C");
    plant(kStartCollapse, {0x80151484, 0x8015ADD0, kResetInput, kColour, kPlaySfx, kBgFlash, kReport});
    // One entry per call site, which is why kCaptureCut and kCommonEnd appear twice. The collapse
    // sound is named again in the last list, and the expected orders show its kPlaySfx call where
    // it runs.
    plant(kFinishCollapse,
          {kResetInput, kColour, kCollapseSound, kBgFlash, kReport, kCommonEnd, kDropHeavy, kCaptureCut, kCaptureCut,
           kReleaseHeld, kCommonEnd, kDamageFall, kDownSpot},
          {kCollapseSound});
    plant(kCollapseSound, {kPlaySfx});
    plant(kHpCheck, {kRemainingHp, kStartCollapse}, {kStartCollapse});
    // The sound number is reached through two pointers: +0x10C of the fighter, then +0x4C, then
    // the word at +0xC.
    f.set_u32(kFighter + 0x10C, 0x80650000);
    f.set_u32(0x80650000 + 0x4C, 0x80660000);
    f.set_u32(0x80660000 + 0xC, 0x1F5);
    f.set_u8(kFighter + 0xC, 2);
    f.set_u8(kFighter + 0x221F, 0x08);
    f.set_u8(kFighter + 0x2225, 0x01);  // HP check on
  }
};

TEST_F(CollapseUnit, AHitWithoutKnockbackOnlyMarksTheCollapseUntilItIsFinished) {
  // The check answers 1 and sets 0x10 at +0x2224, which records a collapse that still has to be
  // finished.
  run(kHpCheck);
  EXPECT_EQ(f.cpu().regs.gpr[3], 1u);
  EXPECT_EQ(f.calls_to(kRemainingHp)[0].arg(3), 2u);
  EXPECT_EQ(f.calls_to(kRemainingHp)[0].arg(4), 1u);
  EXPECT_EQ(order(), (std::vector<u32>{kRemainingHp}));  // the effects and the report wait
  EXPECT_EQ(byte(0x2224), 0x10);

  run(kFinishCollapse);
  EXPECT_EQ(order(), (std::vector<u32>{kRemainingHp, kResetInput, kColour, kPlaySfx, kBgFlash, kReport, kCommonEnd,
                                       kDropHeavy, kDownSpot}));
  EXPECT_EQ(f.calls_to(kColour)[0].arg(4), 122u);
  EXPECT_EQ(f.calls_to(kPlaySfx)[0].arg(4), 0x1F5u);
  EXPECT_EQ(f.calls_to(kBgFlash)[0].arg(3), 14u);
  EXPECT_EQ(f.calls_to(kBgFlash)[0].arg(4), 0u);
  // Finishing trades the pending bit 0x10 for 0x20 and adds 0x02 to +0x2225. The 0x20 is what the
  // second hit below runs into.
  EXPECT_EQ(byte(0x2224), 0x20);
  EXPECT_EQ(byte(0x2225), 0x03);

  // Kept lying: a second hit starts nothing.
  const size_t before = f.calls().size();
  run(kHpCheck);
  EXPECT_EQ(f.cpu().regs.gpr[3], 0u);
  EXPECT_EQ(f.calls().size(), before);
}

TEST_F(CollapseUnit, BossKindsReportWithoutAFlagAndAHeldFighterIsReleased) {
  f.set_u32(kFighter + 4, 28);
  // Kind 28 takes the early way out: one call and the report, with +0x2224 left at 0.
  run(kStartCollapse);
  EXPECT_EQ(order(), (std::vector<u32>{0x8015ADD0, kReport}));
  EXPECT_EQ(byte(0x2224), 0);

  // With 0x10 and 0x20 both set, the finish goes straight to its ending calls, without a second
  // report or sound. The fighter is in the air here, so it ends in the damage fall and not in
  // kDownSpot.
  f.set_u8(kFighter + 0x2224, 0x30);
  f.set_u32(kFighter + 0x1A58, kPartnerGObj);
  f.set_u32(kFighter + 0xE0, 1);
  run(kFinishCollapse);
  EXPECT_EQ(order(), (std::vector<u32>{0x8015ADD0, kReport, kCommonEnd, kDropHeavy, kCaptureCut, kReleaseHeld,
                                       kCommonEnd, kDamageFall}));
  EXPECT_EQ(f.calls_to(kCaptureCut)[0].arg(3), kGObj);
  // The two kCaptureCut sites have the same target, so the return address tells them apart. The
  // second is the ninth planted call, and it returns 4 x 9 bytes past the start.
  EXPECT_EQ(f.calls_to(kCaptureCut)[0].lr, kFinishCollapse + 4 * 9);  // the second site
  EXPECT_EQ(f.calls_to(kReleaseHeld)[0].arg(3), kPartnerGObj);
  EXPECT_EQ(f.calls_to(kReleaseHeld)[0].arg(4), 0u);
  EXPECT_EQ(f.calls_to(kCommonEnd)[1].arg(3), kPartnerGObj);
  EXPECT_EQ(byte(0x2224), 0x20);
}

TEST_F(CollapseUnit, SlotOptionOffWritesNothing) {
  plant(kSlotOption, {kMoreFlags, 0x800C80A4, 0x80080460});
  // No answer is set yet for kMoreFlags, and this run must leave the fighter untouched.
  run(kSlotOption);
  EXPECT_TRUE(fighter_stores().empty());
  answer(kMoreFlags, 1);
  f.set_u32(kCommonData + 0x7DC, 5);
  f.set_u32(kCommonData + 0x7E0, 6);
  run(kSlotOption);
  // With the option on, the two common-data words are copied to the fighter and bit 0x10 is set at
  // +0x2227.
  EXPECT_EQ(fighter_stores(), (std::vector<std::string>{"80612034: 00000005", "80612038: 00000006", "80612227: 10"}));
}

}  // namespace
}  // namespace korv::game::ft_state_test::fall_collapse_smoke
