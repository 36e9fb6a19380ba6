// The choosers the scroll objects hand over by address: the next target
// speed and hold time, and the next course segment, at random for map
// object 9 and from the stage's script for map object 10.
#include "game/shared/stage_unit_steps.h"
#include "game/tu/vantor__gr__grkrossik/krossik_steps.h"
#include "game/tu/vantor__gr__grkrossik/ports.h"

namespace korv::game::tu::u_vantor_gr_grkrossik {

namespace {

constexpr u32 kTargets = 12;
constexpr u32 kCandidates = 0x14;
constexpr u32 kFirstTargetsStage = 212;  // a stage id on which targets 0 to 3 are never chosen
constexpr u32 kFirstTargets = 4;

// Cool-downs above 0 count down by one.
void age(Cpu& cpu, u32 cooldowns, u32 n) {
  for (u32 k = 0; k < n; ++k) {
    const i32 c = s16_at(cpu, cooldowns + 2 * k);
    if (c > 0) rt::write16(cpu, cooldowns + 2 * k, u16(c - 1));
  }
}

// Entry n may come next: its cool-down is over and neither segment in play
// has its id.
bool segment_free(Cpu& cpu, u32 gp, u32 n) {
  if (rt::read16(cpu, gp + scroll::segment_cooldowns + 2 * n) != 0) return false;
  if (u32(s16_at(cpu, gp + scroll::segment_ids)) == segment_id_of(cpu, i32(n))) return false;
  return u32(s16_at(cpu, gp + scroll::segment_ids + 2)) != segment_id_of(cpu, i32(n));
}

bool any_segment_free(Cpu& cpu, u32 gp) {
  for (u32 n = 0; n < field::kEntries; ++n)
    if (segment_free(cpu, gp, n)) return true;
  return false;
}

}  // namespace

void fn_801F8E58(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const u32 hold_out = r.gpr[4];
  u32 c = 0;
  {
    rt::Frame frame = rt::frame_enter(cpu, 96);
    const u32 gp = gobj_user_data(cpu, r.gpr[3]);
    const u32 candidates = r.gpr[1] + kCandidates;
    const u32 cooldowns = gp + scroll::speed_cooldowns;
    u32 j = 0;
    for (u32 k = 0; k < kTargets; ++k) {
      if (rt::read16(cpu, cooldowns + 2 * k) != 0) continue;
      if (call_from<kBody, at::Stage_80225194>(cpu) != kFirstTargetsStage || k >= kFirstTargets) {
        rt::write32(cpu, candidates + 4 * j, k);
        ++j;
      }
    }
    if (j > 0) {
      c = rt::read32(cpu, candidates + 4 * call_from<kBody, at::TUL_Randi, 0>(cpu, {j}));
    } else {
      call_from<kBody, at::__assert>(cpu, {at::lbl_803E46F8, 2077, at::lbl_804D4730});
      c = rt::read32(cpu, candidates);
    }
    age(cpu, cooldowns, kTargets);
    rt::write16(cpu, cooldowns + 2 * c, u16(param_s16(cpu, param::speed_cooldown)));
    const u32 a = u32(param_s16(cpu, param::hold_bound_a));
    const u32 b = u32(param_s16(cpu, param::hold_bound_b));
    rt::write32(cpu, hold_out, random_between_two_sites<kBody, 2, 1>(cpu, a, b));
  }
  r.gpr[3] = c;
}

// With no entry left to choose (data the game never has), the course ends:
// r3 = -1 instead of drawing for ever.
void fn_801F9038(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  u32 result = 0xFFFFFFFF;
  {
    rt::Frame frame = rt::frame_enter(cpu, 32);
    const u32 gp = gobj_user_data(cpu, r.gpr[3]);
    for (;;) {
      const u32 n = call_from<kBody, at::TUL_Randi>(cpu, {field::kEntries});
      if (segment_free(cpu, gp, n)) {
        age(cpu, gp + scroll::segment_cooldowns, field::kEntries);
        rt::write16(cpu, gp + scroll::segment_cooldowns + 2 * n, u16(param_s16(cpu, param::segment_cooldown)));
        result = segment_id_of(cpu, i32(n));
        break;
      }
      if (!any_segment_free(cpu, gp)) break;
    }
  }
  r.gpr[3] = result;
}

// The script restarts at step 0 when either list holds -1; a script whose
// step 0 holds -1 delivers that step rather than looping for ever.
void fn_801F9150(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const u32 gp = gobj_user_data(cpu, r.gpr[3]), hold_out = r.gpr[4];
  i32 t = 0;
  for (bool restarted = false;; restarted = true) {
    const i32 step = s16_at(cpu, gp + scroll::speed_step);
    t = s16_at(cpu, rt::read32(cpu, params(cpu) + param::speed_script_targets) + 2 * u32(step));
    const i32 h = s16_at(cpu, rt::read32(cpu, params(cpu) + param::speed_script_holds) +
                                  2 * u32(s16_at(cpu, gp + scroll::speed_step)));
    rt::write32(cpu, hold_out, u32(h));
    if ((t != -1 && rt::read32(cpu, hold_out) != 0xFFFFFFFF) || restarted) break;
    rt::write16(cpu, gp + scroll::speed_step, 0);
  }
  rt::write16(cpu, gp + scroll::speed_step, u16(s16_at(cpu, gp + scroll::speed_step) + 1));
  r.gpr[3] = u32(t);
}

void fn_801F91A8(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const u32 gp = gobj_user_data(cpu, r.gpr[3]);
  const i32 w = sequence_entry(cpu, u32(s16_at(cpu, gp + scroll::sequence_next)));
  if (w == -1) {
    r.gpr[3] = 0xFFFFFFFF;
    return;
  }
  const u32 v = segment_id_of(cpu, w);
  rt::write16(cpu, gp + scroll::sequence_next, u16(s16_at(cpu, gp + scroll::sequence_next) + 1));
  r.gpr[3] = v;
}

}  // namespace korv::game::tu::u_vantor_gr_grkrossik
