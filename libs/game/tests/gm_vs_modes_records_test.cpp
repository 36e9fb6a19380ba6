// The record fields the versus-like modes read and write, against the
// layouts the modes were built from: bit numbers counted from the most
// significant bit of byte 0, byte offsets and record sizes.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include "game/flag_bit.h"
#include "game/records/css_data.h"
#include "game/records/match_exit_info.h"
#include "game/records/match_start.h"
#include "game/records/results_enter_data.h"

namespace korv::game::gm_vs_modes_records_test {
namespace {

// The flag of bit number n in big-endian bit order.
constexpr FlagBit bit(u32 n) { return {n / 8, u8(0x80u >> (n % 8))}; }

// Compares each flag's byte offset and mask with those worked out from its bit number. Bit 19
// gives byte 19 / 8 = 2 and mask 0x80 >> 3 = 0x10; bit 100 gives byte 12 and mask 0x80 >> 4 =
// 0x08.
TEST(GmVsModesRecords, FlagBitsAreTheNumberedBits) {
  namespace r = match_start::rules;
  namespace p = match_start::player;
  // Player numbers count from the start of the player entry, not of the whole start record, so bit
  // 96 is the top bit of that entry's byte 12.
  const struct {
    const char* what;
    FlagBit field;
    u32 number;
  } rows[] = {
      {"rules: no time limit", r::timer_enabled, 6},    {"rules: single button", r::single_button, 19},
      {"rules: stamina's bit 21", r::status_flag_04, 21}, {"rules: stamina's bit 24", r::default_flag_80, 24},
      {"player: invisible", p::invisible, 100},          {"player: stamina rule", p::stamina_rule, 103},
      {"player: bit 96", p::flags_bit0, 96},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    // Offset and mask are checked apart, so a failure shows whether the byte or the bit within it
    // is wrong.
    EXPECT_EQ(row.field.offset, bit(row.number).offset);
    EXPECT_EQ(row.field.mask, bit(row.number).mask);
  }
  // Bits 0, 1 and 2 are 0x80, 0x40 and 0x20, which add up to 0xE0.
  EXPECT_EQ(r::kMatchTypeMask, 0xE0);  // bits 0-2
}

// Pins every offset as a plain number, so a change to a record header cannot move a field
// unnoticed. The figures also fit together: 96 bytes of rules and six players of 36 make 312, the
// 8 bytes before it make a selection of 320, and 8 more make the select record of 328.
TEST(GmVsModesRecords, FieldOffsetsAndSizes) {
  namespace r = match_start::rules;
  namespace p = match_start::player;
  namespace x = match_exit_info;
  // Offsets are relative to their own record and must be added up by hand: the end kind is at 12
  // in the results record, whose result starts at 8, and at 16 in the exit record, whose result
  // starts at 12. Offset 4 of the select record appears twice, as KO counters and as the
  // stage-chosen byte, so the two fields share storage.
  const struct {
    const char* what;
    u32 got, want;
  } rows[] = {
      {"rules size", r::kSize, 96},
      {"rules team match", r::team_match, 8},
      {"rules item frequency", r::item_setting, 11},
      {"rules +12", r::self_destruct_score, 12},
      {"rules stage", r::stage_kind, 14},
      {"rules game speed", r::game_speed, 52},
      {"rules start hook", r::start_hook, 56},
      {"rules match callback", r::match_callback, 68},
      {"player size", p::kSize, 36},
      {"player kind", p::character_kind, 0},
      {"player slot type", p::slot_type, 1},
      {"player stocks", p::stocks, 2},
      {"player size class", p::more_flags_bit6, 11},
      {"player computer kind", p::cpu_type, 14},
      {"player starting damage", p::start_damage, 18},
      {"player health", p::stamina, 20},
      {"player attack ratio", p::attack_ratio, 24},
      {"player defense ratio", p::defense_ratio, 28},
      {"player model scale", p::model_scale, 32},
      {"start record players", match_start::players, 96},
      {"start record size", match_start::kSize, 312},
      {"selection size", match_start::saved_setup::kSize, 320},
      {"selection start record", match_start::saved_setup::start_data, 8},
      {"select record size", css_data::kSize, 328},
      {"select variant", css_data::variant, 2},
      {"select exit kind", css_data::exit_kind, 3},
      {"select KO counters", css_data::ko_counts, 4},
      {"select stage chosen", css_data::stage_chosen, 4},
      {"select selection", css_data::mode_data, 8},
      {"exit size", x::kSize, 8840},
      {"exit result", x::match_result, 12},
      {"exit result size", x::kMatchResultSize, 8828},
      {"exit end kind", x::end_kind, 16},
      {"exit second byte", x::result_byte_17, 17},
      {"exit frames", x::match_frames, 20},
      {"exit players", x::players, 100},
      {"exit player size", x::player::kSize, 168},
      {"exit player slot", x::player::slot_type, 0},
      {"exit player kind", x::player::character_kind, 1},
      {"exit player self-destructs", x::player::self_destructs, 10},
      {"exit player KOs", x::player::ko_count, 32},
      {"exit player damage", x::player::damage_total, 68},
      {"results size", results_enter_data::kSize, 8836},
      {"results result", results_enter_data::match_result, 8},
      {"results end kind", results_enter_data::end_kind, 12},
  };
  // EXPECT lets the loop finish, so one run lists every field that has moved.
  for (const auto& row : rows) EXPECT_EQ(row.got, row.want) << row.what;
}

}  // namespace
}  // namespace korv::game::gm_vs_modes_records_test
