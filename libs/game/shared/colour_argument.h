#pragma once
// A four-byte GX colour passed by value, as the engine's callers pass one:
// copied into the caller's frame at `local`, then into the block opened below
// r1 for the call (`block`, from rt::frame_alloca(cpu, 4)); the block's
// address is the argument.
#include "rt/frame.h"

namespace korv::game {

inline u32 colour_argument(rt::Cpu& cpu, const rt::Frame& block, u32 colour, u32 local) {
  rt::write32(cpu, local, rt::read32(cpu, colour));
  rt::write32(cpu, block.locals(), rt::read32(cpu, local));
  return block.locals();
}

}  // namespace korv::game
