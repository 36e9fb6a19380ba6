// The push-on stage's unit functions on the port fixture: the set-up steps in
// their order, the spawn odds, the map-object factory, the camera bounds
// halfway to the blast zones (operand order shown by NaNs), the device and
// contact joints, the camera's calls of the stage scale, the fighter areas,
// the line values and the two key tables of the single-player modes.
#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <vector>

#include "game/testing/port_fixture.h"
#include "game/tests/guest_branch.h"
#include "ppc/fp_arith.h"
#include "ppc/fp_fused.h"
#include "rt/access.h"
#include "rt/cpu.h"

namespace korv::game::stage_pushon_behaviour_test {
namespace stage_pushon_behaviour_test {
namespace {

// Runs the stage's functions at their guest addresses with registers and memory set by hand, then
// checks the result register, the memory and the order of the recorded calls. The object at kGObj
// leads to kGround, whose byte at +0xC4 holds the contact flag in its top bit: the device on-init
// clears it, kJointCallback sets it, kCheck reads it and kCameraProc clears it at its end. The
// parameters at kParams, reached through kParamGlobal, supply the spawn odds, the device and line
// values and the key tables. The constructor gives the callees default answers, and a test stubs
// one again where it needs another.
constexpr u32 kSetUp1 = 0x802182C8, kSetUp2 = 0x80218330, kSetUp3 = 0x80218378, kCreate = 0x802183E4,
              kBoundsOnInit = 0x802184CC, kDeviceOnInit = 0x802185A0, kCheck = 0x80218678, kCameraProc = 0x802186C8,
              kJointCallback = 0x802190A0, kPair = 0x80219204, kValueOf = 0x80219230, kDevice = 0x802192A4,
              kLineValue = 0x80219458;
// kCallbacks is a table of 20-byte entries indexed by map object, and kAreas a list of 12-byte
// entries closed by a word of all ones. The tests write their own rows into both.
constexpr u32 kParamGlobal = 0x804D6AB8, kStageFlags = 0x8049E754, kAreas = 0x803E7CCC, kCallbacks = 0x803E7AC8,
              kCameraStart = 0x803B8440;
constexpr u32 kGetParam = 0x801C49F8, kStageGObj = 0x801C14D0, kOsReport = 0x803456A8, kGxLink = 0x8039069C,
              kSetupProc = 0x8038FD54, kOffJoint = 0x80057BC0, kP1 = 0x801C57A4, kGetPos = 0x80086644,
              kSetCamOffset = 0x801C38BC, kCamUpdate = 0x8002F3AC, kGenerator = 0x801CAE04, kRandi = 0x80380580,
              kSpawnA = 0x801C5940, kSpawnB = 0x801C5840, kSpawn = 0x801CAEB0, kAnim = 0x801C8138,
              kCamLimits = 0x801C39C0, kBlast = 0x801C3BB4, kCamOffset = 0x80224BF8, kDeviceReg = 0x800C07F8,
              kAnimFlags = 0x801C752C, kSetCb1 = 0x800580C8, kMapGObj = 0x801C2BA4, kExitCheck = 0x801C3D44,
              kScale = 0x801C0498, kListStep = 0x800115F4, kJointFromLine = 0x80056B6C, kLineKind = 0x80054C6C,
              kAssert = 0x80388220, kDisplay = 0x801C5DB0, kAObjSetFlags = 0x8036401C;
constexpr u32 kBlastTop = 0x80224B68, kBlastBottom = 0x80224B80, kBlastLeft = 0x80224B50, kBlastRight = 0x80224B38,
              kCamTop = 0x80224A80, kCamBottom = 0x80224A98, kCamLeft = 0x80224A54, kCamRight = 0x80224A68,
              kSetTop = 0x801C3880, kSetBottom = 0x801C3890, kSetLeft = 0x801C38A0, kSetRight = 0x801C38AC;
// kOnInit and kProc are addresses in scratch memory. Both are stubbed, so a callback entry can
// point at them and the resulting calls show up in the log.
constexpr u32 kGObj = 0x80600000, kGround = 0x80610000, kRoot = 0x80620000, kParams = 0x80640000, kFighter = 0x80650000,
              kColl = 0x80660000, kOut = 0x80670000, kOnInit = 0x80680000, kProc = 0x80680100;

u32 bits(f32 v) { return std::bit_cast<u32>(v); }

// Thrown by the assert stub to leave the guest function at the point of the assert, as a plain
// return would let it run on. It carries r4, the line argument.
struct AssertStop {
  u32 line;
};

struct PushOnBehaviour : ::testing::Test {
  testing::PortFixture f;
  // The kScale stub reads this at each call, so a test can set it after construction.
  f32 scale = 1.0f;
  PushOnBehaviour() {
    f.register_unit("vantor/gr/grpushon");
    for (const u32 s : {kOsReport,  kGxLink,   kSetupProc,  kOffJoint,  kSetCamOffset, kCamUpdate,   kGenerator,
                        kSpawn,     kAnim,     kCamLimits,  kBlast,     kCamOffset,    kDeviceReg,   kAnimFlags,
                        kSetCb1,    kExitCheck, kListStep,  kGetPos,    kOnInit,       kProc,        kBlastTop,
                        kBlastBottom, kBlastLeft, kBlastRight, kCamTop, kCamBottom,    kCamLeft,     kCamRight,
                        kSetTop,    kSetBottom, kSetLeft,   kSetRight,  kRandi,        kJointFromLine, kLineKind})
      f.stub(s);
    f.stub(kAssert, [](rt::Cpu& c) { throw AssertStop{c.regs.gpr[4]}; });
    f.stub(kGetParam, [](rt::Cpu& c) { c.regs.gpr[3] = kParams; });
    f.stub(kStageGObj, [](rt::Cpu& c) { c.regs.gpr[3] = kGObj; });
    f.stub(kMapGObj, [](rt::Cpu& c) { c.regs.gpr[3] = kGObj; });
    f.stub(kP1, [](rt::Cpu& c) { c.regs.gpr[3] = kFighter; });
    f.stub(kScale, [this](rt::Cpu& c) { c.regs.fpr[1] = {f64(scale), f64(scale)}; });
    // The two spawn calls answer with different values, which lets the odds test see which result
    // ends up in which argument of kSpawn.
    f.stub(kSpawnA, [](rt::Cpu& c) { c.regs.gpr[3] = 0xAAAA; });
    f.stub(kSpawnB, [](rt::Cpu& c) { c.regs.gpr[3] = 0xFFFFFFFF; });
    plant_calls(f, kSetUp1, {kGetParam, kCreate, kCreate, kOffJoint});
    plant_calls(f, kSetUp2, {kCreate, kP1, kGetPos, kSetCamOffset, kCamUpdate});
    plant_calls(f, kSetUp3, {kGenerator, kRandi, kSpawnA, kSpawnB, kSpawn});
    // The zero holds the place of the on-init call, which goes through a pointer from the callback
    // table and so has no fixed target.
    plant_calls(f, kCreate, {kStageGObj, kOsReport, kGxLink, 0, kSetupProc});
    plant_calls(f, kBoundsOnInit,
                {kAnim, kCamLimits, kBlast, kCamOffset, kBlastTop, kCamTop, kSetTop, kBlastBottom, kCamBottom,
                 kSetBottom, kBlastLeft, kCamLeft, kSetLeft, kBlastRight, kCamRight, kSetRight});
    plant_calls(f, kDeviceOnInit, {kDeviceReg, kAnim, kAnimFlags, kSetCb1});
    plant_calls(f, kCheck, {kMapGObj});
    // The scale has four call sites here, though a single run passes two or three of them
    // depending on the fighter's height.
    plant_calls(f, kCameraProc, {kExitCheck, kP1, kGetPos, kScale, kScale, kScale, kScale, kSetCamOffset, kListStep});
    plant_calls(f, kDevice, {kScale, kGetPos});
    plant_calls(f, kLineValue, {kJointFromLine, kLineKind, kLineKind});
    plant_calls(f, kValueOf, {kAssert});
    f.set_u32(kGObj + 0x28, kRoot);
    f.set_u32(kGObj + 0x2C, kGround);
    // The top bit is set so that a test would notice if the word reached kAnim narrowed or
    // altered.
    f.set_u32(kGround + 0x14, 0x80000011);
    f.set_u32(kParamGlobal, kParams);
    // Fifteen words are three entries of five. With them zero the factory finds no callback to
    // install until a test fills an entry in.
    for (u32 i = 0; i < 15; ++i) f.set_u32(kCallbacks + 4 * i, 0);
  }
  u32& r(u32 n) { return f.cpu().regs.gpr[n]; }
  u32 word(u32 a) { return rt::read32(f.cpu(), a); }
  // Lists the callees across all stubs in call order, while args_of looks at one callee alone.
  std::vector<u32> targets() const {
    std::vector<u32> t;
    for (const auto& c : f.calls()) t.push_back(c.target);
    return t;
  }
  std::vector<u32> args_of(u32 target, u32 reg) const {
    std::vector<u32> v;
    for (const auto& c : f.calls_to(target)) v.push_back(c.arg(reg));
    return v;
  }
  // Writes x and y and leaves the third word of the caller's vector as it was.
  void fighter_at(f32 x, f32 y) {
    f.stub(kGetPos, [x, y](rt::Cpu& c) {
      rt::write32(c, c.regs.gpr[4], bits(x));
      rt::write32(c, c.regs.gpr[4] + 4, bits(y));
    });
  }
  void answer_f1(u32 target, f64 v) {
    f.stub(target, [v](rt::Cpu& c) { c.regs.fpr[1] = {v, v}; });
  }
  // Measures the stack frame of fn: the guest stack grows downwards, so the pointer before the
  // call minus the pointer at the callee's call is the frame size. A result of 0 means the callee
  // was not reached. kCreate, for example, must give 32.
  u32 frame_of(u32 fn, u32 callee, u32 r3) {
    f.clear_calls();
    const u32 sp = f.cpu().regs.gpr[1];
    r(3) = r3;
    f.call(fn);
    const auto calls = f.calls_to(callee);
    return calls.empty() ? 0 : sp - calls[0].sp;
  }
};

TEST_F(PushOnBehaviour, TrivialFunctionsAndFrames) {
  struct Trivial {
    u32 addr;
    bool sets;
    u32 r3;
  };
  // Where sets is false the function must leave r3 alone, so the marker written before the call
  // has to survive it.
  const Trivial trivial[] = {{0x802182C4, false, 0}, {0x802183DC, true, 0},  {0x80218590, true, 0},
                             {0x80218598, false, 0}, {0x8021859C, false, 0}, {0x80218670, true, 0},
                             {0x802187A4, false, 0}, {0x80218880, true, 0},  {0x80218ED0, false, 0},
                             {0x80219528, true, 1}};
  for (const Trivial& c : trivial) {
    f.clear_calls();
    r(3) = 0x5A5A0003;
    const auto log = f.call(c.addr);
    EXPECT_EQ(r(3), c.sets ? c.r3 : 0x5A5A0003u) << std::hex << c.addr;
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(f.calls().empty());
  }
  struct Frame {
    u32 fn, callee, frame, r3;
  };
  const Frame frames[] = {{kSetUp1, kGetParam, 8, 0},       {kSetUp2, kP1, 24, 0},          {kSetUp3, kGenerator, 16, 0},
                          {kCreate, kStageGObj, 32, 0},     {kBoundsOnInit, kAnim, 40, kGObj},
                          {kDeviceOnInit, kDeviceReg, 40, kGObj}, {kCheck, kMapGObj, 8, 0},
                          {kCameraProc, kExitCheck, 48, kGObj},   {kDevice, kScale, 48, 0},
                          {kLineValue, kJointFromLine, 24, 3},    {kValueOf, kAssert, 8, 0xFFFFFFFF}};
  // kDevice takes the fighter in r4 and the output address in r5; frame_of sets r3 alone.
  r(4) = kFighter;
  r(5) = kOut;
  for (const Frame& c : frames) {
    // The assert stub throws out of f.call, so frame_of could not finish here. The recorded call
    // is still in the log afterwards and supplies the stack pointer.
    if (c.callee == kAssert) {
      f.clear_calls();
      const u32 sp = f.cpu().regs.gpr[1];
      r(3) = c.r3;
      EXPECT_THROW(f.call(c.fn), AssertStop);
      EXPECT_EQ(sp - f.calls_to(kAssert).at(0).sp, c.frame);
      continue;
    }
    EXPECT_EQ(frame_of(c.fn, c.callee, c.r3), c.frame) << std::hex << c.fn;
  }
}

TEST_F(PushOnBehaviour, FirstSetUpStepInItsOrder) {
  std::vector<u32> made;
  // Keeps the index passed in r3 before overwriting it with 0. Having no object makes both
  // creations report, which gives the alternating order checked below.
  f.stub(kStageGObj, [&](rt::Cpu& c) {
    made.push_back(c.regs.gpr[3]);
    c.regs.gpr[3] = 0;
  });
  // 0xFB has 0x08 set and 0x04 clear, and 0xF7 is the reverse with the other bits unchanged. The
  // next byte must not move at all.
  f.set_u8(kStageFlags, 0xFB);
  f.set_u8(kStageFlags + 1, 0x81);
  f.call(kSetUp1);
  EXPECT_EQ(word(kParamGlobal), kParams);
  EXPECT_EQ(rt::read8(f.cpu(), kStageFlags), 0xF7);
  EXPECT_EQ(rt::read8(f.cpu(), kStageFlags + 1), 0x81);
  EXPECT_EQ(made, (std::vector<u32>{0, 1}));
  EXPECT_EQ(targets(), (std::vector<u32>{kGetParam, kStageGObj, kOsReport, kStageGObj, kOsReport, kOffJoint}));
  EXPECT_EQ(args_of(kOffJoint, 3), (std::vector<u32>{0}));
  // Reports take a variable argument list, for which the PowerPC calling convention signals float
  // arguments in a condition bit. None are passed here.
  for (const auto& c : f.calls_to(kOsReport)) EXPECT_FALSE(c.float_args());
}

TEST_F(PushOnBehaviour, SecondSetUpStepPlacesTheCameraOnPlayerOne) {
  // The value 1.0e-3f has no exact binary form, so the comparison with its widened single shows
  // that the height arrives without another rounding.
  fighter_at(-12.75f, 1.0e-3f);
  f.call(kSetUp2);
  EXPECT_EQ(args_of(kStageGObj, 3), (std::vector<u32>{2}));
  const auto pos = f.calls_to(kGetPos);
  ASSERT_EQ(pos.size(), 1u);
  EXPECT_EQ(pos[0].arg(3), kFighter);
  // The position is written to a vector in the function's own frame, 8 bytes above its stack
  // pointer, and passed on from there.
  EXPECT_EQ(pos[0].arg(4), pos[0].sp + 8);
  const auto cam = f.calls_to(kSetCamOffset);
  ASSERT_EQ(cam.size(), 1u);
  EXPECT_EQ(cam[0].farg(1), f64(-12.75f));
  EXPECT_EQ(cam[0].farg(2), f64(1.0e-3f));
  // The camera update has to come last so that it works with the offset just set.
  EXPECT_EQ(targets().back(), kCamUpdate);
}

TEST_F(PushOnBehaviour, SpawnCallByTheOdds) {
  struct Case {
    u32 odds, draw;
    bool spawned;
  };
  // Odds of 0 spawn without a draw; otherwise a draw of 0 spawns, so odds of 4 mean one chance in
  // four. The large numbers show that the odds are passed on as a whole word and that a draw with
  // just the top bit set still counts as nonzero.
  const Case cases[] = {{0, 0, true},          {1, 0, true},          {4, 3, false},
                        {0x80000005, 0, true}, {0xFFFFFFFF, 1, false}, {7, 0x80000000, false}};
  for (const Case& c : cases) {
    f.clear_calls();
    f.set_u32(kParams + 0x18, c.odds);
    f.stub(kRandi, [c](rt::Cpu& cpu) { cpu.regs.gpr[3] = c.draw; });
    f.call(kSetUp3);
    EXPECT_EQ(args_of(kGenerator, 3), (std::vector<u32>{0}));
    EXPECT_EQ(args_of(kRandi, 3), c.odds ? std::vector<u32>{c.odds} : std::vector<u32>{}) << std::hex << c.odds;
    const auto spawn = f.calls_to(kSpawn);
    ASSERT_EQ(spawn.size(), c.spawned ? 1u : 0u) << std::hex << c.odds;
    if (!c.spawned) {
      EXPECT_TRUE(f.calls_to(kSpawnA).empty());
      continue;
    }
    // kSpawnA runs first, yet its result becomes the second argument and the result of kSpawnB the
    // first.
    EXPECT_EQ(spawn[0].arg(3), 0xFFFFFFFFu);
    EXPECT_EQ(spawn[0].arg(4), 0xAAAAu);
    std::vector<u32> order;
    for (const u32 t : targets())
      if (t == kSpawnA || t == kSpawnB) order.push_back(t);
    EXPECT_EQ(order, (std::vector<u32>{kSpawnA, kSpawnB}));
  }
}

TEST_F(PushOnBehaviour, FactoryInstallsTheEntrysCallbacks) {
  struct Case {
    u32 index, on_init, proc, callback3;
  };
  // The first row adds 3 to the function address because an indirect branch ignores the two lowest
  // bits, so kOnInit must still be reached. The other rows leave out one callback or more, as a
  // zero entry means nothing to call or install.
  const Case cases[] = {{2, kOnInit + 3, kProc, 0x80AB0000}, {1, 0, kProc, 0}, {0, kOnInit, 0, 0x11}, {2, 0, 0, 0}};
  for (const Case& c : cases) {
    f.clear_calls();
    // An entry is 20 bytes, so index 2 starts at 0x803E7AF0. The on-init pointer is at +0, the
    // process at +8 and the third callback at +0xC.
    const u32 e = kCallbacks + 20 * c.index;
    f.set_u32(e, c.on_init);
    f.set_u32(e + 8, c.proc);
    f.set_u32(e + 0xC, c.callback3);
    // Nonzero markers: the factory must clear +0x08 and +0x0C in any case, but +0x1C keeps its old
    // value when the entry's third callback is zero.
    f.set_u32(kGround + 0x08, 1);
    f.set_u32(kGround + 0x0C, 2);
    f.set_u32(kGround + 0x1C, 0xCCCC);
    r(3) = c.index;
    f.call(kCreate);
    EXPECT_EQ(r(3), kGObj);
    EXPECT_EQ(word(kGround + 0x08), 0u);
    EXPECT_EQ(word(kGround + 0x0C), 0u);
    EXPECT_EQ(word(kGround + 0x1C), c.callback3 ? c.callback3 : 0xCCCCu);
    const auto link = f.calls_to(kGxLink);
    ASSERT_EQ(link.size(), 1u);
    EXPECT_EQ(link[0].arg(4), kDisplay);
    EXPECT_EQ(link[0].arg(5), 3u);
    EXPECT_EQ(link[0].arg(6), 0u);
    EXPECT_EQ(args_of(kOnInit, 3), c.on_init ? std::vector<u32>{kGObj} : std::vector<u32>{});
    EXPECT_EQ(args_of(kSetupProc, 4), c.proc ? std::vector<u32>{kProc} : std::vector<u32>{});
    EXPECT_EQ(args_of(kSetupProc, 5), c.proc ? std::vector<u32>{4} : std::vector<u32>{});
  }
  f.clear_calls();
  f.stub(kStageGObj, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
  // No entry is needed on this path: without an object the factory returns 0 after one report,
  // which shows the index as given, here 0x81.
  r(3) = 0x81;
  f.call(kCreate);
  EXPECT_EQ(r(3), 0u);
  const auto report = f.calls_to(kOsReport);
  ASSERT_EQ(report.size(), 1u);
  EXPECT_EQ(report[0].arg(3), 0x803E7B44u);
  EXPECT_EQ(report[0].arg(4), 0x803E7B68u);
  EXPECT_EQ(report[0].arg(5), 222u);
  EXPECT_EQ(report[0].arg(6), 0x81u);
}

TEST_F(PushOnBehaviour, BoundsHalfwayBetweenCameraBoundsAndBlastZones) {
  // The payloads differ, so the bitwise comparison can tell a NaN from a camera bound from one
  // that came from a blast zone.
  const f64 nan_c = std::bit_cast<f64>(0x7FF8000000000C0Cull), nan_b = std::bit_cast<f64>(0x7FF8000000000B0Bull);
  struct Case {
    f64 blast[4], camera[4];
    f32 x, y;
  };
  // The first row gives a top of 0.5 * (100.5 + 200) - 30 = 120.25. In the second, 1.0e38 + 3.0e38
  // exceeds the single range and becomes infinite, so halving the two values before adding them
  // would give another result. The third row feeds in NaNs.
  const Case cases[] = {
      {{200.0, -100.0, -300.0, 310.0}, {100.5, -50.25, -150.0, 160.0}, 10.0f, 30.0f},
      {{0.1, 1.0e38, -3.0e38, 1.0000001}, {0.2, 3.0e38, -3.0e38, 1.0e-7}, -1.0e-3f, 7.5f},
      {{nan_b, nan_b, 1.0, nan_b}, {nan_c, 2.0, nan_c, 4.0}, 0.0f, std::numeric_limits<f32>::quiet_NaN()},
  };
  const u32 blast[] = {kBlastTop, kBlastBottom, kBlastLeft, kBlastRight};
  const u32 camera[] = {kCamTop, kCamBottom, kCamLeft, kCamRight};
  const u32 setter[] = {kSetTop, kSetBottom, kSetLeft, kSetRight};
  for (const Case& c : cases) {
    f.clear_calls();
    for (u32 k = 0; k < 4; ++k) {
      answer_f1(blast[k], c.blast[k]);
      answer_f1(camera[k], c.camera[k]);
    }
    const f32 x = c.x, y = c.y;
    f.stub(kCamOffset, [x, y](rt::Cpu& cpu) {
      rt::write32(cpu, cpu.regs.gpr[3], bits(x));
      rt::write32(cpu, cpu.regs.gpr[3] + 4, bits(y));
      rt::write32(cpu, cpu.regs.gpr[3] + 8, 0);
    });
    r(3) = kGObj;
    f.call(kBoundsOnInit);
    const auto offset = f.calls_to(kCamOffset);
    ASSERT_EQ(offset.size(), 1u);
    EXPECT_EQ(offset[0].arg(3), offset[0].sp + 0x10);
    for (u32 k = 0; k < 4; ++k) {
      // Top and bottom are taken relative to the camera offset's y, left and right to its x.
      const f64 w = k < 2 ? f64(y) : f64(x);
      // The sum is rounded to single first, with the camera bound as first operand; the halving
      // and the subtraction then share one rounding. Swapping or splitting these steps can change
      // the bits.
      const f64 want = ppc::fmsubs(0.5, ppc::fadds(c.camera[k], c.blast[k]), w);
      const auto set = f.calls_to(setter[k]);
      ASSERT_EQ(set.size(), 1u);
      // Compared as bits because a NaN is not equal to itself and because the payload matters.
      EXPECT_EQ(std::bit_cast<u64>(set[0].farg(1)), std::bit_cast<u64>(want)) << k;
    }
  }
  EXPECT_EQ(targets(), (std::vector<u32>{kAnim, kCamLimits, kBlast, kCamOffset, kBlastTop, kCamTop, kSetTop,
                                         kBlastBottom, kCamBottom, kSetBottom, kBlastLeft, kCamLeft, kSetLeft,
                                         kBlastRight, kCamRight, kSetRight}));
  EXPECT_EQ(f.calls_to(kAnim)[0].arg(4), 0x80000011u);
}

TEST_F(PushOnBehaviour, DeviceObjectOnInitClearsTheFlagBeforeItsJoints) {
  std::vector<u8> flag_at_joint;
  // Reads the flag byte while each joint callback is being installed, which proves the clearing
  // comes before the joints and not merely before the function returns.
  f.stub(kSetCb1, [&](rt::Cpu& c) { flag_at_joint.push_back(rt::read8(c, kGround + 0xC4)); });
  f.set_u8(kGround + 0xC4, 0x80);
  // The neighbouring byte is full of ones, so a clearing wider than one byte would show.
  f.set_u8(kGround + 0xC5, 0xFF);
  r(3) = kGObj;
  f.call(kDeviceOnInit);
  EXPECT_EQ(targets(), (std::vector<u32>{kDeviceReg, kAnim, kAnimFlags, kSetCb1, kSetCb1, kSetCb1}));
  const auto dev = f.calls_to(kDeviceReg)[0];
  EXPECT_EQ(dev.arg(3), kGObj);
  EXPECT_EQ(dev.arg(4), 3u);
  EXPECT_EQ(dev.arg(5), kDevice);
  const auto anim = f.calls_to(kAnim)[0];
  EXPECT_EQ(anim.arg(3), kGObj);
  EXPECT_EQ(anim.arg(4), 0x80000011u);
  EXPECT_EQ(anim.arg(5), 0u);
  const auto flags = f.calls_to(kAnimFlags)[0];
  EXPECT_EQ(flags.arg(3), kRoot);
  EXPECT_EQ(flags.arg(4), 1u);
  EXPECT_EQ(flags.arg(5), 0x77A4u);
  // kAObjSetFlags is passed as an address for the callee and is not called by the on-init itself.
  EXPECT_EQ(flags.arg(6), kAObjSetFlags);
  EXPECT_EQ(flags.arg(7), 3u);
  EXPECT_EQ(flags.arg(8), 0x20000000u);
  EXPECT_FALSE(flags.float_args());
  EXPECT_EQ(flag_at_joint, (std::vector<u8>{0, 0, 0}));
  EXPECT_EQ(rt::read8(f.cpu(), kGround + 0xC5), 0xFF);
  // Joints 3, 4 and 5 share one callback and one ground pointer, so contact with one of the three
  // sets the same flag.
  EXPECT_EQ(args_of(kSetCb1, 3), (std::vector<u32>{3, 4, 5}));
  EXPECT_EQ(args_of(kSetCb1, 4), (std::vector<u32>{kGround, kGround, kGround}));
  EXPECT_EQ(args_of(kSetCb1, 5), (std::vector<u32>{kJointCallback, kJointCallback, kJointCallback}));
}

TEST_F(PushOnBehaviour, ContactFlagOfTheJointsAndItsCheck) {
  struct Case {
    u8 coll;
    u32 contact;
    bool counts;
  };
  // The owner kind is the byte's bits under 0x78.
  const Case cases[] = {{0x08, 1, true},  {0x88, 2, true},  {0x0F, 1, true},   {0x87, 1, false},
                        {0x48, 2, false}, {0x08, 0, false}, {0x08, 3, false},  {0x08, 0xFFFFFFFF, false},
                        {0x08, 0x102, false}, {0x78, 1, false}};
  for (const Case& c : cases) {
    // 0x3E leaves the top bit clear and other bits mixed, so a counted contact must give exactly
    // 0xBE and a rejected one must change nothing.
    f.set_u8(kGround + 0xC4, 0x3E);
    f.set_u8(kColl + 0x34, c.coll);
    // Kind 1 is the one that counts: 0x88 and 0x0F both hold it once masked, 0x48 holds kind 9.
    // The contact in r7 must be 1 or 2 as a whole word, so 0x102 is refused. The ones in r4 and r6
    // must have no influence.
    r(3) = kGround;
    r(4) = 0xFFFFFFFF;
    r(5) = kColl;
    r(6) = 0xFFFFFFFF;
    r(7) = c.contact;
    f.call(kJointCallback);
    EXPECT_EQ(rt::read8(f.cpu(), kGround + 0xC4), c.counts ? 0xBE : 0x3E) << int(c.coll) << " " << c.contact;
  }
  struct Check {
    u32 object, ground;
    u8 flag;
    u32 result;
  };
  // 0x7F has all the bits except the flag and must give 0. A missing object and an object without
  // ground data also give 0 and are not errors.
  const Check checks[] = {{kGObj, kGround, 0x80, 1}, {kGObj, kGround, 0xFF, 1}, {kGObj, kGround, 0x7F, 0},
                          {0, kGround, 0xFF, 0},     {kGObj, 0, 0xFF, 0}};
  for (const Check& c : checks) {
    f.clear_calls();
    f.stub(kMapGObj, [c](rt::Cpu& cpu) { cpu.regs.gpr[3] = c.object; });
    f.set_u32(kGObj + 0x2C, c.ground);
    f.set_u8(kGround + 0xC4, c.flag);
    r(3) = 0x5A5A5A5A;
    f.call(kCheck);
    EXPECT_EQ(r(3), c.result) << c.object << " " << c.ground << " " << int(c.flag);
    EXPECT_EQ(args_of(kMapGObj, 3), (std::vector<u32>{1}));
  }
}

TEST_F(PushOnBehaviour, CameraProcessAsksForTheStageScaleOnEachPath) {
  scale = 1.5f;
  struct Case {
    f32 y;
    size_t scale_calls;
    f32 camera_y;
  };
  const f32 nan = std::numeric_limits<f32>::quiet_NaN();
  // The camera's height is held between 0 and a ceiling, which is 1200 at this scale. Above the
  // ceiling the process asks for the scale once more to form the replacement value; at exactly
  // 1200 it does not. A NaN fails both comparisons and passes through unchanged.
  const Case cases[] = {{-1.0f, 2, 0.0f}, {0.0f, 2, 0.0f}, {1199.0f, 2, 1199.0f}, {1200.0f, 2, 1200.0f},
                        {1201.0f, 3, 1200.0f}, {nan, 2, nan}};
  for (const Case& c : cases) {
    f.clear_calls();
    fighter_at(4.0f, c.y);
    u8 flag_at_step = 0;
    f.stub(kListStep, [&](rt::Cpu& cpu) { flag_at_step = rt::read8(cpu, kGround + 0xC4); });
    f.set_u8(kGround + 0xC4, 0xC1);
    r(3) = kGObj;
    f.call(kCameraProc);
    EXPECT_EQ(f.calls_to(kScale).size(), c.scale_calls) << c.y;
    const auto cam = f.calls_to(kSetCamOffset);
    ASSERT_EQ(cam.size(), 1u);
    EXPECT_EQ(std::bit_cast<u64>(cam[0].farg(2)), std::bit_cast<u64>(f64(c.camera_y))) << c.y;
    // The flag is still up during the list step and is cleared after it, so 0xC1 becomes 0x41 with
    // the lower bits kept.
    EXPECT_EQ(flag_at_step, 0xC1);
    EXPECT_EQ(rt::read8(f.cpu(), kGround + 0xC4), 0x41);
    const auto pos = f.calls_to(kGetPos);
    EXPECT_EQ(pos[0].arg(3), kFighter);
    EXPECT_EQ(pos[0].arg(4), pos[0].sp + 0x18);
  }
  // Without player 1 only the check and the list step.
  f.clear_calls();
  f.stub(kP1, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
  f.set_u8(kGround + 0xC4, 0xFF);
  r(3) = kGObj;
  f.call(kCameraProc);
  EXPECT_EQ(targets(), (std::vector<u32>{kExitCheck, kP1, kListStep}));
  // The flag is also cleared on the path without a player, so an old contact does not last into
  // the next frame.
  EXPECT_EQ(rt::read8(f.cpu(), kGround + 0xC4), 0x7F);
  const auto check = f.calls_to(kExitCheck)[0];
  // The exit check receives the address of kCheck and so can ask for the contact flag itself.
  EXPECT_EQ(check.arg(3), kCheck);
  EXPECT_EQ(check.farg(1), 25.0);
  EXPECT_EQ(check.farg(2), 20.0);
}

TEST_F(PushOnBehaviour, CameraProcessStartsFromTheStagesVector) {
  // ftLib_GetPos fills only x and y here: the height test still reads the
  // vector the process copied in first.
  f.set_f32(kCameraStart, 1.0f);
  f.set_f32(kCameraStart + 4, -50.0f);
  f.set_f32(kCameraStart + 8, 2.0f);
  // A bare stub writes nothing into the vector. The start height of -50 is then below the floor
  // and becomes 0, while x stays at 1.
  f.stub(kGetPos);
  r(3) = kGObj;
  f.call(kCameraProc);
  const auto cam = f.calls_to(kSetCamOffset);
  ASSERT_EQ(cam.size(), 1u);
  EXPECT_EQ(cam[0].farg(1), 1.0);
  EXPECT_EQ(cam[0].farg(2), 0.0);
}

TEST_F(PushOnBehaviour, DeviceReportsTheFirstAreaThatHoldsTheFighter) {
  scale = 1.0f;
  // Areas 1 and 2 overlap around x = 150; area 0 is far away.
  const f32 areas[4][3] = {{-1000, -900, 60}, {100, 200, 100}, {140, 160, 100}, {0, 1, 1}};
  for (u32 i = 0; i < 4; ++i)
    for (u32 k = 0; k < 3; ++k) f.set_f32(kAreas + 12 * i + 4 * k, areas[i][k]);
  // The end mark follows the fourth area, at 4 * 12 = 48 bytes.
  f.set_u32(kAreas + 48, 0xFFFFFFFF);
  f.set_u32(kParams, 0x8000BEEF);
  struct Case {
    f32 x, y;
    u32 result;
  };
  // With scale 1 an area reaches down to 50 below its third number, that edge excluded. The last
  // area has 1 there, so -49.0 is outside and -48.0 inside. The point at x = 500 is in no area.
  const Case cases[] = {{150, 75, 1}, {-950, 30, 1}, {0.5f, 0.5f, 1}, {0.5f, -49.5f, 0}, {0.5f, -49.0f, 0}, {0.5f, -48.0f, 1},
                        {500, 75, 0}};
  for (const Case& c : cases) {
    f.clear_calls();
    // A marker in the output word shows that it stays untouched when no area holds the fighter.
    f.set_u32(kOut, 0x1111);
    fighter_at(c.x, c.y);
    r(3) = 0x80A00000;
    r(4) = kFighter;
    r(5) = kOut;
    f.call(kDevice);
    EXPECT_EQ(r(3), c.result) << c.x << " " << c.y;
    EXPECT_EQ(word(kOut), c.result ? 0x8000BEEFu : 0x1111u);
    const auto pos = f.calls_to(kGetPos);
    ASSERT_EQ(pos.size(), 1u);
    EXPECT_EQ(pos[0].arg(3), kFighter);
    EXPECT_EQ(pos[0].arg(4), pos[0].sp + 0x14);
    // The scale is fetched once before the position and not again for each area tested.
    EXPECT_EQ(targets(), (std::vector<u32>{kScale, kGetPos}));
  }
}

TEST_F(PushOnBehaviour, LineValues) {
  // Six different values from +4 on, so a result names the slot it was read from: 0x80000103 is
  // the fourth.
  for (u32 k = 0; k < 6; ++k) f.set_u32(kParams + 4 + 4 * k, 0x80000100 + k);
  struct Case {
    u32 line, joint, kind, value;
    bool kind_asked;
  };
  // Line -1 gives 0 before a lookup is made, but -2 is still looked up. Joint 1 with kind 0 takes
  // the first value and joint 2 with kind 4 the fourth, while kinds 0 and 9 on joint 2 give 0.
  // Other joints give 0 without the kind being asked.
  const Case cases[] = {{0xFFFFFFFF, 1, 1, 0, false}, {0xFFFFFFFE, 1, 0, 0x80000100, true},
                        {0, 2, 4, 0x80000103, true},  {7, 2, 9, 0, true},
                        {7, 2, 0, 0, true},            {7, 0xFFFFFFFF, 1, 0, false},
                        {7, 0, 1, 0, false},           {7, 3, 1, 0, false}};
  for (const Case& c : cases) {
    f.clear_calls();
    f.stub(kJointFromLine, [c](rt::Cpu& cpu) { cpu.regs.gpr[3] = c.joint; });
    f.stub(kLineKind, [c](rt::Cpu& cpu) { cpu.regs.gpr[3] = c.kind; });
    r(3) = c.line;
    f.call(kLineValue);
    EXPECT_EQ(r(3), c.value) << std::hex << c.line << " " << c.joint << " " << c.kind;
    EXPECT_EQ(args_of(kJointFromLine, 3), c.line == 0xFFFFFFFF ? std::vector<u32>{} : std::vector<u32>{c.line});
    EXPECT_EQ(args_of(kLineKind, 3), c.kind_asked ? std::vector<u32>{c.line} : std::vector<u32>{});
  }
  // The two kind questions come from their own sites.
  f.clear_calls();
  f.stub(kJointFromLine, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 1; });
  r(3) = 5;
  f.call(kLineValue);
  f.stub(kJointFromLine, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 2; });
  r(3) = 5;
  f.call(kLineValue);
  // The two runs share one log. The planted calls are one word apart and a return address is the
  // word after its call, so the second and third sites return to offsets 8 and 12.
  EXPECT_EQ(return_offsets(f, kLineValue, kLineKind), (std::vector<u32>{8, 12}));
}

TEST_F(PushOnBehaviour, ValueTableOfTheModeController) {
  // The table holds 33 pairs of 8 bytes from +0x10C, the key first and its value in the next word.
  for (u32 i = 0; i < 33; ++i) {
    f.set_u32(kParams + 0x10C + 8 * i, 0x80000000 + i);
    f.set_u32(kParams + 0x110 + 8 * i, 0xFFFF0000 + i);
  }
  f.set_u32(kParams + 0x10C + 8 * 33, 0x12345678);  // past the table
  f.set_u32(kParams + 0x110 + 8 * 33, 0xBAD);
  struct Case {
    u32 key, value;
  };
  // Covers the first entry, the last one at index 32 and one in between.
  for (const Case& c : {Case{0x80000000, 0xFFFF0000}, Case{0x80000020, 0xFFFF0020}, Case{0x80000011, 0xFFFF0011}}) {
    r(3) = c.key;
    f.call(kValueOf);
    EXPECT_EQ(r(3), c.value) << std::hex << c.key;
  }
  EXPECT_TRUE(f.calls_to(kAssert).empty());
  // The first key stands right behind the last entry, so a search running one pair too far would
  // find it. The other two occur nowhere in the table.
  for (const u32 key : {0x12345678u, 0xFFFFFFFFu, 5u}) {
    f.clear_calls();
    r(3) = key;
    EXPECT_THROW(f.call(kValueOf), AssertStop) << std::hex << key;
    const auto asserts = f.calls_to(kAssert);
    ASSERT_EQ(asserts.size(), 1u);
    EXPECT_EQ(asserts[0].arg(3), 0x803E7B68u);
    // This is the r4 value that AssertStop carries as its line.
    EXPECT_EQ(asserts[0].arg(4), 861u);
    EXPECT_EQ(asserts[0].arg(5), 0x804D4930u);
  }
  // The end mark stops the search before a later match; looking for -1 finds the mark.
  f.set_u32(kParams + 0x10C + 8 * 3, 0xFFFFFFFF);
  for (const u32 key : {0x80000004u, 0xFFFFFFFFu}) {
    f.clear_calls();
    // This time the assert returns, so the function runs on to its end and its fallback result of
    // 0 can be seen.
    f.stub(kAssert);
    r(3) = key;
    f.call(kValueOf);
    EXPECT_EQ(r(3), 0u);
    EXPECT_EQ(f.calls_to(kAssert).size(), 1u);
  }
  // Entries in front of the end mark are still found.
  r(3) = 0x80000002;
  f.call(kValueOf);
  EXPECT_EQ(r(3), 0xFFFF0002u);
}

TEST_F(PushOnBehaviour, PairOfAKey) {
  struct Case {
    u32 key;
    u32 first;
    u16 second;
    u32 second_word;
  };
  const Case cases[] = {{150, 0xCAFEF00D, 0x7FFF, 0x7FFF}, {151, 1, 0x8000, 0xFFFF8000}, {200, 0, 0xFFFF, 0xFFFFFFFF},
                        {160, 0x80, 0x0080, 0x80}};
  for (const Case& c : cases) {
    // Records are 8 bytes and key 150 is the first: 8 * 150 - 0x4AC = 4, so it lies at kParams +
    // 4, and key 151 at kParams + 0xC.
    const u32 at = kParams + 8 * c.key - 0x4AC;
    f.set_u32(at, c.first);
    f.set_u16(at + 4, c.second);
    // Fills the second half of the word, which must not leak into the result. The value itself is
    // a signed halfword widened to a word, so 0x8000 comes out as 0xFFFF8000 and 0x0080 as 0x80.
    f.set_u16(at + 6, 0x5555);
    f.set_u32(kOut, 0xEEEEEEEE);
    f.set_u32(kOut + 0x10, 0xEEEEEEEE);
    r(3) = c.key;
    r(4) = kOut;
    r(5) = kOut + 0x10;
    f.call(kPair);
    EXPECT_EQ(word(kOut), c.first) << c.key;
    EXPECT_EQ(word(kOut + 0x10), c.second_word) << c.key;
  }
}

}  // namespace
}  // namespace stage_pushon_behaviour_test
}  // namespace korv::game::stage_pushon_behaviour_test
