// The item query library on the port fixture: the holder-slot test and its
// shift, the pause-request bits, the flag sets, the kind lists, the
// reference clearing, the nearest free item, the scaled integer, the
// +0.0 of the box centre, and the walk on a removed fighter.
#include <gtest/gtest.h>

#include <bit>
#include <vector>

#include "game/records/item.h"
#include "game/testing/port_fixture.h"
#include "item_smoke.h"
#include "rt/access.h"

namespace korv::game::item_queries_smoke_test {
namespace {

namespace it = item;

// kHeads is the table of list heads and kCommon the shared item constants. The library reaches
// both through pointers in guest memory, which the constructor plants.
constexpr u32 kHeads = 0x80500000;
constexpr u32 kCommon = 0x80510000;

u32 gobj_at(u32 i) { return 0x80600000 + 0x100 * i; }
// Items lie 0x1000 apart, since the tests use offsets up to 0xDD0 and a smaller step would make
// neighbours overlap.
u32 item_at(u32 i) { return 0x80610000 + 0x1000 * i; }

struct ItemQueriesSmoke : ::testing::Test {
  ItemQueriesSmoke() {
    f.register_unit("vantor/it/it_26B1");
    f.set_u32(0x804D782C, kHeads);
    f.set_u32(0x804D6D28, kCommon);
    items(1);
  }
  // Items 0..n-1 in list order.
  void items(u32 n) {
    // The item list starts at +0x24 of the head table. An n of 0 gives an empty list, and the last
    // object's link at +0x08 is 0, which ends the walk.
    f.set_u32(kHeads + 0x24, n ? gobj_at(0) : 0);
    for (u32 i = 0; i < n; ++i) {
      f.set_u32(gobj_at(i) + 0x2C, item_at(i));
      f.set_u32(gobj_at(i) + 0x08, i + 1 < n ? gobj_at(i + 1) : 0);
    }
  }
  // Sets r3 alone. Other arguments, such as r4 or f1, must be in their registers before the call.
  u32 call_r3(u32 function, u32 r3) {
    f.cpu().regs.gpr[3] = r3;
    f.call(function);
    return f.cpu().regs.gpr[3];
  }
  u32 w(u32 addr) { return rt::read32(f.cpu(), addr); }
  u8 byte(u32 addr) { return rt::read8(f.cpu(), addr); }
  testing::PortFixture f;
};

TEST_F(ItemQueriesSmoke, HolderSlotTestUsesTheWordShift) {
  // Slot 0 is bit 13 (0x2000) and slot 3 is bit 16 (0x10000).
  f.set_u32(item_at(0) + 0xDC8, 0x00012000);  // slots 0 and 3
  struct Case {
    u32 slot, held;
  };
  // A PowerPC word shift uses the low six bits of the count and gives 0 for 32 to 63. So 32 and 63
  // find nothing, while 64 wraps to slot 0 and 67 to slot 3. A host shift would not give this by
  // itself.
  for (const Case c : {Case{0, 1}, Case{1, 0}, Case{3, 1}, Case{4, 0}, Case{31, 0}, Case{32, 0}, Case{63, 0},
                       Case{64, 1}, Case{67, 1}}) {
    f.cpu().regs.gpr[4] = c.slot;
    EXPECT_EQ(call_r3(0x8026B774, gobj_at(0)), c.held) << c.slot;
  }
}

TEST_F(ItemQueriesSmoke, PauseRequestBitsAndFlagSets) {
  struct Case {
    u8 before, after;
  };
  // Bit 0x10 is dropped, and bit 0x04 is added only if 0x01 is set: 0x11 loses 0x10, keeps 0x01
  // and gains 0x04, which makes 0x05. With 0x01 clear, 0x04 stays as it is.
  for (const Case c : {Case{0x11, 0x05}, Case{0x10, 0x00}, Case{0x01, 0x05}, Case{0x04, 0x04}}) {
    f.set_u8(item_at(0) + 0xDC8, c.before);
    call_r3(0x8026B73C, gobj_at(0));
    EXPECT_EQ(byte(item_at(0) + 0xDC8), c.after) << int(c.before);
  }
  // Starting from all clear and from all set proves both directions: each bit reaches its value
  // whatever was there before, and the rest of 0xDCB stays.
  for (const u32 a : {0x00u, 0xFFu}) {
    for (const u32 off : {0xDCBu, 0xDCCu, 0xDCDu, 0xDD0u}) f.set_u8(item_at(0) + off, u8(a));
    call_r3(0x8026BDCC, gobj_at(0));
    call_r3(0x8026BE28, gobj_at(0));
    EXPECT_EQ(byte(item_at(0) + 0xDD0) & 0x10, 0x10);
    EXPECT_EQ(byte(item_at(0) + 0xDCC) & 0x10, 0);
    EXPECT_EQ(byte(item_at(0) + 0xDCD) & 0x18, 0x18);
    EXPECT_EQ(byte(item_at(0) + 0xDCB) & 0x20, 0);
    EXPECT_EQ(byte(item_at(0) + 0xDCB) & 0xDF, a & 0xDF);  // the other bits kept
  }
}

TEST_F(ItemQueriesSmoke, KindListsAnswerByNumber) {
  struct Case {
    u32 function;
    i32 kind;
    i32 uses;
    u32 result;
  };
  // The kinds sit on both sides of each edge, such as 42 against 43 and 46 against 47. For
  // 0x8026B594 the answer for kind 16 also depends on the uses left, and 0x8026B924 returns the
  // uses for kind 25 but -1 for kinds 23 and 26.
  for (const Case c : {Case{0x8026B6C8, 42, 0, 0}, Case{0x8026B6C8, 43, 0, 1}, Case{0x8026B6C8, 46, 0, 1},
                       Case{0x8026B6C8, 47, 0, 0}, Case{0x8026B6C8, 207, 0, 0}, Case{0x8026B6C8, 208, 0, 1},
                       Case{0x8026B6C8, 225, 0, 0}, Case{0x8026B6C8, 233, 0, 1}, Case{0x8026B6C8, 234, 0, 0},
                       Case{0x8026B594, 23, 0, 1}, Case{0x8026B594, 16, -5, 1}, Case{0x8026B594, 16, 1, 0},
                       Case{0x8026B594, 17, 0, 0}, Case{0x8026B594, -1, 0, 0}, Case{0x8026B924, 23, 3, 0xFFFFFFFF},
                       Case{0x8026B924, 25, 3, 3}, Case{0x8026B924, 26, 3, 0xFFFFFFFF},
                       Case{0x8026B4F0, 159, 0, 1}, Case{0x8026B47C, 159, 0, 0}, Case{0x8026B4F0, 10, 0, 0}}) {
    f.set_u32(item_at(0) + it::kind, u32(c.kind));
    f.set_u32(item_at(0) + it::uses_left, u32(c.uses));
    EXPECT_EQ(call_r3(c.function, gobj_at(0)), c.result) << std::hex << c.function << std::dec << " kind " << c.kind;
  }
}

TEST_F(ItemQueriesSmoke, ClearingReferencesToAGObjThatGoes) {
  const u32 i = item_at(0);
  // With r4 at 0, the empty owner fields compare equal to the argument. Zero gets no special
  // treatment, so the call returns 1 and the slot changes from 2 to 6.
  f.set_u32(i + it::owner, 0);
  f.set_u32(i + it::owner_candidate, 0);
  f.set_u32(i + it::fighter_slot, 2);
  f.set_u32(i + it::last_attacker, 9);
  f.cpu().regs.gpr[4] = 0;
  EXPECT_EQ(call_r3(0x8026B894, gobj_at(0)), 1u);
  EXPECT_EQ(w(i + it::fighter_slot), 6u);
  EXPECT_EQ(w(i + it::last_attacker), 9u);
  // Now only last_attacker matches. It is cleared, but the result is 0 and the owner 5 stays.
  f.set_u32(i + it::owner, 5);
  f.cpu().regs.gpr[4] = 9;
  EXPECT_EQ(call_r3(0x8026B894, gobj_at(0)), 0u);
  EXPECT_EQ(w(i + it::last_attacker), 0u);
  EXPECT_EQ(w(i + it::owner), 5u);
}

TEST_F(ItemQueriesSmoke, NearestFreeItemOnASide) {
  constexpr u32 kPoint = 0x80580000;
  // The start distance and the two side values are read from guest memory, so the search needs
  // them planted.
  f.set_f32(0x804DC690, 100.0f);  // start distance
  f.set_f32(0x804DC678, 1.0f);    // right
  f.set_f32(0x804DC688, -1.0f);   // left
  f.set_f32(kPoint, 0.0f);
  f.set_f32(kPoint + 4, 0.0f);
  items(4);
  struct Item {
    u32 item_class;
    f32 x;
    u32 detected;
  };
  // Item 0 at distance 1 and item 3 at 1.5 are the nearest, but class 8 and a set detected_fighter
  // rule them out. That leaves item 1 at 3 on the right and item 2 at -2 on the left.
  const Item list[] = {{8, 1.0f, 0}, {4, 3.0f, 0}, {5, -2.0f, 0}, {6, 1.5f, 1}};
  for (u32 n = 0; n < 4; ++n) {
    f.set_u32(item_at(n) + it::item_class, list[n].item_class);
    f.set_f32(item_at(n) + it::pos, list[n].x);
    f.set_u32(item_at(n) + it::detected_fighter, list[n].detected);
  }
  struct Case {
    f32 side;
    u32 found;
  };
  // Side 0 takes both directions, so item 2 wins with a squared distance of 4 against 9.
  for (const Case c : {Case{0.0f, gobj_at(2)}, Case{1.0f, gobj_at(1)}, Case{-1.0f, gobj_at(2)}}) {
    f.cpu().regs.fpr[1] = {c.side, c.side};
    EXPECT_EQ(call_r3(0x8026C258, kPoint), c.found) << c.side;
  }
  f.set_f32(item_at(2) + it::pos, 10.0f);  // squared distance 100: not below the start
  f.cpu().regs.fpr[1] = {-1.0, -1.0};
  EXPECT_EQ(call_r3(0x8026C258, kPoint), 0u);
}

TEST_F(ItemQueriesSmoke, ScaledIntegerTruncatesAndBoxCentreAddsZero) {
  f.set_f32(kCommon + 0xB8, 0.5f);
  f.set_f32(kCommon + 0xBC, 0.0f);
  // 3 times 0.5 is 1.5 and becomes 1, while -1.5 becomes -1. Rounding down would give -2.
  for (const auto& [n, v] : {std::pair{3, 1.0}, std::pair{-3, -1.0}}) {
    call_r3(0x8026B424, u32(n));
    EXPECT_EQ(f.cpu().regs.fpr[1].ps0, v) << n;
  }
  constexpr u32 kOut = 0x80590000;
  // Adding +0.0 to -0.0 gives +0.0. The result is checked as a raw word because a float comparison
  // treats both zeros as equal.
  f.set_f32(item_at(0) + 0x394, -0.0f);
  f.set_f32(item_at(0) + 0x39C, -0.0f);
  f.cpu().regs.gpr[4] = kOut;
  call_r3(0x8026BBCC, gobj_at(0));
  EXPECT_EQ(w(kOut), 0u);
  EXPECT_EQ(w(kOut + 8), 0u);
  // The plain position copy does no addition, so the sign bit must survive. r4 still holds kOut.
  f.set_f32(item_at(0) + it::pos + 8, -0.0f);
  call_r3(0x8026B344, gobj_at(0));
  EXPECT_EQ(w(kOut + 8), 0x80000000u);
}

TEST_F(ItemQueriesSmoke, RemovedFighterDestroysTheItemsItHolds) {
  constexpr u32 kFighter = 0x80700000, kLogic = 0x80710000, kCallback = 0x80720000, kDestroy = 0x8026A8EC;
  items(3);
  f.stub(kCallback);
  f.stub(kDestroy);
  item_smoke::plant(f, 0x8026B7F8, {item_smoke::kCallback, kDestroy});
  for (u32 n = 0; n < 3; ++n) {
    // Each item fails at most one condition: item 0 has the owner and bit 0x10, item 1 lacks the
    // bit, and item 2 lacks the owner.
    f.set_u32(item_at(n) + it::logic, kLogic);
    f.set_u32(item_at(n) + it::owner, n == 2 ? 0 : kFighter);
    f.set_u8(item_at(n) + 0xDCA, n == 1 ? 0x00 : 0x10);
  }
  f.set_u32(kLogic + 0x38, kCallback);
  call_r3(0x8026B7F8, kFighter);
  // The callback at +0x38 of the logic table runs for all three items, whoever owns them. Only
  // item 0 meets both conditions and is destroyed.
  ASSERT_EQ(f.calls_to(kCallback).size(), 3u);
  EXPECT_EQ(f.calls_to(kCallback)[1].arg(3), gobj_at(1));
  EXPECT_EQ(f.calls_to(kCallback)[1].arg(4), kFighter);
  ASSERT_EQ(f.calls_to(kDestroy).size(), 1u);
  EXPECT_EQ(f.calls_to(kDestroy)[0].arg(3), gobj_at(0));
}

}  // namespace
}  // namespace korv::game::item_queries_smoke_test
