// The snapshot listing task against guest code written from its steps,
// interpreted: qualification, the sorted insertion, the copy and fill of the
// caller's list and the free counts, over random card directories.
#include <gtest/gtest.h>

#include <random>

#include "game/testing/lockstep_bench.h"
#include "lockstep_expect.h"
#include "rt/access.h"

const korv::testing::GuestCode& guest_code_sub14c_snapshot();
const korv::testing::GuestCode& guest_code_sub14c_snapshot_callees();

namespace korv::game::sub14c {
namespace {

constexpr u32 S = 0x80432A68, kRecords = 0x80680000, kResults = 0x8067F000, kDisc = 0x80690000;
constexpr u32 kBuffer = 0x806A0000, kBlocks = 0x806A1000, kFiles = 0x806A1004;

void text(rt::Cpu& c, u32 a, const std::string& s) {
  for (u32 i = 0; i < s.size(); ++i) rt::write8(c, a + i, u8(s[i]));
}

// Twelve rounds each rebuild 127 records, the state words and the caller's buffer from one fixed
// seed, so a failing round number leads back to the same data.
TEST(SnapshotLockstep, ListingMatchesTheGuestCode) {
  testing::LockstepBench bench;
  bench.load(guest_code_sub14c_snapshot());
  bench.load(guest_code_sub14c_snapshot_callees());
  bench.register_unit("vantor/lb/lbcardnew");
  rt::Cpu& c = bench.cpu();
  std::map<u32, u64> counts;
  std::mt19937 random(0x14250);
  text(c, kDisc, "GVTE01");
  for (u32 ch = '0'; ch <= '9'; ++ch) rt::write8(c, 0x803B8C30 + ch, 0x10);
  for (int n = 0; n < 12; ++n) {
    // Rounds 3, 7 and 11 use 127, which random() % 127 is always below, so every entry counts as
    // used; the other rounds use about 1 to 40 of the 127.
    const u32 density = n % 4 == 3 ? 127 : 1 + random() % 40;
    for (u32 e = 0; e < 127; ++e) {
      const u32 rec = kRecords + 108 * e;
      // text() writes no terminator, so without this clearing a shorter name would keep the tail
      // of the previous round's.
      for (u32 i = 0; i < 108; i += 4) rt::write32(c, rec + i, 0);
      const bool used = random() % 127 < density;
      rt::write32(c, kResults + 4 * e, used ? (random() % 9 == 0 ? u32(-4) : 0) : u32(-4));
      // Odd rounds draw from five numbers and so give many equal names, which puts ties into the
      // sorted insertion; even rounds draw from 100000.
      std::string name = std::to_string(random() % (n % 2 ? 5 : 100000));
      if (random() % 7 == 0) name = "x" + name;
      if (random() % 11 == 0) name = "98765432109";
      text(c, rec, name + "snap");
      rt::write32(c, rec + 32, random() % 0x80000);
      text(c, rec + 40, random() % 13 == 0 ? "GXXE" : "GVTE");
      text(c, rec + 44, random() % 17 == 0 ? "08" : "01");
    }
    rt::write32(c, S + 0x08, random() % 2);
    rt::write32(c, S + 0x20, kBuffer);
    // Rounds 0, 3, 6 and 9 have a null block list and rounds 0, 5 and 10 a null file list, so
    // round 0 has neither.
    rt::write32(c, S + 0x24, n % 3 == 0 ? 0 : kBlocks);
    rt::write32(c, S + 0x28, n % 5 == 0 ? 0 : kFiles);
    rt::write32(c, S + 0x8C, random() - 0x80000000u);
    rt::write32(c, S + 0x90, random() % 128);
    for (u32 i = 0; i < 1016; i += 4) rt::write32(c, kBuffer + i, random());
    for (u32 r = 14; r < 32; ++r) c.regs.gpr[r] = random();
    SCOPED_TRACE(n);
    testing::expect_clean_check(bench, counts, "snapshot listing", 0x8001B14C, {});
  }
}

}  // namespace
}  // namespace korv::game::sub14c
