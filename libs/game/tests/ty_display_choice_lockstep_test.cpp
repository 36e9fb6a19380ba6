// The trophy display's slot choice in lockstep against guest code written
// from its steps, in both floating-point modes: the random start, the held
// trophies wrapping at n, the fill path above 293 slots with refused draws,
// and the keys converted toward zero (NaN, saturation, negative fractions).
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <map>
#include <vector>

#include "both_fp_modes.h"
#include "game/testing/lockstep_bench.h"
#include "item_kind_lockstep_stand_ins.h"
#include "lockstep_expect.h"
#include "rt/access.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_ty_display_choice_lockstep();

namespace korv::game::ty_display_choice_lockstep_test {
namespace {

namespace lk = item_kind_lockstep;
namespace rk = rt::return_kind;

constexpr u32 kChoose = 0x80318B1C;
constexpr u32 kRandi = 0x80380580, kCopies = 0x803048C0, kFindEntry = 0x8031B9DC, kAttribute = 0x803060BC;
constexpr u32 kLayout = 0x80A40000;
constexpr u32 kTable = 0x80A60000;      // entry t at kTable + 16t, key t or -1
constexpr u32 kHeld = 0x80A62000;       // byte t: copies held
constexpr u32 kAttributes = 0x80A63000;  // double per trophy
constexpr u32 kDraws = 0x80A64000;      // word 0: next draw; then the draws in order

// The draws come in order from guest memory, each reduced into [0, r3).
void draw(rt::Cpu& c) {
  const u32 range = c.regs.gpr[3];
  const u32 next = rt::read32(c, kDraws);
  rt::write32(c, kDraws, next + 1);
  const u32 value = rt::read32(c, kDraws + 4 + 4 * (next % 1000)) % (range == 0 ? 1 : range);
  lk::stand_in<kRandi, 1>(c);
  c.regs.gpr[3] = value;
}
void copies(rt::Cpu& c) {
  const u32 t = c.regs.gpr[3];
  lk::stand_in<kCopies, 1>(c);
  c.regs.gpr[3] = rt::read8(c, kHeld + t);
}
void find_entry(rt::Cpu& c) {
  const u32 t = c.regs.gpr[3];
  lk::stand_in<kFindEntry, 1>(c);
  c.regs.gpr[3] = kTable + 16 * t;
}
void attribute(rt::Cpu& c) {
  const u32 t = c.regs.gpr[3];
  lk::stand_in<kAttribute, 2>(c);
  const f64 v = std::bit_cast<f64>(rt::read64(c, kAttributes + 8 * t));
  c.regs.fpr[1] = {v, v};
}

struct TyDisplayChoiceLockstep : ::testing::Test {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
  TyDisplayChoiceLockstep() {
    bench.load(guest_code_ty_display_choice_lockstep());
    bench.register_unit("vantor/ty/tydisplay");
    bench.register_port(kRandi, draw, rk::r3);
    bench.register_port(kCopies, copies, rk::r3);
    bench.register_port(kFindEntry, find_entry, rk::r3);
    bench.register_port(kAttribute, attribute, rk::f1);
    rt::write32(cpu(), 0x804D6F14, kLayout);
    const f64 odd[] = {-2.5, 2.99, std::numeric_limits<f64>::quiet_NaN(), 3e9, -3e9, -0.5, 2147483647.5, -2147483648.5};
    for (u32 t = 0; t < 300; ++t) {
      rt::write32(cpu(), kTable + 16 * t, t % 4 == 1 ? 0xFFFFFFFF : t);
      const f64 a = t % 3 == 0 ? odd[(t / 3) % 8] : f64(t % 17) * 1.75 - 9.0;
      rt::write64(cpu(), kAttributes + 8 * t, std::bit_cast<u64>(a));
    }
    u32 seed = 2024;
    for (u32 k = 0; k < 1000; ++k) {
      seed = seed * 1103515245 + 12345;
      rt::write32(cpu(), kDraws + 4 + 4 * k, seed >> 8);
    }
  }
  rt::Cpu& cpu() { return bench.cpu(); }
};

TEST_F(TyDisplayChoiceLockstep, HeldPathAndFillPath) {
  struct Case {
    const char* what;
    u32 n;
    u32 held_every;  // trophy t held when t % held_every == 0 (0: none)
  };
  const Case cases[] = {
      {"no slot", 0, 1},       {"one slot", 1, 3},       {"two slots", 2, 5},
      {"ten slots", 10, 7},    {"nothing held", 10, 0},  {"every trophy held", 40, 1},
      {"293 slots", 293, 2},   {"294 slots", 294, 2},    {"301 slots", 301, 1},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& c) {
    lk::clear_log(cpu());
    rt::write32(cpu(), kDraws, 0);
    for (u32 t = 0; t < 293; ++t) rt::write8(cpu(), kHeld + t, c.held_every && t % c.held_every == 0 ? 0x81 : 0);
    for (u32 k = 0; k < 301; ++k) {
      rt::write32(cpu(), kLayout + 0x14 + 8 * k, 0xAAAA0000 + k);
      rt::write32(cpu(), kLayout + 0x18 + 8 * k, 0xBBBB0000 + k);
    }
    for (u32 r = 25; r < 32; ++r) cpu().regs.gpr[r] = 0x01010101 * r;
    cpu().regs.fpscr = 0;
    testing::expect_clean_check(bench, checked, c.what, kChoose, {c.n});
  });
}

}  // namespace
}  // namespace korv::game::ty_display_choice_lockstep_test
