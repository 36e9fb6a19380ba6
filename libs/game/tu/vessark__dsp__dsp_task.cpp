// The SDK's DSP task manager: the priority-ordered task list, the boot and
// switch exchanges over the mailboxes, and the DSP interrupt handler that
// answers a running task's mails (started, resumed, yield, done, request).
#include "game/port.h"
#include "game/records/audio_registers.h"
#include "game/records/dsp_task.h"
#include "game/shared/guest_calls.h"

namespace korv::game::tu::u_vessark_dsp_dsp_task {
namespace {

namespace at {
constexpr u32 DSPCheckMailToDSP = 0x80335FC8;
constexpr u32 DSPCheckMailFromDSP = 0x80335FD8;
constexpr u32 DSPReadMailFromDSP = 0x80335FE8;
constexpr u32 DSPSendMailToDSP = 0x80336000;
constexpr u32 __DSP_debug_printf = 0x8033620C;
constexpr u32 __DSPHandler = 0x8033625C;
constexpr u32 __DSP_exec_task = 0x80336680;
constexpr u32 __DSP_boot_task = 0x80336820;
constexpr u32 __DSP_insert_task = 0x803369AC;
constexpr u32 __DSP_remove_task = 0x80336A4C;
constexpr u32 OSSetCurrentContext = 0x8034508C;
constexpr u32 OSClearContext = 0x80345254;
constexpr u32 __DSP_rude_task_pending = 0x804D7218;
constexpr u32 __DSP_rude_task = 0x804D721C;
constexpr u32 __DSP_last_task = 0x804D7224;
constexpr u32 __DSP_first_task = 0x804D7228;
constexpr u32 __DSP_curr_task = 0x804D722C;
}  // namespace at

using audio_registers::kDspControl;

// Mails of the task protocol.
constexpr u32 kMailStarted = 0xDCD10000;
constexpr u32 kMailResumed = 0xDCD10001;
constexpr u32 kMailYield = 0xDCD10002;
constexpr u32 kMailDone = 0xDCD10003;
constexpr u32 kMailRequest = 0xDCD10004;
constexpr u32 kMailSwitch = 0xCDD10001;
constexpr u32 kMailLastDone = 0xCDD10002;
constexpr u32 kMailGoOn = 0xCDD10003;

// The boot exchange's header words and the formats of its debug prints.
constexpr u32 kBootHeaders[] = {0x80F3A001, 0x80F3C002, 0x80F3A002, 0x80F3B002, 0x80F3D001};
constexpr u32 kBootFormats[] = {0x80400C40, 0x80400C60, 0x80400C90, 0x80400CC0, 0x80400CF0, 0x80400D20};

// Mails x to the DSP and waits until the DSP has taken it, from a function
// in the body form. Each send is written out in the guest: its mail call and
// its wait's check are both the `site`-th of their kind.
void send(Cpu& cpu, u32 x, u32 site) {
  call_at_site(cpu, at::DSPSendMailToDSP, site, {x});
  while (call_at_site(cpu, at::DSPCheckMailToDSP, site) != 0) {
  }
}

constexpr u32 kDataArea[] = {dsp_task::data_addr, dsp_task::data_length, dsp_task::data_dsp_addr};
constexpr u32 kCodeImage[] = {dsp_task::code_addr, dsp_task::code_length, dsp_task::code_dsp_addr};

// Switches the DSP from task `leaving` (0: none to save) to `next`: the
// leaving task's data area, the next task's code image, then its entry.
void __DSP_exec_task(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 leaving = cpu.regs.gpr[3];
  const u32 next = cpu.regs.gpr[4];
  for (u32 i = 0; i < 3; ++i) {
    if (leaving != 0)
      send(cpu, word(cpu, leaving + kDataArea[i]), i);
    else
      send(cpu, 0, 3 + i);
  }
  for (u32 i = 0; i < 3; ++i) send(cpu, word(cpu, next + kCodeImage[i]), 6 + i);
  if (word(cpu, next + dsp_task::state) != 0) {
    send(cpu, rt::read16(cpu, next + dsp_task::resume_vector), 9);
    for (u32 i = 0; i < 3; ++i) send(cpu, word(cpu, next + kDataArea[i]), 10 + i);
  } else {
    send(cpu, rt::read16(cpu, next + dsp_task::init_vector), 13);
    for (u32 i = 0; i < 3; ++i) send(cpu, 0, 14 + i);
  }
}

// The value word after each header of the boot exchange, and the values of
// its debug prints, read when they are sent.
u32 boot_value(Cpu& cpu, u32 task, u32 i) {
  switch (i) {
    case 0: return word(cpu, task + dsp_task::code_addr);
    case 1: return word(cpu, task + dsp_task::code_dsp_addr) & 0xFFFF;
    case 2: return word(cpu, task + dsp_task::code_length);
    case 3: return 0;
    default: return rt::read16(cpu, task + dsp_task::init_vector);
  }
}
u32 boot_printed(Cpu& cpu, u32 task, u32 i) {
  switch (i) {
    case 0: return task;
    case 1: return word(cpu, task + dsp_task::code_addr);
    case 2: return word(cpu, task + dsp_task::code_dsp_addr);
    case 3: return word(cpu, task + dsp_task::code_length);
    case 4: return word(cpu, task + dsp_task::data_length);
    default: return rt::read16(cpu, task + dsp_task::init_vector);
  }
}

// Boots the DSP into its first task once the DSP has said it is ready.
void __DSP_boot_task(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 task = cpu.regs.gpr[3];
  while (call_from<kBody, at::DSPCheckMailFromDSP>(cpu) == 0) {
  }
  call_from<kBody, at::DSPReadMailFromDSP>(cpu);
  for (u32 i = 0; i < 5; ++i) {
    send(cpu, kBootHeaders[i], 2 * i);
    send(cpu, boot_value(cpu, task, i), 2 * i + 1);
  }
  for (u32 i = 0; i < 6; ++i) {
    clear_float_args_flag(cpu);
    call_at_site(cpu, at::__DSP_debug_printf, i, {kBootFormats[i], boot_printed(cpu, task, i)});
  }
}

// A new task goes behind every task of its priority or a more urgent one.
void __DSP_insert_task(Cpu& cpu) {
  const u32 task = cpu.regs.gpr[3];
  u32 f = word(cpu, at::__DSP_first_task);
  if (f == 0) {
    set_word(cpu, at::__DSP_curr_task, task);
    set_word(cpu, at::__DSP_last_task, task);
    set_word(cpu, at::__DSP_first_task, task);
    set_word(cpu, task + dsp_task::prev, 0);
    set_word(cpu, task + dsp_task::next, 0);
    return;
  }
  for (; f != 0; f = word(cpu, f + dsp_task::next)) {
    if (word(cpu, task + dsp_task::priority) >= word(cpu, f + dsp_task::priority)) continue;
    set_word(cpu, task + dsp_task::prev, word(cpu, f + dsp_task::prev));
    set_word(cpu, f + dsp_task::prev, task);
    set_word(cpu, task + dsp_task::next, f);
    const u32 before = word(cpu, task + dsp_task::prev);
    if (before == 0)
      set_word(cpu, at::__DSP_first_task, task);
    else
      set_word(cpu, before + dsp_task::next, task);
    return;
  }
  const u32 last = word(cpu, at::__DSP_last_task);
  set_word(cpu, last + dsp_task::next, task);
  set_word(cpu, task + dsp_task::next, 0);
  set_word(cpu, task + dsp_task::prev, last);
  set_word(cpu, at::__DSP_last_task, task);
}

// Marks the task done and takes it out of the list; its own links stay.
void __DSP_remove_task(Cpu& cpu) {
  const u32 task = cpu.regs.gpr[3];
  set_word(cpu, task + dsp_task::flags, 0);
  set_word(cpu, task + dsp_task::state, dsp_task::kDone);
  const u32 next = word(cpu, task + dsp_task::next);
  const u32 prev = word(cpu, task + dsp_task::prev);
  if (task == word(cpu, at::__DSP_first_task)) {
    if (next != 0) {
      set_word(cpu, at::__DSP_first_task, next);
      set_word(cpu, next + dsp_task::prev, 0);
    } else {
      set_word(cpu, at::__DSP_curr_task, 0);
      set_word(cpu, at::__DSP_last_task, 0);
      set_word(cpu, at::__DSP_first_task, 0);
    }
  } else if (task == word(cpu, at::__DSP_last_task)) {
    set_word(cpu, at::__DSP_last_task, prev);
    set_word(cpu, prev + dsp_task::next, 0);
    set_word(cpu, at::__DSP_curr_task, word(cpu, at::__DSP_first_task));
  } else {
    set_word(cpu, at::__DSP_curr_task, next);
    set_word(cpu, prev + dsp_task::next, next);
    set_word(cpu, next + dsp_task::prev, prev);
  }
}

// __DSPHandler's blocks: the hand-shake, the five mail cases and the exit.
enum : u32 {
  kEntry = 0x8033625C,
  kSetContext = 0x80336294,
  kCheckMail = 0x8033629C,
  kTestMail = 0x803362A0,
  kReadMail = 0x803362A8,
  kTestCancel = 0x803362AC,
  kTestYieldMail = 0x803362BC,
  kYieldAsDone = 0x803362C8,
  kDispatch = 0x803362D0,
  kStarted = 0x80336308,
  kResumed = 0x8033632C,
  kYield = 0x80336350,
  kDone = 0x803364B8,
  kRequest = 0x80336644,
  kExit = 0x8033665C,
  kExitSetContext = 0x80336664,
  kExitReturn = 0x8033666C,
};

// One Send of the handler: its send block returns to `check`, the check
// block to `check` + 4, which loops back while the mail is not taken.
void handler_send(Cpu& cpu, u32 x, u32 check) {
  cpu.regs.gpr[3] = x;
  rt::call_guest(cpu, at::DSPSendMailToDSP, check);
  do {
    rt::call_guest(cpu, at::DSPCheckMailToDSP, check + 4);
  } while (cpu.regs.gpr[3] != 0);
}

void handler_exec(Cpu& cpu, u32 leaving, u32 next, u32 ret) {
  cpu.regs.gpr[3] = leaving;
  cpu.regs.gpr[4] = next;
  rt::call_guest(cpu, at::__DSP_exec_task, ret);
}

void handler_remove(Cpu& cpu, u32 task, u32 ret) {
  cpu.regs.gpr[3] = task;
  rt::call_guest(cpu, at::__DSP_remove_task, ret);
}

// A task callback at `offset` of the task, when set, with r3 = task.
void handler_callback(Cpu& cpu, u32 task, u32 offset, u32 ret) {
  cpu.regs.gpr[3] = task;
  const u32 callback = word(cpu, task + offset);
  if (callback != 0) rt::call_guest(cpu, callback & ~3u, ret);
}

// The yield mail: a pending rude task pre-empts the running one (or, being
// it, lets it go on); otherwise the next task of the list, or the first
// after the last, takes over; a lone task goes on.
void handler_yield(Cpu& cpu, u32 current) {
  const u32 rude = word(cpu, at::__DSP_rude_task);
  if (word(cpu, at::__DSP_rude_task_pending) != 0) {
    if (rude == current) {
      handler_send(cpu, kMailGoOn, 0x80336374);
      const u32 task = word(cpu, at::__DSP_curr_task);
      set_word(cpu, at::__DSP_rude_task, 0);
      set_word(cpu, at::__DSP_rude_task_pending, 0);
      handler_callback(cpu, task, dsp_task::resume_callback, 0x803363A4);
      return;
    }
    handler_send(cpu, kMailSwitch, 0x803363B4);
    handler_exec(cpu, word(cpu, at::__DSP_curr_task), word(cpu, at::__DSP_rude_task), 0x803363CC);
    set_word(cpu, word(cpu, at::__DSP_curr_task) + dsp_task::state, dsp_task::kYielded);
    set_word(cpu, at::__DSP_rude_task_pending, 0);
    set_word(cpu, at::__DSP_curr_task, word(cpu, at::__DSP_rude_task));
    set_word(cpu, at::__DSP_rude_task, 0);
    return;
  }
  const u32 next = word(cpu, current + dsp_task::next);
  if (next != 0) {
    handler_send(cpu, kMailSwitch, 0x80336484);
    const u32 task = word(cpu, at::__DSP_curr_task);
    handler_exec(cpu, task, word(cpu, task + dsp_task::next), 0x8033649C);
    set_word(cpu, task + dsp_task::state, dsp_task::kYielded);
    set_word(cpu, at::__DSP_curr_task, word(cpu, task + dsp_task::next));
  } else if (current == word(cpu, at::__DSP_first_task)) {
    handler_send(cpu, kMailGoOn, 0x80336414);
    handler_callback(cpu, word(cpu, at::__DSP_curr_task), dsp_task::resume_callback, 0x80336438);
  } else {
    handler_send(cpu, kMailSwitch, 0x80336448);
    const u32 task = word(cpu, at::__DSP_curr_task);
    handler_exec(cpu, task, word(cpu, at::__DSP_first_task), 0x80336460);
    set_word(cpu, task + dsp_task::state, dsp_task::kYielded);
    set_word(cpu, at::__DSP_curr_task, word(cpu, at::__DSP_first_task));
  }
}

// The done mail: the task's done callback, then the DSP goes to the rude
// task, the next task, the first one, or is told that nothing follows.
void handler_done(Cpu& cpu, u32 current) {
  if (word(cpu, at::__DSP_rude_task_pending) != 0) {
    handler_callback(cpu, current, dsp_task::done_callback, 0x803364DC);
    handler_send(cpu, kMailSwitch, 0x803364E8);
    handler_exec(cpu, 0, word(cpu, at::__DSP_rude_task), 0x80336500);
    handler_remove(cpu, word(cpu, at::__DSP_curr_task), 0x80336508);
    set_word(cpu, at::__DSP_rude_task_pending, 0);
    set_word(cpu, at::__DSP_curr_task, word(cpu, at::__DSP_rude_task));
    set_word(cpu, at::__DSP_rude_task, 0);
    return;
  }
  if (word(cpu, current + dsp_task::next) != 0) {
    handler_callback(cpu, current, dsp_task::done_callback, 0x803365F4);
    handler_send(cpu, kMailSwitch, 0x80336600);
    const u32 task = word(cpu, at::__DSP_curr_task);
    set_word(cpu, task + dsp_task::state, dsp_task::kDone);
    handler_exec(cpu, 0, word(cpu, task + dsp_task::next), 0x80336628);
    set_word(cpu, at::__DSP_curr_task, word(cpu, task + dsp_task::next));
    handler_remove(cpu, word(cpu, word(cpu, at::__DSP_curr_task) + dsp_task::prev), 0x80336640);
  } else if (current == word(cpu, at::__DSP_first_task)) {
    handler_callback(cpu, current, dsp_task::done_callback, 0x80336550);
    handler_send(cpu, kMailLastDone, 0x8033655C);
    set_word(cpu, word(cpu, at::__DSP_curr_task) + dsp_task::state, dsp_task::kDone);
    handler_remove(cpu, word(cpu, at::__DSP_curr_task), 0x8033657C);
  } else {
    handler_callback(cpu, current, dsp_task::done_callback, 0x80336598);
    handler_send(cpu, kMailSwitch, 0x803365A4);
    set_word(cpu, word(cpu, at::__DSP_curr_task) + dsp_task::state, dsp_task::kDone);
    handler_exec(cpu, 0, word(cpu, at::__DSP_first_task), 0x803365C8);
    set_word(cpu, at::__DSP_curr_task, word(cpu, at::__DSP_first_task));
    handler_remove(cpu, word(cpu, at::__DSP_last_task), 0x803365D8);
  }
}

// The DSP interrupt (r4 = the interrupted context): acknowledged, then the
// running task's mail answered under a context record of the frame.
void __DSPHandler(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const u32 entry_lr = r.lr;
  u32 mail = 0;
  for (u32 pc = kEntry;;) {
    switch (pc) {
      case kEntry: {
        enter_frame(cpu, 744);
        save_gpr(cpu, 31, 740);
        r.gpr[31] = r.gpr[4];
        r.gpr[5] = rt::read16(cpu, kDspControl);
        rt::write16(cpu, kDspControl, u16((r.gpr[5] & 0xFFD7) | 0x80));
        r.gpr[3] = r.gpr[1] + 16;
        rt::call_guest(cpu, at::OSClearContext, kSetContext);
        pc = kSetContext;
        break;
      }
      case kSetContext:
        r.gpr[3] = r.gpr[1] + 16;
        rt::call_guest(cpu, at::OSSetCurrentContext, kCheckMail);
        pc = kCheckMail;
        break;
      case kCheckMail:
        rt::call_guest(cpu, at::DSPCheckMailFromDSP, kTestMail);
        pc = kTestMail;
        break;
      case kTestMail:
        ppc::cmplw(r, 0, r.gpr[3], 0);
        pc = r.gpr[3] == 0 ? kCheckMail : kReadMail;
        break;
      case kReadMail:
        rt::call_guest(cpu, at::DSPReadMailFromDSP, kTestCancel);
        mail = r.gpr[3];
        pc = kTestCancel;
        break;
      case kTestCancel:
        r.gpr[5] = word(cpu, at::__DSP_curr_task);
        r.gpr[0] = ppc::record(r, word(cpu, r.gpr[5] + dsp_task::flags) & dsp_task::kCancelFlag);
        pc = r.gpr[0] != 0 ? kTestYieldMail : kDispatch;
        break;
      case kTestYieldMail:
        ppc::cmplw(r, 0, mail - kMailStarted, 2);
        pc = mail == kMailYield ? kYieldAsDone : kDispatch;
        break;
      case kYieldAsDone:
        mail = kMailDone;
        pc = kDispatch;
        break;
      case kDispatch:
        r.gpr[4] = kMailStarted;
        ppc::cmpw(r, 0, mail, kMailYield);
        switch (mail) {
          case kMailStarted: pc = kStarted; break;
          case kMailResumed: pc = kResumed; break;
          case kMailYield: pc = kYield; break;
          case kMailDone: pc = kDone; break;
          case kMailRequest: pc = kRequest; break;
          default: pc = kExit; break;
        }
        break;
      case kStarted:
        set_word(cpu, r.gpr[5] + dsp_task::state, dsp_task::kRunning);
        handler_callback(cpu, word(cpu, at::__DSP_curr_task), dsp_task::init_callback, 0x80336328);
        pc = kExit;
        break;
      case kResumed:
        set_word(cpu, r.gpr[5] + dsp_task::state, dsp_task::kRunning);
        handler_callback(cpu, word(cpu, at::__DSP_curr_task), dsp_task::resume_callback, 0x8033634C);
        pc = kExit;
        break;
      case kYield:
        handler_yield(cpu, r.gpr[5]);
        pc = kExit;
        break;
      case kDone:
        handler_done(cpu, r.gpr[5]);
        pc = kExit;
        break;
      case kRequest:
        handler_callback(cpu, r.gpr[5], dsp_task::request_callback, kExit);
        pc = kExit;
        break;
      case kExit:
        r.gpr[3] = r.gpr[1] + 16;
        rt::call_guest(cpu, at::OSClearContext, kExitSetContext);
        pc = kExitSetContext;
        break;
      case kExitSetContext:
        r.gpr[3] = r.gpr[31];
        rt::call_guest(cpu, at::OSSetCurrentContext, kExitReturn);
        pc = kExitReturn;
        break;
      case kExitReturn:
        restore_gpr(cpu, 0, 748);
        restore_gpr(cpu, 31, 740);
        r.gpr[1] += 744;
        r.lr = r.gpr[0];
        leave_block_port(cpu, entry_lr);
        return;
      default: no_block("__DSPHandler", pc);
    }
  }
}

constexpr Port kPorts[] = {
    {at::__DSPHandler, __DSPHandler, rt::return_kind::none},
    {at::__DSP_exec_task, __DSP_exec_task, rt::return_kind::none},
    {at::__DSP_boot_task, __DSP_boot_task, rt::return_kind::none},
    {at::__DSP_insert_task, __DSP_insert_task, rt::return_kind::none},
    {at::__DSP_remove_task, __DSP_remove_task, rt::return_kind::none},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vessark_dsp_dsp_task
