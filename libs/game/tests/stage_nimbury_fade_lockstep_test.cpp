// The floating-platform stage's background fade in lockstep against guest
// code written from its steps, in both floating-point modes: the start, the
// middle and the last frame of a fade, the end of one with repeated draws,
// odd timers and colour extremes.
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

const korv::testing::GuestCode& guest_code_stage_nimbury_fade_lockstep();

namespace korv::game::stage_nimbury_fade_lockstep_test {
namespace stage_nimbury_fade_lockstep_test {
namespace {

namespace lk = item_kind_lockstep;
namespace rk = rt::return_kind;

constexpr u32 kGObj = 0x80A00000, kGround = 0x80A10000, kColours = 0x803E6AA0;
constexpr u32 kDraws = 0x80A20000;  // the next draw's index, then the draws
constexpr u32 kProcess = 0x802120E0;

// TUL_Randi answers the draws in turn from guest memory, so that both runs
// of a check see the same.
void randi(rt::Cpu& c) {
  lk::stand_in<0x80380580, 1>(c);
  const u32 n = rt::read32(c, kDraws);
  rt::write32(c, kDraws, n + 1);
  c.regs.gpr[3] = rt::read32(c, kDraws + 4 + 4 * n);
}

struct NimburyFadeLockstep : ::testing::Test {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
  NimburyFadeLockstep() {
    bench.load(guest_code_stage_nimbury_fade_lockstep());
    bench.register_unit("vantor/gr/grnimbury");
    bench.register_port(0x80380580, randi, rk::r3);
    bench.register_port(0x801C205C, lk::stand_in<0x801C205C, 1>, rk::none);
    bench.register_port(0x80030740, lk::stand_in<0x80030740, 3>, rk::none);
    rt::write32(cpu(), kGObj + 0x2C, kGround);
  }
  rt::Cpu& cpu() { return bench.cpu(); }
};

TEST_F(NimburyFadeLockstep, Process) {
  struct Case {
    std::string what;
    u16 timer;
    u16 colour, target;
    std::vector<u32> draws = {};
  };
  const std::vector<Case> cases = {
      {"first frame", 0, 0, 1},
      {"one frame in", 1, 1, 0},
      {"halfway", 1800, 2, 3},
      {"last frame", 3599, 3, 0},
      {"odd share", 1237, 0, 3},
      {"whole fade", 3600, 1, 2, {3}},
      {"whole fade, repeated draws", 3600, 1, 2, {2, 2, 0}},
      {"past a whole fade", 4000, 0, 3, {3, 1}},
      {"negative timer", 0xFFFF, 2, 1},
      {"lowest timer", 0x8000, 3, 2},
  };
  // Extremes at each step of the palette: 0 to 255 and back, alphas apart.
  const u8 colours[] = {0, 255, 7, 1, 255, 0, 250, 2, 128, 129, 3, 3, 254, 1, 127, 4};
  for (u32 i = 0; i < 16; ++i) rt::write8(cpu(), kColours + i, colours[i]);
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    rt::write16(cpu(), kGround + 0xC4, k.colour);
    rt::write16(cpu(), kGround + 0xC6, k.target);
    rt::write16(cpu(), kGround + 0xC8, k.timer);
    rt::write32(cpu(), kDraws, 0);
    for (u32 i = 0; i < k.draws.size(); ++i) rt::write32(cpu(), kDraws + 4 + 4 * i, k.draws[i]);
    lk::clear_log(cpu());
    testing::expect_clean_check(bench, checked, k.what, kProcess, {kGObj});
  });
}

}  // namespace
}  // namespace stage_nimbury_fade_lockstep_test
}  // namespace korv::game::stage_nimbury_fade_lockstep_test
