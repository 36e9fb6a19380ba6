// The arrow's flight collision, stuck animation and reflection in lockstep
// against guest code written from their steps, in both floating-point modes:
// the angle rules by facing (their two angle sites and the line's third),
// the limit, the line that sticks the arrow; the wobble by count from its
// add and subtract random-number sites, the expiry and its 301st frame; and
// the reflection's half turn stepped back by pi. The stand-ins log their
// arguments and return addresses in guest memory and answer from it.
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

const korv::testing::GuestCode& guest_code_item_hestor_arrow_states();

namespace korv::game::item_hestor_arrow_states_lockstep_test {
namespace item_hestor_arrow_states_lockstep_test {
namespace {

constexpr u32 kGObj = 0x80A00000, kItem = 0x80A10000, kRoot = 0x80A20000, kKindData = 0x80A30000;
constexpr u32 kAttrs = 0x80A40000;
constexpr u32 kColl1 = 0x802A9138, kAnim4 = 0x802A96E4, kReflected = 0x802A9D4C;
constexpr u32 kLog = 0x80B40000, kAnswers = 0x80B3F000;  // line hit, line ok, life, random, normal x, normal y
constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

void put(rt::Cpu& c, u32 a, f32 v) { rt::write32(c, a, std::bit_cast<u32>(v)); }

void spoil(rt::Cpu& c, bool keep_f1) {
  c.regs.gpr[0] = 0x5A5A5A5A;
  for (u32 r = 4; r <= 12; ++r) c.regs.gpr[r] = 0x5A5A5A00 + r;
  for (u32 r = 0; r <= 13; ++r)
    if (r != 1 || !keep_f1) c.regs.fpr[r] = {-77.0 - r, 99.0 + r};
}
// Slot picks the answer word, counted from 1: slot 2 returns the word at kAnswers + 4 and slot 3
// the one at kAnswers + 8. Slot 0 means no answer, and r3 then gets junk.
template <u32 Target, u32 Ints, u32 Slot = 0>
void logged(rt::Cpu& c) {
  testing::log_guest_registers(c, kLog, Target, Ints, 0);
  spoil(c, false);
  c.regs.gpr[3] = Slot == 0 ? 0x5A5A0003 : rt::read32(c, kAnswers + 4 * (Slot - 1));
}
void atan2(rt::Cpu& c) {
  testing::log_guest_registers(c, kLog, 0x80022C30, 0, 2);
  // Both arguments are read before spoil, which would replace f2. Narrowing them to single selects
  // the float overload.
  const f64 v = f64(std::atan2(f32(c.regs.fpr[1].ps0), f32(c.regs.fpr[2].ps0)));
  spoil(c, true);
  c.regs.fpr[1] = {v, v};
}
void line_check(rt::Cpu& c) {
  testing::log_guest_registers(c, kLog, 0x8026EA20, 6, 0);
  // The outputs go through r6 and r8 while those registers still hold the caller's pointers. They
  // are written on a miss as well, so the return value alone tells hit from miss.
  rt::write32(c, c.regs.gpr[6], rt::read32(c, kAnswers + 16));
  rt::write32(c, c.regs.gpr[6] + 4, rt::read32(c, kAnswers + 20));
  rt::write32(c, c.regs.gpr[6] + 8, 0);
  rt::write32(c, c.regs.gpr[8], 0x11);
  spoil(c, false);
  c.regs.gpr[3] = rt::read32(c, kAnswers);
}
void randf(rt::Cpu& c) {
  testing::log_guest_registers(c, kLog, 0x80380528, 0, 0);
  spoil(c, true);
  const f64 v = ppc::single_to_double(rt::read32(c, kAnswers + 12));
  // Both lanes receive the case's random number, after spoil has filled the other registers.
  c.regs.fpr[1] = {v, v};
}

struct Bench {
  Bench() {
    bench.load(guest_code_item_hestor_arrow_states());
    bench.register_unit("vantor/it/kinds/ithestorarrow");
    const struct {
      u32 addr;
      rt::HostFn fn;
      rt::ReturnKind kind;
    } stand_ins[] = {
        {0x80022C30, atan2, rt::return_kind::f1},
        {0x80388220, logged<0x80388220, 3>, rt::return_kind::none},
        {0x803732E8, logged<0x803732E8, 1>, rt::return_kind::none},
        {0x8026EA20, line_check, rt::return_kind::r3},
        {0x80054ED8, logged<0x80054ED8, 1, 2>, rt::return_kind::r3},
        {0x80043558, logged<0x80043558, 2>, rt::return_kind::none},
        {0x800567C0, logged<0x800567C0, 3>, rt::return_kind::none},
        {0x802A9458, logged<0x802A9458, 1>, rt::return_kind::none},
        {0x802A7E40, logged<0x802A7E40, 1>, rt::return_kind::none},
        {0x80380528, randf, rt::return_kind::f1},
        {0x80273130, logged<0x80273130, 1, 3>, rt::return_kind::r3},
        {0x802A8330, logged<0x802A8330, 1>, rt::return_kind::none},
        {0x802787B4, logged<0x802787B4, 2>, rt::return_kind::none},
        {0x802756D0, logged<0x802756D0, 1>, rt::return_kind::none},
        {0x8026BB44, logged<0x8026BB44, 1>, rt::return_kind::none},
        {0x80371590, logged<0x80371590, 1>, rt::return_kind::none},
    };
    for (const auto& s : stand_ins) bench.register_port(s.addr, s.fn, s.kind);
    rt::Cpu& c = bench.cpu();
    rt::write32(c, kGObj + 0x28, kRoot);
    rt::write32(c, kGObj + 0x2C, kItem);
    rt::write32(c, kItem + 0xC4, kKindData);
    rt::write32(c, kKindData + 4, kAttrs);
    put(c, kSda2Base + 0x700, 0.0f);
    put(c, kSda2Base + 0x704, 1.0f);
    rt::write32(c, kSda2Base + 0x708, 0x3C8EFA35);
    rt::write64(c, kSda2Base + 0x710, std::bit_cast<u64>(3.141592653589793));
    rt::write64(c, kSda2Base + 0x718, std::bit_cast<u64>(2.0));
    put(c, kAttrs + 0x20, 1.0f);
    // Seven entries for counts 0 to 6. The values differ from one another, so reading a
    // neighbouring entry would change the result.
    const f32 spans[7] = {4.0f, 6.5f, 3.25f, 9.0f, 1.75f, 12.5f, 0.3f};
    const f32 offsets[7] = {-2.0f, -3.125f, 1.5f, -4.5f, 0.875f, -6.25f, 7.0f};
    for (u32 n = 0; n < 7; ++n) {
      put(c, 0x803F6AA4 + 4 * n, spans[n]);
      put(c, 0x803F6A84 + 4 * n, offsets[n]);
    }
    rt::write32(c, kItem + 0xEB8, 0x8004);
  }
  rt::Cpu& cpu() { return bench.cpu(); }
  // Call before each check, or the log would still hold the previous case's calls. The flags
  // argument sets the root joint's flags, which stay 0 unless a test varies them.
  void begin(u32 flags = 0) {
    rt::Cpu& c = cpu();
    rt::write32(c, kLog, 0);
    rt::write32(c, kRoot + 0x14, flags);
    c.regs.fpscr = 0;
    c.regs.fpr[31] = {-31.5, 2.0};
    // Recognisable values in registers a callee must preserve, as in f31 above, so that a faulty
    // restore can be seen.
    for (u32 r = 29; r < 32; ++r) c.regs.gpr[r] = 0x29290000 + r;
  }
  testing::LockstepBench bench;
  std::map<u32, u64> counts;
};

TEST(HestorArrowStatesLockstep, FlightCollision) {
  Bench b;
  rt::Cpu& c = b.cpu();
  struct Case {
    const char* what;
    // The move is the difference of the two points: the first case goes 3 across and 0.5 up. In
    // the steep case to the right it is 0.1 across and 9 up, an angle of about 1.56, against the
    // 1.0 stored at kAttrs + 0x20.
    f32 facing, px, py, qx, qy;  // position and previous position
    u32 hit, ok;
  };
  const Case cases[] = {
      {"right, rising", 1.0f, 4.0f, 6.0f, 1.0f, 5.5f, 0, 1},
      {"left, rising", -1.0f, -4.0f, 6.0f, -1.0f, 5.5f, 0, 1},
      {"facing not a number", kNaN, 4.0f, 6.0f, 1.0f, 5.5f, 0, 1},
      {"right, steeply up: limited", 1.0f, 1.1f, 9.0f, 1.0f, 0.0f, 0, 1},
      {"right, steeply down: limited", 1.0f, 1.1f, -9.0f, 1.0f, 0.0f, 0, 1},
      {"left, steeply down: limited", -1.0f, 0.9f, -9.0f, 1.0f, 0.0f, 0, 1},
      {"no move", 1.0f, 2.0f, 3.0f, 2.0f, 3.0f, 0, 1},
      {"hit on a line it sticks in", 1.0f, 4.0f, 6.0f, 1.0f, 5.5f, 1, 1},
      {"hit on a line it does not stick in", -1.0f, -4.0f, 6.0f, -1.0f, 5.5f, 1, 0},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    b.begin();
    put(c, kItem + 0x2C, k.facing);
    put(c, kItem + 0x4C, k.px);
    put(c, kItem + 0x50, k.py);
    put(c, kItem + 0xDEC, k.qx);
    put(c, kItem + 0xDF0, k.qy);
    rt::write32(c, kAnswers, k.hit);
    rt::write32(c, kAnswers + 4, k.ok);
    // With 0.8 below this makes a vector of length 1, which line_check hands out through r6.
    put(c, kAnswers + 16, -0.6f);
    put(c, kAnswers + 20, 0.8f);
    testing::expect_clean_check(b.bench, b.counts, "flight collision", kColl1, {kGObj});
  });
}

TEST(HestorArrowStatesLockstep, StuckAnimation) {
  Bench b;
  rt::Cpu& c = b.cpu();
  struct Case {
    const char* what;
    i32 count;
    f32 angle, random;
    u32 life, expired;
  };
  // Counts 6 to 0 walk the tables, and 7 and -1 lie just outside them. The expiry cases use -5,
  // also outside, to keep the wobble's table entries out of the picture.
  const Case cases[] = {
      {"count 6", 6, 0.5f, 0.37f, 0, 0},
      {"count 5", 5, 0.5f, 0.37f, 0, 0},
      {"count 4", 4, -1.25f, 0.999f, 0, 0},
      {"count 3", 3, -1.25f, 0.0f, 0, 0},
      {"count 2", 2, 3.1f, 0.5f, 0, 0},
      {"count 1", 1, 3.1f, 0.125f, 0, 0},
      {"count 0", 0, 0.0f, 0.75f, 0, 0},
      {"count -1", -1, 0.7f, 0.5f, 0, 0},
      {"count 7", 7, 0.7f, 0.5f, 0, 0},
      {"first expired frame", -5, 0.7f, 0.5f, 1, 0},
      {"a later expired frame", -5, 0.7f, 0.5f, 1, 17},
      {"the 301st expired frame", -5, 0.7f, 0.5f, 1, 300},
      {"life answer 2 is not expired", -5, 0.7f, 0.5f, 2, 300},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    b.begin();
    rt::write32(c, kItem + 0xE70, u32(k.count));
    put(c, kItem + 0xE68, k.angle);
    put(c, kAnswers + 12, k.random);
    rt::write32(c, kAnswers + 8, k.life);
    rt::write32(c, kItem + 0xEC4, k.expired);
    rt::write8(c, kItem + 0xDCF, 0x45);
    testing::expect_clean_check(b.bench, b.counts, "stuck animation", kAnim4, {kGObj});
  });
}

TEST(HestorArrowStatesLockstep, Reflection) {
  Bench b;
  rt::Cpu& c = b.cpu();
  struct Case {
    const char* what;
    f32 facing, angle;
    u32 flags;
  };
  // Angles 12 and -9 lie beyond a full turn on either side. Angle 0 is a rounding edge: pi as a
  // single is 3.14159274, slightly above the double pi in the constants.
  const Case cases[] = {
      {"angle 0.5", 1.0f, 0.5f, 0},
      {"angle -0.5", -1.0f, -0.5f, 0},
      {"angle 0", 1.0f, 0.0f, 0},
      {"angle 3", 1.0f, 3.0f, 0x00800040},
      {"angle -9", -1.0f, -9.0f, 0},
      {"angle 12", 1.0f, 12.0f, 0x02000000},
      {"angle not a number", 1.0f, kNaN, 0},
      {"facing not a number", kNaN, 0.25f, 0x40},
      {"quaternion joint", 1.0f, 0.5f, 0x00020000},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    b.begin(k.flags);
    put(c, kItem + 0x2C, k.facing);
    put(c, kItem + 0xE68, k.angle);
    put(c, kItem + 0x40, 2.25f);
    put(c, kItem + 0x44, -3.5f);
    put(c, kItem + 0x48, 1.0f);
    put(c, kItem + 0x4C, 10.1f);
    put(c, kItem + 0x50, 20.2f);
    put(c, kItem + 0x54, 30.3f);
    // One trail variable set and the other null, so a case meets both kinds.
    rt::write32(c, kItem + 0xE88, 0x80A60000);
    rt::write32(c, kItem + 0xE8C, 0);
    testing::expect_clean_check(b.bench, b.counts, "reflection", kReflected, {kGObj});
  });
}

}  // namespace
}  // namespace item_hestor_arrow_states_lockstep_test
}  // namespace korv::game::item_hestor_arrow_states_lockstep_test
