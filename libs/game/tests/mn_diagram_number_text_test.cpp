// The records number texts on the port fixture: plain numbers, times and
// fixed-point numbers with the digit helpers stubbed as the menu library
// has them, and the distances in both languages' units.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "game/testing/port_fixture.h"
#include "rt/access.h"
#include "rt/cpu.h"

namespace korv::game::mn_diagram_number_text {
namespace {

// Checks the routines that turn numbers into text and those that convert distances. text() fills
// the buffer, passes it in r3 with the arguments behind it, and reads back up to the terminator;
// run() serves routines that return a number in r3. The digit, power and language callees are
// stubbed with plain arithmetic, and the language stub reads us when called, so a case sets it
// before run().
constexpr u32 kDecimal = 0x8023F14C, kTime = 0x8023F238, kIntToStr = 0x8023F334;
constexpr u32 kConvert = 0x8023EAC4, kOverflow = 0x8023EA54;
constexpr u32 kDigitAt = 0x8022EB24, kDigitCount = 0x8022EB78, kPowi = 0x8000CF74;
constexpr u32 kLanguageUS = 0x8000AE90, kToUnsigned = 0x803228C0;
constexpr u32 kTerminator = 0x804D4FA4;
constexpr u32 kBuffer = 0x80600000;
constexpr u8 kEnd = 0xA5;  // an unusual terminator, so a folded one shows

u32 digits(u32 v) {
  // 0 counts as one digit, which lets the number 0 print as a single character.
  u32 n = 1;
  while (v >= 10) v /= 10, ++n;
  return n;
}

struct RecordNumberText : ::testing::Test {
  testing::PortFixture f;
  bool us = false;
  RecordNumberText() {
    f.register_unit("vantor/mn/mndiagram");
    f.set_u8(kTerminator, kEnd);
    f.stub(kDigitCount, [](rt::Cpu& c) { c.regs.gpr[3] = digits(c.regs.gpr[3]); });
    f.stub(kDigitAt, [](rt::Cpu& c) {
      u32 v = c.regs.gpr[3];
      for (u32 k = c.regs.gpr[4]; k > 0; --k) v /= 10;
      c.regs.gpr[3] = v % 10;
    });
    f.stub(kPowi, [](rt::Cpu& c) {
      u32 p = 1;
      for (u32 k = 0; k < c.regs.gpr[4]; ++k) p *= c.regs.gpr[3];
      c.regs.gpr[3] = p;
    });
    f.stub(kLanguageUS, [this](rt::Cpu& c) { c.regs.gpr[3] = us ? 1 : 0; });
    f.stub(kToUnsigned, [](rt::Cpu& c) { c.regs.gpr[3] = u32(std::trunc(c.regs.fpr[1].ps0)); });
  }
  // The text up to the terminator, which must come within 16 bytes.
  std::string text(std::vector<u32> args, u32 fn) {
    // 0xEE is neither a digit, a separator nor kEnd, so a byte the routine leaves unwritten shows
    // in the result.
    for (u32 i = 0; i < 16; ++i) f.set_u8(kBuffer + i, 0xEE);
    f.cpu().regs.gpr[3] = kBuffer;
    for (u32 i = 0; i < args.size(); ++i) f.cpu().regs.gpr[4 + i] = args[i];
    f.call(fn);
    std::string s;
    for (u32 i = 0; i < 16; ++i) {
      const u8 b = rt::read8(f.cpu(), kBuffer + i);
      if (b == kEnd) return s;
      s += char(b);
    }
    return s + "<no end>";
  }
  u32 run(u32 fn, u32 r3) {
    f.cpu().regs.gpr[3] = r3;
    f.call(fn);
    return f.cpu().regs.gpr[3];
  }
};

TEST_F(RecordNumberText, Texts) {
  struct Case {
    u32 fn;
    std::vector<u32> args;
    // Times stay in minutes: 7509 = 125 * 60 + 9 gives 125:09. For decimals the second argument is
    // the number of places: 7 with 2 is padded to 0.07, and 0 places leave out the point.
    std::string text;
  } cases[] = {
      {kIntToStr, {0}, "0"},           {kIntToStr, {4096}, "4096"},         {kTime, {75}, "1:15"},
      {kTime, {0}, "0:00"},            {kTime, {59}, "0:59"},               {kTime, {3600}, "60:00"},
      {kTime, {7509}, "125:09"},       {kDecimal, {10000, 2}, "100.00"},    {kDecimal, {5, 0}, "5"},
      {kDecimal, {7, 2}, "0.07"},      {kDecimal, {5000, 2}, "50.00"},      {kDecimal, {123456, 3}, "123.456"},
      {kDecimal, {999999, 2}, "9999.99"},
  };
  for (const Case& c : cases) EXPECT_EQ(text(c.args, c.fn), c.text) << std::hex << c.fn << " " << std::dec << c.args[0];
}

TEST_F(RecordNumberText, DistancesByLanguage) {
  struct Case {
    bool us;
    // The unit changes at 100000, or at 160934 when us is set: 99999 / 100 = 999, but 100000 /
    // 100000 = 1 with the overflow result 1. The all-ones word must be read as unsigned:
    // 4294967295 / 100000 = 42949.
    u32 cm, shown, overflow;
  } cases[] = {{false, 99999, 999, 0},   {false, 100000, 1, 1},  {false, 250, 2, 0}, {true, 160933, 5280, 0},
               {true, 160934, 1, 1},     {true, 0, 0, 0},        {true, 3048, 100, 0}, {false, 0xFFFFFFFF, 42949, 1},
               {true, 0xFFFFFFFF, 26687, 1}};
  for (const Case& c : cases) {
    us = c.us;
    EXPECT_EQ(run(kConvert, c.cm), c.shown) << c.us << " " << c.cm;
    EXPECT_EQ(run(kOverflow, c.cm), c.overflow) << c.us << " " << c.cm;
  }
}

}  // namespace
}  // namespace korv::game::mn_diagram_number_text
