#pragma once
// AXVPB (504 bytes), the voice mixer's voice record with its stack links,
// owner, update staging and CPU-side copy of the voice's DSP parameter
// block; AXPB (192 bytes), that parameter block; and the record's `sync`
// bits, which name the parameter-block fields a frame copies to the DSP.
#include "base/ints.h"

namespace korv::game::ax_voice {

constexpr u32 next = 0;           // towards the tail of its priority stack
constexpr u32 prev = 4;           // towards the head
constexpr u32 callback_next = 8;  // next voice down the callback stack
constexpr u32 priority = 12;      // 0 free, 1-31 in use
constexpr u32 callback = 16;      // told when the voice is taken away
constexpr u32 user_context = 20;
constexpr u32 index = 24;  // 0-63
constexpr u32 sync = 28;
constexpr u32 depop = 32;
constexpr u32 reserved = 36;
constexpr u32 update_count = 40;  // words of update_data for this frame
constexpr u32 update_write = 48;  // next free word of update_data
constexpr u32 update_data = 52;   // 64 words
constexpr u32 itd_buffer = 308;
constexpr u32 pb = 312;  // the parameter block's copy (ax_pb offsets)
constexpr u32 kSize = 504;

}  // namespace korv::game::ax_voice

namespace korv::game::ax_pb {

constexpr u32 next_hi = 0;
constexpr u32 next_lo = 2;
constexpr u32 this_hi = 4;
constexpr u32 this_lo = 6;
constexpr u32 select0 = 8;
constexpr u32 mixer_control = 12;
constexpr u32 state = 14;  // 0 stopped, 1 running
constexpr u32 type = 16;
constexpr u32 mix = 18;  // nine pairs {volume, ramp}
constexpr u32 itd_on = 54;
constexpr u32 itd_buffer_hi = 56;
constexpr u32 itd_buffer_lo = 58;
constexpr u32 itd_current = 60;    // two words
constexpr u32 itd_target = 64;     // two words
constexpr u32 update_counts = 68;  // five words
constexpr u32 update_area_hi = 78;
constexpr u32 update_area_lo = 80;
constexpr u32 depop_values = 82;  // nine s16
constexpr u32 ve_volume = 100;
constexpr u32 ve_delta = 102;
constexpr u32 misc_words = 104;  // three words
constexpr u32 loop_flag = 110;
constexpr u32 format = 112;
constexpr u32 loop_address = 114;
constexpr u32 end_address = 118;
constexpr u32 current_address = 122;
constexpr u32 adpcm = 126;  // 40 bytes
constexpr u32 adpcm_gain = 158;
constexpr u32 adpcm_histories = 162;
constexpr u32 src = 166;         // 14 bytes: ratio integer, ratio fraction, ...
constexpr u32 adpcm_loop = 180;  // 6 bytes
constexpr u32 kSize = 192;

constexpr u32 kRunning = 1;

}  // namespace korv::game::ax_pb

namespace korv::game::ax_sync {

constexpr u32 select = 0x1;
constexpr u32 mixer_control = 0x2;
constexpr u32 state = 0x4;
constexpr u32 type = 0x8;
constexpr u32 mix = 0x10;
constexpr u32 itd = 0x20;
constexpr u32 itd_target = 0x40;
constexpr u32 update = 0x80;
constexpr u32 depop = 0x100;
constexpr u32 ve = 0x200;
constexpr u32 ve_delta = 0x400;
constexpr u32 misc = 0x800;
constexpr u32 addr = 0x1000;
constexpr u32 loop_flag = 0x2000;
constexpr u32 loop_address = 0x4000;
constexpr u32 end_address = 0x8000;
constexpr u32 current_address = 0x10000;
constexpr u32 adpcm = 0x20000;
constexpr u32 src = 0x40000;
constexpr u32 src_ratio = 0x80000;
constexpr u32 adpcm_loop = 0x100000;
constexpr u32 whole_block = 0x80000000;

}  // namespace korv::game::ax_sync
