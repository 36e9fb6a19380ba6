#pragma once
// A renderer on the CPU driver with validation on, and quads of EFB pixels
// added straight to its batch.
#include <optional>

#include "gpu/testing/gpu_testing.h"
#include "render/renderer.h"

namespace korv::render::testing {

class RendererTest : public gpu::testing::GpuTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Replaces the ubershader with the probe stage (outputs straight from the
  // vertices); before any pipeline is made.
  void use_probe_shader();

  // A record drawing the pixel rectangle with the key, at depth z, the
  // vertex's colours and texture coordinates, the slots bound.
  void add_quad(const PipelineKey& key, const PixelRect& rect, const GpuVertex& vertex = {},
                const std::array<u32, 8>& slots = {});

  std::optional<Renderer> renderer;
};

// A key of blending off, z test off, writing what is asked.
PipelineKey plain_key(bool color = true, bool alpha = true, bool z = false);

// The RGBA bytes of EFB pixel (x, y) in a read-back.
std::array<u8, 4> efb_pixel(const std::vector<u8>& efb, u32 x, u32 y);

// The EFB depth as floats, row after row.
std::vector<f32> read_efb_depth(Renderer& renderer);

}  // namespace korv::render::testing
