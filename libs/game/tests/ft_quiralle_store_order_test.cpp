// The order of the stores that Quiralle's moves make to the fighter record
// where it is fixed: the entries' clears, divisions and hooks, the teleport's
// travel set-up and end states, the effect callbacks' guard and hit-lag
// hooks, the fire spell's move variables and the fire's release slots.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "quiralle_fixture.h"
#include "rt/access.h"
#include "state_change_stand_ins.h"

namespace korv::game::ft_quiralle_store_order {
namespace {

using ft_state_test::bits;
using ft_state_test::kChangeMotionState;
using ft_state_test::kFighter;
using quiralle_test::QuiralleFixture;

constexpr char kHi[] = "vantor/ft/kinds/ftQuiralle/ftquirallespecialhi";
constexpr char kN[] = "vantor/ft/kinds/ftQuiralle/ftquirallespecialn";
constexpr char kS[] = "vantor/ft/kinds/ftQuiralle/ftquirallespecials";
constexpr char kLw[] = "vantor/ft/kinds/ftQuiralle/ftquirallespeciallw";

constexpr u32 kJointPos = 0x8000B1CC, kRequest = 0x800119DC, kEffect = 0x8005FDDC, kFirstFrame = 0x8006EBA4;
constexpr u32 kAnimRate = 0x8006F190, kFramesLeft = 0x8006F238, kBoneIndex = 0x8007500C, kRotX = 0x8007592C;
constexpr u32 kBodyColl = 0x8007B62C, kToAirKeepJumps = 0x8007D60C, kToGround = 0x8007D7FC;
constexpr u32 kUpdateFacing = 0x8007D9FC, kUpright = 0x8007DA24, kAtan2 = 0x80022C30, kWait = 0x8008A2BC;
constexpr u32 kCos = 0x80326240, kSin = 0x803263D4, kCreateFire = 0x802C3BAC, kFireRelease = 0x802C3D44;
constexpr u32 kFire = 0x80700000;

// Renders an expected word store as the text that fighter_stores() returns: guest address, colon,
// value in eight hex digits. word(0x2200, 0) becomes "80612200: 00000000". The tests compare whole
// lists of these strings, so a missing, extra or swapped store fails just as a wrong value does.
std::string word(u32 offset, u32 v) { return fmt::format("{:08X}: {:08X}", kFighter + offset, v); }
// Two value digits instead of eight, so a byte store cannot match a word store to the same
// address.
std::string byte(u32 offset, u32 v) { return fmt::format("{:08X}: {:02X}", kFighter + offset, v); }
// Goes by bit pattern, so -0.0f and 0.0f count as different stores.
std::string single(u32 offset, f32 v) { return word(offset, bits(v)); }

using Stores = std::vector<std::string>;

TEST(QuiralleStoreOrder, UpEntriesClearThenHook) {
  QuiralleFixture g(kHi);
  g.plant(0x80139834, {kChangeMotionState, kFirstFrame, kBoneIndex, kJointPos, kRequest});
  g.run(0x80139834);
  EXPECT_EQ(g.fighter_stores(), (Stores{single(0xEC, 0.0f), single(0x84, 0.0f), single(0x80, 0.0f), word(0x2200, 0),
                                        word(0x234C, 0), word(0x21BC, 0x801396AC)}));
  QuiralleFixture a(kHi);
  a.plant(0x801398E8, {kChangeMotionState, kFirstFrame, kBoneIndex, kJointPos, kRequest});
  // Divisors for the second entry: 0x80 goes from 3 to 3 / 2 = 1.5 and 0x84 from -8 to -8 / 4 =
  // -2. Both quotients are exact in f32, so the bit comparison does not hang on rounding. The
  // first entry zeroes both fields instead.
  a.attr(0x38, 2.0f);
  a.attr(0x3C, 4.0f);
  a.set_field(0x80, 3.0f);
  a.set_field(0x84, -8.0f);
  a.run(0x801398E8);
  EXPECT_EQ(a.fighter_stores(), (Stores{single(0x80, 1.5f), single(0x84, -2.0f), word(0x2200, 0), word(0x234C, 0),
                                        word(0x21BC, 0x801396AC)}));
}

TEST(QuiralleStoreOrder, UpEndsSaveClearShowHookThenScale) {
  // Both ends make the same first eight stores and differ in the last step. The velocities must
  // reach 0x2350 to 0x2358 before they are cleared, because the final scaling works from the
  // travel's values; scaled from the cleared fields they would come out as 0.
  for (const u32 fn : {0x8013A6A8u, 0x8013A764u}) {
    SCOPED_TRACE(fn);
    QuiralleFixture t(kHi);
    t.plant(fn, {kChangeMotionState, kFirstFrame});
    t.set_field(0x80, 2.5f);
    t.set_field(0x84, -1.5f);
    t.set_field(0xEC, 0.75f);
    t.attr(0x64, 2.0f);
    // 0xC1 becomes 0x41: the top bit goes while 0x40 and 0x01 stay, which shows that the byte is
    // masked and not overwritten.
    t.f.set_u8(kFighter + 0x221E, 0xC1);
    t.run(fn);
    Stores want{single(0x2350, 2.5f), single(0x2354, -1.5f), single(0x2358, 0.75f), single(0x84, 0.0f),
                single(0x80, 0.0f),   single(0xEC, 0.0f),    byte(0x221E, 0x41),    word(0x21BC, 0x8013979C)};
    // The first end scales 0xEC alone, 0.75 * 2 = 1.5. The second scales 0x80 to 2.5 * 2 = 5 and
    // 0x84 to -1.5 * 2 = -3, and leaves 0xEC at 0.
    if (fn == 0x8013A6A8) {
      want.push_back(single(0xEC, 1.5f));
    } else {
      want.push_back(single(0x80, 5.0f));
      want.push_back(single(0x84, -3.0f));
    }
    EXPECT_EQ(t.fighter_stores(), want);
  }
}

TEST(QuiralleStoreOrder, AirTravelAtRestSetsDirectionSpeedsThenTheTravel) {
  QuiralleFixture t(kHi);
  t.plant(0x8013A244,
          {kUpdateFacing, kAtan2, kUpright, kCos, kSin, kChangeMotionState, kFirstFrame, kAnimRate, kBodyColl});
  t.float_stand_in(kCos, [](f64 v) { return f64(std::cos(f32(v))); });
  t.float_stand_in(kSin, [](f64 v) { return f64(std::sin(f32(v))); });
  t.attr(0x50, 0.5f);
  t.attr(0x54, 2.0f);
  t.attr(0x58, 1.0f);
  t.attr_word(0x48, 0x8000000C);
  t.set_field(0x2C, -1.0f);
  // The expected byte at 0x1968 is 0x9A, the low byte of this word; the 0xFF above it must not
  // leak into the result.
  t.set_word(0x168, 0x0000FF9A);
  // The starting bytes lack the bits that the travel sets but carry others that must survive: 0x71
  // gains 0x08 and becomes 0x79, and 0x05 gains 0x80 and becomes 0x85.
  t.f.set_u8(kFighter + 0x2223, 0x71);
  t.f.set_u8(kFighter + 0x221E, 0x05);
  t.run(0x8013A244);
  // At rest the travel goes straight up at full magnitude, so the speed is 2 * 1 + 1 = 3, computed
  // with a single rounding. The direction 0, 1 is stored first, at 0x2344 and 0x2348.
  const f32 speed = std::fmaf(2.0f, 1.0f, 1.0f);
  const f32 across = -1.0f * (speed * std::cos(1.5707964f));
  const f32 up = speed * std::sin(1.5707964f);
  EXPECT_EQ(t.fighter_stores(),
            (Stores{single(0x2344, 0.0f), single(0x2348, 1.0f), single(0x80, across), single(0x84, up),
                    word(0x2340, 0x8000000C), byte(0x1968, 0x9A), byte(0x2223, 0x79), byte(0x221E, 0x85)}));
  // The f32 nearest to a right angle is not exactly one, so its cosine is about -4.4e-8. Times
  // speed 3 and facing -1 that leaves about 1.3e-7 across. This check keeps the case meaningful: a
  // port that stored a plain 0 for a vertical launch would fail the list above.
  EXPECT_NE(bits(across), bits(0.0f));
}

TEST(QuiralleStoreOrder, TravelSwitchesHideAfterTheCollisionBit) {
  QuiralleFixture a(kHi);
  a.plant(0x80139F6C, {kToAirKeepJumps, kChangeMotionState});
  // The switch to the air adds 0x08 to this byte (0x80 to 0x88) before it adds 0x80 to 0x221E. The
  // switch to the ground, further down, makes the second store alone.
  a.f.set_u8(kFighter + 0x2223, 0x80);
  a.f.set_u8(kFighter + 0x221E, 0x01);
  a.run(0x80139F6C);
  EXPECT_EQ(a.fighter_stores(), (Stores{byte(0x2223, 0x88), byte(0x221E, 0x81)}));
  QuiralleFixture g(kHi);
  g.plant(0x80139FE8, {kToGround, kChangeMotionState});
  g.f.set_u8(kFighter + 0x221E, 0x01);
  g.run(0x80139FE8);
  EXPECT_EQ(g.fighter_stores(), (Stores{byte(0x221E, 0x81)}));
}

TEST(QuiralleStoreOrder, EffectCallbacksGuardThenHitLagHooksThenUninstall) {
  struct Case {
    const char* unit;
    u32 fn;
    std::vector<u32> sites;
  };
  const Case cases[] = {
      {kN, 0x8013A830, {kEffect}},
      {kN, 0x8013A8AC, {kEffect}},
      {kLw, 0x8013ADB4, {kEffect}},
      {kLw, 0x8013AE30, {kEffect}},
      {kHi, 0x8013979C, {kJointPos, kEffect}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fn);
    QuiralleFixture t(c.unit);
    t.plant(c.fn, c.sites);
    // The guard bit 0x80 starts clear, so the callback does its work and sets it: 0x41 becomes
    // 0xC1 with the lower bits kept.
    t.f.set_u8(kFighter + 0x2219, 0x41);
    // The hook starts out holding the callback itself, so the closing store of 0 shows the
    // callback taking itself out.
    t.set_word(0x21BC, c.fn);
    t.run(c.fn);
    EXPECT_EQ(t.fighter_stores(),
              (Stores{byte(0x2219, 0xC1), word(0x21D4, 0x8005BA40), word(0x21D8, 0x8005BAC4), word(0x21BC, 0)}));
  }
  QuiralleFixture t(kHi);
  // This callback reaches its effect through 0x801396E0, so that function's own callees are
  // planted as well. The resulting stores match those of the callbacks in the table.
  t.plant(0x801396AC, {0x801396E0}, {0x801396E0});
  t.plant(0x801396E0, {kJointPos, kEffect});
  t.f.set_u8(kFighter + 0x2219, 0x41);
  t.run(0x801396AC);
  EXPECT_EQ(t.fighter_stores(),
            (Stores{byte(0x2219, 0xC1), word(0x21D4, 0x8005BA40), word(0x21D8, 0x8005BAC4), word(0x21BC, 0)}));
}

TEST(QuiralleStoreOrder, ReflectorEntriesClearTheRequestThenLoadTheHover) {
  QuiralleFixture g(kN);
  g.plant(0x8013A928, {kChangeMotionState, kFirstFrame});
  g.attr_word(0x04, 0x80000009);
  g.run(0x8013A928);
  EXPECT_EQ(g.fighter_stores(), (Stores{word(0x2200, 0), word(0x2340, 0x80000009), word(0x21BC, 0x8013A830)}));
  QuiralleFixture a(kN);
  a.plant(0x8013A9A4, {kChangeMotionState, kFirstFrame});
  a.attr_word(0x04, 0x80000009);
  // Divides the velocity at 0x80, 6 / 4 = 1.5, after 0x84 has been zeroed. The ground entry
  // touches neither field.
  a.attr(0x08, 4.0f);
  a.set_field(0x80, 6.0f);
  a.run(0x8013A9A4);
  EXPECT_EQ(a.fighter_stores(), (Stores{single(0x84, 0.0f), single(0x80, 1.5f), word(0x2200, 0),
                                        word(0x2340, 0x80000009), word(0x21BC, 0x8013A8AC)}));
}

// The state change clears the per-state callback words as it records the
// new state: the reflector's entries and switches and the up special's
// switches name their effect callback after it.
TEST(QuiralleStoreOrder, EffectCallbacksOutlastTheStateChange) {
  constexpr u32 kToAir = 0x8007D5D4, kReflectHit = 0x8007B23C;
  struct Case {
    const char* unit;
    u32 fn;
    std::vector<u32> callees;
    u32 state, callback;
  } const cases[] = {
      {kN, 0x8013A928, {kChangeMotionState, kFirstFrame}, 341, 0x8013A830},
      {kN, 0x8013A9A4, {kChangeMotionState, kFirstFrame}, 342, 0x8013A8AC},
      {kN, 0x8013AC88, {kToAir, kChangeMotionState, kReflectHit}, 342, 0x8013A8AC},
      {kN, 0x8013AD1C, {kToGround, kChangeMotionState, kReflectHit}, 341, 0x8013A830},
      {kHi, 0x80139B44, {kToAirKeepJumps, kChangeMotionState}, 352, 0x801396AC},
      {kHi, 0x80139BB0, {kToGround, kChangeMotionState}, 349, 0x801396AC},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.state);
    QuiralleFixture t(c.unit);
    t.plant(c.fn, c.callees);
    t.stand_in(kChangeMotionState, state_change_stand_ins::change_fighter_state);
    t.set_word(0x2200, 2);  // the reflector set up: the switches set it up again
    // A filler that matches neither callback, so a value left over from before the run cannot pass
    // for a fresh install.
    t.set_word(0x21BC, 0x80808080);
    t.run(c.fn);
    EXPECT_EQ(t.word(0x10), c.state);
    EXPECT_EQ(t.word(0x21BC), c.callback);
  }
}

// The seven stores that reset the move variables, shared by the entries and the ends. The four
// words at 0x2340 to 0x234C come from attributes 0x10 to 0x1C, and the fire reference at 0x222C is
// cleared between the third and the fourth. Slot 0x21E4 is cleared before 0x21DC.
Stores fire_vars_reset() {
  return {word(0x2340, 0x80000020), word(0x2344, 0x80000024), word(0x2348, 0x80000028), word(0x222C, 0),
          word(0x234C, 0x8000002C), word(0x21E4, 0),          word(0x21DC, 0)};
}

struct FireSpell : QuiralleFixture {
  FireSpell() : QuiralleFixture(kS) {
    // Gives each attribute a value that names its offset: 0x10 holds 0x80000020 and 0x1C holds
    // 0x8000002C, so a copy from the wrong slot shows up in fire_vars_reset().
    for (u32 o = 0x10; o <= 0x1C; o += 4) attr_word(o, 0x80000010 + o);
    attr(0x20, 10.0f);
    attr(0x24, 3.0f);
    set_field(0x2C, -1.0f);
    set_word(0x222C, kFire);
  }
};

TEST(QuiralleStoreOrder, FireSpellEntriesClearTheScriptThenTheMoveVariables) {
  for (const u32 entry : {0x8013B638u, 0x8013B6D8u}) {
    SCOPED_TRACE(entry);
    FireSpell t;
    t.plant(entry, {kChangeMotionState, kFirstFrame});
    t.run(entry);
    Stores want{word(0x220C, 0), word(0x2208, 0), word(0x2204, 0), word(0x2200, 0)};
    // The second entry also stops the vertical velocity, after the script words and before the
    // move variables.
    if (entry == 0x8013B6D8) want.push_back(single(0x84, 0.0f));
    for (const std::string& s : fire_vars_reset()) want.push_back(s);
    EXPECT_EQ(t.fighter_stores(), want);
  }
}

TEST(QuiralleStoreOrder, FireSpellEndsResetTheMoveVariables) {
  FireSpell g;
  g.plant(0x8013BA04, {kRotX, kFramesLeft, kWait});
  g.run(0x8013BA04);
  EXPECT_EQ(g.fighter_stores(), fire_vars_reset());
  FireSpell a;
  a.plant(0x8013BD10, {kRotX, kFramesLeft, 0x800CC730, 0x80096900});
  a.run(0x8013BD10);
  EXPECT_EQ(a.fighter_stores(), fire_vars_reset());
}

TEST(QuiralleStoreOrder, FireCreationTakesTheCueThenTheReferenceThenBothSlots) {
  FireSpell t;
  t.plant(0x8013B780, {kJointPos, kCreateFire, kEffect, kFramesLeft, kChangeMotionState});
  // Undoes the constructor's reference, so creation starts from an empty one and the value stored
  // at 0x222C must be what kCreateFire answered.
  t.set_word(0x222C, 0);
  t.set_word(0x2200, 1);
  t.answer(kCreateFire, kFire);
  t.answer(kFramesLeft, 0);
  // Bit 0x100 lies above the low byte, so the 0x83 expected at 0x1968 shows that the word is cut
  // to a byte.
  t.set_word(0x168, 0x00000183);
  t.run(0x8013B780);
  EXPECT_EQ(t.fighter_stores(), (Stores{word(0x2200, 0), word(0x222C, kFire), word(0x21E4, 0x801393AC),
                                        word(0x21DC, 0x801393AC), byte(0x1968, 0x83)}));
}

TEST(QuiralleStoreOrder, ChangeEntriesDivideAfterTheStateChange) {
  for (const u32 entry : {0x8013AEE0u, 0x8013AFA4u}) {
    SCOPED_TRACE(entry);
    QuiralleFixture t(kLw);
    t.plant(entry, {kChangeMotionState, kFirstFrame, kJointPos, kRequest});
    t.attr(0x70, 2.0f);
    t.attr(0x74, 4.0f);
    t.set_field(0x80, 3.0f);
    t.set_field(0x84, -8.0f);
    t.set_field(0xEC, 5.0f);
    // The state change leaves new velocities, which the entry divides.
    t.stand_in(kChangeMotionState, [](rt::Cpu& c) { rt::write32(c, kFighter + 0xEC, bits(9.0f)); });
    t.run(entry);
    EXPECT_EQ(t.fighter_stores(), (Stores{single(0xEC, 9.0f), word(0x2200, 0), single(0x80, 1.5f), single(0x84, -2.0f),
                                          single(0xEC, 4.5f), word(0x21BC, 0x8013ADB4)}));
  }
}

TEST(QuiralleStoreOrder, FireReferenceFunctionsClearBothSlotsInOrder) {
  for (const u32 fire : {kFire, 0u}) {
    SCOPED_TRACE(fire);
    QuiralleFixture forget(kLw);
    forget.set_word(0x222C, fire);
    forget.run(0x8013B5C4);
    Stores want;
    // An empty reference is not written again, yet both slots are cleared either way.
    if (fire) want.push_back(word(0x222C, 0));
    want.push_back(word(0x21E4, 0));
    want.push_back(word(0x21DC, 0));
    EXPECT_EQ(forget.fighter_stores(), want);
    QuiralleFixture let_go(kLw);
    let_go.plant(0x8013B5EC, {kFireRelease});
    let_go.set_word(0x222C, fire);
    let_go.run(0x8013B5EC);
    EXPECT_EQ(let_go.fighter_stores(), want);
    // Letting go makes the same stores as forgetting, and in addition calls the release once when
    // there is a fire; with a reference of 0 the call must not happen.
    EXPECT_EQ(let_go.f.calls_to(kFireRelease).size(), fire ? 1u : 0u);
  }
}

}  // namespace
}  // namespace korv::game::ft_quiralle_store_order
