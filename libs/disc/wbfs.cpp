// WBFS: a file of equal sectors. The first holds the header ("WBFS", the
// count of small sectors as a big-endian word, the log2 sizes of the small
// and the large sectors) and a table with one byte per disc slot; each used
// slot has a disc record (a copy of the disc header, then a big-endian u16
// per large disc sector naming the large file sector that holds it, 0 for
// none). Unmapped sectors read as zeros.
#include <fmt/format.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "disc/container.h"
#include "mem/memory.h"

namespace korv::disc {
namespace {

constexpr u64 kHeaderSize = 12;
constexpr u64 kDiscHeaderCopy = 0x100;
// Disc records are sized for the largest disc the format was made for: two
// layers of 143,432 sectors of 0x8000 bytes.
constexpr u64 kMaxDiscBytes = u64{143432} * 2 * 0x8000;

class WbfsImage final : public Container {
 public:
  explicit WbfsImage(ImageFile file) : file_(std::move(file)) {
    u8 header[kHeaderSize];
    file_.read(0, header, "the WBFS header");
    u32 small_sectors = mem::load_be32(&header[4]);
    u32 small_shift = header[8];
    shift_ = header[9];
    if (small_shift < 9 || small_shift > 16 || shift_ < 15 || shift_ > 30 || shift_ < small_shift) {
      file_.fail(fmt::format("the WBFS sector sizes (2^{} and 2^{} bytes) are not usable",
                             small_shift, shift_));
    }
    u64 small_size = u64{1} << small_shift;
    u64 sectors = (u64{small_sectors} << small_shift) >> shift_;

    std::vector<u8> slots = file_.read_vector(kHeaderSize, small_size - kHeaderSize, "the WBFS disc table");
    auto used = std::find_if(slots.begin(), slots.end(), [](u8 flag) { return flag != 0; });
    if (used == slots.end()) file_.fail("the WBFS file holds no disc");
    u64 slot = static_cast<u64>(used - slots.begin());

    u64 map_entries = kMaxDiscBytes >> shift_;
    u64 record_size = kDiscHeaderCopy + map_entries * 2;
    u64 record_stride = (record_size + small_size - 1) / small_size * small_size;
    std::vector<u8> record =
        file_.read_vector(small_size + slot * record_stride, record_size, "the WBFS disc record");

    map_.resize(map_entries);
    u64 end = 0;
    for (u64 i = 0; i < map_entries; ++i) {
      u16 sector = mem::load_be16(&record[kDiscHeaderCopy + i * 2]);
      if (sector != 0) {
        if (sector >= sectors) {
          file_.fail(fmt::format("the WBFS sector map is corrupt (disc sector {} in file sector {} of {})",
                                 i, sector, sectors));
        }
        file_.require_range(u64{sector} << shift_, u64{1} << shift_, "a WBFS sector");
        end = (i + 1) << shift_;
      }
      map_[i] = sector;
    }
    size_ = std::max(kFullDiscSize, end);
  }

  u64 disc_size() const override { return size_; }

  void read(u64 offset, std::span<u8> out) override {
    u64 sector_size = u64{1} << shift_;
    while (!out.empty()) {
      u64 sector = offset >> shift_;
      u64 within = offset & (sector_size - 1);
      std::size_t n = static_cast<std::size_t>(std::min<u64>(out.size(), sector_size - within));
      if (sector < map_.size() && map_[sector] != 0) {
        file_.read((u64{map_[sector]} << shift_) + within, out.first(n), "a WBFS sector");
      } else {
        std::memset(out.data(), 0, n);
      }
      offset += n;
      out = out.subspan(n);
    }
  }

 private:
  ImageFile file_;
  u32 shift_ = 0;
  std::vector<u16> map_;
  u64 size_ = 0;
};

}  // namespace

std::unique_ptr<Container> open_wbfs(ImageFile file) {
  return std::make_unique<WbfsImage>(std::move(file));
}

}  // namespace korv::disc
