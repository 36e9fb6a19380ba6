// The CPU attack unit's level and state tests and the level-scaled wait:
// tables of action states, kinds, levels, frame counters, stages and flags
// at their bounds, signed values below zero, and the wait's single-precision
// product and conversion at its limits.
#include <gtest/gtest.h>

#include <limits>

#include "cpu_attack_test_fixture.h"

namespace korv::game::cpu_attack_level_tests {
namespace {

using cpu_attack_testing::CpuAttackTest;

// The airborne attack test reads the stage as a whole word at offset 0x88 from here.
constexpr u32 kStageInfo = 0x8049E6C8;

struct CpuLevelTests : CpuAttackTest {};

TEST_F(CpuLevelTests, ScriptStopStates) {
  struct Case {
    u32 kind;
    i32 state;
    u32 state_class;
    u32 result;
    bool asks_class;
  };
  // States 44 to 69 stop at once, without the class call. Outside them any nonzero class stops,
  // and with class 0 the state must reach a limit that depends on the kind: 369 for kind 3, 353
  // for kind 4, 344 for kind 9 and 341 for the other kinds tried. The comparison is signed; read
  // as unsigned, state -1 would pass the limit.
  const Case cases[] = {
      {0, 44, 0, 1, false},  {0, 69, 0, 1, false}, {0, 43, 0, 0, true},  {0, 70, 0, 0, true},   {0, 43, 1, 1, true},
      {0, 0, 0x80, 1, true}, {0, 341, 0, 1, true}, {0, 340, 0, 0, true}, {0, -1, 0, 0, true},   {5, 341, 0, 1, true},
      {3, 368, 0, 0, true},  {3, 369, 0, 1, true}, {3, 341, 0, 0, true}, {4, 352, 0, 0, true},  {4, 353, 0, 1, true},
      {9, 343, 0, 0, true},  {9, 344, 0, 1, true}, {9, 341, 0, 0, true}, {10, 341, 0, 1, true},
      {3, 100, 0x80000000, 1, true},
  };
  for (const Case& c : cases) {
    fresh();
    f.set_u32(kFp + 0x4, c.kind);
    f.set_u32(kFp + 0x10, u32(c.state));
    r3_of(kState5A90, c.state_class);
    EXPECT_EQ(call(kStopState), c.result) << c.kind << " " << c.state << " " << c.state_class;
    ASSERT_EQ(count(kState5A90), c.asks_class ? 1u : 0u) << c.kind << " " << c.state;
    if (c.asks_class) {
      EXPECT_EQ(f.calls_to(kState5A90)[0].arg(3), kFp);
    }
  }
}

TEST_F(CpuLevelTests, StatesOneSeventyEightAndNine) {
  struct Case {
    u32 state;
    u32 result;
  };
  // The last two values have 178 in their low byte (0xB2), so they fail if the state is compared
  // as a byte and not as a whole word.
  for (const Case c : {Case{177, 0}, {178, 1}, {179, 1}, {180, 0}, {178 + 0x100, 0}, {0xFFFFFFB2, 0}}) {
    f.set_u32(kFp + 0x10, c.state);
    cpu().regs.gpr[3] = kFp;
    EXPECT_EQ(call(kState178), c.result) << c.state;
  }
}

TEST_F(CpuLevelTests, LevelWindowOfTheFrameCounter) {
  struct Case {
    i32 level;
    i32 counter;
    u32 result;
  };
  // The counter is reduced to a remainder and compared with a limit that shrinks as the level
  // rises: 240, 180, 120, 120, 60. At level 0, 540 leaves 240 after division by 300 and passes.
  // The level 3 rows fit a period of 240: 361 leaves 121 and fails, 299 leaves 59 and passes. A
  // negative counter leaves a remainder of 0 or less and passes. Levels outside 0 to 4 fail even
  // at counter 0.
  const Case cases[] = {
      {0, 240, 1},
      {0, 241, 0},
      {0, 300, 1},
      {0, 540, 1},
      {0, 299, 0},
      {0, -300, 1},
      {0, std::numeric_limits<i32>::min(), 1},  // the remainder is -248
      {1, 180, 1},
      {1, 181, 0},
      {1, 480, 1},
      {2, 120, 1},
      {2, 121, 0},
      {2, 299, 0},
      {3, -5, 1},
      {3, 120, 1},
      {3, 121, 0},
      {3, 240, 1},
      {3, 361, 0},
      {3, 299, 1},
      {4, 60, 1},
      {4, 61, 0},
      {4, 300, 1},
      {4, -1, 1},
      {5, 0, 0},
      {9, 0, 0},
      {-1, 0, 0},
  };
  for (const Case& c : cases) {
    f.set_u32(kFp + 0x1A98, u32(c.level));
    f.set_u32(kFp + 0x1B08, u32(c.counter));
    EXPECT_EQ(call(kLevelWindow), c.result) << c.level << " " << c.counter;
  }
}

TEST_F(CpuLevelTests, AirborneAttackTest) {
  const f32 nan = std::numeric_limits<f32>::quiet_NaN();
  struct Case {
    u32 stage;
    f32 x;
    u32 throw_state;
    u8 flags_1b81, flags_1b82;
    u32 kind;
    i32 level;
    u32 result;
    bool asks_target;
  };
  // The tests run in a fixed order. On stage 4 an x beyond 25 either way fails before the target
  // is asked; NaN is not beyond. Next, a nonzero target answer passes whatever the flags and
  // level. Otherwise bit 0x08 of the first flag byte must be set, kind 5 also needs bit 0x04 of
  // the second, and the signed level must be at least 4. Stage 0x104 shows that the whole stage
  // word is compared. 0xF7 and 0xFB set all bits but the one under test.
  const Case cases[] = {
      {4, 25.0f, 1, 0x00, 0x00, 0, 0, 1, true},      {4, -25.0f, 2, 0x00, 0x00, 0, 0, 1, true},
      {4, 25.5f, 1, 0xFF, 0xFF, 0, 9, 0, false},     {4, -25.5f, 1, 0xFF, 0xFF, 0, 9, 0, false},
      {4, nan, 1, 0x00, 0x00, 0, 0, 1, true},        {3, 100.0f, 1, 0x00, 0x00, 0, 0, 1, true},
      {0x104, 100.0f, 0, 0x08, 0xFF, 0, 4, 1, true}, {3, 0.0f, 0, 0xF7, 0xFF, 0, 9, 0, true},  // flag 1996 clear
      {3, 0.0f, 0, 0x08, 0xFB, 5, 9, 0, true},  // kind 5 without flag 2005
      {3, 0.0f, 0, 0x08, 0x04, 5, 4, 1, true},       {3, 0.0f, 0, 0x08, 0xFB, 6, 4, 1, true},
      {3, 0.0f, 0, 0x08, 0x04, 5, 3, 0, true},       {3, 0.0f, 0, 0x08, 0x00, 0, 3, 0, true},
      {3, 0.0f, 0, 0x08, 0x00, 0, -1, 0, true},      {3, 0.0f, 0, 0x08, 0x00, 0, 4, 1, true},
      {3, 0.0f, 0x80000000, 0xF7, 0xFB, 5, 0, 1, true},  // any nonzero target answer gives 1
  };
  for (const Case& c : cases) {
    fresh();
    f.set_u32(kStageInfo + 0x88, c.stage);
    f.set_f32(kFp + 0xB0, c.x);
    f.set_u32(kFp + 0x1ACC, kTp);
    f.set_u8(kFp + 0x1B81, c.flags_1b81);
    f.set_u8(kFp + 0x1B82, c.flags_1b82);
    f.set_u32(kFp + 0x4, c.kind);
    f.set_u32(kFp + 0x1A98, u32(c.level));
    r3_of(kThrowState, c.throw_state);
    EXPECT_EQ(call(kAirTest), c.result) << c.stage << " " << c.x << " " << c.kind << " " << c.level;
    ASSERT_EQ(count(kThrowState), c.asks_target ? 1u : 0u);
    if (c.asks_target) {
      EXPECT_EQ(f.calls_to(kThrowState)[0].arg(3), kTp);
    }
  }
}

TEST_F(CpuLevelTests, LevelScaledWait) {
  // The largest single below 1 gives the longest wait of a level. At level 0 it is 5 + trunc(40 *
  // 0.99999994) = 5 + 39 = 44, and a draw of 0 leaves the base of 5.
  const f64 below_one = f64(0.99999994f);
  const f64 nan = std::numeric_limits<f64>::quiet_NaN();
  struct Case {
    i32 level;
    f64 r;
    i32 wait;  // -1: nothing appended
  };
  const Case cases[] = {
      {0, below_one, 44},
      {1, below_one, 39},
      {2, below_one, 34},
      {3, below_one, 29},
      {4, below_one, 24},
      {5, below_one, 19},
      {6, below_one, 14},
      {7, below_one, 9},
      {8, below_one, 4},
      {0, 0.0, 5},
      {8, 0.0, 0},
      {9, 0.5, -1},
      {10, 0.5, -1},
      {-1, 0.5, -1},
      // The product is rounded to single before the conversion: 2.9999999999
      // becomes 3.
      {7, 0.29999999999, 3},
      // NaN gives 0x80000000 and a product of 2^31 or more 0x7FFFFFFF; the
      // sum's low byte is the operand.
      {0, nan, 5},
      {4, nan, 0},
      {0, 1e10, 4},
      {4, 1e10, 0xFF},
      {3, -1e10, 5},
  };
  for (const Case& c : cases) {
    fresh();
    f.set_u32(kFp + 0x1A98, u32(c.level));
    draws = {c.r};
    call(kLevelWait);
    // The random number is drawn even at levels 9, 10 and -1, where nothing is appended. Skipping
    // that draw would shift the random sequence for whatever draws next.
    EXPECT_EQ(count(kRandf), 1u);
    if (c.wait < 0) {
      EXPECT_TRUE(appended().empty()) << c.level;
    } else {
      EXPECT_EQ(appended(), (std::vector<u8>{0x8E, u8(c.wait)})) << c.level << " " << c.r;
    }
  }
}

}  // namespace
}  // namespace korv::game::cpu_attack_level_tests
