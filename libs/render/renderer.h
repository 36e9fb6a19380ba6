#pragma once
// The renderer: the GPU objects around the ubershader (the EFB targets, the
// layouts, the pipelines by key, the texture slots and their bind groups),
// the batch the draws fill and the flush sends, and the frame output. One
// thread owns it at a time; it moves between threads whole.
#include <array>
#include <optional>
#include <unordered_map>
#include <vector>

#include "gpu/gpu.h"
#include "gx/host.h"
#include "gx/vertex.h"
#include "gx/xform.h"
#include "render/draw.h"
#include "render/draw_record.h"
#include "render/copy_pass.h"
#include "render/draw_textures.h"
#include "render/encode.h"
#include "render/profile.h"
#include "render/texture_cache.h"
#include "render/texture_region.h"
#include "render/video_frame.h"
#include "render/xfb_gpu.h"

namespace korv::render {

// A texture slot's texture and its default view.
struct SlotTexture {
  gpu::Texture texture;
  gpu::TextureView view;
};

class Renderer final : public DrawResources, public TextureGpu, public gx::GxRenderer {
 public:
  Renderer(gpu::Device device, gpu::Queue queue);
  Renderer(Renderer&&) = default;
  Renderer& operator=(Renderer&&) = default;

  // Loads and transforms one draw and adds it to the batch when it can touch
  // the EFB; nothing reaches the GPU before the next flush.
  void draw(gx::GxState& state, const gx::GxDraw& draw, gx::MemorySource& memory) override;

  // Executes one EFB copy (the copy value of BP 0x52): renders the batch,
  // then copies to the XFB (a frame) or to a texture, kept on the GPU or
  // encoded into guest bytes, and clears the source when asked.
  void copy(gx::GxState& state, u32 value, gx::MemorySource& memory) override;

  void set_frame_sink(FrameSink sink) { frame_sink = std::move(sink); }

  // The finished copy writes, oldest first; none are left.
  std::vector<gx::MemoryWrite> take_writes() override;

  // Used directly, the renderer keeps its own registers and has nothing
  // running to wait for.
  bool wants_deltas() override { return false; }
  void finish() override {}

  // Also counts as the frame number of slot uses.
  u64 frame_counter() const { return textures.frame; }

  // Render pipelines and texture bind groups, made on first use.
  void pipeline_for(const PipelineKey& key) override;
  void texture_bind_group_for(const std::array<u32, 8>& slots) override;
  TextureUse use_texture(const gx::GxState& state, u32 map, const TextureParams& params,
                         gx::MemorySource& memory) override;

  // A new slot with the decoded levels (rows of ceil(width / 2^d) texels,
  // red in the lowest byte); a level too short is fatal.
  u32 upload_texture(u32 width, u32 height, const std::vector<std::vector<u32>>& levels) override;
  std::vector<u8> read_back_slot(u32 slot) override;
  u32 slot_levels(u32 slot) override;
  void mark_slot_used(u32 slot) override;
  // The first vacant slot from 1 up, else a new one, last used now.
  u32 add_texture_slot(gpu::Texture texture, u32 levels);

  gpu::Device device;
  gpu::Queue queue;

  // The EFB, 640 x 528.
  gpu::Texture efb;
  gpu::TextureView efb_view;
  gpu::Texture efb_depth;
  gpu::TextureView efb_depth_view;

  gpu::ShaderModule gx_module;
  gpu::BindGroupLayout state_layout;
  gpu::BindGroupLayout textures_layout;
  gpu::PipelineLayout gx_layout;

  // The batch and the buffers it is sent in (absent until first needed).
  DrawBatch batch;
  gpu::Buffer vertex_buffer;
  gpu::Buffer uniform_buffer;
  gpu::BindGroup uniform_group;

  std::unordered_map<PipelineKey, gpu::RenderPipeline, PipelineKeyHash> pipelines;
  TextureCache<SlotTexture, gpu::BindGroup> textures;
  RegionTable regions;

  // Copy results: waiting for take_writes, and laid over guest memory
  // wherever texture bytes are read.
  std::vector<CopyWrite> finished_writes;
  std::vector<CopyWrite> pending_writes;

  // The GPU objects of copies, made on first use.
  std::optional<EfbCopyPipeline> efb_copy;
  std::optional<XfbGpu> xfb_objects;

  FrameSink frame_sink;  // none until the shell installs one
  std::vector<VideoFrame> held_frames;  // made while no sink was installed
  bool gpu_xfb = false;
  bool frame_readback = false;

  std::optional<Profile> profile;
  u64 draws_in_frame = 0;
  u8 tracks_textures = 1;

  // Reused by every draw.
  std::vector<gx::LoadedVertex> loaded;
  std::vector<gx::TransformedVertex> transformed;
  gx::NormalCarry carry;
  DrawScratch scratch;
};

// Builds the renderer on the device (the window passes its own).
Renderer new_renderer(gpu::Device device, gpu::Queue queue);

}  // namespace korv::render
