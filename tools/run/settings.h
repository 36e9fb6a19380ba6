#pragma once
// Numeric environment settings: decimal digits with an optional leading "+".
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace korv::run {

struct ParseError {
  std::string_view description;
};

// Decimal digits with one optional leading "+"; no sign, no blanks, no
// overflow of T.
template <class T>
std::variant<T, ParseError> parse_decimal(std::string_view text);

extern template std::variant<std::uint32_t, ParseError> parse_decimal<std::uint32_t>(std::string_view);
extern template std::variant<std::uint64_t, ParseError> parse_decimal<std::uint64_t>(std::string_view);

// The setting `name` as a decimal number, `fallback` when it is absent. A
// value that does not parse is fatal: `syntax`, ": " and the parse error.
std::uint32_t u32_setting(const char* name, std::string_view syntax, std::uint32_t fallback);

// The setting `name` as a decimal number; absent or unparsable gives nothing.
std::optional<std::uint64_t> optional_u64_setting(const char* name);

}  // namespace korv::run
