// The push-on stage on the port fixture: its set-up steps, the camera that
// follows player 1, the fighter areas, the line values, the key tables and
// the light rig.
#include <gtest/gtest.h>

#include <bit>
#include <map>
#include <utility>
#include <vector>

#include "game/testing/port_fixture.h"
#include "game/tests/guest_branch.h"
#include "ppc/fp_arith.h"
#include "ppc/fp_fused.h"
#include "rt/access.h"
#include "rt/cpu.h"

namespace korv::game::stage_pushon_smoke_test {
namespace stage_pushon_smoke_test {
namespace {

// Calls the push-on routines one at a time and checks their results, the guest memory they change
// and the calls they make. Callees are stubs that record their arguments; some also return a value
// or fill a buffer. A test first plants the calls of the routine it runs, then sets memory and
// registers, calls it and reads the record. The record grows until clear_calls, so tests with
// several steps clear it between them. The light tests add a chain of six lights and run the
// on-init before the process, which works on what the on-init recorded.
constexpr u32 kSetUp1 = 0x802182C8, kSetUp2 = 0x80218330, kSetUp3 = 0x80218378, kCreate = 0x802183E4,
              kBoundsOnInit = 0x802184CC, kDeviceOnInit = 0x802185A0, kCheck = 0x80218678, kCameraProc = 0x802186C8,
              kRigOnInit = 0x802187A8, kRigProc = 0x80218888, kAddAim = 0x80218ED4, kAddMirror = 0x80218FC0,
              kJointCallback = 0x802190A0, kConfigure = 0x802190D0, kPair = 0x80219204, kValueOf = 0x80219230,
              kDevice = 0x802192A4, kLineValue = 0x80219458;
constexpr u32 kParamGlobal = 0x804D6AB8, kStageFlags = 0x8049E754, kAreas = 0x803E7CCC, kConfigs = 0x803E7BAC,
              kLinkHead = 0x804D7824;
constexpr u32 kGetParam = 0x801C49F8, kStageGObj = 0x801C14D0, kOsReport = 0x803456A8, kGxLink = 0x8039069C,
              kSetupProc = 0x8038FD54, kOffJoint = 0x80057BC0, kP1 = 0x801C57A4, kGetPos = 0x80086644,
              kSetCamOffset = 0x801C38BC, kCamUpdate = 0x8002F3AC, kGenerator = 0x801CAE04, kRandi = 0x80380580,
              kSpawnA = 0x801C5940, kSpawnB = 0x801C5840, kSpawn = 0x801CAEB0, kAnim = 0x801C8138,
              kCamLimits = 0x801C39C0, kBlast = 0x801C3BB4, kCamOffset = 0x80224BF8, kBlastTop = 0x80224B68,
              kCamTop = 0x80224A80, kSetTop = 0x801C3880, kDeviceReg = 0x800C07F8, kAnimFlags = 0x801C752C,
              kSetCb1 = 0x800580C8, kMapGObj = 0x801C2BA4, kExitCheck = 0x801C3D44, kScale = 0x801C0498,
              kListStep = 0x800115F4, kJointFromLine = 0x80056B6C, kLineKind = 0x80054C6C, kAssert = 0x80388220,
              kLGetFlags = 0x8036539C, kLSetFlags = 0x803653B4, kLClearFlags = 0x803653CC, kLGetPos = 0x80366D70,
              kLGetInterest = 0x80366E38, kLSetPos = 0x80366CE8, kLSetInterest = 0x80366DB0, kLGetColor = 0x80366CB0,
              kLSetColor = 0x80366CA4, kLSetAttn = 0x80366CD0, kLoadDesc = 0x803672DC, kVecSub = 0x8000D4C4,
              kVecAdd = 0x8000D46C, kVecNormalize = 0x8000D2EC;
constexpr u32 kGObj = 0x80600000, kGround = 0x80610000, kRoot = 0x80620000, kParams = 0x80640000, kFighter = 0x80650000,
              kColl = 0x80660000;

// Wires one object to a root joint, a Ground and the parameters, and stubs the callees. Tests
// override a default by stubbing the same address again.
struct PushOn : ::testing::Test {
  testing::PortFixture f;
  // The scale stub reads this through the fixture at each call, so a test can set it at any time
  // before calling a routine.
  f32 scale = 1.0f;
  PushOn() {
    f.register_unit("vantor/gr/grpushon");
    // These stubs only record. Callees whose result steers a routine are given an answer
    // separately below.
    for (const u32 s : {kOsReport,     kGxLink,    kSetupProc, kOffJoint, kSetCamOffset, kCamUpdate,   kGenerator,
                        kSpawn,        kAnim,      kCamLimits, kBlast,    kSetTop,       kDeviceReg,   kAnimFlags,
                        kSetCb1,       kExitCheck, kListStep,  kAssert,   kLSetFlags,    kLClearFlags, kLSetPos,
                        kLSetInterest, kLSetColor, kLSetAttn,  kVecSub,   kVecAdd,       kVecNormalize})
      f.stub(s);
    f.stub(kGetParam, [](rt::Cpu& c) { c.regs.gpr[3] = kParams; });
    // No stage object by default, so kCreate takes its failure path and reports the index it was
    // given.
    f.stub(kStageGObj, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
    f.stub(kMapGObj, [](rt::Cpu& c) { c.regs.gpr[3] = kGObj; });
    f.stub(kP1, [](rt::Cpu& c) { c.regs.gpr[3] = kFighter; });
    f.stub(kScale, [this](rt::Cpu& c) { c.regs.fpr[1] = {f64(scale), f64(scale)}; });
    f.stub(kSpawnA, [](rt::Cpu& c) { c.regs.gpr[3] = 0xA; });
    f.stub(kSpawnB, [](rt::Cpu& c) { c.regs.gpr[3] = 0xB; });
    f.set_u32(kGObj + 0x28, kRoot);
    f.set_u32(kGObj + 0x2C, kGround);
    f.set_u32(kGround + 0x14, 0x11);
    f.set_u32(kParamGlobal, kParams);
  }
  // A reference, used both to set arguments and to read results. Since r3 holds the result after a
  // call, tests set it again before each call that takes an argument there.
  u32& r(u32 n) { return f.cpu().regs.gpr[n]; }
  u32 word(u32 a) { return rt::read32(f.cpu(), a); }
  f32 single(u32 a) { return std::bit_cast<f32>(word(a)); }
  // Makes player 1's position x and y; the third word of the caller's buffer is left as it was.
  // The values are captured by copy because the stub outlives this call.
  void fighter_at(f32 x, f32 y) {
    f.stub(kGetPos, [x, y](rt::Cpu& c) {
      rt::write32(c, c.regs.gpr[4], std::bit_cast<u32>(x));
      rt::write32(c, c.regs.gpr[4] + 4, std::bit_cast<u32>(y));
    });
  }
};

TEST_F(PushOn, SetUpStepsInTheirOrder) {
  // Callees are listed once per call, in order, which is why kCreate appears twice.
  plant_calls(f, kSetUp1, {kGetParam, kCreate, kCreate, kOffJoint});
  plant_calls(f, kCreate, {kStageGObj, kOsReport, kGxLink, 0, kSetupProc});
  plant_calls(f, kSetUp2, {kCreate, kP1, kGetPos, kSetCamOffset, kCamUpdate});
  f.set_u8(kStageFlags, 0x08);
  f.call(kSetUp1);
  EXPECT_EQ(word(kParamGlobal), kParams);
  // From 0x08 to 0x04: one bit is cleared and another set in the same step.
  EXPECT_EQ(rt::read8(f.cpu(), kStageFlags), 0x04);
  const auto reports = f.calls_to(kOsReport);
  ASSERT_EQ(reports.size(), 2u);
  EXPECT_EQ(reports[1].arg(3), 0x803E7B44u);
  EXPECT_EQ(reports[1].arg(4), 0x803E7B68u);
  EXPECT_EQ(reports[1].arg(5), 222u);
  // The last argument of the report is the index passed to kCreate: 1 for the second object of
  // this step, and 2 in the next step.
  EXPECT_EQ(reports[1].arg(6), 1u);
  EXPECT_EQ(f.calls_to(kOffJoint).at(0).arg(3), 0u);

  // Without this, at(0) below would find the reports of the first step.
  f.clear_calls();
  fighter_at(12.5f, -3.0f);
  f.call(kSetUp2);
  EXPECT_EQ(f.calls_to(kOsReport).at(0).arg(6), 2u);
  EXPECT_EQ(f.calls_to(kSetCamOffset).at(0).farg(1), 12.5);
  EXPECT_EQ(f.calls_to(kSetCamOffset).at(0).farg(2), -3.0);
  EXPECT_EQ(f.calls_to(kCamUpdate).size(), 1u);
  f.clear_calls();
  // Without player 1 there is no position to take, so neither the offset nor the camera update may
  // be called.
  f.stub(kP1, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
  f.call(kSetUp2);
  EXPECT_TRUE(f.calls_to(kSetCamOffset).empty());
  EXPECT_TRUE(f.calls_to(kCamUpdate).empty());
}

TEST_F(PushOn, GeneratorSpawnsByTheOdds) {
  plant_calls(f, kSetUp3, {kGenerator, kRandi, kSpawnA, kSpawnB, kSpawn});
  struct Case {
    u32 odds, draw;
    bool spawned;
  };
  // Odds of 0 spawn without drawing. Odds of 4 draw once and spawn on 0 but not on 3.
  const Case cases[] = {{0, 0, true}, {4, 0, true}, {4, 3, false}};
  for (const Case& c : cases) {
    f.clear_calls();
    f.set_u32(kParams + 0x18, c.odds);
    f.stub(kRandi, [c](rt::Cpu& cpu) { cpu.regs.gpr[3] = c.draw; });
    f.call(kSetUp3);
    EXPECT_EQ(f.calls_to(kGenerator).at(0).arg(3), 0u);
    EXPECT_EQ(f.calls_to(kRandi).size(), c.odds != 0 ? 1u : 0u);
    const auto spawn = f.calls_to(kSpawn);
    ASSERT_EQ(spawn.size(), c.spawned ? 1u : 0u) << c.odds << " " << c.draw;
    if (c.spawned) {
      // The second value fetched is passed first: 0xB from kSpawnB in r3, then 0xA from kSpawnA in
      // r4.
      EXPECT_EQ(spawn[0].arg(3), 0xBu);
      EXPECT_EQ(spawn[0].arg(4), 0xAu);
    }
  }
}

TEST_F(PushOn, BoundsHalfwayToTheBlastZone) {
  plant_calls(f, kBoundsOnInit,
              {kAnim, kCamLimits, kBlast, kCamOffset, kBlastTop, kCamTop, kSetTop, 0x80224B80, 0x80224A98, 0x801C3890,
               0x80224B50, 0x80224A54, 0x801C38A0, 0x80224B38, 0x80224A68, 0x801C38AC});
  for (const u32 s : {0x80224B80u, 0x80224A98u, 0x801C3890u, 0x80224B50u, 0x80224A54u, 0x801C38A0u, 0x80224B38u,
                      0x80224A68u, 0x801C38ACu})
    f.stub(s);
  // Only the second word, the vertical part of the camera offset, is planted; the top bound
  // subtracts it.
  f.stub(kCamOffset, [](rt::Cpu& c) { rt::write32(c, c.regs.gpr[3] + 4, std::bit_cast<u32>(30.0f)); });
  f.stub(kBlastTop, [](rt::Cpu& c) { c.regs.fpr[1] = {200.0, 200.0}; });
  f.stub(kCamTop, [](rt::Cpu& c) { c.regs.fpr[1] = {100.5, 100.5}; });
  r(3) = kGObj;
  f.call(kBoundsOnInit);
  // Half of 200 + 100.5 is 150.25, and less the offset of 30 that gives 120.25. The expected value
  // uses the same fused operation as the guest, which rounds once.
  EXPECT_EQ(f.calls_to(kSetTop).at(0).farg(1), ppc::fmsubs(0.5, 300.5, 30.0));
  // The last setter in the list was reached, so the on-init went through all four sides.
  EXPECT_EQ(f.calls_to(0x801C38AC).size(), 1u);
}

TEST_F(PushOn, DeviceAnimationAndContactJointsAtTheSecondObjectsInit) {
  plant_calls(f, kDeviceOnInit, {kDeviceReg, kAnim, kAnimFlags, kSetCb1});
  f.set_u8(kGround + 0xC4, 0xFF);
  r(3) = kGObj;
  f.call(kDeviceOnInit);
  const auto dev = f.calls_to(kDeviceReg);
  ASSERT_EQ(dev.size(), 1u);
  EXPECT_EQ(dev[0].arg(4), 3u);
  EXPECT_EQ(dev[0].arg(5), kDevice);
  const auto flags = f.calls_to(kAnimFlags);
  ASSERT_EQ(flags.size(), 1u);
  EXPECT_EQ(flags[0].arg(3), kRoot);
  EXPECT_EQ(flags[0].arg(5), 0x77A4u);
  EXPECT_EQ(flags[0].arg(6), 0x8036401Cu);
  EXPECT_EQ(flags[0].arg(8), 0x20000000u);
  // The call is variadic and passes no floats, so the condition bit that announces them must be
  // clear.
  EXPECT_FALSE(flags[0].float_args());
  // Only the top bit, the contact flag, is cleared; the other seven bits of 0xFF stay.
  EXPECT_EQ(rt::read8(f.cpu(), kGround + 0xC4), 0x7F);
  const auto cb = f.calls_to(kSetCb1);
  ASSERT_EQ(cb.size(), 3u);
  for (u32 i = 0; i < 3; ++i) {
    // Joints 3, 4 and 5 share one callback and get the Ground as its data, which is how a contact
    // on any of them reaches the same flag.
    EXPECT_EQ(cb[i].arg(3), 3 + i);
    EXPECT_EQ(cb[i].arg(4), kGround);
    EXPECT_EQ(cb[i].arg(5), kJointCallback);
  }
}

TEST_F(PushOn, ContactFlagSetByTheJointsReadByTheCheck) {
  plant_calls(f, kCheck, {kMapGObj});
  struct Case {
    u8 coll;
    u32 contact, flag;
  };
  // 0x8F counts like 0x08, so the top bit and the low three are ignored, while 0x18 fails because
  // of bit 0x10. Contact kinds 1 and 2 count, 3 does not.
  const Case cases[] = {{0x08, 1, 1}, {0x8F, 2, 1}, {0x08, 3, 0}, {0x18, 1, 0}, {0x00, 1, 0}};
  for (const Case& c : cases) {
    // Bit 0x01 is set beforehand to show that the callback changes only the top bit: 0x01 becomes
    // 0x81 or stays.
    f.set_u8(kGround + 0xC4, 0x01);
    f.set_u8(kColl + 0x34, c.coll);
    r(3) = kGround;
    r(5) = kColl;
    r(7) = c.contact;
    f.call(kJointCallback);
    EXPECT_EQ(rt::read8(f.cpu(), kGround + 0xC4), c.flag ? 0x81 : 0x01);
    f.call(kCheck);
    EXPECT_EQ(r(3), c.flag);
  }
  f.stub(kMapGObj, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
  f.call(kCheck);
  EXPECT_EQ(r(3), 0u);
}

TEST_F(PushOn, CameraFollowsPlayerOneBetweenGroundAndTheTop) {
  plant_calls(f, kCameraProc, {kExitCheck, kP1, kGetPos, kScale, kScale, kScale, kScale, kSetCamOffset, kListStep});
  scale = 1.25f;
  struct Case {
    f32 y, camera_y;
  };
  // The height is held between 0 and 1000 at this scale: -5 gives 0, 1000 passes unchanged and
  // 1200 gives 1000. The horizontal position, 7, goes through as it is.
  const Case cases[] = {{-5.0f, 0.0f}, {0.0f, 0.0f}, {400.0f, 400.0f}, {1000.0f, 1000.0f}, {1200.0f, 1000.0f}};
  for (const Case& c : cases) {
    f.clear_calls();
    // Set before each call, so the clear checked at the end of the loop is the process's own work
    // every time.
    f.set_u8(kGround + 0xC4, 0x80);
    fighter_at(7.0f, c.y);
    r(3) = kGObj;
    f.call(kCameraProc);
    const auto check = f.calls_to(kExitCheck);
    ASSERT_EQ(check.size(), 1u);
    // The exit check is handed the address of kCheck, so the contact flag is read by a callback
    // and not passed as a value.
    EXPECT_EQ(check[0].arg(3), kCheck);
    EXPECT_EQ(check[0].farg(1), 25.0);
    EXPECT_EQ(check[0].farg(2), 20.0);
    const auto cam = f.calls_to(kSetCamOffset);
    ASSERT_EQ(cam.size(), 1u);
    EXPECT_EQ(cam[0].farg(1), 7.0);
    EXPECT_EQ(cam[0].farg(2), f64(c.camera_y)) << c.y;
    EXPECT_EQ(rt::read8(f.cpu(), kGround + 0xC4), 0u);
  }
  // Without player 1 the camera is left alone, but the list step still runs.
  f.clear_calls();
  f.stub(kP1, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
  r(3) = kGObj;
  f.call(kCameraProc);
  EXPECT_TRUE(f.calls_to(kSetCamOffset).empty());
  EXPECT_EQ(f.calls_to(kListStep).size(), 1u);
}

TEST_F(PushOn, DeviceAreasExcludeTheirEdges) {
  plant_calls(f, kDevice, {kScale, kGetPos});
  scale = 2.0f;
  // Area 0: x in (-200, 200), y in (20, 120) at scale 2; area 2: x in (400, 600).
  const f32 areas[4][3] = {{-100, 100, 60}, {1000, 1001, 60}, {200, 300, 60}, {2000, 2001, 60}};
  for (u32 i = 0; i < 4; ++i)
    for (u32 k = 0; k < 3; ++k) f.set_f32(kAreas + 12 * i + 4 * k, areas[i][k]);
  f.set_u32(kParams, 0xCAFE);
  struct Case {
    f32 x, y;
    u32 inside;
  };
  // A point exactly on an edge is outside, as x = 200 and y = 120 show. At x = 300 the point lies
  // in the gap between areas 0 and 2.
  const Case cases[] = {{0, 50, 1}, {199, 119, 1}, {200, 50, 0}, {-200, 50, 0},
                        {0, 20, 0}, {0, 120, 0},   {500, 21, 1}, {300, 50, 0}};
  for (const Case& c : cases) {
    // A marker in the output word: inside an area it becomes the first parameter word, outside it
    // must survive.
    f.set_u32(0x80670000, 0x1111);
    fighter_at(c.x, c.y);
    r(4) = kFighter;
    r(5) = 0x80670000;
    f.call(kDevice);
    EXPECT_EQ(r(3), c.inside) << c.x << " " << c.y;
    EXPECT_EQ(word(0x80670000), c.inside ? 0xCAFEu : 0x1111u);
  }
}

TEST_F(PushOn, LineValuesByJointAndKind) {
  plant_calls(f, kLineValue, {kJointFromLine, kLineKind, kLineKind});
  // Words from +4 on hold 0x100, 0x101 and so on, so an expected value names the word it was read
  // from.
  for (u32 k = 0; k < 6; ++k) f.set_u32(kParams + 4 + 4 * k, 0x100 + k);
  struct Case {
    u32 line, joint, kind, value;
    size_t kind_calls;
  };
  // Line -1 and joint 5 give 0 without asking for the kind. Joint 1 asks but gives the word at +4
  // even for kind 7. Joint 2 picks by a single bit, 1, 2, 4 or 8, and gives 0 for 3, which
  // combines two.
  const Case cases[] = {{0xFFFFFFFF, 1, 1, 0, 0}, {3, 1, 7, 0x100, 1}, {3, 2, 1, 0x101, 1}, {3, 2, 2, 0x102, 1},
                        {3, 2, 4, 0x103, 1},      {3, 2, 8, 0x104, 1}, {3, 2, 3, 0, 1},     {3, 5, 1, 0, 0}};
  for (const Case& c : cases) {
    f.clear_calls();
    f.stub(kJointFromLine, [c](rt::Cpu& cpu) { cpu.regs.gpr[3] = c.joint; });
    f.stub(kLineKind, [c](rt::Cpu& cpu) { cpu.regs.gpr[3] = c.kind; });
    r(3) = c.line;
    f.call(kLineValue);
    EXPECT_EQ(r(3), c.value) << c.joint << " " << c.kind;
    EXPECT_EQ(f.calls_to(kLineKind).size(), c.kind_calls);
  }
}

TEST_F(PushOn, KeyTablesOfTheSinglePlayerModes) {
  plant_calls(f, kValueOf, {kAssert});
  // Thirty-three pairs of 8 bytes, key first: pair i has key 100 + i and value 0x5000 + i.
  for (u32 i = 0; i < 33; ++i) {
    f.set_u32(kParams + 0x10C + 8 * i, 100 + i);
    f.set_u32(kParams + 0x110 + 8 * i, 0x5000 + i);
  }
  // The last pair, i = 32, so the search must cover the whole table: 0x5000 + 32 is 0x5020.
  r(3) = 132;
  f.call(kValueOf);
  EXPECT_EQ(r(3), 0x5020u);
  // A key that is not in the table asserts; the stubbed assert returns, and the routine then gives
  // 0.
  r(3) = 7;
  f.call(kValueOf);
  EXPECT_EQ(r(3), 0u);
  const auto asserts = f.calls_to(kAssert);
  ASSERT_EQ(asserts.size(), 1u);
  EXPECT_EQ(asserts[0].arg(3), 0x803E7B68u);
  EXPECT_EQ(asserts[0].arg(4), 861u);
  EXPECT_EQ(asserts[0].arg(5), 0x804D4930u);
  // A key of -1 ends the table early. Key 105 still stands at pair 5, behind the mark at pair 2,
  // and is no longer found.
  f.set_u32(kParams + 0x10C + 8 * 2, 0xFFFFFFFF);
  r(3) = 105;
  f.call(kValueOf);
  EXPECT_EQ(r(3), 0u);
  // Two in total, because the record was not cleared after the first failure.
  EXPECT_EQ(f.calls_to(kAssert).size(), 2u);

  // The pair of key 160: the word at +0x54, the half at +0x58 sign-extended.
  f.set_u32(kParams + 0x54, 0x12345678);
  f.set_u16(kParams + 0x58, 0xFF80);
  r(3) = 160;
  r(4) = 0x80670000;
  r(5) = 0x80670010;
  f.call(kPair);
  EXPECT_EQ(word(0x80670000), 0x12345678u);
  EXPECT_EQ(word(0x80670010), 0xFFFFFF80u);
}

// Six lights: a kind-0 first one and five configured ones at distances 50,
// 20, 300, 40 and 200 from player 1 at the origin.
struct LightRig : PushOn {
  static constexpr u32 kLightGObj = 0x80700000, kLinkArray = 0x80701000, kAim = 0x80720000, kMirror = 0x80720100;
  static constexpr u32 light(u32 i) { return 0x80710000 + 0x100 * i; }
  std::map<u32, std::pair<f32, f32>> places;
  LightRig() {
    // The on-init finds the light object through a global: the list head points to an array, and
    // the entry at +0x10 to the object.
    f.set_u32(kLinkHead, kLinkArray);
    f.set_u32(kLinkArray + 0x10, kLightGObj);
    f.set_u32(kLightGObj + 0x28, light(0));
    for (u32 i = 0; i < 5; ++i) f.set_u32(light(i) + 0xC, light(i + 1));
    f.set_u16(light(0) + 8, 0);
    for (u32 i = 1; i < 6; ++i) f.set_u16(light(i) + 8, 2);
    // Light 0 has no entry, so the position stub answers 0 for it and writes nothing. Light 1 at
    // (30, 40) is 50 from the origin.
    places = {
        {light(1), {30, 40}}, {light(2), {20, 0}}, {light(3), {300, 0}}, {light(4), {0, 40}}, {light(5), {200, 0}}};
    f.stub(kP1, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
    // Reads the flags from the light itself, so a change that a routine has stored there is seen
    // by its next query.
    f.stub(kLGetFlags, [](rt::Cpu& c) { c.regs.gpr[3] = rt::read16(c, c.regs.gpr[3] + 8); });
    // The descriptor's address decides which of the two appended lights is made.
    f.stub(kLoadDesc, [](rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[3] == 0x803E7B74 ? kAim : kMirror; });
    // The light is looked up before r3 is overwritten with the answer, since both use that
    // register.
    f.stub(kLGetPos, [this](rt::Cpu& c) {
      const auto it = places.find(c.regs.gpr[3]);
      c.regs.gpr[3] = it == places.end() ? 0 : 1;
      if (it == places.end()) return;
      rt::write32(c, c.regs.gpr[4], std::bit_cast<u32>(it->second.first));
      rt::write32(c, c.regs.gpr[4] + 4, std::bit_cast<u32>(it->second.second));
      rt::write32(c, c.regs.gpr[4] + 8, 0);
    });
    f.stub(kLGetInterest, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
    // Red 101, green 201, blue 51 and alpha 77 for every light; the mirror's colour is worked out
    // from these.
    f.stub(kLGetColor, [](rt::Cpu& c) { rt::write32(c, c.regs.gpr[4], 0x65C9334D); });
    plant_calls(f, kRigOnInit, {kConfigure, kLGetFlags, kAddAim, kAddMirror, kRigProc});
    plant_calls(f, kConfigure, {kScale, kAssert, kLSetColor, kLSetPos, kLSetAttn});
    plant_calls(f, kAddAim, {kLoadDesc, kLSetPos, kLSetFlags});
    plant_calls(f, kAddMirror, {kLoadDesc, kLSetPos});
    plant_calls(f, kRigProc,
                {kP1,        kGetPos,       kLGetPos,   kLGetPos,      kLSetFlags, kLClearFlags,  kLGetPos,
                 kVecSub,    kVecNormalize, kVecAdd,    kVecNormalize, kVecAdd,    kLSetPos,      kLSetInterest,
                 kLSetFlags, kLGetColor,    kLSetColor, kLGetPos,      kLSetPos,   kLGetInterest, kLSetInterest});
  }
};

TEST_F(LightRig, OnInitRecordsConfiguresAndAppendsTheLights) {
  scale = 2.0f;
  f.set_u32(kConfigs, 0x01020304);
  f.set_f32(kConfigs + 4, 1.5f);
  f.set_f32(kConfigs + 0x10, 0.25f);
  f.set_f32(kConfigs + 0x14, 8.0f);
  f.set_u32(kConfigs + 0x18, 2);
  r(3) = kGObj;
  f.call(kRigOnInit);
  EXPECT_EQ(word(kGround + 0xC4), kLightGObj);
  // The two appended lights are not counted; they are kept apart, at +0x16C and +0x170.
  EXPECT_EQ(word(kGround + 0x168), 6u);
  for (u32 i = 0; i < 6; ++i) EXPECT_EQ(word(kGround + 0xC8 + 4 * i), light(i));
  EXPECT_EQ(word(kGround + 0x118), 0u);
  EXPECT_EQ(word(kGround + 0x118 + 4), 6u);  // configured before they are recorded
  EXPECT_EQ(word(kGround + 0x16C), kAim);
  EXPECT_EQ(word(kGround + 0x170), kMirror);
  // The aimed light must be appended first, since the mirror is linked behind it.
  EXPECT_EQ(word(light(5) + 0xC), kAim);
  EXPECT_EQ(word(kAim + 0xC), kMirror);
  const auto attn = f.calls_to(kLSetAttn);
  // Five calls for six lights: the kind-0 light is passed over, and the first table entry goes to
  // light 1.
  ASSERT_EQ(attn.size(), 5u);
  EXPECT_EQ(attn[0].arg(3), light(1));
  EXPECT_EQ(attn[0].arg(4), 2u);
  // The distance is scaled, 8.0 times 2.0, while the 0.25 that follows is passed as planted.
  EXPECT_EQ(attn[0].farg(1), 16.0);
  EXPECT_EQ(attn[0].farg(2), 0.25);
  EXPECT_TRUE(f.calls_to(kAssert).empty());
}

TEST_F(LightRig, ProcessKeepsTheFiveNearestOnAndMirrorsTheSecond) {
  r(3) = kGObj;
  // The process needs the lights the on-init records. The on-init also runs the process once, so
  // its calls are cleared before the run under test.
  f.call(kRigOnInit);
  f.clear_calls();
  u32 mirrored = 0;
  f.stub(kLSetColor, [&](rt::Cpu& c) {
    // The colour is copied during the call, while the caller's buffer is sure to hold it.
    if (c.regs.gpr[3] == kMirror) mirrored = rt::read32(c, c.regs.gpr[4]);
  });
  r(3) = kGObj;
  f.call(kRigProc);
  // Sorted: light 0 (10), 2 (20), 4 (40), 1 (50), 5 (200), 3 (300).
  std::vector<u32> off, on;
  for (const auto& c : f.calls_to(kLSetFlags))
    if (c.arg(4) == 0x20) off.push_back(c.arg(3));
  for (const auto& c : f.calls_to(kLClearFlags)) on.push_back(c.arg(3));
  EXPECT_EQ(off, (std::vector<u32>{light(3)}));
  // Lights are switched on in sorted order, so this list checks the sort as well as the choice.
  EXPECT_EQ(on, (std::vector<u32>{light(0), light(2), light(4), light(1), light(5)}));
  EXPECT_EQ(f.calls_to(kLGetColor).at(0).arg(3), light(2));
  // Positions 1 and 2 are 20 apart: (101, 201, 51) at 20/50 of its strength.
  EXPECT_EQ(mirrored, 0x2850144Du);
  // The flag stubs do not touch memory, so this value was stored in the light by the process
  // itself.
  EXPECT_EQ(rt::read16(f.cpu(), kMirror + 8), 0x000Au);
  const auto aimed = f.calls_to(kLSetFlags);
  EXPECT_EQ(aimed.back().arg(3), kAim);
  EXPECT_EQ(aimed.back().arg(4), 0x400u);
  const auto interest = f.calls_to(kLSetInterest);
  ASSERT_EQ(interest.size(), 2u);
  EXPECT_EQ(interest[1].arg(3), kMirror);
  // The recorded argument is an address, read here after the process has returned, so this relies
  // on nothing having overwritten the vector since.
  EXPECT_EQ(single(interest[1].arg(4)), 0.0f);
}

}  // namespace
}  // namespace stage_pushon_smoke_test
}  // namespace korv::game::stage_pushon_smoke_test
