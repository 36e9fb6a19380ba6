#pragma once
// The GX command decoder: turns the command stream into register state,
// palette loads, display-list calls, draws and copies.
#include <span>
#include <vector>

#include "gx/event.h"
#include "gx/state.h"

namespace korv::gx {

class GxHost;

// Display lists may call display lists this deep; a deeper call is fatal
// (a list that calls itself would otherwise never end).
inline constexpr u32 kMaxListDepth = 64;

// Appends `data` to the pending bytes, decodes every whole command and keeps
// the incomplete tail for the next feed.
void feed_fifo(GxState& state, GxHost& host, std::span<const u8> data, std::vector<FifoEvent>& events,
               bool want_hashes);

// Decodes commands from the start of `data` until its end or an incomplete
// command; returns the bytes consumed.
std::size_t gx_decode(GxState& state, GxHost& host, std::span<const u8> data, std::vector<FifoEvent>& events,
                      bool want_hashes);

}  // namespace korv::gx
