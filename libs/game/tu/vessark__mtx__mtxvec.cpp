// The SDK's paired-single transforms of a 3-vector by a 3x4 matrix: as a
// point (with the translation) and as a direction (the 3x3 part only),
// instruction by instruction on the guest registers.
#include "game/port.h"
#include "game/shared/paired_single.h"

namespace korv::game::tu::u_vessark_mtx_mtxvec {
namespace {

namespace at {
constexpr u32 PSMTXMultVec = 0x80342AA8;
constexpr u32 PSMTXMultVecSR = 0x80342AFC;
}  // namespace at

// r3 m, r4 v, r5 d = m (v, 1); d.x is stored before row 2 is loaded.
void PSMTXMultVec(Cpu& cpu) {
  auto& f = cpu.regs.fpr;
  const u32 m = cpu.regs.gpr[3];
  const u32 v = cpu.regs.gpr[4];
  const u32 d = cpu.regs.gpr[5];
  psq_l0(cpu, 0, v);
  psq_l0(cpu, 2, m);
  psq_l1(cpu, 1, v + 8);
  f[4] = ppc::ps_mul(f[2], f[0]);
  psq_l0(cpu, 3, m + 8);
  f[5] = ppc::ps_madd(f[3], f[1], f[4]);
  psq_l0(cpu, 8, m + 16);
  f[6] = ppc::ps_sum0(f[5], f[5], f[6]);
  psq_l0(cpu, 9, m + 24);
  f[10] = ppc::ps_mul(f[8], f[0]);
  psq_st1(cpu, 6, d);
  f[11] = ppc::ps_madd(f[9], f[1], f[10]);
  psq_l0(cpu, 2, m + 32);
  f[12] = ppc::ps_sum0(f[11], f[11], f[12]);
  psq_l0(cpu, 3, m + 40);
  f[4] = ppc::ps_mul(f[2], f[0]);
  psq_st1(cpu, 12, d + 4);
  f[5] = ppc::ps_madd(f[3], f[1], f[4]);
  f[6] = ppc::ps_sum0(f[5], f[5], f[6]);
  psq_st1(cpu, 6, d + 8);
}

// r3 m, r4 v, r5 d = the 3x3 part of m times v; every load comes first.
void PSMTXMultVecSR(Cpu& cpu) {
  auto& f = cpu.regs.fpr;
  const u32 m = cpu.regs.gpr[3];
  const u32 v = cpu.regs.gpr[4];
  const u32 d = cpu.regs.gpr[5];
  psq_l0(cpu, 0, m);
  psq_l0(cpu, 6, v);
  psq_l0(cpu, 2, m + 16);
  f[8] = ppc::ps_mul(f[0], f[6]);
  psq_l0(cpu, 4, m + 32);
  f[10] = ppc::ps_mul(f[2], f[6]);
  psq_l1(cpu, 7, v + 8);
  f[12] = ppc::ps_mul(f[4], f[6]);
  psq_l0(cpu, 3, m + 24);
  f[8] = ppc::ps_sum0(f[8], f[8], f[8]);
  psq_l0(cpu, 5, m + 40);
  f[10] = ppc::ps_sum0(f[10], f[10], f[10]);
  psq_l0(cpu, 1, m + 8);
  f[12] = ppc::ps_sum0(f[12], f[12], f[12]);
  f[9] = ppc::ps_madd(f[1], f[7], f[8]);
  psq_st1(cpu, 9, d);
  f[11] = ppc::ps_madd(f[3], f[7], f[10]);
  psq_st1(cpu, 11, d + 4);
  f[13] = ppc::ps_madd(f[5], f[7], f[12]);
  psq_st1(cpu, 13, d + 8);
}

constexpr Port kPorts[] = {
    {at::PSMTXMultVec, PSMTXMultVec, rt::return_kind::none},
    {at::PSMTXMultVecSR, PSMTXMultVecSR, rt::return_kind::none},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vessark_mtx_mtxvec
