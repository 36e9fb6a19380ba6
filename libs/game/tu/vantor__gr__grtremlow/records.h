#pragma once
// The track map object's and map object 32's parts of their Ground records
// (from +0xC4), the car slots and the track's segment table.
#include "base/ints.h"

namespace korv::game::tu::u_vantor_gr_grtremlow {

// The track map object.
namespace track {
constexpr u32 segment_bits = 0xC4;  // bit 31 set up, 30 airborne, 29 slope follow, 28..22, 21..15, 14..8 the segments
constexpr u32 next_segment_byte = 0xC6;  // its low seven bits
constexpr u32 gate_phase_byte = 0xC7;    // its high nibble
// The fields of segment_bits as bit positions from its top bit, and widths.
constexpr u32 setup_done_bit = 0, prev_segment_bit = 3, segment_index_bit = 10, next_segment_bit = 17;
constexpr u32 gate_phase_bit = 24, kSegmentBits = 7, kGatePhaseBits = 4;
constexpr u32 pos = 0xC8;  // x, y, z
constexpr u32 prev_pos = 0xD4;
constexpr u32 takeoff_delta = 0xE0;  // prev_pos minus pos, taken when airborne is set
constexpr u32 fall_speed = 0xEC;
constexpr u32 height_band = 0xF0;  // s16
constexpr u32 tilt = 0xF8;
constexpr u8 kSetupDone = 0x80, kAirborne = 0x40, kSlopeFollow = 0x20;
constexpr u32 kSegmentShift = 15, kSegmentMask = 0x7F;
constexpr u32 kNoPreviousSegment = 0x7F;
constexpr u32 kFirstSegment = 4;
}  // namespace track

// One of the twelve entries of grTw_TrackEntries.
namespace track_entry {
constexpr u32 model_joint = 0x00;  // s16 joint indices
constexpr u32 start_joint = 0x02;
constexpr u32 end_joint = 0x04;
constexpr u32 span = 0x08;  // end marker minus start marker, three f32
constexpr u32 kSize = 20;
constexpr u32 kCount = 12;
}  // namespace track_entry

// Map object 32, the cars (the platforms fighters ride on).
namespace cars {
constexpr u32 start_count = 0xC4;  // u32
// The box test reads the counter's first two bytes as a state (2) and a
// marker (0xFF); in big-endian memory those are its two high bytes.
constexpr u32 start_count_top_byte = start_count, start_count_second_byte = start_count + 1;
constexpr u32 request_words = 0xC8;  // three words, which the other map objects read and raise
constexpr u32 request_word_0 = request_words, request_word_1 = request_words + 4, request_word_2 = request_words + 8;
constexpr u32 joints = 0xD4;          // three joints by joint index
constexpr u32 handover_joint = 0xE0;  // the centre-stop runner's joint, handed over
constexpr u32 slots = 0xE4;
constexpr u32 kSlotSize = 84;
constexpr u32 kSlots = 3;
constexpr u32 kMapId = 32;
}  // namespace cars

// A car slot.
namespace car {
constexpr u32 joint_index = 0x00;  // u8
constexpr u32 state = 0x01;        // s8: 0 idle, 1 waiting, 2 forced waiting, 3 running
constexpr u32 direction = 0x02;    // s8: +1 toward +x, -1 toward -x
constexpr u32 timer = 0x04;
constexpr u32 height_offset = 0x08;
constexpr u32 tilt_target = 0x0C;
constexpr u32 rest_y = 0x10;
constexpr u32 target_y = 0x14;
constexpr u32 spare_18 = 0x18;
constexpr u32 load_dir = 0x1C;
constexpr u32 tilt_speed = 0x20;
constexpr u32 load_pos = 0x24;
constexpr u32 load_neg = 0x28;
constexpr u32 contacts = 0x2C;
constexpr u32 contacts_prev = 0x30;
constexpr u32 load_phase = 0x34;
constexpr u32 last_pos = 0x38;  // x, y, z
constexpr u32 speed_x = 0x44;
constexpr u32 rise_speed = 0x48;
constexpr u32 spare_4c = 0x4C;
constexpr u32 item = 0x50;
constexpr u8 kIdle = 0, kWaiting = 1, kForcedWaiting = 2, kRunning = 3;
constexpr i32 kResponding = 1, kRising = 2, kSettled = 3;
}  // namespace car

}  // namespace korv::game::tu::u_vantor_gr_grtremlow
