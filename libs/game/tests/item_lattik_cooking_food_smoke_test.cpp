// Lattik's cooking food on the port fixture: the spawn and the launch, the
// flight's spin, countdown and stage contacts, the settle step, the rest's
// flicker, and the events.
#include <gtest/gtest.h>

#include <bit>

#include "game/records/item.h"
#include "game/testing/port_fixture.h"
#include "rt/access.h"

namespace korv::game::item_lattik_cooking_food_smoke_test {
namespace item_lattik_cooking_food_smoke_test {
namespace {

// Drives the cooking food through spawn, flight, settling and rest on emulated memory with its
// engine services stubbed. Launch speed, gravity and spin come from a table row chosen by the
// variant word in the item, while the bounce factor and the two times are shared by the rows.
// Settling moves the food from state 0 to state 1 and stops its motion. Since the state and
// lifetime services are stubs, the tests set the timer and velocity themselves before a step that
// depends on them.
constexpr u32 kGObj = 0x80600000, kItem = 0x80610000, kKindData = 0x80620000, kTable = 0x80630000;
constexpr u32 kOwner = 0x80640000, kJoint = 0x80644000, kVec = 0x80650000;

constexpr u32 kDebug = 0x80225DD8, kCreate = 0x80268B18, kEnterState = 0x80268E5C, kUngrab = 0x8026B3A8;
constexpr u32 kForget = 0x8026B894, kShow = 0x8026BB20, kHide = 0x8026BB44, kCentre = 0x8026BB68;
constexpr u32 kStageColl = 0x8026DAA8, kGravity = 0x80272860, kReflect = 0x80273030;
constexpr u32 kBounceOffShield = 0x80273078, kSetLife = 0x80275158, kColours = 0x8027CE64;
constexpr u32 kAssert = 0x80388220, kDirtySub = 0x803732E8;

constexpr u32 kSpawn = 0x802C837C, kDmgDealt = 0x802C847C, kLaunch = 0x802C84A0, kFlightAnim = 0x802C8540;
constexpr u32 kFlightPhys = 0x802C8690, kFlightColl = 0x802C86D0, kSettle = 0x802C875C, kRestAnim = 0x802C87B4;
constexpr u32 kRestPhys = 0x802C8828, kRestColl = 0x802C882C, kClanked = 0x802C88E4, kHitShield = 0x802C8940;
constexpr u32 kAbsorbed = 0x802C899C, kShieldBounced = 0x802C8A08, kReflected = 0x802C8A28, kEvtUnk = 0x802C8B08;

constexpr u32 kVariant = 0xDD8;

struct FoodSmoke : ::testing::Test {
  FoodSmoke() {
    f.register_unit("vantor/it/kinds/itlattiktrovan");
    f.set_u32(kGObj + 0x28, kJoint);
    f.set_u32(kGObj + 0x2C, kItem);
    f.set_u32(kItem + item::item_data, kKindData);
    f.set_u32(kKindData + 4, kTable);
    f.set_f32(kItem + item::facing, -1.0f);
    f.set_u32(kTable + 0x00, 0xC0105);
    f.set_f32(kTable + 0x04, 0.5f);  // wall bounce
    f.set_f32(kTable + 0x08, 3.0f);  // flight time
    f.set_f32(kTable + 0x0C, 7.0f);  // rest time
    // Rows are 20 bytes long and start at 0x10, so variant 2 begins at offset 0x38. Only this row
    // is filled, which means the tests have to use variant 2.
    const u32 row2 = kTable + 0x10 + 2 * 20;
    f.set_f32(row2 + 0x00, 2.0f);
    f.set_f32(row2 + 0x04, 5.0f);
    f.set_f32(row2 + 0x08, 0.25f);
    f.set_f32(row2 + 0x0C, 3.0f);
    f.set_f32(row2 + 0x10, 0.125f);
    f.set_u32(kItem + kVariant, 2);
    f.stub(kStageColl, [this](rt::Cpu& c) { c.regs.gpr[3] = contact; });
    for (const u32 s : {kDebug, kCreate, kEnterState, kUngrab, kForget, kShow, kHide, kCentre, kGravity, kReflect,
                        kBounceOffShield, kSetLife, kColours, kAssert, kDirtySub})
      f.stub(s);
  }
  // Calls one callback with the food in r3 and a second argument in r4. The call log is not
  // cleared, so counts add up over a test until it calls clear_calls itself.
  u32 run(u32 function, u32 r4 = 0) {
    f.cpu().regs.gpr[3] = kGObj;
    f.cpu().regs.gpr[4] = r4;
    f.call(function);
    return f.cpu().regs.gpr[3];
  }
  f32 single(u32 addr) { return std::bit_cast<f32>(rt::read32(f.cpu(), addr)); }

  testing::PortFixture f;
  u32 contact = 0;
};

TEST_F(FoodSmoke, SpawnLaunchesTheVariantAndTakesTheOwnersColours) {
  // Returns the fixture's own object as the new item, so the launch that follows writes where the
  // test can look.
  f.stub(kCreate, [](rt::Cpu& c) { c.regs.gpr[3] = kGObj; });
  f.set_f32(kVec + 8, 9.0f);
  auto& r = f.cpu().regs;
  r.gpr[3] = kOwner;
  r.gpr[4] = kVec;
  r.gpr[5] = 122;
  r.gpr[6] = 2;
  r.fpr[1] = {-1.0, -1.0};
  f.call(kSpawn);
  EXPECT_EQ(r.gpr[3], kGObj);
  // The descriptor lies in the spawn's stack frame; its bytes are still in emulated memory after
  // the return, so it can be read through the recorded pointer.
  const u32 desc = f.calls_to(kCreate).at(0).arg(3);
  EXPECT_EQ(rt::read32(f.cpu(), desc + 0x8), 122u);
  EXPECT_EQ(single(desc + 0x28), 0.0f);
  EXPECT_EQ(f.calls_to(kCentre).at(0).arg(4), desc + 0x14);
  // The row's 2.0 times the facing of -1.
  EXPECT_EQ(single(kItem + 0x40), -2.0f);
  EXPECT_EQ(single(kItem + 0x44), 5.0f);
  EXPECT_EQ(f.calls_to(kSetLife).at(0).farg(1), 3.0);
  EXPECT_EQ(f.calls_to(kColours).at(0).arg(5), 0xC0105u);
  EXPECT_EQ(f.calls_to(kEnterState).at(0).arg(4), 0u);
}

TEST_F(FoodSmoke, FlightSpinsCountsDownAndSettlesAtZero) {
  // One tick takes 1.0 to 0, which settles the food in the same call. The spin is still applied on
  // that tick: 1.0 plus the row's 0.125.
  f.set_f32(kItem + item::life_timer, 1.0f);
  f.set_f32(kJoint + 0x1C, 1.0f);
  EXPECT_EQ(run(kFlightAnim), 0u);
  EXPECT_EQ(single(kJoint + 0x1C), 1.125f);
  EXPECT_EQ(f.calls_to(kEnterState).at(0).arg(4), 1u);  // settled
  EXPECT_EQ(f.calls_to(kSetLife).at(0).farg(1), 7.0);
  run(kFlightPhys);
  EXPECT_EQ(f.calls_to(kGravity).at(0).farg(2), 3.0);
}

TEST_F(FoodSmoke, WallsBounceAndFloorsSettle) {
  f.set_f32(kItem + 0x40, 4.0f);
  contact = 0x4;
  run(kFlightColl);
  // The wall factor 0.5 with the direction reversed: 4.0 becomes -2.0.
  EXPECT_EQ(single(kItem + 0x40), -2.0f);
  contact = 0x1;
  run(kRestColl);
  EXPECT_EQ(single(kItem + 0x40), 0.0f);
  f.clear_calls();
  run(kFlightColl);  // vx is zero now
  // Food without horizontal speed skips the stage query altogether.
  EXPECT_TRUE(f.calls_to(kStageColl).empty());
}

TEST_F(FoodSmoke, RestFlickersAndEnds) {
  f.set_f32(kItem + item::life_timer, 4.0f);
  EXPECT_EQ(run(kRestAnim), 0u);  // 3.0: drawn
  EXPECT_EQ(f.calls_to(kShow).size(), 1u);
  f.set_f32(kItem + item::life_timer, 2.0f);
  run(kRestAnim);  // 1.0: hidden
  EXPECT_EQ(f.calls_to(kHide).size(), 1u);
  // Continues from the 1.0 left by the previous run: the tick reaches 0 and the callback returns 1
  // to end the item.
  EXPECT_EQ(run(kRestAnim), 1u);
  EXPECT_EQ(single(kItem + item::life_timer), 0.0f);
  run(kRestPhys);
}

TEST_F(FoodSmoke, EventsStopTheFoodOrSendItBack) {
  EXPECT_EQ(run(kDmgDealt), 0u);
  EXPECT_EQ(run(kClanked), 0u);
  EXPECT_EQ(run(kHitShield), 0u);
  EXPECT_EQ(run(kAbsorbed), 0u);
  EXPECT_EQ(single(kItem + item::life_timer), 0.0f);
  // One state entry for each of the four events, counted together because the log was not cleared.
  EXPECT_EQ(f.calls_to(kEnterState).size(), 4u);
  run(kShieldBounced);
  EXPECT_EQ(f.calls_to(kBounceOffShield).size(), 1u);
  f.set_f32(kItem + item::facing, 1.0f);
  EXPECT_EQ(run(kReflected), 0u);
  // The reflection is a plain stub here and leaves the facing at 1, so the angle is the bare
  // constant, compared by its exact bits.
  EXPECT_EQ(single(kJoint + 0x20), std::bit_cast<f32>(0x3FC90FDBu));
  run(kEvtUnk, kOwner);
  EXPECT_EQ(f.calls_to(kForget).at(0).arg(4), kOwner);
}

TEST_F(FoodSmoke, LaunchAndSettleDirectly) {
  run(kLaunch, 2);
  EXPECT_EQ(rt::read32(f.cpu(), kItem + kVariant), 2u);
  EXPECT_EQ(f.calls_to(kUngrab).size(), 1u);
  run(kSettle);
  // The launch left 5.0 from the row in the vertical speed, so the zero has to come from the
  // settle.
  EXPECT_EQ(single(kItem + 0x44), 0.0f);
}

}  // namespace
}  // namespace item_lattik_cooking_food_smoke_test
}  // namespace korv::game::item_lattik_cooking_food_smoke_test
