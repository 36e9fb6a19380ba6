// The island end nearest to a fighter among those that face it across open
// space (right ends to its left, left ends to its right), a point 5 units
// inside it written for the caller.
#include "game/tu/vantor__ft__kinds__ftCommon__ftCo_0A01/planner_steps.h"
#include "game/tu/vantor__ft__kinds__ftCommon__ftCo_0A01/ports.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_0A01 {

namespace {

namespace ft = fighter;
constexpr u32 kSelf = at::ftCo_800A4768;
constexpr u32 kFrame = 0x60;
constexpr u32 kEnd = 0x0C;  // the end examined, x y z
constexpr f64 kInset = 5.0;

// best is the squared distance to the nearest end so far, -1 for none; the
// distance is to the end itself, not to the inset point written.
void nearest_end_beside(Cpu& cpu, u32 fp, u32 out) {
  rt::Frame frame = rt::frame_enter(cpu, kFrame);
  const u32 end = cpu.regs.gpr[1] + kEnd;
  const auto ex = [&] { return f32_at(cpu, end); };
  const auto ey = [&] { return f32_at(cpu, end + 4); };
  const auto accept_if_nearer = [&](f64& best, f64 dx, f64 x, f64 y) {
    const f64 dy = ppc::fsubs(f32_at(cpu, fp + ft::cur_pos + 4), ey());
    const f64 d = fused_square_distance(dx, dy);
    if (!(best < 0.0) && !(best > d)) return;
    store_f32(cpu, out, x);
    store_f32(cpu, out + 4, y);
    store_f32(cpu, out + 8, f32_at(cpu, end + 8));
    best = d;
  };
  f64 best = -1.0;
  for (u32 island = first_island(cpu); island != 0; island = next_island(cpu, island)) {
    copy_end(cpu, end, island + coll_island::rightPos);
    const f64 ry = ey();
    if (!near_blast_zone<kSelf, 0>(cpu, fp, ex(), ey())) {
      const f64 dx = ppc::fsubs(f32_at(cpu, fp + ft::cur_pos), ex());
      if (dx > 0.0) accept_if_nearer(best, dx, ppc::frsp(ppc::fsub(ex(), kInset)), ry);
    }
    // The same test again on the right end still in the buffer; the left
    // end itself is never tested.
    if (near_blast_zone<kSelf, 1>(cpu, fp, ex(), ey())) continue;
    copy_end(cpu, end, island + coll_island::leftPos);
    const f64 dx = ppc::fsubs(f32_at(cpu, fp + ft::cur_pos), ex());
    if (dx < 0.0) accept_if_nearer(best, dx, ppc::frsp(ppc::fadd(kInset, ex())), ey());
  }
}

}  // namespace

void ftCo_800A4768(Cpu& cpu) {
  nearest_end_beside(cpu, cpu.regs.gpr[3], cpu.regs.gpr[4]);
  cpu.regs.gpr[3] = 0;
}

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_0A01
