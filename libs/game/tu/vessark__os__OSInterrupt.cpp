// The guest OS's interrupts: the processor's enable bit, the handler table,
// the two mask words and the hardware enables of every source, and the
// dispatcher that turns the processor interface's causes into OS interrupt
// numbers.
#include <bit>

#include "game/port.h"
#include "game/records/os_context.h"
#include "game/records/os_low_memory.h"
#include "game/shared/context_save.h"
#include "game/shared/guest_calls.h"
#include "rt/sprs.h"

namespace korv::game::tu::u_vessark_os_OSInterrupt {
namespace {

namespace at {
constexpr u32 OSDisableInterrupts = 0x80347364;
constexpr u32 OSEnableInterrupts = 0x80347378;
constexpr u32 OSRestoreInterrupts = 0x8034738C;
constexpr u32 __OSSetInterruptHandler = 0x803473B0;
constexpr u32 __OSGetInterruptHandler = 0x803473CC;
constexpr u32 __OSInterruptInit = 0x803473E0;
constexpr u32 SetInterruptMask = 0x80347454;
constexpr u32 __OSMaskInterrupts = 0x8034772C;
constexpr u32 __OSUnmaskInterrupts = 0x803477B4;
constexpr u32 __OSDispatchInterrupt = 0x8034783C;
constexpr u32 ExternalInterruptHandler = 0x80347B80;
constexpr u32 memset = 0x80003100;
constexpr u32 __OSSetExceptionHandler = 0x803435B4;
constexpr u32 OSGetTime = 0x8034C3F0;
constexpr u32 OSLoadContext = 0x80345174;
constexpr u32 OSDisableScheduler = 0x8034AD48;
constexpr u32 OSEnableScheduler = 0x8034AD88;
constexpr u32 __OSReschedule = 0x8034B22C;
constexpr u32 InterruptHandlerTable = 0x804D7378;
constexpr u32 __OSLastInterruptSrr0 = 0x804D737C;
constexpr u32 __OSLastInterrupt = 0x804D7380;
constexpr u32 __OSLastInterruptTime = 0x804D7388;
constexpr u32 InterruptPrioTable = 0x80402318;
}  // namespace at

namespace low = os_low_memory;

constexpr u32 kExternalInterrupt = 4;
constexpr u32 kAllSources = 0xFFFFFFE0;  // interrupts 0-26

// Hardware registers of the sources.
constexpr u32 kPiCause = 0xCC003000;
constexpr u32 kPiMask = 0xCC003004;
constexpr u32 kMiMask = 0xCC00401C;
constexpr u32 kMiCause = 0xCC00401E;
constexpr u32 kDspControl = 0xCC00500A;
constexpr u32 kAiControl = 0xCC006C00;
constexpr u32 kExiStatus0 = 0xCC006800;
constexpr u32 kExiStatus1 = 0xCC006814;
constexpr u32 kExiStatus2 = 0xCC006828;
constexpr u32 kPiResetSwitchState = 0x00010000;
constexpr u32 kPiAlwaysEnabled = 0xF0;

// The processor interface's cause bits that stand for an interrupt directly,
// in the dispatcher's order of testing.
struct SourceBit {
  u32 reg_bit;
  u32 interrupt;
};
constexpr SourceBit kPiSources[] = {
    {0x2000, 26}, {0x1000, 25}, {0x400, 19}, {0x200, 18}, {0x100, 24},
    {0x8, 20},    {0x4, 21},    {0x2, 22},   {0x800, 17}, {0x1, 23},
};

u32 msr_ee(u32 msr) { return (msr >> 15) & 1; }

void OSDisableInterrupts(Cpu& cpu) {
  const u32 msr = cpu.regs.msr;
  rt::set_msr(cpu, msr & ~rt::kMsrEE);
  cpu.regs.gpr[3] = msr_ee(msr);
}

// Interrupts that became pending while EE was clear are delivered inside
// set_msr, before this returns.
void OSEnableInterrupts(Cpu& cpu) {
  const u32 msr = cpu.regs.msr;
  rt::set_msr(cpu, msr | rt::kMsrEE);
  cpu.regs.gpr[3] = msr_ee(msr);
}

// r3 keeps the level passed in.
void OSRestoreInterrupts(Cpu& cpu) {
  const u32 level = cpu.regs.gpr[3];
  rt::set_msr(cpu, (cpu.regs.msr & ~rt::kMsrEE) | (level != 0 ? rt::kMsrEE : 0));
}

// The handler word of the interrupt number in r3's low halfword (signed).
u32 handler_slot(Cpu& cpu) { return rt::read32(cpu, at::InterruptHandlerTable) + 4 * u32(i32(i16(cpu.regs.gpr[3]))); }

void __OSSetInterruptHandler(Cpu& cpu) {
  const u32 old = rt::read32(cpu, handler_slot(cpu));
  rt::write32(cpu, handler_slot(cpu), cpu.regs.gpr[4]);
  cpu.regs.gpr[3] = old;
}

void __OSGetInterruptHandler(Cpu& cpu) { cpu.regs.gpr[3] = rt::read32(cpu, handler_slot(cpu)); }

// An empty handler table, every source closed and disabled, and the external
// interrupt exception taken by this unit.
void __OSInterruptInit(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 16);
  rt::write32(cpu, at::InterruptHandlerTable, low::interrupt_handlers);
  call_from<kBody, at::memset>(cpu, {rt::read32(cpu, at::InterruptHandlerTable), 0, 0x80});
  rt::write32(cpu, low::user_interrupt_mask, 0);
  rt::write32(cpu, low::other_interrupt_mask, 0);
  rt::write32(cpu, kPiMask, kPiAlwaysEnabled);
  call_from<kBody, at::__OSMaskInterrupts>(cpu, {kAllSources});
  call_from<kBody, at::__OSSetExceptionHandler>(cpu, {kExternalInterrupt, at::ExternalInterruptHandler});
}

// Whether interrupt n is open in the closed set `closed`.
bool open_in(u32 closed, u32 n) { return (closed & low::interrupt_bit(n)) == 0; }

// The enables of one register's group: each interrupt open in `closed`
// sets its bit.
u32 enables(u32 closed, std::initializer_list<SourceBit> bits) {
  u32 v = 0;
  for (const SourceBit& b : bits)
    if (open_in(closed, b.interrupt)) v |= b.reg_bit;
  return v;
}

// Writes the hardware enables of the group of the highest-priority
// interrupt of `mask` from the whole closed set r4; r3 = mask without that
// group.
void SetInterruptMask(Cpu& cpu) {
  const u32 mask = cpu.regs.gpr[3];
  const u32 closed = cpu.regs.gpr[4];
  const u32 k = u32(std::countl_zero(mask));
  u32 removed = 0;
  if (k <= 4) {
    rt::write16(cpu, kMiMask, u16(enables(closed, {{0x1, 0}, {0x2, 1}, {0x4, 2}, {0x8, 3}, {0x10, 4}})));
    removed = 0xF8000000;
  } else if (k <= 7) {
    const u16 v = u16(rt::read16(cpu, kDspControl) & 0xFE07);
    rt::write16(cpu, kDspControl, u16(v | enables(closed, {{0x10, 5}, {0x40, 6}, {0x100, 7}})));
    removed = 0x07000000;
  } else if (k == 8) {
    const u32 v = rt::read32(cpu, kAiControl) & 0xFFFFFFD3;
    rt::write32(cpu, kAiControl, v | enables(closed, {{0x4, 8}}));
    removed = 0x00800000;
  } else if (k <= 11) {
    const u32 v = rt::read32(cpu, kExiStatus0) & 0xFFFFD3F0;
    rt::write32(cpu, kExiStatus0, v | enables(closed, {{0x1, 9}, {0x4, 10}, {0x400, 11}}));
    removed = 0x00700000;
  } else if (k <= 14) {
    const u32 v = rt::read32(cpu, kExiStatus1) & 0xFFFFF3F0;
    rt::write32(cpu, kExiStatus1, v | enables(closed, {{0x1, 12}, {0x4, 13}, {0x400, 14}}));
    removed = 0x000E0000;
  } else if (k <= 16) {
    const u32 v = rt::read32(cpu, kExiStatus2) & 0xFFFFFFF0;
    rt::write32(cpu, kExiStatus2, v | enables(closed, {{0x1, 15}, {0x4, 16}}));
    removed = 0x00018000;
  } else if (k <= 26) {
    u32 v = kPiAlwaysEnabled;
    for (const SourceBit& b : kPiSources)
      if (open_in(closed, b.interrupt)) v |= b.reg_bit;
    rt::write32(cpu, kPiMask, v);
    removed = 0x00007FE0;
  }
  cpu.regs.gpr[3] = mask & ~removed;
}

// Closes (or opens) the interrupts of r3 in the user mask word with EE clear
// and rewrites the hardware enables of those whose state changes; r3 = the
// previous word.
template <bool Close>
void change_user_mask(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 m = cpu.regs.gpr[3];
  const u32 level = disable_interrupts_from<kBody>(cpu);
  const u32 prev = rt::read32(cpu, low::user_interrupt_mask);
  const u32 other = rt::read32(cpu, low::other_interrupt_mask);
  const u32 word = Close ? prev | m : prev & ~m;
  rt::write32(cpu, low::user_interrupt_mask, word);
  const u32 closed = word | other;
  u32 work = Close ? m & ~(other | prev) : m & (other | prev);
  while (work != 0) work = call_from<kBody, at::SetInterruptMask>(cpu, {work, closed});
  restore_interrupts_from<kBody>(cpu, level);
  cpu.regs.gpr[3] = prev;
}

void __OSMaskInterrupts(Cpu& cpu) { change_user_mask<true>(cpu); }
void __OSUnmaskInterrupts(Cpu& cpu) { change_user_mask<false>(cpu); }

// The interrupts the hardware reports for the processor interface's causes.
u32 reported_interrupts(Cpu& cpu, u32 cause) {
  u32 reported = 0;
  const auto add = [&](u32 value, u32 bit, u32 n) {
    if (value & bit) reported |= low::interrupt_bit(n);
  };
  if (cause & 0x80) {
    const u32 r = rt::read16(cpu, kMiCause);
    for (u32 n = 0; n < 5; ++n) add(r, 1u << n, n);
  }
  if (cause & 0x40) {
    const u32 r = rt::read16(cpu, kDspControl);
    add(r, 0x8, 5);
    add(r, 0x20, 6);
    add(r, 0x80, 7);
  }
  if (cause & 0x20) add(rt::read32(cpu, kAiControl), 0x8, 8);
  if (cause & 0x10) {
    u32 r = rt::read32(cpu, kExiStatus0);
    add(r, 0x2, 9);
    add(r, 0x8, 10);
    add(r, 0x800, 11);
    r = rt::read32(cpu, kExiStatus1);
    add(r, 0x2, 12);
    add(r, 0x8, 13);
    add(r, 0x800, 14);
    r = rt::read32(cpu, kExiStatus2);
    add(r, 0x2, 15);
    add(r, 0x8, 16);
  }
  for (const SourceBit& b : kPiSources) add(cause, b.reg_bit, b.interrupt);
  return reported;
}

// The sites of its calls of OSLoadContext, in the guest's order: one per
// way out, each but the first followed by a second call of its own should it
// come back.
enum LoadSite : u32 {
  kNoCause,
  kNoneOpen,
  kNoneOpenAgain,
  kNoHandler,
  kNoHandlerAgain,
  kAfterHandler,
  kAfterHandlerAgain
};

template <LoadSite K>
void load_context(Cpu& cpu, u32 context) {
  call_from<at::__OSDispatchInterrupt, at::OSLoadContext, K>(cpu, {context});
}

// The guest's own dispatch: the most important open interrupt's handler runs
// with the scheduler disabled, then the interrupted context is loaded.
void __OSDispatchInterrupt(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const SavedFrame frame = enter_saved_frame(cpu, 40, 29, 28);
  const u32 context = r.gpr[4];
  r.gpr[30] = context;
  const auto epilogue = [&] { leave_saved_frame(cpu, frame); };

  const u32 cause = rt::read32(cpu, kPiCause) & ~kPiResetSwitchState;
  if (cause == 0 || (cause & rt::read32(cpu, kPiMask)) == 0) load_context<kNoCause>(cpu, context);

  const u32 reported = reported_interrupts(cpu, cause);
  const u32 user = rt::read32(cpu, low::user_interrupt_mask);
  const u32 open = reported & ~rt::read32(cpu, low::other_interrupt_mask) & ~user;
  if (open == 0) {
    load_context<kNoneOpen>(cpu, context);
    load_context<kNoneOpenAgain>(cpu, context);
    return epilogue();
  }
  u32 word = 0;
  for (u32 p = at::InterruptPrioTable; (word = rt::read32(cpu, p) & open) == 0; p += 4) {
  }
  const u32 n = u32(std::countl_zero(word));
  const u32 handler = rt::read32(cpu, rt::read32(cpu, at::InterruptHandlerTable) + 4 * n);
  if (handler == 0) {
    load_context<kNoHandler>(cpu, context);
    load_context<kNoHandlerAgain>(cpu, context);
    return epilogue();
  }
  if (i32(n) > 4) {
    rt::write16(cpu, at::__OSLastInterrupt, u16(n));
    call_from<at::__OSDispatchInterrupt, at::OSGetTime>(cpu);
    rt::write32(cpu, at::__OSLastInterruptTime + 4, r.gpr[4]);
    rt::write32(cpu, at::__OSLastInterruptTime, r.gpr[3]);
    rt::write32(cpu, at::__OSLastInterruptSrr0, rt::read32(cpu, context + os_context::srr0));
  }
  call_from<at::__OSDispatchInterrupt, at::OSDisableScheduler>(cpu);
  set_args(cpu, {n, context});
  r.gpr[12] = handler;
  call_pointer_from<at::__OSDispatchInterrupt>(cpu, handler);
  call_from<at::__OSDispatchInterrupt, at::OSEnableScheduler>(cpu);
  call_from<at::__OSDispatchInterrupt, at::__OSReschedule>(cpu);
  load_context<kAfterHandler>(cpu, context);
  load_context<kAfterHandlerAgain>(cpu, context);
  epilogue();
}

// The external-interrupt exception: the interrupted registers into its
// context, then the dispatch.
void ExternalInterruptHandler(Cpu& cpu) {
  save_context_regs(cpu, cpu.regs.gpr[4]);
  cpu.regs.gpr[3] &= 0xFF;
  call_from<kBody, at::__OSDispatchInterrupt>(cpu);
}

constexpr Port kPorts[] = {
    {at::OSDisableInterrupts, OSDisableInterrupts, rt::return_kind::r3},
    {at::OSEnableInterrupts, OSEnableInterrupts, rt::return_kind::r3},
    {at::OSRestoreInterrupts, OSRestoreInterrupts, rt::return_kind::r3},
    {at::__OSSetInterruptHandler, __OSSetInterruptHandler, rt::return_kind::r3},
    {at::__OSGetInterruptHandler, __OSGetInterruptHandler, rt::return_kind::r3},
    {at::__OSInterruptInit, __OSInterruptInit, rt::return_kind::none},
    {at::SetInterruptMask, SetInterruptMask, rt::return_kind::r3},
    {at::__OSMaskInterrupts, __OSMaskInterrupts, rt::return_kind::r3},
    {at::__OSUnmaskInterrupts, __OSUnmaskInterrupts, rt::return_kind::r3},
    {at::__OSDispatchInterrupt, __OSDispatchInterrupt, rt::return_kind::none},
    {at::ExternalInterruptHandler, ExternalInterruptHandler, rt::return_kind::none},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vessark_os_OSInterrupt
