// The gildwater stage's view-triggered platforms: their set-up, the four
// per-frame states with the swaps between the main and the copy model, the
// collision joint shared by several platforms, and the subtree walk.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "stage_gildwater_fixture.h"

namespace korv::game::stage_gildwater_fixture {
namespace stage_gildwater_view_test {
namespace {

using stage_stores::half_store;
using stage_stores::outside_stack;
using stage_stores::word_store;

// The allocation stub's answer and the array planted for the per-frame tests are the same address,
// so rec() serves both.
constexpr u32 kPlatforms = kHeap + 0x1000;
constexpr u32 kNoArray = 0x803E50B4, kNoJoint = 0x803E50C8;
constexpr u32 rec(u32 i) { return kPlatforms + 8 * i; }
constexpr u32 entry(u32 i) { return kViewTable + 8 * i; }
// Platform i's model joint and its collision joint (two platforms share one).
constexpr u32 joint_of(u32 i) { return 30 + i; }
// Dividing by two pairs each even platform with the next odd one: 4 and 5 both get 62.
constexpr u32 coll_of(u32 i) { return 60 + i / 2; }

// Listed in the order of the call sites, since site() picks the nth occurrence of a target. The
// first kPart is the lookup made for each platform; the other two belong to the swap, one for the
// copy and one for the main model.
const std::vector<u32> kViewInitCalls = {kAlloc, kAssert, kPart, kAssert, kMapGObj, kMapGObj, kPart,
                                         kShow,  kPart,   kWalk, kJointOn, kAnimFrom, kJointOff};
// One row per state, in site order. The two swaps have separate sites: kMapGObj and kPart
// occurrences 0 and 1 belong to state 1, occurrences 2 and 3 to state 2. Moving an entry changes
// what site() gives the tests below.
const std::vector<u32> kViewStepCalls = {
    kAssert,    kWorld,    kInView,  kAnimFrom, kJointOn, kRefresh, kKeep,                // 0
    kAnimEnded, kMapGObj,  kMapGObj, kPart,     kShow,    kPart,    kWalk,                // 1
    kWorld,     kInView,   kAnimFrom, kMapGObj, kMapGObj, kPart,    kHide,   kPart, kWalk,  // 2
    kAnimEnded, kAnimFrom, kJointOff};                                                      // 3

// Lays out the 20-entry table, the array and the planted calls. Tests then steer a run through the
// fields of the base fixture, such as heap, in_view, anim_ended, present and missing_parts, and
// read the outcome from the recorded calls and the records.
struct GildwaterView : GildwaterStage {
  GildwaterView() {
    f.stub(kWalk);
    heap = kPlatforms;
    for (u32 i = 0; i < 20; ++i) {
      f.set_u16(entry(i), u16(joint_of(i)));
      f.set_u16(entry(i) + 2, u16(coll_of(i)));
      // Only platform 19 starts swapped, which leaves 0 to 18 for the ordinary states.
      f.set_u32(entry(i) + 4, i == 19 ? 0x100 : 0);
    }
    // Planted here so that the per-frame tests can run without the set-up first.
    f.set_u32(ground(1) + 0x134, kPlatforms);
    plant_calls(f, kViewInit, kViewInitCalls);
    plant_calls(f, kViewStep, kViewStepCalls);
  }
  // Every platform in a state that does nothing but platform i.
  void only(u32 i, u16 state) {
    for (u32 k = 0; k < 20; ++k) {
      // State 7 is none of the four handled states, so calls in the log come from platform i
      // alone, unless a test alters another record afterwards.
      f.set_u16(rec(k), u16(k == i ? state : 7));
      f.set_u32(rec(k) + 4, part(1, joint_of(k)));
    }
  }
  // The number tells the phases apart: 1 when a platform starts to wait, 2 when it moves out, 3
  // when it moves back. The fifth argument, 2, is the same one the question whether the animation
  // has ended carries.
  void expect_animation(const testing::StubCall& a, u32 i, u32 anim) {
    EXPECT_EQ(a.arg(3), gobj(1));
    EXPECT_EQ(a.arg(4), joint_of(i));
    EXPECT_EQ(a.arg(5), 2u);
    EXPECT_EQ(a.arg(6), anim);
    EXPECT_EQ(a.farg(1), 0.0);
    EXPECT_EQ(a.farg(2), 1.0);
  }
};

TEST_F(GildwaterView, SetUpStartsEachPlatformWaitingOrSwapped) {
  const auto stores = outside_stack(run(kViewInit, {gobj(1)}));
  EXPECT_EQ(word(ground(1) + 0x134), kPlatforms);
  // 20 records of 8 bytes.
  EXPECT_EQ(f.calls_to(kAlloc).at(0).arg(3), 160u);
  // The array's address is stored before any record is filled.
  EXPECT_EQ(stores.front(), word_store(ground(1) + 0x134, kPlatforms));
  for (u32 i = 0; i < 19; ++i) {
    EXPECT_EQ(half(rec(i)), 0u) << i;
    EXPECT_EQ(word(rec(i) + 4), part(1, joint_of(i))) << i;
  }
  EXPECT_EQ(half(rec(19)), 2u);
  const auto anims = f.calls_to(kAnimFrom);
  // Platform 19 starts swapped and gets no animation.
  ASSERT_EQ(anims.size(), 19u);
  for (u32 i = 0; i < 19; ++i) expect_animation(anims[i], i, 1);
  std::vector<u32> off, on;
  // Each platform makes its own call, so a shared joint is repeated: 60, 60, 61, 61 and so on up
  // to a single 69 from platform 18. Platform 19 shares that 69 and switches it on.
  for (u32 i = 0; i < 19; ++i) off.push_back(coll_of(i));
  EXPECT_EQ(args_of(kJointOff, 3), off);
  EXPECT_EQ(args_of(kJointOn, 3), (std::vector<u32>{coll_of(19)}));
  // The swapped one through the swap-out: the copy's joint shown, the main model's hidden.
  EXPECT_EQ(args_of(kShow, 3), (std::vector<u32>{part(5, joint_of(19))}));
  EXPECT_EQ(args_of(kShow, 4), (std::vector<u32>{0x10}));
  const auto walk = f.calls_to(kWalk).at(0);
  EXPECT_EQ(walk.arg(3), part(1, joint_of(19)));
  EXPECT_EQ(walk.arg(4), kDObjSet);
  EXPECT_EQ(walk.arg(5), 1u);
  // The copy, object 5, is asked for before the main object, 1; the swaps in the per-frame step
  // keep the same order.
  EXPECT_EQ(args_of(kMapGObj, 3), (std::vector<u32>{5, 1}));
  EXPECT_EQ(f.calls_to(kPart).back().arg(3), gobj(1));
  EXPECT_EQ(offsets(kViewInit, kMapGObj),
            (std::vector<u32>{site(kViewInitCalls, kMapGObj, 0), site(kViewInitCalls, kMapGObj, 1)}));
}

TEST_F(GildwaterView, SetUpAssertsOnAFailedAllocationOrAMissingJoint) {
  heap = 0;
  EXPECT_THROW(run(kViewInit, {gobj(1)}), AssertStop);
  auto a = f.calls_to(kAssert).at(0);
  EXPECT_EQ(a.arg(3), kUnitFile);
  EXPECT_EQ(a.arg(4), 1453u);
  EXPECT_EQ(a.arg(5), kNoArray);
  // Without this, at(0) below would find the first run's assertion again.
  f.clear_calls();
  heap = kPlatforms;
  missing_parts = {{1, joint_of(4)}};
  EXPECT_THROW(run(kViewInit, {gobj(1)}), AssertStop);
  a = f.calls_to(kAssert).at(0);
  EXPECT_EQ(a.arg(3), kUnitFile);
  EXPECT_EQ(a.arg(4), 1459u);
  EXPECT_EQ(a.arg(5), kNoJoint);
  // Platforms 0 to 3 already have their animations when platform 4's lookup fails, so lookup and
  // animation go platform by platform, not in two passes.
  EXPECT_EQ(f.calls_to(kAnimFrom).size(), 4u);
}

TEST_F(GildwaterView, AWaitingPlatformInViewMovesOutWithItsCollisionOn) {
  for (const bool seen : {false, true}) {
    f.clear_calls();
    only(6, 0);
    in_view.clear();
    if (seen) in_view.insert(part(1, joint_of(6)));
    run(kViewStep, {gobj(1)});
    const auto w = f.calls_to(kWorld).at(0);
    EXPECT_EQ(w.arg(3), part(1, joint_of(6)));
    EXPECT_EQ(w.arg(4), 0u);
    // The position goes to a buffer in the caller's frame, and the view check must then get that
    // same address.
    EXPECT_EQ(w.arg(5), w.sp + 0x10);
    const auto v = f.calls_to(kInView).at(0);
    EXPECT_EQ(v.arg(3), w.arg(5));
    EXPECT_EQ(v.farg(1), -20.0);
    // Out of view the platform stays in state 0 and makes no further call; in view it goes to
    // state 1 within the same frame.
    EXPECT_EQ(half(rec(6)), seen ? 1u : 0u);
    if (!seen) {
      EXPECT_EQ(targets(), (std::vector<u32>{kWorld, kInView}));
      continue;
    }
    EXPECT_EQ(targets(), (std::vector<u32>{kWorld, kInView, kAnimFrom, kJointOn, kRefresh, kKeep}));
    expect_animation(f.calls_to(kAnimFrom).at(0), 6, 2);
    // The three collision calls take the collision joint, 63 for platform 6, not the model joint
    // 36 that the animation uses.
    for (const u32 t : {kJointOn, kRefresh, kKeep}) EXPECT_EQ(args_of(t, 3), (std::vector<u32>{coll_of(6)})) << t;
  }
}

TEST_F(GildwaterView, MovingOutSwapsToTheCopyOnceTheAnimationEnds) {
  // Any nonzero answer counts as ended. 2 would fail a test of the lowest bit alone, and
  // 0x80000000 a signed test for above zero.
  for (const u32 ended : {0u, 1u, 2u, 0x80000000u}) {
    SCOPED_TRACE(ended);
    f.clear_calls();
    anim_ended = ended;
    only(3, 1);
    run(kViewStep, {gobj(1)});
    const auto asked = f.calls_to(kAnimEnded).at(0);
    EXPECT_EQ(asked.arg(3), gobj(1));
    EXPECT_EQ(asked.arg(4), joint_of(3));
    EXPECT_EQ(asked.arg(5), 2u);
    EXPECT_EQ(half(rec(3)), ended ? 2u : 1u);
    if (!ended) continue;
    EXPECT_EQ(targets(), (std::vector<u32>{kAnimEnded, kMapGObj, kMapGObj, kPart, kShow, kPart, kWalk}));
    EXPECT_EQ(args_of(kMapGObj, 3), (std::vector<u32>{5, 1}));
    // Both swaps ask for the same objects, so only the call offsets show that state 1 went through
    // its own sites.
    EXPECT_EQ(offsets(kViewStep, kMapGObj),
              (std::vector<u32>{site(kViewStepCalls, kMapGObj, 0), site(kViewStepCalls, kMapGObj, 1)}));
    EXPECT_EQ(args_of(kPart, 3), (std::vector<u32>{gobj(5), gobj(1)}));
    EXPECT_EQ(args_of(kPart, 4), (std::vector<u32>{joint_of(3), joint_of(3)}));
    EXPECT_EQ(offsets(kViewStep, kPart), (std::vector<u32>{site(kViewStepCalls, kPart, 0), site(kViewStepCalls, kPart, 1)}));
    EXPECT_EQ(args_of(kShow, 3), (std::vector<u32>{part(5, joint_of(3))}));
    const auto walk = f.calls_to(kWalk).at(0);
    // The copy is shown by one call on its joint, while the main model is hidden by walking its
    // joint's subtree with kDObjSet.
    EXPECT_EQ(walk.arg(3), part(1, joint_of(3)));
    EXPECT_EQ(walk.arg(4), kDObjSet);
    EXPECT_EQ(walk.arg(5), 1u);
  }
}

// The reverse of moving out: the platform stays swapped while in view, and out of view it goes to
// state 3 with animation 3 and swaps the models at once, without waiting for the animation to end.
TEST_F(GildwaterView, ASwappedPlatformOutOfViewSwapsBackFromItsOwnSites) {
  for (const bool seen : {true, false}) {
    f.clear_calls();
    only(8, 2);
    in_view.clear();
    if (seen) in_view.insert(part(1, joint_of(8)));
    run(kViewStep, {gobj(1)});
    // The main object's joint is asked even while its model is hidden.
    EXPECT_EQ(f.calls_to(kWorld).at(0).arg(3), part(1, joint_of(8)));
    EXPECT_EQ(half(rec(8)), seen ? 2u : 3u);
    if (seen) {
      EXPECT_EQ(targets(), (std::vector<u32>{kWorld, kInView}));
      continue;
    }
    EXPECT_EQ(targets(),
              (std::vector<u32>{kWorld, kInView, kAnimFrom, kMapGObj, kMapGObj, kPart, kHide, kPart, kWalk}));
    expect_animation(f.calls_to(kAnimFrom).at(0), 8, 3);
    // Occurrences 2 and 3, the pair that belongs to state 2.
    EXPECT_EQ(offsets(kViewStep, kMapGObj),
              (std::vector<u32>{site(kViewStepCalls, kMapGObj, 2), site(kViewStepCalls, kMapGObj, 3)}));
    EXPECT_EQ(offsets(kViewStep, kPart), (std::vector<u32>{site(kViewStepCalls, kPart, 2), site(kViewStepCalls, kPart, 3)}));
    EXPECT_EQ(args_of(kHide, 3), (std::vector<u32>{part(5, joint_of(8))}));
    EXPECT_EQ(args_of(kHide, 4), (std::vector<u32>{0x10}));
    const auto walk = f.calls_to(kWalk).at(0);
    EXPECT_EQ(walk.arg(3), part(1, joint_of(8)));
    // The same walk as on the way out, with kDObjClear in place of kDObjSet to bring the main
    // model back.
    EXPECT_EQ(walk.arg(4), kDObjClear);
    EXPECT_EQ(walk.arg(5), 1u);
  }
}

TEST_F(GildwaterView, SwapsSkipAMissingObjectOrJoint) {
  struct Case {
    u32 present;
    std::set<std::pair<u32, u32>> missing;
    std::vector<u32> maps;  // Ground_GetMapGObj's arguments
    bool shown, walked;
  };
  const u32 j = joint_of(2);
  // Without the copy object the swap ends before it asks for the main one. Without the main object
  // both are asked for but neither model is touched. A missing joint skips only its own half: no
  // joint on the copy still walks the main model, and the other way round.
  const Case cases[] = {
      {~0u & ~(1u << 5), {}, {5}, false, false},
      {~0u & ~(1u << 1), {}, {5, 1}, false, false},
      {~0u, {{5, j}}, {5, 1}, false, true},
      {~0u, {{1, j}}, {5, 1}, true, false},
  };
  for (const Case& c : cases) {
    // One set of answers drives both states forward: the ended animation moves state 1 on, and the
    // empty view set moves state 2 on.
    for (const u16 state : {u16(1), u16(2)}) {
      f.clear_calls();
      anim_ended = 1;
      present = c.present;
      missing_parts = c.missing;
      in_view.clear();
      only(2, state);
      run(kViewStep, {gobj(1)});
      SCOPED_TRACE(::testing::PrintToString(c.present) + " " + ::testing::PrintToString(state));
      EXPECT_EQ(args_of(kMapGObj, 3), c.maps);
      EXPECT_EQ(f.calls_to(state == 1 ? kShow : kHide).size(), c.shown ? 1u : 0u);
      EXPECT_EQ(f.calls_to(kWalk).size(), c.walked ? 1u : 0u);
      // The state advances even when the swap did nothing: 1 becomes 2, and 2 becomes 3.
      EXPECT_EQ(half(rec(2)), state + 1u);
    }
  }
}

TEST_F(GildwaterView, MovingBackWaitsAgainAndSwitchesTheCollisionOffWhenNoSharerIsOut) {
  struct Case {
    u16 partner_state;  // platform 5 shares platform 4's collision joint
    bool off;
  };
  // A partner moving back too ends in the same frame and then finds both waiting.
  for (const Case& c : {Case{0, true}, Case{1, false}, Case{2, false}, Case{3, true}, Case{7, false}}) {
    f.clear_calls();
    anim_ended = 1;
    only(4, 3);
    // Must follow only(), which puts every platform but 4 in state 7.
    f.set_u16(rec(5), c.partner_state);
    run(kViewStep, {gobj(1)});
    EXPECT_EQ(half(rec(4)), 0u);
    // Only the first call is checked, because a partner in state 3 starts its own waiting
    // animation later in the frame.
    expect_animation(f.calls_to(kAnimFrom).at(0), 4, 1);
    EXPECT_EQ(args_of(kJointOff, 3), c.off ? std::vector<u32>{coll_of(4)} : std::vector<u32>{})
        << c.partner_state;
  }
  // Not ended: it keeps moving back.
  f.clear_calls();
  anim_ended = 0;
  only(4, 3);
  run(kViewStep, {gobj(1)});
  EXPECT_EQ(half(rec(4)), 3u);
  EXPECT_EQ(targets(), (std::vector<u32>{kAnimEnded}));
}

TEST_F(GildwaterView, StartSwappedEntriesAndOtherStatesAreLeftAlone) {
  for (u32 k = 0; k < 20; ++k) {
    // Platforms 0 to 18 get states 4 to 22, all past the handled ones. Platform 19 is in state 0
    // with its joint in view, so only its start-swapped flag can hold it.
    f.set_u16(rec(k), u16(k == 19 ? 0 : 4 + k));
    f.set_u32(rec(k) + 4, part(1, joint_of(k)));
  }
  in_view.insert(part(1, joint_of(19)));
  const auto stores = outside_stack(run(kViewStep, {gobj(1)}));
  EXPECT_TRUE(stores.empty());
  // Not even the position is asked for, so the flag is checked before the view.
  EXPECT_TRUE(f.calls().empty());
}

TEST_F(GildwaterView, PerFrameAssertsWithoutItsArray) {
  f.set_u32(ground(1) + 0x134, 0);
  EXPECT_THROW(run(kViewStep, {gobj(1)}), AssertStop);
  const auto a = f.calls_to(kAssert).at(0);
  EXPECT_EQ(a.arg(3), kUnitFile);
  EXPECT_EQ(a.arg(4), 1494u);
  EXPECT_EQ(a.arg(5), kNoArray);
}

using GildwaterWalk = GildwaterStage;

TEST_F(GildwaterWalk, WalkVisitsTheSubtreeAndTheFollowingSiblingsDepthFirst) {
  // J: child C (C's child D, C's sibling E without a display object); J's sibling N (N's child M).
  const u32 j = part(2, 1), c = part(2, 2), d = part(2, 3), e = part(2, 4), n = part(2, 5), m = part(2, 6);
  // The word at +0x10 links a joint to its first child and the one at +0x08 to its next sibling.
  f.set_u32(j + 0x10, c);
  f.set_u32(c + 0x10, d);
  f.set_u32(c + 0x08, e);
  // The starting joint's own sibling is followed too, so a walk covers more than the subtree below
  // the joint it is given.
  f.set_u32(j + 0x08, n);
  f.set_u32(n + 0x10, m);
  for (const u32 x : {j, c, d, n, m}) set_dobjs(x, {x + 0x80});
  constexpr u32 kFn = 0x80700000;
  f.stub(kFn);
  // A branch through the count register ignores the low two bits of the address, so kFn | 3 still
  // lands on kFn. The third argument must reach the callback whole, high bit included.
  run(kWalk, {j, kFn | 3, 0x8000000F});
  std::vector<u32> visited;
  for (const auto& call : f.calls_to(kFn)) {
    // Each display object was planted 0x80 past its joint, so subtracting gives the joint back.
    visited.push_back(call.arg(3) - 0x80);
    EXPECT_EQ(call.arg(4), 0x8000000Fu);
  }
  EXPECT_EQ(visited, (std::vector<u32>{j, c, d, n, m}));
  // E is asked for its display object but has none, so it is in this list and not among the
  // visited. Children come before siblings: C, D and E are all done before N.
  EXPECT_EQ(args_of(kGetDObj, 3), (std::vector<u32>{j, c, d, e, n, m}));
}

TEST_F(GildwaterWalk, WalkOfNoJointDoesNothing) {
  // The callback address has no stub, as a null joint must return before any call.
  run(kWalk, {0, 0x80700000, 1});
  EXPECT_TRUE(f.calls().empty());
}

}  // namespace
}  // namespace stage_gildwater_view_test
}  // namespace korv::game::stage_gildwater_fixture
