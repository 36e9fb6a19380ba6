// Match result queries and the tie-break merge on the port fixture.
#include <gtest/gtest.h>

#include "game/testing/port_fixture.h"
#include "guest_branch.h"
#include "rt/access.h"
#include "rt/cpu.h"

namespace korv::game::gm_result_merge_smoke_test {
namespace gm_result_merge_smoke {
namespace {

// Tests the queries on a finished match result and the merge of a tie-break result into the result
// it settles. Records are laid out by hand at two guest addresses, kA for the match and kB for the
// tie-break, with slot entries of 0xA8 bytes from +0x58 and team entries of 12 bytes from +0x1C.
// Five teams fit before the first slot entry, so a sixth would overlap it. Each query returns its
// answer in r3, while the merge changes kA in place.
constexpr u32 kFirstSlot = 0x80165418;
constexpr u32 kFirstTeam = 0x801654A0;
constexpr u32 kBestMember = 0x80165548;
constexpr u32 kPlacement = 0x80166CBC;
constexpr u32 kMerge = 0x80166CCC;

constexpr u32 kA = 0x80600000;
constexpr u32 kB = 0x80610000;

struct ResultMerge : ::testing::Test {
  testing::PortFixture f;
  ResultMerge() {
    f.register_unit("vantor/gm/gm_1601");
    // Type 3 puts a slot out of the match, so a test has only the players it adds itself through
    // slot().
    for (u32 r : {kA, kB})
      for (u32 i = 0; i < 6; ++i) f.set_u8(entry(r, i), 3);
  }
  static u32 entry(u32 r, u32 i) { return r + 0x58 + 0xA8 * i; }
  static u32 team(u32 r, u32 t) { return r + 0x1C + 12 * t; }
  void slot(u32 r, u32 i, u8 rank, u8 placement, u8 team_number = 0) {
    f.set_u8(entry(r, i), 0);
    f.set_u8(entry(r, i) + 5, rank);
    f.set_u8(entry(r, i) + 6, placement);
    f.set_u8(entry(r, i) + 7, team_number);
  }
  u32 run(u32 addr, std::vector<u32> args) {
    for (u32 i = 0; i < args.size(); ++i) f.cpu().regs.gpr[3 + i] = args[i];
    f.call(addr);
    return f.cpu().regs.gpr[3];
  }
  std::pair<u32, u32> rank_of(u32 r, u32 i) { return {rt::read8(f.cpu(), entry(r, i) + 5), rt::read8(f.cpu(), entry(r, i) + 6)}; }
};

TEST_F(ResultMerge, Queries) {
  slot(kA, 4, 0, 0);
  slot(kA, 1, 1, 1, 2);
  slot(kA, 2, 2, 2, 2);
  slot(kA, 3, 1, 1, 2);
  // Slot 4 has placement 0 but is not looked at, as only slots 0 to 3 count. The 0 here means that
  // nothing was found.
  EXPECT_EQ(run(kFirstSlot, {kA}), 0u);
  f.set_u8(entry(kA, 2) + 6, 0);
  EXPECT_EQ(run(kFirstSlot, {kA}), 2u);
  // Without team play, byte +6 at 0, the second argument comes straight back. With it set, the
  // best-placed member of the team is returned, or 0 for a team without members.
  EXPECT_EQ(run(kBestMember, {kA, 0x99, 2}), 0x99u);
  f.set_u8(kA + 6, 1);
  EXPECT_EQ(run(kBestMember, {kA, 0x99, 2}), 2u);
  EXPECT_EQ(run(kBestMember, {kA, 0x99, 4}), 0u);
  f.set_u8(entry(kA, 2) + 6, 1);
  EXPECT_EQ(run(kBestMember, {kA, 0x99, 2}), 1u);  // ties go to the lower slot
  f.set_u8(team(kA, 3) + 0x0A, 1);
  f.set_u8(team(kA, 3) + 0x09, 0);
  f.set_u8(team(kA, 4) + 0x09, 0);  // not present
  EXPECT_EQ(run(kFirstTeam, {kA}), 3u);
  EXPECT_EQ(run(kPlacement, {kA, 3}), 1u);
}

TEST_F(ResultMerge, TieBreakRanksOnlyTheTiedSlots) {
  slot(kA, 0, 0, 0);
  slot(kA, 1, 0, 1);
  slot(kA, 2, 0, 2);
  slot(kA, 3, 3, 3);
  // The merge leaves this byte at 3, even though the tie is broken afterwards.
  f.set_u8(kA + 0x0D, 3);
  slot(kB, 0, 1, 1);
  slot(kB, 1, 0, 0);
  f.set_u8(kB + 0x0D, 1);
  f.set_u8(kB + 4, 7);
  // The two halfwords are added and wrap at 16 bits: 0xFFFF + 2 is stored as 1.
  f.set_u16(entry(kA, 0) + 0x0E, 0xFFFF);
  f.set_u16(entry(kB, 0) + 0x0E, 2);
  run(kMerge, {kA, kB});
  EXPECT_EQ(rank_of(kA, 0), std::make_pair(1u, 1u));
  EXPECT_EQ(rank_of(kA, 1), std::make_pair(0u, 0u));
  // Slot 2 tied for first but is not in kB. It goes behind the two players there, by adding 2 to
  // its rank 0 and its placement 2.
  EXPECT_EQ(rank_of(kA, 2), std::make_pair(2u, 4u));
  // Slot 3 was not among those tied for first, so its rank and placement stay.
  EXPECT_EQ(rank_of(kA, 3), std::make_pair(3u, 3u));
  EXPECT_EQ(rt::read8(f.cpu(), kA + 4), 7u);
  EXPECT_EQ(rt::read16(f.cpu(), entry(kA, 0) + 0x0E), 1u);
  EXPECT_EQ(rt::read8(f.cpu(), kA + 0x0D), 3u);
}

TEST_F(ResultMerge, AbsentTeamsCountTheOverlappingSixthEntry) {
  f.set_u8(kA + 0x0E, 2);
  for (u32 t : {0u, 1u}) {
    f.set_u8(team(kA, t) + 0x0A, 1);
    f.set_u8(team(kA, t) + 0x08, 0);
    f.set_u8(team(kA, t) + 0x09, u8(t));
  }
  f.set_u8(team(kB, 0) + 0x0A, 1);
  f.set_u8(team(kB, 0) + 0x08, 4);
  slot(kB, 0, 0, 0);
  f.set_u16(entry(kB, 0) + 0x0A, 0x0100);  // its high byte is the sixth team's present byte
  run(kMerge, {kA, kB});
  // Team 0 took part in the tie-break and ends with kB's value 4 in both bytes.
  EXPECT_EQ(rt::read8(f.cpu(), team(kA, 0) + 0x08), 4u);
  EXPECT_EQ(rt::read8(f.cpu(), team(kA, 0) + 0x09), 4u);
  EXPECT_EQ(rt::read8(f.cpu(), team(kA, 1) + 0x08), 2u);  // Q = 1 present + 1 overlap
  EXPECT_EQ(rt::read8(f.cpu(), team(kA, 1) + 0x09), 3u);
}

TEST_F(ResultMerge, LargestRankCountsSlotsZeroToThreeOrTheTeams) {
  constexpr u32 kLargestRank = 0x80161004;
  EXPECT_EQ(run(kLargestRank, {kA}), 0u);
  slot(kA, 4, 9, 9);
  slot(kA, 1, 2, 2);
  slot(kA, 3, 1, 1);
  EXPECT_EQ(run(kLargestRank, {kA}), 2u);
  f.set_u8(kA + 6, 1);
  f.set_u8(team(kA, 4) + 0x0A, 1);
  f.set_u8(team(kA, 4) + 0x08, 5);
  f.set_u8(team(kA, 2) + 0x08, 7);  // not present
  EXPECT_EQ(run(kLargestRank, {kA}), 5u);
}

TEST_F(ResultMerge, LastPlayerByRankThenTieBreakKeys) {
  constexpr u32 kLastPlayer = 0x80161154;
  // The last-player query asks for the largest rank first, and the branch word stands for that
  // call.
  f.set_u32(kLastPlayer, bl_word(kLastPlayer, 0x80161004));
  // With every slot out there is no last player, and the answer is 4, one past the last slot
  // considered.
  EXPECT_EQ(run(kLastPlayer, {kA}), 4u);
  slot(kA, 0, 2, 2);
  slot(kA, 1, 0, 0);
  slot(kA, 2, 2, 3);
  slot(kA, 5, 4, 4);
  f.set_u32(entry(kA, 0) + 0x20, 3);
  f.set_u32(entry(kA, 2) + 0x20, 1);
  // Slots 0 and 2 share the largest rank, 2, and slot 5 is ignored despite its 4. Fewer knock-outs
  // at +0x20 make slot 2 the last; once those are equal, more falls at +0x24 decide, and +0x50
  // comes after both.
  EXPECT_EQ(run(kLastPlayer, {kA}), 2u);
  f.set_u32(entry(kA, 2) + 0x20, 3);
  f.set_u32(entry(kA, 0) + 0x24, 5);
  f.set_u32(entry(kA, 2) + 0x24, 2);
  EXPECT_EQ(run(kLastPlayer, {kA}), 0u);
  f.set_u32(entry(kA, 2) + 0x24, 5);
  EXPECT_EQ(run(kLastPlayer, {kA}), 0u);  // equal on every key: the lower slot
  f.set_u32(entry(kA, 2) + 0x50, 0x80000000);
  EXPECT_EQ(run(kLastPlayer, {kA}), 2u);
  slot(kA, 2, 1, 1);
  EXPECT_EQ(run(kLastPlayer, {kA}), 0u);  // a single candidate
}

}  // namespace
}  // namespace gm_result_merge_smoke
}  // namespace korv::game::gm_result_merge_smoke_test
