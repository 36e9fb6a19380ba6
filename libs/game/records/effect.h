#pragma once
// Effect, the 44-byte user data of a visual-effect scheduler object, and the
// per-owner display parameters kept beside the effects (EffectParamEntry).
#include "base/ints.h"

namespace korv::game::effect {

constexpr u32 partner = 0x00;       // a second Effect joined to this one by a spawner
constexpr u32 gobj = 0x04;          // the effect's own TUL_GObj
constexpr u32 owner = 0x08;         // the owner TUL_GObj; key of the owner-wide operations
constexpr u32 attach_joint = 0x0C;  // TUL_JObj the effect follows
constexpr u32 callback = 0x10;      // per-frame behaviour, called with r3 = the Effect
constexpr u32 param = 0x14;
constexpr u32 param_vec = 0x18;     // three f32
constexpr u32 lifetime = 0x24;      // u16 frames left, 0 = no limit
constexpr u32 flags = 0x26;         // u8
constexpr u32 attach_flags = 0x27;  // u8, bit 0: inherit the attach joint's scale
constexpr u32 pause_state = 0x28;   // u8: 0 running, 1 pause requested, 2 paused; bit 7 kept
constexpr u32 load_kind = 0x29;     // u8, nonzero: not counted, not limited
constexpr u32 kSize = 44;

constexpr u8 kPauseRequested = 1;
constexpr u8 kPaused = 2;
constexpr u8 kPauseKeptBit = 0x80;

}  // namespace korv::game::effect

namespace korv::game::effect_param {

constexpr u32 key = 0x00;    // owner GObj, 0 = free
constexpr u32 gfx_id = 0x04;  // u16
constexpr u32 alpha = 0x06;   // u16
constexpr u32 kSize = 8;
constexpr u32 kCount = 8;

}  // namespace korv::game::effect_param
