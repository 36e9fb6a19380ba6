// The stage switch menu: the 29 switchable stages in two columns, a cursor
// over the unlocked ones, switching the stage under it on and off, and the
// write-back of the switches into the saved preferences.
#include "game/port.h"
#include "game/records/main_menu_state.h"
#include "game/shared/guest_calls.h"
#include "game/shared/guest_frame_size.h"
#include "game/shared/joint_child.h"
#include "game/shared/run_phase_stamp.h"

namespace korv::game::tu::u_vantor_mn_mnstagesw {
namespace {

namespace at {
constexpr u32 lbCardGame_SaveChanges = 0x8001CE00;
constexpr u32 lbAudioAx_80024030 = 0x80024030;
constexpr u32 gm_801641CC = 0x801641CC;
constexpr u32 gm_801641E4 = 0x801641E4;
constexpr u32 gm_80164430 = 0x80164430;
constexpr u32 gm_GetCurrentGameMode = 0x801A4310;
constexpr u32 mn_80229624 = 0x80229624;
constexpr u32 mn_80229860 = 0x80229860;
constexpr u32 mn_8022F4CC = 0x8022F4CC;
constexpr u32 mn_802339FC = 0x802339FC;
constexpr u32 mnStageSw_8023593C = 0x8023593C;
constexpr u32 mnStageSw_80235C58 = 0x80235C58;
constexpr u32 mnStageSw_80235DC8 = 0x80235DC8;
constexpr u32 fn_80235F80 = 0x80235F80;
constexpr u32 mnStageSw_802364A0 = 0x802364A0;
constexpr u32 mnStageSw_80236CBC = 0x80236CBC;
constexpr u32 mnStageSw_80237410 = 0x80237410;
constexpr u32 TUL_GObj_SetupProc = 0x8038FD54;
constexpr u32 GObj_Create = 0x803901F0;
constexpr u32 TUL_GObjFree = 0x80390228;
constexpr u32 TUL_GObj_80390CD4 = 0x80390CD4;
constexpr u32 mnStageSw_803ED4C4 = 0x803ED4C4;
constexpr u32 mnStageSw_804D6BF0 = 0x804D6BF0;
constexpr u32 mnStageSw_804D6BF4 = 0x804D6BF4;
}  // namespace at

using namespace main_menu_state;
// StageSwUserData
constexpr u32 kStageOn = 0x02;
constexpr u32 kJoints = 0x20;
// TUL_GObj
constexpr u32 kUserData = 0x2C;

constexpr u32 kStageSwitchPage = 17;
constexpr u32 kIcons = 29;
constexpr u32 kSecondColumn = 15;
constexpr u32 kNone = 0xFFFFFFFF;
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

u32 user_data(Cpu& cpu, u32 gobj) { return rt::read32(cpu, gobj + kUserData); }

rt::Frame open_frame_of(Cpu& cpu, u32 function) { return rt::frame_enter(cpu, guest_frame_size(cpu, function)); }

// Whether icon `icon`'s stage is unlocked, from the K-th such test in Self.
template <u32 Self, u32 K>
bool available(Cpu& cpu, u32 icon) {
  const u32 stage = call_from<Self, at::gm_801641CC, K>(cpu, {rt::read8(cpu, at::mnStageSw_803ED4C4 + icon)});
  return call_from<Self, at::gm_80164430, K>(cpu, {stage}) != 0;
}

// The switch bit of every available stage from its `stage_on` byte.
template <u32 Self, u32 K>
void write_back(Cpu& cpu, u32 record) {
  for (u32 icon = 0; icon < kIcons; ++icon) {
    const u32 bit = rt::read8(cpu, at::mnStageSw_803ED4C4 + icon);
    if (available<Self, K>(cpu, icon))
      call_from<Self, at::gm_801641E4, K>(cpu, {bit, rt::read8(cpu, record + kStageOn + icon)});
  }
}

void mnStageSw_8023593C(Cpu& cpu) {
  constexpr u32 self = at::mnStageSw_8023593C;
  rt::Frame frame = open_frame_of(cpu, self);
  write_back<self, 0>(cpu, user_data(cpu, cpu.regs.gpr[3]));
}

// The available icon of p's column nearest to p, the lower first at equal
// distance; -1 when the column has none. Positions past the table (a cursor
// that never found an icon) search only the column's own icons.
void mnStageSw_80235C58(Cpu& cpu) {
  constexpr u32 self = at::mnStageSw_80235C58;
  rt::Frame frame = open_frame_of(cpu, self);
  const u32 p = cpu.regs.gpr[3] & 0xFF;
  const u32 lo = p < kSecondColumn ? 0 : kSecondColumn;
  const u32 hi = p < kSecondColumn ? kSecondColumn - 1 : kIcons - 1;
  bool any = false;
  for (u32 icon = lo; icon <= hi && !any; ++icon) any = available<self, 0>(cpu, icon);
  if (!any) {
    cpu.regs.gpr[3] = kNone;
    return;
  }
  if (p < kIcons && available<self, 1>(cpu, p)) {
    cpu.regs.gpr[3] = p;
    return;
  }
  for (u32 k = 1;; ++k) {
    const i32 below = i32(p) - i32(k);
    if (below >= i32(lo) && u32(below) <= hi && available<self, 2>(cpu, u32(below))) {
      cpu.regs.gpr[3] = u32(below);
      return;
    }
    if (p + k <= hi && available<self, 3>(cpu, p + k)) {
      cpu.regs.gpr[3] = p + k;
      return;
    }
  }
}

void show_on_value(Cpu& cpu, u32 record, u32 icon) {
  rt::write8(cpu, kRuleValue, rt::read8(cpu, record + kStageOn + icon));
}

// Up and down wrap inside the column and skip the unavailable icons; left
// and right go to the nearest available icon of the other column. A cursor
// outside the icons (none was available when the menu opened) stays.
void mnStageSw_80235DC8(Cpu& cpu) {
  constexpr u32 self = at::mnStageSw_80235DC8;
  rt::Frame frame = open_frame_of(cpu, self);
  const u32 record = cpu.regs.gpr[3];
  const u32 events = cpu.regs.gpr[4];
  u32 c = rt::read16(cpu, kCursor) & 0xFF;
  if ((events & kEventUp) != 0) {
    if (c >= kIcons) return;
    do {
      c = c == kSecondColumn ? kIcons - 1 : c == 0 ? kSecondColumn - 1 : c - 1;
      rt::write16(cpu, kCursor, u16(c));
    } while (!available<self, 0>(cpu, c));
    show_on_value(cpu, record, c);
    return;
  }
  if ((events & kEventDown) != 0) {
    if (c >= kIcons) return;
    do {
      c = c == kIcons - 1 ? kSecondColumn : c == kSecondColumn - 1 ? 0 : c + 1;
      rt::write16(cpu, kCursor, u16(c));
    } while (!available<self, 1>(cpu, c));
    show_on_value(cpu, record, c);
    return;
  }
  u32 nearest = kNone;
  if ((events & kEventLeft) != 0) {
    if (c < kSecondColumn || c >= kIcons) return;
    nearest = call_from<self, at::mnStageSw_80235C58, 0>(cpu, {c - kSecondColumn});
  } else if ((events & kEventRight) != 0) {
    if (c >= kSecondColumn) return;
    nearest = call_from<self, at::mnStageSw_80235C58, 1>(cpu, {c + kSecondColumn});
  } else {
    return;
  }
  if (nearest == kNone) return;
  rt::write16(cpu, kCursor, u16(nearest & 0xFF));
  show_on_value(cpu, record, nearest & 0xFF);
}

template <u32 K>
void play(Cpu& cpu, u32 sound) {
  call_from<at::fn_80235F80, at::lbAudioAx_80024030, K>(cpu, {sound});
}

void fn_80235F80(Cpu& cpu) {
  constexpr u32 self = at::fn_80235F80;
  rt::Frame frame = open_frame_of(cpu, self);
  const u32 input = cpu.regs.gpr[3];
  const u32 events = call_from<self, at::mn_80229624>(cpu, {kAllPorts});
  rt::write32(cpu, kEvents, 0);
  rt::write32(cpu, kEvents + 4, events);
  const u32 display = rt::read32(cpu, at::mnStageSw_804D6BF0);
  const u32 record = user_data(cpu, display);
  if ((events & kEventBack) != 0) {
    play<0>(cpu, 0);
    rt::write8(cpu, kConfirmed, 0);
    call_from<self, at::mnStageSw_8023593C, 0>(cpu, {rt::read32(cpu, at::mnStageSw_804D6BF0)});
    call_from<self, at::lbCardGame_SaveChanges, 0>(cpu);
    rt::write16(cpu, kInputLock, kLeaveLock);
    call_from<self, at::mn_802339FC>(cpu);
    call_from<self, at::TUL_GObjFree>(cpu, {input});
    return;
  }
  if (rt::read8(cpu, at::mnStageSw_804D6BF4) != 0) return;
  if ((events & kEventA) != 0 && rt::read16(cpu, kCursor) < kIcons) {
    if (rt::read8(cpu, kRuleValue) == 0) {
      play<1>(cpu, 2);
      rt::write8(cpu, kRuleValue, 1);
    } else {
      u32 on = 0;
      for (u32 icon = 0; icon < kIcons; ++icon)
        if (rt::read8(cpu, record + kStageOn + icon) != 0) ++on;
      // The last stage that is on stays on.
      if (on <= 1) {
        play<2>(cpu, 3);
      } else {
        play<3>(cpu, 2);
        rt::write8(cpu, kRuleValue, 0);
      }
    }
    write_back<self, 0>(cpu, record);
    return;
  }
  if ((events & kEventA) == 0 && (events & kEventStart) != 0) {
    play<4>(cpu, 1);
    const u32 mode = call_from<self, at::gm_GetCurrentGameMode>(cpu);
    call_from<self, at::mnStageSw_8023593C, 1>(cpu, {rt::read32(cpu, at::mnStageSw_804D6BF0)});
    call_from<self, at::lbCardGame_SaveChanges, 1>(cpu);
    if (u8(mode) == kMainMenuMode)
      call_from<self, at::mn_80229860>(cpu, {kMainMenuExit});
    else
      call_from<self, at::mn_8022F4CC>(cpu);
    return;
  }
  if ((events & 0xF) == 0) return;
  play<5>(cpu, 2);
  call_from<self, at::mnStageSw_80235DC8>(cpu, {record, events});
}

// The icon joint of icon i: its place among its column joint's children.
void mnStageSw_802364A0(Cpu& cpu) {
  const u32 record = cpu.regs.gpr[3];
  const u32 icon = cpu.regs.gpr[4] & 0xFF;
  const bool second = icon >= kSecondColumn;
  const u32 column = rt::read32(cpu, record + kJoints + 4 * (second ? 5 : 3));
  cpu.regs.gpr[3] = nth_child(cpu, column, second ? icon - kSecondColumn : icon);
}

void mnStageSw_80237410(Cpu& cpu) {
  constexpr u32 self = at::mnStageSw_80237410;
  rt::Frame frame = open_frame_of(cpu, self);
  rt::write8(cpu, kPrevPage, rt::read8(cpu, kPage));
  rt::write8(cpu, kPage, kStageSwitchPage);
  rt::write16(cpu, kCursor, u16(call_from<self, at::mnStageSw_80235C58>(cpu, {0})));
  rt::write8(cpu, at::mnStageSw_804D6BF4, 1);
  const u32 display = call_from<self, at::mnStageSw_80236CBC>(cpu, {1});
  call_from<self, at::TUL_GObj_80390CD4>(cpu, {display});
  const u32 input = call_from<self, at::GObj_Create>(cpu, {0, 1, 128});
  stamp_run_phase(cpu, call_from<self, at::TUL_GObj_SetupProc>(cpu, {input, at::fn_80235F80, 0}));
}

constexpr Port kPorts[] = {
    {at::mnStageSw_8023593C, mnStageSw_8023593C, rt::return_kind::none},
    {at::mnStageSw_80235C58, mnStageSw_80235C58, rt::return_kind::r3},
    {at::mnStageSw_80235DC8, mnStageSw_80235DC8, rt::return_kind::none},
    {at::fn_80235F80, fn_80235F80, rt::return_kind::none},
    {at::mnStageSw_802364A0, mnStageSw_802364A0, rt::return_kind::r3},
    {at::mnStageSw_80237410, mnStageSw_80237410, rt::return_kind::none},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_mn_mnstagesw
