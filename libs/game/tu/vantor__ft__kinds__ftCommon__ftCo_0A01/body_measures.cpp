// The measures of a fighter's body that the CPU player keeps, so that it can
// take distances from body edge to body edge, and the approach distance by
// fighter kind that it varies now and then.
#include "game/records/fighter.h"
#include "game/records/fighter_cpu.h"
#include "game/records/hurt_capsule.h"
#include "game/shared/float_compare.h"
#include "game/shared/straight_port_calls.h"
#include "game/tu/vantor__ft__kinds__ftCommon__ftCo_0A01/addresses.h"
#include "game/tu/vantor__ft__kinds__ftCommon__ftCo_0A01/ports.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_0A01 {

namespace {

namespace f = fighter;
namespace cpu_f = fighter_cpu;

}  // namespace

// Every 600 frames a new approach distance: the kind's factor times 1 - r^3.
void ftCo_800A0CB0(Cpu& cpu) {
  constexpr u32 self = at::ftCo_800A0CB0;
  const u32 fp = cpu.regs.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, 24);
  if (i32(rt::read32(cpu, fp + cpu_f::frame_count)) % 600 != 0) return;
  const f64 r = call_for_float<self, at::TUL_Randf>(cpu);
  const f64 u = ppc::fsubs(1.0, ppc::fmuls(r, ppc::fmuls(r, r)));
  const u32 kind = rt::read32(cpu, fp + f::kind);
  f64 reach;
  if (kind == 3 || kind == 5) {
    reach = ppc::frsp(ppc::fmul(u, 9.0));
  } else if (kind == 31) {
    reach = ppc::frsp(ppc::fmul(u, 18.0));
  } else if (kind == 11) {
    reach = u;
  } else {
    reach = ppc::frsp(ppc::fmul(u, 4.0));
  }
  store_f32(cpu, fp + cpu_f::kind_reach, reach);
}

// The box around the hurt capsules, relative to the position: it always holds
// the origin, so both extents are at least zero.
void ftCo_800A0DA4(Cpu& cpu) {
  constexpr u32 self = at::ftCo_800A0DA4;
  rt::Regs& r = cpu.regs;
  const u32 fp = r.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, 64);
  f64 lo = 0.0, hi = 0.0, top = 0.0;
  for (u32 i = 0; i < rt::read8(cpu, fp + f::hurtbox_count); ++i) {
    const u32 capsule = fp + f::hurtboxes + hurt_capsule::kSize * i;
    call_from<self, at::lbColl_800083C4>(cpu, {capsule});
    const f64 radius = ppc::fmuls(f32_at(cpu, capsule + hurt_capsule::radius), f32_at(cpu, fp + f::scale));
    for (const u32 end : {hurt_capsule::world_a, hurt_capsule::world_b}) {
      const f64 dx = ppc::fsubs(f32_at(cpu, capsule + end), f32_at(cpu, fp + f::cur_pos));
      const f64 dy = ppc::fsubs(f32_at(cpu, capsule + end + 4), f32_at(cpu, fp + f::cur_pos + 4));
      const f64 left = ppc::fsubs(dx, radius);
      if (fcmp_greater(r, lo, left)) lo = left;
      const f64 right = ppc::fadds(dx, radius);
      if (fcmp_greater(r, right, hi)) hi = right;
      const f64 up = ppc::fadds(dy, radius);
      if (fcmp_greater(r, up, top)) top = up;
    }
  }
  const bool faces_right = fcmp_greater(r, f32_at(cpu, fp + f::facing_dir), 0.0);
  store_f32(cpu, fp + cpu_f::body_front_extent, faces_right ? hi : ppc::fneg(lo));
  store_f32(cpu, fp + cpu_f::body_back_extent, faces_right ? ppc::fneg(lo) : hi);
  const f64 sum = ppc::fadds(f32_at(cpu, fp + cpu_f::body_front_extent), f32_at(cpu, fp + cpu_f::body_back_extent));
  store_f32(cpu, fp + cpu_f::body_half_width, ppc::frsp(ppc::fmul(0.5, sum)));
  store_f32(cpu, fp + cpu_f::body_height, top);
}

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_0A01
