// Entrant generation as a second reading: an entrant count above the table
// keeps every draw but stores nothing past the 64 entrants, and the seed
// values stay a permutation of the entrants' own indices.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "gm_tou_setup_fixture.h"

namespace korv::game::gm_tou_setup_generation_check {
namespace {

using namespace gm_tou_setup_fixture;

struct TouSetupGenerationCheck : SetupScene {};

TEST_F(TouSetupGenerationCheck, ACountAboveTheTableStoresNothingPastTheEntrants) {
  const struct {
    u8 count;
    u32 controllers_word;
    u32 keep;
  } cases[] = {{72, 1, 1}, {200, 3, 0}, {65, 0, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "count " << u32(c.count));
    f.clear_calls();
    f.set_u8(kTables + 5, c.count);
    set_value(0, 0);
    set_value(2, 5);
    set_value(3, 1);
    set_value(5, 3);
    f.set_u8(kRules + 5, 0);
    f.set_u32(kControllersWord, c.controllers_word);
    // The ports and what follows the entrants hold values of their own.
    for (u32 k = 0; k < 40 + 60; ++k) f.set_u8(kTd + 0x4B6 + k, u8(0xA0 + k));
    const mem::WriteLog log = f.call(at::fn_80192938);
    for (const std::string& s : testing::store_texts(log)) {
      if (s >= "81000000") continue;  // the stack
      const u32 addr = u32(std::stoul(s.substr(0, 8), nullptr, 16));
      const bool in_entrants = addr >= kTd && addr < kTd + 0x4B6;
      const bool port_flag = addr >= kTd + 0x4B6 && addr < kTd + 0x4DE && (addr - (kTd + 0x4B6)) % 10 == 4;
      const bool scene = (addr >= kSetup && addr < kSetup + 0x20) || addr == kEntranceCounter;
      EXPECT_TRUE(in_entrants || port_flag || scene) << s;
    }
    for (u32 k = 0; k < 100; ++k) {
      if (k < 40 && k % 10 == 4) continue;
      ASSERT_EQ(byte(kTd + 0x4B6 + k), u8(0xA0 + k)) << k;
    }
    std::vector<u32> seeds;
    for (u32 e = 0; e < 64; ++e) {
      ASSERT_EQ(byte(entrant(e)), 1) << e;
      seeds.push_back(byte(entrant(e) + 0x0E));
    }
    if (c.keep == 1) {
      EXPECT_EQ(seeds[0], 0u);
    }
    std::sort(seeds.begin(), seeds.end());
    for (u32 e = 0; e < 64; ++e) ASSERT_EQ(seeds[e], e);
    // The draws are those of the count as it stands: the random sequence goes on unchanged.
    const std::vector<u32> ranges = first_args(at::TUL_Randi);
    ASSERT_EQ(ranges.size(), 64u + 2000u);
    for (u32 k = 64; k < ranges.size(); ++k) ASSERT_EQ(ranges[k], c.count - c.keep) << k;
    EXPECT_EQ(byte(kTd + 0x2E), c.count);
    EXPECT_EQ(half(entrant(63) + 0x0A), 900 + 62);
  }
}

}  // namespace
}  // namespace korv::game::gm_tou_setup_generation_check
