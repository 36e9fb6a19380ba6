#pragma once
// HudInfo: the six damage-panel records (HudStatus, one per player slot) and
// the tail of model words the panels and icons are built from. Other HUD
// units read a panel's hidden bit through it.
#include "base/ints.h"

namespace korv::game::hud_status {

constexpr u32 kSize = 100;
constexpr u32 kSlots = 6;
constexpr u32 gobj = 0;             // TUL_GObj of the panel
constexpr u32 icon_gobj = 4;        // TUL_GObj of the character icon
constexpr u32 slot = 8;             // s8
constexpr u32 remove_timer = 9;     // u8
constexpr u32 damage = 10;          // s16
constexpr u32 prev_damage = 12;     // s16
constexpr u32 shake_strength = 14;  // u8
constexpr u32 shake_timer = 15;     // u8
constexpr u32 flags = 16;           // u8, the masks below
constexpr u32 base_x = 20;          // f32[4]
constexpr u32 base_y = 36;          // f32[4]
constexpr u32 vel_x = 52;           // f32[4]
constexpr u32 vel_y = 68;           // f32[4]
constexpr u32 glyph_jobj = 84;      // u32[4]: hundreds, tens, ones, unit sign

constexpr u8 kDying = 0x80;
constexpr u8 kDyingStart = 0x40;
constexpr u8 kShakeHold = 0x20;
constexpr u8 kAnim1Loop = 0x10;
constexpr u8 kHidden = 0x08;
constexpr u8 kAnimIndex = 0x06;  // two bits, value = (byte >> 1) & 3

constexpr u32 kGlyphs = 4;

}  // namespace korv::game::hud_status

namespace korv::game::hud_info {

constexpr u32 kSize = 632;
constexpr u32 players = 0;  // HudStatus[6]
constexpr u32 joint = 600;  // panel model: joint description
constexpr u32 anim_joints = 604;
constexpr u32 matanim_joints = 608;
constexpr u32 shapeanim_joints = 612;
constexpr u32 icon_joint = 616;  // icon model
constexpr u32 icon_anim_joints = 620;
constexpr u32 icon_matanim_joints = 624;
constexpr u32 icon_shapeanim_joints = 628;

}  // namespace korv::game::hud_info
