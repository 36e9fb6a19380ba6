// The victim's copy of a hit's record in lockstep against guest code written
// from its steps, in both floating-point modes: the percent conversion at
// its limits, the cleared record, the flag bits and the threshold compare
// with NaNs, and the attacker's recorded bit.
#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <vector>

#include <fmt/format.h>

#include "msl_math_fixture.h"
#include "ppc/fp_bits.h"
#include "rt/access.h"
#include "sub23c_lockstep.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_sub23c_victim_copy();
const korv::testing::GuestCode& guest_code_sub23c_magnify();
const korv::testing::GuestCode& guest_code_sub23c_common_data();
const korv::testing::GuestCode& guest_code_sub23c_counts_for_bit140();

namespace korv::game::sub23c {
namespace {

constexpr u32 kVictimCopy = 0x80037F00;
constexpr u32 kMagnifyAnswer = 0x80481070, kCommonAnswer = 0x80481074, kCountsAnswer = 0x80481080;
constexpr u32 kCommon = 0x80682000;
constexpr u32 kAttacker = 0x80440000, kVictim = 0x80444000, kRecord = 0x80448000, kAttackerGObj = 0x80449000;

TEST(Sub23cVictimCopyLockstep, TheCopyMatchesInBothModes) {
  const f32 nan = std::numeric_limits<f32>::quiet_NaN();
  const f32 inf = std::numeric_limits<f32>::infinity();
  struct Case {
    const char* what;
    // The defaults describe a hit where previous (1) differs from last_attacker (2) and before8
    // equals the threshold exactly, so the compare is tested at equality unless a case changes it.
    bool attacker = true, record = true;
    f32 percent = 42.75f;
    u8 h16 = 0x80, h17 = 0x07;
    u32 behind = 1, previous = 1, last_attacker = 2;
    f32 before8 = 5.0f, threshold = 5.0f;
    u8 use_before = 0x02;
    u32 magnify = 0, state = 0, counts = 1, holder = 0;
  };
  // 2^31 is one more than the largest signed 32-bit integer, while -2^31 is the smallest and still
  // fits. Floats of that size are 256 apart, so -2147483904 is the first one below it. A plain C++
  // cast is undefined for the values that do not fit, for infinity and for NaN. The flag cases use
  // complements: 0xFD is every bit but 0x02, and 0xFE every bit but 0x01. The magnify answer 0x100
  // is nonzero with a zero low byte, so testing only that byte would miss it.
  const std::vector<Case> cases{
      {.what = "every step"},
      {.what = "percent -0.5", .percent = -0.5f},
      {.what = "percent 2^31", .percent = 2147483648.0f},
      {.what = "percent -2^31", .percent = -2147483648.0f},
      {.what = "percent below -2^31", .percent = -2147483904.0f},
      {.what = "percent infinite", .percent = inf},
      {.what = "percent NaN", .percent = nan},
      {.what = "a NaN threshold", .threshold = nan},
      {.what = "a NaN previous value", .before8 = nan},
      {.what = "below the threshold", .before8 = 4.999f},
      {.what = "previous value unused", .use_before = 0xFD},
      {.what = "same last attacker", .previous = 2},
      {.what = "behind's other bits", .behind = 0xFE},
      {.what = "magnified in state 253", .magnify = 0x100, .state = 253},
      {.what = "the holder is the attacker", .holder = kAttackerGObj},
      {.what = "another holder", .holder = 0x80123450},
      {.what = "not counted for bit 140", .counts = 0},
      {.what = "all the record's bits", .h16 = 0xFF, .h17 = 0xFF},
      {.what = "no attacker", .attacker = false, .h17 = 0xF8},
      {.what = "no record, no attacker", .attacker = false, .record = false, .magnify = 1, .state = 253},
  };
  const rt::FnEntry port = port_of("vantor/pl/pltrick", kVictimCopy);
  for (const u8 mode : {ppc::kConsoleSemantics, ppc::kHostSemantics}) {
    msl_tests::FpModeScope scope(mode);
    for (const Case& c : cases) {
      SCOPED_TRACE(fmt::format("{} in mode {}", c.what, mode));
      game::testing::LockstepBench b;
      b.load(guest_code_sub23c_victim_copy());
      b.load(guest_code_sub23c_magnify());
      b.load(guest_code_sub23c_common_data());
      b.load(guest_code_sub23c_counts_for_bit140());
      b.register_port(kVictimCopy, port.host, port.kind);
      rt::Cpu& cpu = b.cpu();
      for (u32 r = 27; r < 32; ++r) cpu.regs.gpr[r] = 0x1000 * r + 5;
      rt::write32(cpu, kMagnifyAnswer, c.magnify);
      rt::write32(cpu, kCommonAnswer, kCommon);
      rt::write32(cpu, kCountsAnswer, c.counts);
      rt::write32(cpu, kCommon + 20, std::bit_cast<u32>(c.threshold));
      rt::write32(cpu, kAttacker, kAttackerGObj);
      rt::write8(cpu, kVictim + 0x0C, 3);
      rt::write32(cpu, kVictim + 0x10, c.state);
      rt::write32(cpu, kVictim + 0x1830, std::bit_cast<u32>(c.percent));
      rt::write32(cpu, kVictim + 0x18C4, c.last_attacker);
      rt::write32(cpu, kVictim + 0x1A58, c.holder);
      rt::write8(cpu, kVictim + 0x221C, c.use_before);
      // The victim's 20 bytes start as 0xC0 to 0xD3, all nonzero and different, so a byte that is
      // left alone can be told from one that is cleared or copied.
      for (u32 i = 0; i < 20; ++i) rt::write8(cpu, kVictim + 0x18D8 + i, u8(0xC0 + i));
      // This lies 8 bytes into the block just filled (0x18D8 + 8), so it has to come after the
      // loop or the pattern would overwrite it.
      rt::write32(cpu, kVictim + 0x18E0, std::bit_cast<u32>(c.before8));
      rt::write8(cpu, kVictim + 0x18D7, 57);
      // The record is 20 bytes as well: sixteen patterned bytes, the two flag bytes and a
      // halfword.
      for (u32 i = 0; i < 16; ++i) rt::write8(cpu, kRecord + i, u8(0x30 + i));
      rt::write8(cpu, kRecord + 16, c.h16);
      rt::write8(cpu, kRecord + 17, c.h17);
      rt::write16(cpu, kRecord + 18, 0x1234);
      // A missing attacker or record is passed as a null pointer; its memory is still filled in,
      // but no argument leads to it.
      cpu.regs.gpr[3] = c.attacker ? kAttacker : 0;
      cpu.regs.gpr[4] = kVictim;
      cpu.regs.gpr[5] = c.record ? kRecord : 0;
      cpu.regs.gpr[6] = c.behind;
      cpu.regs.gpr[7] = c.previous;
      expect_clean(b.check(kVictimCopy));
      // 3 is the byte written at victim + 0x0C above.
      EXPECT_EQ(rt::read32(cpu, 0x80481064), 3u) << "the magnifier of the victim's slot";
      if (c.attacker) {
        EXPECT_EQ(rt::read32(cpu, 0x80481078), kAttackerGObj);
        // 57 is the byte at victim + 0x18D7, just before the 20-byte block.
        EXPECT_EQ(rt::read32(cpu, 0x8048107C), 57u);
      }
    }
  }
}

}  // namespace
}  // namespace korv::game::sub23c
