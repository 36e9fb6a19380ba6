// The refraction unit on the port fixture: the texture description by
// format, the tiled texel offsets, the RGB565 codec's quirks and the users count.
#include <gtest/gtest.h>

#include <tuple>

#include "game/testing/port_fixture.h"
#include "rt/access.h"

namespace korv::game::lb_refract_smoke_test {
namespace {

// Checks texture, display list and draw set-up routines by planting their structures in guest
// memory and reading back what they write or which stubs they call. The describe helper fills the
// description at kTex, and the texel codec test depends on it, because the codecs take their base
// address and stride from there. The other tests lay out their own inputs and look at the recorded
// calls and the changed memory.
constexpr u32 kDescribe = 0x8002219C;
constexpr u32 kWriteIA8 = 0x80021F34;
constexpr u32 kWriteRGB565 = 0x80021F70;
constexpr u32 kReadRGB565 = 0x8002206C;
constexpr u32 kUnuse = 0x80022BD0;
constexpr u32 kTex = 0x80300000;
constexpr u32 kTexels = 0x80310000;

class Refract : public ::testing::Test {
 protected:
  Refract() {
    fixture.register_unit("vantor/lb/lbrefract");
    fixture.stub(0x8033E78C, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 0x1234; });
  }
  u32 word(u32 addr) { return rt::read32(fixture.cpu(), addr); }
  void describe(u32 format, u32 width) {
    rt::Regs& r = fixture.cpu().regs;
    r.gpr[3] = kTex, r.gpr[4] = kTexels, r.gpr[5] = format, r.gpr[6] = width, r.gpr[7] = 32;
    fixture.call(kDescribe);
  }
  testing::PortFixture fixture;
};

TEST_F(Refract, DescriptionPicksCodecsAndStrideByFormat) {
  struct Case {
    u32 format, width, result, stride, writer;
  };
  // Strides are whole tiles of 4 texels: 320 / 4 * 32 = 2560, and 30 / 4 is cut to 7, so 7 * 32 =
  // 224. Format 6 takes 64 bytes a tile, 8 * 64 = 512. Format 5 is refused with 0xFFFFFFFF and
  // leaves the stride and writer words alone.
  for (const Case& c : {Case{4, 320, 0, 2560, 0x80021F70}, Case{3, 30, 0, 224, 0x80021F34},
                        Case{6, 32, 0, 512, 0x80021FB4}, Case{5, 32, 0xFFFFFFFF, 0xAAAAAAAA, 0xAAAAAAAA}}) {
    // Refilled for each case, so a value left by the case before cannot pass for one written now.
    fixture.set_u32(kTex + 0x10, 0xAAAAAAAA);
    fixture.set_u32(kTex + 0x18, 0xAAAAAAAA);
    describe(c.format, c.width);
    EXPECT_EQ(fixture.cpu().regs.gpr[3], c.result) << c.format;
    EXPECT_EQ(word(kTex + 0x10), c.stride) << c.format;
    EXPECT_EQ(word(kTex + 0x18), c.writer) << c.format;
    EXPECT_EQ(word(kTex + 0x14), 0x1234u);
  }
}

TEST_F(Refract, TexelCodecsUseTheTiledOffsetsAndTheRgb565Quirks) {
  describe(3, 32);
  rt::Regs& r = fixture.cpu().regs;
  // Texel (5, 6) lies in tile (1, 1): 256 for the tile row, 32 for the tile, 2 * 8 for the line
  // and 1 * 2 for the column make 306. gpr9 lands in the high byte.
  r.gpr[3] = kTex, r.gpr[4] = 5, r.gpr[5] = 6, r.gpr[8] = 0x11, r.gpr[9] = 0x22;
  fixture.call(kWriteIA8);
  EXPECT_EQ(rt::read16(fixture.cpu(), kTexels + 306), 0x2211u);

  // 0x100 in gpr8 is one past the byte range; shifted down by 3 it is 0x20, which spills out of
  // the five-bit blue field into the lowest green bit.
  r.gpr[3] = kTex, r.gpr[4] = 0, r.gpr[5] = 0, r.gpr[6] = 0, r.gpr[7] = 0, r.gpr[8] = 0x100;
  fixture.call(kWriteRGB565);
  EXPECT_EQ(rt::read16(fixture.cpu(), kTexels), 0x0020u);

  constexpr u32 kSlots = 0x80320000;
  r.gpr[3] = kTex, r.gpr[4] = 0, r.gpr[5] = 0;
  r.gpr[6] = kSlots, r.gpr[7] = kSlots + 4, r.gpr[8] = kSlots + 8, r.gpr[9] = kSlots + 12;
  fixture.call(kReadRGB565);
  // The texel is still 0x0020, a green field of 1 with red and blue 0, yet it reads back as 0, 3,
  // 7 and 255.
  EXPECT_EQ(word(kSlots), 0u);
  EXPECT_EQ(word(kSlots + 4), 3u);
  EXPECT_EQ(word(kSlots + 8), 7u);
  EXPECT_EQ(word(kSlots + 12), 255u);
}

TEST_F(Refract, LastUserGoneTwiceReportsAndAsserts) {
  fixture.stub(0x803456A8);
  fixture.stub(0x80388220);
  fixture.call(kUnuse);
  EXPECT_EQ(word(0x804336D0), 0xFFFFFFFFu);
  ASSERT_EQ(fixture.calls_to(0x80388220).size(), 1u);
  EXPECT_EQ(fixture.calls_to(0x80388220)[0].arg(4), 796u);
  EXPECT_FALSE(fixture.calls_to(0x803456A8)[0].float_args());
}

TEST_F(Refract, OffsetTextureCornersPointAwayFromTheCentre) {
  constexpr u32 kData = 0x80370000;
  constexpr u32 kEntries = 0x80370010;
  constexpr u32 kWriter = 0x80500100;
  fixture.set_u32(0x804D63E8, kData);
  fixture.set_u32(kData + 4, kEntries);
  fixture.set_f32(kEntries + 8, 0.0f);  // entry 1: no modulation, full scale
  fixture.set_f32(kEntries + 12, 1.0f);
  fixture.set_u32(kTex + 0x08, 2);
  fixture.set_u32(kTex + 0x0C, 2);
  // The writer is called through the pointer in the description, so a stubbed address there
  // records each texel instead of storing it.
  fixture.set_u32(kTex + 0x18, kWriter);
  fixture.stub(0x803228C0, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = u32(cpu.regs.fpr[1].ps0); });
  fixture.stub(kWriter);
  fixture.stub(0x8034480C);
  fixture.cpu().regs.gpr[3] = kTex;
  fixture.cpu().regs.gpr[4] = 1;
  fixture.call(0x80021CE8);
  const auto texels = fixture.calls_to(kWriter);
  ASSERT_EQ(texels.size(), 4u);
  EXPECT_EQ(texels[0].arg(8), 1u);
  EXPECT_EQ(texels[0].arg(9), 1u);
  EXPECT_EQ(texels[1].arg(4), 1u);
  // 255 is -1 in a byte: the offset in gpr9 changes sign from texel 0 to texel 1, and the one in
  // gpr8 has done so by texel 3.
  EXPECT_EQ(texels[1].arg(9), 255u);
  EXPECT_EQ(texels[3].arg(8), 255u);
  EXPECT_TRUE(fixture.calls_to(0x80322E54).empty());
  EXPECT_EQ(fixture.calls_to(0x8034480C).size(), 1u);
}

TEST_F(Refract, PolygonLoadCopiesTheMatrixIndexIntoTheLastTextureMatrixIndex) {
  constexpr u32 kParentLoad = 0x80500000;
  constexpr u32 kDesc = 0x80330000;
  constexpr u32 kAttrs = 0x80330100;
  constexpr u32 kList = 0x80340000;
  fixture.set_u32(0x804063DC, kParentLoad);
  fixture.stub(kParentLoad, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 0; });
  fixture.stub(0x8036B8D0, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 0x2000; });
  fixture.stub(0x8034480C);
  // Each vertex takes 7 bytes, three single-byte indices and two 16-bit ones, and 255 ends the
  // list. After the 3-byte header the vertices start at 3 and 10, so bytes 5 and 12 receive copies
  // of bytes 3 and 10.
  const u32 attrs[][2] = {{0, 1}, {1, 1}, {2, 1}, {9, 3}, {10, 3}, {255, 0}};
  for (u32 i = 0; i < 6; ++i) {
    fixture.set_u32(kAttrs + 24 * i, attrs[i][0]);
    fixture.set_u32(kAttrs + 24 * i + 4, attrs[i][1]);
  }
  fixture.set_u32(kDesc + 0x08, kAttrs);
  fixture.set_u16(kDesc + 0x0E, 1);
  fixture.set_u32(kDesc + 0x10, kList);
  fixture.set_bytes(kList, {0x98, 0x00, 0x02, 0x0A, 0x0B, 0x0C, 1, 1, 1, 1, 0x1A, 0x1B, 0x1C, 2, 2, 2, 2, 0x00});
  fixture.cpu().regs.gpr[3] = 0x80350000;
  fixture.cpu().regs.gpr[4] = kDesc;
  fixture.call(0x800226A8);
  EXPECT_EQ(fixture.cpu().regs.gpr[3], 0u);
  EXPECT_EQ(rt::read8(fixture.cpu(), kList + 5), 0x0A);
  EXPECT_EQ(rt::read8(fixture.cpu(), kList + 4), 0x0B);
  EXPECT_EQ(rt::read8(fixture.cpu(), kList + 12), 0x1A);
  ASSERT_EQ(fixture.calls_to(0x8034480C).size(), 1u);
  EXPECT_EQ(fixture.calls_to(0x8034480C)[0].arg(4), 32u);
}

TEST_F(Refract, DrawSetUpDepthModeFollowsTheRenderFlags) {
  constexpr u32 kZMode = 0x80340DC0;
  for (const u32 f : {0x80360950, 0x8033CB78, 0x8033C8A8, 0x8034154C, 0x8033E55C, 0x80340790, 0x803405F0,
                      0x8033FF68, 0x8033FFE8, 0x8034006C, 0x8034012C, 0x8033FC60, 0x8033FB28, 0x8033F954,
                      0x8033F7F4, 0x8033F758, 0x80340D40, 0x80340D80, kZMode, 0x80340E38, 0x80340C3C,
                      0x8034051C, 0x80340F88})
    fixture.stub(f);
  fixture.set_u32(0x804336DC, 0x80360000);
  // 0x20000000 alone stops the depth update; with 0x08000000 added the compare mode also goes from
  // 3 to 7.
  for (const auto& [flags, compare, update] : {std::tuple{0u, 3u, 1u}, {0x28000000u, 7u, 0u}, {0x20000000u, 3u, 0u}}) {
    fixture.cpu().regs.gpr[4] = flags;
    fixture.cpu().regs.gpr[5] = 0;
    fixture.call(0x80022998);
    // The call log runs on through all three passes, so the newest entry belongs to this one.
    const auto z = fixture.calls_to(kZMode).back();
    EXPECT_EQ(z.arg(4), compare) << flags;
    EXPECT_EQ(z.arg(5), update) << flags;
  }
  EXPECT_EQ(fixture.calls().size(), 3u * 25u);
}

}  // namespace
}  // namespace korv::game::lb_refract_smoke_test
