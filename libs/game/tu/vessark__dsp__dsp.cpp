// The SDK's interface to the audio DSP: the two mailboxes, the library's
// start-up and the entry points of its task list. The console services
// replace all of it by name at start-up; these are the guest's own bodies.
#include "game/port.h"
#include "game/records/audio_registers.h"
#include "game/records/dsp_task.h"
#include "game/shared/guest_calls.h"

namespace korv::game::tu::u_vessark_dsp_dsp {
namespace {

namespace at {
constexpr u32 DSPCheckMailToDSP = 0x80335FC8;
constexpr u32 DSPCheckMailFromDSP = 0x80335FD8;
constexpr u32 DSPReadMailFromDSP = 0x80335FE8;
constexpr u32 DSPSendMailToDSP = 0x80336000;
constexpr u32 DSPInit = 0x80336014;
constexpr u32 DSPCheckInit = 0x803360CC;
constexpr u32 DSPAddTask = 0x803360D4;
constexpr u32 DSPAssertTask = 0x80336144;
constexpr u32 __DSP_debug_printf = 0x8033620C;
constexpr u32 __DSPHandler = 0x8033625C;
constexpr u32 __DSP_boot_task = 0x80336820;
constexpr u32 __DSP_insert_task = 0x803369AC;
constexpr u32 __OSSetInterruptHandler = 0x803473B0;
constexpr u32 __OSUnmaskInterrupts = 0x803477B4;
constexpr u32 __DSP_init_flag = 0x804D7210;
constexpr u32 __DSP_rude_task_pending = 0x804D7218;
constexpr u32 __DSP_rude_task = 0x804D721C;
constexpr u32 __DSP_tmp_task = 0x804D7220;
constexpr u32 __DSP_last_task = 0x804D7224;
constexpr u32 __DSP_first_task = 0x804D7228;
constexpr u32 __DSP_curr_task = 0x804D722C;
constexpr u32 dsp_init_format = 0x80400C08;
constexpr u32 dsp_init_text1 = 0x80400C28;
constexpr u32 dsp_init_text2 = 0x80400C34;
}  // namespace at

namespace reg = audio_registers;

constexpr u32 kDspInterrupt = 7;
constexpr u32 kDspInterruptMask = 0x01000000;
constexpr u32 kMailBit = 15;

void DSPCheckMailToDSP(Cpu& cpu) { cpu.regs.gpr[3] = (rt::read16(cpu, reg::kMailToDspHigh) >> kMailBit) & 1; }

void DSPCheckMailFromDSP(Cpu& cpu) { cpu.regs.gpr[3] = (rt::read16(cpu, reg::kMailFromDspHigh) >> kMailBit) & 1; }

void DSPReadMailFromDSP(Cpu& cpu) {
  const u32 high = rt::read16(cpu, reg::kMailFromDspHigh);
  cpu.regs.gpr[3] = (high << 16) | rt::read16(cpu, reg::kMailFromDspLow);
}

void DSPSendMailToDSP(Cpu& cpu) {
  const u32 mail = cpu.regs.gpr[3];
  rt::write16(cpu, reg::kMailToDspHigh, u16(mail >> 16));
  rt::write16(cpu, reg::kMailToDspLow, u16(mail));
}

// One-time start-up: the DSP interrupt installed and unmasked, the task list
// emptied. Every call repeats the debug print.
void DSPInit(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const SavedFrame frame = enter_saved_frame(cpu, 16, 31, 12);
  set_args(cpu, {at::dsp_init_format, at::dsp_init_text1, at::dsp_init_text2});
  clear_float_args_flag(cpu);
  call_guest_at_bl<at::DSPInit, at::__DSP_debug_printf>(cpu);
  if (rt::read32(cpu, at::__DSP_init_flag) != 1) {
    r.gpr[31] = call_from<at::DSPInit, os_interrupts::OSDisableInterrupts>(cpu);
    call_from<at::DSPInit, at::__OSSetInterruptHandler>(cpu, {kDspInterrupt, at::__DSPHandler});
    call_from<at::DSPInit, at::__OSUnmaskInterrupts>(cpu, {kDspInterruptMask});
    rt::write16(cpu, reg::kDspControl, u16((rt::read16(cpu, reg::kDspControl) & 0xF757) | 0x0800));
    rt::write16(cpu, reg::kDspControl, u16(rt::read16(cpu, reg::kDspControl) & 0xFF53));
    for (const u32 global : {at::__DSP_tmp_task, at::__DSP_curr_task, at::__DSP_last_task, at::__DSP_first_task})
      rt::write32(cpu, global, 0);
    rt::write32(cpu, at::__DSP_init_flag, 1);
    call_from<at::DSPInit, os_interrupts::OSRestoreInterrupts>(cpu, {r.gpr[31]});
  }
  leave_saved_frame(cpu, frame);
}

void DSPCheckInit(Cpu& cpu) { cpu.regs.gpr[3] = rt::read32(cpu, at::__DSP_init_flag); }

// Inserts the task (state 0, flags 1) and boots it when it comes first.
void DSPAddTask(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 task = cpu.regs.gpr[3];
  const u32 level = disable_interrupts_from<kBody>(cpu);
  call_from<kBody, at::__DSP_insert_task>(cpu, {task});
  rt::write32(cpu, task + dsp_task::state, 0);
  rt::write32(cpu, task + dsp_task::flags, 1);
  restore_interrupts_from<kBody>(cpu, level);
  if (task == rt::read32(cpu, at::__DSP_first_task)) call_from<kBody, at::__DSP_boot_task>(cpu, {task});
  cpu.regs.gpr[3] = task;
}

// Asks for the task to run next: the running task itself, or one of higher
// priority (which also raises the DSP's interrupt request when the running
// task is at work); r3 = the task, or 0 when it has to wait its turn.
void DSPAssertTask(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const SavedFrame frame = enter_saved_frame(cpu, 24, 30, 16);
  r.gpr[31] = r.gpr[3];
  const u32 task = r.gpr[31];
  r.gpr[30] = call_from<at::DSPAssertTask, os_interrupts::OSDisableInterrupts, 0>(cpu);
  const u32 current = rt::read32(cpu, at::__DSP_curr_task);
  const auto pre_empt = [&] {
    rt::write32(cpu, at::__DSP_rude_task, task);
    rt::write32(cpu, at::__DSP_rude_task_pending, 1);
  };
  if (task == current) {
    pre_empt();
    call_from<at::DSPAssertTask, os_interrupts::OSRestoreInterrupts, 0>(cpu, {r.gpr[30]});
    r.gpr[3] = task;
  } else if (rt::read32(cpu, task + dsp_task::priority) < rt::read32(cpu, current + dsp_task::priority)) {
    pre_empt();
    if (rt::read32(cpu, current + dsp_task::state) == dsp_task::kRunning) {
      const u32 inner = call_from<at::DSPAssertTask, os_interrupts::OSDisableInterrupts, 1>(cpu);
      rt::write16(cpu, reg::kDspControl, u16((rt::read16(cpu, reg::kDspControl) & 0xFF55) | 0x0002));
      call_from<at::DSPAssertTask, os_interrupts::OSRestoreInterrupts, 1>(cpu, {inner});
    }
    call_from<at::DSPAssertTask, os_interrupts::OSRestoreInterrupts, 2>(cpu, {r.gpr[30]});
    r.gpr[3] = task;
  } else {
    call_from<at::DSPAssertTask, os_interrupts::OSRestoreInterrupts, 3>(cpu, {r.gpr[30]});
    r.gpr[3] = 0;
  }
  leave_saved_frame(cpu, frame);
}

constexpr Port kPorts[] = {
    {at::DSPCheckMailToDSP, DSPCheckMailToDSP, rt::return_kind::r3},
    {at::DSPCheckMailFromDSP, DSPCheckMailFromDSP, rt::return_kind::r3},
    {at::DSPReadMailFromDSP, DSPReadMailFromDSP, rt::return_kind::r3},
    {at::DSPSendMailToDSP, DSPSendMailToDSP, rt::return_kind::none},
    {at::DSPInit, DSPInit, rt::return_kind::none},
    {at::DSPCheckInit, DSPCheckInit, rt::return_kind::r3},
    {at::DSPAddTask, DSPAddTask, rt::return_kind::r3},
    {at::DSPAssertTask, DSPAssertTask, rt::return_kind::r3},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vessark_dsp_dsp
