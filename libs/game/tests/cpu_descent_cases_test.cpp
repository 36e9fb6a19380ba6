// The CPU player's descent test at its bounds: the speed band, the rising
// limit, the x speed's sign before the angle, the second flag after it, the
// height limits of stages 24 and 21, the probe along the unit direction, and
// the floor and wall hits against the shrunk blast zones.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <vector>

#include "game/testing/port_fixture.h"
#include "guest_branch.h"
#include "rt/access.h"

namespace korv::game::cpu_descent_cases_test {
namespace {

// Checks one routine, the descent test, branch by branch with each callee stubbed. The fixture
// plants the routine's calls, lets the stubs answer from its own fields and seeds a fighter that
// is airborne, falling and clear of all the early exits. A test changes a few inputs, calls test()
// and looks at the returned 0 or 1 and at which callees ran, since the calls show how far the
// routine got. The stubs read the fields when called, so a field set between two runs takes effect
// in the next one.
constexpr u32 kDescent = 0x800A2C80;
constexpr u32 kTremlow = 0x801EF844, kBramwick = 0x801FCAAC, kPelvorn = 0x801E2D90, kDrennic = 0x80206D10;
constexpr u32 kAngleOf = 0x8000D008, kNormalize = 0x8000D2EC;
constexpr u32 kFloor = 0x8004F008, kLeftWall = 0x800501CC, kRightWall = 0x800509B8;
constexpr u32 kLeft = 0x80224B50, kRight = 0x80224B38, kBottom = 0x80224B80, kTop = 0x80224B68;
constexpr u32 kStageId = 0x8049E750;
constexpr u32 kSmall = 0x804D87D8, kRising = 0x804D8828, kLength = 0x804D8838, kBandHigh = 0x804D8870;
constexpr u32 kBandLow = 0x804D8874, kSteep = 0x804D8900, kHeight24 = 0x804D8848, kHeight21 = 0x804D8908;
constexpr u32 kFp = 0x80710000;
constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

u32 bits(f32 v) { return std::bit_cast<u32>(v); }

// A planned answer of a floor or wall probe. With found at 0 the stub leaves the output words as
// they were.
struct Hit {
  u32 found = 0;
  f32 x = 0, y = 0;
  u32 line = 7;
};

struct DescentCases : ::testing::Test {
  testing::PortFixture f;
  // Names a stage test by its address. None of the four is at address 0, so 0 makes them all
  // answer no.
  u32 claiming = 0;  // the stage test that claims every line (0 none)
  Hit floor, left_wall, right_wall;
  f64 angle = -1.0;
  std::vector<u32> line_word_at_walls;

  DescentCases() {
    f.register_unit("vantor/ft/kinds/ftCommon/ftCo_0A01");
    const std::vector<u32> tests = {kTremlow, kBramwick, kPelvorn, kDrennic};
    const std::vector<u32> box = {kLeft, kRight, kBottom, kTop};
    // The order follows the routine: the four stage tests on the ground, then angle, normalise and
    // floor probe, the stage tests again for the floor's line, and one set of zone reads after
    // each of the three probes.
    std::vector<u32> code = tests;
    code.insert(code.end(), {kAngleOf, kNormalize, kFloor});
    code.insert(code.end(), tests.begin(), tests.end());
    code.insert(code.end(), box.begin(), box.end());
    code.push_back(kLeftWall);
    code.insert(code.end(), box.begin(), box.end());
    code.push_back(kRightWall);
    code.insert(code.end(), box.begin(), box.end());
    plant_calls(f, kDescent, code);
    for (const u32 t : tests) f.stub(t, [this, t](rt::Cpu& c) { c.regs.gpr[3] = t == claiming ? 1 : 0; });
    f.stub(kAngleOf, [this](rt::Cpu& c) { c.regs.fpr[1] = {angle, angle}; });
    // Normalises in place like the real callee, so that probe end points can be worked out from
    // the velocity. A zero vector would give NaN here.
    f.stub(kNormalize, [](rt::Cpu& c) {
      const u32 v = c.regs.gpr[3];
      const f32 x = std::bit_cast<f32>(rt::read32(c, v)), y = std::bit_cast<f32>(rt::read32(c, v + 4));
      const f32 z = std::bit_cast<f32>(rt::read32(c, v + 8));
      const f32 n = std::sqrt(x * x + y * y + z * z);
      rt::write32(c, v, bits(x / n));
      rt::write32(c, v + 4, bits(y / n));
      rt::write32(c, v + 8, bits(z / n));
    });
    // The hit is captured by reference, so a test assigns to the fixture's fields and must not
    // replace them with other objects.
    const auto probe = [this](u32 at, Hit& hit) {
      f.stub(at, [this, at, &hit](rt::Cpu& c) {
        // Read before this probe writes its own hit, so it records what the routine or an earlier
        // probe left in the shared line word.
        if (at != kFloor) line_word_at_walls.push_back(rt::read32(c, c.regs.gpr[4]));
        if (hit.found) {
          rt::write32(c, c.regs.gpr[3], bits(hit.x));
          rt::write32(c, c.regs.gpr[3] + 4, bits(hit.y));
          rt::write32(c, c.regs.gpr[4], hit.line);
        }
        c.regs.gpr[3] = hit.found;
      });
    };
    probe(kFloor, floor);
    probe(kLeftWall, left_wall);
    probe(kRightWall, right_wall);
    // The value goes into both halves of the paired register f1, where the routine expects a float
    // result.
    const auto zone = [this](u32 at, f64 v) { f.stub(at, [v](rt::Cpu& c) { c.regs.fpr[1] = {v, v}; }); };
    zone(kLeft, -100.0);
    zone(kRight, 100.0);
    zone(kBottom, -60.0);
    zone(kTop, 140.0);
    // Nonzero on purpose of the checks: the same constant is the threshold for the x speed's sign
    // and the fifth float argument of the floor probe, and 0.25 tells it from a plain zero.
    f.set_f32(kSmall, 0.25f);
    f.set_f64(kRising, 0.5);
    f.set_f32(kLength, 20.0f);
    f.set_f32(kBandHigh, 0.04f);
    f.set_f32(kBandLow, 0.01f);
    f.set_f64(kSteep, -0.5);
    f.set_f32(kHeight24, -30.0f);
    f.set_f32(kHeight21, -40.0f);
    f.set_u32(kStageId, 0);
    f.set_u32(kFp + 0xE0, 1);  // airborne
    f.set_u32(kFp + 0x10, 30);
    f.set_f32(kFp + 0xB4, 0.0f);
    velocity(0.0f, -3.0f);
    f.set_f32(kFp + 0xD0, 0.0f);
    f.set_f32(kFp + 0x6F4, 10.0f);  // collision position
    f.set_f32(kFp + 0x6F8, 30.0f);
    f.set_f32(kFp + 0x79C, 1.0f);  // ECB bottom offset
    f.set_f32(kFp + 0x7A0, -4.0f);
    f.set_f32(kFp + 0x1FFC, 10.0f);
    f.set_f32(kFp + 0x2000, 10.0f);
  }
  void velocity(f32 x, f32 y) {
    f.set_f32(kFp + 0xC8, x);
    f.set_f32(kFp + 0xCC, y);
  }
  // The stack pointer before the call. The routine's frame is 136 bytes, so entry_sp - 136 is its
  // stack pointer while it runs and its locals can be found from there.
  u32 entry_sp = 0;
  u32 test() {
    f.clear_calls();
    line_word_at_walls.clear();
    entry_sp = f.cpu().regs.gpr[1];
    f.cpu().regs.gpr[3] = kFp;
    f.call(kDescent);
    return f.cpu().regs.gpr[3];
  }
  bool probed() const { return !f.calls_to(kFloor).empty(); }
};

TEST_F(DescentCases, TheFirstFlagEndsTheTestGroundedOrNot) {
  for (const u32 airborne : {0u, 1u}) {
    f.set_u32(kFp + 0xE0, airborne);
    // 0xFF sets the deciding bit 0x02 along with the others. The empty call list shows that the
    // flag is read before the ground state matters.
    f.set_u8(kFp + 0x1B82, 0xFF);
    EXPECT_EQ(test(), 0u);
    EXPECT_TRUE(f.calls().empty());
    f.set_u8(kFp + 0x1B82, 0xFD);  // every bit but that one
    test();
    EXPECT_FALSE(f.calls().empty());
  }
}

TEST_F(DescentCases, GroundedTheStageLineTestDecides) {
  f.set_u32(kFp + 0xE0, 0);
  f.set_u32(kFp + 0x83C, 0x80000055);
  // The stage tests run in a fixed order and stop at the first that claims the line, so the call
  // count is the claiming test's place; with no claim all four run and the answer is 0.
  const struct {
    u32 claiming;
    u32 result;
    size_t calls;
  } cases[] = {{kTremlow, 1, 1}, {kBramwick, 1, 2}, {kPelvorn, 1, 3}, {kDrennic, 1, 4}, {0, 0, 4}};
  for (const auto& c : cases) {
    claiming = c.claiming;
    EXPECT_EQ(test(), c.result);
    ASSERT_EQ(f.calls().size(), c.calls);
    for (const auto& call : f.calls()) EXPECT_EQ(call.arg(3), 0x80000055u);
  }
  // The second flag is not looked at on the ground.
  f.set_u8(kFp + 0x1B82, 0x04);
  claiming = kTremlow;
  EXPECT_EQ(test(), 1u);
}

// Each row breaks at most one condition. A rise of 0.75 squares to 0.5625, well above the band, so
// only the rising limit can end it. A NaN speed passes because ordered comparisons with NaN are
// false, so it never counts as inside the band.
TEST_F(DescentCases, TheSpeedBandTheRiseAndTheAngleEndTheTestBeforeAnyProbe) {
  const struct {
    const char* what;
    f32 vx, vy;
    f64 angle;
    bool probes;
  } cases[] = {
      {"inside the band", 0.0f, -0.15f, -1.0, false},          // s = 0.0225
      {"just above the band", 0.0f, -0.2f, -1.0, true},  // 0.2f squared lies above 0.04f
      {"well below the band", 0.0f, -0.05f, -1.0, true},
      {"a NaN speed", kNaN, -3.0f, -1.0, true},
      {"rising", 0.0f, 0.75f, -1.0, false},
      {"a rise exactly at the limit", 0.0f, 0.5f, -1.0, true},
      {"an angle above the limit", 0.0f, -3.0f, -0.25, false},
      {"an angle at the limit", 0.0f, -3.0f, -0.5, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    velocity(c.vx, c.vy);
    angle = c.angle;
    const u32 r = test();
    // The floor probe is the first step after these exits, the second flag and the stage heights,
    // so its presence tells that none of them fired.
    EXPECT_EQ(probed(), c.probes);
    if (!c.probes) {
      EXPECT_EQ(r, 0u);
    }
  }
}

TEST_F(DescentCases, TheBandBoundsAreStrict) {
  // The squared speed computed as the guest does (two products and a sum,
  // each rounded to single), set as the bounds themselves.
  const f32 vy = -0.2f;
  const f32 s = 0.0f * 0.0f + vy * vy;
  // With the upper bound equal to the squared speed the test goes on, so the bound itself is
  // outside the band.
  f.set_f32(kBandHigh, s);
  velocity(0.0f, vy);
  test();
  EXPECT_TRUE(probed());
  // The upper bound is moved out of the way so that only the lower one decides; equality again
  // lies outside.
  f.set_f32(kBandHigh, 1.0f);
  f.set_f32(kBandLow, s);
  test();
  EXPECT_TRUE(probed());
  // One float step lower puts the same speed inside the band, and the probe disappears.
  f.set_f32(kBandLow, std::nextafter(s, 0.0f));
  test();
  EXPECT_FALSE(probed());
}

TEST_F(DescentCases, TheXSpeedIsNegatedOnlyBelowTheConstant) {
  // The constant is 0.25, so this is not an absolute value: 0.1 is below it and becomes -0.1,
  // while 0.25 itself is kept.
  const struct {
    f32 vx, passed;
  } cases[] = {{0.1f, -0.1f}, {0.25f, 0.25f}, {-2.0f, 2.0f}, {3.0f, 3.0f}};
  for (const auto& c : cases) {
    velocity(c.vx, -3.0f);
    test();
    const auto a = f.calls_to(kAngleOf);
    ASSERT_EQ(a.size(), 1u);
    EXPECT_EQ(a[0].farg(1), -3.0);
    EXPECT_EQ(a[0].farg(2), f64(c.passed)) << c.vx;
  }
}

TEST_F(DescentCases, TheSecondFlagAndTheStageHeightsComeAfterTheAngle) {
  f.set_u8(kFp + 0x1B82, 0x04);
  EXPECT_EQ(test(), 0u);
  // The angle was asked for and the floor was not probed, which places the second flag between the
  // two.
  EXPECT_EQ(f.calls_to(kAngleOf).size(), 1u);
  EXPECT_FALSE(probed());
  f.set_u8(kFp + 0x1B82, 0);
  // The limits are strict and belong to their own stage: -35 is below stage 24's -30 but not below
  // stage 21's -40, so stage 21 goes on. Stage 23 has no limit even at -100.
  const struct {
    u32 stage;
    f32 y;
    u32 result;
  } cases[] = {{24, -30.5f, 1}, {24, -30.0f, 0}, {21, -40.5f, 1}, {21, -40.0f, 0}, {21, -35.0f, 0}, {23, -100, 0}};
  for (const auto& c : cases) {
    f.set_u32(kStageId, c.stage);
    f.set_f32(kFp + 0xB4, c.y);
    // A floor inside the zones makes the answer 0 whenever the probe is reached, so a 1 can only
    // come from the height limit.
    floor = {1, 11, 10};
    EXPECT_EQ(test(), c.result) << c.stage << " " << c.y;
    if (c.result == 1) {
      // Answered before the direction is normalised: the raw copy stays.
      EXPECT_TRUE(f.calls_to(kNormalize).empty());
      // The direction vector starts at frame offset 36, so offset 40 is its y. It still holds the
      // speed of -3, not a unit length.
      EXPECT_EQ(std::bit_cast<f32>(rt::read32(f.cpu(), entry_sp - 136 + 40)), -3.0f);
    }
  }
}

TEST_F(DescentCases, TheProbeRunsAlongTheUnitDirectionFromTheEcbBottom) {
  // Length 5, so the unit direction is (0.6, -0.8). The start is (10 + 1, 30 - 4) = (11, 26), and
  // 20 units along it the end is (23, 10).
  velocity(3.0f, -4.0f);
  test();
  const auto probe = f.calls_to(kFloor);
  ASSERT_EQ(probe.size(), 1u);
  const u32 sp = entry_sp - 136;
  EXPECT_EQ(probe[0].farg(1), 11.0);
  EXPECT_EQ(probe[0].farg(2), 26.0);
  EXPECT_EQ(probe[0].farg(3), f64(f32(20.0f * 0.6f + 11.0f)));
  EXPECT_EQ(probe[0].farg(4), f64(f32(20.0f * -0.8f + 26.0f)));
  EXPECT_EQ(probe[0].farg(5), 0.25);
  // The output addresses lie in the routine's frame: the hit position goes to offset 60 and the
  // line word to offset 32.
  EXPECT_EQ(probe[0].arg(3), sp + 60);
  EXPECT_EQ(probe[0].arg(4), sp + 32);
  EXPECT_EQ(probe[0].arg(5), sp + 28);
  EXPECT_EQ(probe[0].arg(6), sp + 48);
  EXPECT_EQ(probe[0].arg(9), 0xFFFFFFFFu);
  EXPECT_EQ(probe[0].arg(10), 0u);
  EXPECT_EQ(f.calls_to(kNormalize).at(0).arg(3), sp + 36);
  // The walls get the same segment and outputs.
  for (const u32 wall : {kLeftWall, kRightWall}) {
    const auto w = f.calls_to(wall);
    ASSERT_EQ(w.size(), 1u);
    for (u32 i = 1; i <= 4; ++i) EXPECT_EQ(w[0].farg(i), probe[0].farg(i));
    for (u32 i = 3; i <= 6; ++i) EXPECT_EQ(w[0].arg(i), probe[0].arg(i));
    EXPECT_EQ(w[0].arg(7), 0xFFFFFFFFu);
    EXPECT_EQ(w[0].arg(8), 0xFFFFFFFFu);
  }
}

// walls is the number of wall probes made: 0 when the floor settles it, 1 when the left wall does,
// 2 when the right wall is reached.
struct Outcome {
  const char* what;
  Hit floor, left, right;
  u32 result;
  size_t walls;
};

// The limits count as inside, so the corner (-90, 130) holds, while the next float above 90 does
// not. A left wall at (0, -55) fails on y alone, and the right wall is still asked.
TEST_F(DescentCases, FloorAndWallHitsAgainstTheShrunkZones) {
  // Zones -100 / 100 / -60 / 140, margins 10: inside is [-90, 90] x [-50, 130].
  const Outcome cases[] = {
      {"nothing anywhere", {}, {}, {}, 1, 2},
      {"a floor inside", {1, 0, 0}, {}, {}, 0, 0},
      {"a floor on the corner of the box", {1, -90, 130}, {}, {}, 0, 0},
      {"a floor just beyond the box", {1, std::nextafter(90.0f, 100.0f), 0}, {}, {}, 1, 2},
      {"a floor beyond, a left wall inside", {1, 95, 0}, {1, 0, 0}, {}, 0, 1},
      {"a left wall beyond, a right wall inside", {}, {1, 0, -55}, {1, 50, 0}, 0, 2},
      {"a right wall beyond", {}, {}, {1, 0, 135}, 1, 2},
  };
  for (const Outcome& c : cases) {
    SCOPED_TRACE(c.what);
    floor = c.floor;
    left_wall = c.left;
    right_wall = c.right;
    EXPECT_EQ(test(), c.result);
    EXPECT_EQ(f.calls_to(kLeftWall).size() + f.calls_to(kRightWall).size(), c.walls);
  }
}

TEST_F(DescentCases, AFloorOnAStageLineIsNoneAndTheWallsKeepItsLineWord) {
  // The floor is at (0, 0), well inside the zones, so only the stage line claim can turn the
  // answer to 1.
  floor = {1, 0, 0, 0x1234};
  claiming = kPelvorn;
  EXPECT_EQ(test(), 1u);
  EXPECT_EQ(f.calls_to(kPelvorn).at(0).arg(3), 0x1234u);
  EXPECT_TRUE(f.calls_to(kDrennic).empty());
  EXPECT_EQ(line_word_at_walls, (std::vector<u32>{0x1234, 0x1234}));
  // Wall hits are never put to the stage line test.
  floor = {};
  // The claim is still set for any line, so a wall passed to the stage tests would be dropped and
  // the answer would be 1 instead of 0.
  left_wall = {1, 0, 0, 0x99};
  EXPECT_EQ(test(), 0u);
  EXPECT_TRUE(f.calls_to(kTremlow).empty());
}

}  // namespace
}  // namespace cpu_descent_cases_test
