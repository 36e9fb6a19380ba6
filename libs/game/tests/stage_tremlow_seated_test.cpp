// The race-track stage's seated and second objects and the camera-bounds
// car query on the port fixture: the scale vector's stores, the surface
// search on the frame's stale words, the height with and without a surface
// (with the ported search and both readings of its "none" value), the
// integer of the parameter, and the four stage joints moved by the root.
#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "game/testing/port_fixture.h"
#include "game/tests/guest_branch.h"
#include "game/tu/vantor__gr__grtremlow/addresses.h"
#include "ppc/fp.h"
#include "rt/access.h"
#include "rt/cpu.h"

namespace korv::game::stage_tremlow_seated_test {
namespace stage_tremlow_seated_test {
namespace {

namespace at = tu::u_vantor_gr_grtremlow::at;

// The object points to its root joint at +0x28 and to its ground block at +0x2C; the hub has a
// ground block of its own, in which the two objects leave their request words.
constexpr u32 kGObj = 0x80600000, kGround = 0x80610000, kJoints = 0x80620000, kParams = 0x80640000;
constexpr u32 kHub = 0x80680000, kHubGround = 0x80690000;
constexpr u32 kParamGlobal = 0x804D69C8, kNoSurface = 0x804DB310;
// The assert tests compare these as guest pointers, without reading the strings behind them.
constexpr u32 kJointFile = 0x804D46A8, kJointText = 0x803E2FD8;

// Joint 0 is the root and joints 10 to 13 are the four stage joints, so joint(10) is 0x80620A00.
constexpr u32 joint(u32 n) { return kJoints + 0x100 * n; }

// Thrown by the assert stub to leave the ported function at that point. If the stub returned, the
// function would go on with the null joint it had just complained about.
struct AssertStop {
  u32 file, line, text;
};

// Port fixture shared by the tests here. It stubs what the stage functions call, apart from the
// surface search, which a test may want to run as ported; TremlowSeated adds a stub for that too.
// The scale and surface members are read when a stub is called, so a test can change them between
// calls.
struct TremlowSeatedBase : ::testing::Test {
  testing::PortFixture f;
  f64 scale = 1.0;
  f64 surface = 20.0;
  std::vector<f32> searched;  // the position the search was handed

  TremlowSeatedBase() {
    f.register_unit("vantor/gr/grtremlow");
    for (const u32 s : {at::Ground_InitMapColl, at::grAnime_801C8138, at::TUL_JObjSetMtxDirtySub})
      f.stub(s);
    f.stub(at::__assert, [](rt::Cpu& c) { throw AssertStop{c.regs.gpr[3], c.regs.gpr[4], c.regs.gpr[5]}; });
    f.stub(at::Ground_801C0498, [this](rt::Cpu& c) { c.regs.fpr[1] = {scale, scale}; });
    // Map object 32 is the hub and other numbers get null, so a request with a wrong number cannot
    // reach the hub's words.
    f.stub(at::Ground_GetMapGObj, [](rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[3] == 32 ? kHub : 0; });
    // Turns the requested number 0 to 3 into joints 10 to 13, which lets a test see which joint
    // was moved.
    f.stub(at::Ground_801C2CF4, [](rt::Cpu& c) { c.regs.gpr[3] = joint(10 + c.regs.gpr[3]); });
    // Does the real addition in single precision, because the tests check the joint positions that
    // come out of it.
    f.stub(at::lbVector_Add, [](rt::Cpu& c) {
      for (u32 o = 0; o < 12; o += 4) {
        const f32 a = std::bit_cast<f32>(rt::read32(c, c.regs.gpr[3] + o));
        const f32 b = std::bit_cast<f32>(rt::read32(c, c.regs.gpr[4] + o));
        rt::write32(c, c.regs.gpr[3] + o, std::bit_cast<u32>(a + b));
      }
    });
    f.set_u32(kGObj + 0x2C, kGround);
    f.set_u32(kGObj + 0x28, joint(0));
    f.set_u32(kHub + 0x2C, kHubGround);
    f.set_u32(kParamGlobal, kParams);
    f.set_u32(kGround + 0x14, 0x80000017);
  }
  // Integer arguments go into r3 and up, as the PowerPC calling convention has it. Registers
  // beyond the list keep what an earlier call left in them.
  mem::WriteLog call(u32 addr, std::initializer_list<u32> args = {}) {
    u32 n = 3;
    for (const u32 a : args) f.cpu().regs.gpr[n++] = a;
    return f.call(addr);
  }
  u32 word(u32 a) { return rt::read32(f.cpu(), a); }
  u8 byte(u32 a) { return rt::read8(f.cpu(), a); }
  f32 single(u32 a) { return std::bit_cast<f32>(word(a)); }
  std::vector<u32> targets() {
    std::vector<u32> out;
    for (const auto& c : f.calls()) out.push_back(c.target);
    return out;
  }
  // Keeps the stores that begin in [lo, hi) in the order they were made, so a test can check the
  // order as well as the values.
  static std::vector<std::string> stores_in(const mem::WriteLog& log, u32 lo, u32 hi) {
    mem::WriteLog picked;
    for (const auto& e : log)
      if (e.addr >= lo && e.addr < hi) picked.push_back(e);
    return testing::store_texts(picked);
  }
  // Has to give the same form as store_texts, since the two are compared as strings: 1.0f at
  // 0x80620038 reads "80620038: 3F800000".
  std::string text(u32 addr, f32 v) {
    char b[32];
    std::snprintf(b, sizeof b, "%08X: %08X", addr, std::bit_cast<u32>(v));
    return b;
  }
};

// Replaces the surface search by one that answers the surface member and keeps the x and y it
// finds behind r3. It copies them during the call because the function later writes its own vector
// over the same words.
struct TremlowSeated : TremlowSeatedBase {
  TremlowSeated() {
    f.stub(at::grTremlow_801EC58C, [this](rt::Cpu& c) {
      searched = {std::bit_cast<f32>(rt::read32(c, c.regs.gpr[3])),
                  std::bit_cast<f32>(rt::read32(c, c.regs.gpr[3] + 4))};
      c.regs.fpr[1] = {surface, surface};
    });
  }
};

// ---- camera-bounds query ----

TEST_F(TremlowSeated, CameraBoundsQueryHandsTheFourBoundsAsSingles) {
  // The values are picked to show the rounding to single: 0.1 and 123.456789 change in their low
  // bits, -1.0e40 lies beyond the single range and becomes minus infinity, and the NaN has to come
  // through as a NaN.
  const f64 nan = std::nan("");
  const std::vector<std::pair<u32, f64>> bounds = {{at::Stage_GetCamBoundsRightOffset, 0.1},
                                                   {at::Stage_GetCamBoundsLeftOffset, -1.0e40},
                                                   {at::Stage_GetCamBoundsBottomOffset, nan},
                                                   {at::Stage_GetCamBoundsTopOffset, 123.456789}};
  for (const auto& [a, v] : bounds) f.stub(a, [v](rt::Cpu& c) { c.regs.fpr[1] = {v, v}; });
  // 0.3 is no single, so a rounding of the answer on its way out would fail the last check.
  f.stub(at::grTremlow_801E8B84, [](rt::Cpu& c) { c.regs.fpr[1] = {0.3, 0.3}; });
  call(at::grTremlow_801E8D04);
  EXPECT_EQ(targets(), (std::vector<u32>{at::Stage_GetCamBoundsRightOffset, at::Stage_GetCamBoundsLeftOffset,
                                         at::Stage_GetCamBoundsBottomOffset, at::Stage_GetCamBoundsTopOffset,
                                         at::grTremlow_801E8B84}));
  const auto q = f.calls_to(at::grTremlow_801E8B84).at(0);
  // The bounds are asked for as right, left, bottom, top but handed on the other way round, as
  // top, bottom, left, right in f1 to f4.
  EXPECT_EQ(q.farg(1), f64(f32(123.456789)));
  EXPECT_TRUE(std::isnan(q.farg(2)));
  EXPECT_EQ(q.farg(3), -std::numeric_limits<f64>::infinity());
  EXPECT_EQ(q.farg(4), f64(0.1f));
  EXPECT_EQ(f.cpu().regs.fpr[1].ps0, 0.3);  // the query's answer as it came
}

// The query with the car query ported: the bounds reach it as its box.
TEST_F(TremlowSeated, CameraBoundsQueryWithThePortedCarQuery) {
  constexpr u32 kCarTrack = 0x806C0000, kCarGround = 0x806D0000;
  f.stub(at::Ground_GetMapGObj, [](rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[3] == 33 ? kCarTrack : 0; });
  f.set_u32(kCarTrack + 0x2C, kCarGround);
  const std::vector<std::pair<u32, f64>> bounds = {{at::Stage_GetCamBoundsRightOffset, 100.0},
                                                   {at::Stage_GetCamBoundsLeftOffset, -100.0},
                                                   {at::Stage_GetCamBoundsBottomOffset, -50.0},
                                                   {at::Stage_GetCamBoundsTopOffset, 80.0}};
  for (const auto& [a, v] : bounds) f.stub(a, [v](rt::Cpu& c) { c.regs.fpr[1] = {v, v}; });
  struct Car {
    u8 state;
    f32 x, y;
  };
  // The answer 79 is the first car's y. The second car is higher at 79.5, but its state is 1
  // instead of 4; the fourth lies exactly on the top bound of 80 and does not count either. The
  // third sits on the right bound with a lower y of 60.
  const Car cars[4] = {{4, -99.0f, 79.0f}, {1, 0.0f, 79.5f}, {4, 100.0f, 60.0f}, {4, 0.0f, 80.0f}};
  for (u32 j = 0; j < 4; ++j) {
    // A car record is 64 bytes long and keeps its state in the upper six bits of its first byte,
    // so state 4 is stored as 0x10.
    f.set_u8(kCarGround + 0xD4 + 64 * j, u8(cars[j].state << 2));
    f.set_f32(kCarGround + 0xD4 + 64 * j + 0x0C, cars[j].x);
    f.set_f32(kCarGround + 0xD4 + 64 * j + 0x10, cars[j].y);
  }
  call(at::grTremlow_801E8D04);
  EXPECT_EQ(f.cpu().regs.fpr[1].ps0, 79.0);
}

// ---- the seated object ----

TEST_F(TremlowSeated, SeatedObjectScalesSearchesSeatsAndMovesTheStageJoints) {
  // 0.1 is no single, so the checks on the scale vector compare against its rounded value.
  scale = 0.1;  // stored as its single
  surface = 30.0;
  f.set_f32(kParams + 0xCC, 2.5f);
  f.set_f32(kParams + 0xD8, 2.9f);
  f.set_u8(kGround + 0x10, 0x80);
  f.set_u32(kHubGround + 0xCC, 0);
  // The x values 0 to 3 differ so that mixed-up joints would show.
  for (u32 i = 0; i < 4; ++i) {
    f.set_f32(joint(10 + i) + 0x38, 1.0f * f32(i));
    f.set_f32(joint(10 + i) + 0x3C, -4.0f);
    f.set_f32(joint(10 + i) + 0x40, 8.0f);
  }
  // the search reads the frame's words before the function writes them
  const u32 sp = f.cpu().regs.gpr[1] - 104;
  f.set_f32(sp + 0x3C, 7.0f);
  f.set_f32(sp + 0x40, -3.0f);
  const auto log = call(at::grTremlow_801E8D64, {kGObj});
  EXPECT_EQ(searched, (std::vector<f32>{7.0f, -3.0f}));
  const auto probe = f.calls_to(at::grTremlow_801EC58C).at(0);
  EXPECT_EQ(probe.sp, sp);
  EXPECT_EQ(probe.arg(3), sp + 0x3C);
  EXPECT_EQ(probe.arg(4), 0u);
  EXPECT_EQ(probe.farg(1), 500.0);
  const f32 s = f32(0.1);
  // The three words are stored from the highest address down: 0x38, 0x34, then 0x30.
  EXPECT_EQ(stores_in(log, sp + 0x30, sp + 0x3C),
            (std::vector<std::string>{text(sp + 0x38, s), text(sp + 0x34, s), text(sp + 0x30, s)}));
  for (const u32 o : {0x2Cu, 0x30u, 0x34u}) EXPECT_EQ(single(joint(0) + o), s);
  // Bit 0x04 is turned on and 0x80 is kept.
  EXPECT_EQ(byte(kGround + 0x10), 0x84);
  EXPECT_EQ(word(kHubGround + 0xCC), 1u);
  // 30 + 2.5 gives 32.5, the height at which the root is placed.
  const f32 y = 30.0f + 2.5f;
  EXPECT_EQ(single(joint(0) + 0x38), 0.0f);
  EXPECT_EQ(single(joint(0) + 0x3C), y);
  EXPECT_EQ(single(joint(0) + 0x40), 0.0f);
  EXPECT_EQ(single(kGround + 0xD8), 0.0f);
  // The parameter 2.9 is cut towards zero, giving 2.
  EXPECT_EQ(word(kGround + 0xC8), 2u);
  EXPECT_EQ(byte(kGround + 0xC4), 2);
  const auto anim = f.calls_to(at::grAnime_801C8138).at(0);
  EXPECT_EQ(anim.arg(3), kGObj);
  EXPECT_EQ(anim.arg(4), 0x80000017u);
  EXPECT_EQ(anim.arg(5), 0u);
  // Here the single and the double of 0.1 both give an inverse of 10, so each stage joint's y ends
  // at -4 + 32.5 x 10 = 321. The next test uses a scale for which the two differ.
  const f32 inv = 1.0f / s;
  for (u32 i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(single(joint(10 + i) + 0x38), 1.0f * f32(i) + 0.0f * inv);
    EXPECT_EQ(single(joint(10 + i) + 0x3C), -4.0f + y * inv);
    EXPECT_EQ(single(joint(10 + i) + 0x40), 8.0f + 0.0f * inv);
  }
  std::vector<u32> asked;
  for (const auto& c : f.calls_to(at::Ground_801C2CF4)) asked.push_back(c.arg(3));
  // Each joint is asked for twice, and both requests come before those for the next joint.
  EXPECT_EQ(asked, (std::vector<u32>{0, 0, 1, 1, 2, 2, 3, 3}));
  for (const auto& c : f.calls_to(at::lbVector_Add)) {
    // The vector added to each joint's position lies in the same frame words that the search was
    // given, which is why the search found stale values there.
    EXPECT_EQ(c.arg(3), sp + 0x20);
    EXPECT_EQ(c.arg(4), sp + 0x3C);
  }
  EXPECT_EQ(f.calls_to(at::Ground_801C0498).size(), 2u);
}

TEST_F(TremlowSeated, SeatedObjectDividesByTheScaleAsAnswered) {
  // the scale's double, not its single, is the divisor of the inverse
  const f64 d = f64(1.001f) * (1.0 + 0x1p-25);
  scale = d;
  surface = 7.1;
  f.set_f32(kParams + 0xCC, 0.3f);
  // With the joints starting at y = 0, the result is the product alone and no second rounding can
  // hide a difference in the inverse.
  for (u32 i = 0; i < 4; ++i) f.set_f32(joint(10 + i) + 0x3C, 0.0f);
  call(at::grTremlow_801E8D64, {kGObj});
  // The search's answer is rounded to single before the height is added, hence the f32 around 7.1.
  const f64 y = ppc::fadds(f64(f32(7.1)), f64(0.3f));
  const f64 inv = ppc::fdivs(1.0, d);
  // Guards the test itself: if both divisors gave the same inverse, the checks below could not
  // tell them apart.
  ASSERT_NE(inv, ppc::fdivs(1.0, ppc::frsp(d)));
  EXPECT_EQ(single(joint(0) + 0x3C), f32(y));
  for (u32 i = 0; i < 4; ++i) EXPECT_EQ(f64(single(joint(10 + i) + 0x3C)), ppc::fmuls(y, inv)) << i;
}

TEST_F(TremlowSeated, SeatedObjectHeightFromTheSearchAnswer) {
  f.set_f32(kParams + 0xCC, 0.1f);
  // -FLT_MAX means no surface, and the height is then the parameter alone. -1000 is an ordinary
  // surface although it is far down, and negative zero adds nothing to 0.1.
  for (const auto& [h, y] : std::vector<std::pair<f64, f32>>{{-FLT_MAX, 0.1f},
                                                             {-1000.0, -1000.0f + 0.1f},
                                                             {-0.0, 0.1f},
                                                             {1.0e-3, f32(1.0e-3) + 0.1f}}) {
    // The calls can follow one another on the same fixture because the root's height is written
    // afresh each time. The stage joints do keep adding up, but they are not checked here.
    surface = h;
    call(at::grTremlow_801E8D64, {kGObj});
    EXPECT_EQ(single(joint(0) + 0x3C), y) << h;
  }
}

TEST_F(TremlowSeated, SeatedObjectIntegerOfTheParameterSaturates) {
  // Follows the PowerPC conversion to integer: cut towards zero, so -2.9 gives -2 or 0xFFFFFFFE
  // and -0.5 gives 0. Values out of range stop at the nearest limit, and NaN gives 0x80000000.
  for (const auto& [v, n] : std::vector<std::pair<f32, u32>>{{2.9f, 2},
                                                             {-2.9f, 0xFFFFFFFE},
                                                             {3.0e9f, 0x7FFFFFFF},
                                                             {-3.0e9f, 0x80000000},
                                                             {std::numeric_limits<f32>::quiet_NaN(), 0x80000000},
                                                             {-0.5f, 0}}) {
    f.set_f32(kParams + 0xD8, v);
    call(at::grTremlow_801E8D64, {kGObj});
    EXPECT_EQ(word(kGround + 0xC8), n) << v;
  }
}

TEST_F(TremlowSeated, SeatedObjectAssertsOnAMissingStageJoint) {
  // Only the third joint is missing, so the function gets through two joints before it stops.
  f.stub(at::Ground_801C2CF4, [](rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[3] == 2 ? 0 : joint(10 + c.regs.gpr[3]); });
  try {
    call(at::grTremlow_801E8D64, {kGObj});
    // Reached when the call returns normally, that is, when the assert stub was not called.
    FAIL() << "no assert";
  } catch (const AssertStop& a) {
    EXPECT_EQ(a.file, kJointFile);
    EXPECT_EQ(a.line, 979u);
    EXPECT_EQ(a.text, kJointText);
  }
  // Joints 0 and 1 were moved; the stop came before the addition for joint 2.
  EXPECT_EQ(f.calls_to(at::lbVector_Add).size(), 2u);
}

// The search ported: its "none" answer is the single at 0x804DB310, which the
// seated object compares with the most negative single it builds in.
TEST_F(TremlowSeatedBase, SeatedObjectWithThePortedSearchAndItsNoneValue) {
  // Fills the search's table with the distinct values 40 to 71, so that the stub below can single
  // out one entry by its value.
  for (u32 k = 0; k < 32; ++k) f.set_u32(at::grTw_803B8134 + 4 * k, 40 + k);
  plant_calls(f, at::grTremlow_801EC58C, {at::mpCheckMultiple});
  f.set_f32(kParams + 0xCC, 2.0f);
  struct Case {
    f32 none;
    bool hit;
    f32 y;
  };
  // With a parameter of 2, a miss gives 2 when the "none" single equals -FLT_MAX. If that single
  // is -1000 instead, the seated object takes it for a surface and gets -1000 + 2 = -998. With a
  // hit at 40 the result is 42 whichever value stands for "none".
  for (const Case& k : std::vector<Case>{{-FLT_MAX, false, 2.0f},
                                         {-1000.0f, false, -998.0f},
                                         {-FLT_MAX, true, 42.0f},
                                         {-1000.0f, true, 42.0f}}) {
    SCOPED_TRACE(k.none);
    f.set_f32(kNoSurface, k.none);
    // Holding k by reference works because the stub is called within this round of the loop, and
    // the next round puts a new one in its place before calling.
    f.stub(at::mpCheckMultiple, [&k](rt::Cpu& c) {
      // r9 carries the seventh integer argument. 45 is the table's entry 5, so the search has to
      // go past five misses before it finds the surface.
      const bool found = k.hit && c.regs.gpr[9] == 45;
      // The hit position goes back through the pointer in r3, with y as its second word.
      if (found) rt::write32(c, c.regs.gpr[3] + 4, std::bit_cast<u32>(40.0f));
      c.regs.gpr[3] = found ? 1 : 0;
    });
    call(at::grTremlow_801E8D64, {kGObj});
    EXPECT_EQ(single(joint(0) + 0x3C), k.y);
  }
}

// ---- the second object ----

TEST_F(TremlowSeated, SecondObjectScalesAndClearsRequestWord2) {
  scale = 1.0e-3;
  f.set_u8(kGround + 0x10, 0x00);
  // The byte at 0xC4 starts full and its neighbour holds a marker, so a store wider than one byte
  // would destroy 0xAB.
  f.set_u8(kGround + 0xC4, 0xFF);
  f.set_u8(kGround + 0xC5, 0xAB);
  f.set_u32(kHubGround + 0xD0, 0xFFFFFFFF);
  // The word that the seated object sets to 1 must come through this function unchanged; the one
  // after it is cleared.
  f.set_u32(kHubGround + 0xCC, 0x12345678);
  // This function's frame is 64 bytes, against 104 for the seated object, so its scale vector lies
  // at other offsets.
  const u32 sp = f.cpu().regs.gpr[1] - 64;
  const auto log = call(at::grTremlow_801E9F3C, {kGObj});
  const f32 s = f32(1.0e-3);
  EXPECT_EQ(stores_in(log, sp + 0x20, sp + 0x2C),
            (std::vector<std::string>{text(sp + 0x28, s), text(sp + 0x24, s), text(sp + 0x20, s)}));
  for (const u32 o : {0x2Cu, 0x30u, 0x34u}) EXPECT_EQ(single(joint(0) + o), s);
  EXPECT_EQ(byte(kGround + 0x10), 0x04);
  EXPECT_EQ(byte(kGround + 0xC4), 0);
  EXPECT_EQ(byte(kGround + 0xC5), 0xAB);
  EXPECT_EQ(word(kHubGround + 0xD0), 0u);
  EXPECT_EQ(word(kHubGround + 0xCC), 0x12345678u);
  // The whole call list is compared, so an added, dropped or reordered call fails. Unlike the
  // seated object, this one makes no surface search and moves no stage joints.
  EXPECT_EQ(targets(), (std::vector<u32>{at::Ground_InitMapColl, at::Ground_801C0498, at::TUL_JObjSetMtxDirtySub,
                                         at::Ground_GetMapGObj, at::grAnime_801C8138}));
  EXPECT_EQ(f.calls_to(at::Ground_InitMapColl).at(0).arg(3), joint(0));
  EXPECT_EQ(f.calls_to(at::Ground_InitMapColl).at(0).arg(4), 0x80000017u);
  EXPECT_EQ(f.calls_to(at::grAnime_801C8138).at(0).arg(4), 0x80000017u);
  EXPECT_EQ(f.calls_to(at::Ground_GetMapGObj).at(0).arg(3), 32u);
}

}  // namespace
}  // namespace stage_tremlow_seated_test
}  // namespace korv::game::stage_tremlow_seated_test
