// The results screen's queries on the port fixture: when the panels are
// due (frame 160, or START on a human's connected controller after a match
// ended from the pause screen), the counts of players at place 0 with and
// without teams, and the clearing of a results enter record.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "game/testing/port_fixture.h"
#include "rt/access.h"

namespace korv::game::results_screen_queries_test {
namespace {

// Runs guest functions by address on a port fixture: the tests fill guest memory and registers,
// make the call, then check r3 or the log of stubbed calls. The fixture class answers the calls
// that leave the unit, so the match pointer and the cancel answer are under the test's control.
// Player entries lie 168 bytes apart and pad entries 68, whichever record is in use. The panels
// query works on kMatch, while the place counts are read from kViewResult, which the tests fill
// separately.
constexpr u32 fn_801791E4 = 0x801791E4, fn_801795D4 = 0x801795D4, fn_801796F0 = 0x801796F0,
              gm_80177724 = 0x80177724;
constexpr u32 fn_80174274 = 0x80174274, gm_WasMatchCanceled = 0x801743A4, memzero = 0x8000C160;
constexpr u32 kState = 0x8046DBE8, kMatch = 0x80A00000, kViewResult = 0x8046E3D4, kMasterPads = 0x804C1FAC,
              kCopyPads = 0x804C20BC;

// The cancel stub reads canceled at the moment it runs, so a case can change the answer after the
// stubs are installed.
class ResultsScreenQueries : public ::testing::Test {
 protected:
  ResultsScreenQueries() {
    f.register_unit("vantor/gm/gmresultplayer");
    f.stub(fn_80174274, [](rt::Cpu& c) { c.regs.gpr[3] = kMatch; });
    f.stub(gm_WasMatchCanceled, [this](rt::Cpu& c) { c.regs.gpr[3] = canceled; });
    f.stub(memzero);
  }
  // Empties the call log first, so whatever a test finds there afterwards belongs to this one
  // call.
  u32 call(u32 fn, u32 r3 = 0) {
    f.clear_calls();
    f.cpu().regs.gpr[3] = r3;
    f.call(fn);
    return f.cpu().regs.gpr[3];
  }
  testing::PortFixture f;
  u32 canceled = 0;
};

TEST_F(ResultsScreenQueries, PanelsDue) {
  struct Case {
    const char* what;
    u32 canceled, frames;
    std::array<u8, 4> slot_type;
    std::array<u8, 4> error;
    std::array<u32, 4> pressed;
    u32 due;
  };
  // START is bit 0x1000, so 0xEFFF on a human's pad holds every other low button and still gives
  // 0. The frame test is an equality: 160 is due and 161 is not. Slot type 0 is a human and 1 a
  // computer.
  const Case cases[] = {
      {"frame 160", 0, 160, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, 1},
      {"frame 159, START pressed, normal end", 0, 159, {0, 0, 0, 0}, {0, 0, 0, 0}, {0x1000, 0, 0, 0}, 0},
      {"frame 161", 0, 161, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, 0},
      {"quit, a human presses START", 1, 3, {1, 0, 0, 0}, {0, 0, 0, 0}, {0, 0x1000, 0, 0}, 1},
      {"quit, START among other buttons", 1, 3, {3, 3, 1, 0}, {0, 0, 0, 0}, {0, 0, 0, 0xFFFFFFFF}, 1},
      {"quit, a computer's START", 1, 3, {1, 0, 0, 3}, {0, 0, 0, 0}, {0x1000, 0, 0, 0x1000}, 0},
      {"quit, a human whose controller reports an error", 1, 3, {0, 1, 1, 1}, {0xFF, 0, 0, 0}, {0x1000, 0, 0, 0}, 0},
      {"quit, other buttons", 1, 3, {0, 0, 0, 0}, {0, 0, 0, 0}, {0xEFFF, 0x100, 0x10, 0x0FFF}, 0},
      {"quit, nobody pressing on frame 160", 1, 160, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, 1},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    canceled = k.canceled;
    f.set_u32(kState + 0x94, kMatch);
    f.set_u32(kState + 0x08, k.frames);
    f.set_u8(kMatch + 0x04, 0x47);
    for (u32 i = 0; i < 4; ++i) {
      f.set_u8(kMatch + 0x58 + 168 * i, k.slot_type[i]);
      f.set_u8(kMasterPads + 68 * i + 0x41, k.error[i]);
      f.set_u32(kCopyPads + 68 * i + 0x08, k.pressed[i]);
    }
    EXPECT_EQ(call(fn_801791E4), k.due);
    // The outcome comes from the match's end reason.
    const auto asked = f.calls_to(gm_WasMatchCanceled);
    // Holds for frame 160 as well: the cancel question is put once even when the frame count alone
    // settles the answer.
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].arg(3) & 0xFF, 0x47u);
  }
}

// With team_mode 0 a player's own standing decides; with 1 or 2 it is team_standing at the index
// of the player's team, and the player's own standing is ignored.
struct Places {
  u8 team_mode;
  std::array<u8, 4> slot_type, standing, team;
  std::array<u8, 4> team_standing;
};

void set_places(testing::PortFixture& f, const Places& p) {
  f.set_u8(kViewResult + 0x06, p.team_mode);
  for (u32 t = 0; t < 4; ++t) f.set_u8(kViewResult + 0x24 + 12 * t, p.team_standing[t]);
  for (u32 k = 0; k < 4; ++k) {
    const u32 y = kViewResult + 0x58 + 168 * k;
    f.set_u8(y + 0x00, p.slot_type[k]);
    f.set_u8(y + 0x05, p.standing[k]);
    f.set_u8(y + 0x07, p.team[k]);
  }
}

TEST_F(ResultsScreenQueries, PlayersAtPlaceZero) {
  struct Case {
    const char* what;
    Places places;
    // Three players in first place give 2. With nobody first the result stays at 0 and does not
    // drop to -1, so 0 stands for both none and one.
    u32 count_less_one;
    // The count of first-placed players ahead of n. It stops at n when n is itself first;
    // otherwise it runs to the end and gives the total. With players 0, 2 and 3 first, n = 2 gives
    // 1, but n = 1 or an out-of-range 7 gives 3.
    std::vector<std::pair<u32, u32>> before;  // n, result
  };
  const Case cases[] = {
      {"players 0, 2 and 3 first",
       {0, {0, 1, 0, 0}, {0, 1, 0, 0}, {0, 0, 0, 0}, {9, 9, 9, 9}},
       2,
       {{0, 0}, {2, 1}, {3, 2}, {1, 3}, {7, 3}}},
      {"one first", {0, {0, 0, 0, 0}, {2, 0, 1, 3}, {0, 0, 0, 0}, {0, 0, 0, 0}}, 0, {{1, 0}, {0, 1}}},
      {"none first", {0, {0, 0, 0, 0}, {1, 2, 3, 4}, {0, 0, 0, 0}, {0, 0, 0, 0}}, 0, {{0, 0}, {3, 0}}},
      {"an empty slot is never first", {0, {3, 0, 3, 0}, {0, 0, 0, 5}, {0, 0, 0, 0}, {0, 0, 0, 0}}, 0,
       {{0, 1}, {1, 0}}},
      {"teams: every member of the first team",
       {1, {0, 1, 0, 0}, {3, 3, 3, 0}, {1, 1, 0, 1}, {2, 0, 1, 1}},
       2,
       {{0, 0}, {1, 1}, {3, 2}, {2, 3}}},
      {"another team mode counts teams too", {2, {0, 0, 0, 0}, {0, 0, 0, 0}, {2, 1, 2, 0}, {1, 1, 0, 1}}, 1,
       {{2, 1}, {0, 0}}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    set_places(f, k.places);
    EXPECT_EQ(call(fn_801795D4), k.count_less_one);
    for (const auto& [n, result] : k.before) EXPECT_EQ(call(fn_801796F0, n), result) << "n " << n;
  }
}

TEST_F(ResultsScreenQueries, EnterRecordCleared) {
  f.cpu().regs.gpr[3] = 0x80A20004;
  f.call(gm_80177724);
  const auto zeroed = f.calls_to(memzero);
  ASSERT_EQ(zeroed.size(), 1u);
  EXPECT_EQ(zeroed[0].arg(3), 0x80A20004u);
  EXPECT_EQ(zeroed[0].arg(4), 8836u);
  // Called from inside its own 8-byte frame.
  EXPECT_EQ(zeroed[0].sp, testing::kStackTop - 8);
  // The frame has been released, so r1 is back where it started.
  EXPECT_EQ(f.cpu().regs.gpr[1], testing::kStackTop);
}

}  // namespace
}  // namespace korv::game::results_screen_queries_test
