// GX pixel engine: blending, colour and alpha update, dither, depth mode and
// compare location, the pixel and depth format, destination alpha, the field
// mask and mode, and fog with its range adjustment.
#include "game/port.h"
#include "game/shared/gx_fifo.h"
#include "game/shared/bl_or_last_at.h"

namespace korv::game::tu::u_vessark_gx_GXPixel {
namespace {

namespace at {
constexpr u32 GXSetFog = 0x803407C4;
constexpr u32 GXInitFogAdjTable = 0x80340974;
constexpr u32 GXSetFogRangeAdj = 0x80340B3C;
constexpr u32 GXSetBlendMode = 0x80340C3C;
constexpr u32 GXSetColorUpdate = 0x80340D40;
constexpr u32 GXSetAlphaUpdate = 0x80340D80;
constexpr u32 GXSetZMode = 0x80340DC0;
constexpr u32 GXSetZCompLoc = 0x80340E38;
constexpr u32 GXSetPixelFmt = 0x80340E78;
constexpr u32 GXSetDither = 0x80340F88;
constexpr u32 GXSetDstAlpha = 0x80340FC8;
constexpr u32 GXSetFieldMask = 0x8034101C;
constexpr u32 GXSetFieldMode = 0x80341054;
constexpr u32 __cvt_fp2unsigned = 0x803228C0;
constexpr u32 __GXFlushTextureState = 0x8033FDA0;
constexpr u32 p2f_306 = 0x80401508;  // 8 words: the PE pixel format of each pixel format
}  // namespace at

// __cvt_fp2unsigned of f1, the unsigned integer in r3; the k-th such call
// of Function.
template <u32 Function>
u32 to_unsigned(Cpu& cpu, f64 x, u32 k) {
  cpu.regs.fpr[1].ps0 = x;
  call_guest_at_bl_or_last_at<Function, at::__cvt_fp2unsigned, 10>(cpu, k);
  return cpu.regs.gpr[3];
}

// r3 fog type, f1 start and f2 end depth, f3 near and f4 far plane, r4 the
// fog colour (red, green, blue bytes).
void GXSetFog(Cpu& cpu) {
  const rt::Regs& r = cpu.regs;
  const u32 type = r.gpr[3];
  const u32 colour = r.gpr[4];
  const f64 start = r.fpr[1].ps0;
  const f64 end = r.fpr[2].ps0;
  const f64 near_z = r.fpr[3].ps0;
  const f64 far_z = r.fpr[4].ps0;
  rt::Frame frame = rt::frame_enter(cpu, 72);
  const u32 sp = cpu.regs.gpr[1];
  f64 a = 0.0;
  f64 b = 0.5;
  f64 c = 0.0;
  if (!(end == start) && !(far_z == near_z)) {
    a = ppc::fdivs(ppc::fmuls(far_z, near_z), ppc::fmuls(ppc::fsubs(far_z, near_z), ppc::fsubs(end, start)));
    b = ppc::fdivs(far_z, ppc::fsubs(far_z, near_z));
    c = ppc::fdivs(start, ppc::fsubs(end, start));
  }
  // b into [0.5, 1], e the power of two taken out.
  i32 e = 0;
  while (b > 1.0) {
    b = ppc::fmuls(b, 0.5);
    ++e;
  }
  while (b > 0.0 && b < 0.5) {
    b = ppc::fmuls(b, 2.0);
    --e;
  }
  const u32 shift = u32(e + 1);
  const f64 divisor = (shift & 63) >= 32 ? 0.0 : f64(i32(1u << (shift & 63)));
  store_f32(cpu, sp + 0x2C, ppc::fdivs(a, divisor));
  const u32 mantissa = to_unsigned<at::GXSetFog>(cpu, ppc::fmuls(8388638.0, b), 0);
  store_f32(cpu, sp + 0x28, c);
  const u32 c_bits = rt::read32(cpu, sp + 0x28);
  const u32 a_bits = rt::read32(cpu, sp + 0x2C);
  const u32 blue = rt::read8(cpu, colour + 2);
  const u32 green = rt::read8(cpu, colour + 1);
  const u32 red = rt::read8(cpu, colour);
  gx_bp(cpu, 0xEE000000 | (a_bits >> 12));
  gx_bp(cpu, 0xEF000000 | (mantissa & 0xFFFFFF));
  gx_bp(cpu, 0xF0000000 | (shift & 0xFFFFFF));
  gx_bp(cpu, 0xF1000000 + ((type & 7) << 21) + (c_bits >> 12));
  gx_bp(cpu, 0xF2000000 | red << 16 | green << 8 | blue);
  gx_bp_sent(cpu);
}

// The guest's own square root of v here: three Newton steps from the
// estimate with the product and the difference rounded apart, then rounded
// to single. v not above 0 (or a NaN) comes back as it is.
f64 fog_sqrt(f64 v) {
  if (!(v > 0.0)) return v;
  f64 g = ppc::frsqrte(v);
  for (u32 i = 0; i < 3; ++i) g = ppc::fmul(ppc::fmul(0.5, g), ppc::fsub(3.0, ppc::fmul(v, ppc::fmul(g, g))));
  return ppc::to_single(ppc::fmul(v, g));
}

// r3 the table of ten halfwords, r4 viewport width (low 16 bits), r5 the
// projection matrix (4x4 singles): the widening of the fog distance at ten
// distances from the screen's centre, in 1/256 units.
void GXInitFogAdjTable(Cpu& cpu) {
  const u32 table = cpu.regs.gpr[3];
  const u32 width = cpu.regs.gpr[4] & 0xFFFF;
  const u32 p = cpu.regs.gpr[5];
  rt::Frame frame = rt::frame_enter(cpu, 128);
  const auto element = [&cpu, p](u32 row, u32 col) { return f32_at(cpu, p + 4 * (4 * row + col)); };
  f64 near_z;
  f64 side;
  if (element(3, 3) != 0.0) {
    near_z = ppc::fdivs(ppc::fadds(1.0, element(2, 3)), element(2, 2));
    side = ppc::fdivs(ppc::fneg(ppc::fsubs(element(0, 3), 1.0)), element(0, 0));
  } else {
    near_z = ppc::fdivs(element(2, 3), ppc::fsubs(element(2, 2), 1.0));
    side = ppc::fdivs(ppc::fmuls(near_z, ppc::fadds(1.0, element(0, 2))), element(0, 0));
  }
  const f64 step = ppc::fdivs(2.0, f64(width));
  for (u32 i = 0; i < 10; ++i) {
    const f64 x = ppc::fmuls(ppc::fmuls(f64(32 * (i + 1)), step), side);
    const f64 v = ppc::fadds(1.0, ppc::fdivs(ppc::fmuls(x, x), ppc::fmuls(near_z, near_z)));
    const u32 factor = to_unsigned<at::GXInitFogAdjTable>(cpu, ppc::fmuls(256.0, fog_sqrt(v)), i);
    rt::write16(cpu, table + 2 * i, u16(factor & 0xFFF));
  }
}

// r3 enable (low byte), r4 centre (low 16 bits), r5 the table.
void GXSetFogRangeAdj(Cpu& cpu) {
  const u32 enable = cpu.regs.gpr[3] & 0xFF;
  const u32 centre = cpu.regs.gpr[4] & 0xFFFF;
  const u32 table = cpu.regs.gpr[5];
  if (enable != 0) {
    for (u32 k = 0; k < 5; ++k) {
      const u32 lo = rt::read16(cpu, table + 4 * k);
      const u32 hi = rt::read16(cpu, table + 4 * k + 2);
      gx_bp(cpu, ((0xE9 + k) << 24) + ((hi << 12) & 0xFFF000) + (lo & 0xFFF));
    }
  }
  gx_bp(cpu, 0xE8000000 | ((centre + 342) & 0x1FBFF) | (enable << 10));
  gx_bp_sent(cpu);
}

void send_shadow(Cpu& cpu, u32 field) {
  gx_send_bp_shadow(cpu, field);
  gx_bp_sent(cpu);
}

// r3 type (0 none, 1 blend, 2 logic operation, 3 subtract), r4 source and
// r5 destination factor, r6 logic operation.
void GXSetBlendMode(Cpu& cpu) {
  const rt::Regs& r = cpu.regs;
  const u32 type = r.gpr[3];
  const u32 word = gx_record(cpu) + gx_shadow::peBlendMode;
  gx_update(cpu, word, 0x1, type == 1 || type == 3 ? 1 : 0);
  gx_update(cpu, word, 0x800, type == 3 ? 0x800 : 0);
  gx_update(cpu, word, 0x2, type == 2 ? 2 : 0);
  gx_update(cpu, word, 0xF000, r.gpr[6] << 12);
  gx_update(cpu, word, 0x700, r.gpr[4] << 8);
  gx_update(cpu, word, 0xE0, r.gpr[5] << 5);
  gx_update(cpu, word, 0xFF000000, 0x41000000);
  send_shadow(cpu, gx_shadow::peBlendMode);
}

// One flag (low byte of r3, shifted whole) of a pixel-engine word, sent.
void set_flag(Cpu& cpu, u32 field, u32 shift) {
  gx_update(cpu, gx_record(cpu) + field, 1u << shift, (cpu.regs.gpr[3] & 0xFF) << shift);
  send_shadow(cpu, field);
}

void GXSetColorUpdate(Cpu& cpu) { set_flag(cpu, gx_shadow::peBlendMode, 3); }
void GXSetAlphaUpdate(Cpu& cpu) { set_flag(cpu, gx_shadow::peBlendMode, 4); }

// r3 compare enable (low byte), r4 compare function, r5 update enable (low byte).
void GXSetZMode(Cpu& cpu) {
  const rt::Regs& r = cpu.regs;
  const u32 word = gx_record(cpu) + gx_shadow::peZMode;
  gx_update(cpu, word, 0x1, r.gpr[3] & 0xFF);
  gx_update(cpu, word, 0xE, r.gpr[4] << 1);
  gx_update(cpu, word, 0x10, (r.gpr[5] & 0xFF) << 4);
  send_shadow(cpu, gx_shadow::peZMode);
}

void GXSetZCompLoc(Cpu& cpu) { set_flag(cpu, gx_shadow::pePixelCtrl, 6); }

// r3 pixel format, r4 depth format; the PE format comes from the game's
// table. A changed control word is sent and marks the gen-mode word.
void GXSetPixelFmt(Cpu& cpu) {
  const rt::Regs& r = cpu.regs;
  const u32 pixel = r.gpr[3];
  const u32 depth = r.gpr[4];
  const u32 gx = gx_record(cpu);
  const u32 ctrl = gx + gx_shadow::pePixelCtrl;
  const u32 old = rt::read32(cpu, ctrl);
  gx_update(cpu, ctrl, 0x7, rt::read32(cpu, at::p2f_306 + 4 * pixel));
  const u32 now = gx_update(cpu, ctrl, 0x38, depth << 3);
  if (now != old) {
    gx_bp(cpu, now);
    gx_update(cpu, gx + gx_shadow::genModeReg, 0x200, pixel == 2 ? 0x200 : 0);
    gx_update(cpu, gx + gx_shadow::dirtyFlags, 0, 0x04);
  }
  if (rt::read32(cpu, at::p2f_306 + 4 * pixel) == 4) {
    const u32 alpha = gx + gx_shadow::peDstAlpha;
    gx_update(cpu, alpha, 0x600, ((pixel - 4) & 3) << 9);
    gx_bp(cpu, gx_update(cpu, alpha, 0xFF000000, 0x42000000));
  }
  gx_bp_sent(cpu);
}

void GXSetDither(Cpu& cpu) { set_flag(cpu, gx_shadow::peBlendMode, 2); }

// r3 enable, r4 alpha (low bytes).
void GXSetDstAlpha(Cpu& cpu) {
  const u32 word = gx_record(cpu) + gx_shadow::peDstAlpha;
  gx_update(cpu, word, 0xFF, cpu.regs.gpr[4] & 0xFF);
  gx_update(cpu, word, 0x100, (cpu.regs.gpr[3] & 0xFF) << 8);
  send_shadow(cpu, gx_shadow::peDstAlpha);
}

// r3 first and r4 second field mask (low bytes); nothing is kept.
void GXSetFieldMask(Cpu& cpu) {
  gx_bp(cpu, 0x44000000 | ((cpu.regs.gpr[4] & 0xFF) & 0xFD) | ((cpu.regs.gpr[3] & 0xFF) << 1));
  gx_bp_sent(cpu);
}

// r3 field mode, r4 line-aspect flag (low bytes).
void GXSetFieldMode(Cpu& cpu) {
  const u32 mode = cpu.regs.gpr[3] & 0xFF;
  const u32 aspect = cpu.regs.gpr[4] & 0xFF;
  rt::Frame frame = rt::frame_enter(cpu, 32);
  gx_bp(cpu, gx_update(cpu, gx_record(cpu) + gx_shadow::linePtSize, 0x400000, aspect << 22));
  call_guest_at_bl<at::GXSetFieldMode, at::__GXFlushTextureState, 0>(cpu);
  gx_bp(cpu, 0x68000000 | mode);
  call_guest_at_bl<at::GXSetFieldMode, at::__GXFlushTextureState, 1>(cpu);
}

constexpr Port kPorts[] = {
    {at::GXSetFog, GXSetFog, rt::return_kind::none},
    {at::GXInitFogAdjTable, GXInitFogAdjTable, rt::return_kind::none},
    {at::GXSetFogRangeAdj, GXSetFogRangeAdj, rt::return_kind::none},
    {at::GXSetBlendMode, GXSetBlendMode, rt::return_kind::none},
    {at::GXSetColorUpdate, GXSetColorUpdate, rt::return_kind::none},
    {at::GXSetAlphaUpdate, GXSetAlphaUpdate, rt::return_kind::none},
    {at::GXSetZMode, GXSetZMode, rt::return_kind::none},
    {at::GXSetZCompLoc, GXSetZCompLoc, rt::return_kind::none},
    {at::GXSetPixelFmt, GXSetPixelFmt, rt::return_kind::none},
    {at::GXSetDither, GXSetDither, rt::return_kind::none},
    {at::GXSetDstAlpha, GXSetDstAlpha, rt::return_kind::none},
    {at::GXSetFieldMask, GXSetFieldMask, rt::return_kind::none},
    {at::GXSetFieldMode, GXSetFieldMode, rt::return_kind::none},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vessark_gx_GXPixel
