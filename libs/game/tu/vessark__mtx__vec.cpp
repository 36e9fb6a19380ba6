// The SDK's paired-single 3-vector routines: add, subtract, scale,
// normalise, magnitude, dot and cross product, instruction by instruction on
// the guest registers (the game depends on their exact bits: one refinement
// step of the reciprocal square-root estimate, no correctly rounded root).
#include "game/port.h"
#include "game/shared/paired_single.h"

namespace korv::game::tu::u_vessark_mtx_vec {
namespace {

namespace at {
constexpr u32 PSVECAdd = 0x80342D54;
constexpr u32 PSVECSubtract = 0x80342D78;
constexpr u32 PSVECScale = 0x80342D9C;
constexpr u32 PSVECNormalize = 0x80342DB8;
constexpr u32 PSVECMag = 0x80342DFC;
constexpr u32 PSVECDotProduct = 0x80342E38;
constexpr u32 PSVECCrossProduct = 0x80342E58;
constexpr u32 vec_half = 0x804DE340;   // single, through r2
constexpr u32 vec_three = 0x804DE344;  // single, through r2
}  // namespace at

template <rt::Fpr (*Op)(rt::Fpr, rt::Fpr)>
void lane_op(Cpu& cpu) {
  auto& f = cpu.regs.fpr;
  const u32 a = cpu.regs.gpr[3];
  const u32 b = cpu.regs.gpr[4];
  const u32 d = cpu.regs.gpr[5];
  psq_l0(cpu, 2, a);
  psq_l0(cpu, 4, b);
  f[6] = Op(f[2], f[4]);
  psq_st0(cpu, 6, d);
  psq_l1(cpu, 3, a + 8);
  psq_l1(cpu, 5, b + 8);
  f[7] = Op(f[3], f[5]);
  psq_st1(cpu, 7, d + 8);
}

void PSVECAdd(Cpu& cpu) { lane_op<ppc::ps_add>(cpu); }
void PSVECSubtract(Cpu& cpu) { lane_op<ppc::ps_sub>(cpu); }

// r3 source, r4 result, f1 scale.
void PSVECScale(Cpu& cpu) {
  auto& f = cpu.regs.fpr;
  const u32 src = cpu.regs.gpr[3];
  const u32 dst = cpu.regs.gpr[4];
  psq_l0(cpu, 0, src);
  psq_l1(cpu, 2, src + 8);
  f[0] = ppc::ps_muls0(f[0], f[1]);
  psq_st0(cpu, 0, dst);
  f[0] = ppc::ps_muls0(f[2], f[1]);
  psq_st1(cpu, 0, dst + 8);
}

// r3 source, r4 result.
void PSVECNormalize(Cpu& cpu) {
  auto& f = cpu.regs.fpr;
  const u32 src = cpu.regs.gpr[3];
  const u32 dst = cpu.regs.gpr[4];
  lfs(cpu, 0, sda2_address(cpu, at::vec_half));
  lfs(cpu, 1, sda2_address(cpu, at::vec_three));
  psq_l0(cpu, 2, src);
  f[5] = ppc::ps_mul(f[2], f[2]);
  psq_l1(cpu, 3, src + 8);
  f[4] = ppc::ps_madd(f[3], f[3], f[5]);
  f[4] = ppc::ps_sum0(f[4], f[5], f[3]);
  f[5].ps0 = ppc::frsqrte(f[4].ps0);
  f[6] = single_result(ppc::fmuls(f[5].ps0, f[5].ps0));
  f[0] = single_result(ppc::fmuls(f[5].ps0, f[0].ps0));
  f[6] = single_result(ppc::fnmsubs(f[6].ps0, f[4].ps0, f[1].ps0));
  f[5] = single_result(ppc::fmuls(f[6].ps0, f[0].ps0));
  f[2] = ppc::ps_muls0(f[2], f[5]);
  psq_st0(cpu, 2, dst);
  f[3] = ppc::ps_muls0(f[3], f[5]);
  psq_st1(cpu, 3, dst + 8);
}

// r3 vector: f1 = its length.
void PSVECMag(Cpu& cpu) {
  auto& f = cpu.regs.fpr;
  const u32 v = cpu.regs.gpr[3];
  psq_l0(cpu, 0, v);
  f[0] = ppc::ps_mul(f[0], f[0]);
  lfs(cpu, 1, v + 8);
  f[1] = ppc::ps_madd(f[1], f[1], f[0]);
  lfs(cpu, 4, sda2_address(cpu, at::vec_half));
  f[1] = ppc::ps_sum0(f[1], f[0], f[0]);
  f[0].ps0 = ppc::frsqrte(f[1].ps0);
  lfs(cpu, 3, sda2_address(cpu, at::vec_three));
  f[2] = single_result(ppc::fmuls(f[0].ps0, f[0].ps0));
  f[0] = single_result(ppc::fmuls(f[0].ps0, f[4].ps0));
  f[2] = single_result(ppc::fnmsubs(f[2].ps0, f[1].ps0, f[3].ps0));
  f[0] = single_result(ppc::fmuls(f[2].ps0, f[0].ps0));
  // The zero vector: the refined estimate is a NaN, so the select takes s.
  f[0].ps0 = ppc::fsel(f[0].ps0, f[0].ps0, f[1].ps0);
  f[1] = single_result(ppc::fmuls(f[1].ps0, f[0].ps0));
}

// r3 a, r4 b: f1 = (a.x b.x + a.y b.y) + a.z b.z.
void PSVECDotProduct(Cpu& cpu) {
  auto& f = cpu.regs.fpr;
  const u32 a = cpu.regs.gpr[3];
  const u32 b = cpu.regs.gpr[4];
  psq_l0(cpu, 2, a + 4);
  psq_l0(cpu, 3, b + 4);
  f[2] = ppc::ps_mul(f[2], f[3]);
  psq_l0(cpu, 5, a);
  psq_l0(cpu, 4, b);
  f[3] = ppc::ps_madd(f[5], f[4], f[2]);
  f[1] = ppc::ps_sum0(f[3], f[2], f[2]);
}

// r3 a, r4 b, r5 result: y and z are negated differences.
void PSVECCrossProduct(Cpu& cpu) {
  auto& f = cpu.regs.fpr;
  const u32 a = cpu.regs.gpr[3];
  const u32 b = cpu.regs.gpr[4];
  const u32 d = cpu.regs.gpr[5];
  psq_l0(cpu, 1, b);
  lfs(cpu, 2, a + 8);
  psq_l0(cpu, 0, a);
  f[6] = ppc::ps_merge10(f[1], f[1]);
  lfs(cpu, 3, b + 8);
  f[4] = ppc::ps_mul(f[1], f[2]);
  f[7] = ppc::ps_muls0(f[1], f[0]);
  f[5] = ppc::ps_msub(f[0], f[3], f[4]);
  f[8] = ppc::ps_msub(f[0], f[6], f[7]);
  f[9] = ppc::ps_merge11(f[5], f[5]);
  f[10] = ppc::ps_merge01(f[5], f[8]);
  psq_st1(cpu, 9, d);
  f[10] = ppc::ps_neg(f[10]);
  psq_st0(cpu, 10, d + 4);
}

constexpr Port kPorts[] = {
    {at::PSVECAdd, PSVECAdd, rt::return_kind::none},
    {at::PSVECSubtract, PSVECSubtract, rt::return_kind::none},
    {at::PSVECScale, PSVECScale, rt::return_kind::none},
    {at::PSVECNormalize, PSVECNormalize, rt::return_kind::none},
    {at::PSVECMag, PSVECMag, rt::return_kind::f1},
    {at::PSVECDotProduct, PSVECDotProduct, rt::return_kind::f1},
    {at::PSVECCrossProduct, PSVECCrossProduct, rt::return_kind::none},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vessark_mtx_vec
