// The ARAM driver: the size probe at start, ARAM handed out as a stack, DMA
// between main memory and ARAM, and the DSP-ARAM interrupt passed on to one
// callback.
#include <cstddef>

#include "game/port.h"
#include "game/shared/bl_or_last_at.h"
#include "game/shared/guest_calls.h"

namespace korv::game::tu::u_vessark_ar_ar {
namespace {

namespace at {
constexpr u32 ARRegisterDMACallback = 0x80350C8C;
constexpr u32 ARStartDMA = 0x80350CD0;
constexpr u32 ARAlloc = 0x80350DC0;
constexpr u32 ARFree = 0x80350E28;
constexpr u32 ARInit = 0x80350E9C;
constexpr u32 ARGetSize = 0x80350F90;
constexpr u32 __ARHandler = 0x80350F98;
constexpr u32 __ARChecksize = 0x80351010;
constexpr u32 memset = 0x80003100;
constexpr u32 __OSSetInterruptHandler = 0x803473B0;
constexpr u32 __OSUnmaskInterrupts = 0x803477B4;
constexpr u32 OSClearContext = 0x80345254;
constexpr u32 OSSetCurrentContext = 0x8034508C;
constexpr u32 DCInvalidateRange = 0x803447DC;
constexpr u32 DCFlushRange = 0x8034480C;
constexpr u32 OSDisableInterrupts = 0x80347364;
constexpr u32 OSRestoreInterrupts = 0x8034738C;
constexpr u32 __AR_Callback = 0x804D74B0;
constexpr u32 __AR_Size = 0x804D74B4;
constexpr u32 __AR_StackPointer = 0x804D74B8;
constexpr u32 __AR_FreeBlocks = 0x804D74BC;
constexpr u32 __AR_BlockLength = 0x804D74C0;
constexpr u32 __AR_init_flag = 0x804D74C4;
}  // namespace at

// The DSP interface's 16-bit registers.
constexpr u32 kDspBlock = 0xCC005000;
constexpr u32 kDspControl = 0xCC00500A;
constexpr u32 kAramSize = 0xCC005012;
constexpr u32 kAramMode = 0xCC005016;
constexpr u32 kAramRefresh = 0xCC00501A;
constexpr u32 kDmaMainHigh = 0xCC005020;
constexpr u32 kDmaMainLow = 0xCC005022;
constexpr u32 kDmaAramHigh = 0xCC005024;
constexpr u32 kDmaAramLow = 0xCC005026;
constexpr u32 kDmaCountHigh = 0xCC005028;
constexpr u32 kDmaCountLow = 0xCC00502A;
constexpr u32 kDmaBusy = 0x200;
constexpr u32 kAramReady = 1;

constexpr u32 kDspAramInterrupt = 6;
constexpr u32 kDspAramMask = 0x02000000;
constexpr u32 kFirstAllocation = 0x4000;
constexpr u32 kBusClock = 0x800000F8;
constexpr u32 kAramSizeWord = 0xC00000D0;  // 0x800000D0 through the uncached view
// The refresh value's constants in the game's small data.
constexpr u32 kRefreshBias = 0x804DE350;
constexpr u32 kRefreshDivisor = 0x804DE34C;
constexpr u32 kRefreshScale = 0x804DE348;

// A halfword read of a register followed by the write of (old & keep) | set.
void modify16(Cpu& cpu, u32 reg, u32 keep, u32 set) {
  const u32 old = rt::read16(cpu, reg);
  rt::write16(cpu, reg, u16((old & keep) | set));
}

u32 sd(Cpu& cpu, u32 global) { return sda_address(cpu, global); }

// r3: the new transfer-completion callback; r3 = the previous one.
void ARRegisterDMACallback(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 callback = cpu.regs.gpr[3];
  const u32 old = rt::read32(cpu, at::__AR_Callback);
  const u32 level = disable_interrupts_from<at::ARRegisterDMACallback>(cpu);
  rt::write32(cpu, at::__AR_Callback, callback);
  restore_interrupts_from<at::ARRegisterDMACallback>(cpu, level);
  cpu.regs.gpr[3] = old;
}

// r3 direction (1: ARAM to main memory), r4 main-memory address, r5 ARAM
// address, r6 length; the count-low write starts the transfer.
void ARStartDMA(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const SavedFrame frame = enter_saved_frame(cpu, 40, 28, 24);
  r.gpr[31] = r.gpr[6];
  r.gpr[30] = r.gpr[5];
  r.gpr[29] = r.gpr[3];
  r.gpr[28] = r.gpr[4];
  rt::call_guest(cpu, at::OSDisableInterrupts, return_after_bl<at::ARStartDMA, at::OSDisableInterrupts>(cpu));
  modify16(cpu, kDmaMainHigh, 0xFC00, r.gpr[28] >> 16);
  modify16(cpu, kDmaMainLow, 0x001F, r.gpr[28] & 0xFFFF);
  modify16(cpu, kDmaAramHigh, 0xFC00, r.gpr[30] >> 16);
  modify16(cpu, kDmaAramLow, 0x001F, r.gpr[30] & 0xFFFF);
  modify16(cpu, kDmaCountHigh, 0x7FFF, r.gpr[29] << 15);
  modify16(cpu, kDmaCountHigh, 0xFC00, r.gpr[31] >> 16);
  modify16(cpu, kDmaCountLow, 0x001F, r.gpr[31] & 0xFFFF);
  rt::call_guest(cpu, at::OSRestoreInterrupts, return_after_bl<at::ARStartDMA, at::OSRestoreInterrupts>(cpu));
  leave_saved_frame(cpu, frame);
}

// r3 bytes at the top of the allocation stack; r3 = their ARAM address.
void ARAlloc(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 length = cpu.regs.gpr[3];
  const u32 level = disable_interrupts_from<at::ARAlloc>(cpu);
  const u32 block = rt::read32(cpu, at::__AR_StackPointer);
  rt::write32(cpu, at::__AR_StackPointer, block + length);
  rt::write32(cpu, rt::read32(cpu, at::__AR_BlockLength), length);
  rt::write32(cpu, at::__AR_BlockLength, rt::read32(cpu, at::__AR_BlockLength) + 4);
  rt::write32(cpu, at::__AR_FreeBlocks, rt::read32(cpu, at::__AR_FreeBlocks) - 1);
  restore_interrupts_from<at::ARAlloc>(cpu, level);
  cpu.regs.gpr[3] = block;
}

// Pops the last allocation, its length stored at r3 when r3 is not 0;
// r3 = the new top.
void ARFree(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 length_out = cpu.regs.gpr[3];
  const u32 level = disable_interrupts_from<at::ARFree>(cpu);
  rt::write32(cpu, at::__AR_BlockLength, rt::read32(cpu, at::__AR_BlockLength) - 4);
  if (length_out != 0) rt::write32(cpu, length_out, rt::read32(cpu, rt::read32(cpu, at::__AR_BlockLength)));
  const u32 length = rt::read32(cpu, rt::read32(cpu, at::__AR_BlockLength));
  rt::write32(cpu, at::__AR_StackPointer, rt::read32(cpu, at::__AR_StackPointer) - length);
  rt::write32(cpu, at::__AR_FreeBlocks, rt::read32(cpu, at::__AR_FreeBlocks) + 1);
  restore_interrupts_from<at::ARFree>(cpu, level);
  cpu.regs.gpr[3] = rt::read32(cpu, at::__AR_StackPointer);
}

// r3: the block-length stack, r4 its entries; measures ARAM the first time.
// r3 = the first allocatable ARAM address.
void ARInit(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const SavedFrame frame = enter_saved_frame(cpu, 48, 29, 36);
  r.gpr[30] = r.gpr[4];
  r.gpr[29] = r.gpr[3];
  r.gpr[0] = rt::read32(cpu, sd(cpu, at::__AR_init_flag));
  ppc::cmpw(r, 0, r.gpr[0], 1);
  if (r.gpr[0] == 1) {
    r.gpr[3] = kFirstAllocation;
  } else {
    rt::call_guest(cpu, at::OSDisableInterrupts, return_after_bl<at::ARInit, at::OSDisableInterrupts>(cpu));
    r.gpr[0] = 0;
    rt::write32(cpu, sd(cpu, at::__AR_Callback), 0);
    r.gpr[31] = r.gpr[3];
    r.gpr[3] = kDspAramInterrupt;
    r.gpr[4] = at::__ARHandler;
    rt::call_guest(cpu, at::__OSSetInterruptHandler, return_after_bl<at::ARInit, at::__OSSetInterruptHandler>(cpu));
    r.gpr[3] = kDspAramMask;
    rt::call_guest(cpu, at::__OSUnmaskInterrupts, return_after_bl<at::ARInit, at::__OSUnmaskInterrupts>(cpu));

    // The refresh value from the bus clock: the guest's integer-to-double
    // idiom, a division and a scale, truncated.
    const u32 sp = r.gpr[1];
    r.fpr[2].ps0 = f64_at(cpu, kRefreshBias);
    r.gpr[0] = rt::read32(cpu, kBusClock);
    r.gpr[3] = 0xCC000000;
    r.gpr[4] = kFirstAllocation;
    const f64 divisor = f32_at(cpu, kRefreshDivisor);
    r.fpr[0] = {divisor, divisor};
    rt::write32(cpu, sp + 28, r.gpr[0]);
    r.gpr[0] = 0x43300000;
    const f64 scale = f32_at(cpu, kRefreshScale);
    r.fpr[3] = {scale, scale};
    rt::write32(cpu, sp + 24, r.gpr[0]);
    r.gpr[5] = kDspBlock;
    r.fpr[1].ps0 = f64_at(cpu, sp + 24);
    rt::write32(cpu, sd(cpu, at::__AR_StackPointer), r.gpr[4]);
    const f64 clock = ppc::fsubs(r.fpr[1].ps0, r.fpr[2].ps0);
    r.fpr[1] = {clock, clock};
    rt::write32(cpu, sd(cpu, at::__AR_FreeBlocks), r.gpr[30]);
    const f64 quotient = ppc::fdivs(r.fpr[1].ps0, r.fpr[0].ps0);
    r.fpr[0] = {quotient, quotient};
    rt::write32(cpu, sd(cpu, at::__AR_BlockLength), r.gpr[29]);
    r.gpr[3] = rt::read16(cpu, kAramRefresh);
    const f64 scaled = ppc::fmuls(r.fpr[3].ps0, r.fpr[0].ps0);
    r.fpr[0] = {ppc::fctiwz(scaled), scaled};
    store_f64(cpu, sp + 16, r.fpr[0].ps0);
    r.gpr[0] = rt::read32(cpu, sp + 20);
    r.gpr[0] = (r.gpr[3] & 0xFF00) | (r.gpr[0] & 0xFF);
    rt::write16(cpu, kAramRefresh, u16(r.gpr[0]));

    rt::call_guest(cpu, at::__ARChecksize, return_after_bl<at::ARInit, at::__ARChecksize>(cpu));
    r.gpr[0] = 1;
    rt::write32(cpu, sd(cpu, at::__AR_init_flag), 1);
    r.gpr[3] = r.gpr[31];
    rt::call_guest(cpu, at::OSRestoreInterrupts, return_after_bl<at::ARInit, at::OSRestoreInterrupts>(cpu));
    r.gpr[3] = rt::read32(cpu, sd(cpu, at::__AR_StackPointer));
  }
  leave_saved_frame(cpu, frame);
}

void ARGetSize(Cpu& cpu) { cpu.regs.gpr[3] = rt::read32(cpu, at::__AR_Size); }

// The DSP-ARAM interrupt: acknowledged (only the ARAM-DMA status bit is
// written as 1), then the callback, if any, under a scratch context.
void __ARHandler(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const SavedFrame frame = enter_saved_frame(cpu, 736, 31, 732);
  r.gpr[31] = r.gpr[4];
  r.gpr[5] = rt::read16(cpu, kDspControl);
  r.gpr[0] = (r.gpr[5] & 0xFFFFFF77) | 0x20;
  rt::write16(cpu, kDspControl, u16(r.gpr[0]));
  const u32 context = r.gpr[1] + 16;
  r.gpr[3] = context;
  rt::call_guest(cpu, at::OSClearContext, return_after_bl<at::__ARHandler, at::OSClearContext, 0>(cpu));
  r.gpr[3] = context;
  rt::call_guest(cpu, at::OSSetCurrentContext, return_after_bl<at::__ARHandler, at::OSSetCurrentContext, 0>(cpu));
  r.gpr[12] = rt::read32(cpu, sd(cpu, at::__AR_Callback));
  ppc::cmplw(r, 0, r.gpr[12], 0);
  if (r.gpr[12] != 0) {
    call_pointer_from<at::__ARHandler>(cpu, r.gpr[12]);
  }
  r.gpr[3] = context;
  rt::call_guest(cpu, at::OSClearContext, return_after_bl<at::__ARHandler, at::OSClearContext, 1>(cpu));
  r.gpr[3] = r.gpr[31];
  rt::call_guest(cpu, at::OSSetCurrentContext, return_after_bl<at::__ARHandler, at::OSSetCurrentContext, 1>(cpu));
  leave_saved_frame(cpu, frame);
}

// The size probe. Its code holds one call site per memset, cache call and
// probe, in the order of its steps: each read-back of either phase has sites
// of its own, whichever of them a path runs.
constexpr u32 kBufferBytes = 32;
constexpr u32 kMarker = 0xDEADBEEF;
constexpr u32 kFiller = 0xBAD0BAD0;
// The probe offsets in the order tried, with the internal size code and size
// a first match at each gives, and the expansion's code bits.
struct SizeStep {
  u32 offset;
  u32 internal_code;
  u32 expansion_code;
  u32 size;
};
constexpr SizeStep kSizeSteps[] = {
    {0x200000, 0, 0x00, 0x200000},
    {0x1000000, 1, 0x08, 0x400000},
    {0x200, 2, 0x10, 0x800000},
    {0x400000, 3, 0x18, 0x1000000},
};
constexpr SizeStep kNoMatch = {0, 4, 0x20, 0x2000000};

// The read-backs in the order of their sites: the start of phase 1 and its
// probes, then the start of phase 2 and its probes. Each has one memset and
// one invalidate site and a flush site after the prologue's two.
constexpr u32 kPhase2ReadBack = 1 + u32(std::size(kSizeSteps));
constexpr u32 kPrologueFlushes = 2;

// Stack words that keep address halves for later transfers (offsets from
// r1): stored around the write of the main-memory high register.
struct HalfSlots {
  u32 high_slot = 0;  // 0: nothing stored
  u32 high = 0;
  u32 low_slot = 0;
  u32 low = 0;
};

class Checksize {
 public:
  explicit Checksize(Cpu& cpu) : cpu_(cpu), r_(cpu.regs) {}

  void run();

 private:
  void flush(u32 buffer, u32 site) {
    r_.gpr[3] = buffer;
    r_.gpr[4] = kBufferBytes;
    call_guest_at_bl_or_last_at<at::__ARChecksize, at::DCFlushRange, 12>(cpu_, site);
  }
  void invalidate(u32 buffer, u32 read_back) {
    r_.gpr[3] = buffer;
    r_.gpr[4] = kBufferBytes;
    call_guest_at_bl_or_last_at<at::__ARChecksize, at::DCInvalidateRange, 10>(cpu_, read_back);
  }
  void clear_read_back(u32 read_back) {
    r_.gpr[3] = read_back_;
    r_.gpr[4] = 0;
    r_.gpr[5] = kBufferBytes;
    call_guest_at_bl_or_last_at<at::__ARChecksize, at::memset, 10>(cpu_, read_back);
  }
  void wait();
  void transfer(u32 main, u32 aram, bool from_aram, const HalfSlots& halves = {});
  bool marker_read_back(u32 aram, u32 read_back, bool swapped_compare = false);
  bool marker_at_start(u32 aram, u32 read_back, const HalfSlots& marker_halves);
  const SizeStep& probe(u32 base, u32 first_read_back, bool phase2);

  Cpu& cpu_;
  rt::Regs& r_;
  u32 read_back_ = 0;
  u32 filler_ = 0;
  u32 marker_ = 0;
  bool waited_ = false;
};

// Polls the DSP control register until no ARAM transfer is in progress.
void Checksize::wait() {
  if (!waited_) {
    r_.gpr[31] = kDspControl;
    waited_ = true;
  }
  do {
    r_.gpr[0] = ppc::record(r_, rt::read16(cpu_, r_.gpr[31]) & kDmaBusy);
  } while (r_.gpr[0] != 0);
}

void Checksize::transfer(u32 main, u32 aram, bool from_aram, const HalfSlots& halves) {
  const u32 sp = r_.gpr[1];
  const u32 old = rt::read16(cpu_, kDmaMainHigh);
  if (halves.high_slot != 0) rt::write32(cpu_, sp + halves.high_slot, halves.high);
  rt::write16(cpu_, kDmaMainHigh, u16((old & 0xFC00) | (main >> 16)));
  if (halves.low_slot != 0) rt::write32(cpu_, sp + halves.low_slot, halves.low);
  modify16(cpu_, kDmaMainLow, 0x001F, main & 0xFFFF);
  modify16(cpu_, kDmaAramHigh, 0xFC00, aram >> 16);
  modify16(cpu_, kDmaAramLow, 0x001F, aram & 0xFFFF);
  if (from_aram)
    modify16(cpu_, kDmaCountHigh, 0xFFFF, 0x8000);
  else
    modify16(cpu_, kDmaCountHigh, 0x7FFF, 0);
  modify16(cpu_, kDmaCountHigh, 0xFC00, 0);
  modify16(cpu_, kDmaCountLow, 0x001F, kBufferBytes);
  wait();
}

// The read-back buffer cleared, ARAM at `aram` read into it, its first word
// compared with the marker's.
bool Checksize::marker_read_back(u32 aram, u32 read_back, bool swapped_compare) {
  clear_read_back(read_back);
  flush(read_back_, kPrologueFlushes + read_back);
  transfer(read_back_, aram, true);
  invalidate(read_back_, read_back);
  const u32 got = rt::read32(cpu_, read_back_);
  const u32 marker = rt::read32(cpu_, marker_);
  if (swapped_compare) {
    r_.gpr[3] = got;
    r_.gpr[0] = marker;
    ppc::cmplw(r_, 0, r_.gpr[3], r_.gpr[0]);
  } else {
    r_.gpr[0] = got;
    r_.gpr[3] = marker;
    ppc::cmplw(r_, 0, r_.gpr[0], r_.gpr[3]);
  }
  return got == marker;
}

// The marker written to the start of the area and read back from there.
bool Checksize::marker_at_start(u32 aram, u32 read_back, const HalfSlots& marker_halves) {
  clear_read_back(read_back);
  flush(read_back_, kPrologueFlushes + read_back);
  transfer(marker_, aram, false, marker_halves);
  r_.gpr[19] = read_back_ >> 16;
  r_.gpr[18] = read_back_ & 0xFFFF;
  transfer(read_back_, aram, true);
  invalidate(read_back_, read_back);
  r_.gpr[0] = rt::read32(cpu_, read_back_);
  r_.gpr[3] = rt::read32(cpu_, marker_);
  ppc::cmplw(r_, 0, r_.gpr[0], r_.gpr[3]);
  return r_.gpr[0] == r_.gpr[3];
}

// The first probe offset above `base` at which the marker reappears.
const SizeStep& Checksize::probe(u32 base, u32 first_read_back, bool phase2) {
  for (std::size_t i = 0; i < std::size(kSizeSteps); ++i) {
    const bool last = phase2 && i + 1 == std::size(kSizeSteps);
    if (marker_read_back(base + kSizeSteps[i].offset, first_read_back + u32(i), last)) return kSizeSteps[i];
  }
  return kNoMatch;
}

void Checksize::run() {
  const u32 sp = r_.gpr[1];
  read_back_ = (sp + 0x33) & ~0x1Fu;
  filler_ = (sp + 0x73) & ~0x1Fu;
  marker_ = (sp + 0xB3) & ~0x1Fu;
  r_.gpr[5] = kMarker;
  r_.gpr[0] = kFiller;
  r_.gpr[23] = marker_;
  r_.gpr[24] = read_back_;
  r_.gpr[31] = filler_;
  r_.gpr[3] = marker_;
  r_.gpr[4] = kBufferBytes;
  r_.gpr[17] = 0;
  r_.gpr[22] = 0;
  for (u32 i = 0; i < kBufferBytes / 4; ++i) {
    rt::write32(cpu_, marker_ + 4 * i, kMarker);
    rt::write32(cpu_, filler_ + 4 * i, kFiller);
  }
  flush(marker_, 0);
  flush(filler_, 1);

  r_.gpr[3] = kDspBlock;
  do {
    r_.gpr[0] = ppc::record(r_, rt::read16(cpu_, kAramMode) & kAramReady);
  } while (r_.gpr[0] == 0);

  r_.gpr[3] = 0xCC000000;
  modify16(cpu_, kAramSize, 0xFFC0, 0x24);
  r_.gpr[14] = kAramSize;
  r_.gpr[20] = filler_ >> 16;
  r_.gpr[21] = filler_ & 0xFFFF;

  // Phase 1, the internal ARAM from address 0.
  r_.gpr[25] = kDmaMainHigh;
  r_.gpr[26] = kDmaMainLow;
  r_.gpr[27] = kDmaAramHigh;
  r_.gpr[28] = kDmaAramLow;
  r_.gpr[29] = kDmaCountLow;
  r_.gpr[30] = kDmaCountHigh;
  // The filler goes out in an order of its own, not the probes' order.
  for (const u32 aram : {0x0u, 0x200000u, 0x200u, 0x1000000u, 0x400000u}) transfer(filler_, aram, false);
  const HalfSlots marker_halves{228, marker_ >> 16, 232, marker_ & 0xFFFF};
  if (marker_at_start(0, 0, marker_halves)) {
    const SizeStep& found = probe(0, 1, false);
    r_.gpr[17] = found.internal_code;
    r_.gpr[22] = found.size;
  }

  // Phase 2, an expansion above the internal ARAM.
  r_.gpr[15] = r_.gpr[22] >> 16;
  r_.gpr[16] = r_.gpr[22] & 0xFFFF;
  modify16(cpu_, kAramSize, 0xFFC0, 0x20 | r_.gpr[17]);
  const u32 base = r_.gpr[22];
  transfer(filler_, base, false);
  constexpr u32 kHighSlots[] = {224, 220, 216, 212};
  constexpr u32 kLowSlots[] = {236, 240, 244, 0};
  for (std::size_t i = 0; i < std::size(kSizeSteps); ++i) {
    const u32 aram = base + kSizeSteps[i].offset;
    r_.gpr[3] = aram;
    if (kLowSlots[i] == 0) r_.gpr[20] = aram & 0xFFFF;
    transfer(filler_, aram, false, HalfSlots{kHighSlots[i], aram >> 16, kLowSlots[i], aram & 0xFFFF});
  }
  if (marker_at_start(base, kPhase2ReadBack, {})) {
    const SizeStep& found = probe(base, kPhase2ReadBack + 1, true);
    r_.gpr[17] |= found.expansion_code;
    r_.gpr[22] += found.size;
    modify16(cpu_, kAramSize, 0xFFC0, r_.gpr[17]);
  }

  r_.gpr[3] = 0xC0000000;
  rt::write32(cpu_, kAramSizeWord, r_.gpr[22]);
  rt::write32(cpu_, sd(cpu_, at::__AR_Size), r_.gpr[22]);
}

void __ARChecksize(Cpu& cpu) {
  const SavedFrame frame = enter_saved_frame(cpu, 320, 14, 248);
  Checksize(cpu).run();
  leave_saved_frame(cpu, frame);
}

constexpr Port kPorts[] = {
    {at::ARRegisterDMACallback, ARRegisterDMACallback, rt::return_kind::r3},
    {at::ARStartDMA, ARStartDMA, rt::return_kind::none},
    {at::ARAlloc, ARAlloc, rt::return_kind::r3},
    {at::ARFree, ARFree, rt::return_kind::r3},
    {at::ARInit, ARInit, rt::return_kind::r3},
    {at::ARGetSize, ARGetSize, rt::return_kind::r3},
    {at::__ARHandler, __ARHandler, rt::return_kind::none},
    {at::__ARChecksize, __ARChecksize, rt::return_kind::none},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vessark_ar_ar
