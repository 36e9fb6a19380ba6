#include "run/settings.h"

#include <fmt/format.h>

#include <charconv>

#include "rt/fatal.h"
#include "run/environment.h"

namespace korv::run {

template <class T>
std::variant<T, ParseError> parse_decimal(std::string_view text) {
  if (text.starts_with('+')) text.remove_prefix(1);
  if (text.empty()) return ParseError{"empty number"};
  T value{};
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value, 10);
  if (error == std::errc::result_out_of_range) return ParseError{"number too large"};
  if (error != std::errc() || stop != end) return ParseError{"invalid digit"};
  return value;
}

template std::variant<std::uint32_t, ParseError> parse_decimal<std::uint32_t>(std::string_view);
template std::variant<std::uint64_t, ParseError> parse_decimal<std::uint64_t>(std::string_view);

std::uint32_t u32_setting(const char* name, std::string_view syntax, std::uint32_t fallback) {
  const std::optional<std::string> text = env_text(name);
  if (!text) return fallback;
  const auto parsed = parse_decimal<std::uint32_t>(*text);
  if (const ParseError* error = std::get_if<ParseError>(&parsed))
    rt::vozaz(fmt::format("{}: {}", syntax, error->description));
  return std::get<std::uint32_t>(parsed);
}

std::optional<std::uint64_t> optional_u64_setting(const char* name) {
  const std::optional<std::string> text = env_text(name);
  if (!text) return std::nullopt;
  const auto parsed = parse_decimal<std::uint64_t>(*text);
  if (std::holds_alternative<ParseError>(parsed)) return std::nullopt;
  return std::get<std::uint64_t>(parsed);
}

}  // namespace korv::run
