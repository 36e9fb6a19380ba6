// The CPU player's stage danger check: the stage 6 hazard, the stage 2 and
// stage 8 points, the danger bands of stages 3, 19 and 22 at their limits,
// and the camera test every other path ends in; with the game's constants at
// unusual values so that a folded one shows.
#include <gtest/gtest.h>

#include <limits>

#include "cpu_stage_world.h"

namespace korv::game::cpu_stage_danger_cases_test {
namespace {

using namespace cpu_stage_world;  // NOLINT: the world's names are the test's vocabulary

// Drives the stage danger check at 0x800A229C through a stubbed world and tests its result, the
// output vector and the calls it makes. The result is 1 for a stage's own point, 2 for a danger
// that copies the fighter's position, -1 outside the camera and 0 otherwise. The fixture sets the
// constants and stubs; a test adjusts the fields the stubs read, then calls check(), which writes
// the stage and position and refills the output. An early result ends the path, so the list of
// calls shows how far it went.
constexpr u32 kDanger = 0x800A229C;
constexpr u32 kHazardX = 0x804D88E0, kVectorBound = 0x804D8828, kMiddleFactor = 0x804D8868;
constexpr u32 kSmall = 0x804D87D8, kDirectionalBand = 0x804D88E8, kBand = 0x804D88EC, kBandBase = 0x804D88F0;
constexpr u32 kVec = 0x80920300;
// -1 as the full 32-bit register word, the result outside the camera.
constexpr u32 kMinusOne = 0xFFFFFFFF;
constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

struct StageDangerCases : ::testing::Test {
  // The stubs capture `this` and read these fields when called, so a test may change them between
  // checks. By default there is no hazard or castle point and the fighter is inside the camera,
  // which makes 0 the result unless a stage path fires.
  StageWorld w;
  u32 hazard = 0, castle = 0, inside_camera = 1;
  f32 level_y = 0;
  std::array<f32, 3> stage_vector{0, 0, 0};

  StageDangerCases() {
    w.f.set_f64(kHazardX, 33.0);
    w.f.set_f64(kVectorBound, 0.25);
    w.f.set_f32(kMiddleFactor, 0.375f);
    w.f.set_f32(kSmall, 1.5f);
    w.f.set_f32(kDirectionalBand, 0.2f);
    w.f.set_f32(kBand, 0.1f);
    w.f.set_f64(kBandBase, 0.5);
    // The zones are then left -120, right 200, bottom -150 and top 200, which the limits below are
    // worked out from.
    w.left = -120;  // width 320, height 350
    w.f.stub(kOlvastra, [this](rt::Cpu& c) { c.regs.gpr[3] = hazard; });
    w.f.stub(kCastle, [this](rt::Cpu& c) {
      // The point goes through the pointer in r3, so it has to be stored before r3 takes the
      // result. With `castle` at 0 the output stays as it was.
      if (castle) {
        rt::write32(c, c.regs.gpr[3], bits(1));
        rt::write32(c, c.regs.gpr[3] + 4, bits(2));
        rt::write32(c, c.regs.gpr[3] + 8, bits(3));
      }
      c.regs.gpr[3] = castle;
    });
    w.f.stub(kGround, [this](rt::Cpu& c) { rt::write32(c, c.regs.gpr[3], bits(level_y)); });
    w.f.stub(kStageVector, [this](rt::Cpu& c) {
      for (u32 i = 0; i < 3; ++i) rt::write32(c, c.regs.gpr[3] + 4 * i, bits(stage_vector[i]));
      c.regs.gpr[3] = 1;
    });
    w.f.stub(kCamera, [this](rt::Cpu& c) { c.regs.gpr[3] = inside_camera; });
    w.fighter(kFp, 0, 0);
    w.f.set_f32(kFp + 0xB8, 7.25f);
  }
  // Fills the output with 99 first, so that untouched() can tell a path that writes nothing from
  // one that writes a position.
  u32 check(u32 stage, f32 x, f32 y) {
    w.f.set_u32(kStageId, stage);
    w.f.set_f32(kFp + 0xB0, x);
    w.f.set_f32(kFp + 0xB4, y);
    for (u32 i = 0; i < 3; ++i) w.f.set_f32(kVec + 4 * i, 99.0f);
    return w.call(kDanger, {kFp, kVec});
  }
  // Keeps call order and repeats, since the routine asks for the same zone again when it works out
  // a limit.
  std::vector<u32> zone_calls() const {
    std::vector<u32> z;
    for (const u32 t : w.targets())
      if (t == kLeft || t == kRight || t == kBottom || t == kTop) z.push_back(t);
    return z;
  }
  std::array<f32, 3> untouched() const { return {99, 99, 99}; }
};

TEST_F(StageDangerCases, AnotherStageAsksOnlyTheCamera) {
  EXPECT_EQ(check(5, 10, 20), 0u);
  EXPECT_EQ(w.vec(kVec), untouched());
  EXPECT_EQ(w.targets(), (std::vector<u32>{kOlvastra, kCastle, kStageVector, kCamera}));
  const auto camera = w.f.calls_to(kCamera).at(0);
  EXPECT_EQ(camera.arg(3), kFp + 0xB0);
  EXPECT_EQ(camera.farg(1), 1.5);
  EXPECT_EQ(w.f.calls_to(kCastle).at(0).arg(3), kVec);
  // The vector is a local at offset 44 of a 96-byte stack frame, so this pins the frame layout as
  // well as the call.
  EXPECT_EQ(w.f.calls_to(kStageVector).at(0).arg(3), w.entry_sp - 96 + 44);
}

// Sets the memory directly instead of using check(), which takes x as a float, because the exact
// word matters here.
TEST_F(StageDangerCases, OutsideTheCameraCopiesThePositionAsRawWords) {
  inside_camera = 0;
  w.f.set_u32(kStageId, 5);
  w.f.set_u32(kFp + 0xB0, 0x7F800001);  // a signalling NaN survives a word copy
  w.f.set_f32(kFp + 0xB4, -3.5f);
  EXPECT_EQ(w.call(kDanger, {kFp, kVec}), kMinusOne);
  EXPECT_EQ(w.word(kVec), 0x7F800001u);
  EXPECT_EQ(w.single(kVec + 4), -3.5f);
  EXPECT_EQ(w.single(kVec + 8), 7.25f);
}

TEST_F(StageDangerCases, TheStage6HazardFiresRightOfItsX) {
  hazard = 1;
  // The next single above 33 is the smallest x that fires; 33 itself does not.
  EXPECT_EQ(check(6, std::nextafter(33.0f, 100.0f), 4), 2u);
  EXPECT_EQ(w.vec(kVec), (std::array<f32, 3>{std::nextafter(33.0f, 100.0f), 4, 7.25f}));
  EXPECT_EQ(w.targets(), (std::vector<u32>{kOlvastra}));
  EXPECT_EQ(check(6, 33, 4), 0u);  // not greater: on to the stage 2 point and the camera
  EXPECT_EQ(w.count(kCastle), 1u);
  // Being right of the line is not enough: without the hazard, x = 50 gives 0.
  hazard = 0;
  EXPECT_EQ(check(6, 50, 4), 0u);
}

TEST_F(StageDangerCases, TheStage2PointEndsTheCheck) {
  castle = 1;
  EXPECT_EQ(check(2, 0, 0), 1u);
  EXPECT_EQ(w.vec(kVec), (std::array<f32, 3>{1, 2, 3}));
  EXPECT_EQ(w.targets(), (std::vector<u32>{kOlvastra, kCastle}));
}

TEST_F(StageDangerCases, TheStage8PointLiesOnTheBottomLine) {
  // One unit above the bottom at -150, and the comparison is strict. The point's x is 0.375 *
  // (-120 + 200) = 30.
  level_y = -149;
  EXPECT_EQ(check(8, 0, 0), 1u);
  // 0.375 * (left + right), the bottom, the small constant.
  EXPECT_EQ(w.vec(kVec), (std::array<f32, 3>{30, -150, 1.5f}));
  EXPECT_EQ(w.targets(), (std::vector<u32>{kOlvastra, kCastle, kGround, kBottom, kRight, kLeft}));
  const auto ground = w.f.calls_to(kGround).at(0);
  EXPECT_EQ(ground.arg(3), w.entry_sp - 96 + 24);
  EXPECT_EQ(ground.arg(4), w.entry_sp - 96 + 28);
  level_y = -150;  // level with the bottom: no point
  EXPECT_EQ(check(8, 0, 0), 0u);
  EXPECT_EQ(w.vec(kVec), untouched());
  EXPECT_EQ(w.count(kStageVector), 1u);
  EXPECT_EQ(w.count(kCamera), 1u);
}

struct Band {
  const char* what;
  u32 stage;
  std::array<f32, 3> vector;
  f32 x, y;
  u32 result;
};

// For stage 3 the directional limits are -120 + 64 = -56, 200 - 64 = 136, -150 + 70 = -80 and 200
// - 70 = 130; the vector picks one per axis. The four-sided limits, which stage 19 uses alone, are
// -88, 168, -115 and 165. For stage 22, y = -1 flips to 1 and gives factor 1, so the limit is -150
// + 350 = 200; y = 1 flips to -1 and gives 0; y = 2 stays and gives 1.5, so the limit is 200 - 525
// = -325.
TEST_F(StageDangerCases, DangerBandsFireStrictlyBeyondTheirLimits) {
  // Width 320 and height 350; directional band 0.2 (64, 70), four-sided
  // band 0.1 (32, 35).
  const Band cases[] = {
      {"stage 3, left test", 3, {0, 0, 0}, -57, 0, 2},
      {"stage 3, on the left limit", 3, {0, 0, 0}, -56, 0, 0},
      {"stage 3, vector x on the bound takes the right test", 3, {0.25f, 0, 0}, 137, 0, 2},
      {"stage 3, on the right limit", 3, {0.25f, 0, 0}, 136, 0, 0},
      {"stage 3, bottom test", 3, {0, 0, 0}, 0, -81, 2},
      {"stage 3, on the bottom limit", 3, {0, 0, 0}, 0, -80, 0},
      {"stage 3, top test", 3, {0, 0.5f, 0}, 0, 131, 2},
      {"stage 3, vector y on the bound takes the bottom test", 3, {0, 0.25f, 0}, 0, 131, 0},
      {"stage 3, four-sided band right", 3, {0, 0, 0}, 169, 0, 2},
      {"stage 3, four-sided band top", 3, {0, 0, 0}, 0, 166, 2},
      {"stage 3, on the four-sided top limit", 3, {0, 0, 0}, 0, 165, 0},
      {"stage 3, a NaN position", 3, {0, 0, 0}, kNaN, kNaN, 0},
      {"stage 19, left", 19, {0, 0, 0}, -89, 0, 2},
      {"stage 19, on the left limit", 19, {0, 0, 0}, -88, 0, 0},
      {"stage 19, bottom", 19, {0, 0, 0}, 0, -116, 2},
      {"stage 19, on the bottom limit", 19, {0, 0, 0}, 0, -115, 0},
      // Stage 22: factor 0.5 |y| + 0.5 (y flipped below 1.5), bottom test
      // below the vector bound 0.25, else top test.
      {"stage 22, y = -1: bottom band of the whole height", 22, {0, -1, 0}, 0, 199, 2},
      {"stage 22, y = -1: on its limit", 22, {0, -1, 0}, 0, 200, 0},
      {"stage 22, y = 1 flipped: no band on top", 22, {0, 1, 0}, 0, 200, 0},
      {"stage 22, y = 1 flipped: above the top", 22, {0, 1, 0}, 0, 201, 2},
      {"stage 22, y = 2: a band past the bottom", 22, {0, 2, 0}, 0, -324, 2},
      {"stage 22, y = 2: on its limit", 22, {0, 2, 0}, 0, -325, 0},
      {"stage 22, a NaN vector y never fires", 22, {0, kNaN, 0}, 0, 500, 0},
  };
  for (const Band& c : cases) {
    SCOPED_TRACE(c.what);
    stage_vector = c.vector;
    EXPECT_EQ(check(c.stage, c.x, c.y), c.result);
    // A fired band has copied the position, z included. A row that does not fire must leave the
    // output alone and reach the camera test once.
    if (c.result == 2) {
      EXPECT_EQ(w.single(kVec + 8), 7.25f);
    } else {
      EXPECT_EQ(w.vec(kVec), untouched());
      EXPECT_EQ(w.count(kCamera), 1u);
    }
  }
}

TEST_F(StageDangerCases, EachStageAsksTheBlastZonesInItsOrder) {
  // Left and right give the width, then left is asked again for the limit; bottom, top and bottom
  // do the same for the height. The last four are the four-sided band. With the vector at (1, 1)
  // the repeated zones become right and top.
  EXPECT_EQ(check(3, 0, 0), 0u);
  EXPECT_EQ(zone_calls(), (std::vector<u32>{kLeft, kRight, kLeft, kBottom, kTop, kBottom, kLeft, kRight, kTop,
                                            kBottom}));
  stage_vector = {1, 1, 0};
  EXPECT_EQ(check(3, 0, 0), 0u);
  EXPECT_EQ(zone_calls(), (std::vector<u32>{kLeft, kRight, kRight, kBottom, kTop, kTop, kLeft, kRight, kTop,
                                            kBottom}));
  EXPECT_EQ(check(19, 0, 0), 0u);
  EXPECT_EQ(zone_calls(), (std::vector<u32>{kLeft, kRight, kBottom, kTop, kLeft, kRight, kTop, kBottom}));
  stage_vector = {0, -1, 0};
  EXPECT_EQ(check(22, 0, 0), 2u);
  EXPECT_EQ(zone_calls(), (std::vector<u32>{kBottom, kTop, kBottom}));
  // Stage 22 fetches the vector twice, into different locals: first at offset 44, as on other
  // stages, then at 32 for its own band.
  const auto vectors = w.f.calls_to(kStageVector);
  ASSERT_EQ(vectors.size(), 2u);
  EXPECT_EQ(vectors[0].arg(3), w.entry_sp - 96 + 44);
  EXPECT_EQ(vectors[1].arg(3), w.entry_sp - 96 + 32);
  stage_vector = {0, 1, 0};
  EXPECT_EQ(check(22, 0, 0), 0u);
  EXPECT_EQ(zone_calls(), (std::vector<u32>{kBottom, kTop, kTop}));
}

}  // namespace
}  // namespace cpu_stage_danger_cases_test
