#pragma once
// Numeric environment settings and the texts of setting files: decimal
// numbers with an optional leading "+", hexadecimal bytes and addresses,
// comma lists of items, and lines.
#include <charconv>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "run/environment.h"

namespace korv::run {

struct ParseError {
  std::string_view description;
};

// Decimal digits with one optional leading "+"; a signed T also takes a
// leading "-" (but not both); no blanks, no overflow of T.
template <class T>
std::variant<T, ParseError> parse_decimal(std::string_view text);

extern template std::variant<std::int8_t, ParseError> parse_decimal<std::int8_t>(std::string_view);
extern template std::variant<std::uint8_t, ParseError> parse_decimal<std::uint8_t>(std::string_view);
extern template std::variant<std::uint32_t, ParseError> parse_decimal<std::uint32_t>(std::string_view);
extern template std::variant<std::uint64_t, ParseError> parse_decimal<std::uint64_t>(std::string_view);

// Digits in `base` with one optional leading "+": no sign, no blanks, no
// overflow of T.
template <class T>
std::optional<T> parse_digits(std::string_view text, int base) {
  if (text.starts_with('+')) text.remove_prefix(1);
  T value{};
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value, base);
  if (text.empty() || error != std::errc() || stop != end) return std::nullopt;
  return value;
}

// One byte in hexadecimal without a prefix: an optional "+", then digits of
// either case whose value fits in a byte (leading zeros allowed).
std::optional<std::uint8_t> parse_hex_byte(std::string_view text);

// A guest address in hexadecimal: an optional "0x", an optional "+", then
// digits of either case whose value fits in 32 bits (leading zeros allowed).
std::optional<std::uint32_t> parse_hex_address(std::string_view text);

// The same rule in the verification settings, where every leading "0x" is
// removed ("0x0x10" is 0x10).
std::optional<std::uint32_t> parse_setting_address(std::string_view text);

// `text` as a decimal number; one that does not parse is fatal: `syntax`,
// ": " and the parse error.
template <class T>
T checked_decimal(std::string_view text, std::string_view syntax);

extern template std::int8_t checked_decimal<std::int8_t>(std::string_view, std::string_view);
extern template std::uint8_t checked_decimal<std::uint8_t>(std::string_view, std::string_view);
extern template std::uint32_t checked_decimal<std::uint32_t>(std::string_view, std::string_view);
extern template std::uint64_t checked_decimal<std::uint64_t>(std::string_view, std::string_view);

// The setting `name` as a decimal number, nothing when it is absent; a value
// that does not parse is fatal as in checked_decimal.
template <class T>
std::optional<T> checked_setting(const char* name, std::string_view syntax);

extern template std::optional<std::uint8_t> checked_setting<std::uint8_t>(const char*, std::string_view);
extern template std::optional<std::uint32_t> checked_setting<std::uint32_t>(const char*, std::string_view);
extern template std::optional<std::uint64_t> checked_setting<std::uint64_t>(const char*, std::string_view);

// The setting `name` as a decimal number, `fallback` when it is absent. A
// value that does not parse is fatal: `syntax`, ": " and the parse error.
std::uint32_t u32_setting(const char* name, std::string_view syntax, std::uint32_t fallback);

// The setting `name` as a decimal number; absent or unparsable gives nothing.
template <class T>
std::optional<T> valid_decimal_setting(const char* name) {
  const std::optional<std::string> text = env_text(name);
  return text ? parse_digits<T>(*text, 10) : std::nullopt;
}
std::optional<std::uint64_t> optional_u64_setting(const char* name);

// The items between the commas of `text`, as they stand; empty items are
// kept.
std::vector<std::string_view> comma_split(std::string_view text);

// comma_split with each item trimmed of white space.
std::vector<std::string_view> comma_items(std::string_view text);

// The lines of a text, each without its "\n" or "\r\n"; a last line without
// a line end counts, an empty text has no lines.
std::vector<std::string_view> text_lines(std::string_view text);

// The file a setting names, as text; a failure to read it is fatal
// "{path}: {error}".
std::string setting_file_text(const std::string& path);

// The words of a line: the runs of characters between blanks (space, tab,
// carriage return, form feed, vertical tab).
std::vector<std::string_view> blank_separated_words(std::string_view line);

// The first `count` items of the setting's comma list that parse as u64;
// the others are skipped. Empty when the setting is absent.
std::vector<std::uint64_t> valid_u64_items(const char* name, std::size_t count);

}  // namespace korv::run
