#pragma once
// Lockstep tests of ports: a Cpu with the interpreter, guest code placed at
// its real addresses (assembled or compiled from the guest's steps), the
// unit's ports registered, and one call of a function checked port against
// interpreted code from the same state. Besides what the lockstep layer
// compares, a check compares the calls the function makes (callee, return
// address and the argument registers the guest tables give the callee, call
// by call) and CR and FPSCR at its return.
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "rt/cpu.h"
#include "testing/guest_code.h"

namespace korv::ppc {
class Interpreter;
}

namespace korv::game::testing {

class BenchWatch;

struct CheckResult {
  u64 checks = 0;                       // completed checks of the function
  u64 uninitialized = 0;                // of them, reads of stack no one wrote
  std::vector<std::string> mismatches;  // one text each; empty when the port matched
};

class LockstepBench {
 public:
  LockstepBench();
  ~LockstepBench();
  LockstepBench(const LockstepBench&) = delete;
  LockstepBench& operator=(const LockstepBench&) = delete;

  rt::Cpu& cpu() { return *cpu_; }

  // Places the code at its base; its global symbols name addresses in texts.
  void load(const korv::testing::GuestCode& code);
  // Registers every port of the unit named, or one port.
  void register_unit(std::string_view unit);
  void register_port(u32 addr, rt::HostFn host, rt::ReturnKind kind);
  // Code that stands for part of the checked function wherever it lies (the
  // injected code of a patch a playback variant carries): a branch into it,
  // with link or not, is no call.
  void add_inline_code(u32 lo, u32 hi);

  // Makes the checks from now on strict, as the game's isolated checks are:
  // the interpreted side reads 0 from hardware and calls no pinned host
  // function, a port that reads a register no path of its guest code set
  // stops, and a call budget bounds both sides. The bench's other registered
  // functions (its stand-ins and the units' ports) still run on both sides.
  void set_strict(bool on) { strict_ = on; }

  // Calls addr once (LR = kReturnAddress) with the registers as they are, in
  // lockstep, and leaves the machine as the interpreted code left it. A
  // check whose interpreted code stops (a fatal error, a guest longjmp out
  // of it) passes the stop on when both sides agree; with any mismatch the
  // check stops instead with a fatal text that names the stop and lists the
  // mismatches.
  CheckResult check(u32 addr);

 private:
  // The guest code of the function at addr, where its call sites lie.
  std::pair<u32, u32> code_range(u32 addr) const;
  // A function of the guest tables starts at addr, and the loaded code
  // names nothing else there.
  bool is_guest_function(u32 addr) const;

  std::unique_ptr<rt::Cpu> cpu_;
  std::shared_ptr<ppc::Interpreter> interpreter_;
  std::shared_ptr<BenchWatch> watch_;
  std::vector<const korv::testing::GuestCode*> loaded_;
  std::vector<std::pair<u32, u32>> inline_code_;
  bool strict_ = false;
};

}  // namespace korv::game::testing
