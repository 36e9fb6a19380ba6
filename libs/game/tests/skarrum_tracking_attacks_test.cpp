// The second boss's two tracking attacks on the port fixture: their entries'
// counter start, and the Phys windows (counting down and counting up) at their
// bounds, with the chase speed, the floor clamp and single-precision counters.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <vector>

#include "game/testing/port_fixture.h"
#include "guest_branch.h"
#include "rt/access.h"

namespace korv::game::skarrum_tracking_attacks_test {
namespace skarrum_tracking_attacks_test {
namespace {

// Each test plants a counter and its window words in guest memory, runs a ported function on the
// object, then reads back the counter, the two velocity words and the list of callees reached. The
// fixture links object, data block, kind data and attributes by pointer words, and the code under
// test gets nothing but the object's address, so a missing link would send it to the wrong memory.
// Stubs replace the callees; two of them write recognisable values, which shows whether the code's
// own stores come before or after them. The call log is emptied before each run, so it describes
// the latest run alone.
constexpr u32 kGObj = 0x80600000, kFp = 0x80610000, kKindData = 0x80630000, kAttrs = 0x80640000;

constexpr u32 kChange = 0x800693AC, kPrime = 0x8006EBA4, kRootMotion = 0x80085134, kChaseX = 0x8015C010,
              kClamp = 0x8015C190;
constexpr u32 kCrushEntry = 0x80158144, kCrushPhys = 0x80158224, kDrillEntry = 0x80157C50, kDrillPhys = 0x80157D30;

// Expected floats are compared as raw words, so a result of -0 would not pass for +0 and a
// difference in the last place fails.
u32 bits(f32 v) { return std::bit_cast<u32>(v); }

// The constructor's stubs and pointer links are rebuilt for each test, but the rows inside one
// test share memory, so a row has to write whatever it depends on.
struct SkarrumTracking : ::testing::Test {
  SkarrumTracking() {
    f.register_unit("vantor/ft/kinds/ftSkarrum/ftskarrumdrill");
    f.register_unit("vantor/ft/kinds/ftSkarrum/ftskarrumrockcrush1");
    f.set_u32(kGObj + 0x2C, kFp);
    f.set_u32(kFp + 0x10C, kKindData);
    f.set_u32(kKindData + 4, kAttrs);
    for (const u32 c : {kPrime, kChaseX, kClamp}) f.stub(c);
    // The change leaves -55 in the counter. An entry that stored its start value before calling it
    // would end with -55 instead of 107 or 0, which is how the tests see the order of the two
    // steps.
    f.stub(kChange, [](rt::Cpu& c) { rt::write32(c, kFp + 0x2340, bits(-55.0f)); });
    // The motion step sets both velocities; only x may be zeroed after it.
    f.stub(kRootMotion, [](rt::Cpu& c) {
      // Both values are non-zero, so a word that was cleared afterwards can be told from one left
      // alone.
      rt::write32(c, kFp + 0x80, bits(4.5f));
      rt::write32(c, kFp + 0x84, bits(-1.25f));
    });
    // The lists name the callees in the order the tests later expect. For the two Phys functions
    // the middle one is conditional: outside the window it must be missing from the log.
    plant_calls(f, kCrushEntry, {kChange, kPrime});
    plant_calls(f, kDrillEntry, {kChange, kPrime});
    plant_calls(f, kCrushPhys, {kRootMotion, kChaseX, kClamp});
    plant_calls(f, kDrillPhys, {kRootMotion, kChaseX, kClamp});
  }
  u32 word(u32 addr) { return rt::read32(f.cpu(), addr); }
  // The object goes in r3, the first argument register, and r1 must be back at the stack top
  // afterwards, so a port that fails to release its frame fails here whatever the test itself
  // checks.
  void run(u32 function) {
    f.clear_calls();
    f.cpu().regs.gpr[3] = kGObj;
    f.call(function);
    EXPECT_EQ(f.cpu().regs.gpr[1], testing::kStackTop);
  }
  // Reduces the log to the called addresses in call order, so that one comparison covers a
  // missing, an extra and a misplaced call.
  std::vector<u32> targets() {
    std::vector<u32> out;
    for (const auto& c : f.calls()) out.push_back(c.target);
    return out;
  }
  testing::PortFixture f;
};

TEST_F(SkarrumTracking, EntriesSetTheCounterAfterTheChange) {
  struct Row {
    u32 entry, state;
    f32 start;
  };
  // The state number and the counter's start differ between the two entries; the other arguments
  // of the change are the same for both.
  for (const Row row : {Row{kCrushEntry, 357, 107.0f}, Row{kDrillEntry, 354, 0.0f}}) {
    SCOPED_TRACE(row.state);
    run(row.entry);
    // This has to be an ASSERT, because the lines below index the first two calls and would read
    // past the end of a shorter log.
    ASSERT_EQ(targets(), (std::vector<u32>{kChange, kPrime}));
    const auto change = f.calls()[0];
    EXPECT_EQ(change.arg(3), kGObj);
    EXPECT_EQ(change.arg(4), row.state);
    EXPECT_EQ(change.arg(5), 0u);
    EXPECT_EQ(change.arg(6), 0u);
    EXPECT_EQ(change.farg(1), 0.0);
    EXPECT_EQ(change.farg(2), 1.0);
    EXPECT_EQ(change.farg(3), 0.0);
    EXPECT_EQ(f.calls()[1].arg(3), kGObj);
    EXPECT_EQ(word(kFp + 0x2340), bits(row.start));
  }
}

// One row of a window test. The countdown has a single bound, in bound_a, and its rows leave
// bound_b at 0 without writing it to memory; the count up takes bound_a as its start and bound_b
// as its end.
struct Window {
  f32 counter_before;
  // Held unsigned so that negative bounds can be written as their two's complement words:
  // 0xFFFFFFFE is -2 and 0xFFFFFFF8 is -8.
  u32 bound_a, bound_b;  // s32 window words
  f32 counter_after;
  bool tracks;
};

// The counter is stepped first and then tested: it tracks when the new value is neither above the
// window word nor below zero. With a window of 5, 6 steps to 5 and tracks, 6.5 steps to 5.5 and
// does not, 1 steps to 0 and still tracks, and 0.5 steps to -0.5 and does not. A window of -2
// never tracks here, since a counter low enough for it is already below zero.
TEST_F(SkarrumTracking, CountingDownTracksFromTheWindowToZero) {
  const f32 nan = std::numeric_limits<f32>::quiet_NaN();
  const Window rows[] = {
      {107.0f, 40, 0, 106.0f, false},
      {6.0f, 5, 0, 5.0f, true},        // at the window value
      {6.5f, 5, 0, 5.5f, false},
      {1.0f, 5, 0, 0.0f, true},        // exactly zero
      {0.0f, 5, 0, -1.0f, false},
      {-40.0f, 5, 0, -41.0f, false},
      {0.5f, 5, 0, -0.5f, false},
      {3.0f, 0xFFFFFFFE, 0, 2.0f, false},  // a negative window word
      {-1.0f, 0xFFFFFFFE, 0, -2.0f, false},
      {16777218.0f, 16777217, 0, 16777216.0f, true},  // the bound rounds to single
      {nan, 5, 0, nan, true},  // neither ordered test holds
  };
  // The speed is planted once for all rows and must arrive unchanged as the chase's first float
  // argument.
  f.set_f32(kAttrs + 0x44, 2.75f);
  for (const Window& row : rows) {
    SCOPED_TRACE(::testing::Message() << row.counter_before << " window " << i32(row.bound_a));
    f.set_f32(kFp + 0x2340, row.counter_before);
    f.set_u32(kAttrs + 0x48, row.bound_a);
    run(kCrushPhys);
    // A NaN is checked by kind and not by its bits, so the test does not fix which NaN the
    // subtraction yields.
    if (std::isnan(row.counter_after))
      EXPECT_TRUE(std::isnan(std::bit_cast<f32>(word(kFp + 0x2340))));
    else
      EXPECT_EQ(word(kFp + 0x2340), bits(row.counter_after));
    EXPECT_EQ(word(kFp + 0x84), bits(-1.25f));
    if (row.tracks) {
      ASSERT_EQ(targets(), (std::vector<u32>{kRootMotion, kChaseX, kClamp}));
      EXPECT_EQ(f.calls()[1].arg(3), kGObj);
      EXPECT_EQ(f.calls()[1].farg(1), 2.75);
      EXPECT_EQ(word(kFp + 0x80), bits(4.5f));
    } else {
      // Outside the window the chase is skipped and the x velocity from the motion step is
      // cleared, yet the clamp still runs as the last call.
      EXPECT_EQ(targets(), (std::vector<u32>{kRootMotion, kClamp}));
      EXPECT_EQ(word(kFp + 0x80), 0u);
    }
    EXPECT_EQ(f.calls().back().arg(3), kGObj);
  }
}

// Both ends are exclusive and are compared with the stepped counter: for 10 to 20, the results 11
// and 19 track while 10 and 20 do not. A NaN does not track here, unlike in the countdown, because
// tracking needs both comparisons to hold. With start 20 and end 10, 11.25 is not above the start,
// so reversed bounds admit nothing. An end of 16777217 becomes 16777216 as a single, equal to the
// stepped counter, so that row is outside; an integer comparison would have let it in.
TEST_F(SkarrumTracking, CountingUpTracksOnlyInsideTheOpenWindow) {
  const f32 nan = std::numeric_limits<f32>::quiet_NaN();
  const Window rows[] = {
      {0.0f, 10, 20, 1.0f, false},
      {9.0f, 10, 20, 10.0f, false},   // at the start
      {10.0f, 10, 20, 11.0f, true},
      {18.0f, 10, 20, 19.0f, true},
      {19.0f, 10, 20, 20.0f, false},  // at the end
      {25.0f, 10, 20, 26.0f, false},
      {-6.0f, 0xFFFFFFF8, 0xFFFFFFFC, -5.0f, true},  // a window below zero
      {-4.0f, 0xFFFFFFF8, 0xFFFFFFFC, -3.0f, false},
      {16777215.0f, 0, 16777217, 16777216.0f, false},  // the end rounds down to the counter
      {10.25f, 20, 10, 11.25f, false},                // an empty window
      {nan, 0xFFFFFFF8, 20, nan, false},
  };
  // A negative speed shows that the sign reaches the chase intact.
  f.set_f32(kAttrs + 0x7C, -6.5f);
  for (const Window& row : rows) {
    SCOPED_TRACE(::testing::Message() << row.counter_before << " window " << i32(row.bound_a) << ".."
                                      << i32(row.bound_b));
    f.set_f32(kFp + 0x2340, row.counter_before);
    f.set_u32(kAttrs + 0x74, row.bound_a);
    f.set_u32(kAttrs + 0x78, row.bound_b);
    run(kDrillPhys);
    if (std::isnan(row.counter_after))
      EXPECT_TRUE(std::isnan(std::bit_cast<f32>(word(kFp + 0x2340))));
    else
      EXPECT_EQ(word(kFp + 0x2340), bits(row.counter_after));
    EXPECT_EQ(word(kFp + 0x84), bits(-1.25f));
    if (row.tracks) {
      ASSERT_EQ(targets(), (std::vector<u32>{kRootMotion, kChaseX, kClamp}));
      EXPECT_EQ(f.calls()[1].farg(1), -6.5);
      EXPECT_EQ(word(kFp + 0x80), bits(4.5f));
    } else {
      EXPECT_EQ(targets(), (std::vector<u32>{kRootMotion, kClamp}));
      EXPECT_EQ(word(kFp + 0x80), 0u);
    }
  }
}

TEST_F(SkarrumTracking, CountersAreSteppedInSinglePrecision) {
  // 2^24 + 2 minus one and 2^24 plus one both round to 2^24 in single precision.
  f.set_u32(kAttrs + 0x48, 0x7FFFFFFF);
  f.set_f32(kFp + 0x2340, 16777218.0f);
  // The window word is the largest s32, so the upper bound cannot be what stops the countdown.
  run(kCrushPhys);
  EXPECT_EQ(word(kFp + 0x2340), bits(16777216.0f));
  f.set_u32(kAttrs + 0x74, 0);
  f.set_u32(kAttrs + 0x78, 0x7FFFFFFF);
  // From here the counter can no longer advance: the step gives back the value it started from, so
  // the words before and after are equal.
  f.set_f32(kFp + 0x2340, 16777216.0f);
  run(kDrillPhys);
  EXPECT_EQ(word(kFp + 0x2340), bits(16777216.0f));
  // A window word of 2^31 - 1 converts to 2^31: the counter is inside it.
  EXPECT_EQ(targets(), (std::vector<u32>{kRootMotion, kChaseX, kClamp}));
}

}  // namespace
}  // namespace skarrum_tracking_attacks_test
}  // namespace korv::game::skarrum_tracking_attacks_test
