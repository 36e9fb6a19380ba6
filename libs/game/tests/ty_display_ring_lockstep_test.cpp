// The trophy display's ring arrangement in lockstep against guest code written
// from its steps, in both floating-point modes: regular and scattered rings,
// inward slides with the inline square root, early stops and touches, the
// scan window from slot 36 on, the sanity report, the bounds, the two orders
// with their sort calls, and the models placed at the next free position with
// one model not made. Every call returns to its guest site.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <map>
#include <vector>

#include "both_fp_modes.h"
#include "game/testing/lockstep_bench.h"
#include "item_kind_lockstep_stand_ins.h"
#include "ty_display_arrangement_stand_ins.h"
#include "lockstep_expect.h"
#include "rt/access.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_ty_display_ring_lockstep();

namespace korv::game::ty_display_ring_lockstep_test {
namespace {

namespace lk = item_kind_lockstep;
namespace rk = rt::return_kind;
namespace as = ty_display_arrangement_stand_ins;
using as::kBuild, as::kChoose, as::kChosen, as::kJoints, as::kLayout, as::kMemzero, as::kState;

constexpr u32 kRings = 0x80318CB4;
constexpr u32 kCosf = 0x80326240, kSinf = 0x803263D4, kRandf = 0x80380528;
constexpr u32 kRandi = 0x80380580, kAtan2f = 0x80022C30, kOSReport = 0x803456A8, kAssert = 0x80388220;
constexpr u32 kSortBySingle = 0x8031830C, kSortByInteger = 0x80318714, kDirty = 0x803732E8;
constexpr u32 kDraws = 0x80A64000;   // word 0: next draw; word 1: non-zero = no slide; then the draws

u32 bits(f32 v) { return std::bit_cast<u32>(v); }
f32 single_of(f64 v) { return f32(v); }

template <u32 Target>
void trig(rt::Cpu& c) {
  const f32 a = single_of(c.regs.fpr[1].ps0);
  const f64 v = f64(Target == kCosf ? std::cos(a) : std::sin(a));
  lk::stand_in<Target, 0, 0, 1>(c);
  c.regs.fpr[1] = {v, v};
}
void arc(rt::Cpu& c) {
  const f64 v = f64(std::atan2(single_of(c.regs.fpr[1].ps0), single_of(c.regs.fpr[2].ps0)));
  lk::stand_in<kAtan2f, 0, 0, 2>(c);
  c.regs.fpr[1] = {v, v};
}
// The position is kept in guest memory, so writing 0 to word 0 replays the same draws. After 4000
// draws the list starts again.
u32 next_draw(rt::Cpu& c) {
  const u32 next = rt::read32(c, kDraws);
  rt::write32(c, kDraws, next + 1);
  return rt::read32(c, kDraws + 8 + 4 * (next % 4000));
}
// A range of 3 with the no-slide word set gives 0 without using up a draw. A range of 0 is treated
// as 1, which avoids a division by zero: the result is 0, but a draw is used.
void random_integer(rt::Cpu& c) {
  const u32 range = c.regs.gpr[3];
  const u32 value = range == 3 && rt::read32(c, kDraws + 4) ? 0 : next_draw(c) % (range == 0 ? 1 : range);
  lk::stand_in<kRandi, 1>(c);
  c.regs.gpr[3] = value;
}
// Gives multiples of 1/64 from 0 to 63/64. They are exact in single precision, so no rounding
// comes in here.
void random_single(rt::Cpu& c) {
  const f64 v = f64(next_draw(c) % 64) / 64.0;
  lk::stand_in<kRandf, 0>(c);
  c.regs.fpr[1] = {v, v};
}

struct TyDisplayRingLockstep : ::testing::Test {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
  TyDisplayRingLockstep() {
    bench.load(guest_code_ty_display_ring_lockstep());
    bench.register_unit("vantor/ty/tydisplay");
    bench.register_port(kMemzero, as::clear_then_log, rk::none);
    bench.register_port(kCosf, trig<kCosf>, rk::f1);
    bench.register_port(kSinf, trig<kSinf>, rk::f1);
    bench.register_port(kAtan2f, arc, rk::f1);
    bench.register_port(kRandi, random_integer, rk::r3);
    bench.register_port(kRandf, random_single, rk::f1);
    bench.register_port(kOSReport, lk::stand_in<kOSReport, 1>, rk::none);
    bench.register_port(kAssert, lk::stand_in<kAssert, 3>, rk::none);
    bench.register_port(kSortBySingle, lk::stand_in<kSortBySingle, 3>, rk::none);
    bench.register_port(kChoose, as::choose_the_test_slots, rk::none);
    bench.register_port(kSortByInteger, lk::stand_in<kSortByInteger, 3>, rk::none);
    bench.register_port(kBuild, as::build_model, rk::r3);
    bench.register_port(kDirty, lk::stand_in<kDirty, 1>, rk::none);
    as::set_records_and_models(cpu());
    // Holds repeated keys, both ends of the signed range, -1 and 0, so comparisons meet ties and
    // extreme values.
    const i32 keys[] = {5, 9, 5, i32(0x80000000), 0x7FFFFFFF, -1, 0, 9, 2, 5, 5};
    for (u32 k = 0; k < 301; ++k) {
      // Multiplying by 7 modulo 11 mixes the first words: 0, 7, 3, 10 and so on, each of 0 to 10
      // once in every eleven records.
      rt::write32(cpu(), kChosen + 8 * k, (k * 7) % 11);
      rt::write32(cpu(), kChosen + 8 * k + 4, u32(keys[k % 11]));
    }
    // A fixed seed makes the draws the same in each run. The low 8 bits are dropped because in a
    // generator modulo a power of two they repeat after short periods.
    u32 seed = 77;
    for (u32 k = 0; k < 4000; ++k) {
      seed = seed * 1103515245 + 12345;
      rt::write32(cpu(), kDraws + 8 + 4 * k, seed >> 8);
    }
  }
  rt::Cpu& cpu() { return bench.cpu(); }
  // The three parameters are the values that the cases vary. A step of 100 ends a slide at once, a
  // touch of 100 makes models touch at once, and a least sane value of 6 brings out the reports.
  void constants(f32 step, f32 touch, f32 least_sane) {
    const std::pair<u32, f32> singles[] = {
        {0x804DDF74, 0.25f},  {0x804DDF88, 5000.0f}, {0x804DDF8C, least_sane}, {0x804DDF90, 1000.0f},
        {0x804DDF94, -1000.0f}, {0x804DDF98, 7.5f},  {0x804DDF9C, 9.25f},       {0x804DDFA0, 0.0174532924f},
        {0x804DDFA4, 2.0f},   {0x804DDFA8, step},    {0x804DDFAC, 0.5f},        {0x804DDFB0, touch},
        {0x804DDFB4, 360.0f}};
    for (const auto& [addr, v] : singles) rt::write32(cpu(), addr, bits(v));
    rt::write64(cpu(), 0x804DDF78, std::bit_cast<u64>(0.5));
    rt::write64(cpu(), 0x804DDF80, std::bit_cast<u64>(3.0));
    rt::write64(cpu(), 0x804DDFB8, std::bit_cast<u64>(4503601774854144.0));
  }
};

// The counts walk over the edges: nothing to place, a single model, the start of the second ring
// at seven, and 45 to get past slot 36. Modes 5 and -1 check that values other than 0 act as mode
// 1.
TEST_F(TyDisplayRingLockstep, RingsSlidesOrdersAndModels) {
  struct Case {
    const char* what;
    u32 mode, n;
    bool no_slide;
    f32 step, touch, least_sane;
  };
  const Case cases[] = {
      {"no trophy", 0, 0, false, 1.25f, 3.0f, -1.0f},
      {"one trophy", 1, 1, false, 1.25f, 3.0f, -1.0f},
      {"two trophies", 1, 2, false, 1.25f, 3.0f, -1.0f},
      {"seven: the second ring starts", 0, 7, false, 1.25f, 3.0f, -1.0f},
      {"regular rings without slides", 1, 24, true, 1.25f, 3.0f, -1.0f},
      {"regular rings with slides", 1, 20, false, 1.25f, 3.0f, -1.0f},
      {"scattered rings past slot 36", 0, 45, false, 1.25f, 3.0f, -1.0f},
      {"mode 5 acts as 1", 5, 9, false, 1.25f, 3.0f, -1.0f},
      {"mode -1 acts as 1", 0xFFFFFFFF, 9, false, 1.25f, 3.0f, -1.0f},
      {"long steps end at once", 0, 12, false, 100.0f, 3.0f, -1.0f},
      {"touching at once", 1, 12, false, 1.25f, 100.0f, -1.0f},
      {"sanity reports", 1, 8, false, 1.25f, 3.0f, 6.0f},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& c) {
    lk::clear_log(cpu());
    constants(c.step, c.touch, c.least_sane);
    rt::write32(cpu(), kDraws, 0);
    rt::write32(cpu(), kDraws + 4, c.no_slide ? 1 : 0);
    rt::write32(cpu(), kState + 8, c.n);
    rt::write32(cpu(), kState + 0x78, 0x5A5A5A5A);
    // Gives every joint slot a mark of its own, so slots that are left alone can be told from
    // those filled. Fifty slots are more than the largest case uses.
    for (u32 k = 0; k < 50; ++k) rt::write32(cpu(), kJoints + 4 * k, 0xEEEE0000 + k);
    for (u32 r = 14; r < 32; ++r) cpu().regs.gpr[r] = 0x01010101 * r;
    // The two halves differ, -14.5 and 14.25 for f14, so a restore of only one half, or of the
    // wrong register, changes the result.
    for (u32 r = 14; r < 32; ++r) cpu().regs.fpr[r] = {-0.5 - r, 0.25 + r};
    cpu().regs.fpscr = 0;
    testing::expect_clean_check(bench, checked, c.what, kRings, {c.mode});
  });
}

}  // namespace
}  // namespace korv::game::ty_display_ring_lockstep_test
