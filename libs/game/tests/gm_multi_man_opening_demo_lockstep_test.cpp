// The opening demo's proc in lockstep against guest code written from its
// steps: the button and time-out ways out, and the three camera stages with
// the random angles as single products, in both floating-point modes.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "both_fp_modes.h"
#include "game/testing/lockstep_bench.h"
#include "item_kind_lockstep_stand_ins.h"
#include "lockstep_expect.h"
#include "rt/access.h"
#include "testing/guest_code.h"

// Declared at global scope, ahead of the namespaces, because a declaration inside them would name
// a different function and fail to link.
const korv::testing::GuestCode& guest_code_gm_multi_man_opening_demo_lockstep();

namespace korv::game::gm_multi_man_opening_demo_lockstep_test {
namespace gm_multi_man_opening_demo_lockstep_test {
namespace {

namespace lk = item_kind_lockstep;
namespace rk = rt::return_kind;

constexpr u32 kProc = 0x80182F40;
constexpr u32 kStage = 0x804D65E8;
// Each name is the slot from which one called routine takes its answer. Numbering starts at 1;
// routines without an answer pass 0 or leave the slot out.
enum Slot : u32 { kButtons = 1, kFrame, kScene, kFlag, kFirst, kSecond, kInBounds, kRandom };

// The bench holds both sides, the guest code and the registered unit. The routines they call are
// replaced by ones that answer from slots in guest memory, so both sides get the same input.
struct OpeningDemoLockstep : ::testing::Test {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;

  OpeningDemoLockstep() {
    bench.load(guest_code_gm_multi_man_opening_demo_lockstep());
    bench.register_unit("vantor/gm/gm_181A");
    // The template arguments are the routine's address, its number of integer arguments and its
    // answer slot. Those with an answer are registered with rk::r3, the others with rk::none. A
    // wrong argument count would change what is compared.
    bench.register_port(0x801A36A0, lk::stand_in<0x801A36A0, 1, kButtons>, rk::r3);
    bench.register_port(0x80024C84, lk::stand_in<0x80024C84, 0>, rk::none);
    bench.register_port(0x80023694, lk::stand_in<0x80023694, 0>, rk::none);
    bench.register_port(0x80024030, lk::stand_in<0x80024030, 1>, rk::none);
    bench.register_port(0x801A4B60, lk::stand_in<0x801A4B60, 0>, rk::none);
    bench.register_port(0x801A42E8, lk::stand_in<0x801A42E8, 1>, rk::none);
    bench.register_port(0x801A42D4, lk::stand_in<0x801A42D4, 0>, rk::none);
    bench.register_port(0x801A4BA8, lk::stand_in<0x801A4BA8, 0, kFrame>, rk::r3);
    bench.register_port(0x801A42C4, lk::stand_in<0x801A42C4, 0, kScene>, rk::r3);
    bench.register_port(0x8015DB00, lk::stand_in<0x8015DB00, 0, kFlag>, rk::r3);
    bench.register_port(0x8015DB18, lk::stand_in<0x8015DB18, 0>, rk::none);
    bench.register_port(0x801A42A0, lk::stand_in<0x801A42A0, 1>, rk::none);
    bench.register_port(0x801BF6D8, lk::stand_in<0x801BF6D8, 0, kFirst>, rk::r3);
    bench.register_port(0x801BF6F8, lk::stand_in<0x801BF6F8, 0, kSecond>, rk::r3);
    bench.register_port(0x800368F8, lk::stand_in<0x800368F8, 1, kInBounds>, rk::r3);
    bench.register_port(0x80380580, lk::stand_in<0x80380580, 1, kRandom>, rk::r3);
    // This camera call and the three others written this way take no integer argument and one
    // floating-point argument, hence the extra parameters.
    bench.register_port(0x8002EEC8, lk::stand_in<0x8002EEC8, 0, 0, 1, true>, rk::none);
    bench.register_port(0x8002E6FC, lk::stand_in<0x8002E6FC, 1>, rk::none);
    bench.register_port(0x8002ED9C, lk::stand_in<0x8002ED9C, 0, 0, 1, true>, rk::none);
    bench.register_port(0x8002EC7C, lk::stand_in<0x8002EC7C, 0, 0, 1, true>, rk::none);
    bench.register_port(0x8002EB5C, lk::stand_in<0x8002EB5C, 0, 0, 1, true>, rk::none);
    bench.register_port(0x800335B8, lk::stand_in<0x800335B8, 2>, rk::none);
    bench.register_port(0x80034824, lk::stand_in<0x80034824, 2>, rk::none);
    bench.register_port(0x8002F474, lk::stand_in<0x8002F474, 0>, rk::none);
  }
  rt::Cpu& cpu() { return bench.cpu(); }
};

struct Case {
  std::string what;
  // These stand in the same order as the slots in the enum. The rows below are filled by position,
  // so a field moved here would silently shift the numbers.
  u32 buttons, frame, scene, flag, first, second, in_bounds, random;
  // Not an answer but the proc's own state, written to guest memory before the call.
  u8 stage;
};

TEST_F(OpeningDemoLockstep, EveryWayThroughTheProc) {
  // One random answer serves both random calls of a camera change, so 70, the top of the first
  // call's range of 71, also reaches the second, whose range is 16. The answers 2 and 0x80000000
  // for the view check that a non-zero word other than 1 is treated alike on both sides. Frame
  // 0x80000000 is a time-out only if compared unsigned, and scene 0x203 matches 3 by its low byte
  // alone.
  const std::vector<Case> cases = {
      {"button", 0x0100, 10, 3, 0, 2, 1, 1, 0, 0},
      {"button after the time-out", 0x1000, 1300, 3, 0, 2, 1, 1, 0, 2},
      {"time-out to the next state", 0, 1200, 0x203, 2, 2, 1, 1, 0, 1},
      {"time-out, flag set", 0, 0x80000000, 3, 1, 2, 1, 1, 0, 1},
      {"time-out, other scene", 0, 5000, 4, 0, 2, 1, 1, 0, 0},
      {"waiting in stage 0", 0x0200, 399, 3, 0, 2, 1, 1, 0, 0},
      {"stage 0 change, random 0", 0, 400, 3, 0, 2, 1, 1, 0, 0},
      {"stage 0 change, random 13", 0, 400, 3, 0, 0, 1, 1, 13, 0},
      {"stage 0 change, random 70", 0, 400, 3, 0, 3, 1, 1, 70, 0},
      {"stage 1 at 640, random 35", 0, 640, 3, 0, 2, 1, 1, 35, 1},
      {"stage 1 out of view, random 69", 0, 700, 3, 0, 2, 3, 0, 69, 1},
      {"stage 1 in view", 0, 700, 3, 0, 2, 3, 1, 1, 1},
      {"stage 1 in view, answered 2", 0, 700, 3, 0, 2, 3, 2, 1, 1},
      {"stage 2 in view, the sign bit", 0, 900, 3, 0, 2, 3, 0x80000000, 0, 2},
      {"stage 2 at 880", 0, 880, 3, 0, 2, 3, 1, 0, 2},
      {"stage 2 out of view", 0, 900, 3, 0, 2, 3, 0, 0, 2},
      {"stage 2 in view", 0, 900, 3, 0, 2, 3, 1, 0, 2},
      {"no stage", 0, 900, 3, 0, 2, 3, 0, 0, 9},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& c) {
    lk::set_answer(cpu(), kButtons, c.buttons);
    lk::set_answer(cpu(), kFrame, c.frame);
    lk::set_answer(cpu(), kScene, c.scene);
    lk::set_answer(cpu(), kFlag, c.flag);
    lk::set_answer(cpu(), kFirst, c.first);
    lk::set_answer(cpu(), kSecond, c.second);
    lk::set_answer(cpu(), kInBounds, c.in_bounds);
    lk::set_answer(cpu(), kRandom, c.random);
    // Written anew for each run, because the proc moves the stage on: after a change in stage 0
    // the next run would otherwise start in stage 1.
    rt::write8(cpu(), kStage, c.stage);
    // The log is cleared last, so it holds nothing from the case before when the comparison
    // starts.
    lk::clear_log(cpu());
    testing::expect_clean_check(bench, checked, c.what, kProc, {0x80725550});
  });
}

}  // namespace
}  // namespace gm_multi_man_opening_demo_lockstep_test
}  // namespace korv::game::gm_multi_man_opening_demo_lockstep_test
