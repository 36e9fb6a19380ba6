#pragma once
// The DSP services: the console's audio DSP is not emulated. The guest DSP
// library is replaced by host functions that start the audio task at once,
// run every command list mailed to it through the host mixer, and answer
// each mail pair with the task's done callback half a millisecond of
// emulated time later. Nothing is ever mailed back.
#include <optional>
#include <span>
#include <vector>

#include "ax/mixer.h"
#include "rt/cpu.h"
#include "base/guarded.h"

namespace korv::sdk {

// Guest DSP task record offsets.
inline constexpr korv::u32 kDspTaskState = 0x00;
inline constexpr korv::u32 kDspTaskImage = 0x0C;
inline constexpr korv::u32 kDspTaskImageLength = 0x10;
inline constexpr korv::u32 kDspTaskStartCallback = 0x28;
inline constexpr korv::u32 kDspTaskDoneCallback = 0x2C;

inline constexpr korv::u32 kMicrocodeHashLimit = 8192;  // bytes of the image hashed
inline constexpr korv::u64 kDspTaskDoneTicks = 20'250;
inline constexpr korv::u32 kMailTag = 0xBABE;  // upper half of a mail pair's first word

struct DspState {
  Guarded<std::vector<korv::u32>> mail_words;  // at most one kept between mails
  korv::u32 task = 0;                              // last task record added
  bool initialised = false;
  // Off: no mixer state is made, so mailed lists are answered but not run.
  // The shell sets it before boot.
  bool audio_mixing = false;
  Guarded<std::optional<ax::AxState>> mixer;
};

// Installs the replaced DSP library by guest name.
void install_dsp_replacements(rt::Cpu& cpu);

// Tells the versions of the audio microcode apart.
korv::u32 microcode_hash(std::span<const korv::u8> bytes);

// The replacements.
void hle_dsp_init(rt::Cpu& cpu);
void hle_dsp_check_init(rt::Cpu& cpu);
void hle_dsp_add_task(rt::Cpu& cpu);
void hle_dsp_send_mail(rt::Cpu& cpu);

// The timed event that finishes the task's frame.
void dsp_task_done(rt::Cpu& cpu, korv::u32 task);

}  // namespace korv::sdk
