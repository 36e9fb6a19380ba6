#include "rt/access.h"

#include "base/inline.h"
#include "mem/range_copy.h"
#include "rt/cpu_host.h"
#include "rt/event_log.h"

namespace korv::rt {

namespace {

bool is_hardware(u32 addr) { return (addr & 0xFFFF0000u) == 0xCC000000u; }

// A store that goes to the handler, or stops the run outside its window.
void write_hardware(Cpu& cpu, u32 addr, u32 size, u32 value) {
  if (is_hardware(addr) && cpu.host->mmio) return forward_mmio_write(cpu, addr, size, value);
  unmapped_access(addr, size, true);
}

}  // namespace

// During a lockstep check hardware accesses go through the event log, which
// records them on the interpreted side and replays them on the port side.
u32 forward_mmio_read(Cpu& cpu, u32 addr, u32 size) {
  if (cpu.lockstep_side == 0 || cpu.lockstep_in_device) return cpu.host->mmio->read(cpu, addr, size);
  return lockstep_mmio_read(cpu, addr, size);
}

void forward_mmio_write(Cpu& cpu, u32 addr, u32 size, u32 value) {
  if (cpu.lockstep_side == 0 || cpu.lockstep_in_device) {
    cpu.host->mmio->write(cpu, addr, size, value);
    return;
  }
  lockstep_mmio_write(cpu, addr, size, value);
}

u32 read_slow(Cpu& cpu, u32 addr, u32 size) {
  if (is_hardware(addr) && cpu.host->mmio) {
    return forward_mmio_read(cpu, addr, size);
  }
  unmapped_access(addr, size, false);
}

// The gather takes the bytes in place unless a lockstep side must record or
// replay the store as an outside effect.
template <u32 Size>
KORV_ALWAYS_INLINE void gather_or_handler(Cpu& cpu, u32 addr, u32 size, u32 value) {
  WriteGather& gather = *cpu.write_gather;
  if (gather.open && (cpu.lockstep_side == 0 || cpu.lockstep_in_device)) [[likely]] {
    if (gather.append(Size ? Size : size, value) >= WriteGather::kBurst) gather.take_burst(cpu, gather);
    return;
  }
  write_hardware(cpu, addr, size, value);
}

template <u32 Size>
void write_gathered(Cpu& cpu, u32 addr, u32 value) {
  gather_or_handler<Size>(cpu, addr, Size, value);
  notify_write_watch(cpu, addr, Size);
  if (cpu.watch_on) write_watch(cpu, addr, Size);
}
template void write_gathered<1>(Cpu&, u32, u32);
template void write_gathered<2>(Cpu&, u32, u32);
template void write_gathered<4>(Cpu&, u32, u32);

void write_slow(Cpu& cpu, u32 addr, u32 size, u32 value) {
  if (addr - kWriteGatherBase < kWriteGatherSpan) return gather_or_handler<0>(cpu, addr, size, value);
  write_hardware(cpu, addr, size, value);
}

void call_write_watch(Cpu& cpu, u32 addr, u32 len) {
  // Taken out of its cell first, so the callback may store or replace the watch.
  std::shared_ptr<RangeCallback> callback = *cpu.host->write_watch_callback.borrow();
  if (callback && *callback) (*callback)(cpu, addr, len);
}

}  // namespace korv::rt
