// The guest OS's console output and its last line of defence: formatted
// reports, the vozaz with its source position and stack trace, the error
// handler table, and the diagnosis of an exception nobody handles.
#include "game/port.h"
#include "game/records/os_context.h"
#include "game/shared/guest_printer.h"

namespace korv::game::tu::u_vessark_os_OSError {
namespace {

namespace at {
constexpr u32 OSReport = 0x803456A8;
constexpr u32 OSVozaz = 0x80345728;
constexpr u32 OSSetErrorHandler = 0x80345854;
constexpr u32 __OSUnhandledException = 0x80345870;
// Holds one 4-byte handler address per error number, 0 when none is set.
constexpr u32 OSErrorTable = 0x804A7C40;
constexpr u32 vprintf = 0x80323E38;
constexpr u32 OSGetStackPointer = 0x8034524C;
constexpr u32 OSGetTime = 0x8034C3F0;
constexpr u32 OSDumpContext = 0x80345334;
constexpr u32 OSLoadContext = 0x80345174;
constexpr u32 OSDisableScheduler = 0x8034AD48;
constexpr u32 OSEnableScheduler = 0x8034AD88;
constexpr u32 __OSReschedule = 0x8034B22C;
constexpr u32 PPCHalt = 0x80335E94;
constexpr u32 __OSLastInterruptSrr0 = 0x804D737C;
constexpr u32 __OSLastInterrupt = 0x804D7380;
// A 64-bit time, with the high word here and the low word at 0x804D738C.
constexpr u32 __OSLastInterruptTime = 0x804D7388;
}  // namespace at

// The game's messages.
constexpr u32 kVozazPosition = 0x80401FF8;  // also the base register of the diagnosis's messages
constexpr u32 kVozazTraceHeader = 0x80402010;
constexpr u32 kStackFrame = 0x80402038;
constexpr u32 kNotRecoverable = 0x80402054;
constexpr u32 kUnhandled = 0x80402074;
constexpr u32 kRule = 0x804D5C18;
constexpr u32 kDsisrDar = 0x8040208C;
constexpr u32 kTime = 0x804020C0;
constexpr u32 kLastInterrupt = 0x8040229C;
constexpr u32 kCaseTable = 0x804022D4;  // per exception 0-15: the block that prints its details
constexpr u32 kStackLines = 16;
constexpr u32 kVaList = 104;  // the va_list's place in the frame
// The RI bit of the machine state saved in SRR1. When it is clear, the interrupted code cannot be
// resumed reliably.
constexpr u32 kRecoverable = 0x2;
constexpr u32 kDecrementerException = 8;
constexpr u32 kErrorNumbers = 16;

// The guest's own printf of a format and its variadic arguments.
void OSReport(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 120);
  rt::va_save_registers(frame);
  const u32 list = cpu.regs.gpr[1] + kVaList;
  // The 1 counts the named arguments in general registers, here the format in r3, so the variadic
  // ones begin at r4.
  rt::guest_va_start(frame, list, 1, 0);
  call_from<kBody, at::vprintf>(cpu, {cpu.regs.gpr[3], list});
}

void OSVozaz(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 144);
  rt::va_save_registers(frame);
  // Copied out before the first call, because calls reuse r3 to r5.
  const u32 file = cpu.regs.gpr[3], line = cpu.regs.gpr[4], format = cpu.regs.gpr[5];
  // There is no matching restore: interrupts stay disabled through the report up to the halt.
  disable_interrupts_from<kBody>(cpu);
  const u32 list = cpu.regs.gpr[1] + kVaList;
  // File, line and format are the three named arguments, so the message's own values begin at r6.
  rt::guest_va_start(frame, list, 3, 0);
  call_from<kBody, at::vprintf>(cpu, {format, list});
  print_from<kBody, at::OSReport, 0>(cpu, {kVozazPosition, file, line});
  print_from<kBody, at::OSReport, 1>(cpu, {kVozazTraceHeader});
  u32 p = call_from<kBody, at::OSGetStackPointer>(cpu);
  // Follows the back chain: the word at p is the caller's frame and the word at p + 4 a saved
  // return address. The walk ends at a null or all-ones link, and after 16 frames at the latest,
  // so a looping chain cannot hold up the halt.
  for (u32 n = 0; n < kStackLines && p != 0 && p != 0xFFFFFFFF; ++n) {
    print_from<kBody, at::OSReport, 2>(cpu, {kStackFrame, p, rt::read32(cpu, p), rt::read32(cpu, p + 4)});
    p = rt::read32(cpu, p);
  }
  call_from<kBody, at::PPCHalt>(cpu);
}

void OSSetErrorHandler(Cpu& cpu) {
  // Only the low 16 bits of r3 select the slot; error 8, for example, uses 0x804A7C60. The old
  // handler is read before the write because it is the result in r3.
  const u32 slot = at::OSErrorTable + 4 * (cpu.regs.gpr[3] & 0xFFFF);
  const u32 old = rt::read32(cpu, slot);
  rt::write32(cpu, slot, cpu.regs.gpr[4]);
  cpu.regs.gpr[3] = old;
}

// K tells apart the calls of OSReport within __OSUnhandledException, so each place in the code has
// its own number.
template <u32 K>
void report(Cpu& cpu, std::initializer_list<u32> words) {
  print_from<at::__OSUnhandledException, at::OSReport, K>(cpu, words);
}

template <u32 K>
void load_context(Cpu& cpu, u32 context) {
  call_from<at::__OSUnhandledException, at::OSLoadContext, K>(cpu, {context});
}

// The blocks that print an exception's details, by their guest address, and
// their messages.
constexpr u32 kFunctionEnd = 0x80345A70;
constexpr u32 kDataAccessReport = 0x804020D0;
constexpr u32 kInstructionAccessReport = 0x80402130;
constexpr u32 kAlignmentReport = 0x8040217C;
constexpr u32 kProgramReport = 0x804021E0;
constexpr u32 kDspStatusReport = 0x80402240;
constexpr u32 kDspDmaReport = 0x80402260;
constexpr u32 kDiStatusReport = 0x80402280;
namespace detail_block {
constexpr u32 kDataAccess = 0x80345994;
constexpr u32 kInstructionAccess = 0x803459AC;
constexpr u32 kAlignment = 0x803459C0;
constexpr u32 kProgram = 0x803459D8;
constexpr u32 kMemoryInterface = 0x803459F0;
constexpr u32 kNone = 0x80345A3C;
}  // namespace detail_block

// r3 exception (low byte), r4 context, r5 DSISR, r6 DAR. A recoverable
// exception with an error handler goes to it; every other one is diagnosed
// and the console halts.
void __OSUnhandledException(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  // Saves r25 to r31, seven words from offset 28, which end exactly at the frame size of 56.
  const SavedFrame frame = enter_saved_frame(cpu, 56, 25, 28);
  const u32 exception = r.gpr[3] & 0xFF, context = r.gpr[4], dsisr = r.gpr[5], dar = r.gpr[6];
  r.gpr[29] = kVozazPosition;
  // This test comes before the table lookup, so a handler is not called for an unrecoverable
  // exception even if one is set.
  if ((rt::read32(cpu, context + os_context::srr1) & kRecoverable) == 0) {
    report<0>(cpu, {kNotRecoverable, exception});
  } else {
    if (rt::read32(cpu, at::OSErrorTable + 4 * exception) != 0) {
      call_from<at::__OSUnhandledException, at::OSDisableScheduler>(cpu);
      // Read again after the call, so the handler used is the one in the table once scheduling is
      // disabled.
      const u32 handler = rt::read32(cpu, at::OSErrorTable + 4 * exception);
      set_args(cpu, {exception, context, dsisr, dar});
      // By the PowerPC calling convention for variadic functions, a clear CR bit 6 says that no
      // floating-point arguments are in registers.
      r.cr &= ~rt::cr_bit(6);
      r.gpr[12] = handler;
      call_pointer_from<at::__OSUnhandledException>(cpu, handler);
      call_from<at::__OSUnhandledException, at::OSEnableScheduler>(cpu);
      call_from<at::__OSUnhandledException, at::__OSReschedule>(cpu);
      // Resumes the interrupted code from its saved context, so a handled exception does not go on
      // to the diagnosis.
      load_context<0>(cpu, context);
    }
    // A recoverable decrementer exception without a handler is simply resumed, with no report.
    if (exception == kDecrementerException) load_context<1>(cpu, context);
    report<1>(cpu, {kUnhandled, exception});
  }
  report<2>(cpu, {kRule});
  call_from<at::__OSUnhandledException, at::OSDumpContext>(cpu, {context});
  report<3>(cpu, {kDsisrDar, dsisr, dar});
  call_from<at::__OSUnhandledException, at::OSGetTime>(cpu);
  // A 64-bit variadic argument needs a register pair starting at an odd register. With the format
  // in r3, r4 is skipped and the time goes in r5 and r6. The copy must precede the report, which
  // overwrites r3.
  r.gpr[5] = r.gpr[3];
  r.gpr[6] = r.gpr[4];
  report<4>(cpu, {kTime});

  if (exception < kErrorNumbers) {
    // Exception 2, for example, reads its entry at 0x804022DC. Numbers from 16 up have no entry
    // and get no details.
    const u32 target = rt::read32(cpu, kCaseTable + 4 * exception);
    const u32 srr0 = rt::read32(cpu, context + os_context::srr0);
    // The choice follows the address in the guest's table, not the exception number, so several
    // exceptions can share a block.
    switch (target) {
      case detail_block::kDataAccess: report<5>(cpu, {kDataAccessReport, srr0, dar}); break;
      case detail_block::kInstructionAccess: report<6>(cpu, {kInstructionAccessReport, srr0}); break;
      case detail_block::kAlignment: report<7>(cpu, {kAlignmentReport, srr0, dar}); break;
      case detail_block::kProgram: report<8>(cpu, {kProgramReport, srr0, dar}); break;
      case detail_block::kMemoryInterface:
        report<9>(cpu, {kRule});
        r.gpr[30] = 0xCC000000;
        r.gpr[31] = 0xCC005000;
        report<10>(cpu, {kDspStatusReport, rt::read16(cpu, 0xCC005030), rt::read16(cpu, 0xCC005032)});
        report<11>(cpu, {kDspDmaReport, rt::read16(cpu, 0xCC005020), rt::read16(cpu, 0xCC005022)});
        report<12>(cpu, {kDiStatusReport, rt::read32(cpu, 0xCC006014)});
        break;
      case detail_block::kNone: break;
      // An unknown address from the function's start up to, but not including, kFunctionEnd goes
      // to no_block. One outside is jumped to, which skips the last-interrupt report and the halt
      // below.
      default:
        // A jump out of the function leaves its frame to the code it reaches.
        if (target >= at::__OSUnhandledException && target < kFunctionEnd) no_block("__OSUnhandledException", target);
        return rt::tail_call_guest(cpu, target);
    }
  }
  // The report itself fills r3 and r4, so the remaining arguments are placed by hand: SRR0 in r5,
  // then the 64-bit time in r7 and r8, with r6 skipped for pair alignment.
  r.gpr[5] = rt::read32(cpu, at::__OSLastInterruptSrr0);
  r.gpr[7] = rt::read32(cpu, at::__OSLastInterruptTime);
  r.gpr[8] = rt::read32(cpu, at::__OSLastInterruptTime + 4);
  // The interrupt number is a signed halfword, so a stored 0xFFFF is passed as -1.
  report<13>(cpu, {kLastInterrupt, u32(i32(i16(rt::read16(cpu, at::__OSLastInterrupt))))});
  call_from<at::__OSUnhandledException, at::PPCHalt>(cpu);
  leave_saved_frame(cpu, frame);
}

constexpr Port kPorts[] = {
    {at::OSReport, OSReport, rt::return_kind::none},
    {at::OSVozaz, OSVozaz, rt::return_kind::none},
    {at::OSSetErrorHandler, OSSetErrorHandler, rt::return_kind::r3},
    {at::__OSUnhandledException, __OSUnhandledException, rt::return_kind::none},
};
// Entries must stay in ascending address order, or the build fails here.
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vessark_os_OSError
