#pragma once
// Known-difference lists of replay checks (--known, --write-known): one
// replay difference per line, as its display text. A difference whose text
// is a line of the list exactly is known; the others are new.
#include <span>
#include <string>
#include <vector>

#include "base/ints.h"
#include "replay/compare.h"

namespace korv::run {

// The lines of --known FILE (line ends "\n" or "\r\n" removed); a file that
// cannot be read is an empty list.
std::vector<std::string> read_known_differences(const std::string& path);

struct KnownMatch {
  std::vector<std::size_t> new_differences;  // indices into the differences, in order
  korv::u64 known = 0;                       // differences the list holds
  korv::u64 no_longer = 0;                   // lines of the list that match no difference
};

KnownMatch match_known_differences(std::span<const std::string> known, std::span<const std::string> differences);

// The new differences grouped by their kind and field names, groups in the
// order of their first difference.
struct DifferenceGroup {
  std::string kind;
  std::string field;
  korv::u64 count = 0;
  korv::i32 first_frame = 0;
};
std::vector<DifferenceGroup> group_new_differences(std::span<const replay::ReplayDifference> differences,
                                                   std::span<const std::size_t> new_differences);

// --write-known FILE: every difference's text, joined by "\n", and one "\n"
// at the end, written through a temporary file; a failure is fatal
// "{path}: {error}".
void write_known_differences(const std::string& path, std::span<const std::string> differences);

}  // namespace korv::run
