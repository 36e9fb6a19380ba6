// The tournament setup's row-1 handler in lockstep with guest code written
// from its steps: the block-dispatched port's frame and saved registers,
// each sound and refresh from its own call site, the controller bound, both
// steps and both variants, and A and B.
#include <gtest/gtest.h>

#include <bit>
#include <map>

#include "game/testing/lockstep_bench.h"
#include "lockstep_expect.h"
#include "rt/access.h"

const korv::testing::GuestCode& guest_code_gm_tou_setup_row_one_lockstep();

namespace korv::game::gm_tou_setup_row_one_lockstep_test {
namespace {

constexpr u32 kHandler = 0x80193B58;
constexpr u32 kTd = 0x804771C4, kLimits = 0x803D9F80;
constexpr u32 kControllers = 0x80690000;  // what the controller count answers
constexpr u32 kLog = 0x80690010;          // count, then one word per call

void log_word(rt::Cpu& c, u32 word) {
  const u32 n = rt::read32(c, kLog);
  rt::write32(c, kLog + 4 + 4 * n, word);
  rt::write32(c, kLog, n + 1);
}
void logged_r3(rt::Cpu& c) { log_word(c, c.regs.gpr[3]); }
void controllers(rt::Cpu& c) { c.regs.gpr[3] = rt::read32(c, kControllers); }
void tournament_data(rt::Cpu& c) { c.regs.gpr[3] = kTd; }

struct RowOneLockstep : ::testing::Test {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
  rt::Cpu& c = bench.cpu();
  RowOneLockstep() {
    bench.load(guest_code_gm_tou_setup_row_one_lockstep());
    bench.register_unit("vantor/gm/gmtou_0");
    for (const u32 a : {0x80190ABCu, 0x80024030u, 0x8018EC7Cu, 0x8018E618u, 0x80190480u, 0x80190520u})
      bench.register_port(a, logged_r3, rt::return_kind::none);
    bench.register_port(0x8018F808, controllers, rt::return_kind::r3);
    bench.register_port(0x8018F634, tournament_data, rt::return_kind::r3);
    // Row 1: 2-4 in the bracket tournament, 4-64 in the alternate variant.
    rt::write8(c, kLimits + 0x42, 2);
    rt::write8(c, kLimits + 0x43, 4);
    rt::write8(c, kLimits + 0x4E, 4);
    rt::write8(c, kLimits + 0x4F, 64);
    const f32 preview[5] = {4.5f, 130.0f, -278.0f, 255.0f, 0.0f};
    for (u32 k = 0; k < 5; ++k) rt::write32(c, 0x804DA6D8 + 4 * k, std::bit_cast<u32>(preview[k]));
  }
};

struct Case {
  const char* what;
  u32 variant, connected;
  i32 value, row2;
  u8 players;
  u32 repeat, pressed;
};

TEST_F(RowOneLockstep, HandlesRowOneAsItsGuestCode) {
  const Case cases[] = {
      {"lowered to the bound", 0, 1, 3, 0, 0, 0, 0},
      {"wrap up to the bound", 0, 4, 2, 0, 0, 0x1, 0},
      {"silent wrap at the minimum", 0, 1, 2, 0, 0, 0x40000, 0},
      {"right past the controllers", 0, 3, 3, 0, 0, 0x2, 0},
      {"right at the top", 0, 4, 4, 0, 0, 0x80000, 0x200},
      {"right within the bound with A", 0, 4, 2, 5, 0, 0x2, 0x100},
      {"A with three players", 0, 3, 3, 5, 0, 0, 0x100},
      {"A with a stale group", 0, 0, 0, 5, 7, 0, 0x100},
      {"B only", 0, 2, 2, 5, 0, 0, 0x200},
      {"X alone refreshes", 0, 2, 2, 5, 0, 0, 0x400},
      {"alternate: left at the minimum", 1, 2, 4, 70, 0, 0x1, 0},
      {"alternate: right at the maximum", 1, 2, 64, 3, 0, 0x2, 0x100},
      {"alternate: no input, row 2 bound", 1, 0, 10, 12, 0, 0, 0},
  };
  for (const Case& p : cases) {
    rt::write32(c, kLog, 0);
    rt::write32(c, kControllers, p.connected);
    rt::write32(c, kTd, 1);
    rt::write32(c, kTd + 4, p.variant);
    rt::write32(c, kTd + 8, u32(p.value));
    rt::write32(c, kTd + 12, u32(p.row2));
    rt::write8(c, kTd + 0x30, p.players);
    rt::write8(c, 0x804799B8 + 7, 0);
    rt::write8(c, 0x804799B8 + 8, 0);
    testing::expect_clean_check(bench, checked, p.what, kHandler, {kTd, p.repeat, p.pressed});
  }
}

}  // namespace
}  // namespace korv::game::gm_tou_setup_row_one_lockstep_test
