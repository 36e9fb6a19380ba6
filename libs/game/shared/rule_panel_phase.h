#pragma once
// The panel of a rule menu's display process: the phases (0 idle, 1 opening,
// 2 closing back, 3 opening back from a deeper menu, 4 closing toward one),
// the range each plays on the panel joint, the start of the closing when
// another menu became current, and the step of the running range, which
// frees the GObj at the end of a closing one.
#include "game/guest_data.h"
#include "game/records/main_menu_state.h"
#include "game/shared/float_compare.h"
#include "game/shared/joint_frame_calls.h"

namespace korv::game {

namespace rule_panel_calls {
inline constexpr u32 mn_8022F298 = 0x8022F298;
inline constexpr u32 TUL_GObjFree = 0x80390228;
}  // namespace rule_panel_calls

inline constexpr u32 kPanelIdle = 0;
inline constexpr u32 kPanelOpening = 1;
inline constexpr u32 kPanelClosingBack = 2;
inline constexpr u32 kPanelOpeningBack = 3;
inline constexpr u32 kPanelClosingOnward = 4;

// Where a menu's record keeps the fields the panel step uses, and the
// MenuAnimRange of each phase but idle.
struct RulePanel {
  u32 menu_id;
  u32 phase;
  u32 panel_joint;
  u32 opening;
  u32 closing_back;
  u32 opening_back;
  u32 closing_onward;
};

inline u32 panel_range(const RulePanel& panel, u32 phase) {
  switch (phase) {
    case kPanelOpening:
      return panel.opening;
    case kPanelClosingBack:
      return panel.closing_back;
    case kPanelOpeningBack:
      return panel.opening_back;
    default:
      return panel.closing_onward;
  }
}

inline bool panel_open(u32 phase) { return phase == kPanelIdle || phase == kPanelOpening || phase == kPanelOpeningBack; }

// True when the GObj was freed: the caller does nothing more this frame.
// `onward` tells, once another menu is current, whether it is a deeper one.
template <u32 Caller, class Onward>
bool step_rule_panel(rt::Cpu& cpu, u32 gobj, u32 record, const RulePanel& panel, Onward onward) {
  const auto phase = [&cpu, record, &panel] { return u32(rt::read8(cpu, record + panel.phase)); };
  const auto joint = [&cpu, record, &panel] { return rt::read32(cpu, record + panel.panel_joint); };
  if (panel_open(phase()) && rt::read8(cpu, main_menu_state::kPage) != rt::read8(cpu, record + panel.menu_id)) {
    rt::write8(cpu, record + panel.phase, onward() ? kPanelClosingOnward : kPanelClosingBack);
    set_joint_frame<Caller, rt::kSoleSite, 0>(cpu, joint(), f32_at(cpu, panel_range(panel, phase()) + kRangeStart));
  }
  if (phase() == kPanelIdle) return false;
  const u32 range = panel_range(panel, phase());
  call_from<Caller, rule_panel_calls::mn_8022F298>(cpu, {joint()});
  if (fcmp_greater_or_equal(cpu.regs, cpu.regs.fpr[1].ps0, f32_at(cpu, range + kRangeEnd))) {
    if (!panel_open(phase())) {
      call_from<Caller, rule_panel_calls::TUL_GObjFree>(cpu, {gobj});
      return true;
    }
    rt::write8(cpu, record + panel.phase, kPanelIdle);
  }
  animate_joint<Caller, 1>(cpu, joint());
  return false;
}

}  // namespace korv::game
