#include "run/report.h"

#include <fmt/format.h>

#include "base/payloads.h"
#include "mem/memory.h"
#include "ppc/interp.h"
#include "replay/device.h"
#include "rt/call.h"
#include "rt/cpu.h"
#include "rt/fn_lookup.h"
#include "rt/fn_table.h"
#include "run/inputs.h"
#include "run/replay_report.h"
#include "run/verification.h"
#include "sdk/card_image.h"
#include "sdk/events.h"
#include "sdk/gp.h"
#include "sdk/sdk.h"

namespace korv::run {
namespace {

constexpr std::size_t kBackChainFrames = 16;
constexpr std::size_t kEntryCountsShown = 40;

// A guest word read without side effects, when it lies in main RAM or the
// locked cache.
std::optional<korv::u32> peek_word(const rt::Cpu& cpu, korv::u32 addr) {
  korv::u32 offset;
  if (!mem::map_access(addr, 4, offset)) return std::nullopt;
  return mem::load_be32(cpu.memory.ram + offset);
}

// " (code at {:#010x} +{:#x})" when the address lies in the data of one of
// the codes, else nothing.
std::string patch_code_note(std::span<const replay::PatchCodeEntry> codes, korv::u32 addr) {
  for (const replay::PatchCodeEntry& code : codes)
    if (code.data_start != 0 && addr - code.data_start < code.data_length)
      return fmt::format(" (code at {:#010x} +{:#x})", code.address, addr - code.data_start);
  return {};
}

void print_entry_counts(rt::Cpu& cpu, const ReplayRun& replay) {
  const std::shared_ptr<const replay::Device> device = replay.watched();
  const std::vector<replay::PatchCodeEntry> codes =
      device ? replay::patch_code_entries(device->codes) : std::vector<replay::PatchCodeEntry>{};
  const std::vector<std::pair<korv::u32, korv::u64>> counts = rt::interpret_counts(cpu);
  fmt::print(stderr, "original code entered at {} addresses:\n", counts.size());
  for (std::size_t i = 0; i < counts.size() && i < kEntryCountsShown; ++i)
    fmt::print(stderr, "  {:>9}  {}{}\n", counts[i].second, rt::describe_address(cpu, counts[i].first),
               patch_code_note(codes, counts[i].first));
}

// Flushes the cards and the recording and removes the playback card copy;
// false when the recording's last bytes could not be written.
bool flush_run_files(const EndOfRun& run) {
  sdk::flush_memory_cards();
  // Held by another thread, the recording is in the hands of the window's
  // exit, which ends the process and tells what it finds.
  const bool recorded = flush_input_recording() != RecordingFlush::unwritten;
  run.playback_card_copy.remove();
  return recorded;
}

}  // namespace

std::vector<korv::u32> back_chain(rt::Cpu& cpu) {
  std::vector<korv::u32> saved_lrs;
  korv::u32 frame = cpu.regs.gpr[1];
  while (saved_lrs.size() < kBackChainFrames) {
    const std::optional<korv::u32> chain = peek_word(cpu, frame);
    if (!chain || *chain <= frame) break;
    const std::optional<korv::u32> saved_lr = peek_word(cpu, *chain + 4);
    if (!saved_lr || !peek_word(cpu, *chain)) break;
    saved_lrs.push_back(*saved_lr);
    frame = *chain;
  }
  return saved_lrs;
}

void print_stop_line(std::string_view what) { fmt::print(stderr, "stopped: {}\n", what); }

std::vector<std::string> stop_report_lines(rt::Cpu& cpu, sdk::Sdk& sdk, const ppc::Interpreter& interp) {
  std::vector<std::string> lines;
  lines.push_back(fmt::format("  {}", sdk::os_state_line(cpu, sdk)));
  for (const ppc::TakenBranch& branch : interp.recent_branches())
    lines.push_back(
        fmt::format("  jump {} -> {}", rt::describe_address(cpu, branch.from), rt::describe_address(cpu, branch.to)));
  const std::vector<korv::u32> ports = rt::fn_stack(cpu);
  for (auto port = ports.rbegin(); port != ports.rend(); ++port)
    lines.push_back(fmt::format("  in port {}", rt::describe_address(cpu, *port)));
  lines.push_back(fmt::format("  pc {}", rt::describe_address(cpu, interp.pc())));
  lines.push_back(fmt::format("  lr {}", rt::describe_address(cpu, cpu.regs.lr)));
  for (const korv::u32 saved_lr : back_chain(cpu))
    lines.push_back(fmt::format("  from {}", rt::describe_address(cpu, saved_lr)));
  return lines;
}

void print_lines(std::span<const std::string> lines) {
  for (const std::string& line : lines) fmt::print(stderr, "{}\n", line);
}

std::uint32_t finish_run(const EndOfRun& run, const RunOutcome& run_outcome) {
  const bool checks_passed = report_replays(run.replay, run.known_file, run.write_known_file);
  const bool lockstep_passed = report_verification(run.cpu, run.verification);
  // The render threads' last batch lands first; files next, so that a
  // process killed while the summary prints has them whole. A render thread
  // that failed still leaves them flushed.
  try {
    sdk::finish_gx_renderer(run.sdk);
  } catch (...) {
    flush_run_files(run);
    throw;
  }
  RunOutcome outcome = run_outcome;
  const bool ended_well = outcome.returned() || classify_payload(outcome.stopped) == PayloadKind::quiet_stop;
  if (!flush_run_files(run) && ended_well) outcome = run_guarded([] { vozaz(kRecordingWriteFailed); });
  fmt::print(stderr, "{} fields, {} M instructions, {} draws\n", run.sdk.hw.field_count,
             run.interp.instruction_count() / 1'000'000, sdk::gx_draw_count(run.sdk));
  if (run.cpu.host->interpret_counts) print_entry_counts(run.cpu, run.replay);

  if (outcome.returned()) {
    if (run.call_check_passed) return *run.call_check_passed && lockstep_passed && checks_passed ? 0 : 1;
    fmt::print(stderr, "the game returned from its entry point\n");
    return 1;
  }
  if (classify_payload(outcome.stopped) == PayloadKind::quiet_stop) return lockstep_passed && checks_passed ? 0 : 1;
  print_stop_line(payload_text(outcome.stopped));
  print_lines(stop_report_lines(run.cpu, run.sdk, run.interp));
  return 1;
}

}  // namespace korv::run
