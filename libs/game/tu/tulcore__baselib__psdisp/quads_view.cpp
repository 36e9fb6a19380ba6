// Quad particles with an application transform, drawn in view space through
// position matrix 3: the record's view matrix, the view-space position and
// last position, the half-diagonals from the size, the turn along the
// screen-space motion (or by the particle's own angle), and the quad, trail
// quad or shape list.
#include "game/shared/float_compare.h"
#include "game/shared/gx_fifo.h"
#include "game/shared/square_root.h"
#include "game/tu/tulcore__baselib__psdisp/drawing.h"

namespace korv::game::tu::u_tulcore_baselib_psdisp {
namespace {

// These bits are tested in the particle's flag word. Either kTrail or kMotionAngle is enough to
// turn the quad along its screen motion, but only kMotionAngle also adds the particle's own angle,
// and only kTrail draws between two positions. kTornado changes where the last position comes
// from.
constexpr u32 kTrail = 0x00100000, kMotionAngle = 0x00200000, kTornado = 0x4, kTextured = 0x400;
constexpr u32 kQuads = 0x80;
// The matrix fills 48 bytes, 704 to 751. It is a separate copy so that the size can be multiplied
// in without disturbing the record's matrix at +100, which both motion steps read afterwards.
constexpr u32 kWork = 704;   // M, 3x4
// Holds three singles, 2060 to 2071, just above the slots from 2040 to 2056 where the motion steps
// park their x row.
constexpr u32 kLast = 2060;  // L, view space
constexpr u32 kWorldLast = 836;
constexpr u32 kTrailColour = 872;

constexpr ViewUpdateSite kQuadView{472,        468,        kWork,      764,        0x803A1FC4,
                                   0x803A1FF0, 0x803A2100, 0x803A2134, 0x803A2140, 0x803A2158};

// The registers the steps hand on: P (f24, f23, f22), A (f25, f26), B (f28, f27).
Point3 p_of(Drawing& d) { return {d.f(24), d.f(23), d.f(22)}; }
// Valid only once positions_and_size has stored the slots. P stays in registers, while L is read
// back from the stack each time.
Point3 l_of(Drawing& d) {
  return {f32_at(d.cpu, d.sp(kLast)), f32_at(d.cpu, d.sp(kLast + 4)), f32_at(d.cpu, d.sp(kLast + 8))};
}

// Reads a double from a stack slot. The slots compared here (kPerspective, 2200, 2208) and the
// numerator in 2168 are not written by these steps, so they must be filled before quad_view runs.
// Take care with the spill slots, which lie on both sides of 2168.
f64 constant(Drawing& d, u32 slot) { return f64_at(d.cpu, d.sp(slot)); }

// The view-space positions, M scaled by the size, the half-diagonals; gives
// the next block.
u32 positions_and_size(Drawing& d) {
  Cpu& cpu = d.cpu;
  rt::Regs& r = d.r;
  const u32 p = d.particle();
  // Runs before the copy, so that the copy and every later transform see the matrix as this call
  // leaves it.
  update_view_matrix(d, d.word(p + 140), kQuadView);
  const u32 srt = d.word(p + 140);
  d.call(at::PSMTXCopy, 0x803A2198, srt + 100, d.sp(kWork));
  // Both positions have to pass through M before the loop below scales it, otherwise the size
  // would multiply the positions too.
  const Point3 at = view_transform(d, d.sp(kWork), particle_position(d));
  d.single(24, at.x);
  d.single(23, at.y);
  d.single(22, at.z);
  r.gpr[0] = ppc::record(r, d.flags() & kTornado);
  const Point3 last =
      view_transform(d, d.sp(kWork), r.gpr[0] != 0 ? tornado_position(d, 776, 0x803A2224) : displaced_position(d));
  store_f32(cpu, d.sp(kLast + 4), last.y);
  store_f32(cpu, d.sp(kLast), last.x);
  store_f32(cpu, d.sp(kLast + 8), last.z);
  ppc::cmplw(r, 0, r.gpr[25], 0);
  // Only the three axis columns are scaled. Column 3, the translation, keeps its value, so the
  // size does not move the origin.
  for (const u32 col : {0u, 1u, 2u})
    for (const u32 row : {0u, 1u, 2u}) {
      const u32 e = d.sp(kWork + 16 * row + 4 * col);
      store_f32(cpu, e, ppc::fmuls(f32_at(cpu, e), f32_at(cpu, p + 76)));
    }
  d.lfs(2, p + 76);
  const u32 srt_now = d.word(p + 140);
  // The record's factors at +148 and +152 times the particle size give the half extents in x (f28)
  // and y (f0).
  d.single(28, ppc::fmuls(f32_at(cpu, srt_now + 148), d.f(2)));
  d.single(0, ppc::fmuls(f32_at(cpu, srt_now + 152), d.f(2)));
  // Without a shape, A and B are the quad's half-diagonals: extents 2 and 1 give A = (2, 1) and B
  // = (2, -1). With a shape they are separate axes, A carrying the x extent and B the negated y
  // extent, and the constant at kS_EA10 fills the other component of each.
  if (r.gpr[25] == 0) {
    d.dbl(26, d.f(0));
    d.dbl(27, ppc::fneg(d.f(0)));
    d.dbl(25, d.f(28));
  } else {
    d.lfs(26, d.k(kS_EA10));
    d.dbl(25, d.f(28));
    d.dbl(27, ppc::fneg(d.f(0)));
    d.dbl(28, d.f(26));
  }
  // r0 must hold the whole flag word from here on, because orthographic_motion tests its tornado
  // bit without reloading it.
  r.gpr[0] = d.flags();
  r.gpr[4] = r.gpr[0] & kTrail;
  if (r.gpr[4] == 0) r.gpr[4] = r.gpr[0] & kMotionAngle;
  // The returned numbers are labels that quad_view compares: 0x803A2724 uses the particle's own
  // angle alone, 0x803A25D8 takes the orthographic step, and 0x803A2438 takes the perspective
  // step.
  if (r.gpr[4] == 0) return 0x803A2724;
  d.lfs(1, r.gpr[26] + 96);
  if (!fcmp_equal(r, d.f(1), constant(d, kPerspective))) return 0x803A25D8;
  // Only the perspective step needs the last position in world space, since it must divide each
  // end by its own depth. The L stored above is already in view space and would not fit the
  // combined rows built there.
  if (ppc::record(r, r.gpr[0] & kTornado) != 0) {
    tornado_position(d, kWorldLast, 0x803A2404);
  } else {
    const Point3 wl = displaced_position(d);
    store_f32(cpu, d.sp(kWorldLast), wl.x);
    store_f32(cpu, d.sp(kWorldLast + 4), wl.y);
    store_f32(cpu, d.sp(kWorldLast + 8), wl.z);
  }
  return 0x803A2438;
}

// dx in f1, dy in f2 from both positions projected; false when a depth is Z.
bool perspective_motion(Drawing& d) {
  Cpu& cpu = d.cpu;
  rt::Regs& r = d.r;
  const u32 p = d.particle();
  r.gpr[3] = d.word(p + 140);
  // This is the record's unscaled matrix, not the copy in kWork, so the particle size has no
  // effect on the measured motion.
  const u32 m = r.gpr[3] + 100;
  const u32 prj = r.gpr[26] + 96;
  const auto M = [&](u32 i, u32 j) { return f32_at(cpu, m + 16 * i + 4 * j); };
  const auto stfd = [&](u32 slot, u32 n) { store_f64(cpu, d.sp(slot), d.f(n)); };
  // From here on, the x and y rows of projection times view matrix are built in pieces. Column j
  // of the x row is prj[+4] * M(0, j) + prj[+8] * M(2, j), and the y row uses prj[+12] * M(1, j) +
  // prj[+16] * M(2, j). The statement order matters, because f0 to f4 are reused as soon as a
  // product has been spilled.
  d.lfs(2, prj + 8);
  d.single(6, M(2, 1));
  d.single(7, M(2, 0));
  d.single(5, M(2, 2));
  d.single(20, ppc::fmuls(d.f(2), d.f(6)));
  d.single(4, M(2, 3));
  d.single(13, ppc::fmuls(d.f(2), d.f(7)));
  d.single(16, ppc::fmuls(d.f(2), d.f(5)));
  d.single(2, ppc::fmuls(d.f(2), d.f(4)));
  d.lfs(1, prj + 16);
  d.lfs(10, p + 68);
  stfd(2096, 2);
  d.single(2, ppc::fmuls(d.f(1), d.f(7)));
  d.single(0, ppc::fmuls(d.f(6), d.f(10)));
  d.lfs(17, p + 64);
  d.lfs(18, p + 72);
  stfd(2112, 2);
  d.single(2, ppc::fmuls(d.f(1), d.f(6)));
  d.single(0, ppc::fmadds(d.f(7), d.f(17), d.f(0)));
  d.single(12, M(0, 0));
  d.single(8, M(0, 2));
  stfd(2128, 2);
  d.single(2, ppc::fmuls(d.f(1), d.f(5)));
  d.single(3, ppc::fmadds(d.f(5), d.f(18), d.f(0)));
  d.lfs(0, prj + 4);
  d.single(1, ppc::fmuls(d.f(1), d.f(4)));
  d.single(11, M(0, 3));
  stfd(2144, 2);
  d.single(2, M(1, 0));
  // f9 is now the view depth of the current position: M(2, 0) * x + M(2, 1) * y + M(2, 2) * z +
  // M(2, 3).
  d.single(9, ppc::fadds(d.f(4), d.f(3)));
  stfd(2160, 1);
  d.single(16, ppc::fmadds(d.f(0), d.f(8), d.f(16)));
  d.single(3, M(0, 1));
  stfd(2104, 2);
  d.single(2, M(1, 1));
  d.lfs(1, prj + 12);
  stfd(2120, 2);
  d.single(2, M(1, 2));
  stfd(2136, 2);
  d.single(2, M(1, 3));
  stfd(2152, 2);
  d.lfd(2, d.sp(kPerspective));
  // The result is taken now, while f9 holds the depth, but acted on only after the y row is
  // finished.
  const bool at_zero = fcmp_equal(r, d.f(2), d.f(9));
  d.single(2, ppc::fmadds(d.f(0), d.f(12), d.f(13)));
  d.stfs(2, d.sp(2056));
  d.single(2, ppc::fmadds(d.f(0), d.f(3), d.f(20)));
  d.stfs(2, d.sp(2052));
  d.lfd(2, d.sp(2096));
  d.single(20, ppc::fmadds(d.f(0), d.f(11), d.f(2)));
  // Combines a spilled M(1, j) in slot a with its spilled third-row product in slot b. f1 must
  // still hold prj[+12] for all four calls, which leave the y row in f12, f8, f11 and f13.
  const auto y_row = [&](u32 a, u32 b, u32 out) {
    d.lfd(2, d.sp(a));
    d.lfd(0, d.sp(b));
    d.single(out, ppc::fmadds(d.f(1), d.f(2), d.f(0)));
  };
  y_row(2104, 2112, 12);
  y_row(2120, 2128, 8);
  y_row(2136, 2144, 11);
  y_row(2152, 2160, 13);
  if (at_zero) return false;
  // The depth of the world last position.
  d.lfd(0, d.sp(2168));
  d.lfs(3, d.sp(kWorldLast + 4));
  // f9 changes from a depth into its reciprocal factor, so the depth test has to come before this
  // line.
  d.single(9, ppc::fdivs(d.f(0), d.f(9)));
  d.lfs(0, d.sp(kWorldLast));
  d.lfs(1, d.sp(kWorldLast + 8));
  d.single(2, ppc::fmuls(d.f(6), d.f(3)));
  d.single(2, ppc::fmadds(d.f(7), d.f(0), d.f(2)));
  d.single(2, ppc::fmadds(d.f(5), d.f(1), d.f(2)));
  d.single(4, ppc::fadds(d.f(4), d.f(2)));
  d.lfd(2, d.sp(kPerspective));
  // The second depth is tested before f7 is computed from it, just as for the first.
  if (fcmp_equal(r, d.f(2), d.f(4))) return false;
  // Both projected; the difference.
  d.lfd(2, d.sp(2168));
  d.single(6, ppc::fmuls(d.f(8), d.f(10)));
  d.single(7, ppc::fdivs(d.f(2), d.f(4)));
  d.lfs(2, d.sp(2052));
  d.single(4, ppc::fmuls(d.f(2), d.f(3)));
  d.single(2, ppc::fmuls(d.f(8), d.f(3)));
  stfd(2176, 2);
  d.lfs(2, d.sp(2052));
  d.single(5, ppc::fmuls(d.f(2), d.f(10)));
  d.lfs(2, d.sp(2056));
  d.single(4, ppc::fmadds(d.f(2), d.f(0), d.f(4)));
  d.lfd(2, d.sp(2176));
  d.single(3, ppc::fmadds(d.f(12), d.f(0), d.f(2)));
  d.lfs(0, d.sp(2056));
  d.single(2, ppc::fmadds(d.f(0), d.f(17), d.f(5)));
  d.single(0, ppc::fmadds(d.f(16), d.f(1), d.f(4)));
  d.single(3, ppc::fmadds(d.f(11), d.f(1), d.f(3)));
  d.single(1, ppc::fmadds(d.f(16), d.f(18), d.f(2)));
  d.single(4, ppc::fmadds(d.f(12), d.f(17), d.f(6)));
  d.single(2, ppc::fadds(d.f(20), d.f(0)));
  d.single(0, ppc::fmadds(d.f(11), d.f(18), d.f(4)));
  d.single(4, ppc::fadds(d.f(13), d.f(3)));
  d.single(3, ppc::fadds(d.f(20), d.f(1)));
  d.single(1, ppc::fmuls(d.f(7), d.f(2)));
  d.single(2, ppc::fadds(d.f(13), d.f(0)));
  d.single(0, ppc::fmuls(d.f(7), d.f(4)));
  // Each end is multiplied by its own depth factor before subtracting, f9 for the current position
  // and f7 for the last, so the result is current minus last on screen. A particle moving straight
  // along the view axis can therefore still have a screen motion.
  d.single(1, ppc::fmsubs(d.f(9), d.f(3), d.f(1)));
  d.single(2, ppc::fmsubs(d.f(9), d.f(2), d.f(0)));
  return true;
}

// dx in f1, dy in f2 from the displacement taken through the projection rows.
void orthographic_motion(Drawing& d) {
  Cpu& cpu = d.cpu;
  rt::Regs& r = d.r;
  const u32 p = d.particle();
  const u32 m = d.word(p + 140) + 100;
  const u32 prj = r.gpr[26] + 96;
  const auto M = [&](u32 i, u32 j) { return f32_at(cpu, m + 16 * i + 4 * j); };
  d.lfs(3, prj + 4);
  // Relies on r0 still being the flag word loaded in positions_and_size, and replaces it with the
  // tornado bit.
  r.gpr[0] = ppc::record(r, r.gpr[0] & kTornado);
  const bool tornado = r.gpr[0] != 0;
  d.single(0, M(0, 0));
  d.lfs(1, prj + 8);
  d.single(4, M(0, 1));
  d.single(0, ppc::fmadds(d.f(3), d.f(0), d.f(1)));
  d.single(6, M(0, 2));
  d.lfs(2, prj + 12);
  d.single(5, M(1, 1));
  d.stfs(0, d.sp(2048));
  d.single(0, ppc::fmadds(d.f(3), d.f(4), d.f(1)));
  d.single(4, M(1, 0));
  d.single(1, ppc::fmadds(d.f(3), d.f(6), d.f(1)));
  d.stfs(0, d.sp(2044));
  d.lfs(0, prj + 16);
  d.stfs(1, d.sp(2040));
  d.single(1, M(1, 2));
  d.single(17, ppc::fmadds(d.f(2), d.f(4), d.f(0)));
  d.single(18, ppc::fmadds(d.f(2), d.f(5), d.f(0)));
  d.single(20, ppc::fmadds(d.f(2), d.f(1), d.f(0)));
  const f64 x0 = f32_at(cpu, d.sp(2048)), x1 = f32_at(cpu, d.sp(2044)), x2 = f32_at(cpu, d.sp(2040));
  f64 dx, dy, dz;
  // Both branches give a world displacement. The tornado case subtracts the computed last position
  // from the current one, and the other case reads the stored displacement at +44 to +52 directly.
  // No depth is divided, so this step cannot reject the particle.
  if (tornado) {
    const Point3 l = tornado_position(d, 848, 0x803A2640);
    const Point3 at = particle_position(d);
    dy = ppc::fsubs(at.y, l.y);
    dx = ppc::fsubs(at.x, l.x);
    dz = ppc::fsubs(at.z, l.z);
  } else {
    dy = f32_at(cpu, p + 48);
    dx = f32_at(cpu, p + 44);
    dz = f32_at(cpu, p + 52);
  }
  d.single(1, ppc::fmadds(x2, dz, ppc::fmadds(x0, dx, ppc::fmuls(x1, dy))));
  d.single(2, ppc::fmadds(d.f(20), dz, ppc::fmadds(d.f(17), dx, ppc::fmuls(d.f(18), dy))));
}

// f18: the angle of the screen motion (dx f1, dy f2), plus the particle's
// own angle with the motion-angle bit.
void motion_angle(Drawing& d) {
  rt::Regs& r = d.r;
  const f64 dy = fabsf_in_slot(d.cpu, d.f(2), d.sp(464));
  d.single(3, dy);
  // When |dy| is under the limit in slot 2200, atan2f is skipped and one of two constants is
  // picked by the sign of -dx.
  if (fcmp_less(r, d.f(3), constant(d, 2200))) {
    d.dbl(1, ppc::fneg(d.f(1)));
    const bool ge = fcmp_greater_or_equal(r, d.f(1), constant(d, kPerspective));
    d.lfs(18, d.k(ge ? 0x804DEA48 : 0x804DEA4C));
  } else {
    // The call receives (-dx, dy), so the angle is measured from the y axis, and turning (0, 1) by
    // it points along the motion. For dx = 1, dy = 1 it is atan2f(-1, 1), or -pi/4.
    d.dbl(1, ppc::fneg(d.f(1)));
    d.call(at::atan2f, 0x803A2708);
    d.dbl(18, d.f(1));
  }
  if (ppc::record(r, d.flags() & kMotionAngle) != 0)
    d.single(18, ppc::fadds(d.f(18), f32_at(d.cpu, d.particle() + 80)));
}

// A and B turned by f18 when the angle is not negligible.
void turn_half_diagonals(Drawing& d) {
  const f64 angle = fabsf_in_slot(d.cpu, d.f(18), d.sp(460));
  d.single(1, angle);
  // An angle at or below the limit leaves A and B untouched and saves both trigonometric calls.
  if (!fcmp_greater(d.r, d.f(1), constant(d, 2208))) return;
  d.dbl(1, d.f(18));
  d.call(at::cosf, 0x803A2750);
  d.dbl(20, d.f(1));
  d.dbl(1, d.f(18));
  d.call(at::sinf, 0x803A275C);
  const f64 s = d.f(1), c = d.f(20);
  // The old x of A, and below it the old x of B, are kept because f25 and f28 are overwritten
  // before the y components are computed.
  d.dbl(4, d.f(25));
  d.single(5, ppc::fmuls(s, d.f(26)));
  d.single(2, ppc::fmuls(c, d.f(26)));
  d.dbl(3, d.f(28));
  d.single(6, ppc::fmuls(s, d.f(27)));
  d.single(0, ppc::fmuls(c, d.f(27)));
  // A plain 2D rotation: x' = c * x - s * y, y' = s * x + c * y. At -pi/4, A = (1, 1) becomes
  // about (1.414, 0) and B = (1, -1) becomes about (0, -1.414).
  d.single(25, ppc::fmsubs(c, d.f(25), d.f(5)));
  d.single(26, ppc::fmadds(s, d.f(4), d.f(2)));
  d.single(28, ppc::fmsubs(c, d.f(28), d.f(6)));
  d.single(27, ppc::fmadds(s, d.f(3), d.f(0)));
}

// Moves flag bits 18 and 19 down to bits 2 and 3, leaving the low two bits free for the corner
// number. With 0x00040000 set, corners 0 to 3 send indices 4 to 7.
u32 group_of(Drawing& d) { return (d.flags() >> 16) & 0xC; }

// One corner: x, y, z, then the colour (scaled alpha at the trail's back
// corners), then the index byte.
void trail_corner(Drawing& d, f64 x, f64 y, f64 z, bool back, u32 k) {
  fifo_f32(d, x);
  fifo_f32(d, y);
  fifo_f32(d, z);
  if (back) {
    fifo_colour_scaled_alpha(d, kTrailColour, 2232, 2240);
  } else {
    for (u32 i = 0; i < 4; ++i) gx_fifo_u8(d.cpu, d.byte(d.sp(kTrailColour + i)));
  }
  fifo_tex_index(d, group_of(d) | k);
}

// Sends no colour bytes. The graphics FIFO has no separators, so each corner must send exactly
// what its begin_primitive setup expects, and the two corner helpers are not interchangeable.
void plain_corner(Drawing& d, f64 x, f64 y, f64 z, u32 k) {
  fifo_f32(d, x);
  fifo_f32(d, y);
  fifo_f32(d, z);
  fifo_tex_index(d, group_of(d) | k);
}

// The trail shape's alpha slope and B stretched over the trail; false when
// B has no length.
bool prepare_trail_shape(Drawing& d) {
  rt::Regs& r = d.r;
  d.lfs(0, d.particle() + 132);
  d.single(1, ppc::fmuls(d.f(27), d.f(27)));
  d.single(0, ppc::fsubs(d.f(31), d.f(0)));
  d.single(1, ppc::fmadds(d.f(28), d.f(28), d.f(1)));
  // f20 gets the slope, f19 times (f31 minus the factor at +132). It held the cosine during the
  // turn, so this must run after turn_half_diagonals.
  d.single(20, ppc::fmuls(d.f(19), d.f(0)));
  d.single(1, root_through_slot(d, d.f(1), 388));
  // Tested before the division by the length of B further down.
  if (fcmp_equal(r, constant(d, kPerspective), d.f(1))) return false;
  const Point3 l = l_of(d);
  d.single(3, ppc::fsubs(d.f(24), l.x));
  d.single(2, ppc::fsubs(d.f(23), l.y));
  d.single(3, ppc::fmuls(d.f(3), d.f(3)));
  d.single(0, ppc::fsubs(d.f(22), l.z));
  d.single(2, ppc::fmuls(d.f(2), d.f(2)));
  d.single(0, ppc::fmuls(d.f(0), d.f(0)));
  d.single(2, ppc::fadds(d.f(3), d.f(2)));
  d.single(2, ppc::fadds(d.f(0), d.f(2)));
  d.single(2, root_through_slot(d, d.f(2), 384));
  // The ratio of trail length to the length of B stretches B to span the trail, while A keeps the
  // width. A trail of 6 with a B of length 2 multiplies B by 3.
  d.single(0, ppc::fdivs(d.f(2), d.f(1)));
  d.single(28, ppc::fmuls(d.f(28), d.f(0)));
  d.single(27, ppc::fmuls(d.f(27), d.f(0)));
  return true;
}

u32 emit(Drawing& d) {
  rt::Regs& r = d.r;
  const Point3 p = p_of(d);
  const Point3 a{d.f(25), d.f(26), 0.0}, b{d.f(28), d.f(27), 0.0};
  r.gpr[3] = d.flags();
  if (ppc::record(r, r.gpr[3] & kTrail) != 0) {
    vertex_colour(d, kTrailColour, 456, 0x803A27EC);
    ppc::cmplw(r, 0, r.gpr[25], 0);
    if (r.gpr[25] != 0) {
      if (!prepare_trail_shape(d)) return kLoopTail;
      // B is read again because prepare_trail_shape has just rescaled f28 and f27, and b above
      // still holds the old values. The 20 passed below names the register with the alpha slope.
      const Point3 b2{d.f(28), d.f(27), 0.0};
      emit_shape_list(d, r.gpr[25], {true, false, kTrailColour, 20, {0x803A2B18, 0x803A2B28, 0x803A2B34, 0x803A2B44}},
                      p, a, b2);
      return kLoopTail;
    }
    begin_primitive(d, kQuads, 2, 3, 4, {0x803A2820, 0x803A2830, 0x803A283C, 0x803A284C});
    const Point3 l = l_of(d);
    // Corners 0 and 3 hang on the last position with the scaled alpha, 1 and 2 on the current one
    // with full colour. The order walks around the outline, so swapping two corners would fold the
    // quad.
    trail_corner(d, ppc::fadds(ppc::fneg(a.x), l.x), ppc::fadds(ppc::fneg(a.y), l.y), l.z, true, 0);
    trail_corner(d, ppc::fadds(ppc::fneg(b.x), p.x), ppc::fadds(ppc::fneg(b.y), p.y), p.z, false, 1);
    trail_corner(d, ppc::fadds(a.x, p.x), ppc::fadds(a.y, p.y), p.z, false, 2);
    trail_corner(d, ppc::fadds(b.x, l.x), ppc::fadds(b.y, l.y), l.z, true, 3);
    return kLoopTail;
  }
  ppc::cmplw(r, 0, r.gpr[25], 0);
  if (r.gpr[25] != 0) {
    emit_shape_list(d, r.gpr[25], {false, false, 0, 0, {0x803A2D48, 0x803A2D58, 0x803A2D64, 0x803A2D74}}, p, a, b);
    return kLoopTail;
  }
  begin_primitive(d, kQuads, 0, 1, 4, {0x803A2C30, 0x803A2C40, 0x803A2C4C, 0x803A2C5C});
  // With A = (1, 1) and B = (1, -1) the corners relative to P are (-1, -1), (-1, 1), (1, 1) and
  // (1, -1), which is once around the square.
  plain_corner(d, ppc::fadds(ppc::fneg(a.x), p.x), ppc::fadds(ppc::fneg(a.y), p.y), p.z, 0);
  plain_corner(d, ppc::fadds(ppc::fneg(b.x), p.x), ppc::fadds(ppc::fneg(b.y), p.y), p.z, 1);
  plain_corner(d, ppc::fadds(a.x, p.x), ppc::fadds(a.y, p.y), p.z, 2);
  plain_corner(d, ppc::fadds(b.x, p.x), ppc::fadds(b.y, p.y), p.z, 3);
  return kLoopTail;
}

}  // namespace

u32 quad_view(Drawing& d) {
  u32 pc = positions_and_size(d);
  // A rejected depth drops the particle before matrix 3 is made current or any vertex is sent.
  if (pc == 0x803A2438 && !perspective_motion(d)) return kLoopTail;
  if (pc == 0x803A25D8) orthographic_motion(d);
  // Without a motion flag the particle's angle at +80 is used alone. Either way f18 must be set
  // before the turn.
  if (pc == 0x803A2724)
    d.lfs(18, d.particle() + 80);
  else
    motion_angle(d);
  turn_half_diagonals(d);
  make_current(d, 3, 0x803A27A0);
  return emit(d);
}

}  // namespace korv::game::tu::u_tulcore_baselib_psdisp
