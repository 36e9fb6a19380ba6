// The trophy list's entry point in lockstep against guest code written
// block by block: with and without the scene archive and the light set,
// with and without trophies owned, its saved registers restored.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "game/testing/lockstep_bench.h"
#include "item_kind_lockstep_stand_ins.h"
#include "lockstep_expect.h"
#include "rt/access.h"
#include "testing/guest_code.h"

// Declared in the global namespace because the guest code is defined outside this test's
// namespaces.
const korv::testing::GuestCode& guest_code_ty_list_open_lockstep();

namespace korv::game::ty_list_open_lockstep_test {
namespace {

namespace lk = item_kind_lockstep;
namespace rk = rt::return_kind;

constexpr u32 kOpen = 0x803147C4;
constexpr u32 kModelsWord = 0x804D6ED8, kModels = 0x80A10000;
constexpr u32 kPublicSlot = 1, kCreateSlot = 2, kLightsSlot = 3, kTotalSlot = 4;

TEST(TyListOpenLockstep, OpensLikeTheGuestCode) {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
  bench.load(guest_code_ty_list_open_lockstep());
  bench.register_unit("vantor/ty/tylist");
  // The second template number matches how many register arguments the entry point passes to that
  // callee, such as two for the clear and four for the link set-up.
  bench.register_port(0x8000C160, lk::stand_in<0x8000C160, 2>, rk::none);
  bench.register_port(0x8031457C, lk::stand_in<0x8031457C, 0>, rk::none);
  bench.register_port(0x803456A8, lk::stand_in<0x803456A8, 1>, rk::none);
  bench.register_port(0x80345728, lk::stand_in<0x80345728, 3>, rk::none);
  bench.register_port(0x80380358, lk::stand_in<0x80380358, 2, kPublicSlot>, rk::r3);
  bench.register_port(0x803901F0, lk::stand_in<0x803901F0, 3, kCreateSlot>, rk::r3);
  bench.register_port(0x80306EEC, lk::stand_in<0x80306EEC, 2, kLightsSlot>, rk::r3);
  bench.register_port(0x80390A70, lk::stand_in<0x80390A70, 3>, rk::none);
  bench.register_port(0x8039069C, lk::stand_in<0x8039069C, 4>, rk::none);
  bench.register_port(0x80307470, lk::stand_in<0x80307470, 1>, rk::none);
  bench.register_port(0x80304870, lk::stand_in<0x80304870, 0, kTotalSlot>, rk::r3);
  bench.register_port(0x80313774, lk::stand_in<0x80313774, 0>, rk::none);
  bench.register_port(0x80377CE8, lk::stand_in<0x80377CE8, 0>, rk::none);
  rt::Cpu& cpu = bench.cpu();
  struct Case {
    std::string what;
    u32 archive, light_set, total;
  };
  const std::vector<Case> cases = {
      {"archive, light set, trophies", 0x80A20000, 0x80A30000, 7},
      {"archive, light set, no trophy", 0x80A20000, 0x80A30000, 0},
      {"archive without a light set", 0x80A20000, 0, 0x80000001},
      {"no archive", 0, 0x80A30000, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    lk::clear_log(cpu);
    rt::write32(cpu, kModelsWord, kModels);
    rt::write32(cpu, kModels + 0x50, c.archive);
    // 0x87 has its top bit set, so a sign-extended read would pass on a different value than a
    // zero-extended one.
    rt::write8(cpu, 0x804D784A, 0x87);
    lk::set_answer(cpu, kPublicSlot, c.light_set);
    lk::set_answer(cpu, kCreateSlot, 0x80A40000);
    lk::set_answer(cpu, kLightsSlot, 0x80A50000);
    lk::set_answer(cpu, kTotalSlot, c.total);
    // r28 to r31 get four different values, from 0x28282844 up, so that a register left unrestored
    // or swapped with another shows.
    for (u32 n = 28; n < 32; ++n) cpu.regs.gpr[n] = 0x28282828 + n;
    testing::expect_clean_check(bench, checked, c.what, kOpen, {});
  }
}

}  // namespace
}  // namespace korv::game::ty_list_open_lockstep_test
