// The display camera framed to the laid-out trophies: the home camera, the
// fitted field of view and its zoom range, the turn limits, and the display
// model moved to the layout's centre and scaled to cover it.
#include "game/records/trophy_display.h"
#include "game/shared/float_compare.h"
#include "game/shared/fpr_value.h"
#include "game/shared/jobj_matrix_calls.h"
#include "game/shared/stack_conversions.h"
#include "game/shared/word_copy.h"
#include "game/tu/vantor__ty__tydisplay/addresses.h"
#include "game/tu/vantor__ty__tydisplay/ports.h"

namespace korv::game::tu::u_vantor_ty_tydisplay {

namespace {

namespace td = trophy_display;

// The caller's address handed to call_from with every guest call below. The index K tells repeated
// calls to one target apart: the three joint checks take 0, 2 and 3 because the scale check's
// assert takes 1.
constexpr u32 self = at::_tyDisplay_80319EF0;
constexpr u32 kFrame = 128;
// Offsets from r1: three vectors of 12 bytes each, then the scratch the number conversions go
// through. All lie below the registers saved from 0x50 up.
constexpr u32 kCentre = 0x1C, kEye = 0x28, kInterest = 0x34, kScratch = 0x48;
constexpr u32 kModelLine = 916, kScaleLine = 652, kScaleXLine = 776, kScaleZLine = 806;

f64 c(Cpu& cpu, u32 addr) { return f32_at(cpu, addr); }

// The constant at 804DDF74 serves as zero here. A NaN compares false and comes back unchanged.
f64 guest_abs(Cpu& cpu, f64 v) { return fcmp_less(cpu.regs, v, c(cpu, at::tyDisplay_804DDF74)) ? ppc::fneg(v) : v; }

f64 to_single(Cpu& cpu, i32 k) {
  return signed_to_single_through(cpu, cpu.regs.gpr[1] + kScratch, k, at::tyDisplay_804DDFB8);
}

template <u32 K>
void check_framed_joint(Cpu& cpu, u32 joint, u32 line) {
  if (joint == 0) call_from<self, at::__assert, K>(cpu, {at::tyDisplay_JointFile, line, at::tyDisplay_JointExpression});
}

// The guest call takes `half` in f1 and `distance` in f2, so their order matters. Its result in f1
// is scaled by 804DDFF0.
template <u32 K>
f64 angle_of(Cpu& cpu, f64 half, f64 distance) {
  set_fpr(cpu.regs, 1, half);
  set_fpr(cpu.regs, 2, distance);
  call_from<self, at::lb_8000D008, K>(cpu);
  return ppc::fmuls(c(cpu, at::tyDisplay_804DDFF0), cpu.regs.fpr[1].ps0);
}

// Needs the layout's bounds and the trophy count to be final. Each stage stores its result in the
// state and later stages read it back, so the width must precede the field of view, and the field
// of view the zoom range.
void frame_camera(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const u32 sp = r.gpr[1];
  const u32 layout = rt::read32(cpu, at::_tyDisplay_804D6F14);
  const u32 state = rt::read32(cpu, at::_tyDisplay_804D6F18);
  const u32 scene = rt::read32(cpu, at::_tyDisplay_804D6F1C);
  const u32 cam = rt::read32(cpu, rt::read32(cpu, state + td::state::camera_gobj) + 0x28);
  const f64 half = c(cpu, at::tyDisplay_804DDFAC);

  // Centre and home interest.
  const f64 lx = c(cpu, layout + td::layout::min_x);
  const f64 dx = guest_abs(cpu, ppc::fsubs(c(cpu, layout + td::layout::max_x), lx));
  // The midpoint as low + extent * half: with half at 0.5, bounds of -10 and 30 give 40 * 0.5 - 10
  // = 10.
  store_f32(cpu, sp + kInterest, ppc::fmadds(dx, half, lx));
  store_f32(cpu, sp + kInterest + 4, c(cpu, at::tyDisplay_804DDF74));
  const f64 lz = c(cpu, layout + td::layout::min_z);
  const f64 dz = guest_abs(cpu, ppc::fsubs(c(cpu, layout + td::layout::max_z), lz));
  const f64 cz = ppc::fmadds(dz, c(cpu, at::tyDisplay_804DDFAC), lz);
  store_f32(cpu, sp + kInterest + 8, cz);
  // The centre is kept before the interest's z is moved back by 804DDFC8, since the eye and the
  // display model are both placed from the unmoved centre.
  copy_words(cpu, sp + kCentre, sp + kInterest, 12);
  store_f32(cpu, sp + kInterest + 8, ppc::fsubs(cz, c(cpu, at::tyDisplay_804DDFC8)));
  copy_words(cpu, state + td::state::home_interest, sp + kInterest, 12);

  // Home eye: in front of the centre, at the camera's own height.
  call_from<self, at::TUL_CObjGetEyePosition>(cpu, {cam, sp + kEye});
  // Only y survives from the camera's current eye; x and z are overwritten from the centre.
  store_f32(cpu, sp + kEye, c(cpu, sp + kCentre));
  store_f32(cpu, sp + kEye + 8, ppc::fadds(c(cpu, at::tyDisplay_804DDFCC), c(cpu, sp + kCentre + 8)));
  copy_words(cpu, state + td::state::home_eye, sp + kEye, 12);
  call_from<self, at::TUL_CObjSetInterest>(cpu, {cam, sp + kInterest});
  call_from<self, at::TUL_CObjSetEyePosition>(cpu, {cam, sp + kEye});

  // Widen the field of view until the layout's width fits.
  const f64 width = guest_abs(cpu, ppc::fsubs(c(cpu, layout + td::layout::max_x), c(cpu, layout + td::layout::min_x)));
  // The stored width already holds one margin (804DDFD0); the interest range further down adds
  // another on top.
  store_f32(cpu, state + td::state::layout_width, ppc::fadds(c(cpu, at::tyDisplay_804DDFD0), width));
  store_f32(cpu, state + td::state::home_fov, c(cpu, at::tyDisplay_804DDFD4));
  // At the distance 804DDFCC, half the view reaches distance * tan(fov / 2). The angle grows by
  // 804DDFA8 until that is no longer less than half the width, so a start value that already fits
  // is kept. f1 is loaded anew each round because tanf returns its result there.
  for (;;) {
    set_fpr(r, 1, ppc::fmuls(c(cpu, at::tyDisplay_804DDFA0), ppc::fmuls(c(cpu, state + td::state::home_fov), half)));
    call_from<self, at::tanf>(cpu);
    const f64 reach = ppc::fmuls(c(cpu, at::tyDisplay_804DDFCC), r.fpr[1].ps0);
    if (!fcmp_less(r, reach, ppc::fmuls(c(cpu, state + td::state::layout_width), half))) break;
    store_f32(cpu, state + td::state::home_fov, ppc::fadds(c(cpu, state + td::state::home_fov), c(cpu, at::tyDisplay_804DDFA8)));
  }
  // A fitted angle under 804DDFD8 is replaced by a separate constant, not raised to that limit.
  if (fcmp_less(r, c(cpu, state + td::state::home_fov), c(cpu, at::tyDisplay_804DDFD8)))
    store_f32(cpu, state + td::state::home_fov, c(cpu, at::tyDisplay_804DDFDC));
  set_fpr(r, 1, c(cpu, state + td::state::home_fov));
  call_from<self, at::TUL_CObjSetFov>(cpu, {cam});

  // Zoom range and step.
  const i32 n = i32(rt::read32(cpu, state + td::state::trophy_count));
  store_f32(cpu, state + td::state::min_fov,
            ppc::fmadds(to_single(cpu, n), c(cpu, at::tyDisplay_804DDFE0), c(cpu, at::tyDisplay_804DDFD8)));
  const f64 fov = c(cpu, state + td::state::home_fov);
  store_f32(cpu, state + td::state::max_fov, ppc::fadds(fov, ppc::fdivs(fov, c(cpu, at::tyDisplay_804DDFE4))));
  // The divisor is the number of steps that crosses the whole zoom range, chosen by the final home
  // angle. Both ends of the range must be stored before the division.
  const u32 steps = fcmp_less(r, c(cpu, state + td::state::home_fov), c(cpu, at::tyDisplay_804DDFD8)) ? at::tyDisplay_804DDFE8
                                                                                               : at::tyDisplay_804DDFEC;
  store_f32(cpu, state + td::state::fov_step,
            ppc::fdivs(ppc::fsubs(c(cpu, state + td::state::max_fov), c(cpu, state + td::state::min_fov)), c(cpu, steps)));

  // Interest range along x, then the two turn limits.
  f64 w = ppc::fadds(c(cpu, at::tyDisplay_804DDFD0), c(cpu, state + td::state::layout_width));
  // fnmsubs(w, half, x) is x - w * half, the mirror of the fmadds for the upper end, so the range
  // is centred on the home interest's x.
  store_f32(cpu, state + td::state::min_interest_x, ppc::fnmsubs(w, half, c(cpu, state + td::state::home_interest)));
  w = ppc::fadds(c(cpu, at::tyDisplay_804DDFD0), c(cpu, state + td::state::layout_width));
  store_f32(cpu, state + td::state::max_interest_x, ppc::fmadds(w, half, c(cpu, state + td::state::home_interest)));
  const f64 range = ppc::fsubs(c(cpu, state + td::state::max_interest_x), c(cpu, state + td::state::min_interest_x));
  // The yaw limit comes from half the interest range, the pitch limit from half the layout's
  // width, both against the eye's distance from the centre.
  store_f32(cpu, state + td::state::yaw_limit, angle_of<0>(cpu, ppc::fmuls(range, half), c(cpu, at::tyDisplay_804DDFCC)));
  store_f32(cpu, state + td::state::pitch_limit,
            angle_of<1>(cpu, ppc::fmuls(c(cpu, state + td::state::layout_width), half), c(cpu, at::tyDisplay_804DDFCC)));

  // The display model to the centre.
  const u32 model = rt::read32(cpu, rt::read32(cpu, scene + td::scene::model_gobj) + 0x28);
  check_framed_joint<0>(cpu, model, kModelLine);
  copy_words(cpu, model + tul_jobj::translate, sp + kCentre, 12);
  jobj_mark_mtx_dirty_if_clean<self, 0>(cpu, model);

  // The scale that covers the layout, stepped from n / 30.
  const i32 q = n / 30;
  const f64 ez = ppc::fadds(c(cpu, at::tyDisplay_804DDFD0),
                            ppc::fsubs(c(cpu, layout + td::layout::max_z), c(cpu, layout + td::layout::min_z)));
  const f64 ex = ppc::fsubs(c(cpu, layout + td::layout::max_x), c(cpu, layout + td::layout::min_x));
  // The z extent carries its margin into the comparison; the x extent gets one only when it is
  // chosen.
  const f64 e = fcmp_less(r, ez, ex) ? ppc::fadds(c(cpu, at::tyDisplay_804DDFD0), ex) : ez;
  f64 s = to_single(cpu, q);
  const auto cover = [&] { return ppc::fmuls(c(cpu, at::tyDisplay_804DDFF4), s); };
  // Climbing stops at the first scale whose cover is not below the extent, descending at the first
  // whose cover is not above it. A descent can therefore end less than one step short of the
  // extent.
  if (fcmp_less(r, cover(), e)) {
    while (fcmp_less(r, cover(), e)) s = ppc::fadds(s, c(cpu, at::tyDisplay_804DDFA8));
  } else {
    while (fcmp_greater(r, cover(), e)) s = ppc::fsubs(s, c(cpu, at::tyDisplay_804DDFA8));
  }
  if (fcmp_greater(r, s, c(cpu, at::tyDisplay_804DDF88)) || fcmp_less(r, s, c(cpu, at::tyDisplay_804DDF8C))) {
    // OSReport is variadic, and under the PowerPC calling convention a condition bit tells such a
    // callee whether floating-point arguments were passed in registers; none are here.
    clear_float_args_flag(cpu);
    call_from<self, at::OSReport>(cpu, {at::tyDisplay_ScaleReport});
    call_from<self, at::__assert, 1>(cpu, {at::tyDisplay_SourceFile, kScaleLine, at::tyDisplay_ScaleExpression});
  }
  // Only the test is truncated: a scale of 0.9 leaves the joint as it was, while 1.5 is stored as
  // 1.5.
  if (truncate_through(cpu, sp + kScratch, s) == 0) return;
  u32 joint = rt::read32(cpu, scene + td::scene::scaled_joint);
  check_framed_joint<2>(cpu, joint, kScaleXLine);
  store_f32(cpu, joint + tul_jobj::scale, s);
  jobj_mark_mtx_dirty_if_clean<self, 1>(cpu, joint);
  // The joint is read again from the scene after the guest calls. Only x and z are scaled; the y
  // scale between them keeps its value.
  joint = rt::read32(cpu, scene + td::scene::scaled_joint);
  check_framed_joint<3>(cpu, joint, kScaleZLine);
  store_f32(cpu, joint + tul_jobj::scale + 8, s);
  jobj_mark_mtx_dirty_if_clean<self, 2>(cpu, joint);
}

}  // namespace

// The body is a separate function so that its early return still passes through the restores here.
// Those must use the same offsets as the saves: r31 at 0x5C and f31 at 0x78, which ends exactly at
// the 128-byte frame.
void _tyDisplay_80319EF0(Cpu& cpu) {
  const u32 entry_lr = cpu.regs.lr;
  enter_frame(cpu, kFrame);
  for (u32 n = 31; n >= 28; --n) save_fpr(cpu, n, 0x60 + 8 * (n - 28));
  for (u32 n = 31; n >= 28; --n) save_gpr(cpu, n, 0x50 + 4 * (n - 28));
  frame_camera(cpu);
  restore_gprs(cpu, 28, 0x50);
  for (u32 n = 28; n < 32; ++n) restore_fpr(cpu, n, 0x60 + 8 * (n - 28));
  leave_frame(cpu, kFrame);
  leave_block_port(cpu, entry_lr);
}

}  // namespace korv::game::tu::u_vantor_ty_tydisplay
