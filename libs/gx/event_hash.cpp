/*
 * Reduces what a draw or copy depends on to six 64-bit words. A draw takes the three running state
 * hashes as they stand and adds fresh FNV-1a runs over the masked TEV words, the command byte with
 * its vertices, and the texture bytes fetched through the memory source. A copy reads no guest
 * memory. The state is only read, so the result reflects the registers at the moment of the call.
 */
#include "gx/event_hash.h"

#include <vector>

#include "gx/hash.h"
#include "gx/host.h"
#include "gx/tev_usage.h"
#include "gx/texture_decode.h"
#include "gx/texture_format.h"

namespace korv::gx {

namespace {

// Mask of the components of one TEV word a usage byte keeps: a low word holds
// red (bits 0-10) and alpha (12-22), a high word blue and green.
u32 usage_mask(u8 usage, bool high) {
  const u8 first = high ? kUseBlue : kUseRed;
  const u8 second = high ? kUseGreen : kUseAlpha;
  return ((usage & first) ? 0x7FFu : 0u) | ((usage & second) ? 0x7FF000u : 0u);
}

// BP number of a texture-map register: maps 0-3 at base + n, 4-7 at
// base + 0x20 + n - 4.
u32 map_register(u32 base, u32 map) { return base + (map & 3) + (map >= 4 ? 0x20 : 0); }

}  // namespace

u64 tev_register_hash(const GxState& state) {
  const std::array<u8, 8> usage = tev_register_usage(state.bp);
  Fnv1a fnv;
  for (u32 k = 0; k < 4; ++k) {
    for (u32 kind = 0; kind < 2; ++kind) {
      // A word whose components go unread still feeds four zero bytes, so every register keeps its
      // place in the run.
      const u8 use = usage[kind * 4 + k];
      for (u32 half = 0; half < 2; ++half)
        fnv.word(state.tev_colors[tev_color_slot(kind, half, k)] & usage_mask(use, half != 0));
    }
  }
  return fnv.value;
}

u64 texture_hash(const GxState& state, MemorySource& memory) {
  Fnv1a fnv;
  std::vector<u8> bytes;
  const TextureMaps maps = textures_in_use(state.bp);
  for (u8 map : maps.list()) {
    const u32 mode0 = state.bp[map_register(0x80, map)];
    const u32 mode1 = state.bp[map_register(0x84, map)];
    const u32 image0 = state.bp[map_register(0x88, map)];
    const u32 image3 = state.bp[map_register(0x94, map)];
    const u32 tlut = state.bp[map_register(0x98, map)];
    // Sizes are stored minus one: a field of 63 means 64 texels.
    const u32 width = (image0 & 0x3FF) + 1;
    const u32 height = ((image0 >> 10) & 0x3FF) + 1;
    const u32 format = (image0 >> 20) & 15;
    u32 levels = 1;
    // With filter bits 5-6 of mode0 zero there is one level. Otherwise mode1 bits 8-15 hold the
    // highest level in sixteenths, rounded up: 0x25 gives 2 + 1 + 1 = 4 levels.
    if ((mode0 >> 5) & 3) levels = ((mode1 >> 12) & 15) + 1 + (((mode1 >> 8) & 15) != 0 ? 1 : 0);
    bytes.assign(texture_byte_size(width, height, format, levels), 0);
    memory.read_memory((image3 & 0xFFFFFF) << 5, bytes);
    fnv.bytes(bytes);
    if (is_palette_format(format)) {
      fnv.bytes(tlut_bytes(state.tmem, tlut, format));
      // Without the two format bits, equal palette bytes read under another format would hash
      // alike.
      fnv.byte(u8((tlut >> 10) & 3));
    }
  }
  return fnv.value;
}

std::array<u64, 6> draw_hashes(const GxState& state, u8 command, std::span<const u8> vertices,
                               MemorySource& memory) {
  Fnv1a vertex;
  vertex.byte(command);
  vertex.bytes(vertices);
  const u64 tev = tev_register_hash(state);
  const u64 textures = texture_hash(state, memory);
  return {state.bp_hash, state.cp_hash, state.xf_hash, tev, vertex.value, textures};
}

std::array<u64, 6> copy_hashes(const GxState& state, u32 copy_value) {
  Fnv1a fnv;
  for (u32 r : {0x01u, 0x02u, 0x03u, 0x04u, 0x49u, 0x4Au, 0x4Bu, 0x4Du, 0x4Eu, 0x4Fu, 0x50u, 0x51u, 0x53u, 0x54u})
    fnv.word(state.bp[r]);
  fnv.word(copy_value);
  return {state.bp_hash, fnv.value, 0, 0, 0, 0};
}

}  // namespace korv::gx
