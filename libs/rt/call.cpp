#include "rt/call.h"

#include <fmt/format.h>

#include "base/payloads.h"
#include "rt/access.h"
#include "rt/cpu_host.h"
#include "rt/dispatch.h"
#include "rt/fn_lookup.h"
#include "rt/hooks.h"
#include "rt/lockstep_calls.h"

namespace korv::rt {

namespace {

constexpr u32 kMflrR0 = 0x7C0802A6;
constexpr u32 kPrologueScanWords = 16;

// Restores call_depth however the call ends.
struct DepthScope {
  Cpu& cpu;
  ~DepthScope() { --cpu.call_depth; }
};

// Whether the guest prologue at addr stores LR into the caller's frame
// (mflr r0, then stw r0 to the LR save word above the frame stwu opens).
bool prologue_stores_lr(const Cpu& cpu, u32 addr) {
  bool saw_mflr = false;
  i32 frame = 0;
  for (u32 i = 0; i < kPrologueScanWords; ++i) {
    u32 offset;
    if (!mem::map_access(addr + 4 * i, 4, offset)) return false;
    const u32 word = mem::load_be32(cpu.memory.ram + offset);
    const u32 upper = word >> 16;
    const i32 d = std::int16_t(word & 0xFFFF);
    if (word == kMflrR0) {
      saw_mflr = true;
    } else if (upper == 0x9421) {  // stwu r1, d(r1)
      frame = -d;
    } else if (upper == 0x9001 && saw_mflr) {  // stw r0, d(r1)
      return d - frame == 4;
    } else {
      const u32 opcode = word >> 26;
      if (opcode == 16 || opcode == 18 || opcode == 19) return false;
    }
  }
  return false;
}

[[gnu::cold, gnu::noinline]] u8 scan_prologue(Cpu& cpu, u32 addr, u8& flag) {
  flag = u8((flag | kWordPrologueScanned) & ~kWordPrologueStoresLr);
  if (prologue_stores_lr(cpu, addr)) flag |= kWordPrologueStoresLr;
  return flag;
}

[[noreturn, gnu::cold, gnu::noinline]] void jumped_past_port(Cpu& cpu, u32 target, u32 jump) {
  vozaz(fmt::format("{} jumped to {} past a port", describe_address(cpu, target), describe_address(cpu, jump)));
}

void take_jump_past_port(Cpu& cpu, u32 target) {
  if (const std::optional<u32> jump = take_pending_jump(cpu)) [[unlikely]]
    jumped_past_port(cpu, target, *jump);
}

// The call goes into the lockstep call trace; the trace's count of open
// calls goes down only when it returns.
[[gnu::noinline]] void dispatch_recorded(Cpu& cpu, u32 target) {
  const auto& r = cpu.regs.gpr;
  const std::optional<std::size_t> record = record_call(cpu, target, r[3], r[4], r[5], r[6]);
  dispatch(cpu, target);
  if (record) close_recorded_call(cpu, *record);
}

}  // namespace

void enter_call(Cpu& cpu, u32 target) {
  if (cpu.call_budget != kNoCallBudget) [[unlikely]] {
    if (cpu.call_budget == 0 || cpu.call_depth > 3999) check_stop("made too many calls");
    --cpu.call_budget;
  }
  ++cpu.call_depth;
  DepthScope depth{cpu};
  if (cpu.call_recording) [[unlikely]] {
    dispatch_recorded(cpu, target);
  } else {
    dispatch(cpu, target);
  }
}

void call_prepared(Cpu& cpu, u32 addr, HostFn host) {
  if (u8* flag = word_flag(cpu, addr)) {
    if (*flag & kWordHasHooks) [[unlikely]] run_hooks(cpu, addr);
    u8 bits = *flag;
    if (!(bits & kWordPrologueScanned)) [[unlikely]] bits = scan_prologue(cpu, addr, *flag);
    if (bits & kWordPrologueStoresLr) {
      // Not when call_indirect could not find the return address: LR is then
      // not what the guest's caller would have saved.
      const u32 sp = cpu.regs.gpr[1];
      const bool unknown_return =
          !cpu.call_stack.empty() && cpu.call_stack.back().target == addr && cpu.call_stack.back().sp == sp;
      if (!unknown_return) write32(cpu, sp + 4, cpu.regs.lr);
    }
  }
  cpu.fn_stack.push_back(addr);
  const u8 interpreting = cpu.interpreting;
  cpu.interpreting = 0;
  host(cpu);
  cpu.interpreting = interpreting;
  if (!cpu.fn_stack.empty()) cpu.fn_stack.pop_back();
}

void call_guest(Cpu& cpu, u32 target, u32 return_address) {
  cpu.regs.lr = return_address;
  enter_call(cpu, target);
  take_jump_past_port(cpu, target);
}

void tail_call_guest(Cpu& cpu, u32 target) {
  enter_call(cpu, target);
  take_jump_past_port(cpu, target);
}

void jump_guest(Cpu& cpu, u32 target) {
  if (lookup_fn(cpu, target)) {
    tail_call_guest(cpu, target);
  } else {
    set_pending_jump(cpu, target);
  }
}

ResumePoint call_guest_resumable(Cpu& cpu, u32 target, u32 return_address) {
  cpu.regs.lr = return_address;
  enter_call(cpu, target);
  if (const std::optional<u32> jump = take_pending_jump(cpu)) return {1, *jump};
  return {0, 0};
}

std::vector<u32> fn_stack(Cpu& cpu) { return std::vector<u32>(cpu.fn_stack.begin(), cpu.fn_stack.end()); }

void check_unset_register(Cpu& cpu) {
  if (cpu.strict) check_stop("read a register no one set");
}

}  // namespace korv::rt
