#pragma once
// A small GPU layer in the web GPU model over Vulkan 1.3. Objects are shared
// handles: copies refer to the same object, and an object lives while any
// handle, bind group, view or recorded command refers to it; once the last
// reference goes, it is destroyed when the GPU has finished the work
// submitted until then. New buffers and textures read as zeros. Errors of
// any call (validation messages, the layer's own checks, out of memory) go to
// the device's uncaptured-error handler on the calling thread; a lost device
// is reported to its device-lost callback first.
//
// Images rest in the general layout (copies move them to a transfer layout
// and back) and a full memory barrier precedes every pass and copy, so
// callers never think about hazards or layouts.
// Pipelines draw triangle lists without culling.
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "gpu/types.h"

namespace korv::gpu {

namespace detail {
struct InstanceImpl;
struct AdapterImpl;
struct DeviceImpl;
struct BufferImpl;
struct TextureImpl;
struct TextureViewImpl;
struct SamplerImpl;
struct BindGroupLayoutImpl;
struct BindGroupImpl;
struct PipelineLayoutImpl;
struct ShaderModuleImpl;
struct RenderPipelineImpl;
struct EncoderState;
}  // namespace detail

// The name errors are reported under.
inline constexpr std::string_view kLibraryName = "Vulkan";

class Device;

class Adapter {
 public:
  const AdapterInfo& info() const;
  Expected<Device> request_device(const DeviceDescriptor& descriptor) const;

  std::shared_ptr<detail::AdapterImpl> impl;
};

class Instance {
 public:
  static Instance create(const InstanceDescriptor& descriptor = {});
  // The highest-ranked device: discrete, integrated, virtual, then CPU.
  Expected<Adapter> request_adapter(const AdapterOptions& options = {}) const;
  // Every validation message seen on this instance so far (any thread, also
  // those no call was waiting for, as at device destruction); emptied.
  std::vector<std::string> take_messages() const;

  std::shared_ptr<detail::InstanceImpl> impl;
};

class Buffer {
 public:
  explicit operator bool() const { return impl != nullptr; }
  u64 size() const;
  // Map-read buffers: asks for the contents once the GPU has finished the
  // work submitted so far; `done` (true on success) runs in a later
  // Device::poll_wait.
  void map_read_async(std::function<void(bool)> done) const;
  std::span<const u8> mapped_range() const;
  void unmap() const;

  std::shared_ptr<detail::BufferImpl> impl;
};

class TextureView {
 public:
  explicit operator bool() const { return impl != nullptr; }

  std::shared_ptr<detail::TextureViewImpl> impl;
};

class Texture {
 public:
  explicit operator bool() const { return impl != nullptr; }
  Extent size() const;
  u32 mip_level_count() const;
  TextureFormat format() const;
  // All levels, one layer.
  TextureView create_view() const;

  std::shared_ptr<detail::TextureImpl> impl;
};

class Sampler {
 public:
  std::shared_ptr<detail::SamplerImpl> impl;
};

class BindGroupLayout {
 public:
  std::shared_ptr<detail::BindGroupLayoutImpl> impl;
};

class BindGroup {
 public:
  explicit operator bool() const { return impl != nullptr; }
  std::shared_ptr<detail::BindGroupImpl> impl;
};

class PipelineLayout {
 public:
  std::shared_ptr<detail::PipelineLayoutImpl> impl;
};

class ShaderModule {
 public:
  std::shared_ptr<detail::ShaderModuleImpl> impl;
};

class RenderPipeline {
 public:
  explicit operator bool() const { return impl != nullptr; }
  std::shared_ptr<detail::RenderPipelineImpl> impl;
};

// Descriptors that name objects.
struct BufferBinding {
  Buffer buffer;
  u64 offset = 0;
  u64 size = 0;  // 0: to the end of the buffer
};

struct BindGroupEntry {
  u32 binding = 0;
  std::variant<BufferBinding, TextureView, Sampler> resource;
};

struct BindGroupLayoutDescriptor {
  std::string label;
  std::vector<BindGroupLayoutEntry> entries;
};

struct BindGroupDescriptor {
  std::string label;
  BindGroupLayout layout;
  std::vector<BindGroupEntry> entries;
};

struct PipelineLayoutDescriptor {
  std::string label;
  std::vector<BindGroupLayout> bind_group_layouts;
};

// One SPIR-V binary per entry point; each binary's own entry is "main".
struct ShaderEntry {
  std::string name;
  u32 stage = 0;  // ShaderStage bit
  std::span<const u32> spirv;
};

struct ShaderModuleDescriptor {
  std::string label;
  std::vector<ShaderEntry> entries;
};

struct VertexAttribute {
  VertexFormat format = VertexFormat::float32x4;
  u64 offset = 0;
  u32 shader_location = 0;
};

// Advanced per vertex.
struct VertexBufferLayout {
  u64 array_stride = 0;
  std::vector<VertexAttribute> attributes;
};

struct VertexState {
  ShaderModule module;
  std::string entry_point;
  std::vector<VertexBufferLayout> buffers;
};

struct ColorTargetState {
  TextureFormat format = TextureFormat::rgba8_unorm;
  std::optional<BlendState> blend;
  u32 write_mask = ColorWrite::all;
};

struct FragmentState {
  ShaderModule module;
  std::string entry_point;
  std::vector<ColorTargetState> targets;
};

struct DepthStencilState {
  TextureFormat format = TextureFormat::depth32_float;
  bool depth_write_enabled = false;
  CompareFunction depth_compare = CompareFunction::always;
};

struct RenderPipelineDescriptor {
  std::string label;
  PipelineLayout layout;
  VertexState vertex;
  std::optional<DepthStencilState> depth_stencil;
  std::optional<FragmentState> fragment;  // one sample, all samples enabled
};

// Load: keep the contents; otherwise clear to the value.
struct ColorAttachment {
  TextureView view;
  std::optional<Color> clear;
  bool store = true;
};

struct DepthAttachment {
  TextureView view;
  std::optional<float> clear;
  bool store = true;
};

struct RenderPassDescriptor {
  std::string label;
  std::vector<ColorAttachment> color_attachments;
  std::optional<DepthAttachment> depth_attachment;
};

struct TextureCopy {
  Texture texture;
  u32 mip_level = 0;
  Origin origin;
};

struct BufferLayout {
  u64 offset = 0;
  u32 bytes_per_row = 0;
  u32 rows_per_image = 0;
};

class CommandBuffer {
 public:
  std::shared_ptr<detail::EncoderState> state;
};

class RenderPass {
 public:
  void set_pipeline(const RenderPipeline& pipeline);
  void set_bind_group(u32 index, const BindGroup& group, std::span<const u32> dynamic_offsets = {});
  void set_vertex_buffer(u32 slot, const Buffer& buffer, u64 offset = 0);
  void set_viewport(float x, float y, float width, float height, float min_depth, float max_depth);
  void set_scissor_rect(u32 x, u32 y, u32 width, u32 height);
  void draw(u32 vertex_count, u32 instance_count = 1, u32 first_vertex = 0, u32 first_instance = 0);
  void end();

  std::shared_ptr<detail::EncoderState> state;
};

class CommandEncoder {
 public:
  // One pass at a time; the pass must end before the encoder records more.
  RenderPass begin_render_pass(const RenderPassDescriptor& descriptor);
  // bytes_per_row a multiple of 256.
  void copy_texture_to_buffer(const TextureCopy& source, const Buffer& destination, const BufferLayout& layout,
                              Extent size);
  CommandBuffer finish();

  std::shared_ptr<detail::EncoderState> state;
};

class Queue {
 public:
  void write_buffer(const Buffer& buffer, u64 offset, std::span<const u8> bytes) const;
  // Rows of `layout.bytes_per_row` bytes each, `size` texels of the level.
  void write_texture(const TextureCopy& destination, std::span<const u8> bytes, const BufferLayout& layout,
                     Extent size) const;
  // Queue writes made since the last submit run before the command buffers.
  void submit(std::span<CommandBuffer> buffers) const;
  void submit(CommandBuffer buffer) const;

  std::shared_ptr<detail::DeviceImpl> impl;
};

class Device {
 public:
  explicit operator bool() const { return impl != nullptr; }
  Queue queue() const { return Queue{impl}; }

  Buffer create_buffer(const BufferDescriptor& descriptor) const;
  Texture create_texture(const TextureDescriptor& descriptor) const;
  Sampler create_sampler(const SamplerDescriptor& descriptor) const;
  BindGroupLayout create_bind_group_layout(const BindGroupLayoutDescriptor& descriptor) const;
  BindGroup create_bind_group(const BindGroupDescriptor& descriptor) const;
  PipelineLayout create_pipeline_layout(const PipelineLayoutDescriptor& descriptor) const;
  ShaderModule create_shader_module(const ShaderModuleDescriptor& descriptor) const;
  RenderPipeline create_render_pipeline(const RenderPipelineDescriptor& descriptor) const;
  CommandEncoder create_command_encoder(std::string_view label) const;

  // Submits pending queue writes, waits until the GPU has finished all
  // submitted work, then runs the finished map requests. False when the
  // device was lost.
  bool poll_wait() const;

  void set_uncaptured_error_handler(std::function<void(const Error&)> handler) const;
  void set_device_lost_callback(std::function<void(LostReason, const std::string&)> callback) const;

  std::shared_ptr<detail::DeviceImpl> impl;
};

}  // namespace korv::gpu
