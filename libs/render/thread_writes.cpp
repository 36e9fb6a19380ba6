/*
 * Matches copies finished on the render thread with the snapshots queued when they were issued.
 * Matching relies on both lists running in ascending sequence order: the queue is consumed from
 * its front, and an entry passed over is gone for good. A matched copy's writes go out together
 * with the bytes its snapshot held there.
 */
#include "render/thread_writes.h"

#include <algorithm>

namespace korv::render {

u32 snapshot_span(const TextureRegion& region) {
  // The last row adds its length without a stride: 3 rows of 32 bytes at stride 64 span 2 x 64 +
  // 32 = 160.
  const u64 span = u64(region.rows - 1) * region.stride + region.row_length;
  return span > 0xFFFFFFFF ? 0 : u32(span);
}

namespace {

// Copies issued later took their snapshots before this write reached guest
// memory; it is no change by the game, so their snapshots take it too.
void overlay_later_snapshots(std::deque<PendingCopy>& pending, const CopyWrite& write) {
  const u64 start = write.address & 0x1FFFFFF, end = start + write.bytes.size();
  for (PendingCopy& later : pending) {
    const u64 lo = std::max<u64>(start, later.base);
    const u64 hi = std::min<u64>(end, u64(later.base) + later.snapshot.size());
    for (u64 a = lo; a < hi; ++a) later.snapshot[a - later.base] = write.bytes[a - start];
  }
}

}  // namespace

std::vector<gx::MemoryWrite> pair_copy_writes(std::deque<PendingCopy>& pending, std::vector<FinishedCopy> finished,
                                              std::vector<PendingCopy>& landed) {
  std::vector<gx::MemoryWrite> out;
  for (FinishedCopy& copy : finished) {
    while (!pending.empty() && pending.front().sequence < copy.sequence) pending.pop_front();
    if (pending.empty() || pending.front().sequence != copy.sequence) continue;
    PendingCopy snapshot = std::move(pending.front());
    pending.pop_front();
    std::vector<u8> after = snapshot.snapshot;
    for (CopyWrite& write : copy.writes) {
      // A write below the base wraps to a huge u32, base 0x1000 and address 0xFF0 giving
      // 0xFFFFFFF0, so the one test that follows rejects both sides.
      const u64 offset = u32((write.address & 0x1FFFFFF) - snapshot.base);
      if (offset + write.bytes.size() > snapshot.snapshot.size()) continue;
      const auto from = snapshot.snapshot.begin() + std::ptrdiff_t(offset);
      std::vector<u8> at_copy(from, from + std::ptrdiff_t(write.bytes.size()));
      // Has to come before write.bytes is moved into the output.
      overlay_later_snapshots(pending, write);
      std::copy(write.bytes.begin(), write.bytes.end(), after.begin() + std::ptrdiff_t(offset));
      out.push_back({write.address, std::move(write.bytes), std::move(at_copy)});
    }
    landed.push_back({snapshot.sequence, snapshot.base, std::move(after)});
  }
  return out;
}

}  // namespace korv::render
