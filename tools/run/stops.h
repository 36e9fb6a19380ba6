#pragma once
// How a run ends while the game keeps running: events in the console's
// queue that stop the run quietly, and the stuck watchdog that the
// interpreter calls every 16,777,216 instructions.
#include <cstdint>
#include <memory>
#include <unordered_map>

#include "rt/cpu.h"

namespace korv::ppc {
class Interpreter;
}
namespace korv::replay {
struct Device;
}
namespace korv::sdk {
struct Sdk;
}

namespace korv::run {

// Event bodies: each ends the run quietly.
void field_limit_stop(rt::Cpu& cpu);
void recording_end_stop(rt::Cpu& cpu);
void replay_end_stop(rt::Cpu& cpu);

// The replay end watch: at field 60, then every 60 fields until the
// device's replay has ended (its stream terminated or its game ended); the
// run then stops quietly one emulated second after the watch saw it.
inline constexpr std::uint64_t kReplayWatchFields = 60;
void schedule_replay_end_watch(sdk::Sdk& sdk, std::shared_ptr<const replay::Device> device);

// The field limit's stop at tick field_limit × 675,675; a limit whose tick
// lies past the 64-bit range stops at the last tick rather than at a
// wrapped-around early one.
void schedule_field_limit(sdk::Sdk& sdk, std::uint64_t field_limit);

// The game thread's deadline for a re-run saved call, in interpreted
// instructions; 0 means none. The call check sets and clears it.
extern thread_local constinit std::uint64_t call_deadline;

struct WatchdogSettings {
  std::uint32_t stall_beats = 8;  // beats without a new field or lockstep progress that make a stall
  std::uint32_t stalls = 4;       // the stall that stops the run quietly; earlier ones are fatal
};

// STALLS and STALL_BEATS; a bad value is fatal "STALLS=N: ..." or
// "STALL_BEATS=N: ...".
WatchdogSettings read_watchdog_settings();

class StuckWatchdog {
 public:
  StuckWatchdog(rt::Cpu& cpu, std::shared_ptr<const ppc::Interpreter> interp, WatchdogSettings settings);

  // One beat, with the address of the interpreter's next instruction.
  void beat(rt::Cpu& cpu, korv::u32 pc);

 private:
  void report_stall_places(rt::Cpu& cpu) const;

  std::shared_ptr<const ppc::Interpreter> interp_;
  WatchdogSettings settings_;
  std::uint64_t last_fields_;
  std::uint64_t last_progress_;
  std::uint32_t beats_ = 0;
  std::uint32_t stalls_ = 0;
  std::unordered_map<korv::u32, std::uint32_t> places_;  // where stalled beats stood
};

// Makes the watchdog the Cpu's interpreter progress callback.
void install_stuck_watchdog(rt::Cpu& cpu, std::shared_ptr<const ppc::Interpreter> interp, WatchdogSettings settings);

}  // namespace korv::run
