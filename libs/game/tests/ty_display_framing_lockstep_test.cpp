// The trophy display's camera framing in lockstep against guest code written
// from its steps, in both floating-point modes: ordinary, reversed, single
// point, below-zero and NaN extents, long fits, the floor both ways, n / 30
// toward zero, the marking by joint flags and unusual constants.
#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <map>
#include <utility>
#include <vector>

#include "both_fp_modes.h"
#include "game/testing/lockstep_bench.h"
#include "item_kind_lockstep_stand_ins.h"
#include "ty_display_camera_stand_ins.h"
#include "lockstep_expect.h"
#include "rt/access.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_ty_display_framing_lockstep();

namespace korv::game::ty_display_framing_lockstep_test {
namespace {

namespace lk = item_kind_lockstep;
namespace rk = rt::return_kind;
namespace cs = ty_display_camera_stand_ins;
using cs::put_single;

constexpr u32 kFrame = 0x80319EF0;
constexpr u32 kLayout = 0x80A30000, kState = 0x80A10000, kScene = 0x80A40000;
// An object record leads to its data through the word at 0x28, which the constructor fills:
// 0x80A20028 holds 0x80A20100, and the model's object reaches its joint the same way.
constexpr u32 kCameraGObj = 0x80A20000, kCam = 0x80A20100;
constexpr u32 kModelGObj = 0x80A50000, kModelJoint = 0x80A50100, kScaledJoint = 0x80A50200;

// Ordered comparisons with NaN are false, so a branch written with the opposite test goes the
// other way and shows.
constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

// Stands for tanf: grows with its argument, so every fit ends.
void tangent(rt::Cpu& c) {
  const f32 x = f32(c.regs.fpr[1].ps0);
  lk::stand_in<0x803261BC, 0, 0, 1>(c);
  cs::put_f1(c, x * 0.05f);
}
// The quotient is no true angle, but it depends on both arguments and their order: 4 and 2 give 2,
// swapped they give 0.5. A zero x gives an infinity or NaN.
void angle_of(rt::Cpu& c) {
  const f32 y = f32(c.regs.fpr[1].ps0), x = f32(c.regs.fpr[2].ps0);
  lk::stand_in<0x8000D008, 0, 0, 2>(c);
  cs::put_f1(c, y / x);
}
void mark_dirty(rt::Cpu& c) {
  const u32 j = c.regs.gpr[3];
  lk::stand_in<0x803732E8, 1>(c);
  rt::write32(c, j + 0x14, rt::read32(c, j + 0x14) | 0x40);
}

// These values are exact in binary, which keeps rounding small; most of kOdd's are not, so there a
// different order or precision of operations can change the last bits.
const std::vector<std::pair<u32, f32>> kUsual = {
    {0x804DDF74, 0.25f}, {0x804DDFAC, 0.5f},  {0x804DDFC8, 10.f}, {0x804DDFCC, 100.f}, {0x804DDFD0, 4.f},
    {0x804DDFD4, 20.f},  {0x804DDFA8, 1.f},   {0x804DDFA0, 0.125f}, {0x804DDFD8, 10.f}, {0x804DDFDC, 15.f},
    {0x804DDFE0, 0.5f},  {0x804DDFE4, 4.f},   {0x804DDFE8, 8.f},  {0x804DDFEC, 16.f}, {0x804DDFF0, 2.f},
    {0x804DDFF4, 10.f},  {0x804DDF88, 100.f}, {0x804DDF8C, -100.f}};
const std::vector<std::pair<u32, f32>> kOdd = {
    {0x804DDF74, 0.f},      {0x804DDFAC, 0.4999999f}, {0x804DDFC8, 9.1f},  {0x804DDFCC, 123.4f},
    {0x804DDFD0, 3.3f},     {0x804DDFD4, 20.f},       {0x804DDFA8, 0.37f}, {0x804DDFA0, 0.0874533f},
    {0x804DDFD8, 10.f},     {0x804DDFDC, 15.f},       {0x804DDFE0, 0.123f}, {0x804DDFE4, 3.7f},
    {0x804DDFE8, 7.f},      {0x804DDFEC, 13.f},       {0x804DDFF0, 57.29578f}, {0x804DDFF4, 7.7f},
    {0x804DDF88, 100.f},    {0x804DDF8C, -100.f}};

// The first five members are given in each case and the rest have defaults. constants points at a
// namespace-scope table and owns nothing.
struct Case {
  const char* what;
  f32 lx, hx, lz, hz;
  i32 n = 40;
  u32 model_flags = 0, scaled_flags = 0;
  const std::vector<std::pair<u32, f32>>* constants = &kUsual;
  f32 fov_start = 20.f, floor_set = 15.f;
};

struct TyDisplayFramingLockstep : ::testing::Test {
  TyDisplayFramingLockstep() {
    bench.load(guest_code_ty_display_framing_lockstep());
    bench.register_unit("vantor/ty/tydisplay");
    bench.register_port(0x80368784, cs::read_vector<0x80368784>, rk::none);
    bench.register_port(0x80368718, cs::write_vector<0x80368718, 0x100>, rk::none);
    bench.register_port(0x803687F0, cs::write_vector<0x803687F0, 0x110>, rk::none);
    bench.register_port(0x803261BC, tangent, rk::f1);
    bench.register_port(0x80369BEC, cs::set_fov, rk::none);
    bench.register_port(0x8000D008, angle_of, rk::f1);
    bench.register_port(0x803732E8, mark_dirty, rk::none);
    rt::Cpu& c = bench.cpu();
    rt::write32(c, 0x804D6F14, kLayout);
    rt::write32(c, 0x804D6F18, kState);
    rt::write32(c, 0x804D6F1C, kScene);
    rt::write32(c, kState + 0x00, kCameraGObj);
    rt::write32(c, kCameraGObj + 0x28, kCam);
    rt::write32(c, kScene + 0x04, kModelGObj);
    rt::write32(c, kModelGObj + 0x28, kModelJoint);
    rt::write32(c, kScene + 0x0C, kScaledJoint);
    // The bits of 2^52 + 2^31, used to convert n to a double. For n = -31 the low word is
    // 0x7FFFFFE1, and subtracting this leaves -31.
    rt::write64(c, 0x804DDFB8, 0x4330000080000000ull);
  }
  void check(const Case& k) {
    rt::Cpu& c = bench.cpu();
    for (const auto& [a, v] : *k.constants) put_single(c, a, v);
    // These two writes must follow the loop, whose tables also fill both slots; the other way
    // round, a case's start of 8 would be replaced by 20.
    put_single(c, 0x804DDFD4, k.fov_start);
    put_single(c, 0x804DDFDC, k.floor_set);
    // The record holds both low bounds first, then both high ones, so the offsets do not rise in
    // the order of the case's members.
    put_single(c, kLayout + 0x04, k.lx);
    put_single(c, kLayout + 0x0C, k.hx);
    put_single(c, kLayout + 0x08, k.lz);
    put_single(c, kLayout + 0x10, k.hz);
    rt::write32(c, kState + 0x08, u32(k.n));
    rt::write32(c, kModelJoint + 0x14, k.model_flags);
    rt::write32(c, kScaledJoint + 0x14, k.scaled_flags);
    // Six singles get a value no case expects, so a skipped write shows and nothing carries over
    // from the case before.
    for (u32 i = 0x2C; i <= 0x40; i += 4) put_single(c, kScaledJoint + i, 77.f);
    // r14 to r31 belong to the caller, so each gets its own pattern, 0x0E0E0E0E for r14, and a
    // lost or swapped one can be told apart. Below, the halves of f28 to f31 differ, -28.5 and 28
    // for f28, to expose a save of one half only.
    for (u32 r = 14; r < 32; ++r) c.regs.gpr[r] = 0x01010101 * r;
    for (u32 r = 28; r < 32; ++r) c.regs.fpr[r] = {-f64(r) - 0.5, f64(r)};
    // Rounds to nearest and drops exception flags left by the case before.
    c.regs.fpscr = 0;
    lk::clear_log(c);
    testing::expect_clean_check(bench, counts, k.what, kFrame, {});
  }
  testing::LockstepBench bench;
  std::map<u32, u64> counts;
};

TEST_F(TyDisplayFramingLockstep, FramesEveryKindOfLayout) {
  auto flags = [](const char* what, u32 model, u32 scaled) {
    Case k{what, 0.f, 20.f, 0.f, 10.f};
    k.model_flags = model;
    k.scaled_flags = scaled;
    return k;
  };
  // The counts sit around multiples of 30: 29 gives 0, 59 gives 1 and 60 gives 2, while -31 gives
  // -1, where rounding down would give -2.
  auto count = [](const char* what, i32 n, f32 lx, f32 hx, f32 lz, f32 hz) {
    Case k{what, lx, hx, lz, hz};
    k.n = n;
    return k;
  };
  // A single point makes both extents 0, so the start and floor values are what vary.
  auto floor = [](const char* what, f32 start, f32 set) {
    Case k{what, 3.f, 3.f, -2.f, -2.f};
    k.fov_start = start;
    k.floor_set = set;
    return k;
  };
  Case odd{"unusual constants", -13.37f, 41.9f, 2.2f, 17.75f};
  odd.n = 123;
  odd.constants = &kOdd;
  const Case cases[] = {
      {"an ordinary layout", 0.f, 20.f, 0.f, 10.f},
      {"a reversed layout", 20.f, 0.f, 10.f, 0.f},
      {"one point", 3.f, 3.f, -2.f, -2.f},
      {"an extent below the zero level", 0.f, 0.125f, 0.f, 0.f},
      {"NaN bounds", kNaN, kNaN, kNaN, kNaN},
      {"NaN x bounds only", kNaN, kNaN, 0.f, 10.f},
      count("a wide layout of every trophy", 293, -30.f, 50.f, -5.f, 60.f),
      count("n = 29", 29, 0.f, 6.f, 0.f, 0.f),
      count("n = 59", 59, 0.f, 11.f, 0.f, 0.f),
      count("n = 60", 60, 0.f, 11.f, 0.f, 0.f),
      count("n = -31", -31, 0.f, -20.f, 19.f, 0.f),
      count("n = 0", 0, 0.f, 16.f, 0.f, 0.f),
      floor("a start below the floor", 8.f, 15.f),
      floor("a floor value below the floor", 8.f, 9.f),
      flags("a model joint that keeps its matrix", 0x02000000, 0),
      flags("a user-matrix scaled joint", 0x40, 0x00800000),
      flags("an already dirty scaled joint", 0, 0x40),
      odd,
  };
  // The cases share one bench, so check rewrites the inputs each time, including joint flags that
  // mark_dirty changed in an earlier run.
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) { check(k); });
}

}  // namespace
}  // namespace korv::game::ty_display_framing_lockstep_test
