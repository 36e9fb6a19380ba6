// The pedestal scene's entry in lockstep against guest code written from its
// steps, in both floating-point modes: both languages, the missing data file
// and light set, each dirty-marking rule of the pedestal, and the start
// chance from the game's constants below, at and over the cap, with nothing
// missing, a negative missing count, a zero sum and a zero divisor.
#include <gtest/gtest.h>

#include <bit>
#include <map>

#include "both_fp_modes.h"
#include "game/testing/lockstep_bench.h"
#include "lockstep_expect.h"
#include "rt/access.h"
#include "testing/guest_code.h"

// Supplies the guest code that the port is compared with; it is defined outside this file.
const korv::testing::GuestCode& guest_code_ty_figupon_enter_lockstep();

namespace korv::game::ty_figupon_enter_lockstep_test {
namespace {

namespace rk = rt::return_kind;

constexpr u32 kOnEnter = 0x80317D80;
constexpr u32 kHeap = 0x80A00000, kJoint = 0x80A80000, kGObjs = 0x80A90000;
// Owned count, saved counter, language, class mask, archive, light set
// present, allocations and GObjs made so far.
constexpr u32 kAnswers = 0x80AF0000;

u32 answer(rt::Cpu& c, u32 k) { return rt::read32(c, kAnswers + 4 * k); }
// Hands out blocks 0x100 apart and counts them in answer word k: the first call returns base, the
// second base + 0x100. The requested size is ignored, which limits a record to 0x100 bytes.
void next_block(rt::Cpu& c, u32 k, u32 base) {
  const u32 n = answer(c, k);
  rt::write32(c, kAnswers + 4 * k, n + 1);
  c.regs.gpr[3] = base + 0x100 * n;
}
void mem_alloc(rt::Cpu& c) { next_block(c, 6, kHeap); }
void gobj_create(rt::Cpu& c) { next_block(c, 7, kGObjs); }
void owned(rt::Cpu& c) { c.regs.gpr[3] = answer(c, 0); }
void counter(rt::Cpu& c) { c.regs.gpr[3] = answer(c, 1); }
void japanese(rt::Cpu& c) { c.regs.gpr[3] = answer(c, 2); }
// Bit n of the mask enables class n, so 0x0A4 enables 2, 5 and 7. The & 31 keeps the shift defined
// for any class number.
void class_enabled(rt::Cpu& c) { c.regs.gpr[3] = (answer(c, 3) >> (c.regs.gpr[3] & 31)) & 1; }
void class_size(rt::Cpu& c) { c.regs.gpr[3] = 10 * c.regs.gpr[3]; }
void load_symbols(rt::Cpu& c) { c.regs.gpr[3] = answer(c, 4); }
// Returns 0 just for the light set's name, and just when the case has none. Other names get an
// address derived from the name pointer, so a lookup with the wrong name gives a different result.
void public_address(rt::Cpu& c) {
  c.regs.gpr[3] = c.regs.gpr[4] == 0x803FEEB8 && answer(c, 5) == 0 ? 0 : c.regs.gpr[4] + 0x1000;
}
void light_list(rt::Cpu& c) { c.regs.gpr[3] = 0x80AE0000; }
// One fixed joint, so the test can set its flags and translate before the entry loads it.
void load_joint(rt::Cpu& c) { c.regs.gpr[3] = kJoint; }
void nothing(rt::Cpu&) {}

void put(rt::Cpu& c, u32 a, f32 v) { rt::write32(c, a, std::bit_cast<u32>(v)); }

// The first six numbers fill the answer block in the order of its words. The flags go into the
// pedestal joint, and the divisor and cap into the game's constants.
struct Case {
  const char* what;
  u32 owned, counter, japanese, classes, archive, lights, flags;
  f32 divisor, cap;
};

TEST(TyFiguponEnterLockstep, EveryPathAndStartChance) {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
  bench.load(guest_code_ty_figupon_enter_lockstep());
  bench.register_unit("vantor/ty/tyfigupon");
  bench.register_port(0x8037F1E4, mem_alloc, rk::r3);
  bench.register_port(0x803901F0, gobj_create, rk::r3);
  bench.register_port(0x80314B54, owned, rk::r3);
  bench.register_port(0x801623D8, counter, rk::r3);
  bench.register_port(0x8000AE58, japanese, rk::r3);
  bench.register_port(0x80304B0C, class_enabled, rk::r3);
  bench.register_port(0x80304B94, class_size, rk::r3);
  bench.register_port(0x80016C64, load_symbols, rk::r3);
  bench.register_port(0x80380358, public_address, rk::r3);
  bench.register_port(0x80306EEC, light_list, rk::r3);
  bench.register_port(0x80370E44, load_joint, rk::r3);
  for (const u32 a : {0x8000C160u, 0x8031263Cu, 0x80305918u, 0x80317A60u, 0x803456A8u, 0x80345728u, 0x80390A70u,
                      0x8039069Cu, 0x80306D70u, 0x8031753Cu, 0x80314AA8u, 0x8036F8BCu, 0x80370928u, 0x80388220u,
                      0x803732E8u, 0x80390B68u, 0x80371D9Cu, 0x803153ECu, 0x80377CE8u})
    bench.register_port(a, nothing, rk::none);
  rt::Cpu& c = bench.cpu();
  rt::write8(c, 0x804D784A, 0x0B);
  rt::write8(c, 0x804D7849, 0x0C);
  // The start chance of 7.25 lies above both caps used below, so the case with nothing missing
  // shows the at-cap value of 998.
  put(c, 0x804DDEA0, 7.25f);
  rt::write64(c, 0x804DDEA8, 0x4330000080000000ull);
  put(c, 0x804DDF08, 0.3f);
  put(c, 0x804DDED4, 998.0f);
  put(c, 0x804DDED8, 900.0f);
  // Classes 2 to 7 hold 20 + 30 + 40 + 50 + 60 + 70 = 270 trophies, so owning 270 leaves none
  // missing and owning 280 leaves -10. Mask 0x103 enables none of these classes: 30 owned gives
  // -30 missing and a sum of 0. With a divisor of 0, level 1 makes the bonus 0 / 0.
  const Case cases[] = {
      {"an ordinary start", 30, 25, 0, 0x1FF, 0x80900000, 1, 0, 200.0f, 0.9375f},
      {"Japanese, no unit", 30, 9, 1, 0x1FF, 0x80900000, 1, 0x40, 200.0f, 0.9375f},
      {"no light set", 269, 0xFFFFFFF6, 0, 0x1FF, 0x80900000, 0, 0x00800040, 200.0f, 0.9375f},
      {"no data file", 30, 25, 0, 0x1FF, 0, 1, 0x02000000, 200.0f, 0.9375f},
      {"nothing missing", 270, 25, 0, 0x1FF, 0x80900000, 1, 0, 200.0f, 0.9375f},
      {"a share at the cap", 0, 25, 0, 0x1FF, 0x80900000, 1, 0, 200.0f, 1.0f},
      {"a negative missing count", 280, 25, 0, 0x1FF, 0x80900000, 1, 0, 200.0f, 0.9375f},
      {"a zero sum", 30, 25, 0, 0x103, 0x80900000, 1, 0, 200.0f, 0.9375f},
      {"a zero divisor", 30, 25, 0, 0x1FF, 0x80900000, 1, 0, 0.0f, 0.9375f},
      {"an odd share", 17, 25, 0, 0x0A4, 0x80900000, 1, 0, 3.0f, 0.5f},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    // The two trailing zeros restart the block counters, so each case allocates from the same
    // first addresses.
    const u32 values[] = {k.owned, k.counter, k.japanese, k.classes, k.archive, k.lights, 0, 0};
    for (u32 i = 0; i < 8; ++i) rt::write32(c, kAnswers + 4 * i, values[i]);
    put(c, 0x804DDED0, k.divisor);
    put(c, 0x804DDEB0, k.cap);
    rt::write32(c, kJoint + 0x14, k.flags);
    put(c, kJoint + 0x40, -2.5f);
    // Gives the registers a callee must preserve a distinct pattern each, such as 0x0E0E0E0E in
    // r14, so that one lost or swapped would show.
    for (u32 r = 14; r < 32; ++r) c.regs.gpr[r] = 0x01010101 * r;
    // Clears rounding mode and sticky exception bits, which would otherwise carry over from the
    // case before.
    c.regs.fpscr = 0;
    testing::expect_clean_check(bench, checked, k.what, kOnEnter, {0x5C});
  });
}

}  // namespace
}  // namespace korv::game::ty_figupon_enter_lockstep_test
