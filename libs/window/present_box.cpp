#include "window/present_box.h"

#include <cmath>

namespace korv::window {

PresentBox present_box(float width, float height) {
  // fmin: a dimension that is not a number leaves the other one to rule.
  const float scale = std::fmin(0.25f * width, height / 3.0f);
  return {(width - 4 * scale) * 0.5f, (height - 3 * scale) * 0.5f, 4 * scale, 3 * scale};
}

u32 surface_dimension(u32 pixels) { return pixels == 0 ? 1 : pixels; }

}  // namespace korv::window
