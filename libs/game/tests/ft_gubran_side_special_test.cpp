// Gubran's side special on the port fixture, case by case: the entries'
// stores after the state change and the one-shot effect routine armed, the
// air entry's single-precision divide and zeroed vertical velocity; the air
// gravity only while the script word is set and the deceleration always; the
// ground collision's variant chosen by the script word; the two switches'
// flags, frame and the pause and resume callbacks only once the effect is out.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "fighter_state_fixture.h"
#include "rt/access.h"

namespace korv::game::ft_gubran_side_special_test {
namespace {

using ft_state_test::bits;
using ft_state_test::kChangeMotionState;
using ft_state_test::kFighter;
using ft_state_test::kGObj;

// Routines under test. kToAirS and kToGroundS are tested directly and are also reached through the
// two collision routines.
constexpr u32 kEnter = 0x8010E1C4, kAirEnter = 0x8010E234, kAnim = 0x8010E2BC, kAirAnim = 0x8010E2F8;
constexpr u32 kIasa = 0x8010E334, kAirIasa = 0x8010E338, kPhys = 0x8010E33C, kAirPhys = 0x8010E35C;
constexpr u32 kColl = 0x8010E3BC, kAirColl = 0x8010E428, kToAirS = 0x8010E464, kToGroundS = 0x8010E4EC;

constexpr u32 kFirstFrame = 0x8006EBA4, kFramesLeft = 0x8006F238, kIdle = 0x8008A2BC, kFall = 0x800CC730;
constexpr u32 kGroundPhys = 0x80084F3C, kFallStep = 0x8007D494, kDecel = 0x8007CE94, kGroundStep = 0x80082708;
constexpr u32 kGroundStep2 = 0x800827A0, kAirStep = 0x80081D0C, kToAir = 0x8007D5D4, kToGround = 0x8007D7FC;
// The first four are expected as stored callback values and are never planted as calls in these
// tests.
constexpr u32 kGroundEffect = 0x8010E0CC, kAirEffect = 0x8010E148, kPause = 0x8005BA40, kResume = 0x8005BAC4;
constexpr u32 kAttrs = 0x80646000;

// Built afresh for each case inside plain TEST bodies. The attributes are the air entry's divisor
// at +0x3C, the deceleration at +0x40 and the gravity at +0x44; the script word starts non-zero so
// that the entries' clearing of it shows.
struct Side : ft_state_test::FighterStateFixture {
  Side() {
    f.register_unit("vantor/ft/kinds/ftGubran/ftgubranspecials");
    f.set_u32(kFighter + 0x2D4, kAttrs);
    f.set_f32(kAttrs + 0x3C, 3.0f);
    f.set_f32(kAttrs + 0x40, 0.0375f);
    f.set_f32(kAttrs + 0x44, 0.11f);
    f.set_u32(kFighter + 0x2200, 0xA5A5A5A5);
  }
  void TestBody() override {}
  // Offsets of the logged stores from kFighter, in the order they were made, read from the eight
  // hexadecimal digits that open each log entry.
  std::vector<u32> store_offsets() {
    std::vector<u32> out;
    for (const std::string& s : fighter_stores()) out.push_back(std::stoul(s.substr(0, 8), nullptr, 16) - kFighter);
    return out;
  }
};

TEST(GubranSideSpecial, EntriesChangeThenArmTheEffect) {
  for (bool air : {false, true}) {
    SCOPED_TRACE(air);
    Side t;
    const u32 fn = air ? kAirEnter : kEnter;
    t.plant(fn, {kChangeMotionState, kFirstFrame});
    // The air entry divides this 1.0 by the attribute 3.0 and replaces the -6.0 below with +0.0.
    // The ground entry must leave both as they are.
    t.set_field(0x80, 1.0f);
    t.set_field(0x84, -6.0f);
    t.run(fn);
    EXPECT_EQ(t.order(), (std::vector<u32>{kChangeMotionState, kFirstFrame}));
    const auto ch = t.state_changes()[0];
    EXPECT_EQ(ch.gobj, kGObj);
    EXPECT_EQ(ch.state, (air ? 380u : 379u));
    EXPECT_EQ(ch.flags, 0u);
    EXPECT_EQ(ch.partner, 0u);
    EXPECT_EQ(bits(f32(ch.frame)), 0u);
    EXPECT_EQ(ch.rate, 1.0);
    EXPECT_EQ(bits(f32(ch.blend)), 0u);
    EXPECT_EQ(t.word(0x2200), 0u);
    // The stored address is what arms the effect, and each situation has its own routine. The
    // effect itself does not run during the entry, as the call order above confirms.
    EXPECT_EQ(t.word(0x21BC), (air ? kAirEffect : kGroundEffect));
    if (air) {
      // 1/3 in single precision, not a double quotient.
      EXPECT_EQ(bits(t.field(0x80)), bits(1.0f / 3.0f));
      EXPECT_EQ(bits(t.field(0x84)), 0u);
      // The velocities are written before the script word and the effect routine; the ground entry
      // makes just the last two stores.
      EXPECT_EQ(t.store_offsets(), (std::vector<u32>{0x80, 0x84, 0x2200, 0x21BC}));
    } else {
      EXPECT_EQ(t.field(0x80), 1.0f);
      EXPECT_EQ(t.field(0x84), -6.0f);
      EXPECT_EQ(t.store_offsets(), (std::vector<u32>{0x2200, 0x21BC}));
    }
  }
}

TEST(GubranSideSpecial, AirPhysGravityOnlyWithTheScriptWord) {
  // Any non-zero script word turns gravity on, including 0x80000000, which is negative as a signed
  // value.
  for (u32 script : {0u, 1u, 0x80000000u}) {
    SCOPED_TRACE(script);
    Side t;
    t.plant(kAirPhys, {kFallStep, kDecel});
    t.f.set_u32(kFighter + 0x2200, script);
    t.set_field(0x170, 2.75f);
    t.run(kAirPhys);
    EXPECT_EQ(t.order(), (script ? std::vector<u32>{kFallStep, kDecel} : std::vector<u32>{kDecel}));
    if (script) {
      const auto fall = t.f.calls_to(kFallStep)[0];
      EXPECT_EQ(fall.arg(3), kFighter);
      // The literal must be a single widened to double, since 0.11 as a double is a different
      // number and would not compare equal.
      EXPECT_EQ(fall.farg(1), f64(0.11f));
      EXPECT_EQ(fall.farg(2), 2.75);
    }
    const auto d = t.f.calls_to(kDecel)[0];
    EXPECT_EQ(d.arg(3), kFighter);
    EXPECT_EQ(d.farg(1), f64(0.0375f));
  }
}

TEST(GubranSideSpecial, GroundCollisionVariantByTheScriptWord) {
  // The script word picks the step and the step's answer picks the switch, independently of each
  // other. Script 1 with answer 0 runs kGroundStep2 and goes to the air; an answer of 0x100 counts
  // as ground.
  struct Case {
    u32 script, ground;
    std::vector<u32> calls;
  } const cases[] = {{0, 1, {kGroundStep}},
                     {0, 0, {kGroundStep, kToAir, kChangeMotionState}},
                     {0x80000000, 0x100, {kGroundStep2}},
                     {1, 0, {kGroundStep2, kToAir, kChangeMotionState}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.script) + " " + std::to_string(c.ground));
    Side t;
    // kToAirS is also named in the third argument, and its own code runs: the expected order lists
    // the calls it makes but not kToAirS itself. It therefore needs a plant of its own on the next
    // line.
    t.plant(kColl, {kGroundStep2, kGroundStep, kToAirS}, {kToAirS});
    t.plant(kToAirS, {kToAir, kChangeMotionState});
    // Both variants give the same answer, so the call order is the one place where a wrong choice
    // of step would show.
    t.answer(kGroundStep, c.ground);
    t.answer(kGroundStep2, c.ground);
    t.f.set_u32(kFighter + 0x2200, c.script);
    t.run(kColl);
    EXPECT_EQ(t.order(), c.calls);
    EXPECT_EQ(t.f.calls()[0].arg(3), kGObj);
  }
  // The air collision has a single step, and any non-zero answer lands, unlike a test for exactly
  // 1.
  for (u32 landed : {0u, 1u, 0x80000000u}) {
    Side t;
    t.plant(kAirColl, {kAirStep, kToGroundS}, {kToGroundS});
    t.plant(kToGroundS, {kToGround, kChangeMotionState});
    t.answer(kAirStep, landed);
    t.run(kAirColl);
    EXPECT_EQ(t.order(),
              (landed ? std::vector<u32>{kAirStep, kToGround, kChangeMotionState} : std::vector<u32>{kAirStep}));
  }
}

TEST(GubranSideSpecial, SwitchesKeepTheFrameAndReinstallOnlyOnceTheEffectIsOut) {
  for (auto [fn, step, state] : {std::tuple{kToAirS, kToAir, 380u}, std::tuple{kToGroundS, kToGround, 379u}}) {
    // The effect is out when the top bit of the byte is set. 0x7F has every other bit set and must
    // still count as not out, while 0x80 alone is enough.
    for (u8 effect : {u8(0x00), u8(0x7F), u8(0x80), u8(0xFF)}) {
      SCOPED_TRACE(std::to_string(fn) + " " + std::to_string(effect));
      Side t;
      t.plant(fn, {step, kChangeMotionState});
      t.f.set_u8(kFighter + 0x2219, effect);
      // A frame with a fraction shows that the switch hands over the exact position in the
      // animation and does not restart or round it; 17.625 is exact in binary, so plain equality
      // works.
      t.set_field(0x894, 17.625f);
      t.run(fn);
      EXPECT_EQ(t.order(), (std::vector<u32>{step, kChangeMotionState}));
      EXPECT_EQ(t.f.calls_to(step)[0].arg(3), kFighter);
      const auto ch = t.state_changes()[0];
      EXPECT_EQ(ch.gobj, kGObj);
      EXPECT_EQ(ch.state, state);
      EXPECT_EQ(ch.flags, 0x0C4C508Au);
      EXPECT_EQ(ch.frame, 17.625);
      EXPECT_EQ(ch.rate, 1.0);
      EXPECT_EQ(bits(f32(ch.blend)), 0u);
      EXPECT_EQ(ch.partner, 0u);
      // The pause and resume callbacks are written again after a switch when there is an effect to
      // act on; without one the switch stores nothing in the fighter.
      if (effect & 0x80) {
        EXPECT_EQ(t.store_offsets(), (std::vector<u32>{0x21D4, 0x21D8}));
        EXPECT_EQ(t.word(0x21D4), kPause);
        EXPECT_EQ(t.word(0x21D8), kResume);
      } else {
        EXPECT_TRUE(t.store_offsets().empty());
      }
    }
  }
}

TEST(GubranSideSpecial, EndsPhysAndEmptyCallbacks) {
  for (auto [fn, end] : {std::pair{kAnim, kIdle}, std::pair{kAirAnim, kFall}}) {
    // The end call follows a frames-left answer of exactly zero; 0x80000000 still counts as
    // running.
    for (u32 left : {0u, 1u, 0x80000000u}) {
      Side t;
      t.plant(fn, {kFramesLeft, end});
      t.answer(kFramesLeft, left);
      t.run(fn);
      EXPECT_EQ(t.order(), (left ? std::vector<u32>{kFramesLeft} : std::vector<u32>{kFramesLeft, end}));
      for (const auto& c : t.f.calls()) EXPECT_EQ(c.arg(3), kGObj);
    }
  }
  Side t;
  t.plant(kPhys, {kGroundPhys});
  t.run(kPhys);
  ASSERT_EQ(t.order(), (std::vector<u32>{kGroundPhys}));
  EXPECT_EQ(t.f.calls()[0].arg(3), kGObj);
  // Both input routines are empty: they make no call and leave no entry in the log.
  for (u32 fn : {kIasa, kAirIasa}) {
    Side e;
    e.run(fn);
    EXPECT_TRUE(e.f.calls().empty());
    EXPECT_TRUE(e.log.empty());
  }
}

}  // namespace
}  // namespace korv::game::ft_gubran_side_special_test
