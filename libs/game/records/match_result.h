#pragma once
// MatchResultData: the results of one versus match as the match flow
// collects them, with five MatchTeamResult entries and one MatchPlayerResult
// per player slot.
#include "base/ints.h"

namespace korv::game::match_result {

constexpr u32 end_code = 0x04;              // u8
constexpr u32 match_mode = 0x05;            // u8: 1 stock, 2 coins, 3 bonus points
constexpr u32 team_match = 0x06;            // u8, 1 = team match
constexpr u32 controller_byte = 0x07;       // u8
constexpr u32 match_frames = 0x08;          // u32
constexpr u32 self_destruct_factor = 0x0C;  // s8: 0, -1 or -2
constexpr u32 slot_winners = 0x0D;          // u8, slots of rank 0
constexpr u32 team_winners = 0x0E;          // u8, teams of rank 0
constexpr u32 rank_maxima = 0x0F;           // u8: player ranks in bits 7-4, team ranks in bits 3-0
constexpr u32 slot_winner_list = 0x10;      // u8 x 6
constexpr u32 team_winner_list = 0x16;      // u8 x 5
constexpr u32 teams = 0x1C;                 // MatchTeamResult x 5
constexpr u32 players = 0x58;               // MatchPlayerResult x 6
constexpr u32 flags_a = 0x448;              // u8, set by the single-player modes
constexpr u32 flags_b = 0x449;              // u8
constexpr u32 flags_c = 0x44A;              // u8
constexpr u32 bonus_blocks = 0x44C;         // MatchEndBonusBlock x 6

constexpr u32 kTeamSize = 12;
constexpr u32 kTeams = 5;
constexpr u32 kPlayerSize = 0xA8;
constexpr u32 kSlots = 6;
constexpr u32 kBonusPointsMode = 3;
constexpr u32 kTeamMatch = 1;

constexpr u32 player(u32 record, u32 i) { return record + players + kPlayerSize * i; }
constexpr u32 team(u32 record, u32 t) { return record + teams + kTeamSize * t; }

// MatchTeamResult
namespace team_result {
constexpr u32 score = 0x00;      // s32
constexpr u32 keys = 0x04;       // u32
constexpr u32 rank = 0x08;       // u8
constexpr u32 placement = 0x09;  // u8
constexpr u32 present = 0x0A;    // u8
}  // namespace team_result

// MatchPlayerResult
namespace player_result {
constexpr u32 slot_type = 0x00;       // u8, kAbsent = not in the match
constexpr u32 kind = 0x01;            // u8, a CKind
constexpr u32 byte_02 = 0x02;         // u8
constexpr u32 flag_bits = 0x03;       // u8: bit 0x01 the more-flags bit
constexpr u32 name = 0x04;            // u8
constexpr u32 rank = 0x05;            // u8
constexpr u32 placement = 0x06;       // u8
constexpr u32 team = 0x07;            // u8
constexpr u32 stocks = 0x08;          // u8
constexpr u32 hit_points = 0x09;      // u8
constexpr u32 self_destructs = 0x0A;  // u16
constexpr u32 word_0e = 0x0E;         // u16
constexpr u32 versus_counts = 0x10;   // u16 x 4: the count against each player
constexpr u32 coins = 0x1C;           // s32
constexpr u32 knock_outs = 0x20;      // u32, of opponents
constexpr u32 falls = 0x24;           // u32
constexpr u32 frames = 0x28;          // u32
constexpr u32 score = 0x2C;           // s32
constexpr u32 key = 0x30;             // u32
constexpr u32 statistic_40 = 0x40;    // u32

constexpr u32 kAbsent = 3;
constexpr u32 kMoreFlagsBit = 0x01;
}  // namespace player_result

// MatchEndBonusBlock: which bonuses a player earned and their values.
namespace bonus_block {
constexpr u32 kSize = 1288;
constexpr u32 kCount = 257;
constexpr u32 earned = 0x000;  // u8 x 257
constexpr u32 value = 0x104;   // s32 x 257
}  // namespace bonus_block

}  // namespace korv::game::match_result
