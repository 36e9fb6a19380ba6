// The engine's queue of disc and ARAM transfers: request records in four
// first-in-first-out queues, one disc read and one ARAM transfer at a time
// from the queues' heads, two 16 KiB relay buffers between the disc and
// ARAM, cancellation, and the completion callbacks of both sides.
#include "game/port.h"
#include "game/shared/call_thunks.h"
#include "game/shared/guest_calls.h"

namespace korv::game::tu::u_tulcore_baselib_devcom {
namespace {

namespace at {
constexpr u32 DVDFastOpen = 0x80337C60;
constexpr u32 DVDReadAsyncPrio = 0x80337CF8;
constexpr u32 DCInvalidateRange = 0x803447DC;
constexpr u32 DCStoreRange = 0x80344840;
constexpr u32 ARQPostRequest = 0x80352114;
constexpr u32 TUL_AudioMalloc = 0x80388330;
constexpr u32 TUL_DevComIsBusy = 0x8038EA50;
constexpr u32 TUL_DevComUnlink = 0x8038EA68;
constexpr u32 TUL_DevComStdCallback = 0x8038EB50;
constexpr u32 TUL_DevComARAMCallback = 0x8038EBCC;
constexpr u32 TUL_DevComARAMWakeUp = 0x8038ECDC;
constexpr u32 TUL_DevComDVDStdCallback = 0x8038F098;
constexpr u32 TUL_DevComDVDARAMEndCallback = 0x8038F110;
constexpr u32 TUL_DevComDVDMemCallback = 0x8038F210;
constexpr u32 TUL_DevComDVDCallback = 0x8038F2F0;
constexpr u32 TUL_DevComDVDWakeUp = 0x8038F4F0;
constexpr u32 TUL_DevComRequest = 0x8038F6D4;
constexpr u32 TUL_DevComCancelEx = 0x8038F954;
constexpr u32 devcom_file = 0x804083B8;
constexpr u32 devcom_buffer_length_expression = 0x804083C4;
constexpr u32 devcom_buffer_callback_expression = 0x804083E4;
constexpr u32 devcom_relay_length_expression = 0x804083F4;
constexpr u32 devcom_source_expression = 0x80408440;
constexpr u32 devcom_unknown_expression = 0x8040844C;
constexpr u32 devcom_destination_expression = 0x80408450;
constexpr u32 devcom_length_expression = 0x80408460;
constexpr u32 devcom_zero_length_expression = 0x80408470;
constexpr u32 devComARQR = 0x804C62A0;
constexpr u32 devComStatus = 0x804C6320;
constexpr u32 TUL_DevCom_804C6330 = 0x804C6330;
constexpr u32 TUL_DevCom_804C6330_bufs = 0x804C6340;
constexpr u32 fileinfo = 0x804CE340;
constexpr u32 TUL_DevCom_804D6050 = 0x804D6050;
constexpr u32 devcom_record_expression = 0x804D6058;
constexpr u32 TUL_DevCom_804D77F0 = 0x804D77F0;
constexpr u32 aramstate = 0x804D77F4;
constexpr u32 TUL_DevCom_804D77F5 = 0x804D77F5;
constexpr u32 TUL_DevCom_804D77F6 = 0x804D77F6;
constexpr u32 TUL_DevCom_804D77F7 = 0x804D77F7;
constexpr u32 dvdDC = 0x804D77F8;
constexpr u32 TUL_DevCom_804D77FC = 0x804D77FC;
constexpr u32 TUL_DevCom_804D7804 = 0x804D7804;
constexpr u32 aramDC = 0x804D7808;
constexpr u32 devComRelayBufFlag = 0x804D780C;
}  // namespace at

// TUL_DevComRequestRecord.
namespace request {
constexpr u32 next = 0;
constexpr u32 id = 4;
constexpr u32 file_entry = 8;
constexpr u32 source = 12;
constexpr u32 destination = 16;
constexpr u32 length = 20;
constexpr u32 kind = 24;       // u16
constexpr u32 cancelled = 26;  // u16
constexpr u32 callback = 28;
constexpr u32 argument = 32;
constexpr u32 kSize = 36;
}  // namespace request

// Transfer kinds.
enum : u32 {
  kZeroToAram = 0x03,
  kMramToAram = 0x0B,
  kAramToMram = 0x19,
  kAramToBuffer = 0x1A,
  kAramToAram = 0x1B,
  kDvdToMram = 0x21,
  kDvdToBuffer = 0x22,
  kDvdToAram = 0x23,
};
constexpr u32 kDestinationBits = 0x07;
constexpr u32 kBufferDestination = 2;
constexpr u32 kSourceBits = 0x38;
constexpr u32 kDiscSource = 0x20;

constexpr u32 kAramQueue = 3;
constexpr u32 kRecordsPerBlock = 16;
constexpr u32 kRelaySize = 0x4000;
constexpr u32 kDirectPiece = 0x80000;
constexpr u32 kArqSlotSize = 64;
constexpr u32 kArqSecondRecord = 32;
constexpr u32 kDiscPriority = 2;
constexpr u32 kAramPriority = 1;
enum : u32 { kToAram = 0, kFromAram = 1 };
constexpr u32 kReadFailed = 0xFFFFFFFF;

u32 head(u32 q) { return at::devComStatus + 4 * q; }
u32 tail(u32 q) { return at::TUL_DevCom_804C6330 + 4 * q; }
u32 relay_buffer(u32 i) { return at::TUL_DevCom_804C6330_bufs + kRelaySize * i; }
u32 arq_slot(u32 i) { return at::devComARQR + kArqSlotSize * i; }
u32 field(Cpu& cpu, u32 rec, u32 offset) { return rt::read32(cpu, rec + offset); }
u32 kind(Cpu& cpu, u32 rec) { return rt::read16(cpu, rec + request::kind); }

// The masking calls stand at many places of each function of the unit, so
// they go in the body form; `site` numbers them within their function.
u32 disable_interrupts(Cpu& cpu, u32 site = rt::kSoleSite) {
  return call_at_site(cpu, os_interrupts::OSDisableInterrupts, site);
}
void restore_interrupts(Cpu& cpu, u32 level, u32 site = rt::kSoleSite) {
  call_at_site(cpu, os_interrupts::OSRestoreInterrupts, site, {level});
}

void set_regs(Cpu& cpu, std::initializer_list<u32> values) {
  u32 n = 3;
  for (const u32 v : values) cpu.regs.gpr[n++] = v;
}

// The client's TUL_DevComCallback with (id, argument, data, cancelled).
void call_client(Cpu& cpu, u32 rec, u32 data, u32 cancelled, u32 site = rt::kSoleSite) {
  const u32 callback = field(cpu, rec, request::callback);
  set_regs(cpu, {field(cpu, rec, request::id), field(cpu, rec, request::argument), data, cancelled});
  call_through_pointer(cpu, callback & ~3u, 0, site);
}

void unlink(Cpu& cpu, u32 rec, u32 site = rt::kSoleSite) { call_at_site(cpu, at::TUL_DevComUnlink, site, {rec}); }

// devcom_free_record: the record goes back on the free list.
void free_record(Cpu& cpu, u32 rec) {
  const u32 level = disable_interrupts(cpu);
  set_word(cpu, rec + request::next, word(cpu, at::TUL_DevCom_804D77F0));
  set_word(cpu, at::TUL_DevCom_804D77F0, rec);
  restore_interrupts(cpu, level);
}

void wake_disc(Cpu& cpu, u32 site = rt::kSoleSite) { call_at_site(cpu, at::TUL_DevComDVDWakeUp, site); }
void wake_aram(Cpu& cpu) { call_from<kBody, at::TUL_DevComARAMWakeUp>(cpu); }

// A free relay buffer (with its ARAM request slot) taken, or kNoBuffer.
constexpr u32 kNoBuffer = 2;
constexpr u32 kNotStarted = ~0u;  // no disc read was started for the head
constexpr u32 kRestored = ~0u;    // the way out restored interrupts itself
u32 take_relay_buffer(Cpu& cpu) {
  for (u32 i = 0; i < 2; ++i) {
    if (rt::read8(cpu, at::devComRelayBufFlag + i) != 0) continue;
    rt::write8(cpu, at::devComRelayBufFlag + i, 1);
    return i;
  }
  return kNoBuffer;
}

// The relay flag of the ARAM request slot that completed; an unknown slot
// asserts at `line` and releases buffer 0.
void release_relay_flag(Cpu& cpu, u32 slot, u32 line, bool aram_side) {
  u32 flag = at::devComRelayBufFlag + 1;
  if (slot != arq_slot(1)) {
    if (slot != arq_slot(0)) call___assert(cpu, at::devcom_file, line, at::devcom_unknown_expression);
    flag = at::devComRelayBufFlag;
  }
  if (aram_side) rt::write8(cpu, at::aramstate, 0);
  rt::write8(cpu, flag, 0);
}

void TUL_DevComIsBusy(Cpu& cpu) { cpu.regs.gpr[3] = word(cpu, head(cpu.regs.gpr[3])); }

void TUL_DevComUnlink(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 rec = cpu.regs.gpr[3];
  const u32 level = disable_interrupts(cpu);
  const u32 q = field(cpu, rec, request::id) & 3;
  if (word(cpu, head(q)) == rec) {
    set_word(cpu, head(q), field(cpu, rec, request::next));
    if (word(cpu, tail(q)) == rec) set_word(cpu, tail(q), 0);
  } else {
    for (u32 p = word(cpu, head(q));; p = field(cpu, p, request::next)) {
      const u32 next = field(cpu, p, request::next);
      if (next == 0) {
        call___assert(cpu, at::devcom_file, 110, at::devcom_unknown_expression);
        break;
      }
      if (next == rec) {
        set_word(cpu, p + request::next, field(cpu, rec, request::next));
        if (word(cpu, tail(q)) == rec) set_word(cpu, tail(q), p);
        break;
      }
    }
  }
  restore_interrupts(cpu, level);
}

// A head cancelled before its side started it: the client hears of it, the
// record leaves its queue (it is not reused), and the side looks again
// through its wake-up `wake_up`; the restore is the side's `restore_site`-th.
bool retire_cancelled(Cpu& cpu, u32 rec, u32 level, u32 wake_up, u32 restore_site) {
  if (rt::read16(cpu, rec + request::cancelled) == 0) return false;
  if (field(cpu, rec, request::callback) != 0) call_client(cpu, rec, 0, 1);
  unlink(cpu, rec);
  restore_interrupts(cpu, level, restore_site);
  call_at_site(cpu, wake_up, rt::kSoleSite);
  return true;
}

void post(Cpu& cpu, u32 slot, u32 type, u32 source, u32 dest, u32 length, u32 callback, u32 site) {
  call_at_site(cpu, at::ARQPostRequest, site, {slot, 0, type, kAramPriority, source, dest, length, callback});
}

void cache_call(Cpu& cpu, u32 target, u32 addr, u32 length, u32 site) {
  call_at_site(cpu, target, site, {addr, length});
}

// The next chunk of a relayed ARAM transfer: its length and completion.
struct Chunk {
  u32 length;
  u32 callback;
};
Chunk next_chunk(Cpu& cpu, u32 rec) {
  const u32 length = field(cpu, rec, request::length);
  if (length <= kRelaySize) return {length, at::TUL_DevComARAMCallback};
  return {kRelaySize, at::TUL_DevComStdCallback};
}

void advance(Cpu& cpu, u32 rec, u32 offset, u32 n) { set_word(cpu, rec + offset, field(cpu, rec, offset) + n); }

// Past a transferred chunk of n bytes: the source (unless it is none), the
// destination and the bytes still to go.
void advance_chunk(Cpu& cpu, u32 rec, u32 n, bool has_source = true) {
  if (has_source) advance(cpu, rec, request::source, n);
  advance(cpu, rec, request::destination, n);
  advance(cpu, rec, request::length, u32(-i32(n)));
}

// Starts the transfer of queue 3's head through relay buffer i's slot.
void start_aram_transfer(Cpu& cpu, u32 rec, u32 i) {
  const u32 slot = arq_slot(i);
  const u32 buf = relay_buffer(i);
  switch (kind(cpu, rec)) {
    case kZeroToAram: {
      const Chunk c = next_chunk(cpu, rec);
      for (u32 k = 0; k < kRelaySize; k += 4) set_word(cpu, buf + k, 0);
      cache_call(cpu, at::DCStoreRange, buf, kRelaySize, 0);
      post(cpu, slot, kToAram, buf, field(cpu, rec, request::destination), c.length, c.callback, 0);
      advance_chunk(cpu, rec, c.length, false);
      break;
    }
    case kMramToAram:
      cache_call(cpu, at::DCStoreRange, field(cpu, rec, request::source), field(cpu, rec, request::length), 1);
      post(cpu, slot, kToAram, field(cpu, rec, request::source), field(cpu, rec, request::destination),
           field(cpu, rec, request::length), at::TUL_DevComARAMCallback, 1);
      break;
    case kAramToMram:
      cache_call(cpu, at::DCInvalidateRange, field(cpu, rec, request::destination), field(cpu, rec, request::length),
                 0);
      post(cpu, slot, kFromAram, field(cpu, rec, request::source), field(cpu, rec, request::destination),
           field(cpu, rec, request::length), at::TUL_DevComARAMCallback, 2);
      break;
    case kAramToBuffer:
      cache_call(cpu, at::DCInvalidateRange, buf, kRelaySize, 1);
      post(cpu, slot, kFromAram, field(cpu, rec, request::source), buf, field(cpu, rec, request::length),
           at::TUL_DevComARAMCallback, 3);
      break;
    case kAramToAram: {
      cache_call(cpu, at::DCInvalidateRange, buf, kRelaySize, 2);
      const Chunk c = next_chunk(cpu, rec);
      // Both legs at one priority: the read into the buffer goes first.
      post(cpu, slot + kArqSecondRecord, kFromAram, field(cpu, rec, request::source), buf, c.length, 0, 4);
      post(cpu, slot, kToAram, buf, field(cpu, rec, request::destination), c.length, c.callback, 5);
      advance_chunk(cpu, rec, c.length);
      break;
    }
    default:
      // No other kind reaches queue 3; the buffer stays taken.
      return;
  }
  rt::write8(cpu, at::aramstate, 1);
}

// r26 to r31 are the guest's registers across the calls.
void TUL_DevComARAMWakeUp(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const u32 entry_lr = r.lr;
  enter_frame(cpu, 32);
  save_gprs(cpu, 26, 8);
  const u32 level = disable_interrupts(cpu);
  r.gpr[31] = level;
  // Each way out restores at its own site; a retired head restored already.
  u32 restore_site = 4;
  if (rt::read8(cpu, at::aramstate) != 0) {
    restore_site = 0;
  } else {
    set_word(cpu, at::aramDC, word(cpu, head(kAramQueue)));
    const u32 rec = word(cpu, at::aramDC);
    if (rec == 0) {
      restore_site = 1;
    } else if (retire_cancelled(cpu, rec, level, at::TUL_DevComARAMWakeUp, 2)) {
      restore_site = kRestored;
    } else if (const u32 i = take_relay_buffer(cpu); i == kNoBuffer) {
      restore_site = 3;
    } else {
      start_aram_transfer(cpu, word(cpu, at::aramDC), i);
    }
  }
  if (restore_site != kRestored) restore_interrupts(cpu, level, restore_site);
  restore_gprs(cpu, 26, 8);
  leave_frame(cpu, 32);
  leave_block_port(cpu, entry_lr);
}

// A chunk's copy ended: its relay buffer is free for either side again.
void chunk_copied(Cpu& cpu, u32 line, bool aram_side) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  release_relay_flag(cpu, cpu.regs.gpr[3], line, aram_side);
  wake_disc(cpu);
  wake_aram(cpu);
}

void TUL_DevComStdCallback(Cpu& cpu) { chunk_copied(cpu, 165, true); }

void TUL_DevComARAMCallback(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 slot = cpu.regs.gpr[3];
  const u32 rec = word(cpu, at::aramDC);
  if (field(cpu, rec, request::callback) != 0) {
    u32 data = 0;
    if (kind(cpu, rec) == kAramToBuffer) data = slot == arq_slot(0) ? relay_buffer(0) : relay_buffer(1);
    call_client(cpu, rec, data, rt::read16(cpu, rec + request::cancelled));
  }
  unlink(cpu, word(cpu, at::aramDC));
  free_record(cpu, word(cpu, at::aramDC));
  release_relay_flag(cpu, slot, 165, true);
  wake_disc(cpu);
  wake_aram(cpu);
}

void TUL_DevComDVDStdCallback(Cpu& cpu) { chunk_copied(cpu, 344, false); }

// The next transfers start before the client hears of this one's end.
void TUL_DevComDVDARAMEndCallback(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 slot = cpu.regs.gpr[3];
  release_relay_flag(cpu, slot, 344, false);
  wake_disc(cpu);
  wake_aram(cpu);
  const u32 staging = at::TUL_DevCom_804D77FC + (slot == arq_slot(0) ? 0 : 4);
  const u32 rec = word(cpu, staging);
  if (field(cpu, rec, request::callback) != 0 && word(cpu, at::TUL_DevCom_804D7804) == 0)
    call_client(cpu, rec, 0, rt::read16(cpu, rec + request::cancelled));
  free_record(cpu, rec);
  set_word(cpu, staging, 0);
}

void note_read_result(Cpu& cpu, u32 result) {
  if (result == kReadFailed) set_word(cpu, at::TUL_DevCom_804D7804, 1);
}

// A direct read into main memory, piece by piece.
void TUL_DevComDVDMemCallback(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  note_read_result(cpu, cpu.regs.gpr[3]);
  const u32 rec = word(cpu, at::dvdDC);
  if (field(cpu, rec, request::length) <= kDirectPiece) {
    if (field(cpu, rec, request::callback) != 0 && word(cpu, at::TUL_DevCom_804D7804) == 0)
      call_client(cpu, rec, 0, rt::read16(cpu, rec + request::cancelled));
    unlink(cpu, word(cpu, at::dvdDC));
    free_record(cpu, word(cpu, at::dvdDC));
  } else {
    advance_chunk(cpu, rec, kDirectPiece);
  }
  rt::write8(cpu, at::TUL_DevCom_804D77F5, 0);
  wake_disc(cpu);
}

// A chunk read into a relay buffer, on its way to ARAM: the final chunk's
// record leaves its queue for a staging slot.
void relayed_chunk_read(Cpu& cpu, u32 rec) {
  rt::write8(cpu, at::TUL_DevCom_804D77F7, rt::read8(cpu, at::TUL_DevCom_804D77F6));
  const u32 i = rt::read8(cpu, at::TUL_DevCom_804D77F7);
  if (field(cpu, rec, request::length) <= kRelaySize) {
    set_word(cpu, at::TUL_DevCom_804D77FC + 4 * i, rec);
    post(cpu, arq_slot(i), kToAram, relay_buffer(i), field(cpu, rec, request::destination),
         field(cpu, rec, request::length), at::TUL_DevComDVDARAMEndCallback, 0);
    unlink(cpu, rec, 0);
  } else {
    post(cpu, arq_slot(i), kToAram, relay_buffer(i), field(cpu, rec, request::destination), kRelaySize,
         at::TUL_DevComDVDStdCallback, 1);
    advance_chunk(cpu, rec, kRelaySize);
  }
  rt::write8(cpu, at::TUL_DevCom_804D77F5, 0);
  wake_disc(cpu, 0);
}

// A read into a relay buffer handed to the client, released when it
// returns.
void buffer_read(Cpu& cpu, u32 rec) {
  if (field(cpu, rec, request::length) > kRelaySize)
    call___assert(cpu, at::devcom_file, 396, at::devcom_buffer_length_expression, 0);
  if (field(cpu, rec, request::callback) == 0)
    call___assert(cpu, at::devcom_file, 397, at::devcom_buffer_callback_expression, 1);
  if (word(cpu, at::TUL_DevCom_804D7804) == 0)
    call_client(cpu, rec, relay_buffer(rt::read8(cpu, at::TUL_DevCom_804D77F6)),
                rt::read16(cpu, rec + request::cancelled));
  unlink(cpu, word(cpu, at::dvdDC), 1);
  free_record(cpu, word(cpu, at::dvdDC));
  rt::write8(cpu, at::TUL_DevCom_804D77F5, 0);
  rt::write8(cpu, at::devComRelayBufFlag + rt::read8(cpu, at::TUL_DevCom_804D77F6), 0);
  wake_disc(cpu, 1);
  wake_aram(cpu);
}

void TUL_DevComDVDCallback(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  note_read_result(cpu, cpu.regs.gpr[3]);
  const u32 rec = word(cpu, at::dvdDC);
  if (kind(cpu, rec) == kDvdToAram)
    relayed_chunk_read(cpu, rec);
  else if (kind(cpu, rec) == kDvdToBuffer)
    buffer_read(cpu, rec);
}

void read_async(Cpu& cpu, u32 dest, u32 length, u32 offset, u32 callback, u32 site) {
  call_at_site(cpu, at::DVDReadAsyncPrio, site, {at::fileinfo, dest, length, offset, callback, kDiscPriority});
}

// Starts a read for the head of queue q, unless it needs a relay buffer and
// none is free (kNotStarted); else the site of the restore that follows.
u32 start_disc_read(Cpu& cpu, u32 rec) {
  set_regs(cpu, {field(cpu, rec, request::file_entry), at::fileinfo});
  call_from<kBody, at::DVDFastOpen>(cpu);
  const u32 length = field(cpu, rec, request::length);
  if (kind(cpu, rec) == kDvdToMram) {
    read_async(cpu, field(cpu, rec, request::destination), length < kDirectPiece ? length : kDirectPiece,
               field(cpu, rec, request::source), at::TUL_DevComDVDMemCallback, 0);
    rt::write8(cpu, at::TUL_DevCom_804D77F5, 1);
    return 2;
  }
  const u32 i = take_relay_buffer(cpu);
  if (i == kNoBuffer) return kNotStarted;
  rt::write8(cpu, at::TUL_DevCom_804D77F6, u8(i));
  read_async(cpu, relay_buffer(i), length < kRelaySize ? length : kRelaySize, field(cpu, rec, request::source),
             at::TUL_DevComDVDCallback, 1);
  rt::write8(cpu, at::TUL_DevCom_804D77F5, 1);
  return 3;
}

// r28 to r31 are the guest's registers across the calls.
void TUL_DevComDVDWakeUp(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const u32 entry_lr = r.lr;
  enter_frame(cpu, 24);
  save_gprs(cpu, 28, 8);
  const u32 level = disable_interrupts(cpu);
  r.gpr[31] = level;
  // Each way out restores at its own site; a retired head restored already.
  u32 restore_site = 4;
  if (rt::read8(cpu, at::TUL_DevCom_804D77F5) != 0) {
    restore_site = 0;
  } else {
    for (u32 q = 0; q < kAramQueue; ++q) {
      set_word(cpu, at::dvdDC, word(cpu, head(q)));
      const u32 rec = word(cpu, at::dvdDC);
      if (rec == 0) continue;
      if (retire_cancelled(cpu, rec, level, at::TUL_DevComDVDWakeUp, 1)) {
        restore_site = kRestored;
        break;
      }
      if (const u32 site = start_disc_read(cpu, rec); site != kNotStarted) {
        restore_site = site;
        break;
      }
    }
  }
  if (restore_site != kRestored) restore_interrupts(cpu, level, restore_site);
  restore_gprs(cpu, 28, 8);
  leave_frame(cpu, 24);
  leave_block_port(cpu, entry_lr);
}

// Sixteen records at a time from the audio heap: the first serves the
// request, the others make the free list in address order.
u32 take_record(Cpu& cpu) {
  const u32 rec = word(cpu, at::TUL_DevCom_804D77F0);
  if (rec != 0) {
    set_word(cpu, at::TUL_DevCom_804D77F0, field(cpu, rec, request::next));
    return rec;
  }
  cpu.regs.gpr[3] = request::kSize * kRecordsPerBlock;
  const u32 block = call_from<kBody, at::TUL_AudioMalloc>(cpu);
  for (u32 i = 1; i < kRecordsPerBlock - 1; ++i)
    set_word(cpu, block + request::kSize * i, block + request::kSize * (i + 1));
  set_word(cpu, block + request::kSize * (kRecordsPerBlock - 1), 0);
  set_word(cpu, at::TUL_DevCom_804D77F0, block + request::kSize);
  return block;
}

void check_request(Cpu& cpu, u32 rec, const rt::Regs& r) {
  const auto check = [&](bool failed, u32 line, u32 expression) {
    if (failed) call___assert(cpu, at::devcom_file, line, expression);
  };
  check(rec == 0, 493, at::devcom_record_expression);
  check((r.gpr[7] & kDestinationBits) == kBufferDestination && r.gpr[6] > kRelaySize, 494,
        at::devcom_relay_length_expression);
  check((r.gpr[4] & 0x1F) != 0, 495, at::devcom_source_expression);
  check((r.gpr[5] & 0x1F) != 0, 496, at::devcom_destination_expression);
  if ((r.gpr[6] & 0x1F) != 0)
    check(true, 497, at::devcom_length_expression);
  else
    check(r.gpr[6] == 0, 498, at::devcom_zero_length_expression);
}

void TUL_DevComRequest(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 96);
  struct Args {
    u32 entry, source, dest, length, kind, queue, callback, argument;
  };
  rt::Regs& r = cpu.regs;
  const Args a{r.gpr[3], r.gpr[4], r.gpr[5], r.gpr[6], r.gpr[7], r.gpr[8], r.gpr[9], r.gpr[10]};
  u32 level = disable_interrupts(cpu, 0);
  const u32 rec = take_record(cpu);
  restore_interrupts(cpu, level, 0);
  set_regs(cpu, {a.entry, a.source, a.dest, a.length, a.kind, a.queue, a.callback, a.argument});
  check_request(cpu, rec, r);
  set_word(cpu, rec + request::file_entry, a.entry);
  set_word(cpu, rec + request::source, a.source);
  set_word(cpu, rec + request::destination, a.dest);
  set_word(cpu, rec + request::length, a.length);
  rt::write16(cpu, rec + request::kind, u16(a.kind));
  rt::write16(cpu, rec + request::cancelled, 0);
  set_word(cpu, rec + request::callback, a.callback);
  set_word(cpu, rec + request::argument, a.argument);
  level = disable_interrupts(cpu, 1);
  const u32 q = (a.kind & kSourceBits) == kDiscSource ? a.queue : kAramQueue;
  const u32 id = word(cpu, at::TUL_DevCom_804D6050) + q;
  set_word(cpu, rec + request::id, id);
  set_word(cpu, at::TUL_DevCom_804D6050, word(cpu, at::TUL_DevCom_804D6050) + 4);
  if (word(cpu, tail(q)) != 0) set_word(cpu, word(cpu, tail(q)) + request::next, rec);
  set_word(cpu, tail(q), rec);
  set_word(cpu, rec + request::next, 0);
  if (word(cpu, head(q)) == 0) {
    set_word(cpu, head(q), rec);
    wake_disc(cpu);
    wake_aram(cpu);
  }
  restore_interrupts(cpu, level, 1);
  r.gpr[3] = id;
}

// A record behind its queue's head is retired at once; the head, or a
// record staged for its last copy, is marked and ended by its side.
void cancel(Cpu& cpu, u32 id, u32 flags, u32 callback, u32 argument) {
  const u32 q = id & 3;
  for (u32 rec = word(cpu, head(q)); rec != 0; rec = field(cpu, rec, request::next)) {
    if (field(cpu, rec, request::id) != id) continue;
    if (flags & 1) set_word(cpu, rec + request::callback, callback);
    if (flags & 2) set_word(cpu, rec + request::argument, argument);
    if (rec == word(cpu, head(q))) {
      rt::write16(cpu, rec + request::cancelled, 1);
    } else {
      if (field(cpu, rec, request::callback) != 0) call_client(cpu, rec, 0, 1);
      unlink(cpu, rec);
    }
    return;
  }
  for (u32 i = 0; i < 2; ++i) {
    const u32 rec = word(cpu, at::TUL_DevCom_804D77FC + 4 * i);
    if (rec == 0 || field(cpu, rec, request::id) != id) continue;
    set_word(cpu, rec + request::callback, callback);
    set_word(cpu, rec + request::argument, argument);
    rt::write16(cpu, rec + request::cancelled, 1);
  }
}

void TUL_DevComCancelEx(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 56);
  rt::Regs& r = cpu.regs;
  const u32 id = r.gpr[3];
  const u32 flags = r.gpr[4];
  const u32 callback = r.gpr[5];
  const u32 argument = r.gpr[6];
  const u32 level = disable_interrupts(cpu);
  cancel(cpu, id, flags, callback, argument);
  restore_interrupts(cpu, level);
  r.gpr[3] = 0;
}

constexpr Port kPorts[] = {
    {at::TUL_DevComIsBusy, TUL_DevComIsBusy, rt::return_kind::r3},
    {at::TUL_DevComUnlink, TUL_DevComUnlink, rt::return_kind::none},
    {at::TUL_DevComStdCallback, TUL_DevComStdCallback, rt::return_kind::none},
    {at::TUL_DevComARAMCallback, TUL_DevComARAMCallback, rt::return_kind::none},
    {at::TUL_DevComARAMWakeUp, TUL_DevComARAMWakeUp, rt::return_kind::none},
    {at::TUL_DevComDVDStdCallback, TUL_DevComDVDStdCallback, rt::return_kind::none},
    {at::TUL_DevComDVDARAMEndCallback, TUL_DevComDVDARAMEndCallback, rt::return_kind::none},
    {at::TUL_DevComDVDMemCallback, TUL_DevComDVDMemCallback, rt::return_kind::none},
    {at::TUL_DevComDVDCallback, TUL_DevComDVDCallback, rt::return_kind::none},
    {at::TUL_DevComDVDWakeUp, TUL_DevComDVDWakeUp, rt::return_kind::none},
    {at::TUL_DevComRequest, TUL_DevComRequest, rt::return_kind::r3},
    {at::TUL_DevComCancelEx, TUL_DevComCancelEx, rt::return_kind::r3},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_tulcore_baselib_devcom
