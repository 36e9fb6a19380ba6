#pragma once
// The attribute list of a vertex format and the gathering of a draw's vertex
// data, with every indexed attribute resolved to direct bytes.
#include <array>
#include <span>
#include <vector>

#include "gx/state.h"

namespace korv::gx {

class MemorySource;

// CP registers that describe vertices.
inline constexpr u32 kCpVcdLo = 0x50;
inline constexpr u32 kCpVcdHi = 0x60;
inline constexpr u32 kCpVatA = 0x70;
inline constexpr u32 kCpVatB = 0x80;
inline constexpr u32 kCpVatC = 0x90;
inline constexpr u32 kCpArrayBase = 0xA0;
inline constexpr u32 kCpArrayStride = 0xB0;

enum class AttributeKind : u8 { absent = 0, direct = 1, index8 = 2, index16 = 3 };

struct VertexAttribute {
  u8 array = 0;        // attribute array serving it
  u8 size = 0;         // bytes per vertex once indices are resolved
  u8 index_count = 1;  // 3 for triple-indexed normals
  AttributeKind kind = AttributeKind::absent;
  friend bool operator==(const VertexAttribute&, const VertexAttribute&) = default;
};

// Matrix indices (9), position, normal, two colours, eight coordinates.
inline constexpr u32 kMaxVertexAttributes = 21;

struct VertexAttributes {
  std::array<VertexAttribute, kMaxVertexAttributes> items{};
  u32 count = 0;

  std::span<const VertexAttribute> list() const { return {items.data(), count}; }
  // Bytes of one vertex inside a draw command.
  u32 command_stride() const;
  // Bytes of one vertex once gathered.
  u32 direct_stride() const;
};

// Byte size of one component of the position, normal or texture coordinate
// formats (0 u8, 1 s8, 2 u16, 3 s16, 4-7 f32).
inline constexpr u32 component_size(u32 format) { return (format & 4) ? 4 : (format >= 2 ? 2 : 1); }
// Byte size of a colour in formats 0 RGB565 .. 5-7 RGBA8.
inline constexpr u32 color_size(u32 format) {
  constexpr u8 sizes[8] = {2, 3, 4, 2, 3, 4, 4, 4};
  return sizes[format & 7];
}

// The fields of the attribute format registers A, B, C of one vertex format.
struct VertexFormat {
  u32 position_count;  // 0 two components, 1 three
  u32 position_format;
  u32 position_frac;
  u32 normal_count;  // 0 normal only, 1 normal, binormal and tangent
  u32 normal_format;
  bool normal_triple_index;  // A bit 31
  std::array<u32, 2> color_format;
  std::array<u32, 8> tex_count;  // 0 one component, 1 two
  std::array<u32, 8> tex_format;
  std::array<u32, 8> tex_frac;
};

VertexFormat vertex_format(const CpRegisters& cp, u32 format);

// Kind (0 absent, 1 direct, 2 8-bit index, 3 16-bit index) of position (0),
// normal (1), colours (2, 3) and texture coordinates (4-11) in the vertex
// descriptor; matrix-index bytes have their own bits.
inline u32 attribute_kind(const CpRegisters& cp, u32 array) {
  if (array < 4) return (cp[kCpVcdLo] >> (9 + 2 * array)) & 3;
  return (cp[kCpVcdHi] >> (2 * (array - 4))) & 3;
}
inline bool matrix_index_present(const CpRegisters& cp, u32 slot) { return (cp[kCpVcdLo] >> slot) & 1; }

VertexAttributes vertex_attributes(const CpRegisters& cp, u32 format);

// Appends the gathered bytes of `count` vertices to `out`; returns the bytes
// of `command` consumed (count × command stride). `command` holds at least
// that many bytes.
u32 gather_vertex_data(const CpRegisters& cp, const VertexAttributes& attributes, u32 count,
                       std::span<const u8> command, MemorySource& memory, std::vector<u8>& out);

// A decoded draw as the renderer receives it.
struct GxDraw {
  std::span<const VertexAttribute> attributes;
  std::span<const u8> vertices;
  u16 count = 0;
  u8 primitive = 0;
  u8 format = 0;
};

}  // namespace korv::gx
