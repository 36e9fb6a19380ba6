// Umvari's rolling side special in lockstep against guest code written from
// its steps, in both floating-point modes: the first air roll's squash steps,
// fused angle step, wrap and budget; the ground roll's slope factors
// (downhill, uphill, level, zero and not-a-number speeds and normals), its
// target, deceleration and cap with the floor's surface factor; the
// turn-around's fused deceleration, the completion test at 70 % and the
// roll angle's wrap at its edges; and the air roll's drift and cap at both
// of its addresses.
#include <gtest/gtest.h>

#include <limits>

#include "ft_quenti_lockstep.h"
#include "state_change_lockstep.h"

const korv::testing::GuestCode& guest_code_ft_umvari_roll_lockstep();

namespace korv::game::ft_umvari_roll_lockstep_test {
namespace {

using ft_quenti_lockstep::bits;
using ft_quenti_lockstep::kSda2;
using ft_quenti_lockstep::stand_in;

constexpr u32 kFirstAirAnim = 0x80130428, kGObjRoot = 0x80A90000;
constexpr u32 kGroundRoll = 0x801310E8, kTurn = 0x801312EC, kAirRoll = 0x8013168C, kAirRoll2 = 0x80131718;
constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

// kSurface is the answer slot the tests fill with the floor's factor. kNone serves the callees for
// which no answer is set.
enum Slot : u32 { kSurface, kNone };

// Runs a routine and its guest code on the same inputs, once per floating-point mode. The mode is
// set in the constructor, before any routine runs, and put back in the destructor so that it does
// not carry over into later tests.
struct UmvariRollLockstep : ::testing::TestWithParam<u8>, ft_quenti_lockstep::Bench {
  UmvariRollLockstep() : Bench(guest_code_ft_umvari_roll_lockstep(), "vantor/ft/kinds/ftUmvari/ftumvarispecials") {
    ppc::set_fp_mode(GetParam());
    using namespace rt::return_kind;
    port(0x800569EC, stand_in<0x800569EC, kSurface, 1, 0>, f1);
    port(0x8007CB74, stand_in<0x8007CB74, kNone, 1, 0>, none);
    port(0x800693AC, state_change_lockstep::changes_fighter_state<stand_in<0x800693AC, kNone, 4, 3>>, none);
    port(0x80088148, stand_in<0x80088148, kNone, 4, 0>, none);
    port(0x8007592C, stand_in<0x8007592C, kNone, 2, 1>, none);
    port(0x80075AF0, stand_in<0x80075AF0, kNone, 2, 1>, none);
    port(0x80075CB4, stand_in<0x80075CB4, kNone, 2, 1>, none);
    port(0x8007D494, stand_in<0x8007D494, kNone, 1, 2>, none);
    port(0x8012EB48, stand_in<0x8012EB48, kNone, 1, 0>, none);
    port(0x8012F0DC, stand_in<0x8012F0DC, kNone, 3, 1>, none);
    port(0x80388220, stand_in<0x80388220, kNone, 3, 0>, none);
    port(0x803732E8, stand_in<0x803732E8, kNone, 1, 0>, none);
    rt::write32(cpu(), kSda2 - 0x6F70, 0x3FBACEE9);
    rt::write32(cpu(), kSda2 - 0x6F6C, 0xF37BEBD5);
    rt::write32(cpu(), ft_quenti_lockstep::kGObj + 0x28, kGObjRoot);
    // Two neighbouring tables of four singles, 0.55 to 1.0 rising and 1.35 to 1.05 falling. No two
    // entries are alike, so a step that picks the wrong index or the wrong table changes the
    // result.
    for (u32 i = 0; i < 4; ++i) {
      rt::write32(cpu(), 0x803CED84 + 4 * i, bits(0.55f + 0.15f * f32(i)));
      rt::write32(cpu(), 0x803CED94 + 4 * i, bits(1.35f - 0.1f * f32(i)));
    }
    f_at(0x222C, 1.1f);
    f_at(0x2230, 0.9f);
    f_at(0x2234, 1.3f);
    attr(0x60, 3.3f);
    rt::write32(cpu(), kSda2 - 0x6F80, 0x3F333333);
    attr(0x74, 0.37f);
    attr(0x78, 0.21f);
    attr(0x7C, 3.3f);
    attr(0x80, 5.7f);
    attr(0x94, 0.6f);
    attr(0x6C, 0.11f);
    attr(0x70, 2.9f);
    attr(0x90, 4.1f);
    attr(0xE0, 0.23f);
    w_at(0x840, 0x12345607);
    f_at(0x894, 17.0f);
    // The default surface factor is neutral; rows that vary it give their own answer before the
    // check.
    answer(kSurface, 0, 1.0f);
  }
  ~UmvariRollLockstep() override { ppc::set_fp_mode(ppc::kConsoleSemantics); }
};

INSTANTIATE_TEST_SUITE_P(BothModes, UmvariRollLockstep, ::testing::Values(ppc::kConsoleSemantics, ppc::kHostSemantics));

TEST_P(UmvariRollLockstep, TheFirstAirRollsAnimationOverStepsFlagsAnglesAndBudgets) {
  // The step values cover both ends of the four-entry tables: 0 and 3 are inside, 4 and 9 are past
  // the end, and 0xFFFFFFFF stands for no squash. The angles lie just below zero, at a full turn
  // and many turns away, to exercise the wrap.
  struct Case {
    const char* what;
    u32 step, flags;
    f32 angle, per_frame;
    u32 left;
  } const cases[] = {
      {"no squash", 0xFFFFFFFF, 0x40, 0.5f, 3.3f, 50},
      {"first squash", 0, 0, 0.5f, 3.3f, 50},
      {"last squash, dirty by flag", 3, 0x00800040, 6.0f, 3.3f, 50},
      {"after the squash", 4, 0x02000000, -0.01f, 3.3f, 2},
      {"far past", 9, 0x0000FFBF, 6.2831855f, 0.0f, 1},
      {"many turns below", 2, 0x40, -100.0f, 3.3f, 0},
      {"angle not a number", 1, 0x40, kNaN, 3.3f, 0x80000000},
      {"odd step size", 0xFFFFFFFF, 0x40, 1.0f, 0.30000001f, 7},
  };
  // One bench serves all the rows, so the inputs are written again before each check. Otherwise a
  // value changed by one run would feed into the next row.
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    w_at(0x2348, k.step);
    rt::write32(cpu(), kGObjRoot + 0x14, k.flags);
    f_at(0x2354, k.angle);
    attr(0x60, k.per_frame);
    w_at(0x2340, k.left);
    w_at(0x2370, 4);
    f_at(0x2364, -1.0f);
    check(kFirstAirAnim, k.what);
  }
}

TEST_P(UmvariRollLockstep, TheGroundRollOverSlopesSpeedsAndSurfaces) {
  // Downhill means that the speed and the normal's x have the same sign: 2.0 with 0.31 goes down,
  // 2.0 with -0.31 goes up. The level rows sit on both sides of 3.3, and the capped rows start at
  // 5.6, just under 5.7, with a surface factor of 40 to push them over.
  struct Case {
    const char* what;
    f32 speed, nx, ny, surface;
  } const cases[] = {
      {"level, slow", 1.0f, 0.0f, 1.0f, 1.0f},
      {"level, slow, backward", -1.0f, 0.0f, 1.0f, 1.0f},
      {"level, near the target", 3.2f, 0.0f, 1.0f, 1.0f},
      {"level, above the target", 4.0f, 0.0f, 1.0f, 1.0f},
      {"level, just above the target", 3.35f, 0.0f, 1.0f, 1.0f},
      {"level, just above, backward", -3.35f, 0.0f, 1.0f, 1.0f},
      {"downhill right", 2.0f, 0.31f, 0.95f, 1.0f},
      {"downhill left", -2.0f, -0.31f, 0.95f, 1.0f},
      {"uphill right", 2.0f, -0.31f, 0.95f, 1.0f},
      {"uphill left", -2.0f, 0.31f, 0.95f, 1.0f},
      {"at rest on a level floor", 0.0f, 0.0f, 1.0f, 1.0f},
      {"at rest, negative zero", -0.0f, 0.0f, 0.97f, 1.0f},
      {"at rest on a slope", 0.0f, 0.2f, 0.97f, 1.0f},
      {"normal not a number", 1.0f, kNaN, 0.9f, 1.0f},
      {"backward, normal not a number", -1.0f, kNaN, 0.9f, 1.0f},
      {"speed not a number", kNaN, 0.3f, 0.9f, 1.0f},
      {"capped by a slippery floor", 5.6f, 0.5f, 0.8f, 40.0f},
      {"capped backward", -5.6f, -0.5f, 0.8f, 40.0f},
      {"surface factor half", 1.3f, 0.1f, 0.99f, 0.5f},
      {"surface factor not a number", 1.3f, 0.1f, 0.99f, kNaN},
      {"odd values", 3.2999999f, 0.0001f, 0.99999994f, 1.1f},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    f_at(0xEC, k.speed);
    f_at(0x844, k.nx);
    f_at(0x848, k.ny);
    // Nonzero leftovers in two velocity fields, so it shows whether the routine writes them or
    // leaves them alone.
    f_at(0x78, 9.0f);
    f_at(0x84, 9.0f);
    answer(kSurface, 0, k.surface);
    check(kGroundRoll, k.what);
  }
}

TEST_P(UmvariRollLockstep, TheTurnAroundDeceleratesCompletesAndWrapsTheAngle) {
  // From a start of 4.0 the edge is 0.7 times 4.0 = 2.8 in the opposite direction. A speed of -2.7
  // with a step of -0.2 reaches -2.9 and is past it. The exact row forms -2.8 + 0.2 in single
  // precision, so that the step lands back at the edge, where rounding decides.
  struct Case {
    const char* what;
    f32 start, speed, accel, surface, pending, angle;
  } const cases[] = {
      {"still going the old way", 4.0f, 1.0f, -0.2f, 1.0f, -1.0f, 0.5f},
      {"back, not yet far enough", 4.0f, -2.6f, -0.2f, 1.0f, -1.0f, 0.5f},
      {"back, just past 70 %", 4.0f, -2.7f, -0.2f, 1.0f, -1.0f, 0.5f},
      {"back, exactly at 70 %", 4.0f, f32(-2.8f + 0.2f), -0.2f, 1.0f, -1.0f, 0.5f},
      {"from the left", -4.0f, 2.9f, 0.2f, 1.0f, 1.0f, -0.1f},
      {"started at rest", 0.0f, 0.1f, 0.0f, 1.0f, 1.0f, 6.2831855f},
      {"started at rest, going left", 0.0f, -0.1f, 0.0f, 1.0f, 1.0f, 0.5f},
      {"angle above a full turn", -4.0f, 3.5f, 0.2f, 1.0f, 1.0f, 7.0f},
      {"angle far below zero", -4.0f, 3.5f, 0.2f, 1.0f, 1.0f, -13.0f},
      {"angle not a number", -4.0f, 3.5f, 0.2f, 1.0f, -1.0f, kNaN},
      {"no pending facing", -4.0f, 3.5f, 0.2f, 1.0f, 0.0f, 1.0f},
      {"pending facing not a number", -4.0f, 3.5f, 0.2f, 1.0f, kNaN, 1.0f},
      {"fused deceleration", 3.0f, -2.0999999f, -0.30000001f, 1.3f, -1.0f, 2.0f},
      {"start not a number", kNaN, 3.5f, 0.2f, 1.0f, 1.0f, 1.0f},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    f_at(0x2350, k.start);
    f_at(0xEC, k.speed);
    f_at(0x2360, k.accel);
    f_at(0x2364, k.pending);
    f_at(0x2354, k.angle);
    // The facing is set again for each row, so a turn that completes in one row cannot alter the
    // start of the next.
    f_at(0x2C, 1.0f);
    w_at(0x234C, 5);
    answer(kSurface, 0, k.surface);
    check(kTurn, k.what);
  }
}

TEST_P(UmvariRollLockstep, TheAirRollDriftsAndIsCapped) {
  // The cap is 4.1. The capped rows start at 4.0 with a full stick, one row stands on the cap with
  // no stick at all, and 1e30 starts far beyond it.
  struct Case {
    const char* what;
    f32 stick, vx;
  } const cases[] = {
      {"drift right", 0.8f, 1.0f},        {"drift left", -0.8f, -1.0f},       {"capped right", 1.0f, 4.0f},
      {"capped left", -1.0f, -4.0f},      {"exactly at the cap", 0.0f, 4.1f}, {"negative zero", -0.0f, -0.0f},
      {"stick not a number", kNaN, 1.0f}, {"far beyond", 1.0f, 1e30f},
  };
  for (const u32 fn : {kAirRoll, kAirRoll2}) {
    for (const Case& k : cases) {
      SCOPED_TRACE(k.what);
      f_at(0x620, k.stick);
      f_at(0x80, k.vx);
      // A nonzero counter makes a difference visible if only one of the two addresses clears it.
      w_at(0x2370, 3);
      check(fn, k.what);
    }
  }
}

}  // namespace
}  // namespace korv::game::ft_umvari_roll_lockstep_test
