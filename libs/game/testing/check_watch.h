#pragma once
// What a lockstep bench sees of the check it makes: the calls the checked
// function itself makes on each side, in order, with the return address and
// r1 each hands on, the frame each side opens, and the condition and
// floating-point status registers each side returns with.
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "game/testing/callee_saved.h"
#include "game/testing/return_check.h"
#include "rt/lockstep_watch.h"

namespace korv::game::testing {

struct SeenCall {
  u32 target = 0;
  u32 return_address = 0;
  u32 sp = 0;  // r1 as the call begins
  // The call path found no site for it in the caller's guest code and handed
  // the caller's LR on.
  bool no_site_found = false;
  // A bl to code no guest table knows: a callee the tables leave unnamed, or
  // test code that stands for part of the function (an out-of-line register
  // save, a body laid out elsewhere). Compared only when the port calls it
  // too.
  bool unknown_target = false;
  // The port's own setjmp, standing for the guest's call of the guest
  // setjmp: it has no return address to compare.
  bool port_setjmp = false;
  // The argument registers the guest tables give the callee, as handed on:
  // r3 up, and f1 up as the bits of their doubles.
  std::array<u32, 8> int_args{};
  std::array<u64, 8> fp_args{};
  u8 int_count = 0;
  u8 fp_count = 0;
};

// What one side of the check did.
struct SeenRun {
  std::vector<SeenCall> calls;
  u32 entry_sp = 0;
  // r1 of the first frame the function opened itself, if it opened one, and
  // the word at that r1 (the back chain) as the run left it; r1 from which
  // it was opened (the entry r1, or below it where an area of run-time size
  // came first).
  std::optional<u32> frame_sp;
  u32 back_chain = 0;
  u32 frame_base = 0;
  // The word at entry r1 + 4, where the function's LR is saved in its
  // caller's frame, as the run left it.
  u32 lr_save = 0;
  u32 cr = 0;
  u32 fpscr = 0;
  // r14-r31 and f14-f31 as the run began and as it returned.
  CalleeSaved entry_saved;
  CalleeSaved return_saved;
  bool failed = false;
};

// Watches one outermost check at a time. The port's own calls are those it
// enters while no other call of the port run is open. The interpreted
// code's own calls are made by the instructions of its interpretation
// outside any callee it runs inline: a call of a registered function, or a
// branch to a function (is_function) with link (bl, blrl, bctrl) or out of
// [lo, hi), its code, without (a tail call). Its own frame is the first one
// opened at the same level, told by the frame observer while armed.
class BenchWatch final : public rt::CheckWatch {
 public:
  // Whether a branch to addr (through a pointer or not) enters a function,
  // not code that stands for part of the checked one.
  using FunctionTest = std::function<bool(u32 addr, bool through_pointer)>;
  explicit BenchWatch(FunctionTest is_function) : is_function_(std::move(is_function)) {}

  void arm(rt::Cpu& cpu, u32 addr, u32 lo, u32 hi);
  // Ends the watch of the armed check; true when both runs were compared.
  bool disarm(rt::Cpu& cpu);

  const SeenRun& original() const { return original_; }
  const SeenRun& port() const { return port_; }
  // Calls made inside the check, on either side, that returned with r14-r31
  // or f14-f31 changed: "CALLEE: r29 at return: callee leaves ...". A call
  // made outside any check stops the run at such a return, as the fixture's
  // calls do.
  const std::vector<std::string>& callee_faults() const { return callee_faults_; }

  void run_begins(rt::Cpu& cpu, u32 addr, bool outer, rt::CheckRun run) override;
  void call_begins(rt::Cpu& cpu, u32 target) override;
  void call_ends(rt::Cpu& cpu, bool returned) override;
  void port_setjmp(rt::Cpu& cpu, u32 buf) override;
  void step_begins(rt::Cpu& cpu, u32 pc) override;
  void step_ends(rt::Cpu& cpu, u32 pc, u32 word, u32 next) override;
  void runs_compared(rt::Cpu& cpu, u32 addr, bool outer, const rt::RunOutcome& original,
                     const rt::RunOutcome& port) override;

 private:
  void frame_opens(const rt::Cpu& cpu, u32 lo, u32 hi);

  enum class Phase : u8 { idle, armed, original, port, compared };

  FunctionTest is_function_;
  Phase phase_ = Phase::idle;
  u32 addr_ = 0;
  u32 lo_ = 0;
  u32 hi_ = 0;
  SeenRun original_;
  SeenRun port_;
  // Calls open at the start of the port run (open_calls_ holds those open
  // now).
  std::size_t port_base_ = 0;
  // The interpretation of the checked function, found at its first step.
  std::optional<u64> epoch_;
  // The current step is one of the checked function's own.
  bool own_step_ = false;
  // A callee runs inline; the interpretation is back in the checked
  // function when it reaches `resume_`.
  bool in_callee_ = false;
  u32 resume_ = 0;
  // Every call open now, tagged with the phase it was made in.
  OpenCalls open_calls_;
  std::vector<std::string> callee_faults_;
};

}  // namespace korv::game::testing
