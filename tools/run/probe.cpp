/*
 * Samples ported functions in lockstep, one at a time, driven by a callback at every field. The
 * list file becomes guest addresses once at the start; from then on a single Probes object holds
 * the draws, the count of started probes and the probe in progress. A probe switches a function to
 * lockstep at one step, and the next step outside a check restores the mode and reports the
 * difference between two snapshots of the statistics.
 */
#include "run/probe.h"

#include <fmt/format.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <variant>
#include <vector>

#include "base/payloads.h"
#include "files/host_file.h"
#include "rt/fn_lookup.h"
#include "rt/fn_table.h"
#include "rt/lockstep_state.h"
#include "run/environment.h"
#include "run/field_events.h"
#include "run/seeded_draws.h"
#include "run/settings.h"
#include "run/tool_files.h"
#include "run/utf8_text.h"
#include "sdk/guest_symbols.h"
#include "sdk/sdk.h"

namespace korv::run {
namespace {

std::vector<u32> read_probe_list(const std::string& path) {
  const auto bytes = files::read_file_bytes(path_from_utf8(path));
  if (const files::FileError* error = std::get_if<files::FileError>(&bytes))
    vozaz(fmt::format("{}: {}", path, error->text));
  const auto& data = std::get<std::vector<u8>>(bytes);
  const std::string_view text(reinterpret_cast<const char*>(data.data()), data.size());
  std::vector<u32> functions;
  std::size_t at = 0;
  while (at < text.size()) {
    // Without a further newline the line ends at the end of the text, so a last line without one
    // is still read; the position then moves past the size and the loop stops.
    const std::size_t end = std::min(text.find('\n', at), text.size());
    const std::string_view line = trim_white_space(text.substr(at, end - at));
    at = end + 1;
    if (line.empty()) continue;
    const std::string_view word = line.substr(0, line.find_first_of(" \t"));
    const std::optional<u32> addr = parse_hex_address(word);
    // The address form is tried first, so a symbol whose name also parses as an address cannot be
    // reached by name.
    functions.push_back(addr ? *addr : sdk::guest_symbol_address(word));
  }
  return functions;
}

class Probes {
 public:
  // A rate of 0 is raised to 1, which makes a probe start at each step until the limit is reached.
  Probes(std::vector<u32> functions, u64 seed, u32 rate, u32 limit, std::unique_ptr<FlushedFile> log)
      : functions_(std::move(functions)), draws_(seed), rate_(std::max<u32>(rate, 1)), limit_(limit),
        log_(std::move(log)) {}

  void step(rt::Cpu& cpu, u64 field) {
    if (cpu.in_check) return;
    // Finishing comes before starting: if the same function were drawn again while still switched,
    // lockstep would be saved as its old mode and would stay on afterwards.
    if (current_) finish(cpu, field);
    // At the limit no more draws are made, yet the last probe is still finished by the line above
    // at the following step.
    if (started_ < limit_ && draws_.below(rate_) == 0) start(cpu);
  }

 private:
  struct Probe {
    u32 addr;
    rt::FnMode mode;
    rt::CheckStats before;
  };

  void start(rt::Cpu& cpu) {
    std::vector<std::pair<u32, rt::FnMode>> ported;
    for (const u32 addr : functions_) {
      const std::optional<rt::FnEntry> entry = rt::lookup_fn(cpu, addr);
      if (entry && entry->host && !entry->pinned) ported.emplace_back(addr, entry->mode);
    }
    // With no usable port nothing is started and the limit is not used up, though the chance draw
    // has been spent.
    if (ported.empty()) return;
    const auto [addr, mode] = ported[draws_.below(u32(ported.size()))];
    ++started_;
    // The statistics are copied before the switch, because the counters run on over the whole run
    // and only their growth belongs to this probe.
    current_ = Probe{addr, mode, rt::lockstep_state(cpu).stats[addr]};
    rt::set_fn_mode(cpu, addr, rt::fn_mode::lockstep);
  }

  void finish(rt::Cpu& cpu, u64 field) {
    const Probe probe = *current_;
    current_.reset();
    rt::set_fn_mode(cpu, probe.addr, probe.mode);
    const rt::CheckStats after = rt::lockstep_state(cpu).stats[probe.addr];
    // Both kinds of mismatch are summed: from 3 and 1 before to 5 and 1 after gives 6 - 3 - 1 = 2.
    const u64 mismatched = after.mismatches + after.strict_mismatches - probe.before.mismatches -
                           probe.before.strict_mismatches;
    const std::string line = fmt::format("field {}: {}: {} checks, {} with mismatches", field,
                                         rt::describe_address(cpu, probe.addr), after.checks - probe.before.checks,
                                         mismatched);
    if (log_) log_->write_line(line);
    else fmt::print(stderr, "probe: {}\n", line);
  }

  std::vector<u32> functions_;
  SeededDraws draws_;
  u32 rate_;
  u32 limit_;
  std::unique_ptr<FlushedFile> log_;
  u32 started_ = 0;
  std::optional<Probe> current_;
};

}  // namespace

void start_probes(sdk::Sdk& sdk, const std::string& list_path) {
  std::vector<u32> functions = read_probe_list(list_path);
  const u64 seed = checked_setting<u64>("PROBE_SEED", "PROBE_SEED=SEED").value_or(1);
  const u32 rate = u32_setting("PROBE_RATE", "PROBE_RATE=N", 8);
  const u32 limit = u32_setting("PROBE_LIMIT", "PROBE_LIMIT=N", 20);
  std::unique_ptr<FlushedFile> log;
  if (const std::optional<std::string> path = env_text("PROBE_LOG")) log = std::make_unique<FlushedFile>(*path);
  auto probes = std::make_shared<Probes>(std::move(functions), seed, rate, limit, std::move(log));
  // The callback shares ownership of the probes, which keeps them and their log alive after this
  // function returns.
  every_field(sdk, 1, [probes](rt::Cpu& cpu, u64 field) { probes->step(cpu, field); });
}

void start_probes_setting(sdk::Sdk& sdk) {
  const std::optional<std::string> path = env_text("PROBES");
  if (path && !path->empty()) start_probes(sdk, *path);
}

}  // namespace korv::run
