#pragma once
// The hardware registers of the DSP interface (16-bit) and the audio
// interface (32-bit) that the SDK's DSP, DSP-task and audio-interface units
// reach through the hardware window.
#include "base/ints.h"

namespace korv::game::audio_registers {

constexpr u32 kMailToDspHigh = 0xCC005000;  // bit 15: not yet taken by the DSP
constexpr u32 kMailToDspLow = 0xCC005002;
constexpr u32 kMailFromDspHigh = 0xCC005004;  // bit 15: a mail is waiting
constexpr u32 kMailFromDspLow = 0xCC005006;
constexpr u32 kDspControl = 0xCC00500A;  // status bits 0x80, 0x20, 0x08 clear on a written 1
constexpr u32 kAiDmaStartHigh = 0xCC005030;
constexpr u32 kAiDmaStartLow = 0xCC005032;
constexpr u32 kAiDmaControl = 0xCC005036;  // bit 15 running, bits 0-14 length in 32-byte units

constexpr u32 kAiControl = 0xCC006C00;
constexpr u32 kAiVolume = 0xCC006C04;  // bits 0-7 left, 8-15 right stream volume
constexpr u32 kAiSampleCounter = 0xCC006C08;
constexpr u32 kAiInterruptTiming = 0xCC006C0C;

// AI control bits.
constexpr u32 kAiStreamPlaying = 0x01;
constexpr u32 kAiStreamRate = 0x02;
constexpr u32 kAiInterruptStatus = 0x08;
constexpr u32 kAiResetCounter = 0x20;
constexpr u32 kAiDspRate = 0x40;

}  // namespace korv::game::audio_registers
