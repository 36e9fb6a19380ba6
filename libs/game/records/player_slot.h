#pragma once
// PlayerSlot, the per-player record of a match or scene (six of them in
// `player_slots`, 3,728 bytes each): who plays the position, the settings the
// match setup chose, the slot's fighters and counters, and from 0xBC the
// player's stale-move queue and match statistics.
#include "base/ints.h"

namespace korv::game::player_slot {

constexpr u32 kPlayerSlots = 0x80453080;  // `player_slots`
constexpr u32 kSize = 0xE90;
constexpr u32 kCount = 6;
// The slot number that stands for no player in every statistics field.
constexpr u32 kNoPlayer = 6;

inline constexpr u32 record(u32 slot) { return kPlayerSlots + kSize * slot; }

constexpr u32 state = 0x00;               // u32: 0 no fighters, 2 match fighters created
constexpr u32 character = 0x04;           // u32, index into ftMapping_list
constexpr u32 slot_type = 0x08;           // u32: 0 human, 1 computer, 2 scene fighter, 3 empty
constexpr u32 entity_index = 0x0C;        // u8, entity of position 0 (the current fighter)
constexpr u32 other_entity_index = 0x0D;  // u8, entity of position 1
constexpr u32 positions = 0x10;           // two vectors of three f32, by entity index
constexpr u32 spawn_platform_pos = 0x28;  // three f32
constexpr u32 some_pos = 0x34;            // three f32
constexpr u32 facing_direction = 0x40;    // f32
constexpr u32 costume_id = 0x44;          // u8
constexpr u32 unk45 = 0x45;               // u8
constexpr u32 subcolor = 0x46;            // u8
constexpr u32 team = 0x47;                // u8
constexpr u32 pad_port = 0x48;            // u8
constexpr u32 cpu_level = 0x49;           // u8
constexpr u32 cpu_type = 0x4A;            // u8
constexpr u32 handicap = 0x4B;            // u8
constexpr u32 unk4C = 0x4C;               // u8
constexpr u32 unk4D = 0x4D;               // u8
constexpr u32 unk4E = 0x4E;               // s8
constexpr u32 unk50 = 0x50;               // f32
constexpr u32 attack_ratio = 0x54;        // f32
constexpr u32 defense_ratio = 0x58;       // f32
constexpr u32 model_scale = 0x5C;         // f32
constexpr u32 hud_damage = 0x60;          // s16[2], by entity index
constexpr u32 other_stamina = 0x64;       // s16
constexpr u32 falls = 0x68;               // u32[2], by entity index
constexpr u32 kos = 0x70;                 // u32[6], KOs scored against each slot
constexpr u32 match_frame_count = 0x88;   // u32, elimination frame; 0xFFFFFFFF = not yet
constexpr u32 self_destructs = 0x8C;      // u16
constexpr u32 stocks = 0x8E;              // s8
constexpr u32 coins = 0x90;               // u32
constexpr u32 total_coins = 0x94;         // u32
constexpr u32 unk98 = 0x98;               // u32
constexpr u32 unk9C = 0x9C;               // u32
constexpr u32 joystick_counts = 0xA0;     // u32[2], by entity index
constexpr u32 nametag_slot_id = 0xA8;     // u32
constexpr u32 flags = 0xAC;               // u8 bit field, bit n = 0x80 >> n
constexpr u32 more_flags = 0xAD;          // u8 bit field; bits 6-7 one two-bit field
constexpr u32 flags_ae = 0xAE;            // u8 bit field, bits 0 and 1 used
constexpr u32 entities = 0xB0;            // u32[2], fighter GObj by entity index; 0 = none
constexpr u32 struct_func = 0xB8;         // u32, called with the slot once its fighters exist
constexpr u32 match_stats = 0xBC;         // PlayerMatchStats, 3,540 bytes to the end

constexpr u32 kVectorSize = 12;

// Bit numbers of `flags` with a meaning of their own.
constexpr u32 kRumbleBit = 0;            // the slot's fighters may rumble the controller
constexpr u32 kHasSecondFighterBit = 2;  // the character brings a second fighter

}  // namespace korv::game::player_slot
