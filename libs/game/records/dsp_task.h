#pragma once
// DspTask (80 bytes): one program for the audio DSP, owned by its client
// (the voice mixer's task), kept in the DSP library's priority list.
#include "base/ints.h"

namespace korv::game::dsp_task {

constexpr u32 state = 0x00;     // 0 not started, 1 running, 2 yielded, 3 done
constexpr u32 priority = 0x04;  // lower is more urgent (unsigned)
constexpr u32 flags = 0x08;     // bit 0x2: a yield counts as done
constexpr u32 code_addr = 0x0C;
constexpr u32 code_length = 0x10;
constexpr u32 code_dsp_addr = 0x14;
constexpr u32 data_addr = 0x18;
constexpr u32 data_length = 0x1C;
constexpr u32 data_dsp_addr = 0x20;
constexpr u32 init_vector = 0x24;    // u16
constexpr u32 resume_vector = 0x26;  // u16
constexpr u32 init_callback = 0x28;
constexpr u32 resume_callback = 0x2C;
constexpr u32 done_callback = 0x30;
constexpr u32 request_callback = 0x34;
constexpr u32 next = 0x38;
constexpr u32 prev = 0x3C;
constexpr u32 kSize = 80;

constexpr u32 kRunning = 1;
constexpr u32 kYielded = 2;
constexpr u32 kDone = 3;
constexpr u32 kCancelFlag = 0x2;

}  // namespace korv::game::dsp_task
