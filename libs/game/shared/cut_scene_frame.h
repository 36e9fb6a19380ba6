#pragma once
// The OnFrame of the in-engine cut-scenes, one host function registered at
// each of their guest addresses: the Start skip, in an 8-byte frame, its
// return address found in the guest code of whichever of them runs.
#include "game/shared/guest_calls.h"
#include "rt/frame.h"

namespace korv::game {

inline constexpr u32 kCutSceneStartSkip = 0x8031CAAC;  // `vi_8031CAAC`

inline void cut_scene_frame(rt::Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  call_from<kBody, kCutSceneStartSkip>(cpu);
}

}  // namespace korv::game
