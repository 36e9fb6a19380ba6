// The behaviour modes that follow a chosen fighter (any suitable one, or
// the fighter of one player slot), and those that roam the stage, picking a
// new roaming goal at random once every 60 frames.
#include "game/tu/vantor__ft__kinds__ftCommon__ftCo_0A01/behaviour_steps.h"
#include "game/tu/vantor__ft__kinds__ftCommon__ftCo_0A01/ports.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_0A01 {

namespace {

namespace fc = fighter_cpu;
namespace bh = behaviour;

constexpr i32 kRoamPeriod = 60;

// Towards `chosen`, or the target when there is none.
template <u32 Self>
void follow(Cpu& cpu, u32 fp, u32 chosen) {
  call_from<Self, at::ftCo_800A75DC>(cpu, {fp, chosen != 0 ? chosen : bh::field(cpu, fp, fc::target_fighter)});
}

bool roam_period_reached(Cpu& cpu, u32 fp) { return bh::sfield(cpu, fp, fc::frame_count) % kRoamPeriod == 0; }

// One draw against the threshold D of the game's data.
template <u32 Self, u32 K>
bool draw_above_half(Cpu& cpu) {
  call_from<Self, at::TUL_Randf, K>(cpu);
  return fcmp_greater(cpu.regs, cpu.regs.fpr[1].ps0, sda2_f64(cpu, bh::k::half));
}
template <u32 Self, u32 K>
void maybe_pick_roaming_goal(Cpu& cpu, u32 fp) {
  call_from<Self, at::TUL_Randf, K>(cpu);
  if (fcmp_less(cpu.regs, cpu.regs.fpr[1].ps0, sda2_f64(cpu, bh::k::half))) call_from<Self, at::ftCo_800A8940>(cpu, {fp});
}

}  // namespace

void ftCo_800AFC40(Cpu& cpu) {
  constexpr u32 self = at::ftCo_800AFC40;
  rt::Regs& r = cpu.regs;
  const SavedFrame frame = enter_saved_frame(cpu, 64, 27, 44);
  const u32 fp = r.gpr[3];
  r.gpr[31] = fp;
  if (bh::in_special_state(cpu, fp)) {
    call_from<self, at::ftCo_800AECF0>(cpu, {fp});
    return leave_saved_frame(cpu, frame);
  }
  set_flag(cpu, fp, fc::behaviour_bit, true);
  bh::write_permissions(cpu, fp, {true, true, true, true, true, false, false});
  bh::choose_target_and_any_item<self>(cpu, fp);
  bh::reset_detour(cpu, fp);
  if (bh::open_movement(cpu, fp)) follow<self>(cpu, fp, call_from<self, at::ftCo_800A50D4>(cpu, {fp}));
  bh::run_core_step<self>(cpu, fp);
  leave_saved_frame(cpu, frame);
}

void ftCo_800AFE3C(Cpu& cpu) {
  constexpr u32 self = at::ftCo_800AFE3C;
  rt::Regs& r = cpu.regs;
  const SavedFrame frame = enter_saved_frame(cpu, 80, 27, 60);
  const u32 fp = r.gpr[3], slot = r.gpr[4];
  r.gpr[31] = fp;
  r.gpr[30] = slot;
  if (!bh::stage_situation_taken<self>(cpu, fp, r.gpr[1] + 44) && !bh::special_target_frame<self, 0>(cpu, fp)) {
    set_flag(cpu, fp, fc::behaviour_bit, false);
    bh::write_permissions(cpu, fp, {true, true, true, true, true, true, false});
    bh::choose_target_and_any_item<self>(cpu, fp);
    bh::reset_detour(cpu, fp);
    if (bh::open_movement(cpu, fp)) follow<self>(cpu, fp, call_from<self, at::ftCo_800A5294>(cpu, {fp, slot}));
    bh::run_core_step<self, 1>(cpu, fp);
  }
  leave_saved_frame(cpu, frame);
}

void ftCo_800B00F8(Cpu& cpu) {
  constexpr u32 self = at::ftCo_800B00F8;
  rt::Regs& r = cpu.regs;
  const SavedFrame frame = enter_frame_saving_each(cpu, 72, 29);
  const u32 fp = r.gpr[3];
  r.gpr[31] = fp;
  if (!bh::stage_situation_taken<self>(cpu, fp, r.gpr[1] + 40) && !bh::special_target_frame<self, 0>(cpu, fp)) {
    bh::choose_target_and_items<self>(cpu, fp, [&] { return call_from<self, at::ftCo_800A61D8>(cpu, {fp}); });
    bh::reset_detour(cpu, fp);
    if (bh::open_movement(cpu, fp)) {
      if (bh::field(cpu, fp, fc::pickup_item) != 0) {
        call_from<self, at::ftCo_800A866C>(cpu, {fp});
      } else if (roam_period_reached(cpu, fp)) {
        // The roaming goal, then the behaviour bit and six permissions, each
        // stored before the next draw.
        maybe_pick_roaming_goal<self, 0>(cpu, fp);
        set_flag(cpu, fp, fc::behaviour_bit, draw_above_half<self, 1>(cpu));
        const auto permission = [&](u8 mask, bool on) { set_flag(cpu, fp, FlagBit{fc::flags_f9, mask}, on); };
        permission(0x20, draw_above_half<self, 2>(cpu));
        permission(0x08, draw_above_half<self, 3>(cpu));
        permission(0x10, draw_above_half<self, 4>(cpu));
        permission(0x04, draw_above_half<self, 5>(cpu));
        permission(0x02, draw_above_half<self, 6>(cpu));
        permission(0x01, draw_above_half<self, 7>(cpu));
        permission(0x40, false);
      }
    }
    bh::run_core_step<self, 1>(cpu, fp);
  }
  leave_saved_frame(cpu, frame);
}

void ftCo_800B126C(Cpu& cpu) {
  constexpr u32 self = at::ftCo_800B126C;
  rt::Regs& r = cpu.regs;
  const SavedFrame frame = enter_frame_saving_each(cpu, 56, 28);
  const u32 fp = r.gpr[3];
  r.gpr[31] = fp;
  set_flag(cpu, fp, fc::behaviour_bit, true);
  for (const auto& [mask, on] : {std::pair<u8, bool>{0x20, false}, {0x08, false}, {0x10, false}, {0x04, true},
                                 {0x02, true}, {0x01, true}})
    set_flag(cpu, fp, FlagBit{fc::flags_f9, mask}, on);
  rt::write32(cpu, fp + fc::word_2c, 1);
  set_flag(cpu, fp, fc::may_chase, false);
  bh::choose_target_and_any_item<self>(cpu, fp);
  bh::reset_detour(cpu, fp);
  if (bh::open_movement(cpu, fp)) {
    // Only empty hands walk to the item of interest.
    if (bh::field(cpu, fp, fc::pickup_item) != 0 && bh::field(cpu, fp, fighter::held_item) == 0)
      call_from<self, at::ftCo_800A866C>(cpu, {fp});
    else if (roam_period_reached(cpu, fp))
      maybe_pick_roaming_goal<self, 0>(cpu, fp);
  }
  bh::run_core_step<self>(cpu, fp);
  leave_saved_frame(cpu, frame);
}

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_0A01
