// Hestor's down special on the port fixture: the entry that throws a held
// bomb, keeps another item or starts the move, the bomb's spawn on the
// script's request, the animation ends, the physics and the switches that
// install the spawn callback again.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fighter_state_fixture.h"
#include "rt/access.h"

namespace korv::game::ft_hestor_bomb_pull_smoke {
namespace {

using ft_state_test::kChangeMotionState;
using ft_state_test::kFighter;
using ft_state_test::kGObj;

constexpr u32 kAttrs = 0x80630000, kKindData = 0x80631000, kPartIndex = 0x80632000, kPartsTable = 0x80640000;
constexpr u32 kItem = 0x80700000, kBomb = 0x80710000;

constexpr u32 kEnter = 0x800EB65C, kAirEnter = 0x800EB6DC, kUpdateBomb = 0x800EB75C, kSpawnBomb = 0x800EB7C8;
constexpr u32 kAnim = 0x800EB8A4, kAirAnim = 0x800EB8E0, kPhys = 0x800EB91C, kAirPhys = 0x800EB93C;
constexpr u32 kColl = 0x800EB95C, kAirColl = 0x800EB9D4;

constexpr u32 kJointPos = 0x8000B1CC, kAnimUpdate = 0x8006EBA4, kFramesLeft = 0x8006F238, kPartState = 0x80074A4C;
constexpr u32 kBone = 0x8007500C, kToAir = 0x8007D5D4, kToGround = 0x8007D7FC, kLanded = 0x80081D0C;
constexpr u32 kOnGround = 0x80082708, kFallPhys = 0x80084EEC, kGroundPhys = 0x80084F3C, kWait = 0x8008A2BC;
constexpr u32 kPickUp = 0x80094818, kItemThrow = 0x800957F4, kFall = 0x800CC730, kGetKind = 0x8026B300;
constexpr u32 kCreate = 0x8029DD58;

// Supplies the chain that the spawn follows: kind data to a byte table whose entry 16 gives the
// hold part, and a parts table that gives the joint. Both entries run kUpdateBomb for real, so its
// calls to kGetKind and kItemThrow are recorded too.
struct HestorBombPull : ft_state_test::FighterStateFixture {
  HestorBombPull() {
    f.register_unit("vantor/ft/kinds/ftHestor/fthestorspeciallw");
    f.set_u32(kFighter + 0x2D4, kAttrs);
    f.set_u32(kAttrs + 0x48, 58);
    f.set_u32(kFighter + 0x10C, kKindData);
    f.set_u32(kKindData + 8, kPartIndex);
    // The high bit is set on purpose: a sign-extending read would pass 0xFFFFFFA3 to the creation
    // call, which expects 0xA3.
    f.set_u8(kPartIndex + 16, 0xA3);  // the hold part, read as a byte
    f.set_u32(kFighter + 0x5E8, kPartsTable);
    // Parts table entries are 16 bytes long, so this is entry 31, the one whose joint gives the
    // bomb its position.
    f.set_u32(kPartsTable + 16 * 31, 0x80650000);
    // Returns the part number it was asked for, which makes the index into the parts table
    // predictable.
    stand_in(kBone, [](rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[4]; });
    for (const u32 e : {kEnter, kAirEnter}) plant(e, {kUpdateBomb, kChangeMotionState, kAnimUpdate}, {kUpdateBomb});
    plant(kUpdateBomb, {kGetKind, kItemThrow});
  }
};

TEST_F(HestorBombPull, EntryThrowsABombKeepsAnItemOrStarts) {
  struct Case {
    u32 entry, held, kind, throw_state, state;
  };
  // Empty hands start the move, 358 on the ground and 359 in the air. Kinds 58 and 59 are both
  // thrown, with 108 from the ground and 112 from the air. Kind 3 is neither thrown nor replaced,
  // and no state changes.
  for (const Case c : {Case{kEnter, 0, 0, 0, 358}, Case{kAirEnter, 0, 0, 0, 359}, Case{kEnter, kItem, 59, 108, 0},
                       Case{kAirEnter, kItem, 58, 112, 0}, Case{kEnter, kItem, 3, 0, 0}}) {
    f.clear_calls();
    f.set_u32(kFighter + 0x1974, c.held);
    // All ones, so a start shows as 0 and the other cases show that the word was left alone.
    f.set_u32(kFighter + 0x2210, 0xFFFFFFFF);
    f.set_u32(kFighter + 0x21BC, 0);
    answer(kGetKind, c.kind);
    run(c.entry);
    const auto throws = f.calls_to(kItemThrow);
    EXPECT_EQ(throws.size(), c.throw_state ? 1u : 0u) << c.kind;
    if (c.throw_state) {
      EXPECT_EQ(throws[0].arg(4), c.throw_state);
    }
    if (c.state) {
      EXPECT_EQ(state_changes().at(0).state, c.state);
      EXPECT_EQ(word(0x2210), 0u);
      EXPECT_EQ(word(0x21BC), kSpawnBomb);
    } else {
      EXPECT_TRUE(state_changes().empty());
      EXPECT_EQ(word(0x2210), 0xFFFFFFFFu);
    }
  }
}

TEST_F(HestorBombPull, SpawnOnTheScriptsRequestPutsTheBombInHand) {
  plant(kSpawnBomb, {kBone, kJointPos, kCreate, kPartState, kPickUp});
  // The request bit is not set yet, so the callback must run without creating anything.
  run(kSpawnBomb);
  EXPECT_TRUE(f.calls_to(kCreate).empty());
  // Bit 0x80 is the request and the rest must survive: 0xC1 becomes 0x41 once it is used up.
  f.set_u8(kFighter + 0x2210, 0xC1);
  f.set_f32(kFighter + 0x2C, -1.0f);
  answer(kCreate, kBomb);
  run(kSpawnBomb);
  EXPECT_EQ(byte(0x2210), 0x41);
  const auto create = f.calls_to(kCreate).at(0);
  // The position is passed as a pointer into the callback's own stack frame, and its offset there
  // is checked.
  EXPECT_EQ(create.arg(4), create.sp + 20);
  EXPECT_EQ(create.arg(5), 0xA3u);
  EXPECT_EQ(create.arg(6), 58u);
  EXPECT_EQ(create.farg(1), -1.0);
  EXPECT_EQ(f.calls_to(kJointPos).at(0).arg(3), 0x80650000u);
  EXPECT_EQ(word(0x1974), kBomb);
  EXPECT_EQ(f.calls_to(kPartState).at(0).arg(5), 1u);
  EXPECT_EQ(f.calls_to(kPickUp).at(0).arg(4), 1u);

  // The failed creation. The held item becomes 0 and the part state is still set, hence two such
  // calls, but the pick-up does not follow and stays at one.
  f.set_u8(kFighter + 0x2210, 0x80);
  answer(kCreate, 0);
  run(kSpawnBomb);
  EXPECT_EQ(word(0x1974), 0u);
  EXPECT_EQ(f.calls_to(kPartState).size(), 2u);
  EXPECT_EQ(f.calls_to(kPickUp).size(), 1u);
}

TEST_F(HestorBombPull, AnimationsPhysicsAndSwitches) {
  plant(kAnim, {kFramesLeft, kWait});
  plant(kAirAnim, {kFramesLeft, kFall});
  plant(kPhys, {kGroundPhys});
  plant(kAirPhys, {kFallPhys});
  plant(kColl, {kOnGround});
  plant(kAirColl, {kLanded});
  stand_in(kToAir);
  stand_in(kToGround);
  // Two words inside a 0x20-byte frame just below the stack top. They are filled with ones, so the
  // zeros read after the four runs must have been written by one of them.
  constexpr u32 kScratch = testing::kStackTop - 0x20 + 8;
  f.set_u32(kScratch, 0xFFFFFFFF);
  f.set_u32(kScratch + 4, 0xFFFFFFFF);
  for (const u32 fn : {kAnim, kAirAnim, kPhys, kAirPhys}) run(fn);
  EXPECT_EQ(order(), (std::vector<u32>{kFramesLeft, kWait, kFramesLeft, kFall, kGroundPhys, kFallPhys}));
  EXPECT_EQ(rt::read64(f.cpu(), kScratch), 0u);

  f.set_f32(kFighter + 0x894, 7.0f);
  // Only the landing test is answered with 1. The ground switch therefore loses its floor and goes
  // to 359, and the air switch lands into 358.
  answer(kLanded, 1);
  run(kColl);
  // Emptied between the two runs, so the final check shows that the switch to the ground installs
  // the spawn callback itself.
  f.set_u32(kFighter + 0x21BC, 0);
  run(kAirColl);
  const auto changes = state_changes();
  ASSERT_EQ(changes.size(), 2u);
  EXPECT_EQ(changes[0].state, 359u);
  EXPECT_EQ(changes[1].state, 358u);
  EXPECT_EQ(changes[1].flags, 0x0C4C5080u);
  // The switch continues at the current animation frame, 7.0, and does not restart the move.
  EXPECT_EQ(changes[1].frame, 7.0);
  EXPECT_EQ(word(0x21BC), kSpawnBomb);
}

}  // namespace
}  // namespace korv::game::ft_hestor_bomb_pull_smoke
