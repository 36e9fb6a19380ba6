#pragma once
// The current challenge (`challenger_data`): who plays, against which
// challenger, and the mode the game returns to afterwards.
#include "base/ints.h"

namespace korv::game::challenger_data {

constexpr u32 kRecord = 0x8046DBD8;  // `challenger_data`
constexpr u32 kSize = 10;
constexpr u8 kNotice = 33;  // in player_kind: no challenger match, only the notice

constexpr u32 player_kind = 0x00;      // u8, 33 when only notices are pending
constexpr u32 player_costume = 0x01;   // u8
constexpr u32 player_port = 0x02;      // u8
constexpr u32 challenge_byte = 0x03;   // u8
constexpr u32 challenger_kind = 0x04;  // u8
constexpr u32 return_mode = 0x05;      // u8
constexpr u32 previous_mode = 0x06;    // u8, the mode that ran before the approach mode

}  // namespace korv::game::challenger_data
