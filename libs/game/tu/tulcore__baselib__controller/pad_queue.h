#pragma once
// The engine's raw pad queue (a ring of 48-byte readings, four PadRawStatus
// each, described by TUL_PadLibData), the raw renewal that fills it and the
// master renewal that takes from it, as the unit's ports and the playback
// variants of the two renewals share them.
#include "game/port.h"

namespace korv::game::tu::u_tulcore_baselib_controller {

constexpr u32 kPadLibData = 0x804C1F78;

// TUL_PadLibData.
namespace lib {
constexpr u32 queue_size = 0x00;
constexpr u32 queue_read = 0x01;
constexpr u32 queue_write = 0x02;
constexpr u32 queue_count = 0x03;
constexpr u32 queue_overflow = 0x04;
constexpr u32 queue = 0x08;
constexpr u32 repeat_delay = 0x0C;
constexpr u32 repeat_interval = 0x10;
constexpr u32 dir_off = 0x14;
constexpr u32 dir_radius = 0x15;  // s8
constexpr u32 dir_margin = 0x18;  // f32
constexpr u32 stick_clamp_off = 0x1C;
constexpr u32 stick_clamp_shift = 0x1D;
constexpr u32 stick_clamp_max = 0x1E;  // s8
constexpr u32 stick_clamp_min = 0x1F;  // s8
constexpr u32 trigger_clamp_shift = 0x20;
constexpr u32 trigger_clamp_max = 0x21;
constexpr u32 trigger_clamp_min = 0x22;
constexpr u32 ab_clamp_shift = 0x23;
constexpr u32 ab_clamp_max = 0x24;
constexpr u32 ab_clamp_min = 0x25;
constexpr u32 stick_scale = 0x26;  // s8
constexpr u32 trigger_scale = 0x27;
constexpr u32 ab_scale = 0x28;
constexpr u32 dpad_mode = 0x29;
constexpr u32 reset_held = 0x2A;
constexpr u32 reset_request = 0x2B;
constexpr u32 kSize = 52;
}  // namespace lib

// One port's raw record of a queue entry, as PADRead writes it.
namespace raw_pad {
constexpr u32 buttons = 0;  // u16
constexpr u32 analog = 2;   // the eight bytes stick x .. analog B
constexpr u32 error = 10;   // s8
constexpr u32 kSize = 12;
}  // namespace raw_pad

constexpr u32 kPadPorts = 4;
constexpr u32 kEntrySize = kPadPorts * raw_pad::kSize;
constexpr i8 kNoController = -1;
// Overflow rules of a full queue.
enum : u8 { kDropOldestKeepButtons = 0, kDropOldest = 1, kDropNewest = 2 };

inline u8 lib_byte(Cpu& cpu, u32 field) { return rt::read8(cpu, kPadLibData + field); }
inline u32 lib_word(Cpu& cpu, u32 field) { return rt::read32(cpu, kPadLibData + field); }
inline void set_lib_byte(Cpu& cpu, u32 field, u32 value) { rt::write8(cpu, kPadLibData + field, u8(value)); }

// (i + 1) mod queue_size on the divide's rules: a size of 0 gives i + 1.
inline u32 next_index(Cpu& cpu, u32 i) {
  const u32 size = lib_byte(cpu, lib::queue_size);
  return ((i + 1) - ppc::divwu(i + 1, size) * size) & 0xFF;
}

inline u32 entry_at(Cpu& cpu, u32 index) { return lib_word(cpu, lib::queue) + kEntrySize * index; }

// The buttons of every port of entry `from` joined into entry `to`.
inline void or_buttons(Cpu& cpu, u32 from, u32 to) {
  for (u32 k = 0; k < kEntrySize; k += raw_pad::kSize)
    rt::write16(cpu, to + k, u16(rt::read16(cpu, from + k) | rt::read16(cpu, to + k)));
}

// The TUL_PadLibData index whose entry a new reading is stored to: the
// write index as the game has it.
using QueueIndexSite = u32 (*)(rt::Cpu& cpu);

// TUL_PadRenewRawStatus, the new reading stored at the entry the site names.
void renew_raw_status(rt::Cpu& cpu, QueueIndexSite entry_index);

// The queue count the master renewal tests, 0 to skip the renewal; a site
// may renew from an empty queue by raising it first.
using QueueCountSite = u32 (*)(rt::Cpu& cpu);

// TUL_PadRenewMasterStatus: the entry at the read index into the master
// status when the site's count is not 0.
void renew_master_status(rt::Cpu& cpu, QueueCountSite queue_count);

}  // namespace korv::game::tu::u_tulcore_baselib_controller
