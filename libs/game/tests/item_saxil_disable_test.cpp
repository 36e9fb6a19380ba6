// The disabling wave on the port fixture: the spawn's descriptor and its
// steps, the launch by the caster's scale, the state entry's hitbox
// scaling, the countdown, the removal on a wall or ceiling only, the events
// and the caster's reference through removal and EvtUnk.
#include <gtest/gtest.h>

#include <vector>

#include "item_spawn_desc_capture.h"
#include "projectile_smoke_fixture.h"

namespace korv::game::item_saxil_disable_test {
namespace item_saxil_disable_test {
namespace {

using item_spawn_desc_capture::kBoxCentre;
using item_spawn_desc_capture::kCreate;
using item_spawn_desc_capture::SpawnCapture;
using item_spawn_desc_capture::stores_among;
using projectile_smoke::kAttrs;
using projectile_smoke::kGObj;
using projectile_smoke::kItem;
using projectile_smoke::kOwner;
using projectile_smoke::kPos;
using projectile_smoke::Projectile;
using testing::kStackTop;

constexpr u32 kDestroy = 0x802C49E0, kDestroyed = 0x802C4A00, kSpawn = 0x802C4A40, kLaunch = 0x802C4B38;
constexpr u32 kEntry = 0x802C4BB8, kAnim = 0x802C4C08, kPhys = 0x802C4C3C, kColl = 0x802C4C40;
constexpr u32 kReflected = 0x802C4C98, kEvtUnk = 0x802C4CD8;
// Event routines that return 1 without calling anything.
constexpr u32 kOnes[] = {0x802C4C90, 0x802C4CB8, 0x802C4CC0, 0x802C4CC8, 0x802C4CD0};

// kCreate and kBoxCentre are absent from this group because they come from the descriptor capture
// header, together with the stubs that record the spawn.
constexpr u32 kScale = 0x80086A0C, kClearWave = 0x80146198, kDb = 0x80225DD8, kEnterState = 0x80268E5C;
constexpr u32 kRemoveItem = 0x8026A8EC, kUngrabbable = 0x8026B3A8, kForget = 0x8026B894, kAirStep = 0x8026D9A0;
constexpr u32 kReverse = 0x80273030, kSetLife = 0x80275158, kScaleHitboxes = 0x802755C0, kWalls = 0x80276308;
constexpr u32 kCeiling = 0x802763E0;
constexpr u32 kCaster = kItem + 0xDD4;

// Fixture for the wave alone. Unlike a plain stub, the capture keeps a copy of the descriptor,
// which lives on the spawn's stack and is gone by the time the test looks.
struct Wave : Projectile {
  Wave() : Projectile({"vantor/it/kinds/itsaxildisable"}) {
    stub_all({kScale, kClearWave, kDb, kEnterState, kRemoveItem, kUngrabbable, kForget, kAirStep, kReverse, kSetLife,
              kScaleHitboxes, kWalls, kCeiling});
    spawned.install(f);
  }
  // Lists the called addresses in order, repeats included, so one comparison checks the order of
  // the calls and that no other recorded call was made.
  std::vector<u32> targets() const {
    std::vector<u32> out;
    for (const testing::StubCall& c : f.calls()) out.push_back(c.target);
    return out;
  }
  SpawnCapture spawned;
  // Starts at a value the caster word never holds in these tests, so reading 0 later proves that
  // the kForget stub ran and saw a cleared caster.
  u32 caster_at_forget = 0xFFFFFFFF;
};

TEST_F(Wave, SpawnBuildsTheDescriptorAndLaunches) {
  spawned.made = kGObj;
  set_vec(kPos, 1.0f, 2.0f, 3.0f);
  // Seeds the stack byte where the descriptor's flags will lie. The spawn must set just the top
  // bit: 0x21 becomes 0xA1, and the other bits stay as they were.
  f.set_u8(kStackTop - 136 + 0x20 + 0x44, 0x21);
  // Differs from the kOwner passed in r3, so the checks can tell which of the two becomes the
  // caster.
  f.set_u32(kItem + 0x518, 0x80701234);
  // Same idea for the item's flag byte: bit 0x10 is added to 0x81, giving 0x91.
  f.set_u8(kItem + 0xDCC, 0x81);
  f.set_f32(kAttrs + 0x00, 30.0f);
  f.set_f32(kAttrs + 0x04, 2.0f);
  // The direction given to the spawn reaches the descriptor, but the stubbed create copies nothing
  // to the item, so the launch needs it set here.
  f.set_f32(kItem + 0x2C, -1.0f);
  floats[kScale] = {1.5f, 1.5f};
  f.clear_calls();
  f.cpu().regs.gpr[3] = kOwner;
  f.cpu().regs.gpr[4] = kPos;
  f.cpu().regs.fpr[1] = {-1.0, -1.0};
  const mem::WriteLog log = f.call(kSpawn);
  EXPECT_EQ(f.cpu().regs.gpr[3], kGObj);
  EXPECT_EQ(spawned.at, kStackTop - 136 + 0x20);
  EXPECT_EQ(spawned.word(0x08), 110u);
  EXPECT_EQ(spawned.f32_at(0x20), 1.0f);
  EXPECT_EQ(spawned.f32_at(0x28), 3.0f);  // z kept
  // The position at 0x14 is the box centre that the capture's stub supplies, while 0x20 onwards
  // holds the caller's position.
  EXPECT_EQ(spawned.word(0x14), item_spawn_desc_capture::kCentre[0]);
  EXPECT_EQ(spawned.f32_at(0x38), -1.0f);
  EXPECT_EQ(spawned.word(0x00), kOwner);
  EXPECT_EQ(spawned.word(0x04), kOwner);
  EXPECT_EQ(spawned.word(0x40), 0u);
  EXPECT_EQ(spawned.bytes[0x44], 0xA1);
  // Compares the order of the stores, not their values, so moving one descriptor write past
  // another fails even if the finished descriptor is the same.
  EXPECT_EQ(stores_among(log, spawned.at, {0x08, 0x38, 0x3C, 0x34, 0x30, 0x2C, 0x00, 0x04, 0x44, 0x40}),
            (std::vector<u32>{0x08, 0x38, 0x3C, 0x34, 0x30, 0x2C, 0x00, 0x04, 0x44, 0x40}));
  // The first kScale belongs to the launch's speed. The second follows kEnterState, in the state
  // entry, and its answer goes to kScaleHitboxes.
  EXPECT_EQ(targets(), (std::vector<u32>{kBoxCentre, kCreate, kScale, kSetLife, kEnterState, kScale, kScaleHitboxes,
                                         kUngrabbable, kDb}));
  // The caster is the owner word stored in the item at 0x518, not the object in r3.
  EXPECT_EQ(word(kCaster), 0x80701234u);
  for (const testing::StubCall& c : f.calls_to(kScale)) EXPECT_EQ(c.arg(3), 0x80701234u);
  EXPECT_EQ(get(kItem + 0x40), -3.0f);
  // The z velocity is stored before the y velocity.
  EXPECT_EQ(stores_among(log, kItem, {0x48, 0x44}), (std::vector<u32>{0x48, 0x44}));
  EXPECT_EQ(f.calls_to(kSetLife).at(0).farg(1), 30.0);
  EXPECT_EQ(f.calls_to(kEnterState).at(0).arg(4), 0u);
  EXPECT_EQ(f.calls_to(kEnterState).at(0).arg(5), 2u);
  EXPECT_EQ(f.calls_to(kScaleHitboxes).at(0).farg(1), 1.5);
  EXPECT_EQ(f.calls_to(kDb).at(0).arg(4), kOwner);  // the spawn's r3
  EXPECT_EQ(rt::read8(f.cpu(), kItem + 0xDCC), 0x91);
}

TEST_F(Wave, NoItemReturnsZero) {
  spawned.made = 0;
  f.cpu().regs.gpr[3] = kOwner;
  f.cpu().regs.gpr[4] = kPos;
  f.call(kSpawn);
  EXPECT_EQ(f.cpu().regs.gpr[3], 0u);
  // The calls end at the failed create: no launch, no flag and no kDb.
  EXPECT_EQ(targets(), (std::vector<u32>{kBoxCentre, kCreate}));
}

TEST_F(Wave, ScaleRoundedToSingleForTheHitboxes) {
  f.set_u32(kCaster, kOwner);
  // Singles near 1.0 are about 0.0000001 apart, so this double must round to exactly 1.0 on its
  // way to the hitboxes. The stub writes the register directly because an f32 could not carry the
  // value.
  f.stub(kScale, [](rt::Cpu& c) { c.regs.fpr[1] = {1.0000000001, 1.0000000001}; });
  run(kEntry);
  EXPECT_EQ(f.calls_to(kScaleHitboxes).at(0).farg(1), 1.0);
  EXPECT_EQ(f.calls_to(kScaleHitboxes).at(0).arg(3), kGObj);
}

TEST_F(Wave, CountdownLivesThreeFramesFromTwo) {
  // From 2.0 the runs go 2 to 1, 1 to 0, then removal on the third, with the counter left at 0.0.
  f.set_f32(kItem + 0xD44, 2.0f);
  EXPECT_EQ(run(kAnim), 0u);
  EXPECT_EQ(get(kItem + 0xD44), 1.0f);
  EXPECT_EQ(run(kAnim), 0u);
  EXPECT_EQ(get(kItem + 0xD44), 0.0f);
  EXPECT_EQ(run(kAnim), 1u);
  EXPECT_EQ(get(kItem + 0xD44), 0.0f);
  // Negative zero equals zero as a float, so it ends the wave, although its bits differ from those
  // of 0.0.
  f.set_f32(kItem + 0xD44, -0.0f);
  EXPECT_EQ(run(kAnim), 1u);
  // A NaN is not equal to zero, so the wave lives on.
  f.set_u32(kItem + 0xD44, 0x7FC00000);
  EXPECT_EQ(run(kAnim), 0u);
  EXPECT_TRUE(f.calls().empty());
}

TEST_F(Wave, RemovedOnAWallOrCeilingOnly) {
  // The answers of the two surface checks and the result expected from them.
  struct Case {
    u32 walls, ceiling, result;
  };
  for (const Case k : {Case{0, 0, 0}, Case{8, 0, 8}, Case{4, 0, 4}, Case{0, 2, 2}, Case{8, 2, 10}, Case{4, 2, 6}}) {
    // The air step reports contact in every case, yet the first case still returns 0: its answer
    // alone does not remove the wave.
    words[kAirStep] = {1};
    words[kWalls] = {k.walls};
    words[kCeiling] = {k.ceiling};
    EXPECT_EQ(run(kColl), k.result);
    // The ceiling is asked even after a wall was hit, which is how 4 and 2 can give 6.
    EXPECT_EQ(targets(), (std::vector<u32>{kAirStep, kWalls, kCeiling}));
    for (const testing::StubCall& c : f.calls()) EXPECT_EQ(c.arg(3), kGObj);
  }
}

TEST_F(Wave, Events) {
  for (const u32 event : kOnes) {
    EXPECT_EQ(run(event), 1u);
    EXPECT_TRUE(f.calls().empty());
  }
  run(kPhys);
  EXPECT_TRUE(f.calls().empty());
  // Reflection makes this one call and returns 0, so the wave survives it.
  words[kReverse] = {0};
  EXPECT_EQ(run(kReflected), 0u);
  EXPECT_EQ(targets(), (std::vector<u32>{kReverse}));
  run(kDestroy);
  EXPECT_EQ(targets(), (std::vector<u32>{kRemoveItem}));
  EXPECT_EQ(f.calls_to(kRemoveItem).at(0).arg(3), kGObj);
}

TEST_F(Wave, CasterThroughRemovalAndForgetting) {
  f.set_u32(kCaster, kOwner);
  run(kDestroyed);
  EXPECT_EQ(targets(), (std::vector<u32>{kClearWave}));
  EXPECT_EQ(f.calls_to(kClearWave).at(0).arg(3), kOwner);
  EXPECT_EQ(word(kCaster), 0u);
  // With the caster already zero, removal makes no call at all.
  run(kDestroyed);
  EXPECT_TRUE(f.calls().empty());
  // Forgetting another object keeps the caster; forgetting the caster
  // clears it before the item core forgets its own references.
  f.set_u32(kCaster, kOwner);
  // Reads the caster at the moment of the call. Looking after the run could not show whether it
  // was cleared before or after kForget.
  f.stub(kForget, [this](rt::Cpu&) { caster_at_forget = word(kCaster); });
  // An address 0x80 away stands for some other object. The caster stays, but the item core is
  // still told to forget it.
  run(kEvtUnk, kOwner + 0x80);
  EXPECT_EQ(word(kCaster), kOwner);
  EXPECT_EQ(f.calls_to(kForget).at(0).arg(4), kOwner + 0x80);
  run(kEvtUnk, kOwner);
  EXPECT_EQ(caster_at_forget, 0u);
  EXPECT_EQ(f.calls_to(kForget).at(0).arg(3), kGObj);
  EXPECT_EQ(f.calls_to(kForget).at(0).arg(4), kOwner);
}

}  // namespace
}  // namespace item_saxil_disable_test
}  // namespace korv::game::item_saxil_disable_test
