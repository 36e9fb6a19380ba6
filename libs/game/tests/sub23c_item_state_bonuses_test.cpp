// The item, end-of-match state and single-attack evaluators: item classes by
// group and the single-group cascade, the fighter's state and damage digits
// at the end, the rings judged first, and bonus 89 only without the eleven
// attack-use bonuses.
#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "rt/hooks.h"
#include "sub23c_fixture.h"

namespace korv::game::sub23c {
namespace {

// Guest addresses of the three routines under test; each test hands one of them to evaluate() with
// a slot and compares the set of bonus ids that comes back.
constexpr u32 kItems = 0x8003C340, kEndState = 0x8003CC84, kSingleAttack = 0x8003D2EC;
constexpr u32 kTakes = 0x8003E2CC, kFirstTakes = 0x8003E334, kTakesSum = 0x8003E39C, kFirstTakesSum = 0x8003E420,
              kKindCountOf = 0x8003E7D4, kItemCountA = 0x8026B7D8, kItemCountB = 0x8026B7E0;
constexpr u32 kRule1EC = 0x8016B1EC, kRule3D8 = 0x8016B3D8, kMode0F8 = 0x801720F8, kRule204 = 0x8016B204,
              kRule110 = 0x8016B110, kRule0EC = 0x8016AEEC, kRule0FC = 0x8016B0FC, kAppeal = 0x800898C0,
              kParasol = 0x80087988, kFlag9D8 = 0x800879D8, kFlag9F8 = 0x800879F8;
constexpr u32 kJudgeKoRing = 0x8004182C, kResetKoRing = 0x80041524, kJudgeItemRing = 0x80041BFC,
              kResetItemRing = 0x800418F4;
// Every case plays slot 2. A non-zero slot keeps the stats address, the slot argument and the
// entity distinguishable from slot 0 in the argument checks.
constexpr u32 kSlot = 2;
constexpr u32 kS = stats_of(kSlot);
// One word per item class. The first-take table starts 0x9C bytes later, which is 39 words, so c
// must stay within 0 to 38; takes(39) would already be first_takes(0).
constexpr u32 takes(u32 c) { return kS + 0x674 + 4 * c; }
constexpr u32 first_takes(u32 c) { return kS + 0x710 + 4 * c; }
// The table is biased: its first word belongs to kind 161, so kind 183 sits at 0x848 + 4 * 22 =
// 0x8A0. A k below 161 would wrap in unsigned arithmetic and address something else.
constexpr u32 kind_count(u32 k) { return kS + 0x848 + 4 * (k - 161); }

// Fixture that replaces the game queries with answers read from its own fields, so a case
// describes a situation by setting fields and statistics words. The item getters and sums are
// planted rather than stubbed, so their results come from the words a case writes.
struct ItemStateBonuses : Evaluator {
  ItemStateBonuses() {
    f.register_unit("vantor/pl/plbonuslib");
    // The ring routines only need to be recorded as calls; their stubs return no value and change
    // no state.
    for (const u32 fn : {kJudgeKoRing, kResetKoRing, kJudgeItemRing, kResetItemRing}) f.stub(fn);
    // The field is read when the stub is called, not when it is installed, so a case can change
    // count_a after construction and the next run sees it.
    f.stub(kItemCountA, [this](rt::Cpu& c) { c.regs.gpr[3] = count_a; });
    f.stub(kItemCountB, [this](rt::Cpu& c) { c.regs.gpr[3] = count_b; });
    f.stub(kGetEntity, [](rt::Cpu& c) { c.regs.gpr[3] = gobj_of(c.regs.gpr[3]); });
    // Pairs each query with the field that answers it. The stub copies the pointer and reads
    // through it on each call, so the fields must stay where they are for as long as the stubs can
    // run, which members of the fixture do.
    for (const auto& [fn, value] : std::vector<std::pair<u32, u32*>>{{kRule1EC, &rule1ec},
                                                                     {kInPlay, &in_play},
                                                                     {kGetMotionId, &motion},
                                                                     {kRule3D8, &rule3d8},
                                                                     {kMode0F8, &mode0f8},
                                                                     {kRule204, &rule204},
                                                                     {kRule110, &rule110},
                                                                     {kRule0EC, &rule0ec},
                                                                     {kIsDead, &dead},
                                                                     {kAppeal, &appeal},
                                                                     {kParasol, &parasol},
                                                                     {kFlag9D8, &flag9d8},
                                                                     {kFlag9F8, &flag9f8},
                                                                     {kGetDamage, &damage},
                                                                     {kRule0FC, &rule0fc}})
      f.stub(fn, [value](rt::Cpu& c) { c.regs.gpr[3] = *value; });
    // The call sites of one award step, repeated wherever a routine grants a bonus. The position
    // of each repetition is the step number used by the kind checks below.
    const auto a = award();
    // The order of this list matters: return addresses and award step numbers are derived from it.
    // It holds 18 award steps, matching one for one the 18 ids given to award_steps in the item
    // test, so a step added or moved here has to be mirrored there.
    plant(kItems, sites({{kTakesSum},
                         a,
                         {kTakes},
                         a,
                         {kItemCountA, kFirstTakesSum},
                         a,
                         {kItemCountB, kFirstTakes},
                         a,
                         {kTakes},
                         a,
                         {kTakes},
                         a,
                         a,
                         a,
                         a,
                         a,
                         a,
                         {kTakes, kTakes},
                         a,
                         {kTakes},
                         a,
                         {kTakes},
                         a,
                         {kTakes},
                         a,
                         {kTakes},
                         a,
                         {kKindCountOf},
                         a,
                         {kKindCountOf},
                         a}));
    // Holds 15 award steps against 15 ids in the end-state test. The first two are both bonus 140:
    // one follows the kRule3D8 question, the other the kMode0F8 question.
    plant(kEndState, sites({{kGetStats, kGetActionStats, kGetEntity, kRule1EC, kJudgeKoRing, kResetKoRing,
                             kJudgeItemRing, kResetItemRing, kInPlay, kGetMotionId, kRule3D8},
                            a,
                            {kMode0F8},
                            a,
                            a,
                            {kRule3D8, kMode0F8},
                            a,
                            {kRule204, kRule110, kRule0EC},
                            a,
                            a,
                            a,
                            {kIsDead, kAppeal},
                            a,
                            a,
                            {kParasol},
                            a,
                            {kGetStats},
                            a,
                            {kFlag9D8},
                            a,
                            {kFlag9F8},
                            a,
                            {kGetDamage},
                            a,
                            a}));
    // Eleven bonus look-ups come before the single award step, one for each bonus that can hold
    // back 89. The assert between them belongs to the division by the attack total.
    plant(kSingleAttack,
          sites({{kGetStats, kGetActionStats, kRule0FC}, std::vector<u32>(11, kBonusWord), {kAssert}, a}));
    plant(kBonusWord, {kGetStats});
    for (const u32 fn : {kTakes, kFirstTakes, kKindCountOf}) plant(fn, {kAssert, kGetStats});
    for (const u32 fn : {kTakesSum, kFirstTakesSum}) plant(fn, {kGetStats});
    // The tunable limits the routines compare against. They are written once here and not by
    // blank(), so a test that changes one has to put it back itself.
    f.set_u32(kCommonData + 0x144, 3);
    for (u32 off = 0x148; off <= 0x15C; off += 4) f.set_u32(kCommonData + off, 1);
    f.set_u32(kCommonData + 0x168, 1);
    for (u32 off = 0x170; off <= 0x178; off += 4) f.set_u32(kCommonData + off, 2);
    // The smallest attack total that qualifies for bonus 89: a total of 10 passes, while 9 out of
    // 9 gives nothing although the share is 1.
    f.set_u32(kCommonData + 0xDC, 10);
    // The share one attack must reach for bonus 89. 3 of 10 is enough, 2 of 10 is not.
    f.set_f32(kCommonData + 0xD8, 0.3f);
  }
  // Returns to a situation that earns nothing in the end-state routine, so that whatever a case
  // changes is the cause of its bonuses. Call it before setting up a case, since it overwrites all
  // the answers below.
  void blank() {
    clear_stats();
    // Larger than any first-take sum used in the cases, so bonus 159 cannot appear by accident.
    count_a = 99;
    count_b = 0;
    rule1ec = 0;
    in_play = 1;
    // Motion 20 is none of the states that the cases show to earn a bonus.
    motion = 20;
    rule3d8 = 0;
    mode0f8 = 1;
    // Keeps the outcome bonuses off: the cases for 142, 143 and 144 all have to set this to 0
    // first.
    rule204 = 1;
    rule110 = 0;
    rule0ec = 5;
    dead = 0;
    appeal = parasol = flag9d8 = flag9f8 = 0;
    // Neither zero nor a number of equal digits, so neither 146 nor 145 is earned.
    damage = 50;
    rule0fc = 0;
  }
  u32 count_a = 99, count_b = 0, rule1ec = 0, in_play = 1, motion = 20, rule3d8 = 0, mode0f8 = 1, rule204 = 1,
      rule110 = 0, rule0ec = 5, dead = 0, appeal = 0, parasol = 0, flag9d8 = 0, flag9f8 = 0, damage = 50, rule0fc = 0;
};

using Step = EvaluatorCases<ItemStateBonuses>::Step;
using Case = EvaluatorCases<ItemStateBonuses>::Case;
// Builds a setter that writes one word at an address; all() joins several setters into one.
// Nothing is written until the case is applied to the fixture.
constexpr auto u = EvaluatorCases<ItemStateBonuses>::word;
constexpr auto all = EvaluatorCases<ItemStateBonuses>::all;

// Runs the table twice: first for the complete set of bonuses, where an unexpected id fails as
// much as a missing one, then once per expected id to tie it to its award step.
TEST_F(ItemStateBonuses, ItemsByClassAndGroup) {
  const std::vector<Case> cases{
      {"no item at all", [](ItemStateBonuses&) {}, {147}},
      {"no item, whatever the item system says",
       all({u(first_takes(3), 1),
            [](ItemStateBonuses& t) {
              // count_a now equals the first-take sum of 1, which would earn 159 if an item had
              // been taken. With no takes the result is still 147 alone, so the later questions do
              // not count.
              t.count_a = 1;
              t.count_b = 1;
            }}),
       {147}},
      {"only class 7", u(takes(7), 2), {179, 166, 181}},
      {"first takes as the item system counts",
       all({u(takes(3), 1), u(first_takes(3), 4), [](ItemStateBonuses& t) { t.count_a = 4; }}),
       {159, 166}},
      {"class 18 first taken as counted",
       all({u(takes(18), 1), u(first_takes(18), 5), [](ItemStateBonuses& t) { t.count_b = 5; }}),
       {160, 161}},
      {"class 18 first taken otherwise",
       all({u(takes(18), 1), u(first_takes(18), 4), [](ItemStateBonuses& t) { t.count_b = 5; }}),
       {161}},
      {"three classes of 6 to 38", all({u(takes(6), 1), u(takes(8), 1), u(takes(20), 1)}), {158}},
      {"classes 5 and 18 do not count", all({u(takes(5), 1), u(takes(18), 1), u(takes(20), 1)}), {}},
      {"group 1 only", u(takes(28), 1), {162}},
      {"group 2 only", u(takes(21), 1), {163}},
      {"group 3 only", u(takes(37), 1), {164}},
      {"group 5 only", u(takes(33), 1), {165}},
      {"group 6 only", u(takes(38), 1), {166}},
      {"group 7 only", u(takes(29), 1), {}},
      {"groups 1 and 2", all({u(takes(11), 1), u(takes(16), 1)}), {}},
      {"groups 5 and 6", all({u(takes(26), 1), u(takes(0), 1)}), {174}},
      {"groups 3 and 7", all({u(takes(8), 1), u(takes(10), 1)}), {}},
      {"classes 26 and 27", all({u(takes(26), 1), u(takes(27), 1)}), {165, 174}},
      {"exactly classes 10, 25 and 26", all({u(takes(10), 1), u(takes(25), 1), u(takes(26), 1)}), {175, 174, 158}},
      {"class 25 missing", all({u(takes(10), 1), u(takes(26), 1)}), {174}},
      {"class 9 twice", u(takes(9), 2), {188, 164}},
      {"class 8 twice", u(takes(8), 2), {189, 164}},
      {"item kind 183", all({u(takes(0), 1), u(kind_count(183), 1)}), {204, 166}},
      {"item kind 184", all({u(takes(0), 1), u(kind_count(184), 1)}), {205, 166}},
      {"item kind 185", all({u(takes(0), 1), u(kind_count(185), 1)}), {166}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    blank();
    c.set(*this);
    EXPECT_EQ(evaluate(kItems, kSlot), c.bonuses);
  }
  // Each bonus from its own award step: with the bonus table giving it a
  // counted kind, the run stops at that step's kind check.
  const auto steps =
      award_steps({147, 179, 159, 160, 158, 162, 163, 164, 161, 165, 166, 174, 175, 181, 188, 189, 204, 205});
  // A case may earn several bonuses, so it is set up afresh for each id. Every id in the table
  // must be listed in steps, since at() throws for an unknown one.
  for (const Case& c : cases)
    for (const u32 id : c.bonuses) {
      SCOPED_TRACE(fmt::format("{}: bonus {}", c.what, id));
      blank();
      c.set(*this);
      expect_kind_check(kItems, kSlot, id, steps.at(id));
    }
  // Looks at the most recent call of each count. This relies on the runs above having got past the
  // no-item exit, as the last cases do.
  for (const u32 fn : {kItemCountA, kItemCountB}) EXPECT_EQ(f.calls_to(fn).back().lr, site_return(kItems, fn)) << fn;
  expect_frame(kItemCountB, 64);
  // The two kind counts, kind 183 then 184, each from its own site (the
  // getter runs as it is; where it returns is watched).
  std::vector<testing::StubCall> kinds;
  // The hook keeps a reference to the local vector, so no run may follow once this test body has
  // ended.
  rt::add_hook(f.cpu(), kKindCountOf,
               rt::make_hook([&kinds](rt::Cpu& c) { kinds.push_back(testing::StubCall::of(c, kKindCountOf)); }));
  blank();
  f.set_u32(takes(0), 1);  // an item taken: the kind counts are asked
  evaluate(kItems, kSlot);
  // Has to be an ASSERT, because the loop below indexes both entries.
  ASSERT_EQ(kinds.size(), 2u);
  for (u32 i = 0; i < 2; ++i) {
    EXPECT_EQ(kinds[i].arg(3), kSlot);
    EXPECT_EQ(kinds[i].arg(4), 183 + i);
    EXPECT_EQ(kinds[i].lr, site_return(kItems, kKindCountOf, i));
  }
}

// The item system's count is asked before the slot's first takes are summed
// (whose statistics look-up is the first thing the sum does).
TEST_F(ItemStateBonuses, TheItemCountIsAskedBeforeTheFirstTakes) {
  blank();
  u(takes(3), 1)(*this);
  evaluate(kItems, kSlot);
  std::vector<u32> order;
  for (const auto& c : f.calls()) {
    // The sum has no stub of its own, so its start is recognised by its first inner call, which
    // returns four bytes past its entry.
    const bool sum_began = c.target == kGetStats && c.lr == kFirstTakesSum + 4;
    // Repeats of the same target in a row are folded into one entry. If the count were asked again
    // after the sum began, a third entry would appear and the comparison would fail.
    if ((c.target == kItemCountA || sum_began) && (order.empty() || order.back() != c.target))
      order.push_back(c.target);
  }
  EXPECT_EQ(order, (std::vector<u32>{kItemCountA, kGetStats}));
  // Each call of a callee called from several sites returns where its own site does.
  EXPECT_EQ(testing::return_offsets(f, 0x8003C340u, 0x8016F1B8u), (std::vector<u32>{204}));
}

TEST_F(ItemStateBonuses, TheStateAtTheEnd) {
  // Makes a setter for one answer field. The captures are by value, because the setter runs long
  // after this call has returned.
  auto set = [](u32 ItemStateBonuses::*field, u32 v) { return [=](ItemStateBonuses& t) { t.*field = v; }; };
  using T = ItemStateBonuses;
  // Motions 0 and 2 earn 140, and motion 4 earns 141, when either rule3d8 is set or mode0f8 is 0;
  // motion 3 earns neither. Motions 12 and 13 earn 137 unconditionally, apart from the match
  // checks. Death removes the later bonuses, such as the appeal, parasol and damage ones, but
  // leaves the state and outcome ones, which are decided before kIsDead is asked.
  const std::vector<Case> cases{
      {"a plain end", [](T&) {}, {}},
      {"state 0 in a single-player mode", all({set(&T::motion, 0), set(&T::rule3d8, 1)}), {140}},
      {"state 2 without the mode flag", all({set(&T::motion, 2), set(&T::mode0f8, 0)}), {140}},
      {"state 2 with it", set(&T::motion, 2), {}},
      {"state 3", all({set(&T::motion, 3), set(&T::mode0f8, 0)}), {}},
      {"state 4 in a single-player mode", all({set(&T::motion, 4), set(&T::rule3d8, 1)}), {141}},
      {"state 4 without the mode flag", all({set(&T::motion, 4), set(&T::mode0f8, 0)}), {141}},
      {"state 4", set(&T::motion, 4), {}},
      {"state 12", set(&T::motion, 12), {137}},
      {"state 13", set(&T::motion, 13), {137}},
      {"state 11", set(&T::motion, 11), {}},
      {"outcome 213", all({set(&T::rule204, 0), set(&T::rule0ec, 213)}), {144}},
      {"outcome 7", all({set(&T::rule204, 0), set(&T::rule0ec, 7)}), {142}},
      {"outcome 0", all({set(&T::rule204, 0), set(&T::rule0ec, 0)}), {143}},
      {"outcome 0 with the second rule", all({set(&T::rule204, 0), set(&T::rule110, 1), set(&T::rule0ec, 0)}), {}},
      {"the appeal", set(&T::appeal, 1), {139}},
      {"the magnifier latched", u(kS + 0xDD0, 0x01000000), {138}},
      {"the parasol", set(&T::parasol, 1), {167}},
      {"marked by another", u(stats_of(4) + 0xCAC, kSlot), {168}},
      {"marked by itself", u(kS + 0xCAC, kSlot), {168}},
      {"the two fighter flags", all({set(&T::flag9d8, 1), set(&T::flag9f8, 1)}), {169, 190}},
      {"dead: only the state and outcome",
       all({set(&T::dead, 1), set(&T::motion, 12), set(&T::rule204, 0), set(&T::rule0ec, 7), set(&T::appeal, 1),
            set(&T::parasol, 1), set(&T::damage, 0), u(kS + 0xDD0, 0x01000000)}),
       {137, 142}},
      {"not in play", all({set(&T::in_play, 0), set(&T::motion, 12), set(&T::damage, 0)}), {}},
      {"an unfinished match", all({set(&T::rule1ec, 1), set(&T::motion, 12), set(&T::damage, 0)}), {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    blank();
    c.set(*this);
    EXPECT_EQ(evaluate(kEndState, kSlot), c.bonuses);
  }
  // The damage digits.
  for (const auto& [d, bonuses] : std::vector<std::pair<i32, std::set<u32>>>{{0, {146}},
                                                                             {11, {145}},
                                                                             {44, {145}},
                                                                             {99, {145}},
                                                                             {100, {}},
                                                                             {101, {}},
                                                                             {110, {}},
                                                                             {111, {145}},
                                                                             {444, {145}},
                                                                             {999, {145}},
                                                                             {1000, {}},
                                                                             {5, {}},
                                                                             {10, {}},
                                                                             {-22, {145}},
                                                                             {-444, {145}},
                                                                             {-7, {}}}) {
    SCOPED_TRACE(d);
    blank();
    // Negative damage travels through the register as its bit pattern, -22 as 0xFFFFFFEA, and must
    // be taken as signed to earn 145 like 22 would. The table brackets the rule: two or three
    // equal digits count, single digits do not, and 101, 110 and 1000 are near misses.
    damage = u32(d);
    EXPECT_EQ(evaluate(kEndState, kSlot), bonuses);
  }
  // The rings are judged and reset in order, then the state is read.
  blank();
  // Remembers the length of the call log, so that since() and the loop below see only the run that
  // follows and not the many before it.
  mark = f.calls().size();
  evaluate(kEndState, kSlot);
  std::vector<u32> order;
  for (size_t i = mark; i < f.calls().size(); ++i) {
    const u32 t = f.calls()[i].target;
    // kInPlay is collected along with the ring routines because it is the first state question;
    // finding it last proves that the rings are settled before any state is read.
    if (t == kJudgeKoRing || t == kResetKoRing || t == kJudgeItemRing || t == kResetItemRing || t == kInPlay) {
      order.push_back(t);
      EXPECT_EQ(f.calls()[i].arg(3), kSlot);
    }
  }
  EXPECT_EQ(order, (std::vector<u32>{kJudgeKoRing, kResetKoRing, kJudgeItemRing, kResetItemRing, kInPlay}));
  // The motion query takes the entity, not the slot number, so the slot has to go through
  // kGetEntity first.
  EXPECT_EQ(since(kGetMotionId)[0].arg(3), gobj_of(kSlot));
  for (const u32 fn : {kJudgeKoRing, kResetKoRing, kJudgeItemRing, kResetItemRing, kInPlay, kGetMotionId, kIsDead,
                       kAppeal, kParasol, kFlag9D8, kFlag9F8, kGetDamage}) {
    // Exactly one call each, and the guard for the index below. The blank situation is needed
    // here: a dead fighter or one out of play would skip the later questions.
    ASSERT_EQ(since(fn).size(), 1u) << fn;
    EXPECT_EQ(since(fn)[0].lr, site_return(kEndState, fn)) << fn;
  }
  expect_frame(kGetDamage, 40);
  blank();
  // With this answer set the routine leaves before it touches the rings, so they are neither
  // judged nor reset.
  rule1ec = 1;
  mark = f.calls().size();
  evaluate(kEndState, kSlot);
  EXPECT_TRUE(since(kJudgeKoRing).empty());
  // Each call of a callee called from several sites returns where its own site does.
  EXPECT_EQ(testing::return_offsets(f, 0x8003CC84u, 0x8016B3D8u), (std::vector<u32>{44, 44, 44, 100, 100, 100}));
  // The same count for kMode0F8: the 16th and 26th calls, hence 64 and 104.
  EXPECT_EQ(testing::return_offsets(f, 0x8003CC84u, 0x801720F8u), (std::vector<u32>{64, 64, 104, 104}));
  // Each bonus from its own award step; bonus 140 has two, one per mode
  // question.
  const auto steps = award_steps({140, 140, 137, 141, 144, 142, 143, 139, 138, 167, 168, 169, 190, 146, 145});
  // Takes the step number separately from the id, because 140 can be granted at two different
  // steps.
  const auto stop_at = [&](const Case& c, u32 id, u32 k) {
    SCOPED_TRACE(fmt::format("{}: bonus {}", c.what, id));
    blank();
    c.set(*this);
    expect_kind_check(kEndState, kSlot, id, k);
  };
  for (const Case& c : cases)
    for (const u32 id : c.bonuses)
      if (steps.count(id)) stop_at(c, id, steps.at(id));
  // The text must match a case name exactly, since the search result is dereferenced directly.
  // Comparing as std::string compares the characters rather than the pointers.
  const auto named = [&](const char* what) {
    return *std::find_if(cases.begin(), cases.end(), [&](const Case& c) { return std::string(c.what) == what; });
  };
  // rule3d8 is set here, so 140 is granted at the first step, before the mode is asked.
  stop_at(named("state 0 in a single-player mode"), 140, 0);
  // rule3d8 stays 0 here, so the decision falls to mode0f8 and 140 is granted at the second step.
  stop_at(named("state 2 without the mode flag"), 140, 1);
}

TEST_F(ItemStateBonuses, Bonus89ForOneDominantAttack) {
  // The attack total is followed directly by one counter per attack id: id 5 is at 0x30 + 20 =
  // 0x44, id 99 at 0x1BC.
  const u32 total = kS + 0x2C;
  auto started = [](u32 k) { return kS + 0x30 + 4 * k; };
  const std::vector<Case> cases{
      {"a blank match", [](ItemStateBonuses&) {}, {}},
      {"a share at the limit", all({u(total, 10), u(started(5), 3)}), {89}},
      {"id 99 at the limit", all({u(total, 10), u(started(99), 3)}), {89}},
      {"a smaller share", all({u(total, 10), u(started(5), 2)}), {}},
      {"a third in single precision",
       all({u(total, 30), u(started(5), 10), u(kCommonData + 0xD8, std::bit_cast<u32>(1.0f / 3.0f))}),
       {89}},
      {"too few attacks", all({u(total, 9), u(started(5), 9)}), {}},
      {"in the other mode", all({u(total, 10), u(started(5), 3), [](ItemStateBonuses& t) { t.rule0fc = 1; }}), {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    blank();
    // One case raises the limit to a third, and blank() does not undo that, so the usual 0.3 is
    // restored before each case is applied.
    f.set_f32(kCommonData + 0xD8, 0.3f);
    c.set(*this);
    EXPECT_EQ(evaluate(kSingleAttack, kSlot), c.bonuses);
  }
  // Shows that the case of a third really tests rounding: 1.0f / 3.0f is slightly above one third,
  // so 10 / 30 reaches the limit only after being rounded to single precision itself.
  EXPECT_LT(10.0 / 30.0, f64(1.0f / 3.0f)) << "below the threshold in double precision";
  expect_frame(kRule0FC, 88);
  // The share is high enough for 89 each time, but one of the eleven bonuses is already set. The
  // result holds that bonus alone, since evaluate() also reports ids that were set beforehand.
  for (const u32 id : {0u, 5u, 21u, 23u, 24u, 33u, 34u, 36u, 148u, 149u, 150u}) {
    SCOPED_TRACE(id);
    blank();
    f.set_u32(total, 10);
    f.set_u32(started(5), 3);
    f.set_u32(bonus(kSlot, id), 1);
    EXPECT_EQ(evaluate(kSingleAttack, kSlot), std::set<u32>{id});
  }
  blank();
  f.set_u32(total, 10);
  f.set_u32(started(5), 3);
  // The counter-check: 22 lies between the listed 21 and 23 but is not one of the eleven, so 89 is
  // granted beside it.
  f.set_u32(bonus(kSlot, 22), 1);
  EXPECT_EQ(evaluate(kSingleAttack, kSlot), (std::set<u32>{22, 89}));
  blank();
  // With the usual minimum of 10 a total of 0 is turned away before the division. Lowering the
  // minimum to 0 lets the empty match through, and the zero divisor meets the assert.
  f.set_u32(kCommonData + 0xDC, 0);
  expect_divide_assert(kSingleAttack, kSlot, 0);
  // blank() leaves this limit alone, so it is put back by hand for the cases below.
  f.set_u32(kCommonData + 0xDC, 10);
  // The one award step's kind check.
  for (const Case& c : cases)
    if (c.bonuses.count(89)) {
      SCOPED_TRACE(c.what);
      blank();
      f.set_f32(kCommonData + 0xD8, 0.3f);
      c.set(*this);
      // Step 0, because this routine has only one award step.
      expect_kind_check(kSingleAttack, kSlot, 89, 0);
    }
}

TEST_F(ItemStateBonuses, AwardsCheckTheSlotAndTheBonusKind) {
  blank();
  // An empty item record leads straight to the first award step, so no statistics need to be set.
  expect_award_asserts(kItems, kSlot, 0);  // bonus 147
  motion = 12;
  // Steps count from 0 and the first two belong to 140, so 137 is step 2. The motion stub answers
  // 12 whichever fighter is asked about.
  expect_award_asserts(kEndState, kSlot, 2);  // bonus 137
  // 5 of 10 is a share of 0.5, well above the limit of 0.3.
  f.set_u32(kS + 0x2C, 10);
  f.set_u32(kS + 0x30 + 4 * 5, 5);
  // Slot 6 gets the same figures, so that a run for that slot also gets as far as the award
  // instead of stopping at the minimum total.
  f.set_u32(stats_of(6) + 0x2C, 10);
  f.set_u32(stats_of(6) + 0x30 + 4 * 5, 5);
  expect_award_asserts(kSingleAttack, kSlot, 0);  // bonus 89
}

}  // namespace
}  // namespace korv::game::sub23c
