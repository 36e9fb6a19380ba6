// The console's memory sizes and the memory interface's protection: main
// memory mapped for 24 or 48 MiB, protection faults turned into error 15,
// and a reset function that closes those interrupts.
#include "game/port.h"
#include "game/records/os_low_memory.h"
#include "game/shared/guest_calls.h"
#include "rt/rfi_stop.h"
#include "rt/sprs.h"

namespace korv::game::tu::u_vessark_os_OSMemory {
namespace {

namespace at {
constexpr u32 OSGetPhysicalMemSize = 0x80347BE4;
constexpr u32 OSGetConsoleSimulatedMemSize = 0x80347BF0;
constexpr u32 OnReset = 0x80347BFC;
constexpr u32 MEMIntrruptHandler = 0x80347C38;
constexpr u32 Config24MB = 0x80347CA4;
constexpr u32 Config48MB = 0x80347D24;
constexpr u32 RealMode = 0x80347DA4;
constexpr u32 __OSInitMemoryProtection = 0x80347DBC;
constexpr u32 __OSMaskInterrupts = 0x8034772C;
constexpr u32 __OSUnmaskInterrupts = 0x803477B4;
constexpr u32 __OSSetInterruptHandler = 0x803473B0;
constexpr u32 OSRegisterResetFunction = 0x80348310;
constexpr u32 __OSUnhandledException = 0x80345870;
}  // namespace at

namespace low = os_low_memory;

// Memory interface registers.
constexpr u32 kProtectionEnable = 0xCC004010;
constexpr u32 kInterruptCause = 0xCC00401E;
constexpr u32 kInterruptClear = 0xCC004020;
constexpr u32 kFaultAddressLow = 0xCC004022;
constexpr u32 kFaultAddressHigh = 0xCC004024;
constexpr u32 kSimulatedSize24 = 0xCC004028;

constexpr u32 kResetFunctionInfo = 0x80402348;  // this unit's ResetFunctionInfo
constexpr u32 kProtectionError = 15;
// Entries are four-byte words, so entry 15 lies 60 bytes (0x3C) past the table's start at
// 0x804A7C40.
constexpr u32 kProtectionHandler = 0x804A7C7C;      // OSErrorTable entry 15
// Interrupt n is the mask bit n places down from the top, so 0-3 fill the highest hex digit and
// interrupt 4 is the next bit.
constexpr u32 kProtectionInterrupts = 0xF0000000;   // interrupts 0-3
constexpr u32 kAddressErrorInterrupt = 0x08000000;  // interrupt 4
constexpr u32 k24MiB = 0x01800000;
constexpr u32 k48MiB = 0x03000000;

constexpr u32 kSprSrr0 = 26;
constexpr u32 kSprSrr1 = 27;
constexpr u32 kSprIbat0u = 528;
constexpr u32 kSprIbat0l = 529;
constexpr u32 kSprIbat2u = 532;
constexpr u32 kSprIbat2l = 533;
constexpr u32 kSprDbat0u = 536;
constexpr u32 kSprDbat0l = 537;
constexpr u32 kSprDbat2u = 540;
constexpr u32 kSprDbat2l = 541;
// The instruction (0x20) and data (0x10) translation bits of the machine state register, switched
// together.
constexpr u32 kMsrTranslation = 0x30;

void OSGetPhysicalMemSize(Cpu& cpu) { cpu.regs.gpr[3] = rt::read32(cpu, low::physical_memory_size); }
void OSGetConsoleSimulatedMemSize(Cpu& cpu) { cpu.regs.gpr[3] = rt::read32(cpu, low::simulated_memory_size); }

// Acts only when r3 is nonzero; a call with zero touches no hardware. Both paths return 1.
// Interrupt 4 is not in the mask, so its state stays as it was.
void OnReset(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 8);
  if (cpu.regs.gpr[3] != 0) {
    rt::write16(cpu, kProtectionEnable, 0xFF);
    call_from<kBody, at::__OSMaskInterrupts>(cpu, {kProtectionInterrupts});
  }
  cpu.regs.gpr[3] = 1;
}

// A protection fault: error 15 with the cause and the faulting address, to
// the installed handler or else to the unhandled-exception report.
void MEMIntrruptHandler(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const SavedFrame frame = enter_saved_frame(cpu, 8, 32, 0);
  // The address halves and the cause are read before the clear register is written, so the report
  // describes the fault being acknowledged.
  const u32 high = rt::read16(cpu, kFaultAddressHigh);
  const u32 low_half = rt::read16(cpu, kFaultAddressLow);
  const u32 cause = rt::read16(cpu, kInterruptCause);
  rt::write16(cpu, kInterruptClear, 0);
  const u32 handler = rt::read32(cpu, kProtectionHandler);
  // The high register gives ten address bits and the low one sixteen: 0x0123 and 0x4560 join to
  // 0x01234560. The context that the dispatcher passed in r4 goes on as the second argument. Both
  // branches below use these same arguments.
  set_args(cpu, {kProtectionError, r.gpr[4], cause, ((high & 0x3FF) << 16) | low_half});
  // The PowerPC calling convention has this condition bit clear when a variable-argument call
  // passes no floating-point values.
  r.cr &= ~rt::cr_bit(6);
  if (handler != 0) {
    r.gpr[12] = handler;
    call_pointer_from<at::MEMIntrruptHandler>(cpu, handler);
  } else {
    call_from<at::MEMIntrruptHandler, at::__OSUnhandledException>(cpu);
  }
  leave_saved_frame(cpu, frame);
}

// The block translations of main memory; their return from interrupt into
// the caller stops the run.
void map_memory(Cpu& cpu, u32 bat0u, u32 bat0l, u32 bat2u, u32 bat2l, u32 rfi) {
  // Each pair is changed by zeroing its upper word, which holds the valid bits, then writing the
  // lower word, then the real upper word. A half-updated translation is therefore never valid. In
  // an upper word, bits 2-12 give the length in 128 KiB units less one: 0x1FF holds 0x7F, so 128
  // units or 16 MiB.
  rt::Regs& r = cpu.regs;
  r.gpr[7] = 0;
  set_args(cpu, {bat0u, bat0l, bat2u, bat2l});
  rt::mtspr(r, kSprDbat0u, 0);
  rt::mtspr(r, kSprDbat0l, bat0l);
  rt::mtspr(r, kSprDbat0u, bat0u);
  rt::mtspr(r, kSprIbat0u, 0);
  rt::mtspr(r, kSprIbat0l, bat0l);
  rt::mtspr(r, kSprIbat0u, bat0u);
  rt::mtspr(r, kSprDbat2u, 0);
  rt::mtspr(r, kSprDbat2l, bat2l);
  rt::mtspr(r, kSprDbat2u, bat2u);
  rt::mtspr(r, kSprIbat2u, 0);
  rt::mtspr(r, kSprIbat2l, bat2l);
  rt::mtspr(r, kSprIbat2u, bat2u);
  // The saved state has translation on and the resume address is the link register, so the return
  // goes to the caller under the new mapping.
  r.gpr[3] = r.msr | kMsrTranslation;
  rt::mtspr(r, kSprSrr1, r.gpr[3]);
  r.gpr[3] = r.lr;
  rt::mtspr(r, kSprSrr0, r.gpr[3]);
  rt::stop_at_rfi(rfi);
}

// 16 MiB at 0x80000000 and 8 MiB at 0x81000000.
void Config24MB(Cpu& cpu) { map_memory(cpu, 0x800001FF, 0x00000002, 0x810000FF, 0x01000002, 0x80347D20); }
// 32 MiB at 0x80000000 and 16 MiB at 0x82000000.
void Config48MB(Cpu& cpu) { map_memory(cpu, 0x800003FF, 0x00000002, 0x820001FF, 0x02000002, 0x80347DA0); }

// Continues at r3 with translation off, by a return from interrupt.
void RealMode(Cpu& cpu) {
  // Dropping the top two address bits turns a cached address into a physical one, such as
  // 0x80347CA4 into 0x00347CA4, which is needed once translation is off. The block registers can
  // then be rewritten without unmapping the code that is running.
  rt::Regs& r = cpu.regs;
  r.gpr[3] &= 0x3FFFFFFF;
  rt::mtspr(r, kSprSrr0, r.gpr[3]);
  r.gpr[3] = r.msr & ~kMsrTranslation;
  rt::mtspr(r, kSprSrr1, r.gpr[3]);
  rt::stop_at_rfi(0x80347DB8);
}

void __OSInitMemoryProtection(Cpu& cpu) {
  constexpr u32 F = at::__OSInitMemoryProtection;
  const SavedFrame frame = enter_saved_frame(cpu, 72, 29, 60);
  const u32 simulated = rt::read32(cpu, low::simulated_memory_size);
  const u32 level = disable_interrupts_from<F>(cpu);
  cpu.regs.gpr[31] = level;
  // Exactly 24 MiB takes the first mapping, anything above it up to 48 MiB the second. A larger
  // size matches neither and leaves the translations alone.
  if (simulated <= k24MiB)
    call_from<F, at::RealMode, 0>(cpu, {at::Config24MB});
  else if (simulated <= k48MiB)
    call_from<F, at::RealMode, 1>(cpu, {at::Config48MB});
  rt::write16(cpu, kInterruptClear, 0);
  rt::write16(cpu, kProtectionEnable, 0xFF);
  // Interrupts 0-3 get handlers below but stay closed here; only interrupt 4 is opened at the end.
  call_from<F, at::__OSMaskInterrupts>(cpu, {kProtectionInterrupts});
  call_from<F, at::__OSSetInterruptHandler, 0>(cpu, {0, at::MEMIntrruptHandler});
  call_from<F, at::__OSSetInterruptHandler, 1>(cpu, {1, at::MEMIntrruptHandler});
  call_from<F, at::__OSSetInterruptHandler, 2>(cpu, {2, at::MEMIntrruptHandler});
  call_from<F, at::__OSSetInterruptHandler, 3>(cpu, {3, at::MEMIntrruptHandler});
  call_from<F, at::__OSSetInterruptHandler, 4>(cpu, {4, at::MEMIntrruptHandler});
  call_from<F, at::OSRegisterResetFunction>(cpu, {kResetFunctionInfo});
  // Holds only for a 24 MiB simulated size on a console with more memory, such as 24 of 48. With
  // 24 of 24 or 48 of 48 the register is not written.
  if (rt::read32(cpu, low::simulated_memory_size) < rt::read32(cpu, low::physical_memory_size) &&
      rt::read32(cpu, low::simulated_memory_size) == k24MiB)
    rt::write16(cpu, kSimulatedSize24, 2);
  // Opened last, once its handler is in the table. The unmask call restores the disabled level it
  // found, so delivery waits for the restore that follows.
  call_from<F, at::__OSUnmaskInterrupts>(cpu, {kAddressErrorInterrupt});
  restore_interrupts_from<F>(cpu, level);
  leave_saved_frame(cpu, frame);
}

// Entries must stay in ascending address order, or the assertion below stops the build.
constexpr Port kPorts[] = {
    {at::OSGetPhysicalMemSize, OSGetPhysicalMemSize, rt::return_kind::r3},
    {at::OSGetConsoleSimulatedMemSize, OSGetConsoleSimulatedMemSize, rt::return_kind::r3},
    {at::OnReset, OnReset, rt::return_kind::r3},
    {at::MEMIntrruptHandler, MEMIntrruptHandler, rt::return_kind::none},
    {at::Config24MB, Config24MB, rt::return_kind::none},
    {at::Config48MB, Config48MB, rt::return_kind::none},
    {at::RealMode, RealMode, rt::return_kind::none},
    {at::__OSInitMemoryProtection, __OSInitMemoryProtection, rt::return_kind::none},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vessark_os_OSMemory
