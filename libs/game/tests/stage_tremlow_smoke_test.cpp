// The race-track stage on the port fixture: the set-up's objects and
// switched-off joints, a platform's load, the segment chain's draw, a car
// entering the track and its frame, the launch control, the car set-up and
// the CPU player's line test, each on its main path.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "game/testing/port_fixture.h"
#include "rt/access.h"
#include "rt/cpu.h"

namespace korv::game::stage_tremlow_smoke_test {
namespace stage_tremlow_smoke_test {
namespace {

// The block addresses are far enough apart for the tests' offsets not to meet. kPoolJoints is a
// list of 30 joint pointers and kPoolUse holds one use byte for each of them.
constexpr u32 kGObj = 0x80600000, kGround = 0x80610000, kJoints = 0x80620000, kParams = 0x80640000;
constexpr u32 kColl = 0x80650000, kPoolJoints = 0x80660000, kPoolUse = 0x80660100, kMapGObj = 0x80670000;
constexpr u32 kParamGlobal = 0x804D69C8, kStageInfo = 0x8049E6C8, kEntries = 0x803E2ED8;

// Addresses of the functions the tests stub or call. kSetState is both: the car entry test runs it
// as ported, while the launch test replaces it to catch its arguments.
constexpr u32 kWorld = 0x8000B1CC, kWind = 0x80011A50, kFromLine = 0x80056B6C, kStill = 0x80057424,
              kListAdd = 0x80057638, kListOff = 0x80057BC0, kSwitchOff = 0x80058044, kSetCb = 0x800580C8,
              kPairs = 0x80058560, kScale = 0x801C0498, kMapObject = 0x801C2BA4, kCamLimits = 0x801C39C0,
              kBlast = 0x801C3BB4, kPart = 0x801C3FA4, kParam = 0x801C49F8, kSlotSound = 0x801C5440,
              kVolume = 0x801C5630, kProbe = 0x801EC58C, kNextState = 0x801EDF44, kSetState = 0x801EE398,
              kStateWork = 0x801EEF00, kRight = 0x80224B38, kLeft = 0x80224B50, kSinf = 0x803263D4,
              kAtan2 = 0x80022C30, kHide = 0x80371D9C, kShow = 0x80371F9C, kDirty = 0x803732E8,
              kRandf = 0x80380528, kRandi = 0x80380580, kAssert = 0x80388220, kCreate = 0x801E59F8;

constexpr u32 joint(u32 n) { return kJoints + 0x100 * n; }
// Car records are 64 bytes each, starting at 0xD4 of the ground block. The platform test lays out
// the same region in another way, so the two layouts must not be mixed in one test.
constexpr u32 car(u32 k) { return kGround + 0xD4 + 64 * k; }

// Port fixture for the main paths. Outside calls are stubbed with fixed answers, and the integer
// random numbers come from a list that a test fills before its call. Both objects share one ground
// block and one root joint, so a function finds the same state whichever object it goes through.
struct TremlowSmoke : ::testing::Test {
  testing::PortFixture f;
  std::vector<u32> draws;
  f64 scale = 1.0;
  f64 surface = 20.0;

  TremlowSmoke() {
    f.register_unit("vantor/gr/grtremlow");
    for (const u32 s : {kWorld, kWind, kStill, kListAdd, kListOff, kSwitchOff, kSetCb, kPairs, kCamLimits, kBlast,
                        kSlotSound, kVolume, kHide, kShow, kDirty, kAssert, kNextState, kStateWork, kSinf, kAtan2})
      f.stub(s);
    // Hands out the planned draws from the front and answers 0 once they run out. The bound is not
    // applied, so a test has to plan values that lie within it.
    f.stub(kRandi, [this](rt::Cpu& c) {
      c.regs.gpr[3] = draws.empty() ? 0 : draws.front();
      if (!draws.empty()) draws.erase(draws.begin());
    });
    f.stub(kRandf, [](rt::Cpu& c) { c.regs.fpr[1] = {0.5, 0.5}; });
    f.stub(kScale, [this](rt::Cpu& c) { c.regs.fpr[1] = {scale, scale}; });
    // Answers the joint whose number is in r4, so part n of the stage is joint(n).
    f.stub(kPart, [](rt::Cpu& c) { c.regs.gpr[3] = joint(c.regs.gpr[4]); });
    f.stub(kParam, [](rt::Cpu& c) { c.regs.gpr[3] = kParams; });
    f.stub(kMapObject, [](rt::Cpu& c) { c.regs.gpr[3] = kMapGObj; });
    f.stub(kProbe, [this](rt::Cpu& c) { c.regs.fpr[1] = {surface, surface}; });
    f.stub(kRight, [](rt::Cpu& c) { c.regs.fpr[1] = {300.0, 300.0}; });
    f.stub(kLeft, [](rt::Cpu& c) { c.regs.fpr[1] = {-300.0, -300.0}; });
    f.set_u32(kGObj + 0x2C, kGround);
    f.set_u32(kGObj + 0x28, joint(0));
    f.set_u32(kMapGObj + 0x2C, kGround);
    f.set_u32(kMapGObj + 0x28, joint(0));
    f.set_u32(kParamGlobal, kParams);
    f.set_u32(kGround + 0xC8, kPoolJoints);
    f.set_u32(kGround + 0xCC, kPoolUse);
    // Pool entry n is joint 40 + n, clear of the low numbers used for the root and the stage
    // parts.
    for (u32 n = 0; n < 30; ++n) f.set_u32(kPoolJoints + 4 * n, joint(40 + n));
  }
  void call(u32 addr, std::initializer_list<u32> args = {}) {
    u32 n = 3;
    for (const u32 a : args) f.cpu().regs.gpr[n++] = a;
    f.call(addr);
  }
  u32 r3() { return f.cpu().regs.gpr[3]; }
  u32 word(u32 a) { return rt::read32(f.cpu(), a); }
  u8 byte(u32 a) { return rt::read8(f.cpu(), a); }
  f32 single(u32 a) { return std::bit_cast<f32>(word(a)); }
  // n is the register number, so 3 means r3, the first integer argument; the values come in call
  // order.
  std::vector<u32> args_of(u32 target, u32 n) {
    std::vector<u32> out;
    for (const auto& c : f.calls_to(target)) out.push_back(c.arg(n));
    return out;
  }
};

TEST_F(TremlowSmoke, SetUpCreatesItsObjectsInOrderAndSwitchesOffTheTrackJoints) {
  // Stands in for the creation of each object, so the test sees the order of the requests without
  // running the objects' own set-up.
  f.stub(kCreate, [](rt::Cpu& c) { c.regs.gpr[3] = kMapGObj; });
  // Byte 0x8C of the stage info. Going from 0x0B to 0x07 clears bit 0x08, sets bit 0x04 and keeps
  // the low two bits.
  f.set_u8(0x8049E754, 0x0B);
  call(0x801E57C0);
  EXPECT_EQ(word(kParamGlobal), kParams);
  EXPECT_EQ(byte(0x8049E754), 0x07);
  EXPECT_EQ(args_of(kCreate, 3), (std::vector<u32>{31, 0, 1, 2, 34, 33, 32, 35, 36}));
  std::vector<u32> off;
  // Joints 33 to 65 inclusive, 33 of them, must be switched off in rising order.
  for (u32 j = 33; j <= 65; ++j) off.push_back(j);
  EXPECT_EQ(args_of(kSwitchOff, 3), off);
  EXPECT_EQ(args_of(kHide, 3), (std::vector<u32>{joint(0), joint(0)}));
  const auto wind = f.calls_to(kWind).at(0);
  // r4 holds -1. The third float is a third of pi in single precision, which is why its digits
  // leave the true value after the seventh decimal.
  EXPECT_EQ(wind.arg(4), 0xFFFFFFFFu);
  EXPECT_EQ(std::vector<f64>(wind.f.begin(), wind.f.begin() + 7),
            (std::vector<f64>{1.0, 0.0, 1.0471975803375244, -100000.0, 100000.0, 100000.0, -100000.0}));
}

TEST_F(TremlowSmoke, PlatformLoadAddsTheWeightedDistanceOnItsSide) {
  f.set_f32(0x804DB2F4, 0.0f);    // square-root threshold
  f.set_f32(0x804DB360, 100.0f);  // weight clamp and divisor
  f.set_f32(0x804DB318, 1.0f);    // minimum distance
  // 0.5 and 3.0 are the constants of the Newton step that refines a reciprocal square root.
  f.set_f64(0x804DB368, 0.5);
  f.set_f64(0x804DB370, 3.0);
  // 2^52 + 2^31, the bias PowerPC code subtracts when it turns a signed integer into a double;
  // without it the weight would convert wrongly.
  f.set_f64(0x804DB358, 4503601774854144.0);
  f.set_u32(kGround + 0xD4 + 4, joint(6));
  // Platform records are 84 bytes each from 0xE4, so this one belongs to platform 1, whose joint
  // pointer is the second word of the list at 0xD4.
  f.set_u8(kGround + 0xE4 + 84, 1);
  f.set_f32(joint(6) + 0x38, 10.0f);
  // The offsets 3 and 4 make a distance of exactly 5, well above the minimum of 1.
  f.set_f32(kColl + 4, 13.0f);  // 3 to the right of the platform's joint
  f.set_f32(kColl + 8, 4.0f);   // and 4 up
  f.set_u8(kColl + 0x34, 1 << 3);
  call(0x801E8560, {kGround, 1, kColl, 50});
  EXPECT_FLOAT_EQ(single(kGround + 0xE4 + 84 + 0x24), 2.5f);  // 5 x 50 / 100
  EXPECT_EQ(word(kGround + 0xE4 + 84 + 0x2C), 1u);
  call(0x801E8560, {kGround, 1, kColl, 500});  // above the clamp: 1000
  // The weight now counts as 1000, so 5 x 1000 / 100 = 50 is added to the 2.5 already there; the
  // load builds up over calls.
  EXPECT_FLOAT_EQ(single(kGround + 0xE4 + 84 + 0x24), 52.5f);
}

TEST_F(TremlowSmoke, SegmentChainDrawsPastTheCurrentKindAndPlacesTheNext) {
  for (u32 k = 0; k < 12; ++k) {
    // Entries are 20 bytes long and begin with the part number, so kind k is shown by joint 10 +
    // k.
    f.set_u16(kEntries + 20 * k, u16(10 + k));
    f.set_f32(kEntries + 20 * k + 8, 100.0f);
    f.set_f32(kEntries + 20 * k + 12, 0.0f);
  }
  // previous 0, current 2, next 3; the draw 3 (no longer the next) is taken
  // after 3 has become the current one and is refused.
  f.set_u32(kGround + 0xC4, (0u << 22) | (2u << 15) | (3u << 8));
  f.set_f32(kParams + 4, 1000.0f);
  f.set_f32(kParams + 8, -1000.0f);
  f.set_f32(joint(13) + 0x3C, 7.0f);
  draws = {3, 5};
  call(0x801EB4AC, {kGObj});
  EXPECT_EQ(args_of(kRandi, 3), (std::vector<u32>{12, 12}));
  const u32 bits = word(kGround + 0xC4);
  EXPECT_EQ((bits >> 22) & 0x7F, 2u);
  EXPECT_EQ((bits >> 15) & 0x7F, 3u);
  EXPECT_EQ((bits >> 8) & 0x7F, 5u);
  // The old current kind 2 is hidden and the newly drawn kind 5 is shown, as joints 12 and 15.
  EXPECT_EQ(args_of(kHide, 3), (std::vector<u32>{joint(12)}));
  EXPECT_EQ(args_of(kShow, 3), (std::vector<u32>{joint(15)}));
  // The new segment is placed from joint 13, the one now current: x is 0 + 100, and y is 7 + 0.
  EXPECT_FLOAT_EQ(single(joint(15) + 0x38), 100.0f);
  EXPECT_FLOAT_EQ(single(joint(15) + 0x3C), 7.0f);
  EXPECT_EQ(args_of(kStill, 3), (std::vector<u32>{33}));
  EXPECT_EQ(f.calls_to(kPairs).size(), 1u);
}

TEST_F(TremlowSmoke, CarEntersFromTheRightOnAFreePoolJoint) {
  f.set_f32(kParams + 0x68, 10.0f);
  f.set_f32(kParams + 0x2C, 3.0f);
  f.set_f32(kParams + 0x34, 2.0f);
  // Equal limits leave no room for the draw, so the word at 0x1C must come out as 45.
  f.set_f32(kParams + 0x5C, 45.0f);
  f.set_f32(kParams + 0x60, 45.0f);
  // 1 marks an entry as taken. With just 4 and 9 free, the draw 1 picks the second free one, entry
  // 9, which is joint 49.
  for (u32 n = 0; n < 30; ++n) f.set_u8(kPoolUse + n, 1);
  f.set_u8(kPoolUse + 4, 0);
  f.set_u8(kPoolUse + 9, 0);
  draws = {1, 2};
  call(kSetState, {kGObj, 1, 5});
  EXPECT_EQ(r3(), 1u);
  EXPECT_EQ(byte(car(1)) >> 2, 5u);
  // The pool index takes five bits from bit 4 of the record's first halfword, below the state in
  // its top six bits.
  EXPECT_EQ((rt::read16(f.cpu(), car(1)) >> 4) & 0x1F, 9u);
  // The right bound 300 plus the parameter 10; the y below is the surface 20 plus 3.
  EXPECT_FLOAT_EQ(single(car(1) + 0x0C), 310.0f);
  EXPECT_FLOAT_EQ(single(car(1) + 0x10), 23.0f);
  EXPECT_EQ(word(car(1) + 0x1C), 45u);
  EXPECT_EQ(byte(kPoolUse + 9), 1);
  EXPECT_EQ(args_of(kShow, 3), (std::vector<u32>{joint(49)}));
  EXPECT_FLOAT_EQ(single(joint(49) + 0x38), 310.0f);
  EXPECT_EQ(args_of(kSlotSound, 4), (std::vector<u32>{9}));
  // The answer 0 shows that state 11 is refused.
  call(kSetState, {kGObj, 1, 11});
  EXPECT_EQ(r3(), 0u);
}

TEST_F(TremlowSmoke, LaunchControlLaunchesTheFirstWaitingCarOnceTheCountdownRunsOut) {
  f.stub(kSetState, [](rt::Cpu& c) { c.regs.gpr[3] = 1; });
  for (u32 n = 0; n < 30; ++n) f.set_u8(kPoolUse + n, n < 2 ? 0 : n < 4 ? 2 : 1);
  // Car 2 alone is in the waiting state 1, so it has to be the one launched.
  for (u32 k = 0; k < 4; ++k) f.set_u8(car(k), u8((k == 2 ? 1 : 7) << 2));
  // The countdown is a halfword, here -1, so it has already run out when the call begins.
  f.set_u16(kGround + 0xD0, 0xFFFF);
  f.set_u32(kParams + 0x10, 30);
  f.set_u32(kParams + 0x14, 90);
  draws = {1, 7};
  call(0x801ECB50, {kGObj});
  const auto launch = f.calls_to(kSetState).at(0);
  EXPECT_EQ(launch.arg(4), 2u);
  EXPECT_EQ(launch.arg(5), 6u);  // the cars already run in direction -1
  EXPECT_EQ(args_of(kRandi, 3), (std::vector<u32>{2, 60}));
  // The minimum 30 plus the draw 7; the draw's bound of 60 is the distance between the parameters
  // 30 and 90.
  EXPECT_EQ(rt::read16(f.cpu(), kGround + 0xD0), 37u);
}

TEST_F(TremlowSmoke, CarSetUpSpreadsTheCarsAcrossTheSpan) {
  f.set_u32(kParams + 0x18, 3);
  f.set_u32(kParams + 0x1C, 400);
  f.set_f32(kParams + 0x5C, 60.0f);
  f.set_f32(kParams + 0x60, 120.0f);
  // The first 30 draws are all 1, and the eight values added after them are used once those are
  // spent.
  draws.assign(30, 1);
  for (const u32 d : {3u, 0u, 4u, 3u, 5u, 2u, 0u, 1u}) draws.push_back(d);
  draws.insert(draws.begin() + 30, {});
  call(0x801EC6C0, {kGObj});
  EXPECT_EQ(f.calls_to(kSetCb).size(), 30u);
  EXPECT_EQ(byte(car(3)) >> 2, 1u);
  // Three cars on a span of 400 stand 100 apart and 100 in from either end, which gives -100, 0
  // and 100. The fourth car is left waiting in state 1.
  EXPECT_FLOAT_EQ(single(car(0) + 0x0C), -100.0f);
  EXPECT_FLOAT_EQ(single(car(1) + 0x0C), 0.0f);
  EXPECT_FLOAT_EQ(single(car(2) + 0x0C), 100.0f);
}

TEST_F(TremlowSmoke, LineTestAnswersForTheTrackJointsOfThisStage) {
  f.set_u32(kStageInfo + 0x88, 19);
  u32 id = 0;
  f.stub(kFromLine, [&id](rt::Cpu& c) { c.regs.gpr[3] = id; });
  // Joints 33 to 65 count as track, except 34 in their midst; 32 and 66 test both ends of the
  // range, and 0xFFFFFFFF stands for no joint.
  for (const auto& [joint_id, answer] : std::vector<std::pair<u32, u32>>{
           {33, 1}, {35, 1}, {36, 1}, {64, 1}, {65, 1}, {34, 0}, {32, 0}, {66, 0}, {0xFFFFFFFF, 0}}) {
    id = joint_id;
    call(0x801EF844, {7});
    EXPECT_EQ(r3(), answer) << joint_id;
  }
  call(0x801EF844, {0xFFFFFFFF});
  EXPECT_EQ(r3(), 0u);
  // A track joint no longer counts once the word at 0x88 differs from 19.
  f.set_u32(kStageInfo + 0x88, 18);
  id = 33;
  call(0x801EF844, {7});
  EXPECT_EQ(r3(), 0u);
}

TEST_F(TremlowSmoke, RunningCarMovesAlongAndSitsOnTheSurface) {
  f.stub(kStateWork, [](rt::Cpu& c) { c.regs.gpr[3] = 1; });
  for (u32 k = 0; k < 4; ++k) f.set_u8(car(k), 1 << 2);
  // Rewrites the state byte set just above: 0x1030 puts car 0 in state 4 on pool entry 3, which is
  // joint 43. The other three cars stay waiting.
  f.set_u16(car(0), u16((4 << 10) | (3 << 4)));
  f.set_f32(car(0) + 0x28, 2.0f);  // speed
  f.set_f32(kParams + 0x24, 10.0f);
  f.set_f32(kParams + 0x2C, 3.0f);
  f.set_u32(kParams + 0x1C, 0);
  f.set_f64(0x804DB358, 4503601774854144.0);
  f.set_f64(0x804DB3D0, 6.283185307179586);
  // The "none" value of the surface search. The stubbed answer of 20 differs from it, so the car
  // is seated at 20 + 3 = 23.
  f.set_f32(0x804DB310, -3.4028234663852886e38f);
  call(0x801ED694, {kGObj, 0});
  EXPECT_FLOAT_EQ(single(car(0) + 0x08), 2.0f);  // travel
  EXPECT_FLOAT_EQ(single(car(0) + 0x0C), 2.0f);  // position x
  EXPECT_FLOAT_EQ(single(car(0) + 0x10), 23.0f);  // surface + ride height
  // The position also has to reach the car's joint, not just its record.
  EXPECT_FLOAT_EQ(single(joint(43) + 0x38), 2.0f);
  EXPECT_FLOAT_EQ(single(joint(43) + 0x3C), 23.0f);
  EXPECT_EQ(f.calls_to(kNextState).size(), 1u);
}

}  // namespace
}  // namespace stage_tremlow_smoke_test
}  // namespace korv::game::stage_tremlow_smoke_test
