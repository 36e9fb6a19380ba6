/*
 * Decodes raw BP register words into what a draw needs. pipeline_key gathers the depth, blending
 * and write-mask bits; the alpha test is evaluated on the CPU, and needs_depth_pass asks whether
 * it can reject anything. bound_maps yields map numbers, and texture_params turns one such number
 * into an address, size, format and level count. The functions work from their arguments alone and
 * keep no state.
 */
#include "render/draw_state.h"

#include <algorithm>
#include <bit>

#include "gx/tev_usage.h"
#include "gx/texture_format.h"

namespace korv::render {
namespace {

bool compare(u32 function, i32 a, i32 b) {
  switch (function & 7) {
    case 0:
      return false;
    case 1:
      return a < b;
    case 2:
      return a == b;
    case 3:
      return a <= b;
    case 4:
      return a > b;
    case 5:
      return a != b;
    case 6:
      return a >= b;
    default:
      return true;
  }
}

}  // namespace

PipelineKey pipeline_key(const gx::BpRegisters& bp) {
  const u32 z = bp[0x40];
  const u32 blend = bp[0x41];
  const bool blending = blend & 1;
  const bool rgba6 = (bp[0x43] & 7) == 1;
  PipelineKey key;
  key.z_test = z & 1;
  key.z_function = (z >> 1) & 7;
  // With blending off the factors become 0, so draws that differ only in unused factor bits share
  // one key.
  key.source_factor = blending ? (blend >> 8) & 7 : 0;
  key.destination_factor = blending ? (blend >> 5) & 7 : 0;
  key.blend = blending ? u8((blend >> 11) & 1) : kBlendOff;
  key.destination_alpha = u8((bp[0x42] >> 8) & 1);
  key.color_writes = u8((blend >> 3) & 1);
  key.alpha_writes = u8(((blend >> 4) & 1) && rgba6);
  key.z_writes = u8((z & 1) && ((z >> 4) & 1));
  return key;
}

bool alpha_test_passes(u32 at, i32 alpha) {
  // compare masks its function to three bits, so the higher fields left in the shifted word do no
  // harm.
  const bool c0 = compare(at >> 16, alpha, i32(at & 0xFF));
  const bool c1 = compare(at >> 19, alpha, i32((at >> 8) & 0xFF));
  switch ((at >> 22) & 3) {
    case 0:
      return c0 && c1;
    case 1:
      return c0 || c1;
    case 2:
      return c0 != c1;
    default:
      return c0 == c1;
  }
}

// Tries all 256 alpha values, which also catches pairs that pass only together: "below 128" or "at
// least 128" rejects nothing.
bool alpha_test_always_passes(u32 at) {
  for (i32 a = 0; a < 256; ++a)
    if (!alpha_test_passes(at, a)) return false;
  return true;
}

bool needs_depth_pass(const gx::BpRegisters& bp) {
  const u32 z = bp[0x40];
  const bool early_z = (bp[0x43] >> 6) & 1;
  return early_z && (z & 1) && ((z >> 4) & 1) && !alpha_test_always_passes(bp[0xF3]);
}

BoundMaps bound_maps(const gx::BpRegisters& bp) {
  const gx::TextureMaps stage_maps = gx::textures_in_use(bp);
  BoundMaps out;
  const auto add = [&out](u8 map) {
    if (std::find(out.maps.begin(), out.maps.begin() + out.count, map) == out.maps.begin() + out.count)
      out.maps[out.count++] = map;
  };
  for (u8 m : stage_maps.list()) add(m);
  const u32 indirect = (bp[0x00] >> 16) & 7;
  for (u32 i = 0; i < indirect && i < 4; ++i) add(u8((bp[0x27] >> (6 * i)) & 7));
  return out;
}

u32 texture_levels(u32 mode0, u32 mode1, u32 width, u32 height) {
  if (((mode0 >> 5) & 3) == 0) return 1;
  // The maximum LOD has four integer bits above four fraction bits, and a fraction adds a level. A
  // maximum of 2.5 gives 2 + 1 + 1 = 4 levels; a 4x4 texture caps that at 3.
  const u32 by_lod = ((mode1 >> 12) & 15) + 1 + (((mode1 >> 8) & 15) != 0 ? 1 : 0);
  const u32 full_chain = u32(std::bit_width(std::max(width, height)));  // floor(log2) + 1
  return std::min(by_lod, full_chain);
}

TextureParams texture_params(const gx::BpRegisters& bp, u32 map) {
  const u32 image0 = bp[tex_reg(0x88, map)];
  TextureParams p;
  // The register counts in units of 32 bytes.
  p.address = (bp[tex_reg(0x94, map)] & 0xFFFFFF) * 32;
  p.width = (image0 & 0x3FF) + 1;
  p.height = ((image0 >> 10) & 0x3FF) + 1;
  p.format = (image0 >> 20) & 15;
  p.levels = texture_levels(bp[tex_reg(0x80, map)], bp[tex_reg(0x84, map)], p.width, p.height);
  p.size = gx::texture_byte_size(p.width, p.height, p.format, p.levels);
  p.tlut = bp[tex_reg(0x98, map)];
  p.palette_format = (p.tlut >> 10) & 3;
  return p;
}

}  // namespace korv::render
