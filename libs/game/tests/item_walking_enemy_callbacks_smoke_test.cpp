// The callbacks that the walking enemies and their shells share with other
// kinds, at each guest address this wave's units register them under, and
// the two gravity forms at a guest address of each: the services each calls
// in order, with which arguments, from which frame, and its result.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "game/records/item.h"
#include "game/shared/walking_enemy_callbacks.h"
#include "game/testing/port_fixture.h"
#include "item_smoke.h"
#include "rt/access.h"
#include "rt/fn_lookup.h"
#include "rt/fn_table.h"

namespace korv::game::item_walking_enemy_callbacks_smoke_test {
namespace item_walking_enemy_callbacks_smoke_test {
namespace {

// Calls the shared callbacks by guest address, with stubs in place of the services, and checks
// what the stubs recorded: targets, arguments, stack pointer and return address. Most addresses
// come from the units the fixture registers; a test whose function has no registered address adds
// one itself before the call. Gravity calls no service, so its test reads the vertical speed
// instead.
constexpr u32 kGObj = 0x80600000;
constexpr u32 kItem = 0x80610000;
constexpr u32 kCommon = 0x80640000;

constexpr u32 kEnterState = 0x80268E5C;
constexpr u32 kDestroy = 0x8026A8EC;
constexpr u32 kClearJointFlags = 0x80272940;
constexpr u32 kAnimationRuns = 0x80272C6C;
constexpr u32 kVanishEffect = 0x8027327C;
constexpr u32 kNotGrabbable = 0x80274C88;
constexpr u32 kReleaseSlot = 0x8027CE44;
constexpr u32 kGeneratorRelease = 0x801CACB8;

struct WalkingEnemyCallbacks : ::testing::Test {
  WalkingEnemyCallbacks() {
    for (const char* unit : {"vantor/it/kinds/itgshell", "vantor/it/kinds/itzgshell", "vantor/it/ityelk"})
      f.register_unit(unit);
    f.set_u32(kGObj + 0x2C, kItem);
    f.set_u32(kItem + item::gobj, kGObj);
    f.set_u32(kItem + item::attrs, kCommon);
    // The stubs leave 0x5A5A in r3, so a callback that should return 0 has to set it itself and
    // cannot pass on what its last call left there.
    for (const u32 callee : {kEnterState, kDestroy, kClearJointFlags, kVanishEffect, kNotGrabbable, kGeneratorRelease})
      f.stub(callee, [](rt::Cpu& c) { c.regs.gpr[3] = 0x5A5A; });
    // Reads the member at the time of the call, so a test can change the answer between runs
    // without a new stub.
    f.stub(kAnimationRuns, [this](rt::Cpu& c) { c.regs.gpr[3] = animation_runs; });
  }
  // The callees are planted in call order, and the return address of each follows from its place:
  // the second one returns to offset 8 from the function's start. Old calls are cleared so that
  // indexes into calls() count from this run.
  u32 run(u32 function, std::initializer_list<u32> callees) {
    item_smoke::plant(f, function, callees);
    f.clear_calls();
    return item_smoke::run(f, function, kGObj);
  }
  testing::PortFixture f;
  u32 animation_runs = 0;
};

TEST_F(WalkingEnemyCallbacks, EnterState1ChangesStateThenFreesTheGrab) {
  for (const u32 function : {0x8028C018u, 0x802DE320u}) {
    SCOPED_TRACE(::testing::Message() << std::hex << function);
    run(function, {kEnterState, kNotGrabbable});
    EXPECT_EQ(testing::call_texts(f),
              (std::vector<std::string>{"80268E5C(80600000, 00000001, 00000002)", "80274C88(80600000)"}));
    // The stack pointer seen by the callee shows the caller's frame: 24 bytes below the top of the
    // stack.
    EXPECT_EQ(f.calls()[0].sp, testing::kStackTop - 24);
    EXPECT_EQ(testing::return_offsets(f, function, kNotGrabbable), std::vector<u32>{8});
  }
}

TEST_F(WalkingEnemyCallbacks, ShellDamageDealtClearsTheJointFlagsAndReturnsZero) {
  for (const u32 function : {0x8028CCA8u, 0x802DFC34u}) {
    SCOPED_TRACE(::testing::Message() << std::hex << function);
    EXPECT_EQ(run(function, {kClearJointFlags}), 0u);
    EXPECT_EQ(item_smoke::call_targets(f), std::vector<u32>{kClearJointFlags});
    EXPECT_EQ(f.calls()[0].sp, testing::kStackTop - 8);
  }
}

// The first address is kReleaseSlot, which the fixture leaves without a stub because a stub there
// would take the place of the port under test.
TEST_F(WalkingEnemyCallbacks, ReleaseGeneratorSlotHandsTheItemToTheGenerator) {
  for (const u32 function : {0x8027CE44u, 0x802DFEF4u}) {
    SCOPED_TRACE(::testing::Message() << std::hex << function);
    run(function, {kGeneratorRelease});
    EXPECT_EQ(testing::call_texts(f), std::vector<std::string>{"801CACB8(80600000)"});
    EXPECT_EQ(f.calls()[0].sp, testing::kStackTop - 8);
  }
}

TEST_F(WalkingEnemyCallbacks, EnterState10OnlyOnceTheAnimationHasEnded) {
  constexpr u32 kFunction = 0x80700000;  // no unit of this wave's share registers one yet
  rt::register_fn(f.cpu(), kFunction, walking_enemy::enter_state_10_at_animation_end, rt::return_kind::r3);
  for (const u32 runs : {0u, 1u}) {
    // Zero means that the animation has ended, the one answer here that leads to the state change;
    // the callback returns 0 either way.
    animation_runs = runs;
    EXPECT_EQ(run(kFunction, {kAnimationRuns, kEnterState}), 0u);
    if (runs == 0)
      EXPECT_EQ(testing::call_texts(f),
                (std::vector<std::string>{"80272C6C(80600000)", "80268E5C(80600000, 0000000A, 00000002)"}));
    else
      EXPECT_EQ(item_smoke::call_targets(f), std::vector<u32>{kAnimationRuns});
  }
}

TEST_F(WalkingEnemyCallbacks, VanishCriesReleasesTheSlotAndDestroys) {
  constexpr u32 kFunction = 0x80700100;
  rt::register_fn(f.cpu(), kFunction, walking_enemy::vanish, rt::return_kind::none);
  // The fixture stubs the other two services but not this one. With a stub here the call is
  // recorded at the release itself, not at the generator behind it.
  f.stub(kReleaseSlot);
  run(kFunction, {kVanishEffect, kReleaseSlot, kDestroy});
  EXPECT_EQ(testing::call_texts(f), (std::vector<std::string>{"8027327C(80600000, 00000444, 00000013)",
                                                              "8027CE44(80600000)", "8026A8EC(80600000)"}));
  EXPECT_EQ(f.calls()[0].sp, testing::kStackTop - 32);
}

TEST_F(WalkingEnemyCallbacks, GravityTakesTheCommonGravityOffTheVerticalSpeed) {
  constexpr u32 kGravityWhileAirborne = 0x802DCD9C;  // itZunkle's: its unit is not registered here
  constexpr u32 kGravity = 0x802DFB90;               // itzgshell's
  rt::register_fn(f.cpu(), kGravityWhileAirborne, walking_enemy::gravity_while_airborne, rt::return_kind::none);
  ASSERT_EQ(rt::lookup_fn(f.cpu(), kGravity)->host, walking_enemy::gravity);
  f.set_f32(kCommon + item_attrs::gravity, 0.25f);
  // 0x80000001 has its low bit set but is not 1, so it tells a comparison of the whole word from a
  // test of one bit.
  for (const u32 mode : {0u, 1u, 2u, 0x80000001u}) {
    SCOPED_TRACE(mode);
    f.set_u32(kItem + item::coll_mode, mode);
    f.set_f32(kItem + item::vel + 4, 1.5f);
    item_smoke::run(f, kGravityWhileAirborne, kGObj);
    // In mode 1 the speed goes from 1.5 to 1.25 (0x3FA00000); otherwise it stays 1.5 (0x3FC00000).
    // The plain form then takes off 0.25 in every mode, leaving 1.0 or 1.25.
    EXPECT_EQ(rt::read32(f.cpu(), kItem + item::vel + 4), mode == 1 ? 0x3FA00000u : 0x3FC00000u);
    item_smoke::run(f, kGravity, kGObj);
    EXPECT_EQ(rt::read32(f.cpu(), kItem + item::vel + 4), mode == 1 ? 0x3F800000u : 0x3FA00000u);
  }
  EXPECT_TRUE(f.calls().empty());
  EXPECT_EQ(f.cpu().regs.gpr[1], testing::kStackTop);
}

}  // namespace
}  // namespace item_walking_enemy_callbacks_smoke_test
}  // namespace korv::game::item_walking_enemy_callbacks_smoke_test
