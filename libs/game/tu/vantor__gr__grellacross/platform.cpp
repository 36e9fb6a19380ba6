// The moving platform: where each edge of the track crosses the fighting
// plane z = 0 (searched from last frame's crossing), and the platform's
// collision lines laid between the two crossings.
#include "game/records/gobj.h"
#include "game/shared/byte_bit_fields.h"
#include "game/shared/fpr_value.h"
#include "game/shared/guest_calls.h"
#include "game/shared/track_gap_point.h"
#include "game/shared/word_copy.h"
#include "game/tu/vantor__gr__grellacross/addresses.h"
#include "game/tu/vantor__gr__grellacross/fields.h"
#include "game/tu/vantor__gr__grellacross/ports.h"
#include "rt/bytes.h"

namespace korv::game::tu::u_vantor_gr_grellacross {

namespace {

namespace mo = main_object;

// Steps along a closed spline until its height over the plane z = 0 changes sign, does so for both
// track edges, and lays three collision lines from the two points found. The search takes joint,
// spline, output address and start parameter from registers and hands the new parameter back in
// f1. That parameter is kept in the main object's record, so one pass starts where the last one
// stopped. The platform routine also keeps both end points there, and the surface test in
// setup.cpp reads them.
f64 single(u32 bits) { return ppc::single_to_double(bits); }

// The track's gap from 0.93 over the lap's end to 0.01, as the search
// builds it in.
TrackGap search_gap() { return {single(0x3F6E147B), single(0x3C23D70A), single(0x3D8F5C28), single(0x3DA3D709)}; }
constexpr u32 kSearchStepBits = 0x39D1B717;  // 0.0004

// The search's frame: three chord scratches, Q, P and the spline point L.
constexpr u32 kFirstScratch = 0x08, kSecondScratch = 0x20, kLoopScratch = 0x38;
constexpr u32 kPrevious = 0x60, kCurrent = 0x6C, kLocal = 0x78;

// The platform's frame: d = B - A, end B, end A.
constexpr u32 kSpan = 0x10, kEndB = 0x1C, kEndA = 0x28;

constexpr u32 kPlatformJoint = 4;
constexpr u32 kLineA = 49, kLineMiddle = 51, kLineB = 53;
constexpr u8 kSlanted = 2, kUpright = 1;

constexpr u32 kPiBits = 0x40490FDB, kFifteenDegreesBits = 0x3E860A92;
// These are 0.35 and 0.65, the fractions of the way from A to B between which the middle line
// lies.
constexpr u32 kMiddleStartBits = 0x3EB33333, kMiddleEndBits = 0x3F266666;
constexpr f64 kSlantedLength = 10.0, kUprightHeight = 30.0, kFlatLength = 5.0;

// The end points travel in f1 to f4 and the line number in r3. K numbers the calls to mpLineSetPos
// in code order, 0 to 6, over all three end shapes.
template <u32 K>
void set_line(Cpu& cpu, u32 line, f64 x1, f64 y1, f64 x2, f64 y2) {
  constexpr u32 self = at::grEllacross_801F0D20;
  set_fpr(cpu.regs, 1, x1);
  set_fpr(cpu.regs, 2, y1);
  set_fpr(cpu.regs, 3, x2);
  set_fpr(cpu.regs, 4, y2);
  call_args<self, at::mpLineSetPos, K>(cpu, line);
}

template <u32 Fn, u32 K>
f64 trig(Cpu& cpu, f64 angle) {
  constexpr u32 self = at::grEllacross_801F0D20;
  set_fpr(cpu.regs, 1, angle);
  call_from<self, Fn, K>(cpu);
  return cpu.regs.fpr[1].ps0;
}

// The crossing of one edge: its parameter, and its point at `out`.
template <u32 K>
void find_crossing(Cpu& cpu, u32 gp, u32 joint_field, u32 parameter_field, u32 out) {
  constexpr u32 self = at::grEllacross_801F0D20;
  const u32 joint = rt::read32(cpu, gp + joint_field);
  // The field is both the start and the result of the search, so the work depends on how far the
  // crossing moved since the last pass.
  set_fpr(cpu.regs, 1, f32_at(cpu, gp + parameter_field));
  call_args<self, at::grEllacross_801F094C, K>(cpu, joint, rt::read32(cpu, joint + 0x18), out);
  store_f32(cpu, gp + parameter_field, cpu.regs.fpr[1].ps0);
}

}  // namespace

// Finds where the spline, carried through the joint, passes z = 0, starting at the parameter in
// f1. It compares two neighbouring points, P at t and Q one step behind, and walks until they no
// longer lie strictly on the same side. The point goes to the address in r5 and t returns in f1.
void grEllacross_801F094C(Cpu& cpu) {
  constexpr u32 self = at::grEllacross_801F094C;
  const u32 joint = cpu.regs.gpr[3], spline = cpu.regs.gpr[4], out = cpu.regs.gpr[5];
  f64 t = cpu.regs.fpr[1].ps0;
  rt::Frame frame = rt::frame_enter(cpu, 232);
  const u32 sp = cpu.regs.gpr[1];
  // The four singles are 0.93, 0.01, about 0.07 (from 0.93 up to 1) and about 0.08 (that plus
  // 0.01).
  const TrackGap gap = search_gap();
  const f64 step = single(kSearchStepBits);
  const u32 local = sp + kLocal, current = sp + kCurrent, previous = sp + kPrevious;

  track_gap_point<self, at::splGetSplinePoint, 0, 0, 0>(cpu, gap, local, spline, t, sp + kFirstScratch);
  call_from<self, at::lb_8000B1CC, 0>(cpu, {joint, local, current});
  // One step back may pass the lap's start: 0.0002 - 0.0004 is -0.0002, which wraps to 0.9998.
  f64 u = ppc::fsubs(t, step);
  if (u < 0.0) u = ppc::fadds(u, 1.0);
  track_gap_point<self, at::splGetSplinePoint, 3, 1, 1>(cpu, gap, local, spline, u, sp + kSecondScratch);
  call_from<self, at::lb_8000B1CC, 1>(cpu, {joint, local, previous});

  // The signed step that raises z, judged once from the slope at the start: positive when P is
  // higher than Q. The loop uses it unchanged.
  const f64 toward = f32_at(cpu, current + 8) > f32_at(cpu, previous + 8) ? step : -step;
  for (;;) {
    const f64 qz = f32_at(cpu, previous + 8), pz = f32_at(cpu, current + 8);
    // A point exactly on the plane ends the search too, since both comparisons are strict. If the
    // first pair already straddles the plane, t comes back unchanged.
    if (!((qz > 0.0 && pz > 0.0) || (qz < 0.0 && pz < 0.0))) break;
    // Below the plane the walk climbs, above it descends. With z rising along t and P at z = -2, t
    // grows by 0.0004; at z = 2 it shrinks by as much.
    t = ppc::fadds(t, pz < 0.0 ? toward : -toward);
    if (t > 1.0)
      t = ppc::fsubs(t, 1.0);
    else if (t < 0.0)
      t = ppc::fadds(t, 1.0);
    // P must become Q before the new point overwrites it, or the pair would no longer span the
    // step just taken.
    copy_words(cpu, previous, current, 12);
    track_gap_point<self, at::splGetSplinePoint, 6, 2, 2>(cpu, gap, local, spline, t, sp + kLoopScratch);
    call_from<self, at::lb_8000B1CC, 2>(cpu, {joint, local, current});
  }
  // The result is the last point sampled, not one interpolated onto the plane, so its z may be
  // slightly off 0.
  copy_words(cpu, out, current, 12);
  cpu.regs.fpr[1].ps0 = t;
}

// Both crossings come first, since the end shapes and the middle line are built from them; the
// calls on joint 4 stand before and after the line changes.
void grEllacross_801F0D20(Cpu& cpu) {
  constexpr u32 self = at::grEllacross_801F0D20;
  const u32 g = cpu.regs.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, 0x58);
  const u32 sp = cpu.regs.gpr[1];
  const u32 gp = rt::read32(cpu, g + tul_gobj::user_data);
  const u32 a = sp + kEndA, b = sp + kEndB;
  find_crossing<0>(cpu, gp, mo::edge_a_joint, mo::end_a_parameter, a);
  find_crossing<1>(cpu, gp, mo::edge_b_joint, mo::end_b_parameter, b);
  call_args<self, at::mpLib_80057424>(cpu, kPlatformJoint);

  const auto x = [&](u32 p) { return f32_at(cpu, p); };
  const auto y = [&](u32 p) { return f32_at(cpu, p + 4); };
  const u8 shape = u8(read_byte_bits(cpu, gp + mo::platform_flags, mo::kEndShape));
  // The shape is a two-bit value; the main object's init sets it to 2, and 0 and 3 both fall to
  // the flat case.
  if (shape == kSlanted) {
    const f64 pi = single(kPiBits), tilt = single(kFifteenDegreesBits);
    set_fpr(cpu.regs, 1, ppc::fsubs(y(b), y(a)));
    set_fpr(cpu.regs, 2, ppc::fsubs(x(b), x(a)));
    call_from<self, at::atan2f>(cpu);
    const f64 theta = cpu.regs.fpr[1].ps0;
    // Line A's outer end points away from B, hence the half turn, and both outer ends tilt upward.
    // On a level platform the angles are 165 and 15 degrees, so each outer end lies about 9.66 out
    // and 2.59 up.
    const f64 out_a = ppc::fsubs(ppc::fadds(pi, theta), tilt);
    const f64 out_b = ppc::fadds(tilt, theta);
    const f64 sin_a = trig<at::sinf, 0>(cpu, out_a);
    const f64 cos_a = trig<at::cosf, 0>(cpu, out_a);
    const f64 ya = ppc::fmadds(kSlantedLength, sin_a, y(a));
    const f64 xa = ppc::fmadds(kSlantedLength, cos_a, x(a));
    // Line A runs from its outer end to A and line B from B outward, so the order stays A to B in
    // all three shapes.
    set_line<0>(cpu, kLineA, xa, ya, x(a), y(a));
    const f64 sin_b = trig<at::sinf, 1>(cpu, out_b);
    const f64 cos_b = trig<at::cosf, 1>(cpu, out_b);
    const f64 yb = ppc::fmadds(kSlantedLength, sin_b, y(b));
    const f64 xb = ppc::fmadds(kSlantedLength, cos_b, x(b));
    set_line<1>(cpu, kLineB, x(b), y(b), xb, yb);
  } else if (shape == kUpright) {
    set_line<2>(cpu, kLineA, x(a), ppc::fadds(kUprightHeight, y(a)), x(a), y(a));
    set_line<3>(cpu, kLineB, x(b), y(b), x(b), ppc::fadds(kUprightHeight, y(b)));
  } else {
    // The flat ends stay horizontal even when the platform itself slopes.
    set_line<4>(cpu, kLineA, ppc::fsubs(x(a), kFlatLength), y(a), x(a), y(a));
    set_line<5>(cpu, kLineB, x(b), y(b), ppc::fadds(kFlatLength, x(b)), y(b));
  }

  rt::guest_memmove(cpu, gp + mo::end_a, a, 12);
  rt::guest_memmove(cpu, gp + mo::end_b, b, 12);
  const u32 d = sp + kSpan;
  call_args<self, at::lbVector_Diff>(cpu, b, a, d);
  const f64 from = single(kMiddleStartBits), to = single(kMiddleEndBits);
  // With A at (-10, 0) and B at (10, 4), d is (20, 4) and the line runs from (-3, 1.4) to (3,
  // 2.6).
  set_line<6>(cpu, kLineMiddle, ppc::fmadds(from, x(d), x(a)), ppc::fmadds(from, y(d), y(a)),
              ppc::fmadds(to, x(d), x(a)), ppc::fmadds(to, y(d), y(a)));
  call_args<self, at::mpLib_80055E24>(cpu, kPlatformJoint);
  call_args<self, at::mpLib_8005667C>(cpu, kPlatformJoint);
}

}  // namespace korv::game::tu::u_vantor_gr_grellacross
