#pragma once
// Movie frames and still pictures as the game shows them: the decoder's MCU
// rows into three 8-bit planes (Y at full size, U and V at half width and
// height), the planes loaded as intensity textures into texture maps 0 to 2,
// and the sprite that draws them (its flag bit 0x10 selects the three-map
// path of the sprite library's draw).
#include "game/shared/bl_or_last_at.h"
#include "game/shared/fpr_value.h"
#include "game/shared/guest_calls.h"
#include "rt/access.h"

namespace korv::game::yuv_planes {

namespace at {
constexpr u32 ZMVDec_80331340 = 0x80331340;
constexpr u32 ZMVDec_803313D0 = 0x803313D0;
constexpr u32 GXInitTexObj = 0x8033E9B0;
constexpr u32 GXInitTexObjLOD = 0x8033EC6C;
constexpr u32 GXLoadTexObj = 0x8033EFD0;
constexpr u32 TUL_SObjLib_803A477C = 0x803A477C;
}  // namespace at

constexpr u32 kFullWidth = 640;  // pictures of this width have a converter of their own
constexpr u32 kIntensity8 = 1;
constexpr u32 kSpriteFlags = 0x40;
constexpr u32 kThreeMapSprite = 0x10;
constexpr u32 kAttach = 0x80;

// The planes of the picture in the decoder's work area.
inline void convert_planes(rt::Cpu& cpu, u32 work, u32 y, u32 u, u32 v, u32 width) {
  if (width == kFullWidth) call_from<kBody, at::ZMVDec_80331340>(cpu, {work, y, u, v});
  else call_from<kBody, at::ZMVDec_803313D0>(cpu, {work, y, u, v, width});
}

// Texture objects and images of Y, U and V, in this order.
struct Planes {
  u32 objects[3];
  u32 images[3];
};

// From F, the calls of plane n from the n-th site of each callee.
template <u32 F>
inline void load_plane_textures(rt::Cpu& cpu, const Planes& planes, u32 width, u32 height) {
  for (u32 map = 0; map < 3; ++map) {
    const u32 w = map == 0 ? u16(width) : u16(width >> 1);
    const u32 h = map == 0 ? u16(height) : u16(height >> 1);
    const u32 object = planes.objects[map];
    set_args(cpu, {object, planes.images[map], w, h, kIntensity8, 0, 0, 0});
    call_guest_at_bl_or_last_at<F, at::GXInitTexObj, 3>(cpu, map);
    for (u32 f = 1; f <= 3; ++f) set_fpr(cpu.regs, f, 0.0);
    set_args(cpu, {object, 0, 0, 0, 0, 0});
    call_guest_at_bl_or_last_at<F, at::GXInitTexObjLOD, 3>(cpu, map);
    set_args(cpu, {object, map});
    call_guest_at_bl_or_last_at<F, at::GXLoadTexObj, 3>(cpu, map);
  }
}

// The sprite made for `object` from the sprite descriptor, not yet marked.
inline u32 new_plane_sprite(rt::Cpu& cpu, u32 object, u32 descriptor) {
  return call_from<kBody, at::TUL_SObjLib_803A477C>(cpu, {object, descriptor, 0, 0, kAttach, 0});
}

// Marks a sprite as drawn from the three plane maps.
inline void mark_three_map_sprite(rt::Cpu& cpu, u32 sprite) {
  rt::write32(cpu, sprite + kSpriteFlags, rt::read32(cpu, sprite + kSpriteFlags) | kThreeMapSprite);
}

// r3 = the sprite made for `object` from the sprite descriptor, marked.
inline u32 create_plane_sprite(rt::Cpu& cpu, u32 object, u32 descriptor) {
  const u32 sprite = new_plane_sprite(cpu, object, descriptor);
  mark_three_map_sprite(cpu, sprite);
  return sprite;
}

}  // namespace korv::game::yuv_planes
