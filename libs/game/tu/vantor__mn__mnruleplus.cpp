// The additional-rules menu: its entry and its input process over five
// more rules and the row that leads to the stage switch menu.
#include "game/port.h"
#include "game/records/main_menu_state.h"
#include "game/shared/guest_calls.h"
#include "game/shared/run_phase_stamp.h"

namespace korv::game::tu::u_vantor_mn_mnruleplus {
namespace {

namespace at {
constexpr u32 lbAudioAx_80024030 = 0x80024030;
constexpr u32 gmMainLib_GetGameRules = 0x8015CC34;
constexpr u32 gmMainLib_8015EE0C = 0x8015EE0C;
constexpr u32 gmMainLib_8015EE44 = 0x8015EE44;
constexpr u32 gm_GetCurrentGameMode = 0x801A4310;
constexpr u32 mn_80229624 = 0x80229624;
constexpr u32 mn_80229860 = 0x80229860;
constexpr u32 mn_8022F4CC = 0x8022F4CC;
constexpr u32 mn_8023164C = 0x8023164C;
constexpr u32 fn_8023201C = 0x8023201C;
constexpr u32 mn_80233218 = 0x80233218;
constexpr u32 mn_802339FC = 0x802339FC;
constexpr u32 mnStageSw_80237410 = 0x80237410;
constexpr u32 TUL_GObj_SetupProc = 0x8038FD54;
constexpr u32 GObj_Create = 0x803901F0;
constexpr u32 TUL_GObjFree = 0x80390228;
constexpr u32 mn_803ED2E8 = 0x803ED2E8;
constexpr u32 mn_804D6BE0 = 0x804D6BE0;
}  // namespace at

using namespace main_menu_state;
// RulePlusMenuData
constexpr u32 kValues = 0x02;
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
constexpr u32 kAllPorts = 4;
constexpr u32 kHandOverLock = 5;
constexpr u32 kMainMenuMode = 1;
constexpr u32 kTournamentMode = 27;
constexpr u32 kMainMenuExit = 2;

constexpr u32 kEventUp = 0x001;
constexpr u32 kEventDown = 0x002;
constexpr u32 kEventLeft = 0x004;
constexpr u32 kEventRight = 0x008;
constexpr u32 kEventBack = 0x020;
constexpr u32 kEventStart = 0x100;
constexpr u32 kEventA = 0x200;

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

u32 menu_data(Cpu& cpu) { return rt::read32(cpu, rt::read32(cpu, at::mn_804D6BE0) + kUserData); }

// The five values into the saved rules, the rules fetched before each byte.
template <u32 K>
void save_rules(Cpu& cpu) {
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
template <u32 K>
bool selectable(Cpu& cpu, u32 row) {
  constexpr u32 self = at::fn_8023201C;
  if ((call_from<self, at::gm_GetCurrentGameMode, 1 + K>(cpu) & 0xFF) == kTournamentMode && row == 1) return false;
  if (row == 3) return call_from<self, at::gmMainLib_8015EE0C, K>(cpu) != 0;
  if (row == kStageSwitchRow) return call_from<self, at::gmMainLib_8015EE44, K>(cpu) != 0;
  return true;
}

template <u32 K>
void move_row(Cpu& cpu, u32 data, bool up) {
  play<3 + K>(cpu, 2);
  do {
    const u32 row = rt::read16(cpu, kCursor);
    rt::write16(cpu, kCursor, u16(up ? (row == 0 ? kLastRow : row - 1) : (row == kLastRow ? 0 : row + 1)));
  } while (!selectable<K>(cpu, rt::read16(cpu, kCursor) & 0xFF));
  rt::write8(cpu, kRuleValue, rt::read8(cpu, data + kValues + rt::read16(cpu, kCursor)));
}

// On to the stage switch menu (the first exit) or back to the rules menu
// (the second): the values saved, the next menu's input held off, this
// process's GObj freed.
template <u32 K, u32 Next>
void hand_over(Cpu& cpu, u32 input, u32 sound, u8 onward) {
  constexpr u32 self = at::fn_8023201C;
  play<2 * K>(cpu, sound);
  rt::write8(cpu, kConfirmed, onward);
  save_rules<2 * K>(cpu);
  rt::write16(cpu, kInputLock, kHandOverLock);
  call_from<self, Next>(cpu);
  call_from<self, at::TUL_GObjFree, K>(cpu, {input});
}

void fn_8023201C(Cpu& cpu) {
  constexpr u32 self = at::fn_8023201C;
  rt::Frame frame = rt::frame_enter(cpu, 80);
  const u32 input = cpu.regs.gpr[3];
  const u32 data = menu_data(cpu);
  const u32 events = call_from<self, at::mn_80229624>(cpu, {kAllPorts});
  rt::write32(cpu, kEvents + 4, events);
  rt::write32(cpu, kEvents, 0);
  if ((events & kEventA) != 0) {
    if (rt::read16(cpu, kCursor) == kStageSwitchRow) hand_over<0, at::mnStageSw_80237410>(cpu, input, 1, 1);
    return;
  }
  if ((events & kEventStart) != 0) {
    play<1>(cpu, 1);
    const u32 mode = call_from<self, at::gm_GetCurrentGameMode, 0>(cpu);
    save_rules<1>(cpu);
    if ((mode & 0xFF) == kMainMenuMode)
      call_from<self, at::mn_80229860>(cpu, {kMainMenuExit});
    else
      call_from<self, at::mn_8022F4CC>(cpu);
    return;
  }
  if ((events & kEventBack) != 0) {
    hand_over<1, at::mn_8023164C>(cpu, input, 0, 0);
    return;
  }
  if ((events & kEventUp) != 0) return move_row<0>(cpu, data, true);
  if ((events & kEventDown) != 0) return move_row<1>(cpu, data, false);
  const u32 row = rt::read16(cpu, kCursor);
  if (row == kStageSwitchRow) return;
  const u32 low = rt::read8(cpu, at::mn_803ED2E8 + 2 * row);
  const u32 high = rt::read8(cpu, at::mn_803ED2E8 + 2 * row + 1);
  const u32 value = rt::read8(cpu, kRuleValue);
  if ((events & kEventLeft) != 0) {
    play<5>(cpu, 2);
    rt::write8(cpu, kRuleValue, u8(low < value ? value - 1 : high));
  } else if ((events & kEventRight) != 0) {
    play<6>(cpu, 2);
    rt::write8(cpu, kRuleValue, u8(value < high ? value + 1 : low));
  }
}

constexpr Port kPorts[] = {
    {at::fn_8023201C, fn_8023201C, rt::return_kind::none},
    {at::mn_802339FC, mn_802339FC, rt::return_kind::none},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_mn_mnruleplus
