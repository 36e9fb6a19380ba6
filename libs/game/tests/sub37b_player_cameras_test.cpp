// The player-centred camera set-ups (modes 2, 3 and 5), the debug modes 7
// and 8 with their saved mode, and the snap of both transforms to their
// targets.
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <set>

#include "ppc/fp.h"
#include "sub37b_fixture.h"

namespace korv::game::sub37b {
namespace {

// The routines under test take their slot in r3 and, for modes 2 and 5, a port in r4. Several
// arguments below carry extra high bits to show that only the low byte is stored.
constexpr u32 kModeTwo = 0x8002F784;
constexpr u32 kModeThree = 0x8002F7AC;
constexpr u32 kFollow = 0x8002F9E4;
constexpr u32 kFollowTwin = 0x8002FC7C;
constexpr u32 kSetFollowFov = 0x80030730;
constexpr u32 kEnterSeven = 0x8002FEEC;
constexpr u32 kEnterEight = 0x8003006C;
constexpr u32 kLeaveDebug = 0x800300F0;
constexpr u32 kFollowedPosition = 0x8003019C;
constexpr u32 kSnap = 0x8002F3AC;
constexpr u32 kEntity = 0x80670000;
constexpr u32 kBox = 0x80672000;

std::array<f32, 3> vec(PortFixture& f, u32 a) { return {single(f, a), single(f, a + 4), single(f, a + 8)}; }

// The expected list holds the complete stores in order: mode, slot, port, then the two angles
// cleared from 9. The word planted at cam(0x2D0) has no entry, so the limits must stay untouched
// in this mode.
TEST(Sub37bModeTwo, StoresSlotPortAndLevelAngles) {
  PortFixture f;
  register_camera(f);
  f.set_f32(cam(0x2C8), 9.0f);
  f.set_f32(cam(0x2CC), 9.0f);
  f.set_u32(cam(0x2D0), 0x12345678);
  f.cpu().regs.gpr[3] = 0x1203;
  f.cpu().regs.gpr[4] = 0x3401;
  const auto texts = testing::store_texts(f.call(kModeTwo));
  EXPECT_EQ(texts, (std::vector<std::string>{"80452C6C: 00000002", "80452F2C: 03", "80452F2D: 01",
                                             "80452F30: 00000000", "80452F34: 00000000"}));
}

// One row of the mode 3 table. The randf values are consumed in order, and what each one means
// depends on subject: with one they are the reversal, the yaw fraction and the pitch fraction;
// without one, the pitch fraction and then the yaw fraction.
struct ModeThreeCase {
  const char* what;
  bool subject;
  f32 facing;
  u32 randi;
  std::vector<f32> randf;
  u32 side_getter;  // 0: none
  f32 yaw;
};

// Yaw is a random fraction of the stage's angle limit on the chosen side, positive for left and
// negative for right: 0.25 * 0.7 = 0.175 or 0.25 * -0.4 = -0.1. The side comes from the facing,
// and a first draw below a quarter swaps it: 4 * 0.2 = 0.8 is under 1, 4 * 0.5 = 2 is not.
TEST(Sub37bModeThree, RandomAnglesOnTheSideTheSubjectFaces) {
  const f64 pi = 3.141592653589793;
  // Maps a draw from 0 to 1 onto -pi/16 to pi/16, so 0.75 gives pi/32. The product and subtraction
  // are fused in double and rounded to single once at the end; rounding in between could change
  // the last bit.
  const auto pitch_of = [pi](f32 u) { return f32(ppc::frsp(ppc::fmsub(ppc::fdiv(pi, 8.0), u, ppc::fdiv(pi, 16.0)))); };
  const f32 left = 0.7f, right = 0.4f;
  const ModeThreeCase cases[] = {
      {"facing right, 4u >= 1: the left limit", true, 1.0f, 0, {0.5f, 0.25f, 0.75f}, kAngleLeft,
       f32(ppc::fmuls(0.25f, left))},
      {"facing right, 4u < 1: reversed", true, 1.0f, 0, {0.2f, 0.25f, 0.75f}, kAngleRight,
       f32(ppc::fmuls(0.25f, -right))},
      {"facing left", true, -1.0f, 0, {0.5f, 0.25f, 0.75f}, kAngleRight, f32(ppc::fmuls(0.25f, -right))},
      {"facing 0: the coin decides", true, 0.0f, 1, {0.5f, 0.25f, 0.75f}, kAngleLeft, f32(ppc::fmuls(0.25f, left))},
      {"facing -0.0: the coin decides", true, -0.0f, 1, {0.5f, 0.25f, 0.75f}, kAngleLeft,
       f32(ppc::fmuls(0.25f, left))},
      {"facing NaN: the coin decides", true, std::bit_cast<f32>(0x7FC00007u), 0, {0.5f, 0.25f, 0.75f}, kAngleRight,
       f32(ppc::fmuls(0.25f, -right))},
      // 4 x NaN < 1.0 fails: the side is not reversed.
      {"facing right, a NaN draw: not reversed", true, 1.0f, 0,
       {std::bit_cast<f32>(0x7FC00008u), 0.25f, 0.75f}, kAngleLeft, f32(ppc::fmuls(0.25f, left))},
      {"no subject: full circle", false, 0.0f, 0, {0.75f, 0.3f}, 0,
       f32(ppc::frsp(ppc::fmsub(6.283185307179586, 0.3f, pi)))},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    PortFixture f;
    register_camera(f);
    f.stub(kGetEntity, [&c](rt::Cpu& cpu) { cpu.regs.gpr[3] = c.subject ? kEntity : 0; });
    returns_r3(f, kGetCameraSubject, kBox);
    f.set_f32(kBox + 0x28, c.facing);
    returns_r3(f, kRandi, c.randi);
    // A new copy for each row, since the stub below removes the values as it hands them out.
    std::vector<f32> draws = c.randf;
    f.stub(kRandf, [&draws](rt::Cpu& cpu) {
      cpu.regs.fpr[1].ps0 = draws.front();
      draws.erase(draws.begin());
    });
    returns_f1(f, kAngleLeft, left);
    returns_f1(f, kAngleRight, right);
    // Low byte 2 is the slot, so the entity must be asked for 2 and not for 0x0102.
    f.cpu().regs.gpr[3] = 0x0102;
    f.call(kModeThree);
    // A leftover value would mean that a draw was skipped and the later ones were used for the
    // wrong angle.
    EXPECT_TRUE(draws.empty()) << "every random value drawn";
    EXPECT_EQ(word(f, cam(camera::mode)), 3u);
    EXPECT_EQ(rt::read8(f.cpu(), cam(0x2C4)), 2u);
    EXPECT_EQ(f.calls_to(kGetEntity).at(0).arg(3), 2u);
    // Written as two negated comparisons so that NaN, which is neither above nor below zero,
    // counts as undecided just like 0 and -0.0. A test for equality with zero would miss it.
    const bool coin = c.subject && !(c.facing > 0.0f) && !(c.facing < 0.0f);
    EXPECT_EQ(f.calls_to(kRandi).size(), coin ? 1u : 0u);
    if (!f.calls_to(kRandi).empty()) {
      EXPECT_EQ(f.calls_to(kRandi)[0].arg(3), 2u);
    }
    // Without a subject the yaw spans the full circle from -pi to pi: 2 * pi * 0.3 - pi is about
    // -1.257.
    EXPECT_EQ(single(f, cam(0x2CC)), c.yaw);
    // The pitch is the last draw with a subject and the first one without.
    EXPECT_EQ(single(f, cam(0x2C8)), pitch_of(c.subject ? c.randf[2] : c.randf[0]));
    // Only the limit of the chosen side may be asked, and neither of them without a subject.
    EXPECT_EQ(f.calls_to(kAngleLeft).size() + f.calls_to(kAngleRight).size(), c.side_getter ? 1u : 0u);
    if (c.side_getter) {
      EXPECT_EQ(f.calls_to(c.side_getter).size(), 1u);
    }
  }
}

// Scene for the follow set-up with a chosen set of occupied slots. The tuning values combine into
// a base distance b = 36 * 1.7 + 20.3 = 81.5, from which the start distance and both distance
// limits are derived.
struct FollowScene {
  PortFixture f;
  explicit FollowScene(std::set<u32> occupied) {
    register_camera(f);
    // The set is captured by value because the stub runs after the constructor's parameter is
    // gone. Each occupied slot gets its own entity address, kEntity plus the slot.
    f.stub(kGetEntity, [occupied](rt::Cpu& cpu) {
      cpu.regs.gpr[3] = occupied.count(cpu.regs.gpr[3]) ? kEntity + cpu.regs.gpr[3] : 0;
    });
    stage_bounds(f, -150.0f, 170.0f, 120.0f, -40.0f);
    returns_f1(f, kAngleUp, 0.11f);
    returns_f1(f, kAngleDown, 0.22f);
    returns_f1(f, kAngleRight, 0.33f);
    returns_f1(f, kAngleLeft, 0.44f);
    for (u32 a : {kZoomStep, kTurnStep, kPanStep}) f.stub(a);
    vector_helpers(f);
    f.set_f32(kTuning + 0x40, 36.0f);
    f.set_f32(kTuning + 0x8C, 1.7f);
    f.set_f32(kTuning + 0x90, 20.3f);
    f.set_f32(kTuning + 0x94, 0.35f);
    f.set_f32(kTuning + 0x98, 4.5f);
    f.set_f32(kTuning + 0xA4, -500.0f);
    f.set_f32(kTuning + 0xA8, 700.0f);
    put_vec(f, cam(0x308), 11.0f, 22.0f, 33.0f);
  }
};

// The search starts at the slot in r3 and moves up to an occupied one: from 0 with only 3 occupied
// it settles on 3. With nobody present it falls back to 10. Both entry points do the same work and
// differ in the function address they store at cam(0x300).
TEST(Sub37bFollowSetUp, FillsTheLimitsAndPlacesTheTargets) {
  const struct {
    const char* what;
    u32 at, bounds_fn;
    std::set<u32> occupied;
    u32 first, slot;
  } cases[] = {
      {"slot 0 occupied", kFollow, 0x8002F908, {0, 4}, 0, 0},
      {"the first occupied from 3", kFollow, 0x8002F908, {3}, 0, 3},
      {"nobody: the free camera", kFollow, 0x8002F908, {}, 2, 10},
      {"the twin stores its own bounds function", kFollowTwin, 0x8002FBA0, {1}, 1, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    FollowScene s(c.occupied);
    PortFixture& f = s.f;
    f.cpu().regs.gpr[3] = c.first;
    f.cpu().regs.gpr[4] = 0x0103;
    f.call(c.at);
    // Computed with the fused instruction, as separately rounded steps could give a different
    // single.
    const f32 b = f32(ppc::fmadds(36.0f, 1.7f, 20.3f));
    EXPECT_EQ(word(f, cam(camera::mode)), 5u);
    // Slot and port go to cam(0x304) and cam(0x305), apart from the pair at cam(0x2C4) that modes
    // 1 to 3 use.
    EXPECT_EQ(rt::read8(f.cpu(), cam(0x304)), c.slot);
    EXPECT_EQ(rt::read8(f.cpu(), cam(0x305)), 3u);
    EXPECT_EQ(single(f, cam(0x32C)), 36.0f);
    // The same twelve fields as in the pause set-up, but the fifth and sixth come from tuning (700
    // and -500) and the distances are 0.35 * b = 28.525 and 4.5 * b = 366.75.
    const f32 limits[] = {120.0f, -40.0f, -150.0f, 170.0f, 700.0f, -500.0f, 0.11f, 0.22f, 0.33f, 0.44f,
                          f32(ppc::fmuls(b, 0.35f)), f32(ppc::fmuls(b, 4.5f))};
    for (u32 i = 0; i < 12; ++i) EXPECT_EQ(single(f, cam(0x2D0 + 4 * i)), limits[i]) << i;
    EXPECT_EQ(word(f, cam(0x300)), c.bounds_fn);
    // The free camera starts three times as far away, at 3 * 81.5 = 244.5; any other slot starts
    // at b.
    EXPECT_EQ(single(f, cam(0x330)), c.slot == 10 ? f32(ppc::fmuls(3.0f, b)) : b);
    EXPECT_EQ(vec(f, cam(0x314)), (std::array<f32, 3>{0, 0, 0}));
    EXPECT_EQ(vec(f, cam(0x320)), (std::array<f32, 3>{0, 5, 20}));
    EXPECT_EQ(vec(f, cam(0x334)), (std::array<f32, 3>{0, 1, 0}));
    EXPECT_EQ(vec(f, kMain + 0x0C), (std::array<f32, 3>{11, 22, 33}));
    // The focus (11, 22, 33) plus the reset eye offset (0, 5, 20).
    EXPECT_EQ(vec(f, kMain + 0x24), (std::array<f32, 3>{11, 27, 53}));
    // The filter keeps the getters and step routines: all limits have to be asked before the first
    // zoom, turn or pan step.
    std::vector<u32> steps;
    for (u32 t : call_order(f))
      if (t == kZoomStep || t == kTurnStep || t == kPanStep || t == kLeft || t == kRight || t == kTop ||
          t == kBottom || t == kAngleUp || t == kAngleDown || t == kAngleRight || t == kAngleLeft)
        steps.push_back(t);
    EXPECT_EQ(steps, (std::vector<u32>{kLeft, kRight, kTop, kBottom, kAngleUp, kAngleDown, kAngleRight, kAngleLeft,
                                       kZoomStep, kTurnStep, kPanStep}));
    for (u32 t : {kZoomStep, kTurnStep, kPanStep}) {
      // Zero amounts, so these calls take no user input into account.
      EXPECT_EQ(f.calls_to(t).at(0).farg(1), 0.0) << t;
      if (t != kZoomStep) {
        EXPECT_EQ(f.calls_to(t).at(0).farg(2), 0.0) << t;
      }
    }
  }
}

// Writes the field at kTuning + 0x40 that the follow set-up multiplies for its distance and copies
// to cam(0x32C).
TEST(Sub37bFollowSetUp, TheDistanceParameterIsStoredAsASingle) {
  PortFixture f;
  register_camera(f);
  f.cpu().regs.fpr[1].ps0 = 52.5;
  f.call(kSetFollowFov);
  EXPECT_EQ(single(f, kTuning + 0x40), 52.5f);
}

// Scene for the debug modes. The word at kDebugCamera holds the mode to return to and starts at 1.
// The camera object, reached through +0x28 of the gobj, reports interest (10, 11, 12), eye (13,
// 14, 16) and field of view 27.
struct Debug {
  PortFixture f;
  explicit Debug(i32 mode) {
    register_camera(f);
    f.set_u32(cam(camera::mode), u32(mode));
    f.set_u32(kDebugCamera, 1);
    f.set_u32(cam(camera::gobj), 0x80610000);
    f.set_u32(0x80610000 + 0x28, 0x80620000);
    f.stub(kCObjGetInterest, [](rt::Cpu& cpu) {
      for (u32 i = 0; i < 3; ++i) f32_to(cpu, cpu.regs.gpr[4] + 4 * i, 10.0f + f32(i));
    });
    f.stub(kCObjGetEyePosition, [](rt::Cpu& cpu) {
      const f32 e[] = {13.0f, 14.0f, 16.0f};
      for (u32 i = 0; i < 3; ++i) f32_to(cpu, cpu.regs.gpr[4] + 4 * i, e[i]);
    });
    returns_f1(f, kCObjGetFov, 27.0f);
  }
};

// Modes 0 and 1 are saved on entry. From 4 or 7 the saved word keeps its earlier 1, so leaving
// goes back to mode 1 and not to the mode just left.
TEST(Sub37bDebugModes, EnteringSavesOnlyTheNormalModes) {
  const struct {
    i32 from;
    u32 saved;
  } cases[] = {{0, 0}, {1, 1}, {4, 1}, {7, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.from);
    Debug d(c.from);
    // Starting from mode 0 the word is preset to 9, so the expected 0 proves that it was written.
    d.f.set_u32(kDebugCamera, c.from == 0 ? 9 : 1);
    d.f.call(kEnterEight);
    EXPECT_EQ(word(d.f, cam(camera::mode)), 8u);
    EXPECT_EQ(word(d.f, kDebugCamera), c.saved);
    // Mode 8 copies the current view to +0x3C, +0x48 and +0x54; mode 7 uses its own copy at +0x20,
    // +0x2C and +0x38.
    EXPECT_EQ(vec(d.f, kDebugCamera + 0x3C), (std::array<f32, 3>{10, 11, 12}));
    EXPECT_EQ(vec(d.f, kDebugCamera + 0x48), (std::array<f32, 3>{13, 14, 16}));
    EXPECT_EQ(single(d.f, kDebugCamera + 0x54), 27.0f);
    d.f.call(kLeaveDebug);
    EXPECT_EQ(word(d.f, cam(camera::mode)), c.saved);
  }
  // Entering again must not capture the view a second time, hence no calls at all.
  Debug d(8);
  d.f.call(kEnterEight);
  EXPECT_TRUE(d.f.calls().empty()) << "already in mode 8";
}

// The eye keeps its direction from the interest, and its distance is made to suit the subject's
// size: twice the size at kBox + 0x3C divided by the tangent, 2 * 12.5 / 0.375 = 66.67.
TEST(Sub37bDebugModes, ModeSevenFitsTheSubjectIntoTheView) {
  Debug d(0);
  vector_helpers(d.f);
  returns_r3(d.f, kGetEntity, kEntity);
  returns_r3(d.f, kGetCameraSubject, kBox);
  d.f.set_f32(kBox + 0x3C, 12.5f);
  d.f.set_f32(kMain + 0x34, 40.0f);
  std::vector<f32> tan_args;
  d.f.stub(kTanf, [&tan_args](rt::Cpu& cpu) {
    tan_args.push_back(f32(cpu.regs.fpr[1].ps0));
    cpu.regs.fpr[1].ps0 = 0.375;
  });
  d.f.stub(kSqrtf, [](rt::Cpu& cpu) { cpu.regs.fpr[1].ps0 = f32(std::sqrt(f32(cpu.regs.fpr[1].ps0))); });
  // Nonzero values, so that the zeros expected later show a real reset.
  put_vec(d.f, kDebugCamera + 0x08, 1, 1, 1);
  d.f.cpu().regs.gpr[3] = 4;
  d.f.call(kEnterSeven);
  EXPECT_EQ(word(d.f, cam(camera::mode)), 7u);
  EXPECT_EQ(word(d.f, kDebugCamera + 0x04), 4u);
  EXPECT_EQ(word(d.f, kDebugCamera), 0u);
  ASSERT_EQ(tan_args.size(), 1u);
  // The angle comes from kMain + 0x34 (40 degrees), not from the 27 that the camera object
  // reports.
  EXPECT_EQ(tan_args[0], f32(ppc::fmuls(0.0174532924f, 40.0f)));
  EXPECT_EQ(vec(d.f, kDebugCamera + 0x08), (std::array<f32, 3>{0, 0, 0}));
  EXPECT_EQ(vec(d.f, kDebugCamera + 0x20), (std::array<f32, 3>{10, 11, 12}));
  EXPECT_EQ(vec(d.f, kDebugCamera + 0x2C), (std::array<f32, 3>{13, 14, 16}));
  EXPECT_EQ(single(d.f, kDebugCamera + 0x38), 27.0f);
  // eye - interest = (3, 3, 4), length sqrt(34); u = (2 * 12.5 / 0.375) / len.
  const f32 len = std::sqrt(f32(ppc::fadds(ppc::fmuls(4.0f, 4.0f), ppc::fadds(ppc::fmuls(3.0f, 3.0f), 9.0f))));
  // About 66.67 / 5.831 = 11.43. Dividing by the length here normalizes (3, 3, 4) in the same step
  // as scaling it, giving roughly (34.3, 34.3, 45.7).
  const f32 u = f32(ppc::fdivs(ppc::fdivs(ppc::fmuls(2.0f, 12.5f), 0.375f), len));
  EXPECT_EQ(vec(d.f, kDebugCamera + 0x14),
            (std::array<f32, 3>{f32(ppc::fmuls(3.0f, u)), f32(ppc::fmuls(3.0f, u)), f32(ppc::fmuls(4.0f, u))}));

  // A second entry with slot 2 looks up the fighter and subject first and only then sees that mode
  // 7 is active, so slot 4 stays and no tangent is computed.
  d.f.cpu().regs.gpr[3] = 2;
  const auto before = d.f.calls().size();
  d.f.call(kEnterSeven);
  EXPECT_EQ(word(d.f, kDebugCamera + 0x04), 4u) << "already in mode 7: nothing changes";
  EXPECT_EQ(word(d.f, cam(camera::mode)), 7u);
  EXPECT_EQ(d.f.calls_to(kTanf).size(), 1u);
  EXPECT_GT(d.f.calls().size(), before) << "the fighter and its subject are still asked for";
  // Each call of a callee called from several sites returns where its own site does.
  EXPECT_EQ(testing::return_offsets(d.f, 0x8002FEECu, 0x80034110u), (std::vector<u32>{68, 72, 68, 72}));
}

// With no entity, or with an entity that has no subject, the request is dropped and the mode stays
// 0.
TEST(Sub37bDebugModes, ModeSevenNeedsAFighterWithASubject) {
  for (bool entity : {false, true}) {
    Debug d(0);
    returns_r3(d.f, kGetEntity, entity ? kEntity : 0);
    returns_r3(d.f, kGetCameraSubject, 0);
    d.f.cpu().regs.gpr[3] = 1;
    d.f.call(kEnterSeven);
    EXPECT_EQ(word(d.f, cam(camera::mode)), 0u);
  }
}

// The result is a pointer into the subject box, at +0x1C, not a copy of the position. The slot is
// the one mode 7 stored at kDebugCamera + 0x04.
TEST(Sub37bDebugModes, TheFollowedPositionIsTheBonePosition) {
  PortFixture f;
  register_camera(f);
  f.set_u32(kDebugCamera + 0x04, 3);
  returns_r3(f, kGetEntity, kEntity);
  returns_r3(f, kGetCameraSubject, kBox);
  f.call(kFollowedPosition);
  EXPECT_EQ(f.cpu().regs.gpr[3], kBox + 0x1C);
  EXPECT_EQ(f.calls_to(kGetEntity).at(0).arg(3), 3u);
  EXPECT_EQ(f.calls_to(kGetCameraSubject).at(0).arg(3), kEntity);
}

// The mode's routine has to run before the copying: its stub sets the interest target's x to -1,
// and that value must arrive in the current interest. A zero table entry is skipped and the
// targets are copied as they stand.
TEST(Sub37bSnap, RunsTheModeOnceThenCopiesEveryTarget) {
  // The second entry has its low bit set yet must reach 0x80690000, as PowerPC branches through a
  // register ignore the two lowest address bits.
  for (u32 entry : {0u, 0x80690001u}) {
    SCOPED_TRACE(entry);
    PortFixture f;
    register_camera(f);
    f.set_u32(cam(camera::gobj), 0x80610000);
    f.set_u32(cam(camera::mode), 3);
    // Entries are four bytes wide, so +12 belongs to mode 3.
    f.set_u32(kModeTable + 12, entry);
    // Each word holds its own index, which makes every copy traceable: words 3 to 5 go to 0 to 2,
    // 9 to 11 go to 6 to 8, and 13 goes to 12. The second transform is offset by 100.
    for (u32 i = 0; i < 14; ++i) {
      f.set_f32(kMain + 4 * i, f32(i));
      f.set_f32(kAux + 4 * i, f32(100 + i));
    }
    f.stub(0x80690000, [](rt::Cpu& cpu) { f32_to(cpu, kMain + 0x0C, -1.0f); });
    f.call(kSnap);
    const auto calls = f.calls_to(0x80690000);
    EXPECT_EQ(calls.size(), entry ? 1u : 0u);
    if (entry) {
      EXPECT_EQ(calls[0].arg(3), 0x80610000u);
    }
    EXPECT_EQ(vec(f, kMain + 0x00), (std::array<f32, 3>{entry ? -1.0f : 3.0f, 4, 5}));
    EXPECT_EQ(vec(f, kMain + 0x18), (std::array<f32, 3>{9, 10, 11}));
    EXPECT_EQ(single(f, kMain + 0x30), 13.0f);
    EXPECT_EQ(vec(f, kAux + 0x00), (std::array<f32, 3>{103, 104, 105}));
    EXPECT_EQ(vec(f, kAux + 0x18), (std::array<f32, 3>{109, 110, 111}));
    EXPECT_EQ(single(f, kAux + 0x30), 113.0f);
  }
}

}  // namespace
}  // namespace korv::game::sub37b
