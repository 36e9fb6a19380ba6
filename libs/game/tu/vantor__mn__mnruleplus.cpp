// The additional-rules menu: its entry, its input process over five more
// rules and the row that leads to the stage switch menu, and the panel with
// its row models and description line kept in step with the edited values.
#include "game/port.h"
#include "game/records/main_menu_state.h"
#include "game/records/menu_input.h"
#include "game/shared/conversion_slots.h"
#include "game/shared/description_text.h"
#include "game/shared/guest_calls.h"
#include "game/shared/joint_child.h"
#include "game/shared/joint_frame_calls.h"
#include "game/shared/menu_model_set.h"
#include "game/shared/rule_panel_phase.h"
#include "game/shared/rule_row_cursor.h"
#include "game/shared/run_phase_stamp.h"
#include "game/shared/two_digit_value.h"

namespace korv::game::tu::u_vantor_mn_mnruleplus {
namespace {

namespace at {
// Guest addresses, sorted upward: the functions come first, then the tables and model sets that
// the rows are built from.
constexpr u32 lb_80011E24 = 0x80011E24;
constexpr u32 lb_8001204C = 0x8001204C;
constexpr u32 lbAudioAx_80024030 = 0x80024030;
constexpr u32 gmMainLib_GetGameRules = 0x8015CC34;
constexpr u32 gmMainLib_8015EE0C = 0x8015EE0C;
constexpr u32 gmMainLib_8015EE44 = 0x8015EE44;
constexpr u32 gm_GetCurrentGameMode = 0x801A4310;
constexpr u32 mn_80229624 = 0x80229624;
constexpr u32 mn_80229860 = 0x80229860;
constexpr u32 mn_8022ED6C = 0x8022ED6C;
constexpr u32 mn_8022F298 = 0x8022F298;
constexpr u32 mn_8022F4CC = 0x8022F4CC;
constexpr u32 mn_8023164C = 0x8023164C;
constexpr u32 mn_80231F80 = 0x80231F80;
constexpr u32 fn_8023201C = 0x8023201C;
constexpr u32 mn_80232458 = 0x80232458;
constexpr u32 mn_802324E4 = 0x802324E4;
constexpr u32 mn_80232660 = 0x80232660;
constexpr u32 mn_802327A4 = 0x802327A4;
constexpr u32 mn_80232D4C = 0x80232D4C;
constexpr u32 fn_80232F44 = 0x80232F44;
constexpr u32 mn_80233218 = 0x80233218;
constexpr u32 mn_802339FC = 0x802339FC;
constexpr u32 mnStageSw_80237410 = 0x80237410;
constexpr u32 TUL_JObjAddChild = 0x803717A8;
constexpr u32 TUL_GObj_SetupProc = 0x8038FD54;
constexpr u32 GObj_Create = 0x803901F0;
constexpr u32 TUL_GObjFree = 0x80390228;
constexpr u32 mn_803EB6B0 = 0x803EB6B0;
constexpr u32 slot_panel_joint = 0x803ED1D0;
constexpr u32 row_joint_count = 0x803ED1E0;
constexpr u32 cursor_frames = 0x803ED1EC;
constexpr u32 select_anim = 0x803ED21C;
constexpr u32 select_value_anim = 0x803ED228;
constexpr u32 label_anims = 0x803ED234;
constexpr u32 submenu_select_anim = 0x803ED264;
// Ten 12-byte ranges stand here back to back. Entries 0 to 2 are the raised ranges, 3 to 5 the
// lowered ones (3 * 12 = 36, which is mn_803ED294), and 6 to 9 the panel ranges used in
// kMoreRulesPanel.
constexpr u32 mn_803ED270 = 0x803ED270;
constexpr u32 mn_803ED294 = 0x803ED294;
// Two bytes per row, the lowest value and then the highest.
constexpr u32 mn_803ED2E8 = 0x803ED2E8;
constexpr u32 desc_text_ids = 0x803ED2F4;
constexpr u32 mn_803ED308 = 0x803ED308;
constexpr u32 mn_803ED320 = 0x803ED320;
constexpr u32 mn_803ED330 = 0x803ED330;
constexpr u32 MenMainConRl_Top = 0x804A0548;
constexpr u32 MenMainCursorRl_Top = 0x804A0558;
constexpr u32 MenMainNmRl_Top = 0x804A0568;
constexpr u32 MenMainCursorTr01_Top = 0x804A0578;
constexpr u32 MenMainCursorTr02_Top = 0x804A0588;
constexpr u32 MenMainCursorTr03_Top = 0x804A0598;
constexpr u32 MenMainCursorTr04_Top = 0x804A05A8;
constexpr u32 mnRulePlus_TimeLimitOffFrame = 0x804D4B98;
constexpr u32 mn_804D6BE0 = 0x804D6BE0;
constexpr u32 mn_804D6BE4 = 0x804D6BE4;
constexpr u32 mn_804DBE40 = 0x804DBE40;
constexpr u32 model_first_frame = 0x804DBE44;
constexpr u32 mn_804DBE48 = 0x804DBE48;
constexpr u32 description_box = 0x804DBE4C;
constexpr u32 description_scale = 0x804DBE60;
}  // namespace at

using namespace main_menu_state;
// RulePlusMenuData
constexpr u32 kMenuId = 0x00;
constexpr u32 kCursorRow = 0x01;
// One byte per value row, rows 0 to 4 at 0x02 to 0x06. Row 5 indexes byte 0x07, which no loop over
// the five values touches, so indexing by the cursor stays short of kPhase.
constexpr u32 kValues = 0x02;
constexpr u32 kPhase = 0x08;
// Ten joint pointers, 0x0C up to 0x34.
constexpr u32 kPanelJoints = 0x0C;
// Seven joint pointers for each of six rows: 6 * 28 = 168 bytes, ending exactly at kDescText. A
// row with more joints would run into the next row.
constexpr u32 kRowJoints = 0x34;
// The last word of the record, ending at 0xE0. That is the 224 handed to build_menu_scene, so a
// new field means raising that number too.
constexpr u32 kDescText = 0xDC;
// TUL_GObj
constexpr u32 kUserData = 0x2C;
// GameRules
constexpr u32 kRulesMore = 0x08;

constexpr u32 kMoreRulesPage = 15;
constexpr u32 kStageSwitchPage = 17;
constexpr u32 kStageSwitchRow = 5;
constexpr u32 kLastRow = 5;
constexpr u32 kFirstOpening = 1;
constexpr u32 kReturnOpening = 3;
constexpr u32 kHandOverLock = 5;
constexpr u32 kMainMenuMode = 1;
constexpr u32 kTournamentMode = 27;
constexpr u32 kMainMenuExit = 2;

// Remembers the page it came from, makes this menu the current page, then builds the panel and
// starts the input process. Page and cursor must be written before the builder runs, since it
// copies both into the record. Coming from page 17 it opens on row 5 with phase 3, otherwise on
// row 0 with phase 1.
void mn_802339FC(Cpu& cpu) {
  constexpr u32 self = at::mn_802339FC;
  rt::Frame frame = rt::frame_enter(cpu, 8);
  rt::write8(cpu, kPrevPage, rt::read8(cpu, kPage));
  const bool back_from_stages = rt::read8(cpu, kPrevPage) == kStageSwitchPage;
  rt::write8(cpu, kPage, kMoreRulesPage);
  rt::write16(cpu, kCursor, back_from_stages ? kStageSwitchRow : 0);
  call_from<self, at::mn_80233218>(cpu, {back_from_stages ? kReturnOpening : kFirstOpening});
  const u32 input = call_from<self, at::GObj_Create>(cpu, {0, 1, 128});
  stamp_run_phase(cpu, call_from<self, at::TUL_GObj_SetupProc>(cpu, {input, at::fn_8023201C, 0}));
}

// The record hangs off the panel's GObj, which mn_804D6BE0 points to, not off the input process's
// GObj. The entry therefore builds the panel before it sets up the input process.
u32 menu_data(Cpu& cpu) { return rt::read32(cpu, rt::read32(cpu, at::mn_804D6BE0) + kUserData); }

// The five values into the saved rules, the rules fetched before each byte.
template <u32 K>
void save_rules(Cpu& cpu) {
  // The source is the panel's record, not kRuleValue, so an edit counts here only once fn_80232F44
  // has copied it into the record.
  const u32 data = menu_data(cpu);
  for (u32 i = 0; i < 5; ++i) {
    const u32 rules = call_from<at::fn_8023201C, at::gmMainLib_GetGameRules, K>(cpu);
    rt::write8(cpu, rules + kRulesMore + i, rt::read8(cpu, data + kValues + i));
  }
}

template <u32 K>
void play(Cpu& cpu, u32 sound) {
  call_from<at::fn_8023201C, at::lbAudioAx_80024030, K>(cpu, {sound});
}

// Row 1 is not offered in the tournament, rows 3 and 5 only as the saved
// flags allow.
template <u32 Self, u32 ModeK, u32 FlagK = ModeK>
bool row_available(Cpu& cpu, u32 row) {
  // Only the low byte of the mode is compared. Rows 0, 2 and 4 pass in every mode, which is what
  // lets the loop in move_row end.
  if ((call_from<Self, at::gm_GetCurrentGameMode, ModeK>(cpu) & 0xFF) == kTournamentMode && row == 1) return false;
  if (row == 3) return call_from<Self, at::gmMainLib_8015EE0C, FlagK>(cpu) != 0;
  if (row == kStageSwitchRow) return call_from<Self, at::gmMainLib_8015EE44, FlagK>(cpu) != 0;
  return true;
}

// Steps the shared cursor with wraparound until it rests on an offered row. With row 3 withheld,
// down from row 2 goes through 3 to 4, and down from row 5 wraps to 0.
template <u32 K>
void move_row(Cpu& cpu, u32 data, bool up) {
  play<3 + K>(cpu, 2);
  do {
    const u32 row = rt::read16(cpu, kCursor);
    rt::write16(cpu, kCursor, u16(up ? (row == 0 ? kLastRow : row - 1) : (row == kLastRow ? 0 : row + 1)));
  } while (!row_available<at::fn_8023201C, 1 + K, K>(cpu, rt::read16(cpu, kCursor) & 0xFF));
  // The edited value must follow the cursor at once. fn_80232F44 compares kRuleValue with the
  // record's value for the cursor's row, so a value left over from the old row would pass for an
  // edit of the new row and be saved there.
  rt::write8(cpu, kRuleValue, rt::read8(cpu, data + kValues + rt::read16(cpu, kCursor)));
}

// On to the stage switch menu (the first exit) or back to the rules menu
// (the second): the values saved, the next menu's input held off, this
// process's GObj freed.
template <u32 K, u32 Next>
void hand_over(Cpu& cpu, u32 input, u32 sound, u8 onward) {
  constexpr u32 self = at::fn_8023201C;
  play<2 * K>(cpu, sound);
  // The panel process reads this flag while it steps its phase, to tell a departure toward the
  // stage switch menu (1) from a return to the rules menu (0).
  rt::write8(cpu, kConfirmed, onward);
  save_rules<2 * K>(cpu);
  rt::write16(cpu, kInputLock, kHandOverLock);
  call_from<self, Next>(cpu);
  // Comes last, since input is the GObj whose process is running this code.
  call_from<self, at::TUL_GObjFree, K>(cpu, {input});
}

// Handles one kind of event per frame, in the order A, Start, back, up, down, left, right. It
// touches only the shared cursor and kRuleValue; the panel process notices the difference on its
// side and updates the models and the record.
void fn_8023201C(Cpu& cpu) {
  constexpr u32 self = at::fn_8023201C;
  rt::Frame frame = rt::frame_enter(cpu, 80);
  const u32 input = cpu.regs.gpr[3];
  const u32 data = menu_data(cpu);
  const u32 events = call_from<self, at::mn_80229624>(cpu, {menu_input::kAllPorts});
  // The events fill a 64-bit big-endian field: the upper word is cleared and the lower one holds
  // the bits. The lowest byte is therefore at kEvents + 7, where mn_802327A4 looks for the left
  // input.
  rt::write32(cpu, kEvents + 4, events);
  rt::write32(cpu, kEvents, 0);
  if ((events & menu_input::kA) != 0) {
    // On rows 0 to 4 A does nothing, yet it still ends the frame, so a direction pressed together
    // with it is dropped.
    if (rt::read16(cpu, kCursor) == kStageSwitchRow) hand_over<0, at::mnStageSw_80237410>(cpu, input, 1, 1);
    return;
  }
  if ((events & menu_input::kStart) != 0) {
    play<1>(cpu, 1);
    const u32 mode = call_from<self, at::gm_GetCurrentGameMode, 0>(cpu);
    // Start leaves the whole menu, so the values are stored before either exit is called.
    save_rules<1>(cpu);
    if ((mode & 0xFF) == kMainMenuMode)
      call_from<self, at::mn_80229860>(cpu, {kMainMenuExit});
    else
      call_from<self, at::mn_8022F4CC>(cpu);
    return;
  }
  if ((events & menu_input::kBack) != 0) {
    hand_over<1, at::mn_8023164C>(cpu, input, 0, 0);
    return;
  }
  if ((events & menu_input::kUp) != 0) return move_row<0>(cpu, data, true);
  if ((events & menu_input::kDown) != 0) return move_row<1>(cpu, data, false);
  const u32 row = rt::read16(cpu, kCursor);
  // Row 5 carries no value, so left and right must not alter kRuleValue there.
  if (row == kStageSwitchRow) return;
  const u32 low = rt::read8(cpu, at::mn_803ED2E8 + 2 * row);
  const u32 high = rt::read8(cpu, at::mn_803ED2E8 + 2 * row + 1);
  const u32 value = rt::read8(cpu, kRuleValue);
  if ((events & menu_input::kLeft) != 0) {
    play<5>(cpu, 2);
    // At or below the lowest value the step wraps to the highest, and raising wraps the other way.
    // With limits 0 and 2, left takes 2 to 1 and 0 to 2, while right takes 1 to 2 and 2 to 0.
    rt::write8(cpu, kRuleValue, u8(low < value ? value - 1 : high));
  } else if ((events & menu_input::kRight) != 0) {
    play<6>(cpu, 2);
    rt::write8(cpu, kRuleValue, u8(value < high ? value + 1 : low));
  }
}

// Rows 1 to 4 show their value through animation ranges. Row 0 shows digits and row 5 has no
// value, so both are kept away from the range tables.
bool value_row(u32 row) { return row >= 1 && row <= 4; }

// The value range a change of a row starts: lowered, from the top of the
// lowered ranges; raised, the range up to the value, the wrap to 0 the
// range from the maximum.
void mn_80232458(Cpu& cpu) {
  const u32 row = cpu.regs.gpr[3] & 0xFF;
  const u32 value = cpu.regs.gpr[4] & 0xFF;
  const u32 raised = cpu.regs.gpr[5] & 0xFF;
  // The 0 is no usable range address. mn_802327A4 tests value_row itself before it reads through
  // the result.
  if (!value_row(row)) {
    cpu.regs.gpr[3] = 0;
    return;
  }
  // value is the one after the change. With a maximum of 2, lowering to 1 picks lowered entry 2 -
  // 1 = 1 and the wrap from 0 to 2 picks entry 0. Raising to 1 picks raised entry 0, and the wrap
  // from 2 to 0 picks entry 2.
  const u32 high = rt::read8(cpu, at::mn_803ED2E8 + 2 * row + 1);
  if (raised == 0)
    cpu.regs.gpr[3] = at::mn_803ED294 + 12 * (high - value);
  else
    cpu.regs.gpr[3] = at::mn_803ED270 + 12 * (value != 0 ? value - 1 : high);
}

// Takes the value in r3 and the record itself, not the GObj, in r4. The digits go on the joints of
// row 0, which is why the joint base is kRowJoints with no row offset.
void mn_802324E4(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 64);
  const u32 sp = cpu.regs.gpr[1];
  u8 shown[4];
  for (u32 i = 0; i < 4; ++i) rt::write8(cpu, sp + 16 + i, rt::read8(cpu, at::mn_804DBE40 + i));
  for (u32 i = 0; i < 4; ++i) shown[i] = rt::read8(cpu, sp + 16 + i);
  show_two_digit_value<at::mn_802324E4>(cpu, cpu.regs.gpr[4] + kRowJoints, shown, cpu.regs.gpr[3] & 0xFF,
                                        {at::mn_804D6BE4, at::mnRulePlus_TimeLimitOffFrame});
}

// Carries on whichever change a value model is in the middle of. No state says which range is
// playing; it is found again each time from the joint's current frame.
void mn_80232660(Cpu& cpu) {
  constexpr u32 self = at::mn_80232660;
  rt::Frame frame = rt::frame_enter(cpu, 40);
  save_gpr(cpu, 31, 36);
  const u32 joint = cpu.regs.gpr[4];
  // This must come before the joint is used: the builder fills no joint pointers for row 5, and
  // the caller passes that row's entry all the same.
  if (!value_row(cpu.regs.gpr[5] & 0xFF)) return;
  call_from<self, at::mn_8022F298>(cpu, {joint});
  // The three lowered and three raised ranges, taken in turn. The raised entry 2, the wrap to 0,
  // is handed over separately as the last argument as well.
  constexpr u32 kRanges[] = {at::mn_803ED294,      at::mn_803ED270,      at::mn_803ED294 + 12,
                             at::mn_803ED270 + 12, at::mn_803ED294 + 24, at::mn_803ED270 + 24};
  call_from<self, at::mn_8022ED6C>(
      cpu, {joint, first_range_holding(cpu, cpu.regs.fpr[1].ps0, kRanges, at::mn_803ED270 + 24)});
}

// The slot joint of a row: the panel joint of its place among the rows
// offered before it.
template <u32 Self, u32 K>
u32 row_slot(Cpu& cpu, u32 user, u32 row) {
  // Withheld rows leave no gap. If rows 1 and 3 are not offered, row 4 has only rows 0 and 2
  // before it, so it takes place 2, and the table turns that place into a panel joint index.
  u32 place = 0;
  for (u32 j = 0; j < row; ++j)
    if (call_from<Self, at::mn_80231F80, K>(cpu, {j}) != 0) ++place;
  return rt::read32(cpu, user + kPanelJoints + 4 * rt::read16(cpu, at::slot_panel_joint + 2 * place));
}

// Each page has a 20-byte entry in this table, with its row count in byte 12.
u32 item_count(Cpu& cpu) { return rt::read8(cpu, at::mn_803EB6B0 + 20 * kMoreRulesPage + 12); }
// Four 12-byte ranges: unselected and selected for the ordinary rows, then the same pair for row
// 5. Row 5 selected is therefore at 24 + 12 = 36.
u32 label_anim(u32 row, bool selected) { return at::label_anims + 24 * (row == kStageSwitchRow) + 12 * selected; }
// Two floats per row, the unselected frame first, so row 2 selected reads at 2 * 8 + 4 = 20.
f64 cursor_frame(Cpu& cpu, u32 row, bool selected) { return f32_at(cpu, at::cursor_frames + 8 * row + 4 * selected); }
u32 row_joint(Cpu& cpu, u32 user, u32 row, u32 k) { return rt::read32(cpu, user + kRowJoints + 28 * row + 4 * k); }

// The locals of the display update: the loop counter, the highlighted row,
// the index list 0..16, the 17 parts of a cursor model and the cursor model
// of each row.
constexpr u32 kCounter = 8;
constexpr u32 kHighlightRow = 12;
constexpr u32 kIndexList = 40;
// 17 pointers of 4 bytes end at 76 + 68 = 144, right where the cursor models begin.
constexpr u32 kPartList = 76;
constexpr u32 kCursorModels = 144;
using namespace rule_row_cursor;

// Takes the GObj, moved and changed in r3 to r5. It first moves the highlight, then poses the
// edited row at the start of its new range, and last runs the per-frame animation of every offered
// row. The record still holds the old row and value during all this, because fn_80232F44 updates
// it only afterwards.
void mn_802327A4(Cpu& cpu) {
  constexpr u32 self = at::mn_802327A4;
  rt::Frame frame = rt::frame_enter(cpu, 224);
  const u32 sp = cpu.regs.gpr[1];
  const u32 gobj = cpu.regs.gpr[3];
  const bool moved = cpu.regs.gpr[4] != 0;
  const bool changed = cpu.regs.gpr[5] != 0;
  const u32 user = rt::read32(cpu, gobj + kUserData);
  const u32 count = item_count(cpu);
  const auto counter = [&cpu, sp](u32 value) { rt::write32(cpu, sp + kCounter, value); };
  for (u32 i = 0; i <= 16; ++i) {
    counter(i);
    rt::write16(cpu, sp + kIndexList + 2 * i, u16(i));
  }
  counter(0);
  // Collects each offered row's cursor model as the child of its slot joint, which relies on the
  // builder attaching the cursor model to the slot before the value model. Entries of withheld
  // rows stay unwritten, so load_parts may be used only for offered rows.
  for (u32 row = 0; row < count; ++row) {
    counter(row);
    if (!row_available<self, 0>(cpu, row)) continue;
    const u32 slot = row_slot<self, 0>(cpu, user, row);
    rt::write32(cpu, sp + kCursorModels + 4 * row, slot == 0 ? 0 : rt::read32(cpu, slot + kJObjChild));
  }
  const auto part = [&cpu, sp](u32 i) { return rt::read32(cpu, sp + kPartList + 4 * i); };
  const auto load_parts = [&cpu, sp]<u32 K>(u32 row) {
    call_from<self, at::lb_8001204C, K>(
        cpu, {rt::read32(cpu, sp + kCursorModels + 4 * row), sp + kPartList, sp + kIndexList, kParts});
  };
  if (moved) {
    // The record still names the row being left, while kCursor already names the new one.
    // Everything down to the submenu arrow puts the old row back to its unselected look.
    const u32 old = rt::read8(cpu, user + kCursorRow);
    rt::write16(cpu, sp + kHighlightRow, u16(old));
    load_parts.operator()<0>(old);
    hide_tree<self, 0>(cpu, part(kHighlight));
    hide_tree<self, 1>(cpu, part(kValueArrows));
    set_tree_frame<self, 0, 0>(cpu, part(kMarker), f32_at(cpu, label_anim(old, false) + kRangeStart));
    set_joint_frame<self, 0, 0>(cpu, part(kLabel), cursor_frame(cpu, old, false));
    hide_tree<self, 2>(cpu, part(kSubmenuArrow));
    // The low byte of the big-endian 16-bit cursor.
    const u32 now = rt::read8(cpu, kCursor + 1);
    load_parts.operator()<1>(now);
    show_tree<self, 0>(cpu, part(kHighlight));
    request_tree_frame<self, 1>(cpu, part(kHighlight), f32_at(cpu, at::select_anim + kRangeStart));
    // Rows with a value get the arrows for changing it; row 5 gets the submenu arrow instead,
    // further down.
    if (now != kStageSwitchRow) {
      show_tree<self, 1>(cpu, part(kValueArrows));
      request_tree_frame<self, 2>(cpu, part(kValueArrows), f32_at(cpu, at::select_value_anim + kRangeStart));
    }
    set_tree_frame<self, 3, 1>(cpu, part(kMarker), f32_at(cpu, label_anim(now, true) + kRangeStart));
    set_joint_frame<self, 1, 1>(cpu, part(kLabel), cursor_frame(cpu, now, true));
    if (now == kStageSwitchRow) {
      show_tree<self, 2>(cpu, part(kSubmenuArrow));
      set_tree_frame<self, 4, 2>(cpu, part(kSubmenuArrow), f32_at(cpu, at::submenu_select_anim + kRangeStart));
    }
  }
  if (changed) {
    const u32 data = rt::read32(cpu, gobj + kUserData);
    // If the cursor moved in the same frame, the change belongs to the new row, so the row is
    // taken from kCursor and not from the record.
    const u32 cursor = rt::read16(cpu, kCursor);
    const u32 value = rt::read8(cpu, kRuleValue);
    const u32 root = row_joint(cpu, data, cursor, 0);
    if (value_row(cursor & 0xFF)) {
      // The decrease input of the frame plays the lowered range.
      const u32 raised = (rt::read8(cpu, kEvents + 7) & menu_input::kLeft) != 0 ? 0 : 1;
      const u32 range = call_from<self, at::mn_80232458>(cpu, {cursor & 0xFF, value, raised});
      // Only the starting frame is set here. The call of mn_80232660 in the loop below finds the
      // range from that frame and goes on from there.
      set_tree_frame<self, 5, 3>(cpu, root, f32_at(cpu, range + kRangeStart));
    } else if ((cursor & 0xFF) == 0) {
      call_from<self, at::mn_802324E4>(cpu, {value, data});
    }
  }
  // After a move the record is one step behind, so the highlighted row must then come from the
  // cursor.
  const u32 highlighted = moved ? rt::read16(cpu, kCursor) : rt::read8(cpu, user + kCursorRow);
  rt::write16(cpu, sp + kHighlightRow, u16(highlighted));
  for (u32 row = 0; row < count; ++row) {
    counter(row);
    if (!row_available<self, 1>(cpu, row)) continue;
    load_parts.operator()<2>(row);
    const bool lit = row == (rt::read16(cpu, sp + kHighlightRow) & 0xFF);
    if (lit) call_from<self, at::mn_8022ED6C, 0>(cpu, {part(kHighlight), at::select_anim});
    if (lit && row != kStageSwitchRow)
      call_from<self, at::mn_8022ED6C, 1>(cpu, {part(kValueArrows), at::select_value_anim});
    // The marker uses a different range on the lit row, which is why lit is worked out for each
    // row and not only for the highlight.
    call_from<self, at::mn_8022ED6C, 2>(cpu, {part(kMarker), label_anim(row, lit)});
    call_from<self, at::mn_8022ED6C, 3>(cpu, {part(kSubmenuArrow), at::submenu_select_anim});
    call_from<self, at::mn_80232660>(cpu, {gobj, row_joint(cpu, user, row, 0), row & 0xFF});
  }
}

// Rows 0 and 5 have one description whatever their value.
u32 description_message(Cpu& cpu, u32 row) {
  // Three message bytes per row, so row 2 with value 1 reads byte 2 * 3 + 1 = 7. Indexing by the
  // value of row 0, which is shown as two digits, could run on into the messages of other rows.
  const u32 by_value = row == 0 || row == kStageSwitchRow ? 0 : rt::read8(cpu, kRuleValue);
  return rt::read8(cpu, at::desc_text_ids + 3 * row + by_value);
}

// Replaces the description line when it no longer fits the row or value. An idle panel does so
// only on a move or on an edit of rows 1 to 4, a closing panel just drops the text, and an opening
// one creates it only if the slot is still empty.
void mn_80232D4C(Cpu& cpu) {
  constexpr u32 self = at::mn_80232D4C;
  rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 user = rt::read32(cpu, cpu.regs.gpr[3] + kUserData);
  const bool moved = cpu.regs.gpr[4] != 0;
  const bool changed = cpu.regs.gpr[5] != 0;
  // Runs before the record takes over the new row, so after a move the row is read from the
  // cursor.
  const u32 row = moved ? rt::read8(cpu, kCursor + 1) : rt::read8(cpu, user + kCursorRow);
  const u32 slot = user + kDescText;
  bool create = true;
  switch (rt::read8(cpu, user + kPhase)) {
    case kPanelIdle:
      if (!(moved || (changed && row != 0 && row != kStageSwitchRow))) return;
      break;
    case kPanelClosingBack:
    case kPanelClosingOnward: create = false; break;
    case kPanelOpening:
    case kPanelOpeningBack:
      if (rt::read32(cpu, slot) != 0) return;
      break;
    default: return;
  }
  release_description<self>(cpu, slot);
  if (create) create_built_in_description<self>(cpu, slot, description_message(cpu, row));
}

// The joint is the third of the panel joints, the same one the builder poses for the opening. The
// four ranges are entries 6, 8, 7 and 9 of the table; that order follows the fields of RulePanel,
// not the table.
constexpr RulePanel kMoreRulesPanel{kMenuId,
                                    kPhase,
                                    kPanelJoints + 4 * 2,
                                    at::mn_803ED270 + 12 * 6,
                                    at::mn_803ED270 + 12 * 8,
                                    at::mn_803ED270 + 12 * 7,
                                    at::mn_803ED270 + 12 * 9};

// The panel's per-frame process. It compares the shared cursor and value with its record, passes
// the differences to the display and the description, and only then brings the record and the
// saved rules up to date.
void fn_80232F44(Cpu& cpu) {
  constexpr u32 self = at::fn_80232F44;
  rt::Frame frame = rt::frame_enter(cpu, 72);
  save_gprs(cpu, 24, 40);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 user = rt::read32(cpu, gobj + kUserData);
  // The input side marks a departure toward the stage switch menu.
  const auto onward = [&cpu] { return rt::read8(cpu, kConfirmed) != 0; };
  // A true result ends the frame here, before the record is used again.
  if (step_rule_panel<self>(cpu, gobj, user, kMoreRulesPanel, onward)) return;
  bool moved = false;
  bool changed = false;
  // Cursor and value are shared with the other menus, which set them for their own rows. Outside
  // an open phase they are not compared, so they cannot be taken for edits of this panel.
  if (panel_open(rt::read8(cpu, user + kPhase))) {
    const u32 cursor = rt::read16(cpu, kCursor);
    moved = rt::read8(cpu, user + kCursorRow) != cursor;
    changed = rt::read8(cpu, user + kValues + cursor) != rt::read8(cpu, kRuleValue);
  }
  call_from<self, at::mn_802327A4>(cpu, {gobj, u32(moved), u32(changed)});
  call_from<self, at::mn_80232D4C>(cpu, {gobj, u32(moved), u32(changed)});
  // Must follow both calls above, which still need the old row, and come before the value is
  // stored, which uses the new row as its index.
  if (moved) rt::write8(cpu, user + kCursorRow, u8(rt::read16(cpu, kCursor)));
  if (changed) {
    // When moved and changed fall in one frame, changed was worked out for the cursor's row.
    // kCursorRow now names that same row, so the value lands in the right byte.
    rt::write8(cpu, user + kValues + rt::read8(cpu, user + kCursorRow), rt::read8(cpu, kRuleValue));
    const u32 data = rt::read32(cpu, gobj + kUserData);
    for (u32 i = 0; i < 5; ++i) {
      const u32 rules = call_from<self, at::gmMainLib_GetGameRules>(cpu);
      rt::write8(cpu, rules + kRulesMore + i, rt::read8(cpu, data + kValues + i));
    }
  }
}

// The value model of each row with a value.
u32 value_model_set(u32 row) {
  switch (row) {
    case 0: return at::MenMainCursorTr01_Top;
    case 1: return at::MenMainCursorTr02_Top;
    case 4: return at::MenMainCursorTr04_Top;
    default: return at::MenMainCursorTr03_Top;
  }
}

// The builder's locals: the copy of the row-0 number joints, the index
// list 0..16, the 17 parts of a cursor model, the item count, the GObj and
// two addresses it keeps at hand.
constexpr u32 kBuildNumberJoints = 20;
constexpr u32 kBuildIndexList = 32;
constexpr u32 kBuildParts = 68;
constexpr u32 kBuildCount = 144;
constexpr u32 kBuildGObj = 148;
constexpr u32 kBuildValueAddress = 152;
constexpr u32 kBuildLastValueModel = 156;

// Builds the panel for the opening phase in r3 and returns its GObj in r3. It fills the record
// from the page, cursor and saved rules, finds the panel joints, hangs a cursor model and a value
// model on the slot of each offered row, and creates the description last.
void mn_80233218(Cpu& cpu) {
  constexpr u32 self = at::mn_80233218;
  rt::Frame frame = rt::frame_enter(cpu, 248);
  const u32 sp = cpu.regs.gpr[1];
  const u32 opening = cpu.regs.gpr[3] & 0xFF;
  const u32 row_sel = rt::read16(cpu, kCursor) & 0xFF;
  const u32 count = item_count(cpu);
  // The indices 0 to 16 ask lb_8001204C for every part of a cursor model in order, so a part's
  // number is also its place in the part list.
  for (u32 i = 0; i < kParts; ++i) rt::write16(cpu, sp + kBuildIndexList + 2 * i, u16(i));
  rt::write8(cpu, sp + kBuildCount, u8(count));
  rt::write32(cpu, sp + kBuildValueAddress, kRuleValue);
  rt::write32(cpu, sp + kBuildLastValueModel, at::MenMainCursorTr04_Top);
  const MenuScene scene =
      build_menu_scene<self>(cpu, at::mn_804D6BE0, at::MenMainConRl_Top, at::model_first_frame, at::fn_80232F44, 224,
                             {at::mn_803ED308, at::mn_803ED320, 991, at::mn_803ED330});
  rt::write32(cpu, sp + kBuildGObj, scene.gobj);
  const u32 user = scene.record;
  rt::write8(cpu, user + kMenuId, rt::read8(cpu, kPage));
  rt::write8(cpu, user + kCursorRow, u8(row_sel));
  // The mirror of save_rules: the same five bytes at the same offsets, read into the record.
  for (u32 i = 0; i < 5; ++i) {
    const u32 rules = call_from<self, at::gmMainLib_GetGameRules>(cpu);
    rt::write8(cpu, user + kValues + i, rt::read8(cpu, rules + kRulesMore + i));
  }
  rt::write8(cpu, user + kPhase, u8(opening));
  rt::write32(cpu, user + kDescText, 0);
  // The row slots and the panel joint posed below are looked up through these pointers, so they
  // have to be filled first.
  for (u32 i = 0; i < 10; ++i)
    call_from<self, at::lb_80011E24, 0>(cpu, {scene.panel, user + kPanelJoints + 4 * i, i, 0xFFFFFFFF});
  // Starts the edited value equal to the record, so the first comparison in fn_80232F44 finds no
  // change.
  rt::write8(cpu, kRuleValue, rt::read8(cpu, user + kValues + rt::read8(cpu, user + kCursorRow)));
  // No caller opens with another phase; then the panel keeps its first frame.
  if (opening == kPanelOpening || opening == kPanelOpeningBack)
    set_joint_frame<self, 0, 0>(cpu, rt::read32(cpu, user + kPanelJoints + 4 * 2),
                                f32_at(cpu, panel_range(kMoreRulesPanel, opening) + kRangeStart));
  const auto part = [&cpu, sp](u32 i) { return rt::read32(cpu, sp + kBuildParts + 4 * i); };
  for (u32 row = 0; row < count; ++row) {
    const u32 slot = row_slot<self, 0>(cpu, user, row);
    // The frame of a slot joint is the number of offered rows, so the layout follows that number:
    // with two of the six rows withheld, each slot is set to frame 4.
    u32 offered = 0;
    for (u32 j = 0; j <= kLastRow; ++j)
      if (call_from<self, at::mn_80231F80, 1>(cpu, {j}) != 0) ++offered;
    set_joint_frame<self, 1, 1>(cpu, slot, ppc::to_single(int_to_float<self>(cpu, 0, offered, true)));
    if (!row_available<self, 0>(cpu, row)) continue;
    const u32 cursor_model = load_model_at<self, 1, 1, 1, 1>(cpu, at::MenMainCursorRl_Top, at::model_first_frame);
    call_from<self, at::lb_8001204C>(cpu, {cursor_model, sp + kBuildParts, sp + kBuildIndexList, kParts});
    const bool selected = row == row_sel;
    set_joint_frame<self, 2, 2>(cpu, part(kLabel), cursor_frame(cpu, row, selected));
    if (!selected) hide_tree<self, 0>(cpu, part(kHighlight));
    // Value arrows show only on a selected row that has a value. The submenu arrow shows only when
    // row 5 is selected.
    if (!selected || row == kStageSwitchRow)
      hide_tree<self, 1>(cpu, part(kValueArrows));
    else
      request_tree_frame<self, 2>(cpu, part(kValueArrows), f32_at(cpu, at::select_value_anim + kRangeStart));
    if (!selected || row != kStageSwitchRow) hide_tree<self, 2>(cpu, part(kSubmenuArrow));
    set_tree_frame<self, 3, 2>(cpu, part(kMarker), f32_at(cpu, label_anim(row, selected) + kRangeStart));
    call_from<self, at::TUL_JObjAddChild, 0>(cpu, {slot, cursor_model});
    // Row 5 ends here with no value model and no row joints; the display code must not use its
    // joint entries.
    if (row == kStageSwitchRow) continue;
    const u32 value_model = load_model_at<self, 2, 2, 4, 3>(cpu, value_model_set(row), at::model_first_frame);
    const u32 joints = rt::read16(cpu, at::row_joint_count + 2 * row);
    for (u32 j = 0; j < joints; ++j)
      call_from<self, at::lb_80011E24, 1>(cpu, {value_model, user + kRowJoints + 28 * row + 4 * j, j, 0xFFFFFFFF});
    if (row == 0) {
      // Four bytes name the row 0 joints that each receive a number model. The models must be in
      // place before mn_802324E4 shows the value on them.
      for (u32 i = 0; i < 4; ++i) rt::write8(cpu, sp + kBuildNumberJoints + i, rt::read8(cpu, at::mn_804DBE48 + i));
      for (u32 i = 0; i < 4; ++i) {
        const u32 number = load_model<self, 3, 3>(cpu, at::MenMainNmRl_Top);
        call_from<self, at::TUL_JObjAddChild, 1>(
            cpu, {row_joint(cpu, user, 0, rt::read8(cpu, sp + kBuildNumberJoints + i)), number});
      }
      call_from<self, at::mn_802324E4>(cpu, {rt::read8(cpu, user + kValues), user});
    } else {
      const u32 value = rt::read8(cpu, user + kValues + row);
      const u32 range = at::mn_803ED270 + 12 * (value != 0 ? value - 1 : rt::read8(cpu, at::mn_803ED2E8 + 2 * row + 1));
      // Posed at the end of the raised range, so the value appears settled instead of playing its
      // change. With a maximum of 2, value 1 takes the end of entry 0 and value 0 the end of entry
      // 2.
      set_tree_frame<self, 5, 4>(cpu, value_model, f32_at(cpu, range + kRangeEnd));
    }
    call_from<self, at::TUL_JObjAddChild, 2>(cpu, {slot, value_model});
  }
  // description_message reads kRuleValue, so this part depends on the value having been set from
  // the record above.
  release_description<self>(cpu, user + kDescText);
  f64 box[5];
  for (u32 i = 0; i < 5; ++i) box[i] = f32_at(cpu, at::description_box + 4 * i);
  create_description<self>(cpu, user + kDescText, description_message(cpu, row_sel), box,
                           f32_at(cpu, at::description_scale));
  cpu.regs.gpr[3] = scene.gobj;
}

// Pairs each guest address with its function and says whether a result comes back in r3. Only
// mn_80232458 and mn_80233218 return one.
constexpr Port kPorts[] = {
    {at::fn_8023201C, fn_8023201C, rt::return_kind::none}, {at::mn_80232458, mn_80232458, rt::return_kind::r3},
    {at::mn_802324E4, mn_802324E4, rt::return_kind::none}, {at::mn_80232660, mn_80232660, rt::return_kind::none},
    {at::mn_802327A4, mn_802327A4, rt::return_kind::none}, {at::mn_80232D4C, mn_80232D4C, rt::return_kind::none},
    {at::fn_80232F44, fn_80232F44, rt::return_kind::none}, {at::mn_80233218, mn_80233218, rt::return_kind::r3},
    {at::mn_802339FC, mn_802339FC, rt::return_kind::none},
};
// A new entry has to go in at its place by address, or the build stops here.
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_mn_mnruleplus
