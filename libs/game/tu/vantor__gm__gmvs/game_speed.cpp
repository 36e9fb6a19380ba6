// The length of one game frame in timer ticks at a speed factor.
#include "game/tu/vantor__gm__gmvs/fields.h"
#include "game/tu/vantor__gm__gmvs/ports.h"

namespace korv::game::tu::u_vantor_gm_gmvs {

namespace {
constexpr u32 kBusClock = 0x800000F8;
constexpr f64 kOne = 1.0;
constexpr f64 kFrameRate = 60.0;

// Ticks per frame at factor s, handed to the frame timer as an unsigned
// 64-bit value.
template <u32 Self>
void set_frame_period(Cpu& cpu, f64 s) {
  const f64 a = ppc::fdivs(ppc::fdivs(kOne, kFrameRate), s);
  const f64 k = int_to_float<Self>(cpu, 0, rt::read32(cpu, kBusClock) >> 2, false);
  set_fpr(cpu.regs, 1, ppc::fmuls(a, ppc::to_single(k)));
  call_from<Self, at::__cvt_dbl_usll>(cpu);
  call_from<Self, at::lb_80019880>(cpu, {cpu.regs.gpr[3], cpu.regs.gpr[4]});
}
}  // namespace

void gm_SetGameSpeed(Cpu& cpu) {
  rt::Frame frame = own_frame<at::gm_SetGameSpeed>(cpu);
  set_frame_period<at::gm_SetGameSpeed>(cpu, f1(cpu));
}

void gm_ResetGameSpeed(Cpu& cpu) {
  rt::Frame frame = own_frame<at::gm_ResetGameSpeed>(cpu);
  set_frame_period<at::gm_ResetGameSpeed>(cpu, single_at(cpu, kRules + ms::rules::game_speed));
}

}  // namespace korv::game::tu::u_vantor_gm_gmvs
