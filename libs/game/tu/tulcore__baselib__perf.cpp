// The engine's frame statistics: the time since the frame's start at three
// points of the frame, in sixtieths of a second of the time base, and a
// histogram of how many matrices each skinned-envelope set-up blended.
#include "game/port.h"
#include "game/shared/call_thunks.h"
#include "rt/bytes.h"

namespace korv::game::tu::u_tulcore_baselib_perf {
namespace {

namespace at {
constexpr u32 memset = 0x80003100;
constexpr u32 __cvt_sll_flt = 0x80322DA0;
constexpr u32 OSGetTime = 0x8034C3F0;
constexpr u32 TUL_PerfInitStat = 0x8037E1BC;
constexpr u32 TUL_PerfSetStartTime = 0x8037E214;
constexpr u32 TUL_PerfSetCPUTime = 0x8037E23C;
constexpr u32 TUL_PerfSetDrawTime = 0x8037E2B0;
constexpr u32 TUL_PerfSetTotalTime = 0x8037E328;
constexpr u32 TUL_PerfCountEnvelopeBlending = 0x8037E3A0;
constexpr u32 TUL_PerfLastStat = 0x80407188;
constexpr u32 TUL_PerfCurrentStat = 0x80407218;
constexpr u32 perf_file = 0x804D5F38;
constexpr u32 perf_count_expression = 0x804D5F40;
constexpr u32 start_time = 0x804D76F8;
}  // namespace at

// The statistics record.
namespace perf_stat {
constexpr u32 cpu_time = 0x00;    // f32
constexpr u32 draw_time = 0x04;   // f32
constexpr u32 total_time = 0x08;  // f32
constexpr u32 envelope_counts = 0x10;
constexpr u32 kSize = 144;
}  // namespace perf_stat

constexpr u32 kBusClock = 0x800000F8;
constexpr u32 kTicksPerSixtieth = 240;  // of the bus clock's rate: a quarter of it is the time base's
constexpr u32 kEnvelopeCounters = 32;

// The current record becomes the previous frame's; the current starts clear.
void TUL_PerfInitStat(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  rt::guest_memmove(cpu, at::TUL_PerfLastStat, at::TUL_PerfCurrentStat, perf_stat::kSize);
  cpu.regs.gpr[3] = at::TUL_PerfCurrentStat;
  cpu.regs.gpr[4] = 0;
  cpu.regs.gpr[5] = perf_stat::kSize;
  call_guest_at_bl_or_last<at::TUL_PerfInitStat, at::memset>(cpu);
}

void TUL_PerfSetStartTime(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  call_guest_at_bl_or_last<at::TUL_PerfSetStartTime, at::OSGetTime>(cpu);
  rt::write64(cpu, at::start_time, (u64(cpu.regs.gpr[3]) << 32) | cpu.regs.gpr[4]);
}

// The time since start_time, stored as an f32 at the field.
template <u32 Function, u32 Field>
void set_elapsed(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 16);
  rt::Regs& r = cpu.regs;
  call_guest_at_bl_or_last<Function, at::OSGetTime>(cpu);
  const u64 elapsed = ((u64(r.gpr[3]) << 32) | r.gpr[4]) - rt::read64(cpu, at::start_time);
  r.gpr[3] = u32(elapsed >> 32);
  r.gpr[4] = u32(elapsed);
  call_guest_at_bl_or_last<Function, at::__cvt_sll_flt>(cpu);
  const f64 ticks = r.fpr[1].ps0;
  const f64 per_sixtieth = ppc::to_single(f64(rt::read32(cpu, kBusClock) / kTicksPerSixtieth));
  store_f32(cpu, at::TUL_PerfCurrentStat + Field, ppc::fdivs(ticks, per_sixtieth));
}

void TUL_PerfSetCPUTime(Cpu& cpu) { set_elapsed<at::TUL_PerfSetCPUTime, perf_stat::cpu_time>(cpu); }
void TUL_PerfSetDrawTime(Cpu& cpu) { set_elapsed<at::TUL_PerfSetDrawTime, perf_stat::draw_time>(cpu); }
void TUL_PerfSetTotalTime(Cpu& cpu) { set_elapsed<at::TUL_PerfSetTotalTime, perf_stat::total_time>(cpu); }

void TUL_PerfCountEnvelopeBlending(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 n = cpu.regs.gpr[3];
  if (i32(n) >= i32(kEnvelopeCounters)) call___assert(cpu, at::perf_file, 164, at::perf_count_expression);
  const u32 counter = at::TUL_PerfCurrentStat + perf_stat::envelope_counts + 4 * n;
  rt::write32(cpu, counter, rt::read32(cpu, counter) + 1);
}

constexpr Port kPorts[] = {
    {at::TUL_PerfInitStat, TUL_PerfInitStat, rt::return_kind::none},
    {at::TUL_PerfSetStartTime, TUL_PerfSetStartTime, rt::return_kind::none},
    {at::TUL_PerfSetCPUTime, TUL_PerfSetCPUTime, rt::return_kind::none},
    {at::TUL_PerfSetDrawTime, TUL_PerfSetDrawTime, rt::return_kind::none},
    {at::TUL_PerfSetTotalTime, TUL_PerfSetTotalTime, rt::return_kind::none},
    {at::TUL_PerfCountEnvelopeBlending, TUL_PerfCountEnvelopeBlending, rt::return_kind::none},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_tulcore_baselib_perf
