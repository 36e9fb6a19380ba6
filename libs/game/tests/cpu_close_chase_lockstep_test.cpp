// The CPU player's close-chase behaviour mode in lockstep with guest code
// written from its steps: its prologue with the store-multiple, the byte
// store of every behaviour bit, the searches stored through the target
// word's address, the item rule, the close-range flag from the distance (in
// both floating-point modes), the detour reset and the movement step.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <map>
#include <vector>

#include "both_fp_modes.h"
#include "game/testing/lockstep_bench.h"
#include "lockstep_expect.h"
#include "rt/access.h"

const korv::testing::GuestCode& guest_code_cpu_close_chase_lockstep();

namespace korv::game::cpu_close_chase_lockstep_test {
namespace {

constexpr u32 kFp = 0x80481000;
constexpr u32 kTarget = 0x80482000;
constexpr u32 kFollower = 0x80483000;
constexpr u32 kItem = 0x80484000, kHeldGObj = 0x80485000, kHeldItem = 0x80486000;
// The limits are reached through two pointers: the global word leads to kRangeBlock, whose +0x20
// leads to kRanges.
constexpr u32 kRangeBlock = 0x80487000, kRanges = 0x80488000;
constexpr u32 kLog = 0x80494000;  // count, then one word per call

constexpr u32 kSpecial = 0x800A5CE0, kNearFlag = 0x800A20A0, kNextToTarget = 0x800A80E4;
constexpr u32 kCoreStep = 0x800ADE48, kFallback = 0x800A4BEC, kItemSearch = 0x800A5F4C;
constexpr u32 kSecondItem = 0x800A648C, kHeldUp = 0x800A1C44, kSqrtf = 0x8000D5BC;
constexpr u32 kToItem = 0x800A866C, kFollow = 0x800A53DC, kToFighter = 0x800A75DC;
constexpr u32 kCloseChase = 0x800B1478;

u32 g_special = 0, g_fallback = 0, g_item = 0, g_held_up = 0, g_follow = 0;

// Adds a word behind the count at kLog. Callees and selected arguments share this one sequence, so
// it records their order as well.
void log_word(rt::Cpu& c, u32 word) {
  const u32 n = rt::read32(c, kLog);
  rt::write32(c, kLog + 4 + 4 * n, word);
  rt::write32(c, kLog, n + 1);
}
template <u32 Callee>
void logged(rt::Cpu& c) {
  log_word(c, Callee);
}
void special(rt::Cpu& c) { c.regs.gpr[3] = g_special; }
void fallback(rt::Cpu& c) { c.regs.gpr[3] = g_fallback; }
// Logs r4 after the address, so the argument given to the search is recorded along with the call.
void item_search(rt::Cpu& c) {
  log_word(c, kItemSearch);
  log_word(c, c.regs.gpr[4]);
  c.regs.gpr[3] = g_item;
}
// A fixed nonzero result, different from the 0x2222 that each case puts in +0x1AD8, so a store of
// it can be told from none.
void second_item(rt::Cpu& c) { c.regs.gpr[3] = 0x80499000; }
void held_up(rt::Cpu& c) { c.regs.gpr[3] = g_held_up; }
// Takes the root in single precision and fills both halves of f1, so the result does not depend on
// extra bits in the operand.
void sqrt_stand_in(rt::Cpu& c) {
  const f64 x = c.regs.fpr[1].ps0;
  const f64 r = f64(std::sqrt(f32(x)));
  c.regs.fpr[1] = {r, r};
}
void follow(rt::Cpu& c) { c.regs.gpr[3] = g_follow; }
// The logged r4 shows whether the walk heads for the follow answer or for the target.
void to_fighter(rt::Cpu& c) {
  log_word(c, kToFighter);
  log_word(c, c.regs.gpr[4]);
}

struct CpuCloseChaseLockstep : ::testing::Test {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
  rt::Cpu& c = bench.cpu();
  CpuCloseChaseLockstep() {
    bench.load(guest_code_cpu_close_chase_lockstep());
    bench.register_unit("vantor/ft/kinds/ftCommon/ftCo_0A01");
    bench.register_port(kSpecial, special, rt::return_kind::r3);
    bench.register_port(kNearFlag, logged<kNearFlag>, rt::return_kind::none);
    bench.register_port(kNextToTarget, logged<kNextToTarget>, rt::return_kind::none);
    bench.register_port(kCoreStep, logged<kCoreStep>, rt::return_kind::r3);
    bench.register_port(kFallback, fallback, rt::return_kind::r3);
    bench.register_port(kItemSearch, item_search, rt::return_kind::r3);
    bench.register_port(kSecondItem, second_item, rt::return_kind::r3);
    bench.register_port(kHeldUp, held_up, rt::return_kind::r3);
    bench.register_port(kSqrtf, sqrt_stand_in, rt::return_kind::f1);
    bench.register_port(kToItem, logged<kToItem>, rt::return_kind::none);
    bench.register_port(kFollow, follow, rt::return_kind::r3);
    bench.register_port(kToFighter, to_fighter, rt::return_kind::none);
    rt::write32(c, 0x804D64FC, kRangeBlock);
    rt::write32(c, kRangeBlock + 0x20, kRanges);
    // The held object leads to its item data at +0x2C, where the kind is read at +0x10.
    rt::write32(c, kHeldGObj + 0x2C, kHeldItem);
  }
  void single(u32 at, f32 v) { rt::write32(c, at, std::bit_cast<u32>(v)); }
};

// One starting state: the callee answers, the held item, the target's position with the fighter at
// the origin, the range limit, and the three mode words.
struct ChaseCase {
  const char* what;
  u32 special, fallback, held_kind, no_items, item, held_up, airborne, follow;
  bool holding;
  f32 tx, ty, limit;
  i32 mode, requested, saved;
};

TEST_F(CpuCloseChaseLockstep, CloseChaseMatchesItsGuestCode) {
  const f32 nan = std::numeric_limits<f32>::quiet_NaN();
  // The target at (3, 4) is 5 away, inside 5.25 but not inside 5.0. The odd distance is the root
  // of 1.21 + 7.29, about 2.915, just outside 2.9, so rounding matters there. The mode triples
  // cover a mode equal to the requested one, one equal to neither, and mode 4 with and without a
  // match.
  const ChaseCase cases[] = {
      {"special target", kTarget, 0, 0, 0, 0, 0, 0, 0, false, 3, 4, 5.25f, 2, 3, 4},
      {"special target, mode 4", kTarget, 0, 0, 0, 0, 0, 0, 0, false, 3, 4, 5.25f, 4, 3, 5},
      {"chase, near, item", 0, kTarget, 0, 0, kItem, 0, 0, 0, false, 3, 4, 5.25f, 2, 2, 4},
      {"chase, at the limit", 0, kTarget, 0, 0, 0, 0, 0, 0, false, 3, 4, 5.0f, 2, 3, 4},
      {"chase, odd distance", 0, kTarget, 0, 0, 0, 0, 0, kFollower, false, 1.1f, -2.7f, 2.9f, 2, 3, 4},
      {"chase, NaN position", 0, kTarget, 0, 0, 0, 0, 0, 0, false, nan, 4, 5.25f, 2, 3, 4},
      {"chase, held up", 0, kTarget, 0, 0, 0, 1, 0, 0, false, 3, 4, 5.25f, 2, 3, 4},
      {"chase, airborne 2", 0, kTarget, 0, 0, 0, 0, 2, 0, false, 3, 4, 5.25f, 2, 3, 4},
      {"chase, no target", 0, 0, 0, 0, kItem, 0, 0, 0, false, 3, 4, 5.25f, 2, 3, 4},
      {"chase, holding kind 9", 0, kTarget, 9, 0, kItem, 0, 0, 0, true, 3, 4, 5.25f, 2, 3, 4},
      {"chase, holding kind 7", 0, kTarget, 7, 0, kItem, 0, 0, 0, true, 3, 4, 5.25f, 2, 3, 4},
      {"chase, items off", 0, kTarget, 0, 5, kItem, 0, 0, kFollower, false, 3, 4, 5.25f, 2, 3, 4},
      {"chase, mode 4", 0, kTarget, 0, 0, kItem, 0, 0, 0, false, 3, 4, 5.25f, 4, 4, 4},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const ChaseCase& s) {
    rt::write32(c, kLog, 0);
    g_special = s.special;
    g_fallback = s.fallback;
    g_item = s.item;
    g_held_up = s.held_up;
    g_follow = s.follow;
    // Mixed bit patterns, so that bits the mode should set, clear or leave alone start from both
    // values across the three bytes.
    rt::write8(c, kFp + 0x1B80, 0x5A);
    rt::write8(c, kFp + 0x1B81, 0xA5);
    rt::write8(c, kFp + 0x1B82, 0x3C);
    rt::write32(c, kFp + 0x1AA0, u32(s.mode));
    rt::write32(c, kFp + 0x1AA8, u32(s.requested));
    rt::write32(c, kFp + 0x1AA4, u32(s.saved));
    // Nonzero beforehand, so clearing this word can be told from leaving it.
    rt::write32(c, kFp + 0x1AE8, 77);
    rt::write32(c, kFp + 0x1AD4, 0x1111);
    rt::write32(c, kFp + 0x1AD8, 0x2222);
    rt::write32(c, kFp + 0x1974, s.holding ? kHeldGObj : 0);
    rt::write32(c, kHeldItem + 0x10, s.held_kind);
    rt::write32(c, kFp + 0x2168, s.no_items);
    rt::write32(c, kFp + 0xE0, s.airborne);
    rt::write32(c, kFp + 0x4, 6);
    single(kFp + 0xB0, 0.0f);
    single(kFp + 0xB4, 0.0f);
    single(kTarget + 0xB0, s.tx);
    single(kTarget + 0xB4, s.ty);
    // Entry 6 matches the value stored at +0x4, which is the index into the limits.
    single(kRanges + 4 * 6, s.limit);
    testing::expect_clean_check(bench, checked, s.what, kCloseChase, {kFp});
    // Checked apart from the lockstep comparison: a special target wins, and otherwise the
    // fallback answer is stored, even if it is 0.
    EXPECT_EQ(rt::read32(c, kFp + 0x1ACC), s.special ? s.special : s.fallback);
  });
}

}  // namespace
}  // namespace korv::game::cpu_close_chase_lockstep_test
