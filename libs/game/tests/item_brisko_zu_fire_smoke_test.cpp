// The fire bolt and the fire pillar it leaves on the port fixture: the two
// spawns and their descriptors, the bolt's countdown, stage contact and
// shield bounce, the pillar left on a hit, and the pillar's shrinking,
// falling, landing and damage.
#include <gtest/gtest.h>

#include <vector>

#include "game/records/item.h"
#include "game/testing/port_fixture.h"
#include "item_smoke.h"
#include "ppc/fp.h"
#include "rt/access.h"

namespace korv::game::item_brisko_zu_fire_smoke_test {
namespace item_brisko_zu_fire_smoke_test {
namespace {

namespace it = item;

constexpr u32 kGObj = 0x80600000, kItem = 0x80610000, kRoot = 0x80620000, kKindData = 0x80630000;
constexpr u32 kAttrs = 0x80640000, kCommonAttrs = 0x80650000, kOwner = 0x80690000, kVecA = 0x806A0000;
constexpr u32 kVecB = 0x806A0100;

constexpr u32 kDb = 0x80225DD8, kSpawn = 0x80268B18, kEnterState = 0x80268E5C, kCollBox = 0x8026BB68;
constexpr u32 kForget = 0x8026B894, kStageStep = 0x8026E058, kLanding = 0x8026E414, kGravity = 0x80272860;
constexpr u32 kReflect = 0x80273030, kShieldBounce = 0x80273078, kSetLife = 0x80275158, kMarkSub = 0x803732E8;

constexpr u32 kFireSpawn = 0x802AA054, kFireStart = 0x802AA1D8, kFireAnim = 0x802AA22C, kFireColl = 0x802AA264;
constexpr u32 kFireDmgDealt = 0x802AA284, kFireClanked = 0x802AA2E8, kFireAbsorbed = 0x802AA34C;
constexpr u32 kFireHitShield = 0x802AA354, kFireReflected = 0x802AA35C, kFireShieldBounced = 0x802AA37C;
constexpr u32 kFireEvtUnk = 0x802AA474;
constexpr u32 kPillarSpawn = 0x802AA494, kPillarStart = 0x802AA55C, kPillarAnim = 0x802AA5B0;
constexpr u32 kPillarPhys = 0x802AA6D4, kPillarColl = 0x802AA714, kPillarDamage = 0x802AA75C;
constexpr u32 kPillarEvtUnk = 0x802AA7C4;

// Both kinds run on the one item record laid out here. The float constants are picked so that each
// expected result can be worked out by hand, and they are exact in binary, so results compare with
// plain equality.
struct BriskoZuFire : ::testing::Test {
  BriskoZuFire() {
    item_smoke::set_up_item(f, kGObj, kItem, kRoot, kKindData, kAttrs);
    f.set_u32(kItem + it::attrs, kCommonAttrs);
    f.set_u32(kItem + it::owner, kOwner);
    f.set_f32(kItem + it::facing, -1.0f);
    // The tests below pin these down: 10.0 is the bolt's starting life and the divisor when the
    // pillar shrinks, 0.5 is the height added for the pillar, and 0.25 is the share of its scale
    // left at life zero.
    f.set_f32(kAttrs + 0x00, 10.0f);
    f.set_f32(kAttrs + 0x04, 0.5f);
    f.set_f32(kAttrs + 0x08, 0.25f);
    f.set_f32(kCommonAttrs + 0x10, 0.125f);
    f.set_f32(kCommonAttrs + 0x14, 2.75f);
    f.set_f32(kCommonAttrs + 0x60, 2.0f);
    // A spawn answers with the fixture's own object, so whatever the spawning code then writes to
    // the new item lands in kItem and kRoot, where the tests read it.
    f.stub(kSpawn, [](rt::Cpu& c) { c.regs.gpr[3] = kGObj; });
    f.stub(kEnterState, [](rt::Cpu& c) { rt::write32(c, kItem + it::state, c.regs.gpr[4]); });
    // The stage step reports a contact on each call, which is why the bolt's collision callback is
    // expected to return 1.
    f.stub(kStageStep, [](rt::Cpu& c) { c.regs.gpr[3] = 1; });
    for (const u32 callee : {kDb, kCollBox, kForget, kLanding, kGravity, kReflect, kShieldBounce, kSetLife, kMarkSub})
      f.stub(callee);
    f.register_unit("vantor/it/kinds/itbriskozufire");
    f.register_unit("vantor/it/kinds/itbriskozufirepillar");
  }
  // Only r3 is set through the parameter; a test puts further arguments into the registers before
  // calling.
  u32 run(u32 function, u32 r3 = kGObj) { return item_smoke::run(f, function, r3); }
  std::vector<u32> targets() const { return item_smoke::call_targets(f); }
  u32 w(u32 addr) { return rt::read32(f.cpu(), addr); }
  f64 fl(u32 addr) { return ppc::single_to_double(w(addr)); }
  testing::PortFixture f;
};

TEST_F(BriskoZuFire, BoltSpawnFliesInThePlaneAtItsAngle) {
  // The spawn builds its descriptor in its own stack frame, 0x98 below the top and 0x28 into it.
  // It is read after the return, so this offset must follow the frame size of the code under test.
  constexpr u32 kDesc = testing::kStackTop - 0x98 + 0x28;
  // A depth of 7.0 goes in, yet the descriptor must hold 0.0 at +0x28: the bolt is kept in the
  // plane.
  f.set_f32(kVecA + 8, 7.0f);
  f.set_f32(kVecB, 3.5f);
  f.cpu().regs.gpr[4] = kVecA;
  f.cpu().regs.gpr[5] = kVecB;
  f.cpu().regs.fpr[1] = {1.0, 1.0};
  f.cpu().regs.fpr[2] = {0.75, 0.75};
  run(kFireSpawn, kOwner);
  EXPECT_EQ(targets(), (std::vector<u32>{kCollBox, kSpawn, kDb, kEnterState, kSetLife, kMarkSub}));
  EXPECT_EQ(w(kDesc + 0x08), 66u);
  EXPECT_EQ(fl(kDesc + 0x28), 0.0);
  EXPECT_EQ(fl(kDesc + 0x2C), 3.5);
  EXPECT_EQ(w(kDesc + 0x04), kOwner);
  EXPECT_EQ(fl(kRoot + 0x24), 0.75);
  EXPECT_EQ(f.calls_to(kSetLife).at(0).farg(1), 10.0);
}

TEST_F(BriskoZuFire, BoltCallbacks) {
  f.set_f32(kItem + it::life_timer, 1.0f);
  EXPECT_EQ(run(kFireAnim), 1u);
  EXPECT_EQ(run(kFireColl), 1u);
  EXPECT_EQ(run(kFireAbsorbed), 1u);
  EXPECT_EQ(run(kFireHitShield), 1u);
  run(kFireReflected);
  f.set_f32(kRoot + 0x24, 0.5f);
  run(kFireShieldBounced);
  EXPECT_EQ(fl(kRoot + 0x24), -0.5);
  f.cpu().regs.gpr[4] = kOwner;
  run(kFireEvtUnk);
  EXPECT_EQ(f.calls_to(kForget).at(0).arg(4), kOwner);
  run(kFireStart);
}

TEST_F(BriskoZuFire, HitLeavesThePillarAboveTheBolt) {
  // One frame deeper than for the bolt: the hit callback's 32 bytes come first, then the pillar
  // spawn's 0x80.
  constexpr u32 kPillarDesc = testing::kStackTop - 32 - 0x80 + 0x28;
  for (const u32 fn : {kFireDmgDealt, kFireClanked}) {
    f.clear_calls();
    f.set_f32(kItem + it::pos + 4, 2.0f);
    f.set_f32(kItem + it::pos + 8, 4.0f);
    EXPECT_EQ(run(fn), 1u);
    EXPECT_EQ(fl(kPillarDesc + 0x24), 2.5);  // raised by the bolt's rise
    EXPECT_EQ(fl(kPillarDesc + 0x28), 0.0);
    EXPECT_EQ(w(kPillarDesc + 0x08), 67u);
    EXPECT_EQ(w(kPillarDesc + 0x00), kOwner);
    EXPECT_EQ(w(kPillarDesc + 0x04), kGObj);
    EXPECT_EQ(fl(kPillarDesc + 0x38), -1.0);
    // The rise went into the descriptor's copy (2.0 + 0.5 = 2.5); the bolt's own height must stay
    // as it was.
    EXPECT_EQ(fl(kItem + it::pos + 4), 2.0);
  }
}

TEST_F(BriskoZuFire, PillarShrinksFallsAndLosesLife) {
  // The scale is taken from the life before it is counted down: 5.0 gives 0.625 x 2 = 1.25,
  // whereas 4.0 would give 1.1.
  f.set_f32(kItem + it::life_timer, 5.0f);
  EXPECT_EQ(run(kPillarAnim), 0u);
  // (0.25 + 5 x 0.75 / 10) x 2
  EXPECT_EQ(fl(kRoot + 0x2C), 1.25);
  EXPECT_EQ(fl(kItem + it::life_timer), 4.0);
  f.set_f32(kItem + it::life_timer, 0.0f);
  EXPECT_EQ(run(kPillarAnim), 1u);
  run(kPillarPhys);
  EXPECT_EQ(w(kItem + it::coll_mode), 1u);
  EXPECT_EQ(f.calls_to(kGravity).at(0).farg(2), 2.75);
  EXPECT_EQ(run(kPillarColl), 0u);
  EXPECT_EQ(f.calls_to(kLanding).at(0).arg(4), 0x80273454u);
  f.set_f32(kItem + it::life_timer, 3.0f);
  f.set_u32(kItem + it::damage_total, 2);
  EXPECT_EQ(run(kPillarDamage), 0u);
  EXPECT_EQ(fl(kItem + it::life_timer), 2.0);
  // Damage of 100 costs the same 1.0 of life as damage of 2 did, so the amount does not scale the
  // loss here.
  f.set_u32(kItem + it::damage_total, 100);
  run(kPillarDamage);
  EXPECT_EQ(fl(kItem + it::life_timer), 1.0);
  f.cpu().regs.gpr[4] = kOwner;
  run(kPillarEvtUnk);
  run(kPillarStart);
  EXPECT_EQ(w(kItem + it::state), 0u);
}

}  // namespace
}  // namespace item_brisko_zu_fire_smoke_test
}  // namespace korv::game::item_brisko_zu_fire_smoke_test
