#include "rt/access.h"

#include "mem/range_copy.h"
#include "rt/cpu_host.h"
#include "rt/event_log.h"

namespace korv::rt {

namespace {
bool is_hardware(u32 addr) { return (addr & 0xFFFF0000u) == 0xCC000000u; }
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

void write_slow(Cpu& cpu, u32 addr, u32 size, u32 value) {
  if (is_hardware(addr) && cpu.host->mmio) {
    forward_mmio_write(cpu, addr, size, value);
    return;
  }
  unmapped_access(addr, size, true);
}

void call_write_watch(Cpu& cpu, u32 addr, u32 len) {
  // Taken out of its cell first, so the callback may store or replace the watch.
  std::shared_ptr<RangeCallback> callback = *cpu.host->write_watch_callback.borrow();
  if (callback && *callback) (*callback)(cpu, addr, len);
}

std::optional<mem::MemError> try_write_bytes(Cpu& cpu, u32 addr, std::span<const u8> src) {
  const u32 len = u32(src.size());
  u32 offset;
  std::optional<mem::MemError> error;
  if (src.size() <= 0xFFFFFFFFu && mem::map_range(addr, len, offset)) {
    if (cpu.memory.flags) mem::journal_page(cpu.memory, addr, src.data(), len);
    if (len) std::memcpy(cpu.memory.ram + offset, src.data(), len);
  } else {
    error = mem::MemError{addr, len};
  }
  notify_write_watch(cpu, addr, len);
  if (cpu.watch_on) write_watch(cpu, addr, len);
  return error;
}

}  // namespace korv::rt
