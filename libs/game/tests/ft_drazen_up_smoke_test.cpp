// Drazen's up special on the port fixture: the entries with the effect and
// no jumps left, the timer and body switch, the early end, the physics, and
// the ground/air switches with the slope tilt.
#include <gtest/gtest.h>

#include <vector>

#include "fighter_state_fixture.h"
#include "rt/access.h"

namespace korv::game::ft_drazen_up_smoke {
namespace {

using ft_state_test::kChangeMotionState;
using ft_state_test::kFighter;
using ft_state_test::kGObj;

// kAnim is run directly by no test here; it is reached through kAirEnter, which calls it.
constexpr u32 kEnter = 0x80135A2C, kAirEnter = 0x80135B04, kAnim = 0x80135C08, kAirAnim = 0x80135C60;
constexpr u32 kIasa = 0x80135D78, kAirIasa = 0x80135D7C, kPhys = 0x80135D80, kAirPhys = 0x80135DE0;
constexpr u32 kColl = 0x80135E4C, kAirColl = 0x80135F6C;

constexpr u32 kEffect = 0x8005FDDC, kFirstFrame = 0x8006EBA4, kClampGround = 0x8007CC78, kBody = 0x80135780;
constexpr u32 kFramesLeft = 0x8006F238, kIdle = 0x8008A2BC, kToAir = 0x8007D60C, kDestroy = 0x8005B880;
constexpr u32 kFall = 0x800CC730, kSpecialFall = 0x80096900, kGroundPhysics = 0x80084F3C, kAirPhysics = 0x80084DB0;
constexpr u32 kGroundAccel = 0x8007CADC, kGroundMove = 0x8007CB74, kCommonFall = 0x8007D494;
constexpr u32 kDrift = 0x8007D344, kOnGround = 0x80082708, kClampX = 0x8007D440, kAtan = 0x80022C30;
constexpr u32 kRotX = 0x8007592C, kLanded = 0x80081D0C, kToGround = 0x8007D7FC, kGroundAndLedge = 0x800822A4;
constexpr u32 kLedge = 0x80081298, kLedgeCatch = 0x80081370;

constexpr u32 kAttrs = 0x80630000, kParts = 0x80640000;

// The attribute floats from +0x54 to +0x7C each hold their own offset divided by 8, so reading a
// neighbour gives a different number: +0x54 is 10.5 and +0x7C is 15.5. They are exact in binary
// and can be compared with EXPECT_EQ.
struct DrazenUp : ft_state_test::FighterStateFixture {
  DrazenUp() {
    f.register_unit("vantor/ft/kinds/ftDrazen/ftdrazenspecialhi");
    f.set_u32(kFighter + 0x2D4, kAttrs);
    f.set_u32(kFighter + 0x5E8, kParts);
    f.set_u32(kParts, 0x80650000);
    for (u32 o = 0x54; o < 0x80; o += 4) f.set_f32(kAttrs + o, f32(o) / 8.0f);
    f.set_u32(kFighter + 0x168, 0x80000002);
    set_field(0x2C, -1.0f);
  }
};

TEST_F(DrazenUp, EntriesSpawnTheEffectAndUseTheJumps) {
  plant(kEnter, {kChangeMotionState, kEffect, kFirstFrame});
  // Naming kAnim in the second list lets it run for real inside the air entry. That is where the
  // one kBody call counted below comes from.
  plant(kAirEnter, {kChangeMotionState, kClampGround, kEffect, kFirstFrame, kAnim}, {kAnim});
  plant(kAnim, {kBody, kFramesLeft, kIdle});
  // One frame left keeps kAnim from going on to kIdle.
  answer(kFramesLeft, 1);
  set_field(0x84, 5.0f);
  run(kEnter);
  EXPECT_EQ(state_changes()[0].state, 359u);
  EXPECT_EQ(field(0x84), 0.0f);
  // Of the word 0x80000002 at +0x168, the low byte 2 arrives here.
  EXPECT_EQ(byte(0x1968), 2);
  EXPECT_EQ(word(0x21DC), 0x80132B38u);
  EXPECT_EQ(word(0x21E4), 0x80132B38u);
  EXPECT_EQ(word(0x21D8), 0x8005BAC4u);
  EXPECT_EQ(byte(0x2219) & 0x80, 0x80);
  EXPECT_EQ(f.calls_to(kEffect).at(0).arg(3), 1242u);
  // Reached through two loads: fighter +0x5E8 points to kParts, whose first word is this value.
  EXPECT_EQ(f.calls_to(kEffect).at(0).arg(5), 0x80650000u);
  run(kAirEnter);
  EXPECT_EQ(state_changes()[1].state, 360u);
  // The ground entry clears the preset 5.0, and the air entry then loads 10.5 from attribute
  // +0x54.
  EXPECT_EQ(field(0x84), f32(0x54) / 8.0f);
  EXPECT_EQ(field(0x234C), 1.0f);
  EXPECT_EQ(f.calls_to(kBody).size(), 1u);
  EXPECT_EQ(f.calls_to(kClampGround).at(0).farg(1), f64(f32(0x60) / 8.0f));
}

TEST_F(DrazenUp, AnimationsEndInTheFalls) {
  plant(kAirAnim, {kBody, kToAir, kDestroy, kFramesLeft, kToAir, kFall, kSpecialFall});
  f.set_u32(kFighter + 0x2208, 2);
  run(kAirAnim);
  EXPECT_TRUE(f.calls_to(kDestroy).empty());
  // With +0xE0 set, the second run takes the step that destroys the effect, clears bit 0x80 at
  // +0x2219 and zeroes +0x21D4; the first run must not.
  f.set_u32(kFighter + 0xE0, 1);
  f.set_u8(kFighter + 0x2219, 0x80);
  f.set_u32(kFighter + 0x21D4, 1);
  run(kAirAnim);
  EXPECT_EQ(f.calls_to(kDestroy).size(), 1u);
  EXPECT_EQ(byte(0x2219), 0);
  EXPECT_EQ(word(0x21D4), 0u);
  EXPECT_EQ(f.calls_to(kSpecialFall).at(0).farg(2), f64(f32(0x7C) / 8.0f));
  // With zeros here and in attribute +0x7C the third run ends in kFall instead of kSpecialFall.
  // The total of one kFall shows that the first two runs did not take it.
  f.set_u32(kFighter + 0x2208, 0);
  f.set_f32(kAttrs + 0x7C, 0.0f);
  run(kAirAnim);
  EXPECT_EQ(f.calls_to(kFall).size(), 1u);
  EXPECT_EQ(field(0x234C), 3.0f);
  // The entry points lie four bytes apart, room for one PowerPC instruction each, so there is no
  // call to plant.
  for (const u32 fn : {kIasa, kAirIasa}) {
    plant(fn, {});
    run(fn);
  }
}

TEST_F(DrazenUp, Physics) {
  plant(kPhys, {kGroundPhysics, kGroundAccel, kGroundMove});
  plant(kAirPhys, {kAirPhysics, kCommonFall, kDrift});
  run(kPhys);
  run(kAirPhys);
  EXPECT_EQ(f.calls_to(kGroundAccel).at(0).farg(2), f64(f32(0x68) / 8.0f));
  EXPECT_EQ(f.calls_to(kDrift).at(0).farg(3), f64(f32(0x64) / 8.0f));
  // Both routines run once with this word at its initial value and once with 1. The totals of one
  // show that just one setting leads to kGroundPhysics and kAirPhysics.
  f.set_u32(kFighter + 0x2200, 1);
  run(kPhys);
  run(kAirPhys);
  EXPECT_EQ(f.calls_to(kGroundPhysics).size(), 1u);
  EXPECT_EQ(f.calls_to(kAirPhysics).size(), 1u);
}

TEST_F(DrazenUp, SwitchesAndSlopeTilt) {
  plant(kColl, {kOnGround, kToAir, kChangeMotionState, kClampX, kBody, kAtan, kRotX});
  // The landing sequence is listed twice because it has two sets of call sites, one behind kLanded
  // and one behind kGroundAndLedge.
  plant(kAirColl, {kLanded, kToGround, kChangeMotionState, kClampGround, kBody, kAtan, kRotX, kGroundAndLedge,
                   kToGround, kChangeMotionState, kClampGround, kBody, kAtan, kRotX, kLedge, kLedgeCatch});
  // With a fixed angle of 0.5 and a facing of -1.0, the tilt on the ground is -0.5; after leaving
  // the ground it is 0.0.
  stand_in(kAtan, [](rt::Cpu& cpu) { cpu.regs.fpr[1] = {0.5, 0.5}; });
  f.set_u32(kFighter + 0x220C, 1);
  answer(kOnGround, 1);
  run(kColl);
  EXPECT_EQ(word(0x2350), 1u);
  EXPECT_EQ(f.calls_to(kRotX).at(0).farg(1), -0.5);
  answer(kOnGround, 0);
  set_field(0x894, 6.0f);
  run(kColl);
  EXPECT_EQ(state_changes().at(0).state, 360u);
  EXPECT_EQ(state_changes().at(0).flags, 0x0C4C5292u);
  EXPECT_EQ(state_changes().at(0).frame, 6.0);
  EXPECT_EQ(f.calls_to(kRotX).at(1).farg(1), 0.0);

  answer(kLanded, 1);
  run(kAirColl);
  EXPECT_EQ(state_changes().at(1).state, 359u);
  EXPECT_EQ(word(0x2350), 1u);
  // A negative +0x84 moves the decision to kGroundAndLedge: kLanded still answers 1, yet this run
  // does not land and catches the ledge.
  set_field(0x84, -1.0f);
  answer(kLedge, 1);
  run(kAirColl);
  EXPECT_EQ(word(0x2350), 0u);
  EXPECT_EQ(f.calls_to(kLedgeCatch).size(), 1u);
  answer(kGroundAndLedge, 1);
  run(kAirColl);
  // The changes add up over the runs, so index 2 is this landing; the ledge catch added none.
  EXPECT_EQ(state_changes().at(2).state, 359u);
  EXPECT_EQ(f.calls_to(kGroundAndLedge).at(0).arg(4), 0u);
}

}  // namespace
}  // namespace korv::game::ft_drazen_up_smoke
