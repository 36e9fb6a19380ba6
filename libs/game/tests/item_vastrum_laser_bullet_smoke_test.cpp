// The boss's beam and bullet on the port fixture: every registered function
// reached once with the services it calls in order and its result, the
// spawns' main stores, and the beam pulled back to a floor it crosses.
#include <gtest/gtest.h>

#include <bit>
#include <map>
#include <optional>
#include <vector>

#include "game/records/item.h"
#include "game/testing/port_fixture.h"
#include "item_smoke.h"
#include "rt/access.h"

namespace korv::game::item_vastrum_laser_bullet_smoke_test {
namespace item_vastrum_laser_bullet_smoke_test {
namespace {

// The item, its tables and the boss sit in separate blocks, so an access through the wrong pointer
// does not land on a plausible value of another record.
constexpr u32 kGObj = 0x80600000, kItem = 0x80610000, kRoot = 0x80620000, kKindData = 0x80630000;
constexpr u32 kAttrs = 0x80640000, kJoints = 0x80650000, kEndJoint = 0x80651000, kModelDesc = 0x80652000;
constexpr u32 kBoss = 0x80660000, kBossFp = 0x80661000, kParts = 0x80662000, kPartJoint = 0x80663000;
// Two points of 12 bytes each; the spawns take the second at kPoints + 12.
constexpr u32 kPoints = 0x80670000;

constexpr u32 kLb = 0x8000B1CC, kReset = 0x8000B804, kBind = 0x8000C2F8, kUnbind = 0x8000C390, kFloorCheck = 0x80051EC8,
              kEffect = 0x8005FDDC, kDb = 0x80225DD8, kSpawn = 0x80268B18, kEnter = 0x80268E5C, kFirstStep = 0x802694CC,
              kSerial = 0x8026AE60, kForget = 0x8026B894, kStageStep = 0x8026E15C, kRunning = 0x80272C6C,
              kLifeReset = 0x80274C60, kOnce = 0x802750F8, kCapsuleState = 0x80275788, kCapsuleSpan = 0x80275820,
              kReverse = 0x8027AE34, kMirror = 0x8027AF50, kDirty = 0x803732E8;

// Entry points of the beam. Where one of them calls another, the inner one runs for real, since
// none of them is stubbed.
constexpr u32 kBeamSpawn = 0x802F0340, kBeamForget = 0x802F044C, kBeamEnd = 0x802F046C, kBeamEnter = 0x802F0484,
              kBeamAnim = 0x802F04F0, kBeamPhys = 0x802F059C, kBeamColl = 0x802F05A0, kBeamHook = 0x802F05A8,
              kBeamUpdate = 0x802F063C;
constexpr u32 kShot = 0x802F0AE0, kShotForget = 0x802F0BC8, kShotEnter0 = 0x802F0BE8, kShotEnter1 = 0x802F0D2C,
              kShotAnim = 0x802F0E70, kShotPhys = 0x802F0ED4, kShotColl = 0x802F0ED8, kShotHook = 0x802F0F04,
              kShotContact = 0x802F0F08, kShotDealt = 0x802F0F0C, kShotReflected = 0x802F0F14,
              kShotClanked = 0x802F0F34, kShotAbsorbed = 0x802F0F3C, kShotBounced = 0x802F0F44,
              kShotShield = 0x802F0F64;

// Lists call sites, not one path through a function. The beam's animation names both kEnter and
// kUnbind although a single run takes at most one of them, and a service called from several
// places appears once for each.
const std::map<u32, std::vector<u32>> kCode = {
    {kBeamSpawn, {kSpawn, kBeamEnter, kDb, kOnce, kBind, kFirstStep}},
    {kBeamForget, {kForget}},
    {kBeamEnter, {kEnter}},
    {kBeamAnim, {kRunning, kEnter, kUnbind}},
    {kBeamHook, {kBeamUpdate, kLb, kLb, kCapsuleState, kCapsuleSpan}},
    {kBeamUpdate, {kReset, kLb, kDirty, kLb, kFloorCheck, kDirty, kDirty, kLb, kEffect}},
    {kShot, {kSerial, kSpawn, kShotEnter1, kShotEnter0, kDb, kOnce}},
    {kShotForget, {kForget}},
    {kShotEnter0, {kEnter, kLifeReset, kDirty}},
    {kShotEnter1, {kEnter, kLifeReset, kDirty}},
    {kShotAnim, {kEffect}},
    {kShotColl, {kStageStep}},
    {kShotReflected, {kReverse}},
    {kShotBounced, {kMirror}},
};

// One item record serves both kinds. Offset 0xDD4 is the beam's end request but the bullet's
// remaining life, and the first attribute is the beam's length but the bullet's starting life.
struct Vastrum : ::testing::Test {
  Vastrum() {
    f.register_unit("vantor/it/kinds/itvastrumlaser");
    f.register_unit("vantor/it/kinds/itvastrumbullet");
    item_smoke::set_up_item(f, kGObj, kItem, kRoot, kKindData, kAttrs);
    // Writes one branch-and-link word per call site, the i-th at function + 4 * i. The branch is
    // relative, so the encoding needs its own address as well as the target.
    for (const auto& [function, callees] : kCode)
      for (u32 i = 0; i < callees.size(); ++i) f.set_u32(function + 4 * i, bl_word(function + 4 * i, callees[i]));
    f.set_u32(kItem + item::joint_table, kJoints);
    f.set_u32(kJoints + 8, kEndJoint);
    f.set_u32(kItem + item::model_joint_desc, kModelDesc);
    f.set_u32(kItem + item::owner, kBoss);
    f.set_u32(kBoss + 0x2C, kBossFp);
    f.set_u32(kBossFp + 0x5E8, kParts);
    // Entry 3 of a table of 16-byte entries, matching the index stored in the item just below.
    f.set_u32(kParts + 16 * 3, kPartJoint);
    f.set_u32(kItem + 0xDD8, 3);
    f.set_f32(kAttrs, 8.0f);
    // Not a whole number on purpose: the effect interval is truncated, so the countdown must read
    // 5, whereas rounding would give 6.
    f.set_f32(kAttrs + 4, 5.75f);
    f.set_f32(0x804DD978, 0.0f);
    f.set_f64(0x804DD980, 0.5);
    f.set_f64(0x804DD988, 3.0);
    for (const u32 c : {kReset, kBind, kUnbind, kEffect, kDb, kEnter, kFirstStep, kForget, kStageStep, kLifeReset,
                        kOnce, kCapsuleState, kCapsuleSpan, kDirty})
      f.stub(c);
    // The boss part at the origin, the beam's end 8 below it.
    f.stub(kLb, [](rt::Cpu& c) {
      // The answer depends on which joint is asked and not on the translation stored in it, so the
      // end stays at -8 even after the beam is pulled back.
      const f32 y = c.regs.gpr[3] == kPartJoint ? 0.0f : -8.0f;
      for (const u32 axis : {0u, 8u}) rt::write32(c, c.regs.gpr[5] + axis, 0);
      rt::write32(c, c.regs.gpr[5] + 4, std::bit_cast<u32>(y));
    });
    f.stub(kFloorCheck, [this](rt::Cpu& c) {
      // An empty floor_y means nothing is crossed. The point is then left unwritten, as the caller
      // may use it solely on a nonzero answer.
      if (floor_y) {
        rt::write32(c, c.regs.gpr[3], 0);
        rt::write32(c, c.regs.gpr[3] + 4, std::bit_cast<u32>(*floor_y));
      }
      // r3 held the address of the point until here, so the answer has to be set last.
      c.regs.gpr[3] = floor_y ? 1 : 0;
    });
    f.stub(kSpawn, [](rt::Cpu& c) { c.regs.gpr[3] = kGObj; });
    f.stub(kSerial, [](rt::Cpu& c) { c.regs.gpr[3] = 0x1F; });
    f.stub(kRunning, [this](rt::Cpu& c) { c.regs.gpr[3] = running; });
    // This answer and the 0x52 below differ, so a mix-up of the two forwarding callbacks would
    // show in the result.
    f.stub(kReverse, [](rt::Cpu& c) { c.regs.gpr[3] = 0x51; });
    f.stub(kMirror, [](rt::Cpu& c) { c.regs.gpr[3] = 0x52; });
  }
  u32 word(u32 addr) { return rt::read32(f.cpu(), addr); }
  f32 single(u32 addr) { return std::bit_cast<f32>(word(addr)); }
  testing::PortFixture f;
  u32 running = 1;
  std::optional<f32> floor_y;
};

// Goes through both kinds with one table row per function. Beam and bullet state share the item,
// which is why the loop resets part of it for each row.
TEST_F(Vastrum, EveryFunctionMakesItsCalls) {
  struct Row {
    u32 function;
    std::vector<u32> calls;
    i64 result;  // -1: none
  };
  // The path without a floor: one end position is set, tested and kept. The effect service is
  // absent, since it belongs to a crossed floor.
  const std::vector<u32> update{kReset, kLb, kDirty, kLb, kFloorCheck, kDirty};
  std::vector<u32> hook = update;
  // The hook runs the update first, then asks for two positions and sets the capsule. The update
  // does not appear as a call because it is not stubbed.
  hook.insert(hook.end(), {kLb, kLb, kCapsuleState, kCapsuleSpan});
  const Row rows[] = {
      {kBeamForget, {kForget}, -1},
      {kBeamEnd, {}, -1},
      {kBeamEnter, {kEnter}, -1},
      {kBeamAnim, {kRunning}, 0},
      {kBeamPhys, {}, -1},
      {kBeamColl, {}, 0},
      {kBeamHook, hook, -1},
      {kBeamUpdate, update, -1},
      {kShotForget, {kForget}, -1},
      {kShotEnter0, {kEnter, kLifeReset, kDirty}, -1},
      {kShotEnter1, {kEnter, kLifeReset, kDirty}, -1},
      {kShotAnim, {kEffect}, 1},  // a lifetime of 0.0 ends at once
      {kShotPhys, {}, -1},
      {kShotColl, {kStageStep}, 0},
      {kShotHook, {}, -1},
      {kShotContact, {}, -1},
      {kShotDealt, {}, 1},
      {kShotReflected, {kReverse}, 0x51},
      {kShotClanked, {}, 1},
      {kShotAbsorbed, {}, 1},
      {kShotBounced, {kMirror}, 0x52},
      {kShotShield, {}, 1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(::testing::Message() << std::hex << row.function);
    f.clear_calls();
    // Zero means no end request to the beam and a used-up life to the bullet, which explains the
    // expected 0 and 1 of the two animation rows.
    f.set_u32(kItem + 0xDD4, 0);
    const u32 result = item_smoke::run(f, row.function, kGObj);
    EXPECT_EQ(item_smoke::call_targets(f), row.calls);
    // Rows marked -1 are not compared, because r3 is then whatever the function left behind.
    if (row.result >= 0) {
      EXPECT_EQ(result, u32(row.result));
    }
    // The guest stack pointer must be back where it started, so an unbalanced frame fails in the
    // row that caused it.
    EXPECT_EQ(f.cpu().regs.gpr[1], testing::kStackTop);
    // Making no calls would also be true of an empty function; the stored request is its actual
    // effect.
    if (row.function == kBeamEnd) {
      EXPECT_EQ(word(kItem + 0xDD4), 1u);
    }
    if (row.function == kShotColl) {
      // The contact callback is handed over as a guest address in r4, so it must be the address
      // under which that function is registered.
      EXPECT_EQ(f.calls_to(kStageStep).at(0).arg(4), kShotContact);
    }
  }
}

TEST_F(Vastrum, BeamSpawnBindsItsRootToTheBossPart) {
  rt::Regs& r = f.cpu().regs;
  r.gpr[4] = kPoints;
  r.gpr[5] = kPoints + 12;
  // The part index. The bind call below must receive the joint of entry 3.
  r.gpr[6] = 3;
  r.gpr[7] = 84;
  r.fpr[1] = {-1.0, -1.0};
  EXPECT_EQ(item_smoke::run(f, kBeamSpawn, kBoss), kGObj);
  // kEnter stands where the spawn calls the beam's own state entry, which runs for real and passes
  // the call on.
  EXPECT_EQ(item_smoke::call_targets(f), (std::vector<u32>{kSpawn, kEnter, kDb, kOnce, kBind, kFirstStep}));
  EXPECT_EQ(f.calls_to(kBind).at(0).arg(3), kRoot);
  EXPECT_EQ(f.calls_to(kBind).at(0).arg(4), kPartJoint);
  EXPECT_EQ(f.calls_to(kDb).at(0).arg(4), kBoss);
  EXPECT_EQ(word(kItem + 0xD20), kBeamHook);
  // 5.75 truncated: the first effect has to wait a full interval.
  EXPECT_EQ(word(kItem + 0xDDC), 5u);
  // The root is remembered in the item, because the animation later unbinds the joint it finds
  // here.
  EXPECT_EQ(word(kItem + 0xDE0), kRoot);
}

TEST_F(Vastrum, BeamLoopsUntilAskedToEnd) {
  running = 0;
  // A request is already waiting when the animation runs out. The restart wins: the state is
  // entered again, the answer is 0 and nothing is unbound.
  f.set_u32(kItem + 0xDD4, 1);
  EXPECT_EQ(item_smoke::run(f, kBeamAnim, kGObj), 0u);
  EXPECT_EQ(item_smoke::call_targets(f), (std::vector<u32>{kRunning, kEnter}));
  running = 1;
  // Set again because the restart cleared it. With the animation running it is now obeyed.
  f.set_u32(kItem + 0xDD4, 1);
  EXPECT_EQ(item_smoke::run(f, kBeamAnim, kGObj), 1u);
  EXPECT_EQ(f.calls_to(kUnbind).at(0).arg(3), word(kItem + 0xDE0));
}

TEST_F(Vastrum, BeamEndsOnTheFloorItCrosses) {
  // The floor lies between the part at 0 and the end at -8, so the beam must be shortened.
  floor_y = -2.0f;
  // Already run out, so this very update starts the effect and reloads the countdown to 5.
  f.set_u32(kItem + 0xDDC, 0);
  item_smoke::run(f, kBeamUpdate, kGObj);
  // Compared with the path without a floor, a third position is asked for after the second dirty
  // marking, and the effect follows.
  EXPECT_EQ(item_smoke::call_targets(f),
            (std::vector<u32>{kReset, kLb, kDirty, kLb, kFloorCheck, kDirty, kLb, kEffect}));
  EXPECT_EQ(f.calls_to(kFloorCheck).at(0).arg(7), 1u);
  EXPECT_EQ(f.calls_to(kFloorCheck).at(0).farg(4), -8.0);
  // The floor is 2 away and the end 8, so the length of 8 shrinks to 8 * 2 / 8 = 2, pointing down.
  // A tolerance is allowed because the distances come from square roots refined in steps.
  EXPECT_NEAR(single(kEndJoint + 0x3C), -2.0f, 1e-5f);
  EXPECT_EQ(f.calls_to(kEffect).at(0).arg(3), 1029u);
  EXPECT_EQ(word(kItem + 0xDDC), 5u);
  EXPECT_EQ(f.cpu().regs.gpr[1], testing::kStackTop);
}

TEST_F(Vastrum, BulletSpawnSetsItsVelocityAndState) {
  rt::Regs& r = f.cpu().regs;
  r.gpr[4] = kPoints;
  r.gpr[5] = kPoints + 12;
  r.gpr[6] = 83;
  r.gpr[7] = 5;
  r.fpr[1] = {-1.0, -1.0};
  r.fpr[2] = {3.0, 3.0};
  r.fpr[3] = {0.5, 0.5};
  // The spawn stub creates nothing, so the facing that the state entry may read has to be in the
  // item beforehand.
  f.set_f32(kItem + item::facing, -1.0f);
  item_smoke::run(f, kShot, kBoss);
  EXPECT_EQ(item_smoke::call_targets(f), (std::vector<u32>{kSerial, kSpawn, kEnter, kLifeReset, kDirty, kDb, kOnce}));
  // Of the two state entries the spawn can reach, this input must lead to the one that enters
  // state 1.
  EXPECT_EQ(f.calls_to(kEnter).at(0).arg(4), 1u);
  const u32 desc = f.calls_to(kSpawn).at(0).arg(3);
  // The speed of 3.0 in f2 arrives negated, with the facing argument in f1 at -1; the 0.5 of f3 is
  // stored as it is.
  EXPECT_EQ(word(desc + 0x2C), std::bit_cast<u32>(-3.0f));
  EXPECT_EQ(word(desc + 0x30), std::bit_cast<u32>(0.5f));
  // The serial service's answer, which is why that call must come before the spawn.
  EXPECT_EQ(word(desc + 0x40), 0x1Fu);
  EXPECT_EQ(word(desc + 0x04), kBoss);
  // The life is a copy of the first attribute, 8.0, compared as bits.
  EXPECT_EQ(word(kItem + 0xDD4), std::bit_cast<u32>(8.0f));
  EXPECT_EQ(word(kItem + 0xD20), kShotHook);
  // Minus a quarter turn in radians, rounded to a single first so that the bits can be compared.
  EXPECT_EQ(word(kRoot + 0x20), std::bit_cast<u32>(float(-1.5707963267948966)));
}

}  // namespace
}  // namespace item_vastrum_laser_bullet_smoke_test
}  // namespace korv::game::item_vastrum_laser_bullet_smoke_test
