// The shield-knockback vector along the floor and the catch setters of the
// fighter common unit on the port fixture: factor order and signed zeros,
// the one flag bit, the low halves of the masks and the callback store order.
#include <gtest/gtest.h>

#include <bit>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "game/testing/port_fixture.h"
#include "rt/access.h"
#include "sub26_stores.h"

namespace korv::game::sub26_tests {
namespace {

// Calls three guest routines at fixed addresses and compares their stores, as text, with an
// expected list, so the order counts as well as the values. Arguments go in through r3 and up.
constexpr u32 ftCommon_8007E2A4 = 0x8007E2A4;
constexpr u32 ftCommon_8007E2D0 = 0x8007E2D0;
constexpr u32 ftCommon_8007E2F4 = 0x8007E2F4;

constexpr u32 kFighter = 0x80500000;
constexpr u32 kGObj = 0x80510000;


class Sub26CatchSetters : public ::testing::Test {
 protected:
  Sub26CatchSetters() {
    f.register_unit("vantor/ft/ftcommon");
    // The first routine takes the object and reaches the fighter through this pointer; the other
    // two get the fighter itself.
    f.set_u32(kGObj + 0x2C, kFighter);
  }
  testing::PortFixture f;
};

TEST_F(Sub26CatchSetters, ShieldKnockbackFollowsTheFloor) {
  struct Case {
    f32 nx, ny, speed;
    u32 x, y;
  };
  // x is ny * speed and y is -nx * speed. With nx = 0, speed 2.5 gives -0.0 (0x80000000) and speed
  // -2.5 gives +0.0, so y is compared as bits.
  const Case cases[] = {{0.0f, 1.0f, 2.5f, bits(2.5f), 0x80000000},
                        {0.0f, 1.0f, -2.5f, bits(-2.5f), 0},
                        {0.6f, 0.8f, 1.1f, bits(0.8f * 1.1f), bits(-0.6f * 1.1f)}};
  for (const Case& c : cases) {
    SCOPED_TRACE(fmt::format("normal ({}, {}) speed {}", c.nx, c.ny, c.speed));
    f.set_f32(kFighter + 0x844, c.nx);
    f.set_f32(kFighter + 0x848, c.ny);
    f.set_f32(kFighter + 0xF4, c.speed);
    f.cpu().regs.gpr[3] = kGObj;
    EXPECT_EQ(testing::store_texts(f.call(ftCommon_8007E2A4)),
              (std::vector<std::string>{store(kFighter + 0x98, c.x), store(kFighter + 0x9C, c.y)}));
    EXPECT_EQ(f.cpu().regs.gpr[3], kGObj);
  }
}

TEST_F(Sub26CatchSetters, CatchArmsTheCallbacksInTheirOrder) {
  // 0xA5 has bit 0x02 clear and becomes 0xA7.
  f.set_u8(kFighter + 0x221E, 0xA5);
  auto& r = f.cpu().regs;
  r.gpr[3] = kFighter;
  r.gpr[4] = 0x12345678;
  r.gpr[5] = 0x800A0000;
  r.gpr[6] = 0x800B0000;
  r.gpr[7] = 0x800C0000;
  // r7 goes to 0x2198 before r6 goes to 0x2194; swapping them would fail here.
  EXPECT_EQ(testing::store_texts(f.call(ftCommon_8007E2D0)),
            (std::vector<std::string>{"8050221E: A7", "80501A68: 5678", store(kFighter + 0x2190, 0x800A0000),
                                      store(kFighter + 0x2198, 0x800C0000), store(kFighter + 0x2194, 0x800B0000)}));

  r.gpr[3] = kFighter;
  r.gpr[4] = 0xFFFF0041;
  EXPECT_EQ(testing::store_texts(f.call(ftCommon_8007E2F4)), std::vector<std::string>{"80501A6A: 0041"});
}

}  // namespace
}  // namespace korv::game::sub26_tests
