// GX transform unit: projection, viewport, scissor and clip mode, immediate
// loads of position, normal and texture matrices through the paired-single
// matrix writers, the matrix-index registers, and the projection of a point
// to screen coordinates.
#include "game/port.h"
#include "game/shared/float_argument.h"
#include "game/shared/gx_fifo.h"
#include "game/shared/paired_single.h"

namespace korv::game::tu::u_vessark_gx_GXTransform {
namespace {

namespace at {
constexpr u32 GXProject = 0x80341148;
constexpr u32 GXSetProjection = 0x803412BC;
constexpr u32 GXGetProjectionv = 0x80341390;
constexpr u32 WriteMTXPS4x3 = 0x80341408;
constexpr u32 WriteMTXPS3x3from3x4 = 0x8034143C;
constexpr u32 WriteMTXPS4x2 = 0x80341470;
constexpr u32 GXLoadPosMtxImm = 0x80341494;
constexpr u32 GXLoadNrmMtxImm = 0x803414D0;
constexpr u32 GXSetCurrentMtx = 0x80341510;
constexpr u32 GXLoadTexMtxImm = 0x8034154C;
constexpr u32 GXSetViewportJitter = 0x803415D0;
constexpr u32 GXSetViewport = 0x803416EC;
constexpr u32 GXGetViewportv = 0x80341710;
constexpr u32 GXSetScissor = 0x8034175C;
constexpr u32 GXSetScissorBoxOffset = 0x8034180C;
constexpr u32 GXSetClipMode = 0x80341850;
constexpr u32 __GXSetMatrixIndex = 0x80341878;
constexpr u32 __GXSetRange = 0x803410D4;
}  // namespace at

// A single copied as the guest does it: lfs, then stfs.
void copy_single(Cpu& cpu, u32 to, u32 from) { store_f32(cpu, to, f32_at(cpu, from)); }

// f1-f3 the point, r3 the model-view matrix, r4 the projection vector, r5 the
// viewport vector, r6-r8 where screen x, screen y and depth go. The eye-space
// point passes through the frame; each result is stored before the viewport
// values of the next are read.
void GXProject(Cpu& cpu) {
  const rt::Regs& r = cpu.regs;
  const f64 x = r.fpr[1].ps0;
  const f64 y = r.fpr[2].ps0;
  const f64 z = r.fpr[3].ps0;
  const u32 m = r.gpr[3];
  const u32 p = r.gpr[4];
  const u32 v = r.gpr[5];
  const u32 out_x = r.gpr[6];
  const u32 out_y = r.gpr[7];
  const u32 out_z = r.gpr[8];
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 eye = r.gpr[1] + 8;
  for (u32 i = 0; i < 3; ++i) {
    const auto mi = [&cpu, m, i](u32 c) { return f32_at(cpu, m + 16 * i + 4 * c); };
    const f64 e = ppc::fadds(mi(3), ppc::fadds(ppc::fmuls(mi(2), z), ppc::fadds(ppc::fmuls(mi(0), x), ppc::fmuls(mi(1), y))));
    store_f32(cpu, eye + 4 * i, e);
  }
  const auto pk = [&cpu, p](u32 k) { return f32_at(cpu, p + 4 * k); };
  const f64 e0 = f32_at(cpu, eye);
  const f64 e1 = f32_at(cpu, eye + 4);
  const f64 e2 = f32_at(cpu, eye + 8);
  f64 xc;
  f64 yc;
  f64 wc;
  if (pk(0) == 0.0) {
    xc = ppc::fadds(ppc::fmuls(e0, pk(1)), ppc::fmuls(e2, pk(2)));
    yc = ppc::fadds(ppc::fmuls(e1, pk(3)), ppc::fmuls(e2, pk(4)));
    wc = ppc::fdivs(1.0, ppc::fneg(e2));
  } else {
    xc = ppc::fadds(pk(2), ppc::fmuls(e0, pk(1)));
    yc = ppc::fadds(pk(4), ppc::fmuls(e1, pk(3)));
    wc = 1.0;
  }
  const f64 zc = ppc::fadds(pk(6), ppc::fmuls(e2, pk(5)));
  const auto vk = [&cpu, v](u32 k) { return f32_at(cpu, v + 4 * k); };
  store_f32(cpu, out_x,
            ppc::fadds(ppc::fdivs(vk(2), 2.0), ppc::fadds(vk(0), ppc::fmuls(wc, ppc::fdivs(ppc::fmuls(xc, vk(2)), 2.0)))));
  store_f32(cpu, out_y,
            ppc::fadds(ppc::fdivs(vk(3), 2.0),
                       ppc::fadds(vk(1), ppc::fmuls(wc, ppc::fdivs(ppc::fmuls(ppc::fneg(yc), vk(3)), 2.0)))));
  store_f32(cpu, out_z, ppc::fadds(vk(5), ppc::fmuls(wc, ppc::fmuls(zc, ppc::fsubs(vk(5), vk(4))))));
}

// r3 the 4x4 projection matrix, r4 its type (1 orthographic, any other
// perspective): the six parameters and the type kept and sent.
void GXSetProjection(Cpu& cpu) {
  const u32 mtx = cpu.regs.gpr[3];
  const u32 type = cpu.regs.gpr[4];
  const u32 gx = gx_record(cpu);
  const u32 params = gx + gx_shadow::projParams;
  rt::write32(cpu, gx + gx_shadow::projKind, type);
  copy_single(cpu, params + 0, mtx + 0);
  copy_single(cpu, params + 8, mtx + 20);
  copy_single(cpu, params + 16, mtx + 40);
  copy_single(cpu, params + 20, mtx + 44);
  const u32 column = type == 1 ? 12 : 8;
  copy_single(cpu, params + 4, mtx + column);
  copy_single(cpu, params + 12, mtx + 16 + column);
  gx_xf_header(cpu, 7, 0x1020);
  for (u32 i = 0; i < 6; ++i) gx_fifo_u32(cpu, ppc::stfs_bits(f32_at(cpu, params + 4 * i)));
  gx_fifo_u32(cpu, rt::read32(cpu, gx + gx_shadow::projKind));
  gx_set_no_bp(cpu, 1);
}

// r3 a projection vector: the type as a single, then the six parameters.
void GXGetProjectionv(Cpu& cpu) {
  const u32 vec = cpu.regs.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gx = gx_record(cpu);
  store_f32(cpu, vec, ppc::to_single(f64(rt::read32(cpu, gx + gx_shadow::projKind))));
  for (u32 i = 0; i < 6; ++i) copy_single(cpu, vec + 4 + 4 * i, gx + gx_shadow::projParams + 4 * i);
}

// The matrix writers: paired-single loads through GQR0 from r3, stores to r4
// (the FIFO), which does not advance.
void write_mtx_pairs(Cpu& cpu, u32 pairs) {
  const u32 src = cpu.regs.gpr[3];
  const u32 dst = cpu.regs.gpr[4];
  for (u32 k = 0; k < pairs; ++k) psq_l0(cpu, k, src + 8 * k);
  for (u32 k = 0; k < pairs; ++k) psq_st0(cpu, k, dst);
}

void WriteMTXPS4x3(Cpu& cpu) { write_mtx_pairs(cpu, 6); }

// Rows of three: a pair and a single (lfs, stfs) per row.
void WriteMTXPS3x3from3x4(Cpu& cpu) {
  const u32 src = cpu.regs.gpr[3];
  const u32 dst = cpu.regs.gpr[4];
  for (u32 row = 0; row < 3; ++row) {
    psq_l0(cpu, 2 * row, src + 16 * row);
    lfs(cpu, 2 * row + 1, src + 16 * row + 8);
  }
  for (u32 row = 0; row < 3; ++row) {
    psq_st0(cpu, 2 * row, dst);
    stfs(cpu, 2 * row + 1, dst);
  }
}

void WriteMTXPS4x2(Cpu& cpu) { write_mtx_pairs(cpu, 4); }

// The XF header, then the writer with r3 = the matrix, r4 = the FIFO.
template <u32 Function, u32 Writer>
void load_matrix(Cpu& cpu, u32 mtx, u32 header) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  gx_fifo_u8(cpu, 0x10);
  gx_fifo_u32(cpu, header);
  cpu.regs.gpr[3] = mtx;
  cpu.regs.gpr[4] = kGxFifo;
  call_guest_at_bl<Function, Writer>(cpu);
}

// r3 matrix, r4 slot (neither checked).
void GXLoadPosMtxImm(Cpu& cpu) {
  load_matrix<at::GXLoadPosMtxImm, at::WriteMTXPS4x3>(cpu, cpu.regs.gpr[3], (cpu.regs.gpr[4] << 2) | 0x000B0000);
}
void GXLoadNrmMtxImm(Cpu& cpu) {
  load_matrix<at::GXLoadNrmMtxImm, at::WriteMTXPS3x3from3x4>(cpu, cpu.regs.gpr[3],
                                                             (0x400 + 3 * cpu.regs.gpr[4]) | 0x00080000);
}

// r3 slot of the current position and normal matrix (not masked).
void GXSetCurrentMtx(Cpu& cpu) {
  const u32 slot = cpu.regs.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, 8);
  gx_update(cpu, gx_record(cpu) + gx_shadow::mtxIndexA, 0x3F, slot);
  cpu.regs.gpr[3] = 0;
  call_guest_at_bl<at::GXSetCurrentMtx, at::__GXSetMatrixIndex>(cpu);
}

// r3 matrix, r4 slot, r5 form (0 3x4, otherwise 2x4; the header counts 8
// words for form 1 only).
void GXLoadTexMtxImm(Cpu& cpu) {
  const u32 mtx = cpu.regs.gpr[3];
  const u32 slot = cpu.regs.gpr[4];
  const u32 form = cpu.regs.gpr[5];
  const u32 addr = slot < 64 ? 4 * slot : 4 * slot + 0x400;
  const u32 header = addr | (form == 1 ? 0x00070000 : 0x000B0000);
  if (form != 0)
    load_matrix<at::GXLoadTexMtxImm, at::WriteMTXPS4x2>(cpu, mtx, header);
  else
    load_matrix<at::GXLoadTexMtxImm, at::WriteMTXPS4x3>(cpu, mtx, header);
}

// f1-f6 left, top, width, height, near, far, r3 field (0 moves the top half
// a line up).
void GXSetViewportJitter(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const f64 left = r.fpr[1].ps0;
  f64 top = r.fpr[2].ps0;
  const f64 width = r.fpr[3].ps0;
  const f64 height = r.fpr[4].ps0;
  const f64 near_z = r.fpr[5].ps0;
  const f64 far_z = r.fpr[6].ps0;
  const u32 field = r.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, 96);
  if (field == 0) top = ppc::fsubs(top, 0.5);
  const f64 sx = ppc::fdivs(width, 2.0);
  const f64 sy = ppc::fdivs(ppc::fneg(height), 2.0);
  const f64 ox = ppc::fadds(342.0, ppc::fadds(left, ppc::fdivs(width, 2.0)));
  const f64 oy = ppc::fadds(342.0, ppc::fadds(top, ppc::fdivs(height, 2.0)));
  const f64 zmin = ppc::fmuls(16777215.0, near_z);
  const f64 zmax = ppc::fmuls(16777215.0, far_z);
  const f64 sz = ppc::fsubs(zmax, zmin);
  const u32 gx = gx_record(cpu);
  const f64 kept[] = {left, top, width, height, near_z, far_z};
  for (u32 i = 0; i < 6; ++i) store_f32(cpu, gx + gx_shadow::viewport + 4 * i, kept[i]);
  if (rt::read8(cpu, gx_record(cpu) + gx_shadow::fogRangeOn) != 0) {
    const f64 centre = f32_at(cpu, gx_record(cpu) + gx_shadow::fogRangeCenter);
    const f64 near_single = float_argument(near_z);
    r.fpr[1] = {near_single, near_single};
    r.fpr[2] = {centre, centre};
    call_guest_at_bl<at::GXSetViewportJitter, at::__GXSetRange>(cpu);
  }
  gx_xf_header(cpu, 6, 0x101A);
  for (const f64 value : {sx, sy, sz, ox, oy, zmax}) gx_fifo_u32(cpu, ppc::stfs_bits(value));
  gx_set_no_bp(cpu, 1);
}

// GXSetViewportJitter with field 1, its arguments rounded to single.
void GXSetViewport(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  rt::Frame frame = rt::frame_enter(cpu, 8);
  for (u32 i = 1; i <= 6; ++i) r.fpr[i].ps0 = float_argument(r.fpr[i].ps0);
  r.gpr[3] = 1;
  call_guest_at_bl<at::GXSetViewport, at::GXSetViewportJitter>(cpu);
}

void GXGetViewportv(Cpu& cpu) {
  const u32 vec = cpu.regs.gpr[3];
  const u32 gx = gx_record(cpu);
  for (u32 i = 0; i < 6; ++i) copy_single(cpu, vec + 4 * i, gx + gx_shadow::viewport + 4 * i);
}

// r3 left, r4 top, r5 width, r6 height, offset by 342 into 11-bit fields
// (wider values spill into the bits above).
void GXSetScissor(Cpu& cpu) {
  const rt::Regs& r = cpu.regs;
  const u32 left = r.gpr[3];
  const u32 top = r.gpr[4];
  const u32 width = r.gpr[5];
  const u32 height = r.gpr[6];
  const u32 tl = gx_record(cpu) + gx_shadow::scissorTL;
  const u32 br = gx_record(cpu) + gx_shadow::scissorBR;
  gx_update(cpu, tl, 0x7FF, top + 342);
  gx_update(cpu, tl, 0x7FF000, (left + 342) << 12);
  gx_update(cpu, br, 0x7FF, top + height + 341);
  gx_update(cpu, br, 0x7FF000, (left + width + 341) << 12);
  gx_send_bp_shadow(cpu, gx_shadow::scissorTL);
  gx_send_bp_shadow(cpu, gx_shadow::scissorBR);
  gx_bp_sent(cpu);
}

// r3 x and r4 y offset, in pairs of pixels.
void GXSetScissorBoxOffset(Cpu& cpu) {
  const u32 hx = (cpu.regs.gpr[3] + 342) >> 1;
  const u32 hy = (cpu.regs.gpr[4] + 342) >> 1;
  gx_bp(cpu, 0x59000000 | (hx & 0x00F003FF) | ((hy << 10) & 0x00FFFC00));
  gx_bp_sent(cpu);
}

void GXSetClipMode(Cpu& cpu) {
  gx_xf(cpu, 0x1005, cpu.regs.gpr[3]);
  gx_set_no_bp(cpu, 1);
}

// r3 the matrix-index attribute: 0-4 send word A, 5 and up word B, to the CP
// and to the XF.
void __GXSetMatrixIndex(Cpu& cpu) {
  const bool b = i32(cpu.regs.gpr[3]) >= 5;
  const u32 field = b ? gx_shadow::mtxIndexB : gx_shadow::mtxIndexA;
  gx_fifo_u8(cpu, 0x08);
  gx_fifo_u8(cpu, b ? 0x40 : 0x30);
  gx_fifo_u32(cpu, rt::read32(cpu, gx_record(cpu) + field));
  gx_xf(cpu, b ? 0x1019 : 0x1018, rt::read32(cpu, gx_record(cpu) + field));
  gx_set_no_bp(cpu, 1);
}

constexpr Port kPorts[] = {
    {at::GXProject, GXProject, rt::return_kind::none},
    {at::GXSetProjection, GXSetProjection, rt::return_kind::none},
    {at::GXGetProjectionv, GXGetProjectionv, rt::return_kind::none},
    {at::WriteMTXPS4x3, WriteMTXPS4x3, rt::return_kind::none},
    {at::WriteMTXPS3x3from3x4, WriteMTXPS3x3from3x4, rt::return_kind::none},
    {at::WriteMTXPS4x2, WriteMTXPS4x2, rt::return_kind::none},
    {at::GXLoadPosMtxImm, GXLoadPosMtxImm, rt::return_kind::none},
    {at::GXLoadNrmMtxImm, GXLoadNrmMtxImm, rt::return_kind::none},
    {at::GXSetCurrentMtx, GXSetCurrentMtx, rt::return_kind::none},
    {at::GXLoadTexMtxImm, GXLoadTexMtxImm, rt::return_kind::none},
    {at::GXSetViewportJitter, GXSetViewportJitter, rt::return_kind::none},
    {at::GXSetViewport, GXSetViewport, rt::return_kind::none},
    {at::GXGetViewportv, GXGetViewportv, rt::return_kind::none},
    {at::GXSetScissor, GXSetScissor, rt::return_kind::none},
    {at::GXSetScissorBoxOffset, GXSetScissorBoxOffset, rt::return_kind::none},
    {at::GXSetClipMode, GXSetClipMode, rt::return_kind::none},
    {at::__GXSetMatrixIndex, __GXSetMatrixIndex, rt::return_kind::none},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vessark_gx_GXTransform
