// Colour scripts and rumble requests on the port fixture: a script that sets
// and fades colour A through the runner, a refused start, and the engine
// calls of a rumble request.
#include <gtest/gtest.h>

#include "game/testing/port_fixture.h"
#include "rt/access.h"
#include "sub8_call_sites.h"

namespace korv::game::lb_color_script_smoke_test {
namespace {

// Runs guest colour-script and rumble routines by loading argument registers, calling a routine by
// address and reading registers and guest memory back. The constructor plants the handler table
// the runner needs, and the script tests build their entries at kTable. The record at kRecord
// carries the script's state between calls, so a successful start must come before the first
// run().
constexpr u32 kRunner = 0x80014258;
constexpr u32 kStart = 0x800144C8;
constexpr u32 kCommandExecute = 0x80005B64;
constexpr u32 kHandlers = 0x803BA248;
constexpr u32 kRumbleAdd = 0x80378430;
constexpr u32 kRequest = 0x80014574;
constexpr u32 kScript = 0x80300000;
constexpr u32 kTable = 0x80301000;
constexpr u32 kRecord = 0x80302000;

class ColorScript : public ::testing::Test {
 protected:
  ColorScript() {
    fixture.register_unit("vantor/lb/lb_013B");
    fixture.stub(kCommandExecute, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 0; });
    const u32 handlers[] = {0x80013BB8, 0x800140F8, 0x80014014, 0x80013BB0};  // wait, fade A, set A, end
    for (u32 k = 0; k < 4; ++k) fixture.set_u32(kHandlers + 4 * k, handlers[k]);
    sub8::plant_calls(fixture.cpu(), {kRunner, {kCommandExecute, sub8::kThroughPointer, sub8::kThroughPointer}});
  }
  // Steps the runner once on kRecord. r3 is both an argument and the result, so it is set again
  // before each call.
  u32 run() {
    fixture.cpu().regs.gpr[3] = 0;
    fixture.cpu().regs.gpr[4] = kRecord;
    fixture.cpu().regs.gpr[5] = 0;
    fixture.call(kRunner);
    return fixture.cpu().regs.gpr[3];
  }
  testing::PortFixture fixture;
};

TEST_F(ColorScript, FadeOverTenFramesReachesFullByte) {
  // The top six bits hold the opcode: 12 sets colour A to 0, 11 fades it towards 0xFF000000 over
  // 10 frames, 10 waits 100.
  const u32 words[] = {12u << 26, 0, (11u << 26) | 10, 0xFF000000, (10u << 26) | 100};
  for (u32 i = 0; i < 5; ++i) fixture.set_u32(kScript + 4 * i, words[i]);
  fixture.set_u32(kTable, kScript);
  fixture.set_u8(kTable + 4, 1);
  fixture.cpu().regs.gpr[3] = kRecord;
  fixture.cpu().regs.gpr[4] = kTable;
  fixture.cpu().regs.gpr[5] = 0;
  fixture.cpu().regs.gpr[6] = 0;
  fixture.call(kStart);
  ASSERT_EQ(fixture.cpu().regs.gpr[3], 1u);
  // The channel gains 255 / 10 = 25.5 a frame and the fraction is cut, not rounded: 76.5 gives 76.
  const u8 expected[] = {25, 51, 76, 102, 127, 153, 178, 204, 229, 255};
  for (const u8 byte : expected) {
    EXPECT_EQ(run(), 0u);
    EXPECT_EQ(rt::read8(fixture.cpu(), kRecord + 0x2C), byte);
  }
  EXPECT_EQ(rt::read8(fixture.cpu(), kRecord + 0x2D), 0);
}

TEST_F(ColorScript, LowerPriorityStartIsRefused) {
  fixture.set_u8(kTable + 4, 5);
  fixture.set_u8(kTable + 12, 4);
  // Entries are 8 bytes with the priority at +4. The record names entry 0 (priority 5) as current,
  // so entry 1 (priority 4) is turned away without a store.
  fixture.set_u32(kRecord + 0x28, 0);
  fixture.cpu().regs.gpr[3] = kRecord;
  fixture.cpu().regs.gpr[4] = kTable;
  fixture.cpu().regs.gpr[5] = 1;
  EXPECT_TRUE(fixture.call(kStart).empty());
  EXPECT_EQ(fixture.cpu().regs.gpr[3], 0u);
}

TEST_F(ColorScript, RumbleRequestOfDurationZeroPlaysThePatternOnce) {
  fixture.stub(kRumbleAdd);
  fixture.set_u32(0x804D63C0, kTable);
  // Index 2 selects the 8-byte entry at +16: the pattern pointer, then its priority byte at +20.
  fixture.set_u32(kTable + 16, 0x80305000);
  fixture.set_u8(kTable + 20, 7);
  rt::Regs& r = fixture.cpu().regs;
  r.gpr[3] = 0x102;
  r.gpr[4] = 0xABCD;
  r.gpr[5] = 2;
  r.gpr[6] = 0;
  fixture.call(kRequest);
  const auto calls = fixture.calls_to(kRumbleAdd);
  ASSERT_EQ(calls.size(), 1u);
  // Only the low byte of 0x102 is passed on, and duration 0 becomes -2.
  EXPECT_EQ(calls[0].arg(3), 2u);
  EXPECT_EQ(calls[0].arg(4), 0xABCDu);
  EXPECT_EQ(calls[0].arg(5), 0xFFFFFFFEu);
  EXPECT_EQ(calls[0].arg(6), 7u);
  EXPECT_EQ(calls[0].arg(7), 0x80305000u);
}

}  // namespace
}  // namespace korv::game::lb_color_script_smoke_test
