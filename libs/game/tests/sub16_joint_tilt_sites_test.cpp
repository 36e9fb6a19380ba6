// The joint tilt on the port fixture: each rebuild and marking of the joint
// returns to its own site, on the quaternion and Euler paths.
#include <gtest/gtest.h>

#include <vector>

#include "rt/access.h"
#include "sub16_fixture.h"
#include "sub8_call_sites.h"

namespace korv::game::sub16_tests {
namespace {

using testing::PortFixture;

constexpr u32 lbBgFlash_80020E38 = 0x80020E38;
constexpr u32 atan2f = 0x80022C30, PSMTXQuat = 0x80342690, MTXRotRad = 0x80342418;
constexpr u32 PSMTXConcat = 0x80342204, MatToQuat = 0x8037E708;
constexpr u32 kDirection = 0x80611000;
constexpr u32 kDirty = 0x40, kQuaternion = 0x20000;

// The tilt's guest code: the first rebuild, the angle, the quaternion path's
// four steps, marking and rebuild, then the Euler path's three checks,
// marking and rebuild.
void plant(PortFixture& f) {
  const u32 setup = guest::TUL_JObjSetupMatrixSub, dirty = guest::TUL_JObjSetMtxDirtySub, a = guest::__assert;
  sub8::plant_calls(
      f.cpu(), {lbBgFlash_80020E38,
                {setup, atan2f, PSMTXQuat, MTXRotRad, PSMTXConcat, MatToQuat, dirty, setup, a, a, a, dirty, setup}});
  stub_all(f, {setup, atan2f, PSMTXQuat, MTXRotRad, PSMTXConcat, MatToQuat});
  // Marking sets the dirty bit, as the joint library does.
  f.stub(dirty, [](rt::Cpu& c) { rt::write32(c, c.regs.gpr[3] + 0x14, rt::read32(c, c.regs.gpr[3] + 0x14) | kDirty); });
}

void tilt(PortFixture& f, u32 joint) {
  f.set_f32(kDirection, -0.2f);
  f.set_f32(kDirection + 4, 1.0f);
  f.set_f32(kDirection + 8, 0.5f);
  f.cpu().regs.gpr[3] = joint;
  f.cpu().regs.gpr[4] = kDirection;
  f.cpu().regs.fpr[1].ps0 = 0.349;
  f.cpu().regs.fpr[2].ps0 = 0.349;
  f.call(lbBgFlash_80020E38);
}

TEST(JointTiltSites, EachRebuildAndMarkingReturnsToItsOwnSite) {
  struct Case {
    const char* name;
    u32 flags;
    std::vector<u32> rebuilds, markings;
  };
  const Case cases[] = {{"quaternion", kQuaternion, {32}, {28}},
                        {"quaternion, stale", kQuaternion | kDirty, {4, 32}, {}},
                        {"Euler", 0, {52}, {48}},
                        {"Euler, stale", kDirty, {4, 52}, {}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    constexpr u32 kJoint = 0x80610000;
    PortFixture f;
    f.register_unit("vantor/lb/lb_020A");
    plant(f);
    f.set_u32(kJoint + 0x14, c.flags);
    f.set_f32(kJoint + 76, 0.2f);
    f.set_f32(kJoint + 92, 0.1f);
    f.set_f32(kJoint + 108, 1.0f);
    tilt(f, kJoint);
    EXPECT_EQ(testing::return_offsets(f, lbBgFlash_80020E38, guest::TUL_JObjSetupMatrixSub), c.rebuilds);
    EXPECT_EQ(testing::return_offsets(f, lbBgFlash_80020E38, guest::TUL_JObjSetMtxDirtySub), c.markings);
    EXPECT_TRUE(f.calls_to(guest::__assert).empty());
  }
}

}  // namespace
}  // namespace korv::game::sub16_tests
