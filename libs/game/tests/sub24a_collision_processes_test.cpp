// The fighter's collision-position and attack-collision processes: which
// shapes are moved and which tests run, in order, with their arguments.
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "sub24_fighter.h"

namespace korv::game::sub24 {
namespace {

// Runs two fighter processes with stubbed callees and compares the calls they make with the
// expected lists. One moves the collision shapes and tracks a lowest y at +0x2140; the other runs
// the attack-collision tests and may end in a common action. CollBench sets up a fighter for which
// the first process takes its longest airborne path, and tests change one condition at a time to
// see where it stops. Most loops build a new CollBench per case, so no memory or calls carry over.
constexpr u32 kCollPos = 0x8006C80C, kAttackColl = 0x8006CB94;
constexpr u32 kQueueFlush = 0x80067624, kSetupMatrix = 0x80007D68, kMtxInverse = 0x80379310, kMtxSrt = 0x8037A250,
              kMtxConcat = 0x80342204, kAnimAll = 0x80370928, kGetModelScale = 0x8007F694, kHitboxesMove = 0x8007AE80,
              kPushPlace = 0x8007C224, kCoinPlace = 0x8007C6DC, kCamBottom = 0x80224A98, kCamOffset = 0x80224BF8,
              kMagnify = 0x802FB6E8, kCollPosCallback = 0x80123600;
constexpr u32 kDamageLogs = 0x800765E0, kHit1 = 0x80078C70, kCoinTest = 0x8007C77C, kHit2 = 0x8007925C,
              kHit3 = 0x8007BAC0, kPushPass = 0x8007C4BC, kHit4 = 0x8007AB48, kHit5 = 0x8007AB80,
              kLastTest = 0x8007BBCC, kCommonAction = 0x8007FC7C;
constexpr u32 kTree = 0x808C0000;

struct CollBench : FighterFixture {
  CollBench() {
    // The list order gives the index for site(). Entries 1 to 13 are the matrix rebuild with its
    // asserts, which a scale of 1.0 skips.
    plant_sites(kCollPos, {kQueueFlush, kSetupMatrix, kAssert, kSetupMatrix, kMtxInverse, kAssert, kAssert,
                           kGetModelScale, kAssert, kAssert, kAssert, kAssert, kMtxSrt, kMtxConcat, kPointerCall,
                           kHitboxesMove, kPushPlace, kCoinPlace, kAnimAll, kCamBottom, kMagnify, kCamOffset});
    plant_sites(kAttackColl, {kDamageLogs, kHit1, kCoinTest, kHit2, kHit3, kPushPass, kHit4, kHit5, kLastTest,
                              kCommonAction});
    stub_all({kQueueFlush, kSetupMatrix, kMtxInverse, kMtxSrt, kMtxConcat, kAnimAll, kHitboxesMove, kPushPlace,
              kCoinPlace, kCollPosCallback, kDamageLogs, kHit1, kCoinTest, kHit2, kHit3, kPushPass, kHit4, kHit5,
              kCommonAction});
    f.stub(kGetModelScale, [](rt::Cpu& c) { c.regs.fpr[1].ps0 = 2.5; });
    f.stub(kCamBottom, [this](rt::Cpu& c) { c.regs.fpr[1].ps0 = bottom; });
    f.stub(kMagnify, [this](rt::Cpu& c) { c.regs.gpr[3] = magnify; });
    f.stub(kCamOffset, [this](rt::Cpu& c) { f.set_f32(c.regs.gpr[3] + 4, -1.25f); });
    f.stub(kLastTest, [this](rt::Cpu& c) { c.regs.fpr[1].ps0 = last; });
    // These defaults lead to the full airborne path: no stretch, y at -20 below the camera bottom
    // of -10, a lowest value of 0.0 that can still be undercut, and the magnifier answer 3.
    set_field(fighter::stage_x_scale, 1.0f);
    set_field(0xB4, -20.0f);
    set_field(0x2140, 0.0f);
    set_word(0xE0, 1);
  }
  void run(u32 fn) {
    cpu().regs.gpr[3] = kGObj;
    f.call(fn);
  }
  f64 bottom = -10.0, last = 0.0;
  u32 magnify = 3;
};

// The bench itself is not a gtest class, so that a test body can create further benches of its
// own.
struct CollisionProcesses : CollBench, ::testing::Test {};

TEST_F(CollisionProcesses, CollisionPositionMovesEveryShapeAndTracksTheLowestPoint) {
  // The order below expects the address without its low bit.
  set_word(0x21BC, kCollPosCallback | 1);
  set_word(0x20A0, kTree);
  run(kCollPos);
  ASSERT_EQ(order(), (std::vector<u32>{kQueueFlush, kCollPosCallback, kHitboxesMove, kPushPlace, kCoinPlace, kAnimAll,
                                       kCamBottom, kMagnify, kCamOffset}));
  const auto& c = f.calls();
  EXPECT_EQ(c[0].arg(3), kGObj);
  EXPECT_EQ(c[0].arg(4), kFighter + 0x60C);
  // The jump from 0 to 14 leaves out the matrix rebuild.
  const u32 sites[] = {0, 14, 15, 16, 17, 18, 19, 20, 21};
  for (u32 n = 0; n < 9; ++n) {
    SCOPED_TRACE(n);
    EXPECT_EQ(c[n].lr, site(kCollPos, sites[n]));
    if (n >= 1 && n <= 4) {
      EXPECT_EQ(c[n].arg(3), kGObj);
    }
  }
  EXPECT_EQ(c[5].arg(3), kTree);
  EXPECT_EQ(c[8].arg(3), c[8].sp + 0xB0);
  EXPECT_EQ(c[7].arg(3), u32(byte(fighter::player_slot)));
  // The y of -20 plus the stubbed camera offset of -1.25 gives -21.25, which is stored because it
  // is below 0.0.
  EXPECT_EQ(field(0x2140), -20.0f + -1.25f);
  EXPECT_EQ(cpu().regs.gpr[1], testing::kStackTop);
}

TEST_F(CollisionProcesses, CollisionPositionStopsWhereThePartSays) {
  const f64 nan = std::numeric_limits<f64>::quiet_NaN();
  struct Case {
    const char* name;
    u32 air, magnify;
    f64 bottom;
    f32 lowest;
    u8 flags_2219;
    std::vector<u32> calls;
    f32 x2140;
  };
  // Each row ends the path one step earlier or later. A bottom of -20 equals the fighter's y and
  // is not enough, and a NaN bottom compares false as well. A lowest value of -30 is kept because
  // -21.25 is not below it. Hitlag drops the callback, but the shapes still move.
  const std::vector<Case> cases{
      {"grounded", 0, 3, -10.0, 0.0f, 0, {kQueueFlush, kCollPosCallback, kHitboxesMove, kPushPlace, kCoinPlace}, 0.0f},
      {"above the bound", 1, 3, -20.0, 0.0f, 0,
       {kQueueFlush, kCollPosCallback, kHitboxesMove, kPushPlace, kCoinPlace, kCamBottom}, 0.0f},
      {"bound unordered", 1, 3, nan, 0.0f, 0,
       {kQueueFlush, kCollPosCallback, kHitboxesMove, kPushPlace, kCoinPlace, kCamBottom}, 0.0f},
      {"magnifier not 3", 1, 2, -10.0, 0.0f, 0,
       {kQueueFlush, kCollPosCallback, kHitboxesMove, kPushPlace, kCoinPlace, kCamBottom, kMagnify}, 0.0f},
      {"already lower", 1, 3, -10.0, -30.0f, 0,
       {kQueueFlush, kCollPosCallback, kHitboxesMove, kPushPlace, kCoinPlace, kCamBottom, kMagnify, kCamOffset},
       -30.0f},
      {"in hitlag", 0, 3, -10.0, 0.0f, 0x04, {kQueueFlush, kHitboxesMove, kPushPlace, kCoinPlace}, 0.0f},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    CollBench t;
    t.set_word(0x21BC, kCollPosCallback);
    t.set_word(0xE0, k.air);
    t.magnify = k.magnify;
    t.bottom = k.bottom;
    t.set_field(0x2140, k.lowest);
    t.set_byte(0x2219, k.flags_2219);
    t.run(kCollPos);
    EXPECT_EQ(t.order(), k.calls);
    EXPECT_EQ(t.field(0x2140), k.x2140);
    EXPECT_EQ(t.cpu().regs.gpr[1], testing::kStackTop);
  }
}

TEST_F(CollisionProcesses, AStretchedStageRebuildsTheScaleMatrix) {
  // NaN is not equal to 1.0 either, so it has to take the rebuild path like 0.5.
  for (const f32 x : {0.5f, std::numeric_limits<f32>::quiet_NaN()}) {
    SCOPED_TRACE(x);
    CollBench t;
    t.set_field(fighter::stage_x_scale, x);
    t.set_word(0xE0, 0);
    // The root's scale becomes (3, 4, 5). The checks at the end expect x to be replaced by the
    // stubbed model scale 2.5, with y and z taken over unchanged.
    for (u32 i = 0; i < 3; ++i) t.f.set_f32(kRoot + 0x2C + 4 * i, 3.0f + f32(i));
    t.run(kCollPos);
    ASSERT_EQ(t.order(), (std::vector<u32>{kQueueFlush, kSetupMatrix, kSetupMatrix, kMtxInverse, kGetModelScale,
                                           kMtxSrt, kMtxConcat, kHitboxesMove, kPushPlace, kCoinPlace}));
    const auto& c = t.f.calls();
    const u32 sp = c[3].sp;
    EXPECT_EQ(testing::kStackTop - sp, 208u);
    EXPECT_EQ(c[1].arg(3), kRoot);
    EXPECT_EQ(c[1].lr, site(kCollPos, 1));
    EXPECT_EQ(c[2].lr, site(kCollPos, 3));
    EXPECT_EQ(c[3].arg(3), kRoot + 0x44);
    EXPECT_EQ(c[3].arg(4), sp + 0x08);
    EXPECT_EQ(c[3].lr, site(kCollPos, 4));
    EXPECT_EQ(c[4].arg(3), kFighter);
    EXPECT_EQ(c[4].lr, site(kCollPos, 7));
    EXPECT_EQ(c[5].arg(3), sp + 0x38);
    EXPECT_EQ(c[5].arg(4), sp + 0x68);
    EXPECT_EQ(c[5].arg(5), sp + 0x80);
    EXPECT_EQ(c[5].arg(6), sp + 0x74);
    EXPECT_EQ(c[5].arg(7), 0u);
    EXPECT_EQ(c[5].lr, site(kCollPos, 12));
    EXPECT_EQ(c[6].arg(3), sp + 0x38);
    EXPECT_EQ(c[6].arg(4), sp + 0x08);
    EXPECT_EQ(c[6].arg(5), kFighter + 0x44);
    EXPECT_EQ(c[6].lr, site(kCollPos, 13));
    EXPECT_EQ(t.f32_at(sp + 0x68), 2.5f);
    EXPECT_EQ(t.f32_at(sp + 0x6C), 4.0f);
    EXPECT_EQ(t.f32_at(sp + 0x70), 5.0f);
    // Each call of a callee called from several sites returns where its own site does.
    EXPECT_EQ(testing::return_offsets(t.f, 0x8006C80Cu, 0x80007D68u), (std::vector<u32>{8, 16}));
  }
}

TEST_F(CollisionProcesses, AttackCollisionRunsTheTestsInOrder) {
  const f64 nan = std::numeric_limits<f64>::quiet_NaN();
  // The threshold for the last test's answer. 0.5 is above it and triggers the action; the equal
  // 0.125, the negative value and NaN do not.
  f.set_f32(kNone, 0.125f);
  struct Case {
    f64 last;
    bool action;
  };
  for (const Case k : {Case{0.5, true}, Case{0.125, false}, Case{-1.0, false}, Case{nan, false}}) {
    SCOPED_TRACE(k.last);
    const size_t before = f.calls().size();
    last = k.last;
    run(kAttackColl);
    std::vector<u32> want{kDamageLogs, kHit1, kCoinTest, kHit2, kHit3, kPushPass, kHit4, kHit5, kLastTest};
    if (k.action) want.push_back(kCommonAction);
    std::vector<u32> got;
    for (size_t n = before; n < f.calls().size(); ++n) {
      got.push_back(f.calls()[n].target);
      // The first callee gets the fighter and the later ones get the object, so r3 has to be
      // reloaded between them.
      EXPECT_EQ(f.calls()[n].arg(3), n == before ? kFighter : kGObj) << n;
      EXPECT_EQ(f.calls()[n].lr, site(kAttackColl, u32(n - before))) << n;
    }
    EXPECT_EQ(got, want);
    EXPECT_EQ(cpu().regs.gpr[1], testing::kStackTop);
  }
}

TEST_F(CollisionProcesses, NoAttackCollisionAsleepOrWithInteractionsOff) {
  // Each value packs a field offset above an 8-bit mask: 0x221F10 means bit 0x10 at +0x221F.
  for (const u32 flag : {0x221Fu << 8 | 0x10, 0x2219u << 8 | 0x40}) {
    CollBench t;
    t.set_byte(flag >> 8, u8(flag));
    // r31 belongs to the caller under the PowerPC calling convention, so the early exit must hand
    // this marker back intact.
    t.cpu().regs.gpr[31] = 0x31313131;
    t.run(kAttackColl);
    EXPECT_TRUE(t.f.calls().empty());
    EXPECT_EQ(t.cpu().regs.gpr[31], 0x31313131u);
    EXPECT_EQ(t.cpu().regs.gpr[1], testing::kStackTop);
  }
  CollBench t;
  t.set_byte(0x221F, 0x10);
  t.run(kCollPos);
  EXPECT_TRUE(t.f.calls().empty());
}

}  // namespace
}  // namespace korv::game::sub24
