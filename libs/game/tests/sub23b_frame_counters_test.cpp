// The per-frame counters and run lengths: frames that count nothing, the
// longest runs, the bit-17 run against its threshold, item hold runs with
// uncounted kinds in between, the magnifier masks and the count-downs.
#include <limits>
#include <utility>
#include <vector>

#include "sub23b_fixture.h"

namespace korv::game::sub23b {
namespace {

using engine_smoke::plant_bl_calls;

// One routine does the whole frame. The other addresses are the queries it makes, each replaced by
// a stub so that a test picks the answers.
constexpr u32 kCounters = 0x8003EE2C;
constexpr u32 kEntityAt = 0x8003418C, kFrameCount = 0x8016AEDC, kGroundAir = 0x800865CC, kAttackInfo = 0x80089884,
              kSlope = 0x8008777C, kNudged = 0x800877D4, kMagnify = 0x802FB6E8, kHeavy = 0x800878BC,
              kItem30 = 0x80087900, kItem7 = 0x80087944, kGetItem = 0x80086794, kItemKind = 0x8026B300,
              kItemState = 0x8026B30C, kChangedState = 0x80087AEC;
constexpr u32 kG = 0x80780000, kInfo = 0x80781000, kIt = 0x80782000;
constexpr u32 kSlot = 3;

struct Counters : Sub23b {
  Counters() {
    f.register_unit("vantor/pl/plbonuslib");
    // The expected return offsets are the places in this list times 4: the frame count is third
    // and fourth (12, 16), the attack info sixth and seventh (24, 28), the slope ninth and tenth
    // (36, 40).
    plant_bl_calls(f, kCounters,
                {kGetStats, kEntityAt, kFrameCount, kFrameCount, kGroundAir, kAttackInfo, kAttackInfo, kGroundAir,
                 kSlope, kSlope, kNudged, kMagnify, kHeavy, kItem30, kItem7, kGetItem, kItemKind, kItemState,
                 kChangedState});
    f.stub(kEntityAt, [](rt::Cpu& c) { c.regs.gpr[3] = kG; });
    f.stub(kFrameCount, [this](rt::Cpu& c) { c.regs.gpr[3] = frame; });
    f.stub(kGroundAir, [this](rt::Cpu& c) { c.regs.gpr[3] = air; });
    f.stub(kAttackInfo, [](rt::Cpu& c) { c.regs.gpr[3] = kInfo; });
    f.stub(kSlope, [this](rt::Cpu& c) { c.regs.fpr[1].ps0 = slope; });
    f.stub(kNudged, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
    f.stub(kMagnify, [this](rt::Cpu& c) { c.regs.gpr[3] = magnifier; });
    for (const u32 fn : {kHeavy, kItem30, kItem7, kChangedState}) f.stub(fn, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
    // With no item the pointer is null. The default kNone thus makes every frame one without an
    // item until a test sets a kind.
    f.stub(kGetItem, [this](rt::Cpu& c) { c.regs.gpr[3] = item_kind == kNone ? 0 : kIt; });
    f.stub(kItemKind, [this](rt::Cpu& c) { c.regs.gpr[3] = item_kind; });
    f.stub(kItemState, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
    // Two limits kept as singles: at 0x64 the run length from which bit-17 frames count as long,
    // at 0x58 the slope from which ground counts as steep.
    f.set_f32(kCommonData + 0x64, 3.0f);
    f.set_f32(kCommonData + 0x58, 0.5f);
  }
  // Each call is one counted frame. The frame number itself stays at 50, as these tests need it
  // only to lie outside the skipped values.
  void frame_step(u32 sub = 0) { call(kCounters, {kSlot, sub}); }
  static constexpr u32 kNone = 0xFFFFFFFF;
  static constexpr u32 kS = stats_of(kSlot);
  u32 frame = 50, air = 0, magnifier = 0, item_kind = kNone;
  f64 slope = 0.0;
};

TEST_F(Counters, NothingCountsOnSkippedFramesOrForTheSecondFighter) {
  // Every word starts at 5 so that both a count up and a count down would show. At 0 a count-down
  // that ran by mistake would stay unseen.
  for (u32 o = 0xD04; o < 0xD6C; o += 4) f.set_u32(kS + o, 5);
  for (const auto& [fr, sub] : std::vector<std::pair<u32, u32>>{{0, 0}, {0xFFFFFFFE, 0}, {50, 1}}) {
    frame = fr;
    frame_step(sub);
  }
  for (u32 o = 0xD04; o < 0xD6C; o += 4) EXPECT_EQ(word(kS + o), 5u) << o;
}

TEST_F(Counters, RunsWindowsAndTheBit17Threshold) {
  f.set_u32(kS + 0xD04, 2);
  f.set_u32(kS + 0xD08, 2);
  f.set_u32(kS + 0xD0C, 9);
  f.set_u32(kS + 0xD10, 2);
  f.set_u32(kS + 0xD4C, 1);
  f.set_u32(kS + 0xD50, 0);
  f.set_u32(kS + 0xD54, 2);
  f.set_u32(kS + 0xD60, 0);
  // Bits are numbered from the top, so bit 17 is 1 << (31 - 17) = 0x4000, and the low part 0x68 is
  // 104. Both the run at 0xD18 and the count at 0xD24 come from this one word.
  f.set_u32(kInfo, 0x00004068);  // bit 17 and attack id 104
  std::vector<u32> long_frames;
  for (int i = 0; i < 4; ++i) {
    frame_step();
    // The run at 0xD18 goes 1, 2, 3, 4 against the limit of 3.0, so 0xD14 first moves in the third
    // frame. Equality is enough.
    long_frames.push_back(word(kS + 0xD14));
  }
  EXPECT_EQ(long_frames, (std::vector<u32>{0, 0, 1, 2}));  // from the third frame of the run
  EXPECT_EQ(word(kS + 0xD18), 4u);
  EXPECT_EQ(word(kS + 0xD1C), 4u);
  EXPECT_EQ(word(kS + 0xD08), 6u);
  EXPECT_EQ(word(kS + 0xD04), 6u);
  EXPECT_EQ(word(kS + 0xD10), 6u);
  // A longest run is only ever raised: the runs here end at 6 and leave the 9 alone.
  EXPECT_EQ(word(kS + 0xD0C), 9u);
  EXPECT_EQ(word(kS + 0xD24), 4u);
  EXPECT_EQ(word(kS + 0xD4C), 0u);
  EXPECT_EQ(word(kS + 0xD50), 0u);  // a window at 0 stays 0
  // Two frames bring this window to 0 and two more leave it there. Without the stop at zero it
  // would wrap to 0xFFFFFFFF.
  EXPECT_EQ(word(kS + 0xD54), 0u);
  EXPECT_EQ(word(kS + 0xD60), 0u);
  // Without bit 17 the run falls back to 0, while the long frames already counted stay at 2. The
  // answer air = 1 gives the first count at 0xD20.
  f.set_u32(kInfo, 0x00000001);
  air = 1;
  frame_step();
  EXPECT_EQ(word(kS + 0xD18), 0u);
  EXPECT_EQ(word(kS + 0xD14), 2u);
  EXPECT_EQ(word(kS + 0xD20), 1u);
}

// The nudge, held-item and changed-state queries count on any nonzero answer.
TEST_F(Counters, YesNoQueriesCountOnAnyNonzeroAnswer) {
  f.set_u32(kInfo, 0);
  const std::pair<u32, u32> counted[] = {
      {kNudged, 0xD2C}, {kHeavy, 0xD34}, {kItem30, 0xD38}, {kItem7, 0xD3C}, {kChangedState, 0xD68}};
  for (const auto& [query, offset] : counted) {
    SCOPED_TRACE(::testing::Message() << std::hex << query);
    f.set_u32(kS + offset, 7);
    // 2 has a clear low bit and 0x80000000 is negative when signed, so a test for 1, for the low
    // bit or for a positive value would miss one of them. Two counts on top of 7 give 9.
    for (const u32 answer : {2u, 0x80000000u, 0u}) {
      f.stub(query, [answer](rt::Cpu& c) { c.regs.gpr[3] = answer; });
      frame_step();
    }
    f.stub(query, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
    EXPECT_EQ(word(kS + offset), 9u);
  }
}

TEST_F(Counters, SteepGroundCountsTheSlopesSize) {
  f.set_u32(kInfo, 0);
  // The size is compared with 0.5 and equality counts, so 0.5 and -0.6 are steep and 0.4 and -0.4
  // are not.
  for (const f64 s : {0.5, -0.6, 0.4, -0.4}) {
    slope = s;
    frame_step();
  }
  EXPECT_EQ(word(kS + 0xD28), 2u);
}

TEST_F(Counters, SteepGroundTakesTheSecondSlopeAndANaNNeverCounts) {
  f.set_u32(kInfo, 0);
  const struct {
    const char* what;
    std::vector<f64> answers;  // the two calls of one frame
    u32 counted;
  } cases[] = {
      {"the second answer negated", {-0.1, -0.7}, 1},
      {"the second answer kept", {0.9, 0.1}, 0},
      {"a NaN first answer: the second kept", {std::numeric_limits<f64>::quiet_NaN(), 0.6}, 1},
      {"a NaN second answer gives no count", {0.6, std::numeric_limits<f64>::quiet_NaN()}, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    f.set_u32(kS + 0xD28, 7);
    std::vector<f64> answers = c.answers;
    // The stub holds a reference to this row's vector and uses up one answer per call. It must be
    // replaced before another frame runs once the row is over.
    f.stub(kSlope, [&answers](rt::Cpu& cpu) {
      cpu.regs.fpr[1].ps0 = answers.front();
      answers.erase(answers.begin());
    });
    frame_step();
    // Both answers were used, so the routine really asked twice. A third call would read the front
    // of an empty vector.
    EXPECT_TRUE(answers.empty());
    EXPECT_EQ(word(kS + 0xD28), 7 + c.counted);
  }
}

TEST_F(Counters, ItemHoldRuns) {
  f.set_u32(kInfo, 0);
  const auto hold = [&](u32 kind, int frames) {
    item_kind = kind;
    for (int i = 0; i < frames; ++i) frame_step();
  };
  // Ten frames with kind 5 build a run at 0xD44, which ends only when no item is held. Kind 35 in
  // between merely pauses it.
  hold(5, 10);
  hold(35, 3);  // not counted: the run neither grows nor ends
  EXPECT_EQ(word(kS + 0xD44), 10u);
  hold(kNone, 1);
  EXPECT_EQ(word(kS + 0xD48), 10u);  // the first completed run
  // The second run is the shorter one: once it has ended, 0xD40 reads 10, 0xD48 reads 4 and the
  // current run is back at 0.
  hold(226, 4);
  hold(kNone, 1);
  EXPECT_EQ(word(kS + 0xD40), 10u);
  EXPECT_EQ(word(kS + 0xD48), 4u);
  EXPECT_EQ(word(kS + 0xD44), 0u);
}

TEST_F(Counters, MagnifierMasks) {
  f.set_u32(kInfo, 0);
  struct Case {
    u32 code;
    u8 before, after;
  };
  // Any nonzero code sets bit 0x01, and codes 1 to 4 add a bit of their own: 0x04, 0x08, 0x02 and
  // 0x10. Code 0 clears only 0x01, so 0xFF becomes 0xFE and the other bits stay set from earlier
  // frames.
  for (const Case& c : {Case{5, 0x00, 0x01}, Case{1, 0x00, 0x05}, Case{2, 0x00, 0x09}, Case{3, 0x00, 0x03},
                        Case{4, 0x00, 0x11}, Case{0, 0xFF, 0xFE}, Case{0, 0x1E, 0x1E}}) {
    SCOPED_TRACE(c.code);
    magnifier = c.code;
    f.set_u8(kS + 0xDD0, c.before);
    const u32 counted = word(kS + 0xD30);
    frame_step();
    EXPECT_EQ(byte(kS + 0xDD0), c.after);
    EXPECT_EQ(word(kS + 0xD30), counted + (c.code ? 1 : 0));
  }
  EXPECT_EQ(f.calls_to(kMagnify).back().arg(3), kSlot);
  // Each call of a callee called from several sites returns where its own site does.
  EXPECT_EQ(testing::return_offsets(f, 0x8003EE2Cu, 0x800865CCu),
            (std::vector<u32>{20, 32, 20, 32, 20, 32, 20, 32, 20, 32, 20, 32, 20, 32}));
  EXPECT_EQ(testing::return_offsets(f, 0x8003EE2Cu, 0x8008777Cu),
            (std::vector<u32>{36, 40, 36, 40, 36, 40, 36, 40, 36, 40, 36, 40, 36, 40}));
  EXPECT_EQ(testing::return_offsets(f, 0x8003EE2Cu, 0x80089884u),
            (std::vector<u32>{24, 28, 24, 28, 24, 28, 24, 28, 24, 28, 24, 28, 24, 28}));
  EXPECT_EQ(testing::return_offsets(f, 0x8003EE2Cu, 0x8016AEDCu),
            (std::vector<u32>{12, 16, 12, 16, 12, 16, 12, 16, 12, 16, 12, 16, 12, 16}));
}

}  // namespace
}  // namespace korv::game::sub23b
