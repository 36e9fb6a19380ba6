/* The vector unit and the power unit written from their operation sequences
   as the lockstep oracles (sub15_vector.ld puts each function at its guest
   address). Functions that read the vector unit's constants from the small
   constant area do so at its addresses; those that hold them as literals use
   C literals. The functions written as instructions are in
   sub15_vector_blocks.s, sub15_vector_angles.s and sub15_power.s. */
#include "sub15_guest_ops.h"

/* The vector unit's constant area (r2 - 0x7F38 onward). */
#define ZERO 0x804D7AA8u
/* HALF, THREE, the three PI values and HALF_PI are doubles, loaded with lfd from eight bytes;
   ZERO, ONE, EPSILON and K1 to K5 are singles, loaded with lfs. Using the wrong load for an entry
   reads the wrong bytes. */
#define HALF 0x804D7AB0u
#define THREE 0x804D7AB8u
#define ONE 0x804D7AC0u
#define EPSILON 0x804D7AC4u
#define LOWER 0x804D7AC8u
#define PI 0x804D7AD0u
#define TWO_PI 0x804D7AD8u
#define MINUS_PI 0x804D7AE0u
#define K1 0x804D7AE8u
#define K3 0x804D7AECu
#define K5 0x804D7AF0u
#define HALF_PI 0x804D7AF8u

/* Byte offsets of the components in a vector of three consecutive singles. */
#define X 0u
#define Y 4u
#define Z 8u

extern double atanf(double x);
extern void __assert(u32 file, u32 line, u32 text);
extern u32 TUL_CObjGetProjectionType(u32 camera);
extern void MTXPerspective(u32 m, double fovy, double aspect, double n, double f);
extern void MTXOrtho(u32 m, double t, double b, double l, double r, double n, double f);
extern void TUL_CObjGetEyePosition(u32 camera, u32 out);
extern void TUL_CObjGetUpVector(u32 camera, u32 out);
extern void TUL_CObjGetInterest(u32 camera, u32 out);
extern void C_MTXLookAt(u32 m, u32 eye, u32 up, u32 target);
extern u32 TUL_CObjGetViewingMtxPtr(u32 camera);
extern void GXProject(double x, double y, double z, u32 view, u32 pm, u32 vp, u32 sx, u32 sy, u32 sz);
double sqrtf__Ff(double x);

/* A function longer than its guest size: its body follows the unit, and a
   branch to it sits at the guest address (sub15_vector_blocks.s). */
#define OVERFLOW(name) __attribute__((section(".text.overflow"))) name##_body
/* A function that fits its guest size only when optimised for size, so that
   its calls stand at its own guest address. */
#define FOR_SIZE __attribute__((optimize("Os")))

/* ---- the power unit ---- */

double OVERFLOW(expf)(double x) {
  /* Sums the exponential series for |x|: e holds the power, d the factorial, and the loop ends
     when a further term no longer changes the single r. For x = 1 the sums run 2, 2.5, 2.6667 and
     so on. */
  double a = lt(x, 0.0) ? fabs_(x) : x;
  double b = fadds(1.0, a);
  u32 k = 2;
  double d = 1.0, e = a, r;
  for (;;) {
    e = fmuls(e, a);
    d = fmuls(d, single_of_word(k));
    r = fadds(b, fdivs(e, d));
    ++k;
    if (eq(r, b)) break;
    b = r;
  }
  /* A negative x takes the reciprocal, so the series adds only positive terms and loses nothing to
     cancellation. */
  if (lt(x, 0.0)) r = fdivs(1.0, r);
  return r;
}

s32 powi(s32 base, s32 n) {
  /* This test comes before the one for n == 0, so powi(0, 0) is 0, not 1. */
  if (base == 0 || n < 0) return 0;
  if (n == 0) return 1;
  /* The product is unsigned so that overflow wraps modulo 2^32 instead of being undefined:
     powi(10, 10) gives 1410065408. */
  u32 r = 1;
  while (n-- > 0) r *= (u32)base;
  return (s32)r;
}

double lb_8000D008(double v, double u) {
  /* The angle of the point (u, v), with the sign of v applied at the end. A v of either zero
     counts as positive. */
  double s = lt(v, 0.0) ? -1.0 : 1.0;
  /* Near the vertical axis the quotient v / u is useless, so the result is plus or minus half pi,
     or 0 when both coordinates are tiny. */
  if (lt(fabs_(u), TINY)) {
    if (lt(fabs_(v), TINY)) return 0.0;
    return frsp(fmul(fdiv(0x1.921fb54442d18p+1, 2.0), s));
  }
  if (__builtin_expect(gt(u, 0.0), 1)) return atanf(fdivs(v, u));
  /* In the left half-plane the angle is measured back from pi and then signed. For v = 1, u = -1:
     q becomes 1, a is pi/4 and the result 3pi/4; v = -1 gives -3pi/4. */
  if (lt(u, 0.0)) {
    double q = fdivs(v, u);
    if (lt(q, 0.0)) q = fabs_(q);
    double a = atanf(q);
    return frsp(fmul(s, fsub(0x1.921fb54442d18p+1, a)));
  }
  /* A NaN u fails each comparison above and arrives here, giving v back unchanged. */
  return v;
}

u32 OVERFLOW(lb_8000D148)(double x1, double y1, double x2, double y2, double cx, double cy, double r) {
  /* Tells whether the segment from (x1, y1) to (x2, y2) meets the circle's outline. Its line is
     written as l*x + h*y + c0 = 0, so |l*cx + h*cy + c0| / L is the distance from the centre to
     the line. */
  double h = fsubs(x2, x1);
  double l = fsubs(y1, y2);
  double m = fmuls(y1, x2);
  double L2 = fmadds(h, h, fmuls(l, l));
  double c0 = fmsubs(x1, y2, m);
  /* Ends that nearly coincide define no line, and L would be a near-zero divisor below. */
  if (lt(L2, TINY)) return 0;
  double L = inline_sqrt(L2, 3);
  double D = fadds(c0, fmadds(h, cx, fmuls(l, cy)));
  if (lt(D, 0.0)) D = fabs_(D);
  /* Written as a negated >= so that a NaN distance also counts as a miss. */
  if (!(r >= fdivs(D, L))) return 0;
  double B = fadds(fmuls(fsubs(x1, cx), fsubs(x1, cx)), fmuls(fsubs(y1, cy), fsubs(y1, cy)));
  double R2 = fmuls(r, r);
  double G = fadds(fmuls(fsubs(x2, cx), fsubs(x2, cx)), fmuls(fsubs(y2, cy), fsubs(y2, cy)));
  /* With the first end inside, the outline is met only if the second end is not inside too; a
     segment wholly inside gives 0. */
  if (gt(R2, B)) return lt(G, R2) ? 0 : 1;
  if (!gt(B, R2)) return 1;
  if (!gt(G, R2)) return 1;
  /* Both ends are outside here and the line passes within r, so what remains is whether the centre
     lies between the ends in x or in y. For a unit circle at the origin, (-2, 0.5) to (2, 0.5)
     gives 1, while (2, 0.5) to (4, 0.5) gives 0. */
  if (gt(x1, cx) && gt(cx, x2)) return 1;
  if (gt(cx, x1) && gt(x2, cx)) return 1;
  if (gt(y1, cy) && gt(cy, y2)) return 1;
  return lt(y1, cy) && lt(cy, y2) ? 1 : 0;
}

/* ---- the vector unit ---- */

/* The inline square root with the constants of the constant area. */
INLINE double pool_sqrt(double x, int n) {
  /* frsqrte estimates 1/sqrt(x), and each pass refines it by Newton's step g = g/2 * (3 - x*g*g).
     x must be above zero: at zero the estimate is infinite and the result a NaN. */
  double g = frsqrte(x);
  for (int i = 0; i < n; ++i) {
    double q = fmul(g, g);
    double h = fmul(lfd(HALF), g);
    g = fmul(h, fnmsub(x, q, lfd(THREE)));
  }
  /* x times 1/sqrt(x) is the root. Only this last product is rounded to single; the passes run in
     double. */
  return frsp(fmul(x, g));
}

/* The length of v, or its square when that is not above the area's zero. */
INLINE double pool_length(u32 v) {
  double x = lfs(v + X), y = lfs(v + Y);
  double xx = fmuls(x, x);
  double z = lfs(v + Z);
  double yy = fmuls(y, y);
  double zz = fmuls(z, z);
  double s = fadds(zz, fadds(xx, yy));
  /* The comparison keeps zero away from the estimate, and a NaN sum fails it and is returned as it
     is. */
  return gt(s, lfs(ZERO)) ? pool_sqrt(s, 3) : s;
}

double OVERFLOW(lbVector_Normalize)(u32 v) {
  double s = pool_length(v);
  double zero = lfs(ZERO);
  /* A zero vector is left unwritten, which also avoids the division by zero. Otherwise v is scaled
     in place and its former length returned: (3, 0, 4) returns 5. */
  if (eq(zero, s)) return zero;
  double inv = fdivs(lfs(ONE), s);
  stfs(v + X, fmuls(lfs(v + X), inv));
  stfs(v + Y, fmuls(lfs(v + Y), inv));
  stfs(v + Z, fmuls(lfs(v + Z), inv));
  return s;
}

/* Scales x and y by the length of the x-y part alone and leaves z as it was, so the whole vector
   need not end up with length 1. */
double lbVector_NormalizeXY(u32 v) {
  double s = fadds(fmuls(lfs(v + X), lfs(v + X)), fmuls(lfs(v + Y), lfs(v + Y)));
  double len = inline_sqrt(s, 4);
  if (eq(len, 0.0)) return 0.0;
  double inv = fdivs(1.0, len);
  stfs(v + X, fmuls(lfs(v + X), inv));
  stfs(v + Y, fmuls(lfs(v + Y), inv));
  return len;
}

double sqrtf__Ff(double x) {
  /* The negated comparison sends a NaN back unchanged along with zero and negative arguments. */
  if (!gt(x, lfs(ZERO))) return x;
  double g = frsqrte(x);
  double half = lfd(HALF), three = lfd(THREE);
  for (int i = 0; i < 3; ++i) {
    double q = fmul(g, g);
    double h = fmul(half, g);
    g = fmul(h, fnmsub(x, q, three));
  }
  return frsp(fmul(x, g));
}

/* The polynomial sine with the constants of the constant area. */
INLINE double pool_sin(double t) {
  /* One turn is added or taken off at most, so t must lie within about three pi of zero for the
     polynomial to get an argument in its range. */
  if (gt(t, lfd(PI)))
    t = frsp(fsub(t, lfd(TWO_PI)));
  else if (lt(t, lfd(MINUS_PI)))
    t = frsp(fadd(t, lfd(TWO_PI)));
  /* Builds K1*t - K3*t^3 + K5*t^5. Each product rounds to single, so regrouping the factors could
     change the last bits and break the match with the guest. */
  double a = fmuls(lfs(K5), t);
  double b = fmuls(lfs(K3), t);
  a = fmuls(a, t);
  b = fmuls(b, t);
  a = fmuls(t, a);
  b = fmuls(t, b);
  a = fmuls(t, a);
  double r = fmsubs(lfs(K1), t, b);
  return fmadds(t, a, r);
}
/* The cosine is the sine a quarter turn on. The sum is rounded to single before the sine wraps it. */
INLINE double pool_cos(double x) { return pool_sin(frsp(fadd(x, lfd(HALF_PI)))); }

/* The same with its constants as literals. */
INLINE double literal_sin(double t) {
  if (gt(t, 0x1.921fb54442d18p+1))
    t = frsp(fsub(t, 0x1.921fb54442d18p+2));
  else if (lt(t, -0x1.921fb54442d18p+1))
    t = frsp(fadd(t, 0x1.921fb54442d18p+2));
  /* The coefficients are near 0.98786, 0.15527 and 0.005643, a fit over the whole range rather
     than the Taylor series, so the sine of half pi comes out as about 1.0039, not 1. */
  double a = fmuls(0x1.71d1d4p-8, t);
  double b = fmuls(0x1.3dfeb8p-3, t);
  a = fmuls(a, t);
  b = fmuls(b, t);
  a = fmuls(t, a);
  b = fmuls(t, b);
  a = fmuls(t, a);
  double r = fmsubs(0x1.f9c90cp-1, t, b);
  return fmadds(t, a, r);
}
INLINE double literal_cos(double x) { return literal_sin(frsp(fadd(x, fdiv(0x1.921fb54442d18p+1, 2.0)))); }

void OVERFLOW(lbVector_RotateAboutUnitAxis)(u32 v, u32 axis, double angle) {
  /* The rotation goes through a frame in which the axis is easy to turn about. n is the length of
     the axis's y-z part; the axis is not normalised here, so it must already have length 1 or the
     result is scaled. */
  double ay = lfs(axis + Y), az = lfs(axis + Z);
  double m = fadds(fmuls(ay, ay), fmuls(az, az));
  double n = m;
  if (gt(m, lfs(ZERO))) n = pool_sqrt(m, 3);
  double s = pool_sin(angle);
  double c = pool_cos(angle);
  double A = 0.0, B = 0.0, X_, Q, P;
  /* First turn, about x: it brings the axis to (ax, 0, n). An axis nearly along x has no usable
     y-z direction to divide by, so the turn is skipped and later not undone. */
  if (gt(n, lfs(EPSILON))) {
    B = fdivs(lfs(axis + Z), n);
    double vz = lfs(v + Z), vy = lfs(v + Y), vx = lfs(v + X);
    A = fdivs(lfs(axis + Y), n);
    double t1 = fmuls(vz, A);
    double t2 = fmuls(vz, B);
    Q = fmsubs(vy, B, t1);
    P = fmadds(vy, A, t2);
    X_ = vx;
  } else {
    X_ = lfs(v + X);
    Q = lfs(v + Y);
    P = lfs(v + Z);
  }
  double ax = lfs(axis + X);
  double p1 = fmuls(P, n);
  double q1 = fmuls(Q, s);
  double p2 = fmuls(P, ax);
  /* Z1 is the part of v along the axis, which the rotation keeps; X1 and Q are turned by the
     angle, then the two tilts are undone in reverse order. Axis (0, 0, 1) with a quarter turn
     takes (1, 0, 0) to about (0, 1, 0). */
  double Z1 = fmadds(X_, ax, p1);
  double q2 = fmuls(Q, c);
  double X1 = fmsubs(X_, n, p2);
  double z2 = fmuls(Z1, ax);
  double z3 = fmuls(Z1, n);
  double X2 = fmsubs(X1, c, q1);
  double Y2 = fmadds(X1, s, q2);
  double x_ = fmadds(X2, n, z2);
  double Z3 = fmadds(fneg(X2), ax, z3);
  /* The same test as above, since A and B are meaningful only if the first turn was made. All
     loads from v and axis precede these stores, so the two may be the same vector. */
  if (gt(n, lfs(EPSILON))) {
    double w1 = fmuls(Z3, A);
    stfs(v + X, x_);
    double w2 = fmuls(Z3, B);
    stfs(v + Y, fmadds(Y2, B, w1));
    stfs(v + Z, fmadds(fneg(Y2), A, w2));
  } else {
    stfs(v + X, x_);
    stfs(v + Y, Y2);
    stfs(v + Z, Z3);
  }
}

double OVERFLOW(lbVector_CosAngle)(u32 a, u32 b) {
  /* Only x and y enter the result: (3, 4) against (1, 0) gives 3 / 5 = 0.6, whatever the z values. */
  double lb = inline_sqrt(fadds(fmuls(lfs(b + X), lfs(b + X)), fmuls(lfs(b + Y), lfs(b + Y))), 3);
  double la = inline_sqrt(fadds(fmuls(lfs(a + X), lfs(a + X)), fmuls(lfs(a + Y), lfs(a + Y))), 3);
  double m = fmuls(la, lb);
  double d = fmadds(lfs(a + X), lfs(b + X), fmuls(lfs(a + Y), lfs(b + Y)));
  return fdivs(d, m);
}

u32 lbVector_8000DE38(u32 points, u32 out, double t) {
  /* Clamping keeps the result on the curve between the first and third points. A NaN t passes both
     tests. */
  if (gt(t, 1.0))
    t = 1.0;
  else if (lt(t, 0.0))
    t = 0.0;
  for (u32 k = 0; k < 12; k += 4) {
    /* The parabola through three consecutive vectors, met at t = 0, 0.5 and 1. For component
       values 0, 1, 4: A = 4, B = 0, and t = 0.5 gives 1. A component is read from all three points
       before it is stored, so out may be one of them. */
    double p0 = lfs(points + k), p1 = lfs(points + 12 + k), p2 = lfs(points + 24 + k);
    double A = fmadds(2.0, p2, fmsubs(2.0, p0, fmuls(4.0, p1)));
    double B = fsubs(fmadds(-3.0, p0, fmuls(4.0, p1)), p2);
    stfs(out + k, fadds(p0, fmadds(t, fmuls(A, t), fmuls(B, t))));
  }
  return out;
}

double lbVector_sqrtf_accurate(double x) { return inline_sqrt(x, 4); }

u32 FOR_SIZE lbVector_WorldToScreen(u32 camera, u32 w, u32 out, u32 look_at) {
  /* The buffers are volatile because they are filled and read through their addresses, as u32, by
     lfs, stfs and the called functions. p is a working copy, so the caller's point is not changed. */
  volatile float m[16], pm[7], vp[6], view[12], p[3], up[3], eye[3], interest[3];
  if (w == 0) __assert(0x803BA050u, 676, 0x804D3720u);
  static const u32 lines[3] = {677, 678, 679};
  static const u32 texts[3] = {0x803BA05Cu, 0x803BA084u, 0x803BA0ACu};
  for (u32 i = 0; i < 3; ++i) {
    /* Each component must lie strictly between -50000 and 50000. A NaN fails the first test, and
       the else keeps it to one assertion per component. */
    if (!gt(lfs(w + 4 * i), -50000.0))
      __assert(0x803BA050u, lines[i], texts[i]);
    else if (!lt(lfs(w + 4 * i), 50000.0))
      __assert(0x803BA050u, lines[i], texts[i]);
  }
  copy12((u32)p, w);
  const u32 type = TUL_CObjGetProjectionType(camera);
  const u32 M = (u32)m, PM = (u32)pm, VP = (u32)vp;
  /* GXProject takes a projection as seven values: a kind, 1 for orthographic and 0 for
     perspective, then six matrix entries. The orthographic form takes the fourth-column entries of
     the first two rows, the perspective form the third-column ones. */
  if (type == 3) {
    MTXOrtho(M, lfs(camera + 0x40), lfs(camera + 0x44), lfs(camera + 0x48), lfs(camera + 0x4C), lfs(camera + 0x38),
             lfs(camera + 0x3C));
    stfs(PM, 1.0);
    stfs(PM + 4, lfs(M + 0x00));
    stfs(PM + 8, lfs(M + 0x0C));
    stfs(PM + 12, lfs(M + 0x14));
    stfs(PM + 16, lfs(M + 0x1C));
    stfs(PM + 20, lfs(M + 0x28));
    stfs(PM + 24, lfs(M + 0x2C));
  } else if (type == 1) {
    MTXPerspective(M, lfs(camera + 0x40), lfs(camera + 0x44), lfs(camera + 0x38), lfs(camera + 0x3C));
    stfs(PM, 0.0);
    stfs(PM + 4, lfs(M + 0x00));
    stfs(PM + 8, lfs(M + 0x08));
    stfs(PM + 12, lfs(M + 0x14));
    stfs(PM + 16, lfs(M + 0x18));
    stfs(PM + 20, lfs(M + 0x28));
    stfs(PM + 24, lfs(M + 0x2C));
  } else {
    return 0;
  }
  /* The viewport as GXProject wants it: left, top, width, height, and a depth range of 0 to 1. The
     camera holds edges, so width and height are differences. */
  stfs(VP, lfs(camera + 0x0C));
  stfs(VP + 4, lfs(camera + 0x14));
  stfs(VP + 8, fsubs(lfs(camera + 0x10), lfs(camera + 0x0C)));
  stfs(VP + 12, fsubs(lfs(camera + 0x18), lfs(camera + 0x14)));
  stfs(VP + 16, 0.0);
  stfs(VP + 20, 1.0);
  u32 V;
  /* A nonzero look_at builds the view matrix afresh from the eye, up vector and interest;
     otherwise the camera's own matrix is used. */
  if (look_at != 0) {
    TUL_CObjGetEyePosition(camera, (u32)eye);
    TUL_CObjGetUpVector(camera, (u32)up);
    TUL_CObjGetInterest(camera, (u32)interest);
    C_MTXLookAt((u32)view, (u32)eye, (u32)up, (u32)interest);
    V = (u32)view;
  } else {
    V = TUL_CObjGetViewingMtxPtr(camera);
  }
  double v23 = lfs(V + 0x2C), v22 = lfs(V + 0x28), wz = lfs(w + Z), v20 = lfs(V + 0x20), wx = lfs(w + X),
         v21 = lfs(V + 0x24), wy = lfs(w + Y);
  /* The point's z in view space, from the matrix's third row. The camera looks along negative z,
     so points in front have a negative depth. */
  double depth = fadds(v23, fmadds(v22, wz, fmadds(v20, wx, fmuls(v21, wy))));
  const u32 P = (u32)p;
  /* A point behind the eye or closer than 0.01 is moved along the view axis to depth -0.01. With
     depth 2, k is -2.01; the third row has unit length, so adding k times it changes the depth by
     exactly that much. */
  if (gt(depth, -0x1.47ae14p-7)) {
    double k = fsubs(fneg(depth), 0x1.47ae14p-7);
    stfs(P + X, fmadds(lfs(V + 0x20), k, lfs(P + X)));
    stfs(P + Y, fmadds(lfs(V + 0x24), k, lfs(P + Y)));
    stfs(P + Z, fmadds(lfs(V + 0x28), k, lfs(P + Z)));
  }
  GXProject(lfs(P + X), lfs(P + Y), lfs(P + Z), V, PM, VP, out, out + 4, out + 8);
  return out;
}

void OVERFLOW(lbVector_CreateEulerMatrix)(u32 out, u32 e) {
  double sx = literal_sin(lfs(e + X)), cx = literal_cos(lfs(e + X));
  double sy = literal_sin(lfs(e + Y)), cy = literal_cos(lfs(e + Y));
  double sz = literal_sin(lfs(e + Z)), cz = literal_cos(lfs(e + Z));
  /* Rows are 16 bytes apart, with the translation at 0x0C, 0x1C and 0x2C set to zero. The matrix
     turns a column vector about x first, then y, then z. */
  double p = fmuls(sx, sy);
  double q = fmuls(cx, sy);
  stfs(out + 0x00, fmuls(cy, cz));
  stfs(out + 0x10, fmuls(cy, sz));
  stfs(out + 0x20, fneg(sy));
  stfs(out + 0x04, fmsubs(cz, p, fmuls(cx, sz)));
  stfs(out + 0x14, fmadds(sz, p, fmuls(cx, cz)));
  stfs(out + 0x24, fmuls(sx, cy));
  stfs(out + 0x08, fmadds(cz, q, fmuls(sx, sz)));
  stfs(out + 0x18, fmsubs(sz, q, fmuls(sx, cz)));
  stfs(out + 0x28, fmuls(cx, cy));
  stfs(out + 0x0C, 0.0);
  stfs(out + 0x1C, 0.0);
  stfs(out + 0x2C, 0.0);
}

INLINE void vec3_sub(u32 out, u32 a, u32 b) {
  for (u32 k = 0; k < 12; k += 4) {
    double ak = lfs(a + k);
    stfs(out + k, fsubs(ak, lfs(b + k)));
  }
}
INLINE double vec3_length(u32 v) {
  double q = fmadds(lfs(v + Z), lfs(v + Z), fmadds(lfs(v + X), lfs(v + X), fmuls(lfs(v + Y), lfs(v + Y))));
  return inline_sqrt(q, 3);
}

/* Stores in d the point nearest to c on the line through a and b, and returns its distance from c.
   For a = (0, 0, 0), b = (2, 0, 0), c = (3, 4, 0): s = 4, dot = 6, t = 1.5, d = (3, 0, 0) and the
   result is 4. */
double OVERFLOW(lbVector_8000E838)(u32 a, u32 b, u32 c, u32 d) {
  volatile float u[3], w[3], v[3];
  const u32 U = (u32)u, W = (u32)w, V = (u32)v;
  vec3_sub(U, b, a);
  double s = fmadds(lfs(U + Z), lfs(U + Z), fmadds(lfs(U + X), lfs(U + X), fmuls(lfs(U + Y), lfs(U + Y))));
  vec3_sub(W, c, a);
  /* When a and b nearly coincide there is no direction to project on, so a itself is the nearest
     point. Its bytes are all read before any is written, which keeps the copy exact even if d
     overlaps a. */
  if (lt(fabs_(s), TINY)) {
    u8 bytes[12];
    for (u32 i = 0; i < 12; ++i) bytes[i] = lbz(a + i);
    for (u32 i = 0; i < 12; ++i) stb(d + i, bytes[i]);
    return vec3_length(W);
  }
  double dot = fmadds(lfs(U + Z), lfs(W + Z), fmadds(lfs(U + X), lfs(W + X), fmuls(lfs(U + Y), lfs(W + Y))));
  /* t is not clamped, so the nearest point may lie beyond either end. */
  double t = fdivs(dot, s);
  for (u32 k = 0; k < 12; k += 4) {
    double uk = lfs(U + k);
    stfs(d + k, fmadds(uk, t, lfs(a + k)));
  }
  /* Uses d as just stored, rounded to single. c is read again here, so d must not share its
     memory. */
  vec3_sub(V, c, d);
  return vec3_length(V);
}
