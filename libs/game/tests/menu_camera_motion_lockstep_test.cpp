// The main menu camera's per-frame process in lockstep against guest code
// written from its steps, in both floating-point modes: the controller
// chosen over the four C-sticks and the dead zone's strict bounds, each
// axis's rate from the edge it passed, and the two swings handed to the
// vector and matrix functions (host stand-ins that fold every argument into
// the eye position they set, so that both runs' values are compared).
#include <gtest/gtest.h>

#include <bit>
#include <map>
#include <vector>

#include <fmt/format.h>

#include "game/testing/lockstep_bench.h"
#include "lockstep_expect.h"
#include "ppc/fp.h"
#include "rt/access.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_menu_camera_motion();

namespace korv::game::menu_camera_motion_lockstep_test {
namespace {
namespace menu_camera_motion_lockstep {

constexpr u32 kProcess = 0x8022BA1C;
constexpr u32 kPads = 0x804C20BC, kUp = 0x803B8500, kDescWord = 0x804D6BC4;
constexpr u32 kZero = 0x804DBDA8, kLow = 0x804DBDC8, kHigh = 0x804DBDCC, kMult = 0x804DBDD0, kDiv = 0x804DBDD4,
              kAngle = 0x804DBDD8;
// Four guest blocks 0x100 apart, so they cannot overlap. At kOut, set_eye fills bytes 0 to 11 and
// cobj_init the word at 0x40.
constexpr u32 kGObj = 0x80D00000, kCamera = 0x80D00100, kDesc = 0x80D00200, kOut = 0x80D00300;

f32 rdf(rt::Cpu& c, u32 a) { return std::bit_cast<f32>(rt::read32(c, a)); }
void wrf(rt::Cpu& c, u32 a, f32 v) { rt::write32(c, a, std::bit_cast<u32>(v)); }
void set_vec(rt::Cpu& c, u32 a, f32 x, f32 y, f32 z) {
  wrf(c, a, x);
  wrf(c, a + 4, y);
  wrf(c, a + 8, z);
}

// Keeps the second argument, so that the test can check after the run which descriptor was handed
// over.
void cobj_init(rt::Cpu& c) { rt::write32(c, kOut + 0x40, c.regs.gpr[4]); }
// The three components differ, so a swapped component changes the values computed from them.
void eye_vector(rt::Cpu& c) { set_vec(c, c.regs.gpr[4], 0.25f, -0.5f, 1.0f); }
void interest(rt::Cpu& c) { set_vec(c, c.regs.gpr[4], 1.0f, 2.0f, 3.0f); }
void eye_distance(rt::Cpu& c) { c.regs.fpr[1].ps0 = 7.5; }
void set_eye(rt::Cpu& c) {
  for (u32 i = 0; i < 12; i += 4) rt::write32(c, kOut + i, rt::read32(c, c.regs.gpr[4] + i));
}
// All six inputs are read before the first store, so the output may be the same address as an
// input. For a = (0, 1, 0.125) and b = (0.25, -0.5, 1) it stores (1.0625, 0.03125, -0.25).
void cross(rt::Cpu& c) {
  const u32 a = c.regs.gpr[3], b = c.regs.gpr[4], o = c.regs.gpr[5];
  const f32 ax = rdf(c, a), ay = rdf(c, a + 4), az = rdf(c, a + 8);
  const f32 bx = rdf(c, b), by = rdf(c, b + 4), bz = rdf(c, b + 8);
  set_vec(c, o, ay * bz - az * by, az * bx - ax * bz, ax * by - ay * bx);
}
// Only halves each component: (4, 2, 0) becomes (2, 1, 0). The input's length therefore still
// shows in the result.
void normalize(rt::Cpu& c) {
  const u32 i = c.regs.gpr[3], o = c.regs.gpr[4];
  set_vec(c, o, rdf(c, i) * 0.5f, rdf(c, i + 4) * 0.5f, rdf(c, i + 8) * 0.5f);
}
// The angle and the axis into the matrix; the matrix's first four words into the vector.
void rot_axis(rt::Cpu& c) {
  const u32 m = c.regs.gpr[3], axis = c.regs.gpr[4];
  wrf(c, m, f32(c.regs.fpr[1].ps0));
  for (u32 i = 0; i < 12; i += 4) rt::write32(c, m + 4 + i, rt::read32(c, axis + i));
}
// Adds angle times axis to the vector instead of rotating it. With the angle 0.5, the axis (2, 0,
// 4) and the vector (1, 1, 1) it stores (2, 1, 3), so a change in any argument can reach the eye.
void mult_vec(rt::Cpu& c) {
  const u32 m = c.regs.gpr[3], i = c.regs.gpr[4], o = c.regs.gpr[5];
  const f32 angle = rdf(c, m);
  set_vec(c, o, rdf(c, i) + angle * rdf(c, m + 4), rdf(c, i + 4) + angle * rdf(c, m + 8),
          rdf(c, i + 8) + angle * rdf(c, m + 12));
}
void scale(rt::Cpu& c) {
  const u32 i = c.regs.gpr[3], o = c.regs.gpr[4];
  const f32 s = f32(c.regs.fpr[1].ps0);
  set_vec(c, o, rdf(c, i) * s, rdf(c, i + 4) * s, rdf(c, i + 8) * s);
}
void subtract(rt::Cpu& c) {
  const u32 a = c.regs.gpr[3], b = c.regs.gpr[4], o = c.regs.gpr[5];
  set_vec(c, o, rdf(c, a) - rdf(c, b), rdf(c, a + 4) - rdf(c, b + 4), rdf(c, a + 8) - rdf(c, b + 8));
}

struct CameraBench {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
  CameraBench() {
    bench.load(guest_code_menu_camera_motion());
    bench.register_unit("vantor/mn/mnmain");
    const std::pair<u32, rt::HostFn> standins[] = {
        {0x8036A55C, cobj_init}, {0x8036885C, eye_vector}, {0x803686AC, interest}, {0x803687F0, set_eye},
        {0x80342E58, cross},     {0x80342DB8, normalize},  {0x80342530, rot_axis}, {0x80342AA8, mult_vec},
        {0x80342D9C, scale},     {0x80342D78, subtract}};
    for (const auto& [addr, fn] : standins) bench.register_port(addr, fn, rt::return_kind::none);
    // Registered apart from the others because its answer comes back in f1, while they leave
    // theirs in guest memory or return nothing.
    bench.register_port(0x80368A08, eye_distance, rt::return_kind::f1);
    rt::Cpu& c = cpu();
    rt::write32(c, kGObj + 0x28, kCamera);
    rt::write32(c, kDescWord, kDesc);
    set_vec(c, kUp, 0.0f, 1.0f, 0.125f);
    // Holds 0.0625 and not 0, so that reading this word and using a built-in 0 are different
    // things.
    wrf(c, kZero, 0.0625f);
    wrf(c, kLow, -0.2875f);
    wrf(c, kHigh, 0.2875f);
    wrf(c, kMult, 1.5f);
    // 0.7125 is 1 - 0.2875, the distance from a bound to a fully tilted stick.
    wrf(c, kDiv, 0.7125f);
    wrf(c, kAngle, 0.7853982f);
    // A different value in each register from r14 (0xE007) to r31 (0x1F007). The PowerPC calling
    // convention has a function preserve these, as it does f30 and f31 below.
    for (u32 r = 14; r < 32; ++r) c.regs.gpr[r] = 0x1000 * r + 7;
    c.regs.fpr[30].ps0 = 3.5;
    c.regs.fpr[31].ps0 = -1.25;
  }
  rt::Cpu& cpu() { return bench.cpu(); }
  // Pad records are 68 bytes apart: port 3's x lies at kPads + 204 + 0x28 = 0x804C21B0.
  void set_pad(u32 port, f32 x, f32 y) {
    wrf(cpu(), kPads + 68 * port + 0x28, x);
    wrf(cpu(), kPads + 68 * port + 0x2C, y);
  }
};

struct CameraLockstep : ::testing::TestWithParam<u8> {
  CameraLockstep() { ppc::set_fp_mode(GetParam()); }
  // The mode outlives the test object, so it is put back to 0 for whatever test runs next.
  ~CameraLockstep() override { ppc::set_fp_mode(0); }
};

struct Sticks {
  const char* what;
  f32 xy[4][2];
};

TEST_P(CameraLockstep, TheStickThatSteersAndItsRates) {
  // The same literals as the bench writes to kLow and kHigh, so the cases on a bound compare
  // exactly equal.
  const f32 lo = -0.2875f, hi = 0.2875f;
  const Sticks cases[] = {
      {"all inside", {{0, 0}, {0.1f, -0.1f}, {0.28f, 0.28f}, {0.2f, -0.2f}}},
      {"controller 2 steers", {{0, 0}, {0.1f, 0.1f}, {0.9f, -0.4f}, {-1.0f, 1.0f}}},
      {"controller 0 steers past all others", {{-0.95f, 0.0f}, {0.9f, 0.9f}, {1, 1}, {1, 1}}},
      {"on the low bound counts as outside", {{lo, 0}, {0.9f, 0.9f}, {0, 0}, {0, 0}}},
      {"on the high bound counts as outside", {{0, hi}, {0.9f, 0.9f}, {0, 0}, {0, 0}}},
      {"one axis only", {{0, 0}, {0, 0}, {0, 0.6f}, {0, 0}}},
      {"between the zone and zero", {{0.05f, 0.3f}, {0, 0}, {0, 0}, {0, 0}}},
      {"far out both ways", {{-1.0f, -1.0f}, {0, 0}, {0, 0}, {0, 0}}},
      {"port 3 inside but not centred", {{0, 0}, {0, 0}, {0, 0}, {0.25f, -0.25f}}},
      {"tiny beyond the edge", {{0.28750002f, -0.28750002f}, {0, 0}, {0, 0}, {0, 0}}},
  };
  for (const Sticks& k : cases) {
    SCOPED_TRACE(k.what);
    CameraBench t;
    for (u32 p = 0; p < 4; ++p) t.set_pad(p, k.xy[p][0], k.xy[p][1]);
    testing::expect_clean_check(t.bench, t.checked, k.what, kProcess, {kGObj});
    // Expected in every case, the one with all sticks inside included: the descriptor is handed
    // over whether or not a stick steers.
    EXPECT_EQ(rt::read32(t.cpu(), kOut + 0x40), kDesc);
  }
}

INSTANTIATE_TEST_SUITE_P(FpModes, CameraLockstep, ::testing::Values(u8(0), u8(1)));

}  // namespace menu_camera_motion_lockstep
}  // namespace
}  // namespace korv::game::menu_camera_motion_lockstep_test
