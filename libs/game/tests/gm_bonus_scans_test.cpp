// The bonus decision scans and points: the achieved test of each scan (the
// categories asked first, the evaluator chosen by the entry's signed id and
// handed the index), the visiting order and bounds of each scan, the texts
// set up to a maximum, the total through the points function, and the points
// of one decision: ranking of the present players, rank-dependent doubling
// and halving, the per-tenth rule and the multiplied types with their sites.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <map>
#include <set>
#include <vector>

#include "gm_bonus_fixture.h"

namespace korv::game::gm_bonus_scans_test {
namespace {

using gm_bonus_testing::Bonus;
using gm_bonus_testing::kRecord;
using gm_bonus_testing::player_entry;

// Functions that the scans call and that are stubbed here, except kText, whose own code is planted
// so that the text lookup really runs.
constexpr u32 kCategories = 0x8016F180, kText = 0x8016F208, kEvaluate = 0x801701C0, kCounter = 0x80039418,
              kWorkOut = 0x80039450, kIsUs = 0x8000ADD4, kSetText = 0x803A6368;
// The functions under test. Their addresses also serve to look up call sites, which the tests
// compare with the link register of each recorded call.
constexpr u32 kTexts = 0x8016F39C, kFind = 0x8016F548, kNext = 0x8016F740, kPrevious = 0x8016F870,
              kCount = 0x8016F9A8, kPoints = 0x8016FAD4, kTotal = 0x8016FFD4, kOne = 0x80170110,
              kWorkOutAll = 0x8016F344;
constexpr u32 kTextObjects = 0x80A40000;
constexpr u32 kQ = 3;

// Ids that differ from their index: the scans pass the index on.
i16 id_of(u32 n) {
  // The id is compared as signed with 214: above it the evaluator is called, otherwise the
  // counter. Index 250 has id -1, which an unsigned compare would send to the evaluator.
  switch (n) {
    case 10: return 300;   // evaluated, although 10 is a counted index
    case 221: return 3;    // counted, although 221 is an evaluated index
    case 250: return -1;   // signed: counted
    default: return i16(n);
  }
}
// The categories the stand-in answers for an index; mask 0x30 takes the
// indexes that are neither multiples of 7 nor of 11.
u32 categories_of(u32 n) { return n % 7 == 0 ? 0x41 : n % 11 == 0 ? 0x0C : 0x10; }

// Fixture for the scans: a full table of 257 entries plus stubs that answer from the achieved set.
// That set holds indexes, not ids, because the scans hand the index to the evaluators.
struct Scans : Bonus {
  std::set<u32> achieved;  // indexes whose evaluator answers nonzero
  explicit Scans(std::set<u32> a) : achieved(std::move(a)) {
    // Each text number is its index plus 2, so a text tells which entry it came from. Index 221
    // repeats the id of entry 3, and a lookup of id 3 is expected to stop at the earlier one, with
    // text 5.
    for (u32 n = 0; n < 257; ++n) entry(n, u16(id_of(n)), u16(n + 2));
    entry(30, 30, 222);
    // The closing entry, directly behind index 256.
    entry(257, 666, 0);
    stub(kCategories, [](rt::Cpu& c) { return categories_of(c.regs.gpr[3]); });
    // The nonzero answers have an empty low byte here, and an empty low halfword for the counter
    // below, so code that tests only part of the register would take an achieved decision for a
    // missed one.
    stub(kEvaluate, [this](rt::Cpu& c) { return achieved.count(c.regs.gpr[5]) ? 0x100u : 0u; });
    stub(kCounter, [this](rt::Cpu& c) { return achieved.count(c.regs.gpr[4]) ? 0x10000u : 0u; });
    answer(kIsUs, 0x80000000);  // the US setting: any nonzero answer
    stub(kSetText);
    // The array holds pointers to text objects, each with a recognisable value, so a test can tell
    // the loaded pointer from the address of its slot.
    for (u32 k = 0; k < 8; ++k) f.set_u32(kTextObjects + 4 * k, 0x80B00000 + 0x100 * k);
    plant(kText, {{kIsUs, 1}});
  }
  // The achieved test as the Part gives it.
  bool in_scan(u32 n, u32 mask) const { return (categories_of(n) & mask) != 0; }
  // Takes an index. An achieved index outside the mask does not count, since its evaluator is
  // never asked.
  bool achieved_in(u32 n, u32 mask) const { return in_scan(n, mask) && achieved.count(n); }

  // The calls one visit of n makes: the categories, then the evaluator.
  void expect_visits(const std::vector<u32>& visits, u32 mask, u32 fn) {
    // Builds the expected and the recorded calls as text and compares them in order, so an
    // evaluator asked before the categories, or for an index outside the mask, fails as surely as
    // a wrong argument.
    std::vector<std::string> want, got;
    for (const u32 n : visits) {
      want.push_back(fmt::format("categories({})", n));
      if (!in_scan(n, mask)) continue;
      // The choice goes by id but the argument is the index: index 10 has id 300 and must show up
      // as evaluate with 10, index 221 has id 3 and must show up as counter with 221.
      if (id_of(n) > 214)
        want.push_back(fmt::format("evaluate({:#x}, {}, {})", kRecord, kQ, n));
      else
        want.push_back(fmt::format("counter({}, {})", kQ, n));
    }
    for (const auto& c : f.calls()) {
      if (c.target == kCategories) got.push_back(fmt::format("categories({})", c.arg(3)));
      if (c.target == kEvaluate) got.push_back(fmt::format("evaluate({:#x}, {}, {})", c.arg(3), c.arg(4), c.arg(5)));
      if (c.target == kCounter) got.push_back(fmt::format("counter({}, {})", c.arg(3), c.arg(4)));
    }
    EXPECT_EQ(got, want) << fmt::format("{:#x}", fn);
  }
};

std::vector<u32> up(u32 from, u32 to) {
  std::vector<u32> v;
  // Both ends are included, and the list is empty when from lies above to.
  for (u32 n = from; n <= to; ++n) v.push_back(n);
  return v;
}
std::vector<u32> down(u32 from) {
  std::vector<u32> v;
  // The counter is signed so that the loop can end below 0; an unsigned one would wrap and never
  // stop.
  for (i32 n = i32(from); n >= 0; --n) v.push_back(u32(n));
  return v;
}

struct ScanCase {
  const char* what;
  std::set<u32> achieved;
  u32 start;  // r-register value; its low halfword is the start
};

// The starts surround each scan's bounds. 0x12340005 must act as 5, and 0x8000 must be refused as
// a large number, where a signed halfword would make it negative. For start 257 only the previous
// scan has work: it begins at 256 and finds it.
const ScanCase kScanCases[] = {
    {"none achieved", {}, 5},
    {"one above start", {40}, 0x12340005},
    {"one below start only", {2, 3}, 5},
    {"not in the scan", {14, 22}, 0},  // 14 and 22 have other categories
    {"evaluated by id", {10, 221, 250}, 0},
    {"start 255", {100, 256}, 255},
    {"start 256", {256}, 256},
    {"start 257", {256, 1}, 257},
    {"start 0x8000", {1, 2}, 0x8000},
    {"start 0", {0, 256}, 0},
};

// The visiting order of each scan, and its result, from the Part's loops.
struct Expect {
  std::vector<u32> visits;
  u32 result;
};
Expect find_model(const Scans& s, u32 start, u32 mask) {
  // Starts out as failure; a hit stores the index and returns at once, so later indexes are not
  // visited.
  Expect e{{}, 0xFFFFFFFF};
  if (start > 256) return e;
  for (const u32 n : up(start, 256)) {
    e.visits.push_back(n);
    if (s.achieved_in(n, mask)) return e.result = n, e;
  }
  // The second pass starts again at 256, not just below start, so the upper indexes are visited
  // twice. With start 5 and {2, 3} achieved it comes down to 3 and returns that, the highest one
  // below start.
  for (const u32 n : down(256)) {
    e.visits.push_back(n);
    if (s.achieved_in(n, mask)) return e.result = n, e;
  }
  return e;
}
Expect next_model(const Scans& s, u32 start, u32 mask) {
  Expect e{{}, 0xFFFFFFFF};
  if (start > 255) return e;
  // Start itself is excluded, so 255 is the last useful start and visits 256 alone.
  for (const u32 n : up(start + 1, 256)) {
    e.visits.push_back(n);
    if (s.achieved_in(n, mask)) return e.result = n, e;
  }
  return e;
}
Expect previous_model(const Scans& s, u32 start, u32 mask) {
  Expect e{{}, 0xFFFFFFFF};
  // 0 has nothing below it, while 257 is still valid because the first index visited is start - 1.
  if (start == 0 || start > 257) return e;
  for (const u32 n : down(start - 1)) {
    e.visits.push_back(n);
    if (s.achieved_in(n, mask)) return e.result = n, e;
  }
  return e;
}
Expect count_model(const Scans& s, u32 start, u32 mask) {
  Expect e{{}, 0xFFFFFFFF};
  if (start > 256) return e;
  // Set only after the range check, so a count of 0 stays distinct from the 0xFFFFFFFF of a start
  // out of range.
  e.result = 0;
  for (const u32 n : up(start, 256)) {
    e.visits.push_back(n);
    e.result += s.achieved_in(n, mask);
  }
  return e;
}

TEST(GmBonusScans, FindNextPreviousAndCountVisitInTheirOrder) {
  const struct {
    u32 fn;
    Expect (*model)(const Scans&, u32, u32);
  } scans[] = {{kFind, find_model}, {kNext, next_model}, {kPrevious, previous_model}, {kCount, count_model}};
  for (const auto& sc : scans) {
    for (const ScanCase& c : kScanCases) {
      SCOPED_TRACE(fmt::format("{:#x} {}", sc.fn, c.what));
      Scans s(c.achieved);
      // Each pair names a callee and the number of places in the function that call it; site later
      // picks one of them by position.
      s.plant(sc.fn, {{kCategories, 2}, {kEvaluate, 2}, {kCounter, 2}});
      const u32 start = c.start & 0xFFFF;
      const Expect e = sc.model(s, start, 0x30);
      // The extra bits of 0xA30 occur in none of the answered categories, so it selects the same
      // indexes as 0x30. The 0x7700 above the player number must be dropped, as the expected calls
      // carry plain 3.
      EXPECT_EQ(s.run(sc.fn, {kRecord, c.start, 0xA30, 0x7700 | kQ}), e.result);
      s.expect_visits(e.visits, 0x30, sc.fn);
      // The stack pointer must be back at its starting value after the call.
      EXPECT_EQ(s.cpu().regs.gpr[1], testing::kStackTop);
    }
  }
}

TEST(GmBonusScans, TheFindScansTwoLoopsFromTheirOwnSites) {
  // Nothing at or above 5: the first loop visits 5..256, the second 256..3.
  Scans s({3});
  s.plant(kFind, {{kCategories, 2}, {kEvaluate, 2}, {kCounter, 2}});
  EXPECT_EQ(s.run(kFind, {kRecord, 5, 0x30, kQ}), 3u);
  u32 visits = 0;
  for (const auto& c : s.f.calls()) {
    if (c.target == kCategories) ++visits;
    // The categories call opens a visit and is counted first, so the evaluator call after it falls
    // in the same loop. 5..256 makes 252 visits; from the 253rd on the calls belong to the
    // downward loop.
    const u32 loop = visits <= 252 ? 0 : 1;
    EXPECT_EQ(c.lr, s.site(kFind, c.target, loop)) << fmt::format("{:#x} visit {}", c.target, visits);
    EXPECT_EQ(c.sp, testing::kStackTop - 64);
  }
  // 252 upward visits and 256 - 3 + 1 = 254 downward ones.
  EXPECT_EQ(visits, 252u + 254u);
}

TEST(GmBonusScans, TextsAreSetUpToTheMaximum) {
  // The maximum counts as a byte, so 0x100 acts as 0 and sets no bound. The text is looked up by
  // using the index as an id: index 10 is achieved, but its entry has id 300 and no entry has id
  // 10, so text 0 is set and still counted. Text 222 comes out as 258.
  const struct {
    const char* what;
    std::set<u32> achieved;
    u32 max, start;
    std::vector<u32> texts;  // r4 of each text call
    u32 result;
  } cases[] = {
      {"two of five", {3, 40, 41, 60, 80}, 2, 0, {5, 42}, 2},
      {"maximum 0 never stops", {3, 40, 41}, 0x100, 0, {5, 42, 43}, 3},
      {"the text exception", {30, 41}, 5, 0, {258, 43}, 2},
      {"an index whose id no entry has", {10}, 5, 0, {0}, 1},
      {"an index whose id is another's", {221}, 5, 0, {0}, 1},
      {"start above the end", {40}, 5, 257, {}, 0xFFFFFFFF},
      {"start 256", {256}, 5, 256, {256}, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Scans s(c.achieved);
    // Index 256 would otherwise have text 258, the very number that text 222 turns into.
    s.entry(256, 256, 256);
    s.plant(kTexts, {{kCategories, 1}, {kEvaluate, 1}, {kCounter, 1}, {kSetText, 1}, {kIsUs, 1}, {kText, 1}});
    EXPECT_EQ(s.run(kTexts, {kTextObjects, kRecord, c.max, c.start, 0x30, kQ}), c.result);
    const auto sets = s.f.calls_to(kSetText);
    ASSERT_EQ(sets.size(), c.texts.size());
    for (u32 k = 0; k < sets.size(); ++k) {
      // Objects are used up one after another, by the number of texts set so far and not by
      // decision index.
      EXPECT_EQ(sets[k].arg(3), 0x80B00000 + 0x100 * k) << k;
      EXPECT_EQ(sets[k].arg(4), c.texts[k]) << k;
      EXPECT_EQ(sets[k].lr, s.site(kTexts, kSetText));
      EXPECT_EQ(sets[k].sp, testing::kStackTop - 80);
    }
  }
}

TEST(GmBonusScans, OneDecisionByEntryPassesTheIdOnAndItsCounterUnchanged) {
  // Unlike the scans, this function passes on the id of the entry, sign-extended: index 250 asks
  // for 0xFFFFFFFF. The categories are asked for the id as well.
  const struct {
    u32 index, mask;
    u32 target;  // 0: no evaluator call
    u32 id;
  } rows[] = {
      {10, 0x10, kEvaluate, 300},   // id 300 evaluated
      {221, 0x10, kCounter, 3},     // id 3 counted; categories asked for 3
      {250, 0x10, kCounter, 0xFFFFFFFF},
      {14, 0x10, 0, 14},            // categories 0x41 miss the mask
      {14, 0x01000001, kCounter, 14},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.index);
    Scans s({});
    // Answers other than 0 and 1, so a result reduced to a yes or no would show.
    s.stub(kEvaluate, [](rt::Cpu&) { return 0xFFFFFFFEu; });
    s.stub(kCounter, [](rt::Cpu&) { return 7u; });
    s.plant(kOne, {{kCategories, 1}, {kEvaluate, 1}, {kCounter, 1}});
    const u32 got = s.run(kOne, {kRecord, r.index, r.mask, 0x1200 | kQ});
    const auto cats = s.f.calls_to(kCategories);
    ASSERT_EQ(cats.size(), 1u);
    EXPECT_EQ(cats[0].arg(3), r.id);
    if (r.target == 0) {
      EXPECT_EQ(got, 0u);
      // When the mask misses, the categories call is the only one made.
      EXPECT_EQ(s.f.calls().size(), 1u);
      continue;
    }
    const auto c = s.f.calls_to(r.target);
    ASSERT_EQ(c.size(), 1u);
    EXPECT_EQ(s.f.calls().size(), 2u);
    if (r.target == kEvaluate) {
      EXPECT_EQ(got, 0xFFFFFFFEu);
      EXPECT_EQ(c[0].arg(3), kRecord);
      EXPECT_EQ(c[0].arg(4), kQ);
      EXPECT_EQ(c[0].arg(5), r.id);
    } else {
      EXPECT_EQ(got, 7u);
      EXPECT_EQ(c[0].arg(3), kQ);
      EXPECT_EQ(c[0].arg(4), r.id);
    }
    EXPECT_EQ(c[0].lr, s.site(kOne, r.target));
    EXPECT_EQ(c[0].sp, testing::kStackTop - 8);
  }
}

// The points stand-in answers n + 0x7FFFFFF0 for index n: the sum wraps.
TEST(GmBonusScans, TotalAddsThePointsOfEveryAchievedDecision) {
  // Index 14 is achieved but has categories 0x41, so five decisions count: their indexes add up to
  // 530 and the sum is 5 * 0x7FFFFFF0 + 530, which wraps to 0x800001C2.
  Scans s({3, 10, 40, 221, 256, 14});
  s.stub(kPoints, [](rt::Cpu& c) { return c.regs.gpr[4] + 0x7FFFFFF0u; });
  s.plant(kTotal, {{kCategories, 1}, {kEvaluate, 1}, {kCounter, 1}, {kPoints, 1}});
  u32 want = 0;
  std::vector<u32> ns;
  for (u32 n = 0; n < 257; ++n)
    if (s.achieved_in(n, 0x30)) want += n + 0x7FFFFFF0u, ns.push_back(n);
  EXPECT_EQ(s.run(kTotal, {kRecord, 0x30, 0x500 | kQ}), want);
  const auto pts = s.f.calls_to(kPoints);
  ASSERT_EQ(pts.size(), ns.size());
  for (u32 k = 0; k < pts.size(); ++k) {
    EXPECT_EQ(pts[k].arg(3), kRecord);
    EXPECT_EQ(pts[k].arg(4), ns[k]);
    // The category mask is handed on as the flags of the points function, and the player number
    // arrives without its upper byte.
    EXPECT_EQ(pts[k].arg(5), 0x30u);
    EXPECT_EQ(pts[k].arg(6), kQ);
    EXPECT_EQ(pts[k].lr, s.site(kTotal, kPoints));
    EXPECT_EQ(pts[k].sp, testing::kStackTop - 72);
  }
  // The total never stops early: all 257 indexes are visited in rising order.
  s.expect_visits(up(0, 256), 0x30, kTotal);
}

TEST(GmBonusScans, WorkOutAsksForThePresentPlayersZeroToThree) {
  Scans s({});
  // Slot 1 is absent; slots 4 and 5 are present but lie beyond the four that are asked for, which
  // leaves 0, 2 and 3.
  const u8 types[] = {0, 3, 2, 1, 0, 0};
  for (u32 i = 0; i < 6; ++i) s.f.set_u8(player_entry(i), types[i]);
  s.stub(kWorkOut);
  s.plant(kWorkOutAll, {{kWorkOut, 1}});
  s.run(kWorkOutAll, {kRecord});
  const auto calls = s.f.calls_to(kWorkOut);
  ASSERT_EQ(calls.size(), 3u);
  const u32 want[] = {0, 2, 3};
  for (u32 k = 0; k < 3; ++k) {
    EXPECT_EQ(calls[k].arg(3), want[k]);
    EXPECT_EQ(calls[k].lr, s.site(kWorkOutAll, kWorkOut));
    EXPECT_EQ(calls[k].sp, testing::kStackTop - 24);
  }
}

// Players of the points tests: score = KOs + self-destructs + factor x
// self-destructs - falls; slot 1 is absent with a score that would lead.
struct Player {
  u8 type;
  u16 self_destructs;
  u32 kos, falls;
};
const Player kPlayers[] = {
    {0, 0, 7, 2},    // 5: standing 1
    {3, 0, 100, 0},  // absent
    {1, 2, 9, 0},    // 9 + 2 - 4 = 7: standing 0
    {0, 1, 4, 1},    // 4 + 1 - 2 - 1 = 2: standing 3
    {2, 0, 0, 1},    // -1: standing 4, the worst (a signed compare)
    {0, 0, 5, 0},    // 5: standing 1
};
// Scores at factor -2. The 0 of slot 1 is a filler that is never compared, because no score may be
// written for an absent slot.
const i32 kScores[] = {5, 0, 7, 2, -1, 5};

// Fixture for the points function: the match above and one entry for each rule. The function has
// two counter calls, site 0 for the per-tenth rule and site 1 for the multiplied types.
struct Points : Bonus {
  Points() {
    entry(0, 227, 40, 0, 1, 0);
    entry(1, 228, 41, 0, 1, 0);
    entry(2, 229, 42, 0, 1, 0);
    entry(3, 100, 43, 0, 1, 0);
    entry(4, 50, 44, 0, 0, 0x02);
    entry(5, 51, 45, 0, 0, 0x01);
    entry(6, 52, 46, 0, 1, 0x03);
    entry(7, 53, 222, 0, 0, 0);
    entry(8, 666, 0, 0xFF, 0xFF, 0xFF);
    f.set_u8(kRecord + 0x0C, 0xFE);  // factor -2
    for (u32 i = 0; i < 6; ++i) {
      const u32 p = player_entry(i);
      f.set_u8(p, kPlayers[i].type);
      f.set_u16(p + 0x0A, kPlayers[i].self_destructs);
      f.set_u32(p + 0x20, kPlayers[i].kos);
      f.set_u32(p + 0x24, kPlayers[i].falls);
    }
    // A fixed count of 3 makes the order of operations visible: 25 points per tenth give 25 / 10 *
    // 3 = 6, where multiplying first would give 7.
    stub(kCounter, [](rt::Cpu&) { return 3u; });
    answer(kIsUs, 2);  // any nonzero answer is the US setting
    plant(kPoints, {{kCounter, 2}, {kIsUs, 1}});
  }
  void points(u32 text, i32 value) { f.set_u32(0x803D5640 + 4 * text, u32(value)); }
};

TEST(GmBonusScans, PointsOfOneDecision) {
  // For id 50 the best rank doubles, the worst halves and any other leaves the value to the later
  // rules. For id 52 in the middle the per-tenth rule then decides and the multiplication is not
  // applied on top: 6, not 18. Ids 227 to 229 take their factor from the record: slot 2 has no
  // falls and two self-destructs, so 228 gives -2 * 10.
  const struct {
    const char* what;
    u32 id, flags, q, text;
    i32 pts;
    u32 result;
    i32 counter_site;  // -1: no counter call
  } cases[] = {
      {"rank-dependent, best", 50, 2, 2, 44, 7, 14, -1},
      {"rank-dependent, worst halves toward zero", 50, 2, 4, 44, 7, 3, -1},
      {"rank-dependent, worst, negative", 50, 2, 4, 44, -7, u32(-3), -1},
      {"rank-dependent, middle goes on", 50, 2, 0, 44, 7, 7, -1},
      {"rank-dependent, an absent slot keeps standing 0", 50, 2, 1, 44, 7, 14, -1},
      {"rank-dependent without the flag", 50, 0xFFFFFFF9, 2, 44, 7, 7, -1},
      {"per tenth", 51, 4, 0, 45, 25, 6, 0},
      {"per tenth, negative", 51, 4, 0, 45, -25, u32(-6), 0},
      {"per tenth without the flag", 51, 2, 0, 45, 25, 25, -1},
      {"both, middle: per tenth", 52, 6, 0, 46, 25, 6, 0},
      {"both, best: doubled", 52, 6, 2, 46, 25, 50, -1},
      {"multiplied by the counter", 52, 0, 0, 46, 25, 75, 1},
      {"multiplied by the counter, other id", 100, 0, 5, 43, -9, u32(-27), 1},
      {"KOs, wrapping", 227, 0, 3, 40, 0x40000001, 4, -1},
      {"falls - self-destructs", 228, 0, 2, 41, 10, u32(-20), -1},
      {"falls - self-destructs, one fall", 228, 0, 4, 41, 10, 10, -1},
      {"self-destructs", 229, 0, 2, 42, 11, 22, -1},
      {"text 222 takes no exception", 53, 0, 0, 222, 13, 13, -1},
      {"no entry", 999, 6, 0, 0, 0, 0xFFFFFFFF, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Points s;
    s.points(c.text, c.pts);
    s.points(256, 0x5151);  // where the text exception would lead
    // The player number is read as a byte, so the added 0x100 must have no effect.
    EXPECT_EQ(s.run(kPoints, {kRecord, c.id, c.flags, 0x100 | c.q}), c.result);
    EXPECT_TRUE(s.f.calls_to(kIsUs).empty());
    const auto counters = s.f.calls_to(kCounter);
    if (c.counter_site < 0) {
      EXPECT_TRUE(counters.empty());
    } else {
      ASSERT_EQ(counters.size(), 1u);
      EXPECT_EQ(counters[0].arg(3), c.q);
      EXPECT_EQ(counters[0].arg(4), c.id);
      EXPECT_EQ(counters[0].lr, s.site(kPoints, kCounter, u32(c.counter_site)));
      EXPECT_EQ(counters[0].sp, testing::kStackTop - 80);
    }
    // An unknown id returns before any call, so there is no frame to look at.
    if (c.id == 999) {
      EXPECT_TRUE(s.f.calls().empty());
      continue;
    }
    // The scores of the present players in the frame, nothing for slot 1.
    const u32 sp = testing::kStackTop - 80;
    // Keyed by slot, so repeated stores to one slot count once and a store for the absent slot 1
    // would appear as an extra key.
    std::map<u32, u32> words;
    for (const auto& e : s.log)
      if (e.addr >= sp + 0x18 && e.addr < sp + 0x30 && e.data.size() == 4)
        words[(e.addr - sp - 0x18) / 4] = s.u32_at(e.addr);
    EXPECT_EQ(words.size(), 5u);
    EXPECT_EQ(words.count(1), 0u);
    for (const auto& [i, v] : words) EXPECT_EQ(v, u32(kScores[i])) << i;
    gm_bonus_testing::expect_zero_fill_then_byte(s.log, sp + 0x30);
    // A standing is the number of present players with a strictly higher score, so the two fives
    // share 1 and the next player gets 3. The absent slot keeps the 0 from the zero fill, which is
    // why it is treated as best.
    const u8 standings[] = {1, 0, 0, 3, 4, 1};
    for (u32 i = 0; i < 6; ++i) EXPECT_EQ(s.u8_at(sp + 0x30 + i), standings[i]) << i;
    // The byte behind the six standings holds the highest one, which marks the worst player.
    EXPECT_EQ(s.u8_at(sp + 0x36), 4u);
  }
}

TEST(GmBonusScans, AllTiedMakesTheBestAlsoTheWorst) {
  Points s;
  for (u32 i = 0; i < 6; ++i) {
    s.f.set_u8(player_entry(i), i == 4 ? 3 : 0);
    s.f.set_u16(player_entry(i) + 0x0A, 0);
    s.f.set_u32(player_entry(i) + 0x20, 3);
    s.f.set_u32(player_entry(i) + 0x24, 1);
  }
  s.points(44, 9);
  // All standings are 0, so the highest is 0 too and player 5 is both best and worst. The doubling
  // is decided first: 9 gives 18, not the 4 of a halving.
  EXPECT_EQ(s.run(kPoints, {kRecord, 50, 2, 5}), 18u);
}

}  // namespace
}  // namespace korv::game::gm_bonus_scans_test
