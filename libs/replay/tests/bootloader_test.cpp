// The host's code applier: the lines in low memory, word writes, inserts
// that guest code then runs through, and the refusals, which write nothing.
#include <gtest/gtest.h>

#include <memory>

#include "mem/journal.h"
#include "ppc/interp.h"
#include "replay/bootloader.h"
#include "rt/access.h"
#include "rt/dispatch.h"
#include "testing/fatal_text.h"

namespace korv::replay {
namespace {

// Applies patch codes to a fresh guest CPU and checks memory, the returned address and what
// patched code computes. The fixture places a two-instruction function at kFunction, and run()
// interprets it and hands back r3, so an insert shows up as a changed result. The refusal test
// wraps each call in a write log, to show that a fatal error comes before the first write.
constexpr u32 kFunction = 0x80010000;
constexpr u32 kLiR3_1 = 0x38600001, kLiR3_7 = 0x38600007, kAddiR3_R3_2 = 0x38630002, kBlr = 0x4E800020;

// Each test gets its own CPU and memory, so codes applied in one test cannot reach another.
class ApplyCodes : public ::testing::Test {
 protected:
  ApplyCodes() : cpu_(rt::new_cpu()) {
    ppc::install_interpreter(*cpu_);
    // li r3, 1; blr
    rt::write32(*cpu_, kFunction, kLiR3_1);
    rt::write32(*cpu_, kFunction + 4, kBlr);
    // r1 is the stack pointer in the PowerPC calling convention, so it has to point into guest
    // RAM.
    cpu_->regs.gpr[1] = 0x80300000;
  }
  u32 run() {
    rt::interpret(*cpu_, kFunction);
    return cpu_->regs.gpr[3];
  }

  std::unique_ptr<rt::Cpu> cpu_;
};

TEST_F(ApplyCodes, WritesTheLinesAndAppliesEachCode) {
  // An insert's second word counts data lines of two words each: 2 lines here, hence four data
  // words. Its first word is 0xC2000000 with the low 25 address bits, 0xC2010000 for kFunction.
  const PatchCode codes[] = {
      {0x04001000, 0x12345678, {}, true},
      {0x04001004, 0x11111111, {}, false},
      // Runs li r3, 7 and addi r3, r3, 2 in place of the function's li r3, 1.
      {0xC2000000 | (kFunction & 0x01FFFFFF), 2, {kLiR3_7, kAddiR3_R3_2, 0x60000000, 0}, true},
  };
  EXPECT_EQ(run(), 1u);
  // The result is the address just past the written lines: 8 bytes for the plain write, 8 + 16 for
  // the insert, none for the disabled code.
  EXPECT_EQ(apply_codes(*cpu_, codes, kBootloaderLines), kBootloaderLines + 8 + 24);
  EXPECT_EQ(rt::read32(*cpu_, 0x80001000), 0x12345678u);
  EXPECT_EQ(rt::read32(*cpu_, 0x80001004), 0u);
  // The enabled codes' lines, one after another.
  EXPECT_EQ(rt::read32(*cpu_, kBootloaderLines), 0x04001000u);
  EXPECT_EQ(rt::read32(*cpu_, kBootloaderLines + 8), 0xC2010000u);
  EXPECT_EQ(rt::read32(*cpu_, kBootloaderLines + 16), kLiR3_7);
  EXPECT_EQ(run(), 9u);
}

TEST_F(ApplyCodes, RefusesWhatItCannotApplyAndWritesNothing) {
  // The type is the top byte without its lowest bit, which belongs to the address: 0x01001000 is
  // reported as type 00, and 0x057FFFFE is a type 04 write to 0x817FFFFE, whose four bytes would
  // pass 0x81800000.
  const struct {
    PatchCode code;
    u32 lines_at;
    const char* error;
  } cases[] = {
      {{0x06001000, 4, {0x41424344, 0}, true}, kBootloaderLines, "unsupported patch code type 06 at 06001000"},
      {{0x01001000, 0xFF, {}, true}, kBootloaderLines, "unsupported patch code type 00 at 01001000"},
      {{0xC0001000, 1, {kBlr, 0}, true}, kBootloaderLines, "unsupported patch code type C0 at C0001000"},
      {{0x057FFFFE, 1, {}, true}, kBootloaderLines, "patch code 057FFFFE writes outside guest RAM"},
      {{0xC2001000, 0, {}, true}, kBootloaderLines, "patch code C2001000 is an insert of no lines"},
      {{0x04001000, 1, {}, true}, 0x817FFFFC, "patch code lines from 0x817ffffc run past guest RAM"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.error);
    // A valid code goes first, so an applier that wrote each code as it checked it would leave an
    // entry in the log.
    const PatchCode codes[] = {{0x04002000, 1, {}, true}, c.code};
    mem::begin_write_log(cpu_->memory);
    EXPECT_EQ(korv::testing::fatal_text_of([&] { apply_codes(*cpu_, codes, c.lines_at); }), c.error);
    EXPECT_TRUE(mem::end_write_log(cpu_->memory).empty());
  }
}

}  // namespace
}  // namespace korv::replay
