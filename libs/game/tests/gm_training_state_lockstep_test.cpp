// The training state in lockstep against guest code written from its steps:
// the best of a kind, the kept statistics (signed bests), every change of the opponent count (its callees' order
// and return sites), and the match start record's bits and copies.
#include <gtest/gtest.h>

#include <map>

#include "game/testing/lockstep_bench.h"
#include "item_kind_lockstep_stand_ins.h"
#include "lockstep_expect.h"
#include "rt/access.h"
#include "testing/guest_code.h"

// Declared at global scope, outside the test's namespaces, so its definition has to be global too.
// The constructor loads the code it returns before any port is registered.
const korv::testing::GuestCode& guest_code_gm_training_state_lockstep();

namespace korv::game::gm_training_state_lockstep_test {
namespace {

namespace lk = item_kind_lockstep;
namespace rk = rt::return_kind;

constexpr u32 kState = 0x80473700;
// kKeptB asks 0x8004134C for its statistic and kKeptA asks 0x80041300. The answer slots below
// follow the same pairing, so a swap would feed each function the other's value.
constexpr u32 kBest = 0x80188454, kKeptB = 0x8018846C, kKeptA = 0x801884F8, kCount = 0x80188550, kPrepare = 0x80189CDC;
constexpr u32 kRecord = 0x80A00000;
constexpr u32 kStatB = 1, kStatA = 2, kKind = 3;  // answer slots

struct TrainingStateLockstep : ::testing::Test {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
  TrainingStateLockstep() {
    bench.load(guest_code_gm_training_state_lockstep());
    bench.register_unit("vantor/gm/gm_1884");
    bench.register_port(0x8016EDDC, lk::stand_in<0x8016EDDC, 2>, rk::none);
    bench.register_port(0x8016EF98, lk::stand_in<0x8016EF98, 1>, rk::none);
    bench.register_port(0x8004134C, lk::stand_in<0x8004134C, 1, kStatB>, rk::r3);
    bench.register_port(0x80041300, lk::stand_in<0x80041300, 1, kStatA>, rk::r3);
    bench.register_port(0x80032330, lk::stand_in<0x80032330, 1, kKind>, rk::r3);
  }
  rt::Cpu& cpu() { return bench.cpu(); }
};

TEST_F(TrainingStateLockstep, BestOfEachKind) {
  // The table has 27 words from kState + 0x8 and ends where the entries begin, at + 0x74. Each
  // kind gets its own value, so a wrong index shows: kind 13 reads 0x8000DDDD from + 0x3C.
  for (u32 k = 0; k < 27; ++k) rt::write32(cpu(), kState + 8 + 4 * k, 0x80000000u + 0x1111 * k);
  for (const u32 k : {0u, 1u, 13u, 26u})
    EXPECT_EQ(testing::expect_clean_check(bench, checked, "best", kBest, {k}), 0x80000000u + 0x1111 * k);
}

TEST_F(TrainingStateLockstep, KeptStatistics) {
  // The values sit around the sign change. As signed numbers 0x80000000 is below every best tried
  // here, and 0xFFFFFFFF beats a best of 0xFFFFFFFE. Both kept values and their flags are written
  // again for each combination, because a check changes them.
  const u32 values[] = {0, 1, 999, 0x7FFFFFFF, 0x80000000, 0xFFFFFFFF};
  for (const u32 best : {0u, 5u, 0xFFFFFFFEu, 0x7FFFFFFFu})
    for (const u32 v : values)
      for (const u32 set : {0u, 1u}) {
        lk::clear_log(cpu());
        rt::write32(cpu(), kState + 8 + 4 * 9, best);
        rt::write32(cpu(), kState + 0x104, 0x1234);
        rt::write32(cpu(), kState + 0x108, set);
        rt::write32(cpu(), kState + 0x10C, 0x4321);
        rt::write32(cpu(), kState + 0x110, set);
        lk::set_answer(cpu(), kStatB, v);
        lk::set_answer(cpu(), kStatA, v);
        lk::set_answer(cpu(), kKind, 9);
        testing::expect_clean_check(bench, checked, "second", kKeptB, {});
        testing::expect_clean_check(bench, checked, "first", kKeptA, {});
      }
}

TEST_F(TrainingStateLockstep, EveryCountChange) {
  for (u32 from = 0; from <= 3; ++from)
    for (u32 to = 0; to <= 3; ++to) {
      lk::clear_log(cpu());
      rt::write32(cpu(), kState, from);
      // The byte at +1 of each opponent's entry starts at 0xF1 to 0xF3, values that adding an
      // opponent doesn't write, so the entries touched by a change stand out from those left
      // alone. All sixteen pairs run, also those with no change.
      for (u32 i = 1; i <= 3; ++i) rt::write8(cpu(), kState + 0x74 + 36 * i + 1, u8(0xF0 + i));
      testing::expect_clean_check(bench, checked, "count", kCount, {to});
      EXPECT_EQ(rt::read32(cpu(), kState), to);
    }
}

TEST_F(TrainingStateLockstep, MatchStartRecord) {
  for (const u8 fill : {u8(0x00), u8(0xFF), u8(0x5A)}) {
    // The step of 7 is odd, so the filler runs through all 256 byte values before it repeats, and
    // a byte copied from the wrong offset differs. Only the port at +0x64 is set anew between
    // checks, so the later ones start from a record that is already prepared.
    for (u32 b = 0; b < 0x60 + 6 * 36; ++b) rt::write8(cpu(), kRecord + b, u8(fill + b * 7));
    for (const u8 port : {u8(0), u8(1), u8(0x80), u8(0xFF)}) {
      rt::write8(cpu(), kRecord + 0x64, port);
      testing::expect_clean_check(bench, checked, "prepare", kPrepare, {kRecord});
    }
  }
}

}  // namespace
}  // namespace korv::game::gm_training_state_lockstep_test
