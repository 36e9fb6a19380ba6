// The charging creature's charge entry, run and leap physics and departure
// physics in lockstep against guest code written from their steps, in both
// floating-point modes: count-downs that are not singles, facings of both
// signs, -0.0 and NaN, collision modes 1 and others, vertical speeds below,
// at and above the limit and NaN, and huge flight vectors.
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

const korv::testing::GuestCode& guest_code_item_tevrik_flight_lockstep();

namespace korv::game::item_tevrik_flight_lockstep_test {
namespace {

constexpr u32 kEnter1 = 0x802CE008, kPhys1 = 0x802CE308, kPhys2 = 0x802CE5DC;
constexpr u32 kGObj = 0x80A00000, kItem = 0x80A10000, kKind = 0x80A20000, kAttrs = 0x80A30000;
constexpr u32 kJoints = 0x80A40000;
constexpr u32 kLog = 0x80A90000;
constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();
constexpr f32 kHuge = 3.0e38f;

u32 bits(f32 v) { return std::bit_cast<u32>(v); }

template <u32 Target, u32 Ints>
void stand_in(rt::Cpu& c) {
  testing::log_guest_registers(c, kLog, Target, Ints, 0);
}

struct TevrikFlightLockstep : ::testing::TestWithParam<u8> {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
  TevrikFlightLockstep() {
    ppc::set_fp_mode(GetParam());
    bench.load(guest_code_item_tevrik_flight_lockstep());
    bench.register_unit("vantor/it/kinds/ittevrik");
    bench.register_port(0x80268E5C, stand_in<0x80268E5C, 3>, rt::return_kind::none);
    bench.register_port(0x8027A160, stand_in<0x8027A160, 2>, rt::return_kind::none);
    bench.register_port(0x8027A344, stand_in<0x8027A344, 1>, rt::return_kind::none);
    rt::Cpu& c = cpu();
    c.regs.gpr[2] = 0x804DF9E0;
    c.regs.gpr[13] = 0x804DB6A0;
    set(0x804DF9E0 - 0x2400, 0.0f);
    // This constant and the zero before it lie at fixed distances below gpr[2], so their addresses
    // have to move with that base.
    rt::write64(c, 0x804DF9E0 - 0x23F8, 0x4330000080000000ull);
    rt::write32(c, kGObj + 0x2C, kItem);
    rt::write32(c, kItem + 0xC4, kKind);
    rt::write32(c, kKind + 4, kAttrs);
    rt::write32(c, kItem + 0xBBC, kJoints);
    rt::write32(c, kJoints + 8, 0x80A41230);
    for (u32 n = 0; n < 32; ++n) c.regs.fpr[n] = {f64(n) + 0.5, -f64(n)};
  }
  rt::Cpu& cpu() { return bench.cpu(); }
  void set(u32 addr, f32 v) { rt::write32(cpu(), addr, bits(v)); }
  void check(const std::string& what, u32 fn) {
    rt::write32(cpu(), kLog, 0);
    testing::expect_clean_check(bench, checked, what, fn, {kGObj});
  }
};

TEST_P(TevrikFlightLockstep, ChargeEntry) {
  // Counts are converted as signed words. 16777217 is one more than 2 to the 24th and rounds to
  // 16777216 in a single, 0x80000000 is -2147483648 and exact, and 2147483647 rounds up to
  // 2147483648. A speed of 3.0e38 times a facing of 3.0 is past the largest single.
  const struct {
    std::string what;
    u32 frames;
    f32 speed, facing;
  } cases[] = {
      {"ten frames to the right", 10, 2.75f, 1.0f},
      {"to the left", 0, 2.75f, -1.0f},
      {"a count that is not a single", 16777217, 0.1f, 1.0f},
      {"the most negative count", 0x80000000u, -3.5f, -0.0f},
      {"a NaN facing", 0xFFFFFFFFu, 1.0f, kNaN},
      {"an overflowing speed", 2147483647, kHuge, 3.0f},
  };
  // The 9.0 laid in the flight vector's y is a stale value that the charge entry has to replace.
  for (const auto& k : cases) {
    rt::write32(cpu(), kAttrs + 0x18, k.frames);
    set(kAttrs + 4, k.speed);
    set(kItem + 0x2C, k.facing);
    set(kItem + 0xE38, 9.0f);
    check("charge entry: " + k.what, kEnter1);
  }
}

TEST_P(TevrikFlightLockstep, RunLeapAndDeparturePhysics) {
  // When airborne, fall is taken from flight_y and the result is held at minus the limit: -3.75
  // gives -4.125 and so -4.0, while -3.625 lands on -4.0 itself. A NaN fails the comparison and is
  // not clamped. In the huge case the difference, -6.0e38, does not fit a single even before the
  // clamp.
  const struct {
    std::string what;
    u32 mode;
    f32 flight_y, fall, limit;
  } cases[] = {
      {"running on the ground", 0, -1.0f, 0.375f, 4.0f},
      {"mode 2", 2, -1.0f, 0.375f, 4.0f},
      {"airborne", 1, -1.0f, 0.375f, 4.0f},
      {"below the limit", 1, -3.75f, 0.375f, 4.0f},
      {"exactly at the limit", 1, -3.625f, 0.375f, 4.0f},
      {"a NaN speed", 1, kNaN, 0.375f, 4.0f},
      {"a NaN limit", 1, -100.0f, 0.375f, kNaN},
      {"a negative limit", 1, 2.0f, 0.1f, -1.0f},
      {"huge", 1, -kHuge, kHuge, kHuge},
  };
  for (const auto& k : cases) {
    rt::write32(cpu(), kItem + 0xC0, k.mode);
    set(kAttrs + 0x10, k.limit);
    set(kAttrs + 0x14, k.fall);
    set(kItem + 0xE34, 0.7f);
    set(kItem + 0xE38, k.flight_y);
    set(kItem + 0xE3C, -0.3f);
    for (u32 i = 0; i < 6; ++i) set(kItem + 0x40 + 4 * i, 1.1f * f32(i) - 2.0f);
    check("run and leap: " + k.what, kPhys1);
    // The fields are not laid again before this check, so the departure starts from whatever the
    // run check leaves.
    check("departure: " + k.what, kPhys2);
  }
}

INSTANTIATE_TEST_SUITE_P(FpModes, TevrikFlightLockstep, ::testing::Values(u8(0), u8(1)));

}  // namespace
}  // namespace korv::game::item_tevrik_flight_lockstep_test
