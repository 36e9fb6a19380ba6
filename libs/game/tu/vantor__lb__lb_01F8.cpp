// One still picture (a single compressed movie-frame picture in a file):
// loaded and decoded once into Y, U and V planes, and drawn every frame as
// three textures through its sprite, as the movie player draws its frames.
#include "game/port.h"
#include "game/shared/guest_calls.h"
#include "game/shared/yuv_plane_textures.h"

namespace korv::game::tu::u_vantor_lb_lb_01F8 {
namespace {

namespace at {
constexpr u32 lbMzmv8001F890 = 0x8001F890;
constexpr u32 lbMzmv8001F928 = 0x8001F928;
constexpr u32 lbMzmv8001FAA0 = 0x8001FAA0;
// Callees.
constexpr u32 memset = 0x80003100;
constexpr u32 lbFile_80016760 = 0x80016760;
constexpr u32 ZMVDec_8032F8D4 = 0x8032F8D4;
constexpr u32 ZMVDec_8032FD40 = 0x8032FD40;
constexpr u32 ZMVVideoDecode = 0x8032FDB8;
constexpr u32 ZMVInit = 0x80335C58;
constexpr u32 DCInvalidateRange = 0x803447DC;
constexpr u32 TUL_Free = 0x8037F1B0;
constexpr u32 TUL_MemAlloc = 0x8037F1E4;
constexpr u32 TUL_SObjLib_803A49E0 = 0x803A49E0;
// Data.
constexpr u32 lbl_804335B8 = 0x804335B8;
}  // namespace at

// The picture's record.
namespace pic {
constexpr u32 texture_y = 0x00;
constexpr u32 plane_y = 0x20;
constexpr u32 texture_u = 0x24;
constexpr u32 plane_u = 0x44;
constexpr u32 texture_v = 0x48;
constexpr u32 plane_v = 0x68;
constexpr u32 width = 0x6C;   // u16
constexpr u32 height = 0x6E;  // u16
constexpr u32 image = 0x70;   // the sprite's image descriptor, 24 bytes
constexpr u32 sprite_desc = 0x88;
constexpr u32 sprite = 0x90;
constexpr u32 file = 0x94;
constexpr u32 file_size = 0x98;
}  // namespace pic

constexpr u32 L = at::lbl_804335B8;
constexpr u32 F = at::lbMzmv8001FAA0;  // the caller of the calls made from several sites
constexpr u32 kColour32 = 6;
constexpr u32 kDecoderInfoBytes = 12;
constexpr u32 kPictureBytes = 28;
constexpr u32 kStatusSlot = 20;
constexpr u32 kPictureSlot = 24;

u32 get(Cpu& cpu, u32 offset) { return rt::read32(cpu, L + offset); }

// r3 object: the picture's sprite.
void lbMzmv8001F890(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 object = cpu.regs.gpr[3];
  rt::write32(cpu, L + pic::image, 0);
  rt::write16(cpu, L + pic::image + 4, rt::read16(cpu, L + pic::width));
  rt::write16(cpu, L + pic::image + 6, rt::read16(cpu, L + pic::height));
  rt::write32(cpu, L + pic::image + 8, kColour32);
  rt::write32(cpu, L + pic::image + 12, 0);
  store_f32(cpu, L + pic::image + 20, 0.0);
  store_f32(cpu, L + pic::image + 16, 0.0);
  rt::write32(cpu, L + pic::sprite_desc, L + pic::image);
  rt::write32(cpu, L + pic::sprite_desc + 4, 0);
  // The sprite is kept before it is marked.
  rt::write32(cpu, L + pic::sprite, yuv_planes::new_plane_sprite(cpu, object, L + pic::sprite_desc));
  yuv_planes::mark_three_map_sprite(cpu, get(cpu, pic::sprite));
  cpu.regs.gpr[3] = get(cpu, pic::sprite);
}

// r3 object, r4 render pass.
void lbMzmv8001F928(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 object = cpu.regs.gpr[3];
  const u32 pass = cpu.regs.gpr[4];
  const yuv_planes::Planes planes{{L + pic::texture_y, L + pic::texture_u, L + pic::texture_v},
                                  {get(cpu, pic::plane_y), get(cpu, pic::plane_u), get(cpu, pic::plane_v)}};
  yuv_planes::load_plane_textures<at::lbMzmv8001F928>(cpu, planes, rt::read16(cpu, L + pic::width), rt::read16(cpu, L + pic::height));
  call_args<kBody, at::TUL_SObjLib_803A49E0>(cpu, object, pass);
}

// Plane K: its allocation and cache invalidation from the K-th sites.
template <u32 K>
u32 new_plane(Cpu& cpu, u32 offset, u32 bytes) {
  rt::write32(cpu, L + offset, call_args<F, at::TUL_MemAlloc, K>(cpu, bytes));
  call_args<F, at::DCInvalidateRange, K>(cpu, get(cpu, offset), bytes);
  return get(cpu, offset);
}

// r3 file name, r4 width, r5 height: the file loaded and its picture decoded.
void lbMzmv8001FAA0(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 88);
  const u32 name = cpu.regs.gpr[3];
  const u32 width = cpu.regs.gpr[4];
  const u32 height = cpu.regs.gpr[5];
  const u32 sp = cpu.regs.gpr[1];
  rt::write16(cpu, L + pic::width, u16(width));
  rt::write16(cpu, L + pic::height, u16(height));
  call_args<kBody, at::ZMVInit>(cpu);
  call_args<kBody, at::lbFile_80016760>(cpu, name, L + pic::file, L + pic::file_size);
  const u32 w = rt::read16(cpu, L + pic::width);
  const u32 h = rt::read16(cpu, L + pic::height);
  const u32 y = new_plane<0>(cpu, pic::plane_y, h * w);
  const u32 u = new_plane<1>(cpu, pic::plane_u, (h * w) >> 2);
  const u32 v = new_plane<2>(cpu, pic::plane_v, (h * w) >> 2);
  const u32 info = call_args<F, at::TUL_MemAlloc, 3>(cpu, kDecoderInfoBytes);
  call_args<kBody, at::memset>(cpu, sp + kPictureSlot, 0, kPictureBytes);
  rt::write16(cpu, sp + kPictureSlot, u16(width));
  rt::write16(cpu, sp + kPictureSlot + 2, u16(height));
  call_args<kBody, at::ZMVDec_8032F8D4>(cpu, get(cpu, pic::file), info);
  const u32 work_bytes = call_args<kBody, at::ZMVDec_8032FD40>(cpu, info, u32(rt::read16(cpu, sp + kPictureSlot + 2)));
  const u32 work = call_args<F, at::TUL_MemAlloc, 4>(cpu, work_bytes);
  const u32 decoded =
      call_args<kBody, at::ZMVVideoDecode>(cpu, sp + kPictureSlot, sp + kStatusSlot, work, get(cpu, pic::file), info);
  // A picture the decoder rejects leaves the planes as they were allocated
  // (its conversion from work area 0 would read guest address 0).
  if (decoded != 0) yuv_planes::convert_planes(cpu, decoded, y, u, v, w);
  call_args<F, at::TUL_Free, 0>(cpu, info);
  call_args<F, at::TUL_Free, 1>(cpu, work);
}

constexpr Port kPorts[] = {
    {at::lbMzmv8001F890, lbMzmv8001F890, rt::return_kind::r3},
    {at::lbMzmv8001F928, lbMzmv8001F928, rt::return_kind::none},
    {at::lbMzmv8001FAA0, lbMzmv8001FAA0, rt::return_kind::none},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_lb_lb_01F8
