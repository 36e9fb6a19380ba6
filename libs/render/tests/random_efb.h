#pragma once
// An EFB of seeded random pixels, kept on the host and uploaded to the GPU,
// for the tests that compare a GPU pass with its CPU form.
#include <random>
#include <vector>

#include "gpu/gpu.h"
#include "render/efb.h"

namespace korv::render {

struct RandomEfb {
  std::vector<u8> pixels;
  gpu::Texture texture;
};

inline RandomEfb upload_random_efb(gpu::Device& device, unsigned seed) {
  RandomEfb efb;
  std::mt19937 rng(seed);
  efb.pixels.resize(kEfbBytes);
  for (u8& b : efb.pixels) b = u8(rng());
  efb.texture = device.create_texture({"test efb",
                                       {kEfbWidth, kEfbHeight},
                                       1,
                                       gpu::TextureFormat::rgba8_unorm,
                                       gpu::TextureUsage::copy_dst | gpu::TextureUsage::texture_binding});
  device.queue().write_texture({efb.texture, 0, {}}, efb.pixels, {0, kEfbWidth * 4, kEfbHeight},
                               {kEfbWidth, kEfbHeight});
  return efb;
}

}  // namespace korv::render
