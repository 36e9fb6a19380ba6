/*
 * Turns code text into one list of patch codes, or an error naming the offending line.
 * parse_code_text collects the words of a group line by line; the next heading or the end of the
 * text hands them to close_group, which decodes them and appends the codes under the group's
 * switch. Decoding waits for the whole group, so Group keeps a line number for each word pair. The
 * first error ends the parse and drops the codes already collected.
 */
#include "replay/code_text.h"

#include <fmt/format.h>

#include <cctype>
#include <optional>
#include <string>

namespace korv::replay {

namespace {

std::string_view trimmed(std::string_view text) {
  while (!text.empty() && std::isspace(u8(text.front()))) text.remove_prefix(1);
  while (!text.empty() && std::isspace(u8(text.back()))) text.remove_suffix(1);
  return text;
}

std::optional<u32> hex_word(std::string_view token) {
  // Eight digits fill a u32 exactly, so the shifts lose nothing. A missing second word fails here,
  // as does one with more text behind it.
  if (token.size() != 8) return std::nullopt;
  u32 value = 0;
  for (const char c : token) {
    const int digit = std::isdigit(u8(c)) ? c - '0' : std::isxdigit(u8(c)) ? std::tolower(u8(c)) - 'a' + 10 : -1;
    if (digit < 0) return std::nullopt;
    value = value << 4 | u32(digit);
  }
  return value;
}

// Two words separated by white space.
std::optional<std::pair<u32, u32>> code_line(std::string_view line) {
  std::size_t gap = 0;
  while (gap < line.size() && !std::isspace(u8(line[gap]))) ++gap;
  const std::optional<u32> first = hex_word(line.substr(0, gap));
  const std::optional<u32> second = hex_word(trimmed(line.substr(gap)));
  if (!first || !second) return std::nullopt;
  return std::pair(*first, *second);
}

std::string lowered(std::string_view text) {
  std::string lower;
  for (const char c : text) lower.push_back(char(std::tolower(u8(c))));
  return lower;
}

std::optional<bool> switch_value(std::string_view value) {
  const std::string lower = lowered(value);
  if (lower == "yes" || lower == "true" || lower == "1") return true;
  if (lower == "no" || lower == "false" || lower == "0") return false;
  return std::nullopt;
}

struct Group {
  bool enabled = true;
  std::vector<u32> words;
  std::vector<std::size_t> lines;  // the line number of each code line
};

std::optional<CodeListError> close_group(const Group& group, std::vector<PatchCode>& out) {
  // Two words make a line, so an error at word 5 lies in lines[2], the group's third code line.
  auto decoded = decode_code_words(group.words);
  if (auto* error = std::get_if<WordsError>(&decoded))
    return CodeListError{fmt::format("line {}: {}", group.lines[error->word / 2], error->what)};
  // Counts the words the decoded codes cover: codes of 8 and 16 bytes make 6, so words left over
  // start at lines[3].
  std::size_t used = 0;
  for (PatchCode& code : std::get<std::vector<PatchCode>>(decoded)) {
    used += code.size() / 4;
    code.enabled = group.enabled;
    out.push_back(std::move(code));
  }
  if (used < group.words.size())
    return CodeListError{
        fmt::format("line {}: an end code (lists get theirs where they are served)", group.lines[used / 2])};
  return std::nullopt;
}

}  // namespace

std::variant<std::vector<PatchCode>, CodeListError> parse_code_text(std::string_view text) {
  std::vector<PatchCode> codes;
  Group group;
  std::size_t number = 0;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    const std::string_view line = trimmed(text.substr(0, end));
    // With no newline left, end is npos: the line was the whole rest, and emptying the text ends
    // the loop.
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    ++number;
    if (line.empty() || line.front() == ';' || line.front() == '#') continue;
    if (line.front() == '[') {
      if (line.back() != ']') return CodeListError{fmt::format("line {}: a group name without its \"]\"", number)};
      // Must come before the reset, which drops the words and turns the switch back on.
      if (auto error = close_group(group, codes)) return *error;
      group = Group{};
      continue;
    }
    if (const std::size_t equals = line.find('='); equals != std::string_view::npos) {
      const std::string_view key = trimmed(line.substr(0, equals));
      const std::string_view value = trimmed(line.substr(equals + 1));
      if (lowered(key) != "enabled") return CodeListError{fmt::format("line {}: unknown setting \"{}\"", number, key)};
      const std::optional<bool> on = switch_value(value);
      if (!on) return CodeListError{fmt::format("line {}: enabled = {}: not yes or no", number, value)};
      // Takes effect when the group closes, so it covers code lines above it too; the last of
      // several wins.
      group.enabled = *on;
      continue;
    }
    const auto words = code_line(line);
    if (!words) return CodeListError{fmt::format("line {}: neither a code line, a group nor a setting", number)};
    group.words.push_back(words->first);
    group.words.push_back(words->second);
    group.lines.push_back(number);
  }
  // No heading follows the last group to close it.
  if (auto error = close_group(group, codes)) return *error;
  return codes;
}

}  // namespace korv::replay
