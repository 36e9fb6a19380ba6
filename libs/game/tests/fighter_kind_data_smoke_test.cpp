// A few kind-data, attribute, camera and action-script functions on the port
// fixture, where they make no guest call: the size formula, the reference
// counts, a motion's table entry, the scaled camera copy and two one-word
// script commands.
#include <gtest/gtest.h>

#include <bit>

#include "game/testing/port_fixture.h"
#include "rt/access.h"

namespace korv::game::fighter_kind_data_smoke_test {
namespace {

// Calls guest functions by address on a PortFixture and compares registers or guest memory with
// worked values. Arguments are loaded anew before a call that takes them, since results come back
// in the same registers. The fixture links the GObj to its fighter record; each test plants
// whatever else its function reads.
constexpr u32 kSizeFormula = 0x800CF594;
constexpr u32 kResetRefCounts = 0x8008549C;
constexpr u32 kMotionEntry = 0x80085FD4;
constexpr u32 kScaledCopy = 0x80076018;
constexpr u32 kSetVariable = 0x80071820;
constexpr u32 kCopyFlag2218 = 0x80071B28;
constexpr u32 kRefCounts = 0x8045996C;

constexpr u32 kGObj = 0x80600000;
constexpr u32 kFighter = 0x80610000;
constexpr u32 kState = kFighter + 0x3E4;
constexpr u32 kScript = 0x80640000;

struct KindDataSmoke : ::testing::Test {
  KindDataSmoke() {
    for (const char* unit : {"vantor/ft/ftchangeparam", "vantor/ft/ftdata", "vantor/ft/ftcamera", "vantor/ft/ftaction"})
      f.register_unit(unit);
    f.set_u32(kGObj + 0x2C, kFighter);
  }
  f32 single(u32 addr) { return std::bit_cast<f32>(rt::read32(f.cpu(), addr)); }
  testing::PortFixture f;
};

TEST_F(KindDataSmoke, SizeFormulaFollowsTheWeight) {
  struct Case {
    f32 value, scale, weight, result;
  };
  // At scale 2, weights 0, 0.5 and 1 give 10, 15 and 20, a straight line, while scale 0.5 at
  // weight 2 gives 10 * 0.5 / 2 = 2.5. Negative weights invert the effect: 10 / 2 = 5 and 10 * 2 *
  // 2 = 40.
  for (const Case c : {Case{10, 2, 1, 20}, Case{10, 2, 0.5f, 15}, Case{10, 2, 0, 10}, Case{10, 0.5f, 1, 5},
                       Case{10, 0.5f, 2, 2.5f}, Case{10, 2, -1, 5}, Case{10, 0.5f, -2, 40}}) {
    f.cpu().regs.fpr[1].ps0 = c.value;
    f.cpu().regs.fpr[2].ps0 = c.scale;
    f.cpu().regs.fpr[3].ps0 = c.weight;
    f.call(kSizeFormula);
    EXPECT_EQ(f.cpu().regs.fpr[1].ps0, f64(c.result)) << c.value << " " << c.scale << " " << c.weight;
  }
}

TEST_F(KindDataSmoke, ReferenceCountsAndMotionEntries) {
  // No count starts at zero, so a word the reset passed over would show.
  for (u32 k = 0; k < 33; ++k) f.set_u32(kRefCounts + 4 * k, k + 7);
  f.call(kResetRefCounts);
  for (u32 k = 0; k < 33; ++k) EXPECT_EQ(rt::read32(f.cpu(), kRefCounts + 4 * k), 0u);

  f.set_u32(kFighter + 0x4, 3);
  f.set_u32(kFighter + 0x24, 0x80650000);
  f.cpu().regs.gpr[3] = kFighter;
  f.cpu().regs.gpr[4] = 5;
  f.call(kMotionEntry);
  // Entries are 24 bytes long, so index 5 lies 120 bytes in, at 0x80650078.
  EXPECT_EQ(f.cpu().regs.gpr[3], 0x80650000u + 24 * 5);
}

TEST_F(KindDataSmoke, ScaledCopyRunsElementByElement) {
  for (u32 i = 0; i < 7; ++i) f.set_f32(0x80660000 + 4 * i, f32(i + 1));
  f.cpu().regs.gpr[3] = 0x80660000;
  f.cpu().regs.gpr[4] = 0x80660004;
  f.cpu().regs.fpr[1].ps0 = 2.0;
  f.call(kScaledCopy);
  // The destination starts one float after the source, so each store feeds the next load: 1
  // becomes 2, then 4, then 8. Loading everything first would leave 6 in element 3.
  for (u32 i = 1; i <= 6; ++i) EXPECT_EQ(single(0x80660000 + 4 * i), f32(1u << i));
}

TEST_F(KindDataSmoke, OneWordCommandsDecodeAndStep) {
  f.set_u32(kState + 0x8, kScript);
  f.set_u32(kScript, (14u << 26) | (3u << 24) | 0xFFFFFF);
  f.cpu().regs.gpr[3] = kGObj;
  f.cpu().regs.gpr[4] = kState;
  f.call(kSetVariable);
  // The 24-bit operand is unsigned: sign extension would give 0xFFFFFFFF here.
  EXPECT_EQ(rt::read32(f.cpu(), kFighter + 0x220C), 0x00FFFFFFu);
  EXPECT_EQ(rt::read32(f.cpu(), kState + 0x8), kScript + 4);

  for (const u32 operand : {3u, 2u}) {
    f.set_u32(kScript + 4, (20u << 26) | operand);
    f.cpu().regs.gpr[3] = kGObj;
    f.cpu().regs.gpr[4] = kState;
    f.call(kCopyFlag2218);
    EXPECT_EQ((rt::read8(f.cpu(), kFighter + 0x2218) & 0x20) != 0, operand == 3);
  }
  EXPECT_EQ(rt::read32(f.cpu(), kState + 0x8), kScript + 12);
}

}  // namespace
}  // namespace korv::game::fighter_kind_data_smoke_test
