// The slot panels: shown while the slot's controller is there (or while it is
// not), placed at the slot's x, one looping with its own counter and the
// plate dropping along the drop-height table once its slot leaves.
#include "game/tu/vantor__gm__gmtou_2/ports.h"
#include "game/tu/vantor__gm__gmtou_2/scene_data.h"

namespace korv::game::tu::u_vantor_gm_gmtou_2 {

namespace {

constexpr u16 kSlotLoopLast = 600;
constexpr u8 kLastDropStep = 40;
constexpr u8 kCpuSlot = 1;
constexpr f64 kPlateShift = 0.30000001192092896;
constexpr f64 kPlateY = 10.100000381469727;
constexpr f64 kFrontZ = 0.009999999776482582;

// The slot's x through the single at r1 + 8, as the code keeps it.
f64 slot_x_through_frame(Cpu& cpu, u32 t, u32 i) {
  const u32 slot = cpu.regs.gpr[1] + 8;
  store_f32(cpu, slot, tou_slot_x(players_now(cpu, t), i));
  return f32_at(cpu, slot);
}

}  // namespace

void fn_8019C744(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 48);
  const auto [t, i, j] = slot_element(cpu);
  place(cpu, j, ppc::fadds(kPlateShift, tou_slot_x(players_now(cpu, t), i)), kPlateY, kKeep, 0);
  if (slot_phase(cpu, i) == phase::leaving) {
    const u32 step = statics::drop_step(i);
    if (rt::read8(cpu, step) < kLastDropStep) rt::write8(cpu, step, u8(rt::read8(cpu, step) + 1));
    jobj_set_translate_y(cpu, j, f32_at(cpu, at::lbl_803DA300 + 4 * rt::read8(cpu, step)));
  } else {
    rt::write8(cpu, statics::drop_step(i), 0);
  }
  if (!present(cpu, i) && rt::read8(cpu, player_at(t, i) + player::slot_type) != kCpuSlot) {
    steps::show(cpu, j);
    place(cpu, j, ppc::fadds(kPlateShift, tou_slot_x(players_now(cpu, t), i)), kPlateY, kKeep, 1);
  }
}

void fn_8019CA38(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const auto [t, i, j] = slot_element(cpu);
  if (!present(cpu, i)) {
    steps::hide(cpu, j, 0);
    return;
  }
  steps::show(cpu, j);
  place(cpu, j, slot_x_through_frame(cpu, t, i), kKeep, kKeep);
  if (slot_phase(cpu, i) == phase::confirmed) steps::hide(cpu, j, 1);
  const u32 counter = statics::slot_loop(i);
  const u16 c = rt::read16(cpu, counter);
  rt::write16(cpu, counter, c >= kSlotLoopLast ? 0 : u16(c + 1));
  steps::play(cpu, j, f64(rt::read16(cpu, counter)));
}

void fn_8019CC74(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const auto [t, i, j] = slot_element(cpu);
  if (present(cpu, i)) {
    steps::hide(cpu, j);
    return;
  }
  steps::show(cpu, j);
  place(cpu, j, slot_x_through_frame(cpu, t, i), kKeep, kFrontZ);
}

void fn_8019D074(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const auto [t, i, j] = slot_element(cpu);
  if (!present(cpu, i)) {
    steps::hide(cpu, j);
    return;
  }
  steps::show(cpu, j);
  place(cpu, j, slot_x_through_frame(cpu, t, i), kKeep, kKeep);
}

}  // namespace korv::game::tu::u_vantor_gm_gmtou_2
