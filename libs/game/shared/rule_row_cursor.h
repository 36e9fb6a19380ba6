#pragma once
// The row cursor model of the rule menus' rows: the 17 parts fetched by
// depth-first index, and the five of them the menus animate.
#include "base/ints.h"

namespace korv::game::rule_row_cursor {

inline constexpr u32 kParts = 17;
inline constexpr u32 kMarker = 2;
inline constexpr u32 kLabel = 7;
inline constexpr u32 kSubmenuArrow = 8;
inline constexpr u32 kValueArrows = 13;
inline constexpr u32 kHighlight = 16;

}  // namespace korv::game::rule_row_cursor
