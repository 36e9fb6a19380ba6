#pragma once
// The immediate-mode set-up that the debug drawings of boxes and spans share:
// untextured, vertex-coloured, alpha-blended drawing under the current
// camera's viewing matrix, ending in the GXBegin of a five-vertex triangle
// strip of positions and colours.
#include "base/ints.h"

namespace korv::rt {
struct Cpu;
}

namespace korv::game {

void begin_flat_colour_strip(rt::Cpu& cpu);

}  // namespace korv::game
