#pragma once
// Every guest call checked at its own return: the calls open on a Cpu, each
// with r14-r31 and f14-f31 as it was entered, and a watch that stops the
// run at the first call that hands its caller one of them changed. An
// unwind, and a jump past the caller, are no return.
#include <optional>
#include <vector>

#include "game/testing/callee_saved.h"
#include "rt/lockstep_watch.h"

namespace korv::game::testing {

struct OpenCall {
  u32 target = 0;
  CalleeSaved entry;
  u8 tag = 0;  // the owner's: what to do at its return
};

// The calls open now, innermost last.
class OpenCalls {
 public:
  void begins(const rt::Cpu& cpu, u32 target, u8 tag = 0);
  // The innermost call ends: the call, when it returned to its caller.
  std::optional<OpenCall> ends(const rt::Cpu& cpu, bool returned);
  std::size_t size() const { return open_.size(); }

 private:
  std::vector<OpenCall> open_;
};

// Stops with "CALLEE returned with callee-saved registers changed: " and the
// texts of callee_saved_differences when the call came back with one of
// them changed; what ran is named "port", "guest code" or "stand-in" (an
// empty port, whose hooks did what it did).
void stop_on_changed_return(rt::Cpu& cpu, const OpenCall& call);

// Checks the return of every call the call path sees (call_recording on).
class ReturnWatch final : public rt::CheckWatch {
 public:
  void call_begins(rt::Cpu& cpu, u32 target) override { open_.begins(cpu, target); }
  void call_ends(rt::Cpu& cpu, bool returned) override;
  void run_begins(rt::Cpu&, u32, bool, rt::CheckRun) override {}
  void port_setjmp(rt::Cpu&, u32) override {}
  void step_begins(rt::Cpu&, u32) override {}
  void step_ends(rt::Cpu&, u32, u32, u32) override {}
  void runs_compared(rt::Cpu&, u32, bool, const rt::RunOutcome&, const rt::RunOutcome&) override {}

 private:
  OpenCalls open_;
};

// For its lifetime every call on the Cpu is checked at its return: call
// traces on, and a ReturnWatch unless a watch is installed already (a
// bench's checks the calls made outside its checks likewise).
class ReturnsChecked {
 public:
  explicit ReturnsChecked(rt::Cpu& cpu);
  ~ReturnsChecked();
  ReturnsChecked(const ReturnsChecked&) = delete;
  ReturnsChecked& operator=(const ReturnsChecked&) = delete;

 private:
  rt::Cpu& cpu_;
  u8 recording_;
  bool installed_ = false;
};

}  // namespace korv::game::testing
