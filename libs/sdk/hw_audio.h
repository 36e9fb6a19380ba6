#pragma once
// The DSP interface's DMA engines and the audio interface: audio DMA blocks
// go to the audio sink at the pace of 32,000 stereo frames per second of
// emulated time, ARAM DMA copies at once, and the audio interface's sample
// counter follows the time base. The DSP's mailbox registers only hold what
// is written: its library is replaced (sdk/dsp.h).
#include <optional>
#include <vector>

#include "ax/mixer.h"
#include "rt/cpu.h"
#include "base/guarded.h"

namespace korv::sdk {

struct Sdk;

// Window offsets of the DSP interface (16-bit registers) and the audio
// interface (32-bit registers).
inline constexpr korv::u32 kDspFirst = 0x5000;
inline constexpr korv::u32 kDspLast = 0x51FF;
inline constexpr korv::u32 kDspControl = 0x500A;
inline constexpr korv::u32 kAramSizeReg = 0x5012;
inline constexpr korv::u32 kAramMode = 0x5016;
inline constexpr korv::u32 kAramDmaMainHi = 0x5020;
inline constexpr korv::u32 kAramDmaMainLo = 0x5022;
inline constexpr korv::u32 kAramDmaAramHi = 0x5024;
inline constexpr korv::u32 kAramDmaAramLo = 0x5026;
inline constexpr korv::u32 kAramDmaCountHi = 0x5028;
inline constexpr korv::u32 kAramDmaCountLo = 0x502A;
inline constexpr korv::u32 kAudioDmaStartHi = 0x5030;
inline constexpr korv::u32 kAudioDmaStartLo = 0x5032;
inline constexpr korv::u32 kAudioDmaControl = 0x5036;
inline constexpr korv::u32 kAudioDmaBlocksLeft = 0x503A;
inline constexpr korv::u32 kAiFirst = 0x6C00;
inline constexpr korv::u32 kAiLast = 0x6C1F;
inline constexpr korv::u32 kAiControl = 0x6C00;
inline constexpr korv::u32 kAiSampleCounter = 0x6C08;

// DSP control bits.
inline constexpr korv::u16 kAudioDmaStatus = 0x0008;
inline constexpr korv::u16 kAudioDmaEnable = 0x0010;
inline constexpr korv::u16 kAramDmaStatus = 0x0020;
inline constexpr korv::u16 kAramDmaEnable = 0x0040;

inline constexpr korv::u32 kCauseAudioDma = 5;
inline constexpr korv::u32 kCauseAramDma = 6;
inline constexpr korv::u64 kAudioBlockTicks = 10'125;  // per 32 bytes

struct AudioHardware {
  AudioHardware();

  Guarded<std::vector<korv::u8>> aram;  // ax::kAramSize bytes, zero at first
  std::optional<korv::u64> audio_event;     // sequence of the pending block event
  korv::u64 audio_serial = 0;               // token of the current audio-DMA run
  Guarded<std::optional<ax::AudioSink>> audio_sink;
  korv::u64 ai_base_tick = 0;   // tick at which the sample counter was latched
  korv::u32 ai_base_count = 0;  // the count latched then
};

// Replaces the sink of the audio-DMA blocks, releasing the old one.
void set_audio_sink(Sdk& sdk, ax::AudioSink sink);

// A 16-bit write in the DSP interface; the register already holds `value`.
void dsp_interface_write16(rt::Cpu& cpu, Sdk& sdk, korv::u32 offset, korv::u16 old, korv::u16 value);
// A 16-bit read in the DSP interface.
korv::u16 dsp_interface_read16(Sdk& sdk, korv::u32 offset);
// A 32-bit write in the audio interface; the register already holds `value`.
void ai_write32(rt::Cpu& cpu, Sdk& sdk, korv::u32 offset, korv::u32 old, korv::u32 value);
// A 32-bit read in the audio interface.
korv::u32 ai_read32(rt::Cpu& cpu, Sdk& sdk, korv::u32 offset);

// The audio-DMA cycle: the block the registers name now goes to the sink,
// and its end is scheduled; at the end the next block goes.
void send_audio_block(rt::Cpu& cpu, Sdk& sdk);
void schedule_audio_block(rt::Cpu& cpu, Sdk& sdk);
void audio_block_done(rt::Cpu& cpu, korv::u64 token);

korv::u32 ai_sample_count(rt::Cpu& cpu, Sdk& sdk);

}  // namespace korv::sdk
