#include "ppc/interp.h"

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <iterator>
#include <new>
#include <optional>

#include "ppc/interp_exec.h"
#include "rt/call.h"
#include "rt/convention.h"
#include "rt/cpu_host.h"
#include "rt/direct_call.h"
#include "rt/fn_lookup.h"
#include "rt/fn_table.h"
#include "rt/hooks.h"
#include "rt/lockstep_watch.h"
#include "rt/sprs.h"

namespace korv::ppc {

namespace {

// The end of an interpreted call, whether it ran straight through or was
// resumed after a longjmp: a run that stopped past the sentinel returned that
// far past the caller's return address.
void end_call(Cpu& cpu, u32 caller_lr, u32 end) {
  if (end != kSentinel) rt::set_pending_jump(cpu, caller_lr + (end - kSentinel));
}

// The Cpu owns its Backend; the reports hold the interpreter through their
// own handle.
class InterpreterBackend final : public rt::Backend {
 public:
  explicit InterpreterBackend(std::shared_ptr<Interpreter> interp) : interp_(std::move(interp)) {}
  void call(Cpu& cpu, u32 target) override { interp_->call(cpu, target); }
  void resume(Cpu& cpu, u32 pc, u32 caller_lr) override { end_call(cpu, caller_lr, interp_->run(cpu, pc)); }
  u64 instruction_count() const override { return interp_->instruction_count(); }

 private:
  std::shared_ptr<Interpreter> interp_;
};

// Words executed outside the guest code range are code all the same; the
// lockstep layer treats a write over one as a write over code.
[[gnu::cold, gnu::noinline]] void mark_code_word(Cpu& cpu, u32 pc) {
  if (pc - 0x80000000u > 0x017FFFFFu || (pc >= cpu.host->code_lo && pc < cpu.host->code_hi)) return;
  if (cpu.host->code_words.empty()) cpu.host->code_words.assign(0x18000, 0);
  const u32 bit = (pc >> 2) & 0x7FFFFF;
  cpu.host->code_words[bit / 64] |= u64(1) << (bit % 64);
}

bool in_ram(u32 pc) { return (pc & 0x80000000u) && (pc & 0x3FFFFFFF) < 0x17FFFFD; }

// Step 6, the fetch, for every pc but the cached view of main RAM: the
// uncached view, the locked-cache window, and through the slow read path
// (unwatched) hardware and unmapped addresses.
u32 fetch_elsewhere(Cpu& cpu, u32 pc) {
  if (in_ram(pc)) return mem::load_be32(cpu.memory.ram + (pc & 0x3FFFFFFF));
  if (pc - mem::kLockedCacheBase <= mem::kLockedCacheSize - 4)
    return mem::load_be32(cpu.memory.ram + mem::kRamSize + (pc - mem::kLockedCacheBase));
  return rt::read_slow(cpu, pc, 4);
}

}  // namespace

// Steps 3 to 7 while a recording switch is on: coverage, the pc member, the
// code-word mark, the fetch and the instruction, shown to a test bench's
// watch when that is on.
u32 Interpreter::step_recording(Cpu& cpu, u32 pc) {
  if (cpu.interp_switches & rt::kRecordingCoverage) rt::record_coverage(cpu.host->coverage, pc);
  pc_ = pc;
  if (cpu.interp_switches & rt::kMarkingCodeWords) mark_code_word(cpu, pc);
  const u32 word = fetch_elsewhere(cpu, pc);
  if (!(cpu.interp_switches & rt::kWatchingSteps)) return step_instruction(cpu, pc, word);
  const std::shared_ptr<rt::CheckWatch> watch = rt::check_watch(cpu);
  watch->step_begins(cpu, pc);
  const u32 next = step_instruction(cpu, pc, word);
  watch->step_ends(cpu, pc, word, next);
  return next;
}

// The instruction, handed to the gatherer of decision inputs when that is on.
u32 Interpreter::step_instruction(Cpu& cpu, u32 pc, u32 word) {
  if (!(cpu.interp_switches & rt::kGatheringDecisions)) return execute(cpu, pc, word);
  const std::shared_ptr<rt::DecisionGatherer> gatherer = cpu.host->gatherer;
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

// Steps 2 to 7 for a pc outside the words of the cached view of main RAM,
// at a word with hooks, or while a recording switch is on.
u32 Interpreter::step_general(Cpu& cpu, u32 pc) {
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
  end_call(cpu, caller_lr, run(cpu, target));
}

u32 Interpreter::run(Cpu& cpu, u32 pc) {
#if KORV_PPC_LABEL_DISPATCH
  // One indexed jump per instruction, on the handler its decoded-cache slot
  // names.
  if (!handlers_[0]) {
#define KORV_PPC_OP_LABEL(id, text) &&op_##id,
#define KORV_PPC_FORM_LABEL(name, op, mask, value) &&form_##name,
    static const void* const labels[] = {&&op_unimplemented, KORV_PPC_OPS(KORV_PPC_OP_LABEL) &&op_unimplemented,
                                         KORV_PPC_FORMS(KORV_PPC_FORM_LABEL)};
#undef KORV_PPC_FORM_LABEL
#undef KORV_PPC_OP_LABEL
    static_assert(std::size(labels) == kHandlerCount);
    std::copy(std::begin(labels), std::end(labels), handlers_.begin());
  }
  Insn* const decoded = decoded_words();
#endif
  // Made with the Cpu and never replaced.
  const u8* const flags = cpu.word_flags;
  u32 next;
  u64 offset;
  for (;;) {
    // The word index in main RAM; a pc off a word boundary lands far beyond
    // it and takes the general path, as do hooks and the recording switches.
    offset = pc - 0x80000000u;
    if (const u32 index = std::rotr(u32(offset), 2);
        index >= rt::kWordFlagCount || (flags[index] & rt::kWordHasHooks) || cpu.interp_switches != 0) [[unlikely]] {
      if (pc >= kSentinel) return pc;
      next = step_general(cpu, pc);
      goto executed;
    }
#if KORV_PPC_LABEL_DISPATCH
  fetch : {
    // A slot counts only while memory still holds the word it was made
    // from: every kind of write to code is caught by this one compare.
    // (The address arithmetic on the offset of the word saves shifts.)
    Insn* const slot = reinterpret_cast<Insn*>(reinterpret_cast<char*>(decoded) + offset * (sizeof(Insn) / 4));
    const u32 raw = raw_word(cpu.memory.ram + offset);
    if (slot->raw != raw) [[unlikely]] *slot = decode_insn(__builtin_bswap32(raw), pc);
    goto* handlers_[slot->handler];
    // Taken branches write the ring themselves (only they change the pc).
    // The pc member is set before anything can look at it; a bc that falls
    // through calls nothing.
#define KORV_PPC_EXECUTE(op, insn)                     \
  if constexpr (op == Op::bc) {                        \
    Exec x{cpu, *this, pc};                            \
    const Insn in = insn;                              \
    if (x.bc_falls_through(in)) goto executed_quietly; \
    pc_ = pc;                                          \
    next = x.bc_taken(in);                             \
    goto executed;                                     \
  } else if constexpr (calls_nothing(op)) {            \
    Exec{cpu, *this, pc}.exec<op>(insn);               \
    goto executed_quietly;                             \
  } else {                                             \
    pc_ = pc;                                          \
    next = Exec{cpu, *this, pc}.exec<op>(insn);        \
    goto executed;                                     \
  }
#define KORV_PPC_OP_BODY(id, text) \
  op_##id:                         \
  KORV_PPC_EXECUTE(Op::id, *slot)
    KORV_PPC_OPS(KORV_PPC_OP_BODY)
    KORV_PPC_OP_BODY(unimplemented, "")
#undef KORV_PPC_OP_BODY
#define KORV_PPC_FORM_BODY(name, op, mask, value) \
  form_##name:                                    \
  KORV_PPC_EXECUTE(Op::op, (fixed<mask, value>(*slot)))
    KORV_PPC_FORMS(KORV_PPC_FORM_BODY)
#undef KORV_PPC_FORM_BODY
#undef KORV_PPC_EXECUTE
  }
  executed_quietly:
    // The instruction called nothing and went on to the next word, so no
    // switch has changed since the last test and nothing has seen the pc
    // member: only the next word's own hook flag needs a look. The pc
    // member catches up (to pc - 4, the instruction just executed, written
    // from the offset, which keeps the compiler from holding extra copies)
    // before the general path, whose hooks see it, or the progress callback.
    pc += 4;
    offset += 4;
    if (--until_progress_ == 0) [[unlikely]] {
      pc_ = u32(offset) + 0x7FFFFFFCu;
      progress(cpu, pc);
      continue;
    }
    // The offset is still a multiple of 4: no rotate needed for the index.
    if (const u64 index = offset >> 2; index < rt::kWordFlagCount && !(flags[index] & rt::kWordHasHooks)) [[likely]]
      goto fetch;
    pc_ = u32(offset) + 0x7FFFFFFCu;
    continue;
#else
    pc_ = pc;
    next = decode(mem::load_be32(cpu.memory.ram + offset), Exec{cpu, *this, pc});
#endif
  executed:
    if (--until_progress_ == 0) [[unlikely]] progress(cpu, next);
    pc = next;
  }
}

u32 Interpreter::execute(Cpu& cpu, u32 pc, u32 word) { return decode(word, Exec{cpu, *this, pc}); }

#if KORV_PPC_LABEL_DISPATCH
Insn* Interpreter::decoded_words() {
  if (!decoded_) {
    // Zeroed pages cost nothing until code runs from them.
    void* words = std::calloc(rt::kWordFlagCount, sizeof(Insn));
    if (!words) throw std::bad_alloc();
    decoded_.reset(static_cast<Insn*>(words));
  }
  return decoded_.get();
}

void Interpreter::FreeDecoded::operator()(Insn* words) const { std::free(words); }
#endif

void Interpreter::progress(Cpu& cpu, u32 next) {
  until_progress_ = kProgressPeriod;
  ++periods_;
  rt::notify_interpreter_progress(cpu, next);
}

u32 Interpreter::branch_registered(Cpu& cpu, u32 pc, u32 target, bool lk) {
  const u32 continuation = lk ? pc + 4 : cpu.regs.lr;
  // A port with a direct slot is an entry in FnMode port: no table look-up.
  if (!rt::enter_port_from_interpreter(cpu, target)) [[unlikely]]
    return branch_looked_up(cpu, pc, target, lk, continuation);
  u32 jump;
  if (rt::take_pending_jump(cpu, jump)) [[unlikely]]
    return jump;
  return continuation;
}

u32 Interpreter::branch_looked_up(Cpu& cpu, u32 pc, u32 target, bool lk, u32 continuation) {
  const std::optional<rt::FnEntry> entry = rt::lookup_fn(cpu, target);
  if (!entry || entry->mode == rt::fn_mode::interpret) {
    if (lk) rt::push_convention_check(cpu, target, pc + 4);
    return target;
  }
  rt::enter_call(cpu, target);
  u32 jump;
  if (rt::take_pending_jump(cpu, jump)) return jump;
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
