// The controller records' clamping: each stick to an octagon after its dead
// zone, each trigger to its range, records with an error left alone. By the
// ports alone and in lockstep with the guest code.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include "sub7_pad_scene.h"

namespace korv::game::pad_testing {
namespace {

// Adjacent bytes, as in a controller record. The expected store strings below spell these
// addresses out, so moving them means editing those strings as well.
constexpr u32 kX = 0x80520002, kY = 0x80520003;

struct StickCase {
  const char* what;
  i8 x, y;
  i32 max, xy, min;  // as the caller passes them (sign-extended bytes)
  i8 x_after, y_after;
};

TEST(ClampStick, PullsPointsIntoTheOctagonAfterTheDeadZone) {
  // The outer results fit weighing the larger magnitude by xy and the smaller by max - xy, then
  // scaling both by xy * max over that sum, truncated. For (-30, 90) the dead zone leaves 15 and
  // 75; 40 * 75 + 32 * 15 = 3480 exceeds 40 * 72 = 2880, so they become 12 and 62, and x gets its
  // sign back.
  const StickCase cases[] = {
      {"rest", 0, 0, 72, 40, 15, 0, 0},
      {"inside the dead zone on both axes", 15, -15, 72, 40, 15, 0, 0},
      {"just past the dead zone", 16, 0, 72, 40, 15, 1, 0},
      {"just past it, negative", -16, 0, 72, 40, 15, -1, 0},
      {"beyond the axis maximum", 127, 0, 72, 40, 15, 72, 0},
      {"-128 counts as magnitude 128", -128, 0, 72, 40, 15, -72, 0},
      {"beyond the diagonal", 100, 100, 72, 40, 15, 40, 40},
      {"inside the octagon keeps its values less the dead zone", 40, 30, 72, 40, 15, 25, 15},
      {"outside, steep", -30, 90, 72, 40, 15, -12, 62},
      {"x inside the dead zone, y past it", 10, 50, 72, 40, 15, 0, 35},
      {"x inside the dead zone, y past it, both negative", -10, -50, 72, 40, 15, 0, -35},
      {"y inside the dead zone while x is past it", 60, 3, 72, 40, 15, 45, 0},
      {"a negative dead zone widens by one", 0, 0, 72, 40, -1, 1, 1},
      {"limits as bytes: 0x148 is 72", 127, 0, 0x148, 0x128, 0x10F, 72, 0},
      {"a negative maximum", 50, 20, -20, 40, 15, -25, -3},
  };
  for (const StickCase& c : cases) {
    for (const Way& way : driver_testing::kWays) {
      SCOPED_TRACE(fmt::format("{} ({})", c.what, way.name));
      // A fresh machine for each case and way, so the store and call logs hold nothing from the
      // case before.
      PadMachine m(way.lockstep, {"vessark/pad/PadClamp"});
      m.set_u8(kX, u8(c.x));
      m.set_u8(kY, u8(c.y));
      m.call(guest::ClampStick, {kX, kY, u32(c.max), u32(c.xy), u32(c.min)});
      EXPECT_EQ(i8(m.u8_at(kX)), c.x_after);
      EXPECT_EQ(i8(m.u8_at(kY)), c.y_after);
      EXPECT_TRUE(m.calls().empty());
      if (m.stores()) {
        // y before x inside the dead zone, x before y otherwise.
        const bool dead = c.x_after == 0 && c.y_after == 0 && c.min > 0;
        // Zeroes are expected as real stores too: a port that skips the write for a stick at rest
        // fails here even though memory ends up the same.
        const std::vector<std::string> expected =
            dead ? std::vector<std::string>{"80520003: 00", "80520002: 00"}
                 : std::vector<std::string>{fmt::format("80520002: {:02X}", u8(c.x_after)),
                                            fmt::format("80520003: {:02X}", u8(c.y_after))};
        EXPECT_EQ(m.stores_outside_stack(), expected);
      }
    }
  }
}

TEST(PADClamp, ClampsEveryValidRecordAndLeavesTheOthers) {
  // Trigger 30..180, main stick 15/72/40, second stick 8/59/31.
  const std::vector<u8> region = {30, 180, 15, 72, 40, 8, 59, 31};
  struct Record {
    std::vector<u8> before, after;
  };
  // Triggers lose the lower limit after the cut: 31 gives 1, and 181 is cut to 180 and gives 150.
  // The second and fourth records carry a nonzero error byte at +10 and must come back unchanged,
  // even where their sticks are out of range.
  const Record records[] = {
      // buttons, stick, second stick, triggers, analog A and B, err, spare
      {{0x12, 0x34, 127, 0, 0, 100, 30, 31, 0x77, 0x88, 0, 0x99},
       {0x12, 0x34, 72, 0, 0, 59, 0, 1, 0x77, 0x88, 0, 0x99}},
      {{0x00, 0x01, 127, 127, 0x80, 0x80, 180, 255, 1, 2, 0xFF, 3},
       {0x00, 0x01, 127, 127, 0x80, 0x80, 180, 255, 1, 2, 0xFF, 3}},
      {{0xFF, 0xFF, 0xF1, 20, 5, 0xFB, 181, 200, 0, 0, 0, 0}, {0xFF, 0xFF, 0, 5, 0, 0, 150, 150, 0, 0, 0, 0}},
      {{0, 0, 0x80, 0x80, 100, 100, 0, 29, 0, 0, 0xFD, 0}, {0, 0, 0x80, 0x80, 100, 100, 0, 29, 0, 0, 0xFD, 0}},
  };
  constexpr u32 kStatus = 0x80530000;
  for (const Way& way : driver_testing::kWays) {
    SCOPED_TRACE(way.name);
    PadMachine m(way.lockstep, {"vessark/pad/PadClamp"});
    m.set_bytes(guest::ClampRegion, region);
    for (u32 i = 0; i < 4; ++i) m.set_bytes(kStatus + 12 * i, records[i].before);
    m.call(guest::PADClamp, {kStatus});
    for (u32 i = 0; i < 4; ++i) EXPECT_EQ(m.bytes_at(kStatus + 12 * i, 12), records[i].after) << "record " << i;
    EXPECT_EQ(m.bytes_at(guest::ClampRegion, 8), region);
  }
}

// Through ClampStick, whose arguments show the order the region is read in.
TEST(PADClamp, HandsEachStickItsOwnLimits) {
  PadMachine m(false, {"vessark/pad/PadClamp"});
  m.stub(guest::ClampStick);
  // Bytes with the top bit set show the sign extension: 0x84 has to arrive as 0xFFFFFF84.
  m.set_bytes(guest::ClampRegion, {1, 2, 0xF3, 0x84, 5, 0x86, 7, 0xF8});
  constexpr u32 kStatus = 0x80530000;
  // Only record 2 has an error, so three records with two sticks each give the six calls expected
  // below.
  for (u32 i = 0; i < 4; ++i) m.set_u8(kStatus + 12 * i + 10, i == 2 ? 0xFE : 0);
  m.call(guest::PADClamp, {kStatus});
  const std::vector<StubCall> calls = m.calls_to(guest::ClampStick);
  ASSERT_EQ(calls.size(), 6u);
  const u32 records[] = {0, 1, 3};
  for (u32 k = 0; k < 3; ++k) {
    const u32 rec = kStatus + 12 * records[k];
    const StubCall& main = calls[2 * k];
    const StubCall& second = calls[2 * k + 1];
    EXPECT_EQ(main.arg(3), rec + 2);
    EXPECT_EQ(main.arg(4), rec + 3);
    EXPECT_EQ(main.arg(5), 0xFFFFFF84u);
    EXPECT_EQ(main.arg(6), 5u);
    EXPECT_EQ(main.arg(7), 0xFFFFFFF3u);
    EXPECT_EQ(second.arg(3), rec + 4);
    EXPECT_EQ(second.arg(4), rec + 5);
    EXPECT_EQ(second.arg(5), 7u);
    EXPECT_EQ(second.arg(6), 0xFFFFFFF8u);
    EXPECT_EQ(second.arg(7), 0xFFFFFF86u);
  }
}

}  // namespace
}  // namespace korv::game::pad_testing
