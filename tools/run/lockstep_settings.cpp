/*
 * Chooses which ported functions are checked in lockstep, describes the guest code to the checking
 * layer and copies the environment's settings into its state. prepare_lockstep drives it all: it
 * filters the targets, calls describe_guest_code, switches the targets' mode at once or through a
 * scheduled event, and reads the settings last. Most results land in the LockstepState reached
 * through the Cpu; the returned LockstepSetup carries the targets and the tools that were started.
 */
#include "run/lockstep_settings.h"

#include <fmt/format.h>

#include <algorithm>
#include <optional>
#include <set>
#include <string>
#include <variant>

#include "base/payloads.h"
#include "rt/cpu.h"
#include "rt/fn_table.h"
#include "rt/lockstep_state.h"
#include "rt/symbols.h"
#include "run/address_sets.h"
#include "run/environment.h"
#include "run/field_time.h"
#include "run/lockstep_targets.h"
#include "run/settings.h"
#include "sdk/events.h"
#include "sdk/guest_symbols.h"

namespace korv::run {
namespace {

constexpr std::string_view kSkippedFunctions[] = {
    "__start",     "main",   "runGameMode",   "gm_801A4510", "gm_801A4014",
    "gm_801A4D34", "ARInit", "__ARChecksize", "__setjmp",    "__longjmp",
};

// Guest data the mutations never change besides the compiler's constants.
constexpr std::pair<korv::u32, korv::u32> kReadOnlyRanges[] = {{0x803B7240, 0x803B9840}, {0x804D79E0, 0x804DEC00}};

constexpr korv::u64 kDefaultKeep = 2;
constexpr korv::u64 kDefaultSeed = 1;

// The last symbol of that name, as the lookups by name take it.
std::optional<korv::u32> symbol_named(std::string_view name) {
  // The loop has no early exit, so a later symbol of the same name overwrites an earlier one.
  std::optional<korv::u32> found;
  for (const rt::GuestSymbol& symbol : rt::builtin_symbols().entries())
    if (symbol.name == name) found = symbol.addr;
  return found;
}

// LOCKSTEP_SEED is read only once a mutation count was found, so a seed alone leaves rng as it
// was. With a count and no seed, rng starts from the same fixed value on each run.
void read_mutation_settings(rt::LockstepState& state) {
  const std::optional<korv::u32> count = valid_decimal_setting<korv::u32>("LOCKSTEP_MUTATE");
  if (!count) return;
  state.mutate_count = *count;
  state.rng = valid_decimal_setting<korv::u64>("LOCKSTEP_SEED").value_or(kDefaultSeed);
}

// The list a lockstep file setting names, or nothing when it is not set; a
// list refused stops the run with its path and why.
template <class List>
std::optional<List> read_lockstep_list(const char* variable,
                                       std::variant<List, LockstepListError> (*parse)(std::string_view)) {
  // The variable holds a path, not the list itself; the parser gets the text of the file at that
  // path.
  const std::optional<std::string> path = env_text(variable);
  if (!path) return std::nullopt;
  auto parsed = parse(setting_file_text(*path));
  // The std::get below relies on this call not returning: on a variant that holds the error it
  // would throw.
  if (const LockstepListError* error = std::get_if<LockstepListError>(&parsed))
    vozaz(fmt::format("{}: {}", *path, error->description));
  return std::move(std::get<List>(parsed));
}

// Replaces the ranges a function already has in the state, unlike the directed targets, which are
// appended.
void read_needed_ranges(rt::LockstepState& state) {
  std::optional<NeededRanges> needed = read_lockstep_list("LOCKSTEP_NEEDED", parse_needed_ranges);
  if (!needed) return;
  for (auto& [function, ranges] : *needed) state.needed_ranges[function] = std::move(ranges);
}

void read_directed_targets(rt::LockstepState& state) {
  std::optional<TargetLists> lists = read_lockstep_list("LOCKSTEP_TARGETS", parse_lockstep_targets);
  if (!lists) return;
  for (auto& [function, targets] : *lists) {
    // Creates the function's list when there is none; otherwise the new targets go behind those
    // already there.
    std::vector<rt::LockstepTarget>& list = state.directed_targets[function];
    list.insert(list.end(), targets.begin(), targets.end());
  }
}

// The settings from LOCKSTEP_KEEP to LOCKSTEP_UNINIT, in that order.
void read_lockstep_settings(rt::Cpu& cpu, LockstepSetup& setup, std::shared_ptr<const ppc::Interpreter> interp) {
  rt::LockstepState& state = rt::lockstep_state(cpu);
  state.keep_count = checked_setting<korv::u64>("LOCKSTEP_KEEP", "LOCKSTEP_KEEP=N").value_or(kDefaultKeep);
  cpu.call_recording = switch_setting("LOCKSTEP_TRACE_CALLS");
  state.trace_log = switch_setting("LOCKSTEP_TRACE_LOG");
  // CAPTURE_NESTED is looked at only when CAPTURE is set, and has no effect alone.
  if (const std::optional<std::string> output = env_text("CAPTURE")) {
    setup.capture = start_capture(cpu, read_capture_settings(*output));
    state.capture_nested = switch_setting("CAPTURE_NESTED");
  }
  state.drop_log = switch_setting("LOCKSTEP_DROP_LOG");
  if (const std::optional<std::string> focus = env_text("LOCKSTEP_TRACE_DEEP"))
    state.focus = sdk::guest_symbol_address(*focus);
  state.first_only = switch_setting("LOCKSTEP_FIRST");
  state.calls_quota = optional_u64_setting("LOCKSTEP_CALLS");
  state.cost_budget = optional_u64_setting("LOCKSTEP_BUDGET");
  if (const std::optional<std::string> unlimited = env_text("LOCKSTEP_UNLIMITED"))
    for (const std::string_view item : comma_items(*unlimited)) state.unlimited.insert(prefixed_address_or_name(item));
  read_mutation_settings(state);
  state.directed = switch_setting("LOCKSTEP_DIRECTED");
  read_needed_ranges(state);
  read_directed_targets(state);
  // The interpreter is handed over here and must not be used afterwards; with the switch off it is
  // simply released when the function returns.
  if (switch_setting("LOCKSTEP_UNINIT")) setup.stack_reads = record_unwritten_reads(cpu, std::move(interp));
}

void check_in_lockstep(rt::Cpu& cpu, std::span<const korv::u32> targets) {
  for (const korv::u32 addr : targets) rt::set_fn_mode(cpu, addr, rt::fn_mode::lockstep);
}

}  // namespace

std::vector<korv::u32> lockstep_skip_addresses() {
  std::vector<korv::u32> skipped;
  for (const std::string_view name : kSkippedFunctions)
    if (const std::optional<korv::u32> addr = symbol_named(name)) skipped.push_back(*addr);
  return skipped;
}

void describe_guest_code(rt::Cpu& cpu) {
  // Coverage gets a lookup function rather than a table.
  rt::set_coverage_range(cpu.host->coverage, rt::function_code_range);
  // The starting values are reversed, so the first sized function sets both bounds. Functions at
  // 0x80003100 of size 0x20 and at 0x80005000 of size 0x100 give 0x80003100 to 0x80005100, the end
  // being exclusive.
  korv::u32 lo = ~korv::u32(0);
  korv::u32 hi = 0;
  rt::LockstepState& state = rt::lockstep_state(cpu);
  // assign discards earlier ranges before the loop appends to them, so a second call does not pile
  // up duplicates.
  state.read_only_ranges.assign(std::begin(kReadOnlyRanges), std::end(kReadOnlyRanges));
  for (const rt::GuestSymbol& symbol : rt::builtin_symbols().entries()) {
    // A symbol without a size has no end: it would add an empty range, or move the code bounds on
    // the strength of its start alone.
    if (symbol.size == 0) continue;
    if (symbol.kind == 1) {
      const korv::u32 end = symbol.addr + symbol.size;
      lo = std::min(lo, symbol.addr);
      hi = std::max(hi, end);
    } else if (symbol.name.starts_with('@')) {
      state.read_only_ranges.emplace_back(symbol.addr, symbol.addr + symbol.size);
    }
  }
  // hi is still 0 when no sized function was found; lo would then be 0xFFFFFFFF, so both become 0
  // and the range is empty.
  rt::set_code_range(cpu, hi == 0 ? 0 : lo, hi);
  // The lowest byte of flags is the first count and the next byte the second: 0x0302 gives 2 and
  // 3. Higher bits are cut off.
  for (const rt::GuestFunctionArgs& args : rt::builtin_function_args())
    cpu.host->stop_arg_counts[args.addr] = rt::StopArgCounts{korv::u8(args.flags), korv::u8(args.flags >> 8)};
}

LockstepSetup prepare_lockstep(rt::Cpu& cpu, sdk::Sdk& sdk, std::span<const korv::u32> ported, korv::u64 from,
                               std::shared_ptr<const ppc::Interpreter> interp, std::shared_ptr<bool> started) {
  const std::vector<korv::u32> skipped = lockstep_skip_addresses();
  std::set<korv::u32> done;
  if (const std::optional<std::string> path = env_text("LOCKSTEP_DONE"))
    done = done_address_set(setting_file_text(*path));
  LockstepSetup setup;
  // Keeps the order of `ported`, so the targets are ascending only if that list is.
  for (const korv::u32 addr : ported)
    if (std::find(skipped.begin(), skipped.end(), addr) == skipped.end() && !done.contains(addr))
      setup.targets.push_back(addr);
  describe_guest_code(cpu);
  if (from != 0) {
    // The event fires after this function has returned, so it takes its own copy of the targets
    // and a share of `started` instead of referring to locals.
    sdk::schedule_event(sdk, field_tick(from), [targets = setup.targets, started](rt::Cpu& c) {
      check_in_lockstep(c, targets);
      *started = true;
    });
  } else {
    check_in_lockstep(cpu, setup.targets);
    *started = true;
  }
  // In the deferred case the settings are in place before a function is switched. In the immediate
  // case the switch comes first, so this function has to finish before guest code runs.
  read_lockstep_settings(cpu, setup, std::move(interp));
  return setup;
}

}  // namespace korv::run
