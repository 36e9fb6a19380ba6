#pragma once
// Copies that went through guest memory on the render thread, paired on the
// game thread with the guest bytes their destination held when the game
// issued them, so that the SDK writes only where the game has not changed
// the memory since.
#include <deque>
#include <vector>

#include "gx/host.h"
#include "render/encode.h"
#include "render/texture_region.h"

namespace korv::render {

// A queued copy to guest memory, by its copy sequence number (copies not to
// the XFB, counted alike on both sides).
struct PendingCopy {
  u64 sequence = 0;
  u32 base = 0;
  std::vector<u8> snapshot;  // the destination region at issue time
};

// The writes one copy produced on the render thread.
struct FinishedCopy {
  u64 sequence = 0;
  std::vector<CopyWrite> writes;
};

// Bytes from the region's base to the end of its last row; 0 when that
// wraps past 4 GiB.
u32 snapshot_span(const TextureRegion& region);

// Pairs each finished copy with its pending snapshot, in order: pending
// copies older than it are dropped; without a snapshot of its own, or for a
// write reaching outside the snapshot, the write is dropped. Each write is
// laid over the snapshots of the copies still pending, which were taken
// before it reached guest memory. Each paired copy goes to `landed` with its
// own writes laid over its snapshot: what its destination holds once the
// SDK has written them, unless the game changed it.
std::vector<gx::MemoryWrite> pair_copy_writes(std::deque<PendingCopy>& pending, std::vector<FinishedCopy> finished,
                                              std::vector<PendingCopy>& landed);

}  // namespace korv::render
