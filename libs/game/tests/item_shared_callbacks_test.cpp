// The item callbacks many kinds share, on the port fixture: the service each
// calls with the registers it hands on, its result, the frame it opens, and
// the thrown-hit routine's state test.
#include <gtest/gtest.h>

#include <bit>

#include "game/records/item.h"
#include "game/shared/item_shared_callbacks.h"
#include "game/testing/port_fixture.h"
#include "item_smoke.h"
#include "rt/access.h"
#include "rt/fn_table.h"

namespace korv::game::item_shared_callbacks_test {
namespace item_shared_callbacks_test {
namespace {

// Runs shared item callbacks by guest address with their services stubbed, and checks which
// service is called, with what registers and frame, and what ends up in r3. The stubs leave marked
// values in r3, so a result can be told apart as the service's answer, its leftover or a 0 the
// callback wrote itself. run() passes the object in r3 and a second object in r4, and plant()
// comes before it for the address under test.
constexpr u32 kGObj = 0x80600000;
constexpr u32 kItem = 0x80610000;
constexpr u32 kAttrs = 0x80640000;
constexpr u32 kCommon = 0x80630000;
constexpr u32 kDeparting = 0x80650000;

constexpr u32 kEnterState = 0x80268E5C;
constexpr u32 kDropReferences = 0x8026B894;
constexpr u32 kFall = 0x80272860;
constexpr u32 kBounceOffVictim = 0x80272DB0;
constexpr u32 kReverseFlight = 0x80273030;
constexpr u32 kBounceOffShield = 0x80273078;
constexpr u32 kSpin = 0x80274658;

struct ItemSharedCallbacks : ::testing::Test {
  ItemSharedCallbacks() {
    f.set_u32(kGObj + 0x2C, kItem);
    f.set_u32(kItem + item::gobj, kGObj);
    f.set_u32(kItem + item::attrs, kAttrs);
    f.set_u32(0x804D6D28, kCommon);
    // 0x5A5A stands for a register the service has spoiled: a callback that must give 0 has to
    // write it after the call.
    for (const u32 callee : {kEnterState, kDropReferences, kFall, kBounceOffVictim, kSpin})
      f.stub(callee, [](rt::Cpu& c) { c.regs.gpr[3] = 0x5A5A; });
    // The services that give the callback's result answer a value of their own.
    f.stub(kReverseFlight, [](rt::Cpu& c) { c.regs.gpr[3] = 7; });
    f.stub(kBounceOffShield, [](rt::Cpu& c) { c.regs.gpr[3] = 9; });
  }
  u32 run(u32 function) {
    f.cpu().regs.gpr[3] = kGObj;
    f.cpu().regs.gpr[4] = kDeparting;
    f.call(function);
    return f.cpu().regs.gpr[3];
  }
  testing::PortFixture f;
};

TEST_F(ItemSharedCallbacks, EachRoutineCallsItsServiceWithTheItemAndGivesItsResult) {
  f.register_unit("vantor/it/kinds/itplimmo");
  f.register_unit("vantor/it/kinds/itheart");
  struct Case {
    const char* name;
    u32 function;
    u32 service;
    u32 result;  // 0 where the callback has none of its own to give
  };
  // The 0x5A5A rows end with r3 as the service left it, while the 0 rows overwrite it; 7 and 9
  // tell the two answering services apart.
  const Case cases[] = {
      {"reflected", 0x80283A3C, kReverseFlight, 7},     {"clanked", 0x80283A5C, kBounceOffVictim, 0},
      {"hit shield", 0x80283A80, kBounceOffVictim, 0},  {"shield bounced", 0x80283AA4, kBounceOffShield, 9},
      {"departing object", 0x80283AC4, kDropReferences, 0x5A5A}, {"entered air", 0x8028412C, kEnterState, 0x5A5A},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    f.clear_calls();
    item_smoke::plant(f, c.function, {c.service});
    const u32 result = run(c.function);
    ASSERT_EQ(f.calls().size(), 1u);
    const testing::StubCall& call = f.calls()[0];
    EXPECT_EQ(call.target, c.service);
    EXPECT_EQ(call.arg(3), kGObj);
    // The return address is one instruction word past the function's start and the frame is 8
    // bytes; r1 must be back at the top afterwards.
    EXPECT_EQ(call.lr, c.function + 4);
    EXPECT_EQ(call.sp, testing::kStackTop - 8);
    EXPECT_EQ(result, c.result);
    EXPECT_EQ(f.cpu().regs.gpr[1], testing::kStackTop);
    if (c.service == kEnterState) {
      EXPECT_EQ(call.arg(4), 4u);  // the state
      EXPECT_EQ(call.arg(5), 2u);  // its option bits
    }
    if (c.service == kDropReferences) {
      EXPECT_EQ(call.arg(4), kDeparting);
    }
  }
}

TEST_F(ItemSharedCallbacks, ThrownHitBouncesOnlyInTheFlyingStateAndAlwaysGivesZero) {
  constexpr u32 kBatDmgDealt = 0x80284C78;
  rt::register_fn(f.cpu(), kBatDmgDealt, item_shared::thrown_hit, rt::return_kind::r3);
  item_smoke::plant(f, kBatDmgDealt, {kBounceOffVictim});
  // 259 is 0x103, whose low byte is 3, so it catches a comparison made on a byte; 2 and 4 catch a
  // range test, and -1 is the word 0xFFFFFFFF.
  for (const i32 state : {-1, 0, 2, 3, 4, 259}) {
    SCOPED_TRACE(state);
    f.clear_calls();
    f.set_u32(kItem + item::state, u32(state));
    EXPECT_EQ(run(kBatDmgDealt), 0u);
    EXPECT_EQ(f.calls_to(kBounceOffVictim).size(), state == 3 ? 1u : 0u);
  }
}

TEST_F(ItemSharedCallbacks, FlightPhysicsHandsOnGravityLimitAndSpinFactorAsTheyStand) {
  constexpr u32 kVarluntFlight = 0x802921E0;
  f.register_unit("vantor/it/kinds/itvarlunt");
  item_smoke::plant(f, kVarluntFlight, {kFall, kSpin});
  f.set_u32(kAttrs + item_attrs::gravity, 0x80000000u);  // -0: passed on, not tidied
  f.set_f32(kAttrs + item_attrs::fall_speed_limit, 2.75f);
  f.set_u32(kCommon + item_common_data::spin_factor, 0x3DCCCCCDu);
  run(kVarluntFlight);
  ASSERT_EQ(f.calls().size(), 2u);
  const testing::StubCall& fall = f.calls()[0];
  const testing::StubCall& spin = f.calls()[1];
  EXPECT_EQ(fall.target, kFall);
  EXPECT_EQ(fall.arg(3), kGObj);
  // -0.0 equals 0.0 in an ordinary comparison, so the bits are compared to keep the sign under
  // test.
  EXPECT_EQ(std::bit_cast<u64>(fall.farg(1)), std::bit_cast<u64>(-0.0));
  EXPECT_EQ(fall.farg(2), 2.75);
  EXPECT_EQ(fall.sp, testing::kStackTop - 24);
  EXPECT_EQ(spin.target, kSpin);
  EXPECT_EQ(spin.arg(3), kGObj);
  // The single widens exactly to a double that is not the double 0.1, so the expected value is
  // made from the same bits.
  EXPECT_EQ(spin.farg(1), f64(std::bit_cast<f32>(0x3DCCCCCDu)));
  EXPECT_EQ(spin.lr, kVarluntFlight + 8);
}

}  // namespace
}  // namespace item_shared_callbacks_test
}  // namespace korv::game::item_shared_callbacks_test
