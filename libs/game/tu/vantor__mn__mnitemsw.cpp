// The item switch menu: its entry, its input process that toggles items,
// steps the item frequency and leaves, and the cursor moves over the two
// item columns and the frequency rows.
#include "game/port.h"
#include "game/records/main_menu_state.h"
#include "game/shared/conversion_slots.h"
#include "game/shared/guest_calls.h"
#include "game/shared/guest_frame_size.h"
#include "game/shared/joint_child.h"
#include "game/shared/run_phase_stamp.h"

namespace korv::game::tu::u_vantor_mn_mnitemsw {
namespace {

namespace at {
constexpr u32 lbLang_IsSettingJP = 0x8000ADB4;
constexpr u32 lbCardGame_SaveChanges = 0x8001CE00;
constexpr u32 lbAudioAx_80024030 = 0x80024030;
constexpr u32 gmMainLib_GetGamePrefs = 0x8015CC58;
constexpr u32 gm_GetCurrentGameMode = 0x801A4310;
constexpr u32 mn_80229624 = 0x80229624;
constexpr u32 mn_80229860 = 0x80229860;
constexpr u32 mn_8022E978 = 0x8022E978;
constexpr u32 mn_8022F4CC = 0x8022F4CC;
constexpr u32 mn_8023164C = 0x8023164C;
constexpr u32 mnItemSw_80233A98 = 0x80233A98;
constexpr u32 mnItemSw_80233B68 = 0x80233B68;
constexpr u32 fn_80233E10 = 0x80233E10;
constexpr u32 mnItemSw_8023405C = 0x8023405C;
constexpr u32 mnItemSw_802351A0 = 0x802351A0;
constexpr u32 mnItemSw_802358C0 = 0x802358C0;
constexpr u32 TUL_GObj_SetupProc = 0x8038FD54;
constexpr u32 GObj_Create = 0x803901F0;
constexpr u32 TUL_GObjFree = 0x80390228;
constexpr u32 mnItemSw_AnimTable = 0x803ED370;
constexpr u32 row_item_ids = 0x803ED438;  // mnItemSw_803ED340 + 248
constexpr u32 mnItemSw_804D6BE8 = 0x804D6BE8;
constexpr u32 mnItemSw_804D6BEC = 0x804D6BEC;
}  // namespace at

using namespace main_menu_state;
// ItemSwMenuData
constexpr u32 kItemOn = 2;
constexpr u32 kFrequency = 33;
constexpr u32 kPanelJoints = 36;
// TUL_GObj
constexpr u32 kUserData = 0x2C;
// ItemSwAnimTable
constexpr u32 kItemPictureFrames = 72;

constexpr u32 kItemSwitchPage = 16;
constexpr u32 kItemRows = 31;
constexpr u32 kSecondColumn = 16;
constexpr u32 kLastItemRow = 30;
constexpr u32 kFrequencyRow1 = 31;
constexpr u32 kFrequencyRow2 = 32;
constexpr u32 kTopFrequency = 5;
constexpr u32 kAllPorts = 4;
constexpr u32 kLeaveLock = 5;
constexpr u32 kMainMenuMode = 1;
constexpr u32 kMainMenuExit = 2;

constexpr u32 kEventUp = 0x001;
constexpr u32 kEventDown = 0x002;
constexpr u32 kEventLeft = 0x004;
constexpr u32 kEventRight = 0x008;
constexpr u32 kEventBack = 0x020;
constexpr u32 kEventStart = 0x100;
constexpr u32 kEventA = 0x200;

u32 menu_data(Cpu& cpu) { return rt::read32(cpu, rt::read32(cpu, at::mnItemSw_804D6BE8) + kUserData); }

bool frequency_row(u32 row) { return row == kFrequencyRow1 || row == kFrequencyRow2; }

// The row's value into the edited copy: the frequency or the item's state.
void reload(Cpu& cpu, u32 data, u32 row) {
  rt::write16(cpu, kCursor, u16(row));
  rt::write8(cpu, kRuleValue, rt::read8(cpu, data + (frequency_row(row) ? kFrequency : kItemOn + row)));
}

// The picture frame of an item as an integer; two items show fixed frames
// unless the language setting says otherwise.
void mnItemSw_80233A98(Cpu& cpu) {
  constexpr u32 self = at::mnItemSw_80233A98;
  rt::Frame frame = rt::frame_enter(cpu, guest_frame_size(cpu, self));
  const u32 id = cpu.regs.gpr[3];
  u32 fixed = 0;
  if (id == 17)
    fixed = call_from<self, at::lbLang_IsSettingJP, 0>(cpu) == 0 ? 40 : 0;
  else if (id == 19)
    fixed = call_from<self, at::lbLang_IsSettingJP, 1>(cpu) == 0 ? 39 : 0;
  if (fixed != 0) {
    cpu.regs.gpr[3] = fixed;
    return;
  }
  const f64 picture = ppc::single_to_double(rt::read32(cpu, at::mnItemSw_AnimTable + kItemPictureFrames + 4 * id));
  cpu.regs.gpr[3] = u32(float_to_int<self>(cpu, 0, picture));
}

// The row model of `row`: the row-th child of its column's anchor, 0 when
// the column has fewer.
void mnItemSw_8023405C(Cpu& cpu) {
  const u32 data = cpu.regs.gpr[3];
  const u32 row = cpu.regs.gpr[4] & 0xFF;
  const bool second = row >= kSecondColumn;
  const u32 anchor = rt::read32(cpu, data + kPanelJoints + 4 * (second ? 6 : 4));
  cpu.regs.gpr[3] = nth_child(cpu, anchor, second ? u8(row - kSecondColumn) : row);
}

void mnItemSw_80233B68(Cpu& cpu) {
  const u32 data = cpu.regs.gpr[3];
  const u32 events = cpu.regs.gpr[4];
  const u32 row = rt::read16(cpu, kCursor) & 0xFF;
  const u32 value = rt::read8(cpu, kRuleValue);
  if ((events & kEventUp) != 0) {
    reload(cpu, data,
           row == 0                ? kFrequencyRow1
           : row == kSecondColumn  ? kFrequencyRow2
           : row == kFrequencyRow1 ? kSecondColumn - 1
           : row == kFrequencyRow2 ? kLastItemRow
                                   : row - 1);
  } else if ((events & kEventDown) != 0) {
    reload(cpu, data,
           row == kSecondColumn - 1 ? kFrequencyRow1
           : row == kLastItemRow    ? kFrequencyRow2
           : row == kFrequencyRow1  ? 0
           : row == kFrequencyRow2  ? kSecondColumn
                                    : row + 1);
  } else if ((events & kEventLeft) != 0) {
    if (frequency_row(row))
      rt::write8(cpu, kRuleValue, u8(value == kTopFrequency ? 0 : value + 1));
    else if (row >= kSecondColumn)
      reload(cpu, data, row - kSecondColumn);
  } else if ((events & kEventRight) != 0) {
    if (frequency_row(row))
      rt::write8(cpu, kRuleValue, u8(value == 0 ? kTopFrequency : value - 1));
    else if (row < kSecondColumn)
      reload(cpu, data, row + kSecondColumn > kLastItemRow ? kLastItemRow : row + kSecondColumn);
  }
}

// The item mask from the rows' states and the frequency into the saved
// preferences.
template <u32 K>
void write_settings(Cpu& cpu) {
  constexpr u32 self = at::fn_80233E10;
  const u32 data = menu_data(cpu);
  for (u32 row = 0; row < kItemRows; ++row)
    call_from<self, at::mn_8022E978, K>(cpu,
                                        {rt::read8(cpu, at::row_item_ids + row), rt::read8(cpu, data + kItemOn + row)});
  const u8 frequency = rt::read8(cpu, data + kFrequency);
  rt::write8(cpu, call_from<self, at::gmMainLib_GetGamePrefs, K>(cpu), u8(frequency - 1));
}

template <u32 K>
void play(Cpu& cpu, u32 sound) {
  call_from<at::fn_80233E10, at::lbAudioAx_80024030, K>(cpu, {sound});
}

void fn_80233E10(Cpu& cpu) {
  constexpr u32 self = at::fn_80233E10;
  rt::Frame frame = rt::frame_enter(cpu, 72);
  const u32 input = cpu.regs.gpr[3];
  const u32 data = menu_data(cpu);
  const u32 events = call_from<self, at::mn_80229624>(cpu, {kAllPorts});
  rt::write32(cpu, kEvents + 4, events);
  rt::write32(cpu, kEvents, 0);
  if ((events & kEventBack) != 0) {
    play<0>(cpu, 0);
    rt::write8(cpu, kConfirmed, 0);
    write_settings<0>(cpu);
    call_from<self, at::lbCardGame_SaveChanges, 0>(cpu);
    rt::write16(cpu, kInputLock, kLeaveLock);
    call_from<self, at::mn_8023164C>(cpu);
    call_from<self, at::TUL_GObjFree>(cpu, {input});
    return;
  }
  if (rt::read8(cpu, at::mnItemSw_804D6BEC) != 0) return;
  const bool toggle = (events & kEventA) != 0;
  if (toggle && rt::read16(cpu, kCursor) < kFrequencyRow1) {
    play<1>(cpu, 2);
    rt::write8(cpu, kRuleValue, rt::read8(cpu, kRuleValue) == 0 ? 1 : 0);
    write_settings<1>(cpu);
    return;
  }
  if (!toggle && (events & kEventStart) != 0) {
    play<2>(cpu, 1);
    const u32 mode = call_from<self, at::gm_GetCurrentGameMode>(cpu) & 0xFF;
    write_settings<2>(cpu);
    call_from<self, at::lbCardGame_SaveChanges, 1>(cpu);
    if (mode == kMainMenuMode)
      call_from<self, at::mn_80229860>(cpu, {kMainMenuExit});
    else
      call_from<self, at::mn_8022F4CC>(cpu);
    return;
  }
  if ((events & 0xF) == 0) return;
  const u32 row = rt::read16(cpu, kCursor);
  const u32 value = rt::read8(cpu, kRuleValue);
  call_from<self, at::mnItemSw_80233B68>(cpu, {data, events});
  if (rt::read16(cpu, kCursor) != row || rt::read8(cpu, kRuleValue) != value) play<3>(cpu, 2);
}

void mnItemSw_802358C0(Cpu& cpu) {
  constexpr u32 self = at::mnItemSw_802358C0;
  rt::Frame frame = rt::frame_enter(cpu, 8);
  rt::write8(cpu, kPrevPage, rt::read8(cpu, kPage));
  rt::write8(cpu, kPage, kItemSwitchPage);
  rt::write16(cpu, kCursor, 0);
  rt::write8(cpu, at::mnItemSw_804D6BEC, 1);
  call_from<self, at::mnItemSw_802351A0>(cpu, {1});
  const u32 input = call_from<self, at::GObj_Create>(cpu, {0, 1, 128});
  stamp_run_phase(cpu, call_from<self, at::TUL_GObj_SetupProc>(cpu, {input, at::fn_80233E10, 0}));
}

constexpr Port kPorts[] = {
    {at::mnItemSw_80233A98, mnItemSw_80233A98, rt::return_kind::r3},
    {at::mnItemSw_80233B68, mnItemSw_80233B68, rt::return_kind::none},
    {at::fn_80233E10, fn_80233E10, rt::return_kind::none},
    {at::mnItemSw_8023405C, mnItemSw_8023405C, rt::return_kind::r3},
    {at::mnItemSw_802358C0, mnItemSw_802358C0, rt::return_kind::none},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_mn_mnitemsw
