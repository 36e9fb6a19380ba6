#pragma once
// The pill shot's colour: one of the colours 0 to 8 but the last two shot,
// listed as words at `list` (in the caller's frame), one of them at random,
// and the history moved on by one. `last` and `before` are the record's
// words of the last colour and the one before it.
#include "game/shared/guest_calls.h"
#include "rt/access.h"

namespace korv::game {

namespace pill_colour_calls {
inline constexpr u32 TUL_Randi = 0x80380580;
}  // namespace pill_colour_calls

inline constexpr u32 kPillColours = 9;

template <u32 Self>
u32 draw_pill_colour(rt::Cpu& cpu, u32 fp, u32 last, u32 before, u32 list) {
  u32 n = 0;
  for (u32 i = 0; i < kPillColours; ++i) {
    if (i == rt::read32(cpu, fp + last)) continue;
    if (i == rt::read32(cpu, fp + before)) continue;
    rt::write32(cpu, list + 4 * n, i);
    ++n;
  }
  const u32 pick = call_from<Self, pill_colour_calls::TUL_Randi>(cpu, {n});
  const u32 colour = rt::read32(cpu, list + 4 * pick);
  rt::write32(cpu, fp + before, rt::read32(cpu, fp + last));
  rt::write32(cpu, fp + last, colour);
  return colour;
}

}  // namespace korv::game
