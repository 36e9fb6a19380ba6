// Brisko's up and down specials on the port fixture: every registered
// function reached once with plausible state, its main stores and calls.
// Up: the effect and ball functions, the wall turn, the start, hold and end
// states, the launch entries, motion and collisions, the rebound. Down: the
// start, hold, turn and hit states, the absorb, the physics, the end and the
// ground/air twins.
#include <gtest/gtest.h>

#include <cmath>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "fighter_state_fixture.h"
#include "rt/access.h"

namespace korv::game::ft_brisko_up_down_smoke {
namespace {

using ft_state_test::kChangeMotionState;
using ft_state_test::kFighter;
using ft_state_test::kGObj;

constexpr u32 kAttrs = 0x80630000;
constexpr u32 kParts = 0x80640000;
constexpr u32 kJointBase = 0x80650000;
// Gives each part its own address, 0x100 apart, so an argument shows which part was used: part 24
// is 0x80651800.
constexpr u32 joint(u32 part) { return kJointBase + 0x100 * part; }
constexpr u32 kBall = 0x80660000;

// Callees.
constexpr u32 kJointPos = 0x8000B1CC, kSqrtf = 0x8000D5BC, kAngle = 0x8000D620, kRotateAxis = 0x8000D8F4;
constexpr u32 kMirror = 0x8000DC6C, kSqrtAccurate = 0x8000E19C, kAtan2 = 0x80022C30, kDestroyAll = 0x8005B880;
constexpr u32 kSyncSpawn = 0x8005FDDC, kAsyncSpawn = 0x800676F0, kFirstFrame = 0x8006EBA4;
constexpr u32 kFramesLeft = 0x8006F238, kRotX = 0x8007592C, kRotY = 0x80075AF0, kGetRotZ = 0x80075F48;
constexpr u32 kAbsorbRecord = 0x8007AF10, kAbsorbHit = 0x8007B2C4, kGroundMove = 0x8007CB74;
constexpr u32 kDeaccel = 0x8007CE94, kDeaccelQuickAir = 0x8007CF58, kClampVelX = 0x8007D440;
constexpr u32 kClampDrift = 0x8007D468, kCommonFall = 0x8007D494, kToAir = 0x8007D5D4, kToAirJumps = 0x8007D60C;
constexpr u32 kToGround = 0x8007D7FC, kIdleOrFall = 0x8007D92C, kEffectsOff = 0x8007DB24, kLanded = 0x80081D0C;
constexpr u32 kLedge = 0x80081298, kLedgeCatch = 0x80081370, kGroundLedge = 0x800822A4, kOnGround = 0x80082708;
constexpr u32 kGroundStep = 0x80084F3C, kSound = 0x80088478, kWait = 0x8008A2BC, kSpecialFall = 0x800969D8;
constexpr u32 kDownBound = 0x80097D40, kFall = 0x800CC730, kAbsorbHeal = 0x8011495C, kOnDamage = 0x801148F8;
constexpr u32 kHistory = 0x802AB3F0, kOwner = 0x802AB568, kSpawnBall = 0x802AB58C, kLetGo = 0x802AB9C0;
constexpr u32 kSetHP = 0x80034418, kHealed = 0x80040B8C, kCos = 0x80326240, kSin = 0x803263D4;

// The up special.
constexpr u32 kStopGfx = 0x80117B70, kCollide = 0x80117BBC, kIsHold = 0x80117D9C, kRemove = 0x80117DD4;
constexpr u32 kTakeDamage = 0x80117E60, kCheckOwn = 0x80117F00, kModVel = 0x80117F24;
constexpr u32 kHiStartEnter = 0x80118120, kAirHiStartEnter = 0x80118250, kHiEnter = 0x80118384;
constexpr u32 kAirHiEnter = 0x80118570, kHiStartAnim = 0x801186B0, kHiHoldAnim = 0x801187A4;
constexpr u32 kHiEndAnim = 0x80118900, kHiAnim = 0x8011893C, kAirHiStartAnim = 0x80118A10;
constexpr u32 kAirHiHoldAnim = 0x80118B04, kAirHiEndAnim = 0x80118D60, kAirHiAnim = 0x80118DF8;
constexpr u32 kReboundAnim = 0x80118EF0, kHiStartPhys = 0x80118FA4, kHiHoldPhys = 0x80118FDC;
constexpr u32 kHiEndPhys = 0x80118FFC, kHiPhys = 0x8011901C, kAirHiPhys = 0x80119254, kReboundPhys = 0x80119410;
constexpr u32 kHiColl = 0x801195A4, kAirHiColl = 0x801198DC, kReboundColl = 0x80119D58;
// The addresses are four bytes apart, room for a single PowerPC instruction, so such a callback
// can do nothing but return.
constexpr u32 kHiEmpty[] = {0x80118F80, 0x80118F84, 0x80118F88, 0x80118F8C, 0x80118F90,
                            0x80118F94, 0x80118F98, 0x80118F9C, 0x80118FA0};

// The down special.
constexpr u32 kLwStartEnter = 0x80119E14, kAirLwStartEnter = 0x80119E90, kLwStartAnim = 0x80119F20;
constexpr u32 kAirLwStartAnim = 0x8011A000, kLwHoldAnim = 0x8011A2A8, kAirLwHoldAnim = 0x8011A370;
constexpr u32 kLwHoldEnter = 0x8011A650, kAirLwHoldEnter = 0x8011A6A8, kLwTurnAnim = 0x8011A700;
constexpr u32 kAirLwTurnAnim = 0x8011A810, kGroundOrAir = 0x8011AB10, kLwHitAnim = 0x8011ABF8;
constexpr u32 kAirLwHitAnim = 0x8011ADC8, kDecide = 0x8011B0F8, kLwEndAnim = 0x8011B25C;
constexpr u32 kAirLwEndAnim = 0x8011B2A0, kLwEndEnter = 0x8011B4AC, kAirLwEndEnter = 0x8011B4E4;
constexpr u32 kLwEmpty[] = {0x8011A0E0, 0x8011A0E4, 0x8011A438, 0x8011A43C, 0x8011A920,
                            0x8011A924, 0x8011AEE0, 0x8011AEE4, 0x8011B2E4, 0x8011B2E8};

// Shared ground for both specials: it registers the unit under test and builds the memory that the
// guest code reads through the fighter record.
struct Brisko : ft_state_test::FighterStateFixture {
  explicit Brisko(std::string_view unit) {
    f.register_unit(unit);
    // The guest code follows pointers in the record, so the attributes and the part table must be
    // linked here before a function runs. A table entry is 16 bytes long and its first word is the
    // joint.
    f.set_u32(kFighter + 0x2D4, kAttrs);
    f.set_u32(kFighter + 0x5E8, kParts);
    for (u32 part = 0; part < 32; ++part) f.set_u32(kParts + 16 * part, joint(part));
    // The unit's constant pool.
    f.set_f32(0x804D9734, 0.0f);
    // The guest code loads its constants from these addresses, so they have to be filled in by
    // hand. Pi/2 is there as a single and as a double; the two differ in value, and some checks
    // below depend on that difference.
    f.set_f32(0x804D9740, 1.5707964f);
    f.set_f64(0x804D9748, 6.283185307179586);
    f.set_f64(0x804D9750, 3.141592653589793);
    f.set_f64(0x804D9758, 1.5707963267948966);
    f.set_f32(0x804D9760, 1.0f);
    // This is pi / 180, the step from degrees to radians.
    f.set_f32(0x804D9770, 0.017453292f);
    f.set_f32(0x804D9774, 90.0f);
    f.set_f32(0x804D9778, -1.0f);
    f.set_f32(0x804D977C, 0.75f);
    f.set_f64(0x804D9780, 0.5);
    f.set_f64(0x804D9788, 3.0);
    f.set_f32(0x804D9790, 0.0001f);
    // The maths callees get real results here, in the constructor. Tests that need them name them
    // again in the third argument of plant, which lists the callees that keep their own behaviour.
    // The leading plus turns the lambda into a plain function pointer.
    float_stand_in(
        kAtan2, +[](f64 y, f64 x) { return std::atan2(y, x); });
    float_stand_in(
        kCos, +[](f64 x) { return std::cos(x); });
    float_stand_in(
        kSin, +[](f64 x) { return std::sin(x); });
  }
  // GoogleTest leaves TestBody pure virtual. An empty override makes the fixture a concrete class,
  // so a test can create as many fresh ones as it has cases.
  void TestBody() override {}
  // attr and attr_word write relative to the attribute block, set_word and state relative to the
  // fighter record; mixing them up would seed the wrong structure without an error.
  void attr(u32 offset, f32 v) { f.set_f32(kAttrs + offset, v); }
  void attr_word(u32 offset, u32 v) { f.set_u32(kAttrs + offset, v); }
  void set_word(u32 offset, u32 v) { f.set_u32(kFighter + offset, v); }
  void state(u32 id) { set_word(0x10, id); }
};

struct BriskoUp : Brisko {
  BriskoUp() : Brisko("vantor/ft/kinds/ftBrisko/ftbriskospecialhi") {
    // The first three words are the frame counts that the start entries copy to 0x2344, 0x2348 and
    // 0x234C. Most of the floats are sums of powers of two, so results can be compared exactly.
    attr_word(0x40, 12);
    attr_word(0x44, 30);
    attr_word(0x48, 9);
    attr(0x50, 0.125f);
    attr(0x54, 3.0f);
    attr(0x58, 0.375f);
    attr(0x5C, 0.25f);
    attr(0x60, 20.0f);
    attr(0x64, 10.0f);
    attr(0x6C, 6.0f);
    attr(0x70, 15.0f);
    set_field(0x38, 1.0f);
  }
  // The ball's history answers `pos` for every entry.
  void ball_at(f32 x, f32 y) {
    stand_in(kHistory, [x, y](rt::Cpu& cpu) {
      const u32 to = cpu.regs.gpr[4];
      rt::write32(cpu, to, ft_state_test::bits(x));
      rt::write32(cpu, to + 4, ft_state_test::bits(y));
      rt::write32(cpu, to + 8, 0);
    });
  }
};

struct BriskoDown : Brisko {
  BriskoDown() : Brisko("vantor/ft/kinds/ftBrisko/ftbriskospeciallw") {
    // The fraction in 30.9 is deliberate input: the start entry is expected to store 30, so the
    // conversion to whole frames cuts off and does not round.
    attr(0x74, 30.9f);
    attr(0x78, 4.0f);
    attr(0x7C, 5.0f);
    attr_word(0x84, 20);
    attr(0x88, 2.0f);
    attr(0x8C, 0.0625f);
  }
};

// ---- Up special ----

TEST(BriskoUpSmoke, EffectStopOnlyInsideTheMove) {
  // States 358 and 366 are the two ends of the range and count as inside; 357 and 367 are the
  // first values beyond it. Outside the range even the flag at 0x224C must stay set.
  for (const auto& [id, inside] :
       {std::pair{357u, false}, std::pair{358u, true}, std::pair{366u, true}, std::pair{367u, false}}) {
    SCOPED_TRACE(id);
    BriskoUp t;
    t.plant(kStopGfx, {kDestroyAll});
    t.state(id);
    t.set_word(0x224C, 1);
    t.run(kStopGfx);
    EXPECT_EQ(t.f.calls_to(kDestroyAll).size(), inside ? 1u : 0u);
    EXPECT_EQ(t.word(0x224C), inside ? 0u : 1u);
  }
}

TEST(BriskoUpSmoke, BallContactPhases) {
  // The phase at 0x2340 runs 1, 0, 2 and not in numeric order: 1 waits for the ball to leave the
  // box, 0 is ready for contact, 2 is done.
  struct Case {
    u32 ball, phase;
    f32 x, y;
    u32 result, phase_after;
  };
  // Brisko at (0, 0), scale 1: the box is |dx| < 8.33, |dy - 5| < 12.33.
  const std::vector<Case> cases = {
      {0, 0, 0.0f, 5.0f, 0, 0},       // no ball
      {kBall, 1, 0.0f, 5.0f, 0, 1},   // waiting, still inside
      {kBall, 1, 20.0f, 5.0f, 0, 0},  // waiting, outside: ready
      {kBall, 0, 1.0f, 10.0f, 1, 2},  // ready, inside: contact
      {kBall, 0, 8.5f, 5.0f, 0, 0},   // ready, beside the box
      {kBall, 2, 0.0f, 5.0f, 0, 2},   // done
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.phase);
    BriskoUp t;
    // The function has four places that call kHistory, and plant wants one entry for each. The
    // contact path goes through only three of them.
    t.plant(kCollide, {kHistory, kHistory, kHistory, kHistory});
    t.ball_at(c.x, c.y);
    t.set_word(0x2244, c.ball);
    t.set_word(0x2340, c.phase);
    t.run(kCollide);
    EXPECT_EQ(t.f.cpu().regs.gpr[3], c.result);
    EXPECT_EQ(t.word(0x2340), c.phase_after);
    if (c.result == 1) {
      const auto calls = t.f.calls_to(kHistory);
      ASSERT_EQ(calls.size(), 3u);
      // On contact two points are kept in the record, at 0x2350 and at 0x235C, the second one
      // asked for with entry number 1. The launch functions later take their direction from the
      // point at 0x2350.
      EXPECT_EQ(calls[1].arg(4), kFighter + 0x2350);
      EXPECT_EQ(calls[2].arg(4), kFighter + 0x235C);
      EXPECT_EQ(calls[2].arg(5), 1u);
      // 0x2354 is the y of the stored point. The ball stood at (1, 10), within 8.33 sideways and 5
      // away from the box's middle height, so the 10 must arrive here.
      EXPECT_EQ(t.field(0x2354), 10.0f);
    }
  }
}

TEST(BriskoUpSmoke, BallOwnershipFunctions) {
  // The hold states are 359 on the ground and 363 in the air; the launch state 361 must answer 0.
  for (const auto& [id, hold] : {std::pair{359u, 1u}, std::pair{363u, 1u}, std::pair{361u, 0u}}) {
    BriskoUp t;
    t.state(id);
    t.run(kIsHold);
    EXPECT_EQ(t.f.cpu().regs.gpr[3], hold);
  }
  for (const u32 fn : {kRemove, kTakeDamage}) {
    SCOPED_TRACE(fn);
    BriskoUp t;
    t.plant(fn, {kLetGo, kDestroyAll, kRotX});
    t.state(363);
    t.set_word(0x2244, kBall);
    t.set_word(0x21DC, kOnDamage);
    t.set_word(0x21E4, kOnDamage);
    t.set_field(0x8C, 1.0f);
    t.run(fn);
    EXPECT_EQ(t.word(0x2244), 0u);
    // Both functions forget the ball, stop the effect and clear the callbacks. Only the damage one
    // also calls kLetGo.
    EXPECT_EQ(t.f.calls_to(kLetGo).size(), fn == kTakeDamage ? 1u : 0u);
    EXPECT_EQ(t.f.calls_to(kDestroyAll).size(), 1u);
    EXPECT_EQ(t.word(0x21DC), 0u);
    EXPECT_EQ(t.word(0x21E4), 0u);
    EXPECT_EQ(t.f.calls_to(kRotX).at(0).farg(1), 0.0);
  }
  // The ball word is cleared only if the ball passed in is the one held. A different address, here
  // 4 higher, must leave it alone.
  for (const auto& [ball, after] : {std::pair{kBall, 0u}, std::pair{kBall + 4, kBall}}) {
    BriskoUp t;
    t.set_word(0x2244, kBall);
    // The ball is the second argument, so it is put into r4 by hand before the run.
    t.f.cpu().regs.gpr[4] = ball;
    t.run(kCheckOwn);
    EXPECT_EQ(t.word(0x2244), after);
  }
}

TEST(BriskoUpSmoke, WallTurnRotatesTheVelocityAlongTheWall) {
  BriskoUp t;
  // kAtan2 appears three times because the list follows the call sites. It must give true angles
  // here, while kRotateAxis is only recorded and leaves the velocity unturned.
  t.plant(kModVel, {kAtan2, kAtan2, kRotateAxis, kAtan2}, {kAtan2});
  t.set_field(0x2368, -7.0f);  // brought into range first
  t.set_word(0x824, 0x1);      // a left wall
  t.set_field(0x858, 1.0f);    // its normal points right
  t.set_field(0x85C, 0.0f);
  t.set_field(0x80, -2.0f);
  t.set_field(0x84, 1.0f);
  t.f.cpu().regs.gpr[4] = kFighter + 0x6F0;
  t.run(kModVel);
  const auto rotate = t.f.calls_to(kRotateAxis).at(0);
  EXPECT_EQ(rotate.arg(3), kFighter + 0x80);
  // The axis is passed by pointer, so its three floats are read back from guest memory. It must be
  // the z axis, as the turn happens in the screen plane.
  const u32 axis = rotate.arg(4);
  EXPECT_EQ(t.single(axis), 0.0f);
  EXPECT_EQ(t.single(axis + 4), 0.0f);
  EXPECT_EQ(t.single(axis + 8), 1.0f);
  // -7 + 2 pi twice in range; the wall's angle 0, the launch turned a half turn is
  // past it, so the new direction is a quarter turn below the wall's.
  const f32 in_range = f32(f64(f32(f64(-7.0f) + 6.283185307179586)) + 6.283185307179586);
  EXPECT_EQ(rotate.farg(1), f64(f32(f64(f32(-1.5707963267948966)) - f64(in_range))));
  // The direction is stored again from the velocity. As the recorded rotation changed nothing,
  // that is still (-2, 1), an angle of about 2.678.
  EXPECT_EQ(t.field(0x2368), f32(std::atan2(1.0, -2.0)));
}

TEST(BriskoUpSmoke, StartEntriesSetTheStateVariables) {
  // Both entries set the same variables. They differ in the state, 358 or 362, and in the vertical
  // speed, which only the air entry sets to 0.
  for (const auto& [entry, id] : {std::pair{kHiStartEnter, 358u}, std::pair{kAirHiStartEnter, 362u}}) {
    SCOPED_TRACE(id);
    BriskoUp t;
    t.plant(entry, {kChangeMotionState, kRotX, kFirstFrame});
    t.set_field(0x2C, -1.0f);
    t.set_field(0x80, 2.0f);
    t.set_field(0x84, 2.0f);
    t.set_word(0x2200, 7);
    t.set_word(0x21DC, kOnDamage);
    t.run(entry);
    EXPECT_EQ(t.state_changes().at(0).state, id);
    EXPECT_EQ(t.word(0x2200), 0u);
    // The contact phase starts at 1, so a ball that is already inside the box has to leave it
    // before it can launch him.
    EXPECT_EQ(t.word(0x2340), 1u);
    // These are the 12, 30 and 9 from the fixture's attributes, copied afresh at each start
    // because the later states count them down.
    EXPECT_EQ(t.word(0x2344), 12u);
    EXPECT_EQ(t.word(0x2348), 30u);
    EXPECT_EQ(t.word(0x234C), 9u);
    EXPECT_EQ(t.word(0x2368), 0x40490FDBu);  // facing left: pi
    EXPECT_EQ(t.field(0x2370), 1.0f);
    EXPECT_EQ(t.word(0x21DC), 0u);
    EXPECT_EQ(t.field(0x84), id == 362 ? 0.0f : 2.0f);
    EXPECT_EQ(t.field(0x80), 2.0f);
    EXPECT_EQ(t.f.calls_to(kFirstFrame).size(), 1u);
  }
}

TEST(BriskoUpSmoke, StartAnimationSummonsTheBallOnce) {
  // The ground round starts without a ball and must summon one; the air round already holds one
  // and must not. kFramesLeft has no answer set and reads as 0, which counts as a finished
  // animation.
  for (const auto& [anim, hold, held] :
       {std::tuple{kHiStartAnim, 359u, 0u}, std::tuple{kAirHiStartAnim, 363u, kBall}}) {
    SCOPED_TRACE(hold);
    BriskoUp t;
    t.plant(anim, {kFramesLeft, kChangeMotionState, kJointPos, kSpawnBall, kStopGfx, kSyncSpawn});
    // The returned address differs from kBall, so the check on 0x2244 proves that the stored ball
    // is the call's result.
    t.answer(kSpawnBall, kBall + 0x10);
    t.set_word(0x2244, held);
    t.set_word(0x168, 0x00000102);
    t.run(anim);
    EXPECT_EQ(t.state_changes().at(0).state, hold);
    EXPECT_EQ(t.f.calls_to(kSpawnBall).size(), held == 0 ? 1u : 0u);
    if (held == 0) {
      EXPECT_EQ(t.f.calls_to(kJointPos).at(0).arg(3), joint(24));
      EXPECT_EQ(t.word(0x2244), kBall + 0x10);
      // The two damage callbacks are installed together with the ball; the removal functions clear
      // them again with it.
      EXPECT_EQ(t.word(0x21E4), kOnDamage);
      EXPECT_EQ(t.word(0x21DC), kOnDamage);
    }
    // Only the low byte of the word at 0x168 is kept: 0x102 gives 0x02.
    EXPECT_EQ(t.byte(0x1968), 0x02);
    const auto spawn = t.f.calls_to(kSyncSpawn).at(0);
    EXPECT_EQ(spawn.arg(3), 1262u);
    EXPECT_EQ(spawn.arg(5), joint(4));
    // This flag marks a running effect. kStopGfx looks after it and clears it when it destroys the
    // effect.
    EXPECT_EQ(t.word(0x224C), 1u);
  }
}

TEST(BriskoUpSmoke, HoldTimersContactAndEnd) {
  struct Case {
    u32 anim, ball, owner, contact, min_hold, gone;
    std::vector<u32> after;
    u32 end_state;
  };
  // A contact launches at once, whatever the timers say. A ball owned by another GObj ends the
  // hold at once too, with five frames still on the timer. Without a ball the ground hold waits
  // for the first timer: 1 counts down to 0 and ends, 3 goes to 2 and stays. In the last row the
  // first timer is already 0 and a second timer of 1 still ends the move in the same run.
  const std::vector<Case> cases = {
      {kHiHoldAnim, kBall, kGObj, 1, 5, 5, {kOwner, kCollide, kHiEnter}, 0},
      {kHiHoldAnim, kBall, kGObj + 8, 0, 5, 5, {kOwner, kChangeMotionState, kDestroyAll}, 360},
      {kHiHoldAnim, 0, 0, 0, 1, 0, {kChangeMotionState, kDestroyAll}, 360},
      {kHiHoldAnim, 0, 0, 0, 3, 0, {}, 0},
      {kAirHiHoldAnim, 0, 0, 0, 0, 1, {kChangeMotionState, kDestroyAll}, 364},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.end_state);
    BriskoUp t;
    // The ground hold launches by calling kHiEnter. The air hold carries the launch in its own
    // body, so its list holds the launch's calls as well, with kAtan2 and kChangeMotionState
    // twice.
    if (c.anim == kHiHoldAnim)
      t.plant(c.anim, {kOwner, kCollide, kHiEnter, kChangeMotionState, kDestroyAll});
    else
      t.plant(
          c.anim,
          {kOwner, kCollide, kAtan2, kCos, kSin, kChangeMotionState, kAtan2, kRotX, kChangeMotionState, kDestroyAll},
          {kAtan2, kCos, kSin});
    t.answer(kOwner, c.owner);
    t.answer(kCollide, c.contact);
    t.state(c.anim == kHiHoldAnim ? 359 : 363);
    t.set_word(0x2244, c.ball);
    t.set_word(0x2344, c.min_hold);
    t.set_word(0x2348, c.gone);
    t.run(c.anim);
    EXPECT_EQ(t.order(), c.after);
    // The first timer goes down by one in each of these rows, even when the hold ends or launches,
    // but it stops at 0.
    EXPECT_EQ(t.word(0x2344), c.min_hold - (c.min_hold > 0 ? 1 : 0));
    if (c.end_state != 0) {
      EXPECT_EQ(t.state_changes().at(0).state, c.end_state);
    }
    if (c.owner == kGObj + 8) {
      // The ball of another owner is dropped by clearing the word; kLetGo is not in the expected
      // calls.
      EXPECT_EQ(t.word(0x2244), 0u);
    }
  }
  // The air hold launches in place.
  BriskoUp a;
  a.plant(kAirHiHoldAnim,
          {kOwner, kCollide, kAtan2, kCos, kSin, kChangeMotionState, kAtan2, kRotX, kChangeMotionState, kDestroyAll},
          {kAtan2, kCos, kSin});
  a.answer(kOwner, kGObj);
  a.answer(kCollide, 1);
  a.set_word(0x2244, kBall);
  // The centre is at (0, 5), so the contact lies at (3, 0) from it. The launch goes the opposite
  // way: speed 3 to the left, and he turns to face that way.
  a.set_field(0x2350, 3.0f);  // contact to the right and level with the centre
  a.set_field(0x2354, 5.0f);
  a.run(kAirHiHoldAnim);
  EXPECT_EQ(a.state_changes().at(0).state, 365u);
  EXPECT_EQ(a.field(0x2C), -1.0f);
  EXPECT_EQ(a.field(0x2370), 1.0f);
  // A tolerance is needed because the sine and cosine of a rounded angle do not give exactly -3.
  EXPECT_NEAR(a.field(0x80), -3.0f, 1e-6f);
  EXPECT_EQ(a.field(0x236C), 0.375f);
}

TEST(BriskoUpSmoke, EndAnimationsAndStatePhysics) {
  BriskoUp t;
  t.plant(kHiEndAnim, {kFramesLeft, kWait});
  t.run(kHiEndAnim);
  EXPECT_EQ(t.f.calls_to(kWait).size(), 1u);

  // The landing lag chooses between the two falls. Minus zero equals zero as a float, so it must
  // take the plain fall; a test of the raw bits would see 0x80000000 and take the special one.
  for (const auto& [lag, fall] : {std::pair{15.0f, false}, std::pair{-0.0f, true}}) {
    BriskoUp e;
    e.plant(kAirHiEndAnim, {kFramesLeft, kToAirJumps, kFall, kSpecialFall});
    e.attr(0x70, lag);
    e.set_word(0x168, 2);
    e.run(kAirHiEndAnim);
    EXPECT_EQ(e.byte(0x1968), 2);
    EXPECT_EQ(e.f.calls_to(kFall).size(), fall ? 1u : 0u);
    if (!fall) {
      const auto sf = e.f.calls_to(kSpecialFall).at(0);
      EXPECT_EQ(sf.arg(4), 1u);
      EXPECT_EQ(sf.arg(5), 0u);
      EXPECT_EQ(sf.arg(6), 1u);
      // The lag of 15 and the limit of 6 come from the attributes at 0x70 and 0x6C and are handed
      // over unchanged.
      EXPECT_EQ(sf.farg(1), 1.0);
      EXPECT_EQ(sf.farg(2), 15.0);
      EXPECT_EQ(sf.farg(3), 6.0);
    }
  }

  BriskoUp p;
  p.plant(kHiStartPhys, {kGroundStep});
  p.set_word(0x234C, 2);
  p.run(kHiStartPhys);
  EXPECT_EQ(p.word(0x234C), 1u);
  // These two reuse the fixture of the start physics, so the count of ground steps after the loop
  // is three, one per function.
  for (const u32 phys : {kHiHoldPhys, kHiEndPhys}) {
    p.plant(phys, {kGroundStep});
    p.run(phys);
  }
  EXPECT_EQ(p.f.calls_to(kGroundStep).size(), 3u);

  for (const u32 phys : {0x80119134u, 0x80119194u, 0x801191F4u}) {
    // While the delay is nonzero the fall is held back; at 0 it is applied with the 0.125 from the
    // attributes. The sideways slowdown is applied in both rounds, with the value at 0x180.
    for (const u32 delay : {0u, 3u}) {
      BriskoUp a;
      a.plant(phys, {kCommonFall, kDeaccel});
      a.set_word(0x234C, delay);
      a.set_field(0x180, 0.5f);
      a.run(phys);
      EXPECT_EQ(a.f.calls_to(kCommonFall).size(), delay == 0 ? 1u : 0u);
      if (delay == 0) {
        EXPECT_EQ(a.f.calls_to(kCommonFall)[0].farg(1), 0.125);
      }
      EXPECT_EQ(a.f.calls_to(kDeaccel).at(0).farg(1), 0.5);
    }
  }
  // There is nothing to check beyond the run itself: the callbacks have no planted calls and must
  // reach their return.
  for (const u32 iasa : kHiEmpty) t.run(iasa);
}

TEST(BriskoUpSmoke, GroundAndAirTwinsKeepTheFrame) {
  // Leaving the ground moves each state four up, 358 to 362 and so on. kOnGround has no answer set
  // and reads as 0, which means the floor is gone.
  for (const auto& [coll, twin] :
       {std::pair{0x80119460u, 362u}, std::pair{0x801194CCu, 363u}, std::pair{0x80119538u, 364u}}) {
    BriskoUp t;
    t.plant(coll, {kOnGround, kToAirJumps, kChangeMotionState});
    t.set_field(0x894, 6.5f);
    t.run(coll);
    EXPECT_EQ(t.state_changes().at(0).state, twin);
    EXPECT_EQ(t.state_changes()[0].flags, 0x0C4C5080u);
    // The twin goes on from the frame held in 0x894, so the animation does not jump back to its
    // start when the ground is lost.
    EXPECT_EQ(t.state_changes()[0].frame, 6.5);
    EXPECT_EQ(t.f.calls_to(kToAirJumps).at(0).arg(3), kFighter);
  }
  for (const auto& [coll, twin] :
       {std::pair{0x80119798u, 358u}, std::pair{0x80119804u, 359u}, std::pair{0x80119870u, 360u}}) {
    BriskoUp t;
    t.plant(coll, {kLanded, kToGround, kChangeMotionState});
    // Landing is any nonzero answer; 2 would fail a comparison with 1.
    t.answer(kLanded, 2);
    t.run(coll);
    EXPECT_EQ(t.state_changes().at(0).state, twin);
  }
}

TEST(BriskoUpSmoke, GroundLaunchEntryChoosesItsPath) {
  struct Case {
    u32 floor_flags;
    f64 angle;
    std::vector<u32> calls;
  };
  // The angle lies between the floor's normal and the launch direction. The floor flag 0x100 gives
  // an air launch before the angle is even asked for. An angle of 1.0 points away from the floor
  // and goes to the air, 3.0 points almost straight into it and crashes, and 1.6, just past a
  // right angle of 1.5708, runs along the ground in state 361.
  const std::vector<Case> cases = {
      {0x100, 0.0, {kToAirJumps, kAirHiEnter}},
      {0, 1.0, {kAngle, kToAirJumps, kAirHiEnter}},
      {0, 3.0, {kAngle, kDestroyAll, kRotX, kDownBound}},
      {0, 1.6, {kAngle, kAtan2, kChangeMotionState, kAtan2, kRotX}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.angle);
    BriskoUp t;
    // kAirHiEnter is a guest function of its own but is only recorded here, so the order stops at
    // that call. Its real work is run separately after the loop.
    t.plant(
        kHiEnter,
        {kAngle, kDestroyAll, kRotX, kDownBound, kAtan2, kChangeMotionState, kAtan2, kRotX, kToAirJumps, kAirHiEnter},
        {kAtan2});
    const f64 angle = c.angle;
    // A float result comes back in f1; both halves of the register pair are set to the angle.
    t.stand_in(kAngle, [angle](rt::Cpu& cpu) { cpu.regs.fpr[1] = {angle, angle}; });
    t.state(359);
    t.set_word(0x840, c.floor_flags);
    // The contact lies to the left of the centre, so the launch goes right and the ground speed at
    // 0xEC comes out as plus 3.
    t.set_field(0x2350, -2.0f);
    t.set_word(0x168, 3);
    t.run(kHiEnter);
    EXPECT_EQ(t.order(), c.calls);
    if (c.angle == 1.6) {
      EXPECT_EQ(t.state_changes().at(0).state, 361u);
      EXPECT_EQ(t.field(0xEC), 3.0f);
      EXPECT_EQ(t.field(0x236C), 0.375f);
      EXPECT_EQ(t.byte(0x1968), 3);
      EXPECT_EQ(t.f.calls_to(kAngle).at(0).arg(3), kFighter + 0x844);
    }
  }
  BriskoUp a;
  a.plant(kAirHiEnter, {kAtan2, kCos, kSin, kChangeMotionState, kAtan2, kRotX}, {kAtan2, kCos, kSin});
  a.set_field(0x2350, 0.0f);
  // The contact at (0, 0) is five below the centre at (0, 5). The launch goes away from it, so the
  // whole speed of 3 is vertical and the facing stays 1.
  a.set_field(0x2354, 0.0f);  // straight below the centre: up
  a.run(kAirHiEnter);
  EXPECT_EQ(a.state_changes().at(0).state, 365u);
  EXPECT_NEAR(a.field(0x84), 3.0f, 1e-6f);
  EXPECT_EQ(a.field(0x2C), 1.0f);
}

TEST(BriskoUpSmoke, LaunchAnimationsStartTheEffectOnce) {
  // The counter at 0x2380 guards the effect: at 0 it is spawned and the counter becomes 1, while
  // at 4 the counter only moves on to 5.
  for (const auto& [anim, frame] : {std::pair{kHiAnim, 0u}, std::pair{kAirHiAnim, 4u}}) {
    BriskoUp t;
    if (anim == kHiAnim)
      t.plant(anim, {kStopGfx, kSyncSpawn, kFramesLeft, kChangeMotionState, kDestroyAll});
    else
      t.plant(anim, {kStopGfx, kSyncSpawn, kFramesLeft, kToAirJumps, kFall, kSpecialFall});
    t.state(anim == kHiAnim ? 361 : 365);
    t.set_word(0x2380, frame);
    t.set_field(0x2384, 2.0f);
    t.run(anim);
    EXPECT_EQ(t.word(0x2380), frame + 1);
    EXPECT_EQ(t.f.calls_to(kSyncSpawn).size(), frame == 0 ? 1u : 0u);
    if (frame == 0) {
      EXPECT_EQ(t.f.calls_to(kSyncSpawn)[0].arg(3), 1263u);
    }
    if (anim == kHiAnim) {
      EXPECT_EQ(t.state_changes().at(0).state, 360u);
    } else {
      // When the air launch ends, the vertical speed is replaced by minus the value at 0x2384,
      // here 2 to -2, and the nonzero lag leads to the special fall.
      EXPECT_EQ(t.field(0x84), -2.0f);
      EXPECT_EQ(t.f.calls_to(kSpecialFall).size(), 1u);
    }
  }
}

TEST(BriskoUpSmoke, LaunchPhysicsSlowsAndLeans) {
  BriskoUp g;
  g.plant(kHiPhys, {kGroundMove, kAtan2, kRotX}, {kAtan2});
  g.set_field(0xEC, 2.0f);
  g.set_field(0x80, 2.0f);
  g.set_field(0x84, 0.5f);
  g.run(kHiPhys);
  // The ground speed loses the 0.25 from the attributes per frame: 2 becomes 1.75.
  EXPECT_EQ(g.field(0xEC), 1.75f);
  // The velocity is copied to 0x2374 and 0x2378. The air collision test below seeds this pair as
  // the speed that a rebound starts from.
  EXPECT_EQ(g.field(0x2374), 2.0f);
  EXPECT_EQ(g.field(0x2378), 0.5f);
  EXPECT_EQ(g.f.calls_to(kGroundMove).at(0).arg(3), kGObj);
  // The lean is the velocity's angle minus a quarter turn: 1.3258 - 1.5708 is about -0.245. The
  // rounding to single between the two steps is part of the expected value.
  EXPECT_EQ(g.f.calls_to(kRotX).at(0).farg(1), f64(f32(f64(f32(std::atan2(2.0, 0.5))) - 1.57079637f)));

  BriskoUp a;
  // kSqrtf stands at two places in the code, but only one of them is reached in a run, as the
  // count below shows.
  a.plant(kAirHiPhys, {kSqrtf, kSqrtf, kCos, kSin, kAtan2, kRotX}, {kAtan2, kCos, kSin});
  a.float_stand_in(
      kSqrtf, +[](f64 x) { return std::sqrt(x); });
  a.set_field(0x80, 3.0f);
  a.set_field(0x84, 4.0f);
  // The stored direction decides, and not the one the velocity has: (3, 4) has length 5, and the
  // slowed 4.75 is laid along angle 0, which leaves nothing vertical.
  a.set_field(0x2368, 0.0f);
  a.set_word(0x2200, 1);
  a.set_field(0x2384, -2.9375f);
  a.set_field(0xB4, 10.0f);
  a.run(kAirHiPhys);
  EXPECT_EQ(a.f.calls_to(kSqrtf).size(), 1u);
  EXPECT_EQ(a.field(0x80), 4.75f);  // 5 - 0.25 along angle 0
  EXPECT_EQ(a.field(0x2374), 4.75f);
  EXPECT_EQ(a.field(0x2384), -3.0f);  // held at minus the launch speed
  // The position moves by the limited value: 10 - 3 = 7.
  EXPECT_EQ(a.field(0xB4), 7.0f);
}

TEST(BriskoUpSmoke, GroundLaunchCollision) {
  struct Case {
    u32 grounded, contacts;
    std::vector<u32> calls;
    u32 state;
  };
  // With the floor under him, contact 0x2000 is a crash, and no contact only refreshes the
  // direction. With the floor gone, contact 0x40 ends the move in state 364, while 0x2000 does not
  // stop it and he flies on in state 365.
  const std::vector<Case> cases = {
      {1, 0x2000, {kOnGround, kDestroyAll, kRotX, kDownBound}, 0},
      {1, 0, {kOnGround, kAtan2}, 0},
      {0, 0x40, {kOnGround, kToAirJumps, kRotX, kChangeMotionState}, 364},
      {0, 0x2000, {kOnGround, kToAirJumps, kChangeMotionState}, 365},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.contacts);
    BriskoUp t;
    t.plant(kHiColl,
            {kOnGround, kDestroyAll, kRotX, kDownBound, kAtan2, kToAirJumps, kRotX, kChangeMotionState, kToAirJumps,
             kChangeMotionState},
            {kAtan2});
    t.answer(kOnGround, c.grounded);
    t.state(361);
    t.set_word(0x824, c.contacts);
    t.set_field(0x848, 1.0f);
    t.set_field(0xEC, 2.0f);
    t.run(kHiColl);
    EXPECT_EQ(t.order(), c.calls);
    if (c.state != 0) {
      EXPECT_EQ(t.state_changes().at(0).state, c.state);
    }
    if (c.state == 364) {
      // Going into the air end state reloads the first timer from the attribute that holds 12.
      EXPECT_EQ(t.word(0x2344), 12u);
      EXPECT_EQ(t.state_changes()[0].flags, 0x0C4C5080u);
    }
    if (c.state == 365) {
      EXPECT_EQ(t.state_changes()[0].flags, 0x0C4C508Au);
    }
    if (c.grounded == 1 && c.contacts == 0) {
      // A flat floor gives a direction of almost zero: the single pi/2 is slightly larger than the
      // double one, and about 4.4e-8 is left over. Expecting a plain 0 would fail.
      EXPECT_EQ(t.field(0x2368), f32(f64(f32(1.5707963267948966)) - 1.5707963267948966));
    }  // flat floor, facing right
    if (c.contacts == 0x2000 && c.grounded == 1) {
      // A crash stops the ground speed before the fall to the floor begins.
      EXPECT_EQ(t.field(0xEC), 0.0f);
    }
  }
}

TEST(BriskoUpSmoke, AirLaunchCollisionOutcomes) {
  struct Case {
    u32 landed, ledge, contacts;
    f64 angle;
    std::vector<u32> calls;
    u32 state;
  };
  // Landing is asked first, then the ledge, then ceiling and walls. In each case a wide angle of
  // 3.0 means a head-on hit, a crash or a rebound, and 0.5 a glancing one, which goes on along the
  // floor or the wall. No contact at all leaves only the two questions.
  const std::vector<Case> cases = {
      {1, 0, 0, 3.0, {kGroundLedge, kAngle, kDestroyAll, kRotX, kDownBound}, 0},
      {1, 0, 0, 0.5, {kGroundLedge, kAngle, kToGround, kChangeMotionState}, 361},
      {0, 1, 0, 0.0, {kGroundLedge, kLedge, kLedgeCatch}, 0},
      {0,
       0,
       0x2000,
       3.0,
       {kGroundLedge, kLedge, kAngle, kMirror, kSqrtAccurate, kClampVelX, kStopGfx, kChangeMotionState, kFirstFrame,
        kAtan2, kSyncSpawn},
       366},
      {0, 0, 0x1, 0.5, {kGroundLedge, kLedge, kAngle, kModVel}, 0},
      {0, 0, 0, 0.0, {kGroundLedge, kLedge}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.contacts);
    BriskoUp t;
    // Every call of the guest code in its order: the blocks begin after them.
    const std::vector<u32> rebound = {kMirror,     kSqrtAccurate, kClampVelX, kStopGfx, kChangeMotionState,
                                      kFirstFrame, kAtan2,        kSyncSpawn};
    std::vector<u32> calls = {kGroundLedge,       kAngle, kDestroyAll, kRotX, kDownBound, kToGround,
                              kChangeMotionState, kLedge, kLedgeCatch};
    // The code repeats the angle question and the rebound block three times, and the second and
    // third time the glancing call to kModVel follows. With the nine calls before them the list
    // has 38 entries.
    for (const u32 wall : {0u, 1u, 2u}) {
      calls.push_back(kAngle);
      calls.insert(calls.end(), rebound.begin(), rebound.end());
      if (wall != 0) calls.push_back(kModVel);
    }
    t.plant(kAirHiColl, calls, {kAtan2});
    t.answer(kGroundLedge, c.landed);
    t.answer(kLedge, c.ledge);
    const f64 angle = c.angle;
    t.stand_in(kAngle, [angle](rt::Cpu& cpu) { cpu.regs.fpr[1] = {angle, angle}; });
    t.state(365);
    t.set_word(0x824, c.contacts);
    t.set_field(0x2374, -4.0f);
    t.set_field(0x2378, 1.0f);
    t.set_field(0x880, 0.0f);
    t.set_field(0x884, -1.0f);
    t.run(kAirHiColl);
    EXPECT_EQ(t.order(), c.calls);
    EXPECT_EQ(t.f.calls_to(kGroundLedge).at(0).arg(4), 1u);
    if (c.state != 0) {
      EXPECT_EQ(t.state_changes().at(0).state, c.state);
    }
    if (c.state == 366) {
      // The saved speed of -4 times 0.75 is -3. kMirror is only recorded, so the sign does not
      // change here.
      EXPECT_EQ(t.field(0x80), -3.0f);  // damped by 0.75
      EXPECT_EQ(t.field(0x2C), -1.0f);
      const auto spawn = t.f.calls_to(kSyncSpawn).at(0);
      EXPECT_EQ(spawn.arg(3), 1030u);
      EXPECT_EQ(spawn.arg(5), kFighter + 0xB0);
      EXPECT_FALSE(spawn.float_args());
    }
    if (c.contacts == 0x1) {
      EXPECT_EQ(t.f.calls_to(kModVel).at(0).arg(4), kFighter + 0x6F0);
    }
  }
}

TEST(BriskoUpSmoke, ReboundState) {
  BriskoUp t;
  t.plant(kReboundAnim, {kFramesLeft, kToAirJumps, kFall, kSpecialFall});
  // With no lag the rebound ends in the plain fall, the same choice as at the end of the air
  // launch.
  t.attr(0x70, 0.0f);
  t.run(kReboundAnim);
  EXPECT_EQ(t.f.calls_to(kFall).size(), 1u);

  BriskoUp p;
  p.plant(kReboundPhys, {kCommonFall, kDeaccel});
  p.set_field(0x16C, 0.2f);
  p.set_field(0x170, 2.5f);
  p.run(kReboundPhys);
  // The rebound falls with the values at 0x16C and 0x170 of the record and not with the special's
  // own. 0.2 has no exact single form, so the expected number is widened from the single as well.
  EXPECT_EQ(p.f.calls_to(kCommonFall).at(0).farg(1), f64(0.2f));
  EXPECT_EQ(p.f.calls_to(kCommonFall)[0].farg(2), 2.5);

  for (const u32 landed : {1u, 0u}) {
    BriskoUp c;
    c.plant(kReboundColl, {kGroundLedge, kDestroyAll, kRotX, kDownBound, kLedge, kLedgeCatch});
    c.answer(kGroundLedge, landed);
    // The ledge answers yes in both rounds, so the landed round shows that the floor is handled
    // first: one crash and no ledge catch. The landed value itself serves as the expected count.
    c.answer(kLedge, 1);
    c.state(366);
    c.set_field(0x80, 1.0f);
    c.run(kReboundColl);
    EXPECT_EQ(c.f.calls_to(kDownBound).size(), landed);
    EXPECT_EQ(c.f.calls_to(kLedgeCatch).size(), 1 - landed);
    if (landed == 1) {
      EXPECT_EQ(c.field(0x80), 0.0f);
    }
  }
}

// ---- Down special ----

TEST(BriskoDownSmoke, StartEntriesAndAnimations) {
  // Both entries set the same counters. Only the air one touches the speed: 3 is divided by the 2
  // in the attributes and gives 1.5, and the vertical part becomes 0.
  for (const auto& [entry, id] : {std::pair{kLwStartEnter, 367u}, std::pair{kAirLwStartEnter, 372u}}) {
    BriskoDown t;
    t.plant(entry, {kChangeMotionState, kFirstFrame});
    t.set_word(0x2348, 1);
    t.set_word(0x2350, 9);
    t.set_field(0x80, 3.0f);
    t.set_field(0x84, 1.0f);
    t.run(entry);
    EXPECT_EQ(t.state_changes().at(0).state, id);
    EXPECT_EQ(t.word(0x2340), 30u);
    EXPECT_EQ(t.word(0x2348), 0u);
    EXPECT_EQ(t.word(0x234C), 20u);
    EXPECT_EQ(t.word(0x2350), 0u);
    EXPECT_EQ(t.field(0x80), id == 372 ? 1.5f : 3.0f);
    EXPECT_EQ(t.field(0x84), id == 372 ? 0.0f : 1.0f);
  }
  for (const auto& [anim, air] : {std::pair{kLwStartAnim, 0u}, std::pair{kAirLwStartAnim, 1u}}) {
    BriskoDown t;
    t.plant(anim, {kFramesLeft, kAsyncSpawn, kLwHoldEnter, kAirLwHoldEnter});
    t.set_word(0xE0, air);
    // No button is down, so the start already notes the release: 0x2348 goes to 1 and lets the
    // later hold end.
    t.set_word(0x65C, 0);
    t.run(anim);
    EXPECT_EQ(t.word(0x2348), 1u);
    const auto spawn = t.f.calls_to(kAsyncSpawn).at(0);
    // The effect gets the address 0x60C inside the record as its slot, so it is the fighter's own
    // field that is passed and not a copy.
    EXPECT_EQ(spawn.arg(4), kFighter + 0x60C);
    EXPECT_EQ(spawn.arg(6), 1264u);
    EXPECT_EQ(spawn.arg(7), joint(23));
    // Only the top bit of this byte is checked, since the others are not part of this step. It is
    // set along with the two callbacks in the words below.
    EXPECT_EQ(t.byte(0x2219) & 0x80, 0x80);
    EXPECT_EQ(t.word(0x21D4), 0x8005BA40u);
    EXPECT_EQ(t.word(0x21D8), 0x8005BAC4u);
    EXPECT_EQ(t.f.calls_to(air ? kAirLwHoldEnter : kLwHoldEnter).size(), 1u);
  }
  for (const auto& [enter, id] : {std::pair{kLwHoldEnter, 368u}, std::pair{kAirLwHoldEnter, 373u}}) {
    BriskoDown t;
    t.plant(enter, {kChangeMotionState, kAbsorbHit});
    t.run(enter);
    EXPECT_EQ(t.state_changes().at(0).state, id);
    EXPECT_EQ(t.state_changes()[0].flags, 2u);
    // The absorb area is passed as a pointer to the attributes at 0x98.
    EXPECT_EQ(t.f.calls_to(kAbsorbHit).at(0).arg(4), kAttrs + 0x98);
  }
}

TEST(BriskoDownSmoke, HoldFramesEndAndSound) {
  struct Case {
    u32 anim, hold, released, buttons, sfx;
    bool ends, sound;
  };
  // The hold ends only when its minimum has run out and the release was noted. In the first row
  // the button is down again, but the noted release still counts. The second row has a frame left,
  // and the third has no release.
  const std::vector<Case> cases = {
      {kLwHoldAnim, 1, 1, 0x200, 0, true, true},
      {kLwHoldAnim, 2, 1, 0, 5, false, false},
      {kAirLwHoldAnim, 0, 0, 0x200, 5, false, false},
  };
  for (const Case& c : cases) {
    BriskoDown t;
    t.plant(c.anim, {kLwEndEnter, kAirLwEndEnter, kSound});
    t.set_word(0x2340, c.hold);
    t.set_word(0x2348, c.released);
    t.set_word(0x65C, c.buttons);
    t.set_word(0x2350, c.sfx);
    t.run(c.anim);
    // The table does not say which of the two end entries is due, so their calls are added up.
    EXPECT_EQ(t.f.calls_to(kLwEndEnter).size() + t.f.calls_to(kAirLwEndEnter).size(), c.ends ? 1u : 0u);
    EXPECT_EQ(t.f.calls_to(kSound).size(), c.sound ? 1u : 0u);
    if (c.sound) {
      EXPECT_EQ(t.f.calls_to(kSound)[0].arg(4), 210081u);
      // The sound timer at 0x2350 plays the sound when it has run out and starts again at 40; a
      // row with 5 must stay silent.
      EXPECT_EQ(t.word(0x2350), 40u);
    }
  }
}

TEST(BriskoDownSmoke, TurnFlipsOnceAndGoesBack) {
  // The timer is lowered first: 5 to 4 and 1 to 0 flip the facing, 9 to 8 is still too early. Only
  // the round that reaches 0 goes on to kGroundOrAir.
  for (const auto& [anim, timer, flips] :
       {std::tuple{kLwTurnAnim, 5u, true}, std::tuple{kAirLwTurnAnim, 1u, true}, std::tuple{kLwTurnAnim, 9u, false}}) {
    BriskoDown t;
    t.plant(anim, {kGetRotZ, kRotY, kGroundOrAir});
    t.stand_in(kGetRotZ, [](rt::Cpu& cpu) { cpu.regs.fpr[1] = {1.0, 1.0}; });
    t.set_word(0x2344, timer);
    t.set_word(0x65C, 0x200);
    t.run(anim);
    EXPECT_EQ(t.word(0x2344), timer - 1);
    EXPECT_EQ(t.field(0x2C), flips ? -1.0f : 1.0f);
    // This word records that the flip has been made, which keeps the remaining turn frames from
    // flipping him back.
    EXPECT_EQ(t.word(0x2200), flips ? 1u : 0u);
    // One frame turns the model by 45 degrees: 1 - 0.7854 is about 0.2146. The product is taken in
    // double and only the result is rounded to single.
    EXPECT_EQ(t.f.calls_to(kRotY).at(0).farg(1), f64(f32(1.0 - f64(0.017453292f) * 45.0)));
    EXPECT_EQ(t.f.calls_to(kGroundOrAir).size(), timer == 1 ? 1u : 0u);
  }
  // Returns 0 only when the minimum hold is over and the release was noted, and then enters the
  // end state. A remaining frame or a button still held gives 1 and the hold state, 373 here
  // because the word at 0xE0 says airborne.
  for (const auto& [hold, released, result] :
       {std::tuple{1u, 1u, 1u}, std::tuple{0u, 1u, 0u}, std::tuple{0u, 0u, 1u}}) {
    BriskoDown t;
    t.plant(kGroundOrAir, {kLwEndEnter, kAirLwEndEnter, kChangeMotionState, kAbsorbHit});
    t.set_word(0x2340, hold);
    t.set_word(0x2348, released);
    t.set_word(0xE0, 1);
    t.run(kGroundOrAir);
    EXPECT_EQ(t.f.cpu().regs.gpr[3], result);
    if (result == 1) {
      EXPECT_EQ(t.state_changes().at(0).state, 373u);
    } else {
      EXPECT_EQ(t.f.calls_to(kAirLwEndEnter).size(), 1u);
    }
  }
}

TEST(BriskoDownSmoke, HitFramesAndAbsorb) {
  for (const u32 anim : {kLwHitAnim, kAirLwHitAnim}) {
    BriskoDown t;
    // The ground version has the choice between end and hold in its own body, while the air
    // version calls kGroundOrAir. That callee is only recorded, so a state change can be seen in
    // the ground round alone.
    if (anim == kLwHitAnim)
      t.plant(anim, {kFramesLeft, kLwEndEnter, kAirLwEndEnter, kChangeMotionState, kAbsorbHit, kEffectsOff, kAsyncSpawn,
                     kSound});
    else
      t.plant(anim, {kFramesLeft, kGroundOrAir, kEffectsOff, kAsyncSpawn, kSound});
    t.answer(kGroundOrAir, 1);
    t.set_word(0x2340, 3);
    t.set_word(0x65C, 0x200);
    t.set_word(0x2350, 10);
    t.run(anim);
    EXPECT_EQ(t.word(0x2340), 2u);
    EXPECT_EQ(t.word(0x2350), 9u);
    // The old effects are taken off and one new one is spawned, which brings the hold's effect
    // back after the hit.
    EXPECT_EQ(t.f.calls_to(kEffectsOff).size(), 1u);
    EXPECT_EQ(t.f.calls_to(kAsyncSpawn).size(), 1u);
    if (anim == kLwHitAnim) {
      EXPECT_EQ(t.state_changes().at(0).state, 368u);
    }
  }
  struct Case {
    f32 percent;
    u32 damage;
    u32 state;
    f32 frame;
    f32 percent_after;
    u32 healed;
    bool reacts;
  };
  const std::vector<Case> cases = {
      {50.0f, 13, 368, 0.0f, 24.0f, 26, true},
      {10.0f, 13, 368, 0.0f, 0.0f, 10, true},
      {50.0f, 13, 369, 4.0f, 24.0f, 26, false},  // just begun: no restart
      {50.0f, 13, 374, 6.0f, 24.0f, 26, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.percent);
    BriskoDown t;
    t.plant(kDecide, {kAbsorbHeal, kSetHP, kHealed, kChangeMotionState, kAbsorbHit});
    t.stand_in(kAbsorbHeal, [](rt::Cpu& cpu) { cpu.regs.fpr[1] = {2.0, 2.0}; });
    t.set_field(0x1830, c.percent);
    t.set_word(0x1A44, c.damage);
    // The hit came from the side -1, and he must turn towards it even in the row where the hit
    // state is not restarted.
    t.set_field(0x1A40, -1.0f);
    t.set_word(0x10, c.state);
    t.set_field(0x894, c.frame);
    t.f.set_u8(kFighter + 0xC, 2);
    // This bit comes out as the second argument of kSetHP, and the byte at 0xC as the first.
    t.f.set_u8(kFighter + 0x221F, 0x08);
    t.run(kDecide);
    EXPECT_EQ(t.field(0x1830), c.percent_after);
    const auto hp = t.f.calls_to(kSetHP).at(0);
    EXPECT_EQ(hp.arg(3), 2u);
    EXPECT_EQ(hp.arg(4), 1u);
    EXPECT_EQ(hp.arg(5), u32(c.percent_after));
    EXPECT_EQ(t.f.calls_to(kHealed).at(0).arg(5), c.healed);
    EXPECT_EQ(t.field(0x2C), -1.0f);
    EXPECT_EQ(t.state_changes().size(), c.reacts ? 1u : 0u);
    if (c.reacts) {
      // The word at 0xE0 is not set, so the new state is the ground one, 369, even in the row that
      // starts from the air state 374.
      EXPECT_EQ(t.state_changes()[0].state, 369u);
    }
  }
}

TEST(BriskoDownSmoke, PhysicsEndAndTwins) {
  for (const u32 phys : {0x8011A0E8u, 0x8011B2ECu}) {
    BriskoDown t;
    t.plant(phys, {kGroundStep});
    t.run(phys);
    EXPECT_EQ(t.f.calls_to(kGroundStep).size(), 1u);
  }
  for (const u32 phys : {0x8011A440u, 0x8011A928u, 0x8011AEE8u}) {
    BriskoDown t;
    t.plant(phys, {kGroundStep, kAbsorbRecord});
    t.run(phys);
    // The ground step comes first, so the absorb record is made after this frame's movement.
    EXPECT_EQ(t.order(), (std::vector<u32>{kGroundStep, kAbsorbRecord}));
  }
  // The flag tells which of these states absorb: the start and the end do not, the three between
  // them do.
  for (const auto& [phys, record] :
       {std::pair{0x8011A108u, false}, std::pair{0x8011B30Cu, false}, std::pair{0x8011A474u, true},
        std::pair{0x8011A95Cu, true}, std::pair{0x8011AF1Cu, true}}) {
    for (const u32 timer : {0u, 4u}) {
      BriskoDown t;
      t.plant(phys, {kCommonFall, kDeaccelQuickAir, kAbsorbRecord});
      t.set_word(0x234C, timer);
      t.set_field(0x170, 2.5f);
      t.run(phys);
      // As in the up special, a running timer holds the fall back and is lowered by one. The quick
      // slowdown is applied with or without it.
      EXPECT_EQ(t.f.calls_to(kCommonFall).size(), timer == 0 ? 1u : 0u);
      if (timer == 0) {
        EXPECT_EQ(t.f.calls_to(kCommonFall)[0].farg(1), 0.0625);
      }
      if (timer != 0) {
        EXPECT_EQ(t.word(0x234C), timer - 1);
      }
      EXPECT_EQ(t.f.calls_to(kAbsorbRecord).size(), record ? 1u : 0u);
      EXPECT_EQ(t.f.calls_to(kDeaccelQuickAir).size(), 1u);
    }
  }
  for (const u32 anim : {kLwEndAnim, kAirLwEndAnim}) {
    BriskoDown t;
    t.plant(anim, {kFramesLeft, kEffectsOff, kIdleOrFall});
    t.run(anim);
    // The effects are taken off before the state is left for idle or fall. kFramesLeft reads as 0
    // here, so the animation counts as over.
    EXPECT_EQ(t.order(), (std::vector<u32>{kFramesLeft, kEffectsOff, kIdleOrFall}));
  }
  for (const auto& [enter, id] : {std::pair{kLwEndEnter, 370u}, std::pair{kAirLwEndEnter, 375u}}) {
    BriskoDown t;
    t.plant(enter, {kChangeMotionState});
    t.run(enter);
    EXPECT_EQ(t.state_changes().at(0).state, id);
    EXPECT_EQ(t.state_changes()[0].flags, 0u);
  }
  struct Swap {
    u32 coll, change;
    bool to_air;
    u32 state, flags;
    bool absorb;
  };
  // The twins lie five apart, 367 and 372 up to 371 and 376. Only the hold and hit pairs set up
  // the absorb area again after the change, and only the end pair uses the flag word ending in 80.
  const std::vector<Swap> swaps = {
      {0x8011A168, 0x8011A1E0, true, 372, 0x0C4C5082, false}, {0x8011A1A4, 0x8011A240, false, 367, 0x0C4C5082, false},
      {0x8011A4E8, 0x8011A560, true, 373, 0x0C4C5082, true},  {0x8011A524, 0x8011A5D4, false, 368, 0x0C4C5082, true},
      {0x8011A9D0, 0x8011AA48, true, 376, 0x0C4C5082, false}, {0x8011AA0C, 0x8011AAA8, false, 371, 0x0C4C5082, false},
      {0x8011AF90, 0x8011B008, true, 374, 0x0C4C5082, true},  {0x8011AFCC, 0x8011B07C, false, 369, 0x0C4C5082, true},
      {0x8011B36C, 0x8011B3E4, true, 375, 0x0C4C5080, false}, {0x8011B3A8, 0x8011B444, false, 370, 0x0C4C5080, false},
  };
  for (const Swap& s : swaps) {
    SCOPED_TRACE(s.change);
    BriskoDown t;
    // The change function is named in the third argument as well, so it really runs when the
    // collision calls it. The second plant then catches the calls that it makes.
    t.plant(s.coll, {s.to_air ? kOnGround : kLanded, s.change}, {s.change});
    // Only the landing rows ask kLanded. The others ask kOnGround, which has no answer set and
    // reads as 0, so he leaves the floor.
    t.answer(kLanded, 1);
    if (s.to_air)
      t.plant(s.change, {kToAir, kChangeMotionState, kAbsorbHit});
    else
      t.plant(s.change, {kToGround, kChangeMotionState, kClampDrift, kAbsorbHit});
    t.set_field(0x894, 3.5f);
    t.run(s.coll);
    EXPECT_EQ(t.state_changes().at(0).state, s.state);
    EXPECT_EQ(t.state_changes()[0].flags, s.flags);
    EXPECT_EQ(t.state_changes()[0].frame, 3.5);
    EXPECT_EQ(t.f.calls_to(kAbsorbHit).size(), s.absorb ? 1u : 0u);
    // The drift is limited only on landing, never on the way into the air.
    EXPECT_EQ(t.f.calls_to(kClampDrift).size(), s.to_air ? 0u : 1u);
  }
  for (const u32 iasa : kLwEmpty) {
    BriskoDown t;
    t.run(iasa);
  }
}

}  // namespace
}  // namespace korv::game::ft_brisko_up_down_smoke
