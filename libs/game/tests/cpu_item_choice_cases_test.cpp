// The CPU player's item scans: the item to pick up (any or one kind, and the
// kinds 8, 9, 18) with its pick-up, margin, kind and score tests and the
// score-first replacement rule, and the nearest item of the fixed kind set.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>

#include "cpu_stage_world.h"

namespace korv::game::cpu_item_choice_cases_test {
namespace {

using namespace cpu_stage_world;  // NOLINT: the world's names are the test's vocabulary

// Runs the three item scans on a small guest world and compares the index of the chosen item with
// a value worked out by hand. items() builds a linked list of objects, each pointing to its item,
// and choose() calls a scan and turns the returned item address back into a list index. The
// pick-up answers come from a set of refused objects, which items() refills with each list.
// Several tests also read the recorded calls or the scan's dead stack frame, so the order of the
// calls and the stack slots are part of what is checked.
constexpr u32 kPickUp = 0x800A5F4C, kPickUpThrowable = 0x800A61D8, kKindSet = 0x800A648C;
constexpr u32 kScores = 0x803C5A68, kRootBound = 0x804D87D8, kNewtonHalf = 0x804D8830, kNewtonThree = 0x804D88C0;
constexpr u32 kItemGObjs = 0x80950000, kItems = 0x80960000;
constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

// Pickable by default, so the rows spell out the flag only for a refused item.
struct Item {
  u32 kind;
  f32 x, y;
  bool grabbable = true;
};

struct ItemChoiceCases : ::testing::Test {
  StageWorld w;
  std::set<u32> not_grabbable;
  ItemChoiceCases() {
    // The scans find their list in two steps: this word leads to the table of heads, and the word
    // at +0x24 there is the first item object.
    w.f.set_u32(kPLinkHead, kHeads);
    w.f.set_u32(kHeads + 0x24, 0);
    // With a bound of 0 each nonzero squared distance is rooted; one test raises the bound to see
    // the other path.
    w.f.set_f32(kRootBound, 0.0f);
    w.f.set_f64(kNewtonHalf, 0.5);
    w.f.set_f64(kNewtonThree, 3.0);
    // The scores equal the fighter's threshold of 5 set below, so items pass on equality until a
    // test changes a score.
    for (u32 k = 0; k < 35; ++k) w.f.set_u32(kScores + 4 * k, 5);
    w.fighter(kFp, 0, 0);
    w.f.set_u32(kFp + 0x1AB4, 5);
    // The set is looked up at the time of the call, by object address, so a list built later needs
    // no new stub.
    w.f.stub(kGrabbable, [this](rt::Cpu& c) { c.regs.gpr[3] = not_grabbable.count(c.regs.gpr[3]) ? 0 : 1; });
  }
  static u32 gobj(u32 i) { return kItemGObjs + i * 0x40; }
  static u32 item(u32 i) { return kItems + i * 0x100; }
  void items(const std::vector<Item>& list) {
    // Object addresses are reused from list to list; a refusal left over would hit an unrelated
    // item at the same index.
    not_grabbable.clear();
    for (u32 i = 0; i < list.size(); ++i) {
      // Objects link through +0x08 and the last one holds 0, which ends the scan even if a longer
      // list stood here before.
      w.f.set_u32(gobj(i) + 0x08, i + 1 < list.size() ? gobj(i + 1) : 0);
      w.f.set_u32(gobj(i) + 0x2C, item(i));
      w.f.set_u32(item(i) + 0x10, list[i].kind);
      w.f.set_f32(item(i) + 0x4C, list[i].x);
      w.f.set_f32(item(i) + 0x50, list[i].y);
      if (!list[i].grabbable) not_grabbable.insert(gobj(i));
    }
    w.f.set_u32(kHeads + 0x24, list.empty() ? 0 : gobj(0));
  }
  void score(u32 kind, u32 s) { w.f.set_u32(kScores + 4 * kind, s); }
  // The index of the chosen item, -1 for none.
  int choose(u32 fn, u32 kind = 35) {
    const u32 r = w.call(fn, {kFp, kind});
    if (r == 0) return -1;
    // The scans return the item, not its object, so the stride is 0x100: 0x80960100 gives index 1.
    return int((r - kItems) / 0x100);
  }
};

TEST_F(ItemChoiceCases, ANullFighterOrAnEmptyListGivesNone) {
  items({{3, 10, 0}});
  for (const u32 fn : {kPickUp, kPickUpThrowable, kKindSet}) {
    // The list holds an item here, so the 0 comes from the null fighter; the empty call log shows
    // that the scan stops before asking about any item.
    EXPECT_EQ(w.call(fn, {0, 35}), 0u);
    EXPECT_TRUE(w.f.calls().empty());
  }
  items({});
  for (const u32 fn : {kPickUp, kPickUpThrowable, kKindSet}) EXPECT_EQ(choose(fn), -1);
}

// The table filled here has entries for kinds 0 to 34 only. That is why 35 can mean "any kind" as
// the wanted value, and why kind 36 is refused even when asked for by name.
TEST_F(ItemChoiceCases, PickUpAdmitsOnlyPickableItemsOfTheWantedKindUnder35WithTheScore) {
  score(6, 0xFFFFFFF0);  // -16: below a threshold of 5 only as a signed word
  score(7, 4);
  const struct {
    const char* what;
    Item it;
    u32 wanted;
    bool chosen;
  } cases[] = {
      {"any kind", {3, 10, 0}, 35, true},
      {"the wanted kind", {3, 10, 0}, 3, true},
      {"another kind than the wanted one", {4, 10, 0}, 3, false},
      {"not pickable", {3, 10, 0, false}, 35, false},
      {"kind 35", {35, 10, 0}, 35, false},
      {"kind 36 asked for by name", {36, 10, 0}, 36, false},
      {"a negative score", {6, 10, 0}, 35, false},
      {"a score below the threshold", {7, 10, 0}, 35, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    items({c.it});
    EXPECT_EQ(choose(kPickUp, c.wanted), c.chosen ? 0 : -1);
  }
  // The pick-up test is asked with the item's object; a refused item costs
  // no blast-zone call.
  items({{3, 10, 0, false}});
  choose(kPickUp);
  EXPECT_EQ(w.targets(), (std::vector<u32>{kGrabbable}));
  EXPECT_EQ(w.f.calls()[0].arg(3), gobj(0));
}

TEST_F(ItemChoiceCases, ThrowableChoiceAdmitsKinds8And9And18) {
  for (const u32 kind : {7u, 8u, 9u, 10u, 17u, 18u, 19u}) {
    items({{kind, 10, 0}});
    EXPECT_EQ(choose(kPickUpThrowable), (kind == 8 || kind == 9 || kind == 18) ? 0 : -1) << kind;
  }
}

TEST_F(ItemChoiceCases, KindSetAdmitsItsEightKindsWithoutPickUpOrScoreTests) {
  // The highest signed threshold together with refused items would fail both the score and the
  // pick-up test, so an admitted kind proves that neither is applied.
  w.f.set_u32(kFp + 0x1AB4, 0x7FFFFFFF);
  for (const u32 kind : {42u, 43u, 44u, 45u, 46u, 47u, 210u, 211u, 212u, 213u, 214u, 215u, 216u, 217u, 218u}) {
    items({{kind, 10, 0, false}});
    const bool in_set = (kind >= 43 && kind <= 46) || (kind >= 211 && kind <= 213) || kind == 217;
    EXPECT_EQ(choose(kKindSet), in_set ? 0 : -1) << kind;
    EXPECT_EQ(w.count(kGrabbable), 0u);
  }
}

// The limits themselves are admitted, -200 + 10 = -190 for instance, and the next single outward
// is refused. The zones are asked in the order left, right, bottom, top, so a top failure still
// shows all four calls. NaN passes because each test refuses on a comparison that is false for
// NaN.
TEST_F(ItemChoiceCases, MarginLinesAdmitAndTheFirstFailingSideEndsTheTest) {
  // Blast zones -200 / 200 / -150 / 200, margins 10.
  const struct {
    f32 x, y;
    bool admitted;
    std::vector<u32> zones;
  } cases[] = {
      {-190, 0, true, kZones},
      {std::nextafter(-190.0f, -300.0f), 0, false, {kLeft}},
      {190, 0, true, kZones},
      {std::nextafter(190.0f, 300.0f), 0, false, {kLeft, kRight}},
      {0, -140, true, kZones},
      {0, std::nextafter(-140.0f, -300.0f), false, {kLeft, kRight, kBottom}},
      {0, 190, true, kZones},
      {0, std::nextafter(190.0f, 300.0f), false, kZones},
      {kNaN, kNaN, true, kZones},
  };
  for (const u32 fn : {kPickUp, kPickUpThrowable, kKindSet})
    for (const auto& c : cases) {
      items({{fn == kKindSet ? 43u : 9u, c.x, c.y}});
      EXPECT_EQ(choose(fn), c.admitted ? 0 : -1) << c.x << " " << c.y;
      std::vector<u32> zones;
      // Two of the scans ask the pick-up question first and the kind set does not; dropping that
      // call lets all three share the expected zones.
      for (const u32 t : w.targets())
        if (t != kGrabbable) zones.push_back(t);
      EXPECT_EQ(zones, c.zones);
    }
}

// A later item must score at least as much as the current choice and also be strictly nearer. In
// the first row 9 beats 7, but 50 is not below 10, so the first item stays. The first admitted
// item is taken without any comparison, which is why a NaN there can't be displaced.
TEST_F(ItemChoiceCases, ScoreComesBeforeDistance) {
  score(3, 7);
  score(4, 9);
  const struct {
    const char* what;
    std::vector<Item> list;
    int chosen;
  } cases[] = {
      {"near score 7, then far score 9: the first stays", {{3, 10, 0}, {4, 50, 0}}, 0},
      {"far score 9, then near score 7: skipped at the score", {{4, 50, 0}, {3, 10, 0}}, 0},
      {"far score 7, then near score 9", {{3, 50, 0}, {4, 10, 0}}, 1},
      {"equal scores: the nearer", {{4, 50, 0}, {4, -10, 0}}, 1},
      {"equal scores and distances: the earlier", {{4, 30, 40}, {4, -50, 0}}, 0},
      {"a first NaN distance is never replaced", {{4, kNaN, 0}, {4, 1, 0}}, 0},
      {"a later NaN distance never replaces", {{4, 50, 0}, {4, 0, kNaN}}, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    items(c.list);
    EXPECT_EQ(choose(kPickUp), c.chosen);
  }
  // The kind set has no score: the nearest of its kinds.
  items({{43, 50, 0}, {217, 10, 0}, {44, -10, 0}});
  EXPECT_EQ(choose(kKindSet), 1);
  items({{43, kNaN, 0}, {217, 10, 0}});
  EXPECT_EQ(choose(kKindSet), 0);
}

TEST_F(ItemChoiceCases, SquaredDistancesUpToTheBoundAreNotRooted) {
  // With the bound at 2.0 a squared distance of 1.9 stays 1.9 while 2.25 is
  // rooted to 1.5, which is nearer: the second item wins. Rooting both
  // (1.38 and 1.5) would keep the first.
  w.f.set_f32(kRootBound, 2.0f);
  for (const u32 fn : {kPickUp, kPickUpThrowable, kKindSet}) {
    const u32 kind = fn == kKindSet ? 45 : 18;
    items({{kind, std::sqrt(1.9f), 0}, {kind, 1.5f, 0}});
    EXPECT_EQ(choose(fn), 1);
    // In the swapped order 1.9 is not below 1.5 and the first stays; rooting both would give 1.38
    // and wrongly pick the second.
    items({{kind, 1.5f, 0}, {kind, std::sqrt(1.9f), 0}});
    EXPECT_EQ(choose(fn), 0);
  }
}

TEST_F(ItemChoiceCases, TheRootsGoThroughTheirFrameSlots) {
  // Two items are needed because the first candidate's root and a later candidate's root go to
  // different slots. The offsets count from the bottom of each scan's own frame.
  const struct {
    u32 fn, frame, first, later;
  } cases[] = {{kPickUp, 120, 32, 28}, {kPickUpThrowable, 112, 28, 24}, {kKindSet, 112, 28, 24}};
  for (const auto& c : cases) {
    const u32 kind = c.fn == kKindSet ? 46 : 8;
    items({{kind, 3, 4}, {kind, 6, 8}});
    EXPECT_EQ(choose(c.fn), 0);
    // The frame is already released, but its bytes still stand below the entry stack pointer.
    // Distances 5 and 10 come from 3, 4 and 6, 8.
    const u32 sp = w.entry_sp - c.frame;
    EXPECT_FLOAT_EQ(w.single(sp + c.first), 5.0f);
    EXPECT_FLOAT_EQ(w.single(sp + c.later), 10.0f);
  }
}

}  // namespace
}  // namespace cpu_item_choice_cases_test
