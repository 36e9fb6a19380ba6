// The record layouts the records unit shares, against their tables: the
// match start record and its saved set-up, the match result, and the save
// block fields the records and statistics reach.
#include <gtest/gtest.h>

#include "game/records/match_result.h"
#include "game/records/match_start.h"
#include "game/records/save_block.h"

namespace korv::game::gm_records_layout_test {
namespace {

// Both halves must match, since several flags share a byte and differ just in the mask, and others
// share a mask in different bytes. A failing check reports the expression and not the two values.
bool same(FlagBit a, FlagBit b) { return a.offset == b.offset && a.mask == b.mask; }

TEST(RecordsLayout, MatchStart) {
  namespace r = match_start::rules;
  EXPECT_EQ(r::kSize, 96u);
  // The match type is the top three bits of its byte and 0x1C is the three bits below them.
  // Neither touches 0x02, the timer flag in the byte at offset 0.
  EXPECT_EQ(r::kMatchTypeMask, 0xE0);
  EXPECT_EQ(r::kMask3to5, 0x1C);
  EXPECT_TRUE(same(r::timer_enabled, {0x00, 0x02}));
  EXPECT_TRUE(same(r::timer_flag_02, {0x01, 0x02}));
  EXPECT_TRUE(same(r::single_button, {0x02, 0x10}));
  EXPECT_TRUE(same(r::status_flag_04, {0x02, 0x04}));
  EXPECT_TRUE(same(r::status_flag_02, {0x02, 0x02}));
  EXPECT_TRUE(same(r::default_flag_40, {0x03, 0x40}));
  EXPECT_TRUE(same(r::frame_flag_08, {0x03, 0x08}));
  EXPECT_TRUE(same(r::default_flag_04, {0x03, 0x04}));
  EXPECT_TRUE(same(r::unpause_flag_80, {0x04, 0x80}));
  EXPECT_TRUE(same(r::mode_flag_02, {0x04, 0x02}));
  EXPECT_TRUE(same(r::mode_flag_01, {0x04, 0x01}));
  EXPECT_EQ(r::team_match, 0x08u);
  EXPECT_EQ(r::reserved_0a, 0x0Au);
  EXPECT_EQ(r::item_setting, 0x0Bu);
  EXPECT_EQ(r::self_destruct_score, 0x0Cu);
  EXPECT_EQ(r::controller_0d, 0x0Du);
  EXPECT_EQ(r::stage_kind, 0x0Eu);
  EXPECT_EQ(r::item_kind_mask, 0x20u);
  EXPECT_EQ(r::item_word_28, 0x28u);
  EXPECT_EQ(r::ratio_2c, 0x2Cu);
  EXPECT_EQ(r::damage_ratio, 0x30u);
  EXPECT_EQ(r::game_speed, 0x34u);
  EXPECT_EQ(r::start_hook, 0x38u);

  namespace p = match_start::player;
  EXPECT_EQ(p::kSize, 36u);
  // The position in this array is the claim being tested: entry k must be the byte at offset k,
  // from character_kind at 0 to more_flags_bit6 at 11. Reordering the list breaks the test even
  // when the header is right.
  const u32 bytes[] = {p::character_kind, p::slot_type, p::stocks,   p::costume, p::pad_port,        p::controller_byte,
                       p::facing,         p::sub_colour, p::handicap, p::team,    p::name_index,      p::more_flags_bit6};
  for (u32 k = 0; k < 12; ++k) EXPECT_EQ(bytes[k], k);
  // Bit 0 in the name is mask 0x80, so these bit numbers count down from the high end of the byte.
  EXPECT_TRUE(same(p::flags_bit0, {0x0C, 0x80}));
  EXPECT_TRUE(same(p::grows_controller_byte, {0x0C, 0x40}));
  EXPECT_EQ(p::cpu_type, 0x0Eu);
  EXPECT_EQ(p::cpu_level, 0x0Fu);
  EXPECT_EQ(p::hud_damage, 0x10u);
  EXPECT_EQ(p::start_damage, 0x12u);
  EXPECT_EQ(p::stamina, 0x14u);
  EXPECT_EQ(p::attack_ratio, 0x18u);
  EXPECT_EQ(p::defense_ratio, 0x1Cu);
  EXPECT_EQ(p::model_scale, 0x20u);

  // The players follow the 96 bytes of rules without a gap, since 96 is 0x60. Six entries of 36
  // bytes then end at 96 + 216 = 312, the full size of the record.
  EXPECT_EQ(match_start::players, 0x60u);
  EXPECT_EQ(match_start::kPlayers, 6u);
  EXPECT_EQ(match_start::kSize, 312u);
  // A saved set-up is 8 leading bytes plus the 312-byte start record, which gives 320. A change to
  // either part must move this size and the save block's kMatchSetupSize with it.
  EXPECT_EQ(match_start::saved_setup::kSize, 320u);
  EXPECT_EQ(match_start::saved_setup::last_stage_picker, 0x00u);
  EXPECT_EQ(match_start::saved_setup::last_stage_index, 0x01u);
  EXPECT_EQ(match_start::saved_setup::last_placed_human, 0x02u);
  EXPECT_EQ(match_start::saved_setup::start_data, 0x08u);
}

TEST(RecordsLayout, MatchResult) {
  EXPECT_EQ(match_result::match_mode, 0x05u);
  EXPECT_EQ(match_result::team_match, 0x06u);
  EXPECT_EQ(match_result::controller_byte, 0x07u);
  EXPECT_EQ(match_result::self_destruct_factor, 0x0Cu);
  EXPECT_EQ(match_result::players, 0x58u);
  // The flags come straight after the last player entry: 0x58 + 6 * 168 = 0x448.
  EXPECT_EQ(match_result::flags_a, 0x448u);
  EXPECT_EQ(match_result::flags_b, 0x449u);
  EXPECT_EQ(match_result::flags_c, 0x44Au);
  EXPECT_EQ(match_result::kPlayerSize, 168u);
  EXPECT_EQ(match_result::kSlots, 6u);
  // The expected address uses literal numbers instead of the header's constants, so a wrong stride
  // cannot cancel itself out. Entry 2 of a record at 0x80000000 is at 0x800001A8.
  EXPECT_EQ(match_result::player(0x80000000, 2), 0x80000000u + 0x58 + 2 * 0xA8);
  namespace e = match_result::player_result;
  EXPECT_EQ(e::slot_type, 0x00u);
  EXPECT_EQ(e::flag_bits, 0x03u);
  EXPECT_EQ(e::rank, 0x05u);
  EXPECT_EQ(e::self_destructs, 0x0Au);
  EXPECT_EQ(e::knock_outs, 0x20u);
  EXPECT_EQ(e::falls, 0x24u);
  EXPECT_EQ(e::statistic_40, 0x40u);
  EXPECT_EQ(e::kAbsent, 3u);
}

TEST(RecordsLayout, SaveBlock) {
  namespace b = save_block;
  EXPECT_EQ(b::kSize, 68144u);
  EXPECT_EQ(b::port_settings, 0x588u);
  EXPECT_EQ(b::match_setups, 0x590u);
  EXPECT_EQ(b::kMatchSetupSize, 320u);
  EXPECT_EQ(b::kMatchSetups, 13u);
  EXPECT_EQ(b::game_rules, 0x1850u);
  EXPECT_EQ(b::card_data, 0x1868u);
  // 1096 bytes from 0x1868 end at 0x1CB0, where game_prefs begins, so the card data cannot grow
  // without moving the preferences.
  EXPECT_EQ(b::kCardDataSize, 1096u);
  EXPECT_EQ(b::option_flags, 0x186Cu);
  EXPECT_EQ(b::completion_words, 0x1870u);
  EXPECT_EQ(b::bonus_area, 0x1898u);
  EXPECT_EQ(b::vs_area, 0x1A10u);
  // Ten consecutive words from 0x1A18 to 0x1A3C, in this order. The named totals checked after the
  // loop resume at 0x1A44, so they cannot simply be appended to the array.
  const u32 totals[] = {b::time_match_total,     b::stock_match_total,  b::coin_match_total,     b::bonus_match_total,
                        b::stamina_match_total,  b::match_reset_counter, b::vs_play_contestants, b::vs_play_time,
                        b::combined_vs_play_time, b::singleplayer_time};
  for (u32 k = 0; k < 10; ++k) EXPECT_EQ(totals[k], 0x1A18u + 4 * k);
  EXPECT_EQ(b::total_1A44, 0x1A44u);
  EXPECT_EQ(b::total_1A48, 0x1A48u);
  EXPECT_EQ(b::balance_total, 0x1A4Cu);
  EXPECT_EQ(b::power_count, 0x1A50u);
  EXPECT_EQ(b::total_damage, 0x1A58u);
  EXPECT_EQ(b::ko_total, 0x1A5Cu);
  EXPECT_EQ(b::self_destruct_total, 0x1A60u);
  EXPECT_EQ(b::game_prefs, 0x1CB0u);
  EXPECT_EQ(b::prefs::deflicker, 0x15u);
  EXPECT_EQ(b::prefs::stage_switch_bits, 0x18u);
  EXPECT_EQ(b::prefs::kSize, 32u);
  EXPECT_EQ(b::fighters, 0x1F2Cu);
  EXPECT_EQ(b::fighter::kSize, 172u);
  // 25 fighters of 172 bytes fill the space from 0x1F2C up to name_banks at 0x2FF8.
  EXPECT_EQ(b::fighter::kCount, 25u);
  EXPECT_EQ(b::fighter::stats, 0x34u);
  EXPECT_EQ(b::fighter::times_used, 0x78u);
  EXPECT_EQ(b::fighter::flags, 0x7Cu);
  EXPECT_EQ(b::fighter::training_record, 0x7Eu);
  // These three are single bytes side by side, unlike the seven words from 0x84 that follow them.
  const u32 mode_records[] = {b::fighter::best_level_1, b::fighter::best_level_2, b::fighter::best_level_3};
  for (u32 k = 0; k < 3; ++k) EXPECT_EQ(mode_records[k], 0x80u + k);
  const u32 words[] = {b::fighter::score_4,  b::fighter::best_score_1, b::fighter::best_score_2,
                       b::fighter::best_score_3, b::fighter::record_1, b::fighter::record_2,
                       b::fighter::record_3};
  for (u32 k = 0; k < 7; ++k) EXPECT_EQ(words[k], 0x84u + 4 * k);
  EXPECT_EQ(b::fighter::multi_man_3_minute, 0xA0u);
  EXPECT_EQ(b::fighter::multi_man_15_minute, 0xA2u);
  EXPECT_EQ(b::fighter::multi_man_endless, 0xA4u);
  EXPECT_EQ(b::fighter::multi_man_cruel, 0xA8u);
  // The same 68-byte block sits in fighters and in names: 0x34 + 68 = 0x78 reaches times_used, and
  // 0xF0 + 68 = 0x134 reaches fighter_times. Resizing it moves both.
  EXPECT_EQ(b::stats::kSize, 68u);
  EXPECT_EQ(b::name_banks, 0x2FF8u);
  EXPECT_EQ(b::name::stats, 0xF0u);
  EXPECT_EQ(b::name::fighter_times, 0x134u);
  EXPECT_EQ(b::name::text, 0x198u);
  EXPECT_EQ(b::name::slot_flag, 0x1A1u);
  EXPECT_EQ(b::name::player_setting, 0x1A2u);
  EXPECT_EQ(b::name::kSize, 420u);
  EXPECT_EQ(b::name::kPerBank, 19u);
  // A bank is 19 names of 420 bytes with nothing between them or after them: 19 * 420 = 7980.
  EXPECT_EQ(b::name::kBankSize, 7980u);
  // The match start defaults put this same value, written there as 0x78, into a player's name
  // index.
  EXPECT_EQ(b::name::kNone, 120u);
}

}  // namespace
}  // namespace korv::game::gm_records_layout_test
