/*
 * Saves and restores guest registers for setjmp and longjmp, and keeps the list of jump records
 * that tells a longjmp whether some host frame is waiting for it. The runtime setjmp writes the
 * guest buffer and adds an interpreter record, while a port's setjmp keeps a host copy of the
 * registers and adds a port record. A longjmp that finds a record unwinds to it; one that finds
 * none loads the guest buffer and leaves a pending jump. begin_port_setjmp must be followed by the
 * end or catch function, which cut the list back.
 */
#include "rt/jump.h"

#include <bit>

#include "base/payloads.h"
#include "rt/access.h"
#include "rt/call.h"
#include "rt/cpu_host.h"
#include "rt/lockstep_watch.h"

namespace korv::rt {

namespace {

constexpr u32 kFpscrHigh = 0xFFF80000;
constexpr u32 kXerSo = 0x80000000;

// A second setjmp on the same buffer replaces its interpreter record instead of stacking another;
// port records for that buffer stay.
void remove_interpreter_records(Cpu& cpu, u32 buf) {
  std::erase_if(cpu.host->jump_records,
                [buf](const JumpRecord& r) { return r.buf == buf && r.owner == kJumpOwnerInterpreter; });
}

}  // namespace

void runtime_setjmp(Cpu& cpu, u32 buf) {
  const Regs& regs = cpu.regs;
  write32(cpu, buf + guest_jmp_buf::kLr, regs.lr);
  write32(cpu, buf + guest_jmp_buf::kCr, regs.cr);
  write32(cpu, buf + guest_jmp_buf::kSp, regs.gpr[1]);
  write32(cpu, buf + guest_jmp_buf::kR2, regs.gpr[2]);
  // r13 goes to offset 20 and r31 to 92, then f14 to 96 and f31 to 232, which ends right where
  // FPSCR starts at 240.
  for (u32 n = 13; n < 32; ++n) write32(cpu, buf + guest_jmp_buf::kR13 + 4 * (n - 13), regs.gpr[n]);
  for (u32 n = 14; n < 32; ++n)
    write64(cpu, buf + guest_jmp_buf::kF14 + 8 * (n - 14), std::bit_cast<u64>(regs.fpr[n].ps0));
  write32(cpu, buf + guest_jmp_buf::kFpscr, kFpscrHigh);
  write32(cpu, buf + guest_jmp_buf::kFpscr + 4, regs.fpscr);
  cpu.host->setjmp_buffers.insert(buf);
  remove_interpreter_records(cpu, buf);
  // The running-port stack as it is once setjmp has returned: without the
  // entry of the setjmp port this runs in, when it has one. A pinned setjmp,
  // or one a port calls straight, has none, and the innermost entry is then
  // its caller's, which stays.
  const bool own_entry = !cpu.fn_stack.empty() && cpu.fn_stack.back() == kGuestSetjmp;
  // With five entries and setjmp's own on top the depth is 4; with a caller's entry on top it is
  // 5.
  const u64 depth = cpu.fn_stack.size() - (own_entry ? 1 : 0);
  cpu.host->jump_records.push_back(JumpRecord{buf, kJumpOwnerInterpreter, cpu.host->epoch, depth});
}

void runtime_longjmp(Cpu& cpu, u32 buf, u32 value) {
  // resume_unwind does not return, so the lines below run only when no record exists.
  if (find_jump_record(cpu, buf)) resume_unwind(GuestLongjmp{buf, value});
  const u32 lr = longjmp_restore(cpu, buf, value);
  set_pending_jump(cpu, lr);
}

void setjmp_port(Cpu& cpu) {
  runtime_setjmp(cpu, cpu.regs.gpr[3]);
  // Cleared last, since r3 held the buffer address until now.
  cpu.regs.gpr[3] = 0;
}

void longjmp_port(Cpu& cpu) { runtime_longjmp(cpu, cpu.regs.gpr[3], cpu.regs.gpr[4]); }

u32 longjmp_restore(Cpu& cpu, u32 buf, u32 value) {
  Regs& regs = cpu.regs;
  regs.lr = read32(cpu, buf + guest_jmp_buf::kLr);
  const u32 saved_cr = read32(cpu, buf + guest_jmp_buf::kCr);
  regs.gpr[1] = read32(cpu, buf + guest_jmp_buf::kSp);
  regs.gpr[2] = read32(cpu, buf + guest_jmp_buf::kR2);
  for (u32 n = 13; n < 32; ++n) regs.gpr[n] = read32(cpu, buf + guest_jmp_buf::kR13 + 4 * (n - 13));
  for (u32 n = 14; n < 32; ++n)
    regs.fpr[n].ps0 = std::bit_cast<f64>(read64(cpu, buf + guest_jmp_buf::kF14 + 8 * (n - 14)));
  regs.fpscr = read32(cpu, buf + guest_jmp_buf::kFpscr + 4);
  // CR0 as a compare of the value passed (not of r3) would set it.
  const i32 signed_value = i32(value);
  // A value of 5 gives 4, or 5 with XER's SO bit set. A value of 0 gives 2 (equal), although r3
  // then becomes 1.
  u32 cr0 = signed_value < 0 ? 8 : signed_value > 0 ? 4 : 2;
  if (regs.xer & kXerSo) cr0 |= 1;
  regs.cr = (saved_cr & 0x0FFFFFFF) | (cr0 << 28);
  regs.gpr[3] = value != 0 ? value : 1;
  return regs.lr;
}

// Searches from the end so that the innermost setjmp wins, and returns a copy that outlives a
// later cut of the list.
std::optional<std::pair<std::size_t, JumpRecord>> find_jump_record(Cpu& cpu, u32 buf) {
  for (std::size_t i = cpu.host->jump_records.size(); i-- > 0;)
    if (cpu.host->jump_records[i].buf == buf) return std::pair{i, cpu.host->jump_records[i]};
  return std::nullopt;
}

namespace detail {

PortSetjmp begin_port_setjmp(Cpu& cpu, u32 buf) {
  // Taken before the push, so state.records is also the index of the record added next.
  PortSetjmp state{cpu.fn_stack.size(), cpu.regs, cpu.host->jump_records.size(), cpu.host->epoch, cpu.interpreting};
  cpu.host->jump_records.push_back(JumpRecord{buf, kJumpOwnerPort, 0, 0});
  cpu.host->setjmp_buffers.insert(buf);
  watch_port_setjmp(cpu, buf);
  return state;
}

void end_port_setjmp(Cpu& cpu, const PortSetjmp& state) { truncate_jump_records(cpu, state.records); }

bool catch_port_setjmp(Cpu& cpu, u32 buf, const PortSetjmp& state, const GuestLongjmp& jump) {
  // Looked up before the cut below, which removes this setjmp's own record.
  const auto found = find_jump_record(cpu, buf);
  truncate_jump_records(cpu, state.records);
  // A newer record for the same buffer would have a higher index, and then the jump is not this
  // setjmp's; false makes port_setjmp rethrow.
  if (jump.buf != buf || !found || found->first != state.records) return false;
  truncate_fn_stack(cpu, state.depth);
  Regs& regs = cpu.regs;
  const Regs& saved = state.regs;
  regs.gpr[1] = saved.gpr[1];
  regs.gpr[2] = saved.gpr[2];
  for (u32 n = 13; n < 32; ++n) regs.gpr[n] = saved.gpr[n];
  // The host copy gives back the whole register, where the guest buffer holds only ps0.
  for (u32 n = 14; n < 32; ++n) regs.fpr[n] = saved.fpr[n];
  regs.cr = saved.cr;
  regs.fpscr = saved.fpscr;
  // Interpretations the unwind left did not restore these.
  cpu.host->epoch = state.epoch;
  cpu.interpreting = state.interpreting;
  return true;
}

}  // namespace detail

}  // namespace korv::rt
