// The swarm creature and its members on the port fixture: the set-up, the
// run and its blast-zone exit, the emitter's entry point and aim, the timed
// member spawns, and a member's set-up, spin and damping.
#include <gtest/gtest.h>

#include <vector>

#include "game/records/item.h"
#include "game/testing/port_fixture.h"
#include "item_smoke.h"
#include "ppc/fp.h"
#include "rt/access.h"

namespace korv::game::item_sorrix_swarm_smoke_test {
namespace item_sorrix_swarm_smoke_test {
namespace {

namespace it = item;

// Runs single steps of the creature and its members on fixed inputs and compares the results with
// worked numbers, the order of the calls and their arguments. The fixture fills the attribute
// block and stubs each callee with a constant or with the drawn and fall_ended members, which a
// test may change between runs. Since run clears the recorded calls first, each expectation
// concerns the latest run only, while the item's fields carry over from one run to the next.
constexpr u32 kGObj = 0x80600000, kItem = 0x80610000, kJoint = 0x80620000;
constexpr u32 kKindData = 0x80630000, kAttrs = 0x80640000, kOwner = 0x80690000, kOther = 0x806B0000;

constexpr u32 kLbDiff = 0x8000D4F8, kLbRotate = 0x8000DB00, kAtan2 = 0x80022C30, kInterest = 0x800307AC;
constexpr u32 kCamTop = 0x80224A80, kCamBottom = 0x80224A98;
constexpr u32 kRight = 0x80224B38, kLeft = 0x80224B50, kTop = 0x80224B68, kBottom = 0x80224B80;
constexpr u32 kCreate = 0x80268B18, kEnterState = 0x80268E5C, kSound = 0x8026AE84, kClearFlag = 0x8026B3A8;
constexpr u32 kForget = 0x8026B894, kMiddle = 0x8026BB88, kGravity = 0x80272860, kFacing = 0x80272980;
constexpr u32 kRebuild = 0x80273318, kStop = 0x80273454, kLife = 0x80274740, kAirborne = 0x802762BC;
constexpr u32 kReleaseStart = 0x80279CDC, kGrowIn = 0x80279FF8, kFallStep = 0x8027A09C, kLanding = 0x8027A118;
constexpr u32 kSetFlagsAll = 0x80371D9C, kDirty = 0x803732E8, kRandi = 0x80380580;

constexpr u32 kSetup = 0x802CE710, kEmpty = 0x802CE7CC, kEvtUnk = 0x802CE7D0, kAnim0 = 0x802CE7F0;
constexpr u32 kPhys0 = 0x802CE870, kColl0 = 0x802CE8C8, kEmitter = 0x802CE8D0, kAnim1 = 0x802CEB9C;
constexpr u32 kPhys1 = 0x802CEC18, kColl1 = 0x802CEC1C, kEnter2 = 0x802CEC24, kAnim2 = 0x802CEC88;
constexpr u32 kPhys2 = 0x802CECAC, kColl2 = 0x802CED2C, kSpawn = 0x802CED54, kMemberSetup = 0x802CEEC8;
constexpr u32 kMemberEvtUnk = 0x802CF0B4, kMemberEnter = 0x802CF0D4, kMemberAnim = 0x802CF120;
constexpr u32 kMemberPhys = 0x802CF154, kMemberColl = 0x802CF3D8;

constexpr u32 kZero = 0x804DD400, kBias = 0x804DD408, kDivisor = 0x804DD410, kCentring = 0x804DD414;

// The bounds are round numbers so that positions and spans can be checked by hand: the zone is 400
// wide and 250 high, the camera's view 80 high.
struct Sorrix : ::testing::Test {
  Sorrix() {
    item_smoke::set_up_item(f, kGObj, kItem, kJoint, kKindData, kAttrs);
    f.set_u32(kItem + it::owner, kOwner);
    f.set_f32(kZero, 0.0f);
    f.set_f64(kBias, 4503601774854144.0);  // 2^52 + 2^31
    f.set_f32(kDivisor, 2.0f);
    f.set_f32(kCentring, 0.5f);
    f.set_f32(kAttrs + 0x00, 0.25f);
    f.set_f32(kAttrs + 0x04, 0.75f);
    f.set_f32(kAttrs + 0x08, 3.5f);
    f.set_f32(kAttrs + 0x0C, -0.125f);
    f.set_f32(kAttrs + 0x10, 2.5f);
    f.set_f32(kAttrs + 0x14, 6.0f);
    f.set_u32(kAttrs + 0x18, 3);
    f.set_u32(kAttrs + 0x1C, 5);
    f.set_u32(kAttrs + 0x20, 7);
    // Consecutive values, so the pointer handed to the rebuild names its form directly.
    for (u32 n = 0; n < 26; ++n) f.set_u32(kAttrs + 0x24 + 4 * n, 0x80700000 + n);
    // The same answer goes to every draw of a run, so one value of drawn sets edge, step and sound
    // together.
    f.stub(kRandi, [this](rt::Cpu& c) { c.regs.gpr[3] = drawn; });
    f.stub(kFallStep, [this](rt::Cpu& c) { c.regs.gpr[3] = fall_ended; });
    f.stub(kCreate, [](rt::Cpu& c) { c.regs.gpr[3] = kOther; });
    f.stub(kRight, [](rt::Cpu& c) { c.regs.fpr[1] = {200.0, 200.0}; });
    f.stub(kLeft, [](rt::Cpu& c) { c.regs.fpr[1] = {-200.0, -200.0}; });
    f.stub(kTop, [](rt::Cpu& c) { c.regs.fpr[1] = {150.0, 150.0}; });
    f.stub(kBottom, [](rt::Cpu& c) { c.regs.fpr[1] = {-100.0, -100.0}; });
    f.stub(kCamTop, [](rt::Cpu& c) { c.regs.fpr[1] = {60.0, 60.0}; });
    f.stub(kCamBottom, [](rt::Cpu& c) { c.regs.fpr[1] = {-20.0, -20.0}; });
    f.stub(kAtan2, [](rt::Cpu& c) { c.regs.fpr[1] = {0.5, 0.5}; });
    for (const u32 callee :
         {kLbDiff, kLbRotate, kInterest, kEnterState, kSound, kClearFlag, kForget, kMiddle, kGravity, kFacing, kRebuild,
          kStop, kLife, kAirborne, kReleaseStart, kGrowIn, kLanding, kSetFlagsAll, kDirty})
      f.stub(callee);
    f.register_unit("vantor/it/kinds/itsorrix");
  }
  u32 run(u32 function) {
    f.clear_calls();
    return item_smoke::run(f, function, kGObj);
  }
  std::vector<u32> targets() const { return item_smoke::call_targets(f); }
  u32 w(u32 addr) { return rt::read32(f.cpu(), addr); }
  f64 fl(u32 addr) { return ppc::single_to_double(w(addr)); }
  // Both words have to hold after the state change.
  void expect_freeze_callbacks() {
    EXPECT_EQ(w(kItem + it::hit_pause_enter_cb), 0x8005BA40u);
    EXPECT_EQ(w(kItem + it::hit_pause_exit_cb), 0x8005BAC4u);
  }

  testing::PortFixture f;
  u32 drawn = 1, fall_ended = 1;
};

// A draw of 4 picks form 4 and, being non-zero, the right-hand direction. The creature starts in
// the fall, state 2.
TEST_F(Sorrix, SetupPicksTheFormAndDirectionAndFalls) {
  drawn = 4;
  f.set_u8(kItem + 0xDCC, 0xFF);
  f.set_u32(kItem + 0xE38, 9);
  run(kSetup);
  EXPECT_EQ(targets(), (std::vector<u32>{kRandi, kRebuild, kRandi, kReleaseStart, kAirborne, kEnterState}));
  EXPECT_EQ(f.calls()[0].arg(3), 26u);
  EXPECT_EQ(f.calls()[1].arg(4), 0x80700004u);
  EXPECT_EQ(fl(kItem + 0xE34), 1.0);
  EXPECT_EQ(w(kItem + 0xE38), 0u);
  EXPECT_EQ(w(kItem + 0xE3C), 3u);
  // Only the 0x10 bit is cleared.
  EXPECT_EQ(rt::read8(f.cpu(), kItem + 0xDCC), 0xEFu);
  EXPECT_EQ(f.calls_to(kReleaseStart).at(0).farg(1), 0.25);
  EXPECT_EQ(f.calls_to(kEnterState).at(0).arg(4), 2u);
  expect_freeze_callbacks();
  // Zero is the only draw that gives the left direction.
  drawn = 0;
  run(kSetup);
  EXPECT_EQ(fl(kItem + 0xE34), -1.0);
}

// While the fall lasts nothing but the fall step is called; once it ends, the hop is written and
// the run, state 0, begins.
TEST_F(Sorrix, FallEndHopsIntoTheRun) {
  fall_ended = 0;
  run(kPhys2);
  EXPECT_EQ(targets(), std::vector<u32>{kFallStep});
  fall_ended = 1;
  run(kPhys2);
  EXPECT_EQ(targets(), (std::vector<u32>{kFallStep, kStop, kEnterState}));
  EXPECT_EQ(fl(kItem + it::vel + 4), 3.5);
  EXPECT_EQ(f.calls_to(kEnterState).at(0).arg(4), 0u);
  expect_freeze_callbacks();
}

TEST_F(Sorrix, RunAcceleratesAndLeavesPastABlastZoneOffset) {
  f.set_f32(kItem + 0xE34, -1.0f);
  f.set_f32(kItem + it::vel, 1.0f);
  run(kPhys0);
  EXPECT_EQ(f.calls_to(kGravity).at(0).farg(1), -0.125);
  EXPECT_EQ(f.calls_to(kGravity).at(0).farg(2), 2.5);
  // 1.0 + 0.75 x -1.0 = 0.25.
  EXPECT_EQ(fl(kItem + it::vel), 0.25);
  // Inside the zone all four bounds are asked; on the right offset too.
  f.set_f32(kItem + it::pos, 200.0f);
  f.set_f32(kItem + it::pos + 4, 0.0f);
  EXPECT_EQ(run(kAnim0), 0u);
  EXPECT_EQ(targets(), (std::vector<u32>{kRight, kLeft, kTop, kBottom}));
  f.set_f32(kItem + it::pos + 4, 151.0f);
  run(kAnim0);
  // Right, left and top have been asked by now. A height of 151 is above 150, so the bottom is not
  // asked and the fourth call is already the emitter's first.
  EXPECT_EQ(targets()[3], kSetFlagsAll);  // top passed: the emitter begins
}

TEST_F(Sorrix, EmitterAimsFromAnEdgeAtTheCameraPoint) {
  drawn = 0;  // the right edge, the lowest step
  run(kEmitter);
  EXPECT_EQ(f.calls_to(kSetFlagsAll).at(0).arg(3), kJoint);
  EXPECT_EQ(f.calls_to(kSetFlagsAll).at(0).arg(4), 0x10u);
  EXPECT_EQ(w(kItem + 0xE58), 0u);
  EXPECT_EQ(fl(kItem + 0xE40), 200.0);
  EXPECT_EQ(fl(kItem + 0xE44), -100.0);
  EXPECT_EQ(f.calls_to(kRandi).at(1).arg(3), 250u);  // trunc(150 - -100)
  // The speed is laid along x and then turned by the aim angle. The rotation is a stub, so the
  // unturned 6.0 remains.
  EXPECT_EQ(fl(kItem + 0xE4C), 6.0);
  EXPECT_EQ(f.calls_to(kLbRotate).at(0).arg(3), kItem + 0xE4C);
  EXPECT_EQ(f.calls_to(kLbRotate).at(0).arg(4), 4u);
  EXPECT_EQ(f.calls_to(kLbRotate).at(0).farg(1), 0.5);
  EXPECT_EQ(f.calls_to(kEnterState).at(0).arg(4), 1u);
  // A zero draw selects this sound, a non-zero one the sound numbered one lower, as the second run
  // shows.
  EXPECT_EQ(f.calls_to(kSound).at(0).arg(4), 10011u);
  expect_freeze_callbacks();
  drawn = 3;  // the bottom edge, three steps from the left offset
  run(kEmitter);
  EXPECT_EQ(w(kItem + 0xE58), 3u);
  // The left bound plus the draw: -200 + 3. The height is the bottom bound itself.
  EXPECT_EQ(fl(kItem + 0xE40), -197.0);
  EXPECT_EQ(fl(kItem + 0xE44), -100.0);
  EXPECT_EQ(f.calls_to(kSound).at(0).arg(4), 10010u);
}

// The first run spawns and reloads the timer with 7 + 2 = 9. Setting the timer back to 0 brings
// out the last member, whose spawn makes the step return 1; a timer of 5 only waits.
TEST_F(Sorrix, MembersLeaveOnTimerExpiryUntilTheLast) {
  f.set_u32(kItem + 0xE38, 0);
  f.set_u32(kItem + 0xE3C, 2);
  drawn = 2;
  EXPECT_EQ(run(kAnim1), 0u);
  EXPECT_EQ(targets(), (std::vector<u32>{kCamBottom, kCamTop, kRandi, kMiddle, kCreate, kRandi}));
  EXPECT_EQ(w(kItem + 0xE38), 9u);
  EXPECT_EQ(w(kItem + 0xE3C), 1u);
  f.set_u32(kItem + 0xE38, 0);
  EXPECT_EQ(run(kAnim1), 1u);
  f.set_u32(kItem + 0xE38, 5);
  EXPECT_EQ(run(kAnim1), 0u);
  EXPECT_TRUE(f.calls().empty());
}

TEST_F(Sorrix, SpawnFillsTheMembersDescriptor) {
  // The descriptor lies 0x10 into the spawn's 128-byte frame and is read after the return, when
  // the words are still in place.
  constexpr u32 kDesc = testing::kStackTop - 128 + 0x10;
  f.set_u32(kItem + 0xE58, 1);
  f.set_f32(kItem + 0xE40, -200.0f);
  f.set_f32(kItem + 0xE44, 10.0f);
  f.set_f32(kItem + 0xE48, 0.0f);
  f.set_f32(kItem + 0xE4C, 1.5f);
  f.set_f32(kItem + it::facing, -1.0f);
  drawn = 4;
  run(kSpawn);
  EXPECT_EQ(f.calls_to(kRandi).at(0).arg(3), 40u);  // (60 - -20) / 2
  EXPECT_EQ(fl(kDesc + 0x20), -200.0);
  EXPECT_EQ(fl(kDesc + 0x24), -6.0);  // 10 + (4 - 40 x 0.5)
  EXPECT_EQ(f.calls_to(kMiddle).at(0).arg(4), kDesc + 0x14);
  // The velocity is copied unchanged from the emitter's aim, and the facing from the creature.
  EXPECT_EQ(fl(kDesc + 0x2C), 1.5);
  EXPECT_EQ(fl(kDesc + 0x38), -1.0);
  EXPECT_EQ(w(kDesc + 0x08), 199u);
  EXPECT_EQ(w(kDesc + 0x00), kOwner);
  EXPECT_EQ(w(kDesc + 0x04), kGObj);
  EXPECT_EQ(f.calls_to(kCreate).at(0).arg(3), kDesc);
}

// The three parts build on one another: the spin uses the rate, the damping flag and the velocity
// that the set-up left in the item.
TEST_F(Sorrix, MemberSetsUpSpinsAndDamps) {
  // A member reads the block in its own layout: the first word is an integer life here, where the
  // creature has a float.
  f.set_u32(kAttrs + 0x00, 30);
  f.set_f32(kAttrs + 0x04, 3.0f);
  f.set_f32(kAttrs + 0x08, 1.0f);
  f.set_f32(kAttrs + 0x1C, 0.5f);
  f.set_f32(kAttrs + 0x20, 0.25f);
  f.set_f32(kItem + it::vel, 4.0f);
  f.set_f32(kItem + it::vel + 4, -2.0f);
  drawn = 2;
  run(kMemberSetup);
  EXPECT_EQ(fl(kItem + it::life_timer), 30.0);
  // |4| is larger than |-2|, so y is damped by 0.5, and the flag word of 0 below records that
  // choice for later frames.
  EXPECT_EQ(fl(kItem + it::vel + 4), -1.0);
  EXPECT_EQ(w(kItem + 0xE4C), 0u);
  EXPECT_EQ(fl(kItem + 0xE40), 1.0);  // 2 - 1
  // The limits 3 and 1 add up to the range.
  EXPECT_EQ(f.calls_to(kRandi).at(1).arg(3), 4u);
  EXPECT_EQ(f.calls_to(kEnterState).at(0).arg(4), 0u);
  EXPECT_EQ(targets().back(), kClearFlag);
  expect_freeze_callbacks();

  f.set_u32(kJoint + 0x14, 0);
  f.set_f32(kItem + 0xE34, 89.0f);
  item_smoke::plant(f, kMemberPhys, {kDirty, kDirty, kDirty});
  run(kMemberPhys);
  // 89 plus the rate of 1.0 from the set-up.
  EXPECT_EQ(fl(kItem + 0xE34), 90.0);
  EXPECT_EQ(w(kJoint + 0x1C), 0x3FC90FDBu);  // 90 degrees in radians
  // -1.0 x 0.25, again on y.
  EXPECT_EQ(fl(kItem + it::vel + 4), -0.25);
  // One mark for each axis: the stub doesn't set the dirty flag, so the joint looks unmarked every
  // time.
  EXPECT_EQ(f.calls_to(kDirty).size(), 3u);

  f.set_f32(kItem + it::life_timer, 1.0f);
  // The last frame of life is used up and the step asks for removal.
  EXPECT_EQ(run(kMemberAnim), 1u);
}

TEST_F(Sorrix, SharedShapesReachTheirCallees) {
  // r4 is not preserved across calls, so it is set anew before each run that needs it.
  f.cpu().regs.gpr[4] = kOther;
  run(kEvtUnk);
  EXPECT_EQ(f.calls_to(kForget).at(0).arg(4), kOther);
  f.cpu().regs.gpr[4] = kOther;
  run(kMemberEvtUnk);
  EXPECT_EQ(targets(), std::vector<u32>{kForget});
  run(kColl2);
  // The landing step is handed the address of the empty function as its callback.
  EXPECT_EQ(f.calls_to(kLanding).at(0).arg(4), kEmpty);
  run(kAnim2);
  EXPECT_EQ(targets(), std::vector<u32>{kGrowIn});
  run(kEnter2);
  EXPECT_EQ(targets(), (std::vector<u32>{kAirborne, kEnterState}));
  run(kMemberEnter);
  EXPECT_EQ(targets(), std::vector<u32>{kEnterState});
  for (const u32 nothing : {kEmpty, kPhys1}) {
    run(nothing);
    EXPECT_TRUE(f.calls().empty());
  }
  for (const u32 zero : {kColl0, kColl1, kMemberColl}) {
    f.cpu().regs.gpr[3] = 7;
    EXPECT_EQ(run(zero), 0u);
  }
}

}  // namespace
}  // namespace item_sorrix_swarm_smoke_test
}  // namespace korv::game::item_sorrix_swarm_smoke_test
