// The olvastra stage on the port fixture: each registered function reached
// once with plausible state, its main stores and calls.
#include <gtest/gtest.h>

#include <vector>

#include "game/testing/port_fixture.h"
#include "rt/access.h"
#include "rt/cpu.h"

namespace korv::game::stage_olvastra_map_objects_smoke_test {
namespace stage_olvastra_map_objects_smoke_test {
namespace {

// Each record has its own block of guest memory. The parameters stand 0x20000 above the joints, so
// even joint 49, at kJoints + 0x3100, is well clear of them.
constexpr u32 kGObj = 0x80600000, kGround = 0x80610000, kJoints = 0x80620000, kParams = 0x80640000;
constexpr u32 kItem = 0x80670000, kColl = 0x80690000, kFighter = 0x806A0000, kGen = 0x806B0000;
constexpr u32 kMember = 0x806C0000, kMemberGround = 0x806D0000;
constexpr u32 kParamGlobal = 0x804D69E0, kStageFlags = 0x8049E754, kStageId = 0x8049E750, kTable = 0x803E3E84;

constexpr u32 kLocal = 0x8000B1CC, kTreeFlag = 0x8000B134, kListStep = 0x800115F4, kJointDyn = 0x80055E24,
              kVtx = 0x800566F8, kPrevToCur = 0x80057424, kJointAdd = 0x80057638, kJointOff = 0x80057BC0,
              kJointOn = 0x80057FDC, kJointHide = 0x80058044, kSetCb = 0x800580C8, kGetPos = 0x80086644,
              kPrevPos = 0x80086684, kFighterScale = 0x80086B80, kFighterFlag = 0x80087838, kDevice = 0x800C07F8,
              kDefer = 0x801C10B8, kMapGObj = 0x801C2BA4, kInitColl = 0x801C2ED0, kUpdateColl = 0x801C2FE0,
              kCamLimits = 0x801C39C0, kBlast = 0x801C3BB4, kFrame = 0x801C3F20, kPart = 0x801C3FA4,
              kSixJoints = 0x801C4E70, kSound = 0x801C53EC, kHoldAnim = 0x801C77FC, kRate = 0x801C7A04,
              kAnim = 0x801C8138, kAnimEnded = 0x801C83D0, kAnimFlag = 0x801C84A4, kEffectAt = 0x801C96F8,
              kEffectOn = 0x801C97DC, kEffectEnd = 0x801C9874, kBottom = 0x80224B80, kDrop = 0x80268B18,
              kAllowed = 0x8026D324, kDip = 0x802EBD14, kRiseBack = 0x802EBFAC, kRemove = 0x802EC830,
              kMakePobbin = 0x802ECA70, kCountdown = 0x802ECC8C, kLoad = 0x802ECC98, kReport = 0x802ECCA4,
              kHide = 0x80371D9C, kShow = 0x80371F9C, kDirty = 0x803732E8, kRandf = 0x80380528, kRandi = 0x80380580,
              kAssert = 0x80388220, kParam = 0x801C49F8, kStageGObj = 0x801C14D0, kGxLink = 0x8039069C,
              kSetupProc = 0x8038FD54, kOsReport = 0x803456A8, kGenerator = 0x801CAE04;

// Gives the same address that the kPart stub returns for number n, so a test can prepare a joint
// before the call and read it afterwards.
constexpr u32 joint(u32 n) { return kJoints + 0x100 * n; }

// The creation function's calls in guest code, for its call sites.
void plant_creation_calls(testing::PortFixture& f, u32 creator) {
  // Target 0 stands for the call through the object's on-init entry, written as 0x4E800021, a
  // branch to the link register that also sets it. The others are relative calls: from 0x801F4300
  // to 0x801C14D0 the distance is -0x32E30, which the mask and the opcode turn into 0x4BFCD1D1.
  // The array order is the order of the call sites.
  const u32 targets[] = {kStageGObj, kOsReport, kGxLink, 0, kSetupProc};
  for (u32 k = 0; k < 5; ++k) {
    const u32 pc = creator + 4 * k;
    f.set_u32(pc, targets[k] == 0 ? 0x4E800021 : 0x48000001 | ((targets[k] - pc) & 0x03FFFFFC));
  }
}

// Stubs whatever the stage calls and links one object to its record and root joint. The defaults
// give plain answers: no object is made, random numbers are 0 unless queued, and item kinds are
// allowed. Tests replace a stub by registering the same address again.
struct OlvastraSmoke : ::testing::Test {
  testing::PortFixture f;
  std::vector<u32> draws;

  OlvastraSmoke() {
    f.register_unit("vantor/gr/grolvastra");
    for (const u32 s : {kLocal,     kListStep, kJointDyn,  kVtx,      kPrevToCur, kJointAdd, kJointOff,  kJointOn,
                        kJointHide, kSetCb,    kGetPos,    kPrevPos,  kDevice,    kDefer,    kInitColl,  kUpdateColl,
                        kCamLimits, kBlast,    kSixJoints, kSound,    kHoldAnim,  kRate,     kAnim,      kEffectOn,
                        kEffectEnd, kDrop,     kDip,       kRiseBack, kRemove,    kLoad,     kReport,    kHide,
                        kShow,      kDirty,    kAssert,    kGxLink,   kSetupProc, kOsReport, kGenerator, kTreeFlag})
      f.stub(s);
    // Hands out the numbers in draws from the front, one for each roll, then 0 once the list is
    // empty. A test that counts on several rolls has to queue them in order.
    f.stub(kRandi, [this](rt::Cpu& c) {
      c.regs.gpr[3] = draws.empty() ? 0 : draws.front();
      if (!draws.empty()) draws.erase(draws.begin());
    });
    f.stub(kRandf, [](rt::Cpu& c) { c.regs.fpr[1] = {0.25, 0.25}; });
    f.stub(kPart, [](rt::Cpu& c) { c.regs.gpr[3] = joint(c.regs.gpr[4]); });
    f.stub(kParam, [](rt::Cpu& c) { c.regs.gpr[3] = kParams; });
    f.stub(kStageGObj, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
    f.stub(kEffectAt, [](rt::Cpu& c) { c.regs.gpr[3] = kGen; });
    f.stub(kAnimEnded, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
    f.stub(kAnimFlag, [](rt::Cpu& c) { c.regs.gpr[3] = 1; });
    f.stub(kMakePobbin, [](rt::Cpu& c) { c.regs.gpr[3] = kItem; });
    f.stub(kCountdown, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
    f.stub(kAllowed, [](rt::Cpu& c) { c.regs.gpr[3] = 1; });
    f.stub(kBottom, [](rt::Cpu& c) { c.regs.fpr[1] = {-100.0, -100.0}; });
    f.stub(kFrame, [](rt::Cpu& c) { c.regs.fpr[1] = {2.0, 2.0}; });
    f.stub(kFighterScale, [](rt::Cpu& c) { c.regs.fpr[1] = {5.0, 5.0}; });
    f.stub(kMapGObj, [](rt::Cpu& c) { c.regs.gpr[3] = kGObj; });
    f.stub(kFighterFlag, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
    plant_creation_calls(f, 0x801F4300);
    f.set_u32(kGObj + 0x2C, kGround);
    // The root is the same joint as part number 0, so changes made through either way are read at
    // joint(0).
    f.set_u32(kGObj + 0x28, joint(0));
    f.set_u32(kGround + 0x14, 7);
    f.set_u32(kParamGlobal, kParams);
    f.set_u32(kMember + 0x2C, kMemberGround);
    f.set_u32(kMemberGround + 0x14, 5);
  }
  // Puts the arguments in r3 and up, as the calling convention has it. Registers beyond those
  // given keep their old contents.
  void call(u32 addr, std::initializer_list<u32> args = {}) {
    u32 n = 3;
    for (const u32 a : args) f.cpu().regs.gpr[n++] = a;
    f.call(addr);
  }
  u32 r3() { return f.cpu().regs.gpr[3]; }
  u32 word(u32 a) { return rt::read32(f.cpu(), a); }
  u8 byte(u32 a) { return rt::read8(f.cpu(), a); }
  u16 half(u32 a) { return rt::read16(f.cpu(), a); }
};

// The default stub makes no object, so each creation ends in a report, and the reports' r6 gives
// the order of the indexes. The flag byte goes from 0xFF to 0xF7: only bit 0x08 is cleared.
TEST_F(OlvastraSmoke, SetUpCreatesSevenObjectsInItsOrder) {
  f.set_u8(kStageFlags, 0xFF);
  call(0x801F4240);
  EXPECT_EQ(word(kParamGlobal), kParams);
  EXPECT_EQ(byte(kStageFlags), 0xF7);
  const auto reports = f.calls_to(kOsReport);
  ASSERT_EQ(reports.size(), 7u);
  const u32 order[] = {0, 3, 4, 2, 1, 9, 10};
  for (u32 k = 0; k < 7; ++k) EXPECT_EQ(reports[k].arg(6), order[k]);
  EXPECT_EQ(reports[0].arg(5), 247u);
  EXPECT_EQ(f.calls_to(kBlast).size(), 1u);
}

TEST_F(OlvastraSmoke, ObjectTenRunsItsProcessAtPriorityFive) {
  // Creation has to succeed here, since a process is attached only to an object that was made.
  // Both rows also need a process entry, or there would be no call to compare.
  f.stub(kStageGObj, [](rt::Cpu& c) { c.regs.gpr[3] = kGObj; });
  for (const u32 i : {9u, 10u}) f.set_u32(kTable + 20 * i + 0x08, 0x80710000);
  call(0x801F4300, {9});
  call(0x801F4300, {10});
  const auto procs = f.calls_to(kSetupProc);
  ASSERT_EQ(procs.size(), 2u);
  EXPECT_EQ(procs[0].arg(5), 4u);
  EXPECT_EQ(procs[1].arg(5), 5u);
}

TEST_F(OlvastraSmoke, TrivialCallbacksAndSimpleOnInits) {
  for (const u32 a : {0x801F42F8u, 0x801F4430u, 0x801F44A0u, 0x801F4510u, 0x801F4650u, 0x801F4994u, 0x801F55F8u,
                      0x801F59F0u, 0x801F5AF0u, 0x801F680Cu}) {
    // r3 starts at 9, so the 0 expected below must come from the function and cannot be a
    // leftover.
    f.cpu().regs.gpr[3] = 9;
    f.call(a);
    EXPECT_EQ(r3(), 0u);
  }
  for (const u32 a : {0x801F423Cu, 0x801F42D0u, 0x801F4438u, 0x801F443Cu, 0x801F44A8u, 0x801F44ACu, 0x801F4518u,
                      0x801F451Cu, 0x801F4690u, 0x801F545Cu, 0x801F5988u, 0x801F59F8u, 0x801F59FCu, 0x801F5D48u})
    f.call(a);
  call(0x801F42D4);
  EXPECT_EQ(f.calls_to(kGenerator).size(), 1u);
  call(0x801F4404, {kGObj});
  // The byte is carried from call to call, so the order matters. 0x1B gains bit 0x20 and becomes
  // 0x3B, gains 0x40 and becomes 0x7B, then loses 0x20 and ends as 0x5B. The low five bits stay as
  // they were.
  f.set_u8(kGround + 0x11, 0x1B);
  call(0x801F4440, {kGObj});
  EXPECT_EQ(byte(kGround + 0x11), 0x3B);
  EXPECT_EQ(f.calls_to(kHoldAnim).at(0).arg(5), 7u);
  call(0x801F44B0, {kGObj});
  EXPECT_EQ(byte(kGround + 0x11), 0x7B);
  call(0x801F598C, {kGObj});
  EXPECT_EQ(byte(kGround + 0x11), 0x5B);
  EXPECT_EQ(f.calls_to(kRate).at(0).farg(1), 0.0);
  EXPECT_EQ(f.calls_to(kAnim).size(), 4u);
}

TEST_F(OlvastraSmoke, FloatingPlatformSetUpRegistersTheWaterDevice) {
  f.set_f32(joint(49) + 0x38, 3.5f);
  f.set_f32(joint(49) + 0x3C, -1.25f);
  // A value that is not zero, so the check on +0xD8 below proves that the set-up clears it. The
  // constants at +0xC4 and +0xC8 are 3.5 and -1.25, copied from joint 49.
  f.set_f32(kGround + 0xD8, 9.0f);
  call(0x801F454C, {kGObj});
  EXPECT_EQ(f.calls_to(kSixJoints).at(0).arg(3), joint(4));
  EXPECT_EQ(f.calls_to(kJointOff).at(0).arg(3), 1u);
  EXPECT_EQ(f.calls_to(kSetCb).at(0).arg(5), 0x801F60C4u);
  EXPECT_EQ(word(kGround + 0xE4), joint(49));
  EXPECT_EQ(word(kGround + 0xC4), 0x40600000u);
  EXPECT_EQ(word(kGround + 0xC8), 0xBFA00000u);
  EXPECT_EQ(word(kGround + 0xD8), 0u);
  EXPECT_EQ(f.calls_to(kDefer).at(0).arg(4), 0x801F4520u);
  // The defer stub only records the callback, so the test calls it by hand to reach the
  // registration of the water device.
  call(0x801F4520, {kGObj});
  const auto device = f.calls_to(kDevice).at(0);
  EXPECT_EQ(device.arg(4), 6u);
  EXPECT_EQ(device.arg(5), 0x801F6708u);
}

// Follows one contact into one easing step. Weight 4 gives targets of 8 and -4, and the step moves
// the joint by half of each, to 4.0 and -2.0. The target at +0xD0 is then 0 again, so a load has
// to be renewed by another contact.
TEST_F(OlvastraSmoke, FloatingPlatformLeansUnderALoadAndEases) {
  f.set_u32(kGround + 0xE4, joint(49));
  f.set_f32(kParams + 0x08, 1.0f);
  f.set_f32(kParams + 0x10, 100.0f);
  f.set_f32(kParams + 0x1C, 2.0f);
  f.set_f32(kParams + 0x24, 100.0f);
  f.set_f32(kParams + 0x30, 1.0f);
  f.set_f32(kParams + 0x38, 100.0f);
  f.set_f32(kColl + 0x04, -30.0f);
  f.set_u8(kColl + 0x34, 3 << 3);
  call(0x801F60C4, {kGround, 0, kColl, 4, 2});
  EXPECT_EQ(word(kGround + 0xD0), 0x41000000u);  // 1 * (4 * 2 + 0)
  EXPECT_EQ(word(kGround + 0xD4), 0xC0800000u);  // -(4 * 1 + 0)
  f.set_f32(kParams + 0x3C, 0.5f);
  f.set_f32(kParams + 0x40, 0.5f);
  f.set_f32(kParams + 0x2C, 0.5f);
  call(0x801F4658, {kGObj});
  EXPECT_EQ(word(joint(49) + 0x38), 0x40800000u);  // 0 + 8 * 0.5
  EXPECT_EQ(word(joint(49) + 0x3C), 0xC0000000u);
  EXPECT_EQ(word(kGround + 0xD0), 0u);
  EXPECT_EQ(f.calls_to(kListStep).size(), 1u);
}

TEST_F(OlvastraSmoke, SurfacingPlatformDivesAndSurfaces) {
  f.set_f32(joint(0) + 0x2C, 1.0f);
  f.set_f32(kParams + 0x68, 2.0f);
  // Equal bounds leave one possible time, so the timer at +0xC6 is 3 whatever is drawn.
  f.set_u16(kParams + 0x44, 3);
  f.set_u16(kParams + 0x46, 3);
  call(0x801F4694, {kGObj});
  EXPECT_EQ(word(joint(0) + 0x2C), 0x40000000u);
  EXPECT_EQ(half(kGround + 0xC6), 3);
  EXPECT_EQ(byte(kGround + 0xC5), 0x01);
  // 0xFFFF is -1, a timer that has run out, so the next process step changes the state at once.
  f.set_u16(kGround + 0xC6, 0xFFFF);
  call(0x801F499C, {kGObj});
  EXPECT_EQ(byte(kGround + 0xC4), 1);
  EXPECT_EQ(f.calls_to(kJointHide).size(), 4u);
  // Sets the state by hand to reach the surfacing step without playing the ones before it. The
  // timer is set to run out again, since the state change may have given it a new time.
  f.set_u8(kGround + 0xC4, 3);
  f.set_u16(kGround + 0xC6, 0xFFFF);
  // Only side 1 has a weight, so the choice has to be 1. It is stored above bit 0 of the byte at
  // +0xC5, which is why the check shifts by one.
  f.set_u16(kParams + 0x74, 5);
  draws = {0};
  call(0x801F499C, {kGObj});
  EXPECT_EQ(byte(kGround + 0xC4), 2);
  EXPECT_EQ(byte(kGround + 0xC5) >> 1, 1);
  EXPECT_EQ(f.calls_to(kJointAdd).at(0).arg(3), 1u);
  EXPECT_EQ(word(joint(3) + 0x20), 0x3FC90FDBu);  // a quarter turn
  EXPECT_EQ(f.calls_to(kVtx).size(), 14u);        // seven in each of the two runs
  EXPECT_EQ(f.calls_to(kJointDyn).at(0).arg(3), 2u);
  // The drop point at the origin is above the bottom; the chance 0 drops nothing.
  EXPECT_EQ(byte(kGround + 0xC5) & 1, 1);
  EXPECT_TRUE(f.calls_to(kDrop).empty());
}

TEST_F(OlvastraSmoke, SideChoiceItemDropAndTheQuery) {
  f.set_u16(kParams + 0x74, 5);
  f.set_u16(kParams + 0x76, 5);
  // Sides 1 and 3 weigh 5 each. The first draw, 2, falls on side 1, which is the previous side, so
  // the choice rolls again; 7 falls on side 3.
  draws = {2, 7};
  call(0x801F62F8, {1});
  EXPECT_EQ(r3(), 3u);
  f.set_f32(kParams + 0x78, 1.0f);
  for (u32 i = 0; i < 10; ++i) f.set_u16(kParams + 0x7C + 4 * i, 0xFFFF);
  f.set_u16(kParams + 0x7C, 3);
  f.set_u16(kParams + 0x7E, 2);
  f.set_u16(kParams + 0x84, 5);
  f.set_u16(kParams + 0x86, 4);
  // Rows 0 and 2 weigh 2 and 4. A draw of 3 passes the first two units, so it lands in row 2 and
  // the item is kind 5. The chance of 1.0 is above the stub's 0.25, so the drop happens.
  draws = {3};
  call(0x801F63F4, {kGObj});
  EXPECT_EQ(r3(), 1u);
  const auto drop = f.calls_to(kDrop);
  ASSERT_EQ(drop.size(), 1u);
  EXPECT_EQ(word(drop[0].arg(3) + 0x08), 5u);
  f.set_u32(kStageId, 6);
  // State 2 on stage 6 answers 1. With the state unchanged, stage 5 answers 0, so the stage number
  // alone decides the second result.
  f.set_u8(kGround + 0xC4, 2);
  call(0x801F66A4);
  EXPECT_EQ(r3(), 1u);
  f.set_u32(kStageId, 5);
  call(0x801F66A4);
  EXPECT_EQ(r3(), 0u);
}

// Goes from the on-init through a contact to two process steps. Of the contact's mask only
// 0x01000000 is kept, and weight 250 becomes a load of 2.5. The first step passes the load on,
// moves the contact count from +0xD8 to +0xDC and sets the joint to the item's height of 10.
TEST_F(OlvastraSmoke, PobbinPlatformCarriesItsItem) {
  call(0x801F5460, {kGObj});
  EXPECT_EQ(word(kGround + 0xF0), kItem);
  EXPECT_EQ(word(joint(0) + 0x38), 0x447A0000u);  // 1000.0
  EXPECT_EQ(f.calls_to(kSetCb).at(0).arg(5), 0x801F5914u);
  f.set_u8(kColl + 0x34, 1 << 3);
  f.set_u32(kColl + 0x134, 0x0100FFFF);
  call(0x801F5914, {kGround, 5, kColl, 250, 1});
  EXPECT_EQ(word(kGround + 0xD4), 0x01000000u);
  EXPECT_EQ(word(kGround + 0xD8), 1u);
  EXPECT_EQ(word(kGround + 0xE0), 0x40200000u);  // 2.5
  f.stub(kReport, [](rt::Cpu& c) {
    rt::write32(c, c.regs.gpr[4], 4);
    rt::write32(c, c.regs.gpr[5] + 4, 0x41200000);
  });
  call(0x801F5600, {kGObj});
  EXPECT_EQ(f.calls_to(kLoad).at(0).farg(1), 2.5);
  EXPECT_EQ(f.calls_to(kDip).size(), 1u);
  EXPECT_EQ(word(kGround + 0xDC), 1u);
  EXPECT_EQ(word(kGround + 0xD8), 0u);
  EXPECT_EQ(word(joint(0) + 0x3C), 0x41200000u);
  // At -52 the item is below the limit of -50, so it is removed and another is made. The second
  // creation counted below is this one; the first came from the on-init.
  f.stub(kReport, [](rt::Cpu& c) { rt::write32(c, c.regs.gpr[5] + 4, 0xC2500000); });  // -52.0
  call(0x801F5600, {kGObj});
  EXPECT_EQ(f.calls_to(kRemove).size(), 1u);
  EXPECT_EQ(f.calls_to(kMakePobbin).size(), 2u);
}

TEST_F(OlvastraSmoke, GroupLeaderStartsAndStopsItsMembers) {
  // Only the request for object 5 succeeds, so the leader has one member and null words for the
  // others.
  f.stub(kStageGObj, [](rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[3] == 5 ? kMember : 0; });
  f.set_u16(kParams + 0x00, 1);
  f.set_u16(kParams + 0x02, 1);
  call(0x801F5A00, {kGObj});
  EXPECT_EQ(word(kGround + 0xC4), kMember);
  EXPECT_EQ(word(kGround + 0xC8), 0u);
  EXPECT_EQ(half(kGround + 0xD4), 1);
  // Drops the calls made by the on-init, so the counts below belong to the process step alone.
  f.clear_calls();
  call(0x801F5AF8, {kGObj});
  EXPECT_EQ(half(kGround + 0xD4), 0);
  const auto rates = f.calls_to(kRate);
  // One rate call is for the leader itself and one for its only member; the null members get none.
  // The timer had gone from 1 to 0 in this step.
  ASSERT_EQ(rates.size(), 2u);
  EXPECT_EQ(rates[1].arg(3), kMember);
  EXPECT_EQ(rates[1].farg(1), 1.0);
  // With the timer at 0 and the end flag set, the step marks all four high bits of +0xD6, though
  // just one member exists, and loads the timer again with 1, the value of both bounds.
  f.stub(kTreeFlag, [](rt::Cpu& c) { c.regs.gpr[3] = 1; });
  call(0x801F5AF8, {kGObj});
  EXPECT_EQ(byte(kGround + 0xD6) & 0xF0, 0xF0);
  EXPECT_EQ(half(kGround + 0xD4), 1);
}

TEST_F(OlvastraSmoke, AFighterFallingThroughTheWaterSplashes) {
  // The two stubs put the fighter at -6 now and at 1 in the frame before. The y coordinate is the
  // second word of the output, hence the + 4.
  f.stub(kGetPos, [](rt::Cpu& c) { rt::write32(c, c.regs.gpr[4] + 4, 0xC0C00000); });   // -6.0
  f.stub(kPrevPos, [](rt::Cpu& c) { rt::write32(c, c.regs.gpr[4] + 4, 0x3F800000); });  // 1.0
  // The generator's scale is reached through the pointer at +0x54, so its field +0x24 lies at kGen
  // + 0x124. With the fighter scale of 5, the 2.0 there becomes 2 * 5 / 10 = 1.0.
  f.set_u32(kGen + 0x54, kGen + 0x100);
  f.set_f32(kGen + 0x124, 2.0f);
  call(0x801F6708, {kGObj, kFighter, 0});
  EXPECT_EQ(r3(), 0u);
  EXPECT_EQ(f.calls_to(kEffectAt).at(0).arg(3), 30007u);
  EXPECT_EQ(word(kGen + 0x124), 0x3F800000u);  // 2 * 5 / 10
  EXPECT_EQ(f.calls_to(kSound).at(0).arg(3), 360000u);
}

}  // namespace
}  // namespace stage_olvastra_map_objects_smoke_test
}  // namespace korv::game::stage_olvastra_map_objects_smoke_test
