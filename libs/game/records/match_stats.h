#pragma once
// PlayerMatchStats, the per-player statistics at the end of each player slot
// (slot + 0xBC, 0xDD4 bytes), and the blocks inside it: the stale-move
// queue, the action statistics with their attack tallies, the damage log,
// the KO-credit and taken-item rings; with the attack statistics word and
// the 20-byte hit statistics record that fighters and items carry.
#include "base/ints.h"

namespace korv::game::match_stats {

constexpr u32 kSize = 0xDD4;
constexpr u32 kNoSlot = 6;  // no attacker, owner or credited player

constexpr u32 stale_moves = 0x000;  // StaleMoveQueue
constexpr u32 action_stats = 0x02C;  // ActionStats
constexpr u32 damage_log = 0x5EC;  // PlayerDamageLog
constexpr u32 item_class_takes = 0x674;  // u32 x 39
constexpr u32 item_class_first_takes = 0x710;  // u32 x 39
constexpr u32 item_class_streaks = 0x7AC;  // u32 x 39
constexpr u32 item_kind_counts = 0x848;  // u32 x 30, by item kind - 161
constexpr u32 ko_credit_ring = 0x8C0;  // KoCreditRing
constexpr u32 taken_item_ring = 0x8D8;  // TakenItemRing
constexpr u32 bonus_counts = 0x904;  // u32 x 215
constexpr u32 damage_received = 0xC60;  // f32
constexpr u32 peak_percent = 0xC64;  // f32
constexpr u32 anim_event_total = 0xC68;  // u32
constexpr u32 damage_dealt = 0xC6C;  // f32
constexpr u32 damage_dealt_attack52 = 0xC70;  // f32
constexpr u32 damage_dealt_attack92 = 0xC74;  // f32
constexpr u32 damage_received_from = 0xC78;  // f32 x 6
constexpr u32 chain_step = 0xC90;  // u32
constexpr u32 dead_up_star_count = 0xC94;  // u32
constexpr u32 bury_sum = 0xC98;  // f32
constexpr u32 mean_percent = 0xC9C;  // f32
constexpr u32 mean_sample = 0xCA0;  // f32
constexpr u32 mean_sample_count = 0xCA4;  // u32
constexpr u32 attack89_count = 0xCA8;  // u32
constexpr u32 marked_slot = 0xCAC;  // u32
constexpr u32 team_hit_count = 0xCB0;  // u32
constexpr u32 state3_kos_dealt = 0xCB4;  // u32
constexpr u32 ko_attacker = 0xCB8;  // u32
constexpr u32 ko_attack_info = 0xCBC;  // AttackStatInfo
constexpr u32 ko_hit_stats = 0xCC0;  // HitStatRecord
constexpr u32 ko_hit_id = 0xCD4;  // u16
constexpr u32 collision_event_count = 0xCD8;  // u32
constexpr u32 hitlag_shift_x = 0xCDC;  // f32
constexpr u32 hitlag_shift_y = 0xCE0;  // f32
constexpr u32 damage_threshold_count = 0xCE4;  // u32
constexpr u32 ledge_threshold_count = 0xCE8;  // u32
constexpr u32 mash_count = 0xCEC;  // u32
constexpr u32 mash_second_count = 0xCF0;  // u32
constexpr u32 press_count = 0xCF4;  // u32
constexpr u32 lowest_value = 0xCF8;  // f32
constexpr u32 item234_kos_dealt = 0xCFC;  // u32
constexpr u32 item234_kos_taken = 0xD00;  // u32
constexpr u32 longest_no_hit = 0xD04;  // u32
constexpr u32 frames_since_hit = 0xD08;  // u32
constexpr u32 longest_undamaged = 0xD0C;  // u32
constexpr u32 frames_since_damaged = 0xD10;  // u32
constexpr u32 mark17_long_frames = 0xD14;  // u32
constexpr u32 mark17_run = 0xD18;  // u32
constexpr u32 attack104_frames = 0xD1C;  // u32
constexpr u32 air_frames = 0xD20;  // u32
constexpr u32 ground_frames = 0xD24;  // u32
constexpr u32 steep_ground_frames = 0xD28;  // u32
constexpr u32 nudged_frames = 0xD2C;  // u32
constexpr u32 magnified_frames = 0xD30;  // u32
constexpr u32 heavy_item_frames = 0xD34;  // u32
constexpr u32 item30_frames = 0xD38;  // u32
constexpr u32 item7_frames = 0xD3C;  // u32
constexpr u32 longest_item_hold = 0xD40;  // u32
constexpr u32 item_hold_run = 0xD44;  // u32
constexpr u32 shortest_item_hold = 0xD48;  // u32
constexpr u32 taunt_window = 0xD4C;  // u32
constexpr u32 self_taunt_window = 0xD50;  // u32
constexpr u32 ko_taunt_window = 0xD54;  // u32
constexpr u32 frames_since_press = 0xD58;  // u32
constexpr u32 shortest_press_interval = 0xD5C;  // u32
constexpr u32 koed_by_window = 0xD60;  // u32
constexpr u32 koed_by_slot = 0xD64;  // u32
constexpr u32 changed_state_frames = 0xD68;  // u32
constexpr u32 taken_item_owner = 0xD6C;  // u32
constexpr u32 crowd_event_count = 0xD70;  // u32
constexpr u32 ground_travel = 0xD74;  // f32
constexpr u32 air_rise = 0xD78;  // f32
constexpr u32 air_drop = 0xD7C;  // f32
constexpr u32 launch_travel = 0xD80;  // f32
constexpr u32 launch_peak_step = 0xD84;  // f32
constexpr u32 launch_peak_step_dealt = 0xD88;  // f32
constexpr u32 mean_opponent_dx = 0xD8C;  // f32
constexpr u32 opponent_dx_frames = 0xD90;  // u32
constexpr u32 mean_stage_dx = 0xD94;  // f32
constexpr u32 stage_dx_frames = 0xD98;  // u32
constexpr u32 period_marks = 0xD9C;  // u32 x 11 (entry 9 an f32)
constexpr u32 hits_rate_flag = 0xDC8;  // u32
constexpr u32 press_rate_flag = 0xDCC;  // u32
constexpr u32 stats_flags_dd0 = 0xDD0;  // u8 bits
constexpr u32 stats_flags_dd1 = 0xDD1;  // u8 bits

// StaleMoveQueue: the ten most recent attacks that hit, as a ring.
namespace stale_queue {
constexpr u32 kSize = 44;
constexpr u32 kEntries = 10;
constexpr u32 next_index = 0x00;  // u32
constexpr u32 entries = 0x04;  // {u16 attack_id, u16 instance} x 10
constexpr u32 kEntrySize = 4;
constexpr u32 attack_id = 0x0;  // in an entry
constexpr u32 instance = 0x2;  // in an entry
}  // namespace stale_queue

// AttackTally: a count of attack statistics words.
namespace attack_tally {
constexpr u32 kSize = 428;
constexpr u32 kAttackIds = 100;
constexpr u32 total = 0;  // u32
constexpr u32 by_attack = 4;  // u32 x 100
constexpr u32 flag_counts = 404;  // u32 x 5: word bits 20, 21, 23, 22, 19
constexpr u32 marked = 424;  // u32
}  // namespace attack_tally

// ActionStats, offsets from its own start (match_stats::action_stats).
namespace action {
constexpr u32 kSize = 0x5C0;
constexpr u32 started = 0x000;  // AttackTally
constexpr u32 hits = 0x1AC;  // AttackTally
constexpr u32 connected = 0x358;  // AttackTally
constexpr u32 victims_by_attack = 0x504;  // u8 x 100, bit 1 << slot
constexpr u32 hits_front = 0x568;  // u32
constexpr u32 hits_behind = 0x56C;  // u32
constexpr u32 hits_other = 0x570;  // u32
constexpr u32 hits_attack_8_11 = 0x574;  // u32
constexpr u32 special_uses = 0x578;  // u32 x 16, attack ids 100-115
// The counter row: word n (96 to 115) at counter_row + 4 n.
constexpr u32 counter_row = 0x3E8;
constexpr u32 sticky_flags = 0x5BC;  // u8 bits 0x80, 0x40, 0x20, 0x10
}  // namespace action

// AttackStatInfo: the attack statistics word; its byte 3 is the attack id.
namespace attack_info {
constexpr u32 attack_id = 3;  // u8
}  // namespace attack_info

// HitStatRecord: the 20-byte statistics snapshot of an attack.
namespace hit_record {
constexpr u32 kSize = 20;
constexpr u32 w0 = 0x00;  // u32
constexpr u32 victim_percent = 0x04;  // s32
constexpr u32 value8 = 0x08;  // f32
constexpr u32 slot = 0x0C;  // u32, 6 in a cleared record
constexpr u32 flags = 0x10;  // bit fields from bit 128 on
constexpr u32 kMarkedBit = 128;
constexpr u32 kRecordedBit = 135;
constexpr u32 kBehindBit = 136;
constexpr u32 kMagnifiedBit = 137;
constexpr u32 kState253Bit = 138;
constexpr u32 kThresholdBit = 139;
constexpr u32 kAttackerBit = 140;
}  // namespace hit_record

// PlayerDamageLog, offsets from its own start (match_stats::damage_log).
namespace damage_log_block {
constexpr u32 kSize = 136;
constexpr u32 last_target = 0x00;  // u8
constexpr u32 last_damage = 0x04;  // f32
constexpr u32 hits_dealt = 0x08;  // u32
constexpr u32 chains_begun = 0x0C;  // u32
constexpr u32 from = 0x10;  // PlayerDamageLogEntry x 6
constexpr u32 kEntrySize = 20;
}  // namespace damage_log_block

}  // namespace korv::game::match_stats
