// The debug-menu engine's event delivery, window width and submenu opening in lockstep
// against guest code written from their steps, in both floating-point
// modes: the entry's and the current menu's callbacks through their
// pointer sites with every result, the width over the string counts its
// conversion gives, and the submenu's position over the
// edges of its single-precision arithmetic and truncation.
#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <map>

#include <fmt/format.h>

#include "game/testing/lockstep_bench.h"
#include "lockstep_expect.h"
#include "ppc/fp.h"
#include "rt/access.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_debug_menu_chain_code();

namespace korv::game::debug_menu_chain_lockstep_test {
namespace {
namespace debug_menu_chain_lockstep {

constexpr u32 kDeliver = 0x80302E00, kWidth = 0x80302EA4, kSubmenu = 0x80304210, kStrLen = 0x80301E44;
constexpr u32 kObjAlloc = 0x8037ABC8, kInit = 0x80303FD4;
constexpr u32 kCurrent = 0x804D6E44, kCurrentEntry = 0x804D6E48;
constexpr u32 kMagic = 0x804DF9E0 - 0x1EF8;
constexpr u32 kParent = 0x80A10000, kNew = 0x80A10040, kWindow = 0x80A20000, kEntry = 0x80A80000;
constexpr u32 kCallbacks = 0x80E00000;
constexpr u32 kAnswers = 0x80E10000;  // per callback stand-in, its result; then the pool's answer

u32 bits(f32 v) { return std::bit_cast<u32>(v); }

template <u32 N>
void callback(rt::Cpu& c) {
  c.regs.gpr[3] = rt::read32(c, kAnswers + 4 * N);
}
// A 0 in this answer word plays the exhausted pool, where no new menu can be had.
void obj_alloc(rt::Cpu& c) { c.regs.gpr[3] = rt::read32(c, kAnswers + 0x40); }
void strlen(rt::Cpu& c) {
  u32 n = 0;
  while (rt::read8(c, c.regs.gpr[3] + n) != 0) ++n;
  c.regs.gpr[3] = n;
}
// Keeps the position it was given, so that both runs' positions are compared as stores too.
void init(rt::Cpu& c) {
  rt::write32(c, kAnswers + 0x80, c.regs.gpr[7]);
  rt::write32(c, kAnswers + 0x84, c.regs.gpr[8]);
}

struct ChainBench {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
  ChainBench() {
    bench.load(guest_code_debug_menu_chain_code());
    bench.register_unit("vantor/if/textlib_1");
    bench.register_port(kObjAlloc, obj_alloc, rt::return_kind::r3);
    bench.register_port(kInit, init, rt::return_kind::none);
    bench.register_port(kStrLen, strlen, rt::return_kind::r3);
    bench.register_port(kCallbacks, callback<0>, rt::return_kind::r3);
    bench.register_port(kCallbacks + 0x10, callback<1>, rt::return_kind::r3);
    bench.register_port(kCallbacks + 0x20, callback<2>, rt::return_kind::r3);
    // This is the double 2^52 + 2^31, the bias PowerPC code commonly subtracts when it turns a
    // signed integer into floating point. It is read from memory, so it has to be in place before
    // a run.
    rt::write64(cpu(), kMagic, 0x4330000080000000ull);
    // These registers are callee-saved in the PowerPC ABI. A different value in each, 0xE007 in
    // r14 for instance, makes a swapped or lost one recognisable.
    for (u32 r = 14; r < 32; ++r) cpu().regs.gpr[r] = 0x1000 * r + 7;
  }
  rt::Cpu& cpu() { return bench.cpu(); }
};

// The floating-point mode is set before the test body builds its benches and would outlive the
// test, so the destructor puts 0 back to keep mode 1 from reaching later tests.
struct ChainLockstep : ::testing::TestWithParam<u8> {
  ChainLockstep() { ppc::set_fp_mode(GetParam()); }
  ~ChainLockstep() override { ppc::set_fp_mode(0); }
};

TEST_P(ChainLockstep, DeliveryThroughBothPointerSites) {
  // PowerPC indirect branches drop the low two address bits, so kCallbacks + 3 still reaches
  // callback<0> and, for the menu, kCallbacks + 0x21 reaches callback<2>. Zero covers an absent
  // callback at either site.
  for (const u32 entry_callback : {0u, kCallbacks, kCallbacks + 3}) {
    for (const u32 entry_result : {0u, 1u, 0x80000000u}) {
      for (const u32 current : {0u, kParent}) {
        for (const u32 menu_callback : {0u, kCallbacks + 0x10, kCallbacks + 0x21}) {
          SCOPED_TRACE(fmt::format("entry {:#x} result {:#x} current {:#x} menu {:#x}", entry_callback, entry_result,
                                   current, menu_callback));
          ChainBench t;
          rt::Cpu& c = t.cpu();
          rt::write32(c, kEntry + 4, entry_callback);
          rt::write32(c, kParent + 12, menu_callback);
          rt::write32(c, kCurrent, current);
          rt::write32(c, kCurrentEntry, 0x80BADBAD);
          rt::write32(c, kAnswers, entry_result);
          // callback<1> answers 0x11 and callback<2> answers 0, so the menu's result is seen both
          // nonzero and zero.
          rt::write32(c, kAnswers + 4, 0x11);
          rt::write32(c, kAnswers + 8, 0);
          for (const u32 event : {0u, 5u}) testing::expect_clean_check(t.bench, t.checked, "", kDeliver, {kEntry, event});
        }
      }
    }
  }
}

// Width and height are kept as raw bits so that NaN and subnormal patterns reach guest memory
// unchanged. The offsets dx and dy are signed values carried as u32, since that is how they go
// into registers.
struct Position {
  i16 x, y;
  u8 columns, cursor;
  u32 width, height;  // bits of the singles
  u32 dx, dy;
};

TEST_P(ChainLockstep, TheSubmenusPosition) {
  const u32 nan = bits(std::numeric_limits<f32>::quiet_NaN());
  const u32 inf = bits(std::numeric_limits<f32>::infinity());
  const u32 tiny = 0x00400000;  // a subnormal single
  // In the last row 255 * 32896.00390625 is 8388480.99609375. Singles of that size are 0.5 apart,
  // so a product rounded on its own would be 8388481 and leave 1 after the addition, where a
  // single rounding leaves 0.996, which truncates to 0.
  const Position cases[] = {
      {10, 10, 12, 3, bits(10.0f), bits(17.0f), u32(-60), 0},
      {-20, 300, 5, 0, bits(8.5f), bits(16.0f), 3, u32(-7)},
      {0, 0, 1, 1, bits(0.75f), bits(2.5f), u32(-2), u32(-5)},
      {10, 0, 3, 0, nan, bits(17.0f), 0, 0},
      {10, 5, 200, 0, bits(1e30f), bits(17.0f), 0, 0},
      {0, 7, 4, 255, bits(10.0f), bits(-1e30f), 0, 0},
      {32767, -32768, 255, 255, bits(1.0f), bits(1.0f), 0x7FFFFFFF, 0x80000000},
      {1, 1, 3, 7, bits(1.0f + 0x1p-23f), bits(1.0f + 0x1p-23f), 0x01000001, 0x00FFFFFF},
      {0, 0, 9, 9, tiny, tiny, 0, 0},
      {0, 0, 2, 2, inf, inf, u32(-1), u32(-1)},
      {0, 0, 0, 0, inf, inf, 0, 0},
      {0, 0, 2, 3, bits(-0.4f), bits(-0.3f), 0, 0},
      // The row's multiply and add are one rounding: 8388480.996 - 8388480 keeps its fraction.
      {0, 0, 2, 255, bits(1.0f), bits(32896.00390625f), 0, u32(-8388480)},
  };
  for (const Position& p : cases) {
    SCOPED_TRACE(fmt::format("x {} y {} columns {} cursor {} width {:#x} height {:#x} dx {:#x} dy {:#x}", p.x, p.y,
                             p.columns, p.cursor, p.width, p.height, p.dx, p.dy));
    ChainBench t;
    rt::Cpu& c = t.cpu();
    rt::write16(c, kWindow, u16(p.x));
    rt::write16(c, kWindow + 2, u16(p.y));
    rt::write8(c, kWindow + 4, p.columns);
    rt::write32(c, kWindow + 8, p.width);
    rt::write32(c, kWindow + 12, p.height);
    rt::write8(c, kParent, p.cursor);
    // This byte and the one at kNew + 1 start with bits set, so bits that get cleared show up as
    // well as bits that get added.
    rt::write8(c, kParent + 1, 0x45);
    rt::write32(c, kParent + 4, kWindow);
    rt::write32(c, kParent + 16, 0x80A00100);
    rt::write8(c, kNew + 1, 0x81);
    rt::write32(c, kAnswers + 0x40, kNew);
    EXPECT_EQ(testing::expect_clean_check(t.bench, t.checked, "", kSubmenu, {kParent, kEntry, 0x5555, p.dx, p.dy}), kNew);
  }
  // A fresh bench keeps the last case's memory out of the empty-pool check, where the pool's 0 has
  // to come back as the result.
  ChainBench none;
  rt::write32(none.cpu(), kAnswers + 0x40, 0);
  EXPECT_EQ(testing::expect_clean_check(none.bench, none.checked, "", kSubmenu, {kParent, kEntry, 0, 0, 0}), 0u);
}

// The width over string counts converted from `max`: NaN, negatives,
// fractions, saturation (a count past the strings reads the array on).
TEST_P(ChainLockstep, TheWindowWidth) {
  constexpr u32 kTexts = 0x80AC0000, kList = 0x80AC1000;
  // 2.0 and 2.9 both truncate to 2. 0x80000000 is -0.0 and 0x00000001 the smallest subnormal, and
  // both truncate to 0 just as 0.0 does.
  for (const u32 max : {bits(2.0f), bits(2.9f), bits(0.0f), bits(-3.0f), bits(std::numeric_limits<f32>::quiet_NaN()),
                        bits(-1e30f), 0x80000000u, 0x00000001u, bits(6.0f)}) {
    for (const u32 kind : {2u, 3u, 4u, 5u, 6u, 7u, 8u, 1u, 0u, 10u}) {
      SCOPED_TRACE(fmt::format("max {:#x} kind {}", max, kind));
      ChainBench t;
      rt::Cpu& c = t.cpu();
      const char* texts[] = {"abcde", "ab", "abcd", "x", "wxyz", "abcdefghijk", ""};
      for (u32 i = 0; i < 7; ++i) {
        const u32 at = kTexts + 0x20 * i;
        for (u32 k = 0; texts[i][k]; ++k) rt::write8(c, at + k, u8(texts[i][k]));
        rt::write8(c, at + u32(std::char_traits<char>::length(texts[i])), 0);
        // The list runs backwards through the texts: place 0 holds the empty string and place 1
        // the longest, with 11 characters, so the widest string depends on whether the count
        // reaches the second place.
        rt::write32(c, kList + 4 * i, kTexts + 0x20 * (6 - i));
      }
      // The kind under test comes third, so it is met after a kind 3 and a kind 1 entry and not on
      // a fresh start. The closing 9 is the one kind from 0 to 10 that the loop above leaves out.
      const u32 kinds[] = {3, 1, kind, 0, 9};
      for (u32 n = 0; n < 5; ++n) {
        const u32 e = kEntry + 32 * n;
        rt::write32(c, e, kinds[n]);
        rt::write32(c, e + 8, kTexts + 0x20 * n);
        rt::write32(c, e + 12, kList);
        rt::write32(c, e + 24, max);
      }
      testing::expect_clean_check(t.bench, t.checked, "", kWidth, {kEntry});
    }
  }
}

INSTANTIATE_TEST_SUITE_P(FpModes, ChainLockstep, ::testing::Values(u8(0), u8(1)));

}  // namespace debug_menu_chain_lockstep
}  // namespace
}  // namespace korv::game::debug_menu_chain_lockstep_test
