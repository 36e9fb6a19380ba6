// The CPU player's island planners on the port fixture: the main path of
// each, on a stage of three islands, with the point each chooses.
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <initializer_list>
#include <utility>

#include "game/testing/port_fixture.h"
#include "rt/access.h"
#include "rt/cpu.h"

namespace korv::game::cpu_island_planners_smoke_test {
namespace cpu_island_planners_smoke_test {
namespace {

// Runs the CPU planners one at a time on a small stage laid out in guest memory and checks the
// point or fighter each run settles on. The constructor gives the callees fixed answers, plants
// call words at the planners' addresses, then links three islands and fills in two fighters. A
// test calls a planner by its address and reads the result from r3, from the point at kOut or from
// the fighter's own target fields. Because floor, draw and angle answers are constant, the
// expected points follow by hand from the island ends.
constexpr u32 kFp = 0x80800000, kTg = 0x80810000, kOut = 0x80920000, kPoint = 0x80920100, kDir = 0x80920200;
constexpr u32 kIslandA = 0x80900000, kIslandB = 0x80900040, kIslandC = 0x80900080;
constexpr u32 kGObjTable = 0x80930000, kOwnGObj = 0x80931000, kOtherGObj = 0x80931100;
constexpr u32 kWaypointTable = 0x803C6594, kStageId = 0x8049E750, kIslands = 0x80458E88, kPLinkHead = 0x804D782C;
constexpr u32 kFloorLine = 7, kOwnLine = 3;

// Callees.
constexpr u32 kNormalize = 0x8000D2EC, kAngle = 0x8000D620, kCheckFloor = 0x8004F008, kLineFlags = 0x80054CEC;
constexpr u32 kIslandOfLine = 0x8005AB54, kIsDead = 0x8008732C, kIgnored = 0x800A0F00, kSpecialLine = 0x800A1B38;
constexpr u32 kWaypoints = 0x800A1CC4, kHazard = 0x800A2718, kRandf = 0x80380528;
constexpr u32 kPelvornD90 = 0x801E2D90, kPelvornE50 = 0x801E2E50, kTremlow = 0x801EF844, kBramwick = 0x801FCAAC;
constexpr u32 kGildwater = 0x80201988, kDrennic = 0x80206D10;
constexpr u32 kRight = 0x80224B38, kLeft = 0x80224B50, kTop = 0x80224B68, kBottom = 0x80224B80;

// The planners.
constexpr u32 kLeftIslandEnd = 0x800A3908, kRightIslandEnd = 0x800A4038, kEndBeside = 0x800A4768;
constexpr u32 kDistance = 0x800A49B4, kSlotFighter = 0x800A5294, kFarthest = 0x800A6700;
constexpr u32 kPlatformAbove = 0x800A6A98, kIslandBelow = 0x800A6D2C, kToward = 0x800A6FC4, kHeadFor = 0x800A75DC;

// `count` calls of each callee in a function's guest code, for its call sites.
void plant_calls(testing::PortFixture& f, u32 function, std::initializer_list<std::pair<u32, u32>> calls) {
  // The word is a relative branch with link, so its displacement counts from the address it is
  // stored at and pc has to move with each word. A target below pc wraps the unsigned difference,
  // and the mask keeps the low 26 bits as a signed offset. From 0x800A3908 to 0x80224B50 is
  // 0x181248, stored as 0x48181249.
  u32 pc = function;
  for (const auto& [target, count] : calls)
    for (u32 k = 0; k < count; ++k, pc += 4) f.set_u32(pc, 0x48000001 | ((target - pc) & 0x03FFFFFC));
}

// GoogleTest builds a new fixture for each test, so the stage, the fighters and randf_calls start
// afresh and a test may change them freely.
struct PlannerSmoke : ::testing::Test {
  testing::PortFixture f;
  u32 randf_calls = 0;

  PlannerSmoke() {
    f.register_unit("vantor/ft/kinds/ftCommon/ftCo_0A01");
    // These answer 0 in r3 and change nothing else, so they rule out no island or fighter. The
    // normalizer stub also leaves its vector as it was, so a test has to write a direction that
    // already has unit length.
    for (const u32 s : {kPelvornD90, kPelvornE50, kTremlow, kBramwick, kGildwater, kDrennic, kSpecialLine, kWaypoints,
                        kHazard, kIgnored, kIsDead, kNormalize})
      f.stub(s, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
    const auto zone = [this](u32 at, f32 v) { f.stub(at, [v](rt::Cpu& c) { c.regs.fpr[1] = {v, v}; }); };
    zone(kLeft, -200);
    zone(kRight, 200);
    zone(kBottom, -150);
    zone(kTop, 200);
    // A floor 5 below the top of every probe, on line 7.
    f.stub(kCheckFloor, [](rt::Cpu& c) {
      const f32 top = f32(c.regs.fpr[2].ps0);
      rt::write32(c, c.regs.gpr[3], std::bit_cast<u32>(f32(c.regs.fpr[1].ps0)));
      rt::write32(c, c.regs.gpr[3] + 4, std::bit_cast<u32>(top - 5.0f));
      rt::write32(c, c.regs.gpr[4], kFloorLine);
      c.regs.gpr[3] = 1;
    });
    f.stub(kLineFlags, [](rt::Cpu& c) { c.regs.gpr[3] = 0x100; });
    f.stub(kIslandOfLine, [](rt::Cpu& c) {
      c.regs.gpr[3] = c.regs.gpr[3] == kOwnLine ? kIslandA : c.regs.gpr[3] == kFloorLine ? kIslandB : 0;
    });
    // A draw of 0.5 turns a random spot between two ends into their middle, and the counter tells
    // how many spots were drawn.
    f.stub(kRandf, [this](rt::Cpu& c) {
      ++randf_calls;
      c.regs.fpr[1] = {0.5, 0.5};
    });
    f.stub(kAngle, [](rt::Cpu& c) { c.regs.fpr[1] = {0.1, 0.1}; });
    // The blocks start 0x40 bytes apart, which is room for 16 words. This one takes 15 and the
    // zone block 12; a longer list would be overwritten by the block after it.
    const auto probe_calls = std::initializer_list<std::pair<u32, u32>>{{kCheckFloor, 3}, {kTremlow, 3}, {kBramwick, 3}, {kPelvornD90, 3},
                                               {kDrennic, 3}};
    const auto zones = std::initializer_list<std::pair<u32, u32>>{{kLeft, 3}, {kRight, 3}, {kBottom, 3}, {kTop, 3}};
    for (const u32 fn : {kLeftIslandEnd, kRightIslandEnd}) {
      plant_calls(f, fn, zones);
      plant_calls(f, fn + 0x40, {{kPelvornE50, 1}, {kCheckFloor, 2}, {kSpecialLine, 2}, {kWaypoints, 2}, {kDistance, 2}});
    }
    plant_calls(f, kEndBeside, {{kLeft, 2}, {kRight, 2}, {kBottom, 2}, {kTop, 2}});
    plant_calls(f, kSlotFighter, {{kLeft, 1}, {kRight, 1}, {kBottom, 1}, {kTop, 1}, {kIgnored, 1}, {kIsDead, 1}});
    for (const u32 fn : {kFarthest, kPlatformAbove, kIslandBelow, kToward, kHeadFor}) {
      plant_calls(f, fn, zones);
      plant_calls(f, fn + 0x40, probe_calls);
      plant_calls(f, fn + 0x80,
                  {{kHazard, 2}, {kLineFlags, 1}, {kIslandOfLine, 5}, {kRandf, 1}, {kNormalize, 4}, {kAngle, 3},
                   {kGildwater, 1}, {kEndBeside, 1}, {kWaypoints, 7}});
    }
    // Stage 2 selects the pointer at 2 * 4 = 8 bytes into the table, which is the value the
    // waypoint call is expected to receive.
    f.set_u32(kStageId, 2);
    f.set_u32(kWaypointTable + 8, 0x80940000);
    island(kIslandA, -100, 0, -50, 0, kIslandB);
    island(kIslandB, 60, 0, 120, 0, kIslandC);
    island(kIslandC, -20, 100, 20, 100, 0);
    f.set_u32(kIslands, kIslandA);
    fighter(kFp, 0, 50);
    fighter(kTg, 10, 0);
  }
  // The link to the next island is at +0 and 0 closes the list; the left end starts at +0x08 and
  // the right end at +0x14.
  void island(u32 at, f32 lx, f32 ly, f32 rx, f32 ry, u32 next) {
    f.set_u32(at, next);
    f.set_f32(at + 0x08, lx);
    f.set_f32(at + 0x0C, ly);
    f.set_f32(at + 0x14, rx);
    f.set_f32(at + 0x18, ry);
  }
  void fighter(u32 fp, f32 x, f32 y) {
    f.set_f32(fp + 0xB0, x);
    f.set_f32(fp + 0xB4, y);
    f.set_f32(fp + 0x16C, 0.1f);  // gravity
    f.set_f32(fp + 0x170, 2.0f);  // terminal velocity
    f.set_f32(fp + 0x17C, 1.0f);  // air speed
    f.set_u32(fp + 0x83C, kOwnLine);
    // 10000 exceeds the distances on this stage, so a smaller value found here later was written
    // by the planner.
    f.set_f32(fp + 0x1AE4, 10000.0f);
    f.set_f32(fp + 0x1FE0, 30.0f);  // jump height
    f.set_f32(fp + 0x1FEC, 3.0f);   // half width
    f.set_f32(fp + 0x1FF0, 10.0f);  // body height
    f.set_f32(fp + 0x1FF4, 4.0f);   // reach
    f.set_f32(fp + 0x1FFC, 10.0f);
    f.set_f32(fp + 0x2000, 10.0f);
  }
  // Integer arguments fill r3 upward in order. For a planner without a result the returned r3
  // means nothing.
  u32 call(u32 addr, std::initializer_list<u32> args) {
    u32 n = 3;
    for (const u32 a : args) f.cpu().regs.gpr[n++] = a;
    f.call(addr);
    return f.cpu().regs.gpr[3];
  }
  f32 single(u32 a) { return std::bit_cast<f32>(rt::read32(f.cpu(), a)); }
  std::array<f32, 3> out() { return {single(kOut), single(kOut + 4), single(kOut + 8)}; }
  // The third value is not a z coordinate but the float at +0x1AC0, which is 5 after an island end
  // was chosen and 7 after a fighter was.
  std::array<f32, 3> target() { return {single(kFp + 0x1ADC), single(kFp + 0x1AE0), single(kFp + 0x1AC0)}; }
};

TEST_F(PlannerSmoke, FirstReachableEndLeftOfTheFighterBecomesTheTarget) {
  EXPECT_EQ(call(kLeftIslandEnd, {kFp, 1}), 1u);
  // Island A's right end at -50 is moved 5 inward to -55.
  EXPECT_EQ(target(), (std::array<f32, 3>{-55, 0, 5}));
  // From (0, 50) to (-55, 0) the distance is sqrt(55 * 55 + 50 * 50) = 74.33; the root is rounded,
  // hence the tolerance.
  EXPECT_NEAR(single(kFp + 0x1AE4), 74.330345f, 1e-4);
  const auto planner = f.calls_to(kWaypoints);
  ASSERT_EQ(planner.size(), 1u);
  EXPECT_EQ(planner[0].arg(3), kFp);
  EXPECT_EQ(planner[0].arg(4), 0x80940000u);
}

TEST_F(PlannerSmoke, NearestEndRightOfTheFighterReturnsZero) {
  EXPECT_EQ(call(kRightIslandEnd, {kFp, 0}), 0u);
  // Island B's left end at 60, again moved 5 inward.
  EXPECT_EQ(target(), (std::array<f32, 3>{65, 0, 5}));
}

TEST_F(PlannerSmoke, EndBesideIsTheInsetRightEndOfTheIslandToTheLeft) {
  EXPECT_EQ(call(kEndBeside, {kFp, kOut}), 0u);
  EXPECT_EQ(out(), (std::array<f32, 3>{-55, 0, 0}));
}

TEST_F(PlannerSmoke, SlotFighterSkipsTheSearcherItself) {
  // The list head sits at +0x20 of the table. Each object links to the next at +0x08 and to its
  // fighter at +0x2C, and the fighter points back at +0, so both directions must agree.
  f.set_u32(kPLinkHead, kGObjTable);
  f.set_u32(kGObjTable + 0x20, kOwnGObj);
  f.set_u32(kOwnGObj + 0x08, kOtherGObj);
  f.set_u32(kOwnGObj + 0x2C, kFp);
  f.set_u32(kOtherGObj + 0x2C, kTg);
  f.set_u32(kFp, kOwnGObj);
  f.set_u32(kTg, kOtherGObj);
  f.set_u8(kFp + 0xC, 2);
  f.set_u8(kTg + 0xC, 2);
  EXPECT_EQ(call(kSlotFighter, {kFp, 2}), kTg);
  // The first object tested is already the other one, so the searcher was passed over before this
  // check.
  EXPECT_EQ(f.calls_to(kIsDead).at(0).arg(3), kOtherGObj);
  // 0x102 has the low byte 2 but finds nobody: the slot argument is compared as a whole word, not
  // cut to a byte.
  EXPECT_EQ(call(kSlotFighter, {kFp, 0x102}), 0u);
}

TEST_F(PlannerSmoke, FarthestSafeEndFromAPoint) {
  f.set_f32(kPoint, -100);
  f.set_f32(kPoint + 4, 0);
  EXPECT_EQ(call(kFarthest, {kFp, kPoint, kOut}), 1u);
  // Island B's right end, 120 less the inset of 5, is 215 from the point; the inset right end of C
  // at (15, 100) is about 152 away.
  EXPECT_EQ(out(), (std::array<f32, 3>{115, 0, 0}));
}

TEST_F(PlannerSmoke, PlatformAboveAndIslandBelow) {
  EXPECT_EQ(call(kPlatformAbove, {kFp, kOut}), 1u);
  EXPECT_EQ(out(), (std::array<f32, 3>{0, 100, 0}));
  EXPECT_EQ(call(kIslandBelow, {kFp, kOut}), 1u);
  // The middle of island B is (60 + 120) / 2 = 90. The draw counter is not reset between the two
  // planners, so the 2 below is their sum.
  EXPECT_EQ(out(), (std::array<f32, 3>{90, 0, 0}));
  EXPECT_EQ(randf_calls, 2u);  // islands B and C, not the own island A
}

TEST_F(PlannerSmoke, NearestPointTowardADirection) {
  f.set_f32(kDir, 1);
  EXPECT_EQ(call(kToward, {kFp, kOut, kDir}), 1u);
  // The angle stub gives 0.1 for whatever it is asked, so direction does not separate the
  // candidates and distance decides. This point is 55 straight up from the fighter, while the
  // middle of B is at least 90 away.
  EXPECT_EQ(out(), (std::array<f32, 3>{0, 105, 0}));
  EXPECT_EQ(randf_calls, 2u);
  EXPECT_EQ(f.calls_to(kNormalize).at(0).arg(3), kDir);
}

TEST_F(PlannerSmoke, GroundedTargetOnTheOwnIslandIsTheTargetPoint) {
  call(kHeadFor, {kFp, kTg});
  EXPECT_EQ(target(), (std::array<f32, 3>{10, 0, 7}));
  EXPECT_EQ(f.calls_to(kWaypoints).size(), 1u);
  // The log must be emptied first, or the calls of the run above would hide that a null target
  // makes none.
  f.clear_calls();
  call(kHeadFor, {kFp, 0});
  EXPECT_TRUE(f.calls().empty());
}

}  // namespace
}  // namespace cpu_island_planners_smoke_test
}  // namespace korv::game::cpu_island_planners_smoke_test
