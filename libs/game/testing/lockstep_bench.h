#pragma once
// Lockstep tests of ports: a Cpu with the interpreter, guest code placed at
// its real addresses (assembled or compiled from the guest's steps), the
// unit's ports registered, and one call of a function checked port against
// interpreted code from the same state. Besides what the lockstep layer
// compares, a check compares the calls the function makes (callee, return
// address, r1 and the argument registers the guest tables give the callee,
// call by call; an argument pointing into the stack as its offset from the
// function's entry r1), the frame it opens, the back chain and LR save word
// it leaves in the stack, CR and FPSCR at its return, and each side's
// r14-r31 and f14-f31 at its return against their values at its entry. Where the guest
// code at the function was compiled from C, its frame facts are the
// compiler's: the port's are compared with the frame the guest tables give
// the function instead (see FrameReference).
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "game/testing/check_differences.h"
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
  // The place of the stack slot handed to callee in rN is left to the port
  // where the guest's layout leaves it open: such an argument is compared
  // only as pointing into the stack. Likewise for every call the function
  // at addr makes.
  void leave_stack_argument_open(u32 callee, u32 reg);
  void leave_stack_arguments_open(u32 addr);
  // The port of the function at addr reserves an area of run-time size at
  // its entry before the function's frame, where its description has it
  // return a structure through that area: its frame facts are compared from
  // the r1 below the area (see without_entry_area).
  void allow_entry_area(u32 addr);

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
  // The loaded code that holds the word at addr (the last loaded there), if
  // any.
  const korv::testing::GuestCode* code_at(u32 addr) const;
  // What the frame of the function at addr is compared with: the guest
  // run's, or the guest tables' where the loaded code that runs for it was
  // compiled.
  FrameReference frame_reference(u32 addr);

  std::unique_ptr<rt::Cpu> cpu_;
  std::shared_ptr<ppc::Interpreter> interpreter_;
  std::shared_ptr<BenchWatch> watch_;
  std::vector<const korv::testing::GuestCode*> loaded_;
  std::vector<std::pair<u32, u32>> inline_code_;
  OpenStackSlots open_slots_;
  std::vector<u32> open_functions_;
  std::vector<u32> entry_area_functions_;
  bool strict_ = false;
};

}  // namespace korv::game::testing
