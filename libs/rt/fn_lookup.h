#pragma once
// Questions about the table of registered functions, and the counts of the
// addresses interpretation entered.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "rt/fn_table.h"

namespace korv::rt {

std::optional<FnEntry> lookup_fn(Cpu& cpu, u32 addr);
// Every address in the table, ascending.
std::vector<u32> registered_addresses(Cpu& cpu);

// Texts for r(first) .. r(end - 1), for stop reports: "a local" for a value in
// [stack_lo, stack_hi), a guest text in double quotes, else the value in hex.
std::vector<std::string> describe_arg_registers(Cpu& cpu, u32 first, u32 end, u32 stack_lo, u32 stack_hi);

// Counting of the addresses entered through interpret: off until the first
// clear, which starts it from nothing.
void clear_interpret_counts(Cpu& cpu);
// Largest count first, equal counts by ascending address; empty when off.
std::vector<std::pair<u32, u64>> interpret_counts(Cpu& cpu);

}  // namespace korv::rt
