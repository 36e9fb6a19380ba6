// The trophy display's triangular arrangement in lockstep against guest code
// written from its steps, in both floating-point modes: counts from none to
// a hundred with and without the depth order, unusual, NaN and flat
// constants, signed keys with ties, models not made, every joint flag, and
// the registers the callees see (their stand-ins log them).
#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "both_fp_modes.h"
#include "game/testing/lockstep_bench.h"
#include "lockstep_expect.h"
#include "rt/access.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_ty_display_triangle_lockstep();

namespace korv::game::ty_display_triangle_lockstep_test {
namespace {

namespace rk = rt::return_kind;

constexpr u32 kArrange = 0x80319994;
constexpr u32 kLayout = 0x80A00000, kState = 0x80A02000, kTable = 0x80A02100;
constexpr u32 kGObjs = 0x80A10000, kJoints = 0x80A20000;
constexpr u32 kLog = 0x80A40000;  // next free offset, then the logged words

constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

const i32 kKeys[16] = {5, -7, 9, 9, 0, 3, -7, 12, 1, 0x7FFFFFFF, -0x7FFFFFFF - 1, 4, 9, 2, -1, 6};

void log_word(rt::Cpu& c, u32 w) {
  const u32 at = rt::read32(c, kLog);
  rt::write32(c, kLog + 4 + at, w);
  rt::write32(c, kLog, at + 4);
}
void log_held(rt::Cpu& c) {
  for (u32 r = 27; r < 32; ++r) log_word(c, c.regs.gpr[r]);
  log_word(c, std::bit_cast<u32>(f32(c.regs.fpr[31].ps0)));
}

void memzero(rt::Cpu& c) {
  for (u32 i = 0; i < c.regs.gpr[4]; ++i) rt::write8(c, c.regs.gpr[3] + i, 0);
}
void sort_call(rt::Cpu& c) {
  log_word(c, c.regs.gpr[3]);
  log_word(c, c.regs.gpr[4]);
  log_word(c, c.regs.gpr[5]);
}
void choose(rt::Cpu& c) {
  log_held(c);
  const i32 n = i32(c.regs.gpr[3]);
  for (i32 k = 0; k < n && k < 301; ++k) {
    rt::write32(c, kLayout + 0x14 + 8 * k, u32(100 + k));
    rt::write32(c, kLayout + 0x18 + 8 * k, u32(kKeys[k % 16]));
  }
}
// Trophies 100 + k; every seventh from the sixth makes no model.
void build(rt::Cpu& c) {
  log_held(c);
  const u32 k = c.regs.gpr[3] - 100;
  if (k % 7 == 5) {
    c.regs.gpr[3] = 0;
    return;
  }
  rt::write32(c, kGObjs + 0x40 * k + 0x28, kJoints + 0x100 * k);
  c.regs.gpr[3] = kGObjs + 0x40 * k;
}
void mark_dirty(rt::Cpu& c) { rt::write32(c, c.regs.gpr[3] + 0x14, rt::read32(c, c.regs.gpr[3] + 0x14) | 0x40); }

struct Constants {
  f32 o, lo, hi, d, dr, h;
};
constexpr Constants kUsual{0.5f, 100.f, -100.f, 2.f, 3.f, 1.f};
constexpr Constants kOdd{0.3f, 1e30f, -1e30f, 1.7f, -2.9f, 0.85f};
constexpr Constants kFlat{0.f, 100.f, -100.f, 2.f, 0.f, 1.f};
constexpr Constants kNaNOrigin{kNaN, 100.f, -100.f, 2.f, 3.f, 1.f};

struct Case {
  std::string what;
  i32 n;
  u32 v;
  Constants k;
};

struct TyDisplayTriangleLockstep : ::testing::Test {
  TyDisplayTriangleLockstep() {
    bench.load(guest_code_ty_display_triangle_lockstep());
    bench.register_unit("vantor/ty/tydisplay");
    bench.register_port(0x8000C160, memzero, rk::none);
    bench.register_port(0x8031830C, sort_call, rk::none);
    bench.register_port(0x80318714, sort_call, rk::none);
    bench.register_port(0x80318B1C, choose, rk::none);
    bench.register_port(0x8031BC54, build, rk::r3);
    bench.register_port(0x803732E8, mark_dirty, rk::none);
    rt::Cpu& c = bench.cpu();
    rt::write32(c, 0x804D6F10, kTable);
    rt::write32(c, 0x804D6F14, kLayout);
    rt::write32(c, 0x804D6F18, kState);
    rt::write64(c, 0x804DDFB8, 0x4330000080000000ull);
  }
  void check(const Case& k) {
    rt::Cpu& c = bench.cpu();
    const std::pair<u32, f32> constants[] = {{0x804DDF74, k.k.o},  {0x804DDF90, k.k.lo}, {0x804DDF94, k.k.hi},
                                             {0x804DDF98, k.k.d},  {0x804DDFC0, k.k.dr}, {0x804DDFC4, k.k.h}};
    for (const auto& [a, v] : constants) rt::write32(c, a, std::bit_cast<u32>(v));
    rt::write32(c, kState + 0x08, u32(k.n));
    rt::write32(c, kState + 0x78, 0x5A5A5A5A);
    rt::write32(c, kLayout, 3);
    for (u32 i = 0; i < 300; ++i) rt::write32(c, kTable + 4 * i, 0xDEAD0000 + i);
    const u32 flags[5] = {0, 0x40, 0x02000000, 0x00800040, 0x00800000};
    for (u32 i = 0; i < 110; ++i) {
      rt::write32(c, kJoints + 0x100 * i + 0x14, flags[i % 5]);
      rt::write32(c, kGObjs + 0x40 * i + 0x28, 0);
    }
    rt::write32(c, kLog, 0);
    for (u32 r = 27; r < 32; ++r) c.regs.gpr[r] = 0x01010101 * r;
    c.regs.fpr[31] = {-31.5, 31.25};
    c.regs.fpscr = 0;
    testing::expect_clean_check(bench, counts, k.what, kArrange, {k.v});
  }
  testing::LockstepBench bench;
  std::map<u32, u64> counts;
};

TEST_F(TyDisplayTriangleLockstep, SetsOutRowsOrdersAndPlacesOverAnyCount) {
  std::vector<Case> cases;
  for (const i32 n : {0, 1, 2, 3, 4, 6, 7, 10, 28, 100, -3})
    for (const u32 v : {0u, 1u, 0x80000000u})
      cases.push_back({"n = " + std::to_string(n) + ", r3 = " + std::to_string(v), n, v, kUsual});
  for (const i32 n : {2, 5, 13, 45}) {
    cases.push_back({"unusual constants, n = " + std::to_string(n), n, 1, kOdd});
    cases.push_back({"flat rows, n = " + std::to_string(n), n, 1, kFlat});
    cases.push_back({"NaN origin, n = " + std::to_string(n), n, 1, kNaNOrigin});
    cases.push_back({"unusual constants unordered, n = " + std::to_string(n), n, 0, kOdd});
  }
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) { check(k); });
}

}  // namespace
}  // namespace korv::game::ty_display_triangle_lockstep_test
