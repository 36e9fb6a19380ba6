/*
 * Keeps a log of open guest calls and checks each return against it. A push records the stack
 * pointer, return address and callee-saved registers, and a pop looks for the record that matches
 * the return. The log exists only between start_convention_check and stop_convention_check, and
 * the result is left in the host's violation fields.
 */
#include "rt/convention.h"

#include <bit>
#include <vector>

#include "rt/cpu_host.h"

namespace korv::rt {

namespace {

void note_violation(Cpu& cpu, u32 target) {
  // Only the first violation is kept, since later ones may merely follow from it.
  if (cpu.host->convention_violation) return;
  cpu.host->convention_violation = 1;
  cpu.host->convention_violation_target = target;
}

bool saved_registers_match(const Cpu& cpu, const ConventionRecord& record) {
  for (u32 i = 0; i < 18; ++i) {
    if (cpu.regs.gpr[14 + i] != record.gprs[i]) return false;
    // Comparing bits lets an unchanged NaN match itself and tells -0.0 from 0.0. Only ps0 is
    // compared.
    if (std::bit_cast<u64>(cpu.regs.fpr[14 + i].ps0) != std::bit_cast<u64>(record.fprs[i])) return false;
  }
  return true;
}

}  // namespace

void start_convention_check(Cpu& cpu) {
  cpu.host->convention_log.emplace();
  cpu.host->convention_violation = 0;
  cpu.host->convention_violation_target = 0;
  cpu.convention_check = 1;
}

void stop_convention_check(Cpu& cpu) {
  cpu.host->convention_log.reset();
  cpu.host->convention_violation = 0;
  cpu.convention_check = 0;
}

void push_convention_check(Cpu& cpu, u32 target, u32 lr) {
  if (!cpu.host->convention_log) return;
  ConventionRecord record;
  for (u32 i = 0; i < 18; ++i) {
    record.gprs[i] = cpu.regs.gpr[14 + i];
    record.fprs[i] = cpu.regs.fpr[14 + i].ps0;
  }
  record.target = target;
  record.lr = lr;
  record.sp = cpu.regs.gpr[1];
  cpu.host->convention_log->push_back(record);
}

void pop_convention_check(Cpu& cpu, u32 lr) {
  if (!cpu.host->convention_log) return;
  std::vector<ConventionRecord>& log = *cpu.host->convention_log;
  const u32 sp = cpu.regs.gpr[1];
  // A return with no call on record; the target of the oldest record, or 0
  // when there was none.
  const u32 oldest = log.empty() ? 0 : log.front().target;
  // The stack grows down, so a record with a lower sp belongs to a deeper frame. With records at
  // sp 0x1000 and 0x0F80, a return at 0x1000 drops the second and is checked against the first.
  while (!log.empty()) {
    const ConventionRecord& record = log.back();
    if (record.sp < sp) {
      // A frame that was left without a return.
      log.pop_back();
      continue;
    }
    const bool returns_here = record.sp == sp && record.lr == lr;
    // The violation is noted before the pop because record refers into the log. A return that does
    // not match leaves the record in place for a later one.
    if (!returns_here || !saved_registers_match(cpu, record)) note_violation(cpu, record.target);
    if (returns_here) log.pop_back();
    return;
  }
  note_violation(cpu, oldest);
}

}  // namespace korv::rt
