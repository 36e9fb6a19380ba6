/*
 * Decodes guest loads and stores in the register window and sends them to the device that owns the
 * offset. The Cpu calls SdkMmio, which finds the Sdk through the shared gather and passes the
 * access to mmio_read or mmio_write. Writes are split or merged to the register's natural width,
 * stored in the register file, and only then given their side effects, so device handlers find the
 * new value in place and receive the old one as an argument. Reads come from the register file
 * unless a device computes the value.
 */
#include "sdk/hw.h"

#include <charconv>
#include <cstdlib>
#include <cstring>

#include "base/payloads.h"
#include "rt/cpu_host.h"
#include "rt/sprs.h"
#include "sdk/exi.h"
#include "sdk/hw_audio.h"
#include "sdk/hw_disc.h"
#include "sdk/hw_fifo.h"
#include "sdk/hw_video.h"
#include "sdk/sdk.h"

namespace korv::sdk {

namespace {

constexpr u32 kCpStatus = 0x0000;
constexpr u32 kPeInterruptControl = 0x100A;
constexpr u32 kPiInterruptCause = 0x3000;
constexpr u32 kPiFifoWritePointer = 0x3014;
constexpr u32 kPiRevision = 0x302C;
constexpr u32 kFifoFirst = 0x8000;
constexpr u32 kFifoLast = 0x8007;

// Clears the low five bits, which keeps the pointer on a 32-byte boundary: 0x00001234 becomes
// 0x00001220.
constexpr u32 kFifoPointerMask = 0x03FFFFE0;

[[noreturn]] void unreachable() { vozaz("internal error: entered unreachable code"); }

// Blocks whose 4-byte writes are two 16-bit writes: CP, PE, VI, MI and the
// DSP interface. Everything else takes 32-bit writes.
bool is_16bit_block(u32 offset) { return offset < 0x3000 || (offset >= 0x4000 && offset < 0x6000); }

void mmio_write16(Cpu& cpu, Sdk& sdk, u32 offset, u16 value) {
  // Must be read before the store below: the write-1-to-clear rules need the status bits as they
  // were.
  const u16 old = read_reg16(sdk.hw, offset);
  write_reg16(sdk.hw, offset, value);
  if (offset == kPeInterruptControl) {
    // Enables from the value; a status bit written with 1 is cleared.
    write_reg16(sdk.hw, offset, u16((value & 0x0003) | (old & ~value & 0x000C)));
  }
  if (offset >= kDspFirst && offset <= kDspLast) dsp_interface_write16(cpu, sdk, offset, old, value);  // DSP, DMA
}

void mmio_write32(Cpu& cpu, Sdk& sdk, u32 offset, u32 value) {
  const u32 old = read_reg32(sdk.hw, offset);
  write_reg32(sdk.hw, offset, value);
  switch (offset) {
    case kPiFifoWritePointer: write_reg32(sdk.hw, offset, value & kFifoPointerMask); break;
    case kDiStatus: write_di_status(sdk.hw, old, value); break;
    case kDiCover: write_di_cover(sdk.hw, old, value); break;
    case kDiControl:
      // Only a write with bit 0 set starts a command; other values are just stored.
      if (value & 1) start_disc_command(cpu, sdk);
      break;
    default:
      if (offset >= kExiFirst && offset <= kExiLast) exi_write32(cpu, sdk, offset, old, value);  // EXI channels
      if (offset >= kAiFirst && offset <= kAiLast) ai_write32(cpu, sdk, offset, old, value);     // audio interface
      break;
  }
}

// Reaches the Sdk through the gather it shares with it, which the Sdk
// leaves when it goes: no reference count to take on every access.
class SdkMmio final : public rt::Mmio {
 public:
  explicit SdkMmio(const std::weak_ptr<Sdk>& sdk) {
    // If the Sdk is already gone, the gather stays null and the first access ends in live()'s
    // fatal error.
    if (const std::shared_ptr<Sdk> live = sdk.lock()) gather_ = live->hw.fifo_gather;
  }

  u32 read(Cpu& cpu, u32 addr, u32 size) override { return mmio_read(cpu, live(), addr, size); }
  void write(Cpu& cpu, u32 addr, u32 size, u32 value) override { mmio_write(cpu, live(), addr, size, value); }
  rt::WriteGather* write_gather() override { return gather_.get(); }

 private:
  Sdk& live() const {
    if (!gather_ || !gather_->sdk) [[unlikely]]
      vozaz("the SDK layer outlives its context's MMIO");
    return *gather_->sdk;
  }

  std::shared_ptr<FifoGather> gather_;
};

}  // namespace

Hardware::Hardware()
    : fifo_gather(std::make_shared<FifoGather>()), dvd_retry(parse_dvd_retry(std::getenv("DVD_RETRY"))) {
  write_reg32(*this, kPiRevision, 0x246500B1);
}

u32 parse_dvd_retry(const char* text) {
  if (text == nullptr) return 0;
  if (*text == '+') ++text;
  const char* end = text + std::strlen(text);
  u32 value = 0;
  const auto [stop, error] = std::from_chars(text, end, value, 10);
  // The whole text must be consumed: "+5" gives 5, while "5x", "-5", an empty string and a number
  // too large for 32 bits give 0.
  if (error != std::errc() || stop != end) return 0;
  return value;
}

u32 mmio_read(Cpu& cpu, Sdk& sdk, u32 addr, u32 size) {
  // Time moves before the register is looked at, so a beam position or sample counter read in a
  // polling loop advances even if nothing else does.
  rt::advance_timebase(cpu, 8);
  const u32 offset = addr & 0xFFFF;
  switch (size) {
    case 1: {
      const u16 entry = read_reg16(sdk.hw, offset);
      // The even offset is the high byte: an entry of 0x1234 reads 0x12 there and 0x34 at the odd
      // offset.
      return (offset & 1) ? entry & 0xFF : entry >> 8;
    }
    case 2:
      if (offset == kCpStatus) return 0x000E;
      if (offset == kViVerticalBeam || offset == kViHorizontalBeam)
        return beam_position(cpu, sdk.hw, offset == kViVerticalBeam);
      if (offset >= kDspFirst && offset <= kDspLast) return dsp_interface_read16(sdk, offset);
      return read_reg16(sdk.hw, offset);
    case 4:
      if (offset == kPiInterruptCause) return 0x00010000;
      if (offset == kDiCover) return read_di_cover(sdk.hw);
      if (offset == kExiFirst || offset == kExiFirst + kExiChannelSize) return exi_read_status(sdk, offset);
      if (offset >= kAiFirst && offset <= kAiLast) return ai_read32(cpu, sdk, offset);
      return read_reg32(sdk.hw, offset);
    default: unreachable();
  }
}

void mmio_write(Cpu& cpu, Sdk& sdk, u32 addr, u32 size, u32 value) {
  if (size != 1 && size != 2 && size != 4) unreachable();
  const u32 offset = addr & 0xFFFF;
  // Tested before any width handling, since the FIFO takes all three sizes and its bytes are never
  // stored in the register file.
  if (offset >= kFifoFirst && offset <= kFifoLast) {
    fifo_write(cpu, sdk, size, value);
    return;
  }
  if (size == 1) {
    const u16 entry = read_reg16(sdk.hw, offset);
    const u16 byte = u16(value & 0xFF);
    // Replaces one half of the entry and stops there; a byte write triggers no device behaviour.
    write_reg16(sdk.hw, offset, (offset & 1) ? u16((entry & 0xFF00) | byte) : u16((entry & 0x00FF) | byte << 8));
    return;
  }
  if (is_16bit_block(offset)) {
    if (size == 2) {
      mmio_write16(cpu, sdk, offset, u16(value));
    } else {
      // High half first. A 4-byte write to the ARAM DMA count relies on this: its low half starts
      // the copy, which reads the high half from the register file.
      mmio_write16(cpu, sdk, offset, u16(value >> 16));
      mmio_write16(cpu, sdk, offset + 2, u16(value));
    }
    return;
  }
  if (size == 4) {
    mmio_write32(cpu, sdk, offset, value);
    return;
  }
  // A halfword of a 32-bit register: merged in, then the register's rule.
  const u32 reg = offset & ~3u;
  const u32 old = read_reg32(sdk.hw, reg);
  // With 0x11112222 stored, writing 0xABCD at offset 2 gives 0x1111ABCD, and at offset 0 gives
  // 0xABCD2222.
  const u32 merged = (offset & 2) ? (old & 0xFFFF0000u) | (value & 0xFFFF) : (old & 0x0000FFFFu) | (value & 0xFFFF) << 16;
  mmio_write32(cpu, sdk, reg, merged);
}

std::unique_ptr<rt::Mmio> new_sdk_mmio(std::weak_ptr<Sdk> sdk) { return std::make_unique<SdkMmio>(std::move(sdk)); }

}  // namespace korv::sdk
