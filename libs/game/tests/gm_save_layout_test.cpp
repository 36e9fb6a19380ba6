// The save block's record of offsets against its layout: every named field
// where the layout puts it, the sub-record sizes, and the addressing of the
// name banks and fighter records at their ends.
#include <gtest/gtest.h>

#include "game/records/save_block.h"

namespace korv::game::gm_save_layout_test {
namespace {

namespace sb = save_block;

// The expected offsets are literals, so a constant that moves fails here instead of carrying its
// own expectation along. Unprefixed names count from the start of the save block, while the
// prefixed ones count from the start of their own sub-record. For example, prefs::rumble at 0x10
// lies at 0x1CB0 + 0x10 = 0x1CC0 in the block. A new field needs its row written by hand.
TEST(GmSaveLayout, FieldOffsets) {
  const struct {
    // The label is needed in the failure message, because the compared expressions read the same
    // for each row.
    const char* name;
    u32 offset, expected;
  } rows[] = {
      {"how_to_play_count", sb::how_to_play_count, 0x0001},
      {"challenger_counters", sb::challenger_counters, 0x0039},
      {"prize_won_bits", sb::prize_won_bits, 0x0044},
      {"prize_times", sb::prize_times, 0x006C},
      {"classic_record", sb::classic_record, 0x051C},
      {"adventure_record", sb::adventure_record, 0x0522},
      {"all_star_record", sb::all_star_record, 0x0528},
      {"port_settings", sb::port_settings, 0x0588},
      {"match_setups", sb::match_setups, 0x0590},
      {"game_rules", sb::game_rules, 0x1850},
      {"card_data", sb::card_data, 0x1868},
      {"option_flags", sb::option_flags, 0x186C},
      {"completion_words", sb::completion_words, 0x1870},
      {"how_to_play_bits", sb::how_to_play_bits, 0x1890},
      {"bonus_area", sb::bonus_area, 0x1898},
      {"vs_area", sb::vs_area, 0x1A10},
      {"time_match_total", sb::time_match_total, 0x1A18},
      {"stock_match_total", sb::stock_match_total, 0x1A1C},
      {"coin_match_total", sb::coin_match_total, 0x1A20},
      {"bonus_match_total", sb::bonus_match_total, 0x1A24},
      {"stamina_match_total", sb::stamina_match_total, 0x1A28},
      {"match_reset_counter", sb::match_reset_counter, 0x1A2C},
      {"vs_play_contestants", sb::vs_play_contestants, 0x1A30},
      {"vs_play_time", sb::vs_play_time, 0x1A34},
      {"combined_vs_play_time", sb::combined_vs_play_time, 0x1A38},
      {"singleplayer_time", sb::singleplayer_time, 0x1A3C},
      {"total_1A44", sb::total_1A44, 0x1A44},
      {"total_1A48", sb::total_1A48, 0x1A48},
      {"balance_total", sb::balance_total, 0x1A4C},
      {"power_count", sb::power_count, 0x1A50},
      {"power_time", sb::power_time, 0x1A54},
      {"total_damage", sb::total_damage, 0x1A58},
      {"ko_total", sb::ko_total, 0x1A5C},
      {"self_destruct_total", sb::self_destruct_total, 0x1A60},
      {"event_cleared_bits", sb::event_cleared_bits, 0x1A68},
      {"event_values", sb::event_values, 0x1A70},
      {"event_flag", sb::event_flag, 0x1B3C},
      {"pending_event_bits", sb::pending_event_bits, 0x1B40},
      {"done_event_bits", sb::done_event_bits, 0x1B4C},
      {"prize_awarded_bits", sb::prize_awarded_bits, 0x1B58},
      {"event_times", sb::event_times, 0x1B80},
      {"further_prize_bits", sb::further_prize_bits, 0x1C88},
      {"game_prefs", sb::game_prefs, 0x1CB0},
      {"trophy_count", sb::trophy_count, 0x1CD0},
      {"trophy_category_flags", sb::trophy_category_flags, 0x1CD2},
      {"trophy_flags", sb::trophy_flags, 0x1CD4},
      {"fighters", sb::fighters, 0x1F2C},
      {"name_banks", sb::name_banks, 0x2FF8},
      {"rules::menu_music", sb::rules::menu_music, 0x01},
      {"rules::byte_0C", sb::rules::byte_0C, 0x0C},
      {"rules::name_positions", sb::rules::name_positions, 0x10},
      {"rules::word_14", sb::rules::word_14, 0x14},
      {"prefs::rumble", sb::prefs::rumble, 0x10},
      {"prefs::prefs_14", sb::prefs::prefs_14, 0x14},
      {"prefs::deflicker", sb::prefs::deflicker, 0x15},
      {"prefs::stage_switch_bits", sb::prefs::stage_switch_bits, 0x18},
      {"fighter::opponent_counts", sb::fighter::opponent_counts, 0x00},
      {"fighter::stats", sb::fighter::stats, 0x34},
      {"fighter::times_used", sb::fighter::times_used, 0x78},
      {"fighter::completion_byte", sb::fighter::completion_byte, 0x7A},
      {"fighter::flags", sb::fighter::flags, 0x7C},
      {"fighter::training_record", sb::fighter::training_record, 0x7E},
      {"fighter::best_level_1", sb::fighter::best_level_1, 0x80},
      {"fighter::best_level_2", sb::fighter::best_level_2, 0x81},
      {"fighter::best_level_3", sb::fighter::best_level_3, 0x82},
      {"fighter::score_4", sb::fighter::score_4, 0x84},
      {"fighter::best_score_1", sb::fighter::best_score_1, 0x88},
      {"fighter::best_score_2", sb::fighter::best_score_2, 0x8C},
      {"fighter::best_score_3", sb::fighter::best_score_3, 0x90},
      {"fighter::record_1", sb::fighter::record_1, 0x94},
      {"fighter::record_2", sb::fighter::record_2, 0x98},
      {"fighter::record_3", sb::fighter::record_3, 0x9C},
      {"fighter::multi_man_3_minute", sb::fighter::multi_man_3_minute, 0xA0},
      {"fighter::multi_man_15_minute", sb::fighter::multi_man_15_minute, 0xA2},
      {"fighter::multi_man_endless", sb::fighter::multi_man_endless, 0xA4},
      {"fighter::multi_man_cruel", sb::fighter::multi_man_cruel, 0xA8},
      {"name::opponent_counts", sb::name::opponent_counts, 0x000},
      {"name::stats", sb::name::stats, 0x0F0},
      {"name::fighter_times", sb::name::fighter_times, 0x134},
      {"name::text", sb::name::text, 0x198},
      {"name::slot_flag", sb::name::slot_flag, 0x1A1},
      {"name::player_setting", sb::name::player_setting, 0x1A2},
      {"setup::player_byte_8", sb::setup::player_byte_8, 0x70},
      {"setup::player_name", sb::setup::player_name, 0x72},
      {"boot::warm_reset", sb::boot::warm_reset, 0x00},
      {"boot::word_04", sb::boot::word_04, 0x04},
      {"boot::progressive", sb::boot::progressive, 0x08},
      {"boot::word_0C", sb::boot::word_0C, 0x0C},
      {"boot::time_mark", sb::boot::time_mark, 0x10},
  };
  // EXPECT rather than ASSERT lets one run report all the rows that disagree. The values are
  // printed in decimal, so a fighters offset of 0x1F2C shows up as 7980, which is also the size of
  // a name bank.
  for (const auto& row : rows) EXPECT_EQ(row.offset, row.expected) << row.name;
}

// These are the strides and counts that record addresses are computed from. Names are numbered 0
// to 119, and kNone is the first number past them, so it equals kCount and the two have to move
// together. Seven banks of 19 give 133 slots for 120 names: 120 = 6 * 19 + 6, so the last bank
// holds names in slots 0 to 5 and the other 13 slots have no name number.
TEST(GmSaveLayout, SizesAndCounts) {
  const struct {
    const char* name;
    u32 value, expected;
  } rows[] = {
      {"kSize", sb::kSize, 68144},
      {"kEventAreaSize", sb::kEventAreaSize, 216},
      {"kTrophyAreaSize", sb::kTrophyAreaSize, 604},
      {"kCardDataSize", sb::kCardDataSize, 1096},
      {"kMatchSetupSize", sb::kMatchSetupSize, 320},
      {"kMatchSetups", sb::kMatchSetups, 13},
      {"kTrainingSetup", sb::kTrainingSetup, 6},
      {"rules::kSize", sb::rules::kSize, 24},
      {"prefs::kSize", sb::prefs::kSize, 32},
      {"fighter::kSize", sb::fighter::kSize, 172},
      {"fighter::kCount", sb::fighter::kCount, 25},
      {"fighter::kModeRecordsSize", sb::fighter::kModeRecordsSize, 48},
      {"stats::kSize", sb::stats::kSize, 68},
      {"name::kSize", sb::name::kSize, 420},
      {"name::kPerBank", sb::name::kPerBank, 19},
      {"name::kBankSize", sb::name::kBankSize, 7980},
      {"name::kCount", sb::name::kCount, 120},
      {"name::kNone", sb::name::kNone, 120},
      {"name::kBanks", sb::name::kBanks, 7},
      {"setup::kPlayerStride", sb::setup::kPlayerStride, 36},
      {"setup::kPlayers", sb::setup::kPlayers, 6},
  };
  for (const auto& row : rows) EXPECT_EQ(row.value, row.expected) << row.name;
}

// The two tables above check each constant alone, while these sums check them against one another.
// A record that grows must push its neighbour's offset along, or it would overlap the next record.
// Where no named field begins at the computed end, the sum is compared with a literal.
TEST(GmSaveLayout, RecordsMeetAtTheirEdges) {
  // the card data, the preferences and the trophy area follow one another
  EXPECT_EQ(sb::card_data + sb::kCardDataSize, sb::game_prefs);
  // 0x1CB0 + 32 = 0x1CD0, with no padding between the two.
  EXPECT_EQ(sb::game_prefs + sb::prefs::kSize, sb::trophy_count);
  // The trophy area is measured from the count, so its 604 bytes take in the category flags and
  // the trophy flags as well: 0x1CD0 + 0x25C = 0x1F2C.
  EXPECT_EQ(sb::trophy_count + sb::kTrophyAreaSize, sb::fighters);
  // 0x1850 + 24 = 0x1868.
  EXPECT_EQ(sb::game_rules + sb::rules::kSize, sb::card_data);
  // Thirteen set-ups of 320 bytes take 0x1040 bytes from 0x590. They end 640 bytes short of the
  // game rules at 0x1850, so the end is checked as a number and not against a neighbour.
  EXPECT_EQ(sb::match_setups + sb::kMatchSetups * sb::kMatchSetupSize, 0x15D0u);
  // fighter 24 ends on the byte before name bank 0
  EXPECT_EQ(sb::fighter_record(0, 24) + sb::fighter::kSize - 1, 0x2FF7u);
  // The same edge reached through the count: 25 * 172 = 0x10CC, and 0x1F2C + 0x10CC = 0x2FF8.
  EXPECT_EQ(sb::fighters + sb::fighter::kCount * sb::fighter::kSize, sb::name_banks);
  // A bank is exactly its 19 records, without padding. Name 19, the first of bank 1, therefore
  // starts right after name 18, and a record's offset from the first bank comes to 420 times its
  // number.
  EXPECT_EQ(sb::name::kPerBank * sb::name::kSize, sb::name::kBankSize);
  // name 119 in bank 6, slot 5; the last bank ends four bytes before the block's end
  EXPECT_EQ(sb::name_banks + 6 * sb::name::kBankSize + 5 * sb::name::kSize, 0xF334u);
  // Seven banks take 7 * 7980 = 0xDA34 bytes, so the first byte after them is 0x2FF8 + 0xDA34 =
  // 0x10A2C.
  EXPECT_EQ(sb::name_banks + sb::name::kBanks * sb::name::kBankSize - 1, 0x10A2Bu);
  // The subtraction is unsigned, so banks that outgrew the block would give a huge number here and
  // not a small negative one.
  EXPECT_EQ(sb::kSize - (sb::name_banks + sb::name::kBanks * sb::name::kBankSize), 4u);
  // The event area covers the cleared bits, the event values and the event flag at 0x1B3C, and
  // stops where pending_event_bits begins. A clear of this size from event_cleared_bits therefore
  // leaves the pending bits alone.
  EXPECT_EQ(sb::event_cleared_bits + sb::kEventAreaSize, 0x1B40u);
}

}  // namespace
}  // namespace korv::game::gm_save_layout_test
