// The damage logs and the damage intake on the port fixture: clearing the
// counts, the multipliers of raw damage, the armour pool and the integer
// damage of the intake with its over-limit report, and the log-0 append with
// its store order and its full-log refusal.
#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "engine_smoke.h"
#include "game/testing/port_fixture.h"
#include "rt/access.h"
#include "sub26_stores.h"
#include "sub27_fixture_records.h"

namespace korv::game::sub27_tests {
namespace {

using sub26_tests::bits;
using sub26_tests::store;

constexpr u32 ftColl_800765E0 = 0x800765E0;
constexpr u32 ftColl_800765F0 = 0x800765F0;
constexpr u32 ftColl_80076640 = 0x80076640;
constexpr u32 ftColl_80076764 = 0x80076764;
constexpr u32 OSReport = 0x803456A8;
constexpr u32 kAssert = 0x80388220;

// The logs lie 0x320 bytes apart, which is 20 entries of 0x28 bytes. That is the same 20 at which
// the append refuses.
constexpr u32 kLog0 = 0x80459278;
constexpr u32 kLog1 = 0x80459598;
constexpr u32 kLog0Count = 0x804D6558;
constexpr u32 kLog1Count = 0x804D655C;
// Passed to the assertion in r3 and r5, with a line number between them in r4.
constexpr u32 kFileName = 0x803C0C74;
constexpr u32 kFalse = 0x804D3A68;

// Plain scratch addresses, far enough apart that the fields used here do not overlap.
constexpr u32 kFighter = 0x80500000;
constexpr u32 kCommonData = 0x80520000;
constexpr u32 kDamage = 0x80530000;  // the caller's f32 damage value
constexpr u32 kHitRecord = 0x80531000;

class Sub27DamageLog : public ::testing::Test {
 protected:
  // Prepares the two routines that can report, each with its own pair of planted calls. The
  // clearing and multiplier routines are expected to call nothing and need no planting.
  Sub27DamageLog() {
    f.register_unit("vantor/ft/ftcoll");
    engine_smoke::plant_bl_calls(f, ftColl_80076640, {OSReport, kAssert});
    engine_smoke::plant_bl_calls(f, ftColl_80076764, {OSReport, kAssert});
    f.stub(OSReport);
    f.stub(kAssert);
    f.set_u32(0x804D6554, kCommonData);  // p_ftCommonData
    f.set_f32(0x804D82E0, 0.0f);
    // The damage limit that the intake compares against.
    f.set_f32(0x804D82E4, 500.0f);
  }
  testing::PortFixture f;
};

TEST_F(Sub27DamageLog, ClearingResetsBothCountsInOrderAndKeepsTheEntries) {
  f.set_u32(kLog0Count, 7);
  f.set_u32(kLog1Count, 3);
  // Marker words in both logs, one of them inside a later entry, would expose a clear that wiped
  // entries as well as counts.
  f.set_u32(kLog0 + 2 * 0x28, 0x11223344);
  f.set_u32(kLog1, 0x55667788);
  const auto stores = data_stores(f.call(ftColl_800765E0));
  // Comparing the whole list checks the order, log 0 first, and also that nothing else is written.
  // Old entries stay in memory and are dead only because the counts are zero.
  EXPECT_EQ(stores, (std::vector<std::string>{store(kLog0Count, 0), store(kLog1Count, 0)}));
  EXPECT_EQ(rt::read32(f.cpu(), kLog0 + 2 * 0x28), 0x11223344u);
  EXPECT_EQ(rt::read32(f.cpu(), kLog1), 0x55667788u);
  EXPECT_TRUE(f.calls().empty());
}

// One setup of the fighter and the source, with the two optional factors it should bring in. The
// victim's own factor applies in every case and so has no flag.
struct MultiplierCase {
  const char* what;
  u32 partner;    // Fighter+0x1A58
  u32 source;     // r4
  u8 flags221B;   // bit 0x04 ignores the partner rule
  u32 action;     // Fighter+0x10
  bool partner_factor, action_factor;
};

TEST_F(Sub27DamageLog, RawDamageTakesThePartnerActionAndVictimMultipliers) {
  // The partner factor needs a partner that is not the source, and bit 0x04 of the flags clear.
  // 0xFB ^ 0xFF is 0x04 alone, and 0xFB is every other bit. The action factor belongs to state
  // 0x145, and its neighbour 0x144 does not get it.
  const MultiplierCase cases[] = {
      {"no partner", 0, 0, 0, 0x20, false, false},
      {"partner, unknown source", 0x80600000, 0, 0, 0x20, true, false},
      {"partner is the source", 0x80600000, 0x80600000, 0, 0x20, false, false},
      {"partner rule ignored", 0x80600000, 0, 0xFB ^ 0xFF, 0x20, false, false},
      {"other bits do not ignore it", 0x80600000, 0, 0xFB, 0x20, true, false},
      {"action state 0x145", 0, 0, 0, 0x145, false, true},
      {"partner and action state", 0x80600000, 0x80610000, 0, 0x145, true, true},
      {"action state 0x144", 0, 0, 0, 0x144, false, false},
  };
  // Factors that have no exact binary form, so that a changed order of multiplication or a missing
  // rounding step can show up in the last bits.
  constexpr f32 kRaw = 13.7f, kPartner = 0.37f, kAction = 2.9f, kVictim = 1.13f;
  f.set_f32(kCommonData + 0x128, kPartner);
  f.set_f32(kCommonData + 0x714, kAction);
  f.set_f32(kFighter + 0x182C, kVictim);
  for (const MultiplierCase& c : cases) {
    SCOPED_TRACE(c.what);
    f.set_u32(kFighter + 0x1A58, c.partner);
    f.set_u8(kFighter + 0x221B, c.flags221B);
    f.set_u32(kFighter + 0x10, c.action);
    f.cpu().regs.gpr[3] = kFighter;
    f.cpu().regs.gpr[4] = c.source;
    // Both halves of the paired-single register are filled with the argument.
    f.cpu().regs.fpr[1] = {kRaw, kRaw};
    const auto stores = data_stores(f.call(ftColl_800765F0));
    // Repeats the routine's arithmetic: partner, action, victim, rounded to single precision after
    // each step. Collecting the factors into one product first could round differently.
    f32 d = kRaw;
    if (c.partner_factor) d = d * kPartner;
    if (c.action_factor) d = d * kAction;
    d = d * kVictim;
    EXPECT_EQ(std::bit_cast<u64>(f.cpu().regs.fpr[1].ps0), std::bit_cast<u64>(f64(d)));
    // The routine only returns a value; applying the damage is left to the caller.
    EXPECT_TRUE(stores.empty());
  }
}

// Inputs of one intake and the state it must leave. The result is 0 when the armour took the whole
// hit and 1 when damage went through.
struct IntakeCase {
  const char* what;
  f32 damage;
  u8 flags221C;
  f32 pool;
  i32 largest_before;
  u32 result;
  f32 damage_after, pool_after;
  u8 flags_after;
  f32 accumulated;  // added to the accumulator (NaN: the accumulator becomes NaN)
  i32 largest_after;
  bool reported;
};

// Compares unequal to itself, which the test below uses to tell the NaN row from the others.
constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

// The count is the hit truncated toward zero, except that a nonzero hit truncating to 0 counts as
// 1, and it replaces the old one only if larger. NaN converts to the lowest word and so loses to
// -20; 3.0e9 saturates at 0x7FFFFFFF. In the last row 3 - 4 leaves the pool at -1: the damage
// becomes 1, the count still takes the full 4, and bit 0x08 drops out of 0x49. A pool used up
// exactly keeps its bit.
const IntakeCase kIntake[] = {
    {"zero leaves a larger count", 0.0f, 0x41, 0, 2, 1, 0.0f, 0, 0x41, 0.0f, 2, false},
    {"zero raises a negative count to 0", 0.0f, 0x00, 0, -5, 1, 0.0f, 0, 0x00, 0.0f, 0, false},
    {"negative zero is zero", -0.0f, 0x00, 0, -5, 1, -0.0f, 0, 0x00, -0.0f, 0, false},
    {"0.4 counts as 1", 0.4f, 0x00, 0, 0, 1, 0.4f, 0, 0x00, 0.4f, 1, false},
    {"-0.5 counts as 1", -0.5f, 0x00, 0, 0, 1, -0.5f, 0, 0x00, -0.5f, 1, false},
    {"7.9 counts as 7 but a larger count stays", 7.9f, 0x00, 0, 9, 1, 7.9f, 0, 0x00, 7.9f, 9, false},
    {"7.9 raises 6 to 7", 7.9f, 0x00, 0, 6, 1, 7.9f, 0, 0x00, 7.9f, 7, false},
    {"-3.5 counts as -3", -3.5f, 0x00, 0, -20, 1, -3.5f, 0, 0x00, -3.5f, -3, false},
    {"NaN counts as the lowest word", kNaN, 0x00, 0, -20, 1, kNaN, 0, 0x00, kNaN, -20, false},
    {"exactly 500 is not reported", 500.0f, 0x00, 0, 0, 1, 500.0f, 0, 0x00, 500.0f, 500, false},
    {"above 500 is reported and still taken", 3.0e9f, 0x00, 0, 0, 1, 3.0e9f, 0, 0x00, 3.0e9f, 0x7FFFFFFF, true},
    {"armour soaks all", 4.0f, 0x08 | 0x41, 10.0f, 0, 0, 4.0f, 6.0f, 0x49, 0.0f, 0, false},
    {"armour soaks exactly all", 4.0f, 0x08, 4.0f, 0, 0, 4.0f, 0.0f, 0x08, 0.0f, 0, false},
    {"armour breaks", 4.0f, 0x08 | 0x41, 3.0f, 0, 1, 1.0f, -1.0f, 0x41, 1.0f, 4, false},
};

TEST_F(Sub27DamageLog, IntakeSoaksCountsAndReports) {
  for (const IntakeCase& c : kIntake) {
    SCOPED_TRACE(c.what);
    // A new fixture for each row, because the stored totals and recorded calls would otherwise
    // carry over.
    testing::PortFixture g;
    g.register_unit("vantor/ft/ftcoll");
    engine_smoke::plant_bl_calls(g, ftColl_80076640, {OSReport, kAssert});
    g.stub(OSReport);
    g.stub(kAssert);
    g.set_u32(0x804D6554, kCommonData);
    g.set_f32(0x804D82E0, 0.0f);
    g.set_f32(0x804D82E4, 500.0f);
    constexpr f32 kBefore = 21.25f;
    // The damage is passed by address, since the intake writes the part that got past the armour
    // back to the caller.
    g.set_f32(kDamage, c.damage);
    g.set_u8(kFighter + 0x221C, c.flags221C);
    g.set_f32(kFighter + 0x1834, c.pool);
    g.set_f32(kFighter + 0x1838, kBefore);
    g.set_u32(kFighter + 0x183C, u32(c.largest_before));
    g.cpu().regs.gpr[3] = kFighter;
    g.cpu().regs.gpr[4] = kDamage;
    g.call(ftColl_80076640);
    rt::Cpu& cpu = g.cpu();
    EXPECT_EQ(cpu.regs.gpr[3], c.result);
    // Compared as bits, so that -0.0 is not mistaken for 0.0 and a NaN can still match.
    EXPECT_EQ(rt::read32(cpu, kDamage), bits(c.damage_after));
    EXPECT_EQ(rt::read32(cpu, kFighter + 0x1834), bits(c.pool_after));
    EXPECT_EQ(rt::read8(cpu, kFighter + 0x221C), c.flags_after);
    const f32 acc = std::bit_cast<f32>(rt::read32(cpu, kFighter + 0x1838));
    // Only NaN-ness is checked in the total, not which NaN the addition produced. Other rows must
    // match the single-precision sum exactly.
    if (c.accumulated != c.accumulated)
      EXPECT_TRUE(acc != acc);
    else
      EXPECT_EQ(bits(acc), bits(kBefore + c.accumulated));
    EXPECT_EQ(i32(rt::read32(cpu, kFighter + 0x183C)), c.largest_after);
    if (!c.reported) {
      EXPECT_TRUE(g.calls().empty());
      continue;
    }
    // Must stop the test on a mismatch, as the lines below index both calls.
    ASSERT_EQ(g.calls().size(), 2u);
    const testing::StubCall& report = g.calls()[0];
    EXPECT_EQ(report.target, OSReport);
    EXPECT_EQ(report.arg(3), 0x803C0C58u);
    EXPECT_EQ(report.farg(1), f64(c.damage));
    EXPECT_TRUE(report.float_args());
    // The planted calls occupy the routine's first two words, so their return addresses are entry
    // + 4 and entry + 8. This ties each call to its place in the list.
    EXPECT_EQ(report.lr, ftColl_80076640 + 4);
    const testing::StubCall& assertion = g.calls()[1];
    EXPECT_EQ(assertion.target, kAssert);
    EXPECT_EQ(assertion.arg(3), kFileName);
    EXPECT_EQ(assertion.arg(4), 183u);
    EXPECT_EQ(assertion.arg(5), kFalse);
    EXPECT_EQ(assertion.lr, ftColl_80076640 + 8);
  }
}

// Five of the six registers go into the entry as they are. The fighter in r7 is not stored; it is
// only the source of the three position floats.
void set_append_arguments(rt::Cpu& cpu) {
  cpu.regs.gpr[3] = 3;
  cpu.regs.gpr[4] = 0x1D;
  cpu.regs.gpr[5] = 0x80612340;
  cpu.regs.gpr[6] = kHitRecord;
  cpu.regs.gpr[7] = kFighter;
  cpu.regs.gpr[8] = kFighter + 0x11A0;
}

// A kind-3 entry goes in field order at the count's slot, leaves +0x20 as an
// earlier entry left it, and only then raises the count.
TEST_F(Sub27DamageLog, AppendWritesTheEntryInOrderThenRaisesTheCount) {
  // Slot 5 lies 5 * 0x28 = 0xC8 bytes into the log, at 0x80459340.
  constexpr u32 kEntry = kLog0 + 5 * 0x28;
  f.set_u32(kLog0Count, 5);
  f.set_u32(kEntry + 0x20, bits(77.5f));
  // The entry holds the address of the hit record and also a copy of its word +4, so the record
  // needs a recognisable value there.
  f.set_u32(kHitRecord + 4, 0xCAFEF00D);
  f.set_f32(kFighter + 0xB0, -31.5f);
  f.set_f32(kFighter + 0xB4, 12.25f);
  f.set_f32(kFighter + 0xB8, 0.125f);
  set_append_arguments(f.cpu());
  const auto stores = data_stores(f.call(ftColl_80076764));
  // The three floats are expected as one 12-byte store. The count comes last, so the new entry is
  // complete before it is counted.
  EXPECT_EQ(stores, (std::vector<std::string>{
                        store(kEntry + 0x00, 3), store(kEntry + 0x04, 0x1D), store(kEntry + 0x08, 0x80612340),
                        store(kEntry + 0x0C, kHitRecord), store(kEntry + 0x10, kFighter + 0x11A0),
                        fmt::format("{:08X}: {:08X}{:08X}{:08X}", kEntry + 0x14, bits(-31.5f), bits(12.25f),
                                    bits(0.125f)),
                        store(kEntry + 0x24, 0xCAFEF00D),
                        store(kLog0Count, 6)}));
  EXPECT_EQ(rt::read32(f.cpu(), kEntry + 0x20), bits(77.5f));
  EXPECT_TRUE(f.calls().empty());
}

TEST_F(Sub27DamageLog, AFullLogRefusesTheAppendWithTheOverflowReport) {
  // 0x80000000 is there for the comparison's type: read as signed it would be negative and look
  // like an empty log, so the check must be unsigned.
  for (u32 count : {20u, 21u, 0x80000000u}) {
    SCOPED_TRACE(count);
    testing::PortFixture g;
    g.register_unit("vantor/ft/ftcoll");
    engine_smoke::plant_bl_calls(g, ftColl_80076764, {OSReport, kAssert});
    g.stub(OSReport);
    g.stub(kAssert);
    g.set_u32(kLog0Count, count);
    set_append_arguments(g.cpu());
    const auto stores = data_stores(g.call(ftColl_80076764));
    // A refused append writes nothing, neither a part of the entry nor the count.
    EXPECT_TRUE(stores.empty()) << fmt::format("{}", stores.size());
    ASSERT_EQ(g.calls().size(), 2u);
    EXPECT_EQ(g.calls()[0].target, OSReport);
    EXPECT_EQ(g.calls()[0].arg(3), 0x803C0C80u);
    // The number reported is the capacity, so it stays 20 even when the count is 21.
    EXPECT_EQ(g.calls()[0].arg(4), 20u);
    EXPECT_FALSE(g.calls()[0].float_args());
    EXPECT_EQ(g.calls()[0].lr, ftColl_80076764 + 4);
    EXPECT_EQ(g.calls()[1].target, kAssert);
    EXPECT_EQ(g.calls()[1].arg(3), kFileName);
    EXPECT_EQ(g.calls()[1].arg(4), 249u);
    EXPECT_EQ(g.calls()[1].arg(5), kFalse);
    EXPECT_EQ(g.calls()[1].lr, ftColl_80076764 + 8);
    EXPECT_EQ(rt::read32(g.cpu(), kLog0Count), count);
  }
}

}  // namespace
}  // namespace korv::game::sub27_tests
