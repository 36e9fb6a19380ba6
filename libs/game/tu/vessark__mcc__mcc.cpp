// Multi-channel communication with the development host: sixteen channels
// over the adapter's memory, a channel table kept in step on both sides, mail
// words for events, the initialisation handshake, synchronous reads and
// writes plus one asynchronous transfer, and streams of 8 KiB blocks.
#include "game/port.h"
#include "game/records/mcc_channel.h"
#include "game/shared/guest_calls.h"
#include "game/shared/sdk_clock.h"

namespace korv::game::tu::u_vessark_mcc_mcc {
namespace {

namespace at {
constexpr u32 memset = 0x80003100;
constexpr u32 memcpy = 0x800031F4;
constexpr u32 strcmp = 0x803258E8;
constexpr u32 strcpy = 0x80325A50;
constexpr u32 HIOEnumDevices = 0x8032BBC4;
constexpr u32 HIOInit = 0x8032BC8C;
constexpr u32 HIOReadMailbox = 0x8032BF20;
constexpr u32 HIOWriteMailbox = 0x8032C050;
constexpr u32 HIORead = 0x8032C144;
constexpr u32 HIOWrite = 0x8032C288;
constexpr u32 HIOReadAsync = 0x8032C3CC;
constexpr u32 HIOWriteAsync = 0x8032C4F4;
constexpr u32 HIOReadStatus = 0x8032C61C;
constexpr u32 callbackEventStream = 0x8032C74C;
constexpr u32 MCCStreamOpen = 0x8032C7D0;
constexpr u32 MCCStreamClose = 0x8032C848;
constexpr u32 MCCStreamWrite = 0x8032C880;
constexpr u32 LoadChannelInfo = 0x8032CA60;
constexpr u32 FlushChannelInfo = 0x8032CB7C;
constexpr u32 SetChannelInfoDirty = 0x8032CC80;
constexpr u32 MakeMemoryMap = 0x8032CC88;
constexpr u32 SearchFreeBlocks = 0x8032CD40;
constexpr u32 NotifyCompulsorily = 0x8032CE40;
constexpr u32 WaitAMinute = 0x8032CF48;
constexpr u32 MailboxCheck = 0x8032CFD8;
constexpr u32 MCCExiCallback = 0x8032D260;
constexpr u32 MCCTxCallback = 0x8032D280;
constexpr u32 MCCRxCallback = 0x8032D29C;
constexpr u32 mccInitializeCheck = 0x8032D2B8;
constexpr u32 MCCInit = 0x8032D5E8;
constexpr u32 MCCExit = 0x8032D88C;
constexpr u32 MCCEnumDevices = 0x8032D954;
constexpr u32 MCCGetFreeBlocks = 0x8032D9AC;
constexpr u32 MCCGetLastError = 0x8032DA3C;
constexpr u32 MCCGetChannelInfo = 0x8032DA44;
constexpr u32 MCCGetConnectionStatus = 0x8032DB14;
constexpr u32 MCCNotify = 0x8032DBD4;
constexpr u32 MCCSetChannelEventMask = 0x8032DCB0;
constexpr u32 MCCOpen = 0x8032DDC0;
constexpr u32 MCCClose = 0x8032DFDC;
constexpr u32 MCCRead = 0x8032E1B8;
constexpr u32 MCCWrite = 0x8032E504;
constexpr u32 MCCCheckAsyncDone = 0x8032E868;
constexpr u32 DCInvalidateRange = 0x803447DC;
constexpr u32 DCFlushRange = 0x8034480C;
constexpr u32 OSGetTick = 0x8034C408;
constexpr u32 mcc_target_ready_code = 0x804008D8;
constexpr u32 mcc_host_ready_code = 0x804008F8;
constexpr u32 gChannelInfo = 0x804A50E0;
constexpr u32 gStreamWork = 0x804A5260;
constexpr u32 m_szAdapterMode = 0x804A5280;
constexpr u32 m_szInitCode = 0x804A52A0;
constexpr u32 channelInfo = 0x804A52C0;
constexpr u32 gIsChannelinfoDirty = 0x804D5B70;
constexpr u32 gCallbackSysEvent = 0x804D70B0;
constexpr u32 gOtherSideInitDone = 0x804D70B4;
constexpr u32 gLastError = 0x804D70B8;
constexpr u32 gMccInitialized = 0x804D70BC;
constexpr u32 gMccSession = 0x804D70C0;
constexpr u32 gPingFlag = 0x804D70C4;
constexpr u32 gAsyncResourceStatus = 0x804D70C8;
}  // namespace at

// MCCChannelRecord; its first four bytes are the MCCChannelState both sides
// share through the adapter's channel table.
namespace channel_record {
constexpr u32 first_block = 0;  // u8
constexpr u32 block_count = 1;  // u8
constexpr u32 connection = 2;   // u8: which sides have it open
constexpr u32 locked = 3;       // u8, set by the host only
constexpr u32 callback = 4;
constexpr u32 event_mask = 8;  // a set bit suppresses that event
constexpr u32 stream_data_flag = 12;
constexpr u32 stream_sync_flag = 16;
constexpr u32 stream_started = 20;
constexpr u32 kSize = 24;
constexpr u32 kStateSize = 4;
}  // namespace channel_record
namespace rec = channel_record;

constexpr u32 kChannels = 16;
constexpr u32 kBlocks = 16;
constexpr u32 kBlockShift = 13;  // 8 KiB blocks
constexpr u8 kReservedBlock = 0xFF;

// Adapter memory.
constexpr u32 kInitCodeArea = 0x600;
constexpr u32 kAdapterModeArea = 0x680;
constexpr u32 kChannelTableArea = 0x700;
constexpr u32 kAreaBytes = 32;
constexpr u32 kTableBytes = 64;
constexpr u32 kTableReads = 256;
constexpr u32 kTableWrites = 16;

// MCCError.
enum : u8 {
  kNone = 0,
  kNotInitialized = 1,
  kTimeout = 2,
  kInitFailed = 4,
  kMailboxRead = 5,
  kMailboxWrite = 6,
  kReadFailed = 7,
  kWriteFailed = 8,
  kStatusFailed = 9,
  kTableWrite = 10,
  kTableRead = 11,
  kNoSpace = 12,
  kBadParam = 13,
  kBadChannel = 14,
  kBadSize = 15,
  kBadOffset = 16,
  kAlreadyOpen = 17,
  kNotOpen = 18,
  kLocked = 19,
  kBusy = 21,
};

// Mail words: channel in bits 24-27 (0 = system message), bit 28 a user
// notification carrying 24 bits.
constexpr u32 kUserNotification = 0x10000000;
constexpr u32 kMailEventBits = 0x10FFFFFF;
constexpr u32 kEventBits = 0xFFFFFF;
enum : u32 {
  kSessionEnded = 1,
  kInitialised = 2,
  kPing = 3,
  kPingAnswer = 4,
  kTableChanged = 5,
  kSilentMessage = 8,
};
constexpr u32 kMailboxFull = 0x2;     // status: the host has not taken the last mail
constexpr u32 kMailboxWaiting = 0x1;  // status: a mail from the host waits
constexpr u32 kNoticeSeconds = 10;

// gAsyncResourceStatus: state in bits 12-15, direction in 8-11, channel in 0-7.
constexpr u32 kStateBits = 0x0FFF;
constexpr u32 kRunning = 0x1000;
constexpr u32 kFinished = 0x2000;
constexpr u32 kWriteDirection = 0x100;

constexpr u32 kStreamSeconds = 5;

u32 byte(Cpu& cpu, u32 addr) { return rt::read8(cpu, addr); }
void set_byte(Cpu& cpu, u32 addr, u32 value) { rt::write8(cpu, addr, u8(value)); }
u32 record_of(u32 channel) { return at::gChannelInfo + rec::kSize * channel; }
void set_error(Cpu& cpu, u8 code) { rt::write8(cpu, at::gLastError, code); }
u32 failed(Cpu& cpu, u8 code) {
  set_error(cpu, code);
  return 0;
}
u32 status(Cpu& cpu) { return rt::read16(cpu, at::gAsyncResourceStatus); }
void set_status(Cpu& cpu, u32 value) { rt::write16(cpu, at::gAsyncResourceStatus, u16(value)); }

// K numbers the call among the caller's calls of Target.
template <u32 Target, u32 K = rt::kSoleSite, class... Args>
u32 call(Cpu& cpu, Args... args) {
  return call_args<kBody, Target, K>(cpu, args...);
}

// The system-event callback (when set) with r3 = event; K numbers the call
// among the caller's calls through a pointer.
template <u32 Caller, u32 K = rt::kSoleSite>
void report_system_event(Cpu& cpu, u32 event) {
  const u32 callback = word(cpu, at::gCallbackSysEvent);
  if (callback == 0) return;
  cpu.regs.gpr[3] = event;
  if constexpr (Caller == kBody) call_through_pointer(cpu, callback & ~3u, 1, K);
  else call_pointer_from<Caller, K>(cpu, callback);
}

// A channel's event callback (when set) with (channel, event, value), the
// caller's `site`-th call through a pointer.
void call_channel(Cpu& cpu, u32 channel, u32 event, u32 value, u32 site = rt::kSoleSite) {
  const u32 callback = word(cpu, record_of(channel) + rec::callback);
  if (callback == 0) return;
  set_args(cpu, {channel, event, value});
  call_through_pointer(cpu, callback & ~3u, 3, site);
}

bool unmasked(Cpu& cpu, u32 channel, u32 event) {
  return (word(cpu, record_of(channel) + rec::event_mask) & event) == 0;
}

// The open check, from the record as it stands: this side has the channel
// open; a channel outside 1-15 is refused with error 14.
bool open_here(Cpu& cpu, u32 channel) {
  if (channel - 1 >= 15) {
    set_error(cpu, kBadChannel);
    return false;
  }
  return (byte(cpu, record_of(channel) + rec::connection) & mcc_channel::kTargetOpen) != 0;
}

// The preconditions of the channel calls, each storing its error code when
// it fails.
bool initialised(Cpu& cpu) {
  if (word(cpu, at::gMccInitialized) != 0) return true;
  set_error(cpu, kNotInitialized);
  return false;
}
bool valid_channel(Cpu& cpu, u32 channel) {
  if (channel - 1 < 15) return true;
  set_error(cpu, kBadChannel);
  return false;
}
bool idle(Cpu& cpu) {
  if ((status(cpu) & kRunning) == 0) return true;
  set_error(cpu, kBusy);
  return false;
}
// `site` numbers the table read among the caller's.
bool table_loaded(Cpu& cpu, u32 site = rt::kSoleSite) {
  if (call_at_site(cpu, at::LoadChannelInfo, site, {at::gChannelInfo}) != 0) return true;
  set_error(cpu, kTableRead);
  return false;
}
bool opened_here(Cpu& cpu, u32 channel) {
  if (open_here(cpu, channel)) return true;
  set_error(cpu, kNotOpen);
  return false;
}

// A record cleared as the session set-up does: the state bytes, then the
// mask, callback and stream-data words.
void clear_record(Cpu& cpu, u32 r) {
  for (u32 i = 0; i < rec::kStateSize; ++i) set_byte(cpu, r + i, 0);
  set_word(cpu, r + rec::event_mask, 0);
  set_word(cpu, r + rec::callback, 0);
  set_word(cpu, r + rec::stream_data_flag, 0);
}

// The host is told that this side finished a transfer on the channel; its
// table read is the caller's load_site-th, its notice the site-th.
void completion_notice(Cpu& cpu, u32 channel, u32 notice, u32 load_site, u32 site) {
  if (call_at_site(cpu, at::LoadChannelInfo, load_site, {at::gChannelInfo}) == 0) return set_error(cpu, kTableRead);
  if (!open_here(cpu, channel)) return set_error(cpu, kNotOpen);
  call_at_site(cpu, at::NotifyCompulsorily, site, {channel, notice, kNoticeSeconds});
}

// After a transfer of the channel: the notice to the host and the local
// callback, each unless masked. The sites as for completion_notice, the
// callback's that of the notice.
void finish_transfer(Cpu& cpu, u32 channel, u32 notice, u32 done, u32 load_site = rt::kSoleSite,
                     u32 site = rt::kSoleSite) {
  if (unmasked(cpu, channel, notice)) completion_notice(cpu, channel, notice, load_site, site);
  if (unmasked(cpu, channel, done)) call_channel(cpu, channel, done, 0, site);
}

// The five stores that start the asynchronous transfer of a channel.
void start_async(Cpu& cpu, u32 channel, u32 direction) {
  set_status(cpu, 0);
  set_status(cpu, status(cpu) & kStateBits);
  set_status(cpu, status(cpu) | kRunning);
  set_status(cpu, status(cpu) | channel);
  set_status(cpu, status(cpu) | direction);
}

bool one_bit(u32 v) { return v != 0 && (v & (v - 1)) == 0; }

void callbackEventStream(Cpu& cpu) {
  const u32 channel = cpu.regs.gpr[3];
  const u32 event = cpu.regs.gpr[4];
  if (!one_bit(event) || event > mcc_channel::kUserNotice) return;
  if (event == mcc_channel::kConnect || event == mcc_channel::kDisconnect || event == mcc_channel::kUserNotice)
    set_word(cpu, record_of(channel) + rec::stream_sync_flag, 1);
  else if (event == mcc_channel::kReadNotice || event == mcc_channel::kWriteNotice)
    set_word(cpu, record_of(channel) + rec::stream_data_flag, 1);
}

void MCCStreamOpen(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 channel = cpu.regs.gpr[3];
  if (call<at::MCCOpen>(cpu, channel, cpu.regs.gpr[4] & 0xFF, at::callbackEventStream) == 0) {
    cpu.regs.gpr[3] = 0;
    return;
  }
  const u32 r = record_of(channel);
  set_word(cpu, r + rec::stream_started, 0);
  set_word(cpu, r + rec::stream_sync_flag, 0);
  set_word(cpu, r + rec::stream_data_flag, 0);
  cpu.regs.gpr[3] = 1;
}

// r3 = MCCClose's result.
void MCCStreamClose(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 8);
  set_word(cpu, record_of(cpu.regs.gpr[3]) + rec::stream_started, 0);
  call<at::MCCClose>(cpu, cpu.regs.gpr[3]);
}

// Waits up to five seconds for the host to raise one of the channel's stream
// flags, then lowers it; error 2 when it does not come. `site` numbers the
// wait among the stream write's.
bool stream_flag_raised(Cpu& cpu, u32 flag, u32 site) {
  if (call_at_site(cpu, at::WaitAMinute, site, {kStreamSeconds, flag, 1}) == 0) {
    set_error(cpu, kTimeout);
    return false;
  }
  set_word(cpu, flag, 0);
  return true;
}

// The header with the block count, then the data in chunks of the channel's
// size, each acknowledged by the host. The chunk size byte stays in the
// frame (r1+13) and is read there at each use.
u32 stream_write(Cpu& cpu, u32 channel, u32 source, u32 count, u32 state) {
  const u32 chunk_blocks = state + rec::block_count;
  const u32 r = record_of(channel);
  if (!initialised(cpu) || !valid_channel(cpu, channel) || !table_loaded(cpu)) return 0;
  if (word(cpu, r + rec::stream_started) == 1) call<at::MCCNotify>(cpu, channel, 0);
  else set_word(cpu, r + rec::stream_started, 1);
  if (!stream_flag_raised(cpu, r + rec::stream_sync_flag, 0)) return 0;
  if (call<at::MCCGetChannelInfo>(cpu, channel, state) == 0) return 0;
  set_word(cpu, at::gStreamWork, count);
  if (call<at::MCCWrite, 0>(cpu, channel, 0, at::gStreamWork, kAreaBytes, 0) == 0) return 0;
  if (!stream_flag_raised(cpu, r + rec::stream_data_flag, 1)) return 0;
  for (u32 remaining = count; remaining != 0;) {
    if (call<at::MCCWrite, 1>(cpu, channel, 0, source, byte(cpu, chunk_blocks) << kBlockShift, 0) == 0) return 0;
    if (!stream_flag_raised(cpu, r + rec::stream_data_flag, 2)) return 0;
    if (remaining <= byte(cpu, chunk_blocks)) break;
    source += byte(cpu, chunk_blocks) << kBlockShift;
    remaining -= byte(cpu, chunk_blocks);
  }
  return 1;
}

void MCCStreamWrite(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 48);
  const rt::Regs& r = cpu.regs;
  cpu.regs.gpr[3] = stream_write(cpu, r.gpr[3], r.gpr[4], r.gpr[5], r.gpr[1] + 12);
}

// Reloads the state bytes of the sixteen records when the table may have
// changed; r3 = the last read's result (1 when nothing was read).
void LoadChannelInfo(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 dest = cpu.regs.gpr[3];
  if (word(cpu, at::gIsChannelinfoDirty) == 0) {
    cpu.regs.gpr[3] = 1;
    return;
  }
  u32 result = 0;
  for (u32 i = 0; i < kTableReads; ++i) {
    result = call<at::HIORead>(cpu, kChannelTableArea, at::channelInfo, kTableBytes);
    if (result == 1) break;
  }
  if (result == 0) {
    cpu.regs.gpr[3] = 0;
    return;
  }
  call<at::DCInvalidateRange>(cpu, at::channelInfo, kTableBytes);
  for (u32 i = 0; i < kChannels; ++i)
    set_word(cpu, dest + rec::kSize * i, word(cpu, at::channelInfo + rec::kStateSize * i));
  call<at::SetChannelInfoDirty>(cpu, 0);
  cpu.regs.gpr[3] = result;
}

// Writes the state bytes of the sixteen records to the adapter and tells
// the host (system message 5); r3 = that message's result, 0 when the table
// could not be written.
void FlushChannelInfo(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 src = cpu.regs.gpr[3];
  for (u32 i = 0; i < kChannels; ++i)
    set_word(cpu, at::channelInfo + rec::kStateSize * i, word(cpu, src + rec::kSize * i));
  call<at::DCFlushRange>(cpu, at::channelInfo, kTableBytes);
  u32 result = 0;
  for (u32 i = 0; i < kTableWrites; ++i) {
    result = call<at::HIOWrite>(cpu, kChannelTableArea, at::channelInfo, kTableBytes);
    if (result == 1) break;
  }
  if (result == 0) {
    cpu.regs.gpr[3] = 0;
    return;
  }
  call<at::SetChannelInfoDirty>(cpu, 1);
  call<at::NotifyCompulsorily>(cpu, 0, kTableChanged, kNoticeSeconds);
}

void SetChannelInfoDirty(Cpu& cpu) { set_word(cpu, at::gIsChannelinfoDirty, cpu.regs.gpr[3]); }

// map[k]: 0 free, channel + 1 of the owner, 0xFF for the reserved block 0.
void MakeMemoryMap(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 map = cpu.regs.gpr[3];
  call<at::memset>(cpu, map, 0, kBlocks);
  for (u32 n = 0; n < kChannels; ++n) {
    const u32 r = record_of(n);
    if (byte(cpu, r + rec::connection) == 0) continue;
    for (u32 j = 0; j < byte(cpu, r + rec::block_count); ++j) {
      const u32 block = byte(cpu, r + rec::first_block) + j;
      if (block >= kBlocks) set_error(cpu, kBadParam);
      else set_byte(cpu, map + block, n + 1);
    }
  }
  set_byte(cpu, map, kReservedBlock);
}

// Mode 0: the shortest run of free blocks, 1: the longest (the first of
// equal runs wins; its first block stored at r4 when r4 is not 0), 2: the
// number of free blocks. The map lies at r1+16; the step past its end reads
// the byte after it and ignores it.
void SearchFreeBlocks(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 mode = cpu.regs.gpr[3];
  const u32 out = cpu.regs.gpr[4];
  const u32 map = cpu.regs.gpr[1] + 16;
  call<at::MakeMemoryMap>(cpu, map);
  u8 count = mode == 0 ? u8(kBlocks) : 0;
  u8 best = 0;
  u8 run = 0;
  for (u32 j = 0; j <= kBlocks; ++j) {
    const u32 owner = byte(cpu, map + j);
    if (j != kBlocks && owner == 0) {
      ++run;
      continue;
    }
    if (run == 0) continue;
    if (mode == 2) {
      count = u8(count + run);
    } else if (mode == 1) {
      if (count < run) best = u8(j - run);
      count = count > run ? count : run;
    } else if (mode == 0) {
      if (count > run) best = u8(j - run);
      count = count < run ? count : run;
    }
    run = 0;
  }
  if (out != 0) set_byte(cpu, out, best);
  cpu.regs.gpr[3] = count;
}

// Writes the mail once the host has taken the previous one, or once the
// wait of r5 seconds runs out (at once for 0); r3 = 1, or 0 with error 6.
void NotifyCompulsorily(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 56);
  const u32 seconds = cpu.regs.gpr[5];
  const u32 status_word = cpu.regs.gpr[1] + 36;
  const u32 mail = (cpu.regs.gpr[3] << 24) | (cpu.regs.gpr[4] & kMailEventBits);
  set_word(cpu, status_word, 0);
  const u32 start = tick_from<kBody>(cpu);
  for (;;) {
    call<at::HIOReadStatus>(cpu, status_word);
    if ((word(cpu, status_word) & kMailboxFull) == 0) break;
    const u32 now = tick_from<kBody, 1>(cpu);
    const u32 elapsed = now > start ? now - start : now + ~start;
    const u32 rate = ticks_per_second(cpu);
    if (seconds == 0) break;
    if (rate != 0 && elapsed / rate > seconds) break;
  }
  if (call<at::HIOWriteMailbox>(cpu, mail) != 0) {
    cpu.regs.gpr[3] = 1;
    return;
  }
  set_error(cpu, kMailboxWrite);
  cpu.regs.gpr[3] = 0;
}

// r3 = 1 once the word at r4 holds r5, 0 when r3 seconds have passed; the
// word is looked at before the clock.
void WaitAMinute(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 seconds = cpu.regs.gpr[3];
  const u32 addr = cpu.regs.gpr[4];
  const u32 value = cpu.regs.gpr[5];
  const u32 start = tick_from<kBody, 0>(cpu);
  for (;;) {
    if (word(cpu, addr) == value) {
      cpu.regs.gpr[3] = 1;
      return;
    }
    const u32 elapsed = elapsed_ticks_from<kBody, 1, 2>(cpu, start);
    if (seconds_in(cpu, elapsed) >= seconds) break;
  }
  cpu.regs.gpr[3] = 0;
}

// A channel's event from the host, to the channel's callback; the event mask
// is not consulted here.
void dispatch_channel_mail(Cpu& cpu, u32 mail_word, u32 channel, u32 event) {
  if (call<at::LoadChannelInfo>(cpu, at::gChannelInfo) == 0) return set_error(cpu, kTableRead);
  if (!open_here(cpu, channel)) return;
  if ((word(cpu, mail_word) & kUserNotification) != 0)
    return call_channel(cpu, channel, mcc_channel::kUserNotice, event, 0);
  if (one_bit(event) && event <= mcc_channel::kWriteNotice) return call_channel(cpu, channel, event, 0, 1);
  if (event == mcc_channel::kReadDone || event == mcc_channel::kWriteDone) return;
  call_channel(cpu, channel, 0, 0, 2);
}

// A system message from the host; every one but 8 (and an unawaited ping
// answer) is reported as a system event.
void dispatch_system_mail(Cpu& cpu, u32 message) {
  u32 event = 0;
  switch (message) {
    case kSessionEnded:
      set_word(cpu, at::gMccSession, 0);
      event = kSessionEnded;
      break;
    case kInitialised:
      set_word(cpu, at::gMccInitialized, 1);
      set_word(cpu, at::gMccSession, 1);
      set_word(cpu, at::gOtherSideInitDone, 1);
      event = kInitialised;
      break;
    case kPing:
      call<at::NotifyCompulsorily>(cpu, 0, kPingAnswer, kNoticeSeconds);
      event = kPing;
      break;
    case kPingAnswer: {
      const bool awaited = word(cpu, at::gPingFlag) != 0;
      set_word(cpu, at::gPingFlag, 0);
      if (!awaited) return;
      event = kPingAnswer;
      break;
    }
    case kTableChanged:
      set_word(cpu, at::gIsChannelinfoDirty, 1);
      event = kTableChanged;
      break;
    case kSilentMessage:
      return;
    default:
      break;
  }
  report_system_event<kBody, 3>(cpu, event);
}

// One mail from the host's mailbox, read into r1+24 (and read there again
// for each of its fields).
void MailboxCheck(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 56);
  const u32 mail = cpu.regs.gpr[1] + 24;
  set_word(cpu, mail, 0);
  if (call<at::HIOReadMailbox>(cpu, mail) == 0) return set_error(cpu, kMailboxRead);
  const u32 channel = (word(cpu, mail) >> 24) & 0xF;
  const u32 event = word(cpu, mail) & kEventBits;
  if (channel != 0) dispatch_channel_mail(cpu, mail, channel, event);
  else dispatch_system_mail(cpu, event);
}

void MCCExiCallback(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 8);
  call<at::MailboxCheck>(cpu);
}

// The asynchronous transfer's DMA ended: finished, direction and channel
// kept.
void finish_async(Cpu& cpu) {
  set_status(cpu, status(cpu) & kStateBits);
  set_status(cpu, status(cpu) | kFinished);
}
void MCCTxCallback(Cpu& cpu) { finish_async(cpu); }
void MCCRxCallback(Cpu& cpu) { finish_async(cpu); }

// mccInitializeCheck's blocks after its entry, named by what they do (the
// guest code is entered only at its start).
enum : u32 {
  kCheckEntry = at::mccInitializeCheck,
  kCheckHostWaiting = 1,
  kCheckNoHostCode,
  kCheckEmptyTable,
  kCheckAnnounce,
  kCheckWait,
  kCheckWaitLoop,
  kCheckTimedOut,
  kCheckExit,
};

// The handshake: answers a host that waits at 0x600, refreshes a session
// the host ended, or writes this side's ready code and waits r3 seconds for
// the host's system message 2. r27 = the argument (then 0x80000000 - start),
// r28 its low byte, r29 the start tick, r30 ticks per second, r31 the
// records.
void mccInitializeCheck(Cpu& cpu) {
  constexpr u32 F = at::mccInitializeCheck;
  rt::Regs& r = cpu.regs;
  SavedFrame frame{};
  for (u32 pc = kCheckEntry;;) {
    switch (pc) {
      case kCheckEntry: {
        frame = enter_saved_frame(cpu, 64, 27, 44);
        r.gpr[27] = r.gpr[3];
        r.gpr[28] = r.gpr[3] & 0xFF;
        r.gpr[31] = at::gChannelInfo;
        bool matched = false;
        if (call_from<F, at::HIORead>(cpu, {kInitCodeArea, at::m_szInitCode, kAreaBytes}) != 0) {
          call_from<F, at::DCInvalidateRange>(cpu, {at::m_szInitCode, kAreaBytes});
          matched = call_from<F, at::strcmp>(cpu, {at::m_szInitCode, at::mcc_host_ready_code}) == 0;
        }
        pc = matched ? kCheckHostWaiting : kCheckNoHostCode;
        break;
      }
      case kCheckHostWaiting:
        call_from<F, at::memset, 0>(cpu, {at::m_szInitCode, 0, kAreaBytes});
        call_from<F, at::DCFlushRange, 0>(cpu, {at::m_szInitCode, kAreaBytes});
        call_from<F, at::HIOWrite, 0>(cpu, {kInitCodeArea, at::m_szInitCode, kAreaBytes});
        if (call_from<F, at::NotifyCompulsorily>(cpu, {0, kInitialised, 0}) == 0) {
          set_error(cpu, kInitFailed);
          r.gpr[3] = 0;
        } else {
          report_system_event<F>(cpu, kInitialised);
          set_word(cpu, at::gMccInitialized, 1);
          set_word(cpu, at::gMccSession, 1);
          r.gpr[3] = 1;
        }
        pc = kCheckExit;
        break;
      case kCheckNoHostCode:
        if (word(cpu, at::gMccInitialized) == 0) {
          pc = kCheckAnnounce;
        } else if (word(cpu, at::gMccSession) != 0) {
          r.gpr[3] = 1;
          pc = kCheckExit;
        } else {
          pc = kCheckEmptyTable;
        }
        break;
      case kCheckEmptyTable:
        set_word(cpu, at::gIsChannelinfoDirty, 1);
        for (r.ctr = 2; r.ctr != 0; --r.ctr)
          for (u32 n = 0; n < kChannels / 2; ++n) clear_record(cpu, record_of((2 - r.ctr) * (kChannels / 2) + n));
        if (call_from<F, at::FlushChannelInfo, 0>(cpu, {r.gpr[31]}) != 0) {
          r.gpr[3] = 1;
        } else {
          set_error(cpu, kTableWrite);
          r.gpr[3] = 0;
        }
        pc = kCheckExit;
        break;
      case kCheckAnnounce:
        call_from<F, at::strcpy>(cpu, {at::m_szInitCode, at::mcc_target_ready_code});
        call_from<F, at::DCFlushRange, 1>(cpu, {at::m_szInitCode, kAreaBytes});
        call_from<F, at::HIOWrite, 1>(cpu, {kInitCodeArea, at::m_szInitCode, kAreaBytes});
        if (call_from<F, at::FlushChannelInfo, 1>(cpu, {r.gpr[31]}) == 0) {
          set_error(cpu, kTableWrite);
          r.gpr[3] = 0;
          pc = kCheckExit;
        } else if (r.gpr[28] == 0) {
          r.gpr[3] = 1;
          pc = kCheckExit;
        } else {
          pc = kCheckWait;
        }
        break;
      case kCheckWait:
        r.gpr[29] = tick_from<F, 0>(cpu);
        r.gpr[30] = ticks_per_second(cpu);
        r.gpr[27] = 0x80000000 - r.gpr[29];
        pc = kCheckWaitLoop;
        break;
      case kCheckWaitLoop: {
        if (word(cpu, at::gOtherSideInitDone) == 1) {
          r.gpr[3] = 1;
          pc = kCheckExit;
          break;
        }
        const u32 elapsed = elapsed_ticks_from<F, 1, 2>(cpu, r.gpr[29]);
        const u32 seconds = r.gpr[30] != 0 ? elapsed / r.gpr[30] : 0;
        pc = seconds < r.gpr[28] ? kCheckWaitLoop : kCheckTimedOut;
        break;
      }
      case kCheckTimedOut:
        call_from<F, at::memset, 1>(cpu, {at::m_szInitCode, 0, kAreaBytes});
        call_from<F, at::DCFlushRange, 2>(cpu, {at::m_szInitCode, kAreaBytes});
        call_from<F, at::HIOWrite, 2>(cpu, {kInitCodeArea, at::m_szInitCode, kAreaBytes});
        set_error(cpu, kTimeout);
        r.gpr[3] = 0;
        pc = kCheckExit;
        break;
      case kCheckExit:
        leave_saved_frame(cpu, frame);
        return;
      default:
        no_block("mccInitializeCheck", pc);
    }
  }
}

// Opens host I/O on EXI channel r3, announces this side (system message 1)
// after a second of guest time and runs the handshake with r4 seconds;
// r5 = the system-event callback. An initialised session only repeats the
// handshake.
void MCCInit(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 96);
  const u32 exi_channel = cpu.regs.gpr[3];
  const u32 seconds = cpu.regs.gpr[4] & 0xFF;
  const u32 sys_event_callback = cpu.regs.gpr[5];
  const u32 sp = cpu.regs.gpr[1];
  const u32 wait_word = sp + 8;
  const u32 status_word = sp + 52;
  const u32 mail_word = sp + 56;
  const auto fail = [&] { cpu.regs.gpr[3] = failed(cpu, kInitFailed); };
  if (word(cpu, at::gMccInitialized) != 0) {
    set_word(cpu, at::gIsChannelinfoDirty, 1);
    call<at::mccInitializeCheck, 0>(cpu, seconds);
    return;
  }
  if (exi_channel >= 3) return fail();
  if (call<at::HIOInit>(cpu, exi_channel, at::MCCExiCallback) == 0) return fail();
  set_word(cpu, wait_word, 0);
  if (call<at::HIORead, 0>(cpu, kAdapterModeArea, at::m_szAdapterMode, kAreaBytes) != 0) {
    call<at::DCInvalidateRange, 0>(cpu, at::m_szAdapterMode, kAreaBytes);
    byte(cpu, at::m_szAdapterMode);
  }
  if (call<at::HIORead, 1>(cpu, kAdapterModeArea, at::m_szAdapterMode, kAreaBytes) != 0) {
    call<at::DCInvalidateRange, 1>(cpu, at::m_szAdapterMode, kAreaBytes);
    set_byte(cpu, at::m_szAdapterMode, 1);
    call<at::DCFlushRange>(cpu, at::m_szAdapterMode, kAreaBytes);
    call<at::HIOWrite>(cpu, kAdapterModeArea, at::m_szAdapterMode, kAreaBytes);
  }
  set_word(cpu, mail_word, 0);
  set_word(cpu, status_word, 0);
  if (call<at::HIOReadStatus>(cpu, status_word) != 0 && (word(cpu, status_word) & kMailboxWaiting) != 0)
    call<at::HIOReadMailbox>(cpu, mail_word);
  // Nothing writes the wait word: this waits one second.
  const u32 start = tick_from<kBody, 0>(cpu);
  for (;;) {
    if (word(cpu, wait_word) == 1) break;
    const u32 elapsed = elapsed_ticks_from<kBody, 1, 2>(cpu, start);
    if (ticks_per_second(cpu) - 1 < elapsed) break;
  }
  if (call<at::NotifyCompulsorily>(cpu, 0, kSessionEnded, 0) == 0) return fail();
  set_word(cpu, at::gCallbackSysEvent, sys_event_callback);
  set_error(cpu, kNone);
  set_word(cpu, at::gIsChannelinfoDirty, 1);
  for (u32 n = 0; n < kChannels; ++n) clear_record(cpu, record_of(n));
  set_status(cpu, 0);
  call<at::mccInitializeCheck, 1>(cpu, seconds);
}

// Closes every channel open here and ends the session; host I/O stays open.
void MCCExit(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 24);
  if (word(cpu, at::gMccInitialized) != 0) {
    for (u32 channel = 1; channel < kChannels; ++channel)
      if (open_here(cpu, channel)) call<at::MCCClose>(cpu, channel);
    set_error(cpu, kNone);
  } else {
    set_error(cpu, kNotInitialized);
  }
  set_word(cpu, at::gMccInitialized, 0);
  set_word(cpu, at::gMccSession, 0);
}

void MCCEnumDevices(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 callback = cpu.regs.gpr[3];
  if (callback == 0) set_error(cpu, kBadParam);
  if (call<at::HIOEnumDevices>(cpu, callback) != 0) {
    set_error(cpu, kNone);
    cpu.regs.gpr[3] = 1;
    return;
  }
  set_error(cpu, kBadParam);
  cpu.regs.gpr[3] = 0;
}

u32 free_blocks(Cpu& cpu, u32 mode) {
  if (!initialised(cpu)) return 0;
  if (mode > 2) return failed(cpu, kBadParam);
  if (!table_loaded(cpu)) return 0;
  set_error(cpu, kNone);
  return call<at::SearchFreeBlocks>(cpu, mode, 0) & 0xFF;
}

void MCCGetFreeBlocks(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 32);
  cpu.regs.gpr[3] = free_blocks(cpu, cpu.regs.gpr[3]);
}

void MCCGetLastError(Cpu& cpu) { cpu.regs.gpr[3] = byte(cpu, at::gLastError); }

// Copies the channel's four state bytes to `info`.
u32 channel_info(Cpu& cpu, u32 channel, u32 info) {
  if (!initialised(cpu) || !valid_channel(cpu, channel)) return 0;
  if (info == 0) return failed(cpu, kBadParam);
  if (!table_loaded(cpu)) return 0;
  call<at::memcpy>(cpu, info, record_of(channel), rec::kStateSize);
  set_error(cpu, kNone);
  return 1;
}

void MCCGetChannelInfo(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 48);
  cpu.regs.gpr[3] = channel_info(cpu, cpu.regs.gpr[3], cpu.regs.gpr[4]);
}

// Stores the channel's connection byte as a word at `out`; the state is
// copied to the frame's r1+24 first.
u32 connection_status(Cpu& cpu, u32 channel, u32 out, u32 state) {
  if (!initialised(cpu) || !valid_channel(cpu, channel) || !idle(cpu)) return 0;
  if (out == 0) return failed(cpu, kBadParam);
  if (call<at::MCCGetChannelInfo>(cpu, channel, state) == 0) return 0;
  set_word(cpu, out, byte(cpu, state + rec::connection));
  set_error(cpu, kNone);
  return 1;
}

void MCCGetConnectionStatus(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 40);
  const rt::Regs& r = cpu.regs;
  cpu.regs.gpr[3] = connection_status(cpu, r.gpr[3], r.gpr[4], r.gpr[1] + 24);
}

// A 24-bit user value to the host on a channel open on both sides; the
// connection word lies at r1+28.
u32 notify(Cpu& cpu, u32 channel, u32 value, u32 connection) {
  if (!initialised(cpu) || !valid_channel(cpu, channel) || !table_loaded(cpu)) return 0;
  if (call<at::MCCGetConnectionStatus>(cpu, channel, connection) == 0) return failed(cpu, kStatusFailed);
  if (word(cpu, connection) != mcc_channel::kConnected) return failed(cpu, kNotOpen);
  return call<at::NotifyCompulsorily>(cpu, channel, value | kUserNotification, kNoticeSeconds);
}

void MCCNotify(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 40);
  const rt::Regs& r = cpu.regs;
  cpu.regs.gpr[3] = notify(cpu, r.gpr[3], r.gpr[4], r.gpr[1] + 28);
}

// The previous mask, 0xFFFFFFFF on error; only the low 16 bits are kept.
u32 set_event_mask(Cpu& cpu, u32 channel, u32 mask) {
  if (!initialised(cpu) || !valid_channel(cpu, channel) || !table_loaded(cpu) || !opened_here(cpu, channel))
    return 0xFFFFFFFF;
  const u32 r = record_of(channel);
  const u32 old = word(cpu, r + rec::event_mask);
  set_word(cpu, r + rec::event_mask, mask & 0xFFFF);
  return old;
}

void MCCSetChannelEventMask(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 48);
  cpu.regs.gpr[3] = set_event_mask(cpu, cpu.regs.gpr[3], cpu.regs.gpr[4]);
}

// Joins a channel the host opened (same block count), or opens a free one on
// the first longest run of free blocks (its first block found at r1+52).
u32 open_channel(Cpu& cpu, u32 channel, u32 blocks, u32 callback, u32 first_free) {
  if (!initialised(cpu) || !valid_channel(cpu, channel) || !idle(cpu)) return 0;
  if (blocks == 0) return failed(cpu, kBadSize);
  if (!table_loaded(cpu)) return 0;
  const u32 r = record_of(channel);
  const u32 connection = byte(cpu, r + rec::connection);
  if (connection != 0) {
    if ((connection & mcc_channel::kTargetOpen) != 0) return failed(cpu, kAlreadyOpen);
    if (blocks != byte(cpu, r + rec::block_count)) return failed(cpu, kBadParam);
    set_byte(cpu, r + rec::connection, mcc_channel::kConnected);
    set_word(cpu, r + rec::callback, callback);
    if (call<at::FlushChannelInfo, 0>(cpu, at::gChannelInfo) == 0) return failed(cpu, kTableWrite);
    if (unmasked(cpu, channel, mcc_channel::kConnect)) {
      call<at::NotifyCompulsorily>(cpu, channel, mcc_channel::kConnect, kNoticeSeconds);
      call_channel(cpu, channel, mcc_channel::kConnect, 0);
    }
    set_error(cpu, kNone);
    return 1;
  }
  if ((call<at::SearchFreeBlocks>(cpu, 1, first_free) & 0xFF) < blocks) return failed(cpu, kNoSpace);
  set_byte(cpu, r + rec::first_block, byte(cpu, first_free));
  set_byte(cpu, r + rec::block_count, blocks);
  set_byte(cpu, r + rec::connection, mcc_channel::kTargetOpen);
  set_byte(cpu, r + rec::locked, 0);
  set_word(cpu, r + rec::event_mask, 0);
  set_word(cpu, r + rec::callback, callback);
  set_word(cpu, r + rec::stream_data_flag, 0);
  if (call<at::FlushChannelInfo, 1>(cpu, at::gChannelInfo) == 0) return failed(cpu, kTableWrite);
  set_error(cpu, kNone);
  return 1;
}

void MCCOpen(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 88);
  const rt::Regs& r = cpu.regs;
  cpu.regs.gpr[3] = open_channel(cpu, r.gpr[3], r.gpr[4] & 0xFF, r.gpr[5], r.gpr[1] + 52);
}

// Closes the channel on this side: a channel the host still holds keeps its
// record and hears of it (event 2); one open only here is cleared.
u32 close_channel(Cpu& cpu, u32 channel) {
  if (!initialised(cpu) || !valid_channel(cpu, channel) || !idle(cpu) || !table_loaded(cpu) ||
      !opened_here(cpu, channel))
    return 0;
  const u32 r = record_of(channel);
  set_byte(cpu, r + rec::connection, byte(cpu, r + rec::connection) & 0xFD);
  if (byte(cpu, r + rec::connection) == 0) clear_record(cpu, r);
  if (call<at::FlushChannelInfo>(cpu, at::gChannelInfo) == 0) return failed(cpu, kTableWrite);
  if (byte(cpu, r + rec::connection) != 0 && unmasked(cpu, channel, mcc_channel::kDisconnect)) {
    call<at::NotifyCompulsorily>(cpu, channel, mcc_channel::kDisconnect, kNoticeSeconds);
    call_channel(cpu, channel, mcc_channel::kDisconnect, 0);
  }
  set_error(cpu, kNone);
  return 1;
}

void MCCClose(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 56);
  cpu.regs.gpr[3] = close_channel(cpu, cpu.regs.gpr[3]);
}

struct Transfer {
  u32 channel, offset, buffer, size, async;
};

Transfer transfer_args(const Cpu& cpu) {
  const rt::Regs& r = cpu.regs;
  return {r.gpr[3], r.gpr[4], r.gpr[5], r.gpr[6], r.gpr[7]};
}

// The checks shared by reads and writes, in the guest's order; a write also
// refuses a channel the host locked.
bool transfer_allowed(Cpu& cpu, const Transfer& t, bool write) {
  if (!initialised(cpu) || !valid_channel(cpu, t.channel)) return false;
  if (t.async > 1 || ((t.buffer | t.size) & 0x1F) != 0 || (t.offset & 3) != 0) return failed(cpu, kBadParam);
  if (!idle(cpu) || !table_loaded(cpu, 0) || !opened_here(cpu, t.channel)) return false;
  const u32 r = record_of(t.channel);
  if (write && byte(cpu, r + rec::locked) == 1) return failed(cpu, kLocked);
  const u32 size = byte(cpu, r + rec::block_count) << kBlockShift;
  if (t.offset > size) return failed(cpu, kBadOffset);
  if (t.offset + t.size > size) return failed(cpu, kBadSize);
  return true;
}

u32 adapter_address(Cpu& cpu, const Transfer& t) {
  return byte(cpu, record_of(t.channel) + rec::first_block) * 0x2000 + t.offset;
}

u32 read_channel(Cpu& cpu, const Transfer& t) {
  if (!transfer_allowed(cpu, t, false)) return 0;
  const u32 addr = adapter_address(cpu, t);
  if (t.async == 0) {
    if (call<at::HIORead>(cpu, addr, t.buffer, t.size) == 0) return failed(cpu, kReadFailed);
    call<at::DCInvalidateRange, 0>(cpu, t.buffer, t.size);
    finish_transfer(cpu, t.channel, mcc_channel::kReadNotice, mcc_channel::kReadDone, 1);
  } else {
    if (call<at::MCCCheckAsyncDone>(cpu) == 0) return failed(cpu, kBusy);
    start_async(cpu, t.channel, 0);
    if (call<at::HIOReadAsync>(cpu, addr, t.buffer, t.size, at::MCCRxCallback) == 0) return failed(cpu, kReadFailed);
    call<at::DCInvalidateRange, 1>(cpu, t.buffer, t.size);
  }
  set_error(cpu, kNone);
  return 1;
}

void MCCRead(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 112);
  cpu.regs.gpr[3] = read_channel(cpu, transfer_args(cpu));
}

u32 write_channel(Cpu& cpu, const Transfer& t) {
  if (!transfer_allowed(cpu, t, true)) return 0;
  const u32 addr = adapter_address(cpu, t);
  if (t.async == 0) {
    call<at::DCFlushRange, 0>(cpu, t.buffer, t.size);
    if (call<at::HIOWrite>(cpu, addr, t.buffer, t.size) == 0) return failed(cpu, kWriteFailed);
    finish_transfer(cpu, t.channel, mcc_channel::kWriteNotice, mcc_channel::kWriteDone, 1);
  } else {
    if (call<at::MCCCheckAsyncDone>(cpu) == 0) return failed(cpu, kBusy);
    start_async(cpu, t.channel, kWriteDirection);
    call<at::DCFlushRange, 1>(cpu, t.buffer, t.size);
    if (call<at::HIOWriteAsync>(cpu, addr, t.buffer, t.size, at::MCCTxCallback) == 0)
      return failed(cpu, kWriteFailed);
  }
  set_error(cpu, kNone);
  return 1;
}

void MCCWrite(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 112);
  cpu.regs.gpr[3] = write_channel(cpu, transfer_args(cpu));
}

// 1 when no transfer runs (a finished one completed now: the slot freed,
// then its notice and callback), 0 while one runs.
u32 check_async_done(Cpu& cpu) {
  if (!initialised(cpu)) return 0;
  const u32 s = status(cpu);
  const u32 state = s >> 12;
  if (state == 1) return 0;
  if (state != 2) return 1;
  const u32 channel = s & 0xFF;
  const bool write = ((s >> 8) & 0xF) != 0;
  set_status(cpu, 0);
  if (write) finish_transfer(cpu, channel, mcc_channel::kWriteNotice, mcc_channel::kWriteDone, 0, 0);
  else finish_transfer(cpu, channel, mcc_channel::kReadNotice, mcc_channel::kReadDone, 1, 1);
  return 1;
}

void MCCCheckAsyncDone(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 64);
  cpu.regs.gpr[3] = check_async_done(cpu);
}

constexpr Port kPorts[] = {
    {at::callbackEventStream, callbackEventStream, rt::return_kind::none},
    {at::MCCStreamOpen, MCCStreamOpen, rt::return_kind::r3},
    {at::MCCStreamClose, MCCStreamClose, rt::return_kind::r3},
    {at::MCCStreamWrite, MCCStreamWrite, rt::return_kind::r3},
    {at::LoadChannelInfo, LoadChannelInfo, rt::return_kind::r3},
    {at::FlushChannelInfo, FlushChannelInfo, rt::return_kind::r3},
    {at::SetChannelInfoDirty, SetChannelInfoDirty, rt::return_kind::none},
    {at::MakeMemoryMap, MakeMemoryMap, rt::return_kind::none},
    {at::SearchFreeBlocks, SearchFreeBlocks, rt::return_kind::r3_byte},
    {at::NotifyCompulsorily, NotifyCompulsorily, rt::return_kind::r3},
    {at::WaitAMinute, WaitAMinute, rt::return_kind::r3},
    {at::MailboxCheck, MailboxCheck, rt::return_kind::none},
    {at::MCCExiCallback, MCCExiCallback, rt::return_kind::none},
    {at::MCCTxCallback, MCCTxCallback, rt::return_kind::none},
    {at::MCCRxCallback, MCCRxCallback, rt::return_kind::none},
    {at::mccInitializeCheck, mccInitializeCheck, rt::return_kind::r3},
    {at::MCCInit, MCCInit, rt::return_kind::r3},
    {at::MCCExit, MCCExit, rt::return_kind::none},
    {at::MCCEnumDevices, MCCEnumDevices, rt::return_kind::r3},
    {at::MCCGetFreeBlocks, MCCGetFreeBlocks, rt::return_kind::r3_byte},
    {at::MCCGetLastError, MCCGetLastError, rt::return_kind::r3_byte},
    {at::MCCGetChannelInfo, MCCGetChannelInfo, rt::return_kind::r3},
    {at::MCCGetConnectionStatus, MCCGetConnectionStatus, rt::return_kind::r3},
    {at::MCCNotify, MCCNotify, rt::return_kind::r3},
    {at::MCCSetChannelEventMask, MCCSetChannelEventMask, rt::return_kind::r3},
    {at::MCCOpen, MCCOpen, rt::return_kind::r3},
    {at::MCCClose, MCCClose, rt::return_kind::r3},
    {at::MCCRead, MCCRead, rt::return_kind::r3},
    {at::MCCWrite, MCCWrite, rt::return_kind::r3},
    {at::MCCCheckAsyncDone, MCCCheckAsyncDone, rt::return_kind::r3},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vessark_mcc_mcc
