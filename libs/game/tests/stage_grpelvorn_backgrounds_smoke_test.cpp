// The mother-ship stage's block-dispatched functions on the port fixture:
// the scrolling background objects' per-frame processes, their lookup,
// layout and chaining, and the collision-line query, each reached once with
// plausible state, with its main calls, stores and return sites.
#include <gtest/gtest.h>

#include <bit>
#include <initializer_list>
#include <utility>

#include "game/testing/port_fixture.h"
#include "rt/access.h"
#include "rt/cpu.h"

namespace korv::game::stage_grpelvorn_backgrounds_smoke_test {
namespace {

// Drives background functions with three linked objects, known under the numbers 8, 9 and 4, and
// checks the x and y floats, record bytes and calls they leave. The fixture plants the pointers
// and float constants and stubs the scale; each test then sets positions, stubs the remaining
// callees and goes through run, which also checks the stack pointer. State carries over inside a
// test, so later calls build on the positions left by earlier ones.
constexpr u32 kParamPtr = 0x804D69A0, kParam = 0x80580000;
constexpr u32 kGobj = 0x80600000, kRec = 0x80601000, kJoint = 0x80602000;
constexpr u32 kObj9 = 0x80610000, kRec9 = 0x80611000, kJoint9 = 0x80612000;
constexpr u32 kObj4 = 0x80620000, kRec4 = 0x80621000, kJoint4 = 0x80622000;
constexpr u32 kGetMap = 0x801C2BA4, kScale = 0x801C0498, kDirty = 0x803732E8, kRemove = 0x801C4A08;

struct PelvornBackgrounds : ::testing::Test {
  testing::PortFixture f;
  PelvornBackgrounds() {
    f.register_unit("vantor/gr/grpelvorn");
    f.set_u32(kParamPtr, kParam);
    link(kGobj, kRec, kJoint);
    link(kObj9, kRec9, kJoint9);
    link(kObj4, kRec4, kJoint4);
    // The guest code loads these floats from memory, so they have to be planted before a function
    // runs; the expected positions below depend on them.
    f.set_f32(0x804DB1E8, 10.0f);
    f.set_f32(0x804DB1EC, 0.5f);
    f.set_f32(0x804DB1F4, 20.0f);
    f.set_f32(0x804DB1E4, 100.0f);
    f.set_f32(0x804DB1F0, 300.0f);
    f.set_f32(0x804DB1F8, 4.0f);
    // Both halves of the floating-point register are filled, as a single-precision result is held
    // in both halves on this processor.
    f.stub(kScale, [](rt::Cpu& c) { c.regs.fpr[1] = {2.0, 2.0}; });
    f.stub(kDirty);
  }
  void link(u32 gobj, u32 rec, u32 joint) {
    f.set_u32(gobj + 0x2C, rec);
    f.set_u32(gobj + 0x28, joint);
  }
  void objects(u32 o8, u32 o9, u32 o4) {
    // Answers by the number in r3: 8, 9 and 4 give the three objects, and any other number gives 0
    // for no object.
    f.stub(kGetMap, [o8, o9, o4](rt::Cpu& c) {
      const u32 k = c.regs.gpr[3];
      c.regs.gpr[3] = k == 8 ? o8 : k == 9 ? o9 : k == 4 ? o4 : 0;
    });
  }
  u32 word(u32 addr) { return rt::read32(f.cpu(), addr); }
  f32 single(u32 addr) { return std::bit_cast<f32>(word(addr)); }
  void run(u32 addr, std::initializer_list<u32> args = {}) {
    u32 n = 3;
    for (const u32 a : args) f.cpu().regs.gpr[n++] = a;
    const u32 sp = f.cpu().regs.gpr[1];
    f.call(addr);
    // A function has to give back the stack it took, whatever else it changes.
    EXPECT_EQ(f.cpu().regs.gpr[1], sp) << std::hex << addr;
  }
};

TEST_F(PelvornBackgrounds, ProcessesMoveFollowChainAndLeave) {
  f.stub(0x801E2EA0, [](rt::Cpu& c) { c.regs.fpr[1] = {7.0, 7.0}; });
  f.stub(0x801E03C8);
  f.stub(kRemove);
  f.set_f32(kParam + 0x88, 5.0f);
  f.set_f32(kJoint + 0x38, 106.0f);
  run(0x801DFC98, {kGobj});
  // The step of 5 at +0x88 of the parameters is added to the old x: 106 + 5 = 111.
  EXPECT_EQ(single(kJoint + 0x38), 111.0f);
  EXPECT_EQ(single(kJoint + 0x3C), -7.0f);
  ASSERT_EQ(f.calls_to(0x801E03C8).size(), 1u);
  EXPECT_EQ(f.calls_to(0x801E03C8).at(0).arg(4), 9u);
  // The return address names the exact call site, 0x1A8 bytes into the process, so the same call
  // from another branch would fail.
  EXPECT_EQ(f.calls_to(0x801E03C8).at(0).lr, 0x801DFC98u + 0x1A8);
  EXPECT_EQ(rt::read8(f.cpu(), kRec + 0xC5), 1);

  f.set_f32(kJoint9 + 0x38, 306.0f);
  f.set_u8(kRec9 + 0xC5, 1);
  run(0x801DFF20, {kObj9});
  EXPECT_EQ(f.calls_to(kRemove).at(0).arg(3), kObj9);

  f.set_u8(kRec4 + 0xC4, 1);
  run(0x801E01A8, {kObj4});
  EXPECT_EQ(single(kJoint4 + 0x38), 0.0f);
}

TEST_F(PelvornBackgrounds, LookupsFindTheObjectUnderAnX) {
  objects(kGobj, kObj9, kObj4);
  f.set_f32(kJoint + 0x38, 0.0f);
  f.set_f32(kJoint9 + 0x38, -20.0f);
  f.set_f32(kJoint4 + 0x38, 30.0f);
  // The callee answers through the pointer in r3, so the stub writes -15 there. That lies between
  // object 9 at -20 and object 8 at 0, and the lookup has to answer 9.
  f.stub(0x800307AC, [](rt::Cpu& c) { rt::write32(c, c.regs.gpr[3], std::bit_cast<u32>(-15.0f)); });
  run(0x801E08CC);
  EXPECT_EQ(f.cpu().regs.gpr[3], 9u);
  f.set_f32(0x80660000, 35.0f);
  run(0x801E0A74, {0x80660000});
  EXPECT_EQ(f.cpu().regs.gpr[3], 4u);
}

TEST_F(PelvornBackgrounds, LayoutAndChainPlaceTheObjects) {
  objects(kGobj, kObj9, kObj4);
  f.stub(kRemove);
  f.stub(0x80390908);
  f.set_f32(0x804DB170, 50.0f);
  run(0x801E0678);
  EXPECT_EQ(single(kJoint + 0x38), 50.0f);
  EXPECT_EQ(single(kJoint9 + 0x38), -20.0f);
  EXPECT_EQ(single(kJoint4 + 0x38), 30.0f);
  // Only the top bit is compared; the other bits of the byte are left open.
  EXPECT_EQ(rt::read8(f.cpu(), kRec + 0xE0) & 0x80, 0x80);
  EXPECT_EQ(rt::read8(f.cpu(), kRec4 + 0xC6) & 0x80, 0x80);

  f.stub(0x801DD534, [](rt::Cpu& c) { c.regs.gpr[3] = kObj9; });
  // The 3 has to reach the callee as an argument and the byte has to end as 0, so it must be read
  // before it is cleared.
  f.set_u8(kRec9 + 0xC5, 3);
  run(0x801E03C8, {kGobj, 9});
  EXPECT_EQ(single(kJoint9 + 0x38), 30.0f);
  EXPECT_EQ(rt::read8(f.cpu(), kRec9 + 0xC5), 0);
  EXPECT_EQ(f.calls_to(0x80390908).at(0).arg(4), 3u);

  f.stub(0x801883C0, [](rt::Cpu& c) { c.regs.fpr[1] = {2.0, 2.0}; });
  run(0x801E1060);
  // Objects 8 and 9 both drop by 25, from 50 to 25 and from 30 to 5, so the 20 between them is
  // kept.
  EXPECT_EQ(single(kJoint + 0x38), 25.0f);
  EXPECT_EQ(single(kJoint9 + 0x38), 5.0f);
  EXPECT_EQ(single(kJoint4 + 0x38), -25.0f);
}

TEST_F(PelvornBackgrounds, CollisionLineQueryKeepsItsJoints) {
  f.set_u32(0x8049E750, 14);
  for (const auto& [joint, answer] : {std::pair<u32, u32>{0, 1}, {2, 1}, {3, 0}, {7, 1}, {0xFFFFFFFE, 0}}) {
    // The init-capture makes a plain copy of the structured binding, which C++17 does not allow a
    // lambda to capture directly.
    f.stub(0x80056B6C, [joint = joint](rt::Cpu& c) { c.regs.gpr[3] = joint; });
    run(0x801E2D90, {5});
    EXPECT_EQ(f.cpu().regs.gpr[3], answer) << joint;
  }
  f.set_u32(0x8049E750, 8);
  // The loop above recorded joint queries; without this the final check for none would see them.
  f.clear_calls();
  run(0x801E2D90, {5});
  EXPECT_EQ(f.cpu().regs.gpr[3], 0u);
  EXPECT_TRUE(f.calls_to(0x80056B6C).empty());
}

}  // namespace
}  // namespace korv::game::stage_grpelvorn_backgrounds_smoke_test
