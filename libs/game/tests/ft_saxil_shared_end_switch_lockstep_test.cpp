// The up special's change from the ground end state to the air end state is
// served at another kind's guest address by the same host function: in
// lockstep there it changes that fighter to state 358 with the end switch's
// flags at the frame reached.
#include <gtest/gtest.h>

#include <bit>
#include <map>
#include <string>

#include <fmt/format.h>

#include "game/testing/lockstep_bench.h"
#include "guest_call_log.h"
#include "lockstep_expect.h"
#include "ppc/fp.h"
#include "puvel_lockstep_stand_ins.h"
#include "rt/access.h"
#include "state_change_lockstep.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_ft_saxil_shared_end_switch_lockstep();

namespace korv::game::ft_saxil_shared_end_switch_lockstep_test {
namespace {

using puvel_lockstep::kLog;
using puvel_lockstep::logged;

constexpr u32 kGObj = 0x80A10000, kFighter = 0x80A20000, kSda2 = 0x804DF9E0;
constexpr u32 kOtherKind = 0x8012744C;

struct SharedEndSwitchLockstep : ::testing::TestWithParam<u8> {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
  SharedEndSwitchLockstep() {
    ppc::set_fp_mode(GetParam());
    bench.load(guest_code_ft_saxil_shared_end_switch_lockstep());
    bench.register_unit("vantor/ft/kinds/ftZorvik/ftzorvikspecialhi");
    bench.register_port(0x800693AC, state_change_lockstep::changes_fighter_state<logged<0x800693AC, 4, 3>>,
                        rt::return_kind::none);
    bench.register_port(0x8007D60C, logged<0x8007D60C, 1>, rt::return_kind::none);
    rt::Cpu& c = bench.cpu();
    c.regs.gpr[2] = kSda2;
    rt::write32(c, kSda2 - 0x7000, std::bit_cast<u32>(0.0f));
    rt::write32(c, kSda2 - 0x6FFC, std::bit_cast<u32>(1.0f));
    rt::write32(c, kGObj + 0x2C, kFighter);
    rt::write32(c, kFighter + 4, 18);
  }
};

TEST_P(SharedEndSwitchLockstep, OtherKindChangesToTheAirEndAtTheFrameReached) {
  for (const f32 frame : {0.0f, 12.625f, -3.5f, 1e-45f}) {
    rt::write32(bench.cpu(), kFighter + 0x894, std::bit_cast<u32>(frame));
    rt::write32(bench.cpu(), kLog, 0);
    testing::expect_clean_check(bench, checked, fmt::format("frame {}", frame), kOtherKind, {kGObj});
  }
}

INSTANTIATE_TEST_SUITE_P(FpModes, SharedEndSwitchLockstep, ::testing::Values(u8(0), u8(1)));

}  // namespace
}  // namespace korv::game::ft_saxil_shared_end_switch_lockstep_test
