// The hooks by which a debugger attached to the console learns where to send
// exceptions, the tests the OS makes of it, and the debug printer, which
// prints nothing.
#include "game/port.h"
#include "game/records/os_low_memory.h"
#include "game/shared/guest_printer.h"
#include "game/shared/silent_debug_print.h"
#include "rt/sprs.h"

namespace korv::game::tu::u_vessark_db_db {
namespace {

namespace at {
constexpr u32 DBInit = 0x80335EC0;
constexpr u32 DBIsDebuggerPresent = 0x80335EE8;
constexpr u32 __DBExceptionDestinationAux = 0x80335F04;
constexpr u32 __DBExceptionDestination = 0x80335F4C;
constexpr u32 __DBIsExceptionMarked = 0x80335F5C;
constexpr u32 DBPrintf = 0x80335F78;
constexpr u32 OSReport = 0x803456A8;
constexpr u32 OSDumpContext = 0x80345334;
constexpr u32 PPCHalt = 0x80335E94;
constexpr u32 __DBInterface = 0x804D7208;
constexpr u32 DBVerbose = 0x804D720C;
}  // namespace at

// The debugger interface record.
namespace db_interface {
constexpr u32 present = 0;
constexpr u32 exception_mask = 4;
constexpr u32 exception_destination = 8;
}  // namespace db_interface

// The context an exception saved, as a physical address: the guest reads it
// with translation off, outside every mapped range here.
constexpr u32 kSavedContextPhysical = 0x000000C0;
constexpr u32 kExceptionReportFormat = 0x80400BF0;
constexpr u32 kMsrTranslation = 0x30;

void DBInit(Cpu& cpu) {
  rt::write32(cpu, at::__DBInterface, os_low_memory::debugger_interface);
  rt::write32(cpu, os_low_memory::debugger_interface + db_interface::exception_destination,
              at::__DBExceptionDestination & 0x3FFFFFFF);
  rt::write32(cpu, at::DBVerbose, 1);
}

void DBIsDebuggerPresent(Cpu& cpu) {
  const u32 record = rt::read32(cpu, at::__DBInterface);
  cpu.regs.gpr[3] = record == 0 ? 0 : rt::read32(cpu, record + db_interface::present);
}

// Reached when a debugger hands an exception back: reports the exception's
// context and halts. Its first read already stops the run here.
void __DBExceptionDestinationAux(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 context = rt::read32(cpu, kSavedContextPhysical);
  print_from<kBody, at::OSReport>(cpu, {kExceptionReportFormat});
  call_from<kBody, at::OSDumpContext>(cpu, {context + 0x80000000});
  call_from<kBody, at::PPCHalt>(cpu);
}

void __DBExceptionDestination(Cpu& cpu) {
  rt::set_msr(cpu, cpu.regs.msr | kMsrTranslation);
  call_from<kBody, at::__DBExceptionDestinationAux>(cpu);
}

void __DBIsExceptionMarked(Cpu& cpu) {
  const u32 exception = cpu.regs.gpr[3] & 0xFF;
  const u32 record = rt::read32(cpu, at::__DBInterface);
  cpu.regs.gpr[3] = ppc::slw(1, exception) & rt::read32(cpu, record + db_interface::exception_mask);
}

constexpr Port kPorts[] = {
    {at::DBInit, DBInit, rt::return_kind::none},
    {at::DBIsDebuggerPresent, DBIsDebuggerPresent, rt::return_kind::r3},
    {at::__DBExceptionDestinationAux, __DBExceptionDestinationAux, rt::return_kind::none},
    {at::__DBExceptionDestination, __DBExceptionDestination, rt::return_kind::none},
    {at::__DBIsExceptionMarked, __DBIsExceptionMarked, rt::return_kind::r3},
    {at::DBPrintf, silent_debug_print, rt::return_kind::none},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vessark_db_db
