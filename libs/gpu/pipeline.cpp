// Shader modules (one SPIR-V binary per entry point) and render pipelines
// for dynamic rendering, with viewport and scissor set per pass.
#include <fmt/format.h>

#include <algorithm>

#include "gpu/vk.h"

namespace korv::gpu {

namespace detail {

namespace {

// The first word of every SPIR-V module. It is compared as a host-order word, so a binary with
// swapped bytes does not match.
constexpr u32 kSpirvMagic = 0x07230203;

// The colour factors also serve the alpha equation, where Vulkan takes their alpha component: src
// in the alpha slot multiplies by source alpha. There is no default case; a value outside the
// listed ones falls through to zero.
VkBlendFactor vk_factor(BlendFactor factor) {
  switch (factor) {
    case BlendFactor::zero: return VK_BLEND_FACTOR_ZERO;
    case BlendFactor::one: return VK_BLEND_FACTOR_ONE;
    case BlendFactor::src: return VK_BLEND_FACTOR_SRC_COLOR;
    case BlendFactor::one_minus_src: return VK_BLEND_FACTOR_ONE_MINUS_SRC_COLOR;
    case BlendFactor::dst: return VK_BLEND_FACTOR_DST_COLOR;
    case BlendFactor::one_minus_dst: return VK_BLEND_FACTOR_ONE_MINUS_DST_COLOR;
    case BlendFactor::dst_alpha: return VK_BLEND_FACTOR_DST_ALPHA;
    case BlendFactor::one_minus_dst_alpha: return VK_BLEND_FACTOR_ONE_MINUS_DST_ALPHA;
    case BlendFactor::src1_alpha: return VK_BLEND_FACTOR_SRC1_ALPHA;
    case BlendFactor::one_minus_src1_alpha: return VK_BLEND_FACTOR_ONE_MINUS_SRC1_ALPHA;
  }
  return VK_BLEND_FACTOR_ZERO;
}

// These two factors read the second colour output of the fragment shader, which a device supports
// only with dual-source blending. create_render_pipeline checks each factor with this before
// translating it.
bool dual_source(BlendFactor factor) {
  return factor == BlendFactor::src1_alpha || factor == BlendFactor::one_minus_src1_alpha;
}

// Whatever is neither of the two subtractions becomes an addition, so a newly added operation
// needs its own case here.
VkBlendOp vk_operation(BlendOperation operation) {
  switch (operation) {
    case BlendOperation::subtract: return VK_BLEND_OP_SUBTRACT;
    case BlendOperation::reverse_subtract: return VK_BLEND_OP_REVERSE_SUBTRACT;
    default: return VK_BLEND_OP_ADD;
  }
}

// Translates bit by bit, so the two sets of flags need not share values. A mask of 0 gives 0: the
// target stays attached but its colour is not written.
VkColorComponentFlags vk_write_mask(u32 mask) {
  VkColorComponentFlags flags = 0;
  if (mask & ColorWrite::red) flags |= VK_COLOR_COMPONENT_R_BIT;
  if (mask & ColorWrite::green) flags |= VK_COLOR_COMPONENT_G_BIT;
  if (mask & ColorWrite::blue) flags |= VK_COLOR_COMPONENT_B_BIT;
  if (mask & ColorWrite::alpha) flags |= VK_COLOR_COMPONENT_A_BIT;
  return flags;
}

// Name and stage must both match, so a vertex and a fragment entry may share a name. The pointer
// leads into the module's entries and holds only while the module lives and that list is
// unchanged. An empty module handle gives null, which the caller reports as a missing entry point.
const ShaderModuleImpl::Entry* find_entry(const ShaderModule& module, const std::string& name, u32 stage) {
  if (!module.impl) return nullptr;
  for (const auto& entry : module.impl->entries)
    if (entry.name == name && entry.stage == stage) return &entry;
  return nullptr;
}

}  // namespace

// Also runs for a half-built module when create_shader_module gives up, so device must be set
// before anything there can fail. The closures capture plain handles by value and therefore do not
// depend on this object, which is gone once the destructor ends.
ShaderModuleImpl::~ShaderModuleImpl() {
  VkDevice vk = device->device;
  for (const auto& entry : entries)
    if (entry.module != VK_NULL_HANDLE) device->dispose([vk, m = entry.module] { vkDestroyShaderModule(vk, m, nullptr); });
}

// A null pipeline marks a failed creation and leaves nothing to release. Otherwise destruction
// goes through dispose with copied handles, as for shader modules.
RenderPipelineImpl::~RenderPipelineImpl() {
  if (pipeline == VK_NULL_HANDLE) return;
  VkDevice vk = device->device;
  device->dispose([vk, p = pipeline] { vkDestroyPipeline(vk, p, nullptr); });
}

}  // namespace detail

ShaderModule Device::create_shader_module(const ShaderModuleDescriptor& d) const {
  auto& device = detail::device_of(impl);
  return detail::guarded(device, [&]() -> ShaderModule {
    auto m = std::make_shared<detail::ShaderModuleImpl>();
    // Set first because the destructor reads it on every path, including the early returns in the
    // loop.
    m->device = impl;
    m->label = d.label;
    for (const auto& entry : d.entries) {
      // The SPIR-V header is five words long, so anything shorter cannot be a module. The size
      // test comes first and keeps the read of word 0 in range. Beyond that the code is not
      // examined here.
      if (entry.spirv.size() < 5 || entry.spirv[0] != detail::kSpirvMagic) {
        device.raise(ErrorType::validation,
                     fmt::format("create_shader_module: entry {} of \"{}\" is not SPIR-V", entry.name, d.label));
        return {};
      }
      VkShaderModuleCreateInfo info{VK_STRUCTURE_TYPE_SHADER_MODULE_CREATE_INFO};
      // Vulkan wants the size in bytes while the vector counts words: 300 words give 1200.
      info.codeSize = entry.spirv.size() * sizeof(u32);
      info.pCode = entry.spirv.data();
      VkShaderModule module = VK_NULL_HANDLE;
      if (!device.check(vkCreateShaderModule(device.device, &info, nullptr, &module), "vkCreateShaderModule"))
        return {};
      // Stored only after creation succeeded, and before the next entry is tried. If the third of
      // three entries fails, dropping m disposes of the two modules already made.
      m->entries.push_back({entry.name, entry.stage, module});
      device.name(VK_OBJECT_TYPE_SHADER_MODULE, u64(module), d.label + " " + entry.name);
    }
    return ShaderModule{m};
  });
}

RenderPipeline Device::create_render_pipeline(const RenderPipelineDescriptor& d) const {
  auto& device = detail::device_of(impl);
  return detail::guarded(device, [&]() -> RenderPipeline {
    // Raises a validation error carrying the pipeline's label and yields an empty pipeline, so
    // each check below can return it directly.
    auto fail = [&](std::string why) {
      device.raise(ErrorType::validation, fmt::format("create_render_pipeline: \"{}\": {}", d.label, why));
      return RenderPipeline{};
    };
    if (!d.layout.impl) return fail("no layout");
    const auto* vertex = detail::find_entry(d.vertex.module, d.vertex.entry_point, ShaderStage::vertex);
    if (vertex == nullptr) return fail(fmt::format("no vertex entry point {}", d.vertex.entry_point));
    std::vector<VkPipelineShaderStageCreateInfo> stages;
    VkPipelineShaderStageCreateInfo stage{VK_STRUCTURE_TYPE_PIPELINE_SHADER_STAGE_CREATE_INFO};
    stage.stage = VK_SHADER_STAGE_VERTEX_BIT;
    stage.module = vertex->module;
    // The caller's entry point name selects one of the module's binaries in find_entry. Inside
    // each binary the function itself has to be called "main".
    stage.pName = "main";
    stages.push_back(stage);
    // Without a fragment state the pipeline has the vertex stage alone and no colour targets,
    // which suits passes that write only depth.
    if (d.fragment) {
      const auto* fragment = detail::find_entry(d.fragment->module, d.fragment->entry_point, ShaderStage::fragment);
      if (fragment == nullptr) return fail(fmt::format("no fragment entry point {}", d.fragment->entry_point));
      // The structure is reused from the vertex stage, so its type and the name "main" carry over;
      // push_back stored a copy of the earlier values.
      stage.stage = VK_SHADER_STAGE_FRAGMENT_BIT;
      stage.module = fragment->module;
      stages.push_back(stage);
    }

    std::vector<VkVertexInputBindingDescription> bindings;
    std::vector<VkVertexInputAttributeDescription> attributes;
    for (u32 i = 0; i < d.vertex.buffers.size(); ++i) {
      const auto& buffer = d.vertex.buffers[i];
      // The position in the buffer list is the binding number, and the attributes below refer back
      // to it by the same i. Reordering d.vertex.buffers therefore changes which slot a buffer
      // must be bound to.
      bindings.push_back({i, u32(buffer.array_stride), VK_VERTEX_INPUT_RATE_VERTEX});
      for (const auto& a : buffer.attributes) {
        const VkFormat format =
            a.format == VertexFormat::float32x3 ? VK_FORMAT_R32G32B32_SFLOAT : VK_FORMAT_R32G32B32A32_SFLOAT;
        attributes.push_back({a.shader_location, i, format, u32(a.offset)});
      }
    }
    VkPipelineVertexInputStateCreateInfo input{VK_STRUCTURE_TYPE_PIPELINE_VERTEX_INPUT_STATE_CREATE_INFO};
    input.vertexBindingDescriptionCount = u32(bindings.size());
    input.pVertexBindingDescriptions = bindings.data();
    input.vertexAttributeDescriptionCount = u32(attributes.size());
    input.pVertexAttributeDescriptions = attributes.data();

    VkPipelineInputAssemblyStateCreateInfo assembly{VK_STRUCTURE_TYPE_PIPELINE_INPUT_ASSEMBLY_STATE_CREATE_INFO};
    assembly.topology = VK_PRIMITIVE_TOPOLOGY_TRIANGLE_LIST;
    VkPipelineViewportStateCreateInfo viewport{VK_STRUCTURE_TYPE_PIPELINE_VIEWPORT_STATE_CREATE_INFO};
    // The counts are required although no rectangles are given: the values themselves are dynamic
    // state and come from the command buffer.
    viewport.viewportCount = 1;
    viewport.scissorCount = 1;
    VkPipelineRasterizationStateCreateInfo raster{VK_STRUCTURE_TYPE_PIPELINE_RASTERIZATION_STATE_CREATE_INFO};
    raster.polygonMode = VK_POLYGON_MODE_FILL;
    // With culling off both sides of a triangle are drawn, so the winding set next does not decide
    // visibility.
    raster.cullMode = VK_CULL_MODE_NONE;
    raster.frontFace = VK_FRONT_FACE_COUNTER_CLOCKWISE;
    raster.lineWidth = 1.0f;
    VkPipelineMultisampleStateCreateInfo multisample{VK_STRUCTURE_TYPE_PIPELINE_MULTISAMPLE_STATE_CREATE_INFO};
    multisample.rasterizationSamples = VK_SAMPLE_COUNT_1_BIT;

    VkPipelineDepthStencilStateCreateInfo depth{VK_STRUCTURE_TYPE_PIPELINE_DEPTH_STENCIL_STATE_CREATE_INFO};
    VkPipelineRenderingCreateInfo rendering{VK_STRUCTURE_TYPE_PIPELINE_RENDERING_CREATE_INFO};
    // Without a depth state the zeroed structures stand: test and writes off, and an undefined
    // depth format, which tells Vulkan that the pass has no depth attachment.
    if (d.depth_stencil) {
      if (d.depth_stencil->format != TextureFormat::depth32_float) return fail("the depth format is not a depth format");
      // Depth writes happen only with the test on; compare "always" is no test.
      depth.depthTestEnable = VK_TRUE;
      depth.depthWriteEnable = d.depth_stencil->depth_write_enabled ? VK_TRUE : VK_FALSE;
      // A plain cast, so the enumerators behind depth_compare must keep the same numbers as
      // VkCompareOp. Reordering them would silently change the comparison.
      depth.depthCompareOp = VkCompareOp(d.depth_stencil->depth_compare);
      rendering.depthAttachmentFormat = VK_FORMAT_D32_SFLOAT;
    }

    std::vector<VkPipelineColorBlendAttachmentState> blends;
    std::vector<VkFormat> formats;
    if (d.fragment) {
      for (const auto& target : d.fragment->targets) {
        VkPipelineColorBlendAttachmentState blend{};
        blend.colorWriteMask = detail::vk_write_mask(target.write_mask);
        if (target.blend) {
          const auto& b = *target.blend;
          // One source-1 factor in any of the four places is enough to need the feature, the alpha
          // equation included. Checking here gives a readable error before Vulkan sees the factor.
          for (BlendFactor f : {b.color.src, b.color.dst, b.alpha.src, b.alpha.dst})
            if (detail::dual_source(f) && !device.features.dual_source_blending)
              return fail("a source-1 blend factor needs the dual-source blending feature");
          blend.blendEnable = VK_TRUE;
          blend.srcColorBlendFactor = detail::vk_factor(b.color.src);
          blend.dstColorBlendFactor = detail::vk_factor(b.color.dst);
          blend.colorBlendOp = detail::vk_operation(b.color.operation);
          blend.srcAlphaBlendFactor = detail::vk_factor(b.alpha.src);
          blend.dstAlphaBlendFactor = detail::vk_factor(b.alpha.dst);
          blend.alphaBlendOp = detail::vk_operation(b.alpha.operation);
        }
        // Both lists grow together, one entry per target, also when the target does not blend. The
        // index is the colour attachment number, and the two counts handed to Vulkan have to
        // agree.
        blends.push_back(blend);
        formats.push_back(detail::vk_format(target.format));
      }
    }
    rendering.colorAttachmentCount = u32(formats.size());
    rendering.pColorAttachmentFormats = formats.data();
    VkPipelineColorBlendStateCreateInfo blend_state{VK_STRUCTURE_TYPE_PIPELINE_COLOR_BLEND_STATE_CREATE_INFO};
    blend_state.attachmentCount = u32(blends.size());
    blend_state.pAttachments = blends.data();

    // Leaving these two out of the fixed state lets one pipeline serve targets of any size, but
    // they must be set in the command buffer before a draw.
    const VkDynamicState dynamic_states[] = {VK_DYNAMIC_STATE_VIEWPORT, VK_DYNAMIC_STATE_SCISSOR};
    VkPipelineDynamicStateCreateInfo dynamic{VK_STRUCTURE_TYPE_PIPELINE_DYNAMIC_STATE_CREATE_INFO};
    dynamic.dynamicStateCount = 2;
    dynamic.pDynamicStates = dynamic_states;

    VkGraphicsPipelineCreateInfo info{VK_STRUCTURE_TYPE_GRAPHICS_PIPELINE_CREATE_INFO};
    // For dynamic rendering the attachment formats arrive through this chain in place of a render
    // pass, which stays null. The structures and vectors pointed to are locals of this function
    // and must live until vkCreateGraphicsPipelines returns.
    info.pNext = &rendering;
    info.stageCount = u32(stages.size());
    info.pStages = stages.data();
    info.pVertexInputState = &input;
    info.pInputAssemblyState = &assembly;
    info.pViewportState = &viewport;
    info.pRasterizationState = &raster;
    info.pMultisampleState = &multisample;
    info.pDepthStencilState = &depth;
    info.pColorBlendState = &blend_state;
    info.pDynamicState = &dynamic;
    info.layout = d.layout.impl->layout;

    auto p = std::make_shared<detail::RenderPipelineImpl>();
    p->device = impl;
    p->layout = d.layout.impl;
    // Keeps the number of vertex buffer slots the pipeline was built with, since the Vulkan handle
    // cannot be asked for it later.
    p->vertex_buffers = u32(d.vertex.buffers.size());
    p->label = d.label;
    if (!device.check(vkCreateGraphicsPipelines(device.device, device.pipeline_cache, 1, &info, nullptr, &p->pipeline),
                      "vkCreateGraphicsPipelines")) {
      // With the handle null, the destructor that runs as p is dropped returns at once and
      // disposes of nothing.
      p->pipeline = VK_NULL_HANDLE;
      return {};
    }
    device.name(VK_OBJECT_TYPE_PIPELINE, u64(p->pipeline), d.label);
    return RenderPipeline{p};
  });
}

}  // namespace korv::gpu
