// The copying kind's inhale on the port fixture: the values the captured
// side asks for, the loss of a copied ability, the start, catches and pull
// into the mouth, the ground/air switches, the states from the start to the
// mouthful, the mouthful's input, spit and swallow, and the physics and
// collision callbacks with their switch functions.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "game/testing/port_fixture.h"
#include "puvel_special_fixture.h"
#include "rt/access.h"

namespace korv::game::ft_puvel_inhale_smoke {
namespace {

using ft_state_test::bits;
using ft_state_test::kChangeMotionState;
using ft_state_test::kFighter;
using ft_state_test::kGObj;
using puvel_special_test::kAttrs;
using puvel_special_test::kJoint3;
using puvel_special_test::kParts;

// The first two blocks back the pointer chain that the constructor builds, the next three play the
// captured victim, its fighter data and a held item, and kOut receives the vectors that the ported
// functions write.
constexpr u32 kKindData = 0x80660000, kKindAttrs = 0x80668000;
constexpr u32 kVictim = 0x80670000, kVictimFighter = 0x80680000, kItem = 0x80690000;
constexpr u32 kOut = 0x806A0000;

// These are entry points of the ported code, used both as functions to run and as values to
// expect: kAirStart, for example, must hand kAirFighterCaught and kAirItemCaught to the grab
// set-up. kAirWaitSwitch also appears as a bare address in the switch table and the collision
// table further down, so the three places must stay in step.
constexpr u32 kSpatVelocity = 0x800F58AC, kReleasedVelocity = 0x800F58D8, kFloorSkip = 0x800F5954;
constexpr u32 kFloorFlag = 0x800F597C, kHop = 0x800F598C, kSteer = 0x800F5A04, kInWait = 0x800F5A38;
constexpr u32 kVictimFacing = 0x800F5A60, kPair = 0x800F5B20, kMouth = 0x800F5B5C;
constexpr u32 kLossWithKnockback = 0x800F5BA4, kLoss = 0x800F5C34, kLose = 0x800F5D04;
constexpr u32 kPullItem = 0x800F5DE8, kPullFighter = 0x800F5EA8, kStart = 0x800F5F68, kAirStart = 0x800F6070;
constexpr u32 kItemCaught = 0x800F6178, kFighterCaught = 0x800F6210, kAirItemCaught = 0x800F6280;
constexpr u32 kAirFighterCaught = 0x800F6318, kCloseMouth = 0x800F6388, kAirCloseMouth = 0x800F63EC;
constexpr u32 kMouthfulToAir = 0x800F6450, kWalkStart = 0x800F64C8, kMouthfulLanding = 0x800F6528;
constexpr u32 kAirWaitSwitch = 0x800F6BB0, kArm = 0x800F9070, kLetItemGo = 0x800F9090;

// These are callees outside the mouthful logic. A test lists them in plant() in the order of their
// call sites, because site(fn, i) later names a site by its index in that list.
constexpr u32 kJointPosition = 0x8000B1CC, kAnimLength = 0x8001E8F8, kFloorSkipCall = 0x8004CBE8;
constexpr u32 kAsyncEffect = 0x800676F0, kFirstFrame = 0x8006EBA4, kFramesLeft = 0x8006F238;
constexpr u32 kBoneIndex = 0x8007500C, kLastAttacker = 0x8007B8CC, kToAir = 0x8007D5D4, kToGround = 0x8007D7FC;
constexpr u32 kGrabCallbacks = 0x8007E2D0, kMouthWord = 0x8007E2F4, kAirColl = 0x80082C74;
constexpr u32 kGroundColl = 0x8008403C, kAirPhys = 0x80084EEC, kGroundPhys = 0x80084F3C;
constexpr u32 kMotionAnim = 0x80085E50, kSound = 0x80088148, kWalkOver = 0x8008A1FC, kIdle = 0x8008A2BC;
constexpr u32 kDamageSetUp = 0x8008EC90, kFighterDistance = 0x800BD19C, kCaughtSide = 0x800BD1DC;
constexpr u32 kFighterInMouth = 0x800BD620, kCopiedKind = 0x800BD9E0, kSpatOut = 0x800BDB58;
constexpr u32 kSwallowedOut = 0x800BE000, kJumpInput = 0x800CAE80, kJumpStart = 0x800CB110;
constexpr u32 kJumpPhys = 0x800CB438, kShortHop = 0x800CB59C, kFall = 0x800CC730, kReleaseVictim = 0x800DE2CC;
constexpr u32 kWalkCheck = 0x800DFC70, kWalkEnter = 0x800DFCA4, kWalkAnim = 0x800DFDDC, kWalkCommon = 0x800DFEC8;
constexpr u32 kWalkPhys = 0x800E0060, kLoseHat = 0x800EEEC4, kResetCopy = 0x800F190C, kCleanUps = 0x800F19AC;
constexpr u32 kGainCopy = 0x800F1BAC, kLostItem = 0x802ADA1C, kItemDistance = 0x802F23AC;
constexpr u32 kItemPulled = 0x802F23EC, kItemInMouth = 0x802F2810, kItemLetGo = 0x802F28C8;
constexpr u32 kStar = 0x802F295C, kCos = 0x80326240, kSin = 0x803263D4, kRandi = 0x80380580;

// Table tests build a new Inhale for each row, so memory, recorded calls and replaced callees from
// one row cannot satisfy the next. The fixture that TEST_F itself supplies is used only where a
// single sequence is enough.
struct Inhale : puvel_special_test::PuvelSpecialFixture {
  Inhale() : PuvelSpecialFixture("vantor/ft/kinds/ftPuvel/ftpuvelspecialn") {
    // The kind at +0x4 and the copy at +0x2238 start equal, which is how this code says that no
    // ability is copied. Tests that need a copy to lose overwrite +0x2238 with another kind, such
    // as 6 or 13.
    f.set_u32(kFighter + 0x4, 4);
    f.set_u32(kFighter + 0x2238, 4);
    // Some attribute readers go through this word to the kind data and from its +4 to a second
    // attribute table, not through the fighter's own attributes. Without both links they would
    // have no kKindAttrs to read.
    f.set_u32(0x804598C8, kKindData);
    f.set_u32(kKindData + 4, kKindAttrs);
    f.set_u32(kVictim + 0x2C, kVictimFighter);
  }
  // These are the two hook words that kArm writes. The last test runs kArm alone and checks them,
  // which is what lets the other tests take this pair as proof that kArm ran inside a larger
  // function.
  void expect_armed() {
    EXPECT_EQ(word(0x21E8), 0x800EE74Cu);
    EXPECT_EQ(word(0x21E0), 0x800EE7B8u);
  }
  // Checks call number n to kMouthWord, which must carry the fighter and the given value: 0x1FF
  // while something is in the mouth, 0 once it is spat out or swallowed. The size check comes
  // first because marks[n] would otherwise read past the end. A failed ASSERT here returns from
  // this helper only, so the calling test goes on.
  void expect_in_mouth(u32 n = 0, u32 value = 0x1FF) {
    const auto marks = f.calls_to(kMouthWord);
    ASSERT_GT(marks.size(), n);
    EXPECT_EQ(marks[n].arg(3), kFighter);
    EXPECT_EQ(marks[n].arg(4), value);
  }
  f64 f1() { return f.cpu().regs.fpr[1].ps0; }
};

// --- What the captured side asks ---

TEST_F(Inhale, AttributeReadersGiveTheirWordInBothHalvesOfF1) {
  // Offset 0x44 occurs twice on purpose, once for each table, so the flag and not the offset
  // decides which value is right.
  struct Case {
    u32 reader;
    u32 offset;
    bool of_kind_data;
  };
  const Case cases[] = {{0x800F5A70, 0x44, true},  {0x800F5A88, 0x68, false}, {0x800F5A98, 0x70, true},
                        {0x800F5AB0, 0x6C, false}, {0x800F5AC0, 0x64, true},  {0x800F5AD8, 0x60, true},
                        {0x800F5AF0, 0x5C, false}, {0x800F5B00, 0x58, false}, {0x800F5B10, 0x54, false},
                        {0x800F5B3C, 0x44, false}, {0x800F5B4C, 0x40, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reader);
    Inhale t;
    // Both tables get a value at the same offset, so a reader that follows the wrong pointer
    // returns a wrong number and not a zero. 3.5 and -7.25 are exact in single and double
    // precision, which makes plain equality enough.
    t.f.set_f32(kAttrs + c.offset, 3.5f);
    t.f.set_f32(kKindAttrs + c.offset, -7.25f);
    // r4 holds a marker because callers may keep a live value there across these readers; the
    // check below fails if a reader uses it as scratch.
    t.f.cpu().regs.gpr[4] = 0x1234;
    t.run(c.reader);
    EXPECT_EQ(t.f1(), c.of_kind_data ? -7.25 : 3.5);
    EXPECT_EQ(t.f.cpu().regs.fpr[1].ps1, t.f1());
    EXPECT_EQ(t.f.cpu().regs.gpr[4], 0x1234u);
    EXPECT_TRUE(t.log.empty());
  }
}

// The function answers in two ways: a vector through the pointer in r4 and a number in f1. f1 goes
// in as -1.0 and must come back as attribute 0x8C, while y and z start at 9.0 so that a zero that
// was never stored shows up.
TEST_F(Inhale, SpatAndReleasedVelocities) {
  attr(0x88, 4.0f);
  attr(0x8C, 30.0f);
  f.set_f32(kOut + 4, 9.0f);
  f.set_f32(kOut + 8, 9.0f);
  f.cpu().regs.gpr[4] = kOut;
  f.cpu().regs.fpr[1] = {-1.0, -1.0};
  run(kSpatVelocity);
  EXPECT_EQ(single(kOut), 4.0f);
  EXPECT_EQ(single(kOut + 4), 0.0f);
  EXPECT_EQ(single(kOut + 8), 0.0f);
  EXPECT_EQ(f1(), 30.0);
  EXPECT_EQ(testing::store_texts(log).size(), 3u);

  Inhale t;
  t.plant(kReleasedVelocity, {kCos, kSin});
  // The replaced callees compute real values, so the result depends on the angle passed in. With
  // angle 0.5 and speed 2.0, x is about -1.755 and y about 0.959.
  t.float_stand_in(kCos, [](f64 a) { return std::cos(a); });
  t.float_stand_in(kSin, [](f64 a) { return std::sin(a); });
  t.attr(0x90, 0.5f);
  t.attr(0x94, 2.0f);
  t.attr(0x98, 12.0f);
  t.f.cpu().regs.gpr[4] = kOut;
  t.f.cpu().regs.fpr[1] = {-1.0, -1.0};
  t.run(kReleasedVelocity);
  EXPECT_EQ(t.f.calls_to(kCos)[0].farg(1), 0.5);
  EXPECT_EQ(t.f.calls_to(kSin)[0].farg(1), 0.5);
  const f32 c = f32(std::cos(0.5)), s = f32(std::sin(0.5));
  EXPECT_EQ(t.single(kOut), -f32(2.0f * c));
  EXPECT_EQ(t.single(kOut + 4), f32(2.0f * s));
  EXPECT_EQ(t.single(kOut + 8), 0.0f);
  EXPECT_EQ(t.f1(), 12.0);
}

TEST_F(Inhale, HeldVictimQueriesAndPushes) {
  // The low eight bits are set as well, so an answer that was not masked would be 0x1FF, and one
  // squeezed to a boolean would be 1.
  f.set_u32(kFighter + 0x840, 0x1FF);
  run(kFloorFlag);
  EXPECT_EQ(f.cpu().regs.gpr[3], 0x100u);
  // 359 and 377 are the ground and air waits. 358 is the closing of the mouth just before the
  // wait, and must still answer no.
  for (const auto& [state, answer] : {std::pair{359u, 1u}, std::pair{377u, 1u}, std::pair{358u, 0u}}) {
    f.set_u32(kFighter + 0x10, state);
    run(kInWait);
    EXPECT_EQ(f.cpu().regs.gpr[3], answer);
  }
  // The victim faces the copier, so the answer is the copier's facing negated: -1 gives +1.
  set_field(0x2C, -1.0f);
  run(kVictimFacing);
  EXPECT_EQ(f1(), 1.0);
  attr(0x84, 3.0f);
  // The push is the stick value times attribute 0x84, here -2.0 * 3.0 = -6.0. It goes to +0xEC on
  // the ground and to +0x80 in the air. Both fields are cleared on each pass, since the pass
  // before left -6.0 in one of them, and the unused one must stay 0.
  for (const u32 airborne : {0u, 1u}) {
    set_field(0xEC, 0.0f);
    set_field(0x80, 0.0f);
    f.set_u32(kFighter + 0xE0, airborne);
    f.cpu().regs.fpr[1] = {-2.0, -2.0};
    run(kSteer);
    EXPECT_EQ(field(airborne ? 0x80 : 0xEC), -6.0f);
    EXPECT_EQ(field(airborne ? 0xEC : 0x80), 0.0f);
  }
  // The hop: only on the ground, after the switch into the air.
  Inhale t;
  t.plant(kHop, {kAirWaitSwitch});
  t.attr(0x84, 3.0f);
  // The replaced switch leaves 9.0 in the vertical speed. The hop must therefore write its own -1
  // * 3.0 = -3.0 after the switch returns; written earlier, it would be lost and the field would
  // read 9.0.
  t.stand_in(kAirWaitSwitch, [](rt::Cpu& cpu) { rt::write32(cpu, kFighter + 0x84, bits(9.0f)); });
  t.f.set_u32(kFighter + 0xE0, 1);
  t.f.cpu().regs.gpr[4] = u32(-1);
  t.run(kHop);
  EXPECT_TRUE(t.order().empty());
  t.f.set_u32(kFighter + 0xE0, 0);
  t.f.cpu().regs.gpr[4] = u32(-1);
  t.run(kHop);
  EXPECT_EQ(t.order(), (std::vector<u32>{kAirWaitSwitch}));
  EXPECT_EQ(t.field(0x84), -3.0f);
  // The floor skip hands the collision record on.
  Inhale s;
  s.plant(kFloorSkip, {kFloorSkipCall});
  s.run(kFloorSkip);
  EXPECT_EQ(s.f.calls_to(kFloorSkipCall)[0].arg(3), kFighter + 0x6F0);
}

TEST_F(Inhale, MouthAndPairOfTheCopier) {
  // The mouth is the fighter's position plus an offset whose x part is turned by the facing: 10 +
  // (-1 * 4) = 6 and 20 + 5 = 25, with z passed through.
  set_field(0xB0, 10.0f);
  set_field(0xB4, 20.0f);
  set_field(0xB8, 30.0f);
  set_field(0x2C, -1.0f);
  attr(0x38, 4.0f);
  attr(0x3C, 5.0f);
  f.cpu().regs.gpr[4] = kOut;
  run(kMouth);
  EXPECT_EQ(single(kOut), 6.0f);
  EXPECT_EQ(single(kOut + 4), 25.0f);
  EXPECT_EQ(single(kOut + 8), 30.0f);
  // The facing is still -1 here, yet the pair comes back as 1.5 and 2.5, so these two attributes
  // are copied without being mirrored.
  attr(0x48, 1.5f);
  attr(0x4C, 2.5f);
  f.cpu().regs.gpr[4] = kOut;
  run(kPair);
  EXPECT_EQ(single(kOut), 1.5f);
  EXPECT_EQ(single(kOut + 4), 2.5f);
}

// --- Losing the copy ---

TEST_F(Inhale, HitChecksRollOnlyForACopyThatCanBeLost) {
  // Each row blocks the roll for one reason, and the last row lets it through. Only bit 0x80 of
  // keep protects the copy, hence 0x7F in the row at risk. Damage kind 10 spares the copy in the
  // knockback check alone, which is why the two checks have separate columns.
  struct Case {
    const char* what;
    u32 kind, copy, keep, holding, damage_kind;
    bool rolls_knockback, rolls_other;
  };
  const Case cases[] = {
      {"another kind", 9, 6, 0, 0, 0, false, false},  {"no copy", 4, 4, 0, 0, 0, false, false},
      {"kept", 4, 6, 0x80, 0, 0, false, false},       {"holding a fighter", 4, 6, 0, kVictim, 0, false, false},
      {"exempt damage", 4, 6, 0, 0, 10, false, true}, {"at risk", 4, 6, 0x7F, 0, 3, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (const u32 check : {kLossWithKnockback, kLoss}) {
      Inhale t;
      t.plant(check, {kRandi, kLose, kDamageSetUp, kLose, kFall, kIdle});
      // A non-zero roll keeps the copy, so kLose must stay uncalled even when the roll happens.
      // This test is only about the gates in front of the roll.
      t.answer(kRandi, 1);
      // The bound of the roll is this attribute cut to an integer, not rounded: 8.9 must reach
      // kRandi as 8.
      t.attr(0xB0, 8.9f);
      t.f.set_u32(kFighter + 0x4, c.kind);
      t.f.set_u32(kFighter + 0x2238, c.copy);
      t.f.set_u8(kFighter + 0x2234, u8(c.keep));
      t.f.set_u32(kFighter + 0x1A58, c.holding);
      t.f.set_u32(kFighter + 0x1860, c.damage_kind);
      t.run(check, kFighter);
      const bool rolls = check == kLoss ? c.rolls_other : c.rolls_knockback;
      ASSERT_EQ(t.f.calls_to(kRandi).size(), rolls ? 1u : 0u);
      if (rolls) {
        EXPECT_EQ(t.f.calls_to(kRandi)[0].arg(3), 8u);
      }
      EXPECT_TRUE(t.f.calls_to(kLose).empty());
    }
  }
}

TEST_F(Inhale, LossOutOfACopiedStateFallsOrStands) {
  plant(kLossWithKnockback, {kRandi, kLose});
  f.set_u32(kFighter + 0x2238, 6);
  // The check takes the fighter data, but kLose must be given the object that owns it. Its second
  // argument, 1, is the mode that makes the loss visible.
  run(kLossWithKnockback, kFighter);
  ASSERT_EQ(f.calls_to(kLose).size(), 1u);
  EXPECT_EQ(f.calls_to(kLose)[0].arg(3), kGObj);
  EXPECT_EQ(f.calls_to(kLose)[0].arg(4), 1u);

  // The rows sit on both edges of a range of states. 399 and 543 are inside it, where the fighter
  // must also leave the state, by falling or standing according to the airborne word; 398 and 544
  // are just outside and only lose the copy.
  struct Case {
    u32 state, airborne;
    std::vector<u32> calls;
  };
  const Case cases[] = {{398, 0, {kRandi, kLose}},
                        {399, 0, {kRandi, kDamageSetUp, kLose, kIdle}},
                        {543, 1, {kRandi, kDamageSetUp, kLose, kFall}},
                        {544, 1, {kRandi, kLose}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.state);
    Inhale t;
    t.plant(kLoss, {kRandi, kLose, kDamageSetUp, kLose, kFall, kIdle});
    t.f.set_u32(kFighter + 0x2238, 6);
    t.f.set_u32(kFighter + 0x10, c.state);
    t.f.set_u32(kFighter + 0xE0, c.airborne);
    t.run(kLoss, kFighter);
    EXPECT_EQ(t.order(), c.calls);
    const auto lose = t.f.calls_to(kLose)[0];
    // kLoss calls kLose from two places, and the list of callees cannot tell them apart, so the
    // return address is compared. Index 1 is the plain loss and index 3 the one after the damage
    // set-up.
    EXPECT_EQ(lose.lr, t.site(kLoss, c.calls.size() == 2 ? 1 : 3));
    EXPECT_EQ(t.f.calls().back().arg(3), kGObj);
  }
}

TEST_F(Inhale, LosingTheCopyShowsItOnlyInModeOne) {
  // The item and the sound need both mode 1 and a copy that differs from the fighter's own kind.
  // The first three calls are made in all three cases.
  for (const auto& [mode, copy, shows] :
       {std::tuple{1u, 6u, true}, std::tuple{0u, 6u, false}, std::tuple{1u, 4u, false}}) {
    SCOPED_TRACE(mode);
    SCOPED_TRACE(copy);
    Inhale t;
    t.plant(kLose, {kCleanUps, kResetCopy, kLoseHat, kLostItem, kSound});
    t.f.set_u32(kFighter + 0x2238, copy);
    t.set_field(0xB0, 10.0f);
    t.set_field(0xB4, 20.0f);
    t.set_field(0x2C, -1.0f);
    t.attr(0xA4, 5.0f);
    t.attr(0xA8, 2.0f);
    t.attr(0xAC, 3.0f);
    t.f.cpu().regs.gpr[4] = mode;
    t.run(kLose);
    std::vector<u32> calls = {kCleanUps, kResetCopy, kLoseHat};
    if (shows) calls.insert(calls.end(), {kLostItem, kSound});
    EXPECT_EQ(t.order(), calls);
    // Both callees must receive the old copy, although +0x2238 reads 4 afterwards. The function
    // has to fetch the value before it is reset, or the wrong hat would be removed.
    EXPECT_EQ(t.f.calls_to(kResetCopy)[0].arg(4), copy);
    EXPECT_EQ(t.f.calls_to(kLoseHat)[0].arg(4), copy);
    EXPECT_EQ(t.word(0x2238), 4u);
    if (!shows) continue;
    const auto item = t.f.calls_to(kLostItem)[0];
    // Arguments 3 and 4 point at the position and the velocity. The item appears 5 above the
    // fighter, at 20 + 5 = 25, and x speed follows the facing, -1 * 2 = -2, while the upward speed
    // 3 does not.
    EXPECT_EQ(t.single(item.arg(3)), 10.0f);
    EXPECT_EQ(t.single(item.arg(3) + 4), 25.0f);
    EXPECT_EQ(t.single(item.arg(4)), -2.0f);
    EXPECT_EQ(t.single(item.arg(4) + 4), 3.0f);
    EXPECT_EQ(item.farg(1), -1.0);
    EXPECT_EQ(t.f.calls_to(kSound)[0].arg(4), 0x22305u);
  }
}

// --- Start, catches and the pull ---

TEST_F(Inhale, StartsResetTheInhaleAndArmTheCatch) {
  for (const auto& [start, state, fighter_cb, item_cb] :
       {std::tuple{kStart, 353u, kFighterCaught, kItemCaught},
        std::tuple{kAirStart, 371u, kAirFighterCaught, kAirItemCaught}}) {
    SCOPED_TRACE(start);
    Inhale t;
    t.plant(start, {kMotionAnim, kAnimLength, kMotionAnim, kAnimLength, kMotionAnim, kAnimLength, kChangeMotionState,
                    kFirstFrame, kGrabCallbacks});
    // These two callees work as a pair to carry the motion index through. Asking for motion 311
    // yields pointer 0x80700000 + 311, and the length function turns that back into 311.0. The
    // values at +0x2314 to +0x231C therefore show which motion each length came from.
    t.stand_in(kMotionAnim, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 0x80700000 + cpu.regs.gpr[4]; });
    t.stand_in(kAnimLength, [](rt::Cpu& cpu) {
      const f64 n = f64(cpu.regs.gpr[3] - 0x80700000);
      cpu.regs.fpr[1] = {n, n};
    });
    t.f.set_u16(kAttrs + 0x34, 45);
    // The fields start at 9 so that each reset is a visible write. Three go to 0, but +0x230C goes
    // to 4, the same value that stands for no copy elsewhere.
    for (const u32 off : {0x2200u, 0x2204u, 0x2210u, 0x230Cu}) t.f.set_u32(kFighter + off, 9);
    t.run(start);
    for (const u32 off : {0x2200u, 0x2204u, 0x2210u}) EXPECT_EQ(t.word(off), 0u);
    EXPECT_EQ(t.word(0x230C), 4u);
    // This halfword comes from attribute 0x34 and is the countdown that the hold states use up,
    // one per frame, before they may end.
    EXPECT_EQ(rt::read16(t.f.cpu(), kFighter + 0x2310), 45u);
    EXPECT_EQ(t.field(0x2314), 311.0f);
    EXPECT_EQ(t.field(0x2318), 312.0f);
    EXPECT_EQ(t.field(0x231C), 313.0f);
    // The list alternates the motion and length callees, so the third motion lookup is at index 4.
    EXPECT_EQ(t.f.calls_to(kMotionAnim)[2].lr, t.site(start, 4));
    EXPECT_EQ(t.state_changes()[0].state, state);
    EXPECT_EQ(t.byte(0x2222) & 0x20, 0x20);
    const auto grab = t.f.calls_to(kGrabCallbacks)[0];
    EXPECT_EQ(grab.arg(3), kFighter);
    EXPECT_EQ(grab.arg(4), 0x10u);
    EXPECT_EQ(grab.arg(5), fighter_cb);
    EXPECT_EQ(grab.arg(6), item_cb);
    EXPECT_EQ(grab.arg(7), kCaughtSide);
    EXPECT_EQ(t.byte(0x2225) & 0x40, 0x40);
  }
}

TEST_F(Inhale, CatchCallbacksEnterThePullInStates) {
  struct Case {
    u32 callback, state;
    bool item;
  };
  for (const Case c : {Case{kItemCaught, 357, true}, Case{kFighterCaught, 356, false}, Case{kAirItemCaught, 375, true},
                       Case{kAirFighterCaught, 374, false}}) {
    SCOPED_TRACE(c.callback);
    Inhale t;
    std::vector<u32> calls;
    if (c.item) calls.push_back(kItemPulled);
    calls.push_back(kChangeMotionState);
    if (c.item) calls.push_back(kArm);
    calls.push_back(kMouthWord);
    // kArm in the last argument runs as ported code and is not replaced. It is still listed among
    // the call sites, but order() does not report it, so it is removed from the expected calls
    // afterwards, and its effect is checked through the hook words.
    t.plant(c.callback, calls, {kArm});
    t.f.set_u32(kFighter + 0x1A60, kItem);
    // Bit 0x80 here records that the mouthful is an item. It starts at the opposite of the
    // expected value, so both setting it and clearing it must be real writes. The wait state reads
    // it later to choose between the item's and the fighter's states.
    t.f.set_u8(kFighter + 0x2320, c.item ? 0x00 : 0xFF);
    t.set_field(0x2C, -1.0f);
    t.run(c.callback);
    calls.erase(std::remove(calls.begin(), calls.end(), kArm), calls.end());
    EXPECT_EQ(t.order(), calls);
    EXPECT_EQ(t.state_changes()[0].state, c.state);
    EXPECT_EQ(t.state_changes()[0].flags, 0x212u);
    EXPECT_EQ(t.byte(0x2222) & 0x20, 0x20);
    EXPECT_EQ(t.byte(0x2320) & 0x80, c.item ? 0x80 : 0);
    t.expect_in_mouth();
    if (c.item) {
      const auto pulled = t.f.calls_to(kItemPulled)[0];
      EXPECT_EQ(pulled.arg(3), kItem);
      EXPECT_EQ(pulled.arg(4), kGObj);
      EXPECT_EQ(pulled.farg(1), -1.0);
      t.expect_armed();
    } else {
      // A caught fighter does not arm the hooks at this point; that happens only when the mouth
      // closes.
      EXPECT_EQ(t.word(0x21E8), 0u);
    }
  }
}

TEST_F(Inhale, PullChecksCloseTheMouthStrictlyInsideTheRadius) {
  struct Case {
    u32 check;
    u32 object_word;
    u32 distance;
    u32 in_mouth;
  };
  for (const Case c : {Case{kPullItem, 0x1A60, kItemDistance, kItemInMouth},
                       Case{kPullFighter, 0x1A58, kFighterDistance, kFighterInMouth}}) {
    // With attribute 0x50 at 2.0 the limit is 4.0, and exactly 4.0 does not close the mouth, while
    // 3.9 does. NaN must leave it open as well, so the test has to be a true less-than and not the
    // negation of greater-or-equal.
    for (const auto& [d, airborne, closes] : {std::tuple{4.0, 0u, false}, std::tuple{3.9, 0u, true},
                                              std::tuple{3.9, 1u, true}, std::tuple{std::nan(""), 0u, false}}) {
      SCOPED_TRACE(c.check);
      SCOPED_TRACE(d);
      Inhale t;
      t.plant(c.check, {kMouth, c.distance, c.in_mouth, kAirCloseMouth, kCloseMouth});
      t.stand_in(c.distance, [d = d](rt::Cpu& cpu) { cpu.regs.fpr[1] = {d, d}; });
      t.attr(0x50, 2.0f);
      t.f.set_u32(kFighter + c.object_word, kItem);
      t.f.set_u32(kFighter + 0xE0, airborne);
      t.run(c.check);
      // The buffer that kMouth fills must be the one handed to the distance function, otherwise
      // the distance would be measured from some other point.
      EXPECT_EQ(t.f.calls_to(kMouth)[0].arg(4), t.f.calls_to(c.distance)[0].arg(4));
      EXPECT_EQ(t.f.calls_to(c.distance)[0].arg(3), kItem);
      std::vector<u32> calls = {kMouth, c.distance};
      if (closes) calls.insert(calls.end(), {c.in_mouth, airborne ? kAirCloseMouth : kCloseMouth});
      EXPECT_EQ(t.order(), calls);
    }
  }
}

TEST_F(Inhale, MouthClosingAndTheMouthfulsSituationChanges) {
  for (const auto& [fn, state] : {std::pair{kCloseMouth, 358u}, std::pair{kAirCloseMouth, 376u}}) {
    Inhale t;
    t.plant(fn, {kChangeMotionState, kArm, kMouthWord}, {kArm});
    t.run(fn);
    EXPECT_EQ(t.state_changes()[0].state, state);
    EXPECT_EQ(t.state_changes()[0].flags, 0x10u);
    t.expect_armed();
    t.expect_in_mouth();
  }
  Inhale a;
  // This way into the air restarts the motion at frame 0, unlike the switches tested below, which
  // carry the frame over. The landing that follows differs again: it calls kMouthWord not at all.
  a.plant(kMouthfulToAir, {kToAir, kChangeMotionState, kArm, kFirstFrame, kMouthWord}, {kArm});
  a.run(kMouthfulToAir);
  EXPECT_EQ(a.order(), (std::vector<u32>{kToAir, kChangeMotionState, kFirstFrame, kMouthWord}));
  EXPECT_EQ(a.state_changes()[0].state, 377u);
  EXPECT_EQ(a.state_changes()[0].flags, 0x90u);
  EXPECT_EQ(a.state_changes()[0].frame, 0.0);
  a.expect_armed();
  Inhale g;
  g.plant(kMouthfulLanding, {kToGround, kChangeMotionState, kArm, kFirstFrame}, {kArm});
  g.run(kMouthfulLanding);
  EXPECT_EQ(g.order(), (std::vector<u32>{kToGround, kChangeMotionState, kFirstFrame}));
  EXPECT_EQ(g.state_changes()[0].state, 366u);
  EXPECT_EQ(g.state_changes()[0].flags, 0x12u);
  g.expect_armed();
}

TEST_F(Inhale, WalkStartHandsTheWalkValues) {
  plant(kWalkStart, {kWalkEnter, kMouthWord});
  // These are the three fields that the inhale's start filled with motion lengths. The walk
  // receives them as float arguments 2 to 4, the values from +0x11C as 5 to 7 and attribute 0x7C
  // as 8, so the distinct tens show any mix-up of the groups.
  for (u32 i = 0; i < 3; ++i) set_field(0x2314 + 4 * i, 10.0f + f32(i));
  for (u32 i = 0; i < 3; ++i) set_field(0x11C + 4 * i, 20.0f + f32(i));
  attr(0x7C, 30.0f);
  // One third is not exact in binary, so the single and double forms differ. The walk must receive
  // the value already rounded to single.
  f.cpu().regs.fpr[1] = {1.0 / 3.0, 1.0 / 3.0};
  run(kWalkStart);
  const auto walk = f.calls_to(kWalkEnter)[0];
  EXPECT_EQ(walk.arg(4), 360u);
  EXPECT_EQ(walk.arg(5), 0x10u);
  EXPECT_EQ(walk.farg(1), f64(f32(1.0 / 3.0)));
  for (u32 i = 0; i < 3; ++i) EXPECT_EQ(walk.farg(2 + i), 10.0 + i);
  for (u32 i = 0; i < 3; ++i) EXPECT_EQ(walk.farg(5 + i), 20.0 + i);
  EXPECT_EQ(walk.farg(8), 30.0);
  expect_in_mouth();
}

TEST_F(Inhale, SwitchesKeepTheFrameAndPutBackWhatTheChangeClears) {
  // The flags follow what each state needs restored. Start and hold (353, 354, 371, 372) need the
  // catch callbacks, and their ends (355, 373) need nothing. Pulling in a fighter (356, 374) needs
  // only the mouth mark, and the others need the hooks too. 382 is the exception: it arms the
  // hooks without calling kMouthWord.
  struct Case {
    u32 fn;
    bool to_air;
    u32 state, flags;
    bool catch_callbacks, arm, mark;
  };
  const Case cases[] = {
      {0x800F6588, true, 371, 0xC4C529A, true, false, false},  {0x800F6638, false, 353, 0xC4C529A, true, false, false},
      {0x800F66E8, true, 372, 0xC4C5A9A, true, false, false},  {0x800F6798, false, 354, 0xC4C5A9A, true, false, false},
      {0x800F6848, true, 373, 0xC4C5082, false, false, false}, {0x800F68A8, false, 355, 0xC4C5082, false, false, false},
      {0x800F6908, true, 375, 0xC4C5092, false, true, true},   {0x800F697C, true, 374, 0xC4C5092, false, false, true},
      {0x800F69E8, false, 357, 0xC4C5092, false, true, true},  {0x800F6A5C, false, 356, 0xC4C5092, false, false, true},
      {0x800F6AC8, true, 376, 0xC4C5092, false, true, true},   {0x800F6B3C, false, 358, 0xC4C5092, false, true, true},
      {0x800F6BB0, true, 377, 0xC4C5090, false, true, true},   {0x800F6C24, true, 381, 0xC4C5092, false, true, true},
      {0x800F6C98, true, 380, 0xC4C5092, false, true, true},   {0x800F6D0C, false, 370, 0xC4C5092, false, true, true},
      {0x800F6D80, false, 369, 0xC4C5092, false, true, true},  {0x800F6DF4, true, 379, 0xC4C5082, false, true, true},
      {0x800F6E68, true, 378, 0xC4C5082, false, true, true},   {0x800F6EDC, false, 368, 0xC4C5082, false, true, true},
      {0x800F6F50, false, 367, 0xC4C5082, false, true, true},  {0x800F6FC4, true, 382, 0xC4C5092, false, true, false},
      {0x800F702C, false, 363, 0xC4C5092, false, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fn);
    Inhale t;
    std::vector<u32> calls = {c.to_air ? kToAir : kToGround, kChangeMotionState};
    if (c.catch_callbacks) calls.push_back(kGrabCallbacks);
    if (c.arm) calls.push_back(kArm);
    if (c.mark) calls.push_back(kMouthWord);
    t.plant(c.fn, calls, {kArm});
    // The replaced callee sets the current frame to 7.0. The state change must then start at 7.0,
    // which proves that the frame is read after the situation switch and not before it.
    t.stand_in(c.to_air ? kToAir : kToGround, [](rt::Cpu& cpu) { rt::write32(cpu, kFighter + 0x894, bits(7.0f)); });
    t.run(c.fn);
    calls.erase(std::remove(calls.begin(), calls.end(), kArm), calls.end());
    EXPECT_EQ(t.order(), calls);
    EXPECT_EQ(t.f.calls()[0].arg(3), kFighter);
    const auto change = t.state_changes()[0];
    EXPECT_EQ(change.state, c.state);
    EXPECT_EQ(change.flags, c.flags);
    EXPECT_EQ(change.frame, 7.0);
    EXPECT_EQ(change.rate, 1.0);
    EXPECT_EQ(t.word(0x21E8), c.arm ? 0x800EE74Cu : 0u);
    if (c.mark) t.expect_in_mouth();
    if (!c.catch_callbacks) continue;
    EXPECT_EQ(t.word(0x21D4), 0x8005BA40u);
    EXPECT_EQ(t.word(0x21D8), 0x8005BAC4u);
    // The callbacks must match the situation being entered, not the one being left, or a catch in
    // the air would lead to a ground state.
    EXPECT_EQ(t.f.calls_to(kGrabCallbacks)[0].arg(5), c.to_air ? kAirFighterCaught : kFighterCaught);
    EXPECT_EQ(t.byte(0x2225) & 0x40, 0x40);
  }
}

// --- The states ---

TEST_F(Inhale, StartAnimationSpawnsOnTheEventThenHolds) {
  for (const auto& [anim, loop, fighter_cb] :
       {std::tuple{0x800F70A0u, 354u, kFighterCaught}, std::tuple{0x800F71CCu, 372u, kAirFighterCaught}}) {
    SCOPED_TRACE(anim);
    Inhale t;
    t.plant(anim, {kAsyncEffect, kFramesLeft, kChangeMotionState, kGrabCallbacks});
    // The word at +0x2200 is the event raised by the animation. The function must act on it and
    // clear it; the second run below would otherwise spawn the effect again.
    t.f.set_u32(kFighter + 0x2200, 1);
    // Under the PowerPC calling convention this condition bit tells a variadic callee whether
    // floats were passed in registers. It is set beforehand so that float_args() is false only if
    // the caller clears it.
    t.f.cpu().regs.cr |= 0x02000000;
    t.answer(kFramesLeft, 1);
    t.run(anim);
    const auto effect = t.f.calls_to(kAsyncEffect)[0];
    EXPECT_EQ(effect.arg(3), kGObj);
    EXPECT_EQ(effect.arg(4), kFighter + 0x60C);
    EXPECT_EQ(effect.arg(5), 3u);
    EXPECT_EQ(effect.arg(6), 1178u);
    EXPECT_EQ(effect.arg(7), kJoint3);
    EXPECT_EQ(effect.arg(8), kFighter + 0x2C);
    EXPECT_FALSE(effect.float_args());
    EXPECT_EQ(t.byte(0x2219) & 0x80, 0x80);
    EXPECT_EQ(t.word(0x2200), 0u);
    EXPECT_EQ(t.word(0x21D4), 0x8005BA40u);
    EXPECT_TRUE(t.state_changes().empty());
    t.answer(kFramesLeft, 0);
    t.run(anim);
    EXPECT_EQ(t.f.calls_to(kAsyncEffect).size(), 1u);
    EXPECT_EQ(t.state_changes()[0].state, loop);
    EXPECT_EQ(t.state_changes()[0].flags, 0x212u);
    EXPECT_EQ(t.f.calls_to(kGrabCallbacks)[0].arg(5), fighter_cb);
  }
}

TEST_F(Inhale, HoldCountsDownThenEndsWithoutB) {
  for (const auto& [iasa, end] : {std::pair{0x800F7FA0u, 355u}, std::pair{0x800F8000u, 373u}}) {
    Inhale t;
    t.plant(iasa, {kChangeMotionState});
    // With one frame left and no button held, the first run only takes the counter from 1 to 0.
    // The state may end on a later run, and then only if 0x200 is not held; 0x100 alone does not
    // keep it going.
    t.f.set_u16(kFighter + 0x2310, 1);
    t.f.set_u32(kFighter + 0x65C, 0);
    t.run(iasa);
    EXPECT_EQ(rt::read16(t.f.cpu(), kFighter + 0x2310), 0u);
    EXPECT_TRUE(t.state_changes().empty());
    t.f.set_u32(kFighter + 0x65C, 0x200);
    t.run(iasa);
    EXPECT_TRUE(t.state_changes().empty());
    t.f.set_u32(kFighter + 0x65C, 0x100);
    t.run(iasa);
    ASSERT_EQ(t.state_changes().size(), 1u);
    EXPECT_EQ(t.state_changes()[0].state, end);
    EXPECT_EQ(t.state_changes()[0].flags, 0u);
  }
}

TEST_F(Inhale, EndAndPullInAnimations) {
  for (const auto& [anim, next] : {std::pair{0x800F7300u, kIdle}, std::pair{0x800F733Cu, kFall}}) {
    Inhale t;
    t.plant(anim, {kFramesLeft, next});
    t.run(anim);
    EXPECT_EQ(t.order(), (std::vector<u32>{kFramesLeft, next}));
  }
  for (const auto& [anim, distance, in_mouth, word] :
       {std::tuple{0x800F7378u, kItemDistance, kItemInMouth, 0x1A60u},
        std::tuple{0x800F7498u, kFighterDistance, kFighterInMouth, 0x1A58u}}) {
    // Only the value 1 counts as airborne here: 2 must take the ground state 358. A port that
    // tested for non-zero would pass with 1 and fail with 2.
    for (const u32 airborne : {1u, 2u}) {
      Inhale t;
      t.plant(anim, {kMouth, distance, in_mouth, kChangeMotionState, kArm, kMouthWord}, {kArm});
      t.stand_in(distance, [](rt::Cpu& cpu) { cpu.regs.fpr[1] = {1.0, 1.0}; });
      t.attr(0x50, 2.0f);
      t.f.set_u32(kFighter + word, kItem);
      t.f.set_u32(kFighter + 0xE0, airborne);
      t.run(anim);
      EXPECT_EQ(t.f.calls_to(in_mouth)[0].arg(3), kItem);
      EXPECT_EQ(t.state_changes()[0].state, airborne == 1 ? 376u : 358u);
      EXPECT_EQ(t.state_changes()[0].flags, 0x10u);
      t.expect_armed();
      t.expect_in_mouth();
    }
  }
  // These two animations do nothing but forward to the pull checks, so the distance rule is
  // already covered by the test of those checks.
  for (const auto& [anim, check] : {std::pair{0x800F75B8u, kPullItem}, std::pair{0x800F75D8u, kPullFighter}}) {
    Inhale t;
    t.plant(anim, {check});
    t.run(anim);
    EXPECT_EQ(t.order(), (std::vector<u32>{check}));
  }
}

TEST_F(Inhale, MouthfulSettlesTurnsAndJumps) {
  for (const u32 anim : {0x800F75F8u, 0x800F7F24u}) {
    Inhale t;
    t.plant(anim, {kFramesLeft, kChangeMotionState, kArm, kFirstFrame, kMouthWord}, {kArm});
    t.run(anim);
    EXPECT_EQ(t.state_changes()[0].state, 359u);
    EXPECT_EQ(t.state_changes()[0].flags, 0x10u);
    t.expect_armed();
  }
  Inhale captured;
  // This animation must go through kToAir before the state change, because it ends in the air wait
  // 377 and not in 359.
  captured.plant(0x800F7674, {kFramesLeft, kToAir, kChangeMotionState, kArm, kFirstFrame, kMouthWord}, {kArm});
  captured.run(0x800F7674);
  EXPECT_EQ(captured.state_changes()[0].state, 377u);
  EXPECT_EQ(captured.state_changes()[0].flags, 0x90u);
  // Both turns must leave the facing at -1 and return to the wait of their own situation; only the
  // air version calls kToAir first.
  for (const auto& [anim, wait, flags, air] :
       {std::tuple{0x800F7D58u, 359u, 0x10u, false}, std::tuple{0x800F7DE4u, 377u, 0x90u, true}}) {
    Inhale t;
    std::vector<u32> calls = {kFramesLeft};
    if (air) calls.push_back(kToAir);
    calls.insert(calls.end(), {kChangeMotionState, kArm, kFirstFrame, kMouthWord});
    t.plant(anim, calls, {kArm});
    t.run(anim);
    EXPECT_EQ(t.field(0x2C), -1.0f);
    EXPECT_EQ(t.state_changes()[0].state, wait);
    EXPECT_EQ(t.state_changes()[0].flags, flags);
    t.expect_in_mouth();
  }
  Inhale jump;
  jump.plant(0x800F7E98, {kFramesLeft, kToAir, kChangeMotionState, kArm, kFirstFrame, kJumpStart}, {kArm});
  // Attribute 0x80 is handed to the jump start as its float argument. Unlike the other ways out of
  // these states, the jump does not call kMouthWord.
  jump.attr(0x80, 1.25f);
  jump.run(0x800F7E98);
  EXPECT_EQ(jump.state_changes()[0].state, 365u);
  EXPECT_EQ(jump.state_changes()[0].flags, 0x92u);
  const auto start = jump.f.calls_to(kJumpStart)[0];
  EXPECT_EQ(start.arg(4), 1u);
  EXPECT_EQ(start.farg(1), 1.25);
  EXPECT_TRUE(jump.f.calls_to(kMouthWord).empty());
  Inhale walk;
  walk.plant(0x800F7E78, {kWalkAnim});
  walk.run(0x800F7E78);
  EXPECT_EQ(walk.order(), (std::vector<u32>{kWalkAnim}));
}

TEST_F(Inhale, WaitTakesSwallowThenSpitThenTurnThenJumpThenWalk) {
  struct Case {
    const char* what;
    bool item;
    u32 pressed;
    f32 stick_x, stick_y;
    u32 jump;
    u32 walks;
    u32 ground_state, air_state, flags;
  };
  // The first row presses 0x100 and 0x200 together, so it also proves that swallowing is tried
  // before spitting. Stick limits are strict: -0.6 passes a limit of 0.5 but -0.5 does not, and
  // -0.2 turns against 0.15 while -0.1 is ignored. A zero state means that no change may happen,
  // as for jump and walk in the air.
  const Case cases[] = {
      {"B swallows", false, 0x300, 0.0f, 0.0f, 0, 0, 367, 378, 2},
      {"stick down swallows the item", true, 0, 0.0f, -0.6f, 0, 0, 368, 379, 2},
      {"stick at the threshold", true, 0, 0.0f, -0.5f, 0, 0, 0, 0, 0},
      {"A spits", true, 0x100, 0.0f, 0.0f, 0, 0, 370, 381, 0x12},
      {"the turn", false, 0, -0.2f, 0.0f, 0, 0, 363, 382, 0x92},
      {"inside the dead zone", false, 0, -0.1f, 0.0f, 0, 0, 0, 0, 0},
      {"the jump", false, 0, 0.0f, 0.0f, 2, 0, 364, 0, 0x92},
      {"the walk", false, 0, 0.0f, 0.0f, 0, 1, 0, 0, 0},
  };
  for (const Case& c : cases) {
    for (const bool air : {false, true}) {
      SCOPED_TRACE(c.what);
      SCOPED_TRACE(air);
      Inhale t;
      const u32 iasa = air ? 0x800F844C : 0x800F8060;
      std::vector<u32> calls = {kChangeMotionState, kArm, kFirstFrame, kMouthWord,
                                kChangeMotionState, kArm, kFirstFrame, kMouthWord};
      // Only the ground version asks for a jump or a walk, so only it gets these extra call sites.
      if (!air)
        calls.insert(calls.end(), {kJumpInput, kChangeMotionState, kArm, kFirstFrame, kMouthWord, kWalkCheck,
                                   kWalkEnter, kMouthWord});
      t.plant(iasa, calls, {kArm});
      t.answer(kJumpInput, c.jump);
      t.answer(kWalkCheck, c.walks);
      t.attr(0x78, 0.5f);
      t.attr(0x74, 0.15f);
      t.f.set_u8(kFighter + 0x2320, c.item ? 0x80 : 0);
      // The item and the captured fighter live in different words. Filling just the one that
      // matches the flag at +0x2320 keeps the row from passing through the other branch.
      t.f.set_u32(kFighter + (c.item ? 0x1A60 : 0x1A58), kItem);
      t.f.set_u32(kFighter + 0x668, c.pressed);
      t.set_field(0x620, c.stick_x);
      t.set_field(0x624, c.stick_y);
      t.run(iasa);
      const u32 state = air ? c.air_state : c.ground_state;
      if (state == 0) {
        EXPECT_TRUE(t.state_changes().empty());
        if (!air && c.walks) {
          EXPECT_EQ(t.f.calls_to(kWalkEnter)[0].arg(4), 360u);
          t.expect_in_mouth();
        }
        continue;
      }
      ASSERT_EQ(t.state_changes().size(), 1u);
      EXPECT_EQ(t.state_changes()[0].state, state);
      EXPECT_EQ(t.state_changes()[0].flags, c.flags);
      t.expect_armed();
      t.expect_in_mouth();
      if (c.flags != 0x92) {
        EXPECT_EQ(t.byte(0x2222) & 0x20, 0x20);
      }
      if (c.jump) {
        // The answer of the jump check is stored for the jump states to use later, so the exact
        // value 2 must survive and not merely a true or false.
        EXPECT_EQ(t.word(0x2344), c.jump);
        EXPECT_EQ(t.word(0x2340), 0u);
      }
    }
  }
}

TEST_F(Inhale, WalkKeepsWalkingJumpsOrStops) {
  constexpr u32 kIasa = 0x800F8770;
  // A jump is tried first. If the walk is not over, the common walk code gets kWalkStart as the
  // function to restart the walk with; if it is over, the fighter returns to the wait 359.
  for (const auto& [jump, over, state] : {std::tuple{3u, 0u, 364u}, std::tuple{0u, 0u, 0u}, std::tuple{0u, 1u, 359u}}) {
    Inhale t;
    t.plant(kIasa,
            {kJumpInput, kChangeMotionState, kArm, kFirstFrame, kMouthWord, kWalkOver, kWalkCommon, kChangeMotionState,
             kArm, kFirstFrame, kMouthWord},
            {kArm});
    t.answer(kJumpInput, jump);
    t.answer(kWalkOver, over);
    t.run(kIasa);
    if (state == 0) {
      EXPECT_TRUE(t.state_changes().empty());
      EXPECT_EQ(t.f.calls_to(kWalkCommon)[0].arg(4), kWalkStart);
      continue;
    }
    EXPECT_EQ(t.state_changes()[0].state, state);
    // Jumping and stopping both change the state, so the return address tells which branch ran:
    // index 1 follows the jump check, index 7 the common walk call.
    EXPECT_EQ(t.state_changes()[0].lr, t.site(kIasa, jump ? 1 : 7));
  }
  Inhale hop;
  hop.plant(0x800F8870, {kShortHop});
  hop.run(0x800F8870);
  EXPECT_EQ(hop.order(), (std::vector<u32>{kShortHop}));
}

TEST_F(Inhale, SpitAndSwallowActOnTheEventWithTheObject) {
  // The fighter's.
  for (const auto& [anim, out, air] :
       {std::tuple{0x800F7808u, kSpatOut, false}, std::tuple{0x800F79C0u, kSpatOut, true},
        std::tuple{0x800F7B20u, kSwallowedOut, false}, std::tuple{0x800F7C94u, kSwallowedOut, true}}) {
    SCOPED_TRACE(anim);
    Inhale t;
    const bool swallow = out == kSwallowedOut;
    std::vector<u32> calls = {kMouthWord, kReleaseVictim, out};
    if (swallow)
      calls.insert(calls.end(), {kCopiedKind, kGainCopy});
    else
      calls.push_back(kLastAttacker);
    calls.insert(calls.end(), {kFramesLeft, air ? kFall : kIdle});
    t.plant(anim, calls);
    // One frame remains, so the animation does not end during this half, and the fall or idle
    // callee stays uncalled. The first run has no event and must do nothing but ask for the frames
    // left.
    t.answer(kFramesLeft, 1);
    t.answer(kCopiedKind, 13);
    t.f.set_u32(kFighter + 0x1A58, kVictim);
    t.run(anim);
    EXPECT_EQ(t.order(), (std::vector<u32>{kFramesLeft}));  // no event
    t.f.set_u32(kFighter + 0x2200, 1);
    t.run(anim);
    EXPECT_EQ(t.word(0x2200), 0u);
    t.expect_in_mouth(0, 0);
    EXPECT_EQ(t.f.calls_to(kReleaseVictim)[0].arg(4), kVictim);
    EXPECT_EQ(t.f.calls_to(out)[0].arg(3), kVictim);
    EXPECT_EQ(t.f.calls_to(out)[0].arg(4), kGObj);
    if (swallow) {
      // The kind returned for the victim, 13, is stored in the fighter and passed on as the
      // ability to gain. The spit instead looks up the last attacker, and does so with the
      // victim's fighter data and not with its object.
      EXPECT_EQ(t.word(0x230C), 13u);
      const auto gain = t.f.calls_to(kGainCopy)[0];
      EXPECT_EQ(gain.arg(4), 13u);
      EXPECT_EQ(gain.arg(5), 1u);
    } else {
      EXPECT_EQ(t.f.calls_to(kLastAttacker)[0].arg(3), kVictimFighter);
    }
  }
  // The item's.
  for (const auto& [anim, spit, air] : {std::tuple{0x800F7700u, true, false}, std::tuple{0x800F78B8u, true, true},
                                        std::tuple{0x800F7A70u, false, false}, std::tuple{0x800F7BE4u, false, true}}) {
    SCOPED_TRACE(anim);
    Inhale t;
    std::vector<u32> calls = {kMouthWord};
    if (spit)
      calls.insert(calls.end(), {kBoneIndex, kJointPosition, kStar, kItemLetGo});
    else
      calls.insert(calls.end(), {kSound, kItemLetGo});
    calls.insert(calls.end(), {kFramesLeft, air ? kFall : kIdle});
    t.plant(anim, calls);
    // The bone index selects an entry of the parts table. Index 2 must land on offset 0x20, which
    // means entries of 0x10 bytes, and the joint found there is the one whose position is asked
    // for.
    t.answer(kBoneIndex, 2);
    t.f.set_u32(kParts + 0x20, kJoint3);
    t.stand_in(kStar, [](rt::Cpu& cpu) { cpu.regs.fpr[1] = {1.0 / 3.0, 1.0 / 3.0}; });
    t.attr(0x88, 4.0f);
    t.attr(0x8C, 5.0f);
    t.attr(0x68, 6.0f);
    t.set_field(0x2C, -1.0f);
    t.f.set_u32(kFighter + 0x1A60, kItem);
    t.f.set_u32(kFighter + 0x1A64, 9);
    t.f.set_u32(kFighter + 0x2200, 1);
    t.run(anim);
    EXPECT_EQ(t.order(), calls);
    // The item's words are cleared, yet kItemLetGo must still receive the item. The pointer has to
    // be read before the clear, or a null would be passed on.
    for (const u32 off : {0x1A60u, 0x1A64u, 0x2200u}) EXPECT_EQ(t.word(off), 0u);
    const auto let_go = t.f.calls_to(kItemLetGo)[0];
    EXPECT_EQ(let_go.arg(3), kItem);
    EXPECT_EQ(let_go.arg(4), 0u);
    if (!spit) {
      EXPECT_EQ(let_go.farg(1), 0.0);
      EXPECT_EQ(t.f.calls_to(kSound)[0].arg(4), 0x222F6u);
      continue;
    }
    EXPECT_EQ(t.f.calls_to(kBoneIndex)[0].arg(4), 52u);
    EXPECT_EQ(t.f.calls_to(kJointPosition)[0].arg(3), kJoint3);
    const u32 desc = t.f.calls_to(kStar)[0].arg(4);
    // The joint position is written straight into the descriptor, so the position sits at its
    // start. The x speed at +0x0C follows the facing: -1 * 4 = -4.
    EXPECT_EQ(desc, t.f.calls_to(kJointPosition)[0].arg(5));
    EXPECT_EQ(t.single(desc + 0x0C), -4.0f);
    EXPECT_EQ(t.single(desc + 0x18), 6.0f);
    EXPECT_EQ(t.single(desc + 0x1C), 5.0f);
    // The value that kStar returns must be rounded to single before it reaches kItemLetGo; one
    // third makes the difference visible.
    EXPECT_EQ(let_go.farg(1), f64(f32(1.0 / 3.0)));
  }
}

TEST_F(Inhale, PhysicsAndCollisionCallbacksMakeTheirOneCall) {
  const std::pair<u32, u32> phys[] = {
      {0x800F8890, kGroundPhys}, {0x800F88B0, kAirPhys},    {0x800F88D0, kGroundPhys}, {0x800F88F0, kAirPhys},
      {0x800F8910, kGroundPhys}, {0x800F8930, kAirPhys},    {0x800F8950, kGroundPhys}, {0x800F8970, kGroundPhys},
      {0x800F8990, kAirPhys},    {0x800F89B0, kAirPhys},    {0x800F89D0, kGroundPhys}, {0x800F89F0, kAirPhys},
      {0x800F8A10, kGroundPhys}, {0x800F8A30, kAirPhys},    {0x800F8A50, kGroundPhys}, {0x800F8A70, kGroundPhys},
      {0x800F8A90, kAirPhys},    {0x800F8AB0, kAirPhys},    {0x800F8AD0, kGroundPhys}, {0x800F8AF0, kGroundPhys},
      {0x800F8B10, kAirPhys},    {0x800F8B30, kAirPhys},    {0x800F8B50, kGroundPhys}, {0x800F8B70, kAirPhys},
      {0x800F8B90, kWalkPhys},   {0x800F8BB0, kGroundPhys}, {0x800F8BD0, kJumpPhys},   {0x800F8BF0, kGroundPhys},
  };
  // Many of these callbacks share a callee, so the test also compares the return address, which
  // shows that the call came from the function under test and not from a neighbour.
  for (const auto& [fn, callee] : phys) {
    SCOPED_TRACE(fn);
    Inhale t;
    t.plant(fn, {callee});
    t.run(fn);
    ASSERT_EQ(t.order(), (std::vector<u32>{callee}));
    EXPECT_EQ(t.f.calls()[0].arg(3), kGObj);
    EXPECT_EQ(t.f.calls()[0].lr, t.site(fn, 0));
  }
  const std::tuple<u32, u32, u32> colls[] = {
      {0x800F8C10, kGroundColl, 0x800F6588}, {0x800F8C38, kAirColl, 0x800F6638},
      {0x800F8C60, kGroundColl, 0x800F66E8}, {0x800F8C88, kAirColl, 0x800F6798},
      {0x800F8CB0, kGroundColl, 0x800F6848}, {0x800F8CD8, kAirColl, 0x800F68A8},
      {0x800F8D00, kGroundColl, 0x800F6908}, {0x800F8D28, kGroundColl, 0x800F697C},
      {0x800F8D50, kAirColl, 0x800F69E8},    {0x800F8D78, kAirColl, 0x800F6A5C},
      {0x800F8DA0, kGroundColl, 0x800F6AC8}, {0x800F8DC8, kAirColl, 0x800F6B3C},
      {0x800F8DF0, kGroundColl, 0x800F6BB0}, {0x800F8E18, kAirColl, 0x800F6528},
      {0x800F8E40, kGroundColl, 0x800F6C24}, {0x800F8E68, kGroundColl, 0x800F6C98},
      {0x800F8E90, kAirColl, 0x800F6D0C},    {0x800F8EB8, kAirColl, 0x800F6D80},
      {0x800F8EE0, kGroundColl, 0x800F6DF4}, {0x800F8F08, kGroundColl, 0x800F6E68},
      {0x800F8F30, kAirColl, 0x800F6EDC},    {0x800F8F58, kAirColl, 0x800F6F50},
      {0x800F8F80, kGroundColl, 0x800F6FC4}, {0x800F8FA8, kAirColl, 0x800F702C},
      {0x800F8FD0, kGroundColl, 0x800F6450}, {0x800F8FF8, kGroundColl, 0x800F6450},
      {0x800F9020, kAirColl, 0x800F6528},    {0x800F9048, kGroundColl, 0x800F6450},
  };
  // Ground steps are paired with a switch into the air, air steps with a switch to the ground. The
  // step is replaced and does not call the switch, so only the pairing is checked here; what the
  // switches do is covered above.
  for (const auto& [fn, step, switch_fn] : colls) {
    SCOPED_TRACE(fn);
    Inhale t;
    t.plant(fn, {step});
    t.run(fn);
    ASSERT_EQ(t.order(), (std::vector<u32>{step}));
    EXPECT_EQ(t.f.calls()[0].arg(3), kGObj);
    EXPECT_EQ(t.f.calls()[0].arg(4), switch_fn);
    EXPECT_EQ(t.f.calls()[0].lr, t.site(fn, 0));
  }
}

TEST_F(Inhale, CleanUpHooksAndTheItemLetGo) {
  run(kArm);
  expect_armed();
  struct Case {
    u32 item, kind, copy, state;
    bool lets_go;
    u32 pulling;
  };
  // The item is let go only if there is one and both the kind and the copy are 4. The last
  // argument is 1 in the pull-in states 357 and 375, where the item is still on its way, and 0 in
  // the wait 359.
  const Case cases[] = {{kItem, 4, 4, 357, true, 1}, {kItem, 4, 4, 375, true, 1},  {kItem, 4, 4, 359, true, 0},
                        {0, 4, 4, 357, false, 0},    {kItem, 9, 4, 357, false, 0}, {kItem, 4, 13, 357, false, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.state);
    Inhale t;
    t.plant(kLetItemGo, {kItemLetGo});
    t.f.set_u32(kFighter + 0x1A60, c.item);
    t.f.set_u32(kFighter + 0x1A64, 9);
    t.f.set_u32(kFighter + 0x4, c.kind);
    t.f.set_u32(kFighter + 0x2238, c.copy);
    t.f.set_u32(kFighter + 0x10, c.state);
    t.run(kLetItemGo);
    ASSERT_EQ(t.f.calls_to(kItemLetGo).size(), c.lets_go ? 1u : 0u);
    // The rows that keep the item stop here, so nothing is claimed about its two words in those
    // cases.
    if (!c.lets_go) continue;
    EXPECT_EQ(t.f.calls_to(kItemLetGo)[0].arg(4), c.pulling);
    EXPECT_EQ(t.f.calls_to(kItemLetGo)[0].farg(1), 0.0);
    EXPECT_EQ(t.word(0x1A60), 0u);
    EXPECT_EQ(t.word(0x1A64), 0u);
  }
  // These callbacks have empty bodies but are still addresses that a state can point to, so each
  // must run and return without leaving anything in the log.
  for (const u32 empty : {0x800F72F8u, 0x800F72FCu, 0x800F76F8u, 0x800F76FCu, 0x800F7F20u}) {
    run(empty);
    EXPECT_TRUE(log.empty());
  }
}

}  // namespace
}  // namespace korv::game::ft_puvel_inhale_smoke
