/*
 * Builds a complete RVZ file in memory from a plain disc image. The image is cut into chunks; each
 * one that isn't all zero is packed if a padding run begins in it, compressed if that makes it
 * smaller, and appended to the file, while a 12-byte entry records where it went. The raw-data and
 * group tables follow the group data. The two headers come last, written into space reserved at
 * the start, because they hold the table offsets, the final file size and digests that depend on
 * each other.
 */
#include "disc/testing/rvz_writer.h"

#include <zstd.h>

#include <algorithm>
#include <stdexcept>

#include "disc/sha1.h"
#include "mem/memory.h"

namespace korv::test_disc {
namespace {

constexpr u64 kHeader1Size = 0x48;
constexpr u64 kHeader2Size = 0xDC;
constexpr u64 kDiscHeadSize = 0x80;
constexpr u32 kMethodNone = 0;
constexpr u32 kMethodZstd = 5;

void put32(std::vector<u8>& out, std::size_t at, u32 value) { mem::store_be32(&out[at], value); }
void put64(std::vector<u8>& out, std::size_t at, u64 value) { mem::store_be64(&out[at], value); }
void append32(std::vector<u8>& out, u32 value) {
  out.resize(out.size() + 4);
  put32(out, out.size() - 4, value);
}

// The checksum flag adds a content checksum to the frame, so a decoder can notice altered data.
// The context is freed before the error test, so the throw does not leak it.
std::vector<u8> zstd_compress(std::span<const u8> data, int level) {
  ZSTD_CCtx* context = ZSTD_createCCtx();
  ZSTD_CCtx_setParameter(context, ZSTD_c_compressionLevel, level);
  ZSTD_CCtx_setParameter(context, ZSTD_c_checksumFlag, 1);
  std::vector<u8> out(ZSTD_compressBound(data.size()));
  std::size_t size = ZSTD_compress2(context, out.data(), out.size(), data.data(), data.size());
  ZSTD_freeCCtx(context);
  if (ZSTD_isError(size)) throw std::runtime_error("Zstandard compression failed");
  out.resize(size);
  return out;
}

// The packed form of one group: literal runs and, where a padding run
// begins inside the group, its seed.
std::vector<u8> pack(std::span<const u8> group, u64 group_start, std::span<const PaddingRun> padding) {
  std::vector<u8> packed;
  u64 position = group_start;
  u64 group_end = group_start + group.size();
  // Writes a length word with the top bit clear, then the bytes from `position` up to `end`. An
  // empty stretch writes nothing, as when a padding run starts right at `position`.
  auto literal = [&](u64 end) {
    if (end <= position) return;
    append32(packed, static_cast<u32>(end - position));
    packed.insert(packed.end(), group.begin() + (position - group_start), group.begin() + (end - group_start));
    position = end;
  };
  std::vector<PaddingRun> runs(padding.begin(), padding.end());
  // `position` only moves forward, so the runs must be taken in disc order, whatever order the
  // caller gave them in.
  std::sort(runs.begin(), runs.end(), [](const PaddingRun& a, const PaddingRun& b) { return a.offset < b.offset; });
  for (const PaddingRun& run : runs) {
    // A run that began in an earlier group is passed over, and its bytes here go out as literals.
    // With 0x20000-byte chunks, a run of 0x3000 bytes at 0x1F000 is stored as a seed for 0x1000
    // bytes in group 0 and as 0x2000 literal bytes in group 1.
    if (run.offset < group_start || run.offset >= group_end) continue;
    literal(run.offset);
    u64 end = std::min(group_end, run.offset + run.size);
    // The top bit marks a padding run. The low bits give its length within this group, and the
    // seed follows.
    append32(packed, 0x80000000u | static_cast<u32>(end - run.offset));
    packed.insert(packed.end(), run.seed.begin(), run.seed.end());
    position = end;
  }
  literal(group_end);
  return packed;
}

}  // namespace

std::vector<u8> write_rvz(std::span<const u8> disc, std::span<const PaddingRun> padding,
                          const RvzOptions& options) {
  u64 chunk = options.chunk_size;
  if (chunk == 0 || chunk % 0x8000 != 0 || disc.size() <= kDiscHeadSize) {
    throw std::invalid_argument("unusable RVZ chunk size or disc");
  }
  u32 method = options.compress ? kMethodZstd : kMethodNone;
  u64 group_count = (disc.size() + chunk - 1) / chunk;

  // Reserves zeroed space for both headers, so that group and table offsets are already final when
  // they are recorded.
  std::vector<u8> file(kHeader1Size + kHeader2Size, 0);
  std::vector<u8> groups;
  for (u64 k = 0; k < group_count; ++k) {
    u64 start = k * chunk;
    std::vector<u8> data(disc.begin() + start, disc.begin() + std::min<u64>(disc.size(), start + chunk));
    // The disc header's first bytes live in header 2.
    if (k == 0) std::fill(data.begin(), data.begin() + kDiscHeadSize, 0);
    u32 offset = 0, stored = 0, packed_size = 0;
    // An all-zero chunk takes no space in the file; its entry is three zero words.
    if (std::any_of(data.begin(), data.end(), [](u8 b) { return b != 0; })) {
      std::vector<u8> payload = data;
      bool has_padding = std::any_of(padding.begin(), padding.end(), [&](const PaddingRun& run) {
        return run.offset >= start && run.offset < start + data.size();
      });
      if (has_padding) {
        payload = pack(data, start, padding);
        // This is the packed size before compression. It stays 0 for a group that is not packed.
        packed_size = static_cast<u32>(payload.size());
      }
      bool compressed = false;
      if (options.compress) {
        std::vector<u8> z = zstd_compress(payload, options.level);
        if (z.size() < payload.size()) {
          payload = std::move(z);
          compressed = true;
        }
      }
      // Group offsets are stored in units of 4 bytes, so each group must start on such a boundary.
      // The headers take 0x124 bytes, so the first stored group has offset 0x49.
      file.resize((file.size() + 3) & ~std::size_t{3}, 0);
      offset = static_cast<u32>(file.size() / 4);
      stored = static_cast<u32>(payload.size()) | (compressed ? 0x80000000u : 0);
      file.insert(file.end(), payload.begin(), payload.end());
    }
    append32(groups, offset);
    append32(groups, stored);
    append32(groups, packed_size);
  }

  std::vector<u8> raw(24);
  // One entry covers the disc from 0x80 to its end, starting at group 0. The groups themselves are
  // still cut at multiples of the chunk size from disc offset 0.
  put64(raw, 0, kDiscHeadSize);
  put64(raw, 8, disc.size() - kDiscHeadSize);
  put32(raw, 16, 0);
  put32(raw, 20, static_cast<u32>(group_count));
  auto store_table = [&](const std::vector<u8>& table, u64& offset, u32& size) {
    // Tables have no flag for uncompressed storage, so with compression on they are compressed
    // even if that makes them larger. Their offsets are in bytes, not in units of 4.
    std::vector<u8> stored = options.compress ? zstd_compress(table, options.level) : table;
    offset = file.size();
    size = static_cast<u32>(stored.size());
    file.insert(file.end(), stored.begin(), stored.end());
  };
  u64 raw_offset, group_offset;
  u32 raw_size, group_size;
  store_table(raw, raw_offset, raw_size);
  store_table(groups, group_offset, group_size);

  std::vector<u8> head2(kHeader2Size, 0);
  put32(head2, 0x00, 1);  // a disc without partitions
  put32(head2, 0x04, method);
  put32(head2, 0x08, static_cast<u32>(options.level));
  put32(head2, 0x0C, static_cast<u32>(chunk));
  std::copy(disc.begin(), disc.begin() + kDiscHeadSize, head2.begin() + 0x10);
  put32(head2, 0xB4, 1);
  put64(head2, 0xB8, raw_offset);
  put32(head2, 0xC0, raw_size);
  put32(head2, 0xC4, static_cast<u32>(group_count));
  put64(head2, 0xC8, group_offset);
  put32(head2, 0xD0, group_size);
  std::copy(head2.begin(), head2.end(), file.begin() + kHeader1Size);

  std::vector<u8> head1(kHeader1Size, 0);
  std::copy_n("RVZ\x01", 4, head1.begin());
  put32(head1, 0x04, 0x01000000);
  put32(head1, 0x08, 0x00030000);
  put32(head1, 0x0C, static_cast<u32>(kHeader2Size));
  // The order matters: header 2 must be finished before it is hashed, and its digest lies within
  // the first 0x34 bytes of header 1, which the second digest covers.
  disc::Sha1Digest head2_digest = disc::sha1(head2);
  std::copy(head2_digest.begin(), head2_digest.end(), head1.begin() + 0x10);
  put64(head1, 0x24, disc.size());
  put64(head1, 0x2C, file.size());
  disc::Sha1Digest head1_digest = disc::sha1(std::span(head1).first(0x34));
  std::copy(head1_digest.begin(), head1_digest.end(), head1.begin() + 0x34);
  std::copy(head1.begin(), head1.end(), file.begin());
  return file;
}

}  // namespace korv::test_disc
