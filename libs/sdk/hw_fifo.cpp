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

void write_burst(Cpu& cpu, Sdk& sdk, const std::array<u8, kBurstSize>& burst) {
  Hardware& hw = sdk.hw;
  const u32 pointer = read_reg32(hw, kPiFifoWritePointer);
  // Outside RAM the burst is lost, as on the console.
  (void)rt::try_write_bytes(cpu, pointer | 0x80000000u, burst);
  const u32 w = pointer == (read_reg32(hw, kPiFifoEnd) & kPointerMask) ? read_reg32(hw, kPiFifoBase) & kPointerMask
                                                                         : pointer + kBurstSize;
  write_reg32(hw, kPiFifoWritePointer, w);

  const u16 control = read_reg16(hw, kCpControl);
  // Unlinked, the guest is filling a display list or another buffer.
  if (!(control & kCpLinkedToGather)) return;
  write_cp_reg32(hw, kCpFifoWritePointer, w);
  if (!(control & kCpReadEnable)) {
    write_cp_reg32(hw, kCpFifoDistance, read_cp_reg32(hw, kCpFifoDistance) + kBurstSize);
    return;
  }
  const u32 base = read_cp_reg32(hw, kCpFifoBase) & kPointerMask;
  const u32 end = read_cp_reg32(hw, kCpFifoEnd) & kPointerMask;
  u32 r = read_cp_reg32(hw, kCpFifoReadPointer) & kPointerMask;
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

}  // namespace

void fifo_write(Cpu& cpu, Sdk& sdk, u32 size, u32 value) {
  if (!sdk.bp_trace.empty()) trace_bp_write(cpu, sdk, size, value);
  std::array<u8, kBurstSize> burst;
  {
    auto gather = sdk.hw.fifo_gather.borrow_mut();
    for (u32 i = size; i > 0; --i) gather->push_back(u8(value >> (8 * (i - 1))));
    // Fewer than 32 bytes wait between writes, so a write completes at most one burst.
    if (gather->size() < kBurstSize) return;
    std::copy_n(gather->begin(), kBurstSize, burst.begin());
    gather->erase(gather->begin(), gather->begin() + kBurstSize);
  }
  write_burst(cpu, sdk, burst);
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
