#pragma once
// Host code that runs when guest execution reaches a guest address, before
// the guest code there (which then runs as usual). A gate can skip the hook.
#include <utility>

#include "rt/cpu.h"
#include "rt/cpu_host.h"

namespace korv::rt {

template <class F>
Hook make_hook(F&& f) {
  return std::make_shared<const std::function<void(Cpu&)>>(std::forward<F>(f));
}

// Replaces any hook stored for addr; a gate stored earlier stays.
void add_hook(Cpu& cpu, u32 addr, Hook hook);
void add_gated_hook(Cpu& cpu, u32 addr, HookGate gate, Hook hook);
// Drops the hook and the gate.
void remove_hooks(Cpu& cpu, u32 addr);

struct HooksAt {
  Hook hook;      // null when none
  HookGate gate;  // null when none
};
HooksAt hooks_at(Cpu& cpu, u32 addr);

// Runs what is installed at addr, the maps released (a hook may add or
// remove hooks, itself included).
void run_hooks(Cpu& cpu, u32 addr);

}  // namespace korv::rt
