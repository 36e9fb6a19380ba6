// WIA and RVZ. Big-endian throughout:
// - header 1 (0x48 bytes): signature, versions, size and SHA-1 of header 2,
//   disc size, file size, SHA-1 of header 1's first 0x34 bytes;
// - header 2: disc type, compression method and level, chunk size, the
//   first 0x80 bytes of the disc, the partition table (none on this
//   console's discs), the raw-data table and the group table (each stored
//   with the image's compression) and the compressor's properties;
// - raw-data entries (disc offset, size, first group, group count): a disc
//   range stored from its 0x8000-aligned start in groups of one chunk each;
// - group entries: file offset / 4 and stored size (0: all zeros). RVZ adds
//   a flag for compressed groups (top bit of the size) and the size of the
//   packed form, in which runs of literal bytes alternate with runs of disc
//   padding given by their seed.
// Bytes of the disc that no raw-data entry covers read as zeros.
#include <fmt/format.h>

#include <algorithm>
#include <cstring>
#include <optional>
#include <vector>

#include "disc/container.h"
#include "disc/decompress.h"
#include "disc/group_cache.h"
#include "disc/padding.h"
#include "disc/sha1.h"
#include "mem/memory.h"

namespace korv::disc {
namespace {

using mem::load_be32;
using mem::load_be64;

constexpr u64 kHeader1Size = 0x48;
constexpr u32 kHeader2MinSize = 0xDC;
constexpr u32 kHeader2MaxSize = 0x1000;
constexpr u64 kSectorSize = 0x8000;
constexpr u64 kDiscHeadSize = 0x80;
constexpr u32 kMaxChunkSize = 0x10000000;
constexpr u64 kRawEntrySize = 24;
constexpr u64 kPurgeHashSize = 20;
constexpr u32 kRvzCompressed = 0x80000000;
constexpr u32 kRvzPaddingRun = 0x80000000;
// A full disc in the smallest groups (0x8000 bytes) needs 44,555 of them.
constexpr u32 kMaxTableEntries = 1u << 20;

enum Method : u32 { kNone = 0, kPurge = 1, kBzip2 = 2, kLzma = 3, kLzma2 = 4, kZstd = 5 };

struct Region {
  u64 start;         // first disc byte of the range
  u64 end;           // one past its last
  u64 stored_start;  // `start` rounded down to a sector: where group data begins
  u32 first_group;
};

struct Group {
  u64 file_offset;
  u32 stored_size;
  u32 packed_size;  // RVZ: size of the packed form, 0 when not packed
  bool compressed;
};

class WiaImage final : public Container {
 public:
  explicit WiaImage(ImageFile file) : file_(std::move(file)) {
    std::vector<u8> head1 = file_.read_vector(0, kHeader1Size, "the image header");
    rvz_ = head1[0] == 'R';
    kind_ = rvz_ ? "RVZ" : "WIA";
    if (sha1(std::span(head1).first(0x34)) != digest_at(head1, 0x34)) {
      file_.fail(fmt::format("the {} header fails its SHA-1 check", kind_));
    }
    u32 head2_size = load_be32(&head1[0x0C]);
    disc_size_ = load_be64(&head1[0x24]);
    u64 file_size = load_be64(&head1[0x2C]);
    if (head2_size < kHeader2MinSize || head2_size > kHeader2MaxSize) {
      file_.fail(fmt::format("the {} header is corrupt (disc record of {} bytes)", kind_, head2_size));
    }
    file_.require_range(0, file_size, fmt::format("the {} image", kind_));
    std::vector<u8> head2 = file_.read_vector(kHeader1Size, head2_size, "the disc record");
    if (sha1(head2) != digest_at(head1, 0x10)) {
      file_.fail(fmt::format("the {} disc record fails its SHA-1 check", kind_));
    }

    u32 disc_type = load_be32(&head2[0x00]);
    if (disc_type == 2 || load_be32(&head2[0x90]) != 0) {
      file_.fail(fmt::format("the {} image holds a partitioned disc, which is not read", kind_));
    }
    if (disc_type != 1) file_.fail(fmt::format("the {} disc type {} is unknown", kind_, disc_type));
    method_ = load_be32(&head2[0x04]);
    bool known = rvz_ ? method_ != kPurge && method_ <= kZstd : method_ <= kLzma2;
    if (!known) file_.fail(fmt::format("the {} compression method {} is unknown", kind_, method_));
    chunk_size_ = load_be32(&head2[0x0C]);
    if (chunk_size_ == 0 || chunk_size_ % kSectorSize != 0 || chunk_size_ > kMaxChunkSize) {
      file_.fail(fmt::format("the {} chunk size {} is not usable", kind_, chunk_size_));
    }
    std::memcpy(disc_head_, &head2[0x10], kDiscHeadSize);
    u8 properties_size = std::min<u8>(head2[0xD4], 7);
    if (method_ >= kBzip2) {
      static constexpr Codec kCodecs[] = {Codec::bzip2, Codec::lzma, Codec::lzma2, Codec::zstd};
      decompressor_.emplace(kCodecs[method_ - kBzip2], std::span(&head2[0xD5], properties_size));
      if (!decompressor_->usable()) {
        file_.fail(fmt::format("the {} compressor properties are invalid", kind_));
      }
    }

    u32 raw_count = load_be32(&head2[0xB4]);
    u32 group_count = load_be32(&head2[0xC4]);
    if (raw_count > kMaxTableEntries || group_count > kMaxTableEntries) {
      file_.fail(fmt::format("the {} tables are corrupt ({} raw-data and {} group entries)", kind_,
                             raw_count, group_count));
    }
    u64 group_entry_size = rvz_ ? 12 : 8;
    std::vector<u8> raw_table = read_table(load_be64(&head2[0xB8]), load_be32(&head2[0xC0]),
                                           raw_count * kRawEntrySize, "raw-data table");
    std::vector<u8> group_table = read_table(load_be64(&head2[0xC8]), load_be32(&head2[0xD0]),
                                             group_count * group_entry_size, "group table");
    read_groups(group_table, group_count, group_entry_size);
    read_regions(raw_table, raw_count);
    cache_ = GroupCache(chunk_size_);
  }

  u64 disc_size() const override { return disc_size_; }
  u64 groups_decoded() const override { return cache_.decoded(); }

  void read(u64 offset, std::span<u8> out) override {
    while (!out.empty()) {
      std::size_t n;
      if (offset < kDiscHeadSize) {
        n = static_cast<std::size_t>(std::min<u64>(out.size(), kDiscHeadSize - offset));
        std::memcpy(out.data(), disc_head_ + offset, n);
      } else {
        n = read_regions_at(offset, out);
      }
      offset += n;
      out = out.subspan(n);
    }
  }

 private:
  static Sha1Digest digest_at(const std::vector<u8>& bytes, std::size_t at) {
    Sha1Digest digest;
    std::memcpy(digest.data(), &bytes[at], digest.size());
    return digest;
  }

  std::vector<u8> read_table(u64 offset, u32 stored_size, u64 size, const char* what) {
    std::vector<u8> stored = file_.read_vector(offset, stored_size, fmt::format("the {}", what));
    if (method_ == kNone) {
      if (stored.size() < size) file_.fail(fmt::format("the {} is cut short", what));
      stored.resize(size);
      return stored;
    }
    std::vector<u8> table(size);
    if (auto error = decode_stored(stored, table)) {
      file_.fail(fmt::format("the {} is corrupt: {}", what, *error));
    }
    return table;
  }

  void read_groups(const std::vector<u8>& table, u32 count, u64 entry_size) {
    groups_.resize(count);
    // A packed group holds little more than its bytes; far more is damage.
    u64 max_packed = u64{chunk_size_} * 2 + 0x10000;
    for (u32 i = 0; i < count; ++i) {
      const u8* entry = &table[i * entry_size];
      u32 size = load_be32(entry + 4);
      Group& group = groups_[i];
      group.file_offset = u64{load_be32(entry)} * 4;
      group.stored_size = rvz_ ? size & ~kRvzCompressed : size;
      group.compressed = rvz_ ? (size & kRvzCompressed) != 0 && method_ != kNone : method_ >= kBzip2;
      group.packed_size = rvz_ ? load_be32(entry + 8) : 0;
      if (group.packed_size > max_packed) {
        file_.fail(fmt::format("the group table is corrupt (group {} packs {} bytes)", i,
                               group.packed_size));
      }
      file_.require_range(group.file_offset, group.stored_size, fmt::format("{} group {}", kind_, i));
    }
  }

  void read_regions(const std::vector<u8>& table, u32 count) {
    u64 previous_end = 0;
    for (u32 i = 0; i < count; ++i) {
      const u8* entry = &table[i * kRawEntrySize];
      u64 start = load_be64(entry);
      u64 size = load_be64(entry + 8);
      u32 first_group = load_be32(entry + 16);
      u32 group_count = load_be32(entry + 20);
      if (size == 0) continue;
      u64 stored_start = start - start % kSectorSize;
      u64 stored_size = size + start % kSectorSize;
      bool fits = size <= disc_size_ && start <= disc_size_ - size && start >= previous_end;
      u64 needed = stored_size / chunk_size_ + (stored_size % chunk_size_ != 0);
      if (!fits || group_count != needed || first_group > groups_.size() ||
          group_count > groups_.size() - first_group) {
        file_.fail(fmt::format("the raw-data table is corrupt (entry {}: {} bytes at {}, groups {}+{})",
                               i, size, start, first_group, group_count));
      }
      Region region{start, start + size, stored_start, first_group};
      for (u32 k = 0; k < group_count; ++k) check_group(region, k);
      regions_.push_back(region);
      previous_end = region.end;
    }
  }

  // Groups read straight from the file must hold all of their bytes.
  void check_group(const Region& region, u32 k) const {
    const Group& group = groups_[region.first_group + k];
    if (group.stored_size != 0 && read_directly(group) && group.stored_size < group_bytes(region, k)) {
      file_.fail(fmt::format("{} group {} is cut short ({} of {} bytes)", kind_, region.first_group + k,
                             group.stored_size, group_bytes(region, k)));
    }
  }

  bool read_directly(const Group& group) const {
    return !group.compressed && group.packed_size == 0 && method_ != kPurge;
  }

  std::size_t group_bytes(const Region& region, u64 k) const {
    u64 start = region.stored_start + k * chunk_size_;
    return static_cast<std::size_t>(std::min<u64>(chunk_size_, region.end - start));
  }

  // Serves the part of `out` that lies in one group or one uncovered gap.
  std::size_t read_regions_at(u64 offset, std::span<u8> out) {
    auto next = std::upper_bound(regions_.begin(), regions_.end(), offset,
                                 [](u64 at, const Region& region) { return at < region.start; });
    if (next == regions_.begin() || offset >= std::prev(next)->end) {
      u64 gap_end = next == regions_.end() ? disc_size_ : next->start;
      std::size_t n = static_cast<std::size_t>(std::min<u64>(out.size(), gap_end - offset));
      std::memset(out.data(), 0, n);
      return n;
    }
    const Region& region = *std::prev(next);
    u64 k = (offset - region.stored_start) / chunk_size_;
    u64 group_start = region.stored_start + k * chunk_size_;
    std::size_t size = group_bytes(region, k);
    std::size_t within = static_cast<std::size_t>(offset - group_start);
    std::size_t n = std::min(out.size(), size - within);
    u32 index = region.first_group + static_cast<u32>(k);
    const Group& group = groups_[index];
    if (group.stored_size == 0) {
      std::memset(out.data(), 0, n);
    } else if (read_directly(group)) {
      file_.read(group.file_offset + within, out.first(n), "a group");
    } else {
      std::span<const u8> bytes =
          cache_.get(index, size, [&](std::span<u8> decoded) { decode(index, group_start, decoded); });
      std::memcpy(out.data(), bytes.data() + within, n);
    }
    return n;
  }

  void decode(u32 index, u64 disc_offset, std::span<u8> out) {
    const Group& group = groups_[index];
    stored_.resize(group.stored_size);
    file_.read(group.file_offset, stored_, "a group");
    std::optional<std::string> error;
    if (group.packed_size == 0) {
      error = decode_stored(stored_, out);
    } else if (!group.compressed) {
      error = unpack(stored_, disc_offset, out);
    } else {
      packed_.resize(group.packed_size);
      error = decode_stored(stored_, packed_);
      if (!error) error = unpack(packed_, disc_offset, out);
    }
    if (error) file_.fail(fmt::format("{} group {} is corrupt: {}", kind_, index, *error));
  }

  // Undoes the image's compression of one group or table.
  std::optional<std::string> decode_stored(std::span<const u8> stored, std::span<u8> out) {
    if (method_ == kPurge) return unpurge(stored, out);
    return decompressor_->decode(stored, out);
  }

  // Purged data: runs {u32 offset, u32 size, bytes} over a zero-filled
  // buffer, then the SHA-1 of everything before it.
  static std::optional<std::string> unpurge(std::span<const u8> stored, std::span<u8> out) {
    if (stored.size() < kPurgeHashSize) return std::string("purged data is cut short");
    std::span<const u8> runs = stored.first(stored.size() - kPurgeHashSize);
    if (!std::ranges::equal(sha1(runs), stored.last(kPurgeHashSize))) {
      return std::string("purged data fails its SHA-1 check");
    }
    std::memset(out.data(), 0, out.size());
    while (!runs.empty()) {
      if (runs.size() < 8) return std::string("purged data is cut short");
      u32 at = load_be32(runs.data());
      u32 size = load_be32(runs.data() + 4);
      runs = runs.subspan(8);
      if (size > runs.size() || at > out.size() || size > out.size() - at) {
        return fmt::format("a purged run of {} bytes at {} lies outside the data", size, at);
      }
      std::memcpy(out.data() + at, runs.data(), size);
      runs = runs.subspan(size);
    }
    return std::nullopt;
  }

  // Packed data: runs that begin with a big-endian size word; the top bit
  // marks padding, given by its 68-byte seed and generated from the run's
  // place within its disc sector.
  static std::optional<std::string> unpack(std::span<const u8> packed, u64 disc_offset,
                                           std::span<u8> out) {
    std::size_t done = 0;
    while (done < out.size()) {
      if (packed.size() < 4) return fmt::format("packed data ends after {} bytes", done);
      u32 word = load_be32(packed.data());
      packed = packed.subspan(4);
      u32 size = word & ~kRvzPaddingRun;
      if (size > out.size() - done) {
        return fmt::format("a packed run of {} bytes at {} overruns the group", size, done);
      }
      std::span<u8> run = out.subspan(done, size);
      if (word & kRvzPaddingRun) {
        if (packed.size() < PaddingGenerator::kSeedBytes) return std::string("a padding seed is cut short");
        PaddingGenerator padding(packed.first<PaddingGenerator::kSeedBytes>());
        padding.skip((disc_offset + done) % kSectorSize);
        padding.generate(run);
        packed = packed.subspan(PaddingGenerator::kSeedBytes);
      } else {
        if (packed.size() < size) return std::string("a packed run is cut short");
        std::memcpy(run.data(), packed.data(), size);
        packed = packed.subspan(size);
      }
      done += size;
    }
    if (!packed.empty()) return fmt::format("packed data has {} bytes left over", packed.size());
    return std::nullopt;
  }

  ImageFile file_;
  bool rvz_ = false;
  const char* kind_ = "WIA";
  u32 method_ = kNone;
  u32 chunk_size_ = 0;
  u64 disc_size_ = 0;
  u8 disc_head_[kDiscHeadSize] = {};
  std::optional<Decompressor> decompressor_;
  std::vector<Group> groups_;
  std::vector<Region> regions_;  // ascending, disjoint
  GroupCache cache_{0};
  std::vector<u8> stored_;  // one stored group, reused
  std::vector<u8> packed_;  // one packed group, reused
};

}  // namespace

std::unique_ptr<Container> open_wia(ImageFile file) {
  return std::make_unique<WiaImage>(std::move(file));
}

}  // namespace korv::disc
