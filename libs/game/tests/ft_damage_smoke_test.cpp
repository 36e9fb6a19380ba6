// The fighter damage unit on the port fixture: the knockback modifiers and
// their floor, the special launch angle, the velocity merge, the air-motion
// test and the damage levels, the damage entry of an air hit with its state,
// stores and callees, the freezing hit forced into the frozen state, the
// reaction to hits without knockback and on a held fighter, the hit-stun
// countdown, the landing by knockback speed, the hit-stun cancel, the
// hit-lag stick shift and the knockback turned toward the stick.
#include <cmath>

#include "fighter_state_fixture.h"

namespace korv::game::ft_state_test::damage_smoke {
namespace {

// Runs damage functions by their address on an emulated PowerPC machine and checks registers,
// guest memory and recorded calls. A test writes fields of the fighter and the common data, plants
// callees, loads further arguments into registers and then calls run. The order of a planted list
// matters: entry n, counted from zero, is expected to return to the function's address plus 4 * (n
// + 1), which tells two sites with the same target apart. Recorded calls pile up over the runs of
// one test, so later steps compare sizes or take the last call.
constexpr u32 kPartnerGObj = 0x80630000;
constexpr u32 kPartner = 0x80640000;
constexpr u32 kZero = 0x804D84D4;
constexpr u32 kOne = 0x804D84D8;
constexpr u32 kIntBias = 0x804D84E0;

// The unit's functions.
constexpr u32 kCalcAngle = 0x8008D7F0;
constexpr u32 kLevel = 0x8008D8E8;
constexpr u32 kCalcKnockback = 0x8008D930;
constexpr u32 kColourRefresh = 0x8008DA4C;
constexpr u32 kCalcVel = 0x8008DC0C;
constexpr u32 kDamageEntry = 0x8008DCE0;
constexpr u32 kCheckAirMotion = 0x8008E498;
constexpr u32 kEveryHitlag = 0x8008E4F0;
constexpr u32 kStickTurn = 0x8008E5A4;
constexpr u32 kHitEntry = 0x8008E908;
constexpr u32 kAbsorb = 0x8008E984;
constexpr u32 kReaction = 0x8008EC90;
constexpr u32 kHitstunCountdown = 0x8008F744;
constexpr u32 kDoIasa = 0x8008F938;
constexpr u32 kDamageColl = 0x8008FB64;
constexpr u32 kSetBand = 0x8008FCB8;

// Callees.
constexpr u32 kSqrtf = 0x8000D5BC;
constexpr u32 kBgFlash = 0x80021C48;
constexpr u32 kAtan2f = 0x80022C30;
constexpr u32 kSlotShift = 0x800401F0;
constexpr u32 kSlotDamage = 0x80040270;
constexpr u32 kChangeState = 0x800693AC;
constexpr u32 kTakeDamage = 0x8006CDA4;
constexpr u32 kAnimReset = 0x8006EBA4;
constexpr u32 kAngleRange = 0x8007AC68;
constexpr u32 kCalcHitlag = 0x8007DA74;
constexpr u32 kAirborne = 0x8007D5D4;
constexpr u32 kGrounded = 0x8007D7FC;
constexpr u32 kRumble = 0x8007EBAC;
constexpr u32 kAfterHit = 0x8007F824;
constexpr u32 kStunEnd = 0x8007F86C;
constexpr u32 kCommonEnd = 0x800804FC;
constexpr u32 kAirColl = 0x80081DD4;
constexpr u32 kIceInit = 0x80090B60;
constexpr u32 kHitWhileFrozen = 0x80091030;
constexpr u32 kBounceLanding = 0x80097D40;
constexpr u32 kDownDamage = 0x8009F0F0;
constexpr u32 kColour = 0x800BFFD0;
constexpr u32 kColourFollow = 0x800C0408;
constexpr u32 kBury = 0x800C0CB8;
constexpr u32 kSleep = 0x800C318C;
constexpr u32 kStatus10 = 0x800C3538;
constexpr u32 kStatus10After = 0x800C3598;
constexpr u32 kBind = 0x800C44CC;
constexpr u32 kHammer = 0x800C5240;
constexpr u32 kCaptureEnemy = 0x800C74F4;
constexpr u32 kCollapse = 0x800C8D00;
constexpr u32 kJumpInput = 0x800CAE80;
constexpr u32 kAerialJump = 0x800CB8E0;
constexpr u32 kScrew = 0x800D2FA4;
constexpr u32 kLanding = 0x800D5BF8;
constexpr u32 kUpSpecial = 0x800D69C4;
constexpr u32 kCrowdA = 0x803222EC;
constexpr u32 kCrowdB = 0x8032233C;
constexpr u32 kCosf = 0x80326240;
constexpr u32 kSinf = 0x803263D4;
constexpr u32 kCross = 0x80342E58;
constexpr u32 kRandf = 0x80380528;

// Shared ground for the tests: the unit is registered, the partner's object leads to its fighter
// data through 0x2C, and the constants the unit loads from memory hold their plain values. Derived
// fixtures may overwrite these constants, as the damage entry does with kOne.
struct FighterDamage : FighterStateFixture {
  FighterDamage() {
    f.register_unit("vantor/ft/kinds/ftCommon/ftCo_Damage");
    f.set_u32(kPartnerGObj + 0x2C, kPartner);
    f.set_f32(kZero, 0.0f);
    f.set_f32(kOne, 1.0f);
    // The bias for turning a signed integer into a double: the integer with its sign bit flipped
    // is the low word of a double near 2^52, and subtracting the bias leaves the value. For 3 that
    // is 2^52 + 2^31 + 3 less the bias, so 3.
    f.set_f64(kIntBias, 4503601774854144.0);  // 2^52 + 2^31
  }
};

TEST_F(FighterDamage, KnockbackModifiersApplyInOrderAndEndAtTheFloor) {
  common(0x124, 2.0f);   // states 39, 40
  common(0x7C4, 1.5f);   // mode word 2
  common(0x6F0, 1.0f);   // extra reduction
  common(0x104, 20.0f);  // floor
  struct Case {
    u32 state, mode;
    f32 kb, a, b;
    u8 extra;
    f32 result;
  };
  // The factors come before the reductions, and of a and b the larger alone counts. Row 1: 10 * 2
  // * 1.5 = 30. Row 2: 20 * 2 - 5 - 1 = 34, where subtracting first would give 28. Row 3: 30 - 5 -
  // 1 = 24. Row 4: 22 - 5 = 17, raised to the floor of 20.
  for (const Case c : {Case{39, 2, 10.0f, 0.0f, 0.0f, 0, 30.0f}, Case{40, 0, 20.0f, 3.0f, 5.0f, 1, 34.0f},
                       Case{0, 0, 30.0f, 3.0f, 5.0f, 1, 24.0f}, Case{0, 0, 22.0f, 5.0f, 3.0f, 0, 20.0f}}) {
    f.set_u32(kFighter + 0x10, c.state);
    f.set_u32(kFighter + 0x2114, c.mode);
    set_field(0x38, 1.0f);
    set_field(0x1850, c.kb);
    set_field(0x18B0, c.a);
    set_field(0x18B4, c.b);
    f.set_u8(kFighter + 0x2223, c.extra);
    run(kCalcKnockback, kFighter);
    EXPECT_EQ(field(0x1850), c.result) << c.state << " " << c.kb;
  }
  // No knockback: nothing written at all.
  set_field(0x1850, -0.0f);
  // Negative zero compares equal to zero, so this run must leave by the path without knockback and
  // not be lifted to the floor of 20.
  run(kCalcKnockback, kFighter);
  // A search from position 0 backwards is a prefix test: a result of 0 would mean a store text
  // starting with 8061.
  for (const std::string& s : testing::store_texts(log)) EXPECT_NE(s.rfind("8061", 0), 0u) << s;
}

TEST_F(FighterDamage, SpecialAngleByAirAndKnockbackAndTheRangeBytes) {
  plant(kCalcAngle, {kAngleRange});
  // 361 is no real direction but the mark for the special angle; the 45 further down takes the
  // ordinary conversion from degrees.
  f.set_u32(kFighter + 0x1848, 361);
  common(0x144, 0.75f);
  common(0x148, 40.0f);
  common(0x14C, 10.0f);
  common(0x150, 20.0f);
  f.set_u32(kFighter + 0xE0, 1);
  f.cpu().regs.fpr[1] = {50.0, 50.0};
  run(kCalcAngle, kFighter);
  EXPECT_EQ(f.cpu().regs.fpr[1].ps0, f64(0.75f));  // unconverted in the air
  f.set_u32(kFighter + 0xE0, 0);
  // One degree in radians, pi / 180 rounded to single and given by its bits, so that the exact
  // comparisons below don't depend on how a decimal literal rounds.
  const f32 degree = std::bit_cast<f32>(0x3C8EFA35u);
  struct Case {
    f32 kb, result;
  };
  // Below the lower threshold of 10 the angle is flat. At exactly 10 it is already one degree, not
  // zero, and at 30, beyond the upper threshold of 20, it is the full 40 degrees.
  for (const Case c : {Case{5.0f, 0.0f}, Case{10.0f, degree}, Case{30.0f, degree * 40.0f}}) {
    f.cpu().regs.fpr[1] = {c.kb, c.kb};
    run(kCalcAngle, kFighter);
    EXPECT_EQ(f32(f.cpu().regs.fpr[1].ps0), c.result) << c.kb;
  }
  // The special angle is settled without asking the range callee, both in the air and on the
  // ground.
  EXPECT_TRUE(f.calls().empty());

  answer(kAngleRange, 1);
  f.set_u32(kFighter + 0x1848, 45);
  // A value wider than a byte shows the narrowing: its low byte 7 lands in 0x235B, while 0x235A
  // becomes 1 and not the 0x12 above it.
  f.set_u32(kCommonData + 0x7F0, 0x1207);
  run(kCalcAngle, kFighter);
  EXPECT_EQ(f.calls_to(kAngleRange)[0].arg(3), 45u);
  EXPECT_EQ(byte(0x235A), 1u);
  EXPECT_EQ(byte(0x235B), 7u);
  EXPECT_EQ(f32(f.cpu().regs.fpr[1].ps0), degree * 45.0f);
}

TEST_F(FighterDamage, LaunchVelocityIsReplacedBeforeTheLimitAndMergedFromIt) {
  f.set_u32(kCommonData + 0xFC, 3);
  struct Case {
    i32 counter;
    f32 old_x, new_x, result;
  };
  // From the limit of 3 on, opposite signs add up, 10 + -4 = 6, and with equal signs the larger
  // size stays: 12 replaces 10, but 4 doesn't. The first row lies before the limit, so 4 replaces
  // 10 outright.
  for (const Case c : {Case{-1, 10.0f, 4.0f, 4.0f}, Case{3, 10.0f, -4.0f, 6.0f}, Case{3, 10.0f, 12.0f, 12.0f},
                       Case{5, 10.0f, 4.0f, 10.0f}, Case{3, 0.0f, 4.0f, 4.0f}}) {
    // The counter must be compared as signed. Read as unsigned, -1 would lie far beyond the limit
    // and the first row would keep the old 10.
    f.set_u32(kFighter + 0x18AC, u32(c.counter));
    set_field(0x8C, c.old_x);
    set_field(0x90, c.old_x);
    f.cpu().regs.fpr[1] = {c.new_x, c.new_x};
    f.cpu().regs.fpr[2] = {c.new_x, c.new_x};
    run(kCalcVel, kFighter);
    EXPECT_EQ(field(0x8C), c.result) << c.counter << " " << c.old_x << " " << c.new_x;
    EXPECT_EQ(field(0x90), c.result);
  }
}

TEST_F(FighterDamage, AirMotionTestAndDamageLevelsAtTheirBounds) {
  f.set_u32(kCommonData + 0x18C, 4);
  f.set_u32(kCommonData + 0x1C, 6);
  struct Motion {
    u32 state;
    u8 age, interval;
    u32 result;
  };
  // The first row meets both limits exactly, age 4 and interval 6, and passes. States 24 and 39
  // fail despite a good age and interval, as they lie just outside 25 to 38. The last two rows are
  // inside that range but miss by one: age 5 against 4, interval 5 against 6.
  for (const Motion m : {Motion{236, 4, 6, 1}, Motion{24, 0, 255, 0}, Motion{39, 0, 255, 0}, Motion{25, 5, 255, 0},
                         Motion{38, 0, 5, 0}}) {
    f.set_u32(kFighter + 0x10, m.state);
    f.set_u8(kFighter + 0x680, m.age);
    f.set_u8(kFighter + 0x684, m.interval);
    run(kCheckAirMotion, kFighter);
    EXPECT_EQ(f.cpu().regs.gpr[3], m.result) << m.state;
  }
  common(0x158, 10.0f);
  common(0x15C, 20.0f);
  common(0x160, 30.0f);
  struct Level {
    f32 stun;
    u32 level;
  };
  // A stun equal to a threshold belongs to the level above it. NaN fails each "less than"
  // comparison and so ends at level 3; turning the comparisons round would send it elsewhere.
  for (const Level l : {Level{9.5f, 0}, Level{10.0f, 1}, Level{20.0f, 2}, Level{30.0f, 3},
                        Level{std::bit_cast<f32>(0x7FC00000u), 3}}) {
    f.cpu().regs.fpr[1] = {l.stun, l.stun};
    run(kLevel);
    EXPECT_EQ(f.cpu().regs.gpr[3], l.level) << l.stun;
  }
}

TEST_F(FighterDamage, LaunchBandOnTheGroundSharesTheFirstValueBetweenTwoThresholds) {
  // Five thresholds, 10 to 50, lie directly before four values, 100 to 103, so threshold and value
  // indices can't match one to one.
  for (u32 i = 0; i < 5; ++i) common(0x568 + 4 * i, 10.0f * f32(i + 1));
  for (u32 i = 0; i < 4; ++i) f.set_u32(kCommonData + 0x57C + 4 * i, 100 + i);
  f.set_u32(kFighter + 0xE0, 0);
  struct Case {
    f32 speed;
    u32 band;
  };
  // The sign of the ground speed is dropped, so -15 counts as 15. Passing 20 changes nothing, as
  // 25 still gives 100; the next values begin at 30, 40 and 50, with the bound itself included.
  // Under 10 the band is 0.
  for (const Case c : {Case{-5.0f, 0}, Case{-15.0f, 100}, Case{25.0f, 100}, Case{30.0f, 101}, Case{45.0f, 102},
                       Case{50.0f, 103}}) {
    set_field(0xF0, c.speed);
    run(kSetBand, kFighter);
    EXPECT_EQ(word(0x2348), c.band) << c.speed;
  }
}

TEST_F(FighterDamage, AbsorbNeedsBothFlagsAndAKnockbackStrictlyBelow) {
  common(0x140, 2.0f);
  set_field(0x18A8, 8.0f);
  struct Case {
    f32 kb;
    u8 flags;
    u32 result;
  };
  // The bound is the stored knockback plus the margin, 8 + 2 = 10: 9 is absorbed and 10 is not.
  // Without knockback the answer is 1 whatever the flags; otherwise both 0x20 and 0x10 must be
  // set.
  for (const Case c : {Case{0.0f, 0x00, 1}, Case{9.0f, 0x30, 1}, Case{10.0f, 0x30, 0}, Case{9.0f, 0x20, 0},
                       Case{9.0f, 0x10, 0}}) {
    set_field(0x1850, c.kb);
    f.set_u8(kFighter + 0x221A, c.flags);
    run(kAbsorb, kFighter);
    EXPECT_EQ(f.cpu().regs.gpr[3], c.result) << c.kb << " " << u32(c.flags);
  }
}

TEST_F(FighterDamage, HitEntrySendsTheSleepElementsToSleepUnlessTheBounceFlagIsSet) {
  plant(kHitEntry, {kSleep, kDamageEntry});
  // Giving the damage entry an answer replaces it here, although it belongs to the unit, so its
  // arguments can be checked without its effects.
  answer(kDamageEntry, 0);
  f.set_u8(kFighter + 0x221D, 0x01);
  f.set_u32(kCommonData + 0x498, 0xABCD);
  f.set_u32(kFighter + 0x1860, 7);
  run(kHitEntry);
  ASSERT_EQ(f.calls_to(kSleep).size(), 1u);
  EXPECT_EQ(f.calls_to(kSleep)[0].arg(4), 1u);
  EXPECT_EQ(word(0x2064), 0xABCDu);
  f.set_u8(kFighter + 0x2228, 0x20);
  f.cpu().regs.fpr[1] = {-1.0, -1.0};
  run(kHitEntry);
  ASSERT_EQ(f.calls_to(kDamageEntry).size(), 1u);
  // -1 in the second argument means that no state is forced. The facing isn't touched on the way:
  // it arrives in the first float register as it was given.
  EXPECT_EQ(f.calls_to(kDamageEntry)[0].arg(4), 0xFFFFFFFFu);
  EXPECT_EQ(f.calls_to(kDamageEntry)[0].farg(1), -1.0);
  EXPECT_EQ(f.calls_to(kDamageEntry)[0].lr, kHitEntry + 8);
}

TEST_F(FighterDamage, ColourRefreshWithoutDamageReturnsItsOwnReturnAddress) {
  plant(kColourRefresh, {kColour});
  answer(kColour, 0x55);
  run(kColourRefresh);
  EXPECT_TRUE(f.calls().empty());
  // With no damage in 0x1838 nothing is called and r3 equals the link register, so on this path
  // the returned value says nothing about a colour.
  EXPECT_EQ(f.cpu().regs.gpr[3], f.cpu().regs.lr);
  set_field(0x1838, 3.0f);
  f.cpu().regs.gpr[4] = 13;
  f.cpu().regs.gpr[5] = 2;
  run(kColourRefresh);
  ASSERT_EQ(f.calls_to(kColour).size(), 1u);
  EXPECT_EQ(f.calls_to(kColour)[0].arg(3), kFighter);
  EXPECT_EQ(f.calls_to(kColour)[0].arg(4), 37u);
  EXPECT_EQ(f.cpu().regs.gpr[3], 0x55u);
}

// An air hit of level 1 with no forced state.
struct FighterDamageEntry : FighterDamage {
  // Sets up a hit whose numbers can be followed by hand; the tests change single inputs from here.
  // The derived values are noted beside their factors, all based on a knockback of 50.
  FighterDamageEntry() {
    // The last list names helpers of the unit that run for real inside the entry, because the
    // checks depend on what they store or call. Two of them call further functions and are planted
    // on their own below.
    plant(kDamageEntry,
          {kTakeDamage, kSlotDamage, kCalcAngle, kCosf, kSinf, kAtan2f, kCheckAirMotion, kCalcVel, kRandf, kCrowdA,
           kCrowdB, kColour, 0x8008DB10, kChangeState, kAnimReset, 0x8016B014, kSetBand, 0x8007EFC0, 0x80030E44,
           kAfterHit, kIceInit},
          {kCheckAirMotion, kCalcVel, 0x8008DB10, kSetBand});
    plant(0x8008DB10, {kBgFlash});
    plant(kSetBand, {kSqrtf});
    float_stand_in(kCosf, std::cos);
    float_stand_in(kSinf, std::sin);
    float_stand_in(kSqrtf, std::sqrt);
    float_stand_in(kAtan2f, std::atan2);
    // An angle of zero puts the whole launch speed into x, so the expected velocity is a plain
    // product.
    stand_in(kCalcAngle, [](rt::Cpu& cpu) { cpu.regs.fpr[1] = {0.0, 0.0}; });
    // The state change must really store the new state, since the entry can look at it afterwards.
    // Without this store the check on kIceInit in the forced frozen case would say nothing.
    stand_in(kChangeState, [](rt::Cpu& cpu) { rt::write32(cpu, kFighter + 0x10, cpu.regs.gpr[4]); });
    // Two in place of one shows where this constant is loaded: a 2 in a stored or passed value
    // came from memory, not from a literal 1.
    f.set_f32(kOne, 2.0f);
    f.set_u32(kFighter + 0xE0, 1);
    set_field(0x1838, 10.7f);
    set_field(0x1850, 50.0f);
    set_field(0x1844, -1.0f);
    f.set_u32(kFighter + 0x184C, 2);
    // Puts the counter before the merge limit, so the launch velocity replaces the old one and 1.5
    // can be expected as it is.
    f.set_u32(kFighter + 0x18AC, u32(-1));
    f.set_u32(kFighter + 0x1860, 0);
    // 50 * 0.4 = 20, which lies between the first two thresholds, 10 and 30.
    common(0x154, 0.4f);  // stun 20: level 1
    common(0x158, 10.0f);
    common(0x15C, 30.0f);
    common(0x160, 60.0f);
    common(0x100, 0.03f);  // speed 1.5
    common(0x20C, 15.0f);
    common(0x12C, 50.0f);  // kb equal: no exit request
    // The state table holds 12 bytes, three words, per level. Level 1 and column 2, taken from
    // 0x184C, pick this word; 0x30 skips the four rows before the ones used in the air.
    f.set_u32(0x803C5520 + 0x30 + 12 * 1 + 4 * 2, 88);
    // A chain of three pointers ends in the value 0x1234, which the entry must carry over into
    // 0x190C.
    f.set_u32(kFighter + 0x10C, 0x80650000);
    f.set_u32(0x80650000 + 0x4C, 0x80660000);
    f.set_u32(0x80660000 + 0x20, 0x1234);
  }
};

TEST_F(FighterDamageEntry, AnAirHitEntersTheTableStateWithItsStoresAndCallees) {
  f.cpu().regs.gpr[4] = u32(-1);
  f.cpu().regs.fpr[1] = {0.0, 0.0};
  run(kDamageEntry);
  // 10.7 arrives as 10: the damage is cut toward zero, not rounded.
  EXPECT_EQ(f.calls_to(kTakeDamage)[0].arg(4), 10u);
  EXPECT_EQ(f.calls_to(kSlotDamage)[0].farg(1), 50.0);
  EXPECT_EQ(field(0x18E0), 50.0f);
  EXPECT_EQ(field(0x2340), 20.0f);
  EXPECT_EQ(field(0x8C), 1.5f);  // launched against the facing the hit gave
  EXPECT_EQ(field(0x2C), -1.0f);
  const auto change = f.calls_to(kChangeState);
  ASSERT_EQ(change.size(), 1u);
  EXPECT_EQ(change[0].arg(4), 88u);
  EXPECT_EQ(change[0].arg(5), 0x40u);
  EXPECT_EQ(change[0].arg(6), 0u);
  EXPECT_EQ(change[0].farg(2), 2.0);
  EXPECT_EQ(f.calls_to(kColour)[0].arg(4), 4u);
  EXPECT_EQ(f.calls_to(kBgFlash)[0].arg(3), 2u);
  EXPECT_EQ(f.calls_to(kBgFlash)[0].arg(4), 0u);
  // The entry stores the addresses of two hit-lag functions in the fighter, kEveryHitlag here and
  // the exit function in 0x21D8. Both have tests of their own further down, which start them
  // directly.
  EXPECT_EQ(word(0x21D0), 0x8008E4F0u);
  EXPECT_EQ(word(0x21D8), 0x8008E714u);
  // The exit request needs a knockback strictly above 50. When it is set, the hit-lag exit
  // consumes it and clears this word.
  EXPECT_EQ(word(0x2344), 0u);
  // The knockback is kept for later hits: the absorb test measures a new hit against this field
  // plus a margin.
  EXPECT_EQ(field(0x18A8), 50.0f);
  // The hit-stun countdown ends the stun only while this bit is set, so the entry has to set it
  // together with the frames in 0x2340.
  EXPECT_EQ(byte(0x221C) & 0x02, 0x02);
  EXPECT_EQ(byte(0x67F), 255u);
  EXPECT_EQ(word(0x1908), 79u);
  EXPECT_EQ(word(0x190C), 0x1234u);
  EXPECT_TRUE(f.calls_to(kIceInit).empty());
}

TEST_F(FighterDamageEntry, AStunBelowOneStoresOneAndAFreezingHitForcedFrozenStaysSo) {
  common(0x154, 0.01f);  // stun 0.5
  f.cpu().regs.gpr[4] = u32(-1);
  run(kDamageEntry);
  EXPECT_EQ(field(0x2340), 2.0f);  // the unit's one, not a zero
  EXPECT_TRUE(f.calls_to(0x80030E44).empty());

  common(0x154, 1.0f);  // level 3
  f.set_u32(kFighter + 0x1860, 5);
  f.set_f32(0x804D84E8, 0.0f);
  f.set_f32(0x804D84EC, 0.5f);
  // Forces the frozen state, overriding the table's choice, while element 5 would by itself ask
  // for freezing.
  f.cpu().regs.gpr[4] = 325;
  f.cpu().regs.fpr[1] = {1.0, 1.0};
  run(kDamageEntry);
  EXPECT_EQ(f.calls_to(kChangeState).back().arg(4), 325u);
  // The float argument of 1 wins over the -1 that the hit left in 0x1844.
  EXPECT_EQ(field(0x2C), 1.0f);  // the facing asked for
  // The fighter is already in 325 after the change, so freezing must not be started a second time
  // on top of the forced state.
  EXPECT_TRUE(f.calls_to(kIceInit).empty());
}

struct HitReaction : FighterDamage {
  HitReaction() {
    // The sixteen calls fill words 0 to 15 of the function, which leaves word 16 for the indirect
    // call below. Adding or removing an entry moves that place, and the return address checked in
    // the held fighter test with it.
    plant(kReaction, {kCollapse, kColourRefresh, kColourFollow, kCommonEnd, kStatus10, kBind, kScrew, kCalcHitlag,
                      kDownDamage, kBury, kDamageEntry, kHitWhileFrozen, kCaptureEnemy, 0x8007DB58, kSleep,
                      kStatus10After});
    // The blrl of the partner's hit-lag entry callback.
    f.set_u32(kReaction + 4 * 16, 0x4E800021);
    // The blr directly after it ends the planted code. The indirect call therefore returns to word
    // 17.
    f.set_u32(kReaction + 4 * 17, 0x4E800020);
    answer(kColourRefresh, 1);
    common(0x154, 1.0f);
  }
};

TEST_F(HitReaction, NoKnockbackFlashesAndSkipsTheStatusChecks) {
  // Element 10 is set on purpose: its status call must still be missing from the order, because
  // without knockback that branch isn't reached.
  f.set_u32(kFighter + 0x1860, 10);
  run(kReaction);
  EXPECT_EQ(order(), (std::vector<u32>{kCollapse, kColourRefresh, kColourFollow, kCommonEnd}));
  EXPECT_EQ(f.calls_to(kCommonEnd)[0].arg(3), kFighter);
}

TEST_F(HitReaction, Element10FallsThroughWithTheFacingAndEndsInItsStatus) {
  set_field(0x1850, 5.0f);
  set_field(0x2C, -1.0f);
  f.set_u32(kFighter + 0x1860, 10);
  run(kReaction);
  // The status call comes first and answers zero, so the reaction goes on through the other
  // checks, and the second status function runs only after the damage entry.
  EXPECT_EQ(order(), (std::vector<u32>{kStatus10, kBind, kScrew, kDownDamage, kBury, kCaptureEnemy, 0x8007DB58,
                                       kDamageEntry, kStatus10After}));
  EXPECT_EQ(f.calls_to(kDamageEntry)[0].arg(4), 0xFFFFFFFFu);
  EXPECT_EQ(f.calls_to(kDamageEntry)[0].farg(1), -1.0);
}

TEST_F(HitReaction, AFrozenFighterIsForcedBackIntoTheFrozenState) {
  set_field(0x1850, 5.0f);
  set_field(0x2C, 1.0f);
  f.set_u32(kFighter + 0x10, 325);
  run(kReaction);
  // Here the frozen follow-up comes after the damage entry, which has already put the fighter back
  // into 325.
  EXPECT_EQ(order(), (std::vector<u32>{kBind, kScrew, kDownDamage, kBury, kDamageEntry, kHitWhileFrozen}));
  EXPECT_EQ(f.calls_to(kDamageEntry)[0].arg(4), 325u);
  EXPECT_EQ(f.calls_to(kDamageEntry)[0].farg(1), 1.0);
}

TEST_F(HitReaction, AHeldFighterNotHitThroughGivesItsHolderTheHitLag) {
  constexpr u32 kEnterHitlag = 0x80700000;
  stand_in(kEnterHitlag);
  // 9 stands out from the inputs 12, 220 and 1.5, so finding it in the partner shows that the
  // callee's result was stored there.
  stand_in(kCalcHitlag, [](rt::Cpu& cpu) { cpu.regs.fpr[1] = {9.0, 9.0}; });
  set_field(0x1850, 5.0f);
  f.set_u32(kFighter + 0x1A58, kPartnerGObj);
  f.set_u8(kFighter + 0x221C, 0x80);  // the grab holds
  f.set_u32(kFighter + 0x183C, 12);
  f.set_u32(kFighter + 0x668, 0xFF);
  f.set_u32(kPartner + 0x10, 220);
  f.set_u32(kPartner + 0x1960, bits(1.5f));
  // The set low bit must make no difference: a branch through the link register ignores the two
  // lowest address bits, so 0x80700000 is reached.
  f.set_u32(kPartner + 0x21D4, kEnterHitlag | 1);
  run(kReaction);
  const auto lag = f.calls_to(kCalcHitlag);
  ASSERT_EQ(lag.size(), 1u);
  // The damage is the held fighter's, but the state and the factor are the holder's, since it is
  // the holder that will be stopped.
  EXPECT_EQ(lag[0].arg(3), 12u);
  EXPECT_EQ(lag[0].arg(4), 220u);
  EXPECT_EQ(lag[0].farg(1), 1.5);
  EXPECT_EQ(single(kPartner + 0x195C), 9.0f);
  ASSERT_EQ(f.calls_to(kEnterHitlag).size(), 1u);
  EXPECT_EQ(f.calls_to(kEnterHitlag)[0].arg(3), kGObj);  // this fighter's own object
  EXPECT_EQ(f.calls_to(kEnterHitlag)[0].lr, kReaction + 4 * 17);
  EXPECT_EQ(rt::read8(f.cpu(), kPartner + 0x2219) & 0x04, 0x04);
  EXPECT_EQ(rt::read8(f.cpu(), kPartner + 0x221A) & 0x20, 0x20);
  EXPECT_EQ(word(0x668), 0u);
  // The holder has no knockback of its own here, so its code stays 0; the next test gives it 3 and
  // expects 1.
  EXPECT_EQ(rt::read32(f.cpu(), kPartner + 0x1828), 0u);
  EXPECT_TRUE(f.calls_to(kDamageEntry).empty());
}

TEST_F(HitReaction, AHeldFighterWhoseGrabBreaksReactsAndCodesItsHitHolder) {
  // Planting again replaces the fixture's list with the calls of this path, including the one that
  // releases the grab.
  plant(kReaction, {kBind, kScrew, 0x800DCE34, 0x8007DB58, kDamageEntry});
  set_field(0x1850, 5.0f);
  set_field(0x1838, 50.0f);  // breaks the hold against the bound of 10
  f.set_u32(kCommonData + 0x3C0, 10);
  f.set_u32(kFighter + 0x1A58, kPartnerGObj);
  f.set_u32(kPartner + 0x1850, bits(3.0f));
  run(kReaction);
  EXPECT_EQ(order(), (std::vector<u32>{kBind, kScrew, 0x800DCE34, 0x8007DB58, kDamageEntry}));
  // The holder comes first and the held fighter second; this call must precede the damage entry,
  // which then acts on a freed fighter.
  EXPECT_EQ(f.calls_to(0x800DCE34)[0].arg(3), kPartnerGObj);
  EXPECT_EQ(f.calls_to(0x800DCE34)[0].arg(4), kGObj);
  EXPECT_EQ(rt::read32(f.cpu(), kPartner + 0x1828), 1u);
}

TEST_F(FighterDamage, HitstunCountdownEndsOnTheFrameItRunsOut) {
  plant(kHitstunCountdown, {kStunEnd, kHammer, 0x800C554C});
  f.set_u32(kCommonData + 0x4CC, 0x00120034);
  struct Case {
    f32 frames;
    u8 flag;
    f32 after;
    bool ends;
  };
  // The count drops by one and the stun ends at or below zero: 0.5 - 1 = -0.5 ends, 2 - 1 = 1 goes
  // on. A count already at 0 isn't lowered but still ends. Without the 0x02 bit the count falls
  // yet nothing ends.
  for (const Case c : {Case{0.5f, 0x02, -0.5f, true}, Case{0.0f, 0x02, 0.0f, true}, Case{2.0f, 0x02, 1.0f, false},
                       Case{0.5f, 0x00, -0.5f, false}}) {
    set_field(0x2340, c.frames);
    f.set_u8(kFighter + 0x221C, c.flag);
    f.set_u16(kFighter + 0x2098, 0);
    const size_t before = f.calls().size();
    run(kHitstunCountdown);
    EXPECT_EQ(field(0x2340), c.after) << c.frames;
    EXPECT_EQ(byte(0x221C), c.ends ? 0 : c.flag);
    // The low half of 0x00120034 is stored; the high half shows that the word is narrowed, not
    // shifted.
    EXPECT_EQ(rt::read16(f.cpu(), kFighter + 0x2098), c.ends ? 0x34 : 0);
    EXPECT_EQ(f.calls().size() - before, c.ends ? 2u : 0u);
  }
}

TEST_F(FighterDamage, LandingByKnockbackSpeedAtItsThresholds) {
  plant(kDamageColl, {kAirColl, kBounceLanding, kBounceLanding, kLanding, kGrounded});
  answer(kAirColl, 1);
  common(0x1E0, 5.0f);
  common(0x1E4, 3.0f);
  f.set_u32(kFighter + 0xE0, 2);  // any nonzero is airborne here
  struct Case {
    f32 vx, vy;
    u32 callee;
  };
  // The length of the knockback vector decides, with both bounds included: (3, 4) has length 5 and
  // bounces, (0, 3) lands, and (1, 1), about 1.41, is below 3 and merely becomes grounded.
  for (const Case c : {Case{3.0f, 4.0f, kBounceLanding}, Case{0.0f, 3.0f, kLanding}, Case{1.0f, 1.0f, kGrounded}}) {
    set_field(0x8C, c.vx);
    set_field(0x90, c.vy);
    const size_t before = f.calls().size();
    run(kDamageColl);
    ASSERT_EQ(f.calls().size() - before, 2u);
    EXPECT_EQ(f.calls().back().target, c.callee) << c.vx << " " << c.vy;
  }
  // Both bounce sites share one target, so the return address is what tells them apart: 8 bytes in
  // for the first, 12 for the second.
  EXPECT_EQ(f.calls_to(kBounceLanding)[0].lr, kDamageColl + 12);  // the second site
}

TEST_F(FighterDamage, HitstunCancelZeroesTheKnockbackAndMarksTheFighter) {
  plant(kDoIasa, {kUpSpecial, kAerialJump, kRumble, kColour, kJumpInput});
  answer(kAerialJump, 1);
  f.set_u32(kFighter + 0xE0, 1);
  f.set_u8(kFighter + 0x235A, 1);
  f.set_u8(kFighter + 0x235B, 1);
  set_field(0x8C, 2.0f);
  set_field(0x90, -0.5f);
  run(kDoIasa);
  EXPECT_EQ(f.cpu().regs.gpr[3], 1u);
  // The up special is asked first and declines, then the aerial jump accepts. The rumble and the
  // colour follow, and the jump input isn't consulted once the cancel has happened.
  EXPECT_EQ(order(), (std::vector<u32>{kUpSpecial, kAerialJump, kRumble, kColour}));
  EXPECT_EQ(f.calls_to(kRumble)[0].arg(4), 12u);
  EXPECT_EQ(f.calls_to(kColour)[0].arg(4), 121u);
  EXPECT_EQ(field(0x8C), 0.0f);
  EXPECT_EQ(byte(0x2227), 0x08);

  // Falling at exactly 0: no cancel; the jump input keeps the hit-stun left.
  answer(kJumpInput, 1);
  set_field(0x90, 0.0f);
  set_field(0x2340, 7.0f);
  f.set_u8(kFighter + 0x235B, 1);
  run(kDoIasa);
  EXPECT_EQ(f.calls().back().target, kJumpInput);
  EXPECT_EQ(field(0x2354), 7.0f);
}

TEST_F(FighterDamage, HitlagStickShiftNeedsAFreshStickMovement) {
  plant(kEveryHitlag, {kSlotShift});
  common(0x4B0, 0.5f);
  f.set_u32(kCommonData + 0x4B4, 4);
  common(0x4B8, 2.0f);
  f.set_u8(kFighter + 0x221A, 0x20);
  f.set_u8(kFighter + 0x221F, 0x08);
  // A stick of (0.3, 0.4) has length 0.5, exactly the minimum, and the factor 2 turns it into a
  // shift of (0.6, 0.8).
  set_field(0x620, 0.3f);
  set_field(0x624, 0.4f);
  f.set_u8(kFighter + 0x670, 254);
  // One fresh axis is enough: 3 is under the limit of 4 although the other counter is at 254.
  f.set_u8(kFighter + 0x671, 3);
  run(kEveryHitlag);
  ASSERT_EQ(f.calls_to(kSlotShift).size(), 1u);
  EXPECT_EQ(f.calls_to(kSlotShift)[0].arg(4), 1u);
  EXPECT_EQ(field(0xB0), 0.6f);
  EXPECT_EQ(field(0xB4), 0.8f);
  // Using up the movement sets this counter to 254, so holding the stick gives a single shift and
  // not one per frame of hit-lag.
  EXPECT_EQ(byte(0x671), 254u);
  run(kEveryHitlag);  // both counters 254 now
  EXPECT_EQ(f.calls_to(kSlotShift).size(), 1u);
}

TEST_F(FighterDamage, StickPerpendicularToTheKnockbackTurnsItByTheFullAngle) {
  plant(kStickTurn, {kCross, kAtan2f, kCosf, kSinf});
  float_stand_in(kCosf, std::cos);
  float_stand_in(kSinf, std::sin);
  float_stand_in(kAtan2f, std::atan2);
  // The cross product's z: knockback (1, 0) x stick (0, 1) points up.
  stand_in(kCross, [](rt::Cpu& cpu) { rt::write32(cpu, cpu.regs.gpr[5] + 8, bits(1.0f)); });
  common(0x1A8, 90.0f);
  set_field(0x8C, 2.0f);
  set_field(0x90, 0.0f);
  set_field(0x620, 0.0f);
  set_field(0x624, 1.0f);
  run(kStickTurn, kFighter);
  EXPECT_EQ(f.calls_to(kCross)[0].arg(3), kFighter + 0x8C);
  EXPECT_EQ(f.calls_to(kCross)[0].arg(4), f.calls_to(kCross)[0].sp + 0x20) << "the stick vector in the frame";
  EXPECT_EQ(f.calls_to(kCross)[0].arg(5), f.calls_to(kCross)[0].sp + 0x14) << "the product in the frame";
  // The quarter turn takes (2, 0) to (0, 2) and keeps the length. The comparison has a tolerance
  // because the cosine of a rounded quarter turn isn't exactly zero.
  EXPECT_NEAR(field(0x8C), 0.0f, 1e-6f);
  EXPECT_NEAR(field(0x90), 2.0f, 1e-6f);

  // The stick at rest changes nothing.
  set_field(0x624, 0.0f);
  const size_t before = f.calls().size();
  run(kStickTurn, kFighter);
  // The stick is tested before the cross product, so a rest position makes no call at all.
  EXPECT_EQ(f.calls().size(), before);
}

TEST_F(FighterDamage, HitlagExitShiftsBySecondStickThenRescalesTheKnockback) {
  constexpr u32 kExitHitlag = 0x8008E714, kSecondStick = 0x800DF608, kExitRequest = 0x8007B7A4;
  // The stick turn runs for real, but with the control stick at rest it returns early. That is why
  // neither it nor the cross product shows up in the expected order.
  plant(kExitHitlag, {kSecondStick, kSecondStick, kSlotShift, kExitRequest, kStickTurn, kAtan2f, kCosf, kSinf},
        {kStickTurn});
  plant(kStickTurn, {kCross, kAtan2f, kCosf, kSinf});
  answer(kSecondStick, 1);
  float_stand_in(kCosf, std::cos);
  float_stand_in(kSinf, std::sin);
  float_stand_in(kAtan2f, std::atan2);
  common(0x4B0, 0.5f);
  common(0x4BC, 4.0f);
  common(0x1AC, 0.5f);
  f.set_u32(kCommonData + 0x130, 9);
  set_field(0x638, 0.25f);  // the control stick stays at rest
  set_field(0x63C, -0.5f);
  f.set_u32(kFighter + 0x2344, 1);
  f.set_u32(kFighter + 0x65C, 0x80000000);
  set_field(0x8C, 3.0f);
  set_field(0x90, 4.0f);
  run(kExitHitlag);
  EXPECT_EQ(order(), (std::vector<u32>{kSecondStick, kSecondStick, kSlotShift, kExitRequest, kAtan2f, kCosf, kSinf}));
  EXPECT_EQ(f.calls_to(kSecondStick)[0].lr, kExitHitlag + 4);
  EXPECT_EQ(f.calls_to(kSecondStick)[1].lr, kExitHitlag + 8);
  // The second stick is scaled by 4: (0.25, -0.5) becomes (1, -2), and the same amounts are added
  // to the position.
  EXPECT_EQ(f.calls_to(kSlotShift)[0].farg(1), 1.0);
  EXPECT_EQ(f.calls_to(kSlotShift)[0].farg(2), -2.0);
  EXPECT_EQ(field(0xB0), 1.0f);
  EXPECT_EQ(field(0xB4), -2.0f);
  EXPECT_EQ(f.calls_to(kExitRequest)[0].arg(4), 9u);
  // The request is cleared once it has been passed on, so a later exit doesn't repeat it.
  EXPECT_EQ(word(0x2344), 0u);
  // The speed is halved and the direction kept: (3, 4) of length 5 becomes (1.5, 2) of length 2.5.
  EXPECT_NEAR(field(0x8C), 1.5f, 1e-6f);
  EXPECT_NEAR(field(0x90), 2.0f, 1e-6f);
}

TEST_F(FighterDamage, TumbleTrailSpawnsWhenTheBandRunsOutAlongTheGroundSlide) {
  constexpr u32 kFlyAnim = 0x8008FD98, kSpawn = 0x800676F0, kFramesLeft = 0x8006F238;
  plant(kFlyAnim, {kAtan2f, kSpawn, kSetBand, kStunEnd, kHammer, 0x800C554C, kFramesLeft}, {kSetBand});
  plant(kSetBand, {kSqrtf});
  answer(kFramesLeft, 1);
  float_stand_in(kAtan2f, std::atan2);
  f.set_u32(kFighter + 0x5E8, 0x80650000);
  f.set_u32(0x80650000, 0x80660000);  // the root joint
  set_field(0x844, 0.0f);
  set_field(0x848, 1.0f);
  set_field(0xF0, -2.0f);
  // One step is left in the band, so this run takes it to zero, spawns the trail and then has
  // kSetBand choose the next interval.
  f.set_u32(kFighter + 0x2348, 1);
  f.set_u32(kCommonData + 0x57C, 7);
  // The thresholds beyond the first are out of reach, so a speed of 2 can't pick another value.
  for (u32 i = 0; i < 5; ++i) common(0x568 + 4 * i, 100.0f);
  common(0x568, 1.0f);  // a ground speed of 2 takes the first band's value
  run(kFlyAnim);
  ASSERT_EQ(f.calls_to(kSpawn).size(), 1u);
  const auto spawn = f.calls_to(kSpawn)[0];
  EXPECT_EQ(spawn.arg(4), kFighter + 0x60C);
  EXPECT_EQ(spawn.arg(5), 4u);
  EXPECT_EQ(spawn.arg(6), 0x408u);
  EXPECT_EQ(spawn.arg(7), 0x80660000u);
  // The angle is handed over through a pointer in the last argument, read back below, and not in a
  // float register.
  EXPECT_FALSE(spawn.float_args());
  // a = 1 x -2, b = -0 x -2: atan2f (-a, b).
  EXPECT_EQ(f.calls_to(kAtan2f)[0].farg(1), 2.0);
  EXPECT_EQ(f.calls_to(kAtan2f)[0].farg(2), 0.0);
  EXPECT_EQ(single(spawn.arg(8)), f32(std::atan2(2.0, 0.0)));
  EXPECT_EQ(word(0x2348), 7u);
  f.set_u32(kFighter + 0x2348, 0);
  run(kFlyAnim);
  EXPECT_EQ(f.calls_to(kSpawn).size(), 1u);  // a band of 0 never spawns
}

}  // namespace
}  // namespace korv::game::ft_state_test::damage_smoke
