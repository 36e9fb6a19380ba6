// Command encoders and render passes. Each encoder records into a command
// buffer of its own pool; bind groups are bound at the draw, against the
// layout of the pipeline set then. The viewport is flipped so that normalised
// y points up, as in the web GPU model.
#include <fmt/format.h>

#include <algorithm>

#include "gpu/vk.h"

namespace korv::gpu {

namespace detail {

// Destroying the pool frees its command buffer too, so that needs no call of its own. The encoder,
// its passes and the finished command buffer share this state, and the pool is given up only when
// the last of them lets go.
EncoderState::~EncoderState() {
  if (pool == VK_NULL_HANDLE) return;
  VkDevice vk = device->device;
  device->dispose([vk, p = pool] { vkDestroyCommandPool(vk, p, nullptr); });
}

namespace {

// The number of slots in the table of bound groups. A pipeline layout must not have more groups
// than this, because draw indexes the table directly.
constexpr u32 kMaxBindGroups = 4;
constexpr u32 kDynamicOffsetAlignment = 256;
constexpr u32 kCopyRowAlignment = 256;

// The state of an encoder that is open for recording (outside a pass when
// `pass` is false, inside one when true); null after reporting why not.
EncoderState* recording(const std::shared_ptr<EncoderState>& state, bool pass, const char* call) {
  auto& device = device_of(state ? state->device : nullptr);
  const char* why = nullptr;
  if (state->finished) why = "the encoder is finished";
  else if (pass && !state->in_pass) why = "the pass has ended";
  else if (!pass && state->in_pass) why = "a render pass is open";
  if (why == nullptr) return state.get();
  device.raise(ErrorType::validation, fmt::format("{}: \"{}\": {}", call, state->label, why));
  return nullptr;
}

// The viewport starts at its lower edge and has a negative height. For 640x480 at the origin, y is
// 480 and the height -480, so normalised y = 1 lands on row 0 and y = -1 on row 480. The covered
// rectangle is unchanged, which is why scissor rectangles need no flip.
void flipped_viewport(VkCommandBuffer commands, float x, float y, float width, float height, float min_depth,
                      float max_depth) {
  VkViewport viewport{x, y + height, width, -height, min_depth, max_depth};
  vkCmdSetViewport(commands, 0, 1, &viewport);
}

}  // namespace
}  // namespace detail

CommandEncoder Device::create_command_encoder(std::string_view label) const {
  auto& device = detail::device_of(impl);
  return detail::guarded(device, [&]() -> CommandEncoder {
    auto state = std::make_shared<detail::EncoderState>();
    state->device = impl;
    state->label = label;
    VkCommandPoolCreateInfo pool{VK_STRUCTURE_TYPE_COMMAND_POOL_CREATE_INFO};
    pool.flags = VK_COMMAND_POOL_CREATE_TRANSIENT_BIT;
    // A command buffer can be submitted only to queues of the family its pool was made for.
    pool.queueFamilyIndex = device.adapter->queue_family;
    if (!device.check(vkCreateCommandPool(device.device, &pool, nullptr, &state->pool), "vkCreateCommandPool")) {
      state->pool = VK_NULL_HANDLE;
      return {};
    }
    VkCommandBufferAllocateInfo allocate{VK_STRUCTURE_TYPE_COMMAND_BUFFER_ALLOCATE_INFO};
    allocate.commandPool = state->pool;
    allocate.level = VK_COMMAND_BUFFER_LEVEL_PRIMARY;
    allocate.commandBufferCount = 1;
    // Returning here leaks nothing: the state already holds the pool, and its destructor disposes
    // of it.
    if (!device.check(vkAllocateCommandBuffers(device.device, &allocate, &state->commands), "vkAllocateCommandBuffers"))
      return {};
    VkCommandBufferBeginInfo begin{VK_STRUCTURE_TYPE_COMMAND_BUFFER_BEGIN_INFO};
    begin.flags = VK_COMMAND_BUFFER_USAGE_ONE_TIME_SUBMIT_BIT;
    vkBeginCommandBuffer(state->commands, &begin);
    device.name(VK_OBJECT_TYPE_COMMAND_BUFFER, u64(state->commands), state->label);
    return CommandEncoder{state};
  });
}

// All checks run before the first command is recorded, so a refused descriptor leaves the command
// buffer as it was. The caller still gets a pass object, but in_pass stays false and each later
// call on it is reported by recording().
RenderPass CommandEncoder::begin_render_pass(const RenderPassDescriptor& d) {
  auto& device = detail::device_of(state ? state->device : nullptr);
  return detail::guarded(device, [&]() -> RenderPass {
    auto* s = detail::recording(state, false, "begin_render_pass");
    if (s == nullptr) return RenderPass{state};
    auto fail = [&](std::string why) {
      device.raise(ErrorType::validation, fmt::format("begin_render_pass: \"{}\": {}", d.label, why));
      return RenderPass{state};
    };
    std::optional<Extent> size;
    // The first attachment sets the size and every later one must equal it. The format test works
    // both ways: a depth format is refused as a colour attachment, and a colour format as the
    // depth attachment.
    auto attach = [&](const TextureView& view, bool depth) -> const char* {
      if (!view) return "an attachment has no view";
      const auto& t = *view.impl->texture;
      if (!(t.usage & TextureUsage::render_attachment)) return "a texture lacks the render-attachment usage";
      if ((t.format == TextureFormat::depth32_float) != depth) return "an attachment has the wrong kind of format";
      if (t.mip_levels != 1) return "an attachment has more than one level";
      if (size && (size->width != t.size.width || size->height != t.size.height)) return "the attachments differ in size";
      size = t.size;
      return nullptr;
    };
    for (const auto& color : d.color_attachments)
      if (const char* why = attach(color.view, false)) return fail(why);
    if (d.depth_attachment)
      if (const char* why = attach(d.depth_attachment->view, true)) return fail(why);
    if (!size) return fail("no attachments");

    VkCommandBuffer commands = s->commands;
    // A pass may read what earlier commands wrote. Attachments and sampled textures share the
    // general layout, so no layout transition between them would provide that ordering. It is
    // recorded before rendering begins, outside the pass.
    device.full_barrier(commands);
    std::vector<VkRenderingAttachmentInfo> colors;
    for (const auto& color : d.color_attachments) {
      const auto& texture = color.view.impl->texture;
      // A surface image is moved out of the undefined layout only at its first use in this
      // encoder, which discards its old contents. A second pass on the same image must skip this,
      // or the output of the first could be lost. The list also tells finish() what to prepare for
      // presenting.
      if (texture->surface && std::find(s->surface_images.begin(), s->surface_images.end(), texture) ==
                                   s->surface_images.end()) {
        device.layout_barrier(commands, *texture, VK_IMAGE_LAYOUT_UNDEFINED, VK_IMAGE_LAYOUT_GENERAL);
        s->surface_images.push_back(texture);
      }
      VkRenderingAttachmentInfo info{VK_STRUCTURE_TYPE_RENDERING_ATTACHMENT_INFO};
      info.imageView = color.view.impl->view;
      info.imageLayout = VK_IMAGE_LAYOUT_GENERAL;
      // No clear value means that the existing contents are loaded.
      info.loadOp = color.clear ? VK_ATTACHMENT_LOAD_OP_CLEAR : VK_ATTACHMENT_LOAD_OP_LOAD;
      info.storeOp = color.store ? VK_ATTACHMENT_STORE_OP_STORE : VK_ATTACHMENT_STORE_OP_DONT_CARE;
      if (color.clear) {
        const Color& c = *color.clear;
        // Integer attachments read the clear value as raw integers. A clear to 3 has to store the
        // integer 3; the bits of 3.0f would be read as 1077936128 instead.
        if (texture->format == TextureFormat::rgba8_uint || texture->format == TextureFormat::rg8_uint) {
          info.clearValue.color.uint32[0] = u32(c.r);
          info.clearValue.color.uint32[1] = u32(c.g);
          info.clearValue.color.uint32[2] = u32(c.b);
          info.clearValue.color.uint32[3] = u32(c.a);
        } else {
          info.clearValue.color = {{float(c.r), float(c.g), float(c.b), float(c.a)}};
        }
      }
      colors.push_back(info);
      // The commands refer to the raw Vulkan handle, so the state keeps the view referenced for as
      // long as it lives itself. The other pushes to this list serve the same end.
      s->used.push_back(color.view.impl);
    }
    VkRenderingAttachmentInfo depth{VK_STRUCTURE_TYPE_RENDERING_ATTACHMENT_INFO};
    if (d.depth_attachment) {
      depth.imageView = d.depth_attachment->view.impl->view;
      depth.imageLayout = VK_IMAGE_LAYOUT_GENERAL;
      depth.loadOp = d.depth_attachment->clear ? VK_ATTACHMENT_LOAD_OP_CLEAR : VK_ATTACHMENT_LOAD_OP_LOAD;
      depth.storeOp = d.depth_attachment->store ? VK_ATTACHMENT_STORE_OP_STORE : VK_ATTACHMENT_STORE_OP_DONT_CARE;
      // The 0 is only a filler: without a clear value the load operation is a load, and Vulkan
      // ignores this field.
      depth.clearValue.depthStencil = {d.depth_attachment->clear.value_or(0.0f), 0};
      s->used.push_back(d.depth_attachment->view.impl);
    }
    VkRenderingInfo info{VK_STRUCTURE_TYPE_RENDERING_INFO};
    info.renderArea = {{0, 0}, {size->width, size->height}};
    info.layerCount = 1;
    info.colorAttachmentCount = u32(colors.size());
    info.pColorAttachments = colors.data();
    info.pDepthAttachment = d.depth_attachment ? &depth : nullptr;
    vkCmdBeginRendering(commands, &info);

    // Viewport and scissor start out covering the whole attachments, so a pass that sets neither
    // draws everywhere.
    detail::flipped_viewport(commands, 0, 0, float(size->width), float(size->height), 0, 1);
    VkRect2D scissor{{0, 0}, {size->width, size->height}};
    vkCmdSetScissor(commands, 0, 1, &scissor);
    // Nothing carries over from an earlier pass: the pipeline, bind groups and vertex buffer must
    // be set again before a draw. The table gets its full four slots here, which lets
    // set_bind_group and draw index it freely.
    s->in_pass = true;
    s->pass_size = *size;
    s->pipeline.reset();
    s->groups.assign(detail::kMaxBindGroups, {});
    s->vertex_buffer_set = false;
    return RenderPass{state};
  });
}

void RenderPass::set_pipeline(const RenderPipeline& pipeline) {
  auto& device = detail::device_of(state ? state->device : nullptr);
  detail::guarded(device, [&] {
    auto* s = detail::recording(state, true, "set_pipeline");
    if (s == nullptr) return;
    if (!pipeline) return device.raise(ErrorType::validation, "set_pipeline: no pipeline");
    // Sets bound against one pipeline layout may not be valid for another, so those present are
    // marked for binding again. Layouts are compared by pointer; an equal layout created
    // separately merely costs another bind. With the same layout, the sets already bound stay in
    // force.
    if (s->pipeline && s->pipeline->layout != pipeline.impl->layout)
      for (auto& group : s->groups) group.dirty = group.group != nullptr;
    if (!s->pipeline) for (auto& group : s->groups) group.dirty = group.group != nullptr;
    s->pipeline = pipeline.impl;
    vkCmdBindPipeline(s->commands, VK_PIPELINE_BIND_POINT_GRAPHICS, pipeline.impl->pipeline);
    s->used.push_back(pipeline.impl);
  });
}

// Nothing is recorded here. The group is only stored, because binding needs a pipeline layout and
// the pipeline may be set later or change before the draw.
void RenderPass::set_bind_group(u32 index, const BindGroup& group, std::span<const u32> offsets) {
  auto& device = detail::device_of(state ? state->device : nullptr);
  detail::guarded(device, [&] {
    auto* s = detail::recording(state, true, "set_bind_group");
    if (s == nullptr) return;
    auto fail = [&](std::string why) {
      device.raise(ErrorType::validation, fmt::format("set_bind_group {}: {}", index, why));
    };
    if (index >= detail::kMaxBindGroups) return fail("no such group");
    if (!group) return fail("no bind group");
    const auto& g = *group.impl;
    // One offset is needed for each dynamic binding, in ascending order of binding numbers, and
    // none for a group without any.
    if (offsets.size() != g.dynamic.size())
      return fail(fmt::format("\"{}\" takes {} dynamic offsets, not {}", g.label, g.dynamic.size(), offsets.size()));
    for (size_t i = 0; i < offsets.size(); ++i) {
      const auto& binding = g.dynamic[i];
      // The dynamic offset is added to the static one. With base 0, size 256 and a buffer of 1024
      // bytes, 768 is the last that fits, as 768 + 256 = 1024; an offset of 1024 is refused.
      if (offsets[i] % detail::kDynamicOffsetAlignment != 0 ||
          binding.offset + offsets[i] + binding.size > binding.buffer_size)
        return fail(fmt::format("dynamic offset {} does not fit \"{}\"", offsets[i], g.label));
    }
    // The offsets are copied, so the caller's span need not outlive the call. The slot is marked
    // dirty even for the same group, since its offsets may differ.
    s->groups[index] = {group.impl, std::vector<u32>(offsets.begin(), offsets.end()), true};
    s->used.push_back(group.impl);
  });
}

void RenderPass::set_vertex_buffer(u32 slot, const Buffer& buffer, u64 offset) {
  auto& device = detail::device_of(state ? state->device : nullptr);
  detail::guarded(device, [&] {
    auto* s = detail::recording(state, true, "set_vertex_buffer");
    if (s == nullptr) return;
    if (!buffer || !(buffer.impl->usage & BufferUsage::vertex) || offset > buffer.impl->size)
      return device.raise(ErrorType::validation, "set_vertex_buffer: not a vertex buffer, or the offset lies beyond it");
    // Unlike bind groups, vertex buffers do not depend on the pipeline layout and can be recorded
    // at once.
    vkCmdBindVertexBuffers(s->commands, slot, 1, &buffer.impl->buffer, &offset);
    s->used.push_back(buffer.impl);
    s->vertex_buffer_set = true;
  });
}

void RenderPass::set_viewport(float x, float y, float width, float height, float min_depth, float max_depth) {
  auto& device = detail::device_of(state ? state->device : nullptr);
  detail::guarded(device, [&] {
    auto* s = detail::recording(state, true, "set_viewport");
    if (s == nullptr) return;
    // The negated comparisons also refuse NaN, which would slip through a test such as width <= 0.
    // Equal minimum and maximum depths are allowed.
    if (!(width > 0) || !(height > 0) || !(min_depth >= 0 && max_depth <= 1 && min_depth <= max_depth))
      return device.raise(ErrorType::validation, fmt::format("set_viewport: {}x{} with depth {} to {} is not allowed",
                                                             width, height, min_depth, max_depth));
    detail::flipped_viewport(s->commands, x, y, width, height, min_depth, max_depth);
  });
}

void RenderPass::set_scissor_rect(u32 x, u32 y, u32 width, u32 height) {
  auto& device = detail::device_of(state ? state->device : nullptr);
  detail::guarded(device, [&] {
    auto* s = detail::recording(state, true, "set_scissor_rect");
    if (s == nullptr) return;
    // The sums are made in 64 bits because 32 would wrap: x = 4294967295 with width 2 would come
    // out as 1 and pass. An empty rectangle inside the attachments is accepted.
    if (u64(x) + width > s->pass_size.width || u64(y) + height > s->pass_size.height)
      return device.raise(ErrorType::validation,
                          fmt::format("set_scissor_rect: ({}, {}, {}, {}) reaches outside the {}x{} attachments", x, y,
                                      width, height, s->pass_size.width, s->pass_size.height));
    VkRect2D rect{{i32(x), i32(y)}, {width, height}};
    vkCmdSetScissor(s->commands, 0, 1, &rect);
  });
}

void RenderPass::draw(u32 vertex_count, u32 instance_count, u32 first_vertex, u32 first_instance) {
  auto& device = detail::device_of(state ? state->device : nullptr);
  detail::guarded(device, [&] {
    auto* s = detail::recording(state, true, "draw");
    if (s == nullptr) return;
    if (!s->pipeline) return device.raise(ErrorType::validation, "draw: no pipeline is set");
    if (s->pipeline->vertex_buffers != 0 && !s->vertex_buffer_set)
      return device.raise(ErrorType::validation,
                          fmt::format("draw: pipeline \"{}\" reads a vertex buffer that is not set", s->pipeline->label));
    const auto& layout = *s->pipeline->layout;
    // Only the groups named by the pipeline's layout are checked and bound. A group in a higher
    // slot is ignored and stays dirty until a pipeline that uses it draws.
    for (u32 i = 0; i < layout.groups.size(); ++i) {
      auto& bound = s->groups[i];
      // The layout must be the same object, not merely one with equal entries.
      if (!bound.group || bound.group->layout != layout.groups[i])
        return device.raise(ErrorType::validation,
                            fmt::format("draw: bind group {} is not set or does not match pipeline \"{}\"", i,
                                        s->pipeline->label));
      // A clean group is already bound with these offsets and a matching pipeline layout, so
      // repeated draws record no further binds.
      if (!bound.dirty) continue;
      vkCmdBindDescriptorSets(s->commands, VK_PIPELINE_BIND_POINT_GRAPHICS, layout.layout, i, 1, &bound.group->set,
                              u32(bound.offsets.size()), bound.offsets.data());
      bound.dirty = false;
    }
    vkCmdDraw(s->commands, vertex_count, instance_count, first_vertex, first_instance);
  });
}

// Until this call, the encoder can neither copy, finish nor open another pass. The emptied group
// table is not indexed again before begin_render_pass refills it, as recording() turns pass calls
// away. The pipeline itself stays referenced through the used list.
void RenderPass::end() {
  auto& device = detail::device_of(state ? state->device : nullptr);
  detail::guarded(device, [&] {
    auto* s = detail::recording(state, true, "end");
    if (s == nullptr) return;
    vkCmdEndRendering(s->commands);
    s->in_pass = false;
    s->pipeline.reset();
    s->groups.clear();
  });
}

void CommandEncoder::copy_texture_to_buffer(const TextureCopy& source, const Buffer& destination,
                                            const BufferLayout& layout, Extent size) {
  auto& device = detail::device_of(state ? state->device : nullptr);
  detail::guarded(device, [&] {
    auto* s = detail::recording(state, false, "copy_texture_to_buffer");
    if (s == nullptr) return;
    auto fail = [&](std::string why) {
      device.raise(ErrorType::validation, fmt::format("copy_texture_to_buffer: {}", why));
    };
    if (!source.texture || !destination) return fail("no texture or no buffer");
    const auto& t = *source.texture.impl;
    const auto& b = *destination.impl;
    if (!(t.usage & TextureUsage::copy_src)) return fail(fmt::format("texture \"{}\" lacks the copy-source usage", t.label));
    if (!(b.usage & BufferUsage::copy_dst))
      return fail(fmt::format("buffer \"{}\" lacks the copy-destination usage", b.label));
    const u32 level = source.mip_level;
    // The level is tested first, so the shifts run only for levels that exist. Sizes halve per
    // level but never fall below 1: a width of 5 at level 3 gives 5 >> 3 = 0, which counts as 1.
    if (level >= t.mip_levels || u64(source.origin.x) + size.width > std::max(t.size.width >> level, 1u) ||
        u64(source.origin.y) + size.height > std::max(t.size.height >> level, 1u))
      return fail(fmt::format("the region lies outside texture \"{}\"", t.label));
    // An empty region is no error and records nothing. The return also protects the size
    // computation below, where a height of 0 minus 1 would wrap around.
    if (size.width == 0 || size.height == 0) return;
    const u32 texel = texel_bytes(t.format);
    const u64 row = u64(size.width) * texel;
    // Rows in the buffer start at multiples of 256 bytes, so callers must pad: 100 texels of 4
    // bytes take 400 bytes and need at least 512 per row.
    if (layout.bytes_per_row % detail::kCopyRowAlignment != 0 || layout.bytes_per_row < row ||
        layout.rows_per_image < size.height || layout.offset % texel != 0)
      return fail(fmt::format("{} bytes per row and {} rows per image do not fit {} texels by {}",
                              layout.bytes_per_row, layout.rows_per_image, size.width, size.height));
    // The last row needs no padding. For 100 by 50 texels of 4 bytes with 512 bytes per row, the
    // end is 49 * 512 + 400 = 25488 bytes from the offset, not 25600.
    const u64 end = layout.offset + u64(layout.bytes_per_row) * (size.height - 1) + row;
    if (end > b.size) return fail(fmt::format("{} bytes do not fit buffer \"{}\" of {}", end, b.label, b.size));
    // The image leaves the general layout only for the copy and is returned right after it, since
    // passes and descriptors rely on finding it there.
    device.layout_barrier(s->commands, t, VK_IMAGE_LAYOUT_GENERAL, VK_IMAGE_LAYOUT_TRANSFER_SRC_OPTIMAL);
    VkBufferImageCopy region{};
    region.bufferOffset = layout.offset;
    // Vulkan counts the row length in texels, not bytes: 512 bytes of 4-byte texels become 128.
    region.bufferRowLength = layout.bytes_per_row / texel;
    region.bufferImageHeight = layout.rows_per_image;
    region.imageSubresource = {detail::aspect_of(t.format), level, 0, 1};
    region.imageOffset = {i32(source.origin.x), i32(source.origin.y), 0};
    region.imageExtent = {size.width, size.height, 1};
    vkCmdCopyImageToBuffer(s->commands, t.image, VK_IMAGE_LAYOUT_TRANSFER_SRC_OPTIMAL, b.buffer, 1, &region);
    device.layout_barrier(s->commands, t, VK_IMAGE_LAYOUT_TRANSFER_SRC_OPTIMAL, VK_IMAGE_LAYOUT_GENERAL);
    s->used.push_back(source.texture.impl);
    s->used.push_back(destination.impl);
  });
}

CommandBuffer CommandEncoder::finish() {
  auto& device = detail::device_of(state ? state->device : nullptr);
  return detail::guarded(device, [&]() -> CommandBuffer {
    auto* s = detail::recording(state, false, "finish");
    if (s == nullptr) return CommandBuffer{};
    // What the commands wrote becomes visible to the host (for mapped reads).
    VkMemoryBarrier2 barrier{VK_STRUCTURE_TYPE_MEMORY_BARRIER_2};
    barrier.srcStageMask = VK_PIPELINE_STAGE_2_ALL_COMMANDS_BIT;
    barrier.srcAccessMask = VK_ACCESS_2_MEMORY_WRITE_BIT;
    barrier.dstStageMask = VK_PIPELINE_STAGE_2_HOST_BIT;
    barrier.dstAccessMask = VK_ACCESS_2_HOST_READ_BIT;
    VkDependencyInfo dependency{VK_STRUCTURE_TYPE_DEPENDENCY_INFO};
    dependency.memoryBarrierCount = 1;
    dependency.pMemoryBarriers = &barrier;
    vkCmdPipelineBarrier2(s->commands, &dependency);
    // The counterpart of the transition in begin_render_pass: each surface image drawn to by this
    // encoder must be in the present layout before it can be shown.
    for (const auto& image : s->surface_images)
      device.layout_barrier(s->commands, *image, VK_IMAGE_LAYOUT_GENERAL, VK_IMAGE_LAYOUT_PRESENT_SRC_KHR);
    if (!device.check(vkEndCommandBuffer(s->commands), "vkEndCommandBuffer")) return CommandBuffer{};
    // From here on recording() refuses every call on the encoder and on its passes, as they share
    // this state. The command buffer takes the state along, which keeps the pool and all used
    // resources alive with it.
    s->finished = true;
    return CommandBuffer{state};
  });
}

}  // namespace korv::gpu
