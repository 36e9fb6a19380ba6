/* Guest C for the lockstep oracles of the hit-capsule and vector units: each
   floating-point step is the one PowerPC instruction named, with its operands
   in PowerPC order (frA, frC, frB), so the compiler neither fuses, reorders
   the roles of, nor rounds anything; values travel as doubles, loads and
   stores of singles are the lfs and stfs instructions, in program order. */
#ifndef SUB15_GUEST_OPS_H
#define SUB15_GUEST_OPS_H

#define INLINE static inline __attribute__((always_inline))

typedef unsigned int u32;
typedef int s32;
typedef unsigned char u8;

#define OP2(name)                                          \
  INLINE double name(double a, double b) {                 \
    double r;                                              \
    __asm__(#name " %0,%1,%2" : "=f"(r) : "f"(a), "f"(b)); \
    return r;                                              \
  }
#define OP3(name)                                                     \
  INLINE double name(double a, double c, double b) {                  \
    double r;                                                         \
    __asm__(#name " %0,%1,%2,%3" : "=f"(r) : "f"(a), "f"(c), "f"(b)); \
    return r;                                                         \
  }
/* fadds(a, b) = a + b; fsubs(a, b) = a - b; fdivs(a, b) = a / b */
OP2(fadds)
OP2(fsubs)
OP2(fdivs)
OP2(fadd)
OP2(fsub)
OP2(fdiv)
/* fmuls(a, c): c is the operand rounded to 25 bits */
OP2(fmuls)
OP2(fmul)
/* fmadds(a, c, b) = a·c + b; fmsubs = a·c - b; fnmsubs = -(a·c - b); fnmadds = -(a·c + b) */
OP3(fmadds)
OP3(fmsubs)
OP3(fnmsubs)
OP3(fnmadds)
OP3(fmadd)
OP3(fnmsub)

INLINE double frsp(double a) {
  double r;
  __asm__("frsp %0,%1" : "=f"(r) : "f"(a));
  return r;
}
INLINE double frsqrte(double a) {
  double r;
  __asm__("frsqrte %0,%1" : "=f"(r) : "f"(a));
  return r;
}
INLINE double fneg(double a) {
  double r;
  __asm__("fneg %0,%1" : "=f"(r) : "f"(a));
  return r;
}
INLINE double fabs_(double a) {
  double r;
  __asm__("fabs %0,%1" : "=f"(r) : "f"(a));
  return r;
}

/* lfs, lfd and stfs at an address, ordered with every other guest access. */
INLINE double lfs(u32 addr) {
  double r;
  __asm__ volatile("lfs%U1%X1 %0,%1" : "=f"(r) : "m"(*(const volatile float*)addr) : "memory");
  return r;
}
INLINE double lfd(u32 addr) {
  double r;
  __asm__ volatile("lfd%U1%X1 %0,%1" : "=f"(r) : "m"(*(const volatile double*)addr) : "memory");
  return r;
}
INLINE void stfs(u32 addr, double v) {
  __asm__ volatile("stfs%U0%X0 %1,%0" : "=m"(*(volatile float*)addr) : "f"(v) : "memory");
}
INLINE u32 lwz(u32 addr) { return *(volatile u32*)addr; }
INLINE void stw(u32 addr, u32 v) { *(volatile u32*)addr = v; }
INLINE u8 lbz(u32 addr) { return *(volatile u8*)addr; }
INLINE void stb(u32 addr, u8 v) { *(volatile u8*)addr = v; }
/* A 12-byte copy: every source byte read before the first is written. */
INLINE void copy12(u32 dst, u32 src) {
  u32 a = lwz(src), b = lwz(src + 4), c = lwz(src + 8);
  stw(dst, a);
  stw(dst + 4, b);
  stw(dst + 8, c);
}

/* The guest's inline square root: x itself unless x > 0, else the estimate,
   n double-precision Newton steps and the product rounded to single. */
INLINE double inline_sqrt(double x, int n) {
  if (!(x > 0.0)) return x;
  double g = frsqrte(x);
  for (int i = 0; i < n; ++i) g = fmul(fmul(0.5, g), fnmsub(x, fmul(g, g), 3.0));
  return frsp(fmul(x, g));
}

/* The single of an unsigned word through the integer-to-float words: one
   rounding. */
INLINE double single_of_word(u32 k) {
  volatile union {
    double d;
    u32 w[2];
  } magic;
  magic.w[0] = 0x43300000u;
  magic.w[1] = k;
  return frsp(fsub(magic.d, 0x1p52));
}

/* Ordered comparisons of doubles: false when either side is a NaN. */
INLINE int gt(double a, double b) { return a > b; }
INLINE int lt(double a, double b) { return a < b; }
INLINE int eq(double a, double b) { return a == b; }

/* The single of 1e-5 as the double it widens to. */
#define TINY 9.999999747378752e-6

#endif
