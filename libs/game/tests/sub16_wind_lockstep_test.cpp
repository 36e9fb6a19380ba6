// The summed wind at a point in lockstep with its guest code, in both
// floating-point modes: box regions inside and on their edges, point sources
// near and far, pulses by age, and no wind at all.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "rt/access.h"
#include "sub12_bench.h"
#include "sub16_fixture.h"
#include "sub16_joint_stand_ins.h"

// Sums the wind at one point over a linked list of wind records and compares port and guest code.
// Each case describes its winds as host structs; the set-up step writes them as 56-byte guest
// records, chains them, stores the list head at 0x804D63B0 and passes the point and the output
// address in r3 and r4. The cosine and normalising callees are replaced on every bench that
// make_bench builds.
const korv::testing::GuestCode& guest_code_sub16_wind();

namespace korv::game::sub16_tests {
namespace {

constexpr u32 lb_800101C8 = 0x800101C8, kWinds = 0x80630000, kPoint = 0x80670000, kOut = 0x80670010;
constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

struct Wind {
  u8 kind;
  // For kind 2 this is the position of the source: the last case puts the point exactly on it.
  f32 vec[3];
  f32 bounds[4];  // x_min, y_max, x_max, y_min
  f32 strength, frequency;
  i32 age;
};

std::unique_ptr<sub12::Bench> make_bench() {
  auto b = std::make_unique<sub12::Bench>(guest_code_sub16_wind(), std::vector<std::string_view>{"vantor/lb/lb_00F9"});
  // The cosine is rounded to single precision and placed in both halves of f1.
  b->callee(0x80326240, 0, 1, [](rt::Cpu& c) {
    const f64 v = f32(std::cos(c.regs.fpr[1].ps0));
    c.regs.fpr[1] = {v, v};
  });
  b->callee(0x8000D2EC, 1, 0, normalize_in_place);
  return b;
}

TEST(WindSumLockstep, EveryKindOfWindMatchesItsGuestCode) {
  const Wind box{1, {0.5f, 2.0f, -0.25f}, {-2.0f, 3.0f, 4.0f, -1.0f}, 0.75f, 0.3f, 7};
  const Wind near{2, {-3.0f, 1.0f, 0.5f}, {0, 0, 0, 0}, 2.0f, 0.1f, 0};
  const Wind far{2, {40.0f, -25.0f, 3.0f}, {0, 0, 0, 0}, 5.0f, 1.7f, 123};
  // Only x_min changes, so the point at x 1 sits on the edge while its y of 1 stays well inside -1
  // to 3.
  Wind edge = box;
  edge.bounds[0] = 1.0f;  // the point's x on the minimum
  Wind nan_wind = near;
  nan_wind.strength = kNaN;
  struct Case {
    const char* name;
    std::vector<Wind> winds;
    f32 point[3];
  };
  const Case cases[] = {{"no wind", {}, {1, 1, 0}},
                        {"a box around the point", {box}, {1, 1, 0}},
                        {"a box edge", {edge}, {1, 1, 0}},
                        {"a near point source", {near}, {1, 1, 0}},
                        {"a far point source", {far}, {1, 1, 0}},
                        {"all three", {far, box, near}, {1, 1, 0}},
                        {"a NaN strength", {nan_wind, box}, {1, 1, 0}},
                        {"a point on the source", {near}, {-3.0f, 1.0f, 0.5f}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    sub12::check_both_modes(make_bench, lb_800101C8, [&](sub12::Bench& b) {
      for (u32 i = 0; i < c.winds.size(); ++i) {
        const Wind& w = c.winds[i];
        const u32 at = kWinds + 56 * i;
        b.w8(at, w.kind);
        b.vec(at + 4, w.vec[0], w.vec[1], w.vec[2]);
        for (u32 k = 0; k < 4; ++k) b.wf(at + 16 + 4 * k, w.bounds[k]);
        b.wf(at + 32, w.strength);
        b.wf(at + 44, w.frequency);
        b.w32(at + 48, u32(w.age));
        // Each record links to the one after it and the last holds 0. Three winds run 0x80630000,
        // 0x80630038, 0x80630070, then end.
        b.w32(at + 52, i + 1 < c.winds.size() ? at + 56 : 0);
      }
      // An empty case needs a zero head, since no record is written at kWinds for it.
      b.w32(0x804D63B0, c.winds.empty() ? 0 : kWinds);
      b.vec(kPoint, c.point[0], c.point[1], c.point[2]);
      b.cpu().regs.gpr[3] = kPoint;
      b.cpu().regs.gpr[4] = kOut;
    });
  }
}

}  // namespace
}  // namespace korv::game::sub16_tests
