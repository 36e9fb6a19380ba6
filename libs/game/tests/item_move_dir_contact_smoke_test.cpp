// The stage-contact test in the direction of motion, registered for the
// charge shot and the shadow ball, on the port fixture: the masks each sign
// of the velocity picks, zero and NaN counted as down and as -x.
#include <gtest/gtest.h>

#include <bit>
#include <limits>

#include "game/records/item.h"
#include "game/testing/port_fixture.h"
#include "rt/access.h"

namespace korv::game::item_move_dir_contact_smoke_test {
namespace item_move_dir_contact_smoke_test {
namespace {

constexpr u32 kGObj = 0x80600000;
constexpr u32 kItem = 0x80610000;
constexpr u32 kColl = 0x80620000;
constexpr u32 kCollisionStep = 0x8026DA08;

TEST(MoveDirContactSmoke, ContactCountsOnlyOnTheSidesTheProjectileMovesTowards) {
  testing::PortFixture f;
  f.register_unit("vantor/it/kinds/itkerrathchargeshot");
  f.register_unit("vantor/it/kinds/itsaxilshadowball");
  f.set_u32(kGObj + 0x2C, kItem);
  // The step reports a contact and clobbers r4: the test reads the record it was given.
  f.stub(kCollisionStep, [](rt::Cpu& c) {
    c.regs.gpr[3] = 1;
    c.regs.gpr[4] = 0;
  });
  constexpr f32 nan = std::numeric_limits<f32>::quiet_NaN();
  struct Case {
    f32 vx, vy;
    u32 flags, hit;
  };
  for (const Case c : {Case{1.0f, 1.0f, 0x18000, 0}, Case{1.0f, 1.0f, 0x6000, 1}, Case{1.0f, 1.0f, 0x003F, 1},
                       Case{1.0f, 1.0f, 0x0FC0, 0}, Case{-1.0f, -1.0f, 0x6000, 0}, Case{-1.0f, -1.0f, 0x6FC0, 1},
                       Case{0.0f, 0.0f, 0x10000, 1}, Case{0.0f, 0.0f, 0x0040, 1}, Case{0.0f, 0.0f, 0x0001, 0},
                       Case{nan, nan, 0x8000, 1}, Case{nan, nan, 0x0001, 0}, Case{1.0f, -1.0f, 0, 0}}) {
    for (const u32 fn : {0x802B5518u, 0x802C4F50u}) {
      f.clear_calls();
      f.set_f32(kItem + item::vel, c.vx);
      f.set_f32(kItem + item::vel + 4, c.vy);
      f.set_u32(kColl + 0x134, c.flags);
      f.cpu().regs.gpr[3] = kGObj;
      f.cpu().regs.gpr[4] = kColl;
      f.call(fn);
      EXPECT_EQ(f.cpu().regs.gpr[3], c.hit) << c.vx << " " << c.vy << " " << std::hex << c.flags;
      EXPECT_EQ(f.calls_to(kCollisionStep).at(0).arg(3), kGObj);
    }
  }
}

}  // namespace
}  // namespace item_move_dir_contact_smoke_test
}  // namespace korv::game::item_move_dir_contact_smoke_test
