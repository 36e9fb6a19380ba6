/*
 * Formats printf-style text whose format string and arguments live in guest registers and memory.
 * For each percent sign guest_printf has read_directive parse flags, width and precision, convert
 * fetch and render the argument, and append_filled pad the result to the width. They share one
 * VaCursor that only moves forward, so arguments must be taken in format order: a "*" width, then
 * a "*" precision, then the value. One fetch too many or too few would shift all later arguments.
 */
#include "sdk/printf.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <string_view>

#include <fmt/format.h>

#include "rt/access.h"

namespace korv::sdk {

namespace {

using rt::Cpu;
using korv::i32;
using korv::i64;
using korv::u32;
using korv::u64;
using korv::u8;

constexpr u32 kMaxGuestString = 4096;
constexpr u64 kLastGpr = 10;
constexpr u64 kLastFpr = 8;
constexpr u32 kCrFloatArgs = 0x02000000;  // CR bit 6
// Widths and precisions beyond this stop the run instead of filling memory.
constexpr u64 kMaxFill = 65535;

[[noreturn]] void argument_out_of_range() { vozaz("Formatting argument out of range"); }

// Words come from the registers up to r10, then from the stack; once next_gpr has passed r10 it
// never returns to the registers.
u32 next_word(VaCursor& args) {
  if (args.next_gpr <= kLastGpr) return args.cpu.regs.gpr[args.next_gpr++];
  return read_stack_word(args);
}

void align_stack_to_8(VaCursor& args) { args.stack = (args.stack + 7) & ~7u; }

u64 next_u64(VaCursor& args) {
  if (args.next_gpr <= kLastGpr - 1) {
    // A 64-bit value takes an odd register and the one after it: from r4 it skips to r5 and r6 and
    // leaves r7 next.
    const u64 pair = args.next_gpr | 1;
    args.next_gpr = pair + 2;
    return u64(args.cpu.regs.gpr[pair]) << 32 | args.cpu.regs.gpr[pair + 1];
  }
  // With only r10 left the pair does not fit. The register is given up, so that later words come
  // from the stack too.
  args.next_gpr = kLastGpr + 1;
  align_stack_to_8(args);
  // Read in a statement of its own, since the order of two calls within one "|" expression is
  // unspecified.
  const u64 high = read_stack_word(args);
  return high << 32 | read_stack_word(args);
}

double next_double(VaCursor& args) {
  // Floating-point arguments have their own registers and use up no general ones, so next_gpr
  // stays as it is.
  if (args.next_fpr <= kLastFpr) return args.cpu.regs.fpr[args.next_fpr++].ps0;
  align_stack_to_8(args);
  const u64 high = read_stack_word(args);
  return std::bit_cast<double>(high << 32 | read_stack_word(args));
}

struct Directive {
  bool left = false;   // "-"
  bool plus = false;   // "+"
  bool space = false;  // " "
  bool alt = false;    // "#"
  bool zero = false;   // "0"
  u64 width = 0;
  std::optional<u64> precision;
  bool wide = false;  // "ll"
  char conversion = 0;
};

// Code points in UTF-8 text.
u64 char_count(std::string_view text) {
  // Skips continuation bytes (binary 10xxxxxx), so a two-byte character fills one column of the
  // width.
  return u64(std::count_if(text.begin(), text.end(), [](char c) { return (u8(c) & 0xC0) != 0x80; }));
}

void append_code_point(std::string& out, u8 code) {
  if (code < 0x80) {
    out.push_back(char(code));
  } else {
    // Codes from 0x80 up become two UTF-8 bytes: 0xE9 gives 0xC3 0xA9.
    out.push_back(char(0xC0 | code >> 6));
    out.push_back(char(0x80 | (code & 0x3F)));
  }
}

void pad_with_zeros(std::string& digits, std::optional<u64> precision) {
  if (!precision) return;
  if (*precision > kMaxFill) argument_out_of_range();
  if (digits.size() < *precision) digits.insert(0, *precision - digits.size(), '0');
}

std::string signed_body(const Directive& directive, i64 value) {
  // Negating as unsigned also gives the smallest i64 its correct magnitude, which signed negation
  // would overflow on.
  const u64 magnitude = value < 0 ? 0 - u64(value) : u64(value);
  std::string digits = fmt::format("{}", magnitude);
  pad_with_zeros(digits, directive.precision);
  // The sign is added after the zeros, so the precision counts digits only: -5 with precision 3 is
  // "-005".
  if (value < 0) return "-" + digits;
  if (directive.plus) return "+" + digits;
  if (directive.space) return " " + digits;
  return digits;
}

std::string unsigned_body(const Directive& directive, u64 value) {
  std::string digits;
  const char* prefix = "";
  switch (directive.conversion) {
    case 'u': digits = fmt::format("{}", value); break;
    case 'x':
      digits = fmt::format("{:x}", value);
      prefix = "0x";
      break;
    case 'X':
      digits = fmt::format("{:X}", value);
      prefix = "0X";
      break;
    default:
      digits = fmt::format("{:o}", value);
      prefix = "0";
      break;
  }
  pad_with_zeros(digits, directive.precision);
  // The prefix goes before the precision zeros: 255 with "%#.4x" gives "0x00ff". Zero gets no
  // prefix.
  if (directive.alt && value != 0) digits.insert(0, prefix);
  return digits;
}

// "e+05" becomes "e5", "e-03" becomes "e-3".
void shorten_exponent(std::string& text) {
  const std::size_t e = text.find('e');
  std::string exponent;
  std::size_t digits = e + 1;
  if (text[digits] == '-') exponent.push_back('-');
  // The loop below stops at the last digit, so "e+00" becomes "e0" and keeps an exponent.
  if (text[digits] == '+' || text[digits] == '-') ++digits;
  while (digits + 1 < text.size() && text[digits] == '0') ++digits;
  exponent.append(text, digits, std::string::npos);
  text.replace(e + 1, std::string::npos, exponent);
}

std::string float_body(char conversion, std::optional<u64> precision, double value) {
  const bool fixed_precision = conversion != 'g' && conversion != 'G';
  const u64 digits = precision.value_or(6);
  if (fixed_precision && digits > kMaxFill) argument_out_of_range();
  std::string body;
  if (std::isnan(value)) {
    body = "NaN";
  } else if (std::isinf(value)) {
    body = value < 0 ? "-inf" : "inf";
  } else {
    // Room for 309 integer digits, the point, the digits after it and an
    // exponent (the shortest form has at most 327 characters).
    body.resize((fixed_precision ? digits : 0) + 400);
    std::to_chars_result written;
    char* const first = body.data();
    char* const last = body.data() + body.size();
    switch (conversion) {
      case 'e':
      case 'E': written = std::to_chars(first, last, value, std::chars_format::scientific, int(digits)); break;
      case 'f':
      case 'F': written = std::to_chars(first, last, value, std::chars_format::fixed, int(digits)); break;
      // Without a precision, to_chars writes the fewest digits that read back as the same value:
      // 0.1 gives "0.1".
      default: written = std::to_chars(first, last, value, std::chars_format::fixed); break;
    }
    body.resize(std::size_t(written.ptr - first));
    if (conversion == 'e' || conversion == 'E') shorten_exponent(body);
  }
  // to_chars writes a lower-case exponent and shorten_exponent searches for that "e", so capitals
  // come last. NaN becomes "NAN" here.
  if (conversion == 'E') std::transform(body.begin(), body.end(), body.begin(), [](char c) {
      return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c;
    });
  return body;
}

// The body of one conversion, its arguments taken; nothing for a conversion
// the table does not know but "%" and that character.
std::string convert(const Directive& directive, VaCursor& args) {
  switch (directive.conversion) {
    case 'd':
    // Without "ll" the word is sign-extended through i32, so 0xFFFFFFFF prints as -1.
    case 'i': return signed_body(directive, directive.wide ? i64(next_u64(args)) : i64(i32(next_word(args))));
    case 'u':
    case 'x':
    case 'X':
    case 'o': return unsigned_body(directive, directive.wide ? next_u64(args) : next_word(args));
    case 'c': {
      std::string body;
      append_code_point(body, u8(next_word(args)));
      return body;
    }
    case 's': {
      const u32 addr = next_word(args);
      std::string text = addr == 0 ? std::string("(null)") : read_guest_string(args.cpu, addr);
      // The cut falls after escaping, so a guest byte from 0x80 up counts as the four characters
      // of its "\xNN" form.
      if (directive.precision && *directive.precision < text.size()) text.resize(*directive.precision);
      return text;
    }
    case 'p': return fmt::format("{:08x}", next_word(args));
    // The pointer is taken to keep later arguments in step, but nothing is written to guest
    // memory.
    case 'n': next_word(args); return {};
    case 'e':
    case 'E':
    case 'f':
    case 'F':
    case 'g':
    case 'G': return float_body(directive.conversion, directive.precision, next_double(args));
    case '%': return "%";
    default: return std::string{'%', directive.conversion};
  }
}

void append_filled(std::string& out, const Directive& directive, const std::string& body) {
  const u64 length = char_count(body);
  // The comparison keeps the unsigned subtraction from wrapping when the body is wider than the
  // field.
  const u64 fill = directive.width > length ? directive.width - length : 0;
  if (directive.left) {
    out += body;
    out.append(fill, ' ');
  } else if (directive.zero && std::string_view("dixXuofFeE").find(directive.conversion) != std::string_view::npos) {
    std::size_t rest = 0;
    // The sign goes out ahead of the zeros: "-5" in a width of 5 becomes "-0005".
    if (!body.empty() && (body[0] == '+' || body[0] == '-' || body[0] == ' ')) out.push_back(body[rest++]);
    out.append(fill, '0');
    out.append(body, rest, std::string::npos);
  } else {
    out.append(fill, ' ');
    out += body;
  }
}

// A run of decimal digits at `pos`; a value beyond 64 bits is `overflow`.
u64 read_number(std::string_view text, std::size_t& pos, u64 overflow) {
  const std::size_t start = pos;
  while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') ++pos;
  u64 value = 0;
  if (std::from_chars(text.data() + start, text.data() + pos, value).ec != std::errc()) return overflow;
  return value;
}

// Reads the conversion directive after a "%" at `pos` (taking "*" arguments);
// nothing when the format ends inside it.
std::optional<Directive> read_directive(std::string_view text, std::size_t& pos, VaCursor& args) {
  Directive directive;
  for (; pos < text.size(); ++pos) {
    const char c = text[pos];
    if (c == '-') directive.left = true;
    else if (c == '+') directive.plus = true;
    else if (c == ' ') directive.space = true;
    else if (c == '#') directive.alt = true;
    else if (c == '0') directive.zero = true;
    else break;
  }
  if (pos < text.size() && text[pos] == '*') {
    ++pos;
    const i32 width = i32(next_word(args));
    // A negative width from "*" pads on the right, as C's printf does.
    if (width < 0) directive.left = true;
    // Widened to 64 bits before negation, so even the smallest i32 becomes a positive width, which
    // the limit below then rejects.
    directive.width = width < 0 ? 0 - u64(i64(width)) : u64(width);
  } else {
    // With no digits the number fails to parse and the fallback applies, so an absent width is 0.
    directive.width = read_number(text, pos, 0);
  }
  if (directive.width > kMaxFill) argument_out_of_range();
  if (pos < text.size() && text[pos] == '.') {
    ++pos;
    if (pos < text.size() && text[pos] == '*') {
      ++pos;
      directive.precision = next_word(args);
    } else {
      directive.precision = read_number(text, pos, std::numeric_limits<u64>::max());
    }
  }
  // Other length modifiers are skipped without effect; "ll" alone makes an integer argument 64
  // bits wide.
  while (pos < text.size() && std::string_view("lhLjtz").find(text[pos]) != std::string_view::npos) {
    if (text[pos] == 'l' && pos + 1 < text.size() && text[pos + 1] == 'l') {
      directive.wide = true;
      ++pos;
    }
    ++pos;
  }
  if (pos >= text.size()) return std::nullopt;
  directive.conversion = text[pos++];
  return directive;
}

}  // namespace

VaCursor variadic_cursor(Cpu& cpu, u64 first_gpr) {
  // The caller sets the CR bit when it passes floating-point arguments in registers. When it is
  // clear, next_fpr starts past the last register and doubles come from the stack. Stack arguments
  // begin 8 bytes above r1, so r1 must still be the caller's when the cursor is made.
  return VaCursor{cpu, first_gpr, (cpu.regs.cr & kCrFloatArgs) ? 1u : kLastFpr + 1, cpu.regs.gpr[1] + 8};
}

std::string read_guest_string(Cpu& cpu, u32 addr) {
  std::string text;
  // The limit ends the read when no terminator turns up within 4096 bytes.
  for (u32 i = 0; i < kMaxGuestString; ++i) {
    const u8 byte = rt::read8(cpu, addr + i);
    if (byte == 0) break;
    if (byte < 0x80) text.push_back(char(byte));
    else text += fmt::format("\\x{:02X}", byte);
  }
  return text;
}

u32 read_stack_word(VaCursor& args) {
  const u32 word = rt::read32(args.cpu, args.stack);
  args.stack += 4;
  return word;
}

std::string guest_printf(Cpu& cpu, u32 format, VaCursor& args) {
  const std::string text = read_guest_string(cpu, format);
  std::string out;
  std::size_t pos = 0;
  while (pos < text.size()) {
    const std::size_t percent = text.find('%', pos);
    out.append(text, pos, percent == std::string::npos ? std::string::npos : percent - pos);
    if (percent == std::string::npos) break;
    pos = percent + 1;
    const std::optional<Directive> directive = read_directive(text, pos, args);
    // A format that ends inside a directive drops that directive and keeps the text so far.
    if (!directive) break;
    append_filled(out, *directive, convert(*directive, args));
  }
  return out;
}

}  // namespace korv::sdk
