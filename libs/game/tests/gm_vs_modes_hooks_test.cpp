// The special versus modes' rule hooks: each one's stores into the start
// record, exactly and in order, over records that hold other values (so a
// bit or byte the hook should not touch shows), without a frame, without a
// call, and without reading the kept record in r4.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <string>
#include <vector>

#include "gm_vs_modes_fixture.h"

namespace korv::game::gm_vs_modes_hooks_test {
namespace {

using gm_vs_modes_testing::ModeFixture;

constexpr u32 kRecord = 0x80780000;  // r3: the rules block or player entry
constexpr u32 kKept = 0x80790000;    // r4: the kept counterpart

struct HookCase {
  const char* unit;
  u32 hook;
  u32 size;  // of the record it writes: rules block or player entry
  // The stores, "ADDR: BYTES" relative to the record, after a fill of `seed`.
  u8 seed;
  std::vector<std::pair<u32, std::string>> stores;
};

TEST(GmVsModesHooks, EachHookStoresItsFieldsInOrderAndNothingElse) {
  const HookCase cases[] = {
      {"vantor/gm/gmsupersudden", 0x801B8C5C, 36, 0x11, {{18, "012C"}}},
      {"vantor/gm/gmtiny", 0x801B8E50, 36, 0x11, {{32, "3EB33333"}, {28, "3F000000"}, {24, "3F800000"}, {11, "01"}}},
      {"vantor/gm/gmgiant", 0x801B9060, 36, 0x11, {{32, "3FE66666"}, {28, "3F800000"}, {24, "3FC00000"}, {11, "02"}}},
      {"vantor/gm/gmfixedcamera", 0x801B9FB8, 96, 0x11, {{56, "80165290"}}},
      {"vantor/gm/gmslomo", 0x801BA5B4, 96, 0x11, {{52, "3F000000"}}},
      {"vantor/gm/gmlightning", 0x801BA7AC, 96, 0x11, {{52, "3FA00000"}}},
  };
  for (const HookCase& c : cases) {
    SCOPED_TRACE(fmt::format("{} {:#010x}", c.unit, c.hook));
    ModeFixture s({c.unit});
    s.fill(kRecord, c.size, c.seed);
    s.fill(kKept, c.size, 0x77);
    s.run(c.hook, {kRecord, kKept});
    std::vector<std::string> want;
    for (const auto& [off, bytes] : c.stores) want.push_back(fmt::format("{:08X}: {}", kRecord + off, bytes));
    EXPECT_EQ(testing::store_texts(s.log), want);
    EXPECT_TRUE(s.f.calls().empty());
    EXPECT_EQ(s.cpu().regs.gpr[1], testing::kStackTop);
  }
}

// The single-button and invisible hooks set one bit of one byte: over a byte
// with that bit clear and every other bit in either state.
TEST(GmVsModesHooks, BitHooksSetOnlyTheirBit) {
  const struct {
    const char* unit;
    u32 hook;
    u32 byte;
    u8 mask;
  } hooks[] = {
      {"vantor/gm/gmsinglebutton", 0x801BA1B4, 2, 0x10},
      {"vantor/gm/gminvisible", 0x801BA3B4, 12, 0x08},
  };
  for (const auto& h : hooks) {
    for (const u8 before : {u8(0x00), u8(~h.mask), u8(0x5A & ~h.mask), u8(0xFF)}) {
      SCOPED_TRACE(fmt::format("{} byte {:#04x}", h.unit, before));
      ModeFixture s({h.unit});
      s.fill(kRecord, 96, 0x23);
      s.f.set_u8(kRecord + h.byte, before);
      s.run(h.hook, {kRecord, kKept});
      EXPECT_EQ(s.stores_in(kRecord, 96),
                std::vector<std::string>{fmt::format("{:08X}: {:02X}", kRecord + h.byte, before | h.mask)});
      EXPECT_TRUE(s.stores_outside(kRecord, 96).empty());
      EXPECT_TRUE(s.f.calls().empty());
    }
  }
}

}  // namespace
}  // namespace korv::game::gm_vs_modes_hooks_test
