/*
 * Runs guest_printf on a bare guest CPU and compares its text with literal strings. The fixture's
 * print() stores the format in guest memory, lays the arguments out in registers and on a stack as
 * a variadic caller would, and formats them through a cursor. Tests that need a particular
 * starting register, or a look at the cursor afterwards, set the CPU up by hand instead, because
 * print() overwrites r1, r3 and CR on each call.
 */
#include "sdk/printf.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "rt/access.h"
#include "rt/bytes.h"
#include "rt/cpu_host.h"
#include "testing/fatal_text.h"

using korv::testing::fatal_text_of;

namespace korv::sdk {
namespace {

using korv::i32;
using korv::u32;
using korv::u64;
using korv::u8;

constexpr u32 kStrings = 0x80101000;
constexpr u32 kStack = 0x80200000;

// Values are given as raw words, so a 64-bit argument is two entries, high word first, and a
// register that pair alignment skips needs a filler entry.
struct Call {
  std::vector<u32> words = {};      // r4 upward
  std::vector<double> floats = {};  // f1 upward; CR bit 6 set when there are any
  std::vector<u32> stack = {};      // the caller's parameter area at r1 + 8
};

class PrintfTest : public ::testing::Test {
 protected:
  // Strings are laid end to end with their NULs, so earlier ones stay readable for the whole test:
  // after "abc" at kStrings the next one starts at kStrings + 4.
  u32 put_string(std::string_view text) {
    const u32 addr = kStrings + next_string_;
    for (std::size_t i = 0; i < text.size(); ++i) rt::write8(cpu, addr + u32(i), u8(text[i]));
    rt::write8(cpu, addr + u32(text.size()), 0);
    next_string_ += u32(text.size()) + 1;
    return addr;
  }

  // Registers the call does not fill keep what an earlier print() left in them; only CR, r1 and r3
  // are set anew each time. Words past the seventh and floats past the eighth are ignored here and
  // belong in call.stack.
  std::string print(std::string_view format, const Call& call) {
    const u32 format_addr = put_string(format);
    cpu.regs.gpr[3] = format_addr;
    for (std::size_t i = 0; i < call.words.size() && i < 7; ++i) cpu.regs.gpr[4 + i] = call.words[i];
    for (std::size_t i = 0; i < call.floats.size() && i < 8; ++i) cpu.regs.fpr[1 + i].ps0 = call.floats[i];
    // CR bits count from the most significant one, so bit 6 is 0x80000000 >> 6 = 0x02000000.
    cpu.regs.cr = call.floats.empty() ? 0 : 0x02000000;
    cpu.regs.gpr[1] = kStack;
    for (std::size_t i = 0; i < call.stack.size(); ++i) rt::write32(cpu, kStack + 8 + 4 * u32(i), call.stack[i]);
    // r3 holds the format, so the variable arguments begin at r4.
    VaCursor args = variadic_cursor(cpu, 4);
    return guest_printf(cpu, format_addr, args);
  }

  std::unique_ptr<rt::Cpu> cpu_box = rt::new_cpu();
  // Bound to cpu_box, which must therefore be declared first: members are initialized in
  // declaration order.
  rt::Cpu& cpu = *cpu_box;
  u32 next_string_ = 0;
};

// Wraps modulo 2^32, so -42 becomes 0xFFFFFFD6, the word a guest register would hold.
u32 word(i32 value) { return u32(value); }

struct Case {
  const char* format;
  Call call;
  const char* text;
};

// The conversions and flags, with the places where the console library's
// text differs from the host's printf.
TEST_F(PrintfTest, Conversions) {
  // Differences from the host's printf worth knowing before a change: a zero flag still pads to
  // the width beside a precision ("%08.3d"), h and hh do not narrow (0x12345 prints as 74565),
  // "%n" uses up its argument and writes nothing, floats ignore "+" and space, exponents have no
  // plus sign or leading zero, and "%g" ignores its precision and never turns to an exponent here.
  // "%c" keeps the low byte, so 0x141 is "A", and 0xE9 comes out as a two-byte UTF-8 character.
  const Case cases[] = {
      {"%5d", {{word(-42)}}, "  -42"},
      {"%05d", {{word(-42)}}, "-0042"},
      {"%-5d|", {{word(-42)}}, "-42  |"},
      {"%+d", {{7}}, "+7"},
      {"% d", {{7}}, " 7"},
      {"%+ d", {{7}}, "+7"},
      {"%.3d", {{7}}, "007"},
      {"%08.3d", {{7}}, "00000007"},
      {"%.0d", {{0}}, "0"},
      {"%i", {{word(-2147483647 - 1)}}, "-2147483648"},
      {"%u", {{0xFFFFFFFF}}, "4294967295"},
      {"%x %X %o", {{0xBEEF, 0xBEEF, 8}}, "beef BEEF 10"},
      {"%#x", {{255}}, "0xff"},
      {"%#X", {{255}}, "0XFF"},
      {"%#x", {{0}}, "0"},
      {"%#o", {{8}}, "010"},
      {"%#.5o", {{8}}, "000010"},
      {"%#08x", {{255}}, "00000xff"},
      {"%.4x", {{0xA}}, "000a"},
      {"%hd %hhd %ld %zd %jd %td", {{0x12345, 0x1FF, 3, 4, 5, 6}}, "74565 511 3 4 5 6"},
      {"%c", {{0x141}}, "A"},
      {"%3c|", {{0xE9}}, "  \xC3\xA9|"},
      {"%p", {{0x1234}}, "00001234"},
      {"%#p", {{0x80001234}}, "80001234"},
      {"%n%d", {{99, 5}}, "5"},
      {"%%", {}, "%"},
      {"%5%", {}, "    %"},
      {"%k", {}, "%k"},
      {"%*d|%-*d|", {{4, 1, 3, 2}}, "   1|2  |"},
      {"%*d|", {{word(-4), 1}}, "1   |"},
      {"%.*d", {{5, 42}}, "00042"},
      {"%099999999999999999999999d|", {{7}}, "7|"},
      {"%.0f %.0f %.0f", {{}, {2.5, 3.5, 0.5}}, "2 4 0"},
      {"%f", {{}, {1.5}}, "1.500000"},
      {"%.2f %.1f", {{}, {0.125, 0.05}}, "0.12 0.1"},
      {"%+f % f", {{}, {1.0, 1.0}}, "1.000000 1.000000"},
      {"%010.2f", {{}, {-1.5}}, "-000001.50"},
      {"%F", {{}, {-0.0}}, "-0.000000"},
      {"%e", {{}, {0.0}}, "0.000000e0"},
      {"%e", {{}, {1.5}}, "1.500000e0"},
      {"%e", {{}, {0.00125}}, "1.250000e-3"},
      {"%E", {{}, {1.5}}, "1.500000E0"},
      {"%.3e %.0e", {{}, {123456.0, 2.5}}, "1.235e5 2e0"},
      {"%e", {{}, {1e300}}, "1.000000e300"},
      {"%012e", {{}, {-1.5}}, "-01.500000e0"},
      {"%g", {{}, {100.0}}, "100"},
      {"%g %G", {{}, {0.1, 1.0}}, "0.1 1"},
      {"%.2g", {{}, {123.456}}, "123.456"},
      {"%g", {{}, {1e21}}, "1000000000000000000000"},
      {"%g", {{}, {1e-7}}, "0.0000001"},
      {"%g", {{}, {-0.0}}, "-0"},
      {"%05g|", {{}, {1.5}}, "  1.5|"},
      {"%f %e %g", {{}, {INFINITY, -INFINITY, INFINITY}}, "inf -inf inf"},
      {"%E %F", {{}, {INFINITY, -INFINITY}}, "INF -inf"},
      {"%f %E %g", {{}, {NAN, NAN, -NAN}}, "NaN NAN NaN"},
      {"%s", {{0}}, "(null)"},
      {"%.2s", {{0}}, "(n"},
      {"%5s|%-5s|", {{kStrings, kStrings}}, "  abc|abc  |"},
  };
  // Has to be the first string of the test: the "%5s|%-5s|" case above already names kStrings as
  // its address. The formats that print() stores later go behind it.
  const u32 abc = put_string("abc");
  ASSERT_EQ(abc, kStrings);
  for (const Case& c : cases) EXPECT_EQ(print(c.format, c.call), c.text) << c.format;
}

TEST_F(PrintfTest, GuestStrings) {
  // The byte 0xE9 inside a string becomes the four characters \xE9, unlike the same value given to
  // "%c".
  const u32 accented = put_string("caf\xE9!");
  EXPECT_EQ(print("%s", {{accented}}), "caf\\xE9!");
  EXPECT_EQ(print("%.2s", {{put_string("abc")}}), "ab");
  // Bytes of the format itself follow the same rule.
  EXPECT_EQ(print("\xFF%d", {{1}}), "\\xFF1");

  // A string without its NUL is cut after 4,096 bytes.
  for (u32 i = 0; i < 5000; ++i) rt::write8(cpu, 0x80300000 + i, 'x');
  // 5,000 bytes were written without a NUL between them, so only the limit can end the text at
  // 4,096.
  EXPECT_EQ(read_guest_string(cpu, 0x80300000), std::string(4096, 'x'));
}

TEST_F(PrintfTest, UnfinishedDirectiveEndsTheText) {
  // The text before the broken directive is kept and the directive itself leaves nothing, whether
  // it breaks off after the percent sign, a flag, a precision or a length.
  EXPECT_EQ(print("ab%", {}), "ab");
  EXPECT_EQ(print("ab%-0", {}), "ab");
  EXPECT_EQ(print("ab%5.3", {}), "ab");
  EXPECT_EQ(print("%d%ll", {{1}}), "1");
}

// Integer arguments fill r4-r10, then the caller's stack; a 64-bit one takes
// the next odd-even register pair.
TEST_F(PrintfTest, ArgumentPlaces) {
  EXPECT_EQ(print("%d %d %d %d %d %d %d %d", {{1, 2, 3, 4, 5, 6, 7}, {}, {8}}), "1 2 3 4 5 6 7 8");
  // The pairs start at r5 and r7: 99 in r4 is filler, 0xFFFFFFFF:0xFFFFFFFB is -5, and 1:2 is 2^32
  // + 2 = 4294967298.
  EXPECT_EQ(print("%lld %lld", {{99, 0xFFFFFFFF, 0xFFFFFFFB, 0x00000001, 0x00000002}}), "-5 4294967298");
  EXPECT_EQ(print("%lld %d", {{99, 0, 7, 2}}), "7 2");  // r4 is skipped
  // With r4 used by the first word the pair fits r5 and r6 at once, so nothing is skipped.
  EXPECT_EQ(print("%d %lld %d", {{1, 0, 7, 2}}), "1 7 2");
  // On the stack a pair is aligned to 8 bytes.
  EXPECT_EQ(print("%d%d%d%d%d%d%d %d %lld", {{1, 2, 3, 4, 5, 6, 7}, {}, {0xAA, 0xBAD, 0x10, 3}}),
            "1234567 170 68719476739");
  // With only r10 left the pair goes to the stack, and later words follow it there.
  EXPECT_EQ(print("%d%d%d%d%d%d %lld %d", {{1, 2, 3, 4, 5, 6, 77}, {}, {0x10, 3, 9}}), "123456 68719476739 9");
  EXPECT_EQ(print("%llx", {{0, 0x01234567, 0x89ABCDEF}}), "123456789abcdef");
}

TEST_F(PrintfTest, FloatArgumentPlaces) {
  const u64 bits = std::bit_cast<u64>(9.5);
  // Eight floats use up f1-f8; the ninth is read from the parameter area as two words, high word
  // first.
  EXPECT_EQ(print("%g %g %g %g %g %g %g %g %g", {{}, {1, 2, 3, 4, 5, 6, 7, 8}, {u32(bits >> 32), u32(bits)}}),
            "1 2 3 4 5 6 7 8 9.5");
  // Without CR bit 6 a float comes from the stack.
  const u64 half = std::bit_cast<u64>(0.5);
  // A decoy: were f1 read in spite of the clear CR bit, the text would be "7".
  cpu.regs.fpr[1].ps0 = 7.0;
  const u32 format = put_string("%g");
  cpu.regs.cr = 0;
  cpu.regs.gpr[1] = kStack;
  rt::write32(cpu, kStack + 8, u32(half >> 32));
  rt::write32(cpu, kStack + 12, u32(half));
  VaCursor args = variadic_cursor(cpu, 4);
  EXPECT_EQ(guest_printf(cpu, format, args), "0.5");
}

TEST_F(PrintfTest, CursorAndRegistersAfterFormatting) {
  const u32 format = put_string("%d %f");
  cpu.regs.gpr[1] = kStack;
  cpu.regs.cr = 0x02000000;
  cpu.regs.gpr[6] = 3;
  // Starts at r6, as for a function whose fixed arguments take r3-r5.
  VaCursor args = variadic_cursor(cpu, 6);
  EXPECT_EQ(guest_printf(cpu, format, args), "3 0.000000");
  // One integer moves the cursor from r6 to r7 and one float from f1 to f2, while the stack
  // position stays at the start of the parameter area because nothing was read there.
  EXPECT_EQ(args.next_gpr, 7u);
  EXPECT_EQ(args.next_fpr, 2u);
  EXPECT_EQ(args.stack, kStack + 8);
  EXPECT_EQ(cpu.regs.gpr[6], 3u);
}

TEST_F(PrintfTest, LongFloatTextsAreExact) {
  // 0.1 is 0.1000000000000000055511151231257827021181583404541015625.
  EXPECT_EQ(print("%.55f", {{}, {0.1}}), "0.1000000000000000055511151231257827021181583404541015625");
  // The exact value has 54 digits after the leading 1, so a precision of 60 adds six zeros.
  EXPECT_EQ(print("%.60e", {{}, {0.1}}), "1.000000000000000055511151231257827021181583404541015625000000e-1");
  const std::string max = print("%f", {{}, {std::numeric_limits<double>::max()}});
  // 309 digits before the point, then the point and six decimals.
  EXPECT_EQ(max.size(), 309u + 7u);
  EXPECT_EQ(max.substr(0, 6), "179769");
  // The smallest positive double is written out without an exponent: 323 zeros after the point,
  // then the 5.
  EXPECT_EQ(print("%g", {{}, {5e-324}}), "0." + std::string(323, '0') + "5");
  EXPECT_EQ(print("%.65535f", {{}, {1.0}}).size(), 2u + 65535u);
}

// Widths and zero-filling precisions stop at 65,535 as the floating-point
// precisions do: past that the text is no line the game prints, and a
// width from "*" could ask for gigabytes.
TEST_F(PrintfTest, OversizedArgumentsStopTheRun) {
  // A negative width from "*" means left-justified with its magnitude, so this one asks for 65,536
  // columns, one past the limit.
  const u32 minus_65536 = u32(-65536);
  const struct {
    const char* format;
    Call call;
  } fatal[] = {
      {"%.65536f", {{}, {1.0}}}, {"%.65536e", {{}, {1.0}}},   {"%.65536E", {{}, {1.0}}},   {"%.70000F", {{}, {1.0}}},
      {"%.65536d", {{1}}},       {"%65536d", {{1}}},          {"%.65536x", {{1}}},         {"%65536s", {{0}}},
      {"%*d", {{65536, 1}}},     {"%*d", {{minus_65536, 1}}}, {"%.*u", {{0xFFFFFFFF, 1}}},
  };
  // The last case passes 0xFFFFFFFF as a precision; it is refused as out of range, not taken as an
  // omitted one the way standard C treats -1.
  for (const auto& c : fatal) {
    EXPECT_EQ(fatal_text_of([&] { print(c.format, c.call); }), "Formatting argument out of range") << c.format;
  }
  // At the limit, and where a precision fills nothing.
  EXPECT_EQ(print("%65535d", {{1}}).size(), 65535u);
  // Octal 8 is "10", filled with zeros to the full precision.
  EXPECT_EQ(print("%.65535o", {{8}}).size(), 65535u);
  // 65,535 columns and the bar make 65,536.
  EXPECT_EQ(print("%-*d|", {{u32(-65535), 7}}).size(), 65536u);
  // "%g" ignores the precision and "%s" takes it as a maximum, so neither produces filler and the
  // limit does not apply.
  EXPECT_EQ(print("%.70000g", {{}, {1.0}}), "1");
  EXPECT_EQ(print("%.70000s", {{put_string("abc")}}), "abc");
}

}  // namespace
}  // namespace korv::sdk
