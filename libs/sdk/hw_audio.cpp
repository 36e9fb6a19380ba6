/*
 * Runs the two DMA engines and the sample counter behind the audio registers. An ARAM copy
 * completes inside the register write that starts it. Audio DMA is a chain of timed events:
 * enabling it sends one block and schedules its end, and each end sends the next block, raises the
 * interrupt if enabled and schedules again until the guest clears the enable bit. A serial number
 * ties each event to the run that scheduled it. The sample counter is not ticked but computed from
 * the time base and the last latched count.
 */
#include "sdk/hw_audio.h"

#include <algorithm>

#include "mem/memory.h"
#include "mem/range_copy.h"
#include "rt/access.h"
#include "sdk/events.h"
#include "sdk/sdk.h"

namespace korv::sdk {

namespace {

constexpr u32 kDmaAddressMask = 0x03FFFFE0;
constexpr u32 kAramMirrorSpan = 0x400000;

// AI control bits.
constexpr u32 kAiCounting = 0x01;
constexpr u32 kAi48kHz = 0x02;
constexpr u32 kAiResetCounter = 0x20;
constexpr u32 kAiUnstoredBits = 0x28;

// Joins two halfword registers, aligns down to 32 bytes and sets the top bit: 0x8012 and 0x3456
// give 0x80123440.
u32 main_address(Hardware& hw, u32 hi_offset) {
  const u32 address = u32(read_reg16(hw, hi_offset)) << 16 | read_reg16(hw, hi_offset + 2);
  return (address & kDmaAddressMask) | 0x80000000u;
}

// Stores directly rather than through the guest write path, where writing a 1 to a status bit
// would clear it.
void set_dsp_control_bits(Hardware& hw, u16 bits) {
  write_reg16(hw, kDspControl, u16(read_reg16(hw, kDspControl) | bits));
}

void aram_dma(Cpu& cpu, Sdk& sdk) {
  Hardware& hw = sdk.hw;
  const u32 main = main_address(hw, kAramDmaMainHi);
  const u32 aram_address = u32(read_reg16(hw, kAramDmaAramHi) & 0x03FF) << 16 | read_reg16(hw, kAramDmaAramLo);
  const u16 count_hi = read_reg16(hw, kAramDmaCountHi);
  const u32 count = u32(count_hi & 0x03FF) << 16 | read_reg16(hw, kAramDmaCountLo);
  // Bit 15 of the high count register is the direction; it is not part of the length.
  const bool to_main = count_hi & 0x8000;
  const bool mirror = (read_reg16(hw, kAramSizeReg) & 0xF) == 4;
  // Byte by byte through the ordinary guest accesses, so that an address
  // outside main memory stops the run where it is met.
  if (to_main) {
    const auto aram = sdk.audio.aram.borrow();
    for (u32 i = 0; i < count; ++i) {
      const u32 a = aram_address + i;
      // Past the end of ARAM the guest receives zeros, while in the other direction such bytes are
      // skipped without reading main memory.
      rt::write8(cpu, main + i, a < aram->size() ? (*aram)[a] : 0);
    }
  } else {
    auto aram = sdk.audio.aram.borrow_mut();
    for (u32 i = 0; i < count; ++i) {
      const u32 a = aram_address + i;
      if (a >= aram->size()) continue;
      const u8 byte = rt::read8(cpu, main + i);
      (*aram)[a] = byte;
      // In this size setting the first 4 MiB also appear in the next 4 MiB: a byte for 0x1234 is
      // stored at 0x401234 too.
      if (mirror && a < kAramMirrorSpan) (*aram)[a | kAramMirrorSpan] = byte;
    }
  }
  // The count ends at zero with the direction bit kept, as after a finished transfer.
  write_reg16(hw, kAramDmaCountHi, u16(count_hi & 0x8000));
  write_reg16(hw, kAramDmaCountLo, 0);
  set_dsp_control_bits(hw, kAramDmaStatus);
  if (read_reg16(hw, kDspControl) & kAramDmaEnable) raise_interrupt(cpu, sdk, kCauseAramDma);
}

// The length of each audio-DMA block in 32-byte units; 0 counts as 1.
u32 audio_block_units(Hardware& hw) {
  const u32 units = read_reg16(hw, kAudioDmaControl) & 0x7FFF;
  return units == 0 ? 1 : units;
}

void stop_audio_dma(Sdk& sdk) {
  AudioHardware& audio = sdk.audio;
  // A new serial makes any block event of the old run return without effect, besides the
  // cancellation below.
  ++audio.audio_serial;
  if (audio.audio_event) {
    cancel_event(sdk, *audio.audio_event);
    audio.audio_event.reset();
  }
}

// The counter as it stands under the control value `control`.
u32 sample_count(Cpu& cpu, const AudioHardware& audio, u32 control) {
  if (!(control & kAiCounting)) return audio.ai_base_count;
  const u64 rate = (control & kAi48kHz) ? 48'000 : 32'000;
  // Multiplying before dividing keeps fractions of a second: half a second at 48 kHz adds 24,000.
  // The result wraps at 32 bits.
  return u32((cpu.regs.timebase - audio.ai_base_tick) * rate / kTicksPerSecond + audio.ai_base_count);
}

}  // namespace

AudioHardware::AudioHardware() : aram(std::vector<u8>(ax::kAramSize)) {}

void set_audio_sink(Sdk& sdk, ax::AudioSink sink) { *sdk.audio.audio_sink.borrow_mut() = std::move(sink); }

void dsp_interface_write16(Cpu& cpu, Sdk& sdk, u32 offset, u16 old, u16 value) {
  switch (offset) {
    case kDspControl:
      // Status bits written with 1 are cleared; the rest is as written.
      write_reg16(sdk.hw, offset, u16((value & 0xFF57) | (old & ~value & 0x00A8)));
      break;
    case kAramDmaCountLo: aram_dma(cpu, sdk); break;
    case kAudioDmaControl:
      if (!(value & 0x8000)) {
        stop_audio_dma(sdk);
      } else if (!(old & 0x8000)) {
        // Only the change from disabled to enabled starts a run; a second start would cut short
        // the block in progress.
        send_audio_block(cpu, sdk);
        schedule_audio_block(cpu, sdk);
      }
      // Already running: the new length applies from the next block.
      break;
    default: break;
  }
}

u16 dsp_interface_read16(Sdk& sdk, u32 offset) {
  switch (offset) {
    case kAramMode: return u16(read_reg16(sdk.hw, offset) | 1);
    case kAudioDmaBlocksLeft: return 0;
    default: return read_reg16(sdk.hw, offset);
  }
}

void ai_write32(Cpu& cpu, Sdk& sdk, u32 offset, u32 old, u32 value) {
  if (offset != kAiControl) return;
  AudioHardware& audio = sdk.audio;
  // The elapsed time is counted at the old rate, because the register already holds the new
  // control value. Latching here lets a rate change or a stop keep the count reached so far.
  audio.ai_base_count = (value & kAiResetCounter) ? 0 : sample_count(cpu, audio, old);
  audio.ai_base_tick = cpu.regs.timebase;
  write_reg32(sdk.hw, offset, value & ~kAiUnstoredBits);
}

u32 ai_read32(Cpu& cpu, Sdk& sdk, u32 offset) {
  if (offset == kAiSampleCounter) return ai_sample_count(cpu, sdk);
  return read_reg32(sdk.hw, offset);
}

void send_audio_block(Cpu& cpu, Sdk& sdk) {
  const auto sink = sdk.audio.audio_sink.borrow();
  // Without a sink nothing is sent, but the caller still schedules, so the guest's interrupts keep
  // coming.
  if (!*sink) return;
  std::vector<u8> block(audio_block_units(sdk.hw) * 32);
  // What cannot be read plays as silence.
  if (mem::try_read_bytes(cpu.memory, main_address(sdk.hw, kAudioDmaStartHi), block))
    std::fill(block.begin(), block.end(), u8(0));
  (**sink)(block);
}

void schedule_audio_block(Cpu& cpu, Sdk& sdk) {
  AudioHardware& audio = sdk.audio;
  const u64 token = ++audio.audio_serial;
  if (audio.audio_event) {
    cancel_event(sdk, *audio.audio_event);
    audio.audio_event.reset();
  }
  // A length of 4 units is 128 bytes and lasts 4 * 10,125 = 40,500 ticks.
  const u64 due = cpu.regs.timebase + audio_block_units(sdk.hw) * kAudioBlockTicks;
  audio.audio_event = schedule_event(sdk, due, [token](Cpu& c) { audio_block_done(c, token); });
}

void audio_block_done(Cpu& cpu, u64 token) {
  const std::shared_ptr<Sdk> sdk = get_sdk(cpu);
  AudioHardware& audio = sdk->audio;
  // A stop or restart since this block began.
  if (token != audio.audio_serial) return;
  // This event has already fired, so its handle is dropped before schedule_audio_block, which
  // would otherwise try to cancel it.
  audio.audio_event.reset();
  // The address and length registers are read again for each block, so values the guest changed
  // meanwhile take effect here.
  send_audio_block(cpu, *sdk);
  set_dsp_control_bits(sdk->hw, kAudioDmaStatus);
  if (read_reg16(sdk->hw, kDspControl) & kAudioDmaEnable) raise_interrupt(cpu, *sdk, kCauseAudioDma);
  schedule_audio_block(cpu, *sdk);
}

u32 ai_sample_count(Cpu& cpu, Sdk& sdk) { return sample_count(cpu, sdk.audio, read_reg32(sdk.hw, kAiControl)); }

}  // namespace korv::sdk
