// Dovrel's appeal milk on the port fixture: the spawn, the remove, the
// picked-up state by facing, the animation's display word, owner checks and
// scale, and the release.
#include <gtest/gtest.h>

#include <bit>

#include "game/records/item.h"
#include "game/testing/port_fixture.h"
#include "rt/access.h"

namespace korv::game::item_dovrel_milk_smoke_test {
namespace item_dovrel_milk_smoke_test {
namespace {

constexpr u32 kGObj = 0x80600000, kItem = 0x80610000, kOwner = 0x80640000, kRoot = 0x80644000;
constexpr u32 kBottle = 0x80645000, kVec = 0x80650000;

constexpr u32 kModelScale = 0x800869D4, kHolds = 0x8014920C, kForgetMilk = 0x801492C4, kCommand = 0x801492F4;
constexpr u32 kCreate = 0x80268B18, kEnterState = 0x80268E5C, kAnimOnce = 0x802694CC, kRemove = 0x8026A8EC;
constexpr u32 kTake = 0x8026AB54, kForget = 0x8026B894, kSetFlags = 0x80371D00, kClearFlags = 0x80371F00;
constexpr u32 kAssert = 0x80388220, kDirtySub = 0x803732E8;

constexpr u32 kSpawn = 0x802C8B28, kRemoveMilk = 0x802C8C34, kPickedUp = 0x802C8C74, kAnim = 0x802C8CDC;
constexpr u32 kPhys = 0x802C8F20, kColl = 0x802C8F24, kEvtUnk = 0x802C8F2C;

constexpr u32 kMilkOwner = 0xDD4, kDisplay = 0xDAC;

// Sets up a milk that is already held: the item's own link and the item core's owner field both
// name kOwner, and the bottle is the root joint's child at + 0x10. Tests change the gone member to
// steer the owner's answer.
struct MilkSmoke : ::testing::Test {
  MilkSmoke() {
    f.register_unit("vantor/it/kinds/itdovrelmilk");
    f.set_u32(kGObj + 0x28, kRoot);
    f.set_u32(kGObj + 0x2C, kItem);
    f.set_u32(kRoot + 0x10, kBottle);
    f.set_u32(kItem + kMilkOwner, kOwner);
    f.set_u32(kItem + item::owner, kOwner);
    // Whatever the callee's name suggests, 1 makes the animation release the milk and 0 lets it
    // carry on.
    f.stub(kHolds, [this](rt::Cpu& c) { c.regs.gpr[3] = gone; });
    // This answer becomes the display word, which decides on the next frame whether the bottle
    // shows.
    f.stub(kCommand, [](rt::Cpu& c) { c.regs.gpr[3] = 1; });
    f.stub(kModelScale, [](rt::Cpu& c) { c.regs.fpr[1] = {1.2, 1.2}; });
    for (const u32 s : {kForgetMilk, kCreate, kEnterState, kAnimOnce, kRemove, kTake, kForget, kSetFlags, kClearFlags,
                        kAssert, kDirtySub})
      f.stub(s);
  }
  // Sets only r3 and r4. The spawn also takes r5 and f1, so its test fills the registers by hand.
  u32 run(u32 function, u32 r4 = 0) {
    f.cpu().regs.gpr[3] = kGObj;
    f.cpu().regs.gpr[4] = r4;
    f.call(function);
    return f.cpu().regs.gpr[3];
  }
  u32 w(u32 addr) { return rt::read32(f.cpu(), addr); }
  f32 single(u32 addr) { return std::bit_cast<f32>(w(addr)); }

  testing::PortFixture f;
  u32 gone = 0;
};

TEST_F(MilkSmoke, SpawnClearsTheWordsAndAttachesTheMilk) {
  // Replaces the plain stub, because the spawn goes on to fill the record of the object it gets
  // back.
  f.stub(kCreate, [](rt::Cpu& c) { c.regs.gpr[3] = kGObj; });
  f.set_u32(kItem + 0xDB8, 7);
  f.set_u8(kItem + 0xDCC, 0xFF);
  auto& r = f.cpu().regs;
  r.gpr[3] = kOwner;
  r.gpr[4] = kVec;
  r.gpr[5] = 31;
  r.fpr[1] = {1.0, 1.0};
  f.call(kSpawn);
  EXPECT_EQ(r.gpr[3], kGObj);
  // The descriptor lies in the spawn's stack frame, and its address is known only from the
  // recorded argument.
  const u32 desc = f.calls_to(kCreate).at(0).arg(3);
  EXPECT_EQ(w(desc + 0x8), 123u);
  EXPECT_EQ(rt::read8(f.cpu(), desc + 0x44) & 0x80, 0);
  EXPECT_EQ(w(kItem + 0xDB8), 0u);
  // Only bit 0x10 is cleared: 0xFF becomes 0xEF.
  EXPECT_EQ(rt::read8(f.cpu(), kItem + 0xDCC), 0xEF);
  EXPECT_EQ(f.calls_to(kTake).at(0).arg(5), 31u);
  f.clear_calls();
  // With no owner the spawn must return 0 before it creates anything. The calls were cleared
  // first, so that the earlier creation does not count here.
  r.gpr[3] = 0;
  f.call(kSpawn);
  EXPECT_EQ(r.gpr[3], 0u);
  EXPECT_TRUE(f.calls_to(kCreate).empty());
}

TEST_F(MilkSmoke, PickedUpChoosesTheStateByFacing) {
  f.set_f32(kItem + item::facing, 1.0f);
  run(kPickedUp);
  f.set_f32(kItem + item::facing, -1.0f);
  run(kPickedUp);
  // The calls of both runs are kept, so entry 0 belongs to facing 1 and entry 1 to facing -1.
  const auto states = f.calls_to(kEnterState);
  EXPECT_EQ(states.at(0).arg(4), 0u);
  EXPECT_EQ(states.at(1).arg(4), 1u);
  EXPECT_EQ(f.calls_to(kAnimOnce).size(), 2u);
}

TEST_F(MilkSmoke, AnimationShowsByLastWordAndScalesTheBottle) {
  f.set_u32(kItem + kDisplay, 1);
  EXPECT_EQ(run(kAnim), 0u);
  EXPECT_EQ(f.calls_to(kClearFlags).at(0).arg(3), kBottle);
  // The word was 1 before the run and is 1 again because the kCommand stub answers 1, so this
  // checks the value but cannot show a change.
  EXPECT_EQ(w(kItem + kDisplay), 1u);
  EXPECT_EQ(single(kBottle + 0x2C), 1.2f);
  EXPECT_EQ(single(kBottle + 0x34), 1.2f);
}

TEST_F(MilkSmoke, AnimationReleasesWhenTheOwnerLetsGo) {
  gone = 1;
  EXPECT_EQ(run(kAnim), 1u);
  EXPECT_EQ(f.calls_to(kForgetMilk).at(0).arg(3), kOwner);
  // A release drops both links, the milk's own and the item core's. The second run below therefore
  // finds no owner, returns 1 again and has nobody to tell.
  EXPECT_EQ(w(kItem + kMilkOwner), 0u);
  EXPECT_EQ(w(kItem + item::owner), 0u);
  f.clear_calls();
  EXPECT_EQ(run(kAnim), 1u);  // no owner left
  EXPECT_TRUE(f.calls_to(kForgetMilk).empty());
  // The display step comes before the owner check, so the bottle is still hidden on a frame that
  // ends in a release.
  EXPECT_EQ(f.calls_to(kSetFlags).size(), 1u);
}

TEST_F(MilkSmoke, RemoveAndTheSharedCallbacks) {
  run(kRemoveMilk);
  EXPECT_EQ(w(kItem + kMilkOwner), 0u);
  EXPECT_EQ(f.calls_to(kRemove).size(), 1u);
  // A null object must be ignored, so the count of kRemove calls stays at one.
  f.cpu().regs.gpr[3] = 0;
  f.call(kRemoveMilk);
  EXPECT_EQ(f.calls_to(kRemove).size(), 1u);
  run(kPhys);
  EXPECT_EQ(run(kColl), 0u);
  run(kEvtUnk, kOwner);
  EXPECT_EQ(f.calls_to(kForget).size(), 1u);
}

}  // namespace
}  // namespace item_dovrel_milk_smoke_test
}  // namespace korv::game::item_dovrel_milk_smoke_test
