/*
 * Sets up an emulated guest machine on which ported name-entry functions run against stubs and
 * known guest memory. Constructing the fixture stubs the outside callees, plants the call sites
 * and then writes the tables, literals and text slots that the unit reads. A test sets the public
 * result fields, puts arguments in registers through call_r3, and checks guest memory or the
 * recorded calls afterwards. Stubs that create objects only count and return addresses from fixed,
 * separate areas, so a test can compute in advance which address a given joint, text or GObj will
 * have.
 */
#pragma once
// The name-entry keyboard on the port fixture: stand-ins for every outside
// callee of the unit (joints, objects and texts handed out from fixed areas,
// children linked as the engine links them), call sites planted in every
// function of the unit, and guest data with a terminator byte that is not 0,
// so that each port can run with the unit's own functions as its callees.
#include <string>
#include <utility>
#include <vector>

#include "game/testing/port_fixture.h"
#include "guest_branch.h"
#include "rt/access.h"

namespace korv::game::mn_name_entry_fixture {

namespace fn {
// Guest entry addresses in ascending order, with outside callees and the unit's own functions
// mixed. An outside callee also has to be listed in outside_callees(), or the fixture puts no stub
// on it.
constexpr u32 IsSavedLanguageUS = 0x8000AE90;
constexpr u32 LocalPoint = 0x8000B1CC;
constexpr u32 FindJoint = 0x80011E24;
constexpr u32 LoadSections = 0x80016AF0;
constexpr u32 SaveChanges = 0x8001CE00;
constexpr u32 PlayMusic = 0x80023F28;
constexpr u32 Sound = 0x80024030;
constexpr u32 NameRecord = 0x8015CC9C;
constexpr u32 SavedMusic = 0x8015ECB0;
constexpr u32 RumbleOfPort = 0x8015ED3C;
constexpr u32 TournamentBack = 0x80190FE4;
constexpr u32 GameMode = 0x801A4310;
constexpr u32 PressingPort = 0x802295AC;
constexpr u32 MenuButtons = 0x80229624;
constexpr u32 Background = 0x80229B2C;
constexpr u32 Panel = 0x80229DC0;
constexpr u32 Fog = 0x8022BCF8;
constexpr u32 Camera = 0x8022BE34;
constexpr u32 TextCamera = 0x8022BEDC;
constexpr u32 Lights = 0x8022C304;
constexpr u32 MenuTeardown = 0x8022EBDC;
constexpr u32 StepTree = 0x8022ED6C;
constexpr u32 StepJoint = 0x8022EFD8;
constexpr u32 CurrentFrame = 0x8022F298;
constexpr u32 GetNameCount = 0x80237594;
constexpr u32 IsNameUnique = 0x802377A8;
constexpr u32 CreateNameAtIndex = 0x80237A04;
constexpr u32 SetY = 0x80239EBC;
constexpr u32 SetX = 0x80239F5C;
constexpr u32 BackToNameMenu = 0x8023A9B4;
constexpr u32 IsNameNotAllowed = 0x8023B084;
// From here through EnterFromTournament the addresses are the unit's own functions. They are left
// out of outside_callees() on purpose: a stub on one of them would replace the code under test
// when another unit function calls it.
constexpr u32 ModeKeys = 0x8023B0F8;
constexpr u32 Leave = 0x8023B224;
constexpr u32 CursorKeyText = 0x8023B314;
constexpr u32 KeySetup = 0x8023B3FC;
constexpr u32 MoveCursor = 0x8023BAA8;
constexpr u32 PickAutoName = 0x8023BD4C;
constexpr u32 OnlySpaces = 0x8023BEE0;
constexpr u32 WriteName = 0x8023BFE4;
constexpr u32 AddCharacter = 0x8023C148;
constexpr u32 PopupInput = 0x8023C290;
constexpr u32 MainInput = 0x8023C54C;
constexpr u32 NameDisplay = 0x8023CE4C;
constexpr u32 PopupProc = 0x8023CFC8;
constexpr u32 PopupFree = 0x8023D0F8;
constexpr u32 PopupText = 0x8023D130;
constexpr u32 PopupSetup = 0x8023D3E8;
constexpr u32 StepAnimations = 0x8023DA08;
constexpr u32 LeavingProc = 0x8023DAEC;
constexpr u32 ScreenProc = 0x8023DBE8;
constexpr u32 StartFrames = 0x8023E0D8;
constexpr u32 InitState = 0x8023E264;
constexpr u32 CreateScreen = 0x8023E32C;
constexpr u32 EnterFromMnName = 0x8023E630;
constexpr u32 EnterFromMnCharSel = 0x8023E6D0;
constexpr u32 EnterFromTournament = 0x8023EA08;
constexpr u32 CharSelBack = 0x802640A0;
constexpr u32 OSReport = 0x803456A8;
constexpr u32 ReqAnimAll = 0x8036F8BC;
constexpr u32 ReqAnim = 0x8036F934;
constexpr u32 AddAnimAll = 0x8036FB5C;
constexpr u32 Anim = 0x80370780;
constexpr u32 AnimAll = 0x80370928;
constexpr u32 LoadJoint = 0x80370E44;
constexpr u32 AddChild = 0x803717A8;
constexpr u32 SetFlagsAll = 0x80371D9C;
constexpr u32 MarkDirty = 0x803732E8;
constexpr u32 Free = 0x8037F1B0;
constexpr u32 MemAlloc = 0x8037F1E4;
constexpr u32 Randi = 0x80380580;
constexpr u32 Assert = 0x80388220;
constexpr u32 SetupProc = 0x8038FD54;
constexpr u32 RemoveProc = 0x8038FE24;
constexpr u32 GObjCreate = 0x803901F0;
constexpr u32 GObjFree = 0x80390228;
constexpr u32 SetupGXLink = 0x8039069C;
constexpr u32 AttachObject = 0x80390A70;
constexpr u32 InitUserData = 0x80390B68;
constexpr u32 CreateText = 0x803A5ACC;
constexpr u32 FreeText = 0x803A5CC4;
constexpr u32 FreeAllTexts = 0x803A5E70;
constexpr u32 SetMessage = 0x803A6368;
constexpr u32 CreateBareText = 0x803A6754;
constexpr u32 AddSubText = 0x803A6B98;
constexpr u32 SubTextColour = 0x803A74F0;
}  // namespace fn

// Guest data of the unit and the menu library.
constexpr u32 kMenuState = 0x804A04F0;
constexpr u32 kCurMenu = kMenuState + 0x00;
constexpr u32 kPrevMenu = kMenuState + 0x01;
constexpr u32 kCursor = kMenuState + 0x02;  // u16
constexpr u32 kConfirmChoice = kMenuState + 0x04;
constexpr u32 kButtons = kMenuState + 0x08;  // u64
constexpr u32 kNameState = kMenuState + 0x10;
constexpr u32 kInputLock = 0x804D6BC8;
constexpr u32 kText = 0x804A0740;  // four 3-byte slots
constexpr u32 kNullCharacter = 0x804D4E4C;
constexpr u32 kSpaceLiteral = 0x804D4CAC;
constexpr u32 kAutoNamesList = 0x804D6C04;
constexpr u32 kRefusedList = 0x804D6C00;
constexpr u32 kScreenGObjWord = 0x804D6C08;
constexpr u32 kPortInUse = 0x804D6C0C;
constexpr u32 kKeyMap = 0x803EDA7C;
constexpr u32 kGlyphTable = 0x803EDCE4;
constexpr u32 kSecondGlyphTable = kGlyphTable + 0x320;
constexpr u32 kSideKeyHandlers = 0x803EE33C;
constexpr u32 kIntBias = 0x804DBF58;

// NameEntryData
constexpr u32 kCursorKey = 0x01;
// These constants are offsets into the screen record, not addresses. Add them to kRecord to reach
// a field: the text cursor is the byte at kRecord + kTextCursor, 0x80584058.
constexpr u32 kJoints = 0x04;
constexpr u32 kCharSet = 0x50;
constexpr u32 kLastGridKey = 0x51;
constexpr u32 kVariantPopup = 0x54;
constexpr u32 kTextCursor = 0x58;
constexpr u32 kNameSlot = 0x59;
constexpr u32 kRecentAutoNames = 0x5A;
constexpr u32 kKeyText = 0x60;
constexpr u32 kNameText = 0x64;
constexpr u32 kCursorKeyText = 0x68;

// Where the stand-ins hand out their objects.
constexpr u32 kStrings = 0x80560000;  // strings the tests write
constexpr u32 kAutoNames = 0x80570000;
constexpr u32 kRefusedNames = 0x80571000;
// The areas from here on lie back to back, and the stubs check no limits. This one has room for 64
// GObjs before number 64 would land on kRecord at 0x80584000.
constexpr u32 kGObjArea = 0x80580000;  // GObj n at + 0x100 n
constexpr u32 kRecord = 0x80584000;    // the first allocation (the screen record)
// Every allocation after the first gets this same address, so a second popup record overlays the
// one before it.
constexpr u32 kPopupData = 0x80585000;  // later allocations
constexpr u32 kLoadedJoints = 0x805A0000;  // loaded tree n at + 0x100 n
// With 0x2000 bytes for each tree and 0x100 for each joint, n has to stay below 0x20 or the
// address falls into the next tree. The space before kTextArea holds 48 trees.
constexpr u32 kFoundJoints = 0x805C0000;   // joint n of tree t at + 0x2000 t + 0x100 n
constexpr u32 kTextArea = 0x80620000;
constexpr u32 kProcArea = 0x80630000;
constexpr u32 kNameRecords = 0x80700000;  // name record s at + 420 s
constexpr u8 kEnd = 0xA5;  // the terminator byte: not 0, so a folded one shows

// A slot is three bytes, enough for a two-byte character and its terminator. Slot 2, for example,
// starts at 0x804A0746.
inline u32 slot_address(u32 k) { return kText + 3 * k; }
inline u32 name_record(u32 s) { return kNameRecords + 420 * s; }
// The tree number is recovered from the root's address, so root must be one that the LoadJoint
// stub returned. Joint 3 of the second tree (root 0x805A0100) is 0x805C0000 + 0x2000 + 0x300 =
// 0x805C2300.
inline u32 found_joint(u32 root, u32 n) { return kFoundJoints + 0x2000 * ((root - kLoadedJoints) / 0x100) + 0x100 * n; }

// The callees of each function of the unit, with the number of call sites
// to plant for each (at least as many as the port numbers).
inline const std::vector<std::pair<u32, std::vector<std::pair<u32, u32>>>>& unit_call_sites() {
  using namespace fn;
  // The outer key is the calling function and each inner pair is a callee and its count. The
  // counts are of call sites in the code, not of calls made at run time, so a call inside a loop
  // counts once. When a port gains a call, raise the count here too.
  static const std::vector<std::pair<u32, std::vector<std::pair<u32, u32>>>> sites = {
      {ModeKeys, {{ReqAnimAll, 3}, {AnimAll, 3}}},
      {Leave,
       {{SaveChanges, 1}, {GameMode, 2}, {FreeAllTexts, 2}, {MenuTeardown, 2}, {TournamentBack, 1}, {GetNameCount, 1},
        {BackToNameMenu, 2}, {CharSelBack, 1}}},
      {CursorKeyText, {{FreeText, 1}, {CreateText, 1}, {SetMessage, 1}}},
      {KeySetup, {{FreeText, 1}, {CreateBareText, 1}, {LocalPoint, 1}, {Assert, 4}, {AddSubText, 1}, {SubTextColour, 1}}},
      {PickAutoName, {{Randi, 1}, {IsNameUnique, 1}}},
      {WriteName, {{NameRecord, 1}, {RumbleOfPort, 1}}},
      {PopupInput,
       {{MenuButtons, 1}, {GObjFree, 2}, {AddCharacter, 1}, {Sound, 2}, {NameDisplay, 2}, {KeySetup, 1}, {ModeKeys, 1},
        {CursorKeyText, 1}}},
      {MainInput,
       {{PopupInput, 1}, {MenuButtons, 1}, {Sound, 13}, {NameDisplay, 5}, {KeySetup, 2}, {ModeKeys, 2}, {Leave, 3},
        {AddCharacter, 1}, {PopupSetup, 1}, {PickAutoName, 1}, {OnlySpaces, 1}, {IsNameUnique, 1},
        {IsNameNotAllowed, 1}, {CreateNameAtIndex, 1}, {PressingPort, 1}, {WriteName, 1}, {MoveCursor, 1},
        {CursorKeyText, 1}}},
      {NameDisplay,
       {{Assert, 2}, {FreeText, 1}, {CreateBareText, 1}, {LocalPoint, 1}, {AddSubText, 1}, {SubTextColour, 1}}},
      {PopupProc, {{ReqAnimAll, 2}, {AnimAll, 2}, {SubTextColour, 2}}},
      {PopupFree, {{FreeText, 1}, {Free, 1}}},
      {PopupText, {{CreateBareText, 1}, {LocalPoint, 1}, {Assert, 4}, {AddSubText, 1}, {SubTextColour, 1}}},
      {PopupSetup,
       {{GObjCreate, 1}, {LoadJoint, 2}, {AttachObject, 1}, {SetupGXLink, 1}, {SetupProc, 1}, {AddAnimAll, 2},
        {ReqAnimAll, 2}, {AnimAll, 2}, {MemAlloc, 1}, {OSReport, 1}, {Assert, 9}, {InitUserData, 1}, {FindJoint, 1},
        {LocalPoint, 1}, {MarkDirty, 3}, {AddChild, 1}, {PopupText, 1}}},
      {StepAnimations, {{StepTree, 2}, {StepJoint, 3}}},
      {LeavingProc, {{FreeText, 3}, {StepJoint, 3}, {GObjFree, 1}}},
      {ScreenProc,
       {{SetFlagsAll, 3}, {RemoveProc, 1}, {SetupProc, 1}, {StepAnimations, 1}, {ReqAnimAll, 3}, {AnimAll, 3},
        {SubTextColour, 2}, {CursorKeyText, 1}, {ModeKeys, 1}, {CurrentFrame, 1}}},
      {StartFrames, {{ReqAnim, 5}, {Anim, 5}, {ReqAnimAll, 3}, {AnimAll, 3}}},
      {InitState, {{IsSavedLanguageUS, 1}}},
      {CreateScreen,
       {{GObjCreate, 1}, {LoadJoint, 2}, {AttachObject, 1}, {SetupGXLink, 1}, {SetupProc, 1}, {AddAnimAll, 2},
        {ReqAnimAll, 2}, {AnimAll, 2}, {MemAlloc, 1}, {OSReport, 1}, {Assert, 5}, {InitUserData, 1}, {InitState, 1},
        {FindJoint, 1}, {StartFrames, 1}, {SetX, 1}, {SetY, 1}, {AddChild, 1}, {KeySetup, 1}, {CursorKeyText, 1},
        {ModeKeys, 1}}},
      {EnterFromMnName, {{IsSavedLanguageUS, 1}, {CreateScreen, 1}}},
      {EnterFromMnCharSel,
       {{IsSavedLanguageUS, 2}, {FreeAllTexts, 1}, {LoadSections, 2}, {Lights, 1}, {Fog, 1}, {Camera, 1},
        {TextCamera, 1}, {Background, 1}, {Panel, 1}, {GetNameCount, 1}, {GObjCreate, 1}, {SetupProc, 1},
        {CreateScreen, 1}, {SavedMusic, 1}, {PlayMusic, 1}}},
      {EnterFromTournament, {{EnterFromMnCharSel, 1}}},
  };
  return sites;
}

inline const std::vector<u32>& outside_callees() {
  using namespace fn;
  // The constructor puts a plain stub on each of these. A callee whose result matters to the unit
  // needs a second stub there that sets r3 or writes guest memory.
  static const std::vector<u32> callees = {
      IsSavedLanguageUS, LocalPoint,   FindJoint,     LoadSections,   SaveChanges,  PlayMusic,    Sound,
      NameRecord,        SavedMusic,   RumbleOfPort,  TournamentBack, GameMode,     PressingPort, MenuButtons,
      Background,        Panel,        Fog,           Camera,         TextCamera,   Lights,       MenuTeardown,
      StepTree,          StepJoint,    CurrentFrame,  GetNameCount,   IsNameUnique, CreateNameAtIndex,
      SetY,              SetX,         BackToNameMenu, IsNameNotAllowed, CharSelBack, OSReport,   ReqAnimAll,
      ReqAnim,           AddAnimAll,   Anim,          AnimAll,        LoadJoint,    AddChild,     SetFlagsAll,
      MarkDirty,         Free,         MemAlloc,      Randi,          Assert,       SetupProc,    RemoveProc,
      GObjCreate,        GObjFree,     SetupGXLink,   AttachObject,   InitUserData, CreateText,   FreeText,
      FreeAllTexts,      SetMessage,   CreateBareText, AddSubText,    SubTextColour};
  return callees;
}

// The stubs read these fields when they are called, so a test may change a result between two
// calls. Many of them capture this, so an instance must stay where it was built: stubs carried
// over into a copy would still read and count in the original.
struct NameEntry {
  testing::PortFixture f;
  u32 buttons = 0;      // what the menu input reader returns
  u32 language_us = 0;  // what the language test returns
  u32 game_mode = 1;    // what the game-mode getter returns
  u32 name_count = 0;   // what GetNameCount returns
  u32 unique = 0;       // what IsNameUnique returns
  u32 refused = 0;      // what IsNameNotAllowed returns
  std::vector<u32> draws;  // what TUL_Randi returns in turn
  // The four counters choose the next address to hand out and start at zero with each fixture.
  // They also tell a test how many objects the unit has created.
  u32 loaded = 0;       // trees loaded so far
  u32 texts = 0;        // texts created so far
  u32 gobjs = 0;        // GObjs created so far
  u32 allocations = 0;  // records allocated so far

  NameEntry() {
    f.register_unit("vantor/mn/mnnamenew");
    // Plain stubs go on all outside callees first. Some of the same addresses are stubbed again
    // below with a result, so this loop has to stay ahead of those lines.
    for (const u32 c : outside_callees()) f.stub(c);
    f.stub(fn::IsSavedLanguageUS, [this](rt::Cpu& cpu) { cpu.regs.gpr[3] = language_us; });
    f.stub(fn::GameMode, [this](rt::Cpu& cpu) { cpu.regs.gpr[3] = game_mode; });
    f.stub(fn::GetNameCount, [this](rt::Cpu& cpu) { cpu.regs.gpr[3] = name_count; });
    f.stub(fn::IsNameUnique, [this](rt::Cpu& cpu) { cpu.regs.gpr[3] = unique; });
    f.stub(fn::IsNameNotAllowed, [this](rt::Cpu& cpu) { cpu.regs.gpr[3] = refused; });
    f.stub(fn::MenuButtons, [this](rt::Cpu& cpu) { cpu.regs.gpr[3] = buttons; });
    // The argument is ignored, so a test must queue values that lie in the range the caller asks
    // for. With draws {5, 2} the calls return 5, 2 and then 0 for good.
    f.stub(fn::Randi, [this](rt::Cpu& cpu) {
      cpu.regs.gpr[3] = draws.empty() ? 0 : draws.front();
      if (!draws.empty()) draws.erase(draws.begin());
    });
    // r3 is both input and output: the slot number comes in and the record's address goes out.
    // Slot 1 gives 0x807001A4.
    f.stub(fn::NameRecord, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = name_record(cpu.regs.gpr[3]); });
    // The value is wider than a byte, so a caller that keeps only the low byte ends up with 0x81,
    // and one that keeps more shows it.
    f.stub(fn::RumbleOfPort, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 0x181; });
    f.stub(fn::PressingPort, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 2; });
    // r3 is the tree's root, r4 the address that receives the joint and r5 the joint's index. One
    // word is written per call, and any further arguments are ignored.
    f.stub(fn::FindJoint,
           [](rt::Cpu& cpu) { rt::write32(cpu, cpu.regs.gpr[4], found_joint(cpu.regs.gpr[3], cpu.regs.gpr[5])); });
    f.stub(fn::LoadJoint, [this](rt::Cpu& cpu) { cpu.regs.gpr[3] = kLoadedJoints + 0x100 * loaded++; });
    f.stub(fn::CreateText, [this](rt::Cpu& cpu) { cpu.regs.gpr[3] = kTextArea + 0x100 * texts++; });
    f.stub(fn::CreateBareText, [this](rt::Cpu& cpu) { cpu.regs.gpr[3] = kTextArea + 0x100 * texts++; });
    // The first allocation is taken to be the screen record. A test that sets up the popup without
    // creating the screen first gets kRecord for it, unless it sets allocations to 1 beforehand.
    f.stub(fn::MemAlloc, [this](rt::Cpu& cpu) { cpu.regs.gpr[3] = allocations++ == 0 ? kRecord : kPopupData; });
    f.stub(fn::GObjCreate, [this](rt::Cpu& cpu) { cpu.regs.gpr[3] = kGObjArea + 0x100 * gobjs++; });
    // The result keeps the low half of the GObj's address, so the GObj at 0x80580200 gets the proc
    // 0x80630200. Two procs set up on one GObj share an address.
    f.stub(fn::SetupProc, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = kProcArea + (cpu.regs.gpr[3] & 0xFFFF); });
    // Stores the data pointer from r6 in the GObj's word at 0x2C, so that unit code handed the
    // GObj later can find its record there.
    f.stub(fn::InitUserData, [](rt::Cpu& cpu) { rt::write32(cpu, cpu.regs.gpr[3] + 0x2C, cpu.regs.gpr[6]); });
    // Children joined at the end of the parent's list.
    f.stub(fn::AddChild, [](rt::Cpu& cpu) {
      const u32 parent = cpu.regs.gpr[3];
      const u32 child = cpu.regs.gpr[4];
      // The child becomes the last in the list, so its next link has to be 0 for later walks to
      // stop there. Adding the same child to a parent twice would link it to itself, and the next
      // walk would not end.
      rt::write32(cpu, child + 0x08, 0);
      // link is the address of the word to fill, not of a joint, so an empty list needs no special
      // case. For a parent P without children, A goes into P + 0x10; B then goes into A + 0x08.
      u32 link = parent + 0x10;
      while (rt::read32(cpu, link) != 0) link = rt::read32(cpu, link) + 0x08;
      rt::write32(cpu, link, child);
    });
    for (const auto& [function, callees] : unit_call_sites()) plant_call_counts(f, function, callees);
    f.set_u8(kNullCharacter, kEnd);
    // The literal ends with kEnd like the other guest strings here. With its terminator it is
    // three bytes, exactly one text slot.
    f.set_bytes(kSpaceLiteral, {0x81, 0x40, kEnd});
    // The value is 2^52 + 2^31, the bias PowerPC code subtracts when it turns a signed 32-bit
    // integer into a double. Another value would shift every number converted with it.
    f.set_f64(kIntBias, 4503601774854144.0);
    // Side keys 50..57 in the handlers' order: cancel, three modes, erase,
    // random name, confirm twice.
    const u32 handlers[8] = {0x8023C700, 0x8023C710, 0x8023C720, 0x8023C730,
                             0x8023C740, 0x8023C750, 0x8023C760, 0x8023C760};
    // The handler addresses lie between MainInput and NameDisplay, so they are jump targets inside
    // MainInput and not functions to stub. Key 54 has k = 4: its handler word is at
    // kSideKeyHandlers + 16 and holds 0x8023C740, the erase case.
    for (u32 k = 0; k < 8; ++k) {
      f.set_u32(kSideKeyHandlers + 4 * k, handlers[k]);
      f.set_u16(kKeyMap + 2 * k, u16(k));  // side key 50 + k on joint k
    }
    empty_list(kAutoNamesList, kAutoNames);
    empty_list(kRefusedList, kRefusedNames);
    // Each slot starts out empty, with filler after the terminator. The filler lets a test see
    // whether the unit wrote past the first byte.
    for (u32 k = 0; k < 4; ++k) f.set_bytes(slot_address(k), {kEnd, 0x11, 0x22});
  }

  // A guest string of the bytes, ended by the terminator, at `addr`.
  void set_string(u32 addr, const std::vector<u8>& bytes) {
    // The bytes must not contain kEnd themselves, or the string would end early for its readers.
    f.set_bytes(addr, bytes);
    f.set_u8(addr + u32(bytes.size()), kEnd);
  }
  // A list word pointing at a table of string addresses ended by an empty one.
  void empty_list(u32 word, u32 table) {
    // A list ends at an entry whose string is empty, not at a null pointer. All lists share the
    // one empty string at kStrings + 0xF000, so that byte must keep its terminator.
    f.set_u32(word, table);
    f.set_u32(table, kStrings + 0xF000);
    f.set_u8(kStrings + 0xF000, kEnd);
  }
  // Strings are placed 0x100 apart, so a name may have at most 255 bytes plus its terminator, and
  // 240 names fit before the shared empty string. Two names fill table words 0 and 1, and word 2
  // gets the end entry. An empty vector leaves an empty list.
  void set_auto_names(const std::vector<std::vector<u8>>& names) {
    f.set_u32(kAutoNamesList, kAutoNames);
    for (u32 i = 0; i < names.size(); ++i) {
      const u32 s = kStrings + 0x100 * i;
      set_string(s, names[i]);
      f.set_u32(kAutoNames + 4 * i, s);
    }
    f.set_u32(kAutoNames + 4 * u32(names.size()), kStrings + 0xF000);
  }
  // The typed text's bytes up to each slot's terminator, slot by slot.
  std::vector<u8> typed() {
    // Empty slots add nothing, so the result does not show which slot a byte came from. The scan
    // has no bound: a slot that lost its terminator runs on into the following slot, whose bytes
    // then appear twice.
    std::vector<u8> out;
    for (u32 k = 0; k < 4; ++k)
      for (u32 a = slot_address(k); rt::read8(f.cpu(), a) != kEnd; ++a) out.push_back(rt::read8(f.cpu(), a));
    return out;
  }

  // Arguments go into r3 upwards, which suits integer and pointer parameters only. Registers
  // without an argument keep what the previous call left in them. For a function that returns
  // nothing, the result is just whatever remains in r3.
  u32 call_r3(u32 function, std::vector<u32> args = {}) {
    for (u32 i = 0; i < args.size(); ++i) f.cpu().regs.gpr[3 + i] = args[i];
    f.call(function);
    return f.cpu().regs.gpr[3];
  }
  // Takes the id from each recorded Sound call, so a test can compare the whole sequence at once
  // and notice an extra or absent sound.
  std::vector<u32> sounds() {
    std::vector<u32> s;
    for (const auto& c : f.calls_to(fn::Sound)) s.push_back(c.arg(3));
    return s;
  }
  // The narrow reads widen to u32, so a failed comparison prints a number and not a character.
  u32 u8_at(u32 addr) { return rt::read8(f.cpu(), addr); }
  u32 u16_at(u32 addr) { return rt::read16(f.cpu(), addr); }
  u32 u32_at(u32 addr) { return rt::read32(f.cpu(), addr); }
};

}  // namespace korv::game::mn_name_entry_fixture
