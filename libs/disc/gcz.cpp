// GCZ: a 32-byte little-endian header (signature 0xB10BC001, a sub-type,
// the stored size, the disc size, the block size, the block count), the
// block offsets (u64 each, relative to the block data; the top bit marks a
// block stored uncompressed), the Adler-32 of each stored block, then the
// blocks, each a zlib stream or raw bytes.
#include <fmt/format.h>
#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "disc/container.h"
#include "disc/decompress.h"
#include "disc/group_cache.h"

namespace korv::disc {
namespace {

constexpr u64 kHeaderSize = 32;
// A flag in the top bit of a table entry, masked off before entries are used as offsets.
constexpr u64 kStoredRaw = u64{1} << 63;
constexpr u32 kMaxBlockSize = 0x10000000;

class GczImage final : public Container {
 public:
  // Validates the header and both tables up front, so that decode can trust the entries of
  // blocks_. Any inconsistency ends in file_.fail, which throws out of the constructor.
  explicit GczImage(ImageFile file)
      : file_(std::move(file)), zlib_(Codec::zlib) {
    std::vector<u8> header = file_.read_vector(0, kHeaderSize, "the GCZ header");
    u64 stored_size = load_le64(&header[8]);
    disc_size_ = load_le64(&header[16]);
    block_size_ = load_le32(&header[24]);
    u32 count = load_le32(&header[28]);
    if (block_size_ == 0 || block_size_ > kMaxBlockSize) {
      file_.fail(fmt::format("the GCZ block size {} is not usable", block_size_));
    }
    // The count must be the disc size divided by the block size, rounded up: 100,000 bytes in
    // 16,384-byte blocks make 6 full blocks and a remainder, so 7. Testing the remainder avoids
    // the overflow that adding block_size_ - 1 to a huge disc size could cause. The check also
    // makes every block index fit in u32.
    if (count != disc_size_ / block_size_ + (disc_size_ % block_size_ != 0)) {
      file_.fail(fmt::format("the GCZ header is corrupt ({} blocks of {} bytes for a {}-byte disc)",
                             count, block_size_, disc_size_));
    }
    // 12 bytes per block: all the 8-byte offsets come first, then all the 4-byte checksums.
    std::vector<u8> tables =
        file_.read_vector(kHeaderSize, u64{count} * 12, "the GCZ block table");
    data_start_ = kHeaderSize + u64{count} * 12;
    file_.require_range(data_start_, stored_size, "the GCZ block data");

    blocks_.resize(count);
    // zlib expands incompressible data only slightly; anything far larger
    // than a block is a damaged table.
    u64 max_stored = u64{block_size_} * 2 + 4096;
    for (u32 i = 0; i < count; ++i) {
      u64 entry = load_le64(&tables[u64{i} * 8]);
      u64 start = entry & ~kStoredRaw;
      // Lengths are not stored: a block ends where the next one starts, and the last one at
      // stored_size. With starts 0 and 9,000, block 0 holds 9,000 bytes.
      u64 end = i + 1 < count ? load_le64(&tables[u64{i + 1} * 8]) & ~kStoredRaw : stored_size;
      if (start > end || end > stored_size || end - start > max_stored) {
        file_.fail(fmt::format("the GCZ block table is corrupt (block {} at {}-{} of {} bytes)", i,
                               start, end, stored_size));
      }
      bool raw = (entry & kStoredRaw) != 0;
      // decode copies a whole decoded block out of a raw one, so a shorter one would be read past
      // its end.
      if (raw && end - start < block_bytes(i)) {
        file_.fail(fmt::format("the GCZ block table is corrupt (uncompressed block {} holds {} bytes)",
                               i, end - start));
      }
      blocks_[i] = {start, static_cast<u32>(end - start), load_le32(&tables[u64{count} * 8 + u64{i} * 4]),
                    raw};
    }
    // Replaces the two-slot placeholder, as the block size is known only now.
    cache_ = GroupCache(block_size_);
  }

  u64 disc_size() const override { return disc_size_; }
  u64 groups_decoded() const override { return cache_.decoded(); }

  // Copies block by block: with 16,384-byte blocks, 100 bytes from offset 16,350 take 34 from
  // block 0 and 66 from block 1. The range must lie within the disc, because blocks_ is indexed
  // without a check; read_disc_at clamps it for its callers.
  void read(u64 offset, std::span<u8> out) override {
    while (!out.empty()) {
      u32 index = static_cast<u32>(offset / block_size_);
      u64 within = offset % block_size_;
      std::size_t n = static_cast<std::size_t>(std::min<u64>(out.size(), block_size_ - within));
      std::span<const u8> block = cache_.get(index, block_bytes(index),
                                             [&](std::span<u8> bytes) { decode(index, bytes); });
      std::memcpy(out.data(), block.data() + within, n);
      offset += n;
      out = out.subspan(n);
    }
  }

 private:
  struct Block {
    u64 start;  // relative to data_start_
    u32 stored;
    u32 adler32;
    bool raw;
  };

  // The last block may be short: block 6 of a 100,000-byte disc in 16,384-byte blocks holds
  // 100,000 - 98,304 = 1,696 bytes.
  std::size_t block_bytes(u32 index) const {
    return static_cast<std::size_t>(std::min<u64>(block_size_, disc_size_ - u64{index} * block_size_));
  }

  void decode(u32 index, std::span<u8> out) {
    const Block& block = blocks_[index];
    stored_.resize(block.stored);
    file_.read(data_start_ + block.start, stored_, "a GCZ block");
    // The checksum covers the bytes as stored, so damage is found before zlib sees them. The inner
    // call returns Adler-32's starting value.
    uLong sum = adler32(adler32(0, nullptr, 0), stored_.data(), static_cast<uInt>(stored_.size()));
    if (sum != block.adler32) {
      file_.fail(fmt::format("GCZ block {} fails its Adler-32 check", index));
    }
    if (block.raw) {
      std::memcpy(out.data(), stored_.data(), out.size());
    } else if (auto error = zlib_.decode(stored_, out)) {
      file_.fail(fmt::format("GCZ block {} is corrupt: {}", index, *error));
    }
  }

  ImageFile file_;
  Decompressor zlib_;
  GroupCache cache_{0};
  u64 disc_size_ = 0;
  u32 block_size_ = 0;
  u64 data_start_ = 0;
  std::vector<Block> blocks_;
  std::vector<u8> stored_;  // one stored block, reused
};

}  // namespace

std::unique_ptr<Container> open_gcz(ImageFile file) {
  return std::make_unique<GczImage>(std::move(file));
}

}  // namespace korv::disc
