// The text window's drawing in lockstep against guest code written from its
// steps, in both floating-point modes: cell sizes that truncate, overflow or
// are not numbers, positions at the halfword's bounds, empty and large grids,
// each flag, the cursor blink counter at its turning points, and the site of
// each rectangle.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <bit>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "game/testing/lockstep_bench.h"
#include "lockstep_expect.h"
#include "ppc/fp.h"
#include "rt/access.h"
#include "testing/guest_code.h"

// Declared before the namespace opens, so that the name means the function at global scope.
const korv::testing::GuestCode& guest_code_dev_text_draw();

namespace korv::game::dev_text_draw_lockstep_test {
namespace {
namespace dev_text_draw_lockstep {

constexpr u32 kDraw = 0x803022BC, kFontSetup = 0x80391A04, kDrawRectangle = 0x80391580, kDrawASCII = 0x80391664;
constexpr u32 kR2 = 0x804DF9E0;
constexpr u32 kWindow = 0x804A1FD8 + 52 * 3, kBuffer = 0x80A00000;

// The drawing callees' arguments are not in the guest tables, so the bench
// does not compare them: the stand-ins log them (with the colour each is
// handed), and both sides' halves of the log must agree.
std::vector<std::string>* drawing_log = nullptr;
// Floating-point arguments are logged as their 64-bit patterns, so that NaNs compare equal to
// themselves and -0 differs from 0. The link register tells which call site was used. The first
// letter of the name picks the extra fields: a rectangle has its colour address in r3 and four
// floats, a character has its colour address in r4.
void log_call(rt::Cpu& c, const char* name) {
  const auto f = [&](u32 n) { return std::bit_cast<u64>(c.regs.fpr[n].ps0); };
  std::string s = fmt::format("{} lr {:08X} r3 {:08X} f1 {:016X} f2 {:016X}", name, c.regs.lr, c.regs.gpr[3], f(1), f(2));
  if (name[0] == 'r') s += fmt::format(" colour {:08X} f3 {:016X} f4 {:016X}", rt::read32(c, c.regs.gpr[3]), f(3), f(4));
  if (name[0] == 'c') s += fmt::format(" r4 {:08X} colour {:08X}", c.regs.gpr[4], rt::read32(c, c.regs.gpr[4]));
  drawing_log->push_back(s);
}
void font(rt::Cpu& c) { log_call(c, "font"); }
void rectangle(rt::Cpu& c) { log_call(c, "rect"); }
void character(rt::Cpu& c) { log_call(c, "char"); }

struct Window {
  i16 x, y;
  u8 columns, rows, cx, cy, flags, byte39;
  f32 cw, ch;
};

struct DrawBench {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
  std::vector<std::string> log;
  DrawBench() {
    bench.load(guest_code_dev_text_draw());
    bench.register_unit("vantor/if/textdraw");
    bench.register_port(kFontSetup, font, rt::return_kind::none);
    bench.register_port(kDrawRectangle, rectangle, rt::return_kind::none);
    bench.register_port(kDrawASCII, character, rt::return_kind::none);
    // Points the shared pointer at this bench's log. A second bench alive at the same time would
    // take over the logging of the first.
    drawing_log = &log;
    rt::Cpu& c = bench.cpu();
    // As a double this is 2^52 + 2^31, the usual PowerPC constant for turning a signed integer
    // into floating point: it is subtracted from a double built out of the integer with its sign
    // bit flipped.
    rt::write64(c, kR2 + 0x7000, 0x4330000080000000ull);
    rt::write32(c, kR2 + 0x7008, std::bit_cast<u32>(8.0f));
    rt::write32(c, kR2 + 0x700C, std::bit_cast<u32>(4.0f));
    // Gives the callee-saved registers distinct values, r14 being 0xE007, so that one saved or
    // restored wrongly can be told from its neighbours.
    for (u32 r = 14; r < 32; ++r) c.regs.gpr[r] = 0x1000 * r + 7;
  }
  void check(const Window& w) {
    rt::Cpu& c = bench.cpu();
    rt::write16(c, kWindow, u16(w.x));
    rt::write16(c, kWindow + 2, u16(w.y));
    rt::write8(c, kWindow + 4, w.columns);
    rt::write8(c, kWindow + 5, w.rows);
    rt::write8(c, kWindow + 6, w.cx);
    rt::write8(c, kWindow + 7, w.cy);
    rt::write32(c, kWindow + 8, std::bit_cast<u32>(w.cw));
    rt::write32(c, kWindow + 12, std::bit_cast<u32>(w.ch));
    // Twenty different colour bytes, 0x30 to 0x69, so that the colour logged with a drawing call
    // shows which entry was picked.
    for (u32 i = 0; i < 20; ++i) rt::write8(c, kWindow + 16 + i, u8(0x30 + 3 * i));
    rt::write8(c, kWindow + 37, 7);
    rt::write8(c, kWindow + 38, w.flags);
    rt::write8(c, kWindow + 39, w.byte39);
    rt::write32(c, kWindow + 40, kBuffer);
    // Every third cell empty; the colour bits cycle.
    for (u32 i = 0; i < u32(w.columns) * w.rows; ++i) {
      rt::write8(c, kBuffer + 2 * i, i % 3 == 1 ? 0 : u8(0x41 + i % 50));
      // The product is cut to a byte whose top two bits run 0, 1, 2, 3 and round again: 0x00,
      // 0x47, 0x8E, 0xD5, 0x1C. The lower bits vary too.
      rt::write8(c, kBuffer + 2 * i + 1, u8(i * 0x47));
    }
    log.clear();
    // Both sides run inside this call and append to the same log, one after the other. It must be
    // empty beforehand, or the halves compared below would not line up.
    testing::expect_clean_check(bench, checked, "", kDraw, {kWindow});
    ASSERT_EQ(log.size() % 2, 0u);
    // Two empty halves would compare equal, so at least one drawing call is required.
    ASSERT_FALSE(log.empty());
    const std::vector<std::string> first(log.begin(), log.begin() + log.size() / 2);
    const std::vector<std::string> second(log.begin() + log.size() / 2, log.end());
    EXPECT_EQ(first, second);
  }
  // The log dies with the bench, so the shared pointer must not outlive it.
  ~DrawBench() { drawing_log = nullptr; }
};

// The floating-point mode is set outside the bench and lasts beyond it, so the destructor puts
// mode 0 back for the tests that follow.
struct DrawLockstep : ::testing::TestWithParam<u8> {
  DrawLockstep() { ppc::set_fp_mode(GetParam()); }
  ~DrawLockstep() override { ppc::set_fp_mode(0); }
};

TEST_P(DrawLockstep, CellSizesAndPositions) {
  const f32 nan = std::numeric_limits<f32>::quiet_NaN(), inf = std::numeric_limits<f32>::infinity();
  // Includes the smallest denormal (1e-45), a value near the largest float that overflows once
  // multiplied by a few columns, both zeros, both infinities, and a quiet and a signalling NaN
  // (0x7F800001).
  const f32 sizes[] = {10.0f, 7.5f, 12.5f, 0.3f, -3.25f, 1e30f, 3e38f, 1e-45f, 0.0f, -0.0f, inf, -inf, nan,
                       std::bit_cast<f32>(0x7F800001u)};
  for (const f32 cw : sizes) {
    for (const auto& [x, y] : {std::pair<i16, i16>{8, 30}, {0, 0}, {-32768, 32767}, {420, -5}}) {
      SCOPED_TRACE(fmt::format("cell {} at ({}, {})", cw, x, y));
      DrawBench t;
      // The odd size serves as the width here and as the height in the next check. The last byte
      // packs a counter of 12 above a two-bit colour slot of 1: 12 * 4 + 1 = 49.
      t.check({x, y, 3, 2, 1, 1, 0x10, 12 << 2 | 1, cw, 16.0f});
      t.check({x, y, 4, 3, 3, 2, 0x10, 12 << 2 | 2, 9.0f, cw});
    }
  }
}

TEST_P(DrawLockstep, GridsFlagsAndTheBlinkCounter) {
  struct Grid {
    u8 columns, rows, cx, cy;
  };
  // Besides ordinary grids: no columns, no rows, the cursor on the last cell of 60 by 12, and a
  // cursor at 255, 255, far outside its grid.
  const Grid grids[] = {{3, 2, 0, 0}, {0, 2, 0, 0}, {3, 0, 2, 0}, {60, 12, 59, 11}, {1, 1, 0, 0}, {18, 3, 255, 255}};
  const u8 flags[] = {0x10, 0x00, 0x50, 0x90, 0xF0, 0x2F, 0xFF};
  // Values on both sides of 8 and 16, and 63, the largest the six-bit counter holds.
  const u8 counters[] = {0, 7, 8, 9, 15, 16, 17, 40, 63};
  for (const Grid& g : grids) {
    for (const u8 f : flags) {
      for (const u8 n : counters) {
        SCOPED_TRACE(fmt::format("{} x {} flags {:#x} counter {}", g.columns, g.rows, f, n));
        DrawBench t;
        // Counter 63 with slot 3 packs to 255, which just fits the byte.
        t.check({20, 20, g.columns, g.rows, g.cx, g.cy, f, u8(n << 2 | (n & 3)), 12.0f, 16.0f});
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(FpModes, DrawLockstep, ::testing::Values(u8(0), u8(1)));

}  // namespace dev_text_draw_lockstep
}  // namespace
}  // namespace korv::game::dev_text_draw_lockstep_test
