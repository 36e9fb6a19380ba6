// The behaviour, damage and rate evaluators: the sticky marks and counter
// row, the ratio and mean tests against the common data, the camera-scaled
// distances, the attack-51 family, and the per-frame rates that only a
// running match tests.
#include <functional>
#include <map>
#include <vector>

#include <fmt/format.h>

#include "sub23c_fixture.h"

namespace korv::game::sub23c {
namespace {

// Runs three guest evaluators for slot 2 and compares the set of bonus ids each leaves with the
// set a table row expects. A row's set-up runs after blank(), which clears the statistics and the
// stub answers but not the common data, so the loops put back the limits that some rows change.
// Stubs answer the evaluators' calls from fixture fields. The same rows then run again with one
// bonus at a time made a counted kind, which stops the run inside that bonus's award and so ties
// the id to its call site.
constexpr u32 kBehaviour = 0x8003B044, kAttack51 = 0x8003B9A4, kRates = 0x8003BD60;
constexpr u32 kCounterRow = 0x800386D8, kModeA = 0x801720B4, kModeB = 0x8016B3A0, kPlayers = 0x8016B558,
              kCamera = 0x80030E10;
constexpr u32 kSlot = 2;
constexpr u32 kS = stats_of(kSlot);
// The row starts at offset 0x2C + 0x3E8 = 0x414 of the slot's statistics, so row(101) is kS +
// 0x5A8.
constexpr u32 row(u32 n) { return kS + 0x2C + 0x3E8 + 4 * n; }
// Indexed by attack id in words, as hits is: for id 51 the two addresses are kS + 0xFC and kS +
// 0x2A8.
constexpr u32 started(u32 k) { return kS + 0x30 + 4 * k; }
constexpr u32 hits(u32 k) { return kS + 0x1DC + 4 * k; }
// Statistics are stored through set_u32, so a float has to go in as its bit pattern; 1.0f becomes
// 0x3F800000.
u32 bits(f32 v) { return std::bit_cast<u32>(v); }

// The stubs capture this and read the fields when they are called, so a row changes an answer by
// assigning a field, with no new stub. The base constructor has already registered the bonus unit
// and made every bonus a flag bonus.
struct BehaviourBonuses : Evaluator {
  BehaviourBonuses() {
    f.register_unit("vantor/pl/pltrick");
    f.stub(kFrameCount, [this](rt::Cpu& c) { c.regs.gpr[3] = frame; });
    // The answer goes into both halves of f1, as the fixture's floats() does for arguments.
    f.stub(kCamera, [this](rt::Cpu& c) {
      c.regs.fpr[1].ps0 = camera;
      c.regs.fpr[1].ps1 = camera;
    });
    f.stub(kModeA, [this](rt::Cpu& c) { c.regs.gpr[3] = mode_a; });
    f.stub(kModeB, [this](rt::Cpu& c) { c.regs.gpr[3] = mode_b; });
    f.stub(kPlayers, [this](rt::Cpu& c) { c.regs.gpr[3] = players; });
    // r3 carries the slot in and the answer out. Bit n of in_play stands for slot n, so 0b010101
    // puts slots 0, 2 and 4 in play.
    f.stub(kInPlay, [this](rt::Cpu& c) { c.regs.gpr[3] = (in_play >> c.regs.gpr[3]) & 1; });
    const auto a = award();
    // The list must follow the guest's call order, because a site's return address is worked out
    // from its index: entry i returns to fn + 4 * (i + 1). Each a adds four entries (look-up,
    // assert, kind query, assert), and site_return counts repeats of a callee across the whole
    // list, those inside awards included.
    plant(kBehaviour, sites({{kGetStats, kGetActionStats},
                             a,
                             {kCounterRow},
                             a,
                             a,
                             {kCounterRow, kCounterRow},
                             a,
                             a,
                             a,
                             a,
                             {kCounterRow, kCounterRow},
                             a,
                             {kCounterRow, kCounterRow},
                             a,
                             {kCounterRow, kCounterRow},
                             a,
                             {kCounterRow},
                             a,
                             {kAssert},
                             a,
                             {kAssert},
                             a,
                             {kModeA},
                             a,
                             {kModeB, kPlayers, kInPlay, kGetStats},
                             a,
                             {kFrameCount, kCamera},
                             a,
                             {kFrameCount},
                             a,
                             {kCamera},
                             a,
                             a}));
    // The two single kAssert entries belong to the divisions before bonuses 37 and 43; the asserts
    // inside the awards are not counted by divide_site.
    plant(kAttack51, sites({{kGetStats, kGetActionStats}, a, {kAssert}, a, a, a, a, {kAssert}, a}));
    // The division before bonus 48 has no kFrameCount beside it, since its divisor is a statistic
    // and not the frame count.
    plant(kRates, sites({{kGetStats, kFrameCount},
                         {kFrameCount, kAssert},
                         a,
                         {kFrameCount, kAssert},
                         a,
                         {kFrameCount, kAssert},
                         a,
                         {kAssert},
                         a,
                         {kModeA, kFrameCount, kAssert},
                         a,
                         {kFrameCount, kAssert},
                         a,
                         a,
                         a,
                         a}));
    // Ratios such as 0.5 and 1.0 are exact in binary, so a row can sit exactly on a limit, as 2 of
    // 4 does, with no rounding to blur the comparison.
    for (const auto& [off, v] : std::map<u32, f32>{{0x9C, 0.5f},
                                                   {0xCC, 0.5f},
                                                   {0xD0, 1.0f},
                                                   {0xF4, 1.0f},
                                                   {0x104, 2.0f},
                                                   {0x10C, 5.0f},
                                                   {0x114, -1.0f},
                                                   {0x44, 0.5f},
                                                   {0x48, 0.5f},
                                                   {0x5C, 0.5f},
                                                   {0x60, 0.5f},
                                                   {0x68, 0.5f},
                                                   {0x6C, 0.5f},
                                                   {0x78, 0.5f},
                                                   {0xE8, 0.5f}})
      f.set_f32(kCommonData + off, v);
    // The frame limits of 100 lie above the 50 that blank() sets, so the late tests stay off until
    // a row raises frame.
    for (const auto& [off, v] :
         std::map<u32, u32>{{0x108, 100}, {0x110, 100}, {0x3C, 5}, {0x40, 3}, {0x164, 5}, {0x16C, 5}})
      f.set_u32(kCommonData + off, v);
  }
  // Clearing the statistics also clears the bonus words, which lie inside the same blocks from
  // offset 0x904, so awards of an earlier run can't show up in the next. Common data keeps
  // whatever the last row wrote.
  void blank() {
    clear_stats();
    frame = 50;
    camera = 10.0;
    mode_a = 0;
    mode_b = 0;
    players = 2;
    in_play = 0;
  }
  u32 frame = 50, mode_a = 0, mode_b = 0, players = 2, in_play = 0;
  f64 camera = 10.0;
};

using Step = EvaluatorCases<BehaviourBonuses>::Step;
using Case = EvaluatorCases<BehaviourBonuses>::Case;
constexpr auto u = EvaluatorCases<BehaviourBonuses>::word;
constexpr auto all = EvaluatorCases<BehaviourBonuses>::all;

TEST_F(BehaviourBonuses, BehaviourAndDamageBonuses) {
  // The bonuses a blank slot still gets, as they reward something that did not happen. Each row
  // below is stated as a change to this set.
  const std::set<u32> none_of_these{49, 50, 51, 53, 58, 80, 107};
  // Drops are applied before additions, so an id named in both would stay in the set.
  auto with = [&](std::set<u32> add, std::set<u32> drop = {}) {
    std::set<u32> out = none_of_these;
    for (const u32 d : drop) out.erase(d);
    out.insert(add.begin(), add.end());
    return out;
  };
  // Guest memory is big-endian, so 0x80000000 stores 0x80 in the byte at this address and zero in
  // the next three.
  const u32 sticky = kS + 0x5E8;  // as a word: its byte is the first
  // Shares count when they equal the limit: 2 / 4 = 0.5 earns 71 and 1 / 4 does not. The bury
  // share needs enough damage as well: 1.0 / 2.0 earns 87, while 1.0 / 0.5 is a larger share but
  // its damage of 0.5 is under the gate of 1.0.
  const std::vector<Case> cases{
      {"a blank match", [](BehaviourBonuses&) {}, none_of_these},
      {"sticky 0x80", u(sticky, 0x80000000), with({}, {49})},
      {"row 101 used", u(row(101), 1), with({}, {50})},
      {"long mark-17 frames", u(kS + 0xD14, 1), with({}, {51})},
      {"row 104 used", u(row(104), 1), with({}, {53})},
      {"row 103 used", u(row(103), 1), with({}, {53})},
      {"sticky 0x20", u(sticky, 0x20000000), with({}, {58})},
      {"sticky 0x10", u(sticky, 0x10000000), with({56, 57}, {58})},
      {"sticky 0x10 with the flag bonus mark", all({u(sticky, 0x10000000), u(kS + 0xDD0, 0x80000000)}),
       with({56}, {58})},
      {"row 108 alone", u(row(108), 1), with({81}, {80})},
      {"row 109 alone", u(row(109), 1), with({82}, {80})},
      {"rows 108 and 109", all({u(row(108), 1), u(row(109), 1)}), with({}, {80})},
      {"row 110 with neither", u(row(110), 1), with({83})},
      {"row 110 with 108", all({u(row(108), 1), u(row(110), 1)}), with({81}, {80})},
      {"ledge share", all({u(kS + 0xCE4, 4), u(kS + 0xCE8, 2)}), with({71})},
      {"too small a ledge share", all({u(kS + 0xCE4, 4), u(kS + 0xCE8, 1)}), with({})},
      {"bury share", all({u(kS + 0xC60, bits(2.0f)), u(kS + 0xC98, bits(1.0f))}), with({87})},
      {"bury share on too little damage", all({u(kS + 0xC60, bits(0.5f)), u(kS + 0xC98, bits(1.0f))}), with({})},
      {"nudged", u(kS + 0xD2C, 1), with({}, {107})},
      {"another mode", [](BehaviourBonuses& t) { t.mode_a = 1; }, with({}, {107})},
      {"a high sample among three players",
       all({u(stats_of(0) + 0xC9C, bits(10.0f)), u(kS + 0xC9C, bits(20.0f)), u(stats_of(4) + 0xC9C, bits(30.0f)),
            u(stats_of(5) + 0xC9C, bits(500.0f)), u(kS + 0xCA0, bits(20.0f)),
            [](BehaviourBonuses& t) {
              // Slots 0, 2 and 4 hold 10, 20 and 30, a mean of 20, which slot 2's own 20.0 just
              // reaches. Slot 5 is out of play; if its 500 were counted, the mean would rise far
              // above 20 and the bonus would be lost.
              t.players = 3;
              t.in_play = 0b010101;
            }}),
       with({101})},
      {"a lower sample",
       all({u(stats_of(0) + 0xC9C, bits(10.0f)), u(kS + 0xC9C, bits(20.0f)), u(stats_of(4) + 0xC9C, bits(30.0f)),
            u(kS + 0xCA0, bits(19.9f)),
            [](BehaviourBonuses& t) {
              // The mean is again 20, and 19.9 falls just short of it.
              t.players = 3;
              t.in_play = 0b010101;
            }}),
       with({})},
      {"the mean in the other mode",
       all({u(kS + 0xC9C, bits(20.0f)), u(kS + 0xCA0, bits(20.0f)),
            [](BehaviourBonuses& t) {
              // Slot 2 is alone in play, so the mean is its own 20.0 and the sample reaches it;
              // mode_b is what withholds the bonus.
              t.players = 3;
              t.in_play = 0b000100;
              t.mode_b = 1;
            }}),
       with({})},
      {"a zero mean",
       all({u(kS + 0xCA0, bits(20.0f)),
            [](BehaviourBonuses& t) {
              // The sample of 20.0 is above the mean of 0, yet no bonus follows: a mean of zero
              // awards nothing.
              t.players = 3;
              t.in_play = 0b000100;
            }}),
       with({})},
      {"far from the opponents late", all({u(kS + 0xD8C, bits(10.0f)), [](BehaviourBonuses& t) { t.frame = 100; }}),
       with({105})},
      {"far from the opponents early", u(kS + 0xD8C, bits(10.0f)), with({})},
      {"near the opponents late", all({u(kS + 0xD8C, bits(1.0f)), [](BehaviourBonuses& t) { t.frame = 100; }}),
       with({106})},
      {"near the stage point", u(kCommonData + 0x114, bits(1.0f)), with({108})},
      {"presence at KOs", u(kS + 0xDD0, 0x00020000), with({90})},
      {"presence in front too", u(kS + 0xDD0, 0x00030000), with({})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    blank();
    // The stage point row sets this word to 1.0f and blank() leaves it alone, so without this line
    // the rows after it would earn 108 too.
    f.set_f32(kCommonData + 0x114, -1.0f);
    c.set(*this);
    EXPECT_EQ(evaluate(kBehaviour, kSlot), c.bonuses);
  }
  // The camera is asked once early and twice late.
  blank();
  // Recorded calls pile up over the life of the fixture, so the counts are taken as differences
  // from this one.
  const size_t early = f.calls_to(kCamera).size();
  evaluate(kBehaviour, kSlot);
  EXPECT_EQ(f.calls_to(kCamera).size(), early + 1);
  // At the limit of 100 itself the late distance test already runs, which adds the call from the
  // first camera site.
  frame = 100;
  evaluate(kBehaviour, kSlot);
  EXPECT_EQ(f.calls_to(kCamera).size(), early + 3);
  // Each call returns after its own site.
  const auto cameras = f.calls_to(kCamera);
  EXPECT_EQ(cameras[cameras.size() - 2].lr, site_return(kBehaviour, kCamera, 0));
  EXPECT_EQ(cameras.back().lr, site_return(kBehaviour, kCamera, 1));
  // The frame counter is read afresh for each of its two tests.
  const auto frames = f.calls_to(kFrameCount);
  ASSERT_GE(frames.size(), 2u);
  EXPECT_EQ(frames[frames.size() - 2].lr, site_return(kBehaviour, kFrameCount, 0));
  EXPECT_EQ(frames.back().lr, site_return(kBehaviour, kFrameCount, 1));
  blank();
  // Three players with slot 2 in play take the run through the mode and player checks as far as
  // kInPlay, so the last call of each of the four comes from this run.
  players = 3;
  in_play = 0b000100;
  evaluate(kBehaviour, kSlot);
  for (const u32 fn : {kModeA, kModeB, kPlayers, kInPlay})
    EXPECT_EQ(f.calls_to(fn).back().lr, site_return(kBehaviour, fn)) << fn;
  // Measured from the stack pointer that the callee saw, which must lie 112 bytes below the stack
  // top.
  expect_frame(kInPlay, 112);
  // A zero damage received passes the bury gate only with a threshold of 0
  // (the ledge share's division, the first, is gated by its divisor).
  blank();
  // Index 1 picks the second assert outside the awards, the one before bonus 87.
  f.set_f32(kCommonData + 0xD0, 0.0f);
  expect_divide_assert(kBehaviour, kSlot, 1);
  // Put back before the loop below: with a gate of 0, rows without damage would stop at the
  // division and never reach the later awards.
  f.set_f32(kCommonData + 0xD0, 1.0f);
  // Each bonus from its own award step: with the bonus table giving it a
  // counted kind, the run stops at that step's kind check.
  const auto steps = award_steps({49, 50, 51, 53, 56, 58, 57, 81, 82, 80, 83, 71, 87, 107, 101, 105, 106, 108, 90});
  // Steps follow the award calls and not the ids: 49 is step 0, 58 is step 5, 57 is step 6 and 90
  // is step 18. The expected sets drive the loop, so each id in them must be in the steps list or
  // at() throws.
  for (const Case& c : cases)
    for (const u32 id : c.bonuses) {
      SCOPED_TRACE(fmt::format("{}: bonus {}", c.what, id));
      blank();
      f.set_f32(kCommonData + 0x114, -1.0f);
      c.set(*this);
      expect_kind_check(kBehaviour, kSlot, id, steps.at(id));
    }
}

TEST_F(BehaviourBonuses, AwardsCheckTheSlotAndTheBonusKind) {
  blank();
  expect_award_asserts(kBehaviour, kSlot, 0);  // bonus 49
  // A blank slot earns nothing from this evaluator, so 51 must be begun 5 times to reach the award
  // of 38.
  f.set_u32(started(51), 5);
  // The second stop runs the evaluator with slot 6, which reads its own block, and clear_stats()
  // covers slots 0 to 5 only. The count is therefore written there as well.
  f.set_u32(stats_of(6) + 0x30 + 4 * 51, 5);
  expect_award_asserts(kAttack51, kSlot, 0);  // bonus 38
  // A limit of 0 is met by a count of 0, so both slot 2 and slot 6 reach the award of 171, step 7,
  // with no statistics written.
  f.set_u32(kCommonData + 0x164, 0);
  expect_award_asserts(kRates, kSlot, 7);  // bonus 171
}

TEST_F(BehaviourBonuses, TheAttack51Family) {
  // The landed share must exceed 0.5 to count as too often: 3 / 4 gives 39, while 2 / 4 still
  // gives 37. The damage share need only equal it: 2.0 / 4.0 gives 43 and 1.9 / 4.0 gives nothing.
  // Two negative amounts would divide to 1.0, but a divisor below zero is turned away first.
  const std::vector<Case> cases{
      {"a blank match", [](BehaviourBonuses&) {}, {}},
      {"51 begun often, never landed", u(started(51), 5), {38}},
      {"51 begun rarely, never landed", u(started(51), 4), {37}},
      {"51 landed too often", all({u(started(51), 4), u(hits(51), 3)}), {39}},
      {"51 landed at the share", all({u(started(51), 4), u(hits(51), 2)}), {37}},
      {"51 and 52 landed", all({u(started(51), 4), u(hits(51), 3), u(hits(52), 1)}), {44}},
      {"51 landed with 55 begun", all({u(started(51), 4), u(hits(51), 3), u(started(55), 1)}), {}},
      {"53 to 56 begun", all({u(started(53), 1), u(started(54), 1), u(started(55), 1), u(started(56), 1)}), {40}},
      {"53 to 55 begun", all({u(started(53), 1), u(started(54), 1), u(started(55), 1)}), {}},
      {"a share of damage by 52", all({u(kS + 0xC6C, bits(4.0f)), u(kS + 0xC70, bits(2.0f))}), {43}},
      {"a smaller share", all({u(kS + 0xC6C, bits(4.0f)), u(kS + 0xC70, bits(1.9f))}), {}},
      {"negative damage dealt", all({u(kS + 0xC6C, bits(-4.0f)), u(kS + 0xC70, bits(-4.0f))}), {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    blank();
    c.set(*this);
    EXPECT_EQ(evaluate(kAttack51, kSlot), c.bonuses);
  }
  // Each bonus from its own award step (both divisions are gated by their
  // divisors and never assert).
  const auto steps = award_steps({38, 37, 44, 39, 40, 43});
  // Bonus 38 is step 0 and 37 step 1, so the blank row, with an empty set, adds no run here.
  for (const Case& c : cases)
    for (const u32 id : c.bonuses) {
      SCOPED_TRACE(fmt::format("{}: bonus {}", c.what, id));
      blank();
      c.set(*this);
      expect_kind_check(kAttack51, kSlot, id, steps.at(id));
    }
}

TEST_F(BehaviourBonuses, RatesOnlyInARunningMatch) {
  // Fills the five frame counters with v, and a pair of ground counters with v / 10 out of 10. At
  // v = 50 and frame 100 both kinds of share are 0.5; at 49 they are 0.49 and, by integer
  // division, 4 / 10 = 0.4.
  auto counters = [](u32 v) {
    std::vector<Step> steps;
    for (const u32 o : {0xD14u, 0xD1Cu, 0xD20u, 0xD2Cu, 0xD30u}) steps.push_back(u(kS + o, v));
    steps.push_back(u(kS + 0xD24, 10));
    steps.push_back(u(kS + 0xD28, v / 10));
    return all(steps);
  };
  auto at = [](u32 frame) { return [=](BehaviourBonuses& t) { t.frame = frame; }; };
  // Two rows separate the bonuses that share a set-up: another mode takes away only 60, and a
  // ground count of 0 takes away only 48. The last row shows that 171 and 180 don't depend on the
  // frame count.
  const std::vector<Case> cases{
      {"frame 0", all({counters(50), at(0)}), {}},
      {"at the rates", all({counters(50), at(100)}), {52, 54, 55, 48, 60, 93}},
      {"below the rates", all({counters(49), at(100)}), {}},
      {"in another mode",
       all({counters(50), at(100), [](BehaviourBonuses& t) { t.mode_a = 1; }}),
       {52, 54, 55, 48, 93}},
      {"no ground frames", all({counters(50), at(100), u(kS + 0xD24, 0)}), {52, 54, 55, 60, 93}},
      {"the four magnifier codes", u(kS + 0xDD0, 0x1E000000), {94}},
      {"three of them", u(kS + 0xDD0, 0x1C000000), {}},
      {"item frames at the limits", all({u(kS + 0xD38, 5), u(kS + 0xD3C, 5)}), {171, 180}},
      {"item frames below", all({u(kS + 0xD38, 4), u(kS + 0xD3C, 4)}), {}},
      {"limits of 0 at frame 0", all({u(kCommonData + 0x164, 0), u(kCommonData + 0x16C, 0), at(0)}), {171, 180}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    blank();
    // The last row sets both limits to 0 and blank() doesn't restore them, so they are written
    // before each row's own set-up.
    f.set_u32(kCommonData + 0x164, 5);
    f.set_u32(kCommonData + 0x16C, 5);
    c.set(*this);
    EXPECT_EQ(evaluate(kRates, kSlot), c.bonuses);
  }
  EXPECT_EQ(f.calls_to(kModeA).back().lr, site_return(kRates, kModeA));
  expect_frame(kModeA, 120);
  // Each call of a callee called from several sites returns where its own site does.
  EXPECT_EQ(testing::return_offsets(f, 0x8003BD60u, 0x80036324u),
            (std::vector<u32>{4,  4,  20, 44,  68,  88, 116, 140, 4, 4,   20,  44, 68, 88,  140, 4,
                              20, 44, 68, 116, 140, 4,  156, 4,   4, 172, 188, 4,  4,  172, 188}));
  // Entry 6 of the planted list is the kind query for 52, which returns at 4 * 7 = 28. The row at
  // the rates gives 28, 52, 76, 96, 124, 148; the other mode lacks 124, the query for 60. Both
  // lists cover all runs so far, one per row, so these checks must stay ahead of the loop below,
  // whose runs would add to them.
  EXPECT_EQ(
      testing::return_offsets(f, 0x8003BD60u, 0x8016F1B8u),
      (std::vector<u32>{28, 52, 76, 96, 124, 148, 28, 52, 76, 96, 148, 28, 52, 76, 124, 148, 164, 180, 196, 180, 196}));
  // Each bonus from its own award step (every division is gated by its
  // divisor and never asserts).
  const auto steps = award_steps({52, 54, 55, 48, 60, 93, 94, 171, 180});
  for (const Case& c : cases)
    for (const u32 id : c.bonuses) {
      SCOPED_TRACE(fmt::format("{}: bonus {}", c.what, id));
      blank();
      f.set_u32(kCommonData + 0x164, 5);
      f.set_u32(kCommonData + 0x16C, 5);
      c.set(*this);
      expect_kind_check(kRates, kSlot, id, steps.at(id));
    }
}

}  // namespace
}  // namespace korv::game::sub23c
