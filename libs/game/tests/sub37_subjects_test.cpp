// Camera subjects: taking and giving back pool records (both lists), the
// count decision with the leave timer of kind 2, and the extents following
// their targets by at most half a unit per frame.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <bit>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "game/testing/port_fixture.h"
#include "rt/access.h"
#include "engine_smoke.h"
#include "testing/fatal_text.h"

namespace korv::game::sub37_tests {
namespace {

using testing::PortFixture;

// Tests the camera's subject records in guest memory: the pool they come from, the decision
// whether a record counts, and the movement of its extents. Taking moves a record from the free
// list to the tail of the active list, and releasing puts it back at the head of the free list.
// The count decision reads kind, flags, timer and position, and asks the stage bounds for kind 2
// alone. The extents routine walks the active list from its tail and moves the extents of the
// records that count, so its test depends on both the links and the decision.
constexpr u32 kFreeHead = 0x804D6458;
constexpr u32 kPoolBase = 0x804D645C;
constexpr u32 kActiveHead = 0x804D6460;
constexpr u32 kActiveTail = 0x804D6468;
constexpr u32 kBoxSize = 0x6C;
constexpr u32 kPool = 0x80600000;

constexpr u32 kTake = 0x80029044;
constexpr u32 kRelease = 0x800290D4;
constexpr u32 kCounts = 0x8002928C;
constexpr u32 kFollowExtents = 0x800293E0;
constexpr u32 kFillSubject = 0x80028F5C;
constexpr u32 kOSReport = 0x803456A8;
constexpr u32 kLeft = 0x80224A54;
constexpr u32 kRight = 0x80224A68;
constexpr u32 kTop = 0x80224A80;
constexpr u32 kBottom = 0x80224A98;

constexpr u32 rec(u32 k) { return kPool + k * kBoxSize; }

// n free records linked in array order, both active ends 0.
void set_up_pool(PortFixture& f, u32 n) {
  f.register_unit("vantor/cm/camera");
  for (u32 k = 0; k < n; ++k) {
    // On the free list just the word at +4 links records. The junk at +0 shows whether taking a
    // record writes its next pointer.
    f.set_u32(rec(k) + 0, 0xCCCC0000 + k);
    f.set_u32(rec(k) + 4, k + 1 < n ? rec(k + 1) : 0);
  }
  f.set_u32(kFreeHead, n ? rec(0) : 0);
  f.set_u32(kPoolBase, rec(0));
  f.set_u32(kActiveHead, 0);
  f.set_u32(kActiveTail, 0);
}

u32 word(PortFixture& f, u32 addr) { return rt::read32(f.cpu(), addr); }

// The stage's camera bounds as the four getters answer them.
void stub_stage_bounds(PortFixture& f, f32 left, f32 right, f32 top, f32 bottom) {
  f.stub(kLeft, [left](rt::Cpu& cpu) { cpu.regs.fpr[1].ps0 = left; });
  f.stub(kRight, [right](rt::Cpu& cpu) { cpu.regs.fpr[1].ps0 = right; });
  f.stub(kTop, [top](rt::Cpu& cpu) { cpu.regs.fpr[1].ps0 = top; });
  f.stub(kBottom, [bottom](rt::Cpu& cpu) { cpu.regs.fpr[1].ps0 = bottom; });
}

// A pool whose records are taken through the port, with the initialiser
// standing in.
void set_up_taking(PortFixture& f, u32 n) {
  set_up_pool(f, n);
  f.stub(kFillSubject);
  // Writes the two calls of kTake into guest code, the report of an empty pool first and the
  // initialiser second; the return address check relies on these sites.
  engine_smoke::plant_bl_calls(f, kTake, {kOSReport, kFillSubject});
}

u32 take(PortFixture& f, i32 kind) {
  f.cpu().regs.gpr[3] = u32(kind);
  f.call(kTake);
  return f.cpu().regs.gpr[3];
}

void release(PortFixture& f, u32 r) {
  f.cpu().regs.gpr[3] = r;
  f.call(kRelease);
}

TEST(Sub37Subjects, TakingAppendsAtTheTailAndReleasingUnlinks) {
  PortFixture f;
  set_up_taking(f, 4);
  // Records leave the free list from its head, so the first three calls return 0, 1 and 2 in array
  // order.
  EXPECT_EQ(take(f, 0), rec(0));
  EXPECT_EQ(take(f, 7), rec(1));
  EXPECT_EQ(take(f, 2), rec(2));

  const auto fills = f.calls_to(kFillSubject);
  ASSERT_EQ(fills.size(), 3u);
  const u32 kinds[] = {0, 7, 2};
  for (u32 i = 0; i < 3; ++i) {
    EXPECT_EQ(fills[i].arg(3), rec(i));
    EXPECT_EQ(fills[i].arg(4), kinds[i]);
    EXPECT_EQ(fills[i].lr, kTake + 8) << "after the guest's bl to the subject initialiser";
  }
  // In the active list +0 is the next record and +4 the previous one, with 0 at either end. Head,
  // tail and all links are checked because a wrong link would surface only in a later walk.
  EXPECT_EQ(word(f, kActiveHead), rec(0));
  EXPECT_EQ(word(f, kActiveTail), rec(2));
  EXPECT_EQ(word(f, kFreeHead), rec(3));
  EXPECT_EQ(word(f, rec(0) + 0), rec(1));
  EXPECT_EQ(word(f, rec(0) + 4), 0u);
  EXPECT_EQ(word(f, rec(1) + 0), rec(2));
  EXPECT_EQ(word(f, rec(1) + 4), rec(0));
  EXPECT_EQ(word(f, rec(2) + 0), 0u);
  EXPECT_EQ(word(f, rec(2) + 4), rec(1));

  // A record in the middle goes, so its neighbours are joined and both ends stay. Its +4 now
  // serves as the free link, replacing the previous pointer.
  release(f, rec(1));
  EXPECT_EQ(word(f, rec(0) + 0), rec(2));
  EXPECT_EQ(word(f, rec(2) + 4), rec(0));
  EXPECT_EQ(word(f, kFreeHead), rec(1));
  EXPECT_EQ(word(f, rec(1) + 4), rec(3)) << "the old free head";
  EXPECT_EQ(word(f, rec(1) + 0), rec(2)) << "next keeps its old value";
  EXPECT_EQ(word(f, kActiveHead), rec(0));
  EXPECT_EQ(word(f, kActiveTail), rec(2));

  EXPECT_EQ(take(f, 0), rec(1)) << "the released record is taken first";
  EXPECT_EQ(word(f, kActiveTail), rec(1));
  EXPECT_EQ(word(f, rec(2) + 0), rec(1));
  EXPECT_EQ(word(f, rec(1) + 4), rec(2));
  EXPECT_EQ(word(f, rec(1) + 0), 0u);
}

TEST(Sub37Subjects, ReleasingTheOnlyRecordEmptiesBothEnds) {
  PortFixture f;
  set_up_taking(f, 2);
  ASSERT_EQ(take(f, 0), rec(0));
  release(f, rec(0));
  EXPECT_EQ(word(f, kActiveHead), 0u);
  EXPECT_EQ(word(f, kActiveTail), 0u);
  EXPECT_EQ(word(f, kFreeHead), rec(0));
  // With no neighbours, both ends become 0, and the record goes in front of rec(1), which was the
  // free head until then.
  EXPECT_EQ(word(f, rec(0) + 4), rec(1));
}

TEST(Sub37Subjects, AnExhaustedPoolIsReportedAndStops) {
  PortFixture f;
  set_up_pool(f, 0);
  f.stub(kFillSubject);
  f.stub(kOSReport);
  engine_smoke::plant_bl_calls(f, kTake, {kOSReport, kFillSubject});
  // The kind asked for travels in r3 and must turn up as the second argument of the report.
  f.cpu().regs.gpr[3] = 0x2A;
  const std::string text = korv::testing::fatal_text_of([&] { f.call(kTake); });
  EXPECT_FALSE(text.empty());
  const auto reports = f.calls_to(kOSReport);
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports[0].arg(3), 0x803BCBB0u);
  EXPECT_EQ(reports[0].arg(4), 0x2Au);
  EXPECT_FALSE(reports[0].float_args());
  EXPECT_TRUE(f.calls_to(kFillSubject).empty());
  // The call ends before the initialiser and before the active list is touched, so a failed take
  // leaves both ends as they were.
  EXPECT_EQ(word(f, kActiveHead), 0u);
  EXPECT_EQ(word(f, kActiveTail), 0u);
}

// ---- the count decision ---------------------------------------------------

struct CountCase {
  // Bit 0x20 of the flags marks a subject that counted and bit 0x40 one to ignore. The remaining
  // bits must survive, which is why several rows set 0x1F or 0x80.
  const char* what;
  i32 kind;
  u8 flags;  // byte +0x0C
  i16 timer;
  f32 x, y;
  u32 result;
  u8 flags_after;
  i16 timer_after;
  bool asks_stage;
};

// Singles nearest to 0.65 and 0.35. The rows on the band edges need these exact values, since one
// step of nextafter decides between inside and outside.
constexpr f32 kBandHigh = std::bit_cast<f32>(0x3F266666u);
constexpr f32 kBandLow = std::bit_cast<f32>(0x3EB33333u);
const f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

TEST(Sub37Subjects, CountsBySubjectKindAndTheMiddleBandOfTheStage) {
  // Stage bounds: left 0, right 1 give rx = x; bottom 0, top 1 give ry = y.
  const CountCase cases[] = {
      {"kind 1 is never framed", 1, 0x00, 5, 0.5f, 0.5f, 0, 0x00, 5, false},
      {"an ignored subject is not framed", 0, 0x40, 5, 0.5f, 0.5f, 0, 0x40, 5, false},
      {"kind 0 counts and is marked", 0, 0x9F, 5, 9.0f, 9.0f, 1, 0xBF, 5, false},
      {"any other kind counts", 7, 0x00, 0, 9.0f, 9.0f, 1, 0x20, 0, false},
      {"kind 2 with a timer counts it down", 2, 0x80, 600, 0.5f, 0.5f, 0, 0x80, 599, false},
      {"kind 2 with a negative timer counts it down", 2, 0x00, -1, 0.5f, 0.5f, 0, 0x00, -2, false},
      {"kind 2 in the band counts and clears its timer", 2, 0x1F, 0, 0.5f, 0.5f, 1, 0x3F, 0, true},
      {"rx equal to the upper band edge is inside", 2, 0x00, 0, kBandHigh, kBandLow, 1, 0x20, 0, true},
      {"rx just above the band leaves it", 2, 0xA0, 0, std::nextafter(kBandHigh, 1.0f), 0.5f, 0, 0x80, 600,
       true},
      {"rx just below the band leaves it", 2, 0x20, 0, std::nextafter(kBandLow, 0.0f), 0.5f, 0, 0x00, 600, true},
      {"ry outside leaves the band too", 2, 0x20, 0, 0.5f, 0.7f, 0, 0x00, 600, true},
      {"outside while not marked keeps the timer at 0", 2, 0x1F, 0, 0.7f, 0.5f, 0, 0x1F, 0, true},
      {"a NaN is inside", 2, 0x00, 0, kNaN, kNaN, 1, 0x20, 0, true},
  };
  // A kind 2 record with a nonzero timer just counts down, even from -1 to -2. At 0 the band is
  // tested: inside, the record counts and is marked; outside, a marked one loses its mark and
  // starts 600 frames, an unmarked one stays at 0. A NaN fails both outside comparisons and so
  // passes as inside.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    PortFixture f;
    set_up_pool(f, 1);
    const u32 r = rec(0);
    f.set_u32(r + 0x08, u32(c.kind));
    f.set_u8(r + 0x0C, c.flags);
    // A pattern in the byte next to the flags shows that the flags are stored as a single byte.
    f.set_u8(r + 0x0D, 0x77);
    f.set_u16(r + 0x0E, u16(c.timer));
    f.set_f32(r + 0x10, c.x);
    f.set_f32(r + 0x14, c.y);
    stub_stage_bounds(f, 0.0f, 1.0f, 1.0f, 0.0f);
    f.cpu().regs.gpr[3] = r;
    f.call(kCounts);
    EXPECT_EQ(f.cpu().regs.gpr[3], c.result);
    EXPECT_EQ(rt::read8(f.cpu(), r + 0x0C), c.flags_after);
    EXPECT_EQ(rt::read8(f.cpu(), r + 0x0D), 0x77);
    EXPECT_EQ(i16(rt::read16(f.cpu(), r + 0x0E)), c.timer_after);
    std::vector<u32> asked;
    for (const auto& call : f.calls()) asked.push_back(call.target);
    const std::vector<u32> stage_calls{kLeft, kRight, kTop, kBottom};
    // The four bounds are asked in this order, and not at all when kind, ignore bit or timer has
    // already settled the answer.
    EXPECT_EQ(asked, c.asks_stage ? stage_calls : std::vector<u32>());
  }
}

TEST(Sub37Subjects, RoundsTheBandRatiosInSinglePrecision) {
  // (x - left) / (right - left) with left = -3.1, right = 7.3 and x chosen so
  // that the single-rounded ratio lands exactly on 0.65 while the exact
  // ratio is above it: a ratio kept in double would leave the band.
  const f32 left = -3.1f;
  const f32 right = 7.3f;
  const f32 width = right - left;
  f32 x = left + kBandHigh * width;
  // Starts 128 representable steps below the estimate and tries up to 256 values upwards, so the
  // search covers both sides of it.
  for (int i = 0; i < 128; ++i) x = std::nextafter(x, -100.0f);
  bool found = false;
  for (int i = 0; i < 256 && !found; ++i) {
    const f32 offset = x - left;
    // The first half divides in single precision and must hit the edge exactly; the second divides
    // the same numbers as doubles and must lie above it. An x that meets both separates the two
    // ways of rounding.
    found = offset / width == kBandHigh && f64(offset) / f64(width) > f64(kBandHigh);
    if (!found) x = std::nextafter(x, 100.0f);
  }
  ASSERT_TRUE(found);
  PortFixture f;
  set_up_pool(f, 1);
  const u32 r = rec(0);
  f.set_u32(r + 0x08, 2);
  // The record is marked beforehand, so leaving the band would return 0 and start the timer
  // instead of returning 1.
  f.set_u8(r + 0x0C, 0x20);
  f.set_u16(r + 0x0E, 0);
  f.set_f32(r + 0x10, x);
  f.set_f32(r + 0x14, 0.5f);
  stub_stage_bounds(f, left, right, 1.0f, 0.0f);
  f.cpu().regs.gpr[3] = r;
  f.call(kCounts);
  EXPECT_EQ(f.cpu().regs.gpr[3], 1u) << fmt::format("x = {:08X}", std::bit_cast<u32>(x));
}

TEST(Sub37Subjects, TheLeaveTimerRunsSixHundredFramesBeforeTheBandIsTestedAgain) {
  PortFixture f;
  set_up_pool(f, 1);
  const u32 r = rec(0);
  f.set_u32(r + 0x08, 2);
  f.set_u8(r + 0x0C, 0x20);
  f.set_u16(r + 0x0E, 0);
  f.set_f32(r + 0x10, 0.7f);
  f.set_f32(r + 0x14, 0.5f);
  stub_stage_bounds(f, 0.0f, 1.0f, 1.0f, 0.0f);
  auto count = [&] {
    f.cpu().regs.gpr[3] = r;
    f.call(kCounts);
    return f.cpu().regs.gpr[3];
  };
  EXPECT_EQ(count(), 0u);
  EXPECT_EQ(rt::read16(f.cpu(), r + 0x0E), 600u);
  // Back in the middle of the band at once, yet the next 600 calls return 0 as the timer runs from
  // 600 to 0 without asking the stage. The call after them tests the band again and counts.
  f.set_f32(r + 0x10, 0.5f);
  for (u32 i = 0; i < 600; ++i) ASSERT_EQ(count(), 0u) << "frame " << i;
  EXPECT_EQ(rt::read16(f.cpu(), r + 0x0E), 0u);
  EXPECT_EQ(f.calls_to(kLeft).size(), 1u);
  EXPECT_EQ(count(), 1u);
  EXPECT_EQ(f.calls_to(kLeft).size(), 2u);
}

// ---- extents ----------------------------------------------------------------

TEST(Sub37Subjects, ExtentsFollowTheirTargetsByAtMostHalfAUnit) {
  // after is the extent expected in memory, and stored tells whether a write is expected at all.
  // Bit patterns are used so that NaN payloads can be compared.
  struct Step {
    u32 extent, target, after;  // f32 bits
    bool stored;
  };
  auto b = [](f32 v) { return std::bit_cast<u32>(v); };
  // 3.0 moves towards 4.2 by 0.5 to 3.5, while 0.75 is within reach of 1.0 and is taken directly.
  // An extent equal to its target is not written. 16777215 + 0.5 is no single and rounds to
  // 16777216, and a NaN target is copied with its payload.
  const Step steps[5] = {
      {b(3.0f), b(4.2f), b(3.5f), true},
      {b(1.0f), b(0.75f), b(0.75f), true},
      {b(-2.0f), b(-2.0f), b(-2.0f), false},
      {b(16777215.0f), b(1e9f), b(16777216.0f), true},
      {b(0.25f), 0x7FC12345, 0x7FC12345, true},
  };
  // The downward cases: 4.0 to 3.49 is 0.51 away, so the step stops at 3.5, while a gap of exactly
  // 0.5 lands on the target. A NaN extent takes the number it is given.
  const Step below[5] = {
      {b(0.0f), b(-2.0f), b(-0.5f), true},
      {b(1.0f), b(1.5f), b(1.5f), true},
      {b(1.0f), b(0.5f), b(0.5f), true},
      {b(4.0f), b(3.49f), b(3.5f), true},
      {0x7FC00007, b(1.0f), b(1.0f), true},
  };
  PortFixture f;
  set_up_pool(f, 3);
  // Active list rec(0) <-> rec(1) <-> rec(2); rec(1) is never framed.
  f.set_u32(kActiveHead, rec(0));
  f.set_u32(kActiveTail, rec(2));
  f.set_u32(rec(0) + 0, rec(1));
  f.set_u32(rec(0) + 4, 0);
  f.set_u32(rec(1) + 0, rec(2));
  f.set_u32(rec(1) + 4, rec(0));
  f.set_u32(rec(2) + 0, 0);
  f.set_u32(rec(2) + 4, rec(1));
  // The middle record has no plan because it gets kind 1 below, which never counts; its filler
  // words must come through unchanged.
  const Step* plan[3] = {below, nullptr, steps};
  for (u32 k = 0; k < 3; ++k) {
    f.set_u32(rec(k) + 0x08, k == 1 ? 1 : 0);
    f.set_u8(rec(k) + 0x0C, 0);
    for (u32 i = 0; i < 5; ++i) {
      // Five extents start at +0x2C and their five targets at +0x40, directly behind them in the
      // same order.
      f.set_u32(rec(k) + 0x2C + 4 * i, plan[k] ? plan[k][i].extent : 0x11111111);
      f.set_u32(rec(k) + 0x40 + 4 * i, plan[k] ? plan[k][i].target : 0x22222222);
    }
  }
  const auto log = f.call(kFollowExtents);
  std::vector<std::string> expected;
  // The walk starts at the tail, so rec(2) comes before rec(0). For each of them the count
  // decision stores the mark 0x20 first, then the changed extents follow.
  for (u32 k : {2u, 0u}) {
    expected.push_back(fmt::format("{:08X}: 20", rec(k) + 0x0C));
    for (u32 i = 0; i < 5; ++i) {
      if (plan[k][i].stored) expected.push_back(fmt::format("{:08X}: {:08X}", rec(k) + 0x2C + 4 * i, plan[k][i].after));
    }
  }
  std::vector<std::string> got;
  for (const auto& text : testing::store_texts(log)) {
    const u32 addr = u32(std::stoul(text.substr(0, 8), nullptr, 16));
    // Keeps the stores to the three records, so that writes to the stack do not enter the
    // comparison.
    if (addr >= kPool && addr < kPool + 3 * kBoxSize) got.push_back(text);
  }
  EXPECT_EQ(got, expected) << "newest subject first; equal extents and NaN extents with a number target";
  for (u32 i = 0; i < 5; ++i) EXPECT_EQ(word(f, rec(1) + 0x2C + 4 * i), 0x11111111u);
}

}  // namespace
}  // namespace korv::game::sub37_tests
