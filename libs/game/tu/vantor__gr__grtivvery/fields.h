#pragma once
// The tivvery stage's records: its parameter block, the tree's and the
// block system's parts of their Ground records, and the 32-byte block
// record of the block grid.
#include "base/ints.h"

namespace korv::game::tu::u_vantor_gr_grtivvery {

// TivveryParams, the stage's parameter block (stage data).
namespace tivvery_params {
constexpr u32 spawn_timer_a = 0x00;  // s32
constexpr u32 spawn_timer_b = 0x04;  // s32
constexpr u32 weight_row4 = 0x08;    // a column topped at row 4; row 3 at +0x0C ... row 0 at +0x18
constexpr u32 weight_row0 = 0x18;
constexpr u32 weight_empty = 0x1C;
constexpr u32 variety2_chance = 0x20;  // one in N; 0: always
constexpr u32 item_value1 = 0x24;      // s32, variety 1
constexpr u32 item_value2 = 0x28;      // s32, variety 2
constexpr u32 max_fall_speed = 0x2C;
constexpr u32 fall_acceleration = 0x30;
constexpr u32 idle_frames_a = 0x34;  // s32
constexpr u32 idle_frames_b = 0x38;  // s32
constexpr u32 wind_speed = 0x3C;
constexpr u32 wind_x1 = 0x40;
constexpr u32 wind_x2 = 0x44;
constexpr u32 wind_y1 = 0x48;
constexpr u32 wind_y2 = 0x4C;
constexpr u32 gather_loops = 0x50;
constexpr u32 blow_loops = 0x54;
constexpr u32 recheck_loops = 0x58;
constexpr u32 apples_a = 0x5C;  // s32, less one
constexpr u32 apples_b = 0x60;  // s32
constexpr u32 first_apple = 0x64;
constexpr u32 apple_interval = 0x68;
constexpr u32 apple_low = 0x6C;
constexpr u32 apple_high = 0x70;
constexpr u32 apple_f1 = 0x74;
constexpr u32 apple_f2 = 0x78;
}  // namespace tivvery_params

// The tree map object's Ground fields.
namespace tree {
constexpr u32 cycle = 0xC4;
constexpr u32 mode = 0xC8;
constexpr u32 step = 0xCC;
constexpr u32 counter = 0xD0;
constexpr u32 entry = 0xD4;
constexpr u32 side = 0xD8;
constexpr u32 wind = 0xDC;
constexpr u32 frames = 0xE0;
constexpr u32 apples_left = 0xE4;
constexpr u32 apple_side = 0xE8;
constexpr u32 kCycleLength = 10;
constexpr u32 kPushKind = 9;
constexpr u32 kCompanion = 4;  // the map object animated with the tree
}  // namespace tree

// The block system map object's Ground fields.
namespace block_system {
constexpr u32 idle = 0xC4;    // bit 0x80
constexpr u32 homes = 0xC8;   // 5 x 6 Vec3, (row, col) at row * 72 + col * 12
constexpr u32 blocks = 0xCC;  // 5 x 6 TivveryBlock, (row, col) at row * 192 + col * 32
constexpr u32 spawn_timer = 0xD0;
constexpr u8 kIdle = 0x80;
constexpr u32 kHomesSize = 360, kBlocksSize = 960;
constexpr u32 kRows = 5, kColumns = 6, kSlots = 30;
constexpr u32 kHomeRow = 72, kHomeColumn = 12;
constexpr u32 kBlockRow = 192;
}  // namespace block_system

// TivveryBlock, 32 bytes; its first two bytes one bit field numbered from
// the top bit of byte 0.
namespace tivvery_block {
constexpr u32 bits = 0x00;  // byte 0: state (0xF0) and the slot's top four bits
constexpr u32 flags = 0x01;  // byte 1: the slot's low bit (0x80) and the flags below
constexpr u32 fall_speed = 0x04;
constexpr u32 height = 0x08;
constexpr u32 model = 0x0C;
constexpr u32 item = 0x10;
constexpr u32 joint = 0x14;
constexpr u32 collision_joint = 0x18;
constexpr u32 break_argument = 0x1C;
constexpr u32 kSize = 32;
constexpr u8 kStateMask = 0xF0;
constexpr u16 kSlotMask = 0x0F80;  // of the big-endian halfword
constexpr u8 kVariety2 = 0x40;
constexpr u8 kDetonating = 0x20;
constexpr u8 kRemove = 0x10;
constexpr u8 kTouched = 0x08;
constexpr u8 kLanded = 0x04;
constexpr u8 kRemoved = 0x02;
constexpr u8 kBroken = 0x01;
constexpr u32 kEmpty = 0, kFalling = 1, kRiding = 2, kResting = 3;
}  // namespace tivvery_block

}  // namespace korv::game::tu::u_vantor_gr_grtivvery
