// Stage selection, the stage music start and the position searches on the
// port fixture: the stage pairs handed to the ground steps, the music flags
// per mode, the two phases of draws, and the upward then downward sweep for
// the ground.
#include <gtest/gtest.h>

#include <bit>
#include <deque>
#include <functional>
#include <limits>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "sub36b_fixture.h"

namespace korv::game::sub36b {
namespace {

using testing::PortFixture;

// As in the music tests, functions are known by their address. The Stage_ addresses are the code
// under test, and the others are mostly replaced by stubs that record their arguments and give the
// answers a case asks for.
constexpr u32 mpCheckMultiple = 0x80051EC8;
constexpr u32 lbAudioAx_80023F28 = 0x80023F28;

constexpr u32 gm_8016B238 = 0x8016B238;
constexpr u32 gm_8016B3A0 = 0x8016B3A0;
constexpr u32 Ground_801C06B8 = 0x801C06B8;
constexpr u32 Ground_801C0754 = 0x801C0754;
constexpr u32 Ground_801C0800 = 0x801C0800;
constexpr u32 Ground_OnLoad = 0x801C0F78;
constexpr u32 Ground_801C0FB8 = 0x801C0FB8;
constexpr u32 Ground_DemoInit = 0x801C1074;
constexpr u32 Ground_801C28AC = 0x801C28AC;
constexpr u32 Ground_801C5A84 = 0x801C5A84;
constexpr u32 Ground_801C5AA4 = 0x801C5AA4;

constexpr u32 Stage_80224E64 = 0x80224E64;
constexpr u32 Stage_80224FDC = 0x80224FDC;
constexpr u32 Stage_80225074 = 0x80225074;
constexpr u32 Stage_8022519C = 0x8022519C;
constexpr u32 Stage_802251B4 = 0x802251B4;
constexpr u32 Stage_802251E8 = 0x802251E8;
constexpr u32 Stage_8022524C = 0x8022524C;
constexpr u32 Stage_80225298 = 0x80225298;
constexpr u32 Stage_802252E4 = 0x802252E4;
constexpr u32 Stage_8022532C = 0x8022532C;

// The selection is two words: the id, then the address of its record in the id map. The template
// pair follows directly at +8.
constexpr u32 kSelected = 0x804D49E8;
constexpr u32 kDefaultPair = 0x804D49F0;
constexpr u32 kIdMap = 0x803E9960;

// The base for all benches of this file. A test fills draws and position before it runs the code,
// and reads pairs and the recorded calls afterwards.
struct Bench {
  PortFixture f;
  std::vector<std::vector<u32>> pairs;  // the pair each ground step finds at r3
  std::deque<u32> draws;
  std::function<u32(u32)> position;  // Ground_801C2D24's answer by index
  Bench() {
    f.register_unit("vantor/gr/stage");
    for (const auto& [fn, target] : {std::pair{Stage_802251B4, Ground_801C06B8}, std::pair{Stage_802251E8, Ground_801C0754},
                                     std::pair{Stage_8022524C, Ground_801C0800}, std::pair{Stage_80225298, Ground_OnLoad},
                                     std::pair{Stage_802252E4, Ground_801C0FB8}, std::pair{Stage_8022532C, Ground_DemoInit}})
      plant_sites(f, fn, {target});
    // The pair lives in the caller's stack frame, so its two words are copied while the call is
    // running; later calls reuse the same stack space.
    for (const u32 t : {Ground_801C0754, Ground_801C0800, Ground_OnLoad, Ground_801C0FB8, Ground_DemoInit})
      f.stub(t, [this](rt::Cpu& c) { pairs.push_back({rt::read32(c, c.regs.gpr[3]), rt::read32(c, c.regs.gpr[3] + 4)}); });
    f.stub(Ground_801C06B8);
    // There is no default answer here: a case has to queue at least as many draws as the code will
    // take, because front needs a non-empty queue.
    f.stub(TUL_Randi, [this](rt::Cpu& c) {
      c.regs.gpr[3] = draws.front();
      draws.pop_front();
    });
    // A hit writes the index into the low bits of the result, so 132 becomes 0x50000084 and a test
    // can see which position was taken. A miss leaves the target memory alone. The write comes
    // before r3 is replaced, since r3 still holds the index.
    f.stub(Ground_801C2D24, [this](rt::Cpu& c) {
      const u32 hit = position ? position(c.regs.gpr[3]) : 0;
      if (hit) rt::write32(c, c.regs.gpr[4], 0x50000000 + c.regs.gpr[3]);
      c.regs.gpr[3] = hit;
    });
    // Throwing ends the run at the assertion, so nothing after it is carried out and the test can
    // expect the exception.
    f.stub(assert_, [](rt::Cpu&) { throw std::runtime_error("assert"); });
    // These two words are easy to recognise, so either half of a pair that was not replaced would
    // show up in the recorded values.
    f.set_u32(kDefaultPair, 0xDEF00000);
    f.set_u32(kDefaultPair + 4, 0xDEF00004);
    // Records are 12 bytes apart and their first word is 1000 plus the id, so a result of 1040 can
    // only have come from record 40.
    for (u32 s = 0; s < 286; ++s) f.set_u32(kIdMap + 12 * s, 1000 + s);
  }
  void run(u32 fn, u32 r3 = 0, u32 r4 = 0) {
    f.cpu().regs.gpr[3] = r3;
    f.cpu().regs.gpr[4] = r4;
    f.call(fn);
  }
};

TEST(StageSelection, LooksUpSelectsAndHandsTheSamePairToEachGroundStep) {
  Bench b;
  // The first two calls look up an id given in r3 and leave the selection out of it, so they can
  // run before anything has been selected.
  b.run(Stage_8022519C, 40);
  EXPECT_EQ(b.f.cpu().regs.gpr[3], 1040u);
  b.run(Stage_802251B4, 41);
  ASSERT_EQ(b.f.calls_to(Ground_801C06B8).size(), 1u);
  EXPECT_EQ(b.f.calls_to(Ground_801C06B8)[0].arg(3), 1041u);
  EXPECT_EQ(b.f.calls_to(Ground_801C06B8)[0].sp, testing::kStackTop - 8);

  // This call has to come first among the ground steps, because it stores the selection that the
  // next four read. The id 285 is the last one the bench has filled.
  b.run(Stage_802251E8, 285);
  EXPECT_EQ(rt::read32(b.f.cpu(), kSelected), 285u);
  EXPECT_EQ(rt::read32(b.f.cpu(), kSelected + 4), kIdMap + 12 * 285);
  b.run(Stage_8022524C);
  b.run(Stage_80225298);
  b.run(Stage_802252E4, 0x77);
  b.run(Stage_8022532C, 0x88, 0x99);
  // The first word is the selected record's value each time. The second is the selected id in
  // three steps, but the last two take it from their own r3, giving 0x77 and 0x88.
  EXPECT_EQ(b.pairs, (std::vector<std::vector<u32>>{{1285, 285}, {1285, 285}, {1285, 285}, {1285, 0x77}, {1285, 0x88}}));
  const auto demo = b.f.calls_to(Ground_DemoInit);
  ASSERT_EQ(demo.size(), 1u);
  EXPECT_EQ(demo[0].arg(3), testing::kStackTop - 24 + 16);
  // The second argument of the demo step passes through in r4, next to the pair's address in r3.
  EXPECT_EQ(demo[0].arg(4), 0x99u);
  // Frames of 24 bytes hold the pair at +16 and frames of 16 bytes at +8, so every step finds it 8
  // bytes below the top of the stack.
  EXPECT_EQ(b.f.calls_to(Ground_801C0754)[0].arg(3), testing::kStackTop - 24 + 16);
  EXPECT_EQ(b.f.calls_to(Ground_801C0800)[0].arg(3), testing::kStackTop - 16 + 8);
  EXPECT_EQ(b.f.calls_to(Ground_OnLoad)[0].arg(3), testing::kStackTop - 16 + 8);
  EXPECT_EQ(b.f.calls_to(Ground_801C0FB8)[0].arg(3), testing::kStackTop - 24 + 16);
  for (const auto& [fn, target] : {std::pair{Stage_802251E8, Ground_801C0754}, std::pair{Stage_8022524C, Ground_801C0800},
                                   std::pair{Stage_80225298, Ground_OnLoad}, std::pair{Stage_802252E4, Ground_801C0FB8},
                                   std::pair{Stage_8022532C, Ground_DemoInit}})
    EXPECT_EQ(b.f.calls_to(target)[0].lr, site(fn, 0)) << hex(fn);
}

TEST(StageSelection, ThePairStartsAsACopyOfTheTemplate) {
  Bench b;
  // The selection is written straight to memory, so the log below comes from this one step and not
  // from the code that selects.
  b.f.set_u32(kSelected, 3);
  b.f.set_u32(kSelected + 4, kIdMap + 12 * 3);
  b.f.cpu().regs.gpr[3] = 0;
  const mem::WriteLog log = b.f.call(Stage_8022524C);
  std::vector<std::string> frame;
  // Only stores to the 8 bytes of the pair are kept, in the order in which they were made.
  for (const mem::WriteLogEntry& e : log)
    if (e.addr >= testing::kStackTop - 8 && e.addr < testing::kStackTop) frame.push_back(testing::store_texts({e})[0]);
  ASSERT_GE(frame.size(), 2u);
  // The id has to be the last store to the pair. Were the template copied afterwards, it would
  // overwrite the id.
  EXPECT_EQ(frame.back(), hex(testing::kStackTop - 4) + ": 00000003");
  // The frame is gone after the return, but its memory still holds the pair, whose first word is
  // the record's 1003.
  EXPECT_EQ(rt::read32(b.f.cpu(), testing::kStackTop - 8), 1003u);
}

// The order of the planted sites gives the indices used below: 2 is the assertion, 3 the choice,
// and 4 to 6 the three calls that follow it. The stub for the choice stores track 0x3A through r5
// and returns taken, so both results can be followed into the later calls.
struct MusicBench : Bench {
  u32 versus = 0, other = 0, taken = 0;
  MusicBench() {
    plant_sites(f, Stage_80225074, {gm_8016B238, gm_8016B3A0, assert_, Ground_801C28AC, lbAudioAx_80023F28,
                                    Ground_801C5A84, Ground_801C5AA4});
    f.stub(gm_8016B238, [this](rt::Cpu& c) { c.regs.gpr[3] = versus; });
    f.stub(gm_8016B3A0, [this](rt::Cpu& c) { c.regs.gpr[3] = other; });
    f.stub(Ground_801C28AC, [this](rt::Cpu& c) {
      rt::write32(c, c.regs.gpr[5], 0x3A);
      c.regs.gpr[3] = taken;
    });
    for (const u32 t : {lbAudioAx_80023F28, Ground_801C5A84, Ground_801C5AA4}) f.stub(t);
    f.set_u32(kSelected, 0x2B);
  }
};

TEST(StageMusicStart, FlagsPerModeThenChooseStartAndRecord) {
  struct Case {
    u32 versus, other;
    u8 flag_byte;
    u32 x;
    u32 flags;
  };
  // In the first mode the flags are 0x11, or 0x12 if bit 0x80 of the byte is set or x is 2; 0x7F
  // shows that the other bits do not count. In the second mode 0x20 is added to 0x02 for x = 2, to
  // 0x44 for x = 1, and to 0x04 for 3 and 7. With neither mode, x from 0 to 3 gives 0x04, 0x44,
  // 0x02 and 0x01, whatever the byte holds in these rows.
  const Case cases[] = {
      {1, 0, 0x00, 0, 17}, {1, 0, 0x80, 0, 18}, {1, 0, 0x7F, 2, 18}, {1, 0, 0x00, 3, 17}, {1, 0, 0x80, 3, 18},
      {0, 1, 0x80, 2, 34}, {0, 1, 0x00, 1, 100}, {0, 1, 0x00, 3, 36}, {0, 1, 0x00, 7, 36},  {0, 0, 0x80, 0, 4},
      {0, 0, 0x00, 1, 68}, {0, 0, 0x00, 2, 2},   {0, 0, 0x00, 3, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.versus) + std::to_string(c.other) + " byte " + std::to_string(c.flag_byte) + " x " +
                 std::to_string(c.x));
    MusicBench b;
    b.versus = c.versus;
    b.other = c.other;
    // The value differs from 0, so the last call has to receive the answer of the choice and not a
    // cleared register.
    b.taken = 1;
    b.f.set_u8(kStageInfo + 0x8C, c.flag_byte);
    b.run(Stage_80225074, c.x);
    // The caller gets x back in r3, although the calls in between have overwritten that register.
    EXPECT_EQ(b.f.cpu().regs.gpr[3], c.x);
    const auto choose = b.f.calls_to(Ground_801C28AC);
    ASSERT_EQ(choose.size(), 1u);
    EXPECT_EQ(choose[0].arg(3), 0x2Bu);
    EXPECT_EQ(choose[0].arg(4), c.flags);
    EXPECT_EQ(choose[0].arg(5), testing::kStackTop - 24 + 12);
    EXPECT_EQ(choose[0].lr, site(Stage_80225074, 3));
    const auto& calls = b.f.calls();
    ASSERT_GE(calls.size(), 3u);
    // Only the last three calls are compared as a sequence, because the number of mode queries
    // before them depends on the case.
    const std::vector<testing::StubCall> tail(calls.end() - 3, calls.end());
    EXPECT_EQ(targets_of(tail), (std::vector<u32>{lbAudioAx_80023F28, Ground_801C5A84, Ground_801C5AA4}));
    EXPECT_EQ(tail[0].arg(3), 0x3Au);
    EXPECT_EQ(tail[1].arg(3), 0x3Au);
    EXPECT_EQ(tail[2].arg(3), 1u);
    for (u32 k = 0; k < 3; ++k) EXPECT_EQ(tail[k].lr, site(Stage_80225074, 4 + k));
    // The second mode query is made only when the first one answers 0.
    EXPECT_EQ(b.f.calls_to(gm_8016B3A0).size(), c.versus ? 0u : 1u);
  }
}

TEST(StageMusicStart, AnUnknownContextAsserts) {
  MusicBench b;
  // With both modes at 0 a value of 4 has no flags. In the second mode an unlisted value such as 7
  // is accepted, so the bench has to keep its default answers here.
  EXPECT_THROW(b.run(Stage_80225074, 4), std::runtime_error);
  const auto a = b.f.calls_to(assert_);
  ASSERT_EQ(a.size(), 1u);
  EXPECT_EQ(std::vector<u32>(a[0].r.begin(), a[0].r.begin() + 3), (std::vector<u32>{0x804D49F8, 526, 0x804D4A00}));
  EXPECT_EQ(a[0].lr, site(Stage_80225074, 2));
}

TEST(StageRandomPosition, TwoPhasesOfDrawsUntilAPositionAnswers) {
  struct Case {
    const char* name;
    std::vector<u32> draws;
    std::function<u32(u32)> position;
    u32 want;
    std::vector<u32> bounds;   // TUL_Randi bounds in order
    std::vector<u32> indices;  // Ground_801C2D24 indices in order
  };
  // In the first phase the index is 127 plus the draw, and the bound falls by one from 21 to 1
  // whatever was drawn. Drawing 0 each time therefore tries position 127 on all 21 rounds.
  std::vector<u32> all_first(21, 0), bounds_first, indices_first;
  for (u32 n = 21; n >= 1; --n) {
    bounds_first.push_back(n);
    indices_first.push_back(127);
  }
  std::vector<u32> fails_bounds = bounds_first, fails_indices = indices_first;
  // The second phase starts with bound 4, and each failed index becomes the next bound. Drawing 3
  // leaves bound 3, drawing 1 leaves bound 1, and after 0 nothing is left to draw.
  for (const u32 n : {4u, 3u, 1u}) fails_bounds.push_back(n);
  for (const u32 i : {3u, 1u, 0u}) fails_indices.push_back(i);
  std::vector<u32> fails_draws = all_first;
  for (const u32 d : {3u, 1u, 0u}) fails_draws.push_back(d);
  // When position 1 answers, the last round is never reached, so that case expects the same lists
  // without their final element and leaves one queued draw unused.
  const std::vector<Case> cases = {
      {"first try", {5}, [](u32 i) { return u32(i == 132); }, 1, {21}, {132}},
      {"nothing anywhere", fails_draws, [](u32) { return 0u; }, 0, fails_bounds, fails_indices},
      {"found in the second phase", fails_draws, [](u32 i) { return u32(i == 1); }, 1,
       std::vector<u32>(fails_bounds.begin(), fails_bounds.end() - 1),
       std::vector<u32>(fails_indices.begin(), fails_indices.end() - 1)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Bench b;
    plant_sites(b.f, Stage_80224FDC, {TUL_Randi, Ground_801C2D24, TUL_Randi, Ground_801C2D24});
    b.draws.assign(c.draws.begin(), c.draws.end());
    b.position = c.position;
    b.f.set_u32(0x807E0000, 0xEEEEEEEE);
    b.run(Stage_80224FDC, 0x807E0000);
    EXPECT_EQ(b.f.cpu().regs.gpr[3], c.want);
    std::vector<u32> bounds, indices;
    for (const auto& call : b.f.calls_to(TUL_Randi)) bounds.push_back(call.arg(3));
    for (const auto& call : b.f.calls_to(Ground_801C2D24)) {
      indices.push_back(call.arg(3));
      EXPECT_EQ(call.arg(4), 0x807E0000u);
    }
    EXPECT_EQ(bounds, c.bounds);
    EXPECT_EQ(indices, c.indices);
    // On success the memory holds the answer for the last index tried; after a complete failure
    // the marker has to be intact.
    EXPECT_EQ(rt::read32(b.f.cpu(), 0x807E0000), c.want ? 0x50000000 + indices.back() : 0xEEEEEEEE);
  }
}

TEST(StageRandomPosition, OnlyPosition127IsFoundOnTheLastFirstPhaseTry) {
  Bench b;
  plant_sites(b.f, Stage_80224FDC, {TUL_Randi, Ground_801C2D24, TUL_Randi, Ground_801C2D24});
  // Draws that miss 127 until n = 1 forces it.
  for (u32 n = 21; n >= 2; --n) b.draws.push_back(n - 1);
  b.draws.push_back(0);
  b.position = [](u32 i) { return u32(i == 127); };
  b.run(Stage_80224FDC, 0x807E0000);
  EXPECT_EQ(b.f.cpu().regs.gpr[3], 1u);
  EXPECT_EQ(b.f.calls_to(TUL_Randi).size(), 21u);
  EXPECT_EQ(b.f.calls_to(Ground_801C2D24).back().arg(3), 127u);
  EXPECT_EQ(rt::read32(b.f.cpu(), 0x807E0000), 0x50000000u + 127);
}

// The sweep reads its limits and step from memory, so a case changes them with set before the
// call. The first segment check is the upward one and the second the downward one, each with its
// own planted site.
struct SweepBench : Bench {
  std::function<bool(f32, f32)> hit;  // by the segment's upper and lower y
  SweepBench() {
    plant_sites(f, Stage_80224E64, {assert_, Ground_801C2D24, mpCheckMultiple, mpCheckMultiple});
    // A hit fills three words at the address in r3, which lies in the frame of the sweep, so the
    // test can tell whether they are then copied to the caller's vector. The hit is decided before
    // r3 is overwritten with the answer.
    f.stub(mpCheckMultiple, [this](rt::Cpu& c) {
      const bool h = hit && hit(f32(c.regs.fpr[2].ps0), f32(c.regs.fpr[4].ps0));
      if (h)
        for (u32 k = 0; k < 3; ++k) rt::write32(c, c.regs.gpr[3] + 4 * k, 0x48000000 + k);
      c.regs.gpr[3] = h;
    });
    set(0x804DBCD8, -7.5f);  // c0
    set(0x804DBCDC, 0.0f);   // start
    set(0x804DBCE0, 0.1f);   // step
    set(0x804DBCE4, 0.35f);  // upper limit
    set(0x804DBCE8, -0.25f); // lower limit
    // Index 3 is the only stage position that answers; others leave the markers in kVec as they
    // are.
    position = [](u32 i) { return u32(i == 3); };
    for (u32 k = 0; k < 3; ++k) f.set_u32(kVec + 4 * k, 0xEEEEEEEE);
  }
  void set(u32 a, f32 v) { f.set_u32(a, std::bit_cast<u32>(v)); }
  static constexpr u32 kVec = 0x807E1000;
  std::vector<std::pair<f32, f32>> segments() const {
    std::vector<std::pair<f32, f32>> out;
    for (const auto& c : f.calls_to(mpCheckMultiple)) out.push_back({f32(c.farg(2)), f32(c.farg(4))});
    return out;
  }
};

// The sweep's y values: from the start by single adds of the step while below the limit.
std::vector<std::pair<f32, f32>> upward(f32 start, f32 step, f32 top) {
  // Repeated adds in single precision matter, since the results are compared exactly and start + k
  // * step could round differently. The limit is tested only at the start of a segment: from 0 by
  // 0.1 below 0.35 there are four, and the last reaches about 0.4.
  std::vector<std::pair<f32, f32>> out;
  for (f32 y = start; y < top; y = y + step) out.push_back({y + step, y});
  return out;
}
// The upper y still comes first in each pair, so here the start of the step is first. From 0 down
// to -0.25 this gives three segments, the last ending near -0.3.
std::vector<std::pair<f32, f32>> downward(f32 start, f32 step, f32 bottom) {
  std::vector<std::pair<f32, f32>> out;
  for (f32 y = start; y > bottom; y = y - step) out.push_back({y, y - step});
  return out;
}

TEST(StageGroundSweep, OtherIndicesAreStagePositions) {
  SweepBench b;
  b.run(Stage_80224E64, 3, SweepBench::kVec);
  EXPECT_EQ(targets_of(b.f.calls()), (std::vector<u32>{Ground_801C2D24}));
  EXPECT_EQ(b.f.calls()[0].arg(3), 3u);
  EXPECT_EQ(b.f.calls()[0].arg(4), SweepBench::kVec);
  EXPECT_EQ(b.f.calls()[0].sp, testing::kStackTop - 64);
  EXPECT_EQ(rt::read32(b.f.cpu(), SweepBench::kVec), 0x50000003u);

  // Position 9 has no answer, and the miss leaves the vector untouched: the fall-back values
  // belong to the sweep, not to this path.
  SweepBench none;
  none.run(Stage_80224E64, 9, SweepBench::kVec);
  EXPECT_EQ(rt::read32(none.f.cpu(), SweepBench::kVec), 0xEEEEEEEEu);

  // An index of -1 stops at the assertion, before any position is looked up.
  SweepBench bad;
  EXPECT_THROW(bad.run(Stage_80224E64, 0xFFFFFFFF, SweepBench::kVec), std::runtime_error);
  const auto a = bad.f.calls_to(assert_);
  ASSERT_EQ(a.size(), 1u);
  EXPECT_EQ(std::vector<u32>(a[0].r.begin(), a[0].r.begin() + 3), (std::vector<u32>{0x804D49F8, 360, 0x803E9940}));
}

TEST(StageGroundSweep, TheUpwardHitWinsElseTheDownwardElseTheFallBack) {
  const f32 nan = std::numeric_limits<f32>::quiet_NaN();
  const auto up = upward(0.0f, 0.1f, 0.35f);
  const auto down = downward(0.0f, 0.1f, -0.25f);
  struct Case {
    const char* name;
    std::function<bool(f32, f32)> hit;
    f32 top, bottom;
    std::vector<std::pair<f32, f32>> segments;
    bool found;
  };
  // The predicates can compare y values with == because the expected lists are built by the same
  // single adds. In the second case the first downward segment would hit as well, but the list
  // ends at the third upward one, so no downward check follows a hit. With NaN limits both
  // comparisons are false at once, so no segment is checked and the fall-back applies.
  const std::vector<Case> cases = {
      {"second upward segment", [&](f32, f32 lo) { return lo == up[1].second; }, 0.35f, -0.25f, {up[0], up[1]}, true},
      {"upward first, though a downward one would hit", [&](f32, f32 lo) { return lo == up[2].second || lo < 0; },
       0.35f, -0.25f, {up[0], up[1], up[2]}, true},
      {"downward after a full upward sweep", [&](f32 hi, f32) { return hi == down[1].first; }, 0.35f, -0.25f,
       [&] {
         auto v = up;
         v.push_back(down[0]);
         v.push_back(down[1]);
         return v;
       }(),
       true},
      {"nothing", nullptr, 0.35f, -0.25f,
       [&] {
         auto v = up;
         v.insert(v.end(), down.begin(), down.end());
         return v;
       }(),
       false},
      {"NaN limits end both sweeps at once", nullptr, nan, nan, {}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SweepBench b;
    b.hit = c.hit;
    b.set(0x804DBCE4, c.top);
    b.set(0x804DBCE8, c.bottom);
    b.f.cpu().regs.gpr[3] = 4;
    b.f.cpu().regs.gpr[4] = SweepBench::kVec;
    // The call goes through the fixture directly, not through run, because the write log it
    // returns is needed below.
    const mem::WriteLog log = b.f.call(Stage_80224E64);
    EXPECT_EQ(b.segments(), c.segments);
    for (const auto& call : b.f.calls_to(mpCheckMultiple)) {
      EXPECT_EQ(std::vector<u32>(call.r.begin(), call.r.begin() + 7),
                (std::vector<u32>{testing::kStackTop - 64 + 16, 0, 0, 0, 1, 0xFFFFFFFF, 0xFFFFFFFF}));
      // The first and third float arguments are both c0, so only the y values change from one
      // segment to the next.
      EXPECT_EQ(call.farg(1), -7.5);
      EXPECT_EQ(call.farg(3), -7.5);
      EXPECT_EQ(call.sp, testing::kStackTop - 64);
    }
    rt::Cpu& cpu = b.f.cpu();
    // On a hit the three words come from the frame the check filled; otherwise all three are c0,
    // the same value the checks use beside y.
    for (u32 k = 0; k < 3; ++k)
      EXPECT_EQ(rt::read32(cpu, SweepBench::kVec + 4 * k), c.found ? 0x48000000 + k : std::bit_cast<u32>(-7.5f)) << k;
    // The final memory cannot show the order of three equal stores, so the log is filtered to the
    // vector's addresses. The fall-back writes from the last word to the first: +8, +4, then +0.
    if (!c.found) {
      std::vector<std::string> stores;
      for (const std::string& t : testing::store_texts(log))
        if (t.rfind("807E1", 0) == 0) stores.push_back(t);
      const std::string c0 = hex(std::bit_cast<u32>(-7.5f));
      EXPECT_EQ(stores, (std::vector<std::string>{hex(SweepBench::kVec + 8) + ": " + c0,
                                                  hex(SweepBench::kVec + 4) + ": " + c0,
                                                  hex(SweepBench::kVec) + ": " + c0}));
    }
  }
}

}  // namespace
}  // namespace korv::game::sub36b
