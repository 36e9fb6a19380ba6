#pragma once
// A picture in host memory: RGBA, 8 bits per channel, rows top first and
// packed without gaps.
#include <vector>

#include "base/ints.h"

namespace korv::render {

struct RgbaImage {
  std::vector<u8> pixels;  // width x height x 4 bytes
  u32 width = 0;
  u32 height = 0;
};

}  // namespace korv::render
