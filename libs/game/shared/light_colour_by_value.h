#pragma once
// TUL_LObjSetColor from a port in the body form, the colour passed by value
// as the stage units pass it: the four bytes copied into the caller's frame
// at `local` first, then a block opened below r1 for the call and the copy
// moved into it; r4 is the block's address, and r1 comes back after the call.
#include "game/port.h"
#include "game/shared/colour_argument.h"
#include "game/shared/guest_calls.h"
#include "rt/frame.h"

namespace korv::game {

namespace light_colour_calls {
constexpr u32 TUL_LObjSetColor = 0x80366CA4;
}  // namespace light_colour_calls

// K: the caller's TUL_LObjSetColor call site.
template <u32 K = rt::kSoleSite>
inline void set_light_colour_by_value(rt::Cpu& cpu, u32 light, u32 colour, u32 local) {
  copy_colour(cpu, local, colour);
  rt::Frame block = rt::frame_alloca(cpu, 4);
  copy_colour(cpu, block.locals(), local);
  call_from<kBody, light_colour_calls::TUL_LObjSetColor, K>(cpu, {light, block.locals()});
}

}  // namespace korv::game
