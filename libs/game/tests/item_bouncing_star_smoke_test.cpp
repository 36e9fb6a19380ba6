// The bouncing star's ports on the port fixture: the random direction and
// launch at spawn, and the floor, wall and ceiling contacts of its one
// collision callback with their single sound.
#include <gtest/gtest.h>

#include <bit>
#include <string>

#include "game/records/item.h"
#include "game/testing/port_fixture.h"
#include "rt/access.h"

namespace korv::game::item_bouncing_star_smoke_test {
namespace item_bouncing_star_smoke_test {
namespace {

// Calls the star's spawn, collision and damage-dealt ports directly and checks their results
// against plain expected numbers. The fixture links object, item, kind data and attributes and
// stubs the callees; the stubs for the draw and the contacts return fixture members. A test sets
// those members and the item's fields, calls `run` with the object in r3, then reads the item back
// and looks through the recorded calls. The record grows from run to run, so the loops clear it
// before each case.
constexpr u32 kGObj = 0x80600000;
constexpr u32 kItem = 0x80610000;
constexpr u32 kKindData = 0x80620000;
constexpr u32 kAttrs = 0x80630000;

constexpr u32 kEnterState = 0x80268E5C;
constexpr u32 kSound = 0x8026AE84;
constexpr u32 kHitboxesHeld = 0x8026B390;
constexpr u32 kAirStep = 0x8026DA08;
constexpr u32 kWall = 0x80276308;
constexpr u32 kCeiling = 0x802763E0;
constexpr u32 kRandi = 0x80380580;

constexpr u32 kSpawned = 0x80284644;
constexpr u32 kColl = 0x80284734;
constexpr u32 kDmgDealt = 0x8028482C;

struct BouncingStarSmoke : ::testing::Test {
  BouncingStarSmoke() {
    f.register_unit("vantor/it/kinds/itstar");
    f.set_u32(kGObj + 0x2C, kItem);
    f.set_u32(kItem + item::item_data, kKindData);
    f.set_u32(kKindData + 4, kAttrs);
    f.set_f32(kAttrs + 0x10, 1.75f);  // horizontal speed
    f.set_f32(kAttrs + 0x14, 2.5f);   // launch speed
    for (const u32 s : {kEnterState, kSound, kHitboxesHeld}) f.stub(s);
    // Captures `this` and reads the member when called, so a test can change the answer between
    // runs without stubbing again.
    f.stub(kRandi, [this](rt::Cpu& c) { c.regs.gpr[3] = randi; });
    f.stub(kAirStep, [this](rt::Cpu& c) { c.regs.gpr[3] = floor; });
    f.stub(kWall, [this](rt::Cpu& c) { c.regs.gpr[3] = wall; });
    f.stub(kCeiling, [this](rt::Cpu& c) { c.regs.gpr[3] = ceiling; });
  }
  // r3 carries the object in and the result out. Starting it at a non-zero address means that a
  // result of 0 or 1 cannot simply be the untouched argument.
  u32 run(u32 function) {
    f.cpu().regs.gpr[3] = kGObj;
    f.call(function);
    return f.cpu().regs.gpr[3];
  }
  f32 single(u32 addr) { return std::bit_cast<f32>(rt::read32(f.cpu(), addr)); }
  testing::PortFixture f;
  u32 randi = 0, floor = 0, wall = 0, ceiling = 0;
};

TEST_F(BouncingStarSmoke, SpawnPicksADirectionAndLaunchesIntoStateZero) {
  for (const u32 drawn : {0u, 1u, 7u}) {
    f.clear_calls();
    randi = drawn;
    // The spawn has to clear the third velocity component; a 9.0 left by this line would show that
    // it did not.
    f.set_f32(kItem + item::vel + 8, 9.0f);
    run(kSpawned);
    // Zero goes left and everything else right: a draw of 7 gives 1.0 and a horizontal speed of
    // 1.75, a draw of 0 gives -1.0 and -1.75.
    const f32 dir = drawn != 0 ? 1.0f : -1.0f;
    EXPECT_EQ(single(kItem + 0xDD4), dir) << drawn;
    EXPECT_EQ(single(kItem + item::vel), 1.75f * dir);
    EXPECT_EQ(single(kItem + item::vel + 4), 2.5f);
    EXPECT_EQ(single(kItem + item::vel + 8), 0.0f);
    EXPECT_EQ(f.calls_to(kRandi).at(0).arg(3), 2u);
    ASSERT_EQ(f.calls().front().target, kHitboxesHeld);
    const auto enter = f.calls_to(kEnterState);
    ASSERT_EQ(enter.size(), 1u);
    EXPECT_EQ(enter[0].arg(3), kGObj);
    EXPECT_EQ(enter[0].arg(4), 0u);
    // The spawn enters its state with 2 as the third argument, while a floor contact in the next
    // test does so with 0x11. Mixing them up would still pass a check of the state number alone.
    EXPECT_EQ(enter[0].arg(5), 2u);
  }
}

TEST_F(BouncingStarSmoke, ContactsRelaunchTurnOrStopAndPlayOneSound) {
  struct Case {
    u32 floor, wall, ceiling;
    f32 vy_before;
    f32 vx, vy, dir;
    bool relaunch, sound;
  };
  // With floor and wall together the launch first gives 1.75 * 1.0 = 1.75 and 2.5, then the wall
  // negates the speed to -1.75 and the direction to -1.0. A ceiling turns a rise of 1.0 into 0.0
  // but leaves a fall of -2.0 alone.
  const Case cases[] = {
      {0, 0, 0, 1.0f, 0.5f, 1.0f, 1.0f, false, false},    // nothing touched: no sound
      {1, 0, 0, -3.0f, 1.75f, 2.5f, 1.0f, true, true},    // floor: the launch again
      {0, 1, 0, 1.0f, -0.5f, 1.0f, -1.0f, false, true},   // wall: turned round
      {1, 1, 0, -3.0f, -1.75f, 2.5f, -1.0f, true, true},  // floor first, then the turn
      {0, 0, 1, 1.0f, 0.5f, 0.0f, 1.0f, false, true},     // ceiling stops the rise
      {0, 0, 1, -2.0f, 0.5f, -2.0f, 1.0f, false, true},   // ceiling while falling: sound only
  };
  for (const Case& c : cases) {
    f.clear_calls();
    floor = c.floor, wall = c.wall, ceiling = c.ceiling;
    // The previous case may have turned or relaunched the star, so direction and velocity are put
    // back before each run.
    f.set_f32(kItem + 0xDD4, 1.0f);
    f.set_f32(kItem + item::vel, 0.5f);
    f.set_f32(kItem + item::vel + 4, c.vy_before);
    EXPECT_EQ(run(kColl), 0u);
    const std::string what = std::to_string(c.floor) + std::to_string(c.wall) + std::to_string(c.ceiling);
    EXPECT_EQ(single(kItem + item::vel), c.vx) << what;
    EXPECT_EQ(single(kItem + item::vel + 4), c.vy) << what;
    EXPECT_EQ(single(kItem + 0xDD4), c.dir) << what;
    const auto enter = f.calls_to(kEnterState);
    ASSERT_EQ(enter.size(), c.relaunch ? 1u : 0u) << what;
    if (c.relaunch) {
      EXPECT_EQ(enter[0].arg(5), 0x11u);
    }
    const auto sound = f.calls_to(kSound);
    // Floor and wall in the same frame still expect one call, so the sound belongs to the frame
    // and not to the contact. The size is asserted first because the lines below index the list.
    ASSERT_EQ(sound.size(), c.sound ? 1u : 0u) << what;
    if (!c.sound) continue;
    EXPECT_EQ(sound[0].arg(3), kItem);
    EXPECT_EQ(sound[0].arg(4), 250u);
    EXPECT_EQ(sound[0].arg(5), 0x7Fu);
    EXPECT_EQ(sound[0].arg(6), 0x40u);
  }
}

TEST_F(BouncingStarSmoke, DamageDealtAsksForRemoval) { EXPECT_EQ(run(kDmgDealt), 1u); }

}  // namespace
}  // namespace item_bouncing_star_smoke_test
}  // namespace korv::game::item_bouncing_star_smoke_test
