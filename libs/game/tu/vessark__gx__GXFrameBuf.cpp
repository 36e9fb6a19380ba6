// GX copies out of the embedded framebuffer: the display copy to an external
// framebuffer and the texture copy, their source, destination, clamp, gamma,
// vertical scale, field mode, sample pattern and vertical filter, the clear
// colour and depth, and the bounding-box reset.
#include "game/port.h"
#include "game/shared/gx_fifo.h"

namespace korv::game::tu::u_vessark_gx_GXFrameBuf {
namespace {

namespace at {
constexpr u32 GXSetDispCopySrc = 0x8033D408;
constexpr u32 GXSetTexCopySrc = 0x8033D4C8;
constexpr u32 GXSetDispCopyDst = 0x8033D588;
constexpr u32 GXSetTexCopyDst = 0x8033D5CC;
constexpr u32 GXSetDispCopyFrame2Field = 0x8033D73C;
constexpr u32 GXSetCopyClamp = 0x8033D768;
constexpr u32 GXSetDispCopyYScale = 0x8033D7E4;
constexpr u32 GXSetCopyClear = 0x8033D8A0;
constexpr u32 GXSetCopyFilter = 0x8033D908;
constexpr u32 GXSetDispCopyGamma = 0x8033DB30;
constexpr u32 GXCopyDisp = 0x8033DB4C;
constexpr u32 GXCopyTex = 0x8033DCBC;
constexpr u32 GXClearBoundingBox = 0x8033DE4C;
constexpr u32 __cvt_fp2unsigned = 0x803228C0;
constexpr u32 __GetImageTileCount = 0x8033E8E8;
}  // namespace at

u32 field(Cpu& cpu, u32 offset) { return gx_record(cpu) + offset; }

// r3 left, r4 top, r5 width, r6 height (low 16 bits each) into a source and
// a size word; a width or height of 0 spills its -1 into the bits above.
void set_copy_src(Cpu& cpu, u32 src, u32 size) {
  const rt::Regs& r = cpu.regs;
  const u32 left = r.gpr[3] & 0xFFFF;
  const u32 top = r.gpr[4] & 0xFFFF;
  const u32 width = r.gpr[5] & 0xFFFF;
  const u32 height = r.gpr[6] & 0xFFFF;
  rt::write32(cpu, field(cpu, src), 0);
  gx_update(cpu, field(cpu, src), 0x3FF, left);
  gx_update(cpu, field(cpu, src), 0x000FFC00, top << 10);
  gx_update(cpu, field(cpu, src), 0xFF000000, 0x49000000);
  rt::write32(cpu, field(cpu, size), 0);
  gx_update(cpu, field(cpu, size), 0x3FF, width - 1);
  gx_update(cpu, field(cpu, size), 0x000FFC00, (height << 10) - 0x400);
  gx_update(cpu, field(cpu, size), 0xFF000000, 0x4A000000);
}

void GXSetDispCopySrc(Cpu& cpu) { set_copy_src(cpu, gx_shadow::dispCopySrc, gx_shadow::dispCopySize); }
void GXSetTexCopySrc(Cpu& cpu) { set_copy_src(cpu, gx_shadow::texCopySrc, gx_shadow::texCopySize); }

// A stride word from 0: `lines` in bits 0-9, the register number 0x4D.
void set_stride(Cpu& cpu, u32 stride, u32 lines) {
  rt::write32(cpu, field(cpu, stride), 0);
  gx_update(cpu, field(cpu, stride), 0x3FF, lines);
  gx_update(cpu, field(cpu, stride), 0xFF000000, 0x4D000000);
}

// r3 width in pixels (low 16 bits): the line length at two bytes a pixel in
// 32-byte units.
void GXSetDispCopyDst(Cpu& cpu) { set_stride(cpu, gx_shadow::dispCopyStride, ((cpu.regs.gpr[3] & 0xFFFF) >> 4) & 0x7FF); }

// r3 width, r4 height (low 16 bits), r5 texture format, r6 half-scale flag
// (low byte). The stride is the image's tiles across times the 32-byte
// blocks of a tile.
void GXSetTexCopyDst(Cpu& cpu) {
  const rt::Regs& r = cpu.regs;
  const u32 width = r.gpr[3] & 0xFFFF;
  const u32 height = r.gpr[4] & 0xFFFF;
  const u32 format = r.gpr[5];
  const u32 half = r.gpr[6] & 0xFF;
  rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 sp = cpu.regs.gpr[1];
  rt::write8(cpu, field(cpu, gx_shadow::texCopyZ), 0);
  if (format < 4 || format == 38)
    gx_update(cpu, field(cpu, gx_shadow::texCopyCtrl), 0, 0x18000);
  else
    gx_update(cpu, field(cpu, gx_shadow::texCopyCtrl), 0x18000, 0x10000);
  rt::write8(cpu, field(cpu, gx_shadow::texCopyZ), u8((format >> 4) & 1));
  const u32 g = format == 19 ? 11 : format & 0xF;
  gx_update(cpu, field(cpu, gx_shadow::texCopyCtrl), 0x8, g & 0x8);
  cpu.regs.gpr[3] = format;
  cpu.regs.gpr[4] = width;
  cpu.regs.gpr[5] = height;
  cpu.regs.gpr[6] = sp + 32;
  cpu.regs.gpr[7] = sp + 28;
  cpu.regs.gpr[8] = sp + 24;
  call_guest_at_bl<at::GXSetTexCopyDst, at::__GetImageTileCount>(cpu);
  set_stride(cpu, gx_shadow::texCopyStride, rt::read32(cpu, sp + 32) * rt::read32(cpu, sp + 24));
  gx_update(cpu, field(cpu, gx_shadow::texCopyCtrl), 0x200, half << 9);
  gx_update(cpu, field(cpu, gx_shadow::texCopyCtrl), 0x70, (format & 7) << 4);
}

// r3 frame-to-field mode of the display copy; the texture copy has none.
void GXSetDispCopyFrame2Field(Cpu& cpu) {
  gx_update(cpu, field(cpu, gx_shadow::dispCopyCtrl), 0x3000, cpu.regs.gpr[3] << 12);
  gx_update(cpu, field(cpu, gx_shadow::texCopyCtrl), 0x3000, 0);
}

// r3 clamp flags (bit 0 top, bit 1 bottom) of both copies.
void GXSetCopyClamp(Cpu& cpu) {
  const u32 clamp = cpu.regs.gpr[3];
  for (const u32 ctrl : {gx_shadow::dispCopyCtrl, gx_shadow::texCopyCtrl}) {
    gx_update(cpu, field(cpu, ctrl), 0x1, clamp & 1);
    gx_update(cpu, field(cpu, ctrl), 0x2, clamp & 2);
  }
}

template <u32 K>
u32 to_unsigned(Cpu& cpu, f64 x) {
  cpu.regs.fpr[1].ps0 = x;
  call_guest_at_bl<at::GXSetDispCopyYScale, at::__cvt_fp2unsigned, K>(cpu);
  return cpu.regs.gpr[3];
}

// f1 vertical scale factor: sends the step in 1/256 units (nine bits) and
// gives in r3 the external-framebuffer lines the copy writes.
void GXSetDispCopyYScale(Cpu& cpu) {
  const f64 factor = cpu.regs.fpr[1].ps0;
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 step = to_unsigned<0>(cpu, ppc::fdivs(256.0, factor)) & 0x1FF;
  const f64 q = ppc::fdivs(256.0, f64(step));
  gx_bp(cpu, 0x4E000000 | step);
  gx_bp_sent(cpu);
  gx_update(cpu, field(cpu, gx_shadow::dispCopyCtrl), 0x400, step == 256 ? 0 : 0x400);
  const u32 height = ((rt::read32(cpu, field(cpu, gx_shadow::dispCopySize)) >> 10) & 0x3FF) + 1;
  to_unsigned<1>(cpu, ppc::fmuls(f64(height), q));
}

// r3 the clear colour (red, green, blue, alpha bytes), r4 the clear depth.
void GXSetCopyClear(Cpu& cpu) {
  const u32 c = cpu.regs.gpr[3];
  const u32 red = rt::read8(cpu, c);
  const u32 alpha = rt::read8(cpu, c + 3);
  gx_bp(cpu, 0x4F000000 + (alpha << 8) + red);
  const u32 blue = rt::read8(cpu, c + 2);
  const u32 green = rt::read8(cpu, c + 1);
  gx_bp(cpu, 0x50000000 + (green << 8) + blue);
  gx_bp(cpu, 0x51000000 | (cpu.regs.gpr[4] & 0xFFFFFF));
  gx_bp_sent(cpu);
}

// r3 sample-pattern flag (low byte), r4 24 pattern bytes, r5 vertical-filter
// flag (low byte), r6 7 filter coefficients. The four sample words are
// built in the frame; without a pattern every sample sits at (6, 6).
void GXSetCopyFilter(Cpu& cpu) {
  const rt::Regs& r = cpu.regs;
  const bool pattern = (r.gpr[3] & 0xFF) != 0;
  const u32 samples = r.gpr[4];
  const bool filter = (r.gpr[5] & 0xFF) != 0;
  const u32 coefs = r.gpr[6];
  rt::Frame frame = rt::frame_enter(cpu, 80);
  const u32 words = cpu.regs.gpr[1] + 8;
  for (u32 k = 0; k < 4; ++k) {
    const u32 word = words + 4 * k;
    if (!pattern) {
      rt::write32(cpu, word, (k + 1) << 24 | 0x666666);
      continue;
    }
    rt::write32(cpu, word, 0);
    for (u32 j = 0; j < 6; ++j) gx_update(cpu, word, 0xFu << (4 * j), u32(rt::read8(cpu, samples + 6 * k + j)) << (4 * j));
    gx_update(cpu, word, 0xFF000000, (k + 1) << 24);
  }
  for (u32 k = 0; k < 4; ++k) gx_bp(cpu, rt::read32(cpu, words + 4 * k));
  u32 c0 = 0x53595000;
  u32 c1 = 0x54000015;
  if (filter) {
    u32 c[7];
    for (u32 i = 0; i < 7; ++i) c[i] = rt::read8(cpu, coefs + i);
    c0 = 0x53000000 | (c[0] & 0x3F) | ((c[1] & 0x3F) << 6) | ((c[2] & 0x3F) << 12) | (c[3] << 18);
    c1 = 0x54000000 + (c[4] & 0x3F) + ((c[5] & 0x3F) << 6) + (c[6] << 12);
  }
  gx_bp(cpu, c0);
  gx_bp(cpu, c1);
  gx_bp_sent(cpu);
}

// r3 gamma of the display copy (not masked).
void GXSetDispCopyGamma(Cpu& cpu) { gx_update(cpu, field(cpu, gx_shadow::dispCopyCtrl), 0x180, cpu.regs.gpr[3] << 7); }

u32 shadow(Cpu& cpu, u32 offset) { return rt::read32(cpu, field(cpu, offset)); }

// The depth compare forced on and blending and logic operations off while a
// copy clears.
void force_clear_modes(Cpu& cpu) {
  gx_bp(cpu, shadow(cpu, gx_shadow::peZMode) | 0xF);
  gx_bp(cpu, shadow(cpu, gx_shadow::peBlendMode) & ~3u);
}
void restore_clear_modes(Cpu& cpu) {
  gx_bp(cpu, shadow(cpu, gx_shadow::peZMode));
  gx_bp(cpu, shadow(cpu, gx_shadow::peBlendMode));
}

// The copy's source, size, stride and destination words, then its control
// word with the clear flag (the byte shifted whole) and the display-copy bit.
void send_copy(Cpu& cpu, u32 src, u32 size, u32 stride, u32 ctrl, u32 dest, u32 clear, bool display) {
  gx_bp(cpu, shadow(cpu, src));
  gx_bp(cpu, shadow(cpu, size));
  gx_bp(cpu, shadow(cpu, stride));
  gx_bp(cpu, ((dest >> 5) & 0xFFFFFF) | 0x4B000000);
  gx_update(cpu, field(cpu, ctrl), 0x800, clear << 11);
  gx_update(cpu, field(cpu, ctrl), display ? 0 : 0x4000, display ? 0x4000 : 0);
  gx_bp(cpu, gx_update(cpu, field(cpu, ctrl), 0xFF000000, 0x52000000));
}

// r3 destination, r4 clear flag (low byte).
void GXCopyDisp(Cpu& cpu) {
  const u32 dest = cpu.regs.gpr[3];
  const u32 clear = cpu.regs.gpr[4] & 0xFF;
  if (clear != 0) force_clear_modes(cpu);
  const u32 pixel = shadow(cpu, gx_shadow::pePixelCtrl);
  const bool early = (pixel & 0x40) != 0 && (clear != 0 || (pixel & 7) == 3);
  if (early) gx_bp(cpu, pixel & ~0x40u);
  send_copy(cpu, gx_shadow::dispCopySrc, gx_shadow::dispCopySize, gx_shadow::dispCopyStride, gx_shadow::dispCopyCtrl,
            dest, clear, true);
  if (clear != 0) restore_clear_modes(cpu);
  if (early) gx_bp(cpu, shadow(cpu, gx_shadow::pePixelCtrl));
  gx_bp_sent(cpu);
}

// r3 destination, r4 clear flag (low byte). A depth copy forces pixel format
// 3 for its duration.
void GXCopyTex(Cpu& cpu) {
  const u32 dest = cpu.regs.gpr[3];
  const u32 clear = cpu.regs.gpr[4] & 0xFF;
  if (clear != 0) force_clear_modes(cpu);
  const u32 pixel = shadow(cpu, gx_shadow::pePixelCtrl);
  const bool depth = rt::read8(cpu, field(cpu, gx_shadow::texCopyZ)) != 0;
  const bool force = depth && (pixel & 7) != 3;
  const bool early = (pixel & 0x40) != 0 && (clear != 0 || (pixel & 7) == 3 || depth);
  if (force || early) {
    u32 sent = pixel;
    if (force) sent = (sent & ~7u) | 3;
    if (early) sent &= ~0x40u;
    gx_bp(cpu, sent);
  }
  send_copy(cpu, gx_shadow::texCopySrc, gx_shadow::texCopySize, gx_shadow::texCopyStride, gx_shadow::texCopyCtrl,
            dest, clear, false);
  if (clear != 0) restore_clear_modes(cpu);
  if (force || early) gx_bp(cpu, shadow(cpu, gx_shadow::pePixelCtrl));
  gx_bp_sent(cpu);
}

void GXClearBoundingBox(Cpu& cpu) {
  gx_bp(cpu, 0x550003FF);
  gx_bp(cpu, 0x560003FF);
  gx_bp_sent(cpu);
}

constexpr Port kPorts[] = {
    {at::GXSetDispCopySrc, GXSetDispCopySrc, rt::return_kind::none},
    {at::GXSetTexCopySrc, GXSetTexCopySrc, rt::return_kind::none},
    {at::GXSetDispCopyDst, GXSetDispCopyDst, rt::return_kind::none},
    {at::GXSetTexCopyDst, GXSetTexCopyDst, rt::return_kind::none},
    {at::GXSetDispCopyFrame2Field, GXSetDispCopyFrame2Field, rt::return_kind::none},
    {at::GXSetCopyClamp, GXSetCopyClamp, rt::return_kind::none},
    {at::GXSetDispCopyYScale, GXSetDispCopyYScale, rt::return_kind::r3},
    {at::GXSetCopyClear, GXSetCopyClear, rt::return_kind::none},
    {at::GXSetCopyFilter, GXSetCopyFilter, rt::return_kind::none},
    {at::GXSetDispCopyGamma, GXSetDispCopyGamma, rt::return_kind::none},
    {at::GXCopyDisp, GXCopyDisp, rt::return_kind::none},
    {at::GXCopyTex, GXCopyTex, rt::return_kind::none},
    {at::GXClearBoundingBox, GXClearBoundingBox, rt::return_kind::none},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vessark_gx_GXFrameBuf
