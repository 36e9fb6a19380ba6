// The race-track stage on the port fixture: every registered function
// reached once with plausible state, its main stores and calls.
#include <gtest/gtest.h>

#include <bit>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "game/testing/port_fixture.h"
#include "guest_branch.h"
#include "ppc/fp_bits.h"
#include "ppc/fp_single.h"
#include "rt/access.h"

namespace korv::game::stage_grellacross_smoke {
namespace {

using testing::PortFixture;

// The unit's functions.
constexpr u32 kEmpty = 0x801EFC68, kInit = 0x801EFC6C, kEnemyStart = 0x801EFCE0, kZero = 0x801EFD04;
constexpr u32 kCreate = 0x801EFD0C, kMainInit = 0x801EFDF8, kMainFrame = 0x801F0120, kSpinInit = 0x801F01B4;
constexpr u32 kSpinFrame = 0x801F0290, kPairedInit = 0x801F0410, kCarInit = 0x801F044C, kTimeline = 0x801F04B8;
constexpr u32 kEmptyFrameStep = 0x801F0948, kCrossing = 0x801F094C, kPlatform = 0x801F0D20;
constexpr u32 kStartState = 0x801F0F4C, kController = 0x801F106C, kTraffic = 0x801F1328, kFirstAdder = 0x801F173C;
constexpr u32 kHazardSound = 0x801F1A0C, kMover = 0x801F1A34, kDisplayRecord = 0x801F28A8;
constexpr u32 kLightColours = 0x801F290C, kEffect = 0x801F2AB0, kJoint4 = 0x801F2B58, kLineValue = 0x801F2BBC;
constexpr u32 kSurface = 0x801F2C10;

// Callees.
constexpr u32 kJointPosition = 0x8000B1CC, kNormalize = 0x8000D2EC, kVecAdd = 0x8000D46C, kVecSub = 0x8000D4C4;
constexpr u32 kVecDiff = 0x8000D4F8, kTangent = 0x8000E9F0, kMapCollFinish = 0x800115F4, kAtan2 = 0x80022C30;
constexpr u32 kAudio = 0x80024D78, kCameraPos = 0x80030788, kQuake = 0x80030E44, kLineFlags = 0x80054D68;
constexpr u32 kJointDyn = 0x80055E24, kJointIslands = 0x8005667C, kLineSetPos = 0x80056710;
constexpr u32 kJointPrev = 0x80057424, kJointAdd = 0x80057638, kJointOff = 0x80057BC0, kJointB10 = 0x800580AC;
constexpr u32 kJointCb1 = 0x800580C8, kStageScale = 0x801C0498, kModel = 0x801C13D0, kMapGObj = 0x801C2BA4;
constexpr u32 kInitMapColl = 0x801C2ED0, kUpdateMapColl = 0x801C2FE0, kCamTop = 0x801C3880;
constexpr u32 kMarkers = 0x801C39C0, kBlast = 0x801C3BB4, kAnimFrame = 0x801C3F20, kJointByIndex = 0x801C3FA4;
constexpr u32 kLightGObj = 0x801C498C, kYakumono = 0x801C49F8, kSound = 0x801C53EC, kSlotSound = 0x801C5440;
constexpr u32 kSlotVolume = 0x801C5630, kAngles = 0x801C5AEC, kDatFile = 0x801C6330, kAnime775C = 0x801C775C;
constexpr u32 kAnimeRate = 0x801C7A04, kAnime7FF8 = 0x801C7FF8, kAnime8138 = 0x801C8138;
constexpr u32 kMaterial94D8 = 0x801C94D8, kMaterialSet = 0x801C9604, kMaterialFlag = 0x801C96E8;
constexpr u32 kStageEffect = 0x801C96F8, kGenerator = 0x801C9808, kStopEffects = 0x801C98A0;
constexpr u32 kEnemyGenerator = 0x801CAE04, kSkelmoCar = 0x801CAFBC, kStageGObj = 0x801C14D0;
constexpr u32 kCamOffset = 0x80224BF8, kHazardShow = 0x802FD8C4, kHazardClear = 0x802FD65C;
constexpr u32 kCross = 0x80342E58, kOSReport = 0x803456A8, kLObjGetFlags = 0x8036539C, kLObjSetFlags = 0x803653B4;
constexpr u32 kLObjSetColor = 0x80366CA4, kLObjGetColor = 0x80366CB0, kDistAttn = 0x80366CD0;
constexpr u32 kReqAnimAll = 0x8036F8BC, kSetupGX = 0x8039069C, kSetupProc = 0x8038FD54;
constexpr u32 kMtxDirty = 0x803732E8, kSpline = 0x80378A94, kRandi = 0x80380580, kAssert = 0x80388220;
constexpr u32 kAppSrt = 0x803A4294, kRestartFlag = 0x8000B134;
constexpr u32 kStageAccessors[] = {0x80224A80, 0x80224A98, 0x80224A54, 0x80224A68,
                                   0x80224B68, 0x80224B80, 0x80224B50, 0x80224B38};

// Guest data.
constexpr u32 kParamPtr = 0x804D69D0, kState = 0x804D69D4, kCars = 0x8049F4B8, kOrder = 0x8049F440;
// The tests step through these tables by 8 bytes per car start, 12 per timeline entry and 20 per
// object's callbacks.
constexpr u32 kStartTable = 0x803E3B7C, kTimelineTable = 0x803E34E0, kCallbacks = 0x803E30C4;
constexpr u32 kPLinkHead = 0x804D782C, kStageFlags = 0x8049E754;

// Test records.
constexpr u32 kParam = 0x80700000, kGObj = 0x80701000, kGround = 0x80702000, kSpinGObj = 0x80703000;
constexpr u32 kSpinGround = 0x80704000, kCarGObj = 0x80705000, kCarGround = 0x80706000;
constexpr u32 kJoints = 0x80710000;  // 0x100 bytes apart
constexpr u32 kPoint = 0x80720000, kLinks = 0x80721000, kLights = 0x80722000;

f32 as_f32(u32 bits) { return std::bit_cast<f32>(bits); }
// A fake joint whose address tells its number, so a stored pointer shows which index was asked
// for: joint 9 is 0x80710900.
u32 joint_at(u32 n) { return kJoints + 0x100 * n; }
u32 car(u32 i) { return kCars + 44 * i; }

// The callees outside the unit are stubbed here, so a test runs the unit's own code and reads what
// it passed on. Tests replace single stubs when the code needs an answer, and stub functions of
// the unit itself when just the caller matters.
struct Ellacross : ::testing::Test {
  PortFixture f;
  rt::Cpu& cpu = f.cpu();

  Ellacross() {
    f.register_unit("vantor/gr/grellacross");
    for (const u32 c :
         {kJointPosition, kNormalize,    kVecAdd,       kVecSub,        kVecDiff,     kTangent,        kMapCollFinish,
          kAtan2,         kAudio,        kCameraPos,    kQuake,         kLineFlags,   kJointDyn,       kJointIslands,
          kLineSetPos,    kJointPrev,    kJointAdd,     kJointOff,      kJointB10,    kJointCb1,       kStageScale,
          kModel,         kMapGObj,      kInitMapColl,  kUpdateMapColl, kCamTop,      kMarkers,        kBlast,
          kAnimFrame,     kJointByIndex, kLightGObj,    kYakumono,      kSound,       kSlotSound,      kSlotVolume,
          kAngles,        kDatFile,      kAnime775C,    kAnimeRate,     kAnime7FF8,   kAnime8138,      kMaterial94D8,
          kMaterialSet,   kMaterialFlag, kStageEffect,  kGenerator,     kStopEffects, kEnemyGenerator, kSkelmoCar,
          kStageGObj,     kCamOffset,    kHazardShow,   kHazardClear,   kCross,       kOSReport,       kLObjGetFlags,
          kLObjSetFlags,  kLObjSetColor, kLObjGetColor, kDistAttn,      kReqAnimAll,  kSetupGX,        kSetupProc,
          kMtxDirty,      kSpline,       kRandi,        kAssert,        kAppSrt,      kRestartFlag})
      f.stub(c);
    for (const u32 c : kStageAccessors) f.stub(c);
    f.set_u32(kParamPtr, kParam);
    // An object holds its joint at 0x28 and its ground record at 0x2C. The ground record has the
    // object's number at 0x14: 30 for the main object, 29 for the spinning one and 2 for the cars.
    f.set_u32(kGObj + 0x28, joint_at(0));
    f.set_u32(kGObj + 0x2C, kGround);
    f.set_u32(kSpinGObj + 0x28, joint_at(1));
    f.set_u32(kSpinGObj + 0x2C, kSpinGround);
    f.set_u32(kCarGObj + 0x28, joint_at(2));
    f.set_u32(kCarGObj + 0x2C, kCarGround);
    f.set_u32(kGround + 0x14, 30);
    f.set_u32(kSpinGround + 0x14, 29);
    f.set_u32(kCarGround + 0x14, 2);
  }

  void plant(u32 fn, const std::vector<u32>& callees) { plant_calls(f, fn, callees); }
  u32 word(u32 a) { return rt::read32(cpu, a); }
  f32 single(u32 a) { return as_f32(rt::read32(cpu, a)); }
  // Replaces a stub with one that returns a fixed value in r3, the register PowerPC code returns
  // integers and pointers in.
  void answer(u32 addr, u32 r3) {
    f.stub(addr, [r3](rt::Cpu& c) { c.regs.gpr[3] = r3; });
  }
  // Flattens the call log to bare addresses so that a test can compare a whole sequence at once.
  std::vector<u32> targets() {
    std::vector<u32> out;
    for (const auto& c : f.calls()) out.push_back(c.target);
    return out;
  }
};

TEST_F(Ellacross, StageInitCreatesObjectsZeroAndThirtyAndTheHazardDisplay) {
  plant(kInit, {kYakumono, kCreate, kMarkers, kBlast, kDisplayRecord, kHazardShow, kHazardClear});
  plant(kCreate, {kStageGObj, kOSReport, kSetupGX, 0, kSetupProc});
  plant(kDisplayRecord, {kDatFile, kAssert});
  answer(kYakumono, kParam);
  // Object creation returns null, which leads the creator to its report. Init still goes on to ask
  // for object 30 and to start the hazard display.
  answer(kStageGObj, 0);
  // The display record is reached in steps: the word at 4 of the loaded data leads to kPoint +
  // 0x40, the word at 8 of that is 0x1000, and the display gets 0x1000 + 0x7B8.
  f.set_u32(kPoint + 4, kPoint + 0x40);
  f.set_u32(kPoint + 0x48, 0x1000);
  answer(kDatFile, kPoint);
  f.set_u8(kStageFlags, 0xFF);
  f.call(kInit);
  EXPECT_EQ(word(kParamPtr), kParam);
  // Two bits, 0x0C, are cleared and the other six must survive.
  EXPECT_EQ(rt::read8(cpu, kStageFlags), 0xF3);
  const auto made = f.calls_to(kStageGObj);
  ASSERT_EQ(made.size(), 2u);
  EXPECT_EQ(made[0].arg(3), 0u);
  EXPECT_EQ(made[1].arg(3), 30u);
  EXPECT_EQ(f.calls_to(kOSReport).at(1).arg(5), 292u);
  EXPECT_EQ(f.calls_to(kHazardShow).at(0).arg(3), 0x1000u + 0x7B8);
  EXPECT_EQ(f.calls_to(kHazardClear).size(), 1u);
}

TEST_F(Ellacross, CreatorCopiesTheEntryIntoTheObject) {
  plant(kCreate, {kStageGObj, kOSReport, kSetupGX, 0, kSetupProc});
  plant(kEmptyFrameStep - 4, {});
  answer(kStageGObj, kSpinGObj);
  // The callback entry for object 5, at 20 bytes per object. Its word at 0x0C must end up in the
  // ground record at 0x1C, and its word at 0x08 must become the frame procedure.
  const u32 entry = kCallbacks + 20 * 5;
  f.set_u32(entry + 0x0C, 0x801F040C);
  // PowerPC branches through a register ignore the low two bits of the target, so this address
  // with 2 added still enters kEmpty.
  f.set_u32(entry + 0x00, kEmpty | 2);
  f.set_u32(entry + 0x08, 0x801F0444);
  cpu.regs.gpr[3] = 5;
  f.call(kCreate);
  EXPECT_EQ(cpu.regs.gpr[3], kSpinGObj);
  EXPECT_EQ(word(kSpinGround + 0x1C), 0x801F040Cu);
  EXPECT_EQ(f.calls_to(kSetupGX).at(0).arg(5), 3u);
  EXPECT_EQ(f.calls_to(kSetupProc).at(0).arg(4), 0x801F0444u);
  EXPECT_EQ(f.calls_to(kSetupProc).at(0).arg(5), 4u);
}

TEST_F(Ellacross, MainObjectInitKeepsJointsBoundsAndTheLastPointLight) {
  plant(kMainInit, {kAnime8138,
                    kAnime775C,
                    kJointByIndex,
                    kOSReport,
                    kAssert,
                    kCamOffset,
                    kStageAccessors[0],
                    kStageAccessors[1],
                    kStageAccessors[2],
                    kStageAccessors[3],
                    kStageAccessors[4],
                    kStageAccessors[5],
                    kStageAccessors[6],
                    kStageAccessors[7],
                    kCreate,
                    kMover,
                    kMaterial94D8,
                    kJointB10,
                    kJointCb1,
                    kLightGObj,
                    kLObjSetFlags});
  // Answers with the joint for the index in r4, so the pointers checked below prove which joints
  // went into which ground fields.
  f.stub(kJointByIndex, [](rt::Cpu& c) { c.regs.gpr[3] = joint_at(c.regs.gpr[4]); });
  f.stub(kCreate, [](rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[3] == 29 ? kSpinGObj : kCarGObj; });
  f.stub(kMover);
  f.set_u32(joint_at(5) + 0x18, 0x80730000);
  f.set_u32(joint_at(9) + 0x18, 0x80731000);
  // The camera offset is written as x = 2 and y = 1 through the pointer in r3. With the stage
  // accessors answering 10, the stored bounds come out as 10 - 1 = 9 and 10 - 2 = 8.
  f.stub(kCamOffset, [](rt::Cpu& c) {
    rt::write32(c, c.regs.gpr[3], ppc::stfs_bits(2.0));
    rt::write32(c, c.regs.gpr[3] + 4, ppc::stfs_bits(1.0));
  });
  for (const u32 a : kStageAccessors) f.stub(a, [](rt::Cpu& c) { c.regs.fpr[1] = {10.0, 10.0}; });
  answer(kLightGObj, kLinks);
  // A list of three lights, with flags at 0x08 and the next pointer at 0x0C. Flags 2 and 6 share
  // the bit 2 and the middle light, with 1, lacks it. That fits the two flag calls expected below,
  // and the last match, at kLights + 0x40, is the one kept.
  f.set_u32(kLinks + 0x28, kLights);
  f.set_u16(kLights + 0x08, 2);
  f.set_u32(kLights + 0x0C, kLights + 0x20);
  f.set_u16(kLights + 0x28, 1);
  f.set_u32(kLights + 0x2C, kLights + 0x40);
  f.set_u16(kLights + 0x48, 6);
  cpu.regs.gpr[3] = kGObj;
  f.call(kMainInit);
  EXPECT_EQ(word(kGround + 0xDC), joint_at(5));
  EXPECT_EQ(word(kGround + 0xE0), joint_at(9));
  EXPECT_EQ(word(kGround + 0xFC + 16), joint_at(16));
  EXPECT_EQ(word(kGround + 0xD8), 0x3F6ECA58u);
  // The mask leaves 0x40 out of the check: 0x20 must be set, 0x80 and 0x10 must be clear.
  EXPECT_EQ(rt::read8(cpu, kGround + 0xD0) & 0xB0, 0x20);
  EXPECT_EQ(single(kGround + 0x114), 9.0f);  // top minus v.y
  EXPECT_EQ(single(kGround + 0x11C), 8.0f);  // left minus v.x
  EXPECT_EQ(word(kGround + 0xC8), kSpinGObj);
  EXPECT_EQ(word(kGround + 0xCC), kCarGObj);
  // The mover takes the car object in r3 and the main object in r4, and init calls it once before
  // the first frame.
  EXPECT_EQ(f.calls_to(kMover).at(0).arg(4), kGObj);
  EXPECT_EQ(f.calls_to(kMaterial94D8).size(), 6u);
  EXPECT_EQ(f.calls_to(kJointCb1).at(0).arg(5), kJoint4);
  EXPECT_EQ(word(kGround + 0x110), kLights + 0x40);
  EXPECT_EQ(f.calls_to(kLObjSetFlags).size(), 2u);
  EXPECT_TRUE(f.calls_to(kOSReport).empty());
}

TEST_F(Ellacross, MainFrameRunsTheStageWorkInOrder) {
  plant(kMainFrame,
        {kDistAttn, kTimeline, kEmptyFrameStep, kPlatform, kTraffic, kMover, kUpdateMapColl, kMapCollFinish});
  // The four large steps are stubbed so that just their order counts. kEmptyFrameStep is left to
  // run for real, so it does not show up in the list of targets.
  for (const u32 port : {kTimeline, kPlatform, kTraffic, kMover}) f.stub(port);
  f.set_u32(kGround + 0x110, kLights);
  f.set_u8(kGround + 0xD0, 0x80);
  f.set_u32(kGround + 0xCC, kCarGObj);
  cpu.regs.gpr[3] = kGObj;
  f.call(kMainFrame);
  EXPECT_EQ(targets(),
            (std::vector<u32>{kDistAttn, kTimeline, kPlatform, kTraffic, kMover, kUpdateMapColl, kMapCollFinish}));
  EXPECT_EQ(f.calls_to(kMover).at(0).arg(3), kCarGObj);
}

TEST_F(Ellacross, SpinObjectEasesItsFactorAndScalesTheJoint) {
  plant(kSpinInit, {kInitMapColl, kMaterial94D8, kAnime8138, kAnime775C, kAnime7FF8, kJointByIndex});
  answer(kJointByIndex, joint_at(6));
  cpu.regs.gpr[3] = kSpinGObj;
  f.call(kSpinInit);
  EXPECT_EQ(word(kSpinGround + 0xC8), joint_at(6));
  EXPECT_EQ(f.calls_to(kAnime7FF8).at(0).farg(2), 1.0);

  plant(kSpinFrame, {kAssert, kMtxDirty, kLightColours, kUpdateMapColl});
  f.stub(kLightColours);
  // The field at 0xCC holds the target and the one at 0xD0 the eased factor. One frame takes the
  // factor to 0.001 rather than straight to 1.0, and the joint's own value at 0x24 is multiplied
  // by it in place, from 2.0 to 0.002.
  f.set_f32(kSpinGround + 0xCC, 1.0f);
  f.set_f32(joint_at(6) + 0x24, 2.0f);
  cpu.regs.gpr[3] = kSpinGObj;
  f.call(kSpinFrame);
  EXPECT_EQ(single(kSpinGround + 0xD0), 0.001f);
  EXPECT_EQ(single(joint_at(6) + 0x24), 2.0f * 0.001f);
  EXPECT_EQ(f.calls_to(kMtxDirty).size(), 1u);
  EXPECT_EQ(f.calls_to(kLightColours).size(), 1u);
}

TEST_F(Ellacross, LightColoursAreSavedOverriddenAndRestored) {
  plant(kLightColours, {kMaterialFlag, kLObjGetFlags, kLObjSetColor, kLObjGetColor});
  // Builds the path the function walks: the fourth word of the link table leads to an object,
  // whose word at 0x28 leads to the light. The zero at 0x0C of the light ends the list.
  f.set_u32(kPLinkHead, kLinks);
  f.set_u32(kLinks + 12, kLinks + 0x100);
  f.set_u16(kLinks + 0x100, 12);
  f.set_u32(kLinks + 0x128, kLights);
  f.set_u32(kLights + 0x0C, 0);
  f.stub(kLObjGetFlags, [](rt::Cpu& c) { c.regs.gpr[3] = 4; });
  f.set_u32(kSpinGround + 0x6C, 0x11223344);
  // With the material flag at 0, the current colour is fetched into the ground record at 0xD4, the
  // override from 0x6C is set, and bit 0x80 of 0xC4 remembers that a colour is saved.
  answer(kMaterialFlag, 0);
  cpu.regs.gpr[3] = kSpinGObj;
  f.call(kLightColours);
  EXPECT_EQ(rt::read8(cpu, kSpinGround + 0xC4) & 0x80, 0x80);
  EXPECT_EQ(f.calls_to(kLObjGetColor).at(0).arg(4), kSpinGround + 0xD4);
  EXPECT_EQ(word(f.calls_to(kLObjSetColor).at(0).arg(4)), 0x11223344u);
  f.clear_calls();
  answer(kMaterialFlag, 1);
  // The stubbed getter wrote no colour, so the saved one is planted by hand. With the flag at 1 it
  // must be set back on the light and the remembering bit must go.
  f.set_u32(kSpinGround + 0xD4, 0x55667788);
  cpu.regs.gpr[3] = kSpinGObj;
  f.call(kLightColours);
  EXPECT_EQ(rt::read8(cpu, kSpinGround + 0xC4) & 0x80, 0);
  EXPECT_EQ(word(f.calls_to(kLObjSetColor).at(0).arg(4)), 0x55667788u);
}

TEST_F(Ellacross, CarObjectSetsUpTheCarsAndTheirStartState) {
  plant(kCarInit, {kSkelmoCar, kStartState});
  // kStartState is not stubbed, so the start table takes effect: 1.5 comes down a lap to 0.5, and
  // car 1 goes from -0.25 to 0.75.
  f.set_f32(kStartTable, 1.5f);
  f.set_f32(kStartTable + 4, 0.25f);
  f.set_f32(kStartTable + 8, -0.25f);
  f.set_u16(kCarGround + 0xC4, 9);
  cpu.regs.gpr[3] = kCarGObj;
  f.call(kCarInit);
  EXPECT_EQ(f.calls_to(kSkelmoCar).at(0).arg(5), 28u);
  EXPECT_EQ(single(car(0)), 0.5f);
  EXPECT_EQ(single(car(0) + 0x0C), 0.25f);
  EXPECT_EQ(single(car(1) + 4), 0.75f);
  EXPECT_EQ(word(kOrder + 4 * 29), 29u);
  EXPECT_EQ(rt::read16(cpu, kCarGround + 0xC4), 0);

  plant(kPairedInit, {kAnime8138});
  cpu.regs.gpr[3] = kCarGObj;
  f.call(kPairedInit);
  // The 2 is the object number the fixture put in the ground record at 0x14.
  EXPECT_EQ(f.calls_to(kAnime8138).back().arg(4), 2u);
}

TEST_F(Ellacross, TimelineRunsDueEntriesUntilAWait) {
  plant(kTimeline, {kAnimFrame, kJointByIndex, kRestartFlag, kJointAdd});
  // The animation stands at frame 100. The entries for frames 0, 50 and 100 are due, so an entry
  // whose frame equals the current one runs too. The fourth, at 101, stops the loop, and the index
  // kept at 0xC4 is 3, where the next call resumes.
  f.stub(kAnimFrame, [](rt::Cpu& c) { c.regs.fpr[1] = {100.0, 100.0}; });
  answer(kRestartFlag, 0);
  const u32 e = kTimelineTable;
  f.set_u32(e, 0);
  f.set_u16(e + 4, 7);
  f.set_u32(e + 12, 50);
  f.set_u16(e + 16, 9);
  f.set_f32(e + 20, 0.5f);
  f.set_u32(e + 24, 100);
  f.set_u16(e + 28, 1);
  f.set_u16(e + 30, 5);
  f.set_u32(e + 36, 101);
  cpu.regs.gpr[3] = kGObj;
  f.call(kTimeline);
  EXPECT_EQ(word(kState), 1u);
  EXPECT_EQ(rt::read8(cpu, kGround + 0xD0) & 0x80, 0x80);
  // The 0.5 of the second entry goes to both track parameters, and the 5 of the third goes to
  // 0xC6.
  EXPECT_EQ(single(kGround + 0xD4), 0.5f);
  EXPECT_EQ(single(kGround + 0xD8), 0.5f);
  EXPECT_EQ(rt::read16(cpu, kGround + 0xC6), 5);
  EXPECT_EQ(rt::read16(cpu, kGround + 0xC4), 3);
  EXPECT_EQ(f.calls_to(kJointAdd).at(0).arg(3), 4u);
}

TEST_F(Ellacross, PlatformLaysItsLinesBetweenTheCrossings) {
  plant(kPlatform, {kCrossing, kJointPrev, kAtan2, kLineSetPos, kVecDiff, kJointDyn, kJointIslands});
  // Stands in for the crossing search: the edge on joint 5 crosses at x = 10 with parameter 0.25,
  // the other at x = 0 with 0.75. The point goes through r5 and the parameter comes back in f1.
  f.stub(kCrossing, [](rt::Cpu& c) {
    const bool edge_b = c.regs.gpr[3] == joint_at(5);
    rt::write32(c, c.regs.gpr[5], ppc::stfs_bits(edge_b ? 10.0 : 0.0));
    c.regs.fpr[1].ps0 = edge_b ? 0.25 : 0.75;
  });
  // This stub really subtracts, r3 minus r4 into r5, because the platform's lines are placed from
  // the difference between the two crossings.
  f.stub(kVecDiff, [](rt::Cpu& c) {
    for (u32 k = 0; k < 12; k += 4)
      rt::write32(c, c.regs.gpr[5] + k,
                  ppc::stfs_bits(as_f32(rt::read32(c, c.regs.gpr[3] + k)) - as_f32(rt::read32(c, c.regs.gpr[4] + k))));
  });
  f.set_u32(kGround + 0xDC, joint_at(5));
  f.set_u32(kGround + 0xE0, joint_at(9));
  f.set_u8(kGround + 0xD0, 0x80);  // flat end pieces
  cpu.regs.gpr[3] = kGObj;
  f.call(kPlatform);
  EXPECT_EQ(single(kGround + 0xD4), 0.25f);
  EXPECT_EQ(single(kGround + 0xD8), 0.75f);
  EXPECT_EQ(single(kGround + 0xF0), 10.0f);
  const auto lines = f.calls_to(kLineSetPos);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0].arg(3), 49u);
  EXPECT_EQ(lines[0].farg(1), -5.0);
  EXPECT_EQ(lines[1].arg(3), 53u);
  EXPECT_EQ(lines[1].farg(3), 15.0);
  EXPECT_EQ(lines[2].arg(3), 51u);
  EXPECT_EQ(f32(lines[2].farg(1)), 3.5f);
  EXPECT_EQ(f.calls_to(kJointIslands).at(0).arg(3), 4u);
}

TEST_F(Ellacross, CrossingSearchStepsToThePlane) {
  plant(kCrossing, {kSpline, kVecSub, kVecAdd, kJointPosition});
  // The curve's z is t - 0.5, so it meets the plane at exactly t = 0.5. The joint stub below
  // copies the point unchanged, leaving that crossing where it is.
  f.stub(kSpline, [](rt::Cpu& c) { rt::write32(c, c.regs.gpr[3] + 8, ppc::stfs_bits(c.regs.fpr[1].ps0 - 0.5)); });
  f.stub(kJointPosition, [](rt::Cpu& c) {
    for (u32 k = 0; k < 12; k += 4) rt::write32(c, c.regs.gpr[5] + k, rt::read32(c, c.regs.gpr[4] + k));
  });
  cpu.regs.gpr[3] = joint_at(9);
  cpu.regs.gpr[4] = 0x80731000;
  cpu.regs.gpr[5] = kPoint;
  // The search starts 0.01 short of the crossing. It must return a parameter at or just past 0.5,
  // less than 0.0004 beyond it, with the point written to r5 no longer behind the plane.
  cpu.regs.fpr[1] = {f64(0.49f), f64(0.49f)};
  f.call(kCrossing);
  const f64 t = cpu.regs.fpr[1].ps0;
  EXPECT_GE(t, 0.5);
  EXPECT_LT(t, 0.5004);
  EXPECT_GE(single(kPoint + 8), 0.0f);
}

TEST_F(Ellacross, TrafficRanksTheCarsAndDrivesThem) {
  plant(kTraffic, {kController});
  plant(kController, {kRandi});
  // Top speeds of 1.0 keep the cap out of play, so one pass from rest leaves the speed at the
  // plain acceleration of 0.01.
  f.set_f32(kParam + 0x34, 1.0f);
  f.set_f32(kParam + 0x38, 1.0f);
  f.set_f32(kParam + 0x3C, 1.0f);
  f.set_f32(kParam + 0x40, 0.01f);
  for (u32 i = 0; i < 30; ++i) f.set_u32(kOrder + 4 * i, i);
  // Index 40 lies past the thirty cars but still inside memory the test can write. Its progress of
  // 10 beats car 5's 3, so car 5 climbs to entry 0 and stops there, and the word before the order
  // keeps its 40.
  f.set_u32(kOrder - 4, 40);  // read as a car index by the sort
  f.set_f32(car(40), 10.0f);
  f.set_f32(car(5), 3.0f);
  f.call(kTraffic);
  EXPECT_EQ(word(kOrder), 5u);
  EXPECT_EQ(word(kOrder - 4), 40u);
  EXPECT_EQ(rt::read16(cpu, car(5) + 0x20), 0x10);
  EXPECT_EQ(single(car(5) + 8), 0.01f);
  // The cars share one track parameter, which counts as a lap apart, so none is blocked and no
  // reaction is drawn.
  EXPECT_TRUE(f.calls_to(kRandi).empty());
}

TEST_F(Ellacross, CarMoverPlacesTurnsAndWrecksTheCars) {
  // Every call site in the mover's order: its blocks are known by them.
  const u32 unref = 0x8037115C, add_child = 0x803717A8, randf = 0x80380528, item_remove = 0x801C8CDC;
  const u32 item_make = 0x801C8CFC, item_values = 0x801C8DE0, item_hand = 0x801C8E08;
  // The order of this list matters, since it must follow the mover's call sites one for one. A
  // call added to or moved in the mover needs the same change here.
  std::vector<u32> sites = {kStageScale, kCameraPos};
  for (const u32 point : {kSpline, kSpline})
    sites.insert(sites.end(), {point, point, point, kVecSub, kVecAdd, kJointPosition});
  sites.insert(sites.end(), {kVecDiff, kNormalize});
  for (u32 edge = 0; edge < 2; ++edge)
    sites.insert(sites.end(),
                 {kTangent, kTangent, kTangent, kVecSub, kVecAdd, kJointPosition, kJointPosition, kVecSub, kNormalize});
  sites.insert(sites.end(),
               {kVecAdd, kNormalize, kCross, kNormalize, kCross, kNormalize, kAssert, kMtxDirty, kAssert, kAngles});
  // Three rounds, one per axis, hold one kMtxDirty site apiece. With the site before them, a car
  // that is not wrecked dirties its matrix four times.
  for (u32 axis = 0; axis < 3; ++axis) sites.insert(sites.end(), {kAssert, kAssert, kMtxDirty, kAssert});
  sites.insert(sites.end(), {kStageEffect, kRandi,    kSlotSound,  kSlotSound, kSlotSound,  kSlotVolume,  kStopEffects,
                             kStageEffect, unref,     kModel,      add_child,  randf,       kAssert,      kMtxDirty,
                             kAssert,      kAssert,   kMtxDirty,   kAssert,    item_remove, kEffect,      kQuake,
                             kRandi,       kSound,    kSound,      kSound,     kRandi,      kSound,       kSound,
                             kSound,       item_make, item_values, item_hand,  item_remove, kStopEffects, kEffect});
  plant(kMover, sites);
  // These seven callees are not in the fixture's list, so they are stubbed here, with the
  // addresses of the named constants above written out.
  for (const u32 c : {0x8037115Cu, 0x803717A8u, 0x80380528u, 0x801C8CDCu, 0x801C8CFCu, 0x801C8DE0u, 0x801C8E08u})
    f.stub(c);
  f.set_f32(0x804DB404, 1.0f);  // one lap
  f.set_f32(kParam + 0x2C, 50.0f);
  f.set_f32(kParam + 0x30, 100.0f);
  const u32 root = joint_at(2), first = 0x80740000;
  // The root's first child hangs at 0x10 and siblings are chained through 0x08. Thirty children
  // give one joint per car, and the last one ends the chain with 0.
  f.set_u32(root + 0x10, first);
  for (u32 i = 0; i < 30; ++i) f.set_u32(first + 0x100 * i + 0x08, i == 29 ? 0 : first + 0x100 * (i + 1));
  f.set_u32(kGround + 0xDC, joint_at(5));
  f.set_u32(kGround + 0xE0, joint_at(9));
  f.set_f32(car(0) + 8, 0.25f);
  // Car 3 has taken 200 against limits of 50 and 100, so this frame must wreck it: state bit 0x80
  // goes on, the pointer at 0x24 is cleared and the count at 0xC4 falls from 3 to 2.
  f.set_f32(car(3) + 0x10, 200.0f);
  f.set_u32(car(3) + 0x24, 0x80750000);
  f.set_u16(kCarGround + 0xC4, 3);
  answer(kModel, 0);
  answer(kGenerator, 0);
  cpu.regs.gpr[3] = kCarGObj;
  cpu.regs.gpr[4] = kGObj;
  f.call(kMover);
  // One frame adds the speed of 0.25 to both the track parameter and the progress. The parameter
  // stays under the lap length of 1.0, so nothing is taken off and the two agree.
  EXPECT_EQ(single(car(0) + 4), 0.25f);
  EXPECT_EQ(single(car(0)), 0.25f);
  EXPECT_EQ(f.calls_to(kAngles).size(), 30u);
  // Thirty cars at four calls apiece. A wreck part that dirtied a matrix as well would push the
  // number above 120.
  EXPECT_EQ(f.calls_to(kMtxDirty).size(), 120u);
  EXPECT_EQ(rt::read8(cpu, car(3) + 0x22) & 0x80, 0x80);
  EXPECT_EQ(word(car(3) + 0x24), 0u);
  EXPECT_EQ(f.calls_to(kStageEffect).at(0).arg(3), 227u);
  EXPECT_EQ(rt::read16(cpu, kCarGround + 0xC4), 2);
  EXPECT_EQ(f.calls_to(kGenerator).at(0).arg(3), 281u);  // the wreck's fire
  // The stack pointer must be back at its start, which shows that the mover released the frame it
  // opened.
  EXPECT_EQ(cpu.regs.gpr[1], testing::kStackTop);
}

TEST_F(Ellacross, EffectStarterScalesTheGeneratorsTransform) {
  const u32 gen = kPoint, xf = kPoint + 0x100;
  answer(kGenerator, gen);
  answer(kAppSrt, xf);
  // The scale comes back in f1. The value put in r3 is a marker: the effect starter sets no result
  // of its own after this call, so the marker must still be in r3 at the end.
  f.stub(kStageScale, [](rt::Cpu& c) {
    c.regs.fpr[1] = {2.0, 2.0};
    c.regs.gpr[3] = 0x80600000;
  });
  f.set_u16(gen + 0x16, 0x0600);
  cpu.regs.gpr[3] = 1999;
  cpu.regs.gpr[4] = joint_at(7);
  f.call(kEffect);
  EXPECT_EQ(f.calls_to(kGenerator).at(0).arg(4), 1u);
  // The joint arrives in r4 and is passed on in r5, because r4 of the generator call carries a 1.
  EXPECT_EQ(f.calls_to(kGenerator).at(0).arg(5), joint_at(7));
  EXPECT_EQ(single(xf + 0x24), 2.0f);
  EXPECT_EQ(single(xf + 0x2C), 2.0f);
  EXPECT_EQ(rt::read16(cpu, gen + 0x16), 0x0800);
  // The transform points back to its generator, and its scale fields at 0x24 and 0x2C take the
  // stage scale of 2.0.
  EXPECT_EQ(word(xf + 4), gen);
  EXPECT_EQ(cpu.regs.gpr[3], 0x80600000u);
}

TEST_F(Ellacross, LineValuesActOnlyWhileTheStateIsOne) {
  f.set_u32(kParam + 8, 0xA1);
  f.set_u32(kParam + 12, 0xB2);
  // The two end lines, 49 and 53, give the first parameter, and the lines between them the second.
  // 48 and 54 sit just outside the range and give 0.
  const std::pair<u32, u32> cases[] = {{49, 0xA1}, {53, 0xA1}, {50, 0xB2}, {52, 0xB2}, {48, 0}, {54, 0}};
  f.set_u32(kState, 1);
  for (const auto& [line, value] : cases) {
    cpu.regs.gpr[3] = line;
    f.call(kLineValue);
    EXPECT_EQ(cpu.regs.gpr[3], value) << line;
  }
  f.set_u32(kState, 0);
  cpu.regs.gpr[3] = 49;
  f.call(kLineValue);
  EXPECT_EQ(cpu.regs.gpr[3], 0u);
}

TEST_F(Ellacross, JointFourMarksAnObjectOfLinkNine) {
  const u32 coll = kPoint;
  f.set_u32(coll, kLinks);
  // The byte at 2 of the object is its link, 9 here. The upper bits of the byte at 0x34 of the
  // collision record must survive: 0x18 becomes 0x19.
  f.set_u8(kLinks + 2, 9);
  f.set_u8(coll + 0x34, 3 << 3);
  f.set_u32(kState, 1);
  cpu.regs.gpr[5] = coll;
  cpu.regs.gpr[7] = 2;
  f.call(kJoint4);
  EXPECT_EQ(rt::read8(cpu, coll + 0x34), (3 << 3) | 1);
}

TEST_F(Ellacross, SurfaceTestAnswersAboveTheLine) {
  plant(kSurface, {kMapGObj});
  answer(kMapGObj, kGObj);
  f.set_u32(kGround + 0x104, joint_at(14));
  f.set_f32(kGround + 0xF0, 10.0f);
  f.set_f32(kGround + 0xF4, 10.0f);
  const struct {
    f32 x, y;
    u32 joint, answer;
  } cases[] = {{5, 5, joint_at(14), 1}, {5, 1, joint_at(14), 0}, {11, 50, joint_at(14), 0}, {5, 1, 0x1234, 1}};
  // On joint 14, at x = 5, a point at height 5 is accepted and one at height 1 is not. Past the
  // edge at x = 10 even height 50 fails. A different joint skips the test and answers 1.
  for (const auto& c : cases) {
    f.set_f32(kPoint, c.x);
    f.set_f32(kPoint + 4, c.y);
    cpu.regs.gpr[3] = kPoint;
    cpu.regs.gpr[5] = c.joint;
    f.call(kSurface);
    EXPECT_EQ(cpu.regs.gpr[3], c.answer) << c.x << "," << c.y;
  }
}

TEST_F(Ellacross, SmallEntries) {
  plant(kHazardSound, {kSound});
  f.call(kHazardSound);
  EXPECT_EQ(f.calls_to(kSound).at(0).arg(3), 380000u);
  f.set_f32(car(3) + 0x10, 0.5f);
  cpu.regs.fpr[1] = {1.5, 1.5};
  // There is one adder function per car and each is 24 bytes long, so the adder for car 3 starts
  // 72 bytes after the first. It adds f1 to the field at 0x10: 0.5 + 1.5 = 2.0.
  f.call(kFirstAdder + 24 * 3);
  EXPECT_EQ(single(car(3) + 0x10), 2.0f);
  // Adding 0.0 still stores the sum, so a stored -0.0 comes back as +0.0; a
  // NaN argument goes in quieted.
  for (const u32 j : {0u, 29u}) {
    f.set_u32(car(j) + 0x10, 0x80000000);
    cpu.regs.fpr[1] = {0.0, 0.0};
    EXPECT_EQ(testing::store_texts(f.call(kFirstAdder + 24 * j)),
              std::vector<std::string>{fmt::format("{:08X}: 00000000", car(j) + 0x10)});
    // A signalling NaN in double form. Quieting sets its top fraction bit, giving
    // 0x7FFC000020000000, and keeping the upper 23 fraction bits for the single gives 0x7FE00001.
    cpu.regs.fpr[1] = {std::bit_cast<f64>(0x7FF4000020000000ull), 0.0};
    f.call(kFirstAdder + 24 * j);
    EXPECT_EQ(rt::read32(cpu, car(j) + 0x10), 0x7FE00001u);
  }
  // A non-zero r3 going in proves that the function writes its 0 rather than leaving the register
  // alone.
  cpu.regs.gpr[3] = 5;
  f.call(kZero);
  EXPECT_EQ(cpu.regs.gpr[3], 0u);
  f.call(kEmpty);
  plant(kEnemyStart, {kEnemyGenerator});
  f.call(kEnemyStart);
  EXPECT_EQ(f.calls_to(kEnemyGenerator).at(0).arg(3), 0u);
}

}  // namespace
}  // namespace korv::game::stage_grellacross_smoke
