#pragma once
// The window's icon: 64 x 64 RGBA pixels stored in the program.
#include <cstddef>
#include <span>

#include "base/ints.h"

namespace korv::run {

inline constexpr u32 kIconSize = 64;
inline constexpr std::size_t kIconBytes = std::size_t(kIconSize) * kIconSize * 4;

std::span<const u8, kIconBytes> window_icon_pixels();

}  // namespace korv::run
