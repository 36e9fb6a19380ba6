#pragma once
// The multi-man modes' match records: the enemy stream of a match
// (MultiManState with its MultiManEntry sequence), the outcome of a match
// (MultiManResult), the per-mode records of each character kind
// (MultiManRecordTable) and the one-kind view of them.
#include "base/ints.h"

namespace korv::game::multi_man {

constexpr u32 kFirstMode = 33;
constexpr u32 kModes = 6;

// Major modes 33..38; any other value is out of range in unsigned arithmetic.
constexpr bool is_mode(u32 mode) { return mode - kFirstMode < kModes; }

namespace entry {
constexpr u32 kSize = 16;
constexpr u32 state = 0;  // s32: kReady, kUsed, kEnd or the entry to loop back to
constexpr u32 max_active = 4;  // u8
constexpr u32 kind = 5;  // u8
constexpr u32 cpu_level = 6;  // u8
constexpr u32 cpu_type = 7;  // u8
constexpr u32 attack_ratio = 8;  // f32
constexpr u32 defense_ratio = 12;  // f32
constexpr i32 kReady = -1;
constexpr i32 kUsed = -2;
constexpr i32 kEnd = 999;
}  // namespace entry

namespace state {
constexpr u32 kAddress = 0x80472ED8;
constexpr u32 kSize = 1724;
constexpr u32 spawn_count = 0x00;  // s32
constexpr u32 ko_carry = 0x04;  // s32
constexpr u32 start_delay = 0x08;  // s32
constexpr u32 enemy_template = 0x0C;  // MatchPlayerStart
constexpr u32 entries = 0x54;  // MultiManEntry x kEntries
constexpr u32 mode_tables = 0x6A4;  // u32 x kModes
constexpr u32 kEntries = 101;
constexpr i32 kLastDelayFrame = 90;
}  // namespace state

namespace result {
constexpr u32 kAddress = 0x80473594;
constexpr u32 kSize = 20;
constexpr u32 cleared = 0x00;  // u8
constexpr u32 ko_count = 0x02;  // u16
constexpr u32 frames = 0x04;  // u32
constexpr u32 mode = 0x08;  // s32
constexpr u32 kind = 0x0C;  // s32
constexpr u32 pad_port = 0x10;  // s8
constexpr u32 nametag = 0x11;  // u8
}  // namespace result

// MultiManRecordTable: one MultiManModeRecords per mode.
namespace records {
constexpr u32 kAddress = 0x803D8D08;
constexpr u32 kModeSize = 192;
constexpr u32 best_frames = 0x00;  // u32 per character kind
constexpr u32 cleared = 0x6C;  // u8 per character kind
constexpr u32 best_kos = 0x88;  // u16 per character kind
constexpr u32 mode_block(u32 mode) { return kAddress + kModeSize * (mode - kFirstMode); }
}  // namespace records

// MultiManRecordView: one character kind's records of one mode.
namespace view {
constexpr u32 kAddress = 0x804D65E0;
constexpr u32 cleared_byte = 0;  // bit 0x80
constexpr u8 kClearedMask = 0x80;
constexpr u32 kos = 2;  // u16
constexpr u32 frames = 4;  // u32
}  // namespace view

}  // namespace korv::game::multi_man
