#pragma once
// The CPU player's block of the Fighter record (from +0x1A88 to +0x2003):
// virtual controller, type and level, modes, target and goal point, timers,
// attack lists, flags, input history and the command buffer. Offsets are
// from the start of the Fighter record, one field per line, ascending.
#include "base/ints.h"
#include "game/flag_bit.h"

namespace korv::game::fighter_cpu {

constexpr u32 block = 0x1A88;  // start of the block; some guest code addresses fields from here
constexpr u32 cpu_type = 0x1A94;  // u32, CPU behaviour type given at spawn
constexpr u32 level = 0x1A98;  // s32, CPU level
constexpr u32 mode = 0x1AA0;  // u32, behaviour mode
constexpr u32 resume_mode = 0x1AA4;  // u32, the mode to return to after an attack phase
constexpr u32 target_fighter = 0x1ACC;  // ptr Fighter, 0 = none
constexpr u32 target_item = 0x1AD8;  // ptr Item, 0 = none
constexpr u32 frame_count = 0x1B04;  // s32, +1 per frame of the CPU main loop
constexpr u32 period_counter = 0x1B08;  // s32, tested modulo a candidate's period
constexpr u32 attack_count = 0x1B18;  // s32
constexpr u32 chosen_attack_script = 0x1B2C;  // s32, attack code not yet queued, 0 = none
constexpr u32 allowed_attacks = 0x1B30;  // u32[8]
constexpr u32 allowed_attack_count = 0x1B50;  // u8
constexpr u32 excluded_attacks = 0x1B54;  // u32[8]
constexpr u32 excluded_attack_count = 0x1B74;  // u8
constexpr u32 threat_fighter = 0x1B78;  // ptr Fighter
constexpr u32 threat_item = 0x1B7C;  // ptr Item
constexpr u32 flags_f8 = 0x1B80;  // u8: 0x01 offstage pick, 0x02 target in reach, 0x60 threat code
constexpr u32 flags_f9 = 0x1B81;  // u8: 0x08, 0x10 upward attack enabled, 0x20 attack enabled
constexpr u32 flags_fa = 0x1B82;  // u8: 0x04 no climb check
constexpr u32 body_half_width = 0x1FEC;  // f32
constexpr u32 body_height = 0x1FF0;  // f32

}  // namespace korv::game::fighter_cpu
