// The Selvune stage on the port fixture: its set-up and trivial entries, the
// main object and reflection layer, a side platform through its states, and
// the reflection camera with its texture search, each reached once.
#include <gtest/gtest.h>

#include <vector>

#include "game/testing/port_fixture.h"
#include "guest_branch.h"
#include "rt/access.h"

namespace korv::game::stage_grselvune_smoke {
namespace {

// Some of these entries play two parts. kCamera, kFindTexture, kPoints and kSpawn are stubbed
// while kMainInit is tested and are run for real in tests of their own.
constexpr u32 kSetUp = 0x801CBB88, kOnLoad = 0x801CBC0C, kOnStart = 0x801CBCBC, kCreate = 0x801CBCE8;
constexpr u32 kEntryA = 0x801CBDD4, kEntryB = 0x801CBE10, kMainInit = 0x801CBE64, kMainProc = 0x801CC0D4;
constexpr u32 kPlatformInit = 0x801CC33C, kPlatformProc = 0x801CC358, kEntryE = 0x801CCA14, kLayerInit = 0x801CCA64;
constexpr u32 kPoints = 0x801CCB18, kPointsDraw = 0x801CCB90, kSpawn = 0x801CCBDC, kCamera = 0x801CCD98;
constexpr u32 kCameraDraw = 0x801CCEA0, kFindTexture = 0x801CD090, kMainDraw = 0x801CD220, kShadow = 0x801CD280;
constexpr u32 kPreload = 0x801CD2D4;

// Callees that the tests stub. Their recorded calls are looked up by these addresses, so a wrong
// value here makes an expectation look at the wrong function.
constexpr u32 kJointPosition = 0x8000B1CC, kMemzero = 0x8000C160, kEffects = 0x800115F4, kImageSetup = 0x800121FC;
constexpr u32 kImageCopy = 0x800122C8, kCObjFromDesc = 0x80013B14, kPreloadFile = 0x80017740;
constexpr u32 kCamSwitch = 0x8002A4AC, kMatchCamera = 0x80030A50, kCamMode = 0x80031074, kCamLights = 0x800310A0;
constexpr u32 kCollJoint = 0x80055E9C, kDrawBack = 0x80081118, kDrawReflect = 0x80081140;
constexpr u32 kScale = 0x801C0498, kModel = 0x801C1A20, kGetStageGObj = 0x801C14D0, kInitColl = 0x801C2ED0;
constexpr u32 kLimits = 0x801C39C0, kBlast = 0x801C3BB4, kJointOf = 0x801C3FA4, kYakumono = 0x801C49F8;
constexpr u32 kDisplay = 0x801C5DB0, kArchive = 0x801C6324, kDatFile = 0x801C6330, kAnimReq = 0x801C7FF8;
constexpr u32 kAnim = 0x801C8138, kAnimFrame = 0x801C8780, kEffect = 0x801C96F8, kEnemies = 0x801CAE04;
constexpr u32 kTexSize = 0x8033E78C, kMtxCopy = 0x803421D0, kMtxConcat = 0x80342204, kPerspective = 0x80342954;
constexpr u32 kReport = 0x803456A8, kPointSize = 0x80361C60, kForeachAnim = 0x80364C08;
constexpr u32 kLightsOff = 0x80366654, kErase = 0x803676F8, kSetCurrent = 0x80368458, kEndCurrent = 0x80368608;
constexpr u32 kGetInterest = 0x803686AC, kSetInterest = 0x80368718, kGetEye = 0x80368784, kSetEye = 0x803687F0;
constexpr u32 kViewMtx = 0x80369688, kGetFov = 0x80369BC8, kSetFov = 0x80369BEC, kGetAspect = 0x80369C0C;
constexpr u32 kSetAspect = 0x80369C30, kGetNear = 0x80369F88, kSetNear = 0x80369FA0, kGetFar = 0x80369FB0;
constexpr u32 kSetFar = 0x80369FC8, kRemoveAnim = 0x8036F6B4, kGetFlags = 0x80371CE8, kHide = 0x80371D9C;
constexpr u32 kShow = 0x80371F9C, kEraseColor = 0x80374A88, kFog = 0x8037D970, kAlloc = 0x8037F1E4;
constexpr u32 kPublic = 0x80380358, kRandf = 0x80380528, kRandi = 0x80380580, kAssert = 0x80388220;
constexpr u32 kSetupProc = 0x8038FD54, kCreateGObj = 0x803901F0, kGxLink = 0x8039069C, kGxLinkSorted = 0x803907C8;
constexpr u32 kGxUnlink = 0x8039084C, kAttach = 0x80390A70, kUserData = 0x80390B68, kRenderLinks = 0x80390ED0;

// kCallbacks is a table with 20 bytes per entry, kParamGlobal holds a pointer to the parameter
// block, and kStageBits is a single byte that is changed bit by bit.
constexpr u32 kCallbacks = 0x803E0D74, kParamGlobal = 0x804D6968, kStageBits = 0x8049E6C8 + 0x8C;
constexpr u32 kParams = 0x80600000, kGObj = 0x80601000, kGround = 0x80602000, kJoint = 0x80603000;
constexpr u32 kOther = 0x80604000, kOtherGround = 0x80605000, kJoints = 0x80606000;

// Turns a joint index into its own address, 0x100 apart, so an expectation can tell which index
// was asked for: index 6 becomes 0x80606600.
u32 joint_at(u32 n) { return kJoints + 0x100 * n; }

// Gives the same r3 on each call until the address is stubbed again. The value is captured by copy
// because the stub outlives this function.
void answer(testing::PortFixture& f, u32 addr, u32 value) {
  f.stub(addr, [value](rt::Cpu& cpu) { cpu.regs.gpr[3] = value; });
}
// Fills both halves of f1, as a single-precision result does on this processor.
void answer_float(testing::PortFixture& f, u32 addr, f64 value) {
  f.stub(addr, [value](rt::Cpu& cpu) { cpu.regs.fpr[1] = {value, value}; });
}

struct SelvuneSmoke : ::testing::Test {
  // Must stay declared above cpu, since members are initialised in declaration order and cpu is
  // bound through f.
  testing::PortFixture f;
  rt::Cpu& cpu = f.cpu();
  SelvuneSmoke() {
    f.register_unit("vantor/gr/grselvune");
    // The code reads its parameters through this pointer, so tests change behaviour by writing to
    // kParams. The set-up test expects the pointer itself to be replaced.
    f.set_u32(kParamGlobal, kParams);
    f.set_u32(kGObj + 0x28, kJoint);
    f.set_u32(kGObj + 0x2C, kGround);
    // A value with the high bit set, which the small inits must hand to kAnim unaltered as its
    // second argument.
    f.set_u32(kGround + 0x14, 0x8000000B);
    f.set_u32(kOther + 0x2C, kOtherGround);
  }
  // Sets r3 alone. Tests that need r4, r5 or f1 must load them beforehand.
  void call_with(u32 fn, u32 r3) {
    cpu.regs.gpr[3] = r3;
    f.call(fn);
  }
  f32 f32_at(u32 addr) { return std::bit_cast<f32>(rt::read32(cpu, addr)); }
};

TEST_F(SelvuneSmoke, TrivialEntriesAndSmallOnInits) {
  for (const u32 zero :
       {0x801CBCE0u, 0x801CBE00u, 0x801CBE54u, 0x801CC0CCu, 0x801CC350u, 0x801CCA54u, 0x801CCB08u, 0x801CD278u}) {
    // A nonzero start value shows that the entry itself wrote the zero.
    cpu.regs.gpr[3] = 0x1234;
    EXPECT_TRUE(f.call(zero).empty());
    EXPECT_EQ(cpu.regs.gpr[3], 0u) << std::hex << zero;
  }
  for (const u32 empty : {0x801CBB84u, 0x801CBE08u, 0x801CBE0Cu, 0x801CBE5Cu, 0x801CBE60u, 0x801CC338u, 0x801CCA10u,
                          0x801CCA5Cu, 0x801CCA60u, 0x801CCB10u, 0x801CCB14u})
    EXPECT_TRUE(f.call(empty).empty()) << std::hex << empty;

  stub_and_plant(f, kOnStart, {kEnemies});
  f.call(kOnStart);
  EXPECT_EQ(f.calls_to(kEnemies).at(0).arg(3), 0u);

  stub_and_plant(f, kEntryA, {kAnim});
  stub_and_plant(f, kEntryB, {kAnim});
  stub_and_plant(f, kEntryE, {kAnim});
  // 0x5F is 010 11111 in binary and 0x3F is 001 11111: the upper three bits change from 2 to 1 and
  // the lower five must survive.
  f.set_u8(kGround + 0x11, 0x5F);
  call_with(kEntryB, kGObj);
  EXPECT_EQ(rt::read8(cpu, kGround + 0x11), 0x3F);
  // Nonzero values make the clearing of both words visible.
  f.set_u32(kGround + 0x08, 7);
  f.set_u32(kGround + 0x0C, 8);
  call_with(kEntryE, kGObj);
  EXPECT_EQ(rt::read32(cpu, kGround + 0x08), 0u);
  EXPECT_EQ(rt::read32(cpu, kGround + 0x0C), 0u);
  call_with(kEntryA, kGObj);
  for (const auto& c : f.calls_to(kAnim)) {
    EXPECT_EQ(c.arg(3), kGObj);
    EXPECT_EQ(c.arg(4), 0x8000000Bu);
    EXPECT_EQ(c.arg(5), 0u);
  }
  f.set_u32(kGround + 0x08, 7);
  call_with(kPlatformInit, kGObj);
  EXPECT_EQ(rt::read32(cpu, kGround + 0x08), 0u);
}

TEST_F(SelvuneSmoke, SetUpCreatesZeroOneThreeAndStartsThirdsAnimation) {
  stub_and_plant_copies(f, kSetUp, {{kYakumono, 1}, {kCreate, 3}, {kAnimFrame, 1}, {kLimits, 1}, {kBlast, 1}});
  // The order matters: the line above stubs kCreate, and registering the unit afterwards puts the
  // port back in its place.
  f.register_unit("vantor/gr/grselvune");  // the creation runs as its port
  // Since kCreate now runs, its own callees need planting and answers too.
  plant_calls(f, kCreate, {kGetStageGObj, kReport, kGxLink, 0, kSetupProc});
  for (const u32 callee : {kReport, kGxLink, kSetupProc}) f.stub(callee);
  answer(f, kYakumono, kParams + 0x80);
  // Index 1 gets null, which drives the failure path. Indices 0 and 3 get 0x80601000 and
  // 0x80601300.
  f.stub(kGetStageGObj, [](rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[3] == 1 ? 0 : kGObj + 0x100 * c.regs.gpr[3]; });
  // Records lie 0x400 apart, so index 3 has its record at kGround + 0xC00, where the callback is
  // checked below.
  for (const u32 i : {0u, 3u}) f.set_u32(kGObj + 0x100 * i + 0x2C, kGround + 0x400 * i);
  // Entry 3 starts 60 bytes into the table. Its +0x0C word must end up at +0x1C of the record, and
  // its +0x08 word is a process, for which one kSetupProc call is expected.
  f.set_u32(kCallbacks + 20 * 3 + 0x0C, 0x801CBE60);
  f.set_u32(kCallbacks + 20 * 3 + 0x08, 0x801CBE5C);
  // 0xA9 is 1010 1001 and the expected 0xA5 is 1010 0101: bit 0x08 is cleared, bit 0x04 is set and
  // the other six are kept.
  f.set_u8(kStageBits, 0xA9);
  f.call(kSetUp);
  EXPECT_EQ(rt::read32(cpu, kParamGlobal), kParams + 0x80);
  EXPECT_EQ(rt::read8(cpu, kStageBits), 0xA5);
  std::vector<u32> indices;
  for (const auto& c : f.calls_to(kGetStageGObj)) indices.push_back(c.arg(3));
  // Index 2 is not created, and the null for index 1 does not stop index 3 from following.
  EXPECT_EQ(indices, (std::vector<u32>{0, 1, 3}));
  ASSERT_EQ(f.calls_to(kReport).size(), 1u);
  EXPECT_EQ(f.calls_to(kReport)[0].arg(5), 241u);
  // The report names the index that failed, here 1.
  EXPECT_EQ(f.calls_to(kReport)[0].arg(6), 1u);
  EXPECT_EQ(rt::read32(cpu, kGround + 0xC00 + 0x1C), 0x801CBE60u);
  ASSERT_EQ(f.calls_to(kSetupProc).size(), 1u);
  EXPECT_EQ(f.calls_to(kSetupProc)[0].arg(5), 4u);
  const auto anim = f.calls_to(kAnimFrame).at(0);
  // The animation goes to the object returned for index 3, so set-up has to keep the result of
  // that creation.
  EXPECT_EQ(anim.arg(3), kGObj + 0x300);
  EXPECT_EQ(anim.arg(4), 3u);
  EXPECT_EQ(anim.farg(1), 0.0);
  EXPECT_EQ(anim.farg(2), 1.0);
  // The kBlast call must come last, after the creations and the animation.
  EXPECT_EQ(f.calls().back().target, kBlast);
}

TEST_F(SelvuneSmoke, OnLoadFlagsTheFirstStageObjectOnly) {
  constexpr u32 kHeads = 0x80607000, kFirst = 0x80607100, kStage = 0x80607200, kLater = 0x80607300;
  stub_and_plant(f, kOnLoad, {kForeachAnim});
  // The global leads to a table of list heads, and the list used here hangs from its word at +12.
  // Entries carry a halfword id at +0 and the next pointer at +8.
  f.set_u32(0x804D782C, kHeads);
  f.set_u32(kHeads + 12, kFirst);
  f.set_u16(kFirst, 5);
  f.set_u32(kFirst + 8, kStage);
  f.set_u16(kStage, 12);
  f.set_u32(kStage + 0x28, kJoint);
  // A second object with the same id 12 but another joint. If the search ran on past the first
  // match, kJoint + 0x200 would turn up in the recorded call.
  f.set_u32(kStage + 8, kLater);
  f.set_u16(kLater, 12);
  f.set_u32(kLater + 0x28, kJoint + 0x200);
  // In the PowerPC calling convention a variadic call uses CR bit 6 to announce float arguments.
  // Starting with the bits set proves that the code clears it, which float_args checks below.
  cpu.regs.cr = 0xFFFFFFFF;
  f.call(kOnLoad);
  ASSERT_EQ(f.calls_to(kForeachAnim).size(), 1u);
  const auto c = f.calls_to(kForeachAnim)[0];
  // The last two registers are compared with themselves, so their contents are left open.
  EXPECT_EQ(c.r, (std::array<u32, 8>{kJoint, 7, 0xFFFF, 0x8036401C, 3, 0x20000000, c.r[6], c.r[7]}));
  EXPECT_FALSE(c.float_args());
}

TEST_F(SelvuneSmoke, MainOnInitBuildsTheStage) {
  constexpr u32 kCam = 0x80608000, kCamRecord = 0x80608100, kTex = 0x80608200, kLayer = 0x80608300;
  constexpr u32 kLayerGround = 0x80608400, kPlatformGObj = 0x80608500, kPlatformGround = 0x80608600;
  // The number beside a callee is how many call sites are planted, not how often it should run:
  // kReport has one here and is expected to stay uncalled.
  stub_and_plant_copies(f, kMainInit,
                        {{kInitColl, 1},
                         {kAnim, 1},
                         {kJointOf, 4},
                         {kCamera, 1},
                         {kFindTexture, 1},
                         {kReport, 1},
                         {kPoints, 1},
                         {kEffect, 2},
                         {kScale, 3},
                         {kCreate, 1},
                         {kJointPosition, 2},
                         {kSpawn, 2}});
  // Answers by index, so the stored joints reveal which numbers were requested.
  f.stub(kJointOf, [](rt::Cpu& c) { c.regs.gpr[3] = joint_at(c.regs.gpr[4]); });
  answer(f, kCamera, kCam);
  answer(f, kFindTexture, kTex);
  answer(f, kCreate, kLayer);
  answer(f, kSpawn, kPlatformGObj);
  answer_float(f, kScale, 2.0);
  // The image is reached from the camera object through its record at +0x2C and the word at +0x30.
  // It must arrive at kFindTexture as the second argument.
  f.set_u32(kCam + 0x2C, kCamRecord);
  f.set_u32(kCamRecord + 0x30, 0x80609000);
  f.set_u32(kLayer + 0x2C, kLayerGround);
  f.set_u32(kPlatformGObj + 0x2C, kPlatformGround);
  // Starts with the bits set, so the expected 0xFFFFFF03 shows that bits 2 to 7 are cleared and
  // the rest are left alone.
  f.set_u32(kTex + 0x4C, 0xFFFFFFFF);
  // The parameters at +0x00 and +0x08 are the heights of the two spawns; the one at +0x0C goes to
  // +0xDC of the platform record.
  f.set_f32(kParams + 0x00, 3.5f);
  f.set_f32(kParams + 0x08, -1.5f);
  f.set_f32(kParams + 0x0C, 7.25f);
  call_with(kMainInit, kGObj);
  EXPECT_EQ(f.calls_to(kInitColl).at(0).arg(3), kJoint);
  EXPECT_EQ(f.calls_to(kFindTexture).at(0).arg(4), 0x80609000u);
  EXPECT_EQ(rt::read32(cpu, kTex + 0x4C), 0xFFFFFF03u);
  // These fields feed the later callbacks: kMainDraw reads +0xC4 and +0xC8, while kMainProc reads
  // the layer at +0xCC and the anchors at +0xD0 and +0xD4.
  EXPECT_EQ(rt::read32(cpu, kGround + 0xC4), kTex);
  EXPECT_EQ(rt::read32(cpu, kGround + 0xC8), kCam);
  EXPECT_EQ(rt::read32(cpu, kGround + 0xCC), kLayer);
  EXPECT_EQ(rt::read32(cpu, kGround + 0xD0), joint_at(1));
  EXPECT_EQ(rt::read32(cpu, kGround + 0xD4), joint_at(2));
  EXPECT_EQ(rt::read32(cpu, kGObj + 0x1C), kMainDraw);
  EXPECT_EQ(rt::read32(cpu, kLayerGround + 0x18), kCam);
  EXPECT_TRUE(f.calls_to(kReport).empty());
  const auto effects = f.calls_to(kEffect);
  ASSERT_EQ(effects.size(), 2u);
  EXPECT_EQ(effects[1].arg(3), 30006u);
  // The position is passed by pointer and read after the init has returned, so the values are what
  // the buffer last held.
  const u32 raised = effects[1].arg(5);
  EXPECT_EQ(f32_at(raised + 4), 2.0f);
  EXPECT_EQ(f32_at(raised + 8), -54.0f);
  const auto spawns = f.calls_to(kSpawn);
  ASSERT_EQ(spawns.size(), 2u);
  EXPECT_EQ(spawns[0].arg(4), 0u);
  // The spawn gets the same joint that was stored as an anchor, so the platform and the main
  // process work on one joint: joint 1 for side 0, joint 2 for side 1.
  EXPECT_EQ(spawns[0].arg(5), joint_at(1));
  EXPECT_EQ(spawns[0].farg(1), 3.5);
  EXPECT_EQ(spawns[1].arg(4), 1u);
  EXPECT_EQ(spawns[1].arg(5), joint_at(2));
  EXPECT_EQ(spawns[1].farg(1), -1.5);
  EXPECT_EQ(f.calls_to(kJointPosition).at(1).arg(3), joint_at(6));
  // Both spawns return the same object, so writes for either side land in this one record.
  EXPECT_EQ(f32_at(kPlatformGround + 0xDC), 7.25f);
  // Masked, so that the other bits of the byte do not matter.
  EXPECT_EQ(rt::read8(cpu, kPlatformGround + 0x10) & 0x10, 0x10);
  EXPECT_EQ(rt::read8(cpu, kGround + 0x10) & 0x04, 0x04);
}

TEST_F(SelvuneSmoke, MainProcessMirrorsTheAnchors) {
  constexpr u32 kLayer = 0x80608300, kLayerGround = 0x80608400, kAnchor0 = 0x80609000, kAnchor1 = 0x80609100;
  constexpr u32 kMirror0 = 0x80609200, kMirror1 = 0x80609300;
  stub_and_plant_copies(f, kMainProc,
                        {{kGetFlags, 4}, {kHide, 2}, {kShow, 2}, {kEffects, 1}, {kAssert, 8}, {0x803732E8, 2}});
  // Returns the joint's real flag word, which lets the 0x10 bit planted below choose between
  // hiding and showing.
  f.stub(kGetFlags, [](rt::Cpu& c) { c.regs.gpr[3] = rt::read32(c, c.regs.gpr[3] + 0x14); });
  f.set_u32(kGround + 0xCC, kLayer);
  f.set_u32(kLayer + 0x2C, kLayerGround);
  f.set_u32(kGround + 0xD0, kAnchor0);
  f.set_u32(kGround + 0xD4, kAnchor1);
  f.set_u32(kLayerGround + 0xC4, kMirror0);
  f.set_u32(kLayerGround + 0xC8, kMirror1);
  // The two anchors take opposite branches. The first is below zero and its mirror has 0x10 clear,
  // so that mirror is hidden; the second is at 4.0 and its mirror has 0x10 set, so that one is
  // shown.
  f.set_f32(kAnchor0 + 0x3C, -2.0f);
  f.set_f32(kAnchor1 + 0x3C, 4.0f);
  f.set_f32(kAnchor1 + 0x38, 9.0f);
  f.set_u32(kMirror1 + 0x14, 0x10 | 0x02000000);
  call_with(kMainProc, kGObj);
  EXPECT_EQ(f32_at(kMirror1 + 0x38), 9.0f);
  EXPECT_EQ(f32_at(kMirror0 + 0x3C), -2.0f);
  EXPECT_EQ(f.calls_to(kHide).at(0).arg(3), kMirror0);
  EXPECT_EQ(f.calls_to(kShow).at(0).arg(3), kMirror1);
  EXPECT_EQ(f.calls_to(kEffects).size(), 1u);
  // Both anchors and both mirrors are present, so no null check may fire.
  EXPECT_TRUE(f.calls_to(kAssert).empty());
}

TEST_F(SelvuneSmoke, PlatformSpawnsRunsAndSinks) {
  constexpr u32 kPlatform = 0x8060A000, kPlatformGround = 0x8060A100, kRoot = 0x8060A200, kStem = 0x8060A300;
  constexpr u32 kAnchor = 0x8060A400, kPos = 0x8060A500;
  stub_and_plant_copies(f, kSpawn,
                        {{kCreate, 1},
                         {kReport, 1},
                         {kAnimReq, 1},
                         {kJointOf, 1},
                         {kJointPosition, 1},
                         {kScale, 1},
                         {kPlatformProc, 1},
                         {kAssert, 2},
                         {0x803732E8, 1}});
  // Registered again because kPlatformProc was just stubbed as a callee of kSpawn. The spawn must
  // run the real process once, which is what sets the timer and makes the kCollJoint call checked
  // below.
  f.register_unit("vantor/gr/grselvune");
  stub_and_plant_copies(f, kPlatformProc,
                        {{kRandi, 6},
                         {kRandf, 3},
                         {kHide, 1},
                         {kRemoveAnim, 1},
                         {kShow, 1},
                         {kAnimReq, 1},
                         {kCollJoint, 1},
                         {kAssert, 3},
                         {0x803732E8, 4}});
  answer(f, kCreate, kPlatform);
  answer(f, kJointOf, kStem);
  answer(f, kRandi, 4);
  answer_float(f, kScale, 2.0);
  // Writes y alone, the one coordinate the stem length uses.
  f.stub(kJointPosition, [](rt::Cpu& c) { rt::write32(c, c.regs.gpr[5] + 4, std::bit_cast<u32>(30.0f)); });
  f.set_u32(kPlatform + 0x28, kRoot);
  f.set_u32(kPlatform + 0x2C, kPlatformGround);
  // The stem is both the root's child at +0x10 and the answer of kJointOf, so spawn and process
  // reach the same joint by different routes.
  f.set_u32(kRoot + 0x10, kStem);
  f.set_f32(kPos + 4, 10.0f);
  // Timer bounds. 10.9 is cut to 10 before the subtraction, so the random range is 20 - 10 = 10;
  // cutting 20 - 10.9 afterwards would give 9.
  f.set_f32(kParams + 0x38, 20.0f);
  f.set_f32(kParams + 0x3C, 10.9f);
  // Arguments are the position in r3, the side in r4, the anchor joint in r5 and the height in f1.
  cpu.regs.gpr[3] = kPos;
  cpu.regs.gpr[4] = 1;
  cpu.regs.gpr[5] = kAnchor;
  cpu.regs.fpr[1] = {5.0, 5.0};
  f.call(kSpawn);
  EXPECT_EQ(cpu.regs.gpr[3], kPlatform);
  EXPECT_EQ(f32_at(kRoot + 0x3C), 10.0f);
  EXPECT_EQ(f32_at(kPlatformGround + 0xD8), 10.0f);  // (30 - 10) / 2
  EXPECT_EQ(rt::read16(cpu, kPlatformGround + 0xC4), 1u);
  EXPECT_EQ(rt::read16(cpu, kPlatformGround + 0xC6), 14u);  // 10 + TUL_Randi(10)
  EXPECT_EQ(f.calls_to(kRandi).at(0).arg(3), 10u);
  // 0.5 equals the height 5 divided by the stem length 10.
  EXPECT_EQ(f32_at(kStem + 0x30), 0.5f);
  EXPECT_EQ(f32_at(kAnchor + 0x3C), 5.0f);
  EXPECT_EQ(f.calls_to(kCollJoint).at(0).arg(3), 1u);

  // Timer out, a sink chosen; then moving down past the bound hides it.
  f.set_u16(kPlatformGround + 0xC6, 0xFFFF);
  // With the random answer at 0.5, this bound leads to the -1.0 expected in +0xD4, and the state
  // goes from 1 to 2.
  f.set_f32(kParams + 0x40, 1.0f);
  answer_float(f, kRandf, 0.5);
  call_with(kPlatformProc, kPlatform);
  EXPECT_EQ(rt::read16(cpu, kPlatformGround + 0xC4), 2u);
  EXPECT_EQ(f32_at(kPlatformGround + 0xD4), -1.0f);
  f.set_f32(kParams + 0x2C, 100.0f);
  f.set_f32(kParams + 0x24, 0.0f);
  call_with(kPlatformProc, kPlatform);
  // One run brings +0xD0 all the way to the -1.0 held in +0xD4, and with that the state goes from
  // 2 to 3.
  EXPECT_EQ(f32_at(kPlatformGround + 0xD0), -1.0f);
  EXPECT_EQ(rt::read16(cpu, kPlatformGround + 0xC4), 3u);
  // The bit pattern is 0.01 as a single. Dividing -1 by the stem length 10 would give a negative
  // value, so the stem is held at this small positive one instead.
  EXPECT_EQ(f32_at(kStem + 0x30), std::bit_cast<f32>(0x3C23D70Au));
  call_with(kPlatformProc, kPlatform);
  // Hiding takes a run of its own: state 3 hides the root and goes to 4.
  EXPECT_EQ(rt::read16(cpu, kPlatformGround + 0xC4), 4u);
  EXPECT_EQ(f.calls_to(kHide).at(0).arg(3), kRoot);
  EXPECT_EQ(f32_at(kAnchor + 0x3C), 9.0f);  // the root's y (10) less 1
  f.set_u16(kPlatformGround + 0xC6, 0x8000);
  // The timer before this, 0x8000, is the lowest signed halfword and counts as run out. State 4
  // then shows the root again, returns to 2 and takes 6.0 from here as the new +0xD4.
  f.set_f32(kPlatformGround + 0xDC, 6.0f);
  call_with(kPlatformProc, kPlatform);
  EXPECT_EQ(rt::read16(cpu, kPlatformGround + 0xC4), 2u);
  EXPECT_EQ(f32_at(kPlatformGround + 0xD4), 6.0f);
  EXPECT_EQ(f.calls_to(kShow).at(0).arg(3), kRoot);
}

TEST_F(SelvuneSmoke, LayerAndPointDrawnObject) {
  constexpr u32 kPointsGObj = 0x8060B000, kPointsGround = 0x8060B100;
  stub_and_plant_copies(f, kLayerInit, {{kAnim, 1}, {kGxUnlink, 1}, {kGxLink, 1}, {kJointOf, 2}, {kHide, 2}});
  f.stub(kJointOf, [](rt::Cpu& c) { c.regs.gpr[3] = joint_at(c.regs.gpr[4]); });
  call_with(kLayerInit, kGObj);
  // The layer is unlinked and linked again under 2; its joints 2 and 3 are kept at +0xC4 and +0xC8
  // and both start hidden.
  EXPECT_EQ(f.calls_to(kGxLink).at(0).arg(5), 2u);
  EXPECT_EQ(rt::read32(cpu, kGround + 0xC4), joint_at(2));
  EXPECT_EQ(rt::read32(cpu, kGround + 0xC8), joint_at(3));
  EXPECT_EQ(f.calls_to(kHide).at(1).arg(3), joint_at(3));

  // Both halves of the test call kGxLink. Without clearing, at(0) below would still find the
  // layer's call.
  f.clear_calls();
  stub_and_plant_copies(f, kPoints, {{kArchive, 1}, {kPublic, 1}, {kModel, 1}, {kGxLink, 1}});
  answer(f, kArchive, 0x8060B200);
  // The archive answer is a pointer that gets dereferenced: its first word, not the answer itself,
  // must reach kPublic.
  f.set_u32(0x8060B200, 0x8060B300);
  answer(f, kPublic, 0x8060B400);
  answer(f, kModel, kPointsGObj);
  f.set_u32(kPointsGObj + 0x2C, kPointsGround);
  call_with(kPoints, kGObj);
  EXPECT_EQ(f.calls_to(kPublic).at(0).arg(3), 0x8060B300u);
  // The index is -1 as a signed number.
  EXPECT_EQ(f.calls_to(kModel).at(0).arg(4), 0xFFFFFFFFu);
  EXPECT_EQ(f.calls_to(kGxLink).at(0).arg(4), kPointsDraw);
  // Shifting by 5 leaves the upper three bits of the byte, the same field that kEntryB sets to 1.
  EXPECT_EQ(rt::read8(cpu, kPointsGround + 0x11) >> 5, 2u);

  stub_and_plant_copies(f, kPointsDraw, {{kPointSize, 1}, {kDisplay, 1}});
  // Must still reach kDisplay as its second argument although the callback also makes the
  // kPointSize call.
  cpu.regs.gpr[4] = 6;
  call_with(kPointsDraw, kPointsGObj);
  EXPECT_EQ(f.calls_to(kPointSize).at(0).arg(3), 18u);
  EXPECT_EQ(f.calls_to(kDisplay).at(0).arg(3), kPointsGObj);
  EXPECT_EQ(f.calls_to(kDisplay).at(0).arg(4), 6u);
}

TEST_F(SelvuneSmoke, ReflectionCamera) {
  constexpr u32 kCamGObj = 0x8060C000, kCObj = 0x8060C100, kRecord = 0x8060C200, kImage = 0x8060C300;
  constexpr u32 kMatch = 0x8060C400, kMatchCObj = 0x8060C500;
  stub_and_plant(f, kPreload, {kTexSize, kPreloadFile});
  // One byte more than a multiple of 32, since 300 * 32 = 9600. The size has to be rounded up to
  // 301 * 32 = 9632.
  answer(f, kTexSize, 9601);
  f.call(kPreload);
  const auto load = f.calls_to(kPreloadFile).at(0);
  EXPECT_EQ(load.arg(4), 2001u);
  EXPECT_EQ(load.arg(7), 9632u);
  // The first eight integer arguments travel in r3 to r10, so the ninth is found on the caller's
  // stack at sp + 8.
  EXPECT_EQ(rt::read32(cpu, load.sp + 8), 0u);

  stub_and_plant_copies(f, kCamera,
                        {{kCreateGObj, 1},
                         {kCObjFromDesc, 1},
                         {kAttach, 1},
                         {kGxLinkSorted, 1},
                         {kAlloc, 1},
                         {kUserData, 1},
                         {kDatFile, 1},
                         {kPublic, 1},
                         {kMemzero, 1},
                         {kImageSetup, 1},
                         {kReport, 1},
                         {kAssert, 1}});
  answer(f, kCreateGObj, kCamGObj);
  // The allocation becomes the camera's record, and the image looked up through kPublic is stored
  // at its +0x30, where the main init expects it.
  answer(f, kAlloc, kRecord);
  answer(f, kDatFile, 0x8060C600);
  answer(f, kPublic, kImage);
  f.call(kCamera);
  EXPECT_EQ(cpu.regs.gpr[3], kCamGObj);
  EXPECT_EQ(rt::read32(cpu, kRecord + 0x30), kImage);
  // The 2001 here matches the number given to the preload. The last three registers are compared
  // with themselves and so left open.
  EXPECT_EQ(f.calls_to(kImageSetup).at(0).r,
            (std::array<u32, 8>{kImage, 80, 60, 4, 2001, f.calls_to(kImageSetup)[0].r[5],
                                f.calls_to(kImageSetup)[0].r[6], f.calls_to(kImageSetup)[0].r[7]}));
  EXPECT_TRUE(f.calls_to(kAssert).empty());

  stub_and_plant_copies(
      f, kCameraDraw,
      {{kDrawReflect, 1}, {kMatchCamera, 2}, {kCamSwitch, 1},   {kGetNear, 1},     {kSetNear, 1},    {kGetFar, 1},
       {kSetFar, 1},      {kGetFov, 1},      {kSetFov, 1},      {kGetAspect, 1},   {kSetAspect, 1},  {kGetEye, 1},
       {kSetEye, 1},      {kGetInterest, 1}, {kSetInterest, 1}, {kSetCurrent, 1},  {kEraseColor, 1}, {kErase, 1},
       {kLightsOff, 1},   {kCamLights, 1},   {kCamMode, 2},     {kRenderLinks, 3}, {kFog, 1},        {kEndCurrent, 1},
       {kImageCopy, 1},   {kPerspective, 1}, {kViewMtx, 1},     {kMtxConcat, 1},   {kDrawBack, 1}});
  // The draw callback takes the camera from +0x28 of its object and the record from +0x2C. The
  // settings it copies come from the camera of the matched object.
  f.set_u32(kCamGObj + 0x28, kCObj);
  f.set_u32(kCamGObj + 0x2C, kRecord);
  f.set_u32(kMatch + 0x28, kMatchCObj);
  answer(f, kMatchCamera, kMatch);
  // A nonzero answer lets the drawing go ahead to the three render passes checked below.
  answer(f, kSetCurrent, 1);
  answer_float(f, kGetFar, 1000.0);
  // Positive zero is chosen to tell negation from subtraction: -(+0.0) has the bits 0x80000000,
  // while 0.0 - 0.0 would give plain zero.
  f.stub(kGetEye, [](rt::Cpu& c) { rt::write32(c, c.regs.gpr[4] + 4, std::bit_cast<u32>(0.0f)); });
  u32 eye_y = 0;
  // The word is saved during the call, because the vector is a temporary of the callback and may
  // be overwritten later.
  f.stub(kSetEye, [&eye_y](rt::Cpu& c) { eye_y = rt::read32(c, c.regs.gpr[4] + 4); });
  f.set_f32(kCObj + 0x40, 30.0f);
  call_with(kCameraDraw, kCamGObj);
  EXPECT_EQ(f.calls_to(kSetFar).at(0).farg(1), 1000.0);
  EXPECT_EQ(eye_y, 0x80000000u);
  EXPECT_EQ(f.calls_to(kRenderLinks).size(), 3u);
  EXPECT_EQ(rt::read32(cpu, kCamGObj + 0x24), 128u);
  const auto persp = f.calls_to(kPerspective).at(0);
  EXPECT_EQ(persp.farg(1), 30.0);
  // The constant is a single widened to double, which differs slightly from the double 0.49.
  EXPECT_EQ(persp.farg(3), f64(0.49f));
  // The concatenated matrix is written to the start of the record, the place kMainDraw copies it
  // from.
  EXPECT_EQ(f.calls_to(kMtxConcat).at(0).arg(5), kRecord);
  EXPECT_EQ(f.calls().back().target, kDrawBack);

  // The main model's render callback copies the camera's matrix.
  stub_and_plant_copies(f, kMainDraw, {{kMtxCopy, 1}, {kDisplay, 1}});
  // Links the camera just drawn to the main object. The copy goes to +0x74 of the object at +0xC4:
  // 0x8060C700 + 0x74 = 0x8060C774.
  f.set_u32(kGround + 0xC8, kCamGObj);
  f.set_u32(kGround + 0xC4, 0x8060C700);
  call_with(kMainDraw, kGObj);
  EXPECT_EQ(f.calls_to(kMtxCopy).at(0).arg(3), kRecord);
  EXPECT_EQ(f.calls_to(kMtxCopy).at(0).arg(4), 0x8060C774u);
}

TEST_F(SelvuneSmoke, TextureSearchIsDepthFirst) {
  // root (flag 0x20: skipped) -> child c1 -> sibling c2 holding the texture.
  constexpr u32 kRoot = 0x8060D000, kC1 = 0x8060D100, kC2 = 0x8060D200, kDObj = 0x8060D300, kMObj = 0x8060D400;
  constexpr u32 kTObj = 0x8060D500, kImg = 0x8060D600;
  f.set_u32(kGObj + 0x28, kRoot);
  f.set_u32(kRoot + 0x14, 0x20);
  f.set_u32(kRoot + 0x18, kDObj);
  // Joints link to the child at +0x10, the next sibling at +0x08 and the parent at +0x0C. c1 has
  // neither a child nor a texture, so the search must move sideways to c2.
  f.set_u32(kRoot + 0x10, kC1);
  f.set_u32(kC1 + 0x0C, kRoot);
  f.set_u32(kC1 + 0x08, kC2);
  f.set_u32(kC2 + 0x0C, kRoot);
  f.set_u32(kC2 + 0x18, kDObj);
  // A joint's texture is found along +0x18, +0x08 and +0x08, and the match is made on the image
  // pointer at +0x58.
  f.set_u32(kDObj + 0x08, kMObj);
  f.set_u32(kMObj + 0x08, kTObj);
  f.set_u32(kTObj + 0x58, kImg);
  cpu.regs.gpr[4] = kImg;
  call_with(kFindTexture, kGObj);
  EXPECT_EQ(cpu.regs.gpr[3], kTObj);
  // An image that no texture holds: the search has to run through the whole tree, come to an end
  // and return null.
  cpu.regs.gpr[4] = kImg + 4;
  call_with(kFindTexture, kGObj);
  EXPECT_EQ(cpu.regs.gpr[3], 0u);
}

TEST_F(SelvuneSmoke, ShadowTestComparesHeights) {
  stub_and_plant(f, kShadow, {kJointPosition});
  f.stub(kJointPosition, [](rt::Cpu& c) { rt::write32(c, c.regs.gpr[5] + 4, std::bit_cast<u32>(2.0f)); });
  // The comparison is strict, so the equal height 2.0 counts as not above the joint and gives 0.
  for (const auto& [y, want] : {std::pair{3.0f, 1u}, {2.0f, 0u}, {1.0f, 0u}}) {
    f.set_f32(0x8060E004, y);
    // Loaded again in each round because r5 is a volatile register that a call may change.
    cpu.regs.gpr[5] = kJoint;
    call_with(kShadow, 0x8060E000);
    EXPECT_EQ(cpu.regs.gpr[3], want);
  }
  EXPECT_EQ(f.calls_to(kJointPosition).at(0).arg(3), kJoint);
}

}  // namespace
}  // namespace korv::game::stage_grselvune_smoke
