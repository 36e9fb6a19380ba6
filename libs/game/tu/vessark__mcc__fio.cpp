// File I/O on the development host over one MCC channel: requests laid out
// in an 8 KiB packet buffer, announced and answered by notifications, write
// data sent as an MCC stream on the same channel.
#include "game/port.h"
#include "game/records/mcc_channel.h"
#include "game/shared/guest_calls.h"
#include "game/shared/guest_printer.h"
#include "game/shared/guest_wait.h"
#include "game/shared/sdk_clock.h"

namespace korv::game::tu::u_vessark_mcc_fio {
namespace {

namespace at {
constexpr u32 memcpy = 0x800031F4;
constexpr u32 MCCStreamOpen = 0x8032C7D0;
constexpr u32 MCCStreamClose = 0x8032C848;
constexpr u32 MCCStreamWrite = 0x8032C880;
constexpr u32 MCCInit = 0x8032D5E8;
constexpr u32 MCCGetConnectionStatus = 0x8032DB14;
constexpr u32 MCCNotify = 0x8032DBD4;
constexpr u32 MCCSetChannelEventMask = 0x8032DCB0;
constexpr u32 MCCOpen = 0x8032DDC0;
constexpr u32 MCCClose = 0x8032DFDC;
constexpr u32 MCCRead = 0x8032E1B8;
constexpr u32 MCCWrite = 0x8032E504;
constexpr u32 fioMccChannelEvent = 0x8032EA84;
constexpr u32 FIOInit = 0x8032EB44;
constexpr u32 FIOExit = 0x8032EC00;
constexpr u32 FIOQuery = 0x8032EC6C;
constexpr u32 FIOFopen = 0x8032ED8C;
constexpr u32 FIOFclose = 0x8032EE94;
constexpr u32 FIOFwrite = 0x8032EF48;
constexpr u32 fioPacketMakeHeader = 0x8032F020;
constexpr u32 fioPacketSendPacket = 0x8032F0E4;
constexpr u32 fioPacketReceiveResult = 0x8032F228;
constexpr u32 fioPacketReceiveDone = 0x8032F390;
constexpr u32 fioPacketWrite = 0x8032F39C;
constexpr u32 fioPacketResultWrite = 0x8032F468;
constexpr u32 OSReport = 0x803456A8;
constexpr u32 fio_no_answer_text = 0x80400918;
constexpr u32 fio_message_format = 0x804009A8;
constexpr u32 fio_block_not_written = 0x804009BC;
constexpr u32 fio_request_not_announced = 0x804009DC;
constexpr u32 fio_stream_not_closed_text = 0x80400A78;
constexpr u32 fio_channel_not_reopened_text = 0x80400A98;
constexpr u32 fio_channel_not_closed = 0x80400AB0;
constexpr u32 fio_stream_not_opened = 0x80400AD4;
constexpr u32 fio_stream_not_written = 0x80400AFC;
constexpr u32 gBuf = 0x804A5300;
constexpr u32 gmSizeOfBlocks = 0x804D5B78;
constexpr u32 gSizeOfBlocks = 0x804D5B79;
constexpr u32 gProcDone = 0x804D5B7C;
constexpr u32 gmChID = 0x804D70D0;
constexpr u32 gChID = 0x804D70D4;
constexpr u32 gQuery = 0x804D70D8;
constexpr u32 gProcBusy = 0x804D70DC;
constexpr u32 gStreamReady = 0x804D70E0;
constexpr u32 gLastErr = 0x804D70E4;
constexpr u32 bAsyncIsRead = 0x804D70E8;
constexpr u32 bAsyncBusy = 0x804D70EC;
constexpr u32 bAsyncBuffer = 0x804D70F0;
constexpr u32 gAsyncDataSize = 0x804D70F4;
constexpr u32 gRequestSequenceNumber = 0x804D70F8;
}  // namespace at

// FIOPacketHeader at the start of gBuf; the payload follows it.
namespace packet {
constexpr u32 size = 0x00;
constexpr u32 reserved = 0x04;  // u16
constexpr u32 protocol = 0x06;  // u16
constexpr u32 command = 0x08;
constexpr u32 sequence = 0x0C;
constexpr u32 payload = 0x10;
constexpr u32 kHeaderBytes = 16;
constexpr u16 kProtocolId = 0x0120;
constexpr u32 kBytes = 0x2000;  // a packet travels as whole 8 KiB blocks
}  // namespace packet

constexpr u32 payload_of(u32 offset) { return at::gBuf + packet::payload + offset; }

// Requests; a result carries the request's command + 1, its result code at
// payload + 0 and its value at payload + 4.
enum : u32 { kOpen = 0, kClose = 2, kWriteRequest = 6 };
constexpr u32 kWriteRequestPayload = 12;
constexpr u32 kOpenModeBits = 0xFFFFF1FC;  // any of these refuses the mode
constexpr u32 kBadHandle = 0xFFFFFFFF;
constexpr u32 kFailed = 0xFFFFFFFF;

// FIO error codes.
enum : u8 {
  kSuccess = 0x00,
  kWrongCommand = 0x81,
  kWrongSequence = 0x82,
  kWriteError = 0x83,
  kReadError = 0x84,
  kMccError = 0x87,
  kNoAnswer = 0x88,
  kAsyncBusy = 0xA1,
  kBadArgument = 0xB0,
};

// Notification values.
constexpr u32 kRequestWaiting = 0xF00000;
constexpr u32 kAreYouThere = 0x100120;
constexpr u32 kKindBits = 0xF00000;
constexpr u32 kQueryAnswer = 0x200000;
constexpr u32 kRequestDone = 0xF00000;
constexpr u32 kQueryTag = 0x0120;
constexpr u32 kSendingMask = 0xA0;    // write-done notice and write completed
constexpr u32 kReceivingMask = 0x50;  // read-done notice and read completed

constexpr u32 kAnswerSeconds = 10;
constexpr u32 kPauseSeconds = 5;

void set_error(Cpu& cpu, u8 code) { rt::write8(cpu, at::gLastErr, code); }
u32 failed(Cpu& cpu, u8 code, u32 result) {
  set_error(cpu, code);
  return result;
}

template <u32 Target, class... Args>
u32 call(Cpu& cpu, Args... args) {
  return call_args<kBody, Target>(cpu, args...);
}

// A failure message through the unit's message format, or a text alone;
// `site` numbers the report among the caller's.
void report_text(Cpu& cpu, u32 text, u32 site) {
  clear_float_args_flag(cpu);
  call_at_site(cpu, at::OSReport, site, {text});
}
void report(Cpu& cpu, u32 message, u32 site) {
  clear_float_args_flag(cpu);
  call_at_site(cpu, at::OSReport, site, {at::fio_message_format, message});
}

// `site` numbers the call among the caller's.
u32 set_mask(Cpu& cpu, u32 channel, u32 mask, u32 site) {
  return call_at_site(cpu, at::MCCSetChannelEventMask, site, {channel, mask});
}

// Waits up to ten seconds of guest time for the host to set `flag` to
// exactly 1; a time-out is reported. Its tick reads are the caller's first
// three.
bool answer_came(Cpu& cpu, u32 flag) {
  const u32 start = tick_from<kBody, 0>(cpu);
  for (;;) {
    if (word(cpu, flag) == 1) return true;
    const u32 elapsed = elapsed_ticks_from<kBody, 1, 2>(cpu, start);
    const u32 rate = ticks_per_second(cpu);
    if (rate == 0 || elapsed / rate < kAnswerSeconds) continue;
    report_text(cpu, at::fio_no_answer_text, 0);
    return false;
  }
}

// The first fields of a request, in the guest's order, with a new sequence
// number.
void write_header(Cpu& cpu, u32 command, u32 length) {
  set_word(cpu, at::gRequestSequenceNumber, word(cpu, at::gRequestSequenceNumber) + 1);
  set_word(cpu, at::gBuf + packet::command, command);
  set_word(cpu, at::gBuf + packet::sequence, word(cpu, at::gRequestSequenceNumber));
  set_word(cpu, at::gBuf + packet::size, length + packet::kHeaderBytes);
  rt::write16(cpu, at::gBuf + packet::reserved, 0);
  rt::write16(cpu, at::gBuf + packet::protocol, packet::kProtocolId);
}

// The host's result of a request with a value (the handle of an open, the
// count of a write): -1 when none came or its result code is not 0, which
// then stays in gLastErr.
u32 result_value(Cpu& cpu, u32 expected) {
  const u32 result = call<at::fioPacketReceiveResult>(cpu, expected, 1);
  if (result == 0) return kFailed;
  if (word(cpu, result) != 0) return failed(cpu, u8(word(cpu, result)), kFailed);
  set_error(cpu, kSuccess);
  return word(cpu, result + 4);
}

// The open check of the stream steps: the channel's connection word at
// `status`, read after each query; `site` numbers the query among the
// caller's.
u32 connection_of(Cpu& cpu, u32 channel, u32 status, u32 site) {
  call_at_site(cpu, at::MCCGetConnectionStatus, site, {channel, status});
  return word(cpu, status);
}

void fioMccChannelEvent(Cpu& cpu) {
  const u32 channel = cpu.regs.gpr[3];
  const u32 event = cpu.regs.gpr[4];
  const u32 value = cpu.regs.gpr[5];
  if (event == 0 || (event & (event - 1)) != 0 || event > mcc_channel::kUserNotice) return;
  switch (event) {
    case mcc_channel::kConnect:
      set_word(cpu, at::gChID, channel);
      break;
    case mcc_channel::kDisconnect:
      set_word(cpu, at::gChID, 0);
      break;
    case mcc_channel::kReadNotice:
    case mcc_channel::kWriteNotice:
      set_word(cpu, at::gStreamReady, event);
      break;
    case mcc_channel::kUserNotice:
      if ((value & kKindBits) == kQueryAnswer) {
        if ((value & 0xFFFF) == kQueryTag) set_word(cpu, at::gQuery, 1);
      } else if ((value & kKindBits) == kRequestDone) {
        set_word(cpu, at::gProcDone, 1);
        if (word(cpu, at::bAsyncBusy) != 0) set_word(cpu, at::bAsyncBusy, 2);
      }
      break;
    default:
      break;
  }
}

// The unit's globals for a channel (0 = none) of `blocks` blocks, the
// exchange idle, in the guest's order.
void set_link(Cpu& cpu, u32 channel, u32 blocks) {
  set_word(cpu, at::gChID, channel);
  set_word(cpu, at::gmChID, channel);
  rt::write8(cpu, at::gSizeOfBlocks, u8(blocks));
  rt::write8(cpu, at::gmSizeOfBlocks, u8(blocks));
  set_word(cpu, at::gQuery, 0);
  set_word(cpu, at::gProcDone, 1);
  set_word(cpu, at::gProcBusy, 0);
  set_error(cpu, kSuccess);
  set_word(cpu, at::bAsyncBusy, 0);
  set_word(cpu, at::bAsyncBuffer, 0);
  set_word(cpu, at::bAsyncIsRead, 0);
}

// MCC started (10 seconds for the host's handshake, no system-event
// callback), then the FIO channel opened; the globals are set only then.
u32 init(Cpu& cpu, u32 exi, u32 channel, u32 blocks) {
  if (call<at::MCCInit>(cpu, exi, kAnswerSeconds, 0) == 0) return failed(cpu, kMccError, 0);
  if (call<at::MCCOpen>(cpu, channel, blocks, at::fioMccChannelEvent) == 0) return failed(cpu, kMccError, 0);
  set_link(cpu, channel, blocks);
  return 1;
}

void FIOInit(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 32);
  const rt::Regs& r = cpu.regs;
  cpu.regs.gpr[3] = init(cpu, r.gpr[3], r.gpr[4], r.gpr[5] & 0xFF);
}

// Closes the channel and resets the globals; MCC and host I/O stay up.
void FIOExit(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 8);
  if (call<at::MCCClose>(cpu, word(cpu, at::gChID)) == 0) return set_error(cpu, kMccError);
  set_link(cpu, 0, 1);
}

// 1 when the host's file service answers; otherwise 0 after a pause of five
// seconds of guest time.
u32 query(Cpu& cpu) {
  if (word(cpu, at::gChID) != 0) {
    set_word(cpu, at::gQuery, 0);
    if (call<at::MCCNotify>(cpu, word(cpu, at::gChID), kAreYouThere) == 0) {
      set_error(cpu, kMccError);
    } else if (answer_came(cpu, at::gQuery)) {
      set_error(cpu, kSuccess);
      return 1;
    } else {
      set_error(cpu, kNoAnswer);
    }
  }
  const u32 start = tick_from<kBody, 3>(cpu);
  for (;;) {
    const u32 now = tick_from<kBody, 4>(cpu);
    const u32 rate = ticks_per_second(cpu);
    if (rate != 0 && (now - start) / rate >= kPauseSeconds) return 0;
  }
}

void FIOQuery(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 24);
  cpu.regs.gpr[3] = query(cpu);
}

// The name with its NUL goes from payload + 4 to the end of the packet
// buffer; a longer one would run past it into the data that follows, so it
// is refused as a bad argument.
constexpr u32 kLongestName = packet::kBytes - packet::payload - 4 - 1;

u32 open_file(Cpu& cpu, u32 name, u32 mode) {
  if (name == 0) return failed(cpu, kBadArgument, kFailed);
  if ((mode & kOpenModeBits) != 0) return failed(cpu, kBadArgument, kFailed);
  if (word(cpu, at::bAsyncBusy) != 0) return failed(cpu, kAsyncBusy, kFailed);
  cpu.regs.gpr[3] = name;
  call_guest_before<at::FIOFopen, at::fioPacketMakeHeader>(cpu);  // strlen
  const u32 length = cpu.regs.gpr[3];
  if (length > kLongestName) return failed(cpu, kBadArgument, kFailed);
  const u32 p = call<at::fioPacketMakeHeader>(cpu, kOpen, length + 5, 0);
  set_word(cpu, p, mode);
  cpu.regs.gpr[3] = name;
  call_guest_before<at::FIOFopen, at::memcpy>(cpu);  // strlen again
  call<at::memcpy>(cpu, p + 4, name, cpu.regs.gpr[3] + 1);
  if (call<at::fioPacketSendPacket>(cpu, 1, 0) == 0) return kFailed;
  return result_value(cpu, kOpen + 1);
}

void FIOFopen(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 32);
  cpu.regs.gpr[3] = open_file(cpu, cpu.regs.gpr[3], cpu.regs.gpr[4]);
}

// 1 once the host answered, whatever its result code (left in gLastErr).
u32 close_file(Cpu& cpu, u32 handle) {
  if (handle == kBadHandle || handle == 0) return failed(cpu, kBadArgument, 0);
  if (word(cpu, at::bAsyncBusy) != 0) return failed(cpu, kAsyncBusy, 0);
  const u32 p = call<at::fioPacketMakeHeader>(cpu, kClose, 4, 0);
  set_word(cpu, p, handle);
  if (call<at::fioPacketSendPacket>(cpu, 1, 0) == 0) return 0;
  const u32 result = call<at::fioPacketReceiveResult>(cpu, kClose + 1, 1);
  if (result == 0) return 0;
  set_error(cpu, u8(word(cpu, result)));
  return 1;
}

void FIOFclose(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 24);
  cpu.regs.gpr[3] = close_file(cpu, cpu.regs.gpr[3]);
}

u32 write_file(Cpu& cpu, u32 handle, u32 data, u32 size) {
  if (handle == kBadHandle || handle == 0) return failed(cpu, kBadArgument, kFailed);
  if (data == 0) return failed(cpu, kBadArgument, kFailed);
  if (size == 0) return 0;
  if (word(cpu, at::bAsyncBusy) != 0) return failed(cpu, kAsyncBusy, kFailed);
  const u32 written = call<at::fioPacketWrite>(cpu, handle, data, size, 0);
  if (i32(written) < 0) return failed(cpu, kWriteError, kFailed);
  set_error(cpu, kSuccess);
  return written;
}

void FIOFwrite(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 40);
  const rt::Regs& r = cpu.regs;
  cpu.regs.gpr[3] = write_file(cpu, r.gpr[3], r.gpr[4], r.gpr[5]);
}

// r3 = the payload; with r5 nonzero the header's words (not its reserved
// halfword) are byte-reversed.
void fioPacketMakeHeader(Cpu& cpu) {
  const u32 command = cpu.regs.gpr[3];
  const u32 length = cpu.regs.gpr[4];
  const u32 swap = cpu.regs.gpr[5];
  write_header(cpu, command, length);
  if (swap != 0) {
    for (const u32 field : {packet::command, packet::sequence, packet::size})
      set_word(cpu, at::gBuf + field, __builtin_bswap32(word(cpu, at::gBuf + field)));
    rt::write16(cpu, at::gBuf + packet::protocol, __builtin_bswap16(rt::read16(cpu, at::gBuf + packet::protocol)));
  }
  cpu.regs.gpr[3] = payload_of(0);
}

// Sends the request in gBuf (block 0) and the count - 1 blocks at `more`
// after it, once the previous exchange is over, and announces it.
u32 send_packet(Cpu& cpu, u32 count, u32 more) {
  const u32 previous = set_mask(cpu, word(cpu, at::gChID), kSendingMask, 0);
  // Only the host's notification (in an interrupt) ends these waits; guest
  // time runs on meanwhile so that it can come.
  while (word(cpu, at::gProcBusy) != 0) wait_step(cpu);
  while (word(cpu, at::gProcDone) == 0) wait_step(cpu);
  set_word(cpu, at::gProcDone, 0);
  set_word(cpu, at::gProcBusy, 1);
  for (u8 i = 0; i < count; ++i) {
    if (call<at::MCCWrite>(cpu, word(cpu, at::gChID), u32(i) << 13, at::gBuf, packet::kBytes, 0) == 0) {
      set_error(cpu, kWriteError);
      set_mask(cpu, word(cpu, at::gChID), previous, 1);
      report(cpu, at::fio_block_not_written, 0);
      return 0;
    }
    if (count > 1) {
      call<at::memcpy>(cpu, at::gBuf, more, packet::kBytes);
      more += packet::kBytes;
    }
  }
  set_mask(cpu, word(cpu, at::gChID), previous, 2);
  if (call<at::MCCNotify>(cpu, word(cpu, at::gChID), kRequestWaiting) != 0) {
    set_error(cpu, kSuccess);
    return 1;
  }
  set_error(cpu, kMccError);
  report(cpu, at::fio_request_not_announced, 1);
  return 0;
}

void fioPacketSendPacket(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 40);
  cpu.regs.gpr[3] = send_packet(cpu, cpu.regs.gpr[3] & 0xFF, cpu.regs.gpr[4]);
}

// `site` numbers the call among the caller's.
void receive_done(Cpu& cpu, u32 site) { call_at_site(cpu, at::fioPacketReceiveDone, site); }

// The host's result read back into gBuf and checked against the request;
// r3 = its payload, 0 on failure. Every failure ends the exchange.
u32 receive_result(Cpu& cpu, u32 expected, u32 finish) {
  if (!answer_came(cpu, at::gProcDone)) {
    set_error(cpu, kNoAnswer);
    receive_done(cpu, 0);
    return 0;
  }
  const u32 previous = set_mask(cpu, word(cpu, at::gChID), kReceivingMask, 0);
  if (call<at::MCCRead>(cpu, word(cpu, at::gChID), 0, at::gBuf, packet::kBytes, 0) == 0) {
    set_error(cpu, kReadError);
    set_mask(cpu, word(cpu, at::gChID), previous, 1);
    receive_done(cpu, 1);
    return 0;
  }
  set_mask(cpu, word(cpu, at::gChID), previous, 2);
  if (word(cpu, at::gBuf + packet::command) != expected) {
    set_error(cpu, kWrongCommand);
    receive_done(cpu, 2);
    return 0;
  }
  if (word(cpu, at::gBuf + packet::sequence) != word(cpu, at::gRequestSequenceNumber)) {
    set_error(cpu, kWrongSequence);
    receive_done(cpu, 3);
    return 0;
  }
  if (finish != 0) receive_done(cpu, 4);
  set_error(cpu, kSuccess);
  return payload_of(0);
}

void fioPacketReceiveResult(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 48);
  cpu.regs.gpr[3] = receive_result(cpu, cpu.regs.gpr[3], cpu.regs.gpr[4]);
}

void fioPacketReceiveDone(Cpu& cpu) { set_word(cpu, at::gProcBusy, 0); }

// A write request, then (synchronously) its data and result.
u32 packet_write(Cpu& cpu, u32 handle, u32 data, u32 size, u32 async) {
  write_header(cpu, kWriteRequest, kWriteRequestPayload);
  set_word(cpu, payload_of(0), handle);
  set_word(cpu, payload_of(4), size);
  if (call<at::fioPacketSendPacket>(cpu, 1, 0) == 0) return kFailed;
  set_word(cpu, at::gStreamReady, 0);
  if (async != 0) {
    set_word(cpu, at::gAsyncDataSize, size);
    return 0;
  }
  return call<at::fioPacketResultWrite>(cpu, data, size);
}

void fioPacketWrite(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 104);
  const rt::Regs& r = cpu.regs;
  cpu.regs.gpr[3] = packet_write(cpu, r.gpr[3], r.gpr[4], r.gpr[5], r.gpr[6]);
}

// The stream part of a write: the channel closed, used as a stream for the
// data once the host has joined it, and reopened; a failing step is
// reported and the host's result still read. Connection words at r1+16 and
// r1+8.
void stream_data(Cpu& cpu, u32 channel, u32 blocks, u32 data, u32 size) {
  const u32 sp = cpu.regs.gpr[1];
  if (call<at::MCCClose>(cpu, channel) == 0) return report(cpu, at::fio_channel_not_closed, 0);
  const u32 nblocks = (size + 0x1FFF) >> 13;
  for (;;) {
    while (connection_of(cpu, channel, sp + 16, 0) != mcc_channel::kFree) {
    }
    if (call<at::MCCStreamOpen>(cpu, channel, blocks) != 0) break;
    report(cpu, at::fio_stream_not_opened, 1);
  }
  while (connection_of(cpu, channel, sp + 16, 1) != mcc_channel::kConnected) {
  }
  if (call<at::MCCStreamWrite>(cpu, channel, data, nblocks) == 0) report(cpu, at::fio_stream_not_written, 2);
  while (connection_of(cpu, channel, sp + 8, 2) == mcc_channel::kConnected) {
  }
  if (call<at::MCCStreamClose>(cpu, channel) == 0) return report_text(cpu, at::fio_stream_not_closed_text, 3);
  while (connection_of(cpu, channel, sp + 8, 3) == mcc_channel::kFree) {
  }
  if (call<at::MCCOpen>(cpu, channel, blocks, at::fioMccChannelEvent) == 0)
    report_text(cpu, at::fio_channel_not_reopened_text, 4);
}

u32 result_write(Cpu& cpu, u32 data, u32 size) {
  const u32 channel = word(cpu, at::gmChID);
  const u32 blocks = rt::read8(cpu, at::gmSizeOfBlocks);
  const u32 previous = set_mask(cpu, channel, 0, 0);
  set_mask(cpu, channel, previous, 1);
  stream_data(cpu, channel, blocks, data, size);
  set_mask(cpu, word(cpu, at::gChID), previous, 2);
  return result_value(cpu, kWriteRequest + 1);
}

void fioPacketResultWrite(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 56);
  cpu.regs.gpr[3] = result_write(cpu, cpu.regs.gpr[3], cpu.regs.gpr[4]);
}

constexpr Port kPorts[] = {
    {at::fioMccChannelEvent, fioMccChannelEvent, rt::return_kind::none},
    {at::FIOInit, FIOInit, rt::return_kind::r3},
    {at::FIOExit, FIOExit, rt::return_kind::none},
    {at::FIOQuery, FIOQuery, rt::return_kind::r3},
    {at::FIOFopen, FIOFopen, rt::return_kind::r3},
    {at::FIOFclose, FIOFclose, rt::return_kind::r3},
    {at::FIOFwrite, FIOFwrite, rt::return_kind::r3},
    {at::fioPacketMakeHeader, fioPacketMakeHeader, rt::return_kind::r3},
    {at::fioPacketSendPacket, fioPacketSendPacket, rt::return_kind::r3},
    {at::fioPacketReceiveResult, fioPacketReceiveResult, rt::return_kind::r3},
    {at::fioPacketReceiveDone, fioPacketReceiveDone, rt::return_kind::none},
    {at::fioPacketWrite, fioPacketWrite, rt::return_kind::r3},
    {at::fioPacketResultWrite, fioPacketResultWrite, rt::return_kind::r3},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vessark_mcc_fio
