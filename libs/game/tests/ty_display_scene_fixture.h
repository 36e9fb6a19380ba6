/*
 * Builds the guest memory and stubs in which one function of the unit can run by itself. The
 * constructor registers the unit, plants call sites, stubs callees and other unit functions, and
 * then points the globals at records in fixture memory. A test adds its own stubs or data, starts
 * the function with run(), and inspects memory through word(), byte() and single() or calls
 * through order_of(). Stubs that make objects share one counter, so an object's address tells how
 * many were made before it.
 */
#pragma once
// The trophy display unit on the port fixture: its records at fixed
// addresses behind the unit's globals, every callee a stand-in (objects and
// joints from fixed pools), the game's constants at unusual values, and each
// ported function's call sites planted so that its calls resolve.
#include <algorithm>
#include <bit>
#include <utility>
#include <vector>

#include "game/testing/port_fixture.h"
#include "guest_branch.h"
#include "rt/access.h"

namespace korv::game::ty_display_scene_fixture {

// The unit's functions.
constexpr u32 kPositionSort = 0x8031830C;
constexpr u32 kSlotSort = 0x80318714;
constexpr u32 kChooseTrophies = 0x80318B1C;
constexpr u32 kRingLayout = 0x80318CB4;
constexpr u32 kGridLayout = 0x80319540;
constexpr u32 kTriangleLayout = 0x80319994;
constexpr u32 kFrameCamera = 0x80319EF0;
constexpr u32 kCameraProc = 0x8031A4EC;
constexpr u32 kDebugCameraProc = 0x8031A94C;
constexpr u32 kModelSetUp = 0x8031B1FC;
constexpr u32 kLights = 0x8031B328;
constexpr u32 kOnEnter = 0x8031B460;
constexpr u32 kTearDown = 0x8031B850;
constexpr u32 kOnFrame = 0x8031B9A4;
constexpr u32 kDisplayEntry = 0x8031B9DC;
constexpr u32 kDebugOffset = 0x8031BA78;
constexpr u32 kGroupFileName = 0x8031BBF4;
constexpr u32 kBuildModel = 0x8031BC54;
constexpr u32 kShowFullModel = 0x8031BF34;
constexpr u32 kDebugText = 0x8031C1D0;
constexpr u32 kLoadTrophyData = 0x8031C2CC;
constexpr u32 kClearGroupArchives = 0x8031C8B8;

// Callees.
constexpr u32 kIsJapanese = 0x8000AE58;
constexpr u32 kMemzero = 0x8000C160;
constexpr u32 kAngleOf = 0x8000D008;
constexpr u32 kApplyEuler = 0x8000E138;
constexpr u32 kLoadCamera = 0x80013B14;
constexpr u32 kLoadSymbols = 0x80016C64;
constexpr u32 kLoadArchive = 0x80016DBC;
constexpr u32 kFreeArchive = 0x80016EFC;
constexpr u32 kSound = 0x80024030;
constexpr u32 kLeaveScene = 0x801A4B60;
constexpr u32 kResetCombo = 0x8022F218;
constexpr u32 kResetRules = 0x8022F268;
constexpr u32 kTextCursor = 0x80302A3C;
constexpr u32 kTextErase = 0x80302BB0;
constexpr u32 kTextPrint = 0x80302BE4;
constexpr u32 kTrophyTotal = 0x80304870;
constexpr u32 kPressed = 0x80305B88;
constexpr u32 kHeld = 0x80305C44;
constexpr u32 kStickX = 0x80305D00;
constexpr u32 kStickY = 0x80305DB0;
constexpr u32 kCStickX = 0x80305EB4;
constexpr u32 kCStickY = 0x80305FB8;
constexpr u32 kCameraRender = 0x803068E0;
constexpr u32 kFogRender = 0x80306930;
constexpr u32 kAttachAnims = 0x80306A48;
constexpr u32 kLoadLights = 0x80306EEC;
constexpr u32 kLoadTrophyModel = 0x80308250;
constexpr u32 kShowTrophyModel = 0x803087F4;
constexpr u32 kTrophyData = 0x803124BC;
constexpr u32 kPrepareTrophies = 0x8031263C;
constexpr u32 kSprintf = 0x80323CF4;
constexpr u32 kTanf = 0x803261BC;
constexpr u32 kReport = 0x803456A8;
constexpr u32 kVozaz = 0x80345728;
constexpr u32 kLightColour = 0x80366CA4;
constexpr u32 kGetInterest = 0x803686AC;
constexpr u32 kSetInterest = 0x80368718;
constexpr u32 kGetEye = 0x80368784;
constexpr u32 kSetEye = 0x803687F0;
constexpr u32 kGetFov = 0x80369BC8;
constexpr u32 kSetFov = 0x80369BEC;
constexpr u32 kRemoveAnims = 0x8036F6B4;
constexpr u32 kLoadJoint = 0x80370E44;
constexpr u32 kAddChild = 0x803717A8;
constexpr u32 kSetFlagsAll = 0x80371D9C;
constexpr u32 kClearFlagsAll = 0x80371F9C;
constexpr u32 kJointAlloc = 0x8037210C;
constexpr u32 kMarkDirty = 0x803732E8;
constexpr u32 kLoadFog = 0x8037DC38;
constexpr u32 kMemAlloc = 0x8037F1E4;
constexpr u32 kPublicAddress = 0x80380358;
constexpr u32 kRandi = 0x80380580;
constexpr u32 kAssert = 0x80388220;
constexpr u32 kSetupProc = 0x8038FD54;
constexpr u32 kGObjCreate = 0x803901F0;
constexpr u32 kGObjFree = 0x80390228;
constexpr u32 kSetupGXLink = 0x8039069C;
constexpr u32 kSetupGXLinkMax = 0x8039075C;
constexpr u32 kAttachObject = 0x80390A70;
constexpr u32 kGObjStart = 0x80390CD4;

// Guest data.
constexpr u32 kLeaveFlag = 0x804A2850;
constexpr u32 kGroupArchiveWords = 0x804A2DE8;
constexpr u32 kDbLevel = 0x804D4A08;
// This word and the four after it hold pointers, not records. The constructor aims them at the
// fixture memory below, and a run of kOnEnter stores them anew from its allocations.
constexpr u32 kShowStateWord = 0x804D6ED4;
constexpr u32 kJointTableWord = 0x804D6F10;
constexpr u32 kLayoutWord = 0x804D6F14;
constexpr u32 kStateWord = 0x804D6F18;
constexpr u32 kSceneWord = 0x804D6F1C;
constexpr u32 kDebugFlag = 0x804D6F20;
constexpr u32 kDebugTextWord = 0x804D6F24;
constexpr u32 kBHeld = 0x804D6F28;
constexpr u32 kFullModelWord = 0x804D6F2C;
constexpr u32 kBias = 0x804DDFB8;  // double

// Fixture memory.
constexpr u32 kLayout = 0x80600000;
// The records must stay clear of each other when one grows. The state's 128 bytes end at
// 0x80602080, below the scene, and the scene's 264 bytes end at 0x80602208, below the joint table.
constexpr u32 kState = 0x80602000;
constexpr u32 kScene = 0x80602100;
constexpr u32 kJointTable = 0x80602400;
constexpr u32 kShow = 0x80602900;
constexpr u32 kCamera = 0x80603000;  // the camera GObj; its CObj at kCameraObj
constexpr u32 kCameraObj = 0x80603100;
constexpr u32 kGObjBase = 0x80620000;  // made objects, 0x40 apart, each with its joint
constexpr u32 kJointBase = 0x80640000;  // joints, 0x100 apart
constexpr u32 kModelGObj = 0x80630000;  // the display model; its joint kModelJoint
constexpr u32 kModelJoint = 0x80631000;
constexpr u32 kScaledJoint = 0x80632000;

// The pool has 0x10000 bytes before it reaches kModelGObj, which is room for 1024 objects.
inline u32 gobj_at(u32 i) { return kGObjBase + 0x40 * i; }

// The targets of the recorded calls among `wanted`, in call order.
inline std::vector<u32> order_of(const testing::PortFixture& f, const std::vector<u32>& wanted) {
  std::vector<u32> out;
  // Repeated calls stay repeated and other targets are dropped, so a test can compare the order of
  // a few callees whatever is called between them.
  for (const auto& c : f.calls())
    if (std::find(wanted.begin(), wanted.end(), c.target) != wanted.end()) out.push_back(c.target);
  return out;
}
// Index 200, at 0x8064C800, is reserved for the kJointAlloc stub, so a test has to make at most
// 200 objects to keep their joints apart from it.
inline u32 joint_at(u32 i) { return kJointBase + 0x100 * i; }

struct DisplayFixture {
  testing::PortFixture f;
  // A test that runs the code again and names objects by gobj_at(0) has to set this back to zero
  // first.
  u32 made = 0;  // objects made so far

  // Every function of the unit but `under_test` a stand-in too.
  explicit DisplayFixture(u32 under_test) {
    f.register_unit("vantor/ty/tydisplay");
    using P = std::pair<u32, u32>;
    // Each row gives a function's callees with their number of call sites, and the order matters.
    // Tests derive return offsets from it at four bytes a site: in the kLights row, kReport and
    // kVozaz return at 4 and 8, so the two kPublicAddress sites return at 12 and 16. Adding,
    // removing or moving an entry, or changing a count, shifts everything after it in that row and
    // breaks those checks.
    const std::vector<std::pair<u32, std::vector<P>>> sites = {
        {kFrameCamera,
         {{kGetEye, 1}, {kSetInterest, 1}, {kSetEye, 1}, {kTanf, 1}, {kSetFov, 1}, {kAngleOf, 2}, {kMarkDirty, 3},
          {kReport, 1}, {kAssert, 4}}},
        {kCameraProc,
         {{kGetInterest, 2}, {kGetEye, 2}, {kGetFov, 1}, {kStickX, 1}, {kStickY, 1}, {kCStickX, 1}, {kCStickY, 1},
          {kResetCombo, 1}, {kResetRules, 1}, {kSound, 2}, {kPressed, 2}, {kHeld, 2}, {kSetFov, 3},
          {kSetInterest, 2}, {kSetEye, 1}, {kApplyEuler, 1}}},
        {kDebugCameraProc,
         {{kGetInterest, 2}, {kGetEye, 2}, {kGetFov, 1}, {kStickX, 1}, {kStickY, 1}, {kCStickX, 1}, {kCStickY, 1},
          {kHeld, 8}, {kPressed, 7}, {kSound, 1}, {kAssert, 4}, {kMarkDirty, 4}, {kDebugOffset, 4}, {kGObjFree, 2},
          {kBuildModel, 2}, {kSetEye, 3}, {kSetFov, 3}, {kSetInterest, 2}, {kApplyEuler, 1}}},
        {kLights,
         {{kReport, 1}, {kVozaz, 1}, {kPublicAddress, 2}, {kGObjCreate, 2}, {kLoadLights, 1}, {kAttachObject, 2},
          {kSetupGXLink, 2}, {kLightColour, 1}, {kLoadFog, 1}}},
        {kOnEnter,
         {{kMemAlloc, 5}, {kHeld, 4}, {kPrepareTrophies, 1}, {kMemzero, 4}, {kTrophyTotal, 1}, {kDebugText, 1},
          {kIsJapanese, 1}, {kLoadArchive, 1}, {kGroupFileName, 1}, {kLoadSymbols, 1}, {kPublicAddress, 1},
          {kLoadCamera, 1}, {kGObjCreate, 1}, {kAttachObject, 1}, {kSetupGXLinkMax, 1}, {kSetupProc, 1},
          {kGObjStart, 1}, {kLights, 1}, {kModelSetUp, 1}, {kBuildModel, 1}, {kRingLayout, 1}, {kRandi, 2},
          {kGridLayout, 1}, {kTriangleLayout, 1}, {kFrameCamera, 1}}},
        {kOnFrame, {{kTearDown, 1}, {kLeaveScene, 1}}},
        {kBuildModel,
         {{kDisplayEntry, 1}, {kGObjCreate, 1}, {kJointAlloc, 1}, {kAttachObject, 1}, {kSetupGXLink, 1},
          {kPublicAddress, 2}, {kLoadJoint, 2}, {kAddChild, 2}, {kAttachAnims, 1}, {kRemoveAnims, 1}, {kAssert, 4},
          {kMarkDirty, 2}, {kTextErase, 1}, {kTextCursor, 1}, {kSprintf, 1}, {kTextPrint, 1}, {kShowFullModel, 1}}},
        {kShowFullModel,
         {{kFreeArchive, 1}, {kLoadTrophyModel, 1}, {kShowTrophyModel, 1}, {kClearFlagsAll, 2}, {kSetFlagsAll, 1},
          {kAssert, 4}, {kMarkDirty, 4}}},
        {kLoadTrophyData, {{kTrophyData, 1}}},
    };
    for (const auto& [function, callees] : sites) plant_call_counts(f, function, callees);
    // These are stubbed whatever under_test says. A unit function that a test wants to run for
    // real belongs in the conditional list further down. Derived fixtures replace some of these
    // stubs later, such as kHeld and kMemAlloc, when a result matters.
    for (const u32 a :
         {kPositionSort, kSlotSort, kChooseTrophies, kRingLayout, kGridLayout, kModelSetUp, kTearDown, kDebugOffset,
          kDebugText, kIsJapanese, kMemzero, kApplyEuler, kFreeArchive, kSound, kLeaveScene, kResetRules, kTextCursor,
          kTextErase, kTextPrint, kStickX, kStickY, kCStickX, kCStickY, kAttachAnims, kLoadTrophyModel, kTrophyData,
          kPrepareTrophies, kSprintf, kReport, kVozaz, kLightColour, kGetInterest, kSetInterest, kSetEye, kSetFov,
          kRemoveAnims, kAddChild, kSetFlagsAll, kClearFlagsAll, kMarkDirty, kAssert, kGObjFree, kSetupGXLink,
          kSetupGXLinkMax, kAttachObject, kGObjStart, kResetCombo, kPressed, kHeld, kGetEye, kTanf, kAngleOf,
          kLoadCamera, kLoadLights, kLoadFog, kShowTrophyModel, kLoadArchive, kMemAlloc, kRandi, kTrophyTotal,
          kLoadSymbols, kGetFov})
      f.stub(a);
    // Made objects come from the pool, each with its own joint attached.
    const auto make = [this](rt::Cpu& c) {
      const u32 g = gobj_at(made);
      // The joint goes to +0x28, the same place where the fixed camera object keeps its own
      // object, so code that follows that pointer finds a valid address.
      rt::write32(c, g + 0x28, joint_at(made));
      ++made;
      c.regs.gpr[3] = g;
    };
    // The function under test is skipped here, since a stub at its address would stand in for the
    // code the test means to run.
    for (const u32 a : {kTriangleLayout, kFrameCamera, kCameraProc, kDebugCameraProc, kLights, kOnEnter, kOnFrame,
                        kDisplayEntry, kGroupFileName, kShowFullModel, kLoadTrophyData, kClearGroupArchives})
      if (a != under_test) f.stub(a);
    f.stub(kGObjCreate, make);
    // A built model comes from the same pool and counter as kGObjCreate, so the two kinds of
    // object are numbered together in call order.
    if (under_test != kBuildModel) f.stub(kBuildModel, make);
    f.stub(kJointAlloc, [](rt::Cpu& c) { c.regs.gpr[3] = joint_at(200); });
    // The result is the argument moved by a fixed distance, so a test can tell which descriptor a
    // joint was loaded from.
    f.stub(kLoadJoint, [](rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[3] + 0x10000; });
    // Each lookup succeeds by default, with a result that can be traced to the symbol address in
    // r4. Tests of a missing symbol have to install their own stub that returns 0.
    f.stub(kPublicAddress, [](rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[4] + 0x1000; });

    f.set_u32(kLayoutWord, kLayout);
    f.set_u32(kStateWord, kState);
    f.set_u32(kSceneWord, kScene);
    f.set_u32(kJointTableWord, kJointTable);
    f.set_u32(kShowStateWord, kShow);
    f.set_u32(kCamera + 0x28, kCameraObj);
    // Functions that expect an entered scene find a camera here; a run of kOnEnter clears the
    // record and stores the camera it makes.
    f.set_u32(kState + 0x00, kCamera);
    // The value is 2^52 + 2^31, which PowerPC code subtracts to turn a signed integer into a
    // double. For 3, the words 0x43300000 and 0x80000003 form 2^52 + 2^31 + 3, and the subtraction
    // leaves 3. With another value here such conversions would come out wrong.
    f.set_f64(kBias, 4503601774854144.0);  // 0x4330000080000000
  }

  void set_f32(u32 a, f32 v) { f.set_f32(a, v); }
  // Reinterprets the stored bits without converting the number, so an exact comparison with the
  // expected constant is valid.
  f32 single(u32 a) { return std::bit_cast<f32>(rt::read32(f.cpu(), a)); }
  u32 word(u32 a) { return rt::read32(f.cpu(), a); }
  // Widened to u32 so that a failed check prints a number and not a character.
  u32 byte(u32 a) { return rt::read8(f.cpu(), a); }
  // Registers keep whatever they held before, and the store log is dropped; a test that needs the
  // log calls f.call itself.
  void run(u32 addr) { f.call(addr); }
  void run(u32 addr, u32 r3) {
    // The first integer argument travels in r3, so it has to be set before the call.
    f.cpu().regs.gpr[3] = r3;
    f.call(addr);
  }
};

}  // namespace korv::game::ty_display_scene_fixture
