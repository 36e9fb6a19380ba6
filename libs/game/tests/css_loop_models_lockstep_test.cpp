// The notice and looping models' processes in lockstep against guest code
// written from their steps: the unsigned remainders of the frame counter
// (0, the multiples, the top of the range) and a GObj without a joint.
#include <gtest/gtest.h>

#include <map>

#include "game/testing/lockstep_bench.h"
#include "lockstep_expect.h"
#include "rt/access.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_css_loop_models_lockstep();

namespace korv::game::css_loop_models_lockstep {
namespace {

constexpr u32 kGObj = 0x80600000, kJoint = 0x80610000;

void nothing(rt::Cpu&) {}

struct CssLoopModelsLockstep : ::testing::Test {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
  CssLoopModelsLockstep() {
    bench.load(guest_code_css_loop_models_lockstep());
    bench.register_unit("vantor/mn/mncharsel");
    bench.register_port(0x8036F8BC, nothing, rt::return_kind::none);
    bench.register_port(0x80370928, nothing, rt::return_kind::none);
    rt::write32(cpu(), kJoint + 0x10, 0x80620000);
  }
  rt::Cpu& cpu() { return bench.cpu(); }
};

TEST_F(CssLoopModelsLockstep, RestartFramesOfBothModels) {
  for (const u32 joint : {kJoint, 0u}) {
    rt::write32(cpu(), kGObj + 0x28, joint);
    for (const u32 frame : {0u, 1u, 39u, 40u, 200u, 360u, 400u, 4294967280u, 4294967295u, 4294967200u}) {
      SCOPED_TRACE(::testing::Message() << frame << " joint " << joint);
      rt::write32(cpu(), 0x804D6CEC, frame);
      testing::expect_clean_check(bench, checked, "notice model", 0x8025FAC0, {kGObj});
      testing::expect_clean_check(bench, checked, "looping model", 0x80263354, {kGObj});
    }
  }
}

}  // namespace
}  // namespace korv::game::css_loop_models_lockstep
