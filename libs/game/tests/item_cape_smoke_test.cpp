// The cape's ports on the port fixture: the spawn into the hand, the pick-up
// by the ground word, the requested effects and the end with the move, the
// removals and the forwarders.
#include <gtest/gtest.h>

#include <bit>
#include <utility>

#include "game/records/item.h"
#include "game/testing/port_fixture.h"
#include "rt/access.h"

namespace korv::game::item_cape_smoke_test {
namespace item_cape_smoke_test {
namespace {

// These guest addresses lie well apart, so that the object, its item record, the bone table and
// the start position cannot overlap.
constexpr u32 kOwner = 0x80500000;
constexpr u32 kGObj = 0x80600000;
constexpr u32 kItem = 0x80610000;
constexpr u32 kBones = 0x80620000;
constexpr u32 kStart = 0x80650000;

// Services outside the cape, which the fixture stubs. The entries under test follow in the next
// group and run for real.
constexpr u32 kEffect = 0x800676F0, kGroundAir = 0x800865CC, kReset = 0x800E132C, kCheckRemove = 0x800E1428;
constexpr u32 kDebugMark = 0x80225DD8, kCreate = 0x80268B18, kEnterState = 0x80268E5C, kScaleSetup = 0x802694CC;
constexpr u32 kFree = 0x8026A8EC, kHold = 0x8026AB54, kHitlagIn = 0x8026B724, kHitlagOut = 0x8026B73C;
constexpr u32 kOwnerScale = 0x80274574, kForget = 0x8026B894;

constexpr u32 kSpawn = 0x802B2560, kDestroyed = 0x802B2644, kRemove = 0x802B2674, kEnterHitlag = 0x802B26C0;
constexpr u32 kExitHitlag = 0x802B26E0, kPickedUp = 0x802B2700, kAnim = 0x802B2788, kEvtUnk = 0x802B2870;

// Builds one object whose + 0x2C leads to the item record and gives that record two different
// bones. The creation answers with this same object, so what the spawn does to its new item lands
// in memory the tests can read.
struct CapeSmoke : ::testing::Test {
  CapeSmoke() {
    f.register_unit("vantor/it/kinds/itbelluncape");
    f.set_u32(kGObj + 0x2C, kItem);
    f.set_u32(kItem + item::joint_table, kBones);
    f.set_u32(kBones + 0x18, 0x80626000);
    f.set_u32(kBones + 0x40, 0x80627000);
    f.stub(kCreate, [](rt::Cpu& c) { c.regs.gpr[3] = kGObj; });
    // The stub reads the member at call time, so a test can change the answer between runs without
    // stubbing again. The removal answer works the same way.
    f.stub(kGroundAir, [this](rt::Cpu& c) { c.regs.gpr[3] = ground; });
    f.stub(kCheckRemove, [this](rt::Cpu& c) { c.regs.gpr[3] = remove; });
    for (const u32 s : {kEffect, kReset, kDebugMark, kEnterState, kScaleSetup, kFree, kHold, kHitlagIn, kHitlagOut,
                        kOwnerScale, kForget})
      f.stub(s);
  }
  // Forgets earlier calls first, so counts and at(0) refer to this run alone. It sets r3 and
  // leaves r4 as it was, which matters for an entry with a second argument.
  u32 run(u32 function) {
    f.clear_calls();
    f.cpu().regs.gpr[3] = kGObj;
    f.call(function);
    return f.cpu().regs.gpr[3];
  }
  u32 ground = 0, remove = 0;
  testing::PortFixture f;
};

TEST_F(CapeSmoke, SpawnPutsTheCapeInTheHand) {
  f.set_f32(kStart + 8, 3.0f);
  auto& r = f.cpu().regs;
  r.gpr[3] = kOwner;
  r.gpr[4] = kStart;
  r.gpr[5] = 12;
  r.gpr[6] = 0x2A;
  r.fpr[1].ps0 = -1.0;
  f.call(kSpawn);
  EXPECT_EQ(r.gpr[3], kGObj);
  const u32 desc = f.calls_to(kCreate).at(0).arg(3);
  // The descriptor is a local at + 0x1C in a 120-byte frame below the caller's stack pointer. Its
  // words can still be read here after the return because nothing has written over them.
  EXPECT_EQ(desc, r.gpr[1] - 120 + 0x1C);
  EXPECT_EQ(rt::read32(f.cpu(), desc + 0x8), 0x2Au);
  EXPECT_EQ(std::bit_cast<f32>(rt::read32(f.cpu(), desc + 0x1C)), 3.0f);  // the copied z
  EXPECT_EQ(rt::read32(f.cpu(), desc + 0x4), kOwner);
  EXPECT_EQ(f.calls_to(kHold).at(0).arg(5), 12u);
  EXPECT_EQ(f.calls_to(kDebugMark).at(0).arg(4), kOwner);
  // With no item made, the spawn must give back 0 and skip the step that puts the item in the
  // hand.
  f.stub(kCreate, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
  f.clear_calls();
  r.gpr[3] = kOwner;
  f.call(kSpawn);
  EXPECT_EQ(r.gpr[3], 0u);
  EXPECT_TRUE(f.calls_to(kHold).empty());
}

TEST_F(CapeSmoke, PickUpClearsTheRequestsAndEntersItsStateByTheGroundWord) {
  // Equality with 1 picks state 1. The word 2 goes to state 0 like 0 does, so a mere nonzero test
  // would fail here.
  for (const auto& [word, state] : {std::pair{1u, 1u}, std::pair{0u, 0u}, std::pair{2u, 0u}}) {
    ground = word;
    f.set_u32(kItem + item::owner, kOwner);
    // Both requests are set again on every pass, since the pick-up before has cleared them.
    f.set_u32(kItem + 0xDAC, 1);
    f.set_u32(kItem + 0xDB0, 1);
    run(kPickedUp);
    EXPECT_EQ(f.calls_to(kGroundAir).at(0).arg(3), kGObj);
    EXPECT_EQ(f.calls_to(kEnterState).at(0).arg(4), state);
    EXPECT_EQ(f.calls_to(kOwnerScale).size(), 1u);
    EXPECT_EQ(rt::read32(f.cpu(), kItem + 0xDAC), 0u);
  }
  f.set_u32(kItem + item::owner, 0);
  run(kPickedUp);
  EXPECT_TRUE(f.calls_to(kEnterState).empty());
}

TEST_F(CapeSmoke, AnimationStartsTheRequestedEffectsThenEndsWithTheMove) {
  f.set_u32(kItem + item::owner, kOwner);
  f.set_u32(kItem + 0xDAC, 1);
  f.set_u32(kItem + 0xDB0, 1);
  // A result of 0 keeps the item and 1 ends it. With remove still 0 the effects start and the item
  // stays.
  EXPECT_EQ(run(kAnim), 0u);
  const auto effects = f.calls_to(kEffect);
  ASSERT_EQ(effects.size(), 2u);
  EXPECT_EQ(effects[0].arg(4), kItem + item::effect_queue);
  // The first effect is 1149 at the bone from + 0x40 of the table, and the second is 1150 at the
  // bone from + 0x18.
  EXPECT_EQ(effects[0].arg(6), 1149u);
  EXPECT_EQ(effects[0].arg(7), 0x80627000u);
  EXPECT_EQ(effects[1].arg(6), 1150u);
  EXPECT_EQ(effects[1].arg(7), 0x80626000u);
  EXPECT_EQ(rt::read32(f.cpu(), kItem + 0xDB0), 0u);
  remove = 1;
  EXPECT_EQ(run(kAnim), 1u);
  // The run before cleared both requests, so this one starts no effect even though nothing else in
  // the item has changed.
  EXPECT_TRUE(f.calls_to(kEffect).empty());
  EXPECT_EQ(f.calls_to(kReset).at(0).arg(3), kOwner);
  f.set_u32(kItem + item::owner, 0);
  EXPECT_EQ(run(kAnim), 1u);
  // Without an owner the answer is 1 straight away, and the question about the owner's move is not
  // asked.
  EXPECT_TRUE(f.calls_to(kCheckRemove).empty());
}

TEST_F(CapeSmoke, RemovalsResetTheOwnersMove) {
  f.set_u32(kItem + item::owner, kOwner);
  run(kDestroyed);
  EXPECT_EQ(f.calls_to(kReset).size(), 1u);
  run(kRemove);
  // The count is 1 and not 2 because run has dropped the call made by kDestroyed.
  EXPECT_EQ(f.calls_to(kReset).size(), 1u);
  EXPECT_EQ(f.calls_to(kFree).at(0).arg(3), kGObj);
  f.set_u32(kGObj + 0x2C, 0);
  run(kRemove);
  // An object without a record ends the removal before its first call, so not even kFree is
  // reached.
  EXPECT_TRUE(f.calls().empty());
  f.set_u32(kGObj + 0x2C, kItem);
  run(kEnterHitlag);
  EXPECT_EQ(f.calls_to(kHitlagIn).at(0).arg(3), kGObj);
  run(kExitHitlag);
  EXPECT_EQ(f.calls_to(kHitlagOut).at(0).arg(3), kGObj);
  // This callback takes a second object in r4, and kForget must receive that same object as its
  // own second argument.
  f.cpu().regs.gpr[4] = kOwner;
  f.clear_calls();
  f.cpu().regs.gpr[3] = kGObj;
  f.call(kEvtUnk);
  EXPECT_EQ(f.calls_to(kForget).at(0).arg(4), kOwner);
}

}  // namespace
}  // namespace item_cape_smoke_test
}  // namespace korv::game::item_cape_smoke_test
