// Items pushed apart from fighters and from other items on the port fixture:
// the inclusive push-box test around the other's position (a NaN fails it),
// the direction away from it with its tie rules, the objects that take no
// part, the stale fighter snapshot, and the joint assertion.
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "game/testing/port_fixture.h"
#include "game/tests/item_core35.h"
#include "rt/access.h"
#include "sub26_stores.h"
#include "testing/fatal_text.h"

namespace korv::game::item_core34_tests {
namespace {

using item_smoke::plant;
using sub26_tests::bits;

// Every ordered comparison with a NaN is false, so a box test that requires its comparisons to
// hold rejects it.
const f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

constexpr u32 kFromFighters = 0x80271B60, kFromItems = 0x80271D2C, kFromHeavy = 0x80271F78;
constexpr u32 kRandi = 0x80380580, kAssert = 0x80388220, kIsHeavy = 0x8026B2B4;
// The snapshot keeps 16-byte boxes from offset 0, 12-byte positions from 0xC0, the fighter count
// at 0x150 and a state byte at 0x154. The spacing leaves room for twelve fighters.
constexpr u32 kSnapshot = 0x804A0CCC, kCommon = 0x80A86000, kHeads = 0x80A8F000;
constexpr u32 kGObj = 0x80A00000, kItem = 0x80A10000, kJoint = 0x80A40000;
constexpr u32 kOtherG = 0x80B00000, kOther = 0x80B10000, kOtherJoint = 0x80B40000;
constexpr u32 kSecondG = 0x80C00000, kSecond = 0x80C10000, kSecondJoint = 0x80C40000;

// Holds the pushed item and the stubs that all three functions need. The fighters are added per
// test, and ItemScene adds the other items.
struct Scene {
  testing::PortFixture f;
  u32 coin = 1;

  Scene() {
    f.register_unit("vantor/it/itcoll");
    // The three functions get the same row of sites, so a return offset means the same callee in
    // each.
    for (const u32 fn : {kFromFighters, kFromItems, kFromHeavy}) plant(f, fn, {kAssert, kAssert, kIsHeavy, kRandi});
    f.stub(kRandi, [this](rt::Cpu& c) { c.regs.gpr[3] = coin; });
    f.stub(kAssert, item_core35::assertion);
    // An object is heavy here when the word at 0x10 of its item is 1, which lets a test choose
    // heaviness through memory.
    f.stub(kIsHeavy, [](rt::Cpu& c) { c.regs.gpr[3] = rt::read32(c, rt::read32(c, c.regs.gpr[3] + 0x2C) + 0x10) == 1; });
    f.set_u32(0x804D6D28, kCommon);
    // The strength of the push comes from the common table; the results below are this value with
    // either sign.
    f.set_f32(kCommon + 0x7C, 2.5f);
    f.set_u32(0x804D782C, kHeads);
    // The pushed item at (0, 0), its box 3 up, 1 down, 2 to each side.
    link(kGObj, kItem, kJoint, 0.0f, 0.0f);
    box(kItem + 0xBEC, 3.0f, -1.0f, -2.0f, 2.0f);
    // 9.0 is no possible push, so finding it afterwards means that the field was not written.
    f.set_f32(kItem + 0x70, 9.0f);
    // An unrelated flag bit that has to survive: a push by a fighter gives 0x101, one by an item
    // 0x102.
    f.set_u32(kItem + 0xDC0, 0x100);
    f.set_u8(kItem + 0xDCB, 0x02);
    // Fighters: boxes 1 up, 0 down, 1 to each side.
    f.set_u8(kSnapshot + 0x154, 0x00);
  }
  void link(u32 g, u32 item, u32 joint, f32 x, f32 y) {
    f.set_u32(g + 0x2C, item);
    f.set_u32(g + 0x28, joint);
    f.set_f32(joint + 0x38, x);
    f.set_f32(joint + 0x3C, y);
    f.set_f32(joint + 0x40, 0.0f);
  }
  void box(u32 at, f32 top, f32 bottom, f32 left, f32 right) {
    f.set_f32(at, top);
    f.set_f32(at + 4, bottom);
    f.set_f32(at + 8, left);
    f.set_f32(at + 12, right);
  }
  // Fills the snapshot in index order and then the count. The count is what limits the guest's
  // loop, so it must match the entries written.
  void fighters(const std::vector<std::pair<f32, f32>>& at) {
    for (u32 i = 0; i < at.size(); ++i) {
      box(kSnapshot + 16 * i, 1.0f, 0.0f, -1.0f, 1.0f);
      f.set_f32(kSnapshot + 0xC0 + 12 * i, at[i].first);
      f.set_f32(kSnapshot + 0xC0 + 12 * i + 4, at[i].second);
    }
    f.set_u32(kSnapshot + 0x150, u32(at.size()));
  }
  void run(u32 fn) {
    f.cpu().regs.gpr[3] = kGObj;
    f.call(fn);
  }
  // Returns the bits rather than the float, so the tests compare exact values.
  u32 push() { return rt::read32(f.cpu(), kItem + 0x70); }
  u32 flags() { return rt::read32(f.cpu(), kItem + 0xDC0); }
};

TEST(ItemCore34PushApart, AwayFromFighters) {
  struct Case {
    const char* what;
    std::vector<std::pair<f32, f32>> at;
    u32 coin;
    f32 push;  // 0 for none
    bool draws;
  };
  // The boxes overlap for x in [-3, 3] and y in [-4, 1].
  const Case cases[] = {
      {"to the right of the item", {{2.0f, 0.0f}}, 1, -2.5f, false},
      {"to the left", {{-1.0f, -2.0f}}, 1, 2.5f, false},
      {"on the right edge", {{3.0f, 1.0f}}, 1, -2.5f, false},
      {"on the bottom edge", {{-3.0f, -4.0f}}, 1, 2.5f, false},
      {"just outside", {{3.01f, 0.0f}}, 1, 0.0f, false},
      {"just above", {{0.5f, 1.01f}}, 1, 0.0f, false},
      {"a tie, heads", {{0.0005f, 0.0f}}, 1, 2.5f, true},
      {"a tie, tails", {{-0.0009f, 0.0f}}, 0, -2.5f, true},
      {"the later fighter wins", {{2.0f, 0.0f}, {9.0f, 0.0f}, {-2.0f, 0.0f}}, 1, 2.5f, false},
      {"a NaN x fails the side tests", {{kNaN, 0.0f}}, 1, 0.0f, false},
      {"a NaN y fails the height tests", {{0.5f, kNaN}}, 1, 0.0f, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Scene s;
    s.fighters(k.at);
    s.coin = k.coin;
    s.run(kFromFighters);
    // A push of 0 in the table stands for an untouched field, which still holds 9.0.
    EXPECT_EQ(s.push(), k.push != 0.0f ? bits(k.push) : bits(9.0f));
    EXPECT_EQ(s.flags(), k.push != 0.0f ? 0x101u : 0x100u);
    const auto draws = s.f.calls_to(kRandi);
    ASSERT_EQ(draws.size(), k.draws ? 1u : 0u);
    if (k.draws) {
      // The draw is between two outcomes, and it happens only on a tie, so other cases do not
      // advance the random sequence.
      EXPECT_EQ(draws[0].arg(3), 2u);
    }
  }
}

TEST(ItemCore34PushApart, AStaleSnapshotOrAMissingJoint) {
  Scene stale;
  stale.fighters({{1.0f, 0.0f}});
  // The top bit of the state byte marks the snapshot as stale, and the function then returns
  // before touching the joint.
  stale.f.set_u8(kSnapshot + 0x154, 0x80);
  stale.f.set_u32(kGObj + 0x28, 0);  // not even read
  stale.run(kFromFighters);
  EXPECT_EQ(stale.push(), bits(9.0f));
  EXPECT_TRUE(stale.f.calls().empty());
  // The plain Scene is used for the item functions too. It builds no item list, so the assertion
  // has to come from the pushed item's own joint.
  for (const u32 fn : {kFromFighters, kFromItems, kFromHeavy}) {
    Scene s;
    s.fighters({{1.0f, 0.0f}});
    s.f.set_u32(kGObj + 0x28, 0);
    s.f.cpu().regs.gpr[3] = kGObj;
    EXPECT_EQ(korv::testing::fatal_text_of([&] { s.f.call(fn); }), "assert 0x804d5174 979 0x804d517c");
    // The missing joint of the item itself stops at the first assertion site.
    EXPECT_EQ(testing::return_offsets(s.f, fn, kAssert), (std::vector<u32>{4}));
  }
}

// The pushed item stands between the two others, so the walk must step over it: measured against
// itself it would be a tie. Both others are parked out of reach, and a test moves only the second
// one in, which also proves that the walk goes on past the pushed item.
struct ItemScene : Scene {
  // Another item before the pushed one in the list and one after it.
  ItemScene() {
    // The list head is read from offset 0x24 of the heads table, and offset 0x08 of each GObj is
    // the next link, with null at the end.
    f.set_u32(kHeads + 0x24, kOtherG);
    f.set_u32(kOtherG + 0x08, kGObj);
    f.set_u32(kGObj + 0x08, kSecondG);
    f.set_u32(kSecondG + 0x08, 0);
    link(kOtherG, kOther, kOtherJoint, 50.0f, 50.0f);
    link(kSecondG, kSecond, kSecondJoint, 80.0f, 80.0f);
    box(kOther + 0xBEC, 1.0f, 0.0f, -1.0f, 1.0f);
    box(kSecond + 0xBEC, 1.0f, 0.0f, -1.0f, 1.0f);
  }
};

TEST(ItemCore34PushApart, AwayFromOtherItems) {
  struct Case {
    const char* what;
    f32 x;
    u8 held_dca, dd1, other_dcb;
    u32 coll_mode, item_class;
    u8 own_dcb;
    f32 other_vel;
    u32 coin;
    f32 push;
    bool draws;
  };
  // On a tie the coin is drawn only if the other item carries bit 0x10 at 0xDCB. Otherwise its
  // velocity decides, and the push goes against it: -0.5 gives +2.5. For an item of class 3 the
  // permission is bit 0x02 in the pushed item's own byte, not in the other's.
  const Case cases[] = {
      {"to the right", 2.0f, 0, 0, 0, 0, 0, 0x02, 0.0f, 1, -2.5f, false},
      {"to the left", -2.5f, 0, 0, 0, 0, 0, 0x02, 0.0f, 1, 2.5f, false},
      {"held", 2.0f, 0x10, 0, 0, 0, 0, 0x02, 0.0f, 1, 0.0f, false},
      {"airborne", 2.0f, 0, 0, 0, 1, 0, 0x02, 0.0f, 1, 0.0f, false},
      {"ignored", 2.0f, 0, 0x80, 0, 0, 0, 0x02, 0.0f, 1, 0.0f, false},
      {"class 3 without permission", 2.0f, 0, 0, 0, 0, 3, 0x00, 0.0f, 1, 0.0f, false},
      {"class 3 with permission", 2.0f, 0, 0, 0, 0, 3, 0x02, 0.0f, 1, -2.5f, false},
      {"a tie with an item that pushed already", 0.0f, 0, 0, 0x10, 0, 0, 0x02, 0.0f, 0, -2.5f, true},
      {"a tie with an item moving left", 0.0f, 0, 0, 0x00, 0, 0, 0x02, -0.5f, 1, 2.5f, false},
      {"a tie with an item moving right", 0.0f, 0, 0, 0x00, 0, 0, 0x02, 0.5f, 1, -2.5f, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    ItemScene s;
    s.f.set_f32(kSecondJoint + 0x38, k.x);
    s.f.set_f32(kSecondJoint + 0x3C, 0.0f);
    s.f.set_u8(kSecond + 0xDCA, k.held_dca);
    s.f.set_u8(kSecond + 0xDD1, k.dd1);
    s.f.set_u8(kSecond + 0xDCB, k.other_dcb);
    s.f.set_u32(kSecond + 0xC0, k.coll_mode);
    s.f.set_u32(kSecond + 0x14, k.item_class);
    s.f.set_f32(kSecond + 0x70, k.other_vel);
    s.f.set_u8(kItem + 0xDCB, k.own_dcb);
    s.coin = k.coin;
    s.run(kFromItems);
    EXPECT_EQ(s.push(), k.push != 0.0f ? bits(k.push) : bits(9.0f));
    EXPECT_EQ(s.flags(), k.push != 0.0f ? 0x102u : 0x100u);
    EXPECT_EQ(s.f.calls_to(kRandi).size(), k.draws ? 1u : 0u);
    // This variant never asks whether an item is heavy; that belongs to kFromHeavy alone.
    EXPECT_TRUE(s.f.calls_to(kIsHeavy).empty());
  }
}

TEST(ItemCore34PushApart, HeavyItemsPushOnlyHeavyItems) {
  for (const u32 heavy : {1u, 0u}) {
    SCOPED_TRACE(heavy);
    ItemScene s;
    s.f.set_f32(kSecondJoint + 0x38, 2.0f);
    s.f.set_f32(kSecondJoint + 0x3C, 0.0f);
    s.f.set_u32(kSecond + 0x14, 3);  // the class does not matter here
    // Together with class 3 above, this would block the push in kFromItems, so a push here shows
    // that the heavy variant skips the class rule.
    s.f.set_u8(kItem + 0xDCB, 0x00);
    s.f.set_u32(kSecond + 0x10, heavy);
    s.f.set_u32(kOther + 0x10, 1);
    s.run(kFromHeavy);
    EXPECT_EQ(s.push(), heavy ? bits(-2.5f) : bits(9.0f));
    const auto asked = s.f.calls_to(kIsHeavy);
    // The first item is far out of reach and is asked all the same, so the query does not depend
    // on the distance. The pushed item itself is not asked.
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[0].arg(3), kOtherG);
    EXPECT_EQ(asked[1].arg(3), kSecondG);
  }
}

}  // namespace
}  // namespace korv::game::item_core34_tests
