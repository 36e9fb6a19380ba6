#include "rt/lockstep_watch.h"

#include <utility>

#include "rt/cpu_host.h"
#include "rt/lockstep_state.h"

namespace korv::rt {

void set_check_watch(Cpu& cpu, std::shared_ptr<CheckWatch> watch) {
  if (!watch) watch_steps(cpu, false);
  lockstep_state(cpu).watch = std::move(watch);
}

std::shared_ptr<CheckWatch> check_watch(Cpu& cpu) { return lockstep_state(cpu).watch; }

void watch_steps(Cpu& cpu, bool on) {
  on = on && lockstep_state(cpu).watch;
  cpu.interp_switches = on ? (cpu.interp_switches | kWatchingSteps) : (cpu.interp_switches & ~kWatchingSteps);
}

void watch_run_begins(Cpu& cpu, u32 addr, bool outer, CheckRun run) {
  if (const std::shared_ptr<CheckWatch> watch = check_watch(cpu)) watch->run_begins(cpu, addr, outer, run);
}

void watch_runs_compared(Cpu& cpu, u32 addr, bool outer, const RunOutcome& original, const RunOutcome& port) {
  if (const std::shared_ptr<CheckWatch> watch = check_watch(cpu)) watch->runs_compared(cpu, addr, outer, original, port);
}

void watch_port_setjmp(Cpu& cpu, u32 buf) {
  // Called from every port setjmp: a run without lockstep state has no watch
  // and gets none made for it.
  if (!cpu.host->lockstep) return;
  if (const std::shared_ptr<CheckWatch> watch = check_watch(cpu)) watch->port_setjmp(cpu, buf);
}

WatchedCall::WatchedCall(Cpu& cpu, u32 target) : cpu_(cpu), watch_(check_watch(cpu)) {
  if (watch_) watch_->call_begins(cpu_, target);
}

void WatchedCall::returned() {
  // Told once: a watch that stops the run here leaves no unwind to tell.
  if (const std::shared_ptr<CheckWatch> watch = std::exchange(watch_, nullptr)) watch->call_ends(cpu_, true);
}

WatchedCall::~WatchedCall() {
  if (watch_) watch_->call_ends(cpu_, false);
}

}  // namespace korv::rt
