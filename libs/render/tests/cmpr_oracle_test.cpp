// The compressed texture format against an outside decoder of the same block
// family. A sub-block re-packs into the outside format by swapping the bytes
// of both colours and reversing the order of the four 2-bit indices in each
// row byte. The two decoders agree exactly on the colours themselves, on the
// average of the three-colour mode and on every alpha; they differ on purpose
// on the two mixes of the four-colour mode (fifths-and-eighths weights here,
// thirds there) and on the three-colour mode's index 3, which is the average
// made transparent here and transparent black there.
#include <gtest/gtest.h>
#include <squish.h>

#include <array>
#include <cstdlib>
#include <random>
#include <vector>

#include "gx/texture_decode.h"
#include "gx/texture_format.h"
#include "base/ints.h"

namespace korv::render {
namespace {

std::array<u8, 8> repack(const u8* sub) {
  std::array<u8, 8> block{sub[1], sub[0], sub[3], sub[2]};
  for (int row = 0; row < 4; ++row) {
    const u8 b = sub[4 + row];
    block[4 + row] = u8((b >> 6) | ((b >> 2) & 0x0C) | ((b << 2) & 0x30) | (b << 6));
  }
  return block;
}

std::array<u32, 3> expand565(u32 c) {
  const u32 r = c >> 11, g = (c >> 5) & 0x3F, b = c & 0x1F;
  return {(r << 3) | (r >> 2), (g << 2) | (g >> 4), (b << 3) | (b >> 2)};
}

// Per component, how far a fifths/eighths mix may lie from a thirds mix of
// the same two colours.
bool near_thirds(u32 ours, u32 theirs, u32 a, u32 b) {
  const u32 spread = a > b ? a - b : b - a;
  return u32(std::abs(int(ours) - int(theirs))) <= spread / 24 + 1;
}

TEST(CmprOracle, RandomSubBlocksAgreeWithTheOutsideDecoder) {
  std::mt19937 rng(2024);
  constexpr u32 kSide = 16;  // four blocks, sixteen sub-blocks per texture
  std::array<u32, 4> exact_four{}, exact_three{}, mixes{};
  u32 transparent_avg = 0;
  for (int texture = 0; texture < 1250; ++texture) {
    std::vector<u8> bytes(gx::texture_byte_size(kSide, kSide, gx::kTexCMPR, 1));
    for (u8& b : bytes) b = u8(rng());
    // Now and then equal colours, which choose the three-colour mode.
    if (texture % 10 == 0) bytes[2] = bytes[0], bytes[3] = bytes[1];
    const auto texels = gx::decode_texture(bytes, kSide, kSide, 1, gx::kTexCMPR, {}, 0)[0];
    for (u32 sy = 0; sy < kSide; sy += 4)
      for (u32 sx = 0; sx < kSide; sx += 4) {
        const u32 block = (sy >> 3) * (kSide / 8) + (sx >> 3);
        const u8* sub = bytes.data() + block * 32 + (((sy >> 2) & 1) * 2 + ((sx >> 2) & 1)) * 8;
        const auto packed = repack(sub);
        std::array<u8, 64> theirs{};
        squish::Decompress(theirs.data(), packed.data(), squish::kDxt1);
        const bool four_colour = (sub[0] << 8 | sub[1]) > (sub[2] << 8 | sub[3]);
        for (u32 ty = 0; ty < 4; ++ty)
          for (u32 tx = 0; tx < 4; ++tx) {
            const u32 index = (sub[4 + ty] >> (6 - 2 * tx)) & 3;
            const u32 ours = texels[(sy + ty) * kSide + sx + tx];
            const u8* t = &theirs[(ty * 4 + tx) * 4];
            const u32 r = ours & 0xFF, g = (ours >> 8) & 0xFF, b = (ours >> 16) & 0xFF, a = ours >> 24;
            ASSERT_EQ(a, t[3]) << "alpha, index " << index;
            if (index < 2 || (!four_colour && index == 2)) {
              ASSERT_TRUE(r == t[0] && g == t[1] && b == t[2])
                  << std::hex << ours << " index " << index << " four-colour " << four_colour;
              ++(four_colour ? exact_four : exact_three)[index];
            } else if (four_colour) {
              // The same kind of mix between the same two colours.
              const auto e0 = expand565(sub[0] << 8 | sub[1]);
              const auto e1 = expand565(sub[2] << 8 | sub[3]);
              const u32 mine[3] = {r, g, b};
              for (int k = 0; k < 3; ++k)
                ASSERT_TRUE(near_thirds(mine[k], t[k], e0[k], e1[k]))
                    << "component " << k << ": " << mine[k] << " vs " << int(t[k]);
              ++mixes[index];
            } else {
              ASSERT_EQ(t[0] | t[1] | t[2], 0) << "the outside decoder's index 3 is black";
              ++transparent_avg;
            }
          }
      }
  }
  // Every kind of texel was met often (20,000 sub-blocks of 16 texels).
  for (u32 i = 0; i < 2; ++i) EXPECT_GT(exact_four[i], 20000u) << i;
  for (u32 i = 0; i < 3; ++i) EXPECT_GT(exact_three[i], 20000u) << i;
  EXPECT_GT(mixes[2], 20000u);
  EXPECT_GT(mixes[3], 20000u);
  EXPECT_GT(transparent_avg, 20000u);
}

}  // namespace
}  // namespace korv::render
