// Two displays of the tournament setup's entrant list in lockstep with
// guest code written from their steps, in both floating-point modes: the
// list row's place from the top of the window (a negated multiply-subtract
// of constants a few units above 12.8 and 2.62), its icon frame and
// visibility, and the saved-name grid cursor's place by column and row.
#include <gtest/gtest.h>

#include <bit>
#include <map>

#include "both_fp_modes.h"
#include "game/testing/lockstep_bench.h"
#include "lockstep_expect.h"
#include "ppc/fp.h"
#include "rt/access.h"

// Runs two display routines as guest code on a lockstep bench, with the calls they make answered
// by small stub ports. The fixture loads the code, registers the stubs and writes the memory that
// both tests share. Each test then writes one case's state, window and entrant or cursor bytes
// into guest memory and hands the routine's address to the checker, for each case in both
// floating-point modes.
const korv::testing::GuestCode& guest_code_gm_tou_setup_list_floats_lockstep();

namespace korv::game::gm_tou_setup_list_floats_lockstep_test {
namespace {

constexpr u32 kIcon = 0x80191D38, kGridCursor = 0x8019237C;
constexpr u32 kTd = 0x804771C4, kSetup = 0x804799B8, kAvailable = 0x803D9D20 + 0x72;
constexpr u32 kEntity = 0x80680000, kJoint = 0x80681000;

void nothing(rt::Cpu&) {}
void tournament_data(rt::Cpu& c) { c.regs.gpr[3] = kTd; }
// Replaces the pointer in r3 with the word at +0x2C, which is how the row a case stores in the
// entity reaches the guest code.
void user_data(rt::Cpu& c) { c.regs.gpr[3] = rt::read32(c, c.regs.gpr[3] + 0x2C); }
// The frame is r4 * 30 + r3, so r3 = 5 and r4 = 2 give 65. It is rounded to single precision and
// put in both halves of f1.
void icon_frame(rt::Cpu& c) {
  const f64 v = ppc::frsp(f64(i32(c.regs.gpr[4] * 30 + c.regs.gpr[3])));
  c.regs.fpr[1] = {v, v};
}

struct ListFloatsLockstep : ::testing::Test {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
  // Refers into bench, so it must stay declared after it: members are initialised in declaration
  // order.
  rt::Cpu& c = bench.cpu();
  ListFloatsLockstep() {
    bench.load(guest_code_gm_tou_setup_list_floats_lockstep());
    bench.register_unit("vantor/gm/gmtou_0");
    for (const u32 a : {0x80371D9Cu, 0x80371F9Cu, 0x8018FDC4u, 0x8019044Cu})
      bench.register_port(a, nothing, rt::return_kind::none);
    bench.register_port(0x8018F634, tournament_data, rt::return_kind::r3);
    bench.register_port(0x8018F62C, user_data, rt::return_kind::r3);
    bench.register_port(0x8018F71C, icon_frame, rt::return_kind::f1);
    rt::write32(c, kEntity + 0x28, kJoint);
    // Indices 3, 7, 11, 15, 19 and 23 get 0 and the rest 0x80. The locked cases rely on this by
    // using fighters 3 and 7.
    for (u32 k = 0; k < 25; ++k) rt::write8(c, kAvailable + k, u8(k % 4 != 3 ? 0x80 : 0));
  }
};

// The row counts from the start of the entrant table, not from top: with top 20, rows 20 to 31 are
// in the window.
struct IconCase {
  const char* what;
  u32 state, row;
  u8 top, count, random, fighter, costume;
};

TEST_F(ListFloatsLockstep, PlacesAndPlaysTheListRowsAsTheirGuestCode) {
  const IconCase cases[] = {
      {"before the list", 9, 20, 20, 40, 0, 1, 0},
      {"the window's first row", 10, 20, 20, 40, 0, 5, 2},
      {"the window's last row", 12, 31, 20, 40, 0, 6, 1},
      {"one past the window", 12, 32, 20, 40, 0, 6, 1},
      {"above the window", 16, 19, 20, 40, 0, 6, 1},
      {"past the entrants", 11, 8, 0, 8, 0, 6, 1},
      {"a random fighter", 18, 3, 0, 8, 1, 9, 4},
      {"a locked fighter", 13, 7, 0, 8, 0, 3, 0},
      {"a locked random fighter", 13, 7, 0, 8, 2, 7, 0},
      {"rows high in the table", 17, 63, 52, 64, 0, 24, 5},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const IconCase& k) {
    rt::write32(c, kTd, k.state);
    rt::write8(c, kTd + 0x2E, k.count);
    rt::write8(c, kSetup + 3, k.top);
    rt::write32(c, kEntity + 0x2C, k.row);
    // Entries are 18 bytes apart, so row 20 lies at kTd + 0x19E, and row 63 ends just before kTd +
    // 0x4B6.
    const u32 e = kTd + 0x36 + 18 * k.row;
    rt::write8(c, e + 0x04, k.fighter);
    rt::write8(c, e + 0x06, k.random);
    rt::write8(c, e + 0x08, k.costume);
    testing::expect_clean_check(bench, checked, k.what, kIcon, {kEntity});
  });
}

// The cursor packs the column in its low two bits and the row above them: 0x0E is column 2, row 3,
// and 35 is column 3, row 8.
struct GridCase {
  const char* what;
  u32 state;
  u8 cursor, cycle;
};

TEST_F(ListFloatsLockstep, PlacesTheGridCursorAsItsGuestCode) {
  const GridCase cases[] = {
      {"hidden before the list", 4, 0x0E, 3},
      {"hidden outside the grid", 14, 0x0E, 3},
      {"column 2, row 3", 15, 0x0E, 3},
      {"the first cell", 15, 0, 0},
      {"the last cell of the window", 15, 35, 10},
      {"bits above the row", 15, 0xFF, 7},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const GridCase& k) {
    rt::write32(c, kTd, k.state);
    rt::write8(c, kSetup + 5, k.cursor);
    rt::write8(c, kSetup + 0x0A, k.cycle);
    testing::expect_clean_check(bench, checked, k.what, kGridCursor, {kEntity});
  });
}

}  // namespace
}  // namespace korv::game::gm_tou_setup_list_floats_lockstep_test
