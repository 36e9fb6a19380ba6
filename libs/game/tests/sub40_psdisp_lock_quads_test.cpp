// The particle drawing in lockstep with guest code written from its steps:
// whole calls through the frame, the render state of unlit particles and the
// view-space and world-space quad paths (plain quad, shape, trail quad and
// trail shape, each angle source, both projections, tornado last positions,
// the skips at depth Z), in both floating-point modes.
#include "sub40_psdisp_lock_bench.h"

namespace korv::game::sub40_tests {
namespace {

// Adds nothing to the bench; the separate type gives these tests a suite name of their own to
// instantiate.
class Sub40PsdispLockQuads : public Sub40PsdispLockBench {};

TEST_P(Sub40PsdispLockQuads, WorldSpaceQuadPathsMatchTheGuestCode) {
  constexpr u32 kTrail = 0x00100000, kAligned = 0x00200000, kTextured = 0x400, kWhite = 0x80;
  constexpr u32 kMirror = 0x00040000 | 0x00080000 | 0x60, kFog = 0x01000000;
  // The fields are positional: projection, shape, pass, ey, move_scale, depth. A projection of 3.0
  // equals Z and selects perspective. The angle 1e-4f widens to slightly less than the f64 1e-4
  // the scene stores, so it falls just under the threshold. A move_scale of 40 turns the default
  // displacement into 5, -20, 12, and ey is raised to 1e6 to stay above the resulting screen
  // motion.
  const Case cases[] = {
      {"quad turned by its own angle", {{0}}},
      {"quad without a turn, textured", {{kTextured | 0x00040000, 1.75f, 0.0f}}},
      {"quad, angle at the threshold", {{0, 1.75f, 1e-4f}}},
      {"shape turned by its own angle, mirrored", {{kTextured | kMirror, 1.25f, 0.3f}}, 1.0f, true},
      {"shape without texture", {{0, 1.25f, -0.7f}}, 1.0f, true},
      {"trail quad, orthographic", {{kTrail}}},
      {"trail quad, white, textured", {{kTrail | kWhite | kTextured | 0x00080000}}},
      {"trail quad, perspective, aligned", {{kTrail | kAligned | kTextured}}, 3.0f},
      {"aligned quad, perspective", {{kAligned, 1.75f, 0.2f}}, 3.0f},
      {"tornado trail, orthographic", {{kTrail | 4}}},
      {"tornado trail, perspective", {{kTrail | 4 | kTextured}}, 3.0f},
      {"trail shape, textured", {{kTrail | kTextured | 0x00040000, 1.5f, 0.5f, {0.125f, -0.5f, 0.3f}, 0.25f}},
       1.0f, true},
      {"trail shape at its position", {{kTrail, 1.5f, 0.5f, {0.0f, 0.0f, 0.0f}, 0.75f}}, 1.0f, true},
      {"no screen motion: the angle Ab", {{kAligned, 1.75f, 0.0f, {0.0f, 0.0f, 0.0f}}}},
      {"screen motion below Ey with dx at least Z: Aa", {{kAligned | kTrail}}, 1.0f, false, 2, 1e6f, 40.0f},
      {"perspective, position at the depth Z", {{kTrail, 1.75f, 0.5f, {0.0f, 0.0f, 0.0f}}}, 3.0f, false, 2, 1e-6f,
       1.0f, Case::position_at_z},
      {"perspective, last position at the depth Z", {{kTrail, 1.75f, 0.5f, {0.0f, 0.0f, 0.5f}}}, 3.0f, false, 2,
       1e-6f, 1.0f, Case::last_at_z},
      {"three particles: skipped one, fog on", {{0}, {kFog, 0.25f}, {kFog | kTrail}}},
      {"pass 1: depth-writing particles", {{8}, {8 | kTrail}, {0}}, 1.0f, false, 1},
      {"pass 0: the frame number only", {{0}}, 1.0f, false, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    scene(k);
    if (k.depth != Case::anywhere) {
      // The position, or the last position half a unit below it, at the view
      // depth Z: the z for which the view matrix's row 2 gives exactly 3.
      auto depth = [](f32 z) {
        // Every step rounds to single, so the order of the terms is part of the result; another
        // order could give a different z.
        return ppc::fadds(kView[11], ppc::fmadds(kView[10], z, ppc::fmadds(kView[8], 1.5f, ppc::fmuls(kView[9], -2.25f))));
      };
      // At z = 3 the depth is about 7.075 - 3.75 = 3.325, and it falls as z grows, reaching 3 near
      // z = 3.26 after roughly a million single steps.
      f32 z = 3.0f;
      while (depth(z) > 3.0) z = std::nextafter(z, 10.0f);
      // The loop stops at the first depth not above 3.0. One step of z changes the product by 1.25
      // steps, so the exact value could be jumped over; the skip needs equality.
      ASSERT_EQ(depth(z), 3.0);
      // The last position is the position minus a displacement of 0.5 in z, so z + 0.5 brings it
      // back to z exactly, both values lying between 2 and 4. The position itself is then at depth
      // 2.375 and only the last position meets Z.
      f32_at(P + 72, k.depth == Case::last_at_z ? z + 0.5f : z);
    }
    hardware.log.clear();
    sub6_tests::expect_clean_check(*bench, psDispParticles);
    // Vertices must be missing exactly where a depth lies at Z or the pass is 0; elsewhere an
    // empty log would mean that the two sides agreed on drawing nothing.
    EXPECT_EQ(hardware.log.empty(), k.depth != Case::anywhere || k.pass == 0) << "vertices sent";
    if (k.pass == 0) EXPECT_EQ(rt::read32(c(), kLog), 0u);
    else EXPECT_GT(rt::read32(c(), kLog), 20u) << "calls made";
  }
}

TEST_P(Sub40PsdispLockQuads, ViewSpaceQuadPathsMatchTheGuestCode) {
  constexpr u32 kTrail = 0x00100000, kAligned = 0x00200000, kTextured = 0x400, kWhite = 0x80;
  constexpr u32 kMirror = 0x00040000 | 0x00080000 | 0x60;
  // The inner braces are the Case; after it come record, row2, last_in_world_space and skipped.
  // The depth cases use a stamped record, so that row2 is taken as given: y -2.25 + 5.25 = 3.0 for
  // the position, and y -1.75 + 4.75 = 3.0 for the last position. The final case repeats the
  // default row2 only to reach the flag behind it.
  const ViewCase cases[] = {
      {{"quad, record brought up to date", {{0}}}, Record::stale},
      {{"quad, record facing the camera, textured", {{kTextured | 0x00080000}}}, Record::facing},
      {{"quad without a turn, record of this frame", {{0, 1.75f, 0.0f}}}, Record::stamped},
      {{"shape, mirrored", {{kTextured | kMirror, 1.25f, 0.3f}}, 1.0f, true}, Record::stale},
      {{"shape without texture", {{0, 1.25f, -0.7f}}, 1.0f, true}, Record::stamped},
      {{"trail quad, orthographic", {{kTrail}}}, Record::stale},
      {{"trail quad, white, textured", {{kTrail | kWhite | kTextured | 0x00040000}}}, Record::stamped},
      {{"trail quad, perspective, aligned", {{kTrail | kAligned | kTextured}}, 3.0f}, Record::stale},
      {{"aligned quad, perspective", {{kAligned, 1.75f, 0.2f}}, 3.0f}, Record::stamped},
      {{"tornado trail, orthographic", {{kTrail | 4}}}, Record::stale},
      {{"tornado trail, perspective", {{kTrail | 4 | kTextured}}, 3.0f}, Record::stale},
      {{"trail shape, textured", {{kTrail | kTextured | 0x00040000, 1.5f, 0.5f, {0.125f, -0.5f, 0.3f}, 0.25f}}, 1.0f,
        true},
       Record::stale},
      {{"trail shape at its position", {{kTrail, 1.5f, 0.5f, {0.0f, 0.0f, 0.0f}, 0.75f}}, 1.0f, true}, Record::stamped},
      {{"no screen motion: the angle Ab", {{kAligned, 1.75f, 0.0f, {0.0f, 0.0f, 0.0f}}}}, Record::stamped},
      {{"screen motion below Ey: Aa or Ab", {{kAligned | kTrail}}, 1.0f, false, 2, 1e6f, 40.0f}, Record::stamped},
      {{"perspective, position at the depth Z", {{kTrail}}, 3.0f}, Record::stamped, {0.0f, 1.0f, 0.0f, 5.25f},
       false, true},
      {{"perspective, last position at the depth Z", {{kTrail}}, 3.0f}, Record::stamped, {0.0f, 1.0f, 0.0f, 4.75f},
       false, true},
      {{"two particles sharing the record", {{0}, {kTrail | kTextured}}}, Record::stale},
      {{"record in state 2, short columns", {{kTrail}}}, Record::small},
      {{"NaN angle", {{0, 1.75f, std::numeric_limits<f32>::quiet_NaN()}}}, Record::stamped},
      {{"view-space then world-space particle", {{kTrail}, {0}}}, Record::stale, {0.5f, 0.3f, -1.25f, 7.0f}, true},
  };
  for (const ViewCase& v : cases) {
    SCOPED_TRACE(v.drawing.name);
    scene(v.drawing);
    // Follows scene(), which clears the record words. It links only P, Q and R, so a view-space
    // case can have at most three particles.
    record(v);
    hardware.log.clear();
    sub6_tests::expect_clean_check(*bench, psDispParticles);
    EXPECT_EQ(hardware.log.empty(), v.skipped) << "vertices sent";
    // Holds for the skipped cases too, and needs no exception for pass 0 because every case here
    // draws in pass 2.
    EXPECT_GT(rt::read32(c(), kLog), 20u) << "calls made";
  }
}

// Each test body runs once per floating-point mode on a new fixture; the mode reaches the bench
// through GetParam() in its constructor.
INSTANTIATE_TEST_SUITE_P(BothModes, Sub40PsdispLockQuads, ::testing::ValuesIn(sub6_tests::kBothModes));

}  // namespace
}  // namespace korv::game::sub40_tests
