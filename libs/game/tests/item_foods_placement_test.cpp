// The food item on the port fixture: the spawn refused by the match (no
// descriptor, no draw) or filled in the order its steps give, with and
// without a spawning fighter, and once with the item core's own kind gate
// and the match rules' signed byte behind it; the variant drawn once with
// its recovery value and model; the placement mirrored by the direction,
// its joint checks and matrix marks; the landing, the pick-up and every
// other callback's callee, arguments, frame and result.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <stdexcept>
#include <vector>

#include "guest_branch.h"
#include "item_kind_port.h"

namespace korv::game::item_foods_placement_test {
namespace item_foods_placement_test {
namespace {

constexpr u32 kGObj = 0x80600000, kItem = 0x80610000, kJoint = 0x80620000, kKindData = 0x80630000, kAttrs = 0x80631000,
              kChild = 0x80640000, kFighter = 0x80650000, kPoint = 0x80660000, kNewGObj = 0x80670000,
              kDeparting = 0x80680000;

constexpr u32 kEnterState = 0x80268E5C, kCreate = 0x80268B18, kSound = 0x8026AE84, kAllowed = 0x8026D324,
              kBoxCentre = 0x8026BB68, kCounted = 0x80274ED8, kRandi = 0x80380580, kModel = 0x80273318,
              kLandingStep = 0x8026E414, kGroundStep = 0x8026D62C, kShowAll = 0x80371F9C, kDropRefs = 0x8026B894,
              kAssert = 0x80388220, kMarkDirty = 0x803732E8, kStageWord = 0x801C2AD8, kRulesByte = 0x8016AE80,
              kShr2u = 0x80322D54;

constexpr u32 kPlace = 0x8028F9D8, kSpawn = 0x8028FAF4, kSpawned = 0x8028FBE4, kFall = 0x8028FC5C,
              kLanding = 0x8028FCE8, kPickedUp = 0x8028FD7C;

// The spawn opens a frame of 104 bytes and keeps the descriptor 0x10 above its stack pointer.
// Knowing the address in advance lets a test fill that memory before the call.
constexpr u32 kSpawnFrame = testing::kStackTop - 104, kDesc = kSpawnFrame + 0x10;

u32 bits(f32 v) { return std::bit_cast<u32>(v); }

// Sets up one food item with three variants and stubs for its callees. The tests make a new one
// for each case, because the bytes recorded at the creation are appended and would pile up over
// several spawns.
struct Foods : item_kind_port::KindPort {
  explicit Foods(bool ported_gate = false) {
    f.register_unit("vantor/it/kinds/itfoods");
    item_smoke::set_up_item(f, kGObj, kItem, kJoint, kKindData, kAttrs);
    f.set_u32(kJoint + 0x10, kChild);
    f.set_u32(kAttrs, 3);
    // A variant's 16-byte block starts at 0x04 + 16 * k and holds the model number, the recovery
    // value and the x and y offsets. Variant 2 thus has 0x202, 0x80000012, 3.5 and -4.25.
    for (u32 k = 0; k < 3; ++k) {
      f.set_u32(kAttrs + 0x04 + 16 * k, 0x200 + k);
      f.set_u32(kAttrs + 0x08 + 16 * k, 0x80000010 + k);
      f.set_f32(kAttrs + 0x0C + 16 * k, 1.5f + f32(k));
      f.set_f32(kAttrs + 0x10 + 16 * k, -2.25f - f32(k));
    }
    for (const u32 c :
         {kEnterState, kSound, kCounted, kModel, kLandingStep, kGroundStep, kShowAll, kDropRefs, kMarkDirty})
      f.stub(c);
    // The bytes are taken while the creation runs, because the descriptor sits in the spawn's
    // frame and means nothing once that has returned.
    f.stub(kCreate, [this](rt::Cpu& c) {
      for (u32 i = 0; i < 0x48; ++i) at_create.push_back(rt::read8(c, c.regs.gpr[3] + i));
      c.regs.gpr[3] = made;
    });
    f.stub(kBoxCentre, [](rt::Cpu& c) {
      for (u32 i = 0; i < 3; ++i) rt::write32(c, c.regs.gpr[4] + 4 * i, 0x42000000 + i);
    });
    f.stub(kRandi, [this](rt::Cpu& c) { c.regs.gpr[3] = drawn; });
    // Throwing leaves the port at the assertion. If the stub returned, the code after it would go
    // on with the null joint.
    f.stub(kAssert, [](rt::Cpu&) { throw std::runtime_error("assertion"); });
    if (ported_gate) {
      f.register_unit("vantor/it/itspawn");
      f.register_unit("vantor/gm/gmvs");
      f.stub(kStageWord, [](rt::Cpu& c) { c.regs.gpr[3] = 1; });
      // Shifts the 64-bit value held in r3 and r4, high word first, to the right by r5. The mask
      // keeps the count within 0 to 63, since C++ does not define a shift by 64 or more.
      f.stub(kShr2u, [](rt::Cpu& c) {
        const u64 v = (u64(c.regs.gpr[3]) << 32 | c.regs.gpr[4]) >> (c.regs.gpr[5] & 63);
        c.regs.gpr[3] = u32(v >> 32);
        c.regs.gpr[4] = u32(v);
      });
      plant_calls(f, kAllowed, {kStageWord, kRulesByte, kShr2u});  // the gate's call sites
    } else {
      // The answer is read from the member at the time of the call, so a test can still change
      // `allowed` after the fixture is built.
      f.stub(kAllowed, [this](rt::Cpu& c) { c.regs.gpr[3] = allowed; });
    }
  }
  // Guest memory is big-endian, so the byte at the lowest offset is the highest of the word.
  u32 word_at_create(u32 o) const {
    return u32(at_create[o]) << 24 | u32(at_create[o + 1]) << 16 | u32(at_create[o + 2]) << 8 | at_create[o + 3];
  }
  // Keeps the write log in the fixture, where the checks on stores read it afterwards, and returns
  // what the port left in r3.
  u32 spawn(u32 spawner) {
    f.clear_calls();
    f.cpu().regs.gpr[3] = spawner;
    f.cpu().regs.gpr[4] = kPoint;
    log = f.call(kSpawn);
    return f.cpu().regs.gpr[3];
  }
  u32 allowed = 1;
  u32 made = kNewGObj;
  u32 drawn = 0;
  std::vector<u8> at_create;
};

TEST(FoodsSpawn, RefusedByTheMatchWritesNoDescriptorAndMakesNoOtherCall) {
  for (const u32 spawner : {0u, kFighter}) {
    // The refusal is asked for with and without a spawner, because a fighter must not have its box
    // centre looked up for an item that will not appear.
    Foods t;
    t.allowed = 0;
    EXPECT_EQ(t.spawn(spawner), 0u);
    ASSERT_EQ(t.targets(), (std::vector<u32>{kAllowed}));
    // The gate is asked about kind 18, the same number the descriptor later carries at 0x08.
    EXPECT_EQ(t.f.calls()[0].arg(3), 18u);
    EXPECT_EQ(t.f.calls()[0].sp, kSpawnFrame);
    // The descriptor's whole range has to stay untouched, which shows that the gate comes before
    // the first store to it.
    EXPECT_TRUE(t.stores_within(kDesc, 0x48).empty());
    EXPECT_EQ(t.f.cpu().regs.gpr[1], testing::kStackTop);
  }
}

TEST(FoodsSpawn, FillsTheDescriptorInOrderAndCountsWhatItMade) {
  for (const u32 spawner : {0u, kFighter})
    for (const u32 made : {kNewGObj, 0u})
      for (const u32 allowed : {1u, 0x80000000u}) {
        SCOPED_TRACE(::testing::Message() << std::hex << spawner << " " << made << " " << allowed);
        Foods t;
        t.made = made;
        t.allowed = allowed;
        t.f.set_f32(kPoint, -7.5f);
        t.f.set_f32(kPoint + 4, 30.25f);
        t.f.set_f32(kPoint + 8, 2.0f);
        t.f.set_u8(kDesc + 0x44, 0x2A);  // what the stack held: only the top bit is set
        EXPECT_EQ(t.spawn(spawner), made);
        // The calls depend on the case: the box centre is asked for only with a spawner, and the
        // count is raised only when the creation gave an object.
        std::vector<u32> want = {kAllowed};
        if (spawner != 0) want.push_back(kBoxCentre);
        want.push_back(kCreate);
        if (made != 0) want.push_back(kCounted);
        ASSERT_EQ(t.targets(), want);
        if (spawner != 0) {
          EXPECT_EQ(t.f.calls()[1].arg(3), kFighter);
          // The fighter's centre is written straight into the first position of the descriptor.
          // The second one, at 0x20, keeps the point passed in either way.
          EXPECT_EQ(t.f.calls()[1].arg(4), kDesc + 0x14);
        }
        EXPECT_EQ(t.f.calls_to(kCreate)[0].arg(3), kDesc);
        ASSERT_EQ(t.at_create.size(), 0x48u);
        const std::vector<std::pair<u32, u32>> fields = {{0x00, 0},
                                                         {0x04, 0},
                                                         {0x08, 18},
                                                         {0x14, spawner != 0 ? 0x42000000u : bits(-7.5f)},
                                                         {0x18, spawner != 0 ? 0x42000001u : bits(30.25f)},
                                                         {0x1C, spawner != 0 ? 0x42000002u : bits(2.0f)},
                                                         {0x20, bits(-7.5f)},
                                                         {0x24, bits(30.25f)},
                                                         {0x28, bits(2.0f)},
                                                         {0x2C, 0},
                                                         {0x30, 0},
                                                         {0x34, 0},
                                                         {0x38, bits(-1.0f)},
                                                         {0x40, 0}};
        // Offsets 0x0C and 0x10 are not in the table, so nothing is demanded of them here.
        for (const auto& [o, v] : fields) EXPECT_EQ(t.word_at_create(o), v) << std::hex << o;
        // This field is a halfword, so only its two bytes are compared and the two after it are
        // left open.
        EXPECT_EQ(t.at_create[0x3C] << 8 | t.at_create[0x3D], 0);
        // 0x2A with the top bit added is 0xAA, so the other seven bits must survive from the
        // stack.
        EXPECT_EQ(t.at_create[0x44], 0xAA);
        // The first store to each field, in order (the fighter's centre is
        // written by its callee, between the point and the facing).
        std::vector<u32> firsts;
        for (const u32 o : t.stores_within(kDesc, 0x48)) {
          // Each store is rounded down to its word, and the three words of a position count as one
          // field. The order of x, y and z within a vector is therefore not tested, while the
          // order of the fields is.
          u32 field = o & ~3u;
          if (o >= 0x14 && o < 0x20) field = 0x14;
          if (o >= 0x20 && o < 0x2C) field = 0x20;
          if (std::find(firsts.begin(), firsts.end(), field) == firsts.end()) firsts.push_back(field);
        }
        // The order is the same with and without a spawner, since the first position is filled
        // after the second in both cases.
        EXPECT_EQ(firsts, (std::vector<u32>{0x08, 0x20, 0x14, 0x38, 0x34, 0x30, 0x2C, 0x3C, 0x00, 0x04, 0x44, 0x40}));
      }
}

TEST(FoodsSpawn, WithTheItemCoresOwnKindGate) {
  // The gate answers the kind's bit of the item switches unless the match
  // rules' signed byte says none (-1).
  struct Case {
    u32 mask_low;
    u8 rules;
    bool spawns;
  };
  // Here 0xFF is -1 and refuses even though the kind's bit is set, while 0x80 is -128 and still
  // allows it. The check is for -1 exactly, not for a negative number. The last row has each low
  // bit but 18 set and is refused by the switches.
  for (const Case c : {Case{1u << 18, 0x7F, true}, Case{1u << 18, 0xFF, false}, Case{1u << 18, 0x80, true},
                       Case{~(1u << 18), 0x00, false}}) {
    SCOPED_TRACE(::testing::Message() << std::hex << c.mask_low << " " << int(c.rules));
    Foods t(true);
    // The switches are a 64-bit value with the high word first, so bit 18 lies in the second word.
    t.f.set_u32(0x804A0E48, 0);
    t.f.set_u32(0x804A0E4C, c.mask_low);
    t.f.set_u8(0x8046DB73, c.rules);
    EXPECT_EQ(t.spawn(0), c.spawns ? kNewGObj : 0u);
    EXPECT_EQ(t.f.calls_to(kCreate).size(), c.spawns ? 1u : 0u);
  }
}

TEST(FoodsSpawned, DrawsOnceAndTakesTheVariantsValueAndModelThenFalls) {
  for (const auto& [n, k] : std::vector<std::pair<u32, u32>>{{1, 0}, {3, 2}, {3, 0}}) {
    SCOPED_TRACE(::testing::Message() << n << " " << k);
    Foods t;
    t.f.set_u32(kAttrs, n);
    t.drawn = k;
    // The checks run inside the stub because both values must already be stored when the state is
    // entered. Checking after the call could not tell the order.
    t.f.stub(kEnterState, [&](rt::Cpu& c) {
      EXPECT_EQ(rt::read32(c, kItem + 0xDD8), 0x80000010 + k);
      EXPECT_EQ(rt::read32(c, kItem + 0xDD4), k);
    });
    t.call(kSpawned, {}, kGObj);
    ASSERT_EQ(t.targets(), (std::vector<u32>{kRandi, kModel, kEnterState}));
    // The count goes to the draw as it stands, and its answer is used directly as the index of the
    // variant.
    EXPECT_EQ(t.f.calls()[0].arg(3), n);
    EXPECT_EQ(t.f.calls()[0].sp, testing::kStackTop - 48);
    EXPECT_EQ(t.f.calls()[1].arg(3), kGObj);
    EXPECT_EQ(t.f.calls()[1].arg(4), 0x200 + k);
    EXPECT_EQ(t.f.calls()[2].arg(4), 0u);
    EXPECT_EQ(t.f.calls()[2].arg(5), 2u);
    // The recovery value is stored before the variant's number, and the port writes nothing else
    // to the item itself.
    EXPECT_EQ(t.stores_within(kItem, 0xFCC), (std::vector<u32>{0xDD8, 0xDD4}));
  }
}

// The x offset is multiplied by the direction, while y is added without a sign change. For
// direction -1 and variant 2 at the point (10, 20) that gives -3.5 + 10 = 6.5 and -4.25 + 20 =
// 15.75.
TEST(FoodsPlacement, MirrorsTheXOffsetAndMovesTheRootJoint) {
  struct Case {
    f64 s;
    u32 variant;
    f32 x, y;
  };
  // The direction 0.5 shows that the offset is truly multiplied rather than just negated: 2.5 *
  // 0.5 = 1.25.
  for (const Case c : {Case{1.0, 0, 1.5f + 10.0f, -2.25f + 20.0f}, Case{-1.0, 0, -1.5f + 10.0f, -2.25f + 20.0f},
                       Case{-1.0, 2, -3.5f + 10.0f, -4.25f + 20.0f}, Case{0.5, 1, 1.25f + 10.0f, -3.25f + 20.0f}}) {
    SCOPED_TRACE(::testing::Message() << c.s << " " << c.variant);
    Foods t;
    t.f.set_u32(kItem + 0xDD4, c.variant);
    t.f.set_f32(kPoint, 10.0f);
    t.f.set_f32(kPoint + 4, 20.0f);
    t.f.set_f32(kPoint + 8, -30.0f);
    t.f.cpu().regs.fpr[1] = {c.s, 0.0};
    t.call(kPlace, {}, kGObj, kPoint);
    EXPECT_EQ(t.f32_at(kItem + 0x4C), c.x);
    EXPECT_EQ(t.f32_at(kItem + 0x50), c.y);
    EXPECT_EQ(t.f32_at(kItem + 0x54), -30.0f);
    // The joint's translation is compared as words, so it has to be an exact copy of the item's
    // position.
    for (u32 i = 0; i < 3; ++i) EXPECT_EQ(t.u32_at(kJoint + 0x38 + 4 * i), t.u32_at(kItem + 0x4C + 4 * i));
    std::vector<u32> order;
    // The log also holds the stores that save registers in the frame. The stack lies above this
    // bound, so only the item's and the joint's stores remain.
    for (const mem::WriteLogEntry& e : t.log)
      if (e.addr < 0x81000000) order.push_back(e.addr);  // not the stack
    EXPECT_EQ(order, (std::vector<u32>{kItem + 0x4C, kItem + 0x50, kItem + 0x54, kJoint + 0x38, kJoint + 0x3C,
                                       kJoint + 0x40}));
    // The joint's flags were left at 0 here, so exactly one mark is due.
    t.expect_single_call(kMarkDirty, kJoint);
    EXPECT_EQ(t.f.calls()[0].sp, testing::kStackTop - 40);
  }
}

TEST(FoodsPlacement, MarksTheJointUnlessIndependentOrAlreadyDirty) {
  struct Case {
    u32 flags;
    bool marks;
  };
  // Flag 0x2000000 rules out the mark even together with 0x800000, whereas 0x800000 does overrule
  // 0x40. The last value has all bits but these three set and still marks, so no other flag
  // matters.
  for (const Case c : {Case{0x0, true}, Case{0x40, false}, Case{0x800040, true}, Case{0x800000, true},
                       Case{0x2000000, false}, Case{0x2800000, false}, Case{0xFD7FFFBF, true}}) {
    SCOPED_TRACE(::testing::Message() << std::hex << c.flags);
    Foods t;
    t.f.set_u32(kJoint + 0x14, c.flags);
    t.f.cpu().regs.fpr[1] = {1.0, 0.0};
    t.call(kPlace, {}, kGObj, kPoint);
    EXPECT_EQ(t.f.calls_to(kMarkDirty).size(), c.marks ? 1u : 0u);
  }
}

TEST(FoodsPlacement, WithoutARootJointAssertsItsLine) {
  Foods t;
  t.f.set_u32(kGObj + 0x28, 0);
  t.f.cpu().regs.gpr[3] = kGObj;
  t.f.cpu().regs.gpr[4] = kPoint;
  t.f.cpu().regs.fpr[1] = {1.0, 0.0};
  // The stub for the assertion throws, so the exception proves that the port got there, and the
  // arguments are read from the recorded call.
  EXPECT_THROW(t.f.call(kPlace), std::runtime_error);
  const auto asserted = t.f.calls_to(kAssert);
  ASSERT_EQ(asserted.size(), 1u);
  EXPECT_EQ(asserted[0].arg(3), 0x804D52A0u);
  EXPECT_EQ(asserted[0].arg(4), 916u);
  // The second argument is the line number that the assertion reports, so it is part of the
  // expected behaviour.
  EXPECT_EQ(asserted[0].arg(5), 0x804D52A8u);
  EXPECT_EQ(t.f32_at(kItem + 0x54), t.f32_at(kPoint + 8));  // the item's position is set first
}

TEST(FoodsLanding, StopsTheFoodPlaysItsSoundAndRests) {
  Foods t;
  for (u32 i = 0; i < 3; ++i) t.f.set_f32(kItem + 0x40 + 4 * i, 8.0f);
  // The velocity has to be zero on all three axes before the sound is played, which can be seen
  // only from inside the call.
  t.f.stub(kSound, [](rt::Cpu& c) {
    for (u32 i = 0; i < 3; ++i) EXPECT_EQ(rt::read32(c, kItem + 0x40 + 4 * i), 0u);
  });
  t.call(kLanding, {}, kGObj);
  // The axes are cleared from z down to x, and the landing makes no other store to the item.
  EXPECT_EQ(t.stores_within(kItem, 0xFCC), (std::vector<u32>{0x48, 0x44, 0x40}));
  ASSERT_EQ(t.targets(), (std::vector<u32>{kSound, kEnterState}));
  const auto& calls = t.f.calls();
  EXPECT_EQ(calls[0].arg(3), kItem);
  EXPECT_EQ(calls[0].arg(4), 263u);
  EXPECT_EQ(calls[0].arg(5), 127u);
  EXPECT_EQ(calls[0].arg(6), 64u);
  EXPECT_EQ(calls[0].sp, testing::kStackTop - 40);
  EXPECT_EQ(calls[1].arg(3), kGObj);
  EXPECT_EQ(calls[1].arg(4), 1u);
  EXPECT_EQ(calls[1].arg(5), 2u);
}

TEST(FoodsPickUp, ShowsTheModelBelowTheRootThenHolds) {
  // Covers a full chain, a root without a child and no root at all.
  for (const auto& [root, child] : std::vector<std::pair<u32, u32>>{{kJoint, kChild}, {kJoint, 0}, {0, 0}}) {
    SCOPED_TRACE(::testing::Message() << std::hex << root << " " << child);
    Foods t;
    t.f.set_u32(kGObj + 0x28, root);
    t.f.set_u32(kJoint + 0x10, child);
    t.call(kPickedUp, {}, kGObj);
    ASSERT_EQ(t.targets(), (std::vector<u32>{kShowAll, kEnterState}));
    // Without a root the callee gets 0, although the joint's memory still holds a child.
    EXPECT_EQ(t.f.calls()[0].arg(3), root == 0 ? 0u : child);
    EXPECT_EQ(t.f.calls()[0].arg(4), 0x10u);
    EXPECT_EQ(t.f.calls()[0].sp, testing::kStackTop - 24);
    EXPECT_EQ(t.f.calls()[1].arg(3), kGObj);
    EXPECT_EQ(t.f.calls()[1].arg(4), 2u);
    EXPECT_EQ(t.f.calls()[1].arg(5), 2u);
  }
}

TEST(FoodsCallbacks, OneCallEach) {
  // In this table a callee of 0 means that the function makes no call and no store. An r5 of 0
  // means that the argument is not checked, and `result` tells whether the function has a return
  // value to test.
  struct Case {
    u32 fn, callee, r4, r5;
    bool result;
  };
  for (const Case c : {
           Case{kFall, kEnterState, 0, 2, false},
           Case{0x8028FC84, 0, 0, 0, true},
           Case{0x8028FCBC, kLandingStep, kLanding, 0, true},
           Case{0x8028FD44, 0, 0, 0, true},
           Case{0x8028FD4C, 0, 0, 0, false},
           Case{0x8028FD50, kGroundStep, kFall, 0, true},
           Case{0x8028FDD8, 0, 0, 0, true},
           Case{0x8028FDE0, 0, 0, 0, false},
           Case{0x8028FDE4, kEnterState, 3, 6, false},
           Case{0x8028FE0C, 0, 0, 0, true},
           Case{0x8028FE44, kLandingStep, kLanding, 0, true},
           Case{0x8028FE70, kDropRefs, kDeparting, 0, false},
       }) {
    SCOPED_TRACE(::testing::Message() << std::hex << c.fn);
    Foods t;
    // The two steps answer 0x77 so that the zero expected from their callers proves that this
    // answer is not passed on.
    t.answer(kLandingStep, 0x77);
    t.answer(kGroundStep, 0x77);
    const u32 r3 = t.call(c.fn, {}, kGObj, kDeparting);
    if (c.callee == 0) {
      EXPECT_TRUE(t.f.calls().empty());
      EXPECT_TRUE(t.log.empty());
    } else {
      ASSERT_EQ(t.f.calls().size(), 1u);
      EXPECT_EQ(t.f.calls()[0].target, c.callee);
      EXPECT_EQ(t.f.calls()[0].arg(3), kGObj);
      EXPECT_EQ(t.f.calls()[0].arg(4), c.r4);
      if (c.r5 != 0) {
        EXPECT_EQ(t.f.calls()[0].arg(5), c.r5);
      }
      // Each callback that makes a call does so from a frame of just 8 bytes.
      EXPECT_EQ(t.f.calls()[0].sp, testing::kStackTop - 8);
    }
    // Callbacks without a result leave r3 undefined, so it is compared only for the others.
    if (c.result) {
      EXPECT_EQ(r3, 0u);
    }
  }
}

}  // namespace
}  // namespace item_foods_placement_test
}  // namespace korv::game::item_foods_placement_test
