// The two frames a behaviour mode hands its whole frame to: the
// stage-situation frame, which lets the stage's own handling or a spot
// towards the stage's centre place the goal, and the floor-hold frame,
// which places it on the floor under the fighter.
#include "game/tu/vantor__ft__kinds__ftCommon__ftCo_0A01/behaviour_steps.h"
#include "game/tu/vantor__ft__kinds__ftCommon__ftCo_0A01/ports.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_0A01 {

namespace {

namespace fc = fighter_cpu;
namespace bh = behaviour;

}  // namespace

void ftCo_800AE7AC(Cpu& cpu) {
  constexpr u32 self = at::ftCo_800AE7AC;
  constexpr u32 kFrame = 0x68, kSpot = 0x24, kDirection = 0x30;
  rt::Regs& r = cpu.regs;
  const u32 entry_lr = r.lr;
  enter_frame(cpu, kFrame);
  save_fpr(cpu, 31, 0x60);
  save_fpr(cpu, 30, 0x58);
  save_gpr(cpu, 31, 0x54);
  save_gpr(cpu, 30, 0x50);
  save_gpr(cpu, 29, 0x4C);
  save_gpr(cpu, 28, 0x48);
  const u32 fp = r.gpr[3], record = r.gpr[4];
  const i32 code = i32(r.gpr[5]);
  r.gpr[31] = u32(code);
  r.gpr[30] = record;
  r.gpr[29] = fp;
  const bool wide = code > 1;
  set_flag(cpu, fp, fc::behaviour_bit, true);
  for (const u8 mask : {u8(0x10), u8(0x04), u8(0x01), u8(0x40)}) set_flag(cpu, fp, FlagBit{fc::flags_f9, mask}, false);
  for (const u8 mask : {u8(0x20), u8(0x08), u8(0x02)}) set_flag(cpu, fp, FlagBit{fc::flags_f9, mask}, !wide);
  bh::choose_target_and_any_item<self>(cpu, fp);
  bh::reset_detour(cpu, fp);
  if (bh::open_movement(cpu, fp)) {
    if (code >= 0) {
      call_from<self, at::ftCo_800A8210>(cpu, {fp, record});
    } else if (bh::sfield(cpu, fp, fighter::ground_or_air) != 1) {
      // Towards the middle of the blast zones, along the way the stage allows.
      const f64 left = bh::call_for_f1<self, at::Stage_GetBlastZoneLeftOffset>(cpu);
      const f64 right = bh::call_for_f1<self, at::Stage_GetBlastZoneRightOffset>(cpu);
      const f64 mx = ppc::fmuls(sda2_f32(cpu, bh::k::centre_factor), ppc::fadds(right, left));
      const f64 bottom = bh::call_for_f1<self, at::Stage_GetBlastZoneBottomOffset>(cpu);
      const f64 top = bh::call_for_f1<self, at::Stage_GetBlastZoneTopOffset>(cpu);
      const f64 px = f32_at(cpu, fp + fighter::cur_pos);
      const f64 sy = ppc::fadds(top, bottom);
      const f64 my = ppc::fmuls(sda2_f32(cpu, bh::k::centre_factor), sy);
      const f64 dx = ppc::fsubs(mx, px);
      const f64 z = bh::zero_of(cpu);
      const u32 sp = r.gpr[1];
      store_f32(cpu, sp + kDirection, dx);
      const f64 py = f32_at(cpu, fp + fighter::cur_pos + 4);
      store_f32(cpu, sp + kDirection + 4, ppc::fsubs(my, py));
      store_f32(cpu, sp + kDirection + 8, z);
      if (call_from<self, at::ftCo_800A6FC4>(cpu, {fp, sp + kSpot, sp + kDirection}) != 0)
        bh::goal_at_spot<self>(cpu, fp, sp + kSpot);
      else
        call_from<self, at::ftCo_800A75DC>(cpu, {fp, bh::field(cpu, fp, fc::target_fighter)});
    }
  }
  bh::run_core_step<self>(cpu, fp);
  restore_fpr(cpu, 31, 0x60);
  restore_fpr(cpu, 30, 0x58);
  restore_gpr(cpu, 31, 0x54);
  restore_gpr(cpu, 30, 0x50);
  restore_gpr(cpu, 29, 0x4C);
  restore_gpr(cpu, 28, 0x48);
  leave_frame(cpu, kFrame);
  leave_block_port(cpu, entry_lr);
}

void ftCo_800AEA8C(Cpu& cpu) {
  constexpr u32 self = at::ftCo_800AEA8C;
  constexpr ProbeSlots kProbe{0x28, 0x40, 0x44, 0x34};
  rt::Regs& r = cpu.regs;
  const SavedFrame frame = enter_frame_saving_each(cpu, 0x68, 28);
  const u32 fp = r.gpr[3];
  r.gpr[30] = fp;
  r.gpr[31] = fp + fc::block;
  set_flag(cpu, fp, fc::behaviour_bit, false);
  bh::write_permissions(cpu, fp, {true, true, false, true, true, true, false});
  bh::choose_target_and_any_item<self>(cpu, fp);
  bh::reset_detour(cpu, fp);
  if (bh::open_movement(cpu, fp)) {
    const f64 x = f32_at(cpu, fp + fighter::cur_pos);
    const f64 y = f32_at(cpu, fp + fighter::cur_pos + 4);
    const f64 depth = sda2_f32(cpu, bh::k::probe_depth);
    const f64 rise = sda2_f32(cpu, bh::k::probe_rise);
    if (bh::probe_floor<self>(cpu, kProbe, x, ppc::fadds(rise, y), ppc::fsubs(y, depth)))
      bh::goal_at_spot<self>(cpu, fp, r.gpr[1] + kProbe.hit);
  }
  bh::run_core_step<self>(cpu, fp);
  leave_saved_frame(cpu, frame);
}

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_0A01
