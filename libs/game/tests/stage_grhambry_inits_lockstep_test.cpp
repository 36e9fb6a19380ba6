// The hambry stage's on-inits of scenery D, the lift, the visitor and the
// drop-in in lockstep against guest code written from their steps, in both
// floating-point modes: bit fields with their other bits set and clear,
// random ranges of zero and not, negative bases, and joint heights that round
// when 10 is taken off.
#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <map>
#include <string>

#include "game/testing/lockstep_bench.h"
#include "guest_call_log.h"
#include "lockstep_expect.h"
#include "ppc/fp_bits.h"
#include "rt/access.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_stage_grhambry_inits_lockstep();

namespace korv::game::stage_grhambry_inits_lockstep_test {
namespace {

constexpr u32 kSceneryD = 0x801F30F0, kLiftInit = 0x801F3154, kVisitorInit = 0x801F37FC, kDropInInit = 0x801F3C40;
constexpr u32 kAnim = 0x801C8138, kJointOf = 0x801C3FA4, kInitColl = 0x801C2ED0, kAnimReq = 0x801C7FF8;
constexpr u32 kRandi = 0x80380580, kAssert = 0x80388220, kHide = 0x80371D9C, kJointOff = 0x80057BC0;

constexpr u32 kParamGlobal = 0x804D69D8, kParams = 0x80A00000, kGObj = 0x80A01000, kGround = 0x80A02000;
constexpr u32 kRoot = 0x80A03000, kJoint4 = 0x80A04000;
// This is the base that the fixture puts in r2, less 0x2400: 0x804DD5E0. The constants planted
// there must stay in step with that register.
constexpr u32 kSmallData = 0x804DF9E0 - 0x2400;
constexpr u32 kAnswers = 0x80A80000;  // Randi's answer
constexpr u32 kLog = 0x80A90000;

u32 bits(f32 v) { return std::bit_cast<u32>(v); }

// Target is a template argument so that each callee gets a plain function of its own, with nothing
// captured, that still knows which address it stands for.
template <u32 Target, u32 Ints, u32 Floats>
void stand_in(rt::Cpu& c) {
  testing::log_guest_registers(c, kLog, Target, Ints, Floats);
  if (Target == kRandi) c.regs.gpr[3] = rt::read32(c, kAnswers);
  if (Target == kJointOf) c.regs.gpr[3] = kJoint4;
}

struct HambryInitsLockstep : ::testing::TestWithParam<u8> {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
  HambryInitsLockstep() {
    ppc::set_fp_mode(GetParam());
    bench.load(guest_code_stage_grhambry_inits_lockstep());
    bench.register_unit("vantor/gr/grhambry");
    bench.register_port(kAnim, stand_in<kAnim, 3, 0>, rt::return_kind::none);
    bench.register_port(kJointOf, stand_in<kJointOf, 2, 0>, rt::return_kind::r3);
    bench.register_port(kInitColl, stand_in<kInitColl, 2, 0>, rt::return_kind::none);
    bench.register_port(kAnimReq, stand_in<kAnimReq, 4, 2>, rt::return_kind::none);
    bench.register_port(kRandi, stand_in<kRandi, 1, 0>, rt::return_kind::r3);
    bench.register_port(kAssert, stand_in<kAssert, 3, 0>, rt::return_kind::none);
    bench.register_port(kHide, stand_in<kHide, 2, 0>, rt::return_kind::none);
    bench.register_port(kJointOff, stand_in<kJointOff, 1, 0>, rt::return_kind::none);
    rt::Cpu& c = cpu();
    c.regs.gpr[2] = 0x804DF9E0;
    c.regs.gpr[13] = 0x804DB6A0;
    rt::write32(c, kSmallData, bits(0.0f));
    rt::write32(c, kSmallData + 4, bits(10.0f));
    rt::write32(c, kParamGlobal, kParams);
    rt::write32(c, kGObj + 0x28, kRoot);
    rt::write32(c, kGObj + 0x2C, kGround);
    rt::write32(c, kGround + 0x14, 0x80000004);
    rt::write32(c, kParams + 0x34, 0x80000001);
    // The two halves of each register get different values that name it, such as 5.5 and -5 for
    // f5, so a stale or swapped register can be told apart.
    for (u32 n = 0; n < 32; ++n) c.regs.fpr[n] = {f64(n) + 0.5, -f64(n)};
  }
  rt::Cpu& cpu() { return bench.cpu(); }
  void check(const std::string& what, u32 fn) {
    rt::write32(cpu(), kLog, 0);
    testing::expect_clean_check(bench, checked, what, fn, {kGObj});
  }
};

TEST_P(HambryInitsLockstep, EveryOnInit) {
  // Wrapping and rounding are among the inputs: 0x7FFFFFFF plus a draw of 7 is 0x80000006, and
  // 1.0e8f less 10 rounds to 99999992, since floats are 8 apart there.
  const struct {
    u8 b10, b11, bc5;
    u32 base, range, randi;
    f32 joint_y;
  } cases[] = {
      {0xFF, 0xFF, 0xFF, 30, 5, 4, 12.5f},
      {0x00, 0x00, 0x00, 0xFFFFFF00u, 0, 4, -3.0f},
      {0x5A, 0xA5, 0x80, 0x7FFFFFFF, 0x90, 7, 1.0e8f},
      {0x20, 0x1F, 0x7F, 0, 1, 0, 10.000001f},
  };
  for (const auto& k : cases) {
    for (const u32 fn : {kSceneryD, kLiftInit, kVisitorInit, kDropInInit}) {
      rt::write8(cpu(), kGround + 0x10, k.b10);
      rt::write8(cpu(), kGround + 0x11, k.b11);
      rt::write8(cpu(), kGround + 0xC5, k.bc5);
      // A state other than 0 beforehand lets the lift's write of 0 show.
      rt::write8(cpu(), kGround + 0xC4, 9);
      // The drop-in reads its base and range at 0x00 and 0x04, the lift at 0x0C and 0x10, so both
      // pairs get the same numbers.
      for (const u32 at : {0x00u, 0x0Cu}) rt::write32(cpu(), kParams + at, k.base);
      for (const u32 at : {0x04u, 0x10u}) rt::write32(cpu(), kParams + at, k.range);
      rt::write32(cpu(), kAnswers, k.randi);
      rt::write32(cpu(), kJoint4 + 0x3C, bits(k.joint_y));
      check("on-init " + std::to_string(fn) + " " + std::to_string(k.b10), fn);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(FpModes, HambryInitsLockstep, ::testing::Values(u8(0), u8(1)));

}  // namespace
}  // namespace korv::game::stage_grhambry_inits_lockstep_test
