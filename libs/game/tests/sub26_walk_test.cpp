// The walk helpers on the port fixture: the walk type from the ground speed
// and its thresholds, the forward-stick test, the entry that picks the state
// and fills the walk block, the phase-matched switch and the walk physics.
#include <gtest/gtest.h>

#include <bit>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "engine_smoke.h"
#include "game/testing/port_fixture.h"
#include "rt/access.h"
#include "sub26_stores.h"

namespace korv::game::sub26_tests {
namespace {

// Exercises five walk routines one at a time through guest calls, sharing a constructor that
// plants the fighter, the speed multiplier and the thresholds. The classification by speed
// underlies three of the tests: it is checked by itself, then inside the entry routine and inside
// the switch. Callees are replaced by stubs, some of which return a value or change the fighter in
// the middle of a call. The tests then check results, stores in their order, and the arguments and
// return addresses of the recorded calls.
constexpr u32 ftWalkCommon_GetWalkType = 0x800DFBF8;
constexpr u32 ftWalkCommon_800DFC70 = 0x800DFC70;
constexpr u32 ftWalkCommon_800DFCA4 = 0x800DFCA4;
constexpr u32 ftWalkCommon_800DFEC8 = 0x800DFEC8;
constexpr u32 ftWalkCommon_800E0060 = 0x800E0060;
constexpr u32 Fighter_ChangeMotionState = 0x800693AC;
constexpr u32 ftAnim_8006EBA4 = 0x8006EBA4;
constexpr u32 ftAnim_8006F484 = 0x8006F484;
constexpr u32 ftCommon_CalcGroundAccel_DashRun = 0x8007C98C;
constexpr u32 ftCommon_SetSelfMovementFromGroundedMovement = 0x8007CB74;
// Stands for the entry function that the switch receives as a pointer; it is stubbed, so no code
// is needed there.
constexpr u32 kReEnter = 0x80123454;

constexpr u32 kFighter = 0x80500000;
constexpr u32 kGObj = 0x80510000;
constexpr u32 kCommonData = 0x80520000;


class Sub26Walk : public ::testing::Test {
 protected:
  Sub26Walk() {
    f.register_unit("vantor/ft/ftwalkcommon");
    f.set_u32(0x804D6554, kCommonData);  // p_ftCommonData
    f.set_u32(kGObj + 0x2C, kFighter);
    // Walk type 1 from 1.5 x (0.5 x 2) = 1.5, type 2 from 1.5 x (0.75 x 2) = 2.25.
    f.set_f32(kFighter + 0x118, 2.0f);
    f.set_f32(kFighter + 0x2360, 1.5f);
    f.set_f32(kCommonData + 0x28, 0.5f);
    f.set_f32(kCommonData + 0x2C, 0.75f);
    // The smallest stick value along the facing that counts as walking forwards.
    f.set_f32(kCommonData + 0x24, 0.6f);
  }
  // The stores into the fighter record, without the frame's stack words.
  testing::PortFixture f;
};

TEST_F(Sub26Walk, WalkTypeFromTheSpeedAndItsThresholds) {
  struct Case {
    const char* what;
    // Raw bits rather than a float, so that the NaN and the negative zero (0x80000000) reach
    // memory exactly as written.
    u32 v;
    u32 type;
  };
  // Thresholds are inclusive and the sign of the speed is ignored: -2.25 has size 2.25 and gives
  // type 2. A NaN passes no threshold and falls to type 0.
  const Case cases[] = {{"below type 1", bits(1.4f), 0},      {"exactly the type 1 threshold", bits(1.5f), 1},
                        {"just below type 2", bits(2.24f), 1}, {"backwards at the type 2 threshold", bits(-2.25f), 2},
                        {"NaN speed", 0x7FC00000, 0},          {"standing", 0x80000000, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    f.set_u32(kFighter + 0xEC, c.v);
    f.cpu().regs.gpr[3] = kGObj;
    // The query must not write anything, not even a stack word.
    EXPECT_TRUE(f.call(ftWalkCommon_GetWalkType).empty());
    EXPECT_EQ(f.cpu().regs.gpr[3], c.type);
  }
}

TEST_F(Sub26Walk, ForwardStickTestFollowsTheFacing) {
  struct Case {
    f32 facing, stick;
    u32 walks;
  };
  // Stick times facing is held against 0.6, inclusively: -1 x -0.8 = 0.8 walks, -1 x 0.8 = -0.8
  // does not, and 0.6 itself walks where 0.59 does not.
  const Case cases[] = {{-1.0f, -0.8f, 1}, {-1.0f, 0.8f, 0}, {-1.0f, -0.6f, 1}, {1.0f, 0.59f, 0}, {1.0f, 0.6f, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(fmt::format("facing {} stick {}", c.facing, c.stick));
    f.set_f32(kFighter + 0x2C, c.facing);
    f.set_f32(kFighter + 0x620, c.stick);
    f.cpu().regs.gpr[3] = kGObj;
    f.call(ftWalkCommon_800DFC70);
    EXPECT_EQ(f.cpu().regs.gpr[3], c.walks);
  }
}

TEST_F(Sub26Walk, EntryPicksTheStateWithTheNewMultiplierAndFillsTheBlock) {
  engine_smoke::plant_bl_calls(f, ftWalkCommon_800DFCA4, {Fighter_ChangeMotionState, ftAnim_8006EBA4});
  // The state change moves the fighter (its store shows in the log): the
  // multiplier is stored before it, the speed reference read after it.
  f.stub(Fighter_ChangeMotionState, [](rt::Cpu& cpu) { rt::write32(cpu, kFighter + 0xEC, bits(0.875f)); });
  f.stub(ftAnim_8006EBA4);
  struct Case {
    const char* what;
    f32 multiplier;
    u32 type;
  };
  // With multiplier 0 both thresholds are 0, so a speed of 0 already reaches type 2. The
  // multiplier held from before is 1.5, which would give type 0, so this case shows that the new
  // one is stored before the type is picked.
  const Case cases[] = {{"standing with a positive multiplier", 1.5f, 0}, {"multiplier 0: every threshold 0", 0.0f, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The stubbed state change of the case before left 0.875 here.
    f.set_u32(kFighter + 0xEC, 0);
    auto& r = f.cpu().regs;
    r.gpr[3] = kGObj;
    r.gpr[4] = 0x27;
    r.gpr[5] = 0x00C00010;
    // These go to f1 to f8: the start frame, three values for 0x2348 to 0x2350, three for 0x2354
    // to 0x235C, and the multiplier. All are exact in single precision, so the stores can be
    // compared bit for bit.
    const f64 args[] = {3.0, 40.0, 36.0, 32.0, 1.25, 2.5, 3.75, f64(c.multiplier)};
    for (u32 i = 0; i < 8; ++i) r.fpr[i + 1] = {args[i], args[i]};
    const size_t before = f.calls().size();
    const auto stores = fighter_stores(f.call(ftWalkCommon_800DFCA4));
    ASSERT_EQ(f.calls().size(), before + 2);
    const auto& change = f.calls()[before];
    EXPECT_EQ(change.target, Fighter_ChangeMotionState);
    EXPECT_EQ(change.arg(3), kGObj);
    // r4 holds the base state and the type is added to it: 0x27 for type 0 and 0x29 for type 2.
    EXPECT_EQ(change.arg(4), 0x27 + c.type);
    EXPECT_EQ(change.arg(5), 0x00C00010u);
    EXPECT_EQ(change.arg(6), 0u);
    EXPECT_EQ(change.farg(1), 3.0);
    EXPECT_EQ(change.farg(2), 1.0);
    EXPECT_EQ(change.farg(3), 0.0);
    EXPECT_EQ(change.lr, ftWalkCommon_800DFCA4 + 4);
    const auto& anim = f.calls()[before + 1];
    EXPECT_EQ(anim.target, ftAnim_8006EBA4);
    EXPECT_EQ(anim.arg(3), kGObj);
    EXPECT_EQ(anim.lr, ftWalkCommon_800DFCA4 + 8);
    // The list fixes the order as well as the values. The second entry is the stub's own store,
    // and the third shows the speed read back after it.
    EXPECT_EQ(stores, (std::vector<std::string>{
                          store(kFighter + 0x2360, bits(c.multiplier)), store(kFighter + 0xEC, bits(0.875f)),
                          store(kFighter + 0x2340, bits(0.875f)),
                          store(kFighter + 0x2344, 0x27), store(kFighter + 0x2348, bits(40.0f)),
                          store(kFighter + 0x234C, bits(36.0f)), store(kFighter + 0x2350, bits(32.0f)),
                          store(kFighter + 0x2354, bits(1.25f)), store(kFighter + 0x2358, bits(2.5f)),
                          store(kFighter + 0x235C, bits(3.75f))}));
  }
}

TEST_F(Sub26Walk, SwitchStartsTheNewAnimationAtTheSamePhase) {
  engine_smoke::plant_bl_calls(f, ftWalkCommon_800DFEC8, {ftAnim_8006F484});
  // This call goes through a register, so it is planted by hand in the word after the direct call
  // and returns at +8.
  f.set_u32(ftWalkCommon_800DFEC8 + 4, 0x4E800421);  // bctrl: the call of the entry function
  // The length of the running animation, 40 frames, from which the phase is taken.
  f.stub(ftAnim_8006F484, [](rt::Cpu& cpu) { cpu.regs.fpr[1] = {40.0, 40.0}; });
  f.stub(kReEnter);
  f.set_u32(kFighter + 0x2344, 0x27);
  // The cycle lengths of types 0, 1 and 2: 20, 60 and 100 frames.
  f.set_f32(kFighter + 0x2348, 20.0f);
  f.set_f32(kFighter + 0x234C, 60.0f);
  f.set_f32(kFighter + 0x2350, 100.0f);
  struct Case {
    const char* what;
    u32 state;
    f32 v, frame;
    bool switches;
    f64 start;
  };
  // The start frame is the fraction of the current cycle times the new cycle's length, cut to a
  // whole frame. Frame 60 of 40 is 1.5 cycles, so 0.5 x 60 = 30; frame 40 leaves no fraction and
  // gives 0; frame 13 gives 0.325 x 20 = 6.5, so 6. In the last case speed 1.5 asks for type 1,
  // which state 0x28 already is.
  const Case cases[] = {
      {"1.5 cycles into type 1", 0x27, 1.5f, 60.0f, true, 30.0},
      {"exactly one cycle", 0x27, 1.5f, 40.0f, true, 0.0},
      {"type 2 at a quarter", 0x27, 3.0f, 10.0f, true, 25.0},
      {"type 0 from type 2 truncates", 0x29, 0.0f, 13.0f, true, 6.0},
      {"state already matches", 0x28, 1.5f, 60.0f, false, 0.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    f.set_u32(kFighter + 0x10, c.state);
    f.set_f32(kFighter + 0xEC, c.v);
    f.set_f32(kFighter + 0x894, c.frame);
    const size_t before = f.calls().size();
    f.cpu().regs.gpr[3] = kGObj;
    // A branch through the count register ignores the two lowest bits, so the call must still
    // arrive at kReEnter itself.
    f.cpu().regs.gpr[4] = kReEnter | 3;
    f.call(ftWalkCommon_800DFEC8);
    if (!c.switches) {
      // With nothing to switch, not even the animation length is asked for.
      EXPECT_EQ(f.calls().size(), before);
      continue;
    }
    ASSERT_EQ(f.calls().size(), before + 2);
    EXPECT_EQ(f.calls()[before].target, ftAnim_8006F484);
    EXPECT_EQ(f.calls()[before].arg(3), kGObj);
    EXPECT_EQ(f.calls()[before].lr, ftWalkCommon_800DFEC8 + 4);
    const auto& enter = f.calls()[before + 1];
    EXPECT_EQ(enter.target, kReEnter);
    EXPECT_EQ(enter.arg(3), kGObj);
    EXPECT_EQ(enter.farg(1), c.start);
    EXPECT_EQ(enter.lr, ftWalkCommon_800DFEC8 + 8);
  }
}

TEST_F(Sub26Walk, PhysicsAcceleratesTowardsTheStickTarget) {
  engine_smoke::plant_bl_calls(f, ftWalkCommon_800E0060,
                            {ftCommon_CalcGroundAccel_DashRun, ftCommon_SetSelfMovementFromGroundedMovement});
  f.stub(ftCommon_CalcGroundAccel_DashRun);
  f.stub(ftCommon_SetSelfMovementFromGroundedMovement);
  f.set_f32(kFighter + 0x110, 2.0f);
  f.set_f32(kFighter + 0x114, 0.25f);
  f.set_f32(kFighter + 0x118, 4.0f);
  f.set_f32(kFighter + 0x128, 0.125f);
  f.set_f32(kCommonData + 0x30, 0.8f);
  f.set_f32(kCommonData + 0x440, 0.5f);
  // The multiplier that the constructor plants at 0x2360.
  const f32 k = 1.5f;
  // Speed over target in the first case, the part of the way already covered.
  const f32 e = 1.5f / 3.0f;
  struct Case {
    const char* what;
    f32 stick, v;
    f32 a, t;
  };
  // Stick 0.5 gives target 4 x 1.5 x 0.5 = 3 and acceleration 1.5 x (0.5 x 2) + 1.5 x 0.25 =
  // 1.875. Short of the target in its direction, this shrinks with the distance left: (1 - 0.5) x
  // 0.8 = 0.4, so 0.75. Beyond the target or moving against it, the full value stays. A stick at
  // rest takes the negative constant and gives -0.375.
  const Case cases[] = {
      {"half the way to the target", 0.5f, 1.5f, 1.875f * ((1.0f - e) * 0.8f), 3.0f},
      {"stick at rest: target 0", 0.0f, 1.5f, k * (0.0f * 2.0f) + k * -0.25f, 0.0f},
      {"beyond the target", -0.5f, -4.0f, k * (-0.5f * 2.0f) + k * -0.25f, -3.0f},
      {"moving against the stick", 0.5f, -1.0f, 1.875f, 3.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    f.set_f32(kFighter + 0x620, c.stick);
    f.set_f32(kFighter + 0xEC, c.v);
    const size_t before = f.calls().size();
    f.cpu().regs.gpr[3] = kGObj;
    const auto stores = fighter_stores(f.call(ftWalkCommon_800E0060));
    // The speed reference becomes half the target, 1.5 for a target of 3. It is the one store into
    // the fighter here, because both callees are stubs.
    EXPECT_EQ(stores, std::vector<std::string>{store(kFighter + 0x2340, bits(c.t * 0.5f))});
    ASSERT_EQ(f.calls().size(), before + 2);
    const auto& dash = f.calls()[before];
    EXPECT_EQ(dash.target, ftCommon_CalcGroundAccel_DashRun);
    EXPECT_EQ(dash.arg(3), kFighter);
    EXPECT_EQ(dash.farg(1), f64(c.a));
    EXPECT_EQ(dash.farg(2), f64(c.t));
    EXPECT_EQ(dash.farg(3), 0.125);
    EXPECT_EQ(dash.lr, ftWalkCommon_800E0060 + 4);
    const auto& self = f.calls()[before + 1];
    EXPECT_EQ(self.target, ftCommon_SetSelfMovementFromGroundedMovement);
    EXPECT_EQ(self.arg(3), kGObj);
    EXPECT_EQ(self.lr, ftWalkCommon_800E0060 + 8);
  }
}

}  // namespace
}  // namespace korv::game::sub26_tests
