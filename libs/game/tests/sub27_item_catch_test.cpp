// Catching items with element-8 attack capsules on the port fixture: the
// catchable-item test, the capsule's element and air-state bits, the items
// already in the capsule's table, the hurt-capsule tests with their
// arguments, the victim entry before the distance test and the nearest item
// kept with its strict comparison.
#include <gtest/gtest.h>

#include <bit>
#include <string>
#include <vector>

#include "engine_smoke.h"
#include "game/testing/port_fixture.h"
#include "rt/access.h"
#include "sub26_stores.h"
#include "sub27_fixture_records.h"

namespace korv::game::sub27_tests {
namespace {

using sub26_tests::bits;
using sub26_tests::store;
using sub26_tests::store8;

// Runs the item-catching routine at ftColl_8007BC90 against a planted chain of items and checks
// which one ends up as the fighter's nearest catch. Scene writes the items and the fighter, and
// its stubs answer the two collision questions, already in the table and touching, from the Item
// descriptions. A test switches on attack capsules with catching(), calls run() and compares the
// stores with reset() followed by one caught() for each item that became the nearest.
constexpr u32 ftColl_8007BC90 = 0x8007BC90;
constexpr u32 lbColl_8000ACFC = 0x8000ACFC;
constexpr u32 lbColl_80007ECC = 0x80007ECC;
constexpr u32 ftColl_80076808 = 0x80076808;

constexpr u32 kGObj = 0x80600000, kF = 0x80500000;
constexpr u32 kLinks = 0x80580000;
// The bit pattern of the largest finite float, so after the reset any smaller distance wins.
constexpr u32 kLargest = 0x7F7FFFFF;

u32 item_gobj(u32 n) { return 0x80610000 + 0x1000 * n; }
u32 item(u32 n) { return 0x80540000 + 0x1000 * n; }
u32 capsule(u32 c) { return kF + 0x914 + c * 0x138; }

struct Item {
  f32 x;
  u32 airborne;
  u8 hurt_capsules;
  // An index equal to the count, such as 2 with two capsules, is an address the routine does not
  // test, so nothing is touched.
  u32 touched_capsule;  // the index of the hurt capsule the test touches (past the count: none)
  bool catchable = true;
  // 99 yields a capsule address that matches none of the fighter's, so the table stub answers no.
  u32 in_table_of = 99;  // the attack capsule that has it already
};

class Scene {
 public:
  // The x position, air state, counts and flags are copied into fixture memory here, so changing
  // them in items later has no effect. The stubs instead read this->items at call time, which lets
  // a test set in_table_of or touched_capsule after construction.
  explicit Scene(const std::vector<Item>& items) : items(items) {
    f.register_unit("vantor/ft/ftcoll");
    engine_smoke::plant_bl_calls(f, ftColl_8007BC90, {lbColl_8000ACFC, lbColl_80007ECC, ftColl_80076808});
    f.stub(lbColl_8000ACFC, [this](rt::Cpu& c) {
      const u32 n = index_of(c.regs.gpr[3]);
      c.regs.gpr[3] = capsule(this->items[n].in_table_of) == c.regs.gpr[4];
    });
    f.stub(lbColl_80007ECC, [this](rt::Cpu& c) {
      const u32 n = index_of_capsule(c.regs.gpr[4]);
      // Hurt capsules start at +0xACC, 0x44 bytes apart. Only the address of the chosen one
      // answers 1.
      c.regs.gpr[3] = c.regs.gpr[4] == item(n) + 0xACC + this->items[n].touched_capsule * 0x44;
    });
    f.stub(ftColl_80076808);
    f.set_u32(0x804D782C, kLinks);
    f.set_u32(kLinks + 0x24, items.empty() ? 0 : item_gobj(0));
    for (u32 n = 0; n < items.size(); ++n) {
      const Item& it = items[n];
      f.set_u32(item_gobj(n) + 0x2C, item(n));
      f.set_u32(item_gobj(n) + 0x08, n + 1 < items.size() ? item_gobj(n + 1) : 0);
      f.set_u32(item(n) + 0x04, item_gobj(n));
      f.set_f32(item(n) + 0x38, 1.25f + f32(n));
      f.set_f32(item(n) + 0x4C, it.x);
      f.set_u32(item(n) + 0xC0, it.airborne);
      f.set_u8(item(n) + 0xAC8, it.hurt_capsules);
      // Bit 0x08 alone makes the item catchable, and 0xF7 sets every other bit, so a test of the
      // wrong bit fails.
      f.set_u8(item(n) + 0xDD0, it.catchable ? 0x08 : 0xF7);
    }
    f.set_u32(kGObj + 0x2C, kF);
    f.set_f32(kF + 0x38, 0.875f);
    f.set_f32(kF + 0xB0, 10.0f);
    // These old values show what the reset touches: +0x1A60 is cleared and +0x1A64 keeps 0xBBBB
    // until an item is caught. The old distance of 1.0 would reject an item at 3.0 if it were not
    // reset first.
    f.set_u32(kF + 0x1A60, 0xAAAA);
    f.set_u32(kF + 0x1A64, 0xBBBB);
    f.set_f32(kF + 0x216C, 1.0f);
    f.set_u8(kF + 0x221B, 0x41);
  }
  u32 index_of(u32 record) const { return (record - item(0)) / 0x1000; }
  u32 index_of_capsule(u32 hurt) const { return (hurt - item(0)) / 0x1000; }
  std::vector<std::string> run() {
    f.cpu().regs.gpr[3] = kGObj;
    return data_stores(f.call(ftColl_8007BC90));
  }
  // The element-8 capsule c with its air bits.
  void catching(u32 c, u8 bits40, u32 element = 8) {
    f.set_u32(capsule(c) + 0x00, 1);
    f.set_u32(capsule(c) + 0x30, element);
    f.set_u8(capsule(c) + 0x40, bits40);
  }
  std::vector<Item> items;
  testing::PortFixture f;
};

// The stores of one accepted item, in order. The flag byte goes from 0x41 to 0x43, and a second
// catch stores 0x43 again.
std::vector<std::string> caught(u32 n, f32 distance) {
  return {store(kF + 0x1A64, item_gobj(n)), store(kF + 0x1A60, item_gobj(n)), store8(kF + 0x221B, 0x43),
          store(kF + 0x216C, bits(distance))};
}
std::vector<std::string> reset() { return {store(kF + 0x1A60, 0), store(kF + 0x216C, kLargest)}; }
std::vector<std::string> operator+(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

TEST(Sub27ItemCatch, NoCatchableItemLeavesOnlyTheReset) {
  struct Case {
    const char* what;
    std::vector<Item> items;
    void (*set_up)(Scene&);
  };
  // Each case breaks one condition and leaves the rest fulfilled, so a failure points at a single
  // check.
  const Case cases[] = {
      {"no items", {}, [](Scene& s) { s.catching(0, 0x30); }},
      {"not catchable", {{12.0f, 0, 2, 0, false}}, [](Scene& s) { s.catching(0, 0x30); }},
      {"held (+0xD0C)",
       {{12.0f, 0, 2, 0}},
       [](Scene& s) {
         s.catching(0, 0x30);
         s.f.set_u32(item(0) + 0xD0C, 1);
       }},
      {"+0xD09 set",
       {{12.0f, 0, 2, 0}},
       [](Scene& s) {
         s.catching(0, 0x30);
         s.f.set_u8(item(0) + 0xD09, 1);
       }},
      {"not element 8", {{12.0f, 0, 2, 0}}, [](Scene& s) { s.catching(0, 0x30, 9); }},
      {"capsule off",
       {{12.0f, 0, 2, 0}},
       [](Scene& s) {
         s.catching(0, 0x30);
         s.f.set_u32(capsule(0), 0);
       }},
      {"grounded item, airborne-only capsule", {{12.0f, 0, 2, 0}}, [](Scene& s) { s.catching(0, 0x20); }},
      {"airborne item, ground-only capsule", {{12.0f, 1, 2, 0}}, [](Scene& s) { s.catching(0, 0x10); }},
      {"no hurt capsule touched", {{12.0f, 0, 2, 2}}, [](Scene& s) { s.catching(0, 0x30); }},
      {"no hurt capsules", {{12.0f, 0, 0, 0}}, [](Scene& s) { s.catching(0, 0x30); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Scene s(c.items);
    c.set_up(s);
    EXPECT_EQ(s.run(), reset());
    EXPECT_TRUE(s.f.calls_to(ftColl_80076808).empty());
    EXPECT_EQ(rt::read32(s.f.cpu(), kF + 0x1A64), 0xBBBBu);
  }
}

TEST(Sub27ItemCatch, ACaughtItemIsEnteredAndTheNearestKept) {
  // Item 0 at distance 3, item 1 farther (5), item 2 as near as item 0
  // (-3: the absolute distance), item 3 nearer (1.5).
  Scene s({{13.0f, 1, 3, 2}, {5.0f, 0, 1, 0}, {7.0f, 0, 1, 0}, {11.5f, 0, 2, 1}});
  s.catching(1, 0x30);
  const auto stores = s.run();
  EXPECT_EQ(stores, reset() + caught(0, 3.0f) + caught(3, 1.5f));
  const auto entered = s.f.calls_to(ftColl_80076808);
  // All four items are entered as victims although only two became the nearest, since the entry
  // comes before the distance is compared.
  ASSERT_EQ(entered.size(), 4u);
  for (u32 n = 0; n < 4; ++n) {
    EXPECT_EQ(entered[n].arg(3), kF);
    EXPECT_EQ(entered[n].arg(4), capsule(1));
    EXPECT_EQ(entered[n].arg(5), 0u);
    EXPECT_EQ(entered[n].arg(6), item(n));
    EXPECT_EQ(entered[n].arg(7), 0u);
    EXPECT_EQ(entered[n].lr, ftColl_8007BC90 + 12);
  }
  // Item 0's hurt capsules are tried until the touched one, with the
  // fighter's and the item's scales and a zero.
  std::vector<testing::StubCall> tests;
  for (const testing::StubCall& call : s.f.calls_to(lbColl_80007ECC))
    if (call.arg(4) >= item(0) && call.arg(4) < item(1)) tests.push_back(call);
  // The touched index is 2, so capsules 0 and 1 fail first and the third test ends the search.
  ASSERT_EQ(tests.size(), 3u);
  for (u32 j = 0; j < 3; ++j) {
    EXPECT_EQ(tests[j].arg(3), capsule(1));
    EXPECT_EQ(tests[j].arg(4), item(0) + 0xACC + j * 0x44);
    EXPECT_EQ(tests[j].arg(5), 0u);
    EXPECT_EQ(tests[j].farg(1), 0.875);
    EXPECT_EQ(tests[j].farg(2), 1.25);
    EXPECT_EQ(tests[j].farg(3), 0.0);
    EXPECT_EQ(tests[j].lr, ftColl_8007BC90 + 8);
  }
  const auto table = s.f.calls_to(lbColl_8000ACFC);
  ASSERT_EQ(table.size(), 4u);
  EXPECT_EQ(table[0].arg(3), item(0));
  EXPECT_EQ(table[0].arg(4), capsule(1));
  EXPECT_EQ(table[0].lr, ftColl_8007BC90 + 4);
}

TEST(Sub27ItemCatch, AnItemInOneCapsulesTableMayBeCaughtByTheNext) {
  Scene s({{9.0f, 0, 1, 0}});
  // Capsule 0 already has the item and is passed over, which does not exclude the item for capsule
  // 2.
  s.items[0].in_table_of = 0;
  s.catching(0, 0x10);
  s.catching(2, 0x10);
  s.catching(3, 0x10);  // not tried: the first contact ends the item's capsules
  EXPECT_EQ(s.run(), reset() + caught(0, 1.0f));
  const auto entered = s.f.calls_to(ftColl_80076808);
  ASSERT_EQ(entered.size(), 1u);
  EXPECT_EQ(entered[0].arg(4), capsule(2));
  // Two table queries, for capsules 0 and 2: capsule 1 is off, and capsule 3 is not reached once
  // the item is caught.
  EXPECT_EQ(s.f.calls_to(lbColl_8000ACFC).size(), 2u);
}

}  // namespace
}  // namespace korv::game::sub27_tests
