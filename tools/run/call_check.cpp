/*
 * Runs saved calls again in lockstep and reports how each one ended. check_call_file and
 * check_corpus both load captures and hand them to check_capture, which restores the guest state,
 * writes the pokes and calls run_saved_call once per repeat. The outcome is not returned by the
 * lockstep call: it is read from the counters and kept reports in the Cpu's lockstep state,
 * compared before and after the run. SavedCallRun changes the Cpu's settings for just that one
 * call.
 */
#include "run/call_check.h"

#include <fmt/format.h>

#include <limits>
#include <optional>

#include "rt/access.h"
#include "rt/call_capture_file.h"
#include "base/payloads.h"
#include "rt/fn_lookup.h"
#include "rt/fn_table.h"
#include "rt/lockstep.h"
#include "rt/lockstep_state.h"
#include "rt/mismatch.h"
#include "rt/sprs.h"
#include "run/call_corpus.h"
#include "run/environment.h"
#include "run/file_io.h"
#include "run/lockstep_report.h"
#include "run/report.h"
#include "run/restored_code.h"
#include "run/settings.h"
#include "run/stops.h"
#include "run/utf8_text.h"

namespace korv::run {
namespace {

constexpr korv::u64 kCallInstructions = 50'000'000;

// The Cpu's state for one run of a saved call, taken from the capture and
// put back as it was whatever way the run ends.
class SavedCallRun {
 public:
  // The initializers copy the old settings before the body overwrites them, so a field added here
  // needs its copy in the list, its new value in the body and its return in the destructor.
  SavedCallRun(rt::Cpu& cpu, const rt::CallCapture& capture)
      : cpu_(cpu),
        state_(rt::lockstep_state(cpu)),
        strict_(cpu.strict),
        stub_(cpu.host->one_shot_stub),
        strict_mutation_(state_.strict_mutation),
        keep_count_(state_.keep_count) {
    cpu.strict = capture.strict;
    cpu.host->one_shot_stub = capture.stub;
    state_.strict_mutation = capture.strict;
    // Every run's mismatches are shown, not only the first ones of the run.
    state_.keep_count = std::numeric_limits<korv::u64>::max();
    // The deadline is an absolute count, not a length: with 1,000,000 instructions already
    // counted, it is 51,000,000.
    call_deadline = rt::backend_instruction_count(cpu) + kCallInstructions;
  }
  // A copy would put the old settings back a second time, perhaps in the middle of a later run.
  SavedCallRun(const SavedCallRun&) = delete;
  SavedCallRun& operator=(const SavedCallRun&) = delete;
  ~SavedCallRun() {
    // The deadline is cleared to 0 rather than put back to an earlier value.
    call_deadline = 0;
    cpu_.strict = strict_;
    cpu_.host->one_shot_stub = stub_;
    state_.strict_mutation = strict_mutation_;
    state_.keep_count = keep_count_;
  }

 private:
  rt::Cpu& cpu_;
  rt::LockstepState& state_;
  korv::u8 strict_;
  std::optional<rt::OneShotStub> stub_;
  korv::u8 strict_mutation_;
  korv::u64 keep_count_;
};

// Returns a copy, so the figures taken before a run stay as they were while the live entry
// changes. A function with no entry yet counts as all defaults.
rt::CheckStats stats_of(const rt::LockstepState& state, korv::u32 addr) {
  const auto it = state.stats.find(addr);
  return it == state.stats.end() ? rt::CheckStats{} : it->second;
}

// One run: its lines, true when it completed without a mismatch.
bool run_saved_call(rt::Cpu& cpu, const rt::CallCapture& capture, const rt::FnEntry& port, korv::u64 number) {
  rt::LockstepState& state = rt::lockstep_state(cpu);
  const rt::CheckStats before = stats_of(state, capture.target);
  const std::size_t kept_before = state.kept_reports.size();
  // Cleared so that a reason left by an earlier call is not printed for this one.
  state.last_drop_reason.clear();
  std::optional<std::string> failure;
  {
    // The inner block ends the changed settings before the results are read and printed. The
    // counters and kept reports are not among the restored fields, so they outlive it.
    SavedCallRun saved(cpu, capture);
    try {
      rt::lockstep_call(cpu, capture.target, port.host, port.kind);
    } catch (...) {
      failure = rt::describe_vozaz(rt::pass_quiet_stop(std::current_exception()));
    }
  }
  const rt::CheckStats after = stats_of(state, capture.target);
  const std::string name = rt::describe_address(cpu, capture.target);
  // Only a check that was carried through raises the count. If it goes from 4 to 4, the call was
  // dropped and the run fails; from 4 to 5, the branches below decide.
  bool passed = after.checks > before.checks;
  if (!passed) {
    fmt::print(stderr, "  {} call {}: dropped: {}\n", name, number,
               state.last_drop_reason.empty() ? "not checked" : state.last_drop_reason);
  } else if (state.kept_reports.size() > kept_before) {
    passed = false;
    // Only the reports added by this run are printed; those before kept_before belong to earlier
    // ones.
    for (std::size_t i = kept_before; i < state.kept_reports.size(); ++i)
      print_lines(kept_report_lines(cpu, state.kept_reports[i], number));
  } else if (after.uninitialized > before.uninitialized) {
    fmt::print(stderr, "  {} call {}: differs only because the original reads stack it never wrote\n", name, number);
  } else {
    fmt::print(stderr, "  {} call {}: the port agrees\n", name, number);
  }
  // An exception fails the run even when the counters look good, and its line follows whichever
  // outcome was printed above.
  if (failure) {
    passed = false;
    fmt::print(stderr, "  {} call {}: the original stopped: {}\n", name, number, *failure);
  }
  return passed;
}

}  // namespace

std::variant<std::vector<CallPoke>, std::string> parse_call_pokes(std::string_view text) {
  std::vector<CallPoke> pokes;
  if (text.empty()) return pokes;
  for (const std::string_view item : comma_items(text)) {
    // In 80001000=FF the sign is at 8, so the address is the first 8 characters and the byte
    // starts at 9. Without a sign, the whole item is taken as the address.
    const std::size_t equals = item.find('=');
    const std::optional<korv::u32> addr = parse_hex_address(item.substr(0, equals));
    // The npos test must come first: npos + 1 wraps to 0, and the whole item would be read as the
    // byte.
    const std::optional<korv::u8> value =
        equals == std::string_view::npos ? std::nullopt : parse_hex_byte(item.substr(equals + 1));
    if (!addr || !value) return fmt::format("not an address and a byte: {}", item);
    pokes.push_back(CallPoke{*addr, *value});
  }
  return pokes;
}

const std::vector<CallPoke>& call_pokes() {
  // The lambda runs once per thread, so later changes to the setting have no effect there, and the
  // returned reference holds as long as the thread does.
  thread_local const std::vector<CallPoke> pokes = [] {
    auto parsed = parse_call_pokes(env_text("CALL_POKE").value_or(""));
    if (const std::string* error = std::get_if<std::string>(&parsed))
      vozaz(fmt::format("{}: {}", kCallPokeSyntax, *error));
    return std::get<std::vector<CallPoke>>(std::move(parsed));
  }();
  return pokes;
}

bool check_capture(rt::Cpu& cpu, const disc::Dol* executable, const rt::CallCapture& capture, korv::u32 repeat,
                   std::string_view label) {
  // Looked up once, before anything is restored, and used for every repeat.
  const std::optional<rt::FnEntry> port = rt::lookup_fn(cpu, capture.target);
  if (!port || !port->host)
    vozaz(fmt::format("{}: {} has no port in this run", label, rt::describe_address(cpu, capture.target)));
  fmt::print(stderr, "checking {} again{}, {} times\n", rt::describe_address(cpu, capture.target),
             capture.strict ? " as a mutated check" : "", repeat);
  bool passed = true;
  for (korv::u32 i = 1; i <= repeat; ++i) {
    // Each run starts from the capture again, because the run before it may have changed memory
    // and registers. The pokes come after, or the restore would overwrite them.
    rt::restore_call_capture(capture, cpu);
    for (const CallPoke& poke : call_pokes()) rt::write8(cpu, poke.addr, poke.value);
    // Done after the pokes, so the report sees the memory the call is about to run with.
    if (i == 1 && executable) print_lines(restored_code_report(cpu, *executable));
    // run_saved_call stands left of && so that the remaining repeats still run and print after a
    // failure.
    passed = run_saved_call(cpu, capture, *port, i) && passed;
  }
  return passed;
}

bool check_call_file(rt::Cpu& cpu, const disc::Dol* executable, const std::string& path, korv::u32 repeat) {
  auto read = read_file_bytes(path_from_utf8(path));
  if (const FileError* error = std::get_if<FileError>(&read)) vozaz(fmt::format("{}: {}", path, error->text));
  const std::optional<rt::CallCapture> capture = rt::decompress_call_capture(std::get<std::vector<korv::u8>>(read));
  if (!capture) vozaz(fmt::format("{}: not a saved call", path));
  return check_capture(cpu, executable, *capture, repeat, path);
}

bool check_corpus(rt::Cpu& cpu, const disc::Dol* executable, const std::string& path, korv::u32 repeat) {
  const std::vector<SavedCall> calls = read_corpus_file(path);
  fmt::print(stderr, "checking the {} calls of {} again, {} times each\n", calls.size(), path, repeat);
  bool passed = true;
  for (const SavedCall& call : calls) {
    const std::optional<rt::CallCapture> capture = rt::decompress_call_capture(call);
    // read_corpus_file has already decompressed each call once and ended the run if one failed, so
    // the optional holds a value here. As above, the check stands left of && so that later calls
    // run after a failure.
    passed = check_capture(cpu, executable, *capture, repeat, path) && passed;
  }
  return passed;
}

}  // namespace korv::run
