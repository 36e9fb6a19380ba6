// The quarnth stage's main object update on the port fixture: the swing
// reaction, the decoration countdown, the element machinery's calls, the
// four-state cycle with its spin steps, the anchor and edge refresh, the
// floor line built from the active elements, and the generator.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <fmt/format.h>

#include "game/tests/stage_grquarnth_fixture.h"

namespace korv::game::stage_grquarnth_main_object_test {
namespace {

namespace q = stage_grquarnth_fixture;

// Guest functions by address. kMain is the one the tests run; SetUp replaces the other seven with
// stubs that answer zero, so each test decides what the update sees from them.
constexpr u32 kMain = 0x801D881C, kSwing = 0x801DA528, kDecorate = 0x801DAA08, kStep = 0x801DB3CC;
constexpr u32 kJoints = 0x801DC260, kCapsule = 0x801DBB60, kSpawner = 0x801DC408, kMake = 0x801DAE70;
// Bare addresses used as identities: the stubs and planted fields hand them out, and the tests
// compare them to learn which joint or object reached which call.
constexpr u32 kJ14 = 0x80640000, kJP1 = 0x80641000, kSecond = 0x80642000, kGen = 0x80643000;

// The guest's call sites in the order of the function's steps.
const std::vector<u32> kSites = {
    kSwing, q::grAnime_801C7FF8, q::grAnime_801C78FC, q::grAnime_801C7FF8, q::grAnime_801C78FC, kDecorate, q::TUL_Randf,
    kStep, kJoints, kCapsule, kSpawner,
    // idle
    q::grAnime_801C8098, q::grAnime_801C7980, q::grAnime_801C8098, q::grAnime_801C7980,
    // preparing
    q::grAnime_801C83D0, q::TUL_Randf,
    // resting
    q::grAnime_801C8098, q::grAnime_801C7980, q::grAnime_801C8098, q::grAnime_801C7980,
    // spinning
    q::TUL_Randf, kMake, q::TUL_Randf, kMake, q::grAnime_801C83D0,
    // anchor and edge
    q::Ground_801C3FA4, q::lb_8000B1CC, q::lb_8000B1CC,
    // floor
    q::mpJointListAdd, q::mpLib_80057424, q::Ground_801C3FA4, q::kAssert, q::lb_8000B1CC, q::Ground_801C3FA4,
    q::kAssert, q::lb_8000B1CC, q::mpVtxSetPos, q::mpLib_80055E24, q::mpLib_80057BC0,
    // level and generator
    q::Ground_801C4368, q::Ground_801C3FA4, q::grYelkGenerator_801CA43C, q::Ground_UpdateMapColl, q::lb_800115F4};

// Flattens the call record into one list of targets in call order. calls_to sees one function at a
// time, so checks on the order between different functions need this list.
std::vector<u32> targets(const testing::PortFixture& f) {
  std::vector<u32> out;
  for (const auto& c : f.calls()) out.push_back(c.target);
  return out;
}

// Prepares an idle cycle on which one frame runs without any reaction: swing state 0, no lost
// member, a positive decoration timer and animations that have not ended. Each test then changes
// just the input it is about.
struct QuarnthMainObject : q::QuarnthBase {
  // The joint stub reads these through its captured this pointer at call time, so a test can set
  // one to zero after SetUp and the next frame sees it.
  u32 j14 = kJ14, jp1 = kJP1;
  void SetUp() override {
    QuarnthBase::SetUp();
    clear_table();
    // A call's place in kSites fixes its return offset: the entry at index n returns at 4 * (n +
    // 1). The second entry gives 8 and the fourth 16, so inserting or removing an entry shifts the
    // offsets checked below.
    plant_calls(f, kMain, kSites);
    for (const u32 own : {kSwing, kDecorate, kStep, kJoints, kCapsule, kSpawner, kMake}) result(own, 0);
    f.set_u32(q::kGround + 0xF0, q::kPartner);
    f.set_u32(q::kGround + 0xFC, kGen);
    f.set_u32(q::kGround + 0x100, kSecond);
    f.set_u32(q::kGround + 0xEC, 0);
    f.set_u16(q::kGround + 0xC4, 0);
    // Positive, so frames take no random draw for the decoration and the first draw belongs to the
    // cycle step under test.
    f.set_u16(q::kGround + 0xF8, 40);
    f.stub(q::Ground_801C3FA4, [this](rt::Cpu& cpu) {
      const u32 g = cpu.regs.gpr[3], i = cpu.regs.gpr[4];
      // Any other pair of object and joint number yields 0xDEAD0000, which then shows up in the
      // compared arguments instead of passing as a real joint.
      cpu.regs.gpr[3] = g == q::kGObj && i == 14 ? j14 : g == q::kPartner && i == 1 ? jp1 : 0xDEAD0000;
    });
    // The world point of an offset: the left block's joint at (0, 20), the partner's at (60, 50).
    f.stub(q::lb_8000B1CC, [](rt::Cpu& cpu) {
      const bool left = cpu.regs.gpr[3] == kJ14;
      rt::write32(cpu, cpu.regs.gpr[5], q::bits(left ? 0.0f : 60.0f));
      rt::write32(cpu, cpu.regs.gpr[5] + 4, q::bits(left ? 20.0f : 50.0f));
      rt::write32(cpu, cpu.regs.gpr[5] + 8, 0);
    });
    // The right end of the floor. With the left end at 0 and six cells, each cell is 60 / 6 = 10
    // wide, which gives the x values 10, 20 and 30 checked below.
    f.set_f32(q::kEdges + 12, 60.0f);
    f.set_f32(0x804DB088, 0.25f);    // start frame
    f.set_f32(0x804DB098, 1.5f);     // rate
    f.set_f32(0x804DB09C, 29.5f);    // struck frame
    f.set_f32(0x804DB0B0, 6.0f);     // cells
    f.set_f32(0x804DB0B4, -100.0f);  // floor base
    f.set_f64(0x804DB0A0, 1.0);
    f.set_f64(0x804DB0A8, 0.5);
    f.set_f64(0x804DB0B8, 3.0);
    f.set_f64(0x804DB0C0, 5.0);
    f.set_f64(0x804DB0C8, 4503601774854144.0);
    // The first pair bounds the rest and the second the decoration pause. A draw of 0.5 gives 10 +
    // 0.5 * (20 - 10) = 15 frames of rest and 100 + 0.5 * (200 - 100) = 150 frames of pause.
    const f32 p[] = {10.0f, 20.0f, 100.0f, 200.0f};
    for (u32 k = 0; k < 4; ++k) f.set_f32(q::kParams + 4 * k, p[k]);
    f.set_u32(q::kParams + 0x10, 2);
    f.set_f32(q::kParams + 0x58, 1.0f);
    f.set_f32(q::kParams + 0x5C, 3.0f);
    f1_results(q::TUL_Randf, {0.5});
    // Zero means the animation is still running, which holds the preparing and spinning states
    // where they are.
    result(q::grAnime_801C83D0, 0);
  }
  mem::WriteLog frame() {
    args({q::kGObj});
    return run(kMain);
  }
  // Packs the four integer and two float arguments of an animation request into one string, so
  // that a mismatch shows the whole request: object, three numbers, start frame and rate.
  std::string anim(const testing::StubCall& c) {
    return fmt::format("{:x} {} {} {} {} {}", c.arg(3), c.arg(4), c.arg(5), c.arg(6), c.farg(1), c.farg(2));
  }
  // Gives vertex index and height for each vertex set, in call order. The x position is left out,
  // so tests that care about it read farg(1) themselves.
  std::vector<std::string> vertices() {
    std::vector<std::string> out;
    for (const auto& c : f.calls_to(q::mpVtxSetPos)) out.push_back(fmt::format("{} {}", c.arg(3), c.farg(2)));
    return out;
  }
};

// A reaction needs a state that differs from the one kept at +0xEC and is also 1 or 3. State 1
// starts animation 1 at the struck frame 29.5, state 3 starts animation 2 at 0.25.
TEST_F(QuarnthMainObject, ReactsOnceToEachNewSwingState) {
  struct Case {
    u32 seen, v;
    std::string anim;
  };
  for (const Case& c : std::vector<Case>{{0, 1, "80600000 21 1 1 29.5 1.5"},
                                         {0, 3, "80600000 21 1 2 0.25 1.5"},
                                         {3, 3, ""},
                                         {1, 2, ""},
                                         {1, 0x80, ""}}) {
    SCOPED_TRACE(fmt::format("{} -> {}", c.seen, c.v));
    f.clear_calls();
    result(kSwing, c.v);
    f.set_u32(q::kGround + 0xEC, c.seen);
    frame();
    const auto swing = f.calls_to(kSwing)[0];
    EXPECT_EQ(fmt::format("{:x} {:x} {} {}", swing.arg(3), swing.arg(4), swing.arg(5), swing.arg(6)),
              fmt::format("{:x} {:x} 1 2", q::kGObj, q::kGround + 0xC8));
    // The new state is kept even when it starts nothing, as with 2 and 0x80; otherwise the next
    // frame would compare against an outdated value.
    EXPECT_EQ(u32_at(q::kGround + 0xEC), c.v);
    const auto a = f.calls_to(q::grAnime_801C7FF8);
    ASSERT_EQ(a.size(), c.anim.empty() ? 0u : 1u);
    if (!c.anim.empty()) {
      EXPECT_EQ(anim(a[0]), c.anim);
      const auto b = f.calls_to(q::grAnime_801C78FC)[0];
      EXPECT_EQ(fmt::format("{:x} {} {}", b.arg(3), b.arg(4), b.arg(5)), "80600000 21 1");
      // Both states request through the same function, so the return offset is what tells the two
      // branches apart.
      EXPECT_EQ(testing::return_offsets(f, kMain, q::grAnime_801C7FF8)[0], c.v == 1 ? 8u : 16u);
    }
  }
}

TEST_F(QuarnthMainObject, DecorationCountsDownAndTriesWhenItWasNegative) {
  struct Case {
    u16 t;
    bool tries;
    u16 after;
  };
  // The timer is signed and is tested before it is lowered: 0 becomes 0xFFFF without a try, and
  // the try comes on the following frame. 0xFFFF and 0x8000 both count as negative.
  for (const Case c : {Case{5, false, 4}, Case{0, false, 0xFFFF}, Case{0xFFFF, true, 150}, Case{0x8000, true, 150}}) {
    SCOPED_TRACE(c.t);
    f.clear_calls();
    f.set_u16(q::kGround + 0xF8, c.t);
    // The attempt succeeds, which is what lets the timer restart at 150 from the 0.5 draw.
    result(kDecorate, 1);
    frame();
    EXPECT_EQ(count(kDecorate), c.tries ? 1u : 0u);
    EXPECT_EQ(u16_at(q::kGround + 0xF8), c.after);
  }
}

// Filters the full call list down to the four machinery functions, so unrelated calls between them
// do not matter but their relative order does. The collision update and lb_800115F4 must close the
// frame.
TEST_F(QuarnthMainObject, RunsTheElementMachineryInOrder) {
  frame();
  const auto t = targets(f);
  std::vector<u32> machinery;
  for (const u32 x : t)
    if (x == kStep || x == kJoints || x == kCapsule || x == kSpawner) machinery.push_back(x);
  EXPECT_EQ(machinery, (std::vector<u32>{kStep, kJoints, kCapsule, kSpawner}));
  EXPECT_EQ(f.calls_to(kStep)[0].arg(3), q::kGObj);
  EXPECT_EQ(f.calls_to(kCapsule)[0].arg(3), kSecond);
  EXPECT_EQ(f.calls_to(kSpawner)[0].arg(3), q::kGObj);
  EXPECT_EQ(t.back(), q::lb_800115F4);
  EXPECT_EQ(t[t.size() - 2], q::Ground_UpdateMapColl);
  EXPECT_EQ(f.calls_to(q::Ground_UpdateMapColl)[0].arg(3), q::kGObj);
}

TEST_F(QuarnthMainObject, ALostMemberStartsThePreparingAnimation) {
  // A nonzero answer from the element step is the signal for a lost member; it moves the idle
  // state 0 to 1 in the same frame.
  result(kStep, 1);
  frame();
  EXPECT_EQ(u16_at(q::kGround + 0xC4), 1u);
  const auto a = f.calls_to(q::grAnime_801C8098);
  ASSERT_EQ(a.size(), 2u);
  EXPECT_EQ(anim(a[0]), "80600000 14 1 3 0.25 1.5");
  EXPECT_EQ(anim(a[1]), "80603000 1 1 3 0.25 1.5");
  const auto b = f.calls_to(q::grAnime_801C7980);
  EXPECT_EQ(fmt::format("{:x} {} {} / {:x} {} {}", b[0].arg(3), b[0].arg(4), b[0].arg(5), b[1].arg(3), b[1].arg(4),
                        b[1].arg(5)),
            "80600000 14 1 / 80603000 1 1");
  // Not idle any more: no floor line this frame.
  EXPECT_EQ(count(q::mpVtxSetPos), 0u);
  // Outside the idle state the update calls mpLib_80057BC0 with 0 in place of building the line.
  ASSERT_EQ(count(q::mpLib_80057BC0), 1u);
  EXPECT_EQ(f.calls_to(q::mpLib_80057BC0)[0].arg(3), 0u);
}

// The first frame shows that a running animation leaves the state alone; the second reports its
// end, and the rest timer becomes 15.
TEST_F(QuarnthMainObject, PreparingEndsIntoARandomRest) {
  f.set_u16(q::kGround + 0xC4, 1);
  frame();
  EXPECT_EQ(u16_at(q::kGround + 0xC4), 1u);
  f.clear_calls();
  result(q::grAnime_801C83D0, 1);
  frame();
  EXPECT_EQ(u16_at(q::kGround + 0xC4), 2u);
  EXPECT_EQ(u16_at(q::kGround + 0xC6), 15u);
  const auto a = f.calls_to(q::grAnime_801C83D0)[0];
  EXPECT_EQ(fmt::format("{:x} {} {}", a.arg(3), a.arg(4), a.arg(5)), "80600000 14 1");
}

TEST_F(QuarnthMainObject, RestingEndsIntoTheSpin) {
  f.set_u16(q::kGround + 0xC4, 2);
  // From 1 the rest lasts two more frames: the first lowers the timer to 0 and stays in state 2,
  // the second lowers it to 0xFFFF and enters state 3.
  f.set_u16(q::kGround + 0xC6, 1);
  // Nonzero leftovers in the spin counter and the spawn delay, so that their reset on entering the
  // spin is visible.
  f.set_u16(q::kGround + 0xF6, 0x1234);
  f.set_u32(q::kSpawnDelay, 77);
  frame();
  EXPECT_EQ(u16_at(q::kGround + 0xC4), 2u);
  EXPECT_EQ(u16_at(q::kGround + 0xC6), 0u);
  f.clear_calls();
  frame();
  EXPECT_EQ(u16_at(q::kGround + 0xC4), 3u);
  EXPECT_EQ(u16_at(q::kGround + 0xC6), 0xFFFFu);
  EXPECT_EQ(u16_at(q::kGround + 0xF6), 0u);
  EXPECT_EQ(u32_at(q::kSpawnDelay), 0u);
  const auto a = f.calls_to(q::grAnime_801C8098);
  ASSERT_EQ(a.size(), 2u);
  EXPECT_EQ(anim(a[0]), "80600000 14 1 4 0.25 1.5");
  EXPECT_EQ(anim(a[1]), "80603000 1 1 4 0.25 1.5");
  // The idle branch makes the same pair of requests from offsets 48 and 56, so 72 and 80 prove
  // that the resting branch made these.
  EXPECT_EQ(testing::return_offsets(f, kMain, q::grAnime_801C8098), (std::vector<u32>{72, 80}));
}

TEST_F(QuarnthMainObject, SpinStepsCreateMembersFromTheOutsideIn) {
  // Every element gets its own x and y, so a new member's position tells which element it was
  // copied from: 1 is element 0, 61 is element 6.
  for (u32 i = 0; i < 7; ++i) put_element(i, 1, 10.0f * f32(i) + 1.0f, -f32(i) - 0.5f);
  struct Case {
    u16 count;  // before the frame
    u32 period;
    std::vector<std::string> made;
  };
  // The counter is raised first and acts when it is a multiple of the period. With period 2,
  // counts 2, 4 and 6 are steps 1, 2 and 3, and 8 is past the last step. Step s copies elements s
  // - 1 and 7 - s; at step 3 just the right one is made. Period 0 makes nothing, and 0xFFFF over
  // 0xFFFFFFFF is -1 / -1, so step 1.
  for (const Case& c : std::vector<Case>{{1, 2, {"1 4 1 -0.5 1.5", "5 4 61 -6.5 1.375"}},
                                         {3, 2, {"2 4 11 -1.5 1.5", "4 4 51 -5.5 1.375"}},
                                         {5, 2, {"3 4 41 -4.5 1.5"}},
                                         {2, 2, {}},
                                         {7, 2, {}},
                                         {0, 1, {"1 4 1 -0.5 1.5", "5 4 61 -6.5 1.375"}},
                                         {1, 0, {}},
                                         {0xFFFE, 0xFFFFFFFF, {"1 4 1 -0.5 1.5", "5 4 61 -6.5 1.375"}}}) {
    SCOPED_TRACE(fmt::format("{} / {}", c.count, c.period));
    f.clear_calls();
    f.set_u16(q::kGround + 0xC4, 3);
    f.set_u16(q::kGround + 0xF6, c.count);
    f.set_u32(q::kParams + 0x10, c.period);
    // The left member takes the first draw and the right one the second: 1 + 2 * 0.25 = 1.5 and 1
    // + 0.5 * 0.75 = 1.375.
    f1_results(q::TUL_Randf, {0.25, 0.75});
    frame();
    EXPECT_EQ(u16_at(q::kGround + 0xF6), u16(c.count + 1));
    std::vector<std::string> made;
    for (const auto& m : f.calls_to(kMake))
      made.push_back(fmt::format("{} {} {} {} {}", m.arg(3), m.arg(4), m.farg(1), m.farg(2), m.farg(3)));
    // The decoration's draw is not taken here (its timer is positive).
    if (c.made.size() == 1) {
      // Only the right member: its draw is the first.
      ASSERT_EQ(made.size(), 1u);
      // With no left member the right one uses up the draw of 0.25, so its last value is 1 + 0.5 *
      // 0.25 = 1.125.
      EXPECT_EQ(made[0], "3 4 41 -4.5 1.125");
      EXPECT_EQ(testing::return_offsets(f, kMain, kMake), (std::vector<u32>{100}));
    } else {
      EXPECT_EQ(made, c.made);
      if (!made.empty()) {
        EXPECT_EQ(testing::return_offsets(f, kMain, kMake), (std::vector<u32>{92, 100}));
      }
    }
    EXPECT_EQ(u16_at(q::kGround + 0xC4), 3u);
  }
}

// When the spin animation ends, elements in state 4 become active before the floor is built, so
// element 2 already lifts the line in this frame. Elements 8 and 9 lie far off the floor and leave
// its heights alone.
TEST_F(QuarnthMainObject, TheSpinsEndActivatesNewMembersAndBuildsTheFloorAtOnce) {
  put_element(2, 4, 25.0f, 30.0f, 2.0f);
  put_element(8, 4, 1000.0f, 1000.0f, 2.0f);
  put_element(9, 0x84, 1000.0f, 1000.0f, 2.0f);
  f.set_u16(q::kGround + 0xC4, 3);
  f.set_u16(q::kGround + 0xF6, 0);
  result(q::grAnime_801C83D0, 1);
  const auto log = frame();
  EXPECT_EQ(u16_at(q::kGround + 0xC4), 0u);
  EXPECT_EQ(u8_at(q::element(2)), 1u);
  EXPECT_EQ(u8_at(q::element(8)), 1u);
  EXPECT_EQ(u8_at(q::element(9)), 0x84u);
  // Exactly two stores reach the 720-byte table. State 0x84 is compared as a whole byte, so its
  // low bits do not make it a 4.
  EXPECT_EQ(stores_in(log, q::kTable, q::kTable + 720).size(), 2u);
  EXPECT_EQ(vertices(), (std::vector<std::string>{"0 20", "1 30", "2 40", "3 40", "4 40", "5 50"}));
}

// Values outside 0 to 3, including a negative one, match no branch even when a lost member and an
// ended animation are both reported.
TEST_F(QuarnthMainObject, OtherCycleValuesDoNothing) {
  for (const u16 s : {4, 0x8000}) {
    f.clear_calls();
    f.set_u16(q::kGround + 0xC4, s);
    result(kStep, 1);
    result(q::grAnime_801C83D0, 1);
    frame();
    EXPECT_EQ(u16_at(q::kGround + 0xC4), s);
    EXPECT_EQ(count(q::grAnime_801C8098) + count(kMake) + count(q::grAnime_801C83D0), 0u);
    EXPECT_EQ(count(q::mpLib_80057BC0), 1u);
  }
}

TEST_F(QuarnthMainObject, RefreshesTheLeftAnchorAndEdge) {
  for (u32 k = 0; k < 6; ++k) f.set_f32(0x803B7FF0 + 12 + 4 * k, 0.5f + f32(k));
  std::vector<std::vector<f32>> offsets;
  // The offset vectors live in the update's stack frame, so they are read while the call is
  // running rather than after the frame has returned.
  f.stub(q::lb_8000B1CC, [&offsets](rt::Cpu& cpu) {
    std::vector<f32> v;
    for (u32 k = 0; k < 3; ++k) v.push_back(std::bit_cast<f32>(rt::read32(cpu, cpu.regs.gpr[4] + 4 * k)));
    offsets.push_back(v);
  });
  f.set_u16(q::kGround + 0xC4, 4);  // no floor line
  const u32 sp = f.cpu().regs.gpr[1];
  frame();
  const auto pts = f.calls_to(q::lb_8000B1CC);
  ASSERT_EQ(pts.size(), 2u);
  const u32 fr = sp - 200;
  EXPECT_EQ(fmt::format("{:x} {:x} {:x}", pts[0].arg(3), pts[0].arg(4), pts[0].arg(5)),
            fmt::format("{:x} {:x} 8049f158", kJ14, fr + 128));
  EXPECT_EQ(fmt::format("{:x} {:x} {:x}", pts[1].arg(3), pts[1].arg(4), pts[1].arg(5)),
            fmt::format("{:x} {:x} 8049f140", kJ14, fr + 116));
  EXPECT_EQ(offsets, (std::vector<std::vector<f32>>{{0.5f, 1.5f, 2.5f}, {3.5f, 4.5f, 5.5f}}));
  // Without joint 14 the points stay; the generator still runs.
  f.clear_calls();
  // A null joint skips both point refreshes but is still passed on to the generator. State 4 is
  // needed here, because the idle floor line asserts on a null joint 14.
  j14 = 0;
  frame();
  EXPECT_EQ(count(q::lb_8000B1CC), 0u);
  ASSERT_EQ(count(q::grYelkGenerator_801CA43C), 1u);
  EXPECT_EQ(f.calls_to(q::grYelkGenerator_801CA43C)[0].arg(4), 0u);
}

TEST_F(QuarnthMainObject, DrivesTheGeneratorWithTheLevel) {
  level(-42.5f, 1.0f);
  const u32 sp = f.cpu().regs.gpr[1];
  frame();
  const auto lv = f.calls_to(q::Ground_801C4368)[0];
  // The level query fills two words in the update's 200-byte frame; the generator receives the
  // level, -42.5, and not the second value.
  EXPECT_EQ(lv.arg(3), sp - 200 + 24);
  EXPECT_EQ(lv.arg(4), sp - 200 + 20);
  const auto gen = f.calls_to(q::grYelkGenerator_801CA43C)[0];
  EXPECT_EQ(gen.arg(3), kGen);
  EXPECT_EQ(gen.arg(4), kJ14);
  EXPECT_EQ(gen.farg(1), -42.5);
  EXPECT_EQ(f.cpu().regs.gpr[1], sp);
}

TEST_F(QuarnthMainObject, FloorLineWithoutElementsRunsBetweenTheEnds) {
  frame();
  const auto t = targets(f);
  // Joint list, floor, vertices, commit.
  std::vector<u32> floor;
  // mpLib_80057BC0 is let through the filter although it is absent from the wanted list, which
  // proves that an idle frame does not call it.
  for (const u32 x : t)
    if (x == q::mpJointListAdd || x == q::mpLib_80057424 || x == q::mpVtxSetPos || x == q::mpLib_80055E24 ||
        x == q::mpLib_80057BC0)
      floor.push_back(x);
  std::vector<u32> want = {q::mpJointListAdd, q::mpLib_80057424};
  want.insert(want.end(), 6, q::mpVtxSetPos);
  want.push_back(q::mpLib_80055E24);
  EXPECT_EQ(floor, want);
  EXPECT_EQ(f.calls_to(q::mpJointListAdd)[0].arg(3), 0u);
  EXPECT_EQ(f.calls_to(q::mpLib_80057424)[0].arg(3), 0u);
  EXPECT_EQ(f.calls_to(q::mpLib_80055E24)[0].arg(3), 0u);
  // The slope limit runs forward and back in turn: cell 4 is raised from the
  // right end after cell 3 took its value, so cell 3 is not raised again.
  EXPECT_EQ(vertices(), (std::vector<std::string>{"0 20", "1 10", "2 0", "3 -10", "4 40", "5 50"}));
  const auto v = f.calls_to(q::mpVtxSetPos);
  EXPECT_EQ(v[0].farg(1), 0.0);
  EXPECT_EQ(v[5].farg(1), 60.0);
}

TEST_F(QuarnthMainObject, FloorLineRaisesTheCellsUnderActiveElements) {
  struct Case {
    std::string what;
    f32 x, y;
    std::vector<std::string> cells;
    std::vector<std::pair<u32, f64>> xs;
  };
  // An element lifts the cells within its reach to 10 above its own y: y 30 gives 40 at x 20 and
  // 30, and y 80 gives 90 at x 10. The slope limit then lifts the neighbours, such as cell 1 to 40
  // - 10 = 30. The two end vertices keep the heights of their joints.
  for (const Case& c : std::vector<Case>{
           {"in the middle", 25.0f, 30.0f, {"0 20", "1 30", "2 40", "3 40", "4 40", "5 50"}, {{2, 20.0}, {3, 30.0}}},
           {"left of the floor", -20.0f, 80.0f, {"0 20", "1 10", "2 0", "3 -10", "4 40", "5 50"}, {}},
           {"right of the floor", 200.0f, 80.0f, {"0 20", "1 10", "2 0", "3 -10", "4 40", "5 50"}, {}},
           {"near the left end", 5.0f, 80.0f, {"0 20", "1 90", "2 80", "3 70", "4 60", "5 50"}, {{1, 10.0}}},
       }) {
    SCOPED_TRACE(c.what);
    f.clear_calls();
    clear_table();
    put_element(11, 1, c.x, c.y, 2.0f);
    // At height 500 this element would dominate the line if its state 2 were taken for active.
    put_element(12, 2, 30.0f, 500.0f, 2.0f);  // struck: not part of the floor
    frame();
    EXPECT_EQ(vertices(), c.cells);
    const auto v = f.calls_to(q::mpVtxSetPos);
    ASSERT_EQ(v.size(), 6u);
    for (const auto& [k, x] : c.xs) {
      EXPECT_EQ(v[k].farg(1), x) << k;
    }
  }
}

TEST_F(QuarnthMainObject, FloorLineAssertsWithoutTheEndJoints) {
  struct Case {
    u32 j14, jp1, line;
  };
  // Each row removes one end joint, and the asserted line number tells which of the two checks
  // stopped the frame. The state stays 0 from SetUp, since only the idle state builds the floor.
  for (const Case c : {Case{0, kJP1, 659}, Case{kJ14, 0, 665}}) {
    SCOPED_TRACE(c.line);
    j14 = c.j14;
    jp1 = c.jp1;
    // The assert stub leaves the guest code by throwing, so the failure line after the frame is
    // reached just when no assertion came.
    try {
      frame();
      ADD_FAILURE() << "no assertion";
    } catch (const q::AssertStop& stop) {
      EXPECT_EQ(stop.file, q::kUnitFile);
      EXPECT_EQ(stop.line, c.line);
      EXPECT_EQ(stop.text, 0x803E1CE0u);
    }
  }
}

}  // namespace
}  // namespace korv::game::stage_grquarnth_main_object_test
