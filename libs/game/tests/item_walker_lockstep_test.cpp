// The wandering walker's turns and floor tests in lockstep against guest
// code written from their steps, in both floating-point modes: the choice
// after a slide over facings and normals with NaNs, the walking rate and
// speed, the steep-floor test at its bound, the quarter turn's entry and
// steps with its double-precision angle and the joint's checks and marks,
// the turn back's flipped facing and yaw, and the hop's conversions.
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <climits>
#include <cmath>
#include <limits>
#include <map>

#include <fmt/format.h>

#include "game/guest_data.h"
#include "game/testing/lockstep_bench.h"
#include "lockstep_expect.h"
#include "ppc/fp.h"
#include "rt/access.h"
#include "rt/stand_ins.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_item_walker_fp();

namespace korv::game::item_walker_lockstep_test {
namespace item_walker_lockstep_test {
namespace {

// Entry points handed to check, which passes kGObj as the one argument. A function that needs more
// input reads it from the linked records or from the answer block.
constexpr u32 kAfterSlide = 0x80281734, kAnim1 = 0x80281AB4, kPhys1 = 0x80281B44, kColl1 = 0x80281B7C,
              kAnim2 = 0x80281D00, kEnterQuarterTurn = 0x80282DE4, kAnim9 = 0x802830F4,
              kDmgReceived = 0x80283588;
// The words sit in guest memory, so the ports that read them need no captured C++ state and a case
// is set up with plain writes.
constexpr u32 kAnswer = 0x80920000;  // animation ended, floor kept, wall, timer out
constexpr u32 kGObj = 0x80A00000, kItem = 0x80A10000, kJoint = 0x80A20000, kKindData = 0x80A30000,
              kAttrs = 0x80A31000;
constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();
constexpr f32 kInf = std::numeric_limits<f32>::infinity();

u32 bits(f32 v) { return std::bit_cast<u32>(v); }

// Stands in for a callee that gives a result: the port loads word Slot of the answer block into
// r3. Slot 2, for example, reads kAnswer + 8, the wall answer.
template <u32 Slot>
void answer(rt::Cpu& c) {
  c.regs.gpr[3] = rt::read32(c, kAnswer + 4 * Slot);
}

// The test parameter is the floating-point mode. The constructor builds a full set of linked
// records, and a test overwrites just the fields it sweeps, so the other fields keep the values
// given here.
struct WalkerLockstep : ::testing::TestWithParam<u8> {
  WalkerLockstep() {
    ppc::set_fp_mode(GetParam());
    bench.load(guest_code_item_walker_fp());
    bench.register_unit("vantor/it/kinds/itplimmo");
    bench.register_port(0x80272C6C, answer<0>, rt::return_kind::r3);
    bench.register_port(0x8026D8A4, answer<1>, rt::return_kind::r3);
    bench.register_port(0x80276308, answer<2>, rt::return_kind::r3);
    bench.register_port(0x80273130, answer<3>, rt::return_kind::r3);
    // These callees give no result, so they get empty ports. Four of them are entries the walker
    // moves on to, such as 0x80281C6C for the turn back.
    for (const u32 quiet : {0x8000BA0Cu, 0x80268E5Cu, 0x80276CB8u, 0x80388220u, 0x803732E8u, 0x802762BCu,
                            0x80281C6Cu, 0x802817A0u, 0x80282074u, 0x80282B14u})
      bench.register_port(quiet, rt::empty_port, rt::return_kind::none);
    rt::Cpu& c = bench.cpu();
    // The unit reads its floating-point constants relative to this base, so they must be in memory
    // before the first run.
    const u32 k = kSda2Base;
    set_f32(k + 0x600, 0.0f);
    set_f32(k + 0x604, 1.0f);
    set_f32(k + 0x608, 0.5f);
    set_f32(k + 0x60C, 3.1415927410125732f);
    set_f32(k + 0x610, 4.0f);
    set_f32(k + 0x614, 60.0f);
    // Pi is present twice, here as a double and at +0x60C as a single. The two differ from about
    // the eighth digit, so a step that uses the wrong one can give another result.
    rt::write64(c, k + 0x618, std::bit_cast<u64>(3.141592653589793));
    rt::write64(c, k + 0x620, std::bit_cast<u64>(2.0));
    // As a double this is 2^52 + 2^31, the usual PowerPC bias for turning a signed integer into
    // floating point: the integer with its sign bit flipped goes in the low word, and the bias is
    // subtracted.
    rt::write64(c, k + 0x628, 0x4330000080000000ull);
    // The pointers run from the object to its joint and item, from the item back to the object and
    // on to the kind data, and from there to the attributes.
    rt::write32(c, kGObj + 0x28, kJoint);
    rt::write32(c, kGObj + 0x2C, kItem);
    rt::write32(c, kItem + 0x04, kGObj);
    rt::write32(c, kItem + 0xC4, kKindData);
    rt::write32(c, kKindData + 4, kAttrs);
    set_f32(kAttrs + 0x8, 2.375f);
    rt::write32(c, kAttrs + 0xC, 30);
    rt::write32(c, kAttrs + 0x10, 9);
    rt::write32(c, kAttrs + 0x14, u32(-11));
    set_f32(kItem + 0x2C, -1.0f);
    // The components differ (5.5, 4.5, 3.5 and 0.25, 1.25, 2.25), so reading the wrong one changes
    // the value.
    for (u32 i = 0; i < 3; ++i) {
      set_f32(kItem + 0x4C + 4 * i, 5.5f - f32(i));
      set_f32(kItem + 0x4CC + 4 * i, 0.25f + f32(i));
    }
    rt::write32(c, kItem + 0xDC8, 0x12345600);
    set_f32(kItem + 0x5D0, 1.0f);
    // The PowerPC calling convention has a callee preserve r28 to r31 and f31. Distinct values
    // (r28 is 0x1C007, r31 is 0x1F007) make a lost or swapped register visible.
    for (u32 r = 28; r < 32; ++r) c.regs.gpr[r] = 0x1000 * r + 7;
    c.regs.fpr[31].ps0 = c.regs.fpr[31].ps1 = 123.0;
  }
  // Writes the bit pattern, so NaNs and negative zero arrive in memory unchanged.
  void set_f32(u32 addr, f32 v) { rt::write32(bench.cpu(), addr, bits(v)); }
  // The argument order must match the slots of the registered ports: ended is slot 0, floor 1,
  // wall 2 and timer_out 3.
  void answers(u32 ended, u32 floor, u32 wall, u32 timer_out) {
    for (const u32 i : {0u, 1u, 2u, 3u})
      rt::write32(bench.cpu(), kAnswer + 4 * i, (std::array<u32, 4>{ended, floor, wall, timer_out})[i]);
  }
  void check(const std::string& what, u32 fn) { testing::expect_clean_check(bench, checked, what, fn, {kGObj}); }
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
};

TEST_P(WalkerLockstep, AfterSlideOverFacingsAndNormals) {
  // A NaN makes each ordered comparison false, and 0.5 equals neither usual facing, so the sweep
  // also reaches the paths taken when no comparison holds.
  for (const f32 facing : {1.0f, -1.0f, 0.5f, kNaN})
    for (const f32 n : {-0.5f, 0.5f, 0.0f, -0.0f, kNaN}) {
      set_f32(kItem + 0x2C, facing);
      set_f32(kItem + 0xDF8, n);
      check(fmt::format("facing {} normal {}", facing, n), kAfterSlide);
    }
}

TEST_P(WalkerLockstep, WalkingRateOverSlopesAndFacings) {
  for (const u32 ended : {0u, 1u})
    for (const f32 facing : {1.0f, -1.0f})
      for (const f32 x : {0.0f, 0.4f, -0.3333333f, 0.7853982f, 3.0f, 1e30f, kNaN}) {
        answers(ended, 0, 0, 0);
        set_f32(kItem + 0x4CC, x);
        set_f32(kItem + 0x2C, facing);
        check(fmt::format("x {} facing {} ended {}", x, facing, ended), kAnim1);
      }
}

TEST_P(WalkerLockstep, WalkingSpeedOverRates) {
  for (const f32 facing : {1.0f, -1.0f})
    for (const f32 rate : {1.0f, -0.5f, 0.0f, -0.0f, 1.1f, kInf, -kInf, kNaN, 3.4e38f}) {
      set_f32(kItem + 0x5D0, rate);
      set_f32(kItem + 0x2C, facing);
      check(fmt::format("rate {} facing {}", rate, facing), kPhys1);
    }
}

TEST_P(WalkerLockstep, WalkingCollisionAtTheSteepBound) {
  // The bound as a single. The sweep takes it with both signs, its neighbour towards zero, and on
  // the negative side its neighbour away from zero, so a strict comparison and an inclusive one
  // give different results.
  const f32 q = 0.7853981852531433f;
  for (const u32 floor : {0u, 1u})
    for (const u32 wall : {0u, 1u})
      for (const f32 x : {0.0f, q, -q, std::nextafter(q, 0.0f), -std::nextafter(q, 1.0f), kNaN, -kInf}) {
        answers(0, floor, wall, 0);
        set_f32(kItem + 0x4CC, x);
        // At the bound the low bit starts clear among set neighbours, so it has to be set. The
        // other values start with it set and the rest of the byte clear, so a floor that is not
        // steep has to clear it.
        rt::write32(bench.cpu(), kItem + 0xDC8, x == q ? 0x000000FEu : 0x00000001u);
        check(fmt::format("floor {} wall {} x {}", floor, wall, x), kColl1);
      }
}

TEST_P(WalkerLockstep, QuarterTurnEntryOverFacingsAndJointFlags) {
  for (const f32 facing : {1.0f, -1.0f})
    for (const u32 flags : {0x0u, 0x40u, 0x800040u, 0x20000u, 0x2000000u}) {
      set_f32(kItem + 0x2C, facing);
      rt::write32(bench.cpu(), kJoint + 0x14, flags);
      check(fmt::format("facing {} flags {:x}", facing, flags), kEnterQuarterTurn);
    }
}

TEST_P(WalkerLockstep, TurnBackEndOverFacingsAndJointFlags) {
  for (const u32 ended : {0u, 1u})
    for (const f32 facing : {1.0f, -1.0f, 0.5f, -0.0f, kNaN})
      for (const u32 flags : {0x0u, 0x40u, 0x800040u, 0x2000000u}) {
        answers(ended, 0, 0, 0);
        set_f32(kItem + 0x2C, facing);
        rt::write32(bench.cpu(), kJoint + 0x14, flags);
        check(fmt::format("ended {} facing {} flags {:x}", ended, facing, flags), kAnim2);
      }
}

TEST_P(WalkerLockstep, QuarterTurnStepsOverAnglesDivisorsAndPhases) {
  // The fields go to Item+0xDDC, Attrs+0xC and Item+0xDD8. A step takes pi / n off the angle.
  struct Case {
    f32 angle;
    i32 n;
    u32 phase;
  };
  for (const u32 ended : {0u, 1u})
    for (const f32 facing : {1.0f, -1.0f})
      for (const Case k : {Case{1.5707963705062866f, 30, 1}, Case{0.05f, 30, 1}, Case{0.1047197f, 30, 1},
                           Case{0.0f, 30, 2}, Case{0.5f, -7, 1}, Case{0.3f, 1, 1}, Case{0.3f, 0, 1},
                           Case{kNaN, 30, 1}, Case{1.0f, INT_MIN, 1}, Case{1.0f, 3, 0}}) {
        answers(ended, 0, 0, 0);
        set_f32(kItem + 0x2C, facing);
        set_f32(kItem + 0xDDC, k.angle);
        rt::write32(bench.cpu(), kAttrs + 0xC, u32(k.n));
        rt::write32(bench.cpu(), kItem + 0xDD8, k.phase);
        check(fmt::format("angle {} n {} phase {} facing {} ended {}", k.angle, k.n, k.phase, facing, ended),
              kAnim9);
      }
}

TEST_P(WalkerLockstep, HopOverAttributesFacingsAndTimers) {
  struct Case {
    i32 h, v;
    f32 timer;
  };
  for (const f32 facing : {1.0f, -1.0f})
    for (const Case k : {Case{9, -11, 100.5f}, Case{-4, 13, 61.0f}, Case{16777217, 0, 0.0f},
                         Case{INT_MAX, INT_MIN, kNaN}, Case{0, 1, 1e-30f}}) {
      // The timer's answer follows the low bit of h, so both answers occur without another loop: 9
      // gives 1 and -4 gives 0.
      answers(0, 0, 0, k.h & 1);
      set_f32(kItem + 0x2C, facing);
      set_f32(kItem + 0xD44, k.timer);
      rt::write32(bench.cpu(), kAttrs + 0x10, u32(k.h));
      rt::write32(bench.cpu(), kAttrs + 0x14, u32(k.v));
      check(fmt::format("h {} v {} timer {} facing {}", k.h, k.v, k.timer, facing), kDmgReceived);
    }
}

// Each TEST_P above runs once per mode, and the fixture's constructor sets that mode before it
// loads the guest code.
INSTANTIATE_TEST_SUITE_P(Modes, WalkerLockstep, ::testing::Values(ppc::kConsoleSemantics, ppc::kHostSemantics));

}  // namespace
}  // namespace item_walker_lockstep_test
}  // namespace korv::game::item_walker_lockstep_test
