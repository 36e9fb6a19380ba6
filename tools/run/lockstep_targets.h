#pragma once
// The files that steer lockstep checks: LOCKSTEP_TARGETS, the decision
// inputs that directed mutations change, and LOCKSTEP_NEEDED, the code
// ranges of a function that clean checks still have to cover.
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "rt/lockstep_state.h"

namespace korv::run {

using TargetLists = std::map<korv::u32, std::vector<rt::LockstepTarget>>;

// Why a list was refused: the line's number, what is wrong and the line.
struct LockstepListError {
  std::string description;
};

// One target per line, "#" starting a comment: FUNCTION then one of
//   call A | reg N OP V | reg N in LO COUNT | cmp A OP B |
//   load ADDR SIZE OP V | load ADDR SIZE = load ADDR2 | load ADDR SIZE in LO COUNT
// with hexadecimal addresses and values and decimal N, SIZE and COUNT; OP
// "&" flips bits, "~" picks special single-precision values, anything else
// picks values near the operand. Empty and comment lines are skipped; any
// other line that is not a target refuses the whole list, so that a typing
// slip never quietly drops a target.
std::variant<TargetLists, LockstepListError> parse_lockstep_targets(std::string_view text);

using NeededRanges = std::map<korv::u32, std::vector<std::pair<korv::u32, korv::u32>>>;

// One function per line, "#" starting a comment: its hexadecimal address,
// then ranges "LO-HI" in hexadecimal, all separated by white space; a later
// line of a function replaces an earlier one. Empty and comment lines are
// skipped; a line whose address or one of whose ranges does not read
// refuses the whole list, as in the targets list.
std::variant<NeededRanges, LockstepListError> parse_needed_ranges(std::string_view text);

}  // namespace korv::run
