// The performance overlay: the previous frame's CPU, draw and total times
// with held peaks and maxima, built as a scale, three bars and text lines
// for the debug-overlay pass.
#include <initializer_list>
#include <utility>

#include "game/port.h"
#include "game/shared/guest_calls.h"
#include "rt/call_adapters.h"

namespace korv::game::tu::u_tulcore_baselib_tul_392A {
namespace {

namespace at {
constexpr u32 sprintf = 0x80323CF4;
constexpr u32 fn_80392934 = 0x80392934;
constexpr u32 fn_80392A08 = 0x80392A08;
constexpr u32 fn_80392A3C = 0x80392A3C;
constexpr u32 TUL_PerfLastStat = 0x80407188;
constexpr u32 perf_times_format = 0x8040A4B8;
constexpr u32 perf_maxima_format = 0x8040A510;
constexpr u32 tul_804CE3F8 = 0x804CE3F8;
constexpr u32 perf_scale_length = 0x804D6088;
constexpr u32 perf_text_switch = 0x804D608C;
constexpr u32 perf_draw_colour = 0x804D6090;
constexpr u32 perf_scale_far_colour = 0x804D6094;
constexpr u32 perf_cpu_colour = 0x804D6098;
constexpr u32 perf_total_colour = 0x804D609C;
constexpr u32 perf_remainder_colour = 0x804D60A0;
constexpr u32 perf_scale_near_colour = 0x804D60A4;
constexpr u32 tul_804D7858 = 0x804D7858;
constexpr u32 tul_804D7864 = 0x804D7864;
constexpr u32 tul_804D7870 = 0x804D7870;
constexpr u32 tul_804D787C = 0x804D787C;
constexpr u32 tul_804D7888 = 0x804D7888;
}  // namespace at

// The three counters of each kind, index 0 CPU, 1 draw, 2 total.
u32 current(u32 i) { return at::tul_804D7858 + 4 * i; }
u32 peak(u32 i) { return at::tul_804D7864 + 4 * i; }
u32 hold(u32 i) { return at::tul_804D7870 + 4 * i; }
u32 maximum(u32 i) { return at::tul_804D787C + 4 * i; }
u32 last(u32 i) { return at::TUL_PerfLastStat + 4 * i; }
enum : u32 { kCpu = 0, kDraw = 1, kTotal = 2, kTimes = 3 };

constexpr u32 kHoldFrames = 60;

// Six OverlayRecords of 136 bytes; a text line's text takes the 128 from +8.
constexpr u32 kRecordSize = 136;
u32 record_at(u32 n) { return at::tul_804CE3F8 + kRecordSize * n; }
namespace record {
constexpr u32 next = 0;
constexpr u32 kind = 4;
constexpr u32 payload = 8;
}  // namespace record
enum : u32 { kText = 0, kScale = 1, kBar = 2 };
constexpr u32 kEndOfScale = 0xFFFFFFFF;
constexpr u32 kEndOfBar = 0xBF800000;   // -1.0
constexpr u32 kRoundUp = 0x3F7FF972;    // 0.9999 as a single
constexpr u32 kGraphRecords = 4;

bool greater(Cpu& cpu, u32 a, u32 b) { return f32_at(cpu, a) > f32_at(cpu, b); }  // false with a NaN

void fn_80392934(Cpu& cpu) {
  for (u32 i = 0; i < kTimes; ++i) store_f32(cpu, current(i), f32_at(cpu, last(i)));
  for (u32 i = 0; i < kTimes; ++i) {
    if (greater(cpu, last(i), peak(i))) {
      store_f32(cpu, peak(i), f32_at(cpu, last(i)));
      set_word(cpu, hold(i), kHoldFrames);
      continue;
    }
    const u32 before = word(cpu, hold(i));
    set_word(cpu, hold(i), before - 1);
    if (i32(before) < 0) {
      store_f32(cpu, peak(i), f32_at(cpu, last(i)));
      set_word(cpu, hold(i), kHoldFrames);
    }
  }
  for (u32 i = 0; i < kTimes; ++i)
    if (greater(cpu, last(i), maximum(i))) store_f32(cpu, maximum(i), f32_at(cpu, last(i)));
}

// r3 = scale length in frames (0: no graph), r4 = text line, r5 = maximum
// line; switching the maximum line on clears the maxima.
void fn_80392A08(Cpu& cpu) {
  const rt::Regs& r = cpu.regs;
  set_word(cpu, at::perf_scale_length, r.gpr[3]);
  set_word(cpu, at::perf_text_switch, r.gpr[4]);
  if (r.gpr[5] != 0 && word(cpu, at::tul_804D7888) == 0)
    for (u32 i = 0; i < kTimes; ++i) store_f32(cpu, maximum(i), 0.0);
  set_word(cpu, at::tul_804D7888, r.gpr[5]);
}

// One 8-byte entry {value, colour} of a scale or bar.
void entry(Cpu& cpu, u32 at_entry, u32 value, u32 colour) {
  set_word(cpu, at_entry, value);
  set_word(cpu, at_entry + 4, word(cpu, colour));
}

// The scale: one unit, then up to three, then the rest of d.
void build_scale(Cpu& cpu, u32 d) {
  const u32 r = record_at(0);
  set_word(cpu, r + record::kind, kScale);
  u32 e = r + record::payload;
  entry(cpu, e, 1, at::perf_cpu_colour);
  e += 8;
  if (i32(d) >= 2) {
    entry(cpu, e, d < 4 ? d - 1 : 3, at::perf_scale_near_colour);
    e += 8;
    if (d > 4) {
      entry(cpu, e, d - 4, at::perf_scale_far_colour);
      e += 8;
    }
  }
  set_word(cpu, e, kEndOfScale);
  set_word(cpu, r + record::next, record_at(1));
}

// A bar record of one or two marks (fractions of d frames), ended by -1.0.
void build_bar(Cpu& cpu, u32 n, std::initializer_list<std::pair<f64, u32>> marks) {
  const u32 r = record_at(n);
  set_word(cpu, r + record::kind, kBar);
  u32 e = r + record::payload;
  for (const auto& [position, colour] : marks) {
    entry(cpu, e, ppc::stfs_bits(position), colour);
    e += 8;
  }
  set_word(cpu, e, kEndOfBar);
  set_word(cpu, r + record::next, record_at(n + 1));
}

void build_graph(Cpu& cpu, u32 d) {
  build_scale(cpu, d);
  const f64 frames = ppc::to_single(f64(i32(d)));
  const f64 total = f32_at(cpu, current(kTotal));
  const f64 whole = ppc::to_single(f64(ppc::truncate_to_i32(ppc::fadds(total, ppc::single_to_double(kRoundUp)))));
  build_bar(cpu, 1, {{ppc::fdivs(f32_at(cpu, current(kTotal)), frames), at::perf_total_colour},
                     {ppc::fdivs(whole, frames), at::perf_remainder_colour}});
  build_bar(cpu, 2, {{ppc::fdivs(f32_at(cpu, current(kDraw)), frames), at::perf_draw_colour}});
  build_bar(cpu, 3, {{ppc::fdivs(f32_at(cpu, current(kCpu)), frames), at::perf_cpu_colour}});
}

rt::VarArg double_arg(f64 d) { return {2, 0, ppc::bits_of(d)}; }

// A text line at record n from a format taking three or six times.
void build_text(Cpu& cpu, u32 n, u32 format, std::initializer_list<u32> times) {
  const u32 r = record_at(n);
  set_word(cpu, r + record::kind, kText);
  rt::VarArg values[6]{};
  u32 count = 0;
  for (const u32 t : times) values[count++] = double_arg(f32_at(cpu, t));
  rt::call_varargs_ii(cpu, at::sprintf, r + record::payload, format, {values, count});
  set_word(cpu, r + record::next, record_at(n + 1));
}

// r3 = the first record, or 0 when neither the graph nor the text line is
// on (nothing written then).
void fn_80392A3C(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 88);
  const u32 d = word(cpu, at::perf_scale_length);
  u32 n = 0;
  if (d != 0) {
    build_graph(cpu, d);
    n = kGraphRecords;
  }
  if (word(cpu, at::perf_text_switch) != 0) {
    build_text(cpu, n++, at::perf_times_format,
               {current(kCpu), current(kDraw), current(kTotal), peak(kCpu), peak(kDraw), peak(kTotal)});
    if (word(cpu, at::tul_804D7888) != 0)
      build_text(cpu, n++, at::perf_maxima_format, {maximum(kCpu), maximum(kDraw), maximum(kTotal)});
  }
  if (n == 0) {
    cpu.regs.gpr[3] = 0;
    return;
  }
  set_word(cpu, record_at(n - 1) + record::next, 0);
  cpu.regs.gpr[3] = at::tul_804CE3F8;
}

constexpr Port kPorts[] = {
    {at::fn_80392934, fn_80392934, rt::return_kind::none},
    {at::fn_80392A08, fn_80392A08, rt::return_kind::none},
    {at::fn_80392A3C, fn_80392A3C, rt::return_kind::r3},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_tulcore_baselib_tul_392A
