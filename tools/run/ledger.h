#pragma once
// The lockstep ledger: per guest function, running totals of its lockstep
// checks over every run pointed at the same file. A CSV text: the header,
// then one row per function in ascending address order.
#include <map>
#include <string>
#include <string_view>
#include <variant>

#include "rt/check_stats.h"
#include "base/ints.h"

namespace korv::rt {
struct Cpu;
}

namespace korv::run {

inline constexpr std::string_view kLedgerHeader =
    "address,name,calls,mismatches,uninitialized,runs,cost,mutated,dropped";

struct LedgerRow {
  korv::u64 calls = 0;          // completed checks
  korv::u64 mismatches = 0;     // checks with mismatches outside strict mode
  korv::u64 uninitialized = 0;  // mismatches that vanished with a zeroed stack
  korv::u64 runs = 0;           // runs whose statistics held the function
  korv::u64 cost = 0;           // interpreted instructions of the checks
  korv::u64 mutated = 0;        // checks with mismatches in strict mode
  korv::u64 dropped = 0;        // dropped checks
  bool operator==(const LedgerRow&) const = default;
};

using Ledger = std::map<korv::u32, LedgerRow>;

// What is wrong with a ledger's text.
struct LedgerError {
  std::string description;
};

// Reads a ledger's text; an empty text is an empty ledger. The first line is the header (one of the six
// columns before cost is accepted too); a row has the address ("0x"
// optional), the name, which is not read and may hold commas, and either
// the four counters up to runs or all seven. A later row of an address
// replaces an earlier one. Anything else, and a last line without its line
// end, is refused: the file would otherwise be rewritten without what it
// held.
std::variant<Ledger, LedgerError> parse_ledger(std::string_view text);

// The file's text; names are the Cpu's descriptions of the addresses.
std::string ledger_text(rt::Cpu& cpu, const Ledger& ledger);

// Adds one run's statistics: every function in them gets its counts and one
// more run.
void add_run_stats(Ledger& ledger, const std::map<korv::u32, rt::CheckStats>& stats);

}  // namespace korv::run
