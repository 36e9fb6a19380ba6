// Setting up the shield, reflect and absorb bubbles on the port fixture: the
// flag bits one at a time in their order, the callbacks, the part's joint,
// the radius and the offset copy, and the reflect parameters.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <fmt/format.h>

#include "game/testing/port_fixture.h"
#include "rt/access.h"
#include "sub26_stores.h"
#include "sub27_fixture_records.h"

namespace korv::game::sub27_tests {
namespace {

using sub26_tests::bits;
using sub26_tests::store;
using sub26_tests::store8;

// Guest entry points, passed to the port fixture's call(). The tests give them the object in r3, a
// descriptor in r4 and a callback in r5.
constexpr u32 ftColl_8007B1B8 = 0x8007B1B8;
constexpr u32 ftColl_CreateReflectHit = 0x8007B23C;
constexpr u32 ftColl_CreateAbsorbHit = 0x8007B2C4;

// The object holds the record's address at +0x2C and the record holds the part table's address at
// +0x5E8, so a joint is reached only through both pointers.
constexpr u32 kGObj = 0x80600000, kF = 0x80500000;
constexpr u32 kParts = 0x80530000, kDesc = 0x80531000;

class Sub27Bubbles : public ::testing::Test {
 protected:
  Sub27Bubbles() {
    f.register_unit("vantor/ft/ftcoll");
    f.set_u32(kGObj + 0x2C, kF);
    f.set_u32(kF + 0x5E8, kParts);
    // Part entries are 16 bytes apart and start with the joint. Distinct joint addresses show
    // which part was looked up: 0x80700500 can only be part 5.
    for (u32 p = 0; p < 8; ++p) f.set_u32(kParts + 16 * p, 0x80700000 + p * 0x100);
  }
  std::vector<std::string> run(u32 fn, u32 r5 = 0) {
    f.cpu().regs.gpr[3] = kGObj;
    f.cpu().regs.gpr[4] = kDesc;
    f.cpu().regs.gpr[5] = r5;
    return runs(f.call(fn));
  }
  testing::PortFixture f;
};

// Floats stored at adjacent addresses appear as one entry, the first address followed by 24 hex
// digits. Raw bits make the comparison exact.
std::string vec(u32 addr, f32 x, f32 y, f32 z) {
  return fmt::format("{:08X}: {:08X}{:08X}{:08X}", addr, bits(x), bits(y), bits(z));
}

TEST_F(Sub27Bubbles, TheShieldSetsItsFlagClearsItsOptionsThenFills) {
  // 0x7D has 0x80 clear and 0x40, 0x20, 0x10 and 0x08 set, so each of the five flag steps changes
  // the byte: FD, BD, 9D, 8D, 85. The remaining 0x05 must survive.
  f.set_u8(kF + 0x221B, 0x7D);
  f.set_u32(kDesc + 0x00, 5);
  f.set_f32(kDesc + 0x04, 1.5f);
  f.set_f32(kDesc + 0x08, -2.5f);
  f.set_f32(kDesc + 0x0C, 0.125f);
  f.set_f32(kDesc + 0x10, 9.75f);
  // This byte lies right behind the joint word at +0x19C0; the set-up must leave it as it is.
  f.set_u8(kF + 0x19C4, 0x80);
  EXPECT_EQ(run(ftColl_8007B1B8, 0x80123450),
            (std::vector<std::string>{store8(kF + 0x221B, 0xFD), store8(kF + 0x221B, 0xBD), store8(kF + 0x221B, 0x9D),
                                      store8(kF + 0x221B, 0x8D), store8(kF + 0x221B, 0x85),
                                      store(kF + 0x21C4, 0x80123450), store(kF + 0x19C0, 0x80700500),
                                      store(kF + 0x19E0, bits(9.75f)), vec(kF + 0x19D4, 1.5f, -2.5f, 0.125f)}));
  EXPECT_EQ(rt::read8(f.cpu(), kF + 0x19C4), 0x80);
}

TEST_F(Sub27Bubbles, TheReflectBubbleTakesItsParametersAndOnlyTheLowestFlagBit) {
  for (u8 flag : {0xFEu, 0x01u, 0xFFu}) {
    SCOPED_TRACE(flag);
    testing::PortFixture g;
    g.register_unit("vantor/ft/ftcoll");
    g.set_u32(kGObj + 0x2C, kF);
    g.set_u32(kF + 0x5E8, kParts);
    g.set_u32(kParts + 16 * 2, 0x80700200);
    // From 0x0B, setting 0x10 gives 0x1B and clearing 0x08 gives 0x13. Bits 0x02 and 0x01 stay.
    g.set_u8(kF + 0x2218, 0x0B);
    g.set_u32(kDesc + 0x00, 2);
    g.set_u32(kDesc + 0x04, 0xFFFFFFF3);
    g.set_f32(kDesc + 0x08, 3.0f);
    g.set_f32(kDesc + 0x0C, 4.0f);
    g.set_f32(kDesc + 0x10, 5.0f);
    g.set_f32(kDesc + 0x14, 6.5f);
    g.set_f32(kDesc + 0x18, 0.75f);
    g.set_f32(kDesc + 0x1C, 1.25f);
    g.set_u8(kDesc + 0x20, flag);
    g.cpu().regs.gpr[3] = kGObj;
    g.cpu().regs.gpr[4] = kDesc;
    g.cpu().regs.gpr[5] = 0x80456780;
    const auto stores = runs(g.call(ftColl_CreateReflectHit));
    // Bit 0 of the descriptor byte lands in 0x04 of the flags. With 0xFE the bit is 0 and the byte
    // stays 0x13, yet the store is still expected.
    const u8 with_flag = (flag & 1) ? 0x17 : 0x13;
    EXPECT_EQ(stores, (std::vector<std::string>{
                          store8(kF + 0x2218, 0x1B), store8(kF + 0x2218, 0x13), store(kF + 0x21C8, 0x80456780),
                          fmt::format("{:08X}: FFFFFFF3{:08X}{:08X}", kF + 0x1A30, bits(0.75f), bits(1.25f)),
                          store8(kF + 0x2218, with_flag), store(kF + 0x19E4, 0x80700200),
                          store(kF + 0x1A04, bits(6.5f)), vec(kF + 0x19F8, 3.0f, 4.0f, 5.0f)}));
  }
}

TEST_F(Sub27Bubbles, TheAbsorbBubbleClearsItsExtraBitAndLeavesTheReflectBits) {
  // 0x1D becomes 0x1F when 0x02 is set and 0x1E when 0x01 is cleared; 0x10, 0x08 and 0x04, which
  // the reflect set-up writes, keep their values.
  f.set_u8(kF + 0x2218, 0x1D);
  f.set_u32(kDesc + 0x00, 7);
  f.set_f32(kDesc + 0x04, -1.0f);
  f.set_f32(kDesc + 0x08, -2.0f);
  f.set_f32(kDesc + 0x0C, -3.0f);
  f.set_f32(kDesc + 0x10, 4.5f);
  // Both callback words are filled beforehand, and the expected list has no store to either of
  // them.
  f.set_u32(kF + 0x21C4, 0x11);
  f.set_u32(kF + 0x21C8, 0x22);
  EXPECT_EQ(run(ftColl_CreateAbsorbHit),
            (std::vector<std::string>{store8(kF + 0x2218, 0x1F), store8(kF + 0x2218, 0x1E),
                                      store(kF + 0x1A08, 0x80700700), store(kF + 0x1A28, bits(4.5f)),
                                      vec(kF + 0x1A1C, -1.0f, -2.0f, -3.0f)}));
}

}  // namespace
}  // namespace korv::game::sub27_tests
