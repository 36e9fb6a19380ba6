// The ECB loads: from skeleton joints, of fixed extent, interpolated, and the
// sources they read.
#include "game/tu/vantor__mp__mpcoll/mpcoll_steps.h"

namespace korv::game::tu::u_vantor_mp_mpcoll {

// ---- ECB loads ----------------------------------------------------------------

namespace {

// A reset request zeroes the working box first; then the box is saved.
void reset_and_save_ecb(Cpu& cpu, u32 c) {
  // The request is served once: the flag is cleared here, so the next load keeps the box unless a
  // new reset is asked for.
  if (rt::read32(cpu, c + cd::ecb_flags) & cd::ecb_reset) {
    for (u32 i = 0; i < 8; ++i) store_f32(cpu, c + cd::ecb + 4 * i, 0.0);
    rt::write32(cpu, c + cd::ecb_flags, rt::read32(cpu, c + cd::ecb_flags) & ~cd::ecb_reset);
  }
  // Saved after the zeroing, so following a reset the last box is zero too and no old extent
  // remains in it.
  copy_ecb(cpu, c + cd::ecb_last, c + cd::ecb);
}

// A range update in the work box: below the minimum, else above the maximum.
void widen_min_first(Cpu& cpu, u32 min, u32 max, f64 v) {
  // A value moves at most one end, which is enough while min is not above max. NaN fails both
  // comparisons and leaves the range alone.
  if (fcmp_less(cpu.regs, v, f32_at(cpu, min)))
    store_f32(cpu, min, v);
  else if (fcmp_greater(cpu.regs, v, f32_at(cpu, max)))
    store_f32(cpu, max, v);
}
// The same, the maximum tested first.
void widen_max_first(Cpu& cpu, u32 min, u32 max, f64 v) {
  if (fcmp_greater(cpu.regs, v, f32_at(cpu, max)))
    store_f32(cpu, max, v);
  else if (fcmp_less(cpu.regs, v, f32_at(cpu, min)))
    store_f32(cpu, min, v);
}

// |b - a| as the guest forms it: the difference, recomputed and negated when below 0.
f64 span(Cpu& cpu, u32 low, u32 high) {
  const f64 d = ppc::fsubs(f32_at(cpu, high), f32_at(cpu, low));
  return fcmp_greater(cpu.regs, 0.0, d) ? ppc::fneg(ppc::fsubs(f32_at(cpu, high), f32_at(cpu, low))) : d;
}
// A minimum size from the source, at least 4.0.
f64 minimum_size(Cpu& cpu, u32 addr) {
  const f64 m = f32_at(cpu, addr);
  return fcmp_greater(cpu.regs, 4.0, m) ? 4.0 : m;
}

// Load options of the joint-measured ECB.
constexpr u32 kBottomAtPosition = 0x01;
// Leaves out the 2.0 added on each side of the measured joints.
constexpr u32 kNoMargin = 0x04;
// Replaces the measured width by -1.0 to 1.0.
constexpr u32 kNarrow = 0x08;
// Makes the box 2.0 high.
constexpr u32 kShort = 0x10;
constexpr u32 kMeasuredJoints = 6;

}  // namespace

// Measures the box around six joints relative to the record's position, adjusts it by the option
// bits and stores it as the target. The working box is not changed here except by a reset;
// mpCollInterpolateECB moves it toward the target later.
void mpColl_LoadECB_JObj(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 96);
  rt::Regs& r = cpu.regs;
  const u32 c = r.gpr[3];
  const u32 options = r.gpr[4] & 0xFF;
  const u32 sp = r.gpr[1];
  const u32 min_x = sp + 8, min_y = sp + 12, max_x = sp + 16, max_y = sp + 20;
  const u32 world = sp + 24;
  reset_and_save_ecb(cpu, c);
  const f64 px = f32_at(cpu, c + cd::position);
  const f64 py = f32_at(cpu, c + cd::position + 4);
  for (u32 j = 0; j < kMeasuredJoints; ++j) {
    // The joints are six consecutive words starting 4 bytes into the source parameters. Each world
    // position lands in the same stack vector.
    call_args<kBody, at::lb_8000B1CC>(cpu, rt::read32(cpu, c + cd::source_params + 4 + 4 * j), 0, world);
    const f64 dx = ppc::fsubs(f32_at(cpu, world), px);
    const f64 dy = ppc::fsubs(f32_at(cpu, world + 4), py);
    // The first joint seeds both ends of each range. Starting from 0 instead would force the
    // position itself into the box.
    if (j == 0) {
      store_f32(cpu, max_x, dx);
      store_f32(cpu, min_x, dx);
      store_f32(cpu, max_y, dy);
      store_f32(cpu, min_y, dy);
    } else {
      widen_min_first(cpu, min_x, max_x, dx);
      widen_min_first(cpu, min_y, max_y, dy);
    }
  }
  if (!(options & kNoMargin)) {
    store_f32(cpu, min_x, ppc::fsubs(f32_at(cpu, min_x), 2.0));
    store_f32(cpu, max_x, ppc::fadds(f32_at(cpu, max_x), 2.0));
    store_f32(cpu, min_y, ppc::fsubs(f32_at(cpu, min_y), 2.0));
    store_f32(cpu, max_y, ppc::fadds(f32_at(cpu, max_y), 2.0));
  }
  const f64 width_min = minimum_size(cpu, c + cd::source_params + 36);
  const f64 w = span(cpu, min_x, max_x);
  if (fcmp_greater(r, width_min, w)) {
    store_f32(cpu, max_x, ppc::fmuls(0.5, w));
    store_f32(cpu, min_x, ppc::fneg(f32_at(cpu, max_x)));
  }
  const f64 height_min = minimum_size(cpu, c + cd::source_params + 32);
  const f64 h = span(cpu, min_y, max_y);
  if (fcmp_greater(r, height_min, h)) {
    const f64 half = ppc::fmuls(0.5, h);
    const f64 mid = ppc::fmuls(0.5, ppc::fadds(f32_at(cpu, max_y), f32_at(cpu, min_y)));
    store_f32(cpu, max_y, ppc::fadds(mid, half));
    store_f32(cpu, min_y, ppc::fsubs(mid, half));
  }
  // Widens each side separately to at least 2.0 from the centre line: -1.5 to 5 becomes -2 to 5.
  if (!(options & kNarrow)) {
    const f64 hi = f32_at(cpu, max_x);
    store_f32(cpu, max_x, fcmp_greater(r, 2.0, hi) ? 2.0 : hi);
    const f64 lo = f32_at(cpu, min_x);
    store_f32(cpu, min_x, fcmp_greater(r, lo, -2.0) ? -2.0 : lo);
  } else {
    store_f32(cpu, min_x, -1.0);
    store_f32(cpu, max_x, 1.0);
  }
  if (options & kBottomAtPosition) {
    // Pins the bottom to the record's position, whatever the joints measured. With kShort the top
    // then sits at 2.0.
    store_f32(cpu, min_y, 0.0);
    if (options & kShort) store_f32(cpu, max_y, 2.0);
  } else {
    // The bottom may lie above the position but not below it.
    if (fcmp_greater(r, 0.0, f32_at(cpu, min_y))) store_f32(cpu, min_y, 0.0);
    if (options & kShort) {
      // The short box is centred on the measured one and then lifted if it reaches below 0. A
      // range of 0 to 1 has its middle at 0.5, giving -0.5 to 1.5, which becomes 0 to 2.
      const f64 mid = ppc::fmuls(0.5, ppc::fadds(f32_at(cpu, min_y), f32_at(cpu, max_y)));
      store_f32(cpu, min_y, ppc::fsubs(mid, 1.0));
      store_f32(cpu, max_y, ppc::fadds(1.0, mid));
      if (fcmp_greater(r, 0.0, f32_at(cpu, min_y))) {
        store_f32(cpu, min_y, 0.0);
        store_f32(cpu, max_y, 2.0);
      }
    }
  }
  const u32 t = c + cd::ecb_target;
  // The side points sit at half height plus an offset from the source parameters.
  const auto side_y = [&] {
    return ppc::fadds(f32_at(cpu, c + cd::source_params + 28),
                      ppc::fmuls(0.5, ppc::fadds(f32_at(cpu, min_y), f32_at(cpu, max_y))));
  };
  store_f32(cpu, t + pt::top + pt::x, 0.0);
  copy_single(cpu, t + pt::top + pt::y, max_y);
  store_f32(cpu, t + pt::bottom + pt::x, 0.0);
  copy_single(cpu, t + pt::bottom + pt::y, min_y);
  copy_single(cpu, t + pt::right + pt::x, max_x);
  store_f32(cpu, t + pt::right + pt::y, side_y());
  copy_single(cpu, t + pt::left + pt::x, min_x);
  store_f32(cpu, t + pt::left + pt::y, side_y());
  // From here on the target counts as loaded.
  set_bit(cpu, c + cd::state_bits, cd::ecb_unset_bit, 0);
}

namespace {

// The single at addr, +0.0 when below 0.0 (-0.0 and NaN stay).
void f32_clamp_nonnegative(Cpu& cpu, u32 addr) {
  if (fcmp_less(cpu.regs, f32_at(cpu, addr), 0.0)) store_f32(cpu, addr, 0.0);
}
// The single at addr, -0.0 when above 0.0.
void f32_clamp_nonpositive(Cpu& cpu, u32 addr) {
  if (fcmp_greater(cpu.regs, f32_at(cpu, addr), 0.0)) rt::write32(cpu, addr, 0x80000000);
}

// A size below 3.0 becomes -1.5 .. 1.5.
void minimum_extent(Cpu& cpu, u32 high, u32 low) {
  // Written so that NaN returns as well. A small range is replaced, not stretched: 0 to 2 becomes
  // -1.5 to 1.5.
  if (!fcmp_greater(cpu.regs, 3.0, ppc::fsubs(f32_at(cpu, high), f32_at(cpu, low)))) return;
  store_f32(cpu, high, 1.5);
  store_f32(cpu, low, ppc::fneg(f32_at(cpu, high)));
}

}  // namespace

// Builds the target from four distances in the source parameters, turned by ecb_angle when that is
// not zero. The distances are stored unsigned around the position, so bottom and left are negated
// on the way in.
void mpColl_LoadECB_Fixed(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 72);
  rt::Regs& r = cpu.regs;
  const u32 c = r.gpr[3];
  const u32 sp = r.gpr[1];
  const u32 top = sp + 8, bottom = sp + 12, right = sp + 16, left = sp + 20;
  const u32 src = c + cd::source_params;
  const f64 a = f32_at(cpu, cd::ecb_angle + c);
  reset_and_save_ecb(cpu, c);
  store_f32(cpu, bottom, ppc::fneg(f32_at(cpu, src + 4)));
  copy_single(cpu, top, src);
  // The two side distances swap with the facing. With 5 at src + 8 and 3 at src + 12, facing 1
  // gives -3 to 5 and any other value gives -5 to 3.
  if (rt::read16(cpu, c + cd::facing) == 1) {
    copy_single(cpu, right, src + 8);
    store_f32(cpu, left, ppc::fneg(f32_at(cpu, src + 12)));
  } else {
    copy_single(cpu, right, src + 12);
    store_f32(cpu, left, ppc::fneg(f32_at(cpu, src + 8)));
  }
  if (!fcmp_equal(r, a, 0.0)) {
    r.fpr[1].ps0 = a;
    call_through(cpu, at::sinf, 0);
    const f64 s = r.fpr[1].ps0;
    // The angle has to be loaded again, because sinf returns its result in f1.
    r.fpr[1].ps0 = a;
    call_through(cpu, at::cosf, 0);
    const f64 co = r.fpr[1].ps0;
    // All four extents are read before the fields are zeroed below, as the turned box is built in
    // the same fields.
    const f64 t = f32_at(cpu, top), b = f32_at(cpu, bottom), rx = f32_at(cpu, right), lx = f32_at(cpu, left);
    const f64 m = ppc::fmuls(0.5, ppc::fadds(rx, lx));
    // Starting at zero keeps the position inside the turned box, since the widening only moves the
    // ends outward.
    for (const u32 field : {left, bottom, right, top}) store_f32(cpu, field, 0.0);
    const auto widen = [&](f64 x, f64 y) {
      widen_max_first(cpu, left, right, x);
      widen_max_first(cpu, bottom, top, y);
    };
    // Turns the point (0, t) into (-t sin, t cos). At a quarter turn a top of 10 becomes (-10, 0)
    // and so widens the left side.
    widen(ppc::fmuls(ppc::fneg(t), s), ppc::fmuls(t, co));
    widen(ppc::fmuls(ppc::fneg(b), s), ppc::fmuls(b, co));
    for (const f64 side : {rx, lx})
      widen(ppc::fmsubs(side, co, ppc::fmuls(m, s)), ppc::fmadds(side, s, ppc::fmuls(m, co)));
  }
  // Without a turn, a negative source distance would put an end on the wrong side of the position.
  // These clamps bring it back to zero.
  f32_clamp_nonnegative(cpu, top);
  f32_clamp_nonpositive(cpu, bottom);
  f32_clamp_nonnegative(cpu, right);
  f32_clamp_nonpositive(cpu, left);
  // Runs after the clamps, which can collapse a range to nothing.
  minimum_extent(cpu, top, bottom);
  minimum_extent(cpu, right, left);
  const u32 tg = c + cd::ecb_target;
  store_f32(cpu, tg + pt::top + pt::x, 0.0);
  copy_single(cpu, tg + pt::top + pt::y, top);
  store_f32(cpu, tg + pt::bottom + pt::x, 0.0);
  copy_single(cpu, tg + pt::bottom + pt::y, bottom);
  // Taken after the minimum size is applied, so the side points match the final top and bottom.
  const f64 mid = ppc::fmuls(0.5, ppc::fadds(f32_at(cpu, top), f32_at(cpu, bottom)));
  copy_single(cpu, tg + pt::right + pt::x, right);
  store_f32(cpu, tg + pt::right + pt::y, mid);
  copy_single(cpu, tg + pt::left + pt::x, left);
  store_f32(cpu, tg + pt::left + pt::y, mid);
  set_bit(cpu, c + cd::state_bits, cd::ecb_unset_bit, 0);
}

// Loads the target from a caller's block at r4 instead of the record's source. The block holds the
// top y, the bottom y, the left point and then the right point, so left comes before right.
void mpColl_80042C58(Cpu& cpu) {
  const u32 c = cpu.regs.gpr[3];
  const u32 s = cpu.regs.gpr[4];
  reset_and_save_ecb(cpu, c);
  const u32 t = c + cd::ecb_target;
  store_f32(cpu, t + pt::top + pt::x, 0.0);
  copy_single(cpu, t + pt::top + pt::y, s + 0x00);
  store_f32(cpu, t + pt::bottom + pt::x, 0.0);
  copy_single(cpu, t + pt::bottom + pt::y, s + 0x04);
  copy_single(cpu, t + pt::right + pt::x, s + 0x10);
  copy_single(cpu, t + pt::right + pt::y, s + 0x14);
  copy_single(cpu, t + pt::left + pt::x, s + 0x08);
  copy_single(cpu, t + pt::left + pt::y, s + 0x0C);
  set_bit(cpu, c + cd::state_bits, cd::ecb_unset_bit, 0);
}

// Picks the loader by the record's source and then runs mpColl_80042384 on the result. When the
// bottom is locked, the target's bottom point is carried across the load.
void mpColl_LoadECB(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const u32 entry_lr = r.lr;
  enter_frame(cpu, 40);
  save_fpr(cpu, 31, 32);
  save_fpr(cpu, 30, 24);
  save_gpr(cpu, 31, 20);
  r.gpr[31] = r.gpr[3];
  const u32 c = r.gpr[31];
  const u32 bottom = c + cd::ecb_target + pt::bottom;
  const bool kept = (rt::read32(cpu, c + cd::ecb_flags) & cd::ecb_bottom_locked) != 0;
  if (kept) {
    // Held in f31 and f30, which calls preserve, because both loaders overwrite the target's
    // bottom.
    r.fpr[31] = {f32_at(cpu, bottom + pt::x), f32_at(cpu, bottom + pt::x)};
    r.fpr[30] = {f32_at(cpu, bottom + pt::y), f32_at(cpu, bottom + pt::y)};
  }
  if (rt::read32(cpu, c + cd::ecb_source) == cd::ecb_source_joints) {
    // Of the options the joint loader tests, 6 sets only kNoMargin, so the joints are taken
    // without the extra 2.0.
    r.gpr[4] = 6;
    call_guest_at_bl<at::mpColl_LoadECB, at::mpColl_LoadECB_JObj>(cpu);
  } else {
    call_guest_at_bl<at::mpColl_LoadECB, at::mpColl_LoadECB_Fixed>(cpu);
  }
  // The flag is read again after the load. If it was not set before, f31 and f30 hold no saved
  // bottom, and the check on the next line covers that case.
  if (rt::read32(cpu, c + cd::ecb_flags) & cd::ecb_bottom_locked) {
    if (!kept) rt::check_unset_register(cpu);
    store_f32(cpu, bottom + pt::x, r.fpr[31].ps0);
    store_f32(cpu, bottom + pt::y, r.fpr[30].ps0);
  }
  r.gpr[3] = c;
  call_guest_at_bl<at::mpColl_LoadECB, at::mpColl_80042384>(cpu);
  restore_fpr(cpu, 31, 32);
  restore_fpr(cpu, 30, 24);
  restore_gpr(cpu, 31, 20);
  leave_frame(cpu, 40);
  leave_block_port(cpu, entry_lr);
}

namespace {

// cur + t (target - cur) for x then y of one point, fused and rounded once.
void ecb_lerp_point(Cpu& cpu, f64 t, u32 dest, u32 src) {
  for (const u32 axis : {pt::x, pt::y}) {
    const f64 d = f32_at(cpu, dest + axis);
    const f64 diff = ppc::fsubs(f32_at(cpu, src + axis), d);
    store_f32(cpu, dest + axis, ppc::fmadds(t, diff, d));
  }
}

}  // namespace

// Moves the working box toward the target by the fraction in f1, after undoing any squeeze, and
// then checks the result for NaN.
void mpCollInterpolateECB(Cpu& cpu) {
  const f64 t = cpu.regs.fpr[1].ps0;
  rt::Frame frame = rt::frame_enter(cpu, 72);
  const u32 c = cpu.regs.gpr[3];
  const u32 cur = c + cd::ecb;
  // Copied before the saved box is put back, so it records the box as the last step left it,
  // squeezed or not.
  copy_ecb(cpu, c + cd::ecb_before_interp, cur);
  // A squeeze lasts until the next interpolation: the original box returns here, and clearing the
  // bit lets a later squeeze save again.
  if (bit(cpu, c + cd::state_bits, cd::saved_ecb_pending_bit)) {
    copy_ecb(cpu, cur, c + cd::ecb_saved);
    set_bit(cpu, c + cd::state_bits, cd::saved_ecb_pending_bit, 0);
  }
  constexpr u32 kOrder[4] = {pt::top, pt::bottom, pt::left, pt::right};
  for (const u32 p : kOrder) ecb_lerp_point(cpu, t, cur + p, c + cd::ecb_target + p);
  const u32 slots = cpu.regs.gpr[1] + 8;
  bool nan = false;
  // Visits x and y of each point in kOrder and stops at the first NaN. For k = 5 it reads the y of
  // the left point.
  for (u32 k = 0; k < 8 && !nan; ++k) {
    const u32 field = cur + kOrder[k / 2] + 4 * (k % 2);
    nan = f32_store_classify(cpu, f32_at(cpu, field), slots + 8 * k) == 1;
  }
  if (nan) {
    clear_float_args_flag(cpu);
    call_args<kBody, at::OSReport>(cpu, at::mpColl_nan_format);
    call_args<kBody, at::__assert>(cpu, at::mpColl_file_name, 1193, at::mpColl_bounds_expression);
  }
}

namespace {

// Stack slots of the joint-callback calls of the block-dispatched ports: the
// callback word, its argument word and the fctiwz image of the joint value.
struct CallbackSlots {
  u32 callback;
  u32 argument;
  u32 integer;
};

// A stage-joint callback fetched through Getter into the frame slots and, when
// set, called with the record, the joint value's integer, a contact code and
// the frame's vertical movement in f1 (kept in f31 across the calls).
template <u32 Caller, u32 Getter>
void notify_joint(Cpu& cpu, u32 c, u32 joint, u32 code, const CallbackSlots& slots) {
  rt::Regs& r = cpu.regs;
  const u32 sp = r.gpr[1];
  // Cleared first, so the argument is 0 if the getter leaves it alone.
  rt::write32(cpu, sp + slots.argument, 0);
  call_args<Caller, Getter>(cpu, joint, sp + slots.callback, sp + slots.argument);
  const u32 callback = rt::read32(cpu, sp + slots.callback);
  // A joint without a callback is normal and is passed over.
  if (callback == 0) return;
  // fctiwz leaves the integer in the low half of the double, which is why the argument is read 4
  // bytes into the slot.
  rt::write64(cpu, sp + slots.integer, ppc::bits_of(ppc::fctiwz(f32_at(cpu, c + cd::joint_notify_value))));
  set_args(cpu, {rt::read32(cpu, sp + slots.argument), joint, c, rt::read32(cpu, sp + slots.integer + 4), code});
  // The caller must have put the movement in f31 beforehand. f1 is loaded last, because the getter
  // call may change it.
  r.fpr[1].ps0 = r.fpr[31].ps0;
  call_pointer_from<Caller>(cpu, callback);
}

constexpr CallbackSlots kFloorJointSlots{16, 20, 24};
constexpr CallbackSlots kEndJointSlots{20, 16, 40};

// Vertical movement of the frame: position y - last position y.
f64 frame_rise(Cpu& cpu, u32 c) {
  return ppc::fsubs(f32_at(cpu, c + cd::position + 4), f32_at(cpu, c + cd::last_position + 4));
}

}  // namespace

// Tells the joint that owns a floor line about the contact. r3 is the record, r4 the line, r5
// picks the contact code and f1 carries the vertical movement.
void mpColl_80043268(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const u32 entry_lr = r.lr;
  enter_frame(cpu, 64);
  save_fpr(cpu, 31, 56);
  save_gprs(cpu, 29, 44);
  r.fpr[31] = r.fpr[1];
  r.gpr[29] = r.gpr[3];
  r.gpr[30] = r.gpr[5];
  r.gpr[3] = r.gpr[4];
  call_guest_at_bl<at::mpColl_80043268, at::mpJointFromLine>(cpu);
  r.gpr[31] = r.gpr[3];
  // A line that belongs to no joint ends the work here. Code 1 stands for a nonzero r5, code 2 for
  // zero.
  if (r.gpr[31] != kNone)
    notify_joint<at::mpColl_80043268, at::mpJointGetCb1>(cpu, r.gpr[29], r.gpr[31], r.gpr[30] != 0 ? 1 : 2,
                                                         kFloorJointSlots);
  restore_fpr(cpu, 31, 56);
  restore_gprs(cpu, 29, 44);
  leave_frame(cpu, 64);
  leave_block_port(cpu, entry_lr);
}

namespace {

// The stage bounds of the end of a step, read from guest data.
bool inside_end_bounds(Cpu& cpu, u32 c) {
  rt::Regs& r = cpu.regs;
  const auto upper = [&] { return f32_at(cpu, at::mpColl_bound_upper); };
  const auto lower = [&] { return f32_at(cpu, at::mpColl_bound_lower); };
  // The comparisons are strict and share one pair of bounds for x and y, so a position exactly on
  // a bound, or NaN, counts as outside.
  return fcmp_less(r, f32_at(cpu, c + cd::position), upper()) &&
         fcmp_greater(r, f32_at(cpu, c + cd::position), lower()) &&
         fcmp_less(r, f32_at(cpu, c + cd::position + 4), upper()) &&
         fcmp_greater(r, f32_at(cpu, c + cd::position + 4), lower());
}

}  // namespace

// Finishes a collision update: refreshes the floor's surface flags, notifies the joints of a
// touched floor and ceiling, and reports positions out of bounds at higher debug levels.
void mpCollEnd(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const u32 entry_lr = r.lr;
  enter_frame(cpu, 72);
  save_fpr(cpu, 31, 64);
  save_gprs(cpu, 28, 48);
  r.gpr[31] = r.gpr[3];
  r.gpr[30] = r.gpr[4];
  r.gpr[29] = r.gpr[5];
  const u32 c = r.gpr[31];
  const u32 floor_line = c + cd::floor + ct::line_id;
  if (rt::read32(cpu, floor_line) != kNone) {
    const u32 a =
        call_args<at::mpCollEnd, at::grDynamicAttr_801CA284>(cpu, c + cd::position, rt::read32(cpu, floor_line));
    if (a != 0) {
      const u32 flags = c + cd::floor + ct::flags;
      // Only the low byte is replaced. Flags 0x105 with an attribute of 0x0C become 0x10C, so the
      // platform bit 0x100 survives.
      rt::write32(cpu, flags, (rt::read32(cpu, flags) & ~0xFFu) | (a & 0xFF));
    }
  }
  const u32 env = rt::read32(cpu, c + cd::env_flags);
  // The floor's joint is notified when the caller asks for it through r4 or when one of three
  // contact flags is set.
  if (r.gpr[30] != 0 || (env & cd::env_second_stage_floor) || (env & cd::env_second_floor) ||
      (env & cd::env_second_ceiling)) {
    r.fpr[1].ps0 = frame_rise(cpu, c);
    call_args<at::mpCollEnd, at::mpColl_80043268>(cpu, c, rt::read32(cpu, floor_line), r.gpr[29]);
  }
  // env_flags is read again rather than taken from env, because the floor notice may have run a
  // callback in between.
  if (rt::read32(cpu, c + cd::env_flags) & cd::env_ceiling) {
    // notify_joint takes the movement from f31, so it must be set before the call.
    r.fpr[31].ps0 = frame_rise(cpu, c);
    const u32 joint = call_args<at::mpCollEnd, at::mpJointFromLine>(cpu, rt::read32(cpu, c + cd::ceiling));
    r.gpr[28] = joint;
    if (joint != kNone) notify_joint<at::mpCollEnd, at::mpJointGetCb2>(cpu, c, joint, 0, kEndJointSlots);
  }
  // The bounds test runs only at debug level 3 or above, and it reports without moving the record.
  if (i32(rt::read32(cpu, at::DbLevel)) >= 3 && !inside_end_bounds(cpu, c))
    report_position<at::mpCollEnd>(cpu, c, kEndReport,
                                   {f32_at(cpu, c + cd::last_position), f32_at(cpu, c + cd::last_position + 4),
                                    f32_at(cpu, c + cd::position), f32_at(cpu, c + cd::position + 4)});
  restore_fpr(cpu, 31, 64);
  restore_gprs(cpu, 28, 48);
  leave_frame(cpu, 72);
  leave_block_port(cpu, entry_lr);
}

namespace {

// The callback of a line's joint, fetched through Getter into the frame slots
// and called with f1 = 0.0 (straight-line form). The ceiling's and the
// floor's notice have calls of their own, `Site` their number (0 and 1).
template <u32 Getter, u32 Site>
void notify_line_joint(Cpu& cpu, u32 c, u32 line, u32 code, u32 callback_slot, u32 argument_slot) {
  const u32 joint = call_args<kBody, at::mpJointFromLine, Site>(cpu, line);
  if (joint == kNone) return;
  const u32 sp = cpu.regs.gpr[1];
  // The argument word is cleared before the getter runs, as in notify_joint.
  rt::write32(cpu, sp + argument_slot, 0);
  call_args<kBody, Getter>(cpu, joint, sp + callback_slot, sp + argument_slot);
  const u32 callback = rt::read32(cpu, sp + callback_slot);
  if (callback == 0) return;
  const u32 n = notify_integer(cpu, c);
  set_args(cpu, {rt::read32(cpu, sp + argument_slot), joint, c, n, code});
  // This notice carries no movement, unlike the one at the end of an update.
  cpu.regs.fpr[1].ps0 = 0.0;
  // A PowerPC branch to a register ignores the low two bits of the address, and the mask does the
  // same here.
  call_through_pointer(cpu, callback & ~3u, 5, Site);
}

}  // namespace

// Notifies the joint of a single line outside the normal end of an update. Ceilings use the second
// callback with code 0, floors the first with code 2, and lines of other kinds are ignored.
void mpColl_80043558(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 c = cpu.regs.gpr[3];
  const u32 line = cpu.regs.gpr[4];
  const u32 kind = call_args<kBody, at::mpLineGetKind>(cpu, line);
  if (kind == coll_line::kindCeiling)
    notify_line_joint<at::mpJointGetCb2, 0>(cpu, c, line, 0, 12, 20);
  else if (kind == coll_line::kindFloor)
    notify_line_joint<at::mpJointGetCb1, 1>(cpu, c, line, 2, 8, 28);
}

// Only records the request. The next ECB load zeroes the box and clears the flag.
void mpColl_80043670(Cpu& cpu) { set_flags(cpu, cpu.regs.gpr[3] + cd::ecb_flags, cd::ecb_reset); }

// Places the record at a new point with no movement behind it. Substep origin and last position
// get the same point, so a step taken from here does not sweep across the stage from the old
// place.
void mpColl_80043680(Cpu& cpu) {
  const u32 c = cpu.regs.gpr[3];
  copy_vec3(cpu, c + cd::position, cpu.regs.gpr[4]);
  copy_vec3(cpu, c + cd::substep_origin, c + cd::position);
  copy_vec3(cpu, c + cd::last_position, c + cd::substep_origin);
  set_flags(cpu, c + cd::ecb_flags, cd::ecb_reset);
}

void mpCollSetFacingDir(Cpu& cpu) { rt::write16(cpu, cpu.regs.gpr[3] + cd::facing, u16(cpu.regs.gpr[4])); }

void mpColl_800436E4(Cpu& cpu) {
  f64 a = cpu.regs.fpr[1].ps0;
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 c = cpu.regs.gpr[3];
  // Only the fixed loader reads ecb_angle. For another source this reports and does not return.
  if (rt::read32(cpu, c + cd::ecb_source) != cd::ecb_source_fixed) {
    clear_float_args_flag(cpu);
    call_args<kBody, at::OSReport>(cpu, at::mpColl_angle_source_format);
    stop_in_endless_loop(at::mpColl_800436E4);
  }
  rt::Regs& r = cpu.regs;
  // Brings the angle back by one turn at most: 1.5 turns become 0.5. The result is rounded to
  // single before it is stored.
  if (fcmp_greater(r, a, kTurn))
    a = single(ppc::fsub(a, kTurn));
  else if (fcmp_less(r, a, -kTurn))
    a = single(ppc::fadd(a, kTurn));
  store_f32(cpu, c + cd::ecb_angle, a);
}

namespace {

// The stepper's frame: the step vector and the integer-to-float slots.
constexpr u32 kStepperFrame = 136;
// Three singles at 44 to 55 of the frame, ending where the lowest conversion slot begins.
constexpr u32 kStep = 44;
constexpr u32 kCountImage = 80;
constexpr u32 kConversionSlots[3] = {72, 64, 56};
constexpr u32 kMagicHigh = 0x43300000;

// A count as a single: the magic double (low word first) less the bias in f31.
f64 count_to_single(Cpu& cpu, u32 slot, u32 count) {
  // Flipping the sign bit shifts the signed count by 2 to the 31st, so that it fits the unsigned
  // low word. The bias in f31 must include the same shift, which is why f31 has to be loaded
  // before this is called.
  const f64 magic = magic_double(cpu, cpu.regs.gpr[1] + slot, count ^ 0x80000000u, WordOrder::low_first);
  return ppc::fsubs(magic, cpu.regs.fpr[31].ps0);
}

// A difference, negated (sign flipped) when below the fold constant.
f64 folded(Cpu& cpu, f64 x) { return fcmp_less(cpu.regs, x, f32_at(cpu, at::mpColl_sign_fold)) ? ppc::fneg(x) : x; }
// The larger of a and b; on a tie or NaN b.
f64 larger(Cpu& cpu, f64 a, f64 b) { return fcmp_greater(cpu.regs, a, b) ? a : b; }
f64 field_change(Cpu& cpu, u32 c, u32 point) {
  // How far one box coordinate still has to go from the working box to the target, without its
  // sign.
  return folded(cpu, ppc::fsubs(f32_at(cpu, c + cd::ecb_target + point), f32_at(cpu, c + cd::ecb + point)));
}

void copy_words3(Cpu& cpu, u32 dest, u32 src) {
  for (u32 i = 0; i < 3; ++i) copy_word(cpu, dest + 4 * i, src + 4 * i);
}

}  // namespace

// Splits a move into short substeps and runs the collision callback from r3 after each one, with
// the record from r4 and the bounding argument from r5. The box and the position advance together,
// and the callback can end the loop early.
void mpColl_80043754(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const u32 entry_lr = r.lr;
  enter_frame(cpu, kStepperFrame);
  save_fpr(cpu, 31, 128);
  save_fpr(cpu, 30, 120);
  save_gprs(cpu, 25, 92);
  r.gpr[27] = r.gpr[3];
  r.gpr[28] = r.gpr[4];
  r.gpr[29] = r.gpr[5];
  const u32 c = r.gpr[28];
  const u32 d = r.gpr[1] + kStep;
  call_args<at::mpColl_80043754, at::lbVector_Diff>(cpu, c + cd::position, c + cd::last_position, d);
  const f64 ax = folded(cpu, f32_at(cpu, d));
  const f64 ay = folded(cpu, f32_at(cpu, d + 4));
  const f64 el = field_change(cpu, c, pt::left + pt::x);
  const f64 er = field_change(cpu, c, pt::right + pt::x);
  const f64 ex = fcmp_less(r, el, er) ? er : el;
  const f64 et = field_change(cpu, c, pt::top + pt::y);
  const f64 ey2 = field_change(cpu, c, pt::right + pt::y);
  const f64 ey = fcmp_less(r, et, ey2) ? ey2 : et;
  // The largest change of either the position or the box sets the count, so a box that grows while
  // standing still is split up as well.
  const f64 m = larger(cpu, larger(cpu, ax, ex), larger(cpu, ay, ey));
  r.gpr[26] = kMagicHigh;
  set_fpr(r, 31, f64_at(cpu, at::mpColl_int_bias));
  const f64 length = f32_at(cpu, at::mpColl_tiny_size);
  if (fcmp_greater(r, m, length)) {
    const u32 image = r.gpr[1] + kCountImage;
    rt::write64(cpu, image, ppc::bits_of(ppc::fctiwz(ppc::fdivs(m, length))));
    // Truncating and adding one keeps each substep below the limit. A change of 2.5 limits gives 3
    // substeps, and exactly 2 limits also gives 3.
    r.gpr[30] = rt::read32(cpu, image + 4) + 1;
    f64 s[3];
    for (u32 k = 0; k < 3; ++k) s[k] = count_to_single(cpu, kConversionSlots[k], r.gpr[30]);
    for (u32 k = 0; k < 3; ++k) store_f32(cpu, d + 4 * k, ppc::fdivs(f32_at(cpu, d + 4 * k), s[k]));
  } else {
    // A small move is done in one substep with the whole difference.
    r.gpr[30] = 1;
  }
  // The difference is already in d, so the position goes back to the start and is walked forward
  // again.
  copy_words3(cpu, c + cd::position, c + cd::last_position);
  r.gpr[31] = 0;
  // A stop left over from an earlier move would otherwise end the loop before its first substep.
  set_bit(cpu, c + cd::state_bits, cd::stop_substeps_bit, 0);
  set_fpr(r, 30, f32_at(cpu, at::mpColl_fraction_numerator));
  set_fpr(r, 31, f64_at(cpu, at::mpColl_int_bias));
  bool ran = false;
  while (i32(r.gpr[31]) < i32(r.gpr[30]) && !bit(cpu, c + cd::state_bits, cd::stop_substeps_bit)) {
    // The divisor is the number of substeps left. With a numerator of 1.0 and three substeps the
    // fractions are 1/3, 1/2 and 1, which moves the box in equal thirds and ends on the target.
    const f64 left = count_to_single(cpu, kConversionSlots[2], r.gpr[30] - r.gpr[31]);
    set_fpr(r, 1, ppc::fdivs(r.fpr[30].ps0, left));
    r.gpr[3] = c;
    call_guest_at_bl<at::mpColl_80043754, at::mpCollInterpolateECB>(cpu);
    // Must precede the addition: the origin is the position at the start of this substep.
    copy_words3(cpu, c + cd::substep_origin, c + cd::position);
    call_args<at::mpColl_80043754, at::lbVector_Add>(cpu, c + cd::position, d);
    // Opens the bounding check for this substep. The matching mpUncheckBounding follows the
    // callback, also when the callback has asked to stop.
    call_args<at::mpColl_80043754, at::mpCollCheckBounding>(cpu, c, r.gpr[29]);
    set_args(cpu, {c, r.gpr[29]});
    r.gpr[12] = r.gpr[27];
    call_pointer_from<at::mpColl_80043754>(cpu, r.gpr[27]);
    // Overwritten in each pass, so the caller gets the result of the last callback that ran.
    r.gpr[25] = r.gpr[3];
    ran = true;
    call_guest_at_bl<at::mpColl_80043754, at::mpUncheckBounding>(cpu);
    rt::write32(cpu, c + cd::update_stamp, rt::read32(cpu, at::mpColl_804D64AC));
    ++r.gpr[31];
  }
  // r25 gets a value only inside the loop. The count is at least 1 and the stop bit was just
  // cleared, so normally one substep has run.
  if (!ran) rt::check_unset_register(cpu);
  r.gpr[3] = r.gpr[25];
  restore_fpr(cpu, 31, 128);
  restore_fpr(cpu, 30, 120);
  restore_gprs(cpu, 25, 92);
  leave_frame(cpu, kStepperFrame);
  leave_block_port(cpu, entry_lr);
}

}  // namespace korv::game::tu::u_vantor_mp_mpcoll
