#pragma once
// Guest stack frames of ports. A port opens its frame where the guest code
// keeps it (r1, in guest memory); when the Frame ends, on return or while an
// unwind passes through the port, r1 goes back to the caller's value.
#include "rt/access.h"
#include "rt/cpu.h"
#include "rt/watch.h"

namespace korv::rt {

class Frame {
 public:
  Frame(Cpu& cpu, u32 caller_sp, u32 locals) : cpu_(&cpu), caller_sp_(caller_sp), locals_(locals) {}
  Frame(const Frame&) = delete;
  Frame& operator=(const Frame&) = delete;
  ~Frame() { cpu_->regs.gpr[1] = caller_sp_; }

  Cpu& cpu() const { return *cpu_; }
  u32 caller_sp() const { return caller_sp_; }  // r1 before the frame was opened
  u32 locals() const { return locals_; }        // the frame's r1 + 8

 private:
  Cpu* cpu_;
  u32 caller_sp_;
  u32 locals_;
};

// Opens a frame of `size` bytes: r1 -= size, back chain stored at the new r1.
inline Frame frame_enter(Cpu& cpu, u32 size) {
  const u32 old = cpu.regs.gpr[1];
  const u32 sp = old - size;
  reset_stack_range(cpu, sp, old);
  write32(cpu, sp, old);
  cpu.regs.gpr[1] = sp;
  return Frame(cpu, old, sp + 8);
}

// The prologue of a guest function that tests its arguments before it: LR
// stored in the caller's frame (the call path stores it for a port only
// where the prologue stands at the function's entry), then the frame.
inline Frame frame_enter_after_test(Cpu& cpu, u32 size) {
  write32(cpu, cpu.regs.gpr[1] + 4, cpu.regs.lr);
  return frame_enter(cpu, size);
}

// Opens a frame of run-time size, 16-byte aligned, without checks or fill.
Frame frame_alloca(Cpu& cpu, u32 size);

// The register save area of a variadic function at frame.locals(): r3-r10,
// then f1-f8 when CR bit 6 says floating-point arguments came in registers.
void va_save_registers(const Frame& frame);
// va_start of the guest: fills the guest va_list at `list` after gpr
// integer and fpr floating-point argument registers were consumed by named
// arguments. (Not "va_start": the host's <cstdarg> owns that name as a macro.)
void guest_va_start(const Frame& frame, u32 list, u32 gpr, u32 fpr);

// A structure of up to 8 bytes passed or returned in r3 (and r4).
void struct_to_regs(Cpu& cpu, u32 addr, u32 size);
void struct_from_regs(Cpu& cpu, u32 addr, u32 size);

}  // namespace korv::rt
