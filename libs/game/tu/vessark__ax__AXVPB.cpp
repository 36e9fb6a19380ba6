// The voice mixer's voice records: their initialisation, the setters that
// write a voice's CPU-side parameter-block copy and mark what changed, and
// the per-frame synchronisation that copies the marked fields to the DSP's
// blocks within the frame's DSP cycle budget.
#include "game/port.h"
#include "game/records/ax_voice.h"
#include "game/shared/guest_calls.h"

namespace korv::game::tu::u_vessark_ax_AXVPB {
namespace {

namespace at {
constexpr u32 __AXPushFreeStack = 0x80358C14;
constexpr u32 __AXPushCallbackStack = 0x80358C34;
constexpr u32 __AXGetStackHead = 0x80358AC8;
constexpr u32 __AXGetCommandListCycles = 0x803592B4;
constexpr u32 __AXDepopVoice = 0x8035A1BC;
constexpr u32 __AXGetNumVoices = 0x8035A250;
constexpr u32 __AXServiceVPB = 0x8035A258;
constexpr u32 __AXSyncPBs = 0x8035A934;
constexpr u32 __AXGetPBs = 0x8035AB7C;
constexpr u32 __AXSetPBDefault = 0x8035AB88;
constexpr u32 __AXVPBInit = 0x8035ABC4;
constexpr u32 AXSetVoiceState = 0x8035ADC4;
constexpr u32 AXSetVoiceMix = 0x8035AE20;
constexpr u32 AXSetVoiceItdOn = 0x8035B07C;
constexpr u32 AXSetVoiceItdTarget = 0x8035B0E0;
constexpr u32 AXSetVoiceVe = 0x8035B13C;
constexpr u32 AXSetVoiceVeDelta = 0x8035B194;
constexpr u32 AXSetVoiceAddr = 0x8035B1E0;
constexpr u32 AXSetVoiceLoop = 0x8035B2F0;
constexpr u32 AXSetVoiceLoopAddr = 0x8035B33C;
constexpr u32 AXSetVoiceEndAddr = 0x8035B390;
constexpr u32 AXSetVoiceCurrentAddr = 0x8035B3E4;
constexpr u32 AXSetVoiceAdpcm = 0x8035B438;
constexpr u32 AXSetVoiceSrc = 0x8035B4DC;
constexpr u32 AXSetVoiceSrcRatio = 0x8035B574;
constexpr u32 AXSetVoiceAdpcmLoop = 0x8035B60C;
constexpr u32 __cvt_fp2unsigned = 0x803228C0;
constexpr u32 DCInvalidateRange = 0x803447DC;
constexpr u32 DCFlushRange = 0x8034480C;
// The gap up to __AXMixCycles is 0x14 bytes, five words, so the index into this table runs from 0
// to 4, the whole part of a ratio capped at 4.0.
constexpr u32 __AXSrcCycles = 0x804031A0;
constexpr u32 __AXMixCycles = 0x804031B4;
constexpr u32 __AXPB = 0x804B09E0;
constexpr u32 __AXITD = 0x804B39E0;
constexpr u32 __AXUpdates = 0x804B49E0;
constexpr u32 __AXVPB = 0x804B89E0;
constexpr u32 __AXClMode = 0x804D7534;
constexpr u32 __AXMaxDspCycles = 0x804D7580;
constexpr u32 __AXRecDspCycles = 0x804D7584;
constexpr u32 __AXNumVoices = 0x804D7588;
constexpr u32 ratio_scale = 0x804DE358;
}  // namespace at

constexpr u32 kVoices = 64;
constexpr u32 kItdBytes = 64;
// 64 areas of 256 bytes make 0x4000 bytes, exactly the distance from __AXUpdates to __AXVPB, so a
// larger area would run into the voice records.
constexpr u32 kUpdateBytes = 256;
constexpr u32 kPbBytesTotal = kVoices * ax_pb::kSize;
constexpr u32 kItdBytesTotal = kVoices * kItdBytes;
constexpr u32 kUpdateBytesTotal = kVoices * kUpdateBytes;
// The guest address of the clock word, not the clock itself; __AXVPBInit reads it to derive the
// cycle budget.
constexpr u32 kBusClock = 0x800000F8;
constexpr u32 kAddressHigh = 0x804B;  // of all four arrays
constexpr u32 kBaseCycles = 0xAA10;
constexpr u32 kVoiceCycles = 140;
// The marks a reset voice carries: its stopped state, ITD off with a cleared delay buffer, and
// zero update counts reach the DSP block when it is next served.
constexpr u32 kDefaultSync = ax_sync::state | ax_sync::itd | ax_sync::update;
constexpr u32 kMaxRatio = 0x40000;  // 4.0 in 16.16
constexpr u32 kModeFourChannel = 4;

u32 half(Cpu& cpu, u32 addr) { return rt::read16(cpu, addr); }
// Keeps the low 16 bits only, which lets callers pass a whole address or register where just the
// low half belongs.
void set_half(Cpu& cpu, u32 addr, u32 value) { rt::write16(cpu, addr, u16(value)); }

u32 block_of(u32 i) { return at::__AXPB + ax_pb::kSize * i; }
u32 update_area(u32 i) { return at::__AXUpdates + kUpdateBytes * i; }
// Voice record and DSP-side block are paired by the index __AXVPBInit stored, so that field must
// not change afterwards.
u32 block(Cpu& cpu, u32 voice) { return block_of(word(cpu, voice + ax_voice::index)); }
// A field of the voice's parameter-block copy.
u32 pb(u32 voice, u32 offset) { return voice + ax_voice::pb + offset; }

// `first` is applied to both bases. service_marked passes two block bases and a field offset,
// while the setters pass a caller's record and an already offset field with `first` 0.
void copy_halves(Cpu& cpu, u32 from, u32 to, u32 first, u32 count) {
  for (u32 k = 0; k < count; ++k) set_half(cpu, to + first + 2 * k, half(cpu, from + first + 2 * k));
}
void copy_words(Cpu& cpu, u32 from, u32 to, u32 first, u32 count) {
  for (u32 k = 0; k < count; ++k) set_word(cpu, to + first + 4 * k, word(cpu, from + first + 4 * k));
}

void or_sync(Cpu& cpu, u32 voice, u32 bits) {
  set_word(cpu, voice + ax_voice::sync, word(cpu, voice + ax_voice::sync) | bits);
}
void clear_sync(Cpu& cpu, u32 voice, u32 bits) {
  set_word(cpu, voice + ax_voice::sync, word(cpu, voice + ax_voice::sync) & ~bits);
}

// The count restarts in __AXSyncPBs and grows in __AXServiceVPB, so it covers stopped voices that
// were served but not those cut for the budget.
void __AXGetNumVoices(Cpu& cpu) { cpu.regs.gpr[3] = word(cpu, at::__AXNumVoices); }

// The fields whose sync bits are set go from the voice's copy (rec) to its
// DSP-side block (dsp); the DSP's progress comes back where the owner set
// nothing over it.
void service_marked(Cpu& cpu, u32 voice, u32 s, u32 i) {
  const u32 rec = voice + ax_voice::pb;
  const u32 dsp = block_of(i);
  if (s & ax_sync::select) copy_halves(cpu, rec, dsp, ax_pb::select0, 2);
  if (s & ax_sync::mixer_control) copy_halves(cpu, rec, dsp, ax_pb::mixer_control, 1);
  // Without an owner's mark the DSP's state wins, which is how the voice's copy learns of a state
  // changed on the DSP side.
  if (s & ax_sync::state)
    copy_halves(cpu, rec, dsp, ax_pb::state, 1);
  else
    copy_halves(cpu, dsp, rec, ax_pb::state, 1);
  if (s & ax_sync::type) copy_halves(cpu, rec, dsp, ax_pb::type, 1);
  if (s & ax_sync::mix) copy_halves(cpu, rec, dsp, ax_pb::mix, 18);
  // The target mark takes precedence: with both bits set only the two target halfwords go and the
  // delay buffer is left as it is. AXSetVoiceItdOn drops the target mark for this reason.
  if (s & ax_sync::itd_target) {
    copy_halves(cpu, rec, dsp, ax_pb::itd_target, 2);
  } else if (s & ax_sync::itd) {
    copy_halves(cpu, rec, dsp, ax_pb::itd_on, 7);
    // Old delay samples are wiped, 16 words of them, so that they are not heard when the delay
    // restarts. __AXSyncPBs flushes the buffers to memory afterwards.
    const u32 buffer = word(cpu, voice + ax_voice::itd_buffer);
    for (u32 k = 0; k < kItdBytes / 4; ++k) set_word(cpu, buffer + 4 * k, 0);
  }
  if (s & ax_sync::update) {
    // The five counts always go, but the data follows only when there is some; update_count is in
    // words, not in updates or bytes.
    copy_halves(cpu, rec, dsp, ax_pb::update_counts, 5);
    const u32 count = word(cpu, voice + ax_voice::update_count);
    if (count != 0) copy_words(cpu, voice + ax_voice::update_data, update_area(i), 0, count);
  }
  if (s & ax_sync::depop) copy_halves(cpu, rec, dsp, ax_pb::depop_values, 9);
  // A new delta keeps the volume the DSP has reached: that volume is read back and only the delta
  // is sent, so the ramp continues from where it stands. The plain ve mark sends both halfwords.
  if (s & ax_sync::ve_delta) {
    copy_halves(cpu, dsp, rec, ax_pb::ve_volume, 1);
    copy_halves(cpu, rec, dsp, ax_pb::ve_delta, 1);
  } else if (s & ax_sync::ve) {
    copy_halves(cpu, rec, dsp, ax_pb::ve_volume, 2);
  }
  if (s & ax_sync::misc) copy_halves(cpu, rec, dsp, ax_pb::misc_words, 3);
  // A mark on a single part excludes the whole-address copy below, and also the read-back of the
  // DSP's position for this frame.
  constexpr u32 kAddressParts =
      ax_sync::loop_flag | ax_sync::loop_address | ax_sync::end_address | ax_sync::current_address;
  if ((s & kAddressParts) == 0) {
    // Four words cover the loop flag, the format and the loop, end and current addresses. With no
    // address mark at all, the position the DSP has played to comes back instead.
    if (s & ax_sync::addr)
      copy_words(cpu, rec, dsp, ax_pb::loop_flag, 4);
    else
      copy_halves(cpu, dsp, rec, ax_pb::current_address, 2);
  } else {
    // Just one halfword, because the format sits in the other half of the same word and must stay.
    if (s & ax_sync::loop_flag) copy_halves(cpu, rec, dsp, ax_pb::loop_flag, 1);
    if (s & ax_sync::loop_address) copy_words(cpu, rec, dsp, ax_pb::loop_address, 1);
    if (s & ax_sync::end_address) copy_words(cpu, rec, dsp, ax_pb::end_address, 1);
    if (s & ax_sync::current_address) copy_words(cpu, rec, dsp, ax_pb::current_address, 1);
  }
  if (s & ax_sync::adpcm) copy_words(cpu, rec, dsp, ax_pb::adpcm, 10);
  // A ratio change sends its two halfwords alone and leaves the other five of the converter's
  // fields on the DSP side untouched, so a pitch change does not disturb a sounding voice.
  if (s & ax_sync::src_ratio)
    copy_halves(cpu, rec, dsp, ax_pb::src, 2);
  else if (s & ax_sync::src)
    copy_halves(cpu, rec, dsp, ax_pb::src, 7);
  if (s & ax_sync::adpcm_loop) copy_halves(cpu, rec, dsp, ax_pb::adpcm_loop, 3);
}

// Brings one voice's record and DSP block into step by one of three routes: read-back only when
// nothing is marked, a whole-block copy, or the field-by-field service_marked. It leaves the sync
// word alone; __AXSyncPBs clears it afterwards.
void __AXServiceVPB(Cpu& cpu) {
  const u32 voice = cpu.regs.gpr[3];
  set_word(cpu, at::__AXNumVoices, word(cpu, at::__AXNumVoices) + 1);
  const u32 i = word(cpu, voice + ax_voice::index);
  const u32 s = word(cpu, voice + ax_voice::sync);
  const u32 rec = voice + ax_voice::pb;
  const u32 dsp = block_of(i);
  // An unmarked voice costs four halfword reads: its state, its envelope volume and both halves of
  // its current address.
  if (s == 0) {
    for (const u32 offset : {ax_pb::state, ax_pb::ve_volume, ax_pb::current_address, ax_pb::current_address + 2})
      copy_halves(cpu, dsp, rec, offset, 1);
    return;
  }
  if (s & ax_sync::whole_block) {
    copy_words(cpu, rec, dsp, 0, ax_pb::kSize / 4);
    const u32 count = word(cpu, voice + ax_voice::update_count);
    copy_words(cpu, update_area(i), voice + ax_voice::update_data, 0, count);
    return;
  }
  service_marked(cpu, voice, s, i);
}

// The DSP-side block's update counts and state cleared (a silenced voice).
void silence_block(Cpu& cpu, u32 voice) {
  // Only the DSP-side block is cleared. The voice's own copy keeps its state unless the caller
  // clears that as well, as __AXSyncPBs does for a voice over budget.
  for (u32 k = 5; k-- > 0;) set_half(cpu, block(cpu, voice) + ax_pb::update_counts + 2 * k, 0);
  set_half(cpu, block(cpu, voice) + ax_pb::state, 0);
}

// Adds the block's nine last output values to the depop accumulators. __AXOutNewFrame runs
// __AXPrintStudio after the synchronisation, so the fade starts in the same frame.
void depop(Cpu& cpu, u32 voice, u32 site) { call_at_site(cpu, at::__AXDepopVoice, site, {block(cpu, voice)}); }

// Serves the voices in use from priority 31 down within the DSP cycle
// budget; running voices past it are silenced and handed to the callback
// stack. Free voices are kept silent.
void __AXSyncPBs(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 48);
  // The delay of a late frame, passed on by __AXOutNewFrame, is charged as cycles already spent.
  // It is read first because the calls below reuse r3.
  const u32 extra = cpu.regs.gpr[3];
  set_word(cpu, at::__AXNumVoices, 0);
  // The DSP writes these blocks in memory, so stale cache lines are dropped before the CPU reads
  // them. Anything the CPU wrote there without a flush would be lost here.
  call_from<kBody, at::DCInvalidateRange, 0>(cpu, {at::__AXPB, kPbBytesTotal});
  call_from<kBody, at::DCInvalidateRange, 1>(cpu, {at::__AXITD, kItdBytesTotal});
  u32 total = extra + call_from<kBody, at::__AXGetCommandListCycles>(cpu) + kBaseCycles;
  // Higher priorities are served first, so the budget runs out on the lower ones. Stack 0 holds
  // the free voices and is walked separately below.
  for (u32 p = 31; p >= 1; --p) {
    // The link is read after the body has run, so nothing called for a voice may change its
    // `next`.
    for (u32 voice = call_from<kBody, at::__AXGetStackHead, 0>(cpu, {p}); voice != 0;
         voice = word(cpu, voice + ax_voice::next)) {
      // This must precede the service call, which can overwrite the block's depop values with
      // those of the voice's copy.
      if (word(cpu, voice + ax_voice::depop) != 0) depop(cpu, voice, 0);
      // Pending updates count as activity even for a stopped voice. Other stopped voices are
      // served without being charged to the budget.
      if (half(cpu, pb(voice, ax_pb::state)) == ax_pb::kRunning || word(cpu, voice + ax_voice::update_count) != 0) {
        // The cost is looked up by the whole part of the source ratio and by the mixer control
        // bits, plus a fixed 140. A ratio of 1.5 uses entry 1 of __AXSrcCycles.
        total += word(cpu, at::__AXSrcCycles + 4 * half(cpu, pb(voice, ax_pb::src))) +
                 word(cpu, at::__AXMixCycles + 4 * half(cpu, pb(voice, ax_pb::mixer_control))) + kVoiceCycles;
        // The cost of a voice that does not fit stays in the total, so once one is cut the later
        // active voices are cut too. With a limit of 405000, a total of 404900 and a voice costing
        // 600 give 405500: that voice is cut, and so is a cheaper one after it. Reaching the limit
        // exactly also cuts.
        if (total < word(cpu, at::__AXMaxDspCycles)) {
          call_from<kBody, at::__AXServiceVPB, 0>(cpu, {voice});
        } else {
          // The DSP block's state tells whether the voice was really sounding. It has to be tested
          // before silence_block clears it; a voice that had not started leaves no output to fade.
          if (half(cpu, block(cpu, voice) + ax_pb::state) == ax_pb::kRunning) depop(cpu, voice, 1);
          silence_block(cpu, voice);
          set_half(cpu, pb(voice, ax_pb::state), 0);
          // The voice is only queued here. __AXOutNewFrame services the callback stack later,
          // after the command list has been mailed.
          call_from<kBody, at::__AXPushCallbackStack>(cpu, {voice});
        }
      } else {
        call_from<kBody, at::__AXServiceVPB, 1>(cpu, {voice});
      }
      // The marks are consumed for served and cut voices alike, and the update area is rewound so
      // that the next frame's updates start at its beginning.
      set_word(cpu, voice + ax_voice::sync, 0);
      set_word(cpu, voice + ax_voice::depop, 0);
      set_word(cpu, voice + ax_voice::update_count, 0);
      set_word(cpu, voice + ax_voice::reserved, 0);
      set_word(cpu, voice + ax_voice::update_write, voice + ax_voice::update_data);
    }
  }
  // Includes the cost of the voices that were cut, so the recorded figure can exceed the limit.
  set_word(cpu, at::__AXRecDspCycles, total);
  // Free voices keep their sync marks in this loop, so the defaults from set_pb_default stay
  // pending while a voice is unused.
  for (u32 voice = call_from<kBody, at::__AXGetStackHead, 1>(cpu, {0}); voice != 0;
       voice = word(cpu, voice + ax_voice::next)) {
    if (word(cpu, voice + ax_voice::depop) != 0) depop(cpu, voice, 2);
    set_word(cpu, voice + ax_voice::depop, 0);
    silence_block(cpu, voice);
  }
  // The DSP reads main memory, not the CPU cache, so the three arrays must be written back before
  // __AXOutNewFrame mails it the list.
  call_from<kBody, at::DCFlushRange, 0>(cpu, {at::__AXPB, kPbBytesTotal});
  call_from<kBody, at::DCFlushRange, 1>(cpu, {at::__AXITD, kItdBytesTotal});
  call_from<kBody, at::DCFlushRange, 2>(cpu, {at::__AXUpdates, kUpdateBytesTotal});
}

void __AXGetPBs(Cpu& cpu) { cpu.regs.gpr[3] = at::__AXPB; }

void set_pb_default(Cpu& cpu, u32 voice) {
  set_half(cpu, pb(voice, ax_pb::state), 0);
  set_half(cpu, pb(voice, ax_pb::itd_on), 0);
  // Assigned rather than OR-ed in, so marks left from the voice's earlier use are discarded.
  set_word(cpu, voice + ax_voice::sync, kDefaultSync);
  set_word(cpu, voice + ax_voice::update_count, 0);
  set_word(cpu, voice + ax_voice::reserved, 0);
  set_word(cpu, voice + ax_voice::update_write, voice + ax_voice::update_data);
  for (u32 k = 5; k-- > 0;) set_half(cpu, pb(voice, ax_pb::update_counts + 2 * k), 0);
}

void __AXSetPBDefault(Cpu& cpu) { set_pb_default(cpu, cpu.regs.gpr[3]); }

// `bytes` should be a multiple of 4: the loop writes whole words, and 6 would clear 8 bytes.
void zero_words(Cpu& cpu, u32 base, u32 bytes) {
  for (u32 k = 0; k < bytes; k += 4) set_word(cpu, base + k, 0);
}

// Every voice cleared, given its index, its buffers and its place in the
// chain of DSP-side blocks, and pushed on the free stack.
void __AXVPBInit(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 48);
  // Turns a clock in cycles per second into a limit for one frame: a clock word of 162000000 gives
  // 405000.
  set_word(cpu, at::__AXMaxDspCycles, word(cpu, kBusClock) / 400);
  set_word(cpu, at::__AXRecDspCycles, 0);
  zero_words(cpu, at::__AXPB, kPbBytesTotal);
  zero_words(cpu, at::__AXITD, kItdBytesTotal);
  zero_words(cpu, at::__AXVPB, kVoices * ax_voice::kSize);
  for (u32 i = 0; i < kVoices; ++i) {
    const u32 voice = at::__AXVPB + ax_voice::kSize * i;
    const u32 b = block_of(i);
    const u32 itd = at::__AXITD + kItdBytes * i;
    const u32 updates = update_area(i);
    set_word(cpu, voice + ax_voice::index, i);
    set_word(cpu, voice + ax_voice::update_write, voice + ax_voice::update_data);
    set_word(cpu, voice + ax_voice::itd_buffer, itd);
    set_pb_default(cpu, voice);
    // Each block points to the one after it and the last holds zero, which ends the chain. The
    // order is by index and does not depend on priority.
    if (i < kVoices - 1) {
      set_half(cpu, pb(voice, ax_pb::next_hi), kAddressHigh);
      set_half(cpu, pb(voice, ax_pb::next_lo), b + ax_pb::kSize);
      set_half(cpu, b + ax_pb::next_hi, kAddressHigh);
      set_half(cpu, b + ax_pb::next_lo, b + ax_pb::kSize);
    } else {
      set_half(cpu, b + ax_pb::next_lo, 0);
      set_half(cpu, b + ax_pb::next_hi, 0);
      set_half(cpu, pb(voice, ax_pb::next_lo), 0);
      set_half(cpu, pb(voice, ax_pb::next_hi), 0);
    }
    // The pointer goes into the voice's copy and the DSP block alike, because a whole-block copy
    // later replaces the block with the copy. Voice 2's delay buffer is at 0x804B39E0 + 128 =
    // 0x804B3A60, stored as 0x804B and 0x3A60. The fixed high half holds only while the arrays
    // stay within that 64 KB range.
    const auto both = [&](u32 hi, u32 lo, u32 address) {
      set_half(cpu, pb(voice, hi), kAddressHigh);
      set_half(cpu, pb(voice, lo), address);
      set_half(cpu, b + hi, kAddressHigh);
      set_half(cpu, b + lo, address);
    };
    both(ax_pb::this_hi, ax_pb::this_lo, b);
    both(ax_pb::itd_buffer_hi, ax_pb::itd_buffer_lo, itd);
    both(ax_pb::update_area_hi, ax_pb::update_area_lo, updates);
    set_word(cpu, voice + ax_voice::priority, 1);
    call_from<kBody, at::__AXPushFreeStack>(cpu, {voice});
  }
  // Without this flush the first __AXSyncPBs would invalidate the cache lines and lose the chain
  // and buffer pointers.
  call_from<kBody, at::DCFlushRange>(cpu, {at::__AXPB, kPbBytesTotal});
}

// A setter's writes between OSDisableInterrupts and OSRestoreInterrupts,
// in a guest frame of `size` bytes.
template <class Writes>
void setter(Cpu& cpu, u32 size, Writes writes) {
  const rt::Frame frame = rt::frame_enter(cpu, size);
  // The arguments are taken before interrupts are disabled, since that call returns the previous
  // level in r3.
  const u32 voice = cpu.regs.gpr[3];
  const u32 a = cpu.regs.gpr[4];
  const u32 b = cpu.regs.gpr[5];
  // The frame routine runs from an interrupt and reads, then clears, the sync word. Arriving
  // between a field's write and its mark, or in the middle of or_sync, it could see half a change
  // or have its clearing undone.
  const u32 level = disable_interrupts_from<kBody>(cpu);
  writes(voice, a, b);
  restore_interrupts_from<kBody>(cpu, level);
}

void AXSetVoiceState(Cpu& cpu) {
  setter(cpu, 24, [&](u32 voice, u32 state, u32) {
    set_half(cpu, pb(voice, ax_pb::state), state);
    or_sync(cpu, voice, ax_sync::state);
    // Tests the same 16 bits that were stored. A stop asks for a depop, so __AXSyncPBs fades the
    // last outputs instead of letting them drop to zero at once.
    if ((state & 0xFFFF) == 0) set_word(cpu, voice + ax_voice::depop, 1);
  });
}

// Which mix groups are live and whether any ramp is non-zero, from the
// caller's record (v(n) its halfword at +n); mode 4 has no surround group.
u32 mixer_control(Cpu& cpu, u32 record) {
  const auto any = [&](std::initializer_list<u32> offsets) {
    for (const u32 n : offsets)
      if (half(cpu, record + n) != 0) return true;
    return false;
  };
  // Offsets +0 and +4 set no bit of their own. Outside mode 4, non-zero halfwords at +8 and +10
  // give 0x0001 | 0x0008 = 0x0009. In mode 4 the pair +16/+20 gives 0x0010 instead of 0x0002, and
  // +24 to +32 are ignored.
  u32 control = 0;
  if (word(cpu, at::__AXClMode) == kModeFourChannel) {
    if (any({8, 12})) control |= 0x0001;
    if (any({16, 20})) control |= 0x0010;
    if (any({2, 6, 10, 14, 18, 22, 34})) control |= 0x0008;
  } else {
    if (any({8, 12})) control |= 0x0001;
    if (any({16, 20})) control |= 0x0002;
    if (any({24, 28, 32})) control |= 0x0004;
    if (any({2, 6, 10, 14, 18, 22, 26, 30, 34})) control |= 0x0008;
  }
  return control;
}

void AXSetVoiceMix(Cpu& cpu) {
  setter(cpu, 32, [&](u32 voice, u32 record, u32) {
    copy_halves(cpu, record, pb(voice, ax_pb::mix), 0, 18);
    // The mode is read at this moment, so a later change of __AXClMode reaches the voice only with
    // its next mix. The value also selects the voice's mixing cost in __AXSyncPBs.
    set_half(cpu, pb(voice, ax_pb::mixer_control), mixer_control(cpu, record));
    or_sync(cpu, voice, ax_sync::mixer_control | ax_sync::mix);
  });
}

void AXSetVoiceItdOn(Cpu& cpu) {
  setter(cpu, 24, [&](u32 voice, u32, u32) {
    set_half(cpu, pb(voice, ax_pb::itd_on), 1);
    // Clears four halfwords from itd_current on, so the delay starts from zero.
    for (u32 k = 4; k-- > 0;) set_half(cpu, pb(voice, ax_pb::itd_current + 2 * k), 0);
    clear_sync(cpu, voice, ax_sync::itd_target);
    or_sync(cpu, voice, ax_sync::itd);
  });
}

void AXSetVoiceItdTarget(Cpu& cpu) {
  setter(cpu, 32, [&](u32 voice, u32 first, u32 second) {
    set_half(cpu, pb(voice, ax_pb::itd_target), first);
    set_half(cpu, pb(voice, ax_pb::itd_target + 2), second);
    or_sync(cpu, voice, ax_sync::itd_target);
  });
}

void AXSetVoiceVe(Cpu& cpu) {
  setter(cpu, 24, [&](u32 voice, u32 record, u32) {
    // The caller's record is two halfwords, the volume followed by its delta.
    copy_halves(cpu, record, pb(voice, ax_pb::ve_volume), 0, 2);
    or_sync(cpu, voice, ax_sync::ve);
  });
}

void AXSetVoiceVeDelta(Cpu& cpu) {
  setter(cpu, 24, [&](u32 voice, u32 delta, u32) {
    set_half(cpu, pb(voice, ax_pb::ve_delta), delta);
    or_sync(cpu, voice, ax_sync::ve_delta);
  });
}

// The whole addressing; formats 25 and 10 also reset the decoder to gain
// 0x0100 and 0x0800 with no coefficients.
void AXSetVoiceAddr(Cpu& cpu) {
  setter(cpu, 32, [&](u32 voice, u32 record, u32) {
    // The record is 16 bytes: loop flag, format at +2, then the loop, end and current addresses.
    copy_words(cpu, record, pb(voice, ax_pb::loop_flag), 0, 4);
    const u32 format = half(cpu, record + 2);
    if (format == 25 || format == 10) {
      for (u32 k = 0; k < 8; ++k) set_word(cpu, pb(voice, ax_pb::adpcm + 4 * k), 0);
      // One word write sets the gain in the upper halfword and clears the lower one.
      set_word(cpu, pb(voice, ax_pb::adpcm_gain), format == 25 ? 0x01000000 : 0x08000000);
      set_word(cpu, pb(voice, ax_pb::adpcm_histories), 0);
    }
    // Marks for single parts would win over addr in service_marked, and the new addresses would
    // then be sent only in part.
    clear_sync(cpu, voice,
               ax_sync::loop_flag | ax_sync::loop_address | ax_sync::end_address | ax_sync::current_address);
    // The decoder fields are marked for other formats too, so the block then receives what the
    // voice's copy holds.
    or_sync(cpu, voice, ax_sync::addr | ax_sync::adpcm);
  });
}

void AXSetVoiceLoop(Cpu& cpu) {
  setter(cpu, 24, [&](u32 voice, u32 loop, u32) {
    set_half(cpu, pb(voice, ax_pb::loop_flag), loop);
    or_sync(cpu, voice, ax_sync::loop_flag);
  });
}

// A 32-bit sample address as two halfwords, high first.
void set_address(Cpu& cpu, u32 addr, u32 value) {
  // 0x00123456 becomes 0x0012 followed by 0x3456, the order a big-endian word read expects.
  set_half(cpu, addr, value >> 16);
  set_half(cpu, addr + 2, value & 0xFFFF);
}

void AXSetVoiceLoopAddr(Cpu& cpu) {
  setter(cpu, 24, [&](u32 voice, u32 address, u32) {
    set_address(cpu, pb(voice, ax_pb::loop_address), address);
    or_sync(cpu, voice, ax_sync::loop_address);
  });
}

void AXSetVoiceEndAddr(Cpu& cpu) {
  setter(cpu, 24, [&](u32 voice, u32 address, u32) {
    set_address(cpu, pb(voice, ax_pb::end_address), address);
    or_sync(cpu, voice, ax_sync::end_address);
  });
}

void AXSetVoiceCurrentAddr(Cpu& cpu) {
  setter(cpu, 24, [&](u32 voice, u32 address, u32) {
    set_address(cpu, pb(voice, ax_pb::current_address), address);
    // The mark also keeps the next synchronisation from overwriting the new position with the
    // DSP's old one.
    or_sync(cpu, voice, ax_sync::current_address);
  });
}

void AXSetVoiceAdpcm(Cpu& cpu) {
  setter(cpu, 32, [&](u32 voice, u32 record, u32) {
    // Ten words: eight of coefficients, one with the gain and one with the histories.
    copy_words(cpu, record, pb(voice, ax_pb::adpcm), 0, 10);
    or_sync(cpu, voice, ax_sync::adpcm);
  });
}

void AXSetVoiceSrc(Cpu& cpu) {
  setter(cpu, 32, [&](u32 voice, u32 record, u32) {
    copy_halves(cpu, record, pb(voice, ax_pb::src), 0, 7);
    // A ratio mark left standing would limit the copy to two halfwords and hold back the rest of
    // this record.
    clear_sync(cpu, voice, ax_sync::src_ratio);
    or_sync(cpu, voice, ax_sync::src);
  });
}

// The ratio in f1 scaled to 16.16 by the game's constant and converted
// twice; the second conversion clamps the first to 4.0.
void AXSetVoiceSrcRatio(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const u32 entry_lr = r.lr;
  enter_frame(cpu, 40);
  save_fpr(cpu, 31, 32);
  save_gpr(cpu, 31, 28);
  save_gpr(cpu, 30, 24);
  save_gpr(cpu, 29, 20);
  // The voice and the ratio move to r29 and f31, which a callee must preserve, so they survive the
  // calls below. The interrupt level and the converted ratio use r30 and r31 likewise.
  r.gpr[29] = r.gpr[3];
  r.fpr[31].ps0 = r.fpr[1].ps0;
  rt::call_guest(cpu, os_interrupts::OSDisableInterrupts,
                 return_after_bl<at::AXSetVoiceSrcRatio, os_interrupts::OSDisableInterrupts>(cpu));
  r.gpr[30] = r.gpr[3];
  const f64 scale = f32_at(cpu, sda2_address(cpu, at::ratio_scale));
  r.fpr[0] = {scale, scale};
  const f64 scaled = ppc::fmuls(scale, r.fpr[31].ps0);
  r.fpr[31] = {scaled, scaled};
  r.fpr[1].ps0 = r.fpr[31].ps0;
  call_guest_at_bl<at::AXSetVoiceSrcRatio, at::__cvt_fp2unsigned, 0>(cpu);
  r.gpr[31] = r.gpr[3];
  // The argument is loaded again from f31 because the first conversion may have changed f1.
  r.fpr[1].ps0 = r.fpr[31].ps0;
  call_guest_at_bl<at::AXSetVoiceSrcRatio, at::__cvt_fp2unsigned, 1>(cpu);
  r.gpr[0] = kMaxRatio;
  ppc::cmplw(r, 0, r.gpr[3], r.gpr[0]);
  // A ratio of 1.5 scales to 0x18000 and is stored as 1 and 0x8000; 6.0 scales to 0x60000, is cut
  // to 0x40000 and stored as 4 and 0. Exactly 4.0 passes unchanged.
  if (r.gpr[3] > r.gpr[0]) r.gpr[31] = kMaxRatio;
  r.gpr[0] = r.gpr[31] >> 16;
  set_half(cpu, pb(r.gpr[29], ax_pb::src), r.gpr[0]);
  // r3 now holds the saved level for OSRestoreInterrupts; the writes in between must not touch it.
  r.gpr[3] = r.gpr[30];
  set_half(cpu, pb(r.gpr[29], ax_pb::src + 2), r.gpr[31] & 0xFFFF);
  r.gpr[0] = word(cpu, r.gpr[29] + ax_voice::sync) | ax_sync::src_ratio;
  set_word(cpu, r.gpr[29] + ax_voice::sync, r.gpr[0]);
  rt::call_guest(cpu, os_interrupts::OSRestoreInterrupts,
                 return_after_bl<at::AXSetVoiceSrcRatio, os_interrupts::OSRestoreInterrupts>(cpu));
  // Offset 44 is the return address slot in the caller's frame, 4 bytes above this 40-byte one, so
  // it is read before r1 moves back.
  restore_gpr(cpu, 0, 44);
  restore_fpr(cpu, 31, 32);
  restore_gpr(cpu, 31, 28);
  r.lr = r.gpr[0];
  restore_gpr(cpu, 30, 24);
  restore_gpr(cpu, 29, 20);
  r.gpr[1] += 40;
  leave_block_port(cpu, entry_lr);
}

void AXSetVoiceAdpcmLoop(Cpu& cpu) {
  setter(cpu, 32, [&](u32 voice, u32 record, u32) {
    // The three halfwords are kept apart from the main decoder state and have their own mark, so
    // setting them leaves the running decoder alone.
    copy_halves(cpu, record, pb(voice, ax_pb::adpcm_loop), 0, 3);
    or_sync(cpu, voice, ax_sync::adpcm_loop);
  });
}

constexpr Port kPorts[] = {
    {at::__AXGetNumVoices, __AXGetNumVoices, rt::return_kind::r3},
    {at::__AXServiceVPB, __AXServiceVPB, rt::return_kind::none},
    {at::__AXSyncPBs, __AXSyncPBs, rt::return_kind::none},
    {at::__AXGetPBs, __AXGetPBs, rt::return_kind::r3},
    {at::__AXSetPBDefault, __AXSetPBDefault, rt::return_kind::none},
    {at::__AXVPBInit, __AXVPBInit, rt::return_kind::none},
    {at::AXSetVoiceState, AXSetVoiceState, rt::return_kind::none},
    {at::AXSetVoiceMix, AXSetVoiceMix, rt::return_kind::none},
    {at::AXSetVoiceItdOn, AXSetVoiceItdOn, rt::return_kind::none},
    {at::AXSetVoiceItdTarget, AXSetVoiceItdTarget, rt::return_kind::none},
    {at::AXSetVoiceVe, AXSetVoiceVe, rt::return_kind::none},
    {at::AXSetVoiceVeDelta, AXSetVoiceVeDelta, rt::return_kind::none},
    {at::AXSetVoiceAddr, AXSetVoiceAddr, rt::return_kind::none},
    {at::AXSetVoiceLoop, AXSetVoiceLoop, rt::return_kind::none},
    {at::AXSetVoiceLoopAddr, AXSetVoiceLoopAddr, rt::return_kind::none},
    {at::AXSetVoiceEndAddr, AXSetVoiceEndAddr, rt::return_kind::none},
    {at::AXSetVoiceCurrentAddr, AXSetVoiceCurrentAddr, rt::return_kind::none},
    {at::AXSetVoiceAdpcm, AXSetVoiceAdpcm, rt::return_kind::none},
    {at::AXSetVoiceSrc, AXSetVoiceSrc, rt::return_kind::none},
    {at::AXSetVoiceSrcRatio, AXSetVoiceSrcRatio, rt::return_kind::none},
    {at::AXSetVoiceAdpcmLoop, AXSetVoiceAdpcmLoop, rt::return_kind::none},
};
// The table must stay sorted by guest address: a port added out of order stops the build here.
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vessark_ax_AXVPB
