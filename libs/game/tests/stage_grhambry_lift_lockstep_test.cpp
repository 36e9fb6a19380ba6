// The hambry lift's process in lockstep against guest code written from its
// steps, in both floating-point modes: the stretches and their animation
// call sites, the arm and wait, the target choice over truncated, saturated
// and NaN distances with its report's double arguments, the travel with and
// without the snap, the wobble's flips and its end, and the joint write with
// the dirty rule's flags.
#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <map>
#include <string>

#include "game/testing/lockstep_bench.h"
#include "guest_call_log.h"
#include "lockstep_expect.h"
#include "ppc/fp.h"
#include "rt/access.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_stage_grhambry_lift_lockstep();

namespace korv::game::stage_grhambry_lift_lockstep_test {
namespace {

constexpr u32 kProcess = 0x801F3274;
constexpr u32 kRandi = 0x80380580, kJointOf = 0x801C3FA4, kRestart = 0x801C7B24, kRate = 0x801C7A04;
constexpr u32 kReport = 0x803456A8, kAssert = 0x80388220, kDirty = 0x803732E8, kUpdateColl = 0x801C2FE0;

constexpr u32 kParamGlobal = 0x804D69D8, kParams = 0x80A00000, kGObj = 0x80A01000, kGround = 0x80A02000;
constexpr u32 kJoint4 = 0x80A03000;
constexpr u32 kSmallData = 0x804DF9E0 - 0x2400;
constexpr u32 kAnswers = 0x80A80000;  // Randi's answer
constexpr u32 kLog = 0x80A90000;
constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

u32 bits(f32 v) { return std::bit_cast<u32>(v); }

template <u32 Target, u32 Ints, u32 Floats>
void stand_in(rt::Cpu& c) {
  testing::log_guest_registers(c, kLog, Target, Ints, Floats);
  if (Target == kRandi) c.regs.gpr[3] = rt::read32(c, kAnswers);
  if (Target == kJointOf) c.regs.gpr[3] = kJoint4;
}

// The timer is kept as a raw word, though the process takes it as signed: 0xFFFFFFFF is -1 and
// ends a rest.
struct Lift {
  u8 state, flags;
  u32 timer;
  f32 base, height, target, limit, velocity, accel;
};

struct HambryLiftLockstep : ::testing::TestWithParam<u8> {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
  HambryLiftLockstep() {
    ppc::set_fp_mode(GetParam());
    bench.load(guest_code_stage_grhambry_lift_lockstep());
    bench.register_unit("vantor/gr/grhambry");
    bench.register_port(kRandi, stand_in<kRandi, 1, 0>, rt::return_kind::r3);
    bench.register_port(kJointOf, stand_in<kJointOf, 2, 0>, rt::return_kind::r3);
    bench.register_port(kRestart, stand_in<kRestart, 3, 1>, rt::return_kind::none);
    bench.register_port(kRate, stand_in<kRate, 3, 1>, rt::return_kind::none);
    bench.register_port(kReport, stand_in<kReport, 1, 2>, rt::return_kind::none);
    bench.register_port(kAssert, stand_in<kAssert, 3, 0>, rt::return_kind::none);
    bench.register_port(kDirty, stand_in<kDirty, 1, 0>, rt::return_kind::none);
    bench.register_port(kUpdateColl, stand_in<kUpdateColl, 1, 0>, rt::return_kind::none);
    rt::Cpu& c = cpu();
    c.regs.gpr[2] = 0x804DF9E0;
    c.regs.gpr[13] = 0x804DB6A0;
    set(kSmallData + 0x00, 0.0f);
    set(kSmallData + 0x04, 1.0f);
    set(kSmallData + 0x08, 400.0f);
    set(kSmallData + 0x0C, -2.0f);
    // As a double this is 2^52 + 2^31. A signed word with its top bit flipped, set under the high
    // word 0x43300000, turns into its value once this is subtracted: for a draw of 4, 2^52 + 2^31
    // + 4 leaves 4.0.
    rt::write64(c, kSmallData + 0x10, 0x4330000080000000ull);
    rt::write32(c, kParamGlobal, kParams);
    rt::write32(c, kGObj + 0x2C, kGround);
    rt::write32(c, kGround + 0x14, 0x80000004);
    // With this bit set the joint write makes no dirty call. EveryState varies the word,
    // TargetChoice leaves it.
    rt::write32(c, kJoint4 + 0x14, 0x02000000);
    rt::write32(c, kAnswers, 4);
    // Base and range for the rest come first, then those for the wait. The wait's base is
    // negative: 0xFFFFFFF0 plus a draw of 4 is -12.
    for (const auto& [at, v] : {std::pair{0x0Cu, 30u}, {0x10u, 5u}, {0x14u, 0xFFFFFFF0u}, {0x18u, 0x8000u}})
      rt::write32(c, kParams + at, v);
    for (const auto& [at, v] :
         {std::pair{0x1Cu, -2.0f}, {0x20u, 5.75f}, {0x24u, -3.0f}, {0x28u, 7.9f}, {0x2Cu, 1.5f}, {0x30u, -0.25f}})
      set(kParams + at, v);
    for (u32 n = 0; n < 32; ++n) c.regs.fpr[n] = {f64(n) + 0.5, -f64(n)};
  }
  rt::Cpu& cpu() { return bench.cpu(); }
  void set(u32 addr, f32 v) { rt::write32(cpu(), addr, bits(v)); }
  // Writes the whole state, since a step leaves changes behind and the next case must not start
  // from them. Joint flags and parameters are not touched.
  void place(const Lift& l) {
    rt::Cpu& c = cpu();
    rt::write8(c, kGround + 0xC4, l.state);
    rt::write8(c, kGround + 0xC5, l.flags);
    rt::write32(c, kGround + 0xC8, l.timer);
    set(kGround + 0xCC, l.base);
    set(kGround + 0xD0, l.height);
    set(kGround + 0xD4, l.target);
    set(kGround + 0xD8, l.limit);
    set(kGround + 0xDC, l.velocity);
    set(kGround + 0xE0, l.accel);
  }
  void check(const std::string& what) {
    rt::write32(cpu(), kLog, 0);
    testing::expect_clean_check(bench, checked, what, kProcess, {kGObj});
  }
};

TEST_P(HambryLiftLockstep, EveryState) {
  // Timers sit on both sides of the stretch's end, 299 and 300. In the rounding case the velocity
  // becomes about -0.2, which is lost when added to 1.0e7f, where floats are 1 apart.
  const struct {
    std::string what;
    Lift l;
  } cases[] = {
      {"rest counts down", {0, 0x00, 2, 40, 40, 40, 0, 0, 0}},
      {"rest ends from 0", {0, 0x3F, 0, 40, 40, 40, 0, 0, 0}},
      {"rest ends from 400", {0, 0xC0, 0xFFFFFFFF, 40, 40, 40, 0, 0, 0}},
      {"stretch", {1, 0x00, 299, 40, 40, 40, 0, 0, 0}},
      {"stretch from 0 ends", {1, 0x41, 300, 40, 40, 40, 0, 0, 0}},
      {"stretch from 400 ends", {2, 0xC1, 300, 40, 40, 40, 0, 0, 0}},
      {"stretch from negative", {2, 0x80, 0x80000000, 40, 40, 40, 0, 0, 0}},
      {"arm", {3, 0, 0, 40, 40, 40, 0, 0, 0}},
      {"wait", {4, 0, 1, 40, 40, 40, 0, 0, 0}},
      {"sinking", {5, 0, 0, 40, 10, 2, 0, 0, 0}},
      {"sinking onto", {5, 0, 0, 40, 10, 8.5f, 0, 0, 0}},
      {"sinking past", {5, 0, 0, 40, 10, 9, 0, 0, 0}},
      {"sinking NaN target", {5, 0, 0, 40, 10, kNaN, 0, 0, 0}},
      {"rising", {6, 0, 0, 40, 2, 10, 0, 0, 0}},
      {"rising onto", {6, 0, 0, 40, 2, 3.5f, 0, 0, 0}},
      {"rising past", {6, 0, 0, 40, 2, 3, 0, 0, 0}},
      {"wobble back up", {7, 0, 0, 40, 10, 10, 5, 0.5f, -1}},
      {"wobble back down", {7, 0, 0, 40, 10.5f, 10, 5, 0, 1}},
      {"wobble own side", {7, 0, 0, 40, 12, 10, 5, 0, -1}},
      {"wobble at the limit", {7, 0, 0, 40, 12, 10, 4, 0, -4}},
      {"wobble ends", {7, 0, 77, 40, 12, 10, 4, 3, -4.5f}},
      {"wobble ends, positive", {7, 0, 77, 40, 12, 10, 4, 3, 4.5f}},
      {"wobble NaN acceleration", {7, 0, 77, 40, 12, 10, 4, 3, kNaN}},
      {"wobble rounding", {7, 0, 0, 40, 1.0e7f, 1.0e7f, 5, 0.1f, -0.3f}},
      {"unknown state", {8, 0x80, 5, 40, 40, 40, 0, 0, 0}},
  };
  // Every state ends in the joint write, so each flag word is crossed with the whole table: the
  // first and third words make no dirty call, the second and fourth do.
  for (const u32 flags : {0x02000000u, 0u, 0x40u, 0x00800040u}) {
    rt::write32(cpu(), kJoint4 + 0x14, flags);
    for (const auto& k : cases) {
      place(k.l);
      check(k.what + " flags " + std::to_string(flags));
    }
  }
}

TEST_P(HambryLiftLockstep, TargetChoice) {
  // Some draws are chosen for their conversion to float: 0x01000001 is 2^24 + 1 and becomes 2^24,
  // and 0x7FFFFFFE becomes 2^31. The sink distances come first here, while the parameter block
  // holds the rise pair first.
  const struct {
    std::string what;
    f32 height, sink_near, sink_far, rise_near, rise_far;
    u32 randi;
  } cases[] = {
      {"above sinks", 45, -3, 7.9f, 1, 2, 4},
      {"sink, equal", 41, 6, -6, 1, 2, 11},
      {"sink, no range", 41, 6.5f, 6.5f, 1, 2, 4},
      {"at the base rises", 40, 1, 2, 2.5f, 2.5f, 4},
      {"below rises", 39, 1, 2, -2, 5.75f, 6},
      {"NaN height rises", kNaN, 1, 2, 0, 1, 0},
      {"saturated", 30, 1, 2, 0, 3.0e9f, 0x7FFFFFFE},
      {"NaN distance", 30, 1, 2, 0, kNaN, 0x7FFFFFFF},
      {"huge draw rounds", 30, 1, 2, 0.1f, 3.0e9f, 0x01000001},
      {"negative infinity", 30, 1, 2, -std::numeric_limits<f32>::infinity(), 1, 3},
  };
  for (const auto& k : cases) {
    set(kParams + 0x1C, k.rise_near);
    set(kParams + 0x20, k.rise_far);
    set(kParams + 0x24, k.sink_near);
    set(kParams + 0x28, k.sink_far);
    rt::write32(cpu(), kAnswers, k.randi);
    // State 4 with timer 0 is what makes the process choose at once. Bit 0x40 of the flags starts
    // clear, so a sink has to set it, and 99 is an old target to be replaced.
    place({4, 0x9F, 0, 40, k.height, 99, 0, 0, 0});
    check(k.what);
  }
}

INSTANTIATE_TEST_SUITE_P(FpModes, HambryLiftLockstep, ::testing::Values(u8(0), u8(1)));

}  // namespace
}  // namespace korv::game::stage_grhambry_lift_lockstep_test
