#pragma once
// The bench: a run with patch codes of the developer's own, which records
// the replay the game sends and checks it against an earlier one.
//   BENCH_CODES=FILE  a code text (code_text.h) whose enabled codes are
//                     written, after the built-in bootloader set, once the
//                     console has booted; the bench is active only with it
//   BENCH_SLP=FILE    the bench's replay file: the bench gets a replay
//                     device of its own that records what the game sends
//                     through 0x800055F0; when FILE already holds a replay,
//                     that replay is the reference the recording is checked
//                     against and the recording goes to FILE.new, else to
//                     FILE
//   BENCH_PADS=FILE   an input recording played as the controllers
//   BENCH_AI          (present) every human player becomes a computer
//                     player at each match start
#include <memory>
#include <optional>
#include <string>

#include "replay/device.h"
#include "replay/patch_codes.h"
#include "replay/replay_file.h"

namespace korv::rt {
struct Cpu;
}
namespace korv::sdk {
struct Sdk;
}

namespace korv::run {

struct Bench {
  static constexpr std::string_view kTypeName = "korv::run::Bench";

  std::vector<replay::PatchCode> codes;
  std::shared_ptr<replay::Device> device;  // with BENCH_SLP
  std::optional<replay::Replay> reference;
  std::string replay_path;  // where write_replay_file writes

  bool has_reference() const { return reference.has_value(); }
};

// Nothing without BENCH_CODES. Otherwise reads the settings above (a file
// that cannot be read or parsed is fatal "{path}: {error}"), installs the
// pad playback and the computer players they ask for, and with BENCH_SLP
// the device, kept in the Cpu's extension map, and its transfer routine at
// 0x800055F0 (pinned).
std::shared_ptr<Bench> setup_bench(rt::Cpu& cpu, sdk::Sdk& sdk);

// After the boot: the built-in bootloader set from 0x80002000, then the
// bench's codes behind it.
void apply_bench_codes(Bench& bench, rt::Cpu& cpu);

// Writes the recorded stream as a replay file and prints "bench: wrote {}
// ({} bytes)"; nothing without a device. A write failure is fatal "{}: {}".
void write_replay_file(Bench& bench);

}  // namespace korv::run
