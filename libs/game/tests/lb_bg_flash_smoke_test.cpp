// The screen overlay on the port fixture: a fade lands exactly on its target
// and stays there, the fixed colours, and the quad's FIFO stores.
#include <gtest/gtest.h>

#include <bit>

#include "game/testing/port_fixture.h"
#include "rt/access.h"

namespace korv::game::bg_flash_smoke {
namespace {

// Checks the overlay's fade by starting it between two packed colours and calling the update once
// per frame, then reading the state block. That block keeps a flag and count byte first, the drawn
// colour as bytes at +0x0C, and the exact levels as floats from +0x10. The last two tests cover
// the fixed black colour and the quad's drawing.
constexpr u32 kStartFade = 0x800206D4;
constexpr u32 kUpdate = 0x800204C8;
constexpr u32 kTransparentBlack = 0x800208B0;
constexpr u32 kDrawQuad = 0x8001FEC4;
constexpr u32 kState = 0x80433658;
constexpr u32 kFrom = 0x80300000;
constexpr u32 kTo = 0x80300004;

class BgFlash : public ::testing::Test {
 protected:
  BgFlash() { fixture.register_unit("vantor/lb/lbbgflash"); }
  u8 byte(u32 addr) { return rt::read8(fixture.cpu(), addr); }
  // One float per component in the order red, green, blue, alpha, so level(3) is at +0x1C.
  f32 level(u32 c) { return std::bit_cast<f32>(rt::read32(fixture.cpu(), kState + 0x10 + 4 * c)); }
  void fade(u32 from, u32 to, u32 frames) {
    fixture.set_u32(kFrom, from);
    fixture.set_u32(kTo, to);
    fixture.cpu().regs.gpr[3] = kFrom;
    fixture.cpu().regs.gpr[4] = kTo;
    fixture.cpu().regs.gpr[5] = frames;
    fixture.call(kStartFade);
  }
  testing::PortFixture fixture;
};

TEST_F(BgFlash, FadeStepsTowardTheTargetAndStopsOnIt) {
  fade(0xFF000000, 0x00FF0000, 3);
  // The top bit is the hidden flag, so it is masked off. Three frames are kept as a count of 2.
  EXPECT_EQ(byte(kState) & 0x7F, 2);
  EXPECT_EQ(rt::read32(fixture.cpu(), kState + 0x0C), 0xFF000000u);
  // Red falls by 255 / 3 = 85 a frame; the fourth update must leave it at 0.
  const f32 expected_red[] = {170, 85, 0, 0};
  for (const f32 red : expected_red) {
    fixture.call(kUpdate);
    EXPECT_EQ(level(0), red);
  }
  EXPECT_EQ(byte(kState + 0x0D), 0xFF);
}

TEST_F(BgFlash, NineFrameFadeDrawsTruncatedLevelsAndClampsOnTheTenth) {
  fade(0, 0xFF, 9);
  for (int i = 0; i < 9; ++i) fixture.call(kUpdate);
  // Nine single-precision steps of 255 / 9 add up to slightly less than 255. The drawn byte is
  // truncated to 254, and the tenth update sets the target exactly.
  EXPECT_EQ(level(3), 254.99998f);
  EXPECT_EQ(byte(kState + 0x0F), 254);
  fixture.call(kUpdate);
  EXPECT_EQ(level(3), 255.0f);
}

TEST_F(BgFlash, ShortOrNegativeCountsAreOneFrame) {
  // 0xFFFFFFF9 is -7. Either count gives a red step of 0x50 - 0x10 = 64, the whole distance in one
  // frame.
  for (const u32 frames : {0u, 0xFFFFFFF9u}) {
    fade(0x10203040, 0x50607080, frames);
    EXPECT_EQ(std::bit_cast<f32>(rt::read32(fixture.cpu(), kState + 0x20)), 64.0f);
  }
}

TEST_F(BgFlash, TransparentBlackStoresBlueGreenRedThenAlpha) {
  // Only the low byte of 0x1FF is used, so alpha becomes 0xFF.
  fixture.cpu().regs.gpr[3] = 0x1FF;
  const auto log = fixture.call(kTransparentBlack);
  const auto texts = testing::store_texts(log);
  ASSERT_EQ(texts.size(), 6u);
  // The colour begins at 80433664, so 80433666 is blue and 80433667 is alpha, the last store.
  EXPECT_EQ(texts[2], "80433666: 00");
  EXPECT_EQ(texts[5], "80433667: FF");
  EXPECT_EQ(byte(kState) & 0x80, 0);
  EXPECT_EQ(byte(kState) & 0x7F, 5);
}

TEST_F(BgFlash, HiddenOverlayDrawsNothingAndAVisibleOneSendsFourVertices) {
  fixture.stub(0x80391A04);
  fixture.stub(0x8033D0DC);
  fixture.set_u8(kState, 0x80);
  fixture.call(kDrawQuad);
  // With the hidden bit set not even the set-up calls are made, so the two calls counted below
  // belong to the visible draw.
  EXPECT_TRUE(fixture.calls().empty());
  fixture.set_u8(kState, 0x05);
  fixture.set_u32(kState + 0x0C, 0x0A141E28);
  fixture.call(kDrawQuad);
  ASSERT_EQ(fixture.calls().size(), 2u);
  EXPECT_EQ(fixture.calls()[0].arg(3), 1u);
  EXPECT_EQ(fixture.calls()[0].farg(2), 1.0);
  EXPECT_EQ(fixture.mmio_log.size(), 24u);
}

}  // namespace
}  // namespace korv::game::bg_flash_smoke
