// The language queries and setters, the saturating counter additions and the
// seconds clock of the game's service library: by the ports alone, and the
// additions in lockstep with guest code written from their steps.
#include <gtest/gtest.h>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <map>

#include "game/testing/lockstep_bench.h"
#include "game/testing/port_fixture.h"
#include "rt/access.h"
#include "sub14a_sites.h"
#include "testing/guest_code.h"

// Calls the language and time functions at their guest addresses and checks register results,
// stored bytes and the calls they make. The language tests plant a save block and a preferences
// block in guest memory, with the preferences reached through a stubbed getter. The additions
// share one case table, run once against the ports alone and once in lockstep with guest code. The
// clock tests replace the time source and the 64-bit division with stubs to look at their
// arguments, then repeat the saturation in lockstep.
const korv::testing::GuestCode& guest_code_sub14a_time();
const korv::testing::GuestCode& guest_code_sub14a_time_callees();

namespace korv::game::sub14a_language_time_test {
namespace {

constexpr u32 kSaveBlockPointer = 0x804D3EE0;
constexpr u32 kSaveBlock = 0x80457100;
constexpr u32 kPrefs = 0x80458A10;
constexpr u32 kGetGamePrefs = 0x8015CC58;
constexpr u32 kBusClock = 0x800000F8;
constexpr u32 kOSGetTime = 0x8034C3F0;
constexpr u32 kDiv2i = 0x80322A08;
constexpr u32 kTicksToCalendar = 0x8034C668;

namespace lang {
constexpr u32 GetSetting = 0x8000AD8C, SetSetting = 0x8000AD98, IsSettingJP = 0x8000ADB4, IsSettingUS = 0x8000ADD4;
constexpr u32 GetSaved = 0x8000ADF4, SetSaved = 0x8000AE18, IsSavedJP = 0x8000AE58, IsSavedUS = 0x8000AE90;
}  // namespace lang

namespace timef {
constexpr u32 AddU32 = 0x8000AEC8, AddS32 = 0x8000AEE4, AddU16 = 0x8000AF24, AddU8 = 0x8000AF74;
constexpr u32 Seconds = 0x8000AFBC, ToCalendar = 0x8000B028;
}  // namespace timef

class Language : public ::testing::Test {
 protected:
  Language() {
    fixture.register_unit("vantor/lb/lblanguage");
    sub14a::plant_sites(fixture.cpu());
    // The setting is found through this pointer word, while the saved language is found through
    // the address the stubbed getter returns in r3.
    fixture.set_u32(kSaveBlockPointer, kSaveBlock);
    fixture.stub(kGetGamePrefs, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = kPrefs; });
  }
  // Queries take no argument, so the default fills r3 with a pattern; a function that never sets
  // its result would return 0x5A5A5A5A.
  u32 call(u32 addr, u32 r3 = 0x5A5A5A5A) {
    fixture.cpu().regs.gpr[3] = r3;
    fixture.call(addr);
    return fixture.cpu().regs.gpr[3];
  }
  u8 setting() { return rt::read8(fixture.cpu(), kSaveBlock); }
  u8 saved() { return rt::read8(fixture.cpu(), kPrefs + 22); }
  testing::PortFixture fixture;
};

TEST_F(Language, QueriesOfTheSettingAndTheSavedLanguage) {
  struct Case {
    u8 byte;
    u32 jp, us;
  };
  // Byte 0 counts as JP and 1 as US; 2 and 0xFF are neither, and both predicates must then say 0.
  for (const Case c : {Case{0, 1, 0}, Case{1, 0, 1}, Case{2, 0, 0}, Case{0xFF, 0, 0}}) {
    SCOPED_TRACE(fmt::format("language byte {}", c.byte));
    fixture.set_u8(kSaveBlock, c.byte);
    fixture.set_u8(kPrefs + 22, c.byte);
    // The decoy differs in its lowest bit, so reading at the wrong offset turns 0 into 1 and swaps
    // the answers of the two predicates.
    fixture.set_u8(kSaveBlock + 22, u8(c.byte ^ 1));  // the setting lies at byte 0, not +22
    fixture.set_u8(kPrefs, u8(c.byte ^ 1));           // the saved language at +22, not byte 0
    EXPECT_EQ(call(lang::GetSetting), c.byte);
    EXPECT_EQ(call(lang::IsSettingJP), c.jp);
    EXPECT_EQ(call(lang::IsSettingUS), c.us);
    EXPECT_EQ(call(lang::GetSaved), c.byte);
    EXPECT_EQ(call(lang::IsSavedJP), c.jp);
    EXPECT_EQ(call(lang::IsSavedUS), c.us);
  }
  // The setting queries make no call; every saved-language query asks for the preferences once.
  EXPECT_EQ(fixture.calls_to(kGetGamePrefs).size(), 12u);
}

TEST_F(Language, SettersTakeOnlyZeroAndOne) {
  struct Case {
    u32 code;
    bool taken;
  };
  // 0x101 shows that the whole word is checked: cut down to a byte it would be 1 and pass.
  for (const Case c : {Case{0, true}, Case{1, true}, Case{2, false}, Case{0x101, false}, Case{0xFFFFFFFF, false}}) {
    SCOPED_TRACE(fmt::format("code {:#x}", c.code));
    // 0x77 is no accepted code, so finding it afterwards proves that nothing was stored.
    fixture.set_u8(kSaveBlock, 0x77);
    fixture.set_u8(kPrefs + 22, 0x77);
    const std::size_t prefs_calls = fixture.calls_to(kGetGamePrefs).size();
    EXPECT_EQ(call(lang::SetSetting, c.code), c.code);  // r3 comes back unchanged
    EXPECT_EQ(setting(), c.taken ? u8(c.code) : 0x77);
    call(lang::SetSaved, c.code);
    EXPECT_EQ(saved(), c.taken ? u8(c.code) : 0x77);
    // The difference spans both setters. SetSetting never asks for the preferences, and SetSaved
    // asks only after accepting the code, so a refused code makes no call at all.
    EXPECT_EQ(fixture.calls_to(kGetGamePrefs).size() - prefs_calls, c.taken ? 1u : 0u);
  }
}

// ---- saturating additions -------------------------------------------------

struct AddCase {
  u32 function;
  u32 value;
  u32 delta;
  u32 result;
};

// Values are unsigned and clamp at 0 and at the maximum of the width; the deltas of AddS32, AddU16
// and AddU8 are signed. The narrow versions test only the low part but add to the whole word:
// AddU8 of 0x105 and -4 gives 0x101, while -5 uses up the low byte 5 and gives a plain 0. In the
// same way 0x1FF plus 1 gives 0xFF, because the low byte is already at its limit.
const std::vector<AddCase>& add_cases() {
  using namespace timef;
  static const std::vector<AddCase> cases{
      {AddU32, 5, 7, 12},
      {AddU32, 0xFFFFFFF0, 0x0F, 0xFFFFFFFF},
      {AddU32, 0xFFFFFFF0, 0x10, 0xFFFFFFFF},  // carry out: saturated, not 0
      {AddU32, 0x80000000, 0x80000000, 0xFFFFFFFF},
      {AddU32, 0, 0, 0},
      {AddS32, 5, u32(-5), 0},
      {AddS32, 5, u32(-4), 1},
      {AddS32, 0xFFFFFFFF, 1, 0xFFFFFFFF},
      {AddS32, 0xFFFFFFFE, 1, 0xFFFFFFFF},
      {AddS32, 10, 0, 10},
      {AddS32, 0, 0, 0},
      {AddS32, 0x90000000, 0x80000000, 0x10000000},  // negative delta: 0x90000000 > 0x80000000 unsigned
      {AddS32, 0x7FFFFFFF, 0x7FFFFFFF, 0xFFFFFFFE},
      {AddU16, 0xFFFE, 1, 0xFFFF},
      {AddU16, 0xFFFE, 2, 0xFFFF},
      {AddU16, 0xFFFD, 1, 0xFFFE},
      {AddU16, 3, u32(-3), 0},
      {AddU16, 3, u32(-2), 1},
      {AddU16, 5, 0x80000000, 0x80000005},  // the negated delta stays negative in the signed compare
      {AddU16, 0x12340005, 1, 0x12340006},  // the sum is taken on the whole word
      {AddU16, 0x1234FFFF, u32(-1), 0x1234FFFE},
      {AddU8, 0x1FF, 1, 0xFF},
      {AddU8, 0xFD, 1, 0xFE},
      {AddU8, 0xFE, 1, 0xFF},
      {AddU8, 0x105, u32(-5), 0},
      {AddU8, 0x105, u32(-4), 0x101},
      {AddU8, 7, 300, 0xFF},
  };
  return cases;
}

TEST(SaturatingAdd, PortResults) {
  testing::PortFixture fixture;
  fixture.register_unit("vantor/lb/lbtime");
  for (const AddCase& c : add_cases()) {
    SCOPED_TRACE(fmt::format("{:#x}({:#x}, {:#x})", c.function, c.value, c.delta));
    fixture.cpu().regs.gpr[3] = c.value;
    fixture.cpu().regs.gpr[4] = c.delta;
    const auto log = fixture.call(c.function);
    EXPECT_EQ(fixture.cpu().regs.gpr[3], c.result);
    EXPECT_TRUE(testing::store_texts(log).empty());  // leaf functions: no frame, no store
  }
}

TEST(SaturatingAdd, LockstepWithGuestCode) {
  testing::LockstepBench bench;
  bench.load(guest_code_sub14a_time());
  bench.register_unit("vantor/lb/lbtime");
  // One bench serves all cases, so its count for a function continues from case to case; a missing
  // entry starts at 0, which makes the first expected count 1.
  std::map<u32, u64> checks;  // counted per function over the bench's life
  for (const AddCase& c : add_cases()) {
    SCOPED_TRACE(fmt::format("{:#x}({:#x}, {:#x})", c.function, c.value, c.delta));
    bench.cpu().regs.gpr[3] = c.value;
    bench.cpu().regs.gpr[4] = c.delta;
    const testing::CheckResult r = bench.check(c.function);
    EXPECT_EQ(r.checks, ++checks[c.function]);
    // Agreement with the guest code alone would not show a mistake common to both, so the result
    // is also held against the table.
    EXPECT_EQ(bench.cpu().regs.gpr[3], c.result);
    EXPECT_EQ(r.uninitialized, 0u);
    EXPECT_TRUE(r.mismatches.empty()) << fmt::format("{}", fmt::join(r.mismatches, "\n"));
  }
}

// ---- seconds clock and calendar -------------------------------------------

TEST(SecondsClock, DividesTheTimeBaseByAQuarterOfTheBusClockAndSaturates) {
  struct Case {
    u64 quotient;
    u32 r3, r4;
  };
  // Values on both sides of the 32-bit limit. For 0x100000007 the high word is nonzero, so r3
  // becomes 0xFFFFFFFF, while r4 still holds the low word 7 of the quotient.
  for (const Case c : {Case{0x12345, 0x12345, 0x12345}, Case{0xFFFFFFFE, 0xFFFFFFFE, 0xFFFFFFFE},
                       Case{0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF}, Case{0x100000007ull, 0xFFFFFFFF, 7}}) {
    SCOPED_TRACE(fmt::format("quotient {:#x}", c.quotient));
    testing::PortFixture fixture;
    fixture.register_unit("vantor/lb/lbtime");
    sub14a::plant_sites(fixture.cpu());
    // Not divisible by 4 on purpose of the check below: the divisor must be 162000003 >> 2 =
    // 40500000, with the remainder dropped.
    fixture.set_u32(kBusClock, 162000003);
    fixture.stub(kOSGetTime, [](rt::Cpu& cpu) {
      cpu.regs.gpr[3] = 0x00000123;
      cpu.regs.gpr[4] = 0x89ABCDEF;
    });
    // The division's operands are 64-bit values in register pairs, high word first: the time in r3
    // and r4, the divisor in r5 and r6. The quotient returns in r3 and r4.
    fixture.stub(kDiv2i, [&](rt::Cpu& cpu) {
      cpu.regs.gpr[3] = u32(c.quotient >> 32);
      cpu.regs.gpr[4] = u32(c.quotient);
    });
    fixture.call(timef::Seconds);
    ASSERT_EQ(fixture.calls_to(kDiv2i).size(), 1u);
    const testing::StubCall div = fixture.calls_to(kDiv2i)[0];
    EXPECT_EQ(div.arg(3), 0x123u);
    EXPECT_EQ(div.arg(4), 0x89ABCDEFu);
    EXPECT_EQ(div.arg(5), 0u);
    EXPECT_EQ(div.arg(6), 162000003u >> 2);
    EXPECT_EQ(fixture.cpu().regs.gpr[3], c.r3);
    EXPECT_EQ(fixture.cpu().regs.gpr[4], c.r4);
  }
}

TEST(SecondsClock, CalendarOfSecondsUsesTheFull64BitTickCount) {
  testing::PortFixture fixture;
  fixture.register_unit("vantor/lb/lbtime");
  sub14a::plant_sites(fixture.cpu());
  fixture.set_u32(kBusClock, 162000000);
  fixture.stub(kTicksToCalendar);
  fixture.cpu().regs.gpr[3] = 0x80461000;
  // Large enough that the product needs more than 32 bits: 0xFFFFFFF0 * 40500000 has the high word
  // 40499999, which a 32-bit multiplication would lose.
  fixture.cpu().regs.gpr[4] = 0xFFFFFFF0;
  fixture.call(timef::ToCalendar);
  ASSERT_EQ(fixture.calls_to(kTicksToCalendar).size(), 1u);
  const testing::StubCall call = fixture.calls_to(kTicksToCalendar)[0];
  const u64 ticks = u64(0xFFFFFFF0) * u64(162000000 / 4);
  EXPECT_EQ(call.arg(3), u32(ticks >> 32));
  EXPECT_EQ(call.arg(4), u32(ticks));
  // The calendar pointer arrives in r3 but is passed on in r5, because the 64-bit tick count takes
  // r3 and r4.
  EXPECT_EQ(call.arg(5), 0x80461000u);
}

TEST(SecondsClock, SaturationInLockstepWithGuestCode) {
  testing::LockstepBench bench;
  bench.load(guest_code_sub14a_time_callees());
  bench.load(guest_code_sub14a_time());
  bench.register_unit("vantor/lb/lbtime");
  rt::Cpu& cpu = bench.cpu();
  u64 seconds_checks = 0;
  // The values surround the step from 0xFFFFFFFF to 0x100000000, where saturation begins, and
  // include both ends of the 64-bit range.
  for (const u64 t : {0x0ull, 0x12345ull, 0xFFFFFFFEull, 0xFFFFFFFFull, 0x100000000ull, 0xFFFFFFFFFFFFFFFFull}) {
    SCOPED_TRACE(fmt::format("quotient {:#x}", t));
    rt::write32(cpu, kBusClock, 162000000);
    // The 64-bit value is stored as two words, high word first, as the big-endian guest lays it
    // out.
    rt::write32(cpu, 0x80470FF0, u32(t >> 32));
    rt::write32(cpu, 0x80470FF4, u32(t));
    const testing::CheckResult r = bench.check(timef::Seconds);
    EXPECT_EQ(r.checks, ++seconds_checks);
    EXPECT_EQ(r.uninitialized, 0u);
    // No expected second count is given here; the check rests on port and guest code agreeing.
    EXPECT_TRUE(r.mismatches.empty()) << fmt::format("{}", fmt::join(r.mismatches, "\n"));
  }
}

}  // namespace
}  // namespace korv::game::sub14a_language_time_test
