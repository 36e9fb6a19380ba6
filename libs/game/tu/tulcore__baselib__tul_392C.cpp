// The engine's link with a development host: set-up (adapter search, MCC
// start with a system-event queue), the per-frame poll that connects FIO and
// the message channel on the host's "initialised" event and pings it on
// "session ended", and the MCC error report.
#include <iterator>

#include "game/port.h"
#include "game/records/mcc_channel.h"
#include "game/shared/guest_calls.h"
#include "game/shared/guest_printer.h"
#include "game/shared/sdk_clock.h"

namespace korv::game::tu::u_tulcore_baselib_tul_392C {
namespace {

namespace at {
constexpr u32 MCCInit = 0x8032D5E8;
constexpr u32 MCCExit = 0x8032D88C;
constexpr u32 MCCEnumDevices = 0x8032D954;
constexpr u32 MCCGetLastError = 0x8032DA3C;
constexpr u32 MCCGetConnectionStatus = 0x8032DB14;
constexpr u32 MCCOpen = 0x8032DDC0;
constexpr u32 FIOInit = 0x8032EB44;
constexpr u32 FIOExit = 0x8032EC00;
constexpr u32 OSReport = 0x803456A8;
constexpr u32 fn_80392CCC = 0x80392CCC;
constexpr u32 fn_80392CD8 = 0x80392CD8;
constexpr u32 fn_80392E2C = 0x80392E2C;
constexpr u32 tul_80392E80 = 0x80392E80;
constexpr u32 tul_803931A4 = 0x803931A4;
constexpr u32 fn_803932D0 = 0x803932D0;
constexpr u32 tul_80393328 = 0x80393328;
constexpr u32 tul_80393844 = 0x80393844;
constexpr u32 tul_80393A54 = 0x80393A54;
constexpr u32 host_link_error_messages = 0x8040A540;
constexpr u32 host_link_unknown_error = 0x8040A76C;
constexpr u32 host_link_labelled_error_format = 0x8040A77C;
constexpr u32 host_link_error_format = 0x8040A780;
constexpr u32 host_link_restart_text = 0x8040A800;
constexpr u32 host_link_restart_failed_text = 0x8040A81C;
constexpr u32 host_link_initialised_text = 0x8040A82C;
constexpr u32 host_link_fio_text = 0x8040A838;
constexpr u32 host_link_channel_text = 0x8040A858;
constexpr u32 host_link_connect_text = 0x8040A878;
constexpr u32 host_link_session_ended_text = 0x8040A884;
constexpr u32 host_link_ping_failed_text = 0x8040A8B0;
constexpr u32 host_link_ping_answered_text = 0x8040A8BC;
constexpr u32 host_link_setup_failed_format = 0x8040A8E0;
constexpr u32 host_link_setup_format = 0x8040A904;
constexpr u32 tul_804CE728 = 0x804CE728;
constexpr u32 tul_804CF740 = 0x804CF740;
constexpr u32 host_link_failed_text = 0x804D60A8;
constexpr u32 host_link_done_text = 0x804D60AC;
constexpr u32 tul_804D7890 = 0x804D7890;
constexpr u32 tul_804D7894 = 0x804D7894;
constexpr u32 tul_804D7898 = 0x804D7898;
constexpr u32 tul_804D789C = 0x804D789C;
constexpr u32 tul_804D78A0 = 0x804D78A0;
constexpr u32 tul_804D78A8 = 0x804D78A8;
constexpr u32 tul_804D78AC = 0x804D78AC;
constexpr u32 tul_804D78B8 = 0x804D78B8;
constexpr u32 tul_804D78BC = 0x804D78BC;
}  // namespace at

// The MCC error messages of codes 1-21, in code order.
constexpr u32 kErrorMessages[] = {
    0x8040A540, 0x8040A558, 0x8040A564, 0x8040A570, 0x8040A58C, 0x8040A5A8, 0x8040A5C4,
    0x8040A5E0, 0x8040A5FC, 0x8040A618, 0x8040A634, 0x8040A650, 0x8040A668, 0x8040A684,
    0x8040A6A0, 0x8040A6B4, 0x8040A6D0, 0x8040A6F0, 0x8040A710, 0x8040A730, 0x8040A750,
};
static_assert(kErrorMessages[0] == at::host_link_error_messages);

constexpr u32 kRingSlots = 256;
enum : u32 { kSessionEnded = 1, kInitialised = 2 };
constexpr u32 kFioChannel = 1;
constexpr u32 kFioBlocks = 10;
constexpr u32 kMessageChannel = 15;
constexpr u32 kConnectSeconds = 3;
constexpr u32 kChannels = 16;
constexpr u32 kReservedChannels[] = {0, 8, 15};

template <u32 Target, u32 K = rt::kSoleSite, class... Args>
u32 call(Cpu& cpu, Args... args) {
  return call_args<kBody, Target, K>(cpu, args...);
}

// K numbers the print among the caller's.
template <u32 K>
void print(Cpu& cpu, u32 format) {
  print_from<kBody, at::OSReport, K>(cpu, {format});
}

// The ring's remainders are those of signed division.
u32 ring_slot(u32 index) { return u32(i32(index) % i32(kRingSlots)); }

// All channels free but 0, 8 and the message channel 15.
void reset_channel_table(Cpu& cpu) {
  for (u32 i = 0; i < kChannels; ++i) set_word(cpu, at::tul_804CF740 + 4 * i, 0);
  for (const u32 i : kReservedChannels) set_word(cpu, at::tul_804CF740 + 4 * i, 1);
}

// FIO and MCC shut down and MCC started again with the same adapter. The
// poll has a copy of it at each failure: KPrint is its first print's site
// among the poll's, K its site of each of its calls.
template <u32 KPrint, u32 K>
void restart_link(Cpu& cpu) {
  print<KPrint>(cpu, at::host_link_restart_text);
  call<at::FIOExit, K>(cpu);
  set_word(cpu, at::tul_804D78A0, 0);
  call<at::MCCExit, K>(cpu);
  if (call<at::MCCInit, K>(cpu, word(cpu, at::tul_804D7890), 0, at::fn_80392E2C) == 0)
    print<KPrint + 1>(cpu, at::host_link_restart_failed_text);
}

// The host ended its session: a ping tells whether it is still there.
void session_ended(Cpu& cpu) {
  print<0>(cpu, at::host_link_session_ended_text);
  if (call<at::tul_80393328>(cpu) != 0) return print<1>(cpu, at::host_link_ping_answered_text);
  print<2>(cpu, at::host_link_ping_failed_text);
  restart_link<3, 0>(cpu);
}

// The host initialised its side: FIO on channel 1, then the message channel
// 15, connected within three seconds of guest time. The connection word
// lies at `status`.
void host_initialised(Cpu& cpu, u32 status) {
  print<5>(cpu, at::host_link_initialised_text);
  set_word(cpu, at::tul_804D78AC, 0);
  set_word(cpu, at::tul_804D78A8, 0);
  print<6>(cpu, at::host_link_fio_text);
  if (call<at::FIOInit>(cpu, word(cpu, at::tul_804D7890), kFioChannel, kFioBlocks) != 0) {
    print<7>(cpu, at::host_link_done_text);
    set_word(cpu, at::tul_804D78A0, 1);
  } else {
    print<8>(cpu, at::host_link_failed_text);
  }
  print<9>(cpu, at::host_link_channel_text);
  if (call<at::MCCOpen>(cpu, kMessageChannel, 1, at::fn_803932D0) == 0) {
    print<10>(cpu, at::host_link_failed_text);
    return restart_link<11, 1>(cpu);
  }
  print<13>(cpu, at::host_link_connect_text);
  const u32 t0 = tick_from<kBody, 0>(cpu);
  for (;;) {
    if (call<at::MCCGetConnectionStatus>(cpu, kMessageChannel, status) != 0 && word(cpu, status) == mcc_channel::kConnected) break;
    const u32 t = tick_from<kBody, 1>(cpu);
    const u32 rate = ticks_per_second(cpu);
    if (rate != 0 && (t - t0) / rate >= kConnectSeconds) {
      print<14>(cpu, at::host_link_failed_text);
      return restart_link<15, 2>(cpu);
    }
  }
  print<17>(cpu, at::host_link_done_text);
  reset_channel_table(cpu);
}

// The enumeration callback: r3 = the device found; r3 = 0.
void fn_80392CCC(Cpu& cpu) {
  set_word(cpu, at::tul_804D7894, cpu.regs.gpr[3]);
  cpu.regs.gpr[3] = 0;
}

// Reports the last MCC error with its message (and the label at r3 when it
// is not 0); r3 = the code.
void fn_80392CD8(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 label = cpu.regs.gpr[3];
  const u32 code = call<at::MCCGetLastError>(cpu) & 0xFF;
  if (code != 0) {
    const u32 message = code <= std::size(kErrorMessages) ? kErrorMessages[code - 1] : at::host_link_unknown_error;
    if (label != 0)
      print_from<kBody, at::OSReport, 0>(cpu, {at::host_link_labelled_error_format, label, message, code});
    else
      print_from<kBody, at::OSReport, 1>(cpu, {at::host_link_error_format, message, code});
  }
  cpu.regs.gpr[3] = code;
}

// The system-event callback: events 1 and 2 queued until the count passes
// 256 (the 257th overwrites the oldest).
void fn_80392E2C(Cpu& cpu) {
  const u32 event = cpu.regs.gpr[3];
  if (event - 1 > 1) return;
  const u32 count = word(cpu, at::tul_804D7898);
  if (i32(count) > i32(kRingSlots)) return;
  set_word(cpu, at::tul_804CE728 + 4 * ring_slot(word(cpu, at::tul_804D789C) + count), event);
  set_word(cpu, at::tul_804D7898, word(cpu, at::tul_804D7898) + 1);
}

// Handles every queued system event (taken with interrupts off), then the
// message channel's notices; r3 = 0. The connection word lies at r1+24.
void tul_80392E80(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 72);
  const u32 status = cpu.regs.gpr[1] + 24;
  for (;;) {
    const u32 level = disable_interrupts_from<kBody>(cpu);
    if (word(cpu, at::tul_804D7898) == 0) {
      restore_interrupts_from<kBody, 0>(cpu, level);
      call<at::tul_80393844>(cpu);
      cpu.regs.gpr[3] = 0;
      return;
    }
    const u32 event = word(cpu, at::tul_804CE728 + 4 * word(cpu, at::tul_804D789C));
    set_word(cpu, at::tul_804D7898, word(cpu, at::tul_804D7898) - 1);
    set_word(cpu, at::tul_804D789C, ring_slot(word(cpu, at::tul_804D789C) + 1));
    restore_interrupts_from<kBody, 1>(cpu, level);
    if (event == kSessionEnded) session_ended(cpu);
    else if (event == kInitialised) host_initialised(cpu, status);
  }
}

// Set-up: r3 = the adapter, negative to take the device that enumeration
// reports (device 0 when none). r3 = 1 when MCC started.
void tul_803931A4(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 adapter = cpu.regs.gpr[3];
  reset_channel_table(cpu);
  u32 device = adapter;
  if (i32(adapter) < 0) {
    set_word(cpu, at::tul_804D7894, 0xFFFFFFFF);
    call<at::MCCEnumDevices>(cpu, at::fn_80392CCC);
    const u32 found = word(cpu, at::tul_804D7894);
    device = i32(found) >= 0 ? found : 0;
  }
  set_word(cpu, at::tul_804D7890, device);
  call<at::tul_80393A54>(cpu, 1);
  for (const u32 global : {at::tul_804D78A0, at::tul_804D7898, at::tul_804D789C, at::tul_804D78BC, at::tul_804D78B8})
    set_word(cpu, global, 0);
  if (call<at::MCCInit>(cpu, word(cpu, at::tul_804D7890), 0, at::fn_80392E2C) != 0) {
    print_from<kBody, at::OSReport, 0>(cpu, {at::host_link_setup_format, device});
    cpu.regs.gpr[3] = 1;
    return;
  }
  const u32 code = call<at::MCCGetLastError>(cpu) & 0xFF;
  print_from<kBody, at::OSReport, 1>(cpu, {at::host_link_setup_failed_format, device, code});
  cpu.regs.gpr[3] = 0;
}

constexpr Port kPorts[] = {
    {at::fn_80392CCC, fn_80392CCC, rt::return_kind::r3},
    {at::fn_80392CD8, fn_80392CD8, rt::return_kind::r3_byte},
    {at::fn_80392E2C, fn_80392E2C, rt::return_kind::none},
    {at::tul_80392E80, tul_80392E80, rt::return_kind::r3},
    {at::tul_803931A4, tul_803931A4, rt::return_kind::r3},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_tulcore_baselib_tul_392C
