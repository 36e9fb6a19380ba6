// The CPU command scripts on the port fixture: scripts built with the
// writers and played by the interpreter into the CPU pad (waits, the action
// state wait, aiming through the angle and trigonometry callees), stored
// scripts copied by their grouping rule, the full buffer's assertion and the
// reset.
#include <gtest/gtest.h>

#include <vector>

#include "game/testing/port_fixture.h"
#include "guest_branch.h"
#include "rt/access.h"

namespace korv::game::ft_cmdscript_smoke {
namespace {

using testing::PortFixture;

// Runs the writers and the interpreter by guest address and checks the outcome in guest memory. A
// script's bytes enter a buffer in the fighter record at the write position; starting it adds the
// end byte and points the cursor at the first byte. Each interpreter call then acts as one frame,
// counting the wait down and playing commands into the pad fields once it runs out. A script has
// to be emptied, appended, started and run in that order, because emptying moves only the write
// position and starting sets the cursor and wait.
constexpr u32 kInterpreter = 0x800B3E04, kEmpty = 0x800B462C, kAppend1 = 0x800B463C, kAppend2 = 0x800B46B8,
              kAppend3 = 0x800B4778, kAppendStored = 0x800B4880, kStart = 0x800B49F4, kReset = 0x800B4A78;
constexpr u32 kAngle = 0x8000D008, kCos = 0x80326240, kSin = 0x803263D4, kReport = 0x803456A8,
              kAssert = 0x80388220;
constexpr u32 kCpuData = 0x804D64FC;

constexpr u32 kFp = 0x80500000;
constexpr u32 kButtons = kFp + 0x1A88, kStickX = kFp + 0x1A8C, kStickY = kFp + 0x1A8D, kTriggerR = kFp + 0x1A91;
// The buffer ends where the write position begins, 0x1EDC + 0x100 = 0x1FDC, so a 257th byte would
// land on the position itself.
constexpr u32 kWait = kFp + 0x1ED4, kCursor = kFp + 0x1ED8, kBuffer = kFp + 0x1EDC, kWrite = kFp + 0x1FDC;

struct CmdScriptFixture : ::testing::Test {
  PortFixture f;
  CmdScriptFixture() {
    f.register_unit("vantor/ft/ftcmdscript");
    // These stubs simply return, so a call carries on after an assertion and the test reads the
    // recorded calls afterwards.
    for (const u32 c : {kAngle, kCos, kSin, kReport, kAssert}) f.stub(c);
    plant_calls(f, kInterpreter,
                {kReport, kAssert, kReport, kAssert, kAngle, kCos, kSin, kAngle, kCos, kSin, kAngle, kCos, kCos, kSin,
                 kSin});
    for (const u32 w : {kAppend1, kAppend2, kAppend3, kAppendStored, kStart})
      plant_calls(f, w, {kReport, kAssert, kReport, kAssert, kReport, kAssert, kReport, kAssert});
    // Appends store at the address held here, so it must point into the buffer before the first
    // one.
    f.set_u32(kWrite, kBuffer);
  }
  rt::Cpu& cpu() { return f.cpu(); }
  void call(u32 fn, std::vector<u32> args) {
    for (u32 k = 0; k < args.size(); ++k) cpu().regs.gpr[3 + k] = args[k];
    f.call(fn);
  }
  // The bytes appended as the builders do, then the script started.
  void script(const std::vector<u8>& bytes) {
    call(kEmpty, {kFp});
    for (const u8 b : bytes) call(kAppend1, {kFp, b});
    // Starting appends its own 0x7F, so a script that already ends in one gets a spare behind it.
    call(kStart, {kFp});
  }
  void run() { call(kInterpreter, {kFp}); }
  u32 u32_at(u32 a) { return rt::read32(cpu(), a); }
  u8 u8_at(u32 a) { return rt::read8(cpu(), a); }
};

TEST_F(CmdScriptFixture, WritersFillTheBufferAndStartTheScript) {
  call(kEmpty, {kFp});
  // Only the low byte of an argument is stored: 0x180 becomes 0x80 and 0xFFFFFF81 becomes 0x81.
  call(kAppend2, {kFp, 0x180, 0xFFFFFF81});
  call(kAppend3, {kFp, 0xC1, 5, 40});
  call(kAppend1, {kFp, 0x117});
  call(kStart, {kFp});
  EXPECT_EQ((std::vector<u8>{u8_at(kBuffer), u8_at(kBuffer + 1), u8_at(kBuffer + 2), u8_at(kBuffer + 3),
                             u8_at(kBuffer + 4), u8_at(kBuffer + 5), u8_at(kBuffer + 6)}),
            (std::vector<u8>{0x80, 0x81, 0xC1, 5, 40, 0x17, 0x7F}));
  EXPECT_EQ(u32_at(kWrite), kBuffer + 7);
  EXPECT_EQ(u32_at(kCursor), kBuffer);
  // A wait of 1 runs out on the next interpreter call, so a started script plays without a frame's
  // delay.
  EXPECT_EQ(u32_at(kWait), 1u);
  EXPECT_TRUE(f.calls().empty());
}

TEST_F(CmdScriptFixture, WaitsCountDownAndTheEndKeepsThePad) {
  // The first 0x7F is the operand of 0x80, the stick's x value, and does not end the script; the
  // last one does.
  script({0x01, 0x8E, 0x03, 0x80, 0x7F, 0x09, 0x84, 0x40, 0x7F});
  run();  // A down, then wait 3
  EXPECT_EQ(u32_at(kButtons), 0x0100u);
  EXPECT_EQ(u32_at(kWait), 3u);
  EXPECT_EQ(u32_at(kCursor), kBuffer + 3);
  // These two calls take the wait from 3 to 1 and play nothing; the one after them reaches 0 and
  // plays the rest.
  run();
  run();
  EXPECT_EQ(u8_at(kStickX), 0u);
  run();
  EXPECT_EQ(u8_at(kStickX), 0x7Fu);
  EXPECT_EQ(u32_at(kButtons), 0x0120u);
  EXPECT_EQ(u8_at(kTriggerR), 0x40u);
  // A zero cursor means no script is running, while the pad keeps its last values.
  EXPECT_EQ(u32_at(kCursor), 0u);
  EXPECT_EQ(u32_at(kWait), 0u);
  run();  // no script: nothing changes
  EXPECT_EQ(u32_at(kButtons), 0x0120u);
}

TEST_F(CmdScriptFixture, ActionStateWaitReplaysTheCall) {
  f.set_u32(kFp + 0x10, 0x20);
  script({0x02, 0x01, 0x92, 0x20, 0x03, 0x7F});
  run();
  EXPECT_EQ(u32_at(kButtons), 0x0100u);
  // While the state still equals the operand 0x20, the cursor goes back to where this call began,
  // so the commands before the wait play again next frame.
  EXPECT_EQ(u32_at(kCursor), kBuffer);
  EXPECT_EQ(u32_at(kWait), 1u);
  // Clearing the buttons shows the replay: 0x0100 can only return if command 0x01 runs again, and
  // 0x03 behind the wait then adds 0x0200.
  f.set_u32(kButtons, 0);
  f.set_u32(kFp + 0x10, 0x21);
  run();
  EXPECT_EQ(u32_at(kButtons), 0x0300u);
  EXPECT_EQ(u32_at(kCursor), 0u);
}

TEST_F(CmdScriptFixture, AimAndSteerTakeTheAngleFromTheCallees) {
  f.set_f32(kFp + 0xB0, 1.0f);
  f.set_f32(kFp + 0xB4, 2.0f);
  f.set_f32(kFp + 0x1ADC, 4.0f);
  f.set_f32(kFp + 0x1AE0, 6.0f);
  f.stub(kAngle, [](rt::Cpu& c) { c.regs.fpr[1] = {0.5, 0.5}; });
  f.stub(kCos, [](rt::Cpu& c) { c.regs.fpr[1] = {-1.0, -1.0}; });
  f.stub(kSin, [](rt::Cpu& c) { c.regs.fpr[1] = {0.25, 0.25}; });
  // The operand 0x80 is read as signed, -128: x is -128 * -1.0 = 128 and y is -128 * 0.25 = -32.
  script({0x8F, 0x80, 0x7F});
  run();
  const auto angle = f.calls_to(kAngle);
  ASSERT_EQ(angle.size(), 1u);
  EXPECT_EQ(angle[0].farg(1), 4.0);  // dy
  EXPECT_EQ(angle[0].farg(2), 3.0);  // dx
  EXPECT_EQ(f.calls_to(kCos)[0].farg(1), 0.5);
  EXPECT_EQ(u8_at(kStickX), 0x80u);  // 128 kept as its low byte
  EXPECT_EQ(u8_at(kStickY), 0xE0u);  // -32
  // Steering with the same callees: both limits come from the cosine, so
  // the x limit is -40, and a sum above a negative limit gives the limit.
  f.set_u8(kStickX, 10);
  f.set_u8(kStickY, 10);
  // On x, 20 * -1.0 + 10 = -10 lies above the limit 40 * -1.0 = -40, so -40 is stored. On y, 20 *
  // 0.25 + 10 = 15 is cut to 40 * 0.25 = 10.
  script({0xC0, 20, 40, 0x7F});
  run();
  EXPECT_EQ(i8(u8_at(kStickX)), -40);
  EXPECT_EQ(i8(u8_at(kStickY)), 10);  // 5 + 10 limited to 10
  // Aiming made one call to each callee and steering two more.
  EXPECT_EQ(f.calls_to(kCos).size(), 3u);
  EXPECT_EQ(f.calls_to(kSin).size(), 3u);
}

TEST_F(CmdScriptFixture, StoredScriptsCopyByTheirGrouping) {
  const u32 table = 0x80510000, scripts = 0x80510100;
  f.set_u32(kCpuData, 0x80510800);
  // The table is reached in two steps: the global holds a record's address, and the record's first
  // word holds the table's.
  f.set_u32(0x80510800, table);
  struct Case {
    std::vector<u8> stored;
    std::vector<u8> appended;
  };
  // A byte of 0x80 or above takes the next byte along, even a 0x7F. After 0xC1, the operand 0x05
  // takes nothing along, so the first 0x7F ends the copy; 0x85 does, so the copy runs to the
  // second.
  const std::vector<Case> cases = {
      {{0x80, 0x7F, 0x7F}, {0x80, 0x7F, 0x7F}},
      {{0xC1, 0x05, 0x7F, 0x7F}, {0xC1, 0x05, 0x7F}},
      {{0xC1, 0x85, 0x7F, 0x7F}, {0xC1, 0x85, 0x7F, 0x7F}},
      {{0x01, 0x8E, 0x7F, 0x02, 0x7F}, {0x01, 0x8E, 0x7F, 0x02, 0x7F}},
  };
  for (u32 i = 0; i < cases.size(); ++i) {
    f.set_u32(table + 4 * (i + 3), scripts + 0x20 * i);
    f.set_bytes(scripts + 0x20 * i, cases[i].stored);
    call(kEmpty, {kFp});
    call(kAppendStored, {kFp, i + 3});
    std::vector<u8> got;
    for (u32 a = kBuffer; a < u32_at(kWrite); ++a) got.push_back(u8_at(a));
    EXPECT_EQ(got, cases[i].appended) << "case " << i;
  }
}

TEST_F(CmdScriptFixture, TheFullBufferAssertsAndTheResetClearsThePad) {
  call(kEmpty, {kFp});
  // Byte k holds the value k, which lets the check after the reset recognise old contents.
  for (u32 k = 0; k < 256; ++k) call(kAppend1, {kFp, k});
  EXPECT_TRUE(f.calls().empty());
  EXPECT_EQ(u32_at(kWrite), kBuffer + 256);
  call(kAppend1, {kFp, 0x7F});
  const auto asserts = f.calls_to(kAssert);
  ASSERT_EQ(asserts.size(), 1u);
  EXPECT_EQ(asserts[0].arg(3), 0x803C5DC4u);
  EXPECT_EQ(asserts[0].arg(4), 501u);
  EXPECT_EQ(asserts[0].arg(5), 0x804D3B68u);
  EXPECT_EQ(f.calls_to(kReport).at(0).arg(3), 0x803C60E0u);

  // Nonzero values go into each field the reset must clear, so a skipped store would show.
  f.set_u32(kButtons, 0xFFFF);
  f.set_u32(kStickX, 0x01020304);
  f.set_u16(kFp + 0x1A90, 0x0506);
  f.set_u32(kCursor, kBuffer + 4);
  f.set_u32(kWait, 9);
  call(kReset, {kFp});
  EXPECT_EQ(u32_at(kButtons), 0u);
  EXPECT_EQ(u32_at(kStickX), 0u);
  EXPECT_EQ(rt::read16(cpu(), kFp + 0x1A90), 0u);
  EXPECT_EQ(u32_at(kCursor), 0u);
  EXPECT_EQ(u32_at(kWait), 0u);
  EXPECT_EQ(u32_at(kWrite), kBuffer);
  EXPECT_EQ(u8_at(kBuffer + 5), 5u);  // the bytes stay
}

TEST_F(CmdScriptFixture, ACursorOffTheBufferAsserts) {
  f.set_u32(kCursor, kBuffer + 256);
  f.set_u32(kWait, 1);
  // This byte lies just past the buffer, in the write position's first byte; as an end command it
  // stops the interpreter once the assertion stub has returned.
  f.set_u8(kBuffer + 256, 0x7F);
  run();
  const auto asserts = f.calls_to(kAssert);
  ASSERT_EQ(asserts.size(), 1u);
  // 36 identifies the interpreter's cursor check, as opposed to the 501 of a full buffer in the
  // appends.
  EXPECT_EQ(asserts[0].arg(4), 36u);
  EXPECT_EQ(f.calls_to(kReport).at(0).arg(3), 0x803C5DB0u);
}

}  // namespace
}  // namespace korv::game::ft_cmdscript_smoke
