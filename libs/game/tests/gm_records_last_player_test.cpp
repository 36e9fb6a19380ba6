// The last player of a match on the port fixture: the largest rank of
// players or teams, and the cascade of four tie-break keys with unsigned
// compares, team matches that always break ties, and slots 4 and 5 that
// never count.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "game/testing/port_fixture.h"
#include "guest_branch.h"
#include "rt/access.h"

namespace korv::game::gm_records_last_player_test {
namespace {

constexpr u32 fn_80161004 = 0x80161004, fn_80161154 = 0x80161154;
constexpr u32 kRecord = 0x80800000;
// Entries start 0x58 bytes into the record and lie 0xA8 apart, so entry(2) is kRecord + 0x58 +
// 0x150 = 0x808001A8.
constexpr u32 entry(u32 i) { return kRecord + 0x58 + 0xA8 * i; }
// Five team rows of 12 bytes run from 0x1C to 0x58, which is exactly where the first player entry
// begins, so a sixth row would overlay slot 0.
constexpr u32 team(u32 t) { return kRecord + 0x1C + 12 * t; }

// The last four fields stand in the order in which ties are broken: fewer kos, more falls, smaller
// key3, larger key4.
struct Slot {
  u8 type, rank, team;
  u32 kos, falls, key3, key4;
};

// The expected largest belongs to fn_80161004 and last to fn_80161154; both run on the same
// record. Unlike slots, which have six entries, the team arrays have five.
struct Case {
  const char* what;
  u8 team_match;
  std::array<Slot, 6> slots;
  std::array<u8, 5> team_ranks, present;
  u32 largest, last;
};

// Type 3 takes a slot out of the match. The cases use types 0 and 1 for slots that do take part,
// so a new case must pick one of those for a player that should count.
constexpr Slot kOut{3, 0, 0, 0, 0, 0, 0};
constexpr std::array<u8, 5> kNoTeams{};

class LastPlayer : public ::testing::Test {
 protected:
  LastPlayer() {
    f.register_unit("vantor/gm/gm_1601");
    plant_calls(f, fn_80161154, {fn_80161004});
  }
  void set(const Case& c) {
    // Clears all 0x448 bytes first, so that a key or rank from the previous case cannot decide
    // this one.
    f.set_bytes(kRecord, std::vector<u8>(0x58 + 0xA8 * 6, 0));
    f.set_u8(kRecord + 0x06, c.team_match);
    for (u32 i = 0; i < 6; ++i) {
      const Slot& s = c.slots[i];
      f.set_u8(entry(i), s.type);
      f.set_u8(entry(i) + 0x05, s.rank);
      f.set_u8(entry(i) + 0x07, s.team);
      // The keys are stored as full words because the unsigned cases need bit 31: 0x80000000 must
      // count as a large number of knock-outs, not a negative one.
      f.set_u32(entry(i) + 0x20, s.kos);
      f.set_u32(entry(i) + 0x24, s.falls);
      f.set_u32(entry(i) + 0x44, s.key3);
      f.set_u32(entry(i) + 0x50, s.key4);
    }
    for (u32 t = 0; t < 5; ++t) {
      f.set_u8(team(t) + 0x08, c.team_ranks[t]);
      f.set_u8(team(t) + 0x0A, c.present[t]);
    }
  }
  // The argument and the result share r3, so the record address has to be loaded again before each
  // run; after the first run r3 holds a rank.
  u32 run(u32 addr) {
    f.cpu().regs.gpr[3] = kRecord;
    f.call(addr);
    return f.cpu().regs.gpr[3];
  }
  testing::PortFixture f;
};

TEST_F(LastPlayer, LargestRankAndTheTieBreakCascade) {
  // In the three-way tie the knock-outs 1, 1, 5 drop slot 2, then falls 3 and 4 pick slot 1. In
  // the case after it, slot 0 has the smallest third key but is already out through its 2
  // knock-outs, so slot 1 wins the full tie of the other two. With no candidate the answer is 4,
  // one past the last slot that counts. In team matches the player ranks are ignored: two slots
  // with rank 9 lose to the single member of team 2.
  const Case cases[] = {
      {"one player at the largest rank",
       0,
       {{{0, 0, 0, 0, 0, 0, 0}, {1, 2, 0, 9, 0, 0, 0}, {0, 1, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 0}, kOut, kOut}},
       kNoTeams, kNoTeams, 2, 1},
      {"fewer knock-outs is last",
       0,
       {{{0, 0, 0, 0, 0, 0, 0}, {0, 2, 0, 3, 0, 0, 0}, {0, 1, 0, 0, 0, 0, 0}, {0, 2, 0, 1, 0, 0, 0}, kOut, kOut}},
       kNoTeams, kNoTeams, 2, 3},
      {"then more falls",
       0,
       {{{0, 0, 0, 0, 0, 0, 0}, {0, 2, 0, 3, 5, 0, 0}, {0, 1, 0, 0, 0, 0, 0}, {0, 2, 0, 3, 2, 0, 0}, kOut, kOut}},
       kNoTeams, kNoTeams, 2, 1},
      {"then the smaller third key",
       0,
       {{{0, 2, 0, 3, 5, 9, 0}, {0, 0, 0, 0, 0, 0, 0}, {0, 1, 0, 0, 0, 0, 0}, {0, 2, 0, 3, 5, 7, 0}, kOut, kOut}},
       kNoTeams, kNoTeams, 2, 3},
      {"then the larger fourth key",
       0,
       {{{0, 2, 0, 3, 5, 7, 6}, {0, 0, 0, 0, 0, 0, 0}, {0, 1, 0, 0, 0, 0, 0}, {0, 2, 0, 3, 5, 7, 5}, kOut, kOut}},
       kNoTeams, kNoTeams, 2, 0},
      {"equal on every key: the lower slot",
       0,
       {{{0, 0, 0, 0, 0, 0, 0}, {0, 2, 0, 3, 5, 7, 6}, {0, 1, 0, 0, 0, 0, 0}, {0, 2, 0, 3, 5, 7, 6}, kOut, kOut}},
       kNoTeams, kNoTeams, 2, 1},
      {"knock-outs compare unsigned",
       0,
       {{{0, 1, 0, 0x80000000, 0, 0, 0}, {0, 1, 0, 1, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 0}, kOut, kOut, kOut}},
       kNoTeams, kNoTeams, 1, 1},
      {"falls compare unsigned",
       0,
       {{{0, 1, 0, 1, 0x80000000, 0, 0}, {0, 1, 0, 1, 1, 0, 0}, {0, 0, 0, 0, 0, 0, 0}, kOut, kOut, kOut}},
       kNoTeams, kNoTeams, 1, 0},
      {"three tied: the first key drops one, the second decides",
       0,
       {{{0, 1, 0, 1, 3, 0, 0}, {0, 1, 0, 1, 4, 0, 0}, {0, 1, 0, 5, 9, 0, 0}, {0, 0, 0, 0, 0, 0, 0}, kOut, kOut}},
       kNoTeams, kNoTeams, 1, 1},
      {"a dropped candidate does not come back",
       0,
       {{{0, 1, 0, 2, 0, 1, 0}, {0, 1, 0, 1, 0, 9, 0}, {0, 1, 0, 1, 0, 9, 0}, {0, 0, 0, 0, 0, 0, 0}, kOut, kOut}},
       kNoTeams, kNoTeams, 1, 1},
      {"nobody in the match", 0, {{kOut, kOut, kOut, kOut, {0, 7, 0, 0, 0, 0, 0}, {1, 7, 0, 0, 0, 0, 0}}}, kNoTeams,
       kNoTeams, 0, 4},
      {"slots 4 and 5 never count",
       0,
       {{{0, 1, 0, 5, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 0}, {0, 1, 0, 4, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 0},
         {0, 5, 0, 0, 0, 0, 0}, {1, 5, 0, 0, 0, 0, 0}}},
       kNoTeams, kNoTeams, 1, 2},
      {"team flag other than 1 is a free-for-all",
       2,
       {{{0, 0, 1, 0, 0, 0, 0}, {0, 3, 2, 0, 0, 0, 0}, kOut, kOut, kOut, kOut}},
       {9, 9, 0, 0, 0}, {1, 1, 1, 0, 0}, 3, 1},
      {"team match, one member of the worst team",
       1,
       {{{0, 9, 0, 0, 0, 0, 0}, {0, 0, 2, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 0}, {0, 9, 1, 0, 0, 0, 0}, kOut, kOut}},
       {0, 0, 1, 0, 0}, {1, 0, 1, 0, 0}, 1, 1},
      {"team match, two members: the cascade",
       1,
       {{{0, 0, 3, 4, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 0}, {1, 0, 3, 2, 0, 0, 0}, {0, 0, 1, 0, 0, 0, 0}, kOut, kOut}},
       {0, 0, 0, 2, 0}, {1, 1, 0, 1, 0}, 2, 2},
      {"team match, the worst team only in slots 4 and 5",
       1,
       {{{0, 0, 0, 0, 0, 0, 0}, {0, 0, 1, 0, 0, 0, 0}, kOut, kOut, {0, 0, 4, 0, 0, 0, 0}, {1, 0, 4, 0, 0, 0, 0}}},
       {0, 1, 0, 0, 3}, {1, 1, 0, 0, 1}, 3, 4},
      {"team match, an absent team's rank does not count",
       1,
       {{{0, 0, 0, 0, 0, 0, 0}, {0, 0, 1, 3, 0, 0, 0}, kOut, kOut, kOut, kOut}},
       {0, 1, 8, 0, 0}, {1, 1, 0, 0, 0}, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    set(c);
    // The largest rank is checked by itself first because fn_80161154 is set up to call
    // fn_80161004; if both checks fail for a case, start with the rank.
    EXPECT_EQ(run(fn_80161004), c.largest);
    f.clear_calls();
    EXPECT_EQ(run(fn_80161154), c.last);
  }
}

}  // namespace
}  // namespace korv::game::gm_records_last_player_test
