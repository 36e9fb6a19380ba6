// The three segment intersections in lockstep with their guest code, in both
// floating-point modes: crossings, misses by box, side, direction and
// tolerance, clamps at the line's ends, reversed, flat and vertical lines,
// NaN and infinite coordinates. The constants get unusual values so that a
// port that folds one shows.
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "sub12_bench.h"

// Feeds rows of segment pairs to three intersection routines, comparing guest code with port and
// both with a hit value given in the row. A bench is built with altered constants and marked
// output words, then loaded with the row's floats from f1 upwards and the output addresses in r3
// and r4. Each routine has its own table because the layouts differ: eight floats for a line of
// any direction, seven where the line's two ends share a coordinate.
const korv::testing::GuestCode& guest_code_sub19_intersection();

namespace korv::game::sub19_tests {
namespace {

constexpr u32 mpLineIntersection = 0x8004E97C, mpLineIntersectionH = 0x8004EBF8, mpLineIntersectionV = 0x80050068;
constexpr u32 kOutX = 0x80680000, kOutY = 0x80680004;
constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();
constexpr f32 kInf = std::numeric_limits<f32>::infinity();
// Read as an f32 this is about 3.4e38, far from the tables' finite coordinates, so a stray write
// on a miss shows up.
constexpr u32 kUntouched = 0x7F7F7F7Fu;

// Returns a new bench each time, so marked outputs and constants never carry over from an earlier
// row.
std::unique_ptr<sub12::Bench> make_bench() {
  auto b =
      std::make_unique<sub12::Bench>(guest_code_sub19_intersection(), std::vector<std::string_view>{"vantor/mp/mplib"});
  // K0 .. K6 of the read-only small data.
  b->wd(0x804D8028, 0.0);
  // Slack for the path's end in the flat and vertical routines: a path stopping 0.0005 short of
  // the line still hits, one stopping 0.01 short of a flat line does not.
  b->wd(0x804D8030, 0.001);
  b->wd(0x804D8038, 1.0);
  // Slack below the line's lower end. It differs in size from the upper slack on the next line, so
  // a port that swaps the two fails: a crossing 0.5 before the low end hits, one 0.5 past the high
  // end misses.
  b->wd(0x804D8040, -0.5);
  b->wd(0x804D8048, 0.25);
  b->wd(0x804D8058, 1.0e-6);
  // Slack for the start in the flat routine: a start 0.1 below the line is accepted, 0.2 below is
  // not.
  b->wd(0x804D8060, -0.125);
  b->w32(kOutX, kUntouched);
  b->w32(kOutY, kUntouched);
  return b;
}

struct Case {
  std::string name;
  std::vector<f32> args;  // f1 ..
  // Checked in addition to the lockstep comparison, so guest code and port agreeing on an
  // unexpected result still fails.
  u32 hit;                // what the steps give
};

void run(u32 addr, const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Takes the factory rather than a finished bench, so runs need not share memory.
    sub12::check_both_modes(
        make_bench, addr,
        [&](sub12::Bench& b) {
          for (u32 i = 0; i < c.args.size(); ++i) b.f(1 + i, c.args[i]);
          b.cpu().regs.gpr[3] = kOutX;
          b.cpu().regs.gpr[4] = kOutY;
        },
        [&](sub12::Bench& b) {
          // r3 held the x output address on entry and holds the result on return, which is why the
          // checks below use the constant addresses.
          EXPECT_EQ(b.cpu().regs.gpr[3], c.hit);
          // Only a miss has its outputs checked here; this lambda does not assert the point
          // written on a hit.
          if (c.hit == 0) {
            EXPECT_EQ(b.r32(kOutX), kUntouched);
            EXPECT_EQ(b.r32(kOutY), kUntouched);
          }
        });
  }
}

// A hit needs the path to pass from the left of L0 to L1 to its right: downwards over a line drawn
// left to right, upwards over a reversed one, rightwards over one drawn upwards. The start has
// some slack. On the line from (0, 0) to (10, 1) the height at x 3 is 0.3, so a start at 0.27 hits
// and one at 0.24 misses. On a flat line the box test comes into play as well: its box has no
// height, so a start at -0.04 is refused.
TEST(SegmentIntersectionLockstep, AnyDirectionLine) {
  // L0, L1, P0, P1
  run(mpLineIntersection,
      {
          {"a floor crossed downwards", {0, 0, 10, 0, 3, 2, 4, -2}, 1},
          {"crossed upwards: the wrong direction", {0, 0, 10, 0, 3, -2, 4, 2}, 0},
          {"the path left of the box", {0, 0, 10, 0, -2, 1, -1, -1}, 0},
          {"the path right of the box", {0, 0, 10, 0, 11, 1, 12, -1}, 0},
          {"the path above the box", {0, 0, 10, 0, 3, 2, 4, 1}, 0},
          {"the path lying on the line", {0, 0, 10, 0, 1, 0, 5, 0}, 0},
          {"a path of zero length above", {0, 0, 10, 0, 3, 0.01f, 3, 0.01f}, 0},
          {"a path of zero length on the line", {0, 0, 10, 0, 3, 0, 3, 0}, 0},
          {"a start on the line", {0, 0, 10, 0, 3, 0, 4, -2}, 1},
          {"a flat line's box refuses a start below it", {0, 0, 10, 0, 3, -0.04f, 4, -2}, 0},
          {"a start within the start tolerance", {0, 0, 10, 1, 3, 0.27f, 4, -2}, 1},
          {"a start past the start tolerance", {0, 0, 10, 1, 3, 0.24f, 4, -2}, 0},
          {"an end within the end tolerance", {0, 0, 10, 1, 3, 2, 4, 0.42f}, 0},
          {"an end past the end tolerance", {0, 0, 10, 1, 3, 2, 4, 0.5f}, 0},
          {"parallel, just below within the start tolerance", {0, 0, 10, 1, 3, 0.27f, 5, 0.47f}, 0},
          {"crossing at L0", {0, 0, 10, 0, 0, 1, 0, -1}, 1},
          {"crossing at L1", {0, 0, 10, 0, 10, 1, 10, -1}, 1},
          {"crossing beyond L1", {0, 0, 10, 0, 9.5f, 1, 11.5f, -3}, 1},
          {"crossing before L0", {0, 0, 10, 0, 0.5f, 1, -1.5f, -3}, 1},
          {"a slanted line and path", {1.1f, 2.3f, 7.7f, 5.9f, 3.3f, 6.1f, 4.9f, 1.7f}, 1},
          {"a slanted line, small fractions", {-3.7f, 0.013f, 5.21f, -1.9f, 0.77f, 0.4f, 0.31f, -3.3f}, 1},
          {"a vertical line crossed leftwards", {5, 0, 5, 10, 7, 5, 3, 5}, 0},
          {"a vertical line crossed rightwards", {5, 0, 5, 10, 3, 5, 7, 5}, 1},
          {"a reversed floor crossed upwards", {10, 0, 0, 0, 3, -2, 4, 2}, 1},
          {"a reversed floor crossed downwards", {10, 0, 0, 0, 3, 2, 4, -2}, 0},
          {"a NaN start x", {0, 0, 10, 0, kNaN, 2, 4, -2}, 0},
          {"a NaN line end", {0, 0, kNaN, 0, 3, 2, 4, -2}, 0},
          {"an infinite fall: a NaN parameter gives L0", {0, 0, 10, 0, 3, 2, 4, -kInf}, 1},
          {"an infinite start: a NaN parameter gives L0", {0, 0, 10, 0, 3, kInf, 4, -2}, 1},
      });
}

// The crossing may lie slightly outside the line. From (0.5, 1) to (-1.5, -1) the path meets y 0
// halfway, at x -0.5, just within K3; ending at -2.5 moves that to -1 and misses. On the right,
// 9.5 to 11 crosses at 10.25, just within K4. The nearly flat path drops only 0.0006 and is
// refused although it crosses. NaN rows hit here: ordered comparisons with NaN are false, so
// rewriting a rejecting test as its opposite can change the result.
TEST(SegmentIntersectionLockstep, FlatLine) {
  // lx0, ly, lx1, P0, P1
  run(mpLineIntersectionH, {
                               {"crossed downwards", {0, 0, 10, 3, 2, 4, -2}, 1},
                               {"crossed upwards", {0, 0, 10, 3, -2, 4, 2}, 0},
                               {"left of the line", {0, 0, 10, -2, 1, -1, -1}, 0},
                               {"right of the line", {0, 0, 10, 11, 1, 12, -1}, 0},
                               {"a start just below, inside its tolerance", {0, 0, 10, 3, -0.1f, 4, -2}, 1},
                               {"a start below its tolerance", {0, 0, 10, 3, -0.2f, 4, -2}, 0},
                               {"an end just above, inside its tolerance", {0, 0, 10, 3, 2, 4, 0.0005f}, 1},
                               {"an end above its tolerance", {0, 0, 10, 3, 2, 4, 0.01f}, 0},
                               {"a nearly flat path", {0, 0, 10, 3, 0.0005f, 5, -0.0001f}, 0},
                               {"a crossing left of lo, within K3", {0, 0, 10, 0.5f, 1, -1.5f, -1}, 1},
                               {"a crossing left of lo, past K3", {0, 0, 10, 0.5f, 1, -2.5f, -1}, 0},
                               {"a crossing right of hi, within K4", {0, 0, 10, 9.5f, 1, 11, -1}, 1},
                               {"a crossing right of hi, past K4", {0, 0, 10, 9.5f, 1, 11.5f, -1}, 0},
                               {"a reversed line crossed upwards", {10, 0, 0, 3, -2, 4, 2}, 1},
                               {"a reversed line crossed downwards", {10, 0, 0, 3, 2, 4, -2}, 0},
                               {"equal ends take the reversed branch", {5, 0, 5, 5, -1, 5, 1}, 1},
                               {"fractions", {-2.3f, 1.3f, 6.1f, 2.7f, 4.1f, 3.9f, -0.7f}, 1},
                               {"a NaN ly", {0, kNaN, 10, 3, 2, 4, -2}, 1},
                               {"a NaN path x", {0, 0, 10, kNaN, 2, 4, -2}, 1},
                               {"an infinite fall", {0, 0, 10, 3, 2, 4, -kInf}, 1},
                           });
}

// Same scheme with the axes exchanged: a line drawn upwards is hit going right, a reversed one
// going left. The path from (3, 0.5) to (7, -1) meets x 5 halfway at y -0.25, within K3; ending at
// y -2 gives -0.75 and misses. Unlike the flat case, a start 0.1 past the line is a miss. Equal
// ends are hit by a leftward path, as a reversed line would be.
TEST(SegmentIntersectionLockstep, VerticalLine) {
  // lx, ly0, ly1, P0, P1
  run(mpLineIntersectionV, {
                               {"crossed rightwards from the normal side", {5, 0, 10, 3, 5, 7, 6}, 1},
                               {"crossed leftwards", {5, 0, 10, 7, 5, 3, 6}, 0},
                               {"below the line", {5, 0, 10, 3, -2, 7, -1}, 0},
                               {"above the line", {5, 0, 10, 3, 11, 7, 12}, 0},
                               {"a start just right, inside its tolerance", {5, 0, 10, 5.1f, 5, 7, 6}, 0},
                               {"an end just short, inside its tolerance", {5, 0, 10, 3, 5, 4.9995f, 6}, 1},
                               {"an end short past its tolerance", {5, 0, 10, 3, 5, 4.8f, 6}, 0},
                               {"a nearly vertical path", {5, 0, 10, 4.9995f, 2, 5.0001f, 6}, 0},
                               {"a crossing below lo, within K3", {5, 0, 10, 3, 0.5f, 7, -1}, 1},
                               {"a crossing below lo, past K3", {5, 0, 10, 3, 0.5f, 7, -2}, 0},
                               {"a crossing above hi, within K4", {5, 0, 10, 3, 9.5f, 7, 11}, 1},
                               {"a crossing above hi, past K4", {5, 0, 10, 3, 9.5f, 7, 11.5f}, 0},
                               {"a reversed line crossed rightwards", {5, 10, 0, 3, 5, 7, 6}, 0},
                               {"a reversed line crossed leftwards", {5, 10, 0, 7, 5, 3, 6}, 1},
                               {"equal ends", {5, 4, 4, 7, 4, 3, 4}, 1},
                               {"fractions", {1.7f, -0.9f, 3.3f, 0.2f, 0.1f, 2.9f, 1.4f}, 1},
                               {"a NaN lx", {kNaN, 0, 10, 3, 5, 7, 6}, 1},
                               {"an infinite path end", {5, 0, 10, 3, 5, kInf, 6}, 1},
                           });
}

}  // namespace
}  // namespace korv::game::sub19_tests
