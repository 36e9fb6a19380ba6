// The periodic threshold checks: the qualifying first period, the checkpoint
// at each period boundary, clearing a bonus whose value grew too little, the
// unsigned wrap of the integer version and the ordered float comparisons.
#include <bit>
#include <limits>

#include "sub23b_fixture.h"

namespace korv::game::sub23b {
namespace {

using engine_smoke::plant_bl_calls;

constexpr u32 kCountCheck = 0x8003906C, kValueCheck = 0x80039238, kFrameCount = 0x8016AEDC, kBonusWord = 0x80039418;
constexpr u32 kFlag = 0x80780000, kLast = 0x80780010;
constexpr u32 kNoId = 0xFFFFFFFF;

struct Periodic : Sub23b {
  Periodic() {
    f.register_unit("vantor/pl/plbonus");
    // The stub reads frame at the moment it is called, so a test sets the member before call() and
    // every frame lookup inside that call sees the same number.
    f.stub(kFrameCount, [this](rt::Cpu& c) { c.regs.gpr[3] = frame; });
    f.stub(kDecisionGetType, [](rt::Cpu& c) { c.regs.gpr[3] = 1; });
    // Both checks get the same layout. The call at position i of the list, counted from 0, returns
    // to the check's address plus 4 * (i + 1), and the return_offsets expectations depend on that.
    // The list holds the sites of all branches, so one run skips some: a qualifying frame reaches
    // kDecisionGetType at 20, a clearing one at 36.
    for (const u32 fn : {kCountCheck, kValueCheck})
      plant_bl_calls(f, fn, {kFrameCount, kFrameCount, kFrameCount, kGetStats, kDecisionGetType, kFrameCount, kBonusWord,
                          kGetStats, kDecisionGetType, kFrameCount});
    plant_bl_calls(f, kBonusWord, {kGetStats});
  }
  u32 frame = 0;
};

// Inside the first period a value of at least 5 sets the flag and leaves the last value alone. On
// a later multiple of the period the value replaces the last one, the result is 1, and a set flag
// is cleared if the growth is below 5. With last 6 at frame 20, value 10 grew 4 and clears, 11
// grew 5 and keeps. At frame 40, 3 - 100 wraps to 0xFFFFFF9F, which counts as ample growth.
TEST_F(Periodic, CountCheckQualifiesThenKeepsThePace) {
  struct Case {
    const char* what;
    u32 frame, period, value, flag, last;
    u32 flag_after, last_after, result;
  };
  for (const Case& c : {Case{"frame 0", 0, 10, 50, 0, 7, 0, 7, 0},
                        Case{"frame 0xFFFFFFFE", 0xFFFFFFFE, 10, 50, 0, 7, 0, 7, 0},
                        Case{"below in the first period", 3, 10, 4, 0, 7, 0, 7, 0},
                        Case{"reached in the first period", 4, 10, 5, 0, 7, 1, 7, 0},
                        Case{"never cleared in it", 6, 10, 0, 1, 7, 1, 7, 0},
                        Case{"the first checkpoint", 10, 10, 6, 1, 7, 1, 6, 1},
                        Case{"checkpoint without the bonus", 10, 10, 1, 0, 7, 0, 1, 1},
                        Case{"between boundaries", 15, 10, 9, 1, 6, 1, 6, 0},
                        Case{"too little growth clears", 20, 10, 10, 1, 6, 0, 10, 1},
                        Case{"enough growth keeps", 20, 10, 11, 1, 6, 1, 11, 1},
                        Case{"an unset bonus stays unset", 30, 10, 100, 0, 10, 0, 100, 1},
                        Case{"a wrapped value survives", 40, 10, 3, 1, 100, 1, 3, 1},
                        Case{"period 0 does nothing later", 7, 0, 50, 0, 9, 0, 9, 0}}) {
    SCOPED_TRACE(c.what);
    frame = c.frame;
    f.set_u32(kFlag, c.flag);
    f.set_u32(kLast, c.last);
    call(kCountCheck, {2, kNoId, kFlag, c.period, 5, c.value, kLast});
    EXPECT_EQ(regs().gpr[3], c.result);
    EXPECT_EQ(word(kFlag), c.flag_after);
    EXPECT_EQ(word(kLast), c.last_after);
  }
  EXPECT_TRUE(f.calls_to(kDecisionGetType).empty());  // the bonus table is not touched for id -1
}

TEST_F(Periodic, CountCheckOnACountedBonus) {
  const u32 word_at = stats_of(2) + 0x904 + 4 * 33;
  frame = 4;
  f.set_u32(word_at, 0);
  call(kCountCheck, {2, 33, kFlag, 10, 5, 5, kLast});
  EXPECT_EQ(word(word_at), 1u);
  // Frame 20 is a boundary and 4 - 3 = 1 is below 5, so the counted bonus is taken back. This
  // needs the flag that the call at frame 4 left set; the test does not write it again.
  frame = 20;
  f.set_u32(kLast, 3);
  call(kCountCheck, {2, 33, kFlag, 10, 5, 4, kLast});
  EXPECT_EQ(word(word_at), 0u);
  EXPECT_EQ(word(kLast), 4u);
  for (const auto& c : f.calls_to(kDecisionGetType)) EXPECT_EQ(c.arg(3), 33u);
  // Each call of a callee called from several sites returns where its own site does.
  EXPECT_EQ(testing::return_offsets(f, 0x8003906Cu, 0x8016AEDCu), (std::vector<u32>{4, 8, 12, 24, 4, 8, 12, 24}));
  EXPECT_EQ(testing::return_offsets(f, 0x8003906Cu, 0x8016F1B8u), (std::vector<u32>{20, 36}));
}

TEST_F(Periodic, ValueCheckComparesOrderedInSingle) {
  const f32 nan = std::numeric_limits<f32>::quiet_NaN();
  struct Case {
    const char* what;
    u32 frame, flag;
    f32 value, last;
    u32 flag_after;
    f32 last_after;
    u32 result;
  };
  // A NaN makes both comparisons false: value >= 2 fails, so nothing is set, and growth < 2 fails,
  // so nothing is cleared. Rewriting either test as its negated opposite would break one of these
  // cases.
  for (const Case& c : {Case{"a NaN never qualifies", 4, 0, nan, 1.0f, 0, 1.0f, 0},
                        Case{"reaches exactly", 4, 0, 2.0f, 1.0f, 1, 1.0f, 0},
                        Case{"checkpoint rounds to single", 10, 1, 5.5f, 1.0f, 1, 5.5f, 1},
                        Case{"grew 1.5 of 2", 20, 1, 7.0f, 5.5f, 0, 7.0f, 1},
                        Case{"grew 2", 20, 1, 7.5f, 5.5f, 1, 7.5f, 1},
                        Case{"a NaN growth keeps", 30, 1, nan, 7.5f, 1, nan, 1}}) {
    SCOPED_TRACE(c.what);
    frame = c.frame;
    f.set_u32(kFlag, c.flag);
    f.set_f32(kLast, c.last);
    regs().fpr[1].ps0 = 2.0;
    regs().fpr[2].ps0 = f64(c.value);
    call(kValueCheck, {2, kNoId, kFlag, 10, kLast});
    EXPECT_EQ(regs().gpr[3], c.result);
    EXPECT_EQ(word(kFlag), c.flag_after);
    // The bits are compared because a NaN is unequal to itself as a float.
    EXPECT_EQ(word(kLast), std::bit_cast<u32>(c.last_after));
  }
  // Singles just above 1.0 are 2^-23 apart, so an excess of 2^-30 is lost.
  regs().fpr[2].ps0 = 1.0 + 0x1p-30;  // rounded to the nearest single when stored
  frame = 10;
  call(kValueCheck, {2, kNoId, kFlag, 10, kLast});
  EXPECT_EQ(word(kLast), std::bit_cast<u32>(1.0f));
}

}  // namespace
}  // namespace korv::game::sub23b
