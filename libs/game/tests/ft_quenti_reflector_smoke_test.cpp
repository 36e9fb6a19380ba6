// Quenti's down special on the port fixture: the effect callbacks, the
// entries' move setup, the start, loop, turn, hit and end states, the hold
// timer and release flag, the platform drops, the physics and collision
// callbacks, the ground/air switches, the reflector and the reflect
// callback.
#include <gtest/gtest.h>

#include <bit>
#include <tuple>
#include <vector>

#include "ft_quenti_fixture.h"
#include "ppc/fp_fused.h"
#include "ppc/fp_single.h"
#include "rt/access.h"

namespace korv::game::ft_quenti_speciallw_smoke {
namespace {

using ft_quenti_test::joint;
using ft_quenti_test::kAttrs;
using ft_quenti_test::QuentiFixture;
using ft_quenti_test::Sites;
using ft_state_test::bits;
using ft_state_test::kFighter;
using ft_state_test::kGObj;
constexpr u32 kChangeState = ft_state_test::kChangeMotionState;

// Calls made by the routines under test. The cases list them with sites() and then check how
// often, in what order and with which arguments they were reached.
constexpr u32 kFrames = 0x8006F238, kAnimReset = 0x8006EBA4, kSpawn = 0x8005FDDC, kRemoveEffects = 0x8007DB24,
              kFallOrIdle = 0x8007D92C, kReflect = 0x8007B23C, kFall = 0x8007D494, kQuickAir = 0x8007CF58,
              kReflectPhys = 0x8007AEF8, kGroundFriction = 0x80084F3C, kGround = 0x80082708, kLanded = 0x80081D0C,
              kToAir = 0x8007D5D4, kToGround = 0x8007D7FC, kClampDrift = 0x8007D468, kDropCheck = 0x80099F1C,
              kDrop = 0x8009A184, kBack = 0x800C97A8, kJump = 0x800CAED0, kAirJump = 0x800CB870, kBone = 0x8007500C,
              kJointPos = 0x8000B1CC, kSpark = 0x800119DC, kRotZ = 0x80075F48, kRotY = 0x80075AF0;
// Part of the move itself, yet also call targets of its other routines. kLoopEnter, for one, is an
// expected call in the start test and is run directly in the reflector test. kHitEnter is also the
// value expected in the callback word 0x21C8.
constexpr u32 kLoopEnter = 0x800E8E60, kAirLoopEnter = 0x800E8EC0, kEndEnter = 0x800E9D88, kAirEndEnter = 0x800E9DC0,
              kCreateReflectHit = 0x800E8E2C, kTurnCheck = 0x800E942C, kHitCheck = 0x800E9564, kTurn = 0x800E8F20,
              kSetCall = 0x800E9A44, kHitEnter = 0x800E9A68;
// These go into the word at 0x21BC, which a callback resets to zero when it runs, so the states
// have to store one again whenever they want an effect.
constexpr u32 kLoopGfx = 0x800E83E0, kStartGfx = 0x800E845C, kReflectGfx = 0x800E84D8;

// Attribute values are picked so their results can be told apart: 3.7 becomes the hold count 3,
// 6.0 the six turn steps, 5 the fall delay, 4.0 the divisor for horizontal speed and 0.125 the
// first float argument to kFall. The 9.0 at 0x894 returns as the start frame of the switches and
// platform drops.
struct QuentiSpecialLw : QuentiFixture {
  QuentiSpecialLw() : QuentiFixture("vantor/ft/kinds/ftQuenti/ftquentispeciallw") {
    attr_f32(0x98, 3.7f);
    attr_f32(0x9C, 6.0f);
    attr_u32(0xA4, 5);
    attr_f32(0xA8, 4.0f);
    attr_f32(0xAC, 0.125f);
    set_field(0x894, 9.0f);
    set_word(0x65C, 0x200);  // the special button held
  }
};

TEST_F(QuentiSpecialLw, EffectCallbacksSpawnOnceOnPartFour) {
  for (const auto& [fn, id] :
       {std::pair{kLoopGfx, 1160u}, std::pair{kStartGfx, 1161u}, std::pair{kReflectGfx, 1162u}}) {
    f.clear_calls();
    // Bit 0x01 is set beforehand so that the later 0x81 proves the callback adds 0x80 without
    // wiping the other bits.
    f.set_u8(kFighter + 0x2219, 0x01);
    set_word(0x21BC, fn);
    sites(fn, {{kSpawn}});
    run(fn);
    // A second run without resetting anything must not spawn again, hence the single spawn
    // expected below.
    run(fn);
    const auto spawns = f.calls_to(kSpawn);
    ASSERT_EQ(spawns.size(), 1u);
    EXPECT_EQ(spawns[0].arg(3), id);
    EXPECT_EQ(spawns[0].arg(5), joint(4));
    EXPECT_EQ(byte(0x2219), 0x81);
    EXPECT_EQ(word(0x21BC), 0u);
    EXPECT_EQ(word(0x21D8), 0x8005BAC4u);
  }
}

TEST_F(QuentiSpecialLw, EntriesSetUpTheHoldAndTheFallDelay) {
  sites(0x800E8560, {{kChangeState}, {kAnimReset}});
  // A stale release flag is planted so that the zero checked below has to come from the entry
  // itself.
  set_word(0x2348, 1);
  run(0x800E8560);
  EXPECT_EQ(state_changes().at(0).state, 360u);
  // The attribute 3.7 is cut down to 3; rounding to nearest would give 4.
  EXPECT_EQ(word(0x2340), 3u);
  EXPECT_EQ(word(0x2348), 0u);
  EXPECT_EQ(word(0x2204), 4u);
  EXPECT_EQ(word(0x234C), 5u);
  EXPECT_EQ(word(0x21BC), kStartGfx);

  sites(0x800E85EC, {{kChangeState}, {kAnimReset}});
  // The air entry divides the horizontal speed by the attribute 4.0, so 2.0 becomes 0.5, while the
  // vertical 3.0 is dropped to zero.
  set_field(0x80, 2.0f);
  set_field(0x84, 3.0f);
  run(0x800E85EC);
  EXPECT_EQ(field(0x80), 0.5f);
  EXPECT_EQ(field(0x84), 0.0f);
  EXPECT_EQ(state_changes().back().state, 365u);
}

TEST_F(QuentiSpecialLw, StartNotesAReleaseButKeepsTheTimerThenEntersTheLoop) {
  // The word at 0xE0 is 0 on the ground and 1 in the air, and it alone decides which loop entry
  // the start state goes to. Both entries are listed as sites, so a wrong choice shows up in
  // order().
  for (const auto& [fn, air, loop] :
       {std::tuple{0x800E8694u, 0u, kLoopEnter}, std::tuple{0x800E8720u, 1u, kAirLoopEnter}}) {
    f.clear_calls();
    sites(fn, {{kFrames}, {kAirLoopEnter}, {kLoopEnter}, {kRemoveEffects}});
    set_word(0xE0, air);
    set_word(0x65C, 0);
    set_word(0x2340, 3);
    run(fn);
    EXPECT_EQ(word(0x2348), 1u);
    // The start state records the release but leaves the hold count at 3. Counting down begins in
    // the loop, so a quick tap still gets the full minimum hold.
    EXPECT_EQ(word(0x2340), 3u);
    EXPECT_EQ(order(), (std::vector<u32>{kFrames, loop, kRemoveEffects}));
    EXPECT_EQ(word(0x21BC), kLoopGfx);
  }
}

TEST_F(QuentiSpecialLw, PlatformDropsCreateTheReflectorInTheAir) {
  for (const auto& [check, pass, target] :
       {std::tuple{0x800E87D4u, 0x800E881Cu, 365u}, std::tuple{0x800E8BA4u, 0x800E8BECu, 366u}}) {
    sites(check, {{kDropCheck}, {pass}}, {pass});
    // The drop and the reflector creation are calls of pass, not of check, so running check has to
    // carry on into pass for the expectations below to be met.
    sites(pass, {{kDrop}, {kCreateReflectHit}});
    f.clear_calls();
    run(check);
    // A refused drop check returns 0 and goes no further. The single drop and single reflector
    // counted later therefore both belong to the second, accepted run.
    EXPECT_EQ(f.cpu().regs.gpr[3], 0u);
    answer(kDropCheck, 1);
    run(check);
    EXPECT_EQ(f.cpu().regs.gpr[3], 1u);
    const auto drop = f.calls_to(kDrop).at(0);
    EXPECT_EQ(drop.arg(4), target);
    EXPECT_EQ(drop.arg(5), 0x0C4C5082u);
    EXPECT_EQ(drop.farg(1), 9.0);
    EXPECT_EQ(f.calls_to(kCreateReflectHit).size(), 1u);
    // The answer outlives this pass of the loop. Left at 1, the next pair's first run would drop
    // at once and return 1 instead of 0.
    answer(kDropCheck, 0);
  }
  sites(0x800E87AC, {{0x800E87D4}});
  run(0x800E87AC);
  EXPECT_EQ(f.calls_to(0x800E87D4).size(), 1u);
}

TEST_F(QuentiSpecialLw, AirPhysicsHoldsGravityOffForTheDelay) {
  constexpr u32 kAirLoopPhys = 0x800E8C68;
  sites(kAirLoopPhys, {{kFall}, {kQuickAir}, {kReflectPhys}});
  // With a delay of 1, the first run uses it up (1 to 0) and skips kFall; the second finds 0 and
  // calls kFall with 0.125. The other two calls happen in both runs, so the delay holds back
  // gravity alone.
  set_word(0x234C, 1);
  run(kAirLoopPhys);
  EXPECT_EQ(word(0x234C), 0u);
  EXPECT_TRUE(f.calls_to(kFall).empty());
  run(kAirLoopPhys);
  EXPECT_EQ(f.calls_to(kFall).at(0).farg(1), 0.125);
  EXPECT_EQ(f.calls_to(kQuickAir).size(), 2u);
  EXPECT_EQ(f.calls_to(kReflectPhys).size(), 2u);

  for (const u32 fn : {0x800E8884u, 0x800E9BF0u, 0x800E9238u, 0x800E9880u}) {
    f.clear_calls();
    sites(fn, {{kFall}, {kQuickAir}, {kReflectPhys}});
    run(fn);
    EXPECT_EQ(f.calls_to(kQuickAir).size(), 1u) << std::hex << fn;
  }
  for (const u32 fn : {0x800E8C34u, 0x800E9204u, 0x800E984Cu}) {
    f.clear_calls();
    sites(fn, {{kGroundFriction}, {kReflectPhys}});
    run(fn);
    EXPECT_EQ(order(), (std::vector<u32>{kGroundFriction, kReflectPhys})) << std::hex << fn;
  }
  for (const u32 fn : {0x800E8864u, 0x800E9BD0u}) {
    sites(fn, {{kGroundFriction}});
    run(fn);
  }
}

TEST_F(QuentiSpecialLw, CollisionCallbacksSwitchVersions) {
  // The first address is the collision callback and the second the switch it must call. kGround
  // gets no answer in this test and the switch to air follows, whereas the landing callbacks below
  // need kLanded to answer 1.
  const std::vector<std::pair<u32, u32>> ground = {{0x800E88E4, 0x800E895C},
                                                   {0x800E8CDC, 0x800E8D54},
                                                   {0x800E92AC, 0x800E9324},
                                                   {0x800E98F4, 0x800E996C},
                                                   {0x800E9C50, 0x800E9CC8}};
  for (const auto& [fn, to_air] : ground) {
    f.clear_calls();
    sites(fn, {{kGround}, {to_air}});
    run(fn);
    EXPECT_EQ(f.calls_to(to_air).size(), 1u) << std::hex << fn;
  }
  const std::vector<std::pair<u32, u32>> air = {{0x800E8920, 0x800E89BC},
                                                {0x800E8D18, 0x800E8DBC},
                                                {0x800E92E8, 0x800E93A4},
                                                {0x800E9930, 0x800E99D4},
                                                {0x800E9C8C, 0x800E9D24}};
  answer(kLanded, 1);
  for (const auto& [fn, to_ground] : air) {
    f.clear_calls();
    sites(fn, {{kLanded}, {to_ground}});
    run(fn);
    EXPECT_EQ(f.calls_to(to_ground).size(), 1u) << std::hex << fn;
  }
}

TEST_F(QuentiSpecialLw, SwitchesKeepTheFrameAndRearmWhatTheStateNeeds) {
  // Ground states 360 to 364 pair with air states 365 to 369, so a switch moves the state number
  // by five. The extra column is kNone, kInline when the switch itself stores the reflect
  // callback, or the address of a routine that rearms the reflector; addresses are far above 1,
  // which is why extra > kInline picks them out.
  struct Case {
    u32 fn, to, state, flags, extra;
  };
  constexpr u32 kInline = 1, kNone = 0;
  for (const Case c :
       {Case{0x800E895C, kToAir, 365, 0x0C4C5082, kNone}, Case{0x800E89BC, kToGround, 360, 0x0C4C5082, kNone},
        Case{0x800E8D54, kToAir, 366, 0x0C4C5082, kCreateReflectHit},
        Case{0x800E8DBC, kToGround, 361, 0x0C4C5082, kCreateReflectHit},
        Case{0x800E9324, kToAir, 369, 0x0C4C5082, kInline}, Case{0x800E93A4, kToGround, 364, 0x0C4C5082, kInline},
        Case{0x800E996C, kToAir, 367, 0x0C4C5082, kSetCall}, Case{0x800E99D4, kToGround, 362, 0x0C4C5082, kSetCall},
        Case{0x800E9CC8, kToAir, 368, 0x5000, kNone}, Case{0x800E9D24, kToGround, 363, 0x5000, kNone}}) {
    f.clear_calls();
    // Cleared for each row, because a kInline row leaves kHitEnter here and the rows after it
    // expect zero or must prove their own store.
    set_word(0x21C8, 0);
    std::vector<Sites> calls = {{c.to}, {kChangeState}, {kClampDrift}};
    if (c.extra > kInline) calls.push_back({c.extra});
    sites(c.fn, calls);
    run(c.fn);
    const auto change = state_changes().at(0);
    EXPECT_EQ(change.state, c.state);
    EXPECT_EQ(change.flags, c.flags);
    EXPECT_EQ(change.frame, 9.0);
    EXPECT_EQ(f.calls_to(kClampDrift).size(), c.to == kToGround ? 1u : 0u) << std::hex << c.fn;
    if (c.extra > kInline) {
      EXPECT_EQ(f.calls_to(c.extra).size(), 1u) << std::hex << c.fn;
    }
    // Rows that call kSetCall or kCreateReflectHit also expect zero: those calls are stood in for,
    // so their store to this word never takes place here.
    EXPECT_EQ(word(0x21C8), c.extra == kInline ? kHitEnter : 0u) << std::hex << c.fn;
  }
}

TEST_F(QuentiSpecialLw, LoopEndsOnceTheHoldIsOverAndTheButtonWasReleased) {
  for (const u32 fn : {0x800E8A24u, 0x800E8A9Cu}) {
    f.clear_calls();
    sites(fn, {{kAirEndEnter}, {kEndEnter}});
    // With the button held, two runs take the count from 2 to 0 and make no call, since an expired
    // hold is not enough. The third run sees the button up, sets the release flag and ends the
    // loop in that same run.
    set_word(0x2340, 2);
    set_word(0x2348, 0);
    set_word(0x65C, 0x200);
    run(fn);
    run(fn);
    EXPECT_EQ(word(0x2340), 0u);
    EXPECT_TRUE(f.calls().empty());
    set_word(0x65C, 0);
    run(fn);
    EXPECT_EQ(word(0x2348), 1u);
    EXPECT_EQ(f.calls_to(kEndEnter).size(), 1u);
  }
  sites(0x800E8B14, {{kTurnCheck}, {kJump}, {0x800E8BA4}});
  f.clear_calls();
  run(0x800E8B14);
  // Turning is tried before jumping, and jumping before the platform drop. Changing that order
  // would change which action wins when several are possible on the same frame.
  EXPECT_EQ(order(), (std::vector<u32>{kTurnCheck, kJump, 0x800E8BA4}));
  f.clear_calls();
  sites(0x800E8B64, {{kTurnCheck}, {kAirJump}});
  run(0x800E8B64);
  EXPECT_EQ(order(), (std::vector<u32>{kTurnCheck, kAirJump}));
}

TEST_F(QuentiSpecialLw, ReflectorComesFromTheDescriptor) {
  // State 0 marks the routine that creates the reflector without changing state; for that row the
  // state checks are skipped.
  for (const auto& [fn, state] :
       {std::pair{kCreateReflectHit, 0u}, std::pair{kLoopEnter, 361u}, std::pair{kAirLoopEnter, 366u}}) {
    f.clear_calls();
    sites(fn, {{kChangeState}, {kReflect}});
    run(fn);
    const auto reflect = f.calls_to(kReflect).at(0);
    EXPECT_EQ(reflect.arg(4), kAttrs + 0xB0);
    EXPECT_EQ(reflect.arg(5), kHitEnter);
    if (state != 0) {
      EXPECT_EQ(state_changes().at(0).state, state);
      EXPECT_EQ(state_changes().at(0).flags, 2u);
    }
  }
  run(kSetCall);
  EXPECT_EQ(byte(0x2218) & 0x10, 0x10);
  EXPECT_EQ(word(0x21C8), kHitEnter);
}

TEST_F(QuentiSpecialLw, TurnFlipsAtTheFirstStepAndTurnsPartZero) {
  sites(kTurn, {{kRotZ}, {kRotY}});
  stand_in(kRotZ, [](rt::Cpu& cpu) { cpu.regs.fpr[1] = {1.0, 1.0}; });
  set_word(0x2344, 6);
  run(kTurn);
  EXPECT_EQ(word(0x2344), 5u);
  EXPECT_EQ(word(0x2200), 1u);
  EXPECT_EQ(field(0x2C), -1.0f);
  // Half a turn over six steps gives 30 degrees a step. fnmsubs(a, c, b) yields b - a * c with a
  // single rounding, so the expected angle is 1.0 less the converted step; separate multiply and
  // subtract could differ in the last bit.
  const f64 step = ppc::fdivs(180.0, 6.0);
  EXPECT_EQ(f.calls_to(kRotY).at(0).farg(1), ppc::fnmsubs(ppc::single_to_double(0x3C8EFA35), step, 1.0));
  EXPECT_EQ(f.calls_to(kRotY).at(0).arg(4), 0u);

  for (const u32 fn : {0x800E8FDCu, 0x800E90ECu}) {
    f.clear_calls();
    sites(fn, {{kRotZ}, {kRotY}, {kHitCheck}});
    // One step is left, so this run brings the count to 0 and must go on to kHitCheck. The word at
    // 0x2200 is still 1 from the first step, which keeps the facing from flipping back.
    set_word(0x2344, 1);
    run(fn);
    EXPECT_EQ(word(0x2344), 0u);
    EXPECT_EQ(f.calls_to(kHitCheck).size(), 1u) << std::hex << fn;
    EXPECT_EQ(field(0x2C), -1.0f);  // flipped once only
  }

  f.clear_calls();
  sites(kTurnCheck, {{kBack}, {kChangeState}, {kTurn}});
  run(kTurnCheck);
  EXPECT_EQ(f.cpu().regs.gpr[3], 0u);
  EXPECT_TRUE(state_changes().empty());
  answer(kBack, 1);
  run(kTurnCheck);
  EXPECT_EQ(f.cpu().regs.gpr[3], 1u);
  EXPECT_EQ(state_changes().at(0).state, 364u);
  EXPECT_EQ(state_changes().at(0).flags, 2u);
  // The count reads 6, not 5, because kTurn is stood in for here and takes no step. The flip flag
  // at 0x2200 is back at 0 so that the new turn can flip again.
  EXPECT_EQ(word(0x2344), 6u);
  EXPECT_EQ(word(0x2200), 0u);
  EXPECT_EQ(word(0x21C8), kHitEnter);
  EXPECT_EQ(word(0x21BC), kLoopGfx);
  EXPECT_EQ(f.calls_to(kTurn).size(), 1u);
}

TEST_F(QuentiSpecialLw, DecisionGoesBackToTheLoopOrEnds) {
  sites(kHitCheck, {{kAirEndEnter}, {kEndEnter}, {kChangeState}, {kReflect}});
  // Hold time remains, so the decision re-enters the loop and returns 1. With the count at 0 and
  // the release noted, it ends the move and returns 0; callers use that result to decide whether
  // to remove effects.
  set_word(0x2340, 1);
  run(kHitCheck);
  EXPECT_EQ(f.cpu().regs.gpr[3], 1u);
  EXPECT_EQ(state_changes().at(0).state, 361u);
  set_word(0x2340, 0);
  set_word(0x2348, 1);
  set_word(0xE0, 1);
  run(kHitCheck);
  EXPECT_EQ(f.cpu().regs.gpr[3], 0u);
  EXPECT_EQ(f.calls_to(kAirEndEnter).size(), 1u);

  set_word(0x2348, 0);
  set_word(0xE0, 0);
  set_word(0x2340, 5);
  sites(0x800E965C, {{kFrames}, {kAirEndEnter}, {kEndEnter}, {kChangeState}, {kReflect}, {kRemoveEffects}});
  run(0x800E965C);
  EXPECT_EQ(word(0x2340), 4u);
  EXPECT_EQ(f.calls_to(kRemoveEffects).size(), 1u);
  EXPECT_EQ(word(0x21BC), kLoopGfx);
  sites(0x800E97B4, {{kFrames}, {kHitCheck}, {kRemoveEffects}});
  answer(kHitCheck, 1);
  run(0x800E97B4);
  // Calls were not cleared in between, so the two are one from the hit state above and one from
  // this turn state.
  EXPECT_EQ(f.calls_to(kRemoveEffects).size(), 2u);
}

TEST_F(QuentiSpecialLw, ReflectFacesTheAttackSparksAndPlaysTheHit) {
  sites(kHitEnter, {{kBone}, {kJointPos}, {kSpark}, {kChangeState}});
  // Part 4 is asked for and 7 is answered, so finding joint(7) below proves the looked-up index is
  // used rather than the part number.
  answer(kBone, 7);
  set_field(0x1A2C, -1.0f);
  set_word(0xE0, 1);
  run(kHitEnter);
  EXPECT_EQ(field(0x2C), -1.0f);
  EXPECT_EQ(f.calls_to(kBone).at(0).arg(4), 4u);
  const auto pos = f.calls_to(kJointPos).at(0);
  EXPECT_EQ(pos.arg(3), joint(7));
  EXPECT_EQ(pos.arg(4), 0u);
  // The position is written to a buffer in the routine's own stack frame, and the spark must be
  // given that same address.
  EXPECT_EQ(pos.arg(5), pos.sp + 0x14);
  const auto spark = f.calls_to(kSpark).at(0);
  EXPECT_EQ(spark.arg(3), pos.arg(5));
  EXPECT_EQ(spark.arg(4), 120u);
  EXPECT_EQ(spark.farg(1), 3.0);
  // The argument is a single held in a double register, so the expected value has to be rounded to
  // single first; the plain double 0.1 would not compare equal.
  EXPECT_EQ(spark.farg(2), f64(0.1f));
  EXPECT_EQ(spark.farg(3), f64(f32(3.141592653589793 / 3.0)));
  EXPECT_EQ(state_changes().at(0).state, 367u);
  EXPECT_EQ(state_changes().at(0).flags, 0u);
  EXPECT_EQ(word(0x21C8), kHitEnter);
  EXPECT_EQ(word(0x21BC), kReflectGfx);
}

TEST_F(QuentiSpecialLw, EndStatesLeaveForTheCommonFallOrIdle) {
  for (const u32 fn : {0x800E9B40u, 0x800E9B84u}) {
    f.clear_calls();
    sites(fn, {{kFrames}, {kRemoveEffects}, {kFallOrIdle}});
    run(fn);
    // Effects have to be removed before kFallOrIdle, which hands the fighter over to another
    // state.
    EXPECT_EQ(order(), (std::vector<u32>{kFrames, kRemoveEffects, kFallOrIdle}));
  }
  for (const auto& [fn, state] : {std::pair{kEndEnter, 363u}, std::pair{kAirEndEnter, 368u}}) {
    sites(fn, {{kChangeState}});
    run(fn);
    EXPECT_EQ(state_changes().back().state, state);
    EXPECT_EQ(state_changes().back().flags, 0u);
  }
  // These callbacks do nothing, which is checked by requiring that no store to the fighter was
  // recorded.
  for (const u32 fn : {0x800E87D0u, 0x800E91FCu, 0x800E9200u, 0x800E9844u, 0x800E9848u, 0x800E9BC8u, 0x800E9BCCu}) {
    run(fn);
    EXPECT_TRUE(fighter_stores().empty());
  }
}

}  // namespace
}  // namespace korv::game::ft_quenti_speciallw_smoke
