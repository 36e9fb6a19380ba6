// The crowd sound on the port fixture: the reset at match start, the level
// thresholds, a reaction by level with its spawn-number bookkeeping, the
// chant loop's last repetition and a launch below the first threshold.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "game/testing/port_fixture.h"
#include "guest_branch.h"
#include "rt/access.h"

namespace korv::game::crowd_sound_smoke {
namespace {

namespace at {
constexpr u32 lbAudioAx_800236B8 = 0x800236B8;
constexpr u32 lbAudioAx_80023710 = 0x80023710;
constexpr u32 lbAudioAx_8002411C = 0x8002411C;
constexpr u32 pl_8003FDC8 = 0x8003FDC8;
constexpr u32 ftLib_GetPlayerIndex = 0x80086BE0;
constexpr u32 ftLib_FindBySpawnNum = 0x8008741C;
constexpr u32 ftLib_GetCrowdKnockback = 0x80087454;
constexpr u32 ftLib_IsSubFighter = 0x800874BC;
constexpr u32 sfx_initCrowdSFX = 0x80321950;
constexpr u32 un_80321A00 = 0x80321A00;
constexpr u32 un_80321C28 = 0x80321C28;
constexpr u32 un_80321CA4 = 0x80321CA4;
constexpr u32 un_80321CE8 = 0x80321CE8;
constexpr u32 un_8032201C = 0x8032201C;
constexpr u32 un_80322298 = 0x80322298;
constexpr u32 un_8032233C = 0x8032233C;
}  // namespace at

// The state block is 48 bytes at kState and is also reached through the pointer at kStatePointer;
// the config is reached through kConfigPointer.
constexpr u32 kState = 0x804A2F08, kStatePointer = 0x804D7050;
constexpr u32 kConfigPointer = 0x804D6500, kConfig = 0x80590000;

struct CrowdSound : ::testing::Test {
  testing::PortFixture f;
  CrowdSound() {
    for (const char* unit : {"vantor/sfx/crowdsfx", "vantor/sfx/crowdsfx_1", "vantor/sfx/sfx_unk"})
      f.register_unit(unit);
    f.set_u32(kConfigPointer, kConfig);
    f.set_u32(kStatePointer, kState);
    // The lowest knockback of levels 1, 2 and 3: 10, 20 and 30.
    f.set_f32(kConfig + 0x00, 10.0f);
    f.set_f32(kConfig + 0x04, 20.0f);
    f.set_f32(kConfig + 0x08, 30.0f);
    f.set_u32(kConfig + 0x20, 77);  // chant cooldown
    f.set_u32(kConfig + 0x24, 2);   // chant stop from
    f.set_u32(kConfig + 0x28, 5);   // chant repeats
  }
  u32 field(u32 offset) { return rt::read32(f.cpu(), kState + offset); }
};

TEST_F(CrowdSound, ResetLeavesNoChantAndEmptyChannels) {
  // Fills all 12 words first, so one that the reset does not write would show up as 0xABABABAB.
  f.set_bytes(kState, std::vector<u8>(48, 0xAB));
  f.cpu().regs.gpr[3] = kState;
  f.call(at::sfx_initCrowdSFX);
  // Word 4 (offset 0x10) is the cooldown 77 and word 6 (0x18) the repeat count 5, both from the
  // config; a count already at its full value means that no chant is running. The last two words,
  // 0x28 and 0x2C, hold 0xFFFFFFFF for an empty channel.
  const std::vector<u32> expected = {0, 0x10000, 0, 0, 77, 540000, 5, 0, 0, 0, 0xFFFFFFFF, 0xFFFFFFFF};
  for (u32 i = 0; i < expected.size(); ++i) EXPECT_EQ(field(4 * i), expected[i]) << i;
}

TEST_F(CrowdSound, LevelsAtAndBetweenTheThresholds) {
  // A threshold belongs to its own level: 10.0 gives 1 and 20.0 gives 2, while 9.99 is still 0.
  // Above 30 the level stays at 3.
  const std::vector<std::pair<f64, u32>> cases = {{9.99, 0}, {10.0, 1}, {19.0, 1}, {20.0, 2},
                                                  {30.0, 3}, {1e9, 3},  {-1.0, 0}};
  for (const auto& [k, level] : cases) {
    // The argument goes in f1, both halves alike, and the level comes back in r3.
    f.cpu().regs.fpr[1] = {k, k};
    f.call(at::un_80322298);
    EXPECT_EQ(f.cpu().regs.gpr[3], level) << k;
  }
  // Every ordered comparison with a NaN is false; the level must then come out as 0 and not as the
  // highest.
  const f64 nan = std::numeric_limits<f64>::quiet_NaN();
  f.cpu().regs.fpr[1] = {nan, nan};
  f.call(at::un_80322298);
  EXPECT_EQ(f.cpu().regs.gpr[3], 0u);
}

TEST_F(CrowdSound, ReactionByLevelAndTheFightersBonus) {
  plant_calls(f, at::un_8032201C,
              {at::lbAudioAx_80023710, at::lbAudioAx_800236B8, at::lbAudioAx_8002411C, at::ftLib_FindBySpawnNum,
               at::ftLib_IsSubFighter, at::ftLib_GetPlayerIndex, at::pl_8003FDC8});
  f.stub(at::lbAudioAx_80023710, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 1; });
  // 0x55 stands in for the handle of the started sound, which the reaction keeps at 0x28 of the
  // state.
  f.stub(at::lbAudioAx_8002411C, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 0x55; });
  for (const u32 a : {at::lbAudioAx_800236B8, at::ftLib_FindBySpawnNum, at::ftLib_IsSubFighter,
                      at::ftLib_GetPlayerIndex, at::pl_8003FDC8})
    f.stub(a);
  struct Case {
    u32 level;
    u32 result;
    std::vector<u32> sounds;
    u32 bonuses;
  };
  // Level 0 does nothing and returns 0. Level 5 plays no sound, yet still returns 1 and gives the
  // bonus, so the bonus does not depend on a sound.
  const std::vector<Case> cases = {{0, 0, {}, 0}, {1, 1, {319}, 1}, {3, 1, {317}, 1}, {5, 1, {}, 1}};
  for (const Case& c : cases) {
    f.clear_calls();
    f.cpu().regs.gpr[3] = 9;
    f.cpu().regs.gpr[4] = c.level;
    f.call(at::un_8032201C);
    EXPECT_EQ(f.cpu().regs.gpr[3], c.result) << c.level;
    const auto sounds = f.calls_to(at::lbAudioAx_8002411C);
    ASSERT_EQ(sounds.size(), c.sounds.size()) << c.level;
    for (u32 i = 0; i < sounds.size(); ++i) EXPECT_EQ(sounds[i].arg(3), c.sounds[i]);
    EXPECT_EQ(f.calls_to(at::pl_8003FDC8).size(), c.bonuses) << c.level;
    // Checked only after a sound: the state is not reset between cases, so the field may otherwise
    // hold the handle of an earlier case.
    if (!c.sounds.empty()) {
      EXPECT_EQ(field(0x28), 0x55u);
    }
  }
}

TEST_F(CrowdSound, TheLastRepetitionClosesTheChant) {
  plant_calls(f, at::un_80321A00, {at::lbAudioAx_80023710, at::un_80321C28, at::un_80321CA4});
  plant_calls(f, at::un_80321C28, {at::lbAudioAx_80023710, at::lbAudioAx_800236B8});
  plant_calls(f, at::un_80321CA4, {at::un_80321CE8, at::lbAudioAx_8002411C});
  plant_calls(f, at::un_80321CE8, {at::lbAudioAx_80023710, at::lbAudioAx_800236B8});
  f.stub(at::lbAudioAx_80023710, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 0; });
  f.stub(at::lbAudioAx_800236B8);
  f.stub(at::lbAudioAx_8002411C, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 0x66; });
  // One short of the 5 repeats in the config, so this call plays the last one: the count goes from
  // 4 to 5, the word at 0x10 from 50 to 0, and the channel at 0x2C is emptied.
  f.set_u32(kState + 0x18, 4);
  f.set_u32(kState + 0x10, 50);
  f.set_u32(kState + 0x2C, 0x12);
  f.call(at::un_80321A00);
  EXPECT_EQ(field(0x18), 5u);
  EXPECT_EQ(field(0x10), 0u);
  EXPECT_EQ(field(0x2C), 0xFFFFFFFFu);
  EXPECT_EQ(field(0x28), 0x66u);
  const auto sounds = f.calls_to(at::lbAudioAx_8002411C);
  ASSERT_EQ(sounds.size(), 1u);
  EXPECT_EQ(sounds[0].arg(3), 320u);
}

TEST_F(CrowdSound, ALaunchBelowTheFirstLevelWritesNothing) {
  plant_calls(f, at::un_8032233C,
              {at::ftLib_FindBySpawnNum, at::ftLib_FindBySpawnNum, at::ftLib_GetCrowdKnockback, at::un_80322298});
  f.stub(at::ftLib_FindBySpawnNum, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 0x80600000; });
  // 5.0 is below the first threshold of 10, so un_80322298, which runs as a port here, gives level
  // 0.
  f.stub(at::ftLib_GetCrowdKnockback, [](rt::Cpu& cpu) { cpu.regs.fpr[1] = {5.0, 5.0}; });
  f.cpu().regs.gpr[3] = 1;
  f.cpu().regs.gpr[4] = 2;
  const auto log = f.call(at::un_8032233C);
  // Each text begins with the address stored to; the prefix 804A2F covers 0x804A2F00 to 0x804A2FFF
  // and with it the whole state block.
  for (const std::string& store : testing::store_texts(log)) EXPECT_TRUE(store.rfind("804A2F", 0) != 0) << store;
}

}  // namespace
}  // namespace korv::game::crowd_sound_smoke
