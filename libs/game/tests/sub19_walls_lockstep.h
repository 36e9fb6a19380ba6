#pragma once
// Stages for the wall query lockstep tests: joints, lines and vertices laid
// out in guest memory, the query's arguments, and stand-in callees (bounding
// check, intersections, normalising) that log their argument registers and
// return address to guest memory and answer from guest state alone.
#include <array>
#include <utility>
#include <vector>

#include "base/ints.h"

namespace korv::rt {
struct Cpu;
}
namespace korv::game::sub12 {
class Bench;
}

namespace korv::game::sub19_tests {

struct WallStage {
  struct Line {
    u16 vtx0, vtx1, attributes;
    u32 flags;
  };
  struct Joint {
    std::array<std::pair<i16, i16>, 5> ranges;  // floor, ceiling, right wall, left wall, mixed
    u32 flags;
    bool marked_by_check;  // the bounding check stand-in marks it out of bounds
  };
  std::vector<std::pair<f32, f32>> vertices;
  std::vector<Line> lines;
  std::vector<Joint> joints;
  std::vector<u32> list;                                // joint indices in list order
  std::array<f32, 4> segment{};                         // x0, y0, x1, y1
  std::array<bool, 4> outputs{true, true, true, true};  // point, line, flags, normal
  u32 skip_joint = 0xFFFFFFFF, only_joint = 0xFFFFFFFF;
  u32 checked = 0;  // didCheckBounding at entry
};

// Appends the stand-in's return address (LR) to the log at kReturnLog (a
// count, then the words).
inline constexpr u32 kReturnLog = 0x80710000;
void log_return(rt::Cpu& c);

WallStage generate_wall_stage(u32 seed);
// One joint holding one wall of `flags` from (ax, 10) to (bx, -10).
WallStage one_wall_stage(f32 ax, f32 bx, u32 flags);
// Places the stage, the constants, the arguments and the stand-ins.
void place_wall_stage(sub12::Bench& b, const WallStage& stage);

}  // namespace korv::game::sub19_tests
