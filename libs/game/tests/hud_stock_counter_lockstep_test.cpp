// The number counter's digits in lockstep with guest code written from its
// steps: the blanking request first, then one request per digit in the order
// of the digit-count branches (four, three, two, one digits), each from its
// own call site, for values across every branch and the clamps.
#include <gtest/gtest.h>

#include <bit>
#include <map>

#include "game/testing/lockstep_bench.h"
#include "lockstep_expect.h"
#include "rt/access.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_hud_stock_counter();

namespace korv::game::hud_stock_counter_lockstep {
namespace {

constexpr u32 kShow = 0x802FA2D0, kPool = 0x80B80000, kJoints = 0x804A1378 + 0x1EC;

void nothing(rt::Cpu&) {}

TEST(HudStockCounterLockstep, DigitsFromEachSite) {
  testing::LockstepBench b;
  std::map<u32, u64> checked;
  b.load(guest_code_hud_stock_counter());
  b.register_unit("vantor/if/ifstock");
  b.register_port(0x8036F8BC, nothing, rt::return_kind::none);  // TUL_JObjReqAnimAll
  b.register_port(0x80370928, nothing, rt::return_kind::none);  // TUL_JObjAnimAll
  rt::Cpu& c = b.cpu();
  rt::write32(c, kPool, std::bit_cast<u32>(10.0f));
  rt::write32(c, kPool + 8, 0x43300000);
  rt::write32(c, kPool + 12, 0x80000000);
  for (u32 i = 0; i < 6; ++i) rt::write32(c, kJoints + 4 * i, 0x80600000 + 0x100 * i);
  for (const u32 v : {0x80000000u, u32(-5), 0u, 7u, 9u, 10u, 42u, 99u, 100u, 305u, 999u, 1000u, 1234u, 9999u,
                      12345u, 0x7FFFFFFFu}) {
    SCOPED_TRACE(v);
    testing::expect_clean_check(b, checked, "", kShow, {v});
  }
}

}  // namespace
}  // namespace korv::game::hud_stock_counter_lockstep
