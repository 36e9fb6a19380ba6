// The old wenderly zone test and wind callback in lockstep against guest code
// written from their steps: points inside, on and beyond each bound with the
// bounds in either order and NaNs on either side, and the callback's wind
// outputs with fighters in and out of each side's zone.
#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "game/testing/lockstep_bench.h"
#include "item_kind_lockstep_stand_ins.h"
#include "lockstep_expect.h"
#include "rt/access.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_stage_oldwenderly_zone_lockstep();

namespace korv::game::stage_oldwenderly_zone_lockstep_test {
namespace stage_oldwenderly_zone_lockstep_test {
namespace {

namespace lk = item_kind_lockstep;
namespace rk = rt::return_kind;

// The scratch blocks sit at least 0x10000 bytes apart, so small offsets such as kGp + 0xDC or
// kParams + 0x28 stay inside their own block.
constexpr u32 kSource = 0x80A00000, kGp = 0x80A10000, kFighter = 0x80A20000, kParams = 0x80A40000, kPoint = 0x80A50000,
              kOut = 0x80A60000, kPosition = 0x80A70000;
// Holds a pointer, not a parameter: the fixture stores the address kParams here.
constexpr u32 kParamWord = 0x804D6A98;
constexpr u32 kZone = 0x8021128C, kCallback = 0x802112F4;

// Replaces the guest routine at 0x80086644 and answers from kPosition, so a case moves the fighter
// by writing there and kFighter needs no contents.
void position(rt::Cpu& c) {
  // Taken before stand_in runs, so the copy below does not depend on what that leaves in the
  // register.
  const u32 out = c.regs.gpr[4];
  lk::stand_in<0x80086644, 2>(c);
  // Copies raw words rather than floats, which keeps a NaN's bits exactly as the case wrote them.
  for (u32 k = 0; k < 3; ++k) rt::write32(c, out + 4 * k, rt::read32(c, kPosition + 4 * k));
}

struct ZoneLockstep : ::testing::Test {
  testing::LockstepBench bench;
  // Shared by the cases of one test; gtest builds a new fixture for each test, so it starts empty
  // every time.
  std::map<u32, u64> checked;
  ZoneLockstep() {
    bench.load(guest_code_stage_oldwenderly_zone_lockstep());
    bench.register_unit("vantor/gr/groldwenderly");
    bench.register_port(0x80086644, position, rk::none);
    rt::write32(cpu(), kSource + 0x2C, kGp);
    rt::write32(cpu(), kParamWord, kParams);
    const f32 params[] = {-3.3f, 150.5f, 20.25f, -150.5f, -20.25f, -5.0f, 80.0f};
    // Entry i lands at 0x10 + 4 * i, so 20.25 (i = 2) is at 0x18 and 80.0 (i = 6) at 0x28.
    for (u32 i = 0; i < 7; ++i) rt::write32(cpu(), kParams + 0x10 + 4 * i, std::bit_cast<u32>(params[i]));
  }
  rt::Cpu& cpu() { return bench.cpu(); }
  // Fills both halves of the paired register with the single widened to double, which is exact.
  void set_f(u32 n, f32 v) { cpu().regs.fpr[n] = {f64(v), f64(v)}; }
};

const f32 kNan = std::numeric_limits<f32>::quiet_NaN();

TEST_F(ZoneLockstep, ZoneTest) {
  struct Case {
    std::string what;
    // The point is passed through memory at kPoint, while the four bounds go in f1 to f4 in the
    // order x1, x2, y1, y2.
    f32 x, y, x1, x2, y1, y2;
  };
  // In the tiny zone the distances to the x bounds are about 1e-30 and 9e-30, both representable,
  // but their product near 1e-59 would round to zero in single precision.
  const std::vector<Case> cases = {
      {"inside", 1.0f, 1.0f, 0.0f, 2.0f, 0.0f, 2.0f},
      {"inside, bounds reversed", 1.0f, 1.0f, 2.0f, 0.0f, 2.0f, 0.0f},
      {"on the low x bound", 0.0f, 1.0f, 0.0f, 2.0f, 0.0f, 2.0f},
      {"on the high x bound", 2.0f, 1.0f, 2.0f, 0.0f, 0.0f, 2.0f},
      {"on the high y bound", 1.0f, 2.0f, 0.0f, 2.0f, 2.0f, 0.0f},
      {"below y", 1.0f, -0.5f, 0.0f, 2.0f, 0.0f, 2.0f},
      {"equal x bounds", 1.0f, 1.0f, 1.0f, 1.0f, 0.0f, 2.0f},
      {"NaN point", kNan, 1.0f, 0.0f, 2.0f, 0.0f, 2.0f},
      {"NaN y", 1.0f, kNan, 0.0f, 2.0f, 0.0f, 2.0f},
      {"NaN first bound", 1.0f, 1.0f, kNan, 2.0f, 0.0f, 2.0f},
      {"NaN last bound", 1.0f, 1.0f, 0.0f, 2.0f, 0.0f, kNan},
      {"tiny zone", 1e-30f, 1.0f, 0.0f, 1e-29f, 0.0f, 2.0f},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    rt::write32(cpu(), kPoint, std::bit_cast<u32>(k.x));
    rt::write32(cpu(), kPoint + 4, std::bit_cast<u32>(k.y));
    set_f(1, k.x1);
    set_f(2, k.x2);
    set_f(3, k.y1);
    set_f(4, k.y2);
    lk::clear_log(cpu());
    testing::expect_clean_check(bench, checked, k.what, kZone, {kPoint});
  }
}

TEST_F(ZoneLockstep, WindCallback) {
  struct Case {
    std::string what;
    u32 output;
    f32 x, y;
  };
  // The x of 20.25 and the y of 80.0 repeat fixture parameters bit for bit, so changing those
  // parameters means changing these cases too.
  const std::vector<Case> cases = {
      {"no wind", 0, 50.0f, 10.0f},
      {"right wind, in its zone", 2, 50.0f, 10.0f},
      {"right wind, in the left zone", 2, -50.0f, 10.0f},
      {"right wind, on its bound", 2, 20.25f, 10.0f},
      {"left wind, in its zone", 1, -50.0f, 10.0f},
      {"left wind, above the zone", 1, -50.0f, 80.0f},
      {"left wind, NaN position", 1, kNan, 10.0f},
      {"unknown output", 3, 50.0f, 10.0f},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    rt::write32(cpu(), kGp + 0xDC, k.output);
    rt::write32(cpu(), kPosition, std::bit_cast<u32>(k.x));
    rt::write32(cpu(), kPosition + 4, std::bit_cast<u32>(k.y));
    // The third coordinate is 1.0f in every case; only x and y vary.
    rt::write32(cpu(), kPosition + 8, 0x3F800000);
    // Refilled for each case so that output words left by the previous one cannot pass for fresh
    // results.
    for (u32 i = 0; i < 3; ++i) rt::write32(cpu(), kOut + 4 * i, 0xDEADBEEF);
    lk::clear_log(cpu());
    testing::expect_clean_check(bench, checked, k.what, kCallback, {kSource, kFighter, kOut});
  }
}

}  // namespace
}  // namespace stage_oldwenderly_zone_lockstep_test
}  // namespace korv::game::stage_oldwenderly_zone_lockstep_test
