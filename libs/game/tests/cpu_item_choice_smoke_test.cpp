// The CPU player's item choices on the port fixture: the item to pick up by
// kind score then distance, the thrown kinds, the nearest item of the fixed
// kind set, the blast-zone margins, and the null fighter.
#include <gtest/gtest.h>

#include <bit>
#include <vector>

#include "game/testing/port_fixture.h"
#include "rt/access.h"

namespace korv::game::cpu_item_choice_smoke {
namespace {

using testing::PortFixture;

// Exercises the three item scans directly on the port fixture, with stubs for the pick-up question
// and the four blast zones. A test fills the items member and calls choose(), which writes the
// list to guest memory, sets the argument registers and returns the raw address from r3, 0 meaning
// no item. The pick-up stub reads the same items member, so the vector and the guest list have to
// agree while a scan runs.
constexpr u32 kPickUp = 0x800A5F4C, kThrown = 0x800A61D8, kFixedSet = 0x800A648C;
constexpr u32 kGrabbable = 0x8026B1A4;
constexpr u32 kLeft = 0x80224B50, kRight = 0x80224B38, kBottom = 0x80224B80, kTop = 0x80224B68;
constexpr u32 kListHeads = 0x804D782C, kScores = 0x803C5A68;
constexpr u32 kRootAbove = 0x804D87D8, kHalf = 0x804D8830, kThree = 0x804D88C0;
constexpr u32 kHeads = 0x80700000, kFighter = 0x80710000, kObjects = 0x80720000, kItems = 0x80730000;

struct Item {
  i32 kind;
  f32 x, y;
  bool grabbable = true;
};

struct ItemChoice : ::testing::Test {
  PortFixture f;
  std::vector<Item> items;

  ItemChoice() {
    f.register_unit("vantor/ft/kinds/ftCommon/ftCo_0A01");
    // Recovers the index from the object address: 0x80720040 less kObjects, over 0x40, is 1. It is
    // valid only for objects that place_items() laid out.
    f.stub(kGrabbable, [this](rt::Cpu& cpu) {
      const u32 n = (cpu.regs.gpr[3] - kObjects) / 0x40;
      cpu.regs.gpr[3] = items[n].grabbable ? 1 : 0;
    });
    // The value is captured by copy, since the stub runs long after this lambda's arguments are
    // gone. With the margins of 10 below, the admitted range is -90 to 90 in x and -40 to 140 in
    // y.
    const auto zone = [this](u32 at, f64 v) { f.stub(at, [v](rt::Cpu& cpu) { cpu.regs.fpr[1] = {v, v}; }); };
    zone(kLeft, -100.0);
    zone(kRight, 100.0);
    zone(kBottom, -50.0);
    zone(kTop, 150.0);
    f.set_u32(kListHeads, kHeads);
    // The root is taken only above this value, so at 0 each distance but zero itself is rooted.
    f.set_f32(kRootAbove, 0.0f);
    f.set_f64(kHalf, 0.5);
    f.set_f64(kThree, 3.0);
    f.set_f32(kFighter + 0xB0, 0.0f);
    f.set_f32(kFighter + 0xB4, 0.0f);
    f.set_u32(kFighter + 0x1AB4, 5);       // least score
    f.set_f32(kFighter + 0x1FFC, 10.0f);   // margins
    f.set_f32(kFighter + 0x2000, 10.0f);
    // Each score starts equal to the least score, which is enough to pass; the score test lowers
    // or raises single kinds from there.
    for (u32 k = 0; k < 35; ++k) f.set_u32(kScores + 4 * k, 5);
  }

  u32 item_at(u32 n) const { return kItems + 0x100 * n; }

  void place_items() {
    // An empty vector needs a zero head, otherwise the scan would walk the objects of the previous
    // list.
    f.set_u32(kHeads + 0x24, items.empty() ? 0 : kObjects);
    for (u32 n = 0; n < items.size(); ++n) {
      const u32 g = kObjects + 0x40 * n;
      f.set_u32(g + 0x8, n + 1 < items.size() ? g + 0x40 : 0);
      f.set_u32(g + 0x2C, item_at(n));
      f.set_u32(item_at(n) + 0x10, u32(items[n].kind));
      f.set_f32(item_at(n) + 0x4C, items[n].x);
      f.set_f32(item_at(n) + 0x50, items[n].y);
    }
  }

  // Rewrites the list on each call, so a test may just assign items and choose again. The default
  // wanted value of 35 stands for any kind.
  u32 choose(u32 function, u32 fighter = kFighter, u32 wanted = 35) {
    place_items();
    f.cpu().regs.gpr[3] = fighter;
    f.cpu().regs.gpr[4] = wanted;
    f.call(function);
    return f.cpu().regs.gpr[3];
  }
};

// Score and distance both have to allow a replacement: far score 9 after near score 7 passes on
// score but fails on 40 against 10. The row for a named kind shows the wanted kind filtering
// first, as the nearer kind 7 loses to kind 9 at 30.
TEST_F(ItemChoice, PickUpWeighsScoreBeforeDistance) {
  f.set_u32(kScores + 4 * 7, 7);
  f.set_u32(kScores + 4 * 9, 9);
  struct Case {
    const char* name;
    std::vector<Item> items;
    u32 wanted;
    u32 expected;  // index of the item, or ~0 for none
  } cases[] = {
      {"empty list", {}, 35, ~0u},
      {"near score 7 first, far score 9 later: the first stays", {{7, 10, 0}, {9, 40, 0}}, 35, 0},
      {"far score 9 first, near score 7 later: skipped at the score", {{9, 40, 0}, {7, 10, 0}}, 35, 0},
      {"equal scores, the nearer later one replaces", {{7, 40, 0}, {7, 10, 0}}, 35, 1},
      {"equal distance keeps the earlier", {{7, 20, 0}, {7, -20, 0}}, 35, 0},
      {"not pickable, then kind 35 and more, then below the least score", {{7, 1, 0, false}, {35, 2, 0}, {4, 3, 0}},
       35, ~0u},
      {"a named kind only", {{7, 1, 0}, {9, 30, 0}}, 9, 1},
      {"on the right limit (right - margin) is admitted", {{7, 90, 0}}, 35, 0},
      {"beyond the right limit is not", {{7, 90.5f, 0}}, 35, ~0u},
      {"beyond the top limit is not", {{7, 0, 140.5f}}, 35, ~0u},
  };
  for (const Case& c : cases) {
    items = c.items;
    // One below the least score of 5, so kind 4 is refused on score alone in the row that ends
    // with it.
    f.set_u32(kScores + 4 * 4, 4);
    EXPECT_EQ(choose(kPickUp, kFighter, c.wanted), c.expected == ~0u ? 0 : item_at(c.expected)) << c.name;
  }
}

TEST_F(ItemChoice, BlastZoneSidesStopAtTheFirstFailure) {
  // -95 is inside the zone at -100 but left of the limit -90, so it is the margin that refuses it.
  items = {{7, -95, 0}};  // left of left + margin
  choose(kPickUp);
  EXPECT_EQ(f.calls_to(kLeft).size(), 1u);
  EXPECT_TRUE(f.calls_to(kRight).empty());
  EXPECT_TRUE(f.calls_to(kTop).empty());
}

// Each admitted kind is tried beside its refused neighbours, to catch a range check that is off by
// one.
TEST_F(ItemChoice, ThrownKindsOnly) {
  struct Case {
    i32 kind;
    bool chosen;
  } cases[] = {{7, false}, {8, true}, {9, true}, {10, false}, {17, false}, {18, true}, {19, false}};
  for (const Case& c : cases) {
    items = {{c.kind, 5, 5}};
    EXPECT_EQ(choose(kThrown), c.chosen ? item_at(0) : 0) << c.kind;
  }
}

TEST_F(ItemChoice, FixedSetIgnoresPickUpAndScore) {
  struct Case {
    i32 kind;
    bool chosen;
  } cases[] = {{42, false}, {43, true}, {46, true}, {47, false}, {210, false}, {211, true},
               {212, true}, {213, true}, {214, false}, {216, false}, {217, true}, {218, false}};
  for (const Case& c : cases) {
    // Marked as not pickable, yet kinds of the set are still chosen; the empty pick-up log after
    // the loop shows that the question isn't even asked.
    items = {{c.kind, 5, 5, false}};
    EXPECT_EQ(choose(kFixedSet), c.chosen ? item_at(0) : 0) << c.kind;
  }
  EXPECT_TRUE(f.calls_to(kGrabbable).empty());
  // Kinds 217 and 44 are both 20 away on opposite sides: the distance ignores the sign and the
  // earlier of the two wins.
  items = {{43, 30, 0}, {217, -20, 0}, {44, 20, 0}};
  EXPECT_EQ(choose(kFixedSet), item_at(1));
}

// A null fighter must still leave through the normal exit: the stack pointer and the registers a
// callee has to preserve come back unchanged. Each register gets its own value, 0x1019 for r25 up
// to 0x101F for r31, so a swapped restore would show as well.
TEST_F(ItemChoice, NullFighterGivesZeroAfterTheFrame) {
  for (const u32 function : {kPickUp, kThrown, kFixedSet}) {
    // Kind 8 would suit both the pick-up and the thrown scan, so for those two the 0 can only come
    // from the null fighter.
    items = {{8, 1, 1}};
    const u32 sp = f.cpu().regs.gpr[1];
    // The registers that hold the choice on the way: the caller's values,
    // which the null fighter's answer must not take.
    for (u32 n = 25; n < 32; ++n) f.cpu().regs.gpr[n] = 0x1000 + n;
    EXPECT_EQ(choose(function, 0), 0u);
    EXPECT_EQ(f.cpu().regs.gpr[1], sp);
    for (u32 n = 25; n < 32; ++n) EXPECT_EQ(f.cpu().regs.gpr[n], 0x1000 + n);
    EXPECT_TRUE(f.calls().empty());
  }
}

TEST_F(ItemChoice, RootSlotHoldsTheDistance) {
  items = {{7, 3, 4}};
  choose(kPickUp);
  // The root of 25 taken by the guest's Newton steps, stored as a single in
  // the first candidate's slot of the 120-byte frame.
  const u32 sp = f.cpu().regs.gpr[1] - 120;
  EXPECT_NEAR(std::bit_cast<f32>(rt::read32(f.cpu(), sp + 32)), 5.0f, 1e-5f);
}

}  // namespace
}  // namespace korv::game::cpu_item_choice_smoke
