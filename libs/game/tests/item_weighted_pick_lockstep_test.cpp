// The weighted pick that may leave out kind 34, in lockstep against guest
// code written from its steps on the guest's blocks: the class-9 limit and
// the switch test, the empty table, the table shrunk for the draw and put
// back, a drawn 34 after shrinking and a one-entry table that would be empty.
// Stand-ins log their arguments and LR in guest memory.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "game/testing/lockstep_bench.h"
#include "guest_call_log.h"
#include "lockstep_expect.h"
#include "rt/access.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_item_weighted_pick();

namespace korv::game::item_weighted_pick_lockstep_test {
namespace {

constexpr u32 kPick = 0x8026C75C, kCounters = 0x804A0C64;
constexpr u32 kLog = 0x80900000;     // count, then target, r3 to r6, LR per call
constexpr u32 kAnswer = 0x80920000;  // switch answer, draw, bisection index
constexpr u32 kTable = 0x80A00000, kKinds = 0x80A00100, kCumulative = 0x80A00200;

void log_call(rt::Cpu& c, u32 target, u32 args) {
  testing::log_guest_call(c, kLog, target, args);
}
template <u32 Target, u32 Args, u32 Slot>
void answers(rt::Cpu& c) {
  log_call(c, Target, Args);
  c.regs.gpr[3] = rt::read32(c, kAnswer + 4 * Slot);
}

TEST(ItemWeightedPickLockstep, LeaveOutRuleOverItsPaths) {
  testing::LockstepBench bench;
  bench.load(guest_code_item_weighted_pick());
  bench.register_unit("vantor/it/itspawn");
  bench.register_port(0x8026D324, answers<0x8026D324, 1, 0>, rt::return_kind::r3);
  bench.register_port(0x80380580, answers<0x80380580, 1, 1>, rt::return_kind::r3);
  bench.register_port(0x8026C530, answers<0x8026C530, 4, 2>, rt::return_kind::r3);
  rt::Cpu& c = bench.cpu();
  rt::write32(c, kLog, 0);
  std::map<u32, u64> checked;
  struct Case {
    std::vector<u8> kinds;
    u16 total;
    u32 count9, limit9, allowed, index;
  };
  const Case cases[] = {
      {{3, 7, 34}, 90, 1, 2, 1, 1},  // 34 allowed: no change, 34 drawable
      {{3, 7, 34}, 90, 1, 2, 1, 2},
      {{3, 7, 34}, 90, 1, 2, 2, 2},           // switched on with 2: 34 drawable
      {{3, 7, 34}, 90, 1, 2, 0x80000000, 2},  // switched on with the sign bit
      {{3, 7, 34}, 90, 2, 2, 1, 0},  // at the limit: shrunk, switch not asked
      {{3, 7, 34}, 90, 0, 2, 0, 1},  // switch off: shrunk
      {{3, 7, 34}, 90, 5, 2, 1, 2},  // shrunk and 34 drawn anyway
      {{34}, 40, 5, 2, 1, 0},        // would be empty
      {{3, 7, 9}, 90, 5, 2, 1, 2},   // last kind not 34
      {{3, 7, 34}, 0, 5, 2, 1, 0},   // empty total
      {{3, 7, 34}, 0xFFFF, 0xFFFFFFFF, 0x80000000, 1, 1},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::Message() << k.kinds.size() << " " << k.total << " " << k.count9 << " " << k.limit9
                                      << " " << k.allowed << " " << k.index);
    rt::write8(c, kTable, u8(k.kinds.size()));
    rt::write32(c, kTable + 4, kKinds);
    rt::write16(c, kTable + 8, k.total);
    rt::write32(c, kTable + 0xC, kCumulative);
    for (u32 i = 0; i < k.kinds.size(); ++i) {
      rt::write8(c, kKinds + i, k.kinds[i]);
      rt::write16(c, kCumulative + 2 * i, u16(30 * i + 1));
    }
    rt::write32(c, kCounters + 0x1C, k.count9);
    rt::write32(c, kCounters + 0x20, k.limit9);
    rt::write32(c, kAnswer, k.allowed);
    rt::write32(c, kAnswer + 4, 17);
    rt::write32(c, kAnswer + 8, k.index);
    testing::expect_clean_check(bench, checked, "", kPick, {kTable});
  }
}

}  // namespace
}  // namespace korv::game::item_weighted_pick_lockstep_test
