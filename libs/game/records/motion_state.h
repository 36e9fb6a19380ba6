#pragma once
// MotionState, the 32-byte action-state entry (animation, move and attack
// identity, state flags and the five per-frame callbacks), and the tables the
// entries live in: one common table for every kind, one table per kind.
#include "base/ints.h"

namespace korv::game::motion_state {

constexpr u32 kSize = 0x20;

constexpr u32 anim_id = 0x00;      // s32, -1: the state has no animation
constexpr u32 move_word = 0x04;    // u32, the move_info block's source
constexpr u32 attack_byte = 0x08;  // u8
constexpr u32 state_flags = 0x09;  // u8, bits below
constexpr u32 cb_anim = 0x0C;      // guest function or 0, into Fighter cb_anim
constexpr u32 cb_input = 0x10;     // into Fighter cb_input
constexpr u32 cb_physics = 0x14;   // into Fighter cb_physics
constexpr u32 cb_map = 0x18;       // into Fighter cb_map
constexpr u32 cb_camera = 0x1C;    // into Fighter cb_camera

constexpr u8 kFlagMotion80 = 0x80;           // copied into Fighter motion_state_flag_80
constexpr u8 kFlagLastAttackerTimer = 0x40;  // starts an idle last-attacker timer on the ground

// The common table holds states 0 to 340; a kind's own table holds its
// states from 341 on, reached through one pointer per kind.
constexpr u32 kCommonStates = 341;
constexpr u32 kKinds = 33;

}  // namespace korv::game::motion_state
