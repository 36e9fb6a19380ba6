/*
 * Takes one reading of the four controllers per call into a stack buffer, then copies it into the
 * shared ring that the master renewal takes from. The indices, count and overflow rule live in
 * TUL_PadLibData, so both renewals must keep them consistent. After queueing, ports without a
 * controller are reset and the reset switch is polled.
 */
#include "game/tu/tulcore__baselib__controller/pad_queue.h"

#include "game/shared/guest_calls.h"
#include "rt/bytes.h"

namespace korv::game::tu::u_tulcore_baselib_controller {
namespace {

namespace at {
constexpr u32 OSGetResetSwitchState = 0x80348A70;
constexpr u32 PADReset = 0x8034D5E8;
constexpr u32 PADRead = 0x8034DA00;
constexpr u32 TUL_PadRenewRawStatus = 0x803769FC;
constexpr u32 TUL_PadRumbleInterpret = 0x803786F0;
constexpr u32 pad_bit = 0x803B9570;
}  // namespace at

constexpr u32 kRawFrame = 104;
constexpr u32 kRawLocal = 44;  // the frame's 48-byte reading

// The new reading goes to the queue; a full queue drops by its overflow
// rule.
void queue_reading(Cpu& cpu, u32 reading, QueueIndexSite entry_index) {
  // Resolved before the indices move; in a full ring this is normally the oldest entry, about to
  // be overwritten.
  const u32 dest = entry_at(cpu, entry_index(cpu));
  bool store = true;
  if (lib_byte(cpu, lib::queue_count) != lib_byte(cpu, lib::queue_size)) {
    set_lib_byte(cpu, lib::queue_count, lib_byte(cpu, lib::queue_count) + 1u);
  } else {
    switch (lib_byte(cpu, lib::queue_overflow)) {
      case kDropOldestKeepButtons: {
        // With size 3 and read = write = 1, read becomes 2 and entry 1's buttons join entry 2
        // before entry 1 is overwritten, so no press is lost. With size 1 there is no next entry,
        // so they join the new reading instead.
        set_lib_byte(cpu, lib::queue_read, next_index(cpu, lib_byte(cpu, lib::queue_read)));
        const u32 oldest = entry_at(cpu, lib_byte(cpu, lib::queue_read));
        if (lib_byte(cpu, lib::queue_size) == 1)
          or_buttons(cpu, oldest, reading);
        else
          or_buttons(cpu, dest, oldest);
        break;
      }
      case kDropOldest: set_lib_byte(cpu, lib::queue_read, next_index(cpu, lib_byte(cpu, lib::queue_read))); break;
      case kDropNewest: store = false; break;
      default: break;
    }
  }
  if (!store) return;
  rt::guest_memmove(cpu, dest, reading, kEntrySize);
  // Advances from the stored write index, whichever entry the site named.
  set_lib_byte(cpu, lib::queue_write, next_index(cpu, lib_byte(cpu, lib::queue_write)));
}

bool any_good(Cpu& cpu, u32 reading) {
  for (u32 i = 0; i < kPadPorts; ++i)
    if (rt::read8(cpu, reading + raw_pad::kSize * i + raw_pad::error) == 0) return true;
  return false;
}

}  // namespace

void renew_raw_status(Cpu& cpu, QueueIndexSite entry_index) {
  rt::Frame frame = rt::frame_enter(cpu, kRawFrame);
  rt::Regs& r = cpu.regs;
  // Saved first, because the calls below reuse r3.
  const u32 skip = r.gpr[3];
  const u32 reading = r.gpr[1] + kRawLocal;
  call_guest_at_bl_or_last<at::TUL_PadRenewRawStatus, at::TUL_PadRumbleInterpret>(cpu);
  r.gpr[3] = reading;
  call_guest_at_bl_or_last<at::TUL_PadRenewRawStatus, at::PADRead>(cpu);
  // Returning here also bypasses the controller resets and the reset switch poll.
  if (skip != 0 && !any_good(cpu, reading)) return;
  queue_reading(cpu, reading, entry_index);
  u32 missing = 0;
  for (u32 i = 0; i < kPadPorts; ++i)
    if (i8(rt::read8(cpu, reading + raw_pad::kSize * i + raw_pad::error)) == kNoController)
      missing |= rt::read32(cpu, at::pad_bit + 4 * i);
  if (missing != 0) {
    r.gpr[3] = missing;
    call_guest_at_bl_or_last<at::TUL_PadRenewRawStatus, at::PADReset>(cpu);
  }
  call_guest_at_bl_or_last<at::TUL_PadRenewRawStatus, at::OSGetResetSwitchState>(cpu);
  if (r.gpr[3] != 0) {
    set_lib_byte(cpu, lib::reset_held, 1);
  } else if (lib_byte(cpu, lib::reset_held) != 0) {
    // The request is raised on release, not on press.
    set_lib_byte(cpu, lib::reset_request, 1);
    set_lib_byte(cpu, lib::reset_held, 0);
  }
}

}  // namespace korv::game::tu::u_tulcore_baselib_controller
