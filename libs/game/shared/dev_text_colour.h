#pragma once
// A colour handed to a developer text window by address, as the debug
// panels pass it: copied to a temporary word of the caller's frame, then to a
// block opened below r1 for the call; the previous colour the window returns
// is kept in another word of the frame.
#include "game/shared/colour_argument.h"
#include "game/shared/guest_calls.h"

namespace korv::game {

template <u32 Setter, u32 K = rt::kSoleSite>
inline void set_window_colour(rt::Cpu& cpu, u32 window, u32 colour, u32 temporary, u32 previous) {
  rt::Frame block = rt::frame_alloca(cpu, 4);
  const u32 argument = colour_argument(cpu, block, colour, temporary);
  rt::write32(cpu, previous, call_args<kBody, Setter, K>(cpu, window, argument));
}

}  // namespace korv::game
