// The fighter pools' set-up under the recording code that grows the fighter
// record, in lockstep with its guest code: the record pool's size from the
// site's word, the other pools, the set-up calls and the per-kind calls.
#include <gtest/gtest.h>

#include <map>

#include <fmt/format.h>

#include "game/testing/lockstep_bench.h"
#include "game/testing/port_fixture.h"
#include "lockstep_expect.h"
#include "patched_fixture.h"
#include "rt/access.h"
#include "testing/fatal_text.h"

// Runs the pools' set-up at 0x800679B0 with two different words at its site and reads back what it
// asked for. pool_init logs each pool request under kLog and kind_init counts the per-kind calls,
// so most checks need only that log. The last part puts a word there that the site does not accept
// and expects the host function to stop with a message naming it.
const korv::testing::GuestCode& guest_code_patched_fighter_pools();

namespace korv::game::patched_fighter_pools {
namespace {

using korv::testing::fatal_text_of;

constexpr u32 kLog = 0x80494000;  // count, then (header, size) pairs
constexpr u32 kInit = 0x80350000;

void pool_init(rt::Cpu& c) {
  const u32 n = rt::read32(c, kLog);
  rt::write32(c, kLog + 8 + 8 * n, c.regs.gpr[3]);
  // Packs the size and r5 into one word: size 0x2600 with 4 gives 0x00260004. The two stay apart
  // as long as r5 is below 0x100.
  rt::write32(c, kLog + 12 + 8 * n, c.regs.gpr[4] << 8 | c.regs.gpr[5]);
  rt::write32(c, kLog, n + 1);
}
void nothing(rt::Cpu&) {}
// Counts in the log's second word, which is why the pairs start at +8.
void kind_init(rt::Cpu& c) { rt::write32(c, kLog + 4, rt::read32(c, kLog + 4) + 1); }

TEST(PatchedFighterPools, TheRecordPoolSizeFromTheSite) {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
  rt::Cpu& c = bench.cpu();
  bench.load(guest_code_patched_fighter_pools());
  bench.register_port(0x8037AD48, pool_init, rt::return_kind::none);
  for (const u32 addr : {0x800852B0u, 0x80067ABCu, 0x8008549Cu, 0x8009F4A4u, 0x800C8064u, 0x800C8F6Cu})
    bench.register_port(addr, nothing, rt::return_kind::none);
  bench.register_port(kInit, kind_init, rt::return_kind::none);
  const patched::PatchedFunction& row = patched_fixture::row("Fighter_800679B0");
  bench.register_port(row.guest_address, row.host, rt::return_kind::r3_r4_f1);
  // Entries left at 0 must be skipped: 33 kinds give only the 7 calls expected below.
  for (u32 k = 0; k < 33; ++k) rt::write32(c, 0x803C10D0 + 4 * k, k % 5 == 1 ? kInit : 0);
  for (const bool patched : {false, true}) {
    SCOPED_TRACE(patched ? "patched" : "unpatched");
    // The low half of the site's word is the record size that the first logged pair must show.
    rt::write32(c, 0x800679BC, patched ? 0x38802600 : 0x388023EC);
    rt::write32(c, kLog, 0);
    rt::write32(c, kLog + 4, 0);
    c.regs.gpr[31] = 0x31313131;
    testing::expect_clean_check(bench, checked, "the pools", 0x800679B0, {});
    ASSERT_EQ(rt::read32(c, kLog), 5u);
    EXPECT_EQ(rt::read32(c, kLog + 8), 0x80458FD0u);
    EXPECT_EQ(rt::read32(c, kLog + 12), (patched ? 0x2600u : 0x23ECu) << 8 | 4);
    EXPECT_EQ(rt::read32(c, kLog + 8 + 8 * 4), 0x80459080u);
    EXPECT_EQ(rt::read32(c, kLog + 4), 7u);  // kinds 1, 6, 11, ... 31
    EXPECT_EQ(rt::read32(c, 0x804D64F8), 1u);
    EXPECT_EQ(c.regs.gpr[31], 0x31313131u);
  }
  rt::write32(c, 0x800679BC, 0x38802601);
  // The host function is called directly here, so the return address has to be set by hand.
  c.regs.lr = testing::kReturnAddress;
  EXPECT_EQ(fatal_text_of([&] { row.host(c); }), "Fighter_800679B0: unknown word 0x38802601 at 0x800679bc");
}

}  // namespace
}  // namespace korv::game::patched_fighter_pools
