// The bounding checks in lockstep with their guest code, in both
// floating-point modes: joints in, out, touching, flagged and with NaN boxes,
// corners in either order, and clearing the marks.
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "sub12_bench.h"

const korv::testing::GuestCode& guest_code_sub20_bounding();

namespace korv::game::sub19_tests {
namespace {

constexpr u32 mpBoundingCheck = 0x800588D0, mpBoundingCheck2 = 0x80058970, mpUncheckBounding = 0x80058AA0;
constexpr u32 kJoints = 0x80630000;
constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

struct Joint {
  u32 flags;
  f32 box[4];  // min x, min y, max x, max y
};
// Against the box (-5, 3) to (0, 20), joint 0 touches at x 0 and joint 1 at y 3. Joint 3 enters
// with the mark 0x1000 already set, joint 4 has 0x40000, and joint 6 has 0x400 without 0x10000.
const std::vector<Joint> kJointSet{
    {0x10000, {0, 0, 10, 10}}, {0x10000, {-5, 2, 0, 3}},      {0x10000, {20, 20, 30, 30}},
    {0x11000, {2, 2, 3, 3}},   {0x50000, {2, 2, 3, 3}},       {0x10400, {90, 90, 99, 99}},
    {0x00400, {2, 2, 3, 3}},   {0x10321, {kNaN, 2, kNaN, 3}}, {0x10000, {-5, -9, 11, -0.5f}}};

void setup_joints(sub12::Bench& b) {
  for (u32 j = 0; j < kJointSet.size(); ++j) {
    const u32 at = kJoints + 52 * j;
    // Each joint links to the next one 52 bytes on, and the last link is 0 to end the walk.
    b.w32(at, j + 1 < kJointSet.size() ? at + 52 : 0);
    b.w32(at + 8, kJointSet[j].flags);
    for (u32 k = 0; k < 4; ++k) b.wf(at + 16 + 4 * k, kJointSet[j].box[k]);
  }
  b.w32(0x804D64C4, kJoints);
}

std::unique_ptr<sub12::Bench> make_bench() {
  return std::make_unique<sub12::Bench>(guest_code_sub20_bounding(), std::vector<std::string_view>{"vantor/mp/mplib"});
}

TEST(BoundingCheckLockstep, BoxesAndCorners) {
  struct Case {
    const char* name;
    u32 fn;
    f64 f[4];
  };
  // mpBoundingCheck takes a box whose minimum comes first, while mpBoundingCheck2 takes two
  // corners in any order. The corners are kept as doubles so that 0.1 and 19.99999999 are not
  // rounded to single in this table.
  const Case cases[] = {
      {"a box", mpBoundingCheck, {0, 0, 1, 1}},
      {"a box touching edges", mpBoundingCheck, {-5, 3, 0, 20}},
      {"a NaN box", mpBoundingCheck, {f64(kNaN), 0, 1, f64(kNaN)}},
      {"corners in order", mpBoundingCheck2, {1, 2, 25, 25}},
      {"corners reversed", mpBoundingCheck2, {25, 25, 1, 2}},
      {"a zero-width column", mpBoundingCheck2, {2.5, 5, 2.5, -1}},
      {"unrounded corners", mpBoundingCheck2, {0.1, 0.2, 19.99999999, 30.00000001}},
      {"a NaN corner", mpBoundingCheck2, {f64(kNaN), 1, 3, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    sub12::check_both_modes(make_bench, c.fn, [&](sub12::Bench& b) {
      setup_joints(b);
      for (u32 k = 0; k < 4; ++k) b.f(1 + k, c.f[k]);
    });
  }
}

TEST(BoundingCheckLockstep, UncheckClearsEveryListedJoint) {
  sub12::check_both_modes(make_bench, mpUncheckBounding, [](sub12::Bench& b) {
    // Joint 3 is the only one that starts out marked; the others show that clearing leaves their
    // remaining flags alone.
    setup_joints(b);
    b.w32(0x804D64B0, 1);
  });
  // An empty list: only the head is written, since no joint should be visited.
  sub12::check_both_modes(make_bench, mpUncheckBounding, [](sub12::Bench& b) { b.w32(0x804D64C4, 0); });
}

}  // namespace
}  // namespace korv::game::sub19_tests
