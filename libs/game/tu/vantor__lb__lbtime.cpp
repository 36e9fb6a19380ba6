// Time in whole seconds of the time base, seconds back to a calendar record,
// and the saturating additions of the game's 8-, 16- and 32-bit counters.
#include "game/port.h"
#include "game/shared/guest_int64.h"
#include "game/shared/sdk_clock.h"

namespace korv::game::tu::u_vantor_lb_lbtime {
namespace {

namespace at {
constexpr u32 lbTime_8000AEC8 = 0x8000AEC8;
constexpr u32 lbTime_8000AEE4 = 0x8000AEE4;
constexpr u32 lbTime_8000AF24 = 0x8000AF24;
constexpr u32 lbTime_8000AF74 = 0x8000AF74;
constexpr u32 lbTime_GetTimeInSeconds = 0x8000AFBC;
constexpr u32 lbTime_8000B028 = 0x8000B028;
constexpr u32 __div2i = 0x80322A08;
constexpr u32 OSGetTime = 0x8034C3F0;
constexpr u32 OSTicksToCalendarTime = 0x8034C668;
}  // namespace at

// value + amount, held at 0xFFFFFFFF when the sum carries.
u32 add_saturating(u32 value, u32 amount) {
  const u32 sum = value + amount;
  return sum < value ? 0xFFFFFFFFu : sum;
}

void lbTime_8000AEC8(Cpu& cpu) { cpu.regs.gpr[3] = add_saturating(cpu.regs.gpr[3], cpu.regs.gpr[4]); }

void lbTime_8000AEE4(Cpu& cpu) {
  const u32 v = cpu.regs.gpr[3];
  const u32 d = cpu.regs.gpr[4];
  if (i32(d) > 0) {
    cpu.regs.gpr[3] = add_saturating(v, d);
    return;
  }
  cpu.regs.gpr[3] = v > u32(0 - d) ? v + d : 0;
}

// The narrow counters: the low bits of the value against the limit, the sum
// formed on the whole word.
template <u32 Limit>
void add_narrow(Cpu& cpu) {
  const u32 v = cpu.regs.gpr[3];
  const u32 d = cpu.regs.gpr[4];
  const u32 m = v & Limit;
  const u32 sum = v + d;
  if (i32(d) > 0) {
    cpu.regs.gpr[3] = (m ^ Limit) > d ? sum : Limit;
    return;
  }
  cpu.regs.gpr[3] = i32(m) > i32(0 - d) ? sum : 0;
}

void lbTime_8000AF24(Cpu& cpu) { add_narrow<0xFFFF>(cpu); }
void lbTime_8000AF74(Cpu& cpu) { add_narrow<0xFF>(cpu); }

void lbTime_GetTimeInSeconds(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 16);
  call_from<at::lbTime_GetTimeInSeconds, at::OSGetTime>(cpu);
  const u64 time = r3_r4(cpu);
  const u64 seconds = divide_from<at::lbTime_GetTimeInSeconds, at::__div2i>(cpu, time, ticks_per_second(cpu));
  cpu.regs.gpr[3] = seconds >= 0xFFFFFFFFu ? 0xFFFFFFFFu : u32(seconds);
  cpu.regs.gpr[4] = u32(seconds);
}

void lbTime_8000B028(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 record = cpu.regs.gpr[3];
  const u64 ticks = u64(cpu.regs.gpr[4]) * ticks_per_second(cpu);
  call_args<at::lbTime_8000B028, at::OSTicksToCalendarTime>(cpu, u32(ticks >> 32), u32(ticks), record);
}

constexpr Port kPorts[] = {
    {at::lbTime_8000AEC8, lbTime_8000AEC8, rt::return_kind::r3},
    {at::lbTime_8000AEE4, lbTime_8000AEE4, rt::return_kind::r3},
    {at::lbTime_8000AF24, lbTime_8000AF24, rt::return_kind::r3},
    {at::lbTime_8000AF74, lbTime_8000AF74, rt::return_kind::r3},
    {at::lbTime_GetTimeInSeconds, lbTime_GetTimeInSeconds, rt::return_kind::r3},
    {at::lbTime_8000B028, lbTime_8000B028, rt::return_kind::none},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_lb_lbtime
