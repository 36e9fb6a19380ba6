// logf: the game's constants for zero, infinities and NaNs, the stack slots
// of its finite path, and, with real tables, the logarithm (of |x| biased
// for a negative x).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>
#include <set>

#include <fmt/format.h>

#include "msl_math_fixture.h"
#include "ppc/fp_bits.h"

namespace korv::game::msl_tests {
namespace {

using testing::kStackTop;
using Stores = std::vector<std::string>;

// r1 while logf runs, as its frame is 40 bytes: a store's address less kFrame is its r1 offset.
// With the stack top at 0x81700000 this is 0x816FFFD8, where the back chain goes.
constexpr u32 kFrame = kStackTop - 40;

// Zeros and denormals of either sign give __float_huge negated (0xC49A5000 is kHuge with the sign
// bit set), +infinity gives __float_huge, -infinity gives __float_nan, and a NaN comes back with
// its own bits, even the signalling 0x7F800001.
TEST(MslMath, LogfOfZeroInfinitiesAndNaNsReturnsTheGameConstants) {
  constexpr u32 kHuge = 0x449A5000;  // 1234.5
  constexpr u32 kNan = 0x7FC0BEEF;
  struct Case {
    u32 x, expected;
  };
  const Case cases[] = {
      {0x00000000, 0xC49A5000}, {0x80000000, 0xC49A5000}, {0x00000001, 0xC49A5000},
      {0x807FFFFF, 0xC49A5000}, {0x7F800000, kHuge},      {0xFF800000, kNan},
      {0x7FC00001, 0x7FC00001}, {0xFFA00001, 0xFFA00001}, {0x7F800001, 0x7F800001},
  };
  for (const u8 mode : kBothModes) {
    for (const Case& c : cases) {
      SCOPED_TRACE(fmt::format("logf({:08X}) in fp mode {}", c.x, mode));
      const FpModeScope scope(mode);
      auto fixture = math_fixture({"MSL/math"});
      // Both globals get made-up values, so the result matches only if logf reads it from memory.
      fixture->set_u32(guest::__float_huge, kHuge);
      fixture->set_u32(guest::__float_nan, kNan);
      rt::Cpu& cpu = fixture->cpu();
      cpu.regs.fpr[1] = {ppc::double_of(widened(c.x)), -3.0};
      const Stores stores = testing::store_texts(fixture->call(guest::logf));
      EXPECT_EQ(hex64(ppc::bits_of(cpu.regs.fpr[1].ps0)), hex64(widened(c.expected)));
      EXPECT_EQ(cpu.regs.fpr[1].ps1, -3.0) << "only the first half of f1 is set";
      EXPECT_EQ(cpu.regs.gpr[1], kStackTop);
      // The whole log is compared: these paths end after the back chain and the single of x,
      // before a coefficient is copied.
      EXPECT_EQ(stores, (Stores{"816FFFD8: 81700000", fmt::format("816FFFE0: {:08X}", c.x)}));
    }
  }
}

// Offsets 24 and 28 hold x's mantissa under the exponent of 1.0, and F, that mantissa rounded to
// 1/128. For 0x00D5C3A7 they are 0x3FD5C3A7 and 0x3FD60000. When the mantissa is already a
// multiple of 1/128, as for 1.0 and -3.0, neither slot is written.
TEST(MslMath, LogfOfAFiniteNumberCopiesTheCoefficientsAndStoresItsMantissas) {
  struct Case {
    u32 x;
    std::map<u32, u32> slots;  // r1 offset -> the word it holds last
  };
  const u32 c0 = 0x3F400000, c1 = 0xBFA00000;
  const Case cases[] = {
      {0x3F800000, {{16, c0}, {20, c1}}},  // 1.0: the table alone
      {0xC0400000, {{16, c0}, {20, c1}}},  // -3.0: the table alone
      {0x3FC00001, {{16, c0}, {20, c1}, {24, 0x3FC00001}, {28, 0x3FC00000}}},
      {0x3FFF8001, {{16, c0}, {20, c1}, {24, 0x3FFF8001}, {28, 0x40000000}}},  // F rounded up: index 128
      {0x00D5C3A7, {{16, c0}, {20, c1}, {24, 0x3FD5C3A7}, {28, 0x3FD60000}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(fmt::format("logf({:08X})", c.x));
    auto fixture = math_fixture({"MSL/math"});
    fixture->set_u32(guest::MSL_Math_804DE1B0, c0);
    fixture->set_u32(guest::MSL_Math_804DE1B4, c1);
    rt::Cpu& cpu = fixture->cpu();
    cpu.regs.fpr[1].ps0 = ppc::double_of(widened(c.x));
    const mem::WriteLog log = fixture->call(guest::logf);
    ASSERT_GE(log.size(), 2u);
    EXPECT_EQ(testing::store_texts({log[0], log[1]}),
              (Stores{"816FFFD8: 81700000", fmt::format("816FFFE0: {:08X}", c.x)}));
    std::map<u32, u32> slots;
    for (std::size_t i = 2; i < log.size(); ++i) {
      const mem::WriteLogEntry& store = log[i];
      // Unsigned, so a store below the frame wraps to a huge offset and fails the check as well.
      const u32 offset = store.addr - kFrame;
      const bool listed = store.data.size() == 4 && std::set<u32>{8, 16, 20, 24, 28}.count(offset) != 0;
      EXPECT_TRUE(listed) << fmt::format("a store of {} bytes at {:08X}", store.data.size(), store.addr);
      // Guest words are big-endian. The size test also keeps the four indexes in range.
      if (store.data.size() == 4)
        slots[offset] = u32(store.data[0]) << 24 | u32(store.data[1]) << 16 | u32(store.data[2]) << 8 | store.data[3];
    }
    EXPECT_EQ(slots, c.slots);
    EXPECT_EQ(cpu.regs.gpr[1], kStackTop);
  }
}

TEST(MslMath, WithRealTablesLogfIsTheLogarithm) {
  struct Case {
    u32 x;
    f64 expected;
  };
  const f64 ln2 = std::numbers::ln2;
  // For a negative x the sign bit counts as 256 in the exponent, so the expected value is ln|x| +
  // 256 ln 2.
  const Case cases[] = {
      {0x40000000, ln2},
      {0x41200000, std::log(10.0)},
      {0x3E99999A, std::log(0.3)},
      {0x3F800000, 0.0},
      {0x0DA24260, std::log(1e-30)},
      {0x7F7FFFFF, std::log(3.4028234663852886e38)},
      {0x3FFF8001, std::log(0x3FFF8001 / 8388608.0 - 126.0)},  // index 128: F rounded up to 2
      {0xC0000000, 257 * ln2},                                 // -2: e = 128 + 129, ln F = 0
      {0xC0490FDB, 257 * ln2 + std::log(std::numbers::pi / 2)},
  };
  auto fixture = math_fixture({"MSL/math"});
  rt::Cpu& cpu = fixture->cpu();
  for (const Case& c : cases) {
    SCOPED_TRACE(fmt::format("logf({:08X})", c.x));
    cpu.regs.fpr[1].ps0 = ppc::double_of(widened(c.x));
    fixture->call(guest::logf);
    // The tolerance is absolute up to 1 and relative above it: 4e-7 for an expected 0, about 7e-5
    // for 257 ln 2.
    EXPECT_NEAR(cpu.regs.fpr[1].ps0, c.expected, 4e-7 * std::max(1.0, std::fabs(c.expected)));
  }
}

}  // namespace
}  // namespace korv::game::msl_tests
