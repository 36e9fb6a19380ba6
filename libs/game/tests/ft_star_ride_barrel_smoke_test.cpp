// The star ride and the barrels on the port fixture: the rise's counter and
// the strict blast-zone test, the rise velocity from the root joint, the
// landing push and its clamp, the barrel launch angle mirrored by facing and
// truncated, and the item barrel's lock-out and automatic fire.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <vector>

#include "fighter_state_fixture.h"
#include "rt/access.h"

namespace korv::game::ft_star_ride_barrel_smoke {
namespace {

using ft_state_test::bits;
using ft_state_test::kFighter;
using ft_state_test::kGObj;
constexpr u32 kChangeState = ft_state_test::kChangeMotionState;

constexpr u32 kRiseAnim = 0x800C4900;
constexpr u32 kRisePhys = 0x800C4968;
constexpr u32 kEnterFall = 0x800C4A38;
constexpr u32 kLanding = 0x800C4C60;
constexpr u32 kBlastTop = 0x80224B68;

constexpr u32 kItemLaunch = 0x800C92E4;
constexpr u32 kStageLaunch = 0x8009EC70;
constexpr u32 kBarrelAnim = 0x800C91C0;
constexpr u32 kBarrelIasa = 0x800C9208;
constexpr u32 kFire = 0x80295F38;
constexpr u32 kKnockback = 0x80079EA8;
constexpr u32 kReaction = 0x8008DCE0;

constexpr u32 kJoint = 0x80700000;
constexpr u32 kStar = 0x80710000;
constexpr u32 kBarrel = 0x80720000;

// The joint and the held item hang on the object and fighter before each test; the launch and rise
// tests then fill in the joint's position.
struct StarBarrel : ft_state_test::FighterStateFixture {
  StarBarrel() {
    f.set_u32(kGObj + 0x28, kJoint);
    f.set_u32(kFighter + 0x1974, kStar);
  }
};

// The counter drops first and is then compared with zero. From 1 it reaches 0 and the fall starts;
// from 0 it wraps to 0xFFFFFFFF and does not. A height of exactly 100 is still inside the zone,
// 100.5 is outside.
TEST_F(StarBarrel, RiseEndsAfterItsFramesOrAboveTheBlastZoneButNotOnIt) {
  f.register_unit("vantor/ft/kinds/ftCommon/ftCo_Zephlet");
  plant(kRiseAnim, {kBlastTop, kEnterFall});
  stand_in(kBlastTop, [](rt::Cpu& cpu) { cpu.regs.fpr[1] = {100.0, 100.0}; });
  struct Case {
    u32 frames;
    f32 y;
    u32 falls, frames_after;
  };
  for (const Case c :
       {Case{5, 100.0f, 0, 4}, Case{5, 100.5f, 1, 4}, Case{1, 0.0f, 1, 0}, Case{0, 0.0f, 0, 0xFFFFFFFF}}) {
    f.set_u32(kFighter + 0x235C, c.frames);
    set_field(0xB4, c.y);
    const std::size_t before = f.calls_to(kEnterFall).size();
    run(kRiseAnim);
    EXPECT_EQ(f.calls_to(kEnterFall).size() - before, c.falls) << c.frames << " " << c.y;
    EXPECT_EQ(word(0x235C), c.frames_after);
  }
}

// Velocity is the joint's position minus the one kept at +0x234C, so x is 3 - 1 = 2 and y is 5 -
// 1.5 = 3.5. The new position must then replace the kept one, or the next frame would count this
// movement again.
TEST_F(StarBarrel, RiseVelocityIsTheRootJointsMovementSinceTheLastFrame) {
  f.register_unit("vantor/ft/kinds/ftCommon/ftCo_Zephlet");
  plant(kRisePhys, {0x80388220, 0x80388220});
  f.set_f32(kJoint + 0x38, 3.0f);
  f.set_f32(kJoint + 0x3C, 5.0f);
  f.set_f32(kJoint + 0x40, -1.0f);
  set_field(0x234C, 1.0f);
  set_field(0x2350, 1.5f);
  set_field(0x2354, 0.0f);
  run(kRisePhys);
  EXPECT_EQ(field(0x80), 2.0f);
  EXPECT_EQ(field(0x84), 3.5f);
  EXPECT_EQ(field(0x88), -1.0f);
  EXPECT_EQ(field(0x234C), 3.0f);
  EXPECT_EQ(field(0x2350), 5.0f);
  EXPECT_EQ(field(0x2354), -1.0f);
  EXPECT_TRUE(f.calls_to(0x80388220).empty());
}

TEST_F(StarBarrel, LandingRestoresTheFacingAndClampsThePush) {
  f.register_unit("vantor/ft/kinds/ftCommon/ftCo_Zephlet");
  constexpr u32 kAtan2 = 0x80022C30, kSpawn = 0x800676F0, kQuake = 0x80030E44;
  plant(kLanding, {kChangeState, 0x8007B6EC, 0x802947CC, kAtan2, kSpawn, kQuake, 0x8007EBAC});
  float_stand_in(kAtan2, std::atan2);
  set_field(0x2358, -1.0f);  // the facing before the ride
  set_field(0x2C, 0.0f);
  common(0x78, 2.0f);
  common(0x438, 0.5f);
  set_field(0x14C, 3.0f);  // push: 3 * (1.0 * 2.0) = 6 against the facing
  set_field(0x150, 4.0f);
  set_field(0x154, 0.5f);
  set_field(0x158, 5.0f);
  set_field(0x7A0, 2.0f);
  set_field(0xB0, 10.0f);
  set_field(0xB4, 20.0f);
  set_field(0x844, 1.0f);
  set_field(0x848, 1.0f);
  struct Case {
    f32 speed, expected;
  };
  // Speed halved, plus 6: inside, on the limit, and clamped on either side.
  for (const Case c : {Case{-4.0f, 4.0f}, Case{-2.0f, 5.0f}, Case{2.0f, 5.0f}, Case{-40.0f, -5.0f}}) {
    // The landing overwrites the speed, so it is set before each run. From 2 the sum is 1 + 6 = 7
    // and is cut to 5; from -40 it is -20 + 6 = -14 and is cut to -5.
    set_field(0x80, c.speed);
    run(kLanding);
    EXPECT_EQ(field(0x2C), -1.0f);
    EXPECT_EQ(field(0x80), c.expected) << c.speed;
    EXPECT_EQ(field(0x84), 4.0f);
    EXPECT_EQ(field(0x88), 0.0f);
  }
  EXPECT_EQ(state_changes().back().state, 26u);
  const auto spawn = f.calls_to(kSpawn).back();
  EXPECT_FALSE(spawn.float_args());
  EXPECT_EQ(spawn.arg(5), 5u);
  EXPECT_EQ(spawn.arg(6), 1030u);
  // The spawn gets pointers into the landing's stack frame. The words stay in guest memory after
  // the return, which is why the position and the angle can be read back below.
  EXPECT_EQ(spawn.arg(8), spawn.sp + 0x1C);
  EXPECT_EQ(spawn.arg(9), spawn.sp + 0x18);
  EXPECT_EQ(single(spawn.sp + 0x1C), 10.0f);
  EXPECT_EQ(single(spawn.sp + 0x20), 22.0f);
  EXPECT_EQ(single(spawn.sp + 0x18), f32(std::atan2(-1.0, 1.0)));
  EXPECT_EQ(f.calls_to(kQuake).back().arg(3), 4u);
}

// A negative angle first gains 360; then, unless the facing is -1, it becomes 180 minus itself,
// and the fraction is dropped last. So -90 gives 270 facing left and 180 - 270 = -90 facing right.
// Facing 0 is mirrored too: 180 - 0.5 = 179.5 is stored as 179.
TEST_F(StarBarrel, LaunchAngleIsMirroredUnlessFacingLeftAndTruncated) {
  f.register_unit("vantor/ft/kinds/ftCommon/ftCo_Barrel");
  f.register_unit("vantor/ft/kinds/ftCommon/ftCo_BarrelWait");
  constexpr u32 kCameraBone = 0x800866DC;
  plant(kItemLaunch, {0x80388220, 0x80388220, kCameraBone, 0x80043680, 0x80008D30, kKnockback, 0x800787B4, kReaction});
  plant(kStageLaunch, {0x80043680, 0x80076064, 0x80008D30, 0x800788D4, kKnockback, 0x8006CC30, kReaction});
  stand_in(kKnockback, [](rt::Cpu& cpu) { cpu.regs.fpr[1] = {9.0, 9.0}; });
  // Fills the hit record the caller passes in r3. The 12 at +0x0C comes back as the damage the
  // stage barrel adds, and the word at +0x30 must turn up in the fighter at +0x1860.
  stand_in(0x80008D30, [](rt::Cpu& cpu) {
    rt::write32(cpu, cpu.regs.gpr[3] + 0x0C, bits(12.0f));
    rt::write32(cpu, cpu.regs.gpr[3] + 0x30, 0xABCD);
  });
  stand_in(kCameraBone, [](rt::Cpu& cpu) {
    rt::write32(cpu, cpu.regs.gpr[4], bits(1.0f));
    rt::write32(cpu, cpu.regs.gpr[4] + 4, bits(2.0f));
  });
  constexpr u32 kExit = 0x80730000;
  f.set_f32(kExit, 50.0f);
  f.set_f32(kExit + 4, 60.0f);
  f.set_f32(kExit + 8, 70.0f);
  f.set_f32(kJoint + 0x38, 0.5f);
  f.set_f32(kJoint + 0x3C, 0.25f);
  struct Case {
    f32 facing, degrees;
    u32 stored;
  };
  // The stage barrel runs second, so the position checked after the loop is the one it left.
  for (const u32 launch : {kItemLaunch, kStageLaunch}) {
    for (const Case c : {Case{1.0f, -90.0f, u32(-90)}, Case{-1.0f, -90.0f, 270}, Case{0.0f, 0.5f, 179},
                         Case{-1.0f, -0.5f, 359}, Case{-1.0f, 179.9f, 179}}) {
      set_field(0x2C, c.facing);
      f.cpu().regs.gpr[4] = kExit;
      f.cpu().regs.gpr[5] = launch == kItemLaunch ? 0x80740000 : 0x80750000;
      f.cpu().regs.gpr[6] = 0x80750000;
      f.cpu().regs.fpr[1] = {c.degrees, c.degrees};
      run(launch);
      EXPECT_EQ(word(0x1848), c.stored) << std::hex << launch << " " << c.facing << " " << c.degrees;
      EXPECT_EQ(field(0x1850), 9.0f);
      EXPECT_EQ(field(0x1844), c.facing);
      EXPECT_EQ(word(0x1860), 0xABCDu);
    }
    EXPECT_EQ(f.calls_to(kReaction).back().arg(4), 91u);
    EXPECT_EQ(f.calls_to(kReaction).back().farg(1), 0.0);
  }
  EXPECT_EQ(word(0x21EC), 0x800C9290u);
  // The stage barrel copies the exit point and adds the hit's damage, the
  // item barrel adds none.
  EXPECT_EQ(field(0xB0), 50.0f);
  EXPECT_EQ(field(0xB8), 70.0f);
  EXPECT_EQ(f.calls_to(0x8006CC30).back().farg(1), 12.0);
  // Five cases for each barrel: the knockback is computed in all ten launches, but the damage is
  // added in the stage barrel's five alone.
  EXPECT_EQ(f.calls_to(0x8006CC30).size(), 5u);
  EXPECT_EQ(f.calls_to(kKnockback).size(), 10u);

  // The item barrel puts the camera bone on the exit; z is always 0.
  set_field(0x2C, 1.0f);
  f.cpu().regs.gpr[4] = kExit;
  f.cpu().regs.fpr[1] = {0.0, 0.0};
  run(kItemLaunch);
  // The fighter is placed so that the bone meets the exit: exit minus bone plus root joint. That
  // is 50 - 1 + 0.5 = 49.5 for x and 60 - 2 + 0.25 = 58.25 for y.
  EXPECT_EQ(field(0xB0), 49.5f);
  EXPECT_EQ(field(0xB4), 58.25f);
  EXPECT_EQ(field(0xB8), 0.0f);
}

TEST_F(StarBarrel, ItemBarrelFiresAfterTheLockOutOrWhenItsCountdownEnds) {
  f.register_unit("vantor/ft/kinds/ftCommon/ftCo_Barrel");
  plant(kBarrelAnim, {kFire});
  plant(kBarrelIasa, {kFire});
  f.set_u32(kFighter + 0x2348, kBarrel);
  f.set_u32(kFighter + 0x668, 0x200);
  struct Case {
    u32 lock_out, buttons, fired, after;
  };
  // The lock-out drops before the buttons are tested, so a count of 1 reaches 0 and can fire in
  // the same frame. Either of 0x100 and 0x200 fires, both together fire once, and 0x400 does
  // nothing.
  for (const Case c : {Case{2, 0x200, 0, 1}, Case{1, 0x100, 1, 0}, Case{0, 0x300, 1, 0}, Case{0, 0x400, 0, 0}}) {
    f.set_u32(kFighter + 0x2344, c.lock_out);
    f.set_u32(kFighter + 0x668, c.buttons);
    const std::size_t before = f.calls_to(kFire).size();
    run(kBarrelIasa);
    EXPECT_EQ(f.calls_to(kFire).size() - before, c.fired) << c.lock_out << " " << c.buttons;
    EXPECT_EQ(word(0x2344), c.after);
  }
  // Here lock_out stands for the automatic countdown at +0x2340 and buttons is unused. The barrel
  // fires only on the step from 1 to 0. A countdown already at 0 stays there and never fires,
  // unlike the rise counter, which wraps.
  for (const Case c : {Case{0, 0, 0, 0}, Case{2, 0, 0, 1}, Case{1, 0, 1, 0}}) {
    f.set_u32(kFighter + 0x2340, c.lock_out);
    const std::size_t before = f.calls_to(kFire).size();
    run(kBarrelAnim);
    EXPECT_EQ(f.calls_to(kFire).size() - before, c.fired) << c.lock_out;
    EXPECT_EQ(word(0x2340), c.after);
  }
  EXPECT_EQ(f.calls_to(kFire).back().arg(3), kBarrel);
}

}  // namespace
}  // namespace korv::game::ft_star_ride_barrel_smoke
