// Joint animation management: the per-frame step of a joint and of a tree
// with its end callbacks, the type-12 track moved to the head, attaching the
// three description trees in step with the joint tree, and requesting and
// removing animation states by kind mask, never below an instance joint.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "rt/access.h"
#include "sub11_jobj.h"
#include "testing/fatal_text.h"

namespace korv::game::sub11_tests {
namespace {

using namespace jobj;

// A joint whose animation state, constraint list and payload words name it
// (+1, +2, +3), so that each callee's argument tells the joint.
template <class M>
u32 animated_joint(M& m, u32 flags) {
  const u32 j = m.joint(flags);
  m.set_u32(j + 0x7C, j + 1);
  m.set_u32(j + 0x80, j + 2);
  m.set_u32(j + 0x18, j + 3);
  return j;
}

// Stands in for the callees at the edge of the animation code, but leaves the unit's own walkers
// real: JObjAnimAll, JObjSortAnim and the by-flags forms for one joint still run. A test that
// wants to see calls to one of those has to stub it itself.
struct AnimFixture : JobjFixture {
  AnimFixture() {
    stub_all({TUL_JObjCheckDepend, a::TUL_AObjInterpretAnim, a::TUL_RObjAnimAll, TUL_DObjAnimAll,
              a::TUL_AObjInitEndCallBack, a::TUL_AObjInvokeCallBacks, a::TUL_AObjReqAnim, TUL_DObjReqAnimAllByFlags,
              a::TUL_RObjReqAnimAllByFlags, a::TUL_AObjRemove, TUL_DObjRemoveAnimAllByFlags,
              a::TUL_RObjRemoveAnimAllByFlags, a::TUL_RObjAddAnimAll, TUL_DObjAddAnimAll, TUL_JObjSetFlags,
              TUL_JObjClearFlags});
  }
  u32 animated(u32 flags = 0) { return animated_joint(*this, flags); }
  // Gives one argument register of each recorded call to the target, in call order. Register 3
  // holds the first integer argument, so reg 4 asks for the second.
  std::vector<u32> args_of(u32 target, u32 reg = 3) const {
    std::vector<u32> out;
    for (const testing::StubCall& c : calls_to(target)) out.push_back(c.arg(reg));
    return out;
  }
};

// root: a (a1 (a11)), b (an instance of x (x1)), c
struct AnimTree {
  u32 root, a, b, c, a1, a11, x, x1;
};
AnimTree anim_tree(AnimFixture& f, u32 root_flags = 0) {
  // The initializers follow the member order of AnimTree, so the third one, with flag 0x1000, is
  // b. Reordering the members without this list would make another joint the instance.
  AnimTree t{f.animated(root_flags), f.animated(), f.animated(0x1000), f.animated(),
             f.animated(),           f.animated(), f.animated(),       f.animated()};
  f.adopt(t.root, {t.a, t.b, t.c});
  f.adopt(t.a, {t.a1});
  f.adopt(t.a1, {t.a11});
  f.adopt(t.x, {t.x1});
  // The instance gets x by a plain store into its child word and not through adopt, so x is shown
  // by b without being made its child. A walk that ignored the instance flag would reach x and x1,
  // and the expected visit lists would no longer match.
  f.set_u32(t.b + 0x10, t.x);
  return t;
}
// Turns a list of joints into the marks that animated_joint stored in them: 1 for the state, 2 for
// the constraint list, 3 for the payload. The list is taken by value, so the caller's copy keeps
// the bare joints.
std::vector<u32> plus(std::vector<u32> joints, u32 k) {
  for (u32& j : joints) j += k;
  return joints;
}

TEST(JObjAnim, TheJointStepChecksTheDependencyInterpretsTheStateThenTheConstraintsThenTheDisplayObjects) {
  // 0x20 and 0x4000 are the two bits, together 0x4020, that keep the payload from being treated as
  // display objects. 0x1000 is here to show that an instance joint still gets its own full step;
  // the flag only matters for what lies below it.
  for (const u32 flags : {0x0u, 0x20u, 0x4000u, 0x1000u}) {
    SCOPED_TRACE(fmt::format("flags {:X}", flags));
    AnimFixture f;
    const u32 j = f.animated(flags);
    f.call_with(TUL_JObjAnim, {j});
    std::vector<u32> expected = {TUL_JObjCheckDepend, a::TUL_AObjInterpretAnim, a::TUL_RObjAnimAll};
    if (!(flags & 0x4020)) expected.push_back(TUL_DObjAnimAll);
    EXPECT_EQ(f.targets(), expected);
    EXPECT_EQ(f.calls()[0].arg(3), j);
    const auto interp = f.calls_to(a::TUL_AObjInterpretAnim)[0];
    // The interpreter gets the state, then the joint, then the address of the function that is to
    // receive the animated values. Passing the joint as second argument is what lets later tests
    // read the visit order from register 4.
    EXPECT_EQ((std::vector<u32>{interp.arg(3), interp.arg(4), interp.arg(5)}),
              (std::vector<u32>{j + 1, j, JObjUpdateFunc}));
    EXPECT_EQ(f.args_of(a::TUL_RObjAnimAll), (std::vector<u32>{j + 2}));
    if (!(flags & 0x4020)) {
      EXPECT_EQ(f.args_of(TUL_DObjAnimAll), (std::vector<u32>{j + 3}));
    }
  }
  AnimFixture f;
  f.call_with(TUL_JObjAnim, {0});
  EXPECT_TRUE(f.calls().empty());
}

TEST(JObjAnimAll, StepsTheTreeDepthFirstBetweenTheEndCallbacksAndNotBelowInstances) {
  AnimFixture f;
  const AnimTree t = anim_tree(f);
  f.call_with(TUL_JObjAnimAll, {t.root});
  // b appears but x and x1 do not: an instance is stepped itself and the walk then goes on to its
  // sibling c.
  EXPECT_EQ(f.args_of(a::TUL_AObjInterpretAnim, 4), (std::vector<u32>{t.root, t.a, t.a1, t.a11, t.b, t.c}));
  const std::vector<u32> all = f.targets();
  ASSERT_GE(all.size(), 2u);
  EXPECT_EQ(all.front(), a::TUL_AObjInitEndCallBack);
  EXPECT_EQ(all.back(), a::TUL_AObjInvokeCallBacks);
  EXPECT_EQ(f.calls_to(a::TUL_AObjInitEndCallBack).size(), 1u);
  EXPECT_EQ(f.calls_to(a::TUL_AObjInvokeCallBacks).size(), 1u);
  // The step of each joint is whole before the next joint's begins.
  std::vector<u32> steps;
  for (const u32 target : all)
    if (target != a::TUL_AObjInitEndCallBack && target != a::TUL_AObjInvokeCallBacks) steps.push_back(target);
  // Cutting the list into fours works because each of the six visited joints makes all four calls.
  // A particle or spline joint makes only three, so none may be added to this tree without
  // changing the loop.
  for (std::size_t i = 0; i < steps.size(); i += 4) {
    EXPECT_EQ((std::vector<u32>(steps.begin() + i, steps.begin() + i + 4)),
              (std::vector<u32>{TUL_JObjCheckDepend, a::TUL_AObjInterpretAnim, a::TUL_RObjAnimAll, TUL_DObjAnimAll}));
  }

  // With the instance flag on the root itself, the walk ends after that one joint, yet the end
  // callbacks still run.
  AnimFixture g;
  const AnimTree u = anim_tree(g, 0x1000);
  g.call_with(TUL_JObjAnimAll, {u.root});
  EXPECT_EQ(g.args_of(a::TUL_AObjInterpretAnim, 4), (std::vector<u32>{u.root}));
  EXPECT_EQ(g.calls_to(a::TUL_AObjInvokeCallBacks).size(), 1u);
  AnimFixture h;
  h.call_with(TUL_JObjAnimAll, {0});
  EXPECT_TRUE(h.calls().empty()) << "a null joint calls neither end callback";
}

TEST(JObjRemoveAnimAllByFlags, TheJointItselfAndItsChildrenAreClearedFromTwoSeparateSites) {
  // root (p (pp), q), as the tree step: root from the first site, p from
  // the second, pp from the first of the nested call, q from the second.
  AnimFixture f;
  f.stub(TUL_JObjRemoveAnimByFlags);
  const u32 root = f.animated(), p = f.animated(), pp = f.animated(), q = f.animated();
  f.adopt(root, {p, q});
  f.adopt(p, {pp});
  f.call_with(TUL_JObjRemoveAnimAllByFlags, {root, 0x7FF});
  EXPECT_EQ(f.args_of(TUL_JObjRemoveAnimByFlags), (std::vector<u32>{root, p, pp, q}));
  EXPECT_EQ(f.args_of(TUL_JObjRemoveAnimByFlags, 4), (std::vector<u32>{0x7FF, 0x7FF, 0x7FF, 0x7FF}));
  // Offset 12 is the return from the first site and 16 from the second. The sequence 12, 16, 12,
  // 16 belongs to root, p, pp, q: pp is the joint handed to the nested call, so it comes from the
  // first site again.
  EXPECT_EQ(testing::return_offsets(f, TUL_JObjRemoveAnimAllByFlags, TUL_JObjRemoveAnimByFlags),
            (std::vector<u32>{12, 16, 12, 16}));
}

TEST(JObjAnimAll, TheJointItselfAndItsChildrenAreSteppedFromTwoSeparateSites) {
  // root (p (pp), q): JObjAnimAll steps root, then p, then recurses on pp,
  // then steps q. The first site steps the joint it was given, the second
  // each child.
  AnimFixture f;
  const u32 root = f.animated(), p = f.animated(), pp = f.animated(), q = f.animated();
  f.adopt(root, {p, q});
  f.adopt(p, {pp});
  f.call_with(JObjAnimAll, {root});
  EXPECT_EQ(f.args_of(TUL_JObjCheckDepend), (std::vector<u32>{root, p, pp, q}));
  // Each step makes four calls, so every site of the child's step returns 16 bytes after its
  // counterpart in the first: 12 and 28 for the check, 16 and 32 for the interpreter, and so on.
  EXPECT_EQ(testing::return_offsets(f, JObjAnimAll, TUL_JObjCheckDepend), (std::vector<u32>{12, 28, 12, 28}));
  EXPECT_EQ(testing::return_offsets(f, JObjAnimAll, a::TUL_AObjInterpretAnim), (std::vector<u32>{16, 32, 16, 32}));
  EXPECT_EQ(testing::return_offsets(f, JObjAnimAll, a::TUL_RObjAnimAll), (std::vector<u32>{20, 36, 20, 36}));
  EXPECT_EQ(testing::return_offsets(f, JObjAnimAll, TUL_DObjAnimAll), (std::vector<u32>{24, 40, 24, 40}));
}

TEST(JObjAnimAll, ParticleAndSplineJointsAreSteppedWithoutTheirPayloadAtEveryLevel) {
  // Both entry points are tried because each has its own copy of the root's step, and the guard on
  // the payload has to hold in all of them.
  for (const u32 fn : {TUL_JObjAnimAll, JObjAnimAll}) {
    SCOPED_TRACE(fmt::format("{:08X}", fn));
    AnimFixture f;
    // root: p (particles; ps (spline; pp (particles))), s (spline), q
    const u32 root = f.animated(), p = f.animated(0x20), s = f.animated(0x4000), q = f.animated(),
              ps = f.animated(0x4000), pp = f.animated(0x20);
    f.adopt(root, {p, s, q});
    f.adopt(p, {ps});
    f.adopt(ps, {pp});
    f.call_with(fn, {root});
    // The flags stop only the payload call, not the descent: ps and pp are still reached below the
    // particle joint p. Of the six joints only root and q carry neither bit, so only they pass on
    // a payload.
    EXPECT_EQ(f.args_of(a::TUL_AObjInterpretAnim, 4), (std::vector<u32>{root, p, ps, pp, s, q}));
    EXPECT_EQ(f.args_of(TUL_DObjAnimAll), plus({root, q}, 3));
  }
}

// ---- the type-12 track ---------------------------------------------------------

TEST(JObjSortAnim, MovesTheFirstTrackOfType12ToTheHeadAndNothingElse) {
  struct Case {
    const char* name;
    std::vector<u8> types;
    std::vector<int> order;  // the list afterwards, by index into types
    u32 stores;
  };
  // A track already at the head still costs three stores. For {12, 4} the unlink makes track 1 the
  // head, track 0 is then linked to it and becomes the head again. The old head has to be read
  // after the unlink, or track 0 would be linked to itself.
  const Case cases[] = {
      {"from the middle", {3, 12, 5, 12}, {1, 0, 2, 3}, 3},
      {"already at the head", {12, 4}, {0, 1}, 3},
      {"from the end", {1, 2, 12}, {2, 0, 1}, 3},
      {"none of type 12", {1, 2, 11}, {0, 1, 2}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AnimFixture f;
    const u32 aobj = f.alloc(0x20);
    std::vector<u32> tracks;
    for (const u8 type : c.types) {
      tracks.push_back(f.alloc(0x30));
      f.set_u8(tracks.back() + 0x13, type);
    }
    // Links all but the last track, whose next word stays zero and ends the list. The walk below
    // stops at that zero.
    for (std::size_t i = 0; i + 1 < tracks.size(); ++i) f.set_u32(tracks[i], tracks[i + 1]);
    f.set_u32(aobj + 0x14, tracks[0]);
    const auto log = f.call_with(JObjSortAnim, {aobj});
    std::vector<u32> got;
    for (u32 t = f.word(aobj + 0x14); t != 0; t = f.word(t)) got.push_back(t);
    std::vector<u32> expected;
    for (const int i : c.order) expected.push_back(tracks[i]);
    EXPECT_EQ(got, expected);
    // The order alone would not show a needless or missing write, so the stores are counted too,
    // leaving out those to the function's own stack frame.
    EXPECT_EQ(stores_off_stack(log).size(), c.stores);
  }
  // A state without tracks and a null state are both left alone, without a single store.
  AnimFixture f;
  const u32 empty = f.alloc(0x20);
  EXPECT_TRUE(stores_off_stack(f.call_with(JObjSortAnim, {empty})).empty());
  EXPECT_TRUE(stores_off_stack(f.call_with(JObjSortAnim, {0})).empty());
}

TEST(JObjSortAnim, WritesTheUnlinkTheOldHeadThenTheNewHeadInThatOrder) {
  AnimFixture f;
  const u32 aobj = f.alloc(0x20), t0 = f.alloc(0x30), t1 = f.alloc(0x30), t2 = f.alloc(0x30);
  f.set_u8(t1 + 0x13, 12);
  f.set_u32(aobj + 0x14, t0);
  f.set_u32(t0, t1);
  f.set_u32(t1, t2);
  // First t0 skips t1 and points to t2, then t1 points to the old head t0, and last the state's
  // head becomes t1. The list ends as t1, t0, t2.
  EXPECT_EQ(stores_off_stack(f.call_with(JObjSortAnim, {aobj})),
            (std::vector<std::string>{store(t0, t2), store(t1, t0), store(aobj + 0x14, t1)}));
}

// ---- attaching descriptions ------------------------------------------------------

struct AddFixture : AnimFixture {
  AddFixture() {
    stub(a::TUL_AObjLoadDesc, [this](rt::Cpu& c) {
      // Register 3 carries both the argument and the result. For a null description it is left
      // untouched, so the caller gets 0 back as its state.
      const u32 desc = c.regs.gpr[3];
      if (desc == 0) return;
      // A state whose second track is of type 12.
      const u32 aobj = alloc(0x20), t0 = alloc(0x30), t1 = alloc(0x30);
      // The track of type 12 is put second so that sorting has to change the list; at the head, a
      // sort that was never made would go unnoticed.
      set_u8(t1 + 0x13, 12);
      set_u32(t0, t1);
      set_u32(aobj + 0x14, t0);
      // Keyed by the address handed to the loader, which is the description plus 0x100. A test
      // uses it to find the state made for a given description and the track that should lead it.
      loaded[desc] = {aobj, t1};
      c.regs.gpr[3] = aobj;
    });
  }
  std::map<u32, std::pair<u32, u32>> loaded;  // description -> {state, its type-12 track}
  // A joint animation description with flags word `flags`.
  u32 jdesc(u32 flags, u32 child = 0, u32 next = 0) {
    const u32 d = alloc(0x14);
    set_u32(d + 0x00, child);
    set_u32(d + 0x04, next);
    // Like the marks in the joints, d + 0x100 and d + 0x200 are only compared or used as keys.
    // They lie outside the 0x14 bytes of the description, and nothing may be stored through them.
    set_u32(d + 0x08, d + 0x100);  // the animation description handed to the loader
    set_u32(d + 0x0C, d + 0x200);  // the constraint animation list
    set_u32(d + 0x10, flags);
    return d;
  }
  // A material or shape description; its entry list is d + 0x300.
  u32 mdesc(u32 child = 0, u32 next = 0) {
    const u32 d = alloc(0x0C);
    set_u32(d + 0x00, child);
    set_u32(d + 0x04, next);
    set_u32(d + 0x08, d + 0x300);
    return d;
  }
};

TEST(JObjAddAnim, ReplacesTheStateSortsItInlineAttachesTheConstraintsAndSetsTheScaleModeFromTheDescription) {
  // Only bit 0 of the flags word picks the scale mode: 0xFFFFFFFE has every other bit set and
  // still has to lead to the clearing call.
  for (const u32 dflags : {0x0u, 0x1u, 0xFFFFFFFEu}) {
    SCOPED_TRACE(fmt::format("description flags {:X}", dflags));
    AddFixture f;
    const u32 j = f.animated(), d = f.jdesc(dflags), m = f.mdesc(), s = f.mdesc();
    f.call_with(TUL_JObjAddAnim, {j, d, m, s});
    const bool set = dflags & 1;
    // No call to JObjSortAnim is expected in this list, although the track does move, because this
    // function sorts in its own body.
    EXPECT_EQ(f.targets(), (std::vector<u32>{a::TUL_AObjRemove, a::TUL_AObjLoadDesc, a::TUL_RObjAddAnimAll,
                                             set ? TUL_JObjSetFlags : TUL_JObjClearFlags, TUL_DObjAddAnimAll}));
    EXPECT_EQ(f.args_of(a::TUL_AObjRemove), (std::vector<u32>{j + 1}));
    EXPECT_EQ(f.args_of(a::TUL_AObjLoadDesc), (std::vector<u32>{d + 0x100}));
    const auto [aobj, sorted] = f.loaded.at(d + 0x100);
    EXPECT_EQ(f.word(j + 0x7C), aobj);
    EXPECT_EQ(f.word(aobj + 0x14), sorted) << "the type-12 track leads";
    const auto robj = f.calls_to(a::TUL_RObjAddAnimAll)[0];
    EXPECT_EQ((std::vector<u32>{robj.arg(3), robj.arg(4)}), (std::vector<u32>{j + 2, d + 0x200}));
    const auto flags = f.calls_to(set ? TUL_JObjSetFlags : TUL_JObjClearFlags)[0];
    EXPECT_EQ((std::vector<u32>{flags.arg(3), flags.arg(4)}), (std::vector<u32>{j, 8}));
    const auto dobj = f.calls_to(TUL_DObjAddAnimAll)[0];
    EXPECT_EQ((std::vector<u32>{dobj.arg(3), dobj.arg(4), dobj.arg(5)}), (std::vector<u32>{j + 3, m + 0x300, s + 0x300}));
  }
}

TEST(JObjAddAnim, WithoutAJointDescriptionOnlyTheDisplayObjectsGetTheirEntriesAndNoneForParticleOrSplineJoints) {
  struct Case {
    const char* name;
    u32 flags;
    bool joint_desc, material, shape;
    std::vector<u32> calls;
  };
  const Case cases[] = {
      {"no description at all", 0x0, false, false, false, {TUL_DObjAddAnimAll}},
      {"materials only", 0x0, false, true, false, {TUL_DObjAddAnimAll}},
      {"a particle joint", 0x20, true, true, true,
       {a::TUL_AObjRemove, a::TUL_AObjLoadDesc, a::TUL_RObjAddAnimAll, TUL_JObjClearFlags}},
      {"a spline joint without its state", 0x4000, true, false, false,
       {a::TUL_AObjLoadDesc, a::TUL_RObjAddAnimAll, TUL_JObjClearFlags}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AddFixture f;
    const u32 j = f.animated(c.flags);
    // Without an old state there is nothing to remove, so the expected calls of this case begin
    // with the loader. The particle case keeps its state and shows the removal.
    if (c.flags == 0x4000) f.set_u32(j + 0x7C, 0);
    const u32 d = c.joint_desc ? f.jdesc(0) : 0, m = c.material ? f.mdesc() : 0, s = c.shape ? f.mdesc() : 0;
    f.call_with(TUL_JObjAddAnim, {j, d, m, s});
    EXPECT_EQ(f.targets(), c.calls);
    if (!c.joint_desc) {
      EXPECT_EQ(f.word(j + 0x7C), j + 1) << "the state stays";
      const auto dobj = f.calls_to(TUL_DObjAddAnimAll)[0];
      // None of the cases without a joint description has a shape description, so the last
      // argument is 0 in each of them. A material contributes its entry list, m + 0x300, and not
      // its own address.
      EXPECT_EQ((std::vector<u32>{dobj.arg(4), dobj.arg(5)}), (std::vector<u32>{m ? m + 0x300 : 0, 0}));
    }
  }
  AddFixture f;
  f.call_with(TUL_JObjAddAnim, {0, f.jdesc(1), 0, 0});
  EXPECT_TRUE(f.calls().empty());
}

TEST(JObjAddAnimAll, WalksTheThreeDescriptionTreesInStepAndGivesSurplusJointsZero) {
  AddFixture f;
  const AnimTree t = anim_tree(f);
  // Joint descriptions: root (a (a1 (a11)), b, c); materials: root (a), shapes: none below the root.
  const u32 da11 = f.jdesc(1), da1 = f.jdesc(0, da11), dc = f.jdesc(1), db = f.jdesc(0, 0, dc), da = f.jdesc(1, da1, db);
  const u32 droot = f.jdesc(0, da);
  // ma has neither child nor next, so the material tree runs out after a, and the shape tree runs
  // out right at the root. From there on the joints have to get 0 for that tree while the joint
  // descriptions go on.
  const u32 ma = f.mdesc(), mroot = f.mdesc(ma), sroot = f.mdesc();
  f.call_with(TUL_JObjAddAnimAll, {t.root, droot, mroot, sroot});
  // Each joint's own description, in the visit order of the tree (the instance's shown tree not visited).
  EXPECT_EQ(f.args_of(a::TUL_AObjLoadDesc),
            (std::vector<u32>{droot + 0x100, da + 0x100, da1 + 0x100, da11 + 0x100, db + 0x100, dc + 0x100}));
  EXPECT_EQ(f.args_of(TUL_DObjAddAnimAll, 3), plus({t.root, t.a, t.a1, t.a11, t.b, t.c}, 3));
  EXPECT_EQ(f.args_of(TUL_DObjAddAnimAll, 4), (std::vector<u32>{mroot + 0x300, ma + 0x300, 0, 0, 0, 0}));
  EXPECT_EQ(f.args_of(TUL_DObjAddAnimAll, 5), (std::vector<u32>{sroot + 0x300, 0, 0, 0, 0, 0}));
  std::vector<u32> set, cleared;
  for (const testing::StubCall& c : f.calls_to(TUL_JObjSetFlags)) set.push_back(c.arg(3));
  for (const testing::StubCall& c : f.calls_to(TUL_JObjClearFlags)) cleared.push_back(c.arg(3));
  for (const u32 flags_call : {TUL_JObjSetFlags, TUL_JObjClearFlags})
    for (const testing::StubCall& c : f.calls_to(flags_call)) EXPECT_EQ(c.arg(4), 0x8u) << "the scale mode bit";
  // The flags words of da, da11 and dc are 1 and those of droot, da1 and db are 0, which splits
  // the six joints into these two lists.
  EXPECT_EQ(set, (std::vector<u32>{t.a, t.a11, t.c}));
  EXPECT_EQ(cleared, (std::vector<u32>{t.root, t.a1, t.b}));
  for (const u32 d : {droot, da, da1, da11, db, dc}) {
    const auto [aobj, sorted] = f.loaded.at(d + 0x100);
    EXPECT_EQ(f.word(aobj + 0x14), sorted) << "every state sorted";
  }
}

TEST(JObjAddAnimAll, ShorterDescriptionTreesLeaveTheSurplusJointsStatesAndANullJointReadsAddress0x14) {
  AddFixture f;
  const AnimTree t = anim_tree(f);
  // da has no next, so b and c go without a joint description, and having no child it leaves a1
  // and a11 without one too.
  const u32 da = f.jdesc(0), droot = f.jdesc(0, da);
  f.call_with(TUL_JObjAddAnimAll, {t.root, droot, 0, 0});
  EXPECT_EQ(f.args_of(a::TUL_AObjLoadDesc), (std::vector<u32>{droot + 0x100, da + 0x100}));
  for (const u32 j : {t.a1, t.a11, t.b, t.c}) EXPECT_EQ(f.word(j + 0x7C), j + 1) << "kept";
  EXPECT_EQ(f.args_of(TUL_DObjAddAnimAll, 3).size(), 6u) << "every display-object list still gets its entries";
  // The tree form does not test for a null joint as the one-joint form does. It reads the flags
  // word at offset 0x14 straight away, so joint 0 stops with a read at address 0x14.
  EXPECT_EQ(korv::testing::fatal_text_of([&] { f.call_with(TUL_JObjAddAnimAll, {0, droot, 0, 0}); }),
            "unmapped read of 4 bytes at 0x00000014");
}

// ---- requests and removals ------------------------------------------------------------

struct TreeCase {
  const char* name;
  u32 fn, mask;
  u32 robj_callee;  // whose calls tell the joints visited (their first argument is joint + 2)
  u32 mask_seen;    // the mask every callee gets
  bool own_state;   // the joints' own states take part
};

TEST(JObjAnimRequests, TheTreeFormsVisitTheTreeWithTheMaskAndTheFrameAndNotBelowInstances) {
  // Bit 0 of the mask stands for the joint's own state: 0x5 and 0x3 contain it, 0x7FE and 0x80 do
  // not. The form without a mask parameter is given 0 and still has to pass on 0x7FF.
  const TreeCase cases[] = {
      {"request all", TUL_JObjReqAnimAll, 0, a::TUL_RObjReqAnimAllByFlags, 0x7FF, true},
      {"request by mask", TUL_JObjReqAnimAllByFlags, 0x5, a::TUL_RObjReqAnimAllByFlags, 0x5, true},
      {"request by a mask without the joint bit", TUL_JObjReqAnimAllByFlags, 0x7FE, a::TUL_RObjReqAnimAllByFlags,
       0x7FE, false},
      {"remove by mask", TUL_JObjRemoveAnimAllByFlags, 0x3, a::TUL_RObjRemoveAnimAllByFlags, 0x3, true},
      {"remove by a mask without the joint bit", TUL_JObjRemoveAnimAllByFlags, 0x80, a::TUL_RObjRemoveAnimAllByFlags,
       0x80, false},
  };
  for (const TreeCase& c : cases) {
    SCOPED_TRACE(c.name);
    AnimFixture f;
    const AnimTree t = anim_tree(f);
    // The frame travels in floating-point register 1, apart from the integer arguments of
    // call_with, so it is set beforehand. Both halves of the register pair get the value.
    f.cpu().regs.fpr[1] = {12.5, 12.5};
    f.call_with(c.fn, {t.root, c.mask});
    const std::vector<u32> order = {t.root, t.a, t.a1, t.a11, t.b, t.c};
    EXPECT_EQ(f.args_of(c.robj_callee), plus(order, 2));
    const bool request = c.robj_callee == a::TUL_RObjReqAnimAllByFlags;
    const u32 dobj_callee = request ? TUL_DObjReqAnimAllByFlags : TUL_DObjRemoveAnimAllByFlags;
    const u32 own_callee = request ? a::TUL_AObjReqAnim : a::TUL_AObjRemove;
    EXPECT_EQ(f.args_of(dobj_callee), plus(order, 3));
    // When bit 0 is not in the mask, the state's callee must not be called for a single joint,
    // while the other two callees still see the whole tree.
    EXPECT_EQ(f.args_of(own_callee), c.own_state ? plus(order, 1) : std::vector<u32>{});
    for (const testing::StubCall& call : f.calls()) {
      // The callee for the state takes no mask, so its register 4 holds nothing the test can rely
      // on.
      if (call.target != own_callee) {
        EXPECT_EQ(call.arg(4), c.mask_seen);
      }
      if (request) {
        EXPECT_EQ(call.farg(1), 12.5);
      }
    }
    for (const u32 j : order)
      EXPECT_EQ(f.word(j + 0x7C), !request && c.own_state ? 0u : j + 1) << "a removed state is cleared";
  }
}

TEST(JObjAnimRequests, TheOneJointFormsAndTheirDisplayObjectGuard) {
  struct Case {
    const char* name;
    u32 fn, mask, flags;
    std::vector<u32> calls;
    u32 mask_seen;
  };
  const Case cases[] = {
      {"request", TUL_JObjReqAnim, 0, 0x0, {a::TUL_AObjReqAnim, TUL_DObjReqAnimAllByFlags, a::TUL_RObjReqAnimAllByFlags},
       0x7FF},
      {"request, a particle joint", TUL_JObjReqAnim, 0, 0x20, {a::TUL_AObjReqAnim, a::TUL_RObjReqAnimAllByFlags}, 0x7FF},
      {"request by mask", TUL_JObjReqAnimByFlags, 0x81, 0x0,
       {a::TUL_AObjReqAnim, TUL_DObjReqAnimAllByFlags, a::TUL_RObjReqAnimAllByFlags}, 0x81},
      {"request by mask, a spline joint", TUL_JObjReqAnimByFlags, 0x2, 0x4000, {a::TUL_RObjReqAnimAllByFlags}, 0x2},
      {"remove", TUL_JObjRemoveAnim, 0, 0x0,
       {a::TUL_AObjRemove, TUL_DObjRemoveAnimAllByFlags, a::TUL_RObjRemoveAnimAllByFlags}, 0x7FF},
      {"remove by mask", TUL_JObjRemoveAnimByFlags, 0x1, 0x4020,
       {a::TUL_AObjRemove, a::TUL_RObjRemoveAnimAllByFlags}, 0x1},
      {"remove by mask without the joint bit", TUL_JObjRemoveAnimByFlags, 0x10, 0x0,
       {TUL_DObjRemoveAnimAllByFlags, a::TUL_RObjRemoveAnimAllByFlags}, 0x10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AnimFixture f;
    const u32 j = f.animated(c.flags);
    f.cpu().regs.fpr[1] = {-3.0, -3.0};
    // The mask is passed to the forms without such a parameter as well. It is 0 there while 0x7FF
    // is expected, so a form that let the caller's value through would be caught.
    f.call_with(c.fn, {j, c.mask});
    EXPECT_EQ(f.targets(), c.calls);
    for (const testing::StubCall& call : f.calls()) {
      if (call.target == a::TUL_AObjReqAnim || call.target == a::TUL_AObjRemove) {
        EXPECT_EQ(call.arg(3), j + 1);
      } else {
        EXPECT_EQ(call.arg(4), c.mask_seen);
      }
      if (c.fn == TUL_JObjReqAnim || c.fn == TUL_JObjReqAnimByFlags) {
        EXPECT_EQ(call.farg(1), -3.0);
      }
    }
  }
  // The removal of a joint without a state still calls the remover with 0 and stores 0.
  AnimFixture f;
  const u32 j = f.animated();
  f.set_u32(j + 0x7C, 0);
  // Neither the call nor the store depends on there being a state: the remover is called with 0,
  // and 0 is written back over 0.
  const auto log = f.call_with(TUL_JObjRemoveAnim, {j});
  EXPECT_EQ(f.args_of(a::TUL_AObjRemove), (std::vector<u32>{0}));
  EXPECT_EQ(stores_off_stack(log), (std::vector<std::string>{store(j + 0x7C, 0)}));
  for (const u32 fn : {TUL_JObjReqAnim, TUL_JObjReqAnimByFlags, TUL_JObjReqAnimAll, TUL_JObjReqAnimAllByFlags,
                       TUL_JObjRemoveAnim, TUL_JObjRemoveAnimByFlags, TUL_JObjRemoveAnimAllByFlags}) {
    AnimFixture g;
    g.call_with(fn, {0, 0x7FF});
    EXPECT_TRUE(g.calls().empty()) << fmt::format("{:08X}", fn);
  }
}

TEST(JObjAnimTrees, TheTreeFunctionsKeepTheCallersSavedRegisters) {
  for (const u32 fn : {TUL_JObjAnimAll, JObjAnimAll, TUL_JObjReqAnimAll, TUL_JObjReqAnimAllByFlags,
                       TUL_JObjReqAnimByFlags, TUL_JObjRemoveAnimAllByFlags, TUL_JObjAddAnimAll, TUL_JObjAddAnim}) {
    SCOPED_TRACE(fmt::format("{:08X}", fn));
    AddFixture f;
    const AnimTree t = anim_tree(f);
    const u32 d = f.jdesc(1, f.jdesc(0)), m = f.mdesc(f.mdesc());
    mark_saved_registers(f.cpu());
    // The attaching forms need a description as second argument, where the others take a mask,
    // here with every bit they use. The marks are set just before the call, after the setup is
    // done.
    f.call_with(fn, {t.root, fn == TUL_JObjAddAnimAll || fn == TUL_JObjAddAnim ? d : 0x7FF, m, m});
    EXPECT_EQ(changed_saved_registers(f.cpu()), std::vector<std::string>{});
  }
}

// ---- lockstep ----------------------------------------------------------------------------

struct AnimBench : JobjBench {
  u32 root = 0, a = 0, b = 0, c = 0, a1 = 0, a11 = 0, x = 0;
  AnimBench() {
    // The number is that of the integer arguments to compare, and the flag tells whether a frame
    // goes along. TUL_AObjReqAnim takes a state and a frame, hence 1 and true; the by-flags forms
    // add a mask, hence 2 and true.
    logged(0, false, {a::TUL_AObjInitEndCallBack, a::TUL_AObjInvokeCallBacks});
    logged(1, false, {a::TUL_RObjAnimAll, TUL_DObjAnimAll, a::TUL_AObjRemove, a::TUL_AObjLoadDesc});
    logged(1, true, {a::TUL_AObjReqAnim});
    logged(1, false, {TUL_JObjCheckDepend});
    logged(2, false, {a::TUL_RObjAddAnimAll, TUL_JObjSetFlags, TUL_JObjClearFlags});
    logged(2, true, {TUL_DObjReqAnimAllByFlags, a::TUL_RObjReqAnimAllByFlags});
    logged(3, false, {a::TUL_AObjInterpretAnim, TUL_DObjAddAnimAll});
    // A loaded state whose third track is of type 12.
    const u32 aobj = alloc(0x20), t0 = alloc(0x30), t1 = alloc(0x30), t2 = alloc(0x30);
    rt::write8(cpu(), t2 + 0x13, 12);
    set_u32(t0, t1);
    set_u32(t1, t2);
    set_u32(aobj + 0x14, t0);
    // Each load is answered with the same state. When a tree is attached, the first sort moves t2
    // to the head and the later ones find it there already, so one scene covers both courses.
    answer(a::TUL_AObjLoadDesc, aobj);
    loaded_state = aobj;
    // root (0x40 dirty): a (a1 (a11)), b (an instance of x), c (particles)
    root = animated(0x40);
    a = animated(0x00200000);
    b = animated(0x1000);
    c = animated(0x20);
    a1 = animated(0x8);
    a11 = animated(0x4000);
    x = animated();
    adopt(root, {a, b, c});
    adopt(a, {a1});
    adopt(a1, {a11});
    adopt(x, {animated()});
    set_u32(b + 0x10, x);
  }
  u32 animated(u32 flags = 0) { return animated_joint(*this, flags); }
  u32 answer_of_load() { return loaded_state; }
  u32 loaded_state = 0;
  // A description tree of the joint tree's shape (its first level only when `shallow`).
  u32 descriptions(u32 words, bool shallow) {
    // One builder serves both layouts by its word count: 5 words make a joint description with
    // constraint list and flags, 3 words a material or shape description, which ends after its
    // entry list.
    const auto make = [&](u32 child, u32 next, u32 flags) {
      const u32 d = alloc(4 * words);
      set_u32(d, child);
      set_u32(d + 4, next);
      set_u32(d + 8, d + 0x100);
      if (words > 3) set_u32(d + 0x0C, d + 0x200);
      if (words > 4) set_u32(d + 0x10, flags);
      return d;
    };
    const u32 da11 = shallow ? 0 : make(0, 0, 1), da1 = shallow ? 0 : make(da11, 0, 0);
    // Made from the last sibling back to the first, as each needs the address of its next. The
    // flags 3 on da have a further bit set beside bit 0, the one that decides the scale mode.
    const u32 dc = make(0, 0, 0), db = make(0, dc, 1), da = make(da1, db, 3);
    return make(da, 0, 0);
  }
};

TEST(JObjAnimLockstep, TheBlockDispatchedAnimationFunctionsMatchTheirGuestCode) {
  struct Scene {
    const char* name;
    u32 fn;
    // The arguments come from a function because the joints and descriptions have no addresses
    // until the scene's own bench has been built.
    std::function<std::vector<u32>(AnimBench&)> args;
  };
  const Scene scenes[] = {
      {"the step of a tree", TUL_JObjAnimAll, [](AnimBench& b) { return std::vector<u32>{b.root}; }},
      {"the step below the root", JObjAnimAll, [](AnimBench& b) { return std::vector<u32>{b.a}; }},
      {"the inner step of a tree", JObjAnimAll, [](AnimBench& b) { return std::vector<u32>{b.root}; }},
      {"the step of a particle joint", TUL_JObjAnimAll, [](AnimBench& b) { return std::vector<u32>{b.c}; }},
      {"the step of a spline joint", TUL_JObjAnimAll, [](AnimBench& b) { return std::vector<u32>{b.a11}; }},
      {"the step of an instance", TUL_JObjAnimAll, [](AnimBench& b) { return std::vector<u32>{b.b}; }},
      {"the step of nothing", TUL_JObjAnimAll, [](AnimBench&) { return std::vector<u32>{0}; }},
      {"sorting", JObjSortAnim, [](AnimBench& b) { return std::vector<u32>{b.answer_of_load()}; }},
      {"attaching to one joint", TUL_JObjAddAnim,
       [](AnimBench& b) { return std::vector<u32>{b.a, b.descriptions(5, true), b.descriptions(3, true), 0}; }},
      {"attaching to a particle joint", TUL_JObjAddAnim,
       [](AnimBench& b) { return std::vector<u32>{b.c, b.descriptions(5, false), 0, b.descriptions(3, false)}; }},
      {"attaching without a joint description", TUL_JObjAddAnim,
       [](AnimBench& b) { return std::vector<u32>{b.a1, 0, b.descriptions(3, true), b.descriptions(3, true)}; }},
      {"attaching to a tree", TUL_JObjAddAnimAll,
       [](AnimBench& b) {
         return std::vector<u32>{b.root, b.descriptions(5, false), b.descriptions(3, false), b.descriptions(3, true)};
       }},
      {"attaching to a tree, short descriptions", TUL_JObjAddAnimAll,
       [](AnimBench& b) { return std::vector<u32>{b.root, b.descriptions(5, true), 0, 0}; }},
      {"requesting a tree", TUL_JObjReqAnimAll, [](AnimBench& b) { return std::vector<u32>{b.root}; }},
      {"requesting a tree by mask", TUL_JObjReqAnimAllByFlags,
       [](AnimBench& b) { return std::vector<u32>{b.root, 0x0F}; }},
      {"requesting a tree without the joint bit", TUL_JObjReqAnimAllByFlags,
       [](AnimBench& b) { return std::vector<u32>{b.root, 0x7FE}; }},
      {"requesting one joint by mask", TUL_JObjReqAnimByFlags,
       [](AnimBench& b) { return std::vector<u32>{b.a11, 0x81}; }},
      {"requesting nothing", TUL_JObjReqAnimAll, [](AnimBench&) { return std::vector<u32>{0}; }},
  };
  for (const Scene& s : scenes) {
    SCOPED_TRACE(s.name);
    // Each scene gets a new bench, since attaching, sorting and removing change the joints and the
    // loaded state that the next scene starts from.
    AnimBench b;
    const std::vector<u32> args = s.args(b);
    b.cpu().regs.fpr[1] = {17.25, 17.25};
    u32 r = 3;
    for (const u32 arg : args) b.cpu().regs.gpr[r++] = arg;
    const testing::CheckResult result = sub6_tests::check_once(b, s.fn);
    // An empty list of mismatches would also result if no comparison had taken place, so the count
    // of checks is tested first.
    EXPECT_EQ(result.checks, 1u);
    EXPECT_EQ(result.uninitialized, 0u);
    EXPECT_TRUE(result.mismatches.empty()) << fmt::format("{}", fmt::join(result.mismatches, "\n"));
  }
}

}  // namespace
}  // namespace korv::game::sub11_tests
