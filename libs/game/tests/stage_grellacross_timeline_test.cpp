// The race-track stage's timeline on the port fixture: each command's calls
// (every argument register, and the call site of callees that several
// commands share), its stores, the wait counter, the restart test, the frame
// compare and the index wrap.
#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <vector>

#include "game/testing/port_fixture.h"
#include "guest_branch.h"
#include "ppc/fp_bits.h"
#include "rt/access.h"

namespace korv::game::stage_grellacross_timeline {
namespace {

using testing::PortFixture;

constexpr u32 kTimeline = 0x801F04B8;
constexpr u32 kAnimFrame = 0x801C3F20, kJointByIndex = 0x801C3FA4, kRestart = 0x8000B134, kReqAnimAll = 0x8036F8BC;
constexpr u32 kRate = 0x801C7A04, kJointOff = 0x80057BC0, kJointAdd = 0x80057638, kSetFlagsAll = 0x80371D9C;
constexpr u32 kClearFlagsAll = 0x80371F9C, kScale = 0x801C0498;
constexpr u32 kCamTop = 0x801C3880, kCamBottom = 0x801C3890, kCamLeft = 0x801C38A0, kCamRight = 0x801C38AC;
constexpr u32 kBlastTop = 0x801C3980, kBlastBottom = 0x801C3990, kBlastLeft = 0x801C39A0, kBlastRight = 0x801C39B0;
constexpr u32 kHazard = 0x802FD604, kSound = 0x801C53EC, kMaterialSet = 0x801C9604, kMaterialClear = 0x801C95C4;
constexpr u32 kAudio = 0x80024D78, kMapGObj = 0x801C2BA4, kLSet = 0x803653B4, kLClear = 0x803653CC;
constexpr u32 kLineFlags = 0x80054D68;

constexpr u32 kParamPtr = 0x804D69D0, kState = 0x804D69D4, kTable = 0x803E34E0;
constexpr u32 kParam = 0x80700000, kGObj = 0x80701000, kGround = 0x80702000, kSpin = 0x80703000;
constexpr u32 kSpinGround = 0x80704000, kRoot = 0x80705000, kSpinRoot = 0x80706000, kJoint = 0x80707000;
constexpr u32 kMap29 = 0x80708000, kLight = 0x80709000;

// The call sites in the order of the steps, each command's after the one
// before it.
const std::vector<u32> kSites = {
    kAnimFrame,    kJointByIndex, kRestart,      kReqAnimAll,                               // frame, restart
    kRate,         kRate,         kRate,         kRate,          kRate,      kRate,         // 2, 3
    kJointOff,     kJointAdd,     kJointOff,     kJointAdd,                                 // 4, 5, 8, 9
    kJointByIndex, kSetFlagsAll,  kJointByIndex, kClearFlagsAll,                            // 11, 12
    kScale,        kCamTop,       kBlastTop,     kScale,         kCamBottom, kBlastBottom,  // 13, 14
    kScale,        kCamLeft,      kBlastLeft,    kScale,         kCamRight,  kBlastRight,   // 15, 16
    kCamTop,       kCamBottom,    kCamLeft,      kCamRight,      kBlastTop,  kBlastBottom,  // 17
    kBlastLeft,    kBlastRight,                                                             //
    kHazard,       kSound,        kMaterialSet,  kAudio,                                    // 20, 21, 23
    kMapGObj,      kMaterialSet,  kLClear,       kMaterialClear, kLSet,                     // 24
    kLineFlags,    kLineFlags,                                                              // 25
};

// The offset after the n-th (from 0) planted call of `callee`.
u32 site(u32 callee, u32 n) {
  // n goes down only on a match, since && tests the callee first. The second kJointOff is at index
  // 12 of kSites, so site(kJointOff, 1) is 4 * 12 + 4 = 52.
  for (u32 k = 0; k < kSites.size(); ++k)
    if (kSites[k] == callee && n-- == 0) return 4 * k + 4;
  return 0;
}

f32 as_f32(u32 bits) { return std::bit_cast<f32>(bits); }

// Runs the timeline against a hand-written table. The stubs read the members below at call time,
// so a test changes an answer by assigning a member and needs no new stub.
struct EllacrossTimeline : ::testing::Test {
  PortFixture f;
  rt::Cpu& cpu = f.cpu();
  f64 frame = 100.0;
  // The answer of the restart test; a nonzero value sends the timeline back to entry 0.
  u32 restart = 0;
  // The joint found for any index but 26; 0 stands for a joint that isn't there.
  u32 joint_answer = kJoint;
  u32 map29 = kMap29;

  EllacrossTimeline() {
    f.register_unit("vantor/gr/grellacross");
    plant_calls(f, kTimeline, kSites);
    for (const u32 c : kSites) f.stub(c);
    f.stub(kAnimFrame, [this](rt::Cpu& c) { c.regs.fpr[1] = {frame, frame}; });
    f.stub(kRestart, [this](rt::Cpu& c) { c.regs.gpr[3] = restart; });
    // Index 26 is the lookup for the restart test. Its fixed answer keeps that test working when
    // joint_answer is 0.
    f.stub(kJointByIndex, [this](rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[4] == 26 ? 0x8070A000 : joint_answer; });
    f.stub(kScale, [](rt::Cpu& c) {
      c.regs.fpr[1] = {f64(1.3f), f64(1.3f)};
      c.regs.gpr[3] = 0x8049E6C8;
    });
    f.stub(kMapGObj, [this](rt::Cpu& c) { c.regs.gpr[3] = map29; });
    f.set_u32(kParamPtr, kParam);
    // Two different words, so a test can tell which one a material call was given: command 21
    // passes the first and command 24 the second.
    f.set_u32(kParam, 0xA0000001);
    f.set_u32(kParam + 4, 0xB0000002);
    f.set_u32(kGObj + 0x28, kRoot);
    f.set_u32(kGObj + 0x2C, kGround);
    f.set_u32(kSpin + 0x28, kSpinRoot);
    f.set_u32(kSpin + 0x2C, kSpinGround);
    f.set_u32(kGround + 0xC8, kSpin);
    f.set_u32(kGround + 0x110, kLight);
    // Kept bounds: camera top, bottom, left, right; blast zones the same.
    const f32 kept[] = {50.0f, -20.0f, -80.0f, 80.0f, 70.0f, -45.5f, -120.25f, 110.75f};
    for (u32 k = 0; k < 8; ++k) f.set_f32(kGround + 0x114 + 4 * k, kept[k]);
  }

  // An entry is a signed 32-bit frame, a command halfword, an argument halfword and a single, 12
  // bytes in all, so entry 131 starts 1572 bytes into the table.
  void entry(u32 i, i32 at, u16 command, u16 argument, f32 value) {
    const u32 e = kTable + 12 * i;
    f.set_u32(e, u32(at));
    f.set_u16(e + 4, command);
    f.set_u16(e + 6, argument);
    f.set_f32(e + 8, value);
  }
  // Runs one due entry with the next one ahead of the frame.
  void run(u16 command, u16 argument = 0, f32 value = 0.0f) {
    entry(0, 0, command, argument, value);
    // The guard: frame 0x7FFFFFFF is far past the reported frame, so the loop stops here. Without
    // it the loop would go on into whatever the table holds next.
    entry(1, 0x7FFFFFFF, 7, 0, 0.0f);
    f.set_u16(kGround + 0xC4, 0);
    f.set_u16(kGround + 0xC6, 0);
    f.clear_calls();
    cpu.regs.gpr[3] = kGObj;
    f.call(kTimeline);
    // Holds for each command run this way, even one that does nothing: the index moves on by one.
    EXPECT_EQ(rt::read16(cpu, kGround + 0xC4), 1);
  }
  // The calls after the frame read and the restart test.
  std::vector<testing::StubCall> command_calls() {
    std::vector<testing::StubCall> out;
    for (const auto& c : f.calls())
      if (c.target != kAnimFrame && c.target != kRestart && !(c.target == kJointByIndex && c.arg(4) == 26))
        out.push_back(c);
    return out;
  }
  // The link register shows which of several planted calls to one callee was taken, so two
  // commands that pass the same arguments are still told apart. n counts only that callee's calls.
  void expect_site(const testing::StubCall& c, u32 n) { EXPECT_EQ(c.lr - kTimeline, site(c.target, n)) << c.target; }
  u8 byte(u32 a) { return rt::read8(cpu, a); }
};

TEST_F(EllacrossTimeline, RateCommands) {
  // Command 2 makes the first four of the six planted kRate calls: rate 0 on both objects, then
  // rate 1 on joint 17 of kGObj and joint 6 of kSpin. Command 3 makes the last two.
  run(2);
  auto c = command_calls();
  ASSERT_EQ(c.size(), 4u);
  const struct {
    u32 obj, joint, mask;
    f64 rate;
  } two[] = {{kGObj, 0, 1, 0.0}, {kSpin, 0, 7, 0.0}, {kGObj, 17, 7, 1.0}, {kSpin, 6, 7, 1.0}};
  for (u32 k = 0; k < 4; ++k) {
    EXPECT_EQ(c[k].target, kRate);
    EXPECT_EQ(c[k].arg(3), two[k].obj) << k;
    EXPECT_EQ(c[k].arg(4), two[k].joint) << k;
    EXPECT_EQ(c[k].arg(5), two[k].mask) << k;
    EXPECT_EQ(c[k].farg(1), two[k].rate) << k;
    expect_site(c[k], k);
  }
  run(3);
  c = command_calls();
  ASSERT_EQ(c.size(), 2u);
  EXPECT_EQ(c[0].arg(3), kGObj);
  EXPECT_EQ(c[0].arg(5), 1u);
  EXPECT_EQ(c[0].farg(1), 1.0);
  EXPECT_EQ(c[1].arg(3), kSpin);
  EXPECT_EQ(c[1].arg(4), 0u);
  EXPECT_EQ(c[1].arg(5), 7u);
  EXPECT_EQ(c[1].farg(1), 1.0);
  expect_site(c[0], 4);
  expect_site(c[1], 5);
}

TEST_F(EllacrossTimeline, JointCommandsSignExtendTheirArgument) {
  // The argument halfword is signed: 0xFFFE arrives in r3 as 0xFFFFFFFE, while 0x7FFF stays as it
  // is. n is 0 because the second call site of each callee belongs to command 8 or 9.
  const struct {
    u16 command, argument;
    u32 callee, r3, n;
  } cases[] = {{4, 0xFFFE, kJointOff, 0xFFFFFFFE, 0},
               {4, 0x7FFF, kJointOff, 0x7FFF, 0},
               {5, 0x8003, kJointAdd, 0xFFFF8003, 0},
               {5, 3, kJointAdd, 3, 0}};
  for (const auto& k : cases) {
    SCOPED_TRACE(k.command);
    run(k.command, k.argument);
    const auto c = command_calls();
    ASSERT_EQ(c.size(), 1u);
    EXPECT_EQ(c[0].target, k.callee);
    EXPECT_EQ(c[0].arg(3), k.r3);
    expect_site(c[0], k.n);
  }
}

TEST_F(EllacrossTimeline, StateWordCommands) {
  // 0x55 is neither result, so the store of 1 shows. Command 6 runs second, when its 0 differs
  // from what command 7 left.
  f.set_u32(kState, 0x55);
  run(7);
  EXPECT_EQ(rt::read32(cpu, kState), 1u);
  run(6);
  EXPECT_EQ(rt::read32(cpu, kState), 0u);
  EXPECT_TRUE(command_calls().empty());
}

TEST_F(EllacrossTimeline, PlatformOffAndOn) {
  f.set_u8(kGround + 0xD0, 0xFF);
  run(8);
  auto c = command_calls();
  ASSERT_EQ(c.size(), 1u);
  EXPECT_EQ(c[0].target, kJointOff);
  EXPECT_EQ(c[0].arg(3), 4u);
  expect_site(c[0], 1);
  EXPECT_EQ(byte(kGround + 0xD0), 0x7F);

  f.set_u8(kGround + 0xD0, 0x35);
  f.set_u32(kGround + 0xD4, 0);
  f.set_u32(kGround + 0xD8, 0);
  // Set up by hand and not through run(), because the order of the stores is read from the write
  // log that f.call returns.
  entry(0, 0, 9, 0, 0.8125f);
  entry(1, 0x7FFFFFFF, 7, 0, 0.0f);
  f.set_u16(kGround + 0xC4, 0);
  f.clear_calls();
  cpu.regs.gpr[3] = kGObj;
  const mem::WriteLog log = f.call(kTimeline);
  c = command_calls();
  ASSERT_EQ(c.size(), 1u);
  EXPECT_EQ(c[0].target, kJointAdd);
  EXPECT_EQ(c[0].arg(3), 4u);
  expect_site(c[0], 1);
  EXPECT_EQ(byte(kGround + 0xD0), 0xB5);
  // Both parameters take the entry's value; the platform routine passes them to its crossing
  // searches.
  EXPECT_EQ(as_f32(rt::read32(cpu, kGround + 0xD4)), 0.8125f);
  EXPECT_EQ(as_f32(rt::read32(cpu, kGround + 0xD8)), 0.8125f);
  std::vector<u32> order;
  for (const auto& w : log)
    if (w.addr == kGround + 0xD4 || w.addr == kGround + 0xD8) order.push_back(w.addr);
  EXPECT_EQ(order, (std::vector<u32>{kGround + 0xD4, kGround + 0xD8}));
}

TEST_F(EllacrossTimeline, NothingCommands) {
  // 0 and 10 are gaps in the command range and 27 is just past its end. 0x8001 and 0xFFFF are
  // negative as signed halfwords, which covers the range from below too.
  for (const u16 command : {u16(0), u16(10), u16(27), u16(0x8001), u16(0xFFFF)}) {
    SCOPED_TRACE(command);
    f.set_u8(kGround + 0xD0, 0x5A);
    run(command, 0xFFFF, 1.0f);
    EXPECT_TRUE(command_calls().empty());
    EXPECT_EQ(byte(kGround + 0xD0), 0x5A);
  }
}

TEST_F(EllacrossTimeline, SpinJointFlags) {
  // n is 1 for command 11 and 2 for command 12, as call 0 of kJointByIndex belongs to the restart
  // test. A joint of 0 must end the command after the lookup, with no flag call.
  const struct {
    u16 command, argument;
    u32 joint, flag_callee, index, n;
  } cases[] = {
      {11, 6, kJoint, kSetFlagsAll, 6, 1},   {11, 0x8001, kJoint, kSetFlagsAll, 0xFFFF8001, 1},   {11, 6, 0, 0, 6, 1},
      {12, 9, kJoint, kClearFlagsAll, 9, 2}, {12, 0xFFFF, kJoint, kClearFlagsAll, 0xFFFFFFFF, 2}, {12, 9, 0, 0, 9, 2}};
  for (const auto& k : cases) {
    SCOPED_TRACE(k.argument);
    joint_answer = k.joint;
    run(k.command, k.argument);
    const auto c = command_calls();
    ASSERT_EQ(c.size(), k.joint ? 2u : 1u);
    EXPECT_EQ(c[0].target, kJointByIndex);
    EXPECT_EQ(c[0].arg(3), kSpin);
    EXPECT_EQ(c[0].arg(4), k.index);
    expect_site(c[0], k.n);
    if (k.joint) {
      EXPECT_EQ(c[1].target, k.flag_callee);
      EXPECT_EQ(c[1].arg(3), kJoint);
      EXPECT_EQ(c[1].arg(4), 0x10u);
    }
  }
}

TEST_F(EllacrossTimeline, CameraBoundCommands) {
  constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();
  // Beyond means further out than the kept camera bound: above it for top and right, below it for
  // bottom and left. An equal value doesn't count, and neither does NaN, for which an ordered
  // comparison is false.
  const struct {
    u16 command;
    f32 value;
    u32 camera, blast, n;
    f32 cam_kept, blast_kept;
    bool beyond;
  } cases[] = {
      {13, 60.1f, kCamTop, kBlastTop, 0, 50.0f, 70.0f, true},
      {13, 50.0f, kCamTop, kBlastTop, 0, 50.0f, 70.0f, false},
      {13, 40.0f, kCamTop, kBlastTop, 0, 50.0f, 70.0f, false},
      {13, kNaN, kCamTop, kBlastTop, 0, 50.0f, 70.0f, false},
      {14, -30.3f, kCamBottom, kBlastBottom, 1, -20.0f, -45.5f, true},
      {14, -20.0f, kCamBottom, kBlastBottom, 1, -20.0f, -45.5f, false},
      {14, -10.0f, kCamBottom, kBlastBottom, 1, -20.0f, -45.5f, false},
      {15, -90.7f, kCamLeft, kBlastLeft, 2, -80.0f, -120.25f, true},
      {15, -80.0f, kCamLeft, kBlastLeft, 2, -80.0f, -120.25f, false},
      {15, 0.0f, kCamLeft, kBlastLeft, 2, -80.0f, -120.25f, false},
      {16, 99.9f, kCamRight, kBlastRight, 3, 80.0f, 110.75f, true},
      {16, 80.0f, kCamRight, kBlastRight, 3, 80.0f, 110.75f, false},
      {16, kNaN, kCamRight, kBlastRight, 3, 80.0f, 110.75f, false},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.command);
    SCOPED_TRACE(k.value);
    run(k.command, 0, k.value);
    const auto c = command_calls();
    ASSERT_EQ(c.size(), k.beyond ? 3u : 2u);
    EXPECT_EQ(c[0].target, kScale);
    expect_site(c[0], k.n);
    EXPECT_EQ(c[1].target, k.camera);
    expect_site(c[1], 0);
    const f32 scaled = f32(f64(k.value) * f64(1.3f));
    // False only for NaN, which equals nothing, itself included; the other branch relies on the
    // same fact.
    if (k.value == k.value) {
      EXPECT_EQ(c[1].farg(1), f64(scaled));
    } else {
      EXPECT_NE(c[1].farg(1), c[1].farg(1));
    }
    if (k.beyond) {
      EXPECT_EQ(c[2].target, k.blast);
      expect_site(c[2], 0);
      // The blast zone keeps its distance from the camera bound, and the value goes in unscaled.
      // For 60.1 at the top the kept gap is 70 - 50 = 20, so the blast zone goes to 80.1 while the
      // camera gets 60.1 * 1.3, about 78.13.
      EXPECT_EQ(c[2].farg(1), f64(f32(f64(k.value) + f64(f32(f64(k.blast_kept) - f64(k.cam_kept))))));
    }
  }
}

TEST_F(EllacrossTimeline, RestoreAllBounds) {
  run(17);
  const auto c = command_calls();
  const u32 setters[] = {kCamTop, kCamBottom, kCamLeft, kCamRight, kBlastTop, kBlastBottom, kBlastLeft, kBlastRight};
  ASSERT_EQ(c.size(), 8u);
  for (u32 k = 0; k < 8; ++k) {
    EXPECT_EQ(c[k].target, setters[k]) << k;
    EXPECT_EQ(c[k].farg(1), f64(as_f32(rt::read32(cpu, kGround + 0x114 + 4 * k)))) << k;
    expect_site(c[k], 1);
  }
}

TEST_F(EllacrossTimeline, SoundSetBitsAndShape) {
  // Bit 0x40 is set by command 18 and cleared by command 19; the other bits of 0x8F must survive
  // both.
  f.set_u8(kGround + 0xD0, 0x8F);
  run(18);
  EXPECT_EQ(byte(kGround + 0xD0), 0xCF);
  run(19);
  EXPECT_EQ(byte(kGround + 0xD0), 0x8F);
  // The low two bits of the argument replace bits 0x30 and the rest stay. For 0xFF and 5: 5 & 3 is
  // 1, shifted to 0x10, and 0xFF without 0x30 is 0xCF, which gives 0xDF. 0x100 has both low bits
  // clear, so it gives shape 0.
  const struct {
    u8 before;
    u16 argument;
    u8 after;
  } shapes[] = {{0xFF, 5, 0xDF}, {0x00, 2, 0x20}, {0xCF, 0xFFFF, 0xFF}, {0x30, 0x100, 0x00}, {0x8A, 1, 0x9A}};
  for (const auto& s : shapes) {
    f.set_u8(kGround + 0xD0, s.before);
    run(26, s.argument);
    EXPECT_EQ(byte(kGround + 0xD0), s.after) << int(s.before) << " " << s.argument;
  }
  EXPECT_TRUE(command_calls().empty());
}

TEST_F(EllacrossTimeline, HazardWarningMaterialSpinTargetAndAudio) {
  run(20, 0x8002);
  auto c = command_calls();
  ASSERT_EQ(c.size(), 2u);
  EXPECT_EQ(c[0].target, kHazard);
  EXPECT_EQ(c[0].arg(3), 0xFFFF8002u);
  EXPECT_EQ(c[1].target, kSound);
  EXPECT_EQ(c[1].arg(3), 380010u);

  run(21);
  c = command_calls();
  ASSERT_EQ(c.size(), 1u);
  EXPECT_EQ(c[0].target, kMaterialSet);
  EXPECT_EQ(c[0].arg(3), kGObj);
  EXPECT_EQ(c[0].arg(4), 0xA0000001u);
  EXPECT_EQ(c[0].arg(5), 0u);
  expect_site(c[0], 0);

  run(22, 0, 0.375f);
  EXPECT_EQ(as_f32(rt::read32(cpu, kSpinGround + 0xCC)), 0.375f);

  // 0x100 and 0x8000 have a low byte of 0, so they show that the whole halfword is tested for
  // zero.
  const struct {
    u16 argument;
    u32 setting;
  } audio[] = {{0, 1}, {1, 2}, {0x100, 2}, {0x8000, 2}};
  for (const auto& a : audio) {
    run(23, a.argument);
    c = command_calls();
    ASSERT_EQ(c.size(), 1u);
    EXPECT_EQ(c[0].target, kAudio);
    EXPECT_EQ(c[0].arg(3), a.setting) << a.argument;
  }
}

TEST_F(EllacrossTimeline, SpinMaterialAndLight) {
  // A nonzero argument sets the material from the second parameter word and clears light flag
  // 0x20; an argument of 0 clears the material and sets the flag.
  run(24, 1);
  auto c = command_calls();
  ASSERT_EQ(c.size(), 3u);
  EXPECT_EQ(c[0].target, kMapGObj);
  EXPECT_EQ(c[0].arg(3), 29u);
  EXPECT_EQ(c[1].target, kMaterialSet);
  EXPECT_EQ(c[1].arg(3), kMap29);
  EXPECT_EQ(c[1].arg(4), 0xB0000002u);
  EXPECT_EQ(c[1].arg(5), 0u);
  expect_site(c[1], 1);
  EXPECT_EQ(c[2].target, kLClear);
  EXPECT_EQ(c[2].arg(3), kLight);
  EXPECT_EQ(c[2].arg(4), 0x20u);

  run(24, 0x200);
  c = command_calls();
  ASSERT_EQ(c.size(), 3u);
  EXPECT_EQ(c[1].target, kMaterialSet);

  run(24, 0);
  c = command_calls();
  ASSERT_EQ(c.size(), 3u);
  EXPECT_EQ(c[1].target, kMaterialClear);
  EXPECT_EQ(c[1].arg(3), kMap29);
  EXPECT_EQ(c[2].target, kLSet);
  EXPECT_EQ(c[2].arg(3), kLight);
  EXPECT_EQ(c[2].arg(4), 0x20u);

  // Without a light the command leaves out only its last call, so two of the three remain.
  f.set_u32(kGround + 0x110, 0);
  run(24, 0);
  EXPECT_EQ(command_calls().size(), 2u);
  run(24, 1);
  EXPECT_EQ(command_calls().size(), 2u);

  // A missing map object ends the command right after the lookup: the light is back in place here,
  // yet it isn't touched.
  map29 = 0;
  f.set_u32(kGround + 0x110, kLight);
  run(24, 1);
  c = command_calls();
  ASSERT_EQ(c.size(), 1u);
  EXPECT_EQ(c[0].target, kMapGObj);
}

TEST_F(EllacrossTimeline, LineFlagBytes) {
  for (const u16 argument : {u16(0), u16(1), u16(0x8000)}) {
    run(25, argument);
    const auto c = command_calls();
    ASSERT_EQ(c.size(), 2u);
    // A nonzero halfword gives flags 12 and not the argument itself.
    const u32 flags = argument ? 12 : 0;
    EXPECT_EQ(c[0].arg(3), 50u);
    EXPECT_EQ(c[0].arg(4), flags);
    EXPECT_EQ(c[1].arg(3), 52u);
    EXPECT_EQ(c[1].arg(4), flags);
    expect_site(c[0], 0);
    expect_site(c[1], 1);
  }
}

TEST_F(EllacrossTimeline, WaitCounterCountsDownAlone) {
  entry(0, 0, 7, 0, 0.0f);
  f.set_u32(kState, 0);
  f.set_u16(kGround + 0xC4, 0);
  for (const u16 wait : {u16(1), u16(0x7FFF)}) {
    f.set_u16(kGround + 0xC6, wait);
    f.clear_calls();
    // A restart is requested, yet only the frame read is called: a positive counter ends the frame
    // before the restart test. 0x7FFF is the largest positive value.
    restart = 1;
    cpu.regs.gpr[3] = kGObj;
    f.call(kTimeline);
    EXPECT_EQ(rt::read16(cpu, kGround + 0xC6), u16(wait - 1));
    ASSERT_EQ(f.calls().size(), 1u);
    EXPECT_EQ(f.calls()[0].target, kAnimFrame);
    EXPECT_EQ(f.calls()[0].arg(3), kRoot);
    EXPECT_EQ(rt::read32(cpu, kState), 0u);
  }
  // A negative counter runs entries.
  restart = 0;
  // 0x8000 is negative as a signed halfword. It must neither hold back the entries nor be counted
  // down.
  f.set_u16(kGround + 0xC6, 0x8000);
  cpu.regs.gpr[3] = kGObj;
  entry(1, 0x7FFFFFFF, 6, 0, 0.0f);
  f.call(kTimeline);
  EXPECT_EQ(rt::read32(cpu, kState), 1u);
  EXPECT_EQ(rt::read16(cpu, kGround + 0xC6), 0x8000);
}

TEST_F(EllacrossTimeline, WaitStopsTheFrameAndTheNextFrameGoesOn) {
  // Command 1 stores its argument in the wait counter and ends the frame. Entry 1 is due too but
  // mustn't run yet, while the index already points to it.
  entry(0, 0, 1, 0x8000, 0.0f);
  entry(1, 0, 7, 0, 0.0f);
  entry(2, 0x7FFFFFFF, 6, 0, 0.0f);
  f.set_u32(kState, 0);
  f.set_u16(kGround + 0xC4, 0);
  f.set_u16(kGround + 0xC6, 0);
  cpu.regs.gpr[3] = kGObj;
  f.call(kTimeline);
  EXPECT_EQ(rt::read16(cpu, kGround + 0xC6), 0x8000);
  EXPECT_EQ(rt::read16(cpu, kGround + 0xC4), 1);
  EXPECT_EQ(rt::read32(cpu, kState), 0u);
  // Command 1 with argument 0: the next frame goes on with entry 1.
  entry(0, 0, 1, 0, 0.0f);
  f.set_u16(kGround + 0xC4, 0);
  f.set_u16(kGround + 0xC6, 0);
  cpu.regs.gpr[3] = kGObj;
  f.call(kTimeline);
  EXPECT_EQ(rt::read32(cpu, kState), 0u);
  // The index and the counter carry over from the last call, so this second frame starts at entry
  // 1.
  cpu.regs.gpr[3] = kGObj;
  f.call(kTimeline);
  EXPECT_EQ(rt::read32(cpu, kState), 1u);
  EXPECT_EQ(rt::read16(cpu, kGround + 0xC4), 2);
}

TEST_F(EllacrossTimeline, FrameCompare) {
  // An entry runs when the reported frame is at or past its own. 16777217 is 2^24 + 1, which has
  // no exact single and becomes 16777216, so it counts as due. NaN makes the comparison false.
  const struct {
    f64 frame;
    i32 at;
    bool runs;
  } cases[] = {{100.0, 100, true},
               {100.0, 101, false},
               {99.5, 100, false},
               {16777216.0, 16777217, true},  // the entry's frame rounds to single
               {std::numeric_limits<f64>::quiet_NaN(), 0, false},
               {-1.0, -1, true},
               {-1.0, 0, false}};
  for (const auto& k : cases) {
    SCOPED_TRACE(k.at);
    frame = k.frame;
    entry(0, k.at, 7, 0, 0.0f);
    entry(1, 0x7FFFFFFF, 6, 0, 0.0f);
    f.set_u32(kState, 0);
    f.set_u16(kGround + 0xC4, 0);
    f.set_u16(kGround + 0xC6, 0);
    cpu.regs.gpr[3] = kGObj;
    f.call(kTimeline);
    EXPECT_EQ(rt::read32(cpu, kState), k.runs ? 1u : 0u);
    EXPECT_EQ(rt::read16(cpu, kGround + 0xC4), k.runs ? 1 : 0);
  }
}

TEST_F(EllacrossTimeline, SeveralDueEntriesRunInOrderAndALaterFrameStops) {
  entry(0, 0, 7, 0, 0.0f);
  entry(1, 50, 18, 0, 0.0f);
  entry(2, 101, 6, 0, 0.0f);
  // This entry's frame has passed, but entry 2 stops the loop first. If it ran, it would clear the
  // 0x40 that entry 1 set.
  entry(3, 0, 19, 0, 0.0f);
  f.set_u8(kGround + 0xD0, 0);
  f.set_u16(kGround + 0xC4, 0);
  f.set_u16(kGround + 0xC6, 0);
  cpu.regs.gpr[3] = kGObj;
  f.call(kTimeline);
  EXPECT_EQ(rt::read32(cpu, kState), 1u);
  EXPECT_EQ(byte(kGround + 0xD0), 0x40);
  EXPECT_EQ(rt::read16(cpu, kGround + 0xC4), 2);
}

TEST_F(EllacrossTimeline, RestartComesBeforeTheEntries) {
  entry(0, 0, 2, 0, 0.0f);
  entry(1, 0x7FFFFFFF, 6, 0, 0.0f);
  // The index starts here; if the restart came after the entries, this one would set kState to 1.
  entry(5, 0, 7, 0, 0.0f);
  f.set_u32(kState, 0);
  f.set_u16(kGround + 0xC4, 5);
  f.set_u16(kGround + 0xC6, 0);
  restart = 0x04000000;
  cpu.regs.gpr[3] = kGObj;
  f.call(kTimeline);
  EXPECT_EQ(rt::read32(cpu, kState), 0u);  // entry 5 never ran
  EXPECT_EQ(rt::read16(cpu, kGround + 0xC4), 1);
  const auto& c = f.calls();
  ASSERT_GE(c.size(), 5u);
  EXPECT_EQ(c[1].target, kJointByIndex);
  EXPECT_EQ(c[1].arg(3), kGObj);
  EXPECT_EQ(c[1].arg(4), 26u);
  expect_site(c[1], 0);
  EXPECT_EQ(c[2].target, kRestart);
  EXPECT_EQ(c[2].arg(3), 0x8070A000u);
  EXPECT_EQ(c[3].target, kReqAnimAll);
  EXPECT_EQ(c[3].arg(3), kSpinRoot);
  EXPECT_EQ(c[3].farg(1), 1.0);
  EXPECT_EQ(c[4].target, kRate);
}

TEST_F(EllacrossTimeline, IndexWrapsAndEntryZeroRunsInTheSameFrame) {
  // 131 is the last entry; the index after it is 0 and not 132. Entry 0 then runs at once, and the
  // final index of 1 shows that entry 1 stopped the loop.
  entry(131, 0, 18, 0, 0.0f);
  entry(0, 0, 7, 0, 0.0f);
  entry(1, 0x7FFFFFFF, 6, 0, 0.0f);
  f.set_u8(kGround + 0xD0, 0);
  f.set_u32(kState, 0);
  f.set_u16(kGround + 0xC4, 131);
  f.set_u16(kGround + 0xC6, 0);
  cpu.regs.gpr[3] = kGObj;
  f.call(kTimeline);
  EXPECT_EQ(byte(kGround + 0xD0), 0x40);
  EXPECT_EQ(rt::read32(cpu, kState), 1u);
  EXPECT_EQ(rt::read16(cpu, kGround + 0xC4), 1);
}

}  // namespace
}  // namespace korv::game::stage_grellacross_timeline
