// The rules menu: its input process over the seven rows, the panel with its
// row models and description line kept in step with the edited values, the
// rules record filled from the saved rules, the save of the edited rules,
// the openers from the main menu, its submenus and other scenes, and two
// small helpers other menus call.
#include <vector>

#include "game/port.h"
#include "game/records/main_menu_state.h"
#include "game/records/menu_input.h"
#include "game/shared/conversion_slots.h"
#include "game/shared/description_text.h"
#include "game/shared/float_compare.h"
#include "game/shared/guest_calls.h"
#include "game/shared/guest_frame_size.h"
#include "game/shared/joint_child.h"
#include "game/shared/joint_frame_calls.h"
#include "game/shared/menu_model_set.h"
#include "game/shared/rule_panel_phase.h"
#include "game/shared/rule_row_cursor.h"
#include "game/shared/run_phase_stamp.h"
#include "game/shared/two_digit_value.h"
#include "game/shared/variadic_word_list.h"

namespace korv::game::tu::u_vantor_mn_mnmainrule {
namespace {

namespace at {
constexpr u32 lb_80011E24 = 0x80011E24;
constexpr u32 lb_8001204C = 0x8001204C;
constexpr u32 lbArchive_LoadSections = 0x80016AF0;
constexpr u32 lbAudioAx_80023F28 = 0x80023F28;
constexpr u32 lbAudioAx_80024030 = 0x80024030;
constexpr u32 gmMainLib_GetGameRules = 0x8015CC34;
constexpr u32 gmMainLib_8015EA80 = 0x8015EA80;
constexpr u32 gmMainLib_8015ECB0 = 0x8015ECB0;
constexpr u32 gmMainLib_8015EE0C = 0x8015EE0C;
constexpr u32 gmMainLib_8015EE44 = 0x8015EE44;
constexpr u32 gm_80190EA4 = 0x80190EA4;
constexpr u32 gm_801A36E0 = 0x801A36E0;
constexpr u32 gm_GetCurrentGameMode = 0x801A4310;
constexpr u32 mn_80229624 = 0x80229624;
constexpr u32 mn_80229860 = 0x80229860;
constexpr u32 mn_80229894 = 0x80229894;
constexpr u32 mn_80229B2C = 0x80229B2C;
constexpr u32 mn_80229DC0 = 0x80229DC0;
constexpr u32 mn_8022BCF8 = 0x8022BCF8;
constexpr u32 mn_8022BE34 = 0x8022BE34;
constexpr u32 mn_8022BEDC = 0x8022BEDC;
constexpr u32 mn_8022C304 = 0x8022C304;
constexpr u32 mn_8022EBDC = 0x8022EBDC;
constexpr u32 mn_8022ED6C = 0x8022ED6C;
constexpr u32 mn_8022F298 = 0x8022F298;
constexpr u32 fn_8022F538 = 0x8022F538;
constexpr u32 mn_8022FB88 = 0x8022FB88;
constexpr u32 mn_8022FD18 = 0x8022FD18;
constexpr u32 mn_8022FEC8 = 0x8022FEC8;
constexpr u32 mn_80230198 = 0x80230198;
constexpr u32 mn_80230274 = 0x80230274;
constexpr u32 mn_802307F8 = 0x802307F8;
constexpr u32 mn_802308F0 = 0x802308F0;
constexpr u32 fn_802309F0 = 0x802309F0;
constexpr u32 mn_80230D18 = 0x80230D18;
constexpr u32 mn_80230E38 = 0x80230E38;
constexpr u32 mn_80231634 = 0x80231634;
constexpr u32 mn_8023164C = 0x8023164C;
constexpr u32 mn_80231714 = 0x80231714;
constexpr u32 mn_802317E4 = 0x802317E4;
constexpr u32 mn_80231804 = 0x80231804;
constexpr u32 mn_80231F80 = 0x80231F80;
constexpr u32 mn_802339FC = 0x802339FC;
constexpr u32 mnItemSw_802358C0 = 0x802358C0;
constexpr u32 mnCharSel_80264070 = 0x80264070;
constexpr u32 mnCharSel_802640A0 = 0x802640A0;
constexpr u32 TUL_JObjAddChild = 0x803717A8;
constexpr u32 TUL_GObj_SetupProc = 0x8038FD54;
constexpr u32 GObj_Create = 0x803901F0;
constexpr u32 TUL_GObjFree = 0x80390228;
constexpr u32 TUL_GObj_80390CD4 = 0x80390CD4;
constexpr u32 TUL_SisLib_803A5E70 = 0x803A5E70;
constexpr u32 mn_803EB6B0 = 0x803EB6B0;
constexpr u32 mn_803EC600 = 0x803EC600;
constexpr u32 rule_label_frames = 0x803EC610;
constexpr u32 highlight_anim = 0x803EC648;
constexpr u32 value_arrow_anim = 0x803EC654;
constexpr u32 option_anims = 0x803EC660;
constexpr u32 submenu_anims = 0x803EC678;
constexpr u32 submenu_arrow_anim = 0x803EC690;
constexpr u32 mn_803EC734 = 0x803EC734;
constexpr u32 mn_803EC770 = 0x803EC770;
constexpr u32 mn_803EC7DC = 0x803EC7DC;
constexpr u32 mn_803EC7EC = 0x803EC7EC;
constexpr u32 mn_803EC808 = 0x803EC808;
constexpr u32 mn_803EC818 = 0x803EC818;
constexpr u32 rules_alloc_message = 0x803EC83C;
constexpr u32 rules_source_name = 0x803EC854;
constexpr u32 rules_alloc_condition = 0x803EC864;
constexpr u32 MenMainBack_Top = 0x804A0508;
constexpr u32 MenMainPanel_Top = 0x804A0518;
constexpr u32 MenMainConRl_Top = 0x804A0548;
constexpr u32 MenMainCursorRl_Top = 0x804A0558;
constexpr u32 MenMainNmRl_Top = 0x804A0568;
constexpr u32 MenMainCursorTr01_Top = 0x804A0578;
constexpr u32 MenMainCursorTr02_Top = 0x804A0588;
constexpr u32 MenMainCursorTr03_Top = 0x804A0598;
constexpr u32 MenMainCursorTr04_Top = 0x804A05A8;
constexpr u32 MenMainCursorRl01_Top = 0x804A05B8;
constexpr u32 MenMainCursorRl02_Top = 0x804A05C8;
constexpr u32 MenMainCursorRl03_Top = 0x804A05D8;
constexpr u32 MenMainCursorRl04_Top = 0x804A05E8;
constexpr u32 MenMainCursorRl05_Top = 0x804A05F8;
constexpr u32 MenMainConIs_Top = 0x804A0608;
constexpr u32 MenMainCursorIs_Top = 0x804A0618;
constexpr u32 MenMainConSs_Top = 0x804A0628;
constexpr u32 MenMainCursorSs_Top = 0x804A0638;
constexpr u32 mn_804D4B88 = 0x804D4B88;
constexpr u32 mn_804D4B90 = 0x804D4B90;
constexpr u32 mn_StockCountLimits = 0x804D4B94;
constexpr u32 mn_StockCountTextId = 0x804D4B96;
constexpr u32 MenMain_lights = 0x804D6BBC;
constexpr u32 MenMain_fog = 0x804D6BC0;
constexpr u32 MenMain_cam = 0x804D6BC4;
constexpr u32 mn_804D6BD0 = 0x804D6BD0;
constexpr u32 mn_804D6BD4 = 0x804D6BD4;
constexpr u32 mn_804D6BD8 = 0x804D6BD8;
constexpr u32 mn_804DBDF8 = 0x804DBDF8;
constexpr u32 model_first_frame = 0x804DBE00;
constexpr u32 mn_804DBE04 = 0x804DBE04;
constexpr u32 mn_804DBE08 = 0x804DBE08;
constexpr u32 time_digit_indices = 0x804DBE10;
}  // namespace at

using namespace main_menu_state;
// RulesMenuData
constexpr u32 kMenuId = 0x00;
constexpr u32 kRow = 0x01;
constexpr u32 kValues = 0x02;
constexpr u32 kStockCount = 0x09;
constexpr u32 kState = 0x0A;
constexpr u32 kPanelJoints = 0x0C;
constexpr u32 kValueJoints = 0x34;
constexpr u32 kText = 0x130;
// GameRules
constexpr u32 kRulesMatchType = 0x02;
constexpr u32 kRulesTime = 0x03;
constexpr u32 kRulesStocks = 0x04;
constexpr u32 kRulesItems = 0x05;
constexpr u32 kRulesFourth = 0x06;
constexpr u32 kRulesFifth = 0x07;
// TUL_GObj
constexpr u32 kUserData = 0x2C;

constexpr u32 kMainMenuMode = 1;
constexpr u32 kTournamentMode = 27;
constexpr u32 kStockMatch = 1;
constexpr u32 kItemSwitchRow = 5;
constexpr u32 kMoreRulesRow = 6;
constexpr u32 kLastRow = 6;
constexpr u32 kTimeRow = 1;
constexpr u32 kItemsRow = 2;
constexpr u32 kDigitsRow = 3;
constexpr u32 kSkippedInTournament = 4;
constexpr u32 kOpenLock = 5;
constexpr u32 kMainMenuExit = 2;
constexpr u32 kNoTimeLimit = 99;
constexpr u32 kRulesPage = 13;
constexpr u32 kMoreRulesPage = 15;
constexpr u32 kItemSwitchPage = 16;
constexpr u32 kFirstOpening = kPanelOpening;
constexpr u32 kReturnOpening = kPanelOpeningBack;

rt::Frame open_frame_of(Cpu& cpu, u32 function) { return rt::frame_enter(cpu, guest_frame_size(cpu, function)); }

u8 value_of(Cpu& cpu, u32 record, u32 row) { return rt::read8(cpu, record + kValues + row); }

// The row shows the stock count while the match type counts stocks.
bool edits_stocks(Cpu& cpu, u32 record, u32 row) { return row == kTimeRow && value_of(cpu, record, 0) == kStockMatch; }

// The six rule bytes of the record into the saved rules.
template <u32 Self, u32 K>
void save_rules(Cpu& cpu, u32 record) {
  const u32 rules = call_from<Self, at::gmMainLib_GetGameRules, K>(cpu);
  rt::write8(cpu, rules + kRulesMatchType, value_of(cpu, record, 0));
  rt::write8(cpu, rules + kRulesTime, value_of(cpu, record, 1));
  rt::write8(cpu, rules + kRulesItems, value_of(cpu, record, 2));
  rt::write8(cpu, rules + kRulesFourth, value_of(cpu, record, 3));
  rt::write8(cpu, rules + kRulesFifth, value_of(cpu, record, 4));
  rt::write8(cpu, rules + kRulesStocks, rt::read8(cpu, record + kStockCount));
}

template <u32 K>
void play(Cpu& cpu, u32 sound) {
  call_from<at::fn_8022F538, at::lbAudioAx_80024030, K>(cpu, {sound});
}

template <u32 K>
u32 game_mode(Cpu& cpu) {
  return call_from<at::fn_8022F538, at::gm_GetCurrentGameMode, K>(cpu) & 0xFF;
}

// Out of the main menu's scene: the tournament screen or character select,
// after every text and menu object is freed. The back exit's calls are the
// later ones of each.
template <u32 K>
void leave_to_other_scene(Cpu& cpu, u32 mode) {
  constexpr u32 self = at::fn_8022F538;
  if (mode == kTournamentMode) {
    call_from<self, at::TUL_SisLib_803A5E70, 2 * K>(cpu);
    call_from<self, at::mn_8022EBDC, 2 * K>(cpu);
    call_from<self, at::gm_80190EA4, K>(cpu);
    return;
  }
  call_from<self, at::TUL_SisLib_803A5E70, 2 * K + 1>(cpu);
  call_from<self, at::mn_8022EBDC, 2 * K + 1>(cpu);
  call_from<self, at::mnCharSel_802640A0, K>(cpu);
}

template <u32 K>
void at_range_end(Cpu& cpu, u32 row) {
  if (row == kTimeRow) call_from<at::fn_8022F538, at::gm_801A36E0, K>(cpu, {4, 25});
}

template <u32 K>
void items_changed(Cpu& cpu, u32 row) {
  if (row != kItemsRow) return;
  call_from<at::fn_8022F538, at::gmMainLib_8015EA80, K>(cpu);
  call_from<at::fn_8022F538, at::mnCharSel_80264070, K>(cpu);
}

// Up and down over the rows, past row 4 in the tournament; the row's value
// becomes the one edited.
template <u32 K>
void move_row(Cpu& cpu, u32 record, bool up) {
  do {
    const u32 row = rt::read16(cpu, kCursor);
    rt::write16(cpu, kCursor, u16(up ? (row == 0 ? kLastRow : row - 1) : (row == kLastRow ? 0 : row + 1)));
  } while (game_mode<2 + K>(cpu) == kTournamentMode && (rt::read16(cpu, kCursor) & 0xFF) == kSkippedInTournament);
  const u32 row = rt::read16(cpu, kCursor);
  rt::write8(cpu, kRuleValue,
             edits_stocks(cpu, record, row) ? rt::read8(cpu, record + kStockCount) : value_of(cpu, record, row));
}

void fn_8022F538(Cpu& cpu) {
  constexpr u32 self = at::fn_8022F538;
  rt::Frame frame = rt::frame_enter(cpu, 80);
  const u32 input = cpu.regs.gpr[3];
  const u32 record = rt::read32(cpu, rt::read32(cpu, at::mn_804D6BD0) + kUserData);
  const u32 events = call_from<self, at::mn_80229624>(cpu, {menu_input::kAllPorts});
  rt::write32(cpu, kEvents, 0);
  rt::write32(cpu, kEvents + 4, events);
  const u32 cursor = rt::read16(cpu, kCursor);
  const bool a = (events & menu_input::kA) != 0;
  if (a && (cursor == kItemSwitchRow || cursor == kMoreRulesRow)) {
    play<0>(cpu, 1);
    rt::write8(cpu, kConfirmed, 1);
    rt::write16(cpu, kInputLock, kOpenLock);
    if (cursor == kMoreRulesRow)
      call_from<self, at::mn_802339FC>(cpu);
    else
      call_from<self, at::mnItemSw_802358C0>(cpu);
    call_from<self, at::TUL_GObjFree>(cpu, {input});
    save_rules<self, 0>(cpu, record);
    return;
  }
  if (!a && (events & menu_input::kStart) != 0) {
    play<1>(cpu, 1);
    const u32 mode = game_mode<0>(cpu);
    if (mode == kMainMenuMode) {
      save_rules<self, 1>(cpu, record);
      call_from<self, at::mn_80229860>(cpu, {kMainMenuExit});
      return;
    }
    save_rules<self, 2>(cpu, record);
    leave_to_other_scene<0>(cpu, mode);
    return;
  }
  if ((events & menu_input::kBack) != 0) {
    play<2>(cpu, 0);
    rt::write8(cpu, kConfirmed, 0);
    save_rules<self, 3>(cpu, record);
    const u32 mode = game_mode<1>(cpu);
    if (mode == kMainMenuMode)
      call_from<self, at::mn_80229894>(cpu, {2, 3, 3});
    else
      leave_to_other_scene<1>(cpu, mode);
    return;
  }
  if ((events & menu_input::kUp) != 0) {
    play<3>(cpu, 2);
    move_row<0>(cpu, record, true);
    return;
  }
  if ((events & menu_input::kDown) != 0) {
    play<4>(cpu, 2);
    move_row<1>(cpu, record, false);
    return;
  }
  if (cursor == kItemSwitchRow || cursor == kMoreRulesRow) return;
  const u32 range = edits_stocks(cpu, record, cursor) ? at::mn_StockCountLimits : at::mn_803EC7DC + 2 * cursor;
  const u32 low = rt::read8(cpu, range);
  const u32 high = rt::read8(cpu, range + 1);
  const bool items_barred = rt::read32(cpu, at::mn_804D6BD4) == 0 && cursor == kItemsRow;
  const auto value = [&cpu] { return u32(rt::read8(cpu, kRuleValue)); };
  if ((events & menu_input::kLeft) != 0) {
    play<5>(cpu, 2);
    if (low < value()) {
      rt::write8(cpu, kRuleValue, u8(value() - 1));
      if (value() == low) at_range_end<0>(cpu, cursor);
    } else {
      rt::write8(cpu, kRuleValue, u8(high));
    }
    if (items_barred && value() == 1) rt::write8(cpu, kRuleValue, 0);
    // In the tournament the time limit cannot be its minimum.
    if (game_mode<4>(cpu) == kTournamentMode && cursor == kTimeRow && value_of(cpu, record, 0) != kStockMatch &&
        value() == low)
      rt::write8(cpu, kRuleValue, u8(high));
    items_changed<0>(cpu, cursor);
    return;
  }
  if ((events & menu_input::kRight) == 0) return;
  play<6>(cpu, 2);
  if (value() < high) {
    rt::write8(cpu, kRuleValue, u8(value() + 1));
    if (value() == high) at_range_end<1>(cpu, cursor);
  } else {
    rt::write8(cpu, kRuleValue, u8(low));
  }
  if (items_barred && value() == 1) rt::write8(cpu, kRuleValue, 2);
  if (game_mode<5>(cpu) == kTournamentMode && cursor == kTimeRow && value_of(cpu, record, 0) != kStockMatch &&
      value() == low)
    rt::write8(cpu, kRuleValue, u8(low + 1));
  items_changed<1>(cpu, cursor);
}

// Joint k of a row's value model.
u32 value_joint(Cpu& cpu, u32 record, u32 row, u32 k) {
  return rt::read32(cpu, record + kValueJoints + 36 * row + 4 * k);
}

// The record of the menu's scene GObj (the one the builder attached).
u32 scene_record(Cpu& cpu) { return rt::read32(cpu, rt::read32(cpu, at::mn_804D6BD0) + kUserData); }

bool opens_submenu(u32 row) { return row == kItemSwitchRow || row == kMoreRulesRow; }

template <u32 Self>
f64 digit_frame(Cpu& cpu, u32 k, u32 digit) {
  return ppc::to_single(int_to_float<Self>(cpu, k, digit, false));
}

void mn_8022FB88(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 64);
  constexpr u8 kTimeDigits[] = {2, 3, 5, 6};
  show_two_digit_value<at::mn_8022FB88>(cpu, cpu.regs.gpr[4] + kValueJoints + 36 * kTimeRow, kTimeDigits,
                                        cpu.regs.gpr[3] & 0xFF, {at::mn_804D6BD8, at::mn_804D4B90});
}

// The stock count's two digits on row 1.
template <u32 Self, u32 K>
void show_stock_digits(Cpu& cpu, u32 record, u32 count) {
  set_tree_frame<Self, K, K>(cpu, value_joint(cpu, record, kTimeRow, 7), digit_frame<Self>(cpu, K, count / 10));
  set_tree_frame<Self, K + 1, K + 1>(cpu, value_joint(cpu, record, kTimeRow, 8),
                                     digit_frame<Self>(cpu, K + 1, count % 10));
}

// `entry_lr` is the caller's LR: the epilogue restores it before the branch.
void tail_call_time_display(Cpu& cpu, u32 limit, u32 record, u32 entry_lr) {
  set_args(cpu, {limit, record});
  cpu.regs.lr = entry_lr;
  rt::tail_call_guest(cpu, at::mn_8022FB88);
}

void mn_8022FD18(Cpu& cpu) {
  constexpr u32 self = at::mn_8022FD18;
  const u32 entry_lr = cpu.regs.lr;
  const bool time_mode = (cpu.regs.gpr[3] & 0xFF) != 0;
  const u32 record = scene_record(cpu);
  {
    rt::Frame frame = rt::frame_enter(cpu, 72);
    const auto joint_of = [&cpu, record](u32 list, u32 i) {
      return value_joint(cpu, record, kTimeRow, rt::read8(cpu, list + i));
    };
    if (time_mode) {
      for (u32 i = 0; i < 2; ++i) hide_tree<self, 0>(cpu, joint_of(at::mn_804DBE04, i));
      for (u32 i = 0; i < 5; ++i) show_tree<self, 0>(cpu, joint_of(at::mn_804DBE08, i));
    } else {
      for (u32 i = 0; i < 2; ++i) show_tree<self, 1>(cpu, joint_of(at::mn_804DBE04, i));
      for (u32 i = 0; i < 5; ++i) hide_tree<self, 1>(cpu, joint_of(at::mn_804DBE08, i));
      show_stock_digits<self, 0>(cpu, record, rt::read8(cpu, record + kStockCount));
      return;
    }
  }
  tail_call_time_display(cpu, value_of(cpu, record, kTimeRow), record, entry_lr);
}

void mn_8022FEC8(Cpu& cpu) {
  constexpr u32 self = at::mn_8022FEC8;
  const u32 entry_lr = cpu.regs.lr;
  const u32 record = rt::read32(cpu, cpu.regs.gpr[3] + kUserData);
  const u32 joint = cpu.regs.gpr[4];
  const u32 row = cpu.regs.gpr[5] & 0xFF;
  const u32 value = cpu.regs.gpr[6] & 0xFF;
  bool time_display = false;
  {
    rt::Frame frame = rt::frame_enter(cpu, 88);
    if (row > kSkippedInTournament) return;
    if (row == kTimeRow) {
      if (value_of(cpu, scene_record(cpu), 0) == kStockMatch)
        show_stock_digits<self, 0>(cpu, record, value);
      else
        time_display = true;
    } else if (row == kDigitsRow) {
      set_tree_frame<self, 2, 2>(cpu, nth_child(cpu, value_joint(cpu, record, kDigitsRow, 2), 0),
                                 digit_frame<self>(cpu, 2, value / 10));
      set_tree_frame<self, 3, 3>(cpu, nth_child(cpu, value_joint(cpu, record, kDigitsRow, 3), 0),
                                 digit_frame<self>(cpu, 3, value % 10));
    } else {
      // A lowered value plays its range toward the minimum; a raised one the
      // range up to it, the wrap to 0 the range from the maximum.
      const u32 high = rt::read8(cpu, at::mn_803EC7DC + 2 * row + 1);
      const u32 range = (rt::read32(cpu, kEvents + 4) & menu_input::kLeft) != 0
                            ? at::mn_803EC770 + 12 * (high - value)
                            : at::mn_803EC734 + 12 * (value != 0 ? value - 1 : high);
      set_tree_frame<self, 4, 4>(cpu, joint, f32_at(cpu, range + kRangeStart));
    }
  }
  if (time_display) tail_call_time_display(cpu, value, record, entry_lr);
}

// The value transition that holds the joint's frame: of the lowered
// ranges first, then the raised ones, range by range; the last raised one
// when none does.
u32 transition_holding(Cpu& cpu, f64 frame) {
  constexpr u32 kLowered = at::mn_803EC770;
  constexpr u32 kRaised = at::mn_803EC734;
  constexpr u32 kRanges[] = {kLowered,     kRaised,       kLowered + 12, kRaised + 12,  kLowered + 24,
                             kRaised + 24, kLowered + 36, kRaised + 36,  kLowered + 48, kRaised + 48};
  return first_range_holding(cpu, frame, kRanges, kRaised + 48);
}

void mn_80230198(Cpu& cpu) {
  constexpr u32 self = at::mn_80230198;
  const SavedFrame frame = enter_saved_frame(cpu, 40, 31, 36);
  const u32 joint = cpu.regs.gpr[4];
  const u32 row = cpu.regs.gpr[5] & 0xFF;
  if (row == 0 || row == kItemsRow || row == kSkippedInTournament) {
    call_from<self, at::mn_8022F298>(cpu, {joint});
    call_from<self, at::mn_8022ED6C>(cpu, {joint, transition_holding(cpu, cpu.regs.fpr[1].ps0)});
  }
  leave_saved_frame(cpu, frame);
}

// The rows shown: all but row 4 in the tournament.
template <u32 Self, u32 K>
bool row_shown(Cpu& cpu, u32 row) {
  return !((call_from<Self, at::gm_GetCurrentGameMode, K>(cpu) & 0xFF) == kTournamentMode &&
           row == kSkippedInTournament);
}

// The slot joint of the row at a visible position.
u32 slot_joint(Cpu& cpu, u32 record, u32 position) {
  return rt::read32(cpu, record + kPanelJoints + 4 * rt::read16(cpu, at::mn_803EC600 + 2 * (position & 0xFF)));
}

// The row's label frame, the stock label on row 1 of a stock match.
f64 label_frame(Cpu& cpu, u32 row, bool selected) {
  if (row == kTimeRow && value_of(cpu, scene_record(cpu), 0) == kStockMatch)
    return f32_at(cpu, at::mn_804D4B88 + 4 * selected);
  return f32_at(cpu, at::rule_label_frames + 8 * row + 4 * selected);
}

u32 marker_anim(u32 row, bool selected) {
  return (opens_submenu(row) ? at::submenu_anims : at::option_anims) + 12 * selected;
}

// The per-frame pass's locals: the index list 0..16, the 17 parts of a
// row item and the row items by row.
constexpr u32 kIndexList = 40;
constexpr u32 kPartList = 76;
constexpr u32 kRowItems = 144;
using namespace rule_row_cursor;

void mn_80230274(Cpu& cpu) {
  constexpr u32 self = at::mn_80230274;
  rt::Frame frame = rt::frame_enter(cpu, 256);
  const u32 sp = cpu.regs.gpr[1];
  const u32 gobj = cpu.regs.gpr[3];
  const bool moved = cpu.regs.gpr[4] != 0;
  const bool changed = cpu.regs.gpr[5] != 0;
  const u32 record = rt::read32(cpu, gobj + kUserData);
  const u32 count = rt::read8(cpu, at::mn_803EB6B0 + 20 * kRulesPage + 12);
  for (u32 i = 0; i < kParts; ++i) rt::write16(cpu, sp + kIndexList + 2 * i, u16(i));
  for (u32 j = 0; j < count; ++j) {
    if (!row_shown<self, 0>(cpu, j)) continue;
    u32 position = 0;
    for (u32 i = 0; i < j; ++i)
      if (row_shown<self, 1>(cpu, i)) ++position;
    const u32 slot = slot_joint(cpu, record, position);
    rt::write32(cpu, sp + kRowItems + 4 * j, slot == 0 ? 0 : rt::read32(cpu, slot + kJObjChild));
  }
  const auto part = [&cpu, sp](u32 i) { return rt::read32(cpu, sp + kPartList + 4 * i); };
  const auto load_parts = [&cpu, sp]<u32 K>(u32 row) {
    call_from<self, at::lb_8001204C, K>(
        cpu, {rt::read32(cpu, sp + kRowItems + 4 * row), sp + kPartList, sp + kIndexList, kParts});
  };
  if (moved) {
    const u32 old = rt::read8(cpu, record + kRow);
    load_parts.operator()<0>(old);
    hide_tree<self, 0>(cpu, part(kHighlight));
    hide_tree<self, 1>(cpu, part(kValueArrows));
    set_tree_frame<self, 0, 0>(cpu, part(kMarker), f32_at(cpu, marker_anim(old, false) + kRangeStart));
    set_joint_frame<self, 0, 0>(cpu, part(kLabel), label_frame(cpu, old, false));
    hide_tree<self, 2>(cpu, part(kSubmenuArrow));
    const u32 now = rt::read16(cpu, kCursor) & 0xFF;
    load_parts.operator()<1>(now);
    show_tree<self, 0>(cpu, part(kHighlight));
    request_tree_frame<self, 1>(cpu, part(kHighlight), f32_at(cpu, at::highlight_anim + kRangeStart));
    if (!opens_submenu(now)) {
      show_tree<self, 1>(cpu, part(kValueArrows));
      request_tree_frame<self, 2>(cpu, part(kValueArrows), f32_at(cpu, at::value_arrow_anim + kRangeStart));
      set_tree_frame<self, 3, 1>(cpu, part(kMarker), f32_at(cpu, marker_anim(now, true) + kRangeStart));
    } else {
      set_tree_frame<self, 4, 2>(cpu, part(kMarker), f32_at(cpu, marker_anim(now, true) + kRangeStart));
    }
    set_joint_frame<self, 1, 1>(cpu, part(kLabel), label_frame(cpu, now, true));
    if (opens_submenu(now)) {
      show_tree<self, 2>(cpu, part(kSubmenuArrow));
      set_tree_frame<self, 5, 3>(cpu, part(kSubmenuArrow), f32_at(cpu, at::submenu_arrow_anim + kRangeStart));
    }
  }
  if (changed) {
    const u32 cursor = rt::read16(cpu, kCursor);
    call_from<self, at::mn_8022FEC8>(
        cpu, {gobj, value_joint(cpu, record, cursor, 0), cursor & 0xFF, rt::read8(cpu, kRuleValue)});
  }
  for (u32 j = 0; j < count; ++j) {
    if (!row_shown<self, 2>(cpu, j)) continue;
    load_parts.operator()<2>(j);
    const u32 selected = moved ? rt::read16(cpu, kCursor) & 0xFF : rt::read8(cpu, record + kRow);
    if (j == selected) call_from<self, at::mn_8022ED6C, 0>(cpu, {part(kHighlight), at::highlight_anim});
    if (j == selected && !opens_submenu(j))
      call_from<self, at::mn_8022ED6C, 1>(cpu, {part(kValueArrows), at::value_arrow_anim});
    call_from<self, at::mn_8022ED6C, 2>(cpu, {part(kMarker), marker_anim(j, j == selected)});
    call_from<self, at::mn_8022ED6C, 3>(cpu, {part(kSubmenuArrow), at::submenu_arrow_anim});
    call_from<self, at::mn_80230198>(cpu, {gobj, value_joint(cpu, record, j, 0), j});
    if (selected == 0 && changed && j == kTimeRow) {
      const bool stocks = rt::read8(cpu, kRuleValue) == kStockMatch;
      set_joint_frame<self, 2, 2>(cpu, part(kLabel),
                                  stocks ? f32_at(cpu, at::mn_804D4B88) : f32_at(cpu, at::rule_label_frames + 8));
      call_from<self, at::mn_8022FD18>(cpu, {stocks ? 0u : 1u});
    }
  }
}

// The description line of a row and value, replacing the old one.
void mn_802307F8(Cpu& cpu) {
  constexpr u32 self = at::mn_802307F8;
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 record = cpu.regs.gpr[3];
  const u32 row = cpu.regs.gpr[4];
  const u32 value = cpu.regs.gpr[5];
  release_description<self>(cpu, record + kText);
  u32 message;
  if (edits_stocks(cpu, record, row))
    message = rt::read8(cpu, at::mn_StockCountTextId);
  else if (row == kTimeRow || row == kDigitsRow || opens_submenu(row))
    message = rt::read8(cpu, at::mn_803EC818 + 5 * row);
  else
    message = rt::read8(cpu, at::mn_803EC818 + 5 * row + value);
  create_built_in_description<self>(cpu, record + kText, message);
}

void mn_802308F0(Cpu& cpu) {
  constexpr u32 self = at::mn_802308F0;
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 record = rt::read32(cpu, cpu.regs.gpr[3] + kUserData);
  const bool moved = cpu.regs.gpr[4] != 0;
  const bool changed = cpu.regs.gpr[5] != 0;
  const u32 row = moved ? rt::read16(cpu, kCursor) & 0xFF : rt::read8(cpu, record + kRow);
  switch (rt::read8(cpu, record + kState)) {
    case kPanelIdle:
      if (moved || (changed && (row == 0 || row == kItemsRow || row == kSkippedInTournament)))
        call_from<self, at::mn_802307F8, 0>(cpu, {record, row, rt::read8(cpu, kRuleValue)});
      return;
    case kPanelClosingBack:
    case kPanelClosingOnward: release_description<self>(cpu, record + kText); return;
    case kFirstOpening:
    case kReturnOpening:
      if (rt::read32(cpu, record + kText) == 0)
        call_from<self, at::mn_802307F8, 1>(cpu, {record, row, rt::read8(cpu, kRuleValue)});
      return;
    default: return;
  }
}

constexpr RulePanel kRulesPanel{kMenuId,
                                kState,
                                kPanelJoints + 4 * 2,
                                at::mn_803EC770 + 12 * 5,
                                at::mn_803EC770 + 12 * 7,
                                at::mn_803EC770 + 12 * 6,
                                at::mn_803EC770 + 12 * 8};

void fn_802309F0(Cpu& cpu) {
  constexpr u32 self = at::fn_802309F0;
  const SavedFrame frame = enter_saved_frame(cpu, 72, 24, 40);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 record = rt::read32(cpu, gobj + kUserData);
  // The pages past the rules page are its submenus.
  const auto onward = [&cpu] { return u8(rt::read8(cpu, kPage) - kMoreRulesPage) <= 1; };
  if (step_rule_panel<self>(cpu, gobj, record, kRulesPanel, onward)) return leave_saved_frame(cpu, frame);
  bool moved = false;
  bool changed = false;
  if (panel_open(rt::read8(cpu, record + kState))) {
    const u32 cursor = rt::read16(cpu, kCursor);
    moved = cursor != rt::read8(cpu, record + kRow);
    const u32 stored =
        edits_stocks(cpu, record, cursor) ? rt::read8(cpu, record + kStockCount) : value_of(cpu, record, cursor);
    changed = rt::read8(cpu, kRuleValue) != stored;
  }
  call_from<self, at::mn_80230274>(cpu, {gobj, u32(moved), u32(changed)});
  call_from<self, at::mn_802308F0>(cpu, {gobj, u32(moved), u32(changed)});
  if (moved) rt::write8(cpu, record + kRow, u8(rt::read16(cpu, kCursor)));
  if (changed) {
    const u32 row = rt::read8(cpu, record + kRow);
    const u32 field = edits_stocks(cpu, record, row) ? kStockCount : kValues + row;
    rt::write8(cpu, record + field, rt::read8(cpu, kRuleValue));
    save_rules<self, rt::kSoleSite>(cpu, record);
  }
  leave_saved_frame(cpu, frame);
}

void mn_80230D18(Cpu& cpu) {
  constexpr u32 self = at::mn_80230D18;
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 record = cpu.regs.gpr[3];
  const u32 root = cpu.regs.gpr[4];
  const u32 kind = cpu.regs.gpr[5] & 0xFF;
  rt::write8(cpu, record + kMenuId, rt::read8(cpu, kPage));
  rt::write8(cpu, record + kRow, u8(rt::read16(cpu, kCursor)));
  const auto saved = [&cpu]<u32 K>(u32 field) {
    return rt::read8(cpu, call_from<self, at::gmMainLib_GetGameRules, K>(cpu) + field);
  };
  rt::write8(cpu, record + kValues + 2, saved.operator()<0>(kRulesItems));
  if (rt::read32(cpu, at::mn_804D6BD4) == 0 && value_of(cpu, record, 2) == 1) rt::write8(cpu, record + kValues + 2, 0);
  rt::write8(cpu, record + kValues + 3, saved.operator()<1>(kRulesFourth));
  rt::write8(cpu, record + kValues + 4, saved.operator()<2>(kRulesFifth));
  rt::write8(cpu, record + kValues + 0, saved.operator()<3>(kRulesMatchType));
  rt::write8(cpu, record + kStockCount, saved.operator()<4>(kRulesStocks));
  rt::write8(cpu, record + kValues + 1, saved.operator()<5>(kRulesTime));
  if ((call_from<self, at::gm_GetCurrentGameMode>(cpu) & 0xFF) == kTournamentMode && value_of(cpu, record, 1) == 0)
    rt::write8(cpu, record + kValues + 1, kNoTimeLimit);
  rt::write8(cpu, record + kState, u8(kind));
  rt::write32(cpu, record + kText, 0);
  for (u32 k = 0; k < 10; ++k) {
    set_args(cpu, {root, record + kPanelJoints + 4 * k, k, 0xFFFFFFFF});
    clear_float_args_flag(cpu);
    call_guest_at_bl_or_last<self, at::lb_80011E24>(cpu);
  }
}

// The builder's locals: the 17 parts of a row's cursor model, the index
// list 0..16, the row count and the GObj, and the copies of the digit
// index lists.
constexpr u32 kBuildParts = 84;
constexpr u32 kBuildIndexList = 152;
constexpr u32 kBuildCount = 200;
constexpr u32 kBuildGObj = 204;
constexpr u32 kBuildDigitsRow3 = 60;
constexpr u32 kBuildDigitsRow1 = 64;

template <u32 K>
u32 shown_before(Cpu& cpu, u32 row) {
  u32 shown = 0;
  for (u32 j = 0; j < row; ++j)
    if (row_shown<at::mn_80230E38, K>(cpu, j)) ++shown;
  return shown;
}

// A number model under each joint of a row's value model that the list of
// `count` indices (copied to the frame at `copy`) names.
template <u32 K>
void hang_number_models(Cpu& cpu, u32 user, u32 row, u32 list, u32 copy, u32 count) {
  constexpr u32 self = at::mn_80230E38;
  for (u32 i = 0; i < count; ++i) rt::write8(cpu, copy + i, rt::read8(cpu, list + i));
  for (u32 i = 0; i < count; ++i) {
    const u32 number = load_model<self, 3 + K, 3 + K>(cpu, at::MenMainNmRl_Top);
    call_from<self, at::TUL_JObjAddChild, 1 + K>(cpu, {value_joint(cpu, user, row, rt::read8(cpu, copy + i)), number});
  }
}

void mn_80230E38(Cpu& cpu) {
  constexpr u32 self = at::mn_80230E38;
  rt::Frame frame = rt::frame_enter(cpu, 312);
  save_gprs(cpu, 14, 224);
  save_fpr(cpu, 31, 304);
  save_fpr(cpu, 30, 296);
  const u32 sp = cpu.regs.gpr[1];
  const u32 opening = cpu.regs.gpr[3] & 0xFF;
  const u32 row_sel = rt::read16(cpu, kCursor) & 0xFF;
  const u32 count = rt::read8(cpu, at::mn_803EB6B0 + 20 * kRulesPage + 12);
  for (u32 i = 0; i < kParts; ++i) rt::write16(cpu, sp + kBuildIndexList + 2 * i, u16(i));
  rt::write8(cpu, sp + kBuildCount, u8(count));
  const MenuScene scene =
      build_menu_scene<self>(cpu, at::mn_804D6BD0, at::MenMainConRl_Top, at::model_first_frame, at::fn_802309F0, 308,
                             {at::rules_alloc_message, at::rules_source_name, 1397, at::rules_alloc_condition});
  rt::write32(cpu, sp + kBuildGObj, scene.gobj);
  const u32 user = scene.record;
  call_from<self, at::mn_80230D18>(cpu, {user, scene.panel, opening});
  const u32 row = rt::read8(cpu, user + kRow);
  rt::write8(cpu, kRuleValue,
             row == kTimeRow && value_of(cpu, scene_record(cpu), 0) == kStockMatch ? rt::read8(cpu, user + kStockCount)
                                                                                   : value_of(cpu, user, row));
  if (opening != 0) {
    const u32 state = rt::read8(cpu, user + kState);
    // No caller opens in another state; then the panel keeps its first frame.
    if (state == kFirstOpening || state == kReturnOpening)
      set_joint_frame<self, 0, 0>(cpu, rt::read32(cpu, user + kPanelJoints + 4 * 2),
                                  f32_at(cpu, panel_range(kRulesPanel, state) + kRangeStart));
  }
  const auto part = [&cpu, sp](u32 i) { return rt::read32(cpu, sp + kBuildParts + 4 * i); };
  for (u32 r = 0; r < count; ++r) {
    const u32 slot = slot_joint(cpu, user, shown_before<0>(cpu, r));
    const u32 shown = shown_before<1>(cpu, kLastRow + 1);
    set_joint_frame<self, 1, 1>(cpu, slot, ppc::to_single(int_to_float<self>(cpu, 0, shown, true)));
    if (!row_shown<self, 2>(cpu, r & 0xFF)) continue;
    const u32 cursor_model = load_model_at<self, 1, 1, 1, 1>(cpu, at::MenMainCursorRl_Top, at::model_first_frame);
    call_from<self, at::lb_8001204C>(cpu, {cursor_model, sp + kBuildParts, sp + kBuildIndexList, kParts});
    const bool selected = r == row_sel;
    set_joint_frame<self, 2, 2>(cpu, part(kLabel), label_frame(cpu, r, selected));
    if (!selected) hide_tree<self, 0>(cpu, part(kHighlight));
    if (!selected || opens_submenu(r)) hide_tree<self, 1>(cpu, part(kValueArrows));
    set_tree_frame<self, 2, 2>(cpu, part(kMarker), f32_at(cpu, marker_anim(r, selected) + kRangeStart));
    if (!(selected && opens_submenu(r))) hide_tree<self, 2>(cpu, part(kSubmenuArrow));
    call_from<self, at::TUL_JObjAddChild, 0>(cpu, {slot, cursor_model});
    if (opens_submenu(r)) continue;
    const u32 value_model =
        load_model_at<self, 2, 2, 3, 3>(cpu, rt::read32(cpu, at::mn_803EC7EC + 4 * r), at::model_first_frame);
    const u32 joints = rt::read16(cpu, at::mn_803EC808 + 2 * r);
    for (u32 j = 0; j < joints; ++j)
      call_from<self, at::lb_80011E24>(cpu, {value_model, user + kValueJoints + 36 * r + 4 * j, j, 0xFFFFFFFF});
    if (r == kTimeRow) {
      hang_number_models<0>(cpu, user, kTimeRow, at::time_digit_indices, sp + kBuildDigitsRow1, 6);
      call_from<self, at::mn_8022FD18>(cpu, {value_of(cpu, scene_record(cpu), 0) != kStockMatch ? 1u : 0u});
    } else if (r == kDigitsRow) {
      const u32 value = value_of(cpu, user, kDigitsRow);
      hang_number_models<1>(cpu, user, kDigitsRow, at::mn_804DBDF8, sp + kBuildDigitsRow3, 2);
      const u32 tens = call_from<self, at::mn_80231634, 0>(cpu, {value_joint(cpu, user, kDigitsRow, 2)});
      set_tree_frame<self, 4, 4>(cpu, tens, ppc::to_single(int_to_float<self>(cpu, 1, value / 10, false)));
      const u32 units = call_from<self, at::mn_80231634, 1>(cpu, {value_joint(cpu, user, kDigitsRow, 3)});
      set_tree_frame<self, 5, 5>(cpu, units, ppc::to_single(int_to_float<self>(cpu, 2, value % 10, false)));
    } else if (r == 0 || r == kItemsRow || r == kSkippedInTournament) {
      const u32 value = value_of(cpu, user, r);
      const u32 range = at::mn_803EC734 + 12 * (value != 0 ? value - 1 : rt::read8(cpu, at::mn_803EC7DC + 2 * r + 1));
      set_tree_frame<self, 6, 6>(cpu, value_joint(cpu, user, r, 0), f32_at(cpu, range + kRangeEnd));
    }
    call_from<self, at::TUL_JObjAddChild, 3>(cpu, {slot, value_model});
  }
  call_from<self, at::mn_802307F8>(cpu, {user, rt::read8(cpu, user + kRow), rt::read8(cpu, kRuleValue)});
  cpu.regs.gpr[3] = scene.gobj;
}

void mn_80231634(Cpu& cpu) { cpu.regs.gpr[3] = nth_child(cpu, cpu.regs.gpr[3], 0); }

// The input process and the panel of the opened rules menu.
template <u32 Self>
void create_rules_objects(Cpu& cpu, u32 opening) {
  const u32 input = call_from<Self, at::GObj_Create>(cpu, {0, 1, 128});
  stamp_run_phase(cpu, call_from<Self, at::TUL_GObj_SetupProc>(cpu, {input, at::fn_8022F538, 0}));
  call_from<Self, at::TUL_GObj_80390CD4>(cpu, {call_from<Self, at::mn_80230E38>(cpu, {opening})});
}

// The rules page becomes current with the cursor on the row of the submenu
// it comes back from.
template <u32 Self>
void open_rules(Cpu& cpu) {
  rt::write8(cpu, kPrevPage, rt::read8(cpu, kPage));
  rt::write8(cpu, kPage, kRulesPage);
  u32 row = 0;
  u32 opening = kFirstOpening;
  if (const u8 from = rt::read8(cpu, kPrevPage); from == kItemSwitchPage) {
    row = kItemSwitchRow;
    opening = kReturnOpening;
  } else if (from == kMoreRulesPage) {
    row = kMoreRulesRow;
    opening = kReturnOpening;
  }
  rt::write16(cpu, kCursor, u16(row));
  create_rules_objects<Self>(cpu, opening);
}

void mn_8023164C(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 16);
  open_rules<at::mn_8023164C>(cpu);
}

void mn_80231714(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 16);
  open_rules<at::mn_80231714>(cpu);
  rt::write32(cpu, at::mn_804D6BD4, 1);
}

void mn_802317E4(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  call_from<at::mn_802317E4, at::mn_80231804>(cpu, {cpu.regs.gpr[3], cpu.regs.gpr[4]});
}

// The main menu's model sections that the rules menu and the main menu's
// scene objects need, each destination word with its section name.
struct SectionGroup {
  u32 destination;
  u32 words;
  u32 names[4];
};
constexpr SectionGroup kSections[] = {
    {at::MenMainBack_Top, 4, {0x803EC870, 0x803EC888, 0x803EC8A4, 0x803EC8C4}},
    {at::MenMain_cam, 1, {0x803EC8E4}},
    {at::MenMain_lights, 1, {0x803EC900}},
    {at::MenMain_fog, 1, {0x803EC918}},
    {at::MenMainPanel_Top, 4, {0x803EC928, 0x803EC940, 0x803EC95C, 0x803EC97C}},
    {at::MenMainConRl_Top, 4, {0x803EC9A0, 0x803EC9B8, 0x803EC9D4, 0x803EC9F4}},
    {at::MenMainCursorRl_Top, 4, {0x803ECA18, 0x803ECA34, 0x803ECA54, 0x803ECA78}},
    {at::MenMainNmRl_Top, 4, {0x803ECA9C, 0x803ECAB4, 0x803ECAD0, 0x803ECAF0}},
    {at::MenMainCursorTr01_Top, 4, {0x803ECB10, 0x803ECB2C, 0x803ECB4C, 0x803ECB70}},
    {at::MenMainCursorTr02_Top, 4, {0x803ECB98, 0x803ECBB4, 0x803ECBD4, 0x803ECBF8}},
    {at::MenMainCursorTr03_Top, 4, {0x803ECC20, 0x803ECC3C, 0x803ECC5C, 0x803ECC80}},
    {at::MenMainCursorTr04_Top, 4, {0x803ECCA8, 0x803ECCC4, 0x803ECCE4, 0x803ECD08}},
    {at::MenMainCursorRl01_Top, 4, {0x803ECD30, 0x803ECD4C, 0x803ECD6C, 0x803ECD90}},
    {at::MenMainCursorRl02_Top, 4, {0x803ECDB8, 0x803ECDD4, 0x803ECDF4, 0x803ECE18}},
    {at::MenMainCursorRl03_Top, 4, {0x803ECE40, 0x803ECE5C, 0x803ECE7C, 0x803ECEA0}},
    {at::MenMainCursorRl04_Top, 4, {0x803ECEC8, 0x803ECEE4, 0x803ECF04, 0x803ECF28}},
    {at::MenMainCursorRl05_Top, 4, {0x803ECF50, 0x803ECF6C, 0x803ECF8C, 0x803ECFB0}},
    {at::MenMainConIs_Top, 4, {0x803ECFD8, 0x803ECFF0, 0x803ED00C, 0x803ED02C}},
    {at::MenMainCursorIs_Top, 4, {0x803ED050, 0x803ED06C, 0x803ED08C, 0x803ED0B0}},
    {at::MenMainConSs_Top, 4, {0x803ED0D4, 0x803ED0EC, 0x803ED108, 0x803ED128}},
    {at::MenMainCursorSs_Top, 4, {0x803ED14C, 0x803ED168, 0x803ED188, 0x803ED1AC}},
};

// The words the guest's list building parks in the frame's scratch area on
// the way, from +604 up.
constexpr u32 kSectionScratch = 604;
constexpr u32 kSectionScratchWords[] = {
    0x804A059C, 0x804A05A0, 0x804A05A4, 0x803ECCA8, 0x804A05AC, 0x803ECCC4, 0x804A05C0, 0x804A05C4,
    0x803ECD90, 0x803ECDB8, 0x804A05CC, 0x803ECDD4, 0x804A05D0, 0x803ECDF4, 0x804A05D4, 0x803ECE18,
    0x803ECE40, 0x804A05DC, 0x803ECE5C, 0x804A05E0, 0x803ECE7C, 0x804A05E4, 0x803ECEA0, 0x803ECEC8,
    0x804A05EC, 0x803ECEE4, 0x804A05F0, 0x803ECF04, 0x804A05F4, 0x803ECF28, 0x803ECF50, 0x804A05FC,
    0x803ECF6C, 0x804A0600, 0x803ECF8C, 0x804A0604, 0x803ECFB0, 0x803ECFD8, 0x804A060C, 0x803ECFF0,
    0x804A0610, 0x803ED00C, 0x804A0614, 0x803ED02C, 0x803ED050, 0x804A061C, 0x803ED06C, 0x804A0620,
    0x803ED08C, 0x804A0624, 0x803ED0B0, 0x803ED0D4, 0x804A0640, 0x804A05BC, 0x803ED0EC,
};
// lbArchive_LoadSections(archive, destination, name, ..., 0).
void load_menu_sections(Cpu& cpu, u32 archive) {
  const u32 sp = cpu.regs.gpr[1];
  u32 scratch = sp + kSectionScratch;
  for (const u32 word : kSectionScratchWords) {
    rt::write32(cpu, scratch, word);
    scratch += 4;
  }
  cpu.regs.gpr[3] = archive;
  std::vector<u32> words;
  for (const SectionGroup& group : kSections) {
    for (u32 w = 0; w < group.words; ++w) {
      words.push_back(group.destination + 4 * w);
      words.push_back(group.names[w]);
    }
  }
  words.push_back(0);
  place_word_list(cpu, words);
  clear_float_args_flag(cpu);
  call_guest_at_bl_or_last<at::mn_80231804, at::lbArchive_LoadSections>(cpu);
}

// From a scene without the main menu's models: the sections fetched from
// the caller's archive, the main menu's scene objects built again, then
// the rules menu opened and the saved music started.
void mn_80231804(Cpu& cpu) {
  constexpr u32 self = at::mn_80231804;
  const u32 archive = cpu.regs.gpr[3];
  const u32 word = cpu.regs.gpr[4];
  rt::Frame frame = rt::frame_enter(cpu, 896);
  save_gprs(cpu, 14, 824);
  const u32 sp = cpu.regs.gpr[1];
  rt::write32(cpu, sp + 596, archive);
  rt::write32(cpu, sp + 600, word);
  rt::write16(cpu, kInputLock, 20);
  rt::write16(cpu, kInputLock + 2, 0);
  rt::write32(cpu, kInputLock + 4, 0);
  rt::write32(cpu, kRecord + 12, 0);
  rt::write32(cpu, kRecord + 8, 0);
  rt::write8(cpu, kPrevPage, rt::read8(cpu, kPage));
  rt::write8(cpu, kPage, kRulesPage);
  rt::write16(cpu, kCursor, 0);
  call_from<self, at::TUL_SisLib_803A5E70>(cpu);
  load_menu_sections(cpu, archive);
  rt::write32(cpu, at::mn_804D6BD4, word);
  call_from<self, at::mn_8022C304>(cpu);
  call_from<self, at::mn_8022BCF8>(cpu);
  call_from<self, at::mn_8022BEDC>(cpu, {call_from<self, at::mn_8022BE34>(cpu)});
  call_from<self, at::mn_80229B2C>(cpu);
  call_from<self, at::mn_80229DC0>(cpu);
  create_rules_objects<self>(cpu, kFirstOpening);
  call_from<self, at::lbAudioAx_80023F28>(cpu, {call_from<self, at::gmMainLib_8015ECB0>(cpu)});
}

void mn_80231F80(Cpu& cpu) {
  constexpr u32 self = at::mn_80231F80;
  rt::Frame frame = open_frame_of(cpu, self);
  const u32 kind = cpu.regs.gpr[3] & 0xFF;
  const u32 mode = call_from<self, at::gm_GetCurrentGameMode>(cpu) & 0xFF;
  u32 available = 1;
  if (kind == 1 && mode == kTournamentMode)
    available = 0;
  else if (kind == 5)
    available = call_from<self, at::gmMainLib_8015EE44>(cpu) != 0 ? 1 : 0;
  else if (kind == 3)
    available = call_from<self, at::gmMainLib_8015EE0C>(cpu) != 0 ? 1 : 0;
  cpu.regs.gpr[3] = available;
}

constexpr Port kPorts[] = {
    {at::fn_8022F538, fn_8022F538, rt::return_kind::none}, {at::mn_8022FB88, mn_8022FB88, rt::return_kind::none},
    {at::mn_8022FD18, mn_8022FD18, rt::return_kind::none}, {at::mn_8022FEC8, mn_8022FEC8, rt::return_kind::none},
    {at::mn_80230198, mn_80230198, rt::return_kind::none}, {at::mn_80230274, mn_80230274, rt::return_kind::none},
    {at::mn_802307F8, mn_802307F8, rt::return_kind::none}, {at::mn_802308F0, mn_802308F0, rt::return_kind::none},
    {at::fn_802309F0, fn_802309F0, rt::return_kind::none}, {at::mn_80230D18, mn_80230D18, rt::return_kind::r3},
    {at::mn_80230E38, mn_80230E38, rt::return_kind::r3},   {at::mn_80231634, mn_80231634, rt::return_kind::r3},
    {at::mn_8023164C, mn_8023164C, rt::return_kind::none}, {at::mn_80231714, mn_80231714, rt::return_kind::none},
    {at::mn_802317E4, mn_802317E4, rt::return_kind::none}, {at::mn_80231804, mn_80231804, rt::return_kind::none},
    {at::mn_80231F80, mn_80231F80, rt::return_kind::r3},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_mn_mnmainrule
