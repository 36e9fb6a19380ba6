// Lazily zeroed buffers: zero everywhere, writable, and fresh again after a
// release (a machine made after another must not see its memory).
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "base/zeroed_pages.h"

namespace korv {
namespace {

constexpr std::size_t kBytes = 24u << 20;

bool all_zero(const unsigned char* p, std::size_t n) {
  for (std::size_t i = 0; i < n; i += 4093)
    if (p[i]) return false;
  return p[n - 1] == 0;
}

TEST(ZeroedPages, AreZeroAlignedAndFreshAfterARelease) {
  for (int round = 0; round < 3; ++round) {
    auto* p = static_cast<unsigned char*>(alloc_zeroed_pages(kBytes));
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(p) % 4096, 0u);
    EXPECT_TRUE(all_zero(p, kBytes)) << "round " << round;
    std::memset(p, 0xA5, kBytes);
    EXPECT_EQ(p[kBytes - 1], 0xA5);
    free_zeroed_pages(p, kBytes);
  }
}

TEST(ZeroedPages, ReleasingNothingIsHarmless) { free_zeroed_pages(nullptr, kBytes); }

}  // namespace
}  // namespace korv
