// The heart and the tomato on the port fixture, side by side where they
// agree: creation at a position with its spawn descriptor and slot, the
// amounts, the spawn and destroy callbacks around the slot table, landing,
// pick-up and drop, the heart's spin with its assertions and matrix marks,
// and the callbacks as a table.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <stdexcept>

#include <fmt/format.h>

#include "item_kind_port.h"

namespace korv::game::item_heart_tomato_test {
namespace item_heart_tomato_test {
namespace {

constexpr u32 kGObj = 0x80600000, kItem = 0x80610000, kJoint = 0x80620000, kModel = 0x80621000;
constexpr u32 kKindData = 0x80630000, kAttrs = 0x80631000, kCommonAttrs = 0x80632000;
constexpr u32 kNewGObj = 0x80680000, kNewItem = 0x80690000, kPosition = 0x806A0000, kDeparting = 0x80650000;
// One byte per slot. The item's word at + 0xDDC is the index into it, as in the destroy test,
// where 5 clears the byte at kSlots + 5.
constexpr u32 kSlots = 0x80473AA8;

constexpr u32 kEnterState = 0x80268E5C, kCreate = 0x80268B18, kAfterCreate = 0x80267454, kLanded = 0x8026B390,
              kDropReferences = 0x8026B894, kGroundStep = 0x8026D62C, kAirStep = 0x8026E15C,
              kSlideStep = 0x8026E8C4, kFall = 0x80272860, kClearFlagsAll = 0x80371F9C,
              kSetMtxDirtySub = 0x803732E8, kAssert = 0x80388220;

// One food kind's functions.
struct Kind {
  const char* unit;
  // 8 or 9; expected at + 8 of the spawn descriptor, and used by the tests to choose between the
  // heart's and the tomato's expected calls.
  u32 kind;
  u32 create, spawner_amount, spawned, destroyed, landing, fall_entry, floor_lost, picked_up, dropped, entered_air,
      evt_unk;
  // State numbers expected in the second argument of kEnterState. The kinds number them
  // differently: resting is 0 for the heart and 1 for the tomato.
  u32 rest_state, fall_state, floor_lost_state, held_state, drop_state, slide_state;
  // Bytes of stack the spawn callback reserves; at its last call the stack pointer must lie this
  // far below the top.
  u32 spawned_frame;
};
// Filled by position, so the values must follow the order of the fields. The heart's fall entry
// and floor-lost entry are one function, hence state 1 for both; the tomato has two, entering
// states 0 and 2.
constexpr Kind kHeart = {"vantor/it/kinds/itheart", 8, 0x80283AE4, 0x80283BD4, 0x80283BEC, 0x80283C48,
                         0x80283C7C, 0x80283DD4, 0x80283DD4, 0x80283F28, 0x8028402C, 0x8028412C,
                         0x80284194, 0, 1, 1, 2, 3, 4, 8};
constexpr Kind kTomato = {"vantor/it/kinds/ittomato", 9, 0x802841B4, 0x8028428C, 0x802842A4, 0x80284324,
                          0x802843E4, 0x80284358, 0x80284458, 0x802844E4, 0x8028454C, 0x802845BC,
                          0x80284624, 1, 0, 2, 3, 4, 5, 32};

constexpr u32 kHeartSpin0 = 0x80283CD4, kHeartSpin3 = 0x80283DFC;
// Addresses the assertions must pass on: kHeartFile as the first argument, and kHeartNull or
// kHeartQuat as the third, depending on which check failed.
constexpr u32 kHeartFile = 0x804D5210, kHeartNull = 0x804D5218, kHeartQuat = 0x803F5718;

u32 bits(f32 v) { return std::bit_cast<u32>(v); }

// Memory and stubs for one food item. The child at joint + 0x10 is the model the callbacks act on,
// not the root. The kind is held by reference, so the Kind passed in must outlive the fixture, as
// the two constants do.
struct Food : item_kind_port::KindPort {
  explicit Food(const Kind& k = kHeart) : kind(k) {
    f.register_unit(k.unit);
    item_smoke::set_up_item(f, kGObj, kItem, kJoint, kKindData, kAttrs);
    f.set_u32(kItem + 0xCC, kCommonAttrs);
    f.set_u32(kJoint + 0x10, kModel);
    f.set_f32(kCommonAttrs + 0x10, 0.046875f);
    f.set_f32(kCommonAttrs + 0x14, -1.625f);
    // Spawning gives the first amount, 30, and the spawner callback writes the second, 100, to the
    // same item field. Distinct values show which attribute was read.
    f.set_u32(kAttrs + 0x0, 30);
    f.set_u32(kAttrs + 0x4, 100);
    f.set_f32(kAttrs + 0x14, 1.875f);
    f.set_f32(kAttrs + 0x18, 0.1f);
    // Starts the velocity at 4.5, 5.5 and 6.5, so an axis that is not zeroed on landing shows up.
    for (u32 i = 0; i < 3; ++i) f.set_f32(kItem + 0x40 + 4 * i, 4.5f + f32(i));
    f.set_f32(kModel + 0x20, 2.0f);
    for (const u32 c : {kEnterState, kCreate, kAfterCreate, kLanded, kDropReferences, kGroundStep, kAirStep,
                        kSlideStep, kFall, kClearFlagsAll, kSetMtxDirtySub, kAssert})
      f.stub(c);
  }
  // The sites list the possible callees in order, including those a run may not reach. r3 gets the
  // object and r4 kDeparting. A function that calls nothing is given kAssert, and the tests then
  // check that no call was recorded.
  u32 run(u32 fn, std::initializer_list<u32> sites) { return call(fn, sites, kGObj, kDeparting); }
  const Kind& kind;
};

struct FoodItem : ::testing::TestWithParam<const Kind*> {};

TEST_P(FoodItem, CreationWithoutAGateMakesNothing) {
  Food t(*GetParam());
  t.f.cpu().regs.gpr[4] = kPosition;
  t.f.cpu().regs.gpr[5] = 3;
  item_smoke::plant(t.f, GetParam()->create, {kCreate, kAfterCreate});
  // r3 is the gate: with 0 the function returns 0 and calls nothing, even though a position and a
  // slot were passed in r4 and r5.
  t.f.cpu().regs.gpr[3] = 0;
  t.f.call(GetParam()->create);
  EXPECT_EQ(t.f.cpu().regs.gpr[3], 0u);
  EXPECT_TRUE(t.f.calls().empty());
  EXPECT_EQ(t.f.cpu().regs.gpr[1], testing::kStackTop);
}

TEST_P(FoodItem, CreationBuildsTheDescriptorAndTakesTheSlot) {
  const Kind& k = *GetParam();
  for (const bool made : {false, true}) {
    SCOPED_TRACE(made);
    Food t(k);
    // The creator's frame is 112 bytes and the descriptor starts 0x18 into it, at kStackTop - 88;
    // a change of the frame layout moves it.
    const u32 desc = testing::kStackTop - 112 + 0x18;
    t.f.set_f32(kPosition + 0, -12.5f);
    t.f.set_f32(kPosition + 4, 33.25f);
    t.f.set_f32(kPosition + 8, 7.0f);
    t.f.set_u8(desc + 0x44, 0x15);  // what the stack held: the flag byte is set, not written whole
    t.f.set_u32(kNewGObj + 0x2C, kNewItem);
    t.f.set_u8(kNewItem + 0xDD8, 0x21);
    std::vector<u8> at_call;
    // Copies the descriptor's 0x48 bytes while kCreate runs. The descriptor lives in the caller's
    // frame, so this is the point at which its contents must be complete.
    t.f.stub(kCreate, [&at_call, desc, made](rt::Cpu& c) {
      for (u32 i = 0; i < 0x48; ++i) at_call.push_back(rt::read8(c, desc + i));
      c.regs.gpr[3] = made ? kNewGObj : 0;
    });
    item_smoke::plant(t.f, k.create, {kCreate, kAfterCreate});
    t.f.cpu().regs.gpr[3] = 0x80123456;  // any gate but 0
    t.f.cpu().regs.gpr[4] = kPosition;
    t.f.cpu().regs.gpr[5] = 17;
    const mem::WriteLog log = t.f.call(k.create);
    EXPECT_EQ(t.f.cpu().regs.gpr[3], made ? kNewGObj : 0u);
    EXPECT_EQ(t.f.cpu().regs.gpr[1], testing::kStackTop);
    std::vector<u32> want = {kCreate};
    if (made && k.kind == 8) want.push_back(kAfterCreate);
    ASSERT_EQ(t.targets(), want);
    EXPECT_EQ(t.f.calls()[0].arg(3), desc);
    if (want.size() == 2) { EXPECT_EQ(t.f.calls()[1].arg(3), kNewGObj); }
    ASSERT_EQ(at_call.size(), 0x48u);
    // Joins four bytes most significant first, the guest's order: C1 48 00 00 reads as -12.5f.
    const auto word = [&](u32 o) {
      return u32(at_call[o]) << 24 | u32(at_call[o + 1]) << 16 | u32(at_call[o + 2]) << 8 | at_call[o + 3];
    };
    EXPECT_EQ(word(0x0), 0u);
    EXPECT_EQ(word(0x4), 0u);
    EXPECT_EQ(word(0x8), k.kind);
    EXPECT_EQ(word(0x14), bits(-12.5f));
    EXPECT_EQ(word(0x18), bits(33.25f));
    // The z given was 7.0, yet both copies of the position hold 0 there: x and y are taken over
    // and z is dropped.
    EXPECT_EQ(word(0x1C), 0u);
    EXPECT_EQ(word(0x20), bits(-12.5f));
    EXPECT_EQ(word(0x24), bits(33.25f));
    EXPECT_EQ(word(0x28), 0u);
    EXPECT_EQ(word(0x2C), 0u);
    EXPECT_EQ(word(0x30), 0u);
    EXPECT_EQ(word(0x34), 0u);
    EXPECT_EQ(word(0x38), bits(-1.0f));
    EXPECT_EQ(at_call[0x3C], 0);
    EXPECT_EQ(at_call[0x3D], 0);
    EXPECT_EQ(word(0x40), 0u);
    EXPECT_EQ(at_call[0x44], 0x95);
    // The order of the descriptor's stores, by field.
    std::vector<u32> order;
    for (const mem::WriteLogEntry& e : log)
      if (e.addr >= desc && e.addr < desc + 0x48) order.push_back(e.addr - desc);
    const std::vector<u32> fields = {0x08, 0x20, 0x28, 0x14, 0x38, 0x3C, 0x34, 0x30, 0x2C, 0x00, 0x04, 0x44, 0x40};
    std::vector<u32> firsts;  // the first store to each field, in order
    // Reduces each store to the field it falls in. The last match wins, so 0x24 counts as part of
    // the vector at 0x20, while 0x28 lies in that vector too but has its own entry. That pins the
    // first store to z ahead of the copy at 0x14.
    for (const u32 o : order) {
      u32 field = o;
      for (const u32 s : fields)
        if (o >= s && o < s + (s == 0x20 || s == 0x14 ? 12u : 4u)) field = s;
      if (std::find(firsts.begin(), firsts.end(), field) == firsts.end()) firsts.push_back(field);
    }
    EXPECT_EQ(firsts, fields);
    if (made) {
      // 21 becomes A1: the top bit marks the slot as held, and the slot number 17 passed in r5 is
      // kept for the destroy callback.
      EXPECT_EQ(rt::read8(t.f.cpu(), kNewItem + 0xDD8), 0xA1);
      EXPECT_EQ(t.u32_at(kNewItem + 0xDDC), 17u);
    }
  }
}

TEST_P(FoodItem, SpawnerAmountIsTheSecondAttribute) {
  Food t(*GetParam());
  t.f.set_u32(kItem + 0xDD4, 5);
  t.run(GetParam()->spawner_amount, {kAssert});
  EXPECT_EQ(t.u32_at(kItem + 0xDD4), 100u);
  EXPECT_TRUE(t.f.calls().empty());
  EXPECT_EQ(t.f.cpu().regs.gpr[1], testing::kStackTop);
}

TEST_P(FoodItem, SpawnGivesTheAmountFreesTheSlotMarkAndFalls) {
  const Kind& k = *GetParam();
  Food t(k);
  t.f.stub(k.fall_entry);
  t.f.set_u8(kItem + 0xDD8, 0xFF);
  t.f.set_u32(kItem + 0xDDC, 12);
  t.run(k.spawned, {kLanded, k.fall_entry});
  std::vector<u32> want;
  // The tomato calls kLanded here and not on landing; the heart does it the other way round, as
  // the landing test shows.
  if (k.kind == 9) want.push_back(kLanded);
  want.push_back(k.fall_entry);
  ASSERT_EQ(t.targets(), want);
  for (const testing::StubCall& c : t.f.calls()) EXPECT_EQ(c.arg(3), kGObj);
  EXPECT_EQ(t.f.calls().back().sp, testing::kStackTop - k.spawned_frame);
  EXPECT_EQ(t.f32_at(kItem + 0x40), 0.0f);
  EXPECT_EQ(t.f32_at(kItem + 0x44), 1.875f);
  EXPECT_EQ(t.f32_at(kItem + 0x48), 0.0f);
  EXPECT_EQ(t.u32_at(kItem + 0xDD4), 30u);
  // FF becomes 7F and the slot number 0, so a spawned item no longer holds its slot and its
  // destruction leaves the table alone.
  EXPECT_EQ(rt::read8(t.f.cpu(), kItem + 0xDD8), 0x7F);
  EXPECT_EQ(t.u32_at(kItem + 0xDDC), 0u);
}

TEST_P(FoodItem, DestroyFreesOnlyAHeldSlot) {
  const Kind& k = *GetParam();
  // Only the top bit counts: 80 and C3 free slot 5, while 7F, with the other seven bits set, frees
  // nothing.
  for (const u8 flag : {u8(0x80), u8(0xC3), u8(0x7F), u8(0x00)}) {
    SCOPED_TRACE(flag);
    Food t(k);
    for (u32 i = 0; i < 8; ++i) t.f.set_u8(kSlots + i, 0xEE);
    t.f.set_u8(kItem + 0xDD8, flag);
    t.f.set_u32(kItem + 0xDDC, 5);
    t.run(k.destroyed, {kAssert});
    for (u32 i = 0; i < 8; ++i)
      EXPECT_EQ(rt::read8(t.f.cpu(), kSlots + i), (flag & 0x80) && i == 5 ? 0 : 0xEE) << i;
    // One store in all, the slot's byte: the mark and the number in the item are left as they
    // were.
    EXPECT_EQ(t.log.size(), (flag & 0x80) ? 1u : 0u);
    EXPECT_TRUE(t.f.calls().empty());
  }
}

TEST_P(FoodItem, LandingStopsXYZAndRests) {
  const Kind& k = *GetParam();
  Food t(k);
  t.run(k.landing, {kLanded, kEnterState});
  std::vector<u32> want;
  if (k.kind == 8) want.push_back(kLanded);
  want.push_back(kEnterState);
  ASSERT_EQ(t.targets(), want);
  EXPECT_EQ(t.f.calls().back().arg(3), kGObj);
  EXPECT_EQ(t.f.calls().back().arg(4), k.rest_state);
  EXPECT_EQ(t.f.calls().back().arg(5), 2u);
  std::erase_if(t.log, [](const mem::WriteLogEntry& e) { return e.addr >= testing::kStackTop - 64; });  // back chain
  EXPECT_EQ(testing::store_texts(t.log),
            (std::vector<std::string>{"80610040: 00000000", "80610044: 00000000", "80610048: 00000000"}));
}

TEST_P(FoodItem, PickUpAndDropShowTheModelBeforeTheStateChange) {
  const Kind& k = *GetParam();
  struct Case {
    u32 fn;
    bool landed;
    u32 state, flags;
    u32 root;
  };
  // Both callbacks run with a root joint and without. Only the heart, which resets its spin, needs
  // the model; the tomato goes on with a null one and still changes state.
  for (const Case c : {Case{k.picked_up, false, k.held_state, 2, kJoint}, Case{k.dropped, true, k.drop_state, 6, kJoint},
                       Case{k.picked_up, false, k.held_state, 2, 0}, Case{k.dropped, true, k.drop_state, 6, 0}}) {
    SCOPED_TRACE(::testing::Message() << c.fn << " " << c.root);
    Food t(k);
    t.f.set_u32(kGObj + 0x28, c.root);
    // Throwing ends the run at the failed check, so nothing after it can touch the null model, and
    // the assertion is the last recorded call.
    t.f.stub(kAssert, [](rt::Cpu&) { throw std::runtime_error("assertion"); });
    if (k.kind == 8 && c.root == 0) {
      // The heart's spin reset asserts on a missing model.
      EXPECT_THROW(t.run(c.fn, {kLanded, kClearFlagsAll, kAssert, kAssert, kSetMtxDirtySub, kEnterState}),
                   std::runtime_error);
      const testing::StubCall& a = t.f.calls().back();
      EXPECT_EQ(a.target, kAssert);
      EXPECT_EQ(a.arg(3), kHeartFile);
      EXPECT_EQ(a.arg(4), 660u);
      EXPECT_EQ(a.arg(5), kHeartNull);
      EXPECT_EQ(t.f.calls_to(kClearFlagsAll)[0].arg(3), 0u);
      continue;
    }
    t.run(c.fn, {kLanded, kClearFlagsAll, kAssert, kAssert, kSetMtxDirtySub, kEnterState});
    std::vector<u32> want;
    if (c.landed) want.push_back(kLanded);
    want.push_back(kClearFlagsAll);
    if (k.kind == 8) want.push_back(kSetMtxDirtySub);
    want.push_back(kEnterState);
    ASSERT_EQ(t.targets(), want);
    const testing::StubCall clear = t.f.calls_to(kClearFlagsAll)[0];
    EXPECT_EQ(clear.arg(3), c.root == 0 ? 0u : kModel);
    EXPECT_EQ(clear.arg(4), 0x10u);
    const testing::StubCall& enter = t.f.calls().back();
    EXPECT_EQ(enter.arg(3), kGObj);
    EXPECT_EQ(enter.arg(4), c.state);
    EXPECT_EQ(enter.arg(5), c.flags);
    EXPECT_EQ(enter.sp, testing::kStackTop - 24);
    if (c.landed) { EXPECT_EQ(t.f.calls()[0].arg(3), kGObj); }
    // The heart's spin angle is put back to 0, while the tomato leaves the 2.0 from the set-up.
    EXPECT_EQ(t.f32_at(kModel + 0x20), k.kind == 8 ? 0.0f : 2.0f);
    if (k.kind == 8) { EXPECT_EQ(t.f.calls_to(kSetMtxDirtySub)[0].arg(3), kModel); }
  }
}

TEST_P(FoodItem, CallbacksCallTheirServiceWithTheirArgumentsAndGiveTheirResult) {
  const Kind& k = *GetParam();
  struct Case {
    const char* name;
    u32 fn;
    u32 callee;  // 0: no call
    u32 r4, r5;  // 0: not checked
    bool has_result;
  };
  std::vector<Case> cases = {
      {"fall entry", k.fall_entry, kEnterState, k.fall_state, 2, false},
      {"floor lost", k.floor_lost, kEnterState, k.floor_lost_state, 2, false},
      {"entered air", k.entered_air, kEnterState, k.slide_state, 2, false},
      {"departing object", k.evt_unk, kDropReferences, kDeparting, 0, false},
  };
  // Rows whose callbacks belong to one kind only. The heart's two spinning animations are absent
  // because HeartSpin tests them. The collision callbacks pass landing and floor_lost on as
  // arguments for the step to use; they do not call them here.
  if (k.kind == 8) {
    cases.insert(cases.end(), {
                                  {"resting collision", 0x80283DA8, kGroundStep, k.floor_lost, 0, true},
                                  {"drop collision", 0x80283EFC, kAirStep, k.landing, 0, true},
                                  {"slide collision", 0x80284160, kSlideStep, k.landing, k.floor_lost, true},
                                  {"drop physics", 0x80283ECC, kFall, 0, 0, false},
                                  {"held animation", 0x80284020, 0, 0, 0, true},
                                  {"slide animation", 0x80284154, 0, 0, 0, true},
                                  {"resting physics", 0x80283DA4, 0, 0, 0, false},
                                  {"held physics", 0x80284028, 0, 0, 0, false},
                                  {"slide physics", 0x8028415C, 0, 0, 0, false},
                              });
  } else {
    cases.insert(cases.end(), {
                                  {"falling collision", 0x802843B8, kAirStep, k.landing, 0, true},
                                  {"resting collision", 0x8028442C, kGroundStep, k.floor_lost, 0, true},
                                  {"drop collision", 0x802844B8, kAirStep, k.landing, 0, true},
                                  {"slide collision", 0x802845F0, kSlideStep, k.landing, k.floor_lost, true},
                                  {"falling physics", 0x80284388, kFall, 0, 0, false},
                                  {"drop physics", 0x80284488, kFall, 0, 0, false},
                                  {"falling animation", 0x80284380, 0, 0, 0, true},
                                  {"resting animation", 0x80284420, 0, 0, 0, true},
                                  {"drop animation", 0x80284480, 0, 0, 0, true},
                                  {"held animation", 0x80284540, 0, 0, 0, true},
                                  {"slide animation", 0x802845E4, 0, 0, 0, true},
                                  {"resting physics", 0x80284428, 0, 0, 0, false},
                                  {"held physics", 0x80284548, 0, 0, 0, false},
                                  {"slide physics", 0x802845EC, 0, 0, 0, false},
                              });
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Food t(k);
    t.f.stub(kEnterState, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 0x5A5A; });
    const u32 result = t.run(c.fn, {c.callee == 0 ? kAssert : c.callee});
    t.expect_single_call(c.callee, kGObj, c.r4, c.r5);
    if (c.callee != 0) {
      const testing::StubCall& call = t.f.calls()[0];
      if (c.callee == kFall) {
        EXPECT_EQ(call.farg(1), 0.046875);
        EXPECT_EQ(call.farg(2), -1.625);
      }
      EXPECT_EQ(call.sp, testing::kStackTop - 8);
    }
    if (c.has_result) { EXPECT_EQ(result, 0u); }
    EXPECT_EQ(t.f.cpu().regs.gpr[1], testing::kStackTop);
  }
}

INSTANTIATE_TEST_SUITE_P(Kinds, FoodItem, ::testing::Values(&kHeart, &kTomato),
                         [](const auto& info) { return std::string(info.param->kind == 8 ? "heart" : "tomato"); });

// Deriving from Food gives the test itself a heart item through the default kind. Tests with
// several rounds build a local Food instead, so one round's angle doesn't leak into the next.
struct HeartSpin : ::testing::Test, Food {};

TEST_F(HeartSpin, SpinAddsTheAttributeEachFrameWithoutWrapping) {
  for (const u32 fn : {kHeartSpin0, kHeartSpin3}) {
    SCOPED_TRACE(fn);
    Food t;
    f32 want = 2.0f;
    for (int frame = 0; frame < 40; ++frame) {
      EXPECT_EQ(t.run(fn, {kAssert, kSetMtxDirtySub}), 0u);
      // The expected angle is built by the same repeated single-precision addition. Computing 2.0
      // + 40 * 0.1 in one go could round differently, and the comparison is by bits.
      want = want + 0.1f;
    }
    EXPECT_EQ(bits(t.f32_at(kModel + 0x20)), bits(want));
    EXPECT_EQ(t.f.calls_to(kSetMtxDirtySub).size(), 1u);
    EXPECT_EQ(t.f.calls()[0].arg(3), kModel);
    EXPECT_EQ(t.f.calls()[0].sp, testing::kStackTop - 40);
  }
}

TEST_F(HeartSpin, SpinMarksTheMatrixByTheJointFlags) {
  struct Case {
    u32 flags;
    bool marked;
  };
  // In these rows the mark is left out when 0x2000000 is set, and when 0x40 is set without
  // 0x800000: 0x40 gives none, 0x800040 gives one. The angle is stored in every row.
  for (const Case c : {Case{0x0, true}, Case{0x40, false}, Case{0x800040, true}, Case{0x800000, true},
                       Case{0x2000000, false}, Case{0x2000040, false}, Case{0x20000, true}}) {
    SCOPED_TRACE(c.flags);
    Food t;
    t.f.set_u32(kModel + 0x14, c.flags);
    t.run(kHeartSpin0, {kAssert, kSetMtxDirtySub});
    EXPECT_EQ(t.f.calls_to(kSetMtxDirtySub).size(), c.marked ? 1u : 0u);
    EXPECT_TRUE(t.f.calls_to(kAssert).empty());  // the add checks no quaternion
    EXPECT_EQ(t.f32_at(kModel + 0x20), 2.0f + 0.1f);
  }
}

TEST_F(HeartSpin, SpinWithoutAModelAsserts) {
  f.set_u32(kGObj + 0x28, 0);
  f.stub(kAssert, [](rt::Cpu&) { throw std::runtime_error("assertion"); });
  EXPECT_THROW(run(kHeartSpin0, {kAssert, kSetMtxDirtySub}), std::runtime_error);
  // The assertion is the only call, so the missing model is caught before any matrix mark.
  ASSERT_EQ(f.calls().size(), 1u);
  EXPECT_EQ(f.calls()[0].arg(3), kHeartFile);
  EXPECT_EQ(f.calls()[0].arg(4), 1041u);
  EXPECT_EQ(f.calls()[0].arg(5), kHeartNull);
}

TEST_F(HeartSpin, SpinResetOfAQuaternionModelAssertsAndStillStores) {
  for (const u32 fn : {kHeart.picked_up, kHeart.dropped}) {
    SCOPED_TRACE(fn);
    Food t;
    // 0x20000 trips the quaternion check and 0x40 suppresses the matrix mark. The assertion stub
    // returns here, so the reset goes on and stores 0.
    t.f.set_u32(kModel + 0x14, 0x20040);
    t.run(fn, {kLanded, kClearFlagsAll, kAssert, kAssert, kSetMtxDirtySub, kEnterState});
    ASSERT_EQ(t.f.calls_to(kAssert).size(), 1u);
    const testing::StubCall a = t.f.calls_to(kAssert)[0];
    EXPECT_EQ(a.arg(3), kHeartFile);
    EXPECT_EQ(a.arg(4), 661u);
    EXPECT_EQ(a.arg(5), kHeartQuat);
    // The calls are planted one word apart: the second kAssert is the fourth in the list, at fn +
    // 12, and so returns to fn + 16.
    EXPECT_EQ(a.lr, fn + 16);  // the reset's second check
    EXPECT_EQ(t.f32_at(kModel + 0x20), 0.0f);
    EXPECT_TRUE(t.f.calls_to(kSetMtxDirtySub).empty());
  }
}

}  // namespace
}  // namespace item_heart_tomato_test
}  // namespace korv::game::item_heart_tomato_test
