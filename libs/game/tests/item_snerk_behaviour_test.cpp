// The Snerk on the port fixture: the spawn under a map object and its
// failures, the set-up and the two hanging entries, the destroyed event, the
// hit, the idle switch, the hanging and the child-joint drop test, the drop,
// the fall's quarter turn, the knock-away and its spin with the wrap at a
// full turn, the stage's catch, hold and launch.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <vector>

#include "game/testing/port_fixture.h"
#include "item_smoke.h"
#include "rt/access.h"

namespace korv::game::item_snerk_behaviour_test {
namespace item_snerk_behaviour_test {
namespace {

using item_smoke::plant;

// Guest addresses of the planted records. They lie far enough apart that the window kItem to kItem
// + 0x1000, which the store checks look at, holds the item record and none of the others.
constexpr u32 kGobj = 0x80600000, kItem = 0x80610000, kCommon = 0x80622000, kModel = 0x80630000, kChild = 0x80631000,
              kAnchor = 0x80640000, kAnchorJoint = 0x80641000, kPoint = 0x80650000, kHitDesc = 0x80651000;
// Entry points of the functions under test. Several call each other: the set-up runs kHang0, the
// idle switch kHang1, the hanging check kDrop and the hit kKnock. Those inner calls run for real,
// so they don't show up in the recorded calls; what their own callees are asked does.
constexpr u32 kSetUp = 0x802E1820, kDestroyed = 0x802E1874, kSpawn = 0x802E18B4, kHang0 = 0x802E1930,
              kIdlePhys = 0x802E1970, kIdleColl = 0x802E19FC, kHang1 = 0x802E1C4C, kDrop = 0x802E1C84,
              kFallPhys = 0x802E1D2C, kDmgReceived = 0x802E1E5C, kKnock = 0x802E1E94, kSpinPhys = 0x802E1F34,
              kCatch = 0x802E20D8, kHold = 0x802E215C, kLaunch = 0x802E2330, kEvtUnk = 0x802E2450;
// Functions that must return 0 in r3 and store nothing; ZeroResultAndEmptyCallbacks goes through
// them.
constexpr u32 kZeroResult[] = {0x802E1968, 0x802E1D24, 0x802E1E54, 0x802E1F2C, 0x802E20D0, 0x802E2148, 0x802E2154};
// Callees outside the unit. Each one is stubbed in the constructor, so a call to it is recorded
// with its arguments and return address instead of being run.
constexpr u32 kCapsule = 0x80008D30, kAnimEnded = 0x8000B134, kWorldPos = 0x8000B1CC, kPointOf = 0x801C4DA0,
              kRemoveAnchor = 0x801D8058, kStateChange = 0x80268E5C, kAddDamage = 0x80269CA0, kFlag = 0x8026BDB4,
              kForget = 0x8026B894, kKnockBack = 0x80270CD8, kHitState = 0x802756D0, kAirborne = 0x802762BC,
              kCreate = 0x8027B5B0, kEnemyBase = 0x8027B730, kHitLaunch = 0x8027B798, kCos = 0x80326240,
              kSin = 0x803263D4, kDirty = 0x803732E8, kRandi = 0x80380580, kRandf = 0x80380528, kAssert = 0x80388220;
// NaN makes an ordered comparison false, so it shows which branch a port takes when neither side
// of a test holds.
constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

// Comparing words instead of floats tells 0.0 from -0.0 and makes a one-bit rounding difference
// fail.
u32 bits(f32 v) { return std::bit_cast<u32>(v); }
f32 from_bits(u32 v) { return std::bit_cast<f32>(v); }

// Builds the object graph the ports walk, stubs their callees and plants the call sites. The stubs
// capture `this` and read their answers when they are called, so a test can change randi, world or
// hit_launch after construction and have it count from the next run.
struct Snerk : ::testing::Test {
  Snerk() {
    f.register_unit("vantor/it/kinds/itsnerk");
    // The ports reach the item through the object's +0x2C, the model joint through +0x28 and the
    // child joint through the model's +0x10. The anchor is an object too, with its joint at the
    // same +0x28.
    f.set_u32(kGobj + 0x2C, kItem);
    f.set_u32(kGobj + 0x28, kModel);
    f.set_u32(kModel + 0x10, kChild);
    f.set_u32(kAnchor + 0x28, kAnchorJoint);
    f.set_u32(kItem + 0xCC, kCommon);
    // Taken from the item's +0x44 once per frame by the fall and the spin. 0.375 is exact in
    // binary, so the tests can expect 1.0 - 0.375 without a rounding margin.
    f.set_f32(kCommon + 0x10, 0.375f);
    f.stub(kCreate, [this](rt::Cpu& c) { c.regs.gpr[3] = create_answer; });
    // Two draws alternate, 0.75 then 0.125, so a port that draws twice shows which draw went into
    // which field. A test that checks the values must set randf_next to 0 first, or an odd number
    // of earlier draws would swap them.
    f.stub(kRandf, [this](rt::Cpu& c) {
      const f64 r = randf[randf_next++ % 2];
      c.regs.fpr[1] = {r, r};
    });
    f.stub(kRandi, [this](rt::Cpu& c) { c.regs.gpr[3] = randi; });
    f.stub(kAnimEnded, [this](rt::Cpu& c) { c.regs.gpr[3] = anim_ended; });
    f.stub(kSin, [this](rt::Cpu& c) { c.regs.fpr[1] = {sin_answer, sin_answer}; });
    f.stub(kCos, [this](rt::Cpu& c) { c.regs.fpr[1] = {cos_answer, cos_answer}; });
    f.stub(kKnockBack, [](rt::Cpu& c) { c.regs.fpr[1] = {12.5, 12.5}; });
    f.stub(kHitLaunch, [this](rt::Cpu& c) { c.regs.gpr[3] = hit_launch; });
    // The result goes through the pointer in r5, which the tests compare with a slot in the
    // caller's frame.
    f.stub(kWorldPos, [this](rt::Cpu& c) {
      for (u32 i = 0; i < 3; ++i) rt::write32(c, c.regs.gpr[5] + 4 * i, bits(world[i]));
    });
    // Takes a copy of the flag byte at the moment of the call, which proves the order of flag and
    // call; the byte read after the run could not.
    f.stub(kAirborne, [this](rt::Cpu& c) { dcc_at_airborne = rt::read8(c, kItem + 0xDCC); });
    // Two outputs: the position through r3 and the angle through r4.
    f.stub(kPointOf, [this](rt::Cpu& c) {
      for (u32 i = 0; i < 3; ++i) rt::write32(c, c.regs.gpr[3] + 4 * i, bits(point[i]));
      rt::write32(c, c.regs.gpr[4], bits(point_angle));
    });
    // No test depends on an answer from these by default, so a bare stub that records the call is
    // enough. Some tests replace one of them with a stub that has an effect.
    for (const u32 t :
         {kCapsule, kRemoveAnchor, kStateChange, kAddDamage, kFlag, kForget, kHitState, kEnemyBase, kDirty, kAssert})
      f.stub(t);
    // The position in each list fixes the return address: entry i is the word at function + 4 * i,
    // so its call returns to function + 4 * i + 4. The lr checks below rest on this, and a changed
    // order moves them.
    plant(f, kSetUp, {kEnemyBase, kHang0});
    plant(f, kDestroyed, {kRemoveAnchor});
    plant(f, kSpawn, {kWorldPos, kCreate, kFlag});
    plant(f, kHang0, {kStateChange});
    plant(f, kIdlePhys, {kAnimEnded, kRandi, kStateChange, kHang1});
    // kDrop stands here twice because there are two ways to drop: the first site is for a missing
    // anchor, the second for the child joint's depth.
    plant(f, kIdleColl, {kDirty, kDirty, kDrop, kWorldPos, kDrop});
    plant(f, kHang1, {kStateChange});
    plant(f, kDrop, {kWorldPos, kStateChange});
    // The three assert sites come before the joint update. The one for a missing joint is the
    // first word, so it returns to kFallPhys + 4.
    plant(f, kFallPhys, {kAssert, kAssert, kAssert, kDirty});
    plant(f, kDmgReceived, {kKnock});
    plant(f, kKnock, {kAirborne, kHitLaunch, kAirborne, kRandf, kRandf, kStateChange});
    plant(f, kSpinPhys, {kDirty});
    plant(f, kCatch, {kAirborne, kStateChange, kHitState});
    plant(f, kHold, {kPointOf, kSin, kCos, kDirty, kDirty});
    plant(f, kLaunch,
          {kCapsule, kAddDamage, kKnockBack, kAirborne, kHitLaunch, kAirborne, kRandf, kRandf, kStateChange});
    plant(f, kEvtUnk, {kForget});
  }
  // Clears the recorded calls first, so f.calls() holds this run alone, and keeps the write log
  // for stores_in. The stack pointer must be back at the top afterwards, which catches a port that
  // leaves its frame open.
  u32 run(u32 fn, u32 r3 = kGobj, u32 r4 = 0) {
    f.clear_calls();
    f.cpu().regs.gpr[3] = r3;
    f.cpu().regs.gpr[4] = r4;
    log = f.call(fn);
    EXPECT_EQ(f.cpu().regs.gpr[1], testing::kStackTop);
    return f.cpu().regs.gpr[3];
  }
  // Offsets from lo of the stores that fall in [lo, hi), in the order they were made. The tests
  // use it to check the sequence of stores as well as their targets.
  std::vector<u32> stores_in(u32 lo, u32 hi) const {
    std::vector<u32> out;
    for (const mem::WriteLogEntry& e : log)
      if (e.addr >= lo && e.addr < hi) out.push_back(e.addr - lo);
    return out;
  }
  f32 get(u32 a) { return from_bits(rt::read32(f.cpu(), a)); }
  u32 word(u32 a) { return rt::read32(f.cpu(), a); }
  std::vector<u32> targets() const { return item_smoke::call_targets(f); }
  // Checks a state change: the object, the state number, 2 in r5 and which function made the call.
  // The return address lies at least 4 past the caller's start, and the latest site planted for
  // it, the ninth call of kLaunch, returns to kLaunch + 0x24, well inside the 0x40 limit.
  void expect_state(const testing::StubCall& c, u32 state, u32 caller) {
    EXPECT_EQ(c.target, kStateChange);
    EXPECT_EQ(c.arg(3), kGobj);
    EXPECT_EQ(c.arg(4), state);
    EXPECT_EQ(c.arg(5), 2u);
    EXPECT_GT(c.lr, caller);
    EXPECT_LT(c.lr, caller + 0x40);
  }

  testing::PortFixture f;
  mem::WriteLog log;
  // The defaults take the eventful path: creation succeeds, the animation has ended and 29 is the
  // highest draw that still switches the idle state.
  u32 create_answer = kGobj, randi = 29, anim_ended = 1, hit_launch = 0, randf_next = 0;
  f64 randf[2] = {0.75, 0.125};
  f64 sin_answer = 0.5, cos_answer = -0.25;
  // The negative z keeps the child-joint test from dropping the item unless a test raises it.
  f32 world[3] = {1.5f, 2.5f, -0.5f};
  f32 point[3] = {10.0f, 20.0f, 30.0f};
  f32 point_angle = 0.75f;
  u8 dcc_at_airborne = 0;
};

TEST_F(Snerk, SpawnHangsUnderItsAnchor) {
  f.set_u32(kItem + 0xDF4, 0);
  EXPECT_EQ(run(kSpawn, kAnchor), kGobj);
  // The spawn opens a frame of 48 bytes. The position is written to sp + 0x18, and that same
  // address is then handed to the creation.
  const u32 sp = testing::kStackTop - 48;
  ASSERT_EQ(targets(), (std::vector<u32>{kWorldPos, kCreate, kFlag}));
  const auto& c = f.calls();
  EXPECT_EQ(c[0].arg(3), kAnchorJoint);
  EXPECT_EQ(c[0].arg(4), 0u);
  EXPECT_EQ(c[0].arg(5), sp + 0x18);
  EXPECT_EQ(c[1].arg(3), 218u);
  EXPECT_EQ(c[1].arg(4), sp + 0x18);
  EXPECT_EQ(c[1].arg(5), 0u);
  EXPECT_EQ(c[1].arg(6), 0u);
  EXPECT_EQ(c[1].arg(7), 1u);
  EXPECT_EQ(c[2].arg(3), kGobj);
  EXPECT_EQ(word(kItem + 0xDF4), kAnchor);
  // No anchor: nothing; a failed creation: no anchor stored.
  EXPECT_EQ(run(kSpawn, 0), 0u);
  EXPECT_TRUE(f.calls().empty());
  // The port may still write to its own stack frame here; what counts is that the item record is
  // left alone.
  EXPECT_TRUE(log.empty() || stores_in(kItem, kItem + 0x1000).empty());
  // The successful spawn above left the anchor in the field, so it is cleared again; otherwise the
  // last check would read the old value.
  f.set_u32(kItem + 0xDF4, 0);
  create_answer = 0;
  EXPECT_EQ(run(kSpawn, kAnchor), 0u);
  EXPECT_EQ(targets(), (std::vector<u32>{kWorldPos, kCreate}));
  EXPECT_EQ(word(kItem + 0xDF4), 0u);
}

TEST_F(Snerk, SetUpZeroesInOrderAndHangsInStateZero) {
  // Each field starts out nonzero, so a zero afterwards must come from the set-up.
  f.set_f32(kItem + 0x2C, -1.0f);
  f.set_u32(kItem + 0xD5C, 7);
  f.set_u32(kItem + 0xDF4, kAnchor);
  f.set_f32(kItem + 0x40, 3.0f);
  f.set_f32(kItem + 0x44, 4.0f);
  run(kSetUp);
  ASSERT_EQ(targets(), (std::vector<u32>{kEnemyBase, kStateChange}));
  EXPECT_EQ(f.calls()[0].arg(3), kGobj);
  expect_state(f.calls()[1], 0, kHang0);
  // 24 bytes are the set-up's frame and 8 the frame of kHang0, which it calls as a function of its
  // own.
  EXPECT_EQ(f.calls()[1].sp, testing::kStackTop - 24 - 8) << "the state entry opens its own frame";
  // The last two stores, +0x44 before +0x40, belong to kHang0; kHang1 makes the same pair below.
  EXPECT_EQ(stores_in(kItem, kItem + 0x1000), (std::vector<u32>{0x2C, 0xD5C, 0xDF4, 0x44, 0x40}));
  EXPECT_EQ(word(kItem + 0x2C), 0u);
  EXPECT_EQ(word(kItem + 0x40), 0u);
  EXPECT_EQ(word(kItem + 0x44), 0u);
  // The second hanging entry.
  f.set_f32(kItem + 0x40, 3.0f);
  run(kHang1);
  ASSERT_EQ(targets(), (std::vector<u32>{kStateChange}));
  expect_state(f.calls()[0], 1, kHang1);
  EXPECT_EQ(stores_in(kItem, kItem + 0x1000), (std::vector<u32>{0x44, 0x40}));
}

TEST_F(Snerk, DestroyedRemovesTheAnchorOnce) {
  f.set_u32(kItem + 0xDF4, kAnchor);
  run(kDestroyed);
  ASSERT_EQ(targets(), (std::vector<u32>{kRemoveAnchor}));
  EXPECT_EQ(f.calls()[0].arg(3), kAnchor);
  EXPECT_EQ(word(kItem + 0xDF4), 0u);
  // The first run cleared the field, so a second destroyed event finds no anchor and must neither
  // remove it again nor store anything.
  run(kDestroyed);
  EXPECT_TRUE(f.calls().empty());
  EXPECT_TRUE(stores_in(kItem, kItem + 0x1000).empty());
}

TEST_F(Snerk, AHitSetsTheFlagFirstAndKnocksAway) {
  // 0x81 | 0x10 = 0x91: one bit is set and the neighbouring bits survive.
  f.set_u8(kItem + 0xDCC, 0x81);
  // Leaves a value in r3, so the 0 returned below must be set by the port after its last call.
  f.stub(kStateChange, [](rt::Cpu& c) { c.regs.gpr[3] = 0x1234; });
  EXPECT_EQ(run(kDmgReceived), 0u);
  EXPECT_EQ(rt::read8(f.cpu(), kItem + 0xDCC), 0x91u);
  EXPECT_EQ(dcc_at_airborne, 0x91u);
  EXPECT_EQ(targets(), (std::vector<u32>{kAirborne, kHitLaunch, kRandf, kRandf, kStateChange}));
  // The hit reaches the launch through kKnock, whose first planted word returns to kKnock + 4.
  EXPECT_EQ(f.calls()[0].lr, kKnock + 4);
  run(kEvtUnk, kGobj, 0x80700000);
  ASSERT_EQ(targets(), (std::vector<u32>{kForget}));
  EXPECT_EQ(f.calls()[0].arg(4), 0x80700000u);
}

TEST_F(Snerk, KnockAwayLaunchesAndDrawsTwoSpins) {
  // Any nonzero answer counts as launched, 0x80000000 included, which would be negative as a
  // signed number. It adds a second kAirborne call.
  for (const u32 launched : {0u, 1u, 0x80000000u}) {
    hit_launch = launched;
    randf_next = 0;
    run(kKnock);
    std::vector<u32> want{kAirborne, kHitLaunch};
    if (launched != 0) want.push_back(kAirborne);
    for (const u32 t : {kRandf, kRandf, kStateChange}) want.push_back(t);
    ASSERT_EQ(targets(), want) << launched;
    const auto& c = f.calls();
    EXPECT_EQ(c[0].arg(3), kItem) << "the item record, not the object";
    EXPECT_EQ(c[1].arg(3), kGobj);
    EXPECT_EQ(c[1].arg(4), kItem + 0x40);
    if (launched != 0) {
      EXPECT_EQ(c[2].arg(3), kItem);
      // The third planted word, at kKnock + 8, so this is the second kAirborne site and not the
      // first one run again.
      EXPECT_EQ(c[2].lr, kKnock + 12);
    }
    expect_state(c.back(), 4, kKnock);
    // The draw is centred before it is scaled, so a spin can go either way: 0.75 gives a factor of
    // 0.25 and 0.125 gives -0.375.
    EXPECT_EQ(get(kItem + 0xDF8), from_bits(0x3E32B8C2) * (0.75f - 0.5f));
    EXPECT_EQ(get(kItem + 0xDFC), from_bits(0x3E32B8C2) * (0.125f - 0.5f));
  }
}

TEST_F(Snerk, IdleSwitchOnAnimationEndWithThirtyChances) {
  struct Case {
    u32 ended, n, state;
    bool to_zero, to_one;
  };
  // The draw is compared as a signed number: 29 switches, 30 does not, and 0xFFFFFFFF counts as -1
  // and switches. State 0 goes to 1; any other state tried here, 4 included, goes to 0.
  const Case cases[] = {{0, 0, 0, false, false},  {1, 30, 0, false, false},        {1, 29, 0, false, true},
                        {1, 0, 1, true, false},   {1, 0xFFFFFFFF, 0, false, true}, {1, 0x80000000, 4, true, false},
                        {1, 100, 1, false, false}};
  for (const Case& k : cases) {
    anim_ended = k.ended;
    randi = k.n;
    f.set_u32(kItem + 0x24, k.state);
    f.set_f32(kItem + 0x40, 3.0f);
    f.set_f32(kItem + 0x44, 4.0f);
    run(kIdlePhys);
    ASSERT_FALSE(f.calls().empty());
    EXPECT_EQ(f.calls()[0].target, kAnimEnded);
    EXPECT_EQ(f.calls()[0].arg(3), kModel);
    if (k.ended == 0) {
      EXPECT_EQ(f.calls().size(), 1u);
      continue;
    }
    EXPECT_EQ(f.calls()[1].target, kRandi);
    EXPECT_EQ(f.calls()[1].arg(3), 100u);
    const auto changes = f.calls_to(kStateChange);
    if (!k.to_zero && !k.to_one) {
      EXPECT_TRUE(changes.empty()) << k.n;
      continue;
    }
    ASSERT_EQ(changes.size(), 1u) << k.n;
    // State 0 is entered from the idle function's own call site, state 1 through kHang1, so the
    // expected caller differs with the direction.
    expect_state(changes[0], k.to_zero ? 0 : 1, k.to_zero ? kIdlePhys : kHang1);
    EXPECT_EQ(stores_in(kItem, kItem + 0x1000), (std::vector<u32>{0x44, 0x40}));
  }
}

TEST_F(Snerk, HangingFollowsTheAnchorFiveBelow) {
  f.set_u32(kItem + 0xDF4, kAnchor);
  for (u32 i = 0; i < 3; ++i) f.set_f32(kAnchorJoint + 0x38 + 4 * i, 7.0f + 0.1f * f32(i));
  for (u32 i = 0; i < 4; ++i) f.set_f32(kAnchorJoint + 0x1C + 4 * i, 0.5f + f32(i));
  // With no flags set on the model, both joint updates, rotation and position, reach kDirty.
  f.set_u32(kModel + 0x14, 0);
  world[2] = -0.5f;
  EXPECT_EQ(run(kIdleColl), 0u);
  const u32 sp = testing::kStackTop - 72;
  EXPECT_EQ(targets(), (std::vector<u32>{kDirty, kDirty, kWorldPos}));
  EXPECT_EQ(f.calls()[2].arg(3), kChild);
  EXPECT_EQ(f.calls()[2].arg(4), 0u);
  EXPECT_EQ(f.calls()[2].arg(5), sp + 0x2C);
  // The 5 is subtracted in double and the result rounded once to float, so the expected value is
  // worked out the same way.
  const f32 y = f32(f64(get(kAnchorJoint + 0x3C)) - 5.0);
  EXPECT_EQ(get(kItem + 0x4C), 7.0f);
  EXPECT_EQ(get(kItem + 0x50), y);
  EXPECT_EQ(get(kItem + 0x54), get(kAnchorJoint + 0x40));
  EXPECT_EQ(get(kModel + 0x38), 7.0f);
  EXPECT_EQ(get(kModel + 0x3C), y);
  // The four words at +0x1C are copied from the anchor's joint; the first and the last stand for
  // the row, 0.5 and 3.5.
  EXPECT_EQ(get(kModel + 0x1C), 0.5f);
  EXPECT_EQ(get(kModel + 0x28), 3.5f);
}

TEST_F(Snerk, TheChildJointsDepthDropsTheSnerk) {
  struct Case {
    u32 anchor;
    f32 z;
    u32 drops;
  };
  // The child drops the item at z >= 0: -0.0 counts as zero, while -1e-30 and NaN don't drop. A
  // missing anchor drops it as well and does not end the function, so no anchor together with z =
  // 0.0 gives two drops in one run.
  const Case cases[] = {{kAnchor, 0.0f, 1}, {kAnchor, -0.0f, 1}, {kAnchor, 1e-30f, 1}, {kAnchor, -1e-30f, 0},
                        {kAnchor, kNaN, 0}, {0, 0.0f, 2},        {0, -1.0f, 1},        {0, kNaN, 1}};
  f.set_u32(kModel + 0x14, 0x02000000);
  for (const Case& k : cases) {
    f.set_u32(kItem + 0xDF4, k.anchor);
    world[2] = k.z;
    EXPECT_EQ(run(kIdleColl), 0u);
    EXPECT_EQ(f.calls_to(kStateChange).size(), k.drops) << k.anchor << " " << k.z;
    for (const testing::StubCall& c : f.calls_to(kStateChange)) expect_state(c, 2, kDrop);
  }
  // Without a child the test is skipped.
  f.set_u32(kModel + 0x10, 0);
  f.set_u32(kItem + 0xDF4, kAnchor);
  // This depth would drop the item if the child were looked at.
  world[2] = 5.0f;
  run(kIdleColl);
  EXPECT_TRUE(f.calls_to(kWorldPos).empty());
  f.set_u32(kModel + 0x10, kChild);
}

TEST_F(Snerk, DropStopsFlagsAndTakesTheChildsPosition) {
  // 0x01 | 0x10 = 0x11, so the bit already set must survive.
  f.set_u8(kItem + 0xDCC, 0x01);
  f.set_f32(kItem + 0x40, 3.0f);
  world[0] = -3.0f;
  run(kDrop);
  const u32 sp = testing::kStackTop - 40;
  ASSERT_EQ(targets(), (std::vector<u32>{kWorldPos, kStateChange}));
  EXPECT_EQ(f.calls()[0].arg(3), kChild);
  EXPECT_EQ(f.calls()[0].arg(5), sp + 0x14);
  expect_state(f.calls()[1], 2, kDrop);
  EXPECT_EQ(rt::read8(f.cpu(), kItem + 0xDCC), 0x11u);
  EXPECT_EQ(get(kItem + 0x4C), -3.0f);
  EXPECT_EQ(get(kItem + 0x54), world[2]);
  // The velocity is cleared and the flag set before anything else is stored in the item.
  const auto order = stores_in(kItem, kItem + 0x1000);
  ASSERT_GE(order.size(), 3u);
  EXPECT_EQ(order[0], 0x44u);
  EXPECT_EQ(order[1], 0x40u);
  EXPECT_EQ(order[2], 0xDCCu);
  // A missing model joint still asks for the position of joint 0.
  f.set_u32(kGobj + 0x28, 0);
  run(kDrop);
  EXPECT_EQ(f.calls_to(kWorldPos)[0].arg(3), 0u);
  f.set_u32(kGobj + 0x28, kModel);
}

TEST_F(Snerk, FallTurnsTwoDegreesAFrameAndSnapsToAQuarterTurn) {
  f.set_u32(kModel + 0x14, 0);
  struct Case {
    f32 start;
    u32 frames;
  };
  // From 0.0, 44 steps of about 0.0349 reach 1.5359 and the 45th frame snaps to 1.5708. From 3.0
  // the way down is 1.4292, or 40.9 steps, so the snap comes on frame 41.
  for (const Case& k : {Case{0.0f, 45}, Case{3.0f, 41}}) {
    f.set_f32(kModel + 0x1C, k.start);
    u32 frames = 0;
    // The limit of 100 keeps a port that never arrives from hanging the test.
    while (word(kModel + 0x1C) != 0x3FC90FDB && frames < 100) {
      // Set again each frame, as the fall takes 0.375 from it every time.
      f.set_f32(kItem + 0x44, 1.0f);
      run(kFallPhys);
      ++frames;
      EXPECT_EQ(get(kItem + 0x44), 1.0f - 0.375f);
    }
    EXPECT_EQ(frames, k.frames) << k.start;
    run(kFallPhys);
    EXPECT_EQ(word(kModel + 0x1C), 0x3FC90FDBu) << "stays";
    // The joint is still marked when the angle is already at the quarter turn.
    EXPECT_EQ(f.calls_to(kDirty).size(), 1u);
  }
  // The step itself, both sides and the snap band.
  const f32 step = from_bits(0x3D0EFA35), quarter = from_bits(0x3FC90FDB);
  struct Step {
    f32 rx, want;
  };
  // An angle below the quarter turn goes up and one above goes down. One exactly a step away
  // already snaps, and so does NaN, which fails both comparisons.
  const Step steps[] = {
      {0.5f, 0.5f + step}, {2.5f, 2.5f - step}, {quarter - step, quarter}, {quarter + step, quarter}, {kNaN, quarter}};
  for (const Step& s : steps) {
    f.set_f32(kModel + 0x1C, s.rx);
    run(kFallPhys);
    EXPECT_EQ(get(kModel + 0x1C), s.want) << s.rx;
  }
}

TEST_F(Snerk, FallChecksTheJointAndTheQuaternionFlag) {
  struct Stop {};
  // Throwing stands in for an assert that does not return; with a stub that returned, the port
  // would go on past the failed check.
  f.stub(kAssert, [](rt::Cpu&) { throw Stop{}; });
  f.set_u32(kModel + 0x14, 0x00020000);
  f.set_f32(kModel + 0x1C, 0.0f);
  f.clear_calls();
  f.cpu().regs.gpr[3] = kGobj;
  // Called directly instead of through run(), because the exception leaves f.call before there is
  // a log to keep or a stack pointer to compare.
  EXPECT_THROW(f.call(kFallPhys), Stop);
  const auto a = f.calls_to(kAssert);
  ASSERT_EQ(a.size(), 1u);
  EXPECT_EQ(a[0].arg(3), 0x804D5698u);
  EXPECT_EQ(a[0].arg(4), 640u);
  EXPECT_EQ(a[0].arg(5), 0x803F8990u);
  EXPECT_EQ(word(kModel + 0x1C), 0u) << "the flags are checked before the store";
  f.set_u32(kGobj + 0x28, 0);
  f.clear_calls();
  f.cpu().regs.gpr[3] = kGobj;
  EXPECT_THROW(f.call(kFallPhys), Stop);
  EXPECT_EQ(f.calls_to(kAssert)[0].arg(4), 715u);
  EXPECT_EQ(f.calls_to(kAssert)[0].arg(5), 0x804D56A0u);
  // The first planted word: the missing joint is caught before the joint's flags are read.
  EXPECT_EQ(f.calls_to(kAssert)[0].lr, kFallPhys + 4);
  f.set_u32(kGobj + 0x28, kModel);
}

TEST_F(Snerk, SpinWrapsAtAFullTurnInDouble) {
  const f32 two_pi = f32(6.283185307179586);  // 6.2831855, above the double
  struct Case {
    f32 before, spin, after;
  };
  // As a float, a full turn is 6.2831855, just above the double it is compared with, so it wraps,
  // while the next float below stays as it is. One turn is taken off per frame: 20.0 becomes about
  // 13.717, which is still more than a full turn.
  const Case cases[] = {
      {two_pi, 0.0f, f32(f64(two_pi) - 6.283185307179586)},
      {std::nextafter(two_pi, 0.0f), 0.0f, std::nextafter(two_pi, 0.0f)},
      {-two_pi, 0.0f, f32(f64(-two_pi) + 6.283185307179586)},
      {std::nextafter(-two_pi, 0.0f), 0.0f, std::nextafter(-two_pi, 0.0f)},
      {1.0f, 0.5f, 1.5f},
      {20.0f, 0.0f, f32(20.0 - 6.283185307179586)},  // the correction is rounded, not cut
      {-20.0f, 0.0f, f32(-20.0 + 6.283185307179586)},
      {kNaN, 0.0f, kNaN},
  };
  f.set_u32(kModel + 0x14, 0);
  for (const Case& k : cases) {
    f.set_f32(kModel + 0x1C, 0.125f);
    f.set_f32(kModel + 0x20, k.before);
    f.set_f32(kModel + 0x24, k.before);
    // This and +0x1C hold marker values, since the spin may change just the two rotations between
    // them.
    f.set_f32(kModel + 0x28, 9.0f);
    f.set_f32(kItem + 0xDF8, k.spin);
    f.set_f32(kItem + 0xDFC, k.spin);
    f.set_f32(kItem + 0x44, 2.0f);
    run(kSpinPhys);
    EXPECT_EQ(get(kItem + 0x44), 2.0f - 0.375f);
    for (const u32 o : {0x20u, 0x24u}) {
      // NaN has to be tested by kind, since its bit pattern is not fixed here.
      if (std::isnan(k.after)) {
        EXPECT_TRUE(std::isnan(get(kModel + o)));
      } else {
        EXPECT_EQ(word(kModel + o), bits(k.after)) << k.before << " at " << o;
      }
    }
    EXPECT_EQ(get(kModel + 0x1C), 0.125f);
    EXPECT_EQ(get(kModel + 0x28), 9.0f);
    EXPECT_EQ(f.calls_to(kDirty).size(), 1u);
  }
  // Pins the small remainder itself, so the first table row can't pass by expecting zero.
  EXPECT_EQ(f32(f64(two_pi) - 6.283185307179586), 1.7484555e-7f);
}

TEST_F(Snerk, CatchStopsEntersThreeAndInstallsTheHold) {
  f.set_u32(kItem + 0xD20, 0x1111);
  // Clears the callback during the state change, so the hold is still installed afterwards only if
  // the port stores it after that call.
  f.stub(kStateChange, [](rt::Cpu& c) { rt::write32(c, kItem + 0xD20, 0); });
  run(kCatch);
  ASSERT_EQ(targets(), (std::vector<u32>{kAirborne, kStateChange, kHitState}));
  EXPECT_EQ(f.calls()[0].arg(3), kItem);
  expect_state(f.calls()[1], 3, kCatch);
  EXPECT_EQ(f.calls()[2].arg(3), kGobj);
  EXPECT_EQ(word(kItem + 0xD20), kHold);
  const auto order = stores_in(kItem, kItem + 0x1000);
  ASSERT_GE(order.size(), 4u);
  // The catch stops all three velocity components, from +0x48 down to +0x40.
  EXPECT_EQ(std::vector<u32>(order.begin(), order.begin() + 3), (std::vector<u32>{0x48, 0x44, 0x40}));
  EXPECT_EQ(order.back(), 0xD20u);
}

TEST_F(Snerk, HoldSitsSixFromThePointTurnedByItsAngle) {
  f.set_u32(kModel + 0x14, 0);
  run(kHold);
  const u32 sp = testing::kStackTop - 64;
  ASSERT_EQ(targets(), (std::vector<u32>{kPointOf, kSin, kCos, kDirty, kDirty}));
  const auto& c = f.calls();
  EXPECT_EQ(c[0].arg(3), sp + 0x24);
  EXPECT_EQ(c[0].arg(4), sp + 0x30);
  EXPECT_EQ(c[1].farg(1), 0.75);
  EXPECT_EQ(c[2].farg(1), 0.75);
  // With sine 0.5 and cosine -0.25 this is x = 10 - 6 * 0.5 = 7 and y = 20 + 6 * -0.25 = 18.5. The
  // sine goes in negated, and fma rounds once, as a fused multiply-add does.
  const f32 x = f32(std::fma(6.0, -0.5, 10.0)), y = f32(std::fma(6.0, -0.25, 20.0));
  EXPECT_EQ(get(kItem + 0x4C), x);
  EXPECT_EQ(get(kItem + 0x50), y);
  EXPECT_EQ(get(kItem + 0x54), 30.0f);
  EXPECT_EQ(get(kModel + 0x38), x);
  EXPECT_EQ(get(kModel + 0x40), 30.0f);
  EXPECT_EQ(word(kModel + 0x1C), 0x3FC90FDBu);
  EXPECT_EQ(get(kModel + 0x24), 0.75f);
  EXPECT_EQ(word(kModel + 0x20), 0u);
  EXPECT_EQ(word(kModel + 0x28), 0u);
  // Four words built in the frame, stored first, third, fourth and then second.
  EXPECT_EQ(stores_in(sp + 0x14, sp + 0x24), (std::vector<u32>{0x0, 0x8, 0xC, 0x4}));
}

TEST_F(Snerk, LaunchTakesTheHitTheAngleAndTheFacing) {
  struct Case {
    f32 damage, angle;
    u32 damage_int, angle_int;
  };
  // The damage is cut toward zero and saturates: 7.9 gives 7, -2.5 gives -2, 3e9 the largest int
  // and NaN the smallest. A negative angle gets 360 added once, so -30 becomes 330 but -400 only
  // reaches -40, which is 0xFFFFFFD8.
  const Case cases[] = {{7.9f, -30.0f, 7, 330},
                        {-2.5f, 359.9f, 0xFFFFFFFE, 359},
                        {3e9f, 0.0f, 0x7FFFFFFF, 0},
                        {kNaN, -0.0f, 0x80000000, 0},
                        {1.0f, -400.0f, 1, 0xFFFFFFD8}};
  for (const Case& k : cases) {
    for (u32 i = 0; i < 3; ++i) f.set_f32(kPoint + 4 * i, -1.0f - f32(i));
    f.set_f32(kItem + 0x2C, -1.0f);
    // Fills the damage into the caller's buffer at sp + 0x24, the same buffer that is later passed
    // to kKnockBack.
    f.stub(kCapsule, [k](rt::Cpu& c) { rt::write32(c, c.regs.gpr[3] + 0xC, bits(k.damage)); });
    hit_launch = 1;
    randf_next = 0;
    f.clear_calls();
    rt::Cpu& cpu = f.cpu();
    cpu.regs.gpr[3] = kGobj;
    cpu.regs.gpr[4] = kPoint;
    cpu.regs.gpr[5] = kHitDesc;
    // The angle arrives in f1, which run() does not set, so the registers are loaded by hand.
    cpu.regs.fpr[1] = {f64(k.angle), f64(k.angle)};
    log = f.call(kLaunch);
    const u32 sp = testing::kStackTop - 368;
    ASSERT_EQ(targets(), (std::vector<u32>{kCapsule, kAddDamage, kKnockBack, kAirborne, kHitLaunch, kAirborne, kRandf,
                                           kRandf, kStateChange}));
    const auto& c = f.calls();
    EXPECT_EQ(c[0].arg(3), sp + 0x24);
    EXPECT_EQ(c[0].arg(4), kHitDesc);
    EXPECT_EQ(c[1].arg(3), kItem);
    EXPECT_EQ(c[1].arg(4), k.damage_int) << k.damage;
    EXPECT_EQ(c[2].arg(3), kItem);
    EXPECT_EQ(c[2].arg(4), sp + 0x24);
    EXPECT_EQ(c[4].arg(4), kItem + 0x40);
    // The knock-away steps are made from the launch's own call sites here, not through kKnock.
    expect_state(c[8], 4, kLaunch);
    EXPECT_EQ(get(kItem + 0x4C), -1.0f);
    EXPECT_EQ(get(kItem + 0x54), -3.0f);
    EXPECT_EQ(get(kItem + 0xCC8), 12.5f);
    EXPECT_EQ(word(kItem + 0xCAC), k.angle_int) << k.angle;
    // The facing, copied from the item's +0x2C.
    EXPECT_EQ(get(kItem + 0xCCC), -1.0f);
    EXPECT_EQ(get(kItem + 0xDF8), from_bits(0x3E32B8C2) * (0.75f - 0.5f));
  }
}

TEST_F(Snerk, ZeroResultAndEmptyCallbacks) {
  for (const u32 fn : kZeroResult) {
    // A nonzero r3 going in shows that the 0 is written by the function.
    f.cpu().regs.gpr[3] = kGobj;
    log = f.call(fn);
    EXPECT_EQ(f.cpu().regs.gpr[3], 0u) << std::hex << fn;
    EXPECT_TRUE(log.empty());
  }
  f.cpu().regs.gpr[3] = kGobj;
  // This one is empty: r3 comes back as it went in.
  log = f.call(0x802E2150);
  EXPECT_EQ(f.cpu().regs.gpr[3], kGobj);
  EXPECT_TRUE(log.empty());
}

}  // namespace
}  // namespace item_snerk_behaviour_test
}  // namespace korv::game::item_snerk_behaviour_test
