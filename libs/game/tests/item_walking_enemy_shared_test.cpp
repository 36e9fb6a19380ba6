// The host functions the walking enemies and their shells share with other
// item kinds, entered through every guest address that registers them: the
// air state entry, the shell's damage dealt, the release of the generator
// slot, the state 10 restart at an animation's end, the vanish, gravity
// while airborne and the test for a surface ahead; and the callers that run
// with the item core's own ports behind them.
#include <gtest/gtest.h>

#include <bit>
#include <functional>
#include <limits>
#include <map>
#include <string_view>
#include <vector>

#include "game/testing/port_fixture.h"
#include "item_smoke.h"
#include "rt/access.h"

namespace korv::game::item_walking_enemy_shared_test {
namespace item_walking_enemy_shared_test {
namespace {

// Enters each shared function through its guest addresses and compares the calls it makes, its
// result in r3 and, for some, its memory writes. SharedFunctions links object, item and common
// attributes and stubs the services; WithItemCore registers the item core as well, so a call goes
// through the real port and is seen one level deeper. run() clears the recorded calls before it
// enters the function, so a test must read calls() and log before the next run.
constexpr u32 kGObj = 0x80600000, kItem = 0x80610000, kCommon = 0x80640000, kRoot = 0x80660000;
constexpr u32 kChild = 0x80661000, kColl = 0x80690000;

constexpr u32 kEnterState = 0x80268E5C, kNoStomp = 0x80274C88, kClearJointFlag = 0x80272940;
constexpr u32 kGenRelease = 0x801CACB8, kAnimRuns = 0x80272C6C, kVanishEffect = 0x8027327C;
constexpr u32 kReleaseSlot = 0x8027CE44, kDestroy = 0x8026A8EC, kCollStep = 0x8026DA08;
constexpr u32 kClearFlagsAll = 0x80371F9C;

constexpr std::string_view kUnits[] = {"vantor/it/kinds/itgshell", "vantor/it/ityelk", "vantor/it/kinds/itzgshell",
                                       "vantor/it/kinds/itzrshell", "vantor/it/kinds/itzunkle"};

struct SharedFunctions : ::testing::Test {
  // with_item_core: the item core's own ports stand behind the callers.
  explicit SharedFunctions(bool with_item_core = false) {
    for (const std::string_view unit : kUnits) f.register_unit(unit);
    if (with_item_core) f.register_unit("vantor/it/it_2725");
    for (const u32 s : {kEnterState, kNoStomp, kGenRelease, kAnimRuns, kVanishEffect, kDestroy, kClearFlagsAll})
      stub(s);
    // With the item core registered, this address must keep its real port; the call is then seen
    // at kClearFlagsAll, which is stubbed in both setups.
    if (!with_item_core) stub(kClearJointFlag);
    f.stub(kCollStep, [this](rt::Cpu& c) {
      // A nonzero r3 that is not a valid answer, so a caller that returned it unchanged would
      // fail. The hook runs inside the call, which lets a test change memory in the middle of the
      // function.
      c.regs.gpr[3] = 0x5A;
      if (after_coll_step) after_coll_step();
    });
    f.set_u32(kGObj + 0x28, kRoot);
    f.set_u32(kGObj + 0x2C, kItem);
    f.set_u32(kItem + 0x04, kGObj);
    f.set_u32(kItem + 0xCC, kCommon);
    f.set_f32(kCommon + 0x10, 0.09375f);
    f.set_f32(kCommon + 0x14, 2.5f);
  }
  void stub(u32 addr) {
    // Looked up at call time, so a test may set an answer after the stub is in place. An address
    // with no entry answers 0.
    f.stub(addr, [this, addr](rt::Cpu& c) { c.regs.gpr[3] = answers[addr]; });
  }
  // Returns r3, keeps the memory writes of the call in log, and checks that the function gave back
  // its stack frame.
  u32 run(u32 fn, u32 r4 = 0) {
    f.clear_calls();
    f.cpu().regs.gpr[3] = kGObj;
    f.cpu().regs.gpr[4] = r4;
    log = f.call(fn);
    EXPECT_EQ(f.cpu().regs.gpr[1], testing::kStackTop);
    return f.cpu().regs.gpr[3];
  }
  std::vector<u32> targets() const { return item_smoke::call_targets(f); }
  f32 fl(u32 off) { return std::bit_cast<f32>(rt::read32(f.cpu(), kItem + off)); }

  testing::PortFixture f;
  std::map<u32, u32> answers;
  std::function<void()> after_coll_step;
  mem::WriteLog log;
};

// TEST_F builds its fixture without arguments, so the choice of the item core needs a type of its
// own.
struct WithItemCore : SharedFunctions {
  WithItemCore() : SharedFunctions(true) {}
};

TEST_F(SharedFunctions, AirStateEntryChangesStateThenEndsTheStompWindow) {
  for (const u32 fn : {0x8028C018u, 0x802DE320u}) {
    SCOPED_TRACE(::testing::Message() << std::hex << fn);
    run(fn);
    ASSERT_EQ(targets(), (std::vector<u32>{kEnterState, kNoStomp}));
    EXPECT_EQ(f.calls()[0].arg(3), kGObj);
    EXPECT_EQ(f.calls()[0].arg(4), 1u);
    EXPECT_EQ(f.calls()[0].arg(5), 2u);
    EXPECT_EQ(f.calls()[1].arg(3), kGObj);
    for (const testing::StubCall& c : f.calls()) EXPECT_EQ(c.sp, testing::kStackTop - 24);
  }
}

TEST_F(SharedFunctions, ShellDamageDealtClearsTheJointFlagAndAnswersZero) {
  for (const u32 fn : {0x8028CCA8u, 0x802DFC34u}) {
    SCOPED_TRACE(::testing::Message() << std::hex << fn);
    EXPECT_EQ(run(fn), 0u);
    ASSERT_EQ(targets(), std::vector<u32>{kClearJointFlag});
    EXPECT_EQ(f.calls()[0].arg(3), kGObj);
    EXPECT_EQ(f.calls()[0].sp, testing::kStackTop - 8);
  }
}

TEST_F(WithItemCore, ShellDamageDealtClearsTheFlagBelowTheModelsFirstChild) {
  // With a model the flag is cleared on the child read from kRoot + 0x10. A null model must pass 0
  // on and not be followed, though the clearing call is still made.
  for (const u32 model : {kRoot, 0u}) {
    SCOPED_TRACE(model);
    f.set_u32(kGObj + 0x28, model);
    f.set_u32(kRoot + 0x10, kChild);
    EXPECT_EQ(run(0x802DFC34), 0u);
    const auto clear = f.calls_to(kClearFlagsAll);
    ASSERT_EQ(clear.size(), 1u);
    EXPECT_EQ(clear[0].arg(3), model == 0 ? 0u : kChild);
    EXPECT_EQ(clear[0].arg(4), 0x10u);
  }
}

TEST_F(WithItemCore, ShellReflectionAnswersTheItemCoresZero) {
  f.set_f32(kItem + 0x40, 2.0f);
  f.set_f32(kItem + 0x44, -1.0f);
  f.set_f32(kItem + 0xC70, 0.5f);
  f.set_f32(kItem + 0x2C, 1.0f);
  f.set_u32(kItem + 0xD48, 90);
  f.cpu().regs.gpr[3] = kGObj;
  EXPECT_EQ(run(0x802DFC90), 0u);
  // Both speeds are multiplied by -0.5, from the 0.5 at 0xC70: 2 becomes -1 and -1 becomes 0.5.
  // The facing at 0x2C changes sign as well.
  EXPECT_EQ(fl(0x40), -1.0f);
  EXPECT_EQ(fl(0x44), 0.5f);
  EXPECT_EQ(fl(0x2C), -1.0f);
}

TEST_F(SharedFunctions, OwnerOfTheProjectiles) {
  f.register_unit("vantor/it/kinds/itbriskozuflash");
  f.register_unit("vantor/it/kinds/itquirallepyrewisp");
  f.set_u32(kItem + 0x518, 0x80ABCDE0);
  for (const u32 fn : {0x802AA7E4u, 0x802C3AF0u}) {
    EXPECT_EQ(run(fn), 0x80ABCDE0u);
    EXPECT_TRUE(f.calls().empty());
    EXPECT_TRUE(log.empty());
  }
}

TEST_F(SharedFunctions, GeneratorSlotReleaseFromEveryAddress) {
  for (const u32 fn : {kReleaseSlot, 0x802DFEF4u, 0x802E0388u}) {
    SCOPED_TRACE(::testing::Message() << std::hex << fn);
    run(fn);
    ASSERT_EQ(targets(), std::vector<u32>{kGenRelease});
    EXPECT_EQ(f.calls()[0].arg(3), kGObj);
    EXPECT_EQ(f.calls()[0].sp, testing::kStackTop - 8);
  }
}

TEST_F(SharedFunctions, StateTenRestartsOnlyWhenTheAnimationsHaveEnded) {
  // 0x80000000 is negative as a signed number and must still count as running: only 0 permits the
  // restart.
  for (const u32 runs : {0u, 1u, 0x80000000u}) {
    SCOPED_TRACE(runs);
    answers[kAnimRuns] = runs;
    EXPECT_EQ(run(0x802DD6D4), 0u);
    if (runs == 0) {
      ASSERT_EQ(targets(), (std::vector<u32>{kAnimRuns, kEnterState}));
      EXPECT_EQ(f.calls()[1].arg(3), kGObj);
      EXPECT_EQ(f.calls()[1].arg(4), 10u);
      EXPECT_EQ(f.calls()[1].arg(5), 2u);
    } else {
      EXPECT_EQ(targets(), std::vector<u32>{kAnimRuns});
    }
    EXPECT_EQ(f.calls()[0].arg(3), kGObj);
    EXPECT_EQ(f.calls()[0].sp, testing::kStackTop - 24);
  }
}

TEST_F(SharedFunctions, VanishGivesTheSlotBackThroughTheReleaseAndDestroysTheItem) {
  // The release is the generator slot's shared port: its call reaches the generator.
  run(0x802DD78C);
  ASSERT_EQ(targets(), (std::vector<u32>{kVanishEffect, kGenRelease, kDestroy}));
  EXPECT_EQ(f.calls()[0].arg(3), kGObj);
  EXPECT_EQ(f.calls()[0].arg(4), 0x444u);
  EXPECT_EQ(f.calls()[0].arg(5), 0x13u);
  EXPECT_EQ(f.calls()[1].arg(3), kGObj);
  EXPECT_EQ(f.calls()[2].arg(3), kGObj);
  // Only the first and last calls come from the vanish's own 32-byte frame. The middle one is made
  // by the release port, from a frame further down.
  EXPECT_EQ(f.calls()[0].sp, testing::kStackTop - 32);
  EXPECT_EQ(f.calls()[2].sp, testing::kStackTop - 32);
  for (const mem::WriteLogEntry& e : log) EXPECT_FALSE(e.addr >= kItem && e.addr < kItem + 0x1000);
  // Entered through its guest address: a stand-in there takes the call.
  stub(kReleaseSlot);
  // The second run has to follow the first: once stubbed, the release no longer runs and the
  // generator is not reached.
  run(0x802DD78C);
  EXPECT_EQ(targets(), (std::vector<u32>{kVanishEffect, kReleaseSlot, kDestroy}));
}

TEST_F(SharedFunctions, GravityWhileAirborneOnlyForExactlyOne) {
  for (const u32 fn : {0x802DCD9Cu, 0x802DD1B4u}) {
    // 0x101 has a low byte of 1 and 0xFFFFFFFF has every bit set, so a test of one byte or one bit
    // would wrongly apply gravity.
    for (const u32 mode : {0u, 1u, 2u, 0x101u, 0xFFFFFFFFu}) {
      SCOPED_TRACE(::testing::Message() << std::hex << fn << " " << mode);
      f.set_u32(kItem + 0xC0, mode);
      f.set_f32(kItem + 0x44, -1.0f);
      run(fn);
      EXPECT_TRUE(f.calls().empty());
      EXPECT_EQ(fl(0x44), mode == 1 ? -1.0f - 0.09375f : -1.0f);
      // One write, the new vertical speed, in mode 1; otherwise the function must not even store
      // the old value back.
      EXPECT_EQ(log.size(), mode == 1 ? 1u : 0u);
    }
  }
}

TEST_F(SharedFunctions, SurfaceAheadReadsTheContactsOfTheRecordItIsGiven) {
  f.register_unit("vantor/it/kinds/itbriskozuflash");
  f.register_unit("vantor/it/kinds/itbriskozuthunderball");
  f.register_unit("vantor/it/kinds/itquirallepyrewisp");
  const f32 nan = std::numeric_limits<f32>::quiet_NaN();
  struct Case {
    f32 vx, vy;
    u32 flags;
    u32 hit;
  };
  // The velocity picks the bits that count. A rising item looks at 0x6000, otherwise at 0x18000;
  // one moving toward positive x looks at 0x3F, otherwise at 0xFC0. Zero and NaN take the
  // "otherwise" side in both. The last row sets all bits but 0x18000 and 0xFC0, and at rest it
  // finds nothing.
  const Case cases[] = {
      {0.0f, 1.0f, 0x6000, 1},  {0.0f, 1.0f, 0x18000, 0}, {0.0f, -1.0f, 0x18000, 1},   {0.0f, -1.0f, 0x6000, 0},
      {0.0f, 0.0f, 0x08000, 1}, {0.0f, 0.0f, 0xFC0, 1},   {0.0f, 0.0f, 0x3F, 0},       {1.0f, -1.0f, 0x01, 1},
      {1.0f, -1.0f, 0x40, 0},   {-1.0f, -1.0f, 0x800, 1}, {-1.0f, -1.0f, 0x20, 0},     {nan, nan, 0x10000, 1},
      {nan, nan, 0x2000, 0},    {nan, nan, 0xF80, 1},     {0.0f, 0.0f, 0xFFFE703F, 0},
  };
  for (const u32 fn : {0x802AA810u, 0x802AB4B8u, 0x802C3AFCu}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(::testing::Message() << std::hex << fn << " " << c.vx << " " << c.vy << " " << c.flags);
      f.set_f32(kItem + 0x40, c.vx);
      f.set_f32(kItem + 0x44, c.vy);
      f.set_u32(kColl + 0x134, c.flags);
      // The rows that expect 0 tell the records apart: flags of 0x3F at rest give 0, but their
      // complement has 0x18000 and 0xFC0 set and would give 1.
      f.set_u32(kItem + 0x378 + 0x134, ~c.flags);  // the item's own record says the opposite
      EXPECT_EQ(run(fn, kColl), c.hit);
      EXPECT_EQ(f.calls_to(kCollStep).at(0).arg(3), kGObj);
    }
    // The collision step runs first: the velocity it leaves is the one tested.
    f.set_f32(kItem + 0x44, -1.0f);
    f.set_f32(kItem + 0x40, 0.0f);
    f.set_u32(kColl + 0x134, 0x2000);
    // At -1 the flag 0x2000 does not count and the answer would be 0. The hook makes the speed 1,
    // for which 0x2000 lies within 0x6000, so 1 proves that the speed is read after the step.
    after_coll_step = [this] { f.set_f32(kItem + 0x44, 1.0f); };
    EXPECT_EQ(run(fn, kColl), 1u);
    // Removed so that the rows for the next address keep the speeds they set.
    after_coll_step = nullptr;
  }
}

}  // namespace
}  // namespace item_walking_enemy_shared_test
}  // namespace korv::game::item_walking_enemy_shared_test
