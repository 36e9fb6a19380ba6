#include "game/testing/side_cost.h"

#include <cstdlib>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "base/payloads.h"
#include "game/testing/port_fixture.h"
#include "mem/journal.h"
#include "rt/call.h"
#include "rt/cpu.h"
#include "rt/fn_table.h"
#include "rt/lockstep_watch.h"

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#define KORV_HAS_CALLGRIND 1
#endif

namespace korv::game::testing {

namespace {

constexpr u32 kMeasuredChecks = 16;

#ifdef KORV_HAS_CALLGRIND
// Leaves the callees of the measured function out of its count, whether
// they run as stubs, ports or interpreted: callgrind stops collecting while
// a call below the measured one runs. The call trace sends every call past
// this watch; the trace itself records nothing outside a check.
class CalleesUncounted final : public rt::CheckWatch {
 public:
  void run_begins(rt::Cpu&, u32, bool, rt::CheckRun) override {}
  void call_begins(rt::Cpu&, u32) override {
    if (++depth_ == 2) CALLGRIND_TOGGLE_COLLECT;
  }
  void call_ends(rt::Cpu&) override {
    if (depth_-- == 2) CALLGRIND_TOGGLE_COLLECT;
  }
  void port_setjmp(rt::Cpu&, u32) override {}
  void step_begins(rt::Cpu&, u32) override {}
  void step_ends(rt::Cpu&, u32, u32, u32) override {}
  void runs_compared(rt::Cpu&, u32, bool, const rt::RunOutcome&, const rt::RunOutcome&) override {}

 private:
  u32 depth_ = 0;
};
#endif

// One run of addr in the given mode from the current state, between a reset
// of callgrind's counters and a dump named after the side. A run that fails
// is dumped as such and left out of the figures.
void run_side(rt::Cpu& cpu, u32 addr, rt::FnMode mode, const char* side) {
#ifdef KORV_HAS_CALLGRIND
  const std::size_t depth = rt::fn_stack_depth(cpu);
  const u32 call_depth = cpu.call_depth;
  rt::set_fn_mode(cpu, addr, mode);
  const std::string done = fmt::format("{} {:#010x}", side, addr);
  const std::string failed = done + " failed";
  const std::string* label = &done;
  const std::shared_ptr<rt::CheckWatch> outer_watch = rt::check_watch(cpu);
  const u8 outer_recording = cpu.call_recording;
  rt::set_check_watch(cpu, std::make_shared<CalleesUncounted>());
  cpu.call_recording = 1;
  // Only the measured runs are instrumented (the script starts callgrind
  // with instrumentation off), which spares the rest of the tests its cost.
  CALLGRIND_START_INSTRUMENTATION;
  CALLGRIND_ZERO_STATS;
  try {
    rt::call_guest(cpu, addr, kReturnAddress);
  } catch (...) {
    label = &failed;
  }
  CALLGRIND_DUMP_STATS_AT(label->c_str());
  CALLGRIND_STOP_INSTRUMENTATION;
  cpu.call_recording = outer_recording;
  rt::set_check_watch(cpu, outer_watch);
  rt::set_fn_mode(cpu, addr, rt::fn_mode::port);
  rt::truncate_fn_stack(cpu, depth);
  cpu.call_depth = call_depth;
  cpu.pending_jump = 0;
#else
  vozaz("side costs need callgrind's client requests, which this build lacks");
#endif
}

}  // namespace

bool side_cost_on() {
  static const bool on = std::getenv("KORV_SIDE_COST") != nullptr;
  return on;
}

void measure_sides(rt::Cpu& cpu, u32 addr, const std::function<void()>& checked_call) {
  // The first checks of a function are enough for its figure; a test that
  // checks it thousands of times would otherwise take hours under callgrind.
  static std::unordered_map<u32, u32> measured;
  if (measured[addr]++ >= kMeasuredChecks) return checked_call();
  const rt::Regs entry = cpu.regs;
  mem::begin_journal(cpu.memory);
  try {
    checked_call();
  } catch (...) {
    mem::end_journal(cpu.memory);
    throw;
  }
  const rt::Regs after = cpu.regs;
  mem::Journal touched = mem::end_journal(cpu.memory);
  std::vector<std::pair<u32, std::unique_ptr<mem::Page>>> after_pages;
  for (const auto& [page, copy] : touched.pages) after_pages.emplace_back(page, mem::copy_page(cpu.memory, page));

  // Both runs start from the entry state with no journal open, as a port
  // runs in the game.
  for (const auto& [mode, side] : {std::pair{rt::fn_mode::interpret, "interp"}, std::pair{rt::fn_mode::port, "port"}}) {
    mem::rollback_journal(cpu.memory, touched);
    cpu.regs = entry;
    run_side(cpu, addr, mode, side);
  }

  for (const auto& [page, copy] : after_pages)
    std::copy(copy->begin(), copy->end(), cpu.memory.ram + std::size_t(page) * mem::kPageSize);
  cpu.regs = after;
}

}  // namespace korv::game::testing
