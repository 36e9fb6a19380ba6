// The harrowel creature's unit on the port fixture: its release set-up, the
// landing into the standing state, the standing state's sound and life
// timers and restart, the fall when the ground goes, and its landing again.
#include <gtest/gtest.h>

#include <bit>

#include "engine_smoke.h"
#include "game/testing/port_fixture.h"
#include "rt/access.h"

namespace korv::game::item_harrowel_standing_smoke_test {
namespace {

using engine_smoke::plant_bl_calls;

// Runs the harrowel's routines one at a time and checks its timers, flag bytes and state changes
// in item memory. Each test names a routine's expected callees through plant_bl_calls before
// running it, then reads back the stores and the recorded calls. The landing routine is followed
// through the standing entry to the state change, while the collision steps are checked only for
// the routine they hand on in r4. No test clears the recorded calls, so a later count includes
// earlier runs.
constexpr u32 kGobj = 0x80600000, kItem = 0x80610000, kKindData = 0x80620000, kAttrs = 0x80621000;
constexpr u32 kSpawned = 0x802D6FD0, kLanded = 0x802D705C, kEnterRelease = 0x802D70A4, kEnterStand = 0x802D718C,
              kStandAnim = 0x802D71E8, kStandColl = 0x802D72E8, kEnterFall = 0x802D7328, kFallColl = 0x802D73A4,
              kReleaseColl = 0x802D7164;
constexpr u32 kStateChange = 0x80268E5C, kSound = 0x8026AE84, kGroundColl = 0x8026D62C, kAirColl = 0x8026E15C,
              kAnimRunning = 0x80272C6C, kStop = 0x80273454, kPose = 0x80273670, kLife = 0x80275158,
              kRandomSound = 0x80275288, kSlope = 0x80276CB8, kReleaseStart = 0x80279CDC, kLanding = 0x8027A118;

f32 f32_of(rt::Cpu& c, u32 a) { return std::bit_cast<f32>(rt::read32(c, a)); }

struct HarrowelSmoke : ::testing::Test {
  HarrowelSmoke() {
    f.register_unit("vantor/it/kinds/itharrowel");
    f.set_u32(kGobj + 0x2C, kItem);
    f.set_u32(kItem + 0xC4, kKindData);
    f.set_u32(kKindData + 4, kAttrs);
    f.set_f32(kAttrs + 0x0, 0.5f);
    f.set_f32(kAttrs + 0x4, 600.0f);
    f.set_f32(kAttrs + 0x8, 30.0f);
    // kEnterRelease is a routine of the unit itself, stubbed so that the spawn test ends there.
    // kAnimRunning is missing because the standing test gives it an answer.
    for (const u32 t : {kStateChange, kSound, kGroundColl, kAirColl, kStop, kPose, kLife, kRandomSound, kSlope,
                        kReleaseStart, kLanding, kEnterRelease})
      f.stub(t);
  }
  void run(u32 fn) {
    f.cpu().regs.gpr[3] = kGobj;
    f.call(fn);
  }
  testing::PortFixture f;
};

TEST_F(HarrowelSmoke, SpawnStartsTheReleaseTheLifeAndTheSoundTimer) {
  plant_bl_calls(f, kSpawned, {kReleaseStart, kSound, kLife, kEnterRelease});
  // Top and bottom bits set: the spawn has to clear the top one and leave the other, giving 0x01.
  f.set_u8(kItem + 0xE34, 0x81);
  run(kSpawned);
  EXPECT_EQ(f.calls_to(kReleaseStart)[0].farg(1), 0.5);
  EXPECT_EQ(f.calls_to(kSound)[0].arg(4), 0x272Fu);
  EXPECT_EQ(f.calls_to(kLife)[0].farg(1), 600.0);
  EXPECT_EQ(rt::read8(f.cpu(), kItem + 0xE34), 0x01u);
  EXPECT_EQ(f32_of(f.cpu(), kItem + 0xE38), 30.0f);
  // The release state is entered last, after the timers and the flag have been set.
  EXPECT_EQ(f.calls().back().target, kEnterRelease);
}

TEST_F(HarrowelSmoke, LandingStopsAndEntersTheStandingState) {
  plant_bl_calls(f, kReleaseColl, {kLanding});
  run(kReleaseColl);
  // The landing step receives kLanded as the routine to continue with; its stub doesn't run it.
  EXPECT_EQ(f.calls_to(kLanding)[0].arg(4), kLanded);
  plant_bl_calls(f, kFallColl, {kAirColl});
  f.cpu().regs.gpr[3] = 5;
  run(kFallColl);
  EXPECT_EQ(f.cpu().regs.gpr[3], 0u);
  EXPECT_EQ(f.calls_to(kAirColl)[0].arg(4), kLanded);

  plant_bl_calls(f, kLanded, {kStop, kEnterStand});
  plant_bl_calls(f, kEnterStand, {kStateChange});
  // The landing clears the lowest bit only, so 0x03 becomes 0x02.
  f.set_u8(kItem + 0xDCE, 0x03);
  run(kLanded);
  EXPECT_EQ(rt::read8(f.cpu(), kItem + 0xDCE), 0x02u);
  EXPECT_EQ(f.calls_to(kStop).size(), 1u);
  EXPECT_EQ(f.calls_to(kStateChange)[0].arg(4), 1u);
  EXPECT_EQ(rt::read32(f.cpu(), kItem + 0xD28), 0x8005BA40u);
  // Once the creature stands, the top bit that the spawn clears is set.
  EXPECT_EQ(rt::read8(f.cpu(), kItem + 0xE34), 0x80u);
}

TEST_F(HarrowelSmoke, StandingAnimationRunsBothTimersAndEndsWithTheLife) {
  plant_bl_calls(f, kStandAnim, {kAnimRunning, kStateChange, kRandomSound});
  // An answer of 0 means the animation has ended, which makes the step enter state 1 again.
  f.stub(kAnimRunning, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
  // An expired sound timer: the sound plays, the timer is reloaded with 30 and counted down in the
  // same step, leaving 29.
  f.set_f32(kItem + 0xE38, 0.0f);
  f.set_f32(kItem + 0xD44, 2.0f);
  run(kStandAnim);
  EXPECT_EQ(f.cpu().regs.gpr[3], 0u);
  EXPECT_EQ(f.calls_to(kStateChange)[0].arg(4), 1u);
  EXPECT_EQ(f.calls_to(kRandomSound)[0].arg(4), 4u);
  EXPECT_EQ(f.calls_to(kRandomSound)[0].arg(5), 0x2730u);
  EXPECT_EQ(f32_of(f.cpu(), kItem + 0xE38), 29.0f);
  EXPECT_EQ(f32_of(f.cpu(), kItem + 0xD44), 1.0f);
  // The life goes from 1 to 0 in this second step, so the result is 1. The sound timer is still
  // running, so the count of sounds over both runs stays at one.
  run(kStandAnim);
  EXPECT_EQ(f.cpu().regs.gpr[3], 1u);
  EXPECT_EQ(f.calls_to(kRandomSound).size(), 1u);
}

TEST_F(HarrowelSmoke, LostGroundEntersTheFall) {
  plant_bl_calls(f, kStandColl, {kGroundColl, kSlope});
  run(kStandColl);
  // The ground step is handed the fall's entry, to be used when the ground is lost; the entry
  // itself is run separately below.
  EXPECT_EQ(f.calls_to(kGroundColl)[0].arg(4), kEnterFall);
  EXPECT_EQ(f.calls_to(kSlope).size(), 1u);
  EXPECT_EQ(f.cpu().regs.gpr[3], 0u);
  plant_bl_calls(f, kEnterFall, {kStateChange, kPose});
  run(kEnterFall);
  EXPECT_EQ(f.calls_to(kStateChange)[0].arg(4), 2u);
  EXPECT_EQ(f.calls_to(kPose)[0].arg(4), 0u);
}

}  // namespace
}  // namespace korv::game::item_harrowel_standing_smoke_test
