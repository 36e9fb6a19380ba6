// The mother ship's laser on the port fixture: every registered function
// reached once with the services it calls in order and its result, and the
// main stores of the creation and of a reflection.
#include <gtest/gtest.h>

#include <bit>
#include <map>
#include <vector>

#include "game/records/item.h"
#include "game/testing/port_fixture.h"
#include "item_smoke.h"
#include "rt/access.h"

namespace korv::game::item_mothvane_laser_smoke_test {
namespace item_mothvane_laser_smoke_test {
namespace {

// Made-up places in memory for the laser, its owner and their records, set apart so that an
// address in an argument tells which record was passed.
constexpr u32 kGObj = 0x80600000, kItem = 0x80610000, kRoot = 0x80620000, kKindData = 0x80630000;
constexpr u32 kAttrs = 0x80640000, kJoints = 0x80650000, kShotJoint = 0x80651000;
constexpr u32 kOwner = 0x80660000, kOwnerItem = 0x80661000, kOwnerRoot = 0x80662000, kOffset = 0x80663000;
constexpr u32 kFighter = 0x80670000;

// The services the laser calls. They are stubbed in the constructor, so the tests see the calls
// and their arguments without the services' own effects.
constexpr u32 kLb = 0x8000B1CC, kGetPos = 0x80086644, kGround = 0x801C0498, kSpawn = 0x80268B18, kEnter = 0x80268E5C,
              kOffFloor = 0x8026B3A8, kForget = 0x8026B894, kDamage = 0x80272460, kRunning = 0x80272C6C,
              kReset = 0x8027542C, kEnemyReset = 0x8027B730, kTurn = 0x8027C56C, kToUnsigned = 0x803228C0,
              kDirty = 0x803732E8;

// The laser's functions under test.
constexpr u32 kCreate = 0x802EAF34, kRestart = 0x802EB1EC, kEnterFirst = 0x802EB268, kAnim = 0x802EB2C0,
              kPhys = 0x802EB3C0, kDealt = 0x802EB444, kClanked = 0x802EB44C, kAbsorbed = 0x802EB454,
              kReflected = 0x802EB45C, kGone = 0x802EB5A8;

// The direct callees of each function, in call order. Creation and restart list kEnterFirst as one
// callee; in the recorded calls its own two, kOffFloor and kEnter, appear in its place. Functions
// without calls have no entry.
const std::map<u32, std::vector<u32>> kCode = {
    {kCreate, {kLb, kSpawn, kGround, kDirty, kDirty, kDirty, kToUnsigned, kDamage, kEnterFirst}},
    {kRestart, {kEnemyReset, kTurn, kReset, kEnterFirst}},
    {kEnterFirst, {kOffFloor, kEnter}},
    {kAnim, {kRunning, kLb, kToUnsigned, kDamage}},
    {kPhys, {kTurn, kOffFloor, kEnter}},
    {kReflected, {kGetPos, kLb, kLb, kDirty}},
    {kGone, {kForget}},
};

// Sets up a laser and an owner item that share kind data and attributes, with stubs returning
// recognisable numbers.
struct Mothvane : ::testing::Test {
  Mothvane() {
    f.register_unit("vantor/it/kinds/itmothvanelaser");
    item_smoke::set_up_item(f, kGObj, kItem, kRoot, kKindData, kAttrs);
    item_smoke::set_up_item(f, kOwner, kOwnerItem, kOwnerRoot, kKindData, kAttrs);
    // Writes a branch word for callee i at the function's address plus 4 * i, so the second callee
    // of kReflected stands at 0x802EB460.
    for (const auto& [function, callees] : kCode)
      for (u32 i = 0; i < callees.size(); ++i) f.set_u32(function + 4 * i, bl_word(function + 4 * i, callees[i]));
    f.set_u32(kItem + item::joint_table, kJoints);
    // Offset 8 is the third entry of the joint table.
    f.set_u32(kJoints + 8, kShotJoint);
    f.set_u32(kItem + 0xDF4, kOwner);
    f.set_u32(kItem + item::last_attacker, kFighter);
    f.set_f32(kItem + item::facing, -1.0f);
    // The attributes are 10, 11, 12 and 13, so a damage or speed in a result shows which of them
    // was read.
    for (u32 i = 0; i < 4; ++i) f.set_f32(kAttrs + 4 * i, 10.0f + float(i));
    for (const u32 c : {kEnter, kOffFloor, kForget, kDamage, kReset, kEnemyReset, kTurn, kDirty}) f.stub(c);
    // Writes 5.0 to all three axes at r5. The position stub below writes 2.0 through r4, so the
    // two points differ and a reflection has a direction to work with.
    f.stub(kLb, [](rt::Cpu& c) {
      for (const u32 axis : {0u, 4u, 8u}) rt::write32(c, c.regs.gpr[5] + axis, std::bit_cast<u32>(5.0f));
    });
    f.stub(kGetPos, [](rt::Cpu& c) {
      for (const u32 axis : {0u, 4u, 8u}) rt::write32(c, c.regs.gpr[4] + axis, std::bit_cast<u32>(2.0f));
    });
    f.stub(kGround, [](rt::Cpu& c) { c.regs.fpr[1] = {1.25, 1.25}; });
    f.stub(kSpawn, [](rt::Cpu& c) { c.regs.gpr[3] = kGObj; });
    f.stub(kRunning, [this](rt::Cpu& c) { c.regs.gpr[3] = running; });
    // Performs the real conversion, so the damage passed on still depends on the attribute that
    // was read.
    f.stub(kToUnsigned, [](rt::Cpu& c) { c.regs.gpr[3] = u32(c.regs.fpr[1].ps0); });
  }
  u32 word(u32 addr) { return rt::read32(f.cpu(), addr); }
  testing::PortFixture f;
  u32 running = 1;
};

TEST_F(Mothvane, EveryFunctionMakesItsCalls) {
  struct Row {
    u32 function;
    std::vector<u32> calls;
    i64 result;  // -1: none
  };
  // The rows share one fixture and depend on their order. Flight physics makes no calls at first,
  // but after a reflection it turns the laser and enters a new state. The second reflection then
  // finds that state and does nothing.
  const Row rows[] = {
      {kRestart, {kEnemyReset, kTurn, kReset, kOffFloor, kEnter}, -1},
      {kEnterFirst, {kOffFloor, kEnter}, -1},
      {kAnim, {kRunning, kLb}, 0},
      {kPhys, {}, -1},
      {kDealt, {}, 0},
      {kClanked, {}, 0},
      {kAbsorbed, {}, 0},
      {kReflected, {kGetPos, kLb, kLb, kDirty}, 0},
      {kPhys, {kTurn, kOffFloor, kEnter}, -1},
      {kReflected, {}, 0},
      {kGone, {kForget}, -1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(::testing::Message() << std::hex << row.function);
    f.clear_calls();
    const u32 result = item_smoke::run(f, row.function, kGObj);
    EXPECT_EQ(item_smoke::call_targets(f), row.calls);
    // Functions that return nothing leave r3 unspecified, so it is compared only where a result is
    // expected.
    if (row.result >= 0) {
      EXPECT_EQ(result, u32(row.result));
    }
    EXPECT_EQ(f.cpu().regs.gpr[1], testing::kStackTop);
    if (row.calls == std::vector<u32>{kTurn, kOffFloor, kEnter}) {
      // The state change the stub does not make: a second reflection finds state 1.
      EXPECT_EQ(f.calls_to(kEnter).at(0).arg(4), 1u);
      f.set_u32(kItem + item::state, 1);
    }
  }
}

TEST_F(Mothvane, CreationScalesRecordsAndDamages) {
  f.set_f32(kOffset, 3.0f);
  rt::Regs& r = f.cpu().regs;
  r.gpr[4] = kOffset;
  r.gpr[5] = 0x00010000;  // the low halfword is 0: the first damage and speed
  const u32 result = item_smoke::run(f, kCreate, kOwner);
  EXPECT_EQ(result, kGObj);
  EXPECT_EQ(item_smoke::call_targets(f),
            (std::vector<u32>{kLb, kSpawn, kGround, kDirty, kDirty, kDirty, kToUnsigned, kDamage, kOffFloor, kEnter}));
  EXPECT_EQ(f.calls_to(kLb).at(0).arg(3), kOwnerRoot);
  EXPECT_EQ(f.calls_to(kLb).at(0).arg(4), kOffset);
  // Attribute 0 is 10.0; it is converted and then set as damage 10 on the hitboxes.
  EXPECT_EQ(f.calls_to(kToUnsigned).at(0).farg(1), 10.0);
  EXPECT_EQ(f.calls_to(kDamage).at(0).arg(3), kItem + item::hitboxes);
  EXPECT_EQ(f.calls_to(kDamage).at(0).arg(4), 10u);
  EXPECT_EQ(word(kRoot + 0x30), std::bit_cast<u32>(1.25f));
  EXPECT_EQ(word(kItem + 0xDFC), std::bit_cast<u32>(3.0f));
  EXPECT_EQ(rt::read16(f.cpu(), kItem + 0xE0C), 0u);
  // The flight time starts at 60 frames.
  EXPECT_EQ(rt::read16(f.cpu(), kItem + 0xE0A), 60u);
  EXPECT_EQ(word(kItem + 0xDF4), kOwner);
}

// A nonzero halfword at 0xE0C selects the second pair of attributes: damage 12 and speed 13, which
// facing -1 turns into -13. This needs the animation to have ended, hence running is 0.
TEST_F(Mothvane, FlightCountsItsFramesDown) {
  running = 0;
  f.set_u16(kItem + 0xE0C, 0x8001);
  f.set_u16(kItem + 0xE0A, 1);
  EXPECT_EQ(item_smoke::run(f, kAnim, kGObj), 0u);
  EXPECT_EQ(word(kItem + item::vel), std::bit_cast<u32>(-13.0f));
  EXPECT_EQ(f.calls_to(kDamage).at(0).arg(4), 12u);
  // With a count of 1, the first call returns 0 and the next returns 1 to end the laser. The count
  // stays at 0 and does not wrap to 0xFFFF.
  EXPECT_EQ(item_smoke::run(f, kAnim, kGObj), 1u);
  EXPECT_EQ(rt::read16(f.cpu(), kItem + 0xE0A), 0u);
}

}  // namespace
}  // namespace item_mothvane_laser_smoke_test
}  // namespace korv::game::item_mothvane_laser_smoke_test
