// The collapse when the remaining HP runs out, on the port fixture: the HP
// check's refusals, the start with and without knockback and for the boss
// kinds, the finish with its effects due or done, the release of a hold from
// either side (each call at its own site), the fall or the lying state, and
// the spawn set-up of the player-slot option.
#include <gtest/gtest.h>

#include <vector>

#include <fmt/format.h>

#include "fighter_state_fixture.h"

namespace korv::game::ft_state_test {
namespace damage_collapse {

// Four routines are run directly and two more, kStart and kSound, are reached through them; the
// tests check which calls result, their arguments and the bits left in the fighter record. The
// constructor plants the callees and fills the records, then each case sets its own fields, notes
// the length of the call log, runs one routine and looks only at the calls from that index on. The
// log keeps growing from case to case, so the index has to be taken before the run. Bits 0x10 and
// 0x20 of +0x2224 join the two halves of a collapse: the check leaves them, the finish acts on
// them.
constexpr u32 kCheck = 0x800C8C84, kFinish = 0x800C8D00, kSound = 0x800C8E40, kStart = 0x800C8E74,
              kSpawnOption = 0x800C8FC4, kUpkeep = 0x800C9034;
constexpr u32 kRemainingHp = 0x80034C04, kOption = 0x80035C1C, kReport = 0x80167470, kResetInput = 0x80068854,
              kColour = 0x800BFFD0, kPlaySfx = 0x80088148, kFlash = 0x80021C48, kCleanUp = 0x8007DB58,
              kDropHeavy = 0x8009750C, kCaptureCut = 0x800DC750, kPartnerCut = 0x800DA698, kFall = 0x80090780,
              kDownSpot = 0x800C8B74, kBossA = 0x80151484, kBossB = 0x8015ADD0, kOptionSetUp = 0x800C80A4,
              kSpawnBit = 0x80080460, kUpkeepCallee = 0x800D4F24;
constexpr u32 kPartner = 0x80640000, kKind = 0x80650000, kKindSounds = 0x80650100;

struct DamageCollapse : FighterStateFixture {
  DamageCollapse() {
    f.register_unit("vantor/ft/ft_0C8C");
    // kStart, and kSound below, stand in the last list too: the expected call lists name the calls
    // made inside them, not the two routines themselves.
    plant(kCheck, {kRemainingHp, kStart}, {kStart});
    plant(kStart, {kBossA, kBossB, kResetInput, kColour, kPlaySfx, kFlash, kReport});
    plant(kSound, {kPlaySfx});
    // The order here fixes the return addresses tested later: the callee at index i returns to
    // kFinish + 4 × (i + 1). Moving or inserting an entry shifts the numbers 6, 8, 9 and 11 in the
    // finish test.
    plant(kFinish, {kResetInput, kColour, kSound, kFlash, kReport, kCleanUp, kDropHeavy, kCaptureCut, kCaptureCut,
                    kPartnerCut, kCleanUp, kFall, kDownSpot},
          {kSound});
    plant(kSpawnOption, {kOption, kOptionSetUp, kSpawnBit});
    plant(kUpkeep, {kUpkeepCallee});
    f.set_u8(kFighter + 0xC, 3);
    f.set_u8(kFighter + 0x221F, 0x08);
    f.set_u32(kFighter + 0x4, 9);
    // The sound comes through a chain, fighter +0x10C to the kind record, its +0x4C to the sound
    // table, and the table's +0xC to 0x3039, the value kPlaySfx must get in r4.
    f.set_u32(kFighter + 0x10C, kKind);
    f.set_u32(kKind + 0x4C, kKindSounds);
    f.set_u32(kKindSounds + 0xC, 0x3039);
  }
  // Targets only, in call order, from index `before` to the end of the log; empty when the run
  // called nothing.
  std::vector<u32> calls_since(size_t before) const {
    std::vector<u32> out;
    for (size_t i = before; i < f.calls().size(); ++i) out.push_back(f.calls()[i].target);
    return out;
  }
  // The return address of the n-th call since `before`.
  u32 lr_of(size_t before, size_t n) const { return f.calls()[before + n].lr; }
};

TEST_F(DamageCollapse, HpCheckAndStart) {
  struct Case {
    const char* what;
    u8 b2224, b2225;
    u32 b18f0, hp, kind;
    f32 kb;
    u32 result;
    std::vector<u32> calls;
    u8 after2224, after2225;
  };
  const std::vector<u32> effects = {kRemainingHp, kResetInput, kColour, kPlaySfx, kFlash, kReport};
  // The refusals show the order of the tests: the first three never ask for the HP, while 12 HP
  // left stops the collapse after that one call. 0xFE has every bit but 0x01 set, so bit 0x01
  // alone enables the check. The knockback of -0.0f has its sign bit set yet must count as none,
  // which a test of the raw word would miss.
  const Case cases[] = {
      {"already lying", 0x20, 0x01, 0, 0, 9, 5.0f, 0, {}, 0x20, 0x01},
      {"check off", 0x00, 0xFE, 0, 0, 9, 5.0f, 0, {}, 0x00, 0xFE},
      {"busy word", 0x00, 0x01, 7, 0, 9, 5.0f, 0, {}, 0x00, 0x01},
      {"HP left", 0x00, 0x01, 0, 12, 9, 5.0f, 0, {kRemainingHp}, 0x00, 0x01},
      {"collapse with knockback", 0x00, 0x01, 0, 0, 9, 5.0f, 1, effects, 0x30, 0x03},
      {"collapse without knockback", 0x00, 0x01, 0, 0, 9, -0.0f, 1, {kRemainingHp}, 0x10, 0x01},
      {"boss kind 27", 0x00, 0x01, 0, 0, 27, 5.0f, 1, {kRemainingHp, kBossA, kReport}, 0x00, 0x01},
      {"boss kind 28", 0x00, 0x01, 0, 0, 28, 5.0f, 1, {kRemainingHp, kBossB, kReport}, 0x00, 0x01},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    f.set_u8(kFighter + 0x2224, k.b2224);
    f.set_u8(kFighter + 0x2225, k.b2225);
    f.set_u32(kFighter + 0x18F0, k.b18f0);
    f.set_u32(kFighter + 0x4, k.kind);
    set_field(0x1850, k.kb);
    answer(kRemainingHp, k.hp);
    const size_t before = f.calls().size();
    run(kCheck);
    EXPECT_EQ(f.cpu().regs.gpr[3], k.result);
    // Without knockback the start returns after the pending bit: no report
    // until the finish runs the effects.
    EXPECT_EQ(calls_since(before), k.calls);
    // Bit 0x10 marks the finish as pending and 0x20 the effects as done, so a start with knockback
    // gives 0x30 and one without gives 0x10. Bit 0x02 of +0x2225 goes with the effects (0x01
    // becomes 0x03). The boss kinds set none of these.
    EXPECT_EQ(byte(0x2224), k.after2224);
    EXPECT_EQ(byte(0x2225), k.after2225);
    for (size_t i = before; i < f.calls().size(); ++i) {
      const testing::StubCall& c = f.calls()[i];
      if (c.target == kRemainingHp || c.target == kReport) {
        EXPECT_EQ(c.arg(3), 3u);
        EXPECT_EQ(c.arg(4), 1u);
      }
      if (c.target == kColour) {
        EXPECT_EQ(c.arg(3), kFighter);
        EXPECT_EQ(c.arg(4), 122u);
        EXPECT_EQ(c.arg(5), 0u);
      }
      if (c.target == kPlaySfx) {
        EXPECT_EQ(c.arg(3), kFighter);
        EXPECT_EQ(c.arg(4), 0x3039u);
        EXPECT_EQ(c.arg(5), 127u);
        EXPECT_EQ(c.arg(6), 64u);
      }
      if (c.target == kFlash) {
        EXPECT_EQ(c.arg(3), 14u);
        EXPECT_EQ(c.arg(4), 0u);
      }
    }
  }
}

TEST_F(DamageCollapse, FinishReleasesHoldsAndLetsTheFighterDown) {
  struct Case {
    const char* what;
    u8 b2224, b221b;
    u32 partner, airborne;
    std::vector<u32> calls;
    // Expected r3 of each call in order; left empty where the case checks only the targets.
    std::vector<u32> r3s;
  };
  const std::vector<u32> effects = {kResetInput, kColour, kPlaySfx, kFlash, kReport};
  // `head` is taken by value, so appending to it leaves the shared `effects` list as it was.
  auto with = [](std::vector<u32> head, const std::vector<u32>& tail) {
    head.insert(head.end(), tail.begin(), tail.end());
    return head;
  };
  // An airborne word of 2 ends in kDownSpot like 0, so only 1 leads to the fall. Bit 0x04 of
  // +0x221B chooses who is cut loose: with it set kCaptureCut gets the partner, and with 0xFB,
  // every other bit set, it gets this fighter and kPartnerCut follows for the partner.
  const Case cases[] = {
      {"not pending", 0x20, 0x04, kPartner, 1, {}, {}},
      {"effects due, no hold, airborne", 0x10, 0x00, 0, 1, with(effects, {kCleanUp, kDropHeavy, kFall}), {}},
      {"effects done, ground", 0x30, 0x00, 0, 0, {kCleanUp, kDropHeavy, kDownSpot}, {kGObj, kGObj, kGObj}},
      {"partner leaves the hold", 0x30, 0x04, kPartner, 2,
       {kCleanUp, kDropHeavy, kCaptureCut, kCleanUp, kDownSpot},
       {kGObj, kGObj, kPartner, kPartner, kGObj}},
      {"this fighter leaves the hold", 0x30, 0xFB, kPartner, 1,
       {kCleanUp, kDropHeavy, kCaptureCut, kPartnerCut, kCleanUp, kFall},
       {kGObj, kGObj, kGObj, kPartner, kPartner, kGObj}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    f.set_u8(kFighter + 0x2224, k.b2224);
    // Cleared for each case, or a 0x02 left by an earlier one would hide whether this run set it.
    f.set_u8(kFighter + 0x2225, 0x00);
    f.set_u8(kFighter + 0x221B, k.b221b);
    f.set_u32(kFighter + 0x1A58, k.partner);
    f.set_u32(kFighter + 0xE0, k.airborne);
    const size_t before = f.calls().size();
    run(kFinish);
    EXPECT_EQ(calls_since(before), k.calls);
    for (size_t i = 0; i < k.r3s.size(); ++i) EXPECT_EQ(f.calls()[before + i].arg(3), k.r3s[i]) << i;
    if (k.calls.empty()) {
      EXPECT_EQ(byte(0x2224), k.b2224);
      continue;
    }
    // The pending bit goes and the done bit stays: both 0x10 and 0x30 end as 0x20.
    EXPECT_EQ(byte(0x2224), u8((k.b2224 | 0x20) & ~0x10));
    // Bit 0x02 appears only when this run had to do the effects itself, that is when 0x20 was
    // clear at the start.
    EXPECT_EQ(byte(0x2225), k.b2224 & 0x20 ? 0x00 : 0x02);
    // Each call of a callee called from two sites returns after its own site.
    for (size_t i = 0; i < k.calls.size(); ++i) {
      const u32 lr = lr_of(before, i);
      if (k.calls[i] == kCaptureCut) {
        EXPECT_EQ(lr, kFinish + 4 * (k.b221b & 0x04 ? 8 : 9));
      }
      if (k.calls[i] == kCleanUp) {
        // Only r3 tells the two clean-ups apart: this fighter's own comes from list index 5 and
        // returns to +24, the partner's from index 10 and returns to +44.
        EXPECT_EQ(lr, kFinish + 4 * (f.calls()[before + i].arg(3) == kGObj ? 6 : 11));
      }
      if (k.calls[i] == kPartnerCut) {
        EXPECT_EQ(f.calls()[before + i].arg(4), 0u);
      }
    }
  }
}

TEST_F(DamageCollapse, SpawnOptionAndUpkeep) {
  f.set_u32(kCommonData + 0x7DC, 0x7DC7DC);
  f.set_u32(kCommonData + 0x7E0, 0x7E07E0);
  // 0x80000000 is negative as a signed word and zero in its low half, so the option must be tested
  // as a whole word against zero.
  for (const u32 option : {0u, 1u, 2u, 0x80000000u}) {
    SCOPED_TRACE(option);
    // Fill values that differ from the two common-data words, so the later comparison proves that
    // both were copied.
    f.set_u32(kFighter + 0x2034, 0xAAAA);
    f.set_u32(kFighter + 0x2038, 0xBBBB);
    f.set_u8(kFighter + 0x2227, 0x01);
    answer(kOption, option);
    const size_t before = f.calls().size();
    run(kSpawnOption);
    EXPECT_EQ(f.calls()[before].arg(3), 3u);
    if (!option) {
      EXPECT_EQ(calls_since(before), std::vector<u32>{kOption});
      EXPECT_TRUE(fighter_stores().empty());
      continue;
    }
    EXPECT_EQ(calls_since(before), (std::vector<u32>{kOption, kOptionSetUp, kSpawnBit}));
    EXPECT_EQ(f.calls()[before + 1].arg(3), kFighter);
    EXPECT_EQ(f.calls()[before + 2].arg(3), kFighter);
    EXPECT_EQ(word(0x2034), 0x7DC7DCu);
    EXPECT_EQ(word(0x2038), 0x7E07E0u);
    // Bit 0x10 is added and the 0x01 already there is kept.
    EXPECT_EQ(byte(0x2227), 0x11);
  }
  const size_t before = f.calls().size();
  run(kUpkeep);
  // ASSERT rather than EXPECT, since back() would otherwise return a call left by the loop above.
  ASSERT_EQ(calls_since(before), std::vector<u32>{kUpkeepCallee});
  EXPECT_EQ(f.calls().back().arg(3), kGObj);
  EXPECT_EQ(f.calls().back().arg(4), 0u);
}

}  // namespace damage_collapse
}  // namespace korv::game::ft_state_test
