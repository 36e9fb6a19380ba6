// The ship lasers' ports on the port fixture: every registered function
// reached once with the services it calls in order and its result, and the
// main stores of the two creation functions.
#include <gtest/gtest.h>

#include <bit>
#include <map>
#include <vector>

#include "game/records/item.h"
#include "game/testing/port_fixture.h"
#include "item_smoke.h"
#include "rt/access.h"

namespace korv::game::item_trellion_laser_shots_smoke_test {
namespace item_trellion_laser_shots_smoke_test {
namespace {

// Item fields go up to 0xE4C and the closest records are 0x1000 apart, so none of the stores
// checked here can fall into a neighbouring record.
constexpr u32 kGObj = 0x80600000, kItem = 0x80610000, kRoot = 0x80620000, kKindData = 0x80630000;
constexpr u32 kAttrs = 0x80640000, kSpeedBlock = 0x80641000, kJoints = 0x80650000, kTipJoint = 0x80651000;
constexpr u32 kShipJoint = 0x80660000, kTarget = 0x80661000, kOwner = 0x80670000;

constexpr u32 kLb = 0x8000B1CC, kNormalize = 0x8000D2EC, kMirror = 0x8000DC6C, kAtan2 = 0x80022C30,
              kLineFlags = 0x80054CEC, kSurfaceSpeed = 0x800567C0, kEffect = 0x8005FDDC, kFacingDir = 0x800865C0,
              kGround = 0x801C0498, kShift = 0x801DDCF0, kStage = 0x80225194, kStageKind = 0x8022519C,
              kSpawn = 0x80268B18, kEnter = 0x80268E5C, kSound = 0x8026AE84, kOffFloor = 0x8026B3A8,
              kSweep = 0x8026EA20, kProbe = 0x8026EA9C, kRunning = 0x80272C6C, kLifeStep = 0x80273130,
              kOnce = 0x802750F8, kSetLife = 0x80275158, kFlagsAll = 0x80371D9C, kDirty = 0x803732E8;

// The ports under test. Some call each other, such as kColl3 the hit test and both creation
// functions kEnterType, and kAlongX calls itself.
constexpr u32 kHitTest = 0x802E70BC, kAlongX = 0x802E72E0, kTowardTarget = 0x802E7654, kDetach = 0x802E79C8,
              kEnterType = 0x802E7A4C, kAnim2 = 0x802E7A94, kAnim3 = 0x802E7AFC, kPhys2 = 0x802E7B40,
              kPhys3 = 0x802E7C90, kColl2 = 0x802E7E44, kColl3 = 0x802E7F80, kColl5 = 0x802E80A4, kHit = 0x802E838C,
              kOne = 0x802E8418, kReflect = 0x802E8420, kBounce = 0x802E85F4, kOneToo = 0x802E8784;

// Each function's calls in the order of its guest code.
const std::map<u32, std::vector<u32>> kCode = {
    {kHitTest, {kLb, kProbe, kSurfaceSpeed, kProbe, kProbe, kLineFlags}},
    {kAlongX, {kLb, kSpawn, kSetLife, kGround, kDirty, kEnterType, kFlagsAll, kAlongX, kAlongX, kEnterType}},
    {kTowardTarget,
     {kLb, kSpawn, kSetLife, kGround, kNormalize, kAtan2, kDirty, kAtan2, kDirty, kDirty, kEnterType, kOnce}},
    {kEnterType, {kOffFloor, kEnter}},
    {kAnim2, {kRunning, kLifeStep}},
    {kAnim3, {kLifeStep}},
    {kPhys2, {kLb, kDirty}},
    {kPhys3, {kDirty, kStage, kStageKind, kShift}},
    {kColl2, {kLb, kSweep, kSurfaceSpeed, kEffect, kSound}},
    {kColl3, {kLb, kSound, kHitTest, kEffect, kSound}},
    {kColl5, {kDirty, kDirty, kDirty}},
    {kHit, {kLb, kEffect, kSound}},
    {kReflect, {kFacingDir, kLb, kDirty}},
    {kBounce, {kMirror, kLb, kDirty}},
};

// Sets up one item with stubs whose fixed answers lead the code through its longer paths, such as
// a sweep that meets something and a stage of kind 14.
struct Trellion : ::testing::Test {
  Trellion() {
    f.register_unit("vantor/it/kinds/ittrellionlaser");
    item_smoke::set_up_item(f, kGObj, kItem, kRoot, kKindData, kAttrs);
    // Writes a branch word for each callee into consecutive words from the function's address. The
    // lists in kCode must therefore keep the order of the calls, with repeated callees listed
    // again.
    for (const auto& [function, callees] : kCode)
      for (u32 i = 0; i < callees.size(); ++i) f.set_u32(function + 4 * i, bl_word(function + 4 * i, callees[i]));
    f.set_u32(kItem + item::joint_table, kJoints);
    f.set_u32(kJoints, kRoot);
    f.set_u32(kJoints + 0x10, kTipJoint);
    f.set_u32(kAttrs, kSpeedBlock);
    // Differs from the other two attributes, so a product built from the wrong field would not
    // match.
    f.set_f32(kSpeedBlock + 4, 6.0f);
    f.set_f32(kAttrs + 4, 0.5f);
    f.set_f32(kAttrs + 8, 2.0f);
    f.set_f32(kItem + item::facing, -1.0f);
    f.set_u32(kItem + item::owner, kOwner);
    f.set_u32(kItem + 0xDF8, kShipJoint);
    for (const u32 c :
         {kNormalize, kMirror, kSurfaceSpeed, kEffect, kShift, kEnter, kSound, kOffFloor, kSetLife, kFlagsAll, kDirty})
      f.stub(c);
    // Any joint asked for lies at (-4, -4, -4). The target test relies on this when it expects a
    // difference of 8 in x.
    f.stub(kLb, [](rt::Cpu& c) {
      for (const u32 axis : {0u, 4u, 8u}) rt::write32(c, c.regs.gpr[5] + axis, std::bit_cast<u32>(-4.0f));
    });
    f.stub(kAtan2, [](rt::Cpu& c) { c.regs.fpr[1] = {0.25, 0.25}; });
    f.stub(kFacingDir, [](rt::Cpu& c) { c.regs.fpr[1] = {1.0, 1.0}; });
    // This answer reappears as the stage scale at 0xDFC, which the carrier test checks as 1.5.
    f.stub(kGround, [](rt::Cpu& c) { c.regs.fpr[1] = {1.5, 1.5}; });
    f.stub(kStage, [](rt::Cpu& c) { c.regs.gpr[3] = 0x80690000; });
    f.stub(kStageKind, [](rt::Cpu& c) { c.regs.gpr[3] = 14; });
    // The item prepared above also serves as the one being created, so its fields can be read
    // after the call. The carrier test replaces this stub to hand out several.
    f.stub(kSpawn, [](rt::Cpu& c) { c.regs.gpr[3] = kGObj; });
    f.stub(kSweep, [this](rt::Cpu& c) { c.regs.gpr[3] = swept; });
    f.stub(kProbe, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
    f.stub(kLineFlags, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
    f.stub(kRunning, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
    f.stub(kLifeStep, [](rt::Cpu& c) { c.regs.gpr[3] = 0x4C; });
    f.stub(kOnce, [](rt::Cpu& c) { c.regs.gpr[3] = 1; });
  }
  u32 word(u32 addr) { return rt::read32(f.cpu(), addr); }
  testing::PortFixture f;
  u32 swept = 1;
};

// Runs the ports row by row and compares the full sequence of stubs reached. A nested port does
// not appear itself, only the stubs it reaches.
TEST_F(Trellion, EveryFunctionMakesItsCalls) {
  struct Row {
    u32 function;
    u32 type;
    std::vector<u32> calls;  // the stubs reached, nested ports included
    i64 result;              // -1: none
  };
  // With no probe meeting anything the hit test goes through nine of them, although its code has
  // only three call sites for the probe.
  const std::vector<u32> nine_probes(9, kProbe);
  std::vector<u32> hit_test{kLb};
  hit_test.insert(hit_test.end(), nine_probes.begin(), nine_probes.end());
  // kColl3 with a counter of 0: the tip, the approach sound, then all the calls of the nested hit
  // test. No effect or second sound follows, as nothing is hit.
  std::vector<u32> approach{kLb, kSound};
  approach.insert(approach.end(), hit_test.begin(), hit_test.end());
  const Row rows[] = {
      {kHitTest, 2, hit_test, 0},
      {kDetach, 2, {}, -1},
      {kEnterType, 2, {kOffFloor, kEnter}, -1},
      {kAnim2, 2, {kRunning, kLifeStep}, 0x4C},
      {kAnim3, 1, {kLifeStep}, 0x4C},
      {kPhys2, 2, {kLb, kDirty}, -1},
      {kPhys3, 1, {kDirty, kStage, kStageKind, kShift}, -1},
      {kColl2, 2, {kLb, kSweep, kSurfaceSpeed, kEffect, kSound}, 1},
      {kColl3, 1, approach, 0},
      {kColl5, 4, {kDirty, kDirty, kDirty}, 0},
      {kHit, 2, {kLb, kEffect, kSound}, 1},
      {kOne, 2, {}, 1},
      {kReflect, 1, {kFacingDir}, 0},
      {kReflect, 2, {kLb, kDirty}, 0},
      {kBounce, 2, {kMirror, kLb, kDirty}, 0},
      {kOneToo, 2, {}, 1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(::testing::Message() << std::hex << row.function << " type " << row.type);
    f.clear_calls();
    // The fields are written again for each row because earlier rows change them: kDetach clears
    // the links and kAnim2 sets the launch flag, which would send kPhys2 past its kLb call.
    f.set_u32(kItem + 0xE38, row.type);
    f.set_u32(kItem + 0xE4C, 0);
    // The item is its own carrier and its own first child, so the two-way link that kColl5 demands
    // holds without a second record.
    f.set_u32(kItem + 0xDF4, kGObj);  // a child of its own record
    f.set_u32(kItem + 0xE40, kGObj);
    // With flags of 0 the joint setters call kDirty, which the expected lists count on.
    f.set_u32(kRoot + 0x14, 0);
    f.set_u16(kItem + 0xE30, 0);
    const u32 result = item_smoke::run(f, row.function, kGObj);
    EXPECT_EQ(item_smoke::call_targets(f), row.calls);
    if (row.result >= 0) {
      EXPECT_EQ(result, u32(row.result));
    }
    // The stack pointer has to be back at the top, so each port must release the frame it took.
    EXPECT_EQ(f.cpu().regs.gpr[1], testing::kStackTop);
  }
}

// Creating a shot along x with r5 = 0 makes three items: the carrier and, through nested calls of
// the same function, two children.
TEST_F(Trellion, CarrierMakesItsTwoChildren) {
  constexpr u32 kChildren[] = {0x80700000, 0x80710000};
  // Each child gets its GObj, item and root at fixed distances of 0x1000, so its item fields are
  // found at child + 0x1000.
  for (const u32 child : kChildren)
    item_smoke::set_up_item(f, child, child + 0x1000, child + 0x2000, kKindData, kAttrs);
  u32 made = 0;
  f.stub(kSpawn, [&](rt::Cpu& c) {
    // The first spawn is the carrier and the next two are the children in order. kChildren covers
    // just these three calls, which the count below confirms.
    c.regs.gpr[3] = made == 0 ? kGObj : kChildren[made - 1];
    ++made;
  });
  f.cpu().regs.gpr[4] = kShipJoint;
  f.cpu().regs.gpr[5] = 0;
  f.cpu().regs.fpr[1] = {-1.0, -1.0};
  f.cpu().regs.fpr[2] = {2.0, 2.0};
  const u32 result = item_smoke::run(f, kAlongX, kOwner);
  EXPECT_EQ(result, kGObj);
  EXPECT_EQ(f.calls_to(kSpawn).size(), 3u);
  EXPECT_EQ(f.calls_to(kFlagsAll).at(0).arg(4), 0x10u);
  EXPECT_EQ(f.calls_to(kSetLife).at(0).farg(1), 300.0);
  // The link is checked in both directions: the carrier's slots name the children, and the first
  // child's 0xDF4 names the carrier. kDetach and kColl5 depend on both sides.
  EXPECT_EQ(word(kItem + 0xE40), kChildren[0]);
  EXPECT_EQ(word(kItem + 0xE44), kChildren[1]);
  EXPECT_EQ(word(kChildren[0] + 0x1000 + 0xDF4), kGObj);
  EXPECT_EQ(word(kChildren[1] + 0x1000 + 0xE38), 5u);
  EXPECT_EQ(word(kItem + 0xDFC), std::bit_cast<u32>(1.5f));
  EXPECT_EQ(f.cpu().regs.gpr[1], testing::kStackTop);
}

// Creates an aimed shot and follows the direction from the difference of two points to the angles
// on the root joint.
TEST_F(Trellion, TargetShotReturnsOneAndAimsAtTheTarget) {
  // Differs from the joint position of the kLb stub only in x, by 4 - (-4) = 8, so the direction
  // before normalizing is (8, 0, 0).
  f.set_f32(kTarget, 4.0f);
  f.set_f32(kTarget + 4, -4.0f);
  f.set_f32(kTarget + 8, -4.0f);
  // All bits set, so the 0xEF expected later proves that only bit 0x10 is cleared.
  f.set_u8(kItem + 0xDCC, 0xFF);
  rt::Regs& r = f.cpu().regs;
  r.gpr[4] = kShipJoint;
  r.gpr[5] = kTarget;
  r.gpr[6] = 3;
  r.gpr[7] = 3;
  // r31 must be preserved across a call; a recognisable value shows whether the port restores it.
  r.gpr[31] = 0x1234;
  r.fpr[1] = {2.0, 2.0};
  const u32 result = item_smoke::run(f, kTowardTarget, kOwner);
  EXPECT_EQ(result, 1u);
  // kEnterType runs as a port, so its kOffFloor and kEnter stand here in its place.
  EXPECT_EQ(item_smoke::call_targets(f), (std::vector<u32>{kLb, kSpawn, kSetLife, kGround, kNormalize, kAtan2, kDirty,
                                                           kAtan2, kDirty, kDirty, kOffFloor, kEnter, kOnce}));
  EXPECT_EQ(f.calls_to(kNormalize).at(0).arg(3), kItem + 0xE0C);
  // The vector is normalized in place, but the kNormalize stub leaves it alone, so the raw
  // difference of 8 can still be read.
  EXPECT_EQ(word(kItem + 0xE0C), std::bit_cast<u32>(8.0f));
  EXPECT_EQ(word(kItem + 0xE38), 3u);
  EXPECT_EQ(word(kItem + 0xE48), 3u);
  EXPECT_EQ(word(kItem + 0xDF4), kOwner);
  // Both angles start as the stub's 0.25; the one about x is stored negated, the one about y as it
  // is.
  EXPECT_EQ(word(kRoot + 0x1C), std::bit_cast<u32>(-0.25f));
  EXPECT_EQ(word(kRoot + 0x20), std::bit_cast<u32>(0.25f));
  EXPECT_EQ(rt::read8(f.cpu(), kItem + 0xDCC), 0xEF);
  EXPECT_EQ(r.gpr[31], 0x1234u);
  EXPECT_EQ(r.gpr[1], testing::kStackTop);
}

}  // namespace
}  // namespace item_trellion_laser_shots_smoke_test
}  // namespace korv::game::item_trellion_laser_shots_smoke_test
