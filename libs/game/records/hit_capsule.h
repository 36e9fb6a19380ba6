#pragma once
// HitCapsule, an attack capsule: a sphere swept each frame from its previous
// to its current world position, its attack values, the contact point the
// capsule tests write, and two tables of the objects it has already hit.
// Fighters hold four of 0x138 bytes, items four of 0x13C; the layout is the
// same up to +0x133.
#include "base/ints.h"

namespace korv::game::hit_capsule {

constexpr u32 state = 0x00;            // u32, 0 = inactive
constexpr u32 x04 = 0x04;              // u32
constexpr u32 damage_int = 0x08;       // u32
constexpr u32 damage = 0x0C;           // f32, damage_int converted
constexpr u32 offset = 0x10;           // Vec3 from the bone it follows
constexpr u32 radius = 0x1C;           // f32, before the owner's scale
constexpr u32 hit_param_a = 0x20;      // u32
constexpr u32 growth_percent = 0x24;   // u32
constexpr u32 fixed_strength = 0x28;   // u32
constexpr u32 base_strength = 0x2C;    // u32
constexpr u32 hit_param_b = 0x30;      // u32, the attack's kind code (8 and 11 have debug colours of their own)
constexpr u32 hit_sound_level = 0x38;  // u32, column of the hit-sound table
constexpr u32 hit_sound_kind = 0x3C;   // u32, row of the hit-sound table
constexpr u32 victims_cursor = 0x44;   // u8, slot of victims overwritten next when it is full
constexpr u32 victims2_cursor = 0x45;  // u8, the same for victims2
constexpr u32 jobj = 0x48;             // TUL_JObj of the bone it follows
constexpr u32 pos = 0x4C;              // Vec3, current world position (end of the sweep)
constexpr u32 prev_pos = 0x58;         // Vec3, previous world position (start of the sweep)
constexpr u32 hit_pos = 0x64;          // Vec3, contact point
constexpr u32 hit_depth = 0x70;        // f32, contact value
constexpr u32 victims = 0x74;          // kVictimCount VictimEntry
constexpr u32 victims2 = 0xD4;         // kVictimCount VictimEntry

// Bit fields, as bit offsets from the record's start (bit 0 = the top bit of
// the first byte).
constexpr u32 rehit_interval_bit = 516;  // 8 bits: ticks before an object may be hit again
constexpr u32 rehit_interval_width = 8;
constexpr u32 no_scale_bit = 537;       // bit 0x40 of +0x43: the radius is used unscaled
constexpr u32 no_debug_draw_bit = 538;  // bit 0x20 of +0x43: the debug drawing skips it

constexpr u32 kVictimCount = 12;
constexpr u32 kFighterSize = 0x138;
constexpr u32 kItemSize = 0x13C;

}  // namespace korv::game::hit_capsule

namespace korv::game::victim_entry {

constexpr u32 object = 0x0;  // u32, the object already hit; 0 = free
constexpr u32 timer = 0x4;   // u32, ticks left; 0 = no expiry
constexpr u32 kSize = 8;

}  // namespace korv::game::victim_entry
