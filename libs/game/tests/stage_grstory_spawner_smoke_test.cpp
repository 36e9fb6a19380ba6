// The story stage's ports on the port fixture: the set-up and creation, the
// three objects' callbacks, the spawner sending a group, the emitter and the
// shared callbacks, each reached once with a plausible stage.
#include <gtest/gtest.h>

#include <bit>
#include <vector>

#include "game/testing/port_fixture.h"
#include "guest_branch.h"
#include "rt/access.h"
#include "rt/cpu.h"

namespace korv::game::stage_grstory_spawner_smoke_test {
namespace {

constexpr u32 kWorldPos = 0x8000B1CC, kLb115F4 = 0x800115F4, kStageGObj = 0x801C14D0, kInitColl = 0x801C2ED0;
constexpr u32 kUpdateColl = 0x801C2FE0, kMarkers1 = 0x801C39C0, kMarkers2 = 0x801C3BB4, kJointN = 0x801C3FA4;
constexpr u32 kParam = 0x801C49F8, kAnimRestart = 0x801C7FF8, kAnim = 0x801C8138, kMaterialFlags = 0x801C8858;
constexpr u32 kGenerator = 0x801C97DC, kYelk = 0x801CAE04, kItemCount = 0x8026B3C0, kTubbin = 0x802D8618;
constexpr u32 kReport = 0x803456A8, kRandf = 0x80380528, kRandi = 0x80380580, kSetupProc = 0x8038FD54;
constexpr u32 kGxLink = 0x8039069C;

constexpr u32 kSetUp = 0x801E3030, kOnStart = 0x801E30AC, kCreate = 0x801E30D8, kDecor = 0x801E31C0;
constexpr u32 kSpawnerInit = 0x801E3234, kSpawnerProc = 0x801E3334, kEmitterInit = 0x801E3370;
constexpr u32 kEmitterProc = 0x801E33E0, kSpawn = 0x801E3418, kEmit = 0x801E366C, kShadow = 0x801E36D8;

constexpr u32 kStageFlags = 0x8049E754, kParamGlobal = 0x804D69B8, kCallbacks = 0x803E26F0;
constexpr u32 kParamBlock = 0x80640000, kGObj = 0x80600000, kRecord = 0x80601000, kJoint = 0x80602000;

// Lays out one object with its joint and record in guest memory. gtest builds the fixture anew for
// each test, so nothing carries over between them. The spawner and the emitter use the same record
// here with different meanings: +0xC8 is the spawner's countdown but the emitter's joint.
struct Story : ::testing::Test {
  testing::PortFixture f;
  rt::Cpu& cpu = f.cpu();
  std::vector<u32> randi_answers;
  u32 items = 0;

  void ret(u32 addr, u32 value) {
    f.stub(addr, [value](rt::Cpu& c) { c.regs.gpr[3] = value; });
  }

  Story() {
    f.register_unit("vantor/gr/grstory");
    f.set_u32(kGObj + 0x28, kJoint);
    f.set_u32(kGObj + 0x2C, kRecord);
    f.set_u32(kRecord + 0x14, 2);
    f.set_u32(kParamGlobal, kParamBlock);
    f.set_f32(kParamBlock + 0x00, 30.0f);
    f.set_f32(kParamBlock + 0x04, 5.0f);
    f.set_f32(kParamBlock + 0x08, 0.5f);
    // Heights run from 0 to 50 in tens, so a result shows which spawn point it came from: point 4
    // gives 40.
    for (u32 k = 0; k < 6; ++k) f.set_f32(kParamBlock + 0x0C + 4 * k, 10.0f * f32(k));
    ret(kParam, kParamBlock);
    ret(kStageGObj, kGObj);
    ret(kJointN, 0x80610000);
    f.stub(kItemCount, [this](rt::Cpu& c) { c.regs.gpr[3] = items; });
    // Answers leave the front of the queue, and an empty queue answers 0. The limit in r3 is not
    // applied to the answer, so a test has to queue values that fit it.
    f.stub(kRandi, [this](rt::Cpu& c) {
      u32 answer = 0;
      if (!randi_answers.empty()) {
        answer = randi_answers.front();
        randi_answers.erase(randi_answers.begin());
      }
      c.regs.gpr[3] = answer;
    });
    f.stub(kRandf, [](rt::Cpu& c) { c.regs.fpr[1] = {1.0, 1.0}; });
    for (const u32 c : {kWorldPos, kLb115F4, kInitColl, kUpdateColl, kMarkers1, kMarkers2, kAnimRestart, kAnim,
                        kMaterialFlags, kGenerator, kYelk, kTubbin, kReport, kSetupProc, kGxLink})
      f.stub(c);
    plant_calls(f, kSetUp, {kParam, kCreate, kMarkers1, kMarkers2});
    plant_calls(f, kOnStart, {kYelk});
    plant_calls(f, kCreate, {kStageGObj, kReport, kGxLink, 0, kSetupProc});
    plant_calls(f, kDecor, {kAnim, kJointN, kMaterialFlags});
    plant_calls(f, kSpawnerInit, {kInitColl, kAnimRestart, kRandi});
    plant_calls(f, kSpawnerProc, {kSpawn, kUpdateColl, kLb115F4});
    plant_calls(f, kEmitterInit, {kInitColl, kAnim, kJointN});
    plant_calls(f, kEmitterProc, {kUpdateColl, kEmit});
    plant_calls(f, kSpawn, {kItemCount, kRandi, kTubbin, kRandf});
    plant_calls(f, kEmit, {kGenerator, kRandi});
    plant_calls(f, kShadow, {kWorldPos});
  }

  // Loads r3 alone. A test that needs another register, such as r5 for kShadow, must set it before
  // calling this.
  void run(u32 function, u32 r3 = 0) {
    cpu.regs.gpr[3] = r3;
    f.call(function);
  }
};

TEST_F(Story, SetUpCreatesTheFourObjectsInItsOrder) {
  // 0x09 becomes 0x05: bit 0x08 is cleared, bit 0x04 is set and bit 0x01 has to survive.
  f.set_u8(kStageFlags, 0x09);
  run(kSetUp);
  EXPECT_EQ(rt::read32(cpu, kParamGlobal), kParamBlock);
  EXPECT_EQ(rt::read8(cpu, kStageFlags), 0x05);
  std::vector<u32> order;
  for (const auto& c : f.calls_to(kStageGObj)) order.push_back(c.arg(3));
  EXPECT_EQ(order, (std::vector<u32>{0, 1, 3, 2}));
  EXPECT_EQ(f.calls_to(kMarkers2).size(), 1u);
}

TEST_F(Story, CreationFillsTheRecordFromTheEntry) {
  // Table entries are 20 bytes long, so entry 2 starts at +40. Creation calls the word at +0x0,
  // seen here through kDecor's call to kMaterialFlags, and copies the word at +0xC to the record's
  // +0x1C.
  f.set_u32(kCallbacks + 20 * 2 + 0x0, kDecor);
  f.set_u32(kCallbacks + 20 * 2 + 0x8, kSpawnerProc);
  f.set_u32(kCallbacks + 20 * 2 + 0xC, 0x801E3230);
  // Starts as all ones so that the zero expected below can only come from a write.
  f.set_u32(kRecord + 0x08, 0xFFFFFFFF);
  run(kCreate, 2);
  EXPECT_EQ(cpu.regs.gpr[3], kGObj);
  EXPECT_EQ(rt::read32(cpu, kRecord + 0x08), 0u);
  EXPECT_EQ(rt::read32(cpu, kRecord + 0x1C), 0x801E3230u);
  ASSERT_EQ(f.calls_to(kMaterialFlags).size(), 1u);
  EXPECT_EQ(f.calls_to(kMaterialFlags)[0].arg(4), 0x20000000u);
  ASSERT_EQ(f.calls_to(kSetupProc).size(), 1u);
  EXPECT_EQ(f.calls_to(kSetupProc)[0].arg(5), 4u);
  EXPECT_EQ(rt::read8(cpu, kRecord + 0x11) >> 5, 2u);
}

TEST_F(Story, SpawnerWaitsCountsAndSendsAGroup) {
  randi_answers = {1};
  run(kSpawnerInit, kGObj);
  EXPECT_EQ(rt::read32(cpu, kRecord + 0xC8), 120u);
  EXPECT_EQ(rt::read8(cpu, kRecord + 0x10) & 0x04, 0x04);
  ASSERT_EQ(f.calls_to(kRandi).size(), 1u);
  EXPECT_EQ(f.calls_to(kRandi)[0].arg(3), 5u);

  // An existing enemy holds the countdown at 120; once the count is 0 the same call takes it to
  // 119.
  items = 1;
  run(kSpawnerProc, kGObj);
  EXPECT_EQ(rt::read32(cpu, kRecord + 0xC8), 120u);
  items = 0;
  run(kSpawnerProc, kGObj);
  EXPECT_EQ(rt::read32(cpu, kRecord + 0xC8), 119u);

  // Delay draw, spawn point 4 (after a 2 that repeats the last), variant 1,
  // the first size choice 3 + 1 (odds below one: no odds draw), the second
  // 3 + 2 after its odds draw answers 0.
  f.set_u32(kRecord + 0xC8, 0);
  f.set_u8(kRecord + 0xC5, 2);
  randi_answers = {0, 2, 4, 1, 1, 0, 2};
  // Forgets the calls of the runs above, so the counts below belong to this one group.
  f.clear_calls();
  run(kSpawn, kGObj);
  EXPECT_EQ(rt::read8(cpu, kRecord + 0xC5), 4u);
  EXPECT_EQ(rt::read8(cpu, kRecord + 0xC4), 5u);
  const auto made = f.calls_to(kTubbin);
  ASSERT_EQ(made.size(), 5u);
  for (u32 i = 0; i < 5; ++i) {
    EXPECT_EQ(made[i].arg(3), i);
    EXPECT_EQ(made[i].arg(5), 1u);
    // Delays grow by 25 for each enemy: 0, 25, 50, 75 and 100 for the five.
    EXPECT_EQ(made[i].arg(6), 25 * i);
  }
  const u32 position = made[0].arg(4);
  EXPECT_EQ(std::bit_cast<f32>(rt::read32(cpu, position)), 304.0f);
  // Point 4 has height 40, and the float draw of 1.0 adds 3 * (1.0 - 0.5) * 2 = 3.
  EXPECT_EQ(std::bit_cast<f32>(rt::read32(cpu, position + 4)), 43.0f);  // the last draw's height
  EXPECT_EQ(std::bit_cast<f32>(rt::read32(cpu, position + 8)), 2.0f);
}

TEST_F(Story, EmitterStartsItsGeneratorOnTheSecondFrame) {
  run(kEmitterInit, kGObj);
  EXPECT_EQ(rt::read32(cpu, kRecord + 0xC8), 0x80610000u);
  // The draw stays queued until the step asks for it; the halfword checked at the end is 17, ten
  // more than this 7.
  randi_answers = {7};
  run(kEmitterProc, kGObj);
  EXPECT_TRUE(f.calls_to(kGenerator).empty());
  run(kEmitterProc, kGObj);
  ASSERT_EQ(f.calls_to(kGenerator).size(), 1u);
  EXPECT_EQ(f.calls_to(kGenerator)[0].arg(3), 44u);
  EXPECT_EQ(rt::read16(cpu, kRecord + 0xC4), 17u);
}

TEST_F(Story, TrivialAndSharedCallbacks) {
  for (const u32 fn : {0x801E302Cu, 0x801E30A8u, 0x801E322Cu, 0x801E3230u, 0x801E336Cu, 0x801E3414u}) run(fn, 5);
  // These must return 0. Entering with r3 = 5 keeps a callback that leaves r3 alone from passing.
  for (const u32 fn : {0x801E30D0u, 0x801E3224u, 0x801E332Cu, 0x801E33D8u, 0x801E36D0u}) {
    run(fn, 5);
    EXPECT_EQ(cpu.regs.gpr[3], 0u);
  }
  run(kOnStart);
  ASSERT_EQ(f.calls_to(kYelk).size(), 1u);
  f.set_f32(0x80650004, 2.0f);
  // Writes the height through r5 as it stands when kWorldPos is called, so kShadow reads 3.0 as
  // the answer.
  f.stub(kWorldPos, [](rt::Cpu& c) { rt::write32(c, c.regs.gpr[5] + 4, std::bit_cast<u32>(3.0f)); });
  cpu.regs.gpr[5] = 0x80651000;
  run(kShadow, 0x80650000);
  EXPECT_EQ(cpu.regs.gpr[3], 0u);  // exactly level: not above
}

}  // namespace
}  // namespace korv::game::stage_grstory_spawner_smoke_test
