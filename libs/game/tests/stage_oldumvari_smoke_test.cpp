// The past-game stage of Umvari on the port fixture: set-up, the models'
// on-inits, the sinking platforms, the random appearance and the shadow
// check.
#include <gtest/gtest.h>

#include <bit>
#include <vector>

#include "game/testing/port_fixture.h"
#include "game/tests/guest_branch.h"
#include "rt/access.h"
#include "rt/cpu.h"

namespace korv::game::stage_oldumvari_smoke_test {
namespace stage_oldumvari_smoke_test {
namespace {

// Guest memory the tests lay out by hand. The object, ground, root, joint, parameter and collision
// blocks sit 0x10000 apart, so the offsets used below cannot run from one into the next.
constexpr u32 kGObj = 0x80600000, kGround = 0x80610000, kRoot = 0x80620000, kJoints = 0x80630000;
constexpr u32 kParams = 0x80640000, kColl = 0x80650000;
constexpr u32 kParamGlobal = 0x804D6A88, kStageFlags = 0x8049E754, kPlatformTable = 0x803E6574,
              kJointTable = 0x803B83F0;
constexpr u32 kStageGObj = 0x801C14D0, kOsReport = 0x803456A8, kGxLink = 0x8039069C, kSetupProc = 0x8038FD54,
              kParam = 0x801C49F8, kCamLimits = 0x801C39C0, kBlast = 0x801C3BB4, kInitColl = 0x801C2ED0,
              kUpdateColl = 0x801C2FE0, kListStep = 0x800115F4, kAnim = 0x801C8138, kAnimFrom = 0x801C7FF8,
              kAnimEnded = 0x801C83D0, kMaterial = 0x801C8858, kEffect = 0x801C97DC, kPart = 0x801C3FA4,
              kJointAdd = 0x80057638, kJointOff = 0x80057BC0, kSetCb = 0x800580C8, kGetFlags = 0x80371CE8,
              kHide = 0x80371D9C, kShow = 0x80371F9C, kDirty = 0x803732E8, kRandf = 0x80380528,
              kRandi = 0x80380580, kAssert = 0x80388220, kLocal = 0x8000B1CC;
constexpr u32 kInit = 0x8020E79C, kConstructor = 0x8020E854, kPlatformsOnInit = 0x8020EAFC,
              kPlatformsProcess = 0x8020EC10, kTouch = 0x8020F2A8, kSpeedStep = 0x8020F31C,
              kAppearanceOnInit = 0x8020EFCC, kAppearanceProcess = 0x8020F088, kShadow = 0x8020F40C;

// Joint blocks are 0x100 apart, so a joint number can be read back from a pointer: joint(0x23) is
// 0x80632300.
constexpr u32 joint(u32 n) { return kJoints + 0x100 * n; }
u32 bits(f32 x) { return std::bit_cast<u32>(x); }

struct OldUmvari : ::testing::Test {
  testing::PortFixture f;
  std::vector<u32> draws;
  bool animation_ended = false;

  OldUmvari() {
    f.register_unit("vantor/gr/groldumvari");
    // These callees get no handler of their own; the tests look only at the arguments recorded for
    // them.
    for (const u32 s : {kOsReport, kGxLink, kSetupProc, kCamLimits, kBlast, kInitColl, kUpdateColl, kListStep, kAnim,
                        kAnimFrom, kMaterial, kEffect, kJointAdd, kJointOff, kSetCb, kHide, kShow, kDirty, kAssert})
      f.stub(s);
    plant_calls(f, kConstructor, {kStageGObj, kOsReport, kGxLink, 0, kSetupProc});
    f.stub(kParam, [](rt::Cpu& c) { c.regs.gpr[3] = kParams; });
    // Returning 0 makes object creation fail, which sends the constructor to its report call. The
    // init test reads the creation order from those reports.
    f.stub(kStageGObj, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
    // The result depends only on the joint number in r4, so an expected pointer can be written as
    // joint(n).
    f.stub(kPart, [](rt::Cpu& c) { c.regs.gpr[3] = joint(c.regs.gpr[4]); });
    // Flags come from the word at joint + 0x14, so a test changes them by writing to joint memory.
    f.stub(kGetFlags, [](rt::Cpu& c) { c.regs.gpr[3] = rt::read32(c, c.regs.gpr[3] + 0x14); });
    f.stub(kAnimEnded, [this](rt::Cpu& c) { c.regs.gpr[3] = animation_ended ? 1 : 0; });
    // Random integers are taken from the front of draws, in the order the guest asks for them. An
    // exhausted queue yields 0, so a test need list only the draws it cares about.
    f.stub(kRandi, [this](rt::Cpu& c) {
      c.regs.gpr[3] = draws.empty() ? 0 : draws.front();
      if (!draws.empty()) draws.erase(draws.begin());
    });
    f.stub(kRandf, [](rt::Cpu& c) { c.regs.fpr[1] = {0.75, 0.75}; });
    // Writes only the y of the output vector in r5. The shadow test's threshold rests on this
    // 20.0.
    f.stub(kLocal, [](rt::Cpu& c) { rt::write32(c, c.regs.gpr[5] + 4, bits(20.0f)); });
    f.set_u32(kGObj + 0x28, kRoot);
    f.set_u32(kGObj + 0x2C, kGround);
    f.set_u32(kGround + 0x14, 0x15);
    f.set_u32(kParamGlobal, kParams);
    // Platforms: collision joints 3, 4, -1 with model joints 7, 8, 9.
    const u16 table[] = {3, 7, 4, 8, 0xFFFF, 9};
    // Halfword pairs of collision joint and model joint. 0xFFFF has to reach the callees
    // sign-extended, as 0xFFFFFFFF.
    for (u32 i = 0; i < 6; ++i) f.set_u16(kPlatformTable + 2 * i, table[i]);
  }
  // Fills integer argument registers from r3 upward. Float arguments have to be placed in the fpr
  // array before the call, as the speed step test does.
  void call(u32 addr, std::initializer_list<u32> args = {}) {
    u32 n = 3;
    for (const u32 a : args) f.cpu().regs.gpr[n++] = a;
    f.call(addr);
  }
  u32 word(u32 a) { return rt::read32(f.cpu(), a); }
  u16 half(u32 a) { return rt::read16(f.cpu(), a); }
  u8 byte(u32 a) { return rt::read8(f.cpu(), a); }
};

TEST_F(OldUmvari, InitMakesItsSixObjectsInItsOrder) {
  // Starts with bit 0x08 set and expects 0x04 afterwards, so one check covers both the clearing of
  // the old bit and the setting of the new one.
  f.set_u8(kStageFlags, 0x08);
  call(kInit);
  EXPECT_EQ(word(kParamGlobal), kParams);
  EXPECT_EQ(byte(kStageFlags), 0x04);
  const auto reports = f.calls_to(kOsReport);
  ASSERT_EQ(reports.size(), 6u);
  // The ids are not created in ascending order: 4 and 5 come before 2 and 3. Sorting the creations
  // in the unit would fail here.
  const u32 order[] = {0, 1, 4, 5, 2, 3};
  for (u32 k = 0; k < 6; ++k) EXPECT_EQ(reports[k].arg(6), order[k]);
  EXPECT_EQ(reports[0].arg(3), 0x803E6540u);
  EXPECT_EQ(reports[0].arg(5), 206u);
  EXPECT_EQ(f.calls_to(kBlast).size(), 1u);
}

TEST_F(OldUmvari, ModelOnInits) {
  // The low five bits start as ones to prove they survive. The first on-init writes 2 into the top
  // three bits (0x5F), the second writes 1 (0x3F).
  f.set_u8(kGround + 0x11, 0x1F);
  call(0x8020E978, {kGObj});
  EXPECT_EQ(f.calls_to(kMaterial).at(0).arg(4), 0x08000000u);
  EXPECT_EQ(f.calls_to(kMaterial).at(1).arg(4), 0x20000000u);
  EXPECT_EQ(f.calls_to(kMaterial).at(1).arg(3), kRoot);
  EXPECT_EQ(byte(kGround + 0x11), 0x5F);
  // Cleared again before the next two calls, since the second on-init sets bit 0x04 of this byte
  // and the third must leave it alone.
  f.set_u8(kGround + 0x10, 0x00);
  call(0x8020E9F0, {kGObj});
  EXPECT_EQ(byte(kGround + 0x11), 0x3F);
  EXPECT_EQ(byte(kGround + 0x10), 0x04);
  EXPECT_EQ(f.calls_to(kInitColl).at(0).arg(3), kRoot);
  EXPECT_EQ(f.calls_to(kInitColl).at(0).arg(4), 0x15u);
  f.set_u8(kGround + 0x10, 0x00);
  call(0x8020EA8C, {kGObj});
  EXPECT_EQ(byte(kGround + 0x10), 0x00);
  // Recorded calls accumulate through the test, so this 2 is the total after all three on-inits.
  EXPECT_EQ(f.calls_to(kInitColl).size(), 2u);
}

TEST_F(OldUmvari, PlatformsOnInitKeepsTheirJointsAndInstallsTheTouch) {
  for (u32 n = 7; n <= 9; ++n) f.set_f32(joint(n) + 0x3C, 10.0f * f32(n));
  // Dirty bits in the first platform's halfword, so that the on-init's clearing of them can be
  // seen. The check masks out the low three bits and makes no claim about them.
  f.set_u16(kGround + 0xC4, 0xFFFF);
  call(kPlatformsOnInit, {kGObj});
  for (u32 i = 0; i < 3; ++i) {
    // Platform records are 20 bytes apart from ground + 0xC4: state bits first, the model joint's
    // pointer at +4 and its starting height, copied from joint + 0x3C, at +8.
    const u32 e = kGround + 0xC4 + 20 * i;
    EXPECT_EQ(half(e) & 0xFFF8, 0u);
    EXPECT_EQ(word(e + 4), joint(7 + i));
    EXPECT_EQ(word(e + 8), bits(10.0f * f32(7 + i)));
  }
  const auto cbs = f.calls_to(kSetCb);
  ASSERT_EQ(cbs.size(), 3u);
  EXPECT_EQ(cbs[2].arg(3), 0xFFFFFFFFu);
  EXPECT_EQ(cbs[0].arg(4), kGround);
  EXPECT_EQ(cbs[0].arg(5), kTouch);
  EXPECT_EQ(byte(kGround + 0x11) >> 5, 1);
}

TEST_F(OldUmvari, TouchMarksOnlyFightersOnPlatformJoints) {
  struct Case {
    u8 class_byte;
    u32 coll_joint;
    u32 marked;  // platform index, or 3 for none
  };
  // The class byte and the joint must both fit. Joint 3 belongs to platform 0 but fails with class
  // byte 0x10, and joint 5 fails because the table lacks it. Joint -1 is a real entry, the third
  // platform's, and not a "none" value.
  const Case cases[] = {{0x08, 4, 1}, {0x08, 0xFFFFFFFF, 2}, {0x10, 3, 3}, {0x08, 5, 3}};
  for (const Case& c : cases) {
    // Marks persist in the records, so they are cleared between cases.
    for (u32 i = 0; i < 3; ++i) f.set_u8(kGround + 0xC4 + 20 * i, 0x00);
    f.set_u8(kColl + 0x34, c.class_byte);
    call(kTouch, {kGround, c.coll_joint, kColl});
    for (u32 i = 0; i < 3; ++i) EXPECT_EQ(byte(kGround + 0xC4 + 20 * i), i == c.marked ? 0x08 : 0x00);
  }
}

// The speed step: f1 speed, f2 acceleration, f3 depth, f4 target, f5/f6 limits.
TEST_F(OldUmvari, SpeedStepBrakesAcceleratesAndClamps) {
  struct Case {
    f64 v, a, x, t, vmax, vmin, expected;
  };
  // In the braking row the speed is 3.0 with 1.0 left to go, while stopping at 0.5 per step takes
  // far longer, so the speed falls to 2.5. In the clamped row 3.5 + 1.0 would be 4.5 and is held
  // at 4.0.
  const Case cases[] = {
      {0.0, 0.5, 0.0, 10.0, 4.0, -4.0, 0.5},   // towards the target
      {3.0, 0.5, 9.0, 10.0, 4.0, -4.0, 2.5},   // would overshoot: brakes
      {3.5, 1.0, 0.0, 20.0, 4.0, -4.0, 4.0},   // clamped at the top
      {0.0, 0.5, 10.0, 0.0, 4.0, -4.0, -0.5},  // back up
      {0.0, 0.5, 3.0, 3.0, 4.0, -4.0, 0.0},    // at the target, still
  };
  for (const Case& c : cases) {
    const f64 in[] = {c.v, c.a, c.x, c.t, c.vmax, c.vmin};
    // Both halves of the paired register get the value.
    for (u32 k = 0; k < 6; ++k) f.cpu().regs.fpr[1 + k] = {in[k], in[k]};
    f.call(kSpeedStep);
    EXPECT_EQ(f.cpu().regs.fpr[1].ps0, c.expected) << c.v << " " << c.x << " " << c.t;
  }
}

TEST_F(OldUmvari, TouchedPlatformSinksThenVanishesPastTheLimit) {
  f.set_u16(kParams + 0x00, 1);            // touch_limit
  f.set_f32(kParams + 0x04, 4.0f);         // max_sink_speed
  f.set_f32(kParams + 0x08, 0.5f);         // sink_accel
  f.set_f32(kParams + 0x0C, 30.0f);        // max_sink_depth
  // The records are filled by hand instead of through the on-init: joint pointer at +4 and a
  // resting height of 100 at +8.
  for (u32 i = 0; i < 3; ++i) {
    f.set_u32(kGround + 0xC4 + 20 * i + 4, joint(7 + i));
    f.set_f32(kGround + 0xC4 + 20 * i + 8, 100.0f);
  }
  for (int frame = 0; frame < 3; ++frame) {
    // The process clears the touch bit on each run, so it must be set again every frame. The OR
    // keeps the state held in the byte's other bits.
    f.set_u8(kGround + 0xC4, u8(byte(kGround + 0xC4) | 0x08));
    call(kPlatformsProcess, {kGObj});
    EXPECT_EQ(byte(kGround + 0xC4) & 0x08, 0) << frame;
  }
  EXPECT_EQ(byte(kGround + 0xC4) >> 4, 1);  // vanishing on the third touched frame
  EXPECT_EQ(f.calls_to(kAnimFrom).at(0).arg(4), 7u);
  EXPECT_EQ(f.calls_to(kAnimFrom).at(0).arg(6), 1u);
  EXPECT_EQ(f.calls_to(kEffect).at(0).arg(3), 30000u);
  // Speed grows by 0.5 a frame, giving 0.5, 1.0 and 1.5. The depth of 3.0 is far below the 30.0
  // maximum, so it is the touch count that triggers the vanishing.
  EXPECT_EQ(word(kGround + 0xC4 + 0x0C), bits(3.0f));  // 0.5 + 1.0 + 1.5
  EXPECT_EQ(word(joint(7) + 0x3C), bits(97.0f));
  // The neighbouring platform was never touched and must stay at its resting height.
  EXPECT_EQ(word(joint(8) + 0x3C), bits(100.0f));
  EXPECT_EQ(f.calls_to(kUpdateColl).size(), 3u);
}

TEST_F(OldUmvari, AppearanceWaitsThenShowsAJointUntilItsAnimationEnds) {
  f.set_u16(kParams + 0x14, 5);  // wait bounds 5 and 2: reversed
  f.set_u16(kParams + 0x16, 2);
  f.set_u16(kParams + 0x18, 40);
  draws = {1};
  call(kAppearanceOnInit, {kGObj});
  // The bounds are put in order first: 5 - 2 gives a draw below 3, and the drawn 1 is added to the
  // smaller bound, 2, for a wait of 3.
  EXPECT_EQ(f.calls_to(kRandi).at(0).arg(3), 3u);
  EXPECT_EQ(half(kGround + 0xC4), 3u);
  // 0xFFFF in this halfword means no joint is currently chosen; the process returns it to that
  // value when the animation ends.
  EXPECT_EQ(half(kGround + 0xC6), 0xFFFFu);
  EXPECT_EQ(f.calls_to(kHide).at(0).arg(3), kRoot);
  for (u32 k = 0; k < 5; ++k) f.set_u32(kJointTable + 4 * k, 0x20 + k);
  // A countdown of -1 skips the wait, so the next process call picks a joint at once. Draw 3
  // selects table entry 0x23.
  f.set_u16(kGround + 0xC4, 0xFFFF);
  draws = {3};
  call(kAppearanceProcess, {kGObj});
  EXPECT_EQ(half(kGround + 0xC6), 0x23u);
  EXPECT_EQ(word(kRoot + 0x3C), bits(20.0f));  // 40 * (2 * 0.75 - 1)
  // The flag stub hands this word back on the next process call, which is the one that also sees
  // the animation ended.
  f.set_u32(joint(0x23) + 0x14, 0x10);
  animation_ended = true;
  draws = {0};
  call(kAppearanceProcess, {kGObj});
  EXPECT_EQ(f.calls_to(kShow).at(0).arg(3), joint(0x23));
  EXPECT_EQ(f.calls_to(kHide).back().arg(3), joint(0x23));
  EXPECT_EQ(half(kGround + 0xC6), 0xFFFFu);
  // The new wait is the smaller bound plus the draw: 2 + 0.
  EXPECT_EQ(half(kGround + 0xC4), 2u);
}

TEST_F(OldUmvari, ShadowCheckIsFiveBelowTheJoint) {
  const u32 point = 0x80660000;
  // The joint's y is 20, so the limit is 15. A point exactly at 15.0 still gives 0; it has to be
  // strictly above to give 1.
  for (const auto& [y, expected] : {std::pair{15.0f, 0u}, std::pair{15.5f, 1u}, std::pair{14.0f, 0u}}) {
    f.set_f32(point + 4, y);
    call(kShadow, {point, 0, joint(1)});
    EXPECT_EQ(f.cpu().regs.gpr[3], expected) << y;
  }
}

}  // namespace
}  // namespace stage_oldumvari_smoke_test
}  // namespace korv::game::stage_oldumvari_smoke_test
