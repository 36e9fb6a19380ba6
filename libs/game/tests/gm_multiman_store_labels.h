#pragma once
// The stores a rules writer made into a MatchStartRules, by field: a one-byte
// store into the bit-field bytes 0-5 is "bN", any other store "+N" by its
// offset, word +36 as the low half of the doubleword at +32; consecutive
// stores to one field merge, so the list reads as the order of the fields.
#include <algorithm>
#include <string>
#include <vector>

#include "mem/journal.h"

namespace korv::game::gm_multiman_store_labels {

inline std::vector<std::string> rules_store_labels(const mem::WriteLog& log, u32 rules) {
  std::vector<std::string> out;
  for (const mem::WriteLogEntry& w : log) {
    if (w.addr < rules || w.addr >= rules + 96) continue;
    const u32 off = w.addr - rules;
    std::string label;
    if (off < 6 && w.data.size() == 1) label = "b" + std::to_string(off);
    else if (off == 36 && w.data.size() == 4) label = "+32";
    else label = "+" + std::to_string(off);
    if (out.empty() || out.back() != label) out.push_back(label);
  }
  return out;
}

// A list of labels with consecutive repeats merged, as rules_store_labels
// gives them.
inline std::vector<std::string> merged(const std::vector<std::string>& v) {
  std::vector<std::string> out;
  for (const std::string& s : v)
    if (out.empty() || out.back() != s) out.push_back(s);
  return out;
}

// The last n entries of a list (the whole list when it is shorter).
inline std::vector<std::string> tail(const std::vector<std::string>& v, std::size_t n) {
  return {v.end() - std::ptrdiff_t(std::min(n, v.size())), v.end()};
}

}  // namespace korv::game::gm_multiman_store_labels
