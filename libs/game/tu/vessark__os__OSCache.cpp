// The processor's caches as the guest OS controls them: the enables of the
// first- and second-level caches, block zeroing, the locked cache and its
// DMA to main memory, and the machine-check report of locked-cache DMA
// errors. Cache contents are not modelled, so the range flushes do nothing.
#include "game/port.h"
#include "game/records/os_context.h"
#include "game/shared/guest_printer.h"
#include "rt/bytes.h"
#include "rt/sprs.h"

namespace korv::game::tu::u_vessark_os_OSCache {
namespace {

namespace at {
constexpr u32 DCEnable = 0x803447C8;
constexpr u32 DCInvalidateRange = 0x803447DC;
constexpr u32 DCFlushRange = 0x8034480C;
constexpr u32 DCStoreRange = 0x80344840;
constexpr u32 DCFlushRangeNoSync = 0x80344874;
constexpr u32 DCZeroRange = 0x803448A4;
constexpr u32 ICInvalidateRange = 0x803448D4;
constexpr u32 ICFlashInvalidate = 0x8034490C;
constexpr u32 ICEnable = 0x8034491C;
constexpr u32 __LCEnable = 0x80344930;
constexpr u32 LCEnable = 0x803449FC;
constexpr u32 LCDisable = 0x80344A34;
constexpr u32 LCStoreBlocks = 0x80344A5C;
constexpr u32 LCStoreData = 0x80344A80;
constexpr u32 LCQueueWait = 0x80344B2C;
constexpr u32 L2GlobalInvalidate = 0x80344B44;
constexpr u32 DMAErrorHandler = 0x80344BDC;
constexpr u32 __OSCacheInit = 0x80344D3C;
constexpr u32 PPCMfhid0 = 0x80335E6C;
constexpr u32 PPCMfl2cr = 0x80335E74;
constexpr u32 PPCMtl2cr = 0x80335E7C;
constexpr u32 PPCMfmsr = 0x80335E5C;
constexpr u32 PPCMtmsr = 0x80335E64;
constexpr u32 PPCMfhid2 = 0x80335EA8;
constexpr u32 PPCMthid2 = 0x80335EB0;
constexpr u32 PPCHalt = 0x80335E94;
constexpr u32 OSDumpContext = 0x80345334;
constexpr u32 OSReport = 0x803456A8;
constexpr u32 OSSetErrorHandler = 0x80345854;
constexpr u32 DBPrintf = 0x80335F78;
}  // namespace at

constexpr u32 kSprHid2 = 920;
constexpr u32 kSprDbat3u = 542;
constexpr u32 kSprDbat3l = 543;
constexpr u32 kSprHid0 = 1008;
constexpr u32 kHid0InstructionCache = 0x8000;
constexpr u32 kHid0DataCache = 0x4000;
constexpr u32 kHid0FlashInvalidate = 0x0800;
constexpr u32 kHid2LockedCache = 0x10000000;
// The sum of the four bits in kDmaErrors below: 0x00800000 + 0x00400000 + 0x00200000 + 0x00100000.
// A cause added there has to be added here, or DMAErrorHandler takes it for another kind of
// machine check.
constexpr u32 kHid2DmaErrors = 0x00F00000;
constexpr u32 kL2Enable = 0x80000000;
constexpr u32 kL2GlobalInvalidate = 0x00200000;
constexpr u32 kL2InvalidateRunning = 0x00000001;
constexpr u32 kMsrMachineCheck = 0x1000;
constexpr u32 kSrr1DmaMachineCheck = 0x00200000;
constexpr u32 kLockedCache = 0xE0000000;
constexpr u32 kLockedCacheBytes = 0x4000;
constexpr u32 kBlock = 32;
constexpr u32 kMachineCheckError = 1;

// The game's messages.
constexpr u32 kL2StillInvalidating = 0x80401BF0;
constexpr u32 kInstructionCacheOn = 0x80401D9C;
constexpr u32 kDataCacheOn = 0x80401DB8;
constexpr u32 kL2On = 0x80401DD4;
constexpr u32 kMachineCheckHandlerOn = 0x80401DEC;
constexpr u32 kMachineCheckHeader = 0x80401C1C;
constexpr u32 kMachineCheckRegisters = 0x80401C34;
constexpr u32 kNotDmaError = 0x80401C50;
constexpr u32 kDmaErrorHeader = 0x80401C80;
constexpr u32 kDmaErrorCauses = 0x80401CBC;
struct ErrorReport {
  u32 bit;
  u32 message;
};
constexpr ErrorReport kDmaErrors[] = {
    {0x00800000, 0x80401CF4},  // locked-cache zeroing hit in the cache
    {0x00400000, 0x80401D34},  // DMA access to the normal cache
    {0x00200000, 0x80401D60},  // DMA cache miss
    {0x00100000, 0x80401D80},  // DMA queue overflow
};

void set_spr_bits(Cpu& cpu, u32 spr, u32 bits) { rt::mtspr(cpu.regs, spr, rt::mfspr(cpu.regs, spr) | bits); }

void DCEnable(Cpu& cpu) { set_spr_bits(cpu, kSprHid0, kHid0DataCache); }
void ICFlashInvalidate(Cpu& cpu) { set_spr_bits(cpu, kSprHid0, kHid0FlashInvalidate); }
void ICEnable(Cpu& cpu) { set_spr_bits(cpu, kSprHid0, kHid0InstructionCache); }

// Zeroes every 32-byte block the range touches.
void DCZeroRange(Cpu& cpu) {
  const u32 addr = cpu.regs.gpr[3], bytes = cpu.regs.gpr[4];
  // Without this an unaligned address with no bytes would still give (0 + 32 + 31) >> 5 = 1 block
  // and clear it.
  if (bytes == 0) return;
  // An unaligned start adds a whole block to the count, so callers must own the memory around the
  // range: 1 byte at offset 1 gives (1 + 32 + 31) >> 5 = 2, and the blocks at 0 and 32 are both
  // zeroed.
  const u32 blocks = (bytes + ((addr & 31) ? kBlock : 0) + 31) >> 5;
  for (u32 i = 0; i < blocks; ++i) rt::guest_memset(cpu, (addr + kBlock * i) & ~31u, 0, kBlock);
}

// The locked cache on, mapped at 0xE0000000 and zeroed.
void __LCEnable(Cpu& cpu) {
  rt::set_msr(cpu, cpu.regs.msr | kMsrMachineCheck);
  set_spr_bits(cpu, kSprHid2, 0x100F0000);
  // The lower half of the translation register goes before the upper, which holds the valid bits,
  // so the mapping becomes active complete.
  rt::mtspr(cpu.regs, kSprDbat3l, 0xE0000002);
  rt::mtspr(cpu.regs, kSprDbat3u, 0xE00001FE);
  rt::guest_memset(cpu, kLockedCache, 0, kLockedCacheBytes);
}

void LCEnable(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 16);
  // The switch changes MSR, HID2 and a translation register in turn, so interrupts are held off
  // meanwhile; the earlier level is restored, which leaves them off for a caller that had them
  // off.
  const u32 level = disable_interrupts_from<kBody>(cpu);
  call_from<kBody, at::__LCEnable>(cpu);
  restore_interrupts_from<kBody>(cpu, level);
}

// Its lines keep their contents.
void LCDisable(Cpu& cpu) { rt::mtspr(cpu.regs, kSprHid2, rt::mfspr(cpu.regs, kSprHid2) & ~kHid2LockedCache); }

// One DMA of r5 lines (0 for 128) from the locked cache at r4 to main
// memory at r3, done at once.
void LCStoreBlocks(Cpu& cpu) {
  const u32 dest = cpu.regs.gpr[3], src = cpu.regs.gpr[4], lines = cpu.regs.gpr[5];
  // The 7-bit line count is split: its upper five bits go here and its lower two into the other
  // register. For 5 lines that is 1 here and 4 there. The low address bits are not masked, so both
  // addresses must be 32-byte aligned or they would mix with the count and flags.
  rt::mtspr(cpu.regs, rt::kSprDmaU, (dest & 0x0FFFFFFF) | ((lines >> 2) & 0x1F));
  // Bit 0x2 starts the transfer, so this register is written second, once the destination is in
  // place.
  rt::mtspr_dma(cpu, rt::kSprDmaL, src | ((lines << 2) & 0xC) | 0x2);
}

// r5 bytes as DMAs of at most 128 lines; r3 = their number.
void LCStoreData(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 40);
  u32 dest = cpu.regs.gpr[3], src = cpu.regs.gpr[4];
  u32 blocks = (cpu.regs.gpr[5] + 31) >> 5;
  // 5000 bytes make (5000 + 31) >> 5 = 157 lines and (157 + 127) >> 7 = 2 DMAs, one of 128 lines
  // and one of 29. Zero bytes give 0 and skip the loop.
  const u32 transactions = (blocks + 127) >> 7;
  while (blocks != 0) {
    if (blocks < 128) {
      call_from<kBody, at::LCStoreBlocks, 0>(cpu, {dest, src, blocks});
      break;
    }
    // A full DMA passes 0 because 128 does not fit the 7-bit count; 128 lines of 32 bytes are the
    // 4096 the addresses move by.
    call_from<kBody, at::LCStoreBlocks, 1>(cpu, {dest, src, 0});
    dest += 4096;
    src += 4096;
    blocks -= 128;
  }
  cpu.regs.gpr[3] = transactions;
}

// Waits until at most r3 DMAs are queued.
void LCQueueWait(Cpu& cpu) {
  const i32 length = i32(cpu.regs.gpr[3]);
  // The queue length is the 4-bit field at bit 24 of HID2. The compare is signed and r3 must not
  // be negative: -1 asks for a length below 0, which the field cannot reach.
  while (i32((rt::mfspr(cpu.regs, kSprHid2) >> 24) & 0xF) >= length + 1) {
  }
}

// `site` numbers the read or write among the caller's.
u32 l2cr(Cpu& cpu, u32 site) { return call_at_site(cpu, at::PPCMfl2cr, site); }
void set_l2cr(Cpu& cpu, u32 value, u32 site) { call_at_site(cpu, at::PPCMtl2cr, site, {value}); }

void L2GlobalInvalidate(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 16);
  // The cache is turned off before it is invalidated and is still off on return; turning it on is
  // left to the caller.
  set_l2cr(cpu, l2cr(cpu, 0) & ~kL2Enable, 0);
  set_l2cr(cpu, l2cr(cpu, 1) | kL2GlobalInvalidate, 1);
  while (l2cr(cpu, 2) & kL2InvalidateRunning) {
  }
  set_l2cr(cpu, l2cr(cpu, 3) & ~kL2GlobalInvalidate, 2);
  while (l2cr(cpu, 4) & kL2InvalidateRunning) print_from<kBody, at::DBPrintf>(cpu, {kL2StillInvalidating});
}

// The machine-check error handler: a locked-cache DMA error is reported and
// its error bits cleared; any other machine check halts.
void DMAErrorHandler(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 128);
  rt::va_save_registers(frame);
  const u32 context = cpu.regs.gpr[4];
  const u32 hid2 = call_from<kBody, at::PPCMfhid2>(cpu);
  print_from<kBody, at::OSReport, 0>(cpu, {kMachineCheckHeader});
  print_from<kBody, at::OSReport, 1>(cpu, {kMachineCheckRegisters, hid2, rt::read32(cpu, context + os_context::srr1)});
  // Both signs are needed: an error bit in HID2 and the DMA bit in the saved SRR1. With either
  // missing, the context is dumped and the processor halted; PPCHalt alone keeps this branch from
  // going on to the DMA report.
  if ((hid2 & kHid2DmaErrors) == 0 || (rt::read32(cpu, context + os_context::srr1) & kSrr1DmaMachineCheck) == 0) {
    print_from<kBody, at::OSReport, 2>(cpu, {kNotDmaError});
    call_from<kBody, at::OSDumpContext>(cpu, {context});
    call_from<kBody, at::PPCHalt>(cpu);
  }
  print_from<kBody, at::OSReport, 3>(cpu, {kDmaErrorHeader});
  print_from<kBody, at::OSReport, 4>(cpu, {kDmaErrorCauses});
  // Each cause has a report of its own.
  if (hid2 & kDmaErrors[0].bit) print_from<kBody, at::OSReport, 5>(cpu, {kDmaErrors[0].message});
  if (hid2 & kDmaErrors[1].bit) print_from<kBody, at::OSReport, 6>(cpu, {kDmaErrors[1].message});
  if (hid2 & kDmaErrors[2].bit) print_from<kBody, at::OSReport, 7>(cpu, {kDmaErrors[2].message});
  if (hid2 & kDmaErrors[3].bit) print_from<kBody, at::OSReport, 8>(cpu, {kDmaErrors[3].message});
  call_from<kBody, at::PPCMthid2>(cpu, {hid2});
}

void __OSCacheInit(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 16);
  // A cache is turned on just if it is off, so one that is already running is not set up or
  // announced again.
  if ((call_from<kBody, at::PPCMfhid0, 0>(cpu) & kHid0InstructionCache) == 0) {
    call_from<kBody, at::ICEnable>(cpu);
    print_from<kBody, at::DBPrintf, 0>(cpu, {kInstructionCacheOn});
  }
  if ((call_from<kBody, at::PPCMfhid0, 1>(cpu) & kHid0DataCache) == 0) {
    call_from<kBody, at::DCEnable>(cpu);
    print_from<kBody, at::DBPrintf, 1>(cpu, {kDataCacheOn});
  }
  if ((l2cr(cpu, 0) & kL2Enable) == 0) {
    // The invalidation runs with external interrupts and translation off.
    const u32 msr = call_from<kBody, at::PPCMfmsr>(cpu);
    // 0x30 is the two address-translation bits of the MSR alone: external interrupts and machine
    // checks are off until the saved value returns.
    call_from<kBody, at::PPCMtmsr, 0>(cpu, {0x30});
    set_l2cr(cpu, l2cr(cpu, 1) & ~kL2Enable, 0);
    call_from<kBody, at::L2GlobalInvalidate>(cpu);
    call_from<kBody, at::PPCMtmsr, 1>(cpu, {msr});
    // 0x7FDFFFFF drops the enable and the global-invalidate bit, then the enable is set. This has
    // to follow the invalidation, or lines left from before could be hit.
    set_l2cr(cpu, (l2cr(cpu, 2) & 0x7FDFFFFF) | kL2Enable, 1);
    print_from<kBody, at::DBPrintf, 2>(cpu, {kL2On});
  }
  call_from<kBody, at::OSSetErrorHandler>(cpu, {kMachineCheckError, at::DMAErrorHandler});
  print_from<kBody, at::DBPrintf, 3>(cpu, {kMachineCheckHandlerOn});
}

// The five range operations with rt::empty_port still need entries, as guest code calls them:
// __OSInitAudioSystem flushes through DCFlushRange.
constexpr Port kPorts[] = {
    {at::DCEnable, DCEnable, rt::return_kind::none},
    {at::DCInvalidateRange, rt::empty_port, rt::return_kind::none},
    {at::DCFlushRange, rt::empty_port, rt::return_kind::none},
    {at::DCStoreRange, rt::empty_port, rt::return_kind::none},
    {at::DCFlushRangeNoSync, rt::empty_port, rt::return_kind::none},
    {at::DCZeroRange, DCZeroRange, rt::return_kind::none},
    {at::ICInvalidateRange, rt::empty_port, rt::return_kind::none},
    {at::ICFlashInvalidate, ICFlashInvalidate, rt::return_kind::none},
    {at::ICEnable, ICEnable, rt::return_kind::none},
    {at::__LCEnable, __LCEnable, rt::return_kind::none},
    {at::LCEnable, LCEnable, rt::return_kind::none},
    {at::LCDisable, LCDisable, rt::return_kind::none},
    {at::LCStoreBlocks, LCStoreBlocks, rt::return_kind::none},
    {at::LCStoreData, LCStoreData, rt::return_kind::r3},
    {at::LCQueueWait, LCQueueWait, rt::return_kind::none},
    {at::L2GlobalInvalidate, L2GlobalInvalidate, rt::return_kind::none},
    {at::DMAErrorHandler, DMAErrorHandler, rt::return_kind::none},
    {at::__OSCacheInit, __OSCacheInit, rt::return_kind::none},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vessark_os_OSCache
