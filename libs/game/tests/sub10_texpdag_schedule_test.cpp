// The compiler's dependency graph and its stage order: nodes collected
// below a root, their distances and entries, the masks and their closure,
// the search over admissible orders, slots handed out by a rating, and the
// arguments and usage written back.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include "sub10_tev.h"

namespace korv::game::sub10 {
namespace {

// Nodes stand 0x80 apart, the same step the loops below use when they build R + 0x80 * i, so the
// second node there has A's address.
constexpr u32 R = 0x80600000, A = 0x80600080, B = 0x80600100, C = 0x80600180, D = 0x80600200, X = 0x80600280;
// The buffers must not overlap: 32 entries of 40 bytes take 0x500 of the 0x1000 before kOut, and
// 32 words take 0x80 of the 0x100 each later buffer has.
constexpr u32 kDag = 0x80650000, kOut = 0x80651000, kUsage = 0x80651100, kList = 0x80651200, kDist = 0x80651300;

// An entry is 40 bytes: the node's address at 0, its index, dependency count and user count in
// bytes 4 to 6, then from 8 on up to eight addresses of other entries, enough for four colour and
// four alpha inputs.
u32 entry(u32 i) { return kDag + 40 * i; }
std::string dag_assert(u32 line, u32 expression) { return sub8::assert_text(kDagFile, line, expression); }

// Node t reads node s through input i of a side (colour: sel 1, alpha: sel 5).
void reads(Nodes& n, u32 t, bool alpha, u32 i, u32 s, u8 sel = 0) {
  // Type 1 is what makes the input an edge of the graph. Passing sel 5 for a colour input makes it
  // read the source's alpha instead of its colour.
  const Input in{1, sel != 0 ? sel : u8(alpha ? 5 : 1), 0xFF, s};
  if (alpha)
    n.alpha_in(t, i, in);
  else
    n.colour_in(t, i, in);
}

struct Entry {
  u32 node;
  u8 index, deps, users;
  std::vector<u32> dep;
  bool operator==(const Entry&) const = default;
};
// Lets a failed EXPECT_EQ print the entry's fields; it has to be in Entry's namespace for gtest to
// find it.
std::ostream& operator<<(std::ostream& os, const Entry& e) {
  return os << fmt::format("{{{:#x} #{} deps {} users {} [{:#x}]}}", e.node, e.index, e.deps, e.users,
                           fmt::join(e.dep, ", "));
}

struct Dag {
  TevLockstep l;
  // Refers into l, so l must be declared, and thereby constructed, first.
  Nodes& n = l.nodes();
  Dag() {
    // The 0xAB fill covers all 32 possible entries, so a byte that MakeDag leaves alone can be
    // told from one it sets to zero.
    for (u32 i = 0; i < 32 * 40; ++i) n.w8(kDag + i, 0xAB);
    for (const u32 node : {R, A, B, C, D, X}) n.tev(node);
  }
  u32 make(u32 root = R) { return l.check("MakeDag", at::TUL_TExpMakeDag, {root, kDag}); }
  Entry at(u32 i) {
    const u32 e = entry(i);
    // Byte 7 is left out here, and only as many dependencies are read as the count says, since the
    // words after them still hold the fill.
    Entry out{n.r32(e), n.r8(e + 4), n.r8(e + 5), n.r8(e + 6), {}};
    for (u32 k = 0; k < out.deps; ++k) out.dep.push_back(n.r32(e + 8 + 4 * k));
    return out;
  }
};

// Inputs of types 2, 3 and 4 add neither entries nor dependencies, so the count returned is 1 for
// the root alone.
TEST(TUL_TExpMakeDag, ARootWithoutTevInputsIsOneEntry) {
  Dag d;
  d.n.colour_in(R, 0, {2, 1, 8, kTexture});
  d.n.colour_in(R, 1, {3, 1, 10, kRaster});
  d.n.alpha_in(R, 3, {4, 6, 0xFF, 0x80610000});
  EXPECT_EQ(d.make(), 1u);
  EXPECT_EQ(d.at(0), (Entry{R, 0, 0, 0, {}}));
  EXPECT_EQ(d.n.r8(entry(0) + 7), 0xAB) << "not written";
  EXPECT_EQ(d.n.r32(entry(0) + 8), 0xABABABABu) << "deps beyond the count are not written";
}

TEST(TUL_TExpMakeDag, ANodeFeedingSeveralInputsIsNamedOnce) {
  Dag d;
  reads(d.n, R, false, 0, A);
  reads(d.n, R, true, 2, A);
  // A colour input that reads A's alpha is still the same edge: three inputs give one dependency
  // in R and one user in A.
  reads(d.n, R, false, 3, A, 5);
  EXPECT_EQ(d.make(), 2u);
  EXPECT_EQ(d.at(0), (Entry{R, 0, 1, 0, {entry(1)}}));
  EXPECT_EQ(d.at(1), (Entry{A, 1, 0, 1, {}}));
}

TEST(TUL_TExpMakeDag, EntriesInDistanceOrderWithTheLongestPath) {
  // R reads A and X; A reads B; B reads X: X is at 1 and at 3 from R.
  Dag d;
  reads(d.n, R, false, 0, A);
  reads(d.n, R, true, 1, X);
  reads(d.n, A, true, 3, B);
  reads(d.n, B, false, 2, X);
  EXPECT_EQ(d.make(), 4u);
  // The longest path decides the index: A is at 1, B at 2 and X at 3, not 1, so X comes last and
  // both of its readers precede it. X has two users, R and B.
  EXPECT_EQ(d.at(0), (Entry{R, 0, 2, 0, {entry(1), entry(3)}}));
  EXPECT_EQ(d.at(1), (Entry{A, 1, 1, 1, {entry(2)}}));
  EXPECT_EQ(d.at(2), (Entry{B, 2, 1, 1, {entry(3)}}));
  EXPECT_EQ(d.at(3), (Entry{X, 3, 0, 2, {}}));
}

TEST(CalcDistance, RaisesDistancesAlongEveryPath) {
  Dag d;
  reads(d.n, R, false, 0, A);
  reads(d.n, R, true, 1, X);
  reads(d.n, A, true, 3, B);
  reads(d.n, B, false, 2, X);
  const std::vector<u32> list{R, A, X, B};
  for (u32 i = 0; i < list.size(); ++i) {
    d.n.w32(kList + 4 * i, list[i]);
    // The start value has to count as less than 0, as a signed -1 does, or the root's distance of
    // 0 would not replace it.
    d.n.w32(kDist + 4 * i, 0xFFFFFFFF);
  }
  d.l.check("from the root", at::CalcDistance, {kList, kDist, R, 4, 0});
  // In list order R, A, X, B: X is raised to 3 by way of A and B, although R also reads it
  // directly at 1.
  const std::vector<u32> want{0, 1, 3, 2};
  for (u32 i = 0; i < 4; ++i) EXPECT_EQ(d.n.r32(kDist + 4 * i), want[i]) << i;
  d.l.check("a node not in the list", at::CalcDistance, {kList, kDist, C, 4, 7});
  d.l.check("a shorter path changes nothing", at::CalcDistance, {kList, kDist, X, 4, 2});
  EXPECT_EQ(d.n.r32(kDist + 8), 3u);
  // A goes from 1 to 5, which carries on to B as 6 and to X as 7.
  d.l.check("a longer one raises the node and what is below", at::CalcDistance, {kList, kDist, A, 4, 5});
  EXPECT_EQ(d.n.r32(kDist + 4), 5u);
  EXPECT_EQ(d.n.r32(kDist + 12), 6u);
  EXPECT_EQ(d.n.r32(kDist + 8), 7u);
}

TEST(TUL_TExpMakeDag, TheSortCanLeaveAnInputBeforeItsReader) {
  // R reads A, B, C, D; D reads A, B, C: distances 0, 2, 2, 2, 1 come out as
  // R, A, D, B, C, and D's input A is found before D.
  for (const bool alpha : {false, true}) {
    SCOPED_TRACE(alpha);
    TevMachine m;
    Nodes& n = m.nodes();
    for (const u32 node : {R, A, B, C, D}) n.tev(node);
    // R reads through colour inputs in both rounds; only D's side changes, and with it the
    // assertion that stops the build: 325 for colour, 347 for alpha.
    reads(n, R, false, 0, A);
    reads(n, R, false, 1, B);
    reads(n, R, false, 2, C);
    reads(n, R, false, 3, D);
    reads(n, D, alpha, 0, A);
    reads(n, D, alpha, 1, B);
    reads(n, D, alpha, 2, C);
    EXPECT_EQ(m.stop_of(at::TUL_TExpMakeDag, {R, kDag}), dag_assert(alpha ? 347 : 325, 0x804D5FF0));
  }
}

TEST(TUL_TExpMakeDag, ThirtyTwoNodesAndNoMore) {
  for (const u32 total : {32u, 33u}) {
    SCOPED_TRACE(total);
    TevLockstep l;
    TevMachine m;
    // Both machines get the same chain, because total decides which one runs: the lockstep for 32
    // nodes, the plain one for the stop at 33.
    for (Nodes* n : {&l.nodes(), &m.nodes()}) {
      for (u32 i = 0; i < total; ++i) {
        n->tev(R + 0x80 * i);
        if (i > 0) reads(*n, R + 0x80 * (i - 1), false, 3, R + 0x80 * i);
      }
    }
    if (total == 32) {
      EXPECT_EQ(l.check("MakeDag", at::TUL_TExpMakeDag, {R, kDag}), 32u);
      // In a chain each node has its own distance, 0 to 31, so the last node must be in the last
      // entry.
      EXPECT_EQ(l.nodes().r32(entry(31)), R + 0x80 * 31);
    } else {
      EXPECT_EQ(m.stop_of(at::TUL_TExpMakeDag, {R, kDag}), dag_assert(246, 0x80407AD0));
    }
  }
  TevMachine m;
  // A root that was not set up with tev() here stops at an assertion of its own, 238, rather than
  // at the one for the node limit, 246.
  EXPECT_EQ(m.stop_of(at::TUL_TExpMakeDag, {kTexture, kDag}), dag_assert(238, 0x80407AAC));
}

// Bit k of word i says that entry i depends on entry k. Entry 0 starts with 1 and 2 (0b0110);
// adding entry 1's 0b1000 and entry 2's 0b11000 gives 0b11110.
TEST(make_full_dependancy_mtx, ClosesTheMasks) {
  TevLockstep l;
  Nodes& n = l.nodes();
  const std::vector<u32> direct{0b0110, 0b1000, 0b11000, 0, 0}, full{0b11110, 0b1000, 0b11000, 0, 0};
  for (u32 i = 0; i < 5; ++i) {
    n.w32(kList + 4 * i, direct[i]);
    n.w32(kDist + 4 * i, 0xEEEEEEEE);
  }
  l.check("closure", at::make_full_dependancy_mtx, {5, kList, kDist});
  for (u32 i = 0; i < 5; ++i) EXPECT_EQ(n.r32(kDist + 4 * i), full[i]) << i;
  for (u32 i = 0; i < 5; ++i) n.w32(kDist + 4 * i, 0xEEEEEEEE);
  l.check("no entries", at::make_full_dependancy_mtx, {0, kList, kDist});
  // The count is signed: 0x80000000 means no entries, as 0 does, and the refilled output keeps its
  // 0xEEEEEEEE.
  l.check("a negative count", at::make_full_dependancy_mtx, {0x80000000, kList, kDist});
  EXPECT_EQ(n.r32(kDist), 0xEEEEEEEEu);
}

// A dag written by hand: entry i for nodes[i], with its deps.
void put_dag(Nodes& n, const std::vector<u32>& nodes, const std::vector<std::vector<u32>>& deps) {
  std::vector<u8> users(nodes.size());
  for (const auto& d : deps)
    for (const u32 k : d) ++users[k];
  for (u32 i = 0; i < nodes.size(); ++i) {
    n.w32(entry(i), nodes[i]);
    n.w8(entry(i) + 4, u8(i));
    n.w8(entry(i) + 5, u8(deps[i].size()));
    n.w8(entry(i) + 6, users[i]);
    for (u32 k = 0; k < deps[i].size(); ++k) n.w32(entry(i) + 8 + 4 * k, entry(deps[i][k]));
  }
}

struct Schedule {
  TevLockstep l;
  Nodes& n = l.nodes();
  Schedule() {
    // The usage bytes start at zero so that a slot taken shows as a non-zero byte, while the order
    // is filled with a value that is no node's address.
    for (u32 i = 0; i < 44; ++i) n.w8(kUsage + i, 0);
    for (u32 i = 0; i < 32; ++i) n.w32(kOut + 4 * i, 0xEEEEEEEE);
    for (const u32 node : {R, A, B, C, D, X}) n.tev(node);
  }
  void run(u32 count) { l.check("Schedule", at::TUL_TExpSchedule, {count, kDag, kOut, kUsage}); }
  std::vector<u32> out(u32 count) {
    std::vector<u32> v;
    for (u32 i = 0; i < count; ++i) v.push_back(n.r32(kOut + 4 * i));
    return v;
  }
  // The colour slot comes first, then the alpha slot; a side without references reads 0xFF.
  std::pair<u8, u8> slots(u32 node) { return {n.r8(node + tev::colour_dst), n.r8(node + tev::alpha_dst)}; }
};

TEST(TUL_TExpSchedule, ASingleStageTakesSlotThree) {
  Schedule s;
  s.n.refs(R, 1, 1);
  put_dag(s.n, {R}, {{}});
  s.run(1);
  EXPECT_EQ(s.out(1), (std::vector<u32>{R}));
  EXPECT_EQ(s.slots(R), (std::pair<u8, u8>{3, 3}));
  // Usage has two bytes per slot from 0x14 on, colour then alpha. Slot 3 is therefore at 0x1A and
  // 0x1B, where a taken colour stores 3 and a taken alpha 1.
  EXPECT_EQ(s.n.r8(kUsage + 0x14 + 6), 3);
  EXPECT_EQ(s.n.r8(kUsage + 0x15 + 6), 1);
  for (u32 i = 0; i < 44; ++i)
    if (i != 0x1A && i != 0x1B) {
      EXPECT_EQ(s.n.r8(kUsage + i), 0) << i;
    }
}

TEST(TUL_TExpSchedule, TheFirstOfEquallyCheapOrdersWhileNodesKeepTheLastRating) {
  // R reads the colours of A and B.
  Schedule s;
  s.n.refs(R, 1, 1);
  s.n.refs(A, 1, 0);
  s.n.refs(B, 1, 0);
  reads(s.n, R, false, 0, A);
  reads(s.n, R, false, 1, B);
  put_dag(s.n, {R, A, B}, {{1, 2}, {}, {}});
  s.run(3);
  // Stages are listed from the last to run to the first, so R leads. Both orders rate the same and
  // the first one, R, A, B, is kept, but the slots in the nodes come from rating R, B, A, where A
  // runs first and takes 3.
  EXPECT_EQ(s.out(3), (std::vector<u32>{R, A, B}));
  EXPECT_EQ(s.slots(A).first, 3) << "the last rating ran A first";
  EXPECT_EQ(s.slots(B).first, 2);
  EXPECT_EQ(s.slots(R), (std::pair<u8, u8>{3, 3}));
  // The low digit follows the source's slot: 3 for A gives 0x63, 2 for B gives 0x62.
  EXPECT_EQ(s.n.colour_in(R, 0).arg, 0x63);
  EXPECT_EQ(s.n.colour_in(R, 1).arg, 0x62);
  EXPECT_EQ(s.n.r8(kUsage + 0x14 + 4), 3) << "slot 2's colour, taken by B";
}

TEST(TUL_TExpSchedule, AColourInputReadingAnAlphaIndexesByTheSourcesColourSlot) {
  // B (entry 1) has an alpha result only and runs first in the last rating,
  // so A's alpha lands in slot 2 while its colour is in slot 3.
  Schedule s;
  s.n.refs(R, 1, 1);
  s.n.refs(A, 1, 1);
  s.n.refs(B, 0, 1);
  reads(s.n, R, false, 0, A, 5);
  reads(s.n, R, false, 1, A, 1);
  reads(s.n, R, true, 0, B);
  put_dag(s.n, {R, B, A}, {{1, 2}, {}, {}});
  s.run(3);
  EXPECT_EQ(s.out(3), (std::vector<u32>{R, B, A}));
  // Colour and alpha slots are handed out separately: B has taken alpha 3 but no colour, so A
  // still gets colour 3 and has to go down to alpha 2.
  EXPECT_EQ(s.slots(A), (std::pair<u8, u8>{3, 2}));
  EXPECT_EQ(s.slots(B), (std::pair<u8, u8>{0xFF, 3}));
  EXPECT_EQ(s.n.colour_in(R, 0).arg, 0x73) << "a_in$356 at A's colour slot";
  EXPECT_EQ(s.n.colour_in(R, 1).arg, 0x63);
  EXPECT_EQ(s.n.alpha_in(R, 0).arg, 0x83) << "args$357 at B's alpha slot";
  EXPECT_EQ(s.n.r8(kUsage + 0x15 + 4), 1) << "slot 2's alpha";
}

TEST(TUL_TExpSchedule, OrdersRatedAndTheShortcut) {
  struct Case {
    const char* what;
    std::vector<std::vector<u32>> deps;
    // The orders expected to reach assign_reg, in the sequence they are tried. An entry can be
    // placed once all its readers are, which is why entry 2 in the last case has to wait for entry
    // 1.
    std::vector<std::vector<u32>> rated;
  };
  for (const Case& c : std::vector<Case>{
           {"a chain: one order", {{1}, {2}, {}}, {{0, 1, 2}}},
           {"two inputs", {{1, 2}, {}, {}}, {{0, 1, 2}, {0, 2, 1}}},
           {"a shared input waits for both readers", {{1, 2}, {3}, {3}, {}}, {{0, 1, 2, 3}, {0, 2, 1, 3}}},
           {"an input of two levels", {{1, 2}, {2}, {}}, {{0, 1, 2}}},
       }) {
    SCOPED_TRACE(c.what);
    TevMachine m;
    std::vector<std::vector<u32>> rated;
    // The stub stands in for the rating and records its arguments: the count arrives in r3 and the
    // address of the order, one word per stage, in r6.
    m.engine().stub(at::assign_reg, [&](rt::Cpu& cpu) {
      std::vector<u32> order;
      for (u32 i = 0; i < cpu.regs.gpr[3]; ++i) order.push_back(rt::read32(cpu, cpu.regs.gpr[6] + 4 * i));
      rated.push_back(order);
      // The result goes back in r3; 4 is still below the limit of five that the next test
      // exercises.
      cpu.regs.gpr[3] = 4;
    });
    std::vector<u32> nodes;
    for (u32 i = 0; i < c.deps.size(); ++i) nodes.push_back(m.nodes().tev(R + 0x80 * i));
    put_dag(m.nodes(), nodes, c.deps);
    m.call(at::TUL_TExpSchedule, {u32(nodes.size()), kDag, kOut, kUsage});
    EXPECT_EQ(rated, c.rated);
  }
}

TEST(TUL_TExpSchedule, WithoutAnOrderCheaperThanFiveEveryStageIsTheRoot) {
  TevMachine m;
  // The limit is strict: a rating of exactly 5 wins nothing, and the three stages all come out as
  // entry 0's node.
  m.engine().stub(at::assign_reg, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 5; });
  for (const u32 node : {R, A, B}) m.nodes().tev(node);
  put_dag(m.nodes(), {R, A, B}, {{1, 2}, {}, {}});
  m.call(at::TUL_TExpSchedule, {3, kDag, kOut, kUsage});
  for (u32 j = 0; j < 3; ++j) EXPECT_EQ(m.nodes().r32(kOut + 4 * j), R) << j;
}

TEST(assign_reg, SlotsFromThreeDownAndTheirCount) {
  Schedule s;
  s.n.refs(R, 1, 1);
  // Two colour references, for the reads by B and R; A's slot is freed when the second is used up.
  s.n.refs(A, 2, 0);
  s.n.refs(B, 1, 1);
  reads(s.n, R, false, 0, A);
  reads(s.n, R, false, 1, B);
  reads(s.n, B, false, 1, A);
  reads(s.n, R, true, 0, B);
  // An input of another type, which holds no slot and so has none to release.
  s.n.alpha_in(R, 1, {2, 5, 4, kTexture});
  put_dag(s.n, {R, B, A}, {{1, 2}, {2}, {}});
  // Entry 0 is the last stage, so the slots are handed out from the back: A, then B, then R.
  for (u32 i = 0; i < 3; ++i) s.n.w32(kList + 4 * i, i);
  // Colour uses slots 3 and 2 and alpha uses slot 3, which makes 3 in all; R adds nothing, as it
  // takes slots already used.
  EXPECT_EQ(s.l.check("rating", at::assign_reg, {3, kDist, kDag, kList}), 3u);
  EXPECT_EQ(s.slots(A), (std::pair<u8, u8>{3, 0xFF}));
  EXPECT_EQ(s.slots(B), (std::pair<u8, u8>{2, 3})) << "A's slot is taken until its second reader runs";
  EXPECT_EQ(s.slots(R), (std::pair<u8, u8>{3, 3})) << "and free again for the last stage";
}

}  // namespace
}  // namespace korv::game::sub10
