// The test stage on the port fixture: its set-up with the scaled model and
// the process that toggles and turns joints from the controllers.
#include <gtest/gtest.h>

#include <bit>

#include "game/testing/port_fixture.h"
#include "game/tests/guest_branch.h"
#include "rt/access.h"
#include "rt/cpu.h"

namespace korv::game::stage_test_stage_smoke_test {
namespace stage_test_stage_smoke_test {
namespace {

// Calls a stage's init and process routines at their guest addresses, then checks guest memory and
// the log of stubbed calls. The fixture's constructor links one object to its root and ground
// record, and the init test replaces that with three objects. Tests feed input through the button
// and toggle addresses before calling process(), and the angle stays in guest memory, so one
// frame's result is the next frame's start.
constexpr u32 kGObj = 0x80600000, kGround = 0x80610000, kRoot = 0x80620000, kJoints = 0x80630000;
constexpr u32 kStageFlags = 0x8049E754, kAngle = 0x804D6A48, kButtons = 0x804C1FF0, kToggle16 = 0x804C1FFA,
              kToggle17 = 0x804C203E;
constexpr u32 kStageGObj = 0x801C14D0, kOsReport = 0x803456A8, kGxLink = 0x8039069C, kSetupProc = 0x8038FD54,
              kCamLimits = 0x801C39C0, kBlast = 0x801C3BB4, kPart = 0x801C3FA4, kGetFlags = 0x80371CE8,
              kSetFlags = 0x80371D00, kClearFlags = 0x80371F00, kDirty = 0x803732E8, kAssert = 0x80388220;
constexpr u32 kInit = 0x80206E30, kProcess = 0x802071C4;

// Joints lie 0x100 apart, so joint(11) is 0x80630B00 and the fields used here, +0x14 and +0x24,
// never reach the next joint.
constexpr u32 joint(u32 n) { return kJoints + 0x100 * n; }
f32 single(u32 bits) { return std::bit_cast<f32>(bits); }

struct TestStage : ::testing::Test {
  testing::PortFixture f;
  TestStage() {
    f.register_unit("vantor/gr/grtest");
    for (const u32 s : {kOsReport, kGxLink, kSetupProc, kCamLimits, kBlast, kSetFlags, kClearFlags, kDirty, kAssert})
      f.stub(s);
    f.stub(kStageGObj, [](rt::Cpu& c) { c.regs.gpr[3] = kGObj; });
    f.stub(kPart, [](rt::Cpu& c) { c.regs.gpr[3] = joint(c.regs.gpr[4]); });
    // Answers with the word at +0x14 of the joint in r3, so a test chooses the flags the code sees
    // by writing that word.
    f.stub(kGetFlags, [](rt::Cpu& c) { c.regs.gpr[3] = rt::read32(c, c.regs.gpr[3] + 0x14); });
    plant_calls(f, 0x80207044, {kStageGObj, kOsReport, kGxLink, 0, kSetupProc});
    f.set_u32(kGObj + 0x28, kRoot);
    f.set_u32(kGObj + 0x2C, kGround);
  }
  u32 word(u32 a) { return rt::read32(f.cpu(), a); }
  void process() {
    f.cpu().regs.gpr[3] = kGObj;
    f.call(kProcess);
  }
};

// Only object 1 gets a root, so the 80.0 scale can land on kRoot only through that object.
TEST_F(TestStage, InitInstallsTheCollisionCallbackAndScalesModelOne) {
  // Object n at kGObj + 0x100 n, its record at kGround + 0x1000 n.
  f.stub(kStageGObj, [](rt::Cpu& c) { c.regs.gpr[3] = kGObj + 0x100 * c.regs.gpr[3]; });
  for (u32 n = 0; n < 3; ++n) {
    f.set_u32(kGObj + 0x100 * n + 0x28, n == 1 ? kRoot : 0);
    f.set_u32(kGObj + 0x100 * n + 0x2C, kGround + 0x1000 * n);
  }
  f.set_u8(kStageFlags, 0x08);
  f.call(kInit);
  // The byte goes from 0x08 to 0x04: the bit set beforehand is cleared and its lower neighbour is
  // set.
  EXPECT_EQ(rt::read8(f.cpu(), kStageFlags), 0x04);
  EXPECT_EQ(word(kGround + 0x2000 + 0x08), 0x802073B0u);
  EXPECT_EQ(word(kGround + 0x1000 + 0x08), 0u);
  for (const u32 field : {0x2Cu, 0x30u, 0x34u}) EXPECT_EQ(word(kRoot + field), 0x42A00000u);  // 80.0
  EXPECT_EQ(f.calls_to(kDirty).size(), 3u);
  EXPECT_TRUE(f.calls_to(kAssert).empty());
  EXPECT_EQ(f.calls_to(kBlast).size(), 1u);
}

TEST_F(TestStage, TurnStopsAtSeventyFiveDegrees) {
  f.set_u32(kButtons, 0x800);
  f.set_f32(kAngle, 0.0f);
  // Twenty frames are more than the turn needs, so the angle must be held at the limit: 75 degrees
  // is about 1.308997 radians.
  for (int frame = 0; frame < 20; ++frame) process();
  EXPECT_FLOAT_EQ(single(word(kAngle)), 1.3089967966079712f);
  EXPECT_EQ(word(joint(11) + 0x24), word(kAngle));
  f.set_u32(kButtons, 0xC00);
  process();  // down first, then up against the new angle
  EXPECT_FLOAT_EQ(single(word(kAngle)), 1.3089967966079712f);
}

TEST_F(TestStage, TogglesFlipTheirJointsAndResetTheAngle) {
  f.set_f32(kAngle, 0.5f);
  f.set_u8(kToggle16, 0x01);
  f.set_u8(kToggle17, 0x01);
  // Joint 16 starts with 0x10 set and joint 17 without it, so the same toggle must clear flags on
  // one and set them on the other.
  f.set_u32(joint(16) + 0x14, 0x10);
  process();
  EXPECT_EQ(f.calls_to(kClearFlags).at(0).arg(3), joint(16));
  EXPECT_EQ(f.calls_to(kSetFlags).at(0).arg(3), joint(17));
  EXPECT_EQ(word(kAngle), 0u);
  EXPECT_EQ(word(joint(11) + 0x24), 0u);
}

// The assert stub returns, so the process runs on after the failed check; the count of one shows
// that nothing later in the frame asserts again.
TEST_F(TestStage, QuaternionJointAsserts) {
  f.set_u32(joint(11) + 0x14, 0x00020000);
  process();
  const auto asserts = f.calls_to(kAssert);
  ASSERT_EQ(asserts.size(), 1u);
  EXPECT_EQ(asserts[0].arg(4), 682u);
  EXPECT_EQ(asserts[0].arg(5), 0x803E57C8u);
}

}  // namespace
}  // namespace stage_test_stage_smoke_test
}  // namespace korv::game::stage_test_stage_smoke_test
