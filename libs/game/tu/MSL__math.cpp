// The C library's single-precision natural logarithm as the guest computes
// it: a table value for the top fraction bits plus a short series.
#include "game/port.h"

namespace korv::game::tu::u_MSL_math {
namespace {

namespace at {
constexpr u32 logf = 0x803265A8;
constexpr u32 __ln_F = 0x803B8F50;        // 129 singles
constexpr u32 __one_over_F = 0x803B9154;  // 129 singles
constexpr u32 MSL_Math_804DE1B0 = 0x804DE1B0;
constexpr u32 MSL_Math_804DE1B4 = 0x804DE1B4;
constexpr u32 __float_nan = 0x804DE1B8;
constexpr u32 __float_huge = 0x804DE1BC;
}  // namespace at

constexpr u32 kLn2 = 0x3F317218;

// The argument's word in its slot decides the path. The sign is looked at
// only for infinities, so a negative finite argument gives a finite result
// from its exponent field read as unsigned.
f64 logarithm(Cpu& cpu, f64 argument) {
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 sp = cpu.regs.gpr[1];
  store_f32(cpu, sp + 8, argument);
  const u32 h = rt::read32(cpu, sp + 8);
  const u32 exponent_field = (h >> 23) & 0xFF;
  if (exponent_field == 0) return ppc::fneg(f32_at(cpu, at::__float_huge));
  if (exponent_field == 0xFF) {
    if (h & 0x7FFFFF) return f32_at(cpu, sp + 8);
    return f32_at(cpu, (h & 0x80000000) ? at::__float_nan : at::__float_huge);
  }
  rt::write32(cpu, sp + 16, rt::read32(cpu, at::MSL_Math_804DE1B0));
  rt::write32(cpu, sp + 20, rt::read32(cpu, at::MSL_Math_804DE1B4));
  const f64 e = f64(i32(h >> 23) - 127);
  u32 i = (h >> 16) & 0x7F;
  const f64 ln2 = ppc::single_to_double(kLn2);
  if ((h & 0xFFFF) == 0) return ppc::fmadds(ln2, e, f32_at(cpu, at::__ln_F + 4 * i));
  // The argument's fraction and the table's point next to it as singles in
  // [1, 2): the point below, or the one above when bit 15 rounds it up.
  rt::write32(cpu, sp + 28, (h & 0x7F0000) | 0x3F800000);
  rt::write32(cpu, sp + 24, (h & 0x7FFFFF) | 0x3F800000);
  if (h & 0x8000) {
    rt::write32(cpu, sp + 28, rt::read32(cpu, sp + 28) + 0x10000);
    ++i;
  }
  const f64 fraction = f32_at(cpu, sp + 24);
  const f64 table_point = f32_at(cpu, sp + 28);
  const f64 u = ppc::fmuls(ppc::fsubs(fraction, table_point), f32_at(cpu, at::__one_over_F + 4 * i));
  const f64 w = ppc::fmuls(ppc::fmuls(u, u), ppc::fmadds(u, f32_at(cpu, sp + 20), f32_at(cpu, sp + 16)));
  return ppc::fadds(ppc::fmadds(ln2, e, f32_at(cpu, at::__ln_F + 4 * i)), ppc::fadds(u, w));
}

void logf(Cpu& cpu) { cpu.regs.fpr[1].ps0 = logarithm(cpu, cpu.regs.fpr[1].ps0); }

constexpr Port kPorts[] = {
    {at::logf, logf, rt::return_kind::f1},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_MSL_math
