// The enemy-item unit on the port fixture: the spawn descriptor and the
// presets of a new enemy, the voice that never repeats, the stage-wide
// trophy pause, the walking velocity's zero direction, and the motion-id
// test that always asks twice.
#include <gtest/gtest.h>

#include <bit>
#include <vector>

#include "base/payloads.h"
#include "engine_smoke.h"
#include "game/testing/port_fixture.h"
#include "rt/access.h"

namespace korv::game::item_enemy_smoke_test {
namespace {

using engine_smoke::plant_bl_calls;

// Guest addresses for the object, its item and the enemy data. The tests pass kGobj or kItem in
// r3, depending on which of the two the guest function takes.
constexpr u32 kGobj = 0x80600000;
constexpr u32 kItem = 0x80610000;
constexpr u32 kEnemyData = 0x80620000;

// Ties the planted blocks together the way guest code reaches them: the word at object + 0x2C
// leads to the item, and the global at 0x804D6D40 leads to the enemy data. Tests that start from
// kGobj need the first link, and the trophy test reads its limits through the second.
struct EnemySmoke : ::testing::Test {
  EnemySmoke() {
    f.register_unit("vantor/it/ityelk");
    f.set_u32(kGobj + 0x2C, kItem);
    f.set_u32(0x804D6D40, kEnemyData);
  }
  testing::PortFixture f;
};

TEST_F(EnemySmoke, SpawnFillsTheDescriptorAndPresetsTheNewEnemy) {
  constexpr u32 kSpawnEnemy = 0x8027B5B0, kFacing = 0x8026B684, kSpawnA = 0x80268B18, kSpawnB = 0x80268B5C;
  plant_bl_calls(f, kSpawnEnemy, {kFacing, kSpawnA, kSpawnB});
  // The facing stub answers -1.0 in f1, which must turn up as 0xBF800000 in descriptor word 14
  // (+0x38).
  f.stub(kFacing, [](rt::Cpu& c) { c.regs.fpr[1] = {-1.0, -1.0}; });
  std::vector<u32> desc;
  // Copies the descriptor while the call is in progress, before r3, which points at it, is
  // overwritten with the new object. 0x48 bytes give 18 words, so desc[i] is the word at offset 4
  // * i.
  const auto spawn = [&desc](rt::Cpu& c) {
    for (u32 o = 0; o < 0x48; o += 4) desc.push_back(rt::read32(c, c.regs.gpr[3] + o));
    c.regs.gpr[3] = kGobj;
  };
  f.stub(kSpawnA, spawn);
  f.stub(kSpawnB, spawn);
  constexpr u32 kPos = 0x80630000;
  f.set_f32(kPos, 1.0f);
  f.set_f32(kPos + 4, 2.0f);
  f.set_f32(kPos + 8, 3.0f);
  // All bits start set so that cleared ones show: 0xFF must become 0x9F, which means only the 0x60
  // bits went to zero.
  f.set_u8(kItem + 0x378 + 0x34, 0xFF);
  rt::Regs& r = f.cpu().regs;
  r.gpr[3] = 45;
  r.gpr[4] = kPos;
  r.gpr[5] = 0x80640000;  // a joint too: the position wins, the joint is kept
  r.gpr[6] = 0;
  r.gpr[7] = 2;
  f.call(kSpawnEnemy);
  EXPECT_EQ(r.gpr[3], kGobj);
  // Both creation functions share one stub, so the recorded calls are what tells them apart: with
  // these arguments the second is used and the first is left alone.
  ASSERT_EQ(f.calls_to(kSpawnB).size(), 1u);
  EXPECT_TRUE(f.calls_to(kSpawnA).empty());
  ASSERT_EQ(desc.size(), 18u);
  EXPECT_EQ(desc[0], 0u);
  EXPECT_EQ(desc[2], 45u);
  EXPECT_EQ(desc[5], 0x3F800000u);  // +0x14 copies the position
  EXPECT_EQ(desc[8], 0x3F800000u);
  EXPECT_EQ(desc[11], 0u);          // no velocity given
  EXPECT_EQ(desc[14], 0xBF800000u);
  // The shift binds tighter than the mask, so this takes the top byte of word 17, which is the
  // byte at +0x44 in big-endian memory, and tests its highest bit.
  EXPECT_EQ(desc[17] >> 24 & 0x80, 0x80u);
  EXPECT_EQ(rt::read32(f.cpu(), kItem + 0xDD4), 0x80640000u);
  EXPECT_EQ(rt::read32(f.cpu(), kItem + 0xDD8), u32(-1));
  EXPECT_EQ(rt::read8(f.cpu(), kItem + 0x378 + 0x34), 0x9F);  // class field 3
}

TEST_F(EnemySmoke, VoiceIsNeverTheSameTwiceInARow) {
  constexpr u32 kVoice = 0x8027C9D8, kRandi = 0x80380580, kPlay = 0x8026AE84;
  plant_bl_calls(f, kVoice, {kRandi, kRandi, kPlay});
  // Draws are added to 305. With 306 remembered, the first two draws of 1 give 306 again and are
  // rejected, and the 3 gives 305 + 3 = 308, which is played and remembered.
  std::vector<u32> draws{1, 1, 3};
  size_t next = 0;
  f.stub(kRandi, [&](rt::Cpu& c) { c.regs.gpr[3] = draws[next++]; });
  f.stub(kPlay);
  f.set_u32(kItem + 0xDF0, 306);
  f.cpu().regs.gpr[3] = kItem;
  f.call(kVoice);
  EXPECT_EQ(next, 3u);
  EXPECT_EQ(rt::read32(f.cpu(), kItem + 0xDF0), 308u);
  ASSERT_EQ(f.calls_to(kPlay).size(), 1u);
  EXPECT_EQ(f.calls_to(kPlay)[0].arg(4), 308u);
  EXPECT_EQ(f.calls_to(kPlay)[0].arg(5), 0x7Fu);
}

TEST_F(EnemySmoke, TrophyPauseCountsUpThenResets) {
  constexpr u32 kDrop = 0x8027CC88, kOneP = 0x8016B498, kRandi = 0x80380580, kGet = 0x801C9E40, kSet = 0x801C9E50;
  plant_bl_calls(f, kDrop, {kOneP, kRandi, kGet, kGet, kGet, kSet, kSet, kSet});
  f.stub(kOneP, [](rt::Cpu& c) { c.regs.gpr[3] = 1; });
  f.stub(kRandi, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
  // The get and set stubs share this variable, so the count survives from one call of the drop
  // function to the next, as it would in the game.
  i32 counter = 1;
  f.stub(kGet, [&counter](rt::Cpu& c) { c.regs.gpr[3] = u32(counter); });
  f.stub(kSet, [&counter](rt::Cpu& c) { counter = i32(c.regs.gpr[3]); });
  f.set_f32(kEnemyData + 0x14, 1.5f);
  f.set_f32(kEnemyData + 0x18, 3.0f);
  // Guest code turns a signed integer into a double by building it on top of this bias and
  // subtracting the bias again. Without the constant in memory, the converted count would be
  // wrong.
  f.set_f64(0x804DC7E0, 4503601774854144.0);  // 2^52 + 2^31
  // The count starts at 1 and goes to 2, then 3. From 3, the planted limit of 3.0, it returns to 0
  // instead of reaching 4. r3 is loaded again on each pass because the call leaves its answer
  // there.
  for (const i32 expected : {2, 3, 0}) {
    f.cpu().regs.gpr[3] = kGobj;
    f.call(kDrop);
    EXPECT_EQ(f.cpu().regs.gpr[3], 0u);
    EXPECT_EQ(counter, expected);
  }
  EXPECT_EQ(f.calls_to(kRandi).back().arg(3), 1u);  // the chance 1.5 truncated
}

TEST_F(EnemySmoke, WalkingVelocityKeepsTheSpeedOrStops) {
  constexpr u32 kWalk = 0x8027C8D0;
  constexpr u32 kVel = 0x80650000, kNormal = 0x80650010;
  f.set_f32(kNormal + 4, 1.0f);
  // The velocity (3, 4) has speed 5. Direction 1 over a normal pointing straight up turns all of
  // it into x = 5, while direction 0 must give 0. The vector is refilled on each pass because the
  // function overwrites it in place.
  for (const f64 dir : {1.0, 0.0}) {
    f.set_f32(kVel, 3.0f);
    f.set_f32(kVel + 4, 4.0f);
    f.set_f32(kVel + 8, 0.0f);
    f.cpu().regs.gpr[3] = kVel;
    f.cpu().regs.gpr[4] = kNormal;
    f.cpu().regs.fpr[1] = {dir, dir};
    f.call(kWalk);
    const f32 x = std::bit_cast<f32>(rt::read32(f.cpu(), kVel));
    EXPECT_EQ(x, dir == 0.0 ? 0.0f : 5.0f) << dir;
    // Compares the raw word, so a minus zero (0x80000000) would fail here.
    EXPECT_EQ(rt::read32(f.cpu(), kVel + 8), 0u);
  }
}

TEST_F(EnemySmoke, MotionTestAsksTwice) {
  constexpr u32 kTest = 0x8027CA7C, kMotion = 0x80086C0C;
  plant_bl_calls(f, kTest, {kMotion, kMotion});
  struct Case {
    u32 first, second, result;
  };
  // The first answer counts as a hit at 334 and the second at 333. The last case swaps the two ids
  // and gets 0, which shows that each question is compared with its own id.
  for (const Case c : {Case{334, 0, 1}, Case{0, 333, 1}, Case{333, 334, 0}}) {
    u32 n = 0;
    f.stub(kMotion, [&n, c](rt::Cpu& cpu) { cpu.regs.gpr[3] = n++ == 0 ? c.first : c.second; });
    f.cpu().regs.gpr[3] = 0x80660000;
    f.call(kTest);
    // Holds even for the first case, where the first answer already decides the result: the second
    // question must not be short-circuited away.
    EXPECT_EQ(n, 2u);
    EXPECT_EQ(f.cpu().regs.gpr[3], c.result);
  }
}

TEST_F(EnemySmoke, SpawnWithNeitherPositionNorJointReportsAndStops) {
  constexpr u32 kSpawnEnemy = 0x8027B5B0, kReport = 0x803456A8;
  plant_bl_calls(f, kSpawnEnemy, {kReport});
  f.stub(kReport);
  rt::Regs& r = f.cpu().regs;
  r.gpr[3] = 45;
  r.gpr[4] = 0;
  r.gpr[5] = 0;
  // The guest function reports and then loops forever, which the runtime turns into a FatalText
  // exception. Returning normally is therefore the failure, and the text is checked so that
  // another fatal stop does not pass for this one.
  try {
    f.call(kSpawnEnemy);
    ADD_FAILURE() << "the spawn returned";
  } catch (const FatalText& stop) {
    EXPECT_EQ(stop.text, "the guest loops forever in 0x8027b5b0");
  }
  ASSERT_EQ(f.calls_to(kReport).size(), 1u);
  EXPECT_EQ(f.calls_to(kReport)[0].arg(3), 0x803F5428u);
}

}  // namespace
}  // namespace korv::game::item_enemy_smoke_test
