#pragma once
// What the effects library's two reverbs share of their set-up: the
// circular delay line of single-precision samples (ReverbStdLine and
// ReverbHiLine have one layout), the comb-gain and damping formulas, the
// pre-delay buffers and the parameter checks against single constants.
#include <initializer_list>

#include "base/ints.h"

namespace korv::rt {
struct Cpu;
}

namespace korv::game {

namespace reverb_line {
constexpr u32 write_pos = 0;  // byte offsets into the buffer
constexpr u32 read_pos = 4;
constexpr u32 length_bytes = 8;
constexpr u32 buffer = 12;
constexpr u32 last_value = 16;  // f32
constexpr u32 kSize = 20;
}  // namespace reverb_line

// A line of n samples from the allocation hook, cleared, at position 0; the
// allocation and the clearing are the caller's sites alloc_site (among its
// calls through a pointer) and clear_site (among its memset calls).
void reverb_line_init(rt::Cpu& cpu, u32 line, u32 n, u32 alloc_site, u32 clear_site);
// The read position d samples behind the write position, wrapped.
void reverb_line_set_delay(rt::Cpu& cpu, u32 line, u32 d);
// The buffer handed to the release hook, whatever it holds, at the caller's
// `site` among its calls through a pointer.
void reverb_line_free(rt::Cpu& cpu, u32 line, u32 site);

// The guest memset of `bytes` zero bytes at addr, the caller's `site`-th.
void reverb_clear(rt::Cpu& cpu, u32 addr, u32 bytes, u32 site);

// The feedback gain of a comb line of `length` samples for decay time
// `decay` (a single): powf(10, -3 length / (32000 decay)), powf's f1.
f64 reverb_comb_gain(rt::Cpu& cpu, u32 length, f64 decay);

// The single at `field`, the damping just stored, raised to 0.05 at least
// and turned into the low-pass feedback 1 - (0.05 + 0.8 damping).
void reverb_set_damp_coef(rt::Cpu& cpu, u32 field);

// Where a reverb record keeps its pre-delay.
struct PreDelayFields {
  u32 samples;  // s32
  u32 buffers;  // three u32
  u32 cursors;  // three u32
};
// 32000 pre_delay samples (truncated) per channel from the allocation hook,
// cleared, each cursor at its buffer start; none for a pre-delay of 0. The
// sites as for reverb_line_init.
void reverb_set_pre_delay(rt::Cpu& cpu, u32 record, const PreDelayFields& fields, f64 pre_delay, u32 alloc_site,
                          u32 clear_site);

// The pre-delay buffers back to the release hook, when there are any, at the
// caller's `site` among its calls through a pointer.
void reverb_free_pre_delay(rt::Cpu& cpu, u32 record, const PreDelayFields& fields, u32 site);

// Where a reverb record keeps its lines and pre-delay.
struct ReverbLayout {
  u32 allpass;  // `lines` all-pass lines from here
  u32 comb;     // as many comb lines from here
  u32 lines;
  PreDelayFields pre_delay;
};
// ReverbSTDFree and ReverbHIFree: every all-pass, then every comb line, then
// the pre-delay buffers (the three release calls in that order); nothing in
// the record is cleared.
void reverb_free(rt::Cpu& cpu, u32 record, const ReverbLayout& layout);

// AXFXReverbStdInit and AXFXReverbHiInit, with interrupts masked: the
// bypass byte cleared, the user parameters at `params` of the record in
// r3 loaded into f1 upward as singles, the create function called; r3 =
// its result.
void reverb_init(rt::Cpu& cpu, u32 bypass, std::initializer_list<u32> params, u32 create);

// AXFXReverbStdShutdown and AXFXReverbHiShutdown: the free function on the
// record in r3 with interrupts masked; r3 = 1.
void reverb_shutdown(rt::Cpu& cpu, u32 free);

// The guest's parameter check a > b of two doubles (fcmpo into CR field 0);
// a NaN makes it false.
bool reverb_above(rt::Cpu& cpu, f64 a, f64 b);

}  // namespace korv::game
