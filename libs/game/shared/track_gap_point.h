#pragma once
// A point of a closed race track made of a spline with a gap: between the
// spline's parameters `start` and `end` the point function (the spline's
// point or tangent) is asked directly; above `end` and below `start` the
// track is the straight chord from the function's value at `end` to its
// value at `start`, measured from `end` (below `start`: the parameter plus
// `offset`) in units of `length`. The race-track stages compiled this step
// inline wherever they place something on their tracks, so each copy makes
// its calls from guest sites of its own: the point function's PointK (the
// direct point), PointK + 1 and PointK + 2 (the chord's ends), and the
// vector subtraction's SubK and addition's AddK among the caller's sites.
#include "game/guest_data.h"
#include "game/shared/fpr_value.h"
#include "game/shared/guest_calls.h"
#include "game/shared/word_copy.h"
#include "ppc/fp_arith.h"

namespace korv::game {

namespace track_gap_calls {
constexpr u32 lbVector_Add = 0x8000D46C;
constexpr u32 lbVector_Sub = 0x8000D4C4;
}  // namespace track_gap_calls

// The track's gap, each value a single held as a double.
struct TrackGap {
  f64 end;
  f64 start;
  f64 offset;
  f64 length;
};

// The point of the track at parameter u into `out`; `scratch` is 24 bytes
// of the caller's frame (the chord's two ends).
template <u32 Caller, u32 PointFn, u32 PointK, u32 SubK, u32 AddK>
inline void track_gap_point(rt::Cpu& cpu, const TrackGap& gap, u32 out, u32 spline, f64 u, u32 scratch) {
  f64 along;
  if (u > gap.end) {
    along = ppc::fsubs(u, gap.end);
  } else if (u < gap.start) {
    along = ppc::fadds(gap.offset, u);
  } else {
    set_fpr(cpu.regs, 1, ppc::is_nan(u) ? u : ppc::frsp(u));
    call_from<Caller, PointFn, PointK>(cpu, {out, spline});
    return;
  }
  const u32 far = scratch + 12;
  set_fpr(cpu.regs, 1, gap.end);
  call_from<Caller, PointFn, PointK + 1>(cpu, {scratch, spline});
  set_fpr(cpu.regs, 1, gap.start);
  call_from<Caller, PointFn, PointK + 2>(cpu, {far, spline});
  call_from<Caller, track_gap_calls::lbVector_Sub, SubK>(cpu, {far, scratch});
  const f64 share = ppc::fdivs(along, gap.length);
  for (u32 c = 0; c < 3; ++c) store_f32(cpu, far + 4 * c, ppc::fmuls(f32_at(cpu, far + 4 * c), share));
  call_from<Caller, track_gap_calls::lbVector_Add, AddK>(cpu, {far, scratch});
  copy_words(cpu, out, far, 12);
}

}  // namespace korv::game
