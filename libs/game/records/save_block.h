#pragma once
// SaveBlock, the game's persistent data (68,144 bytes in guest memory, found
// through a pointer global): rules, preferences, unlock masks, totals, the
// fighter and name-tag records, the saved match set-ups and the bit sets of
// prizes and unlock events; with its sub-records PersistentFighterData,
// PlayStats, PersistentNameData and the boot record beside it.
#include "base/ints.h"

namespace korv::game::save_block {

constexpr u32 kSize = 0x10A30;

constexpr u32 how_to_play_count = 0x0001;  // u8
constexpr u32 challenger_counters = 0x0039;  // u8 x 11
constexpr u32 prize_won_bits = 0x0044;  // bits, 10 words
constexpr u32 prize_times = 0x006C;  // u32 per prize
constexpr u32 classic_record = 0x051C;
constexpr u32 adventure_record = 0x0522;
constexpr u32 all_star_record = 0x0528;
constexpr u32 event_mode = 0x0530;  // EventModeData, 84 bytes
constexpr u32 target_test_selection = 0x0584;  // s8 kind, s8 costume, u8 name tag
constexpr u32 port_settings = 0x0588;  // u8 x 4
constexpr u32 match_setups = 0x0590;  // SavedMatchSetup x 13
constexpr u32 multi_man_css = 0x1490;  // CssData, the multi-man select record
constexpr u32 game_rules = 0x1850;  // GameRules, 24 bytes
constexpr u32 card_data = 0x1868;  // CardData, 1,096 bytes
constexpr u32 option_flags = 0x186C;  // u8
constexpr u32 completion_words = 0x1870;
constexpr u32 how_to_play_bits = 0x1890;
constexpr u32 bonus_area = 0x1898;
constexpr u32 vs_area = 0x1A10;
constexpr u32 time_match_total = 0x1A18;
constexpr u32 stock_match_total = 0x1A1C;
constexpr u32 coin_match_total = 0x1A20;
constexpr u32 bonus_match_total = 0x1A24;
constexpr u32 stamina_match_total = 0x1A28;
constexpr u32 match_reset_counter = 0x1A2C;
constexpr u32 vs_play_contestants = 0x1A30;
constexpr u32 vs_play_time = 0x1A34;
constexpr u32 combined_vs_play_time = 0x1A38;
constexpr u32 singleplayer_time = 0x1A3C;
constexpr u32 total_1A44 = 0x1A44;
constexpr u32 total_1A48 = 0x1A48;
constexpr u32 balance_total = 0x1A4C;
constexpr u32 power_count = 0x1A50;
constexpr u32 power_time = 0x1A54;
constexpr u32 total_damage = 0x1A58;
constexpr u32 ko_total = 0x1A5C;
constexpr u32 self_destruct_total = 0x1A60;
constexpr u32 event_cleared_bits = 0x1A68;  // u64
constexpr u32 event_values = 0x1A70;  // u32 x 51
constexpr u32 event_flag = 0x1B3C;  // u8
constexpr u32 pending_event_bits = 0x1B40;  // bits, 3 words
constexpr u32 done_event_bits = 0x1B4C;  // bits, 3 words
constexpr u32 prize_awarded_bits = 0x1B58;  // bits, 10 words
constexpr u32 event_times = 0x1B80;  // u32 x 66
constexpr u32 further_prize_bits = 0x1C88;  // bits, 10 words
constexpr u32 game_prefs = 0x1CB0;  // GamePrefs, 32 bytes
constexpr u32 trophy_count = 0x1CD0;  // s16
constexpr u32 trophy_category_flags = 0x1CD2;  // u16
constexpr u32 trophy_flags = 0x1CD4;  // u16 x 293
constexpr u32 fighters = 0x1F2C;  // PersistentFighterData x 25
constexpr u32 name_banks = 0x2FF8;  // 7 banks of 19 PersistentNameData

constexpr u32 kEventAreaSize = 216;
constexpr u32 kTrophyAreaSize = 604;
constexpr u32 kCardDataSize = 1096;
constexpr u32 kMatchSetupSize = 320;
constexpr u32 kMatchSetups = 13;
constexpr u32 kTrainingSetup = 6;

// GameRules
namespace rules {
constexpr u32 menu_music = 0x01;  // u8
constexpr u32 byte_0C = 0x0C;  // u8
constexpr u32 name_positions = 0x10;  // u8 at +0x10, +0x11, +0x13
constexpr u32 word_14 = 0x14;  // u32
constexpr u32 kSize = 24;
}  // namespace rules

// GamePrefs
namespace prefs {
constexpr u32 rumble = 0x10;  // u8 x 4
constexpr u32 prefs_14 = 0x14;
constexpr u32 deflicker = 0x15;  // u8
constexpr u32 stage_switch_bits = 0x18;  // u32
constexpr u32 kSize = 32;
}  // namespace prefs

// PersistentFighterData
namespace fighter {
constexpr u32 opponent_counts = 0x00;  // u16 x 25
constexpr u32 stats = 0x34;  // PlayStats
constexpr u32 times_used = 0x78;  // u16
constexpr u32 completion_byte = 0x7A;  // u8, bit 0x80
constexpr u32 flags = 0x7C;  // u16, bit 0 = 0x8000
constexpr u32 training_record = 0x7E;  // u16
constexpr u32 best_level_1 = 0x80;  // u8
constexpr u32 best_level_2 = 0x81;  // u8
constexpr u32 best_level_3 = 0x82;  // u8
constexpr u32 score_4 = 0x84;  // u32
constexpr u32 best_score_1 = 0x88;  // u32
constexpr u32 best_score_2 = 0x8C;  // u32
constexpr u32 best_score_3 = 0x90;  // u32
constexpr u32 record_1 = 0x94;  // u32
constexpr u32 record_2 = 0x98;  // u32
constexpr u32 record_3 = 0x9C;  // u32
constexpr u32 multi_man_3_minute = 0xA0;  // u16
constexpr u32 multi_man_15_minute = 0xA2;  // u16
constexpr u32 multi_man_endless = 0xA4;  // u32
constexpr u32 multi_man_cruel = 0xA8;  // u32
constexpr u32 kSize = 0xAC;
constexpr u32 kCount = 25;
constexpr u32 kModeRecordsSize = 48;  // +0x7C .. +0xAB
}  // namespace fighter

// PlayStats
namespace stats {
constexpr u32 kSize = 0x44;
}  // namespace stats

// PersistentNameData
namespace name {
constexpr u32 opponent_counts = 0x000;  // u16 x 120
constexpr u32 stats = 0x0F0;  // PlayStats
constexpr u32 fighter_times = 0x134;  // u32 x 25
constexpr u32 text = 0x198;  // bytes up to the end byte
constexpr u32 slot_flag = 0x1A1;  // u8
constexpr u32 player_setting = 0x1A2;  // u8
constexpr u32 kSize = 0x1A4;
constexpr u32 kPerBank = 19;
constexpr u32 kBankSize = 7980;
constexpr u32 kCount = 120;
constexpr u32 kNone = 120;  // no name, in every stored name reference
constexpr u32 kBanks = 7;
}  // namespace name

// SavedMatchSetup (and the home-run set-up outside the block)
namespace setup {
constexpr u32 player_byte_8 = 0x70;  // u8 per player entry
constexpr u32 player_name = 0x72;  // u8 per player entry
constexpr u32 kPlayerStride = 36;
constexpr u32 kPlayers = 6;
}  // namespace setup

// The boot record beside the block (not saved)
namespace boot {
constexpr u32 warm_reset = 0x00;  // u32
constexpr u32 word_04 = 0x04;
constexpr u32 progressive = 0x08;  // u32
constexpr u32 word_0C = 0x0C;
constexpr u32 time_mark = 0x10;  // u32 seconds
}  // namespace boot

constexpr u32 fighter_record(u32 block, u32 i) { return block + fighters + fighter::kSize * i; }

}  // namespace korv::game::save_block
