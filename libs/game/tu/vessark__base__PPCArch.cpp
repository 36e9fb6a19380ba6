// One-instruction accessors of the processor's machine state and special
// registers, and the halt.
#include "game/manual/vessark__base__PPCArch.h"
#include "game/port.h"
#include "rt/sprs.h"

namespace korv::game::tu::u_vessark_base_PPCArch {
namespace {

namespace at {
constexpr u32 PPCMfmsr = 0x80335E5C;
constexpr u32 PPCMtmsr = 0x80335E64;
constexpr u32 PPCMfhid0 = 0x80335E6C;
constexpr u32 PPCMfl2cr = 0x80335E74;
constexpr u32 PPCMtl2cr = 0x80335E7C;
constexpr u32 PPCMtdec = 0x80335E84;
constexpr u32 PPCSync = 0x80335E8C;
constexpr u32 PPCHalt = 0x80335E94;
constexpr u32 PPCMfhid2 = 0x80335EA8;
constexpr u32 PPCMthid2 = 0x80335EB0;
constexpr u32 PPCMtwpar = 0x80335EB8;
}  // namespace at

// Decimal register numbers, as the mfspr and mtspr instructions encode them.
constexpr u32 kSprDec = 22;
constexpr u32 kSprHid2 = 920;
constexpr u32 kSprWpar = 921;
constexpr u32 kSprHid0 = 1008;
constexpr u32 kSprL2cr = 1017;

// The machine state register is not a special-purpose register, so it has its own field here and
// no number above.
void PPCMfmsr(Cpu& cpu) { cpu.regs.gpr[3] = cpu.regs.msr; }
// Goes through rt::set_msr and does not assign the field directly, unlike the plain read above.
void PPCMtmsr(Cpu& cpu) { rt::set_msr(cpu, cpu.regs.gpr[3]); }
// The readers leave the value in r3, the guest's return register; the writers take theirs from r3,
// its first argument register.
void PPCMfhid0(Cpu& cpu) { cpu.regs.gpr[3] = rt::mfspr(cpu.regs, kSprHid0); }
void PPCMfl2cr(Cpu& cpu) { cpu.regs.gpr[3] = rt::mfspr(cpu.regs, kSprL2cr); }
void PPCMtl2cr(Cpu& cpu) { rt::mtspr(cpu.regs, kSprL2cr, cpu.regs.gpr[3]); }
void PPCMtdec(Cpu& cpu) { rt::mtspr(cpu.regs, kSprDec, cpu.regs.gpr[3]); }
void PPCMfhid2(Cpu& cpu) { cpu.regs.gpr[3] = rt::mfspr(cpu.regs, kSprHid2); }
void PPCMthid2(Cpu& cpu) { rt::mtspr(cpu.regs, kSprHid2, cpu.regs.gpr[3]); }
void PPCMtwpar(Cpu& cpu) { rt::mtspr(cpu.regs, kSprWpar, cpu.regs.gpr[3]); }

// The readers are declared as returning r3 and the writers as returning nothing. PPCSync maps to
// an empty port, and PPCHalt is taken from the manual namespace.
constexpr Port kPorts[] = {
    {at::PPCMfmsr, PPCMfmsr, rt::return_kind::r3},
    {at::PPCMtmsr, PPCMtmsr, rt::return_kind::none},
    {at::PPCMfhid0, PPCMfhid0, rt::return_kind::r3},
    {at::PPCMfl2cr, PPCMfl2cr, rt::return_kind::r3},
    {at::PPCMtl2cr, PPCMtl2cr, rt::return_kind::none},
    {at::PPCMtdec, PPCMtdec, rt::return_kind::none},
    {at::PPCSync, rt::empty_port, rt::return_kind::none},
    {at::PPCHalt, manual::PPCHalt, rt::return_kind::none},
    {at::PPCMfhid2, PPCMfhid2, rt::return_kind::r3},
    {at::PPCMthid2, PPCMthid2, rt::return_kind::none},
    {at::PPCMtwpar, PPCMtwpar, rt::return_kind::none},
};
// A new port has to be inserted at its place by address, or this fails to compile.
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vessark_base_PPCArch
