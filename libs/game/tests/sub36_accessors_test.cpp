// The leaf accessors of the stage state on the port fixture: getters by
// table, setters by their one store, the two bits of the state byte and the
// map parameter slots (addresses out, byte copies in).
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <string>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "game/testing/port_fixture.h"
#include "rt/access.h"

namespace korv::game::sub36_tests {
namespace {

using testing::PortFixture;

// Base of the stage state; the field offsets in the tables below count from here.
constexpr u32 kStageInfo = 0x8049E6C8;

// A fresh stage state for each check, so that one accessor's store cannot feed the next.
struct Accessors {
  PortFixture f;
  Accessors() {
    f.register_unit("vantor/gr/ground");
    // Each word holds its own offset under a 0xA tag, so a getter that reads the wrong field
    // returns a value that names the field it read.
    for (u32 o = 0; o < 0x748; o += 4) f.set_u32(kStageInfo + o, 0xA0000000 | o);
  }
};

TEST(StageAccessors, GettersReadTheirField) {
  struct Case {
    u32 addr;
    // Index for the array getter; the other getters take no argument and get 0.
    u32 r3;
    u32 field;   // offset, word unless noted
    u32 value;
    u32 want;
  };
  // The rows at +0x84 test masks. All bits set yields 0x330, while 0xFFFFFFDF, with just bit 0x20
  // clear, yields 0, so the second getter keeps that bit alone. Index 63 reads the word at 0x180 +
  // 4 * 63 = 0x27C.
  const std::vector<Case> cases = {
      {0x801C49F8, 0, 0x6C0, 0x80123450, 0x80123450},
      {0x801C2BA4, 63, 0x180 + 4 * 63, 0x80111111, 0x80111111},
      {0x801C1D84, 0, 0x84, 0xFFFFFFFF, 0x330},
      {0x801C1D98, 0, 0x84, 0xFFFFFFDF, 0},
      {0x801C1DAC, 0, 0x84, 0x00000100, 0x100},
      {0x801C1DC0, 0, 0x84, 0x000000FF, 0x80},
      {0x801C1E84, 0, 0x12C, 0x80777770, 0x80777770},
      {0x801C5764, 0, 0x6D8, 0xFFFFFFFE, 0xFFFFFFFE},
      {0x801C5794, 0, 0x740, 0x14, 0x14},
      {0x801C5A94, 0, 0x98, 0xFFFFFFFF, 0xFFFFFFFF},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(fmt::format("{:#x}", c.addr));
    Accessors a;
    a.f.set_u32(kStageInfo + c.field, c.value);
    a.f.cpu().regs.gpr[3] = c.r3;
    // A getter must not write to memory.
    EXPECT_TRUE(a.f.call(c.addr).empty());
    EXPECT_EQ(a.f.cpu().regs.gpr[3], c.want);
  }
  // Halfword fields are sign-extended: 0x8002 comes back as 0xFFFF8002.
  for (const auto& [addr, field] : std::vector<std::pair<u32, u32>>{{0x801C1DD4, 0x6D0}, {0x801C5774, 0x6DC}}) {
    Accessors a;
    a.f.set_u16(kStageInfo + field, 0x8002);
    a.f.call(addr);
    EXPECT_EQ(a.f.cpu().regs.gpr[3], 0xFFFF8002u) << std::hex << addr;
  }
  Accessors a;
  // Returns the address of the field at +0xA0, not its content.
  a.f.call(0x801C2AD8);
  EXPECT_EQ(a.f.cpu().regs.gpr[3], 0x8049E768u);
  // A signalling NaN. Widening moves the fraction up 29 bits, so its 1 becomes 0x20000000 and the
  // quiet bit stays clear. Bits are compared because a NaN is unequal to itself.
  a.f.set_u32(kStageInfo + 0x6E0, 0x7F800001);
  a.f.call(0x801C57F0);
  EXPECT_EQ(std::bit_cast<u64>(a.f.cpu().regs.fpr[1].ps0), 0x7FF0000020000000u);
  // Two steps: entry 110 of a pointer table, then the word at +0x28 of what it points to.
  a.f.set_u32(0x803DFEDC + 4 * 110, 0x80460000);
  a.f.set_u32(0x80460028, 0x12345678);
  a.f.cpu().regs.gpr[3] = 110;
  a.f.call(0x801C5AD0);
  EXPECT_EQ(a.f.cpu().regs.gpr[3], 0x12345678u);
}

TEST(StageAccessors, SettersStoreOneWord) {
  struct Case {
    u32 addr;
    u32 r3, r4;
    std::string store;
  };
  // The two array setters take their arguments in opposite order. The first stores r3 at index r4,
  // 0x180 + 4 * 5 = 0x194; the second stores r4 at index r3, 0x280 + 4 * 260 = 0x690. The setter
  // at 0x801C5750 ignores its argument and clears the field the row above it sets.
  const std::vector<Case> cases = {
      {0x801C2BBC, 0x80ABC000, 5, "8049E85C: 80ABC000"},
      {0x801C2D0C, 260, 0x80DEF000, "8049ED58: 80DEF000"},
      {0x801C5740, 0xFFFFFFF0, 0, "8049EDA0: FFFFFFF0"},
      {0x801C5750, 0x55, 0, "8049EDA0: 00000000"},
      {0x801C5784, 0x20, 0, "8049EE08: 00000020"},
      {0x801C5A84, 0x3F, 0, "8049E760: 0000003F"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(fmt::format("{:#x}", c.addr));
    Accessors a;
    a.f.cpu().regs.gpr[3] = c.r3;
    a.f.cpu().regs.gpr[4] = c.r4;
    EXPECT_EQ(testing::store_texts(a.f.call(c.addr)), std::vector<std::string>{c.store});
  }
}

TEST(StageAccessors, StateBitsAreSetFromTheLowBitAndReadAsZeroOrOne) {
  struct Case {
    u32 setter, getter;
    u8 mask;
  };
  for (const Case& c : {Case{0x801C1E00, 0x801C1E18, 0x20}, Case{0x801C5AA4, 0x801C5ABC, 0x40}}) {
    // Only the low bit of the argument counts, so 2 clears and 3 sets. For mask 0x20, 0xFF with 2
    // becomes 0xDF and 0x9F with 3 becomes 0xBF; the remaining bits must survive.
    for (const auto& [before, value] : std::vector<std::pair<u8, u32>>{{0x00, 1}, {0xFF, 2}, {0xFF, 0xFFFFFFFF}, {0x9F, 3}}) {
      SCOPED_TRACE(fmt::format("{:#x} {:#x} {:#x}", c.setter, before, value));
      Accessors a;
      a.f.set_u8(kStageInfo + 0x8C, before);
      a.f.cpu().regs.gpr[3] = value;
      const u8 after = (value & 1) ? (before | c.mask) : (before & ~c.mask);
      EXPECT_EQ(testing::store_texts(a.f.call(c.setter)),
                std::vector<std::string>{fmt::format("8049E754: {:02X}", after)});
      a.f.call(c.getter);
      // The getter answers 0 or 1, not the mask itself.
      EXPECT_EQ(a.f.cpu().regs.gpr[3], (value & 1));
    }
  }
}

TEST(StageAccessors, MapSlotsGiveAddressesAndCopyFourBytes) {
  // Each row is the slot's offset in the map parameters, its setter and its getter.
  const std::vector<std::array<u32, 3>> slots = {
      {0xB8, 0x801C052C, 0x801C0604}, {0xBC, 0x801C05D4, 0x801C0690}, {0xC0, 0x801C0544, 0x801C0618},
      {0xC4, 0x801C058C, 0x801C0654}, {0xC8, 0x801C05EC, 0x801C06A4}, {0xCC, 0x801C05A4, 0x801C0668},
      {0xD0, 0x801C055C, 0x801C062C}, {0xD4, 0x801C05BC, 0x801C067C}, {0xD8, 0x801C0574, 0x801C0640}};
  constexpr u32 kMap = 0x80470000;
  for (const auto& [slot, setter, getter] : slots) {
    SCOPED_TRACE(fmt::format("+{:#x}", slot));
    Accessors a;
    // The slots are reached through this pointer, not inside the stage state.
    a.f.set_u32(kStageInfo + 0x6B0, kMap);
    a.f.call(getter);
    EXPECT_EQ(a.f.cpu().regs.gpr[3], kMap + slot);
    a.f.set_u32(0x80480001, 0xC0FFEE42);  // unaligned source
    a.f.cpu().regs.gpr[3] = 0x80480001;
    std::string bytes;
    for (const mem::WriteLogEntry& e : a.f.call(setter)) {
      // Checked per logged write, so the copy may be split in any way but must stay within its
      // four bytes.
      EXPECT_GE(e.addr, kMap + slot);
      EXPECT_LT(e.addr, kMap + slot + 4);
    }
    EXPECT_EQ(rt::read32(a.f.cpu(), kMap + slot), 0xC0FFEE42u);
  }
}

}  // namespace
}  // namespace korv::game::sub36_tests
