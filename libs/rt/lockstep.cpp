/*
 * Runs a guest function twice from one entry state, first its interpreted original and then its
 * host port, compares the outcomes and leaves the original's result in the machine. lockstep_call
 * drives this: each run writes under a memory journal, which is rolled back before the next run
 * starts, and the port replays the events the original recorded. On a mismatch, second_look
 * repeats both runs on a zeroed stack to tell real differences from uninitialized stack reads.
 * Checks can nest, with check_stack, lockstep_side and replay_cursor tracking the level, and a
 * dropped nested check unwinds into the run around it.
 */
#include "rt/lockstep.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include <fmt/format.h>

#include "base/payloads.h"
#include "mem/journal.h"
#include "rt/call.h"
#include "rt/convention.h"
#include "rt/cpu_host.h"
#include "rt/dispatch.h"
#include "rt/lockstep_mutate.h"
#include "rt/lockstep_state.h"
#include "rt/lockstep_verdict.h"
#include "rt/lockstep_watch.h"
#include "rt/sprs.h"
#include "rt/watch.h"
#include "rt/watch_setup.h"

namespace korv::rt {

namespace {

constexpr u64 kStrictCallBudget = 10'000'000;
// Close to the top of the address space, so a jump target at or above it can be told from a real
// guest address and read as an offset from the return address.
constexpr u32 kSentinelReturn = 0xFFFFFFF0;
constexpr u32 kStackWindow = 0x10000;
constexpr std::size_t kFailureNames = 4;

// One run of a check: the interpreted code or the port.
struct Run {
  // Null when the run returned normally.
  std::exception_ptr payload;
  mem::Journal journal;
  RunOutcome out;
  std::optional<u32> jump;  // jumped past its caller to this address
  mem::WriteLog writes;     // stores of a second look that logs them
  bool logged_writes = false;

  Run() = default;
  // out.journal points into this same object, so a copy would refer to the journal of another run.
  Run(const Run&) = delete;
  Run& operator=(const Run&) = delete;
  // Seals the run: its outcome's pages are the journal's pages now.
  void finish(Cpu& cpu) {
    out.journal = &journal;
    out.regs = clone_regs(cpu.regs);
    // The journal holds the old contents of the pages, so the new ones must be copied before a
    // rollback overwrites them.
    out.pages = copy_journal_pages(cpu.memory, journal);
  }
};

// What a check remembers of its entry.
struct Entry {
  u32 addr;
  HostFn port;
  ReturnKind kind;
  bool outer;
  Regs regs;
  u32 r1;
  std::size_t fn_depth;
  // Replay position at entry; the port runs and the second original go back to it.
  std::size_t cursor;
  // The enclosing run's lockstep_side, put back when the check ends.
  u8 side;
  u64 epoch;
  u8 interpreting;
};

// Interpretations and ports leave these behind when they unwind; a check
// that catches the unwind puts them back.
void restore_unwound(Cpu& cpu, const Entry& entry) {
  truncate_fn_stack(cpu, entry.fn_depth);
  cpu.host->epoch = entry.epoch;
  cpu.interpreting = entry.interpreting;
}

// Fills message only when it returns true.
bool is_check_stop(const std::exception_ptr& payload, std::string& message) {
  try {
    std::rethrow_exception(payload);
  } catch (const CheckStop& stop) {
    message = stop.message;
    return true;
  } catch (...) {
  }
  return false;
}

template <class Payload>
bool holds(const std::exception_ptr& payload) {
  try {
    std::rethrow_exception(payload);
  } catch (const Payload&) {
    return true;
  } catch (...) {
  }
  return false;
}

// Callers save call_budget beforehand and restore it after the run, so a nested check does not use
// up the budget of the run around it.
void set_check_budget(Cpu& cpu) { cpu.call_budget = cpu.strict ? kStrictCallBudget : kNoCallBudget; }

// The newest call record collects the port's (or the original's) calls from
// here on, from an empty list.
void switch_call_record(Cpu& cpu, bool port_side) {
  if (!cpu.call_recording) return;
  auto records = lockstep_state(cpu).call_records.borrow_mut();
  if (records->empty()) return;
  CallRecord& record = records->back();
  record.port_side = port_side;
  record.open_calls = 0;
  (port_side ? record.port : record.original).clear();
}

// Must run before restore_unwound, which cuts off the fn_stack entries named here. With a depth of
// 2 at entry and 8 entries now, it names entries 7, 6, 5 and 4, innermost first.
std::string port_failure_text(Cpu& cpu, const Entry& entry, const std::exception_ptr& payload) {
  std::string message;
  if (holds<NestedDrop>(payload)) return "a check its port made was dropped";
  if (is_check_stop(payload, message)) return "its port " + message;
  if (holds<GuestLongjmp>(payload)) return describe_vozaz(payload);
  std::vector<std::string> names;
  const LightVector<u32>& stack = cpu.fn_stack;
  for (std::size_t i = stack.size(); i > entry.fn_depth && names.size() < kFailureNames; --i)
    names.push_back(describe_address(cpu, stack[i - 1]));
  return fmt::format("{} (in {})", describe_vozaz(payload), fmt::join(names, " < "));
}

// A strict check whose original stored into guest code (the code range, or a
// word it was seen executing) is not comparable.
bool wrote_over_code(Cpu& cpu, const mem::Journal& journal) {
  // Needs memory as the run left it, so call it before the rollback: live words are compared with
  // the saved ones.
  for (const auto& [page, saved] : journal.pages) {
    if (page >= mem::kRamSize / mem::kPageSize) continue;
    const u32 lo = 0x80000000u | page * mem::kPageSize;
    // Touching a page that overlaps the code range is enough, even if no byte changed. The test on
    // executed words below is finer and wants a changed word.
    if (cpu.host->code_lo < cpu.host->code_hi && lo < cpu.host->code_hi && cpu.host->code_lo < lo + mem::kPageSize)
      return true;
    if (cpu.host->code_words.empty()) continue;
    const u8* now = cpu.memory.ram + page * mem::kPageSize;
    for (u32 w = 0; w < mem::kPageSize / 4; ++w) {
      // One bit per RAM word, 64 to an entry. If a page had 1024 words, word 5 of page 2 would be
      // bit 2053, which is bit 5 of entry 32.
      const u32 bit = page * (mem::kPageSize / 4) + w;
      if ((cpu.host->code_words[bit / 64] >> (bit % 64) & 1) && std::memcmp(now + 4 * w, saved->data() + 4 * w, 4) != 0)
        return true;
    }
  }
  return false;
}

// Runs the port from the entry state, replaying the recorded effects.
// The second look zeroes the stack below r1 first, inside the port's journal.
void run_port(Cpu& cpu, const Entry& entry, Run& run, bool zero_stack, bool log_writes) {
  LockstepState& state = lockstep_state(cpu);
  watch_run_begins(cpu, entry.addr, entry.outer, zero_stack ? CheckRun::second_port : CheckRun::port);
  cpu.regs.lr = kSentinelReturn;
  cpu.lockstep_side = 3;
  state.replay_cursor = entry.cursor;
  switch_call_record(cpu, true);
  mem::begin_journal(cpu.memory);
  if (zero_stack) zero_below_stack(cpu, entry.r1);
  if (log_writes) {
    // Begun after the zeroing, which therefore stays out of the log.
    mem::begin_write_log(cpu.memory);
    run.logged_writes = true;
  }
  const u8 suspended = cpu.lockstep_suspended;
  cpu.lockstep_suspended = u8(suspended || state.focus == entry.addr);
  const u64 budget = cpu.call_budget;
  set_check_budget(cpu);
  try {
    call_prepared(cpu, entry.addr, entry.port);
  } catch (...) {
    run.payload = pass_quiet_stop(std::current_exception());
    // Worded now, while fn_stack still shows where the port was when it failed.
    run.out.failure = port_failure_text(cpu, entry, run.payload);
  }
  restore_unwound(cpu, entry);
  cpu.lockstep_suspended = suspended;
  cpu.call_budget = budget;
  // With an entry LR of 0x80003000, a pending jump to 0xFFFFFFF4 lies 4 past the sentinel and
  // becomes 0x80003004.
  run.jump = take_pending_jump(cpu);
  // The port ran with the sentinel for its return address: a jump k bytes
  // past it is a return k bytes past the caller's, as the interpreter tells it.
  if (run.jump && *run.jump >= kSentinelReturn) run.jump = entry.regs.lr + (*run.jump - kSentinelReturn);
  if (run.logged_writes) run.writes = mem::end_write_log(cpu.memory);
  run.journal = mem::end_journal(cpu.memory);
  // The journal has ended but is not rolled back yet, so memory still holds the port's results for
  // finish to copy. Rolling back is left to the caller.
  run.finish(cpu);
}

// The port returned before it replayed everything the original did.
void note_unreplayed(Cpu& cpu, const Run& original, Run& port, std::size_t recorded_end) {
  LockstepState& state = lockstep_state(cpu);
  // A failure on either side already explains the missing events. Otherwise, with the cursor at 3
  // and an end of 5, event 3 is the one reported.
  if (original.out.failure || port.out.failure || state.replay_cursor >= recorded_end) return;
  // Copied out so that the log's borrow ends before the event is formatted.
  TraceEvent next;
  {
    auto log = state.event_log.borrow();
    next = (*log)[state.replay_cursor].event;
  }
  port.out.failure = "the port stopped before the original's " + format_trace_event(cpu, next);
}

// With replaced, the mismatch survived zeroing and the second port run stands in for the first.
// With uninitialized, the stack contents are blamed. With ran_away, a CheckStop ended the second
// original and the whole check is dropped.
enum class Look : u8 { replaced, uninitialized, ran_away };

// After a mismatch: both sides again with the stack below r1 and new frames
// zeroed. A mismatch that vanishes, or an original that behaves differently
// on a zeroed stack, came from stack memory nobody initialized.
Look second_look(Cpu& cpu, const Entry& entry, Run& port, std::unique_ptr<Run>& second_port,
                 std::vector<Mismatch>& mismatches, std::size_t recorded_end, Run& look) {
  LockstepState& state = lockstep_state(cpu);
  const u8 zero_fill = cpu.zero_fill;
  const u8 suspended = cpu.lockstep_suspended;
  cpu.zero_fill = 1;
  cpu.lockstep_suspended = 1;
  const bool log_writes = cpu.strict && state.focus == entry.addr && !(cpu.memory.flags & mem::kWriteLogging);

  // Takes memory from the port's end state back to the entry state, where the second original has
  // to start.
  mem::rollback_journal(cpu.memory, port.journal);
  restore_regs(cpu.regs, entry.regs);
  cpu.lockstep_side = 2;
  state.replay_cursor = entry.cursor;
  switch_call_record(cpu, false);
  mem::begin_journal(cpu.memory);
  zero_below_stack(cpu, entry.r1);
  if (log_writes) {
    mem::begin_write_log(cpu.memory);
    look.logged_writes = true;
  }
  if (cpu.strict) set_saved_check_range(cpu, stack_floor(cpu, entry.r1, kStackWindow), entry.r1);
  watch_run_begins(cpu, entry.addr, entry.outer, CheckRun::second_original);
  try {
    interpret(cpu, entry.addr);
  } catch (...) {
    look.payload = pass_quiet_stop(std::current_exception());
  }
  restore_unwound(cpu, entry);
  if (cpu.strict) reset_check_switches(cpu);
  (void)take_pending_jump(cpu);
  if (look.logged_writes) look.writes = mem::end_write_log(cpu.memory);
  look.journal = mem::end_journal(cpu.memory);
  if (look.payload) look.out.failure = describe_vozaz(look.payload);
  look.finish(cpu);
  // Back to the entry state again, so the second port run starts where this one did.
  mem::rollback_journal(cpu.memory, look.journal);

  // Every return from here on goes through finish, or zero_fill and lockstep_suspended would stay
  // changed after the check.
  const auto finish = [&](Look result) {
    cpu.zero_fill = zero_fill;
    cpu.lockstep_suspended = suspended;
    return result;
  };
  std::string message;
  if (look.payload && is_check_stop(look.payload, message)) return finish(Look::ran_away);
  // The zeroed stack changed what the original does: it fails in an unexpected way, or its replay
  // ends at, say, event 4 where the first run ended at 6. Comparing a port with it would prove
  // nothing.
  if ((look.payload && !is_expected_failure(look.payload)) || state.replay_cursor != recorded_end)
    return finish(Look::uninitialized);

  restore_regs(cpu.regs, entry.regs);
  second_port = std::make_unique<Run>();
  run_port(cpu, entry, *second_port, true, log_writes);
  note_unreplayed(cpu, look, *second_port, recorded_end);
  // Compared with the second original, not the first, since both of these runs saw the same zeroed
  // stack.
  mismatches = compare_return_regs(cpu, look.out, second_port->out, entry.kind, entry.r1);
  return finish(mismatches.empty() ? Look::uninitialized : Look::replaced);
}

// Dropping from the interpreted run: memory and registers as at entry.
void drop_check(Cpu& cpu, const Entry& entry, const mem::Journal& journal, const std::string& reason) {
  mem::rollback_journal(cpu.memory, journal);
  restore_regs(cpu.regs, entry.regs);
  (void)take_pending_jump(cpu);
  // For a nested check this unwinds with NestedDrop, so drop_check returns only for the outermost
  // one.
  finish_check(cpu, cpu.call_recording != 0, entry.side, entry.outer, reason);
}

}  // namespace

// Rethrows a QuietStop so that it leaves the check instead of counting as a run's outcome; other
// payloads are handed back to be stored and compared.
std::exception_ptr pass_quiet_stop(std::exception_ptr payload) {
  if (holds<QuietStop>(payload)) std::rethrow_exception(payload);
  return payload;
}

void finish_check(Cpu& cpu, bool pop_call_record, u8 side, bool outer, const std::string& reason) {
  LockstepState& state = lockstep_state(cpu);
  if (pop_call_record) {
    auto records = state.call_records.borrow_mut();
    if (!records->empty()) records->pop_back();
  }
  cpu.lockstep_side = side;
  state.last_drop_reason = reason;
  // Read before the pop, because count_drop needs the address of the check being dropped.
  const u32 addr = state.check_stack.empty() ? 0 : state.check_stack.back();
  if (!state.check_stack.empty()) state.check_stack.pop_back();
  if (cpu.strict) count_drop(cpu, addr, reason);
  // The enclosing check is still going, so in_check stays set. If its port made the nested call,
  // port_failure_text reports the drop as that port's failure.
  if (!outer) resume_unwind(NestedDrop{});
  cpu.in_check = 0;
  set_in_lockstep_check(false);
}

bool interpreted_in_strict_check(Cpu& cpu, u32 addr) {
  // Sides 1 and 2 are runs of an original. Only ports listed in allowed_ports may stand in for
  // guest code there.
  return cpu.host->backend && (cpu.lockstep_side == 1 || cpu.lockstep_side == 2) &&
         lockstep_state(cpu).allowed_ports.count(addr) == 0;
}

void start_lockstep_check(Cpu& cpu, u32 addr, HostFn port, ReturnKind kind) {
  const std::vector<u32>& checking = lockstep_state(cpu).check_stack;
  // A function already being checked runs its port directly. If A calls B and B calls A again, the
  // inner A starts no further check, so recursion does not multiply the runs.
  if (std::find(checking.begin(), checking.end(), addr) != checking.end()) {
    call_prepared(cpu, addr, port);
    return;
  }
  lockstep_call(cpu, addr, port, kind);
}

void lockstep_call(Cpu& cpu, u32 addr, HostFn port, ReturnKind kind) {
  LockstepState& state = lockstep_state(cpu);
  if (!cpu.strict && !cpu.in_check && cpu.host->stop_addresses.count(addr) != 0) {
    call_prepared(cpu, addr, port);
    return;
  }

  // Entry.
  const bool outer = !cpu.in_check;
  if (outer) {
    cpu.in_check = 1;
    set_in_lockstep_check(true);
    // The old records are swapped out and destroyed at the end of this block, after the borrow of
    // the log has ended.
    std::vector<EventRecord> dropped;
    std::swap(dropped, *state.event_log.borrow_mut());
    state.replay_cursor = 0;
    state.check_stack.clear();
  }
  state.check_stack.push_back(addr);
  if (cpu.call_recording) {
    CallRecord record;
    record.print = state.focus == addr;
    state.call_records.borrow_mut()->push_back(std::move(record));
  }
  // Captured before the side, budget and journal change below, since each later run and each drop
  // starts again from these values.
  const Entry entry{addr,
                    port,
                    kind,
                    outer,
                    clone_regs(cpu.regs),
                    cpu.regs.gpr[1],
                    cpu.fn_stack.size(),
                    state.replay_cursor,
                    cpu.lockstep_side,
                    cpu.host->epoch,
                    cpu.interpreting};
  // Side 1 is the outermost original, which fills the event log. Side 2 is an original that
  // replays from the log, either nested or in a second look. run_port uses 3.
  cpu.lockstep_side = outer ? 1 : 2;
  mem::begin_journal(cpu.memory);
  bool shadow = false;
  if (outer && *cpu.host->unwritten_read_handler.borrow()) {
    set_shadow_range(cpu, stack_floor(cpu, entry.r1, kStackWindow), entry.r1);
    shadow = true;
  }
  CoverageRecording outer_coverage = restart_coverage(cpu, addr);
  const u64 count_before = backend_instruction_count(cpu);
  const u64 mismatch_total_at_entry = state.mismatch_total;
  const u64 budget = cpu.call_budget;
  set_check_budget(cpu);
  if (cpu.strict) start_convention_check(cpu);
  // Strict mode needs strict_mutation as well as a nonzero mutate_count.
  const bool mutating = state.mutate_count != 0 && (!cpu.strict || state.strict_mutation);
  const bool read_log = outer && mutating;
  if (read_log) start_read_log(cpu);
  const bool gathering = outer && mutating && start_gathering(cpu, addr);

  // Interpreted run.
  Run original;
  watch_run_begins(cpu, addr, outer, CheckRun::original);
  try {
    interpret(cpu, addr);
  } catch (...) {
    original.payload = pass_quiet_stop(std::current_exception());
  }
  restore_unwound(cpu, entry);
  if (gathering) finish_gathering(cpu);
  std::vector<u32> reads;
  if (read_log) reads = take_read_log(cpu);
  bool broke_convention = false;
  if (cpu.strict) {
    broke_convention = cpu.host->convention_violation != 0;
    stop_convention_check(cpu);
  }
  cpu.call_budget = budget;
  const u64 cost = backend_instruction_count(cpu) - count_before;
  if (shadow) drop_shadow_range(cpu);
  // Taken out now, or the port would start with the original's jump still pending.
  original.jump = take_pending_jump(cpu);
  original.journal = mem::end_journal(cpu.memory);
  // Takes out what the interpreted run covered, then puts the enclosing recording back, so the
  // port run adds nothing to this check's coverage.
  CoverageRecording recorded = restart_coverage(cpu, addr);
  restore_coverage(cpu, std::move(outer_coverage));

  if (cpu.strict) {
    // The strict tests come before the rollback because they compare live memory with the journal.
    if (wrote_over_code(cpu, original.journal))
      return drop_check(cpu, entry, original.journal, "its original wrote over code");
    if (broke_convention) return drop_check(cpu, entry, original.journal, "its original broke the calling convention");
  }
  if (original.payload) {
    std::string message;
    if (is_check_stop(original.payload, message))
      return drop_check(cpu, entry, original.journal, "its original " + message);
    // In a strict outermost check only NeverReturns is kept as an outcome; other failures drop the
    // check. Elsewhere the failure text joins the outcome that the port is compared with.
    if (outer && cpu.strict && !holds<NeverReturns>(original.payload))
      return drop_check(cpu, entry, original.journal,
                        fmt::format("its original failed: {}", describe_vozaz(original.payload)));
    original.out.failure = describe_vozaz(original.payload);
  }

  // Port run.
  original.finish(cpu);
  // The outermost original appended to the log, so its end is the log's size. A nested one
  // replayed: entered at 4 and consuming three events, it ends at 7.
  const std::size_t recorded_end = outer ? state.event_log.borrow()->size() : state.replay_cursor;
  mem::rollback_journal(cpu.memory, original.journal);
  restore_regs(cpu.regs, entry.regs);
  Run port_run;
  run_port(cpu, entry, port_run, false, false);
  note_unreplayed(cpu, original, port_run, recorded_end);
  std::vector<Mismatch> mismatches = compare_return_regs(cpu, original.out, port_run.out, kind, entry.r1);
  watch_runs_compared(cpu, addr, outer, original.out, port_run.out);

  // Verdict.
  Verdict verdict = mismatches.empty() ? Verdict::clean : Verdict::mismatched;
  const Run* port_final = &port_run;
  std::unique_ptr<Run> second_port;
  Run look;
  // A second look is taken only if the original returned or failed in an expected way, and
  // first_only turns it off.
  if (!mismatches.empty() && !state.first_only && (!original.payload || is_expected_failure(original.payload))) {
    switch (second_look(cpu, entry, port_run, second_port, mismatches, recorded_end, look)) {
      case Look::ran_away: return drop_check(cpu, entry, original.journal, "its second look ran away");
      case Look::uninitialized:
        verdict = Verdict::uninitialized;
        mismatches.clear();
        break;
      case Look::replaced: break;
    }
    // Null when the second look ended before its port run; the first port run then stays the final
    // one.
    if (second_port) port_final = second_port.get();
  }
  if (cpu.call_recording) {
    CallRecord record;
    {
      auto records = state.call_records.borrow_mut();
      if (!records->empty()) {
        // Moved out so that the borrow ends before anything is printed.
        record = std::move(records->back());
        records->pop_back();
      }
    }
    if (record.print && !mismatches.empty()) {
      print_call_trace(cpu, addr, record);
      if (look.logged_writes) print_write_table(cpu, addr, look.writes, port_final->writes);
    }
    // Differing calls alone are not a mismatch; they only help explain one already found. If the
    // first difference is at index 2 and the port made two calls, only the original's call is
    // filled in.
    if (!mismatches.empty()) {
      std::unordered_map<u32, u8> arg_counts = *cpu.host->indirect_arg_counts.borrow();
      if (auto i = first_call_difference(record.original, record.port, arg_counts,
                                         stack_floor(cpu, entry.r1, kStackWindow), entry.r1)) {
        CallMismatch call{*i, std::nullopt, std::nullopt};
        if (*i < record.original.size()) call.original = traced_call(cpu, record.original[*i]);
        if (*i < record.port.size()) call.port = traced_call(cpu, record.port[*i]);
        mismatches.push_back(std::move(call));
      }
    }
  }
  // A side that did not jump is shown as 0. This can turn a clean verdict into a mismatch, but an
  // uninitialized one is left alone.
  if (verdict != Verdict::uninitialized && original.jump != port_final->jump) {
    mismatches.push_back(RegMismatch{"resume at", original.jump.value_or(0), port_final->jump.value_or(0)});
    verdict = Verdict::mismatched;
  }

  // Outcome: memory back to the entry state, then the original's state.
  mem::rollback_journal(cpu.memory, port_final->journal);
  CheckResult result{addr,
                     verdict,
                     std::move(mismatches),
                     cost,
                     outer,
                     recorded_end > entry.cursor,
                     mismatch_total_at_entry,
                     std::move(recorded.executed)};
  // Called while memory is back in its entry state, matching the entry registers it is given.
  observe_check(cpu, result, entry.regs);
  // Rolling back writes a journal's saved pages into memory. Filled with the original's end pages,
  // the journal moves memory forward to the original's result instead of back.
  mem::Journal final_pages;
  final_pages.pages = std::move(original.out.pages);
  mem::rollback_journal(cpu.memory, final_pages);
  restore_regs(cpu.regs, original.out.regs);
  if (original.jump) set_pending_jump(cpu, *original.jump);
  // The enclosing run continues after the events this call consumed, as if only the original had
  // run.
  state.replay_cursor = recorded_end;
  cpu.lockstep_side = entry.side;
  if (!state.check_stack.empty()) state.check_stack.pop_back();
  if (outer) {
    cpu.in_check = 0;
    set_in_lockstep_check(false);
  } else if (original.payload) {
    // A nested check passes the original's failure on here and does not reach settle_check. The
    // outermost one settles first and rethrows below.
    std::rethrow_exception(original.payload);
  }
  settle_check(cpu, std::move(result));

  // A strict outermost check counts a call of a function that never returns
  // as a normal end.
  if (outer && original.payload && !(cpu.strict && holds<NeverReturns>(original.payload)))
    std::rethrow_exception(original.payload);
  if (outer && !original.payload && mutating &&
      (cpu.host->code_lo >= cpu.host->code_hi || (addr >= cpu.host->code_lo && addr < cpu.host->code_hi))) {
    // Holds pointers to locals of this call, so they are valid only until run_mutations returns.
    // The journal has the entry contents of the pages the original wrote, and final_pages their
    // end contents.
    CleanCheck clean{&original.journal, &final_pages, &entry.regs, &original.out.regs, std::move(reads), original.jump};
    run_mutations(cpu, addr, port, kind, clean);
  }
}

}  // namespace korv::rt
