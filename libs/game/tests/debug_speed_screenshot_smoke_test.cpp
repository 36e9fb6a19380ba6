// The fast-speed toggle, the screenshot request and write, and the
// visual-effects step on the port fixture.
#include <gtest/gtest.h>

#include "game/testing/port_fixture.h"
#include "game/shared/guest_calls.h"
#include "guest_branch.h"
#include "rt/access.h"

namespace korv::game::debug_speed_screenshot_smoke {
namespace {

// Drives the debug toggles with made-up button states and checks the flag words and the calls that
// follow. The speed and effects checks get their buttons from two stubs that answer with the
// fixture's down and pressed, while the screenshot check reads pad memory. A screenshot passes
// through shared words: the request sets kPending, and the take clears it, counts kNumber up and
// calls the host write. That last function is stubbed in the take's test and run for real in its
// own.
constexpr u32 kSetupSpeed = 0x802287C4, kCheckSpeed = 0x802287D8, kToggleSpeed = 0x80228820,
              kInitShot = 0x8022886C, kCheckShot = 0x8022887C, kTakeShot = 0x8022892C, kHostWrite = 0x802289F8,
              kCheckEffects = 0x8022873C;
constexpr u32 kDown = 0x8022558C, kPressed = 0x802255A4, kSetSpeed = 0x8016B274, kResetSpeed = 0x8016B2C8,
              kSprintf = 0x80323CF4, kStrncmp = 0x803258A8, kReport = 0x803456A8, kFlush = 0x8037639C,
              kLastDone = 0x803765A8, kAssert = 0x80388220, kWrite = 0x80393A5C, kHide = 0x802F3698,
              kShow = 0x802F36A4, kIsHidden = 0x802F36B0;
constexpr u32 kSpeed = 0x804D6B8C, kPending = 0x804D6B90, kNumber = 0x804D6B94, kEffects = 0x804D6B80,
              kVi = 0x804C1D80, kPads = 0x804C1FAC;

struct DebugToggles : ::testing::Test {
  testing::PortFixture f;
  u32 down = 0, pressed = 0;
  DebugToggles() {
    f.register_unit("vantor/db/dbscreenshot");
    f.register_unit("vantor/db/dbeffect");
    // The lambda reads the member when the stub is called, so a test changes the buttons by
    // assigning to down or pressed.
    f.stub(kDown, [this](rt::Cpu& cpu) { cpu.regs.gpr[3] = down; });
    f.stub(kPressed, [this](rt::Cpu& cpu) { cpu.regs.gpr[3] = pressed; });
    for (const u32 a : {kSetSpeed, kResetSpeed, kSprintf, kReport, kFlush, kAssert, kWrite, kHide, kShow}) f.stub(a);
  }
};

TEST_F(DebugToggles, FastSpeedFlipsOnAAndRight) {
  plant_calls(f, kCheckSpeed, {kDown, kPressed, kToggleSpeed});
  plant_calls(f, kToggleSpeed, {kSetSpeed, kResetSpeed});
  // The flag is the top bit and the 0x2A below it must survive: switching on gives 0x2A | 0x80 =
  // 0xAA, switching off gives 0x2A back.
  f.set_u8(kSpeed, 0x2A);
  down = 0x0100;
  pressed = 0x0002;
  f.cpu().regs.gpr[3] = 1;
  f.call(kCheckSpeed);
  EXPECT_EQ(rt::read8(f.cpu(), kSpeed), 0xAA);
  EXPECT_EQ(f.calls_to(kDown).at(0).arg(3), 1u);
  EXPECT_EQ(f.calls_to(kSetSpeed).at(0).farg(1), 5.0);
  f.call(kCheckSpeed);
  EXPECT_EQ(rt::read8(f.cpu(), kSpeed), 0x2A);
  EXPECT_EQ(f.calls_to(kResetSpeed).size(), 1u);
  // A is still held, but D-pad left in place of right must leave the flag alone.
  pressed = 0x0001;
  f.call(kCheckSpeed);
  EXPECT_EQ(rt::read8(f.cpu(), kSpeed), 0x2A);
  f.set_u8(kSpeed, 0xFF);
  f.call(kSetupSpeed);
  EXPECT_EQ(rt::read8(f.cpu(), kSpeed), 0x7F);
}

TEST_F(DebugToggles, ScreenshotIsAskedForAndWritten) {
  f.set_u32(kNumber, 9);
  f.set_u32(kPending, 5);
  f.call(kInitShot);
  EXPECT_EQ(rt::read32(f.cpu(), kNumber), 0u);
  EXPECT_EQ(rt::read32(f.cpu(), kPending), 0u);
  // A pad entry is 68 bytes, with the held buttons at its start and the new presses 8 bytes in.
  // The test uses port 2 and passes no port, so the check has to look past the first pad. Y is
  // held; D-pad down must not ask for a shot, and up must.
  f.set_u32(kPads + 68 * 2, 0x0800);
  f.set_u32(kPads + 68 * 2 + 8, 0x0004);
  f.call(kCheckShot);
  EXPECT_EQ(rt::read32(f.cpu(), kPending), 0u);
  f.set_u32(kPads + 68 * 2 + 8, 0x0008);
  f.call(kCheckShot);
  EXPECT_EQ(rt::read32(f.cpu(), kPending), 1u);

  plant_calls(f, kTakeShot, {kFlush, kLastDone, kReport, kAssert, kSprintf, kHostWrite});
  i32 last = 2;
  // last is captured by reference, so setting it to -1 further down changes the answer without a
  // new stub.
  f.stub(kLastDone, [&](rt::Cpu& cpu) { cpu.regs.gpr[3] = u32(last); });
  f.set_u32(kNumber, 7);
  f.set_u16(kVi + 4, 640);
  f.set_u16(kVi + 8, 480);
  f.set_u32(kVi + 0x58 + 96 * 2, 0x80600000);
  f.stub(kHostWrite);
  // With the condition bits all set beforehand, the float_args check below holds only if the code
  // clears the bit that tells a variadic callee to expect float arguments.
  f.cpu().regs.cr = 0xFFFFFFFF;
  f.call(kTakeShot);
  EXPECT_EQ(rt::read32(f.cpu(), kNumber), 8u);
  EXPECT_EQ(rt::read32(f.cpu(), kPending), 0u);
  const auto name = f.calls_to(kSprintf).at(0), write = f.calls_to(kHostWrite).at(0);
  // The name is built in the function's own stack frame, and the same pointer goes on to the host
  // write.
  EXPECT_EQ(name.arg(3), name.sp + 0x0C);
  EXPECT_EQ(name.arg(4), 0x803EADE8u);
  EXPECT_EQ(name.arg(5), 7u);
  EXPECT_FALSE(name.float_args());
  EXPECT_EQ(write.arg(3), name.arg(3));
  EXPECT_EQ(write.arg(4), 0x80600000u);
  // Two bytes for a pixel, 614400 in total.
  EXPECT_EQ(write.arg(5), 640u * 480u * 2u);
  EXPECT_TRUE(f.calls_to(kAssert).empty());

  // No framebuffer drawn yet: the message and the assertion, no file.
  f.clear_calls();
  last = -1;
  f.set_u32(kPending, 1);
  f.call(kTakeShot);
  EXPECT_EQ(f.calls_to(kReport).at(0).arg(3), 0x803EADC8u);
  // The kAssert stub returns, so the empty kSprintf log and the unchanged number are what show
  // that no file was begun.
  const auto fail = f.calls_to(kAssert).at(0);
  EXPECT_EQ(fail.arg(3), 0x803EADD8u);
  EXPECT_EQ(fail.arg(4), 61u);
  EXPECT_EQ(fail.arg(5), 0x804D4B00u);
  EXPECT_TRUE(f.calls_to(kSprintf).empty());
  EXPECT_EQ(rt::read32(f.cpu(), kNumber), 8u);

  f.clear_calls();
  f.set_u32(kPending, 0);
  f.call(kTakeShot);
  EXPECT_TRUE(f.calls().empty());
}

TEST_F(DebugToggles, HostWriteNeedsThePrefix) {
  u32 compared = 0;
  f.stub(kStrncmp, [&](rt::Cpu& cpu) { cpu.regs.gpr[3] = compared; });
  f.stub(kWrite, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 1234; });
  set_args(f.cpu(), {0x80700000, 0x80600000, 100});
  f.call(kHostWrite);
  EXPECT_EQ(f.cpu().regs.gpr[3], 1234u);
  const auto cmp = f.calls_to(kStrncmp).at(0), write = f.calls_to(kWrite).at(0);
  EXPECT_EQ(cmp.arg(4), 0x804D4B04u);
  EXPECT_EQ(cmp.arg(5), 4u);
  // The four compared characters are a prefix that is dropped from the name, hence the pointer 4
  // bytes on.
  EXPECT_EQ(write.arg(3), 0x80700004u);
  EXPECT_EQ(write.arg(4), 0x80600000u);
  EXPECT_EQ(write.arg(5), 100u);
  f.clear_calls();
  compared = 1;
  // r3 holds the last result by now, so the arguments have to be set again.
  set_args(f.cpu(), {0x80700000, 0x80600000, 100});
  f.call(kHostWrite);
  EXPECT_EQ(f.cpu().regs.gpr[3], 0xFFFFFFFFu);
  EXPECT_TRUE(f.calls_to(kWrite).empty());
}

TEST_F(DebugToggles, EffectsStepHidesAndShowsTheHud) {
  u32 hidden = 0;
  f.stub(kIsHidden, [&](rt::Cpu& cpu) { cpu.regs.gpr[3] = hidden; });
  down = 0x0400;
  pressed = 0x0004;
  f.set_u32(kEffects, 0);
  struct Step {
    u32 hidden, status, hides, shows;
  };
  // kEffects carries over from row to row, so their order counts. The steps to 1 and 3 hide the
  // display because it is showing, the step to 2 finds it hidden and makes no call, and the step
  // from 3 back to 0 shows it.
  for (const Step s : {Step{0, 1, 1, 0}, {1, 2, 0, 0}, {0, 3, 1, 0}, {1, 0, 0, 1}}) {
    hidden = s.hidden;
    f.clear_calls();
    f.call(kCheckEffects);
    EXPECT_EQ(rt::read32(f.cpu(), kEffects), s.status);
    EXPECT_EQ(f.calls_to(kHide).size(), s.hides) << s.status;
    EXPECT_EQ(f.calls_to(kShow).size(), s.shows) << s.status;
  }
  // D-pad down is still pressed, but with another button held the status must stay at 0.
  down = 0x0200;
  f.call(kCheckEffects);
  EXPECT_EQ(rt::read32(f.cpu(), kEffects), 0u);
}

}  // namespace
}  // namespace korv::game::debug_speed_screenshot_smoke
