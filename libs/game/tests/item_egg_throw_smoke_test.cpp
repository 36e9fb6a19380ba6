// The thrown egg on the port fixture: the spawn into the hand, the throw
// with its offset and joint, the flight countdown, the break with its
// effects and sound, the hit events that break it once and the removal.
#include <gtest/gtest.h>

#include "projectile_smoke_fixture.h"

namespace korv::game::item_egg_throw_smoke_test {
namespace item_egg_throw_smoke_test {
namespace {

using projectile_smoke::AssertStop;
using projectile_smoke::kAttrs;
using projectile_smoke::kGObj;
using projectile_smoke::kItem;
using projectile_smoke::kOwner;
using projectile_smoke::kPos;
using projectile_smoke::kRoot;
using projectile_smoke::Projectile;

// Guest addresses of the egg's own entries, which the tests call.
constexpr u32 kRemove = 0x802B2890, kThrow = 0x802B28C8, kSpawn = 0x802B2A10, kPickedUp = 0x802B2AE0;
constexpr u32 kFly = 0x802B2B08, kAnim1 = 0x802B2B5C, kColl1 = 0x802B2BD8, kHitEvent = 0x802B2C04;
constexpr u32 kBreak = 0x802B2C38, kAnim2 = 0x802B2D30, kClanked = 0x802B2D50, kSecondClanked = 0x802B2E7C;

// Guest addresses of the functions the egg calls. The fixture stubs them, so the tests see the
// calls and their arguments and not their effects.
constexpr u32 kEffect = 0x800676F0, kCreate = 0x80268B18, kEnterState = 0x80268E5C, kDestroy = 0x8026A8EC;
constexpr u32 kGive = 0x8026AB54, kSound = 0x8026AE84, kUngrabbable = 0x8026B3A8, kHide = 0x8026BB44;
constexpr u32 kBoxCentre = 0x8026BB68, kBD24 = 0x8026BD24, kAirTouch = 0x8026E5A0, kStop = 0x80273454;
constexpr u32 kRumble = 0x80273598, kRelease = 0x8027429C, kTurn = 0x80274658, kSetLife = 0x80275158;
constexpr u32 kCommonLife = 0x8027518C, kCountDown = 0x802751D8, kMarkDirty = 0x803732E8;

struct EggThrowSmoke : Projectile {
  EggThrowSmoke() : Projectile({"vantor/it/kinds/itumvarieggthrow"}) {
    stub_all({kEffect, kCreate, kEnterState, kDestroy, kGive, kSound, kUngrabbable, kHide, kBoxCentre, kBD24, kAirTouch,
              kStop, kRumble, kRelease, kTurn, kSetLife, kCommonLife, kCountDown, kMarkDirty});
  }
};

TEST_F(EggThrowSmoke, SpawnFillsTheDescriptorAndGivesTheEggToTheOwner) {
  set_vec(kPos, 1.0f, 2.0f, 3.0f);
  // The list holds one result, so only the first create call returns an object. The second spawn
  // below gets 0 from it.
  words[kCreate] = {kGObj};
  f.cpu().regs.gpr[3] = kOwner;
  f.cpu().regs.gpr[4] = kPos;
  f.cpu().regs.gpr[5] = 31;
  f.cpu().regs.fpr[1] = {-1.0, -1.0};
  // The descriptor lies 32 bytes into the spawn's 136-byte frame, that is 104 bytes below the
  // caller's stack pointer. It is worked out from r1 before the call and read from the stack
  // memory afterwards.
  const u32 desc = f.cpu().regs.gpr[1] - 136 + 32;
  f.call(kSpawn);
  EXPECT_EQ(f.cpu().regs.gpr[3], kGObj);
  EXPECT_EQ(f.calls_to(kCreate).at(0).arg(3), desc);
  EXPECT_EQ(word(desc + 0x08), 86u);
  EXPECT_EQ(get(desc + 0x28), 3.0f);
  EXPECT_EQ(get(desc + 0x38), -1.0f);
  EXPECT_EQ(word(desc), kOwner);
  EXPECT_EQ(word(desc + 4), kOwner);
  EXPECT_EQ(f.calls_to(kBoxCentre).at(0).arg(4), desc + 0x14);
  EXPECT_EQ(f.calls_to(kGive).at(0).arg(5), 31u);
  f.clear_calls();
  // r3 held the first spawn's result, so the owner is loaded again. With no object created, the
  // spawn must return 0 and skip the give call.
  f.cpu().regs.gpr[3] = kOwner;
  f.call(kSpawn);
  EXPECT_EQ(f.cpu().regs.gpr[3], 0u);
  EXPECT_TRUE(f.calls_to(kGive).empty());
}

TEST_F(EggThrowSmoke, ThrowMovesTheEggByTheOffsetAndPlacesTheJoint) {
  constexpr u32 kVelocity = 0x806A0000, kOffset = 0x806A0100;
  set_vec(kItem + 0x4C, 1.0f, 2.0f, 3.0f);
  set_vec(kOffset, 0.5f, -1.0f, 0.25f);
  f.set_u32(kItem + 0xDC8, 0xFFFFFFFF);
  f.set_f32(kAttrs, 40.0f);
  // The run helper takes only the velocity here, so the offset pointer in r5 and the turn value in
  // f1 are loaded by hand first.
  f.cpu().regs.gpr[5] = kOffset;
  f.cpu().regs.fpr[1] = {0.1, 0.1};
  run(kThrow, kVelocity);
  EXPECT_EQ(f.calls_to(kEnterState).at(0).arg(4), 1u);
  EXPECT_EQ(f.calls_to(kSetLife).at(0).farg(1), 40.0);
  EXPECT_EQ(f.calls_to(kRelease).at(0).arg(4), kVelocity);
  // Only bit 0x800 is cleared; the other 31 bits keep their value.
  EXPECT_EQ(word(kItem + 0xDC8), 0xFFFFF7FFu);
  // The release stub moves nothing, so the sum starts from (1, 2, 3): adding (0.5, -1, 0.25) gives
  // (1.5, 1, 3.25). The joint's translation at 0x38 must receive the same vector.
  EXPECT_EQ(get(kItem + 0x4C), 1.5f);
  EXPECT_EQ(get(kRoot + 0x3C), 1.0f);
  EXPECT_EQ(get(kRoot + 0x40), 3.25f);
  EXPECT_EQ(f.calls_to(kMarkDirty).at(0).arg(3), kRoot);
  // The turn value is rounded to single before the call, so the callee sees the double value of
  // 0.1f and not 0.1.
  EXPECT_EQ(f.calls_to(kTurn).at(0).farg(1), double(0.1f));
  // Without a joint the throw must stop at its assert. The fixture turns that into an exception,
  // and reaching the line after the call is a failure.
  f.set_u32(kGObj + 0x28, 0);
  f.cpu().regs.gpr[5] = kOffset;
  try {
    run(kThrow, kVelocity);
    ADD_FAILURE() << "no assert";
  } catch (const AssertStop& stop) {
    EXPECT_EQ(stop.line, 916u);
  }
}

TEST_F(EggThrowSmoke, FlightCountsDownThenBreaks) {
  // The countdown is tested before it is lowered: 1 becomes 0 without a break, and the next frame
  // finds 0 and breaks.
  f.set_f32(kItem + 0xD44, 1.0f);
  EXPECT_EQ(run(kAnim1), 0u);
  EXPECT_EQ(get(kItem + 0xD44), 0.0f);
  EXPECT_TRUE(f.calls_to(kEnterState).empty());
  EXPECT_EQ(run(kAnim1), 0u);
  EXPECT_EQ(f.calls_to(kEnterState).at(0).arg(4), 2u);
  EXPECT_EQ(run(kColl1), 0u);
  // The collision step does not break the egg itself; it hands the break's address to the callee
  // as a callback.
  EXPECT_EQ(f.calls_to(kAirTouch).at(0).arg(4), kBreak);
  // Here the countdown is a stub, so this shows only that the broken state's step passes its
  // result on.
  words[kCountDown] = {1};
  EXPECT_EQ(run(kAnim2), 1u);
  run(kPickedUp);
  EXPECT_EQ(f.calls_to(kEnterState).at(0).arg(4), 0u);
  EXPECT_EQ(f.calls_to(kEnterState).at(0).arg(5), 2u);
}

TEST_F(EggThrowSmoke, BreakHidesStopsAndStartsItsEffects) {
  f.set_f32(kAttrs + 4, 25.0f);
  // All four entries must give the same break. State 1 is restored on each round because the
  // second half of the loop sets the broken state.
  for (const u32 fn : {kBreak, kClanked, kSecondClanked, kHitEvent}) {
    f.set_u32(kItem + 0x24, 1);
    run(fn);
    EXPECT_EQ(f.calls_to(kEnterState).at(0).arg(5), 0x12u) << std::hex << fn;
    EXPECT_EQ(f.calls_to(kRumble).at(0).arg(4), 12u);
    EXPECT_EQ(f.calls_to(kStop).size(), 1u);
    // The life calls are stubs, so this value can only come from the break's own store of the
    // second attribute.
    EXPECT_EQ(get(kItem + 0xD44), 25.0f);
    const auto effects = f.calls_to(kEffect);
    ASSERT_EQ(effects.size(), 2u);
    EXPECT_EQ(effects[0].arg(6), 1230u);
    EXPECT_EQ(effects[1].arg(6), 1231u);
    EXPECT_EQ(effects[1].arg(7), kRoot);
    // The eighth register argument is a pointer to the size, not the size itself, which is why the
    // call carries no float arguments.
    EXPECT_EQ(get(effects[1].arg(8)), 1.0f);
    EXPECT_FALSE(effects[1].float_args());
    EXPECT_EQ(f.calls_to(kSound).at(0).arg(4), 280088u);
    f.set_u32(kItem + 0x24, 2);
    // The break itself has no state check. The three events do, and in state 2 they return 0
    // without making a call.
    if (fn != kBreak) {
      EXPECT_EQ(run(fn), 0u);
      EXPECT_TRUE(f.calls().empty());
    }
  }
}

TEST_F(EggThrowSmoke, RemovalDropsTheOwnerAndDestroys) {
  f.set_u32(kItem + 0x518, kOwner);
  f.set_u32(kItem + 0xDC8, 0xFFFFFFFF);
  run(kRemove);
  EXPECT_EQ(word(kItem + 0x518), 0u);
  // The removal clears bit 0x1000, a different flag from the throw's 0x800.
  EXPECT_EQ(word(kItem + 0xDC8), 0xFFFFEFFFu);
  EXPECT_EQ(f.calls_to(kDestroy).at(0).arg(3), kGObj);
}

}  // namespace
}  // namespace item_egg_throw_smoke_test
}  // namespace korv::game::item_egg_throw_smoke_test
