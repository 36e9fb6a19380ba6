#pragma once
// Draws through the ubershader on the CPU Vulkan driver for the tests: the
// EFB targets, one pipeline per pipeline key, texture slots filled through
// the draw's own texture use, one flush into the EFB and read-backs of its
// colour and depth.
#include <array>
#include <map>
#include <optional>
#include <unordered_map>
#include <vector>

#include "gpu/gpu.h"
#include "gx/xform.h"
#include "render/draw.h"
#include "render/draw_textures.h"

namespace korv::render::testing {

class DrawGpu : public DrawResources, public TextureGpu {
 public:
  explicit DrawGpu(const gpu::Device& device);

  // DrawResources
  TextureUse use_texture(const gx::GxState& state, u32 map, const TextureParams& params,
                         gx::MemorySource& memory) override;
  void pipeline_for(const PipelineKey& key) override;
  void texture_bind_group_for(const std::array<u32, 8>& slots) override;

  // TextureGpu
  u32 upload_texture(u32 width, u32 height, const std::vector<std::vector<u32>>& levels) override;
  std::vector<u8> read_back_slot(u32 slot) override;
  u32 slot_levels(u32 slot) override { return slots_.at(slot).levels; }
  void mark_slot_used(u32) override {}

  // Appends one draw to the batch.
  void draw(const gx::GxState& state, u8 primitive, const std::vector<gx::TransformedVertex>& vertices,
            gx::MemorySource& memory);

  // Renders the batch into the EFB, cleared first to the colour (RGBA
  // bytes) and depth when given.
  void flush(std::optional<std::array<u8, 4>> clear_color = std::nullopt,
             std::optional<f32> clear_depth = std::nullopt);

  std::vector<u8> read_color();
  std::vector<f32> read_depth();

  DrawBatch batch;
  u32 pipelines_made = 0;

 private:
  struct Slot {
    gpu::Texture texture;
    gpu::TextureView view;
    u32 levels = 1;
  };

  gpu::Device device_;
  gpu::Texture efb_;
  gpu::Texture efb_depth_;
  gpu::ShaderModule module_;
  gpu::BindGroupLayout state_layout_;
  gpu::BindGroupLayout textures_layout_;
  gpu::PipelineLayout layout_;
  std::unordered_map<PipelineKey, gpu::RenderPipeline, PipelineKeyHash> pipelines_;
  std::map<std::array<u32, 8>, gpu::BindGroup> bind_groups_;
  std::vector<Slot> slots_;
  TextureTables tables_;
  std::vector<CopyWrite> pending_;
  DrawScratch scratch_;
};

}  // namespace korv::render::testing
