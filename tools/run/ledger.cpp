/*
 * Reads a ledger from comma-separated text, adds the check counts of a run to it and turns it back
 * into text. Parsing ends with an error at the first row that cannot be read. Names are for the
 * reader only: parse_row skips them, and ledger_text asks describe_address for each one again.
 */
#include "run/ledger.h"

#include <fmt/format.h>

#include <optional>
#include <vector>

#include "rt/cpu.h"
#include "run/settings.h"

namespace korv::run {
namespace {

// The header of ledgers written before the cost, mutated and dropped columns.
constexpr std::string_view kShortHeader = "address,name,calls,mismatches,uninitialized,runs";
constexpr std::size_t kShortFields = 6;
constexpr std::size_t kFullFields = 9;
constexpr std::size_t kCounters = 7;

// Empty fields are kept: "a,,b" gives three fields, and a text without a comma gives one.
std::vector<std::string_view> split_fields(std::string_view line) {
  std::vector<std::string_view> fields;
  for (;;) {
    const std::size_t comma = line.find(',');
    fields.push_back(line.substr(0, comma));
    if (comma == std::string_view::npos) return fields;
    line.remove_prefix(comma + 1);
  }
}

// One row; nothing when the line is not one.
std::optional<std::pair<korv::u32, LedgerRow>> parse_row(std::string_view line) {
  const std::vector<std::string_view> fields = split_fields(line);
  // Names are written as they are, so a name with commas adds fields; the
  // counters are the last fields.
  std::size_t first_counter;
  if (fields.size() == kShortFields) {
    // The four counters of the short layout follow address and name; the last three values stay 0.
    first_counter = 2;
  } else if (fields.size() >= kFullFields) {
    // A name with one comma makes 10 fields, so the counters start at 10 - 7 = 3 and fields 1 and
    // 2 are the name.
    first_counter = fields.size() - kCounters;
  } else {
    return std::nullopt;
  }
  const std::optional<korv::u32> addr = parse_hex_address(fields[0]);
  if (!addr) return std::nullopt;
  korv::u64 values[kCounters] = {};
  for (std::size_t i = first_counter; i < fields.size(); ++i) {
    const std::optional<korv::u64> value = parse_digits<korv::u64>(fields[i], 10);
    if (!value) return std::nullopt;
    values[i - first_counter] = *value;
  }
  return std::make_pair(*addr, LedgerRow{values[0], values[1], values[2], values[3], values[4], values[5], values[6]});
}

}  // namespace

std::variant<Ledger, LedgerError> parse_ledger(std::string_view text) {
  if (text.empty()) return Ledger{};  // a file made ready for the first run
  const std::vector<std::string_view> lines = text_lines(text);
  if (!lines[0].starts_with(kShortHeader))
    return LedgerError{"not a lockstep ledger (its first line is not the ledger's header)"};
  // A last number cut from 120 to 12 would still parse, so only the missing line end gives it
  // away.
  if (!text.ends_with('\n')) return LedgerError{"cut short (its last line has no line end)"};
  Ledger ledger;
  for (std::size_t i = 1; i < lines.size(); ++i) {
    if (lines[i].empty()) continue;
    const auto row = parse_row(lines[i]);
    if (!row) return LedgerError{fmt::format("line {} is not a ledger row: {}", i + 1, lines[i])};
    // A later row for the same address replaces the earlier one.
    ledger[row->first] = row->second;
  }
  return ledger;
}

std::string ledger_text(rt::Cpu& cpu, const Ledger& ledger) {
  std::string text(kLedgerHeader);
  text += '\n';
  for (const auto& [addr, row] : ledger)
    fmt::format_to(std::back_inserter(text), "{:#010x},{},{},{},{},{},{},{},{}\n", addr,
                   rt::describe_address(cpu, addr), row.calls, row.mismatches, row.uninitialized, row.runs, row.cost,
                   row.mutated, row.dropped);
  return text;
}

void add_run_stats(Ledger& ledger, const std::map<korv::u32, rt::CheckStats>& stats) {
  for (const auto& [addr, s] : stats) {
    LedgerRow& row = ledger[addr];
    row.calls += s.checks;
    row.mismatches += s.mismatches;
    row.uninitialized += s.uninitialized;
    // Counts the runs that have stats for this address, so the stats of one run must be added only
    // once.
    row.runs += 1;
    row.cost += s.cost;
    row.mutated += s.strict_mismatches;
    row.dropped += s.dropped;
  }
}

}  // namespace korv::run
