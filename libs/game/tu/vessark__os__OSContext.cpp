// Processor contexts of the guest OS: saving and loading registers to and
// from context records, the current context and the owner of the
// floating-point registers, and the dump printed when the game crashes.
#include "game/port.h"
#include "game/records/os_context.h"
#include "game/records/os_low_memory.h"
#include "game/shared/guest_printer.h"
#include "ppc/quantized.h"
#include "rt/rfi_stop.h"
#include "rt/sprs.h"

namespace korv::game::tu::u_vessark_os_OSContext {
namespace {

namespace at {
constexpr u32 __OSLoadFPUContext = 0x80344E30;
constexpr u32 __OSSaveFPUContext = 0x80344F54;
constexpr u32 OSLoadFPUContext = 0x8034507C;
constexpr u32 OSSaveFPUContext = 0x80345084;
constexpr u32 OSSetCurrentContext = 0x8034508C;
constexpr u32 OSGetCurrentContext = 0x803450E8;
constexpr u32 OSSaveContext = 0x803450F4;
constexpr u32 OSLoadContext = 0x80345174;
constexpr u32 OSGetStackPointer = 0x8034524C;
constexpr u32 OSClearContext = 0x80345254;
constexpr u32 OSInitContext = 0x80345278;
constexpr u32 OSDumpContext = 0x80345334;
constexpr u32 OSSwitchFPUContext = 0x803455DC;
constexpr u32 __OSContextInit = 0x80345660;
constexpr u32 OSReport = 0x803456A8;
constexpr u32 DBPrintf = 0x80335F78;
constexpr u32 __OSSetExceptionHandler = 0x803435B4;
constexpr u32 __cvt_fp2unsigned = 0x803228C0;
}  // namespace at

namespace ctx = os_context;
namespace low = os_low_memory;

constexpr u32 kSprSrr0 = 26;
constexpr u32 kSprSrr1 = 27;
constexpr u32 kSprHid2 = 920;
constexpr u32 kHid2PairedSingles = 0x20000000;
constexpr u32 kMsrFloatingPoint = 0x2000;
constexpr u32 kMsrRecoverable = 0x0002;
// 0x9032 has external interrupts, machine checks, both translations and the recoverable bit on but
// not kMsrFloatingPoint, so a new thread's first floating-point instruction goes through
// OSSwitchFPUContext.
constexpr u32 kInitialMsr = 0x9032;
constexpr u32 kFloatingPointUnavailable = 7;

// OSDisableInterrupts is restartable: a context caught inside it resumes at
// its start.
constexpr u32 kRestartableFirst = 0x80347364;
constexpr u32 kRestartableLast = 0x80347374;

// Where the two exception returns stand.
constexpr u32 kLoadContextRfi = 0x80345248;
constexpr u32 kSwitchFpuContextRfi = 0x8034565C;
constexpr u32 kSwitchAfterSave = 0x80345618;
constexpr u32 kSwitchAfterLoad = 0x8034561C;

// The game's format strings of the context dump.
constexpr u32 kDumpHeader = 0x80401E20;
constexpr u32 kDumpGprPair = 0x80401E64;
constexpr u32 kDumpLrCr = 0x80401E94;
constexpr u32 kDumpSrr = 0x80401EC4;
constexpr u32 kDumpGqrHeader = 0x80401EF4;
constexpr u32 kDumpGqrPair = 0x80401F08;
constexpr u32 kDumpFprHeader = 0x80401F2C;
constexpr u32 kDumpFprPair = 0x80401F40;
constexpr u32 kDumpPsfHeader = 0x80401F5C;
constexpr u32 kDumpPsfPair = 0x80401F70;
constexpr u32 kDumpStackHeader = 0x80401F90;
constexpr u32 kDumpStackFrame = 0x80401FB8;
constexpr u32 kContextInitMessage = 0x80401FD4;
constexpr u32 kStackLines = 16;

bool paired_singles_on(Cpu& cpu) { return (rt::mfspr(cpu.regs, kSprHid2) & kHid2PairedSingles) != 0; }

// r4 = the context. FPSCR and the registers come back only when the record
// holds them; the first halves always from the doubles.
void __OSLoadFPUContext(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const u32 c = r.gpr[4];
  // A record that was not saved to leaves the floating-point registers as they are, so a fresh
  // context starts with what the last owner left.
  if ((rt::read16(cpu, c + ctx::state) & ctx::kFpuSaved) == 0) return;
  // The FPSCR image passes through f0, so this has to come before f0's own value is loaded below.
  r.fpr[0].ps0 = f64_at(cpu, c + ctx::fpscr_image);
  ppc::mtfsf(r, 0xFF, r.fpr[0].ps0);
  if (paired_singles_on(cpu))
    for (u32 i = 0; i < 32; ++i) ppc::psq_l(cpu, c + ctx::psf + 8 * i, i, false, 0);
  // With paired singles on, the load above fills both halves from single-precision values; the
  // doubles then replace the first halves at full precision. In the other order that precision
  // would be lost.
  for (u32 i = 0; i < 32; ++i) r.fpr[i].ps0 = f64_at(cpu, c + ctx::fpr + 8 * i);
}

// r5 = the context.
void __OSSaveFPUContext(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const u32 c = r.gpr[5];
  rt::write16(cpu, c + ctx::state, u16(rt::read16(cpu, c + ctx::state) | ctx::kFpuSaved));
  for (u32 i = 0; i < 32; ++i) store_f64(cpu, c + ctx::fpr + 8 * i, r.fpr[i].ps0);
  // F0 is free to carry FPSCR now that its value is stored. It is reloaded from the record
  // afterwards, since the paired store would otherwise write the FPSCR image as f0.
  r.fpr[0].ps0 = ppc::mffs(r);
  store_f64(cpu, c + ctx::fpscr_image, r.fpr[0].ps0);
  r.fpr[0].ps0 = f64_at(cpu, c + ctx::fpr);
  if (paired_singles_on(cpu))
    for (u32 i = 0; i < 32; ++i) ppc::psq_st(cpu, c + ctx::psf + 8 * i, i, false, 0);
}

void OSLoadFPUContext(Cpu& cpu) {
  // The inner routine takes the context in r4, the register OSSwitchFPUContext has it in on entry;
  // the save takes it in r5.
  cpu.regs.gpr[4] = cpu.regs.gpr[3];
  rt::tail_call_guest(cpu, at::__OSLoadFPUContext);
}

void OSSaveFPUContext(Cpu& cpu) {
  cpu.regs.gpr[5] = cpu.regs.gpr[3];
  rt::tail_call_guest(cpu, at::__OSSaveFPUContext);
}

// The floating-point registers stay available only to the context that owns
// them; any other one takes the unavailable exception at its first use.
void OSSetCurrentContext(Cpu& cpu) {
  const u32 c = cpu.regs.gpr[3];
  rt::write32(cpu, low::current_context, c);
  // Exceptions start with address translation off, so their code needs the physical address:
  // 0x80123440 is kept as 0x00123440.
  rt::write32(cpu, low::current_context_physical, c & 0x3FFFFFFF);
  const u32 srr1 = rt::read32(cpu, c + ctx::srr1);
  if (rt::read32(cpu, low::fpu_context) == c) {
    // The owner gets the bit in its saved SRR1, so it resumes with the registers available; the
    // live MSR keeps the bit as it was.
    rt::write32(cpu, c + ctx::srr1, srr1 | kMsrFloatingPoint);
    rt::set_msr(cpu, cpu.regs.msr | kMsrRecoverable);
  } else {
    rt::write32(cpu, c + ctx::srr1, srr1 & ~kMsrFloatingPoint);
    rt::set_msr(cpu, (cpu.regs.msr & ~kMsrFloatingPoint) | kMsrRecoverable);
  }
}

void OSGetCurrentContext(Cpu& cpu) { cpu.regs.gpr[3] = rt::read32(cpu, low::current_context); }

// A context saved here resumes at the caller's return address with r3 = 1.
void OSSaveContext(Cpu& cpu) {
  const rt::Regs& r = cpu.regs;
  const u32 c = r.gpr[3];
  // R0 and r4 to r12 are left out: by the calling convention a caller does not count on them after
  // a call.
  for (u32 n = 13; n < 32; ++n) rt::write32(cpu, c + ctx::gpr_at(n), r.gpr[n]);
  for (u32 n = 1; n < 8; ++n) rt::write32(cpu, c + ctx::gqr + 4 * n, r.gqr[n]);
  rt::write32(cpu, c + ctx::cr, r.cr);
  rt::write32(cpu, c + ctx::lr, r.lr);
  rt::write32(cpu, c + ctx::srr0, r.lr);
  rt::write32(cpu, c + ctx::srr1, r.msr);
  rt::write32(cpu, c + ctx::ctr, r.ctr);
  rt::write32(cpu, c + ctx::xer, r.xer);
  rt::write32(cpu, c + ctx::gpr_at(1), r.gpr[1]);
  rt::write32(cpu, c + ctx::gpr_at(2), r.gpr[2]);
  // The record gets r3 = 1 while the call itself returns 0, which is how the caller tells the save
  // from a later resume through OSLoadContext.
  rt::write32(cpu, c + ctx::gpr_at(3), 1);
  cpu.regs.gpr[3] = 0;
}

// Loads every register of the context and would return from interrupt into
// it; that return stops the run.
void OSLoadContext(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const u32 c = r.gpr[3];
  const u32 resume = rt::read32(cpu, c + ctx::srr0);
  // A resume address of 0x8034736C, say, becomes 0x80347364, so the sequence runs again from its
  // first instruction and does not go on with an MSR value read before the interruption. The
  // record is changed, since SRR0 is loaded from it below.
  if (resume >= kRestartableFirst && resume <= kRestartableLast) rt::write32(cpu, c + ctx::srr0, kRestartableFirst);
  for (u32 n = 0; n < 3; ++n) r.gpr[n] = rt::read32(cpu, c + ctx::gpr_at(n));
  const u16 state = rt::read16(cpu, c + ctx::state);
  u32 first = 13;
  if (state & ctx::kVolatileSaved) {
    // The volatile registers are in the record just when the flag says so; r5 to r12 are then
    // loaded too. Clearing the flag keeps a later load from taking old values after a plain
    // OSSaveContext.
    rt::write16(cpu, c + ctx::state, u16(state & ~ctx::kVolatileSaved));
    first = 5;
  }
  for (u32 n = first; n < 32; ++n) r.gpr[n] = rt::read32(cpu, c + ctx::gpr_at(n));
  for (u32 n = 1; n < 8; ++n) r.gqr[n] = rt::read32(cpu, c + ctx::gqr + 4 * n);
  r.cr = rt::read32(cpu, c + ctx::cr);
  r.lr = rt::read32(cpu, c + ctx::lr);
  r.ctr = rt::read32(cpu, c + ctx::ctr);
  r.xer = rt::read32(cpu, c + ctx::xer);
  // An exception between here and the return would overwrite SRR0 and SRR1, so interrupts are off
  // and the recoverable bit cleared before they are loaded.
  rt::set_msr(cpu, r.msr & ~(rt::kMsrEE | kMsrRecoverable));
  rt::mtspr(r, kSprSrr0, rt::read32(cpu, c + ctx::srr0));
  rt::mtspr(r, kSprSrr1, rt::read32(cpu, c + ctx::srr1));
  r.gpr[4] = rt::read32(cpu, c + ctx::gpr_at(4));
  r.gpr[3] = rt::read32(cpu, c + ctx::gpr_at(3));
  rt::stop_at_rfi(kLoadContextRfi);
}

void OSGetStackPointer(Cpu& cpu) { cpu.regs.gpr[3] = cpu.regs.gpr[1]; }

void OSClearContext(Cpu& cpu) {
  const u32 c = cpu.regs.gpr[3];
  rt::write16(cpu, c + ctx::mode, 0);
  rt::write16(cpu, c + ctx::state, 0);
  // Gives up ownership, so that the next OSSwitchFPUContext finds no owner and does not save
  // registers into a record that may be gone or reused.
  if (rt::read32(cpu, low::fpu_context) == c) rt::write32(cpu, low::fpu_context, 0);
}

// A new thread's context: it starts at `entry` on `sp` with the caller's
// small-data bases; LR, CTR and the floating-point areas stay as they are.
void OSInitContext(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const u32 c = r.gpr[3];
  rt::write32(cpu, c + ctx::srr0, r.gpr[4]);
  rt::write32(cpu, c + ctx::gpr_at(1), r.gpr[5]);
  r.gpr[11] = kInitialMsr;
  rt::write32(cpu, c + ctx::srr1, kInitialMsr);
  rt::write32(cpu, c + ctx::cr, 0);
  rt::write32(cpu, c + ctx::xer, 0);
  rt::write32(cpu, c + ctx::gpr_at(2), r.gpr[2]);
  rt::write32(cpu, c + ctx::gpr_at(13), r.gpr[13]);
  for (u32 n = 3; n < 13; ++n) rt::write32(cpu, c + ctx::gpr_at(n), 0);
  for (u32 n = 14; n < 32; ++n) rt::write32(cpu, c + ctx::gpr_at(n), 0);
  for (u32 n = 0; n < 8; ++n) rt::write32(cpu, c + ctx::gqr + 4 * n, 0);
  // R3 still holds the context here, as OSClearContext needs; it clears mode and state, which
  // marks the floating-point areas as empty.
  rt::tail_call_guest(cpu, at::OSClearContext);
}

// Prints the pairs of one floating-point area, each 8-byte entry read as a
// double and printed as an unsigned word. `Convert` numbers the area's first
// conversion, `Report` its line, among the caller's calls.
template <u32 Convert, u32 Report>
void dump_double_area(Cpu& cpu, u32 area, u32 format) {
  for (u32 j = 0; j < 32; j += 2) {
    cpu.regs.fpr[1].ps0 = f64_at(cpu, area + 8 * j);
    const u32 a = call_from<kBody, at::__cvt_fp2unsigned, Convert>(cpu);
    cpu.regs.fpr[1].ps0 = f64_at(cpu, area + 8 * (j + 1));
    const u32 b = call_from<kBody, at::__cvt_fp2unsigned, Convert + 1>(cpu);
    print_from<kBody, at::OSReport, Report>(cpu, {format, j, a, j + 1, b});
  }
}

void OSDumpContext(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 760);
  const u32 c = cpu.regs.gpr[3];
  const u32 local = cpu.regs.gpr[1] + 16;
  const auto word = [&](u32 offset) { return rt::read32(cpu, c + offset); };
  print_from<kBody, at::OSReport, 0>(cpu, {kDumpHeader, c});
  for (u32 i = 0; i < 16; ++i) {
    const u32 low_reg = word(ctx::gpr_at(i));
    const u32 high_reg = word(ctx::gpr_at(i + 16));
    print_from<kBody, at::OSReport, 1>(cpu, {kDumpGprPair, i, low_reg, low_reg, i + 16, high_reg, high_reg});
  }
  print_from<kBody, at::OSReport, 2>(cpu, {kDumpLrCr, word(ctx::lr), word(ctx::cr)});
  print_from<kBody, at::OSReport, 3>(cpu, {kDumpSrr, word(ctx::srr0), word(ctx::srr1)});
  print_from<kBody, at::OSReport, 4>(cpu, {kDumpGqrHeader});
  for (u32 j = 0; j < 4; ++j)
    print_from<kBody, at::OSReport, 5>(cpu,
                                       {kDumpGqrPair, j, word(ctx::gqr + 4 * j), j + 4, word(ctx::gqr + 4 * (j + 4))});

  if (rt::read16(cpu, c + ctx::state) & ctx::kFpuSaved) {
    const u32 level = disable_interrupts_from<kBody>(cpu);
    const u32 current = rt::read32(cpu, low::current_context);
    // The conversions use floating point themselves, so a scratch record in this frame is made
    // current meanwhile: if they take the unavailable exception, ownership passes to the scratch
    // record and the old owner's registers are saved first. Interrupts stay off while it is
    // current.
    call_from<kBody, at::OSClearContext, 0>(cpu, {local});
    call_from<kBody, at::OSSetCurrentContext, 0>(cpu, {local});
    print_from<kBody, at::OSReport, 6>(cpu, {kDumpFprHeader});
    dump_double_area<0, 7>(cpu, c + ctx::fpr, kDumpFprPair);
    print_from<kBody, at::OSReport, 8>(cpu, {kDumpPsfHeader});
    // Conversion sites 2 and 3 and report 9 follow on from the first area's 0, 1 and 7, so the two
    // areas do not share a call number.
    dump_double_area<2, 9>(cpu, c + ctx::psf, kDumpPsfPair);
    // Ownership is dropped before the frame goes away; otherwise fpu_context could name dead
    // stack, and the next switch would save the registers there.
    call_from<kBody, at::OSClearContext, 1>(cpu, {local});
    call_from<kBody, at::OSSetCurrentContext, 1>(cpu, {current});
    restore_interrupts_from<kBody>(cpu, level);
  }

  print_from<kBody, at::OSReport, 10>(cpu, {kDumpStackHeader});
  u32 p = word(ctx::gpr_at(1));
  // The first word of a frame is the address of the one before it and the second the saved return
  // address. The walk ends at 0 or 0xFFFFFFFF, and after 16 lines even if a damaged chain loops.
  for (u32 line = 0; p != 0 && p != 0xFFFFFFFF && line < kStackLines; ++line) {
    print_from<kBody, at::OSReport, 11>(cpu, {kDumpStackFrame, p, rt::read32(cpu, p), rt::read32(cpu, p + 4)});
    p = rt::read32(cpu, p);
  }
}

// The floating-point-unavailable exception: the registers go to the context
// that uses them now, and the exception returns into it.
void OSSwitchFPUContext(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const u32 c = r.gpr[4];
  // Has to come first: the save and load below use the floating-point registers themselves.
  rt::set_msr(cpu, r.msr | kMsrFloatingPoint);
  // The bit goes into the SRR1 used for this return, not into the record; OSSetCurrentContext puts
  // it there when the context is next made current.
  rt::mtspr(r, kSprSrr1, rt::read32(cpu, c + ctx::srr1) | kMsrFloatingPoint);
  const u32 old = rt::read32(cpu, low::fpu_context);
  rt::write32(cpu, low::fpu_context, c);
  // When the context already owns the registers they hold its newest values, and a load from the
  // record would put older ones over them.
  if (old != c) {
    if (old != 0) {
      r.gpr[5] = old;
      rt::call_guest(cpu, at::__OSSaveFPUContext, kSwitchAfterSave);
    }
    r.gpr[4] = c;
    rt::call_guest(cpu, at::__OSLoadFPUContext, kSwitchAfterLoad);
  }
  r.cr = rt::read32(cpu, c + ctx::cr);
  r.lr = rt::read32(cpu, c + ctx::lr);
  rt::mtspr(r, kSprSrr0, rt::read32(cpu, c + ctx::srr0));
  r.ctr = rt::read32(cpu, c + ctx::ctr);
  r.xer = rt::read32(cpu, c + ctx::xer);
  rt::write16(cpu, c + ctx::state, u16(rt::read16(cpu, c + ctx::state) & ~ctx::kVolatileSaved));
  // Of the general registers r3, r4 and r5 alone are reloaded, so the others must still hold what
  // the interrupted code left in them.
  r.gpr[5] = rt::read32(cpu, c + ctx::gpr_at(5));
  r.gpr[3] = rt::read32(cpu, c + ctx::gpr_at(3));
  r.gpr[4] = rt::read32(cpu, c + ctx::gpr_at(4));
  rt::stop_at_rfi(kSwitchFpuContextRfi);
}

void __OSContextInit(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 8);
  call_from<kBody, at::__OSSetExceptionHandler>(cpu, {kFloatingPointUnavailable, at::OSSwitchFPUContext});
  // With no owner at the start, the first floating-point use has nothing to save and goes straight
  // to the load.
  rt::write32(cpu, low::fpu_context, 0);
  print_from<kBody, at::DBPrintf>(cpu, {kContextInitMessage});
}

constexpr Port kPorts[] = {
    {at::__OSLoadFPUContext, __OSLoadFPUContext, rt::return_kind::none},
    {at::__OSSaveFPUContext, __OSSaveFPUContext, rt::return_kind::none},
    {at::OSLoadFPUContext, OSLoadFPUContext, rt::return_kind::none},
    {at::OSSaveFPUContext, OSSaveFPUContext, rt::return_kind::none},
    {at::OSSetCurrentContext, OSSetCurrentContext, rt::return_kind::none},
    {at::OSGetCurrentContext, OSGetCurrentContext, rt::return_kind::r3},
    {at::OSSaveContext, OSSaveContext, rt::return_kind::r3},
    {at::OSLoadContext, OSLoadContext, rt::return_kind::none},
    {at::OSGetStackPointer, OSGetStackPointer, rt::return_kind::r3},
    {at::OSClearContext, OSClearContext, rt::return_kind::none},
    {at::OSInitContext, OSInitContext, rt::return_kind::none},
    {at::OSDumpContext, OSDumpContext, rt::return_kind::none},
    {at::OSSwitchFPUContext, OSSwitchFPUContext, rt::return_kind::none},
    {at::__OSContextInit, __OSContextInit, rt::return_kind::none},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vessark_os_OSContext
