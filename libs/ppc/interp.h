#pragma once
// The PowerPC interpreter: runs guest code straight from guest memory, one
// instruction at a time, on the Cpu's registers and memory. It is the Cpu's
// Backend: an interpreted call runs until control returns to the sentinel
// return address, and every branch to a registered guest function goes back
// through the dispatcher, so interpreted code and ports call each other
// freely.
#include <array>
#include <memory>
#include <vector>

#include "ppc/interp_insn.h"
#include "rt/cpu.h"
#include "base/ints.h"
#include "rt/cpu_host.h"

// The run loop jumps through labels as values where the compiler has them;
// KORV_FORCE_PORTABLE_DISPATCH builds the portable dispatch of `decode` that
// other compilers get.
#if defined(__GNUC__) && !defined(KORV_FORCE_PORTABLE_DISPATCH)
#define KORV_PPC_LABEL_DISPATCH 1
#endif

namespace korv::ppc {

using rt::Cpu;

// LR of an interpreted call. A pc at or above it ends the run: the sentinel
// itself is a normal return, sentinel + k a return k bytes past the caller's
// return address.
inline constexpr u32 kSentinel = 0xFFFFFFF0;

// The progress callback runs whenever the instruction count becomes a
// multiple of this.
inline constexpr u32 kProgressPeriod = 0x1000000;

struct TakenBranch {
  u32 from = 0;
  u32 to = 0;
};

class Interpreter {
 public:
  // Backend::call: LR = sentinel, run from target. A run that ends past the
  // sentinel leaves a pending jump to the caller's LR plus the excess.
  void call(Cpu& cpu, u32 target);
  // Runs from pc until pc reaches the sentinel or above; returns that pc.
  u32 run(Cpu& cpu, u32 pc);
  u64 instruction_count() const { return periods_ * kProgressPeriod + (kProgressPeriod - until_progress_); }

  // Decodes and executes one instruction; returns the next pc.
  u32 execute(Cpu& cpu, u32 pc, u32 word);

  // Every taken branch (lk: the instruction's LK bit). A registered target
  // other than FnMode interpret runs through enter_call; the next pc is then
  // the jump it left pending, or the continuation (pc + 4, or the LR held
  // before a tail branch).
  KORV_ALWAYS_INLINE u32 branch(Cpu& cpu, u32 pc, u32 target, bool lk) {
    if (lk) cpu.regs.lr = pc + 4;
    // The word_flags test of rt::word_flag, the cached view of RAM first.
    const u32 cached = target - 0x80000000u;
    const u32 low = cached < 0x17FFFFD ? cached : target - 0xC0000000u;
    if (low < 0x17FFFFD && (cpu.word_flags[low >> 2] & rt::kWordHasEntry)) [[unlikely]]
      return branch_registered(cpu, pc, target, lk);
    if (lk && cpu.convention_check) [[unlikely]] note_call(cpu, target, pc + 4);
    return target;
  }

  // The last 32 taken branches, oldest first.
  std::vector<TakenBranch> recent_branches() const;
  // The instruction being executed, for stop reports.
  u32 pc() const { return pc_; }

  // Writes (from, to) into the ring; the execution of a branch calls it when
  // the next pc is not from + 4. The ring is only ever touched by this and by
  // recent_branches, neither of which calls out, so it needs no borrow flag.
  KORV_ALWAYS_INLINE void record_branch(u32 from, u32 to) { ring_[ring_pos_++ % 32] = {from, to}; }

 private:
  [[gnu::noinline]] u32 branch_registered(Cpu& cpu, u32 pc, u32 target, bool lk);
  // Every branch to a registered function but the common call of a port.
  [[gnu::noinline]] static u32 branch_looked_up(Cpu& cpu, u32 pc, u32 target, bool lk, u32 continuation);
  [[gnu::noinline]] u32 step_recording(Cpu& cpu, u32 pc);
  u32 step_instruction(Cpu& cpu, u32 pc, u32 word);
  [[gnu::noinline]] u32 step_plain(Cpu& cpu, u32 pc);
  [[gnu::noinline]] u32 step_general(Cpu& cpu, u32 pc);
  [[gnu::noinline]] static void note_call(Cpu& cpu, u32 target, u32 lr);
  void progress(Cpu& cpu, u32 next);
#if KORV_PPC_LABEL_DISPATCH
  Insn* decoded_words();
#endif

  // Instructions executed: whole periods plus what this one has used up.
  u64 periods_ = 0;
  u32 until_progress_ = kProgressPeriod;
  u32 pc_ = 0;
  std::array<TakenBranch, 32> ring_{};
  u32 ring_pos_ = 0;  // the next slot, modulo 32 (2^32 is a multiple of 32)
#if KORV_PPC_LABEL_DISPATCH
  // The decoded cache: one Insn per word of main RAM, made on the first run.
  // What it holds depends only on the word and its address, so any Cpu may
  // use it.
  struct FreeDecoded {
    void operator()(Insn* words) const;
  };
  std::unique_ptr<Insn, FreeDecoded> decoded_;
  // The run loop's jump targets by Insn::handler, filled by the first run.
  // They live here because the loop holds `this` in a register anyway.
  std::array<const void*, kHandlerCount> handlers_{};
#endif
};

// Creates the run's interpreter, installs it as the Cpu's Backend and
// returns a handle to it for reports.
std::shared_ptr<Interpreter> install_interpreter(Cpu& cpu);

// The trap test of tw and twi.
bool trap_condition(u32 to, korv::i32 a, korv::i32 b);

// The fatal stop for a word that is no implemented instruction.
[[noreturn]] void unimplemented_instruction(Cpu& cpu, u32 pc, u32 word);

}  // namespace korv::ppc
