// The rules menu: its input process over the seven rows, the rules record
// filled from the saved rules, the save of the edited rules at every exit,
// and two small helpers other menus call.
#include "game/port.h"
#include "game/records/main_menu_state.h"
#include "game/shared/guest_calls.h"
#include "game/shared/guest_frame_size.h"
#include "game/shared/joint_child.h"
#include "game/shared/run_phase_stamp.h"

namespace korv::game::tu::u_vantor_mn_mnmainrule {
namespace {

namespace at {
constexpr u32 lb_80011E24 = 0x80011E24;
constexpr u32 lbAudioAx_80024030 = 0x80024030;
constexpr u32 gmMainLib_GetGameRules = 0x8015CC34;
constexpr u32 gmMainLib_8015EA80 = 0x8015EA80;
constexpr u32 gmMainLib_8015EE0C = 0x8015EE0C;
constexpr u32 gmMainLib_8015EE44 = 0x8015EE44;
constexpr u32 gm_80190EA4 = 0x80190EA4;
constexpr u32 gm_801A36E0 = 0x801A36E0;
constexpr u32 gm_GetCurrentGameMode = 0x801A4310;
constexpr u32 mn_80229624 = 0x80229624;
constexpr u32 mn_80229860 = 0x80229860;
constexpr u32 mn_80229894 = 0x80229894;
constexpr u32 mn_8022EBDC = 0x8022EBDC;
constexpr u32 fn_8022F538 = 0x8022F538;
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
constexpr u32 TUL_GObj_SetupProc = 0x8038FD54;
constexpr u32 GObj_Create = 0x803901F0;
constexpr u32 TUL_GObjFree = 0x80390228;
constexpr u32 TUL_GObj_80390CD4 = 0x80390CD4;
constexpr u32 TUL_SisLib_803A5E70 = 0x803A5E70;
constexpr u32 mn_803EC7DC = 0x803EC7DC;
constexpr u32 mn_StockCountLimits = 0x804D4B94;
constexpr u32 mn_804D6BD0 = 0x804D6BD0;
constexpr u32 mn_804D6BD4 = 0x804D6BD4;
}  // namespace at

using namespace main_menu_state;
// RulesMenuData
constexpr u32 kMenuId = 0x00;
constexpr u32 kRow = 0x01;
constexpr u32 kValues = 0x02;
constexpr u32 kStockCount = 0x09;
constexpr u32 kState = 0x0A;
constexpr u32 kPanelJoints = 0x0C;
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

constexpr u32 kEventUp = 0x001;
constexpr u32 kEventDown = 0x002;
constexpr u32 kEventLeft = 0x004;
constexpr u32 kEventRight = 0x008;
constexpr u32 kEventBack = 0x020;
constexpr u32 kEventStart = 0x100;
constexpr u32 kEventA = 0x200;

constexpr u32 kMainMenuMode = 1;
constexpr u32 kTournamentMode = 27;
constexpr u32 kStockMatch = 1;
constexpr u32 kItemSwitchRow = 5;
constexpr u32 kMoreRulesRow = 6;
constexpr u32 kLastRow = 6;
constexpr u32 kTimeRow = 1;
constexpr u32 kItemsRow = 2;
constexpr u32 kSkippedInTournament = 4;
constexpr u32 kOpenLock = 5;
constexpr u32 kAllPorts = 4;
constexpr u32 kMainMenuExit = 2;
constexpr u32 kNoTimeLimit = 99;
constexpr u32 kRulesPage = 13;
constexpr u32 kMoreRulesPage = 15;
constexpr u32 kItemSwitchPage = 16;
constexpr u32 kFirstOpening = 1;
constexpr u32 kReturnOpening = 3;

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
  const u32 events = call_from<self, at::mn_80229624>(cpu, {kAllPorts});
  rt::write32(cpu, kEvents, 0);
  rt::write32(cpu, kEvents + 4, events);
  const u32 cursor = rt::read16(cpu, kCursor);
  const bool a = (events & kEventA) != 0;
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
  if (!a && (events & kEventStart) != 0) {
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
  if ((events & kEventBack) != 0) {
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
  if ((events & kEventUp) != 0) {
    play<3>(cpu, 2);
    move_row<0>(cpu, record, true);
    return;
  }
  if ((events & kEventDown) != 0) {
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
  if ((events & kEventLeft) != 0) {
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
  if ((events & kEventRight) == 0) return;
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

void mn_80231634(Cpu& cpu) { cpu.regs.gpr[3] = nth_child(cpu, cpu.regs.gpr[3], 0); }

// The rules page becomes current with the cursor on the row of the submenu
// it comes back from; the input process and the panel are created.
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
  const u32 input = call_from<Self, at::GObj_Create>(cpu, {0, 1, 128});
  stamp_run_phase(cpu, call_from<Self, at::TUL_GObj_SetupProc>(cpu, {input, at::fn_8022F538, 0}));
  call_from<Self, at::TUL_GObj_80390CD4>(cpu, {call_from<Self, at::mn_80230E38>(cpu, {opening})});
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
    {at::fn_8022F538, fn_8022F538, rt::return_kind::none}, {at::mn_80230D18, mn_80230D18, rt::return_kind::r3},
    {at::mn_80231634, mn_80231634, rt::return_kind::r3},   {at::mn_8023164C, mn_8023164C, rt::return_kind::none},
    {at::mn_80231714, mn_80231714, rt::return_kind::none}, {at::mn_802317E4, mn_802317E4, rt::return_kind::none},
    {at::mn_80231F80, mn_80231F80, rt::return_kind::r3},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_mn_mnmainrule
