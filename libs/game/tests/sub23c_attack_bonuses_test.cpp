// The attack-use and match-outcome evaluator: each bonus from the tallies,
// the victim bits and entry tests, the damage and timing statistics, the
// percent steps, the falls, and the other players' damage and KO records,
// one case at a time from a blank match; and its two division asserts.
#include <algorithm>
#include <functional>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "rt/hooks.h"
#include "sub23c_fixture.h"

namespace korv::game::sub23c {
namespace {

constexpr u32 kEvaluate = 0x80039618;
constexpr u32 kVictimBit = 0x80037B2C, kEntryTest = 0x80038628, kRangeSum = 0x80038700, kLogStatistic = 0x800414C0,
              kStockFalls = 0x80172140, kModeA = 0x801720B4, kModeB = 0x8016B3A0, kPlayers = 0x8016B558;
constexpr u32 kSlot = 2;
constexpr u32 kS = stats_of(kSlot);
// Each tally is a total word followed by one word per attack id, and the three tallies lie 0x1AC
// bytes apart. The words after id 99 count by flag: hits(100) is kS + 0x36C, which the cases use
// for flag 0.
constexpr u32 started(u32 k) { return kS + 0x30 + 4 * k; }
constexpr u32 hits(u32 k) { return kS + 0x1DC + 4 * k; }
constexpr u32 connected(u32 k) { return kS + 0x388 + 4 * k; }
constexpr u32 kStartedTotal = kS + 0x2C, kHitsTotal = kS + 0x1D8, kConnectedTotal = kS + 0x384;

// A case is a blank match plus one change. The stubs answer from the fields below, which blank()
// resets together with the stats, so no case depends on the one before it through them.
struct AttackBonuses : Evaluator {
  AttackBonuses() {
    f.register_unit("vantor/pl/pltrick");
    // An id missing from the map counts as having an entry, so a case names only the ids it takes
    // away, with 0.
    f.stub(kEntryTest,
           [this](rt::Cpu& c) { c.regs.gpr[3] = entries.count(c.regs.gpr[4]) ? entries[c.regs.gpr[4]] : 1; });
    f.stub(kGetEntity, [](rt::Cpu& c) { c.regs.gpr[3] = gobj_of(c.regs.gpr[3]); });
    f.stub(kLogStatistic, [this](rt::Cpu& c) {
      c.regs.fpr[1].ps0 = log_statistic;
      c.regs.fpr[1].ps1 = log_statistic;
    });
    f.stub(kStockFalls, [](rt::Cpu& c) { c.regs.gpr[3] = 1; });
    f.stub(kGetFalls, [this](rt::Cpu& c) { c.regs.gpr[3] = falls; });
    f.stub(kModeA, [this](rt::Cpu& c) { c.regs.gpr[3] = mode_a; });
    f.stub(kModeB, [this](rt::Cpu& c) { c.regs.gpr[3] = mode_b; });
    f.stub(kPlayers, [this](rt::Cpu& c) { c.regs.gpr[3] = players; });
    // The second argument is the opponent, and one missing from the map has no KOs. The first is
    // ignored here and checked in the query test.
    f.stub(kGetKOs, [this](rt::Cpu& c) { c.regs.gpr[3] = kos.count(c.regs.gpr[4]) ? kos[c.regs.gpr[4]] : 0; });
    const auto a = award();
    // The list follows the evaluator's calls in order: a is one award step, and the other groups
    // are the calls made between awards. There are 46 award steps, one for each entry of
    // kAwardSteps. Return addresses come from the position, so an entry added or dropped here
    // shifts the sites after it.
    plant(kEvaluate, sites({{kGetStats, kGetActionStats, kGetEntity},
                            a,
                            a,
                            a,
                            a,
                            a,
                            a,
                            a,
                            {kVictimBit, kEntryTest},
                            a,
                            {kEntryTest, kEntryTest},
                            a,
                            a,
                            a,
                            a,
                            a,
                            a,
                            a,
                            a,
                            a,
                            a,
                            a,
                            {kAssert},
                            a,
                            a,
                            a,
                            a,
                            a,
                            a,
                            a,
                            {kStockFalls, kGetFalls},
                            a,
                            a,
                            a,
                            a,
                            {kModeA},
                            a,
                            a,
                            {kModeB},
                            a,
                            a,
                            a,
                            a,
                            a,
                            {kAssert},
                            a,
                            {kRangeSum, kRangeSum},
                            a,
                            a,
                            {kLogStatistic},
                            a,
                            {kEntryTest, kEntryTest},
                            a,
                            a,
                            {kGetStats, kPlayers},
                            a,
                            {kPlayers},
                            a,
                            {kPlayers, kGetKOs},
                            a}));
    // 0.7 at 0xF8 and 0.8 at 0xFC are the damage shares asked for with three and with four
    // players. Among the whole numbers, 10 at 0x0C is the least hit total for the share of 8 and
    // 11, and 2 at 0x24 is the least connected count.
    const std::map<u32, f32> floats{{0x00, 1.0f}, {0x08, 0.5f}, {0x10, 0.5f}, {0x20, 0.5f},  {0x28, 0.5f},
                                    {0x34, 0.5f}, {0xF8, 0.7f}, {0xFC, 0.8f}, {0x100, 2.0f}, {0x160, 1.0f}};
    for (const auto& [off, v] : floats) f.set_f32(kCommonData + off, v);
    for (const auto& [off, v] : std::map<u32, u32>{{0x0C, 10}, {0x24, 2}, {0x50, 100}, {0x54, 200}, {0xF0, 300}})
      f.set_u32(kCommonData + off, v);
  }
  // The common data is not reset here, so a test that changes a value there has to put it back
  // itself. mode_a at 1 keeps the peak bonuses out, as the case of a peak of 400 outside the mode
  // shows.
  void blank() {
    clear_stats();
    entries.clear();
    kos.clear();
    log_statistic = 0;
    falls = 0;
    mode_a = 1;
    mode_b = 0;
    players = 2;
  }
  std::map<u32, u32> entries, kos;  // by attack id, by opponent slot
  f64 log_statistic = 0;
  u32 falls = 0, mode_a = 1, mode_b = 0, players = 2;
};

// The bonus of each award step, in the order of the steps.
const std::vector<u32> kAwardSteps = {0,  33, 34, 36,  149, 150, 148, 17, 16, 15, 14,  18, 21, 20, 22, 24,
                                      23, 3,  5,  4,   47,  46,  100, 96, 98, 97, 99,  102, 134, 8, 32, 31,
                                      30, 29, 28, 27,  13,  12,  35,  170, 1, 25, 25, 103, 103, 104};

TEST_F(AttackBonuses, EachBonusFromABlankMatch) {
  const f32 nan = std::numeric_limits<f32>::quiet_NaN();
  using Cases = EvaluatorCases<AttackBonuses>;
  using Case = Cases::Case;
  constexpr auto u = Cases::word;
  constexpr auto all = Cases::all;
  // The peak bonuses need mode_a at 0, so the helper sets it along with the value. bit_cast passes
  // the float's bit pattern, because u writes whole words.
  auto peak = [&](f32 p, u32 mode_b) {
    return all({u(kS + 0xC64, std::bit_cast<u32>(p)), [=](AttackBonuses& t) {
                  t.mode_a = 0;
                  t.mode_b = mode_b;
                }});
  };
  // Gives each listed id the same number of hits and a total to match, so {8} with 10 writes 10 to
  // both. The total is stored, not added up: joining ids 1 to 11 with 12 to 16 leaves it at 5, and
  // that case therefore writes 16 last.
  auto hits_of = [&](std::vector<u32> ids, u32 each = 1) {
    std::vector<Cases::Step> steps{u(kHitsTotal, u32(ids.size()) * each)};
    for (const u32 k : ids) steps.push_back(u(hits(k), each));
    return all(steps);
  };
  // The sixteen entry attacks split at 11: the first eleven earn bonus 14, the last five bonus 15,
  // and all sixteen bonus 16 in place of both.
  std::vector<u32> one_to_eleven, twelve_to_sixteen;
  for (u32 k = 1; k <= 11; ++k) one_to_eleven.push_back(k);
  for (u32 k = 12; k <= 16; ++k) twelve_to_sixteen.push_back(k);
  // A blank match already earns 22 and 100, so they stand beside the bonus under test until a case
  // breaks their condition, as a started attack with flag 0 leaves only 100. The lists say which
  // bonuses come, not when: 24 is written before 22 although its award step is later. Thresholds
  // get a case on either side, such as peaks of 300 and 299.9 or runs of 200 and 199.
  const std::vector<Case> cases{
      {"a blank match", [](AttackBonuses&) {}, {22, 100}},
      {"every hit with flag 1", all({hits_of({20}, 4), u(kS + 0x370, 4)}), {0, 24, 22, 100}},
      {"every hit with flag 2", all({hits_of({20}, 4), u(kS + 0x374, 4)}), {33, 24, 22, 100}},
      {"every hit with flag 3", all({hits_of({20}, 4), u(kS + 0x378, 4)}), {34, 24, 22, 100}},
      {"flag 1 on some hits", all({hits_of({20}, 4), u(kS + 0x370, 3)}), {24, 22, 100}},
      {"hits only by ids 51 to 61", hits_of({51, 61}), {36, 22, 100}},
      {"every hit by id 98", hits_of({98}, 3), {149, 22, 100}},
      {"hits by the five ids", hits_of({66, 86}), {150, 22, 100}},
      {"hits by ids 64 to 98", hits_of({64, 65}), {148, 22, 100}},
      {"hits beside 64 to 98", hits_of({64, 99}), {22, 100}},
      {"every entry attack has hit slot 5",
       [](AttackBonuses& t) {
         // Each id has a victim byte at 0x530 + k with one bit per slot, and 0x20 is bit 5, for
         // slot 5. Bonus 17 wants one slot marked for all sixteen ids, so leaving out id 16 in the
         // next case loses it.
         for (u32 k = 1; k <= 16; ++k) t.f.set_u8(kS + 0x530 + k, 0x20);
       },
       {17, 22, 100}},
      {"an entry attack missing for slot 5",
       [](AttackBonuses& t) {
         for (u32 k = 1; k <= 15; ++k) t.f.set_u8(kS + 0x530 + k, 0x20);
       },
       {22, 100}},
      {"the fighter has no entry attacks",
       [](AttackBonuses& t) {
         // With no entry attacks there is nothing left to check against a victim, so 17 is earned
         // without a hit, while 14, 15 and 16 are not.
         for (u32 k = 1; k <= 16; ++k) t.entries[k] = 0;
       },
       {17, 22, 100}},
      {"every entry attack landed", all({hits_of(one_to_eleven), hits_of(twelve_to_sixteen),
                                         u(kHitsTotal, 16)}),
       {16, 22, 100}},
      {"the first eleven landed", hits_of(one_to_eleven), {14, 22, 100}},
      {"the last five landed", hits_of(twelve_to_sixteen), {15, 22, 100}},
      {"a missing one without an entry", all({hits_of({1, 2, 3, 4, 5, 6, 7, 8, 9, 10}),
                                              [](AttackBonuses& t) { t.entries[11] = 0; }}),
       {14, 22, 100}},
      {"two ids connected evenly", all({u(connected(3), 5), u(connected(7), 5)}), {18, 22, 100}},
      {"two ids connected unevenly", all({u(connected(3), 5), u(connected(7), 1)}), {22, 100}},
      {"one id connected", u(connected(3), 5), {22, 100}},
      {"nothing connected with a least count of 0", u(kCommonData + 0x24, 0), {18, 22, 100}},
      {"nothing connected with a negative least count", u(kCommonData + 0x24, 0xFFFFFFFF), {18, 22, 100}},
      {"connected counts convert as signed", all({u(connected(3), 0x80000000), u(connected(7), 0x80000000)}),
       {22, 100}},
      {"every hit with flag 0", all({hits_of({20}, 2), u(kS + 0x36C, 2)}), {21, 24, 22, 100}},
      {"half the hits with flag 0", all({hits_of({20}, 2), u(kS + 0x36C, 1)}), {20, 24, 22, 100}},
      {"flag-0 share of counts as unsigned", all({u(kHitsTotal, 0xFFFFFFFF), u(kS + 0x36C, 0x7FFFFFFF)}),
       {36, 20, 22, 100}},
      {"an attack with flag 0 started", u(kS + 0x1C0, 1), {100}},
      {"two ids of 17 to 48", hits_of({17, 48}), {23, 22, 100}},
      {"an id of 17 to 48 and one outside", hits_of({17, 49}), {22, 100}},
      {"every hit by 8 or 11", all({hits_of({8}, 3), u(kS + 0x5A0, 3)}), {5, 22, 100}},
      {"hits from behind and by 8 or 11", all({hits_of({8}, 10), u(kS + 0x598, 5), u(kS + 0x5A0, 6)}),
       {3, 4, 22, 100}},
      {"few hits by 8 or 11", all({hits_of({8}, 10), u(kS + 0x598, 4), u(kS + 0x5A0, 4)}), {22, 100}},
      {"a long run without hits", all({u(kStartedTotal, 5), u(kS + 0xD04, 200)}), {47, 98, 22}},
      {"a shorter run without hits", all({u(kStartedTotal, 5), u(kS + 0xD04, 199)}), {46, 98, 22}},
      {"no attack, damaged", all({u(kS + 0xC60, std::bit_cast<u32>(1.0f)), u(kS + 0xD0C, 300)}), {96, 97, 22}},
      {"no attack, -0.0 damage", u(kS + 0xC60, 0x80000000), {100, 22}},
      {"no stock or fall", [](AttackBonuses& t) { t.falls = u32(-1); }, {99, 22, 100}},
      // falls apart from the player count, so the count taken for the falls shows
      {"falls as the fall mark", all({u(kS + 0xC94, 5), [](AttackBonuses& t) { t.falls = 4; }}), {102, 22, 100}},
      {"the four KO state flags", u(kS + 0xDD0, 0x00F00000), {134, 22, 100}},
      {"three KO state flags", u(kS + 0xDD0, 0x00700000), {22, 100}},
      {"marked, connected and counted alike",
       all({u(kS + 0x1D4, 2), u(kS + 0x52C, 2), u(kS + 0x91C, 3), u(kS + 0x380, 3)}),
       {8, 6, 22, 100}},
      {"marked but counted otherwise", all({u(kS + 0x1D4, 2), u(kS + 0x52C, 2), u(kS + 0x91C, 3)}), {6, 22, 100}},
      {"peak 400", peak(400.0f, 0), {32, 22, 100}},
      {"peak 3e9", peak(3e9f, 0), {32, 22, 100}},
      {"peak 350", peak(350.0f, 0), {31, 22, 100}},
      {"peak 300", peak(300.0f, 0), {30, 22, 100}},
      {"peak 300 in the other mode", peak(300.0f, 1), {22, 100}},
      {"peak 299.9", peak(299.9f, 1), {29, 22, 100}},
      {"peak 200", peak(200.0f, 0), {28, 22, 100}},
      {"peak 150", peak(150.0f, 0), {27, 22, 100}},
      {"peak 149.9", peak(149.9f, 0), {22, 100}},
      {"peak NaN", peak(nan, 0), {22, 100}},
      {"peak -3e9", peak(-3e9f, 0), {22, 100}},
      {"peak 400 outside the mode", all({u(kS + 0xC64, std::bit_cast<u32>(400.0f))}), {22, 100}},
      {"every attack connected", u(kS + 0xDC8, 1), {13, 22, 100}},
      {"half the attacks connected", all({u(kS + 0xDC8, 1), u(kStartedTotal, 4), u(kConnectedTotal, 2)}),
       {12, 98, 22}},
      {"every entry attack that started connected", all({u(started(2), 4), u(connected(2), 4)}), {35, 22, 100}},
      {"with the connect flag", all({u(started(2), 4), u(connected(2), 4), u(kS + 0xDD0, 0x00080000)}), {22, 100}},
      {"damage by ids 92 and 93", u(kS + 0xC74, std::bit_cast<u32>(1.0f)), {170, 22, 100}},
      {"the damage log statistic", [](AttackBonuses& t) { t.log_statistic = 1.0; }, {1, 22, 100}},
      {"ids 1 and 2 alike",
       all({u(started(1), 3), u(started(2), 3), u(connected(1), 3), u(connected(2), 3),
            [](AttackBonuses& t) { t.entries[3] = 0; }}),
       {25, 18, 35, 22, 100}},
      {"ids 1 to 3 alike",
       all({u(started(1), 3), u(started(2), 3), u(connected(1), 3), u(connected(2), 3), u(started(3), 3),
            u(connected(3), 3)}),
       {25, 18, 35, 22, 100}},
      {"id 3 differs", all({u(started(1), 3), u(started(2), 3), u(connected(1), 3), u(connected(2), 3),
                            u(started(3), 3)}),
       {18, 22, 100}},
      {"no second entry", all({u(started(1), 3), u(started(2), 3), u(connected(1), 3), u(connected(2), 3),
                               [](AttackBonuses& t) { t.entries[2] = 0; }}),
       {18, 35, 22, 100}},
      {"most damage to one of three players",
       all({u(stats_of(0) + 0xC78 + 4 * kSlot, std::bit_cast<u32>(6.0f)),
            u(stats_of(3) + 0xC78 + 4 * kSlot, std::bit_cast<u32>(2.0f)),
            u(kS + 0xC78 + 4 * kSlot, std::bit_cast<u32>(90.0f)), [](AttackBonuses& t) { t.players = 3; }}),
       {103, 22, 100}},
      {"the same with four players",
       all({u(stats_of(0) + 0xC78 + 4 * kSlot, std::bit_cast<u32>(6.0f)),
            u(stats_of(3) + 0xC78 + 4 * kSlot, std::bit_cast<u32>(2.0f)), [](AttackBonuses& t) { t.players = 4; }}),
       {22, 100}},
      {"most damage to one of four players",
       all({u(stats_of(0) + 0xC78 + 4 * kSlot, std::bit_cast<u32>(9.0f)),
            u(stats_of(3) + 0xC78 + 4 * kSlot, std::bit_cast<u32>(1.0f)), [](AttackBonuses& t) { t.players = 4; }}),
       {103, 22, 100}},
      {"KOs on one opponent", [](AttackBonuses& t) { t.players = 3; t.kos[4] = 2; }, {104, 22, 100}},
      {"a KO count converts as signed", [](AttackBonuses& t) { t.players = 3; t.kos[4] = 0xFFFFFFFF; }, {22, 100}},
      {"too few KOs on one opponent", [](AttackBonuses& t) { t.players = 3; t.kos[4] = 1; }, {22, 100}},
      {"KOs on two opponents", [](AttackBonuses& t) { t.players = 3; t.kos[4] = 2; t.kos[0] = 2; }, {22, 100}},
      {"KOs on oneself only", [](AttackBonuses& t) { t.players = 3; t.kos[kSlot] = 2; }, {22, 100}},
      {"KOs with two players", [](AttackBonuses& t) { t.kos[4] = 2; }, {22, 100}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    blank();
    // blank() does not reach this value, and two cases change it to 0 and 0xFFFFFFFF, so it is put
    // back before each case.
    f.set_u32(kCommonData + 0x24, 2);
    c.set(*this);
    EXPECT_EQ(evaluate(kEvaluate, kSlot), c.bonuses);
  }
  // Each bonus from its own award step: with the bonus table giving it a
  // counted kind, the run stops at that step's kind check.
  const auto steps = award_steps(kAwardSteps);
  // k is the index of the award step in kAwardSteps, such as 14 for bonus 22. The setup is
  // repeated for each bonus because a run ends at the step it stops at and can show only that one.
  const auto stop_at = [&](const Case& c, u32 id, u32 k) {
    SCOPED_TRACE(fmt::format("{}: bonus {}", c.what, id));
    blank();
    f.set_u32(kCommonData + 0x24, 2);
    c.set(*this);
    expect_kind_check(kEvaluate, kSlot, id, k);
  };
  // Bonus 6 is expected in two cases but has no entry in kAwardSteps, so the count test passes
  // over it.
  for (const Case& c : cases)
    for (const u32 id : c.bonuses)
      if (steps.count(id)) stop_at(c, id, steps.at(id));
  // Bonuses 25 and 103 each have two award steps: the one each path reaches.
  const auto named = [&](const char* what) {
    // The lookup goes by the exact text, so renaming one of the four cases used below means
    // changing its name there as well.
    return *std::find_if(cases.begin(), cases.end(), [&](const Case& c) { return std::string(c.what) == what; });
  };
  // Step 41 takes ids 1 to 3 together, and step 42 takes only 1 and 2 when id 3 has no entry. If
  // id 3 has an entry and its counts differ, neither gives bonus 25.
  stop_at(named("ids 1 to 3 alike"), 25, 41);
  stop_at(named("ids 1 and 2 alike"), 25, 42);
  // The largest record is 6 of 6 + 2, a share of 0.75, which passes 0.7 for three players but
  // would fail 0.8 for four; 9 of 9 + 1 passes that. The 90 in the player's own record is left
  // out, or the 6 would be a small share.
  stop_at(named("most damage to one of three players"), 103, 43);
  stop_at(named("most damage to one of four players"), 103, 44);
}

TEST_F(AttackBonuses, TheTwoDivisionsAssertOnZero) {
  // A least total of 10 keeps a match without hits away from the share of 8 and 11. With the least
  // total at 0 the division is reached, and the hit total of 0 is its divisor.
  blank();
  f.set_u32(kCommonData + 0x0C, 0);  // no hits reaches the share of 8 and 11
  expect_divide_assert(kEvaluate, kSlot, 0);
  blank();
  // Common data outlives blank(), so without this line the first assert would fire again before
  // the second division is reached.
  f.set_u32(kCommonData + 0x0C, 10);
  f.set_u32(kS + 0xDC8, 1);
  // Equal totals, even 0 and 0, earn bonus 13 without a division. Connected must therefore differ
  // from the started total of 0 for the second divisor to be used.
  f.set_u32(kConnectedTotal, 3);  // connected without a start
  expect_divide_assert(kEvaluate, kSlot, 1);
}

TEST_F(AttackBonuses, AwardsCheckTheSlotAndTheBonusKind) {
  blank();
  // 14 is the index of bonus 22 in kAwardSteps. Steps 0 to 13 award nothing in a blank match, so
  // this step's checks are the first to run.
  expect_award_asserts(kEvaluate, kSlot, 14);  // bonus 22 comes first in a blank match
}

TEST_F(AttackBonuses, TheQueriesAskForThisPlayer) {
  blank();
  // The KO bonus is not given with the default of two players, so a third is needed to exercise
  // its queries.
  players = 3;
  // Id 5 lies within 1 to 16, so both range sums come to 2. Being equal and above zero, they also
  // earn bonus 35.
  f.set_u32(connected(5), 2);
  f.set_u32(started(5), 2);
  // The range sums run as they are; where each returns is watched.
  std::vector<testing::StubCall> sums;
  // A hook watches the call while the real routine still runs, where a stub would take its place
  // and the evaluator would lose the sums.
  rt::add_hook(f.cpu(), kRangeSum,
               rt::make_hook([&sums](rt::Cpu& c) { sums.push_back(testing::StubCall::of(c, kRangeSum)); }));
  evaluate(kEvaluate, kSlot);
  // The started tally's sum, then the connected one's, each from its own site.
  ASSERT_EQ(sums.size(), 2u);
  for (u32 i = 0; i < 2; ++i) {
    // Each sum gets the address of a tally's total word, not of its first id, and the bounds 1 and
    // 16.
    EXPECT_EQ(sums[i].arg(3), kS + (i == 0 ? 0x2Cu : 0x384u));
    EXPECT_EQ(sums[i].arg(4), 1u);
    EXPECT_EQ(sums[i].arg(5), 16u);
    EXPECT_EQ(sums[i].lr, site_return(kEvaluate, kRangeSum, i));
  }
  const auto entries_asked = f.calls_to(kEntryTest);
  ASSERT_FALSE(entries_asked.empty());
  EXPECT_EQ(entries_asked[0].arg(3), gobj_of(kSlot));
  EXPECT_EQ(entries_asked[0].arg(4), 1u);
  const auto kos_asked = f.calls_to(kGetKOs);
  ASSERT_EQ(kos_asked.size(), 5u);
  // i counts the calls and j the slots. j steps over the player's own slot 2, so the five calls
  // ask about 0, 1, 3, 4 and 5.
  for (u32 i = 0, j = 0; i < 5; ++i, ++j) {
    if (j == kSlot) ++j;
    EXPECT_EQ(kos_asked[i].arg(3), kSlot);
    EXPECT_EQ(kos_asked[i].arg(4), j);
  }
  EXPECT_EQ(f.calls_to(kGetFalls).back().arg(3), kSlot);
  EXPECT_EQ(f.calls_to(kLogStatistic).back().arg(3), kSlot);
  // Each call returns after its own site.
  EXPECT_EQ(entries_asked[0].lr, site_return(kEvaluate, kEntryTest, 0));
  for (const u32 fn : {kStockFalls, kGetFalls, kModeA, kLogStatistic, kGetKOs})
    EXPECT_EQ(f.calls_to(fn).back().lr, site_return(kEvaluate, fn)) << fn;
  // kPlayers has three sites, and the last call comes from the third, beside kGetKOs, hence index
  // 2.
  EXPECT_EQ(f.calls_to(kPlayers).back().lr, site_return(kEvaluate, kPlayers, 2));
  EXPECT_EQ(f.calls_to(kGetEntity).back().lr, site_return(kEvaluate, kGetEntity));
  expect_frame(kGetKOs, 200);
  // Each call of a callee called from several sites returns where its own site does.
  EXPECT_EQ(testing::return_offsets(f, 0x80039618u, 0x80036324u),
            (std::vector<u32>{4, 256, 388, 672, 764, 764, 764, 764, 764}));
  // An award step has four sites, and this callee has the third. The awards are bonuses 22, 100
  // and 35. For 22, seven calls between awards and 14 * 4 award sites come first, so its step
  // opens at site 64, returning at 256, and its third site returns at 264. The five lookups at 764
  // above are one for each other player.
  EXPECT_EQ(testing::return_offsets(f, 0x80039618u, 0x8016F1B8u), (std::vector<u32>{264, 396, 680}));
}

}  // namespace
}  // namespace korv::game::sub23c
