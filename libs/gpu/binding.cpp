// Bind-group layouts, bind groups (descriptor sets from shared pools) and
// pipeline layouts.
#include <fmt/format.h>

#include <algorithm>

#include "gpu/vk.h"

namespace korv::gpu {

namespace detail {

namespace {

// Pipeline layouts with more groups than this are refused. RenderPass::draw indexes a table of
// four bound groups by the group number of the layout without a bounds check, so this limit must
// not exceed the constant of the same name in command.cpp.
constexpr u32 kMaxBindGroups = 4;
// Static offsets of storage buffers are held to this step too, not only those of uniform buffers:
// 512 passes and 128 is refused for both.
constexpr u64 kUniformOffsetAlignment = 256;
// The cap applies to uniform bindings alone; a storage binding is limited just by the size of its
// buffer.
constexpr u64 kMaxUniformBindingSize = 65536;

// Layout creation and the descriptor writes both take the type from here, because Vulkan requires
// the type of a write to equal the one declared in the set layout.
VkDescriptorType descriptor_type(const BindGroupLayoutEntry& entry) {
  if (const auto* buffer = std::get_if<BufferBindingLayout>(&entry.kind)) {
    if (buffer->type == BufferBindingLayout::Type::uniform)
      return buffer->has_dynamic_offset ? VK_DESCRIPTOR_TYPE_UNIFORM_BUFFER_DYNAMIC : VK_DESCRIPTOR_TYPE_UNIFORM_BUFFER;
    return buffer->has_dynamic_offset ? VK_DESCRIPTOR_TYPE_STORAGE_BUFFER_DYNAMIC : VK_DESCRIPTOR_TYPE_STORAGE_BUFFER;
  }
  // Whatever is neither a buffer nor a texture counts as a sampler, so a new kind of entry needs
  // its own case before the final return.
  if (std::holds_alternative<TextureBindingLayout>(entry.kind)) return VK_DESCRIPTOR_TYPE_SAMPLED_IMAGE;
  return VK_DESCRIPTOR_TYPE_SAMPLER;
}

// Bits other than vertex and fragment are dropped silently, and a visibility of 0 gives a binding
// that no stage can see.
VkShaderStageFlags vk_stages(u32 visibility) {
  VkShaderStageFlags flags = 0;
  if (visibility & ShaderStage::vertex) flags |= VK_SHADER_STAGE_VERTEX_BIT;
  if (visibility & ShaderStage::fragment) flags |= VK_SHADER_STAGE_FRAGMENT_BIT;
  return flags;
}

bool integer_format(TextureFormat format) {
  return format == TextureFormat::rgba8_uint || format == TextureFormat::rg8_uint;
}

// A set from the shared pools; a new pool when they are full.
VkDescriptorSet allocate_set(DeviceImpl& device, VkDescriptorSetLayout layout, VkDescriptorPool& from) {
  // Vulkan wants access to a descriptor pool serialised by the caller. The lock also covers the
  // pool list, and the deferred free in ~BindGroupImpl takes the same one.
  std::lock_guard guard(device.descriptor_lock);
  VkDescriptorSetAllocateInfo info{VK_STRUCTURE_TYPE_DESCRIPTOR_SET_ALLOCATE_INFO};
  info.descriptorSetCount = 1;
  info.pSetLayouts = &layout;
  VkDescriptorSet set = VK_NULL_HANDLE;
  // The newest pool is tried first, as it is the likeliest to have room. Older ones are still
  // visited, so space given back by freed sets is used again before another pool is made.
  for (auto it = device.descriptor_pools.rbegin(); it != device.descriptor_pools.rend(); ++it) {
    info.descriptorPool = *it;
    VkResult result = vkAllocateDescriptorSets(device.device, &info, &set);
    if (result == VK_SUCCESS) {
      from = *it;
      return set;
    }
    // Only these two results mean that this pool is exhausted and the next is worth a try. Any
    // other is reported and ends the search.
    if (result != VK_ERROR_OUT_OF_POOL_MEMORY && result != VK_ERROR_FRAGMENTED_POOL) {
      device.check(result, "vkAllocateDescriptorSets");
      return VK_NULL_HANDLE;
    }
  }
  // The descriptor counts can run out before the 256 sets do. Sets with two samplers each fill a
  // pool after 128, while sets with eight sampled images each still reach 256, as 8 * 256 images
  // are reserved.
  constexpr u32 kSets = 256;
  const VkDescriptorPoolSize sizes[] = {
      {VK_DESCRIPTOR_TYPE_UNIFORM_BUFFER, kSets},      {VK_DESCRIPTOR_TYPE_UNIFORM_BUFFER_DYNAMIC, kSets},
      {VK_DESCRIPTOR_TYPE_STORAGE_BUFFER, kSets},      {VK_DESCRIPTOR_TYPE_STORAGE_BUFFER_DYNAMIC, kSets},
      {VK_DESCRIPTOR_TYPE_SAMPLED_IMAGE, 8 * kSets}, {VK_DESCRIPTOR_TYPE_SAMPLER, kSets},
  };
  VkDescriptorPoolCreateInfo pool_info{VK_STRUCTURE_TYPE_DESCRIPTOR_POOL_CREATE_INFO};
  // Without this flag single sets could not be returned to the pool, which is what ~BindGroupImpl
  // does.
  pool_info.flags = VK_DESCRIPTOR_POOL_CREATE_FREE_DESCRIPTOR_SET_BIT;
  pool_info.maxSets = kSets;
  pool_info.poolSizeCount = u32(std::size(sizes));
  pool_info.pPoolSizes = sizes;
  VkDescriptorPool pool = VK_NULL_HANDLE;
  if (!device.check(vkCreateDescriptorPool(device.device, &pool_info, nullptr, &pool), "vkCreateDescriptorPool"))
    return VK_NULL_HANDLE;
  // The device owns the pool from here on, whether or not the allocation below succeeds.
  device.descriptor_pools.push_back(pool);
  info.descriptorPool = pool;
  if (!device.check(vkAllocateDescriptorSets(device.device, &info, &set), "vkAllocateDescriptorSets"))
    return VK_NULL_HANDLE;
  // The pool is handed out along with the set, since vkFreeDescriptorSets must name the pool a set
  // came from.
  from = pool;
  return set;
}

}  // namespace

// The handle is copied into the deferred call because this object is gone by the time it runs. A
// null handle means that creation failed and there is nothing to destroy.
BindGroupLayoutImpl::~BindGroupLayoutImpl() {
  if (layout == VK_NULL_HANDLE) return;
  VkDevice vk = device->device;
  device->dispose([vk, l = layout] { vkDestroyDescriptorSetLayout(vk, l, nullptr); });
}

BindGroupImpl::~BindGroupImpl() {
  if (set == VK_NULL_HANDLE) return;
  DeviceImpl* d = device.get();
  // The destruction runs while the device lives: the device destroys its
  // garbage before its pools.
  device->dispose([d, p = pool, s = set] {
    // The same lock as in allocate_set, since freeing changes the pool just as allocating does.
    std::lock_guard guard(d->descriptor_lock);
    vkFreeDescriptorSets(d->device, p, 1, &s);
  });
}

PipelineLayoutImpl::~PipelineLayoutImpl() {
  if (layout == VK_NULL_HANDLE) return;
  VkDevice vk = device->device;
  device->dispose([vk, l = layout] { vkDestroyPipelineLayout(vk, l, nullptr); });
}

}  // namespace detail

BindGroupLayout Device::create_bind_group_layout(const BindGroupLayoutDescriptor& d) const {
  auto& device = detail::device_of(impl);
  return detail::guarded(device, [&]() -> BindGroupLayout {
    auto l = std::make_shared<detail::BindGroupLayoutImpl>();
    l->device = impl;
    l->entries = d.entries;
    l->label = d.label;
    // Ascending order puts duplicates side by side for the check below. It also fixes the order in
    // which create_bind_group collects dynamic bindings, which has to be the ascending binding
    // order in which Vulkan consumes dynamic offsets.
    std::sort(l->entries.begin(), l->entries.end(), [](const auto& a, const auto& b) { return a.binding < b.binding; });
    std::vector<VkDescriptorSetLayoutBinding> bindings;
    for (const auto& entry : l->entries) {
      // Looking at the last binding is enough after the sort: 2, 0, 2 becomes 0, 2, 2 and the
      // second 2 is caught.
      if (!bindings.empty() && bindings.back().binding == entry.binding) {
        device.raise(ErrorType::validation,
                     fmt::format("create_bind_group_layout: \"{}\" has binding {} twice", d.label, entry.binding));
        return {};
      }
      VkDescriptorSetLayoutBinding binding{};
      binding.binding = entry.binding;
      binding.descriptorType = detail::descriptor_type(entry);
      binding.descriptorCount = 1;
      binding.stageFlags = detail::vk_stages(entry.visibility);
      bindings.push_back(binding);
    }
    VkDescriptorSetLayoutCreateInfo info{VK_STRUCTURE_TYPE_DESCRIPTOR_SET_LAYOUT_CREATE_INFO};
    info.bindingCount = u32(bindings.size());
    info.pBindings = bindings.data();
    if (!device.check(vkCreateDescriptorSetLayout(device.device, &info, nullptr, &l->layout),
                      "vkCreateDescriptorSetLayout")) {
      // The handle is undefined after a failed call, so it is reset to make the destructor skip
      // it.
      l->layout = VK_NULL_HANDLE;
      return {};
    }
    device.name(VK_OBJECT_TYPE_DESCRIPTOR_SET_LAYOUT, u64(l->layout), d.label);
    return BindGroupLayout{l};
  });
}

BindGroup Device::create_bind_group(const BindGroupDescriptor& d) const {
  auto& device = detail::device_of(impl);
  return detail::guarded(device, [&]() -> BindGroup {
    auto fail = [&](std::string why) {
      device.raise(ErrorType::validation, fmt::format("create_bind_group: \"{}\": {}", d.label, why));
      return BindGroup{};
    };
    if (!d.layout.impl) return fail("no layout");
    const auto& layout = *d.layout.impl;
    // Equal counts, together with the search for each layout binding below, leave no room for
    // extra or repeated entries. Entries 0 and 0 against a layout of 0 and 1 pass here but fail
    // below, as binding 1 is missing.
    if (d.entries.size() != layout.entries.size()) return fail("the entries do not match the layout");
    auto g = std::make_shared<detail::BindGroupImpl>();
    g->device = impl;
    // RenderPass::draw compares this pointer with the one in the pipeline layout, so a group fits
    // only pipelines made with the very same layout object.
    g->layout = d.layout.impl;
    g->label = d.label;

    // Everything written at once: the descriptor infos must stay put.
    std::vector<VkDescriptorBufferInfo> buffers(d.entries.size());
    std::vector<VkDescriptorImageInfo> images(d.entries.size());
    std::vector<VkWriteDescriptorSet> writes;
    for (const auto& want : layout.entries) {
      auto it = std::find_if(d.entries.begin(), d.entries.end(),
                             [&](const BindGroupEntry& e) { return e.binding == want.binding; });
      if (it == d.entries.end()) return fail(fmt::format("binding {} is missing", want.binding));
      // Each write owns the slot of its own index in both arrays. One of the two slots stays
      // unused, but no array has to grow.
      const size_t i = writes.size();
      VkWriteDescriptorSet write{VK_STRUCTURE_TYPE_WRITE_DESCRIPTOR_SET};
      write.dstBinding = want.binding;
      write.descriptorCount = 1;
      write.descriptorType = detail::descriptor_type(want);
      if (const auto* layout_buffer = std::get_if<BufferBindingLayout>(&want.kind)) {
        const auto* binding = std::get_if<BufferBinding>(&it->resource);
        if (binding == nullptr || !binding->buffer) return fail(fmt::format("binding {} needs a buffer", want.binding));
        const auto& b = *binding->buffer.impl;
        const bool uniform = layout_buffer->type == BufferBindingLayout::Type::uniform;
        if (!(b.usage & (uniform ? BufferUsage::uniform : BufferUsage::storage)))
          return fail(fmt::format("buffer \"{}\" lacks the {} usage", b.label, uniform ? "uniform" : "storage"));
        // This must come before the subtractions below, which would wrap around for an offset past
        // the end.
        if (binding->offset > b.size) return fail(fmt::format("offset {} lies beyond buffer \"{}\"", binding->offset, b.label));
        // Size 0 stands for the rest of the buffer: offset 256 in a buffer of 1024 bytes gives
        // 768. An offset equal to the buffer size gives 0, which the next check refuses.
        const u64 size = binding->size == 0 ? b.size - binding->offset : binding->size;
        // The size is compared with the space left rather than added to the offset, so a huge size
        // cannot overflow. The uniform cap also applies to a derived size: a buffer of 100000
        // bytes bound whole as uniform is refused.
        if (binding->offset % detail::kUniformOffsetAlignment != 0 || size > b.size - binding->offset ||
            size < layout_buffer->min_binding_size || size == 0 || (uniform && size > detail::kMaxUniformBindingSize))
          return fail(fmt::format("{} bytes at {} of buffer \"{}\" do not fit binding {}", size, binding->offset,
                                  b.label, want.binding));
        buffers[i] = {b.buffer, binding->offset, size};
        write.pBufferInfo = &buffers[i];
        g->resources.push_back(binding->buffer.impl);
        // Kept for set_bind_group, which checks that the binding still lies inside the buffer once
        // a dynamic offset is added. The order follows the sorted layout, not the caller's
        // entries.
        if (layout_buffer->has_dynamic_offset) g->dynamic.push_back({binding->offset, size, b.size});
      } else if (const auto* layout_texture = std::get_if<TextureBindingLayout>(&want.kind)) {
        const auto* view = std::get_if<TextureView>(&it->resource);
        if (view == nullptr || !*view) return fail(fmt::format("binding {} needs a texture view", want.binding));
        const auto& t = *view->impl->texture;
        if (!(t.usage & TextureUsage::texture_binding))
          return fail(fmt::format("texture \"{}\" lacks the texture-binding usage", t.label));
        const bool want_uint = layout_texture->sample_type == TextureBindingLayout::SampleType::uint;
        // Integer formats and the uint sample type must come together or not at all. Depth
        // textures cannot be bound through this path under either sample type.
        if (want_uint != detail::integer_format(t.format) || t.format == TextureFormat::depth32_float)
          return fail(fmt::format("texture \"{}\" does not match the sample type of binding {}", t.label, want.binding));
        // Images rest in the general layout between commands: render passes attach them in it and
        // copies return them to it, so the descriptor stays valid throughout.
        images[i] = {VK_NULL_HANDLE, view->impl->view, VK_IMAGE_LAYOUT_GENERAL};
        write.pImageInfo = &images[i];
        g->resources.push_back(view->impl);
      } else {
        const auto* sampler = std::get_if<Sampler>(&it->resource);
        if (sampler == nullptr || !sampler->impl) return fail(fmt::format("binding {} needs a sampler", want.binding));
        images[i] = {sampler->impl->sampler, VK_NULL_HANDLE, VK_IMAGE_LAYOUT_UNDEFINED};
        write.pImageInfo = &images[i];
        g->resources.push_back(sampler->impl);
      }
      writes.push_back(write);
    }
    // The set is taken only after every entry has passed, so a refused group uses no pool space.
    // The writes were built without a target and receive it now.
    g->set = detail::allocate_set(device, layout.layout, g->pool);
    if (g->set == VK_NULL_HANDLE) return {};
    for (auto& write : writes) write.dstSet = g->set;
    vkUpdateDescriptorSets(device.device, u32(writes.size()), writes.data(), 0, nullptr);
    device.name(VK_OBJECT_TYPE_DESCRIPTOR_SET, u64(g->set), d.label);
    return BindGroup{g};
  });
}

PipelineLayout Device::create_pipeline_layout(const PipelineLayoutDescriptor& d) const {
  auto& device = detail::device_of(impl);
  return detail::guarded(device, [&]() -> PipelineLayout {
    if (d.bind_group_layouts.size() > detail::kMaxBindGroups) {
      device.raise(ErrorType::validation, fmt::format("create_pipeline_layout: \"{}\" has more than {} groups",
                                                      d.label, detail::kMaxBindGroups));
      return {};
    }
    auto l = std::make_shared<detail::PipelineLayoutImpl>();
    l->device = impl;
    std::vector<VkDescriptorSetLayout> sets;
    for (const auto& group : d.bind_group_layouts) {
      if (!group.impl) {
        device.raise(ErrorType::validation, fmt::format("create_pipeline_layout: \"{}\" names no layout", d.label));
        return {};
      }
      // The position in the list is the group number used by set_bind_group and draw. The pointers
      // are kept for the identity check in draw.
      l->groups.push_back(group.impl);
      sets.push_back(group.impl->layout);
    }
    VkPipelineLayoutCreateInfo info{VK_STRUCTURE_TYPE_PIPELINE_LAYOUT_CREATE_INFO};
    info.setLayoutCount = u32(sets.size());
    info.pSetLayouts = sets.data();
    if (!device.check(vkCreatePipelineLayout(device.device, &info, nullptr, &l->layout), "vkCreatePipelineLayout")) {
      l->layout = VK_NULL_HANDLE;
      return {};
    }
    device.name(VK_OBJECT_TYPE_PIPELINE_LAYOUT, u64(l->layout), d.label);
    return PipelineLayout{l};
  });
}

}  // namespace korv::gpu
