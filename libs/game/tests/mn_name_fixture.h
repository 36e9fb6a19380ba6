/*
 * Builds a scene in emulated guest memory in which the name menu's functions can be called one at
 * a time. Constructing NameMenu registers the unit, stubs the outside callees, plants the listed
 * call sites and then writes a starting state: empty names, a display order in slot order and a
 * panel object whose user data is already in place. A test then adjusts names, buttons, language
 * or frame, runs a function through call_r3 and reads guest memory back with the small readers at
 * the end. The stubs and the tests share the fixed addresses and offsets declared here, so a
 * change to one of them moves both sides together.
 */
#pragma once
// The name menu on the port fixture: a save block of 120 name records behind
// a stand-in record accessor, stand-ins for every outside callee of the unit
// (joints, objects and texts handed out from fixed areas), and call sites
// planted in every function of the unit, so that each of its ports can run
// with the unit's own functions as its callees.
#include <string>
#include <utility>
#include <vector>

#include "game/testing/port_fixture.h"
#include "guest_branch.h"
#include "rt/access.h"

namespace korv::game::mn_name_fixture {

namespace fn {
// Guest entry addresses in ascending order, with the unit's functions and the outside ones mixed.
// Which side a function belongs to shows in the two lists further down, not here.
constexpr u32 IsSavedLanguageUS = 0x8000AE90;
constexpr u32 LocalPoint = 0x8000B1CC;
constexpr u32 FindJoint = 0x80011E24;
constexpr u32 LoadSections = 0x80016AF0;
constexpr u32 Sound = 0x80024030;
constexpr u32 NameRecord = 0x8015CC9C;
constexpr u32 ForgetDeletedSlot = 0x8015DBF4;
constexpr u32 InitNameRecord = 0x8015EF84;
constexpr u32 MenuButtons = 0x80229624;
constexpr u32 SwitchMenu = 0x80229894;
constexpr u32 StepTree = 0x8022ED6C;
constexpr u32 StepJoint = 0x8022EFD8;
constexpr u32 CurrentFrame = 0x8022F298;
constexpr u32 FirstChild = 0x80231634;
constexpr u32 DefaultName = 0x8023749C;
constexpr u32 GetNameText = 0x8023754C;
constexpr u32 GetNameCount = 0x80237594;
constexpr u32 IsNameListFull = 0x802375EC;
constexpr u32 CompareNameStrings = 0x80237654;
constexpr u32 IsNameUnique = 0x802377A8;
constexpr u32 DeleteName = 0x80237834;
constexpr u32 IsNameValid = 0x802379BC;
constexpr u32 CreateNameAtIndex = 0x80237A04;
constexpr u32 SortNames = 0x80237A68;
constexpr u32 MoveCursor = 0x80237D94;
constexpr u32 DialogInput = 0x80237F78;
constexpr u32 GridInput = 0x8023817C;
constexpr u32 InputProc = 0x80238540;
constexpr u32 RefreshColumns = 0x802385A0;
constexpr u32 PageCount = 0x802385D4;
constexpr u32 ColumnCount = 0x80238698;
constexpr u32 ScrollBar = 0x80238754;
constexpr u32 ItemJoint = 0x802388D4;
constexpr u32 ButtonStart = 0x80238964;
constexpr u32 StartButtons = 0x80238A04;
constexpr u32 ItemLook = 0x80238AE0;
constexpr u32 StepButtons = 0x80238C34;
constexpr u32 PanelProc = 0x80239574;
constexpr u32 ShowGrid = 0x80239878;
constexpr u32 BuildGrid = 0x80239A24;
constexpr u32 SetY = 0x80239EBC;
constexpr u32 SetX = 0x80239F5C;
constexpr u32 ClearGrid = 0x80239FFC;
constexpr u32 RebuildGrid = 0x8023A058;
constexpr u32 DialogProc = 0x8023A0BC;
constexpr u32 OpenDialog = 0x8023A290;
constexpr u32 CreatePanel = 0x8023A59C;
constexpr u32 BackFromKeyboard = 0x8023A9B4;
constexpr u32 Enter = 0x8023AC40;
constexpr u32 IsNameNotAllowed = 0x8023B084;
constexpr u32 KeyboardInput = 0x8023C54C;
constexpr u32 OpenKeyboard = 0x8023E630;
constexpr u32 OSReport = 0x803456A8;
constexpr u32 ReqAnimAll = 0x8036F8BC;
constexpr u32 ReqAnim = 0x8036F934;
constexpr u32 AddAnimAll = 0x8036FB5C;
constexpr u32 Anim = 0x80370780;
constexpr u32 AnimAll = 0x80370928;
constexpr u32 LoadJoint = 0x80370E44;
constexpr u32 RemoveAll = 0x80371590;
constexpr u32 AddChild = 0x803717A8;
constexpr u32 SetFlagsAll = 0x80371D9C;
constexpr u32 ClearFlagsAll = 0x80371F9C;
constexpr u32 MarkDirty = 0x803732E8;
constexpr u32 MemAlloc = 0x8037F1E4;
constexpr u32 Assert = 0x80388220;
constexpr u32 SetupProc = 0x8038FD54;
constexpr u32 GObjCreate = 0x803901F0;
constexpr u32 GObjFree = 0x80390228;
constexpr u32 SetupGXLink = 0x8039069C;
constexpr u32 AttachObject = 0x80390A70;
constexpr u32 InitUserData = 0x80390B68;
constexpr u32 StampProcs = 0x80390CD4;
constexpr u32 CreateText = 0x803A5ACC;
constexpr u32 FreeText = 0x803A5CC4;
constexpr u32 FreeAllTexts = 0x803A5D30;
constexpr u32 SetMessage = 0x803A6368;
constexpr u32 CreateBareText = 0x803A6754;
constexpr u32 AddSubText = 0x803A6B98;
constexpr u32 SubTextColour = 0x803A74F0;
}  // namespace fn

// Guest data of the unit and the menu library.
constexpr u32 kMenuState = 0x804A04F0;
constexpr u32 kCurMenu = kMenuState + 0x00;
constexpr u32 kPrevMenu = kMenuState + 0x01;
// Two bytes wide, so it fills 0x02 and 0x03 and is read with u16_at; a byte read would give only
// half of the value.
constexpr u32 kCursor = kMenuState + 0x02;  // u16
constexpr u32 kConfirmChoice = kMenuState + 0x04;
constexpr u32 kButtons = kMenuState + 0x08;  // u64
constexpr u32 kNameState = kMenuState + 0x10;
constexpr u32 kMenuForward = kMenuState + 0x11;
constexpr u32 kInputLock = 0x804D6BC8;
constexpr u32 kDisplayOrder = 0x804A0648;
constexpr u32 kTerminator = 0x804D4BEC;
constexpr u32 kNullCharacter = 0x804D4E4C;
constexpr u32 kPanelGObjWord = 0x804D6BF8;
constexpr u32 kDialogText = 0x804D6BFC;
constexpr u32 kRefusedList = 0x804D6C00;
constexpr u32 kSaveBlockWord = 0x804D3EE0;

// NameMenuData
constexpr u32 kMenuIdSeen = 0x00;
constexpr u32 kCursorSeen = 0x01;
constexpr u32 kAnimState = 0x02;
constexpr u32 kScrollColumn = 0x03;
constexpr u32 kSortByName = 0x04;
// Thirteen joint words start here, one every 4 bytes: 0x08 + 13 * 4 = 0x3C, exactly where the
// names text word begins. A fourteenth would overwrite that word.
constexpr u32 kJoints = 0x08;
constexpr u32 kNamesText = 0x3C;
constexpr u32 kLabelText = 0x40;

// Where the stand-ins hand out their objects.
constexpr u32 kSaveBlock = 0x80600000;
constexpr u32 kPanelGObj = 0x80580000;
constexpr u32 kMenuData = 0x80581000;
constexpr u32 kJointArea = 0x80590000;  // joint n of any tree at + 0x100 n
constexpr u32 kLoadedJoints = 0x805A0000;
// Each text takes 0x100 bytes, so 256 of them fit before the addresses run into kProcArea.
constexpr u32 kTextArea = 0x805C0000;
constexpr u32 kProcArea = 0x805D0000;
constexpr u32 kOtherGObjs = 0x805E0000;
constexpr u8 kEnd = 0xA5;  // the terminator byte: not 0, so a folded one shows

// Records are 420 bytes long and grouped by 19, and 19 * 420 = 7980, so the groups follow each
// other without a gap. Slot 20 is group 1, entry 1: 7980 + 420 = 8400, the same as 20 * 420. There
// is no range check; a slot of 120 or more gives an address past the last record.
inline u32 record_of(u32 slot) { return kSaveBlock + 12280 + (slot / 19) * 7980 + (slot % 19) * 420; }
// The text starts 408 bytes into a 420-byte record, which leaves 12 bytes for the name and its
// terminator before the next record begins.
inline u32 text_of(u32 slot) { return record_of(slot) + 408; }
inline u32 fixture_joint(u32 n) { return kJointArea + 0x100 * n; }

// The callees of each function of the unit, with the number of call sites
// to plant for each (at least as many as the port numbers).
inline const std::vector<std::pair<u32, std::vector<std::pair<u32, u32>>>>& unit_call_sites() {
  using namespace fn;
  // Built once on first use and shared by every fixture. CompareNameStrings, ItemJoint and
  // ButtonStart appear only as callees: they have no entry of their own and no stub either. A
  // function that gains a call to something outside the unit needs a site here and an entry in
  // outside_callees.
  static const std::vector<std::pair<u32, std::vector<std::pair<u32, u32>>>> sites = {
      {DefaultName, {{IsSavedLanguageUS, 1}}},
      {GetNameText, {{IsNameValid, 1}, {NameRecord, 1}}},
      {GetNameCount, {{IsNameValid, 1}}},
      {IsNameListFull, {{IsNameValid, 1}}},
      {IsNameUnique, {{IsNameValid, 1}, {NameRecord, 1}, {CompareNameStrings, 1}}},
      {DeleteName, {{IsNameValid, 3}, {NameRecord, 5}}},
      {IsNameValid, {{NameRecord, 1}}},
      {CreateNameAtIndex, {{NameRecord, 2}, {InitNameRecord, 1}}},
      {SortNames, {{NameRecord, 8}, {CompareNameStrings, 1}}},
      {MoveCursor, {{ColumnCount, 4}, {Sound, 2}, {RefreshColumns, 2}}},
      {DialogInput,
       {{MenuButtons, 1}, {ColumnCount, 3}, {Sound, 4}, {NameRecord, 2}, {InitNameRecord, 1}, {DeleteName, 1},
        {SortNames, 1}, {RefreshColumns, 1}, {ForgetDeletedSlot, 1}}},
      {GridInput,
       {{MenuButtons, 1}, {Sound, 11}, {FreeAllTexts, 1}, {SwitchMenu, 1}, {StartButtons, 3}, {PageCount, 2},
        {SortNames, 1}, {RefreshColumns, 2}, {GetNameCount, 1}, {ShowGrid, 1}, {FreeText, 1}, {NameRecord, 2},
        {OpenKeyboard, 1}, {ColumnCount, 4}, {OpenDialog, 1}, {MoveCursor, 1}}},
      {InputProc, {{GridInput, 1}, {KeyboardInput, 1}, {DialogInput, 1}}},
      {RefreshColumns, {{ScrollBar, 1}, {RebuildGrid, 1}}},
      {PageCount, {{NameRecord, 1}}},
      {ColumnCount, {{NameRecord, 1}}},
      {ScrollBar, {{GetNameCount, 1}, {ClearFlagsAll, 1}, {Assert, 1}, {MarkDirty, 1}, {SetFlagsAll, 1}}},
      {StartButtons, {{ItemJoint, 1}, {ButtonStart, 1}, {ReqAnimAll, 2}, {AnimAll, 2}}},
      {ItemLook, {{ItemJoint, 1}, {ReqAnimAll, 2}, {AnimAll, 2}, {SubTextColour, 1}}},
      {StepButtons,
       {{ItemLook, 2}, {ItemJoint, 3}, {CurrentFrame, 4}, {StepTree, 4}, {OSReport, 5}, {Assert, 5}, {GObjFree, 1}}},
      {PanelProc,
       {{ReqAnim, 1}, {Anim, 4}, {CurrentFrame, 1}, {GObjFree, 1}, {StepButtons, 1}, {FreeText, 1}, {CreateText, 1},
        {SetMessage, 1}}},
      {ShowGrid,
       {{ClearGrid, 1}, {SetFlagsAll, 2}, {RebuildGrid, 1}, {GetNameCount, 1}, {ClearFlagsAll, 1}, {Assert, 1},
        {MarkDirty, 1}}},
      {BuildGrid,
       {{LoadJoint, 1}, {AddAnimAll, 1}, {ReqAnimAll, 1}, {AnimAll, 1}, {Assert, 8}, {SetX, 1}, {SetY, 1},
        {AddChild, 1}, {CreateBareText, 1}, {ItemJoint, 3}, {LocalPoint, 1}, {GetNameCount, 1}, {NameRecord, 3},
        {AddSubText, 2}, {SubTextColour, 1}}},
      {SetY, {{Assert, 1}, {MarkDirty, 1}}},
      {SetX, {{Assert, 1}, {MarkDirty, 1}}},
      {ClearGrid, {{RemoveAll, 1}, {FreeText, 1}}},
      {RebuildGrid, {{RemoveAll, 1}, {FreeText, 1}, {BuildGrid, 1}}},
      {DialogProc,
       {{FindJoint, 4}, {FreeText, 2}, {GObjFree, 1}, {CurrentFrame, 1}, {StepJoint, 2}, {CreateText, 1},
        {SetMessage, 1}, {ReqAnimAll, 4}, {AnimAll, 2}}},
      {OpenDialog,
       {{GObjCreate, 1}, {LoadJoint, 1}, {AttachObject, 1}, {SetupGXLink, 1}, {SetupProc, 1}, {AddAnimAll, 1},
        {ReqAnimAll, 5}, {AnimAll, 3}, {FindJoint, 6}, {SetFlagsAll, 2}, {IsSavedLanguageUS, 1}, {Assert, 4},
        {MarkDirty, 2}}},
      {CreatePanel,
       {{GObjCreate, 1}, {LoadJoint, 1}, {AttachObject, 1}, {SetupGXLink, 1}, {SetupProc, 1}, {AddAnimAll, 1},
        {ReqAnimAll, 4}, {AnimAll, 4}, {MemAlloc, 1}, {OSReport, 1}, {Assert, 2}, {InitUserData, 1}, {FindJoint, 1},
        {RemoveAll, 2}, {FreeText, 3}, {SetFlagsAll, 2}, {FirstChild, 1}, {BuildGrid, 1}, {ScrollBar, 1},
        {GetNameCount, 1}, {ClearFlagsAll, 1}, {MarkDirty, 1}, {CreateText, 1}, {SetMessage, 1}}},
      {BackFromKeyboard,
       {{CreatePanel, 1}, {StampProcs, 1}, {RemoveAll, 3}, {FreeText, 3}, {SetFlagsAll, 1}, {FirstChild, 2},
        {BuildGrid, 2}, {ScrollBar, 2}, {StartButtons, 1}}},
      {Enter,
       {{LoadSections, 2}, {IsSavedLanguageUS, 1}, {CreatePanel, 1}, {StampProcs, 1}, {GObjCreate, 1},
        {SetupProc, 1}}},
      {IsNameNotAllowed, {{CompareNameStrings, 1}}},
  };
  return sites;
}

inline const std::vector<u32>& outside_callees() {
  using namespace fn;
  static const std::vector<u32> callees = {
      IsSavedLanguageUS, LocalPoint, FindJoint,  LoadSections, Sound,        NameRecord,  ForgetDeletedSlot,
      InitNameRecord,    MenuButtons, SwitchMenu, StepTree,    StepJoint,    CurrentFrame, FirstChild,
      KeyboardInput,     OpenKeyboard, OSReport,  ReqAnimAll,  ReqAnim,      AddAnimAll,  Anim,
      AnimAll,           LoadJoint,  RemoveAll,   AddChild,    SetFlagsAll,  ClearFlagsAll, MarkDirty,
      MemAlloc,          Assert,     SetupProc,   GObjCreate,  GObjFree,     SetupGXLink, AttachObject,
      InitUserData,      StampProcs, CreateText,  FreeText,    FreeAllTexts, SetMessage,  CreateBareText,
      AddSubText,        SubTextColour};
  return callees;
}

// Several stubs capture this, so the object has to stay where it was constructed; after a copy or
// move they would still use the fields of the old one. Because they read those fields at call
// time, a test can change buttons, language_us or frame between two calls.
struct NameMenu {
  testing::PortFixture f;
  u32 buttons = 0;      // what the menu input reader returns
  u32 language_us = 0;  // what the language test returns
  f64 frame = 0.0;      // what the current-frame reader returns
  // The three counters only rise during the fixture's life, and freeing gives nothing back. An
  // address therefore tells the order of creation, and a test that expects a fixed one has to
  // count everything created before it.
  u32 loaded = 0;       // joints loaded so far
  u32 texts = 0;        // texts created so far
  u32 gobjs = 0;        // GObjs created so far

  NameMenu() {
    f.register_unit("vantor/mn/mnname");
    // Every outside callee first gets a plain stub; the calls below then register a body for those
    // that must return a value or change guest memory.
    for (const u32 c : outside_callees()) f.stub(c);
    // Slot number in, record address out, both in r3, through the same formula the test helpers
    // use, so the unit and the tests see the same bytes.
    f.stub(fn::NameRecord, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = record_of(cpu.regs.gpr[3]); });
    f.stub(fn::IsSavedLanguageUS, [this](rt::Cpu& cpu) { cpu.regs.gpr[3] = language_us; });
    f.stub(fn::MenuButtons, [this](rt::Cpu& cpu) { cpu.regs.gpr[3] = buttons; });
    // Both halves of f1 are filled, so the value is the same whichever half is read.
    f.stub(fn::CurrentFrame, [this](rt::Cpu& cpu) { cpu.regs.fpr[1] = {frame, frame}; });
    // The result goes to the address in r4, and only the index in r5 selects the joint. The root
    // in r3 is ignored, so the same index gives the same joint for any tree.
    f.stub(fn::FindJoint, [](rt::Cpu& cpu) { rt::write32(cpu, cpu.regs.gpr[4], fixture_joint(cpu.regs.gpr[5])); });
    // Reads the child link at + 0x10, the one AddChild and RemoveAll below maintain. A null joint
    // gives null instead of a read near address 0.
    f.stub(fn::FirstChild, [](rt::Cpu& cpu) {
      const u32 j = cpu.regs.gpr[3];
      cpu.regs.gpr[3] = j == 0 ? 0 : rt::read32(cpu, j + 0x10);
    });
    f.stub(fn::LoadJoint, [this](rt::Cpu& cpu) { cpu.regs.gpr[3] = kLoadedJoints + 0x100 * loaded++; });
    f.stub(fn::CreateText, [this](rt::Cpu& cpu) { cpu.regs.gpr[3] = kTextArea + 0x100 * texts++; });
    f.stub(fn::CreateBareText, [this](rt::Cpu& cpu) { cpu.regs.gpr[3] = kTextArea + 0x100 * texts++; });
    // Size and earlier calls are ignored: each allocation is the same block, with its old contents
    // kept. This is also the block the panel object points to from the start.
    f.stub(fn::MemAlloc, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = kMenuData; });
    // Only the very first creation can return the panel, and only with 6 in r3; a later call with
    // 6 gets an ordinary object. The counter has already risen when the other address is formed,
    // so the second object is at kOtherGObjs + 0x200 and + 0x000 is never handed out.
    f.stub(fn::GObjCreate, [this](rt::Cpu& cpu) {
      cpu.regs.gpr[3] = gobjs++ == 0 && cpu.regs.gpr[3] == 6 ? kPanelGObj : kOtherGObjs + 0x100 * gobjs;
    });
    // Keeps the low 16 bits of the first argument, so the result can be traced to its object:
    // 0x805E0200 gives 0x805D0200.
    f.stub(fn::SetupProc, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = kProcArea + (cpu.regs.gpr[3] & 0xFFFF); });
    // Children joined at the end of the parent's list; a removal of the
    // list joint's first child empties the list.
    f.stub(fn::AddChild, [](rt::Cpu& cpu) {
      // The child must not be on the list already: joined again while last, it would link to
      // itself and the next walk would not end.
      const u32 parent = cpu.regs.gpr[3];
      const u32 child = cpu.regs.gpr[4];
      rt::write32(cpu, child + 0x08, 0);
      // The variable holds the address of a link, not a joint. It starts at the parent's
      // first-child word and moves on to each sibling's + 0x08, so an empty list needs no case of
      // its own.
      u32 link = parent + 0x10;
      while (rt::read32(cpu, link) != 0) link = rt::read32(cpu, link) + 0x08;
      rt::write32(cpu, link, child);
    });
    f.stub(fn::RemoveAll, [](rt::Cpu& cpu) {
      // Joint 10 is the only list tracked. Removing null or a joint that isn't its current first
      // child changes nothing.
      const u32 list = fixture_joint(10);
      if (cpu.regs.gpr[3] != 0 && rt::read32(cpu, list + 0x10) == cpu.regs.gpr[3]) rt::write32(cpu, list + 0x10, 0);
    });
    // Stores the fourth argument at + 0x2C, the word the constructor fills by hand for the panel.
    f.stub(fn::InitUserData, [](rt::Cpu& cpu) { rt::write32(cpu, cpu.regs.gpr[3] + 0x2C, cpu.regs.gpr[6]); });
    for (const auto& [function, callees] : unit_call_sites()) plant_call_counts(f, function, callees);
    f.set_u32(kSaveBlockWord, kSaveBlock);
    f.set_u8(kTerminator, kEnd);
    f.set_u8(kNullCharacter, kEnd);
    // A terminator as the first byte makes a slot empty and also gives name() a place to stop in a
    // slot never written.
    for (u32 s = 0; s < 120; ++s) f.set_u8(text_of(s), kEnd);
    // With the panel word, its user data and the thirteen joints set here, a function that works
    // on an existing panel can be called without running CreatePanel first.
    f.set_u32(kPanelGObjWord, kPanelGObj);
    f.set_u32(kPanelGObj + 0x2C, kMenuData);
    for (u32 n = 0; n < 13; ++n) f.set_u32(kMenuData + kJoints + 4 * n, fixture_joint(n));
    // Position i shows slot i, so the order starts as a permutation of all 120 slots.
    for (u32 i = 0; i < 120; ++i) f.set_u8(kDisplayOrder + i, u8(i));
  }

  // A name of single bytes (each character a byte here), ended by the
  // terminator.
  void set_text(u32 addr, const std::string& text) {
    // The length isn't checked, and a character equal to kEnd would cut the name short when it is
    // read back.
    for (u32 i = 0; i < text.size(); ++i) f.set_u8(addr + i, u8(text[i]));
    f.set_u8(addr + u32(text.size()), kEnd);
  }
  void set_name(u32 slot, const std::string& name) { set_text(text_of(slot), name); }
  std::string name(u32 slot) {
    std::string s;
    for (u32 a = text_of(slot); rt::read8(f.cpu(), a) != kEnd; ++a) s += char(rt::read8(f.cpu(), a));
    return s;
  }
  // Names N0, N1, ... in the first `count` slots, the others empty.
  void set_names(u32 count) {
    // All 120 slots are rewritten, so names from an earlier scene can't remain. The display order
    // is left as it was.
    for (u32 s = 0; s < 120; ++s) {
      if (s < count)
        set_name(s, "N" + std::to_string(s));
      else
        f.set_u8(text_of(s), kEnd);
    }
  }
  // The sort's two-name scene: names "A" in slot 10 and "B" in slot 20 where
  // valid, the other slots empty, and the display order with 10 and 20 at
  // its front in exchange for 0 and 1.
  void set_sort_pair(bool a_valid, bool b_valid) {
    set_names(0);
    if (a_valid) set_name(10, "A");
    if (b_valid) set_name(20, "B");
    for (u32 p = 0; p < 120; ++p) f.set_u8(kDisplayOrder + p, u8(p));
    // Four writes make two exchanges: 10 trades places with 0, and 20 with 1. Each slot still
    // appears exactly once, and the valid names stand at positions 0 and 1. Slot 20 also lies in
    // the second group of 19 records, slot 10 in the first.
    f.set_u8(kDisplayOrder + 0, 10);
    f.set_u8(kDisplayOrder + 1, 20);
    f.set_u8(kDisplayOrder + 10, 0);
    f.set_u8(kDisplayOrder + 20, 1);
  }

  u32 call_r3(u32 function, std::vector<u32> args = {}) {
    // Arguments go into r3 upwards, as the PowerPC convention passes integers, so at most eight
    // fit, up to r10. Registers not named keep what the previous call left, and for a function
    // without a result the returned r3 means nothing.
    for (u32 i = 0; i < args.size(); ++i) f.cpu().regs.gpr[3 + i] = args[i];
    f.call(function);
    return f.cpu().regs.gpr[3];
  }
  u32 u8_at(u32 addr) { return rt::read8(f.cpu(), addr); }
  u32 u16_at(u32 addr) { return rt::read16(f.cpu(), addr); }
  u32 u32_at(u32 addr) { return rt::read32(f.cpu(), addr); }
};

}  // namespace korv::game::mn_name_fixture
