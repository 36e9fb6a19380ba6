// The copying kind's copy of the charged punch on the port fixture, case by
// case: the entries' choice by the kept level and the order of their
// stores, the loop's cycle count at exactly frame 0.0 and its cap, the
// punch and cancel buttons on one frame, the punch's latched damages, lunge
// and effect, the air punches' landing value and the collision tests that
// take 1 only or any non-zero answer.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "game/testing/port_fixture.h"
#include "puvel_special_fixture.h"

namespace korv::game::ft_puvel_gubran_copy {
namespace {

using ft_state_test::kChangeMotionState;
using ft_state_test::kFighter;
using ft_state_test::kGObj;
using puvel_special_test::kAttrs;
using puvel_special_test::kJoint0;

// Pins the edges of the charged punch's functions with tables of rows, each run on a new Punch and
// checked for exact stores, arguments, call order and state changes. The level at kKept links the
// functions: entries compare it with the maximum, loops raise it, a punch moves it to 0x234C,
// where it scales damage and lunge, and the punch's end zeroes it. Two stage words steer a punch,
// 0x2348 for the effect and 0x2344 for the lunge, and each reads 2 once its work is done.
constexpr u32 kEnter = 0x800FF8EC, kAirEnter = 0x800FFA10;
constexpr u32 kLoopAnim = 0x800FFBAC, kAirLoopAnim = 0x80100040;
constexpr u32 kPunchAnim = 0x800FFC94, kFullAnim = 0x800FFE6C, kAirPunchAnim = 0x80100128, kAirFullAnim = 0x801002C8;
constexpr u32 kLoopIasa = 0x801003E0, kAirLoopIasa = 0x80100528;
constexpr u32 kEffect = 0x8005FDDC, kFirstFrame = 0x8006EBA4, kFramesLeft = 0x8006F238, kSetDamage = 0x8007ABD0;
constexpr u32 kToAir = 0x8007D5D4, kToGround = 0x8007D7FC, kAirStep = 0x80081D0C, kGroundStep = 0x80082708;
constexpr u32 kGroundStepB = 0x800827A0, kWait = 0x8008A2BC, kHelpless = 0x80096900, kInputs = 0x8009917C;
constexpr u32 kColour = 0x800BFFD0, kFall = 0x800CC730;
constexpr u32 kKept = 0x22E8;
constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

struct Punch : puvel_special_test::PuvelSpecialFixture {
  Punch() : PuvelSpecialFixture("vantor/ft/kinds/ftPuvel/ftpuvelspecialgubran") {
    // The maximum level is 4 and each level is worth 3 damage and 2.0 of lunge speed; the expected
    // numbers in the tables rest on these. The landing value at 0x19C starts at 0.
    f.set_u32(kAttrs + 0x190, 4);
    f.set_u32(kAttrs + 0x194, 3);
    attr(0x198, 2.0f);
    attr(0x19C, 0.0f);
    set_field(0x2C, 1.0f);
    set_field(0x894, 7.0f);
    // Marker values, so that a test can tell callbacks left alone from those cleared by an ending
    // or set by a state change.
    f.set_u32(kFighter + 0x21D4, 0x11111111);
    f.set_u32(kFighter + 0x21D8, 0x22222222);
  }
  void expect_callbacks() {
    EXPECT_EQ(word(0x21E4), 0x800EE74Cu);
    EXPECT_EQ(word(0x21DC), 0x800EE7B8u);
    EXPECT_EQ(word(0x21D4), 0x8005BA40u);
    EXPECT_EQ(word(0x21D8), 0x8005BAC4u);
  }
  // An ending clears both words of the pair, whether they held the markers or real callbacks.
  void expect_pair_cleared() {
    EXPECT_EQ(word(0x21D4), 0u);
    EXPECT_EQ(word(0x21D8), 0u);
  }
  // The record offsets of the last run's stores, in order.
  std::vector<u32> stored_offsets() const {
    std::vector<u32> out;
    // An entry starts with the stored address as eight hex digits; less kFighter that is the
    // offset.
    for (const std::string& s : fighter_stores())
      out.push_back(u32(std::stoul(s.substr(0, 8), nullptr, 16)) - kFighter);
    return out;
  }
};

TEST(GubranCopy, EntriesStoreTheirWordsInOrderAndCompareTheKeptLevelForEqualityOnly) {
  struct Case {
    // The levels are raw words: -4 and 0x80000004 show that neither a magnitude nor the low bits
    // decide. Only exactly 4 starts the full punch and is spent; 3 and even 5 start the ordinary
    // charge and stay kept.
    u32 entry, kept, state, stage, level, kept_after;
  } const cases[] = {
      {kEnter, 4, 459, 1, 4, 0},    {kEnter, 5, 455, 0, 0, 5},
      {kEnter, 3, 455, 0, 0, 3},    {kEnter, u32(-4), 455, 0, 0, u32(-4)},
      {kAirEnter, 4, 464, 1, 4, 0}, {kAirEnter, 0x80000004, 460, 0, 0, 0x80000004},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(fmt::format("entry {:#x} kept {:#x}", c.entry, c.kept));
    Punch t;
    // kToGround is planted for the air entry too, where the check below expects no call of it.
    t.plant(c.entry, {kChangeMotionState, kChangeMotionState, kToGround, kFirstFrame});
    t.f.set_u32(kFighter + kKept, c.kept);
    // Not zero beforehand, so that the entry's clearing of both words is visible.
    t.f.set_u32(kFighter + 0x2340, 7);
    t.f.set_u32(kFighter + 0x2344, 7);
    t.run(c.entry);
    ASSERT_EQ(t.state_changes().size(), 1u);
    const auto s = t.state_changes()[0];
    EXPECT_EQ(s.state, c.state);
    EXPECT_EQ(s.flags, 0u);
    EXPECT_EQ(s.frame, 0.0);
    EXPECT_EQ(s.rate, 1.0);
    EXPECT_EQ(s.blend, 0.0);
    EXPECT_EQ(t.word(0x2348), c.stage);
    EXPECT_EQ(t.word(0x234C), c.level);
    EXPECT_EQ(t.word(kKept), c.kept_after);
    EXPECT_EQ(t.word(0x2340), 0u);
    EXPECT_EQ(t.word(0x2344), 0u);
    t.expect_callbacks();
    std::vector<u32> order;
    // The three words left out lie in the same range but depend on the kept level, so they are
    // checked by value above. The others must be stored in one fixed order: 0x220C down to 0x2200,
    // then 0x2340 and 0x2344, and 0x2354 before 0x2350.
    for (const u32 off : t.stored_offsets())
      if (off >= 0x2200 && off <= 0x2354 && off != 0x2348 && off != 0x234C && off != kKept) order.push_back(off);
    EXPECT_EQ(order, (std::vector<u32>{0x220C, 0x2208, 0x2204, 0x2200, 0x2340, 0x2344, 0x2354, 0x2350}));
    const bool ground = c.entry == kEnter;
    EXPECT_EQ(t.f.calls_to(kToGround).size(), ground ? 1u : 0u);
    if (ground) {
      EXPECT_EQ(t.f.calls_to(kToGround)[0].arg(3), kFighter);
    }
    // Running the first frame is the last call, after the state change and, on the ground,
    // kToGround.
    EXPECT_EQ(t.order().back(), kFirstFrame);
  }
}

TEST(GubranCopy, LoopCountsACycleOnlyAtFrameZeroAndStopsAtTheMaximum) {
  struct Case {
    const char* name;
    f32 frame;
    // The frame is compared by value, so -0.0 counts while 0.5 and NaN do not. The raised level is
    // then compared as signed with 4: 3 becomes 4 and ends the charge, 9 becomes 10 and is cut to
    // 4, and 0x7FFFFFFF wraps to 0x80000000, which is negative and goes on charging.
    u32 kept, kept_after;
    bool capped;
  } const cases[] = {
      {"frame 0.0 counts", 0.0f, 1, 2, false},
      {"frame -0.0 counts", -0.0f, 1, 2, false},
      {"another frame does not", 0.5f, 1, 1, false},
      {"a NaN frame never counts", kNaN, 1, 1, false},
      {"reaching the maximum", 0.0f, 3, 4, true},
      {"above the maximum is capped", 0.0f, 9, 4, true},
      {"a negative level counts up", 0.0f, u32(-3), u32(-2), false},
      {"the largest level wraps below the maximum", 0.0f, 0x7FFFFFFF, 0x80000000, false},
  };
  for (const u32 fn : {kLoopAnim, kAirLoopAnim}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(fmt::format("{:#x} {}", fn, c.name));
      Punch t;
      const u32 end = fn == kLoopAnim ? kWait : kFall;
      t.plant(fn, {kColour, end});
      t.set_field(0x894, c.frame);
      t.f.set_u32(kFighter + kKept, c.kept);
      t.run(fn);
      EXPECT_EQ(t.word(kKept), c.kept_after);
      if (c.capped) {
        // The colour call comes before the call that leaves the state, in the same run as the last
        // count.
        EXPECT_EQ(t.order(), (std::vector<u32>{kColour, end}));
        const auto colour = t.f.calls_to(kColour).at(0);
        EXPECT_EQ(colour.arg(3), kFighter);
        EXPECT_EQ(colour.arg(4), 58u);
        EXPECT_EQ(colour.arg(5), 0u);
        EXPECT_EQ(t.f.calls_to(end).at(0).arg(3), kGObj);
        t.expect_pair_cleared();
      } else {
        // Below the maximum the loop makes no call and leaves the callback pair alone.
        EXPECT_TRUE(t.order().empty());
        EXPECT_EQ(t.word(0x21D4), 0x11111111u);
      }
    }
  }
}

TEST(GubranCopy, LoopInputsThrowThePunchThenAskForTheCancel) {
  struct Case {
    const char* name;
    u32 buttons;
    f32 frame;
    // A cancel is remembered at 0x2340 and acted on only at frame 0.0: a press at 3.0 just leaves
    // 1 there, and a run at 0.0 that finds the 1 changes to 457 without a button. The punch does
    // not wait. With both pressed at 0.0 one run enters 458 and then 457.
    u32 cancel_before, inputs_answer;
    u32 first_state, second_state, cancel_after, kept_after, level_after;
  } const cases[] = {
      {"nothing pressed", 0, 3.0f, 0, 0, 0, 0, 0, 2, 9},
      {"the punch", 0x200, 3.0f, 0, 0, 458, 0, 0, 0, 2},
      {"the cancel at another frame waits", 0x80000000, 3.0f, 0, 0, 0, 0, 1, 2, 9},
      {"the cancel at frame 0.0", 0x80000000, 0.0f, 0, 0, 457, 0, 1, 2, 9},
      {"an earlier cancel at frame 0.0", 0, 0.0f, 1, 0, 457, 0, 1, 2, 9},
      {"both on one frame at 0.0", 0x80000200, 0.0f, 0, 0, 458, 457, 1, 0, 2},
      {"both at another frame", 0x80000200, 3.0f, 0, 0, 458, 0, 1, 0, 2},
      {"other buttons", 0x7FFFFDFF, 0.0f, 0, 0, 0, 0, 0, 2, 9},
      {"the common inputs took over", 0x80000200, 0.0f, 0, 1, 0, 0, 0, 2, 9},
  };
  for (const u32 fn : {kLoopIasa, kAirLoopIasa}) {
    for (const Case& c : cases) {
      const bool ground = fn == kLoopIasa;
      // Only the ground loop asks kInputs, so a row about its answer says nothing about the air
      // loop.
      if (!ground && c.inputs_answer) continue;
      SCOPED_TRACE(fmt::format("{:#x} {}", fn, c.name));
      Punch t;
      std::vector<u32> calls;
      if (ground) calls.push_back(kInputs);
      calls.insert(calls.end(), {kChangeMotionState, kFirstFrame, kChangeMotionState});
      t.plant(fn, calls);
      // A non-zero answer ends the function before it reads the buttons, so neither the cancel
      // word nor the level changes.
      if (ground) t.answer(kInputs, c.inputs_answer);
      t.f.set_u32(kFighter + 0x668, c.buttons);
      t.set_field(0x894, c.frame);
      t.f.set_u32(kFighter + 0x2340, c.cancel_before);
      t.f.set_u32(kFighter + kKept, 2);
      // Different from the kept 2, so the copy made by a punch shows; rows without a punch must
      // keep the 9.
      t.f.set_u32(kFighter + 0x234C, 9);
      t.run(fn);
      // The table holds ground states; the air ones lie 5 higher, 458 standing for 463 and 457 for
      // 462.
      const u32 offset = ground ? 0 : 5;
      std::vector<u32> states;
      if (c.first_state) states.push_back(c.first_state + offset);
      if (c.second_state) states.push_back(c.second_state + offset);
      std::vector<u32> seen;
      for (const auto& s : t.state_changes()) {
        seen.push_back(s.state);
        EXPECT_EQ(s.flags, 0u);
        EXPECT_EQ(s.frame, 0.0);
        EXPECT_EQ(s.rate, 1.0);
      }
      EXPECT_EQ(seen, states);
      EXPECT_EQ(t.word(0x2340), c.cancel_after);
      EXPECT_EQ(t.word(kKept), c.kept_after);
      EXPECT_EQ(t.word(0x234C), c.level_after);
      if (!states.empty()) t.expect_callbacks();
      if (ground) {
        EXPECT_EQ(t.f.calls_to(kInputs).at(0).arg(3), kGObj);
      }
      // A punch runs its first frame at once, a cancel does not.
      EXPECT_EQ(t.f.calls_to(kFirstFrame).size(), c.first_state == 458 ? 1u : 0u);
    }
  }
}

TEST(GubranCopy, PunchLatchesItsDamagesOnceAndLungesWithTheLevel) {
  struct Case {
    const char* name;
    u32 fn;
    // base1 and base2 are the latched damages, -1 while nothing is latched. Once set they win over
    // the singles: 4 stays 4 although damage1 is 6.9.
    u32 capsule, stage, base1, base2;
    f32 damage1, damage2;
    u32 level;
    f32 facing;
    u32 lunge_after;
    // The damages passed on are truncated toward zero and raised by 3 per level: 6.9 gives 6 + 9 =
    // 15, -2.5 gives -2 + 9 = 7. NaN converts to 0x80000000 and 1e10 to 0x7FFFFFFF, and the sum
    // wraps, 0x7FFFFFFF + 3 being 0x80000002.
    u32 r4_first, r4_second;
  } const cases[] = {
      {"first active frame latches both", kPunchAnim, 1, 0, u32(-1), u32(-1), 6.9f, -2.5f, 3, 1.0f, 2, 6 + 9,
       u32(-2) + 9},
      {"latched values stay", kPunchAnim, 1, 2, 4, 5, 6.9f, 1.0f, 3, 1.0f, 2, 4 + 9, 5 + 9},
      {"a NaN damage latches the smallest integer", kPunchAnim, 1, 2, u32(-1), u32(-1), kNaN, 1e10f, 1, 1.0f, 2,
       0x80000000 + 3, 0x7FFFFFFFu + 3},
      {"level 0 lunges at -0.0 facing left", kPunchAnim, 1, 0, 7, 8, 0.0f, 0.0f, 0, -1.0f, 2, 7, 8},
      {"an inactive capsule sets nothing", kPunchAnim, 0, 0, u32(-1), u32(-1), 6.9f, 1.0f, 3, 1.0f, 0, 0, 0},
      {"the air punch never lunges", kAirPunchAnim, 1, 0, u32(-1), u32(-1), 2.0f, 3.0f, 3, 1.0f, 0, 2 + 9, 3 + 9},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Punch t;
    t.plant(c.fn, {kEffect, kSetDamage, kSetDamage, kFramesLeft, kWait, kFall, kHelpless});
    // Frames are left, so no ending runs and only damage and lunge are seen.
    t.answer(kFramesLeft, 1);
    t.f.set_u32(kFighter + 0x914, c.capsule);
    t.f.set_u32(kFighter + 0x2344, c.stage);
    t.f.set_u32(kFighter + 0x2350, c.base1);
    t.f.set_u32(kFighter + 0x2354, c.base2);
    t.set_field(0x920, c.damage1);
    t.set_field(0xA58, c.damage2);
    t.f.set_u32(kFighter + 0x234C, c.level);
    t.set_field(0x2C, c.facing);
    t.set_field(0xEC, 5.0f);
    // Stage 2 means the effect has already spawned, which keeps kEffect out of this test.
    t.f.set_u32(kFighter + 0x2348, 2);
    t.run(c.fn);
    const auto damage = t.f.calls_to(kSetDamage);
    if (c.capsule) {
      ASSERT_EQ(damage.size(), 2u);
      EXPECT_EQ(damage[0].arg(3), kFighter + 0x914);
      EXPECT_EQ(damage[0].arg(4), c.r4_first);
      EXPECT_EQ(damage[0].arg(5), kGObj);
      EXPECT_EQ(damage[1].arg(3), kFighter + 0xA4C);
      EXPECT_EQ(damage[1].arg(4), c.r4_second);
      EXPECT_EQ(damage[1].arg(5), kGObj);
    } else {
      EXPECT_TRUE(damage.empty());
    }
    EXPECT_EQ(t.word(0x2344), c.lunge_after);
    // The lunge happens once, in the run that moves 0x2344 to 2. A row that starts at 2, an
    // inactive capsule and the air punch must all leave the 5.0 in place.
    if (c.lunge_after == 2 && c.stage != 2) {
      // The brackets fix the order of the products, attribute by level first and then the facing.
      // Level 3 facing right gives 1 x (2 x 3) = 6; level 0 facing left gives -0.0, which only the
      // comparison by bits tells from 0.0.
      const f32 speed = c.facing * (2.0f * f32(i32(c.level)));
      EXPECT_EQ(std::bit_cast<u32>(t.field(0xEC)), std::bit_cast<u32>(speed));
    } else {
      EXPECT_EQ(t.field(0xEC), 5.0f);
    }
    EXPECT_TRUE(t.f.calls_to(kEffect).empty());
  }
}

TEST(GubranCopy, PunchEffectFollowsTheStageAndTheAirborneWord) {
  struct Case {
    const char* name;
    // At stage 0 the effect waits for a non-zero script word, the full punch at stage 1 needs
    // none, and at stage 2 nothing spawns again. The airborne word picks the effect, not the
    // function: exactly 1 gives 1194, while 0 and 2 give 1193.
    u32 fn, script, stage, airborne;
    u32 effect, stage_after;
  } const cases[] = {
      {"the script asks", kPunchAnim, 1, 0, 0, 1193, 2},
      {"in the air", kPunchAnim, 0x80000000, 0, 1, 1194, 2},
      {"an airborne word of 2 is the ground's", kAirPunchAnim, 1, 0, 2, 1193, 2},
      {"not yet", kPunchAnim, 0, 0, 1, 0, 0},
      {"already spawned", kAirFullAnim, 1, 2, 1, 0, 2},
      {"a full punch spawns without the script", kFullAnim, 0, 1, 0, 1193, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Punch t;
    t.plant(c.fn, {kEffect, kSetDamage, kSetDamage, kFramesLeft, kWait, kFall, kHelpless});
    t.answer(kFramesLeft, 1);
    t.f.set_u32(kFighter + 0x2200, c.script);
    t.f.set_u32(kFighter + 0x2348, c.stage);
    t.f.set_u32(kFighter + 0xE0, c.airborne);
    t.run(c.fn);
    EXPECT_EQ(t.word(0x2348), c.stage_after);
    const auto spawns = t.f.calls_to(kEffect);
    if (c.effect) {
      ASSERT_EQ(spawns.size(), 1u);
      EXPECT_EQ(spawns[0].arg(3), c.effect);
      EXPECT_EQ(spawns[0].arg(4), kGObj);
      EXPECT_EQ(spawns[0].arg(5), kJoint0);
      EXPECT_EQ(spawns[0].arg(6), kFighter + 0x2C);
    } else {
      EXPECT_TRUE(spawns.empty());
    }
  }
}

TEST(GubranCopy, PunchEndsZeroTheKeptLevelAndTheAirOnesLandByTheirValue) {
  struct Case {
    const char* name;
    u32 fn;
    // Only the air punches depend on this value; the ground ones end in kWait even with 3.0. Zero
    // of either sign means kFall, while NaN is unequal to zero and so takes the kHelpless path.
    f32 landing;
    u32 end;
  } const cases[] = {
      {"ground punch", kPunchAnim, 3.0f, kWait},
      {"ground full punch", kFullAnim, 3.0f, kWait},
      {"air punch, plain fall", kAirPunchAnim, 0.0f, kFall},
      {"air punch, negative zero", kAirPunchAnim, -0.0f, kFall},
      {"air full punch, a landing value", kAirFullAnim, 6.0f, kHelpless},
      {"air full punch, NaN", kAirFullAnim, kNaN, kHelpless},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Punch t;
    t.plant(c.fn, {kEffect, kSetDamage, kSetDamage, kFramesLeft, kWait, kFall, kHelpless});
    // No frames are left, which is what sends each of these functions to its ending.
    t.answer(kFramesLeft, 0);
    t.attr(0x19C, c.landing);
    t.f.set_u32(kFighter + kKept, 3);
    t.f.set_u32(kFighter + 0x2348, 2);
    t.run(c.fn);
    EXPECT_EQ(t.word(kKept), 0u);
    t.expect_pair_cleared();
    EXPECT_EQ(t.order().back(), c.end);
    const auto e = t.f.calls_to(c.end).at(0);
    EXPECT_EQ(e.arg(3), kGObj);
    if (c.end == kHelpless) {
      EXPECT_EQ(e.arg(4), 1u);
      EXPECT_EQ(e.arg(5), 0u);
      EXPECT_EQ(e.arg(6), 1u);
      EXPECT_EQ(e.farg(1), 1.0);
      // NaN never equals itself, so it is checked by kind and the exact comparison is kept for the
      // other rows.
      EXPECT_EQ(std::isnan(e.farg(2)), std::isnan(c.landing));
      if (!std::isnan(c.landing)) {
        EXPECT_EQ(e.farg(2), f64(c.landing));
      }
    }
  }
}

TEST(GubranCopy, CollisionSwitchesTakeOneOnlyWhereTheStateAsksForIt) {
  struct Case {
    // Ground functions switch on 0 alone, so 2 and 0x80000000 keep them on the floor. The air
    // functions that lead to 455, 456 and 457 want exactly 1, and 2 or 0x80000001 does nothing in
    // their rows. Those that lead to the punches 458 and 459 take 2 and 0x80000000 as well.
    u32 fn, test, answer;
    u32 state, flags;  // 0: no switch
  } const cases[] = {
      {0x801007A0, kGroundStep, 0, 460, 0x0C4C5080},
      {0x801007A0, kGroundStep, 0x80000000, 0, 0},
      {0x80100980, kGroundStepB, 0, 463, 0x0C4D508E},
      {0x80100A20, kGroundStepB, 2, 0, 0},
      {0x80100AC0, kAirStep, 1, 455, 0x0C4C5080},
      {0x80100AC0, kAirStep, 2, 0, 0},
      {0x80100B60, kAirStep, 0x80000001, 0, 0},
      {0x80100C00, kAirStep, 1, 457, 0x0C4C5080},
      {0x80100CA0, kAirStep, 2, 458, 0x0C4D508E},
      {0x80100D40, kAirStep, 0x80000000, 459, 0x0C4D508E},
      {0x80100D40, kAirStep, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(fmt::format("{:#x} answer {:#x}", c.fn, c.answer));
    Punch t;
    const bool to_air = c.test != kAirStep;
    t.plant(c.fn, {c.test, to_air ? kToAir : kToGround, kChangeMotionState});
    t.answer(c.test, c.answer);
    // 12.3 has no exact single, so the comparison with f64(12.3f) below shows that the frame is
    // carried over unrounded.
    t.set_field(0x894, 12.3f);
    t.run(c.fn);
    EXPECT_EQ(t.f.calls_to(c.test).at(0).arg(3), kGObj);
    if (!c.state) {
      // Without a switch the step stays the only call: no change of ground or air and no new
      // state.
      EXPECT_EQ(t.order(), std::vector<u32>{c.test});
      continue;
    }
    EXPECT_EQ(t.f.calls_to(to_air ? kToAir : kToGround).at(0).arg(3), kFighter);
    ASSERT_EQ(t.state_changes().size(), 1u);
    const auto s = t.state_changes()[0];
    EXPECT_EQ(s.state, c.state);
    EXPECT_EQ(s.flags, c.flags);
    EXPECT_EQ(s.frame, f64(12.3f));
    EXPECT_EQ(s.rate, 1.0);
    EXPECT_EQ(s.blend, 0.0);
    t.expect_callbacks();
  }
}

}  // namespace
}  // namespace korv::game::ft_puvel_gubran_copy
