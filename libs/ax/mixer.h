#pragma once
// The audio command-list mixer: executes one of the game's command lists the
// way the DSP's audio microcode would, into the mixing buffers and the
// game's buffers in guest memory. Calls no guest code.
#include <functional>
#include <span>

#include "ax/ax_memory.h"
#include "ax/coefs.h"
#include "base/ints.h"
#include "ax/pb.h"

namespace korv::ax {

// Receives each audio-interface DMA block as it lies in guest memory: 4-byte
// stereo frames, the right sample then the left, each big-endian 16-bit.
using AudioSink = std::function<void(std::span<const u8>)>;

struct AxState {
  // A fresh state for the microcode with this hash: the table built, the
  // buffers zero.
  explicit AxState(u32 hash);

  CoefficientTable coefficients;
  MixBuffers buffers{};  // kept from one list to the next
  u32 microcode_hash;    // selects the voice-block layout
  u32 compressor_index = 0;
};

// Runs the list of `word_count` big-endian words at `list_address`.
void ax_run(AxState& state, const AxMemory& memory, u32 list_address, u16 word_count);

}  // namespace korv::ax
