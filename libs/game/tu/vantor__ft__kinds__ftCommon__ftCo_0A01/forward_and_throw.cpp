// Two decisions of the CPU player: the walk forward in the facing direction,
// backing off at the island's end or when something touches the fighter,
// and the throw of a held item by the direction of the target.
#include "game/records/fighter.h"
#include "game/records/fighter_cpu.h"
#include "game/shared/float_compare.h"
#include "game/tu/vantor__ft__kinds__ftCommon__ftCo_0A01/numbered_pushes.h"
#include "game/tu/vantor__ft__kinds__ftCommon__ftCo_0A01/ground_steps.h"
#include "game/tu/vantor__ft__kinds__ftCommon__ftCo_0A01/ports.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_0A01 {

namespace {

namespace fc = fighter_cpu;

constexpr f64 kSteep = 1.3089969288557768;  // 75 degrees
constexpr f64 kLevel = 0.26179938577115536;  // 15 degrees
constexpr u32 kOwnScriptsType = 29;

void give_back(Cpu& cpu, u32 fp) {
  rt::write32(cpu, fp + fc::mode, rt::read32(cpu, fp + fc::resume_mode));
}

// The script for the held item's kind: 14 for kinds 0, 3 and 34, else 40.
u32 kind_script(Cpu& cpu, u32 item) {
  const u32 kind = rt::read32(cpu, item + 0x10);
  return kind == 0 || kind == 3 || kind == 34 ? 14 : 40;
}

// The angle of the target seen from the fighter, x taken as |dx|; the
// angle from Self's K-th call of it.
template <u32 Self, u32 K>
f64 angle_to(Cpu& cpu, u32 fp, u32 t) {
  const f64 dy = ppc::fsubs(f32_at(cpu, t + fighter::cur_pos + 4), f32_at(cpu, fp + fighter::cur_pos + 4));
  const f64 dx = single_distance(cpu, t + fighter::cur_pos, fp + fighter::cur_pos);
  call_with_singles<Self, at::lb_8000D008, K>(cpu, {}, {dy, dx});
  return cpu.regs.fpr[1].ps0;
}

}  // namespace

void ftCo_800AD54C(Cpu& cpu) {
  constexpr u32 self = at::ftCo_800AD54C;
  rt::Frame frame = rt::frame_enter(cpu, 48);
  rt::Regs& r = cpu.regs;
  const u32 fp = r.gpr[3];
  const u32 sp = r.gpr[1];
  const u32 step_slot = sp + 24, limit_slot = sp + 20;
  const Pushes<self> push{cpu, fp};
  const auto ramp = [&](u32 site) {
    push.triple(site, 0xC2, rt::read32(cpu, step_slot) & 0xFF, rt::read32(cpu, limit_slot) & 0xFF);
  };
  call_from<self, at::ftCo_800AA320>(cpu, {fp, step_slot, limit_slot});
  if (airborne(cpu, fp)) {
    ramp(0);
    push.pair(0, 0x81, 0x00);
    push.byte(0, 0x7F);
    return;
  }
  if (edge_ahead<self, 0>(cpu, fp)) return push.turn_back(1, 1);
  if (touching(cpu, fp)) {
    if (fcmp_less(r, call_for_float<self, at::TUL_Randf>(cpu), 0.5))
      call_from<self, at::ftCo_800A0384>(cpu, {fp});
    else
      push.turn_back(9, 2);
    return;
  }
  if (call_from<self, at::mpIsland_8005AB54, 1>(cpu, {rt::read32(cpu, fp + fighter::coll_floor_line)}) == 0) return;
  push.pair(17, 0x81, 0x00);
  ramp(1);
  push.byte(3, 0x7F);
}

void ftCo_800AD7FC(Cpu& cpu) {
  constexpr u32 self = at::ftCo_800AD7FC;
  rt::Frame frame = rt::frame_enter(cpu, 72);
  rt::Regs& r = cpu.regs;
  const u32 fp = r.gpr[3];
  const Pushes<self> push{cpu, fp};
  if (rt::read32(cpu, fp + fighter::held_item) == 0) {
    give_back(cpu, fp);
    push.byte(0, 0x7F);
    return;
  }
  const u32 t = rt::read32(cpu, fp + fc::target_fighter);
  const u32 item = rt::read32(cpu, rt::read32(cpu, fp + fighter::held_item) + 0x2C);
  // Each queued script is a call of its own, numbered in the order below.
  u32 site;
  u32 script;
  if (t == 0) {
    script = kind_script(cpu, item);
    site = 0;
  } else if (rt::read32(cpu, fp + fc::cpu_type) == kOwnScriptsType) {
    if (!target_ahead(cpu, fp)) return push.turn_back(0, 1);
    const f64 a = angle_to<self, 0>(cpu, fp, t);
    if (fcmp_greater(r, a, kSteep)) {
      script = 43;
      site = 1;
    } else if (fcmp_less(r, a, -kSteep)) {
      script = 44;
      site = 2;
    } else {
      script = 42;
      site = 3;
    }
  } else {
    const f64 dx = ppc::fsubs(f32_at(cpu, fp + fighter::cur_pos), f32_at(cpu, t + fighter::cur_pos));
    const f64 dy = ppc::fsubs(f32_at(cpu, fp + fighter::cur_pos + 4), f32_at(cpu, t + fighter::cur_pos + 4));
    // The distance is worked out and left unused.
    call_with_singles<self, at::sqrtf__Ff>(cpu, {}, {ppc::fmadds(dx, dx, ppc::fmuls(dy, dy))});
    const f64 a = angle_to<self, 1>(cpu, fp, t);
    if (fcmp_greater(r, a, kSteep)) {
      script = 13;
      site = 4;
    } else if (fcmp_less(r, a, -kSteep)) {
      script = 14;
      site = 5;
    } else if (target_ahead(cpu, fp)) {
      const bool level = fcmp_less(r, a < 0.0 ? -a : a, kLevel);
      script = level ? 15 : kind_script(cpu, item);
      site = level ? 6 : 7;
    } else {
      script = kind_script(cpu, item);
      site = 8;
    }
  }
  call_numbered<self, at::ftCo_800B4880, 9>(cpu, site, {fp, script});
  give_back(cpu, fp);
}

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_0A01
