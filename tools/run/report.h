#pragma once
// The end of a run: flushing what it wrote, the summary line, the report of
// how it ended, and the exit code.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "files/temporary_file.h"
#include "rt/regs.h"
#include "run/outcome.h"
#include "run/replay_run.h"

namespace korv::rt {
struct Cpu;
}
namespace korv::ppc {
class Interpreter;
}
namespace korv::sdk {
struct Sdk;
}

namespace korv::run {

struct Verification;

// What the end of the run reaches.
struct EndOfRun {
  rt::Cpu& cpu;
  sdk::Sdk& sdk;
  const ppc::Interpreter& interp;
  files::TemporaryFile& playback_card_copy;  // removed after the flushes
  const Verification& verification;
  std::optional<bool> call_check_passed;  // set after a --call or --corpus check that ran through
  const ReplayRun& replay;
  std::optional<std::string> known_file;        // --known
  std::optional<std::string> write_known_file;  // --write-known
};

// Each line to standard error.
void print_lines(std::span<const std::string> lines);

// Reports the replay checks and the verification tools (the stack reads and
// lockstep), lets the
// renderer finish (a threaded one sends its last batch and joins its
// threads; one of them that failed is fatal, "a render thread", after the
// flushes), flushes the memory cards and the input recording, deletes the
// playback card copy, prints "{} fields, {} M instructions, {} draws", the
// entry counts of original code when they were kept (naming the patch code
// whose data holds an address), and the outcome: after a call check that
// ran through nothing more (exit code 0 when it passed), "the game returned
// from its entry point" (exit code 1), nothing for a quiet stop (exit code
// 0 unless a replay check failed or lockstep found a mismatch), or the
// "stopped: " report of a fatal error (exit code 1). A recording whose last
// bytes cannot be written turns a run that ended without a fatal error into
// the fatal stop "writing the recording".
std::uint32_t finish_run(const EndOfRun& run, const RunOutcome& outcome);

// The first line of the "stopped: " report, "stopped: {what}", to standard
// error.
void print_stop_line(std::string_view what);

// The lines of the "stopped: " report after its first: the machine state,
// the recent jumps, the ports being run, pc and lr, and the guest stack's
// back chain.
std::vector<std::string> stop_report_lines(rt::Cpu& cpu, sdk::Sdk& sdk, const ppc::Interpreter& interp);

// The saved return addresses of the guest stack's back chain from r1, at
// most 16 frames, stopping at a frame outside guest memory or a chain
// pointer that does not climb.
std::vector<korv::u32> back_chain(rt::Cpu& cpu);

}  // namespace korv::run
