// The heart's and the tomato's ports on the port fixture: the creation at a
// position with its gate and slot, the spawn values, the freeing of the
// slot, the landing's stores and the heart's spin.
#include <gtest/gtest.h>

#include <bit>
#include <string>
#include <vector>

#include "game/records/item.h"
#include "game/testing/port_fixture.h"
#include "rt/access.h"

namespace korv::game::item_food_smoke_test {
namespace item_food_smoke_test {
namespace {

constexpr u32 kGObj = 0x80600000;
constexpr u32 kItem = 0x80610000;
constexpr u32 kKindData = 0x80620000;
constexpr u32 kAttrs = 0x80630000;
constexpr u32 kRoot = 0x80640000;
constexpr u32 kModel = 0x80641000;
constexpr u32 kPos = 0x80650000;
// One byte for each slot, indexed by the slot number that the item keeps at 0xDDC.
constexpr u32 kSlots = 0x80473AA8;

constexpr u32 kCreate = 0x80268B18, kAnnounce = 0x80267454, kEnterState = 0x80268E5C;
constexpr u32 kFloorFlag = 0x8026B390, kClearFlags = 0x80371F9C, kDirtySub = 0x803732E8;

// The same functions of the two kinds.
struct Kind {
  const char* unit;
  u32 kind;
  u32 create, placed_amount, spawned, destroyed, landing, fall_entry;
  // The two kinds differ in these steps: whether creation calls kAnnounce with the new object, and
  // whether the spawn callback calls kFloorFlag before the fall. The kind without the floor call
  // at spawn makes it on landing instead.
  bool announces, spawn_marks_floor;
};
constexpr Kind kHeart{"vantor/it/kinds/itheart", 8, 0x80283AE4, 0x80283BD4, 0x80283BEC, 0x80283C48, 0x80283C7C,
                      0x80283DD4, true, false};
constexpr Kind kTomato{"vantor/it/kinds/ittomato", 9, 0x802841B4, 0x8028428C, 0x802842A4, 0x80284324, 0x802843E4,
                       0x80284358, false, true};

// Builds the smallest set of linked objects the callbacks walk: the object leads to the root joint
// and the item, the root to the model, and the item through its kind data to the attributes. Each
// test runs once for each kind.
struct FoodSmoke : ::testing::TestWithParam<Kind> {
  FoodSmoke() {
    f.register_unit(GetParam().unit);
    f.set_u32(kGObj + 0x28, kRoot);
    f.set_u32(kGObj + 0x2C, kItem);
    f.set_u32(kRoot + 0x10, kModel);
    f.set_u32(kItem + item::item_data, kKindData);
    f.set_u32(kKindData + 4, kAttrs);
    // The fall entry is stubbed as well, so the spawn test sees it as a call of its own and its
    // body does not run there.
    for (const u32 s : {kAnnounce, kEnterState, kFloorFlag, kClearFlags, kDirtySub, GetParam().fall_entry}) f.stub(s);
  }
  u32 w(u32 addr) { return rt::read32(f.cpu(), addr); }
  f32 single(u32 addr) { return std::bit_cast<f32>(w(addr)); }
  testing::PortFixture f;
};

TEST_P(FoodSmoke, CreationFillsTheDescriptorAndMarksTheSlotOfTheNewItem) {
  const Kind& k = GetParam();
  f.set_f32(kPos, 5.0f);
  f.set_f32(kPos + 4, -6.0f);
  f.set_f32(kPos + 8, 7.0f);  // dropped: the new item sits at z 0
  // The created object and its item lie apart from the fixture's own, so a store made to the wrong
  // item would show.
  constexpr u32 kMade = 0x80660000, kMadeItem = 0x80670000;
  f.set_u32(kMade + 0x2C, kMadeItem);
  // The low bits are set beforehand to prove that marking the slot adds the top bit and keeps the
  // others: 0x11 becomes 0x91.
  f.set_u8(kMadeItem + 0xDD8, 0x11);
  u32 desc = 0;
  // The descriptor lives on the port's stack, so its address is caught here. Its contents are read
  // after the call, while nothing has yet written over that memory.
  f.stub(kCreate, [&desc](rt::Cpu& c) {
    desc = c.regs.gpr[3];
    c.regs.gpr[3] = kMade;
  });
  const u32 sp = f.cpu().regs.gpr[1];
  f.cpu().regs.gpr[3] = 1;
  f.cpu().regs.gpr[4] = kPos;
  f.cpu().regs.gpr[5] = 3;
  f.call(k.create);
  EXPECT_EQ(f.cpu().regs.gpr[3], kMade);
  EXPECT_EQ(f.cpu().regs.gpr[1], sp);
  // This fixes the frame size of 112 bytes and the place of the descriptor within it, 0x18 above
  // the new stack pointer.
  EXPECT_EQ(desc, sp - 112 + 0x18);
  EXPECT_EQ(w(desc + 0x08), k.kind);
  // The position goes in twice, at 0x14 and at 0x20, and both copies must have their z replaced by
  // 0.
  for (const u32 at : {0x14u, 0x20u}) {
    EXPECT_EQ(single(desc + at), 5.0f);
    EXPECT_EQ(single(desc + at + 4), -6.0f);
    EXPECT_EQ(single(desc + at + 8), 0.0f);
  }
  EXPECT_EQ(single(desc + 0x38), -1.0f);
  // Only the top bit is looked at, since the rest of this byte is whatever the stack held.
  EXPECT_EQ(rt::read8(f.cpu(), desc + 0x44) & 0x80, 0x80);
  EXPECT_EQ(rt::read8(f.cpu(), kMadeItem + 0xDD8), 0x91);
  EXPECT_EQ(w(kMadeItem + 0xDDC), 3u);
  const auto announced = f.calls_to(kAnnounce);
  ASSERT_EQ(announced.size(), k.announces ? 1u : 0u);
  if (k.announces) {
    EXPECT_EQ(announced[0].arg(3), kMade);
  }
}

TEST_P(FoodSmoke, CreationWithoutGateOrItemReturnsZero) {
  const Kind& k = GetParam();
  struct Case {
    u32 gate, made;
    std::size_t creates;
  };
  // With the gate 0 the creation must not even be tried. With the gate open and a creation that
  // answers 0, it is called once, and the announcement must still be left out.
  for (const Case c : {Case{0, 0x80660000, 0}, Case{1, 0, 1}}) {
    f.clear_calls();
    f.stub(kCreate, [c](rt::Cpu& cpu) { cpu.regs.gpr[3] = c.made; });
    const u32 sp = f.cpu().regs.gpr[1];
    f.cpu().regs.gpr[3] = c.gate;
    f.cpu().regs.gpr[4] = kPos;
    f.call(k.create);
    EXPECT_EQ(f.cpu().regs.gpr[3], 0u) << c.gate;
    EXPECT_EQ(f.cpu().regs.gpr[1], sp);
    EXPECT_EQ(f.calls_to(kCreate).size(), c.creates);
    EXPECT_TRUE(f.calls_to(kAnnounce).empty());
  }
}

TEST_P(FoodSmoke, SpawnSetsTheAmountAndDropsTheSlotThenFalls) {
  const Kind& k = GetParam();
  f.set_u32(kAttrs + 0x0, 100);
  f.set_u32(kAttrs + 0x4, 50);
  f.set_f32(kAttrs + 0x14, 2.5f);
  // Old values in x and z show that the spawn clears both, while y takes the 2.5 from the
  // attributes.
  f.set_f32(kItem + 0x40, 9.0f);
  f.set_f32(kItem + 0x48, 9.0f);
  // Dropping the slot clears the top bit alone, 0xC1 to 0x41, and sets the slot number back to 0.
  f.set_u8(kItem + 0xDD8, 0xC1);
  f.set_u32(kItem + 0xDDC, 7);
  f.cpu().regs.gpr[3] = kGObj;
  f.call(k.spawned);
  EXPECT_EQ(single(kItem + 0x40), 0.0f);
  EXPECT_EQ(single(kItem + 0x44), 2.5f);
  EXPECT_EQ(single(kItem + 0x48), 0.0f);
  EXPECT_EQ(w(kItem + 0xDD4), 100u);
  EXPECT_EQ(rt::read8(f.cpu(), kItem + 0xDD8), 0x41);
  EXPECT_EQ(w(kItem + 0xDDC), 0u);
  std::vector<u32> order;
  for (const auto& c : f.calls()) order.push_back(c.target);
  if (k.spawn_marks_floor)
    EXPECT_EQ(order, (std::vector<u32>{kFloorFlag, k.fall_entry}));
  else
    EXPECT_EQ(order, (std::vector<u32>{k.fall_entry}));

  // For a placed item the amount comes from the second attribute word, so 50 replaces the 100
  // stored by the spawn.
  f.call(k.placed_amount);
  EXPECT_EQ(w(kItem + 0xDD4), 50u);
}

TEST_P(FoodSmoke, DestroyFreesOnlyAHeldSlot) {
  const Kind& k = GetParam();
  struct Case {
    u8 flags;
    u8 slot_after;
  };
  // The flags 0x7F have each bit set but the top one, so the slot staying taken proves that the
  // top bit alone decides. Freeing a slot that the item does not hold would release it under
  // another item.
  for (const Case c : {Case{0x80, 0}, Case{0x7F, 1}}) {
    f.set_u8(kSlots + 4, 1);
    f.set_u8(kItem + 0xDD8, c.flags);
    f.set_u32(kItem + 0xDDC, 4);
    f.cpu().regs.gpr[3] = kGObj;
    f.call(k.destroyed);
    EXPECT_EQ(rt::read8(f.cpu(), kSlots + 4), c.slot_after) << int(c.flags);
  }
}

TEST_P(FoodSmoke, LandingStopsTheItemAndRests) {
  const Kind& k = GetParam();
  for (const u32 axis : {0u, 4u, 8u}) f.set_f32(kItem + 0x40 + axis, 3.0f);
  f.cpu().regs.gpr[3] = kGObj;
  const auto log = f.call(k.landing);
  std::vector<std::string> velocity;
  // The prefix keeps the stores to 0x80610040 through 0x8061004F, which is the velocity. The
  // comparison then demands one store for each axis, in the order x, y, z.
  for (const std::string& s : testing::store_texts(log))
    if (s.rfind("8061004", 0) == 0) velocity.push_back(s);
  EXPECT_EQ(velocity, (std::vector<std::string>{"80610040: 00000000", "80610044: 00000000", "80610048: 00000000"}));
  const auto states = f.calls_to(kEnterState);
  ASSERT_EQ(states.size(), 1u);
  // The heart rests in state 0 and the tomato in state 1, both with the options 2.
  EXPECT_EQ(states[0].arg(4), k.kind == 8 ? 0u : 1u);
  EXPECT_EQ(states[0].arg(5), 2u);
  EXPECT_EQ(f.calls_to(kFloorFlag).size(), k.kind == 8 ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Kinds, FoodSmoke, ::testing::Values(kHeart, kTomato),
                         [](const auto& info) { return std::string(info.param.kind == 8 ? "Heart" : "Tomato"); });

// The spin belongs to the heart alone, so these tests use a plain fixture without the kind
// parameter. The fall entry is not stubbed here.
struct HeartSmoke : ::testing::Test {
  HeartSmoke() {
    f.register_unit("vantor/it/kinds/itheart");
    f.set_u32(kGObj + 0x28, kRoot);
    f.set_u32(kGObj + 0x2C, kItem);
    f.set_u32(kRoot + 0x10, kModel);
    f.set_u32(kItem + item::item_data, kKindData);
    f.set_u32(kKindData + 4, kAttrs);
    for (const u32 s : {kEnterState, kFloorFlag, kClearFlags, kDirtySub}) f.stub(s);
  }
  f32 single(u32 addr) { return std::bit_cast<f32>(rt::read32(f.cpu(), addr)); }
  testing::PortFixture f;
};

TEST_F(HeartSmoke, SpinAddsToTheModelsRotationYAndMarksAMatrixNotYetDirty) {
  f.set_f32(kAttrs + 0x18, 0.1f);
  struct Case {
    u32 anim;
    u32 flags;
    std::size_t marks;
  };
  // The two animation callbacks share one rule. Flag 0x40 says the matrix is already dirty and
  // holds the mark back, 0x800000 lifts that again, and 0x2000000 holds it back by itself. The
  // rotation is added in each case.
  for (const Case c : {Case{0x80283CD4, 0, 1}, Case{0x80283DFC, 0x40, 0}, Case{0x80283CD4, 0x800040, 1},
                       Case{0x80283DFC, 0x2000000, 0}}) {
    f.clear_calls();
    f.set_f32(kModel + 0x20, 1.0f);
    f.set_u32(kModel + 0x14, c.flags);
    f.cpu().regs.gpr[3] = kGObj;
    f.call(c.anim);
    EXPECT_EQ(f.cpu().regs.gpr[3], 0u);
    // The sum is written in single precision so that it rounds just as the port's addition does.
    EXPECT_EQ(single(kModel + 0x20), 1.0f + 0.1f) << c.flags;
    EXPECT_EQ(f.calls_to(kDirtySub).size(), c.marks) << c.flags;
  }
}

TEST_F(HeartSmoke, PickUpAndDropShowTheModelAndClearItsSpin) {
  struct Case {
    u32 event, state, options;
    std::vector<u32> order;
  };
  // Both events share the steps that clear flag 0x10 and the rotation and then enter a state. The
  // drop puts the floor call in front and enters state 3 with options 6 instead of 2 with 2.
  for (const Case& c : {Case{0x80283F28, 2, 2, {kClearFlags, kDirtySub, kEnterState}},
                        Case{0x8028402C, 3, 6, {kFloorFlag, kClearFlags, kDirtySub, kEnterState}}}) {
    f.clear_calls();
    f.set_f32(kModel + 0x20, 2.0f);
    // With no flags set, the reset of the rotation has to mark the matrix, so the marking call
    // belongs in both expected orders.
    f.set_u32(kModel + 0x14, 0);
    f.cpu().regs.gpr[3] = kGObj;
    f.call(c.event);
    EXPECT_EQ(single(kModel + 0x20), 0.0f);
    std::vector<u32> order;
    for (const auto& call : f.calls()) order.push_back(call.target);
    EXPECT_EQ(order, c.order);
    EXPECT_EQ(f.calls_to(kClearFlags).at(0).arg(3), kModel);
    EXPECT_EQ(f.calls_to(kClearFlags).at(0).arg(4), 0x10u);
    EXPECT_EQ(f.calls_to(kEnterState).at(0).arg(4), c.state);
    EXPECT_EQ(f.calls_to(kEnterState).at(0).arg(5), c.options);
  }
}

}  // namespace
}  // namespace item_food_smoke_test
}  // namespace korv::game::item_food_smoke_test
