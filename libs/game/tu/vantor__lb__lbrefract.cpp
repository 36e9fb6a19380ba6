// The refraction effect: its tiled distortion-texture codecs, the match-start
// set-up of its screen and offset textures, and the count of its users.
#include <array>

#include "game/port.h"
#include "game/shared/call_thunks.h"
#include "game/shared/guest_calls.h"
#include "rt/bytes.h"
#include "rt/call_adapters.h"

namespace korv::game::tu::u_vantor_lb_lbrefract {
namespace {

namespace at {
constexpr u32 memset = 0x80003100;
constexpr u32 lbArchive_LoadSymbols = 0x80016C64;
constexpr u32 lbRefract_80021CE8 = 0x80021CE8;
constexpr u32 lbRefract_WriteTexCoordIA4 = 0x80021F34;
constexpr u32 fn_80021F70 = 0x80021F70;
constexpr u32 fn_80021FB4 = 0x80021FB4;
constexpr u32 fn_80021FF8 = 0x80021FF8;
constexpr u32 fn_8002206C = 0x8002206C;
constexpr u32 lbRefract_ReadTexCoordRGBA8 = 0x80022120;
constexpr u32 lbRefract_8002219C = 0x8002219C;
constexpr u32 lbRefract_800222A4 = 0x800222A4;
constexpr u32 lbRefract_80022BB8 = 0x80022BB8;
constexpr u32 lbRefSetUnuse = 0x80022BD0;
constexpr u32 GXGetTexBufferSize = 0x8033E78C;
constexpr u32 OSReport = 0x803456A8;
constexpr u32 TUL_TObjLoadDesc = 0x8035ED28;
constexpr u32 TUL_MemAlloc = 0x8037F1E4;
constexpr u32 imagedesc0 = 0x803BB0F8;
constexpr u32 tobjdesc1 = 0x803BB1A4;
constexpr u32 refract_file_name = 0x803BB200;
constexpr u32 refract_symbol_name = 0x803BB20C;
constexpr u32 refract_underflow_message = 0x803BB2DC;
constexpr u32 refract_source_name = 0x803BB2F4;
constexpr u32 RefractState = 0x804336D0;
constexpr u32 refract_assert_text = 0x804D3868;
constexpr u32 refract_data = 0x804D63E8;
}  // namespace at

// RefractTexture
constexpr u32 tex_data = 0x00;
constexpr u32 tex_format = 0x04;
constexpr u32 tex_width = 0x08;
constexpr u32 tex_height = 0x0C;
constexpr u32 tex_stride = 0x10;
constexpr u32 tex_size = 0x14;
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
  return rt::read32(cpu, tex + tex_data) + (y >> 2) * rt::read32(cpu, tex + tex_stride) + (x >> 2) * 32 +
         (y & 3) * 8 + (x & 3) * 2;
}
u32 texel_rgba8(Cpu& cpu, u32 tex, u32 x, u32 y) {
  return rt::read32(cpu, tex + tex_data) + (y >> 2) * rt::read32(cpu, tex + tex_stride) + ((x << 4) & ~0x3Fu) +
         (y & 3) * 8 + (x & 3) * 2;
}

void lbRefract_WriteTexCoordIA4(Cpu& cpu) {
  const rt::Regs& r = cpu.regs;
  const u32 o = texel16(cpu, r.gpr[3], r.gpr[4], r.gpr[5]);
  rt::write8(cpu, o, u8(r.gpr[9]));
  rt::write8(cpu, o + 1, u8(r.gpr[8]));
}

void fn_80021F70(Cpu& cpu) {
  const rt::Regs& r = cpu.regs;
  const u32 o = texel16(cpu, r.gpr[3], r.gpr[4], r.gpr[5]);
  const u32 v = ((u32(u8(r.gpr[6])) << 8) & 0xF800) | ((u32(u8(r.gpr[7])) << 3) & 0x07E0) | (r.gpr[8] >> 3);
  rt::write16(cpu, o, u16(v));
}

void fn_80021FB4(Cpu& cpu) {
  const rt::Regs& r = cpu.regs;
  const u32 base = texel_rgba8(cpu, r.gpr[3], r.gpr[4], r.gpr[5]);
  rt::write8(cpu, base, u8(r.gpr[9]));
  rt::write8(cpu, base + 1, u8(r.gpr[6]));
  rt::write8(cpu, base + 32, u8(r.gpr[7]));
  rt::write8(cpu, base + 33, u8(r.gpr[8]));
}

void store_slot(Cpu& cpu, u32 slot, u32 value) {
  if (slot != 0) rt::write32(cpu, slot, value);
}

void fn_80021FF8(Cpu& cpu) {
  const rt::Regs& r = cpu.regs;
  const u32 o = texel16(cpu, r.gpr[3], r.gpr[4], r.gpr[5]);
  store_slot(cpu, r.gpr[6], 255);
  store_slot(cpu, r.gpr[7], 255);
  if (r.gpr[8] != 0) rt::write32(cpu, r.gpr[8], rt::read8(cpu, o + 1));
  if (r.gpr[9] != 0) rt::write32(cpu, r.gpr[9], rt::read8(cpu, o));
}

// Only a presence mark per field, not the field expanded to 8 bits.
void fn_8002206C(Cpu& cpu) {
  const rt::Regs& r = cpu.regs;
  const u32 t = rt::read16(cpu, texel16(cpu, r.gpr[3], r.gpr[4], r.gpr[5]));
  store_slot(cpu, r.gpr[9], 255);
  store_slot(cpu, r.gpr[6], t >= 0x0800 ? 7 : 0);
  store_slot(cpu, r.gpr[7], (t & 0x07E0) != 0 ? 3 : 0);
  store_slot(cpu, r.gpr[8], (t & 0x00F8) != 0 ? 7 : 0);
}

void lbRefract_ReadTexCoordRGBA8(Cpu& cpu) {
  const rt::Regs& r = cpu.regs;
  const u32 base = texel_rgba8(cpu, r.gpr[3], r.gpr[4], r.gpr[5]);
  const std::array<std::array<u32, 2>, 4> slots{{{r.gpr[9], 0}, {r.gpr[6], 1}, {r.gpr[7], 32}, {r.gpr[8], 33}}};
  for (const auto& [slot, offset] : slots)
    if (slot != 0) rt::write32(cpu, slot, rt::read8(cpu, base + offset));
}

u32 describe_texture(Cpu& cpu, u32 tex, u32 data, u32 format, u32 width, u32 height) {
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
      writer = at::lbRefract_WriteTexCoordIA4, reader = at::fn_80021FF8, stride = (width << 3) & ~0x1Fu;
      break;
    case kFormatRGB565:
      writer = at::fn_80021F70, reader = at::fn_8002206C, stride = (width << 3) & ~0x1Fu;
      break;
    case kFormatRGBA8:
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
  rt::Frame frame = rt::frame_enter(cpu, 0x58);
  const u32 tex = cpu.regs.gpr[1] + 12;
  const u32 state = at::RefractState;
  rt::write32(cpu, state + state_users, 0);
  const std::array<rt::VarArg, 2> symbol{{{0, at::refract_symbol_name, 0}, {0, 0, 0}}};
  rt::call_varargs_ii(cpu, at::lbArchive_LoadSymbols, at::refract_file_name, at::refract_data, symbol);
  const u32 size = call_args<kBody, at::GXGetTexBufferSize>(cpu, kScreenWidth, kScreenHeight, kFormatRGB565, 0, 0);
  rt::write32(cpu, state + state_screen, call_args<kBody, at::TUL_MemAlloc>(cpu, size));
  call_args<kBody, at::memset>(cpu, rt::read32(cpu, state + state_screen), 0, size);
  rt::write32(cpu, state + state_tobjs, call_args<kBody, at::TUL_MemAlloc>(cpu, entry_count(cpu) << 2));
  rt::write32(cpu, state + state_images, call_args<kBody, at::TUL_MemAlloc>(cpu, entry_count(cpu) * kImageDescSize));
  for (u32 i = 0; i < entry_count(cpu); ++i) {
    call_args<kBody, at::GXGetTexBufferSize>(cpu, kOffsetTextureSize, kOffsetTextureSize, kFormatIA8, 0, 0);
    const u32 image = call_args<kBody, at::TUL_MemAlloc>(cpu, cpu.regs.gpr[3]);
    call_args<kBody, at::lbRefract_8002219C>(cpu, tex, image, kFormatIA8, kOffsetTextureSize, kOffsetTextureSize);
    call_args<kBody, at::lbRefract_80021CE8>(cpu, tex, i);
    const u32 entry = rt::read32(cpu, state + state_images) + kImageDescSize * i;
    rt::guest_memmove(cpu, entry, at::imagedesc0, kImageDescSize);
    rt::write32(cpu, at::tobjdesc1 + tobj_desc_image, entry);
    const u32 tobj = call_args<kBody, at::TUL_TObjLoadDesc>(cpu, at::tobjdesc1);
    rt::write32(cpu, rt::read32(cpu, state + state_tobjs) + 4 * i, tobj);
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

void lbRefract_80022BB8(Cpu& cpu) {
  rt::write32(cpu, at::RefractState + state_users, rt::read32(cpu, at::RefractState + state_users) + 1);
}

void lbRefSetUnuse(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 users = rt::read32(cpu, at::RefractState + state_users) - 1;
  rt::write32(cpu, at::RefractState + state_users, users);
  if (i32(users) >= 0) return;
  clear_float_args_flag(cpu);
  call_args<kBody, at::OSReport>(cpu, at::refract_underflow_message);
  call___assert(cpu, at::refract_source_name, 796, at::refract_assert_text);
}

constexpr Port kPorts[] = {
    {at::lbRefract_WriteTexCoordIA4, lbRefract_WriteTexCoordIA4, rt::return_kind::none},
    {at::fn_80021F70, fn_80021F70, rt::return_kind::none},
    {at::fn_80021FB4, fn_80021FB4, rt::return_kind::none},
    {at::fn_80021FF8, fn_80021FF8, rt::return_kind::none},
    {at::fn_8002206C, fn_8002206C, rt::return_kind::none},
    {at::lbRefract_ReadTexCoordRGBA8, lbRefract_ReadTexCoordRGBA8, rt::return_kind::none},
    {at::lbRefract_8002219C, lbRefract_8002219C, rt::return_kind::r3},
    {at::lbRefract_800222A4, lbRefract_800222A4, rt::return_kind::none},
    {at::lbRefract_80022BB8, lbRefract_80022BB8, rt::return_kind::none},
    {at::lbRefSetUnuse, lbRefSetUnuse, rt::return_kind::none},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_lb_lbrefract
