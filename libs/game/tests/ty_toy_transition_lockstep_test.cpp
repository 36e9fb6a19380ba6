// The trophy viewer's view transitions in lockstep against guest code
// written from their steps, in both floating-point modes: closing in and
// going back, steps held at their targets, unchanged edges without a setter
// call, NaN and subnormal edges, and the last call of each direction.
#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <map>

#include "both_fp_modes.h"
#include "game/testing/lockstep_bench.h"
#include "lockstep_expect.h"
#include "rt/access.h"
#include "testing/guest_code.h"

// Runs the guest routine at kTransition over a table of viewer states, with the camera and the
// other routines it calls stood in for by small functions on guest memory. Those functions share
// two blocks, the camera at kCamera and the call log at kLog, so a missing, extra or reordered
// logged call leaves a different log even where the final edges agree. The test loads the code and
// registers the ports once, then writes each case's memory afresh before checking it.
const korv::testing::GuestCode& guest_code_ty_toy_transition_lockstep();

namespace korv::game::ty_toy_transition_lockstep_test {
namespace {

namespace rk = rt::return_kind;

constexpr u32 kTransition = 0x80308F04;
// The blocks lie 0x1000 bytes apart, so the log holds its count and 1023 tags before it would run
// into kMarker.
constexpr u32 kViewer = 0x80A00000, kCamera = 0x80A01000, kScene = 0x80A02000, kModel = 0x80A03000;
constexpr u32 kSprites = 0x80A04000, kLog = 0x80A05000, kMarker = 0x80A06000;

// The camera's four edges live at kCamera + 0..12; each setter stores f1
// there and counts itself in the log.
void log_call(rt::Cpu& c, u32 tag) {
  const u32 n = rt::read32(c, kLog);
  // The count takes the first word, so tag n goes one word further on: with two calls logged, the
  // third tag lands at kLog + 12.
  rt::write32(c, kLog + 4 + 4 * n, tag);
  rt::write32(c, kLog, n + 1);
}
template <u32 Edge>
void get_edge(rt::Cpu& c) {
  const f64 v = ppc::single_to_double(rt::read32(c, kCamera + 4 * Edge));
  // Both halves of the paired register get the value, so neither keeps what an earlier call left
  // there.
  c.regs.fpr[1] = {v, v};
}
template <u32 Edge>
void set_edge(rt::Cpu& c) {
  rt::write32(c, kCamera + 4 * Edge, ppc::stfs_bits(c.regs.fpr[1].ps0));
  // The edge number goes into the tag, so edge 2 logs 0x102 and the order of the setters can be
  // read back.
  log_call(c, 0x100 + Edge);
}
void interest_get(rt::Cpu& c) {
  // The words are copied as raw bits to the address in r4, with no float conversion on the way.
  for (u32 i = 0; i < 3; ++i) rt::write32(c, c.regs.gpr[4] + 4 * i, rt::read32(c, kCamera + 16 + 4 * i));
}
void interest_set(rt::Cpu& c) {
  for (u32 i = 0; i < 3; ++i) rt::write32(c, kCamera + 16 + 4 * i, rt::read32(c, c.regs.gpr[4] + 4 * i));
}
void pads(rt::Cpu& c) { log_call(c, 0x200); }
// The argument is logged relative to kCamera, so a call handed the camera itself logs exactly
// 0x300.
void base_choice(rt::Cpu& c) { log_call(c, 0x300 + c.regs.gpr[3] - kCamera); }
void reset(rt::Cpu& c) { log_call(c, 0x400 + c.regs.gpr[3]); }
void failed(rt::Cpu& c) { log_call(c, 0x500 + c.regs.gpr[4]); }

struct Case {
  const char* what;
  u8 state;
  // Its low bit is also written to a word of its own, so frame 9 sets that word to 1 and frame 10
  // clears it.
  u32 frame;
  f32 camera[4];
  f32 current[4];
  // Used only as a flag: nonzero plants a joint pointer in the model, zero plants null.
  u32 model_joint;
};

// Writes the exact bit pattern, so NaN and subnormal inputs reach guest memory unaltered.
void single(rt::Cpu& c, u32 a, f32 v) { rt::write32(c, a, std::bit_cast<u32>(v)); }

TEST(TyToyTransitionLockstep, BothDirectionsBothModes) {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
  bench.load(guest_code_ty_toy_transition_lockstep());
  bench.register_unit("vantor/ty/toy");
  bench.register_port(0x80369C50, get_edge<0>, rk::f1);
  bench.register_port(0x80369D18, get_edge<1>, rk::f1);
  // Edges 2 and 3 do not follow address order, here or among the setters; sorting the addresses
  // would swap the two edges.
  bench.register_port(0x80369EB8, get_edge<2>, rk::f1);
  bench.register_port(0x80369DE4, get_edge<3>, rk::f1);
  bench.register_port(0x80369CE4, set_edge<0>, rk::none);
  bench.register_port(0x80369DB0, set_edge<1>, rk::none);
  bench.register_port(0x80369F54, set_edge<2>, rk::none);
  bench.register_port(0x80369E84, set_edge<3>, rk::none);
  bench.register_port(0x80377CE8, pads, rk::none);
  bench.register_port(0x803686AC, interest_get, rk::none);
  bench.register_port(0x80368718, interest_set, rk::none);
  bench.register_port(0x80308DC8, base_choice, rk::none);
  bench.register_port(0x80307828, reset, rk::none);
  bench.register_port(0x80388220, failed, rk::none);
  rt::Cpu& c = bench.cpu();
  const f32 nan = std::numeric_limits<f32>::quiet_NaN();
  const Case cases[] = {
      {"closing, first step", 1, 0, {0.049584f, -0.035585f, 0.076839f, -0.026839f}, {0.049584f, -0.035585f, 0.076839f, -0.026839f}, 1},
      {"closing, past the targets", 1, 9, {0.037f, -0.0364f, 0.045f, -0.044f}, {0.0370f, -0.03635f, 0.0450f, -0.0430f}, 1},
      {"closing, camera already there", 1, 3,
       {0.049584f - 0.0013187003f, -0.035585f - 0.00008119978f, 0.07f, 0.0f}, {0.049584f, -0.035585f, 0.076839f, -0.026839f}, 1},
      {"closing, NaN edges", 1, 2, {nan, 1.0f, nan, 0.0f}, {nan, nan, 0.05f, 1.0e-39f}, 1},
      {"closing ends", 1, 10, {0.04f, -0.036f, 0.05f, -0.04f}, {0.04f, -0.036f, 0.05f, -0.04f}, 1},
      {"going back, step", 3, 4, {0.04f, -0.036f, 0.05f, -0.04f}, {0.0489f, -0.0356f, 0.0760f, -0.0300f}, 1},
      {"going back past", 0, 9, {0.05f, -0.03f, 0.08f, -0.02f}, {0.0495f, -0.03559f, 0.0765f, -0.0270f}, 1},
      {"going back ends", 2, 10, {0.04f, -0.036f, 0.05f, -0.04f}, {0.04f, -0.036f, 0.05f, -0.04f}, 1},
      {"no model joint", 1, 0, {0.04f, -0.036f, 0.05f, -0.04f}, {0.04f, -0.036f, 0.05f, -0.04f}, 0},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    // The bench outlives each case, so the count is zeroed here and the next log starts again at
    // its first slot.
    rt::write32(c, kLog, 0);
    rt::write32(c, 0x804D6E68, kViewer);
    rt::write32(c, 0x804D6ED8, kScene);
    rt::write32(c, 0x804A2AA8, kModel);
    rt::write32(c, kModel + 0x28, k.model_joint ? 0x80A07000 : 0);
    rt::write32(c, kScene + 0x0C, kSprites);
    // A short chain of pointers from the scene, ended by the null at kSprites + 0x204.
    rt::write32(c, kSprites + 0x28, kSprites + 0x100);
    rt::write32(c, kSprites + 0x104, kSprites + 0x200);
    rt::write32(c, kSprites + 0x204, 0);
    rt::write32(c, 0x804D6E58, k.frame & 1);
    rt::write32(c, 0x804D6E6C, kMarker);
    rt::write8(c, kViewer + 0x61, k.state);
    rt::write32(c, kViewer + 0x5C, k.frame);
    single(c, kViewer + 0x20, 38.5f);
    single(c, kViewer + 0x18, 12.25f);
    single(c, 0x804D6E90, 0.3f);
    single(c, 0x804D6E94, -1.7f);
    single(c, 0x804A26B8, 0.1f);
    single(c, 0x804A26BC, -0.2f);
    // 3.0e-39 is below the smallest normal single, about 1.18e-38, so a subnormal is among the
    // inputs of every case.
    single(c, 0x804A26C0, 3.0e-39f);
    for (u32 i = 0; i < 3; ++i) single(c, kCamera + 16 + 4 * i, 1.5f * f32(i + 1));
    for (u32 i = 0; i < 4; ++i) {
      single(c, kCamera + 4 * i, k.camera[i]);
      single(c, 0x804D6E80 + 4 * i, k.current[i]);
    }
    testing::expect_clean_check(bench, checked, k.what, kTransition, {kCamera});
  });
  // Nine cases in two modes make 18 checks; a case added to the table raises this by two.
  EXPECT_EQ(checked[kTransition], 18u);
}

}  // namespace
}  // namespace korv::game::ty_toy_transition_lockstep_test
