// Quessa's up special on the port fixture: the entries' clears and the held
// parasol's kind asked twice, the start's end into the parasol states, the
// tilt's documented values and the turn's flag, the ground and air physics,
// the collisions' choice (a NaN vertical speed falls), the landing and end
// callbacks' attributes; the parasol's making (the old item set aside, each
// call reading the hand anew, an empty spawn), its hitlag, its forgetting
// and removal, and the query of whether she still uses it.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "ft_quessa_fixture.h"

namespace korv::game::ft_quessa_up_special_test {
namespace {

using ft_quessa_test::joint;
using ft_quessa_test::kAttrs;
using ft_quessa_test::kChangeMotionState;
using ft_quessa_test::kCleanUp;
using ft_quessa_test::kFighter;
using ft_quessa_test::kGObj;
using ft_quessa_test::QuessaFixture;

// Entry addresses handed to run(). kMake, kHitlagIn, kHitlagOut and the two landing routines also
// turn up as expected callback values, so an address changed here alters what the store lists must
// contain.
constexpr u32 kMake = 0x8011D424, kGiveBack = 0x8011D518, kRemove = 0x8011D598, kHitlagIn = 0x8011D620;
constexpr u32 kHitlagOut = 0x8011D650, kNotActive = 0x8011D680, kEnter = 0x8011D72C, kAirEnter = 0x8011D7F0;
constexpr u32 kStartAnim = 0x8011D8D0, kAirStartAnim = 0x8011D980, kStartIasa = 0x8011DA30;
constexpr u32 kAirStartIasa = 0x8011DB78, kStartPhys = 0x8011DCC0, kAirStartPhys = 0x8011DCF8;
constexpr u32 kStartLanding = 0x8011DD8C, kStartColl = 0x8011DDBC, kAirStartColl = 0x8011DE2C;
constexpr u32 kEndAnim = 0x8011DE9C, kAirEndAnim = 0x8011DEFC, kEndIasa = 0x8011DF5C, kAirEndIasa = 0x8011DF60;
constexpr u32 kEndPhys = 0x8011DF64, kAirEndPhys = 0x8011DFD0, kEndLanding = 0x8011E064, kEndColl = 0x8011E094;
constexpr u32 kAirEndColl = 0x8011E104;

// Callees planted under the routines. kFloorTest is never planted: it is only expected as a
// pointer in r4 of the landing collision. kParasol and kHeld are two distinct item pointers, so a
// mix-up of the new parasol and the old item shows.
constexpr u32 kJointPoint = 0x8000B1CC, kHide = 0x8026BB44, kFreeze = 0x8026B724, kLetGo = 0x8007E6DC;
constexpr u32 kSpawn = 0x802BDA64, kShow = 0x8026BB20, kThaw = 0x8026B73C, kPickUp = 0x80094818;
constexpr u32 kDestroy = 0x802BDB94, kParasolHitlagIn = 0x802BDBF8, kParasolHitlagOut = 0x802BDC18;
constexpr u32 kLandingDone = 0x802BDC38, kKind = 0x8026B300, kFirstFrame = 0x8006EBA4, kFramesLeft = 0x8006F238;
constexpr u32 kParasolOpen = 0x800CEFE0, kUpdateFacing = 0x8007D9FC, kRotY = 0x80075AF0;
constexpr u32 kAnimMotion = 0x80085154, kGroundStep = 0x80084FA8, kFall = 0x8007D494, kQuickAir = 0x8007CF58;
constexpr u32 kGroundColl = 0x80084104, kLandingColl = 0x800831CC, kNoLandingColl = 0x80083B68;
constexpr u32 kFloorTest = 0x80096CC8, kSpecialLanding = 0x800D5CB0, kSpecialFall = 0x80096900;
constexpr u32 kParasol = 0x806B0000, kHeld = 0x806B8000;

constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

// Fixture with the attributes the move reads. 0x78 (turn threshold, 0.5) and 0x84 (air entry's
// speed factor, 0.75) differ, so reading one for the other fails a test. Most of the numbers are
// exact binary fractions, which lets results be compared with plain equality.
struct Up : QuessaFixture {
  Up() : QuessaFixture({"vantor/ft/kinds/ftQuessa/ftquessaspecialhi"}) {
    attr_f32(0x70, 0.625f);
    attr_f32(0x74, 21.0f);
    attr_f32(0x78, 0.5f);
    attr_f32(0x7C, 0.25f);
    attr_f32(0x80, 30.0f);
    attr_f32(0x84, 0.75f);
    attr_f32(0x88, 0.0625f);
    attr_f32(0x8C, 1.25f);
    set_field(0x2C, -1.0f);
    set_field(0x170, -3.5f);
    set_field(0x16C, 0.09375f);
  }
  // Builds one expected entry in the form fighter_stores() returns: the address, then the value,
  // both as eight hex digits. Comparing whole lists checks order and catches extra writes, which
  // reading the final memory would miss.
  std::string store(u32 offset, u32 v) { return fmt::format("{:08X}: {:08X}", kFighter + offset, v); }
  // Queues one answer for each kKind call in turn, so the first and second question can get
  // different replies.
  void kinds(std::vector<u32> answers_in_turn) { answers(kKind, std::move(answers_in_turn)); }
};

TEST(QuessaParasolMove, EntriesClearTheScriptWordsAndArmTheParasolUnlessOneIsHeld) {
  struct Case {
    const char* what;
    u32 held;
    std::vector<u32> kinds;
    // parasol_kind is what 0x2340 must hold afterwards, asked is how many times kKind is called,
    // and armed says whether kMake lands in 0x21BC.
    u32 parasol_kind, asked;
    bool armed;
  };
  // The first question looks for 13 and the second for 103. 0x10D is 13 + 256, so matching on the
  // low byte alone would wrongly stop there. The answers 12 then 13 fail both questions, which
  // shows that the second reply is compared with 103 and not with 13.
  const Case cases[] = {
      {"empty hand", 0, {13}, 0, 0, true},
      {"the common parasol", kHeld, {13}, 13, 1, false},
      {"her own parasol", kHeld, {0x10D, 103}, 103, 2, false},
      {"another item", kHeld, {103 + 0x100, 13 + 0x100}, 0, 2, true},
      {"asked anew the second time", kHeld, {12, 13}, 0, 2, true},
  };
  for (const Case& k : cases) {
    for (const bool air : {false, true}) {
      SCOPED_TRACE(fmt::format("{} air {}", k.what, air));
      Up t;
      const u32 fn = air ? kAirEnter : kEnter;
      t.plant(fn, {kChangeMotionState, kFirstFrame, kKind, kKind});
      t.kinds(k.kinds);
      t.set_word(0x1974, k.held);
      // A nonzero pattern tells a cleared word from one never touched. 0x21BC must still hold it
      // when the entry does not arm the maker.
      for (const u32 v : {0x2200u, 0x2204u, 0x2208u, 0x2210u, 0x2340u, 0x21BCu}) t.set_word(v, 0x11111111);
      // 0x41 has bit 0x20 clear and other bits set; the expected 0x61 shows that the entry only
      // adds that bit.
      t.set_byte(0x2222, 0x41);
      t.set_field(0x80, 2.0f);
      t.set_field(0x84, 5.0f);
      t.run(fn);
      const auto change = t.state_changes().at(0);
      EXPECT_EQ(change.gobj, kGObj);
      EXPECT_EQ(change.state, air ? 363u : 361u);
      EXPECT_EQ(change.flags, 0u);
      EXPECT_EQ(change.frame, 0.0);
      EXPECT_EQ(change.rate, 1.0);
      EXPECT_EQ(change.blend, 0.0);
      EXPECT_EQ(change.partner, 0u);
      EXPECT_EQ(t.order().at(1), kFirstFrame);
      EXPECT_EQ(t.f.calls_to(kKind).size(), k.asked);
      for (const auto& c : t.f.calls_to(kKind)) EXPECT_EQ(c.arg(3), kHeld);
      for (const u32 v : {0x2200u, 0x2204u, 0x2208u}) EXPECT_EQ(t.word(v), 0u) << v;
      EXPECT_EQ(t.byte(0x2210), 0u);
      EXPECT_EQ(t.word(0x2340), k.parasol_kind);
      EXPECT_EQ(t.byte(0x2222), 0x61);
      EXPECT_EQ(t.word(0x21BC), k.armed ? kMake : 0x11111111u);
      // Air: 2.0 × 0.75 = 1.5 and the vertical speed goes to zero. The ground entry leaves both
      // speeds as they were.
      EXPECT_EQ(t.field(0x80), air ? 1.5f : 2.0f);
      EXPECT_EQ(t.field(0x84), air ? 0.0f : 5.0f);
      // Cleared in the order variable 2, 1, 0, then the flags.
      std::vector<u32> order;
      for (const auto& s : t.fighter_stores()) {
        // The first eight characters of an entry are its address in hex. Rounding down to a
        // multiple of 4 files a byte store under its word, so clearing the flag byte counts as
        // 0x2210.
        const u32 at = std::stoul(s.substr(0, 8), nullptr, 16) - kFighter;
        if (at >= 0x2200 && at <= 0x2213) order.push_back(at & ~3u);
      }
      // An assertion rather than an expectation, because the next line reads four elements and
      // would run past the end of a shorter list.
      ASSERT_GE(order.size(), 4u);
      EXPECT_EQ(std::vector<u32>(order.begin(), order.begin() + 4), (std::vector<u32>{0x2208, 0x2204, 0x2200, 0x2210}));
    }
  }
}

TEST(QuessaParasolMove, StartEndsIntoTheParasolStatesFromTheSpecialFall) {
  for (const u32 fn : {kStartAnim, kAirStartAnim}) {
    for (const u32 left : {0u, 1u}) {
      for (const u32 v2 : {0u, 5u}) {
        Up t;
        t.plant(fn, {kFramesLeft, kParasolOpen});
        t.answer(kFramesLeft, left);
        t.set_word(0x2208, v2);
        t.set_word(0x10, 361);
        u32 state_at_open = 0;
        // Records the state word at the moment the parasol opens. It has to be 35 already, so the
        // store must come before the call; the final state alone could not show that.
        t.stand_in(kParasolOpen, [&](rt::Cpu& c) { state_at_open = rt::read32(c, kFighter + 0x10); });
        t.run(fn);
        EXPECT_EQ(t.word(0x2208), 0u);
        std::vector<std::string> stores;
        // The clear is conditional: when 0x2208 is already 0 the routine writes nothing there, and
        // an unconditional store would fail the list comparison.
        if (v2) stores.push_back(t.store(0x2208, 0));
        if (!left) {
          stores.push_back(t.store(0x10, 35));
          EXPECT_EQ(t.f.calls_to(kParasolOpen).at(0).arg(3), kGObj);
          EXPECT_EQ(state_at_open, 35u);
        } else {
          EXPECT_TRUE(t.f.calls_to(kParasolOpen).empty());
        }
        EXPECT_EQ(t.fighter_stores(), stores);
      }
    }
  }
}

TEST(QuessaParasolMove, StartTiltTakesTheDocumentedValues) {
  struct Case {
    const char* what;
    f32 stick, before;
    u32 variable0, after;
  };
  // The tilt has the opposite sign to the stick, and a full push gives 30 degrees, about 0.5236
  // radians (0x3F060A92). Exactly 0.25 is still inside the dead zone. Sizes are compared without
  // sign, so 0.5236 replaces -0.25, but the new tilt must be strictly larger: an equal one leaves
  // the old value.
  const Case cases[] = {
      {"full right", 1.0f, 0.0f, 0, 0xBF060A92},
      {"full left", -1.0f, 0.0f, 0, 0x3F060A92},
      {"at the dead zone", 0.25f, 0.125f, 0, ft_state_test::bits(0.125f)},
      {"inside the dead zone", -0.1f, 0.0f, 0, 0},
      {"variable 0 set", 1.0f, 0.0f, 1, 0},
      {"a smaller tilt does not shrink it", 1.0f, 0.75f, 0, ft_state_test::bits(0.75f)},
      {"a larger one the other way replaces it", -1.0f, -0.25f, 0, 0x3F060A92},
      {"an equal size stays", 1.0f, 0.5235988f, 0, ft_state_test::bits(0.5235988f)},
  };
  for (const Case& k : cases) {
    for (const u32 fn : {kStartIasa, kAirStartIasa}) {
      SCOPED_TRACE(fmt::format("{} {:08X}", k.what, fn));
      Up t;
      t.plant(fn, {kUpdateFacing, kRotY});
      t.set_field(0x620, k.stick);
      t.set_field(0x6BC, k.before);
      t.set_word(0x2200, k.variable0);
      // With the turn flag clear neither kUpdateFacing nor kRotY may run, which keeps this test to
      // the tilt alone.
      t.set_byte(0x2210, 0);
      t.run(fn);
      EXPECT_EQ(t.word(0x6BC), k.after);
      EXPECT_TRUE(t.f.calls().empty());
    }
  }
}

TEST(QuessaParasolMove, StartTurnsOnTheFlagOnlyPastTheThreshold) {
  // 0.5 equals the threshold and does not turn, while 0.50000006 is the next float above it and
  // does. -0.75 shows that the stick's size is what counts.
  for (const f32 stick : {0.5f, 0.50000006f, -0.75f, 0.0f}) {
    for (const f32 facing : {1.0f, -1.0f}) {
      SCOPED_TRACE(fmt::format("stick {} facing {}", stick, facing));
      Up t;
      t.plant(kStartIasa, {kUpdateFacing, kRotY});
      t.set_field(0x620, stick);
      t.set_word(0x2200, 1);
      // All bits are set so that 0xEF proves only 0x10 is cleared. It is cleared for the sticks
      // that do not turn as well, so a request is used up even when the stick is near the middle.
      t.set_byte(0x2210, 0xFF);
      // The facing changes inside the call, so the rotation matches only if the routine reads 0x2C
      // after kUpdateFacing returns.
      t.stand_in(kUpdateFacing, [facing](rt::Cpu& c) { rt::write32(c, kFighter + 0x2C, ft_state_test::bits(facing)); });
      t.run(kStartIasa);
      EXPECT_EQ(t.byte(0x2210), 0xEF);
      const bool turns = stick > 0.5f || stick < -0.5f;
      ASSERT_EQ(t.f.calls().size(), turns ? 2u : 0u);
      if (turns) {
        EXPECT_EQ(t.f.calls_to(kUpdateFacing)[0].arg(3), kFighter);
        const auto rot = t.f.calls_to(kRotY)[0];
        EXPECT_EQ(rot.arg(3), kFighter);
        EXPECT_EQ(rot.arg(4), 0u);
        // A quarter turn signed by the facing. The product is rounded to f32 and then widened, as
        // the argument is a single held in a double register; the unrounded f64 would not compare
        // equal.
        EXPECT_EQ(rot.farg(1), f64(f32(3.141592653589793 / 2.0 * facing)));
      }
    }
  }
}

TEST(QuessaParasolMove, GroundStartPhysicsByTheAirborneFlag) {
  // 2 checks that airborne means exactly 1: any nonzero test would send it to kAnimMotion, but it
  // must take the ground step.
  for (const u32 airborne : {0u, 1u, 2u}) {
    Up t;
    t.plant(kStartPhys, {kAnimMotion, kGroundStep});
    t.set_word(0xE0, airborne);
    t.run(kStartPhys);
    EXPECT_EQ(t.order(), std::vector<u32>{airborne == 1 ? kAnimMotion : kGroundStep});
    EXPECT_EQ(t.f.calls()[0].arg(3), kGObj);
    EXPECT_TRUE(t.fighter_stores().empty());
  }
}

TEST(QuessaParasolMove, AirStartPhysicsFallsThenScalesTheAnimationMotion) {
  for (const u32 v0 : {0u, 1u}) {
    Up t;
    t.plant(kAirStartPhys, {kAnimMotion, kFall, kQuickAir});
    t.set_word(0x2200, v0);
    // Supplies the motion to be scaled by attribute 0x8C, 1.25: 2.0 becomes 2.5, -4.0 becomes -5.0
    // and 0.5 becomes 0.625. With 0x2200 at 0 the routine never calls it, and the speeds must stay
    // unwritten.
    t.stand_in(kAnimMotion, [](rt::Cpu& c) {
      rt::write32(c, kFighter + 0x80, ft_state_test::bits(2.0f));
      rt::write32(c, kFighter + 0x84, ft_state_test::bits(-4.0f));
      rt::write32(c, kFighter + 0x88, ft_state_test::bits(0.5f));
    });
    t.run(kAirStartPhys);
    if (v0) {
      EXPECT_EQ(t.order(), std::vector<u32>{kAnimMotion});
      EXPECT_EQ(t.f.calls()[0].arg(3), kGObj);
      EXPECT_EQ(t.field(0x80), 2.5f);
      EXPECT_EQ(t.field(0x84), -5.0f);
      EXPECT_EQ(t.field(0x88), 0.625f);
    } else {
      EXPECT_EQ(t.order(), (std::vector<u32>{kFall, kQuickAir}));
      const auto fall = t.f.calls_to(kFall)[0];
      EXPECT_EQ(fall.arg(3), kFighter);
      EXPECT_EQ(fall.farg(1), 0.0625);
      EXPECT_EQ(fall.farg(2), -3.5);
      EXPECT_EQ(t.f.calls_to(kQuickAir)[0].arg(3), kFighter);
      EXPECT_TRUE(t.fighter_stores().empty());
    }
  }
}

TEST(QuessaParasolMove, CollisionsLandOnlyWhenFallingAfterVariableZero) {
  struct Case {
    const char* what;
    u32 airborne, v0, vy;
    u32 step;
  };
  // Speeds are raw bits so that NaN and negative zero can be given exactly: 0xBF800000 is -1.0 and
  // 0x3F800000 is 1.0. Negative zero compares equal to zero, so it does not count as falling. The
  // airborne word is again tested for exactly 1.
  const Case cases[] = {
      {"grounded", 0, 1, 0xBF800000, kGroundColl},
      {"airborne word 2 is not airborne", 2, 1, 0xBF800000, kGroundColl},
      {"falling after variable 0", 1, 1, 0xBF800000, kLandingColl},
      {"NaN counts as falling", 1, 1, 0x7FC00000, kLandingColl},
      {"exactly zero", 1, 1, 0x00000000, kNoLandingColl},
      {"negative zero", 1, 1, 0x80000000, kNoLandingColl},
      {"rising", 1, 1, 0x3F800000, kNoLandingColl},
      {"before variable 0", 1, 0, 0xBF800000, kNoLandingColl},
  };
  struct Fn {
    u32 fn, landing;
  };
  // Start and end collisions choose the same way and differ in the landing callback they pass, so
  // every case runs against all four.
  const Fn fns[] = {
      {kStartColl, kStartLanding}, {kAirStartColl, kStartLanding}, {kEndColl, kEndLanding}, {kAirEndColl, kEndLanding}};
  for (const Case& k : cases) {
    for (const Fn& fn : fns) {
      SCOPED_TRACE(fmt::format("{} {:08X}", k.what, fn.fn));
      Up t;
      t.plant(fn.fn, {kGroundColl, kLandingColl, kNoLandingColl});
      t.set_word(0xE0, k.airborne);
      t.set_word(0x2200, k.v0);
      t.set_word(0x84, k.vy);
      t.run(fn.fn);
      // The whole call order is one entry: a run makes a single collision call, never a landing
      // check followed by a second one.
      EXPECT_EQ(t.order(), std::vector<u32>{k.step});
      const auto c = t.f.calls()[0];
      EXPECT_EQ(c.arg(3), kGObj);
      if (k.step == kLandingColl) {
        EXPECT_EQ(c.arg(4), kFloorTest);
        EXPECT_EQ(c.arg(5), fn.landing);
      }
    }
  }
}

TEST(QuessaParasolMove, LandingsAndEndsUseTheParasolAttributes) {
  for (const u32 fn : {kStartLanding, kEndLanding}) {
    Up t;
    t.plant(fn, {kSpecialLanding});
    t.run(fn);
    const auto c = t.f.calls_to(kSpecialLanding).at(0);
    EXPECT_EQ(c.arg(3), kGObj);
    EXPECT_EQ(c.arg(4), 0u);
    EXPECT_EQ(c.farg(1), 21.0);
  }
  for (const u32 fn : {kEndAnim, kAirEndAnim}) {
    for (const u32 left : {0u, 1u}) {
      Up t;
      t.plant(fn, {kFramesLeft, kSpecialFall});
      t.answer(kFramesLeft, left);
      t.run(fn);
      const auto fall = t.f.calls_to(kSpecialFall);
      // The special fall waits for the animation: while kFramesLeft answers nonzero the routine
      // makes no such call.
      ASSERT_EQ(fall.size(), left ? 0u : 1u);
      if (!left) {
        EXPECT_EQ(fall[0].arg(3), kGObj);
        EXPECT_EQ(fall[0].arg(4), 0u);
        EXPECT_EQ(fall[0].arg(5), 1u);
        EXPECT_EQ(fall[0].arg(6), 0u);
        EXPECT_EQ(fall[0].farg(1), 0.625);
        EXPECT_EQ(fall[0].farg(2), 21.0);
      }
    }
  }
  for (const u32 fn : {kEndIasa, kAirEndIasa}) {
    Up t;
    t.run(fn);
    // These two callbacks must do nothing at all, so both the store log and the call list have to
    // stay empty.
    EXPECT_TRUE(t.log.empty());
    EXPECT_TRUE(t.f.calls().empty());
  }
}

// Motion written by the planted kAnimMotion in both end physics tests. Its y of -4.0 is unlike the
// 7.25 set beforehand, so it is plain whether the old vertical speed was restored.
void animation_motion(rt::Cpu& c) {
  rt::write32(c, kFighter + 0x80, ft_state_test::bits(2.0f));
  rt::write32(c, kFighter + 0x84, ft_state_test::bits(-4.0f));
  rt::write32(c, kFighter + 0x88, ft_state_test::bits(0.5f));
}

TEST(QuessaParasolMove, GroundEndPhysicsKeepsTheVerticalSpeedInTheAir) {
  for (const u32 airborne : {0u, 1u}) {
    Up t;
    t.plant(kEndPhys, {kAnimMotion, kFall, kGroundStep});
    t.stand_in(kAnimMotion, animation_motion);
    t.set_word(0xE0, airborne);
    t.set_field(0x84, 7.25f);
    t.run(kEndPhys);
    if (airborne) {
      EXPECT_EQ(t.order(), (std::vector<u32>{kAnimMotion, kFall}));
      // x and z stay at the animation's 2.0 and 0.5. This routine does not apply the 1.25 factor,
      // unlike the air version below.
      EXPECT_EQ(t.field(0x80), 2.0f);
      EXPECT_EQ(t.field(0x84), 7.25f);
      EXPECT_EQ(t.field(0x88), 0.5f);
      const auto fall = t.f.calls_to(kFall)[0];
      EXPECT_EQ(fall.arg(3), kFighter);
      // The end states take their fall step from fighter field 0x16C (0.09375), where the start
      // uses attribute 0x88. The limit, field 0x170, is the same for both.
      EXPECT_EQ(fall.farg(1), 0.09375);
      EXPECT_EQ(fall.farg(2), -3.5);
    } else {
      EXPECT_EQ(t.order(), std::vector<u32>{kGroundStep});
      EXPECT_EQ(t.f.calls()[0].arg(3), kGObj);
    }
  }
}

TEST(QuessaParasolMove, AirEndPhysicsScalesThenPutsTheVerticalSpeedBack) {
  Up t;
  t.plant(kAirEndPhys, {kAnimMotion, kFall});
  t.stand_in(kAnimMotion, animation_motion);
  t.set_field(0x84, 7.25f);
  t.run(kAirEndPhys);
  EXPECT_EQ(t.order(), (std::vector<u32>{kAnimMotion, kFall}));
  std::vector<std::string> own;
  for (const auto& s : t.fighter_stores()) own.push_back(s);
  // The animation's three stores, then the scaled x, y, z, then y put back.
  ASSERT_EQ(own.size(), 7u);
  EXPECT_EQ(std::vector<std::string>(own.begin() + 3, own.end()),
            (std::vector<std::string>{
                t.store(0x80, ft_state_test::bits(2.5f)), t.store(0x84, ft_state_test::bits(-5.0f)),
                t.store(0x88, ft_state_test::bits(0.625f)), t.store(0x84, ft_state_test::bits(7.25f))}));
  const auto fall = t.f.calls_to(kFall)[0];
  EXPECT_EQ(fall.arg(3), kFighter);
  EXPECT_EQ(fall.farg(1), 0.09375);
  EXPECT_EQ(fall.farg(2), -3.5);
}

// The parasol's maker: its calls planted after an `addi r5, r1, 24` that
// names the position's stack slot.
void plant_maker(Up& t) {
  t.f.set_u32(kMake, 0x38A10018);
  // Planting starts one word after kMake so that the instruction written above is not overwritten.
  t.plant(kMake + 4, {kJointPoint, kHide, kFreeze, kLetGo, kSpawn});
}

TEST(QuessaParasolMove, MakerSetsTheOldItemAsideAndHoldsTheParasol) {
  struct Case {
    const char* what;
    u32 held, made;
  };
  const Case cases[] = {
      {"empty hand", 0, kParasol},
      {"an item in hand", kHeld, kParasol},
      {"an item in hand, no parasol made", kHeld, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Up t;
    plant_maker(t);
    t.answer(kSpawn, k.made);
    // Letting go empties the hand, as the maker must expect. The old item therefore has to be
    // saved in 0x223C before this call, since reading the hand afterwards would give 0.
    t.stand_in(kLetGo, [](rt::Cpu& c) { rt::write32(c, kFighter + 0x1974, 0); });
    t.set_word(0x1974, k.held);
    t.set_word(0x2340, 0);
    t.set_word(0x2238, 0);
    t.set_word(0x223C, 0);
    t.set_word(0x21DC, 0x5A5A5A5A);
    t.set_word(0x21E8, 0x5A5A5A5A);
    t.set_field(0x2C, -1.0f);
    // The routine's own stack pointer, 40 bytes below the caller's; the position sits at 24 from
    // it. Worked out before the run, from the register as the caller leaves it.
    const u32 sp = t.f.cpu().regs.gpr[1] - 40;
    t.run(kMake);
    const auto point = t.f.calls_to(kJointPoint).at(0);
    EXPECT_EQ(point.arg(3), joint(109));
    EXPECT_EQ(point.arg(4), 0u);
    EXPECT_EQ(point.arg(5), sp + 24);
    std::vector<u32> calls = {kJointPoint};
    if (k.held) {
      calls.insert(calls.end(), {kHide, kFreeze, kLetGo});
      EXPECT_EQ(t.f.calls_to(kHide)[0].arg(3), kHeld);
      EXPECT_EQ(t.f.calls_to(kFreeze)[0].arg(3), kHeld);
      const auto let_go = t.f.calls_to(kLetGo)[0];
      EXPECT_EQ(let_go.arg(3), kGObj);
      EXPECT_EQ(let_go.arg(4), kHeld);
      EXPECT_EQ(let_go.arg(5), 1u);
    }
    calls.push_back(kSpawn);
    EXPECT_EQ(t.order(), calls);
    const auto spawn = t.f.calls_to(kSpawn)[0];
    EXPECT_EQ(spawn.arg(3), kGObj);
    EXPECT_EQ(spawn.arg(4), sp + 24);
    EXPECT_EQ(spawn.arg(5), 109u);
    EXPECT_EQ(spawn.farg(1), -1.0);
    // The kind is stored first, before it is known whether the spawn succeeds. In the case with no
    // parasol made, 0x2340 still ends at 103 while 0x2238 and the hand become 0, and the clean-up
    // callbacks are not written.
    std::vector<std::string> stores = {t.store(0x2340, 103)};
    if (k.held) stores.push_back(t.store(0x223C, kHeld));
    if (k.held) stores.push_back(t.store(0x1974, 0));  // the stand-in's letting go
    stores.push_back(t.store(0x2238, k.made));
    stores.push_back(t.store(0x1974, k.made));
    if (k.made) {
      stores.push_back(t.store(0x21E8, kCleanUp));
      stores.push_back(t.store(0x21DC, kCleanUp));
    }
    stores.push_back(t.store(0x21BC, 0));
    stores.push_back(t.store(0x21D4, kHitlagIn));
    stores.push_back(t.store(0x21D8, kHitlagOut));
    EXPECT_EQ(t.fighter_stores(), stores);
  }
}

TEST(QuessaParasolMove, MakerWithAParasolAlreadyOnlyReinstallsTheHitlagCallbacks) {
  struct Case {
    const char* what;
    u32 kind, parasol;
    bool kind_set;
  };
  // Two separate checks. A kind of 13 or 103 skips even the kind store, while a live pointer in
  // 0x2238 with kind 0 gets the kind set to 103 but no spawn.
  const Case cases[] = {
      {"holding a parasol", 13, 0, false},
      {"holding her own parasol", 103, 0, false},
      {"a parasol still alive", 0, kParasol, true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Up t;
    plant_maker(t);
    t.set_word(0x2340, k.kind);
    t.set_word(0x2238, k.parasol);
    t.set_word(0x1974, kHeld);
    t.run(kMake);
    EXPECT_TRUE(t.f.calls().empty());
    std::vector<std::string> stores;
    if (k.kind_set) stores.push_back(t.store(0x2340, 103));
    stores.push_back(t.store(0x21BC, 0));
    stores.push_back(t.store(0x21D4, kHitlagIn));
    stores.push_back(t.store(0x21D8, kHitlagOut));
    EXPECT_EQ(t.fighter_stores(), stores);
  }
}

TEST(QuessaParasolMove, GiveBackForgetsTheParasolAndReturnsTheSetAsideItem) {
  for (const u32 stashed : {0u, kHeld}) {
    Up t;
    t.plant(kGiveBack, {kShow, kThaw, kPickUp});
    t.set_word(0x2238, kParasol);
    t.set_word(0x223C, stashed);
    t.set_word(0x1974, kParasol);
    t.run(kGiveBack);
    EXPECT_EQ(t.r3(), stashed ? 1u : 0u);
    // These three words are cleared whether or not an item was set aside. r3 tells the caller
    // which it was: 1 when an item went back to the hand, 0 otherwise.
    std::vector<std::string> stores = {t.store(0x2238, 0), t.store(0x21E8, 0), t.store(0x21DC, 0)};
    if (stashed) {
      stores.push_back(t.store(0x1974, kHeld));
      stores.push_back(t.store(0x223C, 0));
      EXPECT_EQ(t.order(), (std::vector<u32>{kShow, kThaw, kPickUp}));
      EXPECT_EQ(t.f.calls_to(kShow)[0].arg(3), kHeld);
      // The item calls take the set-aside pointer, but kPickUp takes the fighter's object. In the
      // store list the hand is refilled before 0x223C is emptied.
      EXPECT_EQ(t.f.calls_to(kThaw)[0].arg(3), kHeld);
      EXPECT_EQ(t.f.calls_to(kPickUp)[0].arg(3), kGObj);
      EXPECT_EQ(t.f.calls_to(kPickUp)[0].arg(4), 1u);
    } else {
      EXPECT_TRUE(t.f.calls().empty());
    }
    EXPECT_EQ(t.fighter_stores(), stores);
  }
}

TEST(QuessaParasolMove, RemovalDestroysALiveParasolThenGivesBack) {
  Up none;
  none.plant(kRemove, {kDestroy, kShow, kThaw, kPickUp});
  // An item set aside does not trigger the removal by itself: with 0x2238 empty the routine writes
  // nothing, and the item stays in 0x223C.
  none.set_word(0x223C, kHeld);
  none.run(kRemove);
  EXPECT_TRUE(none.f.calls().empty());
  EXPECT_TRUE(none.fighter_stores().empty());
  Up live;
  live.plant(kRemove, {kDestroy, kShow, kThaw, kPickUp});
  live.set_word(0x2238, kParasol);
  live.set_word(0x223C, kHeld);
  live.run(kRemove);
  EXPECT_EQ(live.order(), (std::vector<u32>{kDestroy, kShow, kThaw, kPickUp}));
  EXPECT_EQ(live.f.calls_to(kDestroy)[0].arg(3), kParasol);
  EXPECT_EQ(live.fighter_stores(),
            (std::vector<std::string>{live.store(0x2238, 0), live.store(0x21E8, 0), live.store(0x21DC, 0),
                                      live.store(0x1974, kHeld), live.store(0x223C, 0)}));
}

TEST(QuessaParasolMove, HitlagIsHandedToALiveParasolOnly) {
  for (const u32 fn : {kHitlagIn, kHitlagOut}) {
    for (const u32 parasol : {0u, kParasol}) {
      Up t;
      // Only the matching item routine is planted for each direction, and the parasol pointer must
      // be its first argument.
      t.plant(fn, {fn == kHitlagIn ? kParasolHitlagIn : kParasolHitlagOut});
      t.set_word(0x2238, parasol);
      t.run(fn);
      ASSERT_EQ(t.f.calls().size(), parasol ? 1u : 0u);
      if (parasol) {
        EXPECT_EQ(t.f.calls()[0].arg(3), kParasol);
      }
    }
  }
}

TEST(QuessaParasolMove, NotActiveOutsideTheMoveAndItsFallsAndParasolStates) {
  // The values sit on and just past the edges of the ranges, such as 34, 35, 37 and 38. State 43
  // is left out because it asks the item, and 0x80000169 is 361 with the top bit set, which must
  // not match.
  for (const u32 s : {34u,  35u,  36u,  37u,  38u,  42u,  44u,  143u, 144u, 145u, 146u,       147u,
                      360u, 361u, 362u, 363u, 364u, 365u, 368u, 369u, 370u, 371u, 0x80000169u}) {
    Up t;
    t.plant(kNotActive, {kLandingDone});
    t.set_word(0x10, s);
    t.run(kNotActive);
    // 0 means still in use. 365 and 368 fall between the last two ranges and must report 1, so 361
    // to 370 cannot be treated as one block.
    const bool in_use =
        (s >= 35 && s <= 37) || (s >= 144 && s <= 146) || (s >= 361 && s <= 364) || s == 369 || s == 370;
    EXPECT_EQ(t.r3(), in_use ? 0u : 1u) << s;
    EXPECT_TRUE(t.f.calls().empty());
  }
  for (const u32 done : {0u, 1u}) {
    Up t;
    t.plant(kNotActive, {kLandingDone});
    t.answer(kLandingDone, done);
    // State 43 is the one tested here that passes the question on: the routine returns the answer
    // of the item in the hand, 0x1974, with 0x2238 left unset.
    t.set_word(0x10, 43);
    t.set_word(0x1974, kParasol);
    t.run(kNotActive);
    EXPECT_EQ(t.r3(), done);
    EXPECT_EQ(t.f.calls_to(kLandingDone).at(0).arg(3), kParasol);
  }
}

}  // namespace
}  // namespace korv::game::ft_quessa_up_special_test
