/*
 * Builds the GPU objects that live as long as the renderer and takes GX draws into the batch. A
 * draw is loaded and transformed on the CPU, then emitted as a record that waits for `flush`.
 * Texture lookups go through the slot cache, which shares its frame number with slot use marks.
 * Where `profile` is set, the time spent is added to its counters; otherwise the clock is not
 * read.
 */
#include "render/renderer.h"

#include <chrono>

#include "gx/attributes.h"
#include "render/draw_prepare.h"
#include "render/draw_shader.h"
#include "render/efb.h"
#include "render/texture_upload.h"
#include "render/uniforms.h"

namespace korv::render {

namespace {

using Clock = std::chrono::steady_clock;

double seconds_since(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

// Bindings 0 to 7 are unsigned integer textures, so the fragment shader reads raw texels without
// filtering.
gpu::BindGroupLayout textures_layout_of(const gpu::Device& device) {
  gpu::BindGroupLayoutDescriptor descriptor{"textures", {}};
  for (u32 i = 0; i < 8; ++i)
    descriptor.entries.push_back(
        {i, gpu::ShaderStage::fragment, gpu::TextureBindingLayout{gpu::TextureBindingLayout::SampleType::uint}});
  return device.create_bind_group_layout(descriptor);
}

// One zero texel, handed to the cache at construction so that a bind group has a texture for maps
// a draw does not use.
SlotTexture empty_slot(const gpu::Device& device, const gpu::Queue& queue) {
  auto texture = make_slot_texture(device, queue, 1, 1, {{0}});
  return {texture, texture.create_view()};
}

}  // namespace

// Members initialize in the order the class declares them, and later ones read earlier ones: the
// views need their textures, `gx_layout` needs both bind group layouts, and all need `device`.
// Keep that order when adding a member. The parameters are moved from first, so the rest must use
// the members.
Renderer::Renderer(gpu::Device device_handle, gpu::Queue queue_handle)
    : device(std::move(device_handle)),
      queue(std::move(queue_handle)),
      efb(device.create_texture({"efb",
                                 {kEfbWidth, kEfbHeight},
                                 1,
                                 gpu::TextureFormat::rgba8_unorm,
                                 gpu::TextureUsage::copy_src | gpu::TextureUsage::texture_binding |
                                     gpu::TextureUsage::render_attachment})),
      efb_view(efb.create_view()),
      efb_depth(device.create_texture({"efb depth",
                                       {kEfbWidth, kEfbHeight},
                                       1,
                                       gpu::TextureFormat::depth32_float,
                                       gpu::TextureUsage::copy_src | gpu::TextureUsage::render_attachment})),
      efb_depth_view(efb_depth.create_view()),
      gx_module(device.create_shader_module({"gx",
                                             {{"vs_main", gpu::ShaderStage::vertex, shaders::gx_vert()},
                                              {"fs_main", gpu::ShaderStage::fragment, shaders::gx_frag()}}})),
      state_layout(device.create_bind_group_layout(
          {"state",
           {{0, gpu::ShaderStage::fragment,
             gpu::BufferBindingLayout{gpu::BufferBindingLayout::Type::uniform, true, kStateBytes}}}})),
      textures_layout(textures_layout_of(device)),
      gx_layout(device.create_pipeline_layout({"gx", {state_layout, textures_layout}})),
      textures(empty_slot(device, queue)),
      profile(profile_from_environment()) {}

Renderer new_renderer(gpu::Device device, gpu::Queue queue) { return Renderer(std::move(device), std::move(queue)); }

void Renderer::draw(gx::GxState& state, const gx::GxDraw& gx_draw, gx::MemorySource& memory) {
  const auto start = profile ? Clock::now() : Clock::time_point{};
  ++draws_in_frame;
  const bool visible = prepare_draw(state, gx_draw, carry, loaded, transformed);
  // Both timers run from the same `start`, so `draws` includes the time counted in `transform`.
  if (profile) profile->transform += seconds_since(start);
  if (visible) emit_draw(batch, scratch, *this, state, gx_draw, transformed, memory);
  // Cleared for invisible draws too, so that no vertices leak into the next draw; the vectors keep
  // their capacity. `carry` is left alone and passes from draw to draw.
  loaded.clear();
  transformed.clear();
  if (profile) profile->draws += seconds_since(start);
}

std::vector<gx::MemoryWrite> Renderer::take_writes() {
  std::vector<gx::MemoryWrite> writes;
  // The exchange empties `finished_writes` before the loop, so a write is handed out once and its
  // bytes are moved, not copied.
  for (auto& write : std::exchange(finished_writes, {}))
    writes.push_back({write.address, std::move(write.bytes), std::nullopt});
  return writes;
}

TextureUse Renderer::use_texture(const gx::GxState& state, u32 map, const TextureParams& params,
                                 gx::MemorySource& memory) {
  const auto start = profile ? Clock::now() : Clock::time_point{};
  // A null region table stands for tracking switched off. Pending copy results go along because
  // they overlay guest memory when texture bytes are read.
  TextureBooks books{textures.tables, tracks_textures ? &regions : nullptr, pending_writes};
  const TextureUse use = render::use_texture(books, *this, state, params, memory);
  if (profile) profile->textures += seconds_since(start);
  return use;
}

u32 Renderer::slot_levels(u32 slot) {
  const auto* found = textures.slots.find(slot);
  if (found == nullptr) detail::vacant_bound_slot();
  return found->levels;
}

void Renderer::mark_slot_used(u32 slot) { textures.slots.mark_used(slot, textures.frame); }

}  // namespace korv::render
