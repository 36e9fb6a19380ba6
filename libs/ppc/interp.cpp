#include "ppc/interp.h"

#include "ppc/interp_exec.h"
#include "rt/call.h"
#include "rt/convention.h"
#include "rt/fn_table.h"
#include "rt/hooks.h"
#include "rt/sprs.h"

namespace korv::ppc {

namespace {

// The Cpu owns its Backend; the reports hold the interpreter through their
// own handle.
class InterpreterBackend final : public rt::Backend {
 public:
  explicit InterpreterBackend(std::shared_ptr<Interpreter> interp) : interp_(std::move(interp)) {}
  void call(Cpu& cpu, u32 target) override { interp_->call(cpu, target); }
  void resume(Cpu& cpu, u32 pc) override { interp_->run(cpu, pc); }
  u64 instruction_count() const override { return interp_->instruction_count(); }

 private:
  std::shared_ptr<Interpreter> interp_;
};

// Words executed outside the guest code range are code all the same; the
// lockstep layer treats a write over one as a write over code.
[[gnu::cold, gnu::noinline]] void mark_code_word(Cpu& cpu, u32 pc) {
  if (pc - 0x80000000u > 0x017FFFFFu || (pc >= cpu.code_lo && pc < cpu.code_hi)) return;
  if (cpu.code_words.empty()) cpu.code_words.assign(0x18000, 0);
  const u32 bit = (pc >> 2) & 0x7FFFFF;
  cpu.code_words[bit / 64] |= u64(1) << (bit % 64);
}

bool in_ram(u32 pc) { return (pc & 0x80000000u) && (pc & 0x3FFFFFFF) < 0x17FFFFD; }

// Step 6, the fetch, for every pc but the cached view of main RAM: the
// uncached view, the locked-cache window, and through the slow read path
// (unwatched) hardware and unmapped addresses.
u32 fetch_elsewhere(Cpu& cpu, u32 pc) {
  if (in_ram(pc)) return mem::load_be32(cpu.memory.ram.get() + (pc & 0x3FFFFFFF));
  if (pc - mem::kLockedCacheBase <= mem::kLockedCacheSize - 4)
    return mem::load_be32(cpu.memory.ram.get() + mem::kRamSize + (pc - mem::kLockedCacheBase));
  return rt::read_slow(cpu, pc, 4);
}

#if defined(__GNUC__)
// The run loop's jump targets: per primary opcode, and for the opcodes with
// an extended opcode (4, 19, 31, 59, 63) per 10-bit extended field, which
// holds their 5- and 6-bit fields too. Filled once from the decoder's own
// table, so both always agree.
struct JumpTables {
  const void* primary[64];
  const void* extended[5][1024];
};

constexpr u32 kExtendedPrimaries[5] = {4, 19, 31, 59, 63};

JumpTables make_jump_tables(const void* const* op_labels, const void* const* extended_labels) {
  JumpTables tables{};
  for (u32 p = 0; p < 64; ++p) tables.primary[p] = op_labels[u32(op_of(p << 26))];
  for (u32 k = 0; k < 5; ++k) {
    const u32 p = kExtendedPrimaries[k];
    tables.primary[p] = extended_labels[k];
    for (u32 xo = 0; xo < 1024; ++xo) tables.extended[k][xo] = op_labels[u32(op_of((p << 26) | (xo << 1)))];
  }
  return tables;
}
#endif

}  // namespace

// Steps 3 to 7 while a recording switch is on: coverage, the pc member, the
// code-word mark, the fetch and the instruction, handed to the gatherer of
// decision inputs when that is on.
u32 Interpreter::step_recording(Cpu& cpu, u32 pc) {
  if (cpu.interp_switches & rt::kRecordingCoverage) rt::record_coverage(cpu.coverage, pc);
  pc_ = pc;
  if (cpu.interp_switches & rt::kMarkingCodeWords) mark_code_word(cpu, pc);
  const u32 word = fetch_elsewhere(cpu, pc);
  if (!(cpu.interp_switches & rt::kGatheringDecisions)) return execute(cpu, pc, word);
  const std::shared_ptr<rt::DecisionGatherer> gatherer = cpu.gatherer;
  const int gpr = gatherer ? gatherer->before(cpu, pc, word) : -1;
  const u32 next = execute(cpu, pc, word);
  if (gpr >= 0 && gpr < 32) gatherer->after(cpu, gpr, cpu.regs.gpr[gpr]);
  return next;
}

// Steps 4 to 7 with every recording switch off.
u32 Interpreter::step_plain(Cpu& cpu, u32 pc) {
  pc_ = pc;
  return execute(cpu, pc, fetch_elsewhere(cpu, pc));
}

// Steps 2 to 7 for a pc outside the cached view of main RAM.
u32 Interpreter::step_elsewhere(Cpu& cpu, u32 pc) {
  if (in_ram(pc) && (cpu.word_flags[(pc & 0x3FFFFFFF) >> 2] & rt::kWordHasHooks)) rt::run_hooks(cpu, pc);
  return cpu.interp_switches ? step_recording(cpu, pc) : step_plain(cpu, pc);
}

std::shared_ptr<Interpreter> install_interpreter(Cpu& cpu) {
  auto interp = std::make_shared<Interpreter>();
  rt::set_backend(cpu, std::make_unique<InterpreterBackend>(interp));
  return interp;
}

void Interpreter::call(Cpu& cpu, u32 target) {
  const u32 caller_lr = cpu.regs.lr;
  cpu.regs.lr = kSentinel;
  rt::push_convention_check(cpu, target, kSentinel);
  const u32 end = run(cpu, target);
  if (end != kSentinel) rt::set_pending_jump(cpu, caller_lr + (end - kSentinel));
}

u32 Interpreter::run(Cpu& cpu, u32 pc) {
#if defined(__GNUC__)
  // Labels as values where the compiler has them: one indexed jump on the
  // primary opcode and, where there is one, one on the extended opcode.
#define KORV_PPC_OP_LABEL(id, text) &&op_##id,
  static const void* const kOpLabels[] = {KORV_PPC_OPS(KORV_PPC_OP_LABEL) &&op_unimplemented};
#undef KORV_PPC_OP_LABEL
  static const void* const kExtendedLabels[] = {&&extended_0, &&extended_1, &&extended_2, &&extended_3,
                                                &&extended_4};
  static const JumpTables kTables = make_jump_tables(kOpLabels, kExtendedLabels);
#endif
  for (;;) {
    u32 next;
    const u32 offset = pc - 0x80000000u;
    if (offset < 0x17FFFFD) [[likely]] {
      // Hooks and the recording switches share one test.
      if ((cpu.word_flags[offset >> 2] & rt::kWordHasHooks) | cpu.interp_switches) [[unlikely]] {
        if (cpu.word_flags[offset >> 2] & rt::kWordHasHooks) rt::run_hooks(cpu, pc);
        next = cpu.interp_switches ? step_recording(cpu, pc) : step_plain(cpu, pc);
      } else {
        pc_ = pc;
        const u32 word = mem::load_be32(cpu.memory.ram.get() + offset);
        // Taken branches write the ring themselves (only they change the pc).
#if defined(__GNUC__)
        goto* kTables.primary[word >> 26];
#define KORV_PPC_EXTENDED(k) \
  extended_##k:              \
  goto* kTables.extended[k][(word >> 1) & 0x3FF];
        KORV_PPC_EXTENDED(0)
        KORV_PPC_EXTENDED(1)
        KORV_PPC_EXTENDED(2)
        KORV_PPC_EXTENDED(3)
        KORV_PPC_EXTENDED(4)
#undef KORV_PPC_EXTENDED
#define KORV_PPC_OP_BODY(id, text)                     \
  op_##id:                                             \
  next = Exec{cpu, *this, pc}.on<Op::id>(word);        \
  goto executed;
        KORV_PPC_OPS(KORV_PPC_OP_BODY)
        KORV_PPC_OP_BODY(unimplemented, "")
#undef KORV_PPC_OP_BODY
      executed:;
#else
        next = decode(word, Exec{cpu, *this, pc});
#endif
      }
    } else {
      if (pc >= kSentinel) return pc;
      next = step_elsewhere(cpu, pc);
    }
    if (--until_progress_ == 0) [[unlikely]] progress(cpu, next);
    pc = next;
  }
}

u32 Interpreter::execute(Cpu& cpu, u32 pc, u32 word) { return decode(word, Exec{cpu, *this, pc}); }

void Interpreter::progress(Cpu& cpu, u32 next) {
  until_progress_ = kProgressPeriod;
  ++periods_;
  rt::notify_interpreter_progress(cpu, next);
}

u32 Interpreter::branch_registered(Cpu& cpu, u32 pc, u32 target, bool lk) {
  const std::optional<rt::FnEntry> entry = rt::lookup_fn(cpu, target);
  if (!entry || entry->mode == rt::fn_mode::interpret) {
    if (lk) rt::push_convention_check(cpu, target, pc + 4);
    return target;
  }
  const u32 continuation = lk ? pc + 4 : cpu.regs.lr;
  rt::enter_call(cpu, target);
  if (const std::optional<u32> jump = rt::take_pending_jump(cpu)) return *jump;
  return continuation;
}

void Interpreter::note_call(Cpu& cpu, u32 target, u32 lr) { rt::push_convention_check(cpu, target, lr); }

std::vector<TakenBranch> Interpreter::recent_branches() const {
  std::vector<TakenBranch> branches;
  for (u32 i = 0; i < 32; ++i) {
    const TakenBranch& b = ring_[(ring_pos_ + i) % 32];
    if (b.from != 0 || b.to != 0) branches.push_back(b);
  }
  return branches;
}

bool trap_condition(u32 to, korv::i32 a, korv::i32 b) {
  return ((to & 16) && a < b) || ((to & 8) && a > b) || ((to & 4) && a == b) || ((to & 2) && u32(a) < u32(b)) ||
         ((to & 1) && u32(a) > u32(b));
}

}  // namespace korv::ppc
