#include "render/thread_writes.h"

namespace korv::render {

u32 snapshot_span(const TextureRegion& region) {
  const u64 span = u64(region.rows - 1) * region.stride + region.row_length;
  return span > 0xFFFFFFFF ? 0 : u32(span);
}

std::vector<gx::MemoryWrite> pair_copy_writes(std::deque<PendingCopy>& pending, std::vector<FinishedCopy> finished) {
  std::vector<gx::MemoryWrite> out;
  for (FinishedCopy& copy : finished) {
    while (!pending.empty() && pending.front().sequence < copy.sequence) pending.pop_front();
    if (pending.empty() || pending.front().sequence != copy.sequence) continue;
    const PendingCopy snapshot = std::move(pending.front());
    pending.pop_front();
    for (CopyWrite& write : copy.writes) {
      const u64 offset = u32((write.address & 0x1FFFFFF) - snapshot.base);
      if (offset + write.bytes.size() > snapshot.snapshot.size()) continue;
      const auto from = snapshot.snapshot.begin() + std::ptrdiff_t(offset);
      std::vector<u8> at_copy(from, from + std::ptrdiff_t(write.bytes.size()));
      out.push_back({write.address, std::move(write.bytes), std::move(at_copy)});
    }
  }
  return out;
}

}  // namespace korv::render
