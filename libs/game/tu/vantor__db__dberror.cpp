// Makes a crash visible: the engine's panics and the processor's error
// exceptions both end in the crash console after a build stamp and a stack
// trace; and the floating-point exception mode the game runs in.
#include "game/port.h"
#include "game/shared/guest_printer.h"

namespace korv::game::tu::u_vantor_db_dberror {
namespace {

namespace at {
constexpr u32 lb_80019A48 = 0x80019A48;
constexpr u32 db_ClearFPUExceptions = 0x80228A64;
constexpr u32 fn_TULVozazHandler = 0x80228AB4;
constexpr u32 fn_OSErrorHandler = 0x80228B28;
constexpr u32 db_SetupCrashHandler = 0x80228C4C;
constexpr u32 __va_arg = 0x80322620;
constexpr u32 PPCMfmsr = 0x80335E5C;
constexpr u32 PPCMtmsr = 0x80335E64;
constexpr u32 DBIsDebuggerPresent = 0x80335EE8;
constexpr u32 OSAllocFromArenaLo = 0x803444E8;
constexpr u32 OSLoadFPUContext = 0x8034507C;
constexpr u32 OSSaveFPUContext = 0x80345084;
constexpr u32 OSGetCurrentContext = 0x803450E8;
constexpr u32 OSReport = 0x803456A8;
constexpr u32 OSSetErrorHandler = 0x80345854;
constexpr u32 TUL_VISetUserPreRetraceCallback = 0x803758DC;
constexpr u32 TUL_VISetUserPostRetraceCallback = 0x80375934;
constexpr u32 TUL_SetVozazCallback = 0x80388328;
constexpr u32 tul_80393DA0 = 0x80393DA0;
constexpr u32 Exception_ReportStackTrace = 0x80394A48;
constexpr u32 Exception_ReportCodeline = 0x80394B18;
constexpr u32 tul_80397DA4 = 0x80397DA4;
constexpr u32 Exception_StoreDebugLevel = 0x80397DF4;
constexpr u32 tul_80397DFC = 0x80397DFC;
constexpr u32 db_build_timestamp = 0x803EA6C8;
constexpr u32 DbLevel = 0x804D4A08;
}  // namespace at

constexpr u32 kStampFormat = 0x804D4B10;
constexpr u32 kLogSize = 0x2000;
constexpr u32 kTraceDepth = 16;
constexpr u32 kConsoleValue = 5000;
constexpr u32 kPreciseFpExceptions = 0x900;  // MSR FE0 | FE1
constexpr u32 kContextFpscr = 0x194;
constexpr u32 kFpscrKept = 0x000FFFFF;  // the exception status bits above go
// The error exceptions that keep the OS's own handling: external interrupt,
// floating-point unavailable, decrementer, system call.
constexpr bool keeps_os_handling(u32 e) { return e == 4 || e == 7 || e == 8 || e == 9; }
constexpr u32 kErrors = 16;

constexpr u32 kHandlerFrame = 144;
constexpr u32 kArgumentList = 0x68;  // in the handler's frame

void db_ClearFPUExceptions(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 16);
  call_args<kBody, at::PPCMtmsr>(cpu, call_args<kBody, at::PPCMfmsr>(cpu) | kPreciseFpExceptions);
  const u32 c = call_args<kBody, at::OSGetCurrentContext>(cpu);
  call_args<kBody, at::OSSaveFPUContext>(cpu, c);
  rt::write32(cpu, c + kContextFpscr, rt::read32(cpu, c + kContextFpscr) & kFpscrKept);
  call_args<kBody, at::OSLoadFPUContext>(cpu, c);
}

// No more game code from the video interrupt or the controller alarm; then
// the build stamp.
void stop_game_and_stamp(Cpu& cpu) {
  call_args<kBody, at::TUL_VISetUserPreRetraceCallback>(cpu, 0);
  call_args<kBody, at::TUL_VISetUserPostRetraceCallback>(cpu, 0);
  call_args<kBody, at::lb_80019A48>(cpu);
  print_from<kBody, at::OSReport>(cpu, {kStampFormat, at::db_build_timestamp});
}

// The crash console takes the machine on its own thread.
void start_console(Cpu& cpu, u32 context) {
  call_args<kBody, at::tul_80397DFC>(cpu, kConsoleValue);
  call_args<kBody, at::Exception_StoreDebugLevel>(cpu, rt::read32(cpu, at::DbLevel));
  call_args<kBody, at::tul_80397DA4>(cpu, context);
}

void fn_TULVozazHandler(Cpu& cpu) {
  const u32 context = cpu.regs.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, 24);
  stop_game_and_stamp(cpu);
  call_args<kBody, at::Exception_ReportStackTrace>(cpu, context, kTraceDepth);
  start_console(cpu, context);
}

void fn_OSErrorHandler(Cpu& cpu) {
  const u32 error = cpu.regs.gpr[3] & 0xFFFF, context = cpu.regs.gpr[4];
  rt::Frame frame = rt::frame_enter(cpu, kHandlerFrame);
  rt::va_save_registers(frame);
  // The two named arguments took r3 and r4.
  const u32 list = cpu.regs.gpr[1] + kArgumentList;
  rt::guest_va_start(frame, list, 2, 0);
  const u32 first = rt::read32(cpu, call_args<kBody, at::__va_arg, 0>(cpu, list, 1));
  const u32 second = rt::read32(cpu, call_args<kBody, at::__va_arg, 1>(cpu, list, 1));
  stop_game_and_stamp(cpu);
  call_args<kBody, at::Exception_ReportStackTrace>(cpu, context, kTraceDepth);
  call_args<kBody, at::Exception_ReportCodeline>(cpu, error, first, second, context);
  start_console(cpu, context);
}

void db_SetupCrashHandler(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 16);
  if (call_args<kBody, at::DBIsDebuggerPresent>(cpu) != 0) return;
  const u32 log = call_args<kBody, at::OSAllocFromArenaLo>(cpu, kLogSize, 4);
  call_args<kBody, at::tul_80393DA0>(cpu, log, kLogSize);
  call_args<kBody, at::TUL_SetVozazCallback>(cpu, at::fn_TULVozazHandler);
  for (u32 e = 0; e < kErrors; ++e)
    if (!keeps_os_handling(e)) call_args<kBody, at::OSSetErrorHandler>(cpu, e, at::fn_OSErrorHandler);
}

constexpr rt::ReturnKind kNone = rt::return_kind::none;

constexpr Port kPorts[] = {
    {at::db_ClearFPUExceptions, db_ClearFPUExceptions, kNone},
    {at::fn_TULVozazHandler, fn_TULVozazHandler, kNone},
    {at::fn_OSErrorHandler, fn_OSErrorHandler, kNone},
    {at::db_SetupCrashHandler, db_SetupCrashHandler, kNone},
};
static_assert(game::ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_db_dberror
