// The rurovi route on the port fixture: the main path of each larger
// function once, with the calls and stores that show it.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <vector>

#include "game/testing/port_fixture.h"
#include "rt/access.h"
#include "rt/cpu.h"

namespace korv::game::stage_rurovi_route_smoke_test {
namespace stage_rurovi_route_smoke_test {
namespace {

// Runs the unit's guest functions against emulated memory and stubbed callees, then checks the
// recorded calls, registers and stores. The fixture lays out one object with its ground record,
// joints and parameters at fixed guest addresses, and stubs compute further addresses from joint
// numbers, so an argument shows which joint or item it stands for. A test plants its inputs first,
// calls by address, then reads memory back. Stubs read the fixture's scale and camera fields when
// they are called, so those fields can change between two calls of one test.
constexpr u32 kGObj = 0x80600000, kGround = 0x80610000, kJoints = 0x80620000, kParams = 0x80640000;
constexpr u32 kFighter = 0x80660000, kItems = 0x80670000, kLists = 0x80680000;
// These are fixed global addresses the unit reads or writes directly, unlike the 0x806xxxxx blocks
// above, which the tests choose freely as long as the blocks do not overlap.
constexpr u32 kParamGlobal = 0x804D6A50, kStageFlags = 0x8049E754, kSection = 0x8049EDA4;

// Callees.
constexpr u32 kLocal = 0x8000B1CC, kNormalize = 0x8000D2EC, kAdd = 0x8000D46C, kSub = 0x8000D4C4,
              kDiff = 0x8000D4F8, kListStep = 0x800115F4, kCamera = 0x8002F3AC, kFollow = 0x80030AE0,
              kQuake = 0x80030E44, kJointOn = 0x80057638, kJointOff = 0x80057BC0, kCollRefresh = 0x80058560,
              kEffect = 0x8005FDDC, kGetPos = 0x80086644, kPrevPos = 0x80086684, kSize = 0x80086B80,
              kHitstun = 0x80086EC0, kDead = 0x8008732C, kDevice = 0x800C07F8, kEvent = 0x801674C4,
              kScale = 0x801C0498, kDefer = 0x801C10B8, kMapGObj = 0x801C2BA4, kPosition = 0x801C2CF4,
              kPoint = 0x801C2D24, kInitColl = 0x801C2ED0, kUpdateColl = 0x801C2FE0, kSetTop = 0x801C3880,
              kSetBottom = 0x801C3890, kSetLeft = 0x801C38A0, kSetRight = 0x801C38AC, kCamOffset = 0x801C38BC,
              kCamLimits = 0x801C39C0, kBlast = 0x801C3BB4, kZoom = 0x801C3D44, kTrigger = 0x801C3DB4,
              kPart = 0x801C3FA4, kParam = 0x801C49F8, kRemove = 0x801C4A08, kSound = 0x801C53EC,
              kSlotSound = 0x801C5414, kEventClear = 0x801C5750, kEventDone = 0x801C5764, kP1 = 0x801C57A4,
              kGenArg = 0x801C5840, kGenArea = 0x801C5940, kAnim = 0x801C8138, kItemGone = 0x801C8CDC,
              kStageItem = 0x801C8CFC, kItemBox = 0x801C8DE0, kItemOn = 0x801C8E08, kItemOff = 0x801C8E28,
              kItemMode = 0x801C8E68, kEffectAt = 0x801C96F8, kGenStop = 0x801CADE0, kGenerator = 0x801CAE04,
              kGenStart = 0x801CAEB0, kGenOn = 0x801CAEF0, kGenOff = 0x801CAF08, kLeft = 0x80224A54,
              kRight = 0x80224A68, kTop = 0x80224A80, kBottom = 0x80224A98, kCamVector = 0x80224BF8,
              kKind = 0x8026B300, kHide = 0x80371D9C, kShow = 0x80371F9C, kDirty = 0x803732E8,
              kRandi = 0x80380580, kAssert = 0x80388220, kStageGObj = 0x801C14D0, kGxLink = 0x8039069C,
              kSetupProc = 0x8038FD54, kOsReport = 0x803456A8;

// The unit's functions.
constexpr u32 kSetUp = 0x80207420, kCameraStart = 0x80207490, kStart = 0x802074D8;
constexpr u32 kFollowerInit = 0x80207634, kFollowers = 0x802078F0, kControllerInit = 0x80207B5C;
constexpr u32 kController = 0x80207C88, kBarrier = 0x8020836C, kBroken = 0x802084B4, kBlocks = 0x80208564;
constexpr u32 kSplash = 0x80208660, kScaledEffect = 0x802086EC, kCameraValue = 0x802087B0;

// Joints lie 0x100 bytes apart, so joint(127) is 0x80627F00. Numbers must stay below 512, because
// joint(512) would be kParams itself.
constexpr u32 joint(u32 n) { return kJoints + 0x100 * n; }

// The creation function's calls in guest code, for its call sites.
void plant_creation_calls(testing::PortFixture& f, u32 creator) {
  // The order matches the order of the calls in the creation function. A zero marks a call through
  // a register, which has no fixed target to encode.
  const u32 targets[] = {kStageGObj, kOsReport, kGxLink, 0, kSetupProc};
  for (u32 k = 0; k < 5; ++k) {
    const u32 pc = creator + 4 * k;
    // 0x4E800021 is blrl; the other form is bl with a relative offset in bits 0x03FFFFFC. For k =
    // 0 the target 0x801C14D0 less the pc 0x8020754C is 0xFFFB9F84, which gives the word
    // 0x4BFB9F85. The mask keeps backward offsets from spilling into the opcode.
    f.set_u32(pc, targets[k] == 0 ? 0x4E800021 : 0x48000001 | ((targets[k] - pc) & 0x03FFFFFC));
  }
}

struct RuroviSmoke : ::testing::Test {
  testing::PortFixture f;
  f32 scale = 1.0f;
  f32 camera_x = 0.0f, camera_y = 0.0f;

  // A test may stub an address again, and its version then takes over from the one given here.
  // Callees such as kTop, kPrevPos or kKind get no stub here, so the tests that reach them supply
  // one.
  RuroviSmoke() {
    f.register_unit("vantor/gr/grruroviroute");
    for (const u32 s : {kListStep, kCamera, kFollow, kQuake, kJointOn, kJointOff, kCollRefresh, kEffect,
                        kDevice, kEvent, kDefer, kInitColl, kUpdateColl, kSetTop, kSetBottom, kSetLeft, kSetRight,
                        kCamOffset, kCamLimits, kBlast, kZoom, kRemove, kSound, kSlotSound, kEventClear, kAnim,
                        kItemGone, kItemBox, kItemOn, kItemOff, kItemMode, kGenStop, kGenerator, kGenStart, kGenOn,
                        kGenOff, kHide, kShow, kDirty, kAssert, kGxLink, kSetupProc, kOsReport, kGenArg, kGenArea,
                        kMapGObj, kLocal, kRandi})
      f.stub(s);
    // Both halves of f1 get the value, as a single-precision load leaves them.
    f.stub(kScale, [this](rt::Cpu& c) { c.regs.fpr[1] = {scale, scale}; });
    f.stub(kParam, [](rt::Cpu& c) { c.regs.gpr[3] = kParams; });
    // No stage object exists by default, so each creation takes its failure path and prints a
    // report. The set-up test counts and orders creations by those reports.
    f.stub(kStageGObj, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
    f.stub(kP1, [](rt::Cpu& c) { c.regs.gpr[3] = kFighter; });
    f.stub(kHitstun, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
    f.stub(kDead, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
    f.stub(kEventDone, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
    // Minus one is the answer for no area found. The encounter test replaces it with 12.
    f.stub(kTrigger, [](rt::Cpu& c) { c.regs.gpr[3] = 0xFFFFFFFF; });
    f.stub(kPart, [](rt::Cpu& c) { c.regs.gpr[3] = joint(c.regs.gpr[4]); });
    f.stub(kPosition, [](rt::Cpu& c) { c.regs.gpr[3] = joint(c.regs.gpr[3]); });
    // Inverts joint(): the joint address in r6 becomes a number, and the item gets the same
    // number. joint(9) yields kItems + 0x900, so an item can be traced back to the joint it was
    // made for.
    f.stub(kStageItem, [](rt::Cpu& c) { c.regs.gpr[3] = kItems + 0x100 * ((c.regs.gpr[6] - kJoints) / 0x100); });
    // Point n lies at (10 * n, 1, 2), so point 189 has x 1890 and point 0 has x 0. The roaming
    // test relies on these two as its clamp limits.
    f.stub(kPoint, [](rt::Cpu& c) {
      const u32 v = c.regs.gpr[4];
      rt::write32(c, v, std::bit_cast<u32>(f32(10 * c.regs.gpr[3])));
      rt::write32(c, v + 4, std::bit_cast<u32>(1.0f));
      rt::write32(c, v + 8, std::bit_cast<u32>(2.0f));
      // The result goes in last, because r3 still holds the point number that the x store needs.
      c.regs.gpr[3] = 1;
    });
    f.stub(kGetPos, [](rt::Cpu& c) {
      rt::write32(c, c.regs.gpr[4], std::bit_cast<u32>(100.0f));
      rt::write32(c, c.regs.gpr[4] + 4, std::bit_cast<u32>(40.0f));
      rt::write32(c, c.regs.gpr[4] + 8, std::bit_cast<u32>(0.0f));
    });
    f.stub(kCamVector, [this](rt::Cpu& c) {
      rt::write32(c, c.regs.gpr[3], std::bit_cast<u32>(camera_x));
      rt::write32(c, c.regs.gpr[3] + 4, std::bit_cast<u32>(camera_y));
      rt::write32(c, c.regs.gpr[3] + 8, 0);
    });
    // Reads component i of a guest vector as a float. The stubs below capture it by value, since
    // they run long after this constructor has returned.
    const auto vec = [](rt::Cpu& c, u32 a, u32 i) { return std::bit_cast<f32>(rt::read32(c, a + 4 * i)); };
    // Adds in place: r3 is both the first operand and the destination. kSub works the same way,
    // while kDiff writes to a third vector in r5.
    f.stub(kAdd, [vec](rt::Cpu& c) {
      for (u32 i = 0; i < 3; ++i)
        rt::write32(c, c.regs.gpr[3] + 4 * i, std::bit_cast<u32>(vec(c, c.regs.gpr[3], i) + vec(c, c.regs.gpr[4], i)));
    });
    f.stub(kSub, [vec](rt::Cpu& c) {
      for (u32 i = 0; i < 3; ++i)
        rt::write32(c, c.regs.gpr[3] + 4 * i, std::bit_cast<u32>(vec(c, c.regs.gpr[3], i) - vec(c, c.regs.gpr[4], i)));
    });
    f.stub(kNormalize, [vec](rt::Cpu& c) {
      const u32 v = c.regs.gpr[3];
      // The length has to be taken before the loop, which overwrites the components it is computed
      // from. A zero vector would divide zero by zero and give NaN.
      const f32 n = std::sqrt(vec(c, v, 0) * vec(c, v, 0) + vec(c, v, 1) * vec(c, v, 1) + vec(c, v, 2) * vec(c, v, 2));
      for (u32 i = 0; i < 3; ++i) rt::write32(c, v + 4 * i, std::bit_cast<u32>(vec(c, v, i) / n));
    });
    f.stub(kDiff, [vec](rt::Cpu& c) {
      for (u32 i = 0; i < 3; ++i)
        rt::write32(c, c.regs.gpr[5] + 4 * i, std::bit_cast<u32>(vec(c, c.regs.gpr[3], i) - vec(c, c.regs.gpr[4], i)));
    });
    plant_creation_calls(f, 0x8020754C);
    // The object's word at +0x2C leads to its ground record and the one at +0x28 to its root
    // joint; the unit's callbacks receive only the object and find the rest through these.
    f.set_u32(kGObj + 0x2C, kGround);
    f.set_u32(kGObj + 0x28, joint(0));
    f.set_u32(kGround + 0x14, 7);
    f.set_u32(kParamGlobal, kParams);
  }
  // Integer arguments fill r3 upward. Float arguments are not covered, so a test sets f1 itself
  // before calling.
  void call(u32 addr, std::initializer_list<u32> args = {}) {
    u32 n = 3;
    for (const u32 a : args) f.cpu().regs.gpr[n++] = a;
    f.call(addr);
  }
  u32 r3() { return f.cpu().regs.gpr[3]; }
  u32 word(u32 a) { return rt::read32(f.cpu(), a); }
  u8 byte(u32 a) { return rt::read8(f.cpu(), a); }
  u16 half(u32 a) { return rt::read16(f.cpu(), a); }
  f32 single(u32 a) { return std::bit_cast<f32>(word(a)); }
};

// The flag byte goes from 0x0B to 0x07: bit 0x08 is cleared, bit 0x04 is set and the low two bits
// stay. Each of the four creations fails and reports its id in r6, which shows the order 2, 0, 1,
// 3.
TEST_F(RuroviSmoke, SetUpMakesItsFourObjectsInItsOrder) {
  f.set_u8(kStageFlags, 0x0B);
  call(kSetUp);
  EXPECT_EQ(word(kParamGlobal), kParams);
  EXPECT_EQ(byte(kStageFlags), 0x07);
  const auto reports = f.calls_to(kOsReport);
  ASSERT_EQ(reports.size(), 4u);
  const u32 order[] = {2, 0, 1, 3};
  for (u32 k = 0; k < 4; ++k) EXPECT_EQ(reports[k].arg(6), order[k]);
  EXPECT_EQ(reports[0].arg(5), 249u);
  EXPECT_EQ(reports[0].arg(3), 0x803E5880u);
  EXPECT_EQ(reports[0].arg(4), 0x803E58A4u);
}

TEST_F(RuroviSmoke, CameraStartAndEnemyStart) {
  call(kCameraStart);
  const auto offset = f.calls_to(kCamOffset).at(0);
  EXPECT_EQ(offset.farg(1), 100.0);
  // The stubbed fighter stands at y 40 and the function adds 20.
  EXPECT_EQ(offset.farg(2), 60.0);
  EXPECT_EQ(f.calls_to(kCamera).size(), 1u);
  // The first parameter word is the bound of a random draw, and only a draw of 0 starts the
  // generator. With bound 3 and draw 1 nothing starts, yet kGenStop is still called.
  f.set_u32(kParams, 3);
  f.stub(kRandi, [](rt::Cpu& c) { c.regs.gpr[3] = 1; });
  call(kStart);
  EXPECT_EQ(f.calls_to(kGenerator).at(0).arg(3), kParams + 4);
  EXPECT_EQ(f.calls_to(kRandi).at(0).arg(3), 3u);
  EXPECT_TRUE(f.calls_to(kGenStart).empty());
  EXPECT_EQ(f.calls_to(kGenStop).size(), 1u);
}

// Each follower keeps its offset from joint 148: x is 50 - 40 = 10 and y is 0 - 2 = -2. With the
// camera at the origin every bound is multiplied by 1.5, so a top of 80 becomes 120 and a left of
// -100 becomes -150.
TEST_F(RuroviSmoke, FollowersWidenTheBoundsAndFollowTheFighter) {
  for (u32 k = 127; k <= 130; ++k) f.set_f32(joint(k) + 0x38, 50.0f);
  f.set_f32(joint(148) + 0x38, 40.0f);
  f.set_f32(joint(148) + 0x3C, 2.0f);
  f.stub(kTop, [](rt::Cpu& c) { c.regs.fpr[1] = {80.0, 80.0}; });
  f.stub(kBottom, [](rt::Cpu& c) { c.regs.fpr[1] = {-40.0, -40.0}; });
  f.stub(kLeft, [](rt::Cpu& c) { c.regs.fpr[1] = {-100.0, -100.0}; });
  f.stub(kRight, [](rt::Cpu& c) { c.regs.fpr[1] = {100.0, 100.0}; });
  call(kFollowerInit, {kGObj});
  EXPECT_EQ(word(kGround + 0xD0), joint(127));
  EXPECT_EQ(single(kGround + 0xC4), 10.0f);
  EXPECT_EQ(single(kGround + 0xC8), -2.0f);
  EXPECT_EQ(f.calls_to(kSetTop).at(0).farg(1), 120.0);
  EXPECT_EQ(f.calls_to(kSetBottom).at(0).farg(1), -60.0);
  EXPECT_EQ(f.calls_to(kSetLeft).at(0).farg(1), -150.0);
  EXPECT_EQ(f.calls_to(kSetRight).at(0).farg(1), 150.0);

  // Offset plus fighter position is divided by the scale: (10 + 100) / 2 = 55 for x and (-2 + 40)
  // / 2 = 19 for y.
  scale = 2.0f;
  call(kFollowers, {kGObj});
  EXPECT_EQ(single(joint(127) + 0x38), 55.0f);
  EXPECT_EQ(single(joint(127) + 0x3C), 19.0f);
}

// The halfword at +0xC8 starts as 0xFFFF, meaning no area, and bit 0x80 at +0xC4 starts set, which
// makes the first controller frame refresh the collision.
TEST_F(RuroviSmoke, ControllerSetUpResetsItsFields) {
  f.set_f32(joint(4) + 0x38, 3.0f);
  call(kControllerInit, {kGObj});
  EXPECT_EQ(half(kGround + 0xC6), 0u);
  EXPECT_EQ(half(kGround + 0xC8), 0xFFFFu);
  EXPECT_EQ(byte(kGround + 0xC4) & 0x80, 0x80);
  EXPECT_EQ(byte(kGround + 0x10) & 0x04, 0x04);
  EXPECT_EQ(single(kGround + 0xD0), 3.0f);
  EXPECT_EQ(f.calls_to(kDefer).at(0).arg(4), 0x80207B30u);
  EXPECT_EQ(f.calls_to(kStageItem).size(), 51u);
  const auto box = f.calls_to(kItemBox).at(0);
  // The expected item is worked out from the joint the first creation call received, so the test
  // need not know which joint the unit's table names first.
  EXPECT_EQ(box.arg(3), kItems + 0x100 * ((f.calls_to(kStageItem).at(0).arg(6) - kJoints) / 0x100));
  EXPECT_EQ(std::vector<f64>(box.f.begin(), box.f.begin() + 7), (std::vector<f64>{0, 0, 0, 0, 0, 0, 7.0}));
  EXPECT_EQ(f.calls_to(kDefer).at(0).arg(3), kGObj);
}

// The fighter falls from y 6 to y 5, across the line at 5.5. The effect stub returns 0, so nothing
// is scaled here, but the effect is still placed at 5.5 rather than at the fighter's own y.
TEST_F(RuroviSmoke, SplashOnlyWhenDroppingThroughTheWaterLine) {
  f.stub(kPrevPos, [](rt::Cpu& c) { rt::write32(c, c.regs.gpr[4] + 4, std::bit_cast<u32>(6.0f)); });
  f.stub(kGetPos, [](rt::Cpu& c) {
    rt::write32(c, c.regs.gpr[4], std::bit_cast<u32>(8.0f));
    rt::write32(c, c.regs.gpr[4] + 4, std::bit_cast<u32>(5.0f));
  });
  f.stub(kSize, [](rt::Cpu& c) { c.regs.fpr[1] = {25.0, 25.0}; });
  f.stub(kEffectAt, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
  call(kSplash, {0, kFighter, 0});
  EXPECT_EQ(r3(), 0u);
  const auto effect = f.calls_to(kEffectAt).at(0);
  EXPECT_EQ(effect.arg(3), 30000u);
  EXPECT_EQ(single(effect.arg(5) + 4), 5.5f);
  EXPECT_EQ(f.calls_to(kSound).at(0).arg(3), 490000u);
}

// The effect's scale vector is reached through the pointer at +84 and multiplied by the factor in
// f1: 2 * 1.5 = 3 and 3 * 1.5 = 4.5.
TEST_F(RuroviSmoke, ScaledEffectAndTheCameraValue) {
  f.stub(kEffectAt, [](rt::Cpu& c) { c.regs.gpr[3] = 0x80700000; });
  f.set_u32(0x80700000 + 84, 0x80710000);
  f.set_f32(0x80710000 + 36, 2.0f);
  f.set_f32(0x80710000 + 44, 3.0f);
  f.cpu().regs.fpr[1] = {1.5, 1.5};
  call(kScaledEffect, {0x80720000});
  EXPECT_EQ(single(0x80710000 + 36), 3.0f);
  EXPECT_EQ(single(0x80710000 + 44), 4.5f);
  f.cpu().regs.fpr[1] = {1.0, 2.0};
  f.call(kCameraValue);
  EXPECT_EQ(f.cpu().regs.fpr[1].ps0, 10.0);
  // Only the first half of f1 is replaced by 10; the second keeps the 2 planted before the call.
  EXPECT_EQ(f.cpu().regs.fpr[1].ps1, 2.0);
}

TEST_F(RuroviSmoke, BarrierOffAndABrokenBlock) {
  const u32 head = kLists;
  // The walk starts at the list head's word at +0x24 and follows +8 from item to item. The first
  // item answers kind 160 and the second kind 7, so only the first may be switched off.
  f.set_u32(0x804D782C, head);
  f.set_u32(head + 0x24, kItems);
  f.set_u32(kItems + 8, kItems + 0x100);
  f.stub(kKind, [](rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[3] == kItems ? 160 : 7; });
  call(kBarrier, {kGObj, 0});
  EXPECT_EQ(f.calls_to(kHide).at(0).arg(3), joint(83));
  EXPECT_EQ(f.calls_to(kHide).at(0).arg(4), 0x10u);
  const auto off = f.calls_to(kJointOff);
  ASSERT_EQ(off.size(), 6u);
  const u32 order[] = {60, 51, 12, 13, 14, 15};
  for (u32 k = 0; k < 6; ++k) EXPECT_EQ(off[k].arg(3), order[k]);
  ASSERT_EQ(f.calls_to(kItemOff).size(), 1u);
  EXPECT_EQ(f.calls_to(kItemOff).at(0).arg(3), kItems);

  // The earlier calls must be dropped, or at(0) below would find the barrier's hide call instead
  // of the broken block's.
  f.clear_calls();
  f.stub(kMapGObj, [](rt::Cpu& c) { c.regs.gpr[3] = kGObj; });
  f.set_u32(kItems + 0x100 + 0x2C, kItems + 0x1000);
  f.set_u32(kItems + 0x1000 + 0xDD8, joint(9));
  f.set_u8(kGround + 0xC4, 0);
  call(kBroken, {kItems + 0x100});
  EXPECT_EQ(f.calls_to(kHide).at(0).arg(3), joint(9));
  EXPECT_EQ(f.calls_to(kHide).at(0).arg(4), 0x10u);
  // The broken block asks the controller for a collision refresh by setting bit 0x80 in its ground
  // record.
  EXPECT_EQ(byte(kGround + 0xC4), 0x80);
  const auto effect = f.calls_to(kEffect).at(0);
  EXPECT_EQ(effect.arg(3), 1090u);
  EXPECT_FALSE(effect.float_args());
  EXPECT_EQ(f.calls_to(kSlotSound).at(0).arg(4), 186u);
  EXPECT_EQ(f.calls_to(kItemGone).at(0).arg(3), kItems + 0x100);
}

TEST_F(RuroviSmoke, RoamingFrameTrailsTheClampedFighter) {
  f.set_u16(kGround + 0xC8, 0xFFFF);
  f.set_u8(kGround + 0xC4, 0x80);
  camera_x = 0.0f;
  camera_y = 0.0f;
  call(kController, {kGObj});
  // The goal (100 held at point 189's x 1890 and point 0's x 0: 100; y 40): 10 units short of it.
  const auto offset = f.calls_to(kCamOffset).at(0);
  // The distance is sqrt(11600), about 107.70, so x is about 100 - 9.28 = 90.72. The tolerance
  // allows for single-precision steps in the unit.
  EXPECT_NEAR(offset.farg(1), 100.0 - 10.0 * 100.0 / std::sqrt(100.0 * 100.0 + 40.0 * 40.0), 1e-3);
  EXPECT_EQ(half(kGround + 0xCA), 1u);
  EXPECT_EQ(half(kSection), 1u);
  EXPECT_EQ(f.calls_to(kCollRefresh).size(), 1u);
  // The refresh request set above is used up in the same frame, so a later frame does not refresh
  // again without a new request.
  EXPECT_EQ(byte(kGround + 0xC4), 0);
  EXPECT_EQ(f.calls_to(kFollow).at(0).arg(3), 1u);
}

// Trigger answer 12 is stored as the area at +0xC8 and moves the state at +0xC6 to 2. The section
// number 2 lands both in the ground record and in the global.
TEST_F(RuroviSmoke, TheEncounterStartsWhereTheTriggerFindsAnArea) {
  f.set_u16(kGround + 0xC8, 0xFFFF);
  f.stub(kTrigger, [](rt::Cpu& c) { c.regs.gpr[3] = 12; });
  call(kController, {kGObj});
  EXPECT_EQ(half(kGround + 0xC6), 2u);
  EXPECT_EQ(half(kGround + 0xC8), 12u);
  EXPECT_EQ(half(kGround + 0xCA), 2u);
  EXPECT_EQ(half(kSection), 2u);
  const auto event = f.calls_to(kEvent).at(0);
  EXPECT_EQ((std::vector<u32>{event.arg(3), event.arg(4), event.arg(5)}), (std::vector<u32>{17, 10, 3}));
  // 0xFFFFFFB3 is -77 as a signed word; r7 carries the address of a guest callback.
  EXPECT_EQ(event.arg(6), 0xFFFFFFB3u);
  EXPECT_EQ(event.arg(7), 0x80208480u);
  EXPECT_EQ(f.calls_to(kGenOff).size(), 1u);
  EXPECT_EQ(half(kGround + 0xCC), 59u);  // set to 60, then one easing step
}

}  // namespace
}  // namespace stage_rurovi_route_smoke_test
}  // namespace korv::game::stage_rurovi_route_smoke_test
