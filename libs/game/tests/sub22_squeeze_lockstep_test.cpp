// The two squeezes in lockstep against guest code written from their steps,
// in both floating-point modes: the half width and room in single steps,
// the saved box only while the squeezed flag is clear, the three vertical
// cases around a room of 3.0, crossed walls, signed zeros and NaNs.
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <limits>

#include <fmt/format.h>

#include "game/testing/lockstep_bench.h"
#include "ppc/fp_bits.h"
#include "rt/access.h"
#include "testing/guest_code.h"

// Declared at global scope, ahead of the namespaces; inside them it would name a different
// function and fail to link.
const korv::testing::GuestCode& guest_code_sub22_squeeze();

namespace korv::game::sub22_tests {
namespace {

constexpr u32 mpCollSqueezeHorizontal = 0x8004C864;
constexpr u32 mpCollSqueezeVertical = 0x8004C91C;
constexpr u32 kRecord = 0x80400000;
constexpr u32 kConstants = 0x80500000;

using Box = std::array<f32, 8>;  // top x, y, bottom x, y, right x, y, left x, y

// Here f1 and f2 are the two double-precision position arguments, r4 is the integer argument, and
// flags is the byte at 0x34 of the record, where bit 0x02 is the squeezed flag.
struct Case {
  const char* name;
  Box ecb;
  f64 f1, f2;
  u32 r4;
  u8 flags;
};

void run_cases(u32 fn, const Case* cases, std::size_t count) {
  for (u8 mode : {ppc::kConsoleSemantics, ppc::kHostSemantics}) {
    ppc::set_fp_mode(mode);
    for (std::size_t n = 0; n < count; ++n) {
      const Case& c = cases[n];
      SCOPED_TRACE(fmt::format("mode {}: {}", int(mode), c.name));
      game::testing::LockstepBench b;
      b.load(guest_code_sub22_squeeze());
      b.register_unit("vantor/mp/mpcoll");
      rt::Cpu& cpu = b.cpu();
      const f32 constants[] = {0.5f, 3.0f, 0.0f};
      for (u32 i = 0; i < 3; ++i) rt::write32(cpu, kConstants + 4 * i, std::bit_cast<u32>(constants[i]));
      // Gives each word of the record its own value just above 1.0, so that an access at a wrong
      // offset can show. The box and the flag byte must be written after this fill, or it would
      // overwrite them.
      for (u32 i = 0; i < 0x19C; i += 4) rt::write32(cpu, kRecord + i, 0x3F800000 + i);
      for (u32 i = 0; i < 8; ++i) rt::write32(cpu, kRecord + 0xA4 + 4 * i, std::bit_cast<u32>(c.ecb[i]));
      rt::write8(cpu, kRecord + 0x34, c.flags);
      cpu.regs.gpr[3] = kRecord;
      cpu.regs.gpr[4] = c.r4;
      cpu.regs.fpr[1].ps0 = c.f1;
      // The second slot differs from the first, so code that mixes up the two halves of the
      // register can be noticed.
      cpu.regs.fpr[1].ps1 = -7.0;
      cpu.regs.fpr[2].ps0 = c.f2;
      cpu.regs.fpr[2].ps1 = -9.0;
      const auto r = b.check(fn);
      // Without this, a run that compared nothing would pass with an empty mismatch list.
      EXPECT_GT(r.checks, 0u);
      EXPECT_EQ(r.uninitialized, 0u);
      EXPECT_TRUE(r.mismatches.empty()) << fmt::format("{}", fmt::join(r.mismatches, "\n"));
    }
  }
  // The mode outlasts the loop, so it is put back for the tests that follow.
  ppc::set_fp_mode(ppc::kConsoleSemantics);
}

const f32 kNan = std::numeric_limits<f32>::quiet_NaN();
const Box kBox{0.25f, 9.0f, -0.125f, 0.0f, 4.0f, 4.5f, -3.5f, 4.0f};

TEST(Sub22SqueezeLockstep, Horizontal) {
  // The first two rows use the same box and positions, but their flag bytes 0x84 and 0x86 differ
  // in bit 0x02, which decides whether the box is saved.
  const Case cases[] = {
      {"walls apart, flag clear", kBox, 12.0, 10.0, 1, 0x84},
      {"flag already set", kBox, 12.0, 10.0, 0, 0x86},
      {"odd widths", {0, 9, 0, 0, 4.1f, 4, -3.3f, 4}, 12.7000001, 10.1, 1, 0x04},
      {"zero half width", {0, 9, 0, 0, 1.0f, 4, -1.0f, 4}, 2.0, 0.0, 1, 0xFF},
      {"crossed walls", kBox, 2.0, 20.0, 1, 0x00},
      {"NaN position", kBox, f64(kNan), 10.0, 1, 0x00},
      {"NaN side point", {0, 9, 0, 0, kNan, 4, -3.5f, 4}, 12.0, 10.0, 1, 0x00},
      {"double positions", kBox, 12.000000000001, 9.999999999, 0, 0x7B},
  };
  run_cases(mpCollSqueezeHorizontal, cases, std::size(cases));
}

TEST(Sub22SqueezeLockstep, Vertical) {
  // With kBox, top y 9 and bottom y 0, the room is f1 + 9 - f2: 30 and 20 give 19, 14 and 20
  // exactly 3, and 13.5 and 20 only 2.5, which is a collapse. From 3 upward, r4 selects the
  // centred case (1) or the floor case (0).
  const Case cases[] = {
      {"centred", kBox, 30.0, 20.0, 1, 0x84},
      {"floor case", kBox, 30.0, 20.0, 0, 0x84},
      {"room exactly 3: centred", kBox, 14.0, 20.0, 1, 0x00},
      {"room exactly 3: floor", kBox, 14.0, 20.0, 0, 0x02},
      {"collapse: box height kept", kBox, 13.5, 20.0, 1, 0x04},
      {"collapse: ceiling term", {0, 2, 0, 0, 3, 1, -3, 1}, 17.5, 20.0, 0, 0x04},
      {"collapse: equal terms, signed zeros", {0, 0.0f, 0, -0.0f, 3, 1, -3, 1}, 20.0, 20.0, 1, 0x00},
      {"NaN room", kBox, f64(kNan), 20.0, 1, 0x00},
      {"NaN room, floor case", kBox, f64(kNan), 20.0, 0, 0x00},
      {"odd values", {0.1f, 7.3f, 0, 0.1f, 3, 2.2f, -3, 2.3f}, 25.7, 20.3, 1, 0xFB},
      {"double positions", kBox, 33.000000001, 19.99999999, 0, 0x7B},
  };
  run_cases(mpCollSqueezeVertical, cases, std::size(cases));
}

}  // namespace
}  // namespace korv::game::sub22_tests
