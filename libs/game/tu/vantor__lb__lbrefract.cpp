// The refraction effect: its tiled distortion-texture codecs, the match-start
// set-up of its screen and offset textures, and the count of its users.
#include <array>

#include "game/port.h"
#include "game/shared/conversion_slots.h"
#include "game/shared/call_thunks.h"
#include "game/shared/float_call.h"
#include "game/shared/float_compare.h"
#include "game/shared/square_root.h"
#include "game/shared/guest_calls.h"
#include "rt/bytes.h"
#include "rt/call_adapters.h"

namespace korv::game::tu::u_vantor_lb_lbrefract {
namespace {

namespace at {
constexpr u32 memset = 0x80003100;
constexpr u32 lbArchive_LoadSymbols = 0x80016C64;
constexpr u32 lbRefract_80021CE8 = 0x80021CE8;
constexpr u32 __cvt_fp2unsigned = 0x803228C0;
constexpr u32 __cvt_sll_flt = 0x80322DA0;
constexpr u32 __cvt_dbl_usll = 0x80322E54;
constexpr u32 lbRefract_WriteTexCoordIA4 = 0x80021F34;
constexpr u32 fn_80021F70 = 0x80021F70;
constexpr u32 fn_80021FB4 = 0x80021FB4;
constexpr u32 fn_80021FF8 = 0x80021FF8;
constexpr u32 fn_8002206C = 0x8002206C;
constexpr u32 lbRefract_ReadTexCoordRGBA8 = 0x80022120;
constexpr u32 lbRefract_8002219C = 0x8002219C;
constexpr u32 lbRefract_800222A4 = 0x800222A4;
constexpr u32 lbRefract_8002247C = 0x8002247C;
constexpr u32 lbRefract_80022560 = 0x80022560;
constexpr u32 lbRefract_800225D4 = 0x800225D4;
constexpr u32 lbRefract_DObjDispReset = 0x80022608;
constexpr u32 fn_80022650 = 0x80022650;
constexpr u32 lbRefract_PObjLoad = 0x800226A8;
constexpr u32 fn_80022940 = 0x80022940;
constexpr u32 lbRefract_80022998 = 0x80022998;
constexpr u32 lbRefract_80022BB8 = 0x80022BB8;
constexpr u32 lbRefSetUnuse = 0x80022BD0;
constexpr u32 GXSetTexCoordGen2 = 0x8033C8A8;
constexpr u32 GXSetNumTexGens = 0x8033CB78;
constexpr u32 GXPixModeSync = 0x8033CD1C;
constexpr u32 GXSetTexCopySrc = 0x8033D4C8;
constexpr u32 GXSetTexCopyDst = 0x8033D5CC;
constexpr u32 GXCopyTex = 0x8033DCBC;
constexpr u32 GXSetNumChans = 0x8033E55C;
constexpr u32 GXGetTexBufferSize = 0x8033E78C;
constexpr u32 GXInvalidateTexAll = 0x8033F270;
constexpr u32 GXSetTevIndirect = 0x8033F758;
constexpr u32 GXSetIndTexMtx = 0x8033F7F4;
constexpr u32 GXSetIndTexCoordScale = 0x8033F954;
constexpr u32 GXSetIndTexOrder = 0x8033FB28;
constexpr u32 GXSetNumIndStages = 0x8033FC60;
constexpr u32 GXSetTevDirect = 0x8033FC8C;
constexpr u32 GXSetTevColorIn = 0x8033FF68;
constexpr u32 GXSetTevAlphaIn = 0x8033FFE8;
constexpr u32 GXSetTevColorOp = 0x8034006C;
constexpr u32 GXSetTevAlphaOp = 0x8034012C;
constexpr u32 GXSetAlphaCompare = 0x8034051C;
constexpr u32 GXSetTevOrder = 0x803405F0;
constexpr u32 GXSetNumTevStages = 0x80340790;
constexpr u32 GXSetBlendMode = 0x80340C3C;
constexpr u32 GXSetColorUpdate = 0x80340D40;
constexpr u32 GXSetAlphaUpdate = 0x80340D80;
constexpr u32 GXSetZMode = 0x80340DC0;
constexpr u32 GXSetZCompLoc = 0x80340E38;
constexpr u32 GXSetDither = 0x80340F88;
constexpr u32 GXLoadTexMtxImm = 0x8034154C;
constexpr u32 MTXLightFrustum = 0x803428C0;
constexpr u32 MTXLightPerspective = 0x80342954;
constexpr u32 MTXLightOrtho = 0x80342A20;
constexpr u32 DCFlushRange = 0x8034480C;
constexpr u32 OSReport = 0x803456A8;
constexpr u32 TUL_TObjLoadDesc = 0x8035ED28;
constexpr u32 TUL_TObjSetup = 0x80360950;
constexpr u32 TUL_StateInvalidate = 0x80361FC4;
constexpr u32 TUL_CObjGetProjectionType = 0x8036A12C;
constexpr u32 TUL_PObjGetFlags = 0x8036B8D0;
constexpr u32 TUL_MemAlloc = 0x8037F1E4;
constexpr u32 tulInitClassInfo = 0x80381C18;
constexpr u32 texture_mtx = 0x803BB0B0;
constexpr u32 texture_offset = 0x803BB0E0;
constexpr u32 imagedesc0 = 0x803BB0F8;
constexpr u32 tobjdesc1 = 0x803BB1A4;
constexpr u32 refract_file_name = 0x803BB200;
constexpr u32 refract_symbol_name = 0x803BB20C;
constexpr u32 dobj_info = 0x803BB218;
constexpr u32 pobj_info = 0x803BB25C;
constexpr u32 refract_library_name = 0x803BB2A4;
constexpr u32 refract_dobj_class_name = 0x803BB2BC;
constexpr u32 refract_pobj_class_name = 0x803BB2CC;
constexpr u32 refract_underflow_message = 0x803BB2DC;
constexpr u32 refract_source_name = 0x803BB2F4;
constexpr u32 tulDObj = 0x80405450;
constexpr u32 tulPObj = 0x80406398;
constexpr u32 RefractState = 0x804336D0;
constexpr u32 refract_assert_text = 0x804D3868;
constexpr u32 refract_data = 0x804D63E8;
}  // namespace at

// RefractTexture
constexpr u32 tex_data = 0x00;
constexpr u32 tex_format = 0x04;
constexpr u32 tex_width = 0x08;
constexpr u32 tex_height = 0x0C;
// Bytes in one row of 4x4 tiles, not in one row of texels.
constexpr u32 tex_stride = 0x10;
constexpr u32 tex_size = 0x14;
// Guest addresses of the routines that store and fetch one texel in this format; describe_texture
// picks them.
constexpr u32 tex_writer = 0x18;
constexpr u32 tex_reader = 0x1C;
constexpr u32 kFormatIA8 = 3;
constexpr u32 kFormatRGB565 = 4;
constexpr u32 kFormatRGBA8 = 6;
// RefractState
constexpr u32 state_users = 0x00;
constexpr u32 state_screen = 0x04;
constexpr u32 state_images = 0x08;
constexpr u32 state_tobjs = 0x0C;
constexpr u32 state_projection = 0x10;
// TUL_CObj
constexpr u32 cobj_near = 0x38;
// The meaning depends on the projection: top, bottom, left and right for frustum and orthographic
// cameras, field of view and aspect for perspective.
constexpr u32 cobj_param0 = 0x40;
constexpr u32 cobj_param1 = 0x44;
constexpr u32 cobj_param2 = 0x48;
constexpr u32 cobj_param3 = 0x4C;
// Class information: the display and load method slots.
constexpr u32 class_disp_method = 0x3C;
constexpr u32 class_load_method = 0x44;
// The polygon descriptor and its vertex-attribute list.
constexpr u32 pobj_desc_attrs = 0x08;
// Length of the display list in blocks of 32 bytes.
constexpr u32 pobj_desc_list_blocks = 0x0E;
constexpr u32 pobj_desc_list = 0x10;
constexpr u32 vtx_attr_type = 0x04;
constexpr u32 vtx_attr_component = 0x0C;
constexpr u32 kVtxAttrSize = 24;
constexpr u32 kAttrEnd = 255;
constexpr u32 kPObjRefractPatch = 0x2000;
// TUL_ImageDesc and the texture-object description
constexpr u32 image_data = 0x00;
constexpr u32 image_width = 0x04;
constexpr u32 image_height = 0x06;
constexpr u32 image_format = 0x08;
constexpr u32 kImageDescSize = 24;
constexpr u32 tobj_desc_image = 0x4C;
constexpr u32 kScreenWidth = 320;
constexpr u32 kScreenHeight = 240;
constexpr u32 kOffsetTextureSize = 32;

// Byte offsets of texel (x, y) in the tiled layouts.
u32 texel16(Cpu& cpu, u32 tex, u32 x, u32 y) {
  // A tile holds 4x4 texels of 2 bytes, 32 bytes in all. In a texture 32 wide the stride is 256,
  // so texel (5, 6) lies at 256 + 32 + 2 * 8 + 1 * 2 = 306.
  return rt::read32(cpu, tex + tex_data) + (y >> 2) * rt::read32(cpu, tex + tex_stride) + (x >> 2) * 32 +
         (y & 3) * 8 + (x & 3) * 2;
}
u32 texel_rgba8(Cpu& cpu, u32 tex, u32 x, u32 y) {
  // These tiles take 64 bytes, split into two halves of 32. The result points at the texel's alpha
  // and red pair; green and blue lie 32 bytes further on. With a stride of 512, texel (5, 6) is at
  // 512 + 64 + 16 + 2 = 594.
  return rt::read32(cpu, tex + tex_data) + (y >> 2) * rt::read32(cpu, tex + tex_stride) + ((x << 4) & ~0x3Fu) +
         (y & 3) * 8 + (x & 3) * 2;
}

// A texel's value, 127 * coordinate * c + 128, through the toolchain's
// conversion; `site` numbers the conversion among the caller's (the row's
// first, the column's second).
u32 offset_value(Cpu& cpu, f64 coordinate, f64 c, u32 site) {
  // A product of -1 gives 1, 0 gives 128 and 1 gives 255. The neutral 128 matches the bias
  // lbRefract_80022998 asks the graphics processor to take off.
  call_with_floats(cpu, at::__cvt_fp2unsigned, {}, {ppc::fmadds(127.0, ppc::fmuls(coordinate, c), 128.0)}, site);
  return cpu.regs.gpr[3];
}

// The loaded data starts with a count byte and has, at +4, the address of its entries. An entry is
// two floats: the modulus of the radial profile, then its scale.
u32 refract_entry(Cpu& cpu, u32 index) { return rt::read32(cpu, rt::read32(cpu, at::refract_data) + 4) + 8 * index; }

// One distortion texture: each texel the offset along its direction from the
// centre, scaled by the entry's radial profile.
void lbRefract_80021CE8(Cpu& cpu) {
  // Needs a descriptor already completed by describe_texture, since it calls the writer stored
  // there. The coordinates run from -1 to 1 across the texture in both directions, and the centre
  // gets no offset.
  rt::Frame frame = rt::frame_enter(cpu, 0xC0);
  rt::Regs& r = cpu.regs;
  const u32 tex = r.gpr[3];
  const u32 index = r.gpr[4];
  constexpr u32 F = at::lbRefract_80021CE8;
  // A width of 32 gives a step of 2 / 31, so the last column lands at about 1. Width and height
  // must be above 1, or the divisor is 0.
  const f64 step_x = ppc::fdivs(2.0, ppc::frsp(int_to_float<F>(cpu, 0, rt::read32(cpu, tex + tex_width) - 1, false)));
  const f64 step_y = ppc::fdivs(2.0, ppc::frsp(int_to_float<F>(cpu, 1, rt::read32(cpu, tex + tex_height) - 1, false)));
  f64 y = -1.0;
  for (u32 row = 0; row < rt::read32(cpu, tex + tex_height); ++row, y = ppc::fadds(y, step_y)) {
    const f64 yy = ppc::fmuls(y, y);
    f64 x = -1.0;
    for (u32 column = 0; column < rt::read32(cpu, tex + tex_width); ++column, x = ppc::fadds(x, step_x)) {
      const f64 d = ppc::fmadds(x, x, yy);
      // The root is taken for positive sums alone; a sum of 0 is already its own root.
      const f64 radius = fcmp_greater(r, d, 0.0) ? guest_sqrtf(d) : d;
      // Corners lie further than 1 from the centre, about 1.414, and are held to 1.
      f64 c = fcmp_greater(r, radius, 1.0) ? 1.0 : radius;
      const f64 modulus = f32_at(cpu, refract_entry(cpu, index));
      // The radius is multiplied by its remainder modulo this value, which gives rings. With
      // radius 0.7 and modulus 0.25 the quotient 2.8 is cut to 2, the remainder is 0.2 and the
      // result 0.14. A modulus above the radius squares the radius, and a modulus of 0 leaves it
      // linear.
      if (!fcmp_equal(r, modulus, 0.0)) {
        f64 m = c;
        if (!fcmp_greater(r, ppc::fabs(modulus), ppc::fabs(c))) {
          call_with_floats(cpu, at::__cvt_dbl_usll, {}, {ppc::fdivs(c, modulus)});
          // The 64-bit quotient returned in r3 and r4 is passed straight on and comes back as a
          // float in f1.
          call_args<kBody, at::__cvt_sll_flt>(cpu, r.gpr[3], r.gpr[4]);
          m = ppc::fnmsubs(modulus, r.fpr[1].ps0, c);
        }
        c = ppc::fmuls(c, m);
      }
      c = ppc::fmuls(c, f32_at(cpu, refract_entry(cpu, index) + 4));
      // The scale can push the value past 1, and offset_value would then exceed 255, so it is
      // capped again.
      if (fcmp_greater(r, c, 1.0)) c = 1.0;
      const u32 row_value = offset_value(cpu, y, c, 0);
      const u32 writer = rt::read32(cpu, tex + tex_writer);
      const u32 column_value = offset_value(cpu, x, c, 1);
      // The argument order is descriptor, x, y, red, green, blue, alpha. The vertical offset
      // travels as blue and the horizontal one as alpha, the two channels the IA8 writer stores.
      set_args(cpu, {tex, column, row, 0, 0, row_value, column_value});
      // The two low bits are masked off because a PowerPC indirect branch ignores them.
      call_through_pointer(cpu, writer & ~3u, 7);
    }
  }
  // The texels were written through the data cache; the graphics processor reads main memory, so
  // they have to be flushed before use.
  call_args<kBody, at::DCFlushRange>(cpu, rt::read32(cpu, tex + tex_data), rt::read32(cpu, tex + tex_size));
}

void lbRefract_WriteTexCoordIA4(Cpu& cpu) {
  // Despite its name it stores 8 bits per channel: alpha from r9 in the first byte, intensity from
  // r8 in the second. Red and green in r6 and r7 are ignored.
  const rt::Regs& r = cpu.regs;
  const u32 o = texel16(cpu, r.gpr[3], r.gpr[4], r.gpr[5]);
  rt::write8(cpu, o, u8(r.gpr[9]));
  rt::write8(cpu, o + 1, u8(r.gpr[8]));
}

void fn_80021F70(Cpu& cpu) {
  const rt::Regs& r = cpu.regs;
  const u32 o = texel16(cpu, r.gpr[3], r.gpr[4], r.gpr[5]);
  // Packs 5, 6 and 5 bits by dropping the low ones: red 255, green 128 and blue 64 give 0xF800 |
  // 0x0400 | 0x0008 = 0xFC08. Blue isn't masked, so r8 must not exceed 255.
  const u32 v = ((u32(u8(r.gpr[6])) << 8) & 0xF800) | ((u32(u8(r.gpr[7])) << 3) & 0x07E0) | (r.gpr[8] >> 3);
  rt::write16(cpu, o, u16(v));
}

void fn_80021FB4(Cpu& cpu) {
  const rt::Regs& r = cpu.regs;
  const u32 base = texel_rgba8(cpu, r.gpr[3], r.gpr[4], r.gpr[5]);
  // Alpha and red go side by side in the tile's first half, green and blue at the same place in
  // the second.
  rt::write8(cpu, base, u8(r.gpr[9]));
  rt::write8(cpu, base + 1, u8(r.gpr[6]));
  rt::write8(cpu, base + 32, u8(r.gpr[7]));
  rt::write8(cpu, base + 33, u8(r.gpr[8]));
}

void store_slot(Cpu& cpu, u32 slot, u32 value) {
  // A null address means the caller doesn't want that channel.
  if (slot != 0) rt::write32(cpu, slot, value);
}

void fn_80021FF8(Cpu& cpu) {
  const rt::Regs& r = cpu.regs;
  const u32 o = texel16(cpu, r.gpr[3], r.gpr[4], r.gpr[5]);
  // The format has no red or green, so both read as 255; blue and alpha come from the bytes the
  // matching writer fills.
  store_slot(cpu, r.gpr[6], 255);
  store_slot(cpu, r.gpr[7], 255);
  if (r.gpr[8] != 0) rt::write32(cpu, r.gpr[8], rt::read8(cpu, o + 1));
  if (r.gpr[9] != 0) rt::write32(cpu, r.gpr[9], rt::read8(cpu, o));
}

// Only a presence mark per field, not the field expanded to 8 bits.
void fn_8002206C(Cpu& cpu) {
  const rt::Regs& r = cpu.regs;
  const u32 t = rt::read16(cpu, texel16(cpu, r.gpr[3], r.gpr[4], r.gpr[5]));
  // RGB565 stores no alpha, so the texel is reported as opaque.
  store_slot(cpu, r.gpr[9], 255);
  // The red field is the top five bits, so any red at all makes the whole value at least 0x0800.
  store_slot(cpu, r.gpr[6], t >= 0x0800 ? 7 : 0);
  store_slot(cpu, r.gpr[7], (t & 0x07E0) != 0 ? 3 : 0);
  store_slot(cpu, r.gpr[8], (t & 0x00F8) != 0 ? 7 : 0);
}

void lbRefract_ReadTexCoordRGBA8(Cpu& cpu) {
  const rt::Regs& r = cpu.regs;
  const u32 base = texel_rgba8(cpu, r.gpr[3], r.gpr[4], r.gpr[5]);
  // Pairs the output addresses for alpha, red, green and blue with the byte offsets fn_80021FB4
  // writes; the two have to agree.
  const std::array<std::array<u32, 2>, 4> slots{{{r.gpr[9], 0}, {r.gpr[6], 1}, {r.gpr[7], 32}, {r.gpr[8], 33}}};
  for (const auto& [slot, offset] : slots)
    if (slot != 0) rt::write32(cpu, slot, rt::read8(cpu, base + offset));
}

u32 describe_texture(Cpu& cpu, u32 tex, u32 data, u32 format, u32 width, u32 height) {
  // Fills in a descriptor over texel memory the caller owns. An unknown format returns -1 with the
  // address, dimensions and size already stored but writer, reader and stride untouched, so such a
  // descriptor must not be used for texel access.
  rt::Frame frame = rt::frame_enter(cpu, 0x30);
  rt::write32(cpu, tex + tex_data, data);
  rt::write32(cpu, tex + tex_format, format);
  rt::write32(cpu, tex + tex_width, width);
  rt::write32(cpu, tex + tex_height, height);
  rt::write32(cpu, tex + tex_size,
              call_args<kBody, at::GXGetTexBufferSize>(cpu, width & 0xFFFF, height & 0xFFFF, format, 0, 0));
  u32 writer = 0;
  u32 reader = 0;
  u32 stride = 0;
  switch (format) {
    case kFormatIA8:
      // Width should be a multiple of 4, because the mask drops a partial tile: 32 gives 256
      // bytes, but 30 gives 224, room for seven tiles.
      writer = at::lbRefract_WriteTexCoordIA4, reader = at::fn_80021FF8, stride = (width << 3) & ~0x1Fu;
      break;
    case kFormatRGB565:
      writer = at::fn_80021F70, reader = at::fn_8002206C, stride = (width << 3) & ~0x1Fu;
      break;
    case kFormatRGBA8:
      // Tiles are 64 bytes here, so the stride is double that of the 16-bit formats: 512 bytes for
      // a width of 32.
      writer = at::fn_80021FB4, reader = at::lbRefract_ReadTexCoordRGBA8, stride = (width << 4) & ~0x3Fu;
      break;
    default:
      return 0xFFFFFFFF;
  }
  rt::write32(cpu, tex + tex_writer, writer);
  rt::write32(cpu, tex + tex_reader, reader);
  rt::write32(cpu, tex + tex_stride, stride);
  return 0;
}

void lbRefract_8002219C(Cpu& cpu) {
  const rt::Regs& r = cpu.regs;
  cpu.regs.gpr[3] = describe_texture(cpu, r.gpr[3], r.gpr[4], r.gpr[5], r.gpr[6], r.gpr[7]);
}

u32 entry_count(Cpu& cpu) { return rt::read8(cpu, rt::read32(cpu, at::refract_data)); }

// At match start: the data, the screen texture, and for each entry an offset
// texture, its image description (from the template) and its texture object.
void lbRefract_800222A4(Cpu& cpu) {
  // Needs to run before the drawing functions here, which use the addresses it stores. It also
  // sets the user count to 0, so users have to register again after it.
  rt::Frame frame = rt::frame_enter(cpu, 0x58);
  // The texture descriptor lives in this function's guest stack frame and is reused for each
  // entry; the texels and image descriptions are what remain afterwards.
  const u32 tex = cpu.regs.gpr[1] + 12;
  const u32 state = at::RefractState;
  rt::write32(cpu, state + state_users, 0);
  // A name with its destination, then a zero that ends the list. The address found is stored in
  // refract_data, which entry_count and refract_entry read.
  const std::array<rt::VarArg, 2> symbol{{{0, at::refract_symbol_name, 0}, {0, 0, 0}}};
  rt::call_varargs_ii(cpu, at::lbArchive_LoadSymbols, at::refract_file_name, at::refract_data, symbol);
  const u32 size = call_args<kBody, at::GXGetTexBufferSize, 0>(cpu, kScreenWidth, kScreenHeight, kFormatRGB565, 0, 0);
  rt::write32(cpu, state + state_screen, call_args<kBody, at::TUL_MemAlloc, 0>(cpu, size));
  // Clears the screen texture, so sampling it before the first frame copy gives zeros and not
  // leftover memory.
  call_args<kBody, at::memset>(cpu, rt::read32(cpu, state + state_screen), 0, size);
  rt::write32(cpu, state + state_tobjs, call_args<kBody, at::TUL_MemAlloc, 1>(cpu, entry_count(cpu) << 2));
  rt::write32(cpu, state + state_images, call_args<kBody, at::TUL_MemAlloc, 2>(cpu, entry_count(cpu) * kImageDescSize));
  for (u32 i = 0; i < entry_count(cpu); ++i) {
    call_args<kBody, at::GXGetTexBufferSize, 1>(cpu, kOffsetTextureSize, kOffsetTextureSize, kFormatIA8, 0, 0);
    // The size just computed is still in r3 and serves as the allocation's length: 32 * 32 texels
    // of 2 bytes make 2048 bytes.
    const u32 image = call_args<kBody, at::TUL_MemAlloc, 3>(cpu, cpu.regs.gpr[3]);
    call_args<kBody, at::lbRefract_8002219C>(cpu, tex, image, kFormatIA8, kOffsetTextureSize, kOffsetTextureSize);
    // The descriptor must be complete first, and the entry's profile comes from the data loaded
    // above.
    call_args<kBody, at::lbRefract_80021CE8>(cpu, tex, i);
    const u32 entry = rt::read32(cpu, state + state_images) + kImageDescSize * i;
    // From the second turn on, the template already describes the screen texture, so the copy's
    // address, format and dimensions must be replaced below to make it an offset image.
    rt::guest_memmove(cpu, entry, at::imagedesc0, kImageDescSize);
    rt::write32(cpu, at::tobjdesc1 + tobj_desc_image, entry);
    const u32 tobj = call_args<kBody, at::TUL_TObjLoadDesc>(cpu, at::tobjdesc1);
    rt::write32(cpu, rt::read32(cpu, state + state_tobjs) + 4 * i, tobj);
    // The template itself becomes the description of the screen texture. Repeating this on later
    // turns stores the same values.
    rt::write32(cpu, at::imagedesc0 + image_data, rt::read32(cpu, state + state_screen));
    rt::write32(cpu, at::imagedesc0 + image_format, kFormatRGB565);
    rt::write16(cpu, at::imagedesc0 + image_width, kScreenWidth);
    rt::write16(cpu, at::imagedesc0 + image_height, kScreenHeight);
    rt::write32(cpu, entry + image_data, image);
    rt::write32(cpu, entry + image_format, kFormatIA8);
    rt::write16(cpu, entry + image_width, kOffsetTextureSize);
    rt::write16(cpu, entry + image_height, kOffsetTextureSize);
  }
}

// The view-to-screen-texture matrix of this frame, S and T in [0, 1] with T downwards.
void lbRefract_8002247C(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 0x20);
  const u32 camera = cpu.regs.gpr[3];
  // With no registered user the matrix is left as it was, and nothing is spent on it.
  if (rt::read32(cpu, at::RefractState + state_users) == 0) return;
  const u32 type = call_args<kBody, at::TUL_CObjGetProjectionType>(cpu, camera);
  const auto field = [&](u32 offset) { return f32_at(cpu, camera + offset); };
  const u32 matrix = at::RefractState + state_projection;
  if (type == 2) {
    // Eight floats fit in the argument registers f1 to f8, so the ninth goes to the stack, and it
    // has to be there before the call.
    rt::write32(cpu, cpu.regs.gpr[1] + 8, 0x3F000000);  // 0.5f, the ninth value
    call_with_floats(cpu, at::MTXLightFrustum, {matrix},
                     {field(cobj_param0), field(cobj_param1), field(cobj_param2), field(cobj_param3),
                      field(cobj_near), 0.5, -0.5, 0.5});
  } else if (type == 1) {
    call_with_floats(cpu, at::MTXLightPerspective, {matrix},
                     {field(cobj_param0), field(cobj_param1), 0.5, -0.5, 0.5, 0.5});
  } else {
    // The scales 0.5 and -0.5 with offsets of 0.5 turn the screen range -1 to 1 into 0 to 1: the
    // left edge gives S = 0, and the top edge gives T = -0.5 + 0.5 = 0.
    call_with_floats(cpu, at::MTXLightOrtho, {matrix},
                     {field(cobj_param0), field(cobj_param1), field(cobj_param2), field(cobj_param3), 0.5, -0.5,
                      0.5, 0.5});
  }
}

// The frame drawn so far, halved in each direction, into the screen texture.
void lbRefract_80022560(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 0x10);
  if (rt::read32(cpu, at::RefractState + state_users) == 0) return;
  // The source is twice the target in both directions, and the last argument of the next call
  // turns on the filter that halves it.
  call_args<kBody, at::GXSetTexCopySrc>(cpu, 0, 0, 640, 480);
  call_args<kBody, at::GXSetTexCopyDst>(cpu, kScreenWidth, kScreenHeight, kFormatRGB565, 1);
  // The second argument of 0 leaves the frame buffer uncleared, so drawing continues on the same
  // picture.
  call_args<kBody, at::GXCopyTex>(cpu, rt::read32(cpu, at::RefractState + state_screen), 0);
  // The sync keeps later drawing from sampling the texture before the copy is finished; the
  // invalidation stops the texture cache from serving texels of the previous copy.
  call_from<kBody, at::GXPixModeSync>(cpu);
  call_from<kBody, at::GXInvalidateTexAll>(cpu);
}

void reset_to_direct_texturing(Cpu& cpu) {
  // Undoes the indirect set-up of lbRefract_80022998. That function programs GX directly, so the
  // drawing library's record of the state is invalidated as well.
  call_args<kBody, at::GXSetTevDirect>(cpu, 0);
  call_args<kBody, at::GXSetNumIndStages>(cpu, 0);
  call_args<kBody, at::TUL_StateInvalidate>(cpu, 0xFFFFFFFF);
}

void lbRefract_800225D4(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  reset_to_direct_texturing(cpu);
}

void lbRefract_DObjDispReset(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  // Calls the parent class's display method with the four arguments still in their registers, so
  // nothing may change r3 to r6 before it. The reset follows the draw, so the effect doesn't carry
  // over to the next object.
  call_through_pointer(cpu, rt::read32(cpu, at::tulDObj + class_disp_method) & ~3u, 4);
  reset_to_direct_texturing(cpu);
}

void fn_80022650(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 0x10);
  call_args<kBody, at::tulInitClassInfo>(cpu, at::dobj_info, at::tulDObj, at::refract_library_name,
                                         at::refract_dobj_class_name, 68, 24);
  // Stored after the class information is initialised, so the initialisation can't replace the
  // override.
  rt::write32(cpu, at::dobj_info + class_disp_method, at::lbRefract_DObjDispReset);
}

// Bytes of one attribute in a vertex, as the display-list patch counts them.
u32 attribute_bytes(Cpu& cpu, u32 entry, u32 attribute) {
  const u32 type = rt::read32(cpu, entry + vtx_attr_type);
  if (attribute <= 8) return 1;
  // A 16-bit index takes 2 bytes and anything else counts as 1. These attributes are expected to
  // be indexed; a direct position would make the vertex size wrong.
  if (attribute == 9 || attribute == 10 || (attribute >= 13 && attribute <= 20)) return type == 3 ? 2 : 1;
  if (attribute == 11 || attribute == 12) {
    if (type == 2) return 1;
    if (type == 3) return 2;
    constexpr u32 kColourBytes[] = {2, 3, 4, 2, 3};
    const u32 component = rt::read32(cpu, entry + vtx_attr_component);
    return component < 5 ? kColourBytes[component] : 0;
  }
  return 0;
}

// After the ordinary load, each vertex's last texture-matrix index takes its
// position/normal matrix index, so both transforms use one matrix.
void lbRefract_PObjLoad(Cpu& cpu) {
  // Edits the display list in place. Repeating it on a later load copies the same bytes again and
  // changes nothing. A failure of the parent's load is passed on in r3; each other path returns 0.
  rt::Frame frame = rt::frame_enter(cpu, 0x20);
  const u32 pobj = cpu.regs.gpr[3];
  const u32 desc = cpu.regs.gpr[4];
  set_args(cpu, {pobj, desc});
  call_through_pointer(cpu, rt::read32(cpu, at::tulPObj + class_load_method) & ~3u, 2);
  if (cpu.regs.gpr[3] != 0) return;
  if ((call_args<kBody, at::TUL_PObjGetFlags>(cpu, pobj) & kPObjRefractPatch) == 0) {
    cpu.regs.gpr[3] = 0;
    return;
  }
  u32 size = 0;
  i32 matrix_offset = -1;
  i32 texture_offset = -1;
  // Adds up the attribute sizes in list order, so size is the offset of the current attribute and,
  // at the end, the length of a vertex. Of several texture-matrix indices, the last one's offset
  // is kept.
  for (u32 e = rt::read32(cpu, desc + pobj_desc_attrs); e != 0; e += kVtxAttrSize) {
    const u32 attribute = rt::read32(cpu, e);
    if (attribute == kAttrEnd) break;
    if (attribute == 0) matrix_offset = i32(size);
    else if (attribute <= 8) texture_offset = i32(size);
    size += attribute_bytes(cpu, e, attribute);
  }
  cpu.regs.gpr[3] = 0;
  // Needs a matrix index and a texture-matrix index at offset 2 or beyond. With attributes 0, 1
  // and 2 at one byte each, byte 2 receives byte 0; with attributes 0 and 1 alone, the offset is 1
  // and nothing is patched.
  if (matrix_offset == -1 || texture_offset < 2) return;
  const u32 list = rt::read32(cpu, desc + pobj_desc_list);
  const u32 length = u32(rt::read16(cpu, desc + pobj_desc_list_blocks)) << 5;
  for (u32 pos = 0; i32(pos) < i32(length);) {
    // Draw commands start at 0x80, so a byte below 8 is taken as the zero padding that fills the
    // last block.
    if (rt::read8(cpu, list + pos) < 8) break;
    // The vertex count is big-endian and follows the command byte. With 4 vertices of 7 bytes, the
    // next command lies 3 + 28 = 31 bytes on. Any other kind of command in the list would throw
    // this walk off.
    const u32 count = u32(rt::read8(cpu, list + pos + 1)) << 8 | rt::read8(cpu, list + pos + 2);
    pos += 3;
    for (u32 v = 0; v < count; ++v, pos += size)
      rt::write8(cpu, list + u32(texture_offset) + pos, rt::read8(cpu, list + u32(matrix_offset) + pos));
  }
  // The graphics processor fetches the list from main memory, so the patched bytes have to leave
  // the data cache.
  call_args<kBody, at::DCFlushRange>(cpu, list, length);
  cpu.regs.gpr[3] = 0;
}

void fn_80022940(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 0x10);
  call_args<kBody, at::tulInitClassInfo>(cpu, at::pobj_info, at::tulPObj, at::refract_library_name,
                                         at::refract_pobj_class_name, 72, 24);
  // As with the display class, the override goes in after the initialisation; lbRefract_PObjLoad
  // calls the parent's method itself.
  rt::write32(cpu, at::pobj_info + class_load_method, at::lbRefract_PObjLoad);
}

// A fighter's material drawn with the effect: the screen texture sampled at
// the vertex's screen place, shifted by the offset texture.
void lbRefract_80022998(Cpu& cpu) {
  // Sets the GX state directly and leaves it set; reset_to_direct_texturing takes the indirect
  // part off again. lbRefract_800222A4 must have made the texture objects, and index must be below
  // the entry count.
  rt::Frame frame = rt::frame_enter(cpu, 0x28);
  const u32 flags = cpu.regs.gpr[4];
  const u32 index = cpu.regs.gpr[5];
  call_args<kBody, at::TUL_TObjSetup>(cpu, rt::read32(cpu, rt::read32(cpu, at::RefractState + state_tobjs) + 4 * index));
  call_args<kBody, at::GXSetNumTexGens>(cpu, 2);
  // The last arguments, 64 and 67, choose the matrices loaded by the two GXLoadTexMtxImm calls
  // below. Coordinate 0 looks up the offset texture, and coordinate 1 is the vertex position
  // projected onto the screen texture.
  call_args<kBody, at::GXSetTexCoordGen2, 0>(cpu, 0, 0, 1, 30, 1, 64);
  call_args<kBody, at::GXSetTexCoordGen2, 1>(cpu, 1, 0, 0, 0, 0, 67);
  call_args<kBody, at::GXLoadTexMtxImm, 0>(cpu, at::texture_mtx, 64, 0);
  call_args<kBody, at::GXLoadTexMtxImm, 1>(cpu, at::RefractState + state_projection, 67, 0);
  call_args<kBody, at::GXSetNumChans>(cpu, 0);
  call_args<kBody, at::GXSetNumTevStages>(cpu, 1);
  // The single colour stage samples map 1 with coordinate 1, while the indirect stage below reads
  // map 0 with coordinate 0 for the shift.
  call_args<kBody, at::GXSetTevOrder>(cpu, 0, 1, 1, 0xFF);
  // The first three inputs are zero and the fourth is the texture, so its colour passes unchanged;
  // the alpha inputs do the same.
  call_args<kBody, at::GXSetTevColorIn>(cpu, 0, 15, 15, 15, 8);
  call_args<kBody, at::GXSetTevAlphaIn>(cpu, 0, 7, 7, 7, 4);
  call_args<kBody, at::GXSetTevColorOp>(cpu, 0, 0, 0, 0, 0, 0);
  call_args<kBody, at::GXSetTevAlphaOp>(cpu, 0, 0, 0, 0, 0, 0);
  call_args<kBody, at::GXSetNumIndStages>(cpu, 1);
  call_args<kBody, at::GXSetIndTexOrder>(cpu, 0, 0, 0);
  call_args<kBody, at::GXSetIndTexCoordScale>(cpu, 0, 0, 0);
  call_args<kBody, at::GXSetIndTexMtx>(cpu, 1, at::texture_offset, 1);
  // Eight integer arguments fit in r3 to r10. The remaining two go to the stack and must be
  // written before the call.
  rt::write32(cpu, cpu.regs.gpr[1] + 8, 0);  // the last two arguments: no LOD from the coordinates, no bump alpha
  rt::write32(cpu, cpu.regs.gpr[1] + 12, 0);
  // The bias of 3 subtracts 128 from both offsets, so a stored 128 shifts nothing, while 1 and 255
  // shift by -127 and 127 before the matrix scales them.
  call_args<kBody, at::GXSetTevIndirect>(cpu, 0, 0, 0, 3, 1, 0, 0, 0);
  call_args<kBody, at::GXSetColorUpdate>(cpu, 1);
  call_args<kBody, at::GXSetAlphaUpdate>(cpu, 0);
  // Flag 0x08000000 shifted right by 25 gives 4, which turns compare function 3, less or equal,
  // into 7, always. Flag 0x20000000 switches depth writes off.
  call_args<kBody, at::GXSetZMode>(cpu, 1, ((flags >> 25) & 4) | 3, (flags & 0x20000000) == 0 ? 1 : 0);
  call_args<kBody, at::GXSetZCompLoc>(cpu, 1);
  call_args<kBody, at::GXSetBlendMode>(cpu, 0, 1, 0, 15);
  // Both comparisons pass in all cases, so no pixel is dropped for its alpha.
  call_args<kBody, at::GXSetAlphaCompare>(cpu, 7, 0, 1, 7, 0);
  call_args<kBody, at::GXSetDither>(cpu, 0);
}

void lbRefract_80022BB8(Cpu& cpu) {
  // A count above 0 is what lets lbRefract_8002247C and lbRefract_80022560 do their work; each
  // call needs its match in lbRefSetUnuse.
  rt::write32(cpu, at::RefractState + state_users, rt::read32(cpu, at::RefractState + state_users) + 1);
}

void lbRefSetUnuse(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 users = rt::read32(cpu, at::RefractState + state_users) - 1;
  // The new count is stored before the test, so after one release too many it stands at -1 when
  // the message and the assert run.
  rt::write32(cpu, at::RefractState + state_users, users);
  if (i32(users) >= 0) return;
  clear_float_args_flag(cpu);
  call_args<kBody, at::OSReport>(cpu, at::refract_underflow_message);
  call___assert(cpu, at::refract_source_name, 796, at::refract_assert_text);
}

// The entries must stay in ascending address order; the assertion below rejects a misplaced one at
// compile time.
constexpr Port kPorts[] = {
    {at::lbRefract_80021CE8, lbRefract_80021CE8, rt::return_kind::none},
    {at::lbRefract_WriteTexCoordIA4, lbRefract_WriteTexCoordIA4, rt::return_kind::none},
    {at::fn_80021F70, fn_80021F70, rt::return_kind::none},
    {at::fn_80021FB4, fn_80021FB4, rt::return_kind::none},
    {at::fn_80021FF8, fn_80021FF8, rt::return_kind::none},
    {at::fn_8002206C, fn_8002206C, rt::return_kind::none},
    {at::lbRefract_ReadTexCoordRGBA8, lbRefract_ReadTexCoordRGBA8, rt::return_kind::none},
    {at::lbRefract_8002219C, lbRefract_8002219C, rt::return_kind::r3},
    {at::lbRefract_800222A4, lbRefract_800222A4, rt::return_kind::none},
    {at::lbRefract_8002247C, lbRefract_8002247C, rt::return_kind::none},
    {at::lbRefract_80022560, lbRefract_80022560, rt::return_kind::none},
    {at::lbRefract_800225D4, lbRefract_800225D4, rt::return_kind::none},
    {at::lbRefract_DObjDispReset, lbRefract_DObjDispReset, rt::return_kind::none},
    {at::fn_80022650, fn_80022650, rt::return_kind::none},
    {at::lbRefract_PObjLoad, lbRefract_PObjLoad, rt::return_kind::r3},
    {at::fn_80022940, fn_80022940, rt::return_kind::none},
    {at::lbRefract_80022998, lbRefract_80022998, rt::return_kind::none},
    {at::lbRefract_80022BB8, lbRefract_80022BB8, rt::return_kind::none},
    {at::lbRefSetUnuse, lbRefSetUnuse, rt::return_kind::none},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_lb_lbrefract
