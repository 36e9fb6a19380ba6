// The damage log recorders: counted and excluded attack ids, chains begun and
// the wrap of a chain's hit count, the streak toward bonus 2 with its team
// test and signed threshold, and the repeated attack toward bonus 195.
#include <array>
#include <bit>
#include <vector>

#include "sub23b_fixture.h"

namespace korv::game::sub23b {
namespace {

using engine_smoke::plant_bl_calls;

// Guest addresses: the plugged callees first, then the four routines under test on the next line.
// Slots 1 and 4 are far enough apart that swapping attacker and victim lands in another block.
constexpr u32 kLogOf = 0x800362B4, kGetTeam = 0x80033370, kTeams = 0x8016B168, kSetCount = 0x80038788;
constexpr u32 kResetLog = 0x80040DDC, kHit = 0x80040ED4, kStreak = 0x80040FBC, kRepeat = 0x800410F4;
constexpr u32 kA = 1, kV = 4;

// Layout as the tests read it: a log is 0x88 bytes, a 0x10 byte head about the slot as attacker,
// then six entries of 0x14 bytes, one for each slot that may attack this one. A hit by slot 1 on
// slot 4 therefore writes the head of log 1 and entry 1 of log 4.
struct DamageLog : Sub23b {
  DamageLog() {
    f.register_unit("vantor/pl/pl_040D");
    f.stub(kLogOf, [](rt::Cpu& c) { c.regs.gpr[3] = stats_of(c.regs.gpr[3]) + 0x5EC; });
    // The stubs capture this, so a test changes teams or team between calls and the next call
    // already sees the new value.
    f.stub(kTeams, [this](rt::Cpu& c) { c.regs.gpr[3] = teams; });
    f.stub(kGetTeam, [this](rt::Cpu& c) { c.regs.gpr[3] = team[c.regs.gpr[3]]; });
    f.stub(kSetCount);
    plant_bl_calls(f, kResetLog, {kLogOf});
    plant_bl_calls(f, kHit, {kLogOf, kLogOf});
    // The order of the list matters. The nth call is expected to return at 4 * n from the start of
    // the routine, so kGetTeam in fifth and sixth place gives the offsets 20 and 24 checked below.
    // Moving an entry breaks those checks.
    plant_bl_calls(f, kStreak, {kLogOf, kLogOf, kGetStats, kTeams, kGetTeam, kGetTeam, kSetCount});
    plant_bl_calls(f, kRepeat, {kLogOf, kLogOf, kSetCount});
  }
  static constexpr u32 log(u32 s) { return stats_of(s) + 0x5EC; }
  // Entry of attacker 1 in the log of victim 4: 0x80608000 + 0x5EC + 0x10 + 0x14 = 0x80608610.
  static constexpr u32 kE = stats_of(kV) + 0x5EC + 0x10 + 0x14 * kA;
  // The damage travels in f1 and the integers in r3 to r7, so f1 must be loaded before call runs
  // the routine. The attacker's own second argument is fixed at 1, and hits still count with it.
  void hit(u32 victim_sub, u32 attack, f32 damage) {
    regs().fpr[1].ps0 = f64(damage);
    call(kHit, {kA, 1, kV, victim_sub, attack});
  }
  f32 single(u32 at) { return std::bit_cast<f32>(word(at)); }
  u32 teams = 0;
  std::array<u32, 6> team{0, 1, 0, 1, 0, 1};
};

// All cases share one log, so the expected numbers are running totals and reordering the rows
// breaks them. The damages are sums of halves, which a single holds exactly, so the float
// comparisons need no tolerance: 2.5 + 1 + 4 + 0.5 + 0.5 + 0.5 = 9.
TEST_F(DamageLog, HitsCountChainsAndDamage) {
  struct Case {
    const char* what;
    u32 sub, attack;
    f32 damage;
    u32 hits_dealt, chains, hits_taken;
    f32 taken;
  };
  // Each case follows the ones before.
  for (const Case& c : {Case{"first hit begins a chain", 0, 5, 2.5f, 1, 1, 1, 2.5f},
                        Case{"same chain", 0, 5, 1.0f, 2, 1, 2, 3.5f},
                        Case{"excluded 90 adds only damage", 0, 90, 4.0f, 2, 1, 2, 7.5f},
                        Case{"excluded 76", 0, 76, 0.5f, 2, 1, 2, 8.0f},
                        Case{"excluded 96", 0, 96, 0.5f, 2, 1, 2, 8.5f},
                        Case{"77 counts", 0, 77, 0.5f, 3, 1, 3, 9.0f},
                        Case{"the second fighter changes nothing", 1, 5, 100.0f, 3, 1, 3, 9.0f}}) {
    SCOPED_TRACE(c.what);
    hit(c.sub, c.attack, c.damage);
    EXPECT_EQ(word(log(kA) + 8), c.hits_dealt);
    EXPECT_EQ(word(log(kA) + 12), c.chains);
    EXPECT_EQ(half(kE + 4), c.hits_taken);
    EXPECT_EQ(single(kE), c.taken);
    // The head keeps the latest victim and damage, and excluded attacks update it too. A hit on
    // the second fighter leaves it alone, so 100.0 must not be looked for there.
    if (c.sub == 0) {
      EXPECT_EQ(byte(log(kA)), kV);
      EXPECT_EQ(single(log(kA) + 4), c.damage);
    }
  }
  EXPECT_EQ(f.calls_to(kLogOf).size(), 14u);  // both slot checks on every call
  // The hits taken are a halfword, and a chain begins when a hit finds it at 0. From 0xFFFF the
  // first hit wraps it to 0 and the second one finds that 0, which raises the chains from 1 to 2.
  f.set_u16(kE + 4, 0xFFFF);
  hit(0, 5, 1.0f);
  EXPECT_EQ(half(kE + 4), 0u);
  hit(0, 5, 1.0f);
  EXPECT_EQ(word(log(kA) + 12), 2u);  // the wrapped count begins a new chain
  // Each call of a callee called from several sites returns where its own site does.
  EXPECT_EQ(testing::return_offsets(f, 0x80040ED4u, 0x800362B4u),
            (std::vector<u32>{4, 8, 4, 8, 4, 8, 4, 8, 4, 8, 4, 8, 4, 8, 4, 8, 4, 8}));
}

// Unlike the hit cases, each row writes its own streak, threshold and teams first, so rows can be
// added or moved, as long as the return offset lists at the end still match the number of calls.
TEST_F(DamageLog, TheStreakAwardsBonusTwoOutsideTheTeam) {
  struct Case {
    const char* what;
    u16 streak;
    i32 threshold;
    u32 attack, teams, victim_team;
    u16 streak_after;
    bool awarded;
  };
  // The streak is raised before it is compared, so 2 becomes 3 and meets the threshold 3. An
  // excluded id skips the raise but not the comparison. With teams off, equal teams do not matter,
  // as the second row shows. The raise from 0x7FFF gives 0x8000, which reads as -32768 and falls
  // below 3.
  for (const Case& c : {Case{"below the threshold", 1, 3, 5, 0, 0, 2, false},
                        Case{"reaches it", 2, 3, 5, 0, 1, 3, true},
                        Case{"excluded id still awards", 3, 3, 91, 0, 1, 3, true},
                        Case{"team mate in team mode", 5, 3, 5, 1, 1, 6, false},
                        Case{"other team in team mode", 5, 3, 5, 1, 0, 6, true},
                        Case{"signed halfword", 0x7FFF, 3, 5, 0, 0, 0x8000, false},
                        Case{"threshold zero", 0x7FFF, 0, 91, 0, 0, 0x7FFF, true}}) {
    SCOPED_TRACE(c.what);
    f.set_u16(kE + 0x10, c.streak);
    f.set_u32(kCommonData + 4, u32(c.threshold));
    teams = c.teams;
    team[kV] = c.victim_team;
    const size_t before = f.calls_to(kSetCount).size();
    call(kStreak, {kA, 0, kV, 0, c.attack});
    EXPECT_EQ(half(kE + 0x10), c.streak_after);
    // Stops the test on a mismatch, because the lines below read the last recorded call and would
    // otherwise look at one from an earlier row.
    ASSERT_EQ(f.calls_to(kSetCount).size(), before + (c.awarded ? 1 : 0));
    if (c.awarded) {
      const auto a = f.calls_to(kSetCount).back();
      EXPECT_EQ(a.arg(3), kA);
      EXPECT_EQ(a.arg(4), 2u);
      EXPECT_EQ(a.arg(5), 1u);
    }
  }
  // Teams are looked up only in team mode: two of the seven rows set it, which gives two pairs of
  // calls. The victim is asked before the attacker.
  const auto teams_asked = f.calls_to(kGetTeam);
  ASSERT_GE(teams_asked.size(), 2u);
  EXPECT_EQ(teams_asked[0].arg(3), kV);
  EXPECT_EQ(teams_asked[1].arg(3), kA);
  // Each call of a callee called from several sites returns where its own site does.
  EXPECT_EQ(testing::return_offsets(f, 0x80040FBCu, 0x80033370u), (std::vector<u32>{20, 24, 20, 24}));
  EXPECT_EQ(testing::return_offsets(f, 0x80040FBCu, 0x800362B4u),
            (std::vector<u32>{4, 8, 4, 8, 4, 8, 4, 8, 4, 8, 4, 8, 4, 8}));
}

// A nonzero word at 0xD50 of the victim's statistics sets the top bit of the entry's byte at 0x12
// and keeps the other seven: 0x15 | 0x80 = 0x95. The threshold of 100 keeps the bonus out of the
// way.
TEST_F(DamageLog, TauntWindowFlagsTheEntry) {
  f.set_u32(stats_of(kV) + 0xD50, 1);
  f.set_u32(kCommonData + 4, 100);
  f.set_u8(kE + 0x12, 0x15);
  call(kStreak, {kA, 0, kV, 0, 1});
  EXPECT_EQ(byte(kE + 0x12), 0x95u);
  f.set_u8(kE + 0x12, 0x15);
  call(kStreak, {kA, 0, kV, 1, 1});  // the second fighter: nothing
  EXPECT_EQ(byte(kE + 0x12), 0x15u);
}

TEST_F(DamageLog, RepeatsOfAttack90AwardBonus195) {
  f.set_u32(kCommonData + 0x17C, 3);
  // A different id restarts the count at 1, so the two zeros leave nothing behind and two hits
  // with 90 give 2, one short of the limit of 3.
  for (const u32 id : {0u, 0u, 90u, 90u}) call(kRepeat, {kA, 0, kV, 0, id});
  EXPECT_EQ(half(kE + 8), 2u);
  EXPECT_EQ(word(kE + 12), 90u);
  EXPECT_TRUE(f.calls_to(kSetCount).empty());
  call(kRepeat, {kA, 0, kV, 0, 90});
  ASSERT_EQ(f.calls_to(kSetCount).size(), 1u);
  EXPECT_EQ(f.calls_to(kSetCount)[0].arg(4), 195u);
  // The low byte of 0x15A is 0x5A, which is 90. A comparison of bytes would take it for another
  // repeat and count 4 instead of 1.
  call(kRepeat, {kA, 0, kV, 0, 0x15A});  // a full word is compared and kept
  EXPECT_EQ(half(kE + 8), 1u);
  EXPECT_EQ(word(kE + 12), 0x15Au);
  // The run reaches 6, past the limit of 3, yet no second award follows, since the id is not 90.
  for (int k = 0; k < 5; ++k) call(kRepeat, {kA, 0, kV, 0, 0x15A});
  EXPECT_EQ(half(kE + 8), 6u);
  EXPECT_EQ(f.calls_to(kSetCount).size(), 1u);
  // Each call of a callee called from several sites returns where its own site does.
  EXPECT_EQ(testing::return_offsets(f, 0x800410F4u, 0x800362B4u),
            (std::vector<u32>{4, 8, 4, 8, 4, 8, 4, 8, 4, 8, 4, 8, 4, 8, 4, 8, 4, 8, 4, 8, 4, 8}));
}

TEST_F(DamageLog, ResetClearsEveryEntryAndKeepsUnusedBits) {
  // Starting from all ones shows which bits the reset writes. Guest memory is big-endian, so
  // clearing the byte at 0 leaves 0x00FFFFFF, and clearing a halfword at the start of a word
  // leaves 0x0000FFFF. In the last word of an entry the streak and the flag bit 0x80 go, which
  // leaves 0x7FFF.
  for (u32 o = 0; o < 0x88; o += 4) f.set_u32(log(3) + o, 0xFFFFFFFF);
  call(kResetLog, {3});
  EXPECT_EQ(word(log(3)), 0x00FFFFFFu);
  for (const u32 o : {4u, 8u, 12u}) EXPECT_EQ(word(log(3) + o), 0u);
  for (u32 i = 0; i < 6; ++i) {
    SCOPED_TRACE(i);
    const u32 e = log(3) + 0x10 + 0x14 * i;
    EXPECT_EQ(word(e), 0u);
    EXPECT_EQ(word(e + 4), 0x0000FFFFu);
    EXPECT_EQ(word(e + 8), 0x0000FFFFu);
    EXPECT_EQ(word(e + 12), 0u);
    EXPECT_EQ(word(e + 16), 0x00007FFFu);
  }
}

}  // namespace
}  // namespace korv::game::sub23b
