#pragma once
// The event mode's records: its state inside the SaveBlock (EventModeData)
// and the event table's entries as the data file lays them out (EventDesc
// and the records it points to), with the per-event check table's entries.
#include "base/ints.h"
#include "game/flag_bit.h"

namespace korv::game::event_mode {

// EventModeData, 84 bytes at SaveBlock + 0x530.
constexpr u32 kSize = 0x54;
constexpr u32 player_kind = 0x00;     // u8
constexpr u32 player_costume = 0x01;  // u8
constexpr u32 css_kind = 0x02;        // u8, 0x21 for none
constexpr u32 css_costume = 0x03;     // u8
constexpr u32 css_param = 0x04;       // u8
constexpr u32 event_id = 0x05;        // u8
constexpr u32 player_port = 0x06;     // u8
constexpr u32 aux_07 = 0x07;          // u8: the winner a timed event expects
constexpr u32 random_kind = 0x08;     // u8 x 3 (slots 1..3), 0xFF for not drawn yet
constexpr u32 flags = 0x0B;           // u8
constexpr u32 result_value = 0x0C;    // u32
constexpr u32 work_10 = 0x10;         // s32
constexpr u32 work_14 = 0x14;         // u32
constexpr u32 work_18 = 0x18;         // s32
constexpr u32 scale_1c = 0x1C;        // f32: the match's camera quake scale
constexpr u32 series_index = 0x20;    // s32
constexpr u32 carry_24 = 0x24;        // u32
constexpr u32 carry_28 = 0x28;        // u32
constexpr u32 work_2c = 0x2C;         // u32
constexpr u32 work_30 = 0x30;         // u32
constexpr u32 work_34 = 0x34;         // u32: frames over the event's matches
constexpr u32 kind_override = 0x38;   // u8, 0x21 for none
constexpr u32 total_56c = 0x3C;       // u32
constexpr u32 total_frames = 0x40;    // u32
constexpr u32 entry_mode = 0x44;      // u8
constexpr u32 slot1_flag = 0x45;      // u8
constexpr u32 stage_id = 0x48;        // u32
constexpr u32 slot_kind = 0x4C;       // u8 x 4
constexpr u32 slot_costume = 0x50;    // u8 x 4

// The flags byte, bits 88..94 of the record.
constexpr FlagBit flag_88{flags, 0x80};
constexpr FlagBit flag_won{flags, 0x40};
constexpr FlagBit flag_next_match{flags, 0x20};
constexpr FlagBit flag_91{flags, 0x10};
constexpr FlagBit flag_series{flags, 0x08};
constexpr FlagBit flag_93{flags, 0x04};
constexpr FlagBit flag_lower_better{flags, 0x02};

// Markers of the kind and costume bytes.
constexpr u8 kNoKind = 0x21;
constexpr u8 kNotDrawn = 0xFF;
constexpr u8 kNoName = 120;

// EventDesc: one entry of the event table.
namespace desc {
constexpr u32 kind = 0x00;          // u8: 1 slot-1 record, 2 series
constexpr u32 player_count = 0x01;  // u8, its top three bits
constexpr u32 candidates = 0x04;    // u32
constexpr u32 rules = 0x08;         // u32 -> EventRules
constexpr u32 slot1 = 0x0C;         // u32 -> EventSlot1Desc
constexpr u32 series = 0x10;        // u32 -> EventSeriesDesc
constexpr u32 players = 0x14;       // u32 x 4 -> EventPlayerDesc, 0 for unused
constexpr u8 kSlotOneRecord = 1;
constexpr u8 kSeries = 2;
}  // namespace desc

// EventRules: the event's match rules.
namespace event_rules {
constexpr u32 bits = 0x00;          // bits 0-12 of the record
constexpr u32 byte_02 = 0x02;       // u8
constexpr u32 byte_03 = 0x03;       // u8
constexpr u32 byte_04 = 0x04;       // u8
constexpr u32 stage = 0x06;         // u16
constexpr u32 word_08 = 0x08;       // u32
constexpr u32 mask_10 = 0x10;       // 8 bytes
constexpr u32 word_18 = 0x18;       // u32
constexpr u32 single_1c = 0x1C;     // f32
constexpr u32 single_20 = 0x20;     // f32
constexpr u32 quake_scale = 0x24;   // f32
constexpr FlagBit lower_better{0x01, 0x80};
}  // namespace event_rules

// EventPlayerDesc (28 bytes): one player's set-up.
namespace player_desc {
constexpr u32 kind = 0x00;     // u8, 0x21 for chosen elsewhere
constexpr u32 byte_01 = 0x01;  // u8
constexpr u32 byte_02 = 0x02;  // u8
constexpr u32 costume = 0x03;  // u8
constexpr u32 byte_04 = 0x04;  // u8
constexpr u32 byte_05 = 0x05;  // u8
constexpr u32 byte_06 = 0x06;  // u8: 0 takes player 0's team
constexpr u32 byte_07 = 0x07;  // u8
constexpr u32 bits_08 = 0x08;  // u8, six flag bits
constexpr u32 byte_09 = 0x09;  // u8
constexpr u32 byte_0a = 0x0A;  // u8
constexpr u32 half_0c = 0x0C;  // u16
constexpr u32 half_0e = 0x0E;  // u16
constexpr u32 single_10 = 0x10;  // f32
constexpr u32 single_14 = 0x14;  // f32
constexpr u32 single_18 = 0x18;  // f32
}  // namespace player_desc

// EventSlot1Desc: the record that sets slot 1 of events of kind 1.
namespace slot1_desc {
constexpr u32 kind = 0x00;        // u8
constexpr u32 byte_01 = 0x01;     // u8
constexpr u32 byte_02 = 0x02;     // u8
constexpr u32 byte_03 = 0x03;     // u8
constexpr u32 byte_04 = 0x04;     // u8
constexpr u32 has_costume = 0x05;  // u8, 1 when +0x06 holds the costume
constexpr u32 costume = 0x06;     // u8
constexpr u32 single_08 = 0x08;   // f32
constexpr u32 single_0c = 0x0C;   // f32
constexpr u32 single_10 = 0x10;   // f32
constexpr u32 bits_14 = 0x14;     // u8, bit 0x80
constexpr u32 byte_15 = 0x15;     // u8
constexpr u32 cpu_type = 0x16;    // u8
constexpr u32 byte_17 = 0x17;     // u8
}  // namespace slot1_desc

// EventSeriesDesc: the matches of a multi-match event.
namespace series_desc {
constexpr u32 count = 0x00;      // u8: matches in the series
constexpr u32 stages = 0x02;     // u16 per match
constexpr u32 opponents = 0x10;  // u32 per match -> EventPlayerDesc
}  // namespace series_desc

// EventProcDesc: the event's per-frame check and its match-flow setting.
namespace proc_desc {
constexpr u32 proc = 0x00;     // guest function
constexpr u32 setting = 0x04;  // u32, 0 for none
}  // namespace proc_desc

}  // namespace korv::game::event_mode
