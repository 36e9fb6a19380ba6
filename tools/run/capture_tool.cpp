/*
 * Decides during a run which lockstep checks are worth keeping and writes them out as a corpus at
 * its end. start_capture hooks a CaptureTool into the lockstep state, observe filters each
 * reported check and gathers compressed captures in memory, and finish writes them behind the
 * earlier calls. Nothing reaches the disk before finish.
 */
#include "run/capture_tool.h"

#include <fmt/format.h>

#include <algorithm>

#include "rt/call_capture_file.h"
#include "base/payloads.h"
#include "rt/lockstep_state.h"
#include "run/address_sets.h"
#include "run/environment.h"
#include "run/file_io.h"
#include "run/settings.h"
#include "run/utf8_text.h"
#include "sdk/sdk.h"

namespace korv::run {

CaptureSettings read_capture_settings(std::string output) {
  CaptureSettings settings;
  settings.output = std::move(output);
  if (const std::optional<std::string> functions = env_text("CAPTURE_FUNCS")) {
    if (functions->starts_with('@'))
      settings.functions = first_word_address_set(setting_file_text(functions->substr(1)));
    else
      settings.functions = named_address_set(*functions);
  }
  settings.corpus = env_text("CORPUS");
  // Without the setting, the default already in the struct stays.
  settings.first_field = checked_setting<korv::u64>("CAPTURE_FROM", "FIELD").value_or(settings.first_field);
  return settings;
}

CaptureTool::CaptureTool(CaptureSettings settings) : settings_(std::move(settings)) {
  // Read at the start, so a bad corpus ends the run before any capturing, and finish may write to
  // the same path it came from.
  if (settings_.corpus) earlier_ = read_corpus_file(*settings_.corpus);
}

void CaptureTool::observe(rt::Cpu& cpu, const rt::ObserverRecord& record, const rt::CaptureCallback& capture) {
  if (sdk::get_sdk(cpu)->hw.field_count < settings_.first_field) return;
  if (!settings_.functions.empty() && !settings_.functions.contains(record.addr)) return;
  // A mismatching check merges no coverage, so each of its calls would count
  // as new code: only the first few are kept.
  bool keep = record.new_coverage != 0;
  if (record.mismatched) {
    korv::u64& saved = mismatches_saved_[record.addr];
    // The limit replaces the coverage test for mismatches. With a keep_count of 0 the maximum
    // gives 1: the first mismatching call of a function is saved, and the second fails 1 < 1.
    keep = saved < std::max<korv::u64>(rt::lockstep_state(cpu).keep_count, 1);
    if (keep) ++saved;
  }
  // The capture is asked for only here, after all the filters, so calls that are passed over cost
  // no capture or compression.
  if (keep) saved_.push_back(rt::compress_call_capture(capture()));
}

void CaptureTool::finish() const {
  std::vector<SavedCall> calls = earlier_;
  calls.insert(calls.end(), saved_.begin(), saved_.end());
  if (const std::optional<std::string> error = replace_file(path_from_utf8(settings_.output), corpus_bytes(calls)))
    vozaz(fmt::format("{}: {}", settings_.output, *error));
  fmt::print(stderr, "capture {}: {} saved calls, {} of them new\n", settings_.output, calls.size(), saved_.size());
}

std::shared_ptr<CaptureTool> start_capture(rt::Cpu& cpu, CaptureSettings settings) {
  auto tool = std::make_shared<CaptureTool>(std::move(settings));
  rt::lockstep_state(cpu).observer = std::make_shared<rt::CheckObserver>(
      [tool](rt::Cpu& c, const rt::ObserverRecord& record, const rt::CaptureCallback& capture) {
        tool->observe(c, record, capture);
      });
  return tool;
}

}  // namespace korv::run
