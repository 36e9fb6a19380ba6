/* Guest C of the audio tests: memory words and the PowerPC floating-point
   operations the effects use, each one instruction with its operands in the
   guest's order (frA, frC, frB), so that the compiled code computes exactly
   the steps written. */
#ifndef SUB13_GUEST_FP_H
#define SUB13_GUEST_FP_H

typedef unsigned u32;
typedef int s32;
typedef unsigned short u16;
typedef unsigned char u8;

#define W(a) (*(volatile u32*)(a))
#define H(a) (*(volatile u16*)(a))
#define B(a) (*(volatile u8*)(a))
#define F(a) (*(volatile float*)(a))
#define D(a) (*(volatile double*)(a))
#define INLINE static inline __attribute__((always_inline))

INLINE float fmadds(float a, float c, float b) {
  float r;
  __asm__("fmadds %0,%1,%2,%3" : "=f"(r) : "f"(a), "f"(c), "f"(b));
  return r;
}
INLINE float fnmsubs(float a, float c, float b) {
  float r;
  __asm__("fnmsubs %0,%1,%2,%3" : "=f"(r) : "f"(a), "f"(c), "f"(b));
  return r;
}
INLINE float fmuls(float a, float c) {
  float r;
  __asm__("fmuls %0,%1,%2" : "=f"(r) : "f"(a), "f"(c));
  return r;
}
INLINE float fadds(float a, float b) {
  float r;
  __asm__("fadds %0,%1,%2" : "=f"(r) : "f"(a), "f"(b));
  return r;
}
INLINE float fsubs(float a, float b) {
  float r;
  __asm__("fsubs %0,%1,%2" : "=f"(r) : "f"(a), "f"(b));
  return r;
}
INLINE float fdivs(float a, float b) {
  float r;
  __asm__("fdivs %0,%1,%2" : "=f"(r) : "f"(a), "f"(b));
  return r;
}
INLINE double fmul(double a, double c) {
  double r;
  __asm__("fmul %0,%1,%2" : "=f"(r) : "f"(a), "f"(c));
  return r;
}
INLINE double fnmsub(double a, double c, double b) {
  double r;
  __asm__("fnmsub %0,%1,%2,%3" : "=f"(r) : "f"(a), "f"(c), "f"(b));
  return r;
}
INLINE double frsqrte(double x) {
  double r;
  __asm__("frsqrte %0,%1" : "=f"(r) : "f"(x));
  return r;
}
INLINE float frsp(double x) {
  float r;
  __asm__("frsp %0,%1" : "=f"(r) : "f"(x));
  return r;
}
/* fsubs of two doubles (the integer-to-float conversion's subtraction). */
INLINE float fsubs_d(double a, double b) {
  float r;
  __asm__("fsubs %0,%1,%2" : "=f"(r) : "f"(a), "f"(b));
  return r;
}
/* The word that a word store of fctiwz's register image writes. */
INLINE u32 fctiwz(float x) {
  union {
    double d;
    u32 w[2];
  } u;
  __asm__("fctiwz %0,%1" : "=f"(u.d) : "f"(x));
  return u.w[1];
}
/* The single nearest an integer: the exact double by the conversion idiom,
   rounded once. */
INLINE float int_to_single(s32 v) {
  union {
    double d;
    u32 w[2];
  } x, m;
  double e;
  float r;
  x.w[0] = 0x43300000u;
  x.w[1] = (u32)v ^ 0x80000000u;
  m.w[0] = 0x43300000u;
  m.w[1] = 0x80000000u;
  __asm__("fsub %0,%1,%2" : "=f"(e) : "f"(x.d), "f"(m.d));
  __asm__("frsp %0,%1" : "=f"(r) : "f"(e));
  return r;
}
/* A sample word as a single through a 0x43300000 conversion double and the
   game's subtrahend at `magic`. */
INLINE float sample_to_single(u32 w, u32 magic) {
  union {
    double d;
    u32 w[2];
  } u;
  u.w[0] = 0x43300000u;
  u.w[1] = w ^ 0x80000000u;
  return fsubs_d(u.d, D(magic));
}

#endif
