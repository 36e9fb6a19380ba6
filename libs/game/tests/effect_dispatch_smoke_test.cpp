// The on-demand effect dispatcher on the port fixture: ids outside its range
// only play the queued animations, the guest's jump table picks the case, a
// case's steps reach the effect's joint, and an entry that starts no case stops.
#include <gtest/gtest.h>

#include "game/testing/port_fixture.h"
#include "rt/access.h"
#include "rt/cpu.h"
#include "testing/fatal_text.h"
#include "va_arg_stub.h"

namespace korv::game::effect_dispatch_smoke_test {
namespace {

// Runs the dispatcher with stubbed creators and checks the call log, guest memory and the returned
// effect address. Ids 1000 to 1143 index a table of code addresses by id - 1000, so a test must
// plant the entry it needs before it calls dispatch(). The argument list leads to kArgs, where a
// test puts the position, and the creator stub decides which effect record the case goes on to
// change.
constexpr u32 kDispatch = 0x80063930;
constexpr u32 kJumpTable = 0x803BFB28;
constexpr u32 kCreateAttachPos = 0x8005C814;
constexpr u32 kCreateGenerator = 0x8005C9FC;
constexpr u32 kRandf = 0x80380528;
constexpr u32 kAnimAll = 0x80370928;
constexpr u32 kSetMtxDirtySub = 0x803732E8;
constexpr u32 kAnimCount = 0x804D64F0;
constexpr u32 kAnimQueue = 0x80458EE0;
constexpr u32 kOwner = 0x80520000;
constexpr u32 kList = 0x80550000;
constexpr u32 kArgs = 0x80560000;
constexpr u32 kPosition = 0x80570000;

class EffectDispatchSmoke : public ::testing::Test {
 protected:
  EffectDispatchSmoke() {
    f.register_unit("vantor/ef/efasync");
    f.stub(kAnimAll);
    f.stub(kSetMtxDirtySub);
    testing::stub_register_va_arg(f);
    // The word at list + 8 points to the argument area, so the first argument a case fetches is
    // the word at kArgs.
    f.set_u32(kList + 8, kArgs);
  }

  u32 dispatch(u32 id) {
    f.cpu().regs.gpr[3] = id;
    f.cpu().regs.gpr[4] = kOwner;
    f.cpu().regs.gpr[5] = kList;
    f.call(kDispatch);
    return f.cpu().regs.gpr[3];
  }

  testing::PortFixture f;
};

TEST_F(EffectDispatchSmoke, IdsOutsideTheRangeOnlyPlayTheQueue) {
  for (const u32 id : {999u, 1144u}) {
    // The queue is filled anew for each id because the dispatch before it left the count at 0.
    for (u32 i = 0; i < 2; ++i) f.set_u32(kAnimQueue + 4 * i, 0x80600000 + i);
    f.set_u32(kAnimCount, 2);
    EXPECT_EQ(dispatch(id), 0u);
    EXPECT_EQ(rt::read32(f.cpu(), kAnimCount), 0u);
  }
  const auto animated = f.calls_to(kAnimAll);
  ASSERT_EQ(animated.size(), 4u);
  // The queue empties from its end: of two entries, index 1 is played first and then index 0.
  EXPECT_EQ(animated[0].arg(3), 0x80600001u);
  EXPECT_EQ(animated[1].arg(3), 0x80600000u);
  // The link register holds the guest's return address, which ties the logged call to one call
  // site.
  EXPECT_EQ(animated[0].lr, 0x80067268u);
  EXPECT_EQ(f.cpu().regs.gpr[1], testing::kStackTop);
}

TEST_F(EffectDispatchSmoke, TheJumpTableChoosesTheCase) {
  // Id 1143 is the last one in range: 1143 - 1000 = 143 picks the final slot the test range can
  // reach.
  f.set_u32(kJumpTable + 4 * 143, 0x80067224);
  f.set_u32(kArgs, kPosition);
  f.stub(kCreateGenerator, [](rt::Cpu& c) { c.regs.gpr[3] = 0x80580000; });
  EXPECT_EQ(dispatch(1143), 0x80580000u);
  const auto made = f.calls_to(kCreateGenerator);
  ASSERT_EQ(made.size(), 1u);
  EXPECT_EQ(made[0].arg(3), 255u);
  EXPECT_EQ(made[0].arg(4), kPosition);
  EXPECT_EQ(made[0].lr, 0x8006723Cu);
}

TEST_F(EffectDispatchSmoke, ARandomTurnReachesTheEffectsJoint) {
  constexpr u32 kEffect = 0x80590000;
  constexpr u32 kGObj = 0x805A0000;
  constexpr u32 kJoint = 0x805B0000;
  f.set_u32(kJumpTable + 4 * 4, 0x80063B40);
  f.set_u32(kArgs, kPosition);
  // The case finds the joint through two pointers: effect + 0x04 leads to the object, and object +
  // 0x28 to the joint.
  f.set_u32(kEffect + 0x04, kGObj);
  f.set_u32(kGObj + 0x28, kJoint);
  // The random value is scaled by this constant: 0.25 * 2.0 = 0.5, the value expected at joint +
  // 0x24.
  f.set_f64(0x804D8208, 2.0);
  f.stub(kCreateAttachPos, [](rt::Cpu& c) { c.regs.gpr[3] = kEffect; });
  f.stub(kRandf, [](rt::Cpu& c) { c.regs.fpr[1] = {0.25, 0.25}; });
  EXPECT_EQ(dispatch(1004), kEffect);
  EXPECT_EQ(rt::read8(f.cpu(), kEffect + 0x28), 0x80u);
  EXPECT_EQ(rt::read32(f.cpu(), kJoint + 0x24), 0x3F000000u);  // 0.5
  const auto marked = f.calls_to(kSetMtxDirtySub);
  ASSERT_EQ(marked.size(), 1u);
  EXPECT_EQ(marked[0].lr, 0x80063C14u);
  EXPECT_EQ(f.calls_to(kCreateAttachPos)[0].arg(3), 8u);
}

TEST_F(EffectDispatchSmoke, FallingEffectsChainUntilACreationFails) {
  constexpr u32 kEffects = 0x80590000;  // 0x100 apart, all sharing one GObj and joint
  constexpr u32 kGObj = 0x805A0000;
  constexpr u32 kJoint = 0x805B0000;
  f.set_u32(kJumpTable + 4 * 60, 0x80065690);
  f.set_u32(kArgs, kPosition);
  f.set_u32(kGObj + 0x28, kJoint);
  for (u32 i = 0; i < 3; ++i) f.set_u32(kEffects + 0x100 * i + 0x04, kGObj);
  u32 made = 0;
  // Three creations succeed and the fourth gives 0, which ends the chain. That makes four creator
  // calls, and two random values for each effect made, 3 * 2 = 6.
  f.stub(kCreateAttachPos, [&made](rt::Cpu& c) { c.regs.gpr[3] = made < 3 ? kEffects + 0x100 * made++ : 0; });
  f.stub(kRandf, [](rt::Cpu& c) { c.regs.fpr[1] = {0.5, 0.5}; });
  EXPECT_EQ(dispatch(1060), kEffects);
  EXPECT_EQ(f.calls_to(kCreateAttachPos).size(), 4u);
  EXPECT_EQ(f.calls_to(kRandf).size(), 6u);
  // The first word of each effect links to the one made after it; the last effect's link is 0.
  EXPECT_EQ(rt::read32(f.cpu(), kEffects), kEffects + 0x100);
  EXPECT_EQ(rt::read32(f.cpu(), kEffects + 0x100), kEffects + 0x200);
  EXPECT_EQ(rt::read32(f.cpu(), kEffects + 0x200), 0u);
  EXPECT_EQ(rt::read32(f.cpu(), kEffects + 0x210), 0x8005E648u);
  EXPECT_EQ(rt::read16(f.cpu(), kEffects + 0x224), 40u);
}

TEST_F(EffectDispatchSmoke, AnEntryThatStartsNoCaseStops) {
  // Slot 0 serves id 1000. No block begins at the planted address, so the dispatcher stops with a
  // fatal text that names it.
  f.set_u32(kJumpTable, 0x80063990);
  EXPECT_EQ(korv::testing::fatal_text_of([&] { dispatch(1000); }),
            "internal error: entered unreachable code: efAsync_Dispatch: no block at 0x80063990");
}

}  // namespace
}  // namespace korv::game::effect_dispatch_smoke_test
