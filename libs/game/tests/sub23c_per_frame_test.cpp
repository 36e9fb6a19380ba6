// The per-frame statistics: the hook's four updates and the running mean of
// the percent over match frames, the eleven periodic checks with their
// values, periods and marks, the press-interval flag at check 10's
// boundaries, and the press statistics with the two latched input flags.
#include <cmath>
#include <deque>
#include <vector>

#include "sub23c_fixture.h"

namespace korv::game::sub23c {
namespace {

// Drives the hook, the periodic checks and the press routine separately against stubbed callees,
// comparing stores, arguments and call order. PerFrame answers for the entity and the frame count,
// Checks adds the callees of the periodic checks, and the tests set their members before each
// call. The routines meet in the statistics block: the press routine keeps the press count at
// 0xCF4 and the shortest interval at 0xD5C, and the checks read both and reset the interval at a
// boundary.
constexpr u32 kHook = 0x8003FAA8, kCounters = 0x8003EE2C, kChecks = 0x8003F294, kPresses = 0x8003F53C,
              kTravel = 0x8003F654;
constexpr u32 kGetPercent = 0x80087120, kCounterRow = 0x800386D8, kTauntSum = 0x800386E8, kCountCheck = 0x8003906C,
              kValueCheck = 0x80039238, kSqrt = 0x8000D5BC, kInputDisabled = 0x800867D8, kHeld = 0x800877F8,
              kPressed = 0x80087818;
constexpr u32 kMeanFile = 0x803BD1E4, kMeanCondition = 0x803BD1F4;
constexpr u32 kEntity = 0x80740200;

struct PerFrame : Sub23c {
  PerFrame() {
    f.register_unit("vantor/pl/plbonuslib");
    f.stub(kGetEntityAtIndex, [](rt::Cpu& c) { c.regs.gpr[3] = kEntity + c.regs.gpr[4]; });
    // Queued answers go first, so a test can give successive reads within one call different
    // values. Once the queue is empty, each read returns frame.
    f.stub(kFrameCount, [this](rt::Cpu& c) {
      c.regs.gpr[3] = frames.empty() ? frame : frames.front();
      if (!frames.empty()) frames.pop_front();
    });
  }
  u32 frame = 0, percent = 0, disabled = 0, held = 0, pressed = 0;
  std::deque<u32> frames;  // answered first, one per read
};

// The new mean is (mean * (frame - 1) + percent) / frame. Frame 4 gives (10 * 3 + 50) / 4 = 20;
// frame 1 has weight 0, so the old 99 vanishes and 7 remains. Frames 0 and 0xFFFFFFFE skip the
// mean, as does the second fighter, for whom the four updates still run.
TEST_F(PerFrame, TheHookRunsTheFourUpdatesThenTheMeanPercent) {
  for (const u32 fn : {kCounters, kChecks, kPresses, kTravel}) f.stub(fn);
  f.stub(kGetPercent, [this](rt::Cpu& c) { c.regs.gpr[3] = percent; });
  plant(kHook, {kGetStats, kCounters, kChecks, kPresses, kTravel, kFrameCount, kFrameCount, kGetEntityAtIndex,
                kGetPercent, kFrameCount, kFrameCount, kAssert});
  struct Case {
    const char* what;
    u32 sub, frame, percent;
    f32 before, after;
  };
  for (const Case& c : std::vector<Case>{
           {"frame 4", 0, 4, 50, 10.0f, 20.0f},
           {"frame 1", 0, 1, 7, 99.0f, 7.0f},
           {"a negative percent", 0, 2, u32(-10), 0.0f, -5.0f},
           {"the frames before as unsigned", 0, 0x80000001, 100, 1.0f, 1.0f},
           {"frame 0", 0, 0, 50, 10.0f, 10.0f},
           {"frame 0xFFFFFFFE", 0, 0xFFFFFFFE, 50, 10.0f, 10.0f},
           {"frame 0xFFFFFFFF", 0, 0xFFFFFFFF, 0, 1.0f, 1.0f},
           {"the second fighter", 1, 4, 50, 10.0f, 10.0f},
       }) {
    SCOPED_TRACE(c.what);
    frame = c.frame;
    percent = c.percent;
    f.set_f32(stats_of(3) + 0xC9C, c.before);
    mark = f.calls().size();
    call(kHook, {3, c.sub, 0x80750000, 0x80750010});
    EXPECT_EQ(single(stats_of(3) + 0xC9C), c.after);
    std::vector<u32> order;
    for (size_t i = mark; i < f.calls().size(); ++i)
      if (f.calls()[i].target != kGetStats && f.calls()[i].target != kFrameCount) order.push_back(f.calls()[i].target);
    // At frame 0xFFFFFFFF the mean is 1.0 whether or not it is updated, so the call order is what
    // proves that this frame is not skipped.
    const bool mean = c.sub == 0 && c.frame != 0 && c.frame != 0xFFFFFFFE;
    std::vector<u32> expected{kCounters, kChecks, kPresses, kTravel};
    if (mean) expected.insert(expected.end(), {kGetEntityAtIndex, kGetPercent});
    EXPECT_EQ(order, expected);
    for (const u32 fn : {kCounters, kChecks, kPresses, kTravel}) {
      const auto u = since(fn);
      ASSERT_EQ(u.size(), 1u);
      EXPECT_EQ(u[0].arg(3), 3u);
      EXPECT_EQ(u[0].arg(4), c.sub);
    }
    EXPECT_EQ(since(kTravel)[0].arg(5), 0x80750000u);
    EXPECT_EQ(since(kTravel)[0].arg(6), 0x80750010u);
    EXPECT_EQ(since(kTravel)[0].lr, kHook + 20);
    expect_frame(kTravel, 104);
    if (mean) {
      EXPECT_EQ(since(kGetEntityAtIndex)[0].arg(3), 3u);
      EXPECT_EQ(since(kGetEntityAtIndex)[0].arg(4), 0u);
      EXPECT_EQ(since(kGetPercent)[0].arg(3), kEntity);
    }
  }
  // The four reads of the frame count: a last read of 0 stops in the assert.
  frames = {5, 5, 5, 0};
  // The first three reads of 5 get past the frame tests and supply the weight, so the zero is met
  // only as the divisor.
  EXPECT_EQ(korv::testing::fatal_text_of([&] { call(kHook, {3, 0, 0, 0}); }), "assert");
  const auto a = f.calls_to(kAssert).back();
  EXPECT_EQ(a.arg(3), kMeanFile);
  EXPECT_EQ(a.arg(4), 16u);
  EXPECT_EQ(a.arg(5), kMeanCondition);
  EXPECT_EQ(a.lr, kHook + 48);
  // The mean uses the third read for the weight and the fourth as divisor.
  frames = {9, 9, 3, 6};
  // The weight is 3 - 1 = 2 and the divisor 6, which gives (12 + 30) / 6 = 7. A single read of 9
  // used throughout would give (48 + 30) / 9, about 8.67.
  percent = 30;
  f.set_f32(stats_of(3) + 0xC9C, 6.0f);
  call(kHook, {3, 0, 0, 0});
  EXPECT_EQ(single(stats_of(3) + 0xC9C), (6.0f * 2 + 30) / 6);
}

struct Checks : PerFrame {
  Checks() {
    f.stub(kCounterRow, [](rt::Cpu& c) { c.regs.gpr[3] = 0x1000 + c.regs.gpr[4]; });
    f.stub(kTauntSum, [](rt::Cpu& c) { c.regs.gpr[3] = 0x2222; });
    // Recognises check ten by its flag address in slot 2, so these tests have to use that slot.
    // The other checks answer a nonzero 0x77, so acting on the wrong result would look like a
    // boundary even while boundary is 0.
    f.stub(kCountCheck, [this](rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[5] == stats_of(2) + 0xDCC ? boundary : 0x77; });
    f.stub(kValueCheck, [](rt::Cpu& c) { c.regs.gpr[3] = 0x66; });
    f.stub(kSqrt, [](rt::Cpu& c) {
      const f64 root = f32(std::sqrt(f32(c.regs.fpr[1].ps0)));
      c.regs.fpr[1].ps0 = root;
      c.regs.fpr[1].ps1 = root;
    });
    plant(kChecks,
          {kGetStats,   kGetEntityAtIndex, kGetActionStats, kCounterRow, kCountCheck, kCounterRow, kCountCheck,
           kTauntSum,   kCountCheck,       kCounterRow,     kCountCheck, kCountCheck, kCountCheck, kCountCheck,
           kCountCheck, kCountCheck,       kGetStats,       kSqrt,       kValueCheck, kCountCheck, kFrameCount});
    // Each word holds 0x10000 plus its own offset, so an argument reveals where it was loaded
    // from: 0x10070 is the word at 0x70. The two words set afterwards need real values, a float
    // limit and the period of 600.
    for (u32 off = 0; off < 0x190; off += 4) f.set_u32(kCommonData + off, 0x10000 + off);
    f.set_f32(kCommonData + 0x8C, 2.5f);
    f.set_u32(kCommonData + 0xB8, 600);
  }
  u32 boundary = 0;
};

// Ten checks go through kCountCheck, and the float length goes through kValueCheck. Two of the ten
// pass 0xFFFFFFFF as the id and an address in the statistics as the flag. The marks lie four bytes
// apart from 0xD9C; the table jumps from 0xDBC to 0xDC4 because 0xDC0 belongs to the value check.
TEST_F(Checks, ElevenChecksWithTheirValuesPeriodsAndMarks) {
  const u32 s = stats_of(2), a = s + 0x2C;
  f.set_u32(a + 0x1AC, 0x3001);  // hits total
  f.set_u32(a, 0x3002);          // started total
  f.set_u32(s + 0xD70, 0x3003);
  f.set_u32(s + 0xD34, 0x3004);
  f.set_u32(s + 0xCD8, 0x3005);
  f.set_u32(s + 0xCF4, 0x3006);
  f.set_f32(s + 0xCDC, -3.0f);
  f.set_f32(s + 0xCE0, 4.0f);
  call(kChecks, {2, 0});
  struct Check {
    u32 id, flag, period, threshold, value, mark;
  };
  const u32 none = 0xFFFFFFFF;
  const std::vector<Check> expected{
      {59, 0, 0x10070, 0x10074, 0x1000 + 107, s + 0xD9C},     {69, 0, 0x10090, 0x10094, 0x1000 + 112, s + 0xDA0},
      {73, 0, 0x100A8, 0x100AC, 0x2222, s + 0xDA4},           {84, 0, 0x100C4, 0x100C8, 0x1000 + 111, s + 0xDA8},
      {none, s + 0xDC8, 0x10018, 0x1001C, 0x3001, s + 0xDAC}, {19, 0, 0x1002C, 0x10030, 0x3002, s + 0xDB0},
      {92, 0, 0x100E0, 0x100E4, 0x3003, s + 0xDB4},           {153, 0, 0x10130, 0x10134, 0x3004, s + 0xDB8},
      {61, 0, 0x1007C, 0x10080, 0x3005, s + 0xDBC},           {none, s + 0xDCC, 600, 0x100BC, 0x3006, s + 0xDC4}};
  const auto checks = f.calls_to(kCountCheck);
  ASSERT_EQ(checks.size(), expected.size());
  for (u32 i = 0; i < checks.size(); ++i) {
    SCOPED_TRACE(i);
    const auto& c = checks[i];
    const Check& e = expected[i];
    EXPECT_EQ(c.arg(3), 2u);
    EXPECT_EQ(c.arg(4), e.id);
    EXPECT_EQ(c.arg(5), e.flag);
    EXPECT_EQ(c.arg(6), e.period);
    EXPECT_EQ(c.arg(7), e.threshold);
    EXPECT_EQ(c.arg(8), e.value);
    EXPECT_EQ(c.arg(9), e.mark);
  }
  const std::vector<u32> rows{107, 112, 111};
  const auto asked = f.calls_to(kCounterRow);
  ASSERT_EQ(asked.size(), 3u);
  for (u32 i = 0; i < 3; ++i) {
    EXPECT_EQ(asked[i].arg(3), a);
    EXPECT_EQ(asked[i].arg(4), rows[i]);
  }
  EXPECT_EQ(f.calls_to(kTauntSum)[0].arg(3), a);
  ASSERT_EQ(f.calls_to(kSqrt).size(), 1u);
  // The sums -3 and 4 give 9 + 16 = 25 here, and the root 5 reaches kValueCheck as its second
  // float, after the limit 2.5.
  EXPECT_EQ(f.calls_to(kSqrt)[0].farg(1), 25.0);
  const auto v = f.calls_to(kValueCheck);
  ASSERT_EQ(v.size(), 1u);
  EXPECT_EQ(v[0].arg(3), 2u);
  EXPECT_EQ(v[0].arg(4), 68u);
  EXPECT_EQ(v[0].arg(5), 0u);
  EXPECT_EQ(v[0].arg(6), 0x10088u);
  EXPECT_EQ(v[0].arg(7), s + 0xDC0);
  EXPECT_EQ(v[0].farg(1), 2.5);
  EXPECT_EQ(v[0].farg(2), 5.0);
  EXPECT_EQ(v[0].lr, kChecks + 4 * 19);
  EXPECT_EQ(checks.back().lr, kChecks + 4 * 20);
  expect_frame(kCountCheck, 56);
  // Between checks: no frame read, no flag change.
  EXPECT_TRUE(f.calls_to(kFrameCount).empty());
  // Each call of a callee called from several sites returns where its own site does.
  EXPECT_EQ(testing::return_offsets(f, 0x8003F294u, 0x80036324u), (std::vector<u32>{4, 68}));
}

TEST_F(Checks, TheShiftLengthIsSquaredAndSummedInSingles) {
  struct Case {
    u32 x, y;  // bits of the two sums
  };
  const f32 x0 = 0x1.2f1aap-5f, y0 = 0x1.6e147ap+1f;  // single rounding shows in their sum
  // In the second row 1e20 squared leaves the single range and becomes infinity, where doubles
  // would still hold 1e40. The third row is a NaN, which never equals itself, so the loop compares
  // bits.
  for (const Case& c :
       {Case{std::bit_cast<u32>(x0), std::bit_cast<u32>(y0)},
        Case{std::bit_cast<u32>(1e20f), std::bit_cast<u32>(1e20f)}, Case{0x7FC12345, std::bit_cast<u32>(2.0f)}}) {
    SCOPED_TRACE(c.x);
    f.set_u32(stats_of(2) + 0xCDC, c.x);
    f.set_u32(stats_of(2) + 0xCE0, c.y);
    call(kChecks, {2, 0});
    const f32 x = std::bit_cast<f32>(c.x), y = std::bit_cast<f32>(c.y);
    const f32 t = f32(x * x) + f32(y * y);
    EXPECT_EQ(std::bit_cast<u64>(f.calls_to(kSqrt).back().farg(1)), std::bit_cast<u64>(f64(t)));
  }
  // Guards the inputs: if both ways of summing agreed, the first row could not tell single steps
  // from double ones.
  EXPECT_NE(f32(x0 * x0) + f32(y0 * y0), f32(f64(x0) * x0 + f64(y0) * y0));
}

// A nonzero answer from check ten is a boundary, and there the shortest interval goes back to
// 0xFFFFFFFF. At frame 600, which equals the period, bit 0x04 is set if the shortest interval is
// at most 600. Later boundaries can only take the bit away: 601 clears it, 600 keeps it, and 5 at
// frame 1800 does not set it. Without presses the interval is still 0xFFFFFFFF, which counts as
// longer than the period.
TEST_F(Checks, ThePressIntervalFlagAtCheckTensBoundaries) {
  struct Case {
    const char* what;
    u32 boundary, frame, shortest;
    u8 before, after;
    u32 shortest_after;
  };
  for (const Case& c : std::vector<Case>{
           {"no boundary", 0, 600, 5, 0x00, 0x00, 5},
           {"the first boundary, an interval of the period", 1, 600, 600, 0x00, 0x04, 0xFFFFFFFF},
           {"the first boundary, a longer interval", 1, 600, 601, 0x00, 0x00, 0xFFFFFFFF},
           {"a later boundary, a longer interval clears", 1, 1200, 601, 0x04, 0x00, 0xFFFFFFFF},
           {"a later boundary without presses clears", 1, 1200, 0xFFFFFFFF, 0xFF, 0xFB, 0xFFFFFFFF},
           {"a later boundary, an interval of the period keeps", 1, 1200, 600, 0x04, 0x04, 0xFFFFFFFF},
           {"a later boundary never sets", 2, 1800, 5, 0x00, 0x00, 0xFFFFFFFF},
       }) {
    SCOPED_TRACE(c.what);
    boundary = c.boundary;
    frame = c.frame;
    f.set_u32(stats_of(2) + 0xD5C, c.shortest);
    f.set_u8(stats_of(2) + 0xDD1, c.before);
    call(kChecks, {2, 0});
    EXPECT_EQ(byte(stats_of(2) + 0xDD1), c.after);
    EXPECT_EQ(word(stats_of(2) + 0xD5C), c.shortest_after);
  }
  // The second fighter: the three look-ups and nothing else.
  mark = f.calls().size();
  boundary = 1;
  call(kChecks, {2, 1});
  std::vector<u32> order;
  for (size_t i = mark; i < f.calls().size(); ++i) order.push_back(f.calls()[i].target);
  EXPECT_EQ(order, (std::vector<u32>{kGetStats, kGetEntityAtIndex, kGetActionStats}));
  EXPECT_EQ(f.calls()[mark + 1].arg(4), 1u);
}

// In the byte at 0xDD0, 0x40 latches a frame with neither 0x100 nor 0x200 held and 0x20 one with
// the top bit held. A press stores the smaller of the current and the shortest interval, then
// zeroes the current one: 7 against 20 leaves 7, 30 against 20 leaves 20. Without a press the word
// at 0xD58 stays as it is, so this routine does not advance it.
TEST_F(PerFrame, PressesAndLatchedInputFlags) {
  f.stub(kInputDisabled, [this](rt::Cpu& c) { c.regs.gpr[3] = disabled; });
  f.stub(kHeld, [this](rt::Cpu& c) { c.regs.gpr[3] = (held & c.regs.gpr[4]) != 0; });
  f.stub(kPressed, [this](rt::Cpu& c) { c.regs.gpr[3] = (pressed & c.regs.gpr[4]) != 0; });
  plant(kPresses, {kGetStats, kGetEntityAtIndex, kInputDisabled, kHeld, kHeld, kHeld, kPressed, kPressed});
  const u32 s = stats_of(4);
  struct Case {
    const char* what;
    u32 sub, disabled, held, pressed, since_press, shortest;
    u8 flags;
    u32 count, shortest_after, since_after;
  };
  for (const Case& c : std::vector<Case>{
           {"nothing held or pressed", 0, 0, 0, 0, 9, 20, 0x40, 0, 20, 9},
           {"0x100 held", 0, 0, 0x100, 0, 9, 20, 0x00, 0, 20, 9},
           {"0x200 held", 0, 0, 0x200, 0, 9, 20, 0x00, 0, 20, 9},
           {"the top bit held", 0, 0, 0x80000100, 0, 9, 20, 0x20, 0, 20, 9},
           {"a press", 0, 0, 0x100, 0x100, 7, 0xFFFFFFFF, 0x00, 1, 7, 0},
           {"a press with both bits counts once", 0, 0, 0x100, 0x300, 7, 20, 0x00, 1, 7, 0},
           {"a press after a longer interval", 0, 0, 0x100, 0x200, 30, 20, 0x00, 1, 20, 0},
           {"a press at the shortest interval", 0, 0, 0x100, 0x200, 20, 20, 0x00, 1, 20, 0},
           {"input disabled", 0, 1, 0, 0x100, 7, 20, 0x00, 0, 20, 7},
           {"the second fighter", 1, 0, 0, 0x100, 7, 20, 0x00, 0, 20, 7},
       }) {
    SCOPED_TRACE(c.what);
    disabled = c.disabled;
    held = c.held;
    pressed = c.pressed;
    f.set_u32(s + 0xCF4, 0);
    f.set_u32(s + 0xD58, c.since_press);
    f.set_u32(s + 0xD5C, c.shortest);
    // This bit has to survive each row, which shows that the flags are added to the byte and do
    // not replace it.
    f.set_u8(s + 0xDD0, 0x01);
    call(kPresses, {4, c.sub});
    EXPECT_EQ(byte(s + 0xDD0), 0x01u | c.flags);
    EXPECT_EQ(word(s + 0xCF4), c.count);
    EXPECT_EQ(word(s + 0xD5C), c.shortest_after);
    EXPECT_EQ(word(s + 0xD58), c.since_after);
  }
  EXPECT_EQ(f.calls_to(kHeld).back().arg(3), kEntity);
  EXPECT_EQ(f.calls_to(kPressed).back().arg(3), kEntity);
  expect_frame(kPressed, 32);
  EXPECT_EQ(f.calls_to(kInputDisabled).back().arg(3), kEntity);
  EXPECT_TRUE(f.calls_to(kFrameCount).empty()) << "presses count on every frame";
  f.set_u32(s + 0xCF4, 0xFFFFFFFF);
  // Relies on the last row having left disabled at 0; with input disabled the press would not
  // count.
  pressed = 0x100;
  call(kPresses, {4, 0});
  EXPECT_EQ(word(s + 0xCF4), 0u) << "the press count wraps";
}

}  // namespace
}  // namespace korv::game::sub23c
