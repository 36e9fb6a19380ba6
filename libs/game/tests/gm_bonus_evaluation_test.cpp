// The evaluation of one bonus decision for one player: the preamble (frame
// clear, switch, null record, ranking here or the stored standings), every
// rule kind as rows of a table (sole places, kept flags, dominance and sole
// most of a statistic with signed and unsigned compares and the lists'
// initial values for absent players, the match flag bits, the ratio and
// lowest-value rules, the counts against their limits), the calls each rule
// makes with their arguments and sites, and the companion functions.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <array>
#include <bit>
#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "gm_bonus_fixture.h"

namespace korv::game::gm_bonus_evaluation_test {
namespace {

using gm_bonus_testing::Bonus;
using gm_bonus_testing::kEvalSwitch;
using gm_bonus_testing::kListInit;
using gm_bonus_testing::kPlaceFlags;
using gm_bonus_testing::kRecord;
using gm_bonus_testing::kStoredStandings;
using gm_bonus_testing::kStoredWorst;
using gm_bonus_testing::player_entry;
using Names = std::vector<std::string>;

// The ports under test, which run as real code. kEvaluate is the subject of most tests, and
// kOnePMode and kClearFlags get runs of their own in CompanionFunctions.
constexpr u32 kEvaluate = 0x801701C0, kOnePMode = 0x80171A88, kClearFlags = 0x80171AD4, kFirstFlag = 0x80171B00,
              kLastFlag = 0x80171B2C, kCopyStandings = 0x80171B64;
constexpr u32 kCounted = 0x8016F160, kLimits = 0x80038914, kRatio = 0x800407C8, kLow = 0x80040870,
              kBig = 0x80040894, kSmall = 0x800408B8, kMatchValue = 0x800408DC, kIs1P = 0x8016B41C,
              kModeValue = 0x8017E0E4, kMemzero = 0x8000C160;
constexpr u32 kLimitRecord = 0x80A50000;
// The stack pointer while the outer evaluation runs. Its frame takes 240 bytes, so a nested
// evaluation sits a further 240 below, and the working arrays are checked at offsets from here.
constexpr u32 kFrame = testing::kStackTop - 240;

// Host-side image of the entry fields the rules read, written to guest memory by write_record.
// Rows also fill it positionally, as type, flag03, rank, sd, kos, falls, stat40, so reordering the
// members would silently change those rows.
struct Stats {
  u8 type = 0, flag03 = 0, rank = 0;
  u16 sd = 0;
  u32 kos = 0, falls = 0, stat40 = 0;
};

struct Eval : Bonus {
  std::array<Stats, 6> p{};
  // Answers per player slot, handed over in f1 as doubles. The width matters to the 249 rows: 0.1
  // has no exact single-precision form and its row expects 0, while 0.5 is exact and its row
  // expects 1.
  std::array<f64, 6> ratio{}, low{};
  std::array<u32, 6> big{}, small{};
  // Answers of kMatchValue in call order, the last one repeating. It must not be empty, since the
  // clamp uses size() - 1.
  std::vector<u32> match_values{0};
  u32 one_p = 0, counted = 0;

  Eval() {
    // Type 3 marks an absent player. Slots 4 and 5 start absent, so a row is a four-player match
    // unless it changes a type.
    p[4].type = 3;
    p[5].type = 3;
    watch(kEvaluate);
    watch(kFirstFlag);
    watch(kLastFlag);
    watch(kCopyStandings);
    stub(kOnePMode, [this](rt::Cpu&) { return one_p; });
    stub(kCounted, [this](rt::Cpu&) { return counted; });
    answer(kLimits, kLimitRecord);
    // r3 holds the player slot. at() throws on a slot above 5, so a wrong argument can't pass
    // unnoticed.
    stub_f1(kRatio, [this](rt::Cpu& c) { return ratio.at(c.regs.gpr[3]); });
    stub_f1(kLow, [this](rt::Cpu& c) { return low.at(c.regs.gpr[3]); });
    stub(kBig, [this](rt::Cpu& c) { return big.at(c.regs.gpr[3]); });
    stub(kSmall, [this](rt::Cpu& c) { return small.at(c.regs.gpr[3]); });
    auto n = std::make_shared<std::size_t>(0);
    stub(kMatchValue, [this, n](rt::Cpu&) { return match_values[std::min((*n)++, match_values.size() - 1)]; });
    // Lays out the call words whose return addresses the port's calls are matched with. The number
    // after # in an expected call is the index among the words for that same target, so changing a
    // count here changes which sites exist.
    plant(kEvaluate, {{kEvaluate, 6},
                      {kOnePMode, 3},
                      {kFirstFlag, 2},
                      {kLastFlag, 2},
                      {kCopyStandings, 1},
                      {kCounted, 1},
                      {kLimits, 2},
                      {kRatio, 2},
                      {kLow, 3},
                      {kBig, 3},
                      {kSmall, 5},
                      {kMatchValue, 2}});
    // Both limits are 10. Rule 254 needs a count below its limit (9 passes, 10 fails) and rule 255
    // one above it (11 passes, 10 fails).
    f.set_u32(kLimitRecord + 0x13C, 10);
    f.set_u32(kLimitRecord + 0x140, 10);
    // The lists' initial values: absent players keep them.
    for (u32 k = 0; k < 7; ++k)
      for (u32 i = 0; i < 4; ++i) f.set_u32(kListInit + 0x10 * k + 4 * i, 0);
  }
  // Sets the four starting words of list k, one per player slot, with lists 0x10 bytes apart. The
  // rows use list 0 for rule 219, 4 for 249, 5 for 254 and 6 for 255.
  void init_list(u32 k, std::array<u32, 4> v) {
    for (u32 i = 0; i < 4; ++i) f.set_u32(kListInit + 0x10 * k + 4 * i, v[i]);
  }
  // Fills slots 0 to 3; slots 4 and 5 keep their own value.
  void kos(std::array<u32, 4> v) {
    for (u32 i = 0; i < 4; ++i) p[i].kos = v[i];
  }
  // Copies all six entries into the record. The last one ends at 0x58 + 6 * 0xA8 = 0x448, exactly
  // where the match flag bytes begin, so header and flag bytes that a test sets directly survive
  // this.
  void write_record() {
    for (u32 i = 0; i < 6; ++i) {
      const u32 e = player_entry(i);
      f.set_u8(e, p[i].type);
      f.set_u8(e + 0x03, p[i].flag03);
      f.set_u8(e + 0x05, p[i].rank);
      f.set_u16(e + 0x0A, p[i].sd);
      f.set_u32(e + 0x20, p[i].kos);
      f.set_u32(e + 0x24, p[i].falls);
      f.set_u32(e + 0x40, p[i].stat40);
    }
  }
  // Runs the port with the record, the player and the decision id in r3 to r5 and returns r3. Each
  // call rewrites the entries, so a test may change p and evaluate again on the same object.
  u32 eval(u32 who, u32 id) {
    write_record();
    return run(kEvaluate, {kRecord, who, id});
  }
  // The calls as "name(args)#site", nested evaluations included.
  Names events() const {
    // Maps each recorded target to its printed name and the number of argument registers to print.
    // A target missing here makes at() throw.
    static const std::map<u32, std::pair<const char*, u32>> names = {
        {kEvaluate, {"eval", 3}},       {kOnePMode, {"onep", 0}},    {kFirstFlag, {"first", 1}},
        {kLastFlag, {"last", 1}},       {kCopyStandings, {"copy", 1}}, {kCounted, {"counted", 2}},
        {kLimits, {"limits", 0}},       {kRatio, {"ratio", 1}},      {kLow, {"low", 1}},
        {kBig, {"big", 1}},             {kSmall, {"small", 1}},      {kMatchValue, {"matchvalue", 1}},
    };
    Names out;
    for (const auto& c : seq) {
      const auto& [name, args] = names.at(c.target);
      std::string s = name;
      s += "(";
      for (u32 a = 0; a < args; ++a) {
        // The record pointer is printed relative to kRecord, so a correct evaluation call reads
        // eval(0,...).
        const u32 v = c.target == kEvaluate && a == 0 ? c.arg(3) - kRecord : c.arg(3 + a);
        s += fmt::format("{}{}", a ? "," : "", v);
      }
      s += ")";
      // The outer call returns to the harness and gets no site. A call that returns to no planted
      // word of its target prints #-1, which matches no expected row.
      if (c.lr != testing::kReturnAddress) s += fmt::format("#{}", site_of(kEvaluate, c.target, c.lr));
      out.push_back(s);
    }
    return out;
  }
};

// One table row: a fresh fixture is changed by setup, then player who is evaluated for decision
// id.
struct Case {
  const char* what;
  u32 id, who;
  std::function<void(Eval&)> setup;
  u32 result;
  // nullopt leaves the calls unchecked, whereas an empty list demands that the evaluation calls
  // nothing at all.
  std::optional<Names> calls;  // after the outer call, when given
};

// Drops the outer evaluation. The list must not be empty, which the caller asserts first.
Names after_outer(const Names& all) { return Names(all.begin() + 1, all.end()); }

// One rule per group of rows; the nested evaluations show as eval(0,p,id)#site.
const Case kCases[] = {
    // Sole first and last place.
    {"215 alone first", 215, 0, [](Eval& e) { e.kos({5, 3, 3, 1}); }, 1,
     Names{"eval(0,0,217)#0", "first(1)#0", "first(2)#0", "first(3)#0", "first(0)#1"}},
    {"215 second", 215, 1, [](Eval& e) { e.kos({5, 3, 3, 1}); }, 0, std::nullopt},
    {"215 tied first", 215, 0, [](Eval& e) { e.kos({5, 5, 3, 1}); }, 0, std::nullopt},
    {"215 a slot 4 above takes first", 215, 0,
     [](Eval& e) {
       e.kos({5, 3, 3, 1});
       // Slot 4 becomes present with 9 knock-outs and pushes player 0, with 5, out of first place.
       e.p[4] = {0, 0, 0, 0, 9, 0, 0};
     },
     0, std::nullopt},
    {"215 a slot 4 tied is no other player", 215, 0,
     [](Eval& e) {
       e.kos({5, 3, 3, 1});
       // At 5 each, slot 4 ties with player 0, who keeps first place. The search for someone
       // sharing it covers slots 0 to 3, so the rule still holds.
       e.p[4] = {0, 0, 0, 0, 5, 0, 0};
     },
     1, std::nullopt},
    {"215 excluded by 217", 215, 0,
     [](Eval& e) {
       e.kos({5, 3, 3, 1});
       // Player i's first-place flag is at +2 + 2 * i. With it set for player 0 alone, decision
       // 217 holds and takes precedence over 215.
       e.f.set_u8(kPlaceFlags + 2, 1);
     },
     0, Names{"eval(0,0,217)#0", "first(1)#0", "first(2)#0", "first(3)#0", "first(0)#1"}},
    {"216 alone last", 216, 3, [](Eval& e) { e.kos({5, 3, 3, 1}); }, 1,
     Names{"eval(0,3,218)#1", "last(0)#0", "last(1)#0", "last(2)#0", "last(3)#1"}},
    {"216 tied last", 216, 3, [](Eval& e) { e.kos({5, 3, 1, 1}); }, 0, std::nullopt},
    {"216 all tied: first is last", 216, 2, [](Eval& e) { e.kos({0, 0, 0, 0}); }, 0, std::nullopt},
    {"216 alone, others absent", 216, 2,
     [](Eval& e) {
       // With the others absent nobody can share last place, so the lone player counts as last.
       // The 9s in the absent entries must not enter the ranking.
       e.p[0].type = e.p[1].type = e.p[3].type = 3;
       e.kos({9, 9, 1, 9});
     },
     1, std::nullopt},
    {"216 excluded by 218", 216, 3,
     [](Eval& e) {
       e.kos({5, 3, 3, 1});
       // Decision 218 needs two bytes: the one at +1 that makes the last-place flags valid, and
       // player 3's own flag at +3 + 2 * 3.
       e.f.set_u8(kPlaceFlags + 1, 1);
       e.f.set_u8(kPlaceFlags + 3 + 6, 1);
     },
     0, std::nullopt},
    // Flags kept over several checks.
    {"217 only p first throughout", 217, 2, [](Eval& e) { e.f.set_u8(kPlaceFlags + 2 + 4, 7); }, 1,
     Names{"first(0)#0", "first(1)#0", "first(3)#0", "first(2)#1"}},
    {"217 another first stops at once", 217, 2,
     [](Eval& e) {
       e.f.set_u8(kPlaceFlags + 2 + 4, 1);
       // Player 1's flag ends the search: player 3 and player 2 himself are never asked, as the
       // short call list shows.
       e.f.set_u8(kPlaceFlags + 2 + 2, 1);
     },
     0, Names{"first(0)#0", "first(1)#0"}},
    {"217 an absent player's flag does not count", 217, 2,
     [](Eval& e) {
       // Player 1 is skipped before his flag is read, hence no first(1) among the calls.
       e.p[1].type = 3;
       e.f.set_u8(kPlaceFlags + 2 + 2, 1);
       e.f.set_u8(kPlaceFlags + 2 + 4, 1);
     },
     1, Names{"first(0)#0", "first(3)#0", "first(2)#1"}},
    {"218 valid and last throughout", 218, 0,
     [](Eval& e) {
       // Without this valid byte the same last-place flag gives 0, as the next row shows.
       e.f.set_u8(kPlaceFlags + 1, 1);
       e.f.set_u8(kPlaceFlags + 3, 1);
     },
     1, Names{"last(1)#0", "last(2)#0", "last(3)#0", "last(0)#1"}},
    {"218 flags not valid", 218, 0, [](Eval& e) { e.f.set_u8(kPlaceFlags + 3, 1); }, 0, std::nullopt},
    // Dominance in a statistic.
    {"219 6 against 3", 219, 0, [](Eval& e) { e.kos({6, 3, 1, 0}); }, 1, Names{}},
    {"219 6 against 4", 219, 0, [](Eval& e) { e.kos({6, 4, 1, 0}); }, 0, Names{}},
    {"219 below 3", 219, 0, [](Eval& e) { e.kos({2, 0, 0, 0}); }, 0, Names{}},
    {"219 tied at the top", 219, 0, [](Eval& e) { e.kos({4, 4, 0, 0}); }, 0, Names{}},
    {"219 tied at the top, the other", 219, 1, [](Eval& e) { e.kos({4, 4, 0, 0}); }, 0, Names{}},
    {"219 sorted as signed words", 219, 0, [](Eval& e) { e.kos({6, 0x80000000, 3, 0}); }, 1, Names{}},
    {"219 twice the second wraps", 219, 0, [](Eval& e) { e.kos({0x50000000, 0x40000000, 0, 0}); }, 1, Names{}},
    {"219 an absent player's initial value leads", 219, 0,
     [](Eval& e) {
       e.kos({6, 3, 0, 0});
       e.p[2].type = 3;
       // Absent slot 2 keeps its starting word 100 in the list, which beats player 0's 6, so 6 is
       // no longer the top value.
       e.init_list(0, {1, 2, 100, 3});
     },
     0, std::nullopt},
    {"219 an absent player's initial value is small", 219, 0,
     [](Eval& e) {
       e.kos({6, 3, 0, 0});
       e.p[2].type = 3;
       // Slot 2 keeps 2, which stays below player 1's 3. The second value is therefore 3, and 6 is
       // just twice that.
       e.init_list(0, {1, 2, 2, 3});
     },
     1, std::nullopt},
    {"221 the statistic", 221, 1,
     [](Eval& e) {
       // 8 is exactly twice 4. Player 0's 9 knock-outs show that this rule reads the word at +0x40
       // instead.
       e.p[1].stat40 = 8;
       e.p[3].stat40 = 4;
       e.kos({9, 0, 0, 0});
     },
     1, std::nullopt},
    {"221 the statistic, one more", 221, 1,
     [](Eval& e) {
       // 7 is less than twice 4, so one short of the boundary fails.
       e.p[1].stat40 = 7;
       e.p[3].stat40 = 4;
     },
     0, std::nullopt},
    {"223 falls - self-destructs", 223, 0,
     [](Eval& e) {
       // The value compared is 5 - 2 = 3, which reaches the minimum of 3 and is at least twice
       // player 1's 1.
       e.p[0].falls = 5;
       e.p[0].sd = 2;
       e.p[1].falls = 1;
     },
     1, std::nullopt},
    {"223 two below 3", 223, 0,
     [](Eval& e) {
       // 5 - 3 = 2 is below the minimum of 3, although everyone else has 0.
       e.p[0].falls = 5;
       e.p[0].sd = 3;
     },
     0, std::nullopt},
    {"225 self-destructs", 225, 2,
     [](Eval& e) {
       // 9 is at least twice 4. With 5 in the next row the double is 10 and the rule fails.
       e.p[2].sd = 9;
       e.p[0].sd = 4;
     },
     1, std::nullopt},
    {"225 self-destructs, 5 against 4", 225, 2,
     [](Eval& e) {
       e.p[2].sd = 9;
       e.p[0].sd = 5;
     },
     0, std::nullopt},
    // Sole most, excluding the dominance decision.
    {"220 sole most", 220, 0, [](Eval& e) { e.kos({5, 3, 3, 0}); }, 1, Names{"eval(0,0,219)#2"}},
    {"220 excluded by 219", 220, 0, [](Eval& e) { e.kos({6, 3, 3, 0}); }, 0, Names{"eval(0,0,219)#2"}},
    {"220 tied", 220, 1, [](Eval& e) { e.kos({5, 5, 3, 0}); }, 0, std::nullopt},
    {"220 compared unsigned", 220, 0, [](Eval& e) { e.kos({5, 0x80000000, 3, 0}); }, 0, std::nullopt},
    {"220 alone with one", 220, 0,
     [](Eval& e) {
       // A single knock-out is too few for 219, so 219 doesn't exclude it, and it is the sole
       // most.
       e.kos({1, 0, 0, 0});
       e.p[1].type = e.p[2].type = e.p[3].type = 3;
     },
     1, std::nullopt},
    {"220 alone with none", 220, 0,
     [](Eval& e) { e.p[1].type = e.p[2].type = e.p[3].type = 3; }, 0, std::nullopt},
    {"222 sole most of the statistic", 222, 3,
     [](Eval& e) {
       // 5 leads 4 but is less than twice it, so 221 doesn't hold and 222 does.
       e.p[3].stat40 = 5;
       e.p[0].stat40 = 4;
     },
     1, Names{"eval(0,3,221)#3"}},
    {"224 a negative difference is large", 224, 0,
     [](Eval& e) {
       // Player 2's 0 - 1 wraps to 0xFFFFFFFF. Compared unsigned, that exceeds player 0's 5 - 1 =
       // 4.
       e.p[0].falls = 5;
       e.p[0].sd = 1;
       e.p[2].sd = 1;
     },
     0, Names{"eval(0,0,223)#4"}},
    {"224 sole most", 224, 0,
     [](Eval& e) {
       // 4 against 3 leads without being double, so 223 leaves room for 224.
       e.p[0].falls = 5;
       e.p[0].sd = 1;
       e.p[2].falls = 3;
     },
     1, Names{"eval(0,0,223)#4"}},
    {"226 an equal count fails", 226, 1,
     [](Eval& e) {
       e.p[1].sd = 5;
       e.p[3].sd = 5;
     },
     0, Names{"eval(0,1,225)#5"}},
    {"226 sole most", 226, 1,
     [](Eval& e) {
       e.p[1].sd = 5;
       e.p[3].sd = 4;
     },
     1, Names{"eval(0,1,225)#5"}},
    // Nonzero statistics.
    {"227 knock-outs", 227, 2, [](Eval& e) { e.p[2].kos = 0x80000000; }, 1, Names{}},
    {"227 none", 227, 2, [](Eval& e) { e.p[1].kos = 3; }, 0, Names{}},
    {"228 falls differ from self-destructs", 228, 1, [](Eval& e) { e.p[1].falls = 2; e.p[1].sd = 1; }, 1, Names{}},
    {"228 equal", 228, 1, [](Eval& e) { e.p[1].falls = 2; e.p[1].sd = 2; }, 0, Names{}},
    {"228 a word against a halfword", 228, 1, [](Eval& e) { e.p[1].falls = 0x10002; e.p[1].sd = 2; }, 1, Names{}},
    {"229 self-destructs", 229, 3, [](Eval& e) { e.p[3].sd = 0x8000; }, 1, Names{}},
    {"229 none", 229, 3, [](Eval& e) { e.p[3].falls = 4; }, 0, Names{}},
    // The ratio.
    {"249 more than twice", 249, 0, [](Eval& e) { e.ratio = {4.5, 1.5, 2.0, 1.0}; }, 1,
     Names{"ratio(0)#0", "ratio(1)#0", "ratio(2)#0", "ratio(3)#0", "ratio(0)#1"}},
    {"249 exactly twice", 249, 0, [](Eval& e) { e.ratio = {4.0, 1.5, 2.0, 1.0}; }, 0, std::nullopt},
    {"249 not the largest", 249, 1, [](Eval& e) { e.ratio = {4.5, 1.5, 2.0, 1.0}; }, 0, std::nullopt},
    {"249 the largest, compared before rounding", 249, 0, [](Eval& e) { e.ratio = {0.1, 0.0, 0.0, 0.0}; }, 0,
     std::nullopt},
    {"249 the largest in single precision", 249, 0, [](Eval& e) { e.ratio = {0.5, 0.125, 0.0, -1.0}; }, 1,
     std::nullopt},
    {"249 a NaN second stays in place and fails the product", 249, 0,
     [](Eval& e) { e.ratio = {3.0, std::numeric_limits<f64>::quiet_NaN(), 1.0, 0.5}; }, 0, std::nullopt},
    {"249 a NaN below stays in place", 249, 0,
     [](Eval& e) { e.ratio = {3.0, 1.0, std::numeric_limits<f64>::quiet_NaN(), 2.0}; }, 1, std::nullopt},
    {"249 no minimum", 249, 3, [](Eval& e) { e.ratio = {0.0, 0.0, 0.0, std::ldexp(1.0, -100)}; }, 1, std::nullopt},
    {"249 absent players keep the initial bits", 249, 0,
     [](Eval& e) {
       e.ratio = {4.5, 1.5, 2.0, 1.0};
       e.p[1].type = 3;
       // Absent slot 1 is not asked for a ratio and keeps these bits. 5.0 exceeds player 0's 4.5,
       // so player 0 is not the largest.
       e.init_list(4, {0, 0x40A00000, 0, 0});  // 5.0f
     },
     0, Names{"ratio(0)#0", "ratio(2)#0", "ratio(3)#0", "ratio(0)#1"}},
    // A counted decision and a standing.
    {"250 counted and not last", 250, 1,
     [](Eval& e) {
       // A nonzero answer counts as counted. Player 1 with 3 knock-outs stands above the two
       // players at 1.
       e.counted = 2;
       e.kos({5, 3, 1, 1});
     },
     1, Names{"counted(1,96)#0"}},
    {"250 counted but last", 250, 2,
     [](Eval& e) {
       // Player 2 shares last place with player 3, and a shared last place is enough to fail here,
       // unlike in 216, which asks for a sole one.
       e.counted = 2;
       e.kos({5, 3, 1, 1});
     },
     0, std::nullopt},
    {"250 not counted", 250, 1, [](Eval& e) { e.kos({5, 3, 1, 1}); }, 0, Names{"counted(1,96)#0"}},
    // The lowest value below zero.
    {"251 lowest", 251, 2, [](Eval& e) { e.low = {-1.0, 0.5, -3.0, 0.0}; }, 1,
     Names{"low(0)#0", "low(0)#1", "low(1)#0", "low(2)#0", "low(2)#1", "low(3)#0", "low(2)#2"}},
    {"251 not the lowest", 251, 0, [](Eval& e) { e.low = {-1.0, 0.5, -3.0, 0.0}; }, 0, std::nullopt},
    {"251 nothing below zero", 251, 1, [](Eval& e) { e.low = {0.0, 0.5, 2.0, -0.0}; }, 0,
     Names{"low(0)#0", "low(1)#0", "low(2)#0", "low(3)#0"}},
    {"251 an absent player is not asked", 251, 3,
     [](Eval& e) {
       // Player 0's -5.0 would be lowest, but he is absent, so player 3's -1.0 wins. A value below
       // zero is fetched a second time at site 1, and the player's own once more at site 2.
       e.low = {-5.0, 0.5, 2.0, -1.0};
       e.p[0].type = 3;
     },
     1, Names{"low(1)#0", "low(2)#0", "low(3)#0", "low(3)#1", "low(3)#2"}},
    // First without knock-outs.
    {"252 ranked first, no knock-outs", 252, 0,
     [](Eval& e) {
       // Rank 0 is first. Players 1 to 3 have nonzero ranks, so player 0 is the only one in front.
       e.p[1].rank = 1;
       e.p[2].rank = 2;
       e.p[3].rank = 1;
     },
     1, Names{"onep()#0"}},
    {"252 another ranked first", 252, 0, [](Eval& e) { e.p[1].rank = 1; e.p[2].rank = 0; e.p[3].rank = 1; }, 0,
     Names{"onep()#0"}},
    {"252 p not ranked first", 252, 0,
     [](Eval& e) {
       // Nobody has rank 0, so having no other player in front is not enough: player 0 must hold
       // first himself.
       for (u32 i = 0; i < 4; ++i) e.p[i].rank = 1;
     },
     0, std::nullopt},
    {"252 p knocked out someone", 252, 0,
     [](Eval& e) {
       for (u32 i = 1; i < 4; ++i) e.p[i].rank = 1;
       e.p[0].kos = 1;
     },
     0, std::nullopt},
    {"252 another player's flag", 252, 0, [](Eval& e) { e.p[3].flag03 = 0xFF; e.p[1].rank = 1; }, 0, Names{}},
    {"252 p's own flag", 252, 0,
     [](Eval& e) {
       // Bit 0x01 of the byte at +3 rules the decision out. Set for player 0 it fails him even
       // when he is first with no knock-outs.
       e.p[0].flag03 = 0x01;
       for (u32 i = 1; i < 4; ++i) e.p[i].rank = 1;
     },
     0, std::nullopt},
    {"252 other bits of the byte do not count", 252, 0,
     [](Eval& e) {
       // 0xFE sets every bit but 0x01, so these bytes change nothing.
       e.p[0].flag03 = 0xFE;
       e.p[2].flag03 = 0xFE;
       for (u32 i = 1; i < 4; ++i) e.p[i].rank = 1;
     },
     1, std::nullopt},
    {"252 single-player mode skips the ranks", 252, 0,
     [](Eval& e) {
       // Rank 3 would fail in an ordinary match. A nonzero single-player answer means the ranks
       // are not consulted.
       e.one_p = 5;
       e.p[0].rank = 3;
     },
     1, Names{"onep()#0"}},
    {"252 single-player mode, p's flag", 252, 0,
     [](Eval& e) {
       e.one_p = 5;
       e.p[0].flag03 = 1;
     },
     0, std::nullopt},
    // A count compared with the match's byte.
    {"253 the second count equals the byte", 253, 1,
     [](Eval& e) {
       // The first answer just has to be nonzero; the second is the one compared with the record's
       // byte at +7, here 7 against 7.
       e.match_values = {5, 7};
       e.f.set_u8(kRecord + 0x07, 7);
     },
     1, Names{"matchvalue(1)#0", "matchvalue(1)#1"}},
    {"253 the first count equals it", 253, 1,
     [](Eval& e) {
       // The first answer matches the byte but the second, 5, does not, so the result is 0.
       e.match_values = {7, 5};
       e.f.set_u8(kRecord + 0x07, 7);
     },
     0, std::nullopt},
    {"253 no count", 253, 1, [](Eval& e) { e.match_values = {0, 0}; }, 0, Names{"matchvalue(1)#0"}},
    // The smallest nonzero count.
    {"254 none", 254, 0, [](Eval&) {}, 0, Names{"small(0)#0"}},
    {"254 at the limit", 254, 0, [](Eval& e) { e.small = {10, 12, 20, 30}; }, 0,
     Names{"small(0)#0", "limits()#0", "small(0)#1"}},
    {"254 single-player mode", 254, 0,
     [](Eval& e) {
       // 9 is under the limit, and single-player mode then accepts it at once. The other players'
       // smaller counts are never asked for.
       e.small = {9, 1, 1, 1};
       e.one_p = 1;
     },
     1, Names{"small(0)#0", "limits()#0", "small(0)#1", "onep()#1"}},
    {"254 smallest, at most half the next", 254, 0,
     [](Eval& e) {
       e.small = {2, 5, 0, 4};
       // Player 2's count of 0 is not entered in the list, so his slot keeps this word. The
       // largest unsigned value keeps it from passing for the smallest; the next count is then 4,
       // and 2 * 2 <= 4 holds.
       e.init_list(5, {0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF});
     },
     1,
     Names{"small(0)#0", "limits()#0", "small(0)#1", "onep()#1", "small(0)#2", "small(0)#3", "small(1)#2",
           "small(1)#3", "small(2)#2", "small(3)#2", "small(3)#3", "small(0)#4"}},
    {"254 more than half the next", 254, 0,
     [](Eval& e) {
       // Twice 3 is 6, more than the next count of 4.
       e.small = {3, 5, 0, 4};
       e.init_list(5, {0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF});
     },
     0, std::nullopt},
    {"254 a zero count keeps the initial value", 254, 0,
     [](Eval& e) {
       e.small = {2, 5, 0, 4};
       // Slot 2 keeps 1, which is below player 0's 2, so player 0 no longer has the smallest
       // value.
       e.init_list(5, {0xFFFFFFFF, 0xFFFFFFFF, 1, 0xFFFFFFFF});
     },
     0, std::nullopt},
    {"254 sorted unsigned", 254, 0, [](Eval& e) { e.small = {2, 0x80000000, 4, 9}; }, 1, std::nullopt},
    // The largest count.
    {"255 at the limit", 255, 0, [](Eval& e) { e.big = {10, 0, 0, 0}; }, 0, Names{"limits()#1", "big(0)#0"}},
    {"255 single-player mode", 255, 0,
     [](Eval& e) {
       // 11 is over the limit, and single-player mode accepts it without looking at player 1's 90.
       e.big = {11, 90, 0, 0};
       e.one_p = 1;
     },
     1, Names{"limits()#1", "big(0)#0", "onep()#2"}},
    {"255 at least double", 255, 0, [](Eval& e) { e.big = {40, 20, 3, 0}; }, 1,
     Names{"limits()#1", "big(0)#0", "onep()#2", "big(0)#1", "big(1)#1", "big(2)#1", "big(3)#1", "big(0)#2"}},
    {"255 less than double", 255, 0, [](Eval& e) { e.big = {40, 21, 3, 0}; }, 0, std::nullopt},
    {"255 double wraps", 255, 0, [](Eval& e) { e.big = {0x90000000, 0x80000001, 3, 0}; }, 1, std::nullopt},
    {"255 not the largest", 255, 1, [](Eval& e) { e.big = {40, 20, 3, 0}; }, 0, std::nullopt},
    {"255 an absent player's initial value", 255, 0,
     [](Eval& e) {
       e.big = {40, 20, 3, 0};
       e.p[3].type = 3;
       // Absent slot 3 keeps 21, which becomes the second largest. Twice 21 is 42, more than 40.
       e.init_list(6, {0, 0, 0, 21});
     },
     0, Names{"limits()#1", "big(0)#0", "onep()#2", "big(0)#1", "big(1)#1", "big(2)#1", "big(0)#2"}},
    // Outside the evaluated ids.
    {"214", 214, 0, [](Eval& e) { e.kos({5, 3, 3, 1}); }, 0, Names{}},
    {"256", 256, 0, [](Eval& e) { e.kos({5, 3, 3, 1}); }, 0, Names{}},
    {"-1", 0xFFFFFFFF, 0, [](Eval& e) { e.kos({5, 3, 3, 1}); }, 0, Names{}},
};

// Runs each row on a new fixture, checking the result, the calls where the row lists them, and the
// stack depth at each call.
TEST(GmBonusEvaluation, EveryRuleKind) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    Eval e;
    // Setup comes after the constructor's defaults and before write_record, so direct guest writes
    // in a row replace the zeroed lists.
    c.setup(e);
    EXPECT_EQ(e.eval(c.who, c.id), c.result);
    const Names all = e.events();
    ASSERT_FALSE(all.empty());
    EXPECT_EQ(all[0], fmt::format("eval(0,{},{})", c.who, c.id));
    if (c.calls) {
      EXPECT_EQ(after_outer(all), *c.calls);
    }
    // Calls from the outer frame, or from a nested one below it.
    for (std::size_t k = 1; k < e.seq.size(); ++k)
      EXPECT_TRUE(e.seq[k].sp == kFrame || e.seq[k].sp == kFrame - 240) << k;
    // The stack pointer must be back where it started, whichever path the evaluation took.
    EXPECT_EQ(e.cpu().regs.gpr[1], testing::kStackTop);
  }
}

// Decisions 230 to 248 read bits of the three bytes at +0x448 to +0x44A. Each row is tried with
// just its bits set and then with all the others set.
TEST(GmBonusEvaluation, MatchFlagBits) {
  const struct {
    u32 id;
    u8 a, b, c;  // the bits that make it hold
  } rows[] = {
      {230, 0, 0x02, 0}, {231, 0, 0x04, 0}, {232, 0, 0x01, 0},    {233, 0, 0, 0x80},    {234, 0, 0, 0x40},
      {235, 0x22, 0, 0}, {236, 0x80, 0, 0}, {237, 0x40, 0, 0},    {238, 0x20, 0, 0},    {239, 0x10, 0, 0},
      {239, 0x08, 0, 0}, {239, 0x04, 0, 0}, {240, 0x01, 0, 0},    {241, 0, 0x80, 0},    {242, 0, 0x40, 0},
      {243, 0, 0x20, 0}, {244, 0, 0x10, 0}, {245, 0, 0x08, 0},    {246, 0x80, 0, 0x20}, {247, 0, 0, 0x08},
      {248, 0, 0, 0x10},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(fmt::format("{} {:02X} {:02X} {:02X}", r.id, r.a, r.b, r.c));
    // Evaluates with the given three flag bytes on a new fixture, so no bits carry over. The size
    // check shows that these rules make no calls.
    const auto at = [&](u8 a, u8 b, u8 c) {
      Eval e;
      e.f.set_u8(kRecord + 0x448, a);
      e.f.set_u8(kRecord + 0x449, b);
      e.f.set_u8(kRecord + 0x44A, c);
      const u32 got = e.eval(1, r.id);
      EXPECT_EQ(e.seq.size(), 1u);
      return got;
    };
    EXPECT_EQ(at(r.a, r.b, r.c), 1u);
    // Every other bit set: not met.
    const u8 a = r.id == 239 ? 0x1C : r.a;
    EXPECT_EQ(at(u8(~a), u8(~r.b), u8(~r.c)), 0u);
    // Of two bits, one alone is not enough.
    const u8 pairs[][3] = {{r.a, r.b, r.c}};
    for (const auto& pr : pairs) {
      for (u32 k = 0; k < 3; ++k) {
        const u8 v = pr[k];
        // Keeps rows whose byte needs two bits, which is 235 with 0x22. Decision 246 also passes
        // through, because its two bits lie in different bytes.
        if (std::popcount(v) != 2 && !(r.id == 246)) continue;
        if (r.id == 246) {
          EXPECT_EQ(at(r.a, 0, 0), 0u);
          EXPECT_EQ(at(0, 0, r.c), 0u);
          // Both halves of 246 are checked in the first pass, so the remaining bytes need no turn.
          break;
        }
        // v & -v isolates the lowest set bit: 0x22 splits into 0x02 and 0x20, and neither may
        // suffice alone.
        const u8 low = u8(v & -v), high = u8(v & ~low);
        EXPECT_EQ(at(k == 0 ? low : 0, k == 1 ? low : 0, k == 2 ? low : 0), 0u);
        EXPECT_EQ(at(k == 0 ? high : 0, k == 1 ? high : 0, k == 2 ? high : 0), 0u);
      }
    }
  }
}

TEST(GmBonusEvaluation, PreambleClearsTheFrameThenRanksOrCopies) {
  // The switch: 0 after the clear, no call.
  {
    Eval e;
    // Any nonzero value turns the evaluation off. Player 0's knock-out would otherwise make 227
    // answer 1.
    e.f.set_u8(kEvalSwitch, 0x40);
    e.kos({1, 0, 0, 0});
    EXPECT_EQ(e.eval(0, 227), 0u);
    EXPECT_EQ(e.seq.size(), 1u);
    // The frame clear still happens with the switch on: seven bytes, six standings and the worst
    // one after them.
    gm_bonus_testing::expect_zero_fill_then_byte(e.log, kFrame + 0xAC);
  }
  // No record, or a record whose players would lie at 0.
  for (const u32 rec : {0u, 0xFFFFFFA8u}) {
    Eval e;
    e.write_record();
    // Uses run, because eval would pass kRecord. 0xFFFFFFA8 + 0x58 wraps to 0, so that record is
    // refused just as a null one is.
    EXPECT_EQ(e.run(kEvaluate, {rec, 0, 230}), 0u) << rec;
    EXPECT_EQ(e.seq.size(), 1u);
  }
  // Ranking here: the present players' scores at +0xB4 (factor -1), standings
  // at +0xAC, worst at +0xB2; absent slots keep no score word.
  {
    Eval e;
    e.f.set_u8(kRecord + 0x0C, 0xFF);
    // The score is kos - (falls - sd) + factor * sd, with the factor byte 0xFF taken as signed: 7
    // - (1 - 3) - 3 = 6.
    e.p[0] = {0, 0, 0, 3, 7, 1, 0};  // 7 + 3 - 3 - 1 = 6
    e.p[1] = {1, 0, 0, 0, 2, 4, 0};  // -2
    e.p[2] = {3, 0, 0, 0, 90, 0, 0};
    e.p[3] = {2, 0, 0, 1, 6, 0, 0};  // 6
    e.p[5] = {0, 0, 0, 0, 1, 0, 0};  // 1
    // Decision 214 has no rule, so what the log shows comes from the preamble alone.
    EXPECT_EQ(e.eval(3, 214), 0u);
    gm_bonus_testing::expect_zero_fill_then_byte(e.log, kFrame + 0xAC);
    // Collects the score words by slot. Absent slots 2 and 4 must be missing from the map, not
    // present with 0.
    std::map<u32, u32> scores;
    for (const auto& w : e.log)
      if (w.addr >= kFrame + 0xB4 && w.addr < kFrame + 0xCC) {
        EXPECT_EQ(w.data.size(), 4u);
        scores[(w.addr - kFrame - 0xB4) / 4] = e.u32_at(w.addr);
      }
    EXPECT_EQ(scores, (std::map<u32, u32>{{0, 6}, {1, u32(-2)}, {3, 6}, {5, 1}}));
    // A standing is the number of present players with a higher score: the two 6s share 0, the 1
    // has two ahead, and -2 has three. Absent slots keep the cleared 0.
    const u8 standings[] = {0, 3, 0, 0, 0, 2};
    for (u32 i = 0; i < 6; ++i) EXPECT_EQ(e.u8_at(kFrame + 0xAC + i), standings[i]) << i;
    EXPECT_EQ(e.u8_at(kFrame + 0xB2), 3u);
  }
  // Bonus points: the stored standings instead, copied into the frame.
  {
    Eval e;
    e.f.set_u8(kRecord + 0x05, 3);
    // Ranked here, player 0 would be first with 9. The stored table puts him at 2, so the results
    // show which source was used.
    e.kos({9, 0, 0, 0});
    e.f.set_bytes(kStoredStandings, {2, 0, 1, 2, 0, 0});
    // Just the low byte, 2, serves as the worst standing.
    e.f.set_u32(kStoredWorst, 0x102);
    EXPECT_EQ(e.eval(0, 216), 0u);  // a stored tie for last
    EXPECT_EQ(e.events()[1], "copy(" + std::to_string(kFrame + 0xAC) + ")#0");
    // Player 3 moves up to 1, leaving player 0 alone at the worst standing of 2, so 216 now holds.
    e.f.set_bytes(kStoredStandings, {2, 0, 1, 1, 0, 0});
    EXPECT_EQ(e.eval(0, 216), 1u);
    EXPECT_EQ(e.u8_at(kFrame + 0xB2), 2u);
    // no score is worked out
    for (const auto& w : e.log) EXPECT_FALSE(w.addr >= kFrame + 0xB4 && w.addr < kFrame + 0xCC);
  }
}

// Checks 252 when the record's byte at +5 is 3: first place then comes from the stored standings,
// while the flag and knock-out conditions still apply.
TEST(GmBonusEvaluation, FirstWithoutKnockOutsUnderBonusPoints) {
  const struct {
    const char* what;
    std::vector<u8> standings;
    u8 flag0;
    u32 kos0;
    u32 result;
  } rows[] = {
      {"first", {0, 1, 1, 2, 0, 0}, 0, 0, 1},
      {"another first", {0, 1, 0, 2, 0, 0}, 0, 0, 0},
      {"p not first", {1, 0xFF, 2, 2, 0, 0}, 0, 0, 0},
      {"p's flag", {0, 1, 1, 2, 0, 0}, 1, 0, 0},
      {"p knocked out", {0, 1, 1, 2, 0, 0}, 0, 2, 0},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.what);
    Eval e;
    e.f.set_u8(kRecord + 0x05, 3);
    e.f.set_bytes(kStoredStandings, r.standings);
    e.f.set_u32(kStoredWorst, 2);
    e.p[0].flag03 = r.flag0;
    e.p[0].kos = r.kos0;
    for (u32 i = 0; i < 4; ++i) e.p[i].rank = 1;  // the ranks are not read here
    e.one_p = 1;                                  // nor the single-player mode
    EXPECT_EQ(e.eval(0, 252), r.result);
    // The single-player query belongs to the path that reads the ranks, so it must not appear
    // here.
    for (const auto& n : e.events()) EXPECT_EQ(n.find("onep"), std::string::npos);
  }
}

TEST(GmBonusEvaluation, CompanionFunctions) {
  // The single-player mode value, -1 as 1.
  const struct {
    u32 is1p, value, result;
    // Whether the mode value is fetched at all; when the first answer is zero the function returns
    // 0 without the second call. The 0x100 row shows that the whole word is tested, not its low
    // byte.
    bool asks;
  } modes[] = {{0, 7, 0, false}, {1, 7, 7, true}, {0x100, 0xFFFFFFFF, 1, true}, {1, 0, 0, true}, {1, 0xFFFFFFFE, 0xFFFFFFFE, true}};
  for (const auto& m : modes) {
    Bonus b;
    b.answer(kIs1P, m.is1p);
    b.answer(kModeValue, m.value);
    b.plant(kOnePMode, {{kIs1P, 1}, {kModeValue, 1}});
    EXPECT_EQ(b.run(kOnePMode), m.result) << m.is1p << " " << m.value;
    // An assertion rather than an expectation, because the entries are indexed below.
    ASSERT_EQ(b.seq.size(), m.asks ? 2u : 1u);
    EXPECT_EQ(b.seq[0].lr, b.site(kOnePMode, kIs1P));
    EXPECT_EQ(b.seq[0].sp, testing::kStackTop - 16);
    if (m.asks) {
      EXPECT_EQ(b.seq[1].lr, b.site(kOnePMode, kModeValue));
    }
  }
  // The flags' clear.
  {
    Bonus b;
    b.stub(kMemzero);
    b.plant(kClearFlags, {{kMemzero, 1}});
    b.run(kClearFlags);
    ASSERT_EQ(b.seq.size(), 1u);
    EXPECT_EQ(b.seq[0].arg(3), kPlaceFlags);
    // Two leading bytes and a first and last flag for each of six players: 2 + 6 * 2 = 14.
    EXPECT_EQ(b.seq[0].arg(4), 14u);
    EXPECT_EQ(b.seq[0].lr, b.site(kClearFlags, kMemzero));
    EXPECT_EQ(b.seq[0].sp, testing::kStackTop - 8);
  }
  // The kept flags, read as bytes.
  {
    Bonus b;
    // Flags sit in pairs from +2, first then last, and any nonzero byte counts as set. Players 0
    // and 2 have a first flag, and players 0, 1 and 5 a last flag.
    b.f.set_bytes(kPlaceFlags, {0, 0, 0x80, 0x01, 0, 0x02, 0x10, 0, 0, 0, 0, 0, 0, 0x20});
    const u32 first[] = {1, 0, 1, 0, 0, 0};
    // The byte at +1 is still 0, so every last flag reads as 0 whatever its own byte holds. The
    // first flags don't depend on it.
    const u32 last_invalid[] = {0, 0, 0, 0, 0, 0};
    const u32 last[] = {1, 1, 0, 0, 0, 1};
    for (u32 i = 0; i < 6; ++i) {
      EXPECT_EQ(b.run(kFirstFlag, {i}), first[i]) << i;
      EXPECT_EQ(b.run(kLastFlag, {i}), last_invalid[i]) << i;
    }
    // Any nonzero value makes the last flags valid, not just 1.
    b.f.set_u8(kPlaceFlags + 1, 0x40);
    for (u32 i = 0; i < 6; ++i) EXPECT_EQ(b.run(kLastFlag, {i}), last[i]) << i;
  }
  // The stored standings, then the worst's low byte.
  {
    Bonus b;
    b.f.set_bytes(kStoredStandings, {5, 4, 3, 2, 1, 0x80});
    b.f.set_u32(kStoredWorst, 0x12345607);
    // The odd destination and the expected list pin down seven single-byte stores in ascending
    // order, ending with 07 from 0x12345607.
    b.run(kCopyStandings, {0x80A70001});
    EXPECT_EQ(b.stores(), (std::vector<std::string>{"80A70001: 05", "80A70002: 04", "80A70003: 03", "80A70004: 02",
                                                    "80A70005: 01", "80A70006: 80", "80A70007: 07"}));
  }
}

}  // namespace
}  // namespace korv::game::gm_bonus_evaluation_test
