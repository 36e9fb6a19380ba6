/*
 * Reads two line-based text files into maps keyed by a function's address. Both parsers cut a line
 * at its comment, split it into words, take the first as the address, and give up at the first
 * line they cannot read, with its number counted from 1. parse_target tells the target forms apart
 * by word count and keywords and packs their operands into the few fields of a LockstepTarget,
 * whose layout differs by kind.
 */
#include "run/lockstep_targets.h"

#include <fmt/format.h>

#include <optional>

#include "run/settings.h"

namespace korv::run {
namespace {

// Each token maps to some operator, so this word never causes a line to be refused: "=" and "<"
// both give equal.
korv::u32 operator_of(std::string_view token) {
  if (token == "&") return rt::target_op::xor_with;
  if (token == "~") return rt::target_op::float_pattern;
  return rt::target_op::equal;
}

// The 64-bit parameters matter: shifting a 32-bit value by 32 would be undefined. `low` must fit
// in 32 bits, or it would run into the high half. high_low(0x10, 4) is 0x0000001000000004.
korv::u64 high_low(korv::u64 high, korv::u64 low) { return high << 32 | low; }

// The target of a line's words after the function's address.
std::optional<rt::LockstepTarget> parse_target(const std::vector<std::string_view>& t) {
  using namespace rt;
  const auto hex = parse_setting_address;
  // n includes the function's address at t[0]. The caller lets only lines of three or more words
  // through, which the reads of t[1] depend on.
  const std::size_t n = t.size();
  if (n == 3 && t[1] == "call") {
    const auto a = hex(t[2]);
    if (!a) return std::nullopt;
    return LockstepTarget{target_kind::call, *a, 0, 0, 0};
  }
  if (n == 5 && t[1] == "reg") {
    const auto reg = parse_digits<korv::u64>(t[2], 10);
    const auto v = hex(t[4]);
    if (!reg || !v) return std::nullopt;
    // The operand goes first and the register second, the reverse of the line: "reg 4 = 10" stores
    // 0x10, then 4.
    return LockstepTarget{target_kind::reg, *v, *reg, operator_of(t[3]), 0};
  }
  if (n == 5 && t[1] == "cmp") {
    const auto a = hex(t[2]);
    const auto b = hex(t[4]);
    if (!a || !b) return std::nullopt;
    // The third field holds both the operator, in its high half, and B; the operator's usual field
    // stays 0.
    return LockstepTarget{target_kind::compare, *a, high_low(operator_of(t[3]), *b), 0, 0};
  }
  if (n == 6 && t[1] == "reg" && t[3] == "in") {
    const auto reg = parse_digits<korv::u64>(t[2], 10);
    const auto lo = hex(t[4]);
    const auto count = parse_digits<korv::u32>(t[5], 10);
    if (!reg || !lo || !count) return std::nullopt;
    return LockstepTarget{target_kind::reg, *lo, *reg, target_op::range, *count};
  }
  // Only load forms are left from here on, and the shortest has six words.
  if (t[1] != "load" || n < 6) return std::nullopt;
  const auto addr = hex(t[2]);
  const auto size = parse_digits<korv::u32>(t[3], 10);
  if (!addr || !size) return std::nullopt;
  if (n == 6) {
    const auto v = hex(t[5]);
    if (!v) return std::nullopt;
    // The value is in the high half and the size in the low one.
    return LockstepTarget{target_kind::load, *addr, high_low(*v, *size), operator_of(t[4]), 0};
  }
  if (n == 7 && t[4] == "=" && t[5] == "load") {
    const auto addr2 = hex(t[6]);
    if (!addr2) return std::nullopt;
    // The halves are the other way round than in a plain load: the size is high, because the
    // second address takes the low half.
    return LockstepTarget{target_kind::load_pair, *addr, high_low(*size, *addr2), 0, 0};
  }
  if (n == 7 && t[4] == "in") {
    const auto lo = hex(t[5]);
    const auto count = parse_digits<korv::u32>(t[6], 10);
    if (!lo || !count) return std::nullopt;
    return LockstepTarget{target_kind::load, *addr, high_low(*lo, *size), target_op::range, *count};
  }
  return std::nullopt;
}

// A range token "LO-HI", split at its first "-".
std::optional<std::pair<korv::u32, korv::u32>> parse_range(std::string_view token) {
  const std::size_t dash = token.find('-');
  if (dash == std::string_view::npos) return std::nullopt;
  const auto lo = parse_setting_address(token.substr(0, dash));
  const auto hi = parse_setting_address(token.substr(dash + 1));
  if (!lo || !hi) return std::nullopt;
  return std::pair{*lo, *hi};
}

// A line's words before its comment.
std::vector<std::string_view> uncommented_words(std::string_view line) {
  // Without a "#", find gives npos and substr then keeps the whole line.
  return blank_separated_words(line.substr(0, line.find('#')));
}

}  // namespace

std::variant<TargetLists, LockstepListError> parse_lockstep_targets(std::string_view text) {
  TargetLists lists;
  const std::vector<std::string_view> lines = text_lines(text);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::vector<std::string_view> t = uncommented_words(lines[i]);
    if (t.empty()) continue;
    const std::optional<korv::u32> function = parse_setting_address(t[0]);
    // The word count and the address are tested before parse_target runs, and each kind of failure
    // ends in the same error. "80001000 call" has only two words and is refused here.
    const std::optional<rt::LockstepTarget> target = t.size() >= 3 && function ? parse_target(t) : std::nullopt;
    if (!target) return LockstepListError{fmt::format("line {} is not a lockstep target: {}", i + 1, lines[i])};
    // Lines of one function add up in file order, duplicates included.
    lists[*function].push_back(*target);
  }
  return lists;
}

std::variant<NeededRanges, LockstepListError> parse_needed_ranges(std::string_view text) {
  NeededRanges needed;
  const std::vector<std::string_view> lines = text_lines(text);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::vector<std::string_view> t = uncommented_words(lines[i]);
    if (t.empty()) continue;
    const std::optional<korv::u32> function = parse_setting_address(t[0]);
    if (!function)
      return LockstepListError{
          fmt::format("line {} does not begin with a function's hexadecimal address: {}", i + 1, lines[i])};
    std::vector<std::pair<korv::u32, korv::u32>> ranges;
    for (std::size_t k = 1; k < t.size(); ++k) {
      const auto range = parse_range(t[k]);
      if (!range)
        return LockstepListError{
            fmt::format("line {} has a range that is not LO-HI of two hexadecimal values: {}", i + 1, t[k])};
      ranges.push_back(*range);
    }
    // A line with an address alone still makes an entry, with no ranges, and clears what an
    // earlier line gave.
    needed[*function] = std::move(ranges);
  }
  return needed;
}

}  // namespace korv::run
