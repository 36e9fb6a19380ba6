// The mushroom's ports on the port fixture: every registered function
// reached once with the calls it makes, the animation word the fighters read,
// the spawn facing, the walk and its turn at walls, and the fall's slow-down.
#include <gtest/gtest.h>

#include <bit>
#include <vector>

#include "game/records/item.h"
#include "game/testing/port_fixture.h"
#include "item_smoke.h"
#include "rt/access.h"

namespace korv::game::item_mushroom_smoke_test {
namespace item_mushroom_smoke_test {
namespace {

// Calls the mushroom's functions on a port fixture whose callees are all stubs, then looks at
// which stubs were reached, with what arguments, and what was left in the item. The fixture plants
// a walking speed of 1.5, a slow-down of 0.25 and a normal y of 0.5, and the expected velocities
// follow from these. Recorded calls pile up until clear_calls, so a test clears them before it
// compares a list. The last test is one sequence in which later steps rely on what earlier ones
// left in the item.
constexpr u32 kGObj = 0x80600000;
constexpr u32 kItem = 0x80610000;
constexpr u32 kRoot = 0x80620000;
constexpr u32 kKindData = 0x80630000;
constexpr u32 kAttrs = 0x80640000;
constexpr u32 kCommonAttrs = 0x80650000;
constexpr u32 kKindTable = 0x80660000;

constexpr u32 kEnterState = 0x80268E5C, kSound = 0x8026AE84, kOnFloor = 0x8026B390, kDropRef = 0x8026B894,
              kWalkStep = 0x8026D78C, kLandStep = 0x8026E7E0, kFall = 0x80272860, kNormal = 0x80276408;

constexpr u32 kAnimWord = 0x80293660, kSpawned = 0x8029367C, kLanded = 0x802936E4, kWalkPhys = 0x8029375C,
              kWalkColl = 0x80293798, kStartFalling = 0x8029385C, kLeaveGround = 0x80293884, kFallPhys = 0x802938B4,
              kFallColl = 0x80293964, kDmgDealt = 0x802939E0, kEvtUnk = 0x802939E8;

constexpr u32 kSpeed = 0xDD4, kNormalX = 0xDD8, kNormalY = 0xDDC, kContacts = 0x4AC;

struct MushroomSmoke : ::testing::Test {
  MushroomSmoke() {
    f.register_unit("vantor/it/kinds/itrurovi");
    item_smoke::set_up_item(f, kGObj, kItem, kRoot, kKindData, kAttrs);
    f.set_u32(kItem + item::attrs, kCommonAttrs);
    f.set_f32(kAttrs + 0x00, 1.5f);   // walking speed
    f.set_f32(kAttrs + 0x04, 0.25f);  // slow-down in the air
    f.set_f32(kItem + item::facing, 1.0f);
    // A half instead of 1 makes the walk's second product visible: 1.5 times 0.5 gives 0.75, not
    // the speed itself.
    f.set_f32(kItem + kNormalY, 0.5f);
    // The stubs do nothing, so contacts, normal and airborne state stay exactly as a test planted
    // them.
    for (const u32 s : {kEnterState, kSound, kOnFloor, kDropRef, kWalkStep, kLandStep, kFall, kNormal}) f.stub(s);
  }
  u32 run(u32 function) { return item_smoke::run(f, function, kGObj); }
  u32 w(u32 addr) { return rt::read32(f.cpu(), addr); }
  f32 single(u32 addr) { return std::bit_cast<f32>(w(addr)); }
  std::vector<u32> states() {
    std::vector<u32> out;
    // State and options are packed into one number: state 1 with options 2 becomes 0x0102, state 0
    // with options 0x11 becomes 0x0011. The options must stay below 0x100 or they would run into
    // the state.
    for (const auto& c : f.calls_to(kEnterState)) out.push_back(c.arg(4) << 8 | c.arg(5));
    return out;
  }
  testing::PortFixture f;
};

TEST_F(MushroomSmoke, EveryFunctionMakesItsCalls) {
  struct Case {
    u32 function;
    std::vector<u32> calls;
    std::vector<u32> states;  // state << 8 | options
  };
  // Both floor bits and no wall bit: the two collision functions reach the normal's copy, and the
  // walk does not turn.
  f.set_u32(kItem + kContacts, 0x00018000);
  const Case cases[] = {
      {kSpawned, {kEnterState}, {0x0102}},     {kLanded, {kOnFloor, kSound, kEnterState}, {0x0011}},
      {kWalkColl, {kWalkStep, kNormal}, {}},   {kStartFalling, {kEnterState}, {0x0102}},
      {kLeaveGround, {kEnterState}, {0x0111}}, {kFallPhys, {kFall}, {}},
      {kFallColl, {kLandStep, kNormal}, {}},   {kEvtUnk, {kDropRef}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << std::hex << c.function);
    f.clear_calls();
    run(c.function);
    EXPECT_EQ(item_smoke::call_targets(f), c.calls);
    EXPECT_EQ(states(), c.states);
    // Each function must give back the stack it took, or the next case would start from a lower
    // stack pointer.
    EXPECT_EQ(f.cpu().regs.gpr[1], testing::kStackTop);
  }
  f.clear_calls();
  run(kWalkPhys);
  // The walk has no callee, so it is checked here instead of in the table.
  EXPECT_TRUE(f.calls().empty());
  EXPECT_EQ(run(0x80293754), 0u);
  EXPECT_EQ(run(0x802938AC), 0u);
  EXPECT_EQ(run(kDmgDealt), 1u);
  // The callees' arguments: the fall and landing entries, the sound, the normal's copy.
  f.clear_calls();
  // The landing does not copy a normal, so the first recorded copy comes from the walking
  // collision. The landing is also the one that plays the sound.
  for (const u32 function : {kLanded, kWalkColl, kFallColl}) run(function);
  // Each step receives the function for the change of state as an argument: leaving the ground for
  // the walk, landing for the fall.
  EXPECT_EQ(f.calls_to(kWalkStep).at(0).arg(4), kLeaveGround);
  EXPECT_EQ(f.calls_to(kLandStep).at(0).arg(4), kLanded);
  const auto sound = f.calls_to(kSound).at(0);
  EXPECT_EQ(sound.arg(3), kItem);
  EXPECT_EQ(sound.arg(4), 0x107u);
  const auto normal = f.calls_to(kNormal).at(0);
  // The contact word lies inside this record, at 0x378 + 0x134 = 0x4AC.
  EXPECT_EQ(normal.arg(4), kItem + 0x378);
  EXPECT_EQ(normal.arg(5), kItem + kNormalX);
}

TEST_F(MushroomSmoke, AnimationWordThroughTheKindTable) {
  f.set_u32(0x804D6D24, kKindTable);
  f.set_u32(kKindTable + 0x68, kKindData);
  // Three animation words start at offset 8 of the attributes, behind the speed and the slow-down.
  // Index 3 is already one past them and is still read, at 0x08 + 12 = 0x14.
  f.set_u32(kAttrs + 0x08 + 4 * 3, 0x8055AA00);
  f.cpu().regs.gpr[3] = 3;
  f.call(kAnimWord);
  EXPECT_EQ(f.cpu().regs.gpr[3], 0x8055AA00u);
}

TEST_F(MushroomSmoke, SpawnFacesTheCentreOnLevelFloor) {
  // Only an x above zero faces left; zero itself faces right.
  for (const auto& [x, facing] : {std::pair{5.0f, -1.0f}, std::pair{0.0f, 1.0f}, std::pair{-5.0f, 1.0f}}) {
    f.set_f32(kItem + item::pos, x);
    f.set_u32(kItem + 0xD5C, 7);
    run(kSpawned);
    EXPECT_EQ(single(kItem + item::facing), facing) << x;
    EXPECT_EQ(w(kItem + 0xD5C), 0u);
    // Compared as a word, so a negative zero would not pass.
    EXPECT_EQ(w(kItem + kSpeed), 0u);
    EXPECT_EQ(single(kItem + kNormalY), 1.0f);
  }
}

TEST_F(MushroomSmoke, WalksTurnsAtWallsAndSlowsInTheAir) {
  f.set_f32(kItem + item::facing, -1.0f);
  run(kWalkPhys);
  // 1.5 times the facing of -1.
  EXPECT_EQ(single(kItem + kSpeed), -1.5f);
  EXPECT_EQ(single(kItem + item::vel), -0.75f);  // times the normal's y

  // 0x40 is in the second group of walls. Without a floor bit the normal's copy is skipped and x
  // is set to zero instead, while y keeps its 0.5.
  f.set_u32(kItem + kContacts, 0x00000040);  // a wall, no floor
  f.set_f32(kItem + kNormalX, 0.3f);
  run(kWalkColl);
  EXPECT_EQ(w(kItem + kNormalX), 0u);
  EXPECT_EQ(single(kItem + item::facing), 1.0f);
  EXPECT_EQ(single(kItem + kSpeed), 1.5f);
  // The turn writes the velocity as well: 1.5 times 0.5, without waiting for the next walk.
  EXPECT_EQ(single(kItem + item::vel), 0.75f);

  f.clear_calls();
  // The wall bit is still set from the step before, so an unchanged facing shows that the turn was
  // skipped.
  f.set_u32(kItem + item::coll_mode, 1);  // off a ledge: nothing after the step
  run(kWalkColl);
  EXPECT_EQ(item_smoke::call_targets(f), std::vector<u32>{kWalkStep});
  EXPECT_EQ(single(kItem + item::facing), 1.0f);

  // A speed above 0.25 moves towards zero by that much; at 0.25 or below it ends at zero and does
  // not change direction.
  for (const auto& [v, after] : {std::pair{1.0f, 0.75f}, std::pair{-1.0f, -0.75f}, std::pair{0.25f, 0.0f},
                                 std::pair{-0.25f, 0.0f}, std::pair{0.125f, 0.0f}}) {
    f.set_f32(kItem + item::vel, v);
    run(kFallPhys);
    EXPECT_EQ(single(kItem + item::vel), after) << v;
  }
}

}  // namespace
}  // namespace item_mushroom_smoke_test
}  // namespace korv::game::item_mushroom_smoke_test
