// The turnip on the port fixture: the face drawn by weight, the spawn of a
// turnip and of another kind, the pick-ups, the throw, the drop and its
// landing, the hit, and the puller's slot on destruction and departure.
#include <gtest/gtest.h>

#include <vector>

#include "game/testing/port_fixture.h"
#include "item_smoke.h"
#include "ppc/fp.h"
#include "rt/access.h"

namespace korv::game::item_quessa_turnip_smoke_test {
namespace item_quessa_turnip_smoke_test {
namespace {

// Made-up guest addresses for one item and the records it points to, spaced 0x10000 apart so an
// offset such as kItem + 0xDE4 can't run into the next record. The tests run a routine by its
// address on this memory, then read the recorded calls and the stored words. With the item core's
// routines stubbed, state moves from one call to the next only through the item's words, the
// registers and the two fixture members.
constexpr u32 kGObj = 0x80600000, kItem = 0x80610000, kRoot = 0x80620000, kKindData = 0x80630000;
constexpr u32 kAttrs = 0x80640000, kOwner = 0x80650000, kPos = 0x80660000;

constexpr u32 kUnsetVeg = 0x8011CF84, kSpawn = 0x80268B18, kEnterState = 0x80268E5C, kAnimNow = 0x802694CC;
constexpr u32 kRemove = 0x8026A8EC, kHold = 0x8026AB54, kSoundsOn = 0x8026BCF4, kMute = 0x8026BD0C;
constexpr u32 kForget = 0x8026B894, kStageStep = 0x8026DAA8, kHitDamage = 0x80272460, kBounce = 0x80272DB0;
constexpr u32 kPose = 0x80273670, kScaleTo = 0x80274484, kOwnerScale = 0x80274594, kLife = 0x80275158;
constexpr u32 kBounceOff = 0x80276FC4, kRandi = 0x80380580;

constexpr u32 kFace = 0x802BD32C, kRemoveNow = 0x802BD45C, kDestroyed = 0x802BD47C, kSpawnVeg = 0x802BD4AC;
constexpr u32 kPickedUp = 0x802BD628, kThrown = 0x802BD748, kColl3 = 0x802BD864, kDropped = 0x802BD8CC;
constexpr u32 kDmgDealt = 0x802BD938, kEvtUnk = 0x802BDA08;

f64 single(u32 bits) { return ppc::single_to_double(bits); }

struct Turnip : ::testing::Test {
  // The attributes hold the life as a single at +0, the face count at +4, then one pair of weight
  // and damage for each face from +8. The weights 5, 3 and 2 give running totals of 5, 8 and 10.
  Turnip() {
    item_smoke::set_up_item(f, kGObj, kItem, kRoot, kKindData, kAttrs);
    f.set_f32(kAttrs, 600.0f);
    f.set_u32(kAttrs + 4, 3);
    const u32 weights[] = {5, 3, 2}, damage[] = {0x81, 0x82, 0x83};
    for (u32 i = 0; i < 3; ++i) {
      f.set_u32(kAttrs + 8 + 8 * i, weights[i]);
      f.set_u32(kAttrs + 12 + 8 * i, damage[i]);
    }
    f.set_u32(kItem + 0x518, kOwner);
    for (const u32 callee : {kUnsetVeg, kEnterState, kAnimNow, kRemove, kHold, kSoundsOn, kMute, kForget, kHitDamage,
                             kBounce, kPose, kScaleTo, kOwnerScale, kLife, kBounceOff})
      f.stub(callee);
    f.stub(kSpawn, [](rt::Cpu& c) { c.regs.gpr[3] = kGObj; });
    // The lambdas read the members when the stub is called, so a test can change the draw or the
    // contact mask between two runs without stubbing again.
    f.stub(kRandi, [this](rt::Cpu& c) { c.regs.gpr[3] = drawn; });
    f.stub(kStageStep, [this](rt::Cpu& c) { c.regs.gpr[3] = contact; });
    f.register_unit("vantor/it/kinds/itquessaturnip");
  }
  u32 w(u32 addr) { return rt::read32(f.cpu(), addr); }
  // Fills the registers after r3, which the run helper sets to the owner. The value 2 in r5 must
  // come out again as the third argument of the hold call.
  u32 spawn(u32 kind) {
    f.cpu().regs.gpr[4] = kPos;
    f.cpu().regs.gpr[5] = 2;
    f.cpu().regs.gpr[6] = kind;
    f.cpu().regs.fpr[1] = {-1.0, -1.0};
    return item_smoke::run(f, kSpawnVeg, kOwner);
  }

  u32 drawn = 0, contact = 0;
  testing::PortFixture f;
};

TEST_F(Turnip, FaceIsTheFirstWhoseRunningWeightExceedsTheDraw) {
  struct Case {
    u32 drawn, face;
  };
  // A draw must be below a running total to take its face: 4 is below 5 and gives face 0, while 5
  // is not and gives face 1. A draw of 10 is below no total, so the result is -1.
  for (const Case c : {Case{0, 0}, Case{4, 0}, Case{5, 1}, Case{7, 1}, Case{8, 2}, Case{9, 2}, Case{10, u32(-1)}}) {
    SCOPED_TRACE(c.drawn);
    f.clear_calls();
    drawn = c.drawn;
    EXPECT_EQ(item_smoke::run(f, kFace, kGObj), c.face);
    EXPECT_EQ(f.calls_to(kRandi).at(0).arg(3), 10u);
  }
}

TEST_F(Turnip, SpawnSetsUpATurnipAndHandsAnyKindToTheFighter) {
  drawn = 6;
  f.set_f32(kItem + 0x38, 1.5f);
  // The spawn routine is a stub and writes no kind, so the test stores the kind that the code
  // later reads back from the item.
  f.set_u32(kItem + 0x10, 99);
  f.set_u8(kItem + 0xDD4, 0xFF);
  EXPECT_EQ(spawn(99), kGObj);
  const u32 desc = f.calls_to(kSpawn).at(0).arg(3);
  EXPECT_EQ(w(desc), kOwner);
  EXPECT_EQ(w(desc + 8), 99u);
  EXPECT_EQ(f.calls_to(kLife).at(0).farg(1), 600.0);
  // A draw of 6 is past 5 but below 8, which gives face 1 and its damage 0x82.
  EXPECT_EQ(w(kItem + 0xDD8), 1u);
  EXPECT_EQ(w(kItem + 0xDDC), 0x82u);
  // Only the top bit is cleared. The pick-up tests that bit, so a new turnip counts as not yet
  // picked up.
  EXPECT_EQ(rt::read8(f.cpu(), kItem + 0xDD4), 0x7F);
  EXPECT_EQ(w(kItem + 0xDE4), kOwner);
  EXPECT_EQ(f.calls_to(kHold).at(0).arg(5), 2u);
  EXPECT_EQ(single(w(kItem + 0xDE0)), 1.5);
  // Kind 12: only the hand-over.
  f.clear_calls();
  // The item's kind word still reads 99 here, so it is the requested kind 12 that leaves out the
  // turnip's setup and the owner's scale.
  spawn(12);
  EXPECT_EQ(item_smoke::call_targets(f), (std::vector<u32>{kSpawn, kHold}));
}

TEST_F(Turnip, PickUpsThrowAndDropPoseTheFace) {
  f.set_u32(kItem + 0xDD8, 2);
  f.set_u32(kItem + 0xDDC, 0x83);
  f.set_u8(kItem + 0xDD4, 0);
  item_smoke::run(f, kPickedUp, kGObj);
  EXPECT_EQ(f.calls_to(kPose).at(0).farg(1), 2.0);
  EXPECT_EQ(f.calls_to(kEnterState).at(0).arg(4), 0u);
  EXPECT_EQ(f.calls_to(kSoundsOn).size(), 1u);
  f.clear_calls();
  // Nothing resets the flag byte between the two runs. The first pick-up set its top bit, so this
  // one enters state 4 and starts no sounds.
  item_smoke::run(f, kPickedUp, kGObj);
  EXPECT_EQ(f.calls_to(kEnterState).at(0).arg(4), 4u);
  EXPECT_TRUE(f.calls_to(kSoundsOn).empty());
  f.clear_calls();
  item_smoke::run(f, kThrown, kGObj);
  EXPECT_EQ(f.calls_to(kEnterState).at(0).arg(5), 6u);
  EXPECT_EQ(f.calls_to(kHitDamage).at(0).arg(3), kItem + 0x5D4);
  EXPECT_EQ(f.calls_to(kHitDamage).at(0).arg(4), 0x83u);
  EXPECT_EQ(f.calls_to(kScaleTo).at(0).arg(4), kRoot);
  f.clear_calls();
  item_smoke::run(f, kDropped, kGObj);
  EXPECT_EQ(f.calls_to(kEnterState).at(0).arg(4), 3u);
}

TEST_F(Turnip, DroppedLandingBouncesOffWallsAndEndsOnAFloor) {
  // Bit 1 wins over bit 0: a mask of 3 bounces and returns 0, while a mask of 1 alone ends the
  // item with 1.
  contact = 0x3;
  EXPECT_EQ(item_smoke::run(f, kColl3, kGObj), 0u);
  EXPECT_EQ(f.calls_to(kBounceOff).at(0).arg(4), 3u);
  EXPECT_EQ(f.calls_to(kEnterState).at(0).arg(4), 1u);
  f.clear_calls();
  contact = 0x1;
  EXPECT_EQ(item_smoke::run(f, kColl3, kGObj), 1u);
  EXPECT_TRUE(f.calls_to(kBounceOff).empty());
  f.clear_calls();
  EXPECT_EQ(item_smoke::run(f, kDmgDealt, kGObj), 0u);
  EXPECT_EQ(item_smoke::call_targets(f), (std::vector<u32>{kBounce, kEnterState}));
  f.clear_calls();
  item_smoke::run(f, kRemoveNow, kGObj);
  EXPECT_EQ(item_smoke::call_targets(f), (std::vector<u32>{kRemove}));
}

TEST_F(Turnip, ThePullerIsForgottenOnDepartureAndToldOnDestruction) {
  f.set_u32(kItem + 0xDE4, kOwner);
  // Some other object departs first. The puller's slot must survive that, yet the item core is
  // still told to forget the departing object.
  f.cpu().regs.gpr[4] = 0x80990000;
  item_smoke::run(f, kEvtUnk, kGObj);
  EXPECT_EQ(w(kItem + 0xDE4), kOwner);
  EXPECT_EQ(f.calls_to(kForget).at(0).arg(4), 0x80990000u);
  item_smoke::run(f, kDestroyed, kGObj);
  EXPECT_EQ(f.calls_to(kUnsetVeg).at(0).arg(3), kOwner);
  f.cpu().regs.gpr[4] = kOwner;
  item_smoke::run(f, kEvtUnk, kGObj);
  EXPECT_EQ(w(kItem + 0xDE4), 0u);
  // Without this the earlier call to the puller would still be in the log, and the check for no
  // calls on an empty slot would fail.
  f.clear_calls();
  item_smoke::run(f, kDestroyed, kGObj);
  EXPECT_TRUE(f.calls().empty());
}

}  // namespace
}  // namespace item_quessa_turnip_smoke_test
}  // namespace korv::game::item_quessa_turnip_smoke_test
