// Damaged images: each is refused with a message that names the file and
// what is wrong with it, when it is opened or when the damaged part is read;
// none crashes or yields wrong bytes.
#include <gtest/gtest.h>
#include <fmt/format.h>
#include <zlib.h>

#include <functional>

#include "disc/image.h"
#include "disc/sha1.h"
#include "mem/memory.h"
#include "test_images.h"

namespace korv::disc_tests {
namespace {

using Bytes = std::vector<u8>;

// The top byte is widened before its shift, as it could otherwise reach the sign bit of an int.
// None of these helpers checks its range, so the caller must pass an offset that lies inside the
// image.
u32 le32(const Bytes& b, std::size_t at) { return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | u32{b[at + 3]} << 24; }
void put_le32(Bytes& b, std::size_t at, u32 v) {
  for (int i = 0; i < 4; ++i) b[at + i] = static_cast<u8>(v >> (8 * i));
}
u64 le64(const Bytes& b, std::size_t at) { return le32(b, at) | u64{le32(b, at + 4)} << 32; }
u32 be32(const Bytes& b, std::size_t at) { return mem::load_be32(&b[at]); }
u64 be64(const Bytes& b, std::size_t at) { return mem::load_be64(&b[at]); }
void put_be32(Bytes& b, std::size_t at, u32 v) { mem::store_be32(&b[at], v); }

// WIA and RVZ: the digests over the two headers, after an edit of header 2.
void rehash_wia(Bytes& b) {
  u32 size = be32(b, 0x0C);
  // Header 2 comes first: its digest is stored at 0x10, inside the first 0x34 bytes that the
  // second digest covers. In the other order the digest of header 1 would be stale.
  disc::Sha1Digest head2 = disc::sha1(std::span(b).subspan(0x48, size));
  std::copy(head2.begin(), head2.end(), b.begin() + 0x10);
  disc::Sha1Digest head1 = disc::sha1(std::span(b).first(0x34));
  std::copy(head1.begin(), head1.end(), b.begin() + 0x34);
}

// GCZ: first block stored raw (the random half of pattern.bin).
std::size_t gcz_raw_block(const Bytes& b) {
  u32 count = le32(b, 28);
  for (u32 i = 0; i < count; ++i) {
    // The block table starts at byte 32 with 8 bytes per block, and the top bit of an entry marks
    // a block stored uncompressed.
    if (le64(b, 32 + 8 * i) >> 63) return i;
  }
  // Marks the test as failed but does not stop it, so a block number is still returned.
  ADD_FAILURE() << "no uncompressed GCZ block";
  return 0;
}

std::size_t gcz_block_start(const Bytes& b, std::size_t i) {
  u32 count = le32(b, 28);
  // The block data follows the 32-byte header, an 8-byte table entry and a 4-byte checksum per
  // block. With the 768 blocks of the 12 MiB disc it begins at byte 9248. The mask removes the
  // flag for uncompressed blocks from the entry.
  return 32 + 12 * std::size_t{count} + (le64(b, 32 + 8 * i) & ~(u64{1} << 63));
}

constexpr std::size_t kWiaHeaders = 0x48 + 0xDC;  // the first group's data follows

// Where the damage shows: opening the image, reading its main executable,
// or reading the disc at `where` (of the undamaged image).
enum class Fails { opening, executable, reading };

// One kind of damage and the refusal it must cause. `image` names the test image whose bytes are
// edited, and `fails` selects how far the test goes before it expects the error.
struct Case {
  const char* name;
  const char* image;
  std::function<void(Bytes&)> damage;
  Fails fails;
  // Searched for anywhere in the error text, so a case can give just the part that does not vary.
  const char* message;  // after "path: "
  // Needed where the damage shows only when reading. It gives a disc offset, not a position in the
  // image file; the test uses 0 when it is null.
  u64 (*where)(const Bytes&) = nullptr;
};

// Turns the block number into a disc offset; these images use blocks of 16 KiB.
u64 gcz_raw_block_offset(const Bytes& b) { return u64{gcz_raw_block(b)} * 0x4000; }
// The disc offset of a padding run. The two packed-run cases below damage group 320, which holds
// it: 0xA00000 / 0x8000 = 320.
u64 padding_sector(const Bytes&) { return 0xA00000; }

// Each edit must reach the check it is meant for and not be caught by an earlier one. Edits inside
// the WIA or RVZ headers are therefore followed by `rehash_wia`, except where the digest check
// itself is the target. The digests do not cover the tables and groups, so edits there need no new
// digest. Cases that change fields of a table use images stored without compression, where the
// entries can be edited in place. In executable_too_large, 0x90 + 4 * 8 is the size word of slot
// 8, the second data section.
const Case kCases[] = {
    {"unknown_file", "plain.iso", [](Bytes& b) { b = test_disc::random_bytes(0x100000, 5); }, Fails::opening,
     "not a disc image of this console (the word at 0x1C is 0x"},
    {"too_small", "plain.iso", [](Bytes& b) { b.resize(100); }, Fails::opening,
     "not a disc image: its 100 bytes are too few for a disc header"},
    {"executable_past_the_end", "plain.iso", [](Bytes& b) { put_be32(b, 0x420, 0x7FFFFFF0); }, Fails::executable,
     "the main executable's header at 0x7FFFFFF0 lies past the end of the disc"},
    {"executable_too_large", "plain.iso",
     [](Bytes& b) { put_be32(b, be32(b, 0x420) + 0x90 + 4 * 8, 0x02000000); }, Fails::executable,
     "bytes, more than main memory holds"},

    {"ciso_block_size", "plain.ciso", [](Bytes& b) { put_le32(b, 4, 0); }, Fails::opening,
     "the CISO block size 0 is not usable"},
    {"ciso_block_map", "plain.ciso", [](Bytes& b) { b[8 + 1] = 2; }, Fails::opening,
     "the CISO block map is corrupt (entry 1 is 2)"},

    {"gcz_signature", "plain.gcz", [](Bytes& b) { b[0] ^= 1; }, Fails::opening, "not a disc image of this console"},
    {"gcz_block_count", "plain.gcz", [](Bytes& b) { put_le32(b, 28, le32(b, 28) + 1); }, Fails::opening,
     "the GCZ header is corrupt (769 blocks of 16384 bytes for a 12582912-byte disc)"},
    {"gcz_block_table", "plain.gcz", [](Bytes& b) { b[32 + 8 * 5 + 4] = 0x7F; }, Fails::opening,
     "the GCZ block table is corrupt (block 4 at"},
    {"gcz_adler32", "plain.gcz", [](Bytes& b) { b[gcz_block_start(b, gcz_raw_block(b)) + 100] ^= 0x10; },
     Fails::reading, "fails its Adler-32 check", gcz_raw_block_offset},
    {"gcz_zlib_stream", "plain.gcz",
     [](Bytes& b) {
       // Block 1 starts where the compressed data of block 0 ends, so the two starts bound the
       // zlib stream.
       std::size_t start = gcz_block_start(b, 0), end = gcz_block_start(b, 1);
       b[start + (end - start) / 2] ^= 0x55;
       u32 count = le32(b, 28);
       // The checksums follow the block table, and this is the one for block 0. It is computed
       // again over the changed bytes; otherwise the Adler-32 check would fail before zlib saw the
       // stream. The inner call returns Adler-32's initial value.
       put_le32(b, 32 + 8 * std::size_t{count},
                static_cast<u32>(adler32(adler32(0, nullptr, 0), &b[start], static_cast<uInt>(end - start))));
     },
     Fails::opening, "GCZ block 0 is corrupt: zlib data is corrupt"},

    {"wia_header_digest", "plain-lzma.wia", [](Bytes& b) { b[0x05] ^= 1; }, Fails::opening,
     "the WIA header fails its SHA-1 check"},
    {"wia_record_digest", "plain-lzma.wia", [](Bytes& b) { b[0x48 + 0x20] ^= 1; }, Fails::opening,
     "the WIA disc record fails its SHA-1 check"},
    {"wia_method", "plain-lzma.wia", [](Bytes& b) { put_be32(b, 0x48 + 0x04, 9), rehash_wia(b); }, Fails::opening,
     "the WIA compression method 9 is unknown"},
    {"wia_partitioned", "plain-lzma.wia", [](Bytes& b) { put_be32(b, 0x48, 2), rehash_wia(b); }, Fails::opening,
     "the WIA image holds a partitioned disc, which is not read"},
    {"wia_chunk_size", "plain-lzma.wia", [](Bytes& b) { put_be32(b, 0x48 + 0x0C, 12345), rehash_wia(b); }, Fails::opening,
     "the WIA chunk size 12345 is not usable"},
    {"wia_lzma_properties", "plain-lzma.wia", [](Bytes& b) { b[0x48 + 0xD5] = 0xFF, rehash_wia(b); }, Fails::opening,
     "the WIA compressor properties are invalid"},
    {"wia_file_size", "plain-lzma.wia",
     [](Bytes& b) { mem::store_be64(&b[0x2C], be64(b, 0x2C) + 1), rehash_wia(b); }, Fails::opening,
     "truncated: the WIA image"},
    {"wia_raw_table_stream", "plain-bzip2.wia",
     [](Bytes& b) { b[be64(b, 0x48 + 0xB8) + be32(b, 0x48 + 0xC0) / 2] ^= 0x21; }, Fails::opening,
     "the raw-data table is corrupt: bzip2 data is corrupt"},
    {"wia_raw_table_entry", "plain-none.wia",
     [](Bytes& b) { put_be32(b, be64(b, 0x48 + 0xB8) + 24 + 20, 99); }, Fails::opening,
     "the raw-data table is corrupt (entry 1:"},
    {"wia_group_past_the_end", "plain-none.wia",
     [](Bytes& b) { put_be32(b, be64(b, 0x48 + 0xC8) + 8, 0x7FFFFFFF); }, Fails::opening,
     "truncated: WIA group 1 ("},
    {"wia_group_cut_short", "plain-none.wia",
     [](Bytes& b) { put_be32(b, be64(b, 0x48 + 0xC8) + 8 + 4, 0x1000); }, Fails::opening,
     "WIA group 1 is cut short (4096 of 2097152 bytes)"},
    {"wia_lzma_group", "plain-lzma.wia", [](Bytes& b) { b[kWiaHeaders] = 0xFF; }, Fails::opening,
     "WIA group 0 is corrupt: LZMA data is corrupt"},
    {"wia_lzma2_group", "plain-lzma2.wia", [](Bytes& b) { b[kWiaHeaders] = 0x7F; }, Fails::opening,
     "WIA group 0 is corrupt: LZMA2 data is corrupt"},
    {"wia_bzip2_group", "plain-bzip2.wia", [](Bytes& b) { b[kWiaHeaders + 1000] ^= 0x08; }, Fails::opening,
     "WIA group 0 is corrupt: bzip2 data is corrupt"},
    {"wia_purged_group", "plain-purge.wia", [](Bytes& b) { b[kWiaHeaders + 100] ^= 0x08; }, Fails::opening,
     "WIA group 0 is corrupt: purged data fails its SHA-1 check"},

    {"rvz_header_digest", "padded-zstd.rvz", [](Bytes& b) { b[0x30] ^= 1; }, Fails::opening,
     "the RVZ header fails its SHA-1 check"},
    {"rvz_purge_method", "padded-zstd.rvz", [](Bytes& b) { put_be32(b, 0x48 + 0x04, 1), rehash_wia(b); }, Fails::opening,
     "the RVZ compression method 1 is unknown"},
    {"rvz_zstd_group", "padded-zstd.rvz", [](Bytes& b) { b[kWiaHeaders + 40] ^= 0x40; }, Fails::opening,
     "RVZ group 0 is corrupt: Zstandard data is corrupt"},
    {"rvz_packed_run", "padded-none.rvz",
     [](Bytes& b) {
       // Finds the group table through its offset in header 2, then the 12-byte entry of group
       // 320. The table can be read directly because this image is not compressed.
       std::size_t entry = be64(b, 0x48 + 0xC8) + 12 * (0xA00000 / 0x8000);
       // The entry's first word counts units of 4 bytes, so it is multiplied to find the packed
       // data. The word replaced there is the run's length: the top bit still says padding, but
       // 0x9000 bytes (36864) do not fit in a group of 0x8000.
       put_be32(b, std::size_t{be32(b, entry)} * 4, 0x80009000);
     },
     Fails::reading, "RVZ group 320 is corrupt: a packed run of 36864 bytes at 0 overruns the group",
     padding_sector},
    {"rvz_packed_left_over", "padded-none.rvz",
     [](Bytes& b) {
       std::size_t entry = be64(b, 0x48 + 0xC8) + 12 * (0xA00000 / 0x8000);
       // Here the run is too short: 0x4000 bytes (16384) fill half of the group, and the packed
       // data ends after the seed.
       put_be32(b, std::size_t{be32(b, entry)} * 4, 0x80004000);
     },
     Fails::reading, "RVZ group 320 is corrupt: packed data ends after 16384 bytes", padding_sector},

    {"wbfs_sector_sizes", "plain.wbfs", [](Bytes& b) { b[9] = 40; }, Fails::opening,
     "the WBFS sector sizes (2^9 and 2^40 bytes) are not usable"},
    {"wbfs_no_disc", "plain.wbfs", [](Bytes& b) { std::fill(b.begin() + 12, b.begin() + 0x200, 0); }, Fails::opening,
     "the WBFS file holds no disc"},
    {"wbfs_sector_map", "plain.wbfs", [](Bytes& b) { mem::store_be16(&b[0x200 + 0x100 + 2], 0x7FFF); }, Fails::opening,
     "the WBFS sector map is corrupt (disc sector 1 in file sector 32767 of 5)"},
};

class BadInput : public ::testing::TestWithParam<Case> {};

// Damages a copy of the image, writes it to a scratch file and follows it to the stage where the
// case should fail. The stages before that one must succeed, so damage that is noticed too early
// fails the test as well.
TEST_P(BadInput, IsRefusedWithItsReason) {
  const Case& c = GetParam();
  // Images that are not available skip their cases and do not fail them.
  if (!have_image(c.image)) GTEST_SKIP() << "no " << c.image;
  Bytes bytes = test_disc::read_file(image_path(c.image));
  // Must run before the damage: the offset is worked out from the image's own tables, which the
  // edit may change.
  u64 where = c.where ? c.where(bytes) : 0;
  c.damage(bytes);
  ScratchDir dir;
  std::filesystem::path path = dir / (std::string(c.name) + ".img");
  test_disc::write_file(path, bytes);
  // The reader's texts leave naming the file to their callers.
  const std::string name = path.string();

  auto opened = disc::open_disc_image(path);
  if (c.fails == Fails::opening) {
    ASSERT_FALSE(opened) << "opened a damaged image";
    std::string text = opened.error().text();
    // The message must give the reason without the path, since adding the file's name is left to
    // the caller.
    EXPECT_EQ(text.find(name), std::string::npos) << text;
    EXPECT_NE(text.find(c.message), std::string::npos) << text;
    return;
  }
  // From here on the damage must have gone unnoticed by the opening, or the case would not test
  // the later check.
  ASSERT_TRUE(opened) << opened.error().text();
  if (c.fails == Fails::executable) {
    auto executable = disc::read_main_executable(opened.value());
    ASSERT_FALSE(executable);
    EXPECT_EQ(executable.error().text().find(name), std::string::npos) << executable.error().text();
    EXPECT_NE(executable.error().text().find(c.message), std::string::npos) << executable.error().text();
    return;
  }
  std::vector<u8> buffer(0x100);
  // Unlike the results above, this one is true when there is an error and empty when the read
  // succeeded.
  auto error = disc::read_disc_at(opened.value(), where, buffer);
  ASSERT_TRUE(error) << "read damaged bytes";
  EXPECT_EQ(error->kind, disc::IoError::Kind::other);
  EXPECT_EQ(error->text.find(name), std::string::npos) << error->text;
  EXPECT_NE(error->text.find(c.message), std::string::npos) << error->text;
  // The failure is not remembered as good bytes.
  EXPECT_TRUE(disc::read_disc_at(opened.value(), where, buffer));
}

// The case names become part of the test names, so they must be unique and made of letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Images, BadInput, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) { return info.param.name; });

// Cut at any length, a container is refused when opened; a plain image
// only loses the bytes past its new end.
TEST(BadInputTest, TruncatedImagesAreRefused) {
  const char* images[] = {"plain.ciso", "plain-32k.ciso", "plain.gcz", "plain-none.wia", "plain-purge.wia",
                          "plain-lzma.wia", "plain.wbfs", "padded-zstd.rvz", "padded-none.rvz"};
  ScratchDir dir;
  for (const char* image : images) {
    // Moves on to the next image, so one that is missing does not stop the checks on the others.
    if (!have_image(image)) continue;
    Bytes whole = test_disc::read_file(image_path(image));
    // The lengths fall on and beside structure boundaries: 31 and 32 for the GCZ header, 0x47 and
    // 0x48 for the first WIA or RVZ header, 0x123 and 0x124 for both headers together. The last
    // length drops a single byte, which must be noticed too. The u64 values give the braced list
    // one element type.
    for (u64 length : {u64{0}, u64{1}, u64{3}, u64{4}, u64{5}, u64{8}, u64{12}, u64{31}, u64{32}, u64{0x47},
                       u64{0x48}, u64{0x123}, u64{0x124}, u64{0x200}, u64{0x8000}, u64{0x8001},
                       whole.size() / 3, whole.size() / 2, whole.size() - 1}) {
      SCOPED_TRACE(std::string(image) + " cut to " + std::to_string(length));
      std::filesystem::path path = dir / ("cut-" + std::string(image));
      // The same file is used for each length; `write_file` empties it first, so no bytes of a
      // longer cut remain.
      test_disc::write_file(path, std::span(whole).first(length));
      auto opened = disc::open_disc_image(path);
      ASSERT_FALSE(opened);
      std::string text = opened.error().text();
      EXPECT_EQ(text.find(path.string()), std::string::npos) << text;  // the caller names the file
      // Two answers are accepted, because a very short cut may no longer show which format the
      // image had.
      bool explained = text.find("truncated") != std::string::npos ||
                       text.find("not a disc image") != std::string::npos;
      EXPECT_TRUE(explained) << text;
    }
  }
}

TEST(BadInputTest, TruncatedPlainImage) {
  Bytes whole = test_disc::read_file(image_path("plain.iso"));
  ScratchDir dir;
  std::filesystem::path path = dir / "cut.iso";
  // 0x440 bytes keep the whole disc header, including the executable's offset at 0x420, but
  // nothing of the executable. Opening therefore works and reading the executable fails at its
  // header.
  test_disc::write_file(path, std::span(whole).first(0x440));
  auto opened = disc::open_disc_image(path);
  ASSERT_TRUE(opened) << opened.error().text();
  auto executable = disc::read_main_executable(opened.value());
  ASSERT_FALSE(executable);
  u32 dol = be32(whole, 0x420);
  EXPECT_EQ(executable.error().text(),
            fmt::format("the main executable's header at 0x{:X} lies past the end of the disc", dol));

  // Now the 0x100-byte header of the executable is complete, with 10 bytes after it. Its section
  // tables can be read, so the error must come from the sections and give the full size of the
  // executable.
  test_disc::write_file(path, std::span(whole).first(dol + 0x100 + 10));
  // Opened again because the file has been rewritten with a different length.
  opened = disc::open_disc_image(path);
  ASSERT_TRUE(opened);
  executable = disc::read_main_executable(opened.value());
  ASSERT_FALSE(executable);
  EXPECT_EQ(executable.error().text(),
            fmt::format("the main executable ({} bytes at 0x{:X}) extends past the end of the disc",
                        test_disc::standard_main_executable().size(), dol));
}

TEST(BadInputTest, FilesThatCannotBeRead) {
  ScratchDir dir;
  auto missing = disc::open_disc_image(dir / "missing.iso");
  ASSERT_FALSE(missing);
  EXPECT_EQ(missing.error().text(), "No such file or directory");
  // A directory does exist at this path, so the refusal must come from the check of the file type
  // and not from a failed lookup.
  auto directory = disc::open_disc_image(dir.path());
  ASSERT_FALSE(directory);
  EXPECT_EQ(directory.error().text(), "not a regular file");
}

}  // namespace
}  // namespace korv::disc_tests
