/*
 * Reads numbers, lists and text files for the developer settings. Two policies run side by side:
 * the checked functions treat malformed text as fatal and name the expected syntax, while the
 * optional ones and valid_u64_items pass over it. The splitting functions return views into the
 * caller's text, which must outlive the result.
 */
#include "run/settings.h"

#include <fmt/format.h>

#include <charconv>

#include "base/payloads.h"
#include "run/environment.h"
#include "run/file_io.h"
#include "run/utf8_text.h"

namespace korv::run {

// Accepts one leading plus, which from_chars does not take itself, and requires the whole text to
// be used. For std::uint8_t, "+12" gives 12, "+" is an empty number, "300" is too large and "12x"
// has an invalid digit.
template <class T>
std::variant<T, ParseError> parse_decimal(std::string_view text) {
  const bool plus = text.starts_with('+');
  if (plus) text.remove_prefix(1);
  if (text.empty()) return ParseError{"empty number"};
  // Without this, "+-5" would lose its plus and be read as -5 by a signed type.
  if (plus && text.starts_with('-')) return ParseError{"invalid digit"};
  T value{};
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value, 10);
  // Tested before the leftover check, so "300x" as std::uint8_t is reported as too large, not as
  // an invalid digit.
  if (error == std::errc::result_out_of_range) return ParseError{"number too large"};
  if (error != std::errc() || stop != end) return ParseError{"invalid digit"};
  return value;
}

// The template body is visible only here, so a further type needs its own line in this list before
// other files can link to it.
template std::variant<std::int8_t, ParseError> parse_decimal<std::int8_t>(std::string_view);
template std::variant<std::uint8_t, ParseError> parse_decimal<std::uint8_t>(std::string_view);
template std::variant<std::uint32_t, ParseError> parse_decimal<std::uint32_t>(std::string_view);
template std::variant<std::uint64_t, ParseError> parse_decimal<std::uint64_t>(std::string_view);

std::optional<std::uint8_t> parse_hex_byte(std::string_view text) { return parse_digits<std::uint8_t>(text, 16); }

// Removes at most one prefix, and only with a lower-case x.
std::optional<std::uint32_t> parse_hex_address(std::string_view text) {
  if (text.starts_with("0x")) text.remove_prefix(2);
  return parse_digits<std::uint32_t>(text, 16);
}

// Tolerates a repeated prefix: "0x0x1F" is cut to "0x1F", and parse_hex_address then removes the
// last one and parses "1F".
std::optional<std::uint32_t> parse_setting_address(std::string_view text) {
  while (text.starts_with("0x0x")) text.remove_prefix(2);
  return parse_hex_address(text);
}

template <class T>
T checked_decimal(std::string_view text, std::string_view syntax) {
  const auto parsed = parse_decimal<T>(text);
  if (const ParseError* error = std::get_if<ParseError>(&parsed))
    vozaz(fmt::format("{}: {}", syntax, error->description));
  return std::get<T>(parsed);
}

template std::int8_t checked_decimal<std::int8_t>(std::string_view, std::string_view);
template std::uint8_t checked_decimal<std::uint8_t>(std::string_view, std::string_view);
template std::uint32_t checked_decimal<std::uint32_t>(std::string_view, std::string_view);
template std::uint64_t checked_decimal<std::uint64_t>(std::string_view, std::string_view);

// Only an unset variable gives an empty result; one that is set but malformed is fatal.
template <class T>
std::optional<T> checked_setting(const char* name, std::string_view syntax) {
  const std::optional<std::string> text = env_text(name);
  if (!text) return std::nullopt;
  return checked_decimal<T>(*text, syntax);
}

template std::optional<std::uint8_t> checked_setting<std::uint8_t>(const char*, std::string_view);
template std::optional<std::uint32_t> checked_setting<std::uint32_t>(const char*, std::string_view);
template std::optional<std::uint64_t> checked_setting<std::uint64_t>(const char*, std::string_view);

// The fallback stands in for an unset variable only, never for a malformed one.
std::uint32_t u32_setting(const char* name, std::string_view syntax, std::uint32_t fallback) {
  return checked_setting<std::uint32_t>(name, syntax).value_or(fallback);
}

std::optional<std::uint64_t> optional_u64_setting(const char* name) {
  return valid_decimal_setting<std::uint64_t>(name);
}

// Keeps empty items, so "a,,b" gives three, "a," gives two, and an empty text gives one empty
// item.
std::vector<std::string_view> comma_split(std::string_view text) {
  std::vector<std::string_view> items;
  for (;;) {
    const std::size_t comma = text.find(',');
    items.push_back(text.substr(0, comma));
    if (comma == std::string_view::npos) return items;
    text.remove_prefix(comma + 1);
  }
}

std::vector<std::string_view> comma_items(std::string_view text) {
  std::vector<std::string_view> items = comma_split(text);
  for (std::string_view& item : items) item = trim_white_space(item);
  return items;
}

std::vector<std::string_view> text_lines(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    // A carriage return is removed only as part of a line end: "a\r\nb\r" gives "a" and "b\r".
    if (end != std::string_view::npos && line.ends_with('\r')) line.remove_suffix(1);
    lines.push_back(line);
    // A newline at the very end leaves no text for the loop, so it adds no empty last line.
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return lines;
}

// The bytes are copied unchanged, zeros included, which lets start_replay read a binary replay
// through it.
std::string setting_file_text(const std::string& path) {
  auto read = read_file_bytes(path_from_utf8(path));
  if (const FileError* error = std::get_if<FileError>(&read)) vozaz(fmt::format("{}: {}", path, error->text));
  const auto& bytes = std::get<std::vector<std::uint8_t>>(read);
  return std::string(bytes.begin(), bytes.end());
}

// Runs of blanks count as one separator and outer blanks are dropped, so unlike comma_split it
// never gives an empty word.
std::vector<std::string_view> blank_separated_words(std::string_view line) {
  constexpr std::string_view blanks = " \t\r\f\v";
  std::vector<std::string_view> words;
  for (;;) {
    const std::size_t start = line.find_first_not_of(blanks);
    if (start == std::string_view::npos) return words;
    line.remove_prefix(start);
    const std::size_t end = line.find_first_of(blanks);
    words.push_back(line.substr(0, end));
    if (end == std::string_view::npos) return words;
    line.remove_prefix(end);
  }
}

// Items that do not parse are skipped and do not use up the count: with a count of 2, "x,5,6,7"
// gives 5 and 6. The result can be shorter than count.
std::vector<std::uint64_t> valid_u64_items(const char* name, std::size_t count) {
  std::vector<std::uint64_t> values;
  const std::optional<std::string> text = env_text(name);
  if (!text) return values;
  for (const std::string_view item : comma_items(*text)) {
    if (values.size() == count) break;
    const auto parsed = parse_decimal<std::uint64_t>(item);
    if (const std::uint64_t* value = std::get_if<std::uint64_t>(&parsed)) values.push_back(*value);
  }
  return values;
}

}  // namespace korv::run
