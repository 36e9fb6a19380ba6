// A particle's shape list and texture state: the texture matrix and
// coordinate generation when the mirror bits change, the palette of a
// colour-indexed texture, the texture object when the image changes, and
// its filters when the point-sampling bit changes.
#include "game/tu/tulcore__baselib__psdisp/drawing.h"

namespace korv::game::tu::u_tulcore_baselib_psdisp {
namespace {

// Turns a particle's table indices into a shape list and, for textured particles, a loaded
// texture. Results pass between steps in registers: r25 the shape list, r19 and r20 the wrap
// modes, r27, r28, r29 and r23 the texture's format, image and size, r15 the sampling bit. The
// matrix and palette steps run before the texture object because they zero kTextureCache to force
// it to be rebuilt. Untextured particles stop after the shape list.
constexpr u32 kTextured = 0x400, kMirrorS = 0x20, kMirrorT = 0x40, kSharedPalette = 0x10, kPointSampled = 0x200;
constexpr u32 kTexMtx = 1764;
constexpr u32 kTlutObj = 1820;
constexpr u32 kTexObj = 1892;

void shape_list(Drawing& d) {
  rt::Regs& r = d.r;
  const u32 p = d.particle();
  // Zero stays in r25 if a table on the way is missing, so a null r25 means the particle has no
  // shape list. Bytes 8, 9 and 10 of the particle index the three levels.
  r.gpr[25] = 0;
  const u32 t = d.word(d.word(d.sp(kShapeTables)) + 4 * d.byte(p + 8));
  if (t == 0) return;
  const u32 s = d.word(t + 4 * d.byte(p + 9));
  if (s == 0) return;
  if (ppc::record(r, s + 4) == 0) return;
  r.gpr[25] = d.word(s + 4 + 4 * d.byte(p + 10));
}

// Wrap modes to r19 (s) and r20 (t), scales to f1 and f2; the matrix and the
// coordinate generation sent when the mirror bits change.
void texture_matrix(Drawing& d) {
  rt::Regs& r = d.r;
  const u32 f = d.flags();
  d.lfs(1, d.k(f & kMirrorS ? kS_EA18 : kS_EA1C));
  // 2 is GX_MIRROR and 0 is GX_CLAMP. Both modes are set ahead of the early return, since
  // texture_object needs them even when the matrix is unchanged.
  r.gpr[19] = f & kMirrorS ? 2 : 0;
  d.lfs(2, d.k(f & kMirrorT ? kS_EA18 : kS_EA1C));
  r.gpr[20] = f & kMirrorT ? 2 : 0;
  const u32 w = f & (kMirrorS | kMirrorT);
  if (w == d.word(d.sp(kWrapCache))) return;
  rt::write32(d.cpu, d.sp(kWrapCache), w);
  d.lfs(3, d.k(kS_EA1C));
  // Wrap modes are stored inside the texture object, so the same image must be initialised again
  // after they change.
  rt::write32(d.cpu, d.sp(kTextureCache), 0);
  d.call(at::PSMTXScale, 0x803A0EFC, d.sp(kTexMtx));
  // Offset 28 is row 1, column 3 of the 3x4 matrix: the translation of t.
  if (d.flags() & kMirrorT) d.stfs(31, d.sp(kTexMtx + 28));
  d.call(at::GXLoadTexMtxImm, 0x803A0F1C, d.sp(kTexMtx), 30, 1);
  d.call(at::GXSetTexCoordGen2, 0x803A0F38, 0, 1, 4, 30, 0, 125);
}

struct TextureGroup {
  u32 record;  // D, or 0
  u32 images;  // r4
};

// r27 format, r28 image, r29 width, r23 height.
TextureGroup texture_group(Drawing& d) {
  rt::Regs& r = d.r;
  const u32 p = d.particle();
  const u32 table = d.word(d.word(d.sp(kTexGroupTables)) + 4 * d.byte(p + 8));
  const u32 record = d.word(table + 4 * d.byte(p + 9));
  u32 images = 0;
  r.gpr[27] = r.gpr[23] = r.gpr[29] = 0;
  if (record != 0) {
    r.gpr[27] = d.word(record + 4);
    // Image pointers start 24 bytes into the record, so image 3 is read from record + 36. A null
    // record leaves image and size zero, and texture_object then keeps the object it has.
    images = record + 24;
    r.gpr[29] = d.word(record + 12);
    r.gpr[23] = d.word(record + 16);
  }
  r.gpr[4] = images;
  r.gpr[28] = images != 0 ? d.word(images + 4 * d.byte(p + 10)) : 0;
  return {record, images};
}

void palette(Drawing& d, const TextureGroup& group) {
  rt::Regs& r = d.r;
  // The unsigned subtraction admits just formats 8 and 9, the 4-bit and 8-bit indexed ones;
  // formats below 8 wrap to huge values and return.
  if (r.gpr[27] - 8 >= 2 || group.images == 0) return;
  const u32 p = d.particle();
  // Palette pointers follow the image pointers, whose count is the record's first word: with 4
  // images they begin at record + 40.
  const u32 palettes = group.images + 4 * d.word(group.record);
  if (palettes == 0) return;
  const u32 index = d.byte(p + 11);
  // Index 255 means no explicit palette: the first one if the shared bit is set, otherwise the one
  // with the image's own index.
  const u32 entry = index != 255                   ? palettes + 4 * index
                    : (d.flags() & kSharedPalette) ? palettes
                                                   : palettes + 4 * d.byte(p + 10);
  const u32 address = d.word(entry);
  if (address != d.word(d.sp(kPaletteCache))) {
    rt::write32(d.cpu, d.sp(1928), d.byte(group.record + 11));
    rt::write32(d.cpu, d.sp(1932), 0);
    rt::write16(d.cpu, d.sp(1936), r.gpr[27] == 8 ? 16 : 256);
    d.call(at::GXInitTlutObj, 0x803A1044, d.sp(kTlutObj), address, d.word(d.sp(1928)), rt::read16(d.cpu, d.sp(1936)));
    d.call(at::GXLoadTlut, 0x803A1050, d.sp(kTlutObj), d.word(d.sp(1932)));
  }
  // Reached even when the palette was not reloaded, so texture_object sets up an indexed texture
  // again for each particle that has an image.
  rt::write32(d.cpu, d.sp(kTextureCache), 0);
}

// r15 = the point-sampling bit; both filters nearest for it, else linear.
void filters(Drawing& d, u32 lod_return, u32 load_return) {
  rt::Regs& r = d.r;
  r.gpr[15] = d.flags() & kPointSampled;
  const u32 filter = r.gpr[15] != 0 ? 0 : 1;
  d.lfs(1, d.k(kS_EA10));
  d.dbl(2, d.f(1));
  d.dbl(3, d.f(1));
  // The filters are part of the object, so they must be written before GXLoadTexObj sends it to
  // texture map 0.
  d.call(at::GXInitTexObjLOD, lod_return, d.sp(kTexObj), filter, filter, 0, 0, 0);
  d.call(at::GXLoadTexObj, load_return, d.sp(kTexObj), 0);
}

void texture_object(Drawing& d) {
  rt::Regs& r = d.r;
  const u32 image = r.gpr[28];
  // An unchanged or null image keeps the current object, which needs loading again only if the
  // sampling bit differs from r15.
  if (image == d.word(d.sp(kTextureCache)) || image == 0) {
    if ((d.flags() & kPointSampled) == r.gpr[15]) return;
    filters(d, 0x803A11BC, 0x803A11C8);
    return;
  }
  rt::write32(d.cpu, d.sp(kTextureCache), image);
  const i32 format = i32(r.gpr[27]);
  const u32 width = r.gpr[29] & 0xFFFF, height = r.gpr[23] & 0xFFFF;
  if ((format >= 0 && format <= 6) || format == 14) {
    d.call(at::GXInitTexObj, 0x803A10F0, d.sp(kTexObj), image, width, height, r.gpr[27], r.gpr[19], r.gpr[20], 0);
  } else if (format == 8 || format == 9) {
    // The palette name is the ninth argument; r3 to r10 hold the first eight, so it goes on the
    // stack.
    rt::write32(d.cpu, d.sp(8), 0);
    d.call(at::GXInitTexObjCI, 0x803A10C8, d.sp(kTexObj), image, width, height, r.gpr[27], r.gpr[19], r.gpr[20], 0);
  } else {
    d.call(at::__assert, 0x803A1104, kSourceFile, 2218, kFormatAssertText);
  }
  // Initialising an object resets its filters, so they are applied after each initialisation even
  // if the sampling bit is the same.
  filters(d, 0x803A1154, 0x803A1160);
}

}  // namespace

u32 particle_texture_state(Drawing& d) {
  shape_list(d);
  if ((d.flags() & kTextured) == 0) return kPrimitive;
  texture_matrix(d);
  const TextureGroup group = texture_group(d);
  palette(d, group);
  texture_object(d);
  return kPrimitive;
}

}  // namespace korv::game::tu::u_tulcore_baselib_psdisp
