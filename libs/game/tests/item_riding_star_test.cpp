// The riding star on the port fixture: the ride choice (its candidate list in
// the frame, the draw, the shared last-ride byte, the sound and the ride's
// animation read after it) and its clear stop when no ride or too many rides
// are left to choose from, the rider scale with its arguments kept over the
// joint look-up and its stores around the scale call, the rider box, the
// take-off, pick-up and drop, the end of the ride with the attack source put
// back in its order and the root joint taken once, and the landed countdown.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "game/testing/port_fixture.h"
#include "item_smoke.h"
#include "rt/access.h"
#include "testing/fatal_text.h"

namespace korv::game::item_riding_star_test {
namespace item_riding_star_test {
namespace {

// These checks go below the results, to the order of stores, the contents of stack frames and the
// return address of each call. The fixture stubs each callee once and looks up its behaviour in a
// table of effects, so a test can make a callee change memory or registers in the middle of a
// function and see which values were read before or after it. Planting a function's list of
// callees gives each call a known return address. Failure paths are run too, with checks that they
// stop before storing anything.
constexpr u32 kGObj = 0x80600000, kItem = 0x80610000, kRoot = 0x80620000, kKindData = 0x80630000, kAttrs = 0x80640000,
              kCommonAttrs = 0x80650000, kModelJoint = 0x80660000, kBox = 0x80680000, kLanding = 0x80690000,
              kOtherRoot = 0x806A0000;
constexpr u32 kLastRide = 0x804D6D00;

constexpr u32 kDestroyEffects = 0x8005B880, kEffect = 0x800676F0, kEnterState = 0x80268E5C, kSound = 0x8026AE84,
              kOnFloor = 0x8026B390, kOffFloor = 0x8026B3A8, kDropRef = 0x8026B894, kTimerFlag = 0x8026BD24,
              kGroundStep = 0x8026D62C, kLandStep = 0x8026E15C, kAirOrGround = 0x8026E8C4, kLandEffect = 0x80272C08,
              kModelJointOf = 0x80272C90, kJointByIndex = 0x80272CC0, kScaleJoint = 0x80272F7C, kRelease = 0x8027429C,
              kSpin = 0x80274658, kTurn = 0x80274A64, kStartTimer = 0x8027518C, kCountDown = 0x802751D8,
              kHitboxSize = 0x802755C0, kSource = 0x8027B288, kAttack = 0x8027B330, kForce = 0x800119DC,
              kHideAll = 0x80371D9C, kDirty = 0x803732E8, kAssert = 0x80388220, kRandi = 0x80380580;

constexpr u32 kChoose = 0x80294364, kScaleForRider = 0x80294430, kRiderBox = 0x802944AC, kSpawned = 0x8029451C,
              kRest = 0x8029455C, kRestPhys = 0x802945B4, kRestColl = 0x802945F8, kStartFalling = 0x80294624,
              kFallColl = 0x80294684, kTakeOff = 0x802946B0, kPickedUp = 0x80294728, kDropped = 0x80294790,
              kEndRide = 0x802947CC, kLandedAnim = 0x802949C0, kEnteredAir = 0x80294A28, kAirColl = 0x80294A5C,
              kEvtUnk = 0x80294A90;

// Offsets into the item. Spawning sets the scale and the hit factor to 1.0, so the take-off has
// usable values even if no rider scale was worked out first.
constexpr u32 kScale = 0xDD4, kHitFactor = 0xDD8, kRide = 0xDDC, kRescale = 0xDAC;

u32 bits(f32 v) { return std::bit_cast<u32>(v); }

// Builds the item and its attribute table for each test. Tests change behaviour through effects
// and need not stub a callee again.
struct RidingStar : ::testing::Test {
  RidingStar() {
    f.register_unit("vantor/it/kinds/itzephlet");
    item_smoke::set_up_item(f, kGObj, kItem, kRoot, kKindData, kAttrs);
    f.set_u32(kItem + 0xCC, kCommonAttrs);
    f.set_f32(kCommonAttrs + 0x60, 1.5f);
    f.set_f32(kAttrs + 0x00, 12.5f);  // spin rate
    f.set_f32(kAttrs + 0x04, 2.0f);   // reference rider scale
    f.set_f32(kAttrs + 0x08, 3.0f);   // star scale there
    for (u32 i = 0; i < 6; ++i) f.set_f32(kAttrs + 0x0C + 4 * i, 0.5f * f32(i + 1));
    // Twenty-four entries, twice what any accepted ride count needs. The case with 200 rides has
    // to stop before it gets to use an entry beyond them.
    for (u32 i = 0; i < 24; ++i) {
      f.set_u32(kAttrs + 0x28 + 8 * i, 0xA0000000 + i);  // the ride's animation
      f.set_u32(kAttrs + 0x2C + 8 * i, 0x500 + i);       // its sound
    }
    // The stubs share one body that looks for an effect at call time. Looking up a callee without
    // one adds an empty function to the map, which is skipped, so assigning nullptr switches an
    // effect off just as erasing it does.
    for (const u32 s :
         {kDestroyEffects, kEffect,     kEnterState, kSound,       kOnFloor,    kOffFloor,     kDropRef,
          kTimerFlag,      kGroundStep, kLandStep,   kAirOrGround, kLandEffect, kScaleJoint,   kRelease,
          kSpin,           kTurn,       kStartTimer, kHitboxSize,  kSource,     kAttack,       kForce,
          kHideAll,        kDirty,      kAssert,     kCountDown,   kRandi,      kModelJointOf, kJointByIndex})
      f.stub(s, [this, s](rt::Cpu& c) {
        if (effects[s]) effects[s](c);
      });
    effects[kModelJointOf] = [](rt::Cpu& c) { c.regs.gpr[3] = kModelJoint; };
    effects[kJointByIndex] = [](rt::Cpu& c) { c.regs.gpr[3] = kModelJoint + 0x300; };
    effects[kRandi] = [this](rt::Cpu& c) { c.regs.gpr[3] = drawn; };
  }
  u32 run(u32 fn) { return item_smoke::run(f, fn, kGObj); }
  // Runs a function and returns its stores in order as text, the address in eight hex digits and
  // then the value in two digits for each byte stored. Stores made by the stubs' effects are in
  // the list as well.
  std::vector<std::string> stores(u32 fn) {
    f.cpu().regs.gpr[3] = kGObj;
    return testing::store_texts(f.call(fn));
  }
  u32 w(u32 addr) { return rt::read32(f.cpu(), addr); }
  f32 single(u32 addr) { return std::bit_cast<f32>(w(addr)); }
  // The state goes into the upper byte and the options into the lower one, so 0x0106 is state 1
  // with options 6.
  std::vector<u32> states() {
    std::vector<u32> out;
    for (const auto& c : f.calls_to(kEnterState)) out.push_back(c.arg(4) << 8 | c.arg(5));
    return out;
  }
  testing::PortFixture f;
  std::map<u32, std::function<void(rt::Cpu&)>> effects;
  u32 drawn = 0;
};

TEST_F(RidingStar, RideChoiceListsTheOtherRidesAndDrawsOne) {
  item_smoke::plant(f, kChoose, {kRandi, kSound});
  // The candidate list starts at +0x14 in a frame of 64 bytes. Eleven words take 44 bytes and end
  // exactly at the frame's end, 0x14 + 0x2C = 0x40, so a twelfth would overwrite the caller's
  // frame.
  constexpr u32 kList = testing::kStackTop - 64 + 0x14;
  struct Case {
    const char* what;
    u32 count;
    u8 last;
    u32 drawn;
    std::vector<u32> list;
  };
  // The limit is on candidates and not on rides: twelve rides are fine once ride 5 is left out,
  // and draw 10 then picks ride 11.
  const Case cases[] = {
      {"the first ride: every ride a candidate", 3, 0xFF, 2, {0, 1, 2}},
      {"the last ride left out", 3, 1, 1, {0, 2}},
      {"two rides: the other one", 2, 0, 0, {1}},
      {"a last ride of another star's larger set", 2, 7, 1, {0, 1}},
      {"a byte of 0x80 is -128: no ride left out", 3, 0x80, 0, {0, 1, 2}},
      {"eleven candidates fill the frame", 11, 0xFF, 10, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
      {"twelve rides, one left out", 12, 5, 10, {0, 1, 2, 3, 4, 6, 7, 8, 9, 10, 11}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    f.clear_calls();
    f.set_u32(kAttrs + 0x24, k.count);
    f.set_u8(kLastRide, k.last);
    drawn = k.drawn;
    // The draw is a position in the list and not a ride: with the list 0, 2 a draw of 1 means ride
    // 2.
    const u32 ride = k.list[k.drawn];
    // The ride's animation is read after the sound call.
    effects[kSound] = [&](rt::Cpu& c) { rt::write32(c, kAttrs + 0x28 + 8 * ride, 0xB0000000 + ride); };
    const std::vector<std::string> log = stores(kChoose);
    // The value planted during the sound call must come back, so an animation read before that
    // call would fail with 0xA0000000 plus the ride.
    EXPECT_EQ(f.cpu().regs.gpr[3], 0xB0000000 + ride);
    // The frame has been given up by now, but its memory still holds what the function wrote.
    for (u32 i = 0; i < k.list.size(); ++i) EXPECT_EQ(w(kList + 4 * i), k.list[i]) << i;
    ASSERT_EQ(item_smoke::call_targets(f), (std::vector<u32>{kRandi, kSound}));
    EXPECT_EQ(f.calls()[0].arg(3), k.list.size());
    // The return address counts in planted calls: the first one returns to the function's start
    // plus 4, the second to plus 8.
    EXPECT_EQ(f.calls()[0].lr, kChoose + 4);
    const testing::StubCall& sound = f.calls()[1];
    EXPECT_EQ(sound.arg(3), kItem);
    EXPECT_EQ(sound.arg(4), 0x500 + ride);
    EXPECT_EQ(sound.arg(5), 0x7Fu);
    EXPECT_EQ(sound.arg(6), 0x40u);
    EXPECT_EQ(sound.lr, kChoose + 8);
    // The last-ride byte, then the item's ride.
    const auto byte = std::find(log.begin(), log.end(), fmt::format("804D6D00: {:02X}", ride));
    ASSERT_NE(byte, log.end());
    // The store after the byte must exist before byte[1] may be read, since the next check relies
    // on the two stores being neighbours.
    ASSERT_NE(byte + 1, log.end());
    EXPECT_EQ(byte[1], fmt::format("{:08X}: {:08X}", kItem + kRide, ride));
  }
}

TEST_F(RidingStar, RideChoiceStopsWhenNoRideOrTooManyAreLeft) {
  struct Case {
    const char* what;
    u32 count;
    u8 last;
    bool too_many;
  };
  // The count is signed, so 0x80000000 means no rides and not two thousand million. With one ride
  // that was also the last one, the list ends up empty although the count is not zero.
  const Case cases[] = {
      {"no rides", 0, 0xFF, false},
      {"a negative count", 0x80000000, 0xFF, false},
      {"the only ride was the last", 1, 0, false},
      {"twelve candidates leave the frame", 12, 0xFF, true},
      {"many more", 200, 3, true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    f.clear_calls();
    f.set_u32(kAttrs + 0x24, k.count);
    f.set_u8(kLastRide, k.last);
    // 0x77 stands in for an earlier ride, which has to survive because the function stops before
    // it records a new one.
    f.set_u32(kItem + kRide, 0x77);
    f.set_u32(testing::kStackTop, 0x81234560);  // the caller's frame, which the list must not reach
    f.cpu().regs.gpr[3] = kGObj;
    // The stop is caught as text, so the test goes on and can look at the memory the function left
    // behind.
    const std::string text = korv::testing::fatal_text_of([&] { f.call(kChoose); });
    EXPECT_EQ(text, k.too_many
                        ? "it_80294364: more than 11 rides to choose from; their list would leave the function's frame"
                        : "it_80294364: no ride to choose from besides the last one");
    EXPECT_EQ(rt::read8(f.cpu(), kLastRide), k.last);
    EXPECT_EQ(w(kItem + kRide), 0x77u);
    EXPECT_EQ(w(testing::kStackTop), 0x81234560u);
    EXPECT_TRUE(f.calls_to(kSound).empty());
  }
}

TEST_F(RidingStar, RiderScaleKeepsItsArgumentsOverTheJointLookUp) {
  item_smoke::plant(f, kScaleForRider, {kModelJointOf, kScaleJoint});
  // This look-up destroys both float arguments. The function has to keep them elsewhere over the
  // call, or the scale would be worked out from -99.
  effects[kModelJointOf] = [](rt::Cpu& c) {
    c.regs.gpr[3] = kModelJoint;
    c.regs.fpr[1] = {-99.0, -99.0};
    c.regs.fpr[2] = {-98.0, -98.0};
  };
  // Copies taken while the scale call runs. They show the order of the two stores, which the final
  // memory cannot.
  u32 scale_at_call = 0, factor_at_call = 0;
  effects[kScaleJoint] = [&](rt::Cpu&) {
    scale_at_call = w(kItem + kScale);
    factor_at_call = w(kItem + kHitFactor);
  };
  // An old value to recognise: it must still be there at the scale call and be gone at the end.
  f.set_u32(kItem + kHitFactor, 0x12345678);
  f.cpu().regs.fpr[1] = {1.0, 1.0};
  f.cpu().regs.fpr[2] = {0.75, 0.75};
  run(kScaleForRider);
  EXPECT_EQ(single(kItem + kScale), 2.25f);  // 3.0 x (1.0 / 2.0) x 1.5
  EXPECT_EQ(single(kItem + kHitFactor), 0.75f);
  EXPECT_EQ(scale_at_call, bits(2.25f));
  EXPECT_EQ(factor_at_call, 0x12345678u);  // stored after the scale call
  const testing::StubCall scale = f.calls_to(kScaleJoint).at(0);
  EXPECT_EQ(scale.arg(3), kModelJoint);
  EXPECT_EQ(scale.farg(1), 2.25);
  EXPECT_EQ(scale.lr, kScaleForRider + 8);
  EXPECT_EQ(f.calls_to(kModelJointOf).at(0).arg(3), kGObj);
}

// With a scale of 1.5 each value is 0.5 x (i + 1) x 1.5, so the box holds 0.75, 1.5, 2.25 and on
// up to 4.5.
TEST_F(RidingStar, RiderBoxWritesSixScaledValuesAndNothingElse) {
  f.set_f32(kItem + kScale, 1.5f);
  f.set_u32(kBox - 4, 0xCAFEF00D);
  f.set_u32(kBox + 24, 0xCAFEF00D);
  f.cpu().regs.gpr[4] = kBox;
  const std::vector<std::string> log = stores(kRiderBox);
  // Exactly six stores, so the function writes nothing to a frame of its own either.
  ASSERT_EQ(log.size(), 6u);
  for (u32 i = 0; i < 6; ++i) EXPECT_EQ(log[i], fmt::format("{:08X}: {:08X}", kBox + 4 * i, bits(0.75f * f32(i + 1))));
  // Over the scale itself: the later values take the new scale.
  f.cpu().regs.gpr[4] = kItem + kScale - 8;
  run(kRiderBox);
  EXPECT_EQ(single(kItem + kScale - 8), 0.75f);
  EXPECT_EQ(single(kItem + kScale - 4), 1.5f);
  EXPECT_EQ(single(kItem + kScale), 2.25f);
  EXPECT_EQ(single(kItem + kScale + 4), 2.0f * 2.25f);
}

TEST_F(RidingStar, SpawnedRestAndTheStatesEntries) {
  for (const u8 before : {u8(0xFF), u8(0x01), u8(0x10)}) {
    f.clear_calls();
    f.set_u8(kItem + 0xDCE, before);
    const std::vector<std::string> log = stores(kSpawned);
    // The fixed positions below need at least four stores. The first one is not checked; the flag
    // byte, the factor and the scale have to follow it in this order.
    ASSERT_GE(log.size(), 4u);
    // The lowest bit alone is cleared: 0xFF becomes 0xFE, 0x01 becomes 0x00 and 0x10 stays.
    EXPECT_EQ(log[1], fmt::format("{:08X}: {:02X}", kItem + 0xDCE, before & 0xFE));
    EXPECT_EQ(log[2], fmt::format("{:08X}: 3F800000", kItem + kHitFactor));
    EXPECT_EQ(log[3], fmt::format("{:08X}: 3F800000", kItem + kScale));
    EXPECT_EQ(states(), std::vector<u32>{0x0102});
  }
  struct Case {
    u32 fn, callee, r4, r5;
  };
  // Each collision step hands its callee the addresses of the star's own functions to go on with.
  // The row for the air passes two of them, rest in r4 and start falling in r5; a zero in r5 means
  // that the register is not looked at.
  const Case steps[] = {
      {kRestColl, kGroundStep, kStartFalling, 0},
      {kFallColl, kLandStep, kRest, 0},
      {kAirColl, kAirOrGround, kRest, kStartFalling},
  };
  for (const Case& k : steps) {
    f.clear_calls();
    // A wrong value put into r5 first, so the air step passes the check only if it loads the
    // register itself.
    f.cpu().regs.gpr[5] = 0x5555;
    EXPECT_EQ(run(k.fn), 0u);
    const testing::StubCall call = f.calls_to(k.callee).at(0);
    EXPECT_EQ(call.arg(3), kGObj);
    EXPECT_EQ(call.arg(4), k.r4);
    if (k.r5) {
      EXPECT_EQ(call.arg(5), k.r5);
    }
  }
  f.clear_calls();
  // The spin answers a word of its own: the turn gets the GObj again, not
  // what the spin left in r3.
  effects[kSpin] = [](rt::Cpu& c) { c.regs.gpr[3] = 0x80DEAD00; };
  run(kRestPhys);
  EXPECT_EQ(item_smoke::call_targets(f), (std::vector<u32>{kSpin, kTurn}));
  EXPECT_EQ(f.calls()[0].arg(3), kGObj);
  EXPECT_EQ(f.calls()[0].farg(1), 12.5);
  EXPECT_EQ(f.calls()[1].arg(3), kGObj);
  // Takes the effect out so that the odd r3 value does not reach later calls.
  effects.erase(kSpin);
  f.clear_calls();
  run(kEnteredAir);
  run(kStartFalling);
  EXPECT_EQ(states(), (std::vector<u32>{0x0402, 0x0102}));
  f.clear_calls();
  // The callback does not touch its second argument, so the callee must see the same word in r4.
  f.cpu().regs.gpr[4] = 0x80777000;
  run(kEvtUnk);
  EXPECT_EQ(f.calls_to(kDropRef).at(0).arg(4), 0x80777000u);
}

TEST_F(RidingStar, TakeOffPickUpAndDrop) {
  // The list names the callees in the order they are called, so call i returns to kTakeOff + 4 x
  // (i + 1), which the loop further down checks for all six.
  item_smoke::plant(f, kTakeOff, {kEnterState, kModelJointOf, kScaleJoint, kHitboxSize, kSource, kAttack});
  f.set_f32(kItem + kScale, 2.5f);
  f.set_f32(kItem + kHitFactor, 0.5f);
  // The scale is read after the state change.
  effects[kEnterState] = [](rt::Cpu& c) { rt::write32(c, kItem + kScale, std::bit_cast<u32>(3.25f)); };
  run(kTakeOff);
  ASSERT_EQ(item_smoke::call_targets(f),
            (std::vector<u32>{kEnterState, kModelJointOf, kScaleJoint, kHitboxSize, kSource, kAttack}));
  EXPECT_EQ(states(), std::vector<u32>{0x0302});
  EXPECT_EQ(f.calls()[2].arg(3), kModelJoint);
  EXPECT_EQ(f.calls()[2].farg(1), 3.25);
  EXPECT_EQ(f.calls()[3].farg(1), 0.5);
  EXPECT_EQ(f.calls()[4].arg(4), 0x0044005Fu);
  EXPECT_EQ(f.calls()[5].arg(4), 0x5Eu);
  for (u32 i = 0; i < 6; ++i) {
    EXPECT_EQ(f.calls()[i].lr, kTakeOff + 4 * (i + 1));
    // The third call gets the model joint; the other five get the GObj.
    if (i != 2) {
      EXPECT_EQ(f.calls()[i].arg(3), kGObj);
    }
  }

  // Without this the scale would be rewritten at the state changes of the pick-up and the drop as
  // well.
  effects[kEnterState] = nullptr;
  item_smoke::plant(f, kPickedUp, {kEnterState, kJointByIndex, kEffect});
  f.clear_calls();
  f.cpu().regs.cr = 0xFFFFFFFF;  // CR bit 6 set before: the variadic call clears it
  run(kPickedUp);
  ASSERT_EQ(item_smoke::call_targets(f), (std::vector<u32>{kEnterState, kJointByIndex, kEffect}));
  EXPECT_EQ(states(), std::vector<u32>{0x0202});
  EXPECT_EQ(f.calls()[1].arg(4), 3u);
  const testing::StubCall& effect = f.calls()[2];
  EXPECT_EQ(effect.arg(3), kGObj);
  EXPECT_EQ(effect.arg(4), kItem + 0xBC0);
  EXPECT_EQ(effect.arg(5), 0u);
  EXPECT_EQ(effect.arg(6), 0x43Du);
  EXPECT_EQ(effect.arg(7), kModelJoint + 0x300);
  // In the PowerPC convention the caller of a variadic function clears CR bit 6 to say that no
  // floats are passed in registers, so a bit left set would be wrong here.
  EXPECT_FALSE(effect.float_args());
  EXPECT_EQ(effect.lr, kPickedUp + 12);

  f.clear_calls();
  run(kDropped);
  EXPECT_EQ(item_smoke::call_targets(f), (std::vector<u32>{kEnterState, kDestroyEffects}));
  // The options differ from the 0x0102 used for spawning and falling, although the state is the
  // same.
  EXPECT_EQ(states(), std::vector<u32>{0x0106});
  EXPECT_EQ(f.calls()[1].arg(3), kGObj);
}

TEST_F(RidingStar, EndOfTheRidePutsTheAttackSourceBackInOrder) {
  // kAssert stands twice in the list and keeps its two places even when neither call is made. The
  // hitbox call therefore returns to plus 4 x 13 although it is the eleventh call that happens.
  item_smoke::plant(f, kEndRide,
                    {kEnterState, kRelease, kOffFloor, kAssert, kAssert, kDirty, kHideAll, kTimerFlag, kStartTimer,
                     kDestroyEffects, kForce, kLandEffect, kHitboxSize});
  // Each word contains its offset, so +0xD90 holds 0x112240D4 and a word restored to the wrong
  // place is found out.
  for (u32 off = 0xD90; off < 0xDAC; off += 4) f.set_u32(kItem + off, 0x11223344 + off);
  for (u32 axis = 0; axis < 3; ++axis) f.set_f32(kLanding + 4 * axis, 7.0f + f32(axis));
  f.set_u32(kItem + kRescale, 5);
  f.set_f32(kItem + kHitFactor, 0.375f);
  // A velocity that is not zero, so that its clearing before the state change can be seen.
  for (const u32 v : {0x40u, 0x44u, 0x48u}) f.set_f32(kItem + v, 9.0f);
  // Both start at 1, so the checks for zero fail if the state change never ran.
  u32 rescale_at_state = 1, vz_at_state = 1;
  // The state change moves the GObj's joint: the star keeps the one it read.
  effects[kEnterState] = [&](rt::Cpu& c) {
    rescale_at_state = rt::read32(c, kItem + kRescale);
    vz_at_state = rt::read32(c, kItem + 0x48);
    rt::write32(c, kGObj + 0x28, kOtherRoot);
  };
  effects[kRelease] = [](rt::Cpu& c) {
    for (u32 off = 0xD90; off < 0xDAC; off += 4) rt::write32(c, kItem + off, 0xEEEEEEEE);
  };
  // The point lives in the function's frame, so it is copied while the call runs and not looked up
  // afterwards.
  std::vector<u32> force_point;
  effects[kForce] = [&](rt::Cpu& c) {
    for (u32 k = 0; k < 12; k += 4) force_point.push_back(rt::read32(c, c.regs.gpr[3] + k));
  };
  f.cpu().regs.gpr[4] = kLanding;
  const std::vector<std::string> log = stores(kEndRide);

  EXPECT_EQ(rescale_at_state, 0u);
  EXPECT_EQ(vz_at_state, 0u);
  // Put back after the release's seven words, in order: +0xD90 to +0xDA9,
  // the halfword last; the rest as the release left it.
  std::vector<std::string> restored;
  for (const std::string& s : log) {
    // The first eight characters of a store text are its address, which picks out the stores that
    // fall into the attack source.
    const u32 addr = u32(std::stoul(s.substr(0, 8), nullptr, 16));
    if (addr >= kItem + 0xD90 && addr < kItem + 0xDAC) restored.push_back(s);
  }
  ASSERT_GT(restored.size(), 7u);
  restored.erase(restored.begin(), restored.begin() + 7);
  // The addresses have a fixed width, so sorting the texts is sorting by address.
  EXPECT_TRUE(std::is_sorted(restored.begin(), restored.end()));
  EXPECT_EQ(restored.front().substr(0, 8), fmt::format("{:08X}", kItem + 0xD90));
  // The guest is big-endian, so the halfword at +0xDA8 is the upper half of 0x112240EC, which is
  // 0x1122.
  EXPECT_EQ(restored.back(), fmt::format("{:08X}: 1122", kItem + 0xDA8));
  for (u32 off = 0xD90; off < 0xDA8; off += 4) EXPECT_EQ(w(kItem + off), 0x11223344 + off) << std::hex << off;
  EXPECT_EQ(rt::read16(f.cpu(), kItem + 0xDA8), u16(0x1122));
  EXPECT_EQ(rt::read16(f.cpu(), kItem + 0xDAA), 0xEEEEu);
  // The saved block in the frame.
  constexpr u32 kFrame = testing::kStackTop - 88;
  // The first word is saved apart from the others: +0xD90 goes to +0x28 in the frame, while the
  // words from +0xD94 on follow one another from +0x14.
  EXPECT_EQ(w(kFrame + 0x28), 0x11223344u + 0xD90);
  EXPECT_EQ(w(kFrame + 0x14), 0x11223344u + 0xD94);
  EXPECT_EQ(w(kFrame + 0x1C), 0x11223344u + 0xD9C);
  EXPECT_EQ(w(kFrame + 0x20), 0x11223344u + 0xDA0);

  for (u32 axis = 0; axis < 3; ++axis) {
    EXPECT_EQ(single(kItem + 0x4C + 4 * axis), 7.0f + f32(axis));
    EXPECT_EQ(single(kRoot + 0x38 + 4 * axis), 7.0f + f32(axis));
    // The joint that the state change put into the GObj must stay untouched, which shows that the
    // root was read once, before that change.
    EXPECT_EQ(w(kOtherRoot + 0x38 + 4 * axis), 0u);
  }
  EXPECT_EQ(f.calls_to(kRelease).at(0).arg(4), kItem + 0x40);
  EXPECT_EQ(f.calls_to(kDirty).at(0).arg(3), kRoot);
  EXPECT_EQ(f.calls_to(kHideAll).at(0).arg(3), kRoot);
  EXPECT_EQ(f.calls_to(kHideAll).at(0).arg(4), 0x10u);
  const testing::StubCall force = f.calls_to(kForce).at(0);
  EXPECT_EQ(force.arg(3), kFrame + 0x2C);
  EXPECT_EQ(force.arg(4), 120u);
  EXPECT_EQ(force.farg(1), 1.0);
  EXPECT_EQ(force.farg(2), f64(std::bit_cast<f32>(0x3CA3D70Au)));
  EXPECT_EQ(force.farg(3), f64(std::bit_cast<f32>(0x3F860A92u)));
  EXPECT_EQ(force_point, (std::vector<u32>{bits(7.0f), bits(8.0f), bits(9.0f)}));
  EXPECT_EQ(f.calls_to(kHitboxSize).at(0).farg(1), 0.375);
  EXPECT_EQ(states(), std::vector<u32>{0x0502});
  EXPECT_EQ(item_smoke::call_targets(f),
            (std::vector<u32>{kEnterState, kRelease, kOffFloor, kDirty, kHideAll, kTimerFlag, kStartTimer,
                              kDestroyEffects, kForce, kLandEffect, kHitboxSize}));
  EXPECT_EQ(f.calls_to(kHitboxSize).at(0).lr, kEndRide + 4 * 13);

  // The matrix marking, and no root joint: the assert, and nothing moved.
  struct Marking {
    u32 flags;
    bool dirty;
  };
  // A joint with 0x00800000 set is marked even though 0x40 is set too, while 0x40 or 0x02000000
  // without it prevents the marking. The run above had neither bit set and did mark the joint.
  for (const Marking m : {Marking{0x40, false}, Marking{0x00800040, true}, Marking{0x02000000, false}}) {
    f.clear_calls();
    // Has to be set again for each row, because the effect on the state change is still in place
    // and points the GObj at the other joint every time.
    f.set_u32(kGObj + 0x28, kRoot);
    f.set_u32(kRoot + 0x14, m.flags);
    f.cpu().regs.gpr[4] = kLanding;
    run(kEndRide);
    EXPECT_EQ(f.calls_to(kDirty).size(), m.dirty ? 1u : 0u) << std::hex << m.flags;
  }
  f.clear_calls();
  effects[kEnterState] = nullptr;
  // The throw ends the run at the assert, as the stub would otherwise return and let the function
  // carry on with a null joint.
  effects[kAssert] = [](rt::Cpu&) { throw 1; };
  f.set_u32(kGObj + 0x28, 0);
  f.cpu().regs.gpr[4] = kLanding;
  EXPECT_ANY_THROW(run(kEndRide));
  // The assert being the last call shows that nothing ran after it; its return address, plus 16,
  // is that of the fourth place in the planted list.
  const testing::StubCall& a = f.calls().back();
  EXPECT_EQ(a.target, kAssert);
  EXPECT_EQ(a.arg(3), 0x804D52D0u);
  EXPECT_EQ(a.arg(4), 916u);
  EXPECT_EQ(a.arg(5), 0x804D52D8u);
  EXPECT_EQ(a.lr, kEndRide + 16);
}

TEST_F(RidingStar, LandedCountdownRescalesWhenTheScriptAsks) {
  item_smoke::plant(f, kLandedAnim, {kHitboxSize, kCountDown});
  f.set_f32(kItem + kHitFactor, 0.625f);
  struct Case {
    u32 rescale, answer;
  };
  // Any nonzero word counts as a request, including 0x100 and 0x80000000, whose low bytes are
  // zero. The answer is the countdown's own word, so 0x55 comes back as 0x55.
  for (const Case k : {Case{0, 0}, Case{0, 1}, Case{1, 0}, Case{0x100, 1}, Case{0x80000000, 0x55}}) {
    f.clear_calls();
    f.set_u32(kItem + kRescale, k.rescale);
    effects[kCountDown] = [&](rt::Cpu& c) { c.regs.gpr[3] = k.answer; };
    EXPECT_EQ(run(kLandedAnim), k.answer);
    // Holds in both cases: a request is cleared once it is met, and a zero stays zero.
    EXPECT_EQ(w(kItem + kRescale), 0u);
    if (k.rescale) {
      ASSERT_EQ(item_smoke::call_targets(f), (std::vector<u32>{kHitboxSize, kCountDown}));
      EXPECT_EQ(f.calls()[0].farg(1), 0.625);
      // The countdown keeps the second planted place, so it returns to plus 8 after a hitbox call.
      EXPECT_EQ(f.calls()[1].lr, kLandedAnim + 8);
    } else {
      EXPECT_EQ(item_smoke::call_targets(f), std::vector<u32>{kCountDown});
    }
  }
  // An empty store list means that these callbacks open no frame and write no memory; the zero in
  // r3 is all they do.
  for (const u32 zero : {0x802945ACu, 0x8029464Cu, 0x80294788u, 0x80294A20u, 0x80294A50u}) {
    EXPECT_EQ(stores(zero), std::vector<std::string>{});
    EXPECT_EQ(f.cpu().regs.gpr[3], 0u);
  }
  for (const u32 nothing : {0x80294A1Cu, 0x80294A58u}) {
    f.cpu().regs.gpr[4] = 0x4444;
    EXPECT_EQ(stores(nothing), std::vector<std::string>{});
    // r3 still holds the GObj that stores put there, so these callbacks change neither of the
    // argument registers checked.
    EXPECT_EQ(f.cpu().regs.gpr[3], kGObj);
    EXPECT_EQ(f.cpu().regs.gpr[4], 0x4444u);
  }
}

}  // namespace
}  // namespace item_riding_star_test
}  // namespace korv::game::item_riding_star_test
