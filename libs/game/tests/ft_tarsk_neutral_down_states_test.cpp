// Tarsk's neutral and down specials outside their per-frame hooks: the
// entries (the words they clear, the lift once per airtime, the state and
// the hook), the animation endings with the down special's clean-up, the
// empty input callbacks and forwarding physics, and the collision
// callbacks: a held shot lost on leaving or reaching the ground, the down
// special's tilt, take-off and landing with the frame kept.
#include <gtest/gtest.h>

#include <bit>
#include <string>
#include <tuple>
#include <vector>

#include "climbing_pair_fixture.h"
#include "state_change_stand_ins.h"

namespace korv::game::ft_tarsk_neutral_down_states_test {
namespace {

using climbing_pair_test::kAttrs;
using ft_state_test::bits;
using ft_state_test::kChangeMotionState;
using ft_state_test::kFighter;
using ft_state_test::kGObj;

constexpr u32 kNEnter = 0x8011F1F8, kAirNEnter = 0x8011F26C, kNAnim = 0x8011F318, kAirNAnim = 0x8011F354;
constexpr u32 kNIasa = 0x8011F390, kAirNIasa = 0x8011F394, kNPhys = 0x8011F398, kAirNPhys = 0x8011F3B8;
constexpr u32 kNColl = 0x8011F3D8, kAirNColl = 0x8011F454, kNHook = 0x8011F500;
constexpr u32 kCleanUp = 0x80122898, kLwEnter = 0x80122904, kAirLwEnter = 0x80122988, kLwAnim = 0x80122A0C;
constexpr u32 kAirLwAnim = 0x80122A8C, kLwIasa = 0x80122B0C, kAirLwIasa = 0x80122B10, kLwPhys = 0x80122B14;
constexpr u32 kAirLwPhys = 0x80122B34, kLanding = 0x80122B54, kLwColl = 0x80122C18, kAirLwColl = 0x80122D04;
constexpr u32 kLwHook = 0x80122D2C;

constexpr u32 kFirstFrame = 0x8006EBA4, kFramesLeft = 0x8006F238, kWait = 0x8008A2BC, kFall = 0x800CC730;
constexpr u32 kGroundStep = 0x80084F3C, kAirStep = 0x80084EEC, kOnGround = 0x80082708, kLanded = 0x80081D0C;
constexpr u32 kSpecialLanding = 0x800D5CB0, kShotRemove = 0x802C17DC, kDestroyAll = 0x8005B880;
constexpr u32 kPartSetRotX = 0x8007592C, kAtan2 = 0x80022C30, kToAir = 0x8007D5D4, kToGround = 0x8007D7FC;
constexpr u32 kClampAirDrift = 0x8007D468, kAirCollStep = 0x80082C74;
constexpr u32 kRelease = 0x8011F060, kKeepFrame = 0x0C4C5282;
constexpr u32 kShot = 0x80A40000;

// Stands in for the arctangent with a formula that weighs its arguments differently, so swapping
// them shows: 0.375 and 0.0625 give 0.25, swapped they give -0.6875.
f64 skewed_atan2(f64 x, f64 y) { return x - 2.0 * y; }
f32 skewed(f32 x, f32 y) { return f32(f64(x) - 2.0 * f64(y)); }
f32 times(f32 a, f32 b) { return f32(f64(a) * f64(b)); }
// Keeps the low eight bits and writes them as two uppercase digits, the form fighter_stores() uses
// for a byte store: 0x7F becomes "7F". The braces build the string from a list of two characters.
std::string fmt_byte(u32 b) {
  const char* hex = "0123456789ABCDEF";
  return {hex[(b >> 4) & 0xF], hex[b & 0xF]};
}

struct TarskNeutralStates : climbing_pair_test::PairFixture {
  TarskNeutralStates() : PairFixture("vantor/ft/kinds/ftTarsk/fttarskspecialn") {}
};
struct TarskDownStates : climbing_pair_test::PairFixture {
  TarskDownStates() : PairFixture("vantor/ft/kinds/ftTarsk/fttarskspeciallw") {}
};

// What an entry into the special must ask for: frame 0 at rate 1, no blend and no flags. The
// changes between ground and air are checked separately because they carry the frame over.
void expect_fresh_state(const ft_state_test::StateChange& c, u32 state) {
  EXPECT_EQ(c.gobj, kGObj);
  EXPECT_EQ(c.state, state);
  EXPECT_EQ(c.flags, 0u);
  EXPECT_EQ(c.frame, 0.0);
  EXPECT_EQ(c.rate, 1.0);
  EXPECT_EQ(c.blend, 0.0);
  EXPECT_EQ(c.partner, 0u);
}

TEST_F(TarskNeutralStates, TheGroundEntryClearsThreeWordsThenEntersAndHooks) {
  plant(kNEnter, {kChangeMotionState, kFirstFrame});
  // Non-zero filler goes into five words, though the entry clears three. 0x224C and 0x2250, the
  // lift's words, must be missing from the store list below, so a ground use leaves the airtime
  // state as it was.
  for (const u32 off : {0x2210u, 0x2200u, 0x222Cu, 0x224Cu, 0x2250u}) f.set_u32(kFighter + off, 0x80808081);
  u32 hook_seen = 1;
  stand_in(kFirstFrame, [&hook_seen](rt::Cpu& cpu) { hook_seen = rt::read32(cpu, kFighter + 0x21BC); });
  f.set_u32(kFighter + 0x21BC, 0);
  run(kNEnter);
  EXPECT_EQ(fighter_stores(), (std::vector<std::string>{"80612210: 00000000", "80612200: 00000000",
                                                        "8061222C: 00000000", "806121BC: 8011F500"}));
  expect_fresh_state(state_changes().at(0), 341);
  EXPECT_EQ(f.calls_to(kFirstFrame).at(0).arg(3), kGObj);
  EXPECT_EQ(hook_seen, 0u);
}

TEST_F(TarskNeutralStates, TheAirEntryLiftsOncePerAirtime) {
  // used is the word at 0x224C. Zero grants the lift: 3.75 from the attributes goes into 0x84, the
  // flag becomes 1 and 0x2250 becomes 0. The non-zero values, the sign bit alone included, leave
  // 0x84 untouched and store -10.0 (C1200000) in 0x2250, an offset that the per-frame hook adds to
  // the shot's spawn height.
  struct Case {
    u32 used;
    std::vector<std::string> stores;
  } const cases[] = {
      {0,
       {"80612210: 00000000", "80612200: 00000000", "8061222C: 00000000", "80610084: 40700000", "8061224C: 00000001",
        "80612250: 00000000", "806121BC: 8011F500"}},
      {1,
       {"80612210: 00000000", "80612200: 00000000", "8061222C: 00000000", "80612250: C1200000", "806121BC: 8011F500"}},
      {0x80000000,
       {"80612210: 00000000", "80612200: 00000000", "8061222C: 00000000", "80612250: C1200000", "806121BC: 8011F500"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.used);
    TarskNeutralStates t;
    t.plant(kAirNEnter, {kChangeMotionState, kFirstFrame});
    t.attr(0x4, 3.75f);
    t.set_field(0x84, -9.0f);
    t.f.set_u32(kFighter + 0x224C, c.used);
    t.f.set_u32(kFighter + 0x2250, 0x3F800001);
    t.run(kAirNEnter);
    EXPECT_EQ(t.fighter_stores(), c.stores);
    expect_fresh_state(t.state_changes().at(0), 342);
    EXPECT_EQ(t.order(), (std::vector<u32>{kChangeMotionState, kFirstFrame}));
    EXPECT_EQ(t.word(0x224C), c.used ? c.used : 1u);
  }
}

TEST_F(TarskNeutralStates, AnimationsEndIntoIdleOrFall) {
  for (const auto& [fn, end] : {std::pair{kNAnim, kWait}, std::pair{kAirNAnim, kFall}}) {
    // A non-zero answer keeps the state going; 0x80000000 would end it early if the test were for
    // a positive signed number.
    for (const u32 left : {0u, 1u, 0x80000000u}) {
      SCOPED_TRACE(::testing::Message() << std::hex << fn << " " << left);
      TarskNeutralStates t;
      t.plant(fn, {kFramesLeft, end});
      t.answer(kFramesLeft, left);
      t.run(fn);
      EXPECT_EQ(t.f.calls_to(kFramesLeft).at(0).arg(3), kGObj);
      ASSERT_EQ(t.f.calls_to(end).size(), left ? 0u : 1u);
      if (!left) {
        EXPECT_EQ(t.f.calls_to(end)[0].arg(3), kGObj);
      }
      EXPECT_TRUE(t.fighter_stores().empty());
    }
  }
}

TEST_F(TarskNeutralStates, InputDoesNothingAndPhysicsForwards) {
  for (const u32 fn : {kNIasa, kAirNIasa}) {
    TarskNeutralStates t;
    t.f.cpu().regs.gpr[4] = 0x1234;
    t.run(fn);
    EXPECT_TRUE(t.log.empty());
    EXPECT_TRUE(t.f.calls().empty());
    EXPECT_EQ(t.f.cpu().regs.gpr[3], kGObj);
    EXPECT_EQ(t.f.cpu().regs.gpr[4], 0x1234u);
  }
  for (const auto& [fn, step] : {std::pair{kNPhys, kGroundStep}, std::pair{kAirNPhys, kAirStep}}) {
    TarskNeutralStates t;
    t.plant(fn, {step});
    t.run(fn);
    ASSERT_EQ(t.f.calls().size(), 1u);
    EXPECT_EQ(t.f.calls_to(step).at(0).arg(3), kGObj);
    EXPECT_TRUE(t.fighter_stores().empty());
  }
}

TEST_F(TarskNeutralStates, LeavingTheGroundRemovesAHeldShotAndFalls) {
  // A non-zero ground answer stops after the check and the held shot stays. At zero the shot is
  // removed first if there is one, then the fighter falls; without a shot the removal and its
  // three stores are skipped.
  struct Case {
    u32 on_ground, shot;
    std::vector<u32> calls;
  } const cases[] = {
      {1, kShot, {kOnGround}},
      {0x80000000, kShot, {kOnGround}},
      {0, kShot, {kOnGround, kShotRemove, kFall}},
      {0, 0, {kOnGround, kFall}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.on_ground << " " << c.shot);
    TarskNeutralStates t;
    t.plant(kNColl, {kOnGround, kShotRemove, kFall});
    t.answer(kOnGround, c.on_ground);
    t.f.set_u32(kFighter + 0x222C, c.shot);
    t.f.set_u32(kFighter + 0x21E4, kRelease);
    t.f.set_u32(kFighter + 0x21DC, kRelease);
    // Reads the held-shot word at the moment of the fall. Expecting 0 fixes the order: the pointer
    // is cleared before control passes to the next state.
    u32 held_at_fall = 1;
    t.stand_in(kFall, [&held_at_fall](rt::Cpu& cpu) { held_at_fall = rt::read32(cpu, kFighter + 0x222C); });
    t.run(kNColl);
    EXPECT_EQ(t.order(), c.calls);
    // The removal takes the projectile, the other callees the fighter's object.
    for (const auto& call : t.f.calls()) EXPECT_EQ(call.arg(3), call.target == kShotRemove ? kShot : kGObj);
    if (c.calls.size() == 3) {
      EXPECT_EQ(t.fighter_stores(),
                (std::vector<std::string>{"8061222C: 00000000", "806121E4: 00000000", "806121DC: 00000000"}));
      EXPECT_EQ(held_at_fall, 0u);
    } else {
      EXPECT_TRUE(t.fighter_stores().empty());
    }
  }
}

TEST_F(TarskNeutralStates, LandingRemovesAHeldShotResetsTheLiftAndLandsSpecially) {
  // Without a landing nothing changes even though a shot is held. A landing resets 0x224C and
  // 0x2250 with or without a shot, which gives the air entry its lift back; 0x100 shows that bits
  // above the low byte count as landed.
  struct Case {
    u32 landed, shot;
    std::vector<u32> calls;
    std::vector<std::string> stores;
  } const cases[] = {
      {0, kShot, {kLanded}, {}},
      {1,
       kShot,
       {kLanded, kShotRemove, kSpecialLanding},
       {"8061222C: 00000000", "806121E4: 00000000", "806121DC: 00000000", "8061224C: 00000000", "80612250: 00000000"}},
      {0x100, 0, {kLanded, kSpecialLanding}, {"8061224C: 00000000", "80612250: 00000000"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.landed << " " << c.shot);
    TarskNeutralStates t;
    t.plant(kAirNColl, {kLanded, kShotRemove, kSpecialLanding});
    t.attr(0x8, 13.5f);
    t.answer(kLanded, c.landed);
    t.f.set_u32(kFighter + 0x222C, c.shot);
    t.f.set_u32(kFighter + 0x224C, 1);
    t.set_field(0x2250, -10.0f);
    t.run(kAirNColl);
    EXPECT_EQ(t.order(), c.calls);
    EXPECT_EQ(t.fighter_stores(), c.stores);
    if (c.landed) {
      const auto land = t.f.calls_to(kSpecialLanding).at(0);
      EXPECT_EQ(land.arg(3), kGObj);
      EXPECT_EQ(land.arg(4), 0u);
      EXPECT_EQ(land.farg(1), 13.5);
    }
    if (c.shot && c.landed) {
      EXPECT_EQ(t.f.calls_to(kShotRemove).at(0).arg(3), kShot);
    }
  }
}

TEST_F(TarskDownStates, TheEntriesClearTheirWordsAndTheSpawnerBitOnly) {
  for (const auto& [fn, state] : {std::pair{kLwEnter, 357u}, std::pair{kAirLwEnter, 358u}}) {
    SCOPED_TRACE(fn);
    TarskDownStates t;
    t.plant(fn, {kChangeMotionState, kFirstFrame});
    // Six words start at 9, but 0x2204 and 0x2208 are not the entries' to clear and must not show
    // in the store list.
    for (const u32 off : {0x2210u, 0x2200u, 0x220Cu, 0x2340u, 0x2204u, 0x2208u}) t.f.set_u32(kFighter + off, 0x9);
    // With each bit set beforehand, the stored 7F shows that the entry clears the top bit and
    // preserves the other seven.
    t.f.set_u8(kFighter + 0x2344, 0xFF);
    t.run(fn);
    EXPECT_EQ(t.fighter_stores(),
              (std::vector<std::string>{"80612210: 00000000", "80612200: 00000000", "8061220C: 00000000",
                                        "80612340: 00000000", "80612344: 7F", "806121BC: 80122D2C"}));
    expect_fresh_state(t.state_changes().at(0), state);
    EXPECT_EQ(t.order(), (std::vector<u32>{kChangeMotionState, kFirstFrame}));
    EXPECT_EQ(t.f.calls_to(kFirstFrame).at(0).arg(3), kGObj);
    EXPECT_EQ(t.word(0x2204), 9u);
  }
}

// The state change clears the per-state callback words: each entry names
// its per-frame hook after it.
TEST(TarskEntries, HooksOutlastTheStateChange) {
  struct Case {
    const char* unit;
    u32 fn, state, hook;
  } const cases[] = {
      {"vantor/ft/kinds/ftTarsk/fttarskspecialn", kNEnter, 341, kNHook},
      {"vantor/ft/kinds/ftTarsk/fttarskspecialn", kAirNEnter, 342, kNHook},
      {"vantor/ft/kinds/ftTarsk/fttarskspeciallw", kLwEnter, 357, kLwHook},
      {"vantor/ft/kinds/ftTarsk/fttarskspeciallw", kAirLwEnter, 358, kLwHook},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fn);
    climbing_pair_test::PairFixture t(c.unit);
    t.plant(c.fn, {kChangeMotionState, kFirstFrame});
    t.stand_in(kChangeMotionState, state_change_stand_ins::change_fighter_state);
    t.f.set_u32(kFighter + 0x21BC, 0x80808080);
    t.run(c.fn);
    EXPECT_EQ(t.word(0x10), c.state);
    EXPECT_EQ(t.word(0x21BC), c.hook);
  }
}

TEST_F(TarskDownStates, TheCleanUpActsOnlyWhileTheEffectRuns) {
  // Bit 0x80 of 0x2230 marks the running effect. 0xFF must come out as 7F and 0x80 as 00, while
  // 0x7F has the other bits set and still counts as not running.
  for (const u8 flags : {u8{0x80}, u8{0xFF}, u8{0x7F}, u8{0x00}}) {
    SCOPED_TRACE(int(flags));
    TarskDownStates t;
    t.plant(kCleanUp, {kDestroyAll, kPartSetRotX});
    t.f.set_u8(kFighter + 0x2230, flags);
    t.f.set_u32(kFighter + 0x21E4, kRelease);
    t.f.set_u32(kFighter + 0x21DC, kRelease);
    // With a leftover 5.0 in f1, the clean-up must load its own zero angle; relying on what the
    // register held would give a visible tilt.
    t.f.cpu().regs.fpr[1] = {5.0, 5.0};
    t.run(kCleanUp);
    if (!(flags & 0x80)) {
      EXPECT_TRUE(t.f.calls().empty());
      EXPECT_TRUE(t.fighter_stores().empty());
      continue;
    }
    EXPECT_EQ(t.order(), (std::vector<u32>{kDestroyAll, kPartSetRotX}));
    EXPECT_EQ(t.f.calls_to(kDestroyAll)[0].arg(3), kGObj);
    const auto tilt = t.f.calls_to(kPartSetRotX)[0];
    EXPECT_EQ(tilt.arg(3), kFighter);
    EXPECT_EQ(tilt.arg(4), 0u);
    // Comparing bits separates +0.0 from -0.0, which an ordinary float comparison treats as equal.
    EXPECT_EQ(bits(f32(tilt.farg(1))), 0u);
    EXPECT_EQ(t.fighter_stores(), (std::vector<std::string>{"80612230: " + fmt_byte(flags & 0x7F), "806121E4: 00000000",
                                                            "806121DC: 00000000"}));
  }
}

TEST_F(TarskDownStates, AnimationsCleanUpBeforeEndingIntoIdleOrFall) {
  for (const auto& [fn, end] : {std::pair{kLwAnim, kWait}, std::pair{kAirLwAnim, kFall}}) {
    // With a frame left, nothing is cleaned up even while the effect runs. At the end the
    // clean-up's two calls come before the next state, and they are skipped when the flag's top
    // bit is clear.
    struct Case {
      u32 left;
      u8 flags;
      std::vector<u32> calls;
    } const cases[] = {
        {1, 0x80, {kFramesLeft}},
        {0, 0x80, {kFramesLeft, kDestroyAll, kPartSetRotX, end}},
        {0, 0x7F, {kFramesLeft, end}},
    };
    for (const Case& c : cases) {
      SCOPED_TRACE(::testing::Message() << std::hex << fn << " " << c.left << " " << int(c.flags));
      TarskDownStates t;
      t.plant(fn, {kFramesLeft, kDestroyAll, kPartSetRotX, end});
      t.answer(kFramesLeft, c.left);
      t.f.set_u8(kFighter + 0x2230, c.flags);
      t.f.set_u32(kFighter + 0x21E4, kRelease);
      t.f.set_u32(kFighter + 0x21DC, kRelease);
      u32 hook_at_end = 1;
      // Sampled on entry to the next state's function: the release hook must already be gone by
      // then, so the clean-up can't be moved after it.
      t.stand_in(end, [&hook_at_end](rt::Cpu& cpu) { hook_at_end = rt::read32(cpu, kFighter + 0x21DC); });
      t.run(fn);
      EXPECT_EQ(t.order(), c.calls);
      for (const auto& call : t.f.calls()) EXPECT_EQ(call.arg(3), call.target == kPartSetRotX ? kFighter : kGObj);
      if (c.calls.size() == 4) {
        EXPECT_EQ(t.byte(0x2230), 0x00);
        EXPECT_EQ(hook_at_end, 0u);
        EXPECT_EQ(bits(f32(t.f.calls_to(kPartSetRotX)[0].farg(1))), 0u);
      } else {
        EXPECT_TRUE(t.fighter_stores().empty());
      }
    }
  }
}

TEST_F(TarskDownStates, InputDoesNothingAndPhysicsForwards) {
  for (const u32 fn : {kLwIasa, kAirLwIasa}) {
    TarskDownStates t;
    t.run(fn);
    EXPECT_TRUE(t.log.empty());
    EXPECT_TRUE(t.f.calls().empty());
  }
  for (const auto& [fn, step] : {std::pair{kLwPhys, kGroundStep}, std::pair{kAirLwPhys, kAirStep}}) {
    TarskDownStates t;
    t.plant(fn, {step});
    t.run(fn);
    ASSERT_EQ(t.f.calls().size(), 1u);
    EXPECT_EQ(t.f.calls_to(step).at(0).arg(3), kGObj);
    EXPECT_TRUE(t.fighter_stores().empty());
  }
}

TEST_F(TarskDownStates, TheAirCollisionHandsOverTheLandingTransition) {
  plant(kAirLwColl, {kAirCollStep});
  run(kAirLwColl);
  const auto step = f.calls_to(kAirCollStep);
  ASSERT_EQ(step.size(), 1u);
  EXPECT_EQ(step[0].arg(3), kGObj);
  // The landing function is passed as an address in the second argument. The step is replaced here
  // and nothing calls that address back, so the transition itself is exercised by running kLanding
  // directly in a later test.
  EXPECT_EQ(step[0].arg(4), kLanding);
  EXPECT_TRUE(fighter_stores().empty());
}

// command3 is put into 0x220C and switches the tilt on; lean is the expected angle as raw bits.
struct TiltCase {
  u32 command3;
  f32 facing;
  u32 lean;
};
const TiltCase kTilts[] = {
    {1, 1.0f, bits(times(1.0f, skewed(0.375f, 0.0625f)))},
    {0x80000000, -1.0f, bits(times(-1.0f, skewed(0.375f, 0.0625f)))},
    {0, -1.0f, 0},
};

TEST_F(TarskDownStates, TheGroundCollisionTiltsWhileOnTheGround) {
  for (const TiltCase& c : kTilts) {
    SCOPED_TRACE(c.command3);
    TarskDownStates t;
    // kPartSetRotX is listed twice since two places call it: site 2 tilts on the ground, site 3
    // resets the tilt at take-off. The return address tells them apart.
    t.plant(kLwColl, {kOnGround, kAtan2, kPartSetRotX, kPartSetRotX, kToAir, kChangeMotionState, kClampAirDrift});
    t.float_stand_in(kAtan2, skewed_atan2);
    t.answer(kOnGround, 0x40);
    t.f.set_u32(kFighter + 0x220C, c.command3);
    t.set_field(0x2C, c.facing);
    t.set_field(0x844, 0.375f);
    t.set_field(0x848, 0.0625f);
    t.run(kLwColl);
    EXPECT_TRUE(t.state_changes().empty());
    const auto lean = t.f.calls_to(kPartSetRotX);
    ASSERT_EQ(lean.size(), 1u);
    EXPECT_EQ(lean[0].arg(3), kFighter);
    EXPECT_EQ(lean[0].arg(4), 0u);
    EXPECT_EQ(bits(f32(lean[0].farg(1))), c.lean);
    EXPECT_EQ(lean[0].lr, site(kLwColl, 2));
    EXPECT_EQ(t.f.calls_to(kAtan2).size(), c.command3 ? 1u : 0u);
    EXPECT_TRUE(t.fighter_stores().empty());
  }
}

TEST_F(TarskDownStates, LeavingTheGroundContinuesInTheAirAtTheSameFrame) {
  plant(kLwColl, {kOnGround, kAtan2, kPartSetRotX, kPartSetRotX, kToAir, kChangeMotionState, kClampAirDrift});
  answer(kOnGround, 0);
  // The tilt command is on, yet kAtan2 is missing from the expected order: at take-off the angle
  // goes straight to zero despite the command.
  f.set_u32(kFighter + 0x220C, 1);
  // The frame at 0x894 must reach the state change as it is, together with kKeepFrame, so the
  // animation goes on from 23.5 instead of restarting.
  set_field(0x894, 23.5f);
  run(kLwColl);
  EXPECT_EQ(order(), (std::vector<u32>{kOnGround, kPartSetRotX, kToAir, kChangeMotionState, kClampAirDrift}));
  const auto lean = f.calls_to(kPartSetRotX).at(0);
  EXPECT_EQ(lean.arg(3), kFighter);
  EXPECT_EQ(lean.arg(4), 0u);
  EXPECT_EQ(bits(f32(lean.farg(1))), 0u);
  EXPECT_EQ(lean.lr, site(kLwColl, 3));
  EXPECT_EQ(f.calls_to(kToAir).at(0).arg(3), kFighter);
  EXPECT_EQ(f.calls_to(kClampAirDrift).at(0).arg(3), kFighter);
  const auto change = state_changes().at(0);
  EXPECT_EQ(change.gobj, kGObj);
  EXPECT_EQ(change.state, 358u);
  EXPECT_EQ(change.flags, kKeepFrame);
  EXPECT_EQ(change.frame, 23.5);
  EXPECT_EQ(change.rate, 1.0);
  EXPECT_EQ(change.blend, 0.0);
  EXPECT_EQ(change.partner, 0u);
  // The callback words are written again because a state change clears them. The list has no store
  // to the signal, interval or spawner words, so a blizzard under way carries on in the new state.
  EXPECT_EQ(fighter_stores(),
            (std::vector<std::string>{"806121E4: 8011F060", "806121DC: 8011F060", "806121BC: 80122D2C"}));
}

TEST_F(TarskDownStates, LandingContinuesOnTheGroundAtTheSameFrameAndTilts) {
  for (const TiltCase& c : kTilts) {
    SCOPED_TRACE(c.command3);
    TarskDownStates t;
    t.plant(kLanding, {kToGround, kChangeMotionState, kAtan2, kPartSetRotX});
    t.float_stand_in(kAtan2, skewed_atan2);
    t.f.set_u32(kFighter + 0x220C, c.command3);
    t.set_field(0x2C, c.facing);
    t.set_field(0x844, 0.375f);
    t.set_field(0x848, 0.0625f);
    t.set_field(0x894, 4.0f);
    t.run(kLanding);
    EXPECT_EQ(t.f.calls_to(kToGround).at(0).arg(3), kFighter);
    const auto change = t.state_changes().at(0);
    EXPECT_EQ(change.gobj, kGObj);
    EXPECT_EQ(change.state, 357u);
    EXPECT_EQ(change.flags, kKeepFrame);
    EXPECT_EQ(change.frame, 4.0);
    EXPECT_EQ(change.rate, 1.0);
    EXPECT_EQ(change.blend, 0.0);
    // One call is expected even with the command off: the zero angle is set explicitly instead of
    // leaving the part's old rotation.
    const auto lean = t.f.calls_to(kPartSetRotX);
    ASSERT_EQ(lean.size(), 1u);
    EXPECT_EQ(lean[0].arg(3), kFighter);
    EXPECT_EQ(lean[0].arg(4), 0u);
    EXPECT_EQ(bits(f32(lean[0].farg(1))), c.lean);
    if (c.command3) {
      // Checks the raw argument order, 0x844 first and 0x848 second. The guard is needed because
      // the call isn't made with the command off.
      EXPECT_EQ(t.f.calls_to(kAtan2).at(0).farg(1), 0.375);
      EXPECT_EQ(t.f.calls_to(kAtan2).at(0).farg(2), 0.0625);
    }
    EXPECT_EQ(t.fighter_stores(),
              (std::vector<std::string>{"806121E4: 8011F060", "806121DC: 8011F060", "806121BC: 80122D2C"}));
  }
}

}  // namespace
}  // namespace korv::game::ft_tarsk_neutral_down_states_test
