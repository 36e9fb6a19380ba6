#pragma once
// A run's replay devices: the one that plays --replay, and the bench's,
// which only records. The run starts them during the set-up and writes
// their codes after the boot.
#include <memory>
#include <string>

#include "run/bench.h"

namespace korv::rt {
struct Cpu;
}
namespace korv::sdk {
struct Sdk;
}

namespace korv::run {

struct ReplayRun {
  std::shared_ptr<replay::Device> device;  // --replay
  std::shared_ptr<Bench> bench;            // BENCH_CODES

  // The device whose end stops the run: the replay's, else the bench's own.
  std::shared_ptr<const replay::Device> watched() const;
};

// --replay FILE: reads and parses the file (a failure of either is fatal
// "{path}: {error}"), prints "replay {}: version {}, {} frames", switches
// the floating-point mode to host semantics and installs the device (which
// prints every command it is sent with REPLAY_TRACE).
std::shared_ptr<replay::Device> start_replay(rt::Cpu& cpu, const std::string& path);

// The bench set-up (setup_bench), its device tracing with REPLAY_TRACE.
std::shared_ptr<Bench> start_bench(rt::Cpu& cpu, sdk::Sdk& sdk);

// After the boot: the bootloader codes of a replay device, the bench's codes.
void apply_replay_codes(rt::Cpu& cpu, const ReplayRun& replay);

// The label of a time in the lines the watches print: "frame {}" with the
// replay's current frame while a replay is played, else "field {}" with the
// video field.
std::string time_label(rt::Cpu& cpu);

}  // namespace korv::run
