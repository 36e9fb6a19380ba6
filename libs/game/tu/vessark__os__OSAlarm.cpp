// The guest OS's alarms: records that call a handler once the system time
// reaches their fire time, once or periodically, in one queue ordered by
// fire time, with the decrementer programmed for its head.
#include "game/port.h"
#include "game/records/os_alarm.h"
#include "game/shared/context_save.h"
#include "game/shared/guest_int64.h"

namespace korv::game::tu::u_vessark_os_OSAlarm {
namespace {

namespace at {
constexpr u32 OSInitAlarm = 0x80343720;
constexpr u32 OSCreateAlarm = 0x8034376C;
constexpr u32 InsertAlarm = 0x80343778;
constexpr u32 OSSetAlarm = 0x803439C8;
constexpr u32 OSSetPeriodicAlarm = 0x80343A30;
constexpr u32 OSCancelAlarm = 0x80343AAC;
constexpr u32 DecrementerExceptionCallback = 0x80343BC8;
constexpr u32 DecrementerExceptionHandler = 0x80343DF8;
constexpr u32 AlarmQueue = 0x804D7358;
constexpr u32 __OSGetSystemTime = 0x8034C410;
constexpr u32 __OSTimeToSystemTime = 0x8034C474;
constexpr u32 PPCMtdec = 0x80335E84;
constexpr u32 OSLoadContext = 0x80345174;
constexpr u32 OSClearContext = 0x80345254;
constexpr u32 OSSetCurrentContext = 0x8034508C;
constexpr u32 __OSGetExceptionHandler = 0x803435D0;
constexpr u32 __OSSetExceptionHandler = 0x803435B4;
constexpr u32 OSDisableScheduler = 0x8034AD48;
constexpr u32 OSEnableScheduler = 0x8034AD88;
constexpr u32 __OSReschedule = 0x8034B22C;
constexpr u32 __div2i = 0x80322A08;
}  // namespace at

namespace alarm = os_alarm;

constexpr u32 kHead = at::AlarmQueue;
constexpr u32 kTail = at::AlarmQueue + 4;
constexpr u32 kDecrementerException = 8;

i64 time_at(Cpu& cpu, u32 addr) { return i64(rt::read64(cpu, addr)); }
u64 r5_r6(const Cpu& cpu) { return (u64(cpu.regs.gpr[5]) << 32) | cpu.regs.gpr[6]; }

// The decrementer counts down to the alarm's fire time (0 when overdue, at
// most 0x7FFFFFFF ticks ahead).
// K numbers the step's two calls among the caller's, KTime the time read
// where the caller reads the time before too.
template <u32 Caller, u32 K, u32 KTime = K>
void arm_decrementer(Cpu& cpu, u32 a) {
  call_from<Caller, at::__OSGetSystemTime, KTime>(cpu);
  const i64 delta = time_at(cpu, a + alarm::fire) - i64(r3_r4(cpu));
  const u32 ticks = delta < 0 ? 0 : delta < 0x80000000 ? u32(delta) : 0x7FFFFFFF;
  call_from<Caller, at::PPCMtdec, K>(cpu, {ticks});
}

void OSInitAlarm(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 8);
  if (call_from<kBody, at::__OSGetExceptionHandler>(cpu, {kDecrementerException}) == at::DecrementerExceptionHandler)
    return;
  rt::write32(cpu, kTail, 0);
  rt::write32(cpu, kHead, 0);
  call_from<kBody, at::__OSSetExceptionHandler>(cpu, {kDecrementerException, at::DecrementerExceptionHandler});
}

void OSCreateAlarm(Cpu& cpu) { rt::write32(cpu, cpu.regs.gpr[3] + alarm::handler, 0); }

// r3 alarm, r5:r6 fire time, r7 handler; a periodic alarm fires at the next
// point of its grid instead. Behind every alarm of an equal fire time.
void InsertAlarm(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  constexpr u32 F = at::InsertAlarm;
  const SavedFrame frame = enter_saved_frame(cpu, 64, 25, 36);
  const u32 a = r.gpr[3], handler = r.gpr[7];
  i64 fire = i64(r5_r6(cpu));
  if (time_at(cpu, a + alarm::period) > 0) {
    call_from<F, at::__OSGetSystemTime, 0>(cpu);
    const i64 now = i64(r3_r4(cpu));
    const i64 start = time_at(cpu, a + alarm::start);
    fire = start;
    if (start < now) {
      const i64 period = time_at(cpu, a + alarm::period);
      const u64 periods = divide_from<F, at::__div2i>(cpu, u64(now) - u64(start), u64(period));
      fire = i64(u64(start) + u64(period) * (periods + 1));
    }
  }
  rt::write32(cpu, a + alarm::handler, handler);
  rt::write32(cpu, a + alarm::fire + 4, u32(u64(fire)));
  rt::write32(cpu, a + alarm::fire, u32(u64(fire) >> 32));
  for (u32 n = word(cpu, kHead); n != 0; n = word(cpu, n + alarm::next)) {
    if (fire >= time_at(cpu, n + alarm::fire)) continue;
    rt::write32(cpu, a + alarm::prev, word(cpu, n + alarm::prev));
    rt::write32(cpu, n + alarm::prev, a);
    rt::write32(cpu, a + alarm::next, n);
    const u32 prev = word(cpu, a + alarm::prev);
    if (prev != 0) {
      rt::write32(cpu, prev + alarm::next, a);
    } else {
      rt::write32(cpu, kHead, a);
      arm_decrementer<F, 1>(cpu, a);
    }
    return leave_saved_frame(cpu, frame);
  }
  rt::write32(cpu, a + alarm::next, 0);
  const u32 old = word(cpu, kTail);
  rt::write32(cpu, kTail, a);
  rt::write32(cpu, a + alarm::prev, old);
  if (old != 0) {
    rt::write32(cpu, old + alarm::next, a);
  } else {
    rt::write32(cpu, kTail, a);
    rt::write32(cpu, kHead, a);
    arm_decrementer<F, 2>(cpu, a);
  }
  leave_saved_frame(cpu, frame);
}

// r3 alarm, r5:r6 ticks from now, r7 handler.
void OSSetAlarm(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 56);
  const u32 a = cpu.regs.gpr[3], handler = cpu.regs.gpr[7];
  const u64 ticks = r5_r6(cpu);
  const u32 level = disable_interrupts_from<kBody>(cpu);
  rt::write64(cpu, a + alarm::period, 0);
  call_from<kBody, at::__OSGetSystemTime>(cpu);
  const u64 fire = r3_r4(cpu) + ticks;
  call_from<kBody, at::InsertAlarm>(cpu, {a, cpu.regs.gpr[4], u32(fire >> 32), u32(fire), handler});
  restore_interrupts_from<kBody>(cpu, level);
}

// r3 alarm, r5:r6 start, r7:r8 period, r9 handler.
void OSSetPeriodicAlarm(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 64);
  const rt::Regs& r = cpu.regs;
  const u32 a = r.gpr[3], handler = r.gpr[9];
  const u64 start = r5_r6(cpu);
  const u64 period = (u64(r.gpr[7]) << 32) | r.gpr[8];
  const u32 level = disable_interrupts_from<kBody>(cpu);
  rt::write64(cpu, a + alarm::period, period);
  call_from<kBody, at::__OSTimeToSystemTime>(cpu, {u32(start >> 32), u32(start)});
  rt::write64(cpu, a + alarm::start, r3_r4(cpu));
  call_from<kBody, at::InsertAlarm>(cpu, {a, cpu.regs.gpr[4], 0, 0, handler});
  restore_interrupts_from<kBody>(cpu, level);
}

// Takes the alarm off the queue; its links keep their values. An emptied
// queue leaves the decrementer as it is.
void OSCancelAlarm(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  constexpr u32 F = at::OSCancelAlarm;
  const SavedFrame frame = enter_saved_frame(cpu, 32, 29, 20);
  const u32 a = r.gpr[3];
  const u32 level = disable_interrupts_from<F>(cpu);
  r.gpr[31] = level;
  if (word(cpu, a + alarm::handler) == 0) {
    restore_interrupts_from<F, 0>(cpu, level);
    return leave_saved_frame(cpu, frame);
  }
  const u32 next = word(cpu, a + alarm::next);
  if (next == 0)
    rt::write32(cpu, kTail, word(cpu, a + alarm::prev));
  else
    rt::write32(cpu, next + alarm::prev, word(cpu, a + alarm::prev));
  const u32 prev = word(cpu, a + alarm::prev);
  if (prev != 0) {
    rt::write32(cpu, prev + alarm::next, next);
  } else {
    rt::write32(cpu, kHead, next);
    if (next != 0) arm_decrementer<F, 0>(cpu, next);
  }
  rt::write32(cpu, a + alarm::handler, 0);
  restore_interrupts_from<F, 1>(cpu, level);
  leave_saved_frame(cpu, frame);
}

// The decrementer exception: the alarm at the head fires when it is due,
// its handler running with the scheduler disabled and a cleared context
// record of the callback's frame current. Every way out loads the
// interrupted context.
void DecrementerExceptionCallback(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 752);
  const u32 context = cpu.regs.gpr[4];
  const u32 local = cpu.regs.gpr[1] + 24;
  // Each way out loads the context from its own call.
  const auto load_context = [&](u32 site) { call_at_site(cpu, at::OSLoadContext, site, {context}); };
  call_from<kBody, at::__OSGetSystemTime, 0>(cpu);
  const i64 now = i64(r3_r4(cpu));
  const u32 a = word(cpu, kHead);
  if (a == 0) return load_context(0);
  if (now < time_at(cpu, a + alarm::fire)) {
    arm_decrementer<kBody, 0, 1>(cpu, a);
    return load_context(1);
  }
  const u32 next = word(cpu, a + alarm::next);
  rt::write32(cpu, kHead, next);
  if (next != 0)
    rt::write32(cpu, next + alarm::prev, 0);
  else
    rt::write32(cpu, kTail, 0);
  const u32 handler = word(cpu, a + alarm::handler);
  rt::write32(cpu, a + alarm::handler, 0);
  if (time_at(cpu, a + alarm::period) > 0) call_from<kBody, at::InsertAlarm>(cpu, {a, cpu.regs.gpr[4], 0, 0, handler});
  if (word(cpu, kHead) != 0) arm_decrementer<kBody, 1, 2>(cpu, word(cpu, kHead));
  call_from<kBody, at::OSDisableScheduler>(cpu);
  call_from<kBody, at::OSClearContext, 0>(cpu, {local});
  call_from<kBody, at::OSSetCurrentContext, 0>(cpu, {local});
  set_args(cpu, {a, context});
  call_pointer_from<kBody>(cpu, handler);
  call_from<kBody, at::OSClearContext, 1>(cpu, {local});
  call_from<kBody, at::OSSetCurrentContext, 1>(cpu, {context});
  call_from<kBody, at::OSEnableScheduler>(cpu);
  call_from<kBody, at::__OSReschedule>(cpu);
  load_context(2);
}

void DecrementerExceptionHandler(Cpu& cpu) {
  save_context_regs(cpu, cpu.regs.gpr[4]);
  cpu.regs.gpr[3] &= 0xFF;
  call_from<kBody, at::DecrementerExceptionCallback>(cpu);
}

constexpr Port kPorts[] = {
    {at::OSInitAlarm, OSInitAlarm, rt::return_kind::none},
    {at::OSCreateAlarm, OSCreateAlarm, rt::return_kind::none},
    {at::InsertAlarm, InsertAlarm, rt::return_kind::none},
    {at::OSSetAlarm, OSSetAlarm, rt::return_kind::none},
    {at::OSSetPeriodicAlarm, OSSetPeriodicAlarm, rt::return_kind::none},
    {at::OSCancelAlarm, OSCancelAlarm, rt::return_kind::none},
    {at::DecrementerExceptionCallback, DecrementerExceptionCallback, rt::return_kind::none},
    {at::DecrementerExceptionHandler, DecrementerExceptionHandler, rt::return_kind::none},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vessark_os_OSAlarm
