// The blast-zone margin tests and the island end test of the CPU player.
#include "game/tu/vantor__ft__kinds__ftCommon__ftCo_0A01/blast_margin_tests.h"

#include "game/guest_data.h"
#include "game/records/fighter.h"
#include "game/records/fighter_cpu.h"
#include "game/shared/guest_calls.h"
#include "game/tu/vantor__ft__kinds__ftCommon__ftCo_0A01/addresses.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_0A01 {

namespace {

// Offsets counted from the start of the CPU block, for the form that gets a pointer to that block
// instead of the fighter record.
constexpr u32 kCpuBlockMarginX = fighter_cpu::blast_margin_x - fighter_cpu::block;
constexpr u32 kCpuBlockMarginY = fighter_cpu::blast_margin_y - fighter_cpu::block;

// The margins and the point as a form reads them; each getter from the
// caller's `site`-th call of it.
template <typename X, typename Y>
u32 outside_margins(Cpu& cpu, u32 left_margin, u32 right_margin, u32 y_margin, X x, Y y, u32 site) {
  // The getter's type carries its guest address, and its result is taken from f1 straight after
  // the call. One `site` number serves all four getters.
  const auto zone = [&](auto getter) {
    call_at_site(cpu, getter.value, site);
    return cpu.regs.fpr[1].ps0;
  };
  return beyond_blast_margins(cpu, left_margin, right_margin, y_margin, x, y, zone) ? 1 : 0;
}

}  // namespace

u32 cpu_outside_blast_margin(Cpu& cpu, u32 fighter_record, f64 x, f64 y, u32 site) {
  const u32 mx = fighter_record + fighter_cpu::blast_margin_x;
  return outside_margins(
      cpu, mx, mx, fighter_record + fighter_cpu::blast_margin_y, [&] { return x; }, [&] { return y; }, site);
}

// The point stays in guest memory: x at `vector` and y at +4 are loaded anew for each comparison,
// after that side's getter has returned.
u32 cpu_outside_blast_margin_vec(Cpu& cpu, u32 fighter_record, u32 vector, u32 site) {
  const u32 mx = fighter_record + fighter_cpu::blast_margin_x;
  return outside_margins(
      cpu, mx, mx, fighter_record + fighter_cpu::blast_margin_y, [&] { return f32_at(cpu, vector); },
      [&] { return f32_at(cpu, vector + 4); }, site);
}

// The left margin is read through the fighter record, the right and vertical ones through
// `cpu_block`. Both X margins are the same field only if `cpu_block` is `fighter_record +
// fighter_cpu::block`.
u32 cpu_outside_blast_margin_cpu_block(Cpu& cpu, u32 fighter_record, u32 cpu_block, f64 x, f64 y, u32 site) {
  return outside_margins(
      cpu, fighter_record + fighter_cpu::blast_margin_x, cpu_block + kCpuBlockMarginX, cpu_block + kCpuBlockMarginY,
      [&] { return x; }, [&] { return y; }, site);
}

// Answers 1 when a grounded fighter is less than 5 units, horizontally, from the end of its island
// on the side it faces. Facing right at x = 56 with the end at 60, the distance 4 gives 1; at x =
// 55 it is exactly 5 and gives 0.
u32 cpu_eval_ground_island(Cpu& cpu, u32 fighter_record, u32 site) {
  constexpr u32 kAirborne = 1;
  constexpr u32 kIslandLeftX = 0x08;
  constexpr u32 kIslandRightX = 0x14;
  constexpr f64 kNearEnd = 5.0;
  if (word(cpu, fighter_record + fighter::ground_or_air) == kAirborne) return 0;
  const u32 island =
      call_at_site(cpu, at::mpIsland_8005AB54, site, {word(cpu, fighter_record + fighter::coll_floor_line)});
  // Without an island there is no end to read, so this must come before the load through `end`.
  if (island == 0) return 0;
  // A facing of exactly 0 counts as left.
  const u32 end = island + (f32_at(cpu, fighter_record + fighter::facing_dir) > 0.0 ? kIslandRightX : kIslandLeftX);
  const auto to_end = [&] { return ppc::fsubs(f32_at(cpu, end), f32_at(cpu, fighter_record + fighter::cur_pos)); };
  const f64 d = to_end();
  // The absolute distance, so a fighter slightly past the end also counts as near.
  const f64 e = d < 0.0 ? ppc::fneg(to_end()) : to_end();
  return kNearEnd > e ? 1 : 0;
}

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_0A01
