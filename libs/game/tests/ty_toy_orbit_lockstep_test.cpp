// The camera pan and light orbit in lockstep against guest code written
// from its steps, in both floating-point modes: pans inside the box, on its
// bounds and with NaN and denormal values, the orbit of the eye, and light
// chains whose lights follow their animation or not, with and without an
// interest point.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "game/testing/lockstep_bench.h"
#include "lockstep_expect.h"
#include "ppc/fp.h"
#include "rt/access.h"
#include "testing/guest_code.h"

// Checks the routine at kOrbit on a LockstepBench, with the vector, camera and light callees
// replaced by simple arithmetic on guest memory. For each case set_world rebuilds the viewer, the
// camera and a linked chain of lights, loads the pan into f1 and f2, and expect_clean_check makes
// the run. The callees keep no state of their own: what one writes to the camera, a light or a
// caller's buffer is what the next one reads, so a wrong value or order carries through to the
// final memory.
const korv::testing::GuestCode& guest_code_ty_toy_orbit_lockstep();

namespace korv::game::ty_toy_orbit_lockstep_test {
namespace {

namespace rk = rt::return_kind;

constexpr u32 kOrbit = 0x8030715C;
// The camera: interest +0, up +12, left +24, eye +36.
constexpr u32 kCamera = 0x80A10000, kCameraGObj = 0x80A11000;
// Viewer: camera object +8, pitch +24, yaw +28, distance +32. Lights: light object +4, two angles
// +20 and +24, position table +28, interest table +124, follow bytes +220.
constexpr u32 kViewer = 0x80A20000, kLights = 0x80A30000, kLightGObj = 0x80A31000;
// Light i: next +12, position +16, interest +28, has-interest word +40.
constexpr u32 kLight = 0x80A50000;

f64 single_at(rt::Cpu& c, u32 a) { return ppc::single_to_double(rt::read32(c, a)); }
// Takes a double and stores it in the form stfs would; put instead writes a single's bits
// untouched, which keeps NaN and denormal inputs exact.
void put_single(rt::Cpu& c, u32 a, f64 v) { rt::write32(c, a, ppc::stfs_bits(v)); }
void put(rt::Cpu& c, u32 a, f32 v) { rt::write32(c, a, std::bit_cast<u32>(v)); }
// Moves whole words without any floating-point step, so NaN and denormal components arrive bit for
// bit.
void copy3(rt::Cpu& c, u32 to, u32 from) {
  for (u32 i = 0; i < 12; i += 4) rt::write32(c, to + i, rt::read32(c, from + i));
}

void get_interest(rt::Cpu& c) { copy3(c, c.regs.gpr[4], c.regs.gpr[3]); }
void get_up(rt::Cpu& c) { copy3(c, c.regs.gpr[4], c.regs.gpr[3] + 12); }
void get_left(rt::Cpu& c) { copy3(c, c.regs.gpr[4], c.regs.gpr[3] + 24); }
void set_interest(rt::Cpu& c) { copy3(c, c.regs.gpr[3], c.regs.gpr[4]); }
void set_eye(rt::Cpu& c) { copy3(c, c.regs.gpr[3] + 36, c.regs.gpr[4]); }
// Source in r3, destination in r4, factor in f1. Each component is read before it is written, so
// scaling in place works.
void scale(rt::Cpu& c) {
  for (u32 i = 0; i < 12; i += 4)
    put_single(c, c.regs.gpr[4] + i, ppc::fmuls(single_at(c, c.regs.gpr[3] + i), c.regs.fpr[1].ps0));
}
void add(rt::Cpu& c) {
  for (u32 i = 0; i < 12; i += 4)
    put_single(c, c.regs.gpr[5] + i, ppc::fadds(single_at(c, c.regs.gpr[3] + i), single_at(c, c.regs.gpr[4] + i)));
}
// A stand-in turn: the angle and the axis letter in the matrix, which the
// vector product then mixes in.
void rot_rad(rt::Cpu& c) {
  put_single(c, c.regs.gpr[3], c.regs.fpr[1].ps0);
  rt::write32(c, c.regs.gpr[3] + 4, c.regs.gpr[4]);
}
void mult_vec(rt::Cpu& c) {
  // Only the angle at +0 enters the product; the axis letter is visible just in the matrix memory.
  // Angle 0.5 turns a component of 2 into 1.5, and a zero component becomes 0.5, so a turn shows
  // even on a zero vector. Adding the angle also makes the order of two different turns matter.
  const f64 angle = single_at(c, c.regs.gpr[3]);
  for (u32 i = 0; i < 12; i += 4)
    put_single(c, c.regs.gpr[5] + i, ppc::fmadds(single_at(c, c.regs.gpr[4] + i), angle, angle));
}
// Subtracts the vector at r4 from the one at r3 in place, enough to make both operands count.
void euler(rt::Cpu& c) {
  for (u32 i = 0; i < 12; i += 4)
    put_single(c, c.regs.gpr[3] + i, ppc::fsubs(single_at(c, c.regs.gpr[3] + i), single_at(c, c.regs.gpr[4] + i)));
}
void light_get_position(rt::Cpu& c) { copy3(c, c.regs.gpr[4], c.regs.gpr[3] + 16); }
void light_set_position(rt::Cpu& c) { copy3(c, c.regs.gpr[3] + 16, c.regs.gpr[4]); }
void light_get_interest(rt::Cpu& c) {
  // The copy has to come first: r3 is still the light here, and the next line replaces it with the
  // has-interest word.
  copy3(c, c.regs.gpr[4], c.regs.gpr[3] + 28);
  c.regs.gpr[3] = rt::read32(c, c.regs.gpr[3] + 40);
}
void light_set_interest(rt::Cpu& c) { copy3(c, c.regs.gpr[3] + 28, c.regs.gpr[4]); }

struct Case {
  std::string name;
  f32 pan_left, pan_up;
  f32 interest[3];
  f32 pitch, yaw, distance;
  // set_world walks this list and indexes has_interest with the same position, so the two need
  // equal lengths.
  std::vector<u8> follows;          // one per light of the chain
  std::vector<u32> has_interest;    // likewise
};

const f32 kNan = std::numeric_limits<f32>::quiet_NaN();
// Below the smallest normal single, about 1.18e-38.
const f32 kDenormal = 1.0e-39f;

std::vector<Case> cases() {
  return {
      {"resting", 0.0f, 0.0f, {1.0f, 2.0f, 3.0f}, 12.5f, -33.0f, 38.0f, {1, 0, 1}, {1, 1, 0}},
      {"pan inside", 0.37f, -1.25f, {-4.0f, 0.5f, 7.75f}, -3.0f, 181.0f, 21.0f, {0, 1}, {1, 1}},
      {"low x bound", 0.0f, 0.0f, {-10.0f, 0.0f, 0.0f}, 1.0f, 1.0f, 30.0f, {1}, {1}},
      {"high z bound", 0.0f, 0.0f, {0.0f, 0.0f, 10.0f}, 1.0f, 1.0f, 30.0f, {1}, {1}},
      {"pan onto the bound", 1.0f, 0.0f, {9.0f, 0.0f, 0.0f}, 1.0f, 1.0f, 30.0f, {1}, {1}},
      {"NaN interest passes", 0.0f, 0.0f, {kNan, 0.0f, 0.0f}, 45.0f, 90.0f, 30.0f, {1, 1}, {0, 1}},
      {"denormal pan", kDenormal, -kDenormal, {0.25f, -0.25f, 0.125f}, kDenormal, -kDenormal, 38.0f, {0, 0, 0},
       {1, 0, 1}},
      {"no lights", 0.5f, 0.5f, {0.0f, 1.0f, 0.0f}, 60.0f, 0.0f, 5.0f, {}, {}},
      {"eight lights", -0.5f, 0.75f, {3.0f, -3.0f, 3.0f}, -12.0f, 270.0f, 44.0f, {1, 0, 0, 1, 1, 0, 1, 0},
       {1, 0, 1, 1, 0, 1, 1, 1}},
  };
}

void set_world(rt::Cpu& c, const Case& k) {
  rt::write32(c, 0x804D6E68, kViewer);
  rt::write32(c, 0x804D6ED4, kLights);
  put(c, 0x804DDCE4, -10.0f);
  put(c, 0x804DDCE8, 10.0f);
  put(c, 0x804DDCEC, 0.017453292f);
  put(c, 0x804DDCD8, 0.0f);
  rt::write32(c, kViewer + 8, kCameraGObj);
  rt::write32(c, kCameraGObj + 40, kCamera);
  for (u32 i = 0; i < 3; ++i) {
    put(c, kCamera + 4 * i, k.interest[i]);
    put(c, kCamera + 12 + 4 * i, i == 1 ? 1.0f : 0.0f);
    // The left vector has unequal x and z parts, so mixing them up shows: scaled by 0.37 it gives
    // -0.2775 and 0.185.
    put(c, kCamera + 24 + 4 * i, i == 0 ? -0.75f : (i == 2 ? 0.5f : 0.0f));
    put(c, kCamera + 36 + 4 * i, 100.0f);
  }
  put(c, kViewer + 24, k.pitch);
  put(c, kViewer + 28, k.yaw);
  put(c, kViewer + 32, k.distance);
  // The light angles are derived from the camera's but differ from them: 12.5 and -33 become 6.25
  // and -32, so using the wrong pair shows.
  put(c, kLights + 20, k.pitch * 0.5f);
  put(c, kLights + 24, k.yaw + 1.0f);
  // An empty list gives a null chain head.
  rt::write32(c, kLightGObj + 40, k.follows.empty() ? 0 : kLight);
  rt::write32(c, kLights + 4, kLightGObj);
  for (u32 i = 0; i < k.follows.size(); ++i) {
    const u32 l = kLight + 0x100 * i;
    // Lights lie 0x100 apart and the last link is 0, which ends the chain.
    rt::write32(c, l + 12, i + 1 < k.follows.size() ? l + 0x100 : 0);
    for (u32 w = 0; w < 3; ++w) {
      // Every source has its own numbers. For light 2, word 1, the light's position is 2.5 and its
      // interest -2.25, while the tables hold 21 and -21.
      put(c, l + 16 + 4 * w, f32(i) + 0.5f * f32(w));
      put(c, l + 28 + 4 * w, -f32(i) - 0.25f * f32(w));
      put(c, kLights + 28 + 12 * i + 4 * w, 10.0f * f32(i) + f32(w));
      put(c, kLights + 124 + 12 * i + 4 * w, -10.0f * f32(i) - f32(w));
    }
    rt::write32(c, l + 40, k.has_interest[i]);
    // Eight lights fill the tables exactly: 28 + 8 * 12 is 124 and 124 + 8 * 12 is 220. A ninth
    // would run into the next table.
    rt::write8(c, kLights + 220 + i, k.follows[i]);
  }
  // The pan goes in the first half of the register; the second half gets an unrelated value, so
  // reading the wrong half shows.
  c.regs.fpr[1] = {k.pan_left, -7.5};
  c.regs.fpr[2] = {k.pan_up, 3.25};
  // Patterns for registers that a function must hand back unchanged under the calling convention.
  for (u32 n = 27; n <= 31; ++n) c.regs.gpr[n] = 0x11110000 + n;
  c.regs.fpr[30] = {-2.5, 6.5};
  c.regs.fpr[31] = {4.75, -1.5};
}

class OrbitLockstep : public ::testing::TestWithParam<u8> {
 protected:
  OrbitLockstep() { ppc::set_fp_mode(GetParam()); }
  ~OrbitLockstep() override { ppc::set_fp_mode(0); }
};

TEST_P(OrbitLockstep, PanOrbitAndLightTurn) {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
  bench.load(guest_code_ty_toy_orbit_lockstep());
  bench.register_unit("vantor/ty/toy");
  bench.register_port(0x803686AC, get_interest, rk::none);
  bench.register_port(0x80368E70, get_up, rk::none);
  bench.register_port(0x803692E8, get_left, rk::none);
  bench.register_port(0x80342D9C, scale, rk::none);
  bench.register_port(0x80342D54, add, rk::none);
  bench.register_port(0x80368718, set_interest, rk::none);
  bench.register_port(0x80342418, rot_rad, rk::none);
  bench.register_port(0x80342AFC, mult_vec, rk::none);
  bench.register_port(0x803687F0, set_eye, rk::none);
  bench.register_port(0x80366D70, light_get_position, rk::none);
  bench.register_port(0x8000E138, euler, rk::none);
  bench.register_port(0x80366CE8, light_set_position, rk::none);
  // The one callee here registered with a result, since it returns the has-interest word in r3.
  bench.register_port(0x80366E38, light_get_interest, rk::r3);
  bench.register_port(0x80366DB0, light_set_interest, rk::none);
  rt::Cpu& c = bench.cpu();
  for (const Case& k : cases()) {
    set_world(c, k);
    testing::expect_clean_check(bench, checked, k.name, kOrbit, {0x5A5A5A5A});
  }
  // All nine cases must have been counted, including the one with an empty light chain.
  EXPECT_EQ(checked[kOrbit], cases().size());
}

INSTANTIATE_TEST_SUITE_P(FpModes, OrbitLockstep, ::testing::Values(u8(0), u8(1)));

}  // namespace
}  // namespace korv::game::ty_toy_orbit_lockstep_test
