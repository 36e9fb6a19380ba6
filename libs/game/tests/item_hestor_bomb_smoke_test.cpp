// The Hestor bomb's ports on the port fixture: the spawn, the state change
// that keeps the fuse joint's pose, the fuse (creep, flash, explosion), the
// state entries and callbacks, the impact test, and the hit reactions.
#include <gtest/gtest.h>

#include <bit>

#include "game/records/item.h"
#include "game/testing/port_fixture.h"
#include "rt/access.h"

namespace korv::game::item_hestor_bomb_smoke_test {
namespace item_hestor_bomb_smoke_test {
namespace {

// Calls the bomb's ports one at a time with the item core stubbed out and checks the outcome
// against values worked out by hand. The fixture wires up a GObj, its item, attributes and joints
// in guest memory and gives the stubs simple answers, such as an animation that is still running.
// A test sets the item's fields, calls a port through run, and then reads memory back or looks up
// the recorded calls and their arguments. Stubs, memory and recorded calls last for a whole test,
// so the steps within one build on each other and clear the calls in between.
constexpr u32 kOwner = 0x80500000;
constexpr u32 kGObj = 0x80600000;
constexpr u32 kItem = 0x80610000;
constexpr u32 kKindData = 0x80620000;
constexpr u32 kAttrs = 0x80630000;
constexpr u32 kRoot = 0x80640000;
constexpr u32 kFuseJoint = 0x80641000;
constexpr u32 kJointTable = 0x80642000;
constexpr u32 kAnimSets = 0x80643000;
constexpr u32 kStart = 0x80650000;

constexpr u32 kEnterState = 0x80268E5C, kAnimRunning = 0x80272C6C, kSetAnim = 0x80268D34, kAnimAll = 0x80370928;
constexpr u32 kDirtySub = 0x803732E8, kDirty = 0x800C6AFC, kAssert = 0x80388220, kCreate = 0x80268B18;
constexpr u32 kSetLife = 0x80275158, kTake = 0x8026AB54, kAirStep = 0x8026DAA8, kLandingBox = 0x80275D5C;
constexpr u32 kFacingDir = 0x800436D8, kRelease = 0x8027429C, kOwnerParts = 0x800EB618, kBlast = 0x800119DC;
constexpr u32 kFlagsAll = 0x80371D9C, kRandf = 0x80380528, kFacingFromSpeed = 0x80272980, kForget = 0x8026B894;
constexpr u32 kHitFlags = 0x80275414, kCountDown = 0x802751D8;

// The unit's functions.
constexpr u32 kRemovalHook = 0x8029D968, kChangeState = 0x8029D9A4, kFuseTick = 0x8029DB5C, kSpawn = 0x8029DD58;
constexpr u32 kEnterHeld = 0x8029DEB0, kEnterFall = 0x8029E21C, kEnterDropped = 0x8029E5D0, kEnterThrown = 0x8029EC34;
constexpr u32 kEnterGround = 0x8029F18C, kExplode = 0x8029F69C, kRebound = 0x8029F960, kDmgReceived = 0x8029FA30;
constexpr u32 kOwnerHook = 0x8029FD84;

// Item core services whose effects these cases do not look at.
constexpr u32 kQuiet[] = {0x8026BCF4, 0x802754A4, 0x8026E15C, 0x8026D62C, 0x8026E8C4, 0x802762B0,
                          0x80275444, 0x802756D0, 0x8026B3A8, 0x80273454, 0x8026BD24, 0x8027518C,
                          0x80272A60, 0x80273030, 0x80272DB0, 0x80273078, 0x8026BB68, 0x8026BD0C};

// The attribute values are picked to give round results: 300 fuse frames less 100 flash frames
// leave 200 for the creep, and the scale of 2.0 makes a forgotten factor visible.
struct HestorBombSmoke : ::testing::Test {
  HestorBombSmoke() {
    f.register_unit("vantor/it/kinds/ithestorbomb");
    f.set_u32(kGObj + 0x28, kRoot);
    f.set_u32(kGObj + 0x2C, kItem);
    f.set_u32(kItem + item::item_data, kKindData);
    f.set_u32(kKindData + 4, kAttrs);
    f.set_u32(kKindData + 0xC, kAnimSets);
    f.set_u32(kItem + item::joint_table, kJointTable);
    f.set_u32(kJointTable + 0xC, kFuseJoint);
    f.set_f32(kItem + item::scale, 2.0f);
    f.set_u32(kAttrs + 0x00, 300);   // fuse frames
    f.set_u32(kAttrs + 0x0C, 100);   // flash frames
    f.set_u32(kAttrs + 0x10, 40);    // damage limit
    f.set_f32(kAttrs + 0x14, 3.0f);  // knock speed x, y
    f.set_f32(kAttrs + 0x18, 1.5f);
    f.set_f32(kAttrs + 0x1C, 2.0f);  // rebound speed x, y
    f.set_f32(kAttrs + 0x20, 4.0f);
    f.set_f32(kAttrs + 0x24, 5.0f);  // impact limits
    f.set_f32(kAttrs + 0x28, 6.0f);
    f.set_f32(kAttrs + 0x2C, 0.25f);  // roll step and stop speed
    f.set_f32(kAttrs + 0x30, 0.5f);
    // The state change's animation moves the fuse joint; the port puts it back.
    f.stub(kEnterState, [](rt::Cpu& c) {
      rt::write32(c, kFuseJoint + 0x3C, std::bit_cast<u32>(99.0f));
      rt::write32(c, kFuseJoint + 0x1C, std::bit_cast<u32>(-99.0f));
    });
    // The default answer is a running animation, so callbacks don't restart their state unless a
    // test replaces this stub with one that returns 0.
    f.stub(kAnimRunning, [](rt::Cpu& c) { c.regs.gpr[3] = 1; });
    f.stub(kCreate, [](rt::Cpu& c) { c.regs.gpr[3] = kGObj; });
    f.stub(kRandf, [](rt::Cpu& c) { c.regs.fpr[1].ps0 = 0.75; });
    f.stub(kCountDown, [](rt::Cpu& c) { c.regs.gpr[3] = 1; });
    for (const u32 s : {kSetAnim, kAnimAll, kDirtySub, kDirty, kAssert, kSetLife, kTake, kAirStep, kLandingBox,
                        kFacingDir, kRelease, kOwnerParts, kBlast, kFlagsAll, kFacingFromSpeed, kForget, kHitFlags})
      f.stub(s);
    for (const u32 s : kQuiet) f.stub(s);
  }
  // Sets r3 alone. A port that takes more arguments gets them from r4 and up as the test left
  // them, so they must be written just before the call.
  u32 run(u32 function) {
    f.cpu().regs.gpr[3] = kGObj;
    f.call(function);
    return f.cpu().regs.gpr[3];
  }
  f32 single(u32 addr) { return std::bit_cast<f32>(rt::read32(f.cpu(), addr)); }
  u8 bomb_flags() { return rt::read8(f.cpu(), kItem + 0xDD4); }
  testing::PortFixture f;
};

// Covers a spawn that succeeds and, with the creating stub changed to return 0, one that doesn't:
// it must hand back 0 and not go on to set a lifetime on a null object.
TEST_F(HestorBombSmoke, SpawnLightsTheFuseAndGivesTheBombToItsOwner) {
  // All three flags start set. 0xE0 less flashing (0x80) and knocked (0x20) leaves 0x40.
  f.set_u8(kItem + 0xDD4, 0xE0);
  f.set_f32(kStart + 8, 7.0f);
  auto& r = f.cpu().regs;
  r.gpr[3] = kOwner;
  r.gpr[4] = kStart;
  r.gpr[5] = 12;  // the holding part
  r.gpr[6] = 59;
  r.fpr[1].ps0 = -1.0;
  f.call(kSpawn);
  EXPECT_EQ(r.gpr[3], kGObj);
  // The creating call's first argument points to the spawn descriptor. It is read here after the
  // port has returned, so the check relies on nothing having overwritten that memory since.
  const u32 desc = f.calls_to(kCreate).at(0).arg(3);
  EXPECT_EQ(rt::read32(f.cpu(), desc + 0x8), 59u);
  EXPECT_EQ(single(desc + 0x28), 7.0f);  // the start point's z is kept
  EXPECT_EQ(single(desc + 0x38), -1.0f);
  EXPECT_EQ(rt::read32(f.cpu(), desc + 0x4), kOwner);
  EXPECT_EQ(f.calls_to(kSetLife).at(0).farg(1), 300.0);
  EXPECT_EQ(bomb_flags(), 0x40);  // flashing and knocked cleared, rolling kept
  EXPECT_EQ(rt::read32(f.cpu(), kItem + 0xDE4), kOwner);
  // About -2.8 / 200 x 2 = -0.028 per frame. The comparison is exact, so the expected value
  // divides and multiplies in single precision, in that order.
  EXPECT_EQ(single(kItem + 0xDDC), std::bit_cast<f32>(0xC0333334u) / 200.0f * 2.0f);
  EXPECT_EQ(single(kItem + 0xDE0), std::bit_cast<f32>(0xBE20D97Cu) / 200.0f * 2.0f);
  const auto take = f.calls_to(kTake).at(0);
  EXPECT_EQ(take.arg(4), kOwner);
  EXPECT_EQ(take.arg(5), 12u);

  f.clear_calls();
  f.stub(kCreate, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
  r.gpr[3] = kOwner;
  f.call(kSpawn);
  EXPECT_EQ(r.gpr[3], 0u);
  EXPECT_TRUE(f.calls_to(kSetLife).empty());
}

// The options passed on are the entry's own plus one bit from the flash flag: 0x2 while the fuse
// burns, 0x100 once it flashes. The dropped entry gives 0x4 and so 0x6, while falling adds none of
// its own and, flashing, gives 0x100.
TEST_F(HestorBombSmoke, StateChangesKeepTheFuseJointsPoseAndTheFlash) {
  struct Case {
    u32 entry;
    u8 flags;
    u32 state, options;
  };
  // The stubbed state change does not write the state word, so the item stays in state 1 through
  // the loop and the dropped entry does not see itself as a re-entry.
  f.set_u32(kItem + item::state, 1);
  for (const Case c : {Case{kEnterHeld, 0x00, 0, 0x2}, Case{kEnterFall, 0x80, 1, 0x100},
                       Case{kEnterDropped, 0x00, 2, 0x6}, Case{kEnterThrown, 0x00, 3, 0x6}}) {
    f.clear_calls();
    f.set_u8(kItem + 0xDD4, c.flags);
    f.set_f32(kFuseJoint + 0x3C, 1.25f);
    f.set_f32(kFuseJoint + 0x1C, -0.5f);
    run(c.entry);
    const auto enter = f.calls_to(kEnterState).at(0);
    EXPECT_EQ(enter.arg(4), c.state);
    EXPECT_EQ(enter.arg(5), c.options) << c.state;
    EXPECT_EQ(single(kFuseJoint + 0x3C), 1.25f);
    EXPECT_EQ(single(kFuseJoint + 0x1C), -0.5f);
    // Two marking calls for one change, with the pose's two floats put back.
    EXPECT_EQ(f.calls_to(kDirtySub).size(), 2u);
  }
  // Entering the dropped state again adds 0x10; the guest entry takes r4, r5.
  f.clear_calls();
  f.set_u32(kItem + item::state, 2);
  // 0x4 from the entry, 0x10 for coming from state 2 and 0x2 for a fuse that is not flashing make
  // 0x16.
  run(kEnterDropped);
  EXPECT_EQ(f.calls_to(kEnterState).at(0).arg(5), 0x16u);
  f.clear_calls();
  // These reach the port as its second and third arguments, because run writes r3 alone. 0x10 goes
  // in and 0x12 comes out, with the 0x2 added for a bomb that is not flashing.
  f.cpu().regs.gpr[4] = 6;
  f.cpu().regs.gpr[5] = 0x10;
  run(kChangeState);
  EXPECT_EQ(f.calls_to(kEnterState).at(0).arg(4), 6u);
  EXPECT_EQ(f.calls_to(kEnterState).at(0).arg(5), 0x12u);
}

// Follows one fuse through three ticks. At 150, above the threshold of 100, the joint moves by one
// step, 1.0 + 0.5 and 1.0 - 0.25, and the timer drops to 149.
TEST_F(HestorBombSmoke, FuseCreepsFlashesAtItsThresholdAndExplodesAtZero) {
  f.set_u8(kItem + 0xDD4, 0);
  f.set_f32(kItem + 0xDDC, 0.5f);
  f.set_f32(kItem + 0xDE0, -0.25f);
  f.set_f32(kFuseJoint + 0x3C, 1.0f);
  f.set_f32(kFuseJoint + 0x1C, 1.0f);
  f.set_f32(kItem + item::life_timer, 150.0f);
  run(kFuseTick);
  EXPECT_EQ(single(kItem + item::life_timer), 149.0f);
  EXPECT_EQ(single(kFuseJoint + 0x3C), 1.5f);
  EXPECT_EQ(single(kFuseJoint + 0x1C), 0.75f);
  EXPECT_EQ(f.calls_to(kDirtySub).size(), 2u);
  EXPECT_TRUE(f.calls_to(kSetAnim).empty());

  f.clear_calls();
  // Exactly at the threshold, so equality must already start the flash. The timer still counts
  // down in that tick, but the joint stays at 1.5.
  f.set_f32(kItem + item::life_timer, 100.0f);
  run(kFuseTick);
  EXPECT_EQ(bomb_flags() & 0x80, 0x80);
  EXPECT_EQ(rt::read32(f.cpu(), kItem + item::anim_entry), kAnimSets + 48);
  EXPECT_EQ(f.calls_to(kSetAnim).at(0).arg(4), kAnimSets + 48);
  EXPECT_EQ(f.calls_to(kAnimAll).at(0).arg(3), kRoot);
  EXPECT_EQ(single(kItem + item::life_timer), 99.0f);
  EXPECT_EQ(single(kFuseJoint + 0x3C), 1.5f);  // no creep once flashing

  f.clear_calls();
  // Zero is enough to explode. The flash flag is still set from the tick before, which is why the
  // state change below carries 0x100 and not 0x2.
  f.set_f32(kItem + item::life_timer, 0.0f);
  run(kFuseTick);
  EXPECT_EQ(f.calls_to(kBlast).size(), 1u);
  EXPECT_EQ(f.calls_to(kEnterState).at(0).arg(4), 5u);
  EXPECT_EQ(f.calls_to(kEnterState).at(0).arg(5), 0x100u);
}

// Each callback is paired with the state it should restart. The thrown state's callback goes to 1:
// the stub answers 0 to both of its tests, and with the item in state 3 it ends up falling.
TEST_F(HestorBombSmoke, AnimationCallbacksRestartEndedStatesThenRunTheFuse) {
  struct Case {
    u32 anim, state;
  };
  for (const Case c : {Case{0x8029E074, 0}, Case{0x8029E3D8, 1}, Case{0x8029E920, 2}, Case{0x8029EF84, 1},
                       Case{0x8029F3DC, 4}, Case{0x8029FB4C, 6}}) {
    f.clear_calls();
    f.stub(kAnimRunning, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 0; });
    f.set_u8(kItem + 0xDD4, 0);
    f.set_u32(kFuseJoint + 0x14, 0x02000000);  // the guest marking function is not called
    f.set_f32(kItem + item::life_timer, 200.0f);
    f.set_u32(kItem + item::state, 3);
    EXPECT_EQ(run(c.anim), 0u);
    // The last state change is the one that counts, since the thrown state may make more than one
    // in a single call.
    EXPECT_EQ(f.calls_to(kEnterState).back().arg(4), c.state) << std::hex << c.anim;
    // 200 to 199 shows that the fuse step still ran after the restart and ran once.
    EXPECT_EQ(single(kItem + item::life_timer), 199.0f);
    EXPECT_TRUE(f.calls_to(kDirty).empty());
    // The bound leaves room for two state changes with two marking calls each.
    EXPECT_TRUE(f.calls_to(kDirtySub).size() <= 4u);
  }
  // A running animation: no restart, and the guest marking of the fuse joint.
  f.clear_calls();
  f.stub(kAnimRunning, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 1; });
  f.set_u32(kFuseJoint + 0x14, 0);
  run(0x8029E3D8);
  EXPECT_TRUE(f.calls_to(kEnterState).empty());
  EXPECT_EQ(f.calls_to(kDirty).size(), 2u);
  EXPECT_EQ(f.calls_to(kDirty).at(0).arg(3), kFuseJoint);
  // A burnt fuse explodes the bomb from the callback.
  f.clear_calls();
  // A timer already below zero explodes just as zero does, so a tick that steps over zero is not
  // missed.
  f.set_f32(kItem + item::life_timer, -1.0f);
  EXPECT_EQ(run(0x8029F3DC), 0u);
  EXPECT_EQ(f.calls_to(kBlast).size(), 1u);
}

// The ground entry turns the sign of the x speed into a direction, -2.0 into -1, and sets the
// rolling bit. The physics calls further down need that bit, so the entry has to run first.
TEST_F(HestorBombSmoke, LandingRollsTheWayTheBombCameAndFrictionStopsIt) {
  f.set_u8(kItem + 0xDD4, 0);
  f.set_f32(kItem + item::vel, -2.0f);
  run(kEnterGround);
  EXPECT_EQ(single(kItem + 0xDD8), -1.0f);
  EXPECT_EQ(f.calls_to(kFacingDir).at(0).arg(3), kItem + item::coll);
  EXPECT_EQ(i32(f.calls_to(kFacingDir).at(0).arg(4)), -1);
  EXPECT_EQ(bomb_flags() & 0x40, 0x40);
  EXPECT_EQ(f.calls_to(kEnterState).at(0).arg(4), 4u);

  run(0x8029F60C);
  // The roll step is positive in this fixture, so the bomb speeds up: -2.0 + 0.25 x -1 = -2.25.
  EXPECT_EQ(single(kItem + item::vel), -2.25f);  // the step times the direction
  f.set_f32(kItem + item::vel, 0.2f);
  f.set_f32(kItem + 0xDD8, 1.0f);
  run(0x8029F60C);
  // 0.2 + 0.25 x 1 = 0.45, less than the stop speed of 0.5, so the speed becomes exactly zero.
  EXPECT_EQ(single(kItem + item::vel), 0.0f);  // below the stop speed
}

// The callbacks do no collision work themselves. They pass the entries to run on a change of
// contact as arguments: the ground entry when falling, the falling entry when on the ground, and
// both in state 6. A second of 0 in the table means that no second entry is expected.
TEST_F(HestorBombSmoke, CollisionCallbacksHandTheItemCoreTheirEntries) {
  struct Case {
    u32 coll, step, first, second;
  };
  for (const Case c : {Case{0x8029E5A4, 0x8026E15C, kEnterGround, 0}, Case{0x8029F670, 0x8026D62C, kEnterFall, 0},
                       Case{0x8029FCEC, 0x8026E8C4, kEnterGround, kEnterFall}}) {
    f.clear_calls();
    EXPECT_EQ(run(c.coll), 0u);
    const auto step = f.calls_to(c.step).at(0);
    EXPECT_EQ(step.arg(4), c.first);
    if (c.second != 0) {
      EXPECT_EQ(step.arg(5), c.second);
    }
  }
  EXPECT_EQ(run(0x8029F958), 0u);
}

// The limits here are 5 for x and 6 for y. -5.5 and -7.0 explode, and 1.0 with -2.0 on contact bit
// 1 lands. The same slow bomb on bit 4 does neither, and mask 0x10 is no contact even at 9.0.
TEST_F(HestorBombSmoke, DroppedAndThrownBombsExplodeOnHardImpactsOrLand) {
  struct Case {
    u32 coll;
    u32 contact;
    f32 vx, vy;
    bool explodes, lands;
  };
  for (const Case c : {Case{0x8029EB3C, 1, 1.0f, -2.0f, false, true}, Case{0x8029F098, 1, -5.5f, 0.0f, true, false},
                       Case{0x8029F098, 4, 0.0f, -7.0f, true, false}, Case{0x8029EB3C, 4, 1.0f, 1.0f, false, false},
                       Case{0x8029EB3C, 0x10, 9.0f, 9.0f, false, false}}) {
    f.clear_calls();
    f.stub(kAirStep, [c](rt::Cpu& cpu) {
      // The step itself stops the bomb; the test uses the speed from before.
      rt::write32(cpu, kItem + item::vel, 0);
      rt::write32(cpu, kItem + item::vel + 4, 0);
      cpu.regs.gpr[3] = c.contact;
    });
    f.set_f32(kItem + item::vel, c.vx);
    f.set_f32(kItem + item::vel + 4, c.vy);
    EXPECT_EQ(run(c.coll), 0u);
    EXPECT_EQ(f.calls_to(kBlast).size(), c.explodes ? 1u : 0u) << c.vx << " " << c.vy;
    EXPECT_EQ(f.calls_to(kLandingBox).size(), c.lands ? 1u : 0u);
    if (c.lands) {
      EXPECT_EQ(f.calls_to(kLandingBox).at(0).arg(4), kItem + item::xC0C);
    }
  }
}

TEST_F(HestorBombSmoke, ExplosionReleasesTheOwnersHoldAndHidesTheModel) {
  // Big-endian floats 1.0, 2.0 and 0.0, placed at the fixed address from which the unit takes the
  // release velocity.
  f.set_bytes(0x803B8640, {0x3F, 0x80, 0, 0, 0x40, 0, 0, 0, 0, 0, 0, 0});
  f.set_u8(kItem + 0xDCA, 0x10);  // held
  f.set_u32(kItem + item::owner, kOwner);
  f.set_u32(kItem + 0xDE4, kOwner);
  f.set_u8(kItem + 0xDD4, 0);
  f.set_f32(kItem + item::pos, 3.0f);
  run(kExplode);
  const auto release = f.calls_to(kRelease).at(0);
  EXPECT_EQ(single(release.arg(4)), 1.0f);
  EXPECT_EQ(single(release.arg(4) + 4), 2.0f);
  EXPECT_EQ(f.calls_to(kOwnerParts).at(0).arg(3), kOwner);
  EXPECT_EQ(f.calls_to(kFlagsAll).at(0).arg(3), kRoot);
  EXPECT_EQ(f.calls_to(kFlagsAll).at(0).arg(4), 0x10u);
  EXPECT_EQ(f.calls_to(kEnterState).at(0).arg(5), 0x2u);
  const auto blast = f.calls_to(kBlast).at(0);
  EXPECT_EQ(single(blast.arg(3)), 3.0f);
  EXPECT_EQ(blast.arg(4), 120u);
  EXPECT_EQ(blast.farg(1), 1.0);
  EXPECT_EQ(blast.farg(2), f64(std::bit_cast<f32>(0x3CA3D70Au)));
  EXPECT_EQ(blast.farg(3), f64(std::bit_cast<f32>(0x3F860A92u)));

  // Held by another fighter: released, no model-part change.
  f.clear_calls();
  // The holder is unchanged but no longer matches the bomb's owner, which separates the two rules:
  // the held bit alone brings the release, and the match brings the model-part call.
  f.set_u32(kItem + 0xDE4, 0);
  run(kExplode);
  EXPECT_EQ(f.calls_to(kRelease).size(), 1u);
  EXPECT_TRUE(f.calls_to(kOwnerParts).empty());
}

// The three cases change one condition at a time: a held bomb and one in state 5 must not explode,
// and a loose one in state 4 must.
TEST_F(HestorBombSmoke, RemovalHookExplodesALooseLiveBombOnly) {
  struct Case {
    u8 held;
    u32 state;
    std::size_t blasts;
  };
  for (const Case c : {Case{0x10, 2, 0}, Case{0, 5, 0}, Case{0, 4, 1}}) {
    f.clear_calls();
    f.set_u8(kItem + 0xDCA, c.held);
    f.set_u32(kItem + item::state, c.state);
    run(kRemovalHook);
    EXPECT_EQ(f.calls_to(kBlast).size(), c.blasts);
  }
}

// The steps run on one bomb. 10 damage is below the limit of 40 and the speed of 1.0 is above the
// stop speed of 0.5, so the hit's direction of 1.0 turns the bomb to face -1 and gives -3.0 and
// -1.5, the knock speeds times that facing.
TEST_F(HestorBombSmoke, HitsKnockTheBombOnceOrExplodeIt) {
  f.set_u8(kItem + 0xDCA, 0);
  f.set_u32(kItem + item::state, 2);
  f.set_u8(kItem + 0xDD4, 0);
  f.set_u32(kItem + item::hit_damage_sum, 10);
  f.set_f32(kItem + item::vel, 1.0f);  // above the stop speed
  f.set_f32(kItem + item::xCCC, 1.0f);
  EXPECT_EQ(run(kDmgReceived), 0u);
  EXPECT_EQ(single(kItem + item::facing), -1.0f);
  EXPECT_EQ(single(kItem + item::vel), -3.0f);
  EXPECT_EQ(single(kItem + item::vel + 4), -1.5f);
  EXPECT_EQ(bomb_flags() & 0x20, 0x20);
  // Knocked already: nothing.
  f.set_f32(kItem + item::vel, 9.0f);
  run(kDmgReceived);
  EXPECT_EQ(single(kItem + item::vel), 9.0f);
  // Slow: the random share of the knock speed.
  f.set_u8(kItem + 0xDD4, 0);
  f.set_f32(kItem + item::vel, 0.0f);
  f.clear_calls();
  run(kDmgReceived);
  EXPECT_EQ(single(kItem + item::vel), 1.5f);  // 3.0 x 2 (0.75 - 0.5)
  EXPECT_EQ(f.calls_to(kFacingFromSpeed).size(), 1u);
  // At the damage limit: the explosion.
  f.clear_calls();
  // Equal to the limit, so 40 itself must already explode the bomb.
  f.set_u32(kItem + item::hit_damage_sum, 40);
  run(kDmgReceived);
  EXPECT_EQ(f.calls_to(kBlast).size(), 1u);
  // Exploding: nothing.
  f.clear_calls();
  f.set_u32(kItem + item::state, 5);
  run(kDmgReceived);
  // No call of any kind is allowed here, so the record must be cleared before the port runs.
  EXPECT_TRUE(f.calls().empty());
}

// The facing turns from 1 to -1 first and then gives the x speed its sign, -1 x 2.0. The y speed
// is set to 4.0 and owes nothing to the -1.0 it had.
TEST_F(HestorBombSmoke, ReboundSendsTheBombBackUnlessItIsTooFast) {
  f.set_u32(kItem + item::state, 3);
  f.set_f32(kItem + item::facing, 1.0f);
  f.set_f32(kItem + item::vel, 2.0f);
  f.set_f32(kItem + item::vel + 4, -1.0f);
  EXPECT_EQ(run(kRebound), 0u);
  EXPECT_EQ(single(kItem + item::facing), -1.0f);
  EXPECT_EQ(single(kItem + item::vel), -2.0f);
  EXPECT_EQ(single(kItem + item::vel + 4), 4.0f);
  f.clear_calls();
  // 5.5 is above the x limit of 5.0, so the bomb explodes.
  f.set_f32(kItem + item::vel, 5.5f);
  EXPECT_EQ(run(kRebound), 0u);
  EXPECT_EQ(f.calls_to(kBlast).size(), 1u);
}

TEST_F(HestorBombSmoke, ForwardersOwnerHookAndTheOtherStatesCallbacks) {
  struct Case {
    u32 fn, callee;
  };
  for (const Case c : {Case{0x8029FD20, 0x80273030}, Case{0x8029FD40, 0x80272DB0}, Case{0x8029FD64, 0x80273078},
                       Case{0x8029F934, kCountDown}, Case{0x8029FB24, kEnterState}}) {
    f.clear_calls();
    run(c.fn);
    EXPECT_EQ(f.calls_to(c.callee).at(0).arg(3), kGObj) << std::hex << c.fn;
  }
  // Looks at the calls left by the last pass of the loop, so the state 6 entry has to stay last in
  // the table.
  EXPECT_EQ(f.calls_to(kEnterState).at(0).arg(4), 6u);
  // The physics callbacks of states 0, 5 and 6, which must not call anything.
  for (const u32 nothing : {0x8029E218u, 0x8029F954u, 0x8029FCE8u}) {
    f.clear_calls();
    run(nothing);
    EXPECT_TRUE(f.calls().empty());
  }
  for (const u32 gone : {kOwner, kOwner + 0x100}) {
    f.clear_calls();
    f.set_u32(kItem + 0xDE4, kOwner);
    f.cpu().regs.gpr[4] = gone;
    run(kOwnerHook);
    EXPECT_EQ(rt::read32(f.cpu(), kItem + 0xDE4), gone == kOwner ? 0u : kOwner);
    // The item core is told about the object that goes away whether or not it owned the bomb.
    EXPECT_EQ(f.calls_to(kForget).at(0).arg(4), gone);
  }
}

}  // namespace
}  // namespace item_hestor_bomb_smoke_test
}  // namespace korv::game::item_hestor_bomb_smoke_test
