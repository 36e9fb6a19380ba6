#pragma once
// A four-byte GX colour passed by value, as the engine's callers pass one:
// copied into the caller's frame at `local`, then into the block opened below
// r1 for the call (`block`, from rt::frame_alloca(cpu, 4)); the block's
// address is the argument. The copies are word stores, or byte stores where
// the caller moves colours with guest_memmove.
#include "rt/bytes.h"
#include "rt/frame.h"

namespace korv::game {

enum class ColourCopy { word, bytes };

inline void copy_colour(rt::Cpu& cpu, u32 to, u32 from, ColourCopy copy = ColourCopy::word) {
  if (copy == ColourCopy::bytes) rt::guest_memmove(cpu, to, from, 4);
  else rt::write32(cpu, to, rt::read32(cpu, from));
}

inline u32 colour_argument(rt::Cpu& cpu, const rt::Frame& block, u32 colour, u32 local,
                           ColourCopy copy = ColourCopy::word) {
  copy_colour(cpu, local, colour, copy);
  copy_colour(cpu, block.locals(), local, copy);
  return block.locals();
}

}  // namespace korv::game
