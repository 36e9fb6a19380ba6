#pragma once
// The GX pixel steps on the CPU, written for the tests from the register
// descriptions: TEV stages, alpha test, z texture, fog, EFB pixel format
// and destination alpha, for pixels whose rasterised colours and texels do
// not vary (constant vertex colours, 1 x 1 textures). Indirect stages are
// not modelled (their lookups read 0).
#include <array>
#include <optional>

#include "render/uniforms.h"

namespace korv::render::testing {

using Rgba = std::array<i32, 4>;

struct PixelInputs {
  Rgba ras0{};
  Rgba ras1{};
  std::array<Rgba, 8> texels{};  // the one texel of each map's texture
  i32 x = 0;                     // EFB pixel
  i32 y = 0;
  i32 raster_z = 0;              // the rasterised GX z
};

struct PixelOutputs {
  std::array<u8, 4> color{};  // written RGB and alpha
  u8 alpha = 0;               // the TEV result's alpha (second blend source)
  i32 depth = 0;              // the GX z written
};

// Nothing when the alpha test discards the pixel.
std::optional<PixelOutputs> reference_pixel(const State& state, const PixelInputs& in);

// The TEV combiner of one component.
i32 reference_combine(i32 a, i32 b, i32 c, i32 d, u32 word, bool is_alpha);

}  // namespace korv::render::testing
