// The card queue's dispatcher against guest code written from its steps,
// interpreted: slot scan, accept masks with the word shift's counts, kinds
// above 13, handler arguments, the asynchronous stop and the end of request,
// over random queues.
#include <gtest/gtest.h>

#include <random>

#include "game/testing/lockstep_bench.h"
#include "lockstep_expect.h"
#include "rt/access.h"
#include "rt/fn_table.h"

const korv::testing::GuestCode& guest_code_sub14c_dispatch();
const korv::testing::GuestCode& guest_code_sub14c_dispatch_callees();

namespace korv::game::sub14c {
namespace {

constexpr u32 S = 0x80432A68, kResults = 0x80670100;
constexpr u32 kHandlers[] = {0x8001A184, 0x8001A3A4, 0x8001A594, 0x8001A860, 0x8001A8A4, 0x8001A9CC, 0x8001AAE4,
                             0x8001AC04, 0x8001ACEC, 0x8001AE38, 0x8001AF84, 0x8001B068, 0x8001B14C, 0x8001B614};

TEST(CardDispatchLockstep, DispatcherMatchesTheGuestCode) {
  testing::LockstepBench bench;
  bench.load(guest_code_sub14c_dispatch());
  bench.load(guest_code_sub14c_dispatch_callees());
  bench.register_unit("vantor/lb/lbcardnew");
  rt::Cpu& c = bench.cpu();
  // The handlers run as the stand-ins placed at their addresses, on both sides.
  for (const u32 h : kHandlers) rt::unregister_fn(c, h);
  for (u32 k = 0; k < 14; ++k) rt::write32(c, 0x803BAB08 + 4 * k, kHandlers[k]);
  std::map<u32, u64> counts;
  std::mt19937 random(0x14240);
  for (int n = 0; n < 300; ++n) {
    for (u32 k = 0; k < 14; ++k) rt::write32(c, kResults + 4 * k, random() % 5 == 0 ? 11 : random() % 40);
    const u32 used = random() % 12;
    for (u32 i = 0; i < 11; ++i) {
      const u32 slot = S + 0x510 + 84 * i;
      const u32 r = random();
      rt::write32(c, slot, i < used ? (r % 9 == 0 ? 14 + r % 3 : r % 14) : 14);
      rt::write32(c, slot + 4, r % 4 == 0 ? 0xFFFFFFFF : random() | random());
      rt::write32(c, slot + 8, random());
      rt::write32(c, slot + 12, random());
    }
    rt::write32(c, S + 0x50C, random() % 2 ? 0x80356970 : 0);
    rt::write32(c, S + 0x80, random() % 2);
    rt::write32(c, S + 0x08, random() % 2);
    const u32 prev = random() % 3 == 0 ? 16 : random() % 70;
    SCOPED_TRACE(n);
    testing::expect_clean_check(bench, counts, "executeNextTask", 0x80019CB0, {prev});
  }
}

}  // namespace
}  // namespace korv::game::sub14c
