#include "game/testing/check_watch.h"

#include <algorithm>
#include <bit>

#include "game/testing/argument_registers.h"
#include "ppc/interp.h"
#include "rt/cpu_host.h"
#include "rt/jump.h"
#include "rt/mismatch.h"
#include "rt/watch_setup.h"

namespace korv::game::testing {

namespace {

// bclrl and bcctrl.
bool calls_through_pointer(u32 word) {
  const u32 xo = (word >> 1) & 0x3FF;
  return (word & 1) && word >> 26 == 19 && (xo == 16 || xo == 528);
}

// bclr without LK: a return through LR.
bool returns(u32 word) { return !(word & 1) && word >> 26 == 19 && ((word >> 1) & 0x3FF) == 16; }

// b, bc, bclr and bcctr with LK set.
bool branches_with_link(u32 word) {
  if (!(word & 1)) return false;
  const u32 op = word >> 26;
  return op == 16 || op == 18 || calls_through_pointer(word);
}

// The call of target as the registers hand it on.
SeenCall seen_call(const rt::Cpu& cpu, u32 target, u32 return_address, bool no_site_found = false,
                   bool unknown_target = false) {
  SeenCall call{target, return_address, cpu.regs.gpr[1], no_site_found, unknown_target};
  const std::optional<ArgumentRegisters> named = argument_registers(target);
  if (!named) return call;
  call.int_count = u8(named->ints);
  call.fp_count = u8(named->floats);
  for (u32 k = 0; k < call.int_count; ++k) call.int_args[k] = cpu.regs.gpr[3 + k];
  for (u32 k = 0; k < call.fp_count; ++k) call.fp_args[k] = std::bit_cast<u64>(cpu.regs.fpr[1 + k].ps0);
  return call;
}

// The word at addr as the run left it: its own final copy of the page, else
// the page as at entry (which the other run's journal holds when it wrote
// there), else memory as it is (neither run wrote there).
u32 word_as_left(const rt::Cpu& cpu, const rt::RunOutcome& run, const rt::RunOutcome& other, u32 addr) {
  u32 word = 0;
  for (u32 i = 0; i < 4; ++i) {
    u32 offset;
    if (!mem::map_access(addr + i, 1, offset)) return 0;
    const u32 page = offset / mem::kPageSize;
    const u32 at = offset % mem::kPageSize;
    u8 byte = cpu.memory.ram[offset];
    if (const auto own = run.pages.find(page); own != run.pages.end())
      byte = (*own->second)[at];
    else if (const auto saved = other.journal->pages.find(page); saved != other.journal->pages.end())
      byte = (*saved->second)[at];
    word = word << 8 | byte;
  }
  return word;
}

void note_outcome(const rt::Cpu& cpu, SeenRun& seen, const rt::RunOutcome& outcome, const rt::RunOutcome& other) {
  if (seen.frame_sp) seen.back_chain = word_as_left(cpu, outcome, other, *seen.frame_sp);
  seen.lr_save = word_as_left(cpu, outcome, other, seen.entry_sp + 4);
  seen.return_saved = callee_saved(outcome.regs);
  seen.cr = outcome.regs.cr;
  seen.fpscr = outcome.regs.fpscr;
  seen.failed = outcome.failure.has_value();
}

}  // namespace

void BenchWatch::arm(rt::Cpu& cpu, u32 addr, u32 lo, u32 hi) {
  rt::set_frame_observer(cpu, [this](rt::Cpu& c, u32 frame_lo, u32 frame_hi) { frame_opens(c, frame_lo, frame_hi); });
  phase_ = Phase::armed;
  addr_ = addr;
  lo_ = lo;
  hi_ = hi;
  original_ = {};
  port_ = {};
  port_base_ = open_calls_.size();
  epoch_.reset();
  own_step_ = false;
  in_callee_ = false;
  callee_faults_.clear();
}

bool BenchWatch::disarm(rt::Cpu& cpu) {
  rt::watch_steps(cpu, false);
  rt::set_frame_observer(cpu, nullptr);
  const bool compared = phase_ == Phase::compared;
  phase_ = Phase::idle;
  return compared;
}

void BenchWatch::run_begins(rt::Cpu& cpu, u32 addr, bool outer, rt::CheckRun run) {
  if (!outer || addr != addr_) return;
  if (run == rt::CheckRun::original && phase_ == Phase::armed) {
    phase_ = Phase::original;
    original_.entry_sp = cpu.regs.gpr[1];
    original_.entry_saved = callee_saved(cpu.regs);
    rt::watch_steps(cpu, true);
  } else if (run == rt::CheckRun::port && phase_ == Phase::original) {
    phase_ = Phase::port;
    port_base_ = open_calls_.size();
    port_.entry_sp = cpu.regs.gpr[1];
    port_.entry_saved = callee_saved(cpu.regs);
    rt::watch_steps(cpu, false);
  }
}

void BenchWatch::frame_opens(const rt::Cpu& cpu, u32 lo, u32 hi) {
  if (cpu.lockstep_in_device) return;
  SeenRun* run = nullptr;
  if (phase_ == Phase::original && own_step_) run = &original_;
  if (phase_ == Phase::port && open_calls_.size() == port_base_) run = &port_;
  if (!run || run->frame_sp) return;
  run->frame_sp = lo;
  run->frame_base = hi;
}

void BenchWatch::call_begins(rt::Cpu& cpu, u32 target) {
  // Calls a device or host function makes while its effect is recorded are
  // not replayed on the port side.
  const bool own = !cpu.lockstep_in_device && ((phase_ == Phase::original && own_step_) ||
                                               (phase_ == Phase::port && open_calls_.size() == port_base_));
  if (own) {
    const bool no_site_found = !cpu.call_stack.empty() && cpu.call_stack.back().target == target &&
                               cpu.call_stack.back().sp == cpu.regs.gpr[1];
    (phase_ == Phase::original ? original_ : port_).calls.push_back(seen_call(cpu, target, cpu.regs.lr, no_site_found));
  }
  own_step_ = false;
  open_calls_.begins(cpu, target, u8(phase_));
}

void BenchWatch::call_ends(rt::Cpu& cpu, bool returned) {
  const std::optional<OpenCall> call = open_calls_.ends(cpu, returned);
  if (!call) return;
  const Phase made_in = Phase(call->tag);
  if (made_in == Phase::idle) return stop_on_changed_return(cpu, *call);
  // The checked function's own call is compared by the check.
  if (made_in != Phase::original && made_in != Phase::port) return;
  for (const std::string& text :
       callee_saved_differences(cpu, call->target, "callee", call->entry, callee_saved(cpu.regs))) {
    std::string fault = rt::describe_address(cpu, call->target) + ": " + text;
    if (std::find(callee_faults_.begin(), callee_faults_.end(), fault) == callee_faults_.end())
      callee_faults_.push_back(std::move(fault));
  }
}

void BenchWatch::port_setjmp(rt::Cpu& cpu, u32) {
  if (phase_ == Phase::port && open_calls_.size() == port_base_) {
    SeenCall call{rt::kGuestSetjmp, 0, cpu.regs.gpr[1], false, false};
    call.port_setjmp = true;
    port_.calls.push_back(call);
  }
}

void BenchWatch::step_begins(rt::Cpu& cpu, u32 pc) {
  if (phase_ != Phase::original) return;
  if (!epoch_ && pc == addr_) epoch_ = cpu.host->epoch;
  own_step_ = epoch_ == cpu.host->epoch && !in_callee_ && !cpu.lockstep_in_device;
}

void BenchWatch::step_ends(rt::Cpu& cpu, u32 pc, u32 word, u32 next) {
  if (phase_ != Phase::original || epoch_ != cpu.host->epoch) return;
  if (in_callee_) {
    in_callee_ = next != resume_;
    return;
  }
  // A call of a registered function has cleared it.
  if (!own_step_) return;
  own_step_ = false;
  if (next >= ppc::kSentinel || next == pc + 4) return;
  // A return from the function's own code to a changed return address
  // outside it goes on there as a tail call does.
  if (returns(word) && pc >= lo_ && pc < hi_ && (next < lo_ || next >= hi_)) {
    original_.calls.push_back(seen_call(cpu, next, cpu.regs.lr));
    in_callee_ = true;
    resume_ = cpu.regs.lr;
    return;
  }
  // Test code that stands for part of the function (a body laid out
  // elsewhere, the compiler's out-of-line register saves and restores, code
  // shared with another function) is no callee; a bl to it is noted, its
  // steps stay the function's own.
  if (!is_function_(next, calls_through_pointer(word))) {
    if (branches_with_link(word)) original_.calls.push_back(seen_call(cpu, next, pc + 4, false, true));
    return;
  }
  if (branches_with_link(word)) {
    original_.calls.push_back(seen_call(cpu, next, pc + 4));
    in_callee_ = true;
    resume_ = pc + 4;
  } else if (next < lo_ || next >= hi_) {
    original_.calls.push_back(seen_call(cpu, next, cpu.regs.lr));
    in_callee_ = true;
    resume_ = cpu.regs.lr;
  }
}

void BenchWatch::runs_compared(rt::Cpu& cpu, u32 addr, bool outer, const rt::RunOutcome& original,
                               const rt::RunOutcome& port) {
  if (!outer || addr != addr_ || phase_ != Phase::port) return;
  phase_ = Phase::compared;
  note_outcome(cpu, original_, original, port);
  note_outcome(cpu, port_, port, original);
}

}  // namespace korv::game::testing
