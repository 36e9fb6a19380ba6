// The situation drivers: the per-situation collision steps and their passes.
#include "game/tu/vantor__mp__mpcoll/situation_driver.h"

namespace korv::game::tu::u_vantor_mp_mpcoll {

// ---- Situation drivers ------------------------------------------------------

// The contact flags of the last step move aside: r3 = old word, r0 = 0.
void hand_over_contacts(Cpu& cpu, u32 c) {
  rt::Regs& r = cpu.regs;
  r.gpr[3] = rt::read32(cpu, c + cd::env_flags);
  r.gpr[0] = 0;
  rt::write32(cpu, c + cd::env_flags_last, r.gpr[3]);
  rt::write32(cpu, c + cd::env_flags, 0);
}

// The working box is tiny when top - bottom and right y - left y are both
// below the guest's size constant (f0, f1, f2, CR0 and r0 as the guest
// leaves them); the answer goes to the global through r13.
void tiny_test(Cpu& cpu, u32 c) {
  const f64 k = f32_at(cpu, sda2_address(cpu, at::mpColl_tiny_size));
  const u32 flag = sda_address(cpu, at::mpColl_IsEcbTiny);
  rt::Regs& r = cpu.regs;
  const auto difference = [&](u32 a, u32 b) {
    set_fpr(r, 1, f32_at(cpu, c + a));
    set_fpr(r, 0, f32_at(cpu, c + b));
    set_fpr(r, 0, ppc::fsubs(r.fpr[1].ps0, r.fpr[0].ps0));
    return fcmp_less(r, r.fpr[0].ps0, r.fpr[2].ps0);
  };
  set_fpr(r, 2, k);
  const bool tiny = difference(cd::ecb + pt::top + pt::y, cd::ecb + pt::bottom + pt::y) &&
                    difference(cd::ecb + pt::right + pt::y, cd::ecb + pt::left + pt::y);
  r.gpr[0] = tiny ? 1 : 0;
  rt::write32(cpu, flag, r.gpr[0]);
}

namespace {

// The second half of a structured driver's step: contacts handed over, the
// tiny test, the floor callback (when given) in the step globals, the
// substeps and the step's end; the substeps' result.
// The contact hand-over and tiny test in host values: no scratch register
// of the guest is written.
void hand_over_and_test(Cpu& cpu, u32 c) {
  const u32 env = rt::read32(cpu, c + cd::env_flags);
  rt::write32(cpu, c + cd::env_flags_last, env);
  rt::write32(cpu, c + cd::env_flags, 0);
  const auto small = [&](u32 a, u32 b) { return ppc::fsubs(f32_at(cpu, c + a), f32_at(cpu, c + b)) < kTinySize; };
  const bool tiny = small(cd::ecb + pt::top + pt::y, cd::ecb + pt::bottom + pt::y) &&
                    small(cd::ecb + pt::right + pt::y, cd::ecb + pt::left + pt::y);
  rt::write32(cpu, at::mpColl_IsEcbTiny, tiny ? 1 : 0);
}

}  // namespace

u32 run_pass(Cpu& cpu, u32 c, u32 resolver, u32 flags, u32 end) {
  hand_over_and_test(cpu, c);
  const u32 result = call_args<kBody, at::mpColl_80043754>(cpu, resolver, c, flags);
  call_args<kBody, at::mpCollEnd>(cpu, c, result, end);
  return result;
}
u32 run_pass(Cpu& cpu, u32 c, u32 resolver, u32 flags, u32 end, u32 callback, u32 argument) {
  hand_over_and_test(cpu, c);
  rt::write32(cpu, at::mpColl_804D64A0, callback);
  rt::write32(cpu, at::mpColl_804D64A4, argument);
  const u32 result = call_args<kBody, at::mpColl_80043754>(cpu, resolver, c, flags);
  call_args<kBody, at::mpCollEnd>(cpu, c, result, end);
  return result;
}

namespace {

constexpr u32 kSurfaces = at::mpColl_80046904;

}  // namespace

void mpColl_800471F8(Cpu& cpu) { source_driver<at::mpColl_800471F8, 6, 0, kSurfaces, 1, false>(cpu); }
void mpColl_8004730C(Cpu& cpu) { plain_driver<kGivenBox, 0, kSurfaces, 1, false>(cpu); }
void mpColl_800473CC(Cpu& cpu) { source_driver<at::mpColl_800473CC, 6, 4, kSurfaces, 1, false>(cpu); }
void mpColl_800474E0(Cpu& cpu) { source_driver<at::mpColl_800474E0, 5, 4, kSurfaces, 1, false>(cpu); }
void mpColl_800475F4(Cpu& cpu) { plain_driver<kGivenBox, 4, kSurfaces, 1, false>(cpu); }
void mpColl_800476B4(Cpu& cpu) { source_driver<at::mpColl_800476B4, 6, 3, kSurfaces, 1, true>(cpu); }
void mpColl_800477E0(Cpu& cpu) { source_driver<at::mpColl_800477E0, 6, 1, kSurfaces, 1, false>(cpu); }
void mpColl_800478F4(Cpu& cpu) { source_driver<at::mpColl_800478F4, 5, 1, kSurfaces, 1, false>(cpu); }
void mpColl_80047A08(Cpu& cpu) { plain_driver<kGivenBox, 1, kSurfaces, 1, false>(cpu); }
void mpColl_80047AC8(Cpu& cpu) { source_driver<at::mpColl_80047AC8, 6, 2, kSurfaces, 1, true>(cpu); }
void mpColl_80047BF4(Cpu& cpu) { source_driver<at::mpColl_80047BF4, 10, 2, kSurfaces, 1, true>(cpu); }
void mpColl_80047D20(Cpu& cpu) { plain_driver<kSource, 2, kSurfaces, 1, true>(cpu); }
void mpColl_80047E14(Cpu& cpu) { source_driver<at::mpColl_80047E14, 6, 6, kSurfaces, 1, true>(cpu); }
void mpColl_80047F40(Cpu& cpu) { source_driver<at::mpColl_80047F40, 10, 6, kSurfaces, 1, true>(cpu); }
void mpColl_8004806C(Cpu& cpu) { plain_driver<kSource, 6, kSurfaces, 1, true>(cpu); }
void mpColl_80048160(Cpu& cpu) { source_driver<at::mpColl_80048160, 10, 0, kSurfaces, 1, false>(cpu); }
void mpColl_80048274(Cpu& cpu) { source_driver<at::mpColl_80048274, 10, 1, kSurfaces, 1, false>(cpu); }
void mpColl_80048388(Cpu& cpu) { plain_driver<kSource, 1, kSurfaces, 1, false>(cpu); }
void mpColl_80048464(Cpu& cpu) { source_driver<at::mpColl_80048464, 10, 4, kSurfaces, 1, false>(cpu); }
void mpColl_80048578(Cpu& cpu) { plain_driver<kSource, 4, kSurfaces, 1, false>(cpu); }
void mpColl_80048654(Cpu& cpu) { source_driver<at::mpColl_80048654, 5, 0, kSurfaces, 1, false>(cpu); }
void mpColl_80048768(Cpu& cpu) { plain_driver<kSource, 0, kSurfaces, 1, false>(cpu); }

// The driver of objects that meet the stage with their position alone: no
// ECB rebuild, the point-path resolver.
void mpColl_80048844(Cpu& cpu) {
  const u32 c = cpu.regs.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, 24);
  call_args<kBody, at::mpCollPrev>(cpu, c);
  cpu.regs.gpr[3] = run_pass(cpu, c, at::mpColl_80046F78, 0, 1);
}

}  // namespace korv::game::tu::u_vantor_mp_mpcoll
