// Tarsk's side special, the callbacks that run every frame besides the
// physics: the attached effect's show/hide, slope rotation and hooks over
// every way it is found or lost; the solo states' two animation endings;
// the steering choice at the dead zone's edges; the four collision
// callbacks' wall rebound, take-off and landing, tilt and hook stores.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <string>
#include <tuple>
#include <vector>

#include "climbing_pair_fixture.h"

namespace korv::game::ft_tarsk_side_callbacks_test {
namespace {

using climbing_pair_test::kAttrs;
using climbing_pair_test::kPartnerFighter;
using climbing_pair_test::kPartnerGObj;
using ft_state_test::bits;
using ft_state_test::kChangeMotionState;
using ft_state_test::kFighter;
using ft_state_test::kGObj;

// Functions under test. The steering entries are kept as arrays because both ground ones share one
// multiplier and both air ones another, so a loop can pick by index.
constexpr u32 kEffect = 0x8011F720, kS1Anim = 0x8011FC78, kAirS1Anim = 0x8011FD9C;
constexpr u32 kIasa[] = {0x8011FF40, 0x8011FF90}, kAirIasa[] = {0x8011FFE0, 0x80120030};
constexpr u32 kS1Coll = 0x80120660, kS2Coll = 0x80120854, kAirS1Coll = 0x80120A48, kAirS2Coll = 0x80120C58;

constexpr u32 kPartSetRotX = 0x8007592C, kAtan2 = 0x80022C30, kSetFlagsAll = 0x80371D9C;
constexpr u32 kClearFlagsAll = 0x80371F9C, kDirty = 0x803732E8, kAssert = 0x80388220;
constexpr u32 kToAir = 0x8007D5D4, kClampX = 0x8007D440, kGroundCheck = 0x80082888, kAirCheck = 0x800824A0;
constexpr u32 kToGround = 0x8007D7FC, kClampGround = 0x8007CC78, kJumpsUsed = 0x8007D60C;
constexpr u32 kSpecialFall = 0x80096900, kFall = 0x800CC730, kWait = 0x8008A2BC, kFramesLeft = 0x8006F238;
constexpr u32 kRelease = 0x8011F060, kPause = 0x8005BA40, kResume = 0x8005BAC4;
// The collision box handed to the floor check, and the flag word expected on both kinds of ground
// and air change.
constexpr u32 kBox = 0x803CD820, kKeepMove = 0x0C4C528A;

// Made-up addresses for the chain from the fighter to the effect's joints; effect_chain fills in
// the pointers between them.
constexpr u32 kEffectRecord = 0x80700000, kEffectGObj = 0x80701000, kRoot = 0x80702000, kChild = 0x80703000;
constexpr u32 kSibling = 0x80704000;

// atan2f as a function that shows which argument went where.
f64 skewed_atan2(f64 x, f64 y) { return x - 2.0 * y; }
// The expected value of the fake arctangent, rounded to single. The order of the arguments shows
// in the result: 0.75 and 0.25 give 0.25, swapped they give -1.25.
f32 skewed(f32 x, f32 y) { return f32(f64(x) - 2.0 * f64(y)); }
// Multiplies in double and rounds once, which gives the same result as a single-precision
// multiply.
f32 times(f32 a, f32 b) { return f32(f64(a) * f64(b)); }

// The guest's assertion does not come back.
struct Asserted {};
// The exception leaves the run at the first assertion, and the calls recorded up to then can still
// be inspected.
void assertion_stops(rt::Cpu&) { throw Asserted{}; }

// The four hook stores in the order they must appear, each as address and value. Two hooks get the
// release function, the others pause and resume. The tests compare whole lists, so swapping two
// stores fails them.
std::vector<std::string> hook_stores() {
  return {"806121DC: 8011F060", "806121E4: 8011F060", "806121D4: 8005BA40", "806121D8: 8005BAC4"};
}

struct TarskSideCallbacks : climbing_pair_test::PairFixture {
  TarskSideCallbacks() : PairFixture("vantor/ft/kinds/ftTarsk/fttarskspecials") {
    // The hooks start with a value that is neither zero nor a real function, so a cleared hook, a
    // set one and an untouched one can be told apart.
    for (const u32 off : {0x21DCu, 0x21E4u, 0x21D4u, 0x21D8u}) f.set_u32(kFighter + off, 0xBADC0DE0);
  }
  // Links fighter, record, object, root, first child and the child's sibling, which is the joint
  // shown or hidden. Tests that need a broken chain call this first and then overwrite one link.
  void effect_chain(u32 root_flags) {
    f.set_u32(kFighter + 0x2348, kEffectRecord);
    f.set_u32(kEffectRecord + 4, kEffectGObj);
    f.set_u32(kEffectGObj + 0x28, kRoot);
    f.set_u32(kRoot + 0x10, kChild);
    f.set_u32(kChild + 0x8, kSibling);
    f.set_u32(kRoot + 0x14, root_flags);
    // An odd starting rotation, so that a store of zero can be seen as well as a missing store.
    f.set_u32(kRoot + 0x24, 0x7F7F7F7F);
    // The top bit of this byte says that an effect is being tracked; without it the effect counts
    // as lost.
    f.set_u8(kFighter + 0x2219, 0x80);
  }
};

TEST_F(TarskSideCallbacks, TheEffectShowsOnTheGroundAndHidesInTheAir) {
  struct Case {
    u32 state, shown_by;
  } const cases[] = {{343, kClearFlagsAll}, {344, kClearFlagsAll}, {345, kSetFlagsAll},
                     {346, kSetFlagsAll},   {342, kSetFlagsAll},   {0x80000157, kSetFlagsAll}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.state);
    TarskSideCallbacks t;
    // The callees are listed in the order of their call sites, counted from 0. The assertion
    // stands twice because it is called from two places, sites 3 and 4, which the tests tell apart
    // by return address.
    t.plant(kEffect, {kClearFlagsAll, kSetFlagsAll, kAtan2, kAssert, kAssert, kDirty});
    t.effect_chain(0);
    t.f.set_u32(kFighter + 0x10, c.state);
    t.run(kEffect);
    ASSERT_EQ(t.f.calls_to(c.shown_by).size(), 1u);
    EXPECT_EQ(t.f.calls_to(c.shown_by == kSetFlagsAll ? kClearFlagsAll : kSetFlagsAll).size(), 0u);
    EXPECT_EQ(t.f.calls_to(c.shown_by)[0].arg(3), kSibling);
    EXPECT_EQ(t.f.calls_to(c.shown_by)[0].arg(4), 0x10u);
    // Pause and resume are hooked again on a run that finds the effect, replacing whatever stood
    // there.
    EXPECT_EQ(t.word(0x21D4), kPause);
    EXPECT_EQ(t.word(0x21D8), kResume);
    EXPECT_EQ(t.word(0x2348), kEffectRecord);
    EXPECT_EQ(t.byte(0x2219), 0x80);
  }
}

TEST_F(TarskSideCallbacks, TheShownJointIsZeroWithoutARootOrAFirstChild) {
  // Without a child there is merely no joint to pass on. Without a root the later rotation step
  // has nothing to write to, so the assertion fires.
  for (const bool no_root : {false, true}) {
    SCOPED_TRACE(no_root);
    TarskSideCallbacks t;
    t.plant(kEffect, {kClearFlagsAll, kSetFlagsAll, kAtan2, kAssert, kAssert, kDirty});
    t.effect_chain(0x40);
    if (no_root)
      t.f.set_u32(kEffectGObj + 0x28, 0);
    else
      t.f.set_u32(kRoot + 0x10, 0);
    t.f.set_u32(kFighter + 0x10, 345);
    // Planted in both rounds; in the one without a child it is not reached.
    t.stand_in(kAssert, assertion_stops);
    if (no_root) {
      EXPECT_THROW(t.run(kEffect), Asserted);
    } else
      t.run(kEffect);
    // Holds in the asserting case too, because the flag call comes before the assertion.
    EXPECT_EQ(t.f.calls_to(kSetFlagsAll).at(0).arg(3), 0u);
    if (no_root) {
      const auto asserted = t.f.calls_to(kAssert);
      ASSERT_FALSE(asserted.empty());
      EXPECT_EQ(asserted[0].arg(3), 0x804D3E10u);
      EXPECT_EQ(asserted[0].arg(4), 681u);
      EXPECT_EQ(asserted[0].arg(5), 0x804D3E18u);
      EXPECT_EQ(asserted[0].lr, site(kEffect, 3));
    } else {
      EXPECT_TRUE(t.f.calls_to(kAssert).empty());
    }
  }
}

TEST_F(TarskSideCallbacks, TheEffectsRotationIsTheNegatedSlopeOnlyWhileTiltingOnTheGround) {
  struct Case {
    // A signal of 0x80000000 and a ground word of 0x100 count as set, so both are tested for
    // nonzero as whole words. If either is 0 the rotation is plus zero and the arctangent is not
    // called.
    u32 command3, on_ground;
    f32 nx, ny;
    u32 rotation;
  } const cases[] = {
      {1, 1, 0.75f, 0.25f, bits(-skewed(0.75f, 0.25f))},
      {0x80000000, 0x100, -0.5f, 0.125f, bits(-skewed(-0.5f, 0.125f))},
      // A flat floor gives 0.0 and its negation keeps the sign bit.
      {1, 1, 0.5f, 0.25f, 0x80000000},
      {0, 1, 0.75f, 0.25f, 0},
      {1, 0, 0.75f, 0.25f, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.command3 << " " << c.on_ground << " " << c.nx);
    TarskSideCallbacks t;
    t.plant(kEffect, {kClearFlagsAll, kSetFlagsAll, kAtan2, kAssert, kAssert, kDirty});
    // Has to be in place before the run, since the expected rotations are computed from this
    // function.
    t.float_stand_in(kAtan2, skewed_atan2);
    t.effect_chain(0);
    t.f.set_u32(kFighter + 0x10, 343);
    t.f.set_u32(kFighter + 0x220C, c.command3);
    t.f.set_u32(kFighter + 0x234C, c.on_ground);
    t.set_field(0x844, c.nx);
    t.set_field(0x848, c.ny);
    t.run(kEffect);
    EXPECT_EQ(rt::read32(t.f.cpu(), kRoot + 0x24), c.rotation);
    const bool asked = c.command3 && c.on_ground;
    ASSERT_EQ(t.f.calls_to(kAtan2).size(), asked ? 1u : 0u);
    if (asked) {
      EXPECT_EQ(t.f.calls_to(kAtan2)[0].farg(1), f64(c.nx));
      EXPECT_EQ(t.f.calls_to(kAtan2)[0].farg(2), f64(c.ny));
    }
  }
}

TEST_F(TarskSideCallbacks, TheRotatedRootIsMarkedDirtyByItsFlags) {
  // Flag 0x02000000 suppresses the mark altogether. Otherwise the root is marked when 0x00800000
  // is set or 0x40 is clear: 0x00800040 marks, 0x40 alone does not, and 0x02800000 does not
  // either. 0xFDFDFFBF also leaves out 0x00020000, which would assert.
  struct Case {
    u32 flags;
    bool dirty;
  } const cases[] = {{0, true},           {0x40, false},      {0x00800040, true}, {0x02000000, false},
                     {0x02800000, false}, {0x00800000, true}, {0xFDFDFFBF, true}, {0x0000FFFF, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.flags);
    TarskSideCallbacks t;
    t.plant(kEffect, {kClearFlagsAll, kSetFlagsAll, kAtan2, kAssert, kAssert, kDirty});
    t.effect_chain(c.flags);
    t.f.set_u32(kFighter + 0x10, 344);
    t.run(kEffect);
    ASSERT_EQ(t.f.calls_to(kDirty).size(), c.dirty ? 1u : 0u);
    if (c.dirty) {
      EXPECT_EQ(t.f.calls_to(kDirty)[0].arg(3), kRoot);
    }
    // With no tilt signal the rotation is still written, as zero, whether or not the root gets
    // marked.
    EXPECT_EQ(rt::read32(t.f.cpu(), kRoot + 0x24), 0u);
    EXPECT_TRUE(t.f.calls_to(kAssert).empty());
  }
}

TEST_F(TarskSideCallbacks, AQuaternionRootAssertsAtItsOwnSite) {
  plant(kEffect, {kClearFlagsAll, kSetFlagsAll, kAtan2, kAssert, kAssert, kDirty});
  // Flag 0x00020000 is what triggers the assertion here. The root exists, so the first site is
  // passed and the second one fires, with its own message and number.
  effect_chain(0x00020040);
  f.set_u32(kFighter + 0x10, 344);
  stand_in(kAssert, assertion_stops);
  EXPECT_THROW(run(kEffect), Asserted);
  const auto asserted = f.calls_to(kAssert);
  ASSERT_FALSE(asserted.empty());
  EXPECT_EQ(asserted[0].arg(3), 0x804D3E10u);
  EXPECT_EQ(asserted[0].arg(4), 682u);
  EXPECT_EQ(asserted[0].arg(5), 0x803CD7F8u);
  EXPECT_EQ(asserted[0].lr, site(kEffect, 4));
}

TEST_F(TarskSideCallbacks, ALostEffectEndsTheTracking) {
  struct Case {
    u32 record;
    u8 flags;
    u32 gobj;
    // A zero record means nothing is tracked and no word is written. A record whose tracking bit
    // is off, or whose object is gone, takes the clean-up path.
    bool touched;
  } const cases[] = {
      {0, 0x80, kEffectGObj, false},
      {0, 0xFF, 0, false},
      {kEffectRecord, 0x7F, kEffectGObj, true},
      {kEffectRecord, 0xFF, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.record << " " << int(c.flags) << " " << c.gobj);
    TarskSideCallbacks t;
    t.plant(kEffect, {kClearFlagsAll, kSetFlagsAll, kAtan2, kAssert, kAssert, kDirty});
    t.effect_chain(0);
    // These three writes come after effect_chain because they override parts of the intact chain.
    t.f.set_u32(kFighter + 0x2348, c.record);
    t.f.set_u8(kFighter + 0x2219, c.flags);
    t.f.set_u32(kEffectRecord + 4, c.gobj);
    t.run(kEffect);
    EXPECT_TRUE(t.f.calls().empty());
    if (!c.touched) {
      EXPECT_TRUE(t.fighter_stores().empty());
      EXPECT_EQ(t.word(0x21D4), 0xBADC0DE0u);
      continue;
    }
    EXPECT_EQ(t.word(0x2348), 0u);
    // Just the top bit goes: 0xFF becomes 0x7F, and the other seven flags survive.
    EXPECT_EQ(t.byte(0x2219), u8(c.flags & 0x7F));
    EXPECT_EQ(t.word(0x21D4), 0u);
    EXPECT_EQ(t.word(0x21D8), 0u);
    // The two release hooks stay as they were; losing the effect clears pause and resume alone.
    EXPECT_EQ(t.word(0x21DC), 0xBADC0DE0u);
    EXPECT_EQ(t.word(0x21E4), 0xBADC0DE0u);
    EXPECT_EQ(rt::read32(t.f.cpu(), kRoot + 0x24), 0x7F7F7F7Fu);
  }
}

TEST_F(TarskSideCallbacks, TheSoloGroundStateEndsIntoIdleWithTheHooksCleared) {
  // 0x80000000 is nonzero and so still running; an exact 0 ends the state.
  for (const u32 left : {1u, 0x80000000u, 0u}) {
    SCOPED_TRACE(left);
    TarskSideCallbacks t;
    t.plant(kS1Anim, {kFramesLeft, kWait});
    t.answer(kFramesLeft, left);
    t.f.set_u32(kFighter + 0x1A5C, kPartnerGObj);
    t.f.set_u32(kPartnerFighter + 0x1A5C, kGObj);
    u32 hook_at_end = 1;
    t.stand_in(kWait, [&hook_at_end](rt::Cpu& cpu) { hook_at_end = rt::read32(cpu, kFighter + 0x21DC); });
    t.run(kS1Anim);
    EXPECT_EQ(t.f.calls_to(kFramesLeft).at(0).arg(3), kGObj);
    if (left) {
      EXPECT_TRUE(t.f.calls_to(kWait).empty());
      EXPECT_TRUE(t.fighter_stores().empty());
      continue;
    }
    EXPECT_EQ(t.fighter_stores(),
              (std::vector<std::string>{"806121DC: 00000000", "806121E4: 00000000", "806121D4: 00000000",
                                        "806121D8: 00000000", "80611A5C: 00000000"}));
    ASSERT_EQ(t.f.calls_to(kWait).size(), 1u);
    EXPECT_EQ(t.f.calls_to(kWait)[0].arg(3), kGObj);
    EXPECT_EQ(hook_at_end, 0u);
    // The fighter drops its own link to the partner, while the partner's link back stays.
    EXPECT_EQ(t.partner_word(0x1A5C), kGObj);
  }
}

TEST_F(TarskSideCallbacks, TheSoloAirStateEndsInAFallOrASpecialFall) {
  struct Case {
    // Zero of either sign gives a plain fall. Other values, negative ones and the smallest
    // denormal included, give the special fall and are passed on to it as its second float.
    f32 end;
    bool special;
  } const cases[] = {{0.0f, false}, {-0.0f, false}, {2.5f, true}, {-1.0f, true}, {1e-45f, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.end);
    TarskSideCallbacks t;
    t.plant(kAirS1Anim, {kFramesLeft, kFall, kJumpsUsed, kSpecialFall});
    t.attr(0x70, c.end);
    t.f.set_u32(kFighter + 0x1A5C, kPartnerGObj);
    t.f.set_u32(kPartnerFighter + 0x1A5C, kGObj);
    t.run(kAirS1Anim);
    EXPECT_EQ(t.fighter_stores(),
              (std::vector<std::string>{"806121DC: 00000000", "806121E4: 00000000", "806121D4: 00000000",
                                        "806121D8: 00000000", "80611A5C: 00000000"}));
    EXPECT_EQ(t.partner_word(0x1A5C), kGObj);
    if (!c.special) {
      EXPECT_EQ(t.order(), (std::vector<u32>{kFramesLeft, kFall}));
      EXPECT_EQ(t.f.calls_to(kFall)[0].arg(3), kGObj);
      continue;
    }
    // The jumps are used up before the special fall begins. That callee takes the fighter, while
    // the fall takes the object.
    EXPECT_EQ(t.order(), (std::vector<u32>{kFramesLeft, kJumpsUsed, kSpecialFall}));
    EXPECT_EQ(t.f.calls_to(kJumpsUsed)[0].arg(3), kFighter);
    const auto fall = t.f.calls_to(kSpecialFall)[0];
    EXPECT_EQ(fall.arg(3), kGObj);
    EXPECT_EQ(fall.arg(4), 1u);
    EXPECT_EQ(fall.arg(5), 0u);
    EXPECT_EQ(fall.arg(6), 1u);
    EXPECT_EQ(fall.farg(1), 1.0);
    EXPECT_EQ(fall.farg(2), f64(c.end));
  }
  TarskSideCallbacks t;
  t.plant(kAirS1Anim, {kFramesLeft, kFall, kJumpsUsed, kSpecialFall});
  // A nonzero answer with an empty low byte still means running, so nothing is called after the
  // frame check and nothing is stored.
  t.answer(kFramesLeft, 0x100);
  t.run(kAirS1Anim);
  EXPECT_EQ(t.order(), (std::vector<u32>{kFramesLeft}));
  EXPECT_TRUE(t.fighter_stores().empty());
}

TEST_F(TarskSideCallbacks, SteeringStartsAtTheDeadZone) {
  const f32 nan = std::numeric_limits<f32>::quiet_NaN();
  struct Case {
    // Steering needs a stick size of at least the dead zone, equality included. 0.29999998 is the
    // single just below 0.3 and does not steer, a NaN on either side compares false, and a dead
    // zone of -2 lets any ordinary stick value through.
    f32 stick, dead_zone;
    bool steers;
  } const cases[] = {{0.3f, 0.3f, true},          {-0.3f, 0.3f, true}, {0.29999998f, 0.3f, false},
                     {-0.29999998f, 0.3f, false}, {1.0f, 0.0f, true},  {0.0f, 0.0f, true},
                     {nan, 0.3f, false},          {0.5f, nan, false},  {-1.0f, -2.0f, true},
                     {0.0f, 1e-45f, false}};
  for (const bool air : {false, true}) {
    for (u32 i = 0; i < 2; ++i) {
      const u32 fn = air ? kAirIasa[i] : kIasa[i];
      for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << std::hex << fn << " " << c.stick << " " << c.dead_zone);
        TarskSideCallbacks t;
        // Different multipliers, one of them negative, so that the ground and air functions cannot
        // be mistaken for each other.
        t.attr(0x30, 1.1f);
        t.attr(0x34, -0.7f);
        t.attr(0x40, c.dead_zone);
        t.set_field(0x620, c.stick);
        t.f.set_u32(kFighter + 0x235C, 0x5A5A5A5A);
        t.run(fn);
        // Compared as bits because a resting stick with a zero dead zone does steer: in the air 0
        // times -0.7 is minus zero, which is not the plain 0 stored when there is no steering.
        const u32 expected = c.steers ? bits(times(c.stick, air ? -0.7f : 1.1f)) : 0u;
        EXPECT_EQ(t.word(0x235C), expected);
        // The word is written once in either case, so old steering does not linger when the stick
        // returns to rest.
        EXPECT_EQ(t.fighter_stores().size(), 1u);
      }
    }
  }
}

// Prepares one of the four collision callbacks. The function address decides whether it is an air
// one, and with that the callees to plant, the floor check to answer and the speed field that
// rebounds.
struct SideColl : TarskSideCallbacks {
  explicit SideColl(u32 fn) : fn(fn), air(fn == kAirS1Coll || fn == kAirS2Coll) {
    if (air)
      plant(fn, {kAirCheck, kToGround, kChangeMotionState, kClampGround, kAtan2, kPartSetRotX, kEffect});
    else
      plant(fn, {kGroundCheck, kToAir, kChangeMotionState, kClampX, kAtan2, kPartSetRotX, kEffect});
    float_stand_in(kAtan2, skewed_atan2);
    // The ground and air clamps differ, so a landing that used the air limit would fail. The floor
    // values make the fake arctangent 0.75 minus 0.25, which is 0.5.
    attr(0x38, 4.25f);
    attr(0x3C, 6.5f);
    attr(0x44, 0.5f);
    attr(0x48, 2.0f);
    set_field(0x894, 17.0f);
    set_field(0xE4, -0.375f);
    set_field(0x844, 0.75f);
    set_field(0x848, 0.125f);
  }
  u32 check() const { return air ? kAirCheck : kGroundCheck; }
  // Ground and air speed live in different fields; a rebound may change just the one in use.
  u32 speed() const { return air ? 0x80u : 0xECu; }
  // The floor check's answer for "the fighter stays where it is".
  void stays() { answer(check(), air ? 0 : 1); }
  u32 fn;
  bool air;
};

TEST(TarskSideColl, WallsRebound) {
  struct Case {
    // The low six contact bits turn back a positive speed, the next six a negative one, and higher
    // bits do nothing. A speed of size 2 or more returns at half, so 3 gives -1.5, while size 1
    // returns at size 2. Zero stays zero and keeps its sign.
    f32 v;
    u32 contact;
    f32 after;
  } const cases[] = {
      {1.0f, 0x01, -2.0f},
      {1.0f, 0x20, -2.0f},
      {1.0f, 0x40, 1.0f},
      {1.0f, 0xFC0, 1.0f},
      {-5.0f, 0x800, 2.5f},
      {-5.0f, 0x3F, -5.0f},
      {-1.0f, 0x40, 2.0f},
      {3.0f, 0x3F, -1.5f},
      {2.0f, 0x01, -1.0f},
      {-2.0f, 0x80, 1.0f},
      {0.0f, 0xFFF, 0.0f},
      {-0.0f, 0xFFF, -0.0f},
      {3.3f, 0x10, times(3.3f, -0.7f)},
      {1.0f, 0xFFFFF000, 1.0f},
  };
  for (const u32 fn : {kS1Coll, kS2Coll, kAirS1Coll, kAirS2Coll}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(::testing::Message() << std::hex << fn << " " << c.v << " " << c.contact);
      SideColl t(fn);
      // An inexact factor for this one case, so that the rounding of the product is checked and
      // not just its size.
      if (c.v == 3.3f) t.attr(0x44, 0.7f);
      t.stays();
      t.set_field(t.speed(), c.v);
      // The field not in use holds 9 and has to keep it.
      t.set_field(t.speed() == 0x80 ? 0xEC : 0x80, 9.0f);
      t.f.set_u32(kFighter + 0x824, c.contact);
      t.run(fn);
      EXPECT_EQ(bits(t.field(t.speed())), bits(c.after));
      EXPECT_EQ(t.field(t.speed() == 0x80 ? 0xEC : 0x80), 9.0f);
      EXPECT_TRUE(t.state_changes().empty());
    }
  }
}

TEST(TarskSideColl, TheFloorCheckTakesTheBoxAndTheFlagIsOneOrZero) {
  for (const u32 fn : {kS1Coll, kS2Coll, kAirS1Coll, kAirS2Coll}) {
    // 0x100 and 0x80000000 must both be stored as exactly 1, so the raw answer cannot simply be
    // copied into the flag.
    for (const u32 result : {0u, 1u, 0x100u, 0x80000000u}) {
      SCOPED_TRACE(::testing::Message() << std::hex << fn << " " << result);
      SideColl t(fn);
      t.answer(t.check(), result);
      t.f.set_u32(kFighter + 0x234C, 0x77);
      t.run(fn);
      const auto checked = t.f.calls_to(t.check());
      ASSERT_EQ(checked.size(), 1u);
      EXPECT_EQ(checked[0].arg(3), kGObj);
      EXPECT_EQ(checked[0].arg(4), kBox);
      EXPECT_EQ(t.word(0x234C), result ? 1u : 0u);
      // Only a change of situation changes the state.
      EXPECT_EQ(t.state_changes().size(), (result != 0) == t.air ? 1u : 0u);
      EXPECT_EQ(t.f.calls_to(kEffect).at(0).arg(3), kGObj);
    }
  }
}

TEST(TarskSideColl, RunningOffTheFloorTakesOffWithTheFrameKept) {
  for (const auto& [fn, state] : {std::pair{kS1Coll, 345u}, std::pair{kS2Coll, 346u}}) {
    SCOPED_TRACE(fn);
    SideColl t(fn);
    t.answer(kGroundCheck, 0);
    // Becoming airborne changes the acceleration the velocity takes.
    t.stand_in(kToAir, [](rt::Cpu& cpu) { rt::write32(cpu, kFighter + 0xE4, bits(1.25f)); });
    t.f.set_u32(kFighter + 0x220C, 1);
    t.run(fn);
    EXPECT_EQ(t.order(), (std::vector<u32>{kGroundCheck, kToAir, kChangeMotionState, kClampX, kPartSetRotX, kEffect}));
    EXPECT_EQ(t.f.calls_to(kToAir)[0].arg(3), kFighter);
    EXPECT_EQ(t.field(0x74), 1.25f);
    const auto change = t.state_changes().at(0);
    EXPECT_EQ(change.gobj, kGObj);
    EXPECT_EQ(change.state, state);
    EXPECT_EQ(change.flags, kKeepMove);
    // The animation frame comes from the fighter's field, set to 17 in the constructor, so the new
    // state goes on from the same point.
    EXPECT_EQ(change.frame, 17.0);
    EXPECT_EQ(change.rate, 1.0);
    EXPECT_EQ(change.blend, 0.0);
    EXPECT_EQ(change.partner, 0u);
    const auto clamp = t.f.calls_to(kClampX)[0];
    EXPECT_EQ(clamp.arg(3), kFighter);
    EXPECT_EQ(clamp.farg(1), 6.5);
    // The frame of the take-off leans by nothing.
    EXPECT_EQ(bits(f32(t.f.calls_to(kPartSetRotX)[0].farg(1))), 0u);
    std::vector<std::string> expected = hook_stores();
    expected.insert(expected.begin(), {"806100E4: 3FA00000", "80610074: 3FA00000"});
    expected.push_back("8061234C: 00000000");
    for (const auto& s : hook_stores()) expected.push_back(s);
    EXPECT_EQ(t.fighter_stores(), expected);
  }
}

TEST(TarskSideColl, LandingEntersTheGroundTwinWithTheFrameKept) {
  for (const auto& [fn, state] : {std::pair{kAirS1Coll, 343u}, std::pair{kAirS2Coll, 344u}}) {
    SCOPED_TRACE(fn);
    SideColl t(fn);
    t.answer(kAirCheck, 1);
    // Two nonzero values of opposite sign, both expected to be cleared by the landing.
    t.set_field(0x78, 3.0f);
    t.set_field(0x84, -3.0f);
    t.run(fn);
    EXPECT_EQ(t.order(),
              (std::vector<u32>{kAirCheck, kToGround, kChangeMotionState, kClampGround, kPartSetRotX, kEffect}));
    EXPECT_EQ(t.f.calls_to(kToGround)[0].arg(3), kFighter);
    const auto change = t.state_changes().at(0);
    EXPECT_EQ(change.gobj, kGObj);
    EXPECT_EQ(change.state, state);
    EXPECT_EQ(change.flags, kKeepMove);
    EXPECT_EQ(change.frame, 17.0);
    EXPECT_EQ(change.rate, 1.0);
    EXPECT_EQ(change.blend, 0.0);
    EXPECT_EQ(change.partner, 0u);
    const auto clamp = t.f.calls_to(kClampGround)[0];
    EXPECT_EQ(clamp.arg(3), kFighter);
    EXPECT_EQ(clamp.farg(1), 4.25);
    std::vector<std::string> expected = hook_stores();
    // The clears come after the first set of hook stores and before the ground flag. Their place
    // in the list matters as much as their values.
    for (const char* s : {"80610078: 00000000", "80610084: 00000000", "8061234C: 00000001"}) expected.push_back(s);
    for (const auto& s : hook_stores()) expected.push_back(s);
    EXPECT_EQ(t.fighter_stores(), expected);
  }
}

TEST(TarskSideColl, TheBodyLeansByTheFacingSlopeOnlyWhileTiltingOnTheGround) {
  struct Case {
    // The signal 0x100 again stands for any nonzero word. With the slope at 0.5, facing 1 leans by
    // 0.5 and facing -1 by -0.5; without the signal or the ground the lean is zero.
    u32 command3;
    bool on_ground;
    f32 facing;
  } const cases[] = {{1, true, 1.0f}, {0x100, true, -1.0f}, {0, true, 1.0f}, {1, false, -1.0f}};
  for (const u32 fn : {kS1Coll, kS2Coll, kAirS1Coll, kAirS2Coll}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(::testing::Message() << std::hex << fn << " " << c.command3 << " " << c.on_ground);
      SideColl t(fn);
      t.answer(t.check(), c.on_ground ? 1 : 0);
      t.f.set_u32(kFighter + 0x220C, c.command3);
      t.set_field(0x2C, c.facing);
      t.run(fn);
      const auto lean = t.f.calls_to(kPartSetRotX);
      // The lean is set once even when it is zero, which straightens a body that was tilted the
      // frame before.
      ASSERT_EQ(lean.size(), 1u);
      EXPECT_EQ(lean[0].arg(3), kFighter);
      EXPECT_EQ(lean[0].arg(4), 0u);
      const bool tilts = c.command3 && c.on_ground;
      EXPECT_EQ(bits(f32(lean[0].farg(1))), tilts ? bits(times(c.facing, skewed(0.75f, 0.125f))) : 0u);
      // The slope is computed just when it is needed, so a flat or airborne frame makes no
      // arctangent call.
      ASSERT_EQ(t.f.calls_to(kAtan2).size(), tilts ? 1u : 0u);
      if (tilts) {
        EXPECT_EQ(t.f.calls_to(kAtan2)[0].farg(1), 0.75);
        EXPECT_EQ(t.f.calls_to(kAtan2)[0].farg(2), 0.125);
      }
      // The effect is followed after the lean, and the hooks come last.
      const auto calls = t.order();
      EXPECT_EQ(calls.back(), kEffect);
      const auto stores = t.fighter_stores();
      ASSERT_GE(stores.size(), 4u);
      // The tail of the list is enough here, because the stores before it depend on whether the
      // situation changed.
      EXPECT_EQ(std::vector<std::string>(stores.end() - 4, stores.end()), hook_stores());
    }
  }
}

}  // namespace
}  // namespace korv::game::ft_tarsk_side_callbacks_test
