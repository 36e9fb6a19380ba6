// The scattered coin's burst entries in lockstep against guest code written
// from their steps, in both floating-point modes: the drop burst's frame and
// stores, and the launched burst's angle wrap in double precision with
// ordered comparisons (a NaN ends both loops), the rounding of the wrapped
// angle, the facing split and the condition and status bits it leaves.
#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <map>

#include "both_fp_modes.h"
#include "game/guest_data.h"
#include "game/testing/lockstep_bench.h"
#include "lockstep_expect.h"
#include "rt/access.h"
#include "rt/fn_table.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_item_coin_burst_entries();

namespace korv::game::item_coin_burst_entries_lockstep_test {
namespace item_coin_burst_entries_lockstep_test {
namespace {

constexpr u32 kDropBurst = 0x802E5F00, kBurst = 0x802E5F8C;
constexpr u32 kFighter = 0x80A00000, kPos = 0x80A10000, kVel = 0x80A10010;
constexpr f64 kNaN = std::numeric_limits<f64>::quiet_NaN();

constexpr u32 kSeenBurst = 0x80A20000, kSeenDesc = 0x80A20100, kSeenVelocity = 0x80A20200;

// The stand-ins copy what the entries built in their frames to fixed places,
// so that the comparison of guest memory covers it.
void copy_words(rt::Cpu& c, u32 from, u32 to, u32 size) {
  // Works in whole words, so size has to be a multiple of four; otherwise the last step would copy
  // past the end.
  for (u32 o = 0; o < size; o += 4) rt::write32(c, to + o, rt::read32(c, from + o));
}
void descriptor_fill(rt::Cpu& c) { copy_words(c, c.regs.gpr[7], kSeenVelocity, 12); }
void factor_index(rt::Cpu& c) { c.regs.gpr[3] = 0x80000002; }
// Copies the burst record and the descriptor before it overwrites r3, which still points to the
// record. The returned word is the record's fourth one with its upper bits flipped, so it cannot
// be mistaken for the plain value.
void burst_loop(rt::Cpu& c) {
  copy_words(c, c.regs.gpr[3], kSeenBurst, 28);
  copy_words(c, c.regs.gpr[4], kSeenDesc, 0x48);
  c.regs.gpr[3] = rt::read32(c, c.regs.gpr[3] + 12) ^ 0x5A5A0000;
}

struct Bench {
  Bench() {
    bench.load(guest_code_item_coin_burst_entries());
    bench.register_unit("vantor/it/kinds/it_2E5A");
    bench.register_port(0x802E614C, descriptor_fill, rt::return_kind::none);
    bench.register_port(0x802E609C, burst_loop, rt::return_kind::r3);
    bench.register_port(0x8016C6C0, factor_index, rt::return_kind::r3);
    // Unnatural values that are exact in binary. An entry that used a built-in zero, turn or
    // facing instead of reading these would give other results.
    constants(0.25f, 2.0f, 1.5, 6.25, 3.0, -5.0f);
  }
  void constants(f32 zero, f32 facing_a, f64 bias, f64 turn, f64 split, f32 facing_b) {
    rt::Cpu& c = bench.cpu();
    rt::write32(c, kSda2Base - 0x2250, std::bit_cast<u32>(zero));
    rt::write32(c, kSda2Base - 0x2234, std::bit_cast<u32>(facing_a));
    rt::write64(c, kSda2Base - 0x2230, std::bit_cast<u64>(bias));
    rt::write64(c, kSda2Base - 0x2228, std::bit_cast<u64>(turn));
    rt::write64(c, kSda2Base - 0x2220, std::bit_cast<u64>(split));
    rt::write32(c, kSda2Base - 0x2218, std::bit_cast<u32>(facing_b));
  }
  rt::Cpu& cpu() { return bench.cpu(); }
  testing::LockstepBench bench;
  std::map<u32, u64> counts;
};

TEST(CoinBurstEntriesLockstep, LaunchedBurstWrapAndFacing) {
  Bench b;
  rt::Cpu& c = b.cpu();
  struct Case {
    const char* what;
    f64 angle, speed;
    u32 amount, mode;
  };
  // The bias of 1.5 is added first, then the sum is brought between 0.25 and 6.25. So -20 becomes
  // -18.5 and three turns lift it to exactly 0.25, and 4.75 lands on 6.25 and stays. -1.3 gives
  // about 0.2, goes up to 6.45 and comes back down to 0.2.
  const Case cases[] = {
      {"wrapped up three turns to the lower bound", -20.0, 6.0, 20, 1},
      {"wrapped down once", 10.0, 6.0, 7, 3},
      {"exactly the turn stays", 4.75, 0.5, 0, 0},
      {"exactly the facing split", 1.5, 1.0, 1, 1},
      {"below the bound, then above the turn", -1.3, 2.0, 5, 1},
      {"a double angle that rounds on the store", 0.1, 3.0, 5, 1},
      {"a speed that is not a single", 2.0, 0.1, 5, 1},
      {"NaN angle", kNaN, 1.0, 5, 1},
      {"tiny angle", 1e-300, 1.0, 0x80000000, 0xFFFFFFFF},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    c.regs.fpr[1] = {k.angle, k.angle};
    c.regs.fpr[2] = {k.speed, k.speed};
    c.regs.gpr[5] = k.amount;
    c.regs.gpr[6] = k.mode;
    c.regs.fpscr = 0;
    testing::expect_clean_check(b.bench, b.counts, "launched burst", kBurst, {kFighter, kPos});
  });
}

TEST(CoinBurstEntriesLockstep, LaunchedBurstWithOtherConstants) {
  Bench b;
  // Here the turn is 2pi and the lower bound is -0.0, which compares equal to 0.0, so an angle of
  // either zero is not below it.
  b.constants(-0.0f, -1.0f, 0.0, 6.283185307179586, 1.5707963267948966, 1.0f);
  rt::Cpu& c = b.cpu();
  struct Case {
    const char* what;
    f64 angle;
  };
  const Case cases[] = {{"zero", 0.0},
                        {"negative zero", -0.0},
                        {"just below zero", -1e-9},
                        {"a quarter", 1.5707963267948966},
                        {"past a turn", 7.0},
                        {"minus a turn", -6.283185307179586}};
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    c.regs.fpr[1] = {k.angle, k.angle};
    c.regs.fpr[2] = {4.0, 4.0};
    c.regs.gpr[5] = 9;
    c.regs.gpr[6] = 1;
    c.regs.fpscr = 0;
    testing::expect_clean_check(b.bench, b.counts, "launched burst", kBurst, {kFighter, kPos});
  });
}

TEST(CoinBurstEntriesLockstep, DropBurst) {
  Bench b;
  // The last amount has its top bit set, so a signed and an unsigned reading of it differ.
  for (const u32 amount : {0u, 5u, 0x80000001u}) {
    SCOPED_TRACE(amount);
    testing::expect_clean_check(b.bench, b.counts, "drop burst", kDropBurst, {kFighter, kPos, kVel, amount});
  }
}

}  // namespace
}  // namespace item_coin_burst_entries_lockstep_test
}  // namespace korv::game::item_coin_burst_entries_lockstep_test
