// The quoral creature's unit on the port fixture: its spawn, the release
// ending into the show state, the show state's two effects and its end, the
// climb state's steps and the removal above the blast zone.
#include <gtest/gtest.h>

#include <bit>

#include "engine_smoke.h"
#include "game/testing/port_fixture.h"
#include "rt/access.h"

namespace korv::game::item_quoral_climb_smoke_test {
namespace {

using engine_smoke::plant_bl_calls;

constexpr u32 kGobj = 0x80600000, kItem = 0x80610000, kKindData = 0x80620000, kAttrs = 0x80621000;
constexpr u32 kRoot = 0x80630000, kJoints = 0x80631000, kJoint5 = 0x80632000;
constexpr u32 kSpawn = 0x802CCF9C, kEmpty = 0x802CCFFC, kShowAnim = 0x802CD020, kShowColl = 0x802CD064,
              kShowFrame = 0x802CD090, kEnterClimb = 0x802CD12C, kClimbAnim = 0x802CD18C, kClimbPhys = 0x802CD230,
              kClimbFrame = 0x802CD290, kEnterRelease = 0x802CD2EC, kReleasePhys = 0x802CD384,
              kReleaseColl = 0x802CD424;
constexpr u32 kStateChange = 0x80268E5C, kAirColl = 0x8026E15C, kAnimRunning = 0x80272C6C, kStop = 0x80273454,
              kReleaseStart = 0x80279CDC, kFall = 0x8027A09C, kLanding = 0x8027A118, kEffect = 0x8027ADEC,
              kBlastTop = 0x80224B68;

f32 f32_of(rt::Cpu& c, u32 a) { return std::bit_cast<f32>(rt::read32(c, a)); }

struct QuoralSmoke : ::testing::Test {
  // Links object, item, kind data and attributes as the unit follows them. Joint 5 sits at 0x14 in
  // the joint table, 5 times 4 bytes. The attributes are, in order, the release scale, the climb's
  // first speed, its gain per step and the effect period; the three floats are exact in binary, so
  // results can be compared for equality.
  QuoralSmoke() {
    f.register_unit("vantor/it/kinds/itquoral");
    f.set_u32(kGobj + 0x2C, kItem);
    f.set_u32(kGobj + 0x28, kRoot);
    f.set_u32(kItem + 0xC4, kKindData);
    f.set_u32(kKindData + 4, kAttrs);
    f.set_u32(kItem + 0xBBC, kJoints);
    f.set_u32(kJoints + 0x14, kJoint5);
    f.set_f32(kAttrs + 0x0, 0.375f);
    f.set_f32(kAttrs + 0x4, 2.5f);
    f.set_f32(kAttrs + 0x8, 0.125f);
    f.set_u32(kAttrs + 0xC, 7);
    for (const u32 t : {kStateChange, kAirColl, kStop, kReleaseStart, kEffect, kEnterRelease, kLanding}) f.stub(t);
  }
  // Leaves the call log alone, so within one test the calls of successive runs add up and later
  // checks count from the start of the test.
  void run(u32 fn) {
    f.cpu().regs.gpr[3] = kGobj;
    f.call(fn);
  }
  testing::PortFixture f;
};

TEST_F(QuoralSmoke, SpawnClearsTheFlagsEntersTheReleaseAndStartsItAtTheScale) {
  plant_bl_calls(f, kSpawn, {kEnterRelease, kReleaseStart});
  f.set_u32(kItem + 0xDAC, 5);
  f.set_u32(kItem + 0xDB0, 6);
  // A nonzero start value, so the zero expected afterwards must come from a store.
  f.set_f32(kItem + 0x2C, -1.0f);
  run(kSpawn);
  EXPECT_EQ(rt::read32(f.cpu(), kItem + 0x2C), 0u);
  EXPECT_EQ(rt::read32(f.cpu(), kItem + 0xDAC), 0u);
  EXPECT_EQ(rt::read32(f.cpu(), kItem + 0xDB0), 0u);
  ASSERT_EQ(f.calls().size(), 2u);
  EXPECT_EQ(f.calls()[0].target, kEnterRelease);
  EXPECT_EQ(f.calls_to(kReleaseStart)[0].farg(1), 0.375);
}

TEST_F(QuoralSmoke, ReleaseEndsIntoTheShowStateWithItsCallbackAndCountdown) {
  plant_bl_calls(f, kReleasePhys, {kFall, kStop, kStateChange});
  // The stub holds this by reference; setting it to 1 later changes the answer without a new stub.
  u32 fell = 0;
  f.stub(kFall, [&fell](rt::Cpu& c) { c.regs.gpr[3] = fell; });
  run(kReleasePhys);
  EXPECT_TRUE(f.calls_to(kStop).empty());
  fell = 1;
  f.set_u8(kItem + 0xDD1, 0x81);
  run(kReleasePhys);
  ASSERT_EQ(f.calls_to(kStateChange).size(), 1u);
  EXPECT_EQ(f.calls_to(kStateChange)[0].arg(4), 1u);
  // The countdown starts at minus one, which the per-frame callback treats as run out, so the
  // first frame of the show spawns the repeating effect.
  EXPECT_EQ(rt::read32(f.cpu(), kItem + 0xE34), 0xFFFFFFFFu);
  EXPECT_EQ(rt::read32(f.cpu(), kItem + 0xD20), kShowFrame);
  EXPECT_EQ(rt::read32(f.cpu(), kItem + 0xD28), 0x8005BA40u);
  EXPECT_EQ(rt::read32(f.cpu(), kItem + 0xD2C), 0x8005BAC4u);
  // 0x81 becomes 0xC1: bit 0x40 is added and the bits already set are kept.
  EXPECT_EQ(rt::read8(f.cpu(), kItem + 0xDD1), 0xC1u);

  plant_bl_calls(f, kReleaseColl, {kLanding});
  run(kReleaseColl);
  EXPECT_EQ(f.calls_to(kLanding)[0].arg(4), kEmpty);
}

TEST_F(QuoralSmoke, ShowFrameSpawnsTheRequestedEffectBeforeTheRepeatingOne) {
  plant_bl_calls(f, kShowFrame, {kEffect, kEffect});
  // In the show state this word requests the one-time effect 1122 on joint 5. A countdown of 0
  // makes the repeating 1121 due in the same frame, which fixes their order.
  f.set_u32(kItem + 0xDB0, 1);
  f.set_u32(kItem + 0xE34, 0);
  run(kShowFrame);
  ASSERT_EQ(f.calls_to(kEffect).size(), 2u);
  EXPECT_EQ(f.calls_to(kEffect)[0].arg(3), 1122u);
  EXPECT_EQ(f.calls_to(kEffect)[0].arg(5), kJoint5);
  EXPECT_EQ(f.calls_to(kEffect)[1].arg(3), 1121u);
  EXPECT_EQ(f.calls_to(kEffect)[1].arg(5), kRoot);
  // The argument register holds a double, so the expected value is the single 1.4f widened, not
  // the double 1.4.
  EXPECT_EQ(f.calls_to(kEffect)[1].farg(1), f64(1.4f));
  EXPECT_EQ(rt::read32(f.cpu(), kItem + 0xDB0), 0u);
  EXPECT_EQ(rt::read32(f.cpu(), kItem + 0xE34), 7u);
  // The request is gone and the countdown only drops from 7 to 6. The total still being 2 means
  // this frame spawned nothing.
  run(kShowFrame);
  EXPECT_EQ(f.calls_to(kEffect).size(), 2u);
  EXPECT_EQ(rt::read32(f.cpu(), kItem + 0xE34), 6u);

  plant_bl_calls(f, kClimbFrame, {kEffect});
  f.set_u32(kItem + 0xE34, 0xFFFFFFFF);
  run(kClimbFrame);
  EXPECT_EQ(f.calls_to(kEffect).back().arg(3), 1121u);
}

TEST_F(QuoralSmoke, ShowEndsIntoTheClimbAndItsCollisionKeepsTheItem) {
  plant_bl_calls(f, kShowAnim, {kAnimRunning, kEnterClimb});
  // kEnterClimb is not stubbed here; it runs as ported code below the show animation and needs its
  // own call site.
  plant_bl_calls(f, kEnterClimb, {kStateChange});
  f.stub(kAnimRunning, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
  f.set_u32(kItem + 0xDB0, 1);
  run(kShowAnim);
  EXPECT_EQ(f.cpu().regs.gpr[3], 0u);
  EXPECT_EQ(f.calls_to(kStateChange)[0].arg(4), 2u);
  EXPECT_EQ(rt::read32(f.cpu(), kItem + 0xD20), kClimbFrame);
  // The climb uses this same word to mark that the rise has begun, so a request left over from the
  // show must be cleared on entry.
  EXPECT_EQ(rt::read32(f.cpu(), kItem + 0xDB0), 0u);

  plant_bl_calls(f, kShowColl, {kAirColl});
  f.cpu().regs.gpr[3] = 9;
  run(kShowColl);
  EXPECT_EQ(f.cpu().regs.gpr[3], 0u);
  EXPECT_EQ(f.calls_to(kAirColl)[0].arg(4), kEmpty);
}

TEST_F(QuoralSmoke, ClimbStartsOnTheRequestAndLeavesAboveTheBlastZone) {
  f.set_f32(kItem + 0x44, 0.0f);
  // With neither a request nor a climb under way, the vertical speed is left alone.
  run(kClimbPhys);
  EXPECT_EQ(f32_of(f.cpu(), kItem + 0x44), 0.0f);
  f.set_u32(kItem + 0xDAC, 1);
  run(kClimbPhys);
  // The step that takes the request also accelerates: 2.5 is stored and 0.125 added at once,
  // giving 2.625.
  EXPECT_EQ(f32_of(f.cpu(), kItem + 0x44), 2.625f);
  EXPECT_EQ(rt::read32(f.cpu(), kItem + 0xDAC), 0u);
  EXPECT_EQ(rt::read32(f.cpu(), kItem + 0xDB0), 1u);

  plant_bl_calls(f, kClimbAnim, {kAnimRunning, kStateChange, kBlastTop});
  f.stub(kAnimRunning, [](rt::Cpu& c) { c.regs.gpr[3] = 1; });
  f.stub(kBlastTop, [](rt::Cpu& c) { c.regs.fpr[1] = {100.0, 100.0}; });
  // The comparison is strict. At exactly 100 the item stays, and at 100.5 the callback answers 1
  // to have it removed.
  for (const auto& [y, gone] : {std::pair{100.0f, 0u}, {100.5f, 1u}}) {
    f.set_f32(kItem + 0x50, y);
    run(kClimbAnim);
    EXPECT_EQ(f.cpu().regs.gpr[3], gone) << y;
  }
  EXPECT_TRUE(f.calls_to(kStateChange).empty());
}

}  // namespace
}  // namespace korv::game::item_quoral_climb_smoke_test
