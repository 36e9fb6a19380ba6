// The information page's display order in lockstep against guest code
// written from its steps: which entries are listed and their stamps (ties,
// words at and above 0x80000000 compared unsigned), so that the calls of the
// listed check from its three sites and of the stamps from their two come
// in the loops' exact order and the order's bytes end alike.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "game/testing/lockstep_bench.h"
#include "lockstep_expect.h"
#include "rt/access.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_mn_info_order_lockstep();

namespace korv::game::mn_info_order_lockstep_test {
namespace {

namespace rk = rt::return_kind;

constexpr u32 kSort = 0x80251AFC;
constexpr u32 kListedWords = 0x80B59000, kStamps = 0x80B5A000, kOrder = 0x804A0968;

// Thousands of calls: the bench's own record of calls compares them, so the
// stand-ins answer without a log of their own.
void listed(rt::Cpu& c) {
  const u32 e = c.regs.gpr[3];
  c.regs.gpr[3] = e < 66 ? rt::read32(c, kListedWords + 4 * e) : 0;
}

void stamp_of(rt::Cpu& c) { c.regs.gpr[3] = kStamps + 4 * (c.regs.gpr[3] & 0xFF); }

struct InfoOrderLockstep : ::testing::Test {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;

  InfoOrderLockstep() {
    bench.load(guest_code_mn_info_order_lockstep());
    bench.register_unit("vantor/mn/mninfo");
    bench.register_port(0x80251A08, listed, rk::r3);
    bench.register_port(0x8015D804, stamp_of, rk::r3);
  }
  rt::Cpu& cpu() { return bench.cpu(); }
};

struct OrderCase {
  std::string what;
  std::vector<std::pair<u32, u32>> listed;  // entry, stamp
};

TEST_F(InfoOrderLockstep, TheOrderOverListedSetsAndStamps) {
  std::vector<OrderCase> cases = {{"none listed", {}},
                                  {"0, 1, 2 stamped 5, 5, 3", {{0, 5}, {1, 5}, {2, 3}}},
                                  {"65 alone", {{65, 0x80000000}}},
                                  {"stamps across the sign bit", {{3, 0x80000000}, {9, 0x7FFFFFFF}, {40, 0xFFFFFFFF}, {41, 0}}}};
  OrderCase all{"all listed, stamps falling and tied", {}};
  for (u32 e = 0; e < 66; ++e) all.listed.push_back({e, 0xC0000000u - (e / 3) * 0x01000001u});
  cases.push_back(all);
  OrderCase every_other{"every other listed", {}};
  for (u32 e = 1; e < 66; e += 2) every_other.listed.push_back({e, (e * 37) % 11});
  cases.push_back(every_other);
  for (const auto& k : cases) {
    SCOPED_TRACE(k.what);
    for (u32 e = 0; e < 66; ++e) {
      rt::write32(cpu(), kListedWords + 4 * e, 0);
      rt::write32(cpu(), kStamps + 4 * e, 0x12345678);
    }
    for (const auto& [e, stamp] : k.listed) {
      rt::write32(cpu(), kListedWords + 4 * e, 0x00010000 << (e % 16));
      rt::write32(cpu(), kStamps + 4 * e, stamp);
    }
    for (u32 i = 0; i < 72; ++i) rt::write8(cpu(), kOrder + i, 0xEE);
    testing::expect_clean_check(bench, checked, k.what, kSort, {});
  }
}

}  // namespace
}  // namespace korv::game::mn_info_order_lockstep_test
