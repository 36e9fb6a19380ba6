#pragma once
// Guest memory that copies to textures cover, hashed row by row when the copy
// is made and rehashed later, so that a game rewriting that memory is noticed.
#include <map>
#include <optional>
#include <vector>

#include "base/ints.h"

namespace korv::gx {
class MemorySource;
}

namespace korv::render {

struct TextureRegion {
  u32 base = 0;
  u32 stride = 0;      // bytes from one row to the next
  u32 row_length = 0;  // bytes
  u32 rows = 0;

  // One past the last byte.
  u32 end() const { return rows == 0 ? base + row_length : base + (rows - 1) * stride + row_length; }
  friend bool operator==(const TextureRegion&, const TextureRegion&) = default;
};

// [start, end) of guest memory that changed under a registered region.
struct ChangedRange {
  u32 start = 0;
  u32 end = 0;
  friend bool operator==(const ChangedRange&, const ChangedRange&) = default;
};

struct RegisteredRegion {
  TextureRegion region;
  u64 hash = 0;  // of its rows at registration
};

// By the guest address the region is registered under (the copy's
// destination); ordered, so that rehashing reports in address order.
using RegionTable = std::map<u32, RegisteredRegion>;

// Reads only the rows, not the gaps between them; no rows hash to 0.
u64 hash_texture_rows(gx::MemorySource& memory, const TextureRegion& region);

// Inserts or replaces the key's entry.
void register_region(RegionTable& table, u32 key, const TextureRegion& region, u64 hash);

// Rehashes the key's region: when its hash changed the entry goes and its
// range is reported. An unregistered key reports nothing.
std::optional<ChangedRange> texture_changed(RegionTable& table, u32 key, gx::MemorySource& memory);

// Rehashes every region; each changed one goes and its range is appended.
void rehash_all_regions(RegionTable& table, gx::MemorySource& memory, std::vector<ChangedRange>& out);

}  // namespace korv::render
