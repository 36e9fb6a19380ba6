// The red shell's slide callbacks in lockstep against guest code written
// from their steps, in both floating-point modes: the ground and air slide
// animations with their lifetime and hit-delay countdowns (a NaN counting
// as time left), the trail step's timer and its offset mirrored by the
// facing (the offset a spawn is handed logged for the comparison), the turn
// round, and the ground slide's collision with its wall bounce, spin and
// drop into the air slide.
#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <map>

#include "both_fp_modes.h"
#include "game/testing/lockstep_bench.h"
#include "lockstep_expect.h"
#include "rt/access.h"
#include "rt/fn_table.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_item_red_shell_slide();

namespace korv::game::item_red_shell_slide_lockstep_test {
namespace item_red_shell_slide_lockstep_test {
namespace {

constexpr u32 kGObj = 0x80A00000, kItem = 0x80A10000, kKind = 0x80A20000, kAttrs = 0x80A30000;
constexpr u32 kRoot = 0x80A40000, kChild = 0x80A41000, kAnswers = 0x80A50000, kSpawnLog = 0x80A60000;
constexpr u32 kTrail = 0x8028CFE0, kTurnRound = 0x8028D4A8, kAnim5 = 0x8028DC5C, kColl5 = 0x8028DFE8;
constexpr u32 kAnim6 = 0x8028E2D4;
constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

void put(rt::Cpu& c, u32 a, f32 v) { rt::write32(c, a, std::bit_cast<u32>(v)); }

void nothing(rt::Cpu&) {}
void never_returns(rt::Cpu&) { FAIL() << "the spin asserted with a child joint present"; }
template <u32 kSlot>
void answer(rt::Cpu& c) {
  c.regs.gpr[3] = rt::read32(c, kAnswers + kSlot);
}
// The wall test writes a normal into the vector it is handed.
void wall_test(rt::Cpu& c) {
  const u32 found = rt::read32(c, kAnswers + 4);
  if (found != 0)
    for (u32 k = 0; k < 12; k += 4) rt::write32(c, c.regs.gpr[4] + k, rt::read32(c, kAnswers + 16 + k));
  c.regs.gpr[3] = found;
}
// The trail effect's spawn: the offset vector it is handed lies in the
// caller's frame, which the bench does not compare, so it is logged.
void trail_spawn(rt::Cpu& c) {
  const u32 n = rt::read32(c, kSpawnLog);
  rt::write32(c, kSpawnLog, n + 1);
  for (u32 k = 0; k < 12; k += 4) rt::write32(c, kSpawnLog + 16 + 16 * n + k, rt::read32(c, c.regs.gpr[8] + k));
}

struct Bench {
  Bench() {
    bench.load(guest_code_item_red_shell_slide());
    bench.register_unit("vantor/it/kinds/itrshell");
    for (const u32 callee : {0x80272980u, 0x80275444u, 0x802762BCu, 0x80276CB8u, 0x803732E8u, 0x8028E170u})
      bench.register_port(callee, nothing, rt::return_kind::none);
    bench.register_port(0x8026D8A4, answer<0>, rt::return_kind::r3);
    bench.register_port(0x80276348, wall_test, rt::return_kind::r3);
    bench.register_port(0x800676F0, trail_spawn, rt::return_kind::none);
    bench.register_port(0x80388220, never_returns, rt::return_kind::none);
    rt::Cpu& c = bench.cpu();
    rt::write32(c, kGObj + 0x28, kRoot);
    rt::write32(c, kGObj + 0x2C, kItem);
    rt::write32(c, kRoot + 0x10, kChild);
    rt::write32(c, kItem + 0xC4, kKind);
    rt::write32(c, kKind + 4, kAttrs);
    put(c, kAttrs + 0x38, 0.21f);
    put(c, kAttrs + 0x44, 6.0f);
    put(c, kAttrs + 0x4C, 0.75f);
    put(c, kAttrs + 0x50, -0.3f);
    put(c, kAnswers + 16, -1.0f);
    put(c, kAnswers + 20, 0.0f);
    put(c, kAnswers + 24, 0.0f);
  }
  rt::Cpu& cpu() { return bench.cpu(); }
  testing::LockstepBench bench;
  std::map<u32, u64> counts;
};

TEST(RedShellSlideLockstep, AnimationsCountDownAndLeaveTheTrail) {
  Bench b;
  rt::Cpu& c = b.cpu();
  struct Case {
    const char* what;
    u32 state;
    f32 lifetime, delay;
    u8 flags;
    f32 trail, facing, offset_x;
  };
  const Case cases[] = {
      {"sliding", 5, 100.0f, 3.0f, 0, 2.0f, 1.0f, 1.5f},
      {"lifetime at zero", 5, 0.0f, 3.0f, 0, 2.0f, 1.0f, 1.5f},
      {"lifetime below zero", 5, -2.0f, 3.0f, 0, 2.0f, 1.0f, 1.5f},
      {"last frame of lifetime", 5, 0.5f, 0.0f, 0, 0.0f, -1.0f, 1.5f},
      {"lifetime not a number", 5, kNaN, kNaN, 0, kNaN, 1.0f, 1.5f},
      {"hit delay out, flags clear", 5, 9.0f, 0.0f, 0x03, 1.0f, 1.0f, 1.5f},
      {"hit delay out, flags set", 5, 9.0f, -0.0f, 0x04, 1.0f, 1.0f, 1.5f},
      {"trail due facing left", 5, 9.0f, 1.0f, 0, 0.0f, -1.0f, 1.5f},
      {"trail overdue facing right", 5, 9.0f, 1.0f, 0, -3.0f, 1.0f, 1.5f},
      {"trail due, zero offset", 5, 9.0f, 1.0f, 0, 0.0f, 1.0f, 0.0f},
      {"trail due, offset not a number", 5, 9.0f, 1.0f, 0, 0.0f, -1.0f, kNaN},
      {"trail due, facing not a number", 5, 9.0f, 1.0f, 0, 0.0f, kNaN, 1.5f},
      {"trail not due", 5, 9.0f, 1.0f, 0, 0.25f, 1.0f, 1.5f},
      {"in the air", 6, 9.0f, 1.0f, 0, 0.0f, 1.0f, 1.5f},
      {"in the air, lifetime out", 6, 0.0f, 0.0f, 0, 0.0f, 1.0f, 1.5f},
      {"another state", 3, 9.0f, 1.0f, 0, 0.0f, 1.0f, 1.5f},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    for (const u32 function : {kAnim5, kAnim6, kTrail}) {
      rt::write32(c, kItem + 0x24, k.state);
      put(c, kItem + 0xDD4, k.lifetime);
      put(c, kItem + 0xDD8, k.delay);
      rt::write8(c, kItem + 0xDCD, k.flags);
      put(c, kItem + 0xDDC, k.trail);
      put(c, kItem + 0x2C, k.facing);
      put(c, kAttrs + 0x48, k.offset_x);
      testing::expect_clean_check(b.bench, b.counts, "slide animation", function, {kGObj});
    }
  });
}

TEST(RedShellSlideLockstep, GroundSlideCollisionAndTurnRound) {
  Bench b;
  rt::Cpu& c = b.cpu();
  struct Case {
    const char* what;
    u32 grounded, wall, air;
    f32 vx, accel;
  };
  const Case cases[] = {
      {"sliding on", 1, 0, 0, 3.0f, 0.375f},
      {"wall ahead", 1, 8, 0, 3.0f, 0.375f},
      {"wall behind", 1, 4, 0, -2.0f, -0.375f},
      {"wall at a standstill", 1, 8, 0, 0.0f, -0.0f},
      {"wall, speed not a number", 1, 8, 0, kNaN, 0.375f},
      {"grounded but marked in the air", 1, 0, 1, 3.0f, 0.375f},
      {"ground lost", 0, 8, 0, 3.0f, 0.375f},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    for (const u32 function : {kColl5, kTurnRound}) {
      rt::write32(c, kAnswers + 0, k.grounded);
      rt::write32(c, kAnswers + 4, k.wall);
      rt::write32(c, kItem + 0xC0, k.air);
      put(c, kItem + 0x40, k.vx);
      put(c, kItem + 0xDE0, k.accel);
      put(c, kChild + 0x20, 0.5f);
      rt::write32(c, kChild + 0x14, 0);
      testing::expect_clean_check(b.bench, b.counts, function == kColl5 ? "ground slide" : "turn round", function,
                                  {kGObj});
    }
  });
}

}  // namespace
}  // namespace item_red_shell_slide_lockstep_test
}  // namespace korv::game::item_red_shell_slide_lockstep_test
