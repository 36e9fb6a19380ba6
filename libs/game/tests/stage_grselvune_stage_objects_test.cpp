// The Selvune stage frame, main object and reflection camera on the port
// fixture: the load callback's walk (first stage object only, its joint
// chain), the creation from a table entry and its report, the main object's
// on-init (texture flags, the report, the effect vectors and the three scale
// fetches, the platforms' arguments), the mirror joints' hide and show with
// one flag read per anchor, the texture search's skips and order, the camera
// object's creation and report, the reflection render's calls, link masks and
// mirrored eye, and the pre-load request.
#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "game/testing/port_fixture.h"
#include "guest_branch.h"
#include "rt/access.h"

namespace korv::game::stage_grselvune_objects_test {
namespace {

constexpr u32 kOnLoad = 0x801CBC0C, kCreate = 0x801CBCE8, kMainInit = 0x801CBE64, kMainProc = 0x801CC0D4;
constexpr u32 kSpawn = 0x801CCBDC, kCamera = 0x801CCD98, kCameraDraw = 0x801CCEA0;
constexpr u32 kFindTexture = 0x801CD090, kShadow = 0x801CD280, kPreload = 0x801CD2D4;
constexpr u32 kPoints = 0x801CCB18, kEntryB = 0x801CBE10;

constexpr u32 kJointPosition = 0x8000B1CC, kEffects = 0x800115F4, kImageSetup = 0x800121FC, kImageCopy = 0x800122C8;
constexpr u32 kCObjFromDesc = 0x80013B14, kPreloadFile = 0x80017740, kCamSwitch = 0x8002A4AC;
constexpr u32 kMatchCamera = 0x80030A50, kCamMode = 0x80031074, kCamLights = 0x800310A0;
constexpr u32 kDrawBack = 0x80081118, kDrawReflect = 0x80081140, kScale = 0x801C0498, kGetStageGObj = 0x801C14D0;
constexpr u32 kInitColl = 0x801C2ED0, kJointOf = 0x801C3FA4, kDisplay = 0x801C5DB0, kDatFile = 0x801C6330;
constexpr u32 kAnim = 0x801C8138, kEffect = 0x801C96F8, kTexSize = 0x8033E78C, kMtxConcat = 0x80342204;
constexpr u32 kPerspective = 0x80342954, kReport = 0x803456A8, kForeachAnim = 0x80364C08, kLightsOff = 0x80366654;
constexpr u32 kErase = 0x803676F8, kSetCurrent = 0x80368458, kEndCurrent = 0x80368608, kGetInterest = 0x803686AC;
constexpr u32 kSetInterest = 0x80368718, kGetEye = 0x80368784, kSetEye = 0x803687F0, kViewMtx = 0x80369688;
constexpr u32 kGetFov = 0x80369BC8, kSetFov = 0x80369BEC, kGetAspect = 0x80369C0C, kSetAspect = 0x80369C30;
constexpr u32 kGetNear = 0x80369F88, kSetNear = 0x80369FA0, kGetFar = 0x80369FB0, kSetFar = 0x80369FC8;
constexpr u32 kGetFlags = 0x80371CE8, kHide = 0x80371D9C, kShow = 0x80371F9C, kEraseColor = 0x80374A88;
constexpr u32 kFog = 0x8037D970, kAlloc = 0x8037F1E4, kPublic = 0x80380358, kAssert = 0x80388220;
constexpr u32 kSetupProc = 0x8038FD54, kCreateGObj = 0x803901F0, kGxLink = 0x8039069C;
constexpr u32 kGxLinkSorted = 0x803907C8, kAttach = 0x80390A70, kUserData = 0x80390B68, kRenderLinks = 0x80390ED0;
constexpr u32 kDirty = 0x803732E8, kMemzero = 0x8000C160;

// Table of entries 20 bytes apart, so entry 7 lies 140 bytes in, at 0x803E0E00.
constexpr u32 kCallbacks = 0x803E0D74, kParamGlobal = 0x804D6968;
constexpr u32 kParams = 0x80600000, kGObj = 0x80601000, kGround = 0x80602000, kJoint = 0x80603000;
constexpr u32 kJoints = 0x80606000;
constexpr u32 kIndex = 0x80000003;
constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

u32 joint_at(u32 n) { return kJoints + 0x100 * n; }
u32 bits(f32 v) { return std::bit_cast<u32>(v); }

// Stubs a routine to return one fixed value in r3. A later call for the same address replaces the
// answer, which tests use to switch between found and missing.
void answer(testing::PortFixture& f, u32 addr, u32 value) {
  f.stub(addr, [value](rt::Cpu& cpu) { cpu.regs.gpr[3] = value; });
}
// Returns the value as a double in both halves of f1 without rounding it, so any rounding seen
// afterwards is the tested code's own.
void answer_float(testing::PortFixture& f, u32 addr, f64 value) {
  f.stub(addr, [value](rt::Cpu& cpu) { cpu.regs.fpr[1] = {value, value}; });
}

// Shared ground for the tests below: the parameter pointer, and an object with its root joint at
// +0x28 and its record at +0x2C. Calls pass their first argument through call_with. Further
// argument registers have to be set just before it.
struct SelvuneStageObjects : ::testing::Test {
  testing::PortFixture f;
  rt::Cpu& cpu = f.cpu();
  SelvuneStageObjects() {
    f.register_unit("vantor/gr/grselvune");
    f.set_u32(kParamGlobal, kParams);
    f.set_u32(kGObj + 0x28, kJoint);
    f.set_u32(kGObj + 0x2C, kGround);
    f.set_u32(kGround + 0x14, kIndex);
  }
  void call_with(u32 fn, u32 r3) {
    cpu.regs.gpr[3] = r3;
    f.call(fn);
  }
  u32 word(u32 addr) { return rt::read32(cpu, addr); }
  f32 f32_at(u32 addr) { return std::bit_cast<f32>(rt::read32(cpu, addr)); }
  std::vector<u32> targets() {
    std::vector<u32> out;
    for (const auto& c : f.calls()) out.push_back(c.target);
    return out;
  }
};

TEST_F(SelvuneStageObjects, OnLoadWalksTheFirstStageObjectsJointChain) {
  constexpr u32 kHeads = 0x80607000, kFirst = 0x80607100, kStage = 0x80607200, kLater = 0x80607300;
  // kSibling hangs from every wrong path: the first object's joint, the later object's joint and
  // the word at +0x08 of both chain joints. If it turns up among the results, the walk went
  // astray.
  constexpr u32 kJ1 = 0x80607400, kJ2 = 0x80607500, kSibling = 0x80607600;
  stub_and_plant(f, kOnLoad, {kForeachAnim});
  f.set_u32(0x804D782C, kHeads);
  f.set_u32(kHeads + 12, kFirst);
  f.set_u16(kFirst, 0x800C);  // not 12 as a halfword
  f.set_u32(kFirst + 0x28, kSibling);
  // The list is linked through +0x08. The walk passes the first object, stops at the one numbered
  // 12 and must not go on to the second such object.
  f.set_u32(kFirst + 8, kStage);
  f.set_u16(kStage, 12);
  f.set_u32(kStage + 0x28, kJ1);
  f.set_u32(kStage + 8, kLater);
  f.set_u16(kLater, 12);
  f.set_u32(kLater + 0x28, kSibling);
  // The walk follows the word at +0x0C of each joint.
  f.set_u32(kJ1 + 0x0C, kJ2);
  f.set_u32(kJ1 + 0x08, kSibling);
  f.set_u32(kJ2 + 0x0C, 0);
  f.set_u32(kJ2 + 0x08, kSibling);
  f.call(kOnLoad);
  std::vector<u32> joints;
  for (const auto& c : f.calls_to(kForeachAnim)) {
    EXPECT_EQ(c.arg(4), 7u);
    EXPECT_EQ(c.arg(5), 0xFFFFu);
    EXPECT_EQ(c.arg(7), 3u);
    EXPECT_EQ(c.arg(8), 0x20000000u);
    EXPECT_FALSE(c.float_args());
    joints.push_back(c.arg(3));
  }
  // Both joints of the chain, from the stage object's own joint onward. The walk ends at the zero
  // word.
  EXPECT_EQ(joints, (std::vector<u32>{kJ1, kJ2}));

  // A stage object without a joint ends the walk too.
  f.clear_calls();
  f.set_u32(kStage + 0x28, 0);
  f.call(kOnLoad);
  EXPECT_TRUE(f.calls().empty());
  // An empty list.
  f.set_u32(kHeads + 12, 0);
  f.call(kOnLoad);
  EXPECT_TRUE(f.calls().empty());
}

// The object is linked for drawing before its on-init runs, and its process is attached last.
// Callbacks left in the record are cleared, and the word at +0x0C of the entry goes into the
// record at +0x1C.
TEST_F(SelvuneStageObjects, CreationFromTheEntry) {
  stub_and_plant_copies(f, kCreate, {{kGetStageGObj, 1}, {kReport, 1}, {kGxLink, 1}, {0, 1}, {kSetupProc, 1}});
  f.stub(kEntryB);
  answer(f, kGetStageGObj, kGObj);
  const u32 entry = kCallbacks + 20 * 7;
  // The two low bits of the pointer are ignored by an indirect branch, so 0x801CBE12 still calls
  // the routine at 0x801CBE10.
  f.set_u32(entry + 0x00, kEntryB | 2);
  f.set_u32(entry + 0x08, 0x801CBE5C);
  f.set_u32(entry + 0x0C, 0x801CBE60);
  f.set_u32(kGround + 0x08, 1);
  f.set_u32(kGround + 0x0C, 2);
  call_with(kCreate, 7);
  EXPECT_EQ(cpu.regs.gpr[3], kGObj);
  EXPECT_EQ(word(kGround + 0x08), 0u);
  EXPECT_EQ(word(kGround + 0x0C), 0u);
  EXPECT_EQ(word(kGround + 0x1C), 0x801CBE60u);
  EXPECT_EQ(targets(), (std::vector<u32>{kGetStageGObj, kGxLink, kEntryB, kSetupProc}));
  const auto link = f.calls_to(kGxLink).at(0);
  EXPECT_EQ(link.arg(4), kDisplay);
  EXPECT_EQ(link.arg(5), 3u);
  EXPECT_EQ(link.arg(6), 0u);
  EXPECT_EQ(f.calls_to(kEntryB).at(0).arg(3), kGObj);
  EXPECT_EQ(f.calls_to(kSetupProc).at(0).arg(4), 0x801CBE5Cu);
  EXPECT_EQ(f.calls_to(kSetupProc).at(0).arg(5), 4u);

  f.clear_calls();
  answer(f, kGetStageGObj, 0);
  // All condition bits are set beforehand. A variadic call tells its callee through one of them
  // whether floats are passed, so float_args below is false only if the code clears that bit
  // itself.
  cpu.regs.cr = 0xFFFFFFFF;
  call_with(kCreate, 0x80000009);
  EXPECT_EQ(cpu.regs.gpr[3], 0u);
  const auto report = f.calls_to(kReport).at(0);
  EXPECT_EQ(report.arg(3), 0x803E0E90u);
  EXPECT_EQ(report.arg(4), 0x803E0EB4u);
  EXPECT_EQ(report.arg(5), 241u);
  EXPECT_EQ(report.arg(6), 0x80000009u);
  EXPECT_FALSE(report.float_args());
  // The failed fetch and the report, nothing more. Zero is returned and no part of the object is
  // used.
  EXPECT_EQ(f.calls().size(), 2u);
}

// Every routine that builds something is stubbed, so the records the main object fills in
// afterwards are planted here by hand: the camera's with its image word at +0x30, the layer's and
// the platform's.
struct SelvuneMainInit : SelvuneStageObjects {
  static constexpr u32 kCam = 0x80608000, kCamRecord = 0x80608100, kTex = 0x80608200, kLayer = 0x80608300;
  static constexpr u32 kLayerGround = 0x80608400, kPlatform = 0x80608500, kPlatformGround = 0x80608600;
  SelvuneMainInit() {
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
    f.stub(kJointOf, [](rt::Cpu& c) { c.regs.gpr[3] = joint_at(c.regs.gpr[4]); });
    answer(f, kCamera, kCam);
    answer(f, kCreate, kLayer);
    answer(f, kSpawn, kPlatform);
    // The counter makes successive scale fetches answer 2, 3 and 4. A product therefore shows
    // which fetch it used, and a single fetch used for all three would be caught.
    auto fetch = std::make_shared<int>(0);
    f.stub(kScale, [fetch](rt::Cpu& c) {
      const f64 v = 2.0 + (*fetch)++;
      c.regs.fpr[1] = {v, v};
    });
    f.set_u32(kCam + 0x2C, kCamRecord);
    f.set_u32(kCamRecord + 0x30, 0x80609000);
    f.set_u32(kLayer + 0x2C, kLayerGround);
    f.set_u32(kPlatform + 0x2C, kPlatformGround);
    f.set_f32(kParams + 0x00, 3.5f);
    f.set_f32(kParams + 0x08, -1.5f);
    f.set_f32(kParams + 0x0C, 7.25f);
  }
};

TEST_F(SelvuneMainInit, TextureFlagsVectorsAndPlatforms) {
  answer(f, kFindTexture, kTex);
  f.set_u32(kTex + 0x10, 0x11);
  f.set_u32(kTex + 0x40, 0x22);
  f.set_u32(kTex + 0x44, 0x33);
  f.set_u32(kTex + 0x4C, 0xABCDEE55);
  f.set_u8(kGround + 0x10, 0x00);
  f.set_u8(kGround + 0x11, 0xFF);
  call_with(kMainInit, kGObj);
  EXPECT_EQ(word(kTex + 0x10), 0u);
  EXPECT_EQ(word(kTex + 0x40), 0u);
  EXPECT_EQ(word(kTex + 0x44), 0u);
  // 0xABCDEE55 becomes 0xABCDEF03: the low byte is replaced, 0x100 is added and the bits above it
  // are kept. The start value has bits both to lose and to keep.
  EXPECT_EQ(word(kTex + 0x4C), 0xABCDEF03u);
  EXPECT_EQ(rt::read8(cpu, kGround + 0x10), 0x04);
  EXPECT_EQ(rt::read8(cpu, kGround + 0x11), 0x3F);
  EXPECT_EQ(f.calls_to(kFindTexture).at(0).arg(3), kGObj);
  EXPECT_EQ(f.calls_to(kAnim).at(0).arg(4), kIndex);
  const auto effects = f.calls_to(kEffect);
  ASSERT_EQ(effects.size(), 2u);
  EXPECT_EQ(effects[0].arg(3), 30004u);
  EXPECT_EQ(effects[0].arg(4), 30u);
  // The vectors lie in the caller's stack frame, so their place is checked relative to the stack
  // pointer at the call. The two effects use separate vectors.
  EXPECT_EQ(effects[0].arg(5) - effects[0].sp, 0x54u);
  EXPECT_EQ(effects[1].arg(4), 30u);
  EXPECT_EQ(effects[1].arg(5) - effects[1].sp, 0x48u);
  // Each component scaled by its own fetch: 0 * 2, 1 * 3, -27 * 4.
  const u32 raised = effects[1].arg(5);
  EXPECT_EQ(word(raised + 0), bits(0.0f));
  EXPECT_EQ(f32_at(raised + 4), 3.0f);
  EXPECT_EQ(f32_at(raised + 8), -108.0f);
  std::vector<u32> joints;
  for (const auto& c : f.calls_to(kJointOf)) joints.push_back(c.arg(4));
  EXPECT_EQ(joints, (std::vector<u32>{1, 2, 4, 6}));
  const auto at = f.calls_to(kJointPosition);
  EXPECT_EQ(at.at(0).arg(3), joint_at(4));
  EXPECT_EQ(at.at(0).arg(4), 0u);
  EXPECT_EQ(at.at(0).arg(5) - at.at(0).sp, 0x38u);
  const auto spawns = f.calls_to(kSpawn);
  // Each platform is created from the position just computed for its joint, passed on by the same
  // stack address.
  EXPECT_EQ(spawns.at(0).arg(3), at.at(0).arg(5));
  EXPECT_EQ(spawns.at(1).arg(3), at.at(1).arg(5));
  // Both creations answer the same object, so this shows that the camera was stored but does not
  // tell the two platforms apart.
  EXPECT_EQ(word(kPlatformGround + 0x18), kCam);
  EXPECT_EQ(f.calls_to(kCreate).at(0).arg(3), 2u);
  EXPECT_EQ(f.calls_to(kPoints).at(0).arg(3), kGObj);
  // The order of building.
  std::vector<u32> order;
  for (const u32 t : targets())
    if (t == kCamera || t == kPoints || t == kEffect || t == kCreate || t == kSpawn) order.push_back(t);
  // The camera object comes first, as its record is needed for what follows, and the platforms
  // come last.
  EXPECT_EQ(order, (std::vector<u32>{kCamera, kPoints, kEffect, kEffect, kCreate, kSpawn, kSpawn}));
}

// A failed texture search is reported but does not stop the building: both platforms are still
// created. The record's word is filled with a marker first, so the 0 found there was really
// written.
TEST_F(SelvuneMainInit, MissingTextureIsReportedAndKeptZero) {
  answer(f, kFindTexture, 0);
  f.set_u32(kGround + 0xC4, 0x12345678);
  cpu.regs.cr = 0xFFFFFFFF;
  call_with(kMainInit, kGObj);
  const auto report = f.calls_to(kReport).at(0);
  EXPECT_EQ(report.arg(3), 0x803E0EC0u);
  EXPECT_EQ(report.arg(4), 0x803E0EB4u);
  EXPECT_EQ(report.arg(5), 387u);
  EXPECT_FALSE(report.float_args());
  EXPECT_EQ(word(kGround + 0xC4), 0u);
  EXPECT_EQ(f.calls_to(kSpawn).size(), 2u);
}

TEST_F(SelvuneStageObjects, MirrorJointsFollowTheirAnchors) {
  constexpr u32 kLayer = 0x80608300, kLayerGround = 0x80608400, kAnchor0 = 0x80609000, kAnchor1 = 0x80609100;
  constexpr u32 kMirror0 = 0x80609200, kMirror1 = 0x80609300;
  stub_and_plant_copies(f, kMainProc,
                        {{kGetFlags, 4}, {kHide, 2}, {kShow, 2}, {kEffects, 1}, {kAssert, 8}, {kDirty, 2}});
  // Answers with the flags word stored in the joint itself, so the flags of each case reach the
  // code through memory.
  f.stub(kGetFlags, [](rt::Cpu& c) { c.regs.gpr[3] = rt::read32(c, c.regs.gpr[3] + 0x14); });
  f.set_u32(kGround + 0xCC, kLayer);
  f.set_u32(kLayer + 0x2C, kLayerGround);
  f.set_u32(kGround + 0xD0, kAnchor0);
  f.set_u32(kGround + 0xD4, kAnchor1);
  f.set_u32(kLayerGround + 0xC4, kMirror0);
  f.set_u32(kLayerGround + 0xC8, kMirror1);
  // A mirror joint is hidden when its anchor lies below 0 and shown otherwise, and a call is made
  // only if the 0x10 bit does not already say so. Minus zero is not below 0, and NaN compares
  // false, so both count as shown.
  struct Case {
    std::string what;
    f32 y;
    u32 flags;
    int hide, show;
  };
  const Case cases[] = {
      {"below, shown: hide", -0.5f, 0x02000000, 1, 0},      {"below, hidden: left alone", -0.5f, 0x02000010, 0, 0},
      {"at 0, hidden: show", 0.0f, 0x02000010, 0, 1},       {"at -0, hidden: show", -0.0f, 0x02000010, 0, 1},
      {"above, shown: left alone", 1.0f, 0x02000000, 0, 0}, {"NaN, hidden: show", kNaN, 0x02000010, 0, 1},
  };
  for (const auto& k : cases) {
    f.clear_calls();
    f.set_f32(kAnchor0 + 0x38, 1.25f);
    f.set_f32(kAnchor0 + 0x3C, k.y);
    f.set_f32(kAnchor0 + 0x40, -8.5f);
    f.set_u32(kMirror0 + 0x14, k.flags);
    // The second pair is above 0 and already visible, so it needs no call and every hide or show
    // counted below belongs to the first.
    f.set_f32(kAnchor1 + 0x3C, 5.0f);
    f.set_u32(kMirror1 + 0x14, 0x02000000);
    call_with(kMainProc, kGObj);
    EXPECT_EQ(f32_at(kMirror0 + 0x38), 1.25f) << k.what;
    // Compared as bits, because a NaN is not equal to itself and the sign of -0 has to survive the
    // copy.
    EXPECT_EQ(word(kMirror0 + 0x3C), bits(k.y)) << k.what;
    EXPECT_EQ(f32_at(kMirror0 + 0x40), -8.5f) << k.what;
    const auto flags = f.calls_to(kGetFlags);
    ASSERT_EQ(flags.size(), 2u) << k.what;  // one read per anchor
    EXPECT_EQ(flags[0].arg(3), kMirror0);
    EXPECT_EQ(flags[1].arg(3), kMirror1);
    EXPECT_EQ(int(f.calls_to(kHide).size()), k.hide) << k.what;
    EXPECT_EQ(int(f.calls_to(kShow).size()), k.show) << k.what;
    for (const auto& c : f.calls_to(kHide)) {
      EXPECT_EQ(c.arg(3), kMirror0);
      EXPECT_EQ(c.arg(4), 0x10u);
    }
    for (const auto& c : f.calls_to(kShow)) {
      EXPECT_EQ(c.arg(3), kMirror0);
      EXPECT_EQ(c.arg(4), 0x10u);
    }
    EXPECT_EQ(f.calls().back().target, kEffects);
    EXPECT_TRUE(f.calls_to(kAssert).empty());
  }
  // Without a first anchor only the second is handled; without the layer
  // nothing but the closing call.
  f.clear_calls();
  f.set_u32(kGround + 0xD0, 0);
  call_with(kMainProc, kGObj);
  ASSERT_EQ(f.calls_to(kGetFlags).size(), 1u);
  EXPECT_EQ(f.calls_to(kGetFlags)[0].arg(3), kMirror1);
  f.clear_calls();
  f.set_u32(kGround + 0xCC, 0);
  call_with(kMainProc, kGObj);
  // Without the layer there are no mirror joints to update, yet the closing call is still made.
  EXPECT_EQ(targets(), (std::vector<u32>{kEffects}));
}

TEST_F(SelvuneStageObjects, TextureSearchSkipsAndOrder) {
  // root (0x4000: own textures skipped) -> a (0x1000: children skipped) ->
  // b; a's child c is never seen; the match on b's second texture.
  constexpr u32 kRoot = 0x8060D000, kA = 0x8060D100, kB = 0x8060D200, kC = 0x8060D300;
  constexpr u32 kD1 = 0x8060D400, kD2 = 0x8060D440, kM1 = 0x8060D500, kT1 = 0x8060D600, kT2 = 0x8060D700;
  // The wanted image is planted on the root and on c as well as on b. Which texture is returned
  // therefore shows the path taken, and the flags decide which of the three is met first.
  constexpr u32 kDRoot = 0x8060D800, kMRoot = 0x8060D840, kTRoot = 0x8060D880, kDC = 0x8060D900;
  constexpr u32 kMC = 0x8060D940, kTC = 0x8060D980, kImg = 0x8060DF00;
  f.set_u32(kGObj + 0x28, kRoot);
  f.set_u32(kRoot + 0x14, 0x4000);
  f.set_u32(kRoot + 0x18, kDRoot);
  f.set_u32(kDRoot + 0x08, kMRoot);
  f.set_u32(kMRoot + 0x08, kTRoot);
  f.set_u32(kTRoot + 0x58, kImg);
  f.set_u32(kRoot + 0x10, kA);
  f.set_u32(kA + 0x0C, kRoot);
  f.set_u32(kA + 0x14, 0x1000);
  f.set_u32(kA + 0x10, kC);
  f.set_u32(kA + 0x08, kB);
  f.set_u32(kC + 0x0C, kA);
  f.set_u32(kC + 0x18, kDC);
  f.set_u32(kDC + 0x08, kMC);
  f.set_u32(kMC + 0x08, kTC);
  f.set_u32(kTC + 0x58, kImg);
  f.set_u32(kB + 0x0C, kRoot);
  f.set_u32(kB + 0x18, kD1);
  f.set_u32(kD1 + 0x08, 0);  // a display object without a material
  f.set_u32(kD1 + 0x04, kD2);
  f.set_u32(kD2 + 0x08, kM1);
  f.set_u32(kM1 + 0x08, kT1);
  // The first texture of b carries a neighbouring address, so the search has to compare images and
  // go on to the next texture.
  f.set_u32(kT1 + 0x58, kImg + 4);
  f.set_u32(kT1 + 0x08, kT2);
  f.set_u32(kT2 + 0x58, kImg);
  // The image to look for is in r4, which a call need not preserve, so it is set again before
  // every search.
  cpu.regs.gpr[4] = kImg;
  call_with(kFindTexture, kGObj);
  // The root's texture is skipped but its children are not. Object a hides c but not its sibling
  // b. Within b the display object without a material is passed over to reach the second one.
  EXPECT_EQ(cpu.regs.gpr[3], kT2);
  // 0x20 on the root skips its textures too; dropping 0x1000 on a finds c
  // first (children before siblings).
  f.set_u32(kRoot + 0x14, 0x20);
  f.set_u32(kA + 0x14, 0);
  cpu.regs.gpr[4] = kImg;
  call_with(kFindTexture, kGObj);
  EXPECT_EQ(cpu.regs.gpr[3], kTC);
  // A joint's own textures before its children's.
  f.set_u32(kRoot + 0x14, 0);
  cpu.regs.gpr[4] = kImg;
  call_with(kFindTexture, kGObj);
  EXPECT_EQ(cpu.regs.gpr[3], kTRoot);
  // The walk climbs back past the root: not found; no joint: 0.
  cpu.regs.gpr[4] = kImg + 8;
  // No texture carries this address, so the search visits all it can reach and has to end by
  // itself with 0.
  call_with(kFindTexture, kGObj);
  EXPECT_EQ(cpu.regs.gpr[3], 0u);
  f.set_u32(kGObj + 0x28, 0);
  cpu.regs.gpr[4] = kImg;
  call_with(kFindTexture, kGObj);
  EXPECT_EQ(cpu.regs.gpr[3], 0u);
}

TEST_F(SelvuneStageObjects, CameraObjectCreation) {
  constexpr u32 kCamGObj = 0x8060C000, kRecord = 0x8060C200, kImage = 0x8060C300, kCObj = 0x8060C800;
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
  answer(f, kCObjFromDesc, kCObj);
  answer(f, kAlloc, kRecord);
  answer(f, kDatFile, 0x8060C600);
  f.set_u32(0x8060C600, 0x8060C700);
  // The top bit is set, so a sign-extending load would pass 0xFFFFFF9C where 0x9C is expected.
  f.set_u8(0x804D784B, 0x9C);
  // Run once with the image found and once without. The creation goes through the same calls up to
  // the look-up in both, so the checks ahead of the branch hold for either.
  for (const u32 image : {kImage, 0u}) {
    f.clear_calls();
    answer(f, kPublic, image);
    cpu.regs.cr = 0xFFFFFFFF;
    f.call(kCamera);
    // The stubbed assert returns, so even without an image the creation runs to its end and hands
    // back the object.
    EXPECT_EQ(cpu.regs.gpr[3], kCamGObj);
    const auto create = f.calls_to(kCreateGObj).at(0);
    EXPECT_EQ(create.arg(3), 17u);
    EXPECT_EQ(create.arg(4), 18u);
    EXPECT_EQ(create.arg(5), 0u);
    EXPECT_EQ(f.calls_to(kCObjFromDesc).at(0).arg(3), 0x803E0F34u);
    const auto attach = f.calls_to(kAttach).at(0);
    EXPECT_EQ(attach.arg(3), kCamGObj);
    EXPECT_EQ(attach.arg(4), 0x9Cu);
    EXPECT_EQ(attach.arg(5), kCObj);
    const auto link = f.calls_to(kGxLinkSorted).at(0);
    EXPECT_EQ(link.arg(4), kCameraDraw);
    EXPECT_EQ(link.arg(5), 2u);
    // 52 bytes, which makes the image pointer at +0x30 the last word of the record.
    EXPECT_EQ(f.calls_to(kAlloc).at(0).arg(3), 52u);
    const auto user = f.calls_to(kUserData).at(0);
    EXPECT_EQ(user.arg(3), kCamGObj);
    EXPECT_EQ(user.arg(4), 3u);
    EXPECT_EQ(user.arg(6), kRecord);
    EXPECT_EQ(f.calls_to(kDatFile).at(0).arg(3), 3u);
    EXPECT_EQ(f.calls_to(kPublic).at(0).arg(3), 0x8060C700u);
    EXPECT_EQ(f.calls_to(kPublic).at(0).arg(4), 0x803E0F6Cu);
    // The answer is stored even when it is 0. The camera's drawing tests this word and does
    // nothing without it.
    EXPECT_EQ(word(kRecord + 0x30), image);
    if (image) {
      EXPECT_EQ(f.calls_to(kMemzero).at(0).arg(4), 24u);
      EXPECT_TRUE(f.calls_to(kReport).empty());
      EXPECT_TRUE(f.calls_to(kAssert).empty());
    } else {
      EXPECT_TRUE(f.calls_to(kImageSetup).empty());
      const auto report = f.calls_to(kReport).at(0);
      EXPECT_EQ(report.arg(3), 0x803E0F98u);
      EXPECT_FALSE(report.float_args());
      const auto a = f.calls_to(kAssert).at(0);
      EXPECT_EQ(a.arg(3), 0x803E0EB4u);
      EXPECT_EQ(a.arg(4), 968u);
      EXPECT_EQ(a.arg(5), 0x804D45C8u);
    }
  }
}

// The stubs here record what the code passes at the moment of each call. The link mask is
// overwritten between passes and the vectors are passed by address, so reading them after the run
// would miss the earlier values.
struct SelvuneReflectionRender : SelvuneStageObjects {
  static constexpr u32 kCamGObj = 0x8060C000, kCObj = 0x8060C100, kRecord = 0x8060C200;
  static constexpr u32 kMatch = 0x8060C400, kMatchCObj = 0x8060C500;
  std::vector<u64> masks;
  std::vector<u32> eye_y, interest_y;
  SelvuneReflectionRender() {
    stub_and_plant_copies(
        f, kCameraDraw,
        {{kDrawReflect, 1}, {kMatchCamera, 2}, {kCamSwitch, 1},   {kGetNear, 1},     {kSetNear, 1},    {kGetFar, 1},
         {kSetFar, 1},      {kGetFov, 1},      {kSetFov, 1},      {kGetAspect, 1},   {kSetAspect, 1},  {kGetEye, 1},
         {kSetEye, 1},      {kGetInterest, 1}, {kSetInterest, 1}, {kSetCurrent, 1},  {kEraseColor, 1}, {kErase, 1},
         {kLightsOff, 1},   {kCamLights, 1},   {kCamMode, 2},     {kRenderLinks, 3}, {kFog, 1},        {kEndCurrent, 1},
         {kImageCopy, 1},   {kPerspective, 1}, {kViewMtx, 1},     {kMtxConcat, 1},   {kDrawBack, 1}});
    f.set_u32(kCamGObj + 0x28, kCObj);
    f.set_u32(kCamGObj + 0x2C, kRecord);
    f.set_u32(kRecord + 0x30, 0x8060CA00);
    f.set_u32(kMatch + 0x28, kMatchCObj);
    answer(f, kMatchCamera, kMatch);
    // A non-zero answer means the camera became current. The drawing between that call and the
    // image copy depends on it.
    answer(f, kSetCurrent, 1);
    answer(f, kViewMtx, 0x8060CB00);
    answer_float(f, kGetNear, 0.1);
    answer_float(f, kGetFar, 1000.0);
    answer_float(f, kGetFov, 0.7);
    answer_float(f, kGetAspect, 1.3);
    // The mask is a doubleword at +0x20 of the camera object and is read at its full width, so
    // stray bits in the upper half would show.
    f.stub(kRenderLinks, [this](rt::Cpu& c) { masks.push_back(rt::read64(c, kCamGObj + 0x20)); });
    // Only the height is written, here as a NaN with a payload. Negation must flip nothing but its
    // sign bit, giving 0xFFC00001.
    f.stub(kGetEye, [](rt::Cpu& c) { rt::write32(c, c.regs.gpr[4] + 4, 0x7FC00001u); });
    f.stub(kGetInterest, [](rt::Cpu& c) { rt::write32(c, c.regs.gpr[4] + 4, bits(-3.0f)); });
    f.stub(kSetEye, [this](rt::Cpu& c) { eye_y.push_back(rt::read32(c, c.regs.gpr[4] + 4)); });
    f.stub(kSetInterest, [this](rt::Cpu& c) { interest_y.push_back(rt::read32(c, c.regs.gpr[4] + 4)); });
    f.set_f32(kCObj + 0x40, 30.0f);
    f.set_f32(kCObj + 0x44, 1.25f);
  }
};

TEST_F(SelvuneReflectionRender, RendersThreePassesAndBuildsTheMatrix) {
  cpu.regs.gpr[4] = 0x55;
  call_with(kCameraDraw, kCamGObj);
  // Three passes with different masks: 37 is bits 0, 2 and 5, 112 is bits 4 to 6, and 128 is bit
  // 7. The mask has to be set before each render call, not once for all.
  EXPECT_EQ(masks, (std::vector<u64>{37, 112, 128}));
  std::vector<u32> passes;
  for (const auto& c : f.calls_to(kRenderLinks)) {
    EXPECT_EQ(c.arg(3), kCamGObj);
    passes.push_back(c.arg(4));
  }
  EXPECT_EQ(passes, (std::vector<u32>{3, 7, 7}));
  EXPECT_EQ(eye_y, (std::vector<u32>{0xFFC00001u}));
  EXPECT_EQ(interest_y, (std::vector<u32>{bits(3.0f)}));
  // Each lens value is read from the matched camera and written to this one. 0.1, 0.7 and 1.3 pass
  // through a single on the way, so the expected values are rounded as well, while 1000 is exact.
  for (const auto& [get, set, value] : {std::tuple{kGetNear, kSetNear, f64(f32(0.1))},
                                        {kGetFar, kSetFar, 1000.0},
                                        {kGetFov, kSetFov, f64(f32(0.7))},
                                        {kGetAspect, kSetAspect, f64(f32(1.3))}}) {
    EXPECT_EQ(f.calls_to(get).at(0).arg(3), kMatchCObj);
    EXPECT_EQ(f.calls_to(set).at(0).arg(3), kCObj);
    EXPECT_EQ(f.calls_to(set).at(0).farg(1), value) << std::hex << set;
  }
  std::vector<u32> modes;
  for (const auto& c : f.calls_to(kCamMode)) modes.push_back(c.arg(3));
  // The mode switched on for part of the drawing has to be switched off again.
  EXPECT_EQ(modes, (std::vector<u32>{1, 0}));
  const auto color = f.calls_to(kEraseColor).at(0);
  EXPECT_EQ(color.r, (std::array<u32, 8>{255, 0, 255, 1, color.r[4], color.r[5], color.r[6], color.r[7]}));
  const auto erase = f.calls_to(kErase).at(0);
  EXPECT_EQ(erase.arg(3), kCObj);
  EXPECT_EQ(erase.arg(4), 1u);
  EXPECT_EQ(erase.arg(5), 0u);
  EXPECT_EQ(erase.arg(6), 0u);
  EXPECT_EQ(f.calls_to(kLightsOff).at(0).arg(3), 0u);
  EXPECT_EQ(f.calls_to(kCamLights).at(0).arg(3), 0u);
  EXPECT_EQ(f.calls_to(kFog).at(0).arg(3), 0u);
  const auto copy = f.calls_to(kImageCopy).at(0);
  EXPECT_EQ(copy.r, (std::array<u32, 8>{0x8060CA00, 0, 0, 1, copy.r[4], copy.r[5], copy.r[6], copy.r[7]}));
  const auto persp = f.calls_to(kPerspective).at(0);
  // Field of view and aspect come from this camera's own words at +0x40 and +0x44, not from the
  // stubbed getters.
  EXPECT_EQ(persp.farg(1), 30.0);
  EXPECT_EQ(persp.farg(2), 1.25);
  EXPECT_EQ(persp.farg(3), f64(0.49f));
  EXPECT_EQ(persp.farg(4), f64(-0.49f));
  EXPECT_EQ(persp.farg(5), 0.5);
  EXPECT_EQ(persp.farg(6), 0.5);
  EXPECT_EQ(persp.arg(3) - persp.sp, 0x34u);
  const auto concat = f.calls_to(kMtxConcat).at(0);
  EXPECT_EQ(concat.arg(3), persp.arg(3));
  EXPECT_EQ(concat.arg(4), 0x8060CB00u);
  // The product goes to the start of the record, which has room for a 3x4 matrix of singles, 48
  // bytes, before the image word at +0x30.
  EXPECT_EQ(concat.arg(5), kRecord);
  EXPECT_EQ(f.calls().front().target, kDrawReflect);
  EXPECT_EQ(f.calls().back().target, kDrawBack);
}

// Everything from erasing to ending the current camera is left out, but the image copy, the matrix
// and the closing call still happen.
TEST_F(SelvuneReflectionRender, FailedCurrentCameraStillCopiesAndBuilds) {
  answer(f, kSetCurrent, 0);
  call_with(kCameraDraw, kCamGObj);
  for (const u32 none : {kEraseColor, kErase, kLightsOff, kCamLights, kCamMode, kRenderLinks, kFog, kEndCurrent})
    EXPECT_TRUE(f.calls_to(none).empty()) << std::hex << none;
  EXPECT_EQ(f.calls_to(kImageCopy).size(), 1u);
  EXPECT_EQ(f.calls_to(kMtxConcat).size(), 1u);
  EXPECT_EQ(f.calls().back().target, kDrawBack);
}

TEST_F(SelvuneReflectionRender, NoMatchCameraSkipsTheCopy) {
  // Two ways to have no camera to match: no object at all, or an object whose camera is 0. The
  // second pair also restores the object's answer that the first one removed.
  for (const auto& [match, cobj] : {std::pair{0u, kMatchCObj}, {kMatch, 0u}}) {
    f.clear_calls();
    answer(f, kMatchCamera, match);
    f.set_u32(kMatch + 0x28, cobj);
    call_with(kCameraDraw, kCamGObj);
    for (const u32 none : {kGetNear, kSetNear, kGetEye, kSetEye, kGetInterest, kSetInterest})
      EXPECT_TRUE(f.calls_to(none).empty()) << std::hex << none;
    // The render then goes on with the settings the camera already has. The switch routine still
    // gets whatever object was found, even 0.
    EXPECT_EQ(f.calls_to(kRenderLinks).size(), 3u);
    EXPECT_EQ(f.calls_to(kCamSwitch).at(0).arg(3), match);
  }
}

TEST_F(SelvuneReflectionRender, NoImageReturnsAtOnce) {
  f.set_u32(kRecord + 0x30, 0);
  call_with(kCameraDraw, kCamGObj);
  // The image is tested before the first call, so not even the opening one is made.
  EXPECT_TRUE(f.calls().empty());
}

TEST_F(SelvuneStageObjects, PreloadRequest) {
  stub_and_plant(f, kPreload, {kTexSize, kPreloadFile});
  // Sizes are rounded up to a multiple of 32 by adding 31 and dropping the low five bits. 9600 is
  // one already, 9601 becomes 9632, and 0xFFFFFFF0 overflows to 15 and so to 0.
  for (const auto& [size, rounded] : {std::pair{9600u, 9600u}, {9601u, 9632u}, {0xFFFFFFF0u, 0x00000000u}}) {
    f.clear_calls();
    answer(f, kTexSize, size);
    f.call(kPreload);
    const auto tex = f.calls_to(kTexSize).at(0);
    EXPECT_EQ(tex.r, (std::array<u32, 8>{80, 60, 4, 0, 0, tex.r[5], tex.r[6], tex.r[7]}));
    const auto load = f.calls_to(kPreloadFile).at(0);
    EXPECT_EQ(load.r, (std::array<u32, 8>{0, 2001, 4, 4, rounded, 0, 7, 16})) << size;
    // The ninth argument no longer fits in the registers r3 to r10 and is passed on the stack,
    // eight bytes above the stack pointer.
    EXPECT_EQ(word(load.sp + 8), 0u);
  }
}

// The answer is 1 only when the position is strictly above the joint, as with -1 over -1.5. Zero
// and minus zero are equal, and a NaN on either side compares false, so these give 0.
TEST_F(SelvuneStageObjects, ShadowCheckEdges) {
  stub_and_plant(f, kShadow, {kJointPosition});
  struct Case {
    f32 pos_y, joint_y;
    u32 want;
  };
  for (const Case k : {Case{0.0f, -0.0f, 0}, Case{kNaN, 1.0f, 0}, Case{1.0f, kNaN, 0}, Case{-1.0f, -1.5f, 1}}) {
    // The joint's position is returned through the address in r5. Only its height, the second
    // word, is written, as the result depends on nothing else.
    f.stub(kJointPosition, [y = k.joint_y](rt::Cpu& c) { rt::write32(c, c.regs.gpr[5] + 4, bits(y)); });
    f.set_f32(0x8060E004, k.pos_y);
    // Here r5 is the third argument of the check itself, the joint, which has to reach the
    // position call as its first.
    cpu.regs.gpr[5] = joint_at(1);
    call_with(kShadow, 0x8060E000);
    EXPECT_EQ(cpu.regs.gpr[3], k.want);
    const auto at = f.calls_to(kJointPosition).back();
    EXPECT_EQ(at.arg(3), joint_at(1));
    EXPECT_EQ(at.arg(5) - at.sp, 0x14u);
  }
}

}  // namespace
}  // namespace korv::game::stage_grselvune_objects_test
