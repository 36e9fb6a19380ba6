// GX vertex attributes: the vertex descriptor, the attribute formats of the
// eight vertex formats, the indexed arrays, and texture-coordinate
// generation. Setters mark their words dirty; the senders here run when the
// dirty state is flushed before a draw.
#include <bit>

#include "game/port.h"
#include "game/shared/gx_fifo.h"

namespace korv::game::tu::u_vessark_gx_GXAttr {
namespace {

namespace at {
constexpr u32 __GXXfVtxSpecs = 0x8033BDA8;
constexpr u32 GXSetVtxDesc = 0x8033BF00;
constexpr u32 __GXSetVCD = 0x8033C260;
constexpr u32 GXClearVtxDesc = 0x8033C3C8;
constexpr u32 GXSetVtxAttrFmt = 0x8033C414;
constexpr u32 __GXSetVAT = 0x8033C770;
constexpr u32 GXSetArray = 0x8033C80C;
constexpr u32 GXInvalidateVtxCache = 0x8033C898;
constexpr u32 GXSetTexCoordGen2 = 0x8033C8A8;
constexpr u32 GXSetNumTexGens = 0x8033CB78;
constexpr u32 __GXSetMatrixIndex = 0x80341878;
constexpr u32 tbl1_290 = 0x804D5BB0;  // bytes per colour, by descriptor type
constexpr u32 tbl2_291 = 0x804D5BB4;  // bytes per texture coordinate
constexpr u32 tbl3_292 = 0x804D5BB8;  // bytes per position or normal
constexpr u32 texgen_coordinate_blocks = 0x804010F4;  // 7 block addresses, by coordinate
constexpr u32 texgen_source_blocks = 0x80401110;      // 21 block addresses, by source
}  // namespace at

// Where __GXSetVCD and GXSetTexCoordGen2 continue after their calls.
constexpr u32 kSetVcdAfterXfVtxSpecs = 0x8033C2A8;
constexpr u32 kTexCoordGenAfterSetMatrixIndex = 0x8033CB68;

// Descriptor types of the colours and texture coordinates.
u32 field2(u32 word, u32 shift) { return (word >> shift) & 3; }

// One XF write of the numbers of colours, normals and texture coordinates
// that the descriptor gives.
void __GXXfVtxSpecs(Cpu& cpu) {
  const u32 gx = gx_record(cpu);
  const u32 lo = rt::read32(cpu, gx + gx_shadow::vtxDescLo);
  const u32 colours = u32(field2(lo, 13) != 0) + u32(field2(lo, 15) != 0);
  const u32 normals = rt::read8(cpu, gx + gx_shadow::binormalsOn) != 0 ? 2
                      : rt::read8(cpu, gx + gx_shadow::normalsOn) != 0 ? 1
                                                                       : 0;
  const u32 hi = rt::read32(cpu, gx + gx_shadow::vtxDescHi);
  u32 textures = 0;
  for (u32 n = 0; n < 8; ++n) textures += u32(field2(hi, 2 * n) != 0);
  gx_xf(cpu, 0x1008, colours | normals << 2 | textures << 4);
  gx_set_no_bp(cpu, 1);
}

// r3 attribute, r4 type. Bits 11-12 are rebuilt from the normal state
// whichever attribute is named.
void GXSetVtxDesc(Cpu& cpu) {
  const u32 attr = cpu.regs.gpr[3];
  const u32 type = cpu.regs.gpr[4];
  const u32 gx = gx_record(cpu);
  const u32 lo = gx + gx_shadow::vtxDescLo;
  if (attr <= 8) {
    gx_update(cpu, lo, 1u << attr, type << attr);
  } else if (attr == 9 || attr == 11 || attr == 12) {
    const u32 shift = attr == 9 ? 9 : attr == 11 ? 13 : 15;
    gx_update(cpu, lo, 3u << shift, type << shift);
  } else if (attr >= 13 && attr <= 20) {
    const u32 shift = 2 * (attr - 13);
    gx_update(cpu, gx + gx_shadow::vtxDescHi, 3u << shift, type << shift);
  } else if (attr == 10 || attr == 25) {
    const u32 own = attr == 10 ? gx_shadow::normalsOn : gx_shadow::binormalsOn;
    const u32 other = attr == 10 ? gx_shadow::binormalsOn : gx_shadow::normalsOn;
    if (type != 0) {
      rt::write8(cpu, gx + own, 1);
      rt::write8(cpu, gx + other, 0);
      rt::write32(cpu, gx + gx_shadow::normalAttrType, type);
    } else {
      rt::write8(cpu, gx + own, 0);
    }
  }
  const bool normals = rt::read8(cpu, gx + gx_shadow::normalsOn) != 0 || rt::read8(cpu, gx + gx_shadow::binormalsOn) != 0;
  gx_update(cpu, lo, 0x1800, normals ? rt::read32(cpu, gx + gx_shadow::normalAttrType) << 11 : 0);
  gx_update(cpu, gx + gx_shadow::dirtyFlags, 0, 0x08);
}

// Bytes per vertex of the descriptor, for the flush primitive.
u32 vertex_size(Cpu& cpu, u32 gx) {
  const u32 lo = rt::read32(cpu, gx + gx_shadow::vtxDescLo);
  const u32 hi = rt::read32(cpu, gx + gx_shadow::vtxDescHi);
  u32 size = u32(std::popcount(lo & 0x1FF));
  size += rt::read8(cpu, at::tbl3_292 + field2(lo, 9));
  size += rt::read8(cpu, at::tbl3_292 + field2(lo, 11)) * (2 * rt::read8(cpu, gx + gx_shadow::binormalsOn) + 1);
  size += rt::read8(cpu, at::tbl1_290 + field2(lo, 13));
  size += rt::read8(cpu, at::tbl1_290 + field2(lo, 15));
  for (u32 n = 0; n < 8; ++n) size += rt::read8(cpu, at::tbl2_291 + field2(hi, 2 * n));
  return size;
}

// Sends both descriptor words and the XF vertex specs; r31 keeps the shadow
// record across the call.
void __GXSetVCD(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const u32 entry_lr = r.lr;
  enter_frame(cpu, 32);
  save_gpr(cpu, 31, 28);
  r.gpr[31] = gx_record(cpu);
  gx_cp(cpu, 0x50, rt::read32(cpu, r.gpr[31] + gx_shadow::vtxDescLo));
  gx_cp(cpu, 0x60, rt::read32(cpu, r.gpr[31] + gx_shadow::vtxDescHi));
  rt::call_guest(cpu, at::__GXXfVtxSpecs, kSetVcdAfterXfVtxSpecs);
  const u32 gx = gx_record(cpu);
  if (rt::read16(cpu, gx + gx_shadow::flushVtxCount) != 0)
    rt::write16(cpu, gx + gx_shadow::flushVtxSize, u16(vertex_size(cpu, gx)));
  restore_gpr(cpu, 31, 28);
  leave_frame(cpu, 32);
  leave_block_port(cpu, entry_lr);
}

// The descriptor with only a position of type 1.
void GXClearVtxDesc(Cpu& cpu) {
  const u32 gx = gx_record(cpu);
  rt::write32(cpu, gx + gx_shadow::vtxDescLo, 0);
  gx_update(cpu, gx + gx_shadow::vtxDescLo, 0x600, 0x200);
  rt::write32(cpu, gx + gx_shadow::vtxDescHi, 0);
  rt::write8(cpu, gx + gx_shadow::normalsOn, 0);
  rt::write8(cpu, gx + gx_shadow::binormalsOn, 0);
  gx_update(cpu, gx + gx_shadow::dirtyFlags, 0, 0x08);
}

// A field of the attribute-format words A, B and C (word 0, 1, 2) of a
// vertex format.
struct FmtField {
  u32 word;
  u32 shift;
  u32 width;
};
struct AttrFormat {
  FmtField count;
  FmtField type;
  FmtField frac;  // width 0: none
};
// Attributes 9 (position) and 11-20 (colours and texture coordinates).
constexpr AttrFormat kAttrFormats[] = {
    {{0, 0, 1}, {0, 1, 3}, {0, 4, 5}},      // 9 position
    {{0, 9, 1}, {0, 10, 3}, {0, 0, 0}},     // 10 normal (handled on its own)
    {{0, 13, 1}, {0, 14, 3}, {0, 0, 0}},    // 11 colour 0
    {{0, 17, 1}, {0, 18, 3}, {0, 0, 0}},    // 12 colour 1
    {{0, 21, 1}, {0, 22, 3}, {0, 25, 5}},   // 13 texture coordinate 0
    {{1, 0, 1}, {1, 1, 3}, {1, 4, 5}},      // 14
    {{1, 9, 1}, {1, 10, 3}, {1, 13, 5}},    // 15
    {{1, 18, 1}, {1, 19, 3}, {1, 22, 5}},   // 16
    {{1, 27, 1}, {1, 28, 3}, {2, 0, 5}},    // 17
    {{2, 5, 1}, {2, 6, 3}, {2, 9, 5}},      // 18
    {{2, 14, 1}, {2, 15, 3}, {2, 18, 5}},   // 19
    {{2, 23, 1}, {2, 24, 3}, {2, 27, 5}},   // 20 texture coordinate 7
};

u32 format_word(u32 gx, u32 format, u32 word) {
  constexpr u32 kWords[] = {gx_shadow::vatRegA, gx_shadow::vatRegB, gx_shadow::vatRegC};
  return gx + kWords[word] + 4 * format;
}

void set_format_field(Cpu& cpu, u32 gx, u32 format, FmtField f, u32 value) {
  gx_update(cpu, format_word(gx, format, f.word), ((1u << f.width) - 1) << f.shift, value << f.shift);
}

// r3 vertex format, r4 attribute, r5 count, r6 type, r7 fraction bits (low
// byte). A normal of count 2 (normals with binormals and tangents) sets bit 31
// of word A as well.
void GXSetVtxAttrFmt(Cpu& cpu) {
  const u32 format = cpu.regs.gpr[3];
  const u32 attr = cpu.regs.gpr[4];
  const u32 count = cpu.regs.gpr[5];
  const u32 type = cpu.regs.gpr[6];
  const u32 frac = cpu.regs.gpr[7] & 0xFF;
  const u32 gx = gx_record(cpu);
  if (attr == 10 || attr == 25) {
    const AttrFormat& f = kAttrFormats[10 - 9];
    set_format_field(cpu, gx, format, f.type, type);
    const u32 a = format_word(gx, format, 0);
    if (count == 2) {
      gx_update(cpu, a, 0x200, 0x200);
      gx_update(cpu, a, 0x80000000, 0x80000000);
    } else {
      gx_update(cpu, a, 0x200, count << 9);
      gx_update(cpu, a, 0x80000000, 0);
    }
  } else if (attr >= 9 && attr <= 20) {
    const AttrFormat& f = kAttrFormats[attr - 9];
    set_format_field(cpu, gx, format, f.count, count);
    set_format_field(cpu, gx, format, f.type, type);
    if (f.frac.width != 0) set_format_field(cpu, gx, format, f.frac, frac);
  }
  gx_update(cpu, gx + gx_shadow::dirtyFlags, 0, 0x10);
  const u32 mask = gx + gx_shadow::vatDirtyMask;
  rt::write8(cpu, mask, u8(rt::read8(cpu, mask) | ((1u << format) & 0xFF)));
}

// The three format words of every format marked in vatDirtyMask, then the
// mask cleared; dirtyFlags is left to the caller.
void __GXSetVAT(Cpu& cpu) {
  const u32 gx = gx_record(cpu);
  for (u32 f = 0; f < 8; ++f) {
    if (((rt::read8(cpu, gx + gx_shadow::vatDirtyMask) >> f) & 1) == 0) continue;
    gx_cp(cpu, 0x70 | f, rt::read32(cpu, format_word(gx, f, 0)));
    gx_cp(cpu, 0x80 | f, rt::read32(cpu, format_word(gx, f, 1)));
    gx_cp(cpu, 0x90 | f, rt::read32(cpu, format_word(gx, f, 2)));
  }
  rt::write8(cpu, gx_record(cpu) + gx_shadow::vatDirtyMask, 0);
}

// r3 attribute, r4 array address, r5 stride (low byte); arrays 12-15 are
// also kept in the shadow record.
void GXSetArray(Cpu& cpu) {
  const u32 attr = cpu.regs.gpr[3];
  const u32 base = cpu.regs.gpr[4] & 0x3FFFFFFF;
  const u32 stride = cpu.regs.gpr[5] & 0xFF;
  const u32 n = attr == 25 ? 1 : attr - 9;
  gx_cp(cpu, (n & 0xFF) | 0xA0, base);
  if (n - 12 <= 3) {
    const u32 gx = gx_record(cpu);
    rt::write32(cpu, gx + gx_shadow::idxArrayBase + 4 * (n - 12), base);
    gx_cp(cpu, (n & 0xFF) | 0xB0, stride);
    rt::write32(cpu, gx_record(cpu) + gx_shadow::idxArrayStride + 4 * (n - 12), stride);
  } else {
    gx_cp(cpu, (n & 0xFF) | 0xB0, stride);
  }
}

void GXInvalidateVtxCache(Cpu& cpu) { gx_fifo_u8(cpu, 0x48); }

constexpr u32 kTexCoordGenEnd = at::GXSetNumTexGens;
bool in_texcoordgen(u32 pc) { return pc >= at::GXSetTexCoordGen2 && pc < kTexCoordGenEnd; }

// The source blocks: each sets the row (r10) and the form flag (r12), or
// leaves them, and continues at the function dispatch.
bool source_block(rt::Regs& r, u32 pc) {
  constexpr u32 kFormBlocks[] = {0x8033C8E0, 0x8033C8EC, 0x8033C8F8, 0x8033C904};
  constexpr u32 kFormRows[] = {0, 1, 3, 4};
  for (u32 i = 0; i < 4; ++i) {
    if (pc != kFormBlocks[i]) continue;
    r.gpr[10] = kFormRows[i];
    r.gpr[12] = 1;
    return true;
  }
  if (pc == 0x8033C910 || pc == 0x8033C918) {
    r.gpr[10] = 2;
    return true;
  }
  if (pc >= 0x8033C920 && pc <= 0x8033C958 && (pc - 0x8033C920) % 8 == 0) {
    r.gpr[10] = 5 + (pc - 0x8033C920) / 8;
    return true;
  }
  return pc == 0x8033C95C;
}

// The matrix-index blocks of coordinates 0-3 (word A) and 4-7 (word B).
struct MtxIndexBlock {
  u32 pc;
  u32 field;
  u32 keep;
  u32 shift;
};
constexpr MtxIndexBlock kMtxIndexBlocks[] = {
    {0x8033CA6C, gx_shadow::mtxIndexA, ~0xFC0u, 6},      {0x8033CA8C, gx_shadow::mtxIndexA, ~0x3F000u, 12},
    {0x8033CAAC, gx_shadow::mtxIndexA, 0xFF03FFFF, 18},  {0x8033CACC, gx_shadow::mtxIndexA, 0xC0FFFFFF, 24},
    {0x8033CAEC, gx_shadow::mtxIndexB, ~0x3Fu, 0},       {0x8033CB04, gx_shadow::mtxIndexB, ~0xFC0u, 6},
    {0x8033CB24, gx_shadow::mtxIndexB, ~0x3F000u, 12},   {0x8033CB44, gx_shadow::mtxIndexB, 0xFF03FFFF, 18},
};

// The texture-generation word of function g from the source row and form.
u32 texgen_word(u32 g, u32 row, u32 form, u32 source) {
  const i32 f = i32(g);
  if (f == 1) return ((form << 2) & ~0xFF3u) | (row << 7);
  if (f == 0) return ((form & ~0x3FCu) << 2) | 2 | (row << 7);
  if (f >= 2 && f <= 9) {
    const u32 t = ((row << 7) & ~0x707Fu) | ((form << 2) & ~0x7FF3u) | 0x10;
    return ((t | ((source - 12) << 12)) & ~0x38063u) | ((g - 2) << 15);
  }
  if (f == 10) return ((form << 2) & ~0xFF0u) | (source == 19 ? 0x20 : 0x30) | 0x100;
  return 0;
}

// r3 coordinate c, r4 function, r5 source, r6 texture matrix, r7 normalise
// (low byte), r8 post-transform matrix. The source and the coordinate pick
// their blocks through the jump tables of the game's data.
void GXSetTexCoordGen2(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const u32 entry_lr = r.lr;
  enter_frame(cpu, 8);
  const u32 c = r.gpr[3];
  const u32 source = r.gpr[5];
  const u32 matrix = r.gpr[6];
  r.gpr[10] = 5;
  r.gpr[11] = 0;
  r.gpr[12] = 0;
  ppc::cmplw(r, 0, source, 20);
  if (source <= 20) {
    const u32 pc = rt::read32(cpu, at::texgen_source_blocks + 4 * source);
    r.ctr = pc;
    if (!in_texcoordgen(pc)) return rt::tail_call_guest(cpu, pc);
    if (!source_block(r, pc)) no_block("GXSetTexCoordGen2", pc);
  }
  r.gpr[11] = texgen_word(r.gpr[4], r.gpr[10], r.gpr[12], source);
  gx_xf(cpu, 0x1040 + c, r.gpr[11]);
  gx_xf(cpu, 0x1050 + c, (((r.gpr[7] & 0xFF) << 8) & 0xFFFF) | ((r.gpr[8] - 64) & ~0x100u));
  ppc::cmplw(r, 0, c, 6);
  u32 pc = kMtxIndexBlocks[7].pc;
  if (c <= 6) {
    pc = rt::read32(cpu, at::texgen_coordinate_blocks + 4 * c);
    r.ctr = pc;
    if (!in_texcoordgen(pc)) return rt::tail_call_guest(cpu, pc);
  }
  const MtxIndexBlock* block = nullptr;
  for (const MtxIndexBlock& b : kMtxIndexBlocks)
    if (b.pc == pc) block = &b;
  if (block == nullptr) no_block("GXSetTexCoordGen2", pc);
  const u32 word = gx_record(cpu) + block->field;
  rt::write32(cpu, word, (rt::read32(cpu, word) & block->keep) | (matrix << block->shift));
  r.gpr[3] = c + 1;
  rt::call_guest(cpu, at::__GXSetMatrixIndex, kTexCoordGenAfterSetMatrixIndex);
  leave_frame(cpu, 8);
  leave_block_port(cpu, entry_lr);
}

// r3 number of generated coordinates (low byte, not masked to its field).
void GXSetNumTexGens(Cpu& cpu) {
  const u32 n = cpu.regs.gpr[3] & 0xFF;
  const u32 gx = gx_record(cpu);
  gx_update(cpu, gx + gx_shadow::genModeReg, 0xF, n);
  gx_xf(cpu, 0x103F, n);
  gx_update(cpu, gx_record(cpu) + gx_shadow::dirtyFlags, 0, 0x04);
}

constexpr Port kPorts[] = {
    {at::__GXXfVtxSpecs, __GXXfVtxSpecs, rt::return_kind::none},
    {at::GXSetVtxDesc, GXSetVtxDesc, rt::return_kind::none},
    {at::__GXSetVCD, __GXSetVCD, rt::return_kind::none},
    {at::GXClearVtxDesc, GXClearVtxDesc, rt::return_kind::none},
    {at::GXSetVtxAttrFmt, GXSetVtxAttrFmt, rt::return_kind::none},
    {at::__GXSetVAT, __GXSetVAT, rt::return_kind::none},
    {at::GXSetArray, GXSetArray, rt::return_kind::none},
    {at::GXInvalidateVtxCache, GXInvalidateVtxCache, rt::return_kind::none},
    {at::GXSetTexCoordGen2, GXSetTexCoordGen2, rt::return_kind::none},
    {at::GXSetNumTexGens, GXSetNumTexGens, rt::return_kind::none},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vessark_gx_GXAttr
