#include "rt/sprs.h"

#include <array>

#include "mem/range_copy.h"
#include "rt/access.h"
#include "rt/bytes.h"
#include "rt/cpu_host.h"
#include "rt/event_log.h"

namespace korv::rt {

namespace {

u32 low_word(u64 value) { return u32(value); }
u32 high_word(u64 value) { return u32(value >> 32); }

// Moves whole 32-byte lines between main RAM and the locked cache. The
// source is read completely before anything is written; a source or
// destination range that is not wholly inside one region is skipped without
// a word, as the hardware gives no error either.
void locked_cache_dma(Cpu& cpu, u32 dma_l) {
  const u32 dma_u = keyed_spr(cpu.regs, kSprDmaU);
  u32 lines = ((dma_u & 0x1F) << 2) | ((dma_l >> 2) & 3);
  if (lines == 0) lines = 128;
  const u32 bytes = lines * 32;
  const u32 main_addr = (dma_u & 0x7FFFFFE0) | 0x80000000u;
  const u32 cache_addr = dma_l & ~0x1Fu;
  const bool load = dma_l & 0x10;
  const u32 source = load ? main_addr : cache_addr;
  const u32 destination = load ? cache_addr : main_addr;

  std::array<u8, 128 * 32> buffer;
  const std::span<u8> data(buffer.data(), bytes);
  if (mem::try_read_bytes(cpu.memory, source, data)) return;
  (void)try_write_bytes(cpu, destination, data);
}

}  // namespace

u32 mfspr(const Regs& regs, u32 spr) {
  switch (spr) {
    case kSprXer: return regs.xer;
    case kSprLr: return regs.lr;
    case kSprCtr: return regs.ctr;
    case kSprTblRead: return low_word(regs.timebase);
    case kSprTbuRead: return high_word(regs.timebase);
    case kSprGqr0 + 0: case kSprGqr0 + 1: case kSprGqr0 + 2: case kSprGqr0 + 3:
    case kSprGqr0 + 4: case kSprGqr0 + 5: case kSprGqr0 + 6: case kSprGqr0 + 7:
      return regs.gqr[spr - kSprGqr0];
    default: return keyed_spr(regs, spr);
  }
}

void mtspr(Regs& regs, u32 spr, u32 value) {
  switch (spr) {
    case kSprXer: regs.xer = value; return;
    case kSprLr: regs.lr = value; return;
    case kSprCtr: regs.ctr = value; return;
    case kSprTblWrite: regs.timebase = (regs.timebase & 0xFFFFFFFF00000000ull) | value; return;
    case kSprTbuWrite: regs.timebase = (regs.timebase & 0xFFFFFFFFull) | (u64(value) << 32); return;
    case kSprGqr0 + 0: case kSprGqr0 + 1: case kSprGqr0 + 2: case kSprGqr0 + 3:
    case kSprGqr0 + 4: case kSprGqr0 + 5: case kSprGqr0 + 6: case kSprGqr0 + 7:
      regs.gqr[spr - kSprGqr0] = value;
      return;
    default: set_keyed_spr(regs, spr, value); return;
  }
}

void mtspr_dma(Cpu& cpu, u32 spr, u32 value) {
  mtspr(cpu.regs, spr, value);
  if (spr != kSprDmaL || !(value & 0x2)) return;
  locked_cache_dma(cpu, value);
  mtspr(cpu.regs, kSprDmaL, value & ~0x2u);  // the transfer completes at once
}

void poll_interrupts(Cpu& cpu) {
  // A copy of the handle, so the handler may replace itself.
  std::shared_ptr<CpuCallback> handler = cpu.host->interrupt_handler;
  if (!handler || !*handler) return;
  if (cpu.in_check) lockstep_interrupt(cpu, handler);
  else (*handler)(cpu);
}

void notify_interpreter_progress(Cpu& cpu, u32 pc) {
  std::shared_ptr<ProgressCallback> callback = cpu.host->progress_callback;
  if (callback && *callback) (*callback)(cpu, pc);
}

u64 backend_instruction_count(const Cpu& cpu) { return cpu.host->backend ? cpu.host->backend->instruction_count() : 0; }

Regs clone_regs(const Regs& regs) { return regs; }

void restore_regs(Regs& destination, const Regs& source) { destination = source; }

}  // namespace korv::rt
