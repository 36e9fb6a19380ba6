// Joint-space remapping and the extended end points of a line in lockstep
// with their guest code, in both floating-point modes: projections inside,
// beyond and on the segment's ends, degenerate and NaN segments; lines with
// and without neighbours, alternative neighbours refused, short lines.
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "sub12_bench.h"

// Feeds prepared segments, points and line chains to two collision routines and leaves the judging
// to check_both_modes, so no expected coordinates appear here. Each case supplies a factory for
// the bench and a setup step that writes the constants, the guest memory and the argument
// registers. The two routines live in different guest code images, so each test must build its
// bench from the matching one.
const korv::testing::GuestCode& guest_code_sub19_remap();
const korv::testing::GuestCode& guest_code_sub19_intersection();

namespace korv::game::sub19_tests {
namespace {

constexpr u32 mpRemap2d = 0x8004DC90, mpLib_8004ED5C = 0x8004ED5C;
constexpr u32 kOut = 0x80680000;
constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

// Width matters as much as value: wd entries are doubles and wf entries singles, so 0.5 is stored
// twice, as K9 in eight bytes and as K11 in four.
void constants(sub12::Bench& b) {
  b.wd(0x804D8020, 4.0);     // K7
  b.wd(0x804D8028, 0.0);     // K0
  b.wd(0x804D8030, 0.0625);  // K1
  b.wd(0x804D8038, 1.0);     // K2
  b.wf(0x804D8050, 0.0f);    // K8
  b.wd(0x804D8068, 0.5);     // K9
  b.wd(0x804D8070, 3.0);     // K10
  b.wf(0x804D8078, 0.5f);    // K11
}

TEST(RemapLockstep, PointsCarriedWithAMovingSegment) {
  struct Case {
    const char* name;
    f32 a[8];  // A0, A1, B0, B1
    f32 px, py;
  };
  // On the segment from (0, 0) to (10, 0), the point (4, 0.5) projects to 0.4 of the length, (14,
  // 1) to 1.4, (-3, 1) to -0.3 and (10, 0) to exactly 1. These cover the inside, both outsides and
  // the boundary.
  const Case cases[] = {
      {"a projection inside", {0, 0, 10, 0, 1, 2, 11, 3}, 4, 0.5f},
      {"beyond A1", {0, 0, 10, 0, 1, 2, 11, 3}, 14, 1},
      {"before A0", {0, 0, 10, 0, 1, 2, 11, 3}, -3, 1},
      {"exactly on A1", {0, 0, 10, 0, 1, 2, 11, 3}, 10, 0},
      {"a turning segment, a point off it", {1.3f, -2.1f, 7.9f, 3.7f, 1.1f, -2.6f, 8.4f, 3.3f}, 2.2f, 4.4f},
      {"an unmoved segment keeps the point, -0.0 made +0.0", {0, 0, 10, 0, 0, 0, 10, 0}, 5, -0.0f},
      {"a degenerate segment: both displacements added", {2, 2, 2.1f, 2, 3, 1, 4, 5}, 7, 8},
      {"a zero-length segment", {2, 2, 2, 2, 3, 1, 4, 5}, 7, 8},
      {"a NaN end point", {kNaN, 0, 10, 0, 1, 2, 11, 3}, 4, 0.5f},
      {"a NaN point", {0, 0, 10, 0, 1, 2, 11, 3}, kNaN, 0.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    sub12::check_both_modes(
        [] {
          return std::make_unique<sub12::Bench>(guest_code_sub19_remap(),
                                                std::vector<std::string_view>{"vantor/mp/mplib"});
        },
        mpRemap2d,
        [&](sub12::Bench& b) {
          constants(b);
          for (u32 i = 0; i < 8; ++i) b.f(1 + i, c.a[i]);
          // The eight segment coordinates use up f1 to f8, so the point's two floats go on the
          // caller's stack, at 8 and 12 above the stack pointer at entry.
          const u32 sp = b.cpu().regs.gpr[1];
          b.wf(sp + 8, c.px);
          b.wf(sp + 12, c.py);
          b.cpu().regs.gpr[3] = kOut;
          b.cpu().regs.gpr[4] = kOut + 4;
        });
  }
}

// The links are signed because -1 stands for no neighbour. Everything but flags goes into a
// 16-byte descriptor; flags sit in the line record beside the descriptor's address.
struct Line {
  u16 v0, v1;
  i16 prev, next, alt_prev, alt_next;
  u32 flags;
};

TEST(ExtendedEndPointsLockstep, EndsPushedOutWhereTheChainGoesOn) {
  constexpr u32 kVtx = 0x80610000, kLines = 0x80620000, kDescs = 0x80630000;
  struct Case {
    const char* name;
    std::vector<Line> lines;  // line 1 is asked; 0 and 2 its neighbours
    std::vector<std::pair<f32, f32>> vertices;
    u32 id = 1;
  };
  // Vertices 4 and 5 lie close to 1 and 2, the ends of the line usually asked about: (0.31, 0.9)
  // is about 0.2 from (0.3, 0.7). Alternatives ending there are the near ones, while those using 0
  // and 3 are far. Joining 1 to 4 gives the short line.
  const std::vector<std::pair<f32, f32>> vs{{-5, 1}, {0.3f, 0.7f}, {7.9f, 3.1f}, {12, 5}, {0.31f, 0.9f}, {8.5f, 3.3f}};
  // Flags 0x10001 mark a usable line. The hidden cases add 0x40000, giving 0x50001, and the
  // disabled ones clear 0x10000, leaving 0x00001.
  const Case cases[] = {
      {"no neighbours", {{0, 1, -1, -1, -1, -1, 0x10001}, {1, 2, -1, -1, -1, -1, 0x10001}, {}}, vs},
      {"a next line only", {{}, {1, 2, -1, 2, -1, -1, 0x10001}, {2, 3, 1, -1, -1, -1, 0x10001}}, vs},
      {"a previous line only", {{0, 1, -1, 1, -1, -1, 0x10001}, {1, 2, 0, -1, -1, -1, 0x10001}, {}}, vs},
      {"both", {{0, 1, -1, 1, -1, -1, 0x10001}, {1, 2, 0, 2, -1, -1, 0x10001}, {2, 3, 1, -1, -1, -1, 0x10001}}, vs},
      {"near usable alternatives",
       {{0, 4, -1, -1, -1, -1, 0x10001}, {1, 2, -1, -1, 0, 2, 0x10001}, {5, 3, -1, -1, -1, -1, 0x10001}},
       vs},
      {"hidden alternatives",
       {{0, 4, -1, -1, -1, -1, 0x50001}, {1, 2, -1, -1, 0, 2, 0x10001}, {5, 3, -1, -1, -1, -1, 0x50001}},
       vs},
      {"disabled alternatives, plain neighbours",
       {{0, 4, -1, -1, -1, -1, 0x00001}, {1, 2, 0, 2, 0, 2, 0x10001}, {5, 3, -1, -1, -1, -1, 0x00001}},
       vs},
      {"far alternatives",
       {{0, 3, -1, -1, -1, -1, 0x10001}, {1, 2, -1, -1, 0, 2, 0x10001}, {0, 3, -1, -1, -1, -1, 0x10001}},
       vs},
      {"a short line moves nothing", {{0, 1, -1, 1, -1, -1, 0x10001}, {1, 4, 0, 2, -1, -1, 0x10001}, {}}, vs},
      {"coinciding ends", {{}, {1, 1, 0, 2, -1, -1, 0x10001}, {}}, vs},
      {"a NaN vertex", {{}, {1, 2, 0, 2, -1, -1, 0x10001}, {}}, {{0, 0}, {kNaN, 0.7f}, {7.9f, 3.1f}}},
      {"a negative neighbour id counts", {{}, {1, 2, -2, -7, -1, -1, 0x10001}, {}}, vs},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    sub12::check_both_modes(
        [] {
          return std::make_unique<sub12::Bench>(guest_code_sub19_intersection(),
                                                std::vector<std::string_view>{"vantor/mp/mplib"});
        },
        mpLib_8004ED5C,
        [&](sub12::Bench& b) {
          constants(b);
          // These two globals hold the bases of the vertex and line arrays, through which the
          // routine finds everything written below.
          b.w32(0x804D64B8, kVtx);
          b.w32(0x804D64BC, kLines);
          for (u32 v = 0; v < c.vertices.size(); ++v) {
            // A vertex record takes 24 bytes, with the position at offsets 8 and 12; vertex 2 thus
            // has its x at kVtx + 56.
            b.wf(kVtx + 24 * v + 8, c.vertices[v].first);
            b.wf(kVtx + 24 * v + 12, c.vertices[v].second);
          }
          for (u32 i = 0; i < c.lines.size(); ++i) {
            const Line& l = c.lines[i];
            const u32 d = kDescs + 16 * i;
            b.w16(d + 0, l.v0);
            b.w16(d + 2, l.v1);
            // The casts keep the bit pattern, so -1 is stored as 0xFFFF and -2 as 0xFFFE.
            b.w16(d + 4, u16(l.prev));
            b.w16(d + 6, u16(l.next));
            b.w16(d + 8, u16(l.alt_prev));
            b.w16(d + 10, u16(l.alt_next));
            b.w32(kLines + 8 * i, d);
            b.w32(kLines + 8 * i + 4, l.flags);
          }
          b.cpu().regs.gpr[3] = c.id;
          // Four separate output words, addressed by r4 to r7, receive the two extended end
          // points.
          for (u32 k = 0; k < 4; ++k) b.cpu().regs.gpr[4 + k] = kOut + 4 * k;
        });
  }
}

}  // namespace
}  // namespace korv::game::sub19_tests
