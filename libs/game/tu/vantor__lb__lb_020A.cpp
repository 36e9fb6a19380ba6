// Joint orientation helpers of the fighters' ground alignment: the joint's
// world matrix with the scale of its ancestors taken out.
#include "game/port.h"
#include "game/records/tul_jobj.h"
#include "game/shared/call_thunks.h"
#include "game/shared/float_compare.h"
#include "game/shared/guest_calls.h"
#include "game/shared/jobj_accessors.h"
#include "game/shared/square_root.h"

namespace korv::game::tu::u_vantor_lb_lb_020A {
namespace {

namespace at {
constexpr u32 TUL_JObjSetupMatrix = 0x80007D68;
constexpr u32 fn_80020AEC = 0x80020AEC;
constexpr u32 PSMTXCopy = 0x803421D0;
constexpr u32 PSMTXConcat = 0x80342204;
constexpr u32 PSVECMag = 0x80342DFC;
constexpr u32 TUL_MtxInverseConcat = 0x80379598;
constexpr u32 jobj_file_name = 0x804D3850;
constexpr u32 jobj_not_null_text = 0x804D3858;
}  // namespace at

constexpr u32 kVector = 44;
constexpr u32 kAncestorMatrix = 56;
constexpr u32 kJObjLine = 1144;
constexpr u32 kColumnLimit = 0x2EDBE6FF;    // 1.0e-10f
constexpr u32 kAncestorLimit = 0x3727C5AC;  // 1.0e-5f

void assert_joint(Cpu& cpu, u32 jobj) {
  if (jobj == 0) call___assert(cpu, at::jobj_file_name, kJObjLine, at::jobj_not_null_text);
}

// 1/|column| when the column is longer than `limit`, else |column| itself.
f64 column_factor(Cpu& cpu, u32 vector, u32 limit) {
  call_args<kBody, at::PSVECMag>(cpu, vector);
  const f64 m = cpu.regs.fpr[1].ps0;
  return fcmp_greater(cpu.regs, m, ppc::single_to_double(limit)) ? ppc::fdivs(1.0, m) : m;
}

void column_to_vector(Cpu& cpu, u32 matrix, u32 column, u32 vector) {
  for (u32 row = 0; row < 3; ++row) rt::write32(cpu, vector + 4 * row, rt::read32(cpu, matrix + 16 * row + 4 * column));
}
void vector_to_column(Cpu& cpu, u32 vector, u32 matrix, u32 column) {
  for (u32 row = 0; row < 3; ++row) rt::write32(cpu, matrix + 16 * row + 4 * column, rt::read32(cpu, vector + 4 * row));
}
void scale_vector(Cpu& cpu, u32 vector, f64 factor) {
  for (u32 c = 0; c < 12; c += 4) store_f32(cpu, vector + c, ppc::fmuls(f32_at(cpu, vector + c), factor));
}

void fn_80020AEC(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 0xA8);
  const u32 jobj = cpu.regs.gpr[3];
  const u32 out = cpu.regs.gpr[4];
  const u32 vector = cpu.regs.gpr[1] + kVector;
  const u32 ancestor_matrix = cpu.regs.gpr[1] + kAncestorMatrix;
  assert_joint(cpu, jobj);
  call_args<kBody, at::TUL_JObjSetupMatrix>(cpu, jobj);
  const u32 parent = jobj_parent_or_null(cpu, jobj);
  assert_joint(cpu, parent);
  call_args<kBody, at::TUL_JObjSetupMatrix>(cpu, parent);
  call_args<kBody, at::TUL_MtxInverseConcat>(cpu, parent + tul_jobj::mtx, jobj + tul_jobj::mtx, out);
  // Each local basis column takes the length of the joint's world column.
  for (u32 i = 0; i < 3; ++i) {
    column_to_vector(cpu, out, i, vector);
    const f64 k = column_factor(cpu, vector, kColumnLimit);
    const u32 world = jobj + tul_jobj::mtx + 4 * i;
    const f64 a = f32_at(cpu, world + 16);
    const f64 b = f32_at(cpu, world);
    const f64 c = f32_at(cpu, world + 32);
    const f64 length = guest_sqrtf(ppc::fadds(ppc::fmuls(c, c), ppc::fadds(ppc::fmuls(a, a), ppc::fmuls(b, b))));
    scale_vector(cpu, vector, ppc::fmuls(k, length));
    vector_to_column(cpu, vector, out, i);
  }
  // Under the scale-free transforms of all ancestors.
  for (u32 a = jobj_parent_or_null(cpu, jobj); a != 0; a = jobj_parent_or_null(cpu, a)) {
    if (jobj_parent_or_null(cpu, a) != 0) {
      call_args<kBody, at::TUL_JObjSetupMatrix>(cpu, a);
      const u32 g = jobj_parent_or_null(cpu, a);
      assert_joint(cpu, g);
      call_args<kBody, at::TUL_JObjSetupMatrix>(cpu, g);
      call_args<kBody, at::TUL_MtxInverseConcat>(cpu, g + tul_jobj::mtx, a + tul_jobj::mtx, ancestor_matrix);
    } else {
      call_args<kBody, at::TUL_JObjSetupMatrix>(cpu, a);
      call_args<kBody, at::PSMTXCopy>(cpu, a + tul_jobj::mtx, ancestor_matrix);
    }
    for (u32 i = 0; i < 3; ++i) {
      column_to_vector(cpu, ancestor_matrix, i, vector);
      scale_vector(cpu, vector, column_factor(cpu, vector, kAncestorLimit));
      vector_to_column(cpu, vector, ancestor_matrix, i);
    }
    call_args<kBody, at::PSMTXConcat>(cpu, ancestor_matrix, out, out);
  }
}

constexpr Port kPorts[] = {
    {at::fn_80020AEC, fn_80020AEC, rt::return_kind::none},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_lb_lb_020A
