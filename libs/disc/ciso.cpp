// CISO: a 0x8000-byte header ("CISO", the block size as a little-endian
// word, then one byte per block: 1 stored, 0 absent) followed by the stored
// blocks in disc order. Absent blocks read as zeros.
#include <fmt/format.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "disc/container.h"

namespace korv::disc {
namespace {

constexpr u64 kHeaderSize = 0x8000;
constexpr u64 kMapOffset = 8;
constexpr u64 kMapEntries = kHeaderSize - kMapOffset;
constexpr u32 kAbsent = 0xFFFFFFFF;
// Larger blocks would mean a disc of a few blocks; they only come from
// damaged headers.
constexpr u32 kMaxBlockSize = 0x10000000;

class CisoImage final : public Container {
 public:
  explicit CisoImage(ImageFile file) : file_(std::move(file)) {
    std::vector<u8> header = file_.read_vector(0, kHeaderSize, "the CISO header");
    block_size_ = load_le32(&header[4]);
    if (block_size_ == 0 || block_size_ > kMaxBlockSize) {
      file_.fail(fmt::format("the CISO block size {} is not usable", block_size_));
    }
    stored_.assign(kMapEntries, kAbsent);
    u32 count = 0;
    u64 end = 0;
    for (u64 i = 0; i < kMapEntries; ++i) {
      u8 flag = header[kMapOffset + i];
      if (flag > 1) {
        file_.fail(fmt::format("the CISO block map is corrupt (entry {} is {})", i, flag));
      }
      if (flag == 1) {
        stored_[i] = count++;
        end = (i + 1) * block_size_;
      }
    }
    file_.require_range(kHeaderSize, static_cast<u64>(count) * block_size_, "the CISO blocks");
    size_ = std::max(kFullDiscSize, end);
  }

  u64 disc_size() const override { return size_; }

  void read(u64 offset, std::span<u8> out) override {
    while (!out.empty()) {
      u64 block = offset / block_size_;
      u64 within = offset % block_size_;
      std::size_t n = static_cast<std::size_t>(std::min<u64>(out.size(), block_size_ - within));
      if (block < kMapEntries && stored_[block] != kAbsent) {
        file_.read(kHeaderSize + static_cast<u64>(stored_[block]) * block_size_ + within,
                   out.first(n), "a CISO block");
      } else {
        std::memset(out.data(), 0, n);
      }
      offset += n;
      out = out.subspan(n);
    }
  }

 private:
  ImageFile file_;
  u32 block_size_ = 0;
  std::vector<u32> stored_;  // position among the stored blocks, by block
  u64 size_ = 0;
};

}  // namespace

std::unique_ptr<Container> open_ciso(ImageFile file) {
  return std::make_unique<CisoImage>(std::move(file));
}

}  // namespace korv::disc
