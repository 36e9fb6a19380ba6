// The extent box object's per-frame process: the floor bounds pass, then the
// ageing of the stage's timed attributes, inside an 8-byte frame.
#include <gtest/gtest.h>

#include <bit>

#include "rt/access.h"
#include "sub19_fixture.h"

namespace korv::game::sub19_tests {
namespace {

constexpr u32 mpLib_80058614_Floor = 0x80058614, mpLib_800587FC = 0x800587FC, grDynamicAttr_801CA224 = 0x801CA224;
constexpr u32 kBounds = 0x80458878;  // top, bottom, left, right

TEST(FrameProcess, FloorBoundsThenTimedAttributes) {
  for (const bool marked : {true, false}) {
    SCOPED_TRACE(marked);
    StageFixture f;
    f.set_u32(addr::kHeader + 0x28, 1);
    f.vertex(0, -3, 2);
    f.vertex(1, 4, 6);
    f.line(0, {0, 1, -1, -1, -1, -1, 0x1, 0, 0x10001});
    f.joint(0, 0, {{{0, 1}, {0, 0}, {0, 0}, {0, 0}, {0, 0}}});
    f.set_u8(addr::kJoints + 0xE, marked ? 0x80 : 0x00);
    for (u32 k = 0; k < 4; ++k) f.set_u32(kBounds + 4 * k, 0x12345678);
    f.plant(mpLib_800587FC, {mpLib_80058614_Floor, grDynamicAttr_801CA224});
    // The pass has run by the time the attributes age.
    u32 top_then = 0;
    f.stub(grDynamicAttr_801CA224, [&](rt::Cpu& c) { top_then = rt::read32(c, kBounds); });
    const auto log = f.call(mpLib_800587FC);
    EXPECT_EQ(f.cpu().regs.gpr[1], testing::kStackTop);
    const auto age = f.calls_to(grDynamicAttr_801CA224);
    ASSERT_EQ(age.size(), 1u);
    EXPECT_EQ(age[0].sp, testing::kStackTop - 8);
    EXPECT_EQ(top_then, marked ? std::bit_cast<u32>(6.0f) : 0x12345678u);
    EXPECT_EQ(rt::read8(f.cpu(), addr::kJoints + 0xE), 0u);
    if (marked) {
      const f32 want[] = {6, 2, -3, 4};
      for (u32 k = 0; k < 4; ++k) EXPECT_EQ(std::bit_cast<f32>(rt::read32(f.cpu(), kBounds + 4 * k)), want[k]) << k;
    } else {
      // Only the two frames: this one and the pass's 32 bytes below it.
      for (const auto& e : log) EXPECT_GE(e.addr, testing::kStackTop - 40) << std::hex << e.addr;
    }
  }
}

}  // namespace
}  // namespace korv::game::sub19_tests
