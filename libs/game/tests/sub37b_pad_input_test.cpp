// The steered cameras' controller record: one port copied as it is, any
// port by the first stick out of its rest zone (each stick on its own), no
// port at rest; the button masks of the chosen entry.
#include <gtest/gtest.h>

#include <array>

#include "engine_smoke.h"
#include "sub37b_fixture.h"

namespace korv::game::sub37b {
namespace {

constexpr u32 kPressed = 0x801A3680;
constexpr u32 kTriggered = 0x801A36A0;
constexpr u32 kPads = 0x804C20BC;
constexpr u32 kRest = 0x804D7E14;
constexpr u32 kDeadZone = 0x804D7E74;
constexpr u32 kRecord = 0x80600000;

struct Sticks {
  f32 x, y, cx, cy;
};

struct PadCase {
  const char* what;
  u32 selector;
  Sticks pads[4];
  f32 want[4];
  u32 button_port;  // 99: no button call
};

TEST(Sub37bPadInput, RecordByPortSelector) {
  constexpr f32 r = -0.03125f;  // the rest value, unusual so that a folded 0 shows
  const Sticks idle{0.1f, -0.1f, 0.05f, 0.0f};
  const PadCase cases[] = {
      {"one port, copied without a dead zone", 2, {idle, idle, {0.01f, -0.02f, 0.03f, -0.04f}, idle},
       {0.01f, -0.02f, 0.03f, -0.04f}, 2},
      {"a selector above 5 uses its low byte", 0x101, {idle, {0.5f, 0.6f, 0.7f, 0.8f}, idle, idle},
       {0.5f, 0.6f, 0.7f, 0.8f}, 1},
      {"no port", 5, {idle, idle, idle, idle}, {r, r, r, r}, 99},
      {"any port, all at rest", 4, {idle, idle, idle, idle}, {r, r, r, r}, 4},
      {"any port: sticks from different controllers", 4,
       {idle, {0.1f, 0.0f, 0.0f, -0.9f}, {-0.7f, 0.05f, 0.0f, 0.0f}, {0.9f, 0.9f, 0.9f, 0.9f}},
       {-0.7f, 0.05f, 0.0f, -0.9f}, 4},
      {"any port: the y axis alone takes the controller", 4, {{0.0f, 0.3f, 0.0f, 0.0f}, idle, idle, idle},
       {0.0f, 0.3f, r, r}, 4},
      {"any port: exactly the dead zone is at rest", 4, {{0.25f, -0.25f, 0.25f, 0.25f}, idle, idle, idle},
       {r, r, r, r}, 4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    PortFixture f;
    register_camera(f);
    f.set_f32(kRest, r);
    f.set_f32(kDeadZone, 0.25f);
    for (u32 p = 0; p < 4; ++p) {
      f.set_f32(kPads + 68 * p + 0x20, c.pads[p].x);
      f.set_f32(kPads + 68 * p + 0x24, c.pads[p].y);
      f.set_f32(kPads + 68 * p + 0x28, c.pads[p].cx);
      f.set_f32(kPads + 68 * p + 0x2C, c.pads[p].cy);
    }
    f.stub(kPressed, [](rt::Cpu& cpu) {
      cpu.regs.gpr[3] = 0x11110000 + cpu.regs.gpr[3];
      cpu.regs.gpr[4] = 0x22220000 + cpu.regs.gpr[3];
    });
    f.stub(kTriggered, [](rt::Cpu& cpu) {
      cpu.regs.gpr[3] = 0x33330000 + cpu.regs.gpr[3];
      cpu.regs.gpr[4] = 0x44440000 + cpu.regs.gpr[3];
    });
    // The any-controller path's two calls come first in the guest code.
    engine_smoke::plant_bl_calls(f, kPadInput, {kPressed, kTriggered, kPressed, kTriggered});
    for (u32 i = 0; i < 8; ++i) f.set_u32(kRecord + 4 * i, 0xEEEEEEEE);
    f.cpu().regs.gpr[3] = kRecord;
    f.cpu().regs.gpr[4] = c.selector;
    f.call(kPadInput);
    for (u32 i = 0; i < 4; ++i) EXPECT_EQ(single(f, kRecord + 4 * i), c.want[i]) << i;
    if (c.button_port == 99) {
      EXPECT_TRUE(f.calls().empty());
      for (u32 i = 4; i < 8; ++i) EXPECT_EQ(word(f, kRecord + 4 * i), 0u) << i;
    } else {
      EXPECT_EQ(call_order(f), (std::vector<u32>{kPressed, kTriggered}));
      EXPECT_EQ(f.calls_to(kPressed)[0].arg(3), c.button_port);
      EXPECT_EQ(f.calls_to(kTriggered)[0].arg(3), c.button_port);
      // Each path makes its own pair of calls: the any-controller pair first.
      const u32 pair = c.button_port == 4 ? kPadInput : kPadInput + 8;
      EXPECT_EQ(f.calls_to(kPressed)[0].lr, pair + 4);
      EXPECT_EQ(f.calls_to(kTriggered)[0].lr, pair + 8);
      const u32 p = c.button_port;
      EXPECT_EQ(word(f, kRecord + 0x10), 0x11110000 + p);
      EXPECT_EQ(word(f, kRecord + 0x14), 0x22220000 + 0x11110000 + p);
      EXPECT_EQ(word(f, kRecord + 0x18), 0x33330000 + p);
      EXPECT_EQ(word(f, kRecord + 0x1C), 0x44440000 + 0x33330000 + p);
    }
  }
}

}  // namespace
}  // namespace korv::game::sub37b
