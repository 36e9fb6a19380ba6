// Quad particles without an application transform, drawn in world space
// through position matrix 0: the camera-facing half-diagonals from the
// inverse viewing matrix, the turn about their normal along the screen-space
// motion (or by the particle's own angle), and the quad, trail quad or shape
// list.
#include "game/shared/float_compare.h"
#include "game/shared/gx_fifo.h"
#include "game/shared/square_root.h"
#include "game/tu/tulcore__baselib__psdisp/drawing.h"

namespace korv::game::tu::u_tulcore_baselib_psdisp {
namespace {

constexpr u32 kTrail = 0x00100000, kMotionAngle = 0x00200000, kTornado = 0x4;
constexpr u32 kQuads = 0x80;
// The scratch slots are packed end to end: two positions of 12 bytes at 580 and 592, the 48-byte
// rotation matrix at 604, and the axis at 652. Enlarging one would overwrite the next.
constexpr u32 kPerspectiveLast = 580;
constexpr u32 kOrthoLast = 592;
constexpr u32 kRotation = 604;
constexpr u32 kAxis = 652;
// Four colour bytes, 688 to 691, directly followed by the trail's last position.
constexpr u32 kTrailColour = 688;
constexpr u32 kTrailLast = 692;

f64 constant(Drawing& d, u32 slot) { return f64_at(d.cpu, d.sp(slot)); }

// P (f23, f21, f20), A (f24, f25, f22), B (f27, f28, f26).
Point3 p_of(Drawing& d) { return {d.f(23), d.f(21), d.f(20)}; }
// The component registers are not in numerical order: z of A is f22 and z of B is f26. Every step
// that rewrites A or B has to keep to this layout.
Point3 a_of(Drawing& d) { return {d.f(24), d.f(25), d.f(22)}; }
Point3 b_of(Drawing& d) { return {d.f(27), d.f(28), d.f(26)}; }

void half_diagonals(Drawing& d) {
  rt::Regs& r = d.r;
  const u32 p = d.particle();
  ppc::cmplw(r, 0, r.gpr[25], 0);
  d.lfs(23, p + 64);
  d.lfs(21, p + 68);
  d.lfs(20, p + 72);
  const u32 q = r.gpr[26] + 48;
  if (r.gpr[25] == 0) {
    // The shared table interleaves the two vectors as A.x, B.x, A.y, B.y, A.z, B.z, each
    // multiplied by the size at +76.
    const u32 axes = d.g(at::TUL_PSDisp_804D7914);
    d.lfs(2, axes);
    d.lfs(0, p + 76);
    d.lfs(1, axes + 4);
    d.lfs(4, axes + 8);
    d.single(24, ppc::fmuls(d.f(2), d.f(0)));
    d.lfs(3, axes + 12);
    d.single(27, ppc::fmuls(d.f(1), d.f(0)));
    d.lfs(2, axes + 16);
    d.lfs(1, axes + 20);
  } else {
    // For a shape, A is column 0 of the inverse view matrix (camera right) and B is column 1
    // negated (camera down), both times the size. With an unrotated camera and size 2, A = (2, 0,
    // 0) and B = (0, -2, 0).
    d.lfs(0, q + 4);
    d.lfs(3, q + 20);
    d.lfs(1, q + 36);
    d.dbl(2, ppc::fneg(d.f(0)));
    d.lfs(0, p + 76);
    d.dbl(3, ppc::fneg(d.f(3)));
    d.dbl(1, ppc::fneg(d.f(1)));
    d.lfs(5, q);
    d.lfs(4, q + 16);
    d.single(27, ppc::fmuls(d.f(2), d.f(0)));
    d.lfs(2, q + 32);
    d.single(24, ppc::fmuls(d.f(5), d.f(0)));
  }
  d.single(25, ppc::fmuls(d.f(4), d.f(0)));
  d.single(28, ppc::fmuls(d.f(3), d.f(0)));
  d.single(22, ppc::fmuls(d.f(2), d.f(0)));
  d.single(26, ppc::fmuls(d.f(1), d.f(0)));
}

// dx in f1, dy in f2; false when a view depth is Z.
bool perspective_motion(Drawing& d) {
  Cpu& cpu = d.cpu;
  rt::Regs& r = d.r;
  const u32 p = d.particle();
  const u32 v = r.gpr[26], pv = r.gpr[26] + 124;
  // Expects r0 to still hold the flag word that quad_world tested.
  if (ppc::record(r, r.gpr[0] & kTornado) != 0) {
    tornado_position(d, kPerspectiveLast, 0x803A2EC4);
  } else {
    // f23 still holds the x from +64 loaded by half_diagonals, so the three components are treated
    // alike: position minus displacement.
    store_f32(cpu, d.sp(kPerspectiveLast), ppc::fsubs(d.f(23), f32_at(cpu, p + 44)));
    store_f32(cpu, d.sp(kPerspectiveLast + 4), ppc::fsubs(f32_at(cpu, p + 68), f32_at(cpu, p + 48)));
    store_f32(cpu, d.sp(kPerspectiveLast + 8), ppc::fsubs(f32_at(cpu, p + 72), f32_at(cpu, p + 52)));
  }
  // The third row of the view matrix at r26 gives the view depth, first of the current position
  // and then of the last one.
  d.lfs(8, v + 36);
  d.lfs(3, p + 68);
  d.lfs(7, v + 32);
  d.single(0, ppc::fmuls(d.f(8), d.f(3)));
  d.lfs(10, p + 64);
  d.lfs(6, v + 40);
  d.lfs(9, p + 72);
  d.single(0, ppc::fmadds(d.f(7), d.f(10), d.f(0)));
  d.lfs(5, v + 44);
  d.single(0, ppc::fmadds(d.f(6), d.f(9), d.f(0)));
  d.single(2, ppc::fadds(d.f(5), d.f(0)));
  // Each depth is compared before it is used as a divisor, and a match abandons the particle.
  if (fcmp_equal(r, constant(d, kPerspective), d.f(2))) return false;
  d.lfd(0, d.sp(2168));
  d.lfs(1, d.sp(kPerspectiveLast + 4));
  d.single(16, ppc::fdivs(d.f(0), d.f(2)));
  d.lfs(2, d.sp(kPerspectiveLast));
  d.lfs(4, d.sp(kPerspectiveLast + 8));
  d.single(0, ppc::fmuls(d.f(8), d.f(1)));
  d.single(0, ppc::fmadds(d.f(7), d.f(2), d.f(0)));
  d.single(0, ppc::fmadds(d.f(6), d.f(4), d.f(0)));
  d.single(5, ppc::fadds(d.f(5), d.f(0)));
  if (fcmp_equal(r, constant(d, kPerspective), d.f(5))) return false;
  // These rows at r26 + 124 apply directly to world positions, so no per-particle product with a
  // view matrix has to be built as in the view-space path.
  const auto P = [&](u32 i, u32 j) { return f32_at(cpu, pv + 16 * i + 4 * j); };
  d.lfd(0, d.sp(2168));
  d.single(6, P(1, 1));
  d.single(13, ppc::fdivs(d.f(0), d.f(5)));
  d.single(0, P(0, 1));
  d.single(8, P(0, 0));
  d.single(11, P(1, 0));
  d.single(12, P(0, 2));
  d.single(5, ppc::fmuls(d.f(0), d.f(1)));
  d.single(7, P(1, 2));
  d.single(17, ppc::fmuls(d.f(6), d.f(1)));
  // f1 held the last position's y until the products above consumed it, so this load cannot move
  // up.
  d.single(1, P(1, 3));
  d.single(0, ppc::fmuls(d.f(0), d.f(3)));
  d.single(18, ppc::fmuls(d.f(6), d.f(3)));
  store_f64(cpu, d.sp(2184), d.f(0));
  d.single(0, ppc::fmadds(d.f(8), d.f(2), d.f(5)));
  d.single(17, ppc::fmadds(d.f(11), d.f(2), d.f(17)));
  d.single(5, P(0, 3));
  store_f64(cpu, d.sp(2192), d.f(0));
  d.single(2, ppc::fmadds(d.f(11), d.f(10), d.f(18)));
  d.lfd(0, d.sp(2184));
  d.single(3, ppc::fmadds(d.f(8), d.f(10), d.f(0)));
  d.lfd(0, d.sp(2192));
  d.single(6, ppc::fmadds(d.f(12), d.f(4), d.f(0)));
  d.single(0, ppc::fmadds(d.f(12), d.f(9), d.f(3)));
  d.single(4, ppc::fmadds(d.f(7), d.f(4), d.f(17)));
  d.single(3, ppc::fmadds(d.f(7), d.f(9), d.f(2)));
  d.single(6, ppc::fadds(d.f(5), d.f(6)));
  d.single(4, ppc::fadds(d.f(1), d.f(4)));
  d.single(0, ppc::fadds(d.f(5), d.f(0)));
  d.single(2, ppc::fmuls(d.f(13), d.f(6)));
  d.single(3, ppc::fadds(d.f(1), d.f(3)));
  d.single(4, ppc::fmuls(d.f(13), d.f(4)));
  // Current minus last, each multiplied by its own depth factor: f16 for the current position, f13
  // for the last.
  d.single(1, ppc::fmsubs(d.f(16), d.f(0), d.f(2)));
  d.single(2, ppc::fmsubs(d.f(16), d.f(3), d.f(4)));
  return true;
}

void orthographic_motion(Drawing& d) {
  Cpu& cpu = d.cpu;
  rt::Regs& r = d.r;
  const u32 p = d.particle();
  const u32 pv = r.gpr[26] + 124;
  const auto P = [&](u32 i, u32 j) { return f32_at(cpu, pv + 16 * i + 4 * j); };
  f64 dx, dy, dz;
  if (ppc::record(r, r.gpr[0] & kTornado) != 0) {
    const Point3 l = tornado_position(d, kOrthoLast, 0x803A3004);
    dy = ppc::fsubs(f32_at(cpu, p + 68), l.y);
    dx = ppc::fsubs(f32_at(cpu, p + 64), l.x);
    dz = ppc::fsubs(f32_at(cpu, p + 72), l.z);
  } else {
    dy = f32_at(cpu, p + 48);
    dx = f32_at(cpu, p + 44);
    dz = f32_at(cpu, p + 52);
  }
  // Only the first three columns are used. The fourth is the same for both ends and cancels in a
  // difference of positions.
  d.single(1, ppc::fmadds(P(0, 2), dz, ppc::fmadds(P(0, 0), dx, ppc::fmuls(P(0, 1), dy))));
  d.single(2, ppc::fmadds(P(1, 2), dz, ppc::fmadds(P(1, 0), dx, ppc::fmuls(P(1, 1), dy))));
}

// f1: the angle of the screen motion, plus the particle's own angle with the
// motion-angle bit.
void motion_angle(Drawing& d) {
  rt::Regs& r = d.r;
  d.single(3, fabsf_in_slot(d.cpu, d.f(2), d.sp(272)));
  // For a very small |dy| the angle is one of two constants chosen by the sign of dx, without
  // calling atan2f.
  if (fcmp_less(r, d.f(3), constant(d, 2200))) {
    const bool ge = fcmp_greater_or_equal(r, d.f(1), constant(d, kPerspective));
    d.lfs(1, d.k(ge ? 0x804DEA48 : 0x804DEA4C));
  } else {
    // dx and dy are already in the argument registers f1 and f2. Unlike the view-space version, dx
    // is not negated, because the turn is made about A x B. For camera right and camera down that
    // axis points away from the viewer, so a positive angle turns clockwise on screen: dx = 1, dy
    // = 1 gives pi/4 and tilts the quad to the right.
    d.call(at::atan2f, 0x803A30DC);
  }
  if (ppc::record(r, d.flags() & kMotionAngle) != 0) d.single(1, ppc::fadds(d.f(1), f32_at(d.cpu, d.particle() + 80)));
}

// A and B turned about their normal by the angle in f1 when it is not negligible.
void turn_half_diagonals(Drawing& d) {
  Cpu& cpu = d.cpu;
  d.single(2, fabsf_in_slot(cpu, d.f(1), d.sp(268)));
  if (!fcmp_greater(d.r, d.f(2), constant(d, 2208))) return;
  // Copies are taken so that all six results below come from the unturned vectors, even though
  // their registers are overwritten one by one.
  const Point3 a = a_of(d), b = b_of(d);
  // The cross product is kept in locals, not in registers, since f1 must still carry the angle
  // into the rotation call.
  const f64 nx = ppc::fmsubs(a.y, b.z, ppc::fmuls(a.z, b.y));
  const f64 ny = ppc::fmsubs(a.z, b.x, ppc::fmuls(a.x, b.z));
  const f64 nz = ppc::fmsubs(a.x, b.y, ppc::fmuls(a.y, b.x));
  store_f32(cpu, d.sp(kAxis), nx);
  store_f32(cpu, d.sp(kAxis + 4), ny);
  store_f32(cpu, d.sp(kAxis + 8), nz);
  d.call(at::PSMTXRotAxisRad, 0x803A3148, d.sp(kRotation), d.sp(kAxis));
  const auto R = [&](u32 i, u32 j) { return f32_at(cpu, d.sp(kRotation + 16 * i + 4 * j)); };
  // Applies one row of the 3x3 part of the rotation. The matrix rows are 16 bytes apart, and the
  // translation column is not needed for directions.
  const auto turned = [&](u32 i, Point3 v) {
    return ppc::fmadds(R(i, 2), v.z, ppc::fmadds(R(i, 0), v.x, ppc::fmuls(R(i, 1), v.y)));
  };
  d.single(24, turned(0, a));
  d.single(25, turned(1, a));
  d.single(22, turned(2, a));
  d.single(27, turned(0, b));
  d.single(28, turned(1, b));
  d.single(26, turned(2, b));
}

// Flag bits 18 and 19 become bits 2 and 3 of the index byte, above the corner number: 0x000C0000
// gives 12, hence indices 12 to 15.
u32 group_of(Drawing& d) { return (d.flags() >> 16) & 0xC; }

// The colour argument selects what follows the position: 0 sends none, 1 the trail colour with
// scaled alpha, 2 the trail colour unchanged. It must agree with the begin_primitive setup, or the
// following bytes would be read as the wrong attribute.
void corner(Drawing& d, Point3 c, u32 k, int colour) {
  fifo_point(d, c);
  if (colour == 1) fifo_colour_scaled_alpha(d, kTrailColour, 2232, 2240);
  if (colour == 2)
    for (u32 i = 0; i < 4; ++i) gx_fifo_u8(d.cpu, d.byte(d.sp(kTrailColour + i)));
  fifo_tex_index(d, group_of(d) | k);
}

Point3 minus(Point3 p, Point3 a) { return {ppc::fsubs(p.x, a.x), ppc::fsubs(p.y, a.y), ppc::fsubs(p.z, a.z)}; }
Point3 plus(Point3 p, Point3 a) { return {ppc::fadds(p.x, a.x), ppc::fadds(p.y, a.y), ppc::fadds(p.z, a.z)}; }

// Works on the turned B and leaves the alpha slope in f18, the register number that emit passes
// on. f18 is scratch in perspective_motion, so this has to come after it.
bool prepare_trail_shape(Drawing& d, Point3 l) {
  rt::Regs& r = d.r;
  d.single(1, ppc::fmuls(d.f(28), d.f(28)));
  d.lfs(0, d.particle() + 132);
  d.single(0, ppc::fsubs(d.f(31), d.f(0)));
  d.single(1, ppc::fmadds(d.f(27), d.f(27), d.f(1)));
  d.single(18, ppc::fmuls(d.f(19), d.f(0)));
  d.single(2, ppc::fmadds(d.f(26), d.f(26), d.f(1)));
  d.single(2, root_through_slot(d, d.f(2), 212));
  // Stops before B's length is used as the divisor.
  if (fcmp_equal(r, constant(d, kPerspective), d.f(2))) return false;
  d.single(1, ppc::fsubs(d.f(23), l.x));
  d.single(3, ppc::fsubs(d.f(21), l.y));
  d.single(0, ppc::fsubs(d.f(20), l.z));
  d.single(4, ppc::fmuls(d.f(1), d.f(1)));
  d.single(1, ppc::fmuls(d.f(3), d.f(3)));
  d.single(0, ppc::fmuls(d.f(0), d.f(0)));
  d.single(1, ppc::fadds(d.f(4), d.f(1)));
  d.single(1, ppc::fadds(d.f(0), d.f(1)));
  d.single(1, root_through_slot(d, d.f(1), 208));
  // B is stretched to the length of the trail in all three components. An offset of (3, 0, 4) is 5
  // long, so a B of length 0.5 is multiplied by 10.
  d.single(0, ppc::fdivs(d.f(1), d.f(2)));
  d.single(27, ppc::fmuls(d.f(27), d.f(0)));
  d.single(28, ppc::fmuls(d.f(28), d.f(0)));
  d.single(26, ppc::fmuls(d.f(26), d.f(0)));
  return true;
}

u32 emit(Drawing& d) {
  Cpu& cpu = d.cpu;
  rt::Regs& r = d.r;
  const Point3 p = p_of(d), a = a_of(d), b = b_of(d);
  r.gpr[3] = d.flags();
  if (ppc::record(r, r.gpr[3] & kTrail) == 0) {
    ppc::cmplw(r, 0, r.gpr[25], 0);
    if (r.gpr[25] != 0) {
      emit_shape_list(d, r.gpr[25], {false, true, 0, 0, {0x803A37D0, 0x803A37E0, 0x803A37EC, 0x803A37FC}}, p, a, b);
      return kLoopTail;
    }
    begin_primitive(d, kQuads, 0, 1, 4, {0x803A36B8, 0x803A36C8, 0x803A36D4, 0x803A36E4});
    // Going P - A, P - B, P + A, P + B visits the corners in order around the outline.
    corner(d, minus(p, a), 0, 0);
    corner(d, minus(p, b), 1, 0);
    corner(d, plus(p, a), 2, 0);
    corner(d, plus(p, b), 3, 0);
    return kLoopTail;
  }
  Point3 l;
  // The last position is worked out again here, because the orthographic step leaves none on the
  // stack for a plain displacement.
  if (ppc::record(r, r.gpr[3] & kTornado) != 0) {
    l = tornado_position(d, kTrailLast, 0x803A31F8);
  } else {
    store_f32(cpu, d.sp(kTrailLast), ppc::fsubs(p.x, f32_at(cpu, d.particle() + 44)));
    store_f32(cpu, d.sp(kTrailLast + 4), ppc::fsubs(p.y, f32_at(cpu, d.particle() + 48)));
    store_f32(cpu, d.sp(kTrailLast + 8), ppc::fsubs(p.z, f32_at(cpu, d.particle() + 52)));
    l = {f32_at(cpu, d.sp(kTrailLast)), f32_at(cpu, d.sp(kTrailLast + 4)), f32_at(cpu, d.sp(kTrailLast + 8))};
  }
  // Fills the colour slot that the trail corners and the shape list read, so it must precede both.
  vertex_colour(d, kTrailColour, 264, 0x803A3264);
  ppc::cmplw(r, 0, r.gpr[25], 0);
  if (r.gpr[25] != 0) {
    if (!prepare_trail_shape(d, l)) return kLoopTail;
    // b_of is called anew to pick up the stretched B, while p and a can be the copies taken at the
    // start.
    emit_shape_list(d, r.gpr[25], {true, true, kTrailColour, 18, {0x803A3598, 0x803A35A8, 0x803A35B4, 0x803A35C4}}, p,
                    a, b_of(d));
    return kLoopTail;
  }
  begin_primitive(d, kQuads, 2, 3, 4, {0x803A3298, 0x803A32A8, 0x803A32B4, 0x803A32C4});
  // The tail edge (corners 0 and 3) sits at the last position with faded alpha, and the head edge
  // (1 and 2) at the current position with the full colour.
  corner(d, minus(l, a), 0, 1);
  corner(d, minus(p, b), 1, 2);
  corner(d, plus(p, a), 2, 2);
  corner(d, plus(l, b), 3, 1);
  return kLoopTail;
}

}  // namespace

u32 quad_world(Drawing& d) {
  rt::Regs& r = d.r;
  half_diagonals(d);
  // r0 must arrive holding the particle's flag word. half_diagonals leaves it alone, and the
  // motion steps depend on it as well.
  if (ppc::record(r, r.gpr[0] & kTrail) != 0 || ppc::record(r, r.gpr[0] & kMotionAngle) != 0) {
    d.lfs(1, r.gpr[26] + 96);
    if (fcmp_equal(r, constant(d, kPerspective), d.f(1))) {
      // Leaving here draws nothing for this particle and does not reach the switch to matrix 0.
      if (!perspective_motion(d)) return kLoopTail;
    } else {
      orthographic_motion(d);
    }
    motion_angle(d);
  } else {
    // With neither motion flag, the particle's own angle goes straight into f1, where
    // turn_half_diagonals expects it.
    d.lfs(1, d.particle() + 80);
  }
  turn_half_diagonals(d);
  make_current(d, 0, 0x803A31D0);
  return emit(d);
}

}  // namespace korv::game::tu::u_tulcore_baselib_psdisp
