// The sliding shell's spin without its spin joint, on the port fixture: each
// collision callback that spins reports the missing joint through the
// assert, with the unit's file and expression strings and the line, after
// the map step and before any access to the joint.
#include <gtest/gtest.h>

#include <vector>

#include "game/testing/port_fixture.h"
#include "item_kind_port.h"
#include "item_smoke.h"
#include "rt/access.h"

namespace korv::game::item_sliding_shell_spin_joint_test {
namespace item_sliding_shell_spin_joint_test {
namespace {

constexpr u32 kGObj = 0x80600000, kItem = 0x80610000, kKindData = 0x80620000, kAttrs = 0x80630000;
constexpr u32 kRoot = 0x80660000;

constexpr u32 kRestColl = 0x8028BEF4, kSlideColl = 0x8028C75C, kGroundColl = 0x8028CB7C;
constexpr u32 kFloorStep = 0x8026D62C, kGroundStep = 0x8026E8C4, kMapStep = 0x80276CB8;
constexpr u32 kRebound = 0x8027770C, kAssert = 0x80388220;

struct AssertStop {};

struct SlidingShellSpinJoint : ::testing::Test, item_kind_port::KindPort {
  SlidingShellSpinJoint() {
    f.register_unit("vantor/it/kinds/itgshell");
    item_smoke::link_item(f, kGObj, kItem, kKindData, kAttrs);
    f.set_f32(kAttrs + 0x20, 0.25f);
    f.set_f32(kItem + 0x40, -2.0f);
    f.set_u32(kItem + 0xC0, 0);
    for (const u32 callee : {kFloorStep, kGroundStep, kMapStep, kRebound}) answer(callee, 0);
    f.stub(kAssert, [](rt::Cpu&) { throw AssertStop{}; });
  }
};

TEST_F(SlidingShellSpinJoint, MissingSpinJointIsReportedBeforeItIsTouched) {
  struct Case {
    u32 fn, step;
    u32 root, child;
  };
  const Case cases[] = {{kRestColl, kFloorStep, 0, 0},      {kSlideColl, kFloorStep, 0, 0},
                        {kGroundColl, kGroundStep, 0, 0},   {kRestColl, kFloorStep, kRoot, 0},
                        {kSlideColl, kFloorStep, kRoot, 0}, {kGroundColl, kGroundStep, kRoot, 0}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.fn);
    SCOPED_TRACE(k.root);
    f.set_u32(kGObj + 0x28, k.root);
    f.set_u32(kRoot + 0x10, k.child);
    item_smoke::plant(f, k.fn, {k.step, kMapStep, kAssert, kRebound});
    f.clear_calls();
    f.cpu().regs.gpr[3] = kGObj;
    // A read of the joint at 0 before the assert would stop on the unmapped address instead.
    EXPECT_THROW(f.call(k.fn), AssertStop);
    ASSERT_EQ(targets(), (std::vector<u32>{k.step, kMapStep, kAssert}));
    const testing::StubCall& a = f.calls()[2];
    EXPECT_EQ(a.arg(3), 0x804D5270u);
    EXPECT_EQ(a.arg(4), 1041u);
    EXPECT_EQ(a.arg(5), 0x804D5278u);
    EXPECT_EQ(a.lr, k.fn + 12);
  }
}

}  // namespace
}  // namespace item_sliding_shell_spin_joint_test
}  // namespace korv::game::item_sliding_shell_spin_joint_test
