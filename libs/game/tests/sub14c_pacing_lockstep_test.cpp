// The movie player's pacing alarm and frame advance against guest code
// written from their steps, interpreted: the timing-table walk (products,
// wrap-around, unsigned division), the end of the timeline and the read-ahead
// bookkeeping, over random players and tables.
#include <gtest/gtest.h>

#include <random>

#include "game/testing/lockstep_bench.h"
#include "lockstep_expect.h"
#include "rt/access.h"

const korv::testing::GuestCode& guest_code_sub14c_pacing();
const korv::testing::GuestCode& guest_code_sub14c_interrupts();

namespace korv::game::sub14c {
namespace {

// The alarm check passes 0x80433530, which is P + 0x150, so both routines are aimed at the same
// player.
constexpr u32 P = 0x804333E0, kTable = 0x80690000;

TEST(PacingLockstep, AlarmAndAdvanceMatchTheGuestCode) {
  testing::LockstepBench bench;
  bench.load(guest_code_sub14c_pacing());
  bench.load(guest_code_sub14c_interrupts());
  bench.register_unit("vantor/lb/lbmzmv");
  std::map<u32, u64> counts;
  // The fixed seed repeats the same players on each run, so the traced round number is enough to
  // find a failing case again.
  std::mt19937 random(0x14262);
  rt::Cpu& c = bench.cpu();
  for (int n = 0; n < 400; ++n) {
    // Kind 0 has no table, kind 1 a random one, kind 2 a first entry whose second word is zero,
    // and kind 3 a second entry whose product 2 * 0x80000000 wraps to 0 in 32 bits.
    const u32 kind = n % 4;
    if (kind == 0) {
      rt::write32(c, P + 0x12C, 0);
    } else {
      rt::write32(c, P + 0x12C, kTable);
      for (u32 i = 0; i < 4; ++i) {
        const u32 count = kind == 3 && i == 1 ? 2 : random() % 8;
        const u32 fields = kind == 2 && i == 0 ? 0 : kind == 3 && i == 1 ? 0x80000000 : 1 + random() % 4;
        rt::write32(c, kTable + 8 * i, count);
        rt::write32(c, kTable + 8 * i + 4, fields);
      }
      rt::write32(c, kTable + 32, 0xFFFFFFFF);
      rt::write32(c, kTable + 36, 1);
    }
    const u32 frames = 1 + random() % 40;
    const u32 fields = random() % 60;
    rt::write32(c, P + 0x040, frames);
    rt::write32(c, P + 0x080, fields);
    // Every third round is put on the last frame; frames is at least 1, so the modulo never
    // divides by zero.
    rt::write32(c, P + 0x078, n % 3 == 0 ? frames - 1 : random() % frames);
    rt::write32(c, P + 0x068, random() % 2);
    rt::write32(c, P + 0x06C, random() % 2);
    const u32 ahead = random() % 4;
    // Besides 0 to 2 the word takes 0xFFFFFFFF, where adding one wraps to 0.
    rt::write32(c, P + 0x108, ahead == 3 ? 0xFFFFFFFF : ahead);
    rt::write32(c, P + 0x10C, random() % 3);
    rt::write32(c, P + 0x104, 32);
    // 29 to 31 lie just under the 32 at P + 0x104, so small steps reach that limit.
    rt::write32(c, P + 0x088, 29 + random() % 3);
    rt::write32(c, P + 0x144, 0);
    SCOPED_TRACE(n);
    testing::expect_clean_check(bench, counts, "pacing alarm", 0x8001F2A4, {0x80433530, 0});
    testing::expect_clean_check(bench, counts, "frame advance", 0x8001F06C, {P});
  }
}

}  // namespace
}  // namespace korv::game::sub14c
