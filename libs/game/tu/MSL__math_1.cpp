// The C library's frexp, float absolute value and float tangent, bit for bit
// as the guest computes them.
#include "game/port.h"
#include "game/shared/float_argument.h"

namespace korv::game::tu::u_MSL_math_1 {
namespace {

namespace at {
constexpr u32 frexp = 0x80326118;
constexpr u32 fabsf__Ff = 0x803261B4;
constexpr u32 tanf = 0x803261BC;
constexpr u32 cos__Ff = 0x80326200;
constexpr u32 sin__Ff = 0x80326220;
constexpr u32 frexp_subnormal_scale = 0x804DE190;  // double: lifts a subnormal by 54 binary places
}  // namespace at

// Block by block on the guest registers, through the double in its frame:
// the exponent word is read and rewritten in memory.
void frexp(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  open_frame(cpu, 24);
  const u32 sp = r.gpr[1];
  const u32 exponent = r.gpr[3];
  store_f64(cpu, sp + 8, r.fpr[1].ps0);
  u32 hx = rt::read32(cpu, sp + 8);
  const u32 lx = rt::read32(cpu, sp + 12);
  u32 ix = hx & 0x7FFFFFFF;
  rt::write32(cpu, exponent, 0);
  // Infinities, NaNs and zeros come back as they are.
  if (i32(ix) < 0x7FF00000 && (ix | lx) != 0) {
    if (i32(ix) < 0x00100000) {
      store_f64(cpu, sp + 8, ppc::fmul(r.fpr[1].ps0, f64_at(cpu, at::frexp_subnormal_scale)));
      hx = rt::read32(cpu, sp + 8);
      ix = hx & 0x7FFFFFFF;
      rt::write32(cpu, exponent, u32(-54));
    }
    rt::write32(cpu, exponent, rt::read32(cpu, exponent) + u32((i32(ix) >> 20) - 1022));
    rt::write32(cpu, sp + 8, (hx & 0x800FFFFF) | 0x3FE00000);
  }
  r.fpr[1].ps0 = f64_at(cpu, sp + 8);
  r.gpr[1] = sp + 24;
}

void fabsf__Ff(Cpu& cpu) { cpu.regs.fpr[1].ps0 = ppc::fabs(cpu.regs.fpr[1].ps0); }

// sine over cosine of the float overloads, both taken as guest calls.
f64 tangent(Cpu& cpu, f64 argument) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const f64 x = float_argument(argument);
  cpu.regs.fpr[1].ps0 = x;
  rt::call_guest(cpu, at::cos__Ff, return_after_bl<at::tanf, at::cos__Ff>(cpu));
  const f64 cosine = cpu.regs.fpr[1].ps0;
  cpu.regs.fpr[1].ps0 = x;
  rt::call_guest(cpu, at::sin__Ff, return_after_bl<at::tanf, at::sin__Ff>(cpu));
  return ppc::fdivs(cpu.regs.fpr[1].ps0, cosine);
}

void tanf(Cpu& cpu) { cpu.regs.fpr[1].ps0 = tangent(cpu, cpu.regs.fpr[1].ps0); }

constexpr Port kPorts[] = {
    {at::frexp, frexp, rt::return_kind::f1},
    {at::fabsf__Ff, fabsf__Ff, rt::return_kind::f1},
    {at::tanf, tanf, rt::return_kind::f1},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_MSL_math_1
