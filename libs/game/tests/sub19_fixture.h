#pragma once
// A small stage collision block for the line tests: a header, vertices, lines
// and joints built in guest memory from their record layouts (offsets written
// here on purpose, not taken from the ports' records), the unit's globals
// pointing at them, and stand-ins for the report and assertion callees.
#include <array>
#include <string>
#include <utility>

#include "game/testing/port_fixture.h"

namespace korv::game::sub19_tests {

namespace addr {
inline constexpr u32 kHeader = 0x80600000, kVtxDescs = 0x80601000, kLineDescs = 0x80602000, kJointDescs = 0x80603000;
inline constexpr u32 kVtx = 0x80610000, kLines = 0x80620000, kJoints = 0x80630000;
inline constexpr u32 didCheckBounding = 0x804D64B0, header = 0x804D64B4, groundCollVtx = 0x804D64B8,
                     groundCollLine = 0x804D64BC, groundCollJoint = 0x804D64C0, jointListStart = 0x804D64C4,
                     jointListEnd = 0x804D64C8;
inline constexpr u32 OSReport = 0x803456A8, assert_ = 0x80388220, PSVECNormalize = 0x80342DB8;
inline constexpr u32 kFormat = 0x803BF4B0, kFile = 0x804D3958, kExpression = 0x804D3960;
}  // namespace addr

// "__assert(FILE, LINE, EXPRESSION)": the fatal stop of the assertion stand-in.
std::string assert_text(u32 file, u32 line, u32 expression);

struct LineSpec {
  u16 vtx0, vtx1;
  i16 prev, next, alt_prev, alt_next;
  u16 desc_flags, attributes;
  u32 flags;  // of the runtime line
};

class StageFixture : public testing::PortFixture {
 public:
  StageFixture();

  // Guest code with the calls of function to its callees, in turn.
  void plant(u32 function, std::initializer_list<u32> callees);

  void set_line_count(i32 n) { set_u32(addr::kHeader + 0x0C, u32(n)); }
  // Vertex v at (x, y) in current coordinates (and file and previous ones).
  void vertex(u32 v, f32 x, f32 y);
  void line(u32 id, const LineSpec& spec);
  // Joint j, enabled, its next joint `next` (0 ends the list), with the first
  // line and count of its floor, ceiling, right-wall, left-wall and mixed
  // ranges.
  void joint(u32 j, u32 next, const std::array<std::pair<i16, i16>, 5>& ranges);
  // A stand-in for the extended end points of a line (r3) that writes its two
  // vertices as they stand to r4, r5 (first) and r6, r7 (second).
  void stub_plain_end_points();
  u32 line_desc(u32 id) const { return addr::kLineDescs + 16 * id; }
  u32 line_flags_at(u32 id) const { return addr::kLines + 8 * id + 4; }
};

}  // namespace korv::game::sub19_tests
