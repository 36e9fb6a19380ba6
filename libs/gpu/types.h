#pragma once
// Plain values of the GPU layer: formats, usages, states and the descriptors
// objects are made from. Numbers follow the usual web GPU model where it has
// them; compare functions run in the order of the GX z functions.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include "base/ints.h"

namespace korv::gpu {

// A result or the reason there is none.
template <class T>
class Expected {
 public:
  Expected(T value) : value_(std::move(value)) {}
  static Expected failure(std::string error) {
    Expected e;
    e.error_ = std::move(error);
    return e;
  }
  explicit operator bool() const { return value_.has_value(); }
  T& operator*() { return *value_; }
  T* operator->() { return &*value_; }
  const std::string& error() const { return error_; }

 private:
  Expected() = default;
  std::optional<T> value_;
  std::string error_;
};

enum class ErrorType : u8 { validation, out_of_memory, internal };

// What the uncaptured-error handler is given.
struct Error {
  ErrorType type = ErrorType::validation;
  std::string message;
};

enum class LostReason : u8 { unknown, destroyed };
std::string_view lost_reason_name(LostReason reason);

enum class TextureFormat : u8 {
  rgba8_unorm,
  rgba8_unorm_srgb,
  bgra8_unorm,
  bgra8_unorm_srgb,
  rgba8_uint,
  rg8_uint,
  depth32_float,
};
bool is_srgb(TextureFormat format);
u32 texel_bytes(TextureFormat format);

struct BufferUsage {
  enum : u32 { map_read = 1, copy_src = 4, copy_dst = 8, vertex = 32, uniform = 64, storage = 128 };
};

struct TextureUsage {
  enum : u32 { copy_src = 1, copy_dst = 2, texture_binding = 4, render_attachment = 16 };
};

struct ShaderStage {
  enum : u32 { vertex = 1, fragment = 2 };
};

struct ColorWrite {
  enum : u32 { red = 1, green = 2, blue = 4, alpha = 8, all = 15 };
};

enum class CompareFunction : u8 { never, less, equal, less_equal, greater, not_equal, greater_equal, always };

enum class BlendFactor : u8 {
  zero,
  one,
  src,
  one_minus_src,
  dst,
  one_minus_dst,
  dst_alpha,
  one_minus_dst_alpha,
  src1_alpha,
  one_minus_src1_alpha,
};

enum class BlendOperation : u8 { add, subtract, reverse_subtract };

struct BlendComponent {
  BlendFactor src = BlendFactor::one;
  BlendFactor dst = BlendFactor::zero;
  BlendOperation operation = BlendOperation::add;
};

struct BlendState {
  BlendComponent color;
  BlendComponent alpha;
};

enum class VertexFormat : u8 { float32x3, float32x4 };

enum class AddressMode : u8 { clamp_to_edge, repeat, mirror_repeat };
enum class FilterMode : u8 { nearest, linear };

struct Extent {
  u32 width = 1;
  u32 height = 1;
};

struct Origin {
  u32 x = 0;
  u32 y = 0;
};

struct Color {
  double r = 0, g = 0, b = 0, a = 0;
};

enum class PowerPreference : u8 { low_power, high_performance };

// Validation through the Vulkan validation layer: off, on when the layer is
// installed, or required (instance creation fails without it).
enum class Validation : u8 { off, if_available, required };

struct InstanceDescriptor {
#ifdef NDEBUG
  Validation validation = Validation::off;
#else
  Validation validation = Validation::if_available;
#endif
};

struct AdapterOptions {
  PowerPreference power_preference = PowerPreference::high_performance;
  bool force_fallback_adapter = false;
};

struct AdapterInfo {
  std::string name;
  std::string backend;  // "Vulkan"
  std::string driver;
};

struct Features {
  bool dual_source_blending = false;
};

struct DeviceDescriptor {
  std::string label;
  Features required_features;
};

struct BufferDescriptor {
  std::string label;
  u64 size = 0;
  u32 usage = 0;  // BufferUsage bits
};

struct TextureDescriptor {
  std::string label;
  Extent size;
  u32 mip_level_count = 1;
  TextureFormat format = TextureFormat::rgba8_unorm;
  u32 usage = 0;  // TextureUsage bits
};

struct SamplerDescriptor {
  std::string label;
  AddressMode address_mode_u = AddressMode::clamp_to_edge;
  AddressMode address_mode_v = AddressMode::clamp_to_edge;
  AddressMode address_mode_w = AddressMode::clamp_to_edge;
  FilterMode mag_filter = FilterMode::nearest;
  FilterMode min_filter = FilterMode::nearest;
  FilterMode mipmap_filter = FilterMode::nearest;
  float lod_min_clamp = 0.0f;
  float lod_max_clamp = 32.0f;
};

// Bind-group layout entries. Textures are two-dimensional and single-sampled.
struct BufferBindingLayout {
  enum class Type : u8 { uniform, read_only_storage };
  Type type = Type::uniform;
  bool has_dynamic_offset = false;
  u64 min_binding_size = 0;
};

struct TextureBindingLayout {
  enum class SampleType : u8 { float_filterable, float_unfilterable, uint };
  SampleType sample_type = SampleType::float_filterable;
};

struct SamplerBindingLayout {
  enum class Type : u8 { filtering, non_filtering };
  Type type = Type::filtering;
};

struct BindGroupLayoutEntry {
  u32 binding = 0;
  u32 visibility = 0;  // ShaderStage bits
  std::variant<BufferBindingLayout, TextureBindingLayout, SamplerBindingLayout> kind;
};

}  // namespace korv::gpu
