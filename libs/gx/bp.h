#pragma once
// BP register loads and the work some BP registers trigger: draw-done and
// token signals, copies from the embedded framebuffer, palette loads into
// texture memory and the TEV colour registers.
#include <vector>

#include "gx/event.h"
#include "gx/state.h"

namespace korv::gx {

class GxHost;

inline constexpr u32 kBpDrawDone = 0x45;
inline constexpr u32 kBpToken = 0x47;
inline constexpr u32 kBpTokenInterrupt = 0x48;
inline constexpr u32 kBpCopy = 0x52;
inline constexpr u32 kBpTlutSource = 0x64;
inline constexpr u32 kBpTlutLoad = 0x65;
inline constexpr u32 kBpMask = 0xFE;

void bp_load(GxState& state, GxHost& host, u32 reg, u32 value, std::vector<FifoEvent>& events, bool want_hashes);

}  // namespace korv::gx
