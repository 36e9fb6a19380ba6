// The thunder trail item's placement in lockstep against guest code written
// from its steps, in both floating-point modes, with the ball's own query
// ports behind it: the length scale from the ball's speed, the angle from the
// next trail item's place (mirrored for a facing other than exactly 1.0),
// the joint flags of the dirty marking, a ball without its record, and a
// detached item that does nothing.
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
#include "rt/access.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_item_brisko_zu_thunder_trail();

namespace korv::game::item_brisko_zu_thunder_trail_lockstep_test {
namespace item_brisko_zu_thunder_trail_lockstep_test {
namespace {

constexpr u32 kTrailGObj = 0x80A00000, kTrailItem = 0x80A10000, kTrailRoot = 0x80A20000;
constexpr u32 kBall = 0x80A60000, kBallItem = 0x80A70000;
constexpr u32 kPhys = 0x802AC6B0;
constexpr u32 kLog = 0x80B40000;
constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

void put(rt::Cpu& c, u32 a, f32 v) { rt::write32(c, a, std::bit_cast<u32>(v)); }

void spoil(rt::Cpu& c, bool keep_f1) {
  c.regs.gpr[0] = 0x5A5A5A5A;
  for (u32 r = 4; r <= 12; ++r) c.regs.gpr[r] = 0x5A5A5A00 + r;
  for (u32 r = 0; r <= 13; ++r)
    if (r != 1 || !keep_f1) c.regs.fpr[r] = {-77.0 - r, 99.0 + r};
}
template <u32 Target, u32 Ints>
void logged(rt::Cpu& c) {
  testing::log_guest_registers(c, kLog, Target, Ints, 0);
  spoil(c, false);
  c.regs.gpr[3] = 0x5A5A0003;
}
// The result is computed before spoil, which overwrites f2 even when f1 is kept. Both arguments
// are narrowed to f32, so the single-precision overload runs.
void atan2(rt::Cpu& c) {
  testing::log_guest_registers(c, kLog, 0x80022C30, 0, 2);
  const f64 v = f64(std::atan2(f32(c.regs.fpr[1].ps0), f32(c.regs.fpr[2].ps0)));
  spoil(c, true);
  c.regs.fpr[1] = {v, v};
}

TEST(BriskoThunderTrailLockstep, Placement) {
  testing::LockstepBench bench;
  std::map<u32, u64> counts;
  bench.load(guest_code_item_brisko_zu_thunder_trail());
  bench.register_unit("vantor/it/kinds/itbriskozuthunderball");
  bench.register_unit("vantor/it/kinds/itbriskozuthundertrail");
  bench.register_port(0x80022C30, atan2, rt::return_kind::f1);
  bench.register_port(0x80388220, logged<0x80388220, 3>, rt::return_kind::none);
  bench.register_port(0x803732E8, logged<0x803732E8, 1>, rt::return_kind::none);
  rt::Cpu& c = bench.cpu();
  rt::write32(c, kTrailGObj + 0x28, kTrailRoot);
  rt::write32(c, kTrailGObj + 0x2C, kTrailItem);
  put(c, kSda2Base + 0x704, 1.0f);
  put(c, kSda2Base + 0x708, 2.0f);
  put(c, kSda2Base + 0x70C, 4.0f);
  rt::write64(c, kSda2Base + 0x710, std::bit_cast<u64>(3.141592653589793));
  for (u32 n = 0; n < 16; ++n) {
    // Entry 5, for example, is x 81.8 and y about 60.46. The square in y gives each step to the
    // next entry its own slope, so a wrong index changes the angle.
    put(c, kBallItem + 0xDEC + 12 * n, 100.3f - 3.7f * f32(n));
    put(c, kBallItem + 0xDEC + 12 * n + 4, 50.1f + 2.9f * f32(n * n) / 7.0f);
    put(c, kBallItem + 0xDEC + 12 * n + 8, 0.0f);
  }
  struct Case {
    const char* what;
    u32 index;
    f32 facing, speed;
    u32 flags;
    u32 ball = kBall;
    u32 record = kBallItem;
  };
  const Case cases[] = {
      {"index 0 facing right", 0, 1.0f, 3.3f, 0},         {"index 5 facing left", 5, -1.0f, 2.75f, 0x00800040},
      {"index 2 facing not a number", 2, kNaN, 2.75f, 0}, {"index 3 facing 0.5", 3, 0.5f, 0.1f, 0x40},
      {"already marked", 1, 1.0f, 3.3f, 0x02000000},      {"no speed", 4, -1.0f, 0.0f, 0},
      {"quaternion joint", 1, 1.0f, 3.3f, 0x00020000},    {"ball without its record", 2, 1.0f, 3.3f, 0, kBall, 0},
      {"detached", 2, 1.0f, 3.3f, 0, 0, kBallItem},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    rt::write32(c, kLog, 0);
    rt::write32(c, kBall + 0x2C, k.record);
    put(c, kBallItem + 0xEEC, k.speed);
    rt::write32(c, kTrailItem + 0xDD4, k.ball);
    rt::write32(c, kTrailItem + 0xDD8, k.index);
    put(c, kTrailItem + 0x2C, k.facing);
    // Without this reset, a case that writes nothing would still show the previous case's values.
    for (u32 i = 0; i < 3; ++i) put(c, kTrailItem + 0x4C + 4 * i, 7.0f);
    rt::write32(c, kTrailRoot + 0x14, k.flags);
    // FPSCR exception bits are sticky, so one case's flags would otherwise carry into the next.
    c.regs.fpscr = 0;
    // f31 and r29 to r31 belong to the caller under the PowerPC convention; known values here
    // expose a missing save or restore.
    c.regs.fpr[31] = {-31.5, 2.0};
    for (u32 r = 29; r < 32; ++r) c.regs.gpr[r] = 0x29290000 + r;
    testing::expect_clean_check(bench, counts, "trail placement", kPhys, {kTrailGObj});
  });
}

}  // namespace
}  // namespace item_brisko_zu_thunder_trail_lockstep_test
}  // namespace korv::game::item_brisko_zu_thunder_trail_lockstep_test
