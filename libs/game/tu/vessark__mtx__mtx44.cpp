// The SDK's 4x4 projection matrices for cameras: frustum, field-of-view
// perspective and orthographic.
#include "game/port.h"
#include "game/shared/fov_angle.h"
#include "game/shared/matrix_row.h"

namespace korv::game::tu::u_vessark_mtx_mtx44 {
namespace {

namespace at {
constexpr u32 MTXFrustum = 0x80342B50;
constexpr u32 MTXPerspective = 0x80342BEC;
constexpr u32 MTXOrtho = 0x80342CBC;
}  // namespace at

// Rows 2 and 3 of the perspective forms: depth from near n to far f, and
// -z as the divisor.
void store_perspective_depth(Cpu& cpu, u32 m, f64 n, f64 f) {
  const f64 z = ppc::fdivs(1.0, ppc::fsubs(f, n));
  store_matrix_row(cpu, m, 2, 0.0, 0.0, ppc::fmuls(ppc::fneg(n), z), ppc::fmuls(z, ppc::fneg(ppc::fmuls(f, n))));
  store_matrix_row(cpu, m, 3, 0.0, 0.0, -1.0, 0.0);
}

// r3 m; f1 top, f2 bottom, f3 left, f4 right, f5 near, f6 far.
void MTXFrustum(Cpu& cpu) {
  const rt::Regs& r = cpu.regs;
  const u32 m = r.gpr[3];
  const f64 t = r.fpr[1].ps0;
  const f64 b = r.fpr[2].ps0;
  const f64 l = r.fpr[3].ps0;
  const f64 right = r.fpr[4].ps0;
  const f64 n = r.fpr[5].ps0;
  const f64 f = r.fpr[6].ps0;
  const f64 w = ppc::fdivs(1.0, ppc::fsubs(right, l));
  store_matrix_row(cpu, m, 0, ppc::fmuls(ppc::fmuls(2.0, n), w), 0.0, ppc::fmuls(w, ppc::fadds(right, l)), 0.0);
  const f64 h = ppc::fdivs(1.0, ppc::fsubs(t, b));
  store_matrix_row(cpu, m, 1, 0.0, ppc::fmuls(ppc::fmuls(2.0, n), h), ppc::fmuls(h, ppc::fadds(t, b)), 0.0);
  store_perspective_depth(cpu, m, n, f);
}

// r3 m; f1 vertical field of view in degrees, f2 aspect, f3 near, f4 far;
// through tanf of the half angle, rounded to single.
void MTXPerspective(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const u32 m = r.gpr[3];
  const f64 fovy = r.fpr[1].ps0;
  const f64 aspect = r.fpr[2].ps0;
  const f64 n = r.fpr[3].ps0;
  const f64 f = r.fpr[4].ps0;
  rt::Frame frame = rt::frame_enter(cpu, 64);
  const f64 k = fov_cotangent<at::MTXPerspective>(cpu, fovy);
  store_matrix_row(cpu, m, 0, ppc::fdivs(k, aspect), 0.0, 0.0, 0.0);
  store_matrix_row(cpu, m, 1, 0.0, k, 0.0, 0.0);
  store_perspective_depth(cpu, m, n, f);
}

// r3 m; f1 top, f2 bottom, f3 left, f4 right, f5 near, f6 far.
void MTXOrtho(Cpu& cpu) {
  const rt::Regs& r = cpu.regs;
  const u32 m = r.gpr[3];
  const f64 t = r.fpr[1].ps0;
  const f64 b = r.fpr[2].ps0;
  const f64 l = r.fpr[3].ps0;
  const f64 right = r.fpr[4].ps0;
  const f64 n = r.fpr[5].ps0;
  const f64 f = r.fpr[6].ps0;
  const f64 w = ppc::fdivs(1.0, ppc::fsubs(right, l));
  store_matrix_row(cpu, m, 0, ppc::fmuls(2.0, w), 0.0, 0.0, ppc::fmuls(w, ppc::fneg(ppc::fadds(right, l))));
  const f64 h = ppc::fdivs(1.0, ppc::fsubs(t, b));
  store_matrix_row(cpu, m, 1, 0.0, ppc::fmuls(2.0, h), 0.0, ppc::fmuls(h, ppc::fneg(ppc::fadds(t, b))));
  const f64 z = ppc::fdivs(1.0, ppc::fsubs(f, n));
  store_matrix_row(cpu, m, 2, 0.0, 0.0, ppc::fmuls(-1.0, z), ppc::fmuls(ppc::fneg(f), z));
  store_matrix_row(cpu, m, 3, 0.0, 0.0, 0.0, 1.0);
}

constexpr Port kPorts[] = {
    {at::MTXFrustum, MTXFrustum, rt::return_kind::none},
    {at::MTXPerspective, MTXPerspective, rt::return_kind::none},
    {at::MTXOrtho, MTXOrtho, rt::return_kind::none},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vessark_mtx_mtx44
