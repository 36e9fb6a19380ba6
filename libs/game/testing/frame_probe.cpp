#include "game/testing/frame_probe.h"

#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

#include <fmt/format.h>

#include "base/fatal_hook.h"
#include "game/guest_data.h"
#include "game/testing/port_fixture.h"
#include "mem/journal.h"
#include "rt/call.h"
#include "rt/cpu_host.h"
#include "rt/mismatch.h"
#include "rt/symbols.h"
#include "rt/watch_setup.h"

namespace korv::game::testing {

namespace {

// r3 to r10 point at blocks of zeroed RAM of their own, away from the stack.
constexpr u32 kArgumentBlocks = 0x81000000;
constexpr u32 kArgumentBlockSize = 0x10000;

// Ends the probed call as its first frame opens.
struct FrameOpened {
  u32 size;
};

std::unique_ptr<rt::Cpu> probe_cpu() {
  std::unique_ptr<rt::Cpu> cpu = rt::new_cpu();
  rt::set_return_resolver(*cpu, rt::function_code_range);
  rt::set_address_namer(*cpu, [](u32 addr) { return rt::builtin_symbols().symbol_name_at(addr); });
  rt::set_frame_observer(*cpu, [](rt::Cpu&, u32 lo, u32 hi) { throw FrameOpened{hi - lo}; });
  return cpu;
}

void set_entry_registers(rt::Cpu& cpu) {
  cpu.regs = rt::Regs{};
  cpu.regs.gpr[1] = kStackTop;
  cpu.regs.gpr[2] = kSda2Base;
  cpu.regs.gpr[13] = kSdaBase;
  for (u32 n = 3; n <= 10; ++n) cpu.regs.gpr[n] = kArgumentBlocks + (n - 3) * kArgumentBlockSize;
  cpu.regs.lr = kReturnAddress;
}

// Calls host as the port at addr, and leaves memory and registers as they were.
ProbedFrame probe(rt::Cpu& cpu, const ProbeTarget& target) {
  set_entry_registers(cpu);
  mem::begin_journal(cpu.memory);
  ProbedFrame probed;
  cpu.fn_stack.push_back(target.addr);
  try {
    target.host(cpu);
    probed.before = "returning";
  } catch (const FrameOpened& opened) {
    probed.size = opened.size;
  } catch (...) {
    probed.before = fmt::format("it stops at {:?}", rt::describe_vozaz(std::current_exception()));
  }
  rt::truncate_fn_stack(cpu, 0);
  cpu.pending_jump = 0;
  cpu.host->jump_records.clear();
  cpu.host->setjmp_buffers.clear();
  mem::rollback_journal(cpu.memory, mem::end_journal(cpu.memory));
  return probed;
}

// One thread's run over the targets from `next`; shared with the thread,
// which may outlive the wait for it.
struct Run {
  std::mutex lock;
  std::condition_variable progress;
  std::size_t next;
  std::vector<ProbedFrame> results;
  bool abandoned = false;  // a call outlasted the wait: the thread stops after it
  explicit Run(std::size_t first) : next(first) {}
};

void run_probes(const std::shared_ptr<Run>& run, std::vector<ProbeTarget> targets) {
  const std::unique_ptr<rt::Cpu> cpu = probe_cpu();
  for (std::size_t i = run->next; i < targets.size(); ++i) {
    ProbedFrame probed = probe(*cpu, targets[i]);
    const std::lock_guard guard(run->lock);
    if (run->abandoned) return;
    run->results.push_back(std::move(probed));
    run->next = i + 1;
    run->progress.notify_one();
  }
}

// The probes' stops are expected: nothing of them is printed.
class QuietFatalHook {
 public:
  QuietFatalHook() : previous_(set_fatal_hook([](const VozazInfo&) {})) {}
  ~QuietFatalHook() { set_fatal_hook(previous_); }
  QuietFatalHook(const QuietFatalHook&) = delete;
  QuietFatalHook& operator=(const QuietFatalHook&) = delete;

 private:
  FatalHook previous_;
};

}  // namespace

std::vector<ProbedFrame> probe_frames(std::span<const ProbeTarget> targets, std::chrono::milliseconds patience) {
  const QuietFatalHook quiet;
  std::vector<ProbedFrame> results;
  while (results.size() < targets.size()) {
    const std::size_t first = results.size();
    const auto run = std::make_shared<Run>(first);
    std::thread thread(run_probes, run, std::vector<ProbeTarget>(targets.begin(), targets.end()));
    std::unique_lock guard(run->lock);
    std::size_t seen = first;
    while (run->next < targets.size()) {
      if (!run->progress.wait_for(guard, patience, [&] { return run->next != seen; })) break;
      seen = run->next;
    }
    for (ProbedFrame& probed : run->results) results.push_back(std::move(probed));
    if (run->next == targets.size()) {
      guard.unlock();
      thread.join();
    } else {
      run->abandoned = true;
      results.push_back({std::nullopt, fmt::format("it has not ended after {} ms", patience.count())});
      thread.detach();
    }
  }
  return results;
}

}  // namespace korv::game::testing
