/*
 * Pairs the callee-saved registers at each guest call's entry with those at its return.
 * ReturnsChecked turns call recording on and, if no watch is present, installs a ReturnWatch,
 * which keeps the open calls as a stack. A normal return pops its snapshot and hands it to
 * stop_on_changed_return.
 */
#include "game/testing/return_check.h"

#include <memory>
#include <string>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "base/payloads.h"
#include "rt/cpu.h"
#include "rt/cpu_host.h"
#include "rt/fn_lookup.h"
#include "rt/fn_table.h"
#include "rt/stand_ins.h"

namespace korv::game::testing {

namespace {

const char* what_ran(rt::Cpu& cpu, u32 addr) {
  const std::optional<rt::FnEntry> entry = rt::lookup_fn(cpu, addr);
  // The mode is tested before the host function, since an address set to interpret can still have
  // a port registered.
  if (!entry || entry->mode == rt::fn_mode::interpret) return "guest code";
  return entry->host == rt::empty_port ? "stand-in" : "port";
}

}  // namespace

void OpenCalls::begins(const rt::Cpu& cpu, u32 target, u8 tag) {
  open_.push_back(OpenCall{target, callee_saved(cpu.regs), tag});
}

std::optional<OpenCall> OpenCalls::ends(const rt::Cpu& cpu, bool returned) {
  // Popped before the outcome is looked at, so an unwound call also leaves the stack matching the
  // calls still open. Needs a begins() for each ends(): back() on an empty vector is undefined.
  OpenCall call = std::move(open_.back());
  open_.pop_back();
  // A longjmp's restore that jumps past the caller leaves the jump pending.
  if (!returned || cpu.pending_jump) return std::nullopt;
  return call;
}

void stop_on_changed_return(rt::Cpu& cpu, const OpenCall& call) {
  const std::vector<std::string> changed =
      callee_saved_differences(cpu, call.target, what_ran(cpu, call.target), call.entry, callee_saved(cpu.regs));
  if (!changed.empty())
    vozaz(fmt::format("{} returned with callee-saved registers changed: {}", rt::describe_address(cpu, call.target),
                      fmt::join(changed, "; ")));
}

void ReturnWatch::call_ends(rt::Cpu& cpu, bool returned) {
  if (const std::optional<OpenCall> call = open_.ends(cpu, returned)) stop_on_changed_return(cpu, *call);
}

ReturnsChecked::ReturnsChecked(rt::Cpu& cpu) : cpu_(cpu), recording_(cpu.call_recording) {
  cpu.call_recording = 1;
  if (rt::check_watch(cpu)) return;
  rt::set_check_watch(cpu, std::make_shared<ReturnWatch>());
  installed_ = true;
}

ReturnsChecked::~ReturnsChecked() {
  cpu_.call_recording = recording_;
  // Only a watch installed by this object is removed; one that was there before stays in place.
  if (installed_) rt::set_check_watch(cpu_, nullptr);
}

}  // namespace korv::game::testing
