// GX indirect texturing: the indirect matrices, the indirect settings of the
// TEV stages, the order and coordinate scales of the four indirect stages,
// their count, and the indirect texture-map mask with its re-send.
#include "game/port.h"
#include "game/shared/gx_fifo.h"

namespace korv::game::tu::u_vessark_gx_GXBump {
namespace {

namespace at {
constexpr u32 GXSetTevIndirect = 0x8033F758;
constexpr u32 GXSetIndTexMtx = 0x8033F7F4;
constexpr u32 GXSetIndTexCoordScale = 0x8033F954;
constexpr u32 GXSetIndTexOrder = 0x8033FB28;
constexpr u32 GXSetNumIndStages = 0x8033FC60;
constexpr u32 GXSetTevDirect = 0x8033FC8C;
constexpr u32 __GXUpdateBPMask = 0x8033FCD4;
constexpr u32 __GXFlushTextureState = 0x8033FDA0;
}  // namespace at

// w with its field at `mask` replaced by value << shift (value unmasked).
constexpr u32 with_field(u32 w, u32 mask, u32 value, u32 shift) { return (w & ~mask) | (value << shift); }

// r3 TEV stage, r4 indirect stage, r5 format, r6 bias, r7 matrix, r8 s wrap,
// r9 t wrap, r10 add previous (low byte); on the caller's stack the
// level-of-detail flag (low byte) and the alpha selection. The word is built
// in registers, field by field, so high bits of an argument survive where no
// later field clears them.
void GXSetTevIndirect(Cpu& cpu) {
  const rt::Regs& r = cpu.regs;
  const u32 lod = rt::read32(cpu, r.gpr[1] + 8) & 0xFF;
  const u32 alpha = rt::read32(cpu, r.gpr[1] + 12);
  rt::Frame frame = rt::frame_enter(cpu, 40);
  u32 w = 0;
  w = with_field(w, 0x3, r.gpr[4], 0);
  w = with_field(w, 0xC, r.gpr[5], 2);
  w = with_field(w, 0x70, r.gpr[6], 4);
  w = with_field(w, 0x180, alpha, 7);
  w = with_field(w, 0x1E00, r.gpr[7], 9);
  w = with_field(w, 0xE000, r.gpr[8], 13);
  w = with_field(w, 0x70000, r.gpr[9], 16);
  w = with_field(w, 0x80000, lod, 19);
  w = with_field(w, 0x100000, r.gpr[10] & 0xFF, 20);
  w = (w & 0x00FFFFFF) | (r.gpr[3] + 0x10) << 24;
  gx_bp(cpu, w);
  gx_bp_sent(cpu);
}

// An entry of the matrix: 1024 times the single, truncated to an integer
// with saturation, 11 bits kept.
u32 matrix_entry(Cpu& cpu, u32 addr) {
  const f64 product = ppc::fmuls(1024.0, f32_at(cpu, addr));
  return u32(ppc::bits_of(ppc::fctiwz(product))) & 0x7FF;
}

// r3 matrix id, r4 the 2x3 matrix of singles, r5 scale exponent: three BP
// words, one per column, each with two bits of the biased exponent.
void GXSetIndTexMtx(Cpu& cpu) {
  constexpr u32 kIndex[] = {0, 0, 1, 2, 0, 0, 1, 2, 0, 0, 1, 2};
  const u32 id = cpu.regs.gpr[3];
  const u32 mtx = cpu.regs.gpr[4];
  const u32 e = cpu.regs.gpr[5] + 17;
  rt::Frame frame = rt::frame_enter(cpu, 120);
  const u32 m = id >= 1 && id <= 11 ? kIndex[id] : 0;
  const u32 sp = cpu.regs.gpr[1];
  for (u32 col = 0; col < 3; ++col) {
    const u32 slot = sp + 8 + 8 * col;
    rt::write32(cpu, slot, matrix_entry(cpu, mtx + 4 * col));
    rt::write32(cpu, slot + 4, matrix_entry(cpu, mtx + 12 + 4 * col));
    const u32 row0 = rt::read32(cpu, slot);
    const u32 row1 = rt::read32(cpu, slot + 4);
    gx_bp(cpu, (6 + 3 * m + col) << 24 | ((e >> (2 * col)) & 3) << 22 | ((row1 << 11) & 0x3FF800) | (row0 & 0x7FF));
  }
  gx_bp_sent(cpu);
}

// r3 indirect stage, r4 s scale, r5 t scale.
void GXSetIndTexCoordScale(Cpu& cpu) {
  const u32 i = cpu.regs.gpr[3];
  if (i <= 3) {
    const u32 word = gx_record(cpu) + (i < 2 ? gx_shadow::indScale01 : gx_shadow::indScale23);
    const u32 odd = (i & 1) != 0 ? 8 : 0;
    gx_update(cpu, word, 0xFu << odd, cpu.regs.gpr[4] << odd);
    gx_update(cpu, word, 0xF0u << odd, cpu.regs.gpr[5] << (4 + odd));
    gx_update(cpu, word, 0xFF000000, (i < 2 ? 0x25u : 0x26u) << 24);
    gx_bp(cpu, rt::read32(cpu, word));
  }
  gx_bp_sent(cpu);
}

// r3 indirect stage, r4 texture coordinate, r5 texture map.
void GXSetIndTexOrder(Cpu& cpu) {
  const u32 i = cpu.regs.gpr[3];
  const u32 word = gx_record(cpu) + gx_shadow::indRef;
  if (i <= 3) {
    gx_update(cpu, word, 0x7u << (6 * i), cpu.regs.gpr[5] << (6 * i));
    gx_update(cpu, word, 0x38u << (6 * i), cpu.regs.gpr[4] << (6 * i + 3));
  }
  gx_send_bp_shadow(cpu, gx_shadow::indRef);
  gx_update(cpu, gx_record(cpu) + gx_shadow::dirtyFlags, 0, 0x03);
  gx_bp_sent(cpu);
}

// r3 number of indirect stages (low byte, not masked to its field).
void GXSetNumIndStages(Cpu& cpu) {
  const u32 gx = gx_record(cpu);
  gx_update(cpu, gx + gx_shadow::genModeReg, 0x70000, (cpu.regs.gpr[3] & 0xFF) << 16);
  gx_update(cpu, gx + gx_shadow::dirtyFlags, 0, 0x06);
}

// r3 TEV stage: no indirect texturing, through GXSetTevIndirect with every
// other argument 0 (the two stack words too).
void GXSetTevDirect(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  rt::Regs& r = cpu.regs;
  rt::write32(cpu, r.gpr[1] + 8, 0);
  rt::write32(cpu, r.gpr[1] + 12, 0);
  for (u32 n = 4; n <= 10; ++n) r.gpr[n] = 0;
  call_guest_at_bl<at::GXSetTevDirect, at::GXSetTevIndirect>(cpu);
}

// The texture maps that the active indirect stages read; a fifth stage and
// later repeat the map of the fourth.
void __GXUpdateBPMask(Cpu& cpu) {
  const u32 gx = gx_record(cpu);
  const u32 stages = (rt::read32(cpu, gx + gx_shadow::genModeReg) >> 16) & 7;
  const u32 ref = rt::read32(cpu, gx + gx_shadow::indRef);
  u32 mask = 0;
  u32 map = 0;
  for (u32 i = 0; i < stages; ++i) {
    if (i < 4) map = (ref >> (6 * i)) & 7;
    mask |= 1u << map;
  }
  const u32 word = rt::read32(cpu, gx + gx_shadow::indMask);
  if ((word & 0xFF) == mask) return;
  rt::write32(cpu, gx + gx_shadow::indMask, (word & ~0xFFu) | mask);
  gx_send_bp_shadow(cpu, gx_shadow::indMask);
  gx_bp_sent(cpu);
}

void __GXFlushTextureState(Cpu& cpu) {
  gx_send_bp_shadow(cpu, gx_shadow::indMask);
  gx_bp_sent(cpu);
}

constexpr Port kPorts[] = {
    {at::GXSetTevIndirect, GXSetTevIndirect, rt::return_kind::none},
    {at::GXSetIndTexMtx, GXSetIndTexMtx, rt::return_kind::none},
    {at::GXSetIndTexCoordScale, GXSetIndTexCoordScale, rt::return_kind::none},
    {at::GXSetIndTexOrder, GXSetIndTexOrder, rt::return_kind::none},
    {at::GXSetNumIndStages, GXSetNumIndStages, rt::return_kind::none},
    {at::GXSetTevDirect, GXSetTevDirect, rt::return_kind::none},
    {at::__GXUpdateBPMask, __GXUpdateBPMask, rt::return_kind::none},
    {at::__GXFlushTextureState, __GXFlushTextureState, rt::return_kind::none},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vessark_gx_GXBump
