#pragma once
// The trophy list unit on the port fixture: its records at their guest
// addresses, the trophy scene's records at fixed places, every callee a
// stand-in (the unit's own functions too, unless a test keeps them ported),
// and each function's call sites planted so that its calls resolve.
#include <algorithm>
#include <initializer_list>
#include <utility>
#include <vector>

#include "game/testing/port_fixture.h"
#include "guest_branch.h"
#include "rt/access.h"

namespace korv::game::ty_list_fixture {

// The unit's functions.
constexpr u32 kDigits = 0x80312834;
constexpr u32 kRedraw = 0x80312904;
constexpr u32 kRefresh = 0x80312BAC;
constexpr u32 kMoveRow = 0x80312E88;
constexpr u32 kAdvance = 0x8031305C;
constexpr u32 kStartStep = 0x80313358;
constexpr u32 kIconMarker = 0x80313464;
constexpr u32 kLoadModel = 0x80313508;
constexpr u32 kBuildRows = 0x80313774;
constexpr u32 kInputProc = 0x80313BD8;
constexpr u32 kIntroProc = 0x8031438C;
constexpr u32 kRowsRender = 0x80314504;
constexpr u32 kCameras = 0x8031457C;
constexpr u32 kOpen = 0x803147C4;
constexpr u32 kClose = 0x803148E4;

// Callees.
constexpr u32 kMemzero = 0x8000C160;
constexpr u32 kCameraFromDesc = 0x80013B14;
constexpr u32 kSound = 0x80024030;
constexpr u32 kExitAsked = 0x8022F218;
constexpr u32 kExitDone = 0x8022F268;
constexpr u32 kTotal = 0x80304870;
constexpr u32 kCopies = 0x803048C0;
constexpr u32 kNewMark = 0x80304924;
constexpr u32 kToggleNew = 0x80304988;
constexpr u32 kPressed = 0x80305B88;
constexpr u32 kHeld = 0x80305C44;
constexpr u32 kStickX = 0x80305D00;
constexpr u32 kStickY = 0x80305DB0;
constexpr u32 kPositionOf = 0x803062BC;
constexpr u32 kSortOrder = 0x803067BC;
constexpr u32 kCameraRender = 0x80306954;
constexpr u32 kAttachAnims = 0x80306A48;
constexpr u32 kLoadLights = 0x80306EEC;
constexpr u32 kPanel = 0x80307470;
constexpr u32 kNameEntry = 0x803082F8;
constexpr u32 kIdAt = 0x80308354;
constexpr u32 kPoseIcon = 0x803083D8;
constexpr u32 kSceneBuild = 0x80310324;
constexpr u32 kHandOver = 0x80310660;
constexpr u32 kReport = 0x803456A8;
constexpr u32 kVozaz = 0x80345728;
constexpr u32 kSetRate = 0x8036530C;
constexpr u32 kEraseScreen = 0x803676F8;
constexpr u32 kSetCurrent = 0x80368458;
constexpr u32 kEndCurrent = 0x80368608;
constexpr u32 kSetInterest = 0x80368718;
constexpr u32 kSetEye = 0x803687F0;
constexpr u32 kSetScissor = 0x80369FF4;
constexpr u32 kSetViewport = 0x8036A058;
constexpr u32 kReqAnim = 0x8036F934;
constexpr u32 kAnim = 0x80370780;
constexpr u32 kAnimAll = 0x80370928;
constexpr u32 kLoadJoint = 0x80370E44;
constexpr u32 kUnref = 0x8037115C;
constexpr u32 kAddChild = 0x803717A8;
constexpr u32 kSetFlags = 0x80371D9C;
constexpr u32 kClearFlags = 0x80371F9C;
constexpr u32 kMarkDirty = 0x803732E8;
constexpr u32 kEraseColour = 0x80374A88;
constexpr u32 kPadRenew = 0x80377CE8;
constexpr u32 kFogSet = 0x8037D970;
constexpr u32 kPublicAddress = 0x80380358;
constexpr u32 kAssert = 0x80388220;
constexpr u32 kSetupProc = 0x8038FD54;
constexpr u32 kRemoveProc = 0x8038FE24;
constexpr u32 kRemoveAllProcs = 0x8038FED4;
constexpr u32 kGObjCreate = 0x803901F0;
constexpr u32 kGObjFree = 0x80390228;
constexpr u32 kSetupGXLink = 0x8039069C;
constexpr u32 kSetupGXLinkMax = 0x8039075C;
constexpr u32 kAttachObject = 0x80390A70;
constexpr u32 kProcStart = 0x80390CD4;
constexpr u32 kDrawLinks = 0x80390ED0;
constexpr u32 kNewText = 0x803A5ACC;
constexpr u32 kTextsOff = 0x803A5E70;
constexpr u32 kCanvas = 0x803A611C;
constexpr u32 kSetString = 0x803A6368;
constexpr u32 kHeaderText = 0x803A6754;
constexpr u32 kPrintf = 0x803A6B98;

// Guest data.
constexpr u32 kList = 0x804A2AC0;
constexpr u32 kInput = 0x804A2D6C;
constexpr u32 kLightBlock = 0x804A2D84;
constexpr u32 kRunState = 0x804A284C;
constexpr u32 kTextTable = 0x804D1124;
constexpr u32 kWhite = 0x804D3760, kBlack = 0x804D3764;
constexpr u32 kRowsCanvas = 0x804D6EE8, kHeaderCanvas = 0x804D6EEC;
// These are words that hold pointers. The constructor points them at kModels, kOrder and kRing
// below, so code under test reaches the fixture's memory through them.
constexpr u32 kModelsWord = 0x804D6ED8, kOrderWord = 0x804D6EDC, kRingWord = 0x804D6EE0;
constexpr u32 kCurrentProc = 0x804D7838;
constexpr u32 kPadStatus = 0x804C20BC;

// Fixture memory.
constexpr u32 kModels = 0x80600000;
constexpr u32 kArchive = 0x80900000;
constexpr u32 kOrder = 0x80601000;
constexpr u32 kRing = 0x80602000;
constexpr u32 kShownSlot = 0x80603000;
constexpr u32 kRootGObj = 0x80604000;
constexpr u32 kRootJoint = 0x80605000;
constexpr u32 kJoints = 0x80610000;  // row joints, 0x100 apart
constexpr u32 kTexts = 0x80620000;   // text objects, 0x80 apart
constexpr u32 kProc = 0x80680000;

// Rows are 52 bytes each. Twelve of them take 624 bytes, which is 0x270, the offset where the
// list's own head, tail and cursor pointers begin. A thirteenth row would overwrite those.
inline u32 row(u32 i) { return kList + 52 * i; }
inline u32 row_joint(u32 i) { return kJoints + 0x100 * i; }

// For each function the table gives its callees and the number of places it calls them from. The
// count matters as well as the name: site() looks up the K-th planted branch, and several tests
// tell calls apart by their return address. A changed number of call sites in a ported function
// needs the same change here.
inline const std::vector<std::pair<u32, std::vector<std::pair<u32, u32>>>>& call_sites() {
  static const std::vector<std::pair<u32, std::vector<std::pair<u32, u32>>>> sites = {
      {kRedraw,
       {{kTotal, 1}, {kAssert, 3}, {kNameEntry, 1}, {kSetString, 3}, {kIdAt, 1}, {kCopies, 1}, {kDigits, 1}}},
      {kRefresh,
       {{kSortOrder, 1}, {kPositionOf, 1}, {kTotal, 4}, {kAssert, 2}, {kMarkDirty, 2}, {kRedraw, 1},
        {kIconMarker, 1}, {kReqAnim, 1}, {kSetRate, 1}, {kAnim, 1}}},
      {kMoveRow, {{kAssert, 2}, {kMarkDirty, 2}, {kTotal, 1}, {kRedraw, 1}, {kIconMarker, 1}}},
      {kAdvance, {{kMoveRow, 2}, {kTotal, 2}, {kRedraw, 3}, {kClearFlags, 1}, {kSound, 1}}},
      {kStartStep, {{kRedraw, 2}}},
      {kIconMarker, {{kPoseIcon, 1}, {kUnref, 1}, {kNewMark, 1}, {kLoadModel, 1}}},
      {kLoadModel,
       {{kPublicAddress, 1}, {kVozaz, 1}, {kLoadJoint, 1}, {kAssert, 3}, {kMarkDirty, 3}, {kAddChild, 1},
        {kGObjCreate, 1}, {kAttachObject, 1}, {kSetupGXLink, 1}}},
      {kBuildRows,
       {{kTotal, 5}, {kPositionOf, 1}, {kLoadModel, 4}, {kAssert, 1}, {kAttachAnims, 1}, {kNewText, 3},
        {kStartStep, 1}, {kAdvance, 1}, {kRefresh, 1}}},
      {kInputProc,
       {{kTotal, 8}, {kAdvance, 1}, {kStartStep, 7}, {kStickX, 1}, {kStickY, 1}, {kHeld, 4}, {kExitAsked, 1},
        {kSound, 6}, {kRemoveProc, 3}, {kHandOver, 3}, {kClose, 3}, {kExitDone, 1}, {kPressed, 4},
        {kSceneBuild, 1}, {kRefresh, 2}, {kSetFlags, 3}, {kRedraw, 2}, {kAssert, 1}, {kMarkDirty, 1}}},
      {kIntroProc,
       {{kReqAnim, 1}, {kSetRate, 1}, {kAnimAll, 1}, {kHeaderText, 1}, {kTotal, 1}, {kPrintf, 1},
        {kRemoveAllProcs, 1}, {kSetupProc, 1}, {kProcStart, 1}}},
      {kRowsRender,
       {{kSetCurrent, 1}, {kEraseColour, 1}, {kEraseScreen, 1}, {kDrawLinks, 1}, {kFogSet, 1}, {kEndCurrent, 1}}},
      {kCameras,
       {{kPublicAddress, 1}, {kGObjCreate, 2}, {kCameraFromDesc, 2}, {kAttachObject, 2}, {kSetupGXLinkMax, 2},
        {kSetupProc, 1}, {kProcStart, 1}, {kCanvas, 2}, {kSetInterest, 1}, {kSetEye, 1}, {kSetViewport, 1},
        {kTotal, 1}, {kSetScissor, 1}}},
      {kOpen,
       {{kMemzero, 3}, {kCameras, 1}, {kReport, 1}, {kVozaz, 1}, {kPublicAddress, 1}, {kGObjCreate, 1},
        {kLoadLights, 1}, {kAttachObject, 1}, {kSetupGXLink, 1}, {kPanel, 1}, {kTotal, 1}, {kBuildRows, 1},
        {kPadRenew, 1}}},
      {kClose,
       {{kTotal, 2}, {kSortOrder, 1}, {kPositionOf, 1}, {kNewMark, 1}, {kToggleNew, 1}, {kGObjFree, 5},
        {kTextsOff, 1}, {kRemoveAllProcs, 1}}},
  };
  return sites;
}

// Some of these, such as kOpen and kIntroProc, are in no function's callee list above, so the pass
// over the call sites would leave them without a stub. This array covers them.
inline constexpr u32 kUnitFunctions[] = {kDigits,    kRedraw,     kRefresh,   kMoveRow,    kAdvance,
                                         kStartStep, kIconMarker, kLoadModel, kBuildRows,  kInputProc,
                                         kIntroProc, kRowsRender, kCameras,   kOpen,       kClose};

struct ListFixture {
  testing::PortFixture f;
  u32 owned = 20;  // what the total stand-in answers
  u32 texts_made = 0;

  // Functions listed in `ported` keep their ported code and the others become stubs. For example,
  // ListFixture({kAdvance}) runs the real step but only records its calls to kMoveRow and kRedraw.
  explicit ListFixture(std::initializer_list<u32> ported) {
    f.register_unit("vantor/ty/tylist");
    const auto kept = [&](u32 a) { return std::find(ported.begin(), ported.end(), a) != ported.end(); };
    for (const auto& [function, callees] : call_sites())
      for (const auto& [callee, n] : callees)
        if (!kept(callee)) f.stub(callee);
    for (const u32 a : kUnitFunctions)
      if (!kept(a)) f.stub(a);
    for (const auto& [function, callees] : call_sites()) plant_call_counts(f, function, callees);
    // This replaces the plain stub from the loop above and so has to come after it. It reads
    // `owned` at each call through `this`, which lets a test change the count after construction.
    // A copied fixture would still answer from the first one's count.
    f.stub(kTotal, [this](rt::Cpu& c) { c.regs.gpr[3] = owned; });
    f.set_u32(kModelsWord, kModels);
    // The archive pointer sits at 0x50 of the models record. Tests of a missing archive clear this
    // word again.
    f.set_u32(kModels + 0x50, kArchive);
    f.set_u32(kOrderWord, kOrder);
    f.set_u32(kRingWord, kRing);
    f.set_u32(kRing + 0x140, kShownSlot);
    f.set_u32(kCurrentProc, kProc);
    f.set_u32(kList + 0x27C, kRootGObj);
    f.set_u32(kRootGObj + 0x28, kRootJoint);
    // Trophy ids in display order: 0x8000 + 3 p, so that a zero-extended read shows.
    for (u32 p = 0; p < 293; ++p) f.set_u16(kOrder + 2 * p, u16(0x8000 + 3 * p));
  }

  // Integer arguments go to r3 and up, float arguments to f1 and up with both halves of the
  // register set alike. Registers that are not given keep what an earlier run left in them, so a
  // test should pass each argument its function reads.
  void run(u32 addr, std::initializer_list<u32> gprs = {}, std::initializer_list<f64> fprs = {}) {
    u32 n = 3;
    for (const u32 v : gprs) f.cpu().regs.gpr[n++] = v;
    n = 1;
    for (const f64 v : fprs) f.cpu().regs.fpr[n++] = {v, v};
    f.call(addr);
  }
  std::vector<testing::StubCall> calls_to(u32 addr) const { return f.calls_to(addr); }
  // Where the K-th planted call of `callee` in `function` returns, less the
  // function's address.
  u32 site(u32 function, u32 callee, u32 k) {
    // Counts the matching branches passed so far. K starts at zero, so site(f, c, 0) finds the
    // first call.
    u32 seen = 0;
    for (u32 off = 0;; off += 4) {
      const u32 w = rt::read32(f.cpu(), function + off);
      // The scan ends at the function's blr. If fewer than K + 1 calls were planted it answers
      // 0xFFFFFFFF, which no real return offset equals.
      if (w == 0x4E800020u) return 0xFFFFFFFF;
      // The encoding of a relative branch depends on its own address, so the word to compare is
      // made anew for each offset. The count rises only on a match, because && skips the right
      // side otherwise. The answer is the offset after the branch, as the link register holds it:
      // a call at 0x10 gives 0x14.
      if (w == bl_word(function + off, callee) && seen++ == k) return off + 4;
    }
  }
  i8 s8(u32 addr) { return i8(rt::read8(f.cpu(), addr)); }
  i16 s16(u32 addr) { return i16(rt::read16(f.cpu(), addr)); }
  f32 f32_at(u32 addr) { return std::bit_cast<f32>(rt::read32(f.cpu(), addr)); }

  // A ring of `count` rows in array order, row i in slot i - 1 showing
  // position first + i, each with its own joint and y = -i.
  void ring(u32 count, u32 first = 0, u32 total = 0) {
    f.set_u8(kList + 0x29A, u8(count));
    for (u32 i = 0; i < count; ++i) {
      const u32 r = row(i);
      // The links close the ring: row 0's previous row is the last one, and the last row's next is
      // row 0.
      f.set_u32(r + 0x00, row(i == 0 ? count - 1 : i - 1));
      f.set_u32(r + 0x04, row(i + 1 == count ? 0 : i + 1));
      f.set_u32(r + 0x0C, row_joint(i));
      // Slot -1 is stored as 0xFF and must be read back as signed. Slot 0 is the first visible
      // place, so row 0 waits just outside the view.
      f.set_u8(r + 0x24, u8(i - 1));
      // A total of zero means that positions run on without wrapping. With ring(12, 13, 20), row 7
      // shows position 0 and row 11 shows 4.
      f.set_u16(r + 0x26, u16(total == 0 ? first + i : (first + i) % total));
      f.set_u32(r + 0x28, i);
      f.set_f32(r + 0x30, -f32(i));
    }
    // Head, tail and cursor row. The cursor starts on row 1, the one in slot 0; the selected
    // position at 0x298 is not written here, so a test that needs it sets it itself.
    f.set_u32(kList + 0x270, row(0));
    f.set_u32(kList + 0x274, row(count - 1));
    f.set_u32(kList + 0x278, row(1));
  }
};

}  // namespace korv::game::ty_list_fixture
