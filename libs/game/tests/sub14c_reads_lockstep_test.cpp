// The movie player's read chain against guest code written from its steps,
// interpreted: the signed read duration, the file offset and next size, the
// ring indices and the frame counter with their wraps, and when a read is
// issued, over random players.
#include <gtest/gtest.h>

#include <random>

#include "game/testing/lockstep_bench.h"
#include "lockstep_expect.h"
#include "rt/access.h"

const korv::testing::GuestCode& guest_code_sub14c_reads();
const korv::testing::GuestCode& guest_code_sub14c_read_callees();
const korv::testing::GuestCode& guest_code_sub14c_interrupts();

namespace korv::game::sub14c {
namespace {

constexpr u32 P = 0x804333E0, kArray = 0x806A0000, kRing = 0x806B0000;

TEST(ReadChainLockstep, CompletionAndStartMatchTheGuestCode) {
  testing::LockstepBench bench;
  bench.load(guest_code_sub14c_reads());
  bench.load(guest_code_sub14c_read_callees());
  bench.load(guest_code_sub14c_interrupts());
  bench.register_unit("vantor/lb/lbmzmv");
  rt::Cpu& c = bench.cpu();
  std::map<u32, u64> counts;
  std::mt19937 random(0x14262);
  rt::write32(c, P + 0x04C, kArray);
  for (int n = 0; n < 300; ++n) {
    const u32 ring = 2 + random() % 31;
    for (u32 k = 0; k < ring; ++k) {
      rt::write32(c, kArray + 4 * k, kRing + 0x100 * k);
      rt::write32(c, kRing + 0x100 * k, 1 + random() % 0x8000);
    }
    const u32 frames = 1 + random() % 50;
    rt::write32(c, P + 0x104, ring);
    rt::write32(c, P + 0x040, frames);
    rt::write32(c, P + 0x074, random() % 4 == 0 ? frames - 1 + random() % 2 : random() % frames);
    rt::write32(c, P + 0x08C, random() % ring);
    rt::write32(c, P + 0x090, random() % 3 == 0 ? rt::read32(c, P + 0x08C) : random() % ring);
    rt::write32(c, P + 0x070, random() % 4 != 0);
    rt::write32(c, P + 0x110, random() % 3 == 0);
    rt::write32(c, P + 0x068, random() % 2);
    rt::write32(c, P + 0x108, random() % 32);
    rt::write32(c, P + 0x120, random());
    rt::write32(c, P + 0x124, 1 + random() % 0x8000);
    rt::write32(c, P + 0x128, random() % 100);
    rt::write32(c, P + 0x020, random());
    rt::write32(c, P + 0x13C, random());
    rt::write32(c, 0x80670400, random());
    SCOPED_TRACE(n);
    if (n % 2) {
      testing::expect_clean_check(bench, counts, "read completion", 0x8001E910, {7, 0, 0, 0});
    } else {
      testing::expect_clean_check(bench, counts, "start of the read chain", 0x8001F13C, {P});
    }
  }
}

}  // namespace
}  // namespace korv::game::sub14c
