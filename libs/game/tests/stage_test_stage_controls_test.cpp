// The test stage: its controller-driven process (toggles, the bounded turn,
// the rotation write with its dirty rule and assert), its set-up and the
// small callbacks.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <vector>

#include "game/testing/port_fixture.h"
#include "game/tests/guest_branch.h"
#include "rt/access.h"
#include "rt/cpu.h"
#include "rt/hooks.h"

namespace korv::game::stage_test_stage_controls_test {
namespace stage_test_stage_controls_test {
namespace {

// Drives the test stage's guest functions with hand-written input words and checks the stored
// angle, the joints' words and the recorded calls. The process tests write the angle, button word
// and toggle bytes, then run one frame through process(); within it the toggles act first, then
// the turn, then the rotation write to joint 11. The init and constructor tests instead vary what
// kStageGObj answers, since a missing object or root decides how far the init gets. Setters and
// the dirty marker are stubs that only record, so a joint's flags stay as the test wrote them.
constexpr u32 kGObj = 0x80600000, kGp = 0x80610000, kRoot = 0x80620000, kJoints = 0x80630000;
constexpr u32 kStageFlags = 0x8049E754, kAngle = 0x804D6A48, kButtons = 0x804C1FF0, kToggle16 = 0x804C1FFA,
              kToggle17 = 0x804C203E, kCallbacks = 0x803E5708;
constexpr u32 kStageGObj = 0x801C14D0, kOsReport = 0x803456A8, kGxLink = 0x8039069C, kSetupProc = 0x8038FD54,
              kCamLimits = 0x801C39C0, kBlast = 0x801C3BB4, kPart = 0x801C3FA4, kGetFlags = 0x80371CE8,
              kSetFlags = 0x80371D00, kClearFlags = 0x80371F00, kDirty = 0x803732E8, kAssert = 0x80388220,
              kInitColl = 0x801C2ED0, kUpdateColl = 0x801C2FE0, kAnim = 0x801C8138, kGenerator = 0x801CAE04;
constexpr u32 kInit = 0x80206E30, kConstructor = 0x80207044, kProcess = 0x802071C4, kObject2OnInit = 0x8020716C,
              kCollisionCallback = 0x802073B0;

// Fake joints lie 0x100 apart, so joint(11) is 0x80630B00; the tests use word 0x14 as flags, 0x24
// as the rotation and 0x2C to 0x34 as the scale.
constexpr u32 joint(u32 n) { return kJoints + 0x100 * n; }
// Angles are compared as bit patterns, so a difference in the last place fails where a tolerant
// compare would pass.
u32 bits(f32 x) { return std::bit_cast<u32>(x); }
f32 single(u32 b) { return std::bit_cast<f32>(b); }

// Five and seventy degrees in radians, as single-precision values.
const f32 kStep = 0.0872664600610733f, kLimit = 1.2217304706573486f;

struct TestStageControls : ::testing::Test {
  testing::PortFixture f;
  std::vector<u32> missing;  // joints Ground_801C3FA4 does not find
  TestStageControls() {
    f.register_unit("vantor/gr/grtest");
    for (const u32 s : {kOsReport, kGxLink, kSetupProc, kCamLimits, kBlast, kSetFlags, kClearFlags, kDirty, kAssert,
                        kInitColl, kUpdateColl, kAnim, kGenerator})
      f.stub(s);
    // Looks a part up by the index in r4. An index listed in missing answers null, which is how a
    // test takes a joint away.
    f.stub(kPart, [this](rt::Cpu& c) {
      const u32 n = c.regs.gpr[4];
      c.regs.gpr[3] = std::find(missing.begin(), missing.end(), n) != missing.end() ? 0 : joint(n);
    });
    // Answers from the joint's own word 0x14, so a test chooses the flags by writing memory.
    f.stub(kGetFlags, [](rt::Cpu& c) { c.regs.gpr[3] = rt::read32(c, c.regs.gpr[3] + 0x14); });
    // Slots lie one word apart from the constructor's start; the 0 keeps the place of the on-init
    // call, whose target is read from the callback table.
    plant_calls(f, kConstructor, {kStageGObj, kOsReport, kGxLink, 0, kSetupProc});
    f.set_u32(kGObj + 0x28, kRoot);
    f.set_u32(kGObj + 0x2C, kGp);
    f.set_u32(kGp + 0x14, 0x8002);
  }
  u32 word(u32 a) { return rt::read32(f.cpu(), a); }
  f32 angle() { return single(word(kAngle)); }
  void process() {
    f.cpu().regs.gpr[3] = kGObj;
    f.call(kProcess);
  }
  // Collects one argument register over all calls to a target, in call order; an empty list means
  // the target was not called.
  std::vector<u32> args_of(u32 target, u32 reg) {
    std::vector<u32> out;
    for (const auto& c : f.calls_to(target)) out.push_back(c.arg(reg));
    return out;
  }
};

// A step is allowed by the angle before it, not by the result, so an angle just under the limit
// still moves a full step past it.
TEST_F(TestStageControls, TurnStepsAreTestedBeforeTheyAreMade) {
  struct Case {
    f32 from;
    u32 buttons;
    f32 to;
  };
  // With both buttons at the upper limit the order shows: down first gives limit - step, which is
  // below the limit, so up is then made. Up first would be refused and leave limit - step. The
  // sums are written in that order because float addition may not return to the exact starting
  // value.
  for (const Case& c : {
           Case{0.0f, 0x800, kStep},
           Case{0.0f, 0x400, -kStep},
           Case{kLimit, 0x800, kLimit},                       // not below the limit: no step
           Case{std::nextafter(kLimit, 0.0f), 0x800, std::nextafter(kLimit, 0.0f) + kStep},
           Case{-kLimit, 0x400, -kLimit},
           Case{std::nextafter(-kLimit, 0.0f), 0x400, std::nextafter(-kLimit, 0.0f) - kStep},
           Case{0.5f, 0xC00, (0.5f - kStep) + kStep},         // down first, then up
           Case{-kLimit, 0xC00, -kLimit + kStep},             // down refused, up made
           Case{kLimit, 0xC00, kLimit - kStep + kStep},       // down made, then up against the new value
           Case{0.25f, 0xFFFFF3FF, 0.25f},                    // other buttons do nothing
           Case{NAN, 0xC00, NAN},
       }) {
    f.clear_calls();
    f.set_f32(kAngle, c.from);
    f.set_u32(kButtons, c.buttons);
    process();
    // Both limit tests are false for NaN, so no step is made. Only NaN-ness is checked, not the
    // bit pattern.
    if (std::isnan(c.to)) {
      EXPECT_TRUE(std::isnan(angle()));
    } else {
      EXPECT_EQ(word(kAngle), bits(c.to)) << c.from << " " << c.buttons;
    }
    // The joint always shows the stored angle.
    EXPECT_EQ(word(joint(11) + 0x24), word(kAngle));
  }
}

TEST_F(TestStageControls, FromRestTheTurnEndsAtSeventyFiveDegreesEitherWay) {
  for (const auto& [buttons, end] : {std::pair{0x800u, 1.3089967966079712f}, std::pair{0x400u, -1.3089967966079712f}}) {
    f.set_f32(kAngle, 0.0f);
    f.set_u32(kButtons, buttons);
    f32 expected = 0.0f;
    // Thirty frames are more than needed. Fourteen steps add up to a little under the limit, so a
    // fifteenth is still made, and 15 * 5 = 75 degrees is where the angle stays.
    for (int frame = 0; frame < 30; ++frame) {
      // Repeats the guest's comparison and addition in single precision, so rounding builds up the
      // same way on both sides.
      if (buttons == 0x800 && kLimit > expected) expected = expected + kStep;
      if (buttons == 0x400 && expected > -kLimit) expected = expected - kStep;
      process();
      ASSERT_EQ(word(kAngle), bits(expected)) << frame;
    }
    EXPECT_FLOAT_EQ(angle(), end);
  }
}

TEST_F(TestStageControls, TogglesFlipPresentJointsAndResetTheAngle) {
  struct Case {
    u8 byte16, byte17;
    u32 flags16, flags17;
    // These are joint indices, while set and cleared hold the joint addresses passed to the
    // setters.
    std::vector<u32> missing;
    std::vector<u32> set, cleared;
    bool reset;
  };
  // Only bit 0 of a toggle byte counts: 0x81 acts and 0xFE does not. A joint with flag 0x10 gets
  // it cleared and one without gets it set, so 0xFFFFFFEF leads to a set. The angle is reset only
  // when a toggled joint exists; one present joint of the two is enough.
  for (const Case& c : {
           Case{0x01, 0x00, 0x10, 0, {}, {}, {joint(16)}, true},
           Case{0x01, 0x00, 0xFFFFFFEF, 0, {}, {joint(16)}, {}, true},
           Case{0x00, 0x81, 0, 0x00FFFF10, {}, {}, {joint(17)}, true},
           Case{0xFF, 0xFF, 0, 0x10, {}, {joint(16)}, {joint(17)}, true},
           Case{0xFE, 0x80, 0x10, 0x10, {}, {}, {}, false},
           Case{0x01, 0x01, 0x10, 0x10, {16, 17}, {}, {}, false},
           Case{0x01, 0x01, 0x10, 0x10, {16}, {}, {joint(17)}, true},
       }) {
    f.clear_calls();
    missing = c.missing;
    f.set_u8(kToggle16, c.byte16);
    f.set_u8(kToggle17, c.byte17);
    f.set_u32(joint(16) + 0x14, c.flags16);
    f.set_u32(joint(17) + 0x14, c.flags17);
    f.set_f32(kAngle, 0.75f);
    // No buttons, so any change of the 0.75 comes from the toggles.
    f.set_u32(kButtons, 0);
    process();
    EXPECT_EQ(args_of(kSetFlags, 3), c.set) << u32(c.byte16) << " " << u32(c.byte17);
    EXPECT_EQ(args_of(kClearFlags, 3), c.cleared) << u32(c.byte16) << " " << u32(c.byte17);
    for (const auto& call : f.calls_to(kSetFlags)) EXPECT_EQ(call.arg(4), 0x10u);
    for (const auto& call : f.calls_to(kClearFlags)) EXPECT_EQ(call.arg(4), 0x10u);
    EXPECT_EQ(word(kAngle), bits(c.reset ? 0.0f : 0.75f));
  }
}

TEST_F(TestStageControls, ToggleResetComesBeforeTheTurnOfTheSameFrame) {
  f.set_u8(kToggle17, 0x01);
  f.set_f32(kAngle, 1.0f);
  f.set_u32(kButtons, 0x400);
  process();
  // Reset and then turn gives 0 - step. Turning first would end at 0, and no reset at all would
  // end at 1 - step.
  EXPECT_EQ(word(kAngle), bits(-kStep));
}

TEST_F(TestStageControls, RotationWriteMarksTheJointAsItsFlagsSay) {
  struct Case {
    u32 flags;
    bool dirty, asserts;
  };
  // Flag 0x40 alone suppresses the mark, but 0x00800000 beside it brings the mark back, and
  // 0x02000000 suppresses it whatever 0x00800000 says. Flag 0x00020000 raises the assert without
  // changing the dirty decision.
  for (const Case& c : {Case{0, true, false}, Case{0x40, false, false}, Case{0x00800040, true, false},
                        Case{0x02800000, false, false}, Case{0x00020000, true, true},
                        Case{0x00020040, false, true}}) {
    f.clear_calls();
    f.set_u32(joint(11) + 0x14, c.flags);
    f.set_f32(kAngle, -0.5f);
    process();
    // Holds in the asserting cases too: the assert stub returns, and the rotation is written all
    // the same.
    EXPECT_EQ(word(joint(11) + 0x24), bits(-0.5f));
    EXPECT_EQ(args_of(kDirty, 3), c.dirty ? std::vector<u32>{joint(11)} : std::vector<u32>{}) << c.flags;
    ASSERT_EQ(f.calls_to(kAssert).size(), c.asserts ? 1u : 0u) << c.flags;
    if (c.asserts) {
      const auto a = f.calls_to(kAssert)[0];
      EXPECT_EQ(a.arg(3), 0x804D47E8u);
      EXPECT_EQ(a.arg(4), 682u);
      EXPECT_EQ(a.arg(5), 0x803E57C8u);
    }
  }
  // Without joint 11 nothing is written or asserted.
  f.clear_calls();
  missing = {11};
  // A marker value, so that a write through an old joint address would show.
  f.set_u32(joint(11) + 0x24, 0x12345678);
  process();
  EXPECT_EQ(word(joint(11) + 0x24), 0x12345678u);
  EXPECT_TRUE(f.calls_to(kAssert).empty());
  EXPECT_TRUE(f.calls_to(kDirty).empty());
}

TEST_F(TestStageControls, InitMakesZeroTwoOneAndReportsTheMissing) {
  // Only object 0 is missing. Its absence is reported and the init carries on with objects 2 and
  // 1.
  f.stub(kStageGObj, [](rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[3] == 0 ? 0 : kGObj + 0x100 * c.regs.gpr[3]; });
  for (u32 n = 1; n < 3; ++n) {
    f.set_u32(kGObj + 0x100 * n + 0x28, joint(40 + n));
    f.set_u32(kGObj + 0x100 * n + 0x2C, kGp + 0x1000 * n);
    f.set_u32(joint(40 + n) + 0x14, 0x40);  // already dirty
  }
  f.set_u8(kStageFlags, 0x5A);
  f.call(kInit);
  // 0x5A loses 0x08, giving 0x52, and gains 0x04, giving 0x56.
  EXPECT_EQ(rt::read8(f.cpu(), kStageFlags), 0x56u);
  EXPECT_EQ(args_of(kStageGObj, 3), (std::vector<u32>{0, 2, 1}));
  ASSERT_EQ(f.calls_to(kOsReport).size(), 1u);
  const auto report = f.calls_to(kOsReport)[0];
  EXPECT_EQ(report.arg(3), 0x803E5798u);
  EXPECT_EQ(report.arg(4), 0x803E57BCu);
  EXPECT_EQ(report.arg(5), 209u);
  EXPECT_EQ(report.arg(6), 0u);
  EXPECT_FALSE(report.float_args());
  // The constructor clears this word of the record, so the init has to store the callback after
  // object 2 has been made.
  EXPECT_EQ(word(kGp + 0x2000 + 0x08), kCollisionCallback);
  for (const u32 field : {0x2Cu, 0x30u, 0x34u}) EXPECT_EQ(word(joint(41) + field), bits(80.0f));
  EXPECT_TRUE(f.calls_to(kDirty).empty());
  EXPECT_TRUE(f.calls_to(kAssert).empty());
  EXPECT_EQ(f.calls_to(kCamLimits).size(), 1u);
  EXPECT_EQ(f.calls_to(kBlast).size(), 1u);
}

TEST_F(TestStageControls, InitCallsFromTheSitesOfItsSteps) {
  // The init's calls in step order: objects 0, 2 and 1, then scale X, Y and Z
  // of object 1's root, each with its null-joint assert and dirty mark.
  plant_calls(f, kInit,
              {kConstructor, kConstructor, kConstructor, kAssert, kDirty, kAssert, kDirty, kAssert, kDirty, kCamLimits,
               kBlast});
  // A hook is used and not a stub: the real constructor still has to run to return the objects the
  // init goes on with.
  std::vector<testing::StubCall> made;
  rt::add_hook(f.cpu(), kConstructor,
               rt::make_hook([&made](rt::Cpu& c) { made.push_back(testing::StubCall::of(c, kConstructor)); }));
  f.stub(kStageGObj, [](rt::Cpu& c) { c.regs.gpr[3] = kGObj + 0x100 * c.regs.gpr[3]; });
  for (u32 n = 0; n < 3; ++n) {
    f.set_u32(kGObj + 0x100 * n + 0x28, joint(40 + n));
    f.set_u32(kGObj + 0x100 * n + 0x2C, kGp + 0x1000 * n);
  }
  // Marked on every write whatever the marking does to the dirty bit.
  f.set_u32(joint(41) + 0x14, 0x00800040);
  f.call(kInit);
  ASSERT_EQ(made.size(), 3u);
  // The constructor has slots 0 to 2, so its calls return to offsets 4, 8 and 12.
  for (u32 n = 0; n < made.size(); ++n) EXPECT_EQ(made[n].lr - kInit, 4 + 4 * n) << n;
  EXPECT_EQ(args_of(kDirty, 3), (std::vector<u32>{joint(41), joint(41), joint(41)}));
  // The marks have slots 4, 6 and 8, and a call from slot n returns to 4n + 4.
  EXPECT_EQ(testing::return_offsets(f, kInit, kDirty), (std::vector<u32>{20, 28, 36}));
  // Without a root the first write asserts from its own site, then stops.
  f.clear_calls();
  f.set_u32(kGObj + 0x100 + 0x28, 0);
  EXPECT_ANY_THROW(f.call(kInit));
  // Slot 3, the assert of the X scale. The store through the null root throws before the Y and Z
  // writes are reached.
  EXPECT_EQ(testing::return_offsets(f, kInit, kAssert), (std::vector<u32>{16}));
}

TEST_F(TestStageControls, InitStopsOnMissingObjectsAndRoots) {
  // Map object 1 without a root joint: the scale write asserts with its
  // line, then stops storing through the null joint.
  f.stub(kStageGObj, [](rt::Cpu& c) { c.regs.gpr[3] = kGObj + 0x100 * c.regs.gpr[3]; });
  for (u32 n = 0; n < 3; ++n) {
    f.set_u32(kGObj + 0x100 * n + 0x28, 0);
    f.set_u32(kGObj + 0x100 * n + 0x2C, kGp + 0x1000 * n);
  }
  // The recording assert returns, so it is the store after it that ends the run.
  EXPECT_ANY_THROW(f.call(kInit));
  ASSERT_GE(f.calls_to(kAssert).size(), 1u);
  const auto a = f.calls_to(kAssert)[0];
  EXPECT_EQ(a.arg(3), 0x804D47E8u);
  EXPECT_EQ(a.arg(4), 776u);
  EXPECT_EQ(a.arg(5), 0x804D47F0u);
  // Map object 2 missing: its record is read from guest address 0x2C.
  f.clear_calls();
  f.stub(kStageGObj, [](rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[3] == 2 ? 0 : kGObj + 0x100 * c.regs.gpr[3]; });
  EXPECT_ANY_THROW(f.call(kInit));
  // Object 1's root is still null, so an empty list proves that the run ended at object 2, before
  // any scale write.
  EXPECT_TRUE(f.calls_to(kAssert).empty());
}

TEST_F(TestStageControls, ConstructorAppliesTheEntryInItsOrder) {
  f.stub(kStageGObj, [](rt::Cpu& c) { c.regs.gpr[3] = kGObj; });
  // Entry 3: on-init with both low bits set, a process and a callback 3.
  const u32 e = kCallbacks + 0x14 * 3;
  // Entry 3 is at 3 * 0x14 = 0x3C into the table. The low bits of the on-init address vanish in
  // the branch, while those of the process address are only data and must reach kSetupProc
  // unchanged as 0x80710002.
  f.set_u32(e + 0x00, 0x80700003);
  f.set_u32(e + 0x08, 0x80710002);
  f.set_u32(e + 0x0C, 0x80720000);
  f.stub(0x80700000, [](rt::Cpu& c) {
    // The on-init sees the cleared callback words and may set them.
    rt::write32(c, kGp + 0x08, 0xAAAA);
  });
  f.set_u32(kGp + 0x08, 0x1111);
  f.set_u32(kGp + 0x0C, 0x2222);
  f.cpu().regs.gpr[3] = 3;
  f.call(kConstructor);
  EXPECT_EQ(f.cpu().regs.gpr[3], kGObj);
  // The on-init's value survives, so the clearing happens before the on-init and not after it.
  EXPECT_EQ(word(kGp + 0x08), 0xAAAAu);
  EXPECT_EQ(word(kGp + 0x0C), 0u);
  EXPECT_EQ(word(kGp + 0x1C), 0x80720000u);
  ASSERT_EQ(f.calls_to(0x80700000).size(), 1u);
  EXPECT_EQ(f.calls_to(0x80700000)[0].arg(3), kGObj);
  ASSERT_EQ(f.calls_to(kSetupProc).size(), 1u);
  EXPECT_EQ(f.calls_to(kSetupProc)[0].arg(4), 0x80710002u);
  EXPECT_EQ(f.calls_to(kSetupProc)[0].arg(5), 4u);
  const auto link = f.calls_to(kGxLink)[0];
  EXPECT_EQ(link.arg(3), kGObj);
  EXPECT_EQ(link.arg(4), 0x801C5DB0u);
  EXPECT_EQ(link.arg(5), 3u);
  EXPECT_EQ(link.arg(6), 0u);
}

TEST_F(TestStageControls, CollisionObjectReadsItsIdForEachCall) {
  // Ground_InitMapColl changes the id: the animation call sees the new one.
  f.stub(kInitColl, [](rt::Cpu& c) { rt::write32(c, kGp + 0x14, 0x9003); });
  f.cpu().regs.gpr[3] = kGObj;
  f.call(kObject2OnInit);
  ASSERT_EQ(f.calls_to(kInitColl).size(), 1u);
  EXPECT_EQ(f.calls_to(kInitColl)[0].arg(3), kRoot);
  EXPECT_EQ(f.calls_to(kInitColl)[0].arg(4), 0x8002u);
  ASSERT_EQ(f.calls_to(kAnim).size(), 1u);
  EXPECT_EQ(f.calls_to(kAnim)[0].arg(3), kGObj);
  EXPECT_EQ(f.calls_to(kAnim)[0].arg(4), 0x9003u);
  EXPECT_EQ(f.calls_to(kAnim)[0].arg(5), 0u);
  // Its frame callback hands the object on unchanged.
  f.cpu().regs.gpr[3] = kGObj + 4;
  f.call(kCollisionCallback);
  EXPECT_EQ(f.calls_to(kUpdateColl).at(0).arg(3), kGObj + 4);
}

TEST_F(TestStageControls, QueriesAnswerTheirConstants) {
  for (const auto& [addr, answer] : {std::pair{0x80207414u, 1u}, std::pair{0x8020740Cu, 0u},
                                     std::pair{0x8020703Cu, 0u}, std::pair{0x802071BCu, 0u}}) {
    // Several inputs in both r3 and r4 show that the answer does not depend on the arguments.
    for (const u32 in : {0u, 1u, 0xFFFFFFFFu}) {
      f.cpu().regs.gpr[3] = in;
      f.cpu().regs.gpr[4] = in;
      f.call(addr);
      EXPECT_EQ(f.cpu().regs.gpr[3], answer) << std::hex << addr;
    }
  }
}

}  // namespace
}  // namespace stage_test_stage_controls_test
}  // namespace korv::game::stage_test_stage_controls_test
