// The engine's failure and console-report path: assertions and panics, which
// end in the OS's vozaz, the vozaz callback with a saved context, and the
// report callback that sees every write to the console stream.
#include "game/port.h"
#include "game/shared/guest_calls.h"
#include "rt/call_adapters.h"

namespace korv::game::tu::u_tulcore_baselib_debug {
namespace {

namespace at {
constexpr u32 OSSaveContext = 0x803450F4;
constexpr u32 OSReport = 0x803456A8;
constexpr u32 OSVozaz = 0x80345728;
constexpr u32 report_func = 0x8038815C;
constexpr u32 TUL_LogInit = 0x803881E4;
constexpr u32 __assert = 0x80388220;
constexpr u32 TUL_Vozaz = 0x80388278;
constexpr u32 TUL_SetReportCallback = 0x80388320;
constexpr u32 TUL_SetVozazCallback = 0x80388328;
constexpr u32 __files = 0x80400430;
constexpr u32 assert_report_format = 0x80407D60;
constexpr u32 vozaz_report_format = 0x80407D78;
constexpr u32 TUL_Debug_804C2608 = 0x804C2608;
constexpr u32 empty_message = 0x804D6010;
constexpr u32 reportCallback = 0x804D7710;
constexpr u32 vozazCallback = 0x804D7714;
constexpr u32 logFunc = 0x804D7718;
}  // namespace at

// The console output stream's write procedure and a byte of its state in
// the C library's stream table.
constexpr u32 kConsoleWriteProc = at::__files + 0x84;
constexpr u32 kConsoleStreamByte = at::__files + 0x52;

void clear_float_args(Cpu& cpu) { cpu.regs.cr &= ~rt::cr_bit(6); }

// A console write: the report callback sees the text, then the stream's own
// procedure writes it; r3 = 0 whatever that returned.
void report_func(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 40);
  rt::Regs& r = cpu.regs;
  const u32 stream = r.gpr[3];
  const u32 text = r.gpr[4];
  const u32 count = r.gpr[5];
  const u32 passed = r.gpr[6];
  const u32 callback = rt::read32(cpu, at::reportCallback);
  if (callback != 0) rt::call_callback2(cpu, callback & ~3u, text, rt::read32(cpu, count));
  r.gpr[3] = stream;
  r.gpr[4] = text;
  r.gpr[5] = count;
  r.gpr[6] = passed;
  call_pointer_from<kBody>(cpu, rt::read32(cpu, at::logFunc) & ~3u);
  r.gpr[3] = 0;
}

// Puts report_func in front of the console stream's procedure, keeping the
// procedure only the first time.
void TUL_LogInit(Cpu& cpu) {
  if (rt::read32(cpu, at::logFunc) == 0) rt::write32(cpu, at::logFunc, rt::read32(cpu, kConsoleWriteProc));
  rt::write32(cpu, kConsoleWriteProc, at::report_func);
  rt::write8(cpu, kConsoleStreamByte, 0);
}

void __assert(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  rt::Regs& r = cpu.regs;
  const u32 file = r.gpr[3];
  const u32 line = r.gpr[4];
  r.gpr[3] = at::assert_report_format;
  r.gpr[4] = r.gpr[5];
  clear_float_args(cpu);
  call_guest_at_bl_or_last<at::__assert, at::OSReport>(cpu);
  r.gpr[3] = file;
  r.gpr[4] = line;
  r.gpr[5] = at::empty_message;
  call_guest_at_bl_or_last<at::__assert, at::TUL_Vozaz>(cpu);
}

void TUL_Vozaz(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 40);
  rt::Regs& r = cpu.regs;
  const u32 file = r.gpr[3];
  const u32 line = r.gpr[4];
  const u32 message = r.gpr[5];
  if (rt::read32(cpu, at::vozazCallback) != 0) {
    r.gpr[3] = at::TUL_Debug_804C2608;
    call_guest_at_bl_or_last<at::TUL_Vozaz, at::OSSaveContext>(cpu);
    r.gpr[3] = at::vozaz_report_format;
    r.gpr[4] = message;
    r.gpr[5] = file;
    r.gpr[6] = line;
    clear_float_args(cpu);
    call_guest_at_bl_or_last<at::TUL_Vozaz, at::OSReport>(cpu);
    clear_float_args(cpu);
    rt::call_callback1(cpu, rt::read32(cpu, at::vozazCallback) & ~3u, at::TUL_Debug_804C2608);
  }
  r.gpr[3] = file;
  r.gpr[4] = line;
  r.gpr[5] = message;
  clear_float_args(cpu);
  call_guest_at_bl_or_last<at::TUL_Vozaz, at::OSVozaz>(cpu);
}

void TUL_SetReportCallback(Cpu& cpu) { rt::write32(cpu, at::reportCallback, cpu.regs.gpr[3]); }
void TUL_SetVozazCallback(Cpu& cpu) { rt::write32(cpu, at::vozazCallback, cpu.regs.gpr[3]); }

constexpr Port kPorts[] = {
    {at::report_func, report_func, rt::return_kind::r3},
    {at::TUL_LogInit, TUL_LogInit, rt::return_kind::none},
    {at::__assert, __assert, rt::return_kind::none},
    {at::TUL_Vozaz, TUL_Vozaz, rt::return_kind::none},
    {at::TUL_SetReportCallback, TUL_SetReportCallback, rt::return_kind::none},
    {at::TUL_SetVozazCallback, TUL_SetVozazCallback, rt::return_kind::none},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_tulcore_baselib_debug
