// The readers of a ranked match result and the merge of a tie-break match
// into a tied one, on the port fixture: first slot and team, a team's best
// member, and every byte the merge may change (and none it may not).
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <array>
#include <vector>

#include "game/testing/port_fixture.h"
#include "rt/access.h"

namespace korv::game::gm_records_result_merge_test {
namespace {

// In order: the first slot, the first team, the best member of a team, the placement byte of one
// slot, and the merge, which takes the tied record in r3 and the tie-break in r4.
constexpr u32 fn_80165418 = 0x80165418, fn_801654A0 = 0x801654A0, fn_80165548 = 0x80165548,
              fn_80166CBC = 0x80166CBC, gm_80166CCC = 0x80166CCC;

// The records lie 0x8000 bytes apart, more than the 8828 each one takes, so a store meant for one
// cannot land in the other unnoticed.
constexpr u32 kA = 0x80800000, kB = 0x80808000, kSize = 8828;
constexpr u32 entry(u32 r, u32 i) { return r + 0x58 + 0xA8 * i; }
// Within a team entry, +0x08 is the rank, +0x09 the placement and +0x0A tells whether the team is
// present.
constexpr u32 team(u32 r, u32 t) { return r + 0x1C + 12 * t; }

// Tests write a patterned record with fresh, put slots and teams into it, run a routine, and
// compare either its result in r3 or the whole record. A merge test takes its expected bytes after
// the setup and before the call, then changes just those the merge should change.
class ResultMerge : public ::testing::Test {
 protected:
  ResultMerge() { f.register_unit("vantor/gm/gm_1601"); }
  rt::Cpu& cpu() { return f.cpu(); }
  // A record with every slot out of the match and no team present, the other
  // bytes filled with a pattern so that a stray store shows.
  void fresh(u32 r) {
    std::vector<u8> bytes(kSize);
    // Steps of 7 make neighbouring bytes differ, so a value stored one byte off is noticed too.
    for (u32 k = 0; k < kSize; ++k) bytes[k] = static_cast<u8>(0x40 + k * 7);
    f.set_bytes(r, bytes);
    for (u32 i = 0; i < 6; ++i) f.set_u8(entry(r, i), 3);
    for (u32 t = 0; t < 5; ++t) f.set_u8(team(r, t) + 0x0A, 0);
  }
  // Rank and placement differ on ties: slots that share first place all have rank 0, while their
  // placements still run 0, 1, 2. Call it after fresh, which puts every slot back to type 3.
  void slot(u32 r, u32 i, u8 type, u8 rank, u8 placement, u8 team_no = 0) {
    f.set_u8(entry(r, i), type);
    f.set_u8(entry(r, i) + 0x05, rank);
    f.set_u8(entry(r, i) + 0x06, placement);
    f.set_u8(entry(r, i) + 0x07, team_no);
  }
  void team_entry(u32 r, u32 t, u8 rank, u8 placement) {
    f.set_u8(team(r, t) + 0x0A, 1);
    f.set_u8(team(r, t) + 0x08, rank);
    f.set_u8(team(r, t) + 0x09, placement);
  }
  // Loads the arguments into r3 to r5 and gives back r3, so the result means something only for
  // the routines that return a value there.
  u32 run(u32 addr, u32 r3, u32 r4 = 0, u32 r5 = 0) {
    cpu().regs.gpr[3] = r3;
    cpu().regs.gpr[4] = r4;
    cpu().regs.gpr[5] = r5;
    f.call(addr);
    return cpu().regs.gpr[3];
  }
  std::vector<u8> bytes(u32 r) {
    std::vector<u8> out(kSize);
    for (u32 k = 0; k < kSize; ++k) out[k] = rt::read8(cpu(), r + k);
    return out;
  }
  // Compares a record with what it should hold, naming the first offsets
  // that differ.
  void expect_record(u32 r, const std::vector<u8>& want) {
    const std::vector<u8> got = bytes(r);
    // Stops after eight differences, as one misplaced block could otherwise report thousands of
    // bytes.
    u32 shown = 0;
    for (u32 k = 0; k < kSize && shown < 8; ++k)
      if (got[k] != want[k]) {
        ADD_FAILURE() << fmt::format("+{:#x}: {:#04x}, expected {:#04x}", k, got[k], want[k]);
        ++shown;
      }
  }

  testing::PortFixture f;
};

TEST_F(ResultMerge, FirstSlotAndTeamAmongThoseInTheMatch) {
  struct Case {
    const char* what;
    std::array<u8, 6> types, placements;
    // Where two slots have placement 0 the higher one wins. Slots 4 and 5 are not looked at, so a
    // winner in slot 4 gives 0, the same answer as slot 0 winning.
    u32 first;
  } const cases[] = {
      {"one winner", {0, 1, 0, 0, 3, 3}, {1, 0, 2, 3, 0, 0}, 1},
      {"the highest of two", {0, 0, 1, 0, 3, 3}, {0, 3, 0, 1, 9, 9}, 2},
      {"the winner is slot 4", {0, 0, 0, 0, 0, 3}, {1, 2, 3, 4, 0, 9}, 0},
      {"a placement 0 out of the match", {0, 0, 0, 3, 3, 3}, {2, 1, 3, 0, 9, 9}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fresh(kA);
    // Every rank is 0, so the placement and the type alone can decide the result.
    for (u32 i = 0; i < 6; ++i) slot(kA, i, c.types[i], 0, c.placements[i]);
    EXPECT_EQ(run(fn_80165418, kA), c.first);
  }

  struct TeamCase {
    const char* what;
    std::array<u8, 5> present, placements;
    // Unlike the slots, the last team is looked at as well: teams 0 and 4 both at placement 0 give
    // 4. With no team present the result is 0.
    u32 first;
  } const team_cases[] = {
      {"team 3 first", {1, 1, 0, 1, 0}, {2, 1, 0, 0, 0}, 3},
      {"the highest of two", {1, 0, 1, 0, 1}, {0, 0, 1, 0, 0}, 4},
      {"none present", {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, 0},
  };
  for (const TeamCase& c : team_cases) {
    SCOPED_TRACE(c.what);
    fresh(kA);
    for (u32 t = 0; t < 5; ++t) {
      f.set_u8(team(kA, t) + 0x0A, c.present[t]);
      f.set_u8(team(kA, t) + 0x09, c.placements[t]);
    }
    EXPECT_EQ(run(fn_801654A0, kA), c.first);
  }
}

TEST_F(ResultMerge, BestMemberOfATeam) {
  struct Case {
    const char* what;
    u8 team_match;
    std::array<u8, 6> types, teams, placements;
    // The team number goes in r5, and the default answer in r4 comes back unless the team match
    // flag is exactly 1. A team match without a matching member gives 0, not the default.
    u32 wanted;
    u32 result;
  } const cases[] = {
      {"free-for-all gives the default", 0, {0, 0, 0, 0, 3, 3}, {1, 1, 1, 1, 0, 0}, {0, 1, 2, 3, 0, 0}, 1, 0xABCD},
      {"team match flag 2 gives the default", 2, {0, 0, 0, 0, 3, 3}, {1, 1, 1, 1, 0, 0}, {0, 1, 2, 3, 0, 0}, 1,
       0xABCD},
      {"team 1's best", 1, {0, 0, 0, 0, 3, 3}, {1, 2, 1, 2, 1, 1}, {3, 1, 0, 2, 0, 0}, 1, 2},
      {"team 2's best", 1, {0, 0, 0, 0, 3, 3}, {1, 2, 1, 2, 1, 1}, {3, 1, 0, 2, 0, 0}, 2, 1},
      {"no member among slots 0-3", 1, {0, 0, 0, 0, 0, 3}, {1, 2, 1, 2, 3, 3}, {3, 1, 0, 2, 0, 0}, 3, 0},
      {"the team number is a whole word", 1, {0, 0, 0, 0, 3, 3}, {1, 2, 1, 2, 1, 1}, {3, 1, 0, 2, 0, 0}, 0x101, 0},
      {"equal placements: the lower slot", 1, {0, 0, 0, 0, 3, 3}, {0, 1, 1, 1, 0, 0}, {0, 4, 2, 2, 0, 0}, 1, 2},
      {"a better member out of the match", 1, {0, 3, 0, 0, 3, 3}, {1, 1, 0, 1, 0, 0}, {2, 0, 0, 5, 0, 0}, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fresh(kA);
    f.set_u8(kA + 0x06, c.team_match);
    for (u32 i = 0; i < 6; ++i) slot(kA, i, c.types[i], 0, c.placements[i], c.teams[i]);
    EXPECT_EQ(run(fn_80165548, kA, 0xABCD, c.wanted), c.result);
  }

  fresh(kA);
  // Slot 2 is out of the match here, yet its placement byte is returned as it stands, without a
  // look at the type.
  f.set_u8(entry(kA, 2) + 0x06, 0xC7);
  EXPECT_EQ(run(fn_80166CBC, kA, 2), 0xC7u);
}

// The tie-break has a single winner, so the merge writes into the first record: slots of rank 0
// are ranked again, and slot 3 with rank 3 keeps its rank and placement.
TEST_F(ResultMerge, TiedSlotsTakeTheirRanksFromTheTieBreak) {
  fresh(kA);
  fresh(kB);
  // A: slots 0-2 share first place, slot 3 is fourth.
  slot(kA, 0, 0, 0, 0);
  slot(kA, 1, 1, 0, 1);
  slot(kA, 2, 0, 0, 2);
  slot(kA, 3, 0, 3, 3);
  f.set_u8(kA + 0x0D, 3);
  f.set_u8(kA + 0x0E, 1);
  f.set_u8(kA + 0x04, 0x21);
  // B: only slots 0 and 1 played the tie-break; slot 1 won it.
  slot(kB, 0, 0, 1, 1);
  slot(kB, 1, 1, 0, 0);
  f.set_u8(kB + 0x0D, 1);
  f.set_u8(kB + 0x0E, 1);
  f.set_u8(kB + 0x04, 7);
  for (u32 i = 0; i < 6; ++i) {
    f.set_u8(entry(kB, i) + 0x02, static_cast<u8>(0x90 + i));
    f.set_u16(entry(kB, i) + 0x0E, static_cast<u16>(0x1000 * i + 2));
  }
  // Makes the sum for slot 0 overflow: 0xFFFF + 2 wraps to 1 in the halfword instead of stopping
  // at the maximum.
  f.set_u16(entry(kA, 0) + 0x0E, 0xFFFF);

  std::vector<u8> want_a = bytes(kA);
  const std::vector<u8> want_b = bytes(kB);
  auto put = [](std::vector<u8>& v, u32 off, u8 value) { v[off] = value; };
  // Guest memory is big-endian, so the high byte goes first.
  auto put16 = [](std::vector<u8>& v, u32 off, u16 value) {
    v[off] = static_cast<u8>(value >> 8);
    v[off + 1] = static_cast<u8>(value);
  };
  put(want_a, 0x04, 7);
  // Every slot of A in the match takes B's byte +0x02, also where B's slot
  // sat out, and adds B's input rating.
  for (u32 i = 0; i < 4; ++i) {
    const u32 e = 0x58 + 0xA8 * i;
    put(want_a, e + 0x02, static_cast<u8>(0x90 + i));
    const u16 a = static_cast<u16>(want_a[e + 0x0E] << 8 | want_a[e + 0x0F]);
    put16(want_a, e + 0x0E, static_cast<u16>(a + 0x1000 * i + 2));
  }
  put(want_a, 0x58 + 0x05, 1);
  put(want_a, 0x58 + 0x06, 1);
  put(want_a, 0x58 + 0xA8 + 0x05, 0);
  put(want_a, 0x58 + 0xA8 + 0x06, 0);
  // Slot 2 shared first place but did not play the tie-break, so it comes after the two that did,
  // with rank 2.
  put(want_a, 0x58 + 0xA8 * 2 + 0x05, 2);
  put(want_a, 0x58 + 0xA8 * 2 + 0x06, 4);

  cpu().regs.gpr[3] = kA;
  cpu().regs.gpr[4] = kB;
  f.call(gm_80166CCC);
  expect_record(kA, want_a);
  expect_record(kB, want_b);
}

// All slots are out of the match in both records, so apart from the byte at +0x04 only the team
// entries may change.
TEST_F(ResultMerge, TiedTeamsAndTheSixthTeamTest) {
  struct Case {
    const char* what;
    // Five team entries end at +0x58, so the flag of a sixth would lie at +0x58 + 0x0A, the upper
    // half of slot 0's self-destructs. 0x00FF leaves that byte 0 and the count at 2; 0x0100 makes
    // it 1 and the count 3.
    u16 b_self_destructs;  // slot 0 of B; its high byte is read as a sixth team flag
    u8 a_code, b_code, a_code_after;
    u8 q;  // the teams counted in B
  } const cases[] = {
      {"fewer than 256 self-destructs", 0x00FF, 3, 8, 8, 2},
      {"256 self-destructs count a sixth team", 0x0100, 3, 5, 3, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fresh(kA);
    fresh(kB);
    f.set_u8(kA + 0x0D, 1);
    f.set_u8(kA + 0x0E, 3);
    f.set_u8(kB + 0x0D, 1);
    f.set_u8(kB + 0x0E, 1);
    f.set_u8(kA + 0x04, c.a_code);
    f.set_u8(kB + 0x04, c.b_code);
    // A: teams 0, 1 and 3 tied first, team 2 third.
    team_entry(kA, 0, 0, 0);
    team_entry(kA, 1, 0, 1);
    team_entry(kA, 2, 3, 3);
    team_entry(kA, 3, 0, 2);
    // B: teams 1 and 3 played; 3 won.
    team_entry(kB, 1, 1, 1);
    team_entry(kB, 3, 0, 0);
    f.set_u8(kB + 0x58 + 0x0A, static_cast<u8>(c.b_self_destructs >> 8));
    f.set_u8(kB + 0x58 + 0x0B, static_cast<u8>(c.b_self_destructs));
    const u8 q = c.q;

    std::vector<u8> want_a = bytes(kA);
    const std::vector<u8> want_b = bytes(kB);
    want_a[0x04] = c.a_code_after;
    // Team 0 was tied but missed the tie-break, so it takes the number of teams counted there as
    // rank and placement. Team 2, not tied, is left alone.
    want_a[0x1C + 0x08] = q;
    want_a[0x1C + 0x09] = q;
    want_a[0x1C + 12 + 0x08] = 1;
    want_a[0x1C + 12 + 0x09] = 1;
    want_a[0x1C + 36 + 0x08] = 0;
    want_a[0x1C + 36 + 0x09] = 0;

    cpu().regs.gpr[3] = kA;
    cpu().regs.gpr[4] = kB;
    f.call(gm_80166CCC);
    expect_record(kA, want_a);
    expect_record(kB, want_b);
  }
}

// With two still sharing first place in the tie-break, the merge goes the other way: the first
// record stays as it was, and each rank in the second becomes the first record's rank plus the
// second's own placement.
TEST_F(ResultMerge, ATiedTieBreakRanksItselfFromTheFirstRecord) {
  fresh(kA);
  fresh(kB);
  f.set_u8(kA + 0x0D, 1);
  f.set_u8(kA + 0x0E, 1);
  f.set_u8(kB + 0x0D, 2);
  f.set_u8(kB + 0x0E, 2);
  slot(kA, 0, 0, 0, 0);
  // The rank is chosen to overflow its byte: 0xFF + 3 is stored as 2.
  slot(kA, 2, 0, 0xFF, 5);
  slot(kA, 4, 0, 2, 2);
  slot(kB, 0, 0, 0, 1);
  slot(kB, 2, 0, 0, 3);
  slot(kB, 4, 1, 1, 0);
  team_entry(kA, 1, 4, 4);
  team_entry(kA, 2, 0, 0);
  team_entry(kB, 1, 0, 2);
  team_entry(kB, 2, 0, 0);
  team_entry(kB, 4, 1, 1);  // absent in A: its rank byte is A's pattern byte

  const std::vector<u8> want_a = bytes(kA);
  std::vector<u8> want_b = bytes(kB);
  want_b[0x58 + 0x05] = 0 + 1;
  want_b[0x58 + 0xA8 * 2 + 0x05] = static_cast<u8>(0xFF + 3);
  want_b[0x58 + 0xA8 * 4 + 0x05] = 2 + 0;
  want_b[0x1C + 12 + 0x08] = 4 + 2;
  want_b[0x1C + 24 + 0x08] = 0 + 0;
  // Team 4 is not present in the first record, but its rank byte is still used. The pattern there,
  // at +0x54, is 0x8C, so the expected rank is 0x8D.
  want_b[0x1C + 48 + 0x08] = static_cast<u8>(want_a[0x1C + 48 + 0x08] + 1);

  cpu().regs.gpr[3] = kA;
  cpu().regs.gpr[4] = kB;
  f.call(gm_80166CCC);
  expect_record(kA, want_a);
  expect_record(kB, want_b);
}

}  // namespace
}  // namespace korv::game::gm_records_result_merge_test
