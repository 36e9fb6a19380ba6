// Questions about the CPU player's current targets: whether the target point
// or fighter lies ahead, whether the target fighter is within reach, whether
// the item to pick up can be picked up now, and the level-paced gate.
#include "game/records/fighter.h"
#include "game/records/fighter_cpu.h"
#include "game/records/item.h"
#include "game/shared/float_compare.h"
#include "game/shared/straight_port_calls.h"
#include "game/tu/vantor__ft__kinds__ftCommon__ftCo_0A01/cpu_calls.h"
#include "game/tu/vantor__ft__kinds__ftCommon__ftCo_0A01/addresses.h"
#include "game/tu/vantor__ft__kinds__ftCommon__ftCo_0A01/ports.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_0A01 {

namespace {

namespace f = fighter;
namespace cpu_f = fighter_cpu;

constexpr u32 kAirborne = 1;
constexpr u32 item_floor_line = 0x4C4;  // Item: s32, the floor line under the item
constexpr u32 kReachTable = 0x20;  // of the block at Fighter_804D64FC: f32 per fighter kind

}  // namespace

void ftCo_800A20A0(Cpu& cpu) {
  constexpr u32 self = at::ftCo_800A20A0;
  rt::Regs& r = cpu.regs;
  const u32 fp = r.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 target = rt::read32(cpu, fp + cpu_f::target_fighter);
  bool in_reach = false;
  if (target != 0 && rt::read32(cpu, fp + f::ground_or_air) == 0) {
    const f64 dx = ppc::fsubs(f32_at(cpu, fp + f::cur_pos), f32_at(cpu, target + f::cur_pos));
    const f64 dy = ppc::fsubs(f32_at(cpu, fp + f::cur_pos + 4), f32_at(cpu, target + f::cur_pos + 4));
    set_fpr(r, 1, ppc::fmadds(dx, dx, ppc::fmuls(dy, dy)));
    const f64 distance = call_for_float<self, at::sqrtf__Ff>(cpu);
    const u32 table = rt::read32(cpu, rt::read32(cpu, at::Fighter_804D64FC) + kReachTable);
    const f64 reach = f32_at(cpu, table + 4 * rt::read32(cpu, fp + f::kind));
    in_reach = fcmp_less(r, distance, ppc::fmuls(2.0, reach));
  }
  set_flag(cpu, fp, cpu_f::target_in_reach, in_reach);
}

void ftCo_800A2BD4(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const u32 fp = r.gpr[3];
  const f64 ahead = ppc::fmuls(f32_at(cpu, fp + f::facing_dir),
                               ppc::fsubs(f32_at(cpu, fp + cpu_f::target_x), f32_at(cpu, fp + f::cur_pos)));
  r.gpr[3] = fcmp_greater_or_equal(r, ahead, 0.0) ? 1 : 0;
}

// A target fighter within 1.0 of the fighter's x counts as ahead.
void ftCo_800A2C08(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const u32 fp = r.gpr[3];
  const u32 target = rt::read32(cpu, fp + cpu_f::target_fighter);
  if (target == 0) {
    r.gpr[3] = 1;
    return;
  }
  const f64 dx = ppc::fsubs(f32_at(cpu, target + f::cur_pos), f32_at(cpu, fp + f::cur_pos));
  if (fcmp_less(r, ppc::fabs(dx), 1.0)) {
    r.gpr[3] = 1;
    return;
  }
  r.gpr[3] = fcmp_greater_or_equal(r, ppc::fmuls(dx, f32_at(cpu, fp + f::facing_dir)), 0.0) ? 1 : 0;
}

// An item that stopped being grabbable is dropped as the one to pick up.
void ftCo_800A3710(Cpu& cpu) {
  constexpr u32 self = at::ftCo_800A3710;
  rt::Regs& r = cpu.regs;
  const u32 fp = r.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 item = rt::read32(cpu, fp + cpu_f::pickup_item);
  if (item == 0 || !flag(cpu, fp, cpu_f::item_pickup_enabled)) {
    r.gpr[3] = 0;
    return;
  }
  const u32 gobj = rt::read32(cpu, item + item::gobj);
  if (call_from<self, at::Item_IsGrabbable>(cpu, {gobj}) == 0) {
    rt::write32(cpu, fp + cpu_f::pickup_item, 0);
    r.gpr[3] = 0;
    return;
  }
  if (rt::read32(cpu, fp + f::ground_or_air) == kAirborne || rt::read32(cpu, fp + f::held_item) != 0 ||
      rt::read32(cpu, fp + f::ground_or_air) == kAirborne || rt::read32(cpu, item + item::coll_mode) == kAirborne) {
    r.gpr[3] = 0;
    return;
  }
  const u32 island = call_mpIsland_8005AB54(cpu, rt::read32(cpu, fp + f::coll_floor_line), 0);
  if (island == 0 || call_mpIsland_8005AB54(cpu, rt::read32(cpu, item + item_floor_line), 1) != island) {
    r.gpr[3] = 0;
    return;
  }
  r.gpr[3] = call_from<self, at::ftpickupitem_80094150>(cpu, {rt::read32(cpu, fp + f::gobj), gobj}) != 0 ? 1 : 0;
}

// Of every 120 frames a level lets the CPU player act in the last ones: the
// higher the level, the more of them.
void ftCo_800A5ACC(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const u32 fp = r.gpr[3];
  if (!flag(cpu, fp, cpu_f::paced_actions)) {
    r.gpr[3] = 0;
    return;
  }
  const i32 phase = i32(rt::read32(cpu, fp + cpu_f::frame_count)) % 120;
  bool may_act;
  switch (i32(rt::read32(cpu, fp + cpu_f::level))) {
    case 2: may_act = phase > 100; break;
    case 3: may_act = phase > 80; break;
    case 4: may_act = phase > 60; break;
    case 5: may_act = phase > 40; break;
    case 6: may_act = phase > 30; break;
    case 7: may_act = phase > 20; break;
    case 8: may_act = phase > 10; break;
    case 9: may_act = true; break;
    default: may_act = false; break;
  }
  r.gpr[3] = may_act ? 1 : 0;
}

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_0A01
