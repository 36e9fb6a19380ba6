/*
 * Sets up guest memory, call sites and stubbed callees in one constructor, so that a test can run
 * a ported function of the unit at once. Tests derive from Diagram2Fixture, change fields, stubs
 * or guest words as they need, call run, and then read registers, memory or the recorded calls.
 * The stubs that capture this read the fields at each call, so a change takes effect on the next
 * run, and they need the object to stay where it was built. The next_ counters carry on from run
 * to run until a test resets them.
 */
#pragma once
// Records screen 2 on the port fixture: its unit registered, every callee
// outside the unit a stand-in (objects and texts from bump allocators, the
// display orders as the identity unless set, the save block's name and
// fighter records at fixed addresses), and each function's call sites
// planted so that the ports' calls resolve.
#include <utility>
#include <vector>

#include "game/testing/port_fixture.h"
#include "guest_branch.h"
#include "rt/access.h"

namespace korv::game::mn_diagram2_fixture {

// The unit's functions.
constexpr u32 kIsTimeStat = 0x80243A3C;
constexpr u32 kIsDistanceStat = 0x80243A5C;
constexpr u32 kIsPercentageStat = 0x80243A84;
constexpr u32 kIsIconOnlyStat = 0x80243AB4;
constexpr u32 kClearStatRows = 0x80243ADC;
constexpr u32 kUpdateHeader = 0x80243BBC;
constexpr u32 kHandleInput = 0x80243D40;
constexpr u32 kGetStatValue = 0x80244330;
constexpr u32 kCreateStatRow = 0x8024469C;
constexpr u32 kPopulateStatRows = 0x80244C74;
constexpr u32 kOnAnimComplete = 0x80244D20;
constexpr u32 kUpdateScrollArrows = 0x80244D80;
constexpr u32 kThink = 0x80244F68;
constexpr u32 kFreeUserData = 0x80245028;
constexpr u32 kInitUserData = 0x80245068;
constexpr u32 kCreate = 0x80245178;
constexpr u32 kInit = 0x802453B0;
constexpr u32 kGetRankedFighter = 0x8024541C;
constexpr u32 kGetRankedName = 0x80245684;
constexpr u32 kGetAggregatedFighterRank = 0x8024589C;
constexpr u32 kClearDetailView = 0x80245AE4;

// Callees.
constexpr u32 kLocalPosition = 0x8000B1CC;  // lb_8000B1CC
constexpr u32 kFindJoint = 0x80011E24;      // lb_80011E24
constexpr u32 kSound = 0x80024030;
constexpr u32 kGetGameRules = 0x8015CC34;
constexpr u32 kGetFighterData = 0x8015CC64;
constexpr u32 kGetNameData = 0x8015CC9C;
constexpr u32 kFighterNameText = 0x80160B40;  // gm_80160B40
constexpr u32 kSelKindToCKind = 0x8016400C;
constexpr u32 kMenuInput = 0x80229624;
constexpr u32 kMenuSwitch = 0x80229894;
constexpr u32 kIsFighterUnlocked = 0x8022E950;
constexpr u32 kStepAnim = 0x8022ED6C;
constexpr u32 kGetNameText = 0x8023754C;
constexpr u32 kGetNameCount = 0x80237594;
constexpr u32 kFighterByIndex = 0x8023EA2C;
constexpr u32 kNameByIndex = 0x8023EA40;
constexpr u32 kIsDistanceOverflow = 0x8023EA54;
constexpr u32 kConvertDistance = 0x8023EAC4;
constexpr u32 kHitPercentage = 0x8023EB84;
constexpr u32 kPlayPercentage = 0x8023ECC4;
constexpr u32 kAveragePlayers = 0x8023EE38;
constexpr u32 kNameTotalKOs = 0x8023EF70;
constexpr u32 kNameTotalFalls = 0x8023EFE4;
constexpr u32 kFighterTotalKOs = 0x8023F068;
constexpr u32 kFighterTotalFalls = 0x8023F0DC;
constexpr u32 kFormatDecimal = 0x8023F14C;
constexpr u32 kFormatTime = 0x8023F238;
constexpr u32 kIntToStr = 0x8023F334;
constexpr u32 kPrevName = 0x8023F3A8;
constexpr u32 kNextName = 0x8023F400;
constexpr u32 kPrevFighter = 0x8023F45C;
constexpr u32 kNextFighter = 0x8023F4CC;
constexpr u32 kNamePlayTimeByFighter = 0x8023F540;
constexpr u32 kRankedFighterForName = 0x8023F578;
constexpr u32 kLeastPlayedFighter = 0x8023F8CC;
constexpr u32 kCountUnlockedFighters = 0x8023FDD8;
constexpr u32 kCreateFighterIcon = 0x80242B38;
constexpr u32 kDiagramInit = 0x802437E8;
constexpr u32 kDiagram3Init = 0x8024714C;
constexpr u32 kReportPrint = 0x803456A8;  // OSReport
constexpr u32 kReqAnimAll = 0x8036F8BC;
constexpr u32 kAddAnimAll = 0x8036FB5C;
constexpr u32 kLoadJoint = 0x80370E44;
constexpr u32 kRemoveAll = 0x80371590;
constexpr u32 kAddChild = 0x803717A8;
constexpr u32 kSetFlagsAll = 0x80371D9C;
constexpr u32 kClearFlagsAll = 0x80371F9C;
constexpr u32 kSetMtxDirtySub = 0x803732E8;
constexpr u32 kMemFree = 0x8037F1B0;
constexpr u32 kMemAlloc = 0x8037F1E4;
constexpr u32 kAssert = 0x80388220;
constexpr u32 kSetupProc = 0x8038FD54;
constexpr u32 kRemoveProc = 0x8038FE24;
constexpr u32 kGObjCreate = 0x803901F0;
constexpr u32 kGObjFree = 0x80390228;
constexpr u32 kSetupGXLink = 0x8039069C;
constexpr u32 kGObjObject = 0x80390A70;
constexpr u32 kInitUserDataCall = 0x80390B68;  // GObj_InitUserData
constexpr u32 kCreateText = 0x803A5ACC;
constexpr u32 kFreeText = 0x803A5CC4;
constexpr u32 kSetTextId = 0x803A6368;
constexpr u32 kCreateTextBox = 0x803A6754;
constexpr u32 kAddTextLine = 0x803A6B98;

// Guest data.
constexpr u32 kMenuState = 0x804A04F0;
// Holds the address of the screen's GObj; the constructor points it at kScreenGObj.
constexpr u32 kScreenGObjWord = 0x804D6C18;
constexpr u32 kCurrentProc = 0x804D7838;
// The unit table follows the label table directly: 24 halfwords from 0x803EEB00 take 0x30 bytes
// and end at 0x803EEB30.
constexpr u32 kUnitTextIds = 0x803EEB30;
constexpr u32 kLabelTextIds = 0x803EEB00;
constexpr u32 kPlaceholder = 0x804D4FD0;
constexpr u32 kClosingEnd = 0x803EEB64;

// Fixture memory.
constexpr u32 kScreenGObj = 0x80600000;
constexpr u32 kInputGObj = 0x80600100;
// The 30 text words from offset 0x4C end at 0xC4, so the record stays clear of 0x80600300, where
// tests put another GObj.
constexpr u32 kRecord = 0x80600200;  // a Diagram2Data
// Bytes 13, 18 and 19 hold the owner, fighter index and name index that the screen saves on
// leaving.
constexpr u32 kRules = 0x80600400;
constexpr u32 kJointBase = 0x80610000;  // joint i of the model at kJointBase + 0x100 i
constexpr u32 kJointStride = 0x100;
constexpr u32 kTextBase = 0x80620000;  // texts, 0xA0 apart in creation order
constexpr u32 kIconBase = 0x80640000;  // icon joints, 0x100 apart
constexpr u32 kNameRecords = 0x80680000;
constexpr u32 kNameSize = 0x1A4;
constexpr u32 kFighterRecords = 0x806A0000;
constexpr u32 kFighterSize = 0xAC;
constexpr u32 kProc = 0x80600500;

// joint_at(11) is 0x80610B00, so an address in a failed check tells the joint's index.
inline u32 joint_at(u32 i) { return kJointBase + kJointStride * i; }

struct Diagram2Fixture {
  testing::PortFixture f;
  u32 next_text = kTextBase;
  u32 next_icon = kIconBase;
  // The first GObj created lands on kScreenGObj and the next on kInputGObj, 0x100 above.
  u32 next_gobj = kScreenGObj;
  u32 mask = 0;
  u32 name_count = 3;
  u32 stat_result = 0;  // what the value stand-ins return

  Diagram2Fixture() {
    f.register_unit("vantor/mn/mndiagram2");
    using P = std::pair<u32, u32>;
    // How many times each function calls each callee. These are counts without order; a test that
    // needs to know the place of a call plants the function again with a full list. kSound is 8 in
    // kHandleInput: one for B, one for L or R, two for X or Y and four for the directions.
    const std::vector<std::pair<u32, std::vector<P>>> sites = {
        {kClearStatRows, {{kFreeText, 3}, {kRemoveAll, 1}}},
        {kUpdateHeader,
         {{kNameByIndex, 1}, {kFighterByIndex, 1}, {kRemoveAll, 1}, {kCreateFighterIcon, 1}, {kAddChild, 1},
          {kFreeText, 1}, {kCreateTextBox, 1}, {kLocalPosition, 1}, {kGetNameText, 1}, {kAddTextLine, 1},
          {kSelKindToCKind, 1}, {kFighterNameText, 1}}},
        {kHandleInput,
         {{kMenuInput, 1}, {kSound, 8}, {kGetGameRules, 6}, {kMenuSwitch, 1}, {kClearStatRows, 7}, {kGObjFree, 1},
          {kDiagramInit, 1}, {kDiagram3Init, 1}, {kGetNameCount, 2}, {kPopulateStatRows, 5}, {kUpdateHeader, 4},
          {kSetFlagsAll, 2}, {kClearFlagsAll, 2}, {kCountUnlockedFighters, 1}, {kPrevName, 1}, {kNextName, 1},
          {kPrevFighter, 1}, {kNextFighter, 1}}},
        {kGetStatValue,
         {{kNameTotalKOs, 1}, {kFighterTotalKOs, 1}, {kNameTotalFalls, 1}, {kFighterTotalFalls, 1},
          {kHitPercentage, 1}, {kPlayPercentage, 1}, {kAveragePlayers, 1}, {kRankedFighterForName, 2},
          {kLeastPlayedFighter, 1}, {kGetNameData, 16}, {kGetFighterData, 16}}},
        {kCreateStatRow,
         {{kAssert, 5}, {kLocalPosition, 3}, {kCreateText, 2}, {kSetTextId, 3}, {kGetStatValue, 7},
          {kIsDistanceOverflow, 1}, {kCreateFighterIcon, 1}, {kSetMtxDirtySub, 3}, {kAddChild, 1},
          {kCreateTextBox, 1}, {kFormatDecimal, 2}, {kFormatTime, 1}, {kConvertDistance, 1}, {kIntToStr, 1},
          {kAddTextLine, 1}}},
        {kPopulateStatRows, {{kNameByIndex, 1}, {kFighterByIndex, 1}, {kCreateStatRow, 1}}},
        {kOnAnimComplete, {{kStepAnim, 1}, {kGObjFree, 1}}},
        {kUpdateScrollArrows,
         {{kStepAnim, 4}, {kClearFlagsAll, 4}, {kSetFlagsAll, 4}, {kNextName, 1}, {kNextFighter, 1}}},
        {kThink,
         {{kGObjFree, 1}, {kUpdateScrollArrows, 1}, {kRemoveProc, 1}, {kSetupProc, 1}, {kSetFlagsAll, 1},
          {kFreeText, 1}}},
        {kFreeUserData, {{kFreeText, 1}, {kMemFree, 1}}},
        {kInitUserData, {{kGetGameRules, 1}}},
        {kCreate,
         {{kGObjCreate, 1}, {kLoadJoint, 1}, {kGObjObject, 1}, {kSetupGXLink, 1}, {kAddAnimAll, 1},
          {kReqAnimAll, 1}, {kMemAlloc, 1}, {kReportPrint, 1}, {kAssert, 1}, {kInitUserData, 1},
          {kInitUserDataCall, 1}, {kFindJoint, 1}, {kSetupProc, 1}, {kNameByIndex, 1}, {kFighterByIndex, 1},
          {kCreateStatRow, 1}, {kSetFlagsAll, 2}, {kClearFlagsAll, 2}, {kUpdateHeader, 1}}},
        {kInit, {{kCreate, 1}, {kGObjCreate, 1}, {kSetupProc, 1}}},
        {kGetRankedFighter, {{kFighterByIndex, 1}, {kIsFighterUnlocked, 1}, {kGetStatValue, 1}}},
        {kGetRankedName, {{kGetNameCount, 1}, {kNameByIndex, 2}, {kGetStatValue, 1}}},
        {kGetAggregatedFighterRank,
         {{kFighterByIndex, 1}, {kGetNameCount, 1}, {kRankedFighterForName, 2}, {kLeastPlayedFighter, 1}}},
        {kClearDetailView, {{kFreeText, 3}, {kRemoveAll, 1}}},
    };
    for (const auto& [function, callees] : sites) plant_call_counts(f, function, callees);

    // A stub without a body only records the call; r3 stays as the caller set it.
    for (const u32 a : {kSound, kMenuSwitch, kFighterNameText, kRemoveAll, kAddChild, kSetFlagsAll, kClearFlagsAll,
                        kSetMtxDirtySub, kMemFree, kAssert, kReportPrint, kReqAnimAll, kAddAnimAll, kGObjObject,
                        kSetupGXLink, kRemoveProc, kGObjFree, kFreeText, kSetTextId, kAddTextLine, kDiagramInit,
                        kDiagram3Init, kCountUnlockedFighters, kFormatDecimal, kFormatTime, kIntToStr})
      f.stub(a);
    f.stub(kMenuInput, [this](rt::Cpu& c) { c.regs.gpr[3] = mask; });
    f.stub(kGetGameRules, [](rt::Cpu& c) { c.regs.gpr[3] = kRules; });
    // Name 2 is at 0x80680000 + 2 * 0x1A4 = 0x80680348. The caller's index is used whole, so stray
    // upper bits give a wrong address.
    f.stub(kGetNameData, [](rt::Cpu& c) { c.regs.gpr[3] = kNameRecords + kNameSize * c.regs.gpr[3]; });
    f.stub(kGetFighterData, [](rt::Cpu& c) { c.regs.gpr[3] = kFighterRecords + kFighterSize * c.regs.gpr[3]; });
    // Kind 5 comes back as 0x45, which tells a converted kind from one passed on as it was.
    f.stub(kSelKindToCKind, [](rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[3] + 0x40; });
    // The text lies inside the name's own record, in its last 12 bytes.
    f.stub(kGetNameText, [](rt::Cpu& c) { c.regs.gpr[3] = kNameRecords + kNameSize * c.regs.gpr[3] + 0x198; });
    f.stub(kGetNameCount, [this](rt::Cpu& c) { c.regs.gpr[3] = name_count; });
    // Display orders: position p shows name 119 - p, fighter 24 - p.
    f.stub(kNameByIndex, [](rt::Cpu& c) { c.regs.gpr[3] = 119 - (c.regs.gpr[3] & 0xFF); });
    // Only the low byte counts: 0x105 gives 24 - 5 = 19. Position and fighter are equal only at
    // 12, so elsewhere a skipped look-up shows.
    f.stub(kFighterByIndex, [](rt::Cpu& c) { c.regs.gpr[3] = 24 - (c.regs.gpr[3] & 0xFF); });
    f.stub(kIsFighterUnlocked, [](rt::Cpu& c) { c.regs.gpr[3] = 1; });
    for (const u32 a : {kNameTotalKOs, kFighterTotalKOs, kNameTotalFalls, kFighterTotalFalls, kHitPercentage,
                        kPlayPercentage, kAveragePlayers, kRankedFighterForName, kLeastPlayedFighter,
                        kIsDistanceOverflow, kConvertDistance})
      f.stub(a, [this](rt::Cpu& c) { c.regs.gpr[3] = stat_result; });
    // The index comes back unchanged, which the screen takes as no neighbour, so a test of
    // stepping has to stub these again.
    for (const u32 a : {kPrevName, kNextName, kPrevFighter, kNextFighter}) f.stub(a);
    // Both kinds of text draw on one counter, so addresses follow the creation order across the
    // two.
    f.stub(kCreateText, [this](rt::Cpu& c) { c.regs.gpr[3] = take_text(); });
    f.stub(kCreateTextBox, [this](rt::Cpu& c) { c.regs.gpr[3] = take_text(); });
    f.stub(kCreateFighterIcon, [this](rt::Cpu& c) {
      c.regs.gpr[3] = next_icon;
      next_icon += 0x100;
    });
    // The world position of a joint: (1 + joint index, 2, 3) off its address.
    f.stub(kLocalPosition, [](rt::Cpu& c) {
      // r5 is the address of the result. The same 1.0, 2.0, 3.0 is written whichever joint is
      // passed, so a position does not tell which joint was asked for.
      const u32 vec = c.regs.gpr[5];
      rt::write32(c, vec, 0x3F800000);      // 1.0
      rt::write32(c, vec + 4, 0x40000000);  // 2.0
      rt::write32(c, vec + 8, 0x40400000);  // 3.0
    });
    f.stub(kGObjCreate, [this](rt::Cpu& c) {
      c.regs.gpr[3] = next_gobj;
      next_gobj += 0x100;
    });
    f.stub(kLoadJoint, [](rt::Cpu& c) { c.regs.gpr[3] = joint_at(0); });
    // Each allocation gives the same block, so a screen created twice writes over the first one's
    // record.
    f.stub(kMemAlloc, [](rt::Cpu& c) { c.regs.gpr[3] = kRecord; });
    // Does the one effect that later code needs: the data pointer from r6 goes to offset 0x2C of
    // the GObj in r3.
    f.stub(kInitUserDataCall, [](rt::Cpu& c) { rt::write32(c, c.regs.gpr[3] + 0x2C, c.regs.gpr[6]); });
    f.stub(kFindJoint, [](rt::Cpu& c) { rt::write32(c, c.regs.gpr[4], joint_at(c.regs.gpr[5])); });
    f.stub(kSetupProc, [](rt::Cpu& c) { c.regs.gpr[3] = kProc; });
    // A float result returns in f1; both halves of the pair are set.
    f.stub(kStepAnim, [](rt::Cpu& c) { c.regs.fpr[1] = {5.0, 5.0}; });

    // Links the static word to the GObj and the GObj to its record, so functions can run without
    // kCreate first.
    f.set_u32(kScreenGObjWord, kScreenGObj);
    f.set_u32(kScreenGObj + 0x2C, kRecord);
    // The fifteen pointers fill offsets 8 to 0x43, right up to the first row at 0x44; joint 6 is
    // at 0x20.
    for (u32 i = 0; i < 15; ++i) f.set_u32(kRecord + 8 + 4 * i, joint_at(i));
    // Ids carry the kind: label 0x200 + k and unit 0x300 + k. The ranges do not meet, so a test
    // can pick the labels out of the recorded calls by value.
    for (u32 k = 0; k < 24; ++k) {
      f.set_u16(kLabelTextIds + 2 * k, u16(0x200 + k));
      f.set_u16(kUnitTextIds + 2 * k, u16(k % 3 == 0 ? 0xFFFF : 0x300 + k));
    }
    // Of these four only 15 had 0xFFFF, since 15 is a multiple of 3; it becomes 0x30F and the
    // others keep their ids.
    for (u32 k : {14u, 15u, 16u, 17u}) f.set_u16(kUnitTextIds + 2 * k, u16(0x300 + k));
    f.set_bytes(kPlaceholder, {'-', '-', 0});
  }

  u32 take_text() {
    const u32 t = next_text;
    next_text += 0xA0;
    return t;
  }
  u32 byte(u32 a) { return rt::read8(f.cpu(), a); }
  u32 half(u32 a) { return rt::read16(f.cpu(), a); }
  u32 word(u32 a) { return rt::read32(f.cpu(), a); }
  // Arguments fill r3 upward. Registers not listed keep what an earlier run left in them.
  void set_regs(std::initializer_list<u32> args) {
    u32 n = 3;
    for (const u32 a : args) f.cpu().regs.gpr[n++] = a;
  }
  // Returns r3 whether or not the function has a result, and drops the log of stores; a test that
  // needs the log calls f.call itself.
  u32 run(u32 function, std::initializer_list<u32> args = {}) {
    set_regs(args);
    f.call(function);
    return f.cpu().regs.gpr[3];
  }
  // The joints a call of `target` got in r3, in order.
  std::vector<u32> first_args(u32 target) {
    std::vector<u32> out;
    for (const auto& c : f.calls_to(target)) out.push_back(c.arg(3));
    return out;
  }
};

}  // namespace korv::game::mn_diagram2_fixture
