// The behaviour modes that chase the target or fetch an item: the plain
// mode and its twin that walks towards a chosen fighter, the approach modes
// that keep the close-range bit and place the goal next to a near target,
// and the close-in mode.
#include "game/tu/vantor__ft__kinds__ftCommon__ftCo_0A01/behaviour_steps.h"
#include "game/tu/vantor__ft__kinds__ftCommon__ftCo_0A01/ports.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_0A01 {

namespace {

namespace fc = fighter_cpu;
namespace bh = behaviour;

constexpr u32 kPlainFrame = 72, kPlainRecord = 40;

// The plain modes: the stage situation, the special target, else the chase
// towards the item of interest or the fighter `chosen_fighter` gives.
template <u32 Self, class Chosen>
void plain_mode(Cpu& cpu, Chosen chosen_fighter) {
  rt::Regs& r = cpu.regs;
  const SavedFrame frame = enter_frame_saving_each(cpu, kPlainFrame, 28);
  const u32 fp = r.gpr[3];
  r.gpr[31] = fp;
  if (!bh::stage_situation_taken<Self>(cpu, fp, r.gpr[1] + kPlainRecord) && !bh::special_target_frame<Self, 0>(cpu, fp)) {
    set_flag(cpu, fp, fc::behaviour_bit, false);
    bh::write_permissions(cpu, fp, {true, true, true, true, true, true, false});
    bh::choose_target_and_any_item<Self>(cpu, fp);
    bh::reset_detour(cpu, fp);
    if (bh::open_movement(cpu, fp)) {
      if (bh::field(cpu, fp, fc::pickup_item) != 0)
        call_from<Self, at::ftCo_800A866C>(cpu, {fp});
      else
        call_from<Self, at::ftCo_800A75DC>(cpu, {fp, chosen_fighter(fp)});
    }
    bh::run_core_step<Self, 1>(cpu, fp);
  }
  leave_saved_frame(cpu, frame);
}

// The approach modes' frame: where the records and the root slot lie, and
// whether the target's distance limit hands the frame to the floor hold.
struct ApproachFrame {
  u32 size, root_slot, spot, record;
  bool distance_limit;
};

// The close-range bit from the per-kind range, or cleared without a
// distance while the fighter is held up, has no target or is airborne.
template <u32 Self>
void update_close_range(Cpu& cpu, u32 fp) {
  if (call_from<Self, at::ftCo_800A1C44>(cpu, {fp}) != 0) return set_flag(cpu, fp, fc::target_in_reach, false);
  const u32 t = bh::field(cpu, fp, fc::target_fighter);
  if (t == 0 || bh::field(cpu, fp, fighter::ground_or_air) != 0) return set_flag(cpu, fp, fc::target_in_reach, false);
  set_fpr(cpu.regs, 1, bh::squared_distance(cpu, fp, t));
  call_from<Self, at::sqrtf__Ff, 0>(cpu);
  const f64 d = cpu.regs.fpr[1].ps0;
  const u32 block = rt::read32(cpu, sda_address(cpu, at::Fighter_804D64FC));
  const u32 ranges = rt::read32(cpu, block + 0x20);
  const f64 range = f32_at(cpu, ranges + 4 * bh::field(cpu, fp, fighter::kind));
  set_flag(cpu, fp, fc::target_in_reach, fcmp_less(cpu.regs, d, range));
}

template <u32 Self, ApproachFrame Layout>
void approach_mode(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const SavedFrame frame = enter_saved_frame(cpu, Layout.size, 26, Layout.size - 24);
  const u32 fp = r.gpr[3];
  r.gpr[31] = fp;
  const u32 sp = r.gpr[1];
  if (bh::stage_situation_taken<Self>(cpu, fp, sp + Layout.record) || bh::special_target_frame<Self, 0>(cpu, fp))
    return leave_saved_frame(cpu, frame);
  if (bh::in_special_state(cpu, fp)) {
    call_from<Self, at::ftCo_800AECF0>(cpu, {fp});
    return leave_saved_frame(cpu, frame);
  }
  set_flag(cpu, fp, fc::behaviour_bit, true);
  bh::write_permissions(cpu, fp, {true, true, false, true, true, true, false});
  bh::choose_target_and_any_item<Self>(cpu, fp);
  update_close_range<Self>(cpu, fp);
  if constexpr (Layout.distance_limit) {
    const u32 t = bh::field(cpu, fp, fc::target_fighter);
    if (t != 0) {
      set_fpr(r, 1, bh::squared_distance(cpu, fp, t));
      call_from<Self, at::sqrtf__Ff, 1>(cpu);
      if (fcmp_greater(r, r.fpr[1].ps0, f32_at(cpu, fp + fc::float_40))) {
        call_from<Self, at::ftCo_800AEA8C>(cpu, {fp});
        return leave_saved_frame(cpu, frame);
      }
    }
  }
  bh::reset_detour(cpu, fp);
  if (bh::open_movement(cpu, fp)) {
    if (bh::field(cpu, fp, fc::pickup_item) != 0)
      call_from<Self, at::ftCo_800A866C>(cpu, {fp});
    else
      bh::close_in_on<Self>(cpu, fp, bh::field(cpu, fp, fc::target_fighter), sp + Layout.root_slot, sp + Layout.spot);
  }
  bh::run_core_step<Self, 1>(cpu, fp);
  leave_saved_frame(cpu, frame);
}

}  // namespace

void ftCo_800AECF0(Cpu& cpu) {
  plain_mode<at::ftCo_800AECF0>(cpu, [&](u32 fp) { return bh::field(cpu, fp, fc::target_fighter); });
}

void ftCo_800AEFB8(Cpu& cpu) {
  plain_mode<at::ftCo_800AEFB8>(cpu, [&](u32 fp) {
    const u32 chosen = call_from<at::ftCo_800AEFB8, at::ftCo_800A53DC>(cpu, {fp});
    return chosen != 0 ? chosen : bh::field(cpu, fp, fc::target_fighter);
  });
}

void ftCo_800AF290(Cpu& cpu) { approach_mode<at::ftCo_800AF290, ApproachFrame{120, 28, 48, 84, true}>(cpu); }

void ftCo_800AF78C(Cpu& cpu) { approach_mode<at::ftCo_800AF78C, ApproachFrame{112, 24, 44, 76, false}>(cpu); }

void ftCo_800B04DC(Cpu& cpu) {
  constexpr u32 self = at::ftCo_800B04DC;
  constexpr u32 kRootSlot = 20, kSpot = 36;
  rt::Regs& r = cpu.regs;
  const SavedFrame frame = enter_saved_frame(cpu, 88, 27, 68);
  const u32 fp = r.gpr[3];
  r.gpr[31] = fp;
  set_flag(cpu, fp, fc::behaviour_bit, true);
  bh::write_permissions(cpu, fp, {false, false, false, false, false, false, true});
  bh::choose_target_and_items<self>(cpu, fp, [&] { return call_from<self, at::ftCo_800A61D8>(cpu, {fp}); });
  bh::reset_detour(cpu, fp);
  if (bh::open_movement(cpu, fp))
    bh::close_in_on<self>(cpu, fp, bh::field(cpu, fp, fc::target_fighter), r.gpr[1] + kRootSlot, r.gpr[1] + kSpot);
  bh::run_core_step<self>(cpu, fp);
  leave_saved_frame(cpu, frame);
}

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_0A01
