// The match standings of the bonus decisions: scores from the slots'
// knock-out counters (team and free-for-all, the factor on self-destructs),
// the call sequence with every site, standings with ties and absent slots,
// the largest standing, the result register; the first- and last-place flags
// kept over several checks; and the three match queries.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <array>
#include <string>
#include <vector>

#include "game/records/match_result.h"
#include "game/records/match_start.h"
#include "gm_bonus_fixture.h"

namespace korv::game::gm_bonus_standings_test {
namespace {

using gm_bonus_testing::Bonus;
using gm_bonus_testing::kPlaceFlags;
using gm_bonus_testing::kRecord;
using gm_bonus_testing::kStoredStandings;
using gm_bonus_testing::kStoredWorst;
using gm_bonus_testing::player_entry;
using Names = std::vector<std::string>;

// Runs the guest functions against stubbed callees and compares calls, stores and results with
// expected ones. Standings holds an invented match in Slots, answers the scoring function's
// queries from it and turns the recorded calls into text, while model() walks the same match in
// C++ to give the calls, scores and standings to expect. Track puts a stub in place of the scoring
// function that leaves chosen standings, so the place flags are tested apart from the arithmetic.
// Stubs, planted call sites and prefilled memory must be in place before run, and the recorded
// sequence is read after it.
constexpr u32 kScores = 0x80171BA4, kTrack = 0x80171DC4, kTeamMatch = 0x801720B4, kStockMatch = 0x801720F8,
              kModeByte = 0x80172140;
constexpr u32 kSlotType = 0x8003241C, kFalls = 0x80034CA4, kSelfDestructs = 0x8003521C, kTeam = 0x80033370,
              kKOs = 0x80034F24, kMemzero = 0x8000C160, kResult = 0x8016B774, kKeepsRecord = 0x8016B3D8,
              kModeTeam = 0x8017E160, kRules = 0x8016AE50, kModeRecord = 0x8017DF28;

// One invented match. Type 3 marks an absent slot; 0, 1 and 2 all count as present, so the default
// is four players with no events.
struct Slots {
  std::array<u32, 6> type{0, 0, 0, 0, 3, 3};
  std::array<u32, 6> team{};
  std::array<u32, 6> falls{}, sd{};
  std::array<std::array<u32, 6>, 6> kos{};  // kos[i][j]: slot i's knock-outs of slot j
  bool team_match = false;
  i8 factor = 0;
};

// The stubs capture this and read s at call time, so a copied object would still answer from the
// one it was copied from. Construct it in place and keep it alive through run.
struct Standings : Bonus {
  Slots s;
  explicit Standings(const Slots& slots) : s(slots) {
    // The checked at() makes a slot number above 5 throw instead of reading past the array.
    stub(kSlotType, [this](rt::Cpu& c) { return s.type.at(c.regs.gpr[3]); });
    stub(kTeam, [this](rt::Cpu& c) { return s.team.at(c.regs.gpr[3]); });
    stub(kFalls, [this](rt::Cpu& c) { return s.falls.at(c.regs.gpr[3]); });
    stub(kSelfDestructs, [this](rt::Cpu& c) { return s.sd.at(c.regs.gpr[3]); });
    stub(kKOs, [this](rt::Cpu& c) { return s.kos.at(c.regs.gpr[3]).at(c.regs.gpr[4]); });
    stub(kMemzero, [](rt::Cpu& c) {
      for (u32 k = 0; k < c.regs.gpr[4]; ++k) rt::write8(c, c.regs.gpr[3] + k, 0);
      return c.regs.gpr[3];
    });
    // The numbers are call sites per callee, and the #n in the event text counts them from 0. For
    // the slot type, #0 is the scoring loop over i, #1 the team loop over j, #2 the free-for-all
    // loop over j, and #3 and #4 are the outer and inner standings loops.
    plant(kScores, {{kMemzero, 2}, {kSlotType, 5}, {kFalls, 1}, {kSelfDestructs, 1}, {kTeam, 2}, {kKOs, 6}});
    f.set_u8(kRecord + 0x06, s.team_match ? 1 : 0);
    f.set_u8(kRecord + 0x0C, u8(s.factor));
    // The old 9s and the old worst value make a missing clear visible. The two 0xAA bytes lie just
    // past the six standings and show a clear or store that runs too far.
    f.set_bytes(kStoredStandings, {9, 9, 9, 9, 9, 9, 0xAA, 0xAA});
    f.set_u32(kStoredWorst, 0x55555555);
  }
  // Gives each recorded call as name(arguments)#site, the site being worked out from the return
  // address. Two calls with equal arguments from different places therefore compare as different,
  // as with the paired kos calls of a teammate.
  Names events() const {
    Names out;
    for (const auto& c : seq) {
      const char* name = c.target == kSlotType         ? "type"
                         : c.target == kTeam           ? "team"
                         : c.target == kFalls          ? "falls"
                         : c.target == kSelfDestructs  ? "sd"
                         : c.target == kKOs            ? "kos"
                                                       : "memzero";
      // Knock-outs take two slots and the clear takes an address and a length; the remaining
      // callees are shown with r3 alone.
      std::string a = c.target == kKOs       ? fmt::format("{},{}", c.arg(3), c.arg(4))
                      : c.target == kMemzero ? fmt::format("{:#x},{}", c.arg(3), c.arg(4))
                                             : fmt::format("{}", c.arg(3));
      out.push_back(fmt::format("{}({})#{}", name, a, site_of(kScores, c.target, c.lr)));
    }
    return out;
  }
};

// The Part's steps as a model: the calls in order, the scores, the standings.
struct Model {
  Names calls;
  std::array<i32, 6> score{};
  std::array<u8, 6> standing{};
  i32 worst = 0;
  u32 r3 = 0;
};
// Works in two passes, as the standings need all scores first. The call texts are pushed in the
// order the guest must make them, so moving a push changes the expectation even where the numbers
// stay the same.
Model model(const Slots& s) {
  Model m;
  // The function's stack frame is 80 bytes, with the six score words from offset 12; hence the
  // first clear of 24 bytes.
  const u32 frame = testing::kStackTop - 80;
  m.calls.push_back(fmt::format("memzero({:#x},24)#0", frame + 12));
  m.calls.push_back("memzero(0x804d65a8,6)#1");
  for (u32 i = 0; i < 6; ++i) {
    m.calls.push_back(fmt::format("type({})#0", i));
    // An absent slot costs one type call and nothing more; its score stays 0 and is never
    // compared.
    if (s.type[i] == 3) continue;
    // o gathers knock-outs of opponents, f falls, d self-destructs. They are unsigned so that
    // overflow wraps instead of being undefined.
    u32 o = 0, f = s.falls[i], d = s.sd[i];
    m.calls.push_back(fmt::format("falls({})#0", i));
    m.calls.push_back(fmt::format("sd({})#0", i));
    if (s.team_match) {
      m.calls.push_back(fmt::format("team({})#0", i));
      for (u32 j = 0; j < 6; ++j) {
        m.calls.push_back(fmt::format("type({})#1", j));
        if (s.type[j] == 3) continue;
        m.calls.push_back(fmt::format("team({})#1", j));
        if (s.team[j] == s.team[i]) {
          // A knock-out of a teammate, or of the slot itself, goes into both d and f. The
          // difference f - d is unchanged by it, so it costs points only through the factor. The
          // count is fetched twice, once for each sum, which gives the two kos calls.
          d += s.kos[i][j];
          f += s.kos[i][j];
          m.calls.push_back(fmt::format("kos({},{})#0", i, j));
          m.calls.push_back(fmt::format("kos({},{})#1", i, j));
        } else if (j != i) {
          o += s.kos[i][j];
          m.calls.push_back(fmt::format("kos({},{})#2", i, j));
        }
      }
    } else {
      for (u32 j = 0; j < 6; ++j) {
        m.calls.push_back(fmt::format("type({})#2", j));
        if (s.type[j] == 3) continue;
        // Without teams only the slot itself takes the part a teammate has above; every other
        // present slot is an opponent.
        if (j == i) {
          d += s.kos[i][i];
          f += s.kos[i][i];
          m.calls.push_back(fmt::format("kos({},{})#3", i, i));
          m.calls.push_back(fmt::format("kos({},{})#4", i, i));
        } else {
          o += s.kos[i][j];
          m.calls.push_back(fmt::format("kos({},{})#5", i, j));
        }
      }
    }
    // Example from the team case, slot 0 with factor -2: o = 3, f = 1 + 4 = 5, d = 4, so 3 - (5 -
    // 4) + (-2 * 4) = -6. The factor is sign-extended before the unsigned product, and the sum is
    // read as signed only at the end.
    m.score[i] = i32((o - (f - d)) + u32(i32(s.factor)) * d);
  }
  for (u32 i = 0; i < 6; ++i) {
    m.calls.push_back(fmt::format("type({})#3", i));
    // r3 is whatever the last step leaves. If slot 5 is absent it is that slot's type, 3; if
    // present, its standing.
    m.r3 = s.type[i];
    if (s.type[i] == 3) continue;
    for (u32 j = 0; j < 6; ++j) {
      m.calls.push_back(fmt::format("type({})#4", j));
      // The type of slot j is asked before j == i is tested, so a slot's own type is asked here as
      // well.
      if (s.type[j] == 3 || j == i) continue;
      // A standing is the number of present slots with a strictly higher score. Ties share a place
      // and the next place is skipped: 5, 5, 0 gives 0, 0, 2.
      if (m.score[i] < m.score[j]) ++m.standing[i];
    }
    if (m.worst < i32(m.standing[i])) m.worst = m.standing[i];
    m.r3 = m.standing[i];
  }
  return m;
}

struct ScoreCase {
  const char* what;
  Slots s;
};

// Builds a match where slot i knocks out only the next slot, slot 5 wrapping round to slot 0. A
// count against an absent slot adds nothing to the score.
Slots ffa(std::array<u32, 6> type, std::array<u32, 6> kills_of_next) {
  Slots s;
  s.type = type;
  for (u32 i = 0; i < 6; ++i) s.kos[i][(i + 1) % 6] = kills_of_next[i];
  return s;
}

std::vector<ScoreCase> score_cases() {
  std::vector<ScoreCase> v;
  v.push_back({"all equal", ffa({0, 0, 0, 0, 3, 3}, {0, 0, 0, 0, 0, 0})});
  // Slot 2's knock-outs are of absent slot 3, so the scores are 5, 5, 0 and the standings 0, 0, 2.
  v.push_back({"5, 5, 2", ffa({0, 0, 0, 3, 3, 3}, {5, 5, 2, 0, 0, 0})});
  v.push_back({"one alone", ffa({3, 3, 1, 3, 3, 3}, {0, 0, 7, 0, 0, 0})});
  {
    // Slot 0's 4 knock-outs of absent slot 1 drop out too. The scores are 0 for slot 0, then 1, 3,
    // 2 and 6 for slots 2 to 5, which makes the largest standing 4.
    Slots s = ffa({0, 3, 2, 1, 0, 0}, {4, 90, 1, 3, 2, 6});
    s.kos[1][0] = 50;  // an absent slot is never asked
    v.push_back({"absent slot 1, slots 4 and 5 present", s});
  }
  {
    Slots s = ffa({0, 0, 3, 3, 3, 3}, {0, 0, 0, 0, 0, 0});
    s.falls[0] = 1;
    s.sd[0] = 1;
    // The fall and the self-destruct cancel in f - d, so the factor alone decides: -2 puts slot 0
    // behind the others, 0 leaves a four-way tie.
    s.factor = -2;
    v.push_back({"a fall and a self-destruct, factor -2", s});
    s.factor = 0;
    v.push_back({"a fall and a self-destruct, factor 0", s});
  }
  {
    Slots s = ffa({0, 0, 0, 0, 3, 3}, {3, 1, 0, 2, 0, 0});
    // Slot 2 ends with f = 4 + 2 = 6 and d = 1 + 2 = 3, so its score is 0 - 3 - 3 = -6, the lowest
    // of the four.
    s.kos[2][2] = 2;  // two self knock-outs
    s.falls = {1, 2, 4, 3, 0, 0};
    s.sd = {0, 0, 1, 0, 0, 0};
    s.factor = -1;
    v.push_back({"self knock-outs count in S and F", s});
  }
  {
    Slots s;
    s.team_match = true;
    s.type = {0, 0, 0, 0, 3, 3};
    s.team = {1, 1, 2, 2, 1, 1};
    s.kos[0][1] = 4;  // a teammate
    s.kos[0][2] = 3;
    s.kos[1][3] = 2;
    s.kos[2][0] = 1;
    s.kos[3][3] = 1;  // itself
    s.falls = {1, 2, 3, 4, 0, 0};
    s.factor = -2;
    v.push_back({"team match", s});
    s.factor = 0;
    s.type = {0, 3, 0, 2, 3, 0};
    s.team = {0, 0, 0, 5, 0, 5};
    // As a signed score this is -1. Slot 0 also has -1, from falls 1 and factor 0, so the two tie
    // for first.
    s.kos[5][0] = 0xFFFFFFFF;
    v.push_back({"team match, wrapping counts", s});
  }
  {
    Slots s = ffa({0, 0, 0, 0, 0, 0}, {0x7FFFFFFF, 1, 0, 0, 0, 0});
    s.kos[0][2] = 1;  // 0x80000000: the least score (signed)
    v.push_back({"a score past the sign bit", s});
  }
  return v;
}

// Checks the guest function against model() for every case, down to the return address and stack
// pointer of its calls.
TEST(GmBonusStandings, ScoresAndStandingsWithTheirCalls) {
  for (const ScoreCase& c : score_cases()) {
    SCOPED_TRACE(c.what);
    Standings t(c.s);
    const Model m = model(c.s);
    const u32 r3 = t.run(kScores, {kRecord});
    EXPECT_EQ(t.events(), m.calls);
    for (u32 i = 0; i < 6; ++i) EXPECT_EQ(t.u8_at(kStoredStandings + i), m.standing[i]) << i;
    EXPECT_EQ(t.u8_at(kStoredStandings + 6), 0xAAu);
    EXPECT_EQ(t.u32_at(kStoredWorst), u32(m.worst));
    EXPECT_EQ(r3, m.r3);
    const u32 frame = testing::kStackTop - 80;
    // The score words are still readable below the stack top after the return, as nothing has run
    // since to overwrite them.
    for (u32 i = 0; i < 6; ++i) EXPECT_EQ(t.u32_at(frame + 12 + 4 * i), u32(m.score[i])) << i;
    for (const auto& call : t.seq) EXPECT_EQ(call.sp, frame);
    // The largest standing is cleared by a word store after the clears.
    const auto st = t.stores();
    EXPECT_NE(std::find(st.begin(), st.end(), "804D65B0: 00000000"), st.end());
  }
}

// The expected values are written out by hand here, so an error shared by model() and the guest
// function would still be noticed.
TEST(GmBonusStandings, KnownOutcomes) {
  const struct {
    const char* what;
    std::array<u8, 6> standing;
    u32 worst;
  } rows[] = {
      {"all equal", {0, 0, 0, 0, 0, 0}, 0},
      {"5, 5, 2", {0, 0, 2, 0, 0, 0}, 2},
      {"one alone", {0, 0, 0, 0, 0, 0}, 0},
      {"a fall and a self-destruct, factor -2", {1, 0, 0, 0, 0, 0}, 1},
      {"a fall and a self-destruct, factor 0", {0, 0, 0, 0, 0, 0}, 0},
      {"a score past the sign bit", {5, 0, 1, 1, 1, 1}, 5},
  };
  const auto cases = score_cases();
  for (const auto& r : rows) {
    SCOPED_TRACE(r.what);
    // Rows are joined to the cases by their text. Renaming a case in score_cases() without its row
    // here fails the assertion below.
    const auto it = std::find_if(cases.begin(), cases.end(), [&](const ScoreCase& c) { return std::string(c.what) == r.what; });
    ASSERT_NE(it, cases.end());
    Standings t(it->s);
    t.run(kScores, {kRecord});
    for (u32 i = 0; i < 6; ++i) EXPECT_EQ(t.u8_at(kStoredStandings + i), r.standing[i]) << i;
    EXPECT_EQ(t.u32_at(kStoredWorst), r.worst);
  }
}

// The flag tracking with the scores' function as a stand-in that leaves
// the given standings.
struct Track : Bonus {
  // Both values are read when the stub runs, so a test may set them after construction but before
  // run.
  std::array<u8, 6> standing{};
  u32 worst = 0;
  Track() {
    // The tracking function has to pass this address on to the scoring function, which the test
    // checks in r3.
    answer(kResult, kRecord);
    stub(kScores, [this](rt::Cpu& c) {
      for (u32 i = 0; i < 6; ++i) rt::write8(c, kStoredStandings + i, standing[i]);
      rt::write32(c, kStoredWorst, worst);
      return 0u;
    });
    plant(kTrack, {{kResult, 1}, {kScores, 1}});
    for (u32 i = 0; i < 6; ++i) f.set_u8(player_entry(i), i < 4 ? 0 : 3);
  }
  // Keeps just the stores in the flags' address range, in order. The stub's own standings and the
  // stack frame fall outside it.
  std::vector<std::string> flag_stores() const {
    std::vector<std::string> out;
    for (const auto& s : stores())
      if (s.rfind("8046DB", 0) == 0) out.push_back(s);
    return out;
  }
};

// The 14 bytes are two bytes that are set at the start of tracking, then a first and a last flag
// per slot: slot i has bytes 2 + 2i and 3 + 2i. So 8046DBCF, byte 7, is slot 2's last flag. Once
// tracking has started a flag may go from 1 to 0 but is not set again.
TEST(GmBonusStandings, FlagsAreSetAtTheFirstUntiedCheckAndOnlyFallAfter) {
  const struct {
    const char* what;
    std::vector<u8> flags;  // the 14 bytes before
    std::array<u8, 6> standing;
    // Compared as signed: 0xFFFFFFFF is not above 0, so tracking does not start.
    u32 worst;
    std::vector<u8> types;  // slot types of the entries
    std::vector<std::string> stores;
  } rows[] = {
      {"not started, all tied", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0}, 0, {0, 0, 0, 0, 3, 3}, {}},
      {"not started, worst negative", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, {0, 1, 0, 0, 0, 0}, 0xFFFFFFFF,
       {0, 0, 0, 0, 3, 3}, {}},
      {"first untied check",
       {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
       {0, 0, 2, 1, 0, 2},
       2,
       {0, 0, 0, 0, 3, 3},
       {"8046DBC8: 01", "8046DBC9: 01", "8046DBCA: 01", "8046DBCC: 01", "8046DBCF: 01"}},
      {"first untied check with slot 5",
       {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
       {3, 0, 3, 1, 0, 3},
       3,
       {3, 0, 0, 1, 3, 2},
       {"8046DBC8: 01", "8046DBC9: 01", "8046DBCC: 01", "8046DBCF: 01", "8046DBD5: 01"}},
      {"started, a first drops and a last stays",
       {1, 1, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0},
       {1, 0, 2, 0, 0, 0},
       2,
       {0, 0, 0, 0, 3, 3},
       {"8046DBCA: 00"}},
      {"started, first again stays dropped",
       {1, 1, 0, 0, 1, 0, 0, 1, 0, 0, 0, 0, 0, 0},
       {0, 0, 1, 0, 0, 0},
       1,
       {0, 0, 0, 0, 3, 3},
       {}},
      {"started, last while all tie is not last",
       {1, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0},
       {0, 0, 0, 0, 0, 0},
       0,
       {0, 0, 0, 0, 3, 3},
       {"8046DBCF: 00"}},
      {"started, values other than 1 are left",
       {1, 1, 2, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
       {1, 0, 0, 2, 0, 0},
       2,
       {0, 0, 0, 0, 3, 3},
       {}},
      {"started, an absent slot's flags are left",
       {1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
       {1, 0, 0, 2, 0, 0},
       2,
       {3, 0, 0, 0, 3, 3},
       {}},
      {"tracking byte set but worst 0: the later checks",
       {1, 1, 0, 0, 0, 0, 0, 0, 1, 1, 0, 0, 0, 0},
       {0, 0, 0, 1, 0, 0},
       1,
       {0, 0, 0, 0, 3, 3},
       {"8046DBD0: 00"}},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.what);
    Track t;
    t.f.set_bytes(kPlaceFlags, r.flags);
    t.standing = r.standing;
    t.worst = r.worst;
    // Overrides the types set by Track's constructor; the flags of a slot with type 3 are neither
    // set nor cleared.
    for (u32 i = 0; i < 6; ++i) t.f.set_u8(player_entry(i), r.types[i]);
    t.run(kTrack);
    EXPECT_EQ(t.flag_stores(), r.stores);
    ASSERT_EQ(t.seq.size(), 2u);
    EXPECT_EQ(t.seq[0].lr, t.site(kTrack, kResult));
    EXPECT_EQ(t.seq[1].arg(3), kRecord);
    EXPECT_EQ(t.seq[1].lr, t.site(kTrack, kScores));
    EXPECT_EQ(t.seq[1].sp, testing::kStackTop - 16);
  }
}

// The team query returns the mode's own answer unchanged when the first call gives nonzero, else
// whether rules byte 8 is exactly 1. The stock query returns 1 in the first case, else whether the
// top three bits of rules byte 0 are 1: 0x3F >> 5 = 1 holds, 0x40 >> 5 = 2 does not.
TEST(GmBonusStandings, MatchQueries) {
  constexpr u32 kRulesCopy = 0x80A60000, kSpRecord = 0x80A61000;
  const struct {
    const char* what;
    u32 fn, keeps, rules_byte0, rules_byte8, result;
    std::vector<u32> calls;
  } rows[] = {
      {"team: single-player record's answer", kTeamMatch, 2, 0, 1, 0x12345678, {kKeepsRecord, kModeTeam}},
      {"team: rules say team", kTeamMatch, 0, 0, 1, 1, {kKeepsRecord, kRules}},
      {"team: rules say 2", kTeamMatch, 0, 0, 2, 0, {kKeepsRecord, kRules}},
      {"team: rules say 0", kTeamMatch, 0, 0xFF, 0, 0, {kKeepsRecord, kRules}},
      {"stock: single-player", kStockMatch, 1, 0, 0, 1, {kKeepsRecord}},
      {"stock: mode 1", kStockMatch, 0, 0x20, 0, 1, {kKeepsRecord, kRules}},
      {"stock: mode 1, low bits set", kStockMatch, 0, 0x3F, 0, 1, {kKeepsRecord, kRules}},
      {"stock: mode 2", kStockMatch, 0, 0x40, 0, 0, {kKeepsRecord, kRules}},
      {"stock: mode 5", kStockMatch, 0, 0xA0, 0, 0, {kKeepsRecord, kRules}},
      {"stock: mode 0", kStockMatch, 0, 0x1F, 0, 0, {kKeepsRecord, kRules}},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.what);
    Bonus b;
    b.answer(kKeepsRecord, r.keeps);
    b.answer(kModeTeam, 0x12345678);
    b.answer(kRules, kRulesCopy);
    b.f.set_u8(kRulesCopy, u8(r.rules_byte0));
    b.f.set_u8(kRulesCopy + 8, u8(r.rules_byte8));
    b.plant(r.fn, {{kKeepsRecord, 1}, {kModeTeam, 1}, {kRules, 1}});
    EXPECT_EQ(b.run(r.fn), r.result);
    // The length check also shows that the callee of the branch not taken was not called, although
    // its site is planted.
    ASSERT_EQ(b.seq.size(), r.calls.size());
    for (u32 k = 0; k < r.calls.size(); ++k) {
      EXPECT_EQ(b.seq[k].target, r.calls[k]);
      EXPECT_EQ(b.seq[k].lr, b.site(r.fn, r.calls[k]));
      EXPECT_EQ(b.seq[k].sp, testing::kStackTop - 8);
    }
  }
  // A null record must give 0. Otherwise the result is the byte at +0x10: guest memory is
  // big-endian, so 0xF3 comes first in its word, and the eight bytes written all differ, which
  // exposes a wrong offset.
  for (const auto& [record, result] : {std::pair{0u, 0u}, std::pair{kSpRecord, 0xF3u}}) {
    Bonus b;
    b.answer(kModeRecord, record);
    b.f.set_u32(kSpRecord + 0x0C, 0x01020304);
    b.f.set_u32(kSpRecord + 0x10, 0xF3F2F1F0);
    b.plant(kModeByte, {{kModeRecord, 1}});
    EXPECT_EQ(b.run(kModeByte), result);
    ASSERT_EQ(b.seq.size(), 1u);
    EXPECT_EQ(b.seq[0].lr, b.site(kModeByte, kModeRecord));
  }
}


// The record offsets the bonus code names, against the match result's and
// the rules' layouts.
TEST(GmBonusStandings, RecordOffsets) {
  namespace mr = match_result;
  namespace pr = match_result::player_result;
  // The values on the right are written as literals so that a change in either layout shows. They
  // fit together: six player blocks of 0xA8 from 0x58 end at 0x448, where flags_a begins.
  const std::pair<u32, u32> offsets[] = {
      {mr::match_mode, 0x05},   {mr::team_match, 0x06},     {mr::controller_byte, 0x07},
      {mr::self_destruct_factor, 0x0C}, {mr::players, 0x58}, {mr::flags_a, 0x448},
      {mr::flags_b, 0x449},     {mr::flags_c, 0x44A},       {mr::kPlayerSize, 0xA8},
      {mr::player(kRecord, 5), kRecord + 0x58 + 5 * 0xA8},  {pr::slot_type, 0x00},
      {pr::flag_bits, 0x03},    {pr::rank, 0x05},           {pr::self_destructs, 0x0A},
      {pr::knock_outs, 0x20},   {pr::falls, 0x24},          {pr::statistic_40, 0x40},
      {match_start::rules::team_match, 0x08},
  };
  for (const auto& [got, want] : offsets) EXPECT_EQ(got, want);
}

}  // namespace
}  // namespace korv::game::gm_bonus_standings_test
