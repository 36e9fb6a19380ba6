/*
 * Notices rewritten guest memory by hashing a region's rows again and comparing with the hash kept
 * in the table. A mismatch erases the entry and yields its range, so a change is reported once,
 * until the region is registered again.
 */
#include "render/texture_region.h"

#include <bit>

#include "gx/host.h"
#include "render/texture_hash.h"

namespace korv::render {
namespace {

u64 hash_rows(gx::MemorySource& memory, const TextureRegion& region, std::vector<u8>& row) {
  row.resize(region.row_length);
  u64 acc = 0;
  for (u32 i = 0; i < region.rows; ++i) {
    // Row starts wrap at 32 MiB: 0x2000000 reads from 0.
    memory.read_memory((region.base + i * region.stride) & 0x1FFFFFF, row);
    // The rotation makes the order of the rows count.
    acc = std::rotl(acc ^ hash_bytes(row), 7);
  }
  return acc;
}

}  // namespace

u64 hash_texture_rows(gx::MemorySource& memory, const TextureRegion& region) {
  std::vector<u8> row;
  return hash_rows(memory, region, row);
}

void register_region(RegionTable& table, u32 key, const TextureRegion& region, u64 hash) {
  table.insert_or_assign(key, RegisteredRegion{region, hash});
}

std::optional<ChangedRange> texture_changed(RegionTable& table, u32 key, gx::MemorySource& memory) {
  auto it = table.find(key);
  if (it == table.end()) return std::nullopt;
  // A copy, because the range is still needed after the erase below.
  const TextureRegion region = it->second.region;
  if (hash_texture_rows(memory, region) == it->second.hash) return std::nullopt;
  table.erase(it);
  return ChangedRange{region.base, region.end()};
}

void rehash_all_regions(RegionTable& table, gx::MemorySource& memory, std::vector<ChangedRange>& out) {
  std::vector<u8> row;
  for (auto it = table.begin(); it != table.end();) {
    const TextureRegion& region = it->second.region;
    if (hash_rows(memory, region, row) == it->second.hash) {
      ++it;
      continue;
    }
    // region refers into the entry, so its range is taken before the erase.
    out.push_back({region.base, region.end()});
    it = table.erase(it);
  }
}

}  // namespace korv::render
