// Rovard's kind hooks and neutral special on the port fixture: the load
// (also the clone kind's) and rebuild copies, the spawn reset, the effect
// clean-up and item hooks; the strike's entries, the clone kind's requests
// on odd frames, the steered air launch, the effect toggle, the air
// physics modes and the switches that keep the frame.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "fighter_state_fixture.h"
#include "rt/access.h"

namespace korv::game::ft_rovard_base_neutral_smoke {
namespace {

using ft_state_test::kChangeMotionState;
using ft_state_test::kFighter;
using ft_state_test::kGObj;

constexpr char kBase[] = "vantor/ft/kinds/ftRovard/ftrovard";
constexpr char kNeutral[] = "vantor/ft/kinds/ftRovard/ftrovardspecialn";

constexpr u32 kOnDeath = 0x800E2888, kCleanUp = 0x800E28C8, kOnItemPickup = 0x800E28E8;
constexpr u32 kOnItemInvisible = 0x800E29C8, kOnItemVisible = 0x800E2A10, kOnItemDrop = 0x800E2A58;
constexpr u32 kOnLoadForMorvath = 0x800E2AAC, kOnLoad = 0x800E2AEC, kLoadSpecialAttrs = 0x800E2B40;
constexpr u32 kRemoveGfx = 0x800E3278, kPartsReset = 0x80074A4C;
constexpr u32 kIsHeavy = 0x8026B2B4, kHoldKind = 0x8026B320, kSetVariant = 0x80070FB4;
constexpr u32 kShowSlot = 0x80070C48, kHideSlot = 0x80070CC4;

constexpr u32 kNEnter = 0x800E2B80, kAirNEnter = 0x800E2C00, kNAnim = 0x800E2C80, kAirNAnim = 0x800E2D5C;
constexpr u32 kNIasa = 0x800E2E38, kAirNIasa = 0x800E2E3C, kNPhys = 0x800E2F2C, kAirNPhys = 0x800E3018;
constexpr u32 kNColl = 0x800E3168, kAirNColl = 0x800E31F4;
constexpr u32 kAnimStep = 0x8006EBA4, kFramesLeft = 0x8006F238, kGetKind = 0x800872A4, kArea = 0x800119DC;
constexpr u32 kSin = 0x803263D4, kCos = 0x80326240, kEffect = 0x8005FDDC, kRemoveAll = 0x8007DB24;
constexpr u32 kAnimGround = 0x80084FA8, kAirFall = 0x80084EEC, kAirDrift = 0x80084DB0;
constexpr u32 kGroundLostEdge = 0x800827A0, kLanded = 0x80081D0C, kToAir = 0x8007D5D4, kToGround = 0x8007D7FC;
constexpr u32 kClampDrift = 0x8007D468;

constexpr u32 kKindData = 0x80640000, kTemplate = 0x80641000, kBuffer = 0x80642000, kAttrs = 0x80643000;
constexpr u32 kParts = 0x80644000;
constexpr u32 kAttrSize = 0x8C;

// Builds the pointer chains that the hooks follow: the fighter's 0x10C leads to the kind data,
// whose second word leads to the attribute template; 0x2D8 holds the buffer, and 0x5E8 the parts
// table with its 16-byte entries.
struct RovardBaseNeutral : ft_state_test::FighterStateFixture {
  RovardBaseNeutral() {
    f.register_unit(kBase);
    f.register_unit(kNeutral);
    f.set_u32(kFighter + 0x10C, kKindData);
    f.set_u32(kKindData + 4, kTemplate);
    f.set_u32(kFighter + 0x2D8, kBuffer);
    // Each word holds its own offset, so a skipped, repeated or shifted word in a copy is noticed.
    for (u32 i = 0; i < kAttrSize; i += 4) f.set_u32(kTemplate + i, 0x80B0C000 + i);
    f.set_u32(kFighter + 0x5E8, kParts);
    f.set_u32(kParts, 0x80650000);
    // Part 57 lies at 57 * 16 = 0x390 and part 78 at 78 * 16 = 0x4E0. The stored values end in the
    // same digits, so an effect's argument tells which part it was taken from.
    f.set_u32(kParts + 57 * 16, 0x80650390);
    f.set_u32(kParts + 78 * 16, 0x806504E0);
  }
  // Checks all 0x8C bytes and then the word after them, which must still be 0: a copy that runs
  // one word too far fails as well.
  bool holds_template(u32 at) {
    for (u32 i = 0; i < kAttrSize; i += 4)
      if (rt::read32(f.cpu(), at + i) != 0x80B0C000 + i) return false;
    return rt::read32(f.cpu(), at + kAttrSize) == 0;
  }
};

TEST_F(RovardBaseNeutral, KindHooks) {
  run(kOnLoad);
  EXPECT_TRUE(holds_template(kBuffer));
  EXPECT_EQ(word(0x2D4), kBuffer);
  EXPECT_EQ(byte(0x2224), 0x01);
  // Clears what the first load set, so the next checks see the clone kind's load alone: it sets
  // the attribute pointer again but leaves 0x2224 at 0.
  f.set_u8(kFighter + 0x2224, 0);
  f.set_u32(kFighter + 0x2D4, 0);
  run(kOnLoadForMorvath, kFighter);
  EXPECT_EQ(word(0x2D4), kBuffer);
  EXPECT_EQ(byte(0x2224), 0);
  // kBuffer already holds the template, so the rebuild is pointed at a fresh address. That shows
  // it copies to where 0x2D4 points and not to the buffer in 0x2D8.
  f.set_u32(kFighter + 0x2D4, kAttrs);
  run(kLoadSpecialAttrs);
  EXPECT_TRUE(holds_template(kAttrs));
  plant(kOnDeath, {kPartsReset});
  f.set_u32(kFighter + 0x222C, 1);
  f.set_u32(kFighter + 0x2230, 1);
  run(kOnDeath);
  // The order matters here: 0x2230 is cleared before 0x222C.
  EXPECT_EQ(fighter_stores(), (std::vector<std::string>{"80612230: 00000000", "8061222C: 00000000"}));
  plant(kCleanUp, {kRemoveGfx});
  run(kCleanUp);
  EXPECT_EQ(f.calls_to(kRemoveGfx).at(0).arg(3), kGObj);
  plant(kOnItemPickup, {kIsHeavy, kHoldKind, kSetVariant, kSetVariant, kSetVariant, kSetVariant, kShowSlot});
  plant(kOnItemVisible, {kIsHeavy, kShowSlot});
  plant(kOnItemInvisible, {kIsHeavy, kHideSlot});
  plant(kOnItemDrop, {kSetVariant, kHideSlot});
  answer(kHoldKind, 2);
  // Sets r4, the hook's second argument, directly. With 0, the pickup chooses a variant but shows
  // no slot; the drop further down runs with 1.
  f.cpu().regs.gpr[4] = 0;
  run(kOnItemPickup);
  EXPECT_EQ(f.calls_to(kSetVariant).at(0).arg(5), 0u);
  EXPECT_TRUE(f.calls_to(kShowSlot).empty());
  run(kOnItemVisible);
  run(kOnItemInvisible);
  f.cpu().regs.gpr[4] = 1;
  run(kOnItemDrop);
  // Calls add up over the hooks: the one show comes from the visible hook, the two hides from the
  // invisible hook and the drop.
  EXPECT_EQ(f.calls_to(kShowSlot).size(), 1u);
  EXPECT_EQ(f.calls_to(kHideSlot).size(), 2u);
}

TEST_F(RovardBaseNeutral, EntriesAndTheCloneKindsOddFrameRequests) {
  for (const u32 fn : {kNEnter, kAirNEnter}) plant(fn, {kChangeMotionState, kAnimStep});
  plant(kNAnim, {kGetKind, kArea, kFramesLeft, 0x8008A2BC});
  plant(kAirNAnim, {kGetKind, kArea, kFramesLeft, 0x800CC730});
  // Starts with every bit set, so the stored 0 shows that the whole word is cleared and not just
  // the toggle's bit.
  f.set_u32(kFighter + 0x2210, 0xFFFFFFFF);
  run(kAirNEnter);
  EXPECT_EQ(fighter_stores(),
            (std::vector<std::string>{"80612204: 00000000", "80612200: 00000000", "80612210: 00000000",
                                      "806121D4: 8005BA40", "806121D8: 8005BAC4"}));
  run(kNEnter);
  // Index 1, because the air entry ran first and its state change is at index 0.
  EXPECT_EQ(state_changes().at(1).state, 347u);
  // Kind 25 is the one that makes the requests; the same frame under kind 2, after the loop, makes
  // none.
  answer(kGetKind, 25);
  answer(kFramesLeft, 1);
  struct Case {
    f32 frame;
    f64 size;  // 0: no request
  };
  // Requests come on odd whole frames: 17 and 49 ask for size 2, 51 and 67 for size 4. Frames 15
  // and 69 are odd but out of range, 18 is in range but even, and 16.9 must not be rounded up to
  // 17.
  for (const Case& c : std::vector<Case>{{15.0f, 0.0},
                                         {16.9f, 0.0},
                                         {17.0f, 2.0},
                                         {49.0f, 2.0},
                                         {51.0f, 4.0},
                                         {67.0f, 4.0},
                                         {69.0f, 0.0},
                                         {18.0f, 0.0}}) {
    SCOPED_TRACE(c.frame);
    f.clear_calls();
    set_field(0x894, c.frame);
    run(kNAnim);
    const auto area = f.calls_to(kArea);
    if (c.size == 0.0) {
      EXPECT_TRUE(area.empty());
    } else {
      ASSERT_EQ(area.size(), 1u);
      EXPECT_EQ(area[0].arg(3), kFighter + 0xB0);
      EXPECT_EQ(area[0].arg(4), 2u);
      EXPECT_EQ(area[0].farg(1), c.size);
      EXPECT_EQ(area[0].farg(2), c.size);
      EXPECT_EQ(area[0].farg(3), 0.0);
    }
  }
  answer(kGetKind, 2);
  answer(kFramesLeft, 0);
  // Frame 17 made a request in the loop above, so the empty list below is down to the kind or the
  // function, not the frame. No frames left makes the air version leave through 0x800CC730.
  set_field(0x894, 17.0f);
  run(kAirNAnim);
  EXPECT_TRUE(f.calls_to(kArea).empty());
  EXPECT_EQ(f.calls_to(0x800CC730).size(), 1u);
  run(kNIasa);
}

TEST_F(RovardBaseNeutral, AirLaunchFollowsTheStick) {
  plant(kAirNIasa, {kSin, kCos});
  float_stand_in(
      kSin, +[](f64 x) { return std::sin(x); });
  float_stand_in(
      kCos, +[](f64 x) { return std::cos(x); });
  f.set_u32(kFighter + 0x2D4, kAttrs);
  f.set_f32(kAttrs + 0x00, 0.25f);
  f.set_f32(kAttrs + 0x04, 0.75f);
  f.set_f32(kAttrs + 0x08, 30.0f);
  f.set_f32(kAttrs + 0x0C, 2.0f);
  run(kAirNIasa);  // no mark: nothing
  EXPECT_TRUE(f.calls().empty());
  f.set_u32(kFighter + 0x2200, 1);
  // A level stick gives angle 0: the sine leaves 0x84 at 0, and the cosine gives 1 * 2, turned to
  // -2 by the facing.
  set_field(0x624, 0.0f);
  set_field(0x2C, -1.0f);
  run(kAirNIasa);
  EXPECT_EQ(word(0x2200), 0u);
  EXPECT_EQ(field(0x84), 0.0f);
  EXPECT_EQ(field(0x80), -2.0f);
  // The launch consumed the mark, as the check of 0x2200 shows, so it has to be set again for a
  // second launch.
  f.set_u32(kFighter + 0x2200, 1);
  set_field(0x624, -1.0f);
  run(kAirNIasa);
  const f64 angle = f64(f32(f64(0.017453292f) * -30.0));
  EXPECT_EQ(f.calls_to(kSin).back().farg(1), angle);
  // The sine is rounded to f32 before it is multiplied by the speed; the result is close to -1.
  EXPECT_EQ(field(0x84), f32(2.0 * f64(f32(std::sin(angle)))));
}

TEST_F(RovardBaseNeutral, ToggleAirPhysicsAndSwitches) {
  plant(kNPhys, {kRemoveAll, kGetKind, kEffect, kEffect, kAnimGround});
  plant(kAirNPhys, {kRemoveAll, kGetKind, kEffect, kEffect, kAirFall, kAirDrift});
  plant(kNColl, {kGroundLostEdge, kToAir, kChangeMotionState, kClampDrift});
  plant(kAirNColl, {kLanded, kToGround, kChangeMotionState});
  f.set_u32(kFighter + 0x2D4, kAttrs);
  answer(kGetKind, 2);
  // Bit 0x40 is the toggle request. It is consumed, so 0x41 becomes 0x01, and 0x80 at 0x2219 then
  // records that the effect is on.
  f.set_u8(kFighter + 0x2210, 0x41);
  run(kNPhys);
  EXPECT_EQ(byte(0x2210), 0x01);
  EXPECT_EQ(byte(0x2219), 0x80);
  const auto effect = f.calls_to(kEffect).at(0);
  EXPECT_EQ(effect.arg(3), 1167u);
  EXPECT_EQ(effect.arg(5), 0x80650000u);
  EXPECT_EQ(effect.arg(6), 0x80650390u);
  f.set_u8(kFighter + 0x2210, 0x40);
  run(kAirNPhys);  // the second request removes every effect
  EXPECT_EQ(f.calls_to(kRemoveAll).at(0).arg(3), kGObj);
  EXPECT_EQ(f.calls_to(kAirFall).size(), 1u);
  answer(kGetKind, 25);
  // Marks the effect as off again, so that the next request creates one instead of removing all.
  // Kind 25 then gets effect 1291 on part 78, where kind 2 got 1167 on part 57.
  f.set_u8(kFighter + 0x2219, 0);
  f.set_u8(kFighter + 0x2210, 0x40);
  f.set_u32(kFighter + 0x2204, 1);
  // Mode 1 scales both velocities by this attribute: 4 * 0.5 = 2 and -2 * 0.5 = -1.
  f.set_f32(kAttrs + 0x10, 0.5f);
  set_field(0x80, 4.0f);
  set_field(0x84, -2.0f);
  run(kAirNPhys);
  EXPECT_EQ(f.calls_to(kEffect).at(1).arg(3), 1291u);
  EXPECT_EQ(f.calls_to(kEffect).at(1).arg(6), 0x806504E0u);
  EXPECT_EQ(field(0x80), 2.0f);
  EXPECT_EQ(field(0x84), -1.0f);
  f.set_u32(kFighter + 0x2204, 2);
  run(kAirNPhys);
  f.set_u32(kFighter + 0x2204, 3);
  run(kAirNPhys);
  // One drift call over four runs of the air physics: the modes in 0x2204 do not all steer.
  EXPECT_EQ(f.calls_to(kAirDrift).size(), 1u);
  // Both switches have to carry this frame into the new state, which the 9.0 in the second change
  // confirms.
  set_field(0x894, 9.0f);
  run(kNColl);
  answer(kLanded, 1);
  run(kAirNColl);
  const auto changes = state_changes();
  ASSERT_EQ(changes.size(), 2u);
  EXPECT_EQ(changes[0].state, 348u);
  EXPECT_EQ(changes[1].state, 347u);
  EXPECT_EQ(changes[1].flags, 0x0C4C5882u);
  EXPECT_EQ(changes[1].frame, 9.0);
  EXPECT_EQ(f.calls_to(kClampDrift).size(), 1u);
  EXPECT_EQ(word(0x21D4), 0x8005BA40u);
  // Any nonzero answer counts as landed, including 2 and 0x80000000, which a comparison with 1 or
  // a signed test for greater than zero would miss. Clearing the calls first makes the counts
  // below belong to one answer.
  for (const u32 landed : {0u, 2u, 0x80000000u}) {
    SCOPED_TRACE(landed);
    f.clear_calls();
    answer(kLanded, landed);
    run(kAirNColl);
    EXPECT_EQ(f.calls_to(kToGround).size(), landed != 0 ? 1u : 0u);
    EXPECT_EQ(state_changes().size(), landed != 0 ? 1u : 0u);
  }
}

}  // namespace
}  // namespace korv::game::ft_rovard_base_neutral_smoke
