// GX FIFOs: the ring-buffer records, their attachment to the CPU side
// (processor-interface registers) and the graphics-processor side
// (command-processor registers), the CP control and clear bits, and the CP
// interrupt that paces the drawing thread on the watermarks.
#include "game/port.h"
#include "game/shared/guest_calls.h"
#include "game/shared/gx_fifo.h"
#include "game/shared/scratch_context.h"

namespace korv::game::tu::u_vessark_gx_GXFifo {
namespace {

namespace at {
constexpr u32 GXCPInterruptHandler = 0x8033B788;
constexpr u32 GXInitFifoBase = 0x8033B8C4;
constexpr u32 GXInitFifoPtrs = 0x8033B930;
constexpr u32 GXInitFifoLimits = 0x8033B9A0;
constexpr u32 GXSetCPUFifo = 0x8033B9AC;
constexpr u32 GXSetGPFifo = 0x8033BABC;
constexpr u32 __GXFifoInit = 0x8033BC34;
constexpr u32 __GXFifoReadEnable = 0x8033BC80;
constexpr u32 __GXFifoReadDisable = 0x8033BCA8;
constexpr u32 __GXFifoLink = 0x8033BCCC;
constexpr u32 __GXWriteFifoIntEnable = 0x8033BD10;
constexpr u32 __GXWriteFifoIntReset = 0x8033BD5C;
constexpr u32 __OSSetInterruptHandler = 0x803473B0;
constexpr u32 __OSUnmaskInterrupts = 0x803477B4;
constexpr u32 OSGetCurrentThread = 0x8034AD3C;
constexpr u32 OSResumeThread = 0x8034B61C;
constexpr u32 OSSuspendThread = 0x8034B8A4;
constexpr u32 __piReg = 0x804D72F0;
constexpr u32 __cpReg = 0x804D72F4;
constexpr u32 CPUFifo = 0x804D7300;
constexpr u32 GPFifo = 0x804D7304;
constexpr u32 __GXCurrentThread = 0x804D7308;
constexpr u32 CPGPLinked = 0x804D730C;
constexpr u32 GXOverflowSuspendInProgress = 0x804D7310;
constexpr u32 BreakPointCB = 0x804D7314;
constexpr u32 __GXOverflowCount = 0x804D7318;
}  // namespace at

// GXFifoRecord: one FIFO ring buffer (128 bytes; the first 32 used here).
namespace fifo {
constexpr u32 base = 0x00;
constexpr u32 end = 0x04;  // the buffer's last word
constexpr u32 size = 0x08;
constexpr u32 highWatermark = 0x0C;
constexpr u32 lowWatermark = 0x10;
constexpr u32 readPtr = 0x14;
constexpr u32 writePtr = 0x18;
constexpr u32 count = 0x1C;  // s32, bytes from readPtr to writePtr
}  // namespace fifo

u32 global(Cpu& cpu, u32 addr) { return sda_address(cpu, addr); }
u32 load(Cpu& cpu, u32 addr) { return rt::read32(cpu, global(cpu, addr)); }
void store(Cpu& cpu, u32 addr, u32 value) { rt::write32(cpu, global(cpu, addr), value); }

// The CP control or clear shadow word sent as its 16-bit register.
void send_cp(Cpu& cpu, u32 field, u32 offset) {
  rt::write16(cpu, load(cpu, at::__cpReg) + offset, u16(rt::read32(cpu, gx_record(cpu) + field)));
}

// r3 interrupt (not used), r4 the interrupted context. A context record for
// the breakpoint callback lies at r1 + 16 of the frame.
void GXCPInterruptHandler(Cpu& cpu) {
  constexpr u32 F = at::GXCPInterruptHandler;
  rt::Regs& r = cpu.regs;
  const u32 context = r.gpr[4];
  rt::Frame frame = rt::frame_enter(cpu, 736);
  const u32 scratch = r.gpr[1] + 16;
  const u32 status = rt::read16(cpu, load(cpu, at::__cpReg));
  rt::write32(cpu, gx_record(cpu) + gx_shadow::cpStatusReg, status);
  const auto on = [&cpu](u32 ctrl_bit, u32 status_bit) {
    const u32 gx = gx_record(cpu);
    return (rt::read32(cpu, gx + gx_shadow::cpCtrlReg) & ctrl_bit) != 0 &&
           (rt::read32(cpu, gx + gx_shadow::cpStatusReg) & status_bit) != 0;
  };
  if (on(0x08, 0x02)) {
    r.gpr[3] = load(cpu, at::__GXCurrentThread);
    call_guest_at_bl<F, at::OSResumeThread>(cpu);
    store(cpu, at::GXOverflowSuspendInProgress, 0);
    call_from<F, at::__GXWriteFifoIntReset, 0>(cpu, {1, 1});
    call_from<F, at::__GXWriteFifoIntEnable, 0>(cpu, {1, 0});
  }
  if (on(0x04, 0x01)) {
    store(cpu, at::__GXOverflowCount, load(cpu, at::__GXOverflowCount) + 1);
    call_from<F, at::__GXWriteFifoIntEnable, 1>(cpu, {0, 1});
    call_from<F, at::__GXWriteFifoIntReset, 1>(cpu, {1, 0});
    store(cpu, at::GXOverflowSuspendInProgress, 1);
    r.gpr[3] = load(cpu, at::__GXCurrentThread);
    call_guest_at_bl<F, at::OSSuspendThread>(cpu);
  }
  if (on(0x20, 0x10)) {
    gx_update(cpu, gx_record(cpu) + gx_shadow::cpCtrlReg, 0x20, 0);
    send_cp(cpu, gx_shadow::cpCtrlReg, 0x02);
    const u32 callback = load(cpu, at::BreakPointCB);
    if (callback != 0) call_in_scratch_context<F>(cpu, callback, scratch, context, std::nullopt);
  }
}

// r3 record, r4 buffer base, r5 size: watermarks at size - 16 KiB and half
// the size (32-byte aligned), both pointers at the base.
void GXInitFifoBase(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const u32 rec = r.gpr[3];
  const u32 base = r.gpr[4];
  const u32 size = r.gpr[5];
  rt::Frame frame = rt::frame_enter(cpu, 32);
  rt::write32(cpu, rec + fifo::base, base);
  rt::write32(cpu, rec + fifo::end, base + size - 4);
  rt::write32(cpu, rec + fifo::size, size);
  rt::write32(cpu, rec + fifo::count, 0);
  r.gpr[3] = rec;
  r.gpr[4] = size - 0x4000;
  r.gpr[5] = (size >> 1) & ~0x1Fu;
  call_guest_at_bl<at::GXInitFifoBase, at::GXInitFifoLimits>(cpu);
  r.gpr[3] = rec;
  r.gpr[4] = base;
  r.gpr[5] = base;
  call_guest_at_bl<at::GXInitFifoBase, at::GXInitFifoPtrs>(cpu);
}

// r3 record, r4 read pointer, r5 write pointer; the count wraps into the
// buffer's size.
void GXInitFifoPtrs(Cpu& cpu) {
  const rt::Regs& r = cpu.regs;
  const u32 rec = r.gpr[3];
  const u32 read_ptr = r.gpr[4];
  const u32 write_ptr = r.gpr[5];
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 level = disable_interrupts_from<at::GXInitFifoPtrs>(cpu);
  rt::write32(cpu, rec + fifo::readPtr, read_ptr);
  rt::write32(cpu, rec + fifo::writePtr, write_ptr);
  rt::write32(cpu, rec + fifo::count, write_ptr - read_ptr);
  const u32 count = rt::read32(cpu, rec + fifo::count);
  if (i32(count) < 0) rt::write32(cpu, rec + fifo::count, count + rt::read32(cpu, rec + fifo::size));
  restore_interrupts_from<at::GXInitFifoPtrs>(cpu, level);
}

void GXInitFifoLimits(Cpu& cpu) {
  const rt::Regs& r = cpu.regs;
  rt::write32(cpu, r.gpr[3] + fifo::highWatermark, r.gpr[4]);
  rt::write32(cpu, r.gpr[3] + fifo::lowWatermark, r.gpr[5]);
}

// The record's bounds and write pointer as the processor interface takes
// them (physical; the write pointer without its wrap bit).
void set_pi_fifo(Cpu& cpu, u32 rec) {
  rt::write32(cpu, load(cpu, at::__piReg) + 0x0C, rt::read32(cpu, rec + fifo::base) & 0x3FFFFFFF);
  rt::write32(cpu, load(cpu, at::__piReg) + 0x10, rt::read32(cpu, rec + fifo::end) & 0x3FFFFFFF);
  rt::write32(cpu, load(cpu, at::__piReg) + 0x14, rt::read32(cpu, rec + fifo::writePtr) & 0x3BFFFFE0);
}

// r3 record: attached to the CPU side; the FIFO is linked when the same
// record is the GP's.
void GXSetCPUFifo(Cpu& cpu) {
  constexpr u32 F = at::GXSetCPUFifo;
  const u32 rec = cpu.regs.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 level = disable_interrupts_from<F>(cpu);
  store(cpu, at::CPUFifo, rec);
  if (load(cpu, at::CPUFifo) == load(cpu, at::GPFifo)) {
    set_pi_fifo(cpu, rec);
    rt::write8(cpu, global(cpu, at::CPGPLinked), 1);
    call_from<F, at::__GXWriteFifoIntReset, 0>(cpu, {1, 1});
    call_from<F, at::__GXWriteFifoIntEnable, 0>(cpu, {1, 0});
    call_from<F, at::__GXFifoLink, 0>(cpu, {1});
  } else {
    if (rt::read8(cpu, global(cpu, at::CPGPLinked)) != 0) {
      call_from<F, at::__GXFifoLink, 1>(cpu, {0});
      rt::write8(cpu, global(cpu, at::CPGPLinked), 0);
    }
    call_from<F, at::__GXWriteFifoIntEnable, 1>(cpu, {0, 0});
    set_pi_fifo(cpu, rec);
  }
  restore_interrupts_from<F>(cpu, level);
}

// r3 record: attached to the GP side through the CP's FIFO registers (low
// halves first; the address high halves keep 14 bits).
void GXSetGPFifo(Cpu& cpu) {
  constexpr u32 F = at::GXSetGPFifo;
  const u32 rec = cpu.regs.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 level = disable_interrupts_from<F>(cpu);
  call_guest_at_bl<F, at::__GXFifoReadDisable>(cpu);
  call_from<F, at::__GXWriteFifoIntEnable, 0>(cpu, {0, 0});
  store(cpu, at::GPFifo, rec);
  struct CpWrite {
    u32 reg;
    u32 field;
    bool high;
    u32 mask;
  };
  constexpr CpWrite kWrites[] = {
      {0x20, fifo::base, false, 0xFFFF},         {0x24, fifo::end, false, 0xFFFF},
      {0x30, fifo::count, false, 0xFFFF},        {0x34, fifo::writePtr, false, 0xFFFF},
      {0x38, fifo::readPtr, false, 0xFFFF},      {0x28, fifo::highWatermark, false, 0xFFFF},
      {0x2C, fifo::lowWatermark, false, 0xFFFF}, {0x22, fifo::base, true, 0x3FFF},
      {0x26, fifo::end, true, 0x3FFF},           {0x32, fifo::count, true, 0xFFFF},
      {0x36, fifo::writePtr, true, 0x3FFF},      {0x3A, fifo::readPtr, true, 0x3FFF},
      {0x2A, fifo::highWatermark, true, 0xFFFF}, {0x2E, fifo::lowWatermark, true, 0xFFFF},
  };
  for (const CpWrite& w : kWrites) {
    const u32 value = rt::read32(cpu, rec + w.field);
    rt::write16(cpu, load(cpu, at::__cpReg) + w.reg, u16((w.high ? value >> 16 : value) & w.mask));
  }
  const u32 linked = load(cpu, at::CPUFifo) == load(cpu, at::GPFifo) ? 1 : 0;
  rt::write8(cpu, global(cpu, at::CPGPLinked), u8(linked));
  call_from<F, at::__GXWriteFifoIntEnable, 1>(cpu, {linked, 0});
  call_from<F, at::__GXFifoLink, 0>(cpu, {linked});
  call_from<F, at::__GXWriteFifoIntReset, 0>(cpu, {1, 1});
  call_guest_at_bl<F, at::__GXFifoReadEnable>(cpu);
  restore_interrupts_from<F>(cpu, level);
}

// Installs the CP interrupt, records the calling thread and forgets both
// attached records.
void __GXFifoInit(Cpu& cpu) {
  constexpr u32 F = at::__GXFifoInit;
  rt::Regs& r = cpu.regs;
  rt::Frame frame = rt::frame_enter(cpu, 8);
  r.gpr[3] = 17;
  r.gpr[4] = at::GXCPInterruptHandler;
  call_guest_at_bl<F, at::__OSSetInterruptHandler>(cpu);
  r.gpr[3] = 0x4000;
  call_guest_at_bl<F, at::__OSUnmaskInterrupts>(cpu);
  call_guest_at_bl<F, at::OSGetCurrentThread>(cpu);
  store(cpu, at::__GXCurrentThread, r.gpr[3]);
  store(cpu, at::GXOverflowSuspendInProgress, 0);
  store(cpu, at::CPUFifo, 0);
  store(cpu, at::GPFifo, 0);
}

void set_ctrl(Cpu& cpu, u32 clear, u32 bits) {
  gx_update(cpu, gx_record(cpu) + gx_shadow::cpCtrlReg, clear, bits);
  send_cp(cpu, gx_shadow::cpCtrlReg, 0x02);
}

void __GXFifoReadEnable(Cpu& cpu) { set_ctrl(cpu, 0, 0x01); }
void __GXFifoReadDisable(Cpu& cpu) { set_ctrl(cpu, 0x01, 0); }
void __GXFifoLink(Cpu& cpu) { set_ctrl(cpu, 0x10, (cpu.regs.gpr[3] & 0xFF) != 0 ? 0x10 : 0); }

// Two one-bit fields of a shadow word (the low bytes of r3 and r4, not
// masked), each written back, then the register sent once.
void set_two_flags(Cpu& cpu, u32 field, u32 shift, u32 offset) {
  const u32 word = gx_record(cpu) + field;
  gx_update(cpu, word, 1u << shift, (cpu.regs.gpr[3] & 0xFF) << shift);
  gx_update(cpu, word, 2u << shift, (cpu.regs.gpr[4] & 0xFF) << (shift + 1));
  send_cp(cpu, field, offset);
}

void __GXWriteFifoIntEnable(Cpu& cpu) { set_two_flags(cpu, gx_shadow::cpCtrlReg, 2, 0x02); }
void __GXWriteFifoIntReset(Cpu& cpu) { set_two_flags(cpu, gx_shadow::cpClearReg, 0, 0x04); }

constexpr Port kPorts[] = {
    {at::GXCPInterruptHandler, GXCPInterruptHandler, rt::return_kind::none},
    {at::GXInitFifoBase, GXInitFifoBase, rt::return_kind::none},
    {at::GXInitFifoPtrs, GXInitFifoPtrs, rt::return_kind::none},
    {at::GXInitFifoLimits, GXInitFifoLimits, rt::return_kind::none},
    {at::GXSetCPUFifo, GXSetCPUFifo, rt::return_kind::none},
    {at::GXSetGPFifo, GXSetGPFifo, rt::return_kind::none},
    {at::__GXFifoInit, __GXFifoInit, rt::return_kind::none},
    {at::__GXFifoReadEnable, __GXFifoReadEnable, rt::return_kind::none},
    {at::__GXFifoReadDisable, __GXFifoReadDisable, rt::return_kind::none},
    {at::__GXFifoLink, __GXFifoLink, rt::return_kind::none},
    {at::__GXWriteFifoIntEnable, __GXWriteFifoIntEnable, rt::return_kind::none},
    {at::__GXWriteFifoIntReset, __GXWriteFifoIntReset, rt::return_kind::none},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vessark_gx_GXFifo
