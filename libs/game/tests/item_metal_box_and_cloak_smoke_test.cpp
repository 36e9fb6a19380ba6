// The metal box and the cloaking item on the port fixture: the box's spawned
// flag and its damage reaction (a fighter turned to metal and counted, or the
// taker forgotten), the landing that stops either dead, and their one-call
// callbacks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/records/item.h"
#include "game/testing/port_fixture.h"
#include "item_kind_smoke.h"
#include "item_smoke.h"
#include "rt/access.h"

namespace korv::game::item_metal_box_and_cloak_smoke_test {
namespace item_metal_box_and_cloak_smoke_test {
namespace {

namespace it = item;
using item_kind_smoke::kIncomingR4;
using item_kind_smoke::kNoCallee;
using item_kind_smoke::OneCall;

// The landing test compares store texts with absolute addresses, where 80610048 is kItem + 0x48,
// so moving kItem means changing those strings too.
constexpr u32 kGObj = 0x80600000, kItem = 0x80610000, kRoot = 0x80620000;
constexpr u32 kKindData = 0x80630000, kAttrs = 0x80640000, kCommon = 0x80641000;
constexpr u32 kTaker = 0x80690000;

constexpr u32 kEnterState = 0x80268E5C, kOnFloor = 0x8026B390, kGroundStep = 0x8026D62C;
constexpr u32 kFlightStep = 0x8026E15C, kBothStep = 0x8026E8C4, kFloorTest = 0x8026DA08;
constexpr u32 kTakeOwner = 0x8027236C, kSlope = 0x80276CB8, kGravity = 0x80272860, kDropRefs = 0x8026B894;
constexpr u32 kApplyMetal = 0x800871A8, kIsSub = 0x800874BC, kSlot = 0x80086BE0, kCount = 0x8003E17C;

// The metal box's functions, then the cloaking item's.
constexpr u32 kBoxSpawned = 0x802953C8, kBoxRest = 0x802953FC, kBoxFall = 0x80295498;
constexpr u32 kBoxDamaged = 0x802955E0;
constexpr u32 kCloakRest = 0x80295C68, kCloakFall = 0x80295D04;

// Shared set-up for both items: the units run their own code, while the functions they call are
// stubs that record arguments. The taker and on_floor members feed two of those stubs and are read
// at call time, so a test can change them between runs.
struct MetalBoxAndCloakSmoke : ::testing::Test {
  MetalBoxAndCloakSmoke() {
    f.register_unit("vantor/it/kinds/itmetalb");
    f.register_unit("vantor/it/kinds/itspycloak");
    item_smoke::set_up_item(f, kGObj, kItem, kRoot, kKindData, kAttrs);
    // Set after set_up_item, so the attributes pointer ends up at kCommon whatever the helper
    // stored there.
    f.set_u32(kItem + it::attrs, kCommon);
    // 0.125 and 2.5 are exact in binary, so the gravity test can compare the doubles for equality.
    f.set_f32(kCommon + 0x10, 0.125f);
    f.set_f32(kCommon + 0x14, 2.5f);
    f.stub(kTakeOwner, [this](rt::Cpu& c) { c.regs.gpr[3] = taker; });
    f.stub(kIsSub, [](rt::Cpu& c) { c.regs.gpr[3] = 1; });
    // The slot query leaves bits above the byte it returns.
    f.stub(kSlot, [](rt::Cpu& c) { c.regs.gpr[3] = 0xABCDEF03; });
    f.stub(kFloorTest, [this](rt::Cpu& c) { c.regs.gpr[3] = on_floor; });
    // kCloakRest is stubbed although it belongs to a unit under test, because the tests here only
    // look for its address as an argument. kBoxRest is left out of the list, since the landing
    // test runs it.
    for (const u32 s : {kEnterState, kOnFloor, kGroundStep, kFlightStep, kBothStep, kSlope, kGravity, kDropRefs,
                        kApplyMetal, kCount, kCloakRest})
      f.stub(s);
  }
  // Runs a function with the item's object and returns what it leaves in r3.
  u32 run(u32 function) { return item_smoke::run(f, function, kGObj); }
  testing::PortFixture f;
  u32 taker = kTaker;
  u32 on_floor = 0;
};

TEST_F(MetalBoxAndCloakSmoke, BoxSpawnedClearsItsFlagAndFalls) {
  f.set_u8(kItem + 0xDCE, 0xFF);
  run(kBoxSpawned);
  // Starting from 0xFF shows that only bit 0x01 is cleared and the other seven bits are kept.
  EXPECT_EQ(rt::read8(f.cpu(), kItem + 0xDCE), 0xFEu);
  EXPECT_EQ(f.calls_to(kEnterState).at(0).arg(4), 1u);
}

TEST_F(MetalBoxAndCloakSmoke, BoxTurnsAFighterThatBreaksItToMetalWhileArmed) {
  struct Case {
    u32 taker;
    u16 classifier;
    u8 flags;
    bool metal, forgets;
  };
  // Metal needs both classifier 4 and flag 0x02; 0xFD has every bit except that one. A taker that
  // fails either test is forgotten, but when there is no taker at all the field is left as it was.
  for (const Case c : {Case{kTaker, 4, 0x02, true, false}, Case{kTaker, 4, 0xFD, false, true},
                       Case{kTaker, 3, 0x02, false, true}, Case{0, 0, 0x02, false, false}}) {
    f.clear_calls();
    taker = c.taker;
    f.set_u16(kTaker, c.classifier);
    f.set_u8(kItem + 0xDCF, c.flags);
    // A recognisable value, so that a field left alone can be told from one that was set to 0.
    f.set_u32(kItem + it::owner_candidate, 0x12345678);
    // The result is 1 in all four cases, whatever happened to the taker.
    EXPECT_EQ(run(kBoxDamaged), 1u);
    EXPECT_EQ(rt::read32(f.cpu(), kItem + it::owner_candidate), c.forgets ? 0u : 0x12345678u);
    if (c.metal) {
      EXPECT_EQ(item_smoke::call_targets(f), (std::vector<u32>{kTakeOwner, kApplyMetal, kIsSub, kSlot, kCount}));
      EXPECT_EQ(f.calls_to(kApplyMetal)[0].arg(3), kTaker);
      EXPECT_EQ(f.calls_to(kApplyMetal)[0].arg(4), kGObj);
      const auto count = f.calls_to(kCount)[0];
      // The slot stub answers 0xABCDEF03, so a count of 3 shows that the upper bits were dropped
      // before the call.
      EXPECT_EQ(count.arg(3), 3u);
      EXPECT_EQ(count.arg(4), 1u);
      EXPECT_EQ(count.arg(5), kGObj);
    } else {
      EXPECT_EQ(item_smoke::call_targets(f), std::vector<u32>{kTakeOwner});
    }
  }
}

TEST_F(MetalBoxAndCloakSmoke, BoxLandingStopsItDeadBeforeAnyCall) {
  f.cpu().regs.gpr[3] = kGObj;
  const std::vector<std::string> stores = testing::store_texts(f.call(kBoxRest));
  // The first store is left out of the comparison. The rest must be exactly three zero words, from
  // the highest address down.
  EXPECT_EQ(std::vector<std::string>(stores.begin() + 1, stores.end()),
            (std::vector<std::string>{"80610048: 00000000", "80610044: 00000000", "80610040: 00000000"}));
  EXPECT_EQ(item_smoke::call_targets(f), (std::vector<u32>{kOnFloor, kEnterState}));
  // Landing enters state 0, with 2 as the argument after it.
  EXPECT_EQ(f.calls_to(kEnterState)[0].arg(4), 0u);
  EXPECT_EQ(f.calls_to(kEnterState)[0].arg(5), 2u);
}

TEST_F(MetalBoxAndCloakSmoke, GroundedStepsTurnTheModelToTheSlope) {
  // Each function is paired with its unit's fall entry, which it must hand to the ground step as
  // the callback in r4.
  for (const auto& [coll, fall] : {std::pair{0x80295458u, kBoxFall}, std::pair{0x80295CC4u, kCloakFall}}) {
    f.clear_calls();
    EXPECT_EQ(run(coll), 0u);
    EXPECT_EQ(item_smoke::call_targets(f), (std::vector<u32>{kGroundStep, kSlope}));
    EXPECT_EQ(f.calls()[0].arg(4), fall);
  }
}

TEST_F(MetalBoxAndCloakSmoke, StateThreeReportsTheFloorTest) {
  for (const u32 coll : {0x802955ACu, 0x80295E18u}) {
    // A floor answer of 2 must come back as 1, so passing the callee's value straight through
    // would fail.
    for (const u32 floor : {0u, 2u}) {
      on_floor = floor;
      item_kind_smoke::expect_one_call(f, kGObj, {coll, kFloorTest, {}, floor != 0 ? 1u : 0u});
    }
  }
}

TEST_F(MetalBoxAndCloakSmoke, FallingPhysicsHandsOnTheCommonGravity) {
  // Two falling functions from each unit, which must all read the pair at +0x10 and +0x14 of the
  // common attributes and pass it in that order.
  for (const u32 phys : {0x802954C8u, 0x8029557Cu, 0x80295D34u, 0x80295DE8u}) {
    f.clear_calls();
    run(phys);
    const auto gravity = f.calls_to(kGravity).at(0);
    EXPECT_EQ(gravity.arg(3), kGObj);
    EXPECT_EQ(gravity.farg(1), 0.125);
    EXPECT_EQ(gravity.farg(2), 2.5);
  }
}

TEST_F(MetalBoxAndCloakSmoke, OneCallCallbacks) {
  // A row gives the function, its callee, the expected arguments from r4 on and the result; rows
  // with no fourth entry belong to functions whose result does not matter. kIncomingR4 stands for
  // the caller's own r4 handed on unchanged.
  for (const OneCall& c : std::vector<OneCall>{
           {0x8029544C, kNoCallee, {}, 0},
           {0x80295454, kNoCallee},
           {kBoxFall, kEnterState, {1, 2}},
           {0x802954C0, kNoCallee, {}, 0},
           {0x802954F8, kFlightStep, {kBoxRest}, 0},
           {0x80295524, kEnterState, {2, 2}},
           {0x8029554C, kNoCallee, {}, 0},
           {0x80295684, kEnterState, {4, 2}},
           {0x802956AC, kNoCallee, {}, 0},
           {0x802956B4, kNoCallee},
           {0x802956B8, kBothStep, {kBoxRest, kBoxFall}, 0},
           {0x802956EC, kDropRefs, {kIncomingR4}},
           {0x80295C48, kEnterState, {1, 2}},  // through the fall entry
           {0x80295CB8, kNoCallee, {}, 0},
           {0x80295CC0, kNoCallee},
           {kCloakFall, kEnterState, {1, 2}},
           {0x80295D2C, kNoCallee, {}, 0},
           {0x80295D64, kFlightStep, {kCloakRest}, 0},
           {0x80295D90, kEnterState, {2, 2}},
           {0x80295DB8, kNoCallee, {}, 0},
           {0x80295E4C, kEnterState, {4, 2}},
           {0x80295E74, kNoCallee, {}, 0},
           {0x80295E7C, kNoCallee},
           {0x80295E80, kBothStep, {kCloakRest, kCloakFall}, 0},
           {0x80295EB4, kDropRefs, {kIncomingR4}},
       })
    item_kind_smoke::expect_one_call(f, kGObj, c);
}

}  // namespace
}  // namespace item_metal_box_and_cloak_smoke_test
}  // namespace korv::game::item_metal_box_and_cloak_smoke_test
