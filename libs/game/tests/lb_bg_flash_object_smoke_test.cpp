// The background flash object on the port fixture: the scaled colour the
// overlay gets each frame, and transparent black in the frame a flash ends.
#include <gtest/gtest.h>

#include "game/testing/port_fixture.h"
#include "rt/access.h"

namespace korv::game::lb_bg_flash_object_smoke_test {
namespace {

// Runs the flash object's per-frame routine with the animation step and the overlay calls stubbed,
// and checks the colour passed on. The object leads to its data at +0x2C, where the animation's
// colour sits at +0x30 and a flag byte at +0x80 tells whether a flash is running.
constexpr u32 kProc = 0x80021B04;
constexpr u32 kAdvance = 0x80021C80;
constexpr u32 kInitState = 0x8002087C;
constexpr u32 kTransparentBlack = 0x800208B0;
constexpr u32 kGObj = 0x80300000;
constexpr u32 kData = 0x80300100;

struct ScaleCase {
  f32 scale;
  u8 alpha_scale;
  u32 animation_colour;
  u32 overlay_colour;
};

TEST(BgFlashObject, OverlayGetsTheScaledColourWithoutClamping) {
  // Red, green and blue are multiplied by the scale and keep their low byte: 0xFF at 0.5 is 127.5,
  // cut to 0x7F, 0xC8 doubled is 0x190 and leaves 0x90, and 1 at -1 becomes 0xFF. Alpha takes
  // alpha_scale over 255 instead: 255 at 128 gives 0x80.
  const ScaleCase cases[] = {
      {1.0f, 255, 0x102030FF, 0x102030FF},
      {0.5f, 128, 0xFF0000FF, 0x7F000080},
      {2.0f, 128, 0xC8000001, 0x90000000},
      {-1.0f, 255, 0x01000000, 0xFF000000},
  };
  for (const ScaleCase& c : cases) {
    testing::PortFixture fixture;
    fixture.register_unit("vantor/lb/lb_0219");
    fixture.stub(kAdvance);
    u32 shown = 0;
    // The colour is read inside the stub, while the memory r3 points to still holds it.
    fixture.stub(kInitState, [&](rt::Cpu& cpu) { shown = rt::read32(cpu, cpu.regs.gpr[3]); });
    fixture.set_u32(kGObj + 0x2C, kData);
    fixture.set_u8(kData, c.alpha_scale);
    fixture.set_u32(kData + 0x30, c.animation_colour);
    fixture.set_u8(kData + 0x80, 0x80);
    fixture.set_f32(0x804D63D8, c.scale);
    fixture.cpu().regs.gpr[3] = kGObj;
    fixture.call(kProc);
    EXPECT_EQ(shown, c.overlay_colour) << c.scale;
  }
}

TEST(BgFlashObject, EndingFlashTurnsTheOverlayTransparent) {
  testing::PortFixture fixture;
  fixture.register_unit("vantor/lb/lb_0219");
  // The stubbed step clears the flag, as if the flash ended during this frame.
  fixture.stub(kAdvance, [](rt::Cpu& cpu) { rt::write8(cpu, kData + 0x80, 0); });
  fixture.stub(kTransparentBlack);
  fixture.set_u32(kGObj + 0x2C, kData);
  fixture.set_u8(kData + 0x80, 0x80);
  fixture.cpu().regs.gpr[3] = kGObj;
  fixture.call(kProc);
  ASSERT_EQ(fixture.calls_to(kTransparentBlack).size(), 1u);
  EXPECT_EQ(fixture.calls_to(kTransparentBlack)[0].arg(3), 0u);
  // The flag is already clear on the second frame, so the overlay must not be cleared again and
  // the count stays at 1.
  fixture.cpu().regs.gpr[3] = kGObj;
  fixture.call(kProc);
  EXPECT_EQ(fixture.calls_to(kTransparentBlack).size(), 1u);
}

}  // namespace
}  // namespace korv::game::lb_bg_flash_object_smoke_test
