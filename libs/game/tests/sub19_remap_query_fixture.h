#pragma once
// The stage of the floor and ceiling queries with joint remapping: joint 0
// (moving unless told otherwise) holds lines 0 (sloped, A x 0) and 1 (flat,
// A x 12), joint 1 (still) lines 2 (sloped, A x 30) and 3 (flat, A x 50), all
// of the query's kind. Every vertex was at (x - 1, y - 2) the frame before.
// The remapping stand-in carries a point by `carry_dy` in y; the intersection
// stand-ins hit where `hits` says (by the line's A x), else miss.
#include <functional>
#include <map>
#include <utility>
#include <vector>

#include "sub19_fixture.h"

namespace korv::game::sub19_tests {

inline constexpr u32 mpCheckedBounding = 0x800588C8, mpBoundingCheck2 = 0x80058970, mpUncheckBounding = 0x80058AA0,
                     mpRemap2d = 0x8004DC90, mpLib_8004ED5C = 0x8004ED5C, mpLineIntersection = 0x8004E97C,
                     mpLineIntersectionH = 0x8004EBF8;

struct RemapQuery {
  u32 function;
  u32 kind;        // of the lines
  u32 range_slot;  // of the kind's range in a joint's desc, in ranges
  f32 carry_dy;
  bool end_points_from_callee;  // the ceiling asks for a line's end points
};

class RemapQueryFixture : public StageFixture {
 public:
  static constexpr u32 kPos = 0x80680000, kLine = 0x80680010, kFlags = 0x80680014, kNormal = 0x80680020;

  std::map<f32, std::pair<f32, f32>> hits;
  std::vector<std::pair<u32, u32>> remap_points;  // the stack words the remapping saw

  RemapQueryFixture(const RemapQuery& query, u32 joint0_flags);

  // No line or joint skipped, no filter, a height offset of 0.5 for the floor.
  mem::WriteLog query(f32 x0, f32 y0, f32 x1, f32 y1);

 private:
  u32 function_;
};

// An intersection stand-in: a hit at hits[f<key_fpr>] writes its x, y through
// r3, r4 and answers 1; any other key misses with 0.
std::function<void(rt::Cpu&)> intersection_stand_in(const std::map<f32, std::pair<f32, f32>>& hits, u32 key_fpr);

f32 f32_of(const rt::Cpu& c, u32 n);
void put_f32(rt::Cpu& c, u32 a, f32 v);
f32 get_f32(rt::Cpu& c, u32 a);

}  // namespace korv::game::sub19_tests
