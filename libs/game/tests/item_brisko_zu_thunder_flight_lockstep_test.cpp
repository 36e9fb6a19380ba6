// The thunder ball's steering and reversal in lockstep against guest code
// written from their steps, in both floating-point modes: the steering
// decision, the dead zone on each axis, the full and proportional turns in
// both directions, the wrap into [-2 pi, 2 pi] and the velocity from the
// heading; the reversal's half turn, its wrap into [0, 2 pi] and the reset
// histories. The stand-ins log their arguments and return addresses in guest
// memory and answer from it.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <map>

#include "both_fp_modes.h"
#include "game/guest_data.h"
#include "game/testing/lockstep_bench.h"
#include "guest_call_log.h"
#include "lockstep_expect.h"
#include "ppc/fp_bits.h"
#include "rt/access.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_item_brisko_zu_thunder_flight();

namespace korv::game::item_brisko_zu_thunder_flight_lockstep_test {
namespace item_brisko_zu_thunder_flight_lockstep_test {
namespace {

constexpr u32 kGObj = 0x80A00000, kItem = 0x80A10000, kKindData = 0x80A30000, kAttrs = 0x80A40000;
constexpr u32 kCaster = 0x80A50000;
constexpr u32 kPhys = 0x802ABCDC, kReverse = 0x802AC098;
constexpr u32 kLog = 0x80B40000, kAnswers = 0x80B3F000;  // hold, stick x, stick y, angle, cross z
constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

void put(rt::Cpu& c, u32 a, f32 v) { rt::write32(c, a, std::bit_cast<u32>(v)); }
// Slots count words, so slot 3, the angle, is read at kAnswers + 12. The value is widened from
// single to double as a guest float register holds it.
f64 answer_f(rt::Cpu& c, u32 slot) { return ppc::single_to_double(rt::read32(c, kAnswers + 4 * slot)); }

void spoil(rt::Cpu& c, bool keep_f1) {
  c.regs.gpr[0] = 0x5A5A5A5A;
  for (u32 r = 4; r <= 12; ++r) c.regs.gpr[r] = 0x5A5A5A00 + r;
  for (u32 r = 0; r <= 13; ++r)
    if (r != 1 || !keep_f1) c.regs.fpr[r] = {-77.0 - r, 99.0 + r};
}
void hold(rt::Cpu& c) {
  testing::log_guest_registers(c, kLog, 0x80117D9C, 1, 0);
  spoil(c, false);
  c.regs.gpr[3] = rt::read32(c, kAnswers);
}
void stick(rt::Cpu& c) {
  testing::log_guest_registers(c, kLog, 0x800865D8, 3, 0);
  // The output addresses arrive in r4 and r5, so both words are written before spoil destroys
  // those registers.
  rt::write32(c, c.regs.gpr[4], rt::read32(c, kAnswers + 4));
  rt::write32(c, c.regs.gpr[5], rt::read32(c, kAnswers + 8));
  spoil(c, false);
}
void angle(rt::Cpu& c) {
  testing::log_guest_registers(c, kLog, 0x8000D620, 2, 0);
  spoil(c, true);
  const f64 v = answer_f(c, 3);
  c.regs.fpr[1] = {v, v};
}
void cross(rt::Cpu& c) {
  testing::log_guest_registers(c, kLog, 0x8000D530, 3, 0);
  // x and y get 0.125 and -0.125, two fixed values that are not zero, so code that took its turn
  // direction from the wrong component would go wrong in the case where z is 0.
  rt::write32(c, c.regs.gpr[5], 0x3E000000);
  rt::write32(c, c.regs.gpr[5] + 4, 0xBE000000);
  rt::write32(c, c.regs.gpr[5] + 8, rt::read32(c, kAnswers + 16));
  spoil(c, false);
}
template <u32 Target, bool Cos>
void trig(rt::Cpu& c) {
  testing::log_guest_registers(c, kLog, Target, 0, 1);
  // The argument is narrowed to single before the host's sine or cosine is taken, and it is read
  // before f1 is replaced.
  const f32 x = f32(c.regs.fpr[1].ps0);
  const f64 v = f64(Cos ? std::cos(x) : std::sin(x));
  spoil(c, true);
  c.regs.fpr[1] = {v, v};
}
template <u32 Target, u32 Ints>
void logged(rt::Cpu& c) {
  testing::log_guest_registers(c, kLog, Target, Ints, 0);
  spoil(c, false);
  c.regs.gpr[3] = 0x5A5A0003;
}

struct Bench {
  Bench() {
    bench.load(guest_code_item_brisko_zu_thunder_flight());
    bench.register_unit("vantor/it/kinds/itbriskozuthunderball");
    bench.register_port(0x80117D9C, hold, rt::return_kind::r3);
    bench.register_port(0x800865D8, stick, rt::return_kind::none);
    bench.register_port(0x8000D620, angle, rt::return_kind::f1);
    bench.register_port(0x8000D530, cross, rt::return_kind::none);
    bench.register_port(0x80326240, trig<0x80326240, true>, rt::return_kind::f1);
    bench.register_port(0x803263D4, trig<0x803263D4, false>, rt::return_kind::f1);
    bench.register_port(0x80117F00, logged<0x80117F00, 2>, rt::return_kind::none);
    bench.register_port(0x802AC58C, logged<0x802AC58C, 1>, rt::return_kind::none);
    rt::Cpu& c = bench.cpu();
    rt::write32(c, kGObj + 0x2C, kItem);
    rt::write32(c, kItem + 0xC4, kKindData);
    rt::write32(c, kKindData + 4, kAttrs);
    put(c, kSda2Base + 0x700, 0.0f);
    put(c, kSda2Base + 0x704, 45.0f);
    rt::write32(c, kSda2Base + 0x708, 0x3C8EFA35);
    rt::write64(c, kSda2Base + 0x710, std::bit_cast<u64>(6.283185307179586));
    rt::write64(c, kSda2Base + 0x718, std::bit_cast<u64>(3.141592653589793));
    // In order: life, flight speed, start angle in degrees, stick threshold, and turn rate in
    // degrees per step.
    const f32 attrs[5] = {120.0f, 2.75f, 90.0f, 0.3f, 6.5f};
    for (u32 n = 0; n < 5; ++n) put(c, kAttrs + 4 * n, attrs[n]);
  }
  rt::Cpu& cpu() { return bench.cpu(); }
  // Gives each history entry its own value, so a shift by the wrong distance or in the wrong order
  // shows: position entry 3 has y = 10 * 3 + 1 - 0.3 = 30.7. The sixteen positions of 12 bytes
  // from 0xDEC end exactly where the sixteen headings begin, at 0xEAC, and those end at the speed,
  // 0xEEC.
  void histories(f32 heading) {
    rt::Cpu& c = cpu();
    for (u32 n = 0; n < 16; ++n) {
      put(c, kItem + 0xEAC + 4 * n, heading + 0.125f * f32(n));
      for (u32 k = 0; k < 3; ++k) put(c, kItem + 0xDEC + 12 * n + 4 * k, f32(10 * n + k) - 0.3f);
    }
    // Entry 0 is written again because the loop adds 0.0 to it, which turns a heading of minus
    // zero into plus zero; the reversal's last case needs the minus sign.
    put(c, kItem + 0xEAC, heading);
    for (u32 k = 0; k < 3; ++k) put(c, kItem + 0x4C + 4 * k, -4.5f + f32(k));
    put(c, kItem + 0x40, 0.3f);
    put(c, kItem + 0x44, -0.7f);
    put(c, kItem + 0x48, 0.9f);
    put(c, kItem + 0xEEC, 2.75f);
  }
  testing::LockstepBench bench;
  std::map<u32, u64> counts;
};

TEST(BriskoThunderFlightLockstep, Steering) {
  Bench b;
  rt::Cpu& c = b.cpu();
  struct Case {
    const char* what;
    u32 released, caster, owner, hold;
    f32 stick_x, stick_y, angle, cross_z, heading;
  };
  // The two angles around 45 degrees are neighbouring singles on either side of pi / 4, where the
  // full turn gives way to the proportional one. A step of 6.5 degrees is about 0.1134, so 6.27
  // becomes 6.3834 and wraps to about 0.1003. -20 lies more than a full turn below -2 pi, which
  // tells one correction from a repeated one. The hold answer 0x101 has a low byte of 1, so it
  // tells a test of the whole word from one of the byte.
  const Case cases[] = {
      {"far, counter-clockwise", 0, kCaster, kCaster, 1, 0.9f, 0.1f, 1.5f, 0.5f, 1.0f},
      {"far, clockwise", 0, kCaster, kCaster, 1, -0.9f, 0.1f, 2.9f, -0.5f, 1.0f},
      {"at 45 degrees", 0, kCaster, kCaster, 1, 0.9f, 0.1f, 0.78539819f, 0.5f, 1.0f},
      {"just below 45 degrees", 0, kCaster, kCaster, 1, 0.9f, 0.1f, 0.78539813f, 0.5f, 1.0f},
      {"near, counter-clockwise", 0, kCaster, kCaster, 1, 0.1f, 0.8f, 0.3f, 0.25f, -2.0f},
      {"near, clockwise", 0, kCaster, kCaster, 1, 0.1f, -0.8f, 0.3f, -0.25f, 3.0f},
      {"no cross", 0, kCaster, kCaster, 1, 0.9f, 0.0f, 1.5f, 0.0f, 1.0f},
      {"angle not a number", 0, kCaster, kCaster, 1, 0.9f, 0.0f, kNaN, 0.5f, 1.0f},
      {"dead zone on both axes", 0, kCaster, kCaster, 1, 0.3f, -0.3f, 1.5f, 0.5f, 1.0f},
      {"stick not a number", 0, kCaster, kCaster, 1, kNaN, kNaN, 1.5f, 0.5f, 1.0f},
      {"wraps above 2 pi", 0, kCaster, kCaster, 1, 0.9f, 0.0f, 1.5f, 0.5f, 6.27f},
      {"wraps below -2 pi", 0, kCaster, kCaster, 1, 0.9f, 0.0f, 1.5f, -0.5f, -6.27f},
      {"keeps -4", 0, kCaster, kCaster, 1, 0.9f, 0.0f, 1.5f, 0.0f, -4.0f},
      {"far below -2 pi", 0, kCaster, kCaster, 1, 0.9f, 0.0f, 1.5f, 0.0f, -20.0f},
      {"released", 1, kCaster, kCaster, 1, 0.9f, 0.0f, 1.5f, 0.5f, 1.0f},
      {"no caster", 0, 0, kCaster, 1, 0.9f, 0.0f, 1.5f, 0.5f, 1.0f},
      {"owner changed", 0, kCaster, kCaster + 4, 1, 0.9f, 0.0f, 1.5f, 0.5f, 1.0f},
      {"let go", 0, kCaster, kCaster, 0x101, 0.9f, 0.0f, 1.5f, 0.5f, 1.0f},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    rt::write32(c, kLog, 0);
    rt::write32(c, kItem + 0xF00, k.released);
    rt::write32(c, kItem + 0xF04, k.caster);
    rt::write32(c, kItem + 0x518, k.owner);
    rt::write32(c, kAnswers, k.hold);
    put(c, kAnswers + 4, k.stick_x);
    put(c, kAnswers + 8, k.stick_y);
    put(c, kAnswers + 12, k.angle);
    put(c, kAnswers + 16, k.cross_z);
    b.histories(k.heading);
    c.regs.fpscr = 0;
    // f31 and r29 to r31 must survive the call; the two halves of f31 differ, so restoring just
    // one of them shows.
    c.regs.fpr[31] = {-31.5, 2.0};
    for (u32 r = 29; r < 32; ++r) c.regs.gpr[r] = 0x29290000 + r;
    testing::expect_clean_check(b.bench, b.counts, "steering", kPhys, {kGObj});
  });
}

TEST(BriskoThunderFlightLockstep, Reversal) {
  Bench b;
  rt::Cpu& c = b.cpu();
  struct Case {
    const char* what;
    f32 heading;
    u32 caster, owner;
  };
  // The reversal adds pi and then wraps: -9 becomes about -5.858 and then 0.425. 3.1415925 lands
  // on about 6.283185, just under 2 pi, and needs no wrap. The cases without a caster or with
  // another owner cover the branch that does not ask the caster.
  const Case cases[] = {
      {"heading 0", 0.0f, kCaster, kCaster},
      {"heading 4", 4.0f, kCaster, kCaster},
      {"heading -1", -1.0f, kCaster, kCaster},
      {"heading -9", -9.0f, 0, kCaster},
      {"heading 20", 20.0f, kCaster, kCaster + 4},
      {"heading just below pi", 3.1415925f, kCaster, kCaster},
      {"heading not a number", kNaN, kCaster, kCaster},
      {"heading -0", -0.0f, kCaster, kCaster},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    rt::write32(c, kLog, 0);
    rt::write32(c, kItem + 0xF00, 0);
    rt::write32(c, kItem + 0xF04, k.caster);
    rt::write32(c, kItem + 0x518, k.owner);
    // Frame and trail counts start away from zero, so their reset can be seen.
    rt::write32(c, kItem + 0xEF8, 9);
    rt::write32(c, kItem + 0xEFC, 5);
    // All six trail slots are empty, so the run makes no detach calls.
    for (u32 n = 0; n < 6; ++n) rt::write32(c, kItem + 0xDD4 + 4 * n, 0);
    b.histories(k.heading);
    c.regs.fpscr = 0;
    for (u32 r = 30; r < 32; ++r) c.regs.gpr[r] = 0x30300000 + r;
    testing::expect_clean_check(b.bench, b.counts, "reversal", kReverse, {kGObj});
  });
}

}  // namespace
}  // namespace item_brisko_zu_thunder_flight_lockstep_test
}  // namespace korv::game::item_brisko_zu_thunder_flight_lockstep_test
