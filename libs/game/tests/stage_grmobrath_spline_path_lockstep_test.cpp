// The jungle stage's spline-path object in lockstep against guest code
// written from its steps, in both floating-point modes: the on-init for each
// of the three paths, and the per-frame process run frame by frame over a
// path with a hill (the probe, the inline square root, the advance up to the
// end and its clamp, the extremes and the drop sound), over probe distances
// at and below the smallest that moves, a squared distance at the bound, a
// path end reached exactly, and a joint moved by other code between frames.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <map>

#include "both_fp_modes.h"
#include "game/testing/lockstep_bench.h"
#include "lockstep_expect.h"
#include "lockstep_logged_stand_in.h"
#include "rt/access.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_stage_grmobrath_spline_path();

namespace korv::game::stage_grmobrath_spline_path_lockstep_test {
namespace grmobrath_spline_path_lockstep_test {
namespace {

constexpr u32 kInit = 0x801D651C, kProcess = 0x801D6668;
constexpr u32 kGObj = 0x80A00000, kGround = 0x80A00100, kRoot = 0x80A00400, kParams = 0x80A10000;
constexpr u32 kAnswers = 0x80A20000;  // +0 the path draw, +4 the path's scale, +8 its height
constexpr u32 kPaths = 0x803B7FD4;

void put(rt::Cpu& c, u32 a, f32 v) { rt::write32(c, a, std::bit_cast<u32>(v)); }
f32 answer_f(rt::Cpu& c, u32 off) { return std::bit_cast<f32>(rt::read32(c, kAnswers + off)); }

// A path over a hill: x grows with t, y rises and falls, z sinks and
// comes back; the answers scale it.
void point(rt::Cpu& c, u32 dst, f64 t) {
  const f64 s = answer_f(c, 4), h = answer_f(c, 8);
  put(c, dst, f32(400.0 * s * t));
  put(c, dst + 4, f32(h * std::sin(3.14159265358979 * t)));
  put(c, dst + 8, f32(-60.0 * std::sin(6.28318530717959 * t) - 5.0));
}
void arc_point(rt::Cpu& c) {
  testing::logged_stand_in<1, 2, true>(c);
  point(c, c.regs.gpr[3], c.regs.fpr[1].ps0);
}
void spline_point(rt::Cpu& c) {
  testing::logged_stand_in<2, 3, true>(c);
  const f64 t = c.regs.fpr[1].ps0;
  point(c, c.regs.gpr[4], t);
  put(c, c.regs.gpr[5], f32(t));
  put(c, c.regs.gpr[5] + 4, f32(-2.0 * t));
  put(c, c.regs.gpr[5] + 8, f32(0.5 + t));
}
void path(rt::Cpu& c) {
  testing::logged_stand_in<3, 2, false>(c);
  c.regs.gpr[3] = 0x80B00000 + (c.regs.gpr[3] << 8) + c.regs.gpr[4];
}
void draw(rt::Cpu& c) {
  testing::logged_stand_in<4, 1, false>(c);
  c.regs.gpr[3] = rt::read32(c, kAnswers);
}
void mark_dirty(rt::Cpu& c) {
  testing::logged_stand_in<5, 1, false>(c);
  rt::write32(c, c.regs.gpr[3] + 0x14, rt::read32(c, c.regs.gpr[3] + 0x14) | 0x40);
}
void never_returns(rt::Cpu&) { FAIL() << "an assert of the joint header fired"; }

struct Bench {
  Bench() {
    bench.load(guest_code_stage_grmobrath_spline_path());
    bench.register_unit("vantor/gr/grmobrath");
    bench.register_port(0x803792C8, arc_point, rt::return_kind::none);
    bench.register_port(0x801C4B50, spline_point, rt::return_kind::none);
    bench.register_port(0x801C247C, path, rt::return_kind::r3);
    bench.register_port(0x80380580, draw, rt::return_kind::r3);
    bench.register_port(0x803732E8, mark_dirty, rt::return_kind::none);
    bench.register_port(0x80388220, never_returns, rt::return_kind::none);
    bench.register_port(0x801C5440, testing::logged_stand_in<6, 3, false>, rt::return_kind::none);
    bench.register_port(0x801C5630, testing::logged_stand_in<7, 2, true>, rt::return_kind::none);
    rt::Cpu& c = bench.cpu();
    rt::write32(c, testing::kStandInLog, 0);
    rt::write32(c, 0x804D6980, kParams);
    rt::write32(c, kGObj + 0x28, kRoot);
    rt::write32(c, kGObj + 0x2C, kGround);
    for (u32 i = 0; i < 7; ++i) rt::write32(c, kPaths + 4 * i, 0x10 + i);
    constants(0.0f, 1.0f, 0.0125f, 0.98, 0.002, 35.0f);
    put(c, 0x804DAFCC, -1000.0f);
    put(c, 0x804DAFD0, 1000.0f);
    rt::write64(c, 0x804DB018, std::bit_cast<u64>(0.5));
    rt::write64(c, 0x804DB020, std::bit_cast<u64>(3.0));
    put(c, kParams + 0x14, 6.5f);
    put(c, kAnswers + 4, 1.0f);
    put(c, kAnswers + 8, 300.0f);
  }
  void constants(f32 k0, f32 k1, f32 step, f64 limit, f64 eps, f32 drop) {
    rt::Cpu& c = bench.cpu();
    put(c, 0x804DAFA0, k0);
    put(c, 0x804DAFA4, k1);
    put(c, 0x804DB008, step);
    rt::write64(c, 0x804DB010, std::bit_cast<u64>(limit));
    rt::write64(c, 0x804DB028, std::bit_cast<u64>(eps));
    put(c, 0x804DB030, drop);
  }
  testing::LockstepBench bench;
  std::map<u32, u64> counts;
};

TEST(JungleSplinePathLockstep, OnInitForEachPath) {
  Bench b;
  rt::Cpu& c = b.bench.cpu();
  for (const u32 flags : {0u, 0x40u, 0x00800040u}) {
    for (u32 i = 0; i < 3; ++i) {
      rt::write32(c, kAnswers, i);
      rt::write32(c, kRoot + 0x14, flags);
      testing::expect_clean_check(b.bench, b.counts, "on-init", kInit, {kGObj});
    }
  }
}

struct Journey {
  const char* what;
  f32 k0, step;
  f64 limit, eps;
  f32 speed, scale, height, drop;
  u32 frames;
};

TEST(JungleSplinePathLockstep, FrameByFrameAlongThePath) {
  Bench b;
  rt::Cpu& c = b.bench.cpu();
  const Journey cases[] = {
      {"over the hill to the end", 0.0f, 0.0125f, 0.98, 0.002, 20.0f, 1.0f, 300.0f, 35.0f, 60},
      {"a fast object clamped at the end", 0.0f, 0.0125f, 0.98, 0.002, 60.0f, 1.0f, 300.0f, 35.0f, 12},
      {"an end the probe reaches exactly", 0.0f, 0.125f, 1.0, 0.002, 100.0f, 1.0f, 50.0f, 10.0f, 12},
      {"probes too short to move", 0.0f, 0.0125f, 0.98, 1.0e9, 6.5f, 1.0f, 300.0f, 35.0f, 4},
      {"a squared distance below the bound", 2.0e4f, 0.0125f, 0.98, 0.002, 6.5f, 1.0f, 300.0f, 35.0f, 6},
      {"a still path", 0.0f, 0.0125f, 0.98, 0.0, 6.5f, 0.0f, 0.0f, 35.0f, 4},
      {"a low hill, no sound", 0.0f, 0.0125f, 0.98, 0.002, 20.0f, 1.0f, 20.0f, 35.0f, 40},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Journey& k) {
    b.constants(k.k0, 1.0f, k.step, k.limit, k.eps, k.drop);
    put(c, kParams + 0x14, k.speed);
    put(c, kAnswers + 4, k.scale);
    put(c, kAnswers + 8, k.height);
    rt::write32(c, kAnswers, 1);
    rt::write32(c, kRoot + 0x14, 0);
    testing::expect_clean_check(b.bench, b.counts, k.what, kInit, {kGObj});
    for (u32 frame = 0; frame < k.frames; ++frame) {
      SCOPED_TRACE(frame);
      rt::write32(c, kRoot + 0x14, frame % 3 == 0 ? 0x40 : 0);
      // Other code moves the joint now and then, to the highest point: the
      // drop test reads it back.
      if (frame % 7 == 6) rt::write32(c, kRoot + 0x3C, rt::read32(c, kGround + 0xD8));
      testing::expect_clean_check(b.bench, b.counts, k.what, kProcess, {kGObj});
    }
  });
}

}  // namespace
}  // namespace grmobrath_spline_path_lockstep_test
}  // namespace korv::game::stage_grmobrath_spline_path_lockstep_test
