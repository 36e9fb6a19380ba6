// The match outcome on the port fixture: the order of the clock, rule and
// stage tests, the free-for-all and team standings as tables, the stock
// steal between team mates and the three single-player goal predicates.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <array>
#include <string>
#include <tuple>
#include <vector>

#include "game/testing/port_fixture.h"
#include "guest_branch.h"
#include "rt/access.h"
#include "rt/cpu.h"

namespace korv::game::gm_match_outcome {
namespace {

using testing::PortFixture;

// Sets up rules, clock and player slots in guest memory and stubs, runs one guest function, and
// compares its r3 result and its calls with a table. Match supplies the stubs, which read and
// change a shared Players record, so a stock taken by one call is seen by the next. Steal builds
// on it with pad input and a text log of the calls. The outcome test stubs the two standings
// functions to check the order of decisions alone; the standings tests run those functions
// themselves.
constexpr u32 C = 0x8046B6A0, R = 0x8046DB68, kPads = 0x804C20BC, kDbLevel = 0x804D4A08;
constexpr u32 kOutcome = 0x8016C35C, kFfa = 0x8016BF74, kTeams = 0x8016C0C8, kSteal = 0x8016B918,
              kGoal1 = 0x8016B4BC, kGoal2 = 0x8016B510, kAllCpuDown = 0x8016B014, kScore = 0x8016C658;
constexpr u32 kP1Stock = 0x80033C4C, kFinished = 0x8016A1E4, kFlag20 = 0x801693A8, kStocks = 0x80033BD8,
              kFlagsBit1 = 0x8003565C, kEntity = 0x80034110, kTeam = 0x80033370, kMemset = 0x80003100,
              kStageEnds = 0x801C1D84, kInMatch = 0x8003219C, kPadPort = 0x8003345C, kStockRefused = 0x802F7EFC,
              kLoseStock = 0x80033CE0, kSetStocks = 0x80033C60, kQueueActive = 0x8016A1F8, kPlayerState = 0x800322C0,
              kGoalWords = 0x801C1DE4, kGoalReached = 0x801C1D98, kSlotType = 0x8003241C, kRespawn = 0x8016719C;

// Bits are numbered from R with bit 0 as the top bit of the first byte. Bit 34 is byte 4 with mask
// 0x20, bit 41 is byte 5 with mask 0x40. The byte is read first so that its other seven bits keep
// their values.
void set_bit(PortFixture& f, u32 bit, bool on) {
  const u32 addr = R + bit / 8;
  const u8 mask = u8(0x80 >> (bit % 8));
  const u8 b = rt::read8(f.cpu(), addr);
  f.set_u8(addr, on ? u8(b | mask) : u8(b & ~mask));
}

// The players of a match as the player-slot services report them.
struct Players {
  // Type 3 marks an empty slot, so a default record has no players. Types 0, 1 and 2 all count as
  // used.
  std::array<u32, 6> type{3, 3, 3, 3, 3, 3}, stocks{}, team{}, entity{}, flags1{}, in_match{}, port{}, state{};
  // p1_stock starts at 1 because 0 ends a free-for-all with result 4 once the stock rule is on.
  u32 p1_stock = 1, finished = 0, flag20 = 0, stage_ends = 0, refused = 0;
};

// Holds the fixture and the player record behind its stubs. The stubs capture this, so the object
// has to stay where it was built; a copy would answer from the record of the first one.
struct Match {
  PortFixture f;
  Players p;
  Match() {
    f.register_unit("vantor/gm/gmvs");
    plant_calls(f, kFfa, {kP1Stock, kFinished, kFlag20, kSlotType, kStocks});
    // The list follows the call sites in order, one word each, with repeated callees for repeated
    // sites. Entry 10, the second kSlotType, therefore returns at offset 44, and the team totals
    // test relies on these offsets.
    plant_calls(f, kTeams,
                {kP1Stock, kFinished, kFlag20, kFlagsBit1, kSlotType, kEntity, kTeam, kTeam, kStocks, kMemset,
                 kSlotType, kTeam, kStocks, kTeam});
    plant_calls(f, kOutcome, {kFfa, kTeams, kStageEnds});
    plant_calls(f, kSteal,
                {kSlotType, kEntity, kInMatch, kStocks, kPadPort, kTeam, kSlotType, kTeam, kStocks, kStockRefused,
                 kLoseStock, kStocks, kSetStocks, kScore, kRespawn});
    plant_calls(f, kGoal1, {kGoalWords});
    plant_calls(f, kGoal2, {kGoalReached});
    plant_calls(f, kAllCpuDown, {kQueueActive, kPlayerState});
    // Builds a stub that takes a slot number in r3 and answers from one array of the record. The
    // member pointer is resolved at call time, so later changes to p count, and the modulo keeps
    // the index inside the six entries.
    const auto per_slot = [this](u32 addr, std::array<u32, 6> Players::*field) {
      f.stub(addr, [this, field](rt::Cpu& c) { c.regs.gpr[3] = (p.*field)[c.regs.gpr[3] % 6]; });
    };
    per_slot(kSlotType, &Players::type);
    per_slot(kStocks, &Players::stocks);
    per_slot(kTeam, &Players::team);
    per_slot(kEntity, &Players::entity);
    per_slot(kFlagsBit1, &Players::flags1);
    per_slot(kInMatch, &Players::in_match);
    per_slot(kPadPort, &Players::port);
    per_slot(kPlayerState, &Players::state);
    f.stub(kP1Stock, [this](rt::Cpu& c) { c.regs.gpr[3] = p.p1_stock; });
    f.stub(kFinished, [this](rt::Cpu& c) { c.regs.gpr[3] = p.finished; });
    f.stub(kFlag20, [this](rt::Cpu& c) { c.regs.gpr[3] = p.flag20; });
    f.stub(kStageEnds, [this](rt::Cpu& c) { c.regs.gpr[3] = p.stage_ends; });
    f.stub(kStockRefused, [this](rt::Cpu& c) { c.regs.gpr[3] = p.refused; });
    // Changes the record for real, so a later stock query in the same run sees one less. The case
    // of two players taking from one mate depends on it.
    f.stub(kLoseStock, [this](rt::Cpu& c) { --p.stocks[c.regs.gpr[3]]; });
    f.stub(kSetStocks, [this](rt::Cpu& c) { p.stocks[c.regs.gpr[3]] = c.regs.gpr[4]; });
    f.stub(kScore);
    f.stub(kRespawn);
    // Has to fill guest memory, since kTeams reads the totals back from it. Just the low byte of
    // r4 is written, so a fill value of -1 becomes 0xFF bytes. r3 is left alone and still holds
    // the destination on return, as with the C function.
    f.stub(kMemset, [](rt::Cpu& c) {
      for (u32 i = 0; i < c.regs.gpr[5]; ++i) rt::write8(c, c.regs.gpr[3] + i, u8(c.regs.gpr[4]));
    });
  }
  u32 call(u32 fn) {
    f.call(fn);
    return f.cpu().regs.gpr[3];
  }
  // Rules: match kind, team mode and the bits of the stock rules.
  void rules(u8 kind, u8 team_mode, bool stock_rule, bool no_last_standing) {
    // The kind sits in the top three bits, so kind 2 is stored as 0x40. The whole byte is
    // replaced, which also clears the two clock bits, 0x02 and 0x01.
    f.set_u8(R, u8(kind << 5));
    f.set_u8(R + 8, team_mode);
    set_bit(f, 34, stock_rule);
    set_bit(f, 41, no_last_standing);
  }
  void players(std::array<u32, 6> type, std::array<u32, 6> stocks, std::array<u32, 6> team = {}) {
    p.type = type;
    p.stocks = stocks;
    p.team = team;
    // Gives each slot an entity on every call. A test that wants a slot without one must change
    // p.entity after calling this.
    p.entity = {1, 1, 1, 1, 1, 1};
  }
};

// Rows list a decision together with later answers that would give another result, so a test made
// out of order shows up. A row with reason 7 also has the forced end set and the time run out, yet
// must return 7 with no calls at all.
TEST(GmMatchOutcome, TestsInOrderAndKeepsAnEndedMatchEnded) {
  struct Case {
    const char* what;
    u8 reason, forced, byte0, byte5;
    u32 seconds;
    u16 frames;
    u32 limit;
    u8 team_mode;
    u32 ffa, teams, stage, result;
    std::vector<u32> called;
  };
  // byte0: bit 6 clock on (0x02), bit 7 counts up (0x01); byte5: bit 40 (0x80).
  const std::vector<Case> cases = {
      {"ended stays ended", 7, 1, 0x02, 0x80, 0, 59, 0, 0, 2, 3, 1, 7, {}},
      {"forced end", 0, 1, 0x02, 0x80, 0, 59, 0, 0, 2, 3, 1, 9, {}},
      {"forced_end 2 is not forced", 0, 2, 0x00, 0x80, 0, 59, 0, 0, 2, 3, 1, 0, {}},
      {"no ending by outcome", 0, 0, 0x02, 0x80, 0, 59, 0, 0, 2, 3, 1, 0, {}},
      {"time up counting down", 0, 0, 0x02, 0x00, 0, 59, 0, 0, 2, 3, 1, 1, {}},
      {"counting down, frames 58", 0, 0, 0x02, 0x00, 0, 58, 0, 0, 0, 0, 0, 0, {kFfa, kStageEnds}},
      {"counting down, seconds 1", 0, 0, 0x02, 0x00, 1, 59, 0, 0, 0, 0, 0, 0, {kFfa, kStageEnds}},
      {"time up counting up", 0, 0, 0x03, 0x00, 480, 0, 480, 1, 2, 3, 1, 1, {}},
      {"counting up, frame 1", 0, 0, 0x03, 0x00, 480, 1, 480, 1, 0, 0, 0, 0, {kTeams, kStageEnds}},
      {"clock off", 0, 0x00, 0x01, 0x00, 480, 0, 480, 0, 2, 3, 1, 2, {kFfa}},
      {"free-for-all decides", 0, 0, 0x00, 0x00, 9, 9, 0, 0, 5, 3, 1, 5, {kFfa}},
      {"teams decide", 0, 0, 0x00, 0x00, 9, 9, 0, 1, 2, 4, 1, 4, {kTeams}},
      {"team mode 2 asks neither rule", 0, 0, 0x00, 0x00, 9, 9, 0, 2, 2, 3, 1, 6, {kStageEnds}},
      {"the stage ends it", 0, 0, 0x00, 0x00, 9, 9, 0, 0, 0, 3, 0x100, 6, {kFfa, kStageEnds}},
      {"nothing ends it", 0, 0, 0x00, 0x00, 9, 9, 0, 1, 2, 0, 0, 0, {kTeams, kStageEnds}},
  };
  // A new Match for each row keeps guest bytes and logged calls of one row out of the next.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Match m;
    m.f.stub(kFfa, [&c](rt::Cpu& cpu) { cpu.regs.gpr[3] = c.ffa; });
    m.f.stub(kTeams, [&c](rt::Cpu& cpu) { cpu.regs.gpr[3] = c.teams; });
    m.p.stage_ends = c.stage;
    m.f.set_u8(C + 8, c.reason);
    m.f.set_u8(C + 6, c.forced);
    m.f.set_u8(R, c.byte0);
    m.f.set_u8(R + 5, c.byte5);
    m.f.set_u32(C + 0x28, c.seconds);
    m.f.set_u16(C + 0x2C, c.frames);
    m.f.set_u32(R + 0x10, c.limit);
    m.f.set_u8(R + 8, c.team_mode);
    EXPECT_EQ(m.call(kOutcome), c.result);
    std::vector<u32> called;
    // The exact list is compared, so a standings or stage query made after the match is already
    // decided fails the row even if the result is right.
    for (const auto& k : m.f.calls()) called.push_back(k.target);
    EXPECT_EQ(called, c.called);
  }
}

TEST(GmMatchOutcome, FreeForAllStandings) {
  struct Case {
    const char* what;
    u8 kind, goal_mode;
    bool stock_rule, no_last;
    u32 p1_stock, finished, flag20;
    std::array<u32, 6> type, stocks;
    u32 result;
  };
  // Slots 0 to 2 are used, the others empty. With stocks 0, 2, 0 one player is left and the result
  // is 2; with 0, 2, 1 two are left and it is 0.
  constexpr std::array<u32, 6> k3{0, 1, 0, 3, 3, 3};
  // At most one player left ends the match, so a lone player and an empty match both give 2. A
  // goal mode other than 0 switches this test off: the rows with flag 20 set, the queue unfinished
  // or goal mode 2 have no stocks anywhere and still return 0. Kind 2 needs the stock rule for it,
  // and bit 41 suppresses it.
  const Case cases[] = {
      {"two of three out", 1, 0, false, false, 1, 0, 0, k3, {0, 2, 0, 9, 9, 9}, 2},
      {"one of three out", 1, 0, false, false, 1, 0, 0, k3, {0, 2, 1, 0, 0, 0}, 0},
      {"empty slots' stocks not asked", 1, 0, false, false, 1, 0, 0, k3, {1, 1, 0, 0, 0, 0}, 0},
      {"a lone player", 1, 0, false, false, 1, 0, 0, {3, 3, 3, 3, 0, 3}, {5, 5, 5, 5, 5, 5}, 2},
      {"no players at all", 1, 0, false, false, 1, 0, 0, {3, 3, 3, 3, 3, 3}, {}, 2},
      {"kind 2 without the stock rule", 2, 0, false, false, 1, 0, 0, k3, {0, 0, 0, 0, 0, 0}, 0},
      {"kind 2 with the stock rule", 2, 0, true, false, 1, 0, 0, k3, {0, 0, 1, 0, 0, 0}, 2},
      {"no last standing", 1, 0, false, true, 1, 0, 0, k3, {0, 0, 0, 0, 0, 0}, 0},
      {"player 1 out under the stock rule", 1, 0, true, false, 0, 1, 0, k3, {0, 0, 0, 0, 0, 0}, 4},
      {"player 1 out without the rule", 1, 0, false, false, 0, 0, 0, k3, {0, 5, 5, 0, 0, 0}, 0},
      {"goal reached", 1, 1, false, false, 1, 1, 0, k3, {0, 0, 0, 0, 0, 0}, 5},
      {"goal reached but flag 20", 1, 1, false, false, 1, 1, 1, k3, {0, 0, 0, 0, 0, 0}, 0},
      {"queue not finished", 1, 1, false, false, 1, 0, 0, k3, {0, 0, 0, 0, 0, 0}, 0},
      {"goal mode 2", 1, 2, false, false, 1, 1, 0, k3, {0, 0, 0, 0, 0, 0}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Match m;
    m.rules(c.kind, 0, c.stock_rule, c.no_last);
    m.f.set_u8(C + 7, c.goal_mode);
    m.p.p1_stock = c.p1_stock;
    m.p.finished = c.finished;
    m.p.flag20 = c.flag20;
    m.players(c.type, c.stocks);
    EXPECT_EQ(m.call(kFfa), c.result);
  }
}

TEST(GmMatchOutcome, FreeForAllAsksEachUsedSlotForItsStocks) {
  Match m;
  m.rules(1, 0, false, false);
  m.players({0, 3, 1, 3, 2, 3}, {1, 1, 1, 1, 1, 1});
  EXPECT_EQ(m.call(kFfa), 0u);
  std::vector<u32> asked;
  for (const auto& k : m.f.calls_to(kStocks)) asked.push_back(k.arg(3));
  // Slot 4 has type 2 and is asked as well; just the type 3 slots are passed over, though all six
  // types are read.
  EXPECT_EQ(asked, (std::vector<u32>{0, 2, 4}));
  EXPECT_EQ(m.f.calls_to(kSlotType).size(), 6u);
}

TEST(GmMatchOutcome, TeamStandings) {
  struct Case {
    const char* what;
    u8 kind, goal_mode;
    bool stock_rule, no_last;
    std::array<u32, 6> type, stocks, team;
    u32 result;
  };
  constexpr std::array<u32, 6> k4{0, 0, 1, 1, 3, 3};
  // Without the stock rule, stocks are added up per team and at most one team with stocks left
  // ends the match. Teams 0, 1 and 4 with totals 0, 1 and 0 give 3; with 0, 1 and 1 they give 0.
  // Under the stock rule the opponents of player 0 are what counts, and there must be at least
  // one: with mates alone the result stays 0.
  const Case cases[] = {
      {"one team out", 1, 0, false, false, k4, {0, 0, 2, 1, 0, 0}, {0, 0, 1, 1, 0, 0}, 3},
      {"both teams in", 1, 0, false, false, k4, {0, 3, 2, 0, 0, 0}, {0, 0, 1, 1, 0, 0}, 0},
      {"three teams, one out", 1, 0, false, false, {0, 0, 0, 3, 3, 3}, {0, 1, 1, 0, 0, 0}, {0, 1, 4, 0, 0, 0}, 0},
      {"three teams, two out", 1, 0, false, false, {0, 0, 0, 3, 3, 3}, {0, 1, 0, 0, 0, 0}, {0, 1, 4, 0, 0, 0}, 3},
      {"a single team", 1, 0, false, false, {0, 1, 3, 3, 3, 3}, {4, 4, 0, 0, 0, 0}, {2, 2, 0, 0, 0, 0}, 3},
      {"kind 2", 2, 0, false, false, k4, {0, 0, 2, 1, 0, 0}, {0, 0, 1, 1, 0, 0}, 0},
      {"goal mode set", 1, 1, false, false, k4, {0, 0, 2, 1, 0, 0}, {0, 0, 1, 1, 0, 0}, 0},
      // Under the stock rule: the opposing side of player 0 is out.
      {"stock rule, opponents out", 2, 0, true, false, {0, 1, 1, 1, 3, 3}, {3, 0, 0, 0, 0, 0}, {0, 1, 1, 2, 0, 0}, 3},
      {"stock rule, opponent in", 2, 0, true, false, {0, 1, 1, 3, 3, 3}, {3, 0, 1, 0, 0, 0}, {0, 1, 1, 0, 0, 0}, 0},
      {"stock rule, only mates", 2, 0, true, false, {0, 1, 3, 3, 3, 3}, {3, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0}, 0},
      {"stock rule, no last standing", 2, 0, true, true, {0, 1, 3, 3, 3, 3}, {3, 0, 0, 0, 0, 0}, {0, 1, 0, 0, 0, 0}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Match m;
    m.rules(c.kind, 1, c.stock_rule, c.no_last);
    m.f.set_u8(C + 7, c.goal_mode);
    m.players(c.type, c.stocks, c.team);
    EXPECT_EQ(m.call(kTeams), c.result);
  }
}

TEST(GmMatchOutcome, TeamTotalsLiveInTheFrameFilledByMemset) {
  Match m;
  m.rules(1, 1, false, false);
  m.players({0, 0, 1, 3, 3, 3}, {0, 0, 2, 0, 0, 0}, {0, 0, 3, 0, 0, 0});
  // Taken before the call, because the frame is found from the caller's stack pointer: 56 bytes
  // below it, with the totals 0x14 into it.
  const u32 sp = m.f.cpu().regs.gpr[1];
  EXPECT_EQ(m.call(kTeams), 3u);
  const auto fills = m.f.calls_to(kMemset);
  ASSERT_EQ(fills.size(), 1u);
  EXPECT_EQ(fills[0].arg(3), sp - 56 + 0x14) << "the totals at r1 + 0x14 of a 56-byte frame";
  // The -1 fill makes each halfword 0xFFFF, which tells a team never met from a team with 0
  // stocks. Ten bytes hold five totals, for teams 0 to 4.
  EXPECT_EQ(fills[0].arg(4), 0xFFFFFFFFu);
  EXPECT_EQ(fills[0].arg(5), 10u);
  // Team 0 holds 0 stocks, team 3 holds 2, the rest were never met.
  for (u32 t = 0; t < 5; ++t)
    EXPECT_EQ(rt::read16(m.f.cpu(), sp - 56 + 0x14 + 2 * t), t == 0 ? 0 : t == 3 ? 2 : 0xFFFF) << t;
  // Each call of a callee called from several sites returns where its own site does.
  EXPECT_EQ(testing::return_offsets(m.f, 0x8016C0C8u, 0x8003241Cu), (std::vector<u32>{44, 44, 44, 44, 44, 44}));
  // Each of the three used slots asks for its team twice, around the stock query that returns at
  // 52. Empty slots ask for neither.
  EXPECT_EQ(testing::return_offsets(m.f, 0x8016C0C8u, 0x80033370u), (std::vector<u32>{48, 56, 48, 56, 48, 56}));
  EXPECT_EQ(testing::return_offsets(m.f, 0x8016C0C8u, 0x80033BD8u), (std::vector<u32>{52, 52, 52}));
}

TEST(GmMatchOutcome, StockRuleSkipsPlayersThatCannotCount) {
  Match m;
  m.rules(2, 1, true, false);
  m.players({0, 1, 1, 1, 1, 3}, {3, 5, 5, 5, 0, 9}, {0, 1, 1, 1, 1, 1});
  m.p.flags1 = {0, 1, 0, 0, 0, 0};
  // Must follow players, which sets all entities to 1.
  m.p.entity = {1, 1, 0, 1, 1, 1};
  // Slot 1 flagged, slot 2 without an entity, slot 3 a mate of player 0.
  m.p.team[3] = 0;
  EXPECT_EQ(m.call(kTeams), 3u) << "only slot 4 counts, and it has no stocks";
  // Slot 1 has 5 stocks and is no mate of player 0, so dropping its flag is enough to keep the
  // match going.
  m.p.flags1 = {0, 0, 0, 0, 0, 0};
  EXPECT_EQ(m.call(kTeams), 0u) << "slot 1 counts too";
}

// A team match in which taking stocks is allowed by bit 33 and all six slots are in the match.
// Slots 4 and 5 share ports 0 and 1, so a button pressed there would reach them too if they were
// used.
struct Steal {
  Match m;
  Steal() {
    m.rules(1, 1, false, false);
    set_bit(m.f, 33, true);
    m.p.in_match = {1, 1, 1, 1, 1, 1};
    m.p.port = {0, 1, 2, 3, 0, 1};
  }
  void press(u32 port, u32 held, u32 pressed) {
    // Pad records are 68 bytes apart, with held buttons at offset 0 and newly pressed ones at 8.
    // They stay set until written again, so a second run sees the same press.
    m.f.set_u32(kPads + 68 * port, held);
    m.f.set_u32(kPads + 68 * port + 8, pressed);
  }
  std::vector<std::string> run() {
    // Clearing first limits the text to this run. Five callees are written out, in call order;
    // queries such as type, team and stocks are left out.
    m.f.clear_calls();
    m.f.call(kSteal);
    std::vector<std::string> out;
    for (const auto& k : m.f.calls()) {
      if (k.target == kLoseStock) out.push_back(fmt::format("lose {}", k.arg(3)));
      if (k.target == kSetStocks) out.push_back(fmt::format("set {} {}", k.arg(3), k.arg(4)));
      if (k.target == kScore) out.push_back(fmt::format("score {}", k.arg(3)));
      if (k.target == kRespawn) out.push_back(fmt::format("respawn {} {}", k.arg(3), k.arg(4)));
      if (k.target == kStockRefused) out.push_back(fmt::format("ask {} {}", k.arg(3), k.arg(4)));
    }
    return out;
  }
};

TEST(GmMatchStockSteal, TakesOneStockFromTheFirstMateWithMoreThanOne) {
  Steal s;
  s.m.players({0, 0, 0, 0, 3, 3}, {0, 1, 3, 2, 0, 0}, {1, 1, 1, 1, 0, 0});
  s.m.p.in_match = {1, 1, 1, 1, 1, 1};
  s.press(0, 0, 0x1000);
  // Slot 1 has a single stock and is passed over, so slot 2 gives one and goes from 3 to 2. Slot 3
  // also has enough but comes later. The question names the taker first, then the giver.
  EXPECT_EQ(s.run(), (std::vector<std::string>{"ask 0 2", "lose 2", "set 0 1", "score 0", "respawn 0 0"}));
  EXPECT_EQ(s.m.p.stocks, (std::array<u32, 6>{1, 1, 2, 2, 0, 0}));
}

TEST(GmMatchStockSteal, RefusalsAndButtons) {
  struct Case {
    const char* what;
    i32 db_level;
    u32 held, pressed;
    u32 refused;
    std::array<u32, 6> stocks, team;
    bool bit33;
    u8 team_mode;
    std::vector<std::string> calls;
  };
  const std::vector<std::string> taken{"ask 0 1", "lose 1", "set 0 1", "score 0", "respawn 0 0"};
  // The refusal row still asks but changes nothing, while a mate with one stock, or none on the
  // team, is not even asked about. Below level 3 the trigger is 0x1000 newly pressed; at level 3
  // it is 0x0008 newly pressed with 0x0400 held, and 0x1000 no longer works.
  const Case cases[] = {
      {"start", 0, 0, 0x1000, 0, {0, 2, 0, 0, 0, 0}, {0, 0, 1, 1, 1, 1}, true, 1, taken},
      {"start held only", 0, 0x1000, 0, 0, {0, 2, 0, 0, 0, 0}, {0, 0, 1, 1, 1, 1}, true, 1, {}},
      {"up and X below level 3", 2, 0x0400, 0x0008, 0, {0, 2, 0, 0, 0, 0}, {0, 0, 1, 1, 1, 1}, true, 1, {}},
      {"up and X at level 3", 3, 0x0400, 0x0008, 0, {0, 2, 0, 0, 0, 0}, {0, 0, 1, 1, 1, 1}, true, 1, taken},
      {"start at level 3", 3, 0, 0x1000, 0, {0, 2, 0, 0, 0, 0}, {0, 0, 1, 1, 1, 1}, true, 1, {}},
      {"mate with one stock", 0, 0, 0x1000, 0, {0, 1, 0, 0, 0, 0}, {0, 0, 1, 1, 1, 1}, true, 1, {}},
      {"only other teams", 0, 0, 0x1000, 0, {0, 2, 0, 0, 0, 0}, {0, 1, 1, 1, 1, 1}, true, 1, {}},
      {"refused", 0, 0, 0x1000, 1, {0, 2, 0, 0, 0, 0}, {0, 0, 1, 1, 1, 1}, true, 1, {"ask 0 1"}},
      {"not allowed", 0, 0, 0x1000, 0, {0, 2, 0, 0, 0, 0}, {0, 0, 1, 1, 1, 1}, false, 1, {}},
      {"free-for-all", 0, 0, 0x1000, 0, {0, 2, 0, 0, 0, 0}, {0, 0, 1, 1, 1, 1}, true, 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Steal s;
    s.m.players({0, 0, 3, 3, 3, 3}, c.stocks, c.team);
    s.m.p.refused = c.refused;
    s.m.f.set_u32(kDbLevel, u32(c.db_level));
    // These writes follow the Steal constructor, which turned both the permission and team mode
    // on.
    set_bit(s.m.f, 33, c.bit33);
    s.m.f.set_u8(R + 8, c.team_mode);
    s.press(0, c.held, c.pressed);
    s.press(1, 0, 0);
    EXPECT_EQ(s.run(), c.calls);
  }
}

TEST(GmMatchStockSteal, SeveralPlayersInOneFrameInSlotOrder) {
  Steal s;
  s.m.players({0, 0, 0, 0, 3, 3}, {0, 0, 3, 2, 0, 0}, {1, 1, 1, 1, 0, 0});
  s.press(0, 0, 0x1000);
  s.press(1, 0, 0x1000);
  // Slot 0 takes first and leaves slot 2 with 2 stocks, which is still more than one, so slot 1
  // takes from it as well and leaves 1. Slot 3 keeps its 2.
  EXPECT_EQ(s.run(), (std::vector<std::string>{"ask 0 2", "lose 2", "set 0 1", "score 0", "respawn 0 0", "ask 1 2",
                                               "lose 2", "set 1 1", "score 1", "respawn 1 0"}));
  EXPECT_EQ(s.m.p.stocks, (std::array<u32, 6>{1, 1, 1, 2, 0, 0}));
  // Without an entity, or out of the match, a player takes nothing.
  s.m.p.stocks = {0, 0, 3, 2, 0, 0};
  // Both buttons are still down from the first run, so the empty log comes from the missing entity
  // of slot 0 and slot 1 being out of the match.
  s.m.p.entity = {0, 1, 1, 1, 1, 1};
  s.m.p.in_match = {1, 0, 1, 1, 1, 1};
  EXPECT_EQ(s.run(), std::vector<std::string>{});
}

TEST(GmMatchGoals, SinglePlayerGoalPredicates) {
  Match m;
  // Passes the word at 0x80600000 through the first pointer, so each row can set it without a new
  // stub. The second output gets 77, which must not affect the result.
  m.f.stub(kGoalWords, [](rt::Cpu& c) {
    rt::write32(c, c.regs.gpr[3], rt::read32(c, 0x80600000));
    rt::write32(c, c.regs.gpr[4], 77);
  });
  for (const auto& [kind, word, result] :
       std::vector<std::tuple<u8, u32, u32>>{{1, 0, 1}, {1, 5, 0}, {1, 0xFFFFFFFF, 0}, {2, 0, 0}, {0, 0, 0}}) {
    SCOPED_TRACE(fmt::format("kind {} word {}", kind, word));
    m.f.set_u8(R + 9, kind);
    m.f.set_u32(0x80600000, word);
    m.f.clear_calls();
    EXPECT_EQ(m.call(kGoal1), result);
    const auto asked = m.f.calls_to(kGoalWords);
    ASSERT_EQ(asked.size(), kind == 1 ? 1u : 0u);
    if (kind == 1) {
      EXPECT_EQ(asked[0].arg(4), asked[0].arg(3) + 4) << "two words of the frame";
      EXPECT_EQ(asked[0].arg(3), asked[0].sp + 8);
    }
  }
  u32 reached = 0;
  m.f.stub(kGoalReached, [&reached](rt::Cpu& c) { c.regs.gpr[3] = reached; });
  for (const auto& [kind, r, result] :
       std::vector<std::tuple<u8, u32, u32>>{{2, 0, 0}, {2, 0x100, 1}, {2, 1, 1}, {1, 1, 0}, {3, 1, 0}}) {
    SCOPED_TRACE(fmt::format("kind {} reached {}", kind, r));
    m.f.set_u8(R + 9, kind);
    reached = r;
    EXPECT_EQ(m.call(kGoal2), result);
  }
}

TEST(GmMatchGoals, AllOpponentsDownUnderTheStockRule) {
  struct Case {
    bool stock_rule;
    u32 active;
    std::array<u32, 6> state;
    u32 result;
    u32 asked;
  };
  // Asking stops at the first nonzero state: a 1 in slot 3 means three questions, slots 1 to 3.
  // Slot 0 is never asked, so its 9 does not matter. The value 0x80000000 counts as nonzero, and
  // without the stock rule or with an active queue no slot is asked.
  const Case cases[] = {
      {false, 0, {}, 0, 0},
      {true, 1, {}, 0, 0},
      {true, 0, {9, 0, 0, 0, 0, 0}, 1, 5},
      {true, 0, {0, 0, 0, 1, 0, 0}, 0, 3},
      {true, 0, {0, 0, 0, 0, 0, 0x80000000}, 0, 5},
  };
  for (const Case& c : cases) {
    Match m;
    set_bit(m.f, 34, c.stock_rule);
    m.f.stub(kQueueActive, [&c](rt::Cpu& cpu) { cpu.regs.gpr[3] = c.active; });
    m.p.state = c.state;
    EXPECT_EQ(m.call(kAllCpuDown), c.result);
    const auto asked = m.f.calls_to(kPlayerState);
    ASSERT_EQ(asked.size(), c.asked);
    for (u32 k = 0; k < asked.size(); ++k) EXPECT_EQ(asked[k].arg(3), k + 1);
  }
}

}  // namespace
}  // namespace korv::game::gm_match_outcome
