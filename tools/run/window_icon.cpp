/*
 * Draws the icon at compile time, pixel by pixel, and hands out a view of the resulting constant,
 * so the span stays valid for the whole run.
 */
#include "run/window_icon.h"

#include <array>

namespace korv::run {
namespace {

// A dark rounded square holding a warm 4:3 screen.
constexpr std::array<u8, kIconBytes> draw_icon() {
  std::array<u8, kIconBytes> pixels{};
  constexpr int kCorner = 12;
  for (int y = 0; y < int(kIconSize); ++y) {
    for (int x = 0; x < int(kIconSize); ++x) {
      // Distance past the rounded corner's centre, along each axis.
      const int dx = x < kCorner ? kCorner - x : (x > 63 - kCorner ? x - (63 - kCorner) : 0);
      // 63 is the last row at a kIconSize of 64, so the two must change together.
      const int dy = y < kCorner ? kCorner - y : (y > 63 - kCorner ? y - (63 - kCorner) : 0);
      // The array starts zeroed, so a skipped pixel keeps alpha 0. Pixel (3, 3) gives 81 + 81 =
      // 162 > 144 and is skipped; (4, 4) gives 128 and is painted.
      if (dx * dx + dy * dy > kCorner * kCorner) continue;  // transparent
      // 54 - 10 = 44 by 48 - 15 = 33 pixels, which is 4:3.
      const bool screen = x >= 10 && x < 54 && y >= 15 && y < 48;
      const bool glint = screen && y < 20 && x < 30;
      const std::array<u8, 4> colour = glint ? std::array<u8, 4>{255, 214, 150, 255}
                                       : screen ? std::array<u8, 4>{240, 140, 40, 255}
                                                : std::array<u8, 4>{30, 34, 48, 255};
      for (int c = 0; c < 4; ++c) pixels[(y * int(kIconSize) + x) * 4 + c] = colour[c];
    }
  }
  return pixels;
}

constexpr std::array<u8, kIconBytes> kIcon = draw_icon();

}  // namespace

std::span<const u8, kIconBytes> window_icon_pixels() { return kIcon; }

}  // namespace korv::run
