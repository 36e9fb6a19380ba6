// The subject boxes and the framing: the record reset, the pool of boxes, which
// subjects count, their rectangle and the interest and eye that fit it.
#include "game/tu/vantor__cm__camera/subjects.h"

#include "game/tu/vantor__cm__camera/camera_steps.h"

namespace korv::game::tu::u_vantor_cm_camera {

// The record reset for a new scene and a pool of r3 subject boxes, all free.
void Camera_Init(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 n = cpu.regs.gpr[3];
  // Both transforms are given the same interest and eye, so their targets and current values begin
  // alike and no glide starts from stale data.
  const u32 interest = rt::read32(cpu, at::cm_803BCB64 + kDescInterest) + 4;
  const u32 eye = rt::read32(cpu, at::cm_803BCB64 + kDescEye) + 4;
  init_transform(cpu, kCamera + camera::transform, interest, eye);
  init_transform(cpu, kCamera + camera::aux_transform, interest, eye);
  // The test lowers c before the body runs, so the bytes are cleared at c = 2, 1 and 0.
  for (u32 c = 3; c-- > 0;) rt::write8(cpu, kCamera + camera::bg_color + c, 0);
  // The words are single-precision bit patterns: 0x3DCCCCCD is 0.1 and 0x46800000 is 16384.0.
  rt::write32(cpu, kCamera + camera::near, 0x3DCCCCCD);
  rt::write32(cpu, kCamera + camera::far, 0x46800000);
  rt::write32(cpu, kCamera + camera::mode, 0);
  // The cleared range runs from quake_timer up to, but not including, bounds_width_mean. It is
  // computed from the two offsets, so moving either field changes what gets wiped.
  call_from<at::Camera_Init, at::memzero, 0>(
      cpu, {kCamera + camera::quake_timer, camera::bounds_width_mean - camera::quake_timer});
  // 0x3F800000 is 1.0, so both the quake scale and the zoom factor start neutral. 0xBF800000 is
  // -1.0.
  rt::write32(cpu, kCamera + camera::quake_scale, 0x3F800000);
  rt::write32(cpu, kCamera + camera::zoom_factor, 0x3F800000);
  rt::write32(cpu, kCamera + camera::zoom_base_distance, 0xBF800000);
  for (u32 bit = camera::kRenderFlagBits; bit < camera::kRenderFlagBits + 6; ++bit) set_flag(cpu, bit, 0);
  set_field2(cpu, camera::kPassSelectBit, 0);
  set_flag(cpu, camera::kDepthHoldBit, 0);
  rt::write32(cpu, at::cm_80453004, rt::read32(cpu, kCamera + camera::mode));
  for (u32 bit = camera::kCollLinesBit; bit <= camera::kCollLinesBit + 3; ++bit) set_flag(cpu, bit, 0);
  call_from<at::Camera_Init, at::memzero, 1>(cpu,
                                             {kCamera + camera::mode_state, camera::render_flags - camera::mode_state});
  for (u32 bit = camera::kShadowBit; bit <= camera::kSpecialPointsBit; ++bit) set_flag(cpu, bit, 0);
  rt::write32(cpu, kCamera + camera::gobj, 0);
  const u32 bytes = n * camera_box::kSize;
  const u32 pool = call_from<kBody, at::TUL_MemAlloc>(cpu, {bytes});
  // Both words start at the pool's base. cm_804D6458 is the head of the free list and moves as
  // boxes are taken and returned, while cm_804D645C stays at the base and serves for indexing.
  rt::write32(cpu, at::cm_804D6458, pool);
  rt::write32(cpu, at::cm_804D645C, pool);
  // The pool must be zeroed before the links are written, or the clear would cut the free list
  // apart.
  call_from<at::Camera_Init, at::memzero, 2>(cpu, {rt::read32(cpu, at::cm_804D6458), bytes});
  i32 i = 0;
  // Free boxes are chained through prev. With n = 3, box 0 leads to 1 and 1 to 2, and the write
  // after the loop ends the chain at box 2 with 0.
  for (; i < i32(n) - 1; ++i) {
    const u32 base = rt::read32(cpu, at::cm_804D645C);
    rt::write32(cpu, base + u32(i) * camera_box::kSize + camera_box::prev, base + u32(i + 1) * camera_box::kSize);
  }
  rt::write32(cpu, rt::read32(cpu, at::cm_804D645C) + u32(i) * camera_box::kSize + camera_box::prev, 0);
  // An active list with head cm_804D6460 and tail cm_804D6468 both 0 is empty, and Camera_80029044
  // tests the head for this.
  rt::write32(cpu, at::cm_804D6460, 0);
  rt::write32(cpu, at::cm_804D6468, 0);
}

// A subject box's reset to kind r4: the position and extents from the unit's
// constants, the goals and camera-bone position copied from them.
void Camera_80028F5C(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const u32 box = r.gpr[3];
  // The comparison also sets the guest's condition field, so it is made even though the C++ test
  // below repeats it. A null box returns before anything is written.
  ppc::cmplw(r, 0, box, 0);
  if (box == 0) return;
  rt::write32(cpu, box + camera_box::kind, r.gpr[4]);
  r.gpr[4] = 0;
  const f64 zero = f32_at(cpu, kBoxResetZero);
  r.fpr[2] = {zero, zero};
  for (const u32 off : {0x18u, 0x14u, 0x10u}) store_f32(cpu, box + off, zero);
  // The three floats just stored are copied on as integer words, which moves their bits unchanged
  // from 0x10..0x18 to 0x1C..0x24.
  r.gpr[4] = rt::read32(cpu, box + 0x10);
  r.gpr[0] = rt::read32(cpu, box + 0x14);
  rt::write32(cpu, box + 0x1C, r.gpr[4]);
  rt::write32(cpu, box + 0x20, r.gpr[0]);
  r.gpr[0] = rt::read32(cpu, box + 0x18);
  rt::write32(cpu, box + 0x24, r.gpr[0]);
  store_f32(cpu, box + 0x28, zero);
  // The top three flag bits are cleared one at a time with a fresh read for each, and the lower
  // five bits keep their values.
  for (const u8 mask : {u8(0x80), u8(0x40), u8(0x20)})
    rt::write8(cpu, box + camera_box::flags, u8(rt::read8(cpu, box + camera_box::flags) & ~mask));
  // Boxes are reused, so a hold left over from an earlier subject has to be dropped here, or a new
  // kind-2 subject would be kept out of the framing.
  rt::write16(cpu, box + camera_box::hold_timer, 0);
  const f64 low = f32_at(cpu, kBoxResetLow);
  r.fpr[1] = {low, low};
  store_f32(cpu, box + 0x2C, low);
  const f64 high = f32_at(cpu, kBoxResetHigh);
  r.fpr[0] = {high, high};
  store_f32(cpu, box + 0x30, high);
  store_f32(cpu, box + 0x34, high);
  store_f32(cpu, box + 0x38, low);
  store_f32(cpu, box + 0x3C, high);
  // Five values are duplicated 0x14 bytes further on: 0x2C and 0x30 go to 0x40 and 0x44, 0x34 and
  // 0x38 to 0x48 and 0x4C. The fifth, 0x3C to 0x50, is copied after the loop. Each value therefore
  // starts equal to its copy.
  for (const u32 pair : {0x2Cu, 0x34u}) {
    r.gpr[5] = rt::read32(cpu, box + pair);
    r.gpr[4] = rt::read32(cpu, box + pair + 4);
    rt::write32(cpu, box + pair + 0x14, r.gpr[5]);
    rt::write32(cpu, box + pair + 0x18, r.gpr[4]);
  }
  r.gpr[0] = rt::read32(cpu, box + 0x3C);
  rt::write32(cpu, box + 0x50, r.gpr[0]);
  for (u32 off = 0x54; off <= 0x68; off += 4) store_f32(cpu, box + off, zero);
}

// A subject box of kind 0.
void Camera_80029020(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  // The box that Camera_80029044 leaves in r3 is this function's result too.
  call_from<kBody, at::Camera_80029044>(cpu, {0});
}

// Takes a subject box of kind r3 from the pool onto the active list's tail.
void Camera_80029044(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 kind = cpu.regs.gpr[3];
  const u32 box = rt::read32(cpu, at::cm_804D6458);
  // Everything below writes through box, so the code relies on vozaz not returning when the free
  // list is empty.
  if (box == 0) {
    clear_float_args_flag(cpu);
    call_from<kBody, at::OSReport>(cpu, {kNoFreeBoxFormat, kind});
    vozaz("Camera_80029044: the game halted: no free camera subject");
  }
  // The free list's link is the box's own prev, so it has to be read here, before prev is
  // overwritten with the active list's tail.
  rt::write32(cpu, at::cm_804D6458, rt::read32(cpu, box + camera_box::prev));
  rt::write32(cpu, box + camera_box::next, 0);
  // In the active list next leads to the newer box and prev to the older one. After taking A and
  // then B, the head is A, the tail is B, A's next is B and B's prev is A.
  if (rt::read32(cpu, at::cm_804D6460) != 0) rt::write32(cpu, rt::read32(cpu, at::cm_804D6468) + camera_box::next, box);
  else rt::write32(cpu, at::cm_804D6460, box);
  rt::write32(cpu, box + camera_box::prev, rt::read32(cpu, at::cm_804D6468));
  rt::write32(cpu, at::cm_804D6468, box);
  // The reset runs on a box that is already linked, so it must leave prev and next alone.
  call_from<kBody, at::Camera_80028F5C>(cpu, {box, kind});
  cpu.regs.gpr[3] = box;
}

// Gives a subject box back: out of the active list, onto the free list.
void Camera_800290D4(Cpu& cpu) {
  const u32 box = cpu.regs.gpr[3];
  // The box must be on the active list. Without a newer neighbour it is the tail, so the tail
  // steps back to its prev; without an older one it is the head, so the head steps on to its next.
  const u32 next = rt::read32(cpu, box + camera_box::next);
  if (next != 0) rt::write32(cpu, next + camera_box::prev, rt::read32(cpu, box + camera_box::prev));
  else rt::write32(cpu, at::cm_804D6468, rt::read32(cpu, box + camera_box::prev));
  const u32 prev = rt::read32(cpu, box + camera_box::prev);
  if (prev != 0) rt::write32(cpu, prev + camera_box::next, rt::read32(cpu, box + camera_box::next));
  else rt::write32(cpu, at::cm_804D6460, rt::read32(cpu, box + camera_box::next));
  // prev now becomes the free-list link, which is why the unlinking comes first. A loop that walks
  // the active list by prev and releases boxes must fetch prev before this call, or it continues
  // into the free list. The box returned last is the next one handed out.
  rt::write32(cpu, box + camera_box::prev, rt::read32(cpu, at::cm_804D6458));
  rt::write32(cpu, at::cm_804D6458, box);
}

// The sides (left 4, right 8, above 1, below 2) on which the point at r3 lies
// outside the stage's camera bounds widened by the margin r4; the floor is
// the stage's level when that lies above the bottom bound.
void Camera_80029124(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 80);
  const u32 sp = cpu.regs.gpr[1];
  const u32 point = cpu.regs.gpr[3];
  const u32 margin = cpu.regs.gpr[4];
  const u32 level = sp + 0x14;
  call_from<kBody, at::Ground_801C4368>(cpu, {level, sp + 0x10});
  // The level is lifted by 1.0 in double precision and then rounded to single, so the limit lies
  // one unit above the ground level reported.
  store_f32(cpu, level, ppc::frsp(ppc::fadd(f32_at(cpu, level), 1.0)));
  const f64 left = float_result(cpu, at::Stage_GetCamBoundsLeftOffset);
  const f64 right = float_result(cpu, at::Stage_GetCamBoundsRightOffset);
  const f64 top = float_result(cpu, at::Stage_GetCamBoundsTopOffset);
  constexpr u32 F = at::Camera_80029124;
  const f64 bottom = float_result<F, at::Stage_GetCamBoundsBottomOffset, 0>(cpu);
  // The higher of the two wins. With a bottom bound of -20 and a level of 0, lifted to 1, the
  // floor is 1.
  const f64 floor =
      bottom > f32_at(cpu, level) ? float_result<F, at::Stage_GetCamBoundsBottomOffset, 1>(cpu) : f32_at(cpu, level);
  // The margin arrives as an integer in r4, not as a float argument, and is converted before use.
  const f64 m = ppc::frsp(int_to_float<at::Camera_80029124>(cpu, 0, margin, true));
  const f64 a = ppc::fsubs(left, m);
  const f64 b = ppc::fadds(right, m);
  const f64 c = ppc::fadds(top, m);
  const f64 d = ppc::fsubs(floor, m);
  u32 sides = 0;
  // The comparisons are strict, so a point exactly on a limit counts as inside. With a left bound
  // of -100 and a margin of 10 the limit is -110; a point at x = -115 that is also below the floor
  // yields 4 + 2 = 6.
  if (f32_at(cpu, point) < a) sides += 4;
  if (f32_at(cpu, point) > b) sides += 8;
  if (f32_at(cpu, point + 4) > c) sides += 1;
  if (f32_at(cpu, point + 4) < d) sides += 2;
  cpu.regs.gpr[3] = sides;
}

namespace {

void set_in_frame(Cpu& cpu, u32 box, bool on) {
  // Only kFramed changes. Camera_8002928C reads it back later to tell a subject that has just left
  // the band from one that was already outside.
  const u8 flags = rt::read8(cpu, box + camera_box::flags);
  rt::write8(cpu, box + camera_box::flags, on ? u8(flags | camera_box::kFramed) : u8(flags & ~camera_box::kFramed));
}

}  // namespace

// Whether a subject counts for the framing this frame. Kind 1 never does; a
// kind-2 subject only inside the middle band of the stage's camera bounds,
// and not for 600 frames after it left it.
void Camera_8002928C(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 box = cpu.regs.gpr[3];
  // result is a reference to r3, the register that brought in the box, so box must be copied out
  // before the first write to result.
  u32& result = cpu.regs.gpr[3];
  // These subjects are turned away before the timer or kFramed is touched, so neither changes for
  // them.
  if (rt::read32(cpu, box + camera_box::kind) == 1 ||
      (rt::read8(cpu, box + camera_box::flags) & camera_box::kNeverFrame) != 0) {
    result = 0;
    return;
  }
  if (rt::read32(cpu, box + camera_box::kind) != 2) {
    set_in_frame(cpu, box, true);
    result = 1;
    return;
  }
  const i16 timer = i16(rt::read16(cpu, box + camera_box::hold_timer));
  if (timer != 0) {
    // The timer drops by one per call, and both Camera_800293E0 and Camera_8002958C call this
    // function, the latter in two passes. Adding a call therefore shortens the hold.
    rt::write16(cpu, box + camera_box::hold_timer, u16(timer - 1));
    result = 0;
    return;
  }
  const f64 left = float_result(cpu, at::Stage_GetCamBoundsLeftOffset);
  const f64 right = float_result(cpu, at::Stage_GetCamBoundsRightOffset);
  const f64 top = float_result(cpu, at::Stage_GetCamBoundsTopOffset);
  const f64 bottom = float_result(cpu, at::Stage_GetCamBoundsBottomOffset);
  // These bit patterns are 0.35 and 0.65, the edges of the band as fractions of the bounds.
  const f64 low = ppc::single_to_double(0x3EB33333);
  const f64 high = ppc::single_to_double(0x3F266666);
  const auto outside = [&](f64 v) { return v > high || v < low; };
  // The position becomes a fraction of the width. With bounds from -200 to 200, x = 40 gives 240 /
  // 400 = 0.6 and is inside, while x = 80 gives 0.7 and is outside. The height is tested only if
  // the width passes.
  bool out = outside(ppc::fdivs(ppc::fsubs(f32_at(cpu, box + camera_box::pos), left), ppc::fsubs(right, left)));
  if (!out)
    out = outside(ppc::fdivs(ppc::fsubs(f32_at(cpu, box + camera_box::pos + 4), bottom), ppc::fsubs(top, bottom)));
  if (!out) {
    rt::write16(cpu, box + camera_box::hold_timer, 0);
    set_in_frame(cpu, box, true);
    result = 1;
    return;
  }
  // The hold starts only on the change from framed to outside. A subject that has not been framed
  // keeps a timer of 0, so it counts as soon as it enters the band.
  if ((rt::read8(cpu, box + camera_box::flags) & camera_box::kFramed) != 0) {
    set_in_frame(cpu, box, false);
    rt::write16(cpu, box + camera_box::hold_timer, 600);
  }
  result = 0;
}

// The extents of every counted subject follow their goals by at most 0.5 a
// frame, newest subject first.
void Camera_800293E0(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 40);
  for (u32 box = rt::read32(cpu, at::cm_804D6468); box != 0; box = rt::read32(cpu, box + camera_box::prev)) {
    // A subject that does not count keeps its extents frozen and resumes the glide from there once
    // it counts again.
    if (call_from<kBody, at::Camera_8002928C>(cpu, {box}) == 0) continue;
    for (u32 k = 0; k < 5; ++k) {
      // The five extents and their five goals are read as consecutive floats from extent_left and
      // target_extents, so both groups must keep the same order.
      const u32 extent = box + camera_box::extent_left + 4 * k;
      const f64 target = f32_at(cpu, box + camera_box::target_extents + 4 * k);
      const f64 d = ppc::fsubs(target, f32_at(cpu, extent));
      if (d == 0.0) continue;
      // The last step lands exactly on the goal, which stops the value from swinging around it.
      // From 10 toward 11.2 the extent goes 10.5, 11.0, 11.2.
      if (d > 0.5) store_f32(cpu, extent, ppc::fadds(f32_at(cpu, extent), 0.5));
      else if (d < -0.5) store_f32(cpu, extent, ppc::fsubs(f32_at(cpu, extent), 0.5));
      else store_f32(cpu, extent, target);
    }
  }
}

namespace {

// A framed point pulled back inside the stage's camera bounds, the floor
// being the stage's level lifted when that lies above the bottom bound; the
// point's K-th copy of the clamp in the guest code, probing the floor into
// the pair at `probe`.
template <u32 K>
void clamp_framed_point(Cpu& cpu, u32 point, u32 probe) {
  rt::Regs& r = cpu.regs;
  constexpr u32 F = at::Camera_8002958C;
  // The margin is 0, so the point is tested against the bounds themselves. r27 is overwritten
  // here, so a caller cannot keep its loop position in it.
  r.gpr[27] = call_from<F, at::Camera_80029124, K>(cpu, {point, 0});
  const u32 sides = r.gpr[27];
  if (sides == 0) return;
  call_from<F, at::Ground_801C4368, K>(cpu, {probe, probe + 4});
  // The lift is taken from f26, which Camera_8002958C must load before the first clamp.
  store_f32(cpu, probe, ppc::frsp(ppc::fadd(f32_at(cpu, probe), r.fpr[26].ps0)));
  // Only the coordinate that lies outside is replaced; the other one keeps its value.
  if ((sides & 4) != 0) {
    call_guest_at_bl_or_last<F, at::Stage_GetCamBoundsLeftOffset, K>(cpu);
    store_f32(cpu, point, r.fpr[1].ps0);
  }
  if ((sides & 8) != 0) {
    call_guest_at_bl_or_last<F, at::Stage_GetCamBoundsRightOffset, K>(cpu);
    store_f32(cpu, point, r.fpr[1].ps0);
  }
  if ((sides & 1) != 0) {
    call_guest_at_bl_or_last<F, at::Stage_GetCamBoundsTopOffset, K>(cpu);
    store_f32(cpu, point + 4, r.fpr[1].ps0);
  }
  if ((sides & 2) != 0) {
    // The bottom bound is asked for at two places in each copy of the clamp, so copy K uses call
    // sites 2K and 2K + 1.
    call_guest_at_bl_or_last<F, at::Stage_GetCamBoundsBottomOffset, 2 * K>(cpu);
    if (r.fpr[1].ps0 > f32_at(cpu, probe)) {
      call_guest_at_bl_or_last<F, at::Stage_GetCamBoundsBottomOffset, 2 * K + 1>(cpu);
      store_f32(cpu, point + 4, r.fpr[1].ps0);
    } else {
      store_f32(cpu, point + 4, f32_at(cpu, probe));
    }
  }
}

}  // namespace

// The rectangle the camera must show: every framed subject's extents,
// scaled by the crowd and the stage and kept inside the stage's bounds, or a
// square about the stage's camera point; the count and the eye's depth.
void Camera_8002958C(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  constexpr u32 F = at::Camera_8002958C;
  const SavedFrame frame = enter_saved_frame(cpu, 176, 27, 0x6C);
  // Six registers of 8 bytes from 0x80 end at 0xB0, which is exactly the 176-byte frame. Saving
  // another one would need a larger frame.
  for (u32 n = 26, off = 0x80; n < 32; ++n, off += 8) save_fpr(cpu, n, off);
  const u32 sp = r.gpr[1];
  const u32 k = r.gpr[2];
  // r3 and r4 are reused by the calls below, so the output rectangle is kept in r28 and the
  // transform in r29.
  r.gpr[28] = r.gpr[3];
  r.gpr[29] = r.gpr[4];
  r.gpr[30] = 0;
  // The first pass only counts, because the spread factor depends on the number of subjects and
  // must be known before any extent is scaled.
  for (r.gpr[27] = rt::read32(cpu, at::cm_804D6468); r.gpr[27] != 0;
       r.gpr[27] = rt::read32(cpu, r.gpr[27] + camera_box::prev))
    if (call_from<F, at::Camera_8002928C, 0>(cpu, {r.gpr[27]}) != 0) ++r.gpr[30];
  f64 min_x = 0.0, max_x = 0.0, min_y = 0.0, max_y = 0.0;
  if (r.gpr[30] != 0) {
    // One to four subjects index the table directly, and five or more share a single factor. A
    // count of 0 does not reach this lookup.
    const f64 spread = r.gpr[30] < 5 ? f32_at(cpu, kSpreadFactors + 4 * r.gpr[30]) : f32_at(cpu, k - 0x7BDC);
    r.fpr[26].ps0 = spread;
    call_guest_at_bl_or_last<F, at::Stage_GetCamTrackRatio>(cpu);
    min_y = f32_at(cpu, k - 0x7BA8);
    const f64 scale = ppc::fmuls(spread, r.fpr[1].ps0);
    r.fpr[27] = {scale, scale};
    max_y = f32_at(cpu, k - 0x7BE0);
    // The count restarts because the second pass asks Camera_8002928C again, and the answer can
    // change when a hold runs out in between. The stored count is that of the second pass.
    r.gpr[30] = 0;
    min_x = min_y;
    max_x = max_y;
    // f26 held the spread until here; from now on it holds the lift that clamp_framed_point adds
    // to the stage's level.
    r.fpr[26].ps0 = f64_at(cpu, k - 0x7BC8);
    const u32 a = sp + 0x50, b = sp + 0x44;
    const auto widen_x = [&](f64 v) {
      if (v < min_x) min_x = v;
      if (v > max_x) max_x = v;
    };
    const auto widen_y = [&](f64 v) {
      if (v < min_y) min_y = v;
      if (v > max_y) max_y = v;
    };
    // This walk uses r31 instead of r27, since clamp_framed_point overwrites r27.
    for (r.gpr[31] = rt::read32(cpu, at::cm_804D6468); r.gpr[31] != 0;
         r.gpr[31] = rt::read32(cpu, r.gpr[31] + camera_box::prev)) {
      const u32 box = r.gpr[31];
      if (call_from<F, at::Camera_8002928C, 1>(cpu, {box}) == 0) continue;
      ++r.gpr[30];
      copy_words(cpu, a, box + camera_box::pos);
      copy_words(cpu, b, box + camera_box::pos);
      // The subject's own position is clamped before any extent is added, so a subject far outside
      // is framed as if it stood on the bound. It stays fixed in a while b is rebuilt for each
      // edge: with a at x = 50, an extent of -10 and a scale of 1.2, the left edge is 38 before
      // its own clamp.
      clamp_framed_point<0>(cpu, a, sp + 0x30);
      store_f32(cpu, b, ppc::fmadds(f32_at(cpu, box + camera_box::extent_left), scale, f32_at(cpu, a)));
      clamp_framed_point<1>(cpu, b, sp + 0x28);
      widen_x(f32_at(cpu, b));
      store_f32(cpu, b, ppc::fmadds(f32_at(cpu, box + camera_box::extent_right), scale, f32_at(cpu, a)));
      clamp_framed_point<2>(cpu, b, sp + 0x20);
      widen_x(f32_at(cpu, b));
      store_f32(cpu, b + 4, ppc::fmadds(f32_at(cpu, box + camera_box::extent_bottom), scale, f32_at(cpu, a + 4)));
      clamp_framed_point<3>(cpu, b, sp + 0x18);
      widen_y(f32_at(cpu, b + 4));
      store_f32(cpu, b + 4, ppc::fmadds(f32_at(cpu, box + camera_box::extent_top), scale, f32_at(cpu, a + 4)));
      clamp_framed_point<4>(cpu, b, sp + 0x10);
      widen_y(f32_at(cpu, b + 4));
    }
  }
  // This also catches a second pass that counted nobody, not just an empty first pass. The
  // square's side is twice half.
  if (r.gpr[30] == 0) {
    const u32 v = sp + 0x38;
    call_from<F, at::Stage_UnkSetVec3TCam_Offset>(cpu, {v});
    const f64 half = f32_at(cpu, k - 0x7BA4);
    min_x = ppc::fsubs(f32_at(cpu, v), half);
    min_y = ppc::fsubs(f32_at(cpu, v + 4), half);
    max_x = ppc::fadds(half, f32_at(cpu, v));
    max_y = ppc::fadds(half, f32_at(cpu, v + 4));
  }
  f64 z = f32_at(cpu, r.gpr[29] + 0x20);
  if (z < f32_at(cpu, k - 0x7BCC)) z = ppc::fneg(z);
  f64 t;
  // t is held at one constant below the range and at another above it, and runs linearly with the
  // depth in between.
  if (z < f32_at(cpu, k - 0x7BA0)) t = f32_at(cpu, k - 0x7BCC);
  else if (z > f32_at(cpu, k - 0x7B9C)) t = f32_at(cpu, k - 0x7BDC);
  else t = ppc::fdivs(ppc::fsubs(z, f32_at(cpu, k - 0x7BA0)), f32_at(cpu, k - 0x7B98));
  const u32 out = r.gpr[28];
  store_f32(cpu, out + kBoundsXMin, min_x);
  const f64 margin = ppc::fmadds(f32_at(cpu, k - 0x7B90), t, f32_at(cpu, k - 0x7B94));
  // The margin lowers only the bottom edge; the other three sides are stored as they were found.
  store_f32(cpu, out + kBoundsYMin, ppc::fsubs(min_y, margin));
  store_f32(cpu, out + kBoundsXMax, max_x);
  store_f32(cpu, out + kBoundsYMax, max_y);
  // This is a count rather than a yes or no. Camera_80029AAC tests it for zero to detect the
  // fallback square.
  rt::write32(cpu, out + kBoundsValid, r.gpr[30]);
  store_f32(cpu, out + kBoundsDistance, z);
  for (u32 n = 26, off = 0x80; n < 32; ++n, off += 8) restore_fpr(cpu, n, off);
  leave_saved_frame(cpu, frame);
}

// The interest's x and y glide toward their targets, faster for a larger
// subject rectangle and slower for a larger zoom.
void Camera_80029AAC(Cpu& cpu) {
  const u32 bounds = cpu.regs.gpr[3];
  const u32 x = cpu.regs.gpr[4];
  const f64 rate = cpu.regs.fpr[1].ps0;
  // Without a counted subject the size is set so high that it selects the fast rate for any upper
  // limit below 99999.
  f64 size = 99999.0;
  if (rt::read32(cpu, bounds + kBoundsValid) != 0) {
    const f64 w = ppc::fsubs(f32_at(cpu, bounds + kBoundsXMax), f32_at(cpu, bounds + kBoundsXMin));
    const f64 h = ppc::fsubs(f32_at(cpu, bounds + kBoundsYMax), f32_at(cpu, bounds + kBoundsYMin));
    size = w > h ? w : h;
  }
  const u32 interest = x + camera_transform::interest;
  const u32 target = x + camera_transform::target_interest;
  const f64 dx = ppc::fsubs(f32_at(cpu, target), f32_at(cpu, interest));
  const f64 dy = ppc::fsubs(f32_at(cpu, target + 4), f32_at(cpu, interest + 4));
  const f64 slow = tuning(cpu, 0x2C);
  const f64 fast = tuning(cpu, 0x30);
  const f64 small = tuning(cpu, 0x34);
  const f64 large = tuning(cpu, 0x38);
  f64 n;
  if (size > large) n = fast;
  else if (size < small) n = slow;
  else n = ppc::fmadds(ppc::fsubs(fast, slow), ppc::fdivs(ppc::fsubs(size, small), ppc::fsubs(large, small)), slow);
  const f64 tiny = ppc::single_to_double(0x38D1B717);
  const f64 zoom = f32_at(cpu, kCamera + camera::zoom_factor);
  // 0x38D1B717 is 0.0001. At or below it the reciprocal is replaced by 1000, which avoids a
  // division by zero or a negative weight.
  const f64 v = zoom > tiny ? ppc::fdivs(1.0, zoom) : 1000.0;
  f64 w = ppc::fmuls(v, ppc::fmuls(n, rate));
  // The cap of 1 prevents overshooting the target, and the floor keeps the glide from stopping.
  // With n = 0.1, a rate of 1 and a zoom of 2, the weight is 0.05, so 5 percent of the gap closes
  // per call.
  if (w > 1.0) w = 1.0;
  else if (w < tiny) w = tiny;
  // The fused operation rounds once, so splitting it into a multiply and an add could change the
  // last bit. The interest's z is left alone.
  store_f32(cpu, interest, ppc::fmadds(dx, w, f32_at(cpu, interest)));
  store_f32(cpu, interest + 4, ppc::fmadds(dy, w, f32_at(cpu, interest + 4)));
}

namespace {

// The lower limit of a distance from the stage's zoom rate, then the upper
// one from its maximum depth (which wins where they cross): Caller's first
// two calls of each.
template <u32 Caller>
f64 limit_distance(Cpu& cpu, f64 d) {
  // With limits of 80 and 500, a distance of 30 becomes 80 and one of 900 becomes 500. Each getter
  // is called again for the value, using its second call site.
  if (float_result<Caller, at::Stage_GetCamZoomRate, 0>(cpu) > d)
    d = float_result<Caller, at::Stage_GetCamZoomRate, 1>(cpu);
  if (d > float_result<Caller, at::Stage_GetCamMaxDepth, 0>(cpu))
    d = float_result<Caller, at::Stage_GetCamMaxDepth, 1>(cpu);
  return d;
}

}  // namespace

// The eye distance at which the subject rectangle fits the target field of view.
void Camera_80029BC4(Cpu& cpu) {
  constexpr u32 F = at::Camera_80029BC4;
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 bounds = cpu.regs.gpr[3];
  const u32 x = cpu.regs.gpr[4];
  const f64 deg = ppc::single_to_double(kDegree);
  const f64 tv = tan_of<F, 0>(cpu, ppc::fmuls(deg, f32_at(cpu, x + camera_transform::target_fov)));
  // The height is divided by the tangent of the whole angle, not half of it. At 30 degrees a
  // height of 100 gives about 173.
  const f64 e = ppc::fdivs(ppc::fsubs(f32_at(cpu, bounds + kBoundsYMax), f32_at(cpu, bounds + kBoundsYMin)), tv);
  // The second tangent is taken before the aspect is loaded.
  const f64 t2 = tan_of<F, 1>(cpu, ppc::fmuls(deg, f32_at(cpu, x + camera_transform::target_fov)));
  const f64 th = ppc::fmuls(f32_at(cpu, at::cm_803BCB64 + kDescAspect), t2);
  const f64 q = ppc::fdivs(ppc::fsubs(f32_at(cpu, bounds + kBoundsXMax), f32_at(cpu, bounds + kBoundsXMin)), th);
  // The larger distance wins so that both sides fit. At 30 degrees and an aspect of 1.2, a width
  // of 150 needs about 217, which beats 173 for a height of 100. The result replaces the depth in
  // the rectangle's distance field.
  store_f32(cpu, bounds + kBoundsDistance, limit_distance<F>(cpu, q > e ? q : e));
}

// The eye glides toward its target, by at most the whole way.
void Camera_80029C88(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 sp = cpu.regs.gpr[1];
  const u32 x = cpu.regs.gpr[4];
  const u32 eye = x + camera_transform::eye;
  const u32 target = x + camera_transform::target_eye;
  for (u32 i = 0; i < 12; i += 4)
    store_f32(cpu, sp + 8 + i, ppc::fsubs(f32_at(cpu, target + i), f32_at(cpu, eye + i)));
  f64 f = ppc::fmuls(tuning(cpu, 0x3C), cpu.regs.fpr[1].ps0);
  // Only the upper end is limited, so a factor of 0 leaves the eye where it is. With 0.25, an eye
  // at 0 and a target at 100 move to 25 and then 43.75.
  if (1.0 < f) f = 1.0;
  for (u32 i = 0; i < 12; i += 4) store_f32(cpu, eye + i, ppc::fmadds(f32_at(cpu, sp + 8 + i), f, f32_at(cpu, eye + i)));
}

namespace {

// A framing angle: the offset scaled by the stage's factor, in radians and
// negated, kept within the tuning table's limits (the upper one first).
f64 framing_angle(Cpu& cpu, f64 offset, f64 factor, u32 upper, u32 lower) {
  const f64 deg = ppc::single_to_double(kDegree);
  // An offset of 50 with a factor of 0.1 gives -5 degrees, about -0.087 radians. The table's
  // limits are in degrees and are converted here; since the lower one is applied last, it wins if
  // the two cross.
  f64 a = ppc::fneg(ppc::fmuls(deg, ppc::fmuls(offset, factor)));
  if (a > ppc::fmuls(deg, tuning(cpu, upper))) a = ppc::fmuls(deg, tuning(cpu, upper));
  if (ppc::fmuls(deg, tuning(cpu, lower)) > a) a = ppc::fmuls(deg, tuning(cpu, lower));
  return a;
}

// The framing's K-th assert.
template <u32 K>
void assert_below_right_angle(Cpu& cpu, f64 angle, u32 line, u32 condition) {
  const f64 right_angle = ppc::fmuls(90.0, ppc::single_to_double(kDegree));
  // Written as a negated comparison, the check also fires for a NaN angle. Beyond 90 degrees the
  // tangent changes sign, which would spoil the distances computed from it.
  if (!(right_angle > angle))
    call_from<at::Camera_80029CF8, at::__assert, K>(cpu, {kCameraSourceName, line, condition});
}

}  // namespace

// The subject rectangle made into a target interest and eye: fitted to the
// field of view both ways, aimed by two angles that grow with the distance
// from the stage's camera offset, the distance within the stage's limits.
void Camera_80029CF8(Cpu& cpu) {
  constexpr u32 F = at::Camera_80029CF8;
  rt::Frame frame = rt::frame_enter(cpu, 128);
  const u32 sp = cpu.regs.gpr[1];
  const u32 b = cpu.regs.gpr[3];
  const u32 x = cpu.regs.gpr[4];
  const f64 deg = ppc::single_to_double(kDegree);
  const auto fov = [&] { return ppc::fmuls(deg, f32_at(cpu, x + camera_transform::fov)); };
  const auto xmin = [&] { return f32_at(cpu, b + kBoundsXMin); };
  const auto xmax = [&] { return f32_at(cpu, b + kBoundsXMax); };
  const auto ymin = [&] { return f32_at(cpu, b + kBoundsYMin); };
  const auto ymax = [&] { return f32_at(cpu, b + kBoundsYMax); };
  call_from<F, at::Stage_UnkSetVec3TCam_Offset, 0>(cpu, {sp + 0x24});
  const f64 w = ppc::fsubs(xmax(), xmin());
  const f64 h = ppc::fsubs(ymax(), ymin());
  const f64 s = w > h ? w : h;
  f64 k;
  // k runs from tuning 0x1C for small rectangles to tuning 0x20 for large ones, linearly between
  // the sizes at 0x24 and 0x28.
  if (s > tuning(cpu, 0x28)) k = tuning(cpu, 0x20);
  else if (tuning(cpu, 0x24) > s) k = tuning(cpu, 0x1C);
  else
    k = ppc::fmadds(ppc::fsubs(tuning(cpu, 0x20), tuning(cpu, 0x1C)),
                    ppc::fdivs(ppc::fsubs(s, tuning(cpu, 0x24)), ppc::fsubs(tuning(cpu, 0x28), tuning(cpu, 0x24))),
                    tuning(cpu, 0x1C));
  const f64 oy = f32_at(cpu, sp + 0x28);
  // e is twice the rectangle centre's offset from the stage's point. With edges 0 and 100 and oy =
  // 10, e is 80; k = 0 gives yc = 50, the true centre, and k = 0.25 gives 30, closer to oy.
  const f64 e = ppc::fadds(ppc::fsubs(ymin(), oy), ppc::fsubs(ymax(), oy));
  const f64 yc = ppc::fmadds(e, ppc::fsubs(0.5, k), oy);
  const f64 g = float_result(cpu, at::Stage_GetCamInfoX24);
  const f64 v = framing_angle(cpu, ppc::fadds(yc, tuning(cpu, 0x08)), g, 0x0C, 0x10);
  const f64 p = ppc::fadds(v, float_result(cpu, at::Stage_GetCamPanAngleRadians));
  // up is half the field of view plus p and dn is half minus p, so they are the angles from the
  // eye to the top and bottom edges.
  const f64 up = ppc::fmadds(0.5, fov(), p);
  assert_below_right_angle<0>(cpu, up, 1274, kUpAngleCondition);
  const f64 dn = ppc::fmsubs(0.5, fov(), p);
  assert_below_right_angle<1>(cpu, dn, 1275, kDownAngleCondition);
  const f64 tu = tan_of<F, 0>(cpu, up);
  const f64 td = tan_of<F, 1>(cpu, dn);
  // At this distance the two edges lie exactly on the view's borders. With p = 0, a field of view
  // of 60 degrees and a height of 100, it is 100 / 1.155, about 86.6.
  const f64 dv = ppc::fdivs(ppc::fsubs(ymax(), ymin()), ppc::fadds(tu, td));
  float_result(cpu, at::Stage_GetCamBoundsBottomOffset);
  float_result(cpu, at::Stage_GetCamBoundsTopOffset);
  const f64 fy = ppc::fmuls(dv, tan_of<F, 2>(cpu, p));
  const u32 interest = x + camera_transform::target_interest;
  // The bracketed part, ymax minus dv times tu, is the eye's height, 50 in a rectangle from 0 to
  // 100 with p = 0. Adding fy moves it to the interest, and the eye's store below subtracts fy
  // again.
  store_f32(cpu, interest + 4, ppc::fadds(fy, ppc::fnmsubs(dv, tu, ymax())));
  call_from<F, at::Stage_UnkSetVec3TCam_Offset, 1>(cpu, {sp + 0x14});
  const f64 mx = ppc::fmuls(0.5, ppc::fadds(xmin(), xmax()));
  const f64 g2 = float_result(cpu, at::Stage_GetCamInfoX20);
  // Unlike the vertical angle, this one gets no tuning offset and no pan angle.
  const f64 u = framing_angle(cpu, ppc::fsubs(mx, f32_at(cpu, sp + 0x14)), g2, 0x14, 0x18);
  const f64 l = ppc::fmsubs(0.5, fov(), u);
  assert_below_right_angle<2>(cpu, l, 1288, kLeftAngleCondition);
  const f64 r = ppc::fmadds(0.5, fov(), u);
  assert_below_right_angle<3>(cpu, r, 1289, kRightAngleCondition);
  const f64 aspect = f32_at(cpu, at::cm_803BCB64 + kDescAspect);
  // The field of view is vertical, so the tangents are widened by the aspect. The asserts above
  // test the angles before that.
  const f64 tl = ppc::fmuls(aspect, tan_of<F, 3>(cpu, l));
  const f64 tr = ppc::fmuls(aspect, tan_of<F, 4>(cpu, r));
  const f64 dh = ppc::fdivs(ppc::fsubs(xmax(), xmin()), ppc::fadds(tl, tr));
  float_result(cpu, at::Stage_GetCamBoundsLeftOffset);
  float_result(cpu, at::Stage_GetCamBoundsRightOffset);
  const f64 fx = ppc::fmuls(aspect, ppc::fmuls(dh, tan_of<F, 5>(cpu, u)));
  store_f32(cpu, interest, ppc::fsubs(ppc::fnmsubs(dh, tl, xmax()), fx));
  store_f32(cpu, interest + 8, 0.0);
  // The larger distance leaves room in the direction that needed less. fx and fy were computed
  // from dh and dv before the limits, so limiting d moves only the eye's depth.
  const f64 d = limit_distance<F>(cpu, dv > dh ? dv : dh);
  const u32 eye = x + camera_transform::target_eye;
  store_f32(cpu, eye, ppc::fadds(f32_at(cpu, interest), fx));
  store_f32(cpu, eye + 4, ppc::fsubs(f32_at(cpu, interest + 4), fy));
  store_f32(cpu, eye + 8, ppc::fadds(f32_at(cpu, interest + 8), d));
}

}  // namespace korv::game::tu::u_vantor_cm_camera
