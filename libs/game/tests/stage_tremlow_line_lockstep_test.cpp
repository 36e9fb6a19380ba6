// The race-track stage's line test in lockstep against guest code written
// from its steps: the stage and line checks, each joint of the set and
// around it, and the flags the chain leaves in registers and frame words.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "game/testing/lockstep_bench.h"
#include "item_kind_lockstep_stand_ins.h"
#include "lockstep_expect.h"
#include "rt/access.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_stage_tremlow_line_lockstep();

namespace korv::game::stage_tremlow_line_lockstep_test {
namespace stage_tremlow_line_lockstep_test {
namespace {

namespace lk = item_kind_lockstep;
namespace rk = rt::return_kind;

constexpr u32 kLineTest = 0x801EF844, kStageId = 0x8049E6C8 + 0x88;
constexpr u32 kJoint = 1;

struct TremlowLineLockstep : ::testing::Test {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;

  TremlowLineLockstep() {
    bench.load(guest_code_stage_tremlow_line_lockstep());
    bench.register_unit("vantor/gr/grtremlow");
    bench.register_port(0x80056B6C, lk::stand_in<0x80056B6C, 1, kJoint>, rk::r3);
  }
  rt::Cpu& cpu() { return bench.cpu(); }
  u32 check(const std::string& what, u32 line) {
    lk::clear_log(cpu());
    return testing::expect_clean_check(bench, checked, what, kLineTest, {line});
  }
};

TEST_F(TremlowLineLockstep, EveryJointAroundTheSet) {
  rt::write32(cpu(), kStageId, 19);
  for (u32 id = 30; id <= 68; ++id) {
    lk::set_answer(cpu(), kJoint, id);
    const bool in_set = id == 33 || (id >= 35 && id <= 65);
    EXPECT_EQ(check("joint " + std::to_string(id), 7), in_set ? 1u : 0u);
  }
  lk::set_answer(cpu(), kJoint, 0xFFFFFFFF);
  EXPECT_EQ(check("line in no joint", 7), 0u);
}

TEST_F(TremlowLineLockstep, OtherStagesAndNoLineAnswerWithoutTheLookUp) {
  lk::set_answer(cpu(), kJoint, 33);
  for (const u32 stage : {18u, 20u, 0xFFFFFFEDu, 0u}) {
    rt::write32(cpu(), kStageId, stage);
    EXPECT_EQ(check("stage " + std::to_string(stage), 7), 0u);
  }
  rt::write32(cpu(), kStageId, 19);
  EXPECT_EQ(check("no line", 0xFFFFFFFF), 0u);
  EXPECT_EQ(rt::read32(cpu(), lk::kLog), 0u);
}

}  // namespace
}  // namespace stage_tremlow_line_lockstep_test
}  // namespace korv::game::stage_tremlow_line_lockstep_test
