// The staff roll's small functions in lockstep against guest code written
// from their steps: the conditions' argument conversions, call sites and 0/1
// results, the frame function's bound, the animation procs' bound read again
// before each step (a step that changes the speed), and the overlay render
// callback's two draw sites and its end of the camera.
#include <gtest/gtest.h>

#include <map>

#include "game/testing/lockstep_bench.h"
#include "lockstep_expect.h"
#include "ppc/fp_bits.h"
#include "rt/access.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_gm_staffroll_lockstep();

namespace korv::game::gm_staffroll_lockstep_test {
namespace {

constexpr u32 kAnswers = 0x80A40000, kObject = 0x80A50000, kGObj = 0x80A51000, kText = 0x80A52000;
constexpr u32 kCond644 = 0x801AA644, kCond664 = 0x801AA664, kCond688 = 0x801AA688, kCond6D8 = 0x801AA6D8,
              kCond6FC = 0x801AA6FC, kCond774 = 0x801AA774, kOnFrame = 0x801AA7C4, kCameraProc = 0x801AA7F8,
              kOverlay = 0x801AAA28, kLightProc = 0x801AAABC, kModelProc = 0x801AAB18;
constexpr u32 kCounter = 0x804D6814, kPaused = 0x804D6818, kSpeed = 0x804D681C, kResult = 0x804D680C,
              kPanel = 0x80480D58;

void saved_flag(rt::Cpu& c) { c.regs.gpr[3] = rt::read32(c, kAnswers); }
// The kinds' answers by kind; any other kind comes back marked.
void kind_unlocked(rt::Cpu& c) {
  const u32 k = c.regs.gpr[3];
  c.regs.gpr[3] = k == 9 ? rt::read32(c, kAnswers + 4) : k == 23 ? rt::read32(c, kAnswers + 8) : k ^ 0x5A5A0000;
}
void toy_owned(rt::Cpu& c) {
  const u32 n = c.regs.gpr[3];
  c.regs.gpr[3] = n >= 263 && n <= 267 ? rt::read32(c, kAnswers + 0x20 + 4 * (n - 263)) : n ^ 0x00FF0000;
}
// Counts its steps; at the step kAnswers + 0x44 names it sets the speed to
// the word at kAnswers + 0x48.
void advance(rt::Cpu& c) {
  const u32 n = rt::read32(c, kAnswers + 0x40) + 1;
  rt::write32(c, kAnswers + 0x40, n);
  if (n == rt::read32(c, kAnswers + 0x44)) rt::write32(c, kSpeed, rt::read32(c, kAnswers + 0x48));
}
void set_current(rt::Cpu& c) { c.regs.gpr[3] = rt::read32(c, kAnswers + 0x50); }
void nothing(rt::Cpu&) {}

struct StaffRollLockstep : ::testing::TestWithParam<u8> {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
  StaffRollLockstep() {
    ppc::set_fp_mode(GetParam());
    bench.load(guest_code_gm_staffroll_lockstep());
    bench.register_unit("vantor/gm/gmstaffroll");
    namespace rk = rt::return_kind;
    bench.register_port(0x8015EDD4, saved_flag, rk::r3);
    bench.register_port(0x80164840, kind_unlocked, rk::r3);
    bench.register_port(0x803048C0, toy_owned, rk::r3);
    for (const u32 a : {0x80028B90u, 0x800236DCu, 0x801A4B60u, 0x803910D8u, 0x803A84BCu, 0x80368608u})
      bench.register_port(a, nothing, rk::none);
    for (const u32 a : {0x80367AB8u, 0x80365678u, 0x80370928u}) bench.register_port(a, advance, rk::none);
    bench.register_port(0x80368458, set_current, rk::r3);
    rt::write32(cpu(), kGObj + 0x28, kObject);
  }
  ~StaffRollLockstep() override { ppc::set_fp_mode(0); }
  rt::Cpu& cpu() { return bench.cpu(); }
  u32 check(const std::string& what, u32 fn, std::initializer_list<u32> args) {
    return testing::expect_clean_check(bench, checked, what, fn, args);
  }
};

TEST_P(StaffRollLockstep, Conditions) {
  for (const u32 flag : {0u, 4u, 0x80000000u}) {
    rt::write32(cpu(), kAnswers, flag);
    check("saved flag", kCond644, {});
  }
  for (const u32 r3 : {0x117u, 0xFFFFFF09u, 0x80u, 0u}) check("kind", kCond664, {r3});
  for (const u32 r3 : {0x0001FFFFu, 0x00008000u, 0xFFFF7FFFu, 263u}) check("trophy", kCond6D8, {r3});
  const u32 answers[][5] = {{0, 0, 0, 0, 0}, {1, 0, 0, 0, 0}, {0, 5, 0, 0, 0}, {0, 0, 0, 0, 0x80000000},
                            {0, 0, 1, 0, 0}, {0, 0, 0, 7, 0}, {9, 9, 9, 9, 9}};
  for (const auto& a : answers) {
    for (u32 k = 0; k < 5; ++k) rt::write32(cpu(), kAnswers + 0x20 + 4 * k, a[k]);
    rt::write32(cpu(), kAnswers + 4, a[0]);
    rt::write32(cpu(), kAnswers + 8, a[4]);
    check("two kinds", kCond688, {});
    check("three trophies", kCond6FC, {});
    check("two trophies", kCond774, {});
  }
}

TEST_P(StaffRollLockstep, FrameFunction) {
  for (const u32 counter : {0u, 4940u, 4941u, 0x7FFFFFFFu, 0x80000000u, 0xFFFFFFFFu}) {
    rt::write32(cpu(), kCounter, counter);
    check("counter", kOnFrame, {});
  }
}

TEST_P(StaffRollLockstep, AnimationProcs) {
  struct Case {
    u32 paused, speed, change_at, new_speed;
  };
  const Case cases[] = {{0, 1, 0, 0}, {0, 6, 0, 0}, {1, 6, 0, 0}, {0, 0, 0, 0},
                        {0, 0xFFFFFFFF, 0, 0}, {0, 6, 2, 2}, {0, 2, 2, 5}, {0x80000000, 3, 0, 0}};
  for (const u32 fn : {kCameraProc, kLightProc, kModelProc})
    for (const Case& c : cases) {
      rt::write32(cpu(), kPaused, c.paused);
      rt::write32(cpu(), kSpeed, c.speed);
      rt::write32(cpu(), kAnswers + 0x40, 0);
      rt::write32(cpu(), kAnswers + 0x44, c.change_at);
      rt::write32(cpu(), kAnswers + 0x48, c.new_speed);
      check("proc", fn, {kGObj});
    }
}

TEST_P(StaffRollLockstep, OverlayRenderCallback) {
  for (u32 i = 0; i < 7; ++i) rt::write32(cpu(), kText + 0x100 * i + 0x54, 0x80A60000 + i);
  struct Case {
    u32 current;
    u32 lines;  // bit i: panel line i set
    bool result;
  };
  const Case cases[] = {{1, 0x21, true}, {1, 0x3F, false}, {1, 0, true}, {0, 0x3F, true}, {5, 0x12, false}};
  for (const Case& c : cases) {
    rt::write32(cpu(), kAnswers + 0x50, c.current);
    for (u32 i = 0; i < 6; ++i) rt::write32(cpu(), kPanel + 4 * i, (c.lines >> i) & 1 ? kText + 0x100 * i : 0);
    rt::write32(cpu(), kResult, c.result ? kText + 0x600 : 0);
    check("overlay", kOverlay, {kGObj, 0x80000002});
  }
}

INSTANTIATE_TEST_SUITE_P(FpModes, StaffRollLockstep, ::testing::Values(u8(0), u8(1)));

}  // namespace
}  // namespace korv::game::gm_staffroll_lockstep_test
