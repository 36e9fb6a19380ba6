// Quenti's neutral special on the port fixture: the hold points, the
// accessors the blaster item calls, the blaster's draw and removal, the
// start, loop and end states with their shots, the repeat request, the
// forwarding callbacks and the throw hook's draw and shot.
#include <gtest/gtest.h>

#include <bit>
#include <tuple>
#include <utility>
#include <vector>

#include "ft_quenti_fixture.h"
#include "rt/access.h"

namespace korv::game::ft_quenti_specialn_smoke {
namespace {

using ft_quenti_test::joint;
using ft_quenti_test::kAttrs;
using ft_quenti_test::QuentiFixture;
using ft_quenti_test::Sites;
using ft_state_test::bits;
using ft_state_test::kFighter;
using ft_state_test::kGObj;
// Drives the neutral special's functions by guest address on a prepared fighter, with the blaster
// and laser calls recorded instead of run. The word at 0x222C ties the tests together: it holds
// the blaster, is set by the entries and the throw hook, and is emptied by the removal and the
// end. Words 0x2204, 0x2208, 0x220C and 0x2340 steer the state functions. Several tests run
// functions one after another on the same fighter, so later steps rely on what earlier ones left.
constexpr u32 kChangeState = ft_state_test::kChangeMotionState;

constexpr u32 kBone = 0x8007500C, kJointPos = 0x8000B1CC, kFrames = 0x8006F238, kAnimReset = 0x8006EBA4;
constexpr u32 kLaser = 0x8029C6A4, kThrowLaser = 0x8029C6CC, kFire = 0x802AE1D0, kKind = 0x800872A4,
              kSound = 0x80088148;
constexpr u32 kBlasterSpawn = 0x802AE8A8, kScale = 0x8026BAE8, kBlasterMode = 0x802ADDD0, kDrawAnim = 0x802AE538,
              kPutAwayAnim = 0x802AE608, kBlasterRemove = 0x802AEAB4, kPickup = 0x80094818, kAtan2 = 0x80022C30;
constexpr u32 kBlaster = 0x80680000;
constexpr u32 kCleanUp = 0x800E5588, kShotCallback = 0x800E5F28;

// The callees of one shot, kept apart because the loop functions contain a whole shot beside their
// own calls.
const std::vector<Sites> kShot = {{kBone}, {kJointPos}, {kLaser}, {kFire}, {kKind}, {kSound}};

struct QuentiSpecialN : QuentiFixture {
  QuentiSpecialN() : QuentiFixture("vantor/ft/kinds/ftQuenti/ftquentispecialn") {
    // Distinct values show where each attribute ends up: 0.25 and 7.5 are the laser's two floats,
    // 40 goes to the laser as well, and 41 goes to the blaster's spawn.
    attr_f32(0x10, 0.25f);
    attr_f32(0x14, 7.5f);
    attr_u32(0x1C, 40);
    attr_u32(0x20, 41);
    f.set_u32(0x804D3D80, 1111);  // Quenti's shot sounds
    f.set_u32(0x804D3D84, 2222);
    set_word(0x222C, kBlaster);
  }
  std::vector<Sites> with_shot(std::vector<Sites> first) const {
    first.insert(first.end(), kShot.begin(), kShot.end());
    return first;
  }
};

TEST_F(QuentiSpecialN, HoldPointsDifferOnlyInTheOffsetsDepth) {
  // Both functions pass a local offset, found at sp + 0x14, to the position lookup and forward the
  // caller's output pointer. The offsets are compared as bit patterns, so rounding cannot hide a
  // difference.
  for (const auto& [fn, z] : {std::pair{0x800E5CB0u, 0x40886F69u}, std::pair{0x800E5D20u, 0x3C5ED28Au}}) {
    f.clear_calls();
    sites(fn, {{kBone}, {kJointPos}});
    answer(kBone, 5);
    f.cpu().regs.gpr[4] = 0x80690000;
    run(fn);
    const auto call = f.calls_to(kJointPos).at(0);
    EXPECT_EQ(call.arg(3), joint(5));
    EXPECT_EQ(call.arg(4), call.sp + 0x14);
    EXPECT_EQ(call.arg(5), 0x80690000u);
    EXPECT_EQ(rt::read32(f.cpu(), call.arg(4) + 4), 0x3F9DC290u);
    EXPECT_EQ(rt::read32(f.cpu(), call.arg(4) + 8), z);
  }
}

TEST_F(QuentiSpecialN, AccessorsReadTheBlasterReferenceAndTheState) {
  run(0x800E5DC4);
  EXPECT_EQ(f.cpu().regs.gpr[3], 0u);
  struct Case {
    // The two state ranges are tested at their ends: 341 gives 0 and 346 gives 5, then 220 gives 6
    // and 222 gives 8. Just outside the second range, 219 and 223 give 9.
    u32 state, action, acts;
  };
  f.set_u8(kFighter + 0x2071, 0x02);
  for (const Case c :
       {Case{341, 0, 1}, Case{346, 5, 1}, Case{220, 6, 1}, Case{222, 8, 1}, Case{219, 9, 1}, Case{223, 9, 1}}) {
    set_word(0x10, c.state);
    run(0x800E5DE4);
    EXPECT_EQ(f.cpu().regs.gpr[3], c.action) << c.state;
    run(0x800E5E38);
    EXPECT_EQ(f.cpu().regs.gpr[3], c.acts) << c.state;
  }
  // A null object also gives 9.
  run(0x800E5DE4, 0);
  EXPECT_EQ(f.cpu().regs.gpr[3], 9u);
  set_word(0x21DC, kCleanUp);
  run(0x800E5E90);
  EXPECT_EQ(word(0x222C), 0u);
  EXPECT_EQ(word(0x21DC), 0u);
  run(0x800E5DC4);
  EXPECT_EQ(f.cpu().regs.gpr[3], 1u);
}

TEST_F(QuentiSpecialN, RemovalHandsTheBlasterOnAndClearsTheCleanUp) {
  constexpr u32 kRemove = 0x800E5EBC, kQuery = 0x800E5534;
  sites(kRemove, {{kBlasterRemove}, {kQuery}});
  // Both words are filled beforehand so that the clearing of each can be seen.
  set_word(0x21DC, kCleanUp);
  set_word(0x21E4, kCleanUp);
  run(kRemove);
  EXPECT_EQ(f.calls_to(kBlasterRemove).at(0).arg(3), kBlaster);
  EXPECT_EQ(word(0x222C), 0u);
  EXPECT_EQ(word(0x21DC), 0u);
  EXPECT_EQ(word(0x21E4), 0u);
}

TEST_F(QuentiSpecialN, EntriesDrawTheBlasterOrStopAtTheirAssertionLine) {
  constexpr u32 kReport = 0x803456A8, kAssert = 0x80388220, kLand = 0x8007D7FC;
  for (const auto& [fn, state, line] : {std::tuple{0x800E608Cu, 341u, 305u}, std::tuple{0x800E61A8u, 344u, 333u}}) {
    f.clear_calls();
    sites(fn, {{kLand}, {kChangeState}, {kAnimReset}, {kBone}, {kBlasterSpawn}, {kScale}, {kReport}, {kAssert}});
    answer(kBlasterSpawn, kBlaster);
    set_word(0x2340, 7);
    run(fn);
    EXPECT_EQ(state_changes().at(0).state, state);
    EXPECT_EQ(word(0x2340), 0u);
    EXPECT_EQ(word(0x222C), kBlaster);
    EXPECT_EQ(word(0x21E4), kCleanUp);
    EXPECT_EQ(f.calls_to(kScale).at(0).farg(1), f64(0.85f));
    EXPECT_EQ(f.calls_to(kBlasterSpawn).at(0).arg(6), 41u);
    // The second run gets no blaster, and the assertion must then carry the line that belongs to
    // its own entry, 305 or 333.
    answer(kBlasterSpawn, 0);
    run(fn);
    EXPECT_EQ(f.calls_to(kAssert).at(0).arg(4), line);
    EXPECT_FALSE(f.calls_to(kReport).at(0).float_args());
  }
}

TEST_F(QuentiSpecialN, StartDrawsAndEntersTheLoopWithItsShotCallback) {
  constexpr u32 kStart = 0x800E62A4;
  const std::vector<Sites> calls = {{kBlasterMode, 2}, {kDrawAnim}, {kFrames}, {kChangeState}};
  sites(kStart, calls);
  set_word(0x220C, 1);
  run(kStart);
  EXPECT_EQ(word(0x220C), 0u);
  EXPECT_EQ(f.calls_to(kDrawAnim).size(), 1u);
  EXPECT_EQ(state_changes().at(0).state, 342u);
  EXPECT_EQ(state_changes().at(0).flags, 0x12u);
  EXPECT_EQ(word(0x21BC), kShotCallback);
  // The return address tells the two kBlasterMode call sites apart: the call recorded second must
  // come from the second site in the code.
  EXPECT_EQ(f.calls_to(kBlasterMode).at(1).lr, QuentiFixture::after(kStart, calls, kBlasterMode, 1));
  sites(0x800E667C, calls);
  run(0x800E667C);
  EXPECT_EQ(state_changes().back().state, 345u);
}

TEST_F(QuentiSpecialN, LoopRepeatsOrEndsAndServesTheFireRequestAfterwards) {
  constexpr u32 kLoop = 0x800E6368, kAirLoop = 0x800E6740;
  // The counts are call sites in the function: the state change appears twice, once for the repeat
  // and once for the end.
  const auto calls = with_shot({{kBlasterMode, 3}, {kDrawAnim}, {kFrames}, {kChangeState, 2}});
  sites(kLoop, calls);
  answer(kKind, 1);
  // The repeat request makes the loop start over and is used up, so the air loop run later finds 0
  // and goes on to the end state 346.
  set_word(0x2340, 1);
  set_word(0x2208, 1);
  run(kLoop);
  EXPECT_EQ(state_changes().at(0).flags, 0x02000012u);
  EXPECT_EQ(word(0x21EC), 0x800E5D90u);
  EXPECT_EQ(word(0x2340), 0u);
  EXPECT_EQ(word(0x2208), 0u);
  const auto laser = f.calls_to(kLaser).at(0);
  EXPECT_EQ(laser.arg(5), 40u);
  EXPECT_EQ(laser.farg(1), f64(0.25f));
  EXPECT_EQ(laser.farg(2), 7.5);
  EXPECT_EQ(f.calls_to(kSound).at(0).arg(4), 1111u);
  EXPECT_EQ(f.calls_to(kFire).at(0).arg(3), kBlaster);

  sites(kAirLoop, calls);
  run(kAirLoop);
  EXPECT_EQ(state_changes().back().state, 346u);
  EXPECT_EQ(state_changes().back().lr, QuentiFixture::after(kAirLoop, calls, kChangeState, 1));
  EXPECT_EQ(word(0x2204), 1u);
  EXPECT_EQ(word(0x21E4), kCleanUp);
}

TEST_F(QuentiSpecialN, ShotFacingLeftMirrorsTheAngleAndTakesTheSecondSound) {
  constexpr u32 kShotFn = 0x800E5F28;
  sites(kShotFn, kShot);
  answer(kKind, 1);
  // Request 2 picks the second sound, where the loop's request of 1 gave 1111.
  set_field(0x2C, -1.0f);
  set_word(0x2208, 2);
  run(kShotFn);
  const auto laser = f.calls_to(kLaser).at(0);
  // A facing of -1 turns the angle into pi minus 0.25, about 2.8916. The subtraction is done in
  // double and rounded to float once; doing it in float throughout could change the last bit.
  EXPECT_EQ(laser.farg(1), f64(f32(3.141592653589793 - f64(0.25f))));
  EXPECT_EQ(rt::read32(f.cpu(), laser.arg(4) + 8), 0u);  // the muzzle on the fighter's plane
  EXPECT_EQ(f.calls_to(kSound).at(0).arg(4), 2222u);
}

TEST_F(QuentiSpecialN, EndPutsTheBlasterAwayAndLeavesForIdleOrTheFall) {
  constexpr u32 kEnd = 0x800E65BC, kAirEnd = 0x800E69BC, kIdle = 0x8008A2BC, kFall = 0x800CC730,
                kSpecialFall = 0x80096900;
  sites(kEnd, {{kBlasterMode}, {kPickup}, {kPutAwayAnim}, {kFrames}, {kIdle}});
  set_word(0x2204, 2);
  set_word(0x220C, 2);
  set_word(0x21DC, kCleanUp);
  run(kEnd);
  EXPECT_EQ(f.calls_to(kBlasterMode).at(0).arg(4), 2u);
  EXPECT_EQ(f.calls_to(kPickup).size(), 1u);
  EXPECT_EQ(f.calls_to(kPutAwayAnim).at(0).arg(3), kBlaster);
  EXPECT_EQ(word(0x222C), 0u);
  EXPECT_EQ(word(0x21DC), 0u);
  EXPECT_EQ(f.calls_to(kIdle).size(), 1u);

  sites(kAirEnd, {{kBlasterMode}, {kPickup}, {kPutAwayAnim}, {kFrames}, {kFall}, {kSpecialFall}});
  // -0.0 equals zero, so the air end leaves for the plain fall. The nonzero 2.5 set below leads to
  // the special fall and is passed on to it.
  attr_f32(0x18, -0.0f);
  run(kAirEnd);
  EXPECT_EQ(f.calls_to(kFall).size(), 1u);
  attr_f32(0x18, 2.5f);
  run(kAirEnd);
  const auto fall = f.calls_to(kSpecialFall).at(0);
  EXPECT_EQ(fall.arg(4), 1u);
  EXPECT_EQ(fall.arg(6), 1u);
  EXPECT_EQ(fall.farg(2), 2.5);
}

TEST_F(QuentiSpecialN, InputCallbacksRequestARepeatAndTheRestForward) {
  // With 0x2200 at 1 and button bit 0x200 pressed, each of the four callbacks must raise 0x2340,
  // the word the loops read to repeat. It is zeroed before each run so that one callback cannot
  // pass on another's store.
  set_word(0x2200, 1);
  set_word(0x668, 0x200);
  for (const u32 fn : {0x800E6AB4u, 0x800E6ADCu, 0x800E6B08u, 0x800E6B30u}) {
    set_word(0x2340, 0);
    run(fn);
    EXPECT_EQ(word(0x2340), 1u);
  }
  run(0x800E6B04);
  run(0x800E6B58);
  // Three forwarders share each callee, and each must call it exactly once.
  const std::vector<std::pair<u32, u32>> forwards = {
      {0x800E6B5C, 0x80084F3C}, {0x800E6B7C, 0x80084F3C}, {0x800E6B9C, 0x80084F3C}, {0x800E6BBC, 0x80084DB0},
      {0x800E6BDC, 0x80084DB0}, {0x800E6BFC, 0x80084DB0}, {0x800E6C1C, 0x80083F88}, {0x800E6C3C, 0x80083F88},
      {0x800E6C5C, 0x80083F88}, {0x800E6C7C, 0x80082B78}, {0x800E6C9C, 0x80082B78}, {0x800E6CBC, 0x80082B78}};
  for (const auto& [fn, callee] : forwards) {
    f.clear_calls();
    sites(fn, {{callee}});
    run(fn);
    ASSERT_EQ(f.calls_to(callee).size(), 1u) << std::hex << fn;
    EXPECT_EQ(f.calls_to(callee)[0].lr, fn + 4);
  }
  // This is the callback the ground loop installs at 0x21EC when it repeats.
  constexpr u32 kChange = 0x800E5D90, kA = 0x800892A0, kB = 0x80089824;
  sites(kChange, {{kA}, {kB}});
  f.clear_calls();
  run(kChange);
  EXPECT_EQ(order(), (std::vector<u32>{kA, kB}));
}

TEST_F(QuentiSpecialN, ThrowHookDrawsThenShootsAlongTheHand) {
  constexpr u32 kThrow = 0x800E6CDC;
  sites(kThrow, {{kFrames},
                 {kPickup},
                 {kKind, 2},
                 {kSound, 2},
                 {kBone, 3},
                 {kBlasterSpawn},
                 {kScale},
                 {kBlasterMode},
                 {kDrawAnim},
                 {kPutAwayAnim},
                 {kJointPos, 2},
                 {kAtan2},
                 {kThrowLaser},
                 {kLaser},
                 {kFire}});
  answer(kFrames, 1);
  answer(kKind, 1);
  stand_in(kJointPos, [](rt::Cpu& cpu) {
    const bool muzzle = rt::read32(cpu, cpu.regs.gpr[4] + 8) == 0x40886F69;
    for (u32 i = 0; i < 3; ++i) rt::write32(cpu, cpu.regs.gpr[5] + 4 * i, bits(muzzle ? 3.0f + i : 1.0f));
  });
  set_word(0x222C, 0);
  set_word(0x2204, 1);
  // The blaster's scale is 0.85 times the product of this field and the next, 2 * 1.5 = 3.
  set_field(0x38, 2.0f);
  set_field(0x19C, 1.5f);
  run(kThrow);
  EXPECT_EQ(word(0x222C), 0u);  // the spawn stand-in made none
  // No fighter field is set before the second run, so a failed spawn must not use up the request
  // to draw.
  answer(kBlasterSpawn, kBlaster);
  run(kThrow);
  EXPECT_EQ(word(0x222C), kBlaster);
  EXPECT_EQ(f.calls_to(kScale).at(0).farg(1), f64(0.85f * 3.0f));

  set_word(0x10, 221);
  // The top bit of this byte asks for the throw's shot and is cleared once the shot is made.
  f.set_u8(kFighter + 0x2210, 0x80);
  run(kThrow);
  EXPECT_EQ(byte(0x2210), 0u);
  const auto angle = f.calls_to(kAtan2).at(0);
  EXPECT_EQ(angle.farg(1), 3.0);  // 4 - 1
  EXPECT_EQ(angle.farg(2), 2.0);  // 3 - 1
  EXPECT_EQ(f.calls_to(kThrowLaser).size(), 1u);
  EXPECT_EQ(f.calls_to(kSound).back().arg(4), 110109u);

  // Changing this word from 1 to 2 makes the hook put the blaster away, with a sound of its own.
  set_word(0x2204, 2);
  run(kThrow);
  EXPECT_EQ(word(0x222C), 0u);
  EXPECT_EQ(f.calls_to(kSound).back().arg(4), 110100u);
}

}  // namespace
}  // namespace korv::game::ft_quenti_specialn_smoke
