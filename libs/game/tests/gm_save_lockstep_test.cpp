// The whole-block initialisation in lockstep against guest code written from
// its steps: the calls, their arguments and the return address of each,
// with the language calls of the found and the missing file at their own
// sites.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <map>

#include "game/testing/lockstep_bench.h"
#include "lockstep_expect.h"
#include "rt/access.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_gm_save_lockstep();

namespace korv::game::gm_save_lockstep_test {
namespace {

constexpr u32 kBlock = 0x80600000;
constexpr u32 kAnswer = 0x80A00000;  // what the path lookup answers

void nothing(rt::Cpu&) {}
void path_lookup(rt::Cpu& c) { c.regs.gpr[3] = rt::read32(c, kAnswer); }

TEST(GmSaveLockstep, WholeBlockInitialisation) {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
  bench.load(guest_code_gm_save_lockstep());
  bench.register_unit("vantor/gm/gmmain_lib");
  for (const u32 addr : {0x8000C160u, 0x8000AD98u, 0x8000AE18u, 0x8015F600u, 0x80028690u, 0x8015F500u})
    bench.register_port(addr, nothing, rt::return_kind::none);
  bench.register_port(0x8033796C, path_lookup, rt::return_kind::r3);
  rt::Cpu& c = bench.cpu();
  rt::write32(c, 0x804D3EE0, kBlock);
  for (u32 k = 0; k < 6; ++k) rt::write32(c, 0x803D4A48 + 4 * k, 0x9E3779B9u * (k + 1));
  for (const u32 entry : {0u, 5u, 0xFFFFFFFFu, 0xFFFFFFFEu, 0x7FFFFFFFu}) {
    rt::write32(c, kAnswer, entry);
    testing::expect_clean_check(bench, checked, fmt::format("entry {:#x}", entry), 0x8015FBA4, {});
  }
}

}  // namespace
}  // namespace korv::game::gm_save_lockstep_test
