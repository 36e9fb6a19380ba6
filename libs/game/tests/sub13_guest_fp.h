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

/* One instruction of result type R over operands of type A, in the order
   the instruction names them. */
#define OP1(R, A, name, insn)                  \
  INLINE R name(A a) {                         \
    R r;                                       \
    __asm__(insn " %0,%1" : "=f"(r) : "f"(a)); \
    return r;                                  \
  }
#define OP2(R, A, name, insn)                             \
  INLINE R name(A a, A c) {                               \
    R r;                                                  \
    __asm__(insn " %0,%1,%2" : "=f"(r) : "f"(a), "f"(c)); \
    return r;                                             \
  }
#define OP3(R, A, name, insn)                                        \
  INLINE R name(A a, A c, A b) {                                     \
    R r;                                                             \
    __asm__(insn " %0,%1,%2,%3" : "=f"(r) : "f"(a), "f"(c), "f"(b)); \
    return r;                                                        \
  }
OP3(float, float, fmadds, "fmadds")
OP3(float, float, fnmsubs, "fnmsubs")
OP2(float, float, fmuls, "fmuls")
OP2(float, float, fadds, "fadds")
OP2(float, float, fsubs, "fsubs")
OP2(float, float, fdivs, "fdivs")
OP2(double, double, fmul, "fmul")
OP3(double, double, fnmsub, "fnmsub")
OP1(double, double, frsqrte, "frsqrte")
OP1(float, double, frsp, "frsp")
/* fsubs of two doubles (the integer-to-float conversion's subtraction). */
OP2(float, double, fsubs_d, "fsubs")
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
  x.w[0] = 0x43300000u;
  x.w[1] = (u32)v ^ 0x80000000u;
  m.w[0] = 0x43300000u;
  m.w[1] = 0x80000000u;
  __asm__("fsub %0,%1,%2" : "=f"(e) : "f"(x.d), "f"(m.d));
  return frsp(e);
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
