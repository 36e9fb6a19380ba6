// The jungle stage on the port fixture: a smoke check that every function of
// the unit runs with plausible state, with its main stores and calls.
#include <gtest/gtest.h>

#include <vector>

#include <bit>
#include "game/testing/port_fixture.h"
#include "guest_branch.h"
#include "rt/access.h"
#include "rt/cpu.h"

namespace korv::game::stage_grmobrath_objects_smoke_test {
namespace {

// Callees.
constexpr u32 kGetPos = 0x80086644, kRumble = 0x80086C18, kFighterLaunch = 0x8009EC70, kDeviceAdd = 0x800C0764;
constexpr u32 kCollActive = 0x8005667C, kVtxGetPos = 0x800566D8, kLineMove = 0x80056758, kVtxKeep = 0x80057424;
constexpr u32 kJointListAdd = 0x80057638, kJointOff = 0x80057BC0, kJointB10 = 0x800580AC, kJointCb1 = 0x800580C8;
constexpr u32 kJointClearCb1 = 0x800580E0, kEffect = 0x8005FDDC, kWorldPos = 0x8000B1CC, kForces = 0x800115F4;
constexpr u32 kMatchFlag = 0x8016B238, kQueueLate = 0x801C10B8, kStageGObj = 0x801C14D0, kSpline = 0x801C247C;
// The addresses behind kLights and kFog are the ones the fixture header calls kCameraBounds and
// kBlastZones, just as kCollActive is its kCollRefresh. Compare the two tables by address, not by
// name.
constexpr u32 kMapGObj = 0x801C2BA4, kInitColl = 0x801C2ED0, kUpdateColl = 0x801C2FE0, kLights = 0x801C39C0;
constexpr u32 kFog = 0x801C3BB4, kJoint = 0x801C3FA4, kParam = 0x801C49F8, kRemove = 0x801C4A08;
constexpr u32 kSplinePoint = 0x801C4B50, kPublish = 0x801C4D70, kCapturePoint = 0x801C4DA0, kStageSound = 0x801C53EC;
constexpr u32 kSound = 0x801C5440, kVolume = 0x801C5630, kClearAnimFlag = 0x801C78FC, kAnimRate = 0x801C7A04;
constexpr u32 kAnim = 0x801C8138, kAnimEnd = 0x801C83D0, kAnimEnd2 = 0x801C84A4, kMaterialInit = 0x801C94D8;
constexpr u32 kMaterialEnd = 0x801C95C4, kMaterial = 0x801C9604, kEnemyGenerator = 0x801CAE04;
constexpr u32 kStageId = 0x80225194, kItemPos = 0x8026B294, kItemKind = 0x8026B300, kItemAllowed = 0x8026D324;
constexpr u32 kBoxSpawn = 0x80286088, kSnerkSpawn = 0x802E18B4, kSnerkSettle = 0x802E20D8, kSnerkLaunch = 0x802E2330;
constexpr u32 kTan = 0x803261BC, kReport = 0x803456A8, kMarkDirty = 0x803732E8, kArcPoint = 0x803792C8;
constexpr u32 kRandf = 0x80380528, kRandi = 0x80380580, kAssert = 0x80388220, kSetupProc = 0x8038FD54;
constexpr u32 kSetupGX = 0x8039069C;

// Default stubs for these are installed first; the constructor then replaces those that must
// answer with a value.
constexpr std::initializer_list<u32> kCallees = {
    kGetPos,       kRumble,      kFighterLaunch,  kDeviceAdd, kCollActive,    kVtxGetPos, kLineMove,     kVtxKeep,
    kJointListAdd, kJointOff,    kJointB10,       kJointCb1,  kJointClearCb1, kEffect,    kWorldPos,     kForces,
    kMatchFlag,    kQueueLate,   kStageGObj,      kSpline,    kMapGObj,       kInitColl,  kUpdateColl,   kLights,
    kFog,          kJoint,       kParam,          kRemove,    kSplinePoint,   kPublish,   kCapturePoint, kStageSound,
    kSound,        kVolume,      kClearAnimFlag,  kAnimRate,  kAnim,          kAnimEnd,   kAnimEnd2,     kMaterialInit,
    kMaterialEnd,  kMaterial,    kEnemyGenerator, kStageId,   kItemPos,       kItemKind,  kItemAllowed,  kBoxSpawn,
    kSnerkSpawn,   kSnerkSettle, kSnerkLaunch,    kTan,       kReport,        kMarkDirty, kArcPoint,     kRandf,
    kRandi,        kAssert,      kSetupProc,      kSetupGX};

constexpr u32 kYakumonoParam = 0x804D6980;
// Two consecutive joint pointers, at 0 and at 4.
constexpr u32 kEndJoints = 0x804D6984;
// An array of 24-byte records. The tests use the joint number in the halfword at 0, the joint
// pointer that the set-up stores at 4, a float at 8 and the velocity at 0x10.
constexpr u32 kSegments = 0x803E188C;
// A table of 20-byte entries indexed by map id, with the proc's address at offset 8 of an entry.
constexpr u32 kCallbacks = 0x803E1704;
// Points to a table of list heads; the tests below fill the heads at 0x14 and 0x24.
constexpr u32 kPLinkHead = 0x804D782C;

constexpr u32 kGObj = 0x80600000, kRecord = 0x80600100, kRoot = 0x80600400;
constexpr u32 kParams = 0x80610000;
constexpr u32 kJoints = 0x80620000;  // model joint n at kJoints + 0x100 n
constexpr u32 kHeads = 0x80630000, kOther = 0x80631000, kOtherRecord = 0x80631100;
constexpr u32 kColl = 0x80632000, kFighter = 0x80633000, kItem = 0x80634000;

// The index is not masked here, so it must stay below 0x100 for the address to remain under
// kHeads.
constexpr u32 joint(u32 n) { return kJoints + 0x100 * n; }

u32 f32_bits(f32 v) { return std::bit_cast<u32>(v); }

// Unlike the fixture with queues, this one answers every random draw with the current value of a
// member. The stubs read the members through this when they are called, so a test may change them
// between calls, but the object must not move.
struct Jungle {
  testing::PortFixture f;
  // One half is exact in binary, so expected offsets such as 45 x 0.5 - 15 = 7.5 can be compared
  // bit for bit.
  f32 randf = 0.5f;
  u32 randi = 0;

  Jungle() {
    f.register_unit("vantor/gr/grmobrath");
    for (const u32 c : kCallees) f.stub(c);
    f.stub(kJoint, [](rt::Cpu& c) { c.regs.gpr[3] = joint(c.regs.gpr[4]); });
    f.stub(kRandf, [this](rt::Cpu& c) { c.regs.fpr[1] = {randf, randf}; });
    f.stub(kRandi, [this](rt::Cpu& c) { c.regs.gpr[3] = randi; });
    // The angle is ignored, so the results do not depend on the host's tangent.
    f.stub(kTan, [](rt::Cpu& c) { c.regs.fpr[1] = {0.25, 0.25}; });
    f.stub(kParam, [](rt::Cpu& c) { c.regs.gpr[3] = kParams; });
    // Both creators return the same object, so objects made in one test share one root and one
    // record. A test that needs the creation to fail replaces this stub with one that returns 0.
    f.stub(kStageGObj, [](rt::Cpu& c) { c.regs.gpr[3] = kGObj; });
    f.stub(kMapGObj, [](rt::Cpu& c) { c.regs.gpr[3] = kGObj; });
    f.set_u32(kYakumonoParam, kParams);
    f.set_u32(kGObj + 0x28, kRoot);
    f.set_u32(kGObj + 0x2C, kRecord);
    f.set_u32(kPLinkHead, kHeads);
    // Fifteen segment records: record i gets joint number 20 + i, so 20 to 34, and the float 0.01
    // x i. The pointer at offset 4 is left for the set-up to fill.
    for (u32 i = 0; i < 15; ++i) {
      f.set_u16(kSegments + 24 * i, u16(20 + i));
      f.set_f32(kSegments + 24 * i + 8, 0.01f * f32(i));
    }
    f.set_u32(kEndJoints, joint(11));
    f.set_u32(kEndJoints + 4, joint(33));
    // Gives all 48 words of the parameter block a usable non-zero value. A field read as a
    // halfword does not see 2 but half of 0x40000000, that is 0x4000 or 0, so tests that depend on
    // halfword fields must write them.
    for (u32 off = 0; off < 0xC0; off += 4) f.set_f32(kParams + off, 2.0f);
    plant_sites();
  }

  void plant(u32 fn, const std::vector<u32>& targets) { plant_calls(f, fn, targets); }

  // One bl per call site of each port, in the order of its sites per callee.
  void plant_sites() {
    // Sites are grouped by callee here, so the sequence across different callees is not that of
    // the function's steps.
    plant(0x801D523C, {kParam, 0x801D5340, 0x801D5340, 0x801D5340, 0x801D5340, 0x801D5340, 0x801D5340, kLights, kFog,
                       kJointOff, kJointOff, kStageId, kMatchFlag, kStageSound});
    plant(0x801D52FC, {kMapGObj, kDeviceAdd, kEnemyGenerator});
    plant(0x801D5340, {kStageGObj, kReport, kSetupGX, 0, kSetupProc});
    plant(0x801D542C, {kJointCb1, kRandf});
    plant(0x801D5490, {kInitColl, kAnim, kJoint, kJoint, kJoint, kJoint, 0x801D69B0, kQueueLate, kUpdateColl});
    plant(0x801D557C, {0x801D7134, 0x801D77E0, 0x801D7BBC, kForces, kUpdateColl, kCollActive});
    plant(0x801D55D8, {kAnim, kMaterialInit, kRandi, kRandi, kRandi, kRandi, kJoint, kWorldPos, kPublish});
    plant(0x801D5FA8, {kAnim});
    plant(0x801D5FE4, {kAnim});
    plant(0x801D6038, {kAnim});
    plant(0x801D6074, {kAnim, kRandf, kAssert, kMarkDirty});
    plant(0x801D6198, {kAnimEnd, kAnimEnd, kInitColl, kUpdateColl, kJointListAdd, kJointCb1, 0x801D7F78, kAnim,
                       kJointOff, kJointClearCb1, kRemove});
    plant(0x801D637C, {kAnim, kClearAnimFlag, kRandf, kRandf, kAssert, kMarkDirty});
    plant(0x801D64BC, {kAnimEnd, kAnimEnd2, kRemove});
    plant(0x801D651C, {kRandi, kSpline, kArcPoint, kAssert, kMarkDirty});
    plant(0x801D6668,
          {kArcPoint, kArcPoint, kSplinePoint, kAssert, kAssert, kAssert, kMarkDirty, kMarkDirty, kSound, kVolume});
    plant(0x801D69B0, {kJoint, kJoint, kJoint, kAssert, kAssert, kMarkDirty, 0x801D7134, 0x801D77E0, kJointB10});
    // The same 23 sites as in the fixture header, with the assertion and kMarkDirty sites at the
    // end.
    std::vector<u32> update{0x801D6AFC, kTan, kVtxKeep, kLineMove, kLineMove, kLineMove};
    for (u32 i = 0; i < 12; ++i) update.push_back(kAssert);
    for (u32 i = 0; i < 5; ++i) update.push_back(kMarkDirty);
    plant(0x801D7134, update);
    plant(0x801D7700, {kVtxGetPos, kVtxGetPos});
    std::vector<u32> swing;
    for (u32 i = 0; i < 8; ++i) swing.push_back(kAssert);
    for (u32 i = 0; i < 4; ++i) swing.push_back(kMarkDirty);
    plant(0x801D77E0, swing);
    plant(0x801D7BBC, {kMatchFlag, kMatchFlag, kItemAllowed, kItemAllowed, kRandf, kRandf, kRandf, kRandi, kRandi,
                       0x801D5340, 0x801D5340, 0x801D5340, kSnerkSpawn, kBoxSpawn, kRemove, kRemove});
    plant(0x801D7E78, {kJoint, kWorldPos, kAssert});
    plant(0x801D7F78, {0x801D7E78, 0x801D7E78});
    plant(0x801D8058, {kRemove});
    plant(0x801D8078, {kCapturePoint, kItemKind, kItemPos});
    plant(0x801D8134, {kCapturePoint, kGetPos, kRandf, kSound, kMaterial, kEffect, kRumble});
    plant(0x801D828C, {kAssert, kMaterialEnd});
    plant(0x801D8314, {kRandi, kAssert});
    plant(0x801D844C, {kWorldPos});
  }

  mem::WriteLog call(u32 fn, std::initializer_list<u32> args = {}) {
    u32 n = 3;
    for (const u32 a : args) f.cpu().regs.gpr[n++] = a;
    return f.call(fn);
  }
  u32 r3() { return f.cpu().regs.gpr[3]; }
  i16 s16(u32 addr) { return i16(rt::read16(f.cpu(), addr)); }
  u32 w(u32 addr) { return rt::read32(f.cpu(), addr); }
  // Counts from the start of the test or from the last clear_calls(), so later expectations in a
  // test may include earlier calls.
  u32 count(u32 target) { return u32(f.calls_to(target).size()); }
};

TEST(StageGrMobrathSmoke, TrivialCallbacksReturnZeroOrNothing) {
  Jungle j;
  // The argument 7 is what makes the check work: a function that did nothing would leave 7 in r3,
  // so a 0 must have been put there by the function.
  for (const u32 fn : {0x801D5338u, 0x801D5574u, 0x801D5774u, 0x801D5FD4u, 0x801D6028u, 0x801D6064u, 0x801D6190u,
                       0x801D64B4u, 0x801D6660u, 0x801D8444u}) {
    j.call(fn, {7});
    EXPECT_EQ(j.r3(), 0u) << std::hex << fn;
  }
  // These must leave no trace: the write log is empty and r3 still holds the argument.
  for (const u32 fn : {0x801D5238u, 0x801D52F8u, 0x801D55D4u, 0x801D5FA4u, 0x801D5FDCu, 0x801D5FE0u, 0x801D6030u,
                       0x801D6034u, 0x801D606Cu, 0x801D6070u, 0x801D6378u, 0x801D6518u, 0x801D69ACu}) {
    EXPECT_TRUE(j.call(fn, {7}).empty()) << std::hex << fn;
    EXPECT_EQ(j.r3(), 7u);
  }
}

TEST(StageGrMobrathSmoke, SetUpCreatesTheSixObjectsAndStartsTheSound) {
  Jungle j;
  // 0x0B is 00001011 and the expected 0x07 is 00000111, so the set-up must clear bit 0x08, set bit
  // 0x04 and keep the two lowest bits.
  j.f.set_u8(0x8049E754, 0x0B);
  j.f.stub(kStageId, [](rt::Cpu& c) { c.regs.gpr[3] = 4; });
  j.f.stub(kMatchFlag, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
  j.call(0x801D523C);
  EXPECT_EQ(j.w(kYakumonoParam), kParams);
  EXPECT_EQ(rt::read8(j.f.cpu(), 0x8049E754), 0x07);
  const auto made = j.f.calls_to(kStageGObj);
  ASSERT_EQ(made.size(), 6u);
  // The ids in creation order. arg() takes a register number, so arg(3) is r3, the first argument.
  const u32 ids[] = {0, 10, 5, 3, 6, 4};
  for (u32 i = 0; i < 6; ++i) EXPECT_EQ(made[i].arg(3), ids[i]);
  ASSERT_EQ(j.count(kStageSound), 1u);
  EXPECT_EQ(j.f.calls_to(kStageSound)[0].arg(3), 370001u);
  EXPECT_EQ(j.count(kJointOff), 2u);
}

TEST(StageGrMobrathSmoke, StartRegistersTheCaptureDeviceAndRemovalForwards) {
  Jungle j;
  j.call(0x801D52FC);
  ASSERT_EQ(j.count(kDeviceAdd), 1u);
  // The third argument is the callback that the capture test below calls directly, since the stub
  // does not run it.
  EXPECT_EQ(j.f.calls_to(kDeviceAdd)[0].arg(5), 0x801D8134u);
  EXPECT_EQ(j.f.calls_to(kEnemyGenerator)[0].arg(3), 0u);
  j.call(0x801D8058, {0x80612340});
  EXPECT_EQ(j.f.calls_to(kRemove).back().arg(3), 0x80612340u);
}

TEST(StageGrMobrathSmoke, BridgeSetsUpSimulatesAndPushes) {
  Jungle j;
  j.call(0x801D5490, {kGObj});
  // The counter stays at -1 until the late set-up gives it a start value.
  EXPECT_EQ(j.s16(kRecord + 0xE4), -1);
  EXPECT_EQ(j.w(kRecord + 0xCC), joint(19));
  EXPECT_EQ(j.w(kRecord + 0xE0), joint(40));
  // Record 0 holds joint number 20, and the set-up has stored the matching pointer beside it.
  EXPECT_EQ(j.w(kSegments + 4), joint(20));
  // The line moves belong to the bridge update, which the segment set-up already runs once, so
  // they appear before the first proc.
  EXPECT_EQ(j.count(kLineMove), 17u);
  // The stub records the queued function without running it, which is why the test calls the late
  // set-up itself next.
  EXPECT_EQ(j.f.calls_to(kQueueLate)[0].arg(4), 0x801D542Cu);

  j.call(0x801D542C, {kGObj});
  EXPECT_EQ(j.s16(kRecord + 0xE4), 2);  // 2 + 0 x 0.5
  EXPECT_EQ(j.f.calls_to(kJointCb1)[0].arg(5), 0x801D7700u);

  // Without this the counts below would include the update that ran during set-up.
  j.f.clear_calls();
  j.call(0x801D557C, {kGObj});
  // One tangent for each of the 15 segment records.
  EXPECT_EQ(j.count(kTan), 15u);
  // The proc takes one off the 2 that the late set-up stored.
  EXPECT_EQ(j.s16(kRecord + 0xE4), 1);
  EXPECT_EQ(j.count(kCollActive), 1u);

  j.f.stub(kVtxGetPos, [](rt::Cpu& c) {
    // Vertex 29 gets x = 0 and any other gets 120, so the contact at x = 20 set below lies between
    // the two ends. The y and z words are not written.
    rt::write32(c, c.regs.gpr[4], c.regs.gpr[3] == 29 ? 0 : 0x42F00000);  // x 0 and 120
  });
  j.f.set_u8(kColl + 0x34, 1 << 3);
  j.f.set_f32(kColl + 4, 20.0f);
  // The velocity of segment record 2, at kSegments + 0x40. It is zeroed first so that a non-zero
  // value can come from the push alone and not from the earlier updates.
  const u32 velocity = kSegments + 24 * 2 + 0x10;
  j.f.set_f32(velocity, 0.0f);
  j.call(0x801D7700, {kRecord, 4, kColl, 0, 1});
  EXPECT_NE(j.w(velocity), 0u);
}

TEST(StageGrMobrathSmoke, SpawnerFiresOnItsTimer) {
  Jungle j;
  // With 1 left, this single call is enough to run the timer out.
  j.f.set_u16(kRecord + 0xE4, 1);
  j.f.set_u16(kRecord + 0xE6, 0xFFFF);
  j.f.set_f32(kParams + 0x08, 10.0f);
  // With no object returned, the creation fails and the spawner has nothing to go on with, but the
  // id it asked for is still recorded.
  j.f.stub(kStageGObj, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
  j.call(0x801D7BBC, {kGObj});
  // The halfword held -1 before the call, so the 1 was written by this run.
  EXPECT_EQ(j.s16(kRecord + 0xE6), 1);
  EXPECT_EQ(j.f.calls_to(kStageGObj)[0].arg(3), 11u);
  EXPECT_EQ(j.count(kRandf), 2u);
}

// The steps build on each other: the set-up fills the record, the proc runs on it, the callback
// stores the fighter, and the release clears it again. They cannot be reordered.
TEST(StageGrMobrathSmoke, CaptureObjectStartsTurnsAndTakesAFighter) {
  Jungle j;
  j.call(0x801D55D8, {kGObj});
  EXPECT_EQ(j.s16(kRecord + 0xC8), 2);
  EXPECT_EQ(j.w(kRecord + 0xE8), f32_bits(2.0f));
  EXPECT_EQ(j.f.calls_to(kPublish)[0].arg(3), kGObj);

  j.call(0x801D577C, {kGObj});
  EXPECT_EQ(j.count(kAnimRate), 1u);
  EXPECT_EQ(j.f.calls_to(kAnimRate)[0].arg(5), 7u);

  j.f.set_f32(kParams + 0x28, 50.0f);
  j.call(0x801D8134, {kGObj, kFighter});
  EXPECT_EQ(j.r3(), 1u);
  EXPECT_EQ(j.w(kRecord + 0xD0), kFighter);
  EXPECT_EQ(j.f.calls_to(kRumble)[0].arg(4), 13u);
  // The same arguments are refused the second time, because the first call left the object holding
  // a fighter at 0xD0.
  j.call(0x801D8134, {kGObj, kFighter});
  EXPECT_EQ(j.r3(), 0u);

  j.f.set_u8(kFighter + 2, 8);
  j.call(0x801D8270, {kGObj});
  EXPECT_EQ(j.s16(kRecord + 0xC6), 2);
  // Puts the halfword back to 1 by hand, since the launch hook left 2, so that the release starts
  // from a chosen state.
  j.f.set_u16(kRecord + 0xC6, 1);
  j.call(0x801D828C, {kGObj});
  EXPECT_EQ(j.s16(kRecord + 0xC6), 0);
  EXPECT_EQ(j.w(kRecord + 0xD0), 0u);
}

TEST(StageGrMobrathSmoke, ItemSearchAndDirectionDraw) {
  Jungle j;
  j.f.set_u32(kHeads + 0x24, kItem);
  // 218 is the item kind that the search accepts.
  j.f.stub(kItemKind, [](rt::Cpu& c) { c.regs.gpr[3] = 218; });
  j.f.set_f32(kParams + 0x28, 50.0f);
  j.call(0x801D8078, {kGObj});
  EXPECT_EQ(j.r3(), kItem);

  // With a single non-zero weight, the sum passed to the random draw is 5, and the answer 0 must
  // skip the two empty entries and pick entry 2. The expected angle is a quarter of pi.
  for (u32 k = 0; k < 8; ++k) j.f.set_u16(kParams + 0x44 + 2 * k, k == 2 ? 5 : 0);
  j.call(0x801D8314);
  EXPECT_EQ(j.f.calls_to(kRandi)[0].arg(3), 5u);
  EXPECT_FLOAT_EQ(f32(j.f.cpu().regs.fpr[1].ps0), 0.7853982f);
}

TEST(StageGrMobrathSmoke, SceneryAndPlatformsAnimateFallAndGo) {
  Jungle j;
  j.f.set_u32(kRecord + 0x14, 1);
  j.call(0x801D5FA8, {kGObj});
  j.call(0x801D6038, {kGObj});
  EXPECT_EQ(j.count(kAnim), 2u);
  // 0xFF becoming 0x3F shows that the two highest bits are cleared and the other six kept.
  j.f.set_u8(kRecord + 0x11, 0xFF);
  j.call(0x801D5FE4, {kGObj});
  EXPECT_EQ(rt::read8(j.f.cpu(), kRecord + 0x11), 0x3F);

  j.call(0x801D6074, {kGObj});
  EXPECT_EQ(j.w(kRecord + 0xCC), f32_bits(7.5f));  // 45 x 0.5 - 15
  // The same offset goes into the x translation of the root joint as into the record.
  EXPECT_EQ(j.w(kRoot + 0x38), f32_bits(7.5f));
  // 0x7F7FFFFF is the largest finite single.
  EXPECT_EQ(j.w(kRecord + 0xD4), 0x7F7FFFFFu);

  // From here each proc call sees its animation as ended, so the platform can move on a state per
  // call: the halfword at 0xC4 goes to 1, then 2, and the third call removes the object.
  j.f.stub(kAnimEnd, [](rt::Cpu& c) { c.regs.gpr[3] = 1; });
  j.call(0x801D6198, {kGObj});
  EXPECT_EQ(j.s16(kRecord + 0xC4), 1);
  EXPECT_EQ(j.f.calls_to(kJointCb1)[0].arg(3), 0u);
  // The contact callback marks the record at 0xC6; it gets the record itself, not the object.
  j.call(0x801D7E60, {kRecord, 0, 0, 0, 2});
  EXPECT_EQ(j.s16(kRecord + 0xC6), 1);
  j.f.set_f32(kParams + 0x88, 0.5f);
  j.call(0x801D6198, {kGObj});
  EXPECT_EQ(j.s16(kRecord + 0xC4), 2);
  j.call(0x801D6198, {kGObj});
  EXPECT_EQ(j.count(kRemove), 1u);

  j.f.set_u32(kRecord + 0x14, 8);
  j.call(0x801D637C, {kGObj});
  EXPECT_EQ(j.w(kRecord + 0xCC), 0u);  // 20 x 0.5 - 10
  j.call(0x801D64BC, {kGObj});
  // The calls were not cleared, so the 2 is the platform's removal plus this one.
  EXPECT_EQ(j.count(kRemove), 2u);
}

TEST(StageGrMobrathSmoke, PositionQueries) {
  Jungle j;
  const u32 vector = 0x80640000;
  j.f.set_u32(kRecord + 0x14, 11);
  j.f.set_f32(kRoot + 0x38, 1.0f);
  j.call(0x801D7E78, {kGObj, vector});
  // The query returns its output pointer, so a caller can use the result directly.
  EXPECT_EQ(j.r3(), vector);
  EXPECT_EQ(j.w(vector), f32_bits(1.0f));

  // Links a second object with the same id 11 into the list; kGObj still has that id from the
  // first half. Its root lies at z = -120 against 0 for kGObj.
  j.f.set_u32(kHeads + 0x14, kOther);
  j.f.set_u32(kOther + 0x2C, kOtherRecord);
  j.f.set_u32(kOtherRecord + 0x14, 11);
  j.f.set_u32(kOther + 0x28, 0x80641000);
  j.f.set_f32(0x80641000 + 0x40, -120.0f);
  j.f.set_f32(kRoot + 0x40, 0.0f);
  j.call(0x801D7F78, {kGObj});
  EXPECT_EQ(j.r3(), 1u);

  j.f.set_f32(vector + 4, 5.0f);
  j.call(0x801D844C, {vector, 0, joint(3)});
  // The joint arrives as the third argument and is handed on as the first argument of the position
  // call.
  EXPECT_EQ(j.f.calls_to(kWorldPos).back().arg(3), joint(3));
  EXPECT_EQ(j.r3(), 1u);
}

TEST(StageGrMobrathSmoke, SplinePathObjectStartsAndTravels) {
  Jungle j;
  j.f.stub(kSpline, [](rt::Cpu& c) { c.regs.gpr[3] = 0x80650000; });
  j.call(0x801D651C, {kGObj});
  // For this kind of object the word at 0xC4 is the spline pointer, where platforms keep a state
  // halfword: the record's layout depends on the object. The proc takes the pointer from there, so
  // the on-init has to run first.
  EXPECT_EQ(j.w(kRecord + 0xC4), 0x80650000u);
  EXPECT_EQ(j.f.calls_to(kArcPoint)[0].arg(4), 0x80650000u);
  j.call(0x801D6668, {kGObj});
  EXPECT_EQ(j.count(kSplinePoint), 1u);
  EXPECT_EQ(j.f.calls_to(kSplinePoint)[0].arg(3), 0x80650000u);
}

TEST(StageGrMobrathSmoke, MapObjectCreationReportsAFailure) {
  Jungle j;
  // The proc field of entry 3: 0x803E1704 + 60 + 8 = 0x803E1748.
  j.f.set_u32(kCallbacks + 20 * 3 + 8, 0x801D6668);
  j.call(0x801D5340, {3});
  EXPECT_EQ(j.r3(), kGObj);
  EXPECT_EQ(j.f.calls_to(kSetupProc)[0].arg(4), 0x801D6668u);
  // A null object must make the creation return 0 and send a report, with 270 as its third
  // argument.
  j.f.stub(kStageGObj, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
  j.call(0x801D5340, {3});
  EXPECT_EQ(j.r3(), 0u);
  EXPECT_EQ(j.f.calls_to(kReport)[0].arg(5), 270u);
}

}  // namespace
}  // namespace korv::game::stage_grmobrath_objects_smoke_test
