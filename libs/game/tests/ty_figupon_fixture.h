#pragma once
// The trophy pedestal unit on the port fixture: its records at fixed
// addresses behind the unit's globals, the main model's joints, the model
// GObj and its marker joint from fixed pools, every callee a stand-in (the
// unit's own functions too, unless a test keeps them ported), and each
// ported function's call sites planted so that its calls resolve.
#include <algorithm>
#include <bit>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "game/testing/port_fixture.h"
#include "guest_branch.h"
#include "rt/access.h"

namespace korv::game::ty_figupon_fixture {

// The unit's functions.
constexpr u32 kAttach = 0x80314AA8;
constexpr u32 kOwned = 0x80314B54;
constexpr u32 kRender = 0x80314BE4;
constexpr u32 kPiece = 0x80314C5C;
constexpr u32 kFirstJointProc = 0x803152BC;
constexpr u32 kDigits = 0x803153EC;
constexpr u32 kNoticeProc = 0x80315574;
constexpr u32 kSequence = 0x803155C8;
constexpr u32 kUnlock = 0x80316420;
constexpr u32 kModels = 0x8031753C;
constexpr u32 kCameras = 0x80317A60;
constexpr u32 kOnEnter = 0x80317D80;
constexpr u32 kExit = 0x803181BC;
constexpr u32 kOnFrame = 0x803182D4;

// Callees.
constexpr u32 kIsJapanese = 0x8000AE58;
constexpr u32 kMemzero = 0x8000C160;
constexpr u32 kLoadSymbols = 0x80016C64;
constexpr u32 kFreeFile = 0x80016EFC;
constexpr u32 kSoundsOff = 0x80023694;
constexpr u32 kAudioStop = 0x800236DC;
constexpr u32 kSound = 0x800237A8;
constexpr u32 kSoundWith = 0x80023870;
constexpr u32 kCounter = 0x801623D8;
constexpr u32 kRumblePort = 0x801677F0;
constexpr u32 kRumble = 0x801678F8;
constexpr u32 kLeaveScene = 0x801A4B60;
constexpr u32 kOwnedCount = 0x803048C0;
constexpr u32 kClassEnabled = 0x80304B0C;
constexpr u32 kClassSize = 0x80304B94;
constexpr u32 kRegionAllows = 0x80304CC8;
constexpr u32 kDraw = 0x80305058;
constexpr u32 kPrepareTables = 0x80305918;
constexpr u32 kTrophyProperty = 0x803060BC;
constexpr u32 kRemoveUserData = 0x80306CF4;
constexpr u32 kViewLights = 0x80306D70;
constexpr u32 kLoadLights = 0x80306EEC;
constexpr u32 kShowMarker = 0x803083D8;
constexpr u32 kPrepareTrophies = 0x8031263C;
constexpr u32 kReport = 0x803456A8;
constexpr u32 kVozaz = 0x80345728;
constexpr u32 kSetRate = 0x8036530C;
constexpr u32 kEraseScreen = 0x803676F8;
constexpr u32 kSetCurrent = 0x80368458;
constexpr u32 kEndCurrent = 0x80368608;
constexpr u32 kReqAnim = 0x8036F8BC;
constexpr u32 kAddAnim = 0x8036FB5C;
constexpr u32 kAnim = 0x80370928;
constexpr u32 kLoadJoint = 0x80370E44;
constexpr u32 kSetFlags = 0x80371D9C;
constexpr u32 kClearFlags = 0x80371F9C;
constexpr u32 kMarkDirty = 0x803732E8;
constexpr u32 kEraseColour = 0x80374A88;
constexpr u32 kPadRenew = 0x80377CE8;
constexpr u32 kFogSet = 0x8037D970;
constexpr u32 kMemAlloc = 0x8037F1E4;
constexpr u32 kPublicAddress = 0x80380358;
constexpr u32 kRandf = 0x80380528;
constexpr u32 kRandi = 0x80380580;
constexpr u32 kAssert = 0x80388220;
constexpr u32 kRemoveProc = 0x8038FE24;
constexpr u32 kRemoveAllProcs = 0x8038FED4;
constexpr u32 kGObjCreate = 0x803901F0;
constexpr u32 kGObjFree = 0x80390228;
constexpr u32 kSetupGXLink = 0x8039069C;
constexpr u32 kAttachObject = 0x80390A70;
constexpr u32 kInitUserData = 0x80390B68;
constexpr u32 kRemoveUser = 0x80390BE4;
constexpr u32 kDrawLinks = 0x80390ED0;
constexpr u32 kLightRender = 0x80391044;
constexpr u32 kJointRender = 0x80391070;
constexpr u32 kSetMessage = 0x803A6368;

// Guest data.
constexpr u32 kStrings = 0x803FEA10;
constexpr u32 kDigitInit = 0x803B8958;
constexpr u32 kTrophyMode = 0x804A284C;
constexpr u32 kLeaveFlag = 0x804A2850;
constexpr u32 kShown = 0x804A2AA8;
constexpr u32 kJointFile = 0x804D5A90, kJointExpression = 0x804D5A98;
constexpr u32 kBaseArchive = 0x804D6EC8;
constexpr u32 kViewWord = 0x804D6ED4;
// These are addresses of pointer words, not of the records: the constructor stores kObjs, kData
// and kWork in them, and the ported code reaches the records by loading the pointers first.
constexpr u32 kObjsWord = 0x804D6EF0, kDataWord = 0x804D6EF4, kWorkWord = 0x804D6EF8;
constexpr u32 kCurrentProc = 0x804D7838;
constexpr u32 kJointKind = 0x804D7849, kLightKind = 0x804D784A;

// Fixture memory.
constexpr u32 kObjs = 0x80600000;
// The records from kObjs to kView lie 0x100 apart, so an offset of 0x100 or more in one lands in
// the next.
constexpr u32 kData = 0x80600100;
constexpr u32 kWork = 0x80600200;
constexpr u32 kView = 0x80600300;
constexpr u32 kModelGObj = 0x80601000;  // gobj_2; its joint kModelJoint
constexpr u32 kModelJoint = 0x80602000;
constexpr u32 kMarkerJoint = 0x80603000;  // joint_extra
constexpr u32 kJointBase = 0x80610000;    // joints entry k at 0x100 k, each with an AObj
constexpr u32 kAObjBase = 0x80620000;
constexpr u32 kHeap = 0x80700000;  // what the allocator stand-in hands out, 0x100 apart
constexpr u32 kProc = 0x80680000;  // the running proc record

// Entry 12, the last one the constructor links, is at 0x80610C00, well short of the AObj pool at
// kAObjBase.
inline u32 joint_at(u32 k) { return kJointBase + 0x100 * k; }
// The stride here is 0x40 and not 0x100, so entry 12 is at 0x80620300.
inline u32 aobj_at(u32 k) { return kAObjBase + 0x40 * k; }

inline constexpr u32 kUnitFunctions[] = {kAttach, kOwned, kRender, kPiece, kFirstJointProc, kDigits, kNoticeProc,
                                         kSequence, kUnlock, kModels, kCameras, kOnEnter, kExit, kOnFrame};

inline constexpr u32 kCallees[] = {
    kIsJapanese, kMemzero, kLoadSymbols, kFreeFile, kSoundsOff, kAudioStop, kSound, kSoundWith, kCounter,
    kRumblePort, kRumble, kLeaveScene, kOwnedCount, kClassEnabled, kClassSize, kRegionAllows, kDraw,
    kPrepareTables, kTrophyProperty, kViewLights, kLoadLights, kShowMarker, kPrepareTrophies, kReport, kVozaz,
    kSetRate, kEraseScreen, kSetCurrent, kEndCurrent, kReqAnim, kAddAnim, kAnim, kLoadJoint, kSetFlags,
    kClearFlags, kMarkDirty, kEraseColour, kPadRenew, kFogSet, kMemAlloc, kPublicAddress, kRandf, kRandi,
    kAssert, kRemoveProc, kRemoveAllProcs, kGObjCreate, kGObjFree, kSetupGXLink, kAttachObject, kInitUserData,
    kRemoveUser, kDrawLinks, kSetMessage};

struct FiguponFixture {
  testing::PortFixture f;
  // Nothing here resets the count between runs, so a second run in the same test continues with
  // fresh addresses instead of starting again at kHeap.
  u32 allocated = 0;

  // The unit's ports in `ported` stay ported; its other functions are stand-ins.
  explicit FiguponFixture(std::initializer_list<u32> ported) {
    f.register_unit("vantor/ty/tyfigupon");
    for (const u32 a : kCallees) f.stub(a);
    for (const u32 a : kUnitFunctions)
      if (std::find(ported.begin(), ported.end(), a) == ported.end()) f.stub(a);
    using P = std::pair<u32, u32>;
    // Each entry gives a function, its callees and how many calls to each are planted. The counts
    // must cover the call sites the ported function uses, or a later call has no planted
    // instruction to resolve to. kOwned, kUnlock, kModels and kCameras have no entry, so site has
    // nothing planted to search for them.
    const std::vector<std::pair<u32, std::vector<P>>> sites = {
        {kAttach, {{kPublicAddress, 3}, {kAddAnim, 1}, {kReqAnim, 1}}},
        {kRender, {{kSetCurrent, 1}, {kEraseColour, 1}, {kEraseScreen, 1}, {kDrawLinks, 1}, {kFogSet, 1}, {kEndCurrent, 1}}},
        {kPiece,
         {{kMemAlloc, 1}, {kInitUserData, 1}, {kRandi, 1}, {kReqAnim, 2}, {kSetRate, 1}, {kAssert, 16}, {kRandf, 2},
          {kMarkDirty, 6}, {kClearFlags, 1}, {kSoundWith, 1}, {kAnim, 1}, {kSound, 1}, {kGObjFree, 1}}},
        {kFirstJointProc, {{kMemAlloc, 1}, {kInitUserData, 1}, {kReqAnim, 2}, {kAnim, 1}, {kRemoveUser, 1}, {kRemoveProc, 1}}},
        {kDigits, {{kReqAnim, 1}, {kSetRate, 1}, {kAnim, 1}}},
        {kNoticeProc, {{kRemoveProc, 1}}},
        {kSequence,
         {{kReqAnim, 11}, {kAnim, 5}, {kSetRate, 1}, {kRumblePort, 1}, {kRumble, 1}, {kSound, 1}, {kSoundWith, 2},
          {kSoundsOff, 1}, {kOwned, 3}, {kClassEnabled, 1}, {kClassSize, 1}, {kDraw, 1}, {kUnlock, 1}, {kFreeFile, 1},
          {kGObjFree, 1}, {kSetMessage, 1}, {kShowMarker, 1}, {kCounter, 1}, {kDigits, 2}, {kRemoveProc, 1}}},
        {kOnEnter,
         {{kMemAlloc, 5}, {kMemzero, 5}, {kPrepareTrophies, 1}, {kPrepareTables, 1}, {kIsJapanese, 1},
          {kLoadSymbols, 1}, {kCameras, 1}, {kReport, 1}, {kVozaz, 1}, {kPublicAddress, 2}, {kGObjCreate, 2},
          {kLoadLights, 1}, {kAttachObject, 2}, {kSetupGXLink, 2}, {kViewLights, 1}, {kModels, 1}, {kLoadJoint, 1},
          {kAttach, 1}, {kReqAnim, 1}, {kAnim, 1}, {kAssert, 2}, {kMarkDirty, 1}, {kInitUserData, 1}, {kSetFlags, 1},
          {kCounter, 1}, {kDigits, 2}, {kOwned, 2}, {kClassEnabled, 1}, {kClassSize, 1}, {kPadRenew, 1}}},
        {kExit, {{kRemoveAllProcs, 1}, {kGObjFree, 1}, {kAudioStop, 1}}},
        {kOnFrame, {{kExit, 1}, {kLeaveScene, 1}}},
    };
    // Planting covers all listed functions, whether ported or replaced, so site gives the same
    // answers whatever the test selected.
    for (const auto& [function, callees] : sites) plant_call_counts(f, function, callees);
    f.stub(kMemAlloc, [this](rt::Cpu& c) { c.regs.gpr[3] = kHeap + 0x100 * allocated++; });

    f.set_u32(kObjsWord, kObjs);
    f.set_u32(kDataWord, kData);
    f.set_u32(kWorkWord, kWork);
    f.set_u32(kViewWord, kView);
    f.set_u32(kCurrentProc, kProc);
    // The chain mirrors how the code finds the model: the data word leads to kData, offset 8 of
    // that to the GObj, and offset 0x28 of that to the joint.
    f.set_u32(kData + 0x08, kModelGObj);
    f.set_u32(kModelGObj + 0x28, kModelJoint);
    f.set_u32(kData + 0x48, kMarkerJoint);
    // Thirteen pointers occupy offsets 0x10 to 0x40 of the data record, which leaves the marker
    // joint at 0x48 untouched. Each joint gets its own AObj at 0x7C, so a change to one animation
    // does not show up in another.
    for (u32 k = 0; k < 13; ++k) {
      f.set_u32(kData + 0x10 + 4 * k, joint_at(k));
      f.set_u32(joint_at(k) + 0x7C, aobj_at(k));
    }
  }

  // The address after the K-th planted bl to `callee` in `function`, less the
  // function's address: where its K-th call site returns.
  u32 site(u32 function, u32 callee, u32 k) {
    // Counts matches from zero, so k = 0 asks for the first call. With k = 1 the first match only
    // raises the count to 1, and the second one returns.
    u32 seen = 0;
    for (u32 off = 0;; off += 4) {
      const u32 w = rt::read32(f.cpu(), function + off);
      // This word is blr, the end of the planted code. Reaching it means there are k or fewer
      // calls to the callee, and the result is 0xFFFFFFFF instead of an offset.
      if (w == 0x4E800020u) return 0xFFFFFFFF;
      // A bl holds a distance relative to its own address, so the word to compare is computed anew
      // at each offset. The link register receives the address after the bl, hence the 4 added to
      // the result.
      if (w == bl_word(function + off, callee) && seen++ == k) return off + 4;
    }
  }

  // The stores of a call outside the guest stack, as "ADDR: BYTES".
  static std::vector<std::string> stores(const mem::WriteLog& log) {
    std::vector<std::string> out;
    // The comparison is on text and works because each entry starts with an address of eight
    // hexadecimal digits: "80600100" sorts before "81000000". Stores at 0x81000000 and above are
    // dropped as stack traffic, so fixture memory has to stay below that.
    for (const std::string& s : testing::store_texts(log))
      if (s < "81000000") out.push_back(s);
    return out;
  }
  // Arguments go into r3 and upwards in list order. The PowerPC convention passes eight integers
  // this way, in r3 to r10, so a longer list would not reach the callee as arguments.
  mem::WriteLog run_logged(u32 addr, std::initializer_list<u32> args) {
    u32 n = 3;
    for (const u32 a : args) f.cpu().regs.gpr[n++] = a;
    return f.call(addr);
  }

  u32 word(u32 a) { return rt::read32(f.cpu(), a); }
  u32 half(u32 a) { return rt::read16(f.cpu(), a); }
  u32 byte(u32 a) { return rt::read8(f.cpu(), a); }
  // Reinterprets the stored bits without converting them, so a planted 1.5 reads back as exactly
  // 1.5.
  f32 single(u32 a) { return std::bit_cast<f32>(rt::read32(f.cpu(), a)); }
  // Leaves the registers as they are, so a test can load argument registers itself, floating-point
  // ones included, before the call.
  void run(u32 addr) { f.call(addr); }
  void run(u32 addr, std::initializer_list<u32> args) {
    u32 n = 3;
    for (const u32 a : args) f.cpu().regs.gpr[n++] = a;
    f.call(addr);
  }
  std::vector<testing::StubCall> calls_to(u32 addr) const { return f.calls_to(addr); }
};

}  // namespace korv::game::ty_figupon_fixture
