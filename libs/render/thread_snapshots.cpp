/*
 * Files byte blocks under start address and exact length together: a read of 32 bytes at an
 * address where just 64 were stored finds nothing and gets zeros.
 */
#include "render/thread_snapshots.h"

#include <algorithm>

namespace korv::render {

void MemorySnapshots::store(u32 address, std::vector<u8> bytes) {
  const std::pair key{address, u32(bytes.size())};
  entries_.insert_or_assign(key, std::move(bytes));
}

void MemorySnapshots::read_memory(u32 address, std::span<u8> out) {
  const auto it = entries_.find({address, u32(out.size())});
  if (it == entries_.end()) {
    std::fill(out.begin(), out.end(), u8(0));
    return;
  }
  std::copy(it->second.begin(), it->second.end(), out.begin());
}

}  // namespace korv::render
