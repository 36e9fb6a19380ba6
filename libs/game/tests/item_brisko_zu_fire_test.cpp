// The fire bolt and the fire pillar it leaves, on the port fixture: the two
// spawn descriptors and what each call is handed, the failed spawns, the
// bolt's life, stage contact, the pillar it leaves on a hit (the raised
// point on the frame), the shield bounce's negated angle and the joint
// assertions; the pillar's shrinking scale, its end, its fall and landing,
// and the damage that shortens its life.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <vector>

#include "item_kind_port.h"

namespace korv::game::item_brisko_zu_fire_test {
namespace item_brisko_zu_fire_test {
namespace {

// Runs the bolt's and the pillar's functions one at a time on preset guest memory and checks the
// result, the calls made and the stores left behind. The fixture stubs the neighbouring functions,
// some with fixed answers, and the tests read the recorded arguments from those stubs.
// BriskoFireBolt also stubs the pillar's spawn, so a hit is checked at the moment it asks for a
// pillar. BriskoFirePillar registers the pillar's unit instead, and its spawn runs for real. Both
// fixtures use one item, one root joint and one attribute block, so a test that changes a value
// there changes it for all later calls in that test.
constexpr u32 kGObj = 0x80600000, kItem = 0x80610000, kRoot = 0x80620000, kKindData = 0x80630000;
constexpr u32 kAttrs = 0x80640000, kCommon = 0x80650000, kOwner = 0x80690000, kVecA = 0x806A0000;
constexpr u32 kVecB = 0x806A0100, kNewGObj = 0x80680000;

constexpr u32 kDb = 0x80225DD8, kSpawn = 0x80268B18, kEnterState = 0x80268E5C, kCollBox = 0x8026BB68;
constexpr u32 kForget = 0x8026B894, kStageStep = 0x8026E058, kLanding = 0x8026E414, kGravity = 0x80272860;
constexpr u32 kReflect = 0x80273030, kBounce = 0x80273078, kSetLife = 0x80275158, kMarkSub = 0x803732E8;
constexpr u32 kAssert = 0x80388220, kLandingStop = 0x80273454;

constexpr u32 kFireSpawn = 0x802AA054, kFireStart = 0x802AA1D8, kFireAnim = 0x802AA22C, kFireColl = 0x802AA264;
constexpr u32 kFireDmgDealt = 0x802AA284, kFireClanked = 0x802AA2E8, kFireAbsorbed = 0x802AA34C;
constexpr u32 kFireHitShield = 0x802AA354, kFireReflected = 0x802AA35C, kFireBounced = 0x802AA37C;
constexpr u32 kFireEvtUnk = 0x802AA474;
constexpr u32 kPillarSpawn = 0x802AA494, kPillarStart = 0x802AA55C, kPillarAnim = 0x802AA5B0;
constexpr u32 kPillarPhys = 0x802AA6D4, kPillarColl = 0x802AA714, kPillarDamage = 0x802AA75C;
constexpr u32 kPillarEvtUnk = 0x802AA7C4;

constexpr u32 kLife = 0xD44;
constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

u32 bits(f32 v) { return std::bit_cast<u32>(v); }

struct BriskoFireBolt : ::testing::Test, item_kind_port::KindPort {
  explicit BriskoFireBolt(bool with_pillar = false) {
    // The existing object and the one the spawn returns lead to the same item and root joint, so
    // what a spawn writes through kNewGObj is read back at kItem and kRoot.
    for (const u32 g : {kGObj, kNewGObj}) {
      f.set_u32(g + 0x28, kRoot);
      f.set_u32(g + 0x2C, kItem);
    }
    f.set_u32(kItem + 0xC4, kKindData);
    f.set_u32(kKindData + 4, kAttrs);
    f.set_u32(kItem + 0xCC, kCommon);
    f.set_u32(kItem + 0x518, kOwner);
    f.set_f32(kItem + 0x2C, -1.0f);
    // Both kinds read this one block. The first value is the starting life of each. The second is
    // the height a bolt's hit adds to y, but the pillar takes it as its damage factor. The third
    // is the part of the pillar's scale that does not depend on its life.
    f.set_f32(kAttrs, 45.0f);
    f.set_f32(kAttrs + 4, 2.75f);
    f.set_f32(kAttrs + 8, 0.3f);
    // The first two values are handed to the gravity call by the pillar's physics; the one at 0x60
    // multiplies the pillar's scale.
    f.set_f32(kCommon + 0x10, 0.125f);
    f.set_f32(kCommon + 0x14, 3.5f);
    f.set_f32(kCommon + 0x60, 1.25f);
    // The descriptor lies in the caller's stack frame, so its 0x48 bytes are copied as 18 words
    // while the call is running. A test sets spawned to 0 to play a failed spawn.
    f.stub(kSpawn, [this](rt::Cpu& c) {
      desc.clear();
      for (u32 k = 0; k < 0x48; k += 4) desc.push_back(rt::read32(c, c.regs.gpr[3] + k));
      c.regs.gpr[3] = spawned;
    });
    // Writes three recognisable words through the pointer in r4, so the test can tell that the
    // descriptor's words 5 to 7 come from this call.
    f.stub(kCollBox, [](rt::Cpu& c) {
      for (u32 k = 0; k < 3; ++k) rt::write32(c, c.regs.gpr[4] + 4 * k, 0x41000000 + k);
    });
    // With the pillar's unit registered this address must reach the real function, so the stub is
    // set for the bolt alone. It reads the point during the call because r5 points into the
    // caller's frame.
    if (!with_pillar)
      f.stub(kPillarSpawn, [this](rt::Cpu& c) {
        for (u32 k = 0; k < 3; ++k) pillar_point[k] = std::bit_cast<f32>(rt::read32(c, c.regs.gpr[5] + 4 * k));
      });
    // The answers are distinct values, so a callback that passes its callee's result on can be
    // told from one that returns its own. The landing answers 1 while the pillar's collision
    // callback must still return 0.
    answer(kStageStep, 0x80);
    answer(kLanding, 1);
    answer(kReflect, 0);
    answer(kBounce, 0x44);
    for (const u32 callee : {kDb, kEnterState, kForget, kGravity, kSetLife, kMarkSub, kAssert}) f.stub(callee);
    f.register_unit("vantor/it/kinds/itbriskozufire");
    if (with_pillar) f.register_unit("vantor/it/kinds/itbriskozufirepillar");
  }
  std::vector<u32> desc;  // the descriptor's words as the spawn saw them
  u32 spawned = kNewGObj;
  f32 pillar_point[3] = {};
};

struct BriskoFirePillar : BriskoFireBolt {
  BriskoFirePillar() : BriskoFireBolt(true) {}
};

TEST_F(BriskoFireBolt, SpawnFillsTheDescriptorAndTurnsTheModel) {
  // The spawn's frame is 0x98 bytes and the descriptor starts 0x28 into it. Knowing the address
  // lets the test fill the descriptor before the call and see which bytes the function leaves as
  // they were.
  const u32 sp = testing::kStackTop - 0x98, d = sp + 0x28;
  f.set_u32(d + 0x0C, 0xC0C0C0C0);
  f.set_u32(d + 0x10, 0xD0D0D0D0);
  f.set_u8(d + 0x44, 0x33);
  f.set_u16(d + 0x3E, 0xBEEF);
  for (u32 k = 0; k < 3; ++k) {
    f.set_f32(kVecA + 4 * k, 1.5f + f32(k));
    f.set_f32(kVecB + 4 * k, -4.0f - f32(k));
  }
  f.set_u32(kRoot + 0x14, 0);
  f.cpu().regs.gpr[5] = kVecB;
  f.cpu().regs.fpr[1] = {-1.0, -1.0};
  // 0.1 has no exact binary form, so the double and its single differ. The joint must end up with
  // the bits of 0.1f.
  f.cpu().regs.fpr[2] = {0.1, 0.1};  // rounded to single on the way
  call(kFireSpawn, {kCollBox, kSpawn, kDb, kMarkSub}, kOwner, kVecA);
  // The state change and the life are not named in the list above but do occur, between the kDb
  // call and the joint's marking. They are the same pair that kFireStart makes when it is called
  // directly.
  EXPECT_EQ(targets(), (std::vector<u32>{kCollBox, kSpawn, kDb, kEnterState, kSetLife, kMarkSub}));
  const testing::StubCall box = f.calls_to(kCollBox)[0];
  EXPECT_EQ(box.arg(3), kOwner);
  EXPECT_EQ(box.arg(4), d + 0x14);
  EXPECT_EQ(f.calls_to(kSpawn)[0].arg(3), d);
  ASSERT_EQ(desc.size(), 18u);
  EXPECT_EQ(desc[0], kOwner);
  EXPECT_EQ(desc[1], kOwner);
  EXPECT_EQ(desc[2], 66u);
  // Words 3 and 4 still hold the test's filler, which shows that the spawn does not write them.
  EXPECT_EQ(desc[3], 0xC0C0C0C0u);
  EXPECT_EQ(desc[4], 0xD0D0D0D0u);
  for (u32 k = 0; k < 3; ++k) EXPECT_EQ(desc[5 + k], 0x41000000 + k);  // from the collision box
  EXPECT_EQ(desc[8], bits(1.5f));
  EXPECT_EQ(desc[9], bits(2.5f));
  // The z of the position copy is zeroed: the caller passes 3.5 there and the descriptor gets 0.
  EXPECT_EQ(desc[10], 0u);
  for (u32 k = 0; k < 3; ++k) EXPECT_EQ(desc[11 + k], bits(-4.0f - f32(k)));
  EXPECT_EQ(desc[14], bits(-1.0f));
  // The halfword at 0x3C is cleared and the one at 0x3E is not touched, so the filler 0xBEEF
  // survives in the lower half.
  EXPECT_EQ(desc[15], 0x0000BEEFu);
  EXPECT_EQ(desc[16], 0u);
  // Only the top bit of the byte is set and the other bits stay: 0x33 with 0x80 added gives 0xB3.
  EXPECT_EQ(desc[17] >> 24, 0xB3u);
  EXPECT_EQ(f32_at(kVecA + 8), 3.5f);  // the caller's vector is left alone
  const testing::StubCall db = f.calls_to(kDb)[0];
  EXPECT_EQ(db.arg(3), kNewGObj);
  EXPECT_EQ(db.arg(4), kOwner);
  const testing::StubCall state = f.calls_to(kEnterState)[0];
  EXPECT_EQ(state.arg(3), kNewGObj);
  EXPECT_EQ(state.arg(4), 0u);
  EXPECT_EQ(state.arg(5), 2u);
  EXPECT_EQ(f.calls_to(kSetLife)[0].farg(1), 45.0);
  EXPECT_EQ(u32_at(kRoot + 0x24), bits(0.1f));
  EXPECT_EQ(f.calls_to(kMarkSub)[0].arg(3), kRoot);
  std::vector<u32> fields;
  // Keeps the offsets outside the copied vectors, except 0x28, which is the position's z. It
  // appears twice because the copy stores it first and the zero then replaces it; in the other
  // order the old z would remain.
  for (const u32 o : stores_within(d, 0x48))
    if (o == 0x08 || o == 0x28 || o >= 0x38 || o <= 0x04) fields.push_back(o);  // the copy, then its z
  EXPECT_EQ(fields, (std::vector<u32>{0x08, 0x28, 0x28, 0x38, 0x3C, 0x00, 0x04, 0x44, 0x40}));
}

TEST_F(BriskoFireBolt, FailedSpawnStopsAfterTheSpawn) {
  // A null object must end the function at once, since the later steps would read the item and the
  // joint through it.
  spawned = 0;
  f.cpu().regs.gpr[5] = kVecB;
  call(kFireSpawn, {kCollBox, kSpawn, kDb, kMarkSub}, kOwner, kVecA);
  EXPECT_EQ(targets(), (std::vector<u32>{kCollBox, kSpawn}));
}

TEST_F(BriskoFireBolt, SpawnWithoutARootJointAsserts) {
  f.set_u32(kNewGObj + 0x28, 0);
  f.cpu().regs.gpr[5] = kVecB;
  // The stub throws so that the run stops at the assertion; if it returned, the spawn would go on
  // to use a null joint.
  f.stub(kAssert, [](rt::Cpu&) { throw 681; });
  EXPECT_THROW(call(kFireSpawn, {kCollBox, kSpawn, kDb, kAssert, kAssert, kMarkSub}, kOwner, kVecA), int);
  const testing::StubCall a = f.calls_to(kAssert).at(0);
  EXPECT_EQ(a.arg(3), 0x804D53C8u);
  EXPECT_EQ(a.arg(4), 681u);
  EXPECT_EQ(a.arg(5), 0x804D53D0u);
}

TEST_F(BriskoFireBolt, SpawnOnAQuaternionJointAsserts) {
  // This bit marks a joint whose rotation is a quaternion, for which setting a single angle is
  // refused. The stub returns here, so the run goes on and the test can show that the assertion is
  // raised exactly once.
  f.set_u32(kRoot + 0x14, 0x00020000);
  f.cpu().regs.gpr[5] = kVecB;
  call(kFireSpawn, {kCollBox, kSpawn, kDb, kAssert, kAssert, kMarkSub}, kOwner, kVecA);
  const std::vector<testing::StubCall> a = f.calls_to(kAssert);
  ASSERT_EQ(a.size(), 1u);
  EXPECT_EQ(a[0].arg(4), 682u);
  EXPECT_EQ(a[0].arg(5), 0x803F6B38u);
}

TEST_F(BriskoFireBolt, LifeCountsDownAndEndsAtZero) {
  struct Case {
    f32 life, after;
    u32 result;
  };
  // The life is lowered first and tested afterwards, so 1.0 becomes 0.0 and ends the bolt in the
  // same frame, and 0.5 ends it at -0.5. The pillar tests before it lowers.
  const Case cases[] = {
      {2.0f, 1.0f, 0}, {1.0f, 0.0f, 1}, {0.5f, -0.5f, 1}, {1e-8f, 1e-8f - 1.0f, 1}, {-0.0f, -1.0f, 1}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.life);
    f.set_f32(kItem + kLife, k.life);
    EXPECT_EQ(call(kFireAnim, {}, kGObj), k.result);
    EXPECT_EQ(f32_at(kItem + kLife), k.after);
    EXPECT_TRUE(f.calls().empty());
  }
  // A life that is not a number fails the comparison with zero, so the bolt goes on living.
  f.set_f32(kItem + kLife, kNaN);
  EXPECT_EQ(call(kFireAnim, {}, kGObj), 0u);
}

TEST_F(BriskoFireBolt, StageContactAndTheSimpleSlots) {
  EXPECT_EQ(call(kFireColl, {kStageStep}, kGObj), 0x80u);
  expect_single_call(kStageStep, kGObj);
  EXPECT_EQ(call(kFireAbsorbed, {}, kGObj), 1u);
  EXPECT_EQ(call(kFireHitShield, {}, kGObj), 1u);
  // A new answer shows that the reflect callback returns what its callee gave, not a constant.
  answer(kReflect, 0x5);
  EXPECT_EQ(call(kFireReflected, {kReflect}, kGObj), 5u);
  expect_single_call(kReflect, kGObj);
  call(kFireEvtUnk, {kForget}, kGObj, kOwner);
  expect_single_call(kForget, kGObj, kOwner);
  call(kFireStart, {kEnterState, kSetLife}, kGObj);
  EXPECT_EQ(targets(), (std::vector<u32>{kEnterState, kSetLife}));
  EXPECT_EQ(f.calls_to(kSetLife)[0].farg(1), 45.0);
}

TEST_F(BriskoFireBolt, HitLeavesThePillarAtTheRaisedPoint) {
  // Dealing damage and clanking must have the same outcome: one pillar, and a result of 1 for the
  // bolt.
  for (const u32 fn : {kFireDmgDealt, kFireClanked}) {
    SCOPED_TRACE(fn);
    f.set_f32(kItem + 0x4C, 6.0f);
    f.set_f32(kItem + 0x50, 0.1f);
    f.set_f32(kItem + 0x54, 4.0f);
    EXPECT_EQ(call(fn, {kPillarSpawn}, kGObj), 1u);
    ASSERT_EQ(targets(), (std::vector<u32>{kPillarSpawn}));
    const testing::StubCall p = f.calls()[0];
    EXPECT_EQ(p.arg(3), kGObj);
    EXPECT_EQ(p.arg(4), kOwner);
    // The raised point is built in the callback's own 32-byte frame, at 0x10, so the item's
    // position is not changed.
    EXPECT_EQ(p.arg(5), testing::kStackTop - 32 + 0x10);
    EXPECT_EQ(p.farg(1), -1.0);
    EXPECT_EQ(pillar_point[0], 6.0f);
    EXPECT_EQ(pillar_point[1], 0.1f + 2.75f);
    EXPECT_EQ(pillar_point[2], 4.0f);
    EXPECT_EQ(f32_at(kItem + 0x50), 0.1f);  // the bolt itself stays
  }
}

TEST_F(BriskoFireBolt, ShieldBounceNegatesTheAngleEachTime) {
  f.set_f32(kRoot + 0x24, 0.625f);
  f.set_u32(kRoot + 0x14, 0);
  EXPECT_EQ(call(kFireBounced, {kAssert, kAssert, kAssert, kMarkSub, kBounce}, kGObj), 0x44u);
  EXPECT_EQ(f32_at(kRoot + 0x24), -0.625f);
  EXPECT_EQ(targets(), (std::vector<u32>{kMarkSub, kBounce}));
  EXPECT_EQ(f.calls_to(kBounce)[0].arg(3), kGObj);
  // A second bounce brings -0.625 back to 0.625, so the angle is negated from its current value
  // and not set from a stored one.
  call(kFireBounced, {kAssert, kAssert, kAssert, kMarkSub, kBounce}, kGObj);
  EXPECT_EQ(f32_at(kRoot + 0x24), 0.625f);
  // Without a root joint the read asserts first, on line 745.
  f.set_u32(kGObj + 0x28, 0);
  f.stub(kAssert, [](rt::Cpu&) { throw 745; });
  EXPECT_THROW(call(kFireBounced, {kAssert, kAssert, kAssert, kMarkSub, kBounce}, kGObj), int);
  const testing::StubCall a = f.calls_to(kAssert).at(0);
  EXPECT_EQ(a.arg(3), 0x804D53C8u);
  EXPECT_EQ(a.arg(4), 745u);
  EXPECT_EQ(a.arg(5), 0x804D53D0u);
  EXPECT_EQ(a.lr, kFireBounced + 4);  // the read's check, the first of three
  EXPECT_EQ(f.calls_to(kAssert).size(), 1u);
  // A quaternion joint passes the read and the write's null check, and stops
  // at the write's flag check (the third site) before the angle is stored.
  f.set_u32(kGObj + 0x28, kRoot);
  f.set_u32(kRoot + 0x14, 0x00020000);
  f.stub(kAssert, [](rt::Cpu&) { throw 682; });
  EXPECT_THROW(call(kFireBounced, {kAssert, kAssert, kAssert, kMarkSub, kBounce}, kGObj), int);
  ASSERT_EQ(targets(), (std::vector<u32>{kAssert}));
  const testing::StubCall q = f.calls()[0];
  EXPECT_EQ(q.arg(4), 682u);
  EXPECT_EQ(q.arg(5), 0x803F6B38u);
  // The return address tells the assertion sites apart: 4 past the function's start is the first,
  // 12 past it is the third.
  EXPECT_EQ(q.lr, kFireBounced + 12);
  EXPECT_EQ(f32_at(kRoot + 0x24), 0.625f);
}

TEST_F(BriskoFirePillar, SpawnFillsTheDescriptorFromTheBolt) {
  const u32 d = testing::kStackTop - 0x80 + 0x28;
  // Set beforehand to show that the low bit survives when the top bit is added, giving 0x81.
  f.set_u8(d + 0x44, 0x01);
  for (u32 k = 0; k < 3; ++k) f.set_f32(kVecA + 4 * k, 10.0f + f32(k));
  f.cpu().regs.gpr[5] = kVecA;
  f.cpu().regs.fpr[1] = {1.0, 1.0};
  call(kPillarSpawn, {kSpawn, kDb}, kGObj, kOwner);
  EXPECT_EQ(targets(), (std::vector<u32>{kSpawn, kDb, kEnterState, kSetLife}));
  EXPECT_EQ(f.calls_to(kSpawn)[0].arg(3), d);
  ASSERT_EQ(desc.size(), 18u);
  EXPECT_EQ(desc[0], kOwner);
  EXPECT_EQ(desc[1], kGObj);
  EXPECT_EQ(desc[2], 67u);
  // The bolt's point goes into both position vectors, each with its z set to 0, while the caller's
  // own z keeps its 12.0.
  for (const u32 v : {5u, 8u}) {
    EXPECT_EQ(desc[v], bits(10.0f));
    EXPECT_EQ(desc[v + 1], bits(11.0f));
    EXPECT_EQ(desc[v + 2], 0u);
  }
  EXPECT_EQ(desc[11], 0u);
  EXPECT_EQ(desc[12], 0u);
  EXPECT_EQ(desc[13], 0u);
  EXPECT_EQ(desc[14], bits(1.0f));
  EXPECT_EQ(desc[15] >> 16, 0u);
  EXPECT_EQ(desc[16], 0u);
  EXPECT_EQ(desc[17] >> 24, 0x81u);
  EXPECT_EQ(f32_at(kVecA + 8), 12.0f);
  const testing::StubCall db = f.calls_to(kDb)[0];
  EXPECT_EQ(db.arg(3), kNewGObj);
  EXPECT_EQ(db.arg(4), kOwner);
  EXPECT_EQ(f.calls_to(kSetLife)[0].farg(1), 45.0);
  std::vector<u32> velocity;
  for (const u32 o : stores_within(d + 0x2C, 12)) velocity.push_back(o);
  // The zero velocity is stored from z down to x. The order is part of what is checked, not only
  // the three zeros.
  EXPECT_EQ(velocity, (std::vector<u32>{8, 4, 0}));
  spawned = 0;
  f.cpu().regs.gpr[5] = kVecA;
  call(kPillarSpawn, {kSpawn, kDb}, kGObj, kOwner);
  EXPECT_EQ(targets(), (std::vector<u32>{kSpawn}));
}

TEST_F(BriskoFirePillar, ShrinksWithItsLifeAndEndsAfterZero) {
  struct Case {
    f32 life;
    u32 result;
  };
  // The pillar tests its life first and lowers it only if it goes on. A life of 1.0 therefore
  // drops to 0.0 and still returns 0; the next call finds 0.0, returns 1 and leaves the life
  // alone.
  const Case cases[] = {{45.0f, 0}, {22.5f, 0}, {1.0f, 0}, {0.0f, 1}, {-2.0f, 1}, {60.0f, 0}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.life);
    f.set_f32(kItem + kLife, k.life);
    f.set_u32(kRoot + 0x14, 0);
    EXPECT_EQ(call(kPillarAnim, {kAssert, kAssert, kMarkSub}, kGObj), k.result);
    // The steps are written out one by one because the result is compared by its bits and another
    // order could round differently. For a life of 22.5 it is 0.3 + 22.5 x 0.7 / 45 = 0.65, then x
    // 1.25 = 0.8125. Nothing limits the value: a life of 60 gives about 1.54, above the 1.25 of a
    // full life.
    const f32 t1 = 1.0f - 0.3f, t2 = k.life * t1, t3 = t2 / 45.0f, t4 = 0.3f + t3, s = t4 * 1.25f;
    for (u32 i = 0; i < 3; ++i) EXPECT_EQ(u32_at(kRoot + 0x2C + 4 * i), bits(s));
    EXPECT_EQ(stores_within(testing::kStackTop - 48 + 8, 12), (std::vector<u32>{8, 4, 0}));
    EXPECT_EQ(f32_at(kItem + kLife), k.result == 1 ? k.life : k.life - 1.0f);
  }
  f.set_f32(kItem + kLife, kNaN);
  EXPECT_EQ(call(kPillarAnim, {kAssert, kAssert, kMarkSub}, kGObj), 0u);
}

TEST_F(BriskoFirePillar, WithoutARootJointTheScaleAsserts) {
  f.set_u32(kGObj + 0x28, 0);
  f.stub(kAssert, [](rt::Cpu&) { throw 760; });
  EXPECT_THROW(call(kPillarAnim, {kAssert, kAssert, kMarkSub}, kGObj), int);
  const testing::StubCall a = f.calls_to(kAssert).at(0);
  EXPECT_EQ(a.arg(3), 0x804D53D8u);
  EXPECT_EQ(a.arg(4), 760u);
  EXPECT_EQ(a.arg(5), 0x804D53E0u);
}

TEST_F(BriskoFirePillar, FallsAndLandsWithoutEnding) {
  // Cleared before each of the two calls, so the 1 read afterwards must have been written by that
  // call.
  f.set_u32(kItem + 0xC0, 0);
  call(kPillarPhys, {kGravity}, kGObj);
  EXPECT_EQ(u32_at(kItem + 0xC0), 1u);
  const testing::StubCall g = f.calls_to(kGravity).at(0);
  EXPECT_EQ(g.arg(3), kGObj);
  EXPECT_EQ(g.farg(1), 0.125);
  EXPECT_EQ(g.farg(2), 3.5);
  f.set_u32(kItem + 0xC0, 0);
  // The landing call answers 1, yet the callback returns 0, so touching the floor does not end the
  // pillar.
  EXPECT_EQ(call(kPillarColl, {kLanding}, kGObj), 0u);
  EXPECT_EQ(u32_at(kItem + 0xC0), 1u);
  expect_single_call(kLanding, kGObj, kLandingStop);
}

TEST_F(BriskoFirePillar, DamageShortensTheLife) {
  struct Case {
    const char* what;
    u32 damage;
    f32 life, after;
  };
  // The damage is read as signed and scaled by 0.3 in one fused step: 10 turns 40 into about 37,
  // and -20 turns 5 into about 11. A hit of 200 would leave -20, but the life is set to 1, so the
  // pillar ends through its own frame callback, on the second call after the hit.
  const Case cases[] = {
      {"a hit", 10, 40.0f, std::fma(-10.0f, 0.3f, 40.0f)},
      {"a hit past the life", 200, 40.0f, 1.0f},
      {"a hit to exactly zero", 10, 3.0f, 1.0f},
      {"negative damage lengthens", u32(-20), 5.0f, std::fma(20.0f, 0.3f, 5.0f)},
      {"damage with the top bit", 0x80000000, 5.0f, f32(5.0 + 2147483648.0 * f64(0.3f))},
  };
  // Replaces the fixture's 2.75, which is the bolt's height, with the pillar's factor for damage.
  f.set_f32(kAttrs + 4, 0.3f);
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    f.set_u32(kItem + 0xC9C, k.damage);
    f.set_f32(kItem + kLife, k.life);
    EXPECT_EQ(call(kPillarDamage, {}, kGObj), 0u);
    EXPECT_EQ(f32_at(kItem + kLife), k.after);
  }
  call(kPillarEvtUnk, {kForget}, kGObj, kOwner);
  expect_single_call(kForget, kGObj, kOwner);
  call(kPillarStart, {kEnterState, kSetLife}, kGObj);
  EXPECT_EQ(targets(), (std::vector<u32>{kEnterState, kSetLife}));
}

}  // namespace
}  // namespace item_brisko_zu_fire_test
}  // namespace korv::game::item_brisko_zu_fire_test
