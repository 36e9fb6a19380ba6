// The small fighter field helpers at the end of the common unit on the port
// fixture: the kind-and-byte test, the two flag bits, the -1.0 marker, the
// friction-scaled velocity, the product and the grounded slot reset.
#include <gtest/gtest.h>

#include <bit>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "engine_smoke.h"
#include "game/testing/port_fixture.h"
#include "rt/access.h"
#include "sub26_stores.h"

namespace korv::game::sub26_tests {
namespace {

// Checks seven small routines, each by planting the fields it reads, calling it with the fighter
// in r3 and comparing the result register or the list of stores. Expected lists are compared
// whole, so a write to another fighter field fails the test as surely as a wrong value.
constexpr u32 ftCommon_80080144 = 0x80080144;
constexpr u32 ftCommon_80080460 = 0x80080460;
constexpr u32 ftCommon_80080474 = 0x80080474;
constexpr u32 ftCommon_80080484 = 0x80080484;
constexpr u32 ftCommon_800804A0 = 0x800804A0;
constexpr u32 ftCommon_800804EC = 0x800804EC;
constexpr u32 ftCommon_800804FC = 0x800804FC;
constexpr u32 ft_GetGroundFrictionMultiplier = 0x80084A40;

constexpr u32 kFighter = 0x80500000;


class Sub26FieldHelpers : public ::testing::Test {
 protected:
  Sub26FieldHelpers() { f.register_unit("vantor/ft/ftcommon"); }
  testing::PortFixture f;
};

TEST_F(Sub26FieldHelpers, KindAndByteTest) {
  struct Case {
    u32 kind;
    u8 byte;
    u32 result;
  };
  // The answer is 1 for kinds 10 and 11 with a byte of at least 2. Kinds 9 and 12 sit just outside
  // the range, and 255 must pass, so the byte is compared as unsigned.
  const Case cases[] = {{12, 200, 0}, {9, 200, 0}, {10, 1, 0}, {10, 2, 1}, {10, 255, 1}, {11, 2, 1}, {11, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(fmt::format("kind {} byte {}", c.kind, c.byte));
    f.set_u32(kFighter + 0x4, c.kind);
    f.set_u8(kFighter + 0x619, c.byte);
    f.cpu().regs.gpr[3] = kFighter;
    EXPECT_TRUE(f.call(ftCommon_80080144).empty());
    EXPECT_EQ(f.cpu().regs.gpr[3], c.result);
  }
}

TEST_F(Sub26FieldHelpers, FlagBitsTouchOnlyTheirBit) {
  struct Case {
    u32 function;
    u8 before, after;
  };
  // ftCommon_80080460 sets bit 0x02. ftCommon_80080474 copies bit 0x04 into bit 0x02: 0xFB has
  // 0x04 clear and drops to 0xF9, while 0x0D has it set and rises to 0x0F.
  const Case cases[] = {{ftCommon_80080460, 0x00, 0x02}, {ftCommon_80080460, 0xFD, 0xFF},
                        {ftCommon_80080474, 0xFB, 0xF9}, {ftCommon_80080474, 0x04, 0x06},
                        {ftCommon_80080474, 0x0D, 0x0F}, {ftCommon_80080474, 0x02, 0x00}};
  for (const Case& c : cases) {
    SCOPED_TRACE(fmt::format("{:#x} {:#x}", c.function, c.before));
    f.set_u8(kFighter + 0x2225, c.before);
    f.cpu().regs.gpr[3] = kFighter;
    EXPECT_EQ(fighter_stores(f.call(c.function)), std::vector<std::string>{store8(kFighter + 0x2225, c.after)});
  }
}

TEST_F(Sub26FieldHelpers, OnlyExactlyMinusOneIsCleared) {
  struct Case {
    u32 value;
    bool cleared;
  };
  // The field is compared for equality with -1.0; NaN is equal to nothing and so stays.
  const Case cases[] = {{bits(-1.0f), true}, {bits(-0.999f), false}, {bits(1.0f), false}, {0x7FC00000, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(fmt::format("{:#x}", c.value));
    f.set_u32(kFighter + 0x2138, c.value);
    f.cpu().regs.gpr[3] = kFighter;
    EXPECT_EQ(fighter_stores(f.call(ftCommon_80080484)),
              c.cleared ? std::vector<std::string>{store(kFighter + 0x2138, 0)} : std::vector<std::string>{});
  }
}

TEST_F(Sub26FieldHelpers, VelocityIsScaledByAFrictionBelowOne) {
  engine_smoke::plant_bl_calls(f, ftCommon_800804A0, {ft_GetGroundFrictionMultiplier});
  f64 m = 1.0;
  // m is captured by reference, so each case below can change the multiplier.
  f.stub(ft_GetGroundFrictionMultiplier, [&](rt::Cpu& cpu) { cpu.regs.fpr[1] = {m, m}; });
  struct Case {
    f64 m, v;
    f32 stored;
  };
  // Callers hand singles; a stfs of a wider double keeps its leading bits.
  const Case cases[] = {{1.0, f64(0.1f), 0.1f}, {0.5, 3.0, 1.5f}, {std::bit_cast<f64>(0x7FF8000000000000ull), 3.0, 3.0f}};
  // 3.0 with a multiplier of 0.5 is stored as 1.5. A NaN multiplier is not below one, so the
  // velocity is stored unscaled as 3.0.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.m);
    m = c.m;
    f.cpu().regs.gpr[3] = kFighter;
    f.cpu().regs.fpr[1] = {c.v, c.v};
    EXPECT_EQ(fighter_stores(f.call(ftCommon_800804A0)), std::vector<std::string>{store(kFighter + 0xE8, bits(c.stored))});
    EXPECT_EQ(f.calls().back().arg(3), kFighter);
    EXPECT_EQ(f.calls().back().lr, ftCommon_800804A0 + 4);
  }
}

TEST_F(Sub26FieldHelpers, ProductAndGroundedSlotReset) {
  f.set_f32(kFighter + 0x40, 1.1f);
  f.set_f32(kFighter + 0x34, 3.0f);
  f.cpu().regs.gpr[3] = kFighter;
  f.call(ftCommon_800804EC);
  // The product is rounded to single before it is returned; a double product of the same inputs
  // would differ.
  EXPECT_EQ(f.cpu().regs.fpr[1].ps0, f64(1.1f * 3.0f));

  // With 1 at 0xE0 the fighter is airborne and the slot is left alone.
  f.set_u32(kFighter + 0xE0, 1);
  f.cpu().regs.gpr[3] = kFighter;
  EXPECT_TRUE(fighter_stores(f.call(ftCommon_800804FC)).empty());
  f.set_u32(kFighter + 0xE0, 0);
  f.cpu().regs.gpr[3] = kFighter;
  // Slot 6 stands for no player, and -1 goes into the word after it.
  EXPECT_EQ(fighter_stores(f.call(ftCommon_800804FC)),
            (std::vector<std::string>{store(kFighter + 0x18C4, 6), store(kFighter + 0x18C8, 0xFFFFFFFF)}));
}

}  // namespace
}  // namespace korv::game::sub26_tests
