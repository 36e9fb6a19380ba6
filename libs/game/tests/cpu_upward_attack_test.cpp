// The CPU's upward attack tests: the ledge, airborne-target and
// grounded-target cases of the general test with its gates, the variant of
// CPU type 16 with its jump test, the folded angle, the strict bounds, and
// the return address of every call.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "game/tests/cpu_attack_decision_fixture.h"

namespace korv::game::cpu_upward_attack {
namespace {

using namespace cpu_attack_test;  // NOLINT: the fixture's names
namespace f = fighter;
namespace c = fighter_cpu;

// Guest addresses of the constants the tested functions compare against. The note behind each one
// gives its width, and the constructor must store it with the matching set_f32 or set_f64, since a
// value written at the wrong width would be read back as a different number.
constexpr u32 kSignBound = 0x804D89D8;    // f32
constexpr u32 kRiseBound = 0x804D89E8;    // f64
constexpr u32 kNearBound = 0x804D8A50;    // f64
constexpr u32 kLedgeAngle = 0x804D8A78;   // f32
constexpr u32 kEdgeDistance = 0x804D8A7C;  // f32
constexpr u32 kAirAngle = 0x804D8A80;     // f64
constexpr u32 kDrawBound = 0x804D8A88;    // f64
constexpr u32 kFarBound = 0x804D8A90;     // f64
constexpr u32 kLowAngle = 0x804D8A98;     // f64
constexpr u32 kHighAngle = 0x804D8AA0;    // f64
// Unlike the constants above, this is an offset from the start of the fighter, so it is always
// added to kFp.
constexpr u32 kMaxJumps = 0x168;

using Call = std::pair<u32, u32>;

// The defaults carry the general test past its gates: a target, the flag bit set, type 2, level 4,
// goal answer 1 and edge answer 0. Each test then changes just the inputs it is about, and a
// refusal can be traced to that change.
class UpwardAttack : public CpuAttackFixture {
 public:
  UpwardAttack() {
    fx.set_f32(kSignBound, 0.5f);
    fx.set_f64(kRiseBound, 2.0);
    fx.set_f64(kNearBound, 40.0);
    // The default angle answer of 1.0 equals this bound, so the ledge case refuses unless a test
    // supplies a steeper angle.
    fx.set_f32(kLedgeAngle, 1.0f);
    fx.set_f32(kEdgeDistance, 3.5f);
    fx.set_f64(kAirAngle, 0.9);
    fx.set_f64(kDrawBound, 0.6);
    fx.set_f64(kFarBound, 80.0);
    fx.set_f64(kLowAngle, 0.7);
    fx.set_f64(kHighAngle, 1.3);
    // Zero means not on the ledge, no ceiling in between and no edge near, so none of the three
    // diverts or stops the general test.
    for (const u32 callee : {fn::ftCo_800A3200, fn::mpCheckCeiling, fn::ftCo_800A28D0})
      answer(callee, 0);
    answer(fn::ftCo_800A2BD4, 1);
    // The default answers sit inside the grounded bands: distance 50 between 40 and 80, angle 1.0
    // between 0.7 and 1.3. The draw of 0.25 stays under its bound of 0.6.
    answer_float(fn::ftCo_800A1AB4, 50.0);
    answer_float(fn::lb_8000D008, 1.0);
    answer_float(fn::TUL_Randf, 0.25);
    fx.set_u32(kFp + c::target_fighter, kTarget);
    fx.set_u8(kFp + c::flags_f9, 0x10);
    fx.set_u32(kFp + c::level, 4);
    fx.set_u32(kFp + c::cpu_type, 2);
    // The target stands 3 to the right and 20 above, high enough for both the general height test
    // and the variant's demand for a rise of 2.
    set_pos(kFp, 10.0f, 0.0f);
    set_pos(kTarget, 13.0f, 20.0f);
  }
  // Comparing this list checks the order of the calls, the absence of further ones and the call
  // site. The site matters because one callee serves several branches: the distance function is
  // called from three places in the general test alone.
  std::vector<Call> calls_with_returns() const {
    std::vector<Call> out;
    for (const auto& call : fx.calls()) out.emplace_back(call.target, call.lr);
    return out;
  }
  // The frame arguments are offsets from the guest stack pointer at the moment of the call,
  // because the function passes pointers into its own stack frame. They differ between the general
  // test and the variant. The underscore in fx_ keeps the parameter from hiding the fixture member
  // fx.
  void expect_ceiling_check(u32 frame_r3, u32 frame_r4, u32 frame_r5, u32 frame_r6, f32 fx_, f32 fy, f32 tx,
                            f32 ty) {
    const auto checks = fx.calls_to(fn::mpCheckCeiling);
    ASSERT_EQ(checks.size(), 1u);
    const auto& k = checks[0];
    EXPECT_EQ(k.arg(3), k.sp + frame_r3);
    EXPECT_EQ(k.arg(4), k.sp + frame_r4);
    EXPECT_EQ(k.arg(5), k.sp + frame_r5);
    EXPECT_EQ(k.arg(6), k.sp + frame_r6);
    EXPECT_EQ(k.arg(7), 0xFFFFFFFFu);
    EXPECT_EQ(k.arg(8), 0xFFFFFFFFu);
    // Float registers hold doubles, so the single-precision coordinates are widened before an
    // exact comparison.
    EXPECT_EQ(k.farg(1), f64(fx_));
    EXPECT_EQ(k.farg(2), f64(fy));
    EXPECT_EQ(k.farg(3), f64(tx));
    EXPECT_EQ(k.farg(4), f64(ty));
  }
};

// Each constant pairs a callee with the return address of one call site in the general test. They
// follow the order of its code: the ledge case, the variant, the gates, the airborne case, then
// the grounded case.
const Call kLedge{fn::ftCo_800A3200, 0x800B7384};
const Call kLedgeCeiling{fn::mpCheckCeiling, 0x800B73C8};
const Call kLedgeDistance{fn::ftCo_800A1AB4, 0x800B73E4};
const Call kLedgeAngleCall{fn::lb_8000D008, 0x800B7410};
const Call kVariant{fn::ftCo_800B7638, 0x800B7454};
const Call kGoal{fn::ftCo_800A2BD4, 0x800B7460};
const Call kEdge{fn::ftCo_800A28D0, 0x800B7490};
const Call kAirCeiling{fn::mpCheckCeiling, 0x800B74E8};
const Call kAirDistance{fn::ftCo_800A1AB4, 0x800B7504};
const Call kAirAngleCall{fn::lb_8000D008, 0x800B7534};
const Call kDraw{fn::TUL_Randf, 0x800B758C};
const Call kGroundDistance{fn::ftCo_800A1AB4, 0x800B75AC};
const Call kGroundAngle{fn::lb_8000D008, 0x800B75DC};

TEST_F(UpwardAttack, WithoutTargetOrInTheAirNothingIsAsked) {
  fx.set_u32(kFp + c::target_fighter, 0);
  EXPECT_EQ(run(fn::ftCo_800B732C), 0u);
  EXPECT_TRUE(fx.calls().empty());
  EXPECT_EQ(run(fn::ftCo_800B7638), 0u);
  EXPECT_TRUE(fx.calls().empty());
  // With the target restored, the fighter's own air state is the one reason left to refuse. The
  // ledge function would answer 1, but it is never asked.
  fx.set_u32(kFp + c::target_fighter, kTarget);
  fx.set_u32(kFp + f::ground_or_air, 1);
  answer(fn::ftCo_800A3200, 1);
  EXPECT_EQ(run(fn::ftCo_800B732C), 0u);
  EXPECT_TRUE(fx.calls().empty());
}

// The ledge case is decided before the gates. Type 16 does not lead to the variant here and level
// 0 does not refuse, as the full call list and result 1 show.
TEST_F(UpwardAttack, TargetOnTheLedge) {
  answer(fn::ftCo_800A3200, 1);
  fx.set_u8(kFp + c::flags_f9, 0xEF);  // no upward attacks: not consulted here
  fx.set_u32(kFp + c::cpu_type, 16);
  fx.set_u32(kFp + c::level, 0);
  struct Case {
    const char* name;
    f32 fy, ty;
    u32 ceiling;
    f64 angle;
    u32 result;
    std::vector<Call> calls;
  };
  // The angle must be strictly greater than 1.0, so equality and NaN both refuse. Height is tested
  // first and allows equality: a fighter at 20 goes on against a target at 20, while one at 20.5
  // stops before the ceiling check.
  const std::vector<Call> all{kLedge, kLedgeCeiling, kLedgeDistance, kLedgeAngleCall};
  const Case cases[] = {
      {"steep", 0.0f, 20.0f, 0, 1.0000001, 1, all},
      {"at the angle bound", 0.0f, 20.0f, 0, 1.0, 0, all},
      {"level with the target", 20.0f, 20.0f, 0, 2.0, 1, all},
      {"above the target", 20.5f, 20.0f, 0, 2.0, 0, {kLedge}},
      {"ceiling between", 0.0f, 20.0f, 1, 2.0, 0, {kLedge, kLedgeCeiling}},
      {"NaN angle", 0.0f, 20.0f, 0, std::numeric_limits<f64>::quiet_NaN(), 0, all},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    // Without this the calls of earlier cases would stay in the record and the exact list
    // comparison would fail.
    reset_records();
    set_pos(kFp, 10.0f, k.fy);
    set_pos(kTarget, 13.0f, k.ty);
    answer(fn::mpCheckCeiling, k.ceiling);
    answer_float(fn::lb_8000D008, k.angle);
    EXPECT_EQ(run(fn::ftCo_800B732C), k.result);
    EXPECT_EQ(calls_with_returns(), k.calls);
    EXPECT_EQ(fx.calls_to(fn::ftCo_800A3200)[0].arg(3), kTarget);
    // The ceiling call is the second on this path, so a longer list means that its arguments can
    // be checked.
    if (k.calls.size() > 1) {
      expect_ceiling_check(32, 16, 12, 20, 10.0f, k.fy, 13.0f, k.ty);
    }
    if (k.calls.size() > 2) {
      EXPECT_EQ(fx.calls_to(fn::ftCo_800A1AB4)[0].arg(3), kFp);
      EXPECT_EQ(fx.calls_to(fn::ftCo_800A1AB4)[0].arg(4), kTarget);
    }
  }
}

TEST_F(UpwardAttack, AngleFoldsTheHorizontalDifference) {
  answer(fn::ftCo_800A3200, 1);
  struct Case {
    f32 tx;
    f64 dx;
  };
  // The sign bound is 0.5: differences below it are negated.
  const Case cases[] = {{13.0f, 3.0}, {10.25f, -0.25}, {10.5f, 0.5}, {7.0f, 3.0}, {10.0f, -0.0}};
  // The fighter stays at x 10. A target at 7 gives -3, which is below 0.5 and becomes 3. A target
  // at 10.25 gives 0.25, also below the bound, and so turns negative.
  for (const auto& k : cases) {
    SCOPED_TRACE(k.tx);
    reset_records();
    set_pos(kTarget, k.tx, 20.0f);
    run(fn::ftCo_800B732C);
    const auto angles = fx.calls_to(fn::lb_8000D008);
    ASSERT_EQ(angles.size(), 1u);
    EXPECT_EQ(angles[0].farg(1), 20.0);
    EXPECT_EQ(angles[0].farg(2), k.dx);
    // Negative zero compares equal to zero, so only the sign bit shows that the zero difference
    // was negated as well.
    EXPECT_EQ(std::signbit(angles[0].farg(2)), std::signbit(k.dx));
  }
  // Each difference is one single subtract.
  // (2^24 + 2) - 1 rounds to 2^24 in single precision.
  reset_records();
  // A subtraction in double precision would give 16777217 and fail the checks below. Both
  // coordinates use the same numbers, so the vertical difference is covered too.
  set_pos(kFp, 1.0f, 1.0f);
  set_pos(kTarget, 16777218.0f, 16777218.0f);
  run(fn::ftCo_800B732C);
  const auto angles = fx.calls_to(fn::lb_8000D008);
  ASSERT_EQ(angles.size(), 1u);
  EXPECT_EQ(angles[0].farg(1), 16777216.0);
  EXPECT_EQ(angles[0].farg(2), 16777216.0);
}

TEST_F(UpwardAttack, GatesBeforeTheTargetCases) {
  struct Case {
    const char* name;
    u8 flags_f9;
    u32 cpu_type;
    u32 goal;
    i32 level;
    u32 edge;
    std::vector<Call> calls;
    u32 result;
  };
  // The call lists show how far each case gets. The goal is asked before the level is judged, and
  // the edge after both. Level -4 must refuse, which an unsigned comparison would let pass as a
  // huge number. Type 16 reaches the variant although its goal, level and edge values would each
  // stop type 2.
  const Case cases[] = {
      {"upward attacks off", 0xEF, 2, 1, 4, 0, {kLedge}, 0},
      {"goal behind", 0x10, 2, 0, 4, 0, {kLedge, kGoal}, 0},
      {"level 3", 0x10, 2, 1, 3, 0, {kLedge, kGoal}, 0},
      {"negative level", 0x10, 2, 1, -4, 0, {kLedge, kGoal}, 0},
      {"edge near", 0x10, 2, 1, 4, 1, {kLedge, kGoal, kEdge}, 0},
      {"type 16", 0x10, 16, 0, 0, 1, {kLedge, kVariant}, 0x80000002u},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    reset_records();
    fx.set_u8(kFp + c::flags_f9, k.flags_f9);
    fx.set_u32(kFp + c::cpu_type, k.cpu_type);
    fx.set_u32(kFp + c::level, u32(k.level));
    answer(fn::ftCo_800A2BD4, k.goal);
    answer(fn::ftCo_800A28D0, k.edge);
    // The high bit in this answer shows that the variant's whole 32-bit result is handed back, not
    // reduced to 0 or 1.
    answer(fn::ftCo_800B7638, 0x80000002u);
    EXPECT_EQ(run(fn::ftCo_800B732C), k.result);
    EXPECT_EQ(calls_with_returns(), k.calls);
  }
  // The edge test gets the distance constant.
  const auto edges = fx.calls_to(fn::ftCo_800A28D0);
  // The last case took the variant and so recorded no edge call. The run below goes back to type 2
  // and lets the edge answer 1, which ends it right after the call under test.
  EXPECT_TRUE(edges.empty());
  reset_records();
  fx.set_u32(kFp + c::cpu_type, 2);
  fx.set_u32(kFp + c::level, 4);
  answer(fn::ftCo_800A2BD4, 1);
  answer(fn::ftCo_800A28D0, 1);
  run(fn::ftCo_800B732C);
  ASSERT_EQ(count_of(fn::ftCo_800A28D0), 1u);
  EXPECT_EQ(fx.calls_to(fn::ftCo_800A28D0)[0].farg(1), 3.5);
  EXPECT_EQ(fx.calls_to(fn::ftCo_800A28D0)[0].arg(3), kFp);
  EXPECT_EQ(fx.calls_to(fn::ftCo_800A2BD4)[0].arg(3), kFp);
}

TEST_F(UpwardAttack, AirborneTarget) {
  fx.set_u32(kTarget + f::ground_or_air, 1);
  const std::vector<Call> all{kLedge, kGoal, kEdge, kAirCeiling, kAirDistance, kAirAngleCall};
  struct Case {
    const char* name;
    f32 fy;
    u32 ceiling;
    f64 distance, angle;
    u32 result;
    std::vector<Call> calls;
  };
  // Distance must be strictly below 40 and the angle strictly above 0.9. Both are asked before
  // either is judged, so a distance of exactly 40 still shows the angle call. A fighter above the
  // target stops before the ceiling check, one at equal height does not.
  const Case cases[] = {
      {"near and steep", 0.0f, 0, 39.9, 1.0, 1, all},
      {"at the distance bound", 0.0f, 0, 40.0, 1.0, 0, all},
      {"at the angle bound", 0.0f, 0, 10.0, 0.9, 0, all},
      {"NaN distance", 0.0f, 0, std::numeric_limits<f64>::quiet_NaN(), 1.0, 0, all},
      {"ceiling", 0.0f, 1, 10.0, 1.0, 0, {kLedge, kGoal, kEdge, kAirCeiling}},
      {"fighter above", 20.5f, 0, 10.0, 1.0, 0, {kLedge, kGoal, kEdge}},
      {"fighter level", 20.0f, 0, 10.0, 1.0, 1, all},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    reset_records();
    set_pos(kFp, 10.0f, k.fy);
    answer(fn::mpCheckCeiling, k.ceiling);
    answer_float(fn::ftCo_800A1AB4, k.distance);
    answer_float(fn::lb_8000D008, k.angle);
    EXPECT_EQ(run(fn::ftCo_800B732C), k.result);
    EXPECT_EQ(calls_with_returns(), k.calls);
    // The first three calls are the ledge, goal and edge questions, so a fourth means the ceiling
    // was checked.
    if (k.calls.size() > 3) {
      expect_ceiling_check(32, 16, 12, 20, 10.0f, k.fy, 13.0f, 20.0f);
    }
  }
}

TEST_F(UpwardAttack, GroundedTargetOnTheCadenceAndTheBands) {
  const std::vector<Call> all{kLedge, kGoal, kEdge, kDraw, kGroundDistance, kGroundAngle};
  struct Case {
    const char* name;
    i32 frame;
    f64 draw, distance, angle;
    u32 result;
    bool reaches_draw, reaches_distance;
  };
  // The frame count must be a multiple of 60, with sign: 0, 120 and -60 pass, while 59, 61 and -1
  // stop before the draw. Only a draw greater than 0.6 refuses, so 0.6 itself and NaN go on. Both
  // bands are open, so each bound refuses, and so does a NaN distance.
  const Case cases[] = {
      {"in both bands", 120, 0.25, 50.0, 1.0, 2, true, true},
      {"frame 0", 0, 0.25, 50.0, 1.0, 2, true, true},
      {"frame -60", -60, 0.25, 50.0, 1.0, 2, true, true},
      {"frame 59", 59, 0.25, 50.0, 1.0, 0, false, false},
      {"frame -1", -1, 0.25, 50.0, 1.0, 0, false, false},
      {"frame 61", 61, 0.25, 50.0, 1.0, 0, false, false},
      {"draw above its bound", 60, 0.61, 50.0, 1.0, 0, true, false},
      {"draw at its bound", 60, 0.6, 50.0, 1.0, 2, true, true},
      {"draw NaN", 60, std::numeric_limits<f64>::quiet_NaN(), 50.0, 1.0, 2, true, true},
      {"at the near bound", 60, 0.25, 40.0, 1.0, 0, true, true},
      {"at the far bound", 60, 0.25, 80.0, 1.0, 0, true, true},
      {"at the low angle", 60, 0.25, 50.0, 0.7, 0, true, true},
      {"at the high angle", 60, 0.25, 50.0, 1.3, 0, true, true},
      {"NaN distance", 60, 0.25, std::numeric_limits<f64>::quiet_NaN(), 1.0, 0, true, true},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    reset_records();
    fx.set_u32(kFp + c::frame_count, u32(k.frame));
    answer_float(fn::TUL_Randf, k.draw);
    answer_float(fn::ftCo_800A1AB4, k.distance);
    answer_float(fn::lb_8000D008, k.angle);
    EXPECT_EQ(run(fn::ftCo_800B732C), k.result);
    std::vector<Call> expected{kLedge, kGoal, kEdge};
    if (k.reaches_draw) expected.push_back(kDraw);
    // Distance and angle are added together because both are asked even when the distance alone
    // already refuses.
    if (k.reaches_distance) {
      expected.push_back(kGroundDistance);
      expected.push_back(kGroundAngle);
    }
    EXPECT_EQ(calls_with_returns(), expected);
  }
}

TEST_F(UpwardAttack, VariantJumpAndHeightTests) {
  // The variant goes on with an airborne fighter, where the general test refuses at once.
  fx.set_u32(kFp + f::ground_or_air, 1);
  struct Case {
    const char* name;
    i32 max_jumps;
    u8 used;
    f32 vy;
    f32 ty;
    bool goes_on;
  };
  // The used count is read unsigned: 0xFE is 254, not -2, which would pass as less than 2. The
  // maximum is signed: -1 refuses even with no jump used. A rise must exceed 2.0 to refuse, so NaN
  // passes, and the target must be at least 2 higher.
  const Case cases[] = {
      {"a jump left", 2, 1, 0.0f, 20.0f, true},
      {"no jump left", 2, 2, 0.0f, 20.0f, false},
      {"used count above 0x7F", 2, 0xFE, 0.0f, 20.0f, false},
      {"negative jump count", -1, 0, 0.0f, 20.0f, false},
      {"rising at the bound", 2, 0, 2.0f, 20.0f, true},
      {"rising past the bound", 2, 0, 2.0000002f, 20.0f, false},
      {"NaN rise", 2, 0, std::numeric_limits<f32>::quiet_NaN(), 20.0f, true},
      {"target 2 above", 2, 0, 0.0f, 2.0f, true},
      {"target just under 2 above", 2, 0, 0.0f, 1.9999999f, false},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    reset_records();
    fx.set_u32(kFp + kMaxJumps, u32(k.max_jumps));
    fx.set_u8(kFp + f::x1968, k.used);
    fx.set_f32(kFp + f::pos_delta + 4, k.vy);
    set_pos(kFp, 10.0f, 0.0f);
    set_pos(kTarget, 13.0f, k.ty);
    answer_float(fn::ftCo_800A1AB4, 50.0);
    answer_float(fn::lb_8000D008, 1.0);
    EXPECT_EQ(run(fn::ftCo_800B7638), k.goes_on ? 2u : 0u);
    // Counting the distance call shows that a refusal comes from the jump or height tests, before
    // anything is measured.
    EXPECT_EQ(count_of(fn::ftCo_800A1AB4), k.goes_on ? 1u : 0u);
  }
}

TEST_F(UpwardAttack, VariantTargetCases) {
  struct Case {
    const char* name;
    u32 target_air;
    u32 ceiling;
    f64 distance, angle;
    u32 result;
    std::vector<Call> calls;
  };
  // These are the variant's own call sites, so their return addresses differ from those of the
  // general test for the same callees.
  const Call ceiling{fn::mpCheckCeiling, 0x800B76F8};
  const Call air_distance{fn::ftCo_800A1AB4, 0x800B7714};
  const Call air_angle{fn::lb_8000D008, 0x800B7740};
  const Call ground_distance{fn::ftCo_800A1AB4, 0x800B7760};
  const Call ground_angle{fn::lb_8000D008, 0x800B7790};
  // For an airborne target the variant has no distance limit: 500 still gives 1 when the angle is
  // above 0.9. Grounded targets keep the open bands, so 40 and 1.3 refuse. Only the value 1 counts
  // as airborne, so 2 takes the grounded branch and gives result 2.
  const Case cases[] = {
      {"airborne, steep, far", 1, 0, 500.0, 0.95, 1, {ceiling, air_distance, air_angle}},
      {"airborne at the angle bound", 1, 0, 5.0, 0.9, 0, {ceiling, air_distance, air_angle}},
      {"airborne behind a ceiling", 1, 1, 5.0, 2.0, 0, {ceiling}},
      {"grounded in the bands", 0, 0, 50.0, 1.0, 2, {ground_distance, ground_angle}},
      {"grounded too near", 0, 0, 40.0, 1.0, 0, {ground_distance, ground_angle}},
      {"grounded too steep", 0, 0, 50.0, 1.3, 0, {ground_distance, ground_angle}},
      {"target airborne 2 counts as grounded", 2, 0, 50.0, 1.0, 2, {ground_distance, ground_angle}},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    reset_records();
    fx.set_u32(kTarget + f::ground_or_air, k.target_air);
    answer(fn::mpCheckCeiling, k.ceiling);
    answer_float(fn::ftCo_800A1AB4, k.distance);
    answer_float(fn::lb_8000D008, k.angle);
    EXPECT_EQ(run(fn::ftCo_800B7638), k.result);
    EXPECT_EQ(calls_with_returns(), k.calls);
    if (k.target_air == 1) {
      // Each stack offset is 4 higher than in the general test, because the variant lays out its
      // frame differently.
      expect_ceiling_check(36, 20, 16, 24, 10.0f, 0.0f, 13.0f, 20.0f);
    }
  }
}

// The general test with its real variant for CPU type 16: no goal, level,
// edge or cadence test, and no draw.
TEST_F(UpwardAttack, TypeSixteenRunsTheVariant) {
  // Level 0, frame 7 and goal answer 0 would each refuse type 2. The variant has no answer set
  // here, so its real code runs and its own calls appear in the list instead of kVariant.
  fx.set_u32(kFp + c::cpu_type, 16);
  fx.set_u32(kFp + c::level, 0);
  fx.set_u32(kFp + c::frame_count, 7);
  answer(fn::ftCo_800A2BD4, 0);
  EXPECT_EQ(run(fn::ftCo_800B732C), 2u);
  EXPECT_EQ(calls_with_returns(), (std::vector<Call>{kLedge, {fn::ftCo_800A1AB4, 0x800B7760},
                                                     {fn::lb_8000D008, 0x800B7790}}));
  // The variant's own refusal comes back unchanged.
  reset_records();
  // The target is now only 1 above the fighter, less than the required 2, so the variant refuses
  // before it measures distance or angle.
  set_pos(kTarget, 13.0f, 1.0f);
  EXPECT_EQ(run(fn::ftCo_800B732C), 0u);
  EXPECT_EQ(calls_with_returns(), (std::vector<Call>{kLedge}));
}

}  // namespace
}  // namespace korv::game::cpu_upward_attack
