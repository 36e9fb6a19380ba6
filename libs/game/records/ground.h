#pragma once
// Ground, the user data of a map-object entity (0x204 bytes): its entity,
// per-frame callbacks, draw flags, map index, own camera, removal callback,
// sound slots and colour-animation state; the rest is each stage's own.
#include "base/ints.h"

namespace korv::game::ground {

constexpr u32 gobj = 0x004;
constexpr u32 update_cb = 0x008;
constexpr u32 late_update_cb = 0x00C;
constexpr u32 draw_flags = 0x010;   // bit-field byte
constexpr u32 render_pass = 0x011;  // top three bits
constexpr u32 map_index = 0x014;
constexpr u32 camera_gobj = 0x018;
constexpr u32 on_remove_cb = 0x01C;
constexpr u32 sound_slots = 0x020;  // eight s32 handles, -1 = empty
constexpr u32 color_anim = 0x040;   // ColorAnimState
constexpr u32 tint_alpha = 0x0C0;
constexpr u32 kSize = 0x204;

constexpr u32 kSoundSlots = 8;
constexpr u32 kNoSound = 0xFFFFFFFF;

}  // namespace korv::game::ground
