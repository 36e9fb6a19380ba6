#pragma once
// Fighter kind Brisko: its kind variables in the Fighter record (the items
// its moves keep alive and the yo-yo's hit position and spin), the state
// variables of its two yo-yo charge attacks, the fields of its
// special-attribute block that more than one unit reads, and the clean-up
// the moves install as damage and KO callback.
#include "base/ints.h"

namespace korv::game::ft_brisko {

// Kind variables, kept across states.
constexpr u32 yoyo_gobj = 0x222C;                 // ptr GObj, the charge attacks' yo-yo, 0 for none
constexpr u32 yoyo_hit_pos = 0x2230;              // Vec3, where hitbox 0 goes while the yo-yo is out
constexpr u32 yoyo_rate = 0x223C;                 // f32, the yo-yo's spin per frame
constexpr u32 zu_flash_gobj = 0x2240;             // ptr GObj, the neutral special's item
constexpr u32 zu_thunder_gobj = 0x2244;           // ptr GObj, the up special's ball
constexpr u32 bat_gobj = 0x2248;                  // ptr GObj, the forward charge attack's bat
constexpr u32 special_hi_effect_active = 0x224C;  // u32, 0 or 1

// State variables of the up and down charge attacks.
namespace yoyo {
constexpr u32 frame = 0x2340;             // s32, the yo-yo frame counter
constexpr u32 rehit_timer = 0x2344;       // s32, 0: not running
constexpr u32 attack_released = 0x2348;   // s32, 1 once the attack button was seen up
constexpr u32 slope_correction = 0x234C;  // s32, nonzero: positions turned back by the floor's slope
}  // namespace yoyo

// The special-attribute block.
namespace sa {
constexpr u32 kSize = 0xDC;
constexpr u32 absorb_heal_multiplier = 0x94;         // f32
constexpr u32 yoyo_charge_frames = 0xAC;             // f32
constexpr u32 yoyo_charge_damage_multiplier = 0xB0;  // f32
constexpr u32 yoyo_rehit_interval = 0xB4;            // f32, frames, truncated
constexpr u32 bat_reflect_desc = 0xB8;               // 36 bytes
}  // namespace sa

// The kind's clean-up of every item its moves keep (ftBk_Init_OnDamage).
inline constexpr u32 ftBk_Init_OnDamage = 0x801148F8;

}  // namespace korv::game::ft_brisko
