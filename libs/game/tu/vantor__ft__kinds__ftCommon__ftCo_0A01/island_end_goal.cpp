// The CPU player's goal at an island end: the two end searches in the order
// the facing gives, first for the first suitable end, then for the nearest,
// once until the behaviour modes clear the bit again.
#include "game/records/fighter.h"
#include "game/records/fighter_cpu.h"
#include "game/shared/float_compare.h"
#include "game/tu/vantor__ft__kinds__ftCommon__ftCo_0A01/ports.h"
#include "game/shared/guest_calls.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_0A01 {

void ftCo_800A8DE4(Cpu& cpu) {
  constexpr u32 self = at::ftCo_800A8DE4;
  rt::Frame frame = rt::frame_enter(cpu, 56);
  const u32 fp = cpu.regs.gpr[3];
  namespace fc = fighter_cpu;
  if (flag(cpu, fp, fc::edge_search_done)) return;
  set_flag(cpu, fp, fc::edge_search_done, true);
  store_f32(cpu, fp + fc::target_distance, 10000.0);
  constexpr u32 kFirst = 1, kNearest = 0;
  if (fcmp_greater(cpu.regs, f32_at(cpu, fp + fighter::facing_dir), 0.0)) {
    if (call_from<self, at::ftCo_800A4038, 0>(cpu, {fp, kFirst}) != 0) return;
    if (call_from<self, at::ftCo_800A3908, 0>(cpu, {fp, kFirst}) != 0) return;
    call_from<self, at::ftCo_800A4038, 1>(cpu, {fp, kNearest});
  } else {
    if (call_from<self, at::ftCo_800A3908, 1>(cpu, {fp, kFirst}) != 0) return;
    if (call_from<self, at::ftCo_800A4038, 2>(cpu, {fp, kFirst}) != 0) return;
    call_from<self, at::ftCo_800A3908, 2>(cpu, {fp, kNearest});
  }
}

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_0A01
