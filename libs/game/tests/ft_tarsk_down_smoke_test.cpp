// Tarsk's down special on the port fixture: the clean-up, the entries, the
// endings, the blizzard spawner and its effect, the ground and air switches
// with the tilt to the floor.
#include <gtest/gtest.h>

#include <tuple>
#include <vector>

#include "climbing_pair_fixture.h"

namespace korv::game::ft_tarsk_down_smoke {
namespace {

using climbing_pair_test::joint;
using ft_state_test::bits;
using ft_state_test::kChangeMotionState;
using ft_state_test::kFighter;
using ft_state_test::kGObj;

// Runs the down special's functions one by one on the port fixture and checks stored words and
// recorded calls. Two flag bits carry the move: 0x80 at 0x2344 keeps the spawner going and 0x80 at
// 0x2230 marks the effect as on. The hook at 0x21BC sets them on signal 1 at 0x2200 and stops the
// spawner on signal 2. The clean-up drops the effect bit, so the endings and the release function
// can share it.
constexpr u32 kCleanUp = 0x80122898, kEnter = 0x80122904, kAirEnter = 0x80122988, kAnim = 0x80122A0C;
constexpr u32 kAirAnim = 0x80122A8C, kIasa = 0x80122B0C, kAirIasa = 0x80122B10, kPhys = 0x80122B14;
constexpr u32 kAirPhys = 0x80122B34, kLand = 0x80122B54, kColl = 0x80122C18, kAirColl = 0x80122D04;
constexpr u32 kHook = 0x80122D2C;

constexpr u32 kDestroyAll = 0x8005B880, kPartSetRotX = 0x8007592C, kFirstFrame = 0x8006EBA4;
constexpr u32 kFramesLeft = 0x8006F238, kWait = 0x8008A2BC, kFall = 0x800CC730, kGroundStep = 0x80084F3C;
constexpr u32 kAirStep = 0x80084EEC, kToGround = 0x8007D7FC, kToAir = 0x8007D5D4, kAtan2 = 0x80022C30;
constexpr u32 kOnGround = 0x80082708, kAirStepLanding = 0x80082C74, kClampAirDrift = 0x8007D468;
constexpr u32 kJointPos = 0x8000B1CC, kBlizzard = 0x802C2144, kEffect = 0x8005FDDC, kVoice = 0x800881D8;
constexpr u32 kSound = 0x80088510;
// The release address is the function that runs the clean-ups of all four specials, this one
// included.
constexpr u32 kRelease = 0x8011F060, kKeepMove = 0x0C4C5282;

struct TarskDown : climbing_pair_test::PairFixture {
  TarskDown() : PairFixture("vantor/ft/kinds/ftTarsk/fttarskspeciallw") {
    attr(0xB8, 3.75f);
    attr(0xBC, 2.0f);
    attr(0xC0, 1.5f);
    set_field(0x894, 9.0f);
  }
};

TEST_F(TarskDown, TheCleanUpRunsOnlyWithTheEffectOn) {
  plant(kCleanUp, {kDestroyAll, kPartSetRotX});
  run(kCleanUp);
  EXPECT_TRUE(f.calls_to(kDestroyAll).empty());
  // 0x81 holds the effect bit and one unrelated bit; the clean-up must leave 0x01 behind.
  f.set_u8(kFighter + 0x2230, 0x81);
  f.set_u32(kFighter + 0x21E4, kRelease);
  f.set_u32(kFighter + 0x21DC, kRelease);
  run(kCleanUp);
  EXPECT_EQ(f.calls_to(kDestroyAll).at(0).arg(3), kGObj);
  EXPECT_EQ(byte(0x2230), 0x01);
  EXPECT_EQ(word(0x21E4), 0u);
  EXPECT_EQ(word(0x21DC), 0u);
  EXPECT_EQ(f.calls_to(kPartSetRotX).at(0).farg(1), 0.0);
}

TEST_F(TarskDown, EntriesAndEndings) {
  for (const auto& [entry, state] : {std::pair{kEnter, 357u}, std::pair{kAirEnter, 358u}}) {
    TarskDown t;
    t.plant(entry, {kChangeMotionState, kFirstFrame});
    for (const u32 off : {0x2210u, 0x2200u, 0x220Cu, 0x2340u}) t.f.set_u32(kFighter + off, 3);
    // Two bits are set so that the entry can be seen to clear just the spawner's: 0xC0 becomes
    // 0x40.
    t.f.set_u8(kFighter + 0x2344, 0xC0);
    t.run(entry);
    EXPECT_EQ(t.state_changes().at(0).state, state);
    for (const u32 off : {0x2210u, 0x2200u, 0x220Cu, 0x2340u}) EXPECT_EQ(t.word(off), 0u);
    EXPECT_EQ(t.byte(0x2344), 0x40);
    EXPECT_EQ(t.word(0x21BC), kHook);
  }
  for (const auto& [fn, ending] : {std::pair{kAnim, kWait}, std::pair{kAirAnim, kFall}}) {
    TarskDown t;
    // The clean-up's two calls are planted along with the ending because the effect is on. An
    // ending that skipped the clean-up would leave the effect running after the move.
    t.plant(fn, {kFramesLeft, kDestroyAll, kPartSetRotX, ending});
    t.f.set_u8(kFighter + 0x2230, 0x80);
    t.run(fn);
    EXPECT_EQ(t.f.calls_to(kDestroyAll).size(), 1u);
    EXPECT_EQ(t.f.calls_to(ending).size(), 1u);
  }
  for (const auto& [fn, step] : {std::pair{kPhys, kGroundStep}, std::pair{kAirPhys, kAirStep}}) {
    plant(fn, {step});
    run(fn);
    EXPECT_EQ(f.calls_to(step).size(), 1u);
  }
  run(kIasa);
  run(kAirIasa);
}

TEST_F(TarskDown, TheSpawnerSendsBlizzardsAtItsInterval) {
  plant(kHook, {kJointPos, kBlizzard, kEffect, kVoice, kSound, kVoice, kSound});
  stand_in(kJointPos, [](rt::Cpu& cpu) {
    rt::write32(cpu, cpu.regs.gpr[5], bits(10.0f));
    rt::write32(cpu, cpu.regs.gpr[5] + 4, bits(20.0f));
  });
  // Switches the spawner on directly, with the interval count still at 0, so the first run sends a
  // blizzard at once.
  f.set_u8(kFighter + 0x2344, 0x80);
  run(kHook);
  EXPECT_EQ(f.calls_to(kJointPos).at(0).arg(3), joint(26));
  const auto sent = f.calls_to(kBlizzard).at(0);
  // The joint at 10, 20 plus the attributes 2 and 1.5 gives 12, 21.5 for a fighter facing right.
  EXPECT_EQ(single(sent.arg(4)), 12.0f);
  EXPECT_EQ(single(sent.arg(4) + 4), 21.5f);
  EXPECT_EQ(sent.farg(1), 1.0);
  // The interval attribute is 3.75 and 2 is left after the sending run, so the fraction is dropped
  // and that run already counts; rounding up would leave 3. The next run finds 2, sends nothing
  // and leaves 1.
  EXPECT_EQ(word(0x2340), 2u);
  run(kHook);
  EXPECT_EQ(f.calls_to(kBlizzard).size(), 1u);
  EXPECT_EQ(word(0x2340), 1u);

  // Signal 2 turns the spawner off and is consumed in the same run.
  f.set_u32(kFighter + 0x2200, 2);
  run(kHook);
  EXPECT_EQ(byte(0x2344), 0);
  EXPECT_EQ(word(0x2200), 0u);
}

TEST_F(TarskDown, TheStartSignalSpawnsTheEffectWithTheKindsSounds) {
  for (const auto& [kind, voice, sound] : {std::tuple{10u, 130114u, 130027u}, std::tuple{11u, 130063u, 130030u}}) {
    TarskDown t;
    t.plant(kHook, {kJointPos, kBlizzard, kEffect, kVoice, kSound, kVoice, kSound});
    t.f.set_u32(kFighter + 0x4, kind);
    t.f.set_u32(kFighter + 0x2200, 1);
    t.run(kHook);
    const auto effect = t.f.calls_to(kEffect).at(0);
    EXPECT_EQ(effect.arg(3), 1260u);
    EXPECT_EQ(effect.arg(4), kGObj);
    EXPECT_EQ(effect.arg(5), joint(29));
    EXPECT_EQ(t.byte(0x2344), 0x80);
    EXPECT_EQ(t.byte(0x2230), 0x80);
    EXPECT_EQ(t.word(0x21E4), kRelease);
    EXPECT_EQ(t.word(0x21DC), kRelease);
    EXPECT_EQ(t.word(0x2200), 0u);
    EXPECT_EQ(t.f.calls_to(kVoice).at(0).arg(4), voice);
    EXPECT_EQ(t.f.calls_to(kSound).at(0).arg(4), sound);
    // The run that handles the start signal sends no blizzard, although it leaves the spawner bit
    // set; the first one has to wait for a later run.
    EXPECT_TRUE(t.f.calls_to(kBlizzard).empty());
  }
}

TEST_F(TarskDown, GroundAndAirSwitchesKeepTheFrame) {
  plant(kColl, {kOnGround, kAtan2, kPartSetRotX, kPartSetRotX, kToAir, kChangeMotionState, kClampAirDrift});
  float_stand_in(kAtan2, [](f64, f64) { return 0.5; });
  answer(kOnGround, 1);
  set_field(0x2C, -1.0f);
  f.set_u32(kFighter + 0x220C, 1);
  run(kColl);
  // The tilt is the angle times the facing: 0.5 times -1 gives -0.5.
  EXPECT_EQ(f.calls_to(kPartSetRotX).at(0).farg(1), -0.5);
  EXPECT_TRUE(state_changes().empty());
  answer(kOnGround, 0);
  run(kColl);
  EXPECT_EQ(f.calls_to(kPartSetRotX).at(1).farg(1), 0.0);
  // Index 3 is the second rotation site, which levels the part on take-off. Without it the air
  // state would keep the slope's tilt.
  EXPECT_EQ(f.calls_to(kPartSetRotX).at(1).lr, site(kColl, 3));
  const auto up = state_changes().at(0);
  EXPECT_EQ(up.state, 358u);
  EXPECT_EQ(up.flags, kKeepMove);
  // The frame comes from 0x894, set to 9 by the fixture, so the air state goes on where the ground
  // state stopped.
  EXPECT_EQ(up.frame, 9.0);
  EXPECT_EQ(word(0x21E4), kRelease);
  EXPECT_EQ(word(0x21BC), kHook);
  EXPECT_EQ(f.calls_to(kClampAirDrift).size(), 1u);

  plant(kAirColl, {kAirStepLanding});
  run(kAirColl);
  // The air collision does not land by itself: it passes the landing function as a callback, which
  // is why kLand is run separately below.
  EXPECT_EQ(f.calls_to(kAirStepLanding).at(0).arg(4), kLand);

  plant(kLand, {kToGround, kChangeMotionState, kAtan2, kPartSetRotX});
  // With command variable 3 off the angle of 0.5 must be ignored and the part set level.
  f.set_u32(kFighter + 0x220C, 0);
  run(kLand);
  EXPECT_EQ(state_changes().back().state, 357u);
  EXPECT_EQ(f.calls_to(kPartSetRotX).back().farg(1), 0.0);
  EXPECT_EQ(word(0x21DC), kRelease);
  EXPECT_EQ(word(0x21BC), kHook);
}

}  // namespace
}  // namespace korv::game::ft_tarsk_down_smoke
