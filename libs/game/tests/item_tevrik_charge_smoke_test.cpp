// The charging creature's ports on the port fixture: the spawn and release,
// the appearance, the run, the target choice and aim with the turn-around,
// the leap and the departure towards the camera.
#include <gtest/gtest.h>

#include <bit>

#include "game/records/item.h"
#include "game/testing/port_fixture.h"
#include "rt/access.h"

namespace korv::game::item_tevrik_charge_smoke_test {
namespace item_tevrik_charge_smoke_test {
namespace {

// Drives the ported creature one routine at a time through its states and checks fields and
// recorded calls after the steps. The engine routines underneath are stubs that do nothing or give
// simple fixed answers, so the expected numbers follow from the attributes the fixture lays.
// Within a test, state carries over from step to step in the item's memory, so the order of the
// runs matters. clear_calls separates steps whose call counts are checked.
constexpr u32 kGObj = 0x80600000;
constexpr u32 kItem = 0x80610000;
constexpr u32 kKindData = 0x80620000;
constexpr u32 kAttrs = 0x80630000;
constexpr u32 kCommon = 0x80640000;
constexpr u32 kJointTable = 0x80650000;
constexpr u32 kMotion = 0x80660000;
constexpr u32 kRoot = 0x80670000;
constexpr u32 kOwner = 0x80680000;
constexpr u32 kOwnerFighter = 0x80690000;
constexpr u32 kHeads = 0x806A0000;
constexpr u32 kFighterA = 0x806B0000, kFighterARecord = 0x806B1000;
constexpr u32 kFighterB = 0x806C0000, kFighterBRecord = 0x806C1000;

constexpr u32 kNormalize = 0x8000D2EC, kDiff = 0x8000D4F8, kRotate = 0x8000DB00, kAtan2 = 0x80022C30;
constexpr u32 kEye = 0x80030788, kNearest = 0x8008627C, kBone = 0x800866DC, kSamePlayer = 0x80086FD4;
constexpr u32 kTeamPlay = 0x8016B168, kEnterState = 0x80268E5C, kSound = 0x8026AE84, kGroundStep = 0x8026D62C;
constexpr u32 kAirStep = 0x8026E15C, kFall = 0x80272860, kFaceVelocity = 0x80272980, kAnimRunning = 0x80272C6C;
constexpr u32 kStop = 0x80273454, kAirborne = 0x802762BC, kFaceOpponent = 0x80279C48, kReleaseStart = 0x80279CDC;
constexpr u32 kGrowIn = 0x80279FF8, kFalling = 0x8027A09C, kLanding = 0x8027A118, kClearMotion = 0x8027A13C;
constexpr u32 kRootMotion = 0x8027A160, kMotionVel = 0x8027A344, kForget = 0x8026B894, kMark = 0x803732E8;
constexpr u32 kAssert = 0x80388220;

constexpr u32 kSpawn = 0x802CDBE0, kNoop = 0x802CDC5C, kEvtUnk = 0x802CDC60, kLanded = 0x802CDC80;
constexpr u32 kAnim0 = 0x802CDD24, kPhys0 = 0x802CDD78, kColl0 = 0x802CDDD0, kChoose = 0x802CDE1C;
constexpr u32 kAnim1 = 0x802CE0C4, kPhys1 = 0x802CE308, kColl1 = 0x802CE3A8, kAnim2 = 0x802CE588;
constexpr u32 kPhys2 = 0x802CE5DC, kColl2 = 0x802CE638, kAnim3 = 0x802CE6A4, kPhys3 = 0x802CE6C8;
constexpr u32 kColl3 = 0x802CE6E8;

struct TevrikSmoke : ::testing::Test {
  TevrikSmoke() {
    f.register_unit("vantor/it/kinds/ittevrik");
    f.set_u32(kGObj + 0x28, kRoot);
    f.set_u32(kGObj + 0x2C, kItem);
    f.set_u32(kItem + item::item_data, kKindData);
    f.set_u32(kKindData + 4, kAttrs);
    f.set_u32(kItem + item::attrs, kCommon);
    f.set_f32(kCommon + 0x10, 0.125f);
    f.set_f32(kCommon + 0x14, 3.0f);
    f.set_u32(kItem + item::joint_table, kJointTable);
    f.set_u32(kJointTable + 8, kMotion);
    f.set_u32(kItem + item::owner, kOwner);
    f.set_u32(kOwner + 0x2C, kOwnerFighter);
    // The expected numbers come from here: 0.5 goes to the release set-up, 2.0 is the speed, 0.75
    // the upward kick of the aim, 4.0 the fall limit and 0.25 the fall per step.
    const f32 attrs[] = {0.5f, 2.0f, 1.0f, 0.75f, 4.0f, 0.25f};
    for (u32 i = 0; i < 6; ++i) f.set_f32(kAttrs + 4 * i, attrs[i]);
    f.set_u32(kAttrs + 0x18, 10);
    f.set_u32(kAttrs + 0x1C, 20);
    f.set_u32(kAttrs + 0x20, 4);
    f.set_f32(0x804DD3E0, 1000.0f);
    f.set_f32(0x804DD3E4, 0.0f);
    f.set_u32(0x804D782C, kHeads);
    for (const u32 s : {kNormalize,    kRotate,     kEnterState, kSound,        kGroundStep,   kAirStep, kFall,
                        kFaceVelocity, kStop,       kAirborne,   kFaceOpponent, kReleaseStart, kGrowIn,  kLanding,
                        kClearMotion,  kRootMotion, kMotionVel,  kForget,       kMark,         kAssert})
      f.stub(s);
    for (const u32 s : {kSamePlayer, kTeamPlay}) f.stub(s, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
    // The lambda reads running at the time of the call, so a test can end the animation by
    // changing the member.
    f.stub(kAnimRunning, [this](rt::Cpu& c) { c.regs.gpr[3] = running; });
    f.stub(kFalling, [](rt::Cpu& c) { c.regs.gpr[3] = 1; });
    f.stub(kAtan2, [](rt::Cpu& c) { c.regs.fpr[1] = {0.5, 0.5}; });
    f.stub(kNearest, [](rt::Cpu& c) { c.regs.gpr[3] = kFighterB; });
    f.stub(kEye, [](rt::Cpu& c) { rt::write32(c, c.regs.gpr[3], std::bit_cast<u32>(10.0f)); });
    // i counts bytes, so the difference written is (1, 5, 9) whatever the inputs; with the
    // normalizing stub doing nothing, it reaches the departure at that length.
    f.stub(kDiff, [](rt::Cpu& c) {
      for (u32 i = 0; i < 12; i += 4) rt::write32(c, c.regs.gpr[5] + i, std::bit_cast<u32>(f32(1 + i)));
    });
    // A stands at height 5 and anyone else at -5, on either side of an item at height zero. The
    // third component is left as it was.
    f.stub(kBone, [](rt::Cpu& c) {
      const f32 y = c.regs.gpr[3] == kFighterA ? 5.0f : -5.0f;
      rt::write32(c, c.regs.gpr[4], std::bit_cast<u32>(1.0f));
      rt::write32(c, c.regs.gpr[4] + 4, std::bit_cast<u32>(y));
    });
  }
  // Returns whatever gpr[3] holds after the call, which has a meaning just for routines with a
  // result. Further arguments have to be placed in their registers beforehand.
  u32 run(u32 function, u32 r3 = kGObj) {
    f.cpu().regs.gpr[3] = r3;
    f.call(function);
    return f.cpu().regs.gpr[3];
  }
  u32 w(u32 addr) { return rt::read32(f.cpu(), addr); }
  f32 single(u32 addr) { return std::bit_cast<f32>(w(addr)); }
  // Expects exactly one state change since the calls were last cleared, so a test that passes
  // through two states has to clear between them. A failed ASSERT leaves this helper and not the
  // calling test.
  void expect_state(u32 state) {
    const auto enter = f.calls_to(kEnterState);
    ASSERT_EQ(enter.size(), 1u);
    EXPECT_EQ(enter[0].arg(4), state);
    EXPECT_EQ(enter[0].arg(5), 2u);
    EXPECT_EQ(w(kItem + 0xD28), 0x8005BA40u);
    EXPECT_EQ(w(kItem + 0xD2C), 0x8005BAC4u);
  }
  testing::PortFixture f;
  u32 running = 1;
};

TEST_F(TevrikSmoke, SpawnReleaseAndLanding) {
  // Nonzero starting values, so that the zeroes after the spawn show a reset.
  f.set_u32(kItem + item::xDAC, 3);
  f.set_u32(kItem + item::xDB0, 3);
  run(kSpawn);
  EXPECT_EQ(f.calls_to(kFaceOpponent).size(), 1u);
  EXPECT_EQ(w(kItem + item::xDAC) | w(kItem + item::xDB0), 0u);
  EXPECT_EQ(f.calls_to(kReleaseStart).at(0).farg(1), 0.5);
  EXPECT_EQ(f.calls_to(kAirborne).at(0).arg(3), kItem);
  expect_state(3);
  EXPECT_EQ(f.calls_to(kSound).at(0).arg(4), 10017u);
  f.clear_calls();
  EXPECT_EQ(run(kAnim3), 0u);
  run(kPhys3);
  EXPECT_TRUE(f.calls_to(kEnterState).empty());
  run(kColl3);
  EXPECT_EQ(f.calls_to(kLanding).at(0).arg(4), kLanded);
  // The landing stub does not call the callback it was given, so the test runs it by hand.
  run(kLanded);
  EXPECT_EQ(f.calls_to(kStop).size(), 1u);
  expect_state(0);
  EXPECT_EQ(f.calls_to(kClearMotion).size(), 1u);
  EXPECT_EQ(f.calls_to(kRootMotion).at(0).arg(3), kMotion);
  f.cpu().regs.gpr[4] = kOwner;
  run(kEvtUnk);
  EXPECT_EQ(f.calls_to(kForget).at(0).arg(4), kOwner);
  run(kNoop);
  EXPECT_EQ(run(kColl2), 0u);
}

TEST_F(TevrikSmoke, AppearanceFallsWhileAirborneAndStartsTheRun) {
  f.set_u32(kItem + item::coll_mode, 1);
  run(kPhys0);
  EXPECT_EQ(f.calls_to(kFall).at(0).farg(2), 3.0);
  EXPECT_EQ(run(kColl0), 0u);
  EXPECT_EQ(f.calls_to(kAirStep).at(0).arg(4), kNoop);
  f.set_u32(kItem + item::coll_mode, 0);
  run(kColl0);
  EXPECT_EQ(f.calls_to(kGroundStep).size(), 1u);
  f.set_f32(kItem + item::facing, -1.0f);
  // The appearance ends when the animation stops. The timer takes the 10 at attribute +0x18, and
  // speed 2.0 times facing -1.0 gives -2.0 in both the velocity and the flight vector.
  running = 0;
  EXPECT_EQ(run(kAnim0), 0u);
  expect_state(1);
  EXPECT_EQ(single(kItem + item::life_timer), 10.0f);
  EXPECT_EQ(single(kItem + item::vel), -2.0f);
  EXPECT_EQ(single(kItem + 0xE34), -2.0f);
}

TEST_F(TevrikSmoke, TheAimChoosesTheFighterAboveAndTurnsRound) {
  f.set_u32(kHeads + 0x20, kFighterB);
  f.set_u32(kFighterB + 0x2C, kFighterBRecord);
  f.set_u32(kFighterB + 8, kFighterA);
  f.set_u32(kFighterA + 0x2C, kFighterARecord);
  f.set_f32(kItem + item::facing, 1.0f);
  // The count-down falls from 0.5 to -0.5, below zero, which triggers the aim in this very call.
  f.set_f32(kItem + item::life_timer, 0.5f);
  // This stub flips the facing because the turn-around starts on a difference between the facing
  // before and after the aim.
  f.stub(kFaceVelocity, [](rt::Cpu& c) { rt::write32(c, kItem + item::facing, std::bit_cast<u32>(-1.0f)); });
  EXPECT_EQ(run(kAnim1), 0u);
  // Two of the calls come from the walk over the list, B then A, and the third from the aim asking
  // for the chosen fighter's position.
  EXPECT_EQ(f.calls_to(kBone).size(), 3u);
  EXPECT_EQ(f.calls_to(kBone).at(2).arg(3), kFighterA);
  EXPECT_TRUE(f.calls_to(kNearest).empty());
  EXPECT_EQ(f.calls_to(kRotate).at(0).arg(3), kItem + 0xE34);
  EXPECT_EQ(f.calls_to(kRotate).at(0).farg(1), 0.5);
  EXPECT_EQ(w(kItem + item::xDB0), 1u);
  EXPECT_EQ(w(kItem + item::xDAC), 1u);
  EXPECT_EQ(single(kItem + item::life_timer), 20.0f);
  EXPECT_EQ(single(kItem + item::vel + 4), 0.75f);
  EXPECT_EQ(f.calls_to(kAirborne).size(), 1u);
  // The next frame turns the model by 180 / 4 degrees.
  f.clear_calls();
  f.set_f32(kRoot + 0x20, 0.0f);
  run(kAnim1);
  EXPECT_FLOAT_EQ(single(kRoot + 0x20), 0.7853982f);
  EXPECT_EQ(w(kItem + item::xDB0), 2u);
  EXPECT_EQ(f.calls_to(kMark).at(0).arg(3), kRoot);
  // With nobody above, the nearest opponent is the target.
  f.set_u32(kHeads + 0x20, kFighterB);
  // B is now alone in the list and below the item, and it is also what the nearest-opponent stub
  // answers, so the call count and not the result tells the two routes apart.
  f.set_u32(kFighterB + 8, 0);
  f.clear_calls();
  f.cpu().regs.gpr[4] = kOwner;
  EXPECT_EQ(run(kChoose, kItem + item::pos), kFighterB);
  EXPECT_EQ(f.calls_to(kNearest).size(), 1u);
}

TEST_F(TevrikSmoke, LeapFallsToItsLimitThenDepartsTowardsTheCamera) {
  f.set_u32(kItem + item::coll_mode, 1);
  // -3.875 less the fall of 0.25 is -4.125, which is past the limit and is held at -4.0; the
  // vertical velocity of 1.0 then becomes -3.0.
  f.set_f32(kItem + 0xE38, -3.875f);
  f.set_f32(kItem + item::vel + 4, 1.0f);
  run(kPhys1);
  EXPECT_EQ(single(kItem + 0xE38), -4.0f);
  EXPECT_EQ(single(kItem + item::vel + 4), -3.0f);
  // With this flag set the collision routine makes no stage step, and a count-down that runs out
  // departs instead of aiming again.
  f.set_u32(kItem + item::xDAC, 1);
  EXPECT_EQ(run(kColl1), 0u);
  EXPECT_TRUE(f.calls_to(kAirStep).empty());
  f.set_f32(kItem + item::life_timer, 0.0f);
  f.set_f32(kItem + item::facing, 1.0f);
  run(kAnim1);
  expect_state(2);
  EXPECT_EQ(f.calls_to(kNormalize).size(), 1u);
  // The stubbed difference (1, 5, 9) times the speed 2.0 gives 2.0 in x and 18.0 in z.
  EXPECT_EQ(single(kItem + 0xE34), 2.0f);
  EXPECT_EQ(single(kItem + 0xE3C), 18.0f);
  EXPECT_EQ(w(kItem + item::facing), 0u);
  f.set_f32(kItem + item::pos + 8, 1.0f);
  run(kPhys2);
  EXPECT_EQ(single(kItem + item::pos + 8), 19.0f);
  running = 0;
  EXPECT_EQ(run(kAnim2), 1u);
}

}  // namespace
}  // namespace item_tevrik_charge_smoke_test
}  // namespace korv::game::item_tevrik_charge_smoke_test
