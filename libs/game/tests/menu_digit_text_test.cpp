// The main menu's number and unlock functions on the port fixture: decimal
// digits and digit counts over signs and powers of ten, numbers written as
// text of their own or a fixed width (digit order, leading zeros, the end
// byte from the guest's data), the saved item-switch bits, the unlock test's
// hand-over, the freeing of the menu process links and the user-data remove
// function.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <climits>
#include <string>
#include <vector>

#include "game/testing/port_fixture.h"
#include "game/tests/guest_branch.h"
#include "game/tests/menu_port_bench.h"
#include "rt/access.h"

namespace korv::game::menu_digit_text {
namespace {

namespace at {
constexpr u32 mn_GetDigitAt = 0x8022EB24, mn_GetDigitCount = 0x8022EB78, mn_8022EA08 = 0x8022EA08,
              mn_8022EA78 = 0x8022EA78, mn_IsFighterUnlocked = 0x8022E950, mn_8022E978 = 0x8022E978,
              mn_8022EBDC = 0x8022EBDC, mn_8022EB04 = 0x8022EB04;
constexpr u32 powi = 0x8000CF74, gm_IsCKindUnlocked = 0x80164840, gm_SelKindToCKind = 0x8016400C,
              gmMainLib_GetGamePrefs = 0x8015CC58, TUL_Free = 0x8037F1B0, mn_8022F0F0 = 0x8022F0F0;
constexpr u32 null_terminator = 0x804D4B80;
}  // namespace at

constexpr u32 kText = 0x80A80000;
constexpr u8 kEnd = 0x7E;  // the end byte the disc supplies, unusual so that a built-in 0 shows

struct Numbers : menu_port_bench::MenuBench {
  Numbers() : MenuBench("vantor/mn/mnmain") {
    // Multiplies in u32, so powers wrap: 10^10 becomes 1410065408. The digit count cases depend on
    // that value.
    f.stub(at::powi, [](rt::Cpu& c) {
      u32 p = 1;
      for (u32 i = 0; i < c.regs.gpr[4]; ++i) p *= c.regs.gpr[3];
      c.regs.gpr[3] = p;
    });
    plant_calls(f, at::mn_GetDigitAt, {at::powi});
    plant_calls(f, at::mn_GetDigitCount, {at::powi});
    // The order of the callees fixes the call sites: the first bl returns to the function's
    // address + 4, the second to + 8.
    plant_calls(f, at::mn_8022EA08, {at::mn_GetDigitCount, at::mn_GetDigitAt});
    plant_calls(f, at::mn_8022EA78, {at::mn_GetDigitAt});
    f.set_u8(at::null_terminator, kEnd);
    // The longest text, ten digits and the end byte, takes 11 of these 16 bytes, so filler is left
    // behind it to show a store too far.
    f.set_bytes(kText, std::vector<u8>(16, 0xAA));
  }
  // The stores outside the stack, in order.
  std::vector<std::string> guest_stores() const { return stores_in(0, testing::kStackTop - 0x10000); }
};

TEST(MenuDigits, DigitAtAndDigitCount) {
  struct At {
    i32 value;
    u32 n;
    i32 digit;
  };
  // A digit keeps the sign of its number, as truncating division gives it: -123 / 100 is -1, and
  // -123 % 10 is -3. Positions past the last digit answer 0, as 7 does at position 9.
  const At at_cases[] = {
      {12345, 0, 5}, {12345, 2, 3}, {12345, 4, 1}, {12345, 5, 0},  {-123, 0, -3}, {-123, 2, -1},
      {0, 0, 0},     {INT_MAX, 9, 2}, {INT_MIN, 9, -2}, {INT_MIN, 0, -8}, {7, 9, 0},
  };
  for (const At& k : at_cases) {
    SCOPED_TRACE(fmt::format("digit {} of {}", k.n, k.value));
    Numbers t;
    EXPECT_EQ(i32(t.run(at::mn_GetDigitAt, {u32(k.value), k.n})), k.digit);
    const auto p = t.f.calls_to(at::powi);
    // One power per digit, 10^n, even where n lies beyond the number's length.
    ASSERT_EQ(p.size(), 1u);
    EXPECT_EQ(p[0].arg(3), 10u);
    EXPECT_EQ(p[0].arg(4), k.n);
    EXPECT_EQ(p[0].lr, at::mn_GetDigitAt + 4);
  }
  struct Count {
    i32 value;
    u32 count;
  };
  // 1410065407 is the largest value the ten-digit count works for here. The try after 10^9 divides
  // by the wrapped 10^10, 1410065408, and only a smaller magnitude gives the quotient 0 that ends
  // the search.
  const Count count_cases[] = {
      {0, 1},          {9, 1},          {-9, 1},         {10, 2},          {-10, 2},         {99, 2},
      {100, 3},        {999999999, 9},  {1000000000, 10}, {-1000000000, 10}, {1410065407, 10}, {-1410065407, 10},
  };
  for (const Count& k : count_cases) {
    SCOPED_TRACE(fmt::format("count of {}", k.value));
    Numbers t;
    EXPECT_EQ(t.run(at::mn_GetDigitCount, {u32(k.value)}), k.count);
    // Zero already gives the quotient 0 at 10^0, so the rule of count + 1 calls below does not fit
    // it and only its answer of 1 is checked.
    if (k.value == 0) continue;
    // The powers are tried upward from 10^0 until the quotient is 0.
    const auto p = t.f.calls_to(at::powi);
    // The last call is the try that fails. For 99 the quotients are 99, 9 and 0: three calls for a
    // count of 2.
    ASSERT_EQ(p.size(), k.count + 1);
    for (u32 i = 0; i < p.size(); ++i) {
      EXPECT_EQ(p[i].arg(3), 10u);
      EXPECT_EQ(p[i].arg(4), i);
    }
  }
}

TEST(MenuDigits, NumbersAsTextOfTheirOwnLength) {
  struct Case {
    i32 value;
    std::string text;
  };
  const Case cases[] = {{0, "0"}, {7, "7"}, {12345, "12345"}, {1000000000, "1000000000"}, {90, "90"}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.value);
    Numbers t;
    t.run(at::mn_8022EA08, {kText, u32(k.value)});
    // The expected stores are in order, not just the final bytes. For 12345 the first is 35 at
    // 80A80004 and the last 7E at 80A80005.
    std::vector<std::string> expected;
    const u32 n = u32(k.text.size());
    // The units digit first, at the end of the text, then the end byte.
    for (u32 i = 0; i < n; ++i) expected.push_back(fmt::format("{:08X}: {:02X}", kText + n - 1 - i, u8(k.text[n - 1 - i])));
    expected.push_back(fmt::format("{:08X}: {:02X}", kText + n, kEnd));
    EXPECT_EQ(t.guest_stores(), expected);
    // The byte behind the end byte must still be filler.
    EXPECT_EQ(rt::read8(t.f.cpu(), kText + n + 1), 0xAA);
  }
}

TEST(MenuDigits, NumbersAsTextOfAFixedWidth) {
  struct Case {
    u32 width;
    i32 value;
    std::string text;
  };
  // Digits that do not fit are lost from the left, so 12345 in width 2 leaves 45. Width 0 writes
  // no digit, only the end byte at kText itself.
  const Case cases[] = {{3, 7, "007"}, {5, 123, "00123"}, {2, 12345, "45"}, {0, 99, ""}, {1, 0, "0"}, {4, 1000, "1000"}};
  for (const Case& k : cases) {
    SCOPED_TRACE(fmt::format("{} in {}", k.value, k.width));
    Numbers t;
    t.run(at::mn_8022EA78, {kText, k.width, u32(k.value)});
    std::vector<std::string> expected;
    for (u32 i = 0; i < k.width; ++i)
      expected.push_back(fmt::format("{:08X}: {:02X}", kText + k.width - 1 - i, u8(k.text[k.width - 1 - i])));
    // The end byte goes right behind the field, at an offset given by the width and not by the
    // number's own length.
    expected.push_back(fmt::format("{:08X}: {:02X}", kText + k.width, kEnd));
    EXPECT_EQ(t.guest_stores(), expected);
  }
}

TEST(MenuSavedSet, SetsAndClearsOneBitOfTheWholeWord) {
  constexpr u32 kPrefs = 0x80A90000;
  struct Case {
    u64 before;
    u32 n;
    u32 on;
    u64 after;
  };
  // Bit n is counted from the low end of the 64-bit value: for n = 30, 0x89ABCDEF becomes
  // 0xC9ABCDEF and the high word stays. Setting a bit that is already set changes nothing, which
  // rules out a toggle.
  const Case cases[] = {
      {0x5A5A5A5A00000000ull, 3, 1, 0x5A5A5A5A00000008ull},
      {0x5A5A5A5A0000000Full, 3, 0, 0x5A5A5A5A00000007ull},
      {0x5A5A5A5A00000008ull, 3, 1, 0x5A5A5A5A00000008ull},
      {0x0123456789ABCDEFull, 30, 1, 0x01234567C9ABCDEFull},
      {0x01234567FFFFFFFFull, 30, 0, 0x01234567BFFFFFFFull},
      {0x0000000000000000ull, 0, 0x100, 0x0000000000000000ull},  // only the low byte of on
      {0x0000000000000000ull, 0, 0x101, 0x0000000000000001ull},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(fmt::format("{:#x} bit {} on {}", k.before, k.n, k.on));
    Numbers t;
    t.f.stub(at::gmMainLib_GetGamePrefs, [](rt::Cpu& c) { c.regs.gpr[3] = kPrefs; });
    plant_calls(t.f, at::mn_8022E978, {at::gmMainLib_GetGamePrefs});
    // The words on both sides of the set are guards, checked after the call, so a store of the
    // wrong width or offset shows.
    t.f.set_u32(kPrefs + 4, 0x11223344);
    // Guest memory is big-endian, so the high word goes to the lower address and read64 at kPrefs
    // + 8 gives back the whole value.
    t.f.set_u32(kPrefs + 8, u32(k.before >> 32));
    t.f.set_u32(kPrefs + 12, u32(k.before));
    t.f.set_u32(kPrefs + 16, 0x55667788);
    t.run(at::mn_8022E978, {k.n, k.on});
    EXPECT_EQ(rt::read64(t.f.cpu(), kPrefs + 8), k.after);
    EXPECT_EQ(rt::read32(t.f.cpu(), kPrefs + 4), 0x11223344u);
    EXPECT_EQ(rt::read32(t.f.cpu(), kPrefs + 16), 0x55667788u);
  }
  // On then off leaves the set as it was.
  Numbers t;
  t.f.stub(at::gmMainLib_GetGamePrefs, [](rt::Cpu& c) { c.regs.gpr[3] = kPrefs; });
  plant_calls(t.f, at::mn_8022E978, {at::gmMainLib_GetGamePrefs});
  // Bit 3 is clear in 0xF0, so switching it on and then off must restore the value. A bit that was
  // set at the start would end up clear.
  rt::write64(t.f.cpu(), kPrefs + 8, 0xF0F0F0F0F0F0F0F0ull);
  t.run(at::mn_8022E978, {3, 1});
  t.run(at::mn_8022E978, {3, 0});
  EXPECT_EQ(rt::read64(t.f.cpu(), kPrefs + 8), 0xF0F0F0F0F0F0F0F0ull);
}

TEST(MenuUnlock, TheSelectionKindBecomesACharacterKindByte) {
  struct Case {
    u32 ckind;  // what the conversion answers
    u32 unlocked;
  };
  // The converted kind is cut to its low byte, 0x1234 to 0x34, before it is passed on. The answer
  // comes back as it is: 0x80 stays 0x80 and is not turned into 1.
  for (const Case& k : {Case{0x1234, 1}, Case{0x05, 0}, Case{0xFFFFFF1A, 0x80}}) {
    SCOPED_TRACE(k.ckind);
    Numbers t;
    t.f.stub(at::gm_SelKindToCKind, [&](rt::Cpu& c) { c.regs.gpr[3] = k.ckind; });
    t.f.stub(at::gm_IsCKindUnlocked, [&](rt::Cpu& c) { c.regs.gpr[3] = k.unlocked; });
    plant_calls(t.f, at::mn_IsFighterUnlocked, {at::gm_SelKindToCKind, at::gm_IsCKindUnlocked});
    EXPECT_EQ(t.run(at::mn_IsFighterUnlocked, {0x19}), k.unlocked);
    ASSERT_EQ(t.f.calls().size(), 2u);
    EXPECT_EQ(t.f.calls()[0].arg(3) & 0xFF, 0x19u);
    // Compared without a mask, unlike the first call's argument: the upper bits must already be
    // gone here.
    EXPECT_EQ(t.f.calls()[1].arg(3), k.ckind & 0xFF);
  }
}

TEST(MenuProcessLinks, FreesLinksOneToEightInOrder) {
  Numbers t;
  t.f.stub(at::mn_8022F0F0);
  plant_calls(t.f, at::mn_8022EBDC, {at::mn_8022F0F0});
  t.f.call(at::mn_8022EBDC);
  const auto calls = t.f.calls_to(at::mn_8022F0F0);
  ASSERT_EQ(calls.size(), 8u);
  // All eight calls return to the same address, so they come from one call site run in a loop,
  // with links counted from 1 and not from 0.
  for (u32 i = 0; i < 8; ++i) {
    EXPECT_EQ(calls[i].arg(3) & 0xFF, i + 1);
    EXPECT_EQ(calls[i].lr, at::mn_8022EBDC + 4);
  }
}

TEST(MenuUserData, TheRemoveFunctionFreesTheRecord) {
  {
    const u32 addr = at::mn_8022EB04;
    Numbers t;
    t.f.stub(at::TUL_Free);
    plant_calls(t.f, addr, {at::TUL_Free});
    // The record's address has to reach TUL_Free unchanged in r3. It is only a number here, as the
    // stub never reads from it.
    t.run(addr, {0x80ABCDE0});
    const auto calls = t.f.calls_to(at::TUL_Free);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].arg(3), 0x80ABCDE0u);
    EXPECT_EQ(calls[0].lr, addr + 4);
  }
}

}  // namespace
}  // namespace korv::game::menu_digit_text
