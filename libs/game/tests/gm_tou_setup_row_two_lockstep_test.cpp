// The tournament setup's row-2 handler in lockstep with guest code written
// from its steps: each sound, refresh and preview call from its own site,
// the bound of the alternate variant with its three controller calls, the
// layout groups of the bracket tournament, the fix-ups, A and B.
#include <gtest/gtest.h>

#include <bit>
#include <map>

#include "game/testing/lockstep_bench.h"
#include "lockstep_expect.h"
#include "rt/access.h"

const korv::testing::GuestCode& guest_code_gm_tou_setup_row_two_lockstep();

namespace korv::game::gm_tou_setup_row_two_lockstep_test {
namespace {

constexpr u32 kHandler = 0x80193FCC;
// In kLimits, row r's minimum for a column is at 0x40 + 2r + column and its maximum at 0x4C + 2r +
// column, so row 2 in column 1 uses 0x45 and 0x51.
constexpr u32 kTd = 0x804771C4, kLimits = 0x803D9F80, kCounts = 0x803D9D20, kSetup = 0x804799B8;
constexpr u32 kControllersWord = 0x804D665C;
constexpr u32 kControllers = 0x80690000;  // what the controller count answers

// The answer comes from guest memory, so a case can change it without registering the port again.
void controllers(rt::Cpu& c) { c.regs.gpr[3] = rt::read32(c, kControllers); }
// Returns the same address that the handler is given as its first argument, so both routes reach
// one block of data.
void tournament_data(rt::Cpu& c) { c.regs.gpr[3] = kTd; }
void nothing(rt::Cpu&) {}

struct RowTwoLockstep : ::testing::Test {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
  // Must stay below bench: members are initialised in declaration order, and this reference is
  // taken from it.
  rt::Cpu& c = bench.cpu();
  RowTwoLockstep() {
    bench.load(guest_code_gm_tou_setup_row_two_lockstep());
    bench.register_unit("vantor/gm/gmtou_0");
    for (const u32 a : {0x80190ABCu, 0x80024030u, 0x8018EC7Cu, 0x8018E618u, 0x80190480u, 0x80190520u})
      bench.register_port(a, nothing, rt::return_kind::none);
    bench.register_port(0x8018F808, controllers, rt::return_kind::r3);
    bench.register_port(0x8018F634, tournament_data, rt::return_kind::r3);
    // Row 2: 0-31 in the bracket tournament, 2-6 in the alternate variant.
    rt::write8(c, kLimits + 0x44, 0);
    // The alternate variant's top is one above its maximum byte, so 7 is still a value the row can
    // hold.
    rt::write8(c, kLimits + 0x45, 2);
    rt::write8(c, kLimits + 0x50, 31);
    rt::write8(c, kLimits + 0x51, 6);
    // Every count is distinct and has its top bit set, so both a wrong index and a sign-extended
    // read would show in row 3.
    for (u32 i = 0; i < 32; ++i) rt::write8(c, kCounts + i, u8(0x84 + i));
    // All five values are exact in single precision, so no rounding hides which constant was
    // loaded.
    const f32 preview[5] = {4.75f, 131.5f, -277.25f, 254.5f, 0.125f};
    for (u32 k = 0; k < 5; ++k) rt::write32(c, 0x804DA6D8 + 4 * k, std::bit_cast<u32>(preview[k]));
  }
};

// connected is what the count call answers, while count_word is the controllers word as it stands
// before the handler runs. The signed fields are written as their 32-bit pattern, so a count of -3
// is stored as 0xFFFFFFFD.
struct Case {
  const char* what;
  u32 variant, connected;
  i32 count_word;
  i32 row1, row2, row3;
  u8 group;
  u32 repeat, pressed;
};

TEST_F(RowTwoLockstep, HandlesRowTwoAsItsGuestCode) {
  // In the repeat word 0x1 and 0x40000 are left, 0x2 and 0x80000 right; in the pressed word 0x100
  // is A, 0x200 B and 0x400 X. Bracket layouts form groups of 0-8, 9-13 and 14-31 for two, three
  // and four players, so the cases sit on those edges.
  const Case cases[] = {
      {"bracket: three players, right out of the group", 0, 1, 1, 3, 13, 5, 3, 0x2, 0},
      {"bracket: two players, left under the group", 0, 1, 1, 2, 0, 5, 2, 0x40000, 0},
      {"bracket: four players, right at the top", 0, 1, 1, 4, 31, 5, 4, 0x80000, 0},
      {"bracket: four players, left out of the group", 0, 1, 1, 4, 14, 5, 4, 0x1, 0},
      {"bracket: three players, left under the group", 0, 1, 1, 3, 9, 5, 3, 0x1, 0},
      {"bracket: stale group byte", 0, 1, 1, 3, 8, 5, 9, 0x2, 0},
      {"bracket: right and A, one controller", 0, 1, 1, 4, 14, 99, 4, 0x2, 0x100},
      {"bracket: A, two controllers", 0, 2, 2, 4, 20, 99, 4, 0, 0x100},
      {"bracket: A, a negative count", 0, 2, -3, 4, 20, 99, 4, 0, 0x1100},
      {"bracket: B back to row 1", 0, 2, 2, 4, 20, 99, 4, 0, 0x200},
      {"bracket: B held in the repeats", 0, 2, 2, 4, 20, 99, 4, 0x200, 0},
      {"bracket: X only", 0, 2, 2, 4, 20, 99, 4, 0, 0x400},
      {"alternate: right below the controllers", 1, 4, 0, 5, 3, 0, 0, 0x2, 0},
      {"alternate: right at the controllers wraps", 1, 4, 0, 5, 4, 0, 0, 0x2, 0},
      {"alternate: right stopped by row 1", 1, 8, 0, 5, 4, 0, 0, 0x80000, 0},
      {"alternate: right at the top", 1, 8, 0, 20, 7, 0, 0, 0x2, 0},
      {"alternate: right inside", 1, 8, 0, 20, 6, 0, 0, 0x2, 0},
      {"alternate: left at the minimum to the top", 1, 8, 0, 20, 2, 0, 0, 0x1, 0},
      {"alternate: left at the minimum to the controllers", 1, 3, 0, 20, 2, 0, 0, 0x40000, 0},
      {"alternate: left at the minimum, one controller", 1, 1, 0, 20, 2, 0, 0, 0x1, 0},
      {"alternate: right, the bound is the minimum", 1, 2, 0, 20, 2, 0, 0, 0x2, 0},
      {"alternate: lowered to the controllers", 1, 3, 0, 10, 6, 2, 0, 0, 0},
      {"alternate: fix-ups only", 1, 8, 0, 6, 7, 9, 0, 0, 0},
      {"alternate: row 3 bounded by v1 - v2", 1, 8, 0, 5, 4, 3, 0, 0, 0},
      {"alternate: A", 1, 8, 1, 10, 4, 2, 0, 0x1, 0x100},
      {"alternate: B", 1, 0, 0, 10, 4, 2, 0, 0, 0x200},
  };
  for (const Case& p : cases) {
    rt::write32(c, kControllers, p.connected);
    rt::write32(c, kControllersWord, u32(p.count_word));
    // State 2 is written each time because A and B move it on.
    rt::write32(c, kTd, 2);
    rt::write32(c, kTd + 4, p.variant);
    rt::write32(c, kTd + 8, u32(p.row1));
    rt::write32(c, kTd + 12, u32(p.row2));
    rt::write32(c, kTd + 16, u32(p.row3));
    rt::write8(c, kTd + 0x30, p.group);
    // A step leaves a 5 in one of these bytes, so they start at 0 for each case.
    rt::write8(c, kSetup + 7, 0);
    rt::write8(c, kSetup + 8, 0);
    testing::expect_clean_check(bench, checked, p.what, kHandler, {kTd, p.repeat, p.pressed});
  }
}

}  // namespace
}  // namespace korv::game::gm_tou_setup_row_two_lockstep_test
