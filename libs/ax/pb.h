#pragma once
// Voice processing: the game's voice parameter blocks, read into a working
// copy in the newer layout, their samples decoded from ARAM, resampled,
// enveloped, filtered and mixed into the mixing buffers, and the blocks
// written back, one 160-frame list at a time in five sub-frames of 32.
#include <array>

#include "ax/ax_memory.h"
#include "ax/coefs.h"
#include "base/ints.h"

namespace korv::ax {

inline constexpr u32 kFrameSamples = 160;
inline constexpr u32 kSubFrameSamples = 32;
inline constexpr u32 kBufferCount = 9;

// Buffer k holds sample i of output frame i: main L, R, S, aux A L, R, S,
// aux B L, R, S.
using MixBuffers = std::array<std::array<i32, kFrameSamples>, kBufferCount>;

// The audio microcode whose voice blocks lack the low-pass filter words.
inline constexpr u32 kOlderMicrocodeHash = 0x4E8A8B21;

enum class Layout : u8 { older, newer };

inline Layout layout_for(u32 microcode_hash) {
  return microcode_hash == kOlderMicrocodeHash ? Layout::older : Layout::newer;
}

inline constexpr u32 kVoiceWords = 122;
inline constexpr u32 kNewerBlockBytes = 2 * kVoiceWords;  // 244
inline constexpr u32 kOlderHeadWords = 93;                // words 0-92 lie in place
inline constexpr u32 kOlderTailWords = 25;                // then words 97-121

// A voice block in the newer layout; for older blocks words 93-96 are 0.
using VoiceWords = std::array<u16, kVoiceWords>;

// Word indices of the working copy. Addresses and 32-bit values take two
// words, high half first.
namespace voice {
inline constexpr u32 kNext = 0;
inline constexpr u32 kResampler = 4;
inline constexpr u32 kFilterSelector = 5;
inline constexpr u32 kMixerControl = 6;
inline constexpr u32 kRunning = 7;
inline constexpr u32 kStreaming = 8;
inline constexpr u32 kUpdateCounts = 34;  // five words, one per sub-frame
inline constexpr u32 kUpdateList = 39;
inline constexpr u32 kEnvelopeVolume = 50;
inline constexpr u32 kEnvelopeStep = 51;
inline constexpr u32 kLoopFlag = 55;
inline constexpr u32 kFormat = 56;
inline constexpr u32 kLoopAddress = 57;
inline constexpr u32 kEndAddress = 59;
inline constexpr u32 kCurrentAddress = 61;
inline constexpr u32 kAdpcmCoefficients = 63;  // eight pairs
inline constexpr u32 kGain = 79;
inline constexpr u32 kPredictorScale = 80;
inline constexpr u32 kHistory1 = 81;
inline constexpr u32 kHistory2 = 82;
inline constexpr u32 kRatio = 83;
inline constexpr u32 kFraction = 85;
inline constexpr u32 kRing = 86;  // four samples, oldest first
inline constexpr u32 kLoopPredictorScale = 90;
inline constexpr u32 kLoopHistory1 = 91;
inline constexpr u32 kLoopHistory2 = 92;
inline constexpr u32 kLowPassOn = 93;
inline constexpr u32 kLowPassState = 94;
inline constexpr u32 kLowPassInput = 95;
inline constexpr u32 kLowPassFeedback = 96;
inline constexpr u32 kLoopCounter = 97;
}  // namespace voice

// The sample decoder's state, rebuilt from the working copy every sub-frame.
struct SampleReader {
  u32 loop_address = 0;
  u32 end_address = 0;
  u32 current_address = 0;
  std::array<i16, 16> coefficients{};
  u16 format = 0;
  i16 gain = 0;
  i16 history1 = 0;
  i16 history2 = 0;
  u16 predictor_scale = 0;
  bool stopped = false;
};

VoiceWords read_voice_block(const AxMemory& memory, u32 address, Layout layout);
void write_voice_block(const AxMemory& memory, u32 address, Layout layout, const VoiceWords& words);

SampleReader init_sample_reader(const VoiceWords& words);

// The next decoded sample; at the end of the sample it loops (updating the
// loop fields of `words`) or stops the voice (word 7 = 0).
i16 read_sample(SampleReader& reader, const AxMemory& memory, VoiceWords& words);

// Command 3: processes the voice blocks linked from `first_block` (0: none)
// into `buffers`.
void process_voice_list(const AxMemory& memory, const CoefficientTable& table, MixBuffers& buffers,
                        Layout layout, u32 first_block);

}  // namespace korv::ax
