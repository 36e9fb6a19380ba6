// The CPU command-script interpreter on the port fixture, scripts placed in
// the command buffer directly: every command's effect on the CPU pad, the
// wait counter and the read position; the waits, the action-state replay,
// aiming and steering through stand-in angle and trigonometry callees, the
// two clamps with negative limits, the float-to-byte conversions at their
// limits, ignored bytes, and the read-position assertions.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>
#include <vector>

#include "game/testing/port_fixture.h"
#include "guest_branch.h"
#include "rt/access.h"

namespace korv::game::ft_cmdscript_interpreter {
namespace {

using testing::PortFixture;

constexpr u32 kInterpreter = 0x800B3E04;
constexpr u32 kAngle = 0x8000D008, kCos = 0x80326240, kSin = 0x803263D4, kReport = 0x803456A8, kAssert = 0x80388220;

// The fighter record and the record used as its target, far enough apart for the offsets used
// here.
constexpr u32 kFp = 0x80500000, kTarget = 0x80504000;
constexpr u32 kState = kFp + 0x10, kFacing = kFp + 0x2C, kX = kFp + 0xB0, kY = kFp + 0xB4;
// Fields of the pad the commands write. The buttons are one word; the sticks and triggers are
// single bytes lying side by side, so a store of the wrong width would spill into a neighbour.
constexpr u32 kButtons = kFp + 0x1A88, kStickX = kFp + 0x1A8C, kStickY = kFp + 0x1A8D, kCStickX = kFp + 0x1A8E,
              kCStickY = kFp + 0x1A8F, kTriggerL = kFp + 0x1A90, kTriggerR = kFp + 0x1A91, kMode = kFp + 0x1AA0,
              kTargetFighter = kFp + 0x1ACC, kPointX = kFp + 0x1ADC, kPointY = kFp + 0x1AE0;
// The buffer is 0x100 bytes long and is followed directly by the write position, so reading one
// byte past the end would land in that word.
constexpr u32 kWait = kFp + 0x1ED4, kCursor = kFp + 0x1ED8, kBuffer = kFp + 0x1EDC, kWrite = kFp + 0x1FDC;

constexpr f64 kNaN = std::numeric_limits<f64>::quiet_NaN();

struct CmdScriptInterpreter : ::testing::Test {
  PortFixture f;
  f64 angle = 0.0, cosine = 1.0, sine = 0.0;
  CmdScriptInterpreter() {
    f.register_unit("vantor/ft/ftcmdscript");
    f.stub(kAngle, [this](rt::Cpu& c) { c.regs.fpr[1] = {angle, angle}; });
    f.stub(kCos, [this](rt::Cpu& c) { c.regs.fpr[1] = {cosine, cosine}; });
    f.stub(kSin, [this](rt::Cpu& c) { c.regs.fpr[1] = {sine, sine}; });
    f.stub(kReport);
    // Throws to leave the guest code at once, which keeps the interpreter from running on with a
    // bad read position and lets a test expect the exception.
    f.stub(kAssert, [](rt::Cpu&) { throw std::runtime_error("assert"); });
    // The number of call sites planted for each callee. The trigonometry has more than the angle
    // because steering calls each function twice.
    plant_call_counts(f, kInterpreter, {{kReport, 4}, {kAssert, 4}, {kAngle, 6}, {kCos, 8}, {kSin, 8}});
    f.set_u32(kWrite, kBuffer + 0x40);
  }
  rt::Cpu& cpu() { return f.cpu(); }
  // The script in the buffer, started as the writers start it.
  void load(const std::vector<u8>& bytes) {
    f.set_bytes(kBuffer, bytes);
    f.set_u32(kCursor, kBuffer);
    // A counter of 1 drops to 0 on the next run, which then reads commands in that same call.
    // Starting it at 0 would leave the script paused.
    f.set_u32(kWait, 1);
  }
  mem::WriteLog run() {
    cpu().regs.gpr[3] = kFp;
    return f.call(kInterpreter);
  }
  u32 u32_at(u32 a) { return rt::read32(cpu(), a); }
  u8 u8_at(u32 a) { return rt::read8(cpu(), a); }
  // Reads a stick byte as signed, so 0xF0 is -16.
  i32 s8_at(u32 a) { return i8(u8_at(a)); }
  // The stores of a call outside the guest stack.
  static std::vector<std::string> record_stores(const mem::WriteLog& log) {
    // Leaves out the 0x10000 bytes below the stack top, where the guest code saves registers, and
    // keeps the order of the remaining stores.
    mem::WriteLog kept;
    for (const auto& e : log)
      if (e.addr < testing::kStackTop - 0x10000 || e.addr >= testing::kStackTop) kept.push_back(e);
    return testing::store_texts(kept);
  }
};

TEST_F(CmdScriptInterpreter, ButtonCommands) {
  struct Case {
    u8 command;
    u32 buttons;
    u8 trigger_r;
  };
  // Buttons start at 0x0A5A with R analog 0x33: presses of set bits and
  // releases of clear bits show as no change.
  const Case cases[] = {
      {0x01, 0x0B5A, 0x33}, {0x02, 0x0A5A, 0x33}, {0x03, 0x0A5A, 0x33}, {0x04, 0x085A, 0x33}, {0x05, 0x0E5A, 0x33},
      {0x06, 0x0A5A, 0x33}, {0x07, 0x0A5A, 0x33}, {0x08, 0x025A, 0x33}, {0x09, 0x0A7A, 0xFF}, {0x0A, 0x0A5A, 0x00},
      {0x0B, 0x0A5A, 0x33}, {0x0C, 0x0A1A, 0x33}, {0x0D, 0x0A5A, 0x33}, {0x0E, 0x0A4A, 0x33}, {0x0F, 0x0A5A, 0x33},
      {0x10, 0x0A52, 0x33}, {0x11, 0x0A5E, 0x33}, {0x12, 0x0A5A, 0x33}, {0x13, 0x0A5A, 0x33}, {0x14, 0x0A58, 0x33},
      {0x15, 0x0A5B, 0x33}, {0x16, 0x0A5A, 0x33}, {0x17, 0x1A5A, 0x33}, {0x18, 0x0A5A, 0x33}, {0x19, 0x0000, 0x33},
  };
  for (const Case& c : cases) {
    // Every command starts from the same buttons and triggers, because the previous one may have
    // changed them.
    f.set_u32(kButtons, 0x0A5A);
    f.set_u8(kTriggerR, 0x33);
    f.set_u8(kTriggerL, 0x44);
    // 0x7F ends the script, so each command is executed by itself.
    load({c.command, 0x7F});
    run();
    EXPECT_EQ(u32_at(kButtons), c.buttons) << std::hex << int(c.command);
    EXPECT_EQ(u8_at(kTriggerR), c.trigger_r) << std::hex << int(c.command);
    EXPECT_EQ(u8_at(kTriggerL), 0x44u) << std::hex << int(c.command);
    // Ending a script clears both the read position and the counter, and that leaves the
    // interpreter idle.
    EXPECT_EQ(u32_at(kCursor), 0u);
    EXPECT_EQ(u32_at(kWait), 0u);
  }
  // The pressed set of the other direction too.
  f.set_u32(kButtons, 0xFFFFFFFF);
  // The twelve even commands together clear the bits 0x1F7F, so of a word full of ones 0xFFFFE080
  // remains.
  load({0x02, 0x04, 0x06, 0x08, 0x0A, 0x0C, 0x0E, 0x10, 0x12, 0x14, 0x16, 0x18, 0x7F});
  run();
  EXPECT_EQ(u32_at(kButtons), 0xFFFFE080u);
}

TEST_F(CmdScriptInterpreter, ByteSettersTakeTheOperandAsIs) {
  struct Case {
    u8 command;
    u32 field;
  };
  for (const Case c : {Case{0x80, kStickX},
                       {0x81, kStickY},
                       {0x82, kCStickX},
                       {0x83, kCStickY},
                       {0x84, kTriggerR},
                       {0x85, kTriggerL}}) {
    // Gives the six bytes different values: 0x11, 0x22, 0x33 and 0x44 for the sticks, 0x55 and
    // 0x66 for the triggers. A write to the wrong field then shows up.
    f.set_u32(kStickX, 0x11223344);
    f.set_u16(kTriggerL, 0x5566);
    f.set_u32(kButtons, 0x0123);
    load({c.command, 0x9C, 0x7F});
    run();
    for (const u32 a : {kStickX, kStickY, kCStickX, kCStickY, kTriggerL, kTriggerR}) {
      // Rebuilds the starting value from the address: the byte at offset 2 gives 0x11 + 0x11 * 2 =
      // 0x33.
      const u8 before = a == kTriggerL ? 0x55 : a == kTriggerR ? 0x66 : u8(0x11 + 0x11 * (a - kStickX));
      EXPECT_EQ(u8_at(a), a == c.field ? 0x9Cu : before) << std::hex << int(c.command) << " " << a;
    }
    EXPECT_EQ(u32_at(kButtons), 0x0123u);  // the analog R leaves the digital R alone
  }
  // All ones beforehand, so the upper 24 bits must really be written; a sign-extended 0xC8 would
  // give 0xFFFFFFC8.
  f.set_u32(kMode, 0xFFFFFFFF);
  load({0x93, 0xC8, 0x7F});
  run();
  EXPECT_EQ(u32_at(kMode), 0xC8u);  // zero-extended
}

TEST_F(CmdScriptInterpreter, WaitCommandsPressOrReleaseThenWait) {
  struct Case {
    u8 command;
    u32 buttons;
  };
  for (const Case c : {Case{0x86, 0x0B5A},
                       {0x87, 0x0A5A},
                       {0x88, 0x0A5A},
                       {0x89, 0x085A},
                       {0x8A, 0x0E5A},
                       {0x8B, 0x0A5A},
                       {0x8C, 0x0A5A},
                       {0x8D, 0x025A},
                       {0x8E, 0x0A5A}}) {
    f.set_u32(kButtons, 0x0A5A);
    // The stick command after the wait must not run in this call, which is why the stick is
    // expected to remain 0.
    load({c.command, 0xFF, 0x80, 0x55, 0x7F});
    run();
    EXPECT_EQ(u32_at(kButtons), c.buttons) << std::hex << int(c.command);
    EXPECT_EQ(u32_at(kWait), 255u) << std::hex << int(c.command);  // unsigned operand
    // The read position has moved past the command and its operand and stands on the next command.
    EXPECT_EQ(u32_at(kCursor), kBuffer + 2);
    EXPECT_EQ(u8_at(kStickX), 0u);
    f.set_u8(kStickX, 0);
  }
  // A wait of 0 goes on in the same call.
  f.set_u32(kButtons, 0);
  load({0x86, 0x00, 0x8E, 0x00, 0x80, 0x55, 0x7F});
  run();
  EXPECT_EQ(u32_at(kButtons), 0x0100u);
  EXPECT_EQ(u8_at(kStickX), 0x55u);
  EXPECT_EQ(u32_at(kCursor), 0u);
}

TEST_F(CmdScriptInterpreter, WaitsCountDownOneCallAtATime) {
  // A wait of 3 holds the script for two further calls, with the counter at 2 and then 1. The call
  // that brings it to 0 carries on with the next command.
  load({0x8E, 0x03, 0x80, 0x21, 0x8E, 0x01, 0x81, 0x22, 0x7F});
  run();
  EXPECT_EQ(u32_at(kWait), 3u);
  run();
  EXPECT_EQ(u32_at(kWait), 2u);
  run();
  EXPECT_EQ(u32_at(kWait), 1u);
  EXPECT_EQ(u8_at(kStickX), 0u);
  EXPECT_EQ(u32_at(kCursor), kBuffer + 2);
  run();
  EXPECT_EQ(u8_at(kStickX), 0x21u);
  EXPECT_EQ(u8_at(kStickY), 0u);
  // Six bytes in: the first wait, the stick command and the second wait, two bytes each.
  EXPECT_EQ(u32_at(kCursor), kBuffer + 6);
  run();  // a wait of 1 continues on the next call
  EXPECT_EQ(u8_at(kStickY), 0x22u);
  EXPECT_EQ(u32_at(kCursor), 0u);
}

TEST_F(CmdScriptInterpreter, NoScriptOrPausedChangesNothing) {
  f.set_bytes(kBuffer, {0x01, 0x7F});
  f.set_u32(kCursor, 0);
  // Without a read position the counter must not move either, so it starts at a value where a
  // decrement would show.
  f.set_u32(kWait, 5);
  EXPECT_TRUE(record_stores(run()).empty());
  EXPECT_EQ(u32_at(kWait), 5u);
  f.set_u32(kCursor, kBuffer);
  // A counter of 0 with a read position set means paused. It must not wrap below 0, however many
  // calls follow.
  f.set_u32(kWait, 0);
  for (int k = 0; k < 3; ++k) EXPECT_TRUE(record_stores(run()).empty());
  EXPECT_EQ(u32_at(kWait), 0u);
  EXPECT_EQ(u32_at(kButtons), 0u);
  EXPECT_TRUE(f.calls().empty());
}

TEST_F(CmdScriptInterpreter, StoresOfOneCallInOrder) {
  f.set_u32(kButtons, 0x0A00);
  load({0x01, 0x80, 0x7F, 0x7F});
  // With 2 in the counter the first call stores the decrement and nothing else; the script is read
  // on the second.
  f.set_u32(kWait, 2);
  EXPECT_EQ(record_stores(run()), (std::vector<std::string>{"80501ED4: 00000001"}));
  // The counter is written twice in this call: once when it runs out and again when the 0x7F
  // command ends the script.
  EXPECT_EQ(record_stores(run()), (std::vector<std::string>{"80501ED4: 00000000", "80501A88: 00000B00", "80501A8C: 7F",
                                                            "80501ED4: 00000000", "80501ED8: 00000000"}));
  // Ending the script leaves the write position where it was.
  EXPECT_EQ(u32_at(kWrite), kBuffer + 0x40);
  // A wait ends the call with the read position stored.
  load({0x8E, 0x02, 0x7F});
  EXPECT_EQ(record_stores(run()),
            (std::vector<std::string>{"80501ED4: 00000000", "80501ED4: 00000002", "80501ED8: 80501EDE"}));
}

TEST_F(CmdScriptInterpreter, ActionStateWaitReplaysFromTheStart) {
  // 200 is 0xC8, the operand of the wait command in the script below.
  f.set_u32(kState, 200);
  f.set_u8(kTriggerR, 0);
  // The trigger command stands in front of the wait so that a replay can be seen: while the state
  // matches, the new read position is not stored and the counter is set to 1, so the next call
  // starts over.
  load({0x84, 0x10, 0x92, 0xC8, 0x03, 0x7F});
  run();
  EXPECT_EQ(u8_at(kTriggerR), 0x10u);
  EXPECT_EQ(u32_at(kCursor), kBuffer);  // the read position as it was
  EXPECT_EQ(u32_at(kWait), 1u);
  EXPECT_EQ(u32_at(kButtons), 0u);
  f.set_u8(kTriggerR, 0);
  run();  // still in the state: the earlier command runs again
  EXPECT_EQ(u8_at(kTriggerR), 0x10u);
  EXPECT_EQ(u32_at(kCursor), kBuffer);
  EXPECT_EQ(u32_at(kWait), 1u);
  f.set_u32(kState, 201);
  run();
  EXPECT_EQ(u32_at(kButtons), 0x0200u);
  EXPECT_EQ(u32_at(kCursor), 0u);
  // Action states of 256 and above never match the byte.
  for (const u32 state : {0x100u, 0x1C8u, 0xFFFFFFC8u}) {
    f.set_u32(kState, state);
    f.set_u32(kButtons, 0);
    load({0x92, 0xC8, 0x03, 0x7F});
    run();
    EXPECT_EQ(u32_at(kButtons), 0x0200u) << state;
    EXPECT_EQ(u32_at(kCursor), 0u);
  }
}

TEST_F(CmdScriptInterpreter, SideCommandsCompareAsTheirTestsSay) {
  // v is the operand and stick the byte expected, either v itself or its negation.
  struct Case {
    u8 command;
    f32 own_x, point_x, target_x, facing;
    u8 v;
    u8 stick;
  };
  const f32 nan = std::numeric_limits<f32>::quiet_NaN();
  // 0x90 keeps v while the own x is below the point's and negates it otherwise, on equality and
  // NaN too. 0x91 keeps it for a facing of at least 0, which includes -0.0. 0x95 negates it when
  // the target's x is below the own x, so equality and NaN keep it. Negating 0x80 gives 128, whose
  // low byte is 0x80 again.
  const Case cases[] = {
      {0x90, 0.0f, 1.0f, 0.0f, 1.0f, 0x30, 0x30},  {0x90, 1.0f, 1.0f, 0.0f, 1.0f, 0x30, 0xD0},
      {0x90, 2.0f, 1.0f, 0.0f, 1.0f, 0x30, 0xD0},  {0x90, 0.0f, nan, 0.0f, 1.0f, 0x30, 0xD0},
      {0x90, 0.0f, 1.0f, 0.0f, 1.0f, 0x80, 0x80},  {0x90, 2.0f, 1.0f, 0.0f, 1.0f, 0x80, 0x80},
      {0x90, 2.0f, 1.0f, 0.0f, 1.0f, 0x81, 0x7F},  {0x91, 0.0f, 0.0f, 0.0f, 0.0f, 0x30, 0x30},
      {0x91, 0.0f, 0.0f, 0.0f, -0.0f, 0x30, 0x30}, {0x91, 0.0f, 0.0f, 0.0f, -1.0f, 0x30, 0xD0},
      {0x91, 0.0f, 0.0f, 0.0f, nan, 0x30, 0xD0},   {0x91, 0.0f, 0.0f, 0.0f, -1.0f, 0x80, 0x80},
      {0x95, 5.0f, 0.0f, 4.0f, 1.0f, 0x30, 0xD0},  {0x95, 5.0f, 0.0f, 5.0f, 1.0f, 0x30, 0x30},
      {0x95, 5.0f, 0.0f, 6.0f, 1.0f, 0x30, 0x30},  {0x95, 5.0f, 0.0f, nan, 1.0f, 0x30, 0x30},
      {0x95, 5.0f, 0.0f, 4.0f, 1.0f, 0x80, 0x80},
  };
  for (const Case& c : cases) {
    f.set_f32(kX, c.own_x);
    f.set_f32(kPointX, c.point_x);
    f.set_f32(kTarget + 0xB0, c.target_x);
    f.set_u32(kTargetFighter, kTarget);
    f.set_f32(kFacing, c.facing);
    f.set_u8(kStickX, 0x11);
    load({c.command, c.v, 0x7F});
    run();
    EXPECT_EQ(u8_at(kStickX), c.stick) << std::hex << int(c.command) << " " << c.own_x << " " << c.point_x << " "
                                       << c.target_x << " " << c.facing << " " << int(c.v);
  }
}

TEST_F(CmdScriptInterpreter, TargetCommandsWithoutTargetOnlyMoveOn) {
  f.set_u32(kTargetFighter, 0);
  f.set_u16(kStickX, 0x1122);
  // Both commands need a target. Without one each still consumes its operand, so the wait is
  // reached and the read position ends six bytes in.
  load({0x94, 0x40, 0x95, 0x40, 0x8E, 0x02, 0x7F});
  const auto stores = record_stores(run());
  EXPECT_EQ(stores, (std::vector<std::string>{"80501ED4: 00000000", "80501ED4: 00000002", "80501ED8: 80501EE2"}));
  EXPECT_TRUE(f.calls().empty());
}

TEST_F(CmdScriptInterpreter, AimingHandsTheSingleDifferencesAndRoundedAngle) {
  // x differences whose double and single results differ.
  f.set_f32(kX, -1.0f);
  f.set_f32(kY, 0.5f);
  f.set_f32(kPointX, 16777216.0f);
  f.set_f32(kPointY, 3.0f);
  // Not exact in single precision, so the cosine and sine must receive the rounded value and not
  // this double.
  angle = 0.1;
  cosine = 0.5;
  sine = -0.25;
  load({0x8F, 0x9C, 0x7F});
  run();
  ASSERT_EQ(f.calls().size(), 3u);
  EXPECT_EQ(f.calls()[0].target, kAngle);
  EXPECT_EQ(f.calls()[0].farg(1), 2.5);
  EXPECT_EQ(f.calls()[0].farg(2), 16777216.0);
  EXPECT_EQ(f.calls()[1].target, kCos);
  EXPECT_EQ(f.calls()[1].farg(1), f64(0.1f));
  EXPECT_EQ(f.calls()[2].target, kSin);
  EXPECT_EQ(f.calls()[2].farg(1), f64(0.1f));
  // The operand 0x9C is signed: -100 * 0.5 = -50, and -100 * -0.25 = 25.
  EXPECT_EQ(s8_at(kStickX), -50);
  EXPECT_EQ(s8_at(kStickY), 25);

  // The target fighter's position for 0x94.
  f.clear_calls();
  f.set_u32(kTargetFighter, kTarget);
  f.set_f32(kTarget + 0xB0, 7.0f);
  f.set_f32(kTarget + 0xB4, -2.0f);
  load({0x94, 0x40, 0x7F});
  run();
  ASSERT_EQ(f.calls_to(kAngle).size(), 1u);
  // From the same own position: -2.0 - 0.5 = -2.5 and 7.0 + 1.0 = 8.0.
  EXPECT_EQ(f.calls_to(kAngle)[0].farg(1), -2.5);
  EXPECT_EQ(f.calls_to(kAngle)[0].farg(2), 8.0);
  EXPECT_EQ(s8_at(kStickX), 32);
  EXPECT_EQ(s8_at(kStickY), -16);
}

TEST_F(CmdScriptInterpreter, ComponentsConvertTowardZeroAtTheirLimits) {
  // m is the signed magnitude in the script; x and y are the raw bytes expected on the stick.
  struct Case {
    u8 m;
    f64 cosine, sine;
    u8 x, y;
  };
  const Case cases[] = {
      {0x80, -1.0, 1.0, 0x80, 0x80},                                   // 128 kept as its low byte, and -128
      {0x64, 0.999, -0.999, 99, 0x9D},                                 // toward zero: 99.9 and -99.9
      {0x64, kNaN, 1e10, 0x00, 0xFF},                                  // NaN gives 0x80000000, too large 0x7FFFFFFF
      {0x64, -1e10, 0.0, 0x00, 0x00},  {0x00, kNaN, 1.0, 0x00, 0x00},  // 0 times NaN is NaN: 0x80000000
  };
  for (const Case& c : cases) {
    cosine = c.cosine;
    sine = c.sine;
    load({0x8F, c.m, 0x7F});
    run();
    EXPECT_EQ(u8_at(kStickX), c.x) << int(c.m) << " " << c.cosine;
    EXPECT_EQ(u8_at(kStickY), c.y) << int(c.m) << " " << c.sine;
  }
  // The product is rounded to single before the conversion: 99.999997
  // becomes 100.
  cosine = 0.99999997;
  sine = 0.0;
  load({0x8F, 0x64, 0x7F});
  run();
  EXPECT_EQ(u8_at(kStickX), 100u);
}

TEST_F(CmdScriptInterpreter, SteeringCallsTheTrigonometryTwiceEach) {
  f.set_f32(kPointX, 3.0f);
  f.set_f32(kPointY, 4.0f);
  angle = 0.75;
  cosine = 0.5;
  sine = 0.25;
  f.set_u8(kStickX, 0xF0);  // -16
  f.set_u8(kStickY, 0x05);
  // The first operand, 40, scales the step and the second, 100, scales the limit, so cosine and
  // sine are each needed for two products.
  load({0xC0, 0x28, 0x64, 0x7F});
  run();
  std::vector<u32> order;
  for (const auto& c : f.calls()) order.push_back(c.target);
  EXPECT_EQ(order, (std::vector<u32>{kAngle, kCos, kCos, kSin, kSin}));
  EXPECT_EQ(f.calls()[0].farg(1), 4.0);  // dy
  EXPECT_EQ(f.calls()[0].farg(2), 3.0);  // dx
  for (const auto& c : f.calls()) {
    if (c.target != kAngle) {
      EXPECT_EQ(c.farg(1), 0.75);
    }
  }
  EXPECT_EQ(s8_at(kStickX), 4);   // 20 - 16, limit 50
  EXPECT_EQ(s8_at(kStickY), 15);  // 10 + 5, limit 25
}

TEST_F(CmdScriptInterpreter, SteeringClampsInXAndYApart) {
  struct Case {
    // a is the step and b the limit, both scaled by cosine for x and sine for y; sx and sy are the
    // stick bytes beforehand.
    u8 a, b;
    f64 cosine, sine;
    u8 sx, sy;
    i32 x, y;
  };
  // First row: 30 + 20 = 50 is above 40 and becomes 40. In the second, 0xEC is -20 and 0xE2 is
  // -30, so -50 becomes -40. With a limit of -10, a start of 5 gives the sum -5, which lies above
  // it, so x becomes -10; a start of 0 gives -10, which does not, so x becomes 10.
  const Case cases[] = {
      {20, 40, 1.0, 1.0, 30, 30, 40, 40},          // both limited from above
      {0xEC, 40, 1.0, 1.0, 0xE2, 0xE2, -40, -40},  // and from below
      {20, 0, 1.0, 1.0, 30, 30, 0, 0},             // b = 0: the stick centred
      // Negative limits (-10): x gives the limit when the sum is above it,
      // -limit otherwise; y always gives -limit.
      {20, 20, -0.5, -0.5, 5, 5, -10, 10},
      {20, 20, -0.5, -0.5, 0, 0, 10, 10},
      // A limit of 128 converts to the byte -128: every sum lies above it.
      {0, 0x80, -1.0, -1.0, 5, 5, -128, -128},
      // Sums beyond a byte are clamped before the low byte is kept.
      {0x7F, 0x7F, 1.0, 1.0, 0x7F, 0x7F, 127, 127},
  };
  for (const Case& c : cases) {
    cosine = c.cosine;
    sine = c.sine;
    f.set_u8(kStickX, c.sx);
    f.set_u8(kStickY, c.sy);
    load({0xC0, c.a, c.b, 0x7F});
    run();
    EXPECT_EQ(s8_at(kStickX), c.x) << int(c.a) << " " << int(c.b) << " " << c.cosine << " " << int(c.sx);
    EXPECT_EQ(s8_at(kStickY), c.y) << int(c.a) << " " << int(c.b) << " " << c.sine << " " << int(c.sy);
  }
}

TEST_F(CmdScriptInterpreter, StepCommandsMoveStickXAndClamp) {
  struct Case {
    u8 command;
    f32 own_x, point_x, facing;
    // stick is the byte beforehand, d the step and l the limit, the two operands in script order.
    u8 stick, d, l;
    i32 x;
  };
  const f32 nan = std::numeric_limits<f32>::quiet_NaN();
  // 0xC1 adds the step while the own x is below the point's and subtracts it otherwise, NaN
  // included: 38 + 5 is limited to 40, while 38 - 5 gives 33. 0xC2 adds for a facing above 0, so
  // here 0 subtracts, although 0x91 treats it like a positive facing. A negative limit swaps the
  // results: with -10, a sum of 3 gives -10 and a sum of -20 gives 10.
  const Case cases[] = {
      {0xC1, 0.0f, 1.0f, 1.0f, 38, 5, 40, 40},         {0xC1, 0.0f, 1.0f, 1.0f, 30, 5, 40, 35},
      {0xC1, 1.0f, 1.0f, 1.0f, 38, 5, 40, 33},         {0xC1, 0.0f, nan, 1.0f, 38, 5, 40, 33},
      {0xC1, 0.0f, 1.0f, 1.0f, 0xD8, 0xF6, 40, -40},   {0xC1, 0.0f, 1.0f, 1.0f, 3, 0, 0xF6, -10},
      {0xC1, 0.0f, 1.0f, 1.0f, 0xEC, 0, 0xF6, 10},     {0xC1, 0.0f, 1.0f, 1.0f, 0x7F, 0x7F, 0x80, -128},
      {0xC1, 0.0f, 1.0f, 1.0f, 0x7F, 0x7F, 0x7F, 127}, {0xC2, 0.0f, 0.0f, 1.0f, 38, 5, 40, 40},
      {0xC2, 0.0f, 0.0f, 0.0f, 38, 5, 40, 33},         {0xC2, 0.0f, 0.0f, -1.0f, 0xD8, 5, 40, -40},
      {0xC2, 0.0f, 0.0f, nan, 10, 5, 40, 5},
  };
  for (const Case& c : cases) {
    f.set_f32(kX, c.own_x);
    f.set_f32(kPointX, c.point_x);
    f.set_f32(kFacing, c.facing);
    f.set_u8(kStickX, c.stick);
    // These commands move the x axis alone, so this byte has to survive.
    f.set_u8(kStickY, 0x66);
    load({c.command, c.d, c.l, 0x7F});
    run();
    EXPECT_EQ(s8_at(kStickX), c.x) << std::hex << int(c.command) << " " << int(c.stick) << " " << int(c.d) << " "
                                   << int(c.l) << " " << c.point_x << " " << c.facing;
    EXPECT_EQ(u8_at(kStickY), 0x66u);
  }
  // The steps are plain additions, unlike steering, so no angle or trigonometry call may be
  // recorded.
  EXPECT_TRUE(f.calls().empty());
}

TEST_F(CmdScriptInterpreter, IgnoredBytesAreSkippedOneByOne) {
  // The bytes at the edges of the gaps between known commands, such as 0x1A and 0x7E, or 0x96 and
  // 0xBF.
  for (const u8 b : {0x00, 0x1A, 0x7E, 0x96, 0xBF, 0xC3, 0xFF}) {
    f.set_u32(kButtons, 0);
    f.set_u32(kStickX, 0);
    // The stick command shows that exactly one byte was skipped. The press placed after 0x7F must
    // not run.
    load({b, 0x80, 0x11, 0x7F, 0x01, 0x7F});
    run();
    EXPECT_EQ(u8_at(kStickX), 0x11u) << int(b);
    EXPECT_EQ(u32_at(kButtons), 0u) << int(b);
    EXPECT_EQ(u32_at(kCursor), 0u) << int(b);
  }
  // A 0x7F operand is no end.
  load({0x80, 0x7F, 0x81, 0x7F, 0x7F});
  run();
  EXPECT_EQ(u16(rt::read16(cpu(), kStickX)), 0x7F7Fu);
}

TEST_F(CmdScriptInterpreter, ReadPositionOffTheBufferAsserts) {
  struct Case {
    u32 cursor;
    u32 line;
  };
  // One byte before the buffer trips the check reported as 33, and any position from its end
  // onwards the one reported as 36.
  for (const Case c : {Case{kBuffer - 1, 33}, {kBuffer + 0x100, 36}, {kBuffer + 0x1000, 36}}) {
    f.clear_calls();
    f.set_u32(kCursor, c.cursor);
    f.set_u32(kWait, 1);
    EXPECT_THROW(run(), std::runtime_error);
    // The report comes first and the assertion second; nothing else may be called before the
    // exception leaves the interpreter.
    ASSERT_EQ(f.calls().size(), 2u) << c.line;
    EXPECT_EQ(f.calls()[0].target, kReport);
    EXPECT_EQ(f.calls()[0].arg(3), 0x803C5DB0u);
    EXPECT_EQ(f.calls()[1].target, kAssert);
    EXPECT_EQ(f.calls()[1].arg(3), 0x803C5DC4u);
    EXPECT_EQ(f.calls()[1].arg(4), c.line);
    EXPECT_EQ(f.calls()[1].arg(5), 0x804D3B68u);
  }
  // The last byte of the buffer is inside it.
  f.clear_calls();
  // This position lies beyond the write position at +0x40, so the check is against the buffer's
  // bounds and not against how much has been written.
  f.set_u8(kBuffer + 0xFF, 0x7F);
  f.set_u32(kCursor, kBuffer + 0xFF);
  f.set_u32(kWait, 1);
  run();
  EXPECT_TRUE(f.calls().empty());
  EXPECT_EQ(u32_at(kCursor), 0u);
}

}  // namespace
}  // namespace korv::game::ft_cmdscript_interpreter
