/*
 * Turns the CP vertex descriptor and format registers into an ordered attribute list, then uses
 * that list to measure and unpack a draw's vertices. The list order is the byte order of a vertex
 * in the command, so both strides and the gathering walk it the same way. Gathering reads array
 * bases and strides from the CP registers again, so it needs the register state the list was built
 * from.
 */
#include "gx/attributes.h"

#include <algorithm>

#include "gx/host.h"
#include "mem/memory.h"

namespace korv::gx {

u32 VertexAttributes::command_stride() const {
  u32 stride = 0;
  for (const VertexAttribute& a : list()) {
    switch (a.kind) {
      case AttributeKind::direct: stride += a.size; break;
      case AttributeKind::index8: stride += a.index_count; break;
      case AttributeKind::index16: stride += 2u * a.index_count; break;
      case AttributeKind::absent: break;
    }
  }
  return stride;
}

u32 VertexAttributes::direct_stride() const {
  u32 stride = 0;
  for (const VertexAttribute& a : list()) stride += a.size;
  return stride;
}

// Coordinate 0 sits in A, 1 to 3 in B and 5 to 7 in C. Coordinate 4 straddles two registers: count
// and format in B, fraction bits in C.
VertexFormat vertex_format(const CpRegisters& cp, u32 format) {
  const u32 a = cp[kCpVatA + format];
  const u32 b = cp[kCpVatB + format];
  const u32 c = cp[kCpVatC + format];
  return VertexFormat{
      a & 1,
      (a >> 1) & 7,
      (a >> 4) & 31,
      (a >> 9) & 1,
      (a >> 10) & 7,
      (a >> 31) != 0,
      {(a >> 14) & 7, (a >> 18) & 7},
      {(a >> 21) & 1, b & 1, (b >> 9) & 1, (b >> 18) & 1, (b >> 27) & 1, (c >> 5) & 1, (c >> 14) & 1, (c >> 23) & 1},
      {(a >> 22) & 7, (b >> 1) & 7, (b >> 10) & 7, (b >> 19) & 7, (b >> 28) & 7, (c >> 6) & 7, (c >> 15) & 7,
       (c >> 24) & 7},
      {(a >> 25) & 31, (b >> 4) & 31, (b >> 13) & 31, (b >> 22) & 31, c & 31, (c >> 9) & 31, (c >> 18) & 31,
       (c >> 27) & 31},
  };
}

VertexAttributes vertex_attributes(const CpRegisters& cp, u32 format) {
  const VertexFormat f = vertex_format(cp, format);
  VertexAttributes out;
  auto add = [&](u32 array, u32 size, u32 index_count, u32 kind) {
    // Absent attributes get no entry, so the gathering loop only meets direct and indexed kinds.
    if (kind == 0) return;
    out.items[out.count++] = {u8(array), u8(size), u8(index_count), AttributeKind(kind)};
  };
  // A present matrix index passes true, which becomes kind 1: one direct byte.
  for (u32 m = 0; m < 9; ++m) add(0, 1, 1, matrix_index_present(cp, m));
  add(0, component_size(f.position_format) * (2 + f.position_count), 1, attribute_kind(cp, 0));
  const u32 normal_kind = attribute_kind(cp, 1);
  // Three indices apply only to indexed normals; a direct normal, binormal and tangent arrive as
  // one block.
  const bool triple = f.normal_count && f.normal_triple_index && normal_kind >= 2;
  add(1, component_size(f.normal_format) * (f.normal_count ? 9 : 3), triple ? 3 : 1, normal_kind);
  add(2, color_size(f.color_format[0]), 1, attribute_kind(cp, 2));
  add(3, color_size(f.color_format[1]), 1, attribute_kind(cp, 3));
  for (u32 k = 0; k < 8; ++k) add(4 + k, component_size(f.tex_format[k]) * (1 + f.tex_count[k]), 1, attribute_kind(cp, 4 + k));
  return out;
}

u32 gather_vertex_data(const CpRegisters& cp, const VertexAttributes& attributes, u32 count,
                       std::span<const u8> command, MemorySource& memory, std::vector<u8>& out) {
  const u32 direct = attributes.direct_stride();
  std::size_t at = out.size();
  out.resize(at + std::size_t(direct) * count);
  u32 pos = 0;
  for (u32 v = 0; v < count; ++v) {
    for (const VertexAttribute& a : attributes.list()) {
      if (a.kind == AttributeKind::direct) {
        std::copy_n(command.data() + pos, a.size, out.data() + at);
        pos += a.size;
        at += a.size;
        continue;
      }
      const u32 base = cp[kCpArrayBase + a.array] & 0x3FFFFFF;
      const u32 stride = cp[kCpArrayStride + a.array] & 0xFF;
      const u32 element = a.size / a.index_count;
      for (u32 k = 0; k < a.index_count; ++k) {
        u32 index;
        if (a.kind == AttributeKind::index8) {
          index = command[pos];
          pos += 1;
        } else {
          index = mem::load_be16(command.data() + pos);
          pos += 2;
        }
        // Index k picks an array entry, and k * element picks the vector inside it. With f32
        // triple normals, size 36 gives element 12, so the third index reads at base + index *
        // stride + 24.
        memory.read_memory(base + k * element + index * stride, {out.data() + at, element});
        at += element;
      }
    }
  }
  return pos;
}

}  // namespace korv::gx
