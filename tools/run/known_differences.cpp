/*
 * Compares the differences of a replay check with a stored list by exact text and sums up the new
 * ones. match_known_differences returns positions, not texts, and group_new_differences uses such
 * positions to index its own differences, so both must be given the same differences in the same
 * order.
 */
#include "run/known_differences.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <string_view>
#include <variant>

#include "base/payloads.h"
#include "run/file_io.h"
#include "run/settings.h"
#include "run/utf8_text.h"

namespace korv::run {

std::vector<std::string> read_known_differences(const std::string& path) {
  const auto read = read_file_bytes(path_from_utf8(path));
  std::vector<std::string> lines;
  if (const auto* bytes = std::get_if<std::vector<korv::u8>>(&read))
    for (const std::string_view line :
         text_lines(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size())))
      lines.emplace_back(line);
  return lines;
}

// Duplicates count each time on both sides: the list A A B against the differences A A C gives
// known 2, the new index 2 and no_longer 1.
KnownMatch match_known_differences(std::span<const std::string> known, std::span<const std::string> differences) {
  const std::set<std::string_view> listed(known.begin(), known.end());
  const std::set<std::string_view> current(differences.begin(), differences.end());
  KnownMatch match;
  for (std::size_t i = 0; i < differences.size(); ++i) {
    if (listed.contains(differences[i]))
      ++match.known;
    else
      match.new_differences.push_back(i);
  }
  match.no_longer = korv::u64(
      std::count_if(known.begin(), known.end(), [&](const std::string& line) { return !current.contains(line); }));
  return match;
}

std::vector<DifferenceGroup> group_new_differences(std::span<const replay::ReplayDifference> differences,
                                                   std::span<const std::size_t> new_differences) {
  std::vector<DifferenceGroup> groups;
  std::map<std::pair<std::string_view, std::string_view>, std::size_t> index;
  for (const std::size_t i : new_differences) {
    const replay::ReplayDifference& d = differences[i];
    // A pair not seen before is mapped to the position its group is about to take; a known pair
    // keeps its old one. A group starts with count 0 because the increment below runs in both
    // cases.
    const auto [it, added] = index.try_emplace({d.kind, d.field}, groups.size());
    if (added) groups.push_back({d.kind, d.field, 0, d.frame});
    ++groups[it->second].count;
  }
  return groups;
}

void write_known_differences(const std::string& path, std::span<const std::string> differences) {
  std::string text = fmt::format("{}\n", fmt::join(differences, "\n"));
  const auto bytes = std::span(reinterpret_cast<const korv::u8*>(text.data()), text.size());
  if (const std::optional<std::string> error = replace_file(path_from_utf8(path), bytes))
    vozaz(fmt::format("{}: {}", path, *error));
}

}  // namespace korv::run
