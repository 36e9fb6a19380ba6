/*
 * Reads guest addresses out of loosely formatted text. The two file readers skip lines that do not
 * parse, while the list and item readers hand what is not an address to the guest symbol lookup.
 * Results are ordered sets, so duplicates fall together.
 */
#include "run/address_sets.h"

#include <optional>

#include "run/settings.h"
#include "run/utf8_text.h"
#include "sdk/guest_symbols.h"

namespace korv::run {
std::set<korv::u32> done_address_set(std::string_view text) {
  std::set<korv::u32> set;
  for (const std::string_view line : text_lines(text)) {
    // With no "," or "#" the search gives npos and substr keeps the whole line.
    const std::string_view head = trim_white_space(line.substr(0, line.find_first_of(",#")));
    if (const std::optional<korv::u32> addr = parse_hex_address(head)) set.insert(*addr);
  }
  return set;
}

std::set<korv::u32> first_word_address_set(std::string_view text) {
  std::set<korv::u32> set;
  for (const std::string_view line : text_lines(text)) {
    const std::vector<std::string_view> words = blank_separated_words(line);
    // A blank line has no words, so words[0] must not be read.
    if (words.empty()) continue;
    if (const std::optional<korv::u32> addr = parse_hex_address(words[0])) set.insert(*addr);
  }
  return set;
}

std::set<korv::u32> named_address_set(std::string_view list) {
  std::set<korv::u32> set;
  if (list.empty()) return set;
  for (const std::string_view name : comma_items(list)) set.insert(sdk::guest_symbol_address(name));
  return set;
}

korv::u32 address_or_name(std::string_view item) {
  item = trim_white_space(item);
  // The address reading wins: text that parses as hexadecimal is not looked up as a name.
  if (const std::optional<korv::u32> addr = parse_hex_address(item)) return *addr;
  return sdk::guest_symbol_address(item);
}

korv::u32 prefixed_address_or_name(std::string_view item) {
  item = trim_white_space(item);
  if (item.starts_with("0x"))
    if (const std::optional<korv::u32> addr = parse_hex_address(item)) return *addr;
  return sdk::guest_symbol_address(item);
}

}  // namespace korv::run
