// The riding star's ports on the port fixture: every registered function
// reached once with the calls it makes, the ride's choice away from the last
// one, the scale for the rider and its box, the take-off and the end of the
// ride with the attack source kept.
#include <gtest/gtest.h>

#include <bit>
#include <vector>

#include "game/records/item.h"
#include "game/testing/port_fixture.h"
#include "item_smoke.h"
#include "rt/access.h"

namespace korv::game::item_riding_star_smoke_test {
namespace item_riding_star_smoke_test {
namespace {

// One pass over the riding star on stubs. The fixture plants an item with small round attribute
// values, each test runs a function by its guest address, and the stubs' call list and the item's
// memory are then compared with results worked out by hand. The inputs are exact in binary, so
// floats can be compared for equality. Fields carry over between the calls of one test, which the
// ride and landing checks rely on.
constexpr u32 kGObj = 0x80600000;
constexpr u32 kItem = 0x80610000;
constexpr u32 kRoot = 0x80620000;
constexpr u32 kKindData = 0x80630000;
constexpr u32 kAttrs = 0x80640000;
constexpr u32 kCommonAttrs = 0x80650000;
constexpr u32 kModelJoint = 0x80660000;
constexpr u32 kBuffer = 0x80680000;
// One byte outside any item, so a choice made by one star affects the next choice of all of them.
constexpr u32 kLastRide = 0x804D6D00;

constexpr u32 kDestroyEffects = 0x8005B880, kEffect = 0x800676F0, kEnterState = 0x80268E5C, kSound = 0x8026AE84,
              kOnFloor = 0x8026B390, kOffFloor = 0x8026B3A8, kTimerFlag = 0x8026BD24, kDropRef = 0x8026B894,
              kGroundStep = 0x8026D62C, kLandStep = 0x8026E15C, kAirOrGround = 0x8026E8C4, kFall = 0x80272860,
              kLandEffect = 0x80272C08, kModelJointOf = 0x80272C90, kJointByIndex = 0x80272CC0,
              kScaleJoint = 0x80272F7C, kRelease = 0x8027429C, kSpin = 0x80274658, kTurn = 0x80274A64,
              kStartTimer = 0x8027518C, kCountDown = 0x802751D8, kHitboxSize = 0x802755C0, kSource = 0x8027B288,
              kAttack = 0x8027B330, kForce = 0x800119DC, kHideAll = 0x80371D9C, kDirty = 0x803732E8,
              kAssert = 0x80388220, kRandi = 0x80380580;

constexpr u32 kChoose = 0x80294364, kScaleForRider = 0x80294430, kRiderBox = 0x802944AC, kSpawned = 0x8029451C,
              kRest = 0x8029455C, kRestPhys = 0x802945B4, kRestColl = 0x802945F8, kStartFalling = 0x80294624,
              kFallPhys = 0x80294654, kFallColl = 0x80294684, kTakeOff = 0x802946B0, kPickedUp = 0x80294728,
              kDropped = 0x80294790, kEndRide = 0x802947CC, kLandedAnim = 0x802949C0, kEnteredAir = 0x80294A28,
              kAirColl = 0x80294A5C, kEvtUnk = 0x80294A90;

// Item fields that tie the functions together. The rider scale function stores the scale and the
// hit factor, the box and the take-off read the scale, and the factor goes to the hitbox calls.
// The rescale word is a request that the landed animation answers and clears.
constexpr u32 kScale = 0xDD4, kHitFactor = 0xDD8, kRide = 0xDDC, kRescale = 0xDAC;

struct RidingStarSmoke : ::testing::Test {
  RidingStarSmoke() {
    f.register_unit("vantor/it/kinds/itzephlet");
    item_smoke::set_up_item(f, kGObj, kItem, kRoot, kKindData, kAttrs);
    // The common attributes sit behind a pointer of their own, apart from the star's attributes
    // that set_up_item links through the kind data.
    f.set_u32(kItem + item::attrs, kCommonAttrs);
    f.set_f32(kCommonAttrs + 0x60, 1.5f);
    f.set_f32(kAttrs + 0x00, 12.0f);  // spin rate
    f.set_f32(kAttrs + 0x04, 2.0f);   // rider scale
    f.set_f32(kAttrs + 0x08, 3.0f);   // star scale
    // The box values 1 to 6 keep the scaled results easy to tell apart: with a scale of 2.25 they
    // become 2.25, 4.5, 6.75 and so on.
    for (u32 i = 0; i < 6; ++i) f.set_f32(kAttrs + 0x0C + 4 * i, f32(i + 1));
    f.set_u32(kAttrs + 0x24, 3);  // rides: animation 0xA0 + i, sound 0x50 + i
    for (u32 i = 0; i < 3; ++i) {
      f.set_u32(kAttrs + 0x28 + 8 * i, 0xA0 + i);
      f.set_u32(kAttrs + 0x2C + 8 * i, 0x50 + i);
    }
    for (const u32 s :
         {kDestroyEffects, kEffect,     kEnterState,  kSound,  kOnFloor,    kOffFloor,   kTimerFlag, kDropRef,
          kGroundStep,     kLandStep,   kAirOrGround, kFall,   kLandEffect, kScaleJoint, kSpin,      kTurn,
          kStartTimer,     kHitboxSize, kSource,      kAttack, kForce,      kHideAll,    kDirty,     kAssert})
      f.stub(s);
    f.stub(kModelJointOf, [](rt::Cpu& c) { c.regs.gpr[3] = kModelJoint; });
    // An address other than that of the first look-up, so a function using the wrong one of the
    // two is noticed.
    f.stub(kJointByIndex, [](rt::Cpu& c) { c.regs.gpr[3] = kModelJoint + 0x100; });
    f.stub(kCountDown, [](rt::Cpu& c) { c.regs.gpr[3] = 1; });
    // Reads drawn at the moment of the call, so a test can change it without stubbing the function
    // again.
    f.stub(kRandi, [this](rt::Cpu& c) { c.regs.gpr[3] = drawn; });
    // The release rewrites the attack source; the star puts it back.
    f.stub(kRelease, [](rt::Cpu& c) {
      // Thirteen halfwords, +0xD90 to +0xDA9, which is exactly the range the star puts back.
      for (u32 off = 0xD90; off < 0xDAA; off += 2) rt::write16(c, kItem + off, 0xEEEE);
    });
  }
  u32 run(u32 function) { return item_smoke::run(f, function, kGObj); }
  u32 w(u32 addr) { return rt::read32(f.cpu(), addr); }
  f32 single(u32 addr) { return std::bit_cast<f32>(w(addr)); }
  // Packs each state change into one number, state 3 with options 2 giving 0x0302. Options above
  // 0xFF would run into the state.
  std::vector<u32> states() {
    std::vector<u32> out;
    for (const auto& c : f.calls_to(kEnterState)) out.push_back(c.arg(4) << 8 | c.arg(5));
    return out;
  }
  testing::PortFixture f;
  u32 drawn = 0;
};

// Compares the complete call list of each function in order, so an extra call fails as well as a
// missing one.
TEST_F(RidingStarSmoke, EveryFunctionMakesItsCalls) {
  struct Case {
    u32 function;
    std::vector<u32> calls;
    std::vector<u32> states;  // state << 8 | options
  };
  // 0xFF reads as -1, which is no ride, so nothing is left out of the first choice.
  f.set_u8(kLastRide, 0xFF);
  f.cpu().regs.gpr[4] = kBuffer;
  // The order of the rows matters in one place: the end of the ride clears the rescale word before
  // the landed animation runs, which is why that row expects the countdown and no hitbox call.
  const Case cases[] = {
      {kChoose, {kRandi, kSound}, {}},
      {kScaleForRider, {kModelJointOf, kScaleJoint}, {}},
      {kRiderBox, {}, {}},
      {kSpawned, {kEnterState}, {0x0102}},
      {kRest, {kOnFloor, kEnterState}, {0x0002}},
      {kRestPhys, {kSpin, kTurn}, {}},
      {kRestColl, {kGroundStep}, {}},
      {kStartFalling, {kEnterState}, {0x0102}},
      {kFallPhys, {kFall}, {}},
      {kFallColl, {kLandStep}, {}},
      {kTakeOff, {kEnterState, kModelJointOf, kScaleJoint, kHitboxSize, kSource, kAttack}, {0x0302}},
      {kPickedUp, {kEnterState, kJointByIndex, kEffect}, {0x0202}},
      {kDropped, {kEnterState, kDestroyEffects}, {0x0106}},
      {kEndRide,
       {kEnterState, kRelease, kOffFloor, kDirty, kHideAll, kTimerFlag, kStartTimer, kDestroyEffects, kForce,
        kLandEffect, kHitboxSize},
       {0x0502}},
      {kLandedAnim, {kCountDown}, {}},
      {kEnteredAir, {kEnterState}, {0x0402}},
      {kAirColl, {kAirOrGround}, {}},
      {kEvtUnk, {kDropRef}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << std::hex << c.function);
    f.clear_calls();
    // r4 is volatile and may be changed by a run, while the rider box and the end of the ride need
    // a valid buffer there, so it is set again for each row.
    f.cpu().regs.gpr[4] = kBuffer;
    run(c.function);
    EXPECT_EQ(item_smoke::call_targets(f), c.calls);
    EXPECT_EQ(states(), c.states);
    // The stack pointer must be back where it began, which shows that the function gave up the
    // frame it opened.
    EXPECT_EQ(f.cpu().regs.gpr[1], testing::kStackTop);
  }
  // Callbacks that do no more than answer 0.
  for (const u32 zero : {0x802945ACu, 0x8029464Cu, 0x80294788u, 0x80294A20u, 0x80294A50u})
    EXPECT_EQ(run(zero), 0u) << std::hex << zero;
  // Callbacks with an empty body. They are called directly and not through run, so that the marker
  // stays in r3 and can be found there afterwards.
  for (const u32 nothing : {0x80294A1Cu, 0x80294A58u}) {
    f.clear_calls();
    f.cpu().regs.gpr[3] = 0x1234;
    f.call(nothing);
    EXPECT_EQ(f.cpu().regs.gpr[3], 0x1234u);
    EXPECT_TRUE(f.calls().empty());
  }
}

TEST_F(RidingStarSmoke, RideChoiceSkipsTheLastRide) {
  struct Case {
    u8 last;
    u32 drawn, n, ride;
  };
  // -1 leaves all three; ride 1 taken last leaves 0 and 2.
  for (const Case c : {Case{0xFF, 2, 3, 2}, Case{1, 1, 2, 2}, Case{0, 0, 2, 1}}) {
    f.clear_calls();
    f.set_u8(kLastRide, c.last);
    drawn = c.drawn;
    EXPECT_EQ(run(kChoose), 0xA0 + c.ride);
    // The random call is asked for the number of candidates, not the number of rides: 2 when one
    // of the three is left out.
    EXPECT_EQ(f.calls_to(kRandi).at(0).arg(3), c.n);
    // The chosen ride becomes the last one at once, which is why each case plants the byte afresh.
    EXPECT_EQ(rt::read8(f.cpu(), kLastRide), c.ride);
    EXPECT_EQ(w(kItem + kRide), c.ride);
    const auto sound = f.calls_to(kSound).at(0);
    EXPECT_EQ(sound.arg(3), kItem);
    EXPECT_EQ(sound.arg(4), 0x50 + c.ride);
    EXPECT_EQ(sound.arg(5), 0x7Fu);
    EXPECT_EQ(sound.arg(6), 0x40u);
  }
}

// Both halves share the scale: the first call stores 2.25 in the item and the box call multiplies
// by it without setting it again.
TEST_F(RidingStarSmoke, ScaleForTheRiderAndItsBox) {
  f.cpu().regs.fpr[1].ps0 = 1.0;
  f.cpu().regs.fpr[2].ps0 = 0.75;
  run(kScaleForRider);
  EXPECT_EQ(single(kItem + kScale), 2.25f);  // 3.0 x (1.0 / 2.0) x 1.5
  EXPECT_EQ(single(kItem + kHitFactor), 0.75f);
  const auto scale = f.calls_to(kScaleJoint).at(0);
  EXPECT_EQ(scale.arg(3), kModelJoint);
  EXPECT_EQ(scale.farg(1), 2.25);

  // A guard word directly behind the six singles of the box.
  f.set_u32(kBuffer + 24, 0xCAFEF00D);
  f.cpu().regs.gpr[4] = kBuffer;
  run(kRiderBox);
  for (u32 i = 0; i < 6; ++i) EXPECT_EQ(single(kBuffer + 4 * i), 2.25f * f32(i + 1));
  EXPECT_EQ(w(kBuffer + 24), 0xCAFEF00Du);
}

TEST_F(RidingStarSmoke, TakeOffAndLandingKeepTheAttackSource) {
  f.set_f32(kItem + kScale, 2.5f);
  f.set_f32(kItem + kHitFactor, 0.5f);
  run(kTakeOff);
  EXPECT_EQ(f.calls_to(kScaleJoint).at(0).farg(1), 2.5);
  EXPECT_EQ(f.calls_to(kHitboxSize).at(0).farg(1), 0.5);
  EXPECT_EQ(f.calls_to(kSource).at(0).arg(4), 0x0044005Fu);
  EXPECT_EQ(f.calls_to(kAttack).at(0).arg(4), 0x5Eu);

  f.clear_calls();
  // Each halfword holds its own offset, so after the ride any that was not restored, or came back
  // to the wrong place, is plain to see.
  for (u32 off = 0xD90; off < 0xDAA; off += 2) f.set_u16(kItem + off, u16(off));
  // The axes are 7, 11 and 15, being 7 plus the byte offset. One axis is then checked in the
  // item's position and another in the root joint.
  for (const u32 axis : {0u, 4u, 8u}) f.set_f32(kBuffer + axis, 7.0f + f32(axis));
  f.set_u32(kItem + kRescale, 5);
  f.cpu().regs.gpr[4] = kBuffer;
  run(kEndRide);
  for (u32 off = 0xD90; off < 0xDAA; off += 2) EXPECT_EQ(rt::read16(f.cpu(), kItem + off), off) << std::hex << off;
  EXPECT_EQ(single(kItem + item::pos + 4), 11.0f);
  EXPECT_EQ(single(kRoot + 0x38 + 8), 15.0f);
  EXPECT_EQ(w(kItem + kRescale), 0u);
  EXPECT_EQ(f.calls_to(kRelease).at(0).arg(4), kItem + item::vel);
  EXPECT_EQ(f.calls_to(kHideAll).at(0).arg(4), 0x10u);
  const auto force = f.calls_to(kForce).at(0);
  // The point handed to the force lies at +0x2C in the function's own frame of 88 bytes.
  EXPECT_EQ(force.arg(3), testing::kStackTop - 88 + 0x2C);
  EXPECT_EQ(force.arg(4), 120u);
  EXPECT_EQ(force.farg(1), 1.0);
  // The expected singles are given by their bits and widened, which is exact, so the check allows
  // no rounding.
  EXPECT_EQ(force.farg(2), f64(std::bit_cast<f32>(0x3CA3D70Au)));
  EXPECT_EQ(force.farg(3), f64(std::bit_cast<f32>(0x3F860A92u)));

  // Landed: the hitboxes rescaled once the script asks, then the countdown.
  f.clear_calls();
  // The end of the ride has just cleared the word, so the script's request has to be planted
  // again.
  f.set_u32(kItem + kRescale, 1);
  EXPECT_EQ(run(kLandedAnim), 1u);
  EXPECT_EQ(item_smoke::call_targets(f), (std::vector<u32>{kHitboxSize, kCountDown}));
  EXPECT_EQ(w(kItem + kRescale), 0u);
}

}  // namespace
}  // namespace item_riding_star_smoke_test
}  // namespace korv::game::item_riding_star_smoke_test
