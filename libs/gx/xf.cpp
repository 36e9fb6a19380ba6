/*
 * Feeds XF memory one big-endian word at a time; the indexed form first copies its words out of
 * guest memory and then goes through the direct form.
 */
#include "gx/xf.h"

#include <array>

#include "gx/attributes.h"
#include "gx/host.h"
#include "gx/registers.h"
#include "mem/memory.h"

namespace korv::gx {

void xf_load(GxState& state, u32 address, std::span<const u8> words) {
  for (std::size_t i = 0; i + 4 <= words.size(); i += 4)
    store_xf(state, address + u32(i / 4), mem::load_be32(words.data() + i));
}

void xf_indexed_load(GxState& state, MemorySource& memory, u8 command, u32 argument) {
  // Commands 0x20, 0x28, 0x30 and 0x38 give arrays 12, 13, 14 and 15.
  const u32 array = 12 + (command >> 3) - 4;
  const u32 address = argument & 0xFFF;
  const u32 count = ((argument >> 12) & 15) + 1;
  const u32 index = argument >> 16;
  const u32 source = (state.cp[kCpArrayBase + array] & 0x3FFFFFF) + index * (state.cp[kCpArrayStride + array] & 0xFF);
  // Count is 1 to 16 words, so 64 bytes hold the largest load.
  std::array<u8, 64> words{};
  memory.read_memory(source, {words.data(), count * 4});
  xf_load(state, address, {words.data(), count * 4});
}

}  // namespace korv::gx
