// GX textures: texture and lookup-table objects, texture-memory regions and
// their default layout, texture and lookup-table loads, buffer sizes and tile
// counts, the texture-coordinate scale registers of the bound textures, and
// the texture-cache invalidation.
#include <bit>

#include "game/port.h"
#include "game/shared/gx_fifo.h"
#include "rt/call_indirect.h"

namespace korv::game::tu::u_vessark_gx_GXTexture {
namespace {

namespace at {
constexpr u32 memset = 0x80003100;
constexpr u32 GXGetTexBufferSize = 0x8033E78C;
constexpr u32 __GetImageTileCount = 0x8033E8E8;
constexpr u32 GXInitTexObj = 0x8033E9B0;
constexpr u32 GXInitTexObjCI = 0x8033EC24;
constexpr u32 GXInitTexObjLOD = 0x8033EC6C;
constexpr u32 GXGetTexObjWidth = 0x8033EE00;
constexpr u32 GXGetTexObjHeight = 0x8033EE10;
constexpr u32 GXGetTexObjFmt = 0x8033EE20;
constexpr u32 GXLoadTexObjPreLoaded = 0x8033EE28;
constexpr u32 GXLoadTexObj = 0x8033EFD0;
constexpr u32 GXInitTlutObj = 0x8033F024;
constexpr u32 GXLoadTlut = 0x8033F06C;
constexpr u32 GXInitTexCacheRegion = 0x8033F108;
constexpr u32 GXInitTlutRegion = 0x8033F228;
constexpr u32 GXInvalidateTexAll = 0x8033F270;
constexpr u32 GXSetTexRegionCallback = 0x8033F2B8;
constexpr u32 GXSetTlutRegionCallback = 0x8033F2CC;
constexpr u32 __SetSURegs = 0x8033F2E0;
constexpr u32 __GXSetSUTexRegs = 0x8033F3AC;
constexpr u32 __GXSetTmemConfig = 0x8033F518;
constexpr u32 __GXFlushTextureState = 0x8033FDA0;
// 8-byte tables by texture map: the register number of each loaded word.
constexpr u32 tex_mode0_ids = 0x804D2BC0;
constexpr u32 tex_mode1_ids = 0x804D2BC8;
constexpr u32 tex_image0_ids = 0x804D2BD0;
constexpr u32 tex_image1_ids = 0x804D2BD8;
constexpr u32 tex_image2_ids = 0x804D2BE0;
constexpr u32 tex_image3_ids = 0x804D2BE8;
constexpr u32 tex_tlut_ids = 0x804D2BF0;
constexpr u32 tex_min_filter_codes = 0x804D2BF8;  // bytes, by minification filter
}  // namespace at

// The texture object (32 bytes).
namespace tex {
constexpr u32 mode0 = 0x00;
constexpr u32 mode1 = 0x04;
constexpr u32 image0 = 0x08;
constexpr u32 image3 = 0x0C;
constexpr u32 format = 0x14;
constexpr u32 tlutName = 0x18;
constexpr u32 tileCount = 0x1C;   // u16
constexpr u32 tileFormat = 0x1E;  // u8
constexpr u32 flags = 0x1F;       // u8: bit 0 mipmaps, bit 1 not colour-indexed
constexpr u32 kBytes = 32;
}  // namespace tex

// The lookup-table object (12 bytes).
namespace tlut {
constexpr u32 word0 = 0x00;
constexpr u32 word1 = 0x04;
constexpr u32 entries = 0x08;  // u16
constexpr u32 kBytes = 12;
}  // namespace tlut

// A texture-memory region record.
namespace region {
constexpr u32 even = 0x00;
constexpr u32 odd = 0x04;
constexpr u32 tlutCopy = 0x04;  // TLUT regions: the object last loaded
constexpr u32 mipmap32 = 0x0C;  // u8
constexpr u32 initialised = 0x0D;  // u8
}  // namespace region

struct Shifts {
  u32 x;
  u32 y;
};

// The tile shifts of a texture format, stored into the caller's frame at
// r1 + 8 (x) and r1 + 12 (y) and read back; the last row stores y first.
Shifts tile_shifts(Cpu& cpu, u32 format, u32 sp) {
  u32 x = 0;
  u32 y = 0;
  switch (format) {
    case 0x00: case 0x08: case 0x0E: case 0x20: case 0x30:
      x = 3, y = 3;
      break;
    case 0x01: case 0x02: case 0x09: case 0x11: case 0x22: case 0x27: case 0x28: case 0x29: case 0x2A: case 0x39:
    case 0x3A:
      x = 3, y = 2;
      break;
    case 0x03: case 0x04: case 0x05: case 0x06: case 0x0A: case 0x13: case 0x16: case 0x23: case 0x2B: case 0x2C:
    case 0x3C:
      x = 2, y = 2;
      break;
    default:
      rt::write32(cpu, sp + 12, 0);
      rt::write32(cpu, sp + 8, 0);
      return {0, 0};
  }
  rt::write32(cpu, sp + 8, x);
  rt::write32(cpu, sp + 12, y);
  return {rt::read32(cpu, sp + 8) & 0x3F, rt::read32(cpu, sp + 12) & 0x3F};
}

u32 tiles(u32 size, u32 shift) { return (size + (1u << shift) - 1) >> shift; }
bool two_planes(u32 format) { return format == 0x06 || format == 0x16; }

// r3 width, r4 height (low 16 bits), r5 format, r6 mipmap flag, r7 maximum
// LOD (low bytes): r3 = the bytes of the image and, with the flag 1, its
// mipmap levels down to 1x1.
void GXGetTexBufferSize(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  u32 w = r.gpr[3] & 0xFFFF;
  u32 h = r.gpr[4] & 0xFFFF;
  const u32 format = r.gpr[5];
  const u32 mipmap = r.gpr[6] & 0xFF;
  const u32 levels = r.gpr[7] & 0xFF;
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const Shifts s = tile_shifts(cpu, format, r.gpr[1]);
  const u32 block = two_planes(format) ? 6 : 5;
  if (mipmap != 1) {
    r.gpr[3] = (tiles(w, s.x) * tiles(h, s.y)) << block;
    return;
  }
  u32 sum = 0;
  for (u32 i = 0; i < levels; ++i) {
    sum += (tiles(w, s.x) * tiles(h, s.y)) << block;
    if (w == 1 && h == 1) break;
    w = w > 1 ? w >> 1 : 1;
    h = h > 1 ? h >> 1 : 1;
  }
  r.gpr[3] = sum;
}

// r3 format, r4 width and r5 height (low 16 bits), r6-r8 the words for the
// tiles across, the tiles down and the 32-byte blocks per tile.
void __GetImageTileCount(Cpu& cpu) {
  const rt::Regs& r = cpu.regs;
  const u32 format = r.gpr[3];
  const u32 w = r.gpr[4] & 0xFFFF;
  const u32 h = r.gpr[5] & 0xFFFF;
  const u32 out_x = r.gpr[6];
  const u32 out_y = r.gpr[7];
  const u32 out_planes = r.gpr[8];
  rt::Frame frame = rt::frame_enter(cpu, 16);
  const Shifts s = tile_shifts(cpu, format, r.gpr[1]);
  rt::write32(cpu, out_x, tiles(w > 1 ? w : 1, s.x));
  rt::write32(cpu, out_y, tiles(h > 1 ? h : 1, s.y));
  rt::write32(cpu, out_planes, two_planes(format) ? 2 : 1);
}

void set_byte_bits(Cpu& cpu, u32 addr, u32 clear, u32 bits) {
  rt::write8(cpu, addr, u8((rt::read8(cpu, addr) & ~clear) | bits));
}

// Low 8 bits of the truncating, saturating integer of the single product.
u32 lod_byte(f64 scale, f64 value) { return u32(ppc::bits_of(ppc::fctiwz(ppc::fmuls(scale, value)))) & 0xFF; }

// r3 object, r4 image, r5 width, r6 height (low 16 bits), r7 format, r8
// wrap s, r9 wrap t, r10 mipmap flag (low byte).
void GXInitTexObj(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const u32 obj = r.gpr[3];
  const u32 image = r.gpr[4];
  const u32 w = r.gpr[5] & 0xFFFF;
  const u32 h = r.gpr[6] & 0xFFFF;
  const u32 format = r.gpr[7];
  const u32 wrap_s = r.gpr[8];
  const u32 wrap_t = r.gpr[9];
  const u32 mipmap = r.gpr[10] & 0xFF;
  rt::Frame frame = rt::frame_enter(cpu, 96);
  r.gpr[3] = obj;
  r.gpr[4] = 0;
  r.gpr[5] = tex::kBytes;
  call_guest_at_bl<at::GXInitTexObj, at::memset>(cpu);
  gx_update(cpu, obj + tex::mode0, 0x3, wrap_s);
  gx_update(cpu, obj + tex::mode0, 0xC, wrap_t << 2);
  gx_update(cpu, obj + tex::mode0, 0x10, 0x10);
  if (mipmap != 0) {
    set_byte_bits(cpu, obj + tex::flags, 0, 0x01);
    const bool ci = format - 8 <= 2;
    gx_update(cpu, obj + tex::mode0, 0xE0, (ci ? 5u : 6u) << 5);
    const u32 n = w > h ? 31 - u32(std::countl_zero(w)) : 31 - u32(std::countl_zero(h));
    gx_update(cpu, obj + tex::mode1, 0xFF00, lod_byte(16.0, ppc::to_single(f64(n))) << 8);
  } else {
    gx_update(cpu, obj + tex::mode0, 0xE0, 4u << 5);
  }
  rt::write32(cpu, obj + tex::format, format);
  gx_update(cpu, obj + tex::image0, 0x3FF, w - 1);
  gx_update(cpu, obj + tex::image0, 0xFFC00, (h - 1) << 10);
  gx_update(cpu, obj + tex::image0, 0xF00000, (format & 0xF) << 20);
  gx_update(cpu, obj + tex::image3, 0x1FFFFF, (image >> 5) & 0x1FFFFFF);
  u32 code = 2;
  Shifts s{2, 2};
  switch (format & 0xF) {
    case 0: case 8:
      code = 1, s = {3, 3};
      break;
    case 1: case 2: case 9:
      code = 2, s = {3, 2};
      break;
    case 6:
      code = 3, s = {2, 2};
      break;
    case 14:
      code = 0, s = {3, 3};
      break;
    default:
      break;
  }
  rt::write8(cpu, obj + tex::tileFormat, u8(code));
  rt::write16(cpu, obj + tex::tileCount, u16((tiles(w, s.x) * tiles(h, s.y)) & 0x7FFF));
  set_byte_bits(cpu, obj + tex::flags, 0, 0x02);
}

// As GXInitTexObj, then marked colour-indexed with the lookup-table name of
// the ninth argument (the caller's first stack word).
void GXInitTexObjCI(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const u32 obj = r.gpr[3];
  const u32 name = rt::read32(cpu, r.gpr[1] + 8);
  rt::Frame frame = rt::frame_enter(cpu, 48);
  r.gpr[5] &= 0xFFFF;
  r.gpr[6] &= 0xFFFF;
  r.gpr[10] &= 0xFF;
  call_guest_at_bl<at::GXInitTexObjCI, at::GXInitTexObj>(cpu);
  set_byte_bits(cpu, obj + tex::flags, 0x02, 0);
  rt::write32(cpu, obj + tex::tlutName, name);
}

// x clamped to [lo, hi]; a NaN passes.
f64 clamped(f64 x, f64 lo, f64 hi) { return x < lo ? lo : x > hi ? hi : x; }

// r3 object, r4 minification and r5 magnification filter, f1 minimum and
// f2 maximum LOD, f3 LOD bias, r6 bias clamp, r7 edge LOD (low bytes), r8
// maximum anisotropy.
void GXInitTexObjLOD(Cpu& cpu) {
  const rt::Regs& r = cpu.regs;
  const u32 obj = r.gpr[3];
  const u32 min_filter = r.gpr[4];
  const u32 mag_filter = r.gpr[5];
  const f64 min_lod = r.fpr[1].ps0;
  const f64 max_lod = r.fpr[2].ps0;
  f64 bias = r.fpr[3].ps0;
  const u32 bias_clamp = r.gpr[6] & 0xFF;
  const u32 edge_lod = r.gpr[7] & 0xFF;
  const u32 anisotropy = r.gpr[8];
  rt::Frame frame = rt::frame_enter(cpu, 56);
  if (bias < -4.0)
    bias = -4.0;
  else if (bias >= 4.0)
    bias = ppc::to_single(3.99);
  const u32 mode0 = obj + tex::mode0;
  gx_update(cpu, mode0, 0x1FE00, lod_byte(32.0, bias) << 9);
  gx_update(cpu, mode0, 0x10, mag_filter == 1 ? 0x10 : 0);
  gx_update(cpu, mode0, 0xE0, u32(rt::read8(cpu, at::tex_min_filter_codes + min_filter)) << 5);
  gx_update(cpu, mode0, 0x100, edge_lod == 0 ? 0x100 : 0);
  gx_update(cpu, mode0, 0x20000, 0);
  gx_update(cpu, mode0, 0x40000, 0);
  gx_update(cpu, mode0, 0x180000, anisotropy << 19);
  gx_update(cpu, mode0, 0x200000, bias_clamp << 21);
  gx_update(cpu, obj + tex::mode1, 0xFF, lod_byte(16.0, clamped(min_lod, 0.0, 10.0)));
  gx_update(cpu, obj + tex::mode1, 0xFF00, lod_byte(16.0, clamped(max_lod, 0.0, 10.0)) << 8);
}

u32 image0(Cpu& cpu) { return rt::read32(cpu, cpu.regs.gpr[3] + tex::image0); }
void GXGetTexObjWidth(Cpu& cpu) { cpu.regs.gpr[3] = (image0(cpu) & 0x3FF) + 1; }
void GXGetTexObjHeight(Cpu& cpu) { cpu.regs.gpr[3] = ((image0(cpu) >> 10) & 0x3FF) + 1; }
void GXGetTexObjFmt(Cpu& cpu) { cpu.regs.gpr[3] = rt::read32(cpu, cpu.regs.gpr[3] + tex::format); }

// The word at addr with its top byte (the register number) taken from the
// game's table of texture map m.
void tag(Cpu& cpu, u32 addr, u32 table, u32 m) {
  gx_update(cpu, addr, 0xFF000000, u32(rt::read8(cpu, table + m)) << 24);
}

// r3 object, r4 its texture-memory region, r5 texture map.
void GXLoadTexObjPreLoaded(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const u32 obj = r.gpr[3];
  const u32 reg = r.gpr[4];
  const u32 m = r.gpr[5];
  rt::Frame frame = rt::frame_enter(cpu, 40);
  tag(cpu, obj + tex::mode0, at::tex_mode0_ids, m);
  tag(cpu, obj + tex::mode1, at::tex_mode1_ids, m);
  tag(cpu, obj + tex::image0, at::tex_image0_ids, m);
  tag(cpu, reg + region::even, at::tex_image1_ids, m);
  tag(cpu, reg + region::odd, at::tex_image2_ids, m);
  tag(cpu, obj + tex::image3, at::tex_image3_ids, m);
  for (const u32 addr : {obj + tex::mode0, obj + tex::mode1, obj + tex::image0, reg + region::even, reg + region::odd,
                         obj + tex::image3})
    gx_bp(cpu, rt::read32(cpu, addr));
  if ((rt::read8(cpu, obj + tex::flags) & 0x02) == 0) {
    r.gpr[3] = rt::read32(cpu, obj + tex::tlutName);
    rt::call_through_pointer(cpu, rt::read32(cpu, gx_record(cpu) + gx_shadow::tlutRegionCb) & ~3u, {});
    const u32 tlut_region = r.gpr[3];
    tag(cpu, tlut_region + region::tlutCopy, at::tex_tlut_ids, m);
    gx_bp(cpu, rt::read32(cpu, tlut_region + region::tlutCopy));
  }
  const u32 gx = gx_record(cpu);
  rt::write32(cpu, gx + gx_shadow::texImage0Reg + 4 * m, rt::read32(cpu, obj + tex::image0));
  rt::write32(cpu, gx + gx_shadow::texMode0Reg + 4 * m, rt::read32(cpu, obj + tex::mode0));
  gx_update(cpu, gx + gx_shadow::dirtyFlags, 0, 0x01);
  gx_bp_sent(cpu);
}

// r3 object, r4 texture map: the region from the texture-region callback.
void GXLoadTexObj(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const u32 obj = r.gpr[3];
  const u32 m = r.gpr[4];
  rt::Frame frame = rt::frame_enter(cpu, 24);
  rt::call_through_pointer(cpu, rt::read32(cpu, gx_record(cpu) + gx_shadow::texRegionCb) & ~3u, {});
  r.gpr[4] = r.gpr[3];
  r.gpr[3] = obj;
  r.gpr[5] = m;
  call_guest_at_bl<at::GXLoadTexObj, at::GXLoadTexObjPreLoaded>(cpu);
}

// r3 object, r4 table, r5 format, r6 entries (low 16 bits).
void GXInitTlutObj(Cpu& cpu) {
  const rt::Regs& r = cpu.regs;
  const u32 obj = r.gpr[3];
  rt::write32(cpu, obj + tlut::word0, 0);
  gx_update(cpu, obj + tlut::word0, 0xC00, r.gpr[5] << 10);
  gx_update(cpu, obj + tlut::word1, 0x001FFFFF, (r.gpr[4] >> 5) & 0x1FFFFFF);
  gx_update(cpu, obj + tlut::word1, 0xFF000000, 0x64000000);
  rt::write16(cpu, obj + tlut::entries, u16(r.gpr[6]));
}

// r3 object, r4 lookup-table name: loaded into the region the callback gives,
// which then keeps a copy of the object.
void GXLoadTlut(Cpu& cpu) {
  constexpr u32 F = at::GXLoadTlut;
  rt::Regs& r = cpu.regs;
  const u32 obj = r.gpr[3];
  const u32 name = r.gpr[4];
  rt::Frame frame = rt::frame_enter(cpu, 32);
  r.gpr[3] = name;
  rt::call_through_pointer(cpu, rt::read32(cpu, gx_record(cpu) + gx_shadow::tlutRegionCb) & ~3u, {});
  const u32 reg = r.gpr[3];
  call_guest_at_bl_or_last<F, at::__GXFlushTextureState, 0>(cpu);
  gx_bp(cpu, rt::read32(cpu, obj + tlut::word1));
  gx_bp(cpu, rt::read32(cpu, reg + region::even));
  call_guest_at_bl_or_last<F, at::__GXFlushTextureState, 1>(cpu);
  gx_update(cpu, obj + tlut::word0, 0x3FF, rt::read32(cpu, reg + region::even) & 0x3FF);
  for (u32 i = 0; i < tlut::kBytes; i += 4) rt::write32(cpu, reg + region::tlutCopy + i, rt::read32(cpu, obj + i));
}

// The cache size code of a size; odd caches take size 3 too. Any other size
// leaves r10 as it came.
void size_code(Cpu& cpu, u32 size, bool odd) {
  constexpr u32 kCodes[] = {3, 4, 5, 0};
  if (size <= 2 || (odd && size == 3))
    cpu.regs.gpr[10] = kCodes[size];
  else
    rt::check_unset_register(cpu);
}

void set_cache_word(Cpu& cpu, u32 addr, u32 tmem, u32 code, bool clear_bit21) {
  rt::write32(cpu, addr, 0);
  gx_update(cpu, addr, 0x7FFF, tmem >> 5);
  gx_update(cpu, addr, 0x38000, code << 15);
  gx_update(cpu, addr, 0x1C0000, code << 18);
  if (clear_bit21) gx_update(cpu, addr, 0x200000, 0);
}

// r3 region, r4 32-bit mipmap flag (low byte), r5 even TMEM address, r6 even
// size, r7 odd TMEM address, r8 odd size.
void GXInitTexCacheRegion(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const u32 reg = r.gpr[3];
  size_code(cpu, r.gpr[6], false);
  set_cache_word(cpu, reg + region::even, r.gpr[5], r.gpr[10], true);
  size_code(cpu, r.gpr[8], true);
  set_cache_word(cpu, reg + region::odd, r.gpr[7], r.gpr[10], false);
  rt::write8(cpu, reg + region::mipmap32, u8(r.gpr[4]));
  rt::write8(cpu, reg + region::initialised, 1);
}

// r3 region, r4 TMEM address, r5 size code.
void GXInitTlutRegion(Cpu& cpu) {
  const rt::Regs& r = cpu.regs;
  const u32 word = r.gpr[3] + region::even;
  rt::write32(cpu, word, 0);
  gx_update(cpu, word, 0x3FF, (r.gpr[4] - 0x80000) >> 9);
  gx_update(cpu, word, 0x1FFC00, r.gpr[5] << 10);
  gx_update(cpu, word, 0xFF000000, 0x65000000);
}

void GXInvalidateTexAll(Cpu& cpu) {
  constexpr u32 F = at::GXInvalidateTexAll;
  rt::Frame frame = rt::frame_enter(cpu, 8);
  call_guest_at_bl_or_last<F, at::__GXFlushTextureState, 0>(cpu);
  gx_bp(cpu, 0x66001000);
  gx_bp(cpu, 0x66001100);
  call_guest_at_bl_or_last<F, at::__GXFlushTextureState, 1>(cpu);
}

// r3 the new callback; r3 = the old one.
void swap_callback(Cpu& cpu, u32 field) {
  const u32 addr = gx_record(cpu) + field;
  const u32 old = rt::read32(cpu, addr);
  rt::write32(cpu, addr, cpu.regs.gpr[3]);
  cpu.regs.gpr[3] = old;
}

void GXSetTexRegionCallback(Cpu& cpu) { swap_callback(cpu, gx_shadow::texRegionCb); }
void GXSetTlutRegionCallback(Cpu& cpu) { swap_callback(cpu, gx_shadow::tlutRegionCb); }

// r3 texture map, r4 texture coordinate: the coordinate's scale words from
// the size and wrap modes last loaded into the map.
void __SetSURegs(Cpu& cpu) {
  const u32 m = cpu.regs.gpr[3];
  const u32 c = cpu.regs.gpr[4];
  const u32 gx = gx_record(cpu);
  const u32 image = rt::read32(cpu, gx + gx_shadow::texImage0Reg + 4 * m);
  const u32 mode = rt::read32(cpu, gx + gx_shadow::texMode0Reg + 4 * m);
  const u32 s = gx + gx_shadow::texCoordScaleS + 4 * c;
  const u32 t = gx + gx_shadow::texCoordScaleT + 4 * c;
  gx_update(cpu, s, 0xFFFF, image & 0x3FF);
  gx_update(cpu, t, 0xFFFF, (image >> 10) & 0x3FF);
  gx_update(cpu, s, 0x10000, (mode & 3) == 1 ? 0x10000 : 0);
  gx_update(cpu, t, 0x10000, ((mode >> 2) & 3) == 1 ? 0x10000 : 0);
  gx_bp(cpu, rt::read32(cpu, s));
  gx_bp(cpu, rt::read32(cpu, t));
  gx_bp_sent(cpu);
}

// The scale words of every (map, coordinate) pair in use by the indirect and
// TEV stages, except the coordinates that texScaleManual marks. r29 and r28
// keep the map and coordinate of the last indirect stage read.
void __GXSetSUTexRegs(Cpu& cpu) {
  constexpr u32 F = at::__GXSetSUTexRegs;
  rt::Regs& r = cpu.regs;
  const u32 entry_lr = r.lr;
  enter_frame(cpu, 40);
  save_gprs(cpu, 27, 20);
  const auto manual = [&cpu] { return rt::read32(cpu, gx_record(cpu) + gx_shadow::texScaleManual); };
  if (manual() != 0xFF) {
    const u32 gen_mode = rt::read32(cpu, gx_record(cpu) + gx_shadow::genModeReg);
    const u32 tev_stages = ((gen_mode >> 10) & 0xF) + 1;
    const u32 ind_stages = (gen_mode >> 16) & 7;
    for (u32 i = 0; i < ind_stages; ++i) {
      if (i < 4) {
        const u32 ref = rt::read32(cpu, gx_record(cpu) + gx_shadow::indRef);
        r.gpr[29] = (ref >> (6 * i)) & 7;
        r.gpr[28] = (ref >> (6 * i + 3)) & 7;
      }
      if (((manual() >> r.gpr[28]) & 1) != 0) continue;
      r.gpr[3] = r.gpr[29];
      r.gpr[4] = r.gpr[28];
      call_guest_at_bl_or_last<F, at::__SetSURegs, 0>(cpu);
    }
    for (u32 s = 0; s < tev_stages; ++s) {
      const u32 gx = gx_record(cpu);
      const u32 map = rt::read32(cpu, gx + gx_shadow::stageTexMap + 4 * s) & ~0x100u;
      const u32 order = rt::read32(cpu, gx + gx_shadow::tevOrder + 4 * (s / 2));
      const u32 coord = (s & 1) != 0 ? (order >> 15) & 7 : (order >> 3) & 7;
      if (map == 0xFF || ((manual() >> coord) & 1) != 0) continue;
      r.gpr[3] = map;
      r.gpr[4] = coord;
      call_guest_at_bl_or_last<F, at::__SetSURegs, 1>(cpu);
    }
  }
  restore_gprs(cpu, 27, 20);
  leave_frame(cpu, 40);
  leave_block_port(cpu, entry_lr);
}

// r3 configuration: where the texture cache and preload areas lie (1 the
// layout with the larger caches, any other value the default).
void __GXSetTmemConfig(Cpu& cpu) {
  constexpr u32 kLarge[] = {0x8C0D8000, 0x900DC000, 0x8D0D8800, 0x910DC800, 0x8E0D9000, 0x920DD000,
                            0x8F0D9800, 0x930DD800, 0xAC0DA000, 0xB00DE000, 0xAD0DA800, 0xB10DE800,
                            0xAE0DB000, 0xB20DF000, 0xAF0DB800, 0xB30DF800};
  constexpr u32 kDefault[] = {0x8C0D8000, 0x900DC000, 0x8D0D8400, 0x910DC400, 0x8E0D8800, 0x920DC800,
                              0x8F0D8C00, 0x930DCC00, 0xAC0D9000, 0xB00DD000, 0xAD0D9400, 0xB10DD400,
                              0xAE0D9800, 0xB20DD800, 0xAF0D9C00, 0xB30DDC00};
  const bool large = cpu.regs.gpr[3] == 1;
  rt::Frame frame = rt::frame_enter(cpu, 24);
  for (u32 i = 0; i < 16; ++i) gx_bp(cpu, large ? kLarge[i] : kDefault[i]);
}

constexpr Port kPorts[] = {
    {at::GXGetTexBufferSize, GXGetTexBufferSize, rt::return_kind::r3},
    {at::__GetImageTileCount, __GetImageTileCount, rt::return_kind::none},
    {at::GXInitTexObj, GXInitTexObj, rt::return_kind::none},
    {at::GXInitTexObjCI, GXInitTexObjCI, rt::return_kind::none},
    {at::GXInitTexObjLOD, GXInitTexObjLOD, rt::return_kind::none},
    {at::GXGetTexObjWidth, GXGetTexObjWidth, rt::return_kind::r3_half},
    {at::GXGetTexObjHeight, GXGetTexObjHeight, rt::return_kind::r3_half},
    {at::GXGetTexObjFmt, GXGetTexObjFmt, rt::return_kind::r3},
    {at::GXLoadTexObjPreLoaded, GXLoadTexObjPreLoaded, rt::return_kind::none},
    {at::GXLoadTexObj, GXLoadTexObj, rt::return_kind::none},
    {at::GXInitTlutObj, GXInitTlutObj, rt::return_kind::none},
    {at::GXLoadTlut, GXLoadTlut, rt::return_kind::none},
    {at::GXInitTexCacheRegion, GXInitTexCacheRegion, rt::return_kind::none},
    {at::GXInitTlutRegion, GXInitTlutRegion, rt::return_kind::none},
    {at::GXInvalidateTexAll, GXInvalidateTexAll, rt::return_kind::none},
    {at::GXSetTexRegionCallback, GXSetTexRegionCallback, rt::return_kind::r3},
    {at::GXSetTlutRegionCallback, GXSetTlutRegionCallback, rt::return_kind::r3},
    {at::__SetSURegs, __SetSURegs, rt::return_kind::none},
    {at::__GXSetSUTexRegs, __GXSetSUTexRegs, rt::return_kind::none},
    {at::__GXSetTmemConfig, __GXSetTmemConfig, rt::return_kind::none},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vessark_gx_GXTexture
