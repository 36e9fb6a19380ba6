// The coming-soon scene on the port fixture, over the guest code of its
// lockstep test: the entry clears the clock before it loads, and the model's
// clock played frame by frame runs to 189, ignores what was pressed before,
// waits there for a new press, runs on, and the scene asks for its end every
// frame once joint 1's animation has reached its last frame.
#include <gtest/gtest.h>

#include <bit>
#include <vector>

#include "game/testing/port_fixture.h"
#include "rt/access.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_gm_coming_soon_lockstep();

namespace korv::game::gm_coming_soon_scene_test {
namespace {

constexpr u32 kProc = 0x801A0B60, kEnter = 0x801A0C6C;
constexpr u32 kTimer = 0x804D66F8, kJoint = 0x804D66F4;
constexpr u32 kReqAnim = 0x8036F8BC, kAnim = 0x80370928, kTriggered = 0x801A36A0, kEnd = 0x801A4B60;
constexpr u32 kGObj = 0x80A00000, kRoot = 0x80A01000, kJoint1 = 0x80A02000, kAObj = 0x80A03000;

struct ComingSoonPlayed : ::testing::Test {
  testing::PortFixture f;
  u32 pressed = 0;  // the high word of the newly pressed mask
  void SetUp() override {
    f.register_unit("vantor/gm/gm_19EF");
    const korv::testing::GuestCode& code = guest_code_gm_coming_soon_lockstep();
    f.set_bytes(code.base, std::vector<u8>(code.bytes.begin(), code.bytes.end()));
    for (const u32 c : {kAnim, kEnd}) f.stub(c);
    // The animation's current frame follows the clock handed to it.
    f.stub(kReqAnim, [](rt::Cpu& c) { rt::write32(c, kAObj + 0x04, std::bit_cast<u32>(f32(c.regs.fpr[1].ps0) + 0.5f)); });
    f.stub(kTriggered, [this](rt::Cpu& c) {
      c.regs.gpr[3] = pressed;
      c.regs.gpr[4] = 0;
    });
    f.set_u32(kGObj + 0x28, kRoot);
    f.set_u32(kJoint, kJoint1);
    f.set_u32(kJoint1 + 0x7C, kAObj);
    f.set_f32(kAObj + 0x0C, 250.0f);
  }
  void frame() {
    f.cpu().regs.gpr[3] = kGObj;
    f.call(kProc);
  }
};

TEST_F(ComingSoonPlayed, ClockWaitsAt189ForANewPressThenRunsToTheEnd) {
  f.set_u32(kTimer, 0);
  pressed = 0x1100;  // held from the start: not seen before the wait
  std::vector<f64> handed;
  for (u32 n = 0; n < 189; ++n) frame();
  EXPECT_TRUE(f.calls_to(kTriggered).empty());
  EXPECT_EQ(rt::read32(f.cpu(), kTimer), 189u);
  pressed = 0;
  for (u32 n = 0; n < 30; ++n) frame();
  EXPECT_EQ(rt::read32(f.cpu(), kTimer), 189u) << "waiting";
  EXPECT_EQ(f.calls_to(kTriggered).size(), 60u) << "both polls each frame";
  pressed = 0x100;
  frame();
  pressed = 0;
  EXPECT_EQ(rt::read32(f.cpu(), kTimer), 190u);
  for (const auto& c : f.calls_to(kReqAnim)) handed.push_back(c.farg(1));
  ASSERT_EQ(handed.size(), 220u);
  EXPECT_EQ(handed[188], 188.0);
  EXPECT_EQ(handed[189], 189.0);
  EXPECT_EQ(handed[219], 189.0);
  EXPECT_TRUE(f.calls_to(kEnd).empty());
  // From 190 on, one a frame, until the current frame truncated reaches 250.
  u32 more = 0;
  while (f.calls_to(kEnd).empty() && more < 100) {
    frame();
    ++more;
  }
  EXPECT_EQ(more, 61u) << "frames 190 to 250 handed on";
  frame();
  EXPECT_EQ(f.calls_to(kEnd).size(), 2u) << "asked again while the scene lasts";
}

TEST_F(ComingSoonPlayed, EntryClearsTheClockBeforeItLoads) {
  u32 seen = 1;
  f.stub(0x80016DBC, [&](rt::Cpu& c) {
    seen = rt::read32(c, kTimer);
    rt::write32(c, c.regs.gpr[4], 0x80A10000);
    c.regs.gpr[3] = 0x80E00000;
  });
  f.stub(0x803901F0, [](rt::Cpu& c) { c.regs.gpr[3] = 0x80D00000 + 0x100 * c.regs.gpr[3]; });
  for (const u32 c : {0x8036A590u, 0x80390A70u, 0x8039075Cu, 0x80011AC4u, 0x8039069Cu, 0x80370E44u,
                      0x8038FD54u, 0x8016895Cu, 0x80011E24u})
    f.stub(c);
  for (u32 i = 0; i < 3; ++i) f.set_u32(0x80A10000 + 4 * i, 0x80A10100 + 0x100 * i);
  f.set_u32(0x80A10100, 0x80A10400);
  f.set_u32(0x80A10400, 0x80A10500);
  f.set_u32(0x80A10200, 0x80A10600);
  f.set_u32(kTimer, 0xDEAD);
  f.cpu().regs.gpr[3] = 0x80F00000;
  f.call(kEnter);
  EXPECT_EQ(seen, 0u);
  EXPECT_EQ(rt::read32(f.cpu(), 0x804D66F0), 0x80E00000u);
  const auto load = f.calls_to(0x80016DBC);
  ASSERT_EQ(load.size(), 1u);
  EXPECT_EQ(load[0].arg(3), 0x803DA488u);
  EXPECT_EQ(load[0].arg(4), f.cpu().regs.gpr[1] - 32 + 16);
  EXPECT_EQ(load[0].arg(5), 0x803DA494u);
  EXPECT_EQ(load[0].arg(6), 0u);
  EXPECT_FALSE(load[0].float_args());
}

}  // namespace
}  // namespace korv::game::gm_coming_soon_scene_test
