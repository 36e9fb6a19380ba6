// The harisen's ports on the port fixture: its scale, the swing entries and
// their animation rate, the drop and the dropped harisen's floor contact, the
// hit reactions by state and the small state callbacks.
#include <gtest/gtest.h>

#include <bit>
#include <tuple>

#include "game/records/item.h"
#include "game/testing/port_fixture.h"
#include "rt/access.h"

namespace korv::game::item_harisen_smoke_test {
namespace item_harisen_smoke_test {
namespace {

// Calls the ported harisen routines by address and checks what they store in the item and which
// outside routines they call. The fixture lays out a small graph in guest memory: the object
// points to its root joint and its item, and the item to its kind data and common attributes.
// run() passes the object in r3 and returns what r3 holds afterwards. Recorded calls pile up until
// clear_calls(), so loops clear them before each routine.
constexpr u32 kGObj = 0x80600000;
constexpr u32 kItem = 0x80610000;
constexpr u32 kKindData = 0x80620000;
constexpr u32 kAttrs = 0x80630000;
constexpr u32 kCommonAttrs = 0x80631000;
constexpr u32 kCommon = 0x80632000;
constexpr u32 kRoot = 0x80640000;

constexpr u32 kJointScale = 0x8026849C, kEnterState = 0x80268E5C, kOnFloor = 0x8026B390;
constexpr u32 kGroundStep = 0x8026D62C, kAirContact = 0x8026DF34, kBounceStep = 0x8026E15C;
constexpr u32 kSlideStep = 0x8026E8C4, kGravity = 0x80272860, kBounceOffVictim = 0x80272DB0;
constexpr u32 kScaleJoint = 0x80272F7C, kReflect = 0x80273030, kBounceOffShield = 0x80273078;
constexpr u32 kSpinRate = 0x80274658, kForget = 0x8026B894;

constexpr u32 kRest = 0x8029287C, kFall = 0x8029290C;

struct HarisenSmoke : ::testing::Test {
  HarisenSmoke() {
    f.register_unit("vantor/it/kinds/itharisen");
    f.set_u32(kGObj + 0x28, kRoot);
    f.set_u32(kGObj + 0x2C, kItem);
    f.set_u32(kItem + item::item_data, kKindData);
    f.set_u32(kItem + item::attrs, kCommonAttrs);
    f.set_u32(kKindData + 4, kAttrs);
    f.set_u32(0x804D6D28, kCommon);
    // These values are exact in binary, so the products and copies below can be compared for
    // equality without a tolerance.
    f.set_f32(kCommonAttrs + 0x10, 0.25f);
    f.set_f32(kCommonAttrs + 0x14, 3.5f);
    f.set_f32(kCommonAttrs + 0x60, 1.25f);
    f.set_f32(kCommon + 0x68, 0.75f);
    f.set_f32(kAttrs + 0x00, 3.0f);
    // kAirContact is left out of this list: the one test that reaches it installs a stub with an
    // answer of its own.
    for (const u32 s : {kJointScale, kEnterState, kOnFloor, kGroundStep, kBounceStep, kSlideStep, kGravity,
                        kBounceOffVictim, kScaleJoint, kReflect, kBounceOffShield, kSpinRate, kForget})
      f.stub(s);
  }
  // r3 holds both the first argument and the result, so the return value means something only for
  // routines that produce one.
  u32 run(u32 function) {
    f.cpu().regs.gpr[3] = kGObj;
    f.call(function);
    return f.cpu().regs.gpr[3];
  }
  f32 single(u32 addr) { return std::bit_cast<f32>(rt::read32(f.cpu(), addr)); }
  // Needs exactly one state change since the last clear_calls(). The ASSERT guards the indexing
  // below, but it leaves only this helper, so the calling test goes on after a failure.
  void expect_state(u32 state, u32 options) {
    const auto calls = f.calls_to(kEnterState);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].arg(3), kGObj);
    EXPECT_EQ(calls[0].arg(4), state);
    EXPECT_EQ(calls[0].arg(5), options);
  }
  testing::PortFixture f;
};

TEST_F(HarisenSmoke, ScaleFromTheSizeFactorAndBackToNormal) {
  run(0x802927E8);
  // 3.0 from the kind's attributes times the normal scale 1.25. The same product goes to the joint
  // in f1.
  EXPECT_EQ(single(kItem + 0x38), 3.75f);
  const auto scale = f.calls_to(kScaleJoint).at(0);
  EXPECT_EQ(scale.arg(3), kRoot);
  EXPECT_EQ(scale.farg(1), 3.75);
  run(0x8029282C);
  EXPECT_EQ(single(kItem + 0x38), 1.25f);
  EXPECT_EQ(f.calls_to(kJointScale).at(0).arg(3), kGObj);
}

TEST_F(HarisenSmoke, SwingEntriesTakeTheRateExceptTheLast) {
  // The first three entries store the rate they get in f1. The last one gets the same 0.5 and
  // still has to store 1.0.
  for (const auto& [entry, state, rate] : {std::tuple{0x80292998u, 3u, 0.5f}, std::tuple{0x802929C8u, 4u, 0.5f},
                                           std::tuple{0x802929F8u, 5u, 0.5f}, std::tuple{0x80292A28u, 6u, 1.0f}}) {
    f.clear_calls();
    // Loaded anew on each pass, since f1 is a volatile register that a call may change.
    f.cpu().regs.fpr[1] = {0.5, 0.5};
    run(entry);
    EXPECT_EQ(single(kItem + 0x5D0), rate);
    expect_state(state, 2);
  }
}

TEST_F(HarisenSmoke, DropRestoresRateAndScaleAndTheFloorContactEndsIt) {
  // A rate other than 1.0, so the check after the drop can pass only if the routine wrote the
  // field.
  f.set_f32(kItem + 0x5D0, 0.5f);
  run(0x80292A90);
  EXPECT_EQ(single(kItem + 0x5D0), 1.0f);
  EXPECT_EQ(single(kItem + 0x38), 1.25f);
  expect_state(8, 6);

  // Answers 1 for the rest of the test. With no uses left that answer becomes the result; with 2
  // left the result is 0 and this stub is not reached.
  f.stub(kAirContact, [](rt::Cpu& c) { c.regs.gpr[3] = 1; });
  f.set_u32(kItem + item::uses_left, 0);
  EXPECT_EQ(run(0x80292AE8), 1u);
  f.set_u32(kItem + item::uses_left, 2);
  // Without this the contact call of the first run would still be listed and the emptiness check
  // below would fail.
  f.clear_calls();
  EXPECT_EQ(run(0x80292AE8), 0u);
  EXPECT_EQ(f.calls_to(kBounceStep).at(0).arg(4), kRest);
  EXPECT_TRUE(f.calls_to(kAirContact).empty());
}

TEST_F(HarisenSmoke, HitsDampTheFlightOnlyAfterAThrowOrADrop) {
  for (const u32 hit : {0x80292BCCu, 0x80292C70u, 0x80292CCCu}) {
    for (const u32 state : {2u, 6u, 7u, 8u, 9u}) {
      f.clear_calls();
      f.set_u32(kItem + item::state, state);
      EXPECT_EQ(run(hit), 0u);
      // The condition binds before the ?:, so one call is expected in states 7 and 8 and none in
      // the others.
      EXPECT_EQ(f.calls_to(kBounceOffVictim).size(), state == 7 || state == 8 ? 1u : 0u) << state;
    }
  }
}

TEST_F(HarisenSmoke, SmallStateCallbacks) {
  run(kRest);
  // The first recorded call, which fixes the order: this step comes before the state change.
  EXPECT_EQ(f.calls().at(0).target, kOnFloor);
  expect_state(0, 2);
  f.clear_calls();
  run(0x80292B54);
  EXPECT_EQ(f.calls_to(kGravity).at(0).farg(2), 3.5);
  EXPECT_EQ(f.calls_to(kSpinRate).at(0).farg(1), 0.75);
  f.clear_calls();
  run(0x8029293C);
  EXPECT_EQ(f.calls_to(kGravity).at(0).farg(1), 0.25);

  // The third value is the expected r4, a routine address in most rows: kFall goes to the ground
  // step, kRest to the bounce and slide steps. Zero means r4 is not checked.
  for (const auto& [addr, callee, r4] :
       {std::tuple{0x802928E0u, kGroundStep, kFall}, std::tuple{0x8029296Cu, kBounceStep, kRest},
        std::tuple{0x80292BA0u, kBounceStep, kRest}, std::tuple{0x80292C3Cu, kSlideStep, kRest},
        std::tuple{0x80292CACu, kReflect, 0u}, std::tuple{0x80292D08u, kBounceOffShield, 0u},
        std::tuple{0x80292D28u, kForget, kRoot}}) {
    f.clear_calls();
    // The last row passes its incoming r4 on, so it has to be set before each run; kRoot serves as
    // a recognisable value.
    f.cpu().regs.gpr[4] = kRoot;
    run(addr);
    const auto call = f.calls_to(callee).at(0);
    EXPECT_EQ(call.arg(3), kGObj);
    if (r4 != 0) {
      EXPECT_EQ(call.arg(4), r4) << std::hex << addr;
    }
  }
  // Callbacks that must not call out at all; what they leave in r3 is not looked at here.
  for (const u32 addr : {0x802928D4u, 0x802928DCu, 0x80292934u, 0x80292A84u, 0x80292A8Cu, 0x80292C30u, 0x80292C38u}) {
    f.clear_calls();
    f.cpu().regs.gpr[3] = kGObj;
    f.call(addr);
    EXPECT_TRUE(f.calls().empty()) << std::hex << addr;
  }
  // 0x8029285C and kFall both end in state 1. The options are 6 for state 7, as for the drop's
  // state 8, and 2 in the other rows.
  for (const auto& [addr, state, options] :
       {std::tuple{0x8029285Cu, 1u, 2u}, std::tuple{kFall, 1u, 2u}, std::tuple{0x80292A5Cu, 2u, 2u},
        std::tuple{0x80292B2Cu, 7u, 6u}, std::tuple{0x80292C08u, 9u, 2u}}) {
    f.clear_calls();
    run(addr);
    expect_state(state, options);
  }
}

}  // namespace
}  // namespace item_harisen_smoke_test
}  // namespace korv::game::item_harisen_smoke_test
