// The screen mode's title on the menu model, then every port panel refreshed.
#include "game/tu/vantor__mn__mncharsel/guest_addresses.h"
#include "game/tu/vantor__mn__mncharsel/helper_sequences.h"
#include "game/tu/vantor__mn__mncharsel/ports.h"

namespace korv::game::tu::u_vantor_mn_mncharsel {
namespace {

constexpr u32 kTitleJoint = 36;
constexpr u32 kTitleMask = 0x400;

// Finds the mode's entry at kEntrySize times the mode past the table's entries, then reads the
// 16-bit frame number at `field`, which selects the plain or the team title.
u32 title_frame(Cpu& cpu, u32 mode, u32 field) {
  return rt::read16(cpu, cs::at::mnCharSel_803F0A48 + cs::mode_table::entries + cs::mode_table::kEntrySize * mode + field);
}

}  // namespace

// The mode for the title comes from the low byte of r3, while the partner test further down reads
// the record, so the caller has to pass a mode that fits the table.
void mnCharSel_8025EE8C(Cpu& cpu) {
  const u32 mode = cpu.regs.gpr[3] & 0xFF;
  rt::Frame frame = rt::frame_enter(cpu, 56);
  const u32 sp = cpu.regs.gpr[1];
  const u32 root = rt::read32(cpu, cs::at::mnCharSel_804D6CC0);
  // Each case has its own copy of the title sequence and its own slot.
  if (slot_count(cpu) == 1)
    css_joint_anim_frame(cpu, copy_sites(0), root, kTitleJoint, kTitleMask, title_frame(cpu, mode, cs::mode_table::title_frame), sp + 20);
  else if (rt::read8(cpu, select_record(cpu) + cs::kRulesTeamBattle) != 0)
    css_joint_anim_frame(cpu, copy_sites(1), root, kTitleJoint, kTitleMask,
                            title_frame(cpu, mode, cs::mode_table::title_frame_team), sp + 16);
  else
    css_joint_anim_frame(cpu, copy_sites(2), root, kTitleJoint, kTitleMask, title_frame(cpu, mode, cs::mode_table::title_frame), sp + 12);
  // A slot count of 1 does not cover the partner's panel, so the partner screen refreshes port 1
  // explicitly after port 0.
  if (slot_count(cpu) == 1) {
    call_from<kBody, at::mnCharSel_8025DB34, 0>(cpu, {0});
    if (screen_mode(cpu) == cs::kScreenModePartner) call_from<kBody, at::mnCharSel_8025DB34, 1>(cpu, {1});
    return;
  }
  for (u32 i = 0; i < slot_count(cpu); ++i) call_from<kBody, at::mnCharSel_8025DB34, 2>(cpu, {i});
}

}  // namespace korv::game::tu::u_vantor_mn_mncharsel
