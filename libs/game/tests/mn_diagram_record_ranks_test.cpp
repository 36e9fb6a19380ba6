// The records statistics that rank and order: the fighter of a rank for a
// name, the least played fighter, and the two sorts of the display orders,
// each checked call by call against a model of the guest's loops (the value
// function, the validity tests and the record accessors in order), with the
// ranking table and the KO sums the guest leaves in its frame.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "game/testing/port_fixture.h"
#include "rt/access.h"
#include "rt/cpu.h"

namespace korv::game::mn_diagram_record_ranks_test {
namespace {

// Checks the ranking and sorting routines by their results and by the exact order of their calls.
// A test sets scores, play times or counts, runs a C++ model that gives the result and lists the
// expected calls in a Trace, then runs the routine and compares trace() with that list. Stubs and
// models read the same arrays and guest memory, so the inputs must not change between the two
// runs. Reads that the models repeat are part of the expectation and must not be merged.
constexpr u32 kRanked = 0x8023F578, kLeast = 0x8023F8CC, kSortFighters = 0x8023FA6C, kSortNames = 0x8023FC28;
constexpr u32 kFighterData = 0x8015CC64, kNameData = 0x8015CC9C, kUnlocked = 0x8022E950, kNameText = 0x8023754C;
constexpr u32 kSelToC = 0x8016400C, kCUnlocked = 0x80164840;
constexpr u32 kDefaultOrder = 0x803EE74C, kFighterOrder = 0x804A0750, kNameOrder = 0x804A076C;
constexpr u32 kValueFn = 0x80003100;  // a score function of the test's own

constexpr u32 kFighters = 0x80500000, kNames = 0x80510000;
u32 fighter(u32 f) { return kFighters + 0xAC * f; }
u32 name(u32 n) { return kNames + 0x1A4 * n; }

// The character kind a select id converts to: not the id itself, and with
// high bits set so that a missing cut to the low byte shows.
u32 ckind_of(u32 id) { return 0xABCDEF00u | ((id + 0x61) & 0xFF); }

using Trace = std::vector<std::string>;

struct RecordRanks : ::testing::Test {
  testing::PortFixture f;
  // Two separate lock lists: the least played search and the fighter sort ask by fighter id
  // through kUnlocked, while the ranking asks by character kind through kCUnlocked. Changing one
  // does not affect the other.
  std::array<bool, 25> unlocked{};
  std::array<bool, 25> ckind_unlocked{};
  std::array<bool, 120> named{};
  std::array<u32, 25> score{};
  RecordRanks() {
    f.register_unit("vantor/mn/mndiagram");
    unlocked.fill(true);
    ckind_unlocked.fill(true);
    f.stub(kFighterData, [](rt::Cpu& c) { c.regs.gpr[3] = fighter(c.regs.gpr[3]); });
    f.stub(kNameData, [](rt::Cpu& c) { c.regs.gpr[3] = name(c.regs.gpr[3]); });
    f.stub(kUnlocked, [this](rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[3] < 25 && unlocked[c.regs.gpr[3]]; });
    f.stub(kNameText, [this](rt::Cpu& c) {
      const u32 n = c.regs.gpr[3];
      c.regs.gpr[3] = n < 120 && named[n] ? name(n) + 0x198 : 0;
    });
    f.stub(kSelToC, [](rt::Cpu& c) { c.regs.gpr[3] = ckind_of(c.regs.gpr[3]); });
    // The kind must arrive cut to its low byte. A full word such as 0xABCDEF61 falls outside the
    // range and counts as locked, so a missing cut changes the result.
    f.stub(kCUnlocked, [this](rt::Cpu& c) {
      const u32 k = c.regs.gpr[3];
      c.regs.gpr[3] = k >= 0x61 && k < 0x61 + 25 && ckind_unlocked[k - 0x61];
    });
    // The score depends on the fighter in r4 alone; the name in r3 shows up in the trace. An id
    // past 24 gets 0xDEAD instead of a read past the array.
    f.stub(kValueFn, [this](rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[4] < 25 ? score[c.regs.gpr[4]] : 0xDEAD; });
  }
  u32 run(u32 addr, std::vector<u32> args = {}) {
    for (u32 i = 0; i < args.size(); ++i) f.cpu().regs.gpr[3 + i] = args[i];
    // Earlier calls are dropped here, so trace() covers just this run.
    f.clear_calls();
    f.call(addr);
    return f.cpu().regs.gpr[3];
  }
  // The recorded calls to the callees the model follows.
  Trace trace() const {
    Trace out;
    for (const auto& c : f.calls()) {
      if (c.target == kValueFn) out.push_back(fmt::format("value({}, {})", c.arg(3), c.arg(4)));
      if (c.target == kSelToC) out.push_back(fmt::format("ckind({})", c.arg(3)));
      if (c.target == kCUnlocked) out.push_back(fmt::format("kind_unlocked({:x})", c.arg(3)));
      if (c.target == kNameData) out.push_back(fmt::format("name_data({})", c.arg(3)));
      if (c.target == kFighterData) out.push_back(fmt::format("fighter_data({})", c.arg(3)));
      if (c.target == kUnlocked) out.push_back(fmt::format("unlocked({})", c.arg(3)));
      if (c.target == kNameText) out.push_back(fmt::format("name_text({})", c.arg(3)));
    }
    return out;
  }
  u32 play(u32 n, u32 fid) { return rt::read32(f.cpu(), name(n) + 0x134 + 4 * fid); }
  void set_play(u32 n, u32 fid, u32 t) { f.set_u32(name(n) + 0x134 + 4 * fid, t); }

  // The all-play-times-zero test: one accessor call per word read, up to the
  // first nonzero word.
  bool never_played(u32 n, Trace& t) {
    // The call is noted before the word is tested, so the word that ends the search counts too:
    // with the first play time at fighter 3 there are four calls.
    for (u32 fid = 0; fid < 25; ++fid) {
      t.push_back(fmt::format("name_data({})", n));
      if (play(n, fid) != 0) return false;
    }
    return true;
  }

  struct Entry {
    u32 id, value;
  };
  // The guest's ranking search over the sorted table, as its steps read.
  u32 ranked_model(u32 rank, u32 n, Trace& t, std::vector<Entry>& table) {
    // 25, one past the last fighter id, means no answer. Here it comes back before a single score
    // is asked for.
    if (never_played(n, t)) return 25;
    table.clear();
    for (u32 k = 0; k < 25; ++k) {
      t.push_back(fmt::format("value({}, {})", n, k));
      table.push_back({k, score[k]});
    }
    // A selection sort from the highest score down that lifts the chosen entry and shifts the ones
    // it passes back by one, instead of swapping. The strict > picks the first of equals, so ties
    // stay in id order.
    for (u32 d = 0; d < 25; ++d) {
      u32 best = d;
      for (u32 j = d + 1; j < 25; ++j)
        if (table[j].value > table[best].value) best = j;
      if (best != d) {
        const Entry moved = table[best];
        for (u32 k = best; k > d; --k) table[k] = table[k - 1];
        table[d] = moved;
      }
    }
    auto value = [&](u32 e) {
      t.push_back(fmt::format("value({}, {})", n, table[e].id));
      return table[e].value;
    };
    // r counts the ranks still to pass, and e is the entry under test. For rank 1 over the scores
    // 30, 9, 8: at e = 0, r drops to 0 and no later score equals 30, so e becomes 1; there 9 is
    // not 0 and differs from 8, so entry 1 is the answer.
    u32 r = rank;
    u32 e = 0;
    while (e <= 24) {
      const u32 id = table[e].id;
      t.push_back(fmt::format("ckind({})", id));
      const u32 kind = ckind_of(id) & 0xFF;
      t.push_back(fmt::format("kind_unlocked({:x})", kind));
      // A locked fighter takes up no rank: e moves on while r stays as it is.
      if (!ckind_unlocked[kind - 0x61]) {
        ++e;
        continue;
      }
      if (r == 0) {
        if (value(e) == 0) return 25;
        // The last entry has no follower to tie with, and reading one more would go past the
        // table.
        if (e != 24) {
          // Separate statements fix the order of the two reads, the next entry first. Inside one
          // comparison C++ would leave the order open, and the trace could differ.
          const u32 x = value(e + 1);
          const u32 y = value(e);
          if (x == y) return 25;
        }
        return table[e].id;
      }
      // j is not moved back inside the inner loop. After a match with ranks still left, the search
      // goes on behind the matched entry, while e moves up by one without a new lock test.
      u32 j = e;
      bool rescan = false;
      while (!rescan) {
        --r;
        bool matched = false;
        while (j <= 23) {
          ++j;
          const u32 x = value(j);
          const u32 y = value(e);
          if (x == y) {
            matched = true;
            break;
          }
        }
        if (!matched) {
          ++e;
          rescan = true;
        } else {
          // The wanted rank falls inside a tie, so no single fighter holds it. With the scores 30,
          // 9, 9 and rank 2, r reaches 0 at the first 9, the second 9 matches, and 25 is returned.
          if (r == 0) return 25;
          ++e;
        }
      }
    }
    return 25;
  }

  u32 least_model(u32 n, Trace& t) {
    if (never_played(n, t)) return 25;
    auto unl = [&](u32 i) {
      t.push_back(fmt::format("unlocked({})", i));
      return unlocked[i];
    };
    auto p = [&](u32 i) {
      t.push_back(fmt::format("name_data({})", n));
      return play(n, i);
    };
    // Fighter 0 is the first candidate without a lock test, so even a locked fighter 0 can be the
    // answer.
    u32 best = 0;
    for (u32 i = 1; i < 25; ++i) {
      if (!unl(i)) continue;
      // The new candidate's time is read before the best one's, and the best one's is read again
      // for each unlocked candidate; the trace depends on both.
      const u32 pi = p(i);
      const u32 pb = p(best);
      if (pi < pb) best = i;
    }
    u32 zeros = 0;
    // The && keeps a locked fighter's play time from being read, and so from appearing in the
    // trace.
    for (u32 j = 0; j < 25; ++j)
      if (unl(j) && p(j) == 0) ++zeros;
    // More than one unlocked fighter at 0 is already a tie for the lowest time; a single one can
    // still be the answer.
    if (zeros > 1) return 25;
    u32 ties = 0;
    for (u32 k = 0; k < 25; ++k) {
      // unl(k) comes first, so the lock test is noted for the best fighter too before it is
      // skipped.
      if (!unl(k) || k == best) continue;
      const u32 pb = p(best);
      const u32 pk = p(k);
      if (pb == pk) ++ties;
    }
    return ties != 0 ? 25 : best;
  }

  // One sort of a display order: the KO sums of every entry, then the stable
  // selection with invalid entries pushed back.
  std::vector<u8> sort_model(bool names, Trace& t, std::vector<u32>& sums) {
    const u32 count = names ? 120 : 25;
    auto valid = [&](u32 x) {
      t.push_back(fmt::format(fmt::runtime(names ? "name_text({})" : "unlocked({})"), x));
      return names ? named[x] : unlocked[x];
    };
    std::vector<u8> order(count);
    sums.assign(count, 0);
    for (u32 i = 0; i < count; ++i) {
      // Names start in slot order and fighters in the default order. The sort is stable, so
      // entries with equal sums and equal validity keep this starting order.
      order[i] = names ? u8(i) : rt::read8(f.cpu(), kDefaultOrder + i);
      const u32 x = order[i];
      u32 sum = 0;
      // A target that is not valid adds nothing, but the scorer x is not tested itself, so locked
      // fighters and empty slots get a sum as well.
      for (u32 k = 0; k < count; ++k) {
        if (!valid(k)) continue;
        t.push_back(fmt::format(fmt::runtime(names ? "name_data({})" : "fighter_data({})"), x));
        sum += rt::read16(f.cpu(), (names ? name(x) : fighter(x)) + 2 * k);
      }
      // Sums are filed by id and not by position, so they stay right while order is rearranged.
      sums[x] = sum;
    }
    for (u32 d = 0; d < count; ++d) {
      u32 best = d;
      for (u32 j = d + 1; j < count; ++j) {
        if (!valid(order[j])) continue;
        // A higher sum wins. Failing that, a valid entry still replaces an invalid best, even with
        // a lower sum. When the best is invalid, j's validity is asked a second time, and the
        // trace has to show that call.
        if (sums[order[j]] > sums[order[best]]) {
          best = j;
        } else if (!valid(order[best]) && valid(order[j])) {
          best = j;
        }
      }
      if (best != d) {
        const u8 moved = order[best];
        // Shifting instead of swapping keeps the passed entries in their order, which is what
        // makes the sort stable.
        for (u32 k = best; k > d; --k) order[k] = order[k - 1];
        order[d] = moved;
      }
    }
    return order;
  }
  std::vector<u8> table_bytes(u32 addr, u32 n) {
    std::vector<u8> out;
    for (u32 i = 0; i < n; ++i) out.push_back(rt::read8(f.cpu(), addr + i));
    return out;
  }
};

TEST_F(RecordRanks, RankedFighterFollowsTheGuestSearch) {
  struct Case {
    const char* what;
    u32 rank;
    std::vector<std::pair<u32, u32>> scores;  // fighter, score; the rest 0
    std::vector<u32> locked_kinds;
    u32 first_play;  // the first fighter with play time (25: none)
    u32 result;
  } cases[] = {
      {"never played", 0, {{4, 9}}, {}, 25, 25},
      {"top score", 0, {{4, 9}, {11, 30}, {2, 8}}, {}, 3, 11},
      {"top score tied with the next", 0, {{4, 30}, {11, 30}, {2, 8}}, {}, 24, 25},
      {"top score locked", 0, {{4, 9}, {11, 30}, {2, 8}}, {11}, 0, 4},
      {"every score 0", 0, {}, {}, 7, 25},
      {"an unsigned top score", 0, {{4, 0x80000000}, {11, 0x7FFFFFFF}, {2, 8}}, {}, 0, 4},
      {"second place", 1, {{4, 9}, {11, 30}, {2, 8}}, {}, 0, 4},
      {"second place past a locked one", 1, {{4, 9}, {11, 30}, {2, 8}}, {4}, 0, 2},
      {"the first unlocked value recurs", 1, {{4, 9}, {11, 30}, {2, 30}}, {}, 0, 25},
      {"third place", 2, {{4, 9}, {11, 30}, {2, 8}, {20, 7}}, {}, 0, 2},
      {"third place with a tie behind", 2, {{4, 9}, {11, 30}, {2, 9}, {20, 7}}, {}, 0, 25},
      {"ties in id order", 0, {{9, 5}, {3, 5}, {17, 40}}, {17}, 0, 25},
  };
  for (const Case& c : cases) {
    score.fill(0);
    for (const auto& [id, s] : c.scores) score[id] = s;
    ckind_unlocked.fill(true);
    for (const u32 id : c.locked_kinds) ckind_unlocked[id] = false;
    // A single play time of 1 gets past the never-played test, and its place decides how many
    // accessor calls come before the scores.
    for (u32 i = 0; i < 25; ++i) set_play(6, i, i == c.first_play ? 1 : 0);
    // The ranking table's unwritten bytes keep what the frame held.
    const u32 table = testing::kStackTop - 280 + 0x1C;
    // The table has 25 entries of 8 bytes: the id in the first byte, three bytes the routine does
    // not write, and the score in the word at +4.
    f.set_bytes(table, std::vector<u8>(200, 0xC5));
    Trace want;
    std::vector<Entry> sorted;
    const u32 expected = ranked_model(c.rank, 6, want, sorted);
    ASSERT_EQ(expected, c.result) << c.what;  // the model itself
    // The score function's address goes through with its low two bits set.
    EXPECT_EQ(run(kRanked, {c.rank, 6, kValueFn | 3}), c.result) << c.what;
    EXPECT_EQ(trace(), want) << c.what;
    if (c.first_play == 25) continue;
    for (u32 e = 0; e < 25; ++e) {
      EXPECT_EQ(rt::read8(f.cpu(), table + 8 * e), sorted[e].id) << c.what << " entry " << e;
      EXPECT_EQ(table_bytes(table + 8 * e + 1, 3), std::vector<u8>(3, 0xC5)) << c.what << " entry " << e;
      EXPECT_EQ(rt::read32(f.cpu(), table + 8 * e + 4), sorted[e].value) << c.what << " entry " << e;
    }
  }
}

TEST_F(RecordRanks, LeastPlayedFighterFollowsTheGuestScan) {
  struct Case {
    const char* what;
    std::vector<std::pair<u32, u32>> times;  // fighter, play time; the rest 1000 + id
    std::vector<u32> locked;
    u32 result;
    bool never_played = false;
  } cases[] = {
      {"never played", {}, {}, 25, true},
      {"fighter 0 lowest", {{0, 3}}, {}, 0},
      {"a lower one later", {{0, 3}, {14, 2}}, {}, 14},
      {"a locked fighter does not count", {{0, 3}, {14, 2}}, {14}, 0},
      {"fighter 0 is taken without a test", {{0, 3}}, {0}, 0},
      {"a tie at the lowest time", {{5, 7}, {9, 7}}, {}, 25},
      {"a tie with a locked fighter", {{5, 7}, {9, 7}}, {9}, 5},
      {"one unplayed fighter", {{12, 0}}, {}, 12},
      {"two unplayed fighters", {{12, 0}, {20, 0}}, {}, 25},
      {"two unplayed, one locked", {{12, 0}, {20, 0}}, {20}, 12},
      {"unsigned compare", {{0, 10}, {3, 0x80000000}, {8, 9}}, {}, 8},
  };
  for (const Case& c : cases) {
    // The default times differ from one another, so a tie comes up just where a case plants one.
    for (u32 i = 0; i < 25; ++i) set_play(40, i, 1000 + i);
    for (const auto& [id, t] : c.times) set_play(40, id, t);
    if (c.never_played)
      for (u32 i = 0; i < 25; ++i) set_play(40, i, 0);
    unlocked.fill(true);
    for (const u32 id : c.locked) unlocked[id] = false;
    Trace want;
    ASSERT_EQ(least_model(40, want), c.result) << c.what;
    // Only the low byte of the name counts.
    EXPECT_EQ(run(kLeast, {0xFFFFFF00u | 40}) & 0xFF, c.result) << c.what;
    EXPECT_EQ(trace(), want) << c.what;
  }
}

TEST_F(RecordRanks, FighterSortKeepsTiesAndPushesLockedBehind) {
  // The order is shuffled, so a sort that started from plain ids 0 to 24 would not match.
  const u8 defaults[25] = {3, 17, 0, 24, 8, 12, 5, 21, 1, 14, 9, 19, 2, 23, 6, 11, 16, 4, 22, 10, 13, 18, 7, 20, 15};
  f.set_bytes(kDefaultOrder, std::vector<u8>(defaults, defaults + 25));
  struct Case {
    const char* what;
    // In the fourth case, 5's count against 0 and 8's against 3 drop out because the targets are
    // locked. 3 keeps its 60 against 8 but still lands behind the unlocked fighters.
    std::vector<std::array<u32, 3>> kos;  // fighter, against, count
    std::vector<u32> locked;
  } cases[] = {
      {"all equal", {}, {}},
      {"all equal, some locked", {}, {3, 24, 9, 15}},
      {"totals decide", {{5, 0, 7}, {24, 1, 0xFFFF}, {2, 2, 3}, {21, 13, 7}}, {}},
      {"locked targets and locked scorers", {{5, 0, 7}, {24, 1, 0xFFFF}, {2, 2, 3}, {8, 3, 50}, {3, 8, 60}}, {3, 0}},
      {"every fighter locked", {{5, 0, 7}}, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19,
                                             20, 21, 22, 23, 24}},
  };
  for (const Case& c : cases) {
    for (u32 x = 0; x < 25; ++x)
      for (u32 k = 0; k < 25; ++k) f.set_u16(fighter(x) + 2 * k, 0);
    for (const auto& [x, k, n] : c.kos) f.set_u16(fighter(x) + 2 * k, u16(n));
    unlocked.fill(true);
    for (const u32 id : c.locked) unlocked[id] = false;
    // 0xEE is no fighter id, so an entry the sort does not write shows.
    f.set_bytes(kFighterOrder, std::vector<u8>(25, 0xEE));
    Trace want;
    std::vector<u32> sums;
    const std::vector<u8> order = sort_model(false, want, sums);
    run(kSortFighters);
    EXPECT_EQ(table_bytes(kFighterOrder, 25), order) << c.what;
    EXPECT_EQ(trace(), want) << c.what;
    // The KO sums stay in the frame, by fighter id.
    const u32 frame = testing::kStackTop - 160;
    for (u32 x = 0; x < 25; ++x) EXPECT_EQ(rt::read32(f.cpu(), frame + 0x18 + 4 * x), sums[x]) << c.what << " " << x;
  }
  // With every total equal the order is the default one, locked ids behind.
  unlocked.fill(true);
  for (const u32 id : {17u, 8u, 13u}) unlocked[id] = false;
  for (u32 x = 0; x < 25; ++x)
    for (u32 k = 0; k < 25; ++k) f.set_u16(fighter(x) + 2 * k, 0);
  run(kSortFighters);
  std::vector<u8> expected;
  for (const u8 id : defaults)
    if (unlocked[id]) expected.push_back(id);
  for (const u8 id : {17, 8, 13}) expected.push_back(id);
  EXPECT_EQ(table_bytes(kFighterOrder, 25), expected);
}

TEST_F(RecordRanks, NameSortByTotalsOfSavedNames) {
  named.fill(false);
  for (const u32 n : {0u, 7u, 8u, 40u, 77u, 118u, 119u}) named[n] = true;
  for (u32 x = 0; x < 120; ++x)
    for (u32 k = 0; k < 120; ++k) f.set_u16(name(x) + 2 * k, 0);
  f.set_u16(name(40) + 2 * 7, 0x9000);  // above 0x8000: zero-extended
  f.set_u16(name(40) + 2 * 8, 0x9000);
  f.set_u16(name(118) + 2 * 119, 0xFFFF);
  f.set_u16(name(118) + 2 * 0, 0x2001);   // 0x12000: ties with name 40 and keeps its later place
  f.set_u16(name(77) + 2 * 77, 12);        // its own slot counts
  f.set_u16(name(0) + 2 * 5, 5000);        // against a slot without a name
  f.set_u16(name(6) + 2 * 7, 9000);        // scored by a slot without a name
  f.set_u16(name(8) + 2 * 40, 12);         // ties with 77, earlier slot first
  Trace want;
  std::vector<u32> sums;
  const std::vector<u8> order = sort_model(true, want, sums);
  run(kSortNames);
  EXPECT_EQ(table_bytes(kNameOrder, 120), order);
  // 40 and 118 tie at 0x12000, and 8 and 77 tie at 12, so the earlier slot goes first in both
  // pairs. 0, 7 and 119 have the sum 0; name 0's count of 5000 is against a slot without a name
  // and drops out.
  const std::vector<u8> head = {40, 118, 8, 77, 0, 7, 119};
  EXPECT_EQ(table_bytes(kNameOrder, 7), head);
  // The lists are compared as one truth value, so a failure does not print them; forming the sums
  // alone takes 120 * 120 = 14400 validity tests.
  const Trace got = trace();
  EXPECT_EQ(got.size(), want.size());
  EXPECT_TRUE(got == want);
  // The sums start at +0x18 of the frame with one word per slot, so name 40's is at +0xB8.
  const u32 frame = testing::kStackTop - 536;
  for (u32 x : {0u, 6u, 8u, 40u, 77u, 118u})
    EXPECT_EQ(rt::read32(f.cpu(), frame + 0x18 + 4 * x), sums[x]) << x;
  EXPECT_EQ(sums[40], 0x12000u);
  EXPECT_EQ(sums[6], 9000u);  // every slot's sum is formed, valid or not
}

}  // namespace
}  // namespace korv::game::mn_diagram_record_ranks_test
