// The star and screen knock-outs' animation and physics callbacks in lockstep
// against guest code written from their steps, in both floating-point modes:
// the star flight's fused height step and its two quotients, the screen
// approach step and its progress, the frozen joint turns, and the calls and
// stores of every phase.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <bit>
#include <cmath>
#include <limits>
#include <map>

#include "ft_damage_call_log.h"
#include "game/testing/lockstep_bench.h"
#include "lockstep_expect.h"
#include "ppc/fp_bits.h"
#include "rt/access.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_ft_movement_knockout_fp();

namespace korv::game::ft_movement_knockout_fp_test {
namespace {

constexpr u32 kStarAnim = 0x800D42E4, kFallAnim = 0x800D4A08, kFallPhys = 0x800D4CE8;
constexpr u32 kGObj = 0x80A00000, kFighter = 0x80A10000, kCommon = 0x80A30000, kParts = 0x80A40000,
              kJoint = 0x80A50000, kAnswers = 0x80980000;
constexpr u32 kSda2Base = 0x804DF9E0;

constexpr u32 kBone = 0x8007500C, kAssert = 0x80388220, kDirty = 0x803732E8, kCamTop = 0x80224A80,
              kRelease = 0x8007E2FC, kLast = 0x8007DB24, kEffect = 0x800676F0, kCoins = 0x800D4E50,
              kVoice = 0x80088C5C, kPlaySfx = 0x80088148, kSfxB = 0x8008805C, kCount = 0x800D34E0,
              kEnd = 0x800BFD9C, kHit = 0x800D481C, kThaw = 0x80090AC0, kRumble = 0x8007EBAC,
              kQuake = 0x80030E44, kProceed = 0x80070FD0, kLerp = 0x8000DDAC, kFall = 0x8007D494,
              kAdd = 0x8000D46C;

constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();
constexpr f32 kInf = std::numeric_limits<f32>::infinity();

u32 bits(f32 v) { return std::bit_cast<u32>(v); }

template <u32 Target, u32 Slot, u32 Ints, u32 Floats, bool Cr6 = false>
constexpr rt::HostFn stand_in = testing::answering_stand_in<Target, kAnswers, Slot, Ints, Floats, Cr6>;

struct KnockOutFp : ::testing::TestWithParam<u8> {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;

  KnockOutFp() {
    ppc::set_fp_mode(GetParam());
    bench.load(guest_code_ft_movement_knockout_fp());
    bench.register_unit("vantor/ft/ft_0D31");
    using namespace rt::return_kind;
    // The last argument names the register that carries the callee's result, or none for a callee
    // that returns nothing.
    bench.register_port(kBone, stand_in<kBone, 0, 2, 0>, r3);
    bench.register_port(kAssert, stand_in<kAssert, 1, 3, 0>, none);
    bench.register_port(kDirty, stand_in<kDirty, 2, 1, 0>, none);
    bench.register_port(kCamTop, stand_in<kCamTop, 3, 0, 0>, f1);
    bench.register_port(kRelease, stand_in<kRelease, 4, 1, 0>, none);
    bench.register_port(kLast, stand_in<kLast, 5, 1, 0>, none);
    bench.register_port(kEffect, stand_in<kEffect, 6, 6, 0, true>, none);
    bench.register_port(kCoins, stand_in<kCoins, 7, 3, 1>, none);
    bench.register_port(kVoice, stand_in<kVoice, 8, 1, 0>, none);
    bench.register_port(kPlaySfx, stand_in<kPlaySfx, 9, 4, 0>, none);
    bench.register_port(kSfxB, stand_in<kSfxB, 10, 2, 0>, none);
    // The unit's own accounting and hit stand in too: their steps are
    // checked elsewhere.
    bench.register_port(kCount, stand_in<kCount, 11, 1, 0>, none);
    bench.register_port(kEnd, stand_in<kEnd, 12, 1, 0>, none);
    bench.register_port(kHit, stand_in<kHit, 13, 2, 0>, none);
    bench.register_port(kThaw, stand_in<kThaw, 14, 1, 0>, none);
    bench.register_port(kRumble, stand_in<kRumble, 15, 3, 0>, none);
    bench.register_port(kQuake, stand_in<kQuake, 16, 2, 0>, none);
    bench.register_port(kProceed, stand_in<kProceed, 17, 1, 0>, r3);
    bench.register_port(kLerp, stand_in<kLerp, 18, 3, 1>, none);
    bench.register_port(kFall, stand_in<kFall, 19, 1, 2>, none);
    bench.register_port(kAdd, stand_in<kAdd, 20, 2, 0>, none);
    rt::Cpu& c = cpu();
    rt::write32(c, kSda2Base - 0x7F00, bits(0.0f));
    rt::write32(c, kSda2Base - 0x7EFC, bits(1.0f));
    // This double is 2^52 + 2^31, the usual PowerPC bias for turning a signed integer into
    // floating point. The integer's sign bit is flipped, the word is placed under 0x43300000 and
    // the bias is subtracted: 7 gives the low word 0x80000007 and comes out as 7.0, and 0xFFFFFFF9
    // comes out as -7.0.
    rt::write64(c, kSda2Base - 0x7EE0, 0x4330000080000000ull);
    rt::write32(c, 0x804D6554, kCommon);
    rt::write32(c, kGObj + 0x2C, kFighter);
    rt::write32(c, kFighter, kGObj);
    rt::write32(c, kFighter + 0x5E8, kParts);
    // Entries in the part table are 16 bytes apart, so this joint is found only if the bone lookup
    // answers 3, as slot 0 does below.
    rt::write32(c, kParts + 3 * 16, kJoint);
    rt::write32(c, kAnswers, 3);  // the part-2 bone is entry 3
    f_at(0xB0, 12.5f);
    f_at(0xB4, 7.7f);
    f_at(0xB8, -0.25f);
  }
  // The mode outlives the fixture, so it is put back to console semantics for the tests that
  // follow.
  ~KnockOutFp() override { ppc::set_fp_mode(ppc::kConsoleSemantics); }

  rt::Cpu& cpu() { return bench.cpu(); }
  void f_at(u32 offset, f32 v) { rt::write32(cpu(), kFighter + offset, bits(v)); }
  void w_at(u32 offset, u32 v) { rt::write32(cpu(), kFighter + offset, v); }
  void cf_at(u32 offset, f32 v) { rt::write32(cpu(), kCommon + offset, bits(v)); }
  void cw_at(u32 offset, u32 v) { rt::write32(cpu(), kCommon + offset, v); }
  // A cell is eight bytes, the r3 word first and the bits of f1 after it. Slot 3, the camera top,
  // thus has its f1 at kAnswers + 28.
  void answer(u32 slot, u32 r3, f32 f1 = 0.0f) {
    rt::write32(cpu(), kAnswers + 8 * slot, r3);
    rt::write32(cpu(), kAnswers + 8 * slot + 4, bits(f1));
  }
  void check(u32 addr, const std::string& what) {
    rt::write32(cpu(), testing::kDamageCallLog, 0);
    testing::expect_clean_check(bench, checked, what, addr, {kGObj});
  }
};

INSTANTIATE_TEST_SUITE_P(BothModes, KnockOutFp,
                         ::testing::Values(ppc::kConsoleSemantics, ppc::kHostSemantics));

TEST_P(KnockOutFp, StarFlightVelocityMatchesTheGuestCode) {
  // The fused row in numbers: k is 1 + 2^-23 and top is 2^24 - 1, so the product is 2^24 + 1 -
  // 2^-23. Subtracting y = 2^24 in one step leaves 1 - 2^-23, but rounding the product to a single
  // first gives 2^24 and leaves 0.
  struct Case {
    const char* what;
    f32 k, top, y, depth;
    u32 frames;
  } const cases[] = {
      {"ordinary flight", 1.1f, 333.3f, 7.7f, 10.3f, 7},
      // The product is far from a single: only the fused step keeps its tail.
      {"fused height", 1.0000001f, 16777215.0f, 16777216.0f, -3.3f, 3},
      {"height below the fighter", 0.9f, 10.1f, 57.3f, 1.0e-3f, 11},
      {"frames beyond a single's precision", 1.3f, 201.7f, 0.1f, 9.9f, 16777217},
      {"negative frames", 1.2f, 99.0f, 1.0f, 4.0f, 0xFFFFFFF9u},
      {"no frames divides by zero", 1.2f, 99.0f, 1.0f, 4.0f, 0},
      {"infinite top", 1.0f, kInf, 2.0f, 0.0f, 5},
      {"NaN height", 1.5f, 30.0f, kNaN, 2.0f, 5},
      {"denormal quotients", 1.0f, 1.0e-38f, 0.0f, 1.0e-39f, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    cf_at(0x514, c.k);
    cf_at(0x510, c.depth);
    cw_at(0x508, c.frames);
    cw_at(0x50C, 33);
    answer(3, 0, c.top);
    f_at(0xB4, c.y);
    // Both words start at -1, so a result of the previous case cannot pass for a new one.
    f_at(0x84, -1.0f);
    f_at(0x88, -1.0f);
    w_at(0x2344, 0);
    // A timer of 1 lets the wait of phase 0 run out in this very call, which is what starts the
    // flight. The wait case of the next test uses 5 and stays in the phase.
    w_at(0x2340, 1);
    w_at(0x2368, 0);
    // Exception bits in FPSCR are sticky. Without the reset, a division by zero or a NaN in one
    // case would still show in the next.
    cpu().regs.fpscr = 0;
    check(kStarAnim, c.what);
  }
}

TEST_P(KnockOutFp, StarPhasesAndTheFrozenTurnMatchTheGuestCode) {
  // Some angles are chosen for how the sum rounds. At 16777216 a turn of 1 is a tie and leaves the
  // angle unchanged, at 1.0e8 singles are 8 apart and 3.3 is lost, and 3.0e38 added to itself
  // overflows to infinity.
  struct Case {
    const char* what;
    u32 phase, timer, frozen, flags;
    f32 angle, turn;
  } const cases[] = {
      {"wait", 0, 5, 1, 0, 1.25f, 0.37f},
      {"flight goes on, plain", 1, 5, 0, 0, 1.25f, 0.37f},
      {"frozen turn marks the joint", 1, 5, 1, 0x40, 1.25f, 0.37f},
      {"frozen turn of a marked joint", 1, 5, 1, 0x00800040, 1.0e8f, 3.3f},
      {"frozen turn under 0x02000000", 1, 5, 1, 0x02000000, -7.5f, 0.1f},
      {"frozen turn of a clear joint", 1, 5, 1, 0, 16777216.0f, 1.0f},
      {"frozen flight ends and still turns", 1, 1, 1, 0x40, 3.0e38f, 3.0e38f},
      {"plain flight ends", 1, 1, 0, 0, 1.25f, 0.37f},
      {"empty flight ends", 1, 0, 1, 0, kNaN, 0.5f},
      {"last wait ends", 2, 1, 1, 0, 1.25f, 0.37f},
      {"unknown phase", 7, 1, 1, 0, 1.25f, 0.37f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    w_at(0x2344, c.phase);
    w_at(0x2340, c.timer);
    w_at(0x2368, c.frozen);
    rt::write32(cpu(), kJoint + 0x14, c.flags);
    rt::write32(cpu(), kJoint + 0x1C, bits(c.angle));
    cf_at(0x51C, c.turn);
    // The three durations differ, so loading the timer from the wrong word shows up as a
    // difference.
    cw_at(0x50C, 33);
    cw_at(0x504, 21);
    cw_at(0x508, 7);
    rt::write8(cpu(), kFighter + 0x221E, 0x01);
    rt::write8(cpu(), kFighter + 0x221F, 0x02);
    cpu().regs.fpscr = 0;
    check(kStarAnim, c.what);
  }
}

TEST_P(KnockOutFp, ScreenApproachMatchesTheGuestCode) {
  // The rows with phase 0 form the step from the frame count, 1/3 for three frames and infinity
  // for none. The rows with phase 1 add a given step to a given progress: 3/7 and 1/7 make 4/7.
  // Their timer of 4 keeps the approach from ending in the same call.
  struct Case {
    const char* what;
    u32 phase, timer, frames, frozen, flags;
    f32 step, progress, turn;
  } const cases[] = {
      {"approach starts", 0, 1, 7, 0, 0, 0.0f, 0.0f, 0.0f},
      {"approach of three frames", 0, 1, 3, 0, 0, 0.0f, 0.0f, 0.0f},
      {"approach of no frames", 0, 0, 0, 0, 0, 0.0f, 0.0f, 0.0f},
      {"approach of negative frames", 0, 1, 0xFFFFFFFDu, 0, 0, 0.0f, 0.0f, 0.0f},
      {"approach beyond a single's precision", 0, 1, 16777217, 0, 0, 0.0f, 0.0f, 0.0f},
      {"progress gains a step", 1, 4, 7, 0, 0, 1.0f / 7.0f, 3.0f / 7.0f, 0.0f},
      {"progress that rounds", 1, 4, 3, 0, 0, 1.0f / 3.0f, 0.99999994f, 0.0f},
      {"infinite step", 1, 4, 0, 0, 0, kInf, kInf, 0.0f},
      {"NaN progress", 1, 4, 3, 0, 0, 0.25f, kNaN, 0.0f},
      {"frozen turn", 1, 4, 3, 1, 0x40, 0.25f, 0.5f, 0.41f},
      {"frozen turn of a marked joint", 1, 4, 3, 1, 0x00800040, 0.25f, 0.5f, 1.0e-7f},
      {"frozen turn under 0x02000000", 1, 4, 3, 1, 0x02000000, 0.25f, 0.5f, -2.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    w_at(0x2344, c.phase);
    w_at(0x2340, c.timer);
    w_at(0x2368, c.frozen);
    cw_at(0x528, c.frames);
    f_at(0x2348, c.step);
    f_at(0x234C, c.progress);
    cf_at(0x560, c.turn);
    rt::write32(cpu(), kJoint + 0x14, c.flags);
    rt::write32(cpu(), kJoint + 0x1C, bits(1.0e-3f));
    cpu().regs.fpscr = 0;
    check(kFallAnim, c.what);
  }
}

TEST_P(KnockOutFp, ScreenPhasesMatchTheGuestCode) {
  // The scale 1.0000001f is the next single above 1, and a NaN equals nothing, so these two rows
  // tell an exact comparison with 1 from one that allows a tolerance.
  struct Case {
    const char* what;
    u32 phase, frozen;
    f32 scale;
  } const cases[] = {
      {"hit at full scale", 1, 0, 1.0f},        {"hit at another scale", 1, 0, 1.0000001f},
      {"hit at a NaN scale", 1, 0, kNaN},       {"frozen hit", 1, 1, 0.5f},
      {"fall starts", 2, 0, 1.0f},              {"counted", 3, 0, 1.0f},
      {"frozen counted", 3, 1, 1.0f},           {"last wait ends", 4, 1, 1.0f},
      {"unknown phase", 0xFFFFFFFFu, 1, 1.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    w_at(0x2344, c.phase);
    // With one frame left, the timed phases end in this call and their closing steps are compared
    // too.
    w_at(0x2340, 1);
    w_at(0x2368, c.frozen);
    f_at(0x3C, c.scale);
    f_at(0x234C, 0.75f);
    f_at(0x2348, 0.25f);
    cw_at(0x52C, 14);
    cw_at(0x530, 15);
    cw_at(0x534, 16);
    cf_at(0x550, 2.75f);
    cf_at(0x55C, -0.125f);
    rt::write32(cpu(), kJoint + 0x14, 0);
    rt::write8(cpu(), kFighter + 0x221E, 0x01);
    rt::write8(cpu(), kFighter + 0x221F, 0x02);
    check(kFallAnim, c.what);
  }
}

TEST_P(KnockOutFp, ScreenPhysicsMatchesTheGuestCode) {
  // The byte 0xFD has every bit set except 0x02, so the first row shows that the other bits do not
  // hold the approach. Phases 0, 2 and 4 run with the bit set and an answer of 1, which leaves the
  // phase alone to decide what they do.
  struct Case {
    const char* what;
    u32 phase;
    u8 flags;
    u32 proceeds;
  } const cases[] = {
      {"approach", 1, 0xFD, 0},      {"approach held", 1, 0x02, 0}, {"approach let go", 1, 0x02, 1},
      {"fall", 3, 0x00, 0},          {"fall held", 3, 0x02, 0},     {"fall let go", 3, 0x02, 1},
      {"wait", 0, 0x02, 1},          {"after the hit", 2, 0x02, 1}, {"last wait", 4, 0x02, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    w_at(0x2344, c.phase);
    rt::write8(cpu(), kFighter + 0x2222, c.flags);
    // Slot 17 belongs to kProceed, and its answer separates the held rows from those that let go.
    answer(17, c.proceeds);
    f_at(0x234C, 0.3f);
    cf_at(0x554, 0.095f);
    cf_at(0x558, 2.8f);
    // The components become 1.5, 2.5 and 3.5, all different, so a swapped pair would be noticed.
    for (u32 i = 0; i < 3; ++i) f_at(0x235C + 4 * i, 1.5f + f32(i));
    check(kFallPhys, c.what);
  }
}

}  // namespace
}  // namespace korv::game::ft_movement_knockout_fp_test
