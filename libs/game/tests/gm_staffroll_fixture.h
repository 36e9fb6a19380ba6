/*
 * Lets one function of the unit run against guest memory while its callees are replaced, so that a
 * test can check both the calls made and the words written. The constructor plants the call sites,
 * stubs each callee once and points the unit's globals at the fixture's arrays. A test then fills
 * memory, sets effects or answers, and runs the function through f. A stubbed call looks for an
 * effect first and takes the next queued answer if there is none. Recorded calls, queues and
 * texts_made carry over between runs within a test, so loops have to reset them.
 */
#pragma once
// The staff roll on the port fixture: every callee of the unit a recording
// stand-in (r3 from a queue unless a test gives it an effect), one call site
// of each planted in the guest code of every function of the unit, the
// unit's tables in guest memory, and helpers that build listed entries,
// joints and text lines.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <vector>

#include "game/testing/port_fixture.h"
#include "guest_branch.h"
#include "ppc/fp_bits.h"
#include "ppc/fp_single.h"
#include "rt/access.h"

namespace korv::game::gm_staffroll {

// The unit's functions.
inline constexpr u32 kCond644 = 0x801AA644, kCond664 = 0x801AA664, kCond688 = 0x801AA688, kCond6D8 = 0x801AA6D8,
                     kCond6FC = 0x801AA6FC, kCond774 = 0x801AA774, kOnFrame = 0x801AA7C4, kCameraProc = 0x801AA7F8,
                     kSceneRender = 0x801AA854, kOverlayRender = 0x801AAA28, kLightProc = 0x801AAABC,
                     kModelProc = 0x801AAB18, kEntryProc = 0x801AAB74, kRoll = 0x801AB200, kFogProc = 0x801AC67C,
                     kOnEnter = 0x801AC6D8, kOnExit = 0x801ACC90;

// Callees.
inline constexpr u32 kSetupMatrix = 0x80007D68, kSettingJP = 0x8000ADB4, kSettingUS = 0x8000ADD4,
                     kSavedJP = 0x8000AE58, kSavedUS = 0x8000AE90, kMemzero = 0x8000C160, kLights = 0x80011AC4,
                     kFindJoints = 0x80011E24, kArchive = 0x80016DBC, kFlash = 0x800206D4, kFlashInit = 0x800209F4,
                     kMusicTrack = 0x8002305C, kStopEffects = 0x80023694, kStopMusic = 0x800236DC,
                     kSound = 0x800237A8, kPlayMusic = 0x80023F28, kBankSet = 0x80026F2C, kBanks = 0x8002702C,
                     kBanksLoad = 0x80027168, kBanksWait = 0x80027648, kFade = 0x80028B6C, kSoundsOff = 0x80028B90,
                     kEfInit = 0x8005B4B8, kParticles = 0x8005C9A4, kEfLoad = 0x8006737C, kSavedFlag = 0x8015EDD4,
                     kKindUnlocked = 0x80164840, kAddAnims = 0x8016895C, kEndScene = 0x801A4B60,
                     kMusicTable = 0x801BEFB0, kPort = 0x801BF010, kToyOwned = 0x803048C0, kShl2i = 0x80322D30,
                     kTanf = 0x803261BC, kMtxCopy = 0x803421D0, kMtxConcat = 0x80342204, kMtxMultVec = 0x80342AA8,
                     kLObjAnim = 0x80365678, kLObjReqAnim = 0x803656F8, kEraseScreen = 0x803676F8,
                     kCObjAddAnim = 0x803678CC, kCObjAnim = 0x80367AB8, kCObjReqAnim = 0x80367B08,
                     kViewingMtx = 0x803683A4, kSetCurrent = 0x80368458, kEndCurrent = 0x80368608,
                     kGetFov = 0x80369BC8, kCObjLoad = 0x8036A590, kReqAnimAll = 0x8036F8BC, kReqAnim = 0x8036F934,
                     kAnimAll = 0x80370928, kLoadJoint = 0x80370E44, kReparent = 0x803718F4, kGetFlags = 0x80371CE8,
                     kMtxDirty = 0x803732E8, kEraseColour = 0x80374A88, kFogSet = 0x8037D970,
                     kFogLoad = 0x8037DC38, kFogAnimDesc = 0x8037DE7C, kFogReqAnim = 0x8037DED0,
                     kFogAnim = 0x8037DF2C, kAlloc = 0x8037F1E4, kRandi = 0x80380580, kAssert = 0x80388220,
                     kSetupProc = 0x8038FD54, kCreate = 0x803901F0, kGXLink = 0x8039069C, kGXLinkMax = 0x8039075C,
                     kFirstOfClass = 0x80390A3C, kAttach = 0x80390A70, kSuspend = 0x80390C5C, kResume = 0x80390C84,
                     kDrawLinks = 0x80390ED0, kLObjCallback = 0x80391044, kJObjCallback = 0x80391070,
                     kFogCallback = 0x803910B4, kCameraCallback = 0x803910D8, kGenerator = 0x8039F05C,
                     kAppSrt = 0x803A4294, kNewText = 0x803A5ACC, kFreeText = 0x803A5CC4, kCanvas = 0x803A611C,
                     kTextData = 0x803A62A0, kSetMessage = 0x803A6368, kNewTextAt = 0x803A6754,
                     kPrint = 0x803A6B98, kColourRange = 0x803A74F0, kDrawText = 0x803A84BC;

// The unit's data.
inline constexpr u32 kCredits = 0x803DBFD8, kColumns = 0x803DCF50, kCues = 0x803DCF60, kModelJoints = 0x803DD1C8,
                     kCorners = 0x803DD1E4, kPanel = 0x80480D58, kPads = 0x804C20BC;
inline constexpr u32 kBaseColour = 0x804D42C4, kHitColour = 0x804D42C8, kHoverColour = 0x804D42CC;
// These are the addresses of the variables themselves. kInfoPtr and kSortPtr hold pointers, which
// the constructor sets to the arrays at kInfo and kSort, so table entries are reached from those
// and not from here.
inline constexpr u32 kInfoPtr = 0x804D67F8, kSortPtr = 0x804D67FC, kCount = 0x804D6800, kCursorX = 0x804D6804,
                     kCursorY = 0x804D6808, kResult = 0x804D680C, kColumn = 0x804D6810, kCounter = 0x804D6814,
                     kPaused = 0x804D6818, kSpeed = 0x804D681C, kCoolDown = 0x804D6820, kMeter = 0x804D6824,
                     kMeterTarget = 0x804D6828, kSceneRoot = 0x804D682C, kSceneCamera = 0x804D6830,
                     kFog = 0x804D6838, kFast = 0x804D6848, kCueIndex = 0x804D684C, kLinkHeads = 0x804D7824;

// Where the fixture's objects live.
inline constexpr u32 kInfo = 0x80D00000, kSort = 0x80D10000, kTexts = 0x80E00000, kJoints = 0x80C40000,
                     kGObjs = 0x80C00000, kCamera = 0x80C80000, kRoot = 0x80C90000, kRootGObj = 0x80C98000;

// Stands in a callee list for a call through a pointer. It has no fixed target, so the constructor
// makes no stub for it.
inline constexpr u32 kSiteOfPointer = 0;

struct AssertStop {
  u32 line;
};

// Every callee a function of the unit calls, one site each (0: through a
// pointer).
inline const std::map<u32, std::vector<u32>>& planted_callees() {
  // Built on the first call and shared afterwards. A callee may stand in several lists, as kAssert
  // does in three.
  static const std::map<u32, std::vector<u32>> callees = {
      {kCond644, {kSavedFlag}},
      {kCond664, {kKindUnlocked}},
      {kCond688, {kKindUnlocked}},
      {kCond6D8, {kToyOwned}},
      {kCond6FC, {kToyOwned}},
      {kCond774, {kToyOwned}},
      {kOnFrame, {kSoundsOff, kStopMusic, kEndScene}},
      {kCameraProc, {kCObjAnim}},
      {kLightProc, {kLObjAnim}},
      {kModelProc, {kAnimAll}},
      {kFogProc, {kFogAnim}},
      {kSceneRender,
       {kSetCurrent, kEraseColour, kEraseScreen, kDrawLinks, kFogSet, kMtxCopy, kAssert, kMtxConcat, kDrawText,
        kEndCurrent}},
      {kOverlayRender, {kCameraCallback, kSetCurrent, kDrawText, kEndCurrent}},
      {kEntryProc,
       {kAnimAll, kGetFlags, kSiteOfPointer, kSavedJP, kNewText, kSettingJP, kSetMessage, kFreeText, kSetupMatrix,
        kViewingMtx, kAssert, kMtxConcat}},
      {kRoll, {kFindJoints, kPort,     kAssert,      kMtxDirty,  kGetFov,      kTanf,      kSavedUS,  kMtxMultVec,
               kReqAnim,    kSound,    kReqAnimAll,  kSavedJP,   kFreeText,    kNewText,   kSetMessage, kKindUnlocked,
               kGenerator,  kAppSrt,   kAnimAll,     kNewTextAt, kPrint,       kColourRange, kFade,   kFlash,
               kStopEffects, kParticles, kFirstOfClass, kSuspend, kResume}},
      {kOnEnter, {kEfInit,     kEfLoad,     kAlloc,       kTextData,  kCanvas,    kBankSet,    kBanks,
                  kBanksLoad,  kArchive,    kCreate,      kCObjLoad,  kAttach,    kGXLinkMax,  kCObjAddAnim,
                  kCObjReqAnim, kSetupProc, kShl2i,       kLights,    kGXLink,    kLObjReqAnim, kFogLoad,
                  kFogAnimDesc, kFogReqAnim, kLoadJoint,  kAddAnims,  kReqAnimAll, kSettingUS, kFindJoints,
                  kReparent,   kBanksWait,  kRandi,       kMusicTable, kMusicTrack, kPlayMusic, kFlashInit,
                  kMemzero}},
  };
  return callees;
}

class StaffRollFixture {
 public:
  testing::PortFixture f;
  // An address with no queue, or with a used-up one, answers 0, so a test need not queue trailing
  // zeros.
  std::map<u32, std::vector<u32>> answers;             // r3 of a stand-in's calls in turn, then 0
  // An effect hides the queue for its address completely. It must set r3 itself if the caller
  // reads a result, since otherwise r3 still holds the first argument.
  std::map<u32, std::function<void(rt::Cpu&)>> effects;  // in place of the answer queue

  StaffRollFixture() {
    f.register_unit("vantor/gm/gmstaffroll");
    // A new key reads as false, so a callee listed by several functions is stubbed the first time
    // and skipped later, while its call sites are still planted for each function.
    std::map<u32, bool> stubbed;
    for (const auto& [fn, callees] : planted_callees()) {
      plant_calls(f, fn, callees);
      for (const u32 c : callees)
        if (c != kSiteOfPointer && !stubbed[c]) {
          stubbed[c] = true;
          stub(c);
        }
    }
    effects[kAssert] = [](rt::Cpu& c) { throw AssertStop{c.regs.gpr[4]}; };
    // lb_80011E24(tree, slots, i, j, ..., -1): joint i of a tree is at
    // kJoints + 0x100 * i.
    effects[kFindJoints] = [](rt::Cpu& c) {
      // The indices are read from r5 to r10, the registers left for arguments after the tree and
      // the slots, up to the -1. With r5 = 3, r6 = 8 and r7 = -1, slot 0 gets kJoints + 0x300 and
      // slot 1 gets kJoints + 0x800.
      for (u32 k = 0; k < 6 && c.regs.gpr[5 + k] != 0xFFFFFFFF; ++k)
        rt::write32(c, c.regs.gpr[4] + 4 * k, kJoints + 0x100 * c.regs.gpr[5 + k]);
    };
    // Returns the word at 0x14 of the joint, so a test controls the flags by writing guest memory.
    effects[kGetFlags] = [](rt::Cpu& c) { c.regs.gpr[3] = rt::read32(c, c.regs.gpr[3] + 0x14); };
    effects[kNewText] = [this](rt::Cpu& c) { c.regs.gpr[3] = new_text(); };
    effects[kNewTextAt] = [this](rt::Cpu& c) { c.regs.gpr[3] = new_text(); };
    f.set_u32(kInfoPtr, kInfo);
    f.set_u32(kSortPtr, kSort);
    f.set_u32(kSceneCamera, kCamera);
    // One step per run unless a test sets another speed.
    f.set_u32(kSpeed, 1);
  }

  void stub(u32 addr) {
    // The effect is looked up at each call, so a test may set or replace one after stubbing. The
    // lambda keeps this, so the fixture must stay at the address where it was built.
    f.stub(addr, [this, addr](rt::Cpu& c) {
      if (const auto it = effects.find(addr); it != effects.end())
        it->second(c);
      else
        c.regs.gpr[3] = next_answer(addr);
    });
  }
  // Takes from the front: a queue of {1, 0} answers 1, then 0, and 0 from then on.
  u32 next_answer(u32 addr) {
    std::vector<u32>& a = answers[addr];
    if (a.empty()) return 0;
    const u32 v = a.front();
    a.erase(a.begin());
    return v;
  }
  // A stand-in whose result is f1.
  void answer_float(u32 addr, f64 value) {
    // Both halves of the paired register get the value; r3 is left alone. This replaces an effect
    // set earlier for the address.
    effects[addr] = [value](rt::Cpu& c) { c.regs.fpr[1] = {value, value}; };
  }

  u32 new_text() {
    const u32 t = kTexts + 0x100 * texts_made++;
    // Gives each text its own GObj address at the same offset as the text: the third text, at
    // kTexts + 0x200, gets 0x80F00200. The sum wraps past 32 bits and the subtraction wraps back,
    // which is well defined for unsigned values.
    f.set_u32(t + 0x54, 0x80F00000 + t - kTexts);  // the text's GObj
    return t;
  }
  // Setting this to 0 hands out the same addresses again from kTexts on; the words written there
  // before are not cleared.
  u32 texts_made = 0;

  // StaffInfoEntry n.
  u32 info(u32 n) const { return kInfo + 12 * n; }
  // Credits are 20 bytes each, and 198 of them end at 0x803DBFD8 + 0xF78 = 0x803DCF50, just where
  // kColumns begins. Entry 197 is therefore the last index that fits.
  u32 credit(u32 n) const { return kCredits + 20 * n; }
  // A sort record is 60 bytes: the entry index, its anchor at offset 4 and its 48-byte view matrix
  // at offset 8.
  u32 sorted(u32 k) const { return kSort + 60 * k; }
  u32 joint(u32 index) const { return kJoints + 0x100 * index; }

  // Entry n with two text lines made by the test.
  std::pair<u32, u32> give_lines(u32 n) {
    // The first line is made first, so it has the lower address and the second lies 0x100 above
    // it.
    const u32 a = new_text(), b = new_text();
    f.set_u32(info(n), a);
    f.set_u32(info(n) + 4, b);
    return {a, b};
  }

  // Keeps the order of the calls across all callees, which calls_of cannot show.
  std::vector<u32> targets() const {
    std::vector<u32> out;
    for (const auto& c : f.calls()) out.push_back(c.target);
    return out;
  }
  u32 calls_of(u32 addr) const { return u32(f.calls_to(addr).size()); }
  // Reinterprets the bits without converting: a word of 0x42C80000 reads as 100.
  f32 f32_at(u32 addr) { return std::bit_cast<f32>(rt::read32(f.cpu(), addr)); }
};

}  // namespace korv::game::gm_staffroll
