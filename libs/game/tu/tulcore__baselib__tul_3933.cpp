// The engine's protocol on the host link's message channel 15: queued host
// notices, requests read and dispatched to handlers with their responses,
// the channel open/close handler, pings, and a buffer dumped to a host file
// through FIO.
#include "game/port.h"
#include "game/records/mcc_channel.h"
#include "game/shared/guest_calls.h"
#include "game/shared/guest_printer.h"
#include "game/shared/sdk_clock.h"
#include "rt/call_adapters.h"

namespace korv::game::tu::u_tulcore_baselib_tul_3933 {
namespace {

namespace at {
constexpr u32 memset = 0x80003100;
constexpr u32 MCCStreamOpen = 0x8032C7D0;
constexpr u32 MCCGetFreeBlocks = 0x8032D9AC;
constexpr u32 MCCGetLastError = 0x8032DA3C;
constexpr u32 MCCNotify = 0x8032DBD4;
constexpr u32 MCCOpen = 0x8032DDC0;
constexpr u32 MCCClose = 0x8032DFDC;
constexpr u32 MCCRead = 0x8032E1B8;
constexpr u32 MCCWrite = 0x8032E504;
constexpr u32 FIOQuery = 0x8032EC6C;
constexpr u32 FIOFopen = 0x8032ED8C;
constexpr u32 FIOFclose = 0x8032EE94;
constexpr u32 FIOFwrite = 0x8032EF48;
constexpr u32 OSReport = 0x803456A8;
constexpr u32 TUL_Rand = 0x803804F8;
constexpr u32 tul_80392E80 = 0x80392E80;
constexpr u32 fn_803932D0 = 0x803932D0;
constexpr u32 tul_80393328 = 0x80393328;
constexpr u32 tul_80393440 = 0x80393440;
constexpr u32 tul_80393840 = 0x80393840;
constexpr u32 tul_80393844 = 0x80393844;
constexpr u32 tul_80393A04 = 0x80393A04;
constexpr u32 tul_80393A54 = 0x80393A54;
constexpr u32 tul_80393A5C = 0x80393A5C;
constexpr u32 host_link_notify_failed_format = 0x8040A920;
constexpr u32 host_link_handlers = 0x8040A93C;
constexpr u32 host_link_free_blocks_format = 0x8040A9BC;
constexpr u32 dump_open_failed_text = 0x8040A9F0;
constexpr u32 dump_rate_format = 0x8040AA60;
constexpr u32 dump_short_write_text = 0x8040AA88;
constexpr u32 tul_804CEB40 = 0x804CEB40;
constexpr u32 tul_804CF740 = 0x804CF740;
constexpr u32 host_link_response = 0x804CF780;
constexpr u32 host_link_request = 0x804CF7C0;
constexpr u32 tul_804D78A0 = 0x804D78A0;
constexpr u32 tul_804D78A8 = 0x804D78A8;
constexpr u32 tul_804D78AC = 0x804D78AC;
constexpr u32 tul_804D78B0 = 0x804D78B0;
constexpr u32 tul_804D78B4 = 0x804D78B4;
constexpr u32 tul_804D78B8 = 0x804D78B8;
constexpr u32 tul_804D78BC = 0x804D78BC;
constexpr u32 tul_804D78C0 = 0x804D78C0;
}  // namespace at

// HostLinkNotice, 12 bytes per slot of the ring.
namespace notice {
constexpr u32 channel = 0;
constexpr u32 event = 4;
constexpr u32 value = 8;
constexpr u32 kSize = 12;
}  // namespace notice

// HostLinkMessage: a request or response; 32 bytes travel.
namespace message {
constexpr u32 tag = 0;
constexpr u32 flags = 4;    // u8
constexpr u32 command = 5;  // u8
constexpr u32 code = 6;     // u16: the request's argument, the response's status
constexpr u32 kBytes = 32;
constexpr u8 kResponse = 0x80;
}  // namespace message

constexpr u32 kRingSlots = 256;
constexpr u32 kChannel = 15;
constexpr u32 kSlots = 128;
constexpr u32 kResponseArea = 0x1000;
constexpr u32 kHandlers = 32;

// Notification values.
constexpr u32 kRequest = 0x80;
constexpr u32 kPing = 0x100;
constexpr u32 kPingAnswer = 0x200;

// The open/close handler's codes and statuses.
constexpr u32 kOpenCode = 0x100;
constexpr u32 kCloseCode = 0x200;
constexpr u32 kStreamChannel = 0x80;
constexpr u32 kFirstHandedOut = 2;
constexpr u32 kClosed = 0;
constexpr u32 kNoFreeChannel = 0x8001;
constexpr u32 kNotInUse = 0x8002;
constexpr u32 kNoRoom = 0x8010;

constexpr u32 kPingSeconds = 3;
constexpr u32 kNoFio = 0xFFFFFFFB;  // -5
constexpr u32 kDumpOpenMode = 0xA02;
constexpr u32 kNoHandle = 0xFFFFFFFF;

u32 byte(Cpu& cpu, u32 addr) { return rt::read8(cpu, addr); }
u32 table_word(u32 channel) { return at::tul_804CF740 + 4 * channel; }

template <u32 Target, u32 K = rt::kSoleSite, class... Args>
u32 call(Cpu& cpu, Args... args) {
  return call_args<kBody, Target, K>(cpu, args...);
}

u32 ring_slot(u32 index) { return u32(i32(index) % i32(kRingSlots)); }

// A failed notification is reported with MCC's error code. K numbers the
// notification among the caller's, KError the error query and its print.
template <u32 K = rt::kSoleSite, u32 KError = rt::kSoleSite>
void notify_host(Cpu& cpu, u32 value) {
  if (call<at::MCCNotify, K>(cpu, kChannel, value) != 0) return;
  const u32 code = call<at::MCCGetLastError, KError>(cpu) & 0xFF;
  print_from<kBody, at::OSReport, KError>(cpu, {at::host_link_notify_failed_format, code});
}

// The status into the response, the response into the next response slot,
// and the host told of it (the handler's K-th response; KError as for
// notify_host).
template <u32 K, u32 KError>
void send_response(Cpu& cpu, u32 response, u32 status) {
  rt::write16(cpu, response + message::code, u16(status));
  call<at::MCCWrite, K>(cpu, kChannel, kResponseArea + message::kBytes * word(cpu, at::tul_804D78AC), response,
                        message::kBytes, 0);
  notify_host<K, KError>(cpu, word(cpu, at::tul_804D78AC) + kSlots);
  set_word(cpu, at::tul_804D78AC, u32(i32(word(cpu, at::tul_804D78AC) + 1) % i32(kSlots)));
}

// The channel callback: user notifications queued for the next poll until
// the count passes 256.
void fn_803932D0(Cpu& cpu) {
  const rt::Regs& r = cpu.regs;
  const u32 count = word(cpu, at::tul_804D78BC);
  if (r.gpr[4] != mcc_channel::kUserNotice || i32(count) > i32(kRingSlots)) return;
  const u32 slot = at::tul_804CEB40 + notice::kSize * ring_slot(word(cpu, at::tul_804D78B8) + count);
  set_word(cpu, slot + notice::channel, r.gpr[3]);
  set_word(cpu, slot + notice::event, mcc_channel::kUserNotice);
  set_word(cpu, slot + notice::value, r.gpr[5]);
  set_word(cpu, at::tul_804D78BC, word(cpu, at::tul_804D78BC) + 1);
}

// Pings the host with a random token and polls the link for up to three
// seconds of guest time; r3 = 1 when the answer came.
u32 ping(Cpu& cpu) {
  if (word(cpu, at::tul_804D78B4) != 0) return 0;
  set_word(cpu, at::tul_804D78B4, 1);
  const u32 token = u32(i32(call<at::TUL_Rand>(cpu)) % 255);
  set_word(cpu, at::tul_804D78B0, token);
  notify_host(cpu, token + kPing);
  const u32 t0 = tick_from<kBody, 0>(cpu);
  const u32 rate = ticks_per_second(cpu);
  for (;;) {
    call<at::tul_80392E80>(cpu);
    const bool answered = word(cpu, at::tul_804D78B0) == 0;
    if (!answered) {
      const u32 t = tick_from<kBody, 1>(cpu);
      if (rate == 0 || (t - t0) / rate < kPingSeconds) continue;
    }
    set_word(cpu, at::tul_804D78B4, 0);
    return answered;
  }
}

void tul_80393328(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 24);
  cpu.regs.gpr[3] = ping(cpu);
}

// Opens channel i (the lowest free from 2) with the request's block count
// when the adapter has room, answering with the channel or the refusal.
void open_for_host(Cpu& cpu, u32 code, u32 response) {
  const u32 blocks = code & 0xF;
  u32 channel = kFirstHandedOut;
  while (channel < kChannel + 1 && word(cpu, table_word(channel)) != 0) ++channel;
  if (channel > kChannel) return send_response<2, 2>(cpu, response, kNoFreeChannel);
  const u32 room = call<at::MCCGetFreeBlocks>(cpu, 1) & 0xFF;
  if (room == 0) {
    const u32 error = call<at::MCCGetLastError, 3>(cpu) & 0xFF;
    if (error != 0) print_from<kBody, at::OSReport, 3>(cpu, {at::host_link_free_blocks_format, error});
  }
  if (blocks > room) return send_response<3, 4>(cpu, response, kNoRoom + room);
  set_word(cpu, table_word(channel), 1);
  send_response<4, 5>(cpu, response, channel);
  if ((code & kStreamChannel) != 0) call<at::MCCStreamOpen>(cpu, channel, blocks);
  else call<at::MCCOpen>(cpu, channel, blocks, 0);
}

// The handler of the host's channel requests: r3 = request, r4 = response.
void tul_80393440(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 56);
  const u32 request = cpu.regs.gpr[3];
  const u32 response = cpu.regs.gpr[4];
  const u32 code = rt::read16(cpu, request + message::code);
  if ((code & 0xFF00) == kCloseCode) {
    const u32 channel = code & 0xF;
    if (word(cpu, table_word(channel)) != 1) return send_response<1, 1>(cpu, response, kNotInUse);
    send_response<0, 0>(cpu, response, kClosed);
    set_word(cpu, table_word(channel), 0);
    call<at::MCCClose>(cpu, channel);
  } else if ((code & 0xFF00) == kOpenCode) {
    open_for_host(cpu, code, response);
  }
}

// A request waiting in slot n: read, answered through its command's
// handler (a response prepared for it), or dropped.
void serve_request(Cpu& cpu, u32 slot) {
  call<at::memset, 0>(cpu, at::host_link_request, 0, message::kBytes);
  set_word(cpu, at::tul_804D78A8, slot);
  const u32 offset = word(cpu, at::tul_804D78A8) * message::kBytes;
  if (call<at::MCCRead>(cpu, kChannel, offset, at::host_link_request, message::kBytes, 0) == 0) return;
  if ((byte(cpu, at::host_link_request + message::flags) & message::kResponse) != 0) return;
  call<at::memset, 1>(cpu, at::host_link_response, 0, message::kBytes);
  rt::write8(cpu, at::host_link_response + message::flags,
             u8(byte(cpu, at::host_link_response + message::flags) | message::kResponse));
  set_word(cpu, at::host_link_response + message::tag, word(cpu, at::host_link_request + message::tag));
  rt::write8(cpu, at::host_link_response + message::command, u8(byte(cpu, at::host_link_request + message::command)));
  const u32 command = byte(cpu, at::host_link_request + message::command);
  if (command >= kHandlers) return;
  const u32 handler = word(cpu, at::host_link_handlers + 4 * command);
  if (handler == 0) return;
  set_args(cpu, {at::host_link_request, at::host_link_response});
  call_through(cpu, handler & ~3u, 2);
}

// Drains the notice ring (entries taken with interrupts off): ping answers,
// the host's pings, and requests.
void tul_80393844(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 40);
  for (;;) {
    const u32 level = disable_interrupts_from<kBody>(cpu);
    if (word(cpu, at::tul_804D78BC) == 0) return restore_interrupts_from<kBody, 0>(cpu, level);
    const u32 entry = at::tul_804CEB40 + notice::kSize * word(cpu, at::tul_804D78B8);
    const u32 channel = word(cpu, entry + notice::channel);
    const u32 event = word(cpu, entry + notice::event);
    const u32 value = word(cpu, entry + notice::value);
    set_word(cpu, at::tul_804D78BC, word(cpu, at::tul_804D78BC) - 1);
    set_word(cpu, at::tul_804D78B8, ring_slot(word(cpu, at::tul_804D78B8) + 1));
    restore_interrupts_from<kBody, 1>(cpu, level);
    if (channel != kChannel || event != mcc_channel::kUserNotice) continue;
    if ((value & 0xFFFFFF00) == kPingAnswer) {
      if (word(cpu, at::tul_804D78B0) == (value & 0xFF)) set_word(cpu, at::tul_804D78B0, 0);
    } else if ((value & 0xFFFFFF00) == kPing) {
      notify_host(cpu, (value & 0xFF) | kPingAnswer);
    } else if ((value & 0xFFFFFF80) == kRequest) {
      serve_request(cpu, value & 0x7F);
    }
  }
}

// r3 = 1 while FIO is usable; a failed query clears the FIO-ready flag.
void tul_80393A04(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 8);
  if (word(cpu, at::tul_804D78A0) == 0) {
    cpu.regs.gpr[3] = 0;
    return;
  }
  if (call<at::FIOQuery>(cpu) != 0) {
    cpu.regs.gpr[3] = 1;
    return;
  }
  set_word(cpu, at::tul_804D78A0, 0);
  cpu.regs.gpr[3] = 0;
}

// One store; r3 is left as it came.
void tul_80393A54(Cpu& cpu) { set_word(cpu, at::tul_804D78C0, cpu.regs.gpr[3]); }

f64 single_of(u32 value) { return ppc::to_single(f64(value)); }
f64 single_of_signed(u32 value) { return ppc::to_single(f64(i32(value))); }

rt::VarArg word_arg(u32 w) { return {0, w, 0}; }
rt::VarArg double_arg(f64 d) { return {2, 0, ppc::bits_of(d)}; }

// Writes r5 bytes at r4 to the host file named r3 (one leading slash
// dropped) and reports the time and rate; r3 = the size, -5 without FIO, -1
// when the file does not open, the written count (as a single, truncated)
// after a short write.
u32 dump(Cpu& cpu, u32 name, u32 buffer, u32 size) {
  if (word(cpu, at::tul_804D78A0) == 0) return kNoFio;
  if (call<at::FIOQuery>(cpu) == 0) {
    set_word(cpu, at::tul_804D78A0, 0);
    return kNoFio;
  }
  const u32 first = byte(cpu, name);
  const u32 t0 = tick_from<kBody, 0>(cpu);
  if (first == '/') ++name;
  const u32 handle = call<at::FIOFopen>(cpu, name, kDumpOpenMode);
  if (handle == kNoHandle) {
    print_from<kBody, at::OSReport, 0>(cpu, {at::dump_open_failed_text});
    return kNoHandle;
  }
  const u32 written = call<at::FIOFwrite>(cpu, handle, buffer, size);
  const f64 wanted = single_of_signed(size);
  const f64 done = single_of(written);
  ppc::fcmp(cpu.regs, 0, wanted, done);
  if (wanted != done) {
    print_from<kBody, at::OSReport, 1>(cpu, {at::dump_short_write_text});
    call<at::FIOFclose, 0>(cpu, handle);
    return u32(ppc::truncate_to_i32(done));
  }
  call<at::FIOFclose, 1>(cpu, handle);
  const u32 t = tick_from<kBody, 1>(cpu);
  const f64 seconds = ppc::fdivs(single_of(t - t0), single_of(ticks_per_second(cpu)));
  const f64 k = ppc::fdivs(1.0, 1024.0);
  const f64 bits = ppc::fmuls(8.0, wanted);
  const f64 rate = ppc::fmuls(k, ppc::fdivs(bits, seconds));
  const rt::VarArg values[] = {word_arg(name), word_arg(size), double_arg(seconds), double_arg(rate)};
  rt::call_varargs_i(cpu, at::OSReport, at::dump_rate_format, values);
  return size;
}

void tul_80393A5C(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 88);
  const rt::Regs& r = cpu.regs;
  cpu.regs.gpr[3] = dump(cpu, r.gpr[3], r.gpr[4], r.gpr[5]);
}

constexpr Port kPorts[] = {
    {at::fn_803932D0, fn_803932D0, rt::return_kind::none},
    {at::tul_80393328, tul_80393328, rt::return_kind::r3},
    {at::tul_80393440, tul_80393440, rt::return_kind::none},
    {at::tul_80393840, rt::empty_port, rt::return_kind::none},
    {at::tul_80393844, tul_80393844, rt::return_kind::none},
    {at::tul_80393A04, tul_80393A04, rt::return_kind::r3},
    {at::tul_80393A54, tul_80393A54, rt::return_kind::none},
    {at::tul_80393A5C, tul_80393A5C, rt::return_kind::r3},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_tulcore_baselib_tul_3933
