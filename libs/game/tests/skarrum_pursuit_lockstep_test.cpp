// The second boss's rock-crush pursuit physics in lockstep against guest code
// written from its steps, in both floating-point modes: the switch that keeps
// the root motion alone, the pursuit point beside the nearest opponent, the
// length of the difference by the inline square root, the snap inside the
// snap distance and the scaled velocity at or beyond it.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <map>
#include <string>

#include "both_fp_modes.h"
#include "game/testing/lockstep_bench.h"
#include "guest_call_log.h"
#include "item_kind_stand_ins.h"
#include "lockstep_expect.h"
#include "rt/access.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_skarrum_pursuit_lockstep();

namespace korv::game::skarrum_pursuit_lockstep_test {
namespace skarrum_pursuit_lockstep_test {
namespace {

namespace si = testing::item_stand_ins;

constexpr u32 kPhys = 0x80157FC8;
constexpr u32 kRootMotion = 0x80085134, kNearestPos = 0x8015C208, kDiff = 0x8000D4F8, kNormalize = 0x8000D2EC;
constexpr u32 kZ = 0x804DE000, kH = 0x804DE008, kT = 0x804DE010;
constexpr u32 kGObj = 0x80A00000, kFp = 0x80A10000, kKindData = 0x80A30000, kAttrs = 0x80A31000;
constexpr u32 kOpponent = 0x00;  // answer slot: the nearest opponent's position, three singles

constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

// Writes the bit pattern, so the sign of -0.0 and a NaN survive the trip into guest memory.
void put(rt::Cpu& c, u32 a, f32 v) { rt::write32(c, a, std::bit_cast<u32>(v)); }

// Leaves known values at +0x80 and +0x84, reached through the object's pointer at +0x2C. With the
// switch off these remain as the result; with it on, the pursuit replaces them.
void root_motion_stand_in(rt::Cpu& c) {
  si::logged<kRootMotion, 1, 0>(c);
  const u32 fp = rt::read32(c, c.regs.gpr[3] + 0x2C);
  put(c, fp + 0x80, 1.25f);
  put(c, fp + 0x84, -0.5f);
  si::clobber_floats(c);
}
// Answers with the three words that the current case placed in the answer slot, copied as raw
// words to the address in r4.
void nearest_stand_in(rt::Cpu& c) {
  si::logged<kNearestPos, 2, 0>(c);
  for (u32 k = 0; k < 12; k += 4) rt::write32(c, c.regs.gpr[4] + k, rt::read32(c, si::kAnswers + kOpponent + k));
  si::clobber_floats(c);
}
// Writes first minus second, component by component, to the address in r5. With the pursuit point
// first and the position second, the result points from the boss towards the point.
void diff_stand_in(rt::Cpu& c) {
  si::logged<kDiff, 3, 0>(c);
  for (u32 k = 0; k < 12; k += 4)
    put(c, c.regs.gpr[5] + k, si::single_at(c, c.regs.gpr[3] + k) - si::single_at(c, c.regs.gpr[4] + k));
  si::clobber_floats(c);
}
void normalize_stand_in(rt::Cpu& c) {
  si::logged<kNormalize, 1, 0>(c);
  const u32 v = c.regs.gpr[3];
  const f32 x = si::single_at(c, v), y = si::single_at(c, v + 4), z = si::single_at(c, v + 8);
  const f32 len = std::sqrt(x * x + y * y + z * z);
  // A zero vector stays zero instead of becoming 0/0, and a NaN length fails the comparison too,
  // leaving the vector as it was.
  if (len > 0.0f)
    for (u32 k = 0; k < 12; k += 4) put(c, v + k, si::single_at(c, v + k) / len);
  si::clobber_floats(c);
  // The length goes into both halves of f1 after the clobber, which could otherwise overwrite it.
  c.regs.fpr[1] = {f64(len), f64(len)};
}

struct Bench {
  Bench() {
    bench.load(guest_code_skarrum_pursuit_lockstep());
    bench.register_unit("vantor/ft/kinds/ftSkarrum/ftskarrumrockcrush0");
    bench.register_port(kRootMotion, root_motion_stand_in, rt::return_kind::none);
    bench.register_port(kNearestPos, nearest_stand_in, rt::return_kind::none);
    bench.register_port(kDiff, diff_stand_in, rt::return_kind::r3);
    bench.register_port(kNormalize, normalize_stand_in, rt::return_kind::f1);
    rt::Cpu& c = cpu();
    put(c, kZ, 0.0f);
    // 0.5 and 3.0 are the constants of the Newton step y = 0.5 * y * (3 - x * y * y), which
    // refines an estimate of a reciprocal square root. They are doubles and take eight bytes each,
    // unlike the single zero before them.
    rt::write64(c, kH, std::bit_cast<u64>(0.5));
    rt::write64(c, kT, std::bit_cast<u64>(3.0));
    rt::write32(c, kGObj + 0x2C, kFp);
    rt::write32(c, kFp + 0x10C, kKindData);
    rt::write32(c, kKindData + 4, kAttrs);
  }
  rt::Cpu& cpu() { return bench.cpu(); }
  // Gives every run the same start: an empty log, a cleared fpscr and a distinct pattern in each
  // callee-saved register, 0x0E0E0E0E in r14 up to 0x1F1F1F1F in r31. The halves of f31 differ, so
  // restoring only one of them would show.
  void reset() {
    rt::write32(cpu(), si::kLog, 0);
    for (u32 r = 14; r < 32; ++r) cpu().regs.gpr[r] = 0x01010101 * r;
    cpu().regs.fpr[31] = {-31.5, 31.25};
    cpu().regs.fpscr = 0;
  }
  void check(const std::string& what) {
    reset();
    testing::expect_clean_check(bench, counts, what, kPhys, {kGObj});
  }
  testing::LockstepBench bench;
  std::map<u32, u64> counts;
};

TEST(SkarrumPursuitLockstep, FollowsOnlyWhileSwitchedOn) {
  struct Case {
    const char* what;
    f32 on;
    f32 position[3];
    f32 opponent[3];
    f32 offset[2];
    f32 snap, gain;
  };
  // In the far case the point is (-40 + 12.5, 5 + 30, 0) and the difference from the position
  // (-37.5, 15, -3), of length 40.5. That is beyond the snap distance 4, so x and y become a tenth
  // of the difference, about -3.75 and 1.5. In the near case the difference (-6, -14) is about
  // 15.2 long, inside 100, and is used whole.
  const Case cases[] = {
      {"off: root motion only", 0.0f, {10.0f, 20.0f, 3.0f}, {-40.0f, 5.0f, 9.0f}, {12.5f, 30.0f}, 4.0f, 0.1f},
      {"negative zero is off", -0.0f, {10.0f, 20.0f, 3.0f}, {-40.0f, 5.0f, 9.0f}, {12.5f, 30.0f}, 4.0f, 0.1f},
      {"far: scaled by the gain", 1.0f, {10.0f, 20.0f, 3.0f}, {-40.0f, 5.0f, 9.0f}, {12.5f, 30.0f}, 4.0f, 0.1f},
      {"near: the whole difference", 1.0f, {10.0f, 20.0f, 0.0f}, {1.0f, 2.0f, 0.0f}, {3.0f, 4.0f}, 100.0f, 0.1f},
      {"length equal to the snap distance scales", 1.0f, {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}, {3.0f, 4.0f},
       5.0f, 0.3f},
      {"on the point with a snap distance", 2.0f, {7.0f, 8.0f, 0.0f}, {4.0f, 6.0f, 0.0f}, {3.0f, 2.0f}, 2.0f, 0.3f},
      {"on the point without one", 1.0f, {7.0f, 8.0f, 0.0f}, {4.0f, 6.0f, 0.0f}, {3.0f, 2.0f}, -1.0f, 0.3f},
      {"only depth apart", 1.0f, {1.0f, 1.0f, -6.0f}, {1.0f, 1.0f, 0.0f}, {0.0f, 0.0f}, 1.0f, 0.7f},
      {"tiny switch and difference", 1.0e-40f, {1.0e-20f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f}, 0.0f,
       0.5f},
      {"odd lengths", 1.0f, {0.1f, -0.3f, 0.7f}, {1.0f / 3.0f, 2.0f / 7.0f, 5.0f}, {0.01f, 0.02f}, 0.05f, 0.9f},
      {"NaN offset", 1.0f, {1.0f, 2.0f, 0.0f}, {3.0f, 4.0f, 0.0f}, {kNaN, 1.0f}, 10.0f, 0.5f},
      {"NaN snap distance", 1.0f, {1.0f, 2.0f, 0.0f}, {30.0f, 4.0f, 0.0f}, {1.0f, 1.0f}, kNaN, 0.5f},
  };
  Bench b;
  rt::Cpu& c = b.cpu();
  // One bench serves all cases in both modes, so the body writes every per-case input again before
  // the check.
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    for (u32 i = 0; i < 3; ++i) {
      put(c, kFp + 0xB0 + 4 * i, k.position[i]);
      put(c, si::kAnswers + kOpponent + 4 * i, k.opponent[i]);
    }
    put(c, kFp + 0x2344, k.on);
    put(c, kAttrs + 0x5C, k.offset[0]);
    put(c, kAttrs + 0x60, k.offset[1]);
    put(c, kAttrs + 0x14, k.snap);
    put(c, kAttrs + 0x10, k.gain);
    // A marker in the word after the two velocities. Depth counts towards the length, as in the
    // case that is only depth apart with length 6, but no case may store a depth velocity here.
    put(c, kFp + 0x88, 2.5f);
    b.check(k.what);
    EXPECT_EQ(rt::read32(c, kFp + 0x88), std::bit_cast<u32>(2.5f));
  });
}

}  // namespace
}  // namespace skarrum_pursuit_lockstep_test
}  // namespace korv::game::skarrum_pursuit_lockstep_test
