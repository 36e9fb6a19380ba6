// The disc padding generator: skipping and generating in pieces give the
// same bytes as one run from the seed, across its 2,084-byte refills.
#include <gtest/gtest.h>

#include "disc/padding.h"
#include "test_images.h"

namespace korv::disc_tests {
namespace {

using disc::PaddingGenerator;

TEST(PaddingTest, SkipAndPiecesMatchOneRun) {
  std::vector<u8> seed = test_disc::random_bytes(PaddingGenerator::kSeedBytes, 11);
  std::span<const u8, PaddingGenerator::kSeedBytes> seed_span(seed.data(), seed.size());
  std::vector<u8> whole(0x9000);
  PaddingGenerator(seed_span).generate(whole);

  for (std::size_t skip : {std::size_t{1}, std::size_t{2083}, std::size_t{2084}, std::size_t{2085},
                           std::size_t{0x7FFF}}) {
    PaddingGenerator generator(seed_span);
    generator.skip(skip);
    std::vector<u8> rest(whole.size() - skip);
    // In uneven pieces.
    for (std::size_t done = 0, piece = 1; done < rest.size(); done += piece, piece = piece * 3 + 1) {
      generator.generate(std::span(rest).subspan(done, std::min(piece, rest.size() - done)));
    }
    EXPECT_TRUE(std::equal(rest.begin(), rest.end(), whole.begin() + skip)) << "skip " << skip;
  }

  std::vector<u8> other(whole.size());
  seed[0] ^= 1;
  PaddingGenerator(std::span<const u8, PaddingGenerator::kSeedBytes>(seed.data(), seed.size())).generate(other);
  EXPECT_NE(other, whole);
}

}  // namespace
}  // namespace korv::disc_tests
