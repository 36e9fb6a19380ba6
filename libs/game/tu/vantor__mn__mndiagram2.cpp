// Records screen 2: the statistics of one saved name or one fighter as ten
// scrolling rows under a header, its input, arrows and closing; and the
// rankings of names and fighters by one statistic that records screen 3 lists.
#include "game/port.h"
#include "game/records/interface_sound.h"
#include "game/records/main_menu_state.h"
#include "game/records/menu_input.h"
#include "game/records/records_screen3.h"
#include "game/records/save_block.h"
#include "game/records/tul_jobj.h"
#include "game/records/tul_text.h"
#include "game/shared/float_compare.h"
#include "game/shared/guest_calls.h"
#include "game/shared/guest_printer.h"
#include "game/shared/inline_joint_steps.h"
#include "game/shared/jobj_accessors.h"
#include "game/shared/menu_closing_step.h"
#include "game/shared/record_stat_kinds.h"
#include "game/shared/run_phase_stamp.h"
#include "game/shared/saved_registers.h"
#include "game/shared/straight_port_calls.h"
#include "game/shared/word_copy.h"
#include "ppc/fp.h"

#include <algorithm>

namespace korv::game::tu::u_vantor_mn_mndiagram2 {
namespace {

namespace at {
// Guest addresses, used two ways: routine entries are template arguments of the call helpers and
// entries of kPorts, while data entries are read through rt::read8, read16 and read32. Calls
// between the methods of this screen go through these entries too, for example rebuild_rows
// calling mnDiagram2_ClearStatRows by its entry.
constexpr u32 lb_8000B1CC = 0x8000B1CC;
constexpr u32 lb_80011E24 = 0x80011E24;
constexpr u32 lbAudioAx_80024030 = 0x80024030;
constexpr u32 gmMainLib_GetGameRules = 0x8015CC34;
constexpr u32 GetPersistentFighterData = 0x8015CC64;
constexpr u32 GetPersistentNameData = 0x8015CC9C;
constexpr u32 gm_80160B40 = 0x80160B40;
constexpr u32 gm_SelKindToCKind = 0x8016400C;
constexpr u32 mn_80229624 = 0x80229624;
constexpr u32 mn_80229894 = 0x80229894;
constexpr u32 mn_IsFighterUnlocked = 0x8022E950;
constexpr u32 mn_8022ED6C = 0x8022ED6C;
constexpr u32 GetNameText = 0x8023754C;
constexpr u32 GetNameCount = 0x80237594;
constexpr u32 mnDiagram_GetFighterByIndex = 0x8023EA2C;
constexpr u32 mnDiagram_GetNameByIndex = 0x8023EA40;
constexpr u32 mnDiagram_IsDistanceOverflow = 0x8023EA54;
constexpr u32 mnDiagram_ConvertDistanceForDisplay = 0x8023EAC4;
constexpr u32 mnDiagram_GetHitPercentage = 0x8023EB84;
constexpr u32 mnDiagram_GetPlayPercentage = 0x8023ECC4;
constexpr u32 mnDiagram_GetAveragePlayerCount = 0x8023EE38;
constexpr u32 mnDiagram_GetNameTotalKOs = 0x8023EF70;
constexpr u32 mnDiagram_GetNameTotalFalls = 0x8023EFE4;
constexpr u32 mnDiagram_GetFighterTotalKOs = 0x8023F068;
constexpr u32 mnDiagram_GetFighterTotalFalls = 0x8023F0DC;
constexpr u32 mnDiagram_FormatDecimalNumber = 0x8023F14C;
constexpr u32 mnDiagram_FormatTime = 0x8023F238;
constexpr u32 mnDiagram_IntToStr = 0x8023F334;
constexpr u32 mnDiagram_GetPrevNameIndex = 0x8023F3A8;
constexpr u32 mnDiagram_GetNextNameIndex = 0x8023F400;
constexpr u32 mnDiagram_GetPrevFighterIndex = 0x8023F45C;
constexpr u32 mnDiagram_GetNextFighterIndex = 0x8023F4CC;
constexpr u32 mnDiagram_GetNamePlayTimeByFighter = 0x8023F540;
constexpr u32 mnDiagram_GetRankedFighterForName = 0x8023F578;
constexpr u32 mnDiagram_GetLeastPlayedFighter = 0x8023F8CC;
constexpr u32 mnDiagram_CountUnlockedFighters = 0x8023FDD8;
constexpr u32 mnDiagram_CreateFighterIcon = 0x80242B38;
constexpr u32 mnDiagram_Init = 0x802437E8;
constexpr u32 mnDiagram2_IsTimeStat = 0x80243A3C;
constexpr u32 mnDiagram2_IsDistanceStat = 0x80243A5C;
constexpr u32 mnDiagram2_IsPercentageStat = 0x80243A84;
constexpr u32 mnDiagram2_IsIconOnlyStat = 0x80243AB4;
constexpr u32 mnDiagram2_ClearStatRows = 0x80243ADC;
constexpr u32 mnDiagram2_UpdateHeader = 0x80243BBC;
constexpr u32 mnDiagram2_HandleInput = 0x80243D40;
constexpr u32 mnDiagram2_GetStatValue = 0x80244330;
constexpr u32 mnDiagram2_CreateStatRow = 0x8024469C;
constexpr u32 mnDiagram2_PopulateStatRows = 0x80244C74;
constexpr u32 mnDiagram2_OnAnimComplete = 0x80244D20;
constexpr u32 mnDiagram2_UpdateScrollArrows = 0x80244D80;
constexpr u32 mnDiagram2_Think = 0x80244F68;
constexpr u32 mnDiagram2_FreeUserData = 0x80245028;
constexpr u32 mnDiagram2_InitUserData = 0x80245068;
constexpr u32 mnDiagram2_Create = 0x80245178;
constexpr u32 mnDiagram2_Init = 0x802453B0;
constexpr u32 mnDiagram2_GetRankedFighter = 0x8024541C;
constexpr u32 mnDiagram2_GetRankedName = 0x80245684;
constexpr u32 mnDiagram2_GetAggregatedFighterRank = 0x8024589C;
constexpr u32 mnDiagram2_ClearDetailView = 0x80245AE4;
constexpr u32 mnDiagram3_Init = 0x8024714C;
constexpr u32 TUL_JObjReqAnimAll = 0x8036F8BC;
constexpr u32 TUL_JObjAddAnimAll = 0x8036FB5C;
constexpr u32 TUL_JObjLoadJoint = 0x80370E44;
constexpr u32 TUL_JObjRemoveAll = 0x80371590;
constexpr u32 TUL_JObjAddChild = 0x803717A8;
constexpr u32 TUL_JObjSetFlagsAll = 0x80371D9C;
constexpr u32 TUL_JObjClearFlagsAll = 0x80371F9C;
constexpr u32 TUL_Free = 0x8037F1B0;
constexpr u32 TUL_MemAlloc = 0x8037F1E4;
constexpr u32 __assert = 0x80388220;
constexpr u32 OSReport = 0x803456A8;
constexpr u32 TUL_GObj_SetupProc = 0x8038FD54;
constexpr u32 TUL_GObjProc_RemoveProc = 0x8038FE24;
constexpr u32 GObj_Create = 0x803901F0;
constexpr u32 TUL_GObjFree = 0x80390228;
constexpr u32 GObj_SetupGXLink = 0x8039069C;
constexpr u32 TUL_GObjObject_80390A70 = 0x80390A70;
constexpr u32 GObj_InitUserData = 0x80390B68;
constexpr u32 TUL_GObj_JObjCallback = 0x80391070;
constexpr u32 TUL_SisLib_803A5ACC = 0x803A5ACC;
constexpr u32 TUL_SisLib_803A5CC4 = 0x803A5CC4;
constexpr u32 TUL_SisLib_803A6368 = 0x803A6368;
constexpr u32 TUL_SisLib_803A6754 = 0x803A6754;
constexpr u32 TUL_SisLib_803A6B98 = 0x803A6B98;
constexpr u32 mnDiagram2_803EEAD0 = 0x803EEAD0;  // the header text's offset vector
constexpr u32 label_offset = 0x803EEADC;         // mnDiagram2_803EEAD0 + 0x0C
constexpr u32 value_offset = 0x803EEAE8;         // mnDiagram2_803EEAD0 + 0x18
constexpr u32 icon_x = 0x803EEAF4;               // mnDiagram2_803EEAD0 + 0x24
constexpr u32 icon_y = 0x803EEAF8;
constexpr u32 icon_z = 0x803EEAFC;
constexpr u32 label_text_ids = 0x803EEB00;       // u16 per kind
constexpr u32 unit_text_ids = 0x803EEB30;        // u16 per kind, 0xFFFF none
constexpr u32 mnDiagram2_803EEB60 = 0x803EEB60;  // the closing animation's frame range
constexpr u32 arrow_frames = 0x803EEB6C;      // mnDiagram2_803EEB60 + 0x0C
constexpr u32 stat_value_cases = 0x803EEB78;  // jump table, a word per kind
constexpr u32 no_record_report = 0x803EEBD8;
constexpr u32 record_file = 0x803EEBF0;
constexpr u32 record_expression = 0x803EEC00;
constexpr u32 MenMainConB2_Top = 0x804A0834;
constexpr u32 mnDiagram2_804D4FB8 = 0x804D4FB8;  // header colour
constexpr u32 mnDiagram2_804D4FBC = 0x804D4FBC;  // value and unit colour
constexpr u32 joint_file = 0x804D4FC0;
constexpr u32 joint_expression = 0x804D4FC8;
constexpr u32 mnDiagram2_804D4FD0 = 0x804D4FD0;  // shown for an icon kind with no fighter
constexpr u32 mnDiagram2_804D6C18 = 0x804D6C18;
constexpr u32 TUL_GObj_CurrentInvokedProc = 0x804D7838;
constexpr u32 TUL_GObj_JObjKind = 0x804D7849;
}  // namespace at

namespace stat = record_stat;

// Diagram2Data
constexpr u32 kMenuAtEntry = 0x00;
// The cursor at entry is a 16-bit field, the menu at entry a byte; mnDiagram2_InitUserData copies
// both from the main menu state.
constexpr u32 kCursorAtEntry = 0x02;
constexpr u32 kInitFlag = 0x04;
// Fifteen joint pointers, a word each: 0x08 + 15 * 4 = 0x44, so the list ends exactly where
// kFirstRow begins and cannot grow without moving the fields after it.
constexpr u32 kJoints = 0x08;
// Kept as 16 bits but handed to mnDiagram2_PopulateStatRows as a byte, so scroll positions must
// stay below 256.
constexpr u32 kFirstRow = 0x44;
// Both indices are display positions, not fighter or name numbers; name_at and fighter_at turn
// them into the numbers that the statistics are stored under.
constexpr u32 kFighterIndex = 0x46;
constexpr u32 kNameIndex = 0x47;
constexpr u32 kOwnerFlag = 0x48;
// Three arrays of ten text pointers, 40 bytes apart: 0x4C, 0x74 and 0x9C, the last one ending at
// kHeaderText. A zero slot means that no text exists, and free_text_slot relies on that.
constexpr u32 kLabelTexts = 0x4C;
constexpr u32 kValueTexts = 0x74;
constexpr u32 kUnitTexts = 0x9C;
constexpr u32 kHeaderText = 0xC4;
// The header text at 0xC4 is the last word, so the record is 0xC4 + 4 = 200 bytes; a new field has
// to raise this size, which mnDiagram2_Create allocates.
constexpr u32 kRecordSize = 200;
// TUL_GObj
constexpr u32 kUserData = 0x2C;
// GameRules
constexpr u32 kRulesOwnerFlag = 13;
constexpr u32 kRulesFighterIndex = 18;
constexpr u32 kRulesNameIndex = 19;
// MainMenuState
constexpr u32 kMenuEvents = main_menu_state::kRecord + 0x08;
constexpr u32 kMenuMask = main_menu_state::kRecord + 0x0C;
constexpr u32 kRecordsScreen = main_menu_state::kRecord + 0x10;
// A ranking entry: the name or fighter at +0, a 64-bit key at +8.
constexpr u32 kEntryKeyHigh = 8;
// The key is stored high word first, as a 64-bit value lies in big-endian memory. The bytes
// between the subject byte and the key carry nothing that the sorts look at.
constexpr u32 kEntryKeyLow = 12;
constexpr u32 kEntrySize = 16;

// Model joints.
constexpr u32 kJointCount = 15;
// Indices into the record's joint list. mnDiagram2_Create asks the model for joint i and stores it
// in slot i, so these numbers are tied to the order of joints in the model.
constexpr u32 kClosingJoint = 1;
constexpr u32 kHiddenOnClose = 2;
constexpr u32 kFighterMark = 3;
constexpr u32 kHeaderIconParent = 4;
constexpr u32 kFighterHeaderPlace = 5;
constexpr u32 kNameMark = 6;
constexpr u32 kNameHeaderPlace = 7;
constexpr u32 kRowIconParent = 8;
constexpr u32 kRowBase = 9;
constexpr u32 kNextRowBase = 10;
constexpr u32 kArrowDown = 11;
constexpr u32 kArrowUp = 12;
constexpr u32 kArrowLeft = 13;
constexpr u32 kArrowRight = 14;
// An index into the joint list of records screen 3, used by mnDiagram2_ClearDetailView. In this
// screen's own list 6 is kNameMark, so the two must not be mixed.
constexpr u32 kD3IconParent = 6;

// Also the length of the three text arrays in the record, so a change here moves every field from
// kValueTexts on.
constexpr u32 kRows = 10;
constexpr u32 kRecordsMenu = 30;
constexpr u32 kThisScreen = 1;
constexpr u32 kLeaveMenu = 28;
constexpr u32 kHidden = tul_jobj::JObjFlagHidden;
// A text id that replaces the entry of unit_text_ids when a distance is too large for its usual
// unit.
constexpr u32 kDistanceLargeUnit = 127;
constexpr u32 kRecordAssertLine = 998;
constexpr u32 kTranslationReadLine = 1006;
// Line numbers handed to the joint helpers together with kJointTexts, one for each of the three
// coordinates being set.
constexpr u32 kSetXLine = 932;
constexpr u32 kSetYLine = 947;
constexpr u32 kSetZLine = 962;
constexpr u32 kNoUnit = 0xFFFF;
constexpr u32 kNoName = save_block::name::kNone;
constexpr u32 kFighters = save_block::fighter::kCount;
constexpr JointHeaderTexts kJointTexts{at::joint_file, at::joint_expression, 0};

// Menu input mask.
constexpr u32 kScreenSwitch = menu_input::kL | menu_input::kR;
constexpr u32 kOwnerSwitch = menu_input::kX | menu_input::kY;

// Value caps of the rows.
constexpr u32 kPercentCap = 999'999;
constexpr u32 kTimeCap = 599'999;
constexpr u32 kNumberCap = 9'999'999;

// Text scales and layout singles built into the row code.
constexpr u32 kHeaderScale = 0x3D3851EC;  // 0.045
constexpr u32 kValueScaleX = 0x3CF5C28F;  // 0.03
constexpr u32 kValueScaleY = 0x3D0F5C29;  // 0.035
constexpr f64 kLabelWidth = 320.0;
constexpr f64 kLabelHeight = 240.0;
constexpr f64 kUnitShift = 12.0;
constexpr f64 kUnitBox = 1.0;

u32 user_data(Cpu& cpu, u32 gobj) { return rt::read32(cpu, gobj + kUserData); }
// mnDiagram2_Create stores this pointer. mnDiagram2_HandleInput runs on a GObj of its own, so this
// is its way to the screen's record.
u32 screen_gobj(Cpu& cpu) { return rt::read32(cpu, at::mnDiagram2_804D6C18); }
u32 joint(Cpu& cpu, u32 record, u32 i) { return rt::read32(cpu, record + kJoints + 4 * i); }
bool shows_names(Cpu& cpu, u32 record) { return rt::read8(cpu, record + kOwnerFlag) != 0; }
// Gives the display position of whichever subject the owner flag selects. The other position stays
// in its own byte, so switching between names and fighters and back returns to the same subject.
u32 subject_index(Cpu& cpu, u32 record) {
  return rt::read8(cpu, record + (shows_names(cpu, record) ? kNameIndex : kFighterIndex));
}

// The kind shown in a row: the position past the last kind wraps once.
u32 wrapped_kind(u32 position, u32 count) { return u8(i32(position) < i32(count) ? position : position - count); }

// The 32-bit word at `from` into the text's colour.
void copy_colour(Cpu& cpu, u32 text, u32 from) { rt::write32(cpu, text + tul_text::base_color, rt::read32(cpu, from)); }

// A text object freed and its slot cleared, when there is one.
template <u32 Self, u32 K>
void free_text_slot(Cpu& cpu, u32 slot) {
  const u32 text = rt::read32(cpu, slot);
  if (text == 0) return;
  call_from<Self, at::TUL_SisLib_803A5CC4, K>(cpu, {text});
  // Clearing the slot makes a second call do nothing. It also keeps the header from being freed
  // twice: mnDiagram2_Think frees it when closing starts, and mnDiagram2_FreeUserData later finds
  // zero.
  rt::write32(cpu, slot, 0);
}

// Every joint below the first child of `parent`, when both are there.
template <u32 Self>
void remove_children(Cpu& cpu, u32 parent) {
  // A parent without children needs no call, which is the normal case for a screen whose rows hold
  // no icon.
  const u32 child = jobj_child_or_null(cpu, parent);
  if (child != 0) call_from<Self, at::TUL_JObjRemoveAll>(cpu, {child});
}

// Whose statistics are shown: the fighter mark or the name mark hidden.
template <u32 Self, u32 K>
void show_owner_marks(Cpu& cpu, u32 record) {
  // The call numbers count the sites of one callee within one caller, so the two branches take 2 *
  // K and 2 * K + 1. Set and clear can share a number because they are different callees.
  if (shows_names(cpu, record)) {
    call_from<Self, at::TUL_JObjSetFlagsAll, 2 * K>(cpu, {joint(cpu, record, kFighterMark), kHidden});
    call_from<Self, at::TUL_JObjClearFlagsAll, 2 * K>(cpu, {joint(cpu, record, kNameMark), kHidden});
  } else {
    call_from<Self, at::TUL_JObjClearFlagsAll, 2 * K + 1>(cpu, {joint(cpu, record, kFighterMark), kHidden});
    call_from<Self, at::TUL_JObjSetFlagsAll, 2 * K + 1>(cpu, {joint(cpu, record, kNameMark), kHidden});
  }
}

// A joint shown or hidden over its whole tree.
template <u32 Self, u32 K>
void show_joint(Cpu& cpu, u32 jobj, bool shown) {
  // Both branches use the same K, as the two callees are counted apart.
  if (shown)
    call_from<Self, at::TUL_JObjClearFlagsAll, K>(cpu, {jobj, kHidden});
  else
    call_from<Self, at::TUL_JObjSetFlagsAll, K>(cpu, {jobj, kHidden});
}

// The fighter of a display position, or the name; a byte.
template <u32 Self, u32 K = rt::kSoleSite>
u32 name_at(Cpu& cpu, u32 position) {
  // Just the low byte of the result register counts, as names are stored and compared as bytes.
  // The result is a name number, which GetNameText and mnDiagram2_GetStatValue take, and not a
  // position.
  return call_from<Self, at::mnDiagram_GetNameByIndex, K>(cpu, {position}) & 0xFF;
}
template <u32 Self, u32 K = rt::kSoleSite>
u32 fighter_at(Cpu& cpu, u32 position) {
  return call_from<Self, at::mnDiagram_GetFighterByIndex, K>(cpu, {position}) & 0xFF;
}

// ---- Kind tests: no frame, the low byte of r3 ----

void mnDiagram2_IsTimeStat(Cpu& cpu) { cpu.regs.gpr[3] = stat::is_time_kind(cpu.regs.gpr[3] & 0xFF) ? 1 : 0; }
void mnDiagram2_IsDistanceStat(Cpu& cpu) { cpu.regs.gpr[3] = stat::is_distance_kind(cpu.regs.gpr[3] & 0xFF) ? 1 : 0; }
void mnDiagram2_IsPercentageStat(Cpu& cpu) {
  cpu.regs.gpr[3] = stat::is_percentage_kind(cpu.regs.gpr[3] & 0xFF) ? 1 : 0;
}
void mnDiagram2_IsIconOnlyStat(Cpu& cpu) { cpu.regs.gpr[3] = stat::is_icon_only_kind(cpu.regs.gpr[3] & 0xFF) ? 1 : 0; }

// Frees the rows' texts and the row icons.
void mnDiagram2_ClearStatRows(Cpu& cpu) {
  // Expects the screen GObj in r3. It has to run before rows are built again, since
  // mnDiagram2_CreateStatRow writes its new pointers over the slots without looking at what they
  // hold.
  constexpr u32 self = at::mnDiagram2_ClearStatRows;
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 record = user_data(cpu, cpu.regs.gpr[3]);
  for (u32 i = 0; i < kRows; ++i) {
    free_text_slot<self, 0>(cpu, record + kLabelTexts + 4 * i);
    free_text_slot<self, 1>(cpu, record + kValueTexts + 4 * i);
    free_text_slot<self, 2>(cpu, record + kUnitTexts + 4 * i);
  }
  // Row icons have no slots in the record; they hang under this one joint, so emptying it removes
  // the icons of the ten rows together.
  remove_children<self>(cpu, joint(cpu, record, kRowIconParent));
}

// The header: the name, or the fighter's icon and name, at the owner's place.
void mnDiagram2_UpdateHeader(Cpu& cpu) {
  // Takes the GObj, the owner flag and a display position. Owner and position come from the
  // registers and not from the record, so callers must pass values that agree with what they
  // stored there.
  constexpr u32 self = at::mnDiagram2_UpdateHeader;
  rt::Frame frame = rt::frame_enter(cpu, 56);
  const u32 gobj = cpu.regs.gpr[3];
  const bool names = (cpu.regs.gpr[4] & 0xFF) != 0;
  const u32 position = cpu.regs.gpr[5] & 0xFF;
  const u32 record = user_data(cpu, gobj);
  u32 subject;
  if (names) {
    subject = name_at<self>(cpu, position);
  } else {
    subject = fighter_at<self>(cpu, position);
    // The previous icon goes before the new one is added, so repeated calls leave a single icon
    // under the joint. The name path does not touch this joint.
    remove_children<self>(cpu, joint(cpu, record, kHeaderIconParent));
    const u32 icon = call_from<self, at::mnDiagram_CreateFighterIcon>(cpu, {subject, 0});
    call_from<self, at::TUL_JObjAddChild>(cpu, {joint(cpu, record, kHeaderIconParent), icon});
  }
  // The old header goes; its slot is overwritten below.
  const u32 old = rt::read32(cpu, record + kHeaderText);
  if (old != 0) call_from<self, at::TUL_SisLib_803A5CC4>(cpu, {old});
  const u32 text = call_from<self, at::TUL_SisLib_803A6754>(cpu, {0, 1});
  rt::write32(cpu, record + kHeaderText, text);
  const u32 place = rt::read32(cpu, record + kJoints + 4 * (names ? kNameHeaderPlace : kFighterHeaderPlace));
  // The result vector lies in this routine's own stack frame: 16 + 12 = 28 bytes, within the 56
  // reserved.
  const u32 vec = cpu.regs.gpr[1] + 16;
  // Gives a point from the joint and the offset vector; the three singles are read back from vec
  // below.
  call_from<self, at::lb_8000B1CC>(cpu, {place, at::mnDiagram2_803EEAD0, vec});
  rt::write32(cpu, text + tul_text::scale_x, kHeaderScale);
  rt::write32(cpu, text + tul_text::scale_y, kHeaderScale);
  copy_colour(cpu, text, at::mnDiagram2_804D4FB8);
  rt::write32(cpu, text + tul_text::pos_x, rt::read32(cpu, vec));
  // The text's vertical axis runs opposite to the model's, so y changes sign: a joint point at y =
  // 3.5 puts the text at -3.5. X and z are copied as plain words.
  store_f32(cpu, text + tul_text::pos_y, ppc::fneg(f32_at(cpu, vec + 4)));
  rt::write32(cpu, text + tul_text::pos_z, rt::read32(cpu, vec + 8));
  rt::write8(cpu, text + tul_text::base_align, 1);
  if (names) {
    const u32 name = call_from<self, at::GetNameText>(cpu, {subject});
    clear_float_args_flag(cpu);
    call_with_singles<self, at::TUL_SisLib_803A6B98>(cpu, {text, name}, {0.0, 0.0});
  } else {
    // The text routine wants another numbering of fighters than the icon does, so the number is
    // converted here while mnDiagram_CreateFighterIcon above took it as it was.
    const u32 ckind = call_from<self, at::gm_SelKindToCKind>(cpu, {subject}) & 0xFF;
    call_from<self, at::gm_80160B40>(cpu, {text, ckind, 0});
  }
}

// The choice of the visit into the game rules, for the next visit.
template <u32 Self, u32 K>
void save_choice(Cpu& cpu, u32 record) {
  // The three choices are stored one by one, with the rules' address fetched anew for each.
  // mnDiagram2_InitUserData reads back the owner flag alone; it starts both positions at 0.
  const u32 fighter = rt::read8(cpu, record + kFighterIndex);
  rt::write8(cpu, call_from<Self, at::gmMainLib_GetGameRules, 3 * K>(cpu) + kRulesFighterIndex, u8(fighter));
  const u32 name = rt::read8(cpu, record + kNameIndex);
  rt::write8(cpu, call_from<Self, at::gmMainLib_GetGameRules, 3 * K + 1>(cpu) + kRulesNameIndex, u8(name));
  const u32 owner = rt::read8(cpu, record + kOwnerFlag);
  rt::write8(cpu, call_from<Self, at::gmMainLib_GetGameRules, 3 * K + 2>(cpu) + kRulesOwnerFlag, u8(owner));
}

// The ten rows built again from the record's scroll position and subject.
template <u32 Self, u32 ClearK, u32 PopulateK>
void rebuild_rows(Cpu& cpu) {
  // Takes no arguments: it works from the record, so callers must store the new scroll position,
  // owner or subject before they call it.
  const u32 gobj = screen_gobj(cpu);
  const u32 record = user_data(cpu, gobj);
  // The old texts have to go first, since filling the rows overwrites their slots and the pointers
  // needed for freeing would be lost.
  call_from<Self, at::mnDiagram2_ClearStatRows, ClearK>(cpu, {gobj});
  const u32 owner = rt::read8(cpu, record + kOwnerFlag);
  call_from<Self, at::mnDiagram2_PopulateStatRows, PopulateK>(
      cpu, {gobj, rt::read16(cpu, record + kFirstRow) & 0xFFu, owner, subject_index(cpu, record)});
}

// A step to the neighbouring name or fighter: the rows and the header follow.
template <u32 Self, u32 PrevOrNextName, u32 PrevOrNextFighter, u32 SoundK, u32 ClearK, u32 PopulateK, u32 HeaderK>
void step_subject(Cpu& cpu, u32 record, bool names) {
  // Picks the byte that belongs to the current owner, so a step among names leaves the fighter
  // position alone and the other way round.
  const u32 field = record + (names ? kNameIndex : kFighterIndex);
  const u32 now = rt::read8(cpu, field);
  const u32 next =
      (names ? call_from<Self, PrevOrNextName>(cpu, {now}) : call_from<Self, PrevOrNextFighter>(cpu, {now})) & 0xFF;
  // The neighbour routines are taken to give back the same position when there is nowhere to go;
  // then nothing is rebuilt and no sound plays. mnDiagram2_UpdateScrollArrows uses the same test
  // for the right arrow.
  if (next == rt::read8(cpu, field)) return;
  call_from<Self, at::lbAudioAx_80024030, SoundK>(cpu, {interface_sound::kStep});
  // The new position must be in the record before rebuild_rows runs, because that routine reads it
  // from there. The header gets the position as an argument.
  rt::write8(cpu, field, u8(next));
  rebuild_rows<Self, ClearK, PopulateK>(cpu);
  call_from<Self, at::mnDiagram2_UpdateHeader, HeaderK>(cpu,
                                                        {screen_gobj(cpu), rt::read8(cpu, record + kOwnerFlag), next});
}

// One frame of the screen's input: leave, another records screen, names or
// fighters, scroll, or another subject; one action a frame.
void mnDiagram2_HandleInput(Cpu& cpu) {
  // This is the process of the input GObj that mnDiagram2_Init makes, so r3 is not the screen. The
  // tests below are in order of priority: with several buttons down, back wins over L and R, those
  // over X and Y, and those over the directions, with up first and right last.
  constexpr u32 self = at::mnDiagram2_HandleInput;
  rt::Frame frame = rt::frame_enter(cpu, 80);
  // Registers 27 to 31 are five words, kept at 60 to 80, the top end of the 80-byte frame.
  KeptGprs kept(cpu, 27, 60);
  const u32 input_gobj = cpu.regs.gpr[3];
  const u32 record = user_data(cpu, screen_gobj(cpu));
  const u32 mask = call_from<self, at::mn_80229624>(cpu, {4});
  // The mask is also published in the main menu state, and the event word beside it is cleared,
  // before any button is acted on.
  rt::write32(cpu, kMenuMask, mask);
  rt::write32(cpu, kMenuEvents, 0);

  if (mask & menu_input::kBack) {
    call_from<self, at::lbAudioAx_80024030, 0>(cpu, {interface_sound::kBack});
    rt::write8(cpu, main_menu_state::kConfirmed, 0);
    // The choice is saved while the record still exists and before the menu is asked to change.
    save_choice<self, 0>(cpu, record);
    call_from<self, at::mn_80229894>(cpu, {kLeaveMenu, 0, 3});
    // Only the rows go here. The header text stays until mnDiagram2_Think finds that the page has
    // changed, frees it and starts the closing animation.
    call_from<self, at::mnDiagram2_ClearStatRows, 0>(cpu, {screen_gobj(cpu)});
    return;
  }
  // The choice is saved and the rows are freed before the next screen is set up. With L and R down
  // together, L decides.
  if (mask & kScreenSwitch) {
    call_from<self, at::lbAudioAx_80024030, 1>(cpu, {interface_sound::kAccept});
    save_choice<self, 1>(cpu, record);
    call_from<self, at::mnDiagram2_ClearStatRows, 1>(cpu, {screen_gobj(cpu)});
    // Each records screen brings its own input, as mnDiagram2_Init shows for this one, so this
    // input GObj must go before the next screen starts. The address was taken from r3 on entry,
    // since later calls overwrite that register.
    call_from<self, at::TUL_GObjFree>(cpu, {input_gobj});
    // The screen GObj stays: its Think frees it once the other screen is in.
    if (mask & menu_input::kL)
      call_from<self, at::mnDiagram_Init>(cpu, {0, 0});
    else
      call_from<self, at::mnDiagram3_Init>(cpu, {0});
    return;
  }
  if (mask & kOwnerSwitch) {
    // With no saved names the switch is refused in both directions, before the owner flag is
    // touched.
    if (call_from<self, at::GetNameCount, 0>(cpu) == 0) {
      call_from<self, at::lbAudioAx_80024030, 2>(cpu, {interface_sound::kRefused});
      return;
    }
    call_from<self, at::lbAudioAx_80024030, 3>(cpu, {interface_sound::kAccept});
    const u32 owner = rt::read8(cpu, record + kOwnerFlag) == 0 ? 1 : 0;
    rt::write8(cpu, record + kOwnerFlag, u8(owner));
    // Fighters have their own number of kinds, F, and a scroll position taken from the names list
    // may not leave ten rows in it. A first row of F - 9 or more goes back to 0, while F - 10 is
    // kept, as it shows exactly the last ten kinds.
    if (owner == 0 && i32(rt::read16(cpu, record + kFirstRow)) + i32(kRows) > i32(stat::kFighterKinds))
      rt::write16(cpu, record + kFirstRow, 0);
    rebuild_rows<self, 2, 0>(cpu);
    // Read after the owner flag has been flipped, so this is the position kept for the new owner.
    const u32 index = subject_index(cpu, record);
    call_from<self, at::mnDiagram2_UpdateHeader, 0>(cpu, {screen_gobj(cpu), owner, index});
    show_owner_marks<self, 0>(cpu, user_data(cpu, screen_gobj(cpu)));
    // Called again with the same arguments once the marks have been switched. It frees the text
    // made by the first call and builds the header anew, so one header remains.
    call_from<self, at::mnDiagram2_UpdateHeader, 1>(cpu, {screen_gobj(cpu), owner, index});
    return;
  }

  const bool names = shows_names(cpu, record);
  if (names)
    call_from<self, at::GetNameCount, 1>(cpu);
  else
    call_from<self, at::mnDiagram_CountUnlockedFighters>(cpu);
  // The scroll limit is the number of kinds that this owner has, not the number of names or
  // fighters.
  const i32 count = i32(stat::kind_count(names));
  const u32 first_row = rt::read16(cpu, record + kFirstRow);
  if (mask & menu_input::kUp) {
    // At the top the press is dropped without a sound.
    if (first_row == 0) return;
    call_from<self, at::lbAudioAx_80024030, 4>(cpu, {interface_sound::kStep});
    rt::write16(cpu, record + kFirstRow, u16(first_row - 1));
    rebuild_rows<self, 3, 1>(cpu);
  } else if (mask & menu_input::kDown) {
    // The last allowed first row is count - 10. For a count of 24, a first row of 13 gives 23 and
    // may step to 14, but 14 gives 24 and stops. The down arrow in mnDiagram2_UpdateScrollArrows
    // follows the same limit.
    if (i32(first_row) + i32(kRows) >= count) return;
    call_from<self, at::lbAudioAx_80024030, 5>(cpu, {interface_sound::kStep});
    rt::write16(cpu, record + kFirstRow, u16(first_row + 1));
    rebuild_rows<self, 4, 2>(cpu);
  } else if (mask & menu_input::kLeft) {
    // The four numbers are the site numbers of the sound, clear, populate and header calls. They
    // continue the counts used above in this method, so a call added or removed there shifts them.
    step_subject<self, at::mnDiagram_GetPrevNameIndex, at::mnDiagram_GetPrevFighterIndex, 6, 5, 3, 2>(cpu, record,
                                                                                                      names);
  } else if (mask & menu_input::kRight) {
    step_subject<self, at::mnDiagram_GetNextNameIndex, at::mnDiagram_GetNextFighterIndex, 7, 6, 4, 3>(cpu, record,
                                                                                                      names);
  }
}

// The value of one stat kind for a name (owner flag nonzero) or a fighter.
void mnDiagram2_GetStatValue(Cpu& cpu) {
  // Takes the owner flag, the kind and the number of a name or fighter, not a display position;
  // callers convert with name_at or fighter_at first. The value comes back in r3.
  constexpr u32 self = at::mnDiagram2_GetStatValue;
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 owner = cpu.regs.gpr[3];
  const u32 kind = cpu.regs.gpr[4] & 0xFF;
  const u32 index = cpu.regs.gpr[5];
  // Done before the range test, so r4 holds the index also when the kind is out of range and no
  // case runs.
  cpu.regs.gpr[4] = index;
  // Past the last kind the owner flag comes back as the value.
  if (kind > stat::kLastKind) return;
  // The jump table's word k is the case of kind k.
  (void)rt::read32(cpu, at::stat_value_cases + 4 * kind);
  const bool name = (owner & 0xFF) != 0;
  u32 value = 0;
  switch (kind) {
    case stat::STAT_KOS:
      value = name ? call_from<self, at::mnDiagram_GetNameTotalKOs>(cpu, {index})
                   : call_from<self, at::mnDiagram_GetFighterTotalKOs>(cpu, {index});
      break;
    case stat::STAT_FALLS:
      value = name ? call_from<self, at::mnDiagram_GetNameTotalFalls>(cpu, {index})
                   : call_from<self, at::mnDiagram_GetFighterTotalFalls>(cpu, {index});
      break;
    // These routines receive the owner flag and sort out names and fighters themselves, unlike the
    // totals above, which have one routine for each owner.
    case stat::STAT_HIT_PERCENT: value = call_from<self, at::mnDiagram_GetHitPercentage>(cpu, {owner, index}); break;
    case stat::STAT_PLAY_PERCENT: value = call_from<self, at::mnDiagram_GetPlayPercentage>(cpu, {owner, index}); break;
    case stat::STAT_AVG_PLAYERS:
      value = call_from<self, at::mnDiagram_GetAveragePlayerCount>(cpu, {owner, index});
      break;
    case stat::STAT_MOST_PLAYED:
      // The result is a fighter number rather than a quantity. The first argument is the place
      // wanted, 0 for the most played and 1 for the second, and the last is the routine that
      // supplies the play time to rank by.
      value = call_from<self, at::mnDiagram_GetRankedFighterForName, 0>(
          cpu, {0, index & 0xFF, at::mnDiagram_GetNamePlayTimeByFighter});
      break;
    case stat::STAT_SECOND_PLAYED:
      value = call_from<self, at::mnDiagram_GetRankedFighterForName, 1>(
          cpu, {1, index & 0xFF, at::mnDiagram_GetNamePlayTimeByFighter});
      break;
    case stat::STAT_LEAST_PLAYED:
      value = call_from<self, at::mnDiagram_GetLeastPlayedFighter>(cpu, {index}) & 0xFF;
      break;
    default: {
      // Each field kind's case fetches the owner's record at its own sites.
      const stat::BlockField field = stat::block_field(kind);
      // The site number is known only at run time, since one default branch stands for several
      // cases; call_numbered turns it into the matching call site.
      const u32 site = stat::field_kind_number(kind);
      const u32 block =
          name ? call_numbered<self, at::GetPersistentNameData, stat::kFieldKinds>(cpu, site, {index & 0xFF}) +
                     save_block::name::stats
               : call_numbered<self, at::GetPersistentFighterData, stat::kFieldKinds>(cpu, site, {index & 0xFF}) +
                     save_block::fighter::stats;
      // Two-byte fields are widened with zeros, so 0xFFFF reads as 65535. Reading such a field as
      // a word would mix in the two bytes after it.
      value = field.width == 2 ? rt::read16(cpu, block + field.offset) : rt::read32(cpu, block + field.offset);
      break;
    }
  }
  cpu.regs.gpr[3] = value;
}

// One stat row: its label, its unit text where the kind has one, and its
// value as text, or the fighter icon of an icon kind.
void mnDiagram2_CreateStatRow(Cpu& cpu) {
  // Builds row number r6 for kind r5 and subject number r7. The row's three slots must be empty on
  // entry, and the joint list must be filled, because the layout is measured from the model.
  constexpr u32 self = at::mnDiagram2_CreateStatRow;
  rt::Frame frame = rt::frame_enter(cpu, 136);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 owner = cpu.regs.gpr[4];
  const u32 kind = cpu.regs.gpr[5] & 0xFF;
  const u32 row = cpu.regs.gpr[6] & 0xFF;
  const u32 subject = cpu.regs.gpr[7] & 0xFF;
  const u32 vec = cpu.regs.gpr[1] + 24;
  const u32 text_buffer = cpu.regs.gpr[1] + 36;
  const u32 record = user_data(cpu, gobj);

  // The row spacing is not a constant: it is the distance in y between two joints of the model, so
  // changing the model changes the rows.
  const f64 base_y = get_joint_single<self, 0>(cpu, kJointTexts, joint(cpu, record, kRowBase), tul_jobj::translate + 4,
                                               kTranslationReadLine);
  const f64 next_y = get_joint_single<self, 1>(cpu, kJointTexts, joint(cpu, record, kNextRowBase),
                                               tul_jobj::translate + 4, kTranslationReadLine);
  const f64 step = ppc::fsubs(next_y, base_y);
  const f64 r = f64(row);
  // Text y runs opposite to model y, so the row offset is negated. With joints at y 8 and 6 the
  // step is -2, and row 3 gets an offset of 6, which is added to the negated y of the text's base
  // point. The sums are done in single precision.
  const f64 offset = ppc::fmuls(ppc::fneg(step), r);

  call_from<self, at::lb_8000B1CC, 0>(cpu, {joint(cpu, record, kRowBase), at::label_offset, vec});
  f64 x = f32_at(cpu, vec);
  f64 y = f32_at(cpu, vec + 4);
  f64 z = f32_at(cpu, vec + 8);
  call_with_singles<self, at::TUL_SisLib_803A5ACC, 0>(
      cpu, {0, 1}, {x, ppc::fadds(ppc::fneg(y), offset), z, kLabelWidth, kLabelHeight});
  // The new text object is returned in r3 and has to be fetched before the next call overwrites
  // the register.
  const u32 label = cpu.regs.gpr[3];
  rt::write32(cpu, record + kLabelTexts + 4 * row, label);
  call_from<self, at::TUL_SisLib_803A6368, 0>(cpu, {label, rt::read16(cpu, at::label_text_ids + 2 * kind)});

  // The table holds a 16-bit text id for the kind; 0xFFFF leaves the unit slot untouched, so it
  // stays zero from the last clearing.
  const u32 unit_id = rt::read16(cpu, at::unit_text_ids + 2 * kind);
  if (unit_id != kNoUnit) {
    // The unit starts from the same joint and offset as the label, and the fixed shift of 12 moves
    // it to the right on the same line.
    call_from<self, at::lb_8000B1CC, 1>(cpu, {joint(cpu, record, kRowBase), at::label_offset, vec});
    x = f32_at(cpu, vec);
    y = f32_at(cpu, vec + 4);
    z = f32_at(cpu, vec + 8);
    call_with_singles<self, at::TUL_SisLib_803A5ACC, 1>(
        cpu, {0, 1}, {ppc::fadds(kUnitShift, x), ppc::fadds(ppc::fneg(y), offset), z, kUnitBox, kUnitBox});
    const u32 unit = cpu.regs.gpr[3];
    rt::write32(cpu, record + kUnitTexts + 4 * row, unit);
    rt::write8(cpu, unit + tul_text::base_align, 1);
    copy_colour(cpu, unit, at::mnDiagram2_804D4FBC);
    // The unit must match the number written further down, where
    // mnDiagram_ConvertDistanceForDisplay converts the same statistic. For other kinds the test
    // stops at the first condition, and no value is fetched.
    if (stat::is_distance_kind(kind) &&
        call_from<self, at::mnDiagram_IsDistanceOverflow>(
            cpu, {call_from<self, at::mnDiagram2_GetStatValue, 0>(cpu, {owner, kind, subject})}) != 0)
      call_from<self, at::TUL_SisLib_803A6368, 1>(cpu, {unit, kDistanceLargeUnit});
    else
      call_from<self, at::TUL_SisLib_803A6368, 2>(cpu, {unit, unit_id});
  }

  // An icon is made just for a real fighter number. When the value is kNoFighter, the code goes on
  // to the value text and shows a fixed string there.
  if (stat::is_icon_only_kind(kind) &&
      call_from<self, at::mnDiagram2_GetStatValue, 1>(cpu, {owner, kind, subject}) < stat::kNoFighter) {
    const u32 fighter = call_from<self, at::mnDiagram2_GetStatValue, 2>(cpu, {owner, kind, subject});
    const u32 icon = call_from<self, at::mnDiagram_CreateFighterIcon>(cpu, {fighter, 0});
    set_joint_single<self, 0, 2>(cpu, kJointTexts, icon, tul_jobj::translate, f32_at(cpu, at::icon_x), kSetXLine);
    // The icon is placed relative to its parent joint, so y keeps the model's direction: with a
    // step of -2, row 3 gives -6 plus the base height. The multiply and add are a single rounding
    // step.
    set_joint_single<self, 1, 3>(cpu, kJointTexts, icon, tul_jobj::translate + 4,
                                 ppc::fmadds(step, r, f32_at(cpu, at::icon_y)), kSetYLine);
    set_joint_single<self, 2, 4>(cpu, kJointTexts, icon, tul_jobj::translate + 8, f32_at(cpu, at::icon_z), kSetZLine);
    // Hanging the icon here is what lets mnDiagram2_ClearStatRows find it. The row's value slot
    // stays empty, as the method returns before any value text is made.
    call_from<self, at::TUL_JObjAddChild>(cpu, {joint(cpu, record, kRowIconParent), icon});
    return;
  }

  const u32 value_text = call_from<self, at::TUL_SisLib_803A6754>(cpu, {0, 1});
  rt::write32(cpu, record + kValueTexts + 4 * row, value_text);
  rt::write32(cpu, value_text + tul_text::scale_x, kValueScaleX);
  rt::write32(cpu, value_text + tul_text::scale_y, kValueScaleY);
  // Values are measured from the icon parent, not from the row base used for labels, so icons and
  // numbers follow the same joint.
  call_from<self, at::lb_8000B1CC, 2>(cpu, {joint(cpu, record, kRowIconParent), at::value_offset, vec});
  rt::write32(cpu, value_text + tul_text::pos_x, rt::read32(cpu, vec));
  store_f32(cpu, value_text + tul_text::pos_y, ppc::fadds(ppc::fneg(f32_at(cpu, vec + 4)), offset));
  rt::write32(cpu, value_text + tul_text::pos_z, rt::read32(cpu, vec + 8));
  copy_colour(cpu, value_text, at::mnDiagram2_804D4FBC);
  rt::write8(cpu, value_text + tul_text::base_align, 2);

  // The kind decides the format, tested in this order. The value is fetched again in each branch
  // and then capped, so a large statistic cannot print more digits than the column is meant to
  // take.
  if (stat::is_percentage_kind(kind)) {
    const u32 v = call_from<self, at::mnDiagram2_GetStatValue, 3>(cpu, {owner, kind, subject});
    call_from<self, at::mnDiagram_FormatDecimalNumber, 0>(cpu, {text_buffer, std::min(v, kPercentCap), 2});
  } else if (stat::is_time_kind(kind)) {
    const u32 v = call_from<self, at::mnDiagram2_GetStatValue, 4>(cpu, {owner, kind, subject});
    call_from<self, at::mnDiagram_FormatTime>(cpu, {text_buffer, std::min(v, kTimeCap)});
  } else if (stat::is_distance_kind(kind)) {
    const u32 v = call_from<self, at::mnDiagram2_GetStatValue, 5>(cpu, {owner, kind, subject});
    // Converted first and capped afterwards: the limit applies to the number shown, not to the
    // stored distance.
    const u32 shown = call_from<self, at::mnDiagram_ConvertDistanceForDisplay>(cpu, {v});
    call_from<self, at::mnDiagram_IntToStr>(cpu, {text_buffer, std::min(shown, kNumberCap)});
  } else if (stat::is_icon_only_kind(kind)) {
    // Reached for an icon kind without a fighter; the three bytes of the fixed text are copied
    // into the buffer in place of a formatted number.
    for (u32 i = 0; i < 3; ++i) rt::write8(cpu, text_buffer + i, rt::read8(cpu, at::mnDiagram2_804D4FD0 + i));
  } else {
    const u32 v = call_from<self, at::mnDiagram2_GetStatValue, 6>(cpu, {owner, kind, subject});
    call_from<self, at::mnDiagram_FormatDecimalNumber, 1>(cpu, {text_buffer, std::min(v, kNumberCap), 0});
  }
  clear_float_args_flag(cpu);
  call_with_singles<self, at::TUL_SisLib_803A6B98>(cpu, {value_text, text_buffer}, {0.0, 0.0});
}

// The ten rows from `first` on for the subject at a display position.
void mnDiagram2_PopulateStatRows(Cpu& cpu) {
  // Expects rows that have been cleared. The display position is turned into a name or fighter
  // number once here, and the ten rows share it.
  constexpr u32 self = at::mnDiagram2_PopulateStatRows;
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 first = cpu.regs.gpr[4] & 0xFF;
  const u32 owner = cpu.regs.gpr[5] & 0xFF;
  const u32 position = cpu.regs.gpr[6] & 0xFF;
  const bool names = owner != 0;
  const u32 subject = names ? name_at<self>(cpu, position) : fighter_at<self>(cpu, position);
  // Names and fighters have different numbers of kinds, and wrapped_kind needs the right one. With
  // a count of 24 and a first kind of 20, row 3 shows kind 23 and row 4 starts again at kind 0.
  const u32 count = stat::kind_count(names);
  u32 k = first;
  for (u32 j = 0; j < kRows; ++j, ++k)
    call_from<self, at::mnDiagram2_CreateStatRow>(cpu, {gobj, owner, wrapped_kind(k, count), j, subject});
}

// The closing animation; the GObj goes when it reaches its end frame.
void mnDiagram2_OnAnimComplete(Cpu& cpu) {
  // mnDiagram2_Think installs this as the GObj's process in its own place, so it runs from the
  // frame closing begins until the GObj is freed.
  constexpr u32 self = at::mnDiagram2_OnAnimComplete;
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 record = user_data(cpu, gobj);
  step_closing_then_free<self>(cpu, gobj, joint(cpu, record, kClosingJoint), at::mnDiagram2_803EEB60);
}

// The four arrows animated, each shown only where a step in its direction
// would change something.
void mnDiagram2_UpdateScrollArrows(Cpu& cpu) {
  // Reads the record alone, so it shows the effect of whatever mnDiagram2_HandleInput last stored
  // there. An arrow's animation is stepped also while it is hidden, before its visibility is set.
  constexpr u32 self = at::mnDiagram2_UpdateScrollArrows;
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 record = user_data(cpu, cpu.regs.gpr[3]);
  const u32 range = at::arrow_frames;

  call_from<self, at::mn_8022ED6C, 0>(cpu, {joint(cpu, record, kArrowDown), range});
  // The unsigned limit expects at least ten kinds for either owner. The arrow disappears exactly
  // when the first row reaches count - 10, where pressing down stops having an effect.
  const u32 last_first_row = shows_names(cpu, record) ? stat::kNameKinds - kRows : stat::kFighterKinds - kRows;
  show_joint<self, 0>(cpu, joint(cpu, record, kArrowDown), rt::read16(cpu, record + kFirstRow) < last_first_row);

  call_from<self, at::mn_8022ED6C, 1>(cpu, {joint(cpu, record, kArrowUp), range});
  show_joint<self, 1>(cpu, joint(cpu, record, kArrowUp), rt::read16(cpu, record + kFirstRow) != 0);

  call_from<self, at::mn_8022ED6C, 2>(cpu, {joint(cpu, record, kArrowLeft), range});
  // Position 0 is the first subject, so there the left arrow is hidden.
  show_joint<self, 2>(cpu, joint(cpu, record, kArrowLeft), subject_index(cpu, record) != 0);

  call_from<self, at::mn_8022ED6C, 3>(cpu, {joint(cpu, record, kArrowRight), range});
  const u32 next =
      (shows_names(cpu, record)
           ? call_from<self, at::mnDiagram_GetNextNameIndex>(cpu, {rt::read8(cpu, record + kNameIndex)})
           : call_from<self, at::mnDiagram_GetNextFighterIndex>(cpu, {rt::read8(cpu, record + kFighterIndex)})) &
      0xFF;
  // The next position equals the current one at the end of the list, and then the right arrow is
  // hidden.
  show_joint<self, 3>(cpu, joint(cpu, record, kArrowRight), next != subject_index(cpu, record));
}

// The screen's process: the arrows while it is the records screen shown; a
// closing animation once the menus have moved on.
void mnDiagram2_Think(Cpu& cpu) {
  // Two state bytes steer this process: the page tells whether the records menu is still open, and
  // the screen number tells whether this records screen is the current one.
  constexpr u32 self = at::mnDiagram2_Think;
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 record = user_data(cpu, gobj);
  if (rt::read8(cpu, main_menu_state::kPage) == kRecordsMenu) {
    // Another records screen has taken over; the GObj is freed after this
    // process returns, so the arrows still see the record.
    if (rt::read8(cpu, kRecordsScreen) != kThisScreen) call_from<self, at::TUL_GObjFree>(cpu, {gobj});
    call_from<self, at::mnDiagram2_UpdateScrollArrows>(cpu, {gobj});
    return;
  }
  // The running process removes itself before the closing process is set up, so the GObj does not
  // get both. From here on the arrows are no longer updated.
  call_from<self, at::TUL_GObjProc_RemoveProc>(cpu, {rt::read32(cpu, at::TUL_GObj_CurrentInvokedProc)});
  const u32 proc = call_from<self, at::TUL_GObj_SetupProc>(cpu, {gobj, at::mnDiagram2_OnAnimComplete, 0});
  stamp_run_phase(cpu, proc);
  call_from<self, at::TUL_JObjSetFlagsAll>(cpu, {joint(cpu, record, kHiddenOnClose), kHidden});
  // The slot is cleared as well as the text freed, because the record lives on until the closing
  // animation ends and its free function looks at this slot again. The rows were already cleared
  // when back was pressed.
  free_text_slot<self, rt::kSoleSite>(cpu, record + kHeaderText);
}

// The record's free function: the header text, then the record.
void mnDiagram2_FreeUserData(Cpu& cpu) {
  // Runs with the record, not the GObj, in r3. It leaves the row texts alone; both ways out in
  // mnDiagram2_HandleInput clear them beforehand.
  constexpr u32 self = at::mnDiagram2_FreeUserData;
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 record = cpu.regs.gpr[3];
  const u32 header = rt::read32(cpu, record + kHeaderText);
  if (header != 0) call_from<self, at::TUL_SisLib_803A5CC4>(cpu, {header});
  call_from<self, at::TUL_Free>(cpu, {record});
}

// A fresh record: the first row, name and fighter; the owner kept in the
// game rules; no texts.
void mnDiagram2_InitUserData(Cpu& cpu) {
  // Fills the record except for the joint list, which mnDiagram2_Create stores afterwards.
  constexpr u32 self = at::mnDiagram2_InitUserData;
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 record = cpu.regs.gpr[3];
  rt::write8(cpu, record + kMenuAtEntry, rt::read8(cpu, main_menu_state::kPage));
  rt::write16(cpu, record + kCursorAtEntry, rt::read16(cpu, main_menu_state::kCursor));
  rt::write8(cpu, record + kInitFlag, 1);
  rt::write16(cpu, record + kFirstRow, 0);
  rt::write8(cpu, record + kFighterIndex, 0);
  rt::write8(cpu, record + kNameIndex, 0);
  const u32 rules = call_from<self, at::gmMainLib_GetGameRules>(cpu);
  // The owner flag is the one choice taken over from an earlier visit, so the screen opens on
  // names or fighters as it was left.
  rt::write8(cpu, record + kOwnerFlag, rt::read8(cpu, rules + kRulesOwnerFlag));
  // The slots must start at zero: a leftover value would be taken for a text object and freed by
  // the first clearing.
  for (u32 i = 0; i < kRows; ++i) {
    rt::write32(cpu, record + kLabelTexts + 4 * i, 0);
    rt::write32(cpu, record + kValueTexts + 4 * i, 0);
    rt::write32(cpu, record + kUnitTexts + 4 * i, 0);
  }
  rt::write32(cpu, record + kHeaderText, 0);
}

// The screen GObj with the model, the record, the rows of the first kinds
// and the header.
void mnDiagram2_Create(Cpu& cpu) {
  constexpr u32 self = at::mnDiagram2_Create;
  rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 argument = cpu.regs.gpr[3];
  const u32 gobj = call_from<self, at::GObj_Create>(cpu, {6, 7, 128});
  // Stored straight away, since the input process and rebuild_rows reach the screen through this
  // global.
  rt::write32(cpu, at::mnDiagram2_804D6C18, gobj);
  // The global holds four pointers: the model's joint first, then the three animation arguments
  // that are passed on below.
  const u32 root = call_from<self, at::TUL_JObjLoadJoint>(cpu, {rt::read32(cpu, at::MenMainConB2_Top)});
  call_from<self, at::TUL_GObjObject_80390A70>(cpu, {gobj, rt::read8(cpu, at::TUL_GObj_JObjKind), root});
  call_from<self, at::GObj_SetupGXLink>(cpu, {gobj, at::TUL_GObj_JObjCallback, 6, 128});
  call_from<self, at::TUL_JObjAddAnimAll>(
      cpu, {root, rt::read32(cpu, at::MenMainConB2_Top + 4), rt::read32(cpu, at::MenMainConB2_Top + 8),
            rt::read32(cpu, at::MenMainConB2_Top + 12)});
  // Animation is requested from frame 0, so the model starts in its first pose.
  call_with_singles<self, at::TUL_JObjReqAnimAll>(cpu, {root}, {0.0});
  const u32 record = call_from<self, at::TUL_MemAlloc>(cpu, {kRecordSize});
  // Without memory for the record nothing further can work, so the failure is reported and ends in
  // the assertion.
  if (record == 0) {
    print_from<self, at::OSReport>(cpu, {at::no_record_report});
    call_from<self, at::__assert>(cpu, {at::record_file, kRecordAssertLine, at::record_expression});
  }
  call_from<self, at::mnDiagram2_InitUserData>(cpu, {record, argument});
  // From here on the GObj owns the record: freeing the GObj runs mnDiagram2_FreeUserData on it. It
  // also makes user_data work, which the row and header builders called below depend on.
  call_from<self, at::GObj_InitUserData>(cpu, {gobj, 0, at::mnDiagram2_FreeUserData, record});
  // The joint list has to be complete before the first row is built, because
  // mnDiagram2_CreateStatRow reads the spacing, the base point and the icon parent from it.
  for (u32 i = 0; i < kJointCount; ++i) {
    clear_float_args_flag(cpu);
    call_from<self, at::lb_80011E24>(cpu, {root, record + kJoints + 4 * i, i, 0xFFFFFFFFu});
  }
  call_from<self, at::TUL_GObj_SetupProc>(cpu, {gobj, at::mnDiagram2_Think, 0});

  // The opening rows are built directly, in the same way as mnDiagram2_PopulateStatRows does it.
  // No clearing is needed, as the slots were just set to zero.
  const u32 owner = rt::read8(cpu, record + kOwnerFlag);
  const bool names = owner != 0;
  const u32 index = subject_index(cpu, record);
  const u32 first_row = rt::read16(cpu, record + kFirstRow);
  const u32 subject = names ? name_at<self>(cpu, index) : fighter_at<self>(cpu, index);
  const u32 count = stat::kind_count(names);
  u32 k = first_row & 0xFF;
  for (u32 j = 0; j < kRows; ++j, ++k)
    call_from<self, at::mnDiagram2_CreateStatRow>(cpu, {gobj, owner, wrapped_kind(k, count), j, subject});

  const u32 shown = user_data(cpu, gobj);
  show_owner_marks<self, 0>(cpu, shown);
  call_from<self, at::mnDiagram2_UpdateHeader>(cpu,
                                               {gobj, rt::read8(cpu, shown + kOwnerFlag), subject_index(cpu, shown)});
}

// Enters records screen 2 from another records screen.
void mnDiagram2_Init(Cpu& cpu) {
  // The order matters. The screen number is set before the GObj exists, as mnDiagram2_Think frees
  // the screen when it finds another number. The cursor is zeroed before mnDiagram2_Create, so the
  // cursor that the record remembers from entry is 0.
  constexpr u32 self = at::mnDiagram2_Init;
  rt::Frame frame = rt::frame_enter(cpu, 8);
  rt::write8(cpu, kRecordsScreen, kThisScreen);
  rt::write16(cpu, main_menu_state::kCursor, 0);
  call_from<self, at::mnDiagram2_Create>(cpu, {0});
  // Input lives on a second GObj, so that a switch to another records screen can stop it at once
  // while the screen itself remains for its own process to free.
  const u32 input = call_from<self, at::GObj_Create>(cpu, {0, 1, 128});
  const u32 proc = call_from<self, at::TUL_GObj_SetupProc>(cpu, {input, at::mnDiagram2_HandleInput, 0});
  stamp_run_phase(cpu, proc);
}

// ---- Rankings ----

u64 entry_key(Cpu& cpu, u32 entry) {
  // Joins the two words with the high one on top: high 1 and low 5 give 4294967301. Comparing
  // whole keys keeps a carry into the high word in order.
  return (u64(rt::read32(cpu, entry + kEntryKeyHigh)) << 32) | rt::read32(cpu, entry + kEntryKeyLow);
}
void set_entry_key(Cpu& cpu, u32 entry, u64 key) {
  rt::write32(cpu, entry + kEntryKeyLow, u32(key));
  rt::write32(cpu, entry + kEntryKeyHigh, u32(key >> 32));
}
// The largest 64-bit value marks a locked fighter. A statistic comes from a 32-bit register, so
// its key has a zero high word and cannot collide with the mark.
constexpr u64 kLockedKey = ~u64{0};

// Entry `from` moved to `to` (at or before it), the entries between
// shifted up by one: the order of equal keys stays.
void move_entry_up(Cpu& cpu, u32 entries, u32 temp, u32 from, u32 to) {
  // The moving entry is set aside first, because the shift overwrites its place. Moving 3 to 1 in
  // A B C D copies C to place 3, then B to place 2, then D to place 1, giving A D B C.
  copy_words(cpu, temp, entries + kEntrySize * from, kEntrySize);
  // Runs from the back to the front, so an entry is copied before its place is overwritten. With
  // from equal to to it does nothing.
  for (u32 m = from; m-- > to;) copy_words(cpu, entries + kEntrySize * (m + 1), entries + kEntrySize * m, kEntrySize);
  copy_words(cpu, entries + kEntrySize * to, temp, kEntrySize);
}

// The fighter that holds `rank` (0 the best) by a stat kind; locked fighters
// rank behind every unlocked one and give 25.
void mnDiagram2_GetRankedFighter(Cpu& cpu) {
  // Builds a full list in the stack frame on every call and sorts it, so nothing is kept between
  // calls. Arguments are the kind and the rank, which must be below kFighters, as the entry is
  // read by it directly.
  constexpr u32 self = at::mnDiagram2_GetRankedFighter;
  rt::Frame frame = rt::frame_enter(cpu, 472);
  const u32 kind = cpu.regs.gpr[3] & 0xFF;
  const u32 rank = cpu.regs.gpr[4] & 0xFF;
  const u32 temp = cpu.regs.gpr[1] + 8;
  // The scratch entry fills bytes 8 to 24, and the list starts right behind it.
  const u32 entries = cpu.regs.gpr[1] + 24;
  for (u32 i = 0; i < kFighters; ++i) {
    const u32 entry = entries + kEntrySize * i;
    const u32 fighter = call_from<self, at::mnDiagram_GetFighterByIndex>(cpu, {i});
    rt::write8(cpu, entry, u8(fighter));
    if (call_from<self, at::mn_IsFighterUnlocked>(cpu, {fighter & 0xFF}) != 0)
      set_entry_key(cpu, entry, call_from<self, at::mnDiagram2_GetStatValue>(cpu, {0, kind, fighter & 0xFF}));
    else
      set_entry_key(cpu, entry, kLockedKey);
  }
  // A selection sort, largest first. The strict comparison together with move_entry_up keeps equal
  // values in display order: 5, locked, 9, 5 becomes 9, 5, 5, locked, with the first 5 still ahead
  // of the second.
  for (u32 s = 0; s < kFighters; ++s) {
    u32 best = s;
    for (u32 h = s + 1; h < kFighters; ++h) {
      const u64 key = entry_key(cpu, entries + kEntrySize * h);
      if (key == kLockedKey) continue;
      const u64 best_key = entry_key(cpu, entries + kEntrySize * best);
      // The mark is the largest number, so a plain comparison would put locked fighters on top.
      // Here any unlocked entry beats a locked one, even with a value of 0.
      if (best_key == kLockedKey || key > best_key) best = h;
    }
    if (best != s) move_entry_up(cpu, entries, temp, best, s);
  }
  const u32 entry = entries + kEntrySize * rank;
  // A rank beyond the unlocked fighters lands on a marked entry, which gives kNoFighter in place
  // of its fighter number.
  cpu.regs.gpr[3] = entry_key(cpu, entry) == kLockedKey ? stat::kNoFighter : rt::read8(cpu, entry);
}

// The name that holds `rank` (0 the best) by a stat kind, equal values in
// display order; 120 past the last saved name.
void mnDiagram2_GetRankedName(Cpu& cpu) {
  // The same scheme as for fighters, without locked entries. The list starts at byte 24 of a
  // 1984-byte frame, so 122 entries of 16 bytes fit, and the number of names has to stay within
  // that.
  constexpr u32 self = at::mnDiagram2_GetRankedName;
  rt::Frame frame = rt::frame_enter(cpu, 1984);
  const u32 kind = cpu.regs.gpr[3] & 0xFF;
  const u32 rank = cpu.regs.gpr[4] & 0xFF;
  const u32 temp = cpu.regs.gpr[1] + 8;
  const u32 entries = cpu.regs.gpr[1] + 24;
  const u32 n = call_from<self, at::GetNameCount>(cpu);
  // This also covers the case of no names at all, so the sort and the read at the end work on a
  // rank that exists.
  if (i32(rank) >= i32(n)) {
    cpu.regs.gpr[3] = kNoName;
    return;
  }
  for (u32 i = 0; i < n; ++i) {
    const u32 entry = entries + kEntrySize * i;
    rt::write8(cpu, entry, u8(name_at<self, 0>(cpu, i)));
    const u32 name = name_at<self, 1>(cpu, i);
    // The first argument 1 is the owner flag for names; the fighter ranking passes 0 there.
    set_entry_key(cpu, entry, call_from<self, at::mnDiagram2_GetStatValue>(cpu, {1, kind, name}));
  }
  for (u32 s = 0; s < n; ++s) {
    u32 best = s;
    // The strict comparison leaves the earlier of two equal names in front.
    for (u32 h = s + 1; h < n; ++h)
      if (entry_key(cpu, entries + kEntrySize * h) > entry_key(cpu, entries + kEntrySize * best)) best = h;
    if (best != s) move_entry_up(cpu, entries, temp, best, s);
  }
  cpu.regs.gpr[3] = rt::read8(cpu, entries + kEntrySize * rank);
}

// The fighter at `rank` among the fighters by how many saved names have them
// as their most, second most or least played fighter, with that count.
void mnDiagram2_GetAggregatedFighterRank(Cpu& cpu) {
  // Writes its answer through the pointer in r3 as a whole 16-byte entry: the fighter in the first
  // byte and the count in the key. The rank must be below kFighters.
  constexpr u32 self = at::mnDiagram2_GetAggregatedFighterRank;
  rt::Frame frame = rt::frame_enter(cpu, 480);
  // Registers 22 to 31 take 40 bytes at 440 to 480. The list starts at 40, which leaves 400 bytes,
  // exactly 25 entries, before it would run into them.
  KeptGprs kept(cpu, 22, 440);
  const u32 result = cpu.regs.gpr[3];
  const u32 kind = cpu.regs.gpr[4] & 0xFF;
  const u32 rank = cpu.regs.gpr[5] & 0xFF;
  // Taken at entry, before any call, for the branch below that uses the register as its fighter.
  const u32 caller_r25 = cpu.regs.gpr[25];
  const u32 temp = cpu.regs.gpr[1] + 24;
  const u32 entries = cpu.regs.gpr[1] + 40;
  for (u32 i = 0; i < kFighters; ++i) {
    const u32 entry = entries + kEntrySize * i;
    rt::write8(cpu, entry, u8(fighter_at<self>(cpu, i)));
    // The keys are counters here and must start at 0, since they are raised by one for each name
    // found.
    rt::write32(cpu, entry + kEntryKeyHigh, 0);
    rt::write32(cpu, entry + kEntryKeyLow, 0);
  }
  const u32 n = call_from<self, at::GetNameCount>(cpu);
  for (u32 j = 0; j < n; ++j) {
    u32 fighter;
    if (kind == stat::STAT_MOST_PLAYED) {
      fighter = call_from<self, at::mnDiagram_GetRankedFighterForName, 0>(
          cpu, {0, j, at::mnDiagram_GetNamePlayTimeByFighter});
    } else if (kind == stat::STAT_SECOND_PLAYED) {
      fighter = call_from<self, at::mnDiagram_GetRankedFighterForName, 1>(
          cpu, {1, j, at::mnDiagram_GetNamePlayTimeByFighter});
    } else if (kind == stat::STAT_LEAST_PLAYED) {
      fighter = call_from<self, at::mnDiagram_GetLeastPlayedFighter>(cpu, {j});
    } else {
      // No call picks a fighter for other kinds: the guest counts with
      // whatever its caller left in the register.
      rt::check_unset_register(cpu);
      fighter = caller_r25;
    }
    // Reduced to a byte for whichever branch supplied it, so it can be compared with the byte
    // stored in an entry.
    fighter &= 0xFF;
    // A name that has no such fighter adds to no counter.
    if (fighter == stat::kNoFighter) continue;
    for (u32 i = 0; i < kFighters; ++i) {
      const u32 entry = entries + kEntrySize * i;
      if (rt::read8(cpu, entry) != fighter) continue;
      set_entry_key(cpu, entry, entry_key(cpu, entry) + 1);
      break;
    }
  }
  // An exchange sort, which does not keep equal counts in display order, unlike the two rankings
  // above. Counts A1 B1 C2 swap A with C and end as C2 B1 A1, with B now ahead of A. Using
  // move_entry_up here would change which fighter a tied rank returns.
  for (u32 s = 0; s < kFighters; ++s) {
    for (u32 h = s + 1; h < kFighters; ++h) {
      const u32 a = entries + kEntrySize * s;
      const u32 b = entries + kEntrySize * h;
      if (entry_key(cpu, a) >= entry_key(cpu, b)) continue;
      copy_words(cpu, temp, a, kEntrySize);
      copy_words(cpu, a, b, kEntrySize);
      copy_words(cpu, b, temp, kEntrySize);
    }
  }
  const u32 entry = entries + kEntrySize * rank;
  // A count of 0 means that no name has this fighter in that role, so the fighter byte becomes
  // kNoFighter while the count stays 0. Callers can tell an empty rank by either.
  if (entry_key(cpu, entry) == 0) rt::write8(cpu, entry, u8(stat::kNoFighter));
  copy_words(cpu, result, entry, kEntrySize);
}

// Records screen 3's ranking display destroyed: its column texts, unit
// texts and icons.
void mnDiagram2_ClearDetailView(Cpu& cpu) {
  // Works on the GObj of records screen 3, whose record has another layout, so the offsets come
  // from records_screen3 and not from the constants at the top.
  constexpr u32 self = at::mnDiagram2_ClearDetailView;
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 record = user_data(cpu, cpu.regs.gpr[3]);
  free_text_slot<self, 0>(cpu, record + records_screen3::name_column_text);
  // One unit text for each ranked row, while names and values are a single column text each.
  for (u32 i = 0; i < records_screen3::kRankedRows; ++i) {
    free_text_slot<self, 1>(cpu, record + records_screen3::unit_texts + 4 * i);
  }
  free_text_slot<self, 2>(cpu, record + records_screen3::value_column_text);
  // Icons are not listed in the record; emptying their parent joint removes them, as for the rows
  // of this screen.
  remove_children<self>(cpu, rt::read32(cpu, record + records_screen3::joints + 4 * kD3IconParent));
}

// How a routine hands back its result: not at all, in the whole of r3, or in its low byte. The
// aggregated ranking counts as none, because it answers through memory.
constexpr rt::ReturnKind kNone = rt::return_kind::none;
constexpr rt::ReturnKind kR3 = rt::return_kind::r3;
constexpr rt::ReturnKind kByte = rt::return_kind::r3_byte;

// Connects each guest entry with its implementation here and its kind of result. A new routine
// needs an address above and a line in this table, placed by address.
constexpr Port kPorts[] = {
    {at::mnDiagram2_IsTimeStat, mnDiagram2_IsTimeStat, kR3},
    {at::mnDiagram2_IsDistanceStat, mnDiagram2_IsDistanceStat, kR3},
    {at::mnDiagram2_IsPercentageStat, mnDiagram2_IsPercentageStat, kR3},
    {at::mnDiagram2_IsIconOnlyStat, mnDiagram2_IsIconOnlyStat, kR3},
    {at::mnDiagram2_ClearStatRows, mnDiagram2_ClearStatRows, kNone},
    {at::mnDiagram2_UpdateHeader, mnDiagram2_UpdateHeader, kNone},
    {at::mnDiagram2_HandleInput, mnDiagram2_HandleInput, kNone},
    {at::mnDiagram2_GetStatValue, mnDiagram2_GetStatValue, kR3},
    {at::mnDiagram2_CreateStatRow, mnDiagram2_CreateStatRow, kNone},
    {at::mnDiagram2_PopulateStatRows, mnDiagram2_PopulateStatRows, kNone},
    {at::mnDiagram2_OnAnimComplete, mnDiagram2_OnAnimComplete, kNone},
    {at::mnDiagram2_UpdateScrollArrows, mnDiagram2_UpdateScrollArrows, kNone},
    {at::mnDiagram2_Think, mnDiagram2_Think, kNone},
    {at::mnDiagram2_FreeUserData, mnDiagram2_FreeUserData, kNone},
    {at::mnDiagram2_InitUserData, mnDiagram2_InitUserData, kNone},
    {at::mnDiagram2_Create, mnDiagram2_Create, kNone},
    {at::mnDiagram2_Init, mnDiagram2_Init, kNone},
    {at::mnDiagram2_GetRankedFighter, mnDiagram2_GetRankedFighter, kByte},
    {at::mnDiagram2_GetRankedName, mnDiagram2_GetRankedName, kByte},
    {at::mnDiagram2_GetAggregatedFighterRank, mnDiagram2_GetAggregatedFighterRank, kNone},
    {at::mnDiagram2_ClearDetailView, mnDiagram2_ClearDetailView, kNone},
};
// Stops the build when an entry is out of address order.
static_assert(ascending(kPorts));

}  // namespace

// The one function visible outside: it hands the table over, so the routines above can be reached
// by their guest entries.
void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_mn_mndiagram2
