// The party ball's release of its contents in lockstep against guest code
// written from its steps, in both floating-point modes: the two special
// chances ending it early, the weighted draw with kind 18 switched off,
// the fixed kind cut short by its limit and filled with random kinds, its
// redraw when it may not appear, the shower and the random kinds with
// failed creations and kind-less picks (the caller's r29 in the list), and
// the credit. The launch points, velocities and the list lie in the
// function's own frame: the stand-ins copy what they are handed into
// compared memory.
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <limits>
#include <map>

#include "both_fp_modes.h"
#include "game/testing/lockstep_bench.h"
#include "lockstep_expect.h"
#include "lockstep_logged_stand_in.h"
#include "rt/access.h"
#include "rt/fn_table.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_item_party_ball_release();

namespace korv::game::item_party_ball_release_lockstep_test {
namespace item_party_ball_release_lockstep_test {
namespace {

constexpr u32 kRelease = 0x80289BE8;
constexpr u32 kGObj = 0x80A00000, kItem = 0x80A10000, kKind = 0x80A20000, kAttrs = 0x80A30000;
constexpr u32 kOwner = 0x80A40000, kCallerR29 = 0x80ABC029;
// What the stand-ins answer, each list with its cursor.
constexpr u32 kDraws = 0x80A50000, kPicks = 0x80A50100, kLimits = 0x80A50200, kRandomKinds = 0x80A50300;
constexpr u32 kCursors = 0x80A50400;  // one word per list above
constexpr u32 kFailedDrops = 0x80A50500, kDropCount = 0x80A50504, kFirstChance = 0x80A50508;
constexpr u32 kSecondChance = 0x80A5050C, kIsFighter = 0x80A50510;
constexpr u32 kSwitchedOn = 0x80A50600;  // one word per item kind
// Where the stand-ins copy the vectors and the list they are handed.
constexpr u32 kCopies = 0x80A60000, kCopyCursor = 0x80A5FFFC;
constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

using testing::logged_stand_in;

void put(rt::Cpu& c, u32 a, f32 v) { rt::write32(c, a, std::bit_cast<u32>(v)); }

// The next word of the list `list`, 0 past its eight.
u32 next(rt::Cpu& c, u32 list) {
  const u32 cursor = kCursors + (list - kDraws) / 0x40;
  const u32 i = rt::read32(c, cursor);
  rt::write32(c, cursor, i + 1);
  return i < 8 ? rt::read32(c, list + 4 * i) : 0;
}
void copy_words(rt::Cpu& c, u32 from, u32 words) {
  const u32 at = rt::read32(c, kCopyCursor);
  for (u32 w = 0; w < words; ++w) rt::write32(c, kCopies + at + 4 * w, rt::read32(c, from + 4 * w));
  rt::write32(c, kCopyCursor, at + 4 * words);
}

void randf(rt::Cpu& c) {
  const f64 x = std::bit_cast<f32>(next(c, kDraws));
  c.regs.fpr[1] = {x, x};
}
void randi(rt::Cpu& c) { c.regs.gpr[3] = next(c, kPicks); }
void limit_reached(rt::Cpu& c) { c.regs.gpr[3] = next(c, kLimits); }
void random_kind(rt::Cpu& c) { c.regs.gpr[3] = next(c, kRandomKinds); }
void switched_on(rt::Cpu& c) { c.regs.gpr[3] = rt::read32(c, kSwitchedOn + 4 * (c.regs.gpr[3] & 63)); }
void is_fighter(rt::Cpu& c) { c.regs.gpr[3] = rt::read32(c, kIsFighter); }
// A chance: the point and velocity it is handed, then its answer.
template <u32 Answer>
void chance(rt::Cpu& c) {
  copy_words(c, c.regs.gpr[4], 3);
  copy_words(c, c.regs.gpr[5], 3);
  c.regs.gpr[3] = rt::read32(c, Answer);
}
// The n-th drop fails when bit n of the failure mask is set.
void drop_item(rt::Cpu& c) {
  copy_words(c, c.regs.gpr[5], 3);
  const u32 n = rt::read32(c, kDropCount);
  rt::write32(c, kDropCount, n + 1);
  c.regs.gpr[3] = (n < 32 && (rt::read32(c, kFailedDrops) >> n & 1)) ? 0 : 0x80C00000 + 0x100 * n;
}
void launch_velocity(rt::Cpu& c) { copy_words(c, c.regs.gpr[4], 3); }
void nothing(rt::Cpu&) {}
void credit(rt::Cpu& c) {
  logged_stand_in<1, 3, false>(c);
  copy_words(c, c.regs.gpr[4], 15);
}

struct Case {
  const char* what;
  u32 a, b, c;                      // the weights
  u32 fixed_kind, fixed_count;
  u32 first_chance, second_chance;  // their answers
  bool kind18_on, fixed_on;
  std::array<u32, 8> picks, limits, random_kinds;
  u32 failed_drops;  // bit n: the n-th creation fails
  u32 fighter;
  f32 y;  // the ball's height
};

constexpr std::array<u32, 8> kNone{};

struct Bench {
  Bench() {
    bench.load(guest_code_item_party_ball_release());
    bench.register_unit("vantor/it/kinds/itkusudama");
    using rt::return_kind::f1;
    using rt::return_kind::none;
    using rt::return_kind::r3;
    bench.register_port(0x80380528, randf, f1);
    bench.register_port(0x80380580, randi, r3);
    bench.register_port(0x8026F5C8, drop_item, r3);
    bench.register_port(0x8026F53C, launch_velocity, none);
    bench.register_port(0x80274ED8, nothing, none);
    bench.register_port(0x8026F8B4, chance<kFirstChance>, r3);
    bench.register_port(0x8026F6BC, chance<kSecondChance>, r3);
    bench.register_port(0x8026D324, switched_on, r3);
    bench.register_port(0x8026C704, limit_reached, r3);
    bench.register_port(0x8026F3AC, random_kind, r3);
    bench.register_port(0x80086960, is_fighter, r3);
    bench.register_port(0x800874CC, credit, none);
    rt::Cpu& c = bench.cpu();
    rt::write32(c, kGObj + 0x2C, kItem);
    rt::write32(c, kItem + 0xC4, kKind);
    rt::write32(c, kKind + 4, kAttrs);
    rt::write32(c, kItem + 0x518, kOwner);
    put(c, kItem + 0x4C, 10.5f);
    put(c, kItem + 0x54, -3.0f);
    // The launch constants, unusual values at their guest addresses.
    put(c, 0x804DC9EC, 2.75f);
    put(c, 0x804DC9C4, 0.125f);
    const f32 triples[4][3] = {{3.5f, 1.25f, -0.5f}, {2.5f, 1.75f, -1.5f}, {4.5f, 2.25f, -2.5f}, {5.5f, 3.25f, -3.5f}};
    const u32 at[4] = {0x804DC9FC, 0x804DCA08, 0x804DC9F0, 0x804DCA14};
    for (u32 t = 0; t < 4; ++t)
      for (u32 w = 0; w < 3; ++w) put(c, at[t] + 4 * w, triples[t][w]);
    for (u32 k = 0; k < 64; ++k) rt::write32(c, kSwitchedOn + 4 * k, 1);
  }
  rt::Cpu& cpu() { return bench.cpu(); }
  void set(const Case& k) {
    rt::Cpu& c = cpu();
    rt::write32(c, kAttrs + 0x10, k.fixed_kind);
    rt::write32(c, kAttrs + 0x14, k.fixed_count);
    rt::write32(c, kFirstChance, k.first_chance);
    rt::write32(c, kSecondChance, k.second_chance);
    rt::write32(c, kSwitchedOn + 4 * 18, k.kind18_on);
    rt::write32(c, kSwitchedOn + 4 * (k.fixed_kind & 63), k.fixed_on);
    for (u32 i = 0; i < 8; ++i) {
      // Draws in [0, 1) that differ from launch to launch.
      put(c, kDraws + 4 * i, f32(i * 3 % 8) / 8.0f + 0.0625f);
      rt::write32(c, kPicks + 4 * i, k.picks[i]);
      rt::write32(c, kLimits + 4 * i, k.limits[i]);
      rt::write32(c, kRandomKinds + 4 * i, k.random_kinds[i]);
    }
    for (u32 list = 0; list < 4; ++list) rt::write32(c, kCursors + 4 * list, 0);
    rt::write32(c, kFailedDrops, k.failed_drops);
    rt::write32(c, kDropCount, 0);
    rt::write32(c, kIsFighter, k.fighter);
    put(c, kItem + 0x50, k.y);
    rt::write32(c, kCopyCursor, 0);
    rt::write32(c, testing::kStandInLog, 0);
    c.regs.gpr[29] = kCallerR29;
    c.regs.fpscr = 0;
    c.regs.cr = 0x2468ACE1;  // fields the caller keeps, so that a clobbered one shows
  }
  testing::LockstepBench bench;
  std::map<u32, u64> counts;
};

TEST(PartyBallReleaseLockstep, ReleaseOfTheContents) {
  Bench b;
  const Case cases[] = {
      {"the first chance", 5, 6, 7, 7, 3, 1, 0, true, true, kNone, kNone, kNone, 0, 1, 20.25f},
      {"the second chance", 5, 6, 7, 7, 3, 0, 0x80D00000, true, true, kNone, kNone, kNone, 0, 1, 20.25f},
      {"the fixed kind", 5, 6, 7, 7, 3, 0, 0, true, true, {4}, kNone, kNone, 0b010, 1, 20.25f},
      {"the fixed kind's limit, then the fill",
       5, 6, 7, 34, 7, 0, 0, true, true, {0}, {0, 0, 0, 0, 0, 1}, {9, 0xFFFFFFFF, 12, 0xFFFFFFFF}, 0b10000, 1,
       20.25f},
      {"a fill whose first pick has no kind", 5, 6, 7, 34, 4, 0, 0, true, true, {2}, {0, 1}, {0xFFFFFFFF, 3, 3},
       0, 1, 20.25f},
      {"the fixed kind 34 at its limit: redraw", 5, 6, 7, 34, 3, 0, 0, true, true, {1, 3, 2}, {1}, kNone, 0, 1,
       20.25f},
      {"the fixed kind switched off: redraw", 5, 6, 7, 7, 3, 0, 0, true, false, {4, 9, 0}, kNone, {5, 6, 8, 1}, 0, 1,
       20.25f},
      {"kind 18 off in the draw and the redraw", 5, 6, 7, 7, 3, 0, 0, false, false, {4, 0, 1}, kNone,
       {5, 5, 5, 5}, 0, 1, 20.25f},
      {"the shower", 5, 6, 7, 7, 3, 0, 0, true, true, {5, 2}, kNone, kNone, 0b10, 1, 20.25f},
      {"the largest shower", 5, 6, 7, 7, 3, 0, 0, true, true, {10, 4}, kNone, kNone, 0b1010000000001, 1, 20.25f},
      {"random kinds, the first without a kind", 5, 6, 7, 7, 3, 0, 0, true, true, {11, 1},
       kNone, {0xFFFFFFFF, 21, 0xFFFFFFFF, 22}, 0, 1, 20.25f},
      {"random kinds, a failed creation then no kind", 5, 6, 7, 7, 3, 0, 0, true, true, {11, 0},
       kNone, {21, 0xFFFFFFFF, 23}, 0b1, 1, 20.25f},
      {"no weights", 0, 0, 0, 7, 3, 0, 0, true, true, {0, 1}, kNone, {4, 4, 4, 4}, 0, 1, 20.25f},
      {"a negative draw", 5, 6, 7, 7, 2, 0, 0, true, true, {0x80000000}, kNone, kNone, 0, 1, 20.25f},
      {"negative weights", 0xFFFFFFFE, 0xFFFFFFF0, 7, 7, 2, 0, 0, true, true, {0xFFFFFFF8, 0}, kNone,
       {2, 2, 2}, 0, 1, 20.25f},
      {"a fixed count of zero", 5, 6, 7, 7, 0, 0, 0, true, true, {4}, kNone, kNone, 0, 1, 20.25f},
      {"no fighter to credit", 5, 6, 7, 7, 3, 0, 0, true, true, {4}, kNone, kNone, 0, 0, 20.25f},
      {"a height not a number", 5, 6, 7, 7, 2, 0, 0, true, true, {4}, kNone, kNone, 0, 1, kNaN},
      {"a height the lowering rounds", 5, 6, 7, 7, 2, 0, 0, true, true, {4}, kNone, kNone, 0, 1, 16777215.0f},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    b.set(k);
    testing::expect_clean_check(b.bench, b.counts, k.what, kRelease, {kGObj, k.a, k.b, k.c});
  });
}

}  // namespace
}  // namespace item_party_ball_release_lockstep_test
}  // namespace korv::game::item_party_ball_release_lockstep_test
