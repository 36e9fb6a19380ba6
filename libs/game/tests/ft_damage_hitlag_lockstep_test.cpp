// The damage states' hit-lag handlers in lockstep against guest code written
// from their steps, in both floating-point modes: the stick shift's flag, the
// threshold circle, the counters against the limit, the exit shift by either
// stick (the second-stick test called from both of its sites), the exit
// request, and the exit rescale with zero, plain and NaN velocities.
// Stand-ins log their arguments and LR in guest memory.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <map>

#include <fmt/format.h>

#include "ft_damage_call_log.h"
#include "game/testing/lockstep_bench.h"
#include "lockstep_expect.h"
#include "ppc/fp_bits.h"
#include "rt/access.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_ft_damage_hitlag();

namespace korv::game::ft_damage_hitlag_lockstep_test {
namespace {

constexpr u32 kEvery = 0x8008E4F0, kExit = 0x8008E714;
constexpr u32 kLog = testing::kDamageCallLog, kAnswer = 0x80980000;
constexpr u32 kGObj = 0x80A10000, kFighter = 0x80A20000, kCommonData = 0x80A30000;
constexpr u32 kReport = 0x800401F0, kSecondStick = 0x800DF608, kExitRequest = 0x8007B7A4, kTurn = 0x8008E5A4,
              kAtan2 = 0x80022C30, kCos = 0x80326240, kSin = 0x803263D4;
const f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

// Floats go into guest memory as raw words, which keeps the sign of -0.0 and the NaN pattern
// intact.
u32 bits(f32 v) { return std::bit_cast<u32>(v); }

// Logs the call, then answers as the callee would.
template <u32 Target, u32 Ints, u32 Floats>
void stand_in(rt::Cpu& c) {
  // Logging has to come first: r3 and f1 carry arguments in and results out, so an answer written
  // earlier would be logged as an argument.
  testing::log_damage_call(c, Target, Ints, Floats);
  const f32 f1 = f32(c.regs.fpr[1].ps0), f2 = f32(c.regs.fpr[2].ps0);
  if (Target == kSecondStick) c.regs.gpr[3] = rt::read32(c, kAnswer);
  if (Target == kAtan2 || Target == kCos || Target == kSin) {
    // The result is computed in single precision and then widened into both halves of f1.
    const f32 r = Target == kAtan2 ? std::atan2(f1, f2) : Target == kCos ? std::cos(f1) : std::sin(f1);
    c.regs.fpr[1] = {f64(r), f64(r)};
  }
}

struct HitlagLockstep : ::testing::TestWithParam<u8> {
  testing::LockstepBench bench;
  // Handed to every check, so it carries over between the cases of one test and starts empty with
  // each new fixture.
  std::map<u32, u64> checked;
  HitlagLockstep() {
    ppc::set_fp_mode(GetParam());
    bench.load(guest_code_ft_damage_hitlag());
    bench.register_unit("vantor/ft/kinds/ftCommon/ftCo_Damage");
    using namespace rt::return_kind;
    bench.register_port(kReport, stand_in<kReport, 2, 2>, none);
    bench.register_port(kSecondStick, stand_in<kSecondStick, 1, 0>, r3);
    bench.register_port(kExitRequest, stand_in<kExitRequest, 2, 0>, none);
    bench.register_port(kTurn, stand_in<kTurn, 1, 0>, none);
    bench.register_port(kAtan2, stand_in<kAtan2, 0, 2>, f1);
    bench.register_port(kCos, stand_in<kCos, 0, 1>, f1);
    bench.register_port(kSin, stand_in<kSin, 0, 1>, f1);
    rt::Cpu& c = cpu();
    const u32 r2 = 0x804DF9E0;
    rt::write32(c, r2 - 0x750C, bits(0.0f));
    rt::write64(c, r2 - 0x7528, std::bit_cast<u64>(0.5));
    rt::write64(c, r2 - 0x7520, std::bit_cast<u64>(3.0));
    rt::write32(c, 0x804D6554, kCommonData);
    rt::write32(c, kCommonData + 0x130, 0x130130);
    // The stick cases are laid around the 0.5 and the 4 written here. A stick at (-0.5, 0) gives a
    // squared length of exactly 0.25, or 0.5 squared, while (0.3, 0.39) gives about 0.242 and
    // stays inside.
    rt::write32(c, kCommonData + 0x1AC, bits(0.5f));
    rt::write32(c, kCommonData + 0x4B0, bits(0.5f));
    rt::write32(c, kCommonData + 0x4B4, 4);
    rt::write32(c, kCommonData + 0x4B8, bits(3.3f));
    rt::write32(c, kCommonData + 0x4BC, bits(6.1f));
    rt::write32(c, kGObj + 0x2C, kFighter);
    rt::write8(c, kFighter + 0xC, 2);
    rt::write8(c, kFighter + 0x221F, 0x08);
    // Set once per fixture; the case loops do not write this pair again.
    rt::write32(c, kFighter + 0xB0, bits(10.25f));
    rt::write32(c, kFighter + 0xB4, bits(-3.5f));
  }
  rt::Cpu& cpu() { return bench.cpu(); }
};

TEST_P(HitlagLockstep, StickShiftOnEveryFrame) {
  struct Case {
    u8 flag, cx, cy;
    f32 x, y;
  };
  // Counters of 3 and 4 sit on either side of the limit. The stick value 1e20 squares to 1e40,
  // beyond single-precision range.
  const Case cases[] = {
      {0x00, 0, 0, 0.9f, 0.0f},    {0x20, 0, 0, 0.3f, 0.4f},     {0x20, 3, 254, 0.3f, 0.39f},
      {0x20, 254, 3, -0.5f, 0.0f}, {0x20, 254, 254, 0.9f, 0.9f}, {0x20, 4, 4, 0.9f, 0.0f},
      {0x20, 3, 4, kNaN, 0.9f},    {0x30, 0, 0, -0.7f, -0.7f},   {0x20, 200, 1, 1e20f, 0.0f},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(fmt::format("flag {:02X} counters {} {} stick {} {}", k.flag, k.cx, k.cy, k.x, k.y));
    rt::Cpu& c = cpu();
    rt::write32(c, kLog, 0);
    rt::write8(c, kFighter + 0x221A, k.flag);
    rt::write8(c, kFighter + 0x670, k.cx);
    rt::write8(c, kFighter + 0x671, k.cy);
    rt::write32(c, kFighter + 0x620, bits(k.x));
    rt::write32(c, kFighter + 0x624, bits(k.y));
    testing::expect_clean_check(bench, checked, "", kEvery, {kGObj});
  }
}

TEST_P(HitlagLockstep, ExitShiftRequestAndRescale) {
  struct Case {
    f32 x, y, sx, sy;
    u32 second, request, input;
    f32 vx, vy;
  };
  // Inputs 0x80000000 and 0x7FFFFFFF separate the top bit from all the others. Velocity (3, 4) has
  // length 5, both zero signs appear, and 1e-20 squares to 1e-40, below the smallest normal
  // single.
  const Case cases[] = {
      {0.0f, 0.0f, 0.9f, 0.1f, 0, 0, 0, 3.0f, 4.0f},           {0.0f, 0.0f, 0.9f, 0.1f, 1, 5, 0, 3.0f, 4.0f},
      {0.3f, 0.4f, 0.9f, 0.1f, 1, 0, 0x80000000u, 3.0f, 4.0f}, {0.3f, 0.4f, 0.0f, 0.0f, 0, 1, 0x80000001u, -2.0f, 0.5f},
      {0.6f, -0.2f, 0.0f, 0.0f, 0, 0, 0x80000000u, 0.0f, 0.0f}, {0.6f, -0.2f, 0.0f, 0.0f, 0, 0, 0x80000000u, -0.0f, 0.0f},
      {0.6f, -0.2f, 0.0f, 0.0f, 0, 0, 0x80000000u, 0.0f, 2.0f}, {0.1f, 0.1f, 0.0f, 0.0f, 0, 0, 0x80000000u, kNaN, 1.0f},
      {0.1f, 0.1f, 0.0f, 0.0f, 0, 0, 0x7FFFFFFFu, 3.0f, 4.0f},  {kNaN, 0.1f, 0.9f, 0.0f, 1, 0, 0x80000000u, 1e-20f, 1e-20f},
      // the second-stick answer is tested for nonzero
      {0.0f, 0.0f, 0.9f, 0.1f, 2, 5, 0, 3.0f, 4.0f},           {0.3f, 0.4f, 0.9f, 0.1f, 0x80000000u, 0, 0, 3.0f, 4.0f},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(fmt::format("stick {} {} second {} {} ({}), request {}, input {:08X}, velocity {} {}", k.x, k.y,
                             k.sx, k.sy, k.second, k.request, k.input, k.vx, k.vy));
    rt::Cpu& c = cpu();
    rt::write32(c, kLog, 0);
    rt::write32(c, kAnswer, k.second);
    rt::write32(c, kFighter + 0x620, bits(k.x));
    rt::write32(c, kFighter + 0x624, bits(k.y));
    rt::write32(c, kFighter + 0x638, bits(k.sx));
    rt::write32(c, kFighter + 0x63C, bits(k.sy));
    rt::write32(c, kFighter + 0x2344, k.request);
    rt::write32(c, kFighter + 0x65C, k.input);
    rt::write32(c, kFighter + 0x8C, bits(k.vx));
    rt::write32(c, kFighter + 0x90, bits(k.vy));
    // Nonzero and above the limit of 4, so either a reset or an increment would show in the check
    // after the run.
    rt::write8(c, kFighter + 0x670, 7);
    testing::expect_clean_check(bench, checked, "", kExit, {kGObj});
    EXPECT_EQ(rt::read8(c, kFighter + 0x670), 7);  // the exit leaves the counters
  }
}

// Both tests run under modes 0 and 1, each time on a newly built fixture.
INSTANTIATE_TEST_SUITE_P(FpModes, HitlagLockstep, ::testing::Values(u8(0), u8(1)));

}  // namespace
}  // namespace korv::game::ft_damage_hitlag_lockstep_test
