// Joint trees: finding a previous sibling, attaching and moving joints with
// the spreading and recomputing of the render-pass summary bits, inserting
// and removing single joints, the display-object and constraint lists, and
// the resolution of references after loading.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include "rt/access.h"
#include "sub11_jobj.h"
#include "testing/fatal_text.h"

namespace korv::game::sub11_tests {
namespace {

using namespace jobj;

// ---- previous sibling ------------------------------------------------------------

TEST(JObjGetPrev, AnswersThePreviousSiblingOrZeroAndStopsWhenTheJointIsMissing) {
  // adopt links the listed joints as children in order, so b's previous sibling is a and c's is b.
  // The lone joint has no parent and thus no list to search, and a is first in its list. Both
  // answer zero, as does a null joint.
  JobjFixture f;
  const u32 p = f.joint(), a = f.joint(), b = f.joint(), c = f.joint(), lone = f.joint();
  f.adopt(p, {a, b, c});
  const std::pair<u32, u32> cases[] = {{0, 0}, {lone, 0}, {a, 0}, {b, a}, {c, b}};
  for (const auto& [j, prev] : cases) {
    f.call_with(TUL_JObjGetPrev, {j});
    EXPECT_EQ(f.cpu().regs.gpr[3], prev) << fmt::format("{:08X}", j);
  }
  const u32 stray = f.joint();
  // The stray names p as its parent, but p's child list a, b, c does not contain it. The search
  // runs off the end of that list, and this is a fatal error rather than a zero answer.
  f.set_u32(stray + 0x0C, p);
  EXPECT_EQ(korv::testing::fatal_text_of([&] { f.call_with(TUL_JObjGetPrev, {stray}); }),
            vozaz_text(kFile, 1516, 0x804069D8));
}

// ---- attaching ------------------------------------------------------------------------

TEST(JObjAddChild, AppendsAndSpreadsThePassBitsUpToTheFirstAncestorThatHasThemAll) {
  // A joint has own pass bits 0x00040000, 0x00080000 and 0x00100000, and ancestors summarize them
  // ten bits higher as 0x10000000, 0x20000000 and 0x40000000. A child flagged 0x00140000 therefore
  // gives its parent 0x50000000. Bits outside these two groups, such as all of 0x8FE3FFFF,
  // contribute nothing.
  struct Case {
    const char* name;
    u32 child_flags;
    u32 parent_flags, grand_flags, great_flags;
    u32 parent_after, grand_after, great_after;
  };
  const Case cases[] = {
      {"translucent own bit", 0x00080000, 0x0, 0x0, 0x0, 0x20000000, 0x20000000, 0x20000000},
      {"stops at an ancestor with every bit", 0x00080000, 0x0, 0x20000001, 0x0, 0x20000000, 0x20000001, 0x0},
      {"a partly covered ancestor gets the rest", 0x00140000, 0x0, 0x10000000, 0x0, 0x50000000, 0x50000000,
       0x50000000},
      {"summary bits pass on as they are", 0x40000000, 0x0, 0x0, 0x0, 0x40000000, 0x40000000, 0x40000000},
      {"other bits do not count", 0x0F840000, 0x0, 0x0, 0x0, 0x10000000, 0x10000000, 0x10000000},
      {"nothing but other bits", 0x8FE3FFFF, 0x0, 0x0, 0x0, 0x0, 0x0, 0x0},
      {"nothing to spread", 0x00000010, 0x0, 0x0, 0x0, 0x0, 0x0, 0x0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    JobjFixture f;
    const u32 great = f.joint(c.great_flags), grand = f.joint(c.grand_flags), p = f.joint(c.parent_flags);
    // The links made here leave the flag words alone. The case that stops early depends on it:
    // grand starts with 0x20000001, yet great must still read zero at the end, which shows that
    // the climb ended at grand.
    f.adopt(great, {grand});
    f.adopt(grand, {p});
    const u32 first = f.joint(), child = f.joint(c.child_flags);
    // With a child already in place the new one has to be appended, so it shows up in the next
    // word (0x08) of first and not in the child word of p.
    f.adopt(p, {first});
    f.call_with(TUL_JObjAddChild, {p, child});
    EXPECT_EQ(f.word(first + 0x08), child);
    EXPECT_EQ(f.word(child + 0x0C), p);
    EXPECT_EQ(f.word(p + 0x14), c.parent_after);
    EXPECT_EQ(f.word(grand + 0x14), c.grand_after);
    EXPECT_EQ(f.word(great + 0x14), c.great_after);
  }
}

TEST(JObjAddChild, AFirstChildGoesToTheParentsChildWordAndNullArgumentsDoNothing) {
  JobjFixture f;
  const u32 p = f.joint(0x1000), c = f.joint();
  // Both null calls run before the real attachment, so p still has no child when it takes c.
  // Writes to the stack do not count; no other memory may change.
  EXPECT_TRUE(stores_off_stack(f.call_with(TUL_JObjAddChild, {0, c})).empty());
  EXPECT_TRUE(stores_off_stack(f.call_with(TUL_JObjAddChild, {p, 0})).empty());
  f.call_with(TUL_JObjAddChild, {p, c});  // an instance joint without child takes one
  EXPECT_EQ(f.word(p + 0x10), c);
  EXPECT_EQ(f.word(c + 0x0C), p);
  EXPECT_EQ(f.word(c + 0x08), 0u);
  EXPECT_TRUE(f.calls().empty());
}

TEST(JObjAddChild, AChildWithAParentOrASiblingOrASecondChildOfAnInstanceAsserts) {
  // Each case breaks one precondition of attaching. The first two log a message through OSReport
  // before asserting, while the instance case asserts without one.
  struct Case {
    const char* name;
    bool has_parent, has_next, instance;
    u32 report;  // OSReport's format, 0: none
    u32 line, message;
  };
  const Case cases[] = {
      {"the child has a parent", true, false, false, 0x80406954, 1350, 0x80406970},
      {"the child has a next sibling", false, true, false, 0x80406988, 1351, 0x80406940},
      {"an instance with a child", false, false, true, 0, 1357, 0x804069A8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    JobjFixture f;
    f.stub(a::OSReport);
    // p has a child in all three cases, and an ordinary parent accepts a second one. Only flag
    // 0x1000, which marks an instance, turns the existing child into an error.
    const u32 p = f.joint(c.instance ? 0x1000 : 0), first = f.joint(), child = f.joint();
    f.adopt(p, {first});
    // The address is only a nonzero word for the parent or next-sibling check to find.
    if (c.has_parent) f.set_u32(child + 0x0C, 0x80650000);
    if (c.has_next) f.set_u32(child + 0x08, 0x80650000);
    // In the PowerPC calling convention for variadic functions, a condition register bit tells the
    // callee whether floating-point arguments were passed. Setting every bit beforehand means that
    // float_args can read false only if the code under test clears that bit before calling
    // OSReport.
    f.cpu().regs.cr = 0xFFFFFFFF;
    EXPECT_EQ(korv::testing::fatal_text_of([&] { f.call_with(TUL_JObjAddChild, {p, child}); }),
              assert_text(kFile, c.line, c.message));
    const auto reports = f.calls_to(a::OSReport);
    ASSERT_EQ(reports.size(), c.report ? 1u : 0u);
    if (c.report) {
      EXPECT_EQ(reports[0].arg(3), c.report);
      EXPECT_FALSE(reports[0].float_args());
    }
  }
}

TEST(JObjAddChild, AChildMetInTheListBeforeItsEndAssertsAndTheWalkGoesOn) {
  // With false, a failed assertion is recorded and execution continues, so one call can show both
  // assertions and the store that follows them.
  JobjFixture f(false);
  f.stub(a::OSReport);
  const u32 p = f.joint(), a = f.joint(), c = f.joint(), b = f.joint();
  f.adopt(p, {a, c, b});
  // Clearing the parent word gets c past the parent check at 1350. Its next word still points to
  // b, which trips 1351, and the walk along a, c, b then meets c itself, which trips 1360.
  f.set_u32(c + 0x0C, 0);
  f.call_with(TUL_JObjAddChild, {p, c});
  std::vector<u32> lines;
  // __assert takes the file, the line and the message in r3, r4 and r5, so argument 4 is the line
  // number.
  for (const testing::StubCall& call : f.calls_to(a::__assert)) lines.push_back(call.arg(4));
  EXPECT_EQ(lines, (std::vector<u32>{1351, 1360}));
  EXPECT_EQ(f.word(b + 0x08), c) << "stored at the end of the list all the same";
}

// ---- moving -----------------------------------------------------------------------------

TEST(JObjReparent, DetachesRecomputesTheFormerParentAndItsNextSiblingsAndReturnsTheFormerNext) {
  JobjFixture f;
  // The summary bits here are deliberately stale. Once j is gone, p has only k with 0x00040000 and
  // drops from 0x70000000 to 0x10000000. The childless p2 drops from 0x30000000 to zero. p3 holds
  // only its own bit, so recomputing changes nothing and the pass ends there, leaving the stale
  // 0x10000000 on p4.
  const u32 p = f.joint(0x70000000), p2 = f.joint(0x30000000), p3 = f.joint(0x00080000), p4 = f.joint(0x10000000);
  f.set_u32(p + 0x08, p2);
  f.set_u32(p2 + 0x08, p3);
  f.set_u32(p3 + 0x08, p4);
  const u32 j = f.joint(0x00080000), k = f.joint(0x00040000);
  f.adopt(p, {j, k});
  // q already has a child, so j must arrive at the end of that list with its old next link to k
  // cleared; otherwise k would appear under both parents.
  const u32 q = f.joint(), q_child = f.joint();
  f.adopt(q, {q_child});
  f.call_with(TUL_JObjReparent, {j, q});
  EXPECT_EQ(f.cpu().regs.gpr[3], k);
  EXPECT_EQ(f.word(p + 0x10), k);
  EXPECT_EQ(f.word(p + 0x14), 0x10000000u);
  EXPECT_EQ(f.word(p2 + 0x14), 0x00000000u);
  EXPECT_EQ(f.word(p3 + 0x14), 0x00080000u);
  EXPECT_EQ(f.word(p4 + 0x14), 0x10000000u) << "the recomputation stopped at p3";
  EXPECT_EQ(f.word(q_child + 0x08), j);
  EXPECT_EQ(f.word(j + 0x0C), q);
  EXPECT_EQ(f.word(j + 0x08), 0u);
  // The attachment spreads bits as JObjAddChild does: j's own 0x00080000 becomes 0x20000000 on q.
  EXPECT_EQ(f.word(q + 0x14), 0x20000000u);
}

TEST(JObjReparent, ToZeroDetachesOnlyAndANullJointGivesZero) {
  JobjFixture f;
  const u32 p = f.joint(), k = f.joint(), j = f.joint(), m = f.joint();
  // The joint sits between two siblings, so detaching must join k directly to m and return m. A
  // target of zero leaves j with neither parent nor next sibling.
  f.adopt(p, {k, j, m});
  f.call_with(TUL_JObjReparent, {j, 0});
  EXPECT_EQ(f.cpu().regs.gpr[3], m);
  EXPECT_EQ(f.word(k + 0x08), m);
  EXPECT_EQ(f.word(j + 0x0C), 0u);
  EXPECT_EQ(f.word(j + 0x08), 0u);
  f.call_with(TUL_JObjReparent, {0, p});
  EXPECT_EQ(f.cpu().regs.gpr[3], 0u);
}

TEST(JObjReparent, ALaterSiblingWithoutPreviousSiblingAsserts) {
  // Both functions unhook a joint from its parent's list and assert at the same source line when
  // that fails, so one setup serves for both.
  for (const u32 fn : {TUL_JObjReparent, JObjReleaseChild}) {
    SCOPED_TRACE(fmt::format("{:08X}", fn));
    JobjFixture f;
    // k precedes j in the list, so j can only be unhooked through its previous sibling. Forcing
    // the lookup to answer zero contradicts the tree and reaches an assertion that a consistent
    // list does not trigger.
    f.stub_r3(TUL_JObjGetPrev, 0);
    const u32 p = f.joint(), k = f.joint(), j = f.joint();
    f.adopt(p, {k, j});
    EXPECT_EQ(korv::testing::fatal_text_of([&] { f.call_with(fn, {j, 0}); }), assert_text(kFile, 1391, 0x804D5DC4));
  }
}

TEST(JObjReleaseChild, TheShownJointsReferenceAndTheUnhookingAssertFromTheirOwnSites) {
  {
    // An instance whose shown joint's individual count wraps.
    JobjFixture f;
    const u32 j = f.joint(0x1000), shown = f.joint();
    // For an instance the child word refers to the joint it shows, on which it holds a reference,
    // so releasing the instance works on the counts of the shown joint.
    f.set_u32(j + 0x10, shown);
    f.set_u16(shown + 4, 0);
    // The halfword at 6 is the individual count. At 0xFFFF one more increment wraps it to zero,
    // which the assertion catches.
    f.set_u16(shown + 6, 0xFFFF);
    EXPECT_EQ(korv::testing::fatal_text_of([&] { f.call_with(JObjReleaseChild, {j}); }),
              assert_text(kRefFile, 158, 0x80406918));
    // Return offsets tell apart the places in one function that call __assert: 20 is the reference
    // check here, and 44 below is the failed unhooking.
    EXPECT_EQ(testing::return_offsets(f, JObjReleaseChild, a::__assert), (std::vector<u32>{20}));
  }
  JobjFixture f;
  f.stub_r3(TUL_JObjGetPrev, 0);
  const u32 p = f.joint(), k = f.joint(), j = f.joint();
  f.adopt(p, {k, j});
  EXPECT_EQ(korv::testing::fatal_text_of([&] { f.call_with(JObjReleaseChild, {j}); }),
            assert_text(kFile, 1391, 0x804D5DC4));
  EXPECT_EQ(testing::return_offsets(f, JObjReleaseChild, a::__assert), (std::vector<u32>{44}));
}

TEST(JObjAddNext, InsertsTheNewJointAboveTheWholeChildListOfTheParent) {
  JobjFixture f;
  const u32 p = f.joint(0x01000000);
  // The flags are chosen so that each source of summary bits can be told apart. j0 gives
  // 0x10000000 through its own bit, j gives 0x40000000 through its own 0x00100000, and j2 passes
  // on the 0x40000000 it already has. The 0x30000000 that j starts with must vanish, so x must not
  // receive 0x20000000.
  const u32 j0 = f.joint(0x00040000), j = f.joint(0x30000000 | 0x00100000), j2 = f.joint(0x40000000);
  f.adopt(p, {j0, j, j2});
  const u32 q = f.joint(), x = f.joint(0x00080000), x_child = f.joint(0x00000001);
  // x starts under another parent with a child of its own. Insertion must first take it away from
  // q, and must keep x_child ahead of the joints that move in.
  f.adopt(q, {x});
  f.adopt(x, {x_child});
  f.call_with(TUL_JObjAddNext, {j, x});
  EXPECT_EQ(f.word(p + 0x10), x);
  EXPECT_EQ(f.word(x + 0x08), 0u);
  EXPECT_EQ(f.word(x + 0x0C), p);
  EXPECT_EQ(f.word(q + 0x10), 0u);
  // The whole list of p moves, including j0, which comes before the joint passed in. The loop
  // checks that all four share x as parent and that the last one ends the list.
  const u32 order[] = {x_child, j0, j, j2};
  for (u32 i = 0; i < 4; ++i) {
    EXPECT_EQ(f.word(order[i] + 0x0C), x) << i;
    EXPECT_EQ(f.word(order[i] + 0x08), i + 1 < 4 ? order[i + 1] : 0) << i;
  }
  EXPECT_EQ(f.word(x + 0x10), x_child);
  EXPECT_EQ(f.word(j + 0x14), 0x00100000u) << "its own summary bits cleared";
  EXPECT_EQ(f.word(x + 0x14), 0x00080000u | 0x10000000 | 0x40000000);
  // p keeps its unrelated bit 0x01000000 and gains 0x20000000 from x's own 0x00080000, besides the
  // two summary bits that x collected from below.
  EXPECT_EQ(f.word(p + 0x14), 0x01000000u | 0x20000000 | 0x10000000 | 0x40000000);
}

// With no parent there is no list head to start from, so only j and what follows it can move below
// x. k's 0x00040000 reaches x as 0x10000000.
TEST(JObjAddNext, WithoutParentTheJointAndItsLaterSiblingsGoBelowTheNewOne) {
  JobjFixture f;
  const u32 j = f.joint(), k = f.joint(0x00040000), x = f.joint();
  f.set_u32(j + 0x08, k);
  f.call_with(TUL_JObjAddNext, {j, x});
  EXPECT_EQ(f.word(x + 0x10), j);
  EXPECT_EQ(f.word(j + 0x0C), x);
  EXPECT_EQ(f.word(k + 0x0C), x);
  EXPECT_EQ(f.word(j + 0x08), k);
  EXPECT_EQ(f.word(x + 0x0C), 0u);
  EXPECT_EQ(f.word(x + 0x14), 0x10000000u);
  EXPECT_TRUE(stores_off_stack(f.call_with(TUL_JObjAddNext, {0, x})).empty());
  EXPECT_TRUE(stores_off_stack(f.call_with(TUL_JObjAddNext, {j, 0})).empty());
}

// ---- removing a single joint -------------------------------------------------------------

TEST(JObjRemove, ItsSingleChildTakesItsPlaceAndTheJointIsUnreferenced) {
  // The cases vary which word refers to the removed joint: the previous sibling's next word at
  // index 1, the parent's child word at index 0, or none for a root.
  struct Case {
    const char* name;
    bool has_child, has_parent;
    u32 index;  // among the parent's children
  };
  const Case cases[] = {
      {"a middle joint with a child", true, true, 1},
      {"a first joint with a child", true, true, 0},
      {"a middle joint without child", false, true, 1},
      {"a first joint without child", false, true, 0},
      {"a root with a child", true, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    JobjFixture f;
    const u32 p = f.joint(0x10000000), s0 = f.joint(), j = f.joint(), s2 = f.joint(), child = f.joint(0x00040000);
    if (c.has_parent) {
      if (c.index == 1) f.adopt(p, {s0, j, s2});
      else f.adopt(p, {j, s2});
    } else {
      // A root can still have a next sibling, and the child that takes its place must inherit that
      // link.
      f.set_u32(j + 0x08, s2);
    }
    if (c.has_child) f.adopt(j, {child});
    f.call_with(TUL_JObjRemove, {j});
    // This is what the list holds where j was: its child if it has one, otherwise its next
    // sibling. The return value differs, because without a child it is zero and not s2.
    const u32 taken = c.has_child ? child : s2;
    EXPECT_EQ(f.cpu().regs.gpr[3], c.has_child ? child : 0u);
    if (c.has_parent && c.index == 1) {
      EXPECT_EQ(f.word(s0 + 0x08), taken);
    }
    if (c.has_parent && c.index == 0) {
      EXPECT_EQ(f.word(p + 0x10), taken);
    }
    if (c.has_child) {
      EXPECT_EQ(f.word(child + 0x08), s2);
      EXPECT_EQ(f.word(child + 0x0C), c.has_parent ? p : 0u);
    }
    EXPECT_EQ(f.word(j + 0x08), 0u);
    EXPECT_EQ(f.word(j + 0x0C), 0u);
    EXPECT_EQ(f.word(j + 0x10), 0u);
    // Dropping the reference ends the joint's life here, so release runs and then destroy. The
    // links checked above are cleared, and the child survives in its new place.
    EXPECT_EQ(f.targets(), (std::vector<u32>{slot::release, slot::destroy}));
    // In the childless cases no remaining joint carries a pass bit, so a recomputation would have
    // cleared this summary. A caller that needs exact bits has to update them separately.
    EXPECT_EQ(f.word(p + 0x14), 0x10000000u) << "no pass bits are updated";
  }
  JobjFixture f;
  f.call_with(TUL_JObjRemove, {0});
  EXPECT_EQ(f.cpu().regs.gpr[3], 0u);
  const u32 j = f.joint(), c1 = f.joint(), c2 = f.joint();
  // Only one joint can take over the vacant place, so a child that has a next sibling is refused.
  f.adopt(j, {c1, c2});
  EXPECT_EQ(korv::testing::fatal_text_of([&] { f.call_with(TUL_JObjRemove, {j}); }), assert_text(kFile, 1216, 0x80406940));
  EXPECT_EQ(testing::return_offsets(f, TUL_JObjRemove, a::__assert), (std::vector<u32>{12}));
}

TEST(JObjRemove, AnIndividualReferenceCountThatWrapsAssertsFromTheUnreferencingSite) {
  JobjFixture f;
  const u32 j = f.joint();
  // As with the release of an instance, the individual count stands at its highest value, and the
  // increment during unreferencing wraps it to zero.
  f.set_u16(j + 0x04, 0);
  f.set_u16(j + 0x06, 0xFFFF);
  EXPECT_EQ(korv::testing::fatal_text_of([&] { f.call_with(TUL_JObjRemove, {j}); }),
            assert_text(kRefFile, 158, 0x80406918));
  EXPECT_EQ(testing::return_offsets(f, TUL_JObjRemove, a::__assert), (std::vector<u32>{20}));
}

// ---- display-object and constraint lists --------------------------------------------------

TEST(JObjDObjAndRObjLists, PrependFindAndDeleteAndSkipSplineAndParticleJoints) {
  // Either 0x20 or 0x4000 alone is enough to make a joint skip display objects. 0xFFFFBFDF sets
  // every bit except those two, which shows that no other flag matters.
  for (const u32 flags : {0x0u, 0x20u, 0x4000u, 0x4020u, 0xFFFFBFDFu}) {
    SCOPED_TRACE(fmt::format("flags {:08X}", flags));
    JobjFixture f;
    const u32 j = f.joint(flags), d = f.alloc(0x18);
    f.set_u32(j + 0x18, 0x806A0000);
    const bool skipped = (flags & 0x4020) != 0;
    f.call_with(TUL_JObjGetDObj, {j});
    EXPECT_EQ(f.cpu().regs.gpr[3], skipped ? 0u : 0x806A0000u);
    f.call_with(TUL_JObjAddDObj, {j, d});
    EXPECT_EQ(f.word(j + 0x18), skipped ? 0x806A0000u : d);
    // A new display object becomes the head and links to the old one through its word at 4. On a
    // skipped joint neither the head nor this link is written.
    EXPECT_EQ(f.word(d + 0x04), skipped ? 0u : 0x806A0000u);
  }
  JobjFixture f;
  f.call_with(TUL_JObjGetDObj, {0});
  EXPECT_EQ(f.cpu().regs.gpr[3], 0u);
  EXPECT_TRUE(stores_off_stack(f.call_with(TUL_JObjAddDObj, {0, 0x806A0000})).empty());
  const u32 j = f.joint();
  EXPECT_TRUE(stores_off_stack(f.call_with(TUL_JObjAddDObj, {j, 0})).empty());
  // A constraint keeps its next link in its first word. Prepending r3, r2 and r1 in that order
  // yields the list r1, r2, r3.
  const u32 r1 = f.alloc(8), r2 = f.alloc(8), r3 = f.alloc(8), stray = f.alloc(8);
  f.call_with(TUL_JObjPrependRObj, {j, r3});
  f.call_with(TUL_JObjPrependRObj, {j, r2});
  f.call_with(TUL_JObjPrependRObj, {j, r1});
  EXPECT_EQ(f.word(j + 0x80), r1);
  EXPECT_EQ(f.word(r1), r2);
  EXPECT_EQ(f.word(r2), r3);
  // Deleting a constraint that is not in the list walks to the end and writes nothing.
  EXPECT_TRUE(stores_off_stack(f.call_with(TUL_JObjDeleteRObj, {j, stray})).empty());
  // Deletion covers both a middle entry, where the predecessor is relinked, and the head, where
  // the joint's word at 0x80 moves on. In both cases the removed entry loses its next link.
  f.call_with(TUL_JObjDeleteRObj, {j, r2});
  EXPECT_EQ(f.word(r1), r3);
  EXPECT_EQ(f.word(r2), 0u);
  f.call_with(TUL_JObjDeleteRObj, {j, r1});
  EXPECT_EQ(f.word(j + 0x80), r3);
  EXPECT_EQ(f.word(r1), 0u);
  EXPECT_TRUE(stores_off_stack(f.call_with(TUL_JObjPrependRObj, {0, r1})).empty());
  EXPECT_TRUE(stores_off_stack(f.call_with(TUL_JObjDeleteRObj, {j, 0})).empty());
}

// ---- references ---------------------------------------------------------------------------

struct ResolveFixture : JobjFixture {
  // The two list resolvers are replaced by stubs, so the tests see which lists are handed over,
  // with which descriptions and in which order, without needing real list entries.
  ResolveFixture() { stub_all({a::TUL_RObjResolveRefsAll, TUL_DObjResolveRefsAll}); }
};

TEST(JObjResolveRefs, ResolvesConstraintsTheInstancedJointAndTheDisplayObjects) {
  for (const u32 flags : {0x0u, 0x1000u, 0x1020u, 0x4000u}) {
    SCOPED_TRACE(fmt::format("flags {:X}", flags));
    ResolveFixture f;
    const u32 shown = f.joint(), old = f.joint();
    // Distinct counts show both halves of the exchange: the newly shown joint goes from 4 to 5,
    // and the one it replaces goes from 2 to 1.
    f.set_u16(shown + 4, 4);
    f.set_u16(old + 4, 2);
    f.stub_r3(a::TUL_IDGetDataFromTable, shown);
    const u32 j = f.joint(flags);
    f.set_u32(j + 0x10, old);
    f.set_u32(j + 0x18, 0x806A0000);
    f.set_u32(j + 0x80, 0x806B0000);
    // The description supplies the identifier of the instanced joint at 0x08, the display-object
    // description at 0x10 and the constraint description at 0x3C.
    const u32 d = f.alloc(0x40);
    f.set_u32(d + 0x08, 0x806C0000);
    f.set_u32(d + 0x10, 0x806D0000);
    f.set_u32(d + 0x3C, 0x806E0000);
    f.call_with(TUL_JObjResolveRefs, {j, d});
    // The two conditions are independent. Flags 0x1020 look up the instanced joint but skip the
    // display objects, while 0x4000 skips both.
    const bool instance = flags & 0x1000, dobjs = !(flags & 0x4020);
    std::vector<u32> expected = {a::TUL_RObjResolveRefsAll};
    if (instance) expected.push_back(a::TUL_IDGetDataFromTable);
    if (dobjs) expected.push_back(TUL_DObjResolveRefsAll);
    EXPECT_EQ(f.targets(), expected);
    EXPECT_EQ(f.calls()[0].arg(3), 0x806B0000u);
    EXPECT_EQ(f.calls()[0].arg(4), 0x806E0000u);
    if (instance) {
      const auto get = f.calls_to(a::TUL_IDGetDataFromTable)[0];
      EXPECT_EQ((std::vector<u32>{get.arg(3), get.arg(4), get.arg(5)}), (std::vector<u32>{0, 0x806C0000, 0}));
      EXPECT_EQ(f.word(j + 0x10), shown);
      EXPECT_EQ(f.half(shown + 4), 5u);
      EXPECT_EQ(f.half(old + 4), 1u) << "the old instanced joint lost a reference";
    } else {
      EXPECT_EQ(f.word(j + 0x10), old);
    }
    if (dobjs) {
      EXPECT_EQ(f.calls_to(TUL_DObjResolveRefsAll)[0].arg(3), 0x806A0000u);
      EXPECT_EQ(f.calls_to(TUL_DObjResolveRefsAll)[0].arg(4), 0x806D0000u);
    }
  }
  ResolveFixture f;
  f.call_with(TUL_JObjResolveRefs, {0, 0x806A0000});
  f.call_with(TUL_JObjResolveRefs, {f.joint(), 0});
  EXPECT_TRUE(f.calls().empty());
}

TEST(JObjResolveRefs, ResolvingAnInstanceTwiceLeavesOneReferenceAndFailuresAssert) {
  {
    ResolveFixture f;
    const u32 shown = f.joint();
    f.stub_r3(a::TUL_IDGetDataFromTable, shown);
    const u32 j = f.joint(0x1000), d = f.alloc(0x40);
    f.call_with(TUL_JObjResolveRefs, {j, d});
    // The second call finds shown already in the child word. It takes a new reference and gives
    // the old one back, so the count stays at one instead of growing with each call.
    f.call_with(TUL_JObjResolveRefs, {j, d});
    EXPECT_EQ(f.half(shown + 4), 1u);
  }
  // The tree form resolves each joint the same way; each failure asserts
  // from its own site.
  for (const u32 fn : {TUL_JObjResolveRefs, TUL_JObjResolveRefsAll}) {
    for (const bool wrap : {false, true}) {
      SCOPED_TRACE(fmt::format("{:08X}: {}", fn, wrap ? "the count reads 0xFFFF" : "unregistered"));
      ResolveFixture f;
      const u32 shown = f.joint();
      // One more reference turns 0xFFFE into 0xFFFF, a value the count must not reach. In the
      // other case the lookup returns zero, so the missing joint is caught before any count
      // matters.
      f.set_u16(shown + 4, 0xFFFE);
      f.stub_r3(a::TUL_IDGetDataFromTable, wrap ? shown : 0);
      EXPECT_EQ(korv::testing::fatal_text_of([&] {
                  f.call_with(fn, {f.joint(0x1000), f.alloc(0x40)});
                }),
                wrap ? assert_text(kRefFile, 93, 0x804068F0) : assert_text(kFile, 1108, 0x804068D8));
      EXPECT_EQ(testing::return_offsets(f, fn, a::__assert), (std::vector<u32>{wrap ? 28u : 24u}));
    }
  }
}

TEST(JObjResolveRefsAll, ResolvesEveryJointWithADescriptionAtItsPlaceOnceParentsFirst) {
  ResolveFixture f;
  // The tree form handles some joints inside its own body and others by calling JObjResolveRefs.
  // With that function stubbed, an inline joint shows up through its constraint call and the rest
  // through the stub.
  f.stub(TUL_JObjResolveRefs);
  // Roots r, r2 (a sibling); r has children a (with a child g), b (an
  // instance) and c; the description of r has only two children.
  const u32 r = f.joint(), r2 = f.joint(), a = f.joint(), b = f.joint(0x1000), c = f.joint(), g = f.joint();
  f.set_u32(r + 0x08, r2);
  f.adopt(r, {a, b, c});
  f.adopt(a, {g});
  // Neither this address nor the child word in b's description belongs to a tree built here. The
  // walk must not descend below an instance, whose child word refers to a shown joint and not to a
  // real child.
  f.set_u32(b + 0x10, 0x80651000);
  u32 next_desc = 0;
  const auto desc = [&](u32 child = 0) {
    const u32 d = f.alloc(0x40);
    f.set_u32(d + 0x08, child);
    // Each description gets its own constraint word, which identifies the joint in the log. dg is
    // made first and gets 0x80660000, and dr is made fourth and gets 0x80660003.
    f.set_u32(d + 0x3C, 0x80660000 + next_desc++);
    return d;
  };
  const u32 dg = desc(), da = desc(dg), db = desc(0x80671000);
  // Descriptions link to their next sibling at 0x0C, and joints do so at 0x08. db is the last one
  // below dr, so c has no counterpart and must be left out of the log.
  f.set_u32(da + 0x0C, db);
  const u32 dr = desc(da), dr2 = desc();
  f.set_u32(dr + 0x0C, dr2);
  f.call_with(TUL_JObjResolveRefsAll, {r, dr});
  std::vector<std::string> seen;
  for (const testing::StubCall& call : f.calls()) {
    // Display-object calls are recorded by the fixture as well, but they are passed over because
    // one entry per joint is enough to check the order.
    if (call.target == a::TUL_RObjResolveRefsAll) seen.push_back(fmt::format("inline {:X}", call.arg(4)));
    if (call.target == TUL_JObjResolveRefs) seen.push_back(fmt::format("one {:X} {:X}", call.arg(3), call.arg(4)));
  }
  // The log runs r, a, g, b, r2: a parent precedes its children, and the whole tree of r is
  // finished before its sibling r2.
  EXPECT_EQ(seen, (std::vector<std::string>{fmt::format("inline {:X}", f.word(dr + 0x3C)),
                                            fmt::format("one {:X} {:X}", a, da),
                                            fmt::format("inline {:X}", f.word(dg + 0x3C)),
                                            fmt::format("one {:X} {:X}", b, db),
                                            fmt::format("inline {:X}", f.word(dr2 + 0x3C))}));
}

}  // namespace
}  // namespace korv::game::sub11_tests
