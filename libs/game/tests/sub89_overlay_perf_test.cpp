// The performance statistics overlay and the overlay object: the counters'
// peaks, holds and maxima, the settings, the records the source builds (scale
// segments, bar marks in single precision, text lines), and the object's
// creation and render callback.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>

#include <fmt/format.h>

#include "sub89_link.h"

namespace korv::game::sub89 {
namespace {

using namespace ov;
using Calls = std::vector<std::vector<u32>>;
// Records lie 136 bytes apart. The word at 0 points to the next record, the word at 4 is the kind,
// and the entries or the text start at 8.
constexpr u32 R(u32 k) { return records + 136 * k; }
// This is the 0x5A fill of the record area read as a word, so finding it means that nothing was
// stored there.
constexpr u32 kNothing = 0x5A5A5A5A;

// Comparing bit patterns lets a NaN match itself and shows a difference in the last bit of a
// result.
u32 bits(f32 v) { return std::bit_cast<u32>(v); }

struct Perf {
  Link l{{"tulcore/baselib/tul_392A"}};
  // Sets the three measured times that fn_80392934 copies to current before it updates the peaks.
  void last(f32 cpu, f32 draw, f32 total) {
    l.wf(last_stat, cpu);
    l.wf(last_stat + 4, draw);
    l.wf(last_stat + 8, total);
  }
  // Sets the peak, hold and maximum of counter i; the three arrays run in parallel, with one word
  // for each counter.
  void counters(u32 i, f32 peak_value, u32 hold_value, f32 max_value) {
    l.wf(peak + 4 * i, peak_value);
    l.w32(hold + 4 * i, hold_value);
    l.wf(max + 4 * i, max_value);
  }
};

// ---- counters ------------------------------------------------------------------------

TEST(fn_80392934, TakesTheTimesAndKeepsPeaksForTheirHold) {
  struct Case {
    f32 s, peak, max;
    u32 hold;
    f32 peak_after, max_after;
    u32 hold_after;
  };
  const f32 nan = std::numeric_limits<f32>::quiet_NaN();
  // A time above the peak replaces it and sets the hold to 60; an equal time does not. Otherwise a
  // hold of 0 or more counts down by 1 and keeps the peak, and a negative one lets the current
  // time in. A NaN fails the comparisons, so a NaN time changes neither peak nor maximum, and a
  // NaN maximum stays.
  const Case cases[] = {
      {2.0f, 1.0f, 3.0f, 5, 2.0f, 3.0f, 60},
      {1.0f, 2.0f, 0.5f, 5, 2.0f, 1.0f, 4},
      {2.0f, 2.0f, 2.0f, 5, 2.0f, 2.0f, 4},
      {0.5f, 2.0f, 3.0f, 0, 2.0f, 3.0f, 0xFFFFFFFF},
      {0.5f, 2.0f, 3.0f, 0xFFFFFFFF, 0.5f, 3.0f, 60},
      {0.5f, 2.0f, 3.0f, 0x80000000, 0.5f, 3.0f, 60},
      {nan, 2.0f, 3.0f, 7, 2.0f, 3.0f, 6},
      {1.0f, nan, nan, 7, nan, nan, 6},
  };
  for (u32 i = 0; i < 3; ++i) {
    for (const Case& c : cases) {
      SCOPED_TRACE(fmt::format("counter {} time {} peak {} hold {}", i, c.s, c.peak, i32(c.hold)));
      Perf p;
      p.last(0.25f, 0.25f, 0.25f);
      p.l.wf(last_stat + 4 * i, c.s);
      // The other counters get a peak above their time of 0.25 and a hold of 9, so one call must
      // bring them to 8 whatever counter i does.
      for (u32 k = 0; k < 3; ++k) p.counters(k, 9.0f, 9, 9.0f);
      p.counters(i, c.peak, c.hold, c.max);
      p.l.call(fn_80392934);
      EXPECT_EQ(p.l.r32(current + 4 * i), bits(c.s));
      EXPECT_EQ(p.l.r32(peak + 4 * i), bits(c.peak_after));
      EXPECT_EQ(p.l.r32(hold + 4 * i), c.hold_after);
      EXPECT_EQ(p.l.r32(max + 4 * i), bits(c.max_after));
      for (u32 k = 0; k < 3; ++k) {
        if (k == i) continue;
        EXPECT_EQ(p.l.r32(hold + 4 * k), 8u) << "the others count down on their own";
      }
    }
  }
}

TEST(fn_80392934, APeakIsKeptForSixtyOneFurtherCalls) {
  Perf p;
  p.last(5.0f, 0, 0);
  p.l.call(fn_80392934);
  p.last(1.0f, 0, 0);
  u32 calls = 0;
  // The limit of 100 only keeps the test from hanging if the peak never falls.
  while (p.l.rf(peak) == 5.0f && calls < 100) {
    p.l.call(fn_80392934);
    ++calls;
  }
  // The hold goes from 60 to -1 in 61 calls, with the peak kept throughout. The 62nd call finds it
  // negative, takes 1.0 and sets the hold to 60 again.
  EXPECT_EQ(calls, 62u);
  EXPECT_EQ(p.l.rf(peak), 1.0f);
  EXPECT_EQ(p.l.r32(hold), 60u);
}

TEST(fn_80392A08, StoresTheSettingsAndClearsTheMaximaWhenTheLineIsSwitchedOn) {
  Perf p;
  for (u32 k = 0; k < 3; ++k) p.l.wf(max + 4 * k, 7.0f);
  // The maxima are cleared only when this word goes from 0 to nonzero, so it has to start at 0 for
  // the first call below.
  p.l.w32(max_on, 0);
  // The three maxima are cleared before the new setting is stored, and the 9 is stored as it came.
  EXPECT_EQ(p.l.stores(fn_80392A08, {4, 1, 9}),
            (std::vector<std::string>{"804D6088: 00000004", "804D608C: 00000001", "804D787C: 00000000",
                                      "804D7880: 00000000", "804D7884: 00000000", "804D7888: 00000009"}));
  // The line was on with 9 and stays on with 1, so the change of value alone clears nothing.
  EXPECT_EQ(p.l.stores(fn_80392A08, {5, 0, 1}),
            (std::vector<std::string>{"804D6088: 00000005", "804D608C: 00000000", "804D7888: 00000001"}))
      << "already on: the maxima stay";
  // Switching the line off keeps the maxima too; they go when it is next switched on.
  EXPECT_EQ(p.l.stores(fn_80392A08, {0, 0, 0}),
            (std::vector<std::string>{"804D6088: 00000000", "804D608C: 00000000", "804D7888: 00000000"}));
}

// ---- the records ---------------------------------------------------------------------

struct Source : Perf {
  Source() {
    // sprintf reads its formats from guest memory, so both strings must be in place before text
    // lines are built.
    l.text(0x8040A4B8, "%.4f %.4f %.4f / %.4f %.4f %.4f");
    l.text(0x8040A510, "max %.4f %.4f %.4f");
    // The six colour words carry their own index, so a colour in a record tells which entry it was
    // taken from.
    for (u32 k = 0; k < 6; ++k) l.w32(0x804D6090 + 4 * k, 0xC0000000 + k);
    // The area holds six records of 136 bytes, 816 in all, and the fill goes 16 bytes past them.
    l.fill(records, 816 + 16, 0x5A);
  }
  void settings(u32 d, u32 text, u32 maxima) {
    l.w32(scale, d);
    l.w32(text_on, text);
    l.w32(max_on, maxima);
  }
  // Writes current directly, so the records can be tested without running fn_80392934 first.
  void times(f32 cpu, f32 draw, f32 total) {
    l.wf(current, cpu);
    l.wf(current + 4, draw);
    l.wf(current + 8, total);
  }
  // The scale's segments as (units, colour) up to the -1 marker.
  std::vector<std::pair<u32, u32>> segments() {
    std::vector<std::pair<u32, u32>> out;
    // The limit of 8 entries ends the walk if the marker is missing.
    for (u32 a = R(0) + 8; l.r32(a) != 0xFFFFFFFF && out.size() < 8; a += 8) out.emplace_back(l.r32(a), l.r32(a + 4));
    return out;
  }
  // A bar's marks as (position bits, colour) up to the -1.0 position.
  std::vector<std::pair<u32, u32>> marks(u32 k) {
    std::vector<std::pair<u32, u32>> out;
    // The end is recognised by the exact bits of -1.0, so an ordinary negative position such as
    // -0.25 is still collected.
    for (u32 a = R(k) + 8; l.r32(a) != bits(-1.0f) && out.size() < 8; a += 8) out.emplace_back(l.r32(a), l.r32(a + 4));
    return out;
  }
};

TEST(fn_80392A3C, BuildsTheScaleOfTheScaleLength) {
  struct Case {
    u32 d;
    std::vector<std::pair<u32, u32>> segments;
  };
  const u32 first = 0xC0000002, second = 0xC0000005, beyond = 0xC0000001;
  // The scale is cut into 1 unit, then up to 3 units, then the rest: 7 gives 1, 3 and 3, while 2
  // gives 1 and 1. A negative length still gives the first unit.
  const Case cases[] = {
      {1, {{1, first}}},
      {2, {{1, first}, {1, second}}},
      {3, {{1, first}, {2, second}}},
      {4, {{1, first}, {3, second}}},
      {5, {{1, first}, {3, second}, {1, beyond}}},
      {7, {{1, first}, {3, second}, {3, beyond}}},
      {0xFFFFFFFD, {{1, first}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(i32(c.d));
    Source s;
    s.settings(c.d, 0, 0);
    EXPECT_EQ(s.l.call(fn_80392A3C, {0x80770000}), records);
    // Kind 1 is the scale; the bars have kind 2 and the text lines kind 0.
    EXPECT_EQ(s.l.r32(R(0) + 4), 1u);
    EXPECT_EQ(s.segments(), c.segments);
    EXPECT_EQ(s.l.r32(R(0)), R(1));
    EXPECT_EQ(s.l.r32(R(0) + 8 + 8 * u32(c.segments.size()) + 4), kNothing) << "only the units word ends the list";
  }
}

TEST(fn_80392A3C, PlacesTheBarMarksInSinglePrecision) {
  struct Case {
    f32 total;
    u32 d;
  };
  // 3.0e9 lies outside the range of a signed 32-bit integer, so it exercises the limits of the
  // conversion along with NaN.
  const f32 big = 3.0e9f, nan = std::numeric_limits<f32>::quiet_NaN();
  for (const Case c : {Case{2.5f, 4}, Case{2.0f, 4}, Case{0.3f, 3}, Case{1.00005f, 7}, Case{big, 4}, Case{nan, 4},
                       Case{-3.0e9f, 4}, Case{-0.5f, 2}}) {
    SCOPED_TRACE(fmt::format("{} over {}", c.total, c.d));
    Source s;
    s.settings(c.d, 0, 0);
    s.times(0.75f, 1.3f, c.total);
    s.l.call(fn_80392A3C, {0});
    const f32 d = f32(i32(c.d));
    // The added constant is just under 0.9999, so truncation rounds up to a whole frame unless the
    // time is barely above one: 2.5 gives 3, but 1.00005 gives 1.
    const f32 sum = c.total + std::bit_cast<f32>(0x3F7FF972u);
    i32 whole = 0;
    // A C++ cast is undefined for NaN and for values out of range, so the result of the PowerPC
    // conversion is spelled out: NaN and values too low give the smallest integer, values too high
    // the largest.
    if (std::isnan(sum) || sum < -2147483648.0f)
      whole = std::numeric_limits<i32>::min();
    else if (sum >= 2147483648.0f)
      whole = std::numeric_limits<i32>::max();
    else
      whole = i32(sum);
    // The first bar has two marks, the total and the total rounded up to whole frames, both
    // divided by the scale length.
    EXPECT_EQ(s.marks(1),
              (std::vector<std::pair<u32, u32>>{{bits(c.total / d), 0xC0000003}, {bits(f32(whole) / d), 0xC0000004}}));
    // The draw and cpu bars have a single mark each, and neither time is rounded.
    EXPECT_EQ(s.marks(2), (std::vector<std::pair<u32, u32>>{{bits(1.3f / d), 0xC0000000}}));
    EXPECT_EQ(s.marks(3), (std::vector<std::pair<u32, u32>>{{bits(0.75f / d), 0xC0000002}}));
    EXPECT_EQ(s.l.r32(R(1) + 4), 2u);
    EXPECT_EQ(s.l.r32(R(1)), R(2));
    EXPECT_EQ(s.l.r32(R(2)), R(3));
    EXPECT_EQ(s.l.r32(R(3)), 0u) << "the last record";
  }
}

TEST(fn_80392A3C, TheEdgeMarksOfWholeFrames) {
  Source s;
  s.settings(4, 0, 0);
  s.times(0, 0, 2.5f);
  s.l.call(fn_80392A3C, {0});
  // 2.5 / 4 is 0.625. The second mark uses 2.5 + 0.9999, truncated to 3, and 3 / 4 is 0.75.
  EXPECT_EQ(s.marks(1)[0].first, bits(0.625f));
  EXPECT_EQ(s.marks(1)[1].first, bits(0.75f));
  s.times(0, 0, 2.0f);
  s.l.call(fn_80392A3C, {0});
  EXPECT_EQ(s.marks(1)[0].first, bits(0.5f));
  EXPECT_EQ(s.marks(1)[1].first, bits(0.5f)) << "2.0 + 0.9999 truncates to 2";
}

TEST(fn_80392A3C, WritesEachRecordInItsOrder) {
  Source s;
  // With a length of 2 and times of 1.0 the marks all fall at 0.5: 1.0 + 0.9999 truncates to 1,
  // and 1 / 2 is the same position as the time itself.
  s.settings(2, 0, 0);
  s.times(1.0f, 1.0f, 1.0f);
  const std::vector<std::string> stores = sub8::off_stack(s.l.stores(fn_80392A3C, {0}));
  const auto at = [](u32 a, u32 v) { return fmt::format("{:08X}: {:08X}", a, v); };
  const f32 half = 0.5f;
  // The link of a record is written after its end marker, when the address of the following record
  // is known. Record 3 therefore points at record 4 for a moment before it becomes the end of the
  // list.
  EXPECT_EQ(stores, (std::vector<std::string>{at(R(0) + 4, 1),
                                              at(R(0) + 8, 1),
                                              at(R(0) + 12, 0xC0000002),
                                              at(R(0) + 16, 1),
                                              at(R(0) + 20, 0xC0000005),
                                              at(R(0) + 24, 0xFFFFFFFF),
                                              at(R(0), R(1)),
                                              at(R(1) + 4, 2),
                                              at(R(1) + 8, bits(half)),
                                              at(R(1) + 12, 0xC0000003),
                                              at(R(1) + 16, bits(half)),
                                              at(R(1) + 20, 0xC0000004),
                                              at(R(1) + 24, bits(-1.0f)),
                                              at(R(1), R(2)),
                                              at(R(2) + 4, 2),
                                              at(R(2) + 8, bits(half)),
                                              at(R(2) + 12, 0xC0000000),
                                              at(R(2) + 16, bits(-1.0f)),
                                              at(R(2), R(3)),
                                              at(R(3) + 4, 2),
                                              at(R(3) + 8, bits(half)),
                                              at(R(3) + 12, 0xC0000002),
                                              at(R(3) + 16, bits(-1.0f)),
                                              at(R(3), R(4)),
                                              at(R(3), 0)}))
      << "kind, entries, end marker, next; the last next written again as 0";
}

TEST(fn_80392A3C, AddsTheTextLines) {
  struct Case {
    u32 d, text, maxima;
    std::vector<u32> text_records;
  };
  // A scale length other than 0 takes records 0 to 3 for the scale and the bars, so the text
  // starts at 4; with 0 it starts at 0. The maxima need the text switched on as well, so the last
  // case adds no line.
  for (const Case& c :
       {Case{4, 1, 0, {4}}, Case{0, 1, 1, {0, 1}}, Case{4, 1, 1, {4, 5}}, Case{0, 1, 0, {0}}, Case{4, 0, 1, {}}}) {
    SCOPED_TRACE(fmt::format("d {} text {} max {}", c.d, c.text, c.maxima));
    Source s;
    s.settings(c.d, c.text, c.maxima);
    s.times(0.5f, 1.25f, 2.0f);
    // Six different values show that each one reaches its own place in the line.
    for (u32 k = 0; k < 3; ++k) {
      s.l.wf(peak + 4 * k, 3.0f + f32(k));
      s.l.wf(max + 4 * k, 6.0f + f32(k));
    }
    const std::vector<std::string> stores = sub8::off_stack(s.l.stores(fn_80392A3C, {0}));
    EXPECT_EQ(s.l.cpu().regs.gpr[3], records);
    std::vector<std::string> texts;
    for (const u32 k : c.text_records) {
      EXPECT_EQ(s.l.r32(R(k) + 4), 0u);
      texts.push_back(s.l.str(R(k) + 8));
    }
    std::vector<std::string> expected;
    if (c.text) expected.push_back("0.5000 1.2500 2.0000 / 3.0000 4.0000 5.0000");
    if (c.text && c.maxima) expected.push_back("max 6.0000 7.0000 8.0000");
    EXPECT_EQ(texts, expected);
    // Without text lines the last record is the third bar, at index 3.
    const u32 last = c.text_records.empty() ? 3 : c.text_records.back();
    EXPECT_EQ(s.l.r32(R(last)), 0u);
    const std::string overrun = fmt::format("{:08X}: {:08X}", R(last), R(last + 1));
    EXPECT_NE(std::find(stores.begin(), stores.end(), overrun), stores.end())
        << "the next word first points at the following record";
    // The values are floating-point arguments of a variadic call, which a PowerPC caller has to
    // announce to the callee.
    for (const testing::StubCall& call : s.l.fixture().calls_to(os::sprintf)) EXPECT_TRUE(call.float_args());
  }
}

TEST(fn_80392A3C, ShowingNothingWritesNothing) {
  Source s;
  s.settings(0, 0, 1);
  // With no scale and no text no record is touched, and the answer is 0 instead of the head of the
  // list; the maxima setting alone does not change that.
  EXPECT_TRUE(sub8::off_stack(s.l.stores(fn_80392A3C, {0})).empty());
  EXPECT_EQ(s.l.cpu().regs.gpr[3], 0u);
}

// ---- the overlay object --------------------------------------------------------------

struct Object {
  Link l{{"tulcore/baselib/tul_3982"}};
  // The callees are stubs, so these tests see which calls are made, with what arguments and in
  // what order, but not their effects.
  Object() {
    l.answer(eng::GObj_Create, 0x80780000);
    l.answer(eng::TUL_CObjLoadDesc, 0x80781000);
    for (const u32 fn : {eng::TUL_GObjObject_80390A70, eng::GObj_SetupGXLinkMax, tul_80392528, fn_80392A08,
                         eng::TUL_CObjSetCurrent, fn_80392934, tul_8039254C})
      l.stub(fn);
    // The kind has its top bit set, so the 0xB3 that is later passed on shows that the byte is
    // zero-extended.
    l.w8(camera_kind, 0xB3);
  }
};

TEST(tul_80398310, CreatesTheObjectWithItsCameraAndRegistersTheStatistics) {
  Object o;
  // The arguments are wider than the parameters: 0x12345 is cut to 0x2345, 0x1FF to 0xFF and 0x280
  // to 0x80, while the fourth is passed on whole.
  EXPECT_EQ(o.l.call(tul_80398310, {0x12345, 0x1FF, 0x280, 0x87654321}), 0x80780000u);
  EXPECT_EQ(o.l.calls_to(eng::GObj_Create, 3), (Calls{{0x2345, 0xFF, 0x80}}));
  EXPECT_EQ(o.l.calls_to(eng::TUL_CObjLoadDesc, 1), (Calls{{camera_desc}}));
  EXPECT_EQ(o.l.calls_to(eng::TUL_GObjObject_80390A70, 3), (Calls{{0x80780000, 0xB3, 0x80781000}}));
  EXPECT_EQ(o.l.calls_to(eng::GObj_SetupGXLinkMax, 3), (Calls{{0x80780000, fn_803982E4, 0x87654321}}));
  // This registers fn_80392A3C as the source of the records that are drawn.
  EXPECT_EQ(o.l.calls_to(tul_80392528, 1), (Calls{{fn_80392A3C}}));
  // The overlay starts with a scale length of 4, the text line on and the maxima off.
  EXPECT_EQ(o.l.calls_to(fn_80392A08, 3), (Calls{{4, 1, 0}}));
  EXPECT_EQ(o.l.order({eng::GObj_Create, eng::TUL_CObjLoadDesc, eng::TUL_GObjObject_80390A70, eng::GObj_SetupGXLinkMax,
                       tul_80392528, fn_80392A08}),
            (std::vector<u32>{eng::GObj_Create, eng::TUL_CObjLoadDesc, eng::TUL_GObjObject_80390A70,
                              eng::GObj_SetupGXLinkMax, tul_80392528, fn_80392A08}));
}

TEST(tul_80398310, WithoutAnObjectDoesNothingElse) {
  Object o;
  o.l.answer(eng::GObj_Create, 0);
  EXPECT_EQ(o.l.call(tul_80398310, {25, 63, 0, 254}), 0u);
  // The call to GObj_Create is the only one recorded, so neither the camera nor the settings are
  // touched.
  EXPECT_EQ(o.l.fixture().calls().size(), 1u);
}

TEST(tul_80398310, ACameraThatDoesNotLoadIsNotNoticed) {
  Object o;
  o.l.answer(eng::TUL_CObjLoadDesc, 0);
  EXPECT_EQ(o.l.call(tul_80398310, {25, 63, 0, 254}), 0x80780000u);
  EXPECT_EQ(o.l.calls_to(eng::TUL_GObjObject_80390A70, 3), (Calls{{0x80780000, 0xB3, 0}}));
}

TEST(fn_803982E4, MakesTheCameraCurrentUpdatesTheCountersAndDraws) {
  // Both answers of TUL_CObjSetCurrent lead to the same calls, so its result does not decide
  // whether the overlay is drawn.
  for (const u32 current_result : {0u, 1u}) {
    Object o;
    o.l.answer(eng::TUL_CObjSetCurrent, current_result);
    // The callback takes the camera from the word at offset 40 of the object it is given.
    o.l.w32(0x80780000 + 40, 0x80781000);
    o.l.call(fn_803982E4, {0x80780000, 0});
    EXPECT_EQ(o.l.calls_to(eng::TUL_CObjSetCurrent, 1), (Calls{{0x80781000}}));
    // The counters are updated before the drawing call, so the records built for it can show the
    // latest times.
    EXPECT_EQ(o.l.order({eng::TUL_CObjSetCurrent, fn_80392934, tul_8039254C}),
              (std::vector<u32>{eng::TUL_CObjSetCurrent, fn_80392934, tul_8039254C}));
  }
}

}  // namespace
}  // namespace korv::game::sub89
