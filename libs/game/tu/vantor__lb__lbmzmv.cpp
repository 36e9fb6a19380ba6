// The full-screen movie player: opens a ZMV movie into one block (a ring of
// 32 frame buffers, the three picture planes and the decoder's work area),
// keeps the ring filled by chained disc reads, paces the shown frame with a
// 60 Hz alarm along the caller's timing table, and decodes and draws the
// latched frame from the movie sprite's render callback.
#include <iterator>

#include "game/port.h"
#include "game/shared/bl_or_last_at.h"
#include "game/shared/call_thunks.h"
#include "game/shared/fpr_value.h"
#include "game/shared/guest_calls.h"
#include "game/shared/guest_int64.h"
#include "game/shared/yuv_plane_textures.h"

namespace korv::game::tu::u_vantor_lb_lbmzmv {
namespace {

namespace at {
constexpr u32 fn_8001E910 = 0x8001E910;
constexpr u32 fn_8001EB14 = 0x8001EB14;
constexpr u32 fn_8001EBF0 = 0x8001EBF0;
constexpr u32 fn_8001ECF4 = 0x8001ECF4;
constexpr u32 fn_8001EF5C = 0x8001EF5C;
constexpr u32 fn_8001F06C = 0x8001F06C;
constexpr u32 fn_8001F13C = 0x8001F13C;
constexpr u32 fn_8001F294 = 0x8001F294;
constexpr u32 fn_8001F2A4 = 0x8001F2A4;
constexpr u32 lbMzmv_8001F410 = 0x8001F410;
constexpr u32 lbMzmv_8001F578 = 0x8001F578;
constexpr u32 lbMzmv_8001F5C4 = 0x8001F5C4;
constexpr u32 lbMzmv_8001F5D4 = 0x8001F5D4;
constexpr u32 lbMzmv_8001F5E4 = 0x8001F5E4;
constexpr u32 lbMzmv_8001F5F4 = 0x8001F5F4;
constexpr u32 lbMzmv_8001F604 = 0x8001F604;
constexpr u32 lbMzmv_8001F614 = 0x8001F614;
constexpr u32 lbMzmv_8001F624 = 0x8001F624;
constexpr u32 lbMzmv_8001F67C = 0x8001F67C;
constexpr u32 lbMzmv_8001F800 = 0x8001F800;
constexpr u32 lbMzmv_8001F87C = 0x8001F87C;
// Callees.
constexpr u32 lbFile_800161C4 = 0x800161C4;
constexpr u32 __cvt_dbl_usll = 0x80322E54;
constexpr u32 ZMVDec_8032FD40 = 0x8032FD40;
constexpr u32 ZMVVideoDecode = 0x8032FDB8;
constexpr u32 ZMVInit = 0x80335C58;
constexpr u32 DVDConvertPathToEntrynum = 0x8033796C;
constexpr u32 OSCreateAlarm = 0x8034376C;
constexpr u32 OSSetPeriodicAlarm = 0x80343A30;
constexpr u32 OSCancelAlarm = 0x80343AAC;
constexpr u32 DCInvalidateRange = 0x803447DC;
constexpr u32 DCStoreRange = 0x80344840;
constexpr u32 OSReport = 0x803456A8;
constexpr u32 OSDisableInterrupts = 0x80347364;
constexpr u32 OSRestoreInterrupts = 0x8034738C;
constexpr u32 OSGetTick = 0x8034C408;
constexpr u32 TUL_VIWaitXFBFlush = 0x8037639C;
constexpr u32 TUL_Free = 0x8037F1B0;
constexpr u32 TUL_MemAlloc = 0x8037F1E4;
constexpr u32 TUL_DevComRequest = 0x8038F6D4;
constexpr u32 TUL_SObjLib_803A49E0 = 0x803A49E0;
// Data.
constexpr u32 unit_file_name = 0x803BADB0;
constexpr u32 read_failed_text = 0x803BADBC;
constexpr u32 zero_size_format = 0x803BADC8;
constexpr u32 zero_size_text = 0x803BADEC;
constexpr u32 header_word_24_format = 0x803BAE14;
constexpr u32 header_version_format = 0x803BAE3C;
constexpr u32 dump_title_format = 0x803BAE68;  // the preload's diagnostic dump
constexpr u32 already_open_text = 0x803BAFB8;
constexpr u32 block_too_small_text = 0x803BAFCC;
constexpr u32 lbl_803BAFE8 = 0x803BAFE8;  // the movie sprite's image descriptor
constexpr u32 MoviePlayer = 0x804333E0;
constexpr u32 preload_zero_size_text = 0x804D3830;
constexpr u32 lbl_804D3834 = 0x804D3834;  // the movie sprite's descriptor
}  // namespace at

// MoviePlayer; the file's 64-byte header is its first 64 bytes.
namespace mp {
// The header_* offsets fall inside the 64 bytes that fn_8001EB14 reads straight from the disc into
// the player, so they follow the file's layout and can't be moved.
constexpr u32 header_version = 0x008;
constexpr u32 header_largest_frame = 0x00C;
constexpr u32 header_width = 0x010;
constexpr u32 header_height = 0x014;
constexpr u32 header_frames = 0x01C;
constexpr u32 header_first_offset = 0x020;
constexpr u32 header_word_24 = 0x024;
constexpr u32 header_first_size = 0x028;
constexpr u32 frame_count = 0x040;
constexpr u32 width = 0x044;
constexpr u32 height = 0x048;
// Start of the block: a table of buffer_count addresses, one for each ring buffer, which
// ring_buffer indexes.
constexpr u32 buffers = 0x04C;
constexpr u32 plane_y = 0x050;
constexpr u32 plane_u = 0x054;
constexpr u32 plane_v = 0x058;
constexpr u32 unused_064 = 0x064;
constexpr u32 loop = 0x068;
constexpr u32 preload = 0x06C;
// Cleared by lbMzmv_8001F800 so that neither fn_8001E910 nor fn_8001F13C issues another read.
constexpr u32 reading = 0x070;
constexpr u32 next_read_frame = 0x074;
constexpr u32 shown_frame = 0x078;
// The shown_* fields move with the pacing alarm; the latched_* fields are the copies
// lbMzmv_8001F578 takes for one game frame. Pacing works on the former, decoding on the latter.
constexpr u32 latched_frame = 0x07C;
constexpr u32 fields = 0x080;
constexpr u32 latched_fields = 0x084;
constexpr u32 shown_buffer = 0x088;
constexpr u32 fill_buffer = 0x08C;
constexpr u32 latched_buffer = 0x090;
constexpr u32 decoded_buffer = 0x094;
constexpr u32 work = 0x098;
constexpr u32 decoder_info = 0x09C;  // u32 0, u16 width, u16 height, u8 4
constexpr u32 picture = 0x0A8;       // u16 width, u16 height, u8 0
constexpr u32 buffer_size = 0x100;
constexpr u32 buffer_count = 0x104;
// Frames loaded beyond the one shown: a finished read adds one, a step of the shown frame takes
// one away.
constexpr u32 read_ahead = 0x108;
constexpr u32 low_water = 0x10C;
constexpr u32 read_in_flight = 0x110;
constexpr u32 preload_2 = 0x11C;
constexpr u32 file_offset = 0x120;
// Byte size of the frame to read next. The header gives it for the first frame; after that it is
// the leading word of the frame read before.
constexpr u32 next_size = 0x124;
constexpr u32 entry = 0x128;
constexpr u32 timing = 0x12C;
constexpr u32 read_ticks = 0x130;  // s64
constexpr u32 read_start = 0x138;  // u64
// The block's address if lbMzmv_8001F410 allocated it, or 0 if the caller supplied it, which tells
// lbMzmv_8001F800 whether to free it.
constexpr u32 own_block = 0x140;
constexpr u32 ended = 0x144;
constexpr u32 display = 0x148;
constexpr u32 open = 0x14C;
constexpr u32 alarm = 0x150;
constexpr u32 texture_y = 0x178;
constexpr u32 texture_u = 0x198;
constexpr u32 texture_v = 0x1B8;
}  // namespace mp

constexpr u32 P = at::MoviePlayer;
constexpr u32 kRingBuffers = 32;
constexpr u32 kHeaderBytes = 0x40;
constexpr u32 kDiscRead = 0x21;
constexpr u32 kQueue = 1;
constexpr u32 kPlayerDecoderKind = 4;
constexpr u32 kBusClock = 0x800000F8;
constexpr u32 kStatusSlot = 12;

u32 get(Cpu& cpu, u32 offset) { return rt::read32(cpu, P + offset); }
void set(Cpu& cpu, u32 offset, u32 value) { rt::write32(cpu, P + offset, value); }
// Next multiple of 32, with exact multiples kept: 33 gives 64, 64 stays 64 and 0 stays 0.
u32 round32(u32 n) { return (n + 31) & ~31u; }
u32 ring_buffer(Cpu& cpu, u32 k) { return word(cpu, get(cpu, mp::buffers) + 4 * k); }
// Calls from F's K-th site of the callee (kBody: its only one).
template <u32 F = kBody, u32 K = 0>
u32 disable(Cpu& cpu) {
  // The level returned must go back to restore, so that a caller which already had interrupts
  // disabled keeps them disabled.
  return call_args<F, at::OSDisableInterrupts, K>(cpu);
}
template <u32 F = kBody, u32 K = 0>
void restore(Cpu& cpu, u32 level) {
  call_args<F, at::OSRestoreInterrupts, K>(cpu, level);
}

template <u32 F = kBody, u32 K = 0, class... Args>
void report(Cpu& cpu, u32 format, Args... args) {
  // A variadic callee under the PowerPC convention tests a condition bit to learn whether float
  // registers hold arguments. These reports pass integers alone, so the bit is cleared before the
  // call.
  clear_float_args_flag(cpu);
  call_args<F, at::OSReport, K>(cpu, format, args...);
}

// OSReport from fn_8001ECF4's k-th site: the preload's dump.
template <class... Args>
void dump_line(Cpu& cpu, u32 k, u32 format, Args... args) {
  clear_float_args_flag(cpu);
  set_args(cpu, {format, u32(args)...});
  call_guest_at_bl_or_last_at<at::fn_8001ECF4, at::OSReport, 16>(cpu, k);
}

// The next frame's read into the buffer to fill; interrupts are disabled.
// Its assert is the caller's `assert_site`-th.
void issue_ring_read(Cpu& cpu, u32 assert_site = rt::kSoleSite) {
  // Callers must have checked that the buffer to fill isn't the latched one, that no read is
  // running and that next_read_frame hasn't reached frame_count. A size of 0 would mean the chain
  // of sizes is broken, hence the assert.
  if (get(cpu, mp::next_size) == 0) {
    report(cpu, at::zero_size_format, get(cpu, mp::entry), get(cpu, mp::file_offset));
    call___assert(cpu, at::unit_file_name, 289, at::zero_size_text, assert_site);
  }
  // The length is rounded up to 32 bytes, yet file_offset later advances by the unrounded size.
  // The offset is left alone here; the callback fn_8001E910 moves it once the data has arrived.
  call_args<kBody, at::TUL_DevComRequest>(cpu, get(cpu, mp::entry), get(cpu, mp::file_offset),
                                          ring_buffer(cpu, get(cpu, mp::fill_buffer)), round32(get(cpu, mp::next_size)),
                                          kDiscRead, kQueue, at::fn_8001E910, 0);
  set(cpu, mp::next_read_frame, get(cpu, mp::next_read_frame) + 1);
  // With looping, the index returns to 0 as soon as the last frame is requested. Without it, the
  // index stays at frame_count, and that value is what stops the chain.
  if (get(cpu, mp::next_read_frame) == get(cpu, mp::frame_count) && get(cpu, mp::loop) != 0)
    set(cpu, mp::next_read_frame, 0);
  // fill_buffer moves on when the read is issued, not when it ends, so the completion has to look
  // one step back for the buffer just filled.
  const u32 next = get(cpu, mp::fill_buffer) + 1;
  set(cpu, mp::fill_buffer, next < get(cpu, mp::buffer_count) ? next : 0);
  set(cpu, mp::read_in_flight, 1);
}

// Stores the tick count as a 64-bit value with a zero upper half; the completion subtracts the
// lower half alone.
template <u32 F = kBody, u32 K = 0>
void mark_read_start(Cpu& cpu) {
  set(cpu, mp::read_start + 4, call_args<F, at::OSGetTick, K>(cpu));
  set(cpu, mp::read_start, 0);
}

// The ring read's completion: r6 = the transfer's status.
void fn_8001E910(Cpu& cpu) {
  // Books the finished read, then issues the next one itself, so reads chain without help until
  // the ring is full, the movie ends or reading is cleared. When it stops, read_in_flight goes to
  // 0 and fn_8001F13C can start the chain again.
  const rt::Frame frame = rt::frame_enter(cpu, 40);
  if (cpu.regs.gpr[6] != 0) call___assert(cpu, at::unit_file_name, 328, at::read_failed_text, 0);
  const u32 now = call_args<at::fn_8001E910, at::OSGetTick, 0>(cpu);
  // The 32-bit difference survives one wrap of the counter: a start of 0xFFFFFFF0 and an end of
  // 0x10 give 0x20 ticks. The upper word is then filled by sign extension.
  const u32 duration = now - get(cpu, mp::read_start + 4);
  set(cpu, mp::read_ticks + 4, duration);
  set(cpu, mp::read_ticks, i32(duration) < 0 ? 0xFFFFFFFF : 0);
  set(cpu, mp::read_ahead, get(cpu, mp::read_ahead) + 1);
  // next_size still holds the size of the read that just ended, so the offset must be advanced
  // before next_size is replaced below. An index of 0 means the last frame of a looping movie was
  // read, and the offset goes back to the first frame.
  if (get(cpu, mp::next_read_frame) != 0) set(cpu, mp::file_offset, get(cpu, mp::file_offset) + get(cpu, mp::next_size));
  else set(cpu, mp::file_offset, get(cpu, mp::header_first_offset));
  // Undoes the step made at issue: a fill index of 5 means buffer 4 was filled, and an index of 0
  // means the last one, 31. The leading word of that buffer is the size of the frame after it.
  const u32 fill = get(cpu, mp::fill_buffer);
  const u32 filled = fill == 0 ? get(cpu, mp::buffer_count) - 1 : fill - 1;
  set(cpu, mp::next_size, word(cpu, ring_buffer(cpu, filled)));
  // Equality means the ring is full up to the buffer being displayed; reading into it would
  // overwrite a picture that may still be decoded. The chain pauses here until a later latch frees
  // that buffer.
  if (get(cpu, mp::latched_buffer) != get(cpu, mp::fill_buffer) && get(cpu, mp::reading) != 0) {
    const u32 level = disable(cpu);
    mark_read_start<at::fn_8001E910, 1>(cpu);
    // Without looping, next_read_frame rests at frame_count after the last frame, so the chain
    // ends rather than reading past it.
    if (get(cpu, mp::next_read_frame) == get(cpu, mp::frame_count)) set(cpu, mp::read_in_flight, 0);
    else issue_ring_read(cpu, 1);
    restore(cpu, level);
  } else {
    set(cpu, mp::read_in_flight, 0);
  }
}

// r3 player, r4 path: the file's header into the player.
void fn_8001EB14(Cpu& cpu) {
  // Addresses the player through the fixed P, not through r3, and returns 1 in r3 on each path.
  // The counts and sizes it copies out of the header are what fn_8001EBF0 and fn_8001ECF4 compute
  // with, so it has to run first.
  const rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 path = cpu.regs.gpr[4];
  call_args<kBody, at::ZMVInit>(cpu);
  set(cpu, mp::entry, call_args<kBody, at::DVDConvertPathToEntrynum>(cpu, path));
  // The header is used on the very next lines, so this read must be complete when the call
  // returns, unlike the ring reads that finish in a callback.
  call_args<kBody, at::lbFile_800161C4>(cpu, get(cpu, mp::entry), 0, P, kHeaderBytes, kDiscRead, kQueue);
  set(cpu, mp::frame_count, get(cpu, mp::header_frames));
  set(cpu, mp::width, get(cpu, mp::header_width));
  set(cpu, mp::height, get(cpu, mp::header_height));
  set(cpu, mp::buffer_size, get(cpu, mp::header_largest_frame));
  // An unexpected header is reported but not refused; opening carries on in both cases.
  if (get(cpu, mp::header_word_24) != 0) report<at::fn_8001EB14, 0>(cpu, at::header_word_24_format);
  if (get(cpu, mp::header_version) > 2) report<at::fn_8001EB14, 1>(cpu, at::header_version_format);
  set(cpu, mp::preload_2, 1);
  set(cpu, mp::preload, 1);
  set(cpu, mp::read_in_flight, 0);
  set(cpu, mp::reading, 1);
  set(cpu, mp::read_ticks + 4, 0);
  set(cpu, mp::read_ticks, 0);
  cpu.regs.gpr[3] = 1;
}

// r3 player: the decoder records and the size of the block the movie needs.
void fn_8001EBF0(Cpu& cpu) {
  // Works out the size without touching the block, so the caller can allocate it or check its own.
  // It also resets the playback state, including loop, so lbMzmv_8001F410 has to store the
  // caller's loop flag after this call.
  const rt::Frame frame = rt::frame_enter(cpu, 48);
  set(cpu, mp::buffer_count, kRingBuffers);
  rt::write16(cpu, P + mp::decoder_info + 4, u16(get(cpu, mp::width)));
  rt::write16(cpu, P + mp::decoder_info + 6, u16(get(cpu, mp::height)));
  rt::write8(cpu, P + mp::decoder_info + 8, kPlayerDecoderKind);
  set(cpu, mp::decoder_info, 0);
  // The decoder info must be filled in first, because this call is handed it and returns the
  // decoder's share of the block.
  const u32 work =
      call_args<kBody, at::ZMVDec_8032FD40>(cpu, P + mp::decoder_info, u32(u16(get(cpu, mp::height))));
  // decoded_buffer becomes -1 while latched_buffer becomes 0. The mismatch makes the first render
  // decode buffer 0; two equal values would leave the planes unfilled.
  for (const u32 offset : {mp::latched_frame, mp::shown_frame, mp::latched_fields, mp::fields, mp::latched_buffer,
                           mp::shown_buffer})
    set(cpu, offset, 0);
  set(cpu, mp::decoded_buffer, 0xFFFFFFFF);
  set(cpu, mp::loop, 0);
  rt::write16(cpu, P + mp::picture, u16(get(cpu, mp::width)));
  rt::write16(cpu, P + mp::picture + 2, u16(get(cpu, mp::height)));
  rt::write8(cpu, P + mp::picture + 4, 0);
  const u32 n = get(cpu, mp::buffer_count);
  const u32 pixels = get(cpu, mp::width) * get(cpu, mp::height);
  // For 640x480 the planes take 307200 + 2 * 76800 = 460800 bytes, since both colour planes have a
  // quarter of the pixels. The address table of 32 entries adds 128 bytes, and the frame buffers
  // are counted at their rounded size.
  cpu.regs.gpr[3] = work + round32(4 * n) + round32(4 * get(cpu, mp::frame_count)) +
                    round32(get(cpu, mp::buffer_size)) * n + pixels + (pixels >> 2) * 2;
}

// The preload's dump before it stops on a frame size of 0.
void dump_preload(Cpu& cpu, u32 buffer, u32 size, u32 i, u32 previous) {
  // The numbers 0 to 14 name the successive report calls of fn_8001ECF4, so the order of these
  // lines has to stay in step with them.
  dump_line(cpu, 0, at::dump_title_format);
  dump_line(cpu, 1, 0x803BAE80, buffer);
  dump_line(cpu, 2, 0x803BAE8C, size, 0);
  dump_line(cpu, 3, 0x803BAE98, i);
  dump_line(cpu, 4, 0x803BAEA4, previous);
  dump_line(cpu, 5, 0x803BAEB0, P);
  // One format each for the header words +0x08 .. +0x28.
  constexpr u32 kHeaderFormats[] = {0x803BAEC8, 0x803BAEE0, 0x803BAEF8, 0x803BAF10, 0x803BAF28,
                                    0x803BAF44, 0x803BAF60, 0x803BAF7C, 0x803BAF98};
  for (u32 k = 0; k < std::size(kHeaderFormats); ++k)
    dump_line(cpu, 6 + k, kHeaderFormats[k], get(cpu, mp::header_version + 4 * k));
}

// r3 player, r4 block: the ring, the preload of its 32 frames, the planes and
// the work area.
void fn_8001ECF4(Cpu& cpu) {
  // Lays the block out in the order address table, frame buffers, Y, U and V planes, work area.
  // The same quantities enter the sum in fn_8001EBF0, so a change to one layout step needs the
  // matching change there.
  const rt::Frame frame = rt::frame_enter(cpu, 64);
  const u32 block = cpu.regs.gpr[4];
  const u32 pixels = get(cpu, mp::width) * get(cpu, mp::height);
  set(cpu, mp::buffers, block);
  const u32 n = get(cpu, mp::buffer_count);
  set(cpu, mp::unused_064, 0);
  u32 b = block + round32(n * 4);
  // fn_8001EB14 sets both flags. The frame buffers' addresses are written inside this branch, so
  // ring_buffer has nothing valid to return unless it runs.
  if (get(cpu, mp::preload) != 0 && get(cpu, mp::preload_2) != 0) {
    u32 size = get(cpu, mp::header_first_size);
    set(cpu, mp::file_offset, get(cpu, mp::header_first_offset));
    // Address of the word the current size came from: first the header field, later the preceding
    // frame's buffer. It is kept for the dump.
    u32 previous = P + mp::header_first_size;
    u32 i = 0;
    for (; i < get(cpu, mp::buffer_count); ++i) {
      rt::write32(cpu, get(cpu, mp::buffers) + 4 * i, b);
      if (size == 0) {
        dump_preload(cpu, b, size, i, previous);
        call___assert(cpu, at::unit_file_name, 266, at::preload_zero_size_text);
      }
      // The frame must be in memory when this returns, because its leading word gives the size for
      // the next turn of the loop.
      call_args<kBody, at::lbFile_800161C4>(cpu, get(cpu, mp::entry), get(cpu, mp::file_offset), b, round32(size),
                                            kDiscRead, kQueue);
      set(cpu, mp::file_offset, get(cpu, mp::file_offset) + size);
      size = word(cpu, b);
      previous = b;
      // Buffers are spaced by the largest frame's size from the header, whatever the current frame
      // needs, so any frame fits any slot.
      b += get(cpu, mp::buffer_size);
    }
    set(cpu, mp::next_read_frame, i);
    set(cpu, mp::next_size, size);
    if (get(cpu, mp::next_read_frame) >= get(cpu, mp::frame_count)) set(cpu, mp::next_read_frame, 0);
    set(cpu, mp::fill_buffer, 0);
    set(cpu, mp::read_ahead, get(cpu, mp::buffer_count) - 1);
    set(cpu, mp::low_water, get(cpu, mp::buffer_count) - 1);
  }
  set(cpu, mp::plane_y, b);
  constexpr u32 F = at::fn_8001ECF4;
  // Drops cached lines left from the block's earlier use. For 640x480 the U plane starts 307200
  // bytes after Y, V at 384000 and the work area at 460800.
  call_args<F, at::DCInvalidateRange, 0>(cpu, b, pixels);
  set(cpu, mp::plane_u, b + pixels);
  call_args<F, at::DCInvalidateRange, 1>(cpu, b + pixels, pixels >> 2);
  set(cpu, mp::plane_v, b + pixels + (pixels >> 2));
  call_args<F, at::DCInvalidateRange, 2>(cpu, b + pixels + (pixels >> 2), pixels >> 2);
  set(cpu, mp::work, get(cpu, mp::plane_v) + (pixels >> 2));
}

// r3 player: decodes the latched buffer once, then restarts the read chain.
void fn_8001EF5C(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 24);
  // The sprite may be rendered several times for one latched frame. The ring index tells whether
  // it has been decoded, so further passes leave at once and start no read.
  if (get(cpu, mp::decoded_buffer) == get(cpu, mp::latched_buffer)) {
    cpu.regs.gpr[3] = get(cpu, mp::decoded_buffer);
    return;
  }
  constexpr u32 F = at::fn_8001EF5C;
  u32 level = disable<F, 0>(cpu);
  // Skips the buffer's first 4 bytes, which hold the next frame's size rather than picture data.
  // The status goes to a slot in this function's guest stack frame.
  const u32 decoded = call_args<kBody, at::ZMVVideoDecode>(cpu, P + mp::picture, cpu.regs.gpr[1] + kStatusSlot,
                                                           get(cpu, mp::work),
                                                           ring_buffer(cpu, get(cpu, mp::latched_buffer)) + 4,
                                                           P + mp::decoder_info);
  // A frame the decoder rejects is skipped: the work area stays (its address
  // replaced by 0 would send this and every later frame's conversion to guest
  // address 0) and the planes keep the previous picture.
  if (decoded != 0) set(cpu, mp::work, decoded);
  restore<F, 0>(cpu, level);
  const u32 width = get(cpu, mp::width);
  if (decoded != 0)
    yuv_planes::convert_planes(cpu, get(cpu, mp::work), get(cpu, mp::plane_y), get(cpu, mp::plane_u),
                               get(cpu, mp::plane_v), width);
  if (decoded != 0 && width == yuv_planes::kFullWidth) {
    const u32 pixels = width * get(cpu, mp::height);
    // Writes the planes from the data cache to main memory, where the graphics processor reads its
    // textures.
    call_args<F, at::DCStoreRange, 0>(cpu, get(cpu, mp::plane_y), pixels);
    call_args<F, at::DCStoreRange, 1>(cpu, get(cpu, mp::plane_u), pixels >> 2);
    call_args<F, at::DCStoreRange, 2>(cpu, get(cpu, mp::plane_v), pixels >> 2);
  }
  // The index is recorded even when the decoder rejected the frame, so a bad frame is tried once
  // and not again on each pass.
  level = disable<F, 1>(cpu);
  set(cpu, mp::decoded_buffer, get(cpu, mp::latched_buffer));
  restore<F, 1>(cpu, level);
  // A newly latched frame has moved the display off its former buffer, so the paused read chain
  // may now be able to continue.
  call_args<kBody, at::fn_8001F13C>(cpu, P);
}

// r3 player: the shown frame one on, when a read-ahead frame is there.
void fn_8001F06C(Cpu& cpu) {
  // Moves the shown frame, its ring index and the read-ahead count together. With no frame ahead
  // it changes none of them, so the picture holds and fn_8001F2A4 asks again at a later alarm. r3
  // is 1 either way.
  const rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 level = disable(cpu);
  bool held_on_last = false;
  if (!(i32(get(cpu, mp::read_ahead)) < 1 && get(cpu, mp::preload) != 0)) {
    set(cpu, mp::shown_frame, get(cpu, mp::shown_frame) + 1);
    // Past the last frame a looping movie goes to frame 0 while the ring index simply runs on.
    // Without looping the step is taken back and the ring index and count stay untouched.
    if (get(cpu, mp::shown_frame) == get(cpu, mp::frame_count)) {
      if (get(cpu, mp::loop) == 0) {
        set(cpu, mp::shown_frame, get(cpu, mp::shown_frame) - 1);
        held_on_last = true;
      } else {
        set(cpu, mp::shown_frame, 0);
      }
    }
    if (!held_on_last) {
      set(cpu, mp::shown_buffer, get(cpu, mp::shown_buffer) + 1);
      set(cpu, mp::read_ahead, get(cpu, mp::read_ahead) - 1);
      if (get(cpu, mp::shown_buffer) >= get(cpu, mp::buffer_count)) set(cpu, mp::shown_buffer, 0);
    }
  }
  // Records the smallest reserve seen: counts of 31, 30, 31, 29 leave 29.
  if (!held_on_last && i32(get(cpu, mp::read_ahead)) < i32(get(cpu, mp::low_water)))
    set(cpu, mp::low_water, get(cpu, mp::read_ahead));
  restore(cpu, level);
  cpu.regs.gpr[3] = 1;
}

// r3 player: the read chain's start once the buffer to fill is not the one
// latched for display; r3 as OSRestoreInterrupts leaves it.
void fn_8001F13C(Cpu& cpu) {
  // Interrupts stay disabled across the test and the issue, so the completion can't start a read
  // in between; at most one read may be in flight. The start time is stamped even when the movie's
  // end then prevents the read.
  const rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 level = disable(cpu);
  if (get(cpu, mp::latched_buffer) != get(cpu, mp::fill_buffer) && get(cpu, mp::read_in_flight) == 0 &&
      get(cpu, mp::reading) != 0) {
    mark_read_start(cpu);
    if (get(cpu, mp::next_read_frame) != get(cpu, mp::frame_count)) issue_ring_read(cpu);
  }
  restore(cpu, level);
}

void fn_8001F294(Cpu& cpu) { cpu.regs.gpr[3] = get(cpu, mp::read_in_flight); }

// The frame due at `fields`, along the timing table whose address is in the
// word at `table_field` (0: one field per frame).
u32 frame_at(Cpu& cpu, u32 table_field, u32 fields) {
  // The table is a run of 8-byte pairs, a frame count and the fields per frame. With {10, 2} then
  // {5, 3}, field 19 gives frame 9, and field 26 leaves 6 after the first pair, so 10 + 6 / 3 =
  // 12. A pair with 0 fields per frame is passed over before the division.
  u32 entry = word(cpu, table_field);
  if (entry == 0) return fields;
  u32 frame = 0;
  // Nothing marks the table's end. The pairs must reach at least one field beyond the last frame,
  // because the alarm also looks up the field at which frame_count falls due.
  for (;; entry += 8) {
    const u32 count = word(cpu, entry);
    const u32 per_frame = word(cpu, entry + 4);
    if (fields < count * per_frame) return frame + fields / per_frame;
    fields -= count * per_frame;
    frame += count;
  }
}

// The 60 Hz pacing alarm: the timeline moves on while the display keeps up.
void fn_8001F2A4(Cpu& cpu) {
  // Advances the field count only if the shown frame is the one due, then steps the shown frame if
  // the new field calls for it. When reads fall behind, the count waits too, so playback is
  // delayed and no frame is skipped.
  const rt::Frame frame = rt::frame_enter(cpu, 16);
  const u32 sp = cpu.regs.gpr[1];
  rt::write32(cpu, sp + 12, P);
  rt::write32(cpu, sp + 8, word(cpu, sp + 12) + mp::timing);
  const auto player = [&](u32 offset) { return word(cpu, sp + 12) + offset; };
  // Looked up afresh at each use, since fields changes between the uses. With 2 fields per frame
  // and frame 5 shown, field 11 still gives 5 and field 12 gives 6, which triggers the step.
  const auto due = [&] { return frame_at(cpu, word(cpu, sp + 8), word(cpu, player(mp::fields))); };
  if (due() == word(cpu, player(mp::shown_frame))) {
    rt::write32(cpu, player(mp::fields), word(cpu, player(mp::fields)) + 1);
    if (due() == word(cpu, player(mp::frame_count))) {
      if (word(cpu, player(mp::loop)) != 0) {
        rt::write32(cpu, player(mp::fields), 0);
      } else {
        // Takes the step back, so the last frame stays due, and raises ended. The flag stays up
        // until a movie is opened again.
        rt::write32(cpu, player(mp::fields), word(cpu, player(mp::fields)) - 1);
        rt::write32(cpu, player(mp::ended), 1);
      }
    }
  }
  if (due() != word(cpu, player(mp::shown_frame))) call_args<kBody, at::fn_8001F06C>(cpu, word(cpu, sp + 12));
}

// The alarm's period: a sixtieth of a second of time-base ticks, in single
// precision as the guest computes it.
template <u32 K>
u64 sixtieth_of_a_second(Cpu& cpu) {
  // The time base runs at a quarter of the bus clock: 162 MHz gives 40.5 MHz, or about 675000
  // ticks for a sixtieth of a second. The conversion leaves the 64-bit result in r3 and r4.
  const f64 rate = ppc::frsp(f64(rt::read32(cpu, kBusClock) >> 2));
  set_fpr(cpu.regs, 1, ppc::fmuls(ppc::fdivs(1.0, 60.0), rate));
  call_args<at::lbMzmv_8001F410, at::__cvt_dbl_usll, K>(cpu);
  return r3_r4(cpu);
}

// r3 path, r4 timing table or 0, r5 block or 0, r6 its size, r7 loop flag.
void lbMzmv_8001F410(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 80);
  // A copy of the registers, because the calls below overwrite r3 to r7 while the arguments are
  // still needed.
  const rt::Regs r = cpu.regs;
  if (get(cpu, mp::open) != 0) call___assert(cpu, at::unit_file_name, 833, at::already_open_text, 0);
  set(cpu, mp::open, 1);
  call_args<kBody, at::fn_8001EB14>(cpu, P, r.gpr[3]);
  set(cpu, mp::timing, r.gpr[4]);
  const u32 needed = call_args<kBody, at::fn_8001EBF0>(cpu, P);
  u32 block = r.gpr[5];
  if (block != 0) {
    // A caller's block has to hold at least the size fn_8001EBF0 computed; one byte less trips the
    // assert.
    if (r.gpr[6] < needed) call___assert(cpu, at::unit_file_name, 848, at::block_too_small_text, 1);
    set(cpu, mp::own_block, 0);
  } else {
    block = call_args<kBody, at::TUL_MemAlloc>(cpu, needed);
    set(cpu, mp::own_block, block);
  }
  set(cpu, mp::loop, r.gpr[7]);
  // Needs the header fields and buffer_count from the two calls above. The alarm is set last,
  // because its handler reads the ring state prepared here.
  call_args<kBody, at::fn_8001ECF4>(cpu, P, block);
  set(cpu, mp::ended, 0);
  set(cpu, mp::display, 1);
  call_args<kBody, at::OSCreateAlarm>(cpu, P + mp::alarm);
  const u64 start = sixtieth_of_a_second<0>(cpu);
  const u64 period = sixtieth_of_a_second<1>(cpu);
  rt::Regs& regs = cpu.regs;
  regs.gpr[3] = P + mp::alarm;
  // 64-bit arguments take register pairs starting at an odd number, so the start goes in r5 and
  // r6, the period in r7 and r8, and r4 is left out.
  regs.gpr[5] = u32(start >> 32);
  regs.gpr[6] = u32(start);
  regs.gpr[7] = u32(period >> 32);
  regs.gpr[8] = u32(period);
  regs.gpr[9] = at::fn_8001F2A4;
  call_from<kBody, at::OSSetPeriodicAlarm>(cpu);
}

// The shown frame, field count and ring index of one instant, for this game frame.
void lbMzmv_8001F578(Cpu& cpu) {
  // Interrupts are disabled because the pacing alarm changes these three fields; a copy taken
  // halfway could pair one frame with another's buffer. Latching also releases the former buffer
  // for refilling.
  const rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 level = disable(cpu);
  set(cpu, mp::latched_buffer, get(cpu, mp::shown_buffer));
  set(cpu, mp::latched_frame, get(cpu, mp::shown_frame));
  set(cpu, mp::latched_fields, get(cpu, mp::fields));
  restore(cpu, level);
}

void lbMzmv_8001F5C4(Cpu& cpu) { cpu.regs.gpr[3] = get(cpu, mp::latched_fields); }
// Returns the lower half of the last read's duration, which is where the 32-bit difference was
// stored.
void lbMzmv_8001F5D4(Cpu& cpu) { cpu.regs.gpr[3] = get(cpu, mp::read_ticks + 4); }
void lbMzmv_8001F5E4(Cpu& cpu) { cpu.regs.gpr[3] = get(cpu, mp::read_ahead); }
void lbMzmv_8001F5F4(Cpu& cpu) { cpu.regs.gpr[3] = get(cpu, mp::low_water); }
void lbMzmv_8001F604(Cpu& cpu) { cpu.regs.gpr[3] = get(cpu, mp::ended); }
// A value of 0 hides the picture without stopping decoding, reading or pacing.
void lbMzmv_8001F614(Cpu& cpu) { set(cpu, mp::display, cpu.regs.gpr[3]); }

// r3 object, r4 width, r5 height: the movie sprite.
void lbMzmv_8001F624(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 8);
  // The image address stays 0 because the picture's three planes are supplied at render time by
  // lbMzmv_8001F67C; the descriptor carries just the dimensions.
  rt::write32(cpu, at::lbl_803BAFE8, 0);
  rt::write16(cpu, at::lbl_803BAFE8 + 4, u16(cpu.regs.gpr[4]));
  rt::write16(cpu, at::lbl_803BAFE8 + 6, u16(cpu.regs.gpr[5]));
  cpu.regs.gpr[3] = yuv_planes::create_plane_sprite(cpu, cpu.regs.gpr[3], at::lbl_804D3834);
}

// r3 object, r4 render pass.
void lbMzmv_8001F67C(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 object = cpu.regs.gpr[3];
  const u32 pass = cpu.regs.gpr[4];
  // Runs ahead of the display test, so a hidden movie goes on decoding and restarting its reads,
  // and shows the current picture when it is turned on again.
  call_args<kBody, at::fn_8001EF5C>(cpu, P);
  if (get(cpu, mp::display) == 0) return;
  const yuv_planes::Planes planes{{P + mp::texture_y, P + mp::texture_u, P + mp::texture_v},
                                  {get(cpu, mp::plane_y), get(cpu, mp::plane_u), get(cpu, mp::plane_v)}};
  yuv_planes::load_plane_textures<at::lbMzmv_8001F67C>(cpu, planes, get(cpu, mp::width), get(cpu, mp::height));
  call_args<kBody, at::TUL_SObjLib_803A49E0>(cpu, object, pass);
}

void lbMzmv_8001F800(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 16);
  if (get(cpu, mp::open) == 0) return;
  set(cpu, mp::reading, 0);
  // Clearing reading first lets this wait end: the completion of the running read then clears
  // read_in_flight instead of issuing another. The block can't be freed while a read still writes
  // into it.
  while (call_args<kBody, at::fn_8001F294>(cpu) != 0) {
  }
  call_args<kBody, at::OSCancelAlarm>(cpu, P + mp::alarm);
  // The free comes after the alarm is cancelled and this wait is over. A block supplied by the
  // caller is left to the caller.
  call_args<kBody, at::TUL_VIWaitXFBFlush>(cpu);
  if (const u32 block = get(cpu, mp::own_block); block != 0) call_args<kBody, at::TUL_Free>(cpu, block);
  set(cpu, mp::open, 0);
}

// Drops the open mark and nothing else: no alarm is cancelled, no read awaited and no block freed.
// A later lbMzmv_8001F800 returns at once.
void lbMzmv_8001F87C(Cpu& cpu) { set(cpu, mp::open, 0); }

// Ties guest addresses to the functions above and names the register holding a result. Entries
// stay in ascending address order, which the assertion below enforces at compile time.
constexpr Port kPorts[] = {
    {at::fn_8001E910, fn_8001E910, rt::return_kind::none},
    {at::fn_8001EB14, fn_8001EB14, rt::return_kind::r3},
    {at::fn_8001EBF0, fn_8001EBF0, rt::return_kind::r3},
    {at::fn_8001ECF4, fn_8001ECF4, rt::return_kind::none},
    {at::fn_8001EF5C, fn_8001EF5C, rt::return_kind::r3},
    {at::fn_8001F06C, fn_8001F06C, rt::return_kind::r3},
    {at::fn_8001F13C, fn_8001F13C, rt::return_kind::r3},
    {at::fn_8001F294, fn_8001F294, rt::return_kind::r3},
    {at::fn_8001F2A4, fn_8001F2A4, rt::return_kind::none},
    {at::lbMzmv_8001F410, lbMzmv_8001F410, rt::return_kind::none},
    {at::lbMzmv_8001F578, lbMzmv_8001F578, rt::return_kind::none},
    {at::lbMzmv_8001F5C4, lbMzmv_8001F5C4, rt::return_kind::r3},
    {at::lbMzmv_8001F5D4, lbMzmv_8001F5D4, rt::return_kind::r3},
    {at::lbMzmv_8001F5E4, lbMzmv_8001F5E4, rt::return_kind::r3},
    {at::lbMzmv_8001F5F4, lbMzmv_8001F5F4, rt::return_kind::r3},
    {at::lbMzmv_8001F604, lbMzmv_8001F604, rt::return_kind::r3},
    {at::lbMzmv_8001F614, lbMzmv_8001F614, rt::return_kind::none},
    {at::lbMzmv_8001F624, lbMzmv_8001F624, rt::return_kind::r3},
    {at::lbMzmv_8001F67C, lbMzmv_8001F67C, rt::return_kind::none},
    {at::lbMzmv_8001F800, lbMzmv_8001F800, rt::return_kind::none},
    {at::lbMzmv_8001F87C, lbMzmv_8001F87C, rt::return_kind::none},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_lb_lbmzmv
