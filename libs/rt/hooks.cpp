/*
 * Keeps host callbacks by guest address and runs them when execution reaches that address. Hooks
 * and their gates sit in two separate guarded maps on cpu.host, and a flag on the guest word marks
 * that it has a hook. Map borrows end before a gate or hook is called, because a callback that
 * changes the maps during a borrow would be a fatal error.
 */
#include "rt/hooks.h"

#include "rt/cpu_host.h"
#include "rt/event_log.h"

namespace korv::rt {

void add_hook(Cpu& cpu, u32 addr, Hook hook) {
  if (u8* flag = word_flag(cpu, addr)) *flag |= kWordHasHooks;
  sync_direct_port(cpu, addr);
  // The replaced hook is released after the map.
  std::swap((*cpu.host->hooks.borrow_mut())[addr], hook);
}

void add_gated_hook(Cpu& cpu, u32 addr, HookGate gate, Hook hook) {
  // run_hooks treats a null gate as no gate, so passing null here also cancels one stored earlier.
  add_hook(cpu, addr, std::move(hook));
  (*cpu.host->hook_gates.borrow_mut())[addr] = gate;
}

void remove_hooks(Cpu& cpu, u32 addr) {
  if (u8* flag = word_flag(cpu, addr)) *flag &= u8(~kWordHasHooks);
  sync_direct_port(cpu, addr);
  Hook dropped;  // released after the map, so its destructor may touch hooks
  {
    auto hooks = cpu.host->hooks.borrow_mut();
    if (auto it = hooks->find(addr); it != hooks->end()) {
      dropped = std::move(it->second);
      hooks->erase(it);
    }
  }
  cpu.host->hook_gates.borrow_mut()->erase(addr);
}

HooksAt hooks_at(Cpu& cpu, u32 addr) {
  HooksAt found{nullptr, nullptr};
  {
    auto hooks = cpu.host->hooks.borrow();
    if (auto it = hooks->find(addr); it != hooks->end()) found.hook = it->second;
  }
  {
    auto gates = cpu.host->hook_gates.borrow();
    if (auto it = gates->find(addr); it != gates->end()) found.gate = it->second;
  }
  return found;
}

void run_hooks(Cpu& cpu, u32 addr) {
  HookGate gate = nullptr;
  {
    auto gates = cpu.host->hook_gates.borrow();
    if (auto it = gates->find(addr); it != gates->end()) gate = it->second;
  }
  // A true result skips the hook for this arrival only; nothing is removed.
  if (gate && gate(cpu, addr)) return;
  // This shared copy keeps the function alive while it runs, even if the hook removes or replaces
  // itself.
  Hook hook;
  {
    auto hooks = cpu.host->hooks.borrow();
    if (auto it = hooks->find(addr); it != hooks->end()) hook = it->second;
  }
  if (!hook) return;
  const u8 interpreting = cpu.interpreting;
  cpu.interpreting = 0;
  if (cpu.in_check) lockstep_hook(cpu, addr, hook);
  else (*hook)(cpu);
  cpu.interpreting = interpreting;
}

}  // namespace korv::rt
