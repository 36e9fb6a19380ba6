// The touch-line answers of grtpirrow, grtquenti and grtmorvath in lockstep
// against guest code written from their steps: every accepted and refused
// joint (as whole signed words), single and mixed kinds, no line, and lines
// with the top bit set.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "game/testing/lockstep_bench.h"
#include "item_kind_lockstep_stand_ins.h"
#include "lockstep_expect.h"
#include "rt/access.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_stage_target_test_touch_line_lockstep();

namespace korv::game::stage_target_test_touch_line_lockstep_test {
namespace stage_target_test_touch_line_lockstep_test {
namespace {

namespace lk = item_kind_lockstep;
namespace rk = rt::return_kind;

constexpr u32 kBlock = 0x80A30000;
constexpr u32 kJointSlot = 1, kKindSlot = 2;

struct Answerer {
  const char* unit;
  u32 function, global;
};
constexpr Answerer kAnswerers[] = {
    {"vantor/gr/grtpirrow", 0x80220ACC, 0x804D6AF8},
    {"vantor/gr/grtquenti", 0x80220E5C, 0x804D6B00},
    {"vantor/gr/grtmorvath", 0x802249B4, 0x804D6B18},
};

struct TargetTestTouchLineLockstep : ::testing::Test {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
  TargetTestTouchLineLockstep() {
    bench.load(guest_code_stage_target_test_touch_line_lockstep());
    for (const Answerer& a : kAnswerers) bench.register_unit(a.unit);
    bench.register_port(0x80056B6C, lk::stand_in<0x80056B6C, 1, kJointSlot>, rk::r3);
    bench.register_port(0x80054C6C, lk::stand_in<0x80054C6C, 1, kKindSlot>, rk::r3);
    // Eight distinct words, so an answer shows the offset it came from: 0x8000D00C is the word at
    // 0x0C.
    for (u32 o = 0; o < 0x20; o += 4) rt::write32(bench.cpu(), kBlock + o, 0x8000D000 + o);
  }
};

TEST_F(TargetTestTouchLineLockstep, JointsKindsAndLines) {
  // If a compare dropped the high bits, 0x100 and 0x80000000 would pass for joint 0, and 0x101 and
  // 0x80000001 for joint 1.
  const u32 joints[] = {0, 1, 2, 0xFFFFFFFF, 0x100, 0x101, 0x80000000, 0x80000001};
  const u32 kinds[] = {0, 1, 2, 3, 4, 6, 8, 12, 15, 0x102, 0xFFFFFFF8};
  for (const Answerer& a : kAnswerers) {
    rt::write32(bench.cpu(), a.global, kBlock);
    // 0x80000000 is negative as a signed word but is not the no-line value 0xFFFFFFFF, so refusing
    // all negative lines would show up here.
    for (const u32 line : {0x2Au, 0x80000000u, 0xFFFFFFFFu}) {
      for (const u32 j : joints) {
        for (const u32 k : kinds) {
          lk::set_answer(bench.cpu(), kJointSlot, j);
          lk::set_answer(bench.cpu(), kKindSlot, k);
          lk::clear_log(bench.cpu());
          testing::expect_clean_check(bench, checked,
                                      fmt::format("{} line {:#x} joint {:#x} kind {:#x}", a.unit, line, j, k),
                                      a.function, {line});
        }
      }
    }
  }
}

}  // namespace
}  // namespace stage_target_test_touch_line_lockstep_test
}  // namespace korv::game::stage_target_test_touch_line_lockstep_test
