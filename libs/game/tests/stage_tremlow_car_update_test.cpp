// The race-track car update on the port fixture: the state change and the
// stop for a car at rest, the formation's count and rank, the easing of the
// base, the speed bounds, leaving and keeping the surface with the ported
// floor probe under both values of its "none" single, the joint's dirty
// marking and asserts, and the callee-saved registers.
#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "game/testing/port_fixture.h"
#include "game/tests/guest_branch.h"
#include "game/tu/vantor__gr__grtremlow/addresses.h"
#include "rt/access.h"
#include "rt/cpu.h"

namespace korv::game::stage_tremlow_car_update_test {
namespace stage_tremlow_car_update_test {
namespace {

namespace at = tu::u_vantor_gr_grtremlow::at;

// Two ground blocks are planted: the one that holds the cars, and a second reached through the
// object that Ground_GetMapGObj returns for id 34.
constexpr u32 kGObj = 0x80600000, kGround = 0x80610000, kJoints = 0x80620000, kParams = 0x80640000;
constexpr u32 kPoolJoints = 0x80660000, kMap34 = 0x80670000, kMap34Ground = 0x80680000;
constexpr u32 kParamGlobal = 0x804D69C8, kNoSurface = 0x804DB310;
constexpr u32 kUpdate = 0x801ED694;
constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

constexpr u32 joint(u32 n) { return kJoints + 0x100 * n; }
constexpr u32 car(u32 i) { return kGround + 0xD4 + 64 * i; }

struct AssertStop {
  u32 file, line, text;
};

// Leaves the floor probe without a stub, for the test that runs the ported one. The other tests
// use the derived fixture with its fixed height.
struct TremlowCarUpdateBase : ::testing::Test {
  testing::PortFixture f;
  // Answers of the two state helpers, read at call time: the state asked for, with 0 for none, and
  // whether the car goes on moving after its state work.
  u32 next_state = 0, keeps_running = 1;

  TremlowCarUpdateBase() {
    f.register_unit("vantor/gr/grtremlow");
    // The state setter is only recorded. A requested change therefore never reaches the car's
    // halfword, and the rest of the update still sees the state the test planted.
    for (const u32 s : {at::grTremlow_801EE398, at::TUL_JObjSetMtxDirtySub}) f.stub(s);
    f.stub(at::__assert, [](rt::Cpu& c) { throw AssertStop{c.regs.gpr[3], c.regs.gpr[4], c.regs.gpr[5]}; });
    f.stub(at::grTremlow_801EDF44, [this](rt::Cpu& c) { c.regs.gpr[3] = next_state; });
    f.stub(at::grTremlow_801EEF00, [this](rt::Cpu& c) { c.regs.gpr[3] = keeps_running; });
    f.stub(at::Ground_801C0498, [](rt::Cpu& c) { c.regs.fpr[1] = {1.0, 1.0}; });
    // Ids other than 34 answer null.
    f.stub(at::Ground_GetMapGObj, [](rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[3] == 34 ? kMap34 : 0; });
    // With sine and arc tangent fixed at 0, the expected positions follow from base, offset and
    // speed alone.
    f.stub(at::sinf, [](rt::Cpu& c) { c.regs.fpr[1] = {0.0, 0.0}; });
    f.stub(at::atan2f, [](rt::Cpu& c) { c.regs.fpr[1] = {0.0, 0.0}; });
    f.set_u32(kGObj + 0x2C, kGround);
    f.set_u32(kMap34 + 0x2C, kMap34Ground);
    f.set_u32(kParamGlobal, kParams);
    f.set_u32(kGround + 0xC8, kPoolJoints);
    for (u32 n = 0; n < 30; ++n) f.set_u32(kPoolJoints + 4 * n, joint(n));
    f.set_f64(0x804DB358, 4503601774854144.0);
    f.set_f64(0x804DB3D0, 6.283185307179586);
    f.set_f32(kNoSurface, -FLT_MAX);
    f.set_f32(0x804DB350, 0.5f);   // step of the base, centre term of the formation
    f.set_f32(0x804DB3E4, -0.5f);  // lower threshold of the step
    // This parameter is stored as an integer, unlike the speed bound below it, so it must be
    // planted with set_u32.
    f.set_u32(kParams + 0x1C, 300);
    f.set_f32(kParams + 0x24, 10.0f);
    // State 1 does not count in the formation, so a test that starts one car has it running alone,
    // with target 0.
    for (u32 k = 0; k < 4; ++k) put_car(k, 1, 0, k);
  }
  void put_car(u32 i, u32 state, u32 airborne, u32 slot) {
    f.set_u16(car(i), u16((state << 10) | (airborne << 9) | (slot << 4)));
  }
  mem::WriteLog run(u32 i) {
    f.cpu().regs.gpr[3] = kGObj;
    f.cpu().regs.gpr[4] = i;
    return f.call(kUpdate);
  }
  f32 single(u32 a) { return std::bit_cast<f32>(rt::read32(f.cpu(), a)); }
  u8 byte(u32 a) { return rt::read8(f.cpu(), a); }
};

struct TremlowCarUpdate : TremlowCarUpdateBase {
  f64 surface = 20.0;
  TremlowCarUpdate() {
    // Reads surface when the probe is called, as the base's stubs do with their members.
    f.stub(at::grTremlow_801EC58C, [this](rt::Cpu& c) { c.regs.fpr[1] = {surface, surface}; });
  }
};

TEST_F(TremlowCarUpdate, StateChangeOnlyWhenOneIsAskedFor) {
  put_car(2, 4, 0, 2);
  // Any value but 0 is passed on unchanged, even one with the top bit set. The setter is a stub,
  // so nothing here checks the range.
  for (const u32 m : {0u, 7u, 0x80000001u}) {
    f.clear_calls();
    next_state = m;
    run(2);
    const auto set = f.calls_to(at::grTremlow_801EE398);
    if (m == 0) {
      EXPECT_TRUE(set.empty());
      // With no change asked for, the second helper gets 0 as its third argument.
      EXPECT_EQ(f.calls_to(at::grTremlow_801EEF00).at(0).arg(5), 0u);
    } else {
      ASSERT_EQ(set.size(), 1u);
      EXPECT_EQ(set[0].arg(3), kGObj);
      EXPECT_EQ(set[0].arg(4), 2u);
      EXPECT_EQ(set[0].arg(5), m);
    }
    EXPECT_EQ(f.calls_to(at::grTremlow_801EDF44).at(0).arg(3), kGObj);
    EXPECT_EQ(f.calls_to(at::grTremlow_801EDF44).at(0).arg(4), 2u);
    EXPECT_EQ(f.calls_to(at::grTremlow_801EEF00).at(0).arg(3), kGObj);
    EXPECT_EQ(f.calls_to(at::grTremlow_801EEF00).at(0).arg(4), 2u);
  }
}

TEST_F(TremlowCarUpdate, CarAtRestStopsAfterItsStateWorkWritingOnlyItsFrame) {
  put_car(1, 4, 0, 3);
  keeps_running = 0;
  const auto log = run(1);
  // The planted objects lie below 0x81000000 and the guest stack above, so no store may reach a
  // car, a joint or the ground block.
  for (const auto& e : log) EXPECT_GE(e.addr, 0x81000000u) << std::hex << e.addr;
  // The two calls are the state helpers. Neither the scale, the probe nor the joint is reached.
  EXPECT_EQ(f.calls().size(), 2u);
}

TEST_F(TremlowCarUpdate, LeavingCarsNeitherCountNorAskTheScaleBeforeTheirSpeed) {
  for (const u32 s : {7u, 8u}) {
    f.clear_calls();
    put_car(0, s, 0, 4);
    f.set_f32(car(0) + 0x04, 12.25f);
    run(0);
    EXPECT_EQ(single(car(0) + 0x04), 12.25f);
    // The return address identifies the call site. An earlier scale call, such as one for easing
    // the base, would come first in the list and return elsewhere.
    EXPECT_EQ(f.calls_to(at::Ground_801C0498).at(0).lr, 0x801ED970u);
  }
}

// Input for one formation round: i is the car that is updated, states and xs describe all four
// cars, and target is the base it should reach.
struct FormationCase {
  std::string what;
  u32 i;
  std::vector<u32> states;
  std::vector<f32> xs;
  f32 target;
};

TEST_F(TremlowCarUpdate, FormationPlaceByCountAndRank) {
  // target = (k + 1) x 300 / (n + 1) - 0.5 x 300; a base 0.25 below it takes it
  const std::vector<FormationCase> cases = {
      {"first of four", 0, {4, 4, 4, 4}, {0, 10, 20, 30}, -90.0f},
      {"third of four", 2, {4, 5, 6, 4}, {0, 10, 20, 30}, 30.0f},
      {"waiting and leaving cars left out", 1, {4, 4, 4, 7}, {5, 0, 5, -100}, -75.0f},
      {"an equal and a NaN position do not rank", 0, {4, 4, 4, 4}, {10, 10, kNaN, 5}, -30.0f},
      {"a single running car", 0, {4, 1, 8, 1}, {0, -50, -60, -70}, 0.0f},
      {"a leaving car ahead does not rank", 3, {8, 1, 1, 4}, {-50, -60, -70, 0}, 0.0f},
  };
  // For "third of four", two cars have a smaller x, so k = 2 and n = 4: 3 x 300 / 5 - 150 = 30.
  // States 4, 5 and 6 count, while 1, 7 and 8 do not. The NaN car still counts in n, but its
  // comparison fails and it ranks ahead of nobody: 2 x 300 / 5 - 150 = -30.
  for (const auto& k : cases) {
    SCOPED_TRACE(k.what);
    for (u32 j = 0; j < 4; ++j) {
      put_car(j, k.states[j], 0, j);
      // Rank is read from the position at 0x0C, not from the base at 0x04. The update writes the
      // position back, so all four are planted anew for each case.
      f.set_f32(car(j) + 0x0C, k.xs[j]);
      f.set_f32(car(j) + 0x08, 0.0f);
      f.set_f32(car(j) + 0x28, 0.0f);
    }
    f.set_f32(car(k.i) + 0x04, k.target - 0.25f);
    run(k.i);
    EXPECT_EQ(single(car(k.i) + 0x04), k.target);
  }
}

TEST_F(TremlowCarUpdate, BaseMovesByAtMostItsStep) {
  // a single running car: target 0
  struct Case {
    f32 base, after;
  };
  // Within 0.5 of the target the base lands on it exactly, with no overshoot: 0.25 goes to 0, not
  // -0.25. Farther out it moves by the full step, so 0.75 becomes 0.25 and -100 becomes -99.5.
  for (const Case& k : std::vector<Case>{{0.25f, 0.0f},
                                         {0.5f, 0.0f},
                                         {0.75f, 0.25f},
                                         {-0.5f, 0.0f},
                                         {-0.75f, -0.25f},
                                         {-100.0f, -99.5f},
                                         {100.0f, 99.5f}}) {
    put_car(0, 4, 0, 0);
    f.set_f32(car(0) + 0x04, k.base);
    f.set_f32(car(0) + 0x28, 0.0f);
    run(0);
    EXPECT_EQ(single(car(0) + 0x04), k.after) << k.base;
  }
}

TEST_F(TremlowCarUpdate, SpeedKeptWithinItsBounds) {
  struct Case {
    f32 speed, accel, after;
  };
  // The acceleration is added first and the sum is then held within 10 either way: 9 + 2 gives 10,
  // and -30 + 5 = -25 gives -10. NaN fails both comparisons and passes through.
  for (const Case& k : std::vector<Case>{{3.0f, 2.0f, 5.0f},
                                         {9.0f, 2.0f, 10.0f},
                                         {8.0f, 2.0f, 10.0f},
                                         {-9.0f, -2.0f, -10.0f},
                                         {-8.0f, -2.0f, -10.0f},
                                         {-30.0f, 5.0f, -10.0f},
                                         {kNaN, 0.0f, kNaN}}) {
    // State 7 takes no part in the formation, so the base stays at 1 and the sums below are exact.
    put_car(0, 7, 0, 0);
    f.set_f32(car(0) + 0x04, 1.0f);
    f.set_f32(car(0) + 0x08, 2.0f);
    f.set_f32(car(0) + 0x28, k.speed);
    f.set_f32(car(0) + 0x2C, k.accel);
    run(0);
    const f32 speed = single(car(0) + 0x28);
    // NaN is unequal to itself, so it needs its own check.
    if (std::isnan(k.after)) {
      EXPECT_TRUE(std::isnan(speed));
    } else {
      EXPECT_EQ(speed, k.after) << k.speed;
      EXPECT_EQ(single(car(0) + 0x08), 2.0f + k.after);
      // The position is rebuilt as base plus offset. For speed 3 and acceleration 2 the offset
      // becomes 2 + 5 = 7 and the position 1 + 7 = 8.
      EXPECT_EQ(single(car(0) + 0x0C), 1.0f + (2.0f + k.after));
    }
  }
}

TEST_F(TremlowCarUpdate, JointTakesThePositionAndTheTiltWithItsDirtyRule) {
  struct Case {
    std::string what;
    u32 flags;
    bool marks;  // the dirty marking sets 0x40
    size_t calls;
  };
  // Dirty marking is decided twice per update. Once the first call sets 0x40 the second is
  // skipped, unless 0x00800000 forces it; 0x02000000 suppresses both even when the forcing bit is
  // set.
  for (const Case& k : std::vector<Case>{{"plain", 0, false, 2},
                                         {"marked by the first call", 0, true, 1},
                                         {"forced", 0x00800000, true, 2},
                                         {"already marked", 0x40, false, 0},
                                         {"suppressed", 0x02800000, false, 0}}) {
    SCOPED_TRACE(k.what);
    f.clear_calls();
    put_car(0, 7, 0, 6);
    f.set_u32(joint(6) + 0x14, k.flags);
    // Stubbed again in each round because the lambda refers to the loop's current case.
    f.stub(at::TUL_JObjSetMtxDirtySub, [&k](rt::Cpu& c) {
      if (k.marks) rt::write32(c, c.regs.gpr[3] + 0x14, rt::read32(c, c.regs.gpr[3] + 0x14) | 0x40);
    });
    f.set_f32(car(0) + 0x0C, 0.0f);
    f.set_f32(car(0) + 0x04, 4.0f);
    f.set_f32(car(0) + 0x08, 0.0f);
    f.set_f32(car(0) + 0x28, 1.5f);
    run(0);
    // Base 4 plus offset 0 plus speed 1.5.
    EXPECT_EQ(single(joint(6) + 0x38), 5.5f);
    EXPECT_EQ(single(joint(6) + 0x3C), single(car(0) + 0x10));
    EXPECT_EQ(rt::read32(f.cpu(), joint(6) + 0x40), rt::read32(f.cpu(), car(0) + 0x14));
    EXPECT_EQ(f.calls_to(at::TUL_JObjSetMtxDirtySub).size(), k.calls);
  }
}

TEST_F(TremlowCarUpdate, AssertsOfTheJoint) {
  struct Case {
    std::string what;
    u32 joint_address, flags;
    u32 line, text;
  };
  for (const Case& k : std::vector<Case>{{"no joint", 0, 0, 745, 0x804D46B0},
                                         {"a driven rotation", joint(6), 0x00020000, 682, 0x803E2E70}}) {
    SCOPED_TRACE(k.what);
    put_car(0, 7, 0, 6);
    // Also puts the valid pointer back for the second case, which must get past the null check to
    // reach the rotation's assert.
    f.set_u32(kPoolJoints + 4 * 6, k.joint_address);
    f.set_u32(joint(6) + 0x14, k.flags);
    try {
      run(0);
      // Unlike FAIL, this does not leave the test, so the second case still runs.
      ADD_FAILURE() << "no assert";
    } catch (const AssertStop& a) {
      EXPECT_EQ(a.file, 0x804D46A8u);
      EXPECT_EQ(a.line, k.line);
      EXPECT_EQ(a.text, k.text);
    }
  }
}

TEST_F(TremlowCarUpdate, CalleeSavedRegistersComeBack) {
  put_car(0, 4, 0, 0);
  // Each register gets its own value, so a restore from the wrong stack slot shows up as well as a
  // missing one.
  for (u32 r = 23; r <= 31; ++r) f.cpu().regs.gpr[r] = 0xC0DE0000 + r;
  for (u32 r = 28; r <= 31; ++r) f.cpu().regs.fpr[r] = {f64(r) + 0.1, f64(r) + 0.2};
  const u32 sp = f.cpu().regs.gpr[1];
  run(0);
  for (u32 r = 23; r <= 31; ++r) EXPECT_EQ(f.cpu().regs.gpr[r], 0xC0DE0000 + r) << r;
  // Only the first half of each paired register is compared.
  for (u32 r = 28; r <= 31; ++r) EXPECT_EQ(f.cpu().regs.fpr[r].ps0, f64(r) + 0.1) << r;
  EXPECT_EQ(f.cpu().regs.gpr[1], sp);
}

// The probe ported: the car update compares its answer with the single at
// 0x804DB310, the probe's own "none" value, whatever that holds.
TEST_F(TremlowCarUpdateBase, SurfaceOrNoneFromThePortedProbe) {
  // Distinct table values let the stub below tell the probe's queries apart.
  for (u32 k = 0; k < 32; ++k) f.set_u32(at::grTw_803B8134 + 4 * k, 40 + k);
  plant_calls(f, at::grTremlow_801EC58C, {at::mpCheckMultiple});
  f.set_f32(kParams + 0x2C, 2.0f);  // ride height
  f.set_f32(0x804DB348, 100.0f);    // probe half length on the surface
  struct Case {
    f32 none;
    bool hit;
    u32 airborne;
    f32 y;
  };
  // A miss marks the car airborne and leaves its height at 7, for either "none" value. A hit
  // clears the bit and sets the surface plus ride height, 40 + 2 = 42.
  for (const Case& k : std::vector<Case>{{-FLT_MAX, false, 1, 7.0f},
                                         {-1000.0f, false, 1, 7.0f},
                                         {-FLT_MAX, true, 0, 42.0f},
                                         {-1000.0f, true, 0, 42.0f}}) {
    SCOPED_TRACE(std::to_string(k.none) + (k.hit ? " hit" : " none"));
    f.set_f32(kNoSurface, k.none);
    f.stub(at::mpCheckMultiple, [&k](rt::Cpu& c) {
      // Answers only the query that passes 45, the table's sixth entry, so the probe must carry on
      // past misses and keep the one hit.
      const bool found = k.hit && c.regs.gpr[9] == 45;
      if (found) {
        // A hit delivers its height in the second single of the vector at r3 and three zero words
        // at r6. A miss writes nothing.
        rt::write32(c, c.regs.gpr[3] + 4, std::bit_cast<u32>(40.0f));
        for (u32 o = 0; o < 12; o += 4) rt::write32(c, c.regs.gpr[6] + o, 0);
      }
      c.regs.gpr[3] = found ? 1 : 0;
    });
    put_car(0, 7, 0, 0);
    // Clears what the previous round left, so speed and offset start at zero each time.
    for (u32 o = 4; o < 64; o += 4) f.set_u32(car(0) + o, 0);
    f.set_f32(car(0) + 0x10, 7.0f);
    run(0);
    // Bit 9 of the halfword is bit 1 of its first byte, as guest memory is big-endian.
    EXPECT_EQ((byte(car(0)) >> 1) & 1, k.airborne);
    EXPECT_EQ(single(car(0) + 0x10), k.y);
  }
}

}  // namespace
}  // namespace stage_tremlow_car_update_test
}  // namespace korv::game::stage_tremlow_car_update_test
