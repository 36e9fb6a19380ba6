#include "game/testing/side_cost.h"

#include <array>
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
#include "rt/cpu_host.h"
#include "rt/fn_lookup.h"
#include "rt/fn_table.h"

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#define KORV_HAS_CALLGRIND 1
#endif

namespace korv::game::testing {

namespace {

constexpr u32 kMeasuredChecks = 16;

#ifdef KORV_HAS_CALLGRIND
// A measured run that keeps calling or keeps asking its devices past any
// check's need: the host-side state it meets (a stand-in's count, a
// device's answers) is no longer what the check met, and it may never end.
constexpr u64 kMaxOutsideEffects = 100'000;

// Ends a measured run that ran away; it is dumped as failed.
struct RanAway {};

// One measured run: collection is on while the measured function's own
// code runs, and paused (nesting) while a callee or the device model runs,
// so that each side counts the function and its path to callees and
// devices as the game pays them, without their work.
class MeasuredRun {
 public:
  MeasuredRun(rt::Cpu& cpu, u32 addr) : cpu_(cpu), addr_(addr) {}
  MeasuredRun(const MeasuredRun&) = delete;
  MeasuredRun& operator=(const MeasuredRun&) = delete;

  void pause() {
    if (paused_++ == 0) CALLGRIND_TOGGLE_COLLECT;
  }
  void resume() {
    if (--paused_ == 0) CALLGRIND_TOGGLE_COLLECT;
  }
  // Collection ends off whether or not the run unwound while paused.
  void end_collection() {
    if (paused_ == 0) CALLGRIND_TOGGLE_COLLECT;
    paused_ = 0;
  }
  void note_outside_effect() {
    if (++outside_effects_ > kMaxOutsideEffects) resume_unwind(RanAway{});
  }

  rt::Cpu& cpu() { return cpu_; }
  u32 addr() const { return addr_; }
  // The host function registered at a callee's address before the run.
  rt::HostFn callee(u32 target) const { return callees_.at(target); }
  std::unordered_map<u32, rt::HostFn>& callees() { return callees_; }
  rt::HostFn pinned_callee(std::size_t slot) const { return pinned_callees_[slot]; }
  std::vector<rt::HostFn>& pinned_callees() { return pinned_callees_; }
  // Whether the interpreted run of the measured function has begun (the
  // first interpretation of the interpreted side is the measured call).
  bool measured_begun = false;

 private:
  rt::Cpu& cpu_;
  u32 addr_;
  u32 paused_ = 0;
  u64 outside_effects_ = 0;
  std::unordered_map<u32, rt::HostFn> callees_;
  std::vector<rt::HostFn> pinned_callees_;
};

MeasuredRun* g_run = nullptr;

class Paused {
 public:
  explicit Paused(MeasuredRun& run) : run_(run) { run_.pause(); }
  ~Paused() { run_.resume(); }
  Paused(const Paused&) = delete;
  Paused& operator=(const Paused&) = delete;

 private:
  MeasuredRun& run_;
};

// Registered in place of every unpinned callee for a measured run: an
// unpinned port is entered with its address on top of the running-port stack.
void uncounted_callee(rt::Cpu& cpu) {
  MeasuredRun& run = *g_run;
  const Paused paused(run);
  run.note_outside_effect();
  run.callee(cpu.fn_stack.back())(cpu);
}

// A pinned callee is entered without a stack entry: one stand-in per slot.
constexpr std::size_t kPinnedSlots = 64;
template <std::size_t Slot>
void uncounted_pinned_callee(rt::Cpu& cpu) {
  MeasuredRun& run = *g_run;
  const Paused paused(run);
  run.note_outside_effect();
  run.pinned_callee(Slot)(cpu);
}
template <std::size_t... Slots>
constexpr std::array<rt::HostFn, sizeof...(Slots)> pinned_stand_ins(std::index_sequence<Slots...>) {
  return {&uncounted_pinned_callee<Slots>...};
}
constexpr std::array<rt::HostFn, kPinnedSlots> kPinnedStandIns =
    pinned_stand_ins(std::make_index_sequence<kPinnedSlots>());

// Puts an entry in place exactly as it was registered.
void register_entry(rt::Cpu& cpu, u32 target, const rt::FnEntry& entry) {
  if (entry.pinned) rt::override_fn(cpu, target, entry.host);
  rt::register_fn(cpu, target, entry.host, entry.kind);
  rt::set_fn_mode(cpu, target, entry.mode);
  if (entry.pinned) rt::pin_fn(cpu, target);
}

// The device model's work is left out of both sides; the path to it counts.
class UncountedDevice final : public rt::Mmio {
 public:
  UncountedDevice(MeasuredRun& run, std::unique_ptr<rt::Mmio> device) : run_(run), device_(std::move(device)) {}
  std::unique_ptr<rt::Mmio> release() { return std::move(device_); }

  u32 read(rt::Cpu& cpu, u32 addr, u32 size) override {
    const Paused paused(run_);
    run_.note_outside_effect();
    return device_->read(cpu, addr, size);
  }
  void write(rt::Cpu& cpu, u32 addr, u32 size, u32 value) override {
    const Paused paused(run_);
    run_.note_outside_effect();
    device_->write(cpu, addr, size, value);
  }

 private:
  MeasuredRun& run_;
  std::unique_ptr<rt::Mmio> device_;
};

// Interpreted callees (in FnMode interpret, or not registered) are left out
// like the others; the interpreted side's own interpretation counts.
class UncountedInterpretedCallees final : public rt::Backend {
 public:
  UncountedInterpretedCallees(MeasuredRun& run, std::unique_ptr<rt::Backend> interpreter)
      : run_(run), interpreter_(std::move(interpreter)) {}
  std::unique_ptr<rt::Backend> release() { return std::move(interpreter_); }

  void call(rt::Cpu& cpu, u32 target) override {
    if (!run_.measured_begun) {
      run_.measured_begun = true;
      return interpreter_->call(cpu, target);
    }
    const Paused paused(run_);
    run_.note_outside_effect();
    interpreter_->call(cpu, target);
  }
  void resume(rt::Cpu& cpu, u32 pc, u32 caller_lr) override { interpreter_->resume(cpu, pc, caller_lr); }
  u64 instruction_count() const override { return interpreter_->instruction_count(); }

 private:
  MeasuredRun& run_;
  std::unique_ptr<rt::Backend> interpreter_;
};

// For the length of a measured run: the callees, the device and the
// interpreter behind their uncounted stand-ins, call traces off (they would
// send every call off its common path) and lockstep checks suspended (their
// machinery would count as the caller's); everything back afterwards.
class MeasuredSetting {
 public:
  MeasuredSetting(MeasuredRun& run, bool interpreted) : run_(run), cpu_(run.cpu()) {
    // Pinned callees past the slots count on both sides.
    for (const u32 target : rt::registered_addresses(cpu_)) {
      const std::optional<rt::FnEntry> entry = rt::lookup_fn(cpu_, target);
      if (target == run.addr() || !entry) continue;
      rt::FnEntry stand_in = *entry;
      if (!entry->pinned) {
        run.callees().emplace(target, entry->host);
        stand_in.host = uncounted_callee;
      } else if (run.pinned_callees().size() < kPinnedSlots) {
        stand_in.host = kPinnedStandIns[run.pinned_callees().size()];
        run.pinned_callees().push_back(entry->host);
      } else {
        continue;
      }
      entries_.emplace_back(target, *entry);
      register_entry(cpu_, target, stand_in);
    }
    if (cpu_.host->mmio) {
      device_ = new UncountedDevice(run, std::move(cpu_.host->mmio));
      cpu_.host->mmio.reset(device_);
    }
    if (cpu_.host->backend) {
      interpreter_ = new UncountedInterpretedCallees(run, std::move(cpu_.host->backend));
      cpu_.host->backend.reset(interpreter_);
    }
    run.measured_begun = !interpreted;
    recording_ = cpu_.call_recording;
    cpu_.call_recording = 0;
    // A callee in FnMode lockstep runs as it does in the game, unchecked.
    suspended_ = cpu_.lockstep_suspended;
    cpu_.lockstep_suspended = 1;
    g_run = &run;
  }
  ~MeasuredSetting() {
    g_run = nullptr;
    cpu_.lockstep_suspended = suspended_;
    cpu_.call_recording = recording_;
    if (interpreter_) cpu_.host->backend = interpreter_->release();
    if (device_) cpu_.host->mmio = device_->release();
    for (const auto& [target, entry] : entries_) register_entry(cpu_, target, entry);
  }
  MeasuredSetting(const MeasuredSetting&) = delete;
  MeasuredSetting& operator=(const MeasuredSetting&) = delete;

 private:
  MeasuredRun& run_;
  rt::Cpu& cpu_;
  std::vector<std::pair<u32, rt::FnEntry>> entries_;
  UncountedDevice* device_ = nullptr;
  UncountedInterpretedCallees* interpreter_ = nullptr;
  u8 recording_ = 0;
  u8 suspended_ = 0;
};
#endif

// One run of addr in the given mode from the current state, between a reset
// of callgrind's counters and a dump named after the side. A run that fails
// is dumped as such and left out of the figures.
void run_side(rt::Cpu& cpu, u32 addr, rt::FnMode mode, const char* side) {
#ifdef KORV_HAS_CALLGRIND
  const std::size_t depth = rt::fn_stack_depth(cpu);
  const u32 call_depth = cpu.call_depth;
  const u8 interpreting = cpu.interpreting;
  const u64 epoch = cpu.host->epoch;
  rt::set_fn_mode(cpu, addr, mode);
  const std::string done = fmt::format("{} {:#010x}", side, addr);
  const std::string failed = done + " failed";
  const std::string* label = &done;
  {
    MeasuredRun run(cpu, addr);
    const MeasuredSetting setting(run, mode == rt::fn_mode::interpret);
    // Only the measured runs are collected (the script starts callgrind
    // with collection off). Instrumentation stays on throughout: turning it
    // on and off flushes every translation, which costs more than it spares.
    CALLGRIND_ZERO_STATS;
    CALLGRIND_TOGGLE_COLLECT;
    try {
      rt::call_guest(cpu, addr, kReturnAddress);
    } catch (...) {
      label = &failed;
    }
    run.end_collection();
    CALLGRIND_DUMP_STATS_AT(label->c_str());
  }
  rt::set_fn_mode(cpu, addr, rt::fn_mode::port);
  rt::truncate_fn_stack(cpu, depth);
  cpu.call_depth = call_depth;
  cpu.interpreting = interpreting;
  cpu.host->epoch = epoch;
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
