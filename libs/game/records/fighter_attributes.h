#pragma once
// FighterAttributes, a fighter's live block of movement and physical tuning
// values (97 words at Fighter +0x110, laid out as the kind's source block),
// and the four tables of adjustment values the recompute reads.
#include "base/ints.h"

namespace korv::game::fighter_attributes {

constexpr u32 kSize = 388;
constexpr u32 kWords = 97;

// Block offsets of the words whose readers settle their role.
constexpr u32 walk_accel = 0x000;            // f32
constexpr u32 walk_accel_base = 0x004;       // f32
constexpr u32 walk_speed_max = 0x008;        // f32
constexpr u32 ground_friction = 0x018;       // f32
constexpr u32 dash_speed_initial = 0x01C;    // f32
constexpr u32 jump_squat_frames = 0x038;     // f32
constexpr u32 jump_stick_speed_x = 0x03C;    // f32
constexpr u32 jump_speed_y = 0x040;          // f32
constexpr u32 jump_carry_x = 0x044;          // f32
constexpr u32 jump_speed_x_max = 0x048;      // f32
constexpr u32 jump_count = 0x058;            // s32
constexpr u32 gravity = 0x05C;               // f32
constexpr u32 fall_speed_max = 0x060;        // f32
constexpr u32 air_drift_accel = 0x064;       // f32
constexpr u32 air_drift_accel_base = 0x068;  // f32
constexpr u32 air_speed_max = 0x06C;         // f32
constexpr u32 air_friction = 0x070;          // f32
constexpr u32 fast_fall_speed = 0x074;       // f32
constexpr u32 model_scale = 0x08C;           // f32
constexpr u32 name_tag_height = 0x0FC;       // f32

// Globals holding the addresses of the adjustment tables (f32 arrays of the
// common fighter data file), read afresh at every use.
constexpr u32 Fighter_804D6524 = 0x804D6524;  // size weight
constexpr u32 Fighter_804D6520 = 0x804D6520;  // worn-item factor
constexpr u32 Fighter_804D651C = 0x804D651C;  // metal factor
constexpr u32 Fighter_804D6518 = 0x804D6518;  // slot-flag factor

// One adjusted word: its block offset and the byte offset of its entry in
// each table (kNone where that adjustment leaves it alone).
constexpr u32 kNone = 0xFFFFFFFF;
struct Adjusted {
  u32 word;
  u32 size_weight;
  u32 worn_item;
  u32 metal;
  u32 slot_flag;
};

constexpr Adjusted kAdjusted[] = {
    {0x00C, 0x10, kNone, kNone, kNone}, {0x010, 0x14, kNone, kNone, kNone}, {0x014, 0x18, kNone, kNone, kNone},
    {0x020, kNone, 0x04, kNone, kNone}, {0x024, kNone, 0x08, kNone, kNone}, {0x028, 0x1C, 0x0C, kNone, kNone},
    {0x02C, 0x20, kNone, kNone, kNone}, {0x038, 0x24, kNone, kNone, kNone}, {0x03C, kNone, 0x10, kNone, kNone},
    {0x040, 0x28, 0x14, 0x04, kNone},   {0x048, kNone, 0x1C, kNone, kNone}, {0x04C, 0x2C, 0x18, 0x08, kNone},
    {0x05C, 0x30, 0x20, 0x0C, 0x00},    {0x060, 0x34, 0x24, 0x10, kNone},   {0x064, 0x38, kNone, kNone, kNone},
    {0x068, 0x3C, kNone, kNone, kNone}, {0x06C, 0x40, kNone, kNone, kNone}, {0x074, 0x44, 0x28, 0x14, kNone},
    {0x088, 0x48, kNone, 0x18, 0x04},   {0x094, 0x4C, kNone, kNone, kNone}, {0x0A8, 0x50, 0x2C, kNone, kNone},
    {0x0AC, 0x54, 0x30, 0x1C, kNone},   {0x0B0, 0x58, kNone, kNone, kNone}, {0x0B4, 0x5C, kNone, kNone, kNone},
    {0x0BC, 0x60, kNone, kNone, kNone}, {0x0DC, 0x64, kNone, kNone, kNone}, {0x0E0, 0x68, kNone, kNone, kNone},
    {0x0E4, 0x6C, kNone, kNone, kNone}, {0x0E8, 0x70, kNone, kNone, kNone}, {0x0EC, 0x74, kNone, kNone, kNone},
    {0x0F0, 0x78, kNone, kNone, kNone}, {0x0F4, 0x7C, kNone, kNone, kNone}, {0x0F8, 0x80, kNone, kNone, kNone},
    {0x0FC, 0x84, kNone, kNone, kNone}, {0x104, kNone, 0x34, kNone, kNone}, {0x108, kNone, 0x38, 0x20, kNone},
    {0x140, 0x88, kNone, kNone, kNone}, {0x158, 0x8C, kNone, kNone, kNone}, {0x15C, 0x90, kNone, kNone, kNone},
    {0x170, 0x94, kNone, kNone, kNone}, {0x174, 0x94, kNone, kNone, kNone}, {0x178, 0x94, kNone, kNone, kNone},
    {0x17C, 0x98, kNone, kNone, kNone},
};

}  // namespace korv::game::fighter_attributes
