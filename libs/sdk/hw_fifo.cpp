#include "sdk/hw_fifo.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "gx/intake.h"
#include "mem/memory.h"
#include "mem/range_copy.h"
#include "rt/access.h"
#include "rt/bytes.h"
#include "rt/call.h"
#include "rt/cpu_host.h"
#include "sdk/events.h"
#include "sdk/sdk.h"

namespace korv::sdk {

namespace {

constexpr u32 kBurstSize = 32;
constexpr u32 kPointerMask = 0x03FFFFE0;
// A CP FIFO whose read pointer never meets the write pointer stops here.
constexpr u32 kMaxBurstsPerWrite = 1'048'576;

constexpr u32 kCpControl = 0x0002;
constexpr u32 kCpFifoBase = 0x0020;
constexpr u32 kCpFifoEnd = 0x0024;
constexpr u32 kCpFifoDistance = 0x0030;
constexpr u32 kCpFifoWritePointer = 0x0034;
constexpr u32 kCpFifoReadPointer = 0x0038;
constexpr u16 kCpReadEnable = 0x01;
constexpr u16 kCpLinkedToGather = 0x10;

constexpr u32 kPeInterruptControl = 0x100A;
constexpr u32 kPeToken = 0x100E;
constexpr u16 kPeTokenEnable = 0x1;
constexpr u16 kPeFinishEnable = 0x2;
constexpr u16 kPeTokenStatus = 0x4;
constexpr u16 kPeFinishStatus = 0x8;

constexpr u32 kPiFifoBase = 0x300C;
constexpr u32 kPiFifoEnd = 0x3010;
constexpr u32 kPiFifoWritePointer = 0x3014;

// The command processor reads its FIFO from r up to the write pointer w,
// each burst to the GX part, and raises what the GX part met.
[[gnu::noinline]] void read_cp_fifo(Cpu& cpu, Sdk& sdk, u32 w, u32 base, u32 end, u32 r) {
  Hardware& hw = sdk.hw;
  std::vector<u32> signals;
  {
    auto gp = sdk.gp.borrow_mut();
    gp->fifo_base = base;
    gp->fifo_end = end;
    std::array<u8, kBurstSize> bytes;
    for (u32 bursts = 0; r != w && bursts < kMaxBurstsPerWrite; ++bursts) {
      // A read pointer outside RAM feeds zeros (no-ops) rather than replaying
      // the previous burst.
      if (mem::try_read_bytes(cpu.memory, r | 0x80000000u, bytes)) bytes.fill(0);
      gx::gp_write_fifo(*gp, cpu, bytes, signals);
      r = r == end ? base : r + kBurstSize;
    }
  }
  write_cp_reg32(hw, kCpFifoReadPointer, r);
  write_cp_reg32(hw, kCpFifoDistance, 0);
  apply_pe_signals(cpu, sdk, signals);
}

void write_burst(Cpu& cpu, Sdk& sdk, std::span<const u8, kBurstSize> burst) {
  Hardware& hw = sdk.hw;
  const u32 pointer = read_reg32(hw, kPiFifoWritePointer);
  // Outside RAM the burst is lost, as on the console.
  (void)rt::try_write_bytes(cpu, pointer | 0x80000000u, burst);
  u32 w;
  u32 base;
  u32 end;
  u32 r;
  {
    // The pointers move without side effects: one borrow for them all.
    auto regs = hw.reg_file.borrow_mut();
    w = pointer == (read_reg32(*regs, kPiFifoEnd) & kPointerMask) ? read_reg32(*regs, kPiFifoBase) & kPointerMask
                                                                  : pointer + kBurstSize;
    write_reg32(*regs, kPiFifoWritePointer, w);
    const u16 control = read_reg16(*regs, kCpControl);
    // Unlinked, the guest is filling a display list or another buffer.
    if (!(control & kCpLinkedToGather)) return;
    write_cp_reg32(*regs, kCpFifoWritePointer, w);
    if (!(control & kCpReadEnable)) {
      write_cp_reg32(*regs, kCpFifoDistance, read_cp_reg32(*regs, kCpFifoDistance) + kBurstSize);
      return;
    }
    base = read_cp_reg32(*regs, kCpFifoBase) & kPointerMask;
    end = read_cp_reg32(*regs, kCpFifoEnd) & kPointerMask;
    r = read_cp_reg32(*regs, kCpFifoReadPointer) & kPointerMask;
  }
  read_cp_fifo(cpu, sdk, w, base, end, r);
}

constexpr u8 kBpCommand = 0x61;
constexpr std::size_t kBpTraceDepth = 4;

// Reports a traced BP register write with the innermost running guest
// functions, innermost first.
void trace_bp_write(Cpu& cpu, Sdk& sdk, u32 size, u32 value) {
  const bool armed = sdk.bp_armed;
  sdk.bp_armed = size == 1 && value == kBpCommand;
  if (!armed || size != 4 || std::find(sdk.bp_trace.begin(), sdk.bp_trace.end(), u8(value >> 24)) == sdk.bp_trace.end())
    return;
  const std::vector<u32> stack = rt::fn_stack(cpu);
  std::string from;
  for (std::size_t i = 0; i < std::min(kBpTraceDepth, stack.size()); ++i) {
    if (i > 0) from += " < ";
    from += rt::describe_address(cpu, stack[stack.size() - 1 - i]);
  }
  const std::string line = fmt::format("gx bp frame {} {:08X} from {}\n", sdk.gp.borrow()->finishes, value, from);
  std::fputs(line.c_str(), stderr);
}

// Fewer than 32 bytes wait between writes, so a write completes at most one
// burst; it is taken out before the GX part sees it, which may write again.
void take_burst(Cpu& cpu, Sdk& sdk, FifoGather& gather) {
  u8 burst[kBurstSize];
  gather.take(burst);
  write_burst(cpu, sdk, burst);
}

// The accessors' hand-over of a burst; the gather is open only while its
// Sdk lives.
void take_gathered_burst(Cpu& cpu, rt::WriteGather& gather) {
  FifoGather& fifo = static_cast<FifoGather&>(gather);
  take_burst(cpu, *fifo.sdk, fifo);
}

}  // namespace

void fifo_write(Cpu& cpu, Sdk& sdk, u32 size, u32 value) {
  if (!sdk.bp_trace.empty()) trace_bp_write(cpu, sdk, size, value);
  FifoGather& gather = *sdk.hw.fifo_gather;
  gather.append(size, value);
  if (gather.fill >= kBurstSize) take_burst(cpu, sdk, gather);
}

void open_fifo_gather(Sdk& sdk) {
  FifoGather& gather = *sdk.hw.fifo_gather;
  gather.sdk = &sdk;
  gather.take_burst = take_gathered_burst;
  // A traced BP register is seen write by write.
  gather.open = sdk.bp_trace.empty();
}

void close_fifo_gather(Sdk& sdk) {
  FifoGather& gather = *sdk.hw.fifo_gather;
  gather.open = false;
  gather.sdk = nullptr;
}

void apply_pe_signals(Cpu& cpu, Sdk& sdk, std::span<const u32> signals) {
  Hardware& hw = sdk.hw;
  for (const u32 signal : signals) {
    const u16 control = read_reg16(hw, kPeInterruptControl);
    if (signal & 1) {
      write_reg16(hw, kPeToken, u16(signal >> 16));
      if ((signal & 0x100) && (control & kPeTokenEnable)) {
        write_reg16(hw, kPeInterruptControl, control | kPeTokenStatus);
        raise_interrupt(cpu, sdk, kCausePeToken);
      }
    } else if (control & kPeFinishEnable) {
      write_reg16(hw, kPeInterruptControl, control | kPeFinishStatus);
      raise_interrupt(cpu, sdk, kCausePeFinish);
    }
  }
}

}  // namespace korv::sdk
