#pragma once
// The state words of a held fighter's capture states (pulled, held,
// pummelled, and the thrown states that read the jump request), and the
// grabber's word that names the joint it holds its victim at.
#include "base/ints.h"

namespace korv::game::capture_state {

constexpr u32 capture_frames = 0x2340;        // f32, frames held
constexpr u32 capture_rate_timer = 0x2344;    // f32, frames left of the fast struggle
constexpr u32 capture_mash_result = 0x2348;   // u32, this frame's mash
constexpr u32 capture_jump_request = 0x234C;  // u8, a jump asked for early in the hold
constexpr u32 hold_joint = 0x2358;            // grabber: the JObj its victim is held at

}  // namespace korv::game::capture_state
