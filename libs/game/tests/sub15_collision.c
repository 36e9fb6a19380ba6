/* The hit-capsule unit written from its operation sequences as the oracle of
   the lockstep tests (sub15_collision.ld places each function at its guest
   address; TUL_JObjSetupMatrix is in sub15_collision_blocks.s, the world-space
   capsule drawers in sub15_collision_world_draw.s, lbColl_80007DD8 in
   sub15_collision_sphere_contact.s, the joint-bound shape drawers in
   sub15_collision_joint_draw.s, the shape state in
   sub15_collision_shape_state.s). Each stack
   slot a step names is a local here: only where the values go matters, the
   frames are the guest's own business. */
#include "sub15_guest_ops.h"

// The definition is named with the suffix _body and put in a section of its own, while the calls
// in this file use the plain name. The linker therefore needs the plain name defined separately,
// and renaming one without the other breaks the link.
#define OVERFLOW(name) __attribute__((section(".text.overflow"))) name##_body
/* A function that fits its guest size only when optimised for size, so that
   its calls stand at its own guest address. */
#define FOR_SIZE __attribute__((optimize("Os")))

// Pointers travel as u32 guest addresses and floats as double, the form in which PowerPC registers
// hold singles.
extern double lbColl_80005EBC(u32 a, u32 b, u32 p, u32 out);
extern double lbColl_80005FC0(u32 a, u32 b, u32 p, u32 out);
extern u32 lbColl_80006094(u32 a, u32 b, u32 c, u32 d, u32 p, u32 q, double ra, double rb);
extern u32 lbColl_800067F8(u32 p0, u32 p1, u32 q0, u32 q1, u32 out_a, u32 out_b, double ra, double rb);
extern u32 lbColl_80006E58(u32 p0, u32 p1, u32 q0, u32 q1, u32 out_a, u32 out_b, u32 mtx, u32 contact, u32 depth,
                           double ra, double rb, double sb);
extern void lbColl_800077A0(u32 p, u32 m, u32 a, u32 b, u32 out_point, u32 out_normal, u32 out_angle, double rf,
                            double rm);
extern void TUL_JObjSetupMatrix(u32 joint);
extern void TUL_MtxInverse(u32 src, u32 dst);
extern void PSMTXMultVec(u32 m, u32 src, u32 dst);
extern void PSMTXConcat(u32 a, u32 b, u32 ab);
extern void PSVECNormalize(u32 src, u32 dst);
extern double lbVector_AngleXY(u32 a, u32 b);
extern void lb_8000B1CC(u32 joint, u32 point, u32 out);
extern u32 lbAudioAx_80024184(u32 id, u32 volume, u32 pan, u32 group);
extern void __assert(u32 file, u32 line, u32 text);

// Byte offsets of a vector's components, to be added to an address, not array indices.
#define X 0u
#define Y 4u
#define Z 8u

/* The dot product fmadds(a.z, b.z, fmadds(a.x, b.x, fmuls(a.y, b.y))). */
INLINE double dot3(u32 a, u32 b) {
  // The order y, x, z is part of the result: each fused step rounds once, so another grouping can
  // change the last bit.
  return fmadds(lfs(a + Z), lfs(b + Z), fmadds(lfs(a + X), lfs(b + X), fmuls(lfs(a + Y), lfs(b + Y))));
}
// Values strictly outside the range are replaced, so exactly 0 and 1 pass unchanged, and so does
// -0.0.
INLINE double clamp01(double t) {
  if (gt(t, 1.0)) return 1.0;
  if (gt(0.0, t)) return 0.0;
  return t;
}
INLINE u32 bit_set(u32 addr, u8 mask) { return (lbz(addr) & mask) != 0; }
// Reads the byte back first, so the other flags in it are kept.
INLINE void set_bit(u32 addr, u8 mask) { stb(addr, lbz(addr) | mask); }

/* ---- point-to-segment distances ---- */

double OVERFLOW(lbColl_80005EBC)(u32 a, u32 b, u32 p, u32 out) {
  // The arrays are volatile because they are reached through integer addresses; the stores and
  // loads then really happen, in the order written.
  volatile float A[3], P[3], D[3], E[3];
  copy12((u32)A, a);
  for (u32 k = 0; k < 12; k += 4) {
    double bk = lfs(b + k);
    stfs((u32)D + k, fsubs(bk, lfs(a + k)));
  }
  copy12((u32)P, p);
  for (u32 k = 0; k < 12; k += 4) stfs((u32)E + k, fsubs(lfs((u32)A + k), lfs((u32)P + k)));
  double L = dot3((u32)D, (u32)D);
  double N = dot3((u32)D, (u32)E);
  // With E = a - p, the parameter of the nearest point is -(D·E) / (D·D). For a = (0,0,0), b =
  // (4,0,0) and p = (1,3,0), N is -4 and L is 16, so t = 0.25 and the returned squared distance is
  // 9.
  double t = clamp01(fdivs(fneg(N), L));
  double d[3];
  for (u32 k = 0; k < 3; ++k) d[k] = fsubs(fmadds(lfs((u32)D + 4 * k), t, lfs((u32)A + 4 * k)), lfs(p + 4 * k));
  // The parameter is stored after p has been read again above, so an out that overlaps p does not
  // disturb the distance.
  stfs(out, t);
  return fmadds(d[2], d[2], fmadds(d[0], d[0], fmuls(d[1], d[1])));
}

double OVERFLOW(lbColl_80005FC0)(u32 a, u32 b, u32 p, u32 out) {
  // The same projection without z: D and E have two components, so points that differ in z alone
  // are at distance 0. The z words are copied but take no part.
  volatile float A[3], P[3], D[2], E[2];
  copy12((u32)A, a);
  for (u32 k = 0; k < 8; k += 4) {
    double bk = lfs(b + k);
    stfs((u32)D + k, fsubs(bk, lfs(a + k)));
  }
  copy12((u32)P, p);
  for (u32 k = 0; k < 8; k += 4) stfs((u32)E + k, fsubs(lfs((u32)A + k), lfs((u32)P + k)));
  const u32 d_ = (u32)D, e_ = (u32)E;
  double L = fmadds(lfs(d_), lfs(d_), fmuls(lfs(d_ + 4), lfs(d_ + 4)));
  double N = fmadds(lfs(d_), lfs(e_), fmuls(lfs(d_ + 4), lfs(e_ + 4)));
  double t = clamp01(fdivs(fneg(N), L));
  double d[2];
  for (u32 k = 0; k < 2; ++k) d[k] = fsubs(fmadds(lfs(d_ + 4 * k), t, lfs((u32)A + 4 * k)), lfs(p + 4 * k));
  stfs(out, t);
  return fmadds(d[0], d[0], fmuls(d[1], d[1]));
}

// Tells whether p lies within r1 + r2 of the segment from a to b and stores the nearest point of
// the segment in out. A rejection by the ranges below returns before out is written, so its
// contents then mean nothing.
u32 OVERFLOW(lbColl_80005C44)(u32 a, u32 b, u32 p, u32 out, double r1, double r2) {
  double R = fadds(r1, r2);
  double A[3], P[3];
  for (u32 k = 0; k < 3; ++k) A[k] = lfs(a + 4 * k);
  for (u32 k = 0; k < 3; ++k) P[k] = lfs(p + 4 * k);
  for (u32 k = 0; k < 3; ++k) {
    const double bk = lfs(b + 4 * k);
    // Orders the two ends on this axis before widening the range by R. With a.x = 0, b.x = 10 and
    // R = 2, p.x = 13 is rejected, while 12 lies on the bound and goes on to the exact test.
    if (gt(A[k], bk)) {
      if (lt(fadds(A[k], R), P[k])) return 0;
      if (gt(fsubs(bk, R), P[k])) return 0;
    } else {
      if (gt(fsubs(A[k], R), P[k])) return 0;
      if (lt(fadds(bk, R), P[k])) return 0;
    }
  }
  double D[3], E[3];
  for (u32 k = 0; k < 3; ++k) D[k] = fsubs(lfs(b + 4 * k), A[k]);
  for (u32 k = 0; k < 3; ++k) E[k] = fsubs(A[k], P[k]);
  double L = fmadds(D[2], D[2], fmadds(D[0], D[0], fmuls(D[1], D[1])));
  double N = fmadds(D[2], E[2], fmadds(D[0], E[0], fmuls(D[1], E[1])));
  // A segment of almost no length has no usable direction; t = 0 takes a as the nearest point and
  // avoids dividing by nearly zero.
  double t = gt(TINY, fabs_(L)) ? 0.0 : clamp01(fdivs(fneg(N), L));
  for (u32 k = 0; k < 3; ++k) stfs(out + 4 * k, fmadds(D[k], t, A[k]));
  double d[3];
  for (u32 k = 0; k < 3; ++k) d[k] = fsubs(lfs(out + 4 * k), P[k]);
  double RR = fmuls(R, R);
  double S = fmadds(d[2], d[2], fmadds(d[0], d[0], fmuls(d[1], d[1])));
  // Squared values are compared, which saves a root; exact touching counts as a hit.
  return lt(RR, S) ? 0 : 1;
}

/* ---- the three-dimensional pair test, read through its constants ---- */

#define EPS_HI 0x804D79F0u
// These are addresses, not values, so the results follow whatever the constant area holds. T_HI,
// T_LO and MID are doubles read with lfd, the others singles read with lfs, and mixing up the two
// would read the wrong bytes.
#define EPS_LO 0x804D79F4u
#define T_START 0x804D79F8u
#define T_HI 0x804D7A00u
#define T_END 0x804D7A08u
#define T_LO 0x804D7A10u
#define MID 0x804D7A18u

INLINE int near_zero(double x) { return lt(x, lfs(EPS_HI)) && gt(x, lfs(EPS_LO)); }
// The limit compared and the value returned are separate constants: past T_HI the result is T_END,
// below T_LO it is T_START.
INLINE double clamp_pool(double t) {
  if (gt(t, lfd(T_HI))) return lfs(T_END);
  if (lt(t, lfd(T_LO))) return lfs(T_START);
  return t;
}

/* The end distances of lbColl_80006094 lie in a section of their own that
   sub15_collision.ld places at 0x80006690, inside the function's guest
   code: `site ret` pads with nops up to the call that returns to the guest
   address ret and stops the assembler when the code before it has outgrown
   the guest's. */
__asm__(".macro site ret\n"
        ".if (\\ret - 4 - 0x80006690) < (. - .Lends)\n"
        ".error \"the code before the call returning to \\ret has outgrown the guest's\"\n"
        ".endif\n"
        ".fill ((\\ret - 4 - 0x80006690) - (. - .Lends)) / 4, 4, 0x60000000\n"
        ".endm");

// Tests segment a-b with radius ra against segment c-d with radius rb. It rejects by ranges, finds
// the parameters s and t of the nearest points, then stores those points and compares their
// distance. A range rejection leaves p_out and q_out untouched.
u32 FOR_SIZE lbColl_80006094(u32 a, u32 b, u32 c, u32 d, u32 p_out, u32 q_out, double ra, double rb) {
  double R = fadds(ra, rb);
  double A[3], C[3];
  for (u32 k = 0; k < 3; ++k) A[k] = lfs(a + 4 * k);
  for (u32 k = 0; k < 3; ++k) C[k] = lfs(c + 4 * k);
  for (u32 k = 0; k < 3; ++k) {
    const double bk = lfs(b + 4 * k), dk = lfs(d + 4 * k);
    if (gt(A[k], bk)) {
      double hi = fadds(A[k], R);
      // Both ends of the second segment must lie beyond the same side; one end beyond and one
      // inside may still cross the range.
      if (lt(hi, C[k]) && lt(hi, dk)) return 0;
      double lo = fsubs(bk, R);
      if (gt(lo, C[k]) && gt(lo, dk)) return 0;
    } else {
      double lo = fsubs(A[k], R);
      if (gt(lo, C[k]) && gt(lo, dk)) return 0;
      double hi = fadds(bk, R);
      if (lt(hi, C[k]) && lt(hi, dk)) return 0;
    }
  }
  double B[3], D[3], u[3], v[3], w[3];
  for (u32 k = 0; k < 3; ++k) {
    B[k] = lfs(b + 4 * k);
    D[k] = lfs(d + 4 * k);
    u[k] = fsubs(B[k], A[k]);
    v[k] = fsubs(D[k], C[k]);
    w[k] = fsubs(A[k], C[k]);
  }
#define DOT(p, q) fmadds(p[2], q[2], fmadds(p[0], q[0], fmuls(p[1], q[1])))
  double uv = DOT(u, v), vv = DOT(v, v), uu = DOT(u, u), vw = DOT(v, w), uw = DOT(u, w);
  double den = fmsubs(uu, vv, fmuls(uv, uv));
  double s, t;
  // The degenerate cases come first, since the general formula divides by den. A first segment of
  // zero length alone makes den 0, just as parallel segments do, and so is handled by the den
  // branch.
  if (near_zero(vv) && near_zero(uu)) {
    s = t = lfs(T_START);
  } else if (near_zero(vv)) {
    s = clamp_pool(fdivs(fneg(uw), uu));
    t = lfs(T_START);
  } else if (near_zero(den)) {
    double M[3];
    // MID is a double, so the sum is formed in double and then rounded to single. A single fmadds
    // would round differently and could change the last bit.
    M[1] = frsp(fmadd(lfd(MID), v[1], C[1]));
    M[0] = frsp(fmadd(lfd(MID), v[0], C[0]));
    M[2] = frsp(fmadd(lfd(MID), v[2], C[2]));
    double ax = fsubs(A[0], M[0]), ay = fsubs(A[1], M[1]), az = fsubs(A[2], M[2]);
    double dA = fmadds(az, az, fmadds(ax, ax, fmuls(ay, ay)));
    double bx = fsubs(B[0], M[0]), by = fsubs(B[1], M[1]), bz = fsubs(B[2], M[2]);
    double dB = fmadds(bz, bz, fmadds(bx, bx, fmuls(by, by)));
    // For parallel segments the end of a-b nearer to the point M of c-d is used; equal distances
    // choose B, and s below is set by the same comparison.
    const double* end = lt(dA, dB) ? A : B;
    double cc[3], vr[3];
    for (u32 k = 0; k < 3; ++k) {
      cc[k] = lfs(c + 4 * k);
      vr[k] = fsubs(D[k], cc[k]);
    }
    double vv2 = DOT(vr, vr);
    double e = fmadds(vr[0], fsubs(cc[0], end[0]), fmuls(vr[1], fsubs(cc[1], end[1])));
    // fnmadds negates the whole sum, so e is already -(v·(c - end)) and needs no fneg before the
    // division.
    e = fnmadds(vr[2], fsubs(cc[2], end[2]), e);
    t = clamp_pool(fdivs(e, vv2));
    s = lt(dA, dB) ? lfs(T_START) : lfs(T_END);
  } else {
    // For a = (0,0,0), b = (2,0,0), c = (1,-1,1) and d = (1,1,1): uu = vv = 4, uv = 0, vw = 2, uw
    // = -2 and den = 16, so s = 8 / 16 = 0.5 and t = 8 / 16 = 0.5, the middle of both segments.
    s = fdivs(fmsubs(uv, vw, fmuls(vv, uw)), den);
    t = fdivs(fmsubs(uu, vw, fmuls(uv, uw)), den);
    /* A closest point outside a segment: the end distances. */
    if (gt(s, lfd(T_HI)) || lt(s, lfd(T_LO)) || gt(t, lfd(T_HI)) || lt(t, lfd(T_LO))) goto ends;
  }
#undef DOT
// All cases meet here with s and t settled; the end distances below jump back to this label after
// replacing them.
closest:;
  double py = fmadds(u[1], s, A[1]), pz = fmadds(u[2], s, A[2]), px = fmadds(u[0], s, A[0]);
  double qy = fmadds(v[1], t, C[1]), qz = fmadds(v[2], t, C[2]);
  stfs(p_out + X, px);
  double R2 = fmuls(R, R);
  stfs(p_out + Y, py);
  stfs(p_out + Z, pz);
  stfs(q_out + X, fmadds(v[0], t, C[0]));
  stfs(q_out + Y, qy);
  stfs(q_out + Z, qz);
  // The distance is taken from the points as stored, so both outputs have to be written before
  // these loads.
  double dy = fsubs(lfs(p_out + Y), lfs(q_out + Y));
  double dx = fsubs(lfs(p_out + X), lfs(q_out + X));
  double dz = fsubs(lfs(p_out + Z), lfs(q_out + Z));
  double dist2 = fmadds(dz, dz, fmadds(dx, dx, fmuls(dy, dy)));
  return lt(R2, dist2) ? 0 : 1;

ends: {
  // slot_a4 receives the parameter on c-d nearest the chosen end of a-b, and slot_a0 the parameter
  // on a-b nearest the chosen end of c-d. The assembler writes them through their addresses, which
  // the compiler learns from the "memory" clobber.
  volatile float slot_a4, slot_a0;
  double d1, d2;
  // These record which end each call measured. A parameter that is not below T_LO selects the far
  // end even when it lies inside its segment: s = -0.5 and t = 0.3 measure a against c-d and d
  // against a-b.
  u32 s_low, t_low;
  /* The four calls, each at its own guest site. */
  __asm__ volatile(
      "b 9f\n"
      ".pushsection .text.lbColl_80006094.ends, \"ax\"\n"
      ".Lends:\n"
      "9:\tfcmpu 0, %[s], %[lo]\n\t"
      "mr 3, %[c]\n\tmr 4, %[d]\n\tmr 6, %[a4]\n\t"
      "bnl 1f\n\t"
      "li %[s_low], 1\n\tmr 5, %[a]\n\t"
      "site 0x800066B0\n\tbl lbColl_80005EBC\n\tb 2f\n"
      "1:\tli %[s_low], 0\n\tmr 5, %[b]\n\t"
      "site 0x800066D0\n\tbl lbColl_80005EBC\n"
      "2:\tfmr %[d1], 1\n\t"
      "fcmpu 0, %[t], %[lo]\n\t"
      "mr 3, %[a]\n\tmr 4, %[b]\n\tmr 6, %[a0]\n\t"
      "bnl 3f\n\t"
      "li %[t_low], 1\n\tmr 5, %[c]\n\t"
      "site 0x800066F8\n\tbl lbColl_80005EBC\n\tb 4f\n"
      "3:\tli %[t_low], 0\n\tmr 5, %[d]\n\t"
      "site 0x80006714\n\tbl lbColl_80005EBC\n"
      "4:\tfmr %[d2], 1\n\t"
      "b 8f\n"
      ".popsection\n"
      "8:"
      : [d1] "=&f"(d1), [d2] "=&f"(d2), [s_low] "=&r"(s_low), [t_low] "=&r"(t_low)
      : [s] "f"(s), [t] "f"(t), [lo] "f"(lfd(T_LO)), [a] "r"(a), [b] "r"(b), [c] "r"(c), [d] "r"(d),
        [a4] "r"((u32)&slot_a4), [a0] "r"((u32)&slot_a0)
      : "r0", "r3", "r4", "r5", "r6", "r7", "r8", "r9", "r10", "r11", "r12", "fr0", "fr1", "fr2", "fr3", "fr4", "fr5",
        "fr6", "fr7", "fr8", "fr9", "fr10", "fr11", "fr12", "fr13", "lr", "ctr", "cr0", "cr1", "cr5", "cr6", "cr7",
        "xer", "memory");
  const double s1 = s_low ? lfs(T_START) : lfs(T_END);
  const double t2 = t_low ? lfs(T_START) : lfs(T_END);
  // The smaller squared distance wins: one parameter is then the fixed end and the other the one
  // its call stored. On a tie the second call's pair is used.
  if (lt(d1, d2)) {
    s = s1;
    t = lfs((u32)&slot_a4);
  } else {
    s = lfs((u32)&slot_a0);
    t = t2;
  }
  goto closest;
}
}

/* ---- the swept pair tests ---- */

/* The end of segment A at `end` projected onto segment B in three
   dimensions: B from q0 to the components q1v, with copies of the record
   at q0_copy (the same Q0) and of the end; the clamped parameter. */
INLINE double project_end(u32 q0_copy, u32 q0, const double* q1v, u32 end) {
  volatile float C_[3], D_[3];
  copy12((u32)C_, q0_copy);
  double V[3];
  for (u32 k = 0; k < 3; ++k) V[k] = fsubs(q1v[k], lfs(q0 + 4 * k));
  copy12((u32)D_, end);
  const u32 Cc = (u32)C_, Dd = (u32)D_;
  double Wz = fsubs(lfs(Cc + Z), lfs(Dd + Z));
  double Wx = fsubs(lfs(Cc + X), lfs(Dd + X));
  double Wy = fsubs(lfs(Cc + Y), lfs(Dd + Y));
  double N = fmadds(V[2], Wz, fmadds(V[0], Wx, fmuls(V[1], Wy)));
  double L = fmadds(V[2], V[2], fmadds(V[0], V[0], fmuls(V[1], V[1])));
  // The difference W runs from the end to q0, hence the negation. A result of 0 means q0 and 1
  // means q1.
  return clamp01(fdivs(fneg(N), L));
}

// Lets one search serve both dimensions: such a function returns the squared distance from p to
// a-b and stores the clamped parameter through out.
typedef double (*SegmentDistance)(u32 a, u32 b, u32 p, u32 out);

/* The end-point search of the general case: the ends nearest each other by
   the point-to-segment distance of the plane or of space. */
INLINE void search_ends(SegmentDistance distance, u32 p0, u32 p1, u32 q0, u32 q1, double* s, double* t) {
  volatile float first_t, second_s;
  // The signs of *s and *t choose the ends, so both calls must come before either value is
  // replaced. A value not below 0 picks the far end, whether it is above 1 or inside the segment.
  double dA = distance(q0, q1, gt(0.0, *s) ? p0 : p1, (u32)&first_t);
  double dB = distance(p0, p1, gt(0.0, *t) ? q0 : q1, (u32)&second_s);
  if (gt(dB, dA)) {
    *s = gt(0.0, *s) ? 0.0 : 1.0;
    *t = lfs((u32)&first_t);
  } else {
    *s = lfs((u32)&second_s);
    *t = gt(0.0, *t) ? 0.0 : 1.0;
  }
}

/* The range rejection of the swept tests on the first `bytes` / 4 axes:
   whether both ends of segment B lie beyond the same end of segment A's
   range widened by R (P and Q copies of the start points). */
INLINE int beyond_range(u32 P, u32 p1, u32 Q, u32 q1, u32 bytes, double R) {
  // One separated axis is enough. With A from 0 to 10 and R = 2, B's ends at 13 and 14 return 1,
  // while 13 and 11 go on to the next axis.
  for (u32 k = 0; k < bytes; k += 4) {
    const double a = lfs(P + k), b = lfs(p1 + k), c = lfs(Q + k), d = lfs(q1 + k);
    if (gt(a, b)) {
      double hi = fadds(a, R);
      if (gt(c, hi) && gt(d, hi)) return 1;
      double lo = fsubs(b, R);
      if (gt(lo, c) && gt(lo, d)) return 1;
    } else {
      double lo = fsubs(a, R);
      if (gt(lo, c) && gt(lo, d)) return 1;
      double hi = fadds(b, R);
      if (gt(c, hi) && gt(d, hi)) return 1;
    }
  }
  return 0;
}

/* ---- the pair test in the x-y plane ---- */

u32 FOR_SIZE lbColl_800067F8(u32 p0, u32 p1, u32 q0, u32 q1, u32 out_a, u32 out_b, double ra, double rb) {
  // Same plan as the test in space, with nearest points found in x and y. After the range
  // rejection the outputs are written whatever the answer, so filled outputs do not mean a hit.
  double R = fadds(ra, rb);
  volatile float P0[3], Q0[3];
  copy12((u32)P0, p0);
  copy12((u32)Q0, q0);
  const u32 P = (u32)P0, Q = (u32)Q0;
  // Eight bytes cover x and y; z must not reject anything here.
  if (beyond_range(P, p1, Q, q1, 8, R)) return 0;
  double wy = fsubs(lfs(P + Y), lfs(Q + Y));
  double ux = fsubs(lfs(p1 + X), lfs(P + X)), uy = fsubs(lfs(p1 + Y), lfs(P + Y));
  double vx = fsubs(lfs(q1 + X), lfs(Q + X)), vy = fsubs(lfs(q1 + Y), lfs(Q + Y));
  double a = fmadds(ux, ux, fmuls(uy, uy));
  double c = fmadds(vx, vx, fmuls(vy, vy));
  double b = fmadds(ux, vx, fmuls(uy, vy));
  double wx = fsubs(lfs(P + X), lfs(Q + X));
  double e = fmadds(vx, wx, fmuls(vy, wy));
  double d = fmadds(ux, wx, fmuls(uy, wy));
  double den = fmsubs(a, c, fmuls(b, b));
  double s, t;
  // c is the squared length of the second segment. If it is a point, s comes from projecting that
  // point onto the first segment; if both are points, both parameters are 0.
  if (gt(TINY, fabs_(c))) {
    t = 0.0;
    s = gt(TINY, fabs_(a)) ? 0.0 : clamp01(fdivs(fneg(d), a));
  } else if (gt(TINY, fabs_(den))) {
    double my = frsp(fmadd(0.5, vy, lfs(Q + Y)));
    double mx = frsp(fmadd(0.5, vx, lfs(Q + X)));
    double e0y = fsubs(lfs(P + Y), my), e1y = fsubs(lfs(p1 + Y), my);
    double e0x = fsubs(lfs(P + X), mx), e1x = fsubs(lfs(p1 + X), mx);
    double d0 = fmadds(e0x, e0x, fmuls(e0y, e0y));
    double d1 = fmadds(e1x, e1x, fmuls(e1y, e1y));
    // p0 is taken when it is strictly nearer the middle of the second segment; equal distances
    // take p1 with s = 1.
    const int first = gt(d1, d0);
    s = first ? 0.0 : 1.0;
    // project_end works in three dimensions, so in this branch t can depend on z although the
    // distance below does not. The z component has to be passed for that reason.
    const double q1v[3] = {lfs(q1 + X), lfs(q1 + Y), lfs(q1 + Z)};
    t = project_end(Q, q0, q1v, first ? P : p1);
  } else {
    s = fdivs(fmsubs(b, e, fmuls(c, d)), den);
    t = fdivs(fmsubs(a, e, fmuls(b, d)), den);
    // A parameter outside 0 to 1 cannot be cut off on its own, since the other one's best value
    // then changes too; the search measures the ends instead.
    if (gt(0.0, t) || gt(0.0, s) || gt(s, 1.0) || gt(t, 1.0)) search_ends(lbColl_80005FC0, p0, p1, q0, q1, &s, &t);
  }
  stfs(out_a + X, fmadds(ux, s, lfs(P + X)));
  stfs(out_a + Y, fmadds(uy, s, lfs(P + Y)));
  stfs(out_a + Z, 0.0);
  stfs(out_b + X, fmadds(vx, t, lfs(Q + X)));
  stfs(out_b + Y, fmadds(vy, t, lfs(Q + Y)));
  stfs(out_b + Z, 0.0);
  double dx = fsubs(lfs(out_a + X), lfs(out_b + X));
  double dy = fsubs(lfs(out_a + Y), lfs(out_b + Y));
  double D = fmadds(dx, dx, fmuls(dy, dy));
  double RR = fmuls(R, R);
  // Touching counts as a hit, as in the other pair tests.
  return gt(D, RR) ? 0 : 1;
}

/* ---- the swept capsule contact test ---- */

u32 FOR_SIZE lbColl_80006E58(u32 p0, u32 p1, u32 q0, u32 q1, u32 out_a, u32 out_b, u32 mtx, u32 contact, u32 depth,
                              double ra, double rb, double sb) {
  // sb enlarges rb for the range rejection alone. The hit itself is decided further down with a
  // radius scaled by the matrix.
  double R = fmadds(rb, sb, ra);
  volatile float copy_a[3], copy_b[3];
  copy12((u32)copy_a, p0);
  copy12((u32)copy_b, q0);
  const u32 P = (u32)copy_a, Q = (u32)copy_b;
  if (beyond_range(P, p1, Q, q1, 12, R)) return 0;
  double u[3], v[3], w[3];
  for (u32 k = 0; k < 3; ++k) u[k] = fsubs(lfs(p1 + 4 * k), lfs(P + 4 * k));
  double q1v[3];
  for (u32 k = 0; k < 3; ++k) {
    q1v[k] = lfs(q1 + 4 * k);
    v[k] = fsubs(q1v[k], lfs(Q + 4 * k));
  }
  // This sum rounds every product and every addition, unlike the fused DOT used for the others;
  // using DOT here could change the last bit.
  double a = fadds(fmuls(u[2], u[2]), fadds(fmuls(u[0], u[0]), fmuls(u[1], u[1])));
  for (u32 k = 0; k < 3; ++k) w[k] = fsubs(lfs(P + 4 * k), lfs(Q + 4 * k));
#define DOT(p, q) fmadds(p[2], q[2], fmadds(p[0], q[0], fmuls(p[1], q[1])))
  double e = DOT(v, w), b = DOT(u, v), d = DOT(u, w), c = DOT(v, v);
#undef DOT
  double den = fmsubs(a, c, fmuls(b, b));
  double s, t;
  if (gt(TINY, fabs_(c))) {
    t = 0.0;
    s = gt(TINY, fabs_(a)) ? 0.0 : clamp01(fdivs(fneg(d), a));
  } else if (gt(TINY, fabs_(den))) {
    double M[3], e0[3], e1[3];
    for (u32 k = 0; k < 3; ++k) M[k] = frsp(fmadd(0.5, v[k], lfs(Q + 4 * k)));
    for (u32 k = 0; k < 3; ++k) {
      e0[k] = fsubs(lfs(P + 4 * k), M[k]);
      e1[k] = fsubs(lfs(p1 + 4 * k), M[k]);
    }
    double d0 = fmadds(e0[2], e0[2], fmadds(e0[0], e0[0], fmuls(e0[1], e0[1])));
    double d1 = fmadds(e1[2], e1[2], fmadds(e1[0], e1[0], fmuls(e1[1], e1[1])));
    const int first = gt(d1, d0);
    s = first ? 0.0 : 1.0;
    // The end and the start of the second segment are passed as the caller's records here, where
    // the plane test passes its stack copies.
    t = project_end(q0, q0, q1v, first ? p0 : p1);
  } else {
    s = fdivs(fmsubs(b, e, fmuls(c, d)), den);
    t = fdivs(fmsubs(a, e, fmuls(b, d)), den);
    if (gt(0.0, t) || gt(0.0, s) || gt(s, 1.0) || gt(t, 1.0)) search_ends(lbColl_80005EBC, p0, p1, q0, q1, &s, &t);
  }
  for (u32 k = 0; k < 3; ++k) stfs(out_a + 4 * k, fmadds(u[k], s, lfs(P + 4 * k)));
  for (u32 k = 0; k < 3; ++k) stfs(out_b + 4 * k, fmadds(v[k], t, lfs(Q + 4 * k)));
  double D[3];
  for (u32 k = 0; k < 3; ++k) D[k] = fsubs(lfs(out_a + 4 * k), lfs(out_b + 4 * k));
  double dist = inline_sqrt(fmadds(D[2], D[2], fmadds(D[0], D[0], fmuls(D[1], D[1]))), 3);
  // When the nearest points coincide there is no direction to scale rb along, and the divisions by
  // lloc and dist below would be by nearly zero. This is a hit at out_a with the unscaled radii.
  if (gt(TINY, fabs_(dist))) {
    stfs(depth, fsubs(fadds(ra, rb), dist));
    copy12(contact, out_a);
    return 1;
  }
  volatile float inverse[12], a_[3], b_[3];
  // rb is measured in the matrix's own space. Taking both points back through the inverse gives
  // their local distance, and dist / lloc is the scale along just this direction, which also
  // covers uneven scaling.
  TUL_MtxInverse(mtx, (u32)inverse);
  PSMTXMultVec((u32)inverse, out_a, (u32)a_);
  PSMTXMultVec((u32)inverse, out_b, (u32)b_);
  double Dl[3];
  for (u32 k = 0; k < 3; ++k) Dl[k] = fsubs(lfs((u32)a_ + 4 * k), lfs((u32)b_ + 4 * k));
  double lloc = inline_sqrt(fmadds(Dl[2], Dl[2], fmadds(Dl[0], Dl[0], fmuls(Dl[1], Dl[1]))), 3);
  // With a matrix that doubles lengths, dist = 6 gives lloc = 3, so rb = 1 becomes kb = 2. With ra
  // = 1 the sum is 3, the depth 3 - 6 = -3 and the result a miss.
  double kb = fdivs(fmuls(rb, dist), lloc);
  double q = fdivs(kb, dist);
  double sum = fadds(ra, kb);
  // Positive when the capsules overlap and negative when they are apart. Depth and contact are
  // stored before the answer is known, so callers must go by the return value.
  stfs(depth, fsubs(sum, dist));
  for (u32 k = 0; k < 3; ++k) {
    double bk = lfs(out_b + 4 * k), ak = lfs(out_a + 4 * k);
    // The contact lies kb away from out_b towards out_a: with kb = 2 and dist = 6, q is one third
    // of the way.
    stfs(contact + 4 * k, fmadds(q, fsubs(ak, bk), bk));
  }
  return gt(dist, sum) ? 0 : 1;
}

/* ---- the joint sphere contact normal and angle ---- */

void FOR_SIZE lbColl_800077A0(u32 p, u32 m, u32 a, u32 b, u32 out_point, u32 out_normal, u32 out_angle, double rf,
                               double rm) {
  // Finds where a sphere of radius rm moving from a to b first touches the sphere at p, whose
  // radius rf is given in the space of m. It stores the contact point, the normal there and the
  // normal's angle to the movement.
  volatile float D_[3], V_[3], O_[3], F_[3], S_[1];
  const u32 D = (u32)D_, V = (u32)V_, O = (u32)O_, F = (u32)F_;
  for (u32 k = 0; k < 12; k += 4) {
    double bk = lfs(b + k);
    stfs(D + k, fsubs(bk, lfs(a + k)));
  }
  // Without movement there is no direction to solve along. The normal becomes zero, the angle a
  // fixed word, and out_point is left unwritten.
  if (eq(lfs(D + X), 0.0) && eq(lfs(D + Y), 0.0) && eq(lfs(D + Z), 0.0)) {
    stw(out_angle, 0x40490FDBu);
    stfs(out_normal + Z, 0.0);
    stfs(out_normal + Y, 0.0);
    stfs(out_normal + X, 0.0);
    return;
  }
  stfs(V + X, rf);
  stfs(V + Y, 0.0);
  stfs(V + Z, 0.0);
  PSMTXMultVec(m, V, V);
  stfs(O + X, 0.0);
  stfs(O + Y, 0.0);
  stfs(O + Z, 0.0);
  PSMTXMultVec(m, O, O);
  // Subtracting the transformed origin removes the matrix's translation, so the length is the
  // radius along the matrix's x axis: rf = 1.5 under a doubling matrix gives S = 3.
  double ux = fsubs(lfs(V + X), lfs(O + X)), uy = fsubs(lfs(V + Y), lfs(O + Y)), uz = fsubs(lfs(V + Z), lfs(O + Z));
  stfs((u32)S_, inline_sqrt(fmadds(uz, uz, fmadds(ux, ux, fmuls(uy, uy))), 3));
  double S = lfs((u32)S_);
  double R = fadds(S, rm);
  double E[3];
  for (u32 k = 0; k < 3; ++k) E[k] = fsubs(lfs(a + 4 * k), lfs(p + 4 * k));
  double dx = lfs(D + X), dy = lfs(D + Y), dz = lfs(D + Z);
  double A = fadds(fmuls(dz, dz), fadds(fmuls(dx, dx), fmuls(dy, dy)));
  double t;
  if (lt(fabs_(A), TINY)) {
    t = 0.0;
  } else {
    double B = fmadds(fmuls(2.0, dz), E[2], fmadds(fmuls(2.0, dx), E[0], fmuls(fmuls(2.0, dy), E[1])));
    double C = fmadds(E[2], E[2], fmadds(E[0], E[0], fmuls(E[1], E[1])));
    // fnmsubs(R, R, C) is C - R·R, so A, B and C - R·R are the coefficients of |E + t·D|² = R²,
    // with E running from p to a.
    double K = fmuls(fmuls(4.0, A), fnmsubs(R, R, C));
    double delta = fmsubs(B, B, K);
    // A path that misses the sphere has no root. Zero makes t the moment of closest approach, so a
    // normal can still be formed.
    if (gt(0.0, delta)) delta = 0.0;
    volatile float Q_[1];
    stfs((u32)Q_, inline_sqrt(delta, 3));
    // The smaller root is the first touch. For a = (-10,0,0), b = (10,0,0), p at the origin and R
    // = 2: A = 400, B = -400 and delta = 6400, so t = (400 - 80) / 800 = 0.4 and the centre is at
    // x = -2. t is not limited to 0 to 1.
    t = fdivs(fsubs(fneg(B), lfs((u32)Q_)), fmuls(2.0, A));
  }
  for (u32 k = 0; k < 3; ++k) stfs(F + 4 * k, fsubs(fmadds(t, lfs(D + 4 * k), lfs(a + 4 * k)), lfs(p + 4 * k)));
  PSVECNormalize(F, out_normal);
  stfs(out_angle, lbVector_AngleXY(out_normal, D));
  // The point lies S from p, on the surface of the sphere at p itself; R would give the moving
  // sphere's centre. out_normal must already be normalised.
  for (u32 k = 0; k < 3; ++k) stfs(out_point + 4 * k, fmadds(S, lfs(out_normal + 4 * k), lfs(p + 4 * k)));
}

/* ---- record wrappers ---- */

#define NO_SCALE(h) bit_set((h) + 0x43, 0x40)
// Bit 0x40 of the byte at +0x43 makes the radius independent of the caller's scale.
INLINE double scaled_radius(u32 h, double scale) {
  double r = lfs(h + 0x1C);
  return NO_SCALE(h) ? r : fmuls(r, scale);
}

// The second record goes in as the first segment, and its radius and output point change places
// with it. Keep all of them in step: the order also decides ties and rounding inside the test.
u32 lbColl_80007AFC(u32 a, u32 b, double fa, double fb) {
  double ra = scaled_radius(a, fa);
  double rb = scaled_radius(b, fb);
  return lbColl_80006094(b + 0x58, b + 0x4C, a + 0x58, a + 0x4C, b + 0x64, a + 0x64, rb, ra);
}

// These records hold their radius in the first word, and it is always scaled; no flag is
// consulted. As above, b is passed first.
u32 lbColl_80007B78(u32 a, u32 b, double fa, double fb) {
  double rb = fmuls(lfs(b), fb);
  double ra = fmuls(lfs(a), fa);
  return lbColl_800067F8(b + 0x14, b + 0x08, a + 0x14, a + 0x08, b + 0x20, a + 0x20, rb, ra);
}

// Asserts on a null joint, then brings the joint's matrix up to date before its address is handed
// out; using joint + 0x44 without that call could read an old matrix.
INLINE u32 joint_matrix(u32 joint) {
  if (joint == 0) __assert(0x804D3700u, 1144, 0x804D3708u);
  TUL_JObjSetupMatrix(joint);
  return joint + 0x44;
}

// Fills in the world positions of the capsule's two ends once, with bit 0x80 as the mark. While
// the mark is set, later calls change nothing, not even z, so an override works just on the call
// that fills the ends.
INLINE void refresh_hurt(u32 h, u32 extra, double z) {
  if (bit_set(h + 0x24, 0x80)) return;
  lb_8000B1CC(lwz(h + 0x20), h + 0x04, h + 0x28);
  lb_8000B1CC(lwz(h + 0x20), h + 0x10, h + 0x34);
  if (extra != 0) {
    stfs(h + 0x3C, z);
    stfs(h + 0x30, z);
  }
  set_bit(h + 0x24, 0x80);
}

// The returned address may be that of product, so the caller's array has to live as long as the
// matrix is used.
INLINE u32 matrix_with(u32 joint, u32 extra, u32 product) {
  const u32 j = joint_matrix(joint);
  if (extra == 0) return j;
  PSMTXConcat(extra, j, product);
  return product;
}

u32 FOR_SIZE lbColl_80007BCC(u32 hit, u32 sphere, u32 extra, u32 shortcut, double f1, double f2, double f3) {
  if (!bit_set(sphere + 0x04, 0x80)) {
    lb_8000B1CC(lwz(sphere), sphere + 0x14, sphere + 0x08);
    if (extra != 0) stfs(sphere + 0x10, f3);
    set_bit(sphere + 0x04, 0x80);
  }
  // The shortcut reports a hit without any test: the contact is the sphere's centre and the depth
  // 0. It comes after the refresh because it copies the world position.
  if (shortcut != 0) {
    copy12(hit + 0x64, sphere + 0x08);
    stfs(hit + 0x70, 0.0);
    return 1;
  }
  volatile float product[12], r7[3], r8[3];
  const u32 m = matrix_with(lwz(sphere), extra, (u32)product);
  double rh = scaled_radius(hit, f1);
  double ro = lfs(sphere + 0x20);
  double k = fmuls(20.0, f2);
  // The sphere is passed as a segment whose ends are the same record, so its length is 0 and the
  // test takes its t = 0 case. r7 and r8 catch the nearest points, which are not passed on.
  return lbColl_80006E58(hit + 0x58, hit + 0x4C, sphere + 0x08, sphere + 0x08, (u32)r7, (u32)r8, m, hit + 0x64,
                         hit + 0x70, rh, ro, k);
}

/* The central test of a hit capsule against a body capsule's world ends. */
INLINE u32 test_body_capsule(u32 hit, u32 hurt, u32 extra, double f1, double f2) {
  volatile float product[12], r7[3], r8[3];
  const u32 m = matrix_with(lwz(hurt + 0x20), extra, (u32)product);
  double rh = scaled_radius(hit, f1);
  double ro = lfs(hurt + 0x1C);
  // The factor widens the range rejection, 3 here against 20 for the sphere; it does not make the
  // capsule itself larger.
  double k = fmuls(3.0, f2);
  return lbColl_80006E58(hit + 0x58, hit + 0x4C, hurt + 0x28, hurt + 0x34, (u32)r7, (u32)r8, m, hit + 0x64, hit + 0x70,
                         rh, ro, k);
}

u32 FOR_SIZE lbColl_80007ECC(u32 hit, u32 hurt, u32 extra, double f1, double f2, double f3) {
  // Any nonzero first word excludes the body capsule here, and before its ends are refreshed.
  // lbColl_8000805C excludes just the value 2, and lbColl_80008248 tests whatever the word holds.
  if (lwz(hurt) != 0) return 0;
  refresh_hurt(hurt, extra, f3);
  return test_body_capsule(hit, hurt, extra, f1, f2);
}

u32 FOR_SIZE lbColl_8000805C(u32 hit, u32 hurt, u32 extra, u32 shortcut, double f1, double f2, double f3) {
  if (lwz(hurt) == 2) return 0;
  refresh_hurt(hurt, extra, f3);
  if (shortcut != 0) {
    // The shortcut's contact is the middle of the capsule, for example 4 for ends at 2 and 6, with
    // a fixed depth of 5. The ends must have been refreshed first.
    for (u32 k = 0; k < 12; k += 4) stfs(hit + 0x64 + k, fmuls(0.5, fadds(lfs(hurt + 0x28 + k), lfs(hurt + 0x34 + k))));
    stfs(hit + 0x70, 5.0);
    return 1;
  }
  return test_body_capsule(hit, hurt, extra, f1, f2);
}

u32 FOR_SIZE lbColl_80008248(u32 hit, u32 hurt, u32 extra, double f1, double f2, double f3) {
  refresh_hurt(hurt, extra, f3);
  return test_body_capsule(hit, hurt, extra, f1, f2);
}

/* ---- hit values, hit sound, body capsule refresh ---- */

void OVERFLOW(lbColl_80008D30)(u32 dst, u32 src) {
  stw(dst + 0x00, lwz(src + 0x00));
  // The word at src + 0x04 goes to two places: through single_of_word to +0x0C, and unchanged to
  // +0x08 as the last store. dst + 0x34 is not written.
  stfs(dst + 0x0C, single_of_word(lwz(src + 0x04)));
  stw(dst + 0x20, lwz(src + 0x08));
  stw(dst + 0x24, lwz(src + 0x0C));
  stw(dst + 0x28, lwz(src + 0x10));
  stw(dst + 0x2C, lwz(src + 0x14));
  stw(dst + 0x30, lwz(src + 0x18));
  stw(dst + 0x38, lwz(src + 0x1C));
  stw(dst + 0x3C, lwz(src + 0x20));
  stw(dst + 0x08, lwz(src + 0x04));
}

// One call site for both sound ids, as the game has it: the compiler may not
// copy the call into each branch.
__attribute__((optimize("no-reorder-blocks"))) u32 lbColl_80005BB0(u32 hit, u32 group) {
  const u32 kind = lwz(hit + 0x3C);
  u32 id;
  u32 group_argument;
  // For kind 13 and value 2 the table formula gives 0x803B9880 + 156 + 8 = 0x803B9924, the same
  // word. The case therefore changes just the last argument: the caller's group in place of
  // 0xFFFFFFFF.
  if (kind == 13 && lwz(hit + 0x38) == 2) {
    id = lwz(0x803B9924u);
    group_argument = group;
  } else {
    id = lwz(0x803B9880u + 12 * kind + 4 * lwz(hit + 0x38));
    group_argument = 0xFFFFFFFFu;
  }
  return lbAudioAx_80024184(id, 0x7F, 0x40, group_argument);
}

// With no extra matrix there is no z override, so the 0.0 is not stored.
void lbColl_800083C4(u32 hurt) { refresh_hurt(hurt, 0, 0.0); }

/* ---- the already-hit tables ---- */

void lbColl_80008428(u32 hit) { stw(hit, 0); }
// Any nonzero first word lets lbColl_80008A5C count the timers down; with 0 it returns at once.
void lbColl_80008434(u32 hit) { stw(hit, 1); }

// An object word of 0 marks a free slot, so clearing those words empties both tables. The old
// timers stay behind, but record() writes a new one whenever it fills a slot.
void lbColl_80008440(u32 hit) {
  for (u32 i = 0; i < 12; ++i) stw(hit + 0x74 + 8 * i, 0);
  stb(hit + 0x44, 0);
  for (u32 i = 0; i < 12; ++i) stw(hit + 0xD4 + 8 * i, 0);
  stb(hit + 0x45, 0);
}

// Copies the two tables and their cursors and no other field of the record. The tables are 0x60
// bytes apart, which is 12 slots of 8 bytes, and the loop alternates between them slot by slot.
void OVERFLOW(lbColl_CopyHitCapsule)(u32 src, u32 dst) {
  for (u32 i = 0; i < 12; ++i) {
    for (u32 table = 0x74; table <= 0xD4; table += 0x60) {
      u8 bytes[8];
      for (u32 k = 0; k < 8; ++k) bytes[k] = lbz(src + table + 8 * i + k);
      for (u32 k = 0; k < 8; ++k) stb(dst + table + 8 * i + k, bytes[k]);
    }
  }
  stb(dst + 0x44, lbz(src + 0x44));
  stb(dst + 0x45, lbz(src + 0x45));
}

// Takes bits 4 to 11 of the halfword at +0x40: 0x1234 gives 0x23.
INLINE u32 rehit_interval(u32 hit) { return ((u32)(*(volatile unsigned short*)(hit + 0x40)) >> 4) & 0xFF; }

// Returns 0 if the object was already in the table and 1 if it was newly entered. The whole table
// is searched for the object before a free slot is used, so that it cannot be entered twice.
INLINE u32 record(u32 hit, u32 table, u32 cursor, u32 mask, u32 kind, u32 object) {
  // The comparison with 8 comes first and also keeps the shift within the word's width for large
  // kinds.
  const int timed = kind <= 8 && ((mask >> kind) & 1);
  for (u32 i = 0; i < 12; ++i) {
    if (lwz(hit + table + 8 * i) == object) {
      // Meeting a known object again restarts its timer if the kind is timed; otherwise the slot
      // stays as it is.
      if (timed) stw(hit + table + 8 * i + 4, rehit_interval(hit));
      return 0;
    }
  }
  for (u32 i = 0; i < 12; ++i) {
    if (lwz(hit + table + 8 * i) == 0) {
      stw(hit + table + 8 * i, object);
      // A timer of 0 does not run, so an untimed entry stays until it is removed or overwritten.
      stw(hit + table + 8 * i + 4, timed ? rehit_interval(hit) : 0);
      return 1;
    }
  }
  // With all 12 slots taken, the cursor names the one to overwrite and then moves on, so the slots
  // are replaced in turn: from 11 it is stored as 12 and then reset to 0.
  const u32 c = lbz(hit + cursor);
  stw(hit + table + 8 * c, object);
  stw(hit + table + 8 * c + 4, timed ? rehit_interval(hit) : 0);
  stb(hit + cursor, (u8)(lbz(hit + cursor) + 1));
  if (lbz(hit + cursor) >= 12) stb(hit + cursor, 0);
  return 1;
}

// Bit k of the mask makes kind k timed: 0x1B4 covers 2, 4, 5, 7 and 8. The mask 0x1A4 of the
// second table below lacks 4, so that kind is entered there without a timer.
u32 OVERFLOW(lbColl_80008688)(u32 hit, u32 kind, u32 object) { return record(hit, 0x74, 0x44, 0x1B4, kind, object); }
u32 FOR_SIZE lbColl_80008820(u32 hit, u32 kind, u32 object) { return record(hit, 0xD4, 0x45, 0x1A4, kind, object); }

// Frees the object's slot in the first table; an entry for it in the second table stays.
void lbColl_800089B8(u32 hit, u32 object) {
  for (u32 i = 0; i < 12; ++i)
    if (lwz(hit + 0x74 + 8 * i) == object) stw(hit + 0x74 + 8 * i, 0);
}

// One call is one tick. An entry with timer 3 is freed by the third call, since the slot is
// cleared in the same call that brings the timer to 0.
void lbColl_80008A5C(u32 hit) {
  if (lwz(hit) == 0) return;
  for (u32 table = 0x74; table <= 0xD4; table += 0x60) {
    for (u32 i = 0; i < 12; ++i) {
      const u32 e = hit + table + 8 * i;
      if (lwz(e) == 0) continue;
      const u32 timer = lwz(e + 4);
      if (timer == 0) continue;
      stw(e + 4, timer - 1);
      if (lwz(e + 4) == 0) stw(e, 0);
    }
  }
}

// Looks in the first table alone. As free slots hold 0, a key of 0 is found whenever a slot is
// free.
u32 lbColl_8000ACFC(u32 key, u32 hit) {
  for (u32 i = 0; i < 12; ++i)
    if (lwz(hit + 0x74 + 8 * i) == key) return 1;
  return 0;
}

/* ---- debug drawing ---- */

extern void TUL_StateInvalidate(u32 mask);
extern void TUL_StateInitTev(void);
extern u32 TUL_CObjGetCurrent(void);
extern void TUL_CObjGetViewingMtx(u32 camera, u32 m);
extern void TUL_ClearVtxDesc(void);
extern void PSMTXScale(u32 m, double x, double y, double z);
extern void PSMTXTrans(u32 m, double x, double y, double z);
extern void PSMTXIdentity(u32 m);
extern void PSMTXTranspose(u32 src, u32 dst);
extern void PSVECCrossProduct(u32 a, u32 b, u32 out);
extern void GXSetCullMode(u32 mode);
extern void GXClearVtxDesc(void);
extern void GXSetArray(u32 attr, u32 base, u32 stride);
extern void GXSetVtxDesc(u32 attr, u32 type);
extern void GXSetVtxAttrFmt(u32 format, u32 attr, u32 count, u32 type, u32 frac);
extern void GXLoadPosMtxImm(u32 m, u32 slot);
extern void GXLoadNrmMtxImm(u32 m, u32 slot);
extern void GXCallDisplayList(u32 list, u32 size);
extern void GXSetCurrentMtx(u32 slot);
extern void GXBegin(u32 primitive, u32 format, u32 count);
extern void lbColl_80008DA4(u32 colour, u32 ambient);
extern void lbColl_80008FC8(u32 a, u32 b, u32 colour, u32 ambient, double radius);
extern void lbColl_800096B4(u32 m, u32 a, u32 b, u32 colour, u32 ambient, double radius);

INLINE int tiny(double x) { return gt(TINY, fabs_(x)); }

/* One mesh under the model matrix X: vertex description, matrices, list. */
INLINE void draw_piece(u32 view, u32 x, u32 positions, u32 normals, u32 normal_frac, u32 list, u32 size) {
  // Works on x in place: afterwards it holds the normal matrix, not the model matrix, so a piece's
  // matrix can be drawn once.
  GXClearVtxDesc();
  GXSetArray(9, positions, 6);
  GXSetArray(10, normals, 6);
  GXSetVtxDesc(9, 2);
  // Positions are 16-bit values with 14 fraction bits, so 0x4000 stands for 1.0; three of them
  // make the stride of 6.
  GXSetVtxAttrFmt(0, 9, 1, 3, 14);
  GXSetVtxDesc(10, 2);
  GXSetVtxAttrFmt(0, 10, 0, 3, normal_frac);
  PSMTXConcat(view, x, x);
  GXLoadPosMtxImm(x, 0);
  // The position matrix must be loaded before this overwrites it. The inverse transpose keeps
  // normals upright on the surface under uneven scaling, such as the cylinder's len, r, r.
  TUL_MtxInverse(x, x);
  PSMTXTranspose(x, x);
  GXLoadNrmMtxImm(x, 0);
  GXCallDisplayList(list, size);
}

/* The nine rotation words of a work matrix, column by column. */
INLINE void put_rotation(u32 m, const double* c0, const double* c1, const double* c2) {
  // Rows are 0x10 bytes apart, so each column steps by that much; the translation words at +0x0C,
  // +0x1C and +0x2C are left alone.
  stfs(m + 0x00, c0[0]);
  stfs(m + 0x10, c0[1]);
  stfs(m + 0x20, c0[2]);
  stfs(m + 0x04, c1[0]);
  stfs(m + 0x14, c1[1]);
  stfs(m + 0x24, c1[2]);
  stfs(m + 0x08, c2[0]);
  stfs(m + 0x18, c2[1]);
  stfs(m + 0x28, c2[2]);
}

/* The capsule from a to b of radius r, every piece's model matrix first
   multiplied by `m` when it is not 0: caps at both ends turned away from
   each other and, unless the capsule is degenerate, the cylinder. */
INLINE void draw_capsule(u32 m, u32 a, u32 b, u32 colour, u32 ambient, double r) {
  // A becomes the matrix of the cap at a, S that of the cap at b and C that of the cylinder
  // between them. S first holds the plain scale by r, which both caps need.
  volatile float c_[3], p_[3], d_[3], R_[12], C_[12], S_[12], A_[12], V_[12];
  const u32 c = (u32)c_, p = (u32)p_, d = (u32)d_, R = (u32)R_, C = (u32)C_, S = (u32)S_, A = (u32)A_, V = (u32)V_;
  TUL_StateInvalidate(0xFFFFFFFFu);
  TUL_StateInitTev();
  lbColl_80008DA4(colour, ambient);
  TUL_CObjGetViewingMtx(TUL_CObjGetCurrent(), V);
  PSMTXScale(S, r, r, r);
  for (u32 k = 0; k < 12; k += 4) {
    double ak = lfs(a + k);
    stfs(d + k, fsubs(ak, lfs(b + k)));
  }
  double zz = fmuls(lfs(d + Z), lfs(d + Z));
  double xx = fmuls(lfs(d + X), lfs(d + X));
  double yy = fmuls(lfs(d + Y), lfs(d + Y));
  const double len = inline_sqrt(fadds(zz, fadds(xx, yy)), 3);
  // The length and the components are checked separately, as the axes below are built from the
  // components.
  const int degenerate = tiny(len) || (tiny(lfs(d + X)) && tiny(lfs(d + Y)) && tiny(lfs(d + Z)));
  /* The oriented path laid out first, and the degenerate path's product
     kept from being merged with the oriented path's same call, so that the
     calls stand in their order. */
  if (__builtin_expect(!degenerate, 1)) {
    PSMTXScale(C, len, r, r);
    // The vector (d.y, -d.x, 0) is perpendicular to d but vanishes when d runs along z, so that
    // case uses the x axis: d = (0,0,5) gives p = (5,0,0).
    if (tiny(lfs(d + X)) && tiny(lfs(d + Y))) {
      stfs(p + X, lfs(d + Z));
      stfs(p + Y, 0.0);
      stfs(p + Z, 0.0);
    } else {
      stfs(p + X, lfs(d + Y));
      stfs(p + Y, fneg(lfs(d + X)));
      stfs(p + Z, 0.0);
    }
    // d may be normalised just now, after the length and p have been taken from its original
    // components.
    PSVECNormalize(d, d);
    PSVECNormalize(p, p);
    PSVECCrossProduct(d, p, c);
    PSMTXIdentity(R);
    double dd[3], pp[3], cc[3];
    for (u32 k = 0; k < 3; ++k) dd[k] = lfs(d + 4 * k), pp[k] = lfs(p + 4 * k), cc[k] = lfs(c + 4 * k);
    put_rotation(R, dd, pp, cc);
    PSMTXConcat(R, S, A);
    PSMTXConcat(R, C, C);
    // Reversing d and their cross product but not p is a half turn about p, not a mirror image, so
    // the mesh keeps its winding under the culling set below.
    for (u32 k = 0; k < 3; ++k) dd[k] = fneg(lfs(d + 4 * k)), pp[k] = lfs(p + 4 * k), cc[k] = fneg(lfs(c + 4 * k));
    put_rotation(R, dd, pp, cc);
    // This overwrites the plain scale in S, so A must have been built from it before.
    PSMTXConcat(R, S, S);
  } else {
    // Without a direction the caps are turned apart along the x axis: A gets the half turn and S
    // stays the plain scale. Together they form a sphere.
    PSMTXIdentity(R);
    const double c0[3] = {-1.0, 0.0, 0.0}, c1[3] = {0.0, 1.0, 0.0}, c2[3] = {0.0, 0.0, -1.0};
    put_rotation(R, c0, c1, c2);
    PSMTXConcat(R, S, A);
    __asm__ volatile("");
  }
  // The translation is multiplied from the left, after rotation and scale, so the caps move to a
  // and b without their offset being scaled.
  PSMTXTrans(R, lfs(a + X), lfs(a + Y), lfs(a + Z));
  PSMTXConcat(R, A, A);
  PSMTXTrans(R, lfs(b + X), lfs(b + Y), lfs(b + Z));
  PSMTXConcat(R, S, S);
  double mid[3];
  for (u32 k = 0; k < 3; ++k) {
    double ak = lfs(a + 4 * k);
    mid[k] = frsp(fmul(0.5, fadds(ak, lfs(b + 4 * k))));
  }
  PSMTXTrans(R, mid[0], mid[1], mid[2]);
  PSMTXConcat(R, C, C);
  if (m != 0) {
    PSMTXConcat(m, A, A);
    PSMTXConcat(m, S, S);
    PSMTXConcat(m, C, C);
  }
  GXSetCullMode(2);
  draw_piece(V, A, 0x803B9940u, 0x803B9AE0u, 14, 0x803B9C80u, 0x120);
  draw_piece(V, S, 0x803B9940u, 0x803B9AE0u, 14, 0x803B9C80u, 0x120);
  // The cylinder's mesh is stretched to len along its first axis, which would flatten it to
  // nothing for a capsule without length.
  if (!tiny(len)) draw_piece(V, C, 0x803B9DA0u, 0x803B9EC0u, 6, 0x803B9F20u, 0xA0);
  TUL_StateInvalidate(0xFFFFFFFFu);
  TUL_StateInitTev();
}

// A matrix of 0 means that a and b are taken as they stand; lbColl_800096B4 passes a matrix that
// every piece is multiplied by first.
void FOR_SIZE lbColl_80008FC8(u32 a, u32 b, u32 colour, u32 ambient, double r) {
  draw_capsule(0, a, b, colour, ambient, r);
}

void FOR_SIZE lbColl_800096B4(u32 m, u32 a, u32 b, u32 colour, u32 ambient, double r) {
  draw_capsule(m, a, b, colour, ambient, r);
}

void FOR_SIZE lbColl_80009DD4(u32 a, u32 b, u32 colour) {
  // Draws a flat rectangle with a and b as opposite corners. All four corners take a's z, and b's
  // z is not read. The same colour serves as the ambient one.
  volatile float V_[12];
  TUL_StateInvalidate(0xFFFFFFFFu);
  TUL_StateInitTev();
  lbColl_80008DA4(colour, colour);
  TUL_ClearVtxDesc();
  GXSetVtxAttrFmt(0, 9, 1, 4, 0);
  GXSetVtxAttrFmt(0, 11, 1, 5, 0);
  GXSetVtxDesc(9, 1);
  GXSetVtxDesc(11, 1);
  GXSetCurrentMtx(0);
  GXSetCullMode(0);
  TUL_CObjGetViewingMtx(TUL_CObjGetCurrent(), (u32)V_);
  GXLoadPosMtxImm((u32)V_, 0);
  // Announces four vertices, so exactly four must follow before any other graphics command; fewer
  // or more would make the command stream be misread.
  GXBegin(0x80, 0, 4);
  const double az = lfs(a + Z), ay = lfs(a + Y), ax = lfs(a + X);
  const u8 ca = lbz(colour + 3), cb = lbz(colour + 2), cg = lbz(colour + 1), cr = lbz(colour);
  // Every store goes to this one address, the graphics write pipe. Order and width are therefore
  // the format: three 4-byte floats, then red, green, blue and alpha as bytes, 16 bytes a vertex.
  const u32 fifo = 0xCC008000u;
#define VERTEX(x, y, z) \
  stfs(fifo, x);        \
  stfs(fifo, y);        \
  stfs(fifo, z);        \
  stb(fifo, cr);        \
  stb(fifo, cg);        \
  stb(fifo, cb);        \
  stb(fifo, ca);
  VERTEX(ax, ay, az)
  const double bx = lfs(b + X);
  VERTEX(bx, ay, az)
  const double by = lfs(b + Y);
  VERTEX(bx, by, az)
  VERTEX(ax, by, az)
#undef VERTEX
  TUL_StateInvalidate(0xFFFFFFFFu);
  TUL_StateInitTev();
}
