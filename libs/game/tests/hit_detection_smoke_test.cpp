// A first look at the fighter hit-detection and environment-collision units
// on the port fixture: every function of the six units is registered, and a
// few main roads run: the repeat-hit tracker and its push, the wall jump, the
// collision step and the mirrored box, the ledge catch, the alignment
// switches, damage intake and its log, knockback and the hit application.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine_smoke.h"
#include "game/testing/manifest.h"
#include "game/testing/port_fixture.h"
#include "ppc/fp_single.h"
#include "rt/access.h"
#include "rt/cpu.h"
#include "rt/fn_table.h"

namespace korv::game::hit_detection_smoke_test {
namespace {

using engine_smoke::plant_bl_calls;

// Guest addresses for the records, 0x10000 bytes apart. The largest offset used in a fighter is
// 0x2224, so no record runs into the next one. The bare 0x80560000 and 0x80570000 in the tests
// below follow the same spacing.
constexpr u32 kFighter = 0x80500000;
constexpr u32 kGObj = 0x80510000;
constexpr u32 kOther = 0x80520000;
constexpr u32 kOtherGObj = 0x80530000;
constexpr u32 kCommon = 0x80540000;
constexpr u32 kScratch = 0x80550000;

constexpr const char* kUnits[] = {"vantor/ft/ft_0763",       "vantor/ft/ft_081B", "vantor/ft/ft_0899",
                                  "vantor/ft/ftcliffcommon", "vantor/ft/ftcoll",  "vantor/ft/ftwalljump"};

// Each test gets a fresh pair of fighters with their GObjs and the six units registered. Fields a
// test depends on beyond those links have to be set in that test.
class HitDetectionSmoke : public ::testing::Test {
 protected:
  // The links run both ways, from a GObj at +0x2C to its fighter and from the fighter's first word
  // back to the GObj. Functions here are called with one or the other, and the tests expect kGObj
  // to be handed on to callees, so both directions must agree.
  HitDetectionSmoke() {
    for (const char* unit : kUnits) f.register_unit(unit);
    f.set_u32(0x804D6554, kCommon);  // p_ftCommonData
    f.set_u32(kGObj + 0x2C, kFighter);
    f.set_u32(kOtherGObj + 0x2C, kOther);
    f.set_u32(kFighter, kGObj);
    f.set_u32(kOther, kOtherGObj);
  }
  // Widening a single to a double is exact, so expectations can be compared with EXPECT_EQ. A
  // decimal such as 0.4f must be widened from its f32 as well, since the double 0.4 is a different
  // value.
  f64 f32_at(u32 addr) { return ppc::single_to_double(rt::read32(f.cpu(), addr)); }
  u32 word(u32 addr) { return rt::read32(f.cpu(), addr); }
  // Fills the integer registers from r3 upwards, so the second argument lands in r4. Float
  // arguments must be put in the fpr registers beforehand, and the write log is dropped; tests
  // that need the log set r3 themselves and use f.call.
  void call(u32 addr, std::vector<u32> args) {
    for (u32 i = 0; i < args.size(); ++i) f.cpu().regs.gpr[3 + i] = args[i];
    f.call(addr);
  }
  testing::PortFixture f;
};

// Walks the manifest rather than the function table, so a listed function without a port stops the
// test with its name. A function absent from the manifest would slip through that loop; the fixed
// total of 146 at the end catches it.
TEST(HitDetectionRegistration, EveryFunctionOfTheSixUnitsIsAPortWithItsReturnKind) {
  testing::PortFixture f;
  for (const char* unit : kUnits) f.register_unit(unit);
  const testing::Manifest manifest = testing::read_manifest(KORV_SOURCE_DIR "/data");
  u32 ported = 0;
  for (const auto& [addr, fn] : manifest.functions) {
    bool mine = false;
    for (const char* unit : kUnits) mine = mine || fn.unit == unit;
    if (!mine) continue;
    const auto table = f.cpu().fn_table.borrow();
    const rt::FnEntry* entry = table->find(addr);
    ASSERT_NE(entry, nullptr) << fn.name;
    // The return kind is dereferenced without a check, so the manifest must give one for each
    // function of these units.
    EXPECT_EQ(u32(entry->kind), u32(*fn.return_kind)) << fn.name;
    ++ported;
  }
  // Every function the tables of the Parts list for these units.
  EXPECT_EQ(ported, 6u + 59u + 3u + 7u + 70u + 1u);
}

// The steps run on one fighter without a reset, so each row states the fields after all calls up
// to that one. Reordering the rows changes their expected values.
TEST_F(HitDetectionSmoke, RepeatHitTrackerCountsOneVictimAndStartsThePush) {
  f.set_u32(kCommon + 0x4C4, 3);
  // Wider than the 16-bit countdown on purpose of the check: only the low half, 0x5678, may arrive
  // at +0x2092.
  f.set_u32(kCommon + 0x4D8, 0x12345678);
  struct Step {
    u32 victim, attack;
    u32 last, count, countdown, tracked;
  };
  // With the limit of 3 at +0x4C4, the count goes 1, 2, 3 and the countdown is loaded on reaching
  // 3. A different attack from the tracked victim sets the count to 0, not 1, and leaves the
  // running countdown alone.
  const Step steps[] = {
      {kGObj, 7, 0, 0, 0, 0},                // itself: nothing
      {kOtherGObj, 7, 7, 1, 0, kOtherGObj},  // first hit tracks the victim
      {kOtherGObj, 7, 7, 2, 0, kOtherGObj},
      {kOtherGObj, 7, 7, 3, 0x5678, kOtherGObj},  // the third starts the countdown
      {kOtherGObj, 9, 9, 0, 0x5678, kOtherGObj},  // another attack resets to 0
      {0x80560000, 9, 9, 0, 0x5678, kOtherGObj},  // another victim is ignored
  };
  for (const Step& s : steps) {
    call(0x800763C0, {kGObj, s.victim, s.attack});
    EXPECT_EQ(word(kFighter + 0x208C), s.last);
    EXPECT_EQ(rt::read16(f.cpu(), kFighter + 0x2090), s.count);
    EXPECT_EQ(rt::read16(f.cpu(), kFighter + 0x2092), s.countdown);
    EXPECT_EQ(word(kFighter + 0x2094), s.tracked);
  }
}

// The fighter faces -1 and the push distance is 2, on a normal of (0, 1). The attacker moves
// against its facing, so x goes from 10 to 12, while the countdown drops from 2 to 1.
TEST_F(HitDetectionSmoke, PushMovesAGroundedAttackerAlongFlatGround) {
  f.set_u16(kFighter + 0x2092, 2);
  f.set_u16(kFighter + 0x2090, 1);
  f.set_u32(kCommon + 0x4C8, 5);
  f.set_f32(kCommon + 0x4D0, 2.0f);
  f.set_f32(kFighter + 0x2C, -1.0f);
  f.set_f32(kFighter + 0x844, 0.0f);
  f.set_f32(kFighter + 0x848, 1.0f);
  f.set_f32(kFighter + 0xB0, 10.0f);
  f.set_f32(kFighter + 0xB4, 5.0f);
  f.cpu().regs.gpr[3] = kGObj;
  const mem::WriteLog log = f.call(0x80076528);
  EXPECT_EQ(rt::read16(f.cpu(), kFighter + 0x2092), 1u);
  EXPECT_EQ(f32_at(kFighter + 0xB0), 12.0);
  EXPECT_EQ(f32_at(kFighter + 0xB4), 5.0);
  // The y coordinate is stored although its value stays 5, so the store count is three and not
  // two.
  EXPECT_EQ(testing::store_texts(log).size(), 3u);  // countdown, x, y
}

// One contact that meets the conditions, then the same fighter with its permission bit cleared.
// The callee that starts the jump is a stub, so the test checks what is handed to it rather than
// the resulting motion.
TEST_F(HitDetectionSmoke, WallJumpStartsFromANewContactWithTheStickAway) {
  f.stub(0x800567C0, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 0; });  // mpGetSpeed: still wall
  f.stub(0x800C1E64);
  plant_bl_calls(f, 0x8008169C, {0x800567C0, 0x800C1E64});
  f.set_u8(kFighter + 0x2224, 0x01);
  f.set_u32(kFighter + 0x824, 0x20);
  f.set_u32(kFighter + 0x850, 42);
  f.set_u8(kFighter + 0x210C, 0xFE);
  f.set_f32(kFighter + 0x7A4, 1.0f);
  f.set_f32(kFighter + 0x7A8, 2.0f);
  f.set_f32(kFighter + 0xB0, 10.0f);
  f.set_f32(kFighter + 0xB4, 20.0f);
  f.set_f32(kFighter + 0xC8, 3.0f);
  f.set_f32(kFighter + 0x258, 1.0f);
  f.set_f32(kFighter + 0x620, -0.9f);
  f.set_u8(kFighter + 0x670, 2);
  f.set_u8(kFighter + 0x1969, 3);
  f.set_f32(kCommon + 0x768, 5.0f);
  f.set_f32(kCommon + 0x76C, 0.7f);
  f.set_f32(kCommon + 0x770, 4.0f);
  f.set_u32(kCommon + 0x774, 77);
  call(0x8008169C, {kGObj});
  EXPECT_EQ(f.cpu().regs.gpr[3], 1u);
  const auto speed = f.calls_to(0x800567C0);
  ASSERT_EQ(speed.size(), 1u);
  EXPECT_EQ(speed[0].arg(3), 42u);
  const auto jump = f.calls_to(0x800C1E64);
  ASSERT_EQ(jump.size(), 1u);
  EXPECT_EQ(jump[0].arg(3), kGObj);
  EXPECT_EQ(jump[0].arg(4), 0xCBu);
  EXPECT_EQ(jump[0].arg(5), 77u);
  // The callee receives the counter at +0x1969 as it was before this jump, 3, and the field holds
  // 4 afterwards. Incrementing before the call would pass 4.
  EXPECT_EQ(jump[0].arg(6), 3u);
  EXPECT_EQ(jump[0].farg(1), 1.0);
  EXPECT_EQ(rt::read8(f.cpu(), kFighter + 0x210C), 0xFEu);
  EXPECT_EQ(rt::read8(f.cpu(), kFighter + 0x1969), 4u);

  f.set_u8(kFighter + 0x2224, 0x00);  // a kind that cannot wall jump
  f.cpu().regs.gpr[3] = kGObj;
  const mem::WriteLog log = f.call(0x8008169C);
  EXPECT_EQ(f.cpu().regs.gpr[3], 0u);
  // Store texts begin with the address, and rfind at position 0 is a prefix test. The prefix 8050
  // covers the whole fighter record, so a refused wall jump must leave it unwritten while stores
  // elsewhere, such as on the stack, are allowed.
  for (const std::string& store : testing::store_texts(log)) EXPECT_NE(store.rfind("8050", 0), 0u) << store;
}

// The collision record sits inside the fighter at +0x6F0. Its position at +4 moves to +0x1C as the
// previous one, and the fighter's position at +0xB0 takes its place: 1, 2, 3 move back and 4, 5, 6
// come in.
TEST_F(HitDetectionSmoke, CollisionStepHandsThePositionOverAndBackAndLandsWithoutAnItem) {
  u32 item_result = 0;
  f.stub(0x800471F8, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 1; });
  // Captured by reference, so setting item_result later changes the stub's answer without
  // installing it again. An answer of 1 turns the landing result from 1 to 0 even though the
  // collision stub still reports 1.
  f.stub(0x80081A00, [&](rt::Cpu& cpu) { cpu.regs.gpr[3] = item_result; });
  plant_bl_calls(f, 0x80081D0C, {0x800471F8, 0x80081A00});
  for (u32 i = 0; i < 3; ++i) {
    f.set_f32(kFighter + 0x6F0 + 4 + 4 * i, f32(1 + i));
    f.set_f32(kFighter + 0xB0 + 4 * i, f32(4 + i));
  }
  call(0x80081D0C, {kGObj});
  EXPECT_EQ(f.cpu().regs.gpr[3], 1u);
  for (u32 i = 0; i < 3; ++i) {
    EXPECT_EQ(f32_at(kFighter + 0x6F0 + 0x1C + 4 * i), f64(1 + i));
    EXPECT_EQ(f32_at(kFighter + 0x6F0 + 4 + 4 * i), f64(4 + i));
  }
  EXPECT_EQ(f.calls_to(0x800471F8)[0].arg(3), kFighter + 0x6F0);
  item_result = 1;
  call(0x80081D0C, {kGObj});
  EXPECT_EQ(f.cpu().regs.gpr[3], 0u);
}

// With the input 1 to 6, the third and fifth values trade places and change sign: 3 and 5 become
// -5 and -3. The other four are copied as they are.
TEST_F(HitDetectionSmoke, BoxMirrorSwapsAndNegatesTheSideXForALeftFacing) {
  const u32 src = kScratch;
  const u32 dst = kScratch + 0x40;
  for (u32 i = 0; i < 6; ++i) f.set_f32(src + 4 * i, f32(i + 1));
  f.cpu().regs.fpr[1] = {-1.0, -1.0};
  f.cpu().regs.gpr[3] = dst;
  f.cpu().regs.gpr[4] = src;
  const mem::WriteLog log = f.call(0x80082838);
  EXPECT_EQ(f.cpu().regs.gpr[3], dst);
  const f64 expected[] = {1, 2, -5, 4, -3, 6};
  for (u32 i = 0; i < 6; ++i) EXPECT_EQ(f32_at(dst + 4 * i), expected[i]) << i;
  const std::vector<std::string> stores = testing::store_texts(log);
  ASSERT_EQ(stores.size(), 6u);
  // The order of the last two stores is checked as well as the values, because the write log keeps
  // it. With dst at 0x80550040, the fifth value is written to 80550050 before the third to
  // 80550048.
  EXPECT_EQ(stores[4].substr(0, 8), "80550050");  // +0x10 before +0x8
  EXPECT_EQ(stores[5].substr(0, 8), "80550048");
  // For a zero direction the function returns src and writes nothing. A caller therefore has to
  // use the returned pointer, since dst may not have been filled.
  f.cpu().regs.fpr[1] = {0.0, 0.0};
  f.cpu().regs.gpr[3] = dst;
  f.cpu().regs.gpr[4] = src;
  const mem::WriteLog none = f.call(0x80082838);
  EXPECT_EQ(f.cpu().regs.gpr[3], src);
  EXPECT_TRUE(testing::store_texts(none).empty());
}

// The stick is tested before the ledge: at -0.5 against a threshold of 0.5 the occupancy callee at
// 0x80082E3C is not even asked. At -0.25 it is asked, answers 0, and the catch goes ahead with the
// byte from +0x0C as the argument.
TEST_F(HitDetectionSmoke, LedgeCatchIsRefusedWithTheStickDownAndTakenOnAFreeLedge) {
  f.stub(0x80082E3C, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 0; });
  f.stub(0x80040048);
  f.stub(0x80081370);
  plant_bl_calls(f, 0x80081298, {0x80082E3C, 0x8003FFDC, 0x80040048, 0x80081370});
  f.set_f32(kCommon + 0x480, 0.5f);
  f.set_u32(kFighter + 0x824, 0x01000000);
  f.set_u8(kFighter + 0x0C, 2);
  f.set_f32(kFighter + 0x624, -0.5f);  // exactly the threshold down
  call(0x80081298, {kGObj});
  EXPECT_EQ(f.cpu().regs.gpr[3], 0u);
  EXPECT_TRUE(f.calls_to(0x80082E3C).empty());
  f.set_f32(kFighter + 0x624, -0.25f);
  call(0x80081298, {kGObj});
  EXPECT_EQ(f.cpu().regs.gpr[3], 1u);
  ASSERT_EQ(f.calls_to(0x80040048).size(), 1u);
  EXPECT_EQ(f.calls_to(0x80040048)[0].arg(3), 2u);
  EXPECT_EQ(f.calls_to(0x80081370)[0].arg(3), kGObj);
}

// The value goes into bits 6 to 8 of the halfword. For 4, clearing them gives 0xFE3F and adding 4
// << 6 = 0x100 gives 0xFF3F; for 0xF8 the low three bits are 0, so the field is just cleared.
TEST_F(HitDetectionSmoke, AlignmentSwitchesTakeTheLowThreeBitsAndResetTheTilt) {
  f.stub(0x8007592C);
  plant_bl_calls(f, 0x8008A1B8, {0x8007592C});
  struct Case {
    u32 value;
    u16 halfword;
    size_t resets;
  };
  // The resets column is a running total, as recorded calls are not cleared between cases. Values
  // 0 and 3 each add a reset and 4 adds none, hence 1, 1, 2.
  for (const Case c : {Case{0xF8, 0xFE3F, 1}, Case{4, 0xFF3F, 1}, Case{3, 0xFEFF, 2}}) {
    // Starting from all ones shows that the neighbouring bits survive the insertion.
    f.set_u16(kFighter + 0x221C, 0xFFFF);
    call(0x8008A1B8, {kGObj, c.value});
    EXPECT_EQ(rt::read16(f.cpu(), kFighter + 0x221C), c.halfword) << c.value;
    EXPECT_EQ(f.calls_to(0x8007592C).size(), c.resets) << c.value;
  }
  EXPECT_EQ(f.calls_to(0x8007592C)[0].arg(4), 0u);
  EXPECT_EQ(f.calls_to(0x8007592C)[0].farg(1), 0.0);
}

TEST_F(HitDetectionSmoke, DamageIntakeGoesThroughTheArmourFirst) {
  struct Case {
    bool armour;
    f32 pool, damage;
    u32 result;
    f32 pool_after, damage_after, sum_after;
    u32 largest_after;
  };
  // A pool of 10 absorbs 4 and nothing is taken. A pool of 3 goes to -1, so 1 is left over and
  // added to the sum, yet the largest hit records the full 4. Without armour, 0.4 is summed as it
  // is but counts as 1 for the largest hit.
  const Case cases[] = {
      {true, 10.0f, 4.0f, 0, 6.0f, 4.0f, 0.0f, 0},
      {true, 3.0f, 4.0f, 1, -1.0f, 1.0f, 1.0f, 4},
      {false, 0.0f, 0.4f, 1, 0.0f, 0.4f, 0.4f, 1},
  };
  for (const Case& c : cases) {
    f.set_u8(kFighter + 0x221C, c.armour ? 0x08 : 0x00);
    f.set_f32(kFighter + 0x1834, c.pool);
    f.set_f32(kFighter + 0x1838, 0.0f);
    f.set_u32(kFighter + 0x183C, 0);
    // The damage is passed by address and reduced in place, so the same word is input and output
    // and must be rewritten for each case.
    f.set_f32(kScratch, c.damage);
    call(0x80076640, {kFighter, kScratch});
    EXPECT_EQ(f.cpu().regs.gpr[3], c.result) << c.pool;
    EXPECT_EQ(f32_at(kFighter + 0x1834), f64(c.pool_after)) << c.pool;
    EXPECT_EQ(f32_at(kScratch), f64(c.damage_after)) << c.pool;
    EXPECT_EQ(f32_at(kFighter + 0x1838), f64(c.sum_after)) << c.pool;
    EXPECT_EQ(word(kFighter + 0x183C), c.largest_after) << c.pool;
  }
}

// With 20 entries already counted, the call reports that number and asserts. The stubs return
// normally here, and the counter must still be 20 afterwards, so no entry is claimed once the log
// is full.
TEST_F(HitDetectionSmoke, AFullFirstLogRefusesTheEntryWithItsReport) {
  f.stub(0x803456A8);
  f.stub(0x80388220);
  plant_bl_calls(f, 0x80076764, {0x803456A8, 0x80388220});
  f.set_u32(0x804D6558, 20);
  call(0x80076764, {3, 1, 0, kScratch, kFighter, kFighter + 0x11A0});
  ASSERT_EQ(f.calls_to(0x803456A8).size(), 1u);
  EXPECT_EQ(f.calls_to(0x803456A8)[0].arg(3), 0x803C0C80u);
  EXPECT_EQ(f.calls_to(0x803456A8)[0].arg(4), 20u);
  ASSERT_EQ(f.calls_to(0x80388220).size(), 1u);
  EXPECT_EQ(f.calls_to(0x80388220)[0].arg(4), 249u);
  EXPECT_EQ(word(0x804D6558), 20u);
}

TEST_F(HitDetectionSmoke, KnockbackFollowsTheFormulaAndItsLimit) {
  const u32 capsule = kScratch;
  f.set_f32(kCommon + 0xF4, 1.0f);
  f.set_f32(kCommon + 0xF8, 2.0f);
  f.set_f32(kCommon + 0x110, 0.25f);
  f.set_f32(kCommon + 0x114, 0.5f);
  f.set_f32(kCommon + 0x11C, 2.0f);
  f.set_f32(kCommon + 0x120, 1.0f);
  f.set_f32(kFighter + 0x198, 1.0f);
  f.set_f32(kFighter + 0x1830, 10.9f);  // counts as 10
  f.set_f32(kFighter + 0x1838, 2.0f);
  f.set_u32(capsule + 0x24, 100);
  f.set_u32(capsule + 0x28, 0);
  f.set_u32(capsule + 0x2C, 5);
  // The same inputs are run twice with a different limit at +0x108. They yield 48, which passes
  // under 100 and is cut to 40 by the second limit. The result comes back in f1 and is compared
  // exactly.
  for (const auto& [limit, expected] : {std::pair{100.0f, 48.0}, std::pair{40.0f, 40.0}}) {
    f.set_f32(kCommon + 0x108, limit);
    call(0x80079EA8, {kFighter, capsule, 3});
    EXPECT_EQ(f.cpu().regs.fpr[1].ps0, expected) << limit;
  }
}

// The flag bit at +0x221D counts as state 1. Beside a 2 at +0x198C the answer is 2; once that word
// is cleared, the flag alone gives 1.
TEST_F(HitDetectionSmoke, FighterHurtStateIsTheLargestOfItsSources) {
  f.set_u8(kFighter + 0x221D, 0x02);
  f.set_u32(kFighter + 0x1988, 0);
  f.set_u32(kFighter + 0x198C, 2);
  call(0x8007B868, {kGObj});
  EXPECT_EQ(f.cpu().regs.gpr[3], 2u);
  f.set_u32(kFighter + 0x198C, 0);
  call(0x8007B868, {kGObj});
  EXPECT_EQ(f.cpu().regs.gpr[3], 1u);
}

TEST_F(HitDetectionSmoke, ShieldBubbleSetUpClearsItsOptionsAndPinsItToThePart) {
  const u32 parts = kScratch;
  const u32 desc = kScratch + 0x100;
  f.set_u32(kFighter + 0x5E8, parts);
  // Part entries are 16 bytes each, with the joint pointer in the first word. The description's
  // first word selects part 3, so the pointer is read at parts + 48 and ends up at +0x19C0.
  f.set_u32(parts + 3 * 16, 0x80570000);
  f.set_u32(desc, 3);
  f.set_f32(desc + 0x10, 7.5f);
  f.set_f32(desc + 4, 1.0f);
  f.set_u8(kFighter + 0x221B, 0x7F);
  call(0x8007B1B8, {kGObj, desc, 0x80123450});
  // From 0x7F, the top bit is set, the four bits below it are cleared and the low three are kept:
  // 0x80 | 0x07 = 0x87.
  EXPECT_EQ(rt::read8(f.cpu(), kFighter + 0x221B), 0x87u);
  EXPECT_EQ(word(kFighter + 0x21C4), 0x80123450u);
  EXPECT_EQ(word(kFighter + 0x19C0), 0x80570000u);
  EXPECT_EQ(f32_at(kFighter + 0x19E0), 7.5);
  EXPECT_EQ(f32_at(kFighter + 0x19D4), 1.0);
}

// Runs one log entry through to the damage record with the calls out of these units stubbed. The
// source fields mostly hold different numbers, so a field copied from the wrong place shows up as
// a wrong value.
TEST_F(HitDetectionSmoke, HitApplicationTurnsAKindThreeEntryIntoTheDamageRecord) {
  f.set_f32(0x804D82E0, 0.0f);
  f.set_f32(0x804D82EC, 1.0f);
  f.set_f32(0x804D82F0, -1.0f);
  f.set_f32(0x804D8314, 0.01f);
  f.set_f64(0x804D82F8, 4503601774854144.0);
  f.set_f64(0x804D8308, 4503599627370496.0);
  // High enough that the limit does not touch the expected knockback of 10.
  f.set_f32(kCommon + 0x108, 1000.0f);
  f.stub(0x800339E0, [](rt::Cpu& cpu) { cpu.regs.fpr[1] = {1.0, 1.0}; });  // defense ratio
  f.stub(0x8016B248, [](rt::Cpu& cpu) { cpu.regs.fpr[1] = {1.0, 1.0}; });  // match factor
  // Stands in for the routine that fills a hit capsule on the caller's stack. It must clear the
  // whole 0x40 bytes, as leftovers in the growth words at +0x24 and +0x28 would change the
  // knockback; +0x2C alone then gives 10.
  f.stub(0x80008D30, [](rt::Cpu& cpu) {
    const u32 buffer = cpu.regs.gpr[3];
    for (u32 k = 0; k < 0x40; k += 4) rt::write32(cpu, buffer + k, 0);
    rt::write32(cpu, buffer + 0x2C, 10);  // base knockback only
  });
  f.stub(0x80038144);
  // The order of this list sets the return addresses checked at the end. The calls lie one word
  // apart from the function's start, so the second returns at offset 8 and the third at 12.
  plant_bl_calls(f, 0x8007A06C, {0x80008D30, 0x800339E0, 0x8016B248, 0x8007861C});
  plant_bl_calls(f, 0x8007861C, {0x80038144});
  const u32 log = kScratch;
  const u32 desc = kScratch + 0x100;
  const u32 hurt = kScratch + 0x200;
  // The record lies inside the fighter, so the function gets two addresses into the same memory.
  const u32 record = kFighter + 0x1844;
  f.set_u32(log + 0x00, 3);
  f.set_u32(log + 0x04, 77);
  f.set_u32(log + 0x0C, desc);
  f.set_u32(log + 0x10, hurt);
  f.set_f32(log + 0x14, 1.0f);
  f.set_f32(log + 0x18, 2.0f);
  f.set_f32(log + 0x1C, 3.0f);
  f.set_f32(log + 0x20, 7.0f);
  f.set_u32(desc + 0x08, 45);
  f.set_u32(desc + 0x18, 5);
  f.set_u32(hurt + 0x44, 2);
  f.set_f32(kFighter + 0x2C, -1.0f);
  call(0x8007A06C, {kGObj, record, log, 1, 1});
  EXPECT_EQ(f32_at(record + 0x00), -1.0);  // the fighter's own facing
  EXPECT_EQ(word(record + 0x04), 45u);
  EXPECT_EQ(word(record + 0x08), 2u);
  EXPECT_EQ(f32_at(record + 0x0C), 10.0);
  EXPECT_EQ(f32_at(record + 0x14), 2.0);
  EXPECT_EQ(word(record + 0x1C), 5u);
  EXPECT_EQ(word(record + 0x20), 0u);
  EXPECT_EQ(f32_at(record + 0x28), 7.0);
  const auto stats = f.calls_to(0x80038144);
  ASSERT_EQ(stats.size(), 1u);
  EXPECT_EQ(stats[0].arg(3), 0u);  // no attacking fighter
  EXPECT_EQ(stats[0].arg(4), kGObj);
  EXPECT_EQ(stats[0].arg(8), 0u);  // the record's region word is not 0
  EXPECT_EQ(stats[0].arg(9), 0u);  // the previous slot
  // The entry's first two words, 3 and 77, are also kept in the fighter outside the fields checked
  // through record.
  EXPECT_EQ(word(kFighter + 0x18CC), 3u);
  EXPECT_EQ(word(kFighter + 0x18D0), 77u);
  // Each call of a callee called from several sites returns where its own site does.
  EXPECT_EQ(testing::return_offsets(f, 0x8007A06Cu, 0x800339E0u), (std::vector<u32>{8}));
  EXPECT_EQ(testing::return_offsets(f, 0x8007A06Cu, 0x8016B248u), (std::vector<u32>{12}));
}

}  // namespace
}  // namespace korv::game::hit_detection_smoke_test
