// Guest programs compiled for the console calling the services through the
// interpreter, so that the arguments sit where a real compiler puts them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "mem/memory.h"
#include "mem/range_copy.h"
#include "ppc/interp.h"
#include "rt/access.h"
#include "rt/bytes.h"
#include "rt/dispatch.h"
#include "sdk/guest_symbols.h"
#include "sdk/sdk.h"
#include "sdk_fixture.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_sdk_reports();
const korv::testing::GuestCode& guest_code_sdk_time_reads();

namespace korv::sdk {
namespace {

struct GuestCallsTest : ::testing::Test {
  explicit GuestCallsTest(std::vector<u8> image = testing::pattern_image(0x100000)) : image(std::move(image)) {
    sdk = sdk_install(cpu, testing::open_image(this->image), nullptr, nullptr);
    ppc::install_interpreter(cpu);
    testing::capture_console(*sdk, lines);
    load(guest_code_sdk_reports());
    load(guest_code_sdk_time_reads());
    cpu.regs.gpr[1] = testing::kStackTop;
  }
  void load(const korv::testing::GuestCode& code) {
    ASSERT_FALSE(rt::try_write_bytes(cpu, code.base, code.bytes));
  }

  std::vector<u8> image;
  std::unique_ptr<rt::Cpu> cpu_box = rt::new_cpu();
  rt::Cpu& cpu = *cpu_box;
  std::shared_ptr<Sdk> sdk;
  std::vector<std::string> lines;
};

TEST_F(GuestCallsTest, ReportFormatsWhatTheCompilerPassed) {
  cpu.regs.gpr[3] = guest_symbol_address("OSReport");
  rt::interpret(cpu, guest_code_sdk_reports().symbol("report_all"));
  const std::vector<std::string> expected = {
      "int -42 7 3000000000 beef BEEF 10 A|\n",
      "wide -5 18446744073709551615 123456789abcdef 9\n",
      "str ok ab    ab|cd   | (null)\n",
      "fixed 1.500000 2 4 0.12 -0.000000\n",
      "sci 1.250000e-3 1.500000E0 1.235e5 0.000000e0\n",
      "short 100 0.1 1000000000000000000000 -0 2.5\n",
      "odd inf -inf NaN 0.000000\n",
      "flags   -42|-0042|-42  |+7| 7|007|00000007|0xff|010|00000xff|00001234\n",
      "many 1 2 3 4 5 6 7 8\n",
      "mixed 1 2.000000 3 4.000000 5\n",
      "floats 1 2 3 4 5 6 7 8 9.5\n",
      "late 1 2 3 4 5 6 7 64\n",
      "no line end yet, now\n",
  };
  EXPECT_EQ(lines, expected);
}

// The guest starts a disc read, sleeps, and is woken by its own interrupt
// handler once the transfer is done.
TEST_F(GuestCallsTest, DiscReadSleepsUntilItsInterrupt) {
  constexpr u32 kLength = 0x1000;
  constexpr u32 kOffset = 0x20000;
  cpu.regs.gpr[3] = testing::kScratch;
  cpu.regs.gpr[4] = kLength;
  cpu.regs.gpr[5] = kOffset;
  cpu.regs.gpr[6] = guest_symbol_address("OSSleepThread");
  cpu.regs.gpr[7] = guest_symbol_address("OSWakeupThread");
  rt::interpret(cpu, guest_code_sdk_reports().symbol("read_disc"));
  EXPECT_EQ(cpu.regs.gpr[3], 21u);  // one disc interrupt
  std::vector<u8> landed(kLength);
  ASSERT_FALSE(mem::try_read_bytes(cpu.memory, testing::kScratch, landed));
  EXPECT_EQ(landed, std::vector<u8>(image.begin() + kOffset, image.begin() + kOffset + kLength));
  // The sleep ended at the transfer's tick; the handler's register reads and
  // the final status read came after it.
  EXPECT_GE(cpu.regs.timebase, 20'250u);
  EXPECT_LT(cpu.regs.timebase, 20'250u + 100);
  EXPECT_EQ(sdk->pending_interrupts, 0u);
}

TEST_F(GuestCallsTest, TimeMovesAtTimeBaseAndRegisterReads) {
  cpu.regs.timebase = 5000;
  cpu.regs.gpr[5] = 0xCC002000;
  rt::interpret(cpu, guest_code_sdk_time_reads().symbol("time_reads"));
  EXPECT_EQ(cpu.regs.gpr[3], 5000u);
  EXPECT_EQ(cpu.regs.gpr[4], 5000u + 16 + 3 * 8);
  EXPECT_EQ(cpu.regs.timebase, 5000u + 16 + 3 * 8 + 16);
}

}  // namespace
}  // namespace korv::sdk
