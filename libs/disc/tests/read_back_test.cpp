// Every container reads back as the plain image it was made from.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "disc/image.h"
#include "test_images.h"

namespace korv::disc_tests {
namespace {

using disc::DiscImage;
using disc::IoError;
using disc::read_disc_at;

struct ImageCase {
  const char* image;
  const char* plain;  // what it must read back as
};

// The wit-made images come from plain.iso; the RVZ images from our writer.
const ImageCase kImages[] = {
    {"plain.iso", "plain.iso"},          {"plain.ciso", "plain.iso"},
    {"plain-32k.ciso", "plain.iso"},     {"plain.gcz", "plain.iso"},
    {"plain-none.wia", "plain.iso"},     {"plain-purge.wia", "plain.iso"},
    {"plain-bzip2.wia", "plain.iso"},    {"plain-lzma.wia", "plain.iso"},
    {"plain-lzma2.wia", "plain.iso"},    {"plain-lzma-40m.wia", "plain.iso"},
    {"plain.wbfs", "plain.iso"},         {"plain-2m.rvz", "plain.iso"},
    {"padded-zstd.rvz", "padded.iso"},   {"padded-none.rvz", "padded.iso"},
};

class ReadBack : public ::testing::TestWithParam<ImageCase> {
 protected:
  void SetUp() override {
    if (!have_image(GetParam().image)) GTEST_SKIP() << "no " << GetParam().image << " (wit missing)";
    plain_ = test_disc::read_file(image_path(GetParam().plain));
    auto opened = disc::open_disc_image(image_path(GetParam().image));
    ASSERT_TRUE(opened) << opened.error().text();
    disc_.emplace(std::move(opened).value());
  }

  // Reads [offset, offset + size) and compares it with the plain image.
  void expect_range(u64 offset, std::size_t size) {
    std::vector<u8> bytes(size, 0xEE);
    auto error = read_disc_at(*disc_, offset, bytes);
    ASSERT_FALSE(error) << error->text << " at " << offset;
    ASSERT_TRUE(std::equal(bytes.begin(), bytes.end(), plain_.begin() + offset))
        << size << " bytes at " << offset;
  }

  std::vector<u8> plain_;
  std::optional<DiscImage> disc_;
};

TEST_P(ReadBack, WholeDiscInLargeReads) {
  for (u64 offset = 0; offset < plain_.size(); offset += 0x100000) {
    expect_range(offset, std::min<std::size_t>(0x100000, plain_.size() - offset));
  }
}

TEST_P(ReadBack, RandomOffsetsAndLengths) {
  std::mt19937_64 random(7);
  for (int i = 0; i < 300; ++i) {
    // Mostly small reads, as a running game makes them, some large ones.
    std::size_t size = i % 10 == 0 ? 1 + random() % 0x60000 : 1 + random() % 0x2000;
    u64 offset = random() % (plain_.size() - size);
    expect_range(offset, size);
  }
}

// 16 KiB divides every block, sector and group size of these images (and
// the 0x80 bytes kept in the WIA and RVZ headers end at 0x80).
TEST_P(ReadBack, EveryBlockBoundary) {
  expect_range(0, 0x100);
  for (u64 boundary = 0x4000; boundary < plain_.size(); boundary += 0x4000) {
    expect_range(boundary - 37, 74);
  }
}

TEST_P(ReadBack, TheMainExecutable) {
  auto executable = disc::read_main_executable(*disc_);
  ASSERT_TRUE(executable) << executable.error().text();
  EXPECT_EQ(executable.value(), test_disc::standard_main_executable());
}

// Containers that do not record the disc size hold a full disc; beyond the
// plain image's end it reads as zeros.
TEST_P(ReadBack, ReadsAtTheEnd) {
  u64 size = disc_->size();
  ASSERT_GE(size, plain_.size());
  if (size > plain_.size()) {
    EXPECT_EQ(size, 0x57058000u);
    std::vector<u8> tail(0x10000, 0xEE);
    ASSERT_FALSE(read_disc_at(*disc_, plain_.size(), tail));
    EXPECT_TRUE(std::all_of(tail.begin(), tail.end(), [](u8 b) { return b == 0; }));
  }

  std::vector<u8> last(100);
  ASSERT_FALSE(read_disc_at(*disc_, size - last.size(), last));

  // Past the end: the bytes up to the end are filled, the rest untouched.
  std::vector<u8> across(20, 0xEE);
  auto error = read_disc_at(*disc_, size - 10, across);
  ASSERT_TRUE(error);
  EXPECT_EQ(error->kind, IoError::Kind::unexpected_eof);
  EXPECT_EQ(error->text, "failed to fill whole buffer");
  EXPECT_TRUE(std::equal(across.begin(), across.begin() + 10, last.end() - 10));
  EXPECT_TRUE(std::all_of(across.begin() + 10, across.end(), [](u8 b) { return b == 0xEE; }));

  std::vector<u8> beyond(4, 0xEE);
  for (u64 offset : {size, size + 1, ~u64{0}}) {
    error = read_disc_at(*disc_, offset, beyond);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->kind, IoError::Kind::unexpected_eof);
  }
  EXPECT_EQ(beyond, std::vector<u8>(4, 0xEE));
  EXPECT_FALSE(read_disc_at(*disc_, size, {}));
}

// Small reads inside one group decode it once.
TEST_P(ReadBack, SmallReadsShareADecodedGroup) {
  u64 before = disc_->groups_decoded();
  std::vector<u8> bytes(64);
  for (u64 offset = 0x200000; offset < 0x200000 + 64 * 100; offset += 64) {
    ASSERT_FALSE(read_disc_at(*disc_, offset, bytes));
  }
  EXPECT_LE(disc_->groups_decoded() - before, 1u);
}

std::string case_name(const ::testing::TestParamInfo<ImageCase>& info) {
  std::string name = info.param.image;
  for (char& c : name) {
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  }
  return name;
}

INSTANTIATE_TEST_SUITE_P(Images, ReadBack, ::testing::ValuesIn(kImages), case_name);

}  // namespace
}  // namespace korv::disc_tests
