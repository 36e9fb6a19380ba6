#pragma once
// The Decide of the movie scenes, one host function registered at each of
// their guest addresses: the movie player's teardown, its return address
// found in the guest code of whichever of them runs.
#include "game/shared/guest_calls.h"
#include "rt/frame.h"

namespace korv::game {

inline constexpr u32 kMovieTeardown = 0x8001F800;  // `lbMzmv_8001F800`

inline void tear_down_movie(rt::Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  call_from<kBody, kMovieTeardown>(cpu);
}

}  // namespace korv::game
