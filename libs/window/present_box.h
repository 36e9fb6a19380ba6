#pragma once
// Where the game's 4:3 picture goes in a window of any size: the largest
// centred 4:3 box, the rest left black.
#include "base/ints.h"

namespace korv::window {

struct PresentBox {
  float x = 0;
  float y = 0;
  float width = 0;
  float height = 0;
};

// The box in a window of width x height pixels.
PresentBox present_box(float width, float height);

// A window dimension as the surface takes it: a minimised window's 0 is 1.
u32 surface_dimension(u32 pixels);

}  // namespace korv::window
