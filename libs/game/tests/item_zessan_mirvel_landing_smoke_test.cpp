// The zessan and mirvel creatures' units on the port fixture: one design
// with the ids of each kind, from the spawn through the landing quake into
// the main state, its effect flags and random sounds, to its end.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "engine_smoke.h"
#include "game/testing/port_fixture.h"
#include "rt/access.h"

namespace korv::game::item_zessan_mirvel_landing_smoke_test {
namespace {

using engine_smoke::plant_bl_calls;

// Walks two units of the same design through spawn, landing, main state and removal, one parameter
// row per unit. Tests name functions by their zessan address, and fn adds the row's shift before
// the call. Item words carry the state between steps: 0xDAC requests the effect, 0xDB4 says it is
// active, 0xDB0 asks for its removal and 0xE34 counts down to the next random sound. Outside
// callees are stubbed, and a stub for one of the unit's own functions ends the run at that point.
constexpr u32 kGobj = 0x80600000, kItem = 0x80610000, kKindData = 0x80620000, kAttrs = 0x80621000;
constexpr u32 kRoot = 0x80630000;
constexpr u32 kQuake = 0x80030E44, kDestroyAll = 0x8005B880, kSyncSpawn = 0x8005FDDC, kStateChange = 0x80268E5C,
              kSound = 0x8026AE84, kGroundColl = 0x8026D62C, kAirColl = 0x8026E248, kAnimRunning = 0x80272C6C,
              kStop = 0x80273454, kFaceNearest = 0x80279C48, kReleaseStart = 0x80279CDC, kLanding = 0x8027A118,
              kRandi = 0x80380580;

// Holds what differs between the units: where the functions lie and which effect and sound ids
// they use.
struct Kind {
  const char* unit;
  u32 shift;  // the mirvel unit's functions lie 0x434 higher
  u32 effect, effect_sound;
  std::array<u32, 3> random_sounds;
};
constexpr Kind kKinds[] = {
    {"vantor/it/kinds/itzessan", 0, 1133, 10053, {10054, 10055, 10056}},
    {"vantor/it/kinds/itmirvel", 0x434, 1129, 10057, {10058, 10059, 10060}},
};

struct QuakeCreatureSmoke : ::testing::TestWithParam<Kind> {
  QuakeCreatureSmoke() {
    f.register_unit(GetParam().unit);
    f.set_u32(kGobj + 0x2C, kItem);
    f.set_u32(kGobj + 0x28, kRoot);
    f.set_u32(kItem + 0xC4, kKindData);
    f.set_u32(kKindData + 4, kAttrs);
    f.set_f32(kAttrs + 0x0, 0.625f);
    // This word reloads the sound countdown: both the entry to the main state and a random draw
    // copy it to 0xE34.
    f.set_u32(kAttrs + 0x4, 2);
    // kAnimRunning and kRandi are left out of this list, because the tests that reach them need
    // stubs with chosen answers.
    for (const u32 t : {kQuake, kDestroyAll, kSyncSpawn, kStateChange, kSound, kGroundColl, kAirColl, kStop,
                        kFaceNearest, kReleaseStart, kLanding})
      f.stub(t);
  }
  // For the mirvel, the spawn at 0x802CF814 becomes 0x802CF814 + 0x434 = 0x802CFC48.
  u32 fn(u32 zessan_address) const { return zessan_address + GetParam().shift; }
  void run(u32 zessan_address) {
    f.cpu().regs.gpr[3] = kGobj;
    f.call(fn(zessan_address));
  }
  testing::PortFixture f;
};

TEST_P(QuakeCreatureSmoke, SpawnFacesClearsTheFlagsAndEntersTheRelease) {
  const u32 enter_release = fn(0x802CFB78);
  // Stubbing the unit's own release entry keeps its calls and stores out of this test.
  f.stub(enter_release);
  plant_bl_calls(f, fn(0x802CF814), {kFaceNearest, kReleaseStart, enter_release});
  // The flags start at 1, so the zeros read back later must have been stored by the spawn.
  for (const u32 o : {0xDACu, 0xDB0u, 0xDB4u}) f.set_u32(kItem + o, 1);
  run(0x802CF814);
  for (const u32 o : {0xDACu, 0xDB0u, 0xDB4u}) EXPECT_EQ(rt::read32(f.cpu(), kItem + o), 0u) << o;
  ASSERT_EQ(f.calls().size(), 3u);
  EXPECT_EQ(f.calls()[0].target, kFaceNearest);
  EXPECT_EQ(f.calls()[1].farg(1), 0.625);
  EXPECT_EQ(f.calls()[2].target, enter_release);
}

TEST_P(QuakeCreatureSmoke, LandingQuakesAndEntersTheMainState) {
  plant_bl_calls(f, fn(0x802CFC20), {kLanding});
  run(0x802CFC20);
  // The stubbed kLanding does not call back. The test only checks which callback was handed over
  // in r4 and runs that function itself below.
  EXPECT_EQ(f.calls_to(kLanding)[0].arg(4), fn(0x802CF8A4));

  plant_bl_calls(f, fn(0x802CF8A4), {kQuake, kSound, kStop, fn(0x802CF908)});
  // The main state's entry is not stubbed, so its body runs inside the landing callback and its
  // stores can be checked at the end.
  plant_bl_calls(f, fn(0x802CF908), {kStateChange});
  run(0x802CF8A4);
  EXPECT_EQ(f.calls_to(kQuake)[0].arg(3), 4u);
  EXPECT_EQ(f.calls_to(kSound)[0].arg(3), kItem);
  EXPECT_EQ(f.calls_to(kSound)[0].arg(4), 9u);
  EXPECT_EQ(f.calls_to(kSound)[0].arg(5), 127u);
  EXPECT_EQ(f.calls_to(kSound)[0].arg(6), 64u);
  EXPECT_EQ(f.calls_to(kStateChange)[0].arg(4), 0u);
  EXPECT_EQ(rt::read32(f.cpu(), kItem + 0xD20), fn(0x802CFAFC));
  EXPECT_EQ(rt::read32(f.cpu(), kItem + 0xD28), 0x8005BA40u);
  // The countdown starts at 2, the value placed at attribute offset 4.
  EXPECT_EQ(rt::read32(f.cpu(), kItem + 0xE34), 2u);
}

TEST_P(QuakeCreatureSmoke, RequestSpawnsTheEffectAndTheCountdownPlaysARandomSound) {
  plant_bl_calls(f, fn(0x802CFAFC), {kSyncSpawn, kSound});
  run(0x802CFAFC);
  // Without a request in 0xDAC the frame function calls nothing.
  EXPECT_TRUE(f.calls().empty());
  f.set_u32(kItem + 0xDAC, 1);
  // In the PowerPC convention this CR bit tells a variadic callee that float registers carry
  // arguments. It is set beforehand, so the function has to clear it before the spawn call.
  f.cpu().regs.cr |= 0x02000000;
  run(0x802CFAFC);
  ASSERT_EQ(f.calls_to(kSyncSpawn).size(), 1u);
  const testing::StubCall spawn = f.calls_to(kSyncSpawn)[0];
  EXPECT_EQ(spawn.arg(3), GetParam().effect);
  EXPECT_EQ(spawn.arg(5), kRoot);
  EXPECT_FALSE(spawn.float_args());
  // The 1.0f is passed by address in r6, which is why no float argument is reported.
  EXPECT_EQ(rt::read32(f.cpu(), spawn.arg(6)), 0x3F800000u);
  EXPECT_EQ(f.calls_to(kSound)[0].arg(4), GetParam().effect_sound);
  EXPECT_EQ(rt::read32(f.cpu(), kItem + 0xDB4), 1u);

  plant_bl_calls(f, fn(0x802CF978), {kDestroyAll, kAnimRunning, kRandi, kSound});
  f.stub(kAnimRunning, [](rt::Cpu& c) { c.regs.gpr[3] = 1; });
  f.stub(kRandi, [](rt::Cpu& c) { c.regs.gpr[3] = 2; });
  // A countdown of 1 reaches 0 in this run and so triggers the draw. It counts at all because the
  // spawn above left 0xDB4 at 1.
  f.set_u32(kItem + 0xE34, 1);
  f.clear_calls();
  run(0x802CF978);
  EXPECT_EQ(f.cpu().regs.gpr[3], 0u);
  EXPECT_EQ(f.calls_to(kRandi)[0].arg(3), 3u);
  // The stub answers 2 for a range of 3, which selects the last of the three sounds.
  EXPECT_EQ(f.calls_to(kSound)[0].arg(4), GetParam().random_sounds[2]);
  EXPECT_EQ(rt::read32(f.cpu(), kItem + 0xE34), 2u);
}

TEST_P(QuakeCreatureSmoke, RemovalFlagDestroysTheEffectsAndTheAnimationsEndRemovesTheItem) {
  plant_bl_calls(f, fn(0x802CF978), {kDestroyAll, kAnimRunning});
  f.stub(kAnimRunning, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
  f.set_u32(kItem + 0xDB0, 1);
  f.set_u32(kItem + 0xDB4, 1);
  // r31 belongs to the caller in the PowerPC convention, so the function must bring this value
  // back after using the register.
  f.cpu().regs.gpr[31] = 0x1234;
  run(0x802CF978);
  // The answer 1 follows from the ended animation, not from the removal flag, which by itself only
  // destroys the effects.
  EXPECT_EQ(f.cpu().regs.gpr[3], 1u);
  EXPECT_EQ(f.cpu().regs.gpr[31], 0x1234u);
  EXPECT_EQ(f.calls_to(kDestroyAll)[0].arg(3), kGobj);
  EXPECT_EQ(rt::read32(f.cpu(), kItem + 0xDB0), 0u);
  EXPECT_EQ(rt::read32(f.cpu(), kItem + 0xDB4), 0u);
}

TEST_P(QuakeCreatureSmoke, MainCollisionStepsByTheModeWithTheDoNothingCallback) {
  plant_bl_calls(f, fn(0x802CFAB0), {kAirColl, kGroundColl});
  // Mode 1 takes the air step and 0 the ground step. Both get the same callback, and the function
  // answers 0.
  for (const auto& [mode, step] : {std::pair{1u, kAirColl}, {0u, kGroundColl}}) {
    f.clear_calls();
    f.set_u32(kItem + 0xC0, mode);
    run(0x802CFAB0);
    ASSERT_EQ(f.calls().size(), 1u);
    EXPECT_EQ(f.calls()[0].target, step);
    EXPECT_EQ(f.calls()[0].arg(4), fn(0x802CF880));
    EXPECT_EQ(f.cpu().regs.gpr[3], 0u);
  }
}

// A shift of 0 marks the zessan row, which gives the two instances readable names.
INSTANTIATE_TEST_SUITE_P(Kinds, QuakeCreatureSmoke, ::testing::ValuesIn(kKinds),
                         [](const auto& info) { return std::string(info.param.shift == 0 ? "Zessan" : "Mirvel"); });

}  // namespace
}  // namespace korv::game::item_zessan_mirvel_landing_smoke_test
