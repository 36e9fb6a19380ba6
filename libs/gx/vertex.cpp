/*
 * Decodes a packed byte stream of vertices into LoadedVertex records. load_vertices first
 * condenses the CP registers into a LoadPlan and the matrix indices into a base record, then walks
 * the bytes with one shared position. Since the stream has no markers, the reads must follow the
 * attribute order exactly: matrix indices, position, normals, colours, texture coordinates. The
 * readers all fetch through take, which checks the bounds and advances the position.
 */
#include "gx/vertex.h"

#include <bit>
#include <fmt/format.h>

#include "gx/attributes.h"
#include "mem/memory.h"
#include "base/payloads.h"

namespace korv::gx {

namespace {

[[noreturn, gnu::cold]] void past_end(std::size_t size, std::size_t position, u32 length) {
  vozaz(fmt::format("vertex data of {} bytes has no {} bytes at offset {}", size, length, position));
}

const u8* take(std::span<const u8> bytes, std::size_t& position, u32 length) {
  // Checked before the position moves; past_end does not return, so a short stream never yields a
  // pointer.
  if (position + length > bytes.size()) past_end(bytes.size(), position, length);
  const u8* p = bytes.data() + position;
  position += length;
  return p;
}

constexpr u32 expand5(u32 v) { return (v << 3) | (v >> 2); }
constexpr u32 expand6(u32 v) { return (v << 2) | (v >> 4); }
constexpr u32 expand4(u32 v) { return v * 17; }

constexpr u32 rgba(u32 r, u32 g, u32 b, u32 a) { return r | g << 8 | b << 16 | a << 24; }

// Normals have a scale fixed by their format instead of a fraction field: in s8 64 stands for 1.0,
// in s16 16384 does.
f32 normal_scale(u32 format) {
  switch (format) {
    case 0: return fraction_scale(7);
    case 1: return fraction_scale(6);
    case 2: return fraction_scale(15);
    case 3: return fraction_scale(14);
    default: return 1.0f;
  }
}

// Everything about a vertex format decided once per draw.
struct LoadPlan {
  bool position_matrix;
  std::array<bool, 8> tex_matrix;
  bool position;
  u32 position_components;
  u32 position_format;
  f32 position_scale;
  bool normal;
  u32 normal_components;
  u32 normal_format;
  f32 normal_scale;
  bool color0;
  bool color1;
  u32 color0_format;
  u32 color1_format;
  std::array<bool, 8> tex;
  std::array<u32, 8> tex_components;
  std::array<u32, 8> tex_format;
  std::array<f32, 8> tex_scale;
};

LoadPlan plan(const CpRegisters& cp, u32 format) {
  const VertexFormat f = vertex_format(cp, format);
  LoadPlan p{};
  p.position_matrix = matrix_index_present(cp, 0);
  for (u32 k = 0; k < 8; ++k) p.tex_matrix[k] = matrix_index_present(cp, 1 + k);
  // Any kind but 0 counts as present, because the gathered bytes hold the values themselves
  // whatever the kind.
  p.position = attribute_kind(cp, 0) != 0;
  p.position_components = 2 + f.position_count;
  p.position_format = f.position_format;
  p.position_scale = fraction_scale(f.position_frac);
  p.normal = attribute_kind(cp, 1) != 0;
  // Nine components are a normal, a binormal and a tangent in a row.
  p.normal_components = f.normal_count ? 9 : 3;
  p.normal_format = f.normal_format;
  p.normal_scale = normal_scale(f.normal_format);
  p.color0 = attribute_kind(cp, 2) != 0;
  p.color1 = attribute_kind(cp, 3) != 0;
  p.color0_format = f.color_format[0];
  p.color1_format = f.color_format[1];
  for (u32 k = 0; k < 8; ++k) {
    p.tex[k] = attribute_kind(cp, 4 + k) != 0;
    p.tex_components[k] = 1 + f.tex_count[k];
    p.tex_format[k] = f.tex_format[k];
    p.tex_scale[k] = fraction_scale(f.tex_frac[k]);
  }
  return p;
}

LoadedVertex defaults(u64 default_matrices) {
  LoadedVertex v;
  v.position_matrix = u8(default_matrices & 0x3F);
  for (u32 k = 0; k < 8; ++k) {
    // Six bits per index. The low word holds the position index and textures 0-3 at bits 6, 12, 18
    // and 24; textures 4-7 start afresh at bit 32, so no index straddles the two words.
    const u32 shift = k < 4 ? 6 + 6 * k : 32 + 6 * (k - 4);
    v.tex_matrix[k] = u8((default_matrices >> shift) & 0x3F);
  }
  v.color = {0xFFFFFFFFu, 0xFFFFFFFFu};
  return v;
}

}  // namespace

// 0x3F800000 is 1.0f, with exponent 127, whose low five bits are all ones. The XOR therefore
// subtracts frac from the exponent without a borrow: 7 gives 120, which is 2^-7 or 1/128.
f32 fraction_scale(u32 frac) { return std::bit_cast<f32>(((frac & 31) << 23) ^ 0x3F800000u); }

f32 read_component(std::span<const u8> bytes, std::size_t& position, u32 format, f32 scale) {
  switch (format) {
    case 0: return f32(*take(bytes, position, 1)) * scale;
    case 1: return f32(std::int8_t(*take(bytes, position, 1))) * scale;
    case 2: return f32(mem::load_be16(take(bytes, position, 2))) * scale;
    case 3: return f32(std::int16_t(mem::load_be16(take(bytes, position, 2)))) * scale;
    // Floats ignore the scale, so a fraction field set in the vertex format has no effect on them.
    default: return std::bit_cast<f32>(mem::load_be32(take(bytes, position, 4)));
  }
}

u32 read_color(std::span<const u8> bytes, std::size_t& position, u32 format) {
  switch (format) {
    case 0: {
      const u32 w = mem::load_be16(take(bytes, position, 2));
      return rgba(expand5(w >> 11), expand6((w >> 5) & 63), expand5(w & 31), 255);
    }
    case 1: {
      const u8* p = take(bytes, position, 3);
      return rgba(p[0], p[1], p[2], 255);
    }
    case 2: {
      const u8* p = take(bytes, position, 4);
      // The fourth byte is consumed but not used; taking only three would shift all later reads.
      return rgba(p[0], p[1], p[2], 255);
    }
    case 3: {
      const u8* p = take(bytes, position, 2);
      return rgba(expand4(p[0] >> 4), expand4(p[0] & 15), expand4(p[1] >> 4), expand4(p[1] & 15));
    }
    case 4: {
      const u8* p = take(bytes, position, 3);
      // Four 6-bit channels packed into 24 bits, red on top; v >> 18 needs no mask because nothing
      // lies above it.
      const u32 v = u32(p[0]) << 16 | u32(p[1]) << 8 | p[2];
      return rgba(expand6(v >> 18), expand6((v >> 12) & 63), expand6((v >> 6) & 63), expand6(v & 63));
    }
    default: {
      const u8* p = take(bytes, position, 4);
      return rgba(p[0], p[1], p[2], p[3]);
    }
  }
}

void load_vertices(const CpRegisters& cp, u64 default_matrices, u32 format, std::span<const u8> bytes, u32 count,
                   NormalCarry& carry, std::vector<LoadedVertex>& out) {
  const LoadPlan p = plan(cp, format);
  const LoadedVertex base = defaults(default_matrices);
  std::size_t at = out.size();
  // May reallocate, so references into the vector from before the call do not survive it. Records
  // already there keep their values.
  out.resize(at + count);
  std::size_t pos = 0;
  for (u32 i = 0; i < count; ++i) {
    LoadedVertex& v = out[at++];
    // Start from the defaults, so that absent attributes have values: white colours, zero
    // coordinates, and z = 0 for a two-component position.
    v = base;
    if (p.position_matrix) v.position_matrix = *take(bytes, pos, 1) & 0x3F;
    for (u32 k = 0; k < 8; ++k)
      if (p.tex_matrix[k]) v.tex_matrix[k] = *take(bytes, pos, 1) & 0x3F;
    if (p.position)
      for (u32 c = 0; c < p.position_components; ++c)
        v.position[c] = read_component(bytes, pos, p.position_format, p.position_scale);
    if (p.normal) {
      std::array<f32, 9> n{};
      for (u32 c = 0; c < p.normal_components; ++c) n[c] = read_component(bytes, pos, p.normal_format, p.normal_scale);
      // The carry changes only when normals are read. With three components the binormal and
      // tangent of an earlier vertex stay in force.
      carry.normal = {n[0], n[1], n[2]};
      if (p.normal_components == 9) {
        carry.binormal = {n[3], n[4], n[5]};
        carry.tangent = {n[6], n[7], n[8]};
      }
    }
    // Copied even when the vertex has no normal, which repeats the last one loaded, possibly in an
    // earlier draw.
    v.normal = carry.normal;
    v.binormal = carry.binormal;
    v.tangent = carry.tangent;
    if (p.color0) {
      v.color[0] = read_color(bytes, pos, p.color0_format);
      if (p.color1) v.color[1] = read_color(bytes, pos, p.color1_format);
    } else if (p.color1) {
      // A lone second colour moves into slot 0, read in its own format, and slot 1 stays white.
      v.color[0] = read_color(bytes, pos, p.color1_format);
    }
    for (u32 k = 0; k < 8; ++k) {
      if (!p.tex[k]) continue;
      for (u32 c = 0; c < p.tex_components[k]; ++c) v.tex[k][c] = read_component(bytes, pos, p.tex_format[k], p.tex_scale[k]);
    }
  }
}

}  // namespace korv::gx
