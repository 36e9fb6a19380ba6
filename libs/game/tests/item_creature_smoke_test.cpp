// The creature-release unit on the port fixture: the list draw and its
// history, the capsule ball's release of a forced creature, the wobble
// step, the attack record from a pair of GObjs and the instance rules.
#include <gtest/gtest.h>

#include <bit>
#include <vector>

#include "engine_smoke.h"
#include "game/testing/port_fixture.h"
#include "rt/access.h"

namespace korv::game::item_creature_smoke_test {
namespace {

using engine_smoke::plant_bl_calls;

// Calls routines of one item unit directly, with their callees stubbed, and checks the result
// registers, the item's memory and the arguments the stubs received. The fixture links the ball's
// GObj to its item, the item to its kind data and that to the attributes, so a test only has to
// fill in the fields its routine reads. Tests that stub callees first plant the calls at the
// routine's address, then install the stubs, load r3 onward and call. Memory and the record of
// calls carry over between calls within one test, and several second halves build on that.
constexpr u32 kBallGobj = 0x80600000;
constexpr u32 kBall = 0x80610000;
constexpr u32 kKindData = 0x80620000;
constexpr u32 kAttrs = 0x80621000;
// Two words, the newest kind first and the one before it at 4.
constexpr u32 kHistory = 0x804A0E24;
constexpr u32 kRandi = 0x80380580;
constexpr u32 kList = 0x80622000;

// Reinterprets the guest word's bits as a single; a numeric conversion of the word would give a
// different value.
f32 f32_of(rt::Cpu& c, u32 a) { return std::bit_cast<f32>(rt::read32(c, a)); }

struct CreatureSmoke : ::testing::Test {
  CreatureSmoke() {
    f.register_unit("vantor/it/it_279C");
    f.set_u32(kBallGobj + 0x2C, kBall);
    f.set_u32(kBall + 0xC4, kKindData);
    f.set_u32(kKindData + 4, kAttrs);
  }
  // The weights are one word per kind, starting with kind 161 at 0x3C, so kind 163 lies at 0x44. A
  // kind below 161 would wrap and land on the attributes before the table.
  void weight(u32 kind, u32 w) { f.set_u32(kAttrs + 0x3C + 4 * (kind - 161), w); }
  testing::PortFixture f;
};

TEST_F(CreatureSmoke, ListDrawSkipsTheHistoryAndFallsBackTo170) {
  constexpr u32 kListDraw = 0x8027A780;
  plant_bl_calls(f, kListDraw, {kRandi});
  u32 draw = 0;
  // Captured by reference, so assigning draw later changes what the next call returns.
  f.stub(kRandi, [&draw](rt::Cpu& c) { c.regs.gpr[3] = draw; });
  for (const u32 k : {161u, 162u, 163u}) weight(k, 10);
  // 191 closes the list and isn't a candidate itself.
  const std::vector<u32> list{161, 162, 163, 191};
  for (u32 i = 0; i < list.size(); ++i) f.set_u32(kList + 4 * i, list[i]);
  // 162 is on the list and in the history, so it must drop out of the draw; 170 is in the history
  // alone.
  f.set_u32(kHistory, 162);
  f.set_u32(kHistory + 4, 170);
  draw = 15;  // 161 holds [0, 10), 163 [10, 20)
  f.cpu().regs.gpr[3] = kBall;
  f.cpu().regs.gpr[4] = kList;
  f.call(kListDraw);
  // The result counts from kind 161: 163 - 161 = 2.
  EXPECT_EQ(f.cpu().regs.gpr[3], 2u);
  // The range is the sum of the weights left after the history is skipped: 10 for 161 plus 10 for
  // 163.
  EXPECT_EQ(f.calls_to(kRandi).back().arg(3), 20u);
  EXPECT_EQ(rt::read32(f.cpu(), kHistory), 163u);
  // The newest kind moved down one place and 170 fell out.
  EXPECT_EQ(rt::read32(f.cpu(), kHistory + 4), 162u);

  f.set_u32(kList, 191);  // empty list: kind 170 enters the history
  f.cpu().regs.gpr[3] = kBall;
  f.cpu().regs.gpr[4] = kList;
  draw = 0;
  f.call(kListDraw);
  // 170 - 161 = 9.
  EXPECT_EQ(f.cpu().regs.gpr[3], 9u);
  // The generator is still asked, with a range of 0. The earlier call had 20, so this also proves
  // that a second call took place.
  EXPECT_EQ(f.calls_to(kRandi).back().arg(3), 0u);
  EXPECT_EQ(rt::read32(f.cpu(), kHistory), 170u);
}

TEST_F(CreatureSmoke, ForcedReleaseFillsTheDescriptorAndSetsTheCreatureUp) {
  constexpr u32 kRelease = 0x8027AB64;
  constexpr u32 kForced = 0x8016AEB8, kSpawnPoint = 0x8026BB88, kFacing = 0x8026B6A8, kSpawn = 0x80268B18,
                kSetUp = 0x8027AAA0, kCount = 0x8003E70C, kDebug = 0x80225DD8, kAttack = 0x8027B288,
                kUse = 0x8027B564, kSeen = 0x80172C04;
  plant_bl_calls(f, kRelease, {kForced, kSpawnPoint, kFacing, kSeen, kSpawn, kSetUp, kCount, kDebug, kAttack, kUse});
  for (const u32 t : {kSpawnPoint, kCount, kDebug, kAttack, kUse, kSeen, kSetUp}) f.stub(t);
  f.stub(kForced, [](rt::Cpu& c) { c.regs.gpr[3] = 184; });
  f.stub(kFacing, [](rt::Cpu& c) { c.regs.fpr[1] = {-1.0, -1.0}; });
  // Copied while the spawn call runs, so the checks see what it was handed. 0x48 bytes make 18
  // words, and entry n is the word at offset 4n.
  std::vector<u32> desc;
  constexpr u32 kCreatureGobj = 0x80630000, kCreature = 0x80640000;
  f.stub(kSpawn, [&desc](rt::Cpu& c) {
    for (u32 o = 0; o < 0x48; o += 4) desc.push_back(rt::read32(c, c.regs.gpr[3] + o));
    c.regs.gpr[3] = kCreatureGobj;
  });
  f.set_u32(kCreatureGobj + 0x2C, kCreature);
  f.set_u32(kBall + 0x518, 0x80650000);
  f.set_f32(kBall + 0x4C, 5.0f);
  f.set_f32(kBall + 0x50, 6.0f);
  f.set_f32(kBall + 0x54, 7.0f);
  f.set_f32(kAttrs + 0x08, 2.5f);
  f.cpu().regs.gpr[3] = kBallGobj;
  f.call(kRelease);
  EXPECT_EQ(f.cpu().regs.gpr[3], 1u);
  // Stops before the indexing below if no spawn came; a second spawn would have left 36 words.
  ASSERT_EQ(desc.size(), 18u);
  EXPECT_EQ(desc[0], 0x80650000u);            // owner
  EXPECT_EQ(desc[1], kBallGobj);
  EXPECT_EQ(desc[2], 184u);                   // forced kind as given
  EXPECT_EQ(desc[8], 0x40A00000u);            // position x
  // The ball's own z is 7.0, but the creature starts in the plane at 0.
  EXPECT_EQ(desc[10], 0u);                    // position z
  // 2.5 as a single, taken from the attribute at 0x08.
  EXPECT_EQ(desc[12], 0x40200000u);           // velocity y
  EXPECT_EQ(desc[14], 0xBF800000u);           // facing
  EXPECT_EQ(desc[16], 0u);
  // The top byte of the big-endian word is the byte at 0x44, whose highest bit must be set.
  EXPECT_EQ(desc[17] >> 24 & 0x80, 0x80u);
  EXPECT_EQ(f.calls_to(kSeen).size(), 1u);    // kind 184 is marked seen
  ASSERT_EQ(f.calls_to(kSetUp).size(), 1u);
  EXPECT_EQ(f.calls_to(kSetUp)[0].arg(4), kCreature);
  EXPECT_EQ(f.calls_to(kSetUp)[0].arg(5), 184u);
  EXPECT_EQ(f.calls_to(kAttack)[0].arg(4), 0x440060u);
  // The owner is passed here, not the ball's GObj.
  EXPECT_EQ(f.calls_to(kDebug)[0].arg(4), 0x80650000u);
}

TEST_F(CreatureSmoke, WobbleStepSnapsAndAimsFromTheScaleBeforeTheSnap) {
  constexpr u32 kWobble = 0x80279E24;
  constexpr u32 kAdd = 0x80272DE4, kSet = 0x80272F7C;
  plant_bl_calls(f, kWobble, {kSet, kAdd});
  f.stub(kAdd);
  // Writes the new scale into the joint's three scale words, as the routine may read them back
  // after the call. Without this the test couldn't tell an aim from the old scale from one based
  // on the snapped scale.
  f.stub(kSet, [](rt::Cpu& c) {
    for (u32 k = 0; k < 3; ++k) rt::write32(c, c.regs.gpr[3] + 0x2C + 4 * k, std::bit_cast<u32>(f32(c.regs.fpr[1].ps0)));
  });
  constexpr u32 kJoint = 0x80660000;
  f.set_u32(kBallGobj + 0x28, kJoint);
  f.set_f32(kJoint + 0x2C, 1.25f);
  f.set_f32(kBall + 0xE00, 1.2f);  // index 0: reached from above
  f.set_f32(kBall + 0xE04, 0.75f);
  f.set_f32(kBall + 0xE18, 2.0f);
  f.set_f32(kBall + 0xE24, 0.0f);
  f.set_u32(kBall + 0xE28, 2);
  f.cpu().regs.gpr[3] = kBallGobj;
  f.call(kWobble);
  EXPECT_TRUE(f.calls_to(kSet).empty());  // 1.25 has not come down to 1.2 yet
  EXPECT_EQ(f32_of(f.cpu(), kBall + 0xE24), 1.0f);

  // 1.0 lies below the target 1.2, so the step now snaps. The word at 0xE24 is put back to 0.0 so
  // that the two runs differ in the scale alone.
  f.set_f32(kJoint + 0x2C, 1.0f);
  f.set_f32(kBall + 0xE24, 0.0f);
  f.cpu().regs.gpr[3] = kBallGobj;
  f.call(kWobble);
  ASSERT_EQ(f.calls_to(kSet).size(), 1u);
  // The single 1.2f widened to double; the double 1.2 would compare unequal.
  EXPECT_EQ(f.calls_to(kSet)[0].farg(1), f64(1.2f));
  EXPECT_EQ(rt::read32(f.cpu(), kBall + 0xE2C), 1u);
  // Aimed from the scale 1.0 before the snap: (0.75 - 1.0) / 2.0 = -0.125. From the snapped 1.2 it
  // would be about -0.225.
  EXPECT_EQ(f32_of(f.cpu(), kBall + 0xE20), (0.75f - 1.0f) / 2.0f);
  EXPECT_EQ(rt::read32(f.cpu(), kBall + 0xE30), 0u);
}

TEST_F(CreatureSmoke, AttackRecordFromAFighterPairOrTheReset) {
  constexpr u32 kFromPair = 0x8027B0C4;
  constexpr u32 kIsFighter = 0x80086960, kReset = 0x80089768;
  // The fighter test is listed twice, once for each GObj of the pair.
  plant_bl_calls(f, kFromPair, {kIsFighter, kIsFighter, kReset});
  f.stub(kIsFighter, [](rt::Cpu& c) { c.regs.gpr[3] = rt::read16(c, c.regs.gpr[3]) == 4 ? 1 : 0; });
  f.stub(kReset);
  constexpr u32 kPair = 0x80670000, kA = 0x80671000, kB = 0x80672000, kFighter = 0x80680000;
  f.set_u32(kPair, kA);
  f.set_u32(kPair + 4, kB);
  f.set_u16(kA, 4);
  f.set_u16(kB, 4);
  f.set_u32(kB + 0x2C, kFighter);
  // Each halfword holds its own offset plus 0x100, so a shifted or swapped copy shows up. The data
  // hangs off the second GObj; the first has no data pointer set.
  for (u32 o = 0; o < 0x22; o += 2) f.set_u16(kFighter + 0x2068 + o, u16(0x100 + o));
  rt::Regs& r = f.cpu().regs;
  // r30 and r31 belong to the caller under the PowerPC calling convention, so these marks must
  // come back unchanged, as must the stack pointer.
  r.gpr[30] = 0x30;
  r.gpr[31] = 0x31;
  r.gpr[3] = kBallGobj;
  r.gpr[4] = kPair;
  f.call(kFromPair);
  // Every field but the padding halfword after the instance number.
  for (u32 o = 0; o < 0x22; o += 2) EXPECT_EQ(rt::read16(f.cpu(), kBall + 0xD88 + o), o == 6 ? 0 : 0x100 + o) << o;
  EXPECT_EQ(r.gpr[30], 0x30u);
  EXPECT_EQ(r.gpr[31], 0x31u);
  EXPECT_EQ(r.gpr[1], testing::kStackTop);

  // One GObj that is no fighter is enough, as B still is one. The record still holds the copied
  // pattern, so the zeros below can come from nothing but the reset.
  f.set_u16(kA, 6);  // A is no fighter: the reset record
  r.gpr[3] = kBallGobj;
  r.gpr[4] = kPair;
  f.call(kFromPair);
  EXPECT_EQ(rt::read32(f.cpu(), kBall + 0xD88), 1u);
  EXPECT_EQ(rt::read16(f.cpu(), kBall + 0xD8C), 0u);
  EXPECT_EQ(rt::read32(f.cpu(), kBall + 0xD90), 0u);
  EXPECT_EQ(rt::read16(f.cpu(), kBall + 0xDA8), 0u);
  ASSERT_EQ(f.calls_to(kReset).size(), 1u);
  EXPECT_EQ(f.calls_to(kReset)[0].arg(3), kBall + 0xD94);
}

TEST_F(CreatureSmoke, InstanceNumbersAreDrawnOnlyOnAChange) {
  constexpr u32 kSetId = 0x8027B330, kStale = 0x80037208;
  plant_bl_calls(f, kSetId, {kStale});
  u32 next = 7;
  f.stub(kStale, [&next](rt::Cpu& c) { c.regs.gpr[3] = next++; });
  struct Case {
    u32 stored, id;
    bool draws;
  };
  // The same id keeps its number and a new id draws one, but id 1 draws even when it is already
  // stored.
  for (const Case c : {Case{5, 5, false}, Case{5, 6, true}, Case{1, 1, true}}) {
    f.set_u32(kBall + 0xD88, c.stored);
    // A mark that shows whether the instance number was left alone in the case that draws nothing.
    f.set_u16(kBall + 0xD8C, 0xAAAA);
    f.cpu().regs.gpr[3] = kBallGobj;
    f.cpu().regs.gpr[4] = c.id;
    // The record of calls grows across the cases, so only the difference counts.
    const size_t before = f.calls_to(kStale).size();
    f.call(kSetId);
    EXPECT_EQ(f.calls_to(kStale).size(), before + (c.draws ? 1 : 0)) << c.stored << " " << c.id;
    EXPECT_EQ(rt::read32(f.cpu(), kBall + 0xD88), c.id);
    if (!c.draws) {
      EXPECT_EQ(rt::read16(f.cpu(), kBall + 0xD8C), 0xAAAA);
    }
  }
}

TEST_F(CreatureSmoke, ReleaseParametersFillAtMostTheSixWobbleTargets) {
  constexpr u32 kSetUp = 0x8027AAA0;
  constexpr u32 kCreature = 0x80690000, kCommon = 0x806A0000;
  f.set_u32(kCreature + 0xCC, kCommon);
  f.set_f32(kCommon + 0x60, 2.0f);
  f.set_f32(kAttrs + 0x18, 4.0f);
  for (u32 i = 0; i < 6; ++i) f.set_f32(kAttrs + 0x1C + 4 * i, 0.5f + 0.25f * f32(i));
  f.set_f32(kAttrs + 0x34, 3.0f);
  // The attributes hold six targets, and the step length follows them directly at 0x34. A copy
  // bounded by this count alone would run past both tables.
  f.set_u32(kAttrs + 0x38, 8);  // more steps than the creature has target words
  f.set_f32(kCreature + 0xE20, 1.0f);
  f.cpu().regs.gpr[3] = kBallGobj;
  f.cpu().regs.gpr[4] = kCreature;
  f.cpu().regs.gpr[5] = 177;
  f.call(kSetUp);
  // Each target is scaled by the 2.0 in the common block, giving 1.0 to 3.5 in steps of 0.5.
  for (u32 i = 0; i < 6; ++i) EXPECT_EQ(f32_of(f.cpu(), kCreature + 0xE00 + 4 * i), 2.0f * (0.5f + 0.25f * f32(i)));
  EXPECT_EQ(f32_of(f.cpu(), kCreature + 0xE18), 3.0f);  // the step length, not a seventh target
  // The count is stored as given; the limit of six applies to the copy alone.
  EXPECT_EQ(rt::read32(f.cpu(), kCreature + 0xE28), 8u);
  // The 2 is the common factor, the 1 the value already at 0xE20 and the 4 the attribute at 0x18.
  EXPECT_EQ(f32_of(f.cpu(), kCreature + 0xE1C), 0.25f);  // (2 - 1) / 4
  EXPECT_EQ(rt::read32(f.cpu(), kCreature + 0xDF0), 0u);  // kind 177 does not fall
}

}  // namespace
}  // namespace korv::game::item_creature_smoke_test
