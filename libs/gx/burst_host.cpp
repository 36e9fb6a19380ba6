/*
 * Connects the command decoder to guest memory, the FIFO log and the renderer. The log and
 * renderer are borrowed only for the call that needs them, and both may be null.
 */
#include "gx/burst_host.h"

#include <algorithm>

#include "mem/range_copy.h"
#include "rt/access.h"
#include "rt/bytes.h"

namespace korv::gx {

namespace {
// The guest address the GX reads and writes at a physical address.
u32 cached_address(u32 address) { return (address & 0x1FFFFFF) | 0x80000000u; }
}  // namespace

void BurstHost::read_memory(u32 address, std::span<u8> out) {
  // A failed read yields zeros, and the log below records those same zeros.
  if (mem::try_read_bytes(cpu_.memory, cached_address(address), out)) std::fill(out.begin(), out.end(), u8(0));
  if (log_) {
    auto log = log_->borrow_mut();
    // The decoder reports a command only after running it, so this position comes before the bytes
    // of the command that caused the read.
    log_memory_update(**log, address & 0x1FFFFFF, out, kMemoryReadByCommands, u32((*log)->current.fifo.size()));
  }
}

void BurstHost::command(std::span<const u8> bytes) {
  if (!log_) return;
  auto log = log_->borrow_mut();
  log_fifo_bytes(**log, bytes);
  // A copy to the external framebuffer ends a log frame.
  if (bytes.size() >= 5 && bytes[0] == 0x61 && bytes[1] == 0x52 && (bytes[3] & 0x40))
    end_log_frame(**log, fifo_base_, fifo_end_);
}

void BurstHost::draw(GxState& state, const GxDraw& draw) {
  if (!renderer_) return;
  auto renderer = renderer_->borrow_mut();
  (*renderer)->draw(state, draw, *this);
}

void BurstHost::copy(GxState& state, u32 value) {
  if (!renderer_) return;
  // The writes are collected under the renderer's borrow and applied after it ends.
  std::vector<MemoryWrite> writes;
  {
    auto renderer = renderer_->borrow_mut();
    (*renderer)->copy(state, value, *this);
    writes = (*renderer)->take_writes();
  }
  for (const MemoryWrite& write : writes) apply_memory_write(cpu_, write);
}

// Merges byte by byte: with 10 20 30 at copy time, 10 99 30 now and 1 2 3 from the copy, memory
// gets 1 99 3. A size mismatch or failed read drops the whole write.
void apply_memory_write(rt::Cpu& cpu, const MemoryWrite& write) {
  const u32 target = cached_address(write.address);
  std::vector<u8> merged = write.bytes;
  if (write.bytes_at_copy) {
    const std::vector<u8>& before = *write.bytes_at_copy;
    if (before.size() != merged.size()) return;
    std::vector<u8> current(merged.size(), 0);
    if (mem::try_read_bytes(cpu.memory, target, current)) return;
    for (std::size_t i = 0; i < merged.size(); ++i)
      if (current[i] != before[i]) merged[i] = current[i];
  }
  (void)rt::try_write_bytes(cpu, target, merged);
}

}  // namespace korv::gx
