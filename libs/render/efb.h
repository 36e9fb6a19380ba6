#pragma once
// The embedded framebuffer as the renderer reads it back: 640 x 528 pixels,
// four bytes each (red, green, blue, alpha), numbered along rows of 640.
#include "base/ints.h"

namespace korv::render {

inline constexpr u32 kEfbWidth = 640;
inline constexpr u32 kEfbHeight = 528;
inline constexpr u32 kEfbPixels = kEfbWidth * kEfbHeight;
inline constexpr u32 kEfbBytes = kEfbPixels * 4;

// BP 0x43 bits 0-2.
inline constexpr u32 kEfbRGB8 = 0;
inline constexpr u32 kEfbRGBA6 = 1;

}  // namespace korv::render
