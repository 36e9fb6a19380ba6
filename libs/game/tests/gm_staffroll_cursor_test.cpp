// The staff roll's per-frame proc, its first phases on the port fixture: the
// stick's dead zone and curve, the limits of y, the cursor joint given the
// unscaled values and the statics the scaled ones, the frame's saved
// registers; the colour reset of entries not hit, and the hit test (nearest
// first, edges inside, the US width, corners behind the plane, the skipped
// entries, the end of the roll) with its hover colour.
#include "gm_staffroll_roll_fixture.h"

namespace korv::game::gm_staffroll {
namespace {

struct StaffRollCursor : ::testing::Test, RollFixture {};

TEST_F(StaffRollCursor, TheStickPassesTheDeadZoneCurvedAndYIsLimited) {
  struct Case {
    i8 x, y;
    f32 joint_x, joint_y;
  };
  // With a unit curve scale and no bias: x' = x |x| past the dead zone of 4.
  const Case cases[] = {
      {4, -4, 0.0f, 0.0f},   {5, -5, 1.0f, -1.0f},     {-5, 5, -1.0f, 1.0f},
      {6, 7, 4.0f, 9.0f},    {127, 127, 15129.0f, 90.0f}, {-128, -128, -15376.0f, -100.0f},
  };
  for (const Case& c : cases) {
    f.clear_calls();
    pad(c.x, c.y);
    frame();
    EXPECT_EQ(f32_at(joint(7) + 0x38), c.joint_x) << int(c.x);
    EXPECT_EQ(f32_at(joint(7) + 0x3C), c.joint_y) << int(c.y);
    // The statics end scaled by 2 and by the view scale 3.
    EXPECT_EQ(f32_at(kCursorX), c.joint_x * 6.0f) << int(c.x);
    EXPECT_EQ(f32_at(kCursorY), c.joint_y * 6.0f) << int(c.y);
  }
  const auto tan = f.calls_to(kTanf).at(0);
  EXPECT_EQ(tan.farg(1), 15.0);
  EXPECT_EQ(f.calls_to(kGetFov).at(0).arg(3), kCamera);
}

TEST_F(StaffRollCursor, ACentredStickWithABiasKeepsTheUnrootedSum) {
  f.set_f32(kSquareBias, 0.0f);
  pad(0, 0);
  frame();
  EXPECT_EQ(f32_at(kCursorX), 0.0f);
  // A bias below the zero bound is not rooted: the frame's root slots stay.
  f.set_f32(kSquareBias, -2.0f);
  f.set_u32(0x81700000 - 336 + 112, 0xDEADBEEF);
  pad(6, 0);
  frame();
  // x = 2: 2 * (1 * root(4 - 2)).
  EXPECT_NEAR(f32_at(joint(7) + 0x38), 2.0f * std::sqrt(2.0f), 1e-5);
}

TEST_F(StaffRollCursor, TheCursorJointIsSetWithItsMatrixMarkedAndANullOneStops) {
  pad(9, 9);
  f.set_u32(joint(7) + 0x14, 0);
  frame();
  const auto marks = f.calls_to(kMtxDirty);
  ASSERT_GE(marks.size(), 2u);
  EXPECT_EQ(marks[0].arg(3), joint(7));
  EXPECT_EQ(marks[1].arg(3), joint(7));
  const auto finds = f.calls_to(kFindJoints);
  EXPECT_EQ(finds[0].arg(3), kRoot);
  EXPECT_EQ(finds[0].arg(5), 7u);
  EXPECT_EQ(finds[0].arg(6), 0xFFFFFFFFu);
  EXPECT_FALSE(finds[0].float_args());

  // A joint already dirty, or one that keeps its matrix, is not marked.
  for (const u32 flags : {0x40u, 0x02000000u}) {
    f.clear_calls();
    f.set_u32(joint(7) + 0x14, flags);
    frame();
    for (const auto& c : f.calls_to(kMtxDirty)) EXPECT_NE(c.arg(3), joint(7)) << std::hex << flags;
  }

  f.clear_calls();
  effects[kFindJoints] = [](rt::Cpu& c) { rt::write32(c, c.regs.gpr[4], 0); };
  try {
    frame();
    ADD_FAILURE();
  } catch (const AssertStop& stop) {
    EXPECT_EQ(stop.line, 932u);
  }
  const auto a = f.calls_to(kAssert).at(0);
  EXPECT_EQ(a.arg(3), 0x804D42D0u);
  EXPECT_EQ(a.arg(5), 0x804D42D8u);
}

TEST_F(StaffRollCursor, TheProcGivesBackTheRegistersItKeeps) {
  auto& regs = f.cpu().regs;
  for (u32 n = 14; n < 32; ++n) regs.gpr[n] = 0x5A000000 + n;
  for (u32 n = 25; n < 32; ++n) regs.fpr[n] = {f64(n) + 0.5, -f64(n)};
  pad(20, -20, 0x100);
  list(0, 40, 0.0f, 0.0f, -1.0f);
  frame();
  for (u32 n = 14; n < 32; ++n) EXPECT_EQ(regs.gpr[n], 0x5A000000 + n) << n;
  for (u32 n = 25; n < 32; ++n) EXPECT_EQ(regs.fpr[n].ps0, f64(n) + 0.5) << n;
  EXPECT_EQ(regs.gpr[1], testing::kStackTop);
  // stmw r14 at +208 and the doubles from +280 of the 336-byte frame.
  const u32 sp = testing::kStackTop - 336;
  EXPECT_EQ(rt::read32(f.cpu(), sp), testing::kStackTop);
  EXPECT_EQ(rt::read32(f.cpu(), sp + 208), 0x5A00000Eu);
  EXPECT_EQ(rt::read32(f.cpu(), sp + 208 + 4 * 17), 0x5A00001Fu);
  EXPECT_EQ(std::bit_cast<f64>(rt::read64(f.cpu(), sp + 280)), 25.5);
  EXPECT_EQ(std::bit_cast<f64>(rt::read64(f.cpu(), sp + 328)), 31.5);
}

struct StaffRollHits : ::testing::Test, RollFixture {
  StaffRollHits() {
    f.set_u32(kBaseColour, 0xB0B1B2B3);
    f.set_u32(kHoverColour, 0xC0C1C2C3);
    pad(0, 0);
  }
  u32 colour(u32 n, u32 line) { return rt::read32(f.cpu(), rt::read32(f.cpu(), info(n) + 4 * line) + 0x8C); }
  // Entry n the target of this frame: B opens its panel.
  bool targeted(u32 n) {
    for (const auto& c : f.calls_to(kSetMessage))
      if (c.arg(4) == 15 * n + 5 || c.arg(4) == 15 * n + 6) return true;
    return false;
  }
};

TEST_F(StaffRollHits, EntriesNotHitGoBackToTheBaseColour) {
  list(0, 50, 10.0f, 10.0f, -1.0f);
  list(1, 51, 20.0f, 10.0f, -1.0f);
  f.set_u32(info(51) + 8, 1);
  f.set_u32(rt::read32(f.cpu(), info(51)) + 0x8C, 0x0BADF00D);
  frame();
  EXPECT_EQ(colour(50, 0), 0xB0B1B2B3u);
  EXPECT_EQ(colour(50, 1), 0xB0B1B2B3u);
  EXPECT_EQ(colour(51, 0), 0x0BADF00Du);
}

TEST_F(StaffRollHits, TheFirstsEntriesAreColouredThroughTheSceneModel) {
  // Entry 0 walks three display objects on, 2 one, 5 none.
  f.set_u32(kSceneRoot, 0x80C70000);
  struct Case {
    u32 n, joint_index, steps;
  };
  for (const Case c : {Case{0, 31, 3}, Case{2, 32, 1}, Case{5, 33, 0}}) {
    f.set_u32(kModelJoints + 4 * c.n, c.joint_index);
    u32 dobj = 0x80C60000 + 0x1000 * c.n;
    f.set_u32(joint(c.joint_index) + 0x18, dobj);
    for (u32 k = 0; k < c.steps; ++k, dobj += 0x10) f.set_u32(dobj + 4, dobj + 0x10);
    f.set_u32(dobj + 8, dobj + 0x800);
    f.set_u32(dobj + 0x800 + 12, dobj + 0x900);
  }
  list(0, 0, 10.0f, 10.0f, -1.0f);
  list(1, 2, 10.0f, 20.0f, -1.0f);
  list(2, 5, 10.0f, 30.0f, -1.0f);
  frame();
  EXPECT_EQ(rt::read32(f.cpu(), 0x80C60000 + 0x30 + 0x900 + 4), 0xB0B1B2B3u);
  EXPECT_EQ(rt::read32(f.cpu(), 0x80C62000 + 0x10 + 0x900 + 4), 0xB0B1B2B3u);
  EXPECT_EQ(rt::read32(f.cpu(), 0x80C65000 + 0x900 + 4), 0xB0B1B2B3u);
  for (const auto& c : f.calls_to(kFindJoints))
    if (c.arg(3) == 0x80C70000) {
      EXPECT_EQ(c.arg(6), 0xFFFFFFFFu);
    }
  // The lines of these entries keep their colour.
  EXPECT_EQ(colour(0, 0), 0u);
}

TEST_F(StaffRollHits, TheNearestListedEntryUnderTheCursorIsTheTarget) {
  pad(0, 0, 0x200);
  // Both cover the cursor; the first listed wins.
  list(0, 60, 1.0f, 0.0f, -1.0f);
  list(1, 61, -1.0f, 0.0f, -1.0f);
  frame();
  EXPECT_TRUE(targeted(60));
  EXPECT_FALSE(targeted(61));
  EXPECT_EQ(colour(60, 0), 0xB4C1C2C3u);
  EXPECT_EQ(colour(60, 1), 0xB4C1C2C3u);
  EXPECT_EQ(colour(61, 0), 0xB0B1B2B3u);
}

TEST_F(StaffRollHits, AHitEntryIsStillTheTargetButKeepsItsColour) {
  pad(0, 0, 0x200);
  list(0, 60, 1.0f, 0.0f, -1.0f);
  list(1, 61, -1.0f, 0.0f, -1.0f);
  f.set_u32(info(60) + 8, 3);
  f.set_u32(rt::read32(f.cpu(), info(60)) + 0x8C, 0x0BADF00D);
  frame();
  EXPECT_TRUE(targeted(60));
  EXPECT_FALSE(targeted(61));
  EXPECT_EQ(rt::read32(f.cpu(), rt::read32(f.cpu(), info(60)) + 0x8C), 0x0BADF00Du);
}

TEST_F(StaffRollHits, WhichEntriesTheCursorHits) {
  struct Case {
    const char* what;
    u32 n;
    f32 x, y, z;
    u8 width, us_width;
    u32 us;
    bool hit;
  };
  const Case cases[] = {
      {"inside", 70, 1.0f, 0.5f, -1.0f, 4, 4, 0, true},
      {"on the left edge", 70, 2.0f, 0.0f, -1.0f, 4, 4, 0, true},
      {"on the top edge", 70, 0.0f, -1.0f, -1.0f, 4, 4, 0, true},
      {"past the left edge", 70, 2.25f, 0.0f, -1.0f, 4, 4, 0, false},
      {"past the bottom", 70, 0.0f, 1.25f, -1.0f, 4, 4, 0, false},
      {"wide only in US", 70, 3.0f, 0.0f, -1.0f, 4, 8, 1, true},
      {"narrow in US", 70, 3.0f, 0.0f, -1.0f, 8, 4, 1, false},
      {"not US", 70, 3.0f, 0.0f, -1.0f, 4, 8, 0, false},
      {"behind the plane", 70, 0.0f, 0.0f, 0.0f, 4, 4, 0, false},
      {"far away", 70, 0.0f, 0.0f, -10.0f, 4, 4, 0, true},
      {"entry 183", 183, 0.0f, 0.0f, -1.0f, 4, 4, 0, false},
      {"entry 191", 191, 0.0f, 0.0f, -1.0f, 4, 4, 0, true},
      {"entry 192", 192, 0.0f, 0.0f, -1.0f, 4, 4, 0, false},
      {"entry 197", 197, 0.0f, 0.0f, -1.0f, 4, 4, 0, false},
  };
  for (const Case& c : cases) {
    f.clear_calls();
    f.set_u32(kCount, 0);
    pad(0, 0, 0x200);
    list(0, c.n, c.x, c.y, c.z, c.width);
    f.set_u8(credit(c.n) + 18, c.us_width);
    answers[kSavedUS] = {c.us};
    frame();
    EXPECT_EQ(targeted(c.n), c.hit) << c.what;
  }
}

TEST_F(StaffRollHits, ACornerAtTheViewPlaneTakesTheEntryOut) {
  // The anchor in front, but corner 2 reaches the plane.
  pad(0, 0, 0x200);
  list(0, 80, 0.0f, 0.0f, -1.0f);
  f.set_f32(kCorners + 24 + 8, 1.0f);
  frame();
  EXPECT_FALSE(targeted(80));
  EXPECT_EQ(calls_of(kMtxMultVec), 3u);
}

TEST_F(StaffRollHits, FromTheFinishNoEntryIsTargetedButColoursStillReset) {
  pad(0, 0, 0x200);
  list(0, 90, 0.0f, 0.0f, -1.0f);
  f.set_u32(kCounter, 4741);
  f.set_u32(kResult, 0x80E0F000);
  frame();
  EXPECT_FALSE(targeted(90));
  EXPECT_EQ(calls_of(kMtxMultVec), 0u);
  EXPECT_EQ(calls_of(kSavedUS), 0u);
  EXPECT_EQ(colour(90, 0), 0xB0B1B2B3u);
}

}  // namespace
}  // namespace korv::game::gm_staffroll
