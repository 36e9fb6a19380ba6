#pragma once
// A test bench's view into lockstep checks: each run of a check as it
// begins, the guest calls entered while it runs, the instructions the
// interpreter executes while step watching is on, and both runs' outcomes
// once compared. Only test benches install a watch; without one none of this
// is called, and the run's own checks compare and report as they always do.
#include <memory>

#include "rt/cpu.h"

namespace korv::rt {

struct RunOutcome;

enum class CheckRun : u8 { original, port, second_original, second_port };

class CheckWatch {
 public:
  virtual ~CheckWatch() = default;
  // A run of the check of addr begins; outer: the outermost check.
  virtual void run_begins(Cpu& cpu, u32 addr, bool outer, CheckRun run) = 0;
  // A guest call entered through the call path (LR holds the return address
  // it was handed); call_ends follows it however it ends, `returned` when it
  // came back normally (not by an unwind). Seen only while call traces are on
  // (call_recording), which send every call that way. At a return the watch
  // may stop the run; at an unwind it must not throw.
  virtual void call_begins(Cpu& cpu, u32 target) = 0;
  virtual void call_ends(Cpu& cpu, bool returned) = 0;
  // A port made a setjmp on buf itself, where its guest code calls the
  // guest setjmp (which no port call reaches).
  virtual void port_setjmp(Cpu& cpu, u32 buf) = 0;
  // An instruction the interpreter executes while step watching is on:
  // before it runs, and after it ran with the pc it goes on at.
  virtual void step_begins(Cpu& cpu, u32 pc) = 0;
  virtual void step_ends(Cpu& cpu, u32 pc, u32 word, u32 next) = 0;
  // The outcomes of a check's interpreted run and port run, compared.
  virtual void runs_compared(Cpu& cpu, u32 addr, bool outer, const RunOutcome& original,
                             const RunOutcome& port) = 0;
};

// Installs the Cpu's watch (null removes it), and the watch installed.
void set_check_watch(Cpu& cpu, std::shared_ptr<CheckWatch> watch);
std::shared_ptr<CheckWatch> check_watch(Cpu& cpu);
// Turns the interpreter's step calls to the watch on or off.
void watch_steps(Cpu& cpu, bool on);

// What the lockstep layer and the call path tell the watch, when there is one.
void watch_run_begins(Cpu& cpu, u32 addr, bool outer, CheckRun run);
void watch_runs_compared(Cpu& cpu, u32 addr, bool outer, const RunOutcome& original, const RunOutcome& port);
void watch_port_setjmp(Cpu& cpu, u32 buf);

// Tells the watch of a call for the length of the call: its return when
// returned() is called, else its unwind.
class WatchedCall {
 public:
  WatchedCall(Cpu& cpu, u32 target);
  void returned();
  ~WatchedCall();
  WatchedCall(const WatchedCall&) = delete;
  WatchedCall& operator=(const WatchedCall&) = delete;

 private:
  Cpu& cpu_;
  std::shared_ptr<CheckWatch> watch_;
};

}  // namespace korv::rt
