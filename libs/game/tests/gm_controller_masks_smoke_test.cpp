// The game shell's button masks on the port fixture, frame by frame from the
// engine's pad status: the derived any-of and all-of bits, the combined
// record, and the key repeat with its initial delay and intervals.
#include <gtest/gtest.h>

#include <vector>

#include "game/testing/port_fixture.h"
#include "guest_branch.h"
#include "rt/access.h"

namespace korv::game::gm_controller_masks_smoke {
namespace {

constexpr u32 kMap = 0x80479C30;
constexpr u32 kTemplate = 0x803DA788;
constexpr u32 kPadCopy = 0x804C20BC;
constexpr u32 kEvaluate = 0x801A3A74;
constexpr u32 kReset = 0x801A3E88;
constexpr u32 kAnyOf = 0x801A3714;
constexpr u32 kAllOf = 0x801A3820;
constexpr u32 kSetTimers = 0x801A36E0;
constexpr u64 kConfirm = 1ull << 32, kShoulders = 1ull << 34, kShouldersA = 1ull << 35, kUp = 1ull << 36;

struct Masks : ::testing::Test {
  testing::PortFixture f;
  u32 last_held[4] = {};
  void SetUp() override {
    f.register_unit("vantor/gm/gm_1A36");
    const std::vector<u32> code = {kAnyOf, kAnyOf, kAllOf, kAllOf, kAnyOf, kAnyOf, kAnyOf, kAnyOf};
    u32 at = kEvaluate + 8;
    for (const u32 c : code) {
      f.set_u32(at, bl_word(at, c));
      at += 4;
    }
    f.set_u32(at, 0x4E800021);  // blrl
    f.set_u16(kTemplate + 0xF4, 3);   // initial delay
    f.set_u8(kTemplate + 0xF6, 2);    // first interval
    f.set_u16(kTemplate + 0xF8, 6);   // first threshold
    f.set_u8(kTemplate + 0xFA, 1);    // second interval
    f.set_u16(kTemplate + 0xFC, 9);   // cap
    f.set_u8(kTemplate + 0xFE, 0);    // third interval
    f.set_u32(kTemplate + 0xF0, 0x11111111);
    f.call(kReset);
  }
  // One frame with these buttons held on each port (edges derived here).
  void frame(const std::vector<u32>& held) {
    for (u32 i = 0; i < 4; ++i) {
      const u32 pad = kPadCopy + 68 * i;
      const u32 now = i < held.size() ? held[i] : 0;
      f.set_u32(pad + 0, now);
      f.set_u32(pad + 8, now & ~last_held[i]);
      f.set_u32(pad + 12, 0);
      f.set_u32(pad + 16, last_held[i] & ~now);
      last_held[i] = now;
    }
    f.call(kEvaluate);
  }
  u64 mask(u32 port, u32 field) { return rt::read64(f.cpu(), kMap + 48 * port + field); }
};

TEST_F(Masks, DerivedBitsAndTheCombinedRecord) {
  EXPECT_EQ(rt::read32(f.cpu(), kMap + 0xF0), 0x801A396Cu);
  EXPECT_EQ(rt::read32(f.cpu(), kMap + 48 * 4 + 0x28), 3u);
  frame({0x1060, 0x0100, 0, 0x0008});
  EXPECT_EQ(mask(0, 0), 0x1060 | kConfirm | kShoulders);
  EXPECT_EQ(mask(0, 8), 0x1060 | kConfirm | kShoulders);
  EXPECT_EQ(mask(1, 0), 0x0100 | kConfirm);
  EXPECT_EQ(mask(3, 0), 0x0008 | kUp);
  EXPECT_EQ(mask(4, 0), mask(0, 0) | mask(1, 0) | mask(3, 0));
  EXPECT_EQ(mask(4, 0x20), mask(0, 0x20) | mask(1, 0x20) | mask(3, 0x20));
  frame({0x1160, 0x0100, 0, 0x0008});  // A joins: the combination with A goes down now
  EXPECT_EQ(mask(0, 8), 0x0100 | kConfirm | kShouldersA);
  EXPECT_EQ(mask(0, 0) & kShouldersA, kShouldersA);
  EXPECT_EQ(mask(1, 8), 0u);
  frame({0x1120, 0x0100, 0, 0x0008});  // L up: released, the combinations are not held
  EXPECT_EQ(mask(0, 0x18), 0x0040u);
  EXPECT_EQ(mask(0, 0) & (kShoulders | kShouldersA), 0u);
  f.cpu().regs.gpr[3] = 4;
  f.cpu().regs.gpr[4] = 77;
  rt::write32(f.cpu(), kMap + 48 * 4 + 0x28, 5);
  f.call(kSetTimers);
  for (u32 i = 0; i < 4; ++i) EXPECT_EQ(rt::read32(f.cpu(), kMap + 48 * i + 0x28), 77u);
  EXPECT_EQ(rt::read32(f.cpu(), kMap + 48 * 4 + 0x28), 5u);
}

// A held on port 2: fires on the press, after the delay of 3 plus one frame,
// then every interval plus one frames, the interval shortening with the hold.
TEST_F(Masks, RepeatFollowsDelayAndIntervals) {
  std::vector<int> fired;
  for (int n = 0; n < 20; ++n) {
    frame({0, 0, 0x0100});
    if (mask(2, 0x20) != 0) fired.push_back(n);
  }
  EXPECT_EQ(fired, (std::vector<int>{0, 4, 7, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19}));
  EXPECT_EQ(mask(1, 0x20), 0u);
  EXPECT_EQ(rt::read32(f.cpu(), kMap + 48 * 2 + 0x2C), 9u);  // held at the cap
}

}  // namespace
}  // namespace korv::game::gm_controller_masks_smoke
