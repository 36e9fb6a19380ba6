#pragma once
// FighterSpawnDesc, the descriptor the player-slot code builds on its stack
// to create a fighter: the fields fighter creation reads.
#include "base/ints.h"
#include "game/flag_bit.h"

namespace korv::game::fighter_spawn_desc {

constexpr u32 kind = 0x00;      // u32, fighter kind 0 to 32
constexpr u32 slot = 0x04;      // u8, player slot 0 to 5
constexpr u32 spawn_x5 = 0x05;  // u8, copied to the fighter unchanged
constexpr u32 flags = 0x06;     // u8, the bits below

constexpr FlagBit is_sub_fighter{flags, 0x80};
constexpr FlagBit skip_entry{flags, 0x40};

}  // namespace korv::game::fighter_spawn_desc
