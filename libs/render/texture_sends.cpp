/*
 * Reads an address and size once per frame, and returns the bytes only if their hash differs from
 * the one last recorded.
 */
#include "render/texture_sends.h"

#include "render/texture_hash.h"

namespace korv::render {

std::optional<std::vector<u8>> TextureSends::bytes_to_send(u32 address, u32 size, gx::MemorySource& memory) {
  const Key key{address, size};
  if (!seen_this_frame_.insert(key).second) return std::nullopt;
  std::vector<u8> bytes(size, 0);
  memory.read_memory(address, bytes);
  const u64 hash = hash_bytes(bytes);
  // A new key stores its hash here and goes straight to the return of the bytes.
  const auto [sent, first] = sent_.try_emplace(key, hash);
  if (!first) {
    if (sent->second == hash) return std::nullopt;
    sent->second = hash;
  }
  return bytes;
}

}  // namespace korv::render
