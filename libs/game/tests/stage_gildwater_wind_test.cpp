// The gildwater stage's wind (its swing, clamp, random turns, modes and
// strength) and its two stage queries (the path's displacement and the
// sinking blocks' collision lines).
#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <string>
#include <vector>

#include "stage_gildwater_fixture.h"

namespace korv::game::stage_gildwater_fixture {
namespace stage_gildwater_wind_test {
namespace {

using stage_stores::outside_stack;
using stage_stores::word_store;

// The single nearest to pi/3, widened. It lies just above pi/3 (1.04719755...), so an angle
// clamped in double precision and rounded to single comes out as this value.
constexpr f64 kLimit = 1.0471975803375244;

// Points the main object's data at the wind record. Tests set the stubs' answers, call wind() for
// the inputs, then run one step.
struct GildwaterWind : GildwaterStage {
  GildwaterWind() { f.set_u32(ground(1) + 0xC8, kWind); }
  // Sets what one step reads: the direction's x and z at +0x04 and +0x0C and the age at +0x30 of
  // the wind record, and the swing's step and the mode in the ground data.
  void wind(f32 step, u32 mode, u32 age) {
    f.set_f32(kWind + 0x04, 0.8f);
    f.set_f32(kWind + 0x0C, -0.6f);
    f.set_f32(ground(1) + 0xCC, step);
    f.set_u32(ground(1) + 0xD0, mode);
    f.set_u32(kWind + 0x30, age);
  }
};

TEST_F(GildwaterWind, TheSwingIsClampedToSixtyDegreesEitherSide) {
  struct Case {
    f32 angle, step;
    f64 passed;  // to cosf and sinf
  };
  const Case cases[] = {
      {0.5f, 0.25f, 0.75},
      {1.0f, 0.5f, kLimit},
      {-1.0f, -0.5f, -kLimit},
      {1.0471974611282349f, 0.0f, 1.0471974611282349},  // just below the limit
      {1.0471975803375244f, 0.0f, kLimit},             // the single above the double limit: clamped to itself
      {-1.0471975803375244f, 0.0f, -kLimit},
  };
  for (const Case& c : cases) {
    f.clear_calls();
    atan2_answer = c.angle;
    // Age 7 is a multiple of neither 30 nor 300, so the only draw is the one for the strength,
    // which is why kRandf appears once in the targets.
    wind(c.step, 1, 7);
    const auto stores = outside_stack(run(kWindStep, {gobj(1)}));
    SCOPED_TRACE(c.angle);
    const auto a = f.calls_to(kAtan2).at(0);
    EXPECT_EQ(a.farg(1), f64(-0.6f));  // z first
    EXPECT_EQ(a.farg(2), f64(0.8f));
    EXPECT_EQ(f.calls_to(kCos).at(0).farg(1), c.passed);
    EXPECT_EQ(f.calls_to(kSin).at(0).farg(1), c.passed);
    EXPECT_EQ(targets(), (std::vector<u32>{kAtan2, kCos, kSin, kRandf}));
    // The two direction words and the strength; the swing's step and the mode are not written on
    // such a frame.
    ASSERT_EQ(stores.size(), 3u);
    EXPECT_EQ(stores[0], word_store(kWind + 0x04, bits(0.5f)));
    EXPECT_EQ(stores[1], word_store(kWind + 0x0C, bits(-0.25f)));
  }
}

TEST_F(GildwaterWind, EveryThirtyFramesADrawMayReverseTheSwing) {
  struct Case {
    u32 age;
    std::deque<f32> randfs;
    f32 step_after;
    u32 draws;
  };
  // The first draw decides the turn and reverses the step only above one half: 0.51 does, 0.5 does
  // not. The second is the strength, drawn on every frame, so ages 15 and 29 make one draw.
  // 0xFFFFFFE2 is a multiple of 30 only as the signed number -30; unsigned, it leaves 16.
  const Case cases[] = {
      {30, {0.75f, 0.5f}, -0.25f, 2},  {30, {0.5f, 0.5f}, 0.25f, 2},   {60, {0.51f, 0.0f}, -0.25f, 2},
      {15, {0.99f}, 0.25f, 1},         {0xFFFFFFE2, {0.9f, 0.0f}, -0.25f, 2},  // -30
      {29, {0.9f}, 0.25f, 1},
  };
  for (const Case& c : cases) {
    f.clear_calls();
    randfs = c.randfs;
    wind(0.25f, 1, c.age);
    run(kWindStep, {gobj(1)});
    EXPECT_EQ(single(ground(1) + 0xCC), c.step_after) << c.age;
    EXPECT_EQ(f.calls_to(kRandf).size(), c.draws) << c.age;
  }
}

TEST_F(GildwaterWind, EveryThreeHundredFramesTheModeMayChange) {
  struct Case {
    u32 age, mode;
    std::deque<f32> randfs;  // turn, mode (weak only), strength
    u32 mode_after;
    f32 strength;
  };
  // A multiple of 300 is also one of 30, so the turn draw comes first, and 0.1 leaves the swing
  // alone. Any nonzero mode is strong and drops to 0 without a draw. The strength follows the mode
  // after the change: weak gives 0.1 + 0.2 * draw, strong 0.2 + 0.3 * draw, so 300 in mode 1 with
  // 0.4 gives 0.18.
  const Case cases[] = {
      {300, 1, {0.1f, 0.4f}, 0, f32(std::fma(0.2, f64(0.4f), 0.1))},                  // strong turns weak, no draw
      {300, 0, {0.1f, 0.9f, 0.0f}, 1, f32(std::fma(0.3, 0.0, 0.2))},                  // weak may turn strong
      {300, 0, {0.1f, 0.5f, 1.0f}, 0, f32(std::fma(0.2, 1.0, 0.1))},                  // not above one half
      {0, 2, {0.1f, 0.3f}, 0, f32(std::fma(0.2, f64(0.3f), 0.1))},
      {151, 0, {0.7f}, 0, f32(std::fma(0.2, f64(0.7f), 0.1))},                        // no turn or mode frame
      {7, 1, {0.35f}, 1, f32(std::fma(0.3, f64(0.35f), 0.2))},
      {7, 0x80000000, {0.999f}, 0x80000000, f32(std::fma(0.3, f64(0.999f), 0.2))},
  };
  for (const Case& c : cases) {
    f.clear_calls();
    randfs = c.randfs;
    // The queue's length is also the expected number of draws, so a case must list exactly the
    // draws its frame makes.
    const std::size_t n = c.randfs.size();
    wind(0.25f, c.mode, c.age);
    run(kWindStep, {gobj(1)});
    SCOPED_TRACE(::testing::PrintToString(c.age) + " " + ::testing::PrintToString(c.mode));
    EXPECT_EQ(word(ground(1) + 0xD0), c.mode_after);
    EXPECT_EQ(f.calls_to(kRandf).size(), n);
    // std::fma rounds once in double before the cast to single, and the comparison is on bits, so
    // a separate multiply and add could miss by the last place.
    EXPECT_EQ(word(kWind + 0x20), bits(c.strength));
  }
}

using GildwaterQueries = GildwaterStage;

TEST_F(GildwaterQueries, DisplacementIsThePathObjectsDeltaOrZero) {
  const u32 p = ground(3);
  f.set_f32(p + 0xE0, 1.5f);
  f.set_f32(p + 0xE4, -2.0f);
  f.set_f32(p + 0xE8, 0.25f);
  run(kDisplacement, {kOut});
  EXPECT_EQ(args_of(kMapGObj, 3), (std::vector<u32>{3}));
  EXPECT_EQ(single(kOut), 1.5f);
  EXPECT_EQ(single(kOut + 4), -2.0f);
  EXPECT_EQ(single(kOut + 8), 0.25f);
  // Onto itself moved by a word: every word read before any is written.
  run(kDisplacement, {p + 0xE4});
  EXPECT_EQ(single(p + 0xE4), 1.5f);
  EXPECT_EQ(single(p + 0xE8), -2.0f);
  EXPECT_EQ(single(p + 0xEC), 0.25f);
  // No object, or one without a Ground: zeros from the last word.
  for (const bool no_object : {true, false}) {
    present = no_object ? ~(1u << 3) : ~0u;
    // Each pass takes away one thing: the first keeps the ground pointer and drops the object, the
    // second keeps the object and clears the pointer.
    f.set_u32(gobj(3) + 0x2C, no_object ? ground(3) : 0);
    // A nonzero word, so memory does not start out holding the expected zeros throughout.
    f.set_u32(kOut + 0x100, 0x11111111);
    const auto stores = outside_stack(run(kDisplacement, {kOut + 0xFC}));
    EXPECT_EQ(stores, (std::vector<std::string>{word_store(kOut + 0x104, 0), word_store(kOut + 0x100, 0),
                                                word_store(kOut + 0xFC, 0)}))
        << no_object;
  }
}

TEST_F(GildwaterQueries, BlockLinesAreThoseOfCollisionJoints27To43OnThisStage) {
  struct Case {
    u32 line, stage, joint, answer;
    bool asks;
  };
  const Case cases[] = {
      {5, 3, 27, 1, true},          {5, 3, 43, 1, true},          {5, 3, 35, 1, true},
      {5, 3, 26, 0, true},          {5, 3, 44, 0, true},          {5, 3, 0xFFFFFFFF, 0, true},
      {5, 3, 0x8000001B, 0, true},  {0, 3, 30, 1, true},          {0xFFFFFFFE, 3, 30, 1, true},
      {5, 2, 30, 0, false},         {5, 0x103, 30, 0, false},     {0xFFFFFFFF, 3, 30, 0, false},
  };
  for (const Case& c : cases) {
    f.clear_calls();
    f.set_u32(kStageId, c.stage);
    line_joint = c.joint;
    f.cpu().regs.gpr[3] = c.line;
    run(kBlockLine, {c.line});
    SCOPED_TRACE(::testing::PrintToString(c.line) + " " + ::testing::PrintToString(c.stage) + " " +
                 ::testing::PrintToString(c.joint));
    EXPECT_EQ(r3(), c.answer);
    // On another stage, or for line -1, the collision lookup must not be called at all.
    EXPECT_EQ(args_of(kFromLine, 3), c.asks ? std::vector<u32>{c.line} : std::vector<u32>{});
  }
}

}  // namespace
}  // namespace stage_gildwater_wind_test
}  // namespace korv::game::stage_gildwater_fixture
