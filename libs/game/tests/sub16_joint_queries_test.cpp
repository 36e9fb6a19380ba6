// The joint helper unit's small functions on the port fixture: zero fill and
// list pointers, the animation queries over joint and descriptor trees, rate
// and attachment helpers, and the descriptor and joint pose copies.
#include <gtest/gtest.h>

#include <bit>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "ppc/fp_single.h"
#include "rt/access.h"
#include "rt/hooks.h"
#include "sub16_fixture.h"
#include "sub8_call_sites.h"

namespace korv::game::sub16_tests {
namespace {

using testing::kReturnAddress;
using testing::kStackTop;
using testing::PortFixture;

// The port unit that every Bench registers. A function can be called through its guest address
// only after that.
constexpr const char* kUnit = "vantor/lb/lb_00B0";

namespace at {
// Guest entry addresses. The nested namespace lets entries such as memzero keep their names
// without clashing with other declarations, and some tests also use the addresses to compute
// expected return sites.
constexpr u32 lb_8000B074 = 0x8000B074;
constexpr u32 lb_8000B09C = 0x8000B09C;
constexpr u32 lb_8000B134 = 0x8000B134;
constexpr u32 lb_8000B4FC = 0x8000B4FC;
constexpr u32 lb_8000B5DC = 0x8000B5DC;
constexpr u32 lb_8000B6A4 = 0x8000B6A4;
constexpr u32 lb_8000B760 = 0x8000B760;
constexpr u32 lb_8000B804 = 0x8000B804;
constexpr u32 lb_8000B9D8 = 0x8000B9D8;
constexpr u32 lb_8000BA0C = 0x8000BA0C;
constexpr u32 lbDObjSetRateAll = 0x8000BA44;
constexpr u32 lbDObjReqAnimAll = 0x8000BB24;
constexpr u32 lbFindJObjWithAObj = 0x8000BC04;
constexpr u32 lbGetJObjFramerate = 0x8000BD28;
constexpr u32 lbGetJObjCurrFrame = 0x8000BDB4;
constexpr u32 lbGetJObjEndFrame = 0x8000BE40;
constexpr u32 lb_8000BECC = 0x8000BECC;
constexpr u32 lb_8000BFF0 = 0x8000BFF0;
constexpr u32 lb_8000C07C = 0x8000C07C;
constexpr u32 lb_8000C0E8 = 0x8000C0E8;
constexpr u32 memzero = 0x8000C160;
constexpr u32 lbCopyJObjSRT = 0x8000C7BC;
constexpr u32 lb_8000CE30 = 0x8000CE30;
constexpr u32 lb_8000CE40 = 0x8000CE40;
}  // namespace at

struct Bench {
  PortFixture f;
  // Depends on f being built already, so the order of these two members matters.
  Records rec{f.cpu()};
  Bench() { f.register_unit(kUnit); }
  rt::Cpu& cpu() { return f.cpu(); }
  // Returns a reference, so the same accessor sets arguments before a call and reads results after
  // it. r3 must be set again for a second call, since the first may have replaced it with its
  // result.
  u32& r(u32 n) { return f.cpu().regs.gpr[n]; }
  u32 joint(u32 flags = 0) { return new_joint(rec, flags); }
  // An animation state with the given flags word hung on a joint.
  u32 animate(u32 joint, u32 aobj_flags) {
    // The flags are the state's first word, and a joint points to its state at +0x7C. The queries
    // reach the frame fields at +0x04, +0x0C and +0x10 through that pointer.
    const u32 a = rec.take(0x40);
    f.set_u32(a, aobj_flags);
    f.set_u32(joint + 0x7C, a);
    return a;
  }
  u32 word(u32 addr) { return rt::read32(f.cpu(), addr); }
  // Counts the guest calls that reach addr, port or not, and their r3.
  void watch(u32 addr) {
    // Clearing first lets one test watch several runs in turn and compare each list on its own.
    watched_.clear();
    // The hook is installed once, since a second one would record each call twice. A later watch
    // with another address therefore only clears the list: use one address per Bench.
    if (hooked_) return;
    hooked_ = true;
    // The hook keeps a pointer to this bench, so the bench must stay in place while guest calls
    // run.
    rt::add_hook(f.cpu(), addr, rt::make_hook([this](rt::Cpu& c) { watched_.push_back(c.regs.gpr[3]); }));
  }
  std::vector<u32> watched_;
  bool hooked_ = false;
};

std::string store(u32 addr, u32 value) { return fmt::format("{:08X}: {:08X}", addr, value); }

// ---- whole functions in their entries

TEST(JointHelperEntries, MemzeroStoresOneZeroByteAtATimeUpwards) {
  // Length 0 must store nothing, and 5 is not a multiple of four, so it covers the tail that a
  // fill by words would get wrong.
  for (const u32 n : {0u, 1u, 5u}) {
    SCOPED_TRACE(n);
    Bench b;
    const u32 dest = b.rec.take(16);
    // Eight distinct bytes cover the longest fill and the byte after it. For n = 5 the byte at
    // dest + 5 must still read 0xA5.
    for (u32 i = 0; i < 8; ++i) b.f.set_u8(dest + i, u8(0xA0 + i));
    b.r(3) = dest;
    b.r(4) = n;
    const auto log = b.f.call(at::memzero);
    std::vector<std::string> expected;
    // Two hex digits stand for a byte store, so a wider store would fail the comparison even if
    // memory ended up the same.
    for (u32 i = 0; i < n; ++i) expected.push_back(fmt::format("{:08X}: 00", dest + i));
    EXPECT_EQ(testing::store_texts(log), expected);
    EXPECT_EQ(rt::read8(b.cpu(), dest + n), u8(0xA0 + n)) << "the byte after the fill is kept";
    // Both argument registers come back unchanged, although a loop would be free to count in them.
    EXPECT_EQ(b.r(3), dest);
    EXPECT_EQ(b.r(4), n);
  }
}

TEST(JointHelperEntries, ListPointerSettersStoreOnlyThroughANonNullRecord) {
  struct Case {
    const char* name;
    u32 fn, offset;
  };
  for (const Case& c :
       {Case{"display object next", at::lb_8000CE30, 0x04}, Case{"joint display list", at::lb_8000CE40, 0x18}}) {
    SCOPED_TRACE(c.name);
    Bench b;
    const u32 rec = b.rec.take(0x40);
    b.r(3) = rec;
    b.r(4) = 0x80612340;
    EXPECT_EQ(testing::store_texts(b.f.call(c.fn)), std::vector<std::string>{store(rec + c.offset, 0x80612340)});
    // The second call reuses the bench with a null record. The log must be empty as a whole, not
    // merely free of stores near the record.
    b.r(3) = 0;
    EXPECT_TRUE(b.f.call(c.fn).empty());
    EXPECT_EQ(b.r(3), 0u) << "no result register";
  }
}

// ---- animation queries

TEST(JointAnimationQueries, OwnAnimationRunsUnlessItIsStopped) {
  struct Case {
    const char* name;
    bool has_aobj;
    u32 flags, expected;
  };
  // Bit 0x40000000 alone decides. 0xBFFFFFFF is its exact complement, so a test of any other bit
  // would give the wrong answer in one of the last three cases.
  const Case cases[] = {{"no animation", false, 0, 0},
                        {"stopped", true, 0x40000000, 0},
                        {"running", true, 0, 1},
                        {"every other bit", true, 0xBFFFFFFF, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Bench b;
    const u32 j = b.joint();
    if (c.has_aobj) b.animate(j, c.flags);
    b.r(3) = j;
    b.f.call(at::lb_8000B074);
    EXPECT_EQ(b.r(3), c.expected);
  }
}

// A tree for the walks: root (a (a1, a2), b), every joint animated with a
// state that passes neither test; one joint gets the case's state.
TEST(JointAnimationQueries, TreeWalksVisitChildrenSiblingsAndAncestorsSiblingsButNotBelowAStopFlag) {
  // The first five values index the joint array and none is 5, so in the loop over i < 5 it
  // matches no joint.
  enum Node { root, a, a1, a2, bb, none };
  struct Case {
    const char* name;
    Node start;
    Node marked;
    u32 marked_flags;
    Node stop_flag;  // the joint that carries 0x1000
    // The expected answers of lb_8000B09C and lb_8000B134 for the same tree.
    u32 running, wrapped;
  };
  // The first query asks for a clear 0x40000000, the second for a set 0x04000000. So 0x04000000
  // passes both, 0x44000000 only the second and 0 only the first. A start below the root shows the
  // climb: from a1 the walk reaches a2 and then bb, the sibling of its parent, but from a2 it does
  // not go back to a1.
  const Case cases[] = {
      {"child found from the root", root, a1, 0x04000000, none, 1, 1},
      {"stop flag on the root hides its children", root, a1, 0x04000000, root, 0, 0},
      {"stop flag on a joint hides its later sibling", a1, a2, 0x04000000, a1, 0, 0},
      {"later sibling found without the flag", a1, a2, 0x04000000, none, 1, 1},
      {"earlier sibling is not visited", a2, a1, 0x04000000, none, 0, 0},
      {"parent's later sibling is visited", a1, bb, 0x04000000, none, 1, 1},
      {"stop flag on a childless leaf still climbs", a2, bb, 0x04000000, a2, 1, 1},
      {"stopped but wrapped", root, bb, 0x44000000, none, 0, 1},
      {"running, not wrapped", root, a, 0x00000000, none, 1, 0},
      {"no marked joint", root, none, 0, none, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (const u32 fn : {at::lb_8000B09C, at::lb_8000B134}) {
      Bench b;
      u32 j[5];
      for (u32& x : j) x = b.joint();
      adopt(b.cpu(), j[root], {j[a], j[bb]});
      adopt(b.cpu(), j[a], {j[a1], j[a2]});
      // The unmarked state 0x40000000 is stopped and has no wrap bit, so it passes neither query
      // and a result of 1 can only come from the marked joint.
      for (u32 i = 0; i < 5; ++i) b.animate(j[i], i == u32(c.marked) ? c.marked_flags : 0x40000000);
      // Written after the tree is linked, into the joint's flags word at +0x14.
      if (c.stop_flag != none) b.f.set_u32(j[c.stop_flag] + 0x14, 0x00001000);
      b.r(3) = j[c.start];
      b.f.call(fn);
      EXPECT_EQ(b.r(3), fn == at::lb_8000B09C ? c.running : c.wrapped) << (fn == at::lb_8000B09C ? "running" : "wrap");
    }
  }
}

TEST(JointAnimationQueries, TreeWalksOfNoJointAnswerZero) {
  for (const u32 fn : {at::lb_8000B09C, at::lb_8000B134}) {
    Bench b;
    b.r(3) = 0;
    // A null joint must not touch memory at all, so no store is allowed, not even to the stack.
    EXPECT_TRUE(b.f.call(fn).empty());
    EXPECT_EQ(b.r(3), 0u);
  }
}

// J (C (CC, CN), N (NC, NN)): the search's guest calls in depth-first order.
TEST(JointAnimationQueries, FindSearchesDepthFirstWithTwoLevelsPerCall) {
  Bench b;
  // J carries 0x1000, which hides children from the tree walks above. This search ignores it: C is
  // still visited.
  const u32 J = b.joint(0x1000), C = b.joint(), N = b.joint(), CC = b.joint(), CN = b.joint(), NC = b.joint(),
            NN = b.joint();
  // Only child (+0x10) and next (+0x08) are linked. Parent links are left out because the search
  // goes down and sideways and never climbs.
  rt::write32(b.cpu(), J + 0x10, C);
  rt::write32(b.cpu(), J + 0x08, N);
  rt::write32(b.cpu(), C + 0x10, CC);
  rt::write32(b.cpu(), C + 0x08, CN);
  rt::write32(b.cpu(), N + 0x10, NC);
  rt::write32(b.cpu(), N + 0x08, NN);
  b.watch(at::lbFindJObjWithAObj);
  b.r(3) = J;
  b.f.call(at::lbGetJObjCurrFrame);
  // The getter searches C and N by calls; each of those searches its
  // leaves' missing children and siblings by calls of its own.
  EXPECT_EQ(b.watched_, (std::vector<u32>{C, 0, 0, 0, 0, N, 0, 0, 0, 0})) << "nothing animated: every call made";
  // Compares bits, since -0.0 would pass a comparison of values.
  EXPECT_EQ(f1_bits(b.cpu()), 0u) << "+0.0 when nothing is found";

  // The animated joint NC: found inline by the search of N.
  const u32 a = b.animate(NC, 0);
  b.f.set_f32(a + 0x04, 12.5f);
  b.watch(at::lbFindJObjWithAObj);
  b.r(3) = J;
  b.f.call(at::lbGetJObjCurrFrame);
  // The search of C is as long as before: CC and CN are looked at inline, and each has a missing
  // child and a missing sibling searched by a call with 0. The search of N then finds NC inline
  // and ends without further calls.
  EXPECT_EQ(b.watched_, (std::vector<u32>{C, 0, 0, 0, 0, N}));
  EXPECT_EQ(b.cpu().regs.fpr[1].ps0, 12.5);

  b.watch(at::lbFindJObjWithAObj);
  b.r(3) = J;
  b.f.call(at::lbFindJObjWithAObj);
  // The search returns the joint that owns the animation, not the animation state.
  EXPECT_EQ(b.r(3), NC);
}

TEST(JointAnimationQueries, FindMakesNoCallWhenTheJointOrItsChildIsAnimated) {
  struct Case {
    const char* name;
    bool own, child, grandchild;
    // A search looks at the joint and its child inline and needs a call for anything deeper, so
    // only the grandchild costs one.
    std::size_t nested_calls;
  };
  for (const Case& c : {Case{"own", true, true, false, 0}, Case{"child", false, true, false, 0},
                        Case{"grandchild", false, false, true, 1}}) {
    SCOPED_TRACE(c.name);
    Bench b;
    const u32 J = b.joint(), C = b.joint(), G = b.joint();
    adopt(b.cpu(), J, {C});
    adopt(b.cpu(), C, {G});
    if (c.own) b.animate(J, 0);
    if (c.child) b.animate(C, 0);
    if (c.grandchild) b.animate(G, 0);
    b.r(3) = J;
    b.watch(at::lbFindJObjWithAObj);
    b.f.call(at::lbFindJObjWithAObj);
    // With both J and C animated the answer is J, as a joint is tested before its child.
    EXPECT_EQ(b.r(3), c.own ? J : c.child ? C : G);
    // The hook also sees the fixture's own call.
    ASSERT_FALSE(b.watched_.empty());
    EXPECT_EQ(b.watched_.size() - 1, c.nested_calls);
  }
}

TEST(JointAnimationQueries, GettersReturnTheFoundStatesFieldBitExact) {
  struct Case {
    const char* name;
    u32 fn, offset;
  };
  const Case cases[] = {{"frame rate", at::lbGetJObjFramerate, 0x10},
                        {"current frame", at::lbGetJObjCurrFrame, 0x04},
                        {"end frame", at::lbGetJObjEndFrame, 0x0C}};
  for (const Case& c : cases) {
    // 1.5, a signalling NaN, a denormal and negative zero. The last three would be altered by
    // arithmetic or lost in a comparison of values.
    for (const u32 bits : {0x3FC00000u, 0x7FA00001u, 0x00000003u, 0x80000000u}) {
      SCOPED_TRACE(fmt::format("{} {:08X}", c.name, bits));
      Bench b;
      const u32 J = b.joint(), C = b.joint();
      adopt(b.cpu(), J, {C});
      // The state is a stopped one: the search asks only whether a joint has a state, not whether
      // it runs.
      const u32 a = b.animate(C, 0x40000000);
      // Each of the three fields first gets its own value, so a getter that reads the wrong offset
      // returns a recognizable number. The field under test is overwritten afterwards.
      for (const u32 off : {0x04u, 0x0Cu, 0x10u}) b.f.set_u32(a + off, 0x41000000 + off);
      b.f.set_u32(a + c.offset, bits);
      b.r(3) = J;
      b.f.call(c.fn);
      // The expected value is the single widened to a double the way a guest load does it,
      // compared as 64 bits because a NaN is unequal to itself.
      EXPECT_EQ(f1_bits(b.cpu()), std::bit_cast<u64>(ppc::single_to_double(bits)));
      // A leftover -1.0 shows that the null path really writes +0.0 instead of leaving the
      // register alone.
      b.cpu().regs.fpr[1].ps0 = -1.0;
      b.r(3) = 0;
      b.f.call(c.fn);
      EXPECT_EQ(f1_bits(b.cpu()), 0u) << "a null joint answers +0.0";
    }
  }
}

// Descriptor trees: first child +0x00, next +0x04, animation descriptor +0x08.
TEST(JointAnimationQueries, DescriptorSearchFindsTheFirstEntryWithAnAnimationDescriptor) {
  Bench b;
  // A has the child A1; A1 has the child A11 and the next entry A2. D and E are animation
  // descriptors with their end frame at +0x04.
  const u32 A = b.rec.take(16), A1 = b.rec.take(16), A2 = b.rec.take(16), A11 = b.rec.take(16), D = b.rec.take(16),
            E = b.rec.take(16);
  b.f.set_u32(A + 0x00, A1);
  b.f.set_u32(A1 + 0x04, A2);
  b.f.set_u32(A1 + 0x00, A11);
  b.f.set_u32(A2 + 0x08, E);
  b.f.set_u32(D + 0x04, 0x42F00000);
  b.f.set_u32(E + 0x04, 0x7F800001);
  b.r(3) = A;
  b.f.call(at::lb_8000BECC);
  EXPECT_EQ(b.r(3), A2) << "A1 and A11 have none";
  // r3 still holds A2 from the search. A2 has a descriptor of its own, so the getter answers with
  // E's bits.
  b.f.call(at::lb_8000BFF0);
  EXPECT_EQ(f1_bits(b.cpu()), std::bit_cast<u64>(ppc::single_to_double(0x7F800001)));

  // A11 and A2 now both have a descriptor, which makes the visiting order visible in the result.
  b.f.set_u32(A11 + 0x08, D);
  b.r(3) = A;
  b.f.call(at::lb_8000BECC);
  EXPECT_EQ(b.r(3), A11) << "children before siblings";

  b.f.set_u32(A + 0x08, D);
  b.watch(at::lb_8000BECC);
  b.r(3) = A;
  b.f.call(at::lb_8000BFF0);
  EXPECT_TRUE(b.watched_.empty()) << "own descriptor: no guest call";
  // 0x42F00000, written into D above, is 120.0 as a single.
  EXPECT_EQ(b.cpu().regs.fpr[1].ps0, 120.0);

  b.r(3) = 0;
  // A value that cannot be the answer, so that the zero must have been written by the call.
  b.cpu().regs.fpr[1].ps0 = -3.0;
  b.f.call(at::lb_8000BFF0);
  EXPECT_EQ(f1_bits(b.cpu()), 0u);
  b.r(3) = 0;
  b.f.call(at::lb_8000BECC);
  EXPECT_EQ(b.r(3), 0u);
}

TEST(JointAnimationQueries, EachSearchCallReturnsToItsOwnSite) {
  // A tree of nothing animated, J over C and N, each of those over a child
  // and a next node: every call is made. A level searches the child from its
  // first site and the next node from the one after; the search's second
  // level has sites of its own.
  struct Case {
    const char* name;
    u32 search, caller;
    u32 child, next;
  };
  const Case cases[] = {{"joints, frame rate", at::lbFindJObjWithAObj, at::lbGetJObjFramerate, 0x10, 0x08},
                        {"joints, current frame", at::lbFindJObjWithAObj, at::lbGetJObjCurrFrame, 0x10, 0x08},
                        {"joints, end frame", at::lbFindJObjWithAObj, at::lbGetJObjEndFrame, 0x10, 0x08},
                        {"joints, the search itself", at::lbFindJObjWithAObj, at::lbFindJObjWithAObj, 0x10, 0x08},
                        {"descriptors, end frame", at::lb_8000BECC, at::lb_8000BFF0, 0x00, 0x04},
                        {"descriptors, the search itself", at::lb_8000BECC, at::lb_8000BECC, 0x00, 0x04}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Bench b;
    const u32 J = b.rec.take(0x80), C = b.rec.take(0x80), N = b.rec.take(0x80);
    b.f.set_u32(J + c.child, C);
    b.f.set_u32(J + c.next, N);
    for (const u32 k : {C, N}) {
      // Giving C and N a child and a next entry makes the search reach all four of its own call
      // sites.
      b.f.set_u32(k + c.child, b.rec.take(0x80));
      b.f.set_u32(k + c.next, b.rec.take(0x80));
    }
    const u32 S = c.search, F = c.caller;
    // Plants one call per listed callee from the function's start, which is why the expected
    // return addresses are S + 4, S + 8, S + 12 and S + 16.
    sub8::plant_calls(b.cpu(), {S, {S, S, S, S}});
    // When the search is tested as its own caller its sites are planted already, and planting two
    // more would replace the first of the four.
    if (F != S) sub8::plant_calls(b.cpu(), {F, {S, S}});
    std::vector<u32> returns;
    // Records the link register on entry, so it holds the address after the calling site.
    rt::add_hook(b.cpu(), S, rt::make_hook([&returns](rt::Cpu& cpu) { returns.push_back(cpu.regs.lr); }));
    b.r(3) = J;
    b.f.call(F);
    if (F == S) {
      ASSERT_FALSE(returns.empty());
      returns.erase(returns.begin());  // the fixture's own call
      EXPECT_EQ(returns, (std::vector<u32>{S + 4, S + 8, S + 12, S + 16}));
    } else {
      // Ten calls: the caller searches C and returns to F + 4, and that search makes four calls
      // for missing entries. N follows from F + 8 with the same four.
      EXPECT_EQ(returns, (std::vector<u32>{F + 4, S + 4, S + 8, S + 12, S + 16, F + 8, S + 4, S + 8, S + 12, S + 16}));
    }
  }
}

// ---- rate and attachment helpers

TEST(JointRateHelpers, WalkCallbackSetsTheRateOnlyBelowTheStartingJoint) {
  // Position 0 is the joint where the walk started; any deeper position sets the rate.
  for (const u32 position : {0u, 1u, 2u}) {
    SCOPED_TRACE(position);
    Bench b;
    b.f.stub(guest::TUL_AObjSetRate);
    const u32 j = b.joint(), rate = b.rec.take(16), cell = b.rec.take(16);
    b.animate(j, 0);
    b.f.set_u32(rate, 0x3F400000);
    // The callback receives a pointer to a cell that holds a pointer to the rate, so it must
    // dereference twice. 0x3F400000 is the 0.75 checked below.
    b.f.set_u32(cell, rate);
    b.r(3) = j;
    b.r(4) = cell;
    b.r(5) = position;
    b.f.call(at::lb_8000B9D8);
    const auto calls = b.f.calls_to(guest::TUL_AObjSetRate);
    ASSERT_EQ(calls.size(), position ? 1u : 0u);
    if (position) {
      EXPECT_EQ(calls[0].arg(3), b.word(j + 0x7C));
      EXPECT_EQ(calls[0].farg(1), 0.75);
    }
  }
}

TEST(JointRateHelpers, TreeRateWalksWithTheCallbackAndARateCellInItsFrame) {
  Bench b;
  // The stub does not walk, so the callback is not run here and only the arguments passed to the
  // walk are checked.
  b.f.stub(guest::TUL_JObjWalkTree);
  const u32 j = b.joint();
  b.r(3) = j;
  b.cpu().regs.fpr[1].ps0 = 1.25;
  b.cpu().regs.gpr[31] = 0x31313131;
  const auto log = b.f.call(at::lb_8000BA0C);
  // The frame is 24 bytes. The rate lies at sp + 12 and the cell pointing to it at sp + 16, the
  // double indirection that the callback expects.
  const u32 sp = kStackTop - 24;
  const auto calls = b.f.calls_to(guest::TUL_JObjWalkTree);
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].arg(3), j);
  // The callback is passed as a guest address, since the walk would call it as guest code.
  EXPECT_EQ(calls[0].arg(4), 0x8000B9D8u);
  EXPECT_EQ(calls[0].arg(5), sp + 16);
  EXPECT_EQ(calls[0].lr, 0x8000BA34u);
  EXPECT_EQ(calls[0].sp, sp);
  std::vector<std::string> stores;
  // The saved LR word is left out of the comparison and its final content is checked on its own
  // below.
  for (const std::string& s : stack_stores(log))
    if (s.rfind(fmt::format("{:08X}", kStackTop + 4), 0) != 0) stores.push_back(s);
  EXPECT_EQ(stores,
            (std::vector<std::string>{store(sp, kStackTop), store(sp + 12, 0x3FA00000), store(sp + 16, sp + 12)}));
  EXPECT_EQ(b.word(kStackTop + 4), kReturnAddress);
  EXPECT_EQ(b.r(1), kStackTop);
  EXPECT_TRUE(heap_stores(log).empty());
}

TEST(JointRateHelpers, DisplayObjectRateAndRequestReachShapeMaterialAndTextureAnimations) {
  struct Fn {
    const char* name;
    u32 fn, callee;
  };
  for (const Fn& fn : {Fn{"rate", at::lbDObjSetRateAll, guest::TUL_AObjSetRate},
                       Fn{"request", at::lbDObjReqAnimAll, guest::TUL_AObjReqAnim}}) {
    SCOPED_TRACE(fn.name);
    Bench b;
    b.f.stub(guest::TUL_AObjSetRate);
    b.f.stub(guest::TUL_AObjReqAnim);
    const u32 d = b.rec.take(0x20), m = b.rec.take(0x20);
    // Polygons: shape-animated, two other types with a valid set, a type-0
    // one, a shape-animated one without an animation, a second animated one.
    const u16 kinds[] = {0x1003, 0x2000, 0x3000, 0x0C00, 0x1000, 0x1FFF};
    std::vector<u32> expected;
    u32 prev = 0;
    for (std::size_t i = 0; i < std::size(kinds); ++i) {
      const u32 p = b.rec.take(0x20), s = b.rec.take(0x30);
      b.f.set_u16(p + 0x0C, kinds[i]);
      b.f.set_u32(p + 0x14, s);
      const u32 aobj = i == 4 ? 0 : 0x80700000 + u32(i) * 0x100;
      b.f.set_u32(s + 0x20, aobj);
      // The type is the two-bit field 0x3000. 0x1003, 0x1000 and 0x1FFF all have type 0x1000 and
      // 0x0C00 has type 0. The entry with i = 4 has no animation, which leaves 0x80700000 and
      // 0x80700500.
      if ((kinds[i] & 0x3000) == 0x1000 && aobj) expected.push_back(aobj);
      // The first polygon hangs from the object at +0x0C and each later one from its predecessor
      // at +0x04, so the expected order is the list order.
      if (prev)
        b.f.set_u32(prev + 0x04, p);
      else
        b.f.set_u32(d + 0x0C, p);
      prev = p;
    }
    b.f.set_u32(d + 0x08, m);
    b.f.set_u32(d + 0x10, 0x80799990);  // the object's own animation: untouched
    b.f.set_u32(m + 0x14, 0x80710000);
    expected.push_back(0x80710000);
    // Textures are linked at +0x08 and hold their animation at +0x64. The first has none, so the
    // loop must step over it instead of stopping there.
    const u32 t1 = b.rec.take(0x70), t2 = b.rec.take(0x70), t3 = b.rec.take(0x70);
    b.f.set_u32(m + 0x08, t1);
    b.f.set_u32(t1 + 0x08, t2);
    b.f.set_u32(t2 + 0x08, t3);
    b.f.set_u32(t2 + 0x64, 0x80720000);
    b.f.set_u32(t3 + 0x64, 0x80730000);
    expected.push_back(0x80720000);
    expected.push_back(0x80730000);
    b.r(3) = d;
    b.cpu().regs.fpr[1].ps0 = -2.5;
    // Without planted calls there would be no sites to return to; the three belong, in order, to
    // polygons, material and textures.
    sub8::plant_calls(b.cpu(), {fn.fn, {fn.callee, fn.callee, fn.callee}});
    const auto log = b.f.call(fn.fn);
    std::vector<u32> got;
    for (const auto& call : b.f.calls()) {
      EXPECT_EQ(call.target, fn.callee);
      // The request function passes the same f1 on to its callee, so one check serves both.
      EXPECT_EQ(call.farg(1), -2.5);
      got.push_back(call.arg(3));
    }
    EXPECT_EQ(got, expected);
    // The polygons' calls, the material's, the textures': a site each.
    EXPECT_EQ(testing::return_offsets(b.f, fn.fn, fn.callee), (std::vector<u32>{4, 4, 8, 12, 12}));
    EXPECT_TRUE(heap_stores(log).empty());
  }
}

TEST(JointRateHelpers, DisplayObjectRateOfNothingOrOfATextureOnly) {
  Bench b;
  b.f.stub(guest::TUL_AObjSetRate);
  b.r(3) = 0;
  b.f.call(at::lbDObjSetRateAll);
  EXPECT_TRUE(b.f.calls().empty());
  // This object has no polygons and its material has no animation. Both steps must be skipped
  // without ending the function before the texture.
  const u32 d = b.rec.take(0x20), m = b.rec.take(0x20), t = b.rec.take(0x70);
  b.f.set_u32(d + 0x08, m);
  b.f.set_u32(m + 0x08, t);
  b.f.set_u32(t + 0x64, 0x80740000);
  b.r(3) = d;
  b.cpu().regs.fpr[1].ps0 = 0.5;
  b.f.call(at::lbDObjSetRateAll);
  ASSERT_EQ(b.f.calls().size(), 1u);
  EXPECT_EQ(b.f.calls()[0].arg(3), 0x80740000u);
}

TEST(JointRateHelpers, AttachPicksEntryIOfEachArrayThatExists) {
  struct Case {
    const char* name;
    bool model_set;
    bool t1, t2, t3;
    u32 index;
  };
  const Case cases[] = {{"no arrays", false, false, false, false, 1},
                        {"all arrays", false, true, true, true, 2},
                        {"middle only", false, false, true, false, 0},
                        {"model set", true, true, true, true, 2},
                        {"model set, shapes missing", true, true, true, false, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Bench b;
    b.f.stub(guest::TUL_JObjAddAnimAll);
    const u32 j = b.joint();
    u32 tables[3];
    const bool present[3] = {c.t1, c.t2, c.t3};
    for (u32 t = 0; t < 3; ++t) {
      tables[t] = present[t] ? b.rec.take(16) : 0;
      // Entry i of array t is 0x80800000 + (t << 8) + i, so an argument shows both its array and
      // its index: array 1 at index 2 gives 0x80800102.
      if (present[t])
        for (u32 i = 0; i < 4; ++i) b.f.set_u32(tables[t] + 4 * i, 0x80800000 + (t << 8) + i);
    }
    b.r(3) = j;
    b.r(4) = c.index;
    if (c.model_set) {
      const u32 ms = b.rec.take(16);
      // A model set holds its three arrays from +4 on. The other entry takes the same arrays
      // directly in r5 to r7.
      for (u32 t = 0; t < 3; ++t) b.f.set_u32(ms + 4 + 4 * t, tables[t]);
      b.r(5) = ms;
      b.f.call(at::lb_8000C0E8);
    } else {
      b.r(5) = tables[0];
      b.r(6) = tables[1];
      b.r(7) = tables[2];
      b.f.call(at::lb_8000C07C);
    }
    // The attach call is made even if no array exists, in which case its three animation arguments
    // are 0.
    ASSERT_EQ(b.f.calls().size(), 1u);
    const auto& call = b.f.calls()[0];
    EXPECT_EQ(call.arg(3), j);
    for (u32 t = 0; t < 3; ++t)
      EXPECT_EQ(call.arg(4 + t), present[t] ? 0x80800000 + (t << 8) + c.index : 0u) << "array " << t;
  }
}

// ---- pose copies

struct PoseBench : Bench {
  u32 j = 0, d = 0;
  explicit PoseBench(u32 flags) {
    // Recording stubs leave the joint's flags as they were, so the marking decision can be tested
    // against the flags given to the constructor.
    for (const u32 callee : {guest::TUL_JObjClearFlags, guest::TUL_JObjSetFlags, guest::TUL_JObjSetMtxDirtySub})
      f.stub(callee);
    j = joint(flags);
    // Each pose word is tagged with its own offset, so a word that must not be copied can be
    // recognized afterwards.
    for (u32 off = 0x1C; off < 0x44; off += 4) f.set_u32(j + off, 0xEEEE0000 + off);
    d = rec.take(0x40);
    // Three words each of rotation, scale and translation, stored at +0x14, +0x20 and +0x2C. The
    // first two are a signalling NaN and a denormal, which must survive the copy bit for bit.
    const u32 bits[9] = {0x7F800001, 0x00000001, 0xBF800000, 0x40000000, 0x40400000,
                         0x40800000, 0x41000000, 0xC1100000, 0x41200000};
    for (u32 i = 0; i < 9; ++i) f.set_u32(d + 0x14 + 4 * i, bits[i]);
  }
};

TEST(JointPoseCopies, DescriptorCopiesWriteTheirFieldsClearTheQuaternionFlagAndMarkTheMatrix) {
  struct Fn {
    const char* name;
    u32 fn;
    bool rot, scl;
  };
  const Fn fns[] = {{"rotation, scale, translation", at::lb_8000B4FC, true, true},
                    {"rotation, translation", at::lb_8000B5DC, true, false},
                    {"scale, translation", at::lb_8000B6A4, false, true},
                    {"translation", at::lb_8000B760, false, false}};
  struct Flags {
    u32 flags;
    bool marks;
  };
  // The matrix is marked when 0x02000000 is clear and it is not already marked in effect: either
  // 0x40 is clear or 0x00800000 is set. So 0x40 alone needs no mark, 0x00800040 gets one, and
  // 0x02000000 prevents it with or without 0x40.
  const Flags flag_cases[] = {{0x00020000, true},  {0x02000040, false}, {0x02000000, false},
                              {0x00000040, false}, {0x00800040, true},  {0x00800000, true}};
  for (const Fn& fn : fns) {
    for (const Flags& fl : flag_cases) {
      SCOPED_TRACE(fmt::format("{} flags {:08X}", fn.name, fl.flags));
      PoseBench b(fl.flags);
      b.r(3) = b.j;
      b.r(4) = b.d;
      const auto log = b.f.call(fn.fn);
      std::vector<std::string> expected;
      for (u32 off = 0x1C; off < 0x44; off += 4) {
        // The joint has a fourth rotation word at +0x28 that the descriptor lacks, and none of the
        // copies writes it. This gap is why rotation words come from 8 bytes lower (+0x1C from
        // +0x14) but scale and translation words from 12 lower (+0x2C from +0x20).
        const bool copied = (off < 0x28 && fn.rot) || (off >= 0x2C && off < 0x38 && fn.scl) || off >= 0x38;
        const u32 from = off < 0x2C ? off - 8 : off - 12;
        EXPECT_EQ(b.word(b.j + off), copied ? b.word(b.d + from) : 0xEEEE0000 + off) << fmt::format("+{:#x}", off);
      }
      // Rotation, then scale, then translation, each upwards.
      std::vector<std::string> stores = heap_stores(log);
      u32 last = 0;
      for (const std::string& s : stores) {
        const u32 addr = u32(std::stoul(s.substr(0, 8), nullptr, 16));
        // Addresses that rise strictly prove the order of the three groups and also that no word
        // is stored twice.
        EXPECT_GT(addr, last) << s;
        last = addr;
      }
      std::vector<u32> order;
      for (const auto& call : b.f.calls()) {
        order.push_back(call.target);
        EXPECT_EQ(call.arg(3), b.j);
        if (call.target == guest::TUL_JObjClearFlags) {
          EXPECT_EQ(call.arg(4), 0x20000u);
        }
      }
      std::vector<u32> expected_order;
      // The quaternion flag is cleared only by the copies that write a rotation, and before the
      // matrix is marked.
      if (fn.rot) expected_order.push_back(guest::TUL_JObjClearFlags);
      if (fl.marks) expected_order.push_back(guest::TUL_JObjSetMtxDirtySub);
      EXPECT_EQ(order, expected_order);
    }
  }
}

TEST(JointPoseCopies, DescriptorCopiesOfAMissingJointOrDescriptorDoNothing) {
  for (const u32 fn : {at::lb_8000B4FC, at::lb_8000B5DC, at::lb_8000B6A4, at::lb_8000B760, at::lb_8000B804}) {
    for (const bool joint_missing : {true, false}) {
      SCOPED_TRACE(fmt::format("{:08X} {}", fn, joint_missing ? "joint" : "descriptor"));
      // Flags of 0 would lead to marking the matrix, so a copy that missed its null check would
      // show up in the calls.
      PoseBench b(0);
      b.r(3) = joint_missing ? 0 : b.j;
      b.r(4) = joint_missing ? b.d : 0;
      EXPECT_TRUE(heap_stores(b.f.call(fn)).empty());
      EXPECT_TRUE(b.f.calls().empty());
    }
  }
}

// J (j1 (j11), j2, j3) against D (d1 (d11), d2): siblings before children at
// every joint, and only where both trees go on.
TEST(JointPoseCopies, TreeCopyRecursesIntoSiblingsBeforeChildrenWhereBothTreesExist) {
  PoseBench b(0x00020000);
  const u32 J = b.j, j1 = b.joint(), j2 = b.joint(), j3 = b.joint(), j11 = b.joint();
  adopt(b.cpu(), J, {j1, j2, j3});
  adopt(b.cpu(), j1, {j11});
  const u32 D = b.d, d1 = b.rec.take(0x40), d2 = b.rec.take(0x40), d11 = b.rec.take(0x40);
  // Descriptors link their child at +0x08 and their next entry at +0x0C, unlike joints, which use
  // +0x10 and +0x08.
  b.f.set_u32(D + 0x08, d1);
  b.f.set_u32(d1 + 0x0C, d2);
  b.f.set_u32(d1 + 0x08, d11);
  // Each descriptor's translation x is its own address, so the value found in a joint tells which
  // descriptor it was paired with.
  for (const u32 dd : {d1, d2, d11}) b.f.set_u32(dd + 0x2C, dd);  // translation x
  b.r(3) = J;
  b.r(4) = D;
  b.f.call(at::lb_8000B804);
  std::vector<std::string> calls;
  for (const auto& call : b.f.calls())
    calls.push_back(fmt::format("{} {:08X} {:X}", call.target == guest::TUL_JObjSetFlags ? "set" : "clear", call.arg(3),
                                call.arg(4)));
  // The tree copy marks the matrix by setting 0x40 through the flag function, not through the
  // dirty call that the single copies use.
  auto both = [](u32 joint) {
    return std::vector<std::string>{fmt::format("clear {:08X} 20000", joint), fmt::format("set {:08X} 40", joint)};
  };
  std::vector<std::string> expected;
  // j2 comes before j11: a joint's next sibling is handled before its child. j3 has no partner in
  // the descriptor tree and gets no calls.
  for (const u32 joint : {J, j1, j2, j11})
    for (const std::string& s : both(joint)) expected.push_back(s);
  EXPECT_EQ(calls, expected);
  EXPECT_EQ(b.word(j1 + 0x38), d1);
  EXPECT_EQ(b.word(j2 + 0x38), d2);
  EXPECT_EQ(b.word(j11 + 0x38), d11);
  EXPECT_EQ(b.word(j3 + 0x38), 0u) << "no descriptor for j3";
  EXPECT_EQ(b.word(J + 0x1C), 0x7F800001u) << "signalling NaN bits kept";
  EXPECT_EQ(b.word(J + 0x20), 0x00000001u) << "denormal bits kept";
}

TEST(JointPoseCopies, JointCopyMovesTenWordsAndTheRotationModeFlag) {
  for (const u32 source_flags : {0x00020000u, 0x00000040u}) {
    SCOPED_TRACE(source_flags);
    Bench b;
    // The answer carries the unrelated bit 0x1000 as well, so the function must test 0x20000 alone
    // rather than the whole word.
    b.f.stub(guest::TUL_JObjGetFlags, [source_flags](rt::Cpu& c) { c.regs.gpr[3] = source_flags | 0x1000; });
    b.f.stub(guest::TUL_JObjSetFlags);
    b.f.stub(guest::TUL_JObjClearFlags);
    const u32 s = b.joint(source_flags), t = b.joint();
    // Ten words from +0x1C to +0x40, including the fourth rotation word that the descriptor copies
    // leave out.
    for (u32 off = 0x1C; off < 0x44; off += 4) b.f.set_u32(s + off, 0x5A000000 + off);
    b.r(3) = s;
    b.r(4) = t;
    b.r(31) = 0x31313131;
    const auto log = b.f.call(at::lbCopyJObjSRT);
    std::vector<std::string> expected;
    for (u32 off = 0x1C; off < 0x44; off += 4) expected.push_back(store(t + off, 0x5A000000 + off));
    EXPECT_EQ(heap_stores(log), expected);
    const u32 sp = kStackTop - 24;
    EXPECT_EQ(b.word(sp), kStackTop);
    // The function keeps a value in r31 across its calls, so the caller's r31 has to be saved in
    // the frame at sp + 20.
    EXPECT_EQ(b.word(sp + 20), 0x31313131u) << "r31 saved";
    EXPECT_EQ(b.r(31), 0x31313131u) << "r31 restored";
    EXPECT_EQ(b.r(1), kStackTop);
    std::vector<std::string> calls;
    for (const auto& call : b.f.calls())
      calls.push_back(fmt::format("{:08X} {:08X} {:X} lr {:08X}", call.target, call.arg(3),
                                  call.target == guest::TUL_JObjGetFlags ? 0 : call.arg(4), call.lr));
    const bool quaternion = source_flags & 0x20000;
    // The source's flags are read first, then 0x20000 is set or cleared on the target to match,
    // and last the target is marked with 0x40. Setting and clearing have separate call sites,
    // which the return addresses 0x8000C838 and 0x8000C848 distinguish.
    EXPECT_EQ(calls, (std::vector<std::string>{
                         fmt::format("{:08X} {:08X} 0 lr 8000C824", guest::TUL_JObjGetFlags, s),
                         quaternion ? fmt::format("{:08X} {:08X} 20000 lr 8000C838", guest::TUL_JObjSetFlags, t)
                                    : fmt::format("{:08X} {:08X} 20000 lr 8000C848", guest::TUL_JObjClearFlags, t),
                         fmt::format("{:08X} {:08X} 40 lr 8000C854", guest::TUL_JObjSetFlags, t)}));
  }
}

}  // namespace
}  // namespace korv::game::sub16_tests
